#pragma once
#include <QLatin1Char>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>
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

// A main-family database for a test suite, on embedded Firebird or on the MariaDB test server.
enum TMotorPrueba { mpFirebird, mpMaria };

struct TBasePrueba
{
    std::unique_ptr<TFbTemporal> fb;
    std::unique_ptr<TMariaTemporal> maria;
    QString servidor, base, usuario, clave;
    int motor = 0;

    // pustNombre: the MariaDB database.
    TBasePrueba(TMotorPrueba pMotor, const QString &pustNombre);
    bool Abre(TfrmModDatos &pModDatos, QString &pustError) const
    {
        return pModDatos.AbreConx(servidor, base, usuario, clave, motor, pustError);
    }
    // Runs the structure text and the first row script.
    bool Crea(QString &pustError)
    {
        TfrmModDatos m;
        return Abre(m, pustError) && CreaBaseQZ(m, motor, pustError);
    }
};

// The suite's database of that engine in pBase, made on first use; null with the reason when it
// cannot be made.
TBasePrueba *BaseDeLaSuite(std::unique_ptr<TBasePrueba> &pBase, TMotorPrueba pMotor, const QString &pustNombre,
                           QString &pustError);
