#include "QZCrypt2.h"
#include <QCryptographicHash>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace {
// 0x80..0x9F of Windows-1252; 0 where the code page has no character.
constexpr char16_t kAlto1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString ErrorOpenSsl()
{
    const unsigned long e = ERR_get_error();
    if (e == 0)
        return QStringLiteral("error del cifrado");
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    ERR_clear_error();
    return QString::fromLatin1(buf);
}
} // namespace

QByteArray TQZCrypt2::AWindows1252(const QString &pustTexto)
{
    QByteArray res;
    res.reserve(pustTexto.size());
    for (const QChar c : pustTexto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            res.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kAlto1252[i] == u) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        res.append(b);
    }
    return res;
}

QString TQZCrypt2::DeWindows1252(const QByteArray &pbytTexto)
{
    QString res;
    res.reserve(pbytTexto.size());
    for (const char ch : pbytTexto) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes the code page leaves undefined map to the same code point.
        const char16_t alto = (b >= 0x80 && b <= 0x9F) ? kAlto1252[b - 0x80] : 0;
        res.append(QChar(alto ? alto : char16_t(b)));
    }
    return res;
}

void TQZCrypt2::GenerateSecretKey(const QString &pustFraseClave)
{
    FbytClave = QCryptographicHash::hash(AWindows1252(pustFraseClave), QCryptographicHash::Md5);
}

QByteArray TQZCrypt2::Procesa(const QByteArray &pbytDatos, bool pbolCifra)
{
    FustError.clear();
    if (FbytClave.size() != 16) {
        FustError = QStringLiteral("No se ha generado la clave secreta.");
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
        FustError = QStringLiteral("El texto cifrado no tiene una longitud válida.");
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
        FustError = QStringLiteral("El texto cifrado no está en base64.");
        return {};
    }
    return DeWindows1252(DecryptBytes(*dec));
}
