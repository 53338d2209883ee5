#!/usr/bin/env python3
"""Keeps qz_en.ts and qz_pt.ts in step with the texts of the sources.

  traducciones.py --actualiza   runs lupdate over the sources into both files (in place)
  traducciones.py --revisa      runs lupdate into temporary copies and compares them with
                                the committed files (the check of the tests)

The check fails when a committed text is unfinished or no longer in the sources, when a
translation loses a placeholder (%1, %L2) or the accelerator (&) of its source, or when
lupdate cannot tell the context of a tr() call. Texts of the sources that the files do
not hold yet are listed; with --nuevos-fallan they fail the check too.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(os.path.dirname(AQUI))
ARCHIVOS = ("qz_en.ts", "qz_pt.ts")
# Folders whose code shows texts to users; their tests/ folders are left out.
CARPETAS = ("platform", "datalayer", "dbcreate", "upgrade", "dataservices", "migration", "login", "service")
EXTENSIONES = (".cpp", ".h")
INSTRUCCIONES = (
    "To update the translation files: cmake --build build --target actualiza_traducciones\n"
    "(or python3 datalayer/idiomas/traducciones.py --actualiza), then write the English and\n"
    "Portuguese text of every entry marked type=\"unfinished\" in datalayer/idiomas/qz_en.ts and\n"
    "qz_pt.ts (remove the type attribute once translated), keeping each %1, %2 and the & of the source.")

# lupdate warnings that mean a text will not be found at run time.
AVISOS_GRAVES = re.compile(r"lacks Q_OBJECT macro|cannot be called without context|Unrecognized character")
PLACEHOLDER = re.compile(r"%L?(\d+)")
ENTIDAD = re.compile(r"&(#\d+|#x[0-9a-fA-F]+|[a-zA-Z]+);")


def Fuentes():
    lista = []
    for carpeta in CARPETAS:
        base = os.path.join(RAIZ, carpeta)
        for raiz, dirs, archivos in os.walk(base):
            dirs[:] = sorted(d for d in dirs if d != "tests")
            for a in sorted(archivos):
                if a.endswith(EXTENSIONES):
                    lista.append(os.path.join(raiz, a))
    return lista


# A file's own translation helper, QString Tr(const char *) { return QCoreApplication::translate("Context", ...
DEF_TR = re.compile(r'QString\s+Tr\s*\(\s*const\s+char\s*\*\s*\w+\s*\)\s*\{\s*return\s+'
                    r'QCoreApplication::translate\(\s*"([^"]+)"')
# Tr("a" "b") with literal text; lupdate cannot know the helper's context.
LLAMADA_TR = re.compile(r'(?<![\w.:>])Tr\(\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)\)')
INCLUDE = re.compile(r'#include\s+"([^"]+)"')


def SinComentarios(pTexto):
    # Keeps character and string literals whole: only comments outside them go.
    return re.sub(r"'(?:[^'\\\n]|\\.)+'|\"(?:[^\"\\\n]|\\.)*\"|//[^\n]*|/\*.*?\*/",
                  lambda m: m.group(0) if m.group(0)[0] in "'\"" else " ", pTexto, flags=re.S)


def ContextoTr(pArchivo, pTexto):
    m = DEF_TR.search(pTexto)
    if m:
        return m.group(1)
    for inc in INCLUDE.findall(pTexto):
        ruta = os.path.join(os.path.dirname(pArchivo), inc)
        if os.path.isfile(ruta):
            with open(ruta, encoding="utf-8") as f:
                m = DEF_TR.search(f.read())
            if m:
                return m.group(1)
    return None


def TextosDeAyudantes(pFuentes):
    """The Tr("...") texts of the sources as QT_TRANSLATE_NOOP lines with their helper's context."""
    lineas = []
    for archivo in pFuentes:
        with open(archivo, encoding="utf-8") as f:
            texto = SinComentarios(f.read())
        llamadas = LLAMADA_TR.findall(texto)
        if not llamadas:
            continue
        contexto = ContextoTr(archivo, texto)
        if contexto is None:
            continue
        for literal in llamadas:
            lineas.append('QT_TRANSLATE_NOOP("%s", %s);' % (contexto, " ".join(literal.split("\n"))))
    return lineas


def BuscaLupdate(pRuta):
    for candidato in (pRuta, os.environ.get("LUPDATE"), shutil.which("lupdate"), "/usr/lib/qt6/bin/lupdate"):
        if candidato and os.path.isfile(candidato) and os.access(candidato, os.X_OK):
            return candidato
    sys.exit("lupdate not found (package qt6-l10n-tools); pass --lupdate PATH")


def CorreLupdate(pLupdate, pArchivosTs, pSinObsoletos):
    fuentes = Fuentes()
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False, encoding="utf-8") as ayudantes:
        ayudantes.write("\n".join(TextosDeAyudantes(fuentes)) + "\n")
    with tempfile.NamedTemporaryFile("w", suffix=".lst", delete=False, encoding="utf-8") as lst:
        lst.write("\n".join(fuentes + [ayudantes.name]) + "\n")
    try:
        args = [pLupdate, "-silent", "-locations", "none", "-no-ui-lines", "-source-language", "es"]
        if pSinObsoletos:
            args.append("-no-obsolete")
        args += ["@" + lst.name, "-ts"] + list(pArchivosTs)
        r = subprocess.run(args, capture_output=True, text=True)
    finally:
        os.unlink(lst.name)
        os.unlink(ayudantes.name)
    if r.returncode != 0:
        sys.exit("lupdate failed:\n" + r.stdout + r.stderr)
    return [l for l in (r.stdout + r.stderr).splitlines() if AVISOS_GRAVES.search(l)]


def Texto(pNodo):
    """The text of a node; lupdate writes control characters as <byte value="xd"/>."""
    if pNodo is None:
        return ""
    partes = [pNodo.text or ""]
    for hijo in pNodo:
        if hijo.tag == "byte":
            v = hijo.get("value", "")
            partes.append(chr(int(v[1:], 16) if v.startswith("x") else int(v)))
        elif hijo.tag != "numerusform":
            partes.append(Texto(hijo))
        partes.append(hijo.tail or "")
    return "".join(partes)


class TMensaje:
    def __init__(self, pContexto, pNodo):
        self.contexto = pContexto
        self.fuente = Texto(pNodo.find("source"))
        self.comentario = Texto(pNodo.find("comment"))
        t = pNodo.find("translation")
        self.tipo = t.get("type", "") if t is not None else "unfinished"
        if t is not None and len(t.findall("numerusform")):
            self.traducciones = [Texto(n) for n in t.findall("numerusform")]
        else:
            self.traducciones = [Texto(t)]

    def clave(self):
        return (self.contexto, self.fuente, self.comentario)

    def nombre(self):
        return "[%s] \"%s\"" % (self.contexto, self.fuente)


def Lee(pArchivo):
    raiz = ET.parse(pArchivo).getroot()
    mensajes = []
    for ctx in raiz.iter("context"):
        nombre = ctx.findtext("name") or ""
        for m in ctx.iter("message"):
            mensajes.append(TMensaje(nombre, m))
    return mensajes


def Aceleradores(pTexto):
    sin = ENTIDAD.sub("", pTexto).replace("&&", "")
    return len(re.findall(r"&[^\s&]", sin))


def Placeholders(pTexto):
    return sorted(PLACEHOLDER.findall(pTexto))


def FallasDeTraduccion(pMensaje):
    fallas = []
    for t in pMensaje.traducciones:
        if Placeholders(t) != Placeholders(pMensaje.fuente):
            fallas.append("placeholders differ: %s -> \"%s\"" % (pMensaje.nombre(), t))
        if Aceleradores(t) != Aceleradores(pMensaje.fuente):
            fallas.append("accelerator (&) differs: %s -> \"%s\"" % (pMensaje.nombre(), t))
    return fallas


def Revisa(pLupdate, pNuevosFallan):
    fallas, nuevos = [], []
    with tempfile.TemporaryDirectory() as tmp:
        copias = []
        for a in ARCHIVOS:
            shutil.copy(os.path.join(AQUI, a), os.path.join(tmp, a))
            copias.append(os.path.join(tmp, a))
        for aviso in CorreLupdate(pLupdate, copias, False):
            fallas.append("lupdate: " + aviso)
        for a, copia in zip(ARCHIVOS, copias):
            guardados = Lee(os.path.join(AQUI, a))
            actuales = {m.clave() for m in Lee(copia) if m.tipo not in ("vanished", "obsolete")}
            claves = set()
            for m in guardados:
                claves.add(m.clave())
                if m.clave() not in actuales or m.tipo in ("vanished", "obsolete"):
                    fallas.append("%s: no longer in the sources: %s" % (a, m.nombre()))
                elif m.tipo == "unfinished" or not any(m.traducciones) or not all(m.traducciones):
                    fallas.append("%s: unfinished: %s" % (a, m.nombre()))
                else:
                    fallas += ["%s: %s" % (a, f) for f in FallasDeTraduccion(m)]
            for m in Lee(copia):
                if m.tipo not in ("vanished", "obsolete") and m.clave() not in claves:
                    nuevos.append("%s: new text: %s" % (a, m.nombre()))
    if nuevos and pNuevosFallan:
        fallas += nuevos
    elif nuevos:
        print("warning: %d text(s) of the sources are not in the translation files:" % len(nuevos))
        print("\n".join(nuevos))
    if fallas:
        print("\n".join(fallas))
        print("\n" + INSTRUCCIONES)
        return 1
    print("The translation files are in step with the sources." if not nuevos else "\n" + INSTRUCCIONES)
    return 0


def Actualiza(pLupdate):
    avisos = CorreLupdate(pLupdate, [os.path.join(AQUI, a) for a in ARCHIVOS], True)
    for aviso in avisos:
        print("lupdate: " + aviso)
    for a in ARCHIVOS:
        pendientes = [m for m in Lee(os.path.join(AQUI, a)) if m.tipo == "unfinished"]
        print("%s: %d unfinished" % (a, len(pendientes)))
    return 1 if avisos else 0


def main():
    p = argparse.ArgumentParser()
    g = p.add_mutually_exclusive_group(required=True)
    g.add_argument("--revisa", action="store_true")
    g.add_argument("--actualiza", action="store_true")
    p.add_argument("--nuevos-fallan", action="store_true")
    p.add_argument("--lupdate")
    a = p.parse_args()
    lupdate = BuscaLupdate(a.lupdate)
    return Revisa(lupdate, a.nuevos_fallan) if a.revisa else Actualiza(lupdate)


if __name__ == "__main__":
    sys.exit(main())
