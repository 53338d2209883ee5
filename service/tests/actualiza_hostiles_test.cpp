// The program's own update against what it must not apply: a disk that fills up while it is
// staged or applied, a description or signature over its cap, a staging folder planted by
// someone else or changed after the download. The program folder stays as it was.
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include "QZActualizacionPrueba.h"
#include "QZPruebas.h"
#include "QZServidorHttpFalso.h"
#include "TActualizaApp.h"

namespace {

const QString DESCRIPCION = QStringLiteral("Update10/ACTAUT_ver10_ES.INF");

// Every file under the folder with its bytes, the staging folder left out.
QMap<QString, QByteArray> Contenido(const QString &pustCarpeta)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(pustCarpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativo = QDir(pustCarpeta).relativeFilePath(ruta);
        if (relativo.startsWith(TActualizaApp::CARPETA_PENDIENTE + u'/'))
            continue;
        QFile f(ruta);
        m.insert(relativo, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return m;
}

// Writes larger than pintBytes fail (EFBIG) while it lives.
class TLimiteArchivo
{
public:
    explicit TLimiteArchivo(rlim_t pintBytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FAntes);
        rlimit l = FAntes;
        l.rlim_cur = pintBytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~TLimiteArchivo() { ::setrlimit(RLIMIT_FSIZE, &FAntes); }

private:
    rlimit FAntes {};
};

class ActualizacionHostil : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ajusta({});
        Escribe(QStringLiteral("Oxtil.txt"), "viejo");
        Escribe(QStringLiteral("lib/dato.txt"), "dato viejo");
    }
    void Ajusta(const QByteArray &pbytMas)
    {
        FAjustes.reset();
        FAjustes = std::make_unique<TAjustesTemporales>("[Actualizacion]\nServidor=" + FServidor.UrlBase().toUtf8()
                                                        + "\nClavePublica=" + FLlaves.Publica().toBase64() + "\n"
                                                        + pbytMas);
    }
    void Escribe(const QString &pustRelativo, const QByteArray &pbytDatos)
    {
        const QString ruta = QDir(Programa()).filePath(pustRelativo);
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(pbytDatos), pbytDatos.size());
    }
    QString Programa() const { return FPrograma.path(); }
    QString Pendiente() const { return QDir(Programa()).filePath(TActualizaApp::CARPETA_PENDIENTE); }
    // Publishes version 10.9 with one package; the description may be padded and the signature replaced.
    void Publica(const QByteArray &pbytZip, const QByteArray &pbytRelleno = {}, const QByteArray &pbytFirma = {})
    {
        const QByteArray inf = "[Actualizacion]\nVersion=10.9.0.0\nArchivo=Oxtil.zip "
                               + QCryptographicHash::hash(pbytZip, QCryptographicHash::Sha256).toHex() + "\n"
                               + pbytRelleno;
        FArchivos.Limpia();
        FArchivos.Pon("/Update10/ACTAUT_ver10_ES.INF", inf);
        FArchivos.Pon("/Update10/ACTAUT_ver10_ES.INF.sig", pbytFirma.isNull() ? FLlaves.Firma(inf) : pbytFirma);
        FArchivos.Pon("/Update10/Oxtil.zip", pbytZip);
    }
    // A verified update staged by Descarga.
    void Prepara(const QByteArray &pbytZip)
    {
        Publica(pbytZip);
        TActualizaApp act(DESCRIPCION);
        ASSERT_EQ(act.Consulta(QStringLiteral("10.0.0.0")), TActualizaApp::eVersionNueva) << act.ustError.toStdString();
        QString error;
        ASSERT_TRUE(act.Descarga(Programa(), error)) << error.toStdString();
    }
    QByteArray Nuevo() const { return ZipPrueba({{QStringLiteral("Oxtil.txt"), "nuevo"}}); }

    QTemporaryDir FPrograma;
    TLlavesPrueba FLlaves, FOtras;
    TArchivosHttp FArchivos;
    TServidorHttpFalso FServidor{FArchivos.Manejador()};
    std::unique_ptr<TAjustesTemporales> FAjustes;
};

} // namespace

TEST_F(ActualizacionHostil, AFullDiskLeavesTheProgramFolderAsItWas)
{
    QByteArray grande(5 * 1024 * 1024, '\0');
    for (char &c : grande)
        c = char(QRandomGenerator::global()->generate());
    const QByteArray zip = ZipPrueba({{QStringLiteral("Oxtil.txt"), grande}, {QStringLiteral("lib/dato.txt"), "dato"}});
    ASSERT_GT(zip.size(), 5 * 1024 * 1024);
    const QMap<QString, QByteArray> antes = Contenido(Programa());
    Publica(zip);
    QString error;
    {
        // Staging: the package no longer fits.
        TActualizaApp act(DESCRIPCION);
        ASSERT_EQ(act.Consulta(QStringLiteral("10.0.0.0")), TActualizaApp::eVersionNueva);
        TLimiteArchivo limite(2 * 1024 * 1024);
        EXPECT_FALSE(act.Descarga(Programa(), error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Contenido(Programa()), antes);
    EXPECT_FALSE(QFileInfo::exists(Pendiente()));

    // Applying: the unpacked program no longer fits.
    Prepara(zip);
    {
        TLimiteArchivo limite(2 * 1024 * 1024);
        EXPECT_FALSE(TActualizaApp::AplicaPendiente(Programa(), error));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("Oxtil.txt"))) << error.toStdString();
    EXPECT_EQ(Contenido(Programa()), antes);
    // With room again the same staged update applies.
    ASSERT_TRUE(TActualizaApp::AplicaPendiente(Programa(), error)) << error.toStdString();
    QFile f(QDir(Programa()).filePath(QStringLiteral("Oxtil.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), grande);
    EXPECT_FALSE(QFileInfo::exists(Pendiente()));
}

TEST_F(ActualizacionHostil, ADescriptionOrSignatureOverTheCapIsRefused)
{
    Ajusta("TamanioMaximoDescripcionKB=1\n");
    struct Caso
    {
        const char *nombre;
        QByteArray relleno, firma;
        const char *archivo;
    };
    const Caso casos[] = {
        {"description", "; " + QByteArray(1500, 'x') + "\n", {}, "ACTAUT_ver10_ES.INF pasa de 1 KB"},
        {"signature", {}, QByteArray(1500, 'A'), "ACTAUT_ver10_ES.INF.sig pasa de 1 KB"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Publica(Nuevo(), c.relleno, c.firma);
        TActualizaApp act(DESCRIPCION);
        EXPECT_EQ(act.Consulta(QStringLiteral("10.0.0.0")), TActualizaApp::eNoVerificada);
        EXPECT_TRUE(act.ustError.contains(QLatin1String(c.archivo))) << act.ustError.toStdString();
        QString error;
        EXPECT_FALSE(act.Descarga(Programa(), error));
        EXPECT_FALSE(QFileInfo::exists(Pendiente()));
    }
    // Under the cap the same description verifies.
    Ajusta("TamanioMaximoDescripcionKB=2\n");
    Publica(Nuevo(), "; " + QByteArray(1500, 'x') + "\n");
    TActualizaApp act(DESCRIPCION);
    EXPECT_EQ(act.Consulta(QStringLiteral("10.0.0.0")), TActualizaApp::eVersionNueva) << act.ustError.toStdString();
}

TEST_F(ActualizacionHostil, TheStagingFolderIsPrivateAndHoldsWhatWasVerified)
{
    Prepara(Nuevo());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(Pendiente()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(QDir(Pendiente()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral(".completa"), QStringLiteral(".descripcion"),
                           QStringLiteral(".descripcion.sig"), QStringLiteral("Oxtil.zip")}));
    // The packages stay packed until they are applied.
    QFile zip(QDir(Pendiente()).filePath(QStringLiteral("Oxtil.zip")));
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_EQ(zip.readAll(), Nuevo());
}

TEST_F(ActualizacionHostil, APlantedOrChangedStagingFolderIsNotApplied)
{
    const QMap<QString, QByteArray> antes = Contenido(Programa());
    QTemporaryDir otra;
    struct Caso
    {
        const char *nombre;
        std::function<void()> prepara;
        const char *motivo;
        bool quitada; // the folder was ours and can never apply: it goes
    };
    const auto planta = [&](mode_t pModo) {
        QDir().mkpath(QDir(Pendiente()).filePath(QStringLiteral("lib")));
        Escribe(TActualizaApp::CARPETA_PENDIENTE + QStringLiteral("/.completa"), "10.9.0.0");
        Escribe(TActualizaApp::CARPETA_PENDIENTE + QStringLiteral("/Oxtil.txt"), "malo");
        ::chmod(QFile::encodeName(Pendiente()).constData(), pModo);
    };
    const auto escribeEnPendiente = [&](const QString &pustNombre, const QByteArray &pbytDatos) {
        Escribe(TActualizaApp::CARPETA_PENDIENTE + u'/' + pustNombre, pbytDatos);
    };
    const Caso casos[] = {
        {"planted, open to others", [&] { planta(0755); }, "no es una actualización preparada por este programa", false},
        {"planted, of the old form", [&] { planta(0700); }, "No se pudo leer .descripcion", true},
        {"a link to a folder", [&] {
             Prepara(Nuevo());
             ASSERT_TRUE(QDir().rename(Pendiente(), otra.filePath(QStringLiteral("p"))));
             ASSERT_TRUE(QFile::link(otra.filePath(QStringLiteral("p")), Pendiente()));
         }, "no es una actualización preparada por este programa", false},
        {"another user's", [&] {
             Prepara(Nuevo());
             ASSERT_EQ(::chown(QFile::encodeName(Pendiente()).constData(), 4321, 4321), 0);
         }, "no es una actualización preparada por este programa", false},
        {"package changed after the download", [&] {
             Prepara(Nuevo());
             escribeEnPendiente(QStringLiteral("Oxtil.zip"), ZipPrueba({{QStringLiteral("Oxtil.txt"), "malo"}}));
         }, "El paquete Oxtil.zip cambió después de la descarga.", true},
        {"a file more", [&] {
             Prepara(Nuevo());
             escribeEnPendiente(QStringLiteral("Oxtil.txt"), "malo");
         }, "tiene un archivo que no describe: Oxtil.txt.", true},
        {"a package missing", [&] {
             Prepara(Nuevo());
             QFile::remove(QDir(Pendiente()).filePath(QStringLiteral("Oxtil.zip")));
         }, "le falta Oxtil.zip.", true},
        {"the package a link", [&] {
             Prepara(Nuevo());
             const QString zip = QDir(Pendiente()).filePath(QStringLiteral("Oxtil.zip"));
             ASSERT_TRUE(QFile::rename(zip, otra.filePath(QStringLiteral("Oxtil.zip"))));
             ASSERT_TRUE(QFile::link(otra.filePath(QStringLiteral("Oxtil.zip")), zip));
         }, "Oxtil.zip de la actualización preparada no es un archivo propio.", true},
        {"description signed by another key", [&] {
             Prepara(Nuevo());
             QFile d(QDir(Pendiente()).filePath(QStringLiteral(".descripcion")));
             ASSERT_TRUE(d.open(QIODevice::ReadOnly));
             escribeEnPendiente(QStringLiteral(".descripcion.sig"), FOtras.Firma(d.readAll()));
         }, "no tiene una firma válida", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        QString error;
        EXPECT_FALSE(TActualizaApp::AplicaPendiente(Programa(), error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo))) << error.toStdString();
        EXPECT_EQ(Contenido(Programa()), antes);
        EXPECT_EQ(QFileInfo::exists(Pendiente()) || QFileInfo(Pendiente()).isSymLink(), !c.quitada);
        // What is not ours is left alone: a link is never followed into its target.
        if (QFileInfo(Pendiente()).isSymLink()) {
            EXPECT_TRUE(QFileInfo::exists(otra.filePath(QStringLiteral("p/Oxtil.zip"))));
            QFile::remove(Pendiente());
        } else {
            QDir(Pendiente()).removeRecursively();
        }
    }
}
