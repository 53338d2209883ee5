#pragma once
#include <QByteArray>
#include <QString>

// Protection of secrets in the scope of the computer: AES-256-GCM with the
// computer's random 256-bit key, read from the key file that the installation
// setting Proteccion/ArchivoClave names (without one, a key file in the user's
// data folder). The first protection creates the file, readable by its owner only
// (with Proteccion/Grupo, also by that group); unprotecting never creates it.
// A protected value is PREFIJO_PROTEGIDO followed by base64 of nonce, cipher
// text and tag; a value without the prefix is a clear value of an older file.
class TQZProteccion
{
public:
    static const QString PREFIJO_PROTEGIDO;

    static bool EsProtegido(const QString &pustValor);
    // Throw EQZError on failure (no key, damaged or foreign value).
    static QString Protege(const QByteArray &pDatos);
    static QByteArray Desprotege(const QString &pustValor);

    // The key file in use.
    static QString RutaClave();
};
