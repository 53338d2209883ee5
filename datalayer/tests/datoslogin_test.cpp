#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include "AlmacenPrueba.h"
#include "datModDatosLogIn.h"
#include "modQZ10CPublico.h"

namespace {
class DatosLogIn : public ::testing::Test, public TAlmacenPrueba
{
};
} // namespace

TEST_F(DatosLogIn, CargaAccesosReloadsAndSeesAnotherInstancesAddition)
{
    CreaVacio();
    TdatModDatosLogIn login;
    ASSERT_TRUE(login.VerificaConexionQZ10C());
    {
        TdatModDatosLogIn otro;
        ASSERT_EQ(otro.AgregaDatosAcceso(fQZ, 5, QStringLiteral("d"), QStringLiteral("Otro"), QStringLiteral("srv"),
                                         QStringLiteral("bd"), QStringLiteral("u"), QStringLiteral("p"), true), 1);
    }
    bool muestra = false;
    QString error;
    TQZDataSet *l = login.CargaAccesos(fQZ, {}, muestra, error, fConvierte);
    ASSERT_NE(l, nullptr) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Ids(l, ARR_CAMPOS_QZ10C[0]), QList<int>{1});
    EXPECT_EQ(l->Valor(ARR_CAMPOS_QZ10C[28]).toInt(), 1);
    // The list given out stays valid across changes.
    ASSERT_EQ(login.AgregaDatosAcceso(fQZ, 5, {}, QStringLiteral("Dos"), {}, {}, {}, {}, false), 2);
    EXPECT_EQ(Ids(l, ARR_CAMPOS_QZ10C[0]), (QList<int>{1, 2}));

    EXPECT_EQ(login.CargaAccesos(fVrbQZ, {}, muestra, error, fMigraVRB), login.datModDataQZ10C_DatosLogIN()->cdsConexionesVrb());
    EXPECT_EQ(login.CargaAccesos(fKlumar, {}, muestra, error, fCrea), login.datModDataQZ10C_DatosLogIN()->cdsConexionesVrb());
    error = QStringLiteral("previo");
    EXPECT_EQ(login.CargaAccesos(fAdmin, {}, muestra, error, fConvierte), nullptr);
    EXPECT_EQ(error, QStringLiteral("previo"));
    // An old installation folder without access files: no list, the text as it was.
    EXPECT_EQ(login.CargaAccesos(fQZ, QDir::tempPath() + QStringLiteral("/sin-instalacion"), muestra, error, fMigraQZ), nullptr);
    EXPECT_EQ(error, QStringLiteral("previo"));
}

TEST_F(DatosLogIn, NoMostrarIniDecidesTheStartPage)
{
    CreaVacio();
    TdatModDatosLogIn login;
    bool muestra = false;
    QString error;
    ASSERT_NE(login.CargaAccesos(fKEB, {}, muestra, error, fConvierte), nullptr);
    EXPECT_TRUE(muestra); // empty
    ASSERT_TRUE(login.ActualizaIniciaProd(false));
    muestra = false;
    login.CargaAccesos(fKEB, {}, muestra, error, fConvierte);
    EXPECT_TRUE(muestra);
    ASSERT_TRUE(login.ActualizaIniciaProd(true));
    login.CargaAccesos(fKEB, {}, muestra, error, fConvierte);
    EXPECT_FALSE(muestra);
}

TEST_F(DatosLogIn, AMissingFileGivesTheConnectionMessage)
{
    TdatModDatosLogIn login;
    EXPECT_FALSE(login.VerificaConexionQZ10C());
    bool muestra = true;
    QString error;
    EXPECT_EQ(login.CargaAccesos(fQZ, {}, muestra, error, fConvierte), nullptr);
    EXPECT_EQ(error, QStringLiteral("No se ha podido realizar la conexión a la base de datos."));
    EXPECT_EQ(login.AgregaDatosAcceso(fQZ, 2, {}, {}, {}, {}, {}, {}, false), -1);
    EXPECT_FALSE(QFile::exists(Ruta()));
}
