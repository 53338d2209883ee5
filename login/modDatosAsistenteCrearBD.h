#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include "grConst.h"
#include "modScriptsComun.h"

class QObject;
class TfrmModDatos;
class TQZDataSet;

// Forms the statements of a new-database script from its lines, as the runner below does:
// a line "GO" or a line holding ";" ends one (the text before its first ";" is the last
// piece); at a statement's start, blank lines, lines holding "commit" and lines beginning
// with "/*" or "--" are passed over; inside one, blank and "/*" lines.
class TFormaSentenciasScript
{
public:
    // Takes the next line; true when it ends a statement, which pustSQL receives without
    // its trailing comment (blank for a statement of nothing).
    bool Agrega(const QString &pustLinea, QString &pustSQL);

private:
    QString FustBuffer;
};

// Runs a new-database script on the open connection of pModDatos, one statement
// at a time and without a transaction, statements formed by TFormaSentenciasScript.
// The first failing statement is shown as an error message (the engine's
// text), given to pLog when there is one, and every later line is passed over.
// A main-family statement holding ":filtro" binds the next of pFiltros (the
// first field of the saved filter rows; past the last, the last again) as a
// blob. The window processes its events after every line. True when every
// statement ran.
bool EjecutaScriptNuevaBD(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                          const QList<QByteArray> &pFiltros = {}, QObject *pPropietario = nullptr,
                          const std::function<void(const QString &)> &pLog = {});

// The same with the saved filters as a dataset (cdsFiltrosSP3): for each
// ":filtro" statement it is put on its first row and moved forward as many rows
// as such statements ran before (it stays on its last row), and the first field
// of that row is bound.
bool EjecutaScriptNuevaBD(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                          TQZDataSet &pFiltros, QObject *pPropietario = nullptr,
                          const std::function<void(const QString &)> &pLog = {});
