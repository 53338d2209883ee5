#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include "QZPruebasAcceso.h"
#include "grConst.h"
#include "modDatos.h"

// For the whole test program: the installation settings on a temporary file and
// the six catalogue instances. A database of the main or inventory family per
// engine (embedded Firebird, or the MariaDB fixture's server), made on first use
// from the new-database scripts with their rows and kept until the program ends.

// Throws EQZError when the database cannot be made.
const TAccesoPrueba &BaseServicios(TTipoPadre pFamilia, int pintMotor);

// A test on the family's database of the engine parameter, with pfrmDatos open
// on it. Each test empties the tables it fills (Vacia).
class ServiciosBD : public ::testing::TestWithParam<int>
{
protected:
    explicit ServiciosBD(TTipoPadre pFamilia = fQZ) : FFamilia(pFamilia) {}
    void SetUp() override;

    void Vacia(const QStringList &pTablas);
    // A statement with values bound in order to its ":name" markers; a failure fails the test.
    void Ejecuta(const QString &pustSQL, const QVariantList &pValores = {});

    TTipoPadre FFamilia;
    TfrmModDatos frmDatos;
};

// "Firebird" / "MariaDB" for the engine parameter.
std::string NombreMotor(const ::testing::TestParamInfo<int> &pInfo);
