// Sample database packages: our package library (type, content list, restore), its
// writing tool, and the FTP transfers of the packages against private FTP servers
// (plain, and one that requires TLS with a CA of its own).
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "PaqueteEjemplo.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "Rombat.h"
#include "modDescargaFTP.h"

namespace {

// Sample packages are written from temporary Firebird databases and restored into Firebird or
// MariaDB ones, and the FTP tests fetch packages from a server started for the test. Ejecuta and
// Valor throw EQZError with the SQL and the driver's text, so a failed preparation ends the test
// at once. TBaseEjemplo owns one database and gives out the connection data that the package
// library uses to reach it. Its own connection is closed with Suelta before the library or the
// tool works on the same database. The FTP tests put files straight into the server's data folder
// and then go through TCopiaFTP.
void Ejecuta(QSqlDatabase pDb, const QString &pustSQL)
{
    QSqlQuery q(pDb);
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
}

// Returns the first column of the first row. A query without rows throws just like a failed one,
// while a NULL column comes back as a null QVariant, which the restore test checks with isNull.
QVariant Valor(QSqlDatabase pDb, const QString &pustSQL)
{
    QSqlQuery q(pDb);
    if (!q.exec(pustSQL) || !q.next())
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    return q.value(0);
}

// A database with the few tables of a package, on embedded Firebird or MariaDB.
class TBaseEjemplo
{
public:
    // Both engines get the same tables. CAT_DIVISAS starts empty and SIS_TABLA_FOLIOS starts with
    // one row whose folio is 1; later counts and values depend on that.
    explicit TBaseEjemplo(bool pbolMaria)
    {
        if (pbolMaria) {
            FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("ejemplos"));
            acceso.AsignaDe(*FMaria);
        } else {
            FFb = std::make_unique<TFbTemporal>();
            acceso.AsignaDe(*FFb);
        }
        Ejecuta(Db(), QStringLiteral("CREATE TABLE CAT_DIVISAS (ID_CAT_DIVISAS NUMERIC(4) NOT NULL PRIMARY KEY, "
                                     "DESC_CAT_DIVISAS VARCHAR(30), TIPO_CAMBIO_CAT_DIVISAS NUMERIC(18,4), "
                                     "FECHA_ULT_ACTUALIZA TIMESTAMP)"));
        Ejecuta(Db(), QStringLiteral("CREATE TABLE SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS NUMERIC(4) NOT NULL PRIMARY "
                                     "KEY, ACTUAL_TABLA_FOLIOS NUMERIC(18), NOMBRE_TAB_SIS_TABLA_FOLIOS VARCHAR(50))"));
        Ejecuta(Db(), QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS VALUES (1, 1, 'CAT_DIVISAS')"));
    }
    // Exactly one of the two pointers is set by the constructor, so FFb being null means MariaDB.
    QSqlDatabase Db() { return FFb ? FFb->Db() : FMaria->Db(); }
    void Suelta() { Db().close(); }
    int Cuenta(const QString &pustTabla) { return Valor(Db(), QStringLiteral("SELECT COUNT(*) FROM ") + pustTabla).toInt(); }
    // The family goes into ustDescripcion, the field by which RestoreDBSam finds the part of the
    // package meant for this database.
    TDatConxBD Conexion(const QString &pustFamilia) const
    {
        TDatConxBD c = acceso.DatConx();
        c.ustDescripcion = pustFamilia;
        return c;
    }
    // Public because the tool test copies the engine, database and user from it into a definition
    // file.
    TAccesoPrueba acceso;

private:
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
};

// The parameter chooses only the engine of the targets; the source databases are Firebird in every
// case, so the MariaDB run also covers a move between engines.
class Paquetes : public ::testing::TestWithParam<bool>
{
protected:
    // CreaPaqueteEjemplo and TypeBDSam are given full paths from Ruta, but RestoreDBSam gets a
    // bare name and looks for it in this folder.
    void SetUp() override { AsignaCarpetaEjemplos(FCarpeta.path()); }
    void TearDown() override { AsignaCarpetaEjemplos({}); }

    // Closes the source's connection, so the rows must be inserted before this is called. The
    // names derive from the family: fKEB gives "Ejemplo_fKEB".
    TBasePaquete Base(TBaseEjemplo &pOrigen, const QString &pustFamilia, const QStringList &pTablas)
    {
        pOrigen.Suelta();
        TBasePaquete b;
        b.ustTipoBkp = pustFamilia;
        b.ustFileNameSam = QStringLiteral("Ejemplo_") + pustFamilia;
        b.ustDescSam = QStringLiteral("Datos de ejemplo ") + pustFamilia;
        b.Conexion = pOrigen.Conexion(pustFamilia);
        b.Tablas = pTablas;
        return b;
    }
    QString Ruta(const QString &pustNombre) const { return FCarpeta.filePath(pustNombre); }

    QTemporaryDir FCarpeta;
};

const QStringList TABLAS = {QStringLiteral("CAT_DIVISAS"), QStringLiteral("SIS_TABLA_FOLIOS")};

TEST_P(Paquetes, APackageRestoresEachDatabaseFromItsOwnPart)
{
    // Each source gets data that tells it apart: two currencies in keb, one in qz, and folio 40 in
    // dwo. A part restored into the wrong database would show up in the checks.
    TBaseEjemplo keb(false), qz(false), dwo(false);
    Ejecuta(keb.Db(), QStringLiteral("INSERT INTO CAT_DIVISAS VALUES (1, 'Peso mexicano ñ''s', 12.3456, "
                                     "'2024-05-06 07:08:09')"));
    // A row of NULLs, to prove that they arrive as NULL and not as empty text or zero.
    Ejecuta(keb.Db(), QStringLiteral("INSERT INTO CAT_DIVISAS VALUES (2, NULL, NULL, NULL)"));
    Ejecuta(qz.Db(), QStringLiteral("INSERT INTO CAT_DIVISAS VALUES (7, 'Dólar', 1, NULL)"));
    Ejecuta(dwo.Db(), QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 40"));
    // The fDWO part carries only the folio table, so CAT_DIVISAS must still be empty in its target
    // at the end.
    CreaPaqueteEjemplo(Ruta(QStringLiteral("muestra.sam")), 0,
                       {Base(keb, QStringLiteral("fKEB"), TABLAS), Base(qz, QStringLiteral("fQZ"), TABLAS),
                        Base(dwo, QStringLiteral("fDWO"), {QStringLiteral("SIS_TABLA_FOLIOS")})});

    EXPECT_EQ(TypeBDSam(Ruta(QStringLiteral("muestra.sam"))), 0);
    TQZDataSet lista;
    GetDatSam(Ruta(QStringLiteral("muestra.sam")), &lista);
    ASSERT_EQ(lista.RecordCount(), 3);
    QStringList tipos, nombres;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        // Each entry of the content list comes already selected.
        EXPECT_TRUE(lista.Valor(QStringLiteral("Seleccionado")).toBool());
        tipos << lista.Valor(QStringLiteral("TipoBkp")).toString();
        nombres << lista.Valor(QStringLiteral("FileNameSam")).toString();
    }
    EXPECT_EQ(tipos, (QStringList{"fKEB", "fQZ", "fDWO"}));
    EXPECT_EQ(nombres.first(), QStringLiteral("Ejemplo_fKEB"));

    // Targets already holding rows of their own; the entries in another order than the package's.
    TBaseEjemplo dKeb(GetParam()), dQz(GetParam()), dDwo(GetParam());
    // This row must disappear: the target ends with one currency, "Dólar", and not two.
    Ejecuta(dQz.Db(), QStringLiteral("INSERT INTO CAT_DIVISAS VALUES (99, 'de la base nueva', 1, NULL)"));
    for (TBaseEjemplo *b : {&dKeb, &dQz, &dDwo})
        b->Suelta();
    // The order here is fQZ, fDWO, fKEB, while the package holds fKEB, fQZ, fDWO, so matching by
    // position would load the wrong data.
    const TDatConxBD destinos[] = {dQz.Conexion(QStringLiteral("fQZ")), dDwo.Conexion(QStringLiteral("fDWO")),
                                   dKeb.Conexion(QStringLiteral("fKEB"))};
    // The last argument is the type the package was created with, here 0.
    RestoreDBSam(destinos, 3, nullptr, QStringLiteral("muestra.sam"), 0);

    EXPECT_EQ(dKeb.Cuenta(QStringLiteral("CAT_DIVISAS")), 2);
    EXPECT_EQ(dQz.Cuenta(QStringLiteral("CAT_DIVISAS")), 1);
    EXPECT_EQ(Valor(dQz.Db(), QStringLiteral("SELECT DESC_CAT_DIVISAS FROM CAT_DIVISAS")).toString(),
              QStringLiteral("Dólar"));
    EXPECT_EQ(Valor(dKeb.Db(), QStringLiteral("SELECT DESC_CAT_DIVISAS FROM CAT_DIVISAS WHERE ID_CAT_DIVISAS = 1"))
                  .toString(),
              QStringLiteral("Peso mexicano ñ's"));
    // The column keeps four decimals, so a tolerance of 1e-9 allows for the conversion to double
    // but would catch a lost digit such as 12.345.
    EXPECT_NEAR(Valor(dKeb.Db(), QStringLiteral("SELECT TIPO_CAMBIO_CAT_DIVISAS FROM CAT_DIVISAS WHERE "
                                                "ID_CAT_DIVISAS = 1"))
                    .toDouble(),
                12.3456, 1e-9);
    EXPECT_EQ(Valor(dKeb.Db(), QStringLiteral("SELECT FECHA_ULT_ACTUALIZA FROM CAT_DIVISAS WHERE ID_CAT_DIVISAS = 1"))
                  .toDateTime(),
              QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    EXPECT_TRUE(Valor(dKeb.Db(), QStringLiteral("SELECT DESC_CAT_DIVISAS FROM CAT_DIVISAS WHERE ID_CAT_DIVISAS = 2"))
                    .isNull());
    EXPECT_EQ(Valor(dDwo.Db(), QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS")).toInt(), 40);
    EXPECT_EQ(dDwo.Cuenta(QStringLiteral("CAT_DIVISAS")), 0);
}

TEST_P(Paquetes, AFailingTableRollsItsDatabaseBackAndIsNamed)
{
    TBaseEjemplo origen(false);
    // CAT_EXTRA exists in the source and not in the target, so loading it has to fail. It sits
    // between the other two tables: CAT_DIVISAS comes before it in the package and
    // SIS_TABLA_FOLIOS after.
    Ejecuta(origen.Db(), QStringLiteral("CREATE TABLE CAT_EXTRA (ID NUMERIC(4))"));
    Ejecuta(origen.Db(), QStringLiteral("INSERT INTO CAT_DIVISAS VALUES (5, 'nueva', 1, NULL)"));
    CreaPaqueteEjemplo(Ruta(QStringLiteral("falla.sam")), 4,
                       {Base(origen, QStringLiteral("fKEB"),
                             {QStringLiteral("CAT_DIVISAS"), QStringLiteral("CAT_EXTRA"),
                              QStringLiteral("SIS_TABLA_FOLIOS")})});
    TBaseEjemplo destino(GetParam());
    Ejecuta(destino.Db(), QStringLiteral("INSERT INTO CAT_DIVISAS VALUES (1, 'previa', 1, NULL)"));
    destino.Suelta();
    const TDatConxBD d = destino.Conexion(QStringLiteral("fKEB"));
    // A try block and not EXPECT_THROW, because the message has to be examined for the table's
    // name.
    try {
        RestoreDBSam(&d, 1, nullptr, QStringLiteral("falla.sam"), 4);
        ADD_FAILURE() << "no error";
    } catch (const EQZError &e) {
        EXPECT_TRUE(e.Mensaje().contains(QStringLiteral("CAT_EXTRA"))) << e.Mensaje().toStdString();
    }
    // CAT_DIVISAS is listed ahead of the failing table, so without a rollback this would read
    // "nueva".
    EXPECT_EQ(Valor(destino.Db(), QStringLiteral("SELECT DESC_CAT_DIVISAS FROM CAT_DIVISAS")).toString(),
              QStringLiteral("previa"));
    // The one row is the constructor's own.
    EXPECT_EQ(destino.Cuenta(QStringLiteral("SIS_TABLA_FOLIOS")), 1);

    // A database the package does not hold.
    TDatConxBD otra = d;
    // Only the family changes; the connection is still good, so the error can come only from the
    // package having no fQZ part.
    otra.ustDescripcion = QStringLiteral("fQZ");
    EXPECT_THROW(RestoreDBSam(&otra, 1, nullptr, QStringLiteral("falla.sam"), 4), EQZError);
}

// The engine's name replaces the index in the test names, as in Motores/Paquetes.<test>/MariaDB.
INSTANTIATE_TEST_SUITE_P(Motores, Paquetes, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "Firebird"; });

TEST(PaquetesIlegibles, NoPackageGivesANegativeType)
{
    QTemporaryDir dir;
    TBaseEjemplo origen(false);
    origen.Suelta();
    TBasePaquete b;
    b.ustTipoBkp = QStringLiteral("fQZ");
    b.Conexion = origen.Conexion(QStringLiteral("fQZ"));
    b.Tablas = TABLAS;
    const QString bueno = dir.filePath(QStringLiteral("bueno.sam"));
    CreaPaqueteEjemplo(bueno, 3, {b});
    // The intact package has to give its type first; otherwise the negative results below would
    // prove nothing about the damage.
    ASSERT_EQ(TypeBDSam(bueno), 3);
    QFile f(bueno);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Returns the full path of the file it wrote. The QFile closes when the lambda returns, so the
    // bytes are on disk before TypeBDSam opens it.
    auto escribe = [&](const char *pNombre, const QByteArray &pDatos) {
        QFile s(dir.filePath(QLatin1String(pNombre)));
        EXPECT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(pDatos);
        return s.fileName();
    };
    // A zip keeps its central directory at the end, so the first half has lost it.
    EXPECT_LT(TypeBDSam(escribe("cortado.sam", bytes.left(bytes.size() / 2))), 0);
    EXPECT_LT(TypeBDSam(escribe("texto.sam", "no es un paquete")), 0);
    EXPECT_LT(TypeBDSam(escribe("vacio.sam", {})), 0);
    // A missing file is reported by the same negative result as an unreadable one, with no
    // exception.
    EXPECT_LT(TypeBDSam(dir.filePath(QStringLiteral("no_existe.sam"))), 0);
    TQZDataSet lista;
    // Listing the contents throws where asking for the type returns a negative number. It uses the
    // cut file written above.
    EXPECT_THROW(GetDatSam(dir.filePath(QStringLiteral("cortado.sam")), &lista), EQZError);
}

TEST(PaquetesIlegibles, TheToolWritesAPackageFromADefinition)
{
    QTemporaryDir dir;
    TBaseEjemplo origen(false);
    Ejecuta(origen.Db(), QStringLiteral("INSERT INTO CAT_DIVISAS VALUES (3, 'x', 1, NULL)"));
    // The tool is another process that opens this same database, so the connection is released
    // first.
    origen.Suelta();
    const QString def = dir.filePath(QStringLiteral("definicion.ini"));
    {
        // The inner block matters: QSettings writes the file at the latest when it is destroyed,
        // and the tool must find it complete.
        QSettings s(def, QSettings::IniFormat);
        s.setValue(QStringLiteral("Paquete/Tipo"), 5);
        s.setValue(QStringLiteral("Paquete/Bases"), QStringList{"fDWO"});
        s.setValue(QStringLiteral("fDWO/FileNameSam"), QStringLiteral("Herramientas"));
        s.setValue(QStringLiteral("fDWO/DescSam"), QStringLiteral("Ejemplo de herramientas"));
        s.setValue(QStringLiteral("fDWO/Motor"), origen.acceso.motor);
        s.setValue(QStringLiteral("fDWO/BaseDatos"), origen.acceso.base);
        s.setValue(QStringLiteral("fDWO/Usuario"), origen.acceso.usuario);
        s.setValue(QStringLiteral("fDWO/Tablas"), TABLAS);
    }
    QProcess p;
    // The tool is expected beside the test program. It takes the definition and then the package
    // to write.
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CreaPaqueteEjemplo")),
            {def, dir.filePath(QStringLiteral("h.sam"))});
    // Fails if the tool has not ended within 60 seconds; the next check prints its error output
    // when the exit code is not 0.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The 5 comes from Paquete/Tipo in the definition.
    EXPECT_EQ(TypeBDSam(dir.filePath(QStringLiteral("h.sam"))), 5);
    TQZDataSet lista;
    GetDatSam(dir.filePath(QStringLiteral("h.sam")), &lista);
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.Valor(QStringLiteral("DescSam")).toString(), QStringLiteral("Ejemplo de herramientas"));
}

// ---- FTP ----

class Ftp : public ::testing::Test
{
protected:
    // The server and port travel together as "host:port". With pbolConCA false the account has no
    // CA of its own, which the last test uses to make the TLS connection fail.
    static TCuentaFTP Cuenta(const TServidorPrueba &s, bool pbolConCA = true)
    {
        TCuentaFTP c;
        c.ustServidor = QStringLiteral("%1:%2").arg(s.host).arg(s.port);
        c.ustUsuario = s.user;
        c.ustContrasenia = s.password;
        c.intTiempoEsperaSeg = 20;
        if (pbolConCA)
            c.ustCertificadoCA = s.ca;
        return c;
    }
    // Writes into the server's folder directly, without FTP, and creates the subfolders it needs.
    // It returns void because ASSERT_TRUE requires that.
    static void Archivo(const TServidorPrueba &s, const QString &pustRuta, const QByteArray &pDatos)
    {
        QFile f(QDir(s.datadir).filePath(pustRuta));
        QDir().mkpath(QFileInfo(f).absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pDatos);
    }
    // The server's log, one command per line without blank lines. A log that cannot be opened
    // gives an empty list.
    static QStringList Comandos(const TServidorPrueba &s)
    {
        QFile f(s.log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }
    // Hidden files count too, so that a leftover partial download with a leading dot would not go
    // unnoticed.
    static QStringList Entradas(const QString &pustCarpeta)
    {
        return QDir(pustCarpeta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(Ftp, ListsTheLanguageFolderAndOffersOnlyPlainNames)
{
    const TServidorPrueba s = ServidorPrueba(QStringLiteral("ftp"));
    Archivo(s, QStringLiteral("es/Mantenimiento.sam"), "1");
    // The extension in capitals must still match *.sam, while leame.txt must not.
    Archivo(s, QStringLiteral("es/Inventario.SAM"), "2");
    Archivo(s, QStringLiteral("es/leame.txt"), "3");
    // A backslash is an ordinary character in a Linux file name but separates folders on Windows,
    // so this name must not be offered.
    Archivo(s, QStringLiteral("es/a\\b.sam"), "4");
    Archivo(s, QStringLiteral("en/Maintenance.sam"), "5");
    Archivo(s, QStringLiteral("ftpdirectory/Otro.sam"), "6");
    // No bien.sam is created in this folder: the names offered for it come from this text. Those
    // with a slash or a leading dot are dropped, which leaves one of the four.
    Archivo(s, QStringLiteral("raro/.listado"), "../x.sam\n.oculto.sam\nbien.sam\nsub/dir.sam\n");
    TCopiaFTP ftp(Cuenta(s));
    struct Caso { const char *patron; QStringList esperado; };
    const Caso casos[] = {
        {"es/*.sam", {"Inventario.SAM", "Mantenimiento.sam"}},
        {"en/*.sam", {"Maintenance.sam"}},
        {"ftpdirectory/*.sam", {"Otro.sam"}},
        {"raro/*.sam", {"bien.sam"}},
    };
    for (const Caso &c : casos) {
        QStringList lista;
        QString error;
        ASSERT_TRUE(ftp.Lista(QString::fromLatin1(c.patron), lista, error)) << error.toStdString();
        // Sorted because the order in which a server lists its files is not part of what is
        // tested.
        lista.sort();
        EXPECT_EQ(lista, c.esperado) << c.patron;
    }
}

TEST_F(Ftp, ADownloadIsWholeOrLeavesNothing)
{
    const TServidorPrueba s = ServidorPrueba(QStringLiteral("ftp"));
    // 614,400 bytes, far more than the 1,024 at which the second download is cancelled.
    const QByteArray datos(600 * 1024, 'q');
    Archivo(s, QStringLiteral("es/Grande.sam"), datos);
    QTemporaryDir carpeta;
    TCopiaFTP ftp(Cuenta(s));
    QString error;
    qint64 ultimo = 0;
    ASSERT_EQ(ftp.Descarga(QStringLiteral("es/Grande.sam"), carpeta.filePath(QStringLiteral("Grande.sam")),
                           [&](qint64 h, qint64) {
                               // Keeps the last byte count reported, which must equal the full
                               // size at the end. Returning true lets the transfer go on.
                               ultimo = h;
                               return true;
                           },
                           error),
              TCopiaFTP::Completa)
        << error.toStdString();
    EXPECT_EQ(ultimo, datos.size());
    QFile f(carpeta.filePath(QStringLiteral("Grande.sam")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), datos);
    // Nothing but the final name remains, so no temporary file outlives a complete download.
    EXPECT_EQ(Entradas(carpeta.path()), QStringList{"Grande.sam"});

    QTemporaryDir otra;
    // Returns false as soon as 1,024 bytes or more have arrived, which cancels the transfer; the
    // result is Cancelada, distinct from Fallida.
    EXPECT_EQ(ftp.Descarga(QStringLiteral("es/Grande.sam"), otra.filePath(QStringLiteral("Grande.sam")),
                           [](qint64 h, qint64) { return h < 1024; }, error),
              TCopiaFTP::Cancelada);
    EXPECT_TRUE(Entradas(otra.path()).isEmpty());
    // The same object is used again after a cancellation, now with no progress callback. A file
    // the server lacks gives Fallida and an error text, and must not leave an empty file behind.
    EXPECT_EQ(ftp.Descarga(QStringLiteral("es/No_existe.sam"), otra.filePath(QStringLiteral("No_existe.sam")), {},
                           error),
              TCopiaFTP::Fallida);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(Entradas(otra.path()).isEmpty());
}

TEST_F(Ftp, AServerThatRequiresTlsListsAndDownloadsWithItsCA)
{
    const TServidorPrueba s = ServidorPrueba(QStringLiteral("ftps"));
    // Without a CA from the server the last check would compare two equal accounts.
    ASSERT_FALSE(s.ca.isEmpty());
    Archivo(s, QStringLiteral("en/Seguro.sam"), "contenido");
    TCopiaFTP ftp(Cuenta(s));
    QStringList lista;
    QString error;
    ASSERT_TRUE(ftp.Lista(QStringLiteral("en/*.sam"), lista, error)) << error.toStdString();
    EXPECT_EQ(lista, QStringList{"Seguro.sam"});
    QTemporaryDir carpeta;
    ASSERT_EQ(ftp.Descarga(QStringLiteral("en/Seguro.sam"), carpeta.filePath(QStringLiteral("Seguro.sam")), {}, error),
              TCopiaFTP::Completa)
        << error.toStdString();
    // AUTH is the FTP command that asks for TLS, so its presence in the log shows that the session
    // was really upgraded.
    EXPECT_FALSE(Comandos(s).filter(QStringLiteral("AUTH ")).isEmpty());

    // Its certificate does not chain to the system's CAs.
    TCopiaFTP sinCA(Cuenta(s, false));
    EXPECT_FALSE(sinCA.Lista(QStringLiteral("en/*.sam"), lista, error));
}

} // namespace
