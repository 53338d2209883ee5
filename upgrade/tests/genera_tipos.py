#!/usr/bin/env python3
"""Writes every column type of the schema files as the structure renderer writes it.

    genera_tipos.py OUTPUT SCHEMA_DIR SCRIPTS_DIR

One line per type and dialect: the type in the schema notation, the dialect, the
renderer's text (tab-separated), for the upgrade packs' type map to be checked against.
"""

import os
import sys


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    sys.path.insert(0, argv[2])
    sys.path.insert(0, argv[3])
    import esquema
    import genera_estructura
    lineas = set()
    for nombre in ('qz.schema', 'keb.schema', 'vrb.schema'):
        for t in esquema.leer(os.path.join(argv[2], nombre)).tablas:
            for c in t.columnas:
                for d in genera_estructura.DIALECTOS:
                    lineas.add('%s\t%s\t%s\n' % (c.tipo, d, genera_estructura.tipo_qz(c, d)))
    esquema.escribe(argv[1], ''.join(sorted(lineas)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
