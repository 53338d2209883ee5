#!/usr/bin/env python3
"""Writes what the structure texts must create, read from the schema files alone.

    genera_esperado.py OUTPUT_FILE SCHEMA_DIR

One line per table, "T FAMILY TABLE KEY" (KEY: the key columns joined by ",", in
the order the text declares them, or "-"), then one per column in table order,
"C FAMILY TABLE COLUMN NN_FIREBIRD NN_MYSQL" (1 for a not-null column). The
requests family comes twice, as VRB in the column order of Firebird and as VRBMY
in the order of MySQL and MariaDB.
"""

import os
import sys


def main(argv):
    sys.path.insert(0, argv[2])
    import esquema
    lineas = []
    for familia, archivo, orden in (('QZ', 'qz.schema', 'firebird'), ('KEB', 'keb.schema', 'firebird'),
                                    ('VRB', 'vrb.schema', 'firebird'), ('VRBMY', 'vrb.schema', 'mysql')):
        for t in esquema.leer(os.path.join(argv[2], archivo)).tablas:
            llave = t.llave
            if familia == 'KEB':
                # The inventory texts write the key columns in table order.
                llave = [c.nombre for c in t.columnas if c.nombre in t.llave]
            lineas.append('T %s %s %s' % (familia, t.nombre, ','.join(llave) or '-'))
            for c in t.columnas_en(orden):
                lineas.append('C %s %s %s %d %d' % (familia, t.nombre, c.nombre, not t.es_nula(c, 'firebird'),
                                                    not t.es_nula(c, 'mysql')))
    os.makedirs(os.path.dirname(argv[1]), exist_ok=True)
    with open(argv[1], 'w', encoding='utf-8') as f:
        f.write('\n'.join(lineas) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
