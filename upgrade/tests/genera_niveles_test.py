#!/usr/bin/env python3
"""The level generator refuses a delta table that does not fit the schema files."""

import os
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
ESQUEMAS = os.environ['QZ_SCHEMA_DIR']
SCRIPTS = os.environ['QZ_SCRIPTS_DIR']
DELTAS = os.path.join(AQUI, 'data', 'deltas.tsv')


def genera(lineas_extra):
    with open(DELTAS, encoding='utf-8') as f:
        texto = f.read()
    with tempfile.TemporaryDirectory() as d:
        ruta = os.path.join(d, 'deltas.tsv')
        with open(ruta, 'w', encoding='utf-8') as f:
            f.write(texto + ''.join('\t'.join(l) + '\n' for l in lineas_extra))
        r = subprocess.run([sys.executable, '-B', os.path.join(AQUI, 'genera_niveles.py'), os.path.join(d, 'salida'),
                            ESQUEMAS, SCRIPTS, ruta], capture_output=True, text=True)
        return r.returncode, r.stderr


class Generador(unittest.TestCase):
    def test_the_committed_table_fits(self):
        self.assertEqual(genera([]), (0, ''))

    def test_bad_lines_are_refused_naming_the_line(self):
        casos = [
            (['QZ', '17', 'column', 'EQUIPO', 'QRCODE', '-', '-'], 'pack 17 outside 1..16'),
            (['KEB', '3', 'widen', 'VALE', 'CVE_CAT_ALMACENES', 'text(5)', '-'], 'unknown kind'),
            (['QZ', '2', 'table', 'NO_EXISTE', '-', '-', '-'], 'no table NO_EXISTE'),
            (['QZ', '2', 'column', 'EQUIPO', 'NO_EXISTE', '-', '-'], 'no column EQUIPO.NO_EXISTE'),
            (['QZ', '2', 'type', 'NORUT', 'DESC_NORUT', 'text(300)', '-'], 'is not smaller than'),
            (['QZ', '2', 'type', 'NORUT', 'DESC_NORUT', 'numeric(9)', '-'], 'is not smaller than'),
            (['QZ', '2', 'key', 'SP_QZ', '-', 'NO_EXISTE', '-'], 'no column SP_QZ.NO_EXISTE'),
            (['QZ', '2', 'column', 'SP_QZ', 'CLAVE_SP_QZ', '-', '-'], 'is a key column'),
            (['QZ', '2', 'rows', 'OPCION', '-', '-'], '7 fields expected'),
        ]
        for linea, texto in casos:
            with self.subTest(linea=linea):
                codigo, error = genera([linea])
                self.assertEqual(codigo, 1)
                self.assertIn(texto, error)
                self.assertIn('deltas.tsv:', error)


if __name__ == '__main__':
    unittest.main()
