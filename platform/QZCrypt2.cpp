#include "QZCrypt2.h"
#include "QZWindows1252.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace {
QString ErrorOpenSsl()
{
    const unsigned long e = ERR_get_error();
    if (e == 0)
        return QCoreApplication::translate("TQZCrypt2", "error del cifrado");
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    ERR_clear_error();
    return QString::fromLatin1(buf);
}
} // namespace

QByteArray TQZCrypt2::AWindows1252(const QString &pustTexto) { return ::AWindows1252(pustTexto); }

QString TQZCrypt2::DeWindows1252(const QByteArray &pbytTexto) { return ::DeWindows1252(pbytTexto); }

void TQZCrypt2::GenerateSecretKey(const QString &pustFraseClave)
{
    FbytClave = QCryptographicHash::hash(AWindows1252(pustFraseClave), QCryptographicHash::Md5);
}

QByteArray TQZCrypt2::Procesa(const QByteArray &pbytDatos, bool pbolCifra)
{
    FustError.clear();
    if (FbytClave.size() != 16) {
        FustError = QCoreApplication::translate("TQZCrypt2", "No se ha generado la clave secreta.");
        return {};
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const unsigned char iv[16] = {};
    const auto *clave = reinterpret_cast<const unsigned char *>(FbytClave.constData());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, clave, iv, pbolCifra ? 1 : 0) != 1) {
        FustError = ErrorOpenSsl();
        return {};
    }
    QByteArray salida(pbytDatos.size() + 32, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(salida.data());
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &n1, reinterpret_cast<const unsigned char *>(pbytDatos.constData()),
                         int(pbytDatos.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), out + n1, &n2) != 1) {
        FustError = ErrorOpenSsl();
        return {};
    }
    salida.resize(n1 + n2);
    return salida;
}

QByteArray TQZCrypt2::EncryptBytes(const QByteArray &pbytDatos) { return Procesa(pbytDatos, true); }

QByteArray TQZCrypt2::DecryptBytes(const QByteArray &pbytDatos)
{
    if (pbytDatos.isEmpty() || pbytDatos.size() % 16 != 0) {
        FustError = QCoreApplication::translate("TQZCrypt2", "El texto cifrado no tiene una longitud válida.");
        return {};
    }
    return Procesa(pbytDatos, false);
}

QString TQZCrypt2::EncryptStringENC(const QString &pustTexto)
{
    return QString::fromLatin1(EncryptBytes(AWindows1252(pustTexto)).toBase64());
}

QString TQZCrypt2::DecryptStringENC(const QString &pustTextoCifrado)
{
    const auto dec = QByteArray::fromBase64Encoding(pustTextoCifrado.trimmed().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!dec) {
        FustError = QCoreApplication::translate("TQZCrypt2", "El texto cifrado no está en base64.");
        return {};
    }
    return DeWindows1252(DecryptBytes(*dec));
}
