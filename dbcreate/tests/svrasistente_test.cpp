/*
 * Runs the database services of TdtmmodDatosSvrAsistente against real engines: create, find and
 * drop a database, check its structure, and work on the tables of an open connection. Results come
 * back as a bool with an error text, and several tests rely on the difference between false with
 * an empty text, meaning absent, and false with a message, meaning failure. Embedded Firebird
 * tests keep their files in a temporary folder reached through the global gDatConfLogIn, while the
 * others need the servers described by ServidorPrueba. Many checks use a second connection, or the
 * service's own, to look at what a call really left behind.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include "QZError.h"
#include "QZPruebas.h"
#include "TFBDatabase.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"
#include "modDatosTipos.h"

namespace {

// The full text expected for a wrong password, the same for Firebird and for the MariaDB and MySQL
// services.
const QString USTR_CREDENCIALES = QStringLiteral("Nombre de usuario o contraseña incorrectas. Favor de verificar.");

// Returns the first column of the first row. A failed query and an empty result both throw, so a
// test never goes on with a missing value.
QVariant Valor(TfrmModDatos &pMod, const QString &pustSql)
{
    QString error;
    TDBXReaderPtr r = pMod.SelecSQL(pustSql, error);
    if (!error.isEmpty() || !r || !r->Next())
        throw EQZError(pustSql + QStringLiteral(": ") + error);
    return r->Valor(0);
}

// Throws instead of returning false, so that a failed preparation step ends the test there and not
// in a later, misleading check.
void Ejecuta(TfrmModDatos &pMod, const QString &pustSql)
{
    QString error;
    if (!pMod.EjecutaSQL(pustSql, error))
        throw EQZError(pustSql + QStringLiteral(": ") + error);
}

// Embedded Firebird files go to a temporary data folder.
class EmbebidoFb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must exist before the global path is pointed at it.
        ASSERT_TRUE(FDir.isValid());
        FustAnterior = gDatConfLogIn.ustRutaBases;
        // Only the path is set; the "datos" folder itself is not made here. Archivo must build the
        // same path, or the file checks would look in the wrong place.
        gDatConfLogIn.ustRutaBases = FDir.path() + QStringLiteral("/datos/");
    }
    void TearDown() override { gDatConfLogIn.ustRutaBases = FustAnterior; }
    QString Archivo(const QString &pustNombre) const { return FDir.path() + QStringLiteral("/datos/") + pustNombre; }

    // Declared ahead of Asist and so destroyed after it: the folder is removed when the service
    // object is already gone.
    QTemporaryDir FDir;
    QString FustAnterior;
    TdtmmodDatosSvrAsistente Asist;
};

// An empty server name selects the embedded engine. The test follows one database from absent to
// created, found, opened, refused a second time, dropped and absent again.
TEST_F(EmbebidoFb, CreaExisteYDeshace)
{
    QString error;
    EXPECT_FALSE(Asist.ExisteBDFirebird({}, QStringLiteral("qz_a"), QStringLiteral("SYSDBA"), {}, error));
    EXPECT_EQ(error, QString()) << "a missing file is an absent database";

    ASSERT_TRUE(Asist.CreaFirebird({}, QStringLiteral("qz_a"), QStringLiteral("SYSDBA"), {}, error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(Archivo(QStringLiteral("qz_a.fdb"))));
    // Creating the database must not leave the service's own connection attached to the file.
    EXPECT_FALSE(Asist.FBDatabase->Connected());
    EXPECT_TRUE(Asist.ExisteBDFirebird({}, QStringLiteral("qz_a"), QStringLiteral("SYSDBA"), {}, error)) << error.toStdString();
    // The name differs from the existing one just at the underscore, so it must not be taken for
    // the same database.
    EXPECT_FALSE(Asist.ExisteBDFirebird({}, QStringLiteral("qzXa"), QStringLiteral("SYSDBA"), {}, error));
    EXPECT_EQ(error, QString());

    // The connection module opens the same file by the same name.
    {
        // Lives in a block of its own, so it is gone before the database is dropped further down.
        TfrmModDatos mod;
        ASSERT_TRUE(mod.AbreConx({}, QStringLiteral("qz_a"), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
            << error.toStdString();
        EXPECT_EQ(Valor(mod, QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), 8192);
        // Firebird pads names in its system tables with blanks, hence the trimming before the
        // comparison.
        EXPECT_EQ(Valor(mod, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")).toString().trimmed(),
                  QStringLiteral("UTF8"));
        EXPECT_EQ(Valor(mod, QStringLiteral("SELECT RDB$DEFAULT_COLLATE_NAME FROM RDB$CHARACTER_SETS "
                                            "WHERE RDB$CHARACTER_SET_NAME = 'UTF8'"))
                      .toString()
                      .trimmed(),
                  QStringLiteral("UNICODE_CI_AI"));
    }

    EXPECT_FALSE(Asist.CreaFirebird({}, QStringLiteral("qz_a"), QStringLiteral("SYSDBA"), {}, error));
    EXPECT_FALSE(error.isEmpty()) << "creating over an existing file fails";

    ASSERT_TRUE(Asist.DeshacerCambiosFirebird({}, QStringLiteral("qz_a"), QStringLiteral("SYSDBA"), {}, error))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(Archivo(QStringLiteral("qz_a.fdb"))));
    EXPECT_FALSE(Asist.ExisteBDFirebird({}, QStringLiteral("qz_a"), QStringLiteral("SYSDBA"), {}, error));
    // Dropping a database that is not there is a failure with a message, while asking whether it
    // exists is not.
    EXPECT_FALSE(Asist.DeshacerCambiosFirebird({}, QStringLiteral("qz_a"), QStringLiteral("SYSDBA"), {}, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(EmbebidoFb, AFileThatIsNoDatabaseIsAnError)
{
    // With an empty name Archivo gives the folder itself, which has to be made because no database
    // was created in this test.
    QDir().mkpath(Archivo({}));
    QFile f(Archivo(QStringLiteral("basura.fdb")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Large enough to be read as a file with content, but without a valid database header.
    f.write(QByteArray(16384, 'x'));
    f.close();
    QString error;
    EXPECT_FALSE(Asist.ExisteBDFirebird({}, QStringLiteral("basura"), QStringLiteral("SYSDBA"), {}, error));
    EXPECT_FALSE(error.isEmpty()) << "only a missing file is an absent database";
    // The server check fails as well, and the next line makes sure that it did not remove the file
    // on the way.
    EXPECT_FALSE(Asist.ExisteServFirebird({}, QStringLiteral("basura"), QStringLiteral("SYSDBA"), {}, error));
    EXPECT_TRUE(QFile::exists(Archivo(QStringLiteral("basura.fdb"))));
}

// At this level a missing file raises an exception, and its text must name the file. The service
// methods above turn the same situation into false without an error.
TEST_F(EmbebidoFb, ExistDatabaseRaisesWithTheServerMessage)
{
    TFBDatabase fb;
    fb.DatabaseName = Archivo(QStringLiteral("no_hay.fdb"));
    try {
        fb.ExistDatabase(QStringLiteral("SYSDBA"), {});
        FAIL() << "no exception";
    } catch (const EQZError &e) {
        EXPECT_TRUE(e.Mensaje().contains(QStringLiteral("no_hay.fdb"))) << e.Mensaje().toStdString();
    }
    EXPECT_FALSE(fb.Connected());
    EXPECT_EQ(fb.ServerType, QStringLiteral("IBServer"));
}

// The first call finds no file and creates one, which stays on disk; the second must also succeed
// with that file in place.
TEST_F(EmbebidoFb, ExisteServFirebirdCreaLaBaseDePrueba)
{
    QString error;
    EXPECT_TRUE(Asist.ExisteServFirebird({}, QStringLiteral("testQZ"), QStringLiteral("SYSDBA"), {}, error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(Archivo(QStringLiteral("testQZ.fdb"))));
    EXPECT_TRUE(Asist.ExisteServFirebird({}, QStringLiteral("testQZ"), QStringLiteral("SYSDBA"), {}, error)) << error.toStdString();
}

// Tables of a family's marker, made by hand: the family's structure scripts do the rest.
class ChecaEstructuraFb : public EmbebidoFb
{
protected:
    // Asist creates the file and Mod opens it. Tests change the tables through Mod, while
    // ChecaEstructura gets the connection data and looks for itself.
    void SetUp() override
    {
        EmbebidoFb::SetUp();
        QString error;
        ASSERT_TRUE(Asist.CreaFirebird({}, QStringLiteral("estr"), QStringLiteral("SYSDBA"), {}, error)) << error.toStdString();
        ASSERT_TRUE(Mod.AbreConx({}, QStringLiteral("estr"), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error));
    }
    void TearDown() override
    {
        // Both connections are closed before the base class restores the data path and the
        // temporary folder is removed.
        Mod.CierraConexiones();
        Asist.frmModDatosTemp->CierraConexiones();
        EmbebidoFb::TearDown();
    }
    bool Checa(TTipoPadre pFamilia)
    {
        return Asist.ChecaEstructura(pFamilia, INT_PRV_BD_FIREBI, {}, QStringLiteral("estr"), QStringLiteral("SYSDBA"),
                                     {});
    }
    // Returns the text of the exception, or an empty string if there was none. The bool of Checa
    // is dropped here, so success has to be tested with Checa itself.
    QString Mensaje(TTipoPadre pFamilia)
    {
        try {
            Checa(pFamilia);
        } catch (const EQZError &e) {
            return e.Mensaje();
        }
        return {};
    }
    TfrmModDatos Mod;
};

// Without the marker table the check fails. With its three columns it passes for fQZ, fAdmin and
// fActAut, and one column too many makes it fail again.
TEST_F(ChecaEstructuraFb, MainFamilyColumnsMustMatchExactly)
{
    EXPECT_EQ(Mensaje(fQZ), QStringLiteral("La estructura de la base de datos no concuerda con una base de "
                                           "\"QZ ver.10 (Gestión de mantenimiento)\"."));
    Ejecuta(Mod, QStringLiteral("CREATE TABLE SIS_EQU_STAT (ID_SIS_EQU_STAT NUMERIC(4) NOT NULL, ID_SIS_IDIOMA "
                                "NUMERIC(4) NOT NULL, DESC_EQU_STAT VARCHAR(60))"));
    EXPECT_TRUE(Checa(fQZ));
    EXPECT_TRUE(Checa(fAdmin));
    EXPECT_TRUE(Checa(fActAut));
    Ejecuta(Mod, QStringLiteral("ALTER TABLE SIS_EQU_STAT ADD EXTRA NUMERIC(4)"));
    EXPECT_EQ(Mensaje(fQZ), QStringLiteral("La estructura de la base de datos no concuerda con una base de "
                                           "\"QZ ver.10 (Gestión de mantenimiento)\"."));
}

// The option table alone is not enough for fKEB or fDWO. SP_KEB decides: once it exists both are
// accepted, and fVrbQZ is refused although the option table is still there.
TEST_F(ChecaEstructuraFb, RequestsOptionTableIsNoInventoryDatabase)
{
    Ejecuta(Mod, QStringLiteral("CREATE TABLE OPCIONES_CONF (GRUPO_OPCIONES_CONF VARCHAR(50) NOT NULL, "
                                "CVE_OPCIONES_CONF VARCHAR(50) NOT NULL, ID_SIS_IDIOMAS NUMERIC(4) NOT NULL, "
                                "VALOR_OPCIONES_CONF VARCHAR(250), TIPO_VALOR_OPCIONES_CONF NUMERIC(4))"));
    EXPECT_EQ(Mensaje(fKEB), QStringLiteral("La estructura de la base de datos no concuerda con una base de "
                                            "\"QZ ver.10 (Inventario de repuestos)\"."));
    EXPECT_EQ(Mensaje(fDWO), QStringLiteral("La estructura de la base de datos no concuerda con una base de "
                                            "\"QZ ver.10 (Control de herramientas)\"."));
    Ejecuta(Mod, QStringLiteral("CREATE TABLE SP_KEB (ID_SP_KEB NUMERIC(9) NOT NULL)"));
    EXPECT_TRUE(Checa(fKEB));
    EXPECT_TRUE(Checa(fDWO));
    EXPECT_EQ(Mensaje(fVrbQZ), QStringLiteral("La estructura de la base de datos no concuerda con una base de "
                                              "\"QZ ver.10 (Gestión de solicitudes)\"."));
}

// A database that cannot be opened gives its own message, so it is not mistaken for one with the
// wrong structure.
TEST_F(ChecaEstructuraFb, ConnectionFailure)
{
    try {
        Asist.ChecaEstructura(fAdmin, INT_PRV_BD_FIREBI, {}, QStringLiteral("no_hay"), QStringLiteral("SYSDBA"), {});
        FAIL() << "no exception";
    } catch (const EQZError &e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("No se ha podido realizar la conexión a la base de datos."));
    }
}

// Repeats the embedded sequence over the network and adds what the embedded engine does not cover,
// the refusal of a wrong password by each service.
TEST(SvrAsistenteFbServidor, CreaExisteDeshaceYCredenciales)
{
    const TServidorPrueba s = ServidorPrueba(QStringLiteral("firebird"));
    // The Firebird form puts a slash before the port; the MariaDB fixture below uses a colon.
    const QString servidor = QStringLiteral("%1/%2").arg(s.host).arg(s.port);
    // Unique for each run, since the server outlives the test and may hold databases from other
    // runs.
    const QString nombre = NombreConexionUnico(QStringLiteral("qz_srv")).replace(QLatin1Char('-'), QLatin1Char('_'));
    TdtmmodDatosSvrAsistente asist;
    QString error;
    EXPECT_FALSE(asist.ExisteBDFirebird(servidor, nombre, s.user, s.password, error));
    EXPECT_EQ(error, QString());
    ASSERT_TRUE(asist.CreaFirebird(servidor, nombre, s.user, s.password, error)) << error.toStdString();
    // Looks into the server's folder directly, so datadir has to be readable from the machine that
    // runs the test.
    EXPECT_TRUE(QFile::exists(QDir(s.datadir).filePath(nombre + QStringLiteral(".fdb"))))
        << "the file lies in the server's database folder";
    EXPECT_TRUE(asist.ExisteBDFirebird(servidor, nombre, s.user, s.password, error)) << error.toStdString();
    {
        TfrmModDatos mod;
        ASSERT_TRUE(mod.AbreConx(servidor, nombre, s.user, s.password, INT_PRV_BD_FIREBI, error)) << error.toStdString();
        EXPECT_EQ(Valor(mod, QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), 8192);
        EXPECT_EQ(Valor(mod, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")).toString().trimmed(),
                  QStringLiteral("UTF8"));
    }

    // The database exists at this point, so false with this text means a refused login and not an
    // absent database.
    EXPECT_FALSE(asist.ExisteBDFirebird(servidor, nombre, s.user, QStringLiteral("mala"), error));
    EXPECT_EQ(error, USTR_CREDENCIALES);
    // A new name is used so that the refusal cannot come from a database that already exists.
    EXPECT_FALSE(asist.CreaFirebird(servidor, nombre + QStringLiteral("b"), s.user, QStringLiteral("mala"), error));
    EXPECT_EQ(error, USTR_CREDENCIALES);
    EXPECT_FALSE(asist.DeshacerCambiosFirebird(servidor, nombre, s.user, QStringLiteral("mala"), error));
    EXPECT_EQ(error, USTR_CREDENCIALES);

    // Succeeds only if the refused attempt just before left the database in place.
    ASSERT_TRUE(asist.DeshacerCambiosFirebird(servidor, nombre, s.user, s.password, error)) << error.toStdString();
    EXPECT_FALSE(asist.ExisteBDFirebird(servidor, nombre, s.user, s.password, error));
    EXPECT_EQ(error, QString());

    // ExisteServFirebird creates this database as a trace of its check and leaves it, so the test
    // has to drop it at the end.
    const QString prueba = nombre + QStringLiteral("_test");
    EXPECT_TRUE(asist.ExisteServFirebird(servidor, prueba, s.user, s.password, error)) << error.toStdString();
    EXPECT_TRUE(asist.ExisteBDFirebird(servidor, prueba, s.user, s.password, error)) << error.toStdString();
    EXPECT_FALSE(asist.ExisteServFirebird(servidor, prueba, s.user, QStringLiteral("mala"), error));
    EXPECT_EQ(error, USTR_CREDENCIALES);
    EXPECT_TRUE(asist.DeshacerCambiosFirebird(servidor, prueba, s.user, s.password, error)) << error.toStdString();
}

// Runs the same tests for two engine codes. The helpers pick the MariaDB or the MySQL method by
// GetParam(), and both talk to the server configured as "mariadb".
class SvrAsistenteMaria : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        Srv = ServidorPrueba(QStringLiteral("mariadb"));
        Servidor = QStringLiteral("%1:%2").arg(Srv.host).arg(Srv.port);
        // Unique per engine code and run, with "_" where the wildcard case needs it.
        Base = NombreConexionUnico(QStringLiteral("qz_m%1").arg(GetParam())).replace(QLatin1Char('-'), QLatin1Char('_'));
        Parecida = Base;
        // Position 2 is the underscore of the "qz_m" prefix, so Parecida differs from Base only
        // there: "qzXm" against "qz_m". As a LIKE pattern Base would match it.
        Parecida[2] = QLatin1Char('X');
    }
    void TearDown() override
    {
        QString error;
        // Asks first because a test may have created neither, one or both, and dropping an absent
        // database is an error.
        for (const QString &b : {Base, Parecida})
            if (Existe(b, error))
                Deshace(b, error);
    }
    bool Crea(const QString &pustBase, QString &pustError)
    {
        return GetParam() == INT_PRV_BD_MARIA ? Asist.creaMariaDB(Servidor, pustBase, Srv.user, Srv.password, pustError)
                                              : Asist.creaMySQL(Servidor, pustBase, Srv.user, Srv.password, pustError);
    }
    // An empty pustContrasenia stands for the server's valid password, so this helper cannot try a
    // login with an empty one.
    bool Existe(const QString &pustBase, QString &pustError, const QString &pustContrasenia = {})
    {
        const QString c = pustContrasenia.isEmpty() ? Srv.password : pustContrasenia;
        return GetParam() == INT_PRV_BD_MARIA ? Asist.ExisteBDMariaDB(Servidor, pustBase, Srv.user, c, pustError)
                                              : Asist.ExisteBDMySQL(Servidor, pustBase, Srv.user, c, pustError);
    }
    bool Deshace(const QString &pustBase, QString &pustError)
    {
        return GetParam() == INT_PRV_BD_MARIA
                   ? Asist.DeshacerCambiosMariaDB(Servidor, pustBase, Srv.user, Srv.password, pustError)
                   : Asist.DeshacerCambiosMySQL(Servidor, pustBase, Srv.user, Srv.password, pustError);
    }
    bool CambiaCharSet(const QString &pustBase, QString &pustError)
    {
        return GetParam() == INT_PRV_BD_MARIA
                   ? Asist.cambiaCharSetMariaDB(Servidor, pustBase, Srv.user, Srv.password, pustError)
                   : Asist.cambiaCharSetMySQL(Servidor, pustBase, Srv.user, Srv.password, pustError);
    }
    // Opens no connection of its own. It uses the one that the previous service call left on
    // frmModDatosTemp, so Crea or Existe has to come first.
    QString JuegoCaracteres(const QString &pustBase)
    {
        return Valor(*Asist.frmModDatosTemp,
                     QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA "
                                    "WHERE SCHEMA_NAME = '%1'")
                         .arg(pustBase))
            .toString();
    }

    TServidorPrueba Srv;
    QString Servidor, Base, Parecida;
    TdtmmodDatosSvrAsistente Asist;
};

TEST_P(SvrAsistenteMaria, CreaExisteYDeshace)
{
    QString error;
    // The lookalike is created alone, so a search that treats the underscore as a wildcard would
    // report Base as existing.
    ASSERT_TRUE(Crea(Parecida, error)) << error.toStdString();
    EXPECT_FALSE(Existe(Base, error)) << "a LIKE wildcard matched " << Parecida.toStdString();
    EXPECT_EQ(error, QString());
    ASSERT_TRUE(Crea(Base, error)) << error.toStdString();
    EXPECT_TRUE(Existe(Base, error)) << error.toStdString();
    EXPECT_EQ(JuegoCaracteres(Base), QStringLiteral("utf8mb3"));
    // A second creation must fail with the server's message and not pass silently over the
    // existing database.
    EXPECT_FALSE(Crea(Base, error));
    EXPECT_TRUE(error.contains(QStringLiteral("exists"))) << error.toStdString();

    ASSERT_TRUE(Deshace(Base, error)) << error.toStdString();
    EXPECT_FALSE(Existe(Base, error));
    // Dropping Base must leave the lookalike untouched.
    EXPECT_TRUE(Existe(Parecida, error));
    EXPECT_FALSE(Deshace(Base, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(SvrAsistenteMaria, CambiaElJuegoDeCaracteres)
{
    QString error;
    ASSERT_TRUE(Crea(Base, error)) << error.toStdString();
    // Crea already leaves utf8mb3, so another character set is put in first; otherwise a call that
    // did nothing would pass.
    Ejecuta(*Asist.frmModDatosTemp, QStringLiteral("alter database %1 CHARACTER SET = 'latin1'").arg(Base));
    EXPECT_EQ(JuegoCaracteres(Base), QStringLiteral("latin1"));
    ASSERT_TRUE(CambiaCharSet(Base, error)) << error.toStdString();
    EXPECT_EQ(JuegoCaracteres(Base), QStringLiteral("utf8mb3"));
    // Parecida is never created in this test, so changing it has to fail with a message.
    EXPECT_FALSE(CambiaCharSet(Parecida, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(SvrAsistenteMaria, ContraseniaIncorrecta)
{
    QString error;
    EXPECT_FALSE(Existe(Base, error, QStringLiteral("mala")));
    EXPECT_EQ(error, USTR_CREDENCIALES);
    // Crea takes no password, so the service is called directly, with the MariaDB method for both
    // engine codes.
    EXPECT_FALSE(Asist.creaMariaDB(Servidor, Base, Srv.user, QStringLiteral("mala"), error));
    EXPECT_EQ(error, USTR_CREDENCIALES);
}

// Existe2 looks for a table by name. SIS_EQU and SIS% would both match SISXEQU as LIKE patterns,
// and neither may be found.
TEST_P(SvrAsistenteMaria, Existe2ComparaElNombreExacto)
{
    QString error;
    ASSERT_TRUE(Crea(Base, error)) << error.toStdString();
    TfrmModDatos &mod = *Asist.frmModDatos;
    ASSERT_TRUE(mod.AbreConx(Servidor, Base, Srv.user, Srv.password, GetParam(), error)) << error.toStdString();
    Ejecuta(mod, QStringLiteral("CREATE TABLE SISXEQU (ID numeric(4))"));
    EXPECT_TRUE(Asist.Existe2(QStringLiteral("SISXEQU"), GetParam(), true));
    EXPECT_FALSE(Asist.Existe2(QStringLiteral("SIS_EQU"), GetParam(), true));
    EXPECT_FALSE(Asist.Existe2(QStringLiteral("SIS%"), GetParam(), true));
    // The last argument selects the connection. On the closed one the answer is false, even though
    // the table exists in Base.
    EXPECT_FALSE(Asist.Existe2(QStringLiteral("SISXEQU"), GetParam(), false)) << "the working connection is closed";
    // Closed here so that no connection is using Base when TearDown drops it.
    mod.CierraConexiones();
}

// The value reaches the fixture through GetParam() and is also part of the database name, so the
// two runs do not collide.
INSTANTIATE_TEST_SUITE_P(Motores, SvrAsistenteMaria, ::testing::Values(INT_PRV_BD_MARIA, INT_PRV_BD_MYSQL));

// Services of the migration's target connection, on an embedded main-family table set.
class ConexionActualFb : public EmbebidoFb
{
protected:
    void SetUp() override
    {
        EmbebidoFb::SetUp();
        QString error;
        ASSERT_TRUE(Asist.CreaFirebird({}, QStringLiteral("mig"), QStringLiteral("SYSDBA"), {}, error)) << error.toStdString();
        // Opened on frmModDatos itself, because the services tested below work on that connection
        // and take no connection data.
        ASSERT_TRUE(Asist.frmModDatos->AbreConx({}, QStringLiteral("mig"), QStringLiteral("SYSDBA"), {},
                                                INT_PRV_BD_FIREBI, error));
        TfrmModDatos &m = *Asist.frmModDatos;
        Ejecuta(m, QStringLiteral("CREATE TABLE SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS NUMERIC(4) NOT NULL PRIMARY KEY, "
                                  "INICIAL_TABLA_FOLIOS NUMERIC(9), MINIMO_TABLA_FOLIOS NUMERIC(9), "
                                  "MAXIMO_TABLA_FOLIOS NUMERIC(18), ACTUAL_TABLA_FOLIOS NUMERIC(18))"));
        // Folio 7 stands at 41 with a maximum of 100, so it has room to grow.
        Ejecuta(m, QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS VALUES (7, 1, 1, 100, 41)"));
        // Folio 8 already stands at its maximum of 5, so its next value would be 6.
        Ejecuta(m, QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS VALUES (8, 1, 1, 5, 5)"));
        Ejecuta(m, QStringLiteral("CREATE TABLE SIS_EQU_CONCAT (ID_SIS_EQU_CONCAT NUMERIC(9) NOT NULL, "
                                  "ID_SIS_IDIOMA NUMERIC(4) NOT NULL, ETIQUETA VARCHAR(60), ORDEN NUMERIC(4), "
                                  "ES_REQUERIDO NUMERIC(1), ES_OBLIGATORIO NUMERIC(1), ES_CONCATENA NUMERIC(1), "
                                  "ID_SIS_SIMBOLO NUMERIC(4))"));
        Ejecuta(m, QStringLiteral("INSERT INTO SIS_EQU_CONCAT VALUES (3, 2, 'x', 1, 0, 0, 0, 9)"));
        Ejecuta(m, QStringLiteral("CREATE TABLE EQUIPO (ID_EQUIPO NUMERIC(9) NOT NULL, CLAVE VARCHAR(20))"));
        // The id lies above the 1000000 used as a limit in a later filter, and the key holds a
        // quote to try the escaping.
        Ejecuta(m, QStringLiteral("INSERT INTO EQUIPO VALUES (2000000, 'o''k')"));
    }
    void TearDown() override
    {
        Asist.frmModDatos->CierraConexiones();
        EmbebidoFb::TearDown();
    }
};

TEST_F(ConexionActualFb, FoliosYConsultas)
{
    TfrmModDatos &m = *Asist.frmModDatos;
    // Adds one to the stored 41, returns 42 and saves it; the next check reads the table to
    // confirm that it was written.
    EXPECT_EQ(Asist.GetIdFolio(7), 42);
    EXPECT_EQ(Valor(m, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 7"))
                  .toLongLong(),
              42);
    EXPECT_THROW(Asist.GetIdFolio(8), EQZError) << "no free value";
    // Stores 90 as the current value, so the next folio is 91.
    EXPECT_TRUE(Asist.UpdateIdFolio(7, 90));
    EXPECT_EQ(Asist.GetIdFolio(7), 91);
    Asist.SetSistPadre(fAdmin);
    // Under fAdmin the result is 0 and the counter does not move: the next request, under fKEB,
    // gives 92, right after 91.
    EXPECT_EQ(Asist.GetIdFolio(7), 0);
    Asist.SetSistPadre(fKEB);
    EXPECT_EQ(Asist.GetIdFolio(7), 92);

    EXPECT_TRUE(Asist.Existe2(QStringLiteral("EQUIPO"), INT_PRV_BD_FIREBI, true));
    EXPECT_FALSE(Asist.Existe2(QStringLiteral("EQUIP_"), INT_PRV_BD_FIREBI, true));
    // True means that no row meets the condition. With no condition the one row counts, so the
    // answer is false; with the limit of 1000000 the row with id 2000000 falls outside and the
    // answer is true.
    EXPECT_FALSE(Asist.EsPosibleMigrar(QStringLiteral("EQUIPO"), {}));
    EXPECT_TRUE(Asist.EsPosibleMigrar(QStringLiteral("EQUIPO"), QStringLiteral("WHERE (ID_EQUIPO < 1000000)")));
    // A failed query throws and also leaves its text in ustErrorGral, so it cannot be read as an
    // empty table.
    EXPECT_THROW(Asist.EsPosibleMigrar(QStringLiteral("NO_HAY"), {}), EQZError);
    EXPECT_FALSE(Asist.ustErrorGral.isEmpty());

    // The arguments are table, column to compare, column to return and value. The quote in o'k has
    // to be escaped for the row to be found.
    EXPECT_EQ(Asist.consultaUnidad(QStringLiteral("EQUIPO"), QStringLiteral("CLAVE"), QStringLiteral("ID_EQUIPO"),
                                   QStringLiteral("o'k"))
                  .toLongLong(),
              2000000);
    EXPECT_EQ(Asist.consultaUnidad(QStringLiteral("EQUIPO"), QStringLiteral("CLAVE"), QStringLiteral("ID_EQUIPO"),
                                   QStringLiteral("otra"))
                  .toInt(),
              -1);
    // A missing table gives the same -1 as a value that is not found, without an exception, so the
    // caller cannot tell the two apart.
    EXPECT_EQ(Asist.consultaUnidad(QStringLiteral("NO_HAY"), QStringLiteral("CLAVE"), QStringLiteral("ID_EQUIPO"),
                                   QStringLiteral("x"))
                  .toInt(),
              -1);
}

TEST_F(ConexionActualFb, ActualizaCampoConcatena)
{
    TfrmModDatos &m = *Asist.frmModDatos;
    QString error;
    // Writes to the row with id 3 and language 2. After the label come order, required,
    // obligatory, concatenate and symbol; the flags alternate so that two swapped columns would
    // show.
    ASSERT_TRUE(Asist.ActualizaCampoConcatena(3, 2, QStringLiteral("Área 'A'"), -1, 1, 0, 1, 0, error)) << error.toStdString();
    QString e2;
    TDBXReaderPtr r = m.SelecSQL(QStringLiteral("SELECT ETIQUETA, ORDEN, ES_REQUERIDO, ES_OBLIGATORIO, ES_CONCATENA, "
                                                "ID_SIS_SIMBOLO FROM SIS_EQU_CONCAT WHERE ID_SIS_EQU_CONCAT = 3"),
                                 e2);
    ASSERT_TRUE(r && r->Next()) << e2.toStdString();
    EXPECT_EQ(r->Valor(0).toString(), QStringLiteral("Área 'A'"));
    EXPECT_TRUE(r->EsNulo(1)) << "-1 is Null";
    EXPECT_EQ(r->Valor(2).toInt(), 1);
    EXPECT_EQ(r->Valor(3).toInt(), 0);
    EXPECT_EQ(r->Valor(4).toInt(), 1);
    EXPECT_EQ(r->Valor(5).toInt(), 9) << "symbol 0 leaves the column alone";
    // Releases the reader before the same row is updated again.
    r.reset();

    // The label "Null" is stored as a real null and not as text, which the COALESCE below makes
    // visible. A symbol other than 0 is written, so 9 becomes 5.
    ASSERT_TRUE(Asist.ActualizaCampoConcatena(3, 2, QStringLiteral("Null"), 4, 0, 1, 0, 5, error)) << error.toStdString();
    EXPECT_TRUE(Valor(m, QStringLiteral("SELECT COALESCE(ETIQUETA, 'nulo') FROM SIS_EQU_CONCAT")).toString()
                == QStringLiteral("nulo"));
    EXPECT_EQ(Valor(m, QStringLiteral("SELECT ID_SIS_SIMBOLO FROM SIS_EQU_CONCAT")).toInt(), 5);

    // Longer than the column: the engine's error comes back.
    EXPECT_FALSE(Asist.ActualizaCampoConcatena(3, 2, QString(61, QLatin1Char('x')), 1, 1, 1, 1, 0, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
