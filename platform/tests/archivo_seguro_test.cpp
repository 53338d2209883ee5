#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>
#include <sys/stat.h>
#include "QZArchivoSeguro.h"
#include "QZPruebas.h"

namespace {
using QZArchivoSeguro::TPermisos;

mode_t Modo(const QString &pustRuta)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pustRuta).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray Contenido(const QString &pustRuta)
{
    QFile f(pustRuta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(QZArchivoSeguro, ModesFollowTheOldFileOrAreTheOwnersOnly)
{
    QTemporaryDir dir;
    const mode_t mascara = ::umask(022);
    struct Caso { const char *que; mode_t previo; TPermisos permisos; mode_t esperado; };
    const Caso casos[] = {
        {"new, usual", 0, TPermisos::Comunes, 0644},
        {"old mode kept", 0640, TPermisos::Comunes, 0640},
        {"new, private", 0, TPermisos::Privados, 0600},
        {"a world-readable secret becomes private", 0644, TPermisos::Privados, 0600},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const QString ruta = dir.filePath(QStringLiteral("f%1").arg(n++));
        if (c.previo) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("viejo");
            f.close();
            ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), c.previo), 0);
        }
        QString error;
        ASSERT_TRUE(QZArchivoSeguro::Guarda(ruta, "nuevo", c.permisos, error)) << error.toStdString();
        EXPECT_EQ(Contenido(ruta), QByteArray("nuevo"));
        EXPECT_EQ(Modo(ruta), c.esperado);
    }
    ::umask(mascara);
}

TEST(QZArchivoSeguro, ALinkKeepsPointingAtTheFileItNames)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("destino"));
    const QString enlace = dir.filePath(QStringLiteral("enlace"));
    QString error;
    ASSERT_TRUE(QZArchivoSeguro::Guarda(destino, "viejo", TPermisos::Comunes, error));
    ASSERT_TRUE(QFile::link(destino, enlace));
    ASSERT_TRUE(QZArchivoSeguro::Guarda(enlace, "nuevo", TPermisos::Comunes, error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_EQ(Contenido(destino), QByteArray("nuevo"));
}

TEST(QZArchivoSeguro, CreatingNeverReplacesAFile)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("clave"));
    bool existia = true;
    QString error;
    ASSERT_TRUE(QZArchivoSeguro::CreaNuevo(ruta, "primero", TPermisos::Privados, existia, error)) << error.toStdString();
    EXPECT_FALSE(existia);
    EXPECT_EQ(Modo(ruta), 0600u);
    EXPECT_FALSE(QZArchivoSeguro::CreaNuevo(ruta, "segundo", TPermisos::Privados, existia, error));
    EXPECT_TRUE(existia);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Contenido(ruta), QByteArray("primero"));
    // A folder that is not there is an error that names the file.
    EXPECT_FALSE(QZArchivoSeguro::CreaNuevo(dir.filePath(QStringLiteral("no/hay")), "x", TPermisos::Privados, existia, error));
    EXPECT_FALSE(existia);
    EXPECT_TRUE(error.contains(QStringLiteral("no/hay"))) << error.toStdString();
}

namespace {
// A folder anyone may write, holding "f" of mode pModo owned by the test.
struct TCarpetaComun
{
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("f"));
    explicit TCarpetaComun(mode_t pModo)
    {
        ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly))
            f.write("viejo");
        f.close();
        ::chmod(QFile::encodeName(ruta).constData(), pModo);
    }
};
} // namespace

TEST(QZArchivoSeguro, AFileThatMayNotBeWrittenInPlaceIsNotReplaced)
{
    for (TPermisos permisos : {TPermisos::Comunes, TPermisos::Privados}) {
        TCarpetaComun c(0444);
        QString error;
        {
            // Root meets the modes as the file's other users do.
            std::unique_ptr<TSinCapacidadesArchivo> sin;
            if (::geteuid() == 0)
                sin = std::make_unique<TSinCapacidadesArchivo>();
            EXPECT_FALSE(QZArchivoSeguro::Guarda(c.ruta, "nuevo", permisos, error));
        }
        EXPECT_EQ(error, QStringLiteral("No hay permiso para escribir el archivo %1.").arg(c.ruta));
        EXPECT_EQ(Contenido(c.ruta), QByteArray("viejo"));
        EXPECT_EQ(Modo(c.ruta), 0444u);
        EXPECT_EQ(QDir(c.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("f")});
    }
}

TEST(QZArchivoSeguro, AnotherUsersFileKeepsItsOwnerAndGroup)
{
    ASSERT_EQ(::geteuid(), 0u) << "only root writes another user's file";
    struct Caso { TPermisos permisos; mode_t modo; };
    for (const Caso &p : {Caso{TPermisos::Comunes, 0664}, Caso{TPermisos::Privados, 0600}}) {
        TCarpetaComun c(p.modo);
        ASSERT_EQ(::chown(QFile::encodeName(c.ruta).constData(), 4321, 4322), 0);
        QString error;
        ASSERT_TRUE(QZArchivoSeguro::Guarda(c.ruta, "nuevo", p.permisos, error)) << error.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(c.ruta).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
        EXPECT_EQ(st.st_mode & 07777, p.modo);
        EXPECT_EQ(Contenido(c.ruta), QByteArray("nuevo"));
    }
}
