#!/usr/bin/env python3
"""Writes the new-database structure texts of the main, inventory and requests families.

    genera_estructura.py OUTPUT_DIR SCHEMA_DIR

Reads qz.schema, keb.schema and vrb.schema through esquema.py (in SCHEMA_DIR) and
writes EstructuraNuevaBD.h and EstructuraNuevaBD.cpp: the lines of each family's
text in the four dialects (SQL Server, Oracle, Firebird, and one text for MySQL
and MariaDB); the main and inventory texts come in two halves, the requests
text in one (half 0).
"""

import os
import sys

DIALECTOS = ('sqlserver', 'oracle', 'firebird', 'mysql')
ENUM = {'sqlserver': 'deSQLServer', 'oracle': 'deOracle', 'firebird': 'deFirebird', 'mysql': 'deMySQL'}
# Oracle's national text type holds at most 2000 characters.
MAX_TEXTO_ORACLE = 2000


class ErrorEstructura(Exception):
    pass


def tipo_qz(c, d):
    if c.clase == 'numeric':
        if d == 'mysql':
            return 'numeric(%d,%d)' % (c.precision, c.escala)
        nombre = {'sqlserver': 'numeric', 'oracle': 'NUMBER', 'firebird': 'NUMERIC'}[d]
        return '%s(%d%s)' % (nombre, c.precision, ',%d' % c.escala if c.escala else '')
    if c.clase == 'text':
        if d == 'oracle':
            return 'NVARCHAR2(%d)' % min(c.precision, MAX_TEXTO_ORACLE)
        return '%s(%d)' % ({'sqlserver': 'nvarchar', 'firebird': 'VARCHAR', 'mysql': 'varchar'}[d], c.precision)
    if c.clase == 'datetime':
        return {'sqlserver': 'datetime', 'oracle': 'DATE', 'firebird': 'TIMESTAMP', 'mysql': 'datetime'}[d]
    return {'sqlserver': 'varbinary(max)', 'oracle': 'BLOB', 'firebird': 'BLOB', 'mysql': 'longblob'}[d]


def tipo_keb(c, d):
    if d == 'sqlserver':
        return tipo_qz(c, d).upper()
    return tipo_qz(c, d)


def _columna(t, c, d, tipo, palabra_nn, palabra_nula, ancho):
    nula = t.es_nula(c, d)
    linea = c.nombre.ljust(20) + ' '
    if d == 'sqlserver':
        return linea + tipo.ljust(ancho) + (palabra_nula if nula else palabra_nn)
    if nula:
        return linea + tipo
    if d == 'mysql':
        return linea + tipo + ' ' + palabra_nn
    return linea + tipo.ljust(ancho) + palabra_nn


ANCHO_TIPO = {'sqlserver': 21, 'oracle': 32, 'firebird': 31, 'mysql': 0}


def tabla_qz(t, d):
    lin = []
    if d == 'mysql':
        lin += ['create table ' + t.nombre, '(']
    else:
        lin.append('create table %s%s(' % (t.nombre, '  ' if d == 'oracle' else ' '))
    for i, c in enumerate(t.columnas):
        coma = ',' if t.llave or i < len(t.columnas) - 1 else ''
        lin.append(_columna(t, c, d, tipo_qz(c, d), 'not null', 'null', ANCHO_TIPO[d]) + coma)
    if t.llave:
        lista = '(%s)' % ', '.join(t.llave)
        if d == 'sqlserver':
            lin.append('constraint PK_%s primary key nonclustered %s' % (t.nombre, lista))
        elif d == 'mysql':
            lin.append('primary key ' + lista)
        else:
            lin.append('constraint PK_%s primary key %s' % (t.nombre, lista))
    lin += [')', 'go'] if d == 'sqlserver' else [');']
    return lin


REGLA = '/*' + '=' * 62 + '*/'


def tabla_keb(t, d):
    if not t.llave:
        raise ErrorEstructura('%s: every inventory table has a key' % t.nombre)
    lin = [REGLA, ('/* Table: ' + t.nombre).ljust(64) + '*/', REGLA]
    if d == 'mysql':
        lin += ['create table ' + t.nombre, '(']
    else:
        lin.append('CREATE TABLE %s%s(' % (t.nombre, '  ' if d == 'oracle' else ' '))
    for c in t.columnas:
        lin.append(_columna(t, c, d, tipo_keb(c, d), 'not null' if d == 'mysql' else 'NOT NULL', 'NULL',
                            ANCHO_TIPO[d]) + ',')
    # The key columns in table order.
    lista = '(%s)' % ', '.join(c.nombre for c in t.columnas if c.nombre in t.llave)
    if d == 'sqlserver':
        lin.append('CONSTRAINT PK_%s PRIMARY KEY NONCLUSTERED %s' % (t.nombre, lista))
    elif d == 'mysql':
        lin.append('primary key ' + lista)
    else:
        lin.append('CONSTRAINT PK_%s PRIMARY KEY %s' % (t.nombre, lista))
    lin += [')', 'go'] if d == 'sqlserver' else [');']
    return lin


def tipo_vrb(c, d):
    if d in c.escrito:
        return c.escrito[d]
    if d == 'mysql' and c.clase == 'numeric':
        return 'NUMERIC(%d%s)' % (c.precision, ',%d' % c.escala if c.escala else '')
    if d == 'mysql' and c.clase == 'blob':
        return 'LONGBLOB'
    return tipo_qz(c, d)


def tabla_vrb(t, d):
    """The requests text: named keys on every engine, clustered keys on SQL Server
    closed by ");", columns moved per dialect."""
    lin = []
    if d == 'mysql':
        lin += ['create table ' + t.nombre, '(']
    else:
        lin.append('create table %s%s(' % (t.nombre, '  ' if d == 'oracle' else ' '))
    columnas = t.columnas_en(d)
    for i, c in enumerate(columnas):
        coma = ',' if t.llave or i < len(columnas) - 1 else ''
        lin.append(_columna(t, c, d, tipo_vrb(c, d), 'not null', 'null', ANCHO_TIPO[d]) + coma)
    clustered = d in t.clustered
    if t.llave:
        lista = '(%s)' % ', '.join(t.llave)
        if d == 'sqlserver' and not clustered:
            lin.append('constraint PK_%s primary key nonclustered %s' % (t.nombre, lista))
        else:
            lin.append('constraint PK_%s primary key %s' % (t.nombre, lista))
    lin += [')', 'go'] if d == 'sqlserver' and not clustered else [');']
    return lin


def textos(e, por_tabla, una_mitad=False):
    """{(dialect, half): [lines]} of a family. una_mitad: a family of one text
    (half 0), whose renderer carries clustered keys and moved columns."""
    res = {}
    for t in e.tablas:
        if una_mitad:
            if t.mitad != 0:
                raise ErrorEstructura('%s: a family of one text has no halves' % t.nombre)
        else:
            if t.clustered:
                raise ErrorEstructura('%s: clustered keys are not rendered' % t.nombre)
            if t.mitad not in (1, 2):
                raise ErrorEstructura('%s: table outside the two halves' % t.nombre)
            for c in t.columnas:
                if c.antes_de:
                    raise ErrorEstructura('%s.%s: moved columns are not rendered' % (t.nombre, c.nombre))
        for c in t.columnas:
            if c.escrito and por_tabla is not tabla_vrb:
                raise ErrorEstructura('%s.%s: written types are not rendered' % (t.nombre, c.nombre))
        for d in DIALECTOS:
            res.setdefault((d, t.mitad), []).extend(por_tabla(t, d))
    for lineas in res.values():
        for linea in lineas:
            if not linea.isascii() or '"' in linea or '\\' in linea:
                raise ErrorEstructura('line not fit for a C string: %s' % linea)
    return res


def genera(salida, familias):
    import esquema
    cabecera = '// Generated from the schema files by genera_estructura.py; do not edit.\n'
    h = [cabecera, '#pragma once\n#include <QStringList>\n\n',
         'enum class TDialectoEstructura : quint8 { %s };\n\n' % ', '.join(ENUM[d] for d in DIALECTOS)]
    c = [cabecera, '#include "EstructuraNuevaBD.h"\n\nnamespace {\n\n',
         'QStringList Lineas(const char *const *pLineas, int pintCuenta)\n{\n'
         '    QStringList r;\n    r.reserve(pintCuenta);\n'
         '    for (int i = 0; i < pintCuenta; ++i)\n        r.append(QString::fromLatin1(pLineas[i]));\n'
         '    return r;\n}\n\n']
    cuerpos = []
    for nombre, res in familias:
        h.append('// Lines of half 1 or 2 of the %s structure text (half 0 for a family of one text);\n'
                 '// empty for another half.\n' % nombre)
        h.append('QStringList LineasEstructura%s(TDialectoEstructura pDialecto, int pintMitad);\n' % nombre)
        casos = []
        for (d, m), lineas in sorted(res.items()):
            arr = '%s_%s_%d' % (nombre, d.upper(), m)
            c.append('const char *const %s[] = {\n%s\n};\n\n'
                     % (arr, ',\n'.join('    "%s"' % l for l in lineas)))
            casos.append((d, m, arr, len(lineas)))
        f = ['QStringList LineasEstructura%s(TDialectoEstructura pDialecto, int pintMitad)\n{\n' % nombre]
        for d in DIALECTOS:
            f.append('    if (pDialecto == TDialectoEstructura::%s) {\n' % ENUM[d])
            for dd, m, arr, n in casos:
                if dd == d:
                    f.append('        if (pintMitad == %d)\n            return Lineas(%s, %d);\n' % (m, arr, n))
            f.append('    }\n')
        f.append('    return {};\n}\n\n')
        cuerpos.append(''.join(f))
    c.append('} // namespace\n\n')
    c.extend(cuerpos)
    esquema.escribe(os.path.join(salida, 'EstructuraNuevaBD.h'), ''.join(h))
    esquema.escribe(os.path.join(salida, 'EstructuraNuevaBD.cpp'), ''.join(c))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    sys.path.insert(0, argv[2])
    import esquema
    os.makedirs(argv[1], exist_ok=True)
    try:
        qz = esquema.leer(os.path.join(argv[2], 'qz.schema'))
        keb = esquema.leer(os.path.join(argv[2], 'keb.schema'))
        vrb = esquema.leer(os.path.join(argv[2], 'vrb.schema'))
        genera(argv[1], [('QZ', textos(qz, tabla_qz)), ('KEB', textos(keb, tabla_keb)),
                         ('Vrb', textos(vrb, tabla_vrb, una_mitad=True))])
    except (esquema.ErrorEsquema, ErrorEstructura) as err:
        sys.stderr.write('error: %s\n' % err)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
