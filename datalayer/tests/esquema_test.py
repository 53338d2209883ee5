#!/usr/bin/env python3
"""The schema reader refuses files whose parts disagree, and reads the real ones."""

import os
import sys
import tempfile
import unittest

DIR = os.environ.get('QZ_SCHEMA_DIR') or os.path.join(os.path.dirname(__file__), '..', 'schema')
sys.path.insert(0, DIR)
import esquema  # noqa: E402

BASE = """family T
tables
  A_B AB
columns
  ID NOMBRE FC
half 1
table A_B key=ID
  ID      numeric(9)
  NOMBRE  text(50) notnull
half 2
table AB
  ID      numeric(18)
  FC      datetime notnull@sqlserver,oracle
"""


class Lector(unittest.TestCase):
    def leer(self, texto):
        with tempfile.NamedTemporaryFile('w', suffix='.schema', delete=False, encoding='utf-8') as f:
            f.write(texto)
        try:
            return esquema.leer(f.name)
        finally:
            os.unlink(f.name)

    def test_reads_a_sound_file(self):
        e = self.leer(BASE)
        self.assertEqual(e.cat_tablas, ['A_B', 'AB'])
        self.assertEqual([t.mitad for t in e.tablas], [1, 2])
        self.assertEqual(e.tablas[0].llave, ['ID'])
        self.assertEqual(e.tablas[1].llave, [])
        self.assertEqual(e.longitudes(), [9, 50, 19])
        fc = e.tablas[1].columnas[1]
        self.assertFalse(e.tablas[1].es_nula(fc, 'oracle'))
        self.assertTrue(e.tablas[1].es_nula(fc, 'mysql'))
        self.assertFalse(e.tablas[0].es_nula(e.tablas[0].columnas[0], 'mysql'))

    def test_refuses_disagreement(self):
        casos = {
            'column missing from the catalogue': BASE.replace('  ID NOMBRE FC', '  ID NOMBRE'),
            'catalogue column in no table': BASE.replace('  ID NOMBRE FC', '  ID NOMBRE FC OTRO'),
            'table missing from the catalogue': BASE.replace('  A_B AB', '  A_B'),
            'name twice in a catalogue': BASE.replace('  A_B AB', '  A_B AB AB'),
            'column twice in a table': BASE.replace('  NOMBRE  text(50) notnull', '  NOMBRE  text(50)\n  NOMBRE text(5)'),
            'key column not in the table': BASE.replace('key=ID', 'key=ID,FC'),
            'unknown type': BASE.replace('text(50)', 'varchar(50)'),
            'scale without a length rule': BASE.replace('numeric(18)', 'numeric(18,3)'),
            'unknown dialect': BASE.replace('@sqlserver,oracle', '@sybase'),
            'length of an unknown column': BASE + 'length NADA 3\n',
            'lower-case name': BASE.replace('NOMBRE', 'nombre'),
        }
        for que, texto in casos.items():
            with self.subTest(que):
                with self.assertRaises(esquema.ErrorEsquema):
                    self.leer(texto)

    def test_length_exception_and_smallest_of_several(self):
        texto = BASE.replace('  FC      datetime', '  NOMBRE  text(30)\n  FC      datetime') + 'length FC 7\n'
        self.assertEqual(self.leer(texto).longitudes(), [9, 30, 7])

    def test_project_files(self):
        tot = {}
        for nombre in ('qz', 'keb', 'vrb'):
            e = esquema.leer(os.path.join(DIR, nombre + '.schema'))
            tot[nombre] = (len(e.tablas), sum(len(t.columnas) for t in e.tablas),
                           sum(1 for t in e.tablas if t.llave))
        self.assertEqual(tot['qz'], (118, 1008, 109))
        self.assertEqual(tot['keb'], (93, 668, 93))
        self.assertEqual(tot['vrb'][0], 19)
        self.assertEqual(tot['vrb'][2], 18)

    def test_halves_give_the_line_counts_of_the_structure_texts(self):
        def lineas(nombre, por_tabla, por_llave):
            res = {}
            for t in esquema.leer(os.path.join(DIR, nombre + '.schema')).tablas:
                res[t.mitad] = res.get(t.mitad, 0) + por_tabla + len(t.columnas) + (por_llave if t.llave else 0)
            return res
        # SQL Server: opening, columns, key, ")" and "go"; Oracle: opening, columns, key, ");"
        self.assertEqual(lineas('qz', 3, 1), {1: 957, 2: 514})
        self.assertEqual(lineas('qz', 2, 1), {1: 887, 2: 466})
        # three banner lines, opening, columns, key, closing (two lines on SQL Server)
        self.assertEqual(lineas('keb', 7, 0), {1: 368, 2: 951})
        self.assertEqual(lineas('keb', 6, 0), {1: 342, 2: 884})


if __name__ == '__main__':
    unittest.main()
