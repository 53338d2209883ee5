#!/usr/bin/env python3
"""Writes QZ10C_antiguo.cds: an access store as files before the password
protection held it (clear passwords, password width 64), written with the
helpers of the independent reader cds_check.py (platform/tests/data/cds).
Run by hand: python3 almacen_antiguo.py"""
import datetime, os, struct, sys
aqui = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(aqui, '..', '..', '..', 'platform', 'tests', 'data', 'cds'))
from cds_check import w_field, w_props, w_bitmap, F_VARYING, F_PSEUDO, F_EMBEDDED, MAGIC, DAY_MS

def w_str(s, prefix=1):
    b = s.encode('cp1252')
    return (bytes([len(b)]) if prefix == 1 else struct.pack('<H', len(b))) + b


T = lambda base, size, fl=0: (base << 16) | size | fl
ancho = lambda n: [('WIDTH', T(2, 2), struct.pack('<H', n))]


def texto(n):
    return T(9, 1 if n < 255 else 2, F_VARYING)


def lista(suf):
    m = w_field('ID_CONEXIONES_' + suf, T(1, 4))
    for nom, n in (('DESC', 120), ('ACCESO', 120)):
        m += w_field('%s_CONEXIONES_%s' % (nom, suf), texto(n), 0, ancho(n))
    m += w_field('PROVEEDOR_BD_CONEXIONES_' + suf, T(1, 4))
    for nom, n in (('SERVIDOR_BD', 255), ('NOMBRE_BD', 255), ('USUARIO', 64), ('CONTRASENIA', 64)):
        m += w_field('%s_CONEXIONES_%s' % (nom, suf), texto(n), 0, ancho(n))
    m += w_field('FECHA_CREA_CONEXIONES_' + suf, T(8, 8))
    m += w_field('ACTIVA', T(1, 4))
    m += w_field('ES_EJEMPLOS', T(1, 2))
    return w_field('Conexiones' + ('Vrb' if suf == 'VRB' else suf), T(14, 11, F_PSEUDO | F_EMBEDDED)) + m + w_props([])


def fila(id_, desc, acceso, prov, srv, bd, usr, pw, activa):
    ts = float(datetime.date(2019, 5, 17).toordinal() * DAY_MS + (9 * 3600 + 30 * 60) * 1000)
    nulos = [0] * 9 + [activa is None, 0]
    b = b'\0' + w_bitmap(nulos) + struct.pack('<i', id_) + w_str(desc) + w_str(acceso) + struct.pack('<i', prov)
    b += w_str(srv, 2) + w_str(bd, 2) + w_str(usr) + w_str(pw) + struct.pack('<d', ts)
    if activa is not None:
        b += struct.pack('<i', activa)
    return b + struct.pack('<h', 0)


meta = w_field('id', T(1, 4)) + lista('QZ') + lista('KEB') + lista('DWO') + w_field('NoMostrarIni', T(1, 2)) + lista('VRB')
meta += w_props([])
filas = b'\0' + w_bitmap([0, 0, 0, 0, 1, 0]) + struct.pack('<i', 1)
filas += struct.pack('<I', 2)
filas += fila(1, 'Planta norte', 'Norte', 2, 'srvnorte', 'C:\\QZ\\NORTE.FDB', 'SYSDBA', 'claveNorte1', 1)
filas += fila(3, 'Planta sur', 'Sur', 5, '10.0.0.7', 'qzsur', 'qz', 'Contraseña€Sur', None)
filas += struct.pack('<I', 1) + fila(1, 'Almacén', 'Almacén', 0, 'sqlsrv', 'KEB', 'sa', 'claveKEB', 0)
filas += struct.pack('<I', 0)
filas += struct.pack('<I', 0)
hdr = struct.pack('<IHHIHIIH', MAGIC, 2, 0, 24, 6 + 4 * 11, 1, 3, 24 + len(meta))
open(os.path.join(aqui, 'QZ10C_antiguo.cds'), 'wb').write(hdr + meta + filas)
