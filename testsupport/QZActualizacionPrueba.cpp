#include "QZActualizacionPrueba.h"
#include <QFile>
#include <QTemporaryDir>
#include <openssl/evp.h>
#include <zip.h>

QByteArray ZipPrueba(const QList<std::pair<QString, QByteArray>> &pArchivos)
{
    QTemporaryDir d;
    const QByteArray ruta = QFile::encodeName(d.filePath(QStringLiteral("p.zip")));
    int err = 0;
    zip_t *z = zip_open(ruta.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto &[nombre, datos] : pArchivos) {
        zip_source_t *s = zip_source_buffer(z, datos.constData(), zip_uint64_t(datos.size()), 0);
        zip_file_add(z, nombre.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    QFile f(QString::fromUtf8(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TLlavesPrueba::TLlavesPrueba()
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> c(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                  &EVP_PKEY_CTX_free);
    EVP_PKEY_keygen_init(c.get());
    EVP_PKEY_keygen(c.get(), &FClave);
}

TLlavesPrueba::~TLlavesPrueba() { EVP_PKEY_free(FClave); }

QByteArray TLlavesPrueba::Publica() const
{
    QByteArray b(32, '\0');
    size_t n = 32;
    EVP_PKEY_get_raw_public_key(FClave, reinterpret_cast<unsigned char *>(b.data()), &n);
    return b;
}

QByteArray TLlavesPrueba::Firma(const QByteArray &pbytTexto) const
{
    QByteArray f(64, '\0');
    size_t n = 64;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> c(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestSignInit(c.get(), nullptr, nullptr, nullptr, FClave);
    EVP_DigestSign(c.get(), reinterpret_cast<unsigned char *>(f.data()), &n,
                   reinterpret_cast<const unsigned char *>(pbytTexto.constData()), size_t(pbytTexto.size()));
    return f.toBase64();
}
