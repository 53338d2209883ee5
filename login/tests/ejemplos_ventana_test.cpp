// The wizard's sample databases: the package page with its two sources (the private FTP
// server of the tests and the local sample folder), the name fields of a package's
// databases, their creation on the Firebird server and MariaDB, and the restore.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include "AccesosPrueba.h"
#include "PaqueteEjemplo.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "TQZBotonBrillo.h"
#include "TfrmModLogInMetro.h"
#include "catalogos_fixture.h"
#include "datModDataQZ10C.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modScriptsKEB.h"
#include "modScriptsQZ.h"
#include "modScriptsVrb.h"

namespace {

// The apostrophe is deliberate test data: a statement that pastes this password between single
// quotes without doubling the apostrophe ends its literal early and fails.
const QString ADMIN = QStringLiteral("Adm'1");

// A failed statement throws with its own text and the driver's message, so a broken sample table
// stops the test at once instead of turning up later as a wrong row count. The database handle is
// passed by value, but its copies share one connection.
void EjecutaSQL(QSqlDatabase pDb, const QString &pustSQL)
{
    QSqlQuery q(pDb);
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
}

// Joins the prefix, the process id and a counter that grows with each call: in process 4321 the
// first call with "ejk" gives ejk4321_1, and a next one with "ejq" gives ejq4321_2. Databases on a
// server outlive the process, so the id keeps a run from meeting the leftovers of another.
QString NombreUnico(const char *pPrefijo)
{
    static int n = 0;
    return QStringLiteral("%1%2_%3").arg(QLatin1String(pPrefijo)).arg(QCoreApplication::applicationPid()).arg(++n);
}

// One table per family with its rows, as a sample package carries them.
struct TTablaEjemplo
{
    // Paquete compares this text with the family names it is given, so the spelling here must
    // match the one the tests pass.
    const char *familia;
    const char *tabla;
    const char *crea;
    // Each entry is the text that goes between the parentheses of INSERT INTO ... VALUES, so it
    // has to follow the column order of crea and carry its own quotes.
    QStringList filas;
};

// The numbers of rows, 2, 3 and 1, are the counts that ATypeZeroPackageMakesAndFillsThreeDatabases
// expects after the restore; adding or removing a row here means changing them there too. A family
// with no entry adds no database to a package.
const TTablaEjemplo TABLAS[] = {
    {"fKEB", "CAT_DIVISAS",
     "CREATE TABLE CAT_DIVISAS (ID_CAT_DIVISAS NUMERIC(4), DESC_CAT_DIVISAS VARCHAR(30), ABREVIATURA_CAT_DIVISAS "
     "VARCHAR(4), ES_PREDETERMINA NUMERIC(1), TIPO_CAMBIO_CAT_DIVISAS NUMERIC(18,4))",
     {"1, 'Peso', 'MXN', 1, 1", "2, 'Dólar', 'USD', 0, 17.25"}},
    {"fQZ", "CAT_EQU_TIPOEQU",
     "CREATE TABLE CAT_EQU_TIPOEQU (ID_CAT_EQU_TIPOEQU NUMERIC(9), ID_SIS_IDIOMA NUMERIC(4), DESC_CAT_EQU_TIPOEQU "
     "VARCHAR(60))",
     {"1, 1, 'Bomba'", "1, 2, 'Pump'", "2, 1, 'Compresor'"}},
    {"fDWO", "CAT_UNIDADES_RPTOS_DWOR",
     "CREATE TABLE CAT_UNIDADES_RPTOS_DWOR (ID_CAT_UNIDADES_RPTOS_DWOR NUMERIC(4), DESC_CAT_UNIDADES_RPTOS_DWOR "
     "VARCHAR(8))",
     {"1, 'Pieza'"}},
};

// Each test gets settings that point at the test FTP server and a sample folder under FAccesos. A
// test first puts packages in that folder or on the server, then opens the wizard and drives its
// widgets, and reads the outcome from the current page, from the messages in FSink and from the
// files.
class EjemplosVentana : public CatalogosGlobales
{
protected:
    void SetUp() override
    {
        CatalogosGlobales::SetUp();
        Ajusta(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), ADMIN);
        Ajusta(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), ADMIN);
        Ajusta(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_VRB), ADMIN);
        FFtp = ServidorPrueba(QStringLiteral("ftp"));
        // The server goes in as one host:port text, while user and password have keys of their
        // own.
        Ajusta(QStringLiteral("Ejemplos/ServidorFTP"), QStringLiteral("%1:%2").arg(FFtp.host).arg(FFtp.port));
        Ajusta(QStringLiteral("Ejemplos/Usuario"), FFtp.user);
        Ajusta(QStringLiteral("Ejemplos/Contrasenia"), FFtp.password);
        Ajusta(QStringLiteral("Ejemplos/TiempoEsperaSeg"), 20);
        // This key lives in another ini file than the one Ajusta writes, hence the direct
        // QSettings.
        QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("Ok"));
        FCarpeta = QDir(FAccesos.Carpeta()).filePath(QStringLiteral("BDejemplos"));
        QDir().mkpath(FCarpeta);
        // The sample folder is a global setting, so it has to be in place before a test opens the
        // wizard, and TearDown has to put it back.
        AsignaCarpetaEjemplos(FCarpeta);
        // Language "2" is the one whose server list comes from the folder es, which is why the
        // download tests place their files under es/.
        gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2");
    }
    void TearDown() override
    {
        // The watch timers are children of this object and go with it, so none can fire during a
        // later test. For tests that made no watcher the pointer is null, and deleting null does
        // nothing.
        delete FVigias;
        AsignaCarpetaEjemplos({});
        gDatConfLogIn.ustIdiomaActivo.clear();
        CatalogosGlobales::TearDown();
    }
    // The QSettings object is a temporary: it is destroyed at the end of the statement and writes
    // its change to disk then, so code that opens the file afterwards finds the new value.
    void Ajusta(const QString &pustClave, const QVariant &pValor)
    {
        QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat)
            .setValue(pustClave, pValor);
    }
    // A package of that type in the sample folder, its databases named with pNombres.
    void Paquete(const QString &pustArchivo, int pintTipo, const QStringList &pFamilias, const QStringList &pNombres)
    {
        QList<TBasePaquete> bases;
        // Keeps the source databases alive until the package is written, since bases holds just
        // their connection data. Through the pointers, each object also stays where it is when the
        // vector grows.
        std::vector<std::unique_ptr<TFbTemporal>> origenes;
        for (qsizetype i = 0; i < pFamilias.size(); ++i) {
            for (const TTablaEjemplo &t : TABLAS) {
                if (pFamilias[i] != QLatin1String(t.familia))
                    continue;
                origenes.push_back(std::make_unique<TFbTemporal>());
                TFbTemporal &fb = *origenes.back();
                EjecutaSQL(fb.Db(), QString::fromUtf8(t.crea));
                for (const QString &f : t.filas)
                    EjecutaSQL(fb.Db(), QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QLatin1String(t.tabla), f));
                // The table is complete and this connection closed before CreaPaqueteEjemplo gets
                // the database's name, user and engine through b.Conexion.
                fb.Db().close();
                TAccesoPrueba a;
                a.AsignaDe(fb);
                TBasePaquete b;
                b.ustTipoBkp = pFamilias[i];
                // This is the name the wizard later proposes in its database name field; the
                // description set on the next line reaches editDescAcceso in the same way.
                b.ustFileNameSam = pNombres.value(i);
                b.ustDescSam = QStringLiteral("Ejemplo ") + pFamilias[i];
                b.Conexion.ustNombreBaseDatos = a.base;
                b.Conexion.ustUsuarioBD = a.usuario;
                b.Conexion.intProveBaseDatos = a.motor;
                b.Tablas = {QString::fromLatin1(t.tabla)};
                bases << b;
            }
        }
        CreaPaqueteEjemplo(QDir(FCarpeta).filePath(pustArchivo), pintTipo, bases);
    }
    // From the samples list through Add and the advanced route to the package page.
    void APaquete(TfrmModLogInMetro &w, QRadioButton *pMotor)
    {
        w.rdBtnBDEjemplos->setChecked(true);
        w.act_Siguiente->trigger();
        // Messages from opening the samples list are dropped here, so what a test finds in FSink
        // comes from the Add button onwards.
        FSink.Limpia();
        w.btnAgregaBD->click();
        ASSERT_EQ(w.PaginaActiva(), w.pagCrearBase);
        w.rdBtnBasePers->setChecked(true);
        w.act_Siguiente->trigger();
        ASSERT_EQ(w.PaginaActiva(), w.pagTipoBase);
        pMotor->setChecked(true);
        w.act_Siguiente->trigger();
        ASSERT_EQ(w.PaginaActiva(), w.pagDescargaDBEjemplo);
    }
    // Makes the item with exactly that text the current one. A missing name gives false and leaves
    // the selection as it was, so callers wrap the call in ASSERT_TRUE.
    static bool Elige(QListWidget *pLista, const QString &pustNombre)
    {
        const auto items = pLista->findItems(pustNombre, Qt::MatchExactly);
        if (items.isEmpty())
            return false;
        pLista->setCurrentItem(items.first());
        return true;
    }
    static QStringList Textos(const QListWidget *pLista)
    {
        QStringList t;
        for (int i = 0; i < pLista->count(); ++i)
            t << pLista->item(i)->text();
        return t;
    }
    // Writes straight into the server's data directory, without an FTP session, so it adds no
    // command to the log that Comandos reads. The language folder in the path must exist already,
    // because QFile does not create directories.
    void ArchivoFtp(const QString &pustRuta, const QByteArray &pDatos)
    {
        QFile f(QDir(FFtp.datadir).filePath(pustRuta));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pDatos);
    }
    // Reads the whole server log again on each call, one entry per line. A log that cannot be
    // opened gives an empty list, so a test compares counts from before and after an action rather
    // than absolute numbers.
    QStringList Comandos() const
    {
        QFile f(FFtp.log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }

    TAccesosPrueba FAccesos;
    TSinkMensajes FSink;
    TServidorPrueba FFtp;
    QString FCarpeta;
    QObject *FVigias = nullptr;
};

TEST_F(EjemplosVentana, TheServerListFollowsTheLanguageAndOffersOnlyPlainNames)
{
    ArchivoFtp(QStringLiteral("es/Planta_es.sam"), "x");
    // Where the file system takes a backslash as an ordinary character, this is a single file with
    // a separator of another platform in its name. The loop below fails if such a name reaches the
    // list.
    ArchivoFtp(QStringLiteral("es/a\\b.sam"), "x");
    ArchivoFtp(QStringLiteral("en/Plant_en.sam"), "x");
    ArchivoFtp(QStringLiteral("ftpdirectory/Otro_ftp.sam"), "x");
    auto w = AbreAsistente(fQZ);
    struct Caso { const char *idioma; const char *esta; };
    for (const Caso &c : {Caso{"2", "Planta_es.sam"}, Caso{"1", "Plant_en.sam"}, Caso{"3", "Otro_ftp.sam"}}) {
        // The language changes while the wizard is open, and the reload must follow the new value:
        // 2 lists es, 1 lists en and 3 lists ftpdirectory.
        gDatConfLogIn.ustIdiomaActivo = QLatin1String(c.idioma);
        w->CargaEjemplosServidor();
        const QStringList lista = Textos(w->lstDescargaBD);
        // The check is for presence, not for an exact list, because files put on the server by
        // other tests may still be there.
        EXPECT_TRUE(lista.contains(QLatin1String(c.esta))) << c.idioma << ": " << lista.join(u',').toStdString();
        for (const QString &n : lista)
            EXPECT_TRUE(!n.contains(u'\\') && !n.contains(u'/')) << n.toStdString();
    }
}

TEST_F(EjemplosVentana, ADownloadLandsInTheSampleFolderAndNamesComeFromThePackage)
{
    // CreaPaqueteEjemplo writes into the local folder, so the package is made there, its bytes are
    // copied to the server and the local file is removed. After that a download is the one way to
    // get Descargada.sam.
    Paquete(QStringLiteral("origen.sam"), 3, {QStringLiteral("fQZ")}, {QStringLiteral("QZ_Descargada")});
    QFile origen(QDir(FCarpeta).filePath(QStringLiteral("origen.sam")));
    ASSERT_TRUE(origen.open(QIODevice::ReadOnly));
    ArchivoFtp(QStringLiteral("es/Descargada.sam"), origen.readAll());
    origen.close();
    QFile::remove(origen.fileName());

    auto w = AbreAsistente(fQZ);
    APaquete(*w, w->rdBtnFirebird);
    w->rbgDescargaBD->setChecked(true);
    ASSERT_TRUE(Elige(w->lstDescargaBD, QStringLiteral("Descargada.sam")));
    w->act_Siguiente->trigger();
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_EQ(w->PaginaActiva(), w->pagDatosConexion);
    EXPECT_TRUE(QFile::exists(QDir(FCarpeta).filePath(QStringLiteral("Descargada.sam"))));
    EXPECT_TRUE(Textos(w->lstUsaBDLoc).contains(QStringLiteral("Descargada.sam")));
    // The name comes from inside the package and not from its file name: the file is
    // Descargada.sam, the field shows QZ_Descargada. With one database in the package the second
    // name field stays hidden.
    EXPECT_EQ(w->editNombreBD->text(), QStringLiteral("QZ_Descargada"));
    EXPECT_EQ(w->editDescAcceso->text(), QStringLiteral("Ejemplo fQZ"));
    EXPECT_EQ(w->lblNombreBD->text(), QStringLiteral("Nombre de la base de datos:"));
    EXPECT_TRUE(w->editNombreBD1->isHidden());

    // The same name again: it is local already, nothing is fetched.
    w->act_Anterior->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDescargaDBEjemplo);
    FSink.Limpia();
    // Counts the file transfers made so far; RETR is the FTP command that fetches a file. The same
    // count after the second attempt shows that no transfer was started.
    const int retr = Comandos().filter(QStringLiteral("RETR")).size();
    w->rbgDescargaBD->setChecked(true);
    ASSERT_TRUE(Elige(w->lstDescargaBD, QStringLiteral("Descargada.sam")));
    w->act_Siguiente->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagDescargaDBEjemplo);
    // Two messages are expected in this order: first that the file exists, then that it could not
    // be downloaded. The page does not advance, although the local copy is usable through the
    // other source.
    ASSERT_EQ(FSink.Mensajes().size(), 2) << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_EQ(FSink.Mensajes()[0].ustInstruccion,
              QStringLiteral("Existe en su equipo una base de datos de ejemplos con el nombre de Descargada.sam."));
    EXPECT_EQ(FSink.Mensajes()[1].ustContenido,
              QStringLiteral("La base de datos Descargada.sam no se púdo descargar, revise la configuración de su red "
                             "e intente nuevamente."));
    EXPECT_EQ(Comandos().filter(QStringLiteral("RETR")).size(), retr);
}

TEST_F(EjemplosVentana, ACancelledDownloadLeavesNoFile)
{
    // 4 MiB, that is 4,194,304 bytes, gives the transfer enough length for the timer to find the
    // progress dialog still open.
    ArchivoFtp(QStringLiteral("es/Grande.sam"), QByteArray(4 * 1024 * 1024, 'g'));
    auto w = AbreAsistente(fQZ);
    APaquete(*w, w->rdBtnFirebird);
    w->rbgDescargaBD->setChecked(true);
    ASSERT_TRUE(Elige(w->lstDescargaBD, QStringLiteral("Grande.sam")));
    FVigias = new QObject;
    bool visto = false;
    auto *t = new QTimer(FVigias);
    // The trigger below does not return until the download has ended, so the cancel has to come
    // from a timer that fires inside the dialog's event processing. It looks through the top-level
    // windows because the test has no pointer to the dialog.
    QObject::connect(t, &QTimer::timeout, t, [t, &visto] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(v); d && d->isVisible()) {
                visto = true;
                // Stopped before the cancel, so that no later tick acts on another dialog.
                t->stop();
                d->cancel();
            }
    });
    t->start(20);
    w->act_Siguiente->trigger();
    // Without this check a download that failed for some other reason, before a dialog appeared,
    // would pass as a cancelled one.
    EXPECT_TRUE(visto);
    EXPECT_EQ(w->PaginaActiva(), w->pagDescargaDBEjemplo);
    // Hidden files are listed too, so a partial download kept under a dot name would also fail the
    // test.
    EXPECT_EQ(QDir(FCarpeta).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(Textos(w->lstUsaBDLoc).contains(QStringLiteral("Grande.sam")));
}

TEST_F(EjemplosVentana, PackagesThatCannotServeTheFamilyKeepThePage)
{
    // The package is well formed but holds just a fKEB database, while the wizard is opened for
    // fQZ.
    Paquete(QStringLiteral("inventario.sam"), 4, {QStringLiteral("fKEB")}, {QStringLiteral("Inv")});
    QFile cortado(QDir(FCarpeta).filePath(QStringLiteral("cortado.sam")));
    ASSERT_TRUE(cortado.open(QIODevice::WriteOnly));
    // The first four bytes are the signature of a ZIP entry, so the file starts like an archive
    // and then breaks off. The space after \x04 matters: without it the c of the next word would
    // be read as part of the hexadecimal escape.
    cortado.write("PK\x03\x04 cortado");
    cortado.close();
    auto w = AbreAsistente(fQZ);
    APaquete(*w, w->rdBtnFirebird);
    // The test has not touched the source buttons: with packages in the folder, the page opens
    // with the local source chosen.
    EXPECT_TRUE(w->rbgUsaBDLoc->isChecked());
    struct Caso { const char *archivo; const char *mensaje; };
    const Caso casos[] = {
        {"inventario.sam", "El archivo seleccionado no tiene base de datos para el módulo de gestión de mantenimiento"},
        {"cortado.sam", "El archivo seleccionado no es un paquete válido de bases de datos de ejemplo."},
    };
    for (const Caso &c : casos) {
        // Cleared in each round, so the exact comparison below sees the message of this package
        // alone.
        FSink.Limpia();
        ASSERT_TRUE(Elige(w->lstUsaBDLoc, QString::fromLatin1(c.archivo)));
        w->act_Siguiente->trigger();
        EXPECT_EQ(w->PaginaActiva(), w->pagDescargaDBEjemplo);
        EXPECT_EQ(FSink.Contenidos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    // "Elimirar" removes the local package.
    ASSERT_TRUE(Elige(w->lstUsaBDLoc, QStringLiteral("cortado.sam")));
    w->_opcElimna->trigger();
    EXPECT_FALSE(QFile::exists(cortado.fileName()));
    EXPECT_FALSE(Textos(w->lstUsaBDLoc).contains(QStringLiteral("cortado.sam")));
}

// The parameter picks the server: false is Firebird, true is MariaDB. Both run the same tests, and
// the differences in addresses, drivers and clean-up stay inside these helpers.
class EjemplosMotor : public EjemplosVentana, public ::testing::WithParamInterface<bool>
{
protected:
    // The connection page of the engine under test.
    void Conecta(TfrmModLogInMetro &w)
    {
        if (GetParam()) {
            const TServidorPrueba m = ServidorPrueba(QStringLiteral("mariadb"));
            w.editServidor->setText(QStringLiteral("%1:%2").arg(m.host).arg(m.port));
            w.editUsuario->setText(m.user);
            w.editContrasenia->setText(m.password);
        } else {
            const TServidorPrueba f = ServidorPrueba(QStringLiteral("firebird"));
            w.editServidor->setText(QStringLiteral("127.0.0.1/%1").arg(f.port));
            w.editUsuario->setText(f.user);
            w.editContrasenia->setText(f.password);
        }
    }
    QRadioButton *Motor(TfrmModLogInMetro &w) const { return GetParam() ? w.rdBtnMaria : w.rdBtnFirebird; }
    // A connection to a database of the engine under test; invalid when it does not exist.
    QSqlDatabase Base(const QString &pustNombre)
    {
        const QString nombre = NombreConexionUnico(QStringLiteral("ejv"));
        QSqlDatabase db;
        if (GetParam()) {
            const TServidorPrueba m = ServidorPrueba(QStringLiteral("mariadb"));
            db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre);
            db.setHostName(m.host);
            db.setPort(m.port);
            db.setUserName(m.user);
            db.setPassword(m.password);
            db.setDatabaseName(pustNombre);
        } else {
            const TServidorPrueba f = ServidorPrueba(QStringLiteral("firebird"));
            db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nombre);
            db.setDatabaseName(QStringLiteral("127.0.0.1/%1:%2.fdb").arg(f.port).arg(pustNombre));
            db.setUserName(f.user);
            db.setPassword(f.password);
        }
        db.open();
        return db;
    }
    void Elimina(const QString &pustNombre)
    {
        if (GetParam()) {
            // An empty name connects to the MariaDB server without choosing a database, so the one
            // to be dropped need not exist.
            QSqlDatabase db = Base(QString());
            QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(pustNombre));
        } else {
            // A Firebird database is one file in the server's data directory, so removing the file
            // removes the database.
            QFile::remove(QDir(ServidorPrueba(QStringLiteral("firebird")).datadir).filePath(pustNombre + QStringLiteral(".fdb")));
        }
    }
    // Gives -1 when the database cannot be opened or the table is missing, a value no real count
    // can equal, so the comparison in the test fails with a clear number.
    int Cuenta(const QString &pustBase, const char *pTabla)
    {
        QSqlDatabase db = Base(pustBase);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(pTabla))) || !q.next())
            return -1;
        const int n = q.value(0).toInt();
        db.close();
        return n;
    }
};

TEST_P(EjemplosMotor, ATypeZeroPackageMakesAndFillsThreeDatabases)
{
    // The order of the names is that of the families passed to Paquete, and the tests rely on it:
    // position 0 is fKEB, 1 is fQZ and 2 is fDWO, also for the three name fields of the page.
    const QStringList nombres = {NombreUnico("ejk"), NombreUnico("ejq"), NombreUnico("ejd")};
    Paquete(QStringLiteral("tres.sam"), 0, {QStringLiteral("fKEB"), QStringLiteral("fQZ"), QStringLiteral("fDWO")},
            nombres);
    auto w = AbreAsistente(fKEB);
    APaquete(*w, Motor(*w));
    ASSERT_TRUE(Elige(w->lstUsaBDLoc, QStringLiteral("tres.sam")));
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosConexion) << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_EQ(w->lblNombreBD->text(), QStringLiteral("Nombre de la base de datos para inventario de repuestos:"));
    EXPECT_EQ(w->lblNombreBD1->text(), QStringLiteral("Nombre de la base de datos para gestión de mantenimiento:"));
    EXPECT_EQ(w->lblNombreBD2->text(), QStringLiteral("Nombre de la base de datos para control de herramientas:"));
    EXPECT_EQ((QStringList{w->editNombreBD->text(), w->editNombreBD1->text(), w->editNombreBD2->text()}), nombres);
    Conecta(*w);
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosAcceso) << FSink.Contenidos().join(u'\n').toStdString();
    // The access page takes over the database name as the proposed name of the access, here for
    // the second database.
    EXPECT_EQ(w->editNombreAcceso1->text(), nombres[1]);
    w->act_Finalizar->trigger();
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_EQ(Cuenta(nombres[0], "CAT_DIVISAS"), 2);
    EXPECT_EQ(Cuenta(nombres[1], "CAT_EQU_TIPOEQU"), 3);
    EXPECT_EQ(Cuenta(nombres[2], "CAT_UNIDADES_RPTOS_DWOR"), 1);
    EXPECT_EQ(w->PaginaActiva(), w->pagBdEjemplos);
    EXPECT_TRUE(w->btnAgregaBD->isVisible());
    // The samples list of the inventory family; the other two accesses went to their families.
    EXPECT_EQ(w->lstBdEjemplos->Cuenta(), 1);
    // A new data module reads the stored accesses, so the check covers what was saved and not what
    // the wizard shows.
    TdatModDataQZ10C almacen;
    for (auto [familia, campo, nombre] : {std::tuple{fKEB, "NOMBRE_BD_CONEXIONES_KEB", nombres[0]},
                                          std::tuple{fQZ, "NOMBRE_BD_CONEXIONES_QZ", nombres[1]},
                                          std::tuple{fDWO, "NOMBRE_BD_CONEXIONES_DWO", nombres[2]}}) {
        TQZDataSet *l = almacen.Lista(familia);
        // Locate also moves to the row it finds, and the next line reads ES_EJEMPLOS from that
        // row. The column with the database name differs from family to family.
        EXPECT_TRUE(l->Locate(QLatin1String(campo), {nombre})) << nombre.toStdString();
        EXPECT_EQ(l->Valor(QStringLiteral("ES_EJEMPLOS")).toInt(), 1);
    }
    for (const QString &n : nombres)
        Elimina(n);
}

TEST_P(EjemplosMotor, AFailingSecondDatabaseLeavesNothingOfTheRun)
{
    const QStringList nombres = {NombreUnico("ejk"), NombreUnico("ejq")};
    Paquete(QStringLiteral("dos.sam"), 1, {QStringLiteral("fKEB"), QStringLiteral("fQZ")}, nombres);
    {
        // The second name is taken already.
        TfrmModDatos m;
        QString error;
        // This wizard is opened for its connection fields alone: Conecta fills them and
        // CreaBaseDatos takes its server, user and password from there. The block destroys it
        // before the real run begins.
        auto w = AbreAsistente(fKEB);
        TdatModDatosAsistenteCrearBD asistente;
        asistente.SetSistPadre(fQZ);
        Conecta(*w);
        ASSERT_TRUE(asistente.CreaBaseDatos(GetParam() ? INT_PRV_BD_MARIA : INT_PRV_BD_FIREBI, w->editServidor->text(),
                                            nombres[1], w->editUsuario->text(), w->editContrasenia->text(), false,
                                            false, false, false, false, {}, {}, {}, {}));
    }
    // Taken after the block above and before the run, as the sum over both families. The same sum
    // afterwards shows that no access was kept, not even that of the first database.
    const int accesosAntes = TdatModDataQZ10C().Lista(fKEB)->RecordCount() + TdatModDataQZ10C().Lista(fQZ)->RecordCount();
    auto w = AbreAsistente(fKEB);
    APaquete(*w, Motor(*w));
    ASSERT_TRUE(Elige(w->lstUsaBDLoc, QStringLiteral("dos.sam")));
    w->act_Siguiente->trigger();
    Conecta(*w);
    w->act_Siguiente->trigger();
    // The taken name gets past the connection page; the conflict shows up when Finish creates the
    // databases.
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosAcceso);
    FSink.Limpia();
    w->act_Finalizar->trigger();
    ASSERT_EQ(FSink.Mensajes().size(), 1) << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_TRUE(FSink.Mensajes()[0].ustContenido.startsWith(QStringLiteral("Ya existe una base de datos")));
    // The first name was free, so its database could be created before the second failed. It must
    // not open afterwards, which shows that the run was undone as a whole.
    EXPECT_FALSE(Base(nombres[0]).isOpen());
    EXPECT_EQ(TdatModDataQZ10C().Lista(fKEB)->RecordCount() + TdatModDataQZ10C().Lista(fQZ)->RecordCount(),
              accesosAntes);
    EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
    EXPECT_TRUE(w->rdBtnBDEjemplos->isChecked());
    // This database was made by the test's own setup and not by the failed run, so the test
    // removes it.
    Elimina(nombres[1]);
}

// The generator turns the parameter into the last part of the test name, such as FirebirdServidor.
// GoogleTest accepts letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Motores, EjemplosMotor, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "FirebirdServidor"; });

} // namespace
