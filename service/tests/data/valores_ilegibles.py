#!/usr/bin/env python3
"""Writes valores_ilegibles.csv and valores_ilegibles.xlsx: for every value that does not
convert, id K has it on its newest row (after a good older one) and id K+ on an older row
(before a good newest one). Run once in this folder; the files are committed."""
import zipfile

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
partes = {
    "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
    "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
    "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Lecturas" sheetId="1" r:id="rId1"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
    "xl/worksheets/sheet1.xml": '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' + "".join(hoja) + "</sheetData></worksheet>",
}
with zipfile.ZipFile("valores_ilegibles.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    for nombre, texto in partes.items():
        z.writestr(zipfile.ZipInfo(nombre, (2024, 3, 1, 0, 0, 0)), texto.encode("utf-8"))
