#include "QZProteccion.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <memory>
#include "QZArchivoSeguro.h"
#include "QZError.h"
#include "QZSettings.h"

const QString TQZProteccion::PREFIJO_PROTEGIDO = QStringLiteral("QZPROT1:");

namespace {
constexpr int LONG_CLAVE = 32;
constexpr int LONG_NONCE = 12;
constexpr int LONG_ETIQUETA = 16;

QString Tr(const char *pTexto) { return QCoreApplication::translate("TQZProteccion", pTexto); }

using TCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The computer's key. Only protecting creates it (exclusively: of two programs
// starting together on a new computer, both end up with the one that was written first).
QByteArray Clave(bool pbolCrea)
{
    const QString ruta = TQZProteccion::RutaClave();
    if (!QFileInfo::exists(ruta)) {
        if (!pbolCrea)
            throw EQZError(Tr("No existe el archivo de clave %1.").arg(ruta));
        QByteArray nueva(LONG_CLAVE, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char *>(nueva.data()), LONG_CLAVE) != 1)
            throw EQZError(Tr("No se pudo generar la clave del equipo."));
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        bool existia = false;
        QString error;
        if (!QZArchivoSeguro::CreaNuevo(ruta, nueva, QZArchivoSeguro::TPermisos::Privados, existia, error) && !existia)
            throw EQZError(Tr("No se pudo crear el archivo de clave %1: %2").arg(ruta, error));
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw EQZError(Tr("No se pudo leer el archivo de clave %1: %2").arg(ruta, f.errorString()));
    const QByteArray clave = f.read(LONG_CLAVE + 1);
    if (clave.size() != LONG_CLAVE)
        throw EQZError(Tr("El archivo de clave %1 no es válido: tiene %2 bytes en lugar de %3.")
                           .arg(ruta).arg(f.size()).arg(LONG_CLAVE));
    return clave;
}
} // namespace

QString TQZProteccion::RutaClave()
{
    const QString ruta = TQZInstalacion::Texto(QStringLiteral("Proteccion/ArchivoClave"));
    if (!ruta.isEmpty())
        return ruta;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("QZsoft/equipo.key"));
}

bool TQZProteccion::EsProtegido(const QString &pustValor) { return pustValor.startsWith(PREFIJO_PROTEGIDO); }

QString TQZProteccion::Protege(const QByteArray &pDatos)
{
    const QByteArray clave = Clave(true);
    QByteArray nonce(LONG_NONCE, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), LONG_NONCE) != 1)
        throw EQZError(Tr("No se pudo proteger el dato."));
    TCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray cifrado(pDatos.size(), '\0');
    QByteArray etiqueta(LONG_ETIQUETA, '\0');
    int n = 0, m = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(clave.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(nonce.constData());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()), &n,
                             reinterpret_cast<const unsigned char *>(pDatos.constData()), int(pDatos.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()) + n, &m) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, LONG_ETIQUETA, etiqueta.data()) != 1)
        throw EQZError(Tr("No se pudo proteger el dato."));
    return PREFIJO_PROTEGIDO + QString::fromLatin1((nonce + cifrado + etiqueta).toBase64());
}

QByteArray TQZProteccion::Desprotege(const QString &pustValor)
{
    if (!EsProtegido(pustValor))
        throw EQZError(Tr("El dato no está protegido."));
    const QByteArray todo = QByteArray::fromBase64(pustValor.mid(PREFIJO_PROTEGIDO.size()).toLatin1());
    if (todo.size() < LONG_NONCE + LONG_ETIQUETA)
        throw EQZError(Tr("El dato protegido está dañado."));
    const QByteArray clave = Clave(false);
    const QByteArray nonce = todo.left(LONG_NONCE);
    const QByteArray cifrado = todo.mid(LONG_NONCE, todo.size() - LONG_NONCE - LONG_ETIQUETA);
    QByteArray etiqueta = todo.right(LONG_ETIQUETA);
    TCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray claro(cifrado.size(), '\0');
    int n = 0, m = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(clave.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(nonce.constData());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()), &n,
                             reinterpret_cast<const unsigned char *>(cifrado.constData()), int(cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, LONG_ETIQUETA, etiqueta.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()) + n, &m) != 1)
        throw EQZError(Tr("El dato protegido no se puede leer en este equipo."));
    return claro.left(n + m);
}
