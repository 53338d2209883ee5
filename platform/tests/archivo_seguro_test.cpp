#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include "QZArchivoSeguro.h"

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
