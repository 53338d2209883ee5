// The database setup module on embedded Firebird and MariaDB; SQL Server and
// Oracle through the recording seam.
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrAsistente.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Shown between the cause of a failure and the result of the undo. The line break is a carriage
// return plus line feed, and the comparisons are exact.
const QString USTR_AVISO = QStringLiteral("Se encontró un error en el proceso de creación de base de datos:\r\nSe "
                                          "intentará deshacer los cambios realizados hasta el momento.");
// The result of a successful undo, with the database name just as the caller gave it. It is
// expected both on screen and as the last line of the log.
QString Deshecho(const QString &pustBD)
{
    return QStringLiteral("Se deshicieron correctamente los cambios realizados a la base de datos %1.").arg(pustBD);
}

// The project's installation settings on a temporary copy; the data folder of
// embedded databases in the same folder.
class TEntorno
{
public:
    // Puts the settings file and the folder of embedded databases in a temporary place. Both are
    // process-wide, so they are changed here and put back in the destructor; two of these objects
    // alive at once would disturb each other.
    TEntorno()
    {
        FustRuta = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
        QFile::copy(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"), FustRuta);
        // QFile::copy carries over the permissions of the source, so a read-only source tree would
        // give a copy that Ajusta could not write to.
        QFile::setPermissions(FustRuta, QFile::ReadOwner | QFile::WriteOwner);
        TQZInstalacion::AsignaRutaArchivo(FustRuta);
        // The former folder must be saved before it is replaced on the next line.
        FustBases = gDatConfLogIn.ustRutaBases;
        gDatConfLogIn.ustRutaBases = FDir.path();
    }
    // This body runs before the members are destroyed, so the globals stop pointing at the folder
    // before FDir deletes it.
    ~TEntorno()
    {
        TQZInstalacion::AsignaRutaArchivo({});
        gDatConfLogIn.ustRutaBases = FustBases;
    }
    QString Carpeta() const { return FDir.path(); }
    void Ajusta(const QString &pustClave, const QString &pustValor)
    {
        // The local object writes the value to the file when it goes out of scope, so the setting
        // is on disk when this returns.
        QSettings s(FustRuta, QSettings::IniFormat);
        s.setValue(pustClave, pustValor);
    }

private:
    // Owns the folder: the embedded databases, logs and settings made in it disappear with it, so
    // Firebird databases need no explicit drop.
    QTemporaryDir FDir;
    QString FustRuta;
    QString FustBases;
};

// The private MariaDB server through an administrator connection; drops the databases it named.
class TMaria
{
public:
    // Opens an administrator connection under a unique name, so it does not collide with the
    // connections of the modules under test. If the server cannot be reached it throws, and the
    // test that asked for it fails there instead of going on without a server.
    TMaria()
        : FServidor(ServidorPrueba(QStringLiteral("mariadb"))),
          FustConexion(NombreConexionUnico(QStringLiteral("cfgadm")))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), FustConexion);
        db.setHostName(FServidor.host);
        db.setPort(FServidor.port);
        db.setUserName(FServidor.user);
        db.setPassword(FServidor.password);
        if (!db.open())
            throw EQZError(db.lastError().text());
    }
    ~TMaria()
    {
        // Goes through every name handed out, whether or not a database was made with it; IF
        // EXISTS covers those that were refused or already undone.
        for (const QString &b : FBases)
            Ejecuta(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
        // The temporary handle is gone at the end of this statement. Qt wants no handle left on a
        // connection when removeDatabase is called.
        QSqlDatabase::database(FustConexion).close();
        QSqlDatabase::removeDatabase(FustConexion);
    }
    QString NuevoNombre()
    {
        // The name is noted before anything is created with it, so the database is dropped even
        // when the test stops halfway.
        FBases << NombreConexionUnico(QStringLiteral("cfgbd"));
        return FBases.last();
    }
    QString Servidor() const { return QStringLiteral("%1:%2").arg(FServidor.host).arg(FServidor.port); }
    const TServidorPrueba &Datos() const { return FServidor; }
    // A failed statement marks the test as failed and lets it continue. It does not throw because
    // the destructor uses it too, and an exception leaving a destructor would end the process.
    void Ejecuta(const QString &pustSQL)
    {
        QSqlQuery q(QSqlDatabase::database(FustConexion));
        if (!q.exec(pustSQL))
            ADD_FAILURE() << pustSQL.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // First column of the first row. An error or an empty result marks the test as failed and
    // gives an invalid value, which toInt turns into 0 and toString into an empty text.
    QVariant Valor(const QString &pustSQL)
    {
        QSqlQuery q(QSqlDatabase::database(FustConexion));
        // A query stands before its first row after exec, so next is needed even for a single
        // value.
        if (!q.exec(pustSQL) || !q.next()) {
            ADD_FAILURE() << pustSQL.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    bool ExisteBase(const QString &pustBase)
    {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'")
                         .arg(pustBase))
                   .toInt() > 0;
    }
    // Sorted by name so that it can be compared with a fixed list. A failed query gives an empty
    // list, the same as a database without tables.
    QStringList Tablas(const QString &pustBase)
    {
        QSqlQuery q(QSqlDatabase::database(FustConexion));
        q.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' ORDER BY 1")
                   .arg(pustBase));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private:
    TServidorPrueba FServidor;
    QString FustConexion;
    QStringList FBases;
};

// One value of a database opened by a connection module of its own.
QVariant ValorEn(int pintMotor, const QString &pustServidor, const QString &pustBD, const QString &pustUsuario,
                 const QString &pustContrasenia, const QString &pustSQL)
{
    // A module of its own means a connection of its own: the value read is what another client
    // would see, not the state of the connection that created the database.
    TfrmModDatos m;
    QString error;
    if (!m.AbreConx(pustServidor, pustBD, pustUsuario, pustContrasenia, pintMotor, error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    TDBXReaderPtr r = m.SelecSQL(pustSQL, error);
    // Three cases count as failure: an error text, no reader, and a reader without rows.
    if (!error.isEmpty() || !r || !r->Next()) {
        ADD_FAILURE() << pustSQL.toStdString() << ": " << error.toStdString();
        return {};
    }
    QVariant v = r->Valor(0);
    // Text may arrive as bytes; it is decoded as UTF-8 so that it compares equal to a QString with
    // accents.
    if (v.typeId() == QMetaType::QByteArray)
        v = QString::fromUtf8(v.toByteArray());
    return v;
}

// Lets one test body run on either engine: the helpers take the engine and give the matching
// server, user, password and database name. INT_PRV_BD_FIREBI means the embedded engine, and any
// other value is sent to the MariaDB server.
class Configuracion : public ::testing::Test
{
protected:
    // Short form of the creation call, for tests that need no first user. The flags say whether to
    // insert the initial rows, whether to write the log and whether the database is already there;
    // the first user's four texts go empty.
    bool Crea(TdatModDatosAsistenteCrearBD &a, int pintMotor, const QString &pustBD, bool pbInserts = true,
              bool pbLog = false, bool pbExiste = false)
    {
        return a.CreaBaseDatos(pintMotor, Servidor(pintMotor), pustBD, Usuario(pintMotor), Contrasenia(pintMotor),
                               pbInserts, pbLog, pbExiste, false, false, {}, {}, {}, {});
    }
    // The embedded engine has no server to name, so this is empty for Firebird, and so is its
    // password below.
    QString Servidor(int pintMotor) { return pintMotor == INT_PRV_BD_FIREBI ? QString() : Maria().Servidor(); }
    QString Usuario(int pintMotor)
    {
        return pintMotor == INT_PRV_BD_FIREBI ? QStringLiteral("SYSDBA") : Maria().Datos().user;
    }
    QString Contrasenia(int pintMotor) { return pintMotor == INT_PRV_BD_FIREBI ? QString() : Maria().Datos().password; }
    // A new name on each call. Those for MariaDB are also noted for dropping, while a Firebird
    // file goes with the temporary folder.
    QString Nombre(int pintMotor)
    {
        return pintMotor == INT_PRV_BD_FIREBI ? NombreConexionUnico(QStringLiteral("cfgfb")) : Maria().NuevoNombre();
    }
    QVariant Valor(int pintMotor, const QString &pustBD, const QString &pustSQL)
    {
        return ValorEn(pintMotor, Servidor(pintMotor), pustBD, Usuario(pintMotor), Contrasenia(pintMotor), pustSQL);
    }
    bool ExisteBD(int pintMotor, const QString &pustBD)
    {
        // An embedded database exists when its file does: the name plus .fdb in the data folder
        // set by TEntorno. No connection is opened, so asking cannot create or lock anything.
        if (pintMotor == INT_PRV_BD_FIREBI)
            return QFile::exists(QDir(Entorno.Carpeta()).filePath(pustBD + QStringLiteral(".fdb")));
        return Maria().ExisteBase(pustBD);
    }
    // Connects on first use, so tests that stay on Firebird run without a MariaDB server.
    TMaria &Maria()
    {
        if (!FMaria)
            FMaria = std::make_unique<TMaria>();
        return *FMaria;
    }
    QStringList Lineas(const QString &pustArchivo)
    {
        QFile f(pustArchivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        // The closing line break leaves an empty last piece, which is removed: "a\r\nb\r\n" splits
        // into a, b and an empty text, and gives two lines. Empty lines in the middle are kept.
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    // Members are destroyed from last to first, so the MariaDB databases are dropped before the
    // settings and the data folder are put back.
    TEntorno Entorno;
    // Collects the messages in the order they are shown, which lets the tests compare the whole
    // sequence.
    TSinkMensajes Sink;
    // Empty until Maria() is called; when it is destroyed it drops the test's databases.
    std::unique_ptr<TMaria> FMaria;
};

// One family on one engine. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct TCasoFamilia {
    const char *nombre;
    int motor;
    TTipoPadre familia;
};
// GoogleTest finds this overload by itself; without it, a failure would print the case as raw
// bytes.
void PrintTo(const TCasoFamilia &c, std::ostream *os)
{
    *os << c.nombre;
}

class CreaFamilia : public Configuracion, public ::testing::WithParamInterface<TCasoFamilia>
{
};

TEST_P(CreaFamilia, FilledAndAcceptedByTheStructureCheck)
{
    const int motor = GetParam().motor;
    const QString bd = Nombre(motor);
    TdatModDatosAsistenteCrearBD a;
    a.SetSistPadre(GetParam().familia);
    // The first user's name, password, question and answer are asked of this family alone; the
    // other families receive them with the flag off.
    const bool bolVrb = GetParam().familia == fVrbQZ;
    // The quote and the backslash are there on purpose: by default MariaDB takes a backslash as an
    // escape and Firebird takes it as a plain character, so each engine needs its own quoting for
    // the text to come back unchanged.
    const QString usuario = QStringLiteral("O'Brien\\x");
    // Must succeed before anything else makes sense, hence ASSERT. The messages are printed on
    // failure because they hold the engine's text.
    ASSERT_TRUE(a.CreaBaseDatos(motor, Servidor(motor), bd, Usuario(motor), Contrasenia(motor), true, false, false,
                                false, bolVrb, usuario, QStringLiteral("cl'a\\ve"), QStringLiteral("¿Color?"),
                                QStringLiteral("Azul \\ 'claro'")))
        << Sink.Contenidos().join(QLatin1Char('\n')).toStdString();
    // A creation that goes well says nothing.
    EXPECT_TRUE(Sink.Mensajes().isEmpty()) << Sink.Contenidos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(a.ChecaEstructura(motor, Servidor(motor), bd, Usuario(motor), Contrasenia(motor)));
    switch (GetParam().familia) {
    case fQZ:
        // The key must be there exactly once for language 2: zero would mean that the initial rows
        // were not inserted, and two that they were inserted twice.
        EXPECT_EQ(Valor(motor, bd,
                        QStringLiteral("SELECT COUNT(*) FROM OPCION WHERE OPC_GRUPO = 'GENERAL' AND "
                                       "OPC_LLAVE = 'CVE_BD' AND ID_SIS_IDIOMA = 2"))
                      .toInt(),
                  1);
        break;
    // These two families keep the same key in a table with other names, so they share one check.
    case fKEB:
    case fDWO:
        EXPECT_EQ(Valor(motor, bd,
                        QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF WHERE GRUPO_OPCIONES_CONF = 'GENERAL' AND "
                                       "CVE_OPCIONES_CONF = 'CVE_BD' AND ID_SIS_IDIOMAS = 2"))
                      .toInt(),
                  1);
        break;
    // Reached by fVrbQZ, the one remaining family in the list of cases. The four texts are read
    // back and compared whole, so a lost or doubled quote or backslash shows.
    default: {
        const QString w = QStringLiteral(" FROM USUARIOS WHERE ID_USUARIOS = 1");
        EXPECT_EQ(Valor(motor, bd, QStringLiteral("SELECT NOMBRE_USUARIOS") + w).toString(), usuario);
        EXPECT_EQ(Valor(motor, bd, QStringLiteral("SELECT CONTRASENIA_USUARIOS") + w).toString(),
                  QStringLiteral("cl'a\\ve"));
        EXPECT_EQ(Valor(motor, bd, QStringLiteral("SELECT PREGUNTA_USUARIOS") + w).toString(),
                  QStringLiteral("¿Color?"));
        EXPECT_EQ(Valor(motor, bd, QStringLiteral("SELECT RESPUESTA_USUARIOS") + w).toString(),
                  QStringLiteral("Azul \\ 'claro'"));
        break;
    }
    }
}

// Four families on two engines give eight tests, each ending in its case name, as in
// FilledAndAcceptedByTheStructureCheck/KEB_MariaDB, which can be used to run just one.
INSTANTIATE_TEST_SUITE_P(Familias, CreaFamilia,
                         ::testing::Values(TCasoFamilia{"QZ_Firebird", INT_PRV_BD_FIREBI, fQZ},
                                           TCasoFamilia{"QZ_MariaDB", INT_PRV_BD_MARIA, fQZ},
                                           TCasoFamilia{"KEB_Firebird", INT_PRV_BD_FIREBI, fKEB},
                                           TCasoFamilia{"KEB_MariaDB", INT_PRV_BD_MARIA, fKEB},
                                           TCasoFamilia{"DWO_Firebird", INT_PRV_BD_FIREBI, fDWO},
                                           TCasoFamilia{"DWO_MariaDB", INT_PRV_BD_MARIA, fDWO},
                                           TCasoFamilia{"Vrb_Firebird", INT_PRV_BD_FIREBI, fVrbQZ},
                                           TCasoFamilia{"Vrb_MariaDB", INT_PRV_BD_MARIA, fVrbQZ}),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(Configuracion, FamiliesWithoutDatabaseTouchNoServer)
{
    for (TTipoPadre f : {fAdmin, fActAut}) {
        TdatModDatosAsistenteCrearBD a;
        a.SetSistPadre(f);
        const QString fb = Nombre(INT_PRV_BD_FIREBI);
        EXPECT_FALSE(Crea(a, INT_PRV_BD_FIREBI, fb));
        // The refusal must come before the engine creates its file.
        EXPECT_FALSE(ExisteBD(INT_PRV_BD_FIREBI, fb));
        // A server that would see any connection attempt.
        QTcpServer servidor;
        // No port is given, so the system picks a free one, and the call below is pointed at it.
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        EXPECT_FALSE(a.CreaBaseDatos(INT_PRV_BD_MARIA, QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort()),
                                     QStringLiteral("nada"), QStringLiteral("u"), QStringLiteral("p"), true, false,
                                     false, false, false, {}, {}, {}, {}));
        // A connection made during the call would be waiting in the listening queue, so it is seen
        // here even though the call has returned.
        EXPECT_FALSE(servidor.waitForNewConnection(200));
    }
    // Each refusal says why.
    const QString texto = QStringLiteral("No es posible crear la base de datos: primero seleccione el sistema al que "
                                         "pertenecerá (Mantenimiento, Inventario, Herramientas o Solicitudes).");
    // Two families, each tried on two engines, give the same text four times and nothing else.
    EXPECT_EQ(Sink.Contenidos(), QStringList(4, texto));
}

TEST_F(Configuracion, FamilyWithoutScriptIsCreatedAndRemoved)
{
    TdatModDatosAsistenteCrearBD a;
    // Unlike the families refused in the test above, this one gets as far as the undo.
    a.SetSistPadre(fKlumar);
    const QString bd = Nombre(INT_PRV_BD_FIREBI);
    EXPECT_FALSE(Crea(a, INT_PRV_BD_FIREBI, bd));
    // No engine error comes first: the list holds just the notice and the result of the undo.
    EXPECT_EQ(Sink.Contenidos(), (QStringList{USTR_AVISO, Deshecho(bd)}));
    EXPECT_FALSE(ExisteBD(INT_PRV_BD_FIREBI, bd));
}

// A statement of the script fails: the engine's text, the undo, and every text in the log.
TEST_F(Configuracion, FailedStatementIsUndoneAndLogged)
{
    for (int motor : {INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA}) {
        SCOPED_TRACE(motor);
        // The messages of the first engine must go, or the exact comparison would fail on the
        // second.
        Sink.Limpia();
        // A global that the module reads as it writes, so it is set before the creation that asks
        // for a log.
        ustArchivoLog = QDir(Entorno.Carpeta()).filePath(QStringLiteral("crea_%1.log").arg(motor));
        TdatModDatosAsistenteCrearBD a;
        a.SetSistPadre(fQZ);
        // The hook receives the connection module the creation makes, before the script runs on
        // it. The pattern "." matches any statement, so the 40th one fails, with part of the
        // tables already made.
        a.AlCrearConexion = [](TfrmModDatos &m) {
            m.FallaEnesima(QStringLiteral("."), 40, QStringLiteral("falla inyectada 40"));
        };
        const QString bd = Nombre(motor);
        EXPECT_FALSE(Crea(a, motor, bd, true, true));
        // The order matters: first the cause, then the notice that an undo follows, then its
        // result.
        EXPECT_EQ(Sink.Contenidos(), (QStringList{QStringLiteral("falla inyectada 40"), USTR_AVISO, Deshecho(bd)}));
        EXPECT_EQ(Sink.Mensajes().at(0).Tipo, itError);
        EXPECT_FALSE(ExisteBD(motor, bd));
        // The log holds the cause and the result of the undo; the notice shown between them is not
        // written there.
        EXPECT_EQ(Lineas(ustArchivoLog), (QStringList{QStringLiteral("falla inyectada 40"), Deshecho(bd)}));
    }
    // The global outlives this test and its temporary folder, so it must not keep pointing there.
    ustArchivoLog.clear();
}

TEST_F(Configuracion, ExistingDatabaseKeepsWhatItHeld)
{
    const QString bd = Nombre(INT_PRV_BD_MARIA);
    // Made with plain SQL, outside the module, with a table and rows the script knows nothing
    // about, so the undo has something that it must leave alone.
    Maria().Ejecuta(QStringLiteral("CREATE DATABASE %1 CHARACTER SET latin1").arg(bd));
    Maria().Ejecuta(QStringLiteral("CREATE TABLE %1.PROPIA (ID INT PRIMARY KEY, TEXTO VARCHAR(10))").arg(bd));
    Maria().Ejecuta(QStringLiteral("INSERT INTO %1.PROPIA VALUES (1, 'a'), (2, 'b'), (3, 'c')").arg(bd));
    TdatModDatosAsistenteCrearBD a;
    a.SetSistPadre(fQZ);
    // Only the script's module fails; the undo opens one of its own.
    int intModulos = 0;
    a.AlCrearConexion = [&](TfrmModDatos &m) {
        // The counter is 0 for the first module, which gets the failure, and 1 or more for later
        // ones, which work normally. If the undo's module failed as well, its tables would remain.
        if (intModulos++ == 0)
            m.FallaEnesima(QStringLiteral("."), 40, QStringLiteral("falla inyectada 40"));
    };
    // The last argument says that the database was there before, which turns the undo from
    // dropping the database into removing what the script added.
    EXPECT_FALSE(Crea(a, INT_PRV_BD_MARIA, bd, true, false, true));
    EXPECT_EQ(Sink.Contenidos(), (QStringList{QStringLiteral("falla inyectada 40"), USTR_AVISO, Deshecho(bd)}));
    EXPECT_TRUE(ExisteBD(INT_PRV_BD_MARIA, bd));
    // The one table left is the test's own: those the script made before its 40th statement are
    // gone.
    EXPECT_EQ(Maria().Tablas(bd), QStringList{QStringLiteral("PROPIA")});
    // The rows are counted too, as a table dropped and made again would pass the check on names.
    EXPECT_EQ(Maria().Valor(QStringLiteral("SELECT COUNT(*) FROM %1.PROPIA").arg(bd)).toInt(), 3);
}

TEST_F(Configuracion, HostedServiceOnExistingDatabaseChangesOnlyTheCharacterSet)
{
    // The account's password is the given one plus the installation's suffix.
    const QString pw = Maria().Datos().password;
    // Seven characters are taken off the end, so more than eight leaves at least two to pass as
    // the account's password.
    ASSERT_GT(pw.size(), 8);
    // The suffix goes to the settings and the rest is passed to the call. With a password of ten
    // characters, three are passed and seven come from the setting; the login works when both are
    // joined in that order.
    Entorno.Ajusta(QStringLiteral("QZCloud/SufijoContrasenia"), pw.right(7));
    const QString bd = Nombre(INT_PRV_BD_MARIA);
    Maria().Ejecuta(QStringLiteral("CREATE DATABASE %1 CHARACTER SET latin1").arg(bd));
    Maria().Ejecuta(QStringLiteral("CREATE TABLE %1.PROPIA (ID INT)").arg(bd));
    TdatModDatosAsistenteCrearBD a;
    a.SetSistPadre(fVrbQZ);
    // Reaches the same MariaDB server under another engine value. It runs without initial rows and
    // over a database that exists.
    EXPECT_TRUE(a.CreaBaseDatos(INT_PRV_QZ_CLOUD, Maria().Servidor(), bd, Maria().Datos().user, pw.chopped(7), false,
                                false, true, false, false, {}, {}, {}, {}))
        << Sink.Contenidos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Maria().Tablas(bd).contains(QStringLiteral("PROPIA")));
    // It was created as latin1, so this shows the change of default. The prefix accepts utf8mb3
    // and utf8mb4 as well, since servers name it differently.
    EXPECT_TRUE(
        Maria()
            .Valor(QStringLiteral(
                       "SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'")
                       .arg(bd))
            .toString()
            .startsWith(QStringLiteral("utf8")));
    // The family's own tables were added beside the one already there.
    EXPECT_TRUE(Maria().Tablas(bd).contains(QStringLiteral("USUARIOS")));
    // The existence probe must join the suffix too, as it receives the same shortened password.
    EXPECT_TRUE(a.ExisteBaseDatos(INT_PRV_QZ_CLOUD, Maria().Servidor(), bd, Maria().Datos().user, pw.chopped(7)));
}

TEST_F(Configuracion, SQLServerCreationAndUndoAsText)
{
    TdatModDatosAsistenteCrearBD a;
    a.SetSistPadre(fVrbQZ);
    // The module that creates and drops databases on the server, apart from the one that runs the
    // script in the new database. Recording is turned on in both, so no SQL Server is needed.
    TfrmModDatos &temp = *a.dtmmodDatosSvrAsistente->frmModDatosTemp;
    temp.ActivaGrabacion();
    // The undo asks whether the database exists before dropping it. This scripted row answers yes;
    // without it there would be nothing to drop.
    temp.GuionFilas(QStringLiteral("sysdatabases"), {QStringLiteral("name")}, {{QStringLiteral("qz1")}});
    a.AlCrearConexion = [](TfrmModDatos &m) {
        m.ActivaGrabacion();
        // The first CREATE TABLE passes and the second fails, so the undo starts with the script
        // partly run.
        m.FallaEnesima(QStringLiteral("^CREATE TABLE"), 2, QStringLiteral("There is already an object named"));
    };
    EXPECT_FALSE(a.CreaBaseDatos(INT_PRV_BD_SQLSRV, QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                 QStringLiteral("pw"), true, false, false, false, false, {}, {}, {}, {}));
    EXPECT_EQ(Sink.Contenidos(), (QStringList{QStringLiteral("There is already an object named"), USTR_AVISO,
                                              Deshecho(QStringLiteral("qz1"))}));
    // The whole sequence is fixed: connect and create, then connect again, look the database up,
    // close it to others and drop it. SQL Server refuses to drop a database in use, which is why
    // SINGLE_USER goes before the drop.
    EXPECT_EQ(temp.TextosGrabados(),
              (QStringList{QStringLiteral("CONNECT cnxMSQLSvr"), QStringLiteral("create database qz1"),
                           QStringLiteral("CONNECT cnxMSQLSvr"),
                           QStringLiteral("select * from sysdatabases where name = 'qz1'"),
                           QStringLiteral("ALTER DATABASE qz1 SET SINGLE_USER WITH ROLLBACK IMMEDIATE"),
                           QStringLiteral("drop database qz1")}));
}

TEST_F(Configuracion, OracleSchemaUserAndUndoAsText)
{
    TdatModDatosAsistenteCrearBD a;
    a.SetSistPadre(fVrbQZ);
    TfrmModDatos &temp = *a.dtmmodDatosSvrAsistente->frmModDatosTemp;
    temp.ActivaGrabacion();
    // Patterns are regular expressions, so the dollar sign is escaped; bare, it would mean the end
    // of the text and match nothing here.
    temp.GuionValor(QStringLiteral("v\\$system_parameter"), QStringLiteral("19"));
    // One pattern answers both lookups of the undo, the tablespace and the user, so both are found
    // and dropped.
    temp.GuionFilas(QStringLiteral("user_tablespaces|all_users"), {QStringLiteral("X")}, {{QStringLiteral("1")}});
    TfrmModDatos *modulo = nullptr;
    a.AlCrearConexion = [&](TfrmModDatos &m) {
        // The address is kept so that the message handler can look at the module. It is used while
        // the creation call is still running, when the module exists.
        modulo = &m;
        m.ActivaGrabacion();
        m.FallaEnesima(QStringLiteral("^CREATE TABLE"), 3, QStringLiteral("ORA-00955: name is already used"));
    };
    // While the script's error is shown, the new database's module is still connected.
    QStringList parametros;
    // Takes the place of the fixture's collector, because the connection has to be looked at in
    // the moment the error is shown and not after the call, when it is gone.
    AsignaSinkMensajes([&](const TAdvMensaje &m) {
        if (m.Tipo == itError && modulo)
            parametros = modulo->ParametrosConexion();
        return 0;
    });
    EXPECT_FALSE(a.CreaBaseDatos(INT_PRV_BD_ORACLE, QStringLiteral("orcl"), QStringLiteral("qz1"),
                                 QStringLiteral("system"), QStringLiteral("adm"), true, false, false, false, false, {},
                                 {}, {}, {}, QStringLiteral("Esq1")));
    // The handler captures locals of this test, so it is removed before they go out of scope.
    AsignaSinkMensajes({});
    // The new schema is opened by its own user, named after the database, and not by the
    // administrator given in the call.
    EXPECT_TRUE(parametros.contains(QStringLiteral("User_Name=qz1")));
    EXPECT_FALSE(parametros.filter(QStringLiteral("Password=")).isEmpty());
    QStringList t;
    // Leaves out the session settings and the version query, so that the comparison below covers
    // the statements that change the server and the lookups before them.
    for (const QString &s : temp.TextosGrabados())
        if (!s.startsWith(QStringLiteral("ALTER SESSION SET NLS_")) &&
            !s.contains(QStringLiteral("v$system_parameter")))
            t << s;
    // The user takes the database name, its password is the last argument of the call, and its
    // tablespace is the name with TS_ in front.
    EXPECT_TRUE(t.contains(QStringLiteral("CREATE USER qz1 IDENTIFIED BY \"Esq1\" Default Tablespace TS_qz1")));
    // The last connection marks where the undo begins. A result of 0 or -1 would mean that there
    // was no earlier connection for the creation, or none at all.
    const qsizetype i = t.lastIndexOf(QStringLiteral("CONNECT cnxOracle"));
    ASSERT_GT(i, 0);
    // Oracle stores unquoted names in upper case, so qz1 is looked up as QZ1 although the DROP
    // statements write it as given. Each drop follows its own lookup, and the session setting
    // comes right before dropping the user.
    EXPECT_EQ(t.mid(i), (QStringList{QStringLiteral("CONNECT cnxOracle"),
                                     QStringLiteral("select * from user_tablespaces where tablespace_name= 'TS_QZ1'"),
                                     QStringLiteral("DROP TABLESPACE TS_qz1 including contents and datafiles cascade "
                                                    "constraints"),
                                     QStringLiteral("select * from all_users where username= 'QZ1'"),
                                     QStringLiteral("ALTER SESSION SET \"_ORACLE_SCRIPT\" = true"),
                                     QStringLiteral("DROP USER qz1")}));

    // No schema password: nothing is created.
    temp.LimpiaGrabacion();
    // The call leaves out its last argument, the schema password. The empty recording shows that
    // it is refused before connecting.
    EXPECT_FALSE(a.CreaBaseDatos(INT_PRV_BD_ORACLE, QStringLiteral("orcl"), QStringLiteral("qz1"),
                                 QStringLiteral("system"), QStringLiteral("adm"), true, false, false, false, false, {},
                                 {}, {}, {}));
    EXPECT_TRUE(temp.TextosGrabados().isEmpty());
}

TEST_F(Configuracion, ExistsProbe)
{
    TdatModDatosAsistenteCrearBD a;
    // A database that is not there is a plain no, without an exception.
    EXPECT_FALSE(a.ExisteBaseDatos(INT_PRV_BD_FIREBI, {}, QStringLiteral("no_hay"), QStringLiteral("SYSDBA"), {}));
    // A rejected login says nothing about whether the database exists, so it raises an error
    // instead of answering false, and a caller cannot mistake it for a free name.
    try {
        a.ExisteBaseDatos(INT_PRV_BD_MARIA, Maria().Servidor(), QStringLiteral("mysql"), Maria().Datos().user,
                          QStringLiteral("mala"));
        ADD_FAILURE() << "no exception";
    } catch (const EQZError &e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("Nombre de usuario o contraseña incorrectas. Favor de verificar."));
    }
    // The mysql system database is present on any MariaDB server, so nothing has to be created for
    // the positive case.
    EXPECT_TRUE(a.ExisteBaseDatos(INT_PRV_BD_MARIA, Maria().Servidor(), QStringLiteral("mysql"), Maria().Datos().user,
                                  Maria().Datos().password));
}

TEST_F(Configuracion, StructureCheckShowsItsReason)
{
    TdatModDatosAsistenteCrearBD a;
    a.SetSistPadre(fQZ);
    // With no database to open, the check returns false and shows one message, so the caller need
    // not explain the failure.
    EXPECT_FALSE(a.ChecaEstructura(INT_PRV_BD_FIREBI, {}, QStringLiteral("no_hay"), QStringLiteral("SYSDBA"), {}));
    EXPECT_EQ(Sink.Contenidos(),
              QStringList{QStringLiteral("No se ha podido realizar la conexión a la base de datos.")});
    EXPECT_EQ(Sink.Mensajes().at(0).Tipo, itError);
}

TEST_F(Configuracion, EmptinessProbesOfTheMigrationTarget)
{
    TdatModDatosAsistenteCrearBD a;
    // The assistant's main module, the one these probes query, and not the temporary one used to
    // create and drop databases.
    TfrmModDatos &m = *a.dtmmodDatosSvrAsistente->frmModDatos;
    m.ActivaGrabacion();
    QString error;
    // In recording mode this opens nothing real; it tells the module which engine it is to speak
    // for. Its result does not matter here.
    m.AbreConx({}, QStringLiteral("qz"), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error);
    // Three states for three probes: EQUIPO has no scripted answer and reads as empty,
    // CAT_HERRAMIENTAS has one row, and CAT_REPUESTOS gives an error.
    m.GuionFilas(QStringLiteral("CAT_HERRAMIENTAS"), {QStringLiteral("ID")}, {{1}});
    m.GuionError(QStringLiteral("CAT_REPUESTOS"), QStringLiteral("Table unknown"));
    // An empty table allows the migration, a row forbids it, and a failed query raises an error
    // instead of counting as either.
    EXPECT_TRUE(a.EsPosibleMigrarQZ());
    EXPECT_FALSE(a.EsPosibleMigrarDwor());
    EXPECT_THROW(a.EsPosibleMigrarKeb(), EQZError);
    const QStringList t = m.TextosGrabados();
    ASSERT_GE(t.size(), 3);
    // The last three texts are compared, since connecting may record others before them. The first
    // probe looks below ID 1000000, so rows from that number on do not stop a migration.
    EXPECT_EQ(t.mid(t.size() - 3), (QStringList{QStringLiteral("select * from EQUIPO WHERE (ID_EQUIPO < 1000000)"),
                                                QStringLiteral("select * from CAT_HERRAMIENTAS "),
                                                QStringLiteral("select * from CAT_REPUESTOS ")}));
}

TEST_F(Configuracion, OptionNamesOfThePreviousGeneration)
{
    TdatModDatosAsistenteCrearBD a;
    EXPECT_EQ(a.SistPadre(), fQZ);
    // Choosing a family fills the five names of its options table in the older format. The last
    // one is the language column, empty for this family.
    a.SetSistPadre(fKEB);
    EXPECT_EQ((QStringList{a.ustNomTab, a.ustNomGrp, a.ustNomCve, a.ustNomVal, a.ustNomIdm}),
              (QStringList{QStringLiteral("Opciones"), QStringLiteral("GRUPO"), QStringLiteral("CLAVE"),
                           QStringLiteral("VALOR"), QString()}));
    for (TTipoPadre f : {fAdmin, fActAut}) {
        a.SetSistPadre(f);
        EXPECT_EQ(a.ustNomTab, QStringLiteral("Opciones"));
    }
    // Changing the family of the same object replaces all five names, including the language
    // column that was empty before.
    a.SetSistPadre(fVrbQZ);
    EXPECT_EQ((QStringList{a.ustNomTab, a.ustNomGrp, a.ustNomCve, a.ustNomVal, a.ustNomIdm}),
              (QStringList{QStringLiteral("Options"), QStringLiteral("Opt_Group"), QStringLiteral("Opt_Key"),
                           QStringLiteral("Opt_Value"), QStringLiteral("Id_Language")}));
}

TEST_F(Configuracion, LogHeaderAndFooterBytes)
{
    TdatModDatosAsistenteCrearBD a;
    a.SetSistPadre(fQZ);
    const QDateTime inicio(QDate(2009, 3, 5), QTime(14, 7, 9));
    // Adds 3,723,045 ms, that is 1 h 2 min 3 s and 45 ms, so 14:07:09 becomes 15:09:12. Each part
    // has a different value, so swapping two of them would show in the footer.
    const QDateTime fin = inicio.addMSecs(((1 * 60 + 2) * 60 + 3) * 1000 + 45);
    const QString archivo = QDir(Entorno.Carpeta()).filePath(QStringLiteral("cabecera.log"));
    a.AgregaLog(archivo, a.ArmaEncabezadoLog(INT_PRV_BD_FIREBI, QStringLiteral("origen"), INT_PRV_QZ_CLOUD,
                                             QStringLiteral("destino"), inicio));
    // The second call adds to the same file: header and footer are checked below as one text.
    a.AgregaLog(archivo, a.ArmaPieLog(inicio, fin));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as bytes because line ends, encoding and a leading mark are part of what is checked.
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> l = bytes.split('\n');
    // There are 22 lines, and the last line feed leaves an empty piece after it, which makes 23.
    ASSERT_EQ(l.size(), 23);
    for (int i = 0; i < 22; ++i)
        EXPECT_TRUE(l.at(i).endsWith('\r')) << i;
    EXPECT_TRUE(l.last().isEmpty());
    // The file must be UTF-8 without a byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    for (int i = 0; i < 7; ++i) {
        // Counted in characters, not bytes: 92 plus the carriage return. An accented letter takes
        // two bytes in UTF-8, so a count of bytes would be larger on a line that had one.
        EXPECT_EQ(QString::fromUtf8(l.at(i)).size(), 93);
        EXPECT_TRUE(l.at(i).startsWith('*') && l.at(i).endsWith("*\r"));
    }
    const QByteArray guiones = QByteArray(92, '-') + '\r';
    // Skips the 7 lines of the box and takes the 15 that follow, up to the last full line, as 7 +
    // 15 = 22.
    const QList<QByteArray> resto = l.mid(7, 15);
    // Dates go day first and times on a 12-hour clock: 14:07:09 reads 02:07:09 pm. The elapsed
    // time is written without separators, 01 02 03 and then 45. In the literals \xC3\xB3 is an
    // accented o in UTF-8; the n after it is no hexadecimal digit, so the escape ends there.
    const QList<QByteArray> esperado = {
        QByteArray(92, ' ') + '\r',
        guiones,
        "   Iniciado: 05/03/2009 02:07:09 pm.\r",
        "   Programa: \"QZ ver.10 (Gesti\xC3\xB3n de mantenimiento)\".\r",
        "Descripci\xC3\xB3n: Migraci\xC3\xB3n de datos de Servidor de Firebird \r",
        "             hacia Servidor de QZcloud.\r",
        " BD. Origen: origen\r",
        "BD. Destino: destino.\r",
        guiones,
        "\r",
        "\r",
        guiones,
        "Completado: QZSOFTWARE 01020345_\"QZ ver.10 (Gesti\xC3\xB3n de mantenimiento)\"\r",
        "Finalizado: 05/03/2009 03:09:12 pm\r",
        guiones,
    };
    EXPECT_EQ(resto, esperado);
}

TEST_F(Configuracion, LogFileErrorRaises)
{
    TdatModDatosAsistenteCrearBD a;
    // The folder in the path does not exist and is not created. A log that cannot be written is
    // raised as an error, not passed over.
    EXPECT_THROW(
        a.AgregaLog(QDir(Entorno.Carpeta()).filePath(QStringLiteral("no/hay/carpeta.log")), QStringLiteral("x")),
        EQZError);
    EXPECT_FALSE(a.MuestraNombrePC().isEmpty());
}

// ---- conversion ----

class Conversion : public Configuracion
{
protected:
    // Prepares a Firebird source with a few known rows and an empty MariaDB database as the
    // target.
    void SetUp() override
    {
        FustOrigen = Nombre(INT_PRV_BD_FIREBI);
        TdatModDatosAsistenteCrearBD a;
        a.SetSistPadre(fQZ);
        // Made without the initial rows, so the ones added below are the whole content of their
        // tables and the counts at the target are exact.
        ASSERT_TRUE(Crea(a, INT_PRV_BD_FIREBI, FustOrigen, false));
        Origen(QStringLiteral("INSERT INTO SIS_EQU_STAT (ID_SIS_EQU_STAT, ID_SIS_IDIOMA, DESC_EQU_STAT) VALUES (1, 2, "
                              "'Activo \\ d''uno')"));
        Origen(QStringLiteral("INSERT INTO SIS_EQU_STAT (ID_SIS_EQU_STAT, ID_SIS_IDIOMA, DESC_EQU_STAT) VALUES (2, 2, "
                              "'Baja')"));
        Origen(QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR) VALUES ('GENERAL', "
                              "'CVE_BD', 2, 'clave')"));
        FustDestino = Nombre(INT_PRV_BD_MARIA);
        Maria().Ejecuta(QStringLiteral("CREATE DATABASE %1").arg(FustDestino));
        // Drops whatever the preparation showed, so that each test sees the messages of the
        // conversion alone.
        Sink.Limpia();
    }
    // Runs one statement on the source through a short-lived module, so no connection of the test
    // is left on the file when the conversion opens it. It returns void because ASSERT needs that.
    void Origen(const QString &pustSQL)
    {
        TfrmModDatos m;
        QString error;
        ASSERT_TRUE(m.AbreConx({}, FustOrigen, QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
            << error.toStdString();
        ASSERT_TRUE(m.EjecutaSQL(pustSQL, error)) << error.toStdString();
    }
    bool Convierte(TdatModDatosAsistenteCrearBD &a, QProgressBar *pTablas = nullptr)
    {
        a.SetSistPadre(fQZ);
        // Gives the folder and not a file: the conversion picks the name itself and leaves it in
        // ustArchivoLog.
        a.SetRutaLog(Entorno.Carpeta());
        // The target, marked as an existing database. It is passed first and the source second;
        // swapping them would write into the source.
        TTipoDatosAsistente d{Existe,
                              INT_PRV_BD_MARIA,
                              Maria().Servidor(),
                              Maria().Datos().user,
                              Maria().Datos().password,
                              FustDestino,
                              {},
                              {}};
        TTipoDatosAsistente o{Existe, INT_PRV_BD_FIREBI, {}, QStringLiteral("SYSDBA"), {}, FustOrigen, {}, {}};
        QLabel etiqueta;
        // The progress controls are optional: null is passed for those a test does not watch.
        const bool bolBien = a.ConvierteBaseDatos(d, o, &etiqueta, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, pTablas, nullptr);
        // The label is local, so its last text is copied before it is destroyed.
        FustEtiqueta = etiqueta.text();
        return bolBien;
    }
    QString FustOrigen, FustDestino, FustEtiqueta;
};

TEST_F(Conversion, CopiesEveryTable)
{
    TdatModDatosAsistenteCrearBD a;
    ASSERT_TRUE(Convierte(a)) << Sink.Contenidos().join(QLatin1Char('\n')).toStdString();
    // The conversion has set this global to the file it wrote, whose name begins with Migra_.
    const QStringList l = Lineas(ustArchivoLog);
    EXPECT_TRUE(QFileInfo(ustArchivoLog).fileName().startsWith(QStringLiteral("Migra_")));
    for (const char *p : {"Paso 1 de 5: Creando estructura de la base de datos destino.",
                          "Paso 2 de 5: Terminó con éxito la creación de la estructura de la base de datos destino.",
                          "Paso 3 de 5: Inicio de la migración de los datos.",
                          "Paso 4 de 5: Terminó con éxito la migración de los datos."})
        EXPECT_TRUE(l.contains(QString::fromUtf8(p))) << p;
    EXPECT_TRUE(l.contains(QStringLiteral("     Migrando la tabla SIS_EQU_STAT...")));
    EXPECT_TRUE(ustPieLog.startsWith(QString(92, QLatin1Char('-'))));
    // The label shows the same text as the log for the latest step.
    EXPECT_EQ(FustEtiqueta, QStringLiteral("Paso 4 de 5: Terminó con éxito la migración de los datos."));
    const QString w = QStringLiteral(".SIS_EQU_STAT WHERE ID_SIS_EQU_STAT = 1");
    EXPECT_EQ(Maria().Valor(QStringLiteral("SELECT COUNT(*) FROM %1.SIS_EQU_STAT").arg(FustDestino)).toInt(), 2);
    // Quote and backslash arrive as they were stored in the source, neither lost nor doubled.
    EXPECT_EQ(Maria().Valor(QStringLiteral("SELECT DESC_EQU_STAT FROM %1").arg(FustDestino + w)).toString(),
              QStringLiteral("Activo \\ d'uno"));
    EXPECT_EQ(Maria().Valor(QStringLiteral("SELECT OPC_VALOR FROM %1.OPCION").arg(FustDestino)).toString(),
              QStringLiteral("clave"));
}

TEST_F(Conversion, MissingSourceColumnUndoesTheTables)
{
    // The column is removed from the source after it was built, so the target's structure asks for
    // a field that the source no longer has.
    Origen(QStringLiteral("ALTER TABLE SIS_EQU_STAT DROP DESC_EQU_STAT"));
    // A table from before the conversion, to tell what the undo removes from what it must keep.
    Maria().Ejecuta(QStringLiteral("CREATE TABLE %1.PROPIA (ID INT)").arg(FustDestino));
    TdatModDatosAsistenteCrearBD a;
    EXPECT_FALSE(Convierte(a));
    const QStringList l = Lineas(ustArchivoLog);
    // The log gives the reason first and then names the table that could not be copied.
    EXPECT_TRUE(l.contains(QStringLiteral("Faltan campos en la tabla origen SIS_EQU_STAT.")));
    EXPECT_TRUE(l.contains(QStringLiteral("La tabla SIS_EQU_STAT no se pudo copiar en la base de datos destino.")));
    EXPECT_EQ(l.last(), Deshecho(FustDestino));
    // A conversion has its own notice, with the database name in it, different from the one for
    // creation.
    EXPECT_TRUE(Sink.Contenidos().contains(
        QStringLiteral("Se encontró un error en el proceso de conversión de la base de datos %1:\r\nSe intentará "
                       "deshacer los cambios realizados hasta el momento.")
            .arg(FustDestino)));
    // The target existed beforehand, so the undo takes away the tables of the conversion and
    // leaves the database and its own table.
    EXPECT_TRUE(ExisteBD(INT_PRV_BD_MARIA, FustDestino));
    EXPECT_EQ(Maria().Tablas(FustDestino), QStringList{QStringLiteral("PROPIA")});
}

TEST_F(Conversion, CancelAfterTheFirstTable)
{
    TdatModDatosAsistenteCrearBD a;
    QProgressBar tablas;
    // The bar reaches 1 after the first table, and a direct signal runs this before setValue
    // returns. The request to cancel therefore arrives in the middle of the conversion, without
    // threads or timers.
    QObject::connect(&tablas, &QProgressBar::valueChanged, [&](int v) {
        if (v == 1)
            a.CancelaConversion();
    });
    EXPECT_FALSE(Convierte(a, &tablas));
    const QStringList l = Lineas(ustArchivoLog);
    EXPECT_TRUE(l.contains(QStringLiteral("Operación cancelada por el usuario.")));
    // The one line proves that the conversion stopped before starting on the second table.
    EXPECT_EQ(l.filter(QStringLiteral("     Migrando la tabla")).size(), 1);
    // Cancelling undoes as a failure does: the structure made in the first step goes too, not just
    // the table already copied.
    EXPECT_TRUE(Maria().Tablas(FustDestino).isEmpty());
}

} // namespace
