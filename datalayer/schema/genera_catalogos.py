#!/usr/bin/env python3
"""Writes the C++ catalogues of a family from its schema file.

    genera_catalogos.py OUTPUT_DIR FILE.schema ...

For a family F (the schema's family line) it writes EsquemaF.h and EsquemaF.cpp:
the enumerations TTablasF and TCamposF (identifiers are the names, in catalogue
order), the name arrays, the columns of every table in listing order, indexed by
table value, and ARR_LONG_CAMPOS_<F upper case>.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import esquema  # noqa: E402


def _ancho(n):
    return 'quint8' if n <= 256 else 'quint16'


def _lista(valores, por_linea=8, sangria='    '):
    filas = [', '.join(valores[i:i + por_linea]) for i in range(0, len(valores), por_linea)]
    return (',\n').join(sangria + f for f in filas)


def genera(e, salida):
    F = e.familia
    U = F.upper()
    nt, nc = len(e.cat_tablas), len(e.cat_campos)
    idx_campo = {c: i for i, c in enumerate(e.cat_campos)}
    por_nombre = {t.nombre: t for t in e.tablas}
    inicio, campos = [0], []
    for nombre in e.cat_tablas:
        campos.extend(idx_campo[c.nombre] for c in por_nombre[nombre].columnas)
        inicio.append(len(campos))
    origen = os.path.basename(e.ruta)
    cabecera = '// Generated from %s by genera_catalogos.py; do not edit.\n' % origen

    h = [cabecera, '#pragma once\n#include "grCatalogoNombres.h"\n\n']
    h.append('enum class TTablas%s : %s {\n%s\n};\n\n' % (F, _ancho(nt), _lista(e.cat_tablas, 4)))
    h.append('enum class TCampos%s : %s {\n%s\n};\n\n' % (F, _ancho(nc), _lista(e.cat_campos, 4)))
    h.append('namespace Esquema%s {\n' % F)
    h.append('inline constexpr int NUM_TABLAS = %d;\n' % nt)
    h.append('inline constexpr int NUM_CAMPOS = %d;\n' % nc)
    h.append('inline constexpr int NUM_CAMPOS_TABLAS = %d;\n' % len(campos))
    h.append('extern const char *const NOMBRES_TABLAS[NUM_TABLAS];\n')
    h.append('extern const char *const NOMBRES_CAMPOS[NUM_CAMPOS];\n')
    h.append('// Columns of table t, in listing order: CAMPOS_TABLAS[INICIO_TABLA[t]] up to\n'
             '// CAMPOS_TABLAS[INICIO_TABLA[t + 1]], exclusive.\n')
    h.append('extern const quint16 INICIO_TABLA[NUM_TABLAS + 1];\n')
    h.append('extern const TCampos%s CAMPOS_TABLAS[NUM_CAMPOS_TABLAS];\n' % F)
    h.append('} // namespace Esquema%s\n\n' % F)
    h.append('extern const TLongCampos<TCampos%s, Esquema%s::NUM_CAMPOS> ARR_LONG_CAMPOS_%s;\n' % (F, F, U))

    c = [cabecera, '#include "Esquema%s.h"\n\n' % F, 'namespace Esquema%s {\n\n' % F]
    c.append('const char *const NOMBRES_TABLAS[NUM_TABLAS] = {\n%s\n};\n\n'
             % _lista(['"%s"' % n for n in e.cat_tablas], 4))
    c.append('const char *const NOMBRES_CAMPOS[NUM_CAMPOS] = {\n%s\n};\n\n'
             % _lista(['"%s"' % n for n in e.cat_campos], 4))
    c.append('const quint16 INICIO_TABLA[NUM_TABLAS + 1] = {\n%s\n};\n\n'
             % _lista([str(v) for v in inicio], 12))
    c.append('const TCampos%s CAMPOS_TABLAS[NUM_CAMPOS_TABLAS] = {\n%s\n};\n\n'
             % (F, _lista(['TCampos%s::%s' % (F, e.cat_campos[i]) for i in campos], 3)))
    c.append('} // namespace Esquema%s\n\n' % F)
    c.append('const TLongCampos<TCampos%s, Esquema%s::NUM_CAMPOS> ARR_LONG_CAMPOS_%s = {{\n%s\n}};\n'
             % (F, F, U, _lista([str(v) for v in e.longitudes()], 12)))

    esquema.escribe(os.path.join(salida, 'Esquema%s.h' % F), ''.join(h))
    esquema.escribe(os.path.join(salida, 'Esquema%s.cpp' % F), ''.join(c))


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    try:
        for ruta in argv[2:]:
            genera(esquema.leer(ruta), argv[1])
    except esquema.ErrorEsquema as err:
        sys.stderr.write('error: %s\n' % err)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
