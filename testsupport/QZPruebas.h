#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>
#include <ostream>
#include "grDialAdvMessage.h"

// Records every message and answers it: from the queued answers first, then with the
// button that starts focused (a progress dialog runs its event to the end). Installed
// for its lifetime.
class TSinkMensajes
{
public:
    TSinkMensajes();
    ~TSinkMensajes();
    TSinkMensajes(const TSinkMensajes &) = delete;
    TSinkMensajes &operator=(const TSinkMensajes &) = delete;

    // The result the caller gets (a result code, or a 0-based caption index).
    void Responde(int pintRespuesta) { FRespuestas.append({pintRespuesta, {}, false}); }
    // The button a person presses; a button the message does not show fails the call.
    void Pulsa(TMsgBtn pBoton) { FRespuestas.append({ResultadoBoton(pBoton), {}, true}); }
    void Pulsa(const QString &pustCaption) { FRespuestas.append({0, pustCaption, true}); }
    const QList<TAdvMensaje> &Mensajes() const { return FMensajes; }
    QStringList Contenidos() const;
    void Limpia() { FMensajes.clear(); }

private:
    struct TRespuesta
    {
        int intValor;
        QString ustCaption;
        bool bolPulsacion;
    };
    int Contesta(const TAdvMensaje &m);
    QList<TAdvMensaje> FMensajes;
    QList<TRespuesta> FRespuestas;
};

// Host, port and account of a private server started by a fixture.
struct TServidorPrueba
{
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString datadir;
    QString socket;
    // FTP servers: their command log and, with TLS, the test CA.
    QString log;
    QString ca;
};

// Reads the state file that the fixture "mariadb" or "firebird" wrote; throws
// EQZError when the server was not started.
TServidorPrueba ServidorPrueba(const QString &pustNombre);

// How the engine of an open connection would run a query, without running it: Firebird's
// plan text, or the indexes of MariaDB's EXPLAIN (column "key", one per line). EQZError on failure.
QString PlanConsulta(QSqlDatabase pDb, const QString &pustSQL);

// The rows of a query on an open connection; EQZError with the query and the engine's text on failure.
QList<QVariantList> FilasConsulta(QSqlDatabase pDb, const QString &pustSQL);

// Copies libGarvinol.so (pustBiblioteca) into the folder with the libraries it finds beside
// itself (libRombat.so of the same build folder).
bool CopiaGarvinol(const QString &pustBiblioteca, const QString &pustCarpeta);

// A unique connection name for QSqlDatabase::addDatabase.
QString NombreConexionUnico(const QString &pustPrefijo);

// An embedded Firebird database in a temporary folder, removed afterwards.
class TFbTemporal
{
public:
    explicit TFbTemporal(const QString &pustArchivo = QStringLiteral("prueba.fdb"));
    ~TFbTemporal();
    TFbTemporal(const TFbTemporal &) = delete;
    TFbTemporal &operator=(const TFbTemporal &) = delete;

    const QString &Ruta() const { return FustRuta; }
    QString Carpeta() const { return FDir.path(); }
    // An open Qt connection to the database (opened on first use).
    QSqlDatabase Db();

private:
    QTemporaryDir FDir;
    QString FustRuta;
    QString FustConexion;
};

// A database on the private Firebird server, dropped afterwards.
class TFbServidorTemporal
{
public:
    explicit TFbServidorTemporal(const QString &pustArchivo);
    ~TFbServidorTemporal();
    TFbServidorTemporal(const TFbServidorTemporal &) = delete;
    TFbServidorTemporal &operator=(const TFbServidorTemporal &) = delete;

    const TServidorPrueba &Servidor() const { return FServidor; }
    // "127.0.0.1/PORT:file"
    const QString &Nombre() const { return FustNombre; }
    QSqlDatabase Db();

private:
    TServidorPrueba FServidor;
    QString FustNombre;
    QString FustConexion;
};

// A database on a private MariaDB server (the fixture pustServidor), dropped afterwards.
class TMariaTemporal
{
public:
    explicit TMariaTemporal(const QString &pustBase, const QString &pustServidor = QStringLiteral("mariadb"));
    ~TMariaTemporal();
    TMariaTemporal(const TMariaTemporal &) = delete;
    TMariaTemporal &operator=(const TMariaTemporal &) = delete;

    const TServidorPrueba &Servidor() const { return FServidor; }
    const QString &Base() const { return FustBase; }
    QSqlDatabase Db();

private:
    TServidorPrueba FServidor;
    QString FustBase;
    QString FustConexion;
};

// An installation settings file with that text, in use while it lives.
class TAjustesTemporales
{
public:
    explicit TAjustesTemporales(const QByteArray &pContenido);
    ~TAjustesTemporales();
    TAjustesTemporales(const TAjustesTemporales &) = delete;
    TAjustesTemporales &operator=(const TAjustesTemporales &) = delete;

private:
    QTemporaryDir FDir;
};

// While it lives, the calling thread has no file-permission capabilities in effect
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER): root meets file modes as anyone else.
class TSinCapacidadesArchivo
{
public:
    TSinCapacidadesArchivo();
    ~TSinCapacidadesArchivo();
    TSinCapacidadesArchivo(const TSinCapacidadesArchivo &) = delete;
    TSinCapacidadesArchivo &operator=(const TSinCapacidadesArchivo &) = delete;

private:
    quint32 FAntes[6] = {};
};

// The project's source folder (test data lies under it).
QString RutaFuentes();

// Readable QString values in test failures.
void PrintTo(const QString &pustTexto, std::ostream *pSalida);
