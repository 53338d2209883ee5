/*
 * Lists a remote folder and downloads single files over FTP with libcurl. Lista and Descarga each
 * make a fresh TCurl, let Prepara load it with the account, address and time limits, add their own
 * callbacks and then block in curl_easy_perform. Listing text gathers in memory and is filtered by
 * name, while a download streams to a temporary file that takes the final name only once complete.
 * Failures come back as text, from libcurl's own detail when there is some.
 */
#include "modDescargaFTP.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include "QZSettings.h"

namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("TCopiaFTP", pTexto); }

// The remote path with each part percent-encoded.
QString Url(const TCuentaFTP &pCuenta, const QString &pustRuta)
{
    // Splitting first keeps the slashes out of the encoding: "es/a b.sam" becomes "es/a%20b.sam".
    // A folder path ending in a slash keeps it, and that slash makes libcurl list the folder
    // instead of fetching a file.
    QStringList partes;
    for (const QString &p : pustRuta.split(u'/'))
        partes << QString::fromLatin1(QUrl::toPercentEncoding(p));
    return QStringLiteral("ftp://%1/%2").arg(pCuenta.ustServidor, partes.join(u'/'));
}

// Keeps the handle together with the buffers given to it. The error buffer must live as long as
// the handle, and it does, since the cleanup runs before the members go. Pass it by reference: a
// copy would clean up the same handle twice.
struct TCurl
{
    CURL *h = curl_easy_init();
    char error[CURL_ERROR_SIZE] = {};
    QByteArray url, usuario, contrasenia, ca;
    ~TCurl() { curl_easy_cleanup(h); }
};

void Prepara(TCurl &c, const TCuentaFTP &pCuenta, const QString &pustUrl)
{
    c.url = pustUrl.toUtf8();
    c.usuario = pCuenta.ustUsuario.toUtf8();
    c.contrasenia = pCuenta.ustContrasenia.toUtf8();
    curl_easy_setopt(c.h, CURLOPT_URL, c.url.constData());
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, c.error);
    curl_easy_setopt(c.h, CURLOPT_USERNAME, c.usuario.constData());
    curl_easy_setopt(c.h, CURLOPT_PASSWORD, c.contrasenia.constData());
    curl_easy_setopt(c.h, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(c.h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!pCuenta.ustCertificadoCA.isEmpty()) {
        c.ca = QFile::encodeName(pCuenta.ustCertificadoCA);
        curl_easy_setopt(c.h, CURLOPT_CAINFO, c.ca.constData());
    }
    // Zero would select libcurl's own default for the connection, so the wait is at least one
    // second.
    const long espera = qMax(1, pCuenta.intTiempoEsperaSeg);
    curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT, espera);
    curl_easy_setopt(c.h, CURLOPT_FTP_RESPONSE_TIMEOUT, espera);
    // Under one byte per second for the whole wait ends the transfer. With 30, a stalled download
    // fails after about 30 seconds, while a slow one that keeps moving has no total limit.
    curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_TIME, espera);
    // Keeps libcurl from using signals, which would act on the whole host process.
    curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.h, CURLOPT_PROTOCOLS_STR, "ftp");
}

QString Error(const TCurl &c, CURLcode pCodigo)
{
    const QString detalle = QString::fromUtf8(c.error).trimmed();
    return detalle.isEmpty() ? QString::fromUtf8(curl_easy_strerror(pCodigo)) : detalle;
}

size_t AcumulaTexto(char *pDatos, size_t, size_t pintLargo, void *pDestino)
{
    // libcurl passes an element size of 1, so the third argument alone is the byte count.
    // Returning any other number would abort the transfer.
    static_cast<QByteArray *>(pDestino)->append(pDatos, qsizetype(pintLargo));
    return pintLargo;
}

size_t EscribeArchivo(char *pDatos, size_t, size_t pintLargo, void *pDestino)
{
    auto *f = static_cast<QFile *>(pDestino);
    // A short write, as on a full disk, returns 0 and so makes libcurl stop with a write error.
    return f->write(pDatos, qint64(pintLargo)) == qint64(pintLargo) ? pintLargo : 0;
}

struct TProgreso
{
    const std::function<bool(qint64, qint64)> *funcion;
    // Tells a cancel by the caller from other failures, since both end curl_easy_perform with an
    // error code.
    bool bolCancelado = false;
};

int Progreso(void *pDatos, curl_off_t pTotal, curl_off_t pHecho, curl_off_t, curl_off_t)
{
    auto *p = static_cast<TProgreso *>(pDatos);
    // An empty function means that nobody is watching, and the transfer goes on. A nonzero return
    // aborts it.
    if (*p->funcion && !(*p->funcion)(qint64(pHecho), qint64(pTotal))) {
        p->bolCancelado = true;
        return 1;
    }
    return 0;
}

} // namespace

TCuentaFTP TCuentaFTP::DeInstalacion()
{
    TCuentaFTP c;
    c.ustServidor = TQZInstalacion::Texto(QStringLiteral("Ejemplos/ServidorFTP"));
    c.ustUsuario = TQZInstalacion::Texto(QStringLiteral("Ejemplos/Usuario"));
    c.ustContrasenia = TQZInstalacion::Texto(QStringLiteral("Ejemplos/Contrasenia"), QStringLiteral("Rv3kd71!"));
    c.intTiempoEsperaSeg = TQZInstalacion::Valor(QStringLiteral("Ejemplos/TiempoEsperaSeg"), 30).toInt();
    c.ustCertificadoCA = TQZInstalacion::Texto(QStringLiteral("Ejemplos/CertificadoCA"));
    return c;
}

bool TCopiaFTP::EsNombreSimple(const QString &pustNombre)
{
    // "x.sam" passes; "es/x.sam", "..", ".x" and "x.sam " with its trailing blank do not.
    return !pustNombre.isEmpty() && !pustNombre.startsWith(u'.') && !pustNombre.contains(u'/') &&
           !pustNombre.contains(u'\\') && !pustNombre.contains(QChar(0)) && pustNombre == pustNombre.trimmed();
}

bool TCopiaFTP::Lista(const QString &pustPatron, QStringList &pLista, QString &pustError)
{
    pLista.clear();
    if (FCuenta.ustServidor.isEmpty()) {
        pustError = Tr("No hay servidor de bases de datos de ejemplo configurado.");
        return false;
    }
    const qsizetype barra = pustPatron.lastIndexOf(u'/');
    const QString carpeta = barra >= 0 ? pustPatron.left(barra + 1) : QString();
    const QRegularExpression patron(
        QRegularExpression::wildcardToRegularExpression(pustPatron.mid(barra + 1)),
        QRegularExpression::CaseInsensitiveOption);
    TCurl c;
    Prepara(c, FCuenta, Url(FCuenta, carpeta));
    QByteArray texto;
    // Asks for bare names, one per line, instead of the detailed listing whose layout varies
    // between servers.
    curl_easy_setopt(c.h, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, AcumulaTexto);
    curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &texto);
    const CURLcode r = curl_easy_perform(c.h);
    if (r != CURLE_OK) {
        pustError = Error(c, r);
        return false;
    }
    for (QString nombre : QString::fromUtf8(texto).split(u'\n', Qt::SkipEmptyParts)) {
        if (nombre.endsWith(u'\r'))
            nombre.chop(1);
        // Some servers list the folder with each name.
        if (!carpeta.isEmpty() && nombre.startsWith(carpeta))
            nombre = nombre.mid(carpeta.size());
        // The wildcard expression is anchored, so the whole name has to match, in either case:
        // "A.SAM" fits "*.sam".
        if (EsNombreSimple(nombre) && patron.match(nombre).hasMatch())
            pLista << nombre;
    }
    return true;
}

TCopiaFTP::TResultado TCopiaFTP::Descarga(const QString &pustRemoto, const QString &pustDestino,
                                          const std::function<bool(qint64, qint64)> &pProgreso, QString &pustError)
{
    if (FCuenta.ustServidor.isEmpty()) {
        pustError = Tr("No hay servidor de bases de datos de ejemplo configurado.");
        return Fallida;
    }
    const QFileInfo destino(pustDestino);
    // In the destination's own folder the rename stays within one file system.
    QTemporaryFile temporal(destino.dir().filePath(QStringLiteral(".descarga-XXXXXX")));
    if (!temporal.open()) {
        pustError = Tr("No se pudo escribir en la carpeta %1.").arg(destino.absolutePath());
        return Fallida;
    }
    TCurl c;
    Prepara(c, FCuenta, Url(FCuenta, pustRemoto));
    TProgreso progreso{&pProgreso};
    curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, EscribeArchivo);
    curl_easy_setopt(c.h, CURLOPT_WRITEDATA, static_cast<QFile *>(&temporal));
    curl_easy_setopt(c.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.h, CURLOPT_XFERINFOFUNCTION, Progreso);
    curl_easy_setopt(c.h, CURLOPT_XFERINFODATA, &progreso);
    const CURLcode r = curl_easy_perform(c.h);
    // Tested before the code, because a cancelled transfer also returns an error and would
    // otherwise count as Fallida.
    if (progreso.bolCancelado)
        return Cancelada;
    if (r != CURLE_OK) {
        pustError = Error(c, r);
        return Fallida;
    }
    // Buffered bytes can still fail to reach the disk, so they are forced out before the file
    // takes its final name.
    if (!temporal.flush()) {
        pustError = Tr("No se pudo escribir en la carpeta %1.").arg(destino.absolutePath());
        return Fallida;
    }
    // Renaming does not overwrite an existing file, so the old one has to go first.
    QFile::remove(pustDestino);
    if (!temporal.rename(pustDestino)) {
        pustError = Tr("No se pudo escribir el archivo %1.").arg(pustDestino);
        return Fallida;
    }
    // The object now carries the final name and would delete the finished file when it goes out of
    // scope.
    temporal.setAutoRemove(false);
    return Completa;
}
