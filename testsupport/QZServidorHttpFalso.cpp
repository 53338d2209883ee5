#include "QZServidorHttpFalso.h"
#include <QHostAddress>
#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include "QZError.h"

QMap<QString, QString> TPeticionHttp::Formulario() const
{
    QMap<QString, QString> mapCampos;
    for (const QByteArray &bytPar : bytCuerpo.split('&')) {
        if (bytPar.isEmpty())
            continue;
        const int intIgual = bytPar.indexOf('=');
        QByteArray bytNombre = intIgual < 0 ? bytPar : bytPar.left(intIgual);
        QByteArray bytValor = intIgual < 0 ? QByteArray() : bytPar.mid(intIgual + 1);
        bytNombre.replace('+', ' ');
        bytValor.replace('+', ' ');
        mapCampos.insert(QUrl::fromPercentEncoding(bytNombre), QUrl::fromPercentEncoding(bytValor));
    }
    return mapCampos;
}

namespace {

QByteArray TextoEstado(int pintEstado)
{
    switch (pintEstado) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Complete request at the start of pbytBuffer, or false while bytes are missing.
bool LeePeticion(const QByteArray &pbytBuffer, TPeticionHttp &pPeticion)
{
    const int intFin = pbytBuffer.indexOf("\r\n\r\n");
    if (intFin < 0)
        return false;
    const QList<QByteArray> lstLineas = pbytBuffer.left(intFin).split('\n');
    const QList<QByteArray> lstInicio = lstLineas.value(0).trimmed().split(' ');
    pPeticion.bytMetodo = lstInicio.value(0);
    pPeticion.bytRuta = lstInicio.value(1);
    qsizetype intLargo = 0;
    for (qsizetype i = 1; i < lstLineas.size(); ++i) {
        const QByteArray bytLinea = lstLineas[i].trimmed();
        const int intDosPuntos = bytLinea.indexOf(':');
        if (intDosPuntos <= 0)
            continue;
        const QByteArray bytNombre = bytLinea.left(intDosPuntos).trimmed().toLower();
        const QByteArray bytValor = bytLinea.mid(intDosPuntos + 1).trimmed();
        pPeticion.mapEncabezados.insert(bytNombre, bytValor);
        if (bytNombre == "content-length")
            intLargo = bytValor.toLongLong();
    }
    if (pbytBuffer.size() < intFin + 4 + intLargo)
        return false;
    pPeticion.bytCuerpo = pbytBuffer.mid(intFin + 4, intLargo);
    return true;
}

} // namespace

// Lives in the server's thread and owns the listening socket.
class TServidorHttpFalsoHilo : public QObject
{
public:
    explicit TServidorHttpFalsoHilo(TServidorHttpFalso *pDueno) : FDueno(pDueno) {}

    quint16 Escucha(const QByteArray &pbytCertificado, const QByteArray &pbytClave)
    {
        if (pbytCertificado.isEmpty()) {
            FServidor = new QTcpServer(this);
        } else {
            auto *pSsl = new QSslServer(this);
            QSslConfiguration configuracion = QSslConfiguration::defaultConfiguration();
            configuracion.setLocalCertificate(QSslCertificate(pbytCertificado, QSsl::Pem));
            configuracion.setPrivateKey(QSslKey(pbytClave, QSsl::Rsa, QSsl::Pem));
            configuracion.setPeerVerifyMode(QSslSocket::VerifyNone);
            pSsl->setSslConfiguration(configuracion);
            FServidor = pSsl;
        }
        if (!FServidor->listen(QHostAddress::LocalHost, 0))
            return 0;
        // Emitted once a connection is ready (after the handshake for TLS).
        QObject::connect(FServidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *pSocket = FServidor->nextPendingConnection())
                Atiende(pSocket);
        });
        return FServidor->serverPort();
    }

private:
    void Atiende(QTcpSocket *pSocket)
    {
        auto pBuffer = std::make_shared<QByteArray>();
        auto pAtendido = std::make_shared<bool>(false);
        QObject::connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
        QObject::connect(pSocket, &QTcpSocket::readyRead, pSocket, [this, pSocket, pBuffer, pAtendido] {
            pBuffer->append(pSocket->readAll());
            TPeticionHttp peticion;
            if (*pAtendido || !LeePeticion(*pBuffer, peticion))
                return;
            *pAtendido = true;
            FDueno->Registra(peticion);
            const TRespuestaHttp respuesta = FDueno->FManejador(peticion);
            QPointer<QTcpSocket> pGuardia(pSocket);
            auto envia = [pGuardia, respuesta] {
                if (!pGuardia || pGuardia->state() != QAbstractSocket::ConnectedState)
                    return;
                QByteArray bytSalida = "HTTP/1.1 " + QByteArray::number(respuesta.intEstado) + ' '
                                       + TextoEstado(respuesta.intEstado) + "\r\n";
                bytSalida += "Content-Type: " + respuesta.bytTipo + "\r\n";
                for (const QByteArray &bytLinea : respuesta.lstEncabezados)
                    bytSalida += bytLinea + "\r\n";
                bytSalida += "Content-Length: " + QByteArray::number(respuesta.bytCuerpo.size()) + "\r\n";
                bytSalida += "Connection: close\r\n\r\n";
                bytSalida += respuesta.bytCuerpo;
                pGuardia->write(bytSalida);
                pGuardia->disconnectFromHost();
            };
            if (respuesta.intDemoraMs > 0)
                QTimer::singleShot(respuesta.intDemoraMs, pSocket, envia);
            else
                envia();
        });
    }

    TServidorHttpFalso *FDueno;
    QTcpServer *FServidor = nullptr;
};

TServidorHttpFalso::TServidorHttpFalso(TManejador pManejador)
    : FManejador(std::move(pManejador)), FHilo(std::make_unique<QThread>())
{
    Inicia({}, {});
}

TServidorHttpFalso::TServidorHttpFalso(TManejador pManejador, const QString &pustCertificado,
                                       const QString &pustClave)
    : FManejador(std::move(pManejador)), FHilo(std::make_unique<QThread>()), FbolTls(true)
{
    auto lee = [](const QString &pustRuta) {
        QFile archivo(pustRuta);
        if (!archivo.open(QIODevice::ReadOnly))
            throw EQZError(QStringLiteral("No se pudo leer %1.").arg(pustRuta));
        return archivo.readAll();
    };
    Inicia(lee(pustCertificado), lee(pustClave));
}

void TServidorHttpFalso::Inicia(const QByteArray &pbytCertificado, const QByteArray &pbytClave)
{
    FHilo->start();
    auto *pHilo = new TServidorHttpFalsoHilo(this);
    pHilo->moveToThread(FHilo.get());
    QMetaObject::invokeMethod(
        pHilo, [&] { FintPuerto = pHilo->Escucha(pbytCertificado, pbytClave); }, Qt::BlockingQueuedConnection);
    QObject::connect(FHilo.get(), &QThread::finished, pHilo, &QObject::deleteLater);
    if (FintPuerto == 0) {
        FHilo->quit();
        FHilo->wait();
        throw EQZError(QStringLiteral("El servidor HTTP de prueba no pudo escuchar en 127.0.0.1."));
    }
}

TServidorHttpFalso::~TServidorHttpFalso()
{
    FHilo->quit();
    FHilo->wait();
}

QString TServidorHttpFalso::UrlBase() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(FbolTls ? QStringLiteral("https") : QStringLiteral("http")).arg(FintPuerto);
}

QList<TPeticionHttp> TServidorHttpFalso::Peticiones() const
{
    QMutexLocker bloqueo(&FMutex);
    return FPeticiones;
}

void TServidorHttpFalso::LimpiaPeticiones()
{
    QMutexLocker bloqueo(&FMutex);
    FPeticiones.clear();
}

void TServidorHttpFalso::Registra(const TPeticionHttp &pPeticion)
{
    QMutexLocker bloqueo(&FMutex);
    FPeticiones.append(pPeticion);
}

void TArchivosHttp::Limpia()
{
    QMutexLocker l(&FMutex);
    FArchivos.clear();
}

void TArchivosHttp::Pon(const QByteArray &pbytRuta, const QByteArray &pbytDatos)
{
    QMutexLocker l(&FMutex);
    FArchivos.insert(pbytRuta, pbytDatos);
}

void TArchivosHttp::Quita(const QByteArray &pbytRuta)
{
    QMutexLocker l(&FMutex);
    FArchivos.remove(pbytRuta);
}

TRespuestaHttp TArchivosHttp::Responde(const TPeticionHttp &pPeticion) const
{
    QMutexLocker l(&FMutex);
    TRespuestaHttp r;
    r.bytTipo = "application/octet-stream";
    if (FArchivos.contains(pPeticion.bytRuta))
        r.bytCuerpo = FArchivos.value(pPeticion.bytRuta);
    else
        r.intEstado = 404;
    return r;
}
