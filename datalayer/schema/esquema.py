"""Reader of the family schema files (*.schema).

A schema file is the one source of a family's name catalogues, column lengths,
table definitions and new-database structure texts; its header comment gives the
format. leer(path) returns an Esquema and raises ErrorEsquema, naming the file and
line, when the file is malformed or its parts disagree (a table or column missing
from a catalogue, a name twice, a key column that is not in its table).

Other generators (the structure scripts) import this module, so every product of
the schema reads the file the same way.
"""

import os
import re
from dataclasses import dataclass, field

DIALECTOS = ('sqlserver', 'oracle', 'firebird', 'mysql')
_NOMBRE = re.compile(r'^[A-Z0-9_]+$')
_TIPO = re.compile(r'^(?:numeric\((\d+)(?:,(\d+))?\)|text\((\d+)\)|(datetime)|(blob))$')
# Lengths of the fixed-point types, as text (sign, digits, separator).
_LONG_ESCALA = {(18, 2): 13, (18, 4): 11}
LONG_FECHA_BLOB = 19


class ErrorEsquema(Exception):
    pass


@dataclass
class Columna:
    nombre: str
    tipo: str            # listing type as written: numeric(9), text(50), datetime, blob
    clase: str           # 'numeric', 'text', 'datetime' or 'blob'
    precision: int = 0   # numeric: digits; text: length
    escala: int = 0
    notnull: frozenset = frozenset()   # dialects in which the column is not null
    antes_de: str = ''                 # before=COLUMN@DIALECTS
    antes_de_dialectos: frozenset = frozenset()
    escrito: dict = field(default_factory=dict)   # as=TYPE@DIALECTS: dialect -> type as written

    def longitud(self):
        if self.clase == 'text':
            return self.precision
        if self.clase == 'numeric':
            if self.escala == 0:
                return self.precision
            if (self.precision, self.escala) not in _LONG_ESCALA:
                raise ErrorEsquema('%s: no length rule for %s' % (self.nombre, self.tipo))
            return _LONG_ESCALA[(self.precision, self.escala)]
        return LONG_FECHA_BLOB


@dataclass
class Tabla:
    nombre: str
    mitad: int                     # structure routine (1 or 2); 0 where the family has one text
    llave: list = field(default_factory=list)
    clustered: frozenset = frozenset()
    columnas: list = field(default_factory=list)

    def es_nula(self, columna, dialecto):
        return columna.nombre not in self.llave and dialecto not in columna.notnull

    def columnas_en(self, dialecto):
        """The columns in the order of the dialect (before= applied)."""
        res = list(self.columnas)
        for c in self.columnas:
            if c.antes_de and dialecto in c.antes_de_dialectos:
                res.remove(c)
                res.insert([x.nombre for x in res].index(c.antes_de), c)
        return res


@dataclass
class Esquema:
    ruta: str
    familia: str = ''
    cat_tablas: list = field(default_factory=list)
    cat_campos: list = field(default_factory=list)
    excepciones: dict = field(default_factory=dict)   # column -> length
    tablas: list = field(default_factory=list)

    def longitudes(self):
        """Length of every catalogue column, in catalogue order."""
        minimo = {}
        for t in self.tablas:
            for c in t.columnas:
                n = c.longitud()
                minimo[c.nombre] = min(minimo.get(c.nombre, n), n)
        minimo.update(self.excepciones)
        return [minimo[c] for c in self.cat_campos]


def _dialectos(texto, donde):
    lst = texto.split(',')
    for d in lst:
        if d not in DIALECTOS:
            raise ErrorEsquema('%s: unknown dialect "%s"' % (donde, d))
    return frozenset(lst)


def _columna(palabras, donde):
    if len(palabras) < 2:
        raise ErrorEsquema('%s: column without type' % donde)
    nombre, tipo = palabras[0], palabras[1]
    m = _TIPO.match(tipo)
    if not m:
        raise ErrorEsquema('%s: unknown type "%s"' % (donde, tipo))
    if m.group(1):
        c = Columna(nombre, tipo, 'numeric', int(m.group(1)), int(m.group(2) or 0))
    elif m.group(3):
        c = Columna(nombre, tipo, 'text', int(m.group(3)))
    else:
        c = Columna(nombre, tipo, m.group(4) or m.group(5))
    for p in palabras[2:]:
        if p == 'notnull':
            c.notnull = frozenset(DIALECTOS)
        elif p.startswith('notnull@'):
            c.notnull = _dialectos(p[len('notnull@'):], donde)
        elif p.startswith('before=') and '@' in p:
            destino, dia = p[len('before='):].split('@', 1)
            c.antes_de, c.antes_de_dialectos = destino, _dialectos(dia, donde)
        elif p.startswith('as=') and '@' in p:
            escrito, dia = p[len('as='):].split('@', 1)
            for d in _dialectos(dia, donde):
                c.escrito[d] = escrito
        else:
            raise ErrorEsquema('%s: unknown column attribute "%s"' % (donde, p))
    return c


def leer(ruta):
    e = Esquema(ruta)
    seccion = None
    tabla = None
    mitad = 0
    with open(ruta, encoding='utf-8') as f:
        for num, linea in enumerate(f, 1):
            donde = '%s:%d' % (ruta, num)
            texto = linea.split('#', 1)[0].rstrip()
            if not texto.strip():
                continue
            palabras = texto.split()
            if texto[0].isspace():
                if seccion == 'tables':
                    e.cat_tablas.extend(palabras)
                elif seccion == 'columns':
                    e.cat_campos.extend(palabras)
                elif seccion == 'table':
                    tabla.columnas.append(_columna(palabras, donde))
                else:
                    raise ErrorEsquema('%s: indented line outside a section' % donde)
                continue
            clave, resto = palabras[0], palabras[1:]
            if clave == 'family' and len(resto) == 1:
                e.familia, seccion = resto[0], None
            elif clave in ('tables', 'columns') and not resto:
                seccion = clave
            elif clave == 'length' and len(resto) == 2 and resto[1].isdigit():
                e.excepciones[resto[0]] = int(resto[1])
                seccion = None
            elif clave == 'half' and len(resto) == 1 and resto[0].isdigit():
                mitad, seccion = int(resto[0]), None
            elif clave == 'table' and resto:
                tabla = Tabla(resto[0], mitad)
                for p in resto[1:]:
                    if p.startswith('key='):
                        tabla.llave = p[len('key='):].split(',')
                    elif p.startswith('clustered@'):
                        tabla.clustered = _dialectos(p[len('clustered@'):], donde)
                    else:
                        raise ErrorEsquema('%s: unknown table attribute "%s"' % (donde, p))
                e.tablas.append(tabla)
                seccion = 'table'
            else:
                raise ErrorEsquema('%s: cannot read "%s"' % (donde, texto.strip()))
    _validar(e)
    return e


def _unicos(nombres, que, ruta):
    vistos = set()
    for n in nombres:
        if not _NOMBRE.match(n):
            raise ErrorEsquema('%s: bad %s name "%s"' % (ruta, que, n))
        if n in vistos:
            raise ErrorEsquema('%s: %s "%s" twice' % (ruta, que, n))
        vistos.add(n)
    return vistos


def _validar(e):
    r = e.ruta
    if not e.familia:
        raise ErrorEsquema('%s: no family line' % r)
    cat_t = _unicos(e.cat_tablas, 'catalogue table', r)
    cat_c = _unicos(e.cat_campos, 'catalogue column', r)
    for n in e.cat_tablas:
        if len(n) > 27:
            raise ErrorEsquema('%s: table name "%s" longer than 27' % (r, n))
    for n in e.cat_campos:
        if len(n) > 30:
            raise ErrorEsquema('%s: column name "%s" longer than 30' % (r, n))
    listadas = _unicos([t.nombre for t in e.tablas], 'table', r)
    if listadas != cat_t:
        raise ErrorEsquema('%s: tables not in the catalogue: %s; catalogue tables not listed: %s'
                           % (r, sorted(listadas - cat_t), sorted(cat_t - listadas)))
    mitades = {t.mitad for t in e.tablas}
    if 0 in mitades and len(mitades) > 1:
        raise ErrorEsquema('%s: tables before the first half line' % r)
    usadas = set()
    for t in e.tablas:
        nombres = _unicos([c.nombre for c in t.columnas], 'column of %s' % t.nombre, r)
        if not nombres:
            raise ErrorEsquema('%s: table %s has no column' % (r, t.nombre))
        if len(set(t.llave)) != len(t.llave) or not set(t.llave) <= nombres:
            raise ErrorEsquema('%s: bad key of %s' % (r, t.nombre))
        for c in t.columnas:
            if c.antes_de and c.antes_de not in nombres:
                raise ErrorEsquema('%s: %s.%s before unknown column' % (r, t.nombre, c.nombre))
            c.longitud()
        usadas |= nombres
    if usadas != cat_c:
        raise ErrorEsquema('%s: columns not in the catalogue: %s; catalogue columns in no table: %s'
                           % (r, sorted(usadas - cat_c), sorted(cat_c - usadas)))
    for n in e.excepciones:
        if n not in cat_c:
            raise ErrorEsquema('%s: length of unknown column %s' % (r, n))


def escribe(ruta, texto):
    """Writes a generated file; an unchanged file is left alone, so that a touched
    schema rebuilds nothing needless."""
    try:
        with open(ruta, encoding='utf-8') as f:
            if f.read() == texto:
                return
    except FileNotFoundError:
        pass
    with open(ruta + '.tmp', 'w', encoding='utf-8') as f:
        f.write(texto)
    os.replace(ruta + '.tmp', ruta)
