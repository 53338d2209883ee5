#!/usr/bin/env python3
"""Writes the damaged and hostile data packets of this folder (run once; the files are committed).

anidado_profundo.cds      40 nested dataset levels
arreglo_bomba.cds         ARRAY[65535] of ARRAY[65535] of INT (56 bytes)
arreglo_anidado.cds       four nested ARRAY[40] of INT
bitacora_cadena.cds       a change-log chain of 10,000 versions of one row; only the first holds the value 42
fecha_hora_infinita.cds   TIMESTAMP +inf
fecha_hora_nan.cds        TIMESTAMP NaN
fecha_minima.cds          DATE -2147483648
hora_negativa.cds         TIME -1
ancho_excedido.cds        a 7-byte text in a field of WIDTH 4
cp1252_indefinidos.cds    the five bytes Windows-1252 leaves undefined, in a text
"""
import struct

ZSTRING1 = 0x00490001


def desc(nombre, tipo, props=b"", nprops=0):
    n = nombre.encode("ascii")
    return bytes([len(n)]) + n + struct.pack("<IHH", tipo, 0, nprops) + props


def ancho(w):
    return b"\x05WIDTH" + struct.pack("<IH", 0x00020002, w)


def paquete(columnas, meta, filas, nfilas, version=1):
    inicio = 24 + len(meta)
    banderas, inicio = (3, inicio) if inicio <= 0xFFFF else (1, 0)
    cab = struct.pack("<IHHIHIIH", 0xBDE01996, version, 0, 24, columnas, nfilas, banderas, inicio)
    return cab + meta + filas


def escribe(nombre, datos):
    with open(nombre, "wb") as f:
        f.write(datos)


def profundo(niveles):
    def nivel(d):
        if d == niveles:
            return desc("N", 0x00010004) + b"\x00\x00"
        sub = nivel(d + 1)
        return desc("L%d" % d, 0x050E0000 | (niveles - d), nprops=0) + sub + b"\x00\x00"
    # the top level's list ends the metadata; the nested descriptor counts its subtree
    meta = nivel(0)
    return paquete(niveles + 1, meta, b"", 0, 2)


escribe("anidado_profundo.cds", profundo(40))

bomba = desc("A", 0x030D0000 | 0xFFFF) + desc("B", 0x030D0000 | 0xFFFF) + desc("C", 0x00010004) + b"\x00\x00"
escribe("arreglo_bomba.cds", paquete(3, bomba, b"", 0, 2))

anidado = b"".join(desc("A%d" % i, 0x030D0000 | 40) for i in range(4)) + desc("C", 0x00010004) + b"\x00\x00"
escribe("arreglo_anidado.cds", paquete(5, anidado, b"", 0, 2))

n = 10000
log = []
for k in range(1, n):
    log += [k + 1, k, 8]
bitacora = b"\x0aCHANGE_LOG" + struct.pack("<II", 0x00820004, len(log)) + struct.pack("<%dI" % len(log), *log)
meta = desc("N", 0x00010004) + b"\x01\x00" + bitacora
filas = b"\x01\x00" + struct.pack("<i", 42)
filas += b"\x09\x02" * (n - 2)
filas += b"\x08\x02"
escribe("bitacora_cadena.cds", paquete(1, meta, filas, n))


def un_valor(nombre, tipo, valor, props=b"", nprops=0):
    meta = desc("V", tipo, props, nprops) + b"\x00\x00"
    return paquete(1, meta, b"\x00\x00" + valor, 1)


escribe("fecha_hora_infinita.cds", un_valor("V", 0x00080008, struct.pack("<d", float("inf"))))
escribe("fecha_hora_nan.cds", un_valor("V", 0x00080008, struct.pack("<d", float("nan"))))
escribe("fecha_minima.cds", un_valor("V", 0x00060004, struct.pack("<i", -2147483648)))
escribe("hora_negativa.cds", un_valor("V", 0x00070004, struct.pack("<i", -1)))
escribe("ancho_excedido.cds", un_valor("V", ZSTRING1, b"\x07ABCDEFG", ancho(4), 1))
texto = b"a\x81\x8d\x8f\x90\x9dz"
escribe("cp1252_indefinidos.cds", un_valor("V", ZSTRING1, bytes([len(texto)]) + texto, ancho(20), 1))
