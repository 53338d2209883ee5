// A main-family database on a MariaDB server run as Windows hosts run it: names folded to
// lower case (lower_case_table_names 1) and NO_BACKSLASH_ESCAPES in the server's sql_mode.
#include <gtest/gtest.h>
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrAsistente.h"
#include "modFiltrosSP3.h"
#include "modScriptsNuevaBD.h"

namespace {

class MariaDBMinusculas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TServidorPrueba s = ServidorPrueba(QStringLiteral("mariadb_minusculas"));
        servidor = QStringLiteral("%1:%2").arg(s.host).arg(s.port);
        usuario = s.user;
        clave = s.password;
        TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
    }
    void TearDown() override
    {
        QString error;
        mod.CierraConexiones();
        Asist.DeshacerCambiosMariaDB(servidor, BASE, usuario, clave, error);
        TQZInstalacion::AsignaRutaArchivo({});
    }
    QString Texto(const QString &pustTabla, const QString &pustCampo, const QString &pustWhere)
    {
        return mod.GetValor(pustTabla, pustCampo, pustWhere).toString();
    }

    const QString BASE = QStringLiteral("MiBaseQZ");
    QString servidor, usuario, clave;
    TdtmmodDatosSvrAsistente Asist;
    TfrmModDatos mod;
};

TEST_F(MariaDBMinusculas, NuevaBaseQZGuardaUnaDiagonalYSeReconoceConSuNombre)
{
    TSinkMensajes sink;
    QString error;
    ASSERT_TRUE(Asist.creaMariaDB(servidor, BASE, usuario, clave, error)) << error.toStdString();
    EXPECT_TRUE(Asist.ExisteBDMariaDB(servidor, BASE, usuario, clave, error)) << error.toStdString();
    // Still only the exact name: "_" of LIKE matches the "Q", the name does not.
    EXPECT_FALSE(Asist.ExisteBDMariaDB(servidor, QStringLiteral("MiBase_Z"), usuario, clave, error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    TListaScript script;
    ASSERT_TRUE(ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_MARIA, BASE, true, script, false, error)) << error.toStdString();
    ASSERT_TRUE(mod.AbreConx(servidor, BASE, usuario, clave, INT_PRV_BD_MARIA, error)) << error.toStdString();
    // The server is as the fixture says; the session leaves out the escapes.
    EXPECT_EQ(mod.GetValorFunSQL(QStringLiteral("DUAL"), QStringLiteral("@@lower_case_table_names"), {}).toInt(), 1);
    EXPECT_TRUE(mod.GetValorFunSQL(QStringLiteral("DUAL"), QStringLiteral("@@GLOBAL.sql_mode"), {})
                    .toString()
                    .contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    EXPECT_FALSE(mod.GetValorFunSQL(QStringLiteral("DUAL"), QStringLiteral("@@SESSION.sql_mode"), {})
                     .toString()
                     .contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    ASSERT_TRUE(EjecutaScriptNuevaBD(mod, script, fQZ, FiltrosSP3())) << sink.Contenidos().join('\n').toStdString();

    // The root folder and the root location: one backslash.
    EXPECT_EQ(Texto(QStringLiteral("IMAGENES"), QStringLiteral("NOMBRE_IMAGEN"), QStringLiteral("WHERE ID_IMAGENES = 1")),
              QStringLiteral("\\"));
    EXPECT_EQ(Texto(QStringLiteral("ADJUNTOS"), QStringLiteral("NOMBRE_ADJUNTO"), QStringLiteral("WHERE ID_ADJUNTOS = 1")),
              QStringLiteral("\\"));
    for (const char *campo : {"CONCATENA", "LOCALIZACION"})
        EXPECT_EQ(Texto(QStringLiteral("EQUIPO"), QLatin1String(campo), QStringLiteral("WHERE ID_EQUIPO = 1000001")),
                  QStringLiteral("\\"))
            << campo;
    const QString ruta = QStringLiteral("C:\\temp\\n");
    ASSERT_TRUE(mod.EjecutaSQL(QStringLiteral("CREATE TABLE PRUEBA_DIAGONAL (T VARCHAR(50))"), error)) << error.toStdString();
    ASSERT_TRUE(mod.EjecutaSQL(QStringLiteral("INSERT INTO PRUEBA_DIAGONAL (T) VALUES (%1)").arg(QuotedStr(ruta)), error))
        << error.toStdString();
    EXPECT_EQ(Texto(QStringLiteral("PRUEBA_DIAGONAL"), QStringLiteral("T"), {}), ruta);
    mod.CierraConexiones();

    EXPECT_TRUE(Asist.ExisteBDMariaDB(servidor, BASE, usuario, clave, error)) << error.toStdString();
    EXPECT_TRUE(Asist.ChecaEstructura(fQZ, INT_PRV_BD_MARIA, servidor, BASE, usuario, clave));
    EXPECT_TRUE(Asist.Existe2(QStringLiteral("SIS_EQU_STAT"), INT_PRV_BD_MARIA, false));
    EXPECT_FALSE(Asist.Existe2(QStringLiteral("SIS_EQU_STA_"), INT_PRV_BD_MARIA, false));
}

} // namespace
