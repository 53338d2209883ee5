#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include "grDefTab.h"
#include "modDatosTipos.h"

// SQL text builders: they only build text and raise EQZError on failure. Names
// and conditions are code's own text; outside values go in as bound values, or
// as literals through SQLInsertValores (which quotes them).

QString SQLSelect(const QString &pustTabla, const QString &pustDespuesTabla, const TArrDefTabs &pDefTabs,
                  const QString &pustOrden = {}, const QString &pustDespuesGrupo = {},
                  const QString &pustExpresiones = {});
QString SQLUpdate(const QString &pustTabla, const QString &pustCondicion, const QStringList &pAsignaciones);
QString SQLSetUpdate(const QString &pustCampo, const QString &pustExpresion = {}, const QString &pustOperador = {});
QString SQLDelete(const QString &pustTabla, const QString &pustCondicion);
QString SQLInsert(const QString &pustTabla, const QStringList &pCampos);
// Literal values; a Null value leaves its column out; date, time and blob
// columns get a ":column" placeholder that the caller binds afterwards.
QString SQLInsertValores(const QString &pustTabla, const QStringList &pCampos, const TArrValoresTiposDatos &pValores);
QString SQLJoin(const QString &pustIzquierda, TTipoJoin pTipo, const QString &pustTabla,
                const QStringList &pCondiciones);
// A comma list cut into the groups of IN conditions of at most 254 items: a group
// closes after every 254th comma, and a last item that would be the 254th opens a
// group of its own. Each group is its part of the list as written, commas included;
// the last item comes trimmed, with pustFinal after it. pbolConBlanco takes one blank
// after a comma into the separator.
QStringList GruposIN(const QString &pustLista, bool pbolConBlanco, const QString &pustFinal);
// IN conditions of at most 254 items each, joined by OR.
QString SQLCadenaIN(const QString &pustCampo, const QString &pustLista);
QString SQLCadenaINLista(const QString &pustCampo, const QStringList &pLista);

// A name that may stand in a statement's text as it is: an ASCII letter or "_", then ASCII
// letters, digits, "_" or "$"; with pbolCalificado also such names joined by ".".
bool EsIdentificadorSQL(const QString &pustNombre, bool pbolCalificado = false);

// The value to store, with the empty markers ("Null" or "" texts, -1 ids, the empty date) as Null.
QVariant CargaValor(TFieldType pTipo, const QVariant &pValor);
// As CargaValor; -1 stands for Null only with pbolNulo.
QVariant CargaValorNulo(TFieldType pTipo, const QVariant &pValor, bool pbolNulo);
