#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

class QThread;
class QTcpServer;

// One request as the fake server received it.
struct TPeticionHttp
{
    QByteArray bytMetodo;
    // Path and query as sent ("/v2/user/auth?").
    QByteArray bytRuta;
    QMap<QByteArray, QByteArray> mapEncabezados; // names in lower case
    QByteArray bytCuerpo;
    // The body read as an application/x-www-form-urlencoded form.
    QMap<QString, QString> Formulario() const;
};

struct TRespuestaHttp
{
    int intEstado = 200;
    QByteArray bytCuerpo;
    QByteArray bytTipo = "application/json";
    // Milliseconds before the answer is sent.
    int intDemoraMs = 0;
    // Further header lines ("Proxy-Authenticate: Basic realm=x").
    QList<QByteArray> lstEncabezados;
};

// An HTTP/1.1 server on 127.0.0.1 (a free port) running in a thread of its own, so
// that a client blocking its own thread is still answered. Each connection carries
// one request and is closed after the answer.
class TServidorHttpFalso
{
public:
    using TManejador = std::function<TRespuestaHttp(const TPeticionHttp &)>;

    // pManejador runs on the server's thread.
    explicit TServidorHttpFalso(TManejador pManejador);
    // HTTPS with the certificate and private key of these PEM files.
    TServidorHttpFalso(TManejador pManejador, const QString &pustCertificado, const QString &pustClave);
    ~TServidorHttpFalso();
    TServidorHttpFalso(const TServidorHttpFalso &) = delete;
    TServidorHttpFalso &operator=(const TServidorHttpFalso &) = delete;

    quint16 Puerto() const { return FintPuerto; }
    // "http://127.0.0.1:PORT" ("https" with a certificate)
    QString UrlBase() const;
    QList<TPeticionHttp> Peticiones() const;
    void LimpiaPeticiones();

private:
    friend class TServidorHttpFalsoHilo;
    void Registra(const TPeticionHttp &pPeticion);
    void Inicia(const QByteArray &pbytCertificado, const QByteArray &pbytClave);

    TManejador FManejador;
    mutable QMutex FMutex;
    QList<TPeticionHttp> FPeticiones;
    std::unique_ptr<QThread> FHilo;
    quint16 FintPuerto = 0;
    bool FbolTls = false;
};

// Files served by path ("/Update10/x.zip"), 404 for any other; changed while a server answers.
class TArchivosHttp
{
public:
    void Limpia();
    void Pon(const QByteArray &pbytRuta, const QByteArray &pbytDatos);
    void Quita(const QByteArray &pbytRuta);
    TRespuestaHttp Responde(const TPeticionHttp &pPeticion) const;
    TServidorHttpFalso::TManejador Manejador() const
    {
        return [this](const TPeticionHttp &p) { return Responde(p); };
    }

private:
    mutable QMutex FMutex;
    QMap<QByteArray, QByteArray> FArchivos;
};
