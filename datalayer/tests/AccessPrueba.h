/*
 * Shared helpers for the tests that open real Access files: they locate a sample, read or write a
 * whole file in one call and put limits on the staging program. A TLimitesPreparacion writes its
 * limits to an INI file in a temporary folder of its own and announces it twice, through
 * TQZInstalacion and through an environment variable. It must stay alive while files are opened.
 */
#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "QZPruebas.h"
#include "QZSettings.h"

// The real Access files of the test data.
inline QString ArchivoAccessReal(const QString &pustRelativa)
{
    return QDir(RutaFuentes()).filePath(QStringLiteral("datalayer/tests/data/access/") + pustRelativa);
}

inline QByteArray LeeArchivo(const QString &pustRuta)
{
    QFile f(pustRuta);
    // A file that cannot be opened gives the same empty array as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString EscribeArchivo(const QString &pustRuta, const QByteArray &pDatos)
{
    QFile f(pustRuta);
    if (f.open(QIODevice::WriteOnly))
        f.write(pDatos);
    return pustRuta;
}

// Installation settings with small staging limits (guards against a hang, nothing more),
// for this process and for the libraries it loads.
class TLimitesPreparacion
{
public:
    TLimitesPreparacion(int pintMemoriaMB = 1024, int pintCPUSeg = 3, int pintPlazoSeg = 20)
    {
        const QString ruta = EscribeArchivo(FDir.filePath(QStringLiteral("QZInstalacion.ini")),
                                            QStringLiteral("[Migracion]\nPreparaMemoriaMB=%1\nPreparaCPUSeg=%2\n"
                                                           "PreparaPlazoSeg=%3\n")
                                                .arg(pintMemoriaMB)
                                                .arg(pintCPUSeg)
                                                .arg(pintPlazoSeg)
                                                .toUtf8());
        TQZInstalacion::AsignaRutaArchivo(ruta);
        qputenv("QZ_INSTALL_SETTINGS", QFile::encodeName(ruta));
    }
    ~TLimitesPreparacion()
    {
        // Both settings are cleared, not put back to earlier values, so two of these objects
        // should not overlap.
        TQZInstalacion::AsignaRutaArchivo({});
        qunsetenv("QZ_INSTALL_SETTINGS");
    }

private:
    QTemporaryDir FDir;
};
