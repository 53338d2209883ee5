#!/usr/bin/env python3
"""Writes valores_ilegibles.csv and valores_ilegibles.xlsx: for every value that does not
convert, id K has it on its newest row (after a good older one) and id K+ on an older row
(before a good newest one). Run once in this folder; the files are committed."""
import xlsx_minimo

MALOS = [
    ("abc", b"abc"), ("formula", b"=1+1"), ("coma", b'"16,5"'), ("miles", b'"1,234.50"'),
    ("hex", b"0x10"), ("nulo", b"16.5\x009"), ("ff", b"1\xff6"), ("na", b"N/A"),
    ("vacio", b""), ("inf", b"inf"), ("grande", b"1e308"),
]
BUENO = b"12.5"
VIEJA, NUEVA = b"01/03/2024 10:00", b"02/03/2024 10:00"


def filas():
    yield [b"Fecha", b"Equipo", b"Lectura"]
    for clave, malo in MALOS:
        k = clave.encode()
        yield [VIEJA, k, BUENO]
        yield [NUEVA, k, malo]
        yield [VIEJA, k + b"+", malo]
        yield [NUEVA, k + b"+", BUENO]


with open("valores_ilegibles.csv", "wb") as f:
    for fila in filas():
        f.write(b",".join(fila) + b"\n")


def celda(ref, valor):
    texto = valor.decode("latin-1")
    if texto.startswith('"'):
        texto = texto[1:-1]
    if not texto:
        return ""
    if valor == BUENO:
        return f'<c r="{ref}"><v>{texto}</v></c>'
    texto = texto.replace("&", "&amp;").replace("<", "&lt;").replace("\x00", "_x0000_")
    return f'<c r="{ref}" t="inlineStr"><is><t>{texto}</t></is></c>'


hoja = []
for n, fila in enumerate(filas(), 1):
    hoja.append(f'<row r="{n}">' + "".join(celda(f"{c}{n}", v) for c, v in zip("ABC", fila)) + "</row>")
xlsx_minimo.escribe("valores_ilegibles.xlsx", hoja)
