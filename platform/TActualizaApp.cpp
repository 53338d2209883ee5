#include "TActualizaApp.h"
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QVersionNumber>
#include <openssl/evp.h>
#include <zip.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include "QZSettings.h"

const QString TActualizaApp::CARPETA_PENDIENTE = QStringLiteral("ActualizacionPendiente");

namespace {
const QString MARCA_COMPLETA = QStringLiteral(".completa");
// The staged description and signature, beside the packages.
const QString DESCRIPCION = QStringLiteral(".descripcion");
const QString FIRMA = QStringLiteral(".descripcion.sig");

QString Motivo(int pintErrno) { return QString::fromLocal8Bit(std::strerror(pintErrno)); }

// Writes a whole file: every write checked, flushed and closed; a file cut short is removed.
bool EscribeArchivo(const QString &pustRuta, const QByteArray &pbytDatos, QString &pustError)
{
    QFile f(pustRuta);
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(pbytDatos) == pbytDatos.size()
                    && f.flush() && (f.close(), f.error() == QFileDevice::NoError);
    if (!ok) {
        pustError = TActualizaApp::tr("No se pudo escribir %1: %2").arg(QFileInfo(pustRuta).fileName(), f.errorString());
        f.close();
        QFile::remove(pustRuta);
    }
    return ok;
}

// Reads a whole file of at most pintTope bytes.
bool LeeArchivo(const QString &pustRuta, qint64 pintTope, QByteArray &pbytDatos, QString &pustError)
{
    QFile f(pustRuta);
    if (!f.open(QIODevice::ReadOnly)) {
        pustError = TActualizaApp::tr("No se pudo leer %1: %2").arg(QFileInfo(pustRuta).fileName(), f.errorString());
        return false;
    }
    if (pintTope >= 0 && f.size() > pintTope) {
        pustError = TActualizaApp::tr("%1 pasa de %2 KB ([Actualizacion] TamanioMaximoDescripcionKB).")
                        .arg(QFileInfo(pustRuta).fileName())
                        .arg(pintTope / 1024);
        return false;
    }
    pbytDatos = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        pustError = TActualizaApp::tr("No se pudo leer %1: %2").arg(QFileInfo(pustRuta).fileName(), f.errorString());
        return false;
    }
    return true;
}

using TZip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

TZip AbreZip(const QByteArray &pbytZip, QString &pustError)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *src = zip_source_buffer_create(pbytZip.constData(), zip_uint64_t(pbytZip.size()), 0, &ze);
    zip_t *z = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (!z) {
        if (src)
            zip_source_free(src);
        pustError = QString::fromUtf8(zip_error_strerror(&ze));
    }
    zip_error_fini(&ze);
    return TZip(z, &zip_discard);
}

// The entry's path inside the folder; empty (with the reason) for a name that leaves it.
QString RutaEntrada(zip_t *z, zip_uint64_t pintIndice, QString &pustError)
{
    const QString nombre = QString::fromUtf8(zip_get_name(z, pintIndice, 0));
    const QString limpio = QDir::cleanPath(nombre);
    if (nombre.isEmpty() || QDir::isAbsolutePath(nombre) || limpio == QStringLiteral("..")
        || limpio.startsWith(QStringLiteral("../")) || limpio == QStringLiteral(".")
        || limpio.startsWith(QLatin1Char('.'))) {
        pustError = TActualizaApp::tr("El paquete contiene una ruta no permitida: %1").arg(nombre);
        return {};
    }
    return nombre.endsWith(u'/') ? limpio + u'/' : limpio;
}

// Checks every entry name of a package without unpacking it.
bool RevisaPaquete(const QByteArray &pbytZip, QString &pustError)
{
    TZip z = AbreZip(pbytZip, pustError);
    if (!z)
        return false;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z.get(), 0); ++i)
        if (RutaEntrada(z.get(), zip_uint64_t(i), pustError).isEmpty())
            return false;
    return true;
}

// Unpacks a zip into pustDestino, every write checked; the files written are added to pArchivos.
bool Desempaca(const QByteArray &pbytZip, const QString &pustDestino, QStringList &pArchivos, QString &pustError)
{
    TZip z = AbreZip(pbytZip, pustError);
    if (!z)
        return false;
    const QDir destino(pustDestino);
    for (zip_int64_t i = 0; i < zip_get_num_entries(z.get(), 0); ++i) {
        const QString relativo = RutaEntrada(z.get(), zip_uint64_t(i), pustError);
        if (relativo.isEmpty())
            return false;
        const QString ruta = destino.filePath(relativo);
        if (relativo.endsWith(u'/')) {
            QDir().mkpath(ruta);
            continue;
        }
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen_index(z.get(), zip_uint64_t(i), 0), &zip_fclose);
        QFile salida(ruta);
        if (!f || !salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            pustError = TActualizaApp::tr("No se pudo desempacar %1.").arg(relativo);
            return false;
        }
        char buf[65536];
        zip_int64_t n;
        bool escrito = true;
        while (escrito && (n = zip_fread(f.get(), buf, sizeof buf)) > 0)
            escrito = salida.write(buf, n) == n;
        escrito = escrito && n == 0 && salida.flush();
        salida.close();
        if (!escrito || salida.error() != QFileDevice::NoError) {
            pustError = TActualizaApp::tr("No se pudo desempacar %1: %2").arg(relativo, salida.errorString());
            return false;
        }
        pArchivos.append(relativo);
    }
    return true;
}

// The staging folder as this program left it: a folder, not a link, ours and no one else's.
bool CarpetaPropia(const QString &pustRuta, QString &pustError)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pustRuta).constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        pustError = TActualizaApp::tr("La carpeta %1 no es una actualización preparada por este programa (enlace, "
                                      "dueño o permisos): no se aplicó.")
                        .arg(pustRuta);
        return false;
    }
    return true;
}

// A staging folder that is ours goes with what is in it; a link is removed, never followed.
bool QuitaCarpeta(const QString &pustRuta, QString &pustError)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pustRuta).constData(), &st) != 0)
        return true;
    if (!CarpetaPropia(pustRuta, pustError))
        return false;
    return QDir(pustRuta).removeRecursively();
}

// What the description names, verified: its version and packages.
bool VerificaDescripcion(const QByteArray &pbytTexto, const QByteArray &pbytFirma, const QByteArray &pbytClave,
                         QString &pustVersion, QList<TActualizaApp::TPaquete> &pPaquetes)
{
    return TActualizaApp::FirmaValida(pbytTexto, QByteArray::fromBase64(pbytFirma.trimmed()), pbytClave)
           && TActualizaApp::LeeDescripcion(pbytTexto, pustVersion, pPaquetes);
}

QByteArray ClaveInstalacion()
{
    return QByteArray::fromBase64(TQZInstalacion::Texto(QStringLiteral("Actualizacion/ClavePublica")).toLatin1());
}

// Checks the staged folder and unpacks its packages into pustDestino; the files are listed in pArchivos.
bool DesempacaPendiente(const QString &pustPendiente, const QString &pustDestino, QStringList &pArchivos,
                        bool &pbolInvalida, QString &pustError)
{
    pbolInvalida = true;
    const QDir pendiente(pustPendiente);
    const qint64 tope = TActualizaApp::TamanioMaximoDescripcion();
    QByteArray texto, firma;
    if (!LeeArchivo(pendiente.filePath(DESCRIPCION), tope, texto, pustError)
        || !LeeArchivo(pendiente.filePath(FIRMA), tope, firma, pustError))
        return false;
    QString version;
    QList<TActualizaApp::TPaquete> paquetes;
    if (!VerificaDescripcion(texto, firma, ClaveInstalacion(), version, paquetes)) {
        pustError = TActualizaApp::tr("La descripción de la actualización preparada no tiene una firma válida.");
        return false;
    }
    QSet<QString> esperados{MARCA_COMPLETA, DESCRIPCION, FIRMA};
    for (const TActualizaApp::TPaquete &p : paquetes)
        esperados.insert(p.ustNombre);
    const QStringList presentes =
        pendiente.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &n : presentes) {
        struct stat st {};
        if (!esperados.contains(n)) {
            pustError = TActualizaApp::tr("La actualización preparada tiene un archivo que no describe: %1.").arg(n);
            return false;
        }
        if (::lstat(QFile::encodeName(pendiente.filePath(n)).constData(), &st) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::geteuid()) {
            pustError = TActualizaApp::tr("%1 de la actualización preparada no es un archivo propio.").arg(n);
            return false;
        }
    }
    for (const QString &n : esperados)
        if (!presentes.contains(n)) {
            pustError = TActualizaApp::tr("A la actualización preparada le falta %1.").arg(n);
            return false;
        }
    for (const TActualizaApp::TPaquete &p : paquetes) {
        QByteArray datos;
        if (!LeeArchivo(pendiente.filePath(p.ustNombre), -1, datos, pustError))
            return false;
        if (QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex() != p.bytSha256) {
            pustError = TActualizaApp::tr("El paquete %1 cambió después de la descarga.").arg(p.ustNombre);
            return false;
        }
        pbolInvalida = false;
        if (!Desempaca(datos, pustDestino, pArchivos, pustError))
            return false;
        pbolInvalida = true;
    }
    pbolInvalida = false;
    return true;
}
} // namespace

qint64 TActualizaApp::TamanioMaximoDescripcion()
{
    return TQZInstalacion::Limite(QStringLiteral("Actualizacion/TamanioMaximoDescripcionKB"), 1024) * 1024;
}

TActualizaApp::TActualizaApp(const QString &pustArchivoDescripcion) : ustArchivoDescripcion(pustArchivoDescripcion)
{
    const QString servidor = TQZInstalacion::Texto(QStringLiteral("Actualizacion/Servidor")).trimmed();
    if (!servidor.isEmpty())
        urlServidor = QUrl(servidor.endsWith(u'/') ? servidor : servidor + u'/');
    ustUsuario = TQZInstalacion::Texto(QStringLiteral("Actualizacion/Usuario"));
    ustContrasenia = TQZInstalacion::Texto(QStringLiteral("Actualizacion/Contrasenia"));
    bytClavePublica = QByteArray::fromBase64(TQZInstalacion::Texto(QStringLiteral("Actualizacion/ClavePublica")).toLatin1());
}

bool TActualizaApp::Baja(const QString &pustArchivo, QByteArray &pbytDatos, QString &pustError, int pintPaquete,
                         qint64 pintTope) const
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
    // Taken while it arrives: a limited file never grows past its limit in memory.
    QByteArray datos;
    bool excedido = false;
    QObject::connect(r.get(), &QNetworkReply::readyRead, r.get(), [&] {
        datos += r->read(pintTope < 0 ? r->bytesAvailable() : pintTope + 1 - datos.size());
        if (pintTope >= 0 && datos.size() > pintTope) {
            excedido = true;
            r->abort();
        }
    });
    QEventLoop bucle;
    QObject::connect(r.get(), &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    if (!r->isFinished())
        bucle.exec();
    if (!excedido && r->error() == QNetworkReply::NoError && r->bytesAvailable() > 0)
        datos += r->read(pintTope < 0 ? r->bytesAvailable() : pintTope + 1 - datos.size());
    if (excedido || (pintTope >= 0 && datos.size() > pintTope)) {
        pustError = tr("%1 pasa de %2 KB ([Actualizacion] TamanioMaximoDescripcionKB).")
                        .arg(QFileInfo(pustArchivo).fileName())
                        .arg(pintTope / 1024);
        return false;
    }
    if (r->error() != QNetworkReply::NoError) {
        pustError = r->errorString();
        return false;
    }
    pbytDatos = datos;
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
            if (partes.size() != 2 || partes[1].size() != 64 || partes[0].contains(u'/') || partes[0].contains(u'\\')
                || partes[0].startsWith(u'.'))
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
    FbytDescripcion.clear();
    FbytFirma.clear();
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
    const qint64 tope = TamanioMaximoDescripcion();
    if (!Baja(ustArchivoDescripcion, texto, error, -1, tope)) {
        if (error.contains(QLatin1String("TamanioMaximoDescripcionKB"))) {
            ustError = error;
            return eNoVerificada;
        }
        return eSinConexion;
    }
    {
        QList<TPaquete> paquetes;
        LeeDescripcion(texto, ustVersionSinVerificar, paquetes);
    }
    if (!Baja(ustArchivoDescripcion + QStringLiteral(".sig"), firma, error, -1, tope)) {
        if (error.contains(QLatin1String("TamanioMaximoDescripcionKB")))
            ustError = error;
        return eNoVerificada;
    }
    if (!VerificaDescripcion(texto, firma, bytClavePublica, ustVersion, Paquetes))
        return eNoVerificada;
    FbytDescripcion = texto;
    FbytFirma = firma;
    return QVersionNumber::fromString(ustVersion) > QVersionNumber::fromString(pustVersionActual) ? eVersionNueva
                                                                                                  : eSinVersionNueva;
}

bool TActualizaApp::Descarga(const QString &pustCarpetaPrograma, QString &pustError)
{
    pustError.clear();
    if (FbytDescripcion.isEmpty()) {
        pustError = tr("No hay una actualización verificada que descargar.");
        return false;
    }
    const QDir programa(pustCarpetaPrograma);
    // Created 0700 by the system call behind it.
    QTemporaryDir temporal(programa.filePath(CARPETA_PENDIENTE + QStringLiteral(".XXXXXX")));
    if (!temporal.isValid()) {
        pustError = tr("No se pudo crear la carpeta de la actualización.");
        return false;
    }
    const QDir carpetaTemporal(temporal.path());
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
        if (!RevisaPaquete(datos, pustError) || !EscribeArchivo(carpetaTemporal.filePath(p.ustNombre), datos, pustError))
            return false;
    }
    if (!EscribeArchivo(carpetaTemporal.filePath(DESCRIPCION), FbytDescripcion, pustError)
        || !EscribeArchivo(carpetaTemporal.filePath(FIRMA), FbytFirma, pustError)
        || !EscribeArchivo(carpetaTemporal.filePath(MARCA_COMPLETA), ustVersion.toUtf8(), pustError))
        return false;
    const QString pendiente = programa.filePath(CARPETA_PENDIENTE);
    if (!QuitaCarpeta(pendiente, pustError))
        return false;
    if (::rename(QFile::encodeName(temporal.path()).constData(), QFile::encodeName(pendiente).constData()) != 0) {
        pustError = tr("No se pudo preparar la actualización: %1").arg(Motivo(errno));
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
    struct stat st {};
    if (::lstat(QFile::encodeName(pendiente).constData(), &st) != 0)
        return false;
    if (!CarpetaPropia(pendiente, pustError))
        return false;
    if (::lstat(QFile::encodeName(QDir(pendiente).filePath(MARCA_COMPLETA)).constData(), &st) != 0)
        return false;
    // Everything is unpacked aside first: a full disk leaves the program's files as they were.
    QTemporaryDir aparte(programa.filePath(QStringLiteral(".") + CARPETA_PENDIENTE + QStringLiteral(".XXXXXX")));
    if (!aparte.isValid()) {
        pustError = tr("No se pudo crear la carpeta de la actualización.");
        return false;
    }
    QStringList archivos;
    bool invalida = false;
    if (!DesempacaPendiente(pendiente, aparte.path(), archivos, invalida, pustError)) {
        // One that can never verify is not tried again at every start.
        if (invalida) {
            QString e;
            QuitaCarpeta(pendiente, e);
        }
        pustError = tr("No se aplicó la actualización: %1").arg(pustError);
        return false;
    }
    archivos.removeDuplicates();
    const QDir origen(aparte.path());
    for (const QString &relativo : archivos) {
        const QString destino = programa.filePath(relativo);
        QDir().mkpath(QFileInfo(destino).absolutePath());
        // A rename replaces a running program's file without touching the running copy.
        const QFile::Permissions permisos = QFileInfo::exists(destino) ? QFile::permissions(destino)
                                                                        : QFile::permissions(origen.filePath(relativo));
        if (std::rename(QFile::encodeName(origen.filePath(relativo)).constData(),
                        QFile::encodeName(destino).constData())
            != 0) {
            pustError = tr("No se pudo aplicar la actualización a %1.").arg(relativo);
            return false;
        }
        QFile::setPermissions(destino, permisos);
    }
    QString e;
    QuitaCarpeta(pendiente, e);
    return true;
}
