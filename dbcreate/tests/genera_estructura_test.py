#!/usr/bin/env python3
"""The structure generator refuses schema features its texts cannot carry."""

import os
import sys
import tempfile
import unittest

ESQUEMAS = os.environ['QZ_SCHEMA_DIR']
sys.path.insert(0, ESQUEMAS)
sys.path.insert(0, os.environ['QZ_SCRIPTS_DIR'])
import esquema  # noqa: E402
import genera_estructura  # noqa: E402

BASE = """family T
tables
  A B
columns
  ID TEXTO
half 1
table A key=ID
  ID      numeric(9)
  TEXTO   text(3000)
half 2
table B key=ID
  ID      numeric(9)
"""


class Generador(unittest.TestCase):
    def leer(self, texto):
        with tempfile.NamedTemporaryFile('w', suffix='.schema', delete=False, encoding='utf-8') as f:
            f.write(texto)
        try:
            return esquema.leer(f.name)
        finally:
            os.unlink(f.name)

    def test_renders_both_halves(self):
        res = genera_estructura.textos(self.leer(BASE), genera_estructura.tabla_qz)
        self.assertIn('TEXTO                NVARCHAR2(2000),', res[('oracle', 1)])
        self.assertEqual(res[('sqlserver', 2)][-2:], [')', 'go'])

    def test_refuses_what_it_cannot_render(self):
        casos = {
            'clustered key': BASE.replace('table B key=ID', 'table B key=ID clustered@sqlserver'),
            'moved column': BASE.replace('  TEXTO   text(3000)', '  TEXTO   text(3000) before=ID@mysql'),
            'no half': BASE.replace('half 1\n', '').replace('half 2\n', ''),
        }
        for que, texto in casos.items():
            with self.subTest(que):
                with self.assertRaises(genera_estructura.ErrorEstructura):
                    genera_estructura.textos(self.leer(texto), genera_estructura.tabla_qz)
        with self.assertRaises(genera_estructura.ErrorEstructura):
            genera_estructura.textos(self.leer(BASE.replace('table B key=ID', 'table B')),
                                     genera_estructura.tabla_keb)

    def test_requests_renderer_carries_the_engine_differences(self):
        texto = """family T
tables
  A
columns
  ID OTRO N
table A key=ID clustered@sqlserver
  ID      numeric(4)
  OTRO    numeric(4)
  N       numeric(1) before=OTRO@mysql as=numeric(1,0)@mysql
"""
        res = genera_estructura.textos(self.leer(texto), genera_estructura.tabla_vrb, una_mitad=True)
        self.assertEqual(res[('sqlserver', 0)][-2:], ['constraint PK_A primary key (ID)', ');'])
        self.assertEqual(res[('mysql', 0)][2:], ['ID                   NUMERIC(4) not null,',
                                                 'N                    numeric(1,0),',
                                                 'OTRO                 NUMERIC(4),',
                                                 'constraint PK_A primary key (ID)', ');'])
        self.assertIn('N                    NUMERIC(1),', res[('firebird', 0)])
        with self.assertRaises(genera_estructura.ErrorEstructura):
            genera_estructura.textos(self.leer(texto), genera_estructura.tabla_qz)
        with self.assertRaises(genera_estructura.ErrorEstructura):
            genera_estructura.textos(self.leer(BASE), genera_estructura.tabla_vrb, una_mitad=True)


if __name__ == '__main__':
    unittest.main()
