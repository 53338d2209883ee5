#pragma once
#include <QCoreApplication>
#include <QString>
#include "QZError.h"
#include "modDatosTipos.h"

// The pack text of the engine: SQL Server, Oracle, Firebird, or MariaDB and MySQL (the
// hosted service too). Raises for an engine without pack texts.
inline QString TextoMotor(int pintCveProveedor, const QString &pustSQLServer, const QString &pustOracle,
                          const QString &pustFirebird, const QString &pustMySQL)
{
    switch (pintCveProveedor) {
    case INT_PRV_BD_SQLSRV: return pustSQLServer;
    case INT_PRV_BD_ORACLE: return pustOracle;
    case INT_PRV_BD_FIREBI: return pustFirebird;
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD: return pustMySQL;
    default:
        throw EQZError(QCoreApplication::translate("TdmModActualizaAplicacion",
                                                   "El motor de base de datos %1 no tiene instrucciones de "
                                                   "actualización.")
                           .arg(pintCveProveedor));
    }
}
