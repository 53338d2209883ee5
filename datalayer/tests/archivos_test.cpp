// Files that must never be lost: a write that fails (a full file system, a folder
// that cannot be written) reports why and leaves the old file as it was, for the
// access store, a dataset file, the computer's key and the autostart entry; the
// store's lock tells its causes apart and a lock left by a killed process does not
// block the next change.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include "AlmacenPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZInicioAutomatico.h"
#include "QZProteccion.h"
#include "modQZ10CPublico.h"

namespace {
const QString SECRETO = QStringLiteral("Secretoő#Tal");

// Writes beyond pintBytes of any file fail (EFBIG, SIGXFSZ ignored), as on a full disk.
class TDiscoLleno
{
public:
    explicit TDiscoLleno(rlim_t pintBytes)
    {
        getrlimit(RLIMIT_FSIZE, &FAnterior);
        FSenal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = FAnterior;
        l.rlim_cur = pintBytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
    }
    ~TDiscoLleno()
    {
        setrlimit(RLIMIT_FSIZE, &FAnterior);
        std::signal(SIGXFSZ, FSenal);
    }

private:
    rlimit FAnterior {};
    void (*FSenal)(int) = nullptr;
};

// A folder that cannot be written, also for root: this thread drops meanwhile the
// capabilities that pass over file permissions.
class TCarpetaSoloLectura
{
public:
    explicit TCarpetaSoloLectura(const QString &pustCarpeta) : FustCarpeta(pustCarpeta)
    {
        EXPECT_TRUE(QFile::setPermissions(FustCarpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (geteuid() != 0)
            return;
        EXPECT_EQ(syscall(SYS_capget, &FCabecera, FAntes), 0);
        __user_cap_data_struct sin[2] = {FAntes[0], FAntes[1]};
        for (int c : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            sin[c / 32].effective &= ~(1u << (c % 32));
        FbolCapacidades = syscall(SYS_capset, &FCabecera, sin) == 0;
        EXPECT_TRUE(FbolCapacidades);
    }
    ~TCarpetaSoloLectura()
    {
        if (FbolCapacidades)
            syscall(SYS_capset, &FCabecera, FAntes);
        QFile::setPermissions(FustCarpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QString FustCarpeta;
    __user_cap_header_struct FCabecera {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FAntes[2] {};
    bool FbolCapacidades = false;
};

QByteArray Contenido(const QString &pustRuta)
{
    QFile f(pustRuta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Entradas(const QString &pustCarpeta)
{
    return QDir(pustCarpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class Archivos : public ::testing::Test, public TAlmacenPrueba
{
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8()); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
};
} // namespace

TEST_F(Archivos, AFailedWriteSaysWhyAndLeavesTheOldFileAsItWas)
{
    CreaVacio();
    TdatModDataQZ10C almacen;
    ASSERT_EQ(Agrega(almacen, fQZ, QStringLiteral("A"), SECRETO), 1);
    const QString carpetaDatos = FDir.filePath(QStringLiteral("datos"));
    const QString tabla = carpetaDatos + QStringLiteral("/tabla.cds");
    const QString carpetaClaves = FDir.filePath(QStringLiteral("claves"));
    ASSERT_TRUE(QDir().mkpath(carpetaDatos) && QDir().mkpath(carpetaClaves));
    TQZDataSet ds;
    ds.AgregaCampo(QStringLiteral("Texto"), TQZTipoCampo::String, 200);
    ds.Append();
    ds.AsignaValor(0, QStringLiteral("viejo"));
    QString error;
    ASSERT_TRUE(ds.GuardaEnArchivo(tabla, "CP1252", error)) << error.toStdString();
    ASSERT_TRUE(QZInicioAutomatico::Escribe(QStringLiteral("QZPrueba"), QStringLiteral("/opt/qz/viejo"), error));
    const QString entrada = QZInicioAutomatico::CarpetaUsuario() + QStringLiteral("/QZPrueba.desktop");

    struct Objeto
    {
        const char *que;
        QString ruta;
        rlim_t limite; // below the size of what is written
        std::function<bool(QString &)> escribe;
        std::function<void()> prepara, deja;
    };
    const Objeto objetos[] = {
        {"access store", Ruta(), 1024,
         [&](QString &e) {
             const bool ok = Agrega(almacen, fQZ, QStringLiteral("B"), SECRETO) > 0;
             e = almacen.UltimoError();
             return ok;
         },
         {}, {}},
        {"dataset file", tabla, 64,
         [&](QString &e) {
             TQZDataSet d = ds;
             d.First();
             d.AsignaValor(0, QString(150, u'n'));
             return d.GuardaEnArchivo(tabla, "CP1252", e);
         },
         {}, {}},
        {"key file", carpetaClaves + QStringLiteral("/equipo.key"), 16,
         [&](QString &e) { return QZCapturaError(e, [] { TQZProteccion::Protege("x"); }); },
         [&] {
             // A computer without a key yet.
             UsaClave(QStringLiteral("claves/equipo.key"));
             QFile::remove(carpetaClaves + QStringLiteral("/equipo.key"));
         },
         [&] { UsaClave(QStringLiteral("equipo.key")); }},
        {"autostart entry", entrada, 16,
         [&](QString &e) { return QZInicioAutomatico::Escribe(QStringLiteral("QZPrueba"), QStringLiteral("/opt/qz/nuevo"), e); },
         {}, {}},
    };
    for (const Objeto &o : objetos) {
        for (const bool lleno : {true, false}) {
            SCOPED_TRACE(std::string(o.que) + (lleno ? ", full file system" : ", folder that cannot be written"));
            if (o.prepara)
                o.prepara();
            const QString carpeta = QFileInfo(o.ruta).absolutePath();
            const bool existia = QFile::exists(o.ruta);
            const QByteArray antes = Contenido(o.ruta);
            const QStringList entradas = Entradas(carpeta);
            QString motivo;
            bool ok = true;
            if (lleno) {
                TDiscoLleno d(o.limite);
                ok = o.escribe(motivo);
            } else {
                TCarpetaSoloLectura s(carpeta);
                ok = o.escribe(motivo);
            }
            EXPECT_FALSE(ok);
            EXPECT_FALSE(motivo.isEmpty());
            EXPECT_FALSE(motivo.contains(SECRETO)) << motivo.toStdString();
            EXPECT_EQ(QFile::exists(o.ruta), existia);
            EXPECT_EQ(Contenido(o.ruta), antes);
            EXPECT_EQ(Entradas(carpeta), entradas); // no temporary file is left behind
            // With room again the write goes through.
            EXPECT_TRUE(o.escribe(motivo)) << motivo.toStdString();
            if (o.deja)
                o.deja();
        }
    }
    EXPECT_EQ(QFile(carpetaClaves + QStringLiteral("/equipo.key")).size(), 32);
    EXPECT_EQ(QFile::permissions(Ruta()) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    TdatModDataQZ10C b;
    EXPECT_EQ(Ids(b.cdsConexionesQZ(), ARR_CAMPOS_QZ10C[0]), (QList<int>{1, 2, 3}));
}

// Run by the next test in a child process: takes the store's lock and waits to be killed.
TEST_F(Archivos, DISABLED_HijoTomaElCandado)
{
    QLockFile candado(qEnvironmentVariable("QZ_HIJO_CANDADO"));
    ASSERT_TRUE(candado.lock());
    QThread::sleep(600);
}

TEST_F(Archivos, TheLockTellsItsCausesAndALockOfAKilledProcessDoesNotBlock)
{
    CreaVacio();
    TdatModDataQZ10C a;
    ASSERT_EQ(Agrega(a, fQZ, QStringLiteral("A"), SECRETO), 1);
    const QString candado = Ruta() + QStringLiteral(".lock");
    struct Caso { const char *que; const char *mensaje; std::function<bool()> cambio; };
    const Caso casos[] = {
        {"held by this process", "está en uso", [&] {
             QLockFile otro(candado);
             EXPECT_TRUE(otro.lock());
             return Agrega(a, fQZ, QStringLiteral("B"), SECRETO) > 0;
         }},
        {"folder that cannot be written", "No hay permiso", [&] {
             TCarpetaSoloLectura s(FDir.path());
             return Agrega(a, fQZ, QStringLiteral("B"), SECRETO) > 0;
         }},
        {"full file system", "espacio libre", [&] {
             TDiscoLleno d(8);
             return Agrega(a, fQZ, QStringLiteral("B"), SECRETO) > 0;
         }},
    };
    const QByteArray antes = Bytes();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_FALSE(c.cambio());
        EXPECT_TRUE(a.UltimoError().contains(QString::fromUtf8(c.mensaje))) << a.UltimoError().toStdString();
        EXPECT_FALSE(a.UltimoError().contains(SECRETO));
        EXPECT_EQ(Bytes(), antes);
    }

    // Killed between creating the lock and writing it: an empty lock, stale after a few seconds.
    QFile vacio(candado);
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("B"), SECRETO), 2) << a.UltimoError().toStdString();

    // Killed while holding it.
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZ_HIJO_CANDADO"), candado);
    hijo.setProcessEnvironment(env);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=Archivos.DISABLED_HijoTomaElCandado")});
    ASSERT_TRUE(hijo.waitForStarted());
    while (QFile(candado).size() == 0 && hijo.state() == QProcess::Running)
        QThread::msleep(10);
    hijo.kill();
    ASSERT_TRUE(hijo.waitForFinished());
    ASSERT_TRUE(QFile::exists(candado));
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("C"), SECRETO), 3) << a.UltimoError().toStdString();
}
