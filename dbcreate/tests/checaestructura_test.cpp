/*
 * Builds real databases on Firebird and MariaDB and checks which product families ChecaEstructura
 * accepts for each. A test calls Crea, which makes the database, runs the family's script and
 * stores the name in FCreadas. Checa and Falla then look at the last stored name, so Crea has to
 * come first. SetUp picks the connection data from the engine parameter, and TearDown drops the
 * stored databases and restores the global base path.
 */
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrAsistente.h"
#include "modDatosTipos.h"
#include "modScriptsNuevaBD.h"

// ChecaEstructura on databases made by the new-database structure scripts.
namespace {

// The family's enum value is the index into the titles, so they must stay in enum order and only
// the four families listed may be passed.
QString Mensaje(TTipoPadre pFamilia)
{
    const char *titulos[] = {"QZ ver.10 (Gestión de mantenimiento)", "QZ ver.10 (Inventario de repuestos)",
                             "QZ ver.10 (Gestión de solicitudes)", "QZ ver.10 (Control de herramientas)"};
    return QStringLiteral("La estructura de la base de datos no concuerda con una base de \"%1\".")
        .arg(QString::fromUtf8(titulos[pFamilia]));
}

class ChecaEstructuraReal : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        FustRutaBases = gDatConfLogIn.ustRutaBases;
        // QTemporaryDir gives its path without a final slash, so one is added here. The old value
        // is kept because the setting is global to the test program.
        gDatConfLogIn.ustRutaBases = FDir.path() + QLatin1Char('/');
        if (GetParam() == INT_PRV_BD_MARIA) {
            const TServidorPrueba s = ServidorPrueba(QStringLiteral("mariadb"));
            FustServidor = QStringLiteral("%1:%2").arg(s.host).arg(s.port);
            FustUsuario = s.user;
            FustContrasenia = s.password;
        } else {
            FustUsuario = QStringLiteral("SYSDBA");
        }
    }
    void TearDown() override
    {
        QString error;
        // The connections are closed before the drops, since an open one can keep a database in
        // use. The base path is restored only after the drops.
        Asist.frmModDatosTemp->CierraConexiones();
        for (const QString &b : FCreadas)
            GetParam() == INT_PRV_BD_MARIA
                ? Asist.DeshacerCambiosMariaDB(FustServidor, b, FustUsuario, FustContrasenia, error)
                : Asist.DeshacerCambiosFirebird(FustServidor, b, FustUsuario, FustContrasenia, error);
        gDatConfLogIn.ustRutaBases = FustRutaBases;
    }
    // A new database with the family's structure (and its rows and options with
    // pbolFilas), left open on pMod.
    void Crea(const QString &pustBase, TTipoPadre pFamilia, TfrmModDatos &pMod, bool pbolFilas = false)
    {
        // A hyphen would need quoting in an SQL database name, so it becomes an underscore.
        const QString base = NombreConexionUnico(pustBase).replace(QLatin1Char('-'), QLatin1Char('_'));
        QString error;
        const bool ok = GetParam() == INT_PRV_BD_MARIA
                            ? Asist.creaMariaDB(FustServidor, base, FustUsuario, FustContrasenia, error)
                            : Asist.CreaFirebird(FustServidor, base, FustUsuario, FustContrasenia, error);
        ASSERT_TRUE(ok) << error.toStdString();
        // Stored after the creation succeeded and before the script runs: TearDown then drops a
        // half-built database too, but not one that was never made.
        FCreadas << base;
        TListaScript script;
        ASSERT_TRUE(ObtieneScriptNuevaBD(pFamilia, GetParam(), base, pbolFilas, script, false, error))
            << error.toStdString();
        ASSERT_TRUE(pMod.AbreConx(FustServidor, base, FustUsuario, FustContrasenia, GetParam(), error))
            << error.toStdString();
        ASSERT_TRUE(EjecutaScriptNuevaBD(pMod, script, pFamilia));
    }
    bool Checa(TTipoPadre pFamilia)
    {
        return Asist.ChecaEstructura(pFamilia, GetParam(), FustServidor, FCreadas.last(), FustUsuario,
                                     FustContrasenia);
    }
    // Turns the exception into its text. Without an exception the result is empty, which can't
    // equal any Mensaje, so a wrongly accepted family fails the comparison.
    QString Falla(TTipoPadre pFamilia)
    {
        try {
            Checa(pFamilia);
        } catch (const EQZError &e) {
            return e.Mensaje();
        }
        return {};
    }

    QTemporaryDir FDir;
    QString FustRutaBases, FustServidor, FustUsuario, FustContrasenia;
    QStringList FCreadas;
    TdtmmodDatosSvrAsistente Asist;
};

TEST_P(ChecaEstructuraReal, MainDatabase)
{
    TSinkMensajes sink;
    TfrmModDatos mod;
    Crea(QStringLiteral("qz_main"), fQZ, mod);
    EXPECT_TRUE(Checa(fQZ));
    EXPECT_EQ(Falla(fKEB), Mensaje(fKEB));
    EXPECT_EQ(Falla(fDWO), Mensaje(fDWO));
    EXPECT_EQ(Falla(fVrbQZ), Mensaje(fVrbQZ));
    EXPECT_TRUE(Checa(fAdmin));

    QString error;
    // The change goes through the connection that Crea left open on mod.
    ASSERT_TRUE(mod.EjecutaSQL(QStringLiteral("ALTER TABLE SIS_EQU_STAT ADD EXTRA numeric(4)"), error))
        << error.toStdString();
    mod.CierraConexiones();
    EXPECT_EQ(Falla(fQZ), Mensaje(fQZ)) << "an extra column is a different structure";
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

TEST_P(ChecaEstructuraReal, InventoryAndToolsDatabase)
{
    TSinkMensajes sink;
    TfrmModDatos mod;
    Crea(QStringLiteral("qz_keb"), fKEB, mod);
    mod.CierraConexiones();
    EXPECT_TRUE(Checa(fKEB));
    EXPECT_TRUE(Checa(fDWO));
    EXPECT_EQ(Falla(fQZ), Mensaje(fQZ));
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

TEST_P(ChecaEstructuraReal, RequestsDatabase)
{
    TSinkMensajes sink;
    // Rows are requested only in this test, so the installation settings are set before Crea and
    // cleared once the database is built.
    TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
    TfrmModDatos mod;
    Crea(QStringLiteral("qz_vrb"), fVrbQZ, mod, true);
    mod.CierraConexiones();
    TQZInstalacion::AsignaRutaArchivo({});
    EXPECT_TRUE(Checa(fVrbQZ));
    EXPECT_TRUE(Checa(fKlumar));
    EXPECT_EQ(Falla(fKEB), Mensaje(fKEB));
    EXPECT_EQ(Falla(fDWO), Mensaje(fDWO));
    EXPECT_EQ(Falla(fQZ), Mensaje(fQZ));
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, ChecaEstructuraReal, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA));

} // namespace
