#pragma once
#include <QLatin1Char>
#include <QList>
#include <QString>
#include <QVariantList>
#include "QZPruebas.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modScriptsQZ.h"

// A main-family database as the new-database scripts make it: the structure text, its indexes and the first
// row script, run on an open connection of engine pintMotor.
inline bool CreaBaseQZ(TfrmModDatos &pModDatos, int pintMotor, QString &pustError)
{
    TListaScript script;
    if (!ScriptTablasQZ(pintMotor, script)) {
        pustError = QStringLiteral("sin texto de estructura");
        return false;
    }
    TSinkMensajes sink;
    if (!EjecutaScriptNuevaBD(pModDatos, script + ScriptIndicesQZ() + ScriptDatosQZ1(), fQZ)) {
        pustError = sink.Contenidos().join(QLatin1Char('\n'));
        return false;
    }
    return true;
}

// Every row of a query, values as the reader gives them; a failed query fails the test.
QList<QVariantList> FilasPrueba(TfrmModDatos &pModDatos, const QString &pustSQL);
