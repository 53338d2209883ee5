#!/usr/bin/env python3
"""Writes NAME.json beside every NAME.cds of this folder: the visible rows as
cds_check.py (an independent reader) sees them, for the dataset tests.
Run by hand after adding a sample: python3 esperados.py
With a file name (and a code page) it prints that file's JSON instead; the
tests use this to read back files the project writes."""
import glob, hashlib, json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cds_check

CODIGOS = {'cp1251_dsActivity.cds': 'cp1251'}


def valor(f, v):
    if v is None or (isinstance(v, str) and v in ('<unchanged>', '<struct>')):
        return None
    b = f.base
    if b == 14:
        return filas(f.children, v, {})
    if b == 6:
        return 'D:' + v.isoformat()
    if b == 7:
        return 'T:' + v
    if b == 8:
        return 'DT:' + v.strftime('%Y-%m-%dT%H:%M:%S.') + '%03d' % (v.microsecond // 1000)
    if isinstance(v, (bytes, bytearray)):
        return 'SHA1:%s:%d' % (hashlib.sha1(v).hexdigest(), len(v))
    if b in (5, 18):
        return 'BCD:' + v
    return v


def filas(lvl, rows, resueltos):
    previa = {a: c for a, c, at in cds_check.change_log(lvl) if at == 8}
    orden = []
    for i, (ofs, st, vals) in enumerate(rows):
        if st & (1 | 2 | 0x20):
            continue
        n, vistos = i + 1, set()
        while n in previa and n not in vistos:
            vistos.add(n)
            n = previa[n]
        orden.append((n, i))
    orden.sort(key=lambda x: x[0])
    out = []
    for _, i in orden:
        vals = list(rows[i][2])
        for ci in range(len(vals)):
            if (i, ci) in resueltos:
                vals[ci] = resueltos[(i, ci)][0]
        out.append([valor(f, v) for f, v in zip(lvl.columns, vals)])
    return out


def datos_de(ruta, codigo):
    cds_check.ANSI = codigo
    pk = cds_check.parse(open(ruta, 'rb').read())
    return {'codigo': codigo.upper(),
            'campos': [f.name for f in pk.root.columns],
            'filas': filas(pk.root, pk.rows, cds_check.resolve_unchanged(pk))}


def main():
    if len(sys.argv) > 1:
        json.dump(datos_de(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else 'cp1252'), sys.stdout, ensure_ascii=False)
        return
    carpeta = os.path.dirname(os.path.abspath(__file__))
    for ruta in sorted(glob.glob(os.path.join(carpeta, '*.cds'))):
        nombre = os.path.basename(ruta)
        datos = datos_de(ruta, CODIGOS.get(nombre, 'cp1252'))
        with open(os.path.splitext(ruta)[0] + '.json', 'w', encoding='utf-8') as s:
            json.dump(datos, s, ensure_ascii=False, indent=0)
            s.write('\n')


if __name__ == '__main__':
    main()
