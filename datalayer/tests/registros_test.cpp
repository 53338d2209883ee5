/*
 * Checks that the configuration records copy by value and start empty, and that certain constants
 * keep their numbers. The tests are independent, but the second reads two global records and so
 * needs them unmodified by anything that ran earlier in the process.
 */
#include <gtest/gtest.h>
#include "grConst.h"
#include "modConstKEB.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"
#include "modPublicTab.h"

TEST(TDatConf, CopiaIndependiente)
{
    TDatConf a;
    a.datosCnxActiva = {QStringLiteral("Acceso"), QStringLiteral("srv"), QStringLiteral("base"), QStringLiteral("usr"),
                        QStringLiteral("clave"), INT_PRV_BD_FIREBI, QStringLiteral("desc")};
    a.EquipoPC.ustNombre = QStringLiteral("PC1");
    // The copy is changed in two nested records. The original must keep "clave" and "PC1", while
    // fields left alone, such as the description, carry over.
    TDatConf b = a;
    b.datosCnxActiva.ustContraseniaBD = QStringLiteral("otra");
    b.EquipoPC.ustNombre = QStringLiteral("PC2");
    EXPECT_EQ(a.datosCnxActiva.ustContraseniaBD, QStringLiteral("clave"));
    EXPECT_EQ(a.EquipoPC.ustNombre, QStringLiteral("PC1"));
    EXPECT_EQ(b.datosCnxActiva.ustDescripcion, QStringLiteral("desc"));
    EXPECT_EQ(b.datosCnxActiva.intProveBaseDatos, 2);
}

TEST(TDatConf, ValoresIniciales)
{
    const TDatConf vacia;
    // Whole-record equality covers the fields not checked one by one below.
    EXPECT_EQ(gDatConfQZ10, vacia);
    EXPECT_EQ(gDatConfKeb3, vacia);
    EXPECT_TRUE(vacia.ustIdiomaActivo.isEmpty());
    EXPECT_EQ(vacia.dtFechaSistema, 0.0);
    EXPECT_FALSE(vacia.bEsHosting);
    const TIndiceAyuda ayuda;
    EXPECT_EQ(ayuda.intIndicePrograma, -1);
    EXPECT_TRUE(ayuda.ustNomArchPas.isEmpty());
}

TEST(Enumeraciones, ValoresFijos)
{
    // Plain numbers are compared on purpose: inserting an enumerator before these would shift them
    // without any compile error.
    EXPECT_EQ(int(fActAut), 6);
    EXPECT_EQ(int(qzMetroBlack), 4);
    EXPECT_EQ(NombreSkin(qzMetroWhite), QStringLiteral("Metropolis"));
    EXPECT_EQ(NombreSkin(qzMetroBlack), QStringLiteral("MetropolisDark"));
    EXPECT_EQ(INT_PRV_QZ_CLOUD, 8);
    EXPECT_EQ(INT_PRV_BD_TEXTO, 51);
    EXPECT_TRUE(arrNullValTipoDatos.isEmpty());
}
