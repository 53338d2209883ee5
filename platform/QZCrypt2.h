#pragma once
#include <QByteArray>
#include <QString>

// AES-128 with base64 text, the cipher of the record seals. Every writer and
// checker of a seal must use these same choices: the secret key is the MD5 of
// the pass phrase's Windows-1252 bytes, CBC mode, an all-zero IV, PKCS#7
// padding, texts encoded in Windows-1252 before encryption, base64 output
// without line breaks.
class TQZCrypt2
{
public:
    void GenerateSecretKey(const QString &pustFraseClave);
    const QByteArray &SecretKey() const { return FbytClave; }

    // Empty when the key is missing or the cipher fails (LastErrorText says why);
    // decrypting text that is not base64 or not sealed with this key gives empty.
    QString EncryptStringENC(const QString &pustTexto);
    QString DecryptStringENC(const QString &pustTextoCifrado);

    QByteArray EncryptBytes(const QByteArray &pbytDatos);
    QByteArray DecryptBytes(const QByteArray &pbytDatos);

    const QString &LastErrorText() const { return FustError; }

    static QByteArray AWindows1252(const QString &pustTexto);
    static QString DeWindows1252(const QByteArray &pbytTexto);

private:
    QByteArray Procesa(const QByteArray &pbytDatos, bool pbolCifra);

    QByteArray FbytClave;
    QString FustError;
};
