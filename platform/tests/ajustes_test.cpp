#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include "QZSettings.h"

TEST(TQZInstalacion, LeeElArchivoAsignado)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("inst.ini"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Ayuda]\nUrlBase=https://ayuda.example/\n");
    f.close();
    TQZInstalacion::AsignaRutaArchivo(ruta);
    EXPECT_EQ(TQZInstalacion::Texto(QStringLiteral("Ayuda/UrlBase")), QStringLiteral("https://ayuda.example/"));
    EXPECT_TRUE(TQZInstalacion::Existe(QStringLiteral("Ayuda/UrlBase")));
    EXPECT_EQ(TQZInstalacion::Texto(QStringLiteral("Ayuda/Falta"), QStringLiteral("x")), QStringLiteral("x"));
    TQZInstalacion::AsignaRutaArchivo({});
}

TEST(TQZInstalacion, ArchivoPorDefectoDelProyecto)
{
    // The build puts the project's default file beside the programs.
    TQZInstalacion::AsignaRutaArchivo({});
    qunsetenv("QZ_INSTALL_SETTINGS");
    EXPECT_TRUE(QFile::exists(TQZInstalacion::RutaArchivo())) << TQZInstalacion::RutaArchivo().toStdString();
    EXPECT_TRUE(TQZInstalacion::Existe(QStringLiteral("Ayuda/UrlBase")));
}

TEST(TQZUsuario, EscribeYLee)
{
    QTemporaryDir dir;
    qputenv("QZ_USER_SETTINGS", dir.filePath(QStringLiteral("u.ini")).toUtf8());
    EXPECT_FALSE(TQZUsuario::Existe(QStringLiteral("A/B")));
    EXPECT_TRUE(TQZUsuario::Escribe(QStringLiteral("A/B"), QStringLiteral("ñ")));
    EXPECT_EQ(TQZUsuario::Texto(QStringLiteral("A/B")), QStringLiteral("ñ"));
    qunsetenv("QZ_USER_SETTINGS");
}
