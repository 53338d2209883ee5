#include "QZSettings.h"
#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

namespace {
QMutex gMutex;
QString gRutaInstalacion;

QString RutaInstalacion()
{
    QMutexLocker lock(&gMutex);
    if (!gRutaInstalacion.isEmpty())
        return gRutaInstalacion;
    const QString env = qEnvironmentVariable("QZ_INSTALL_SETTINGS");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QZInstalacion.ini"));
}

QString RutaUsuario()
{
    const QString env = qEnvironmentVariable("QZ_USER_SETTINGS");
    if (!env.isEmpty())
        return env;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dir).filePath(QStringLiteral("QZsoft/QZ.ini"));
}

QVariant ValorEn(const QString &pustRuta, const QString &pustClave, const QVariant &pDefecto)
{
    QSettings s(pustRuta, QSettings::IniFormat);
    return s.value(pustClave, pDefecto);
}

bool ExisteEn(const QString &pustRuta, const QString &pustClave)
{
    QSettings s(pustRuta, QSettings::IniFormat);
    return s.contains(pustClave);
}
} // namespace

QString TQZInstalacion::RutaArchivo() { return RutaInstalacion(); }

void TQZInstalacion::AsignaRutaArchivo(const QString &pustRuta)
{
    QMutexLocker lock(&gMutex);
    gRutaInstalacion = pustRuta;
}

QVariant TQZInstalacion::Valor(const QString &pustClave, const QVariant &pDefecto)
{
    return ValorEn(RutaInstalacion(), pustClave, pDefecto);
}

QString TQZInstalacion::Texto(const QString &pustClave, const QString &pustDefecto)
{
    return Valor(pustClave, pustDefecto).toString();
}

bool TQZInstalacion::Existe(const QString &pustClave)
{
    return ExisteEn(RutaInstalacion(), pustClave);
}

qint64 TQZInstalacion::Limite(const QString &pustClave, qint64 pintDefecto)
{
    bool ok = false;
    const qint64 n = Valor(pustClave).toString().trimmed().toLongLong(&ok);
    return ok && n >= 1 ? n : pintDefecto;
}

QString TQZUsuario::RutaArchivo() { return RutaUsuario(); }

QVariant TQZUsuario::Valor(const QString &pustClave, const QVariant &pDefecto)
{
    return ValorEn(RutaUsuario(), pustClave, pDefecto);
}

QString TQZUsuario::Texto(const QString &pustClave, const QString &pustDefecto)
{
    return Valor(pustClave, pustDefecto).toString();
}

bool TQZUsuario::Existe(const QString &pustClave)
{
    return ExisteEn(RutaUsuario(), pustClave);
}

bool TQZUsuario::Escribe(const QString &pustClave, const QVariant &pValor)
{
    QSettings s(RutaUsuario(), QSettings::IniFormat);
    s.setValue(pustClave, pValor);
    s.sync();
    return s.status() == QSettings::NoError;
}
