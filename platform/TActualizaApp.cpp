#include "TActualizaApp.h"
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVersionNumber>
#include <openssl/evp.h>
#include <zip.h>
#include <cstdio>
#include <memory>
#include "QZSettings.h"

const QString TActualizaApp::CARPETA_PENDIENTE = QStringLiteral("ActualizacionPendiente");

namespace {
const QString MARCA_COMPLETA = QStringLiteral(".completa");

// Unpacks a zip into pustDestino; entry names that leave the folder are refused.
bool Desempaca(const QByteArray &pbytZip, const QString &pustDestino, QString &pustError)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *src = zip_source_buffer_create(pbytZip.constData(), zip_uint64_t(pbytZip.size()), 0, &ze);
    zip_t *z = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (!z) {
        if (src)
            zip_source_free(src);
        pustError = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(z, &zip_discard);
    const QDir destino(pustDestino);
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const QString nombre = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        const QString limpio = QDir::cleanPath(nombre);
        if (nombre.isEmpty() || QDir::isAbsolutePath(nombre) || limpio == QStringLiteral("..")
            || limpio.startsWith(QStringLiteral("../")) || limpio.startsWith(MARCA_COMPLETA)) {
            pustError = TActualizaApp::tr("El paquete contiene una ruta no permitida: %1").arg(nombre);
            return false;
        }
        const QString ruta = destino.filePath(limpio);
        if (nombre.endsWith(u'/')) {
            QDir().mkpath(ruta);
            continue;
        }
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen_index(z, zip_uint64_t(i), 0), &zip_fclose);
        QFile salida(ruta);
        if (!f || !salida.open(QIODevice::WriteOnly)) {
            pustError = TActualizaApp::tr("No se pudo desempacar %1.").arg(nombre);
            return false;
        }
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f.get(), buf, sizeof buf)) > 0)
            salida.write(buf, n);
        if (n < 0) {
            pustError = TActualizaApp::tr("No se pudo desempacar %1.").arg(nombre);
            return false;
        }
    }
    return true;
}
} // namespace

TActualizaApp::TActualizaApp(const QString &pustArchivoDescripcion) : ustArchivoDescripcion(pustArchivoDescripcion)
{
    const QString servidor = TQZInstalacion::Texto(QStringLiteral("Actualizacion/Servidor")).trimmed();
    if (!servidor.isEmpty())
        urlServidor = QUrl(servidor.endsWith(u'/') ? servidor : servidor + u'/');
    ustUsuario = TQZInstalacion::Texto(QStringLiteral("Actualizacion/Usuario"));
    ustContrasenia = TQZInstalacion::Texto(QStringLiteral("Actualizacion/Contrasenia"));
    bytClavePublica = QByteArray::fromBase64(TQZInstalacion::Texto(QStringLiteral("Actualizacion/ClavePublica")).toLatin1());
}

bool TActualizaApp::Baja(const QString &pustArchivo, QByteArray &pbytDatos, QString &pustError, int pintPaquete) const
{
    QNetworkAccessManager red;
    red.setProxy(Proxy);
    QNetworkRequest req(urlServidor.resolved(QUrl(pustArchivo)));
    req.setTransferTimeout(intEsperaMs);
    req.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("TWebUpdate"));
    if (!ustUsuario.isEmpty() && urlServidor.scheme() == QLatin1String("https"))
        req.setRawHeader("Authorization", "Basic " + (ustUsuario + u':' + ustContrasenia).toUtf8().toBase64());
    std::unique_ptr<QNetworkReply> r(red.get(req));
    if (OnProgreso && pintPaquete >= 0)
        QObject::connect(r.get(), &QNetworkReply::downloadProgress, r.get(),
                         [this, pintPaquete](qint64 recibido, qint64 total) {
                             OnProgreso(pintPaquete, int(Paquetes.size()), recibido, total);
                         });
    QEventLoop bucle;
    QObject::connect(r.get(), &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    bucle.exec();
    if (r->error() != QNetworkReply::NoError) {
        pustError = r->errorString();
        return false;
    }
    pbytDatos = r->readAll();
    return true;
}

bool TActualizaApp::LeeDescripcion(const QByteArray &pbytTexto, QString &pustVersion, QList<TPaquete> &pPaquetes)
{
    // [Actualizacion] Version=x.y.z.w, then one "Archivo=<name> <sha256>" line per package.
    pustVersion.clear();
    pPaquetes.clear();
    for (const QByteArray &l : pbytTexto.split('\n')) {
        const QString linea = QString::fromUtf8(l).trimmed();
        const qsizetype igual = linea.indexOf(u'=');
        if (igual < 0)
            continue;
        const QString clave = linea.left(igual).trimmed();
        const QString valor = linea.mid(igual + 1).trimmed();
        if (clave == QStringLiteral("Version")) {
            pustVersion = valor;
        } else if (clave == QStringLiteral("Archivo")) {
            const QStringList partes = valor.split(u' ', Qt::SkipEmptyParts);
            if (partes.size() != 2 || partes[1].size() != 64 || partes[0].contains(u'/') || partes[0].contains(u'\\'))
                return false;
            pPaquetes.append({partes[0], partes[1].toLower().toLatin1()});
        }
    }
    return !QVersionNumber::fromString(pustVersion).isNull() && !pPaquetes.isEmpty();
}

bool TActualizaApp::FirmaValida(const QByteArray &pbytTexto, const QByteArray &pbytFirma, const QByteArray &pbytClave)
{
    if (pbytClave.size() != 32 || pbytFirma.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> clave(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(pbytClave.constData()),
                                    size_t(pbytClave.size())),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return clave && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, clave.get()) == 1
           && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(pbytFirma.constData()),
                               size_t(pbytFirma.size()),
                               reinterpret_cast<const unsigned char *>(pbytTexto.constData()),
                               size_t(pbytTexto.size()))
                  == 1;
}

TActualizaApp::TEstado TActualizaApp::Consulta(const QString &pustVersionActual)
{
    ustError.clear();
    ustVersionSinVerificar.clear();
    if (!urlServidor.isValid() || urlServidor.isEmpty())
        return eSinServidor;
    if (!ustUsuario.isEmpty() && urlServidor.scheme() != QLatin1String("https")) {
        ustError = tr("El servidor de actualizaciones %1 no usa https: su cuenta no se envía y no se buscaron "
                      "actualizaciones.")
                       .arg(urlServidor.toString(QUrl::RemoveUserInfo));
        return eSinConexion;
    }
    QByteArray texto, firma;
    QString error;
    if (!Baja(ustArchivoDescripcion, texto, error))
        return eSinConexion;
    {
        QList<TPaquete> paquetes;
        LeeDescripcion(texto, ustVersionSinVerificar, paquetes);
    }
    if (!Baja(ustArchivoDescripcion + QStringLiteral(".sig"), firma, error))
        return eNoVerificada;
    if (!FirmaValida(texto, QByteArray::fromBase64(firma.trimmed()), bytClavePublica)
        || !LeeDescripcion(texto, ustVersion, Paquetes))
        return eNoVerificada;
    return QVersionNumber::fromString(ustVersion) > QVersionNumber::fromString(pustVersionActual) ? eVersionNueva
                                                                                                  : eSinVersionNueva;
}

bool TActualizaApp::Descarga(const QString &pustCarpetaPrograma, QString &pustError)
{
    pustError.clear();
    const QDir programa(pustCarpetaPrograma);
    QTemporaryDir temporal(programa.filePath(CARPETA_PENDIENTE + QStringLiteral(".XXXXXX")));
    if (!temporal.isValid()) {
        pustError = tr("No se pudo crear la carpeta de la actualización.");
        return false;
    }
    const qsizetype diagonal = ustArchivoDescripcion.lastIndexOf(u'/');
    const QString carpeta = diagonal < 0 ? QString() : ustArchivoDescripcion.left(diagonal + 1);
    for (qsizetype i = 0; i < Paquetes.size(); ++i) {
        const TPaquete &p = Paquetes.at(i);
        QByteArray datos;
        if (!Baja(carpeta + p.ustNombre, datos, pustError, int(i)))
            return false;
        if (QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex() != p.bytSha256) {
            pustError = tr("El paquete %1 no corresponde a la descripción de la actualización.").arg(p.ustNombre);
            return false;
        }
        if (!Desempaca(datos, temporal.path(), pustError))
            return false;
    }
    QFile marca(QDir(temporal.path()).filePath(MARCA_COMPLETA));
    if (!marca.open(QIODevice::WriteOnly) || marca.write(ustVersion.toUtf8()) < 0) {
        pustError = tr("No se pudo preparar la actualización.");
        return false;
    }
    marca.close();
    QDir(programa.filePath(CARPETA_PENDIENTE)).removeRecursively();
    if (!QDir().rename(temporal.path(), programa.filePath(CARPETA_PENDIENTE))) {
        pustError = tr("No se pudo preparar la actualización.");
        return false;
    }
    temporal.setAutoRemove(false);
    return true;
}

bool TActualizaApp::AplicaPendiente(const QString &pustCarpetaPrograma, QString &pustError)
{
    pustError.clear();
    const QDir programa(pustCarpetaPrograma);
    const QString pendiente = programa.filePath(CARPETA_PENDIENTE);
    if (!QFile::exists(QDir(pendiente).filePath(MARCA_COMPLETA)))
        return false;
    QDirIterator it(pendiente, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origen = it.next();
        const QString relativo = QDir(pendiente).relativeFilePath(origen);
        if (relativo == MARCA_COMPLETA)
            continue;
        const QString destino = programa.filePath(relativo);
        QDir().mkpath(QFileInfo(destino).absolutePath());
        // A rename replaces a running program's file without touching the running copy.
        const QFile::Permissions permisos = QFileInfo::exists(destino) ? QFile::permissions(destino)
                                                                        : QFile::permissions(origen);
        if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0) {
            pustError = tr("No se pudo aplicar la actualización a %1.").arg(relativo);
            return false;
        }
        QFile::setPermissions(destino, permisos);
    }
    QDir(pendiente).removeRecursively();
    return true;
}
