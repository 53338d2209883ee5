#pragma once
#include <QString>
#include <QVariant>

// The installation settings file (INI) beside the programs: every address,
// account, port, built-in password, key and pass phrase of the installation.
// QZ_INSTALL_SETTINGS names another file (tests, unusual set-ups).
class TQZInstalacion
{
public:
    static QString RutaArchivo();
    static QVariant Valor(const QString &pustClave, const QVariant &pDefecto = {});
    static QString Texto(const QString &pustClave, const QString &pustDefecto = {});
    static bool Existe(const QString &pustClave);
    // A limit of the installation: a whole number of at least 1; a missing key or any other
    // value takes the default.
    static qint64 Limite(const QString &pustClave, qint64 pintDefecto);
    // Tests and the set-up point the class at another file.
    static void AsignaRutaArchivo(const QString &pustRuta);
};

// Per-user values (the "current user" registry root of the Windows system).
class TQZUsuario
{
public:
    static QVariant Valor(const QString &pustClave, const QVariant &pDefecto = {});
    static QString Texto(const QString &pustClave, const QString &pustDefecto = {});
    static bool Escribe(const QString &pustClave, const QVariant &pValor);
    static bool Existe(const QString &pustClave);
    static QString RutaArchivo();
};
