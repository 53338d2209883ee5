#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include "QZPruebasAcceso.h"
#include "modDatos.h"

// For the whole test program: the installation settings on a temporary file and
// the six catalogue instances. An inventory database per engine (embedded
// Firebird, or the MariaDB fixture's server), made on first use from the
// new-database scripts with their rows and kept until the program ends.

// Throws EQZError when the database cannot be made.
const TAccesoPrueba &BaseInventario(int pintMotor);

// A test on the inventory database of the engine parameter, with frmDatos open on it.
class InventarioBD : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override;

    // Another module on the same database.
    void Abre(TfrmModDatos &pfrmDatos);
    void Vacia(const QStringList &pTablas);
    // A statement with values bound in order to its ":name" markers; a failure fails the test.
    void Ejecuta(const QString &pustSQL, const QVariantList &pValores = {});
    // The first column of every row.
    QVariantList Columna(const QString &pustSQL);
    // Every row of the statement.
    QList<QVariantList> Filas(const QString &pustSQL);

    TfrmModDatos frmDatos;
};

// "Firebird" / "MariaDB" for the engine parameter.
std::string NombreMotorInventario(const ::testing::TestParamInfo<int> &pInfo);
