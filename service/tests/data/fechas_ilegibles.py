#!/usr/bin/env python3
"""Writes fechas_ilegibles.csv and fechas_ilegibles.xlsx: for every date cell that does not
read, id K has a good older row (10.5) and then the row of that date (20). In the workbook
"rango" and "negativo" are number cells and "enorme" is a 1 MB text; the text file leaves
"enorme" out. Run once in this folder; the files are committed."""
import xlsx_minimo

MALAS = [
    ("febrero", b"31/02/2024 10:00"), ("iso", b"2024-03-09T10:00"), ("nulo", b"02/03/2024\x0010:00"),
    ("rango", b"3000000"), ("negativo", b"-700000"), ("texto", b"ayer"), ("enorme", b"1" * (1024 * 1024)),
    ("vacio", b""),
]
NUMEROS = {"rango", "negativo"}
VIEJA = b"01/03/2024 10:00"


def filas(pEnorme):
    yield [b"Fecha", b"Equipo", b"Lectura"]
    for clave, mala in MALAS:
        if clave == "enorme" and not pEnorme:
            continue
        yield [VIEJA, clave.encode(), b"10.5"]
        yield [mala, clave.encode(), b"20"]


with open("fechas_ilegibles.csv", "wb") as f:
    for fila in filas(False):
        f.write(b",".join(fila) + b"\n")


def celda(ref, valor, numero):
    texto = valor.decode("latin-1")
    if not texto:
        return ""
    if numero:
        return f'<c r="{ref}"><v>{texto}</v></c>'
    texto = texto.replace("&", "&amp;").replace("<", "&lt;").replace("\x00", "_x0000_")
    return f'<c r="{ref}" t="inlineStr"><is><t>{texto}</t></is></c>'


hoja = []
for n, fila in enumerate(filas(True), 1):
    clave = fila[1].decode()
    numeros = [clave in NUMEROS and fila[0] != VIEJA, False, n > 1]
    hoja.append(f'<row r="{n}">' + "".join(celda(f"{c}{n}", v, e) for c, v, e in zip("ABC", fila, numeros)) + "</row>")
xlsx_minimo.escribe("fechas_ilegibles.xlsx", hoja, xlsx_minimo.zipfile.ZIP_DEFLATED)
