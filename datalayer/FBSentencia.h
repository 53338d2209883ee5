#pragma once
#include <QSqlDatabase>
#include <QVariant>
#include <memory>

// Firebird statements on the client API, over the attachment of an open Qt connection:
// prepared once and run in any transaction of that attachment (Qt's driver keeps a
// prepared statement on the transaction it first ran in). Failures raise EQZError
// with the server's text.

// A transaction of the attachment: read committed, waiting; read-only when asked.
class TFbTransaccion
{
public:
    explicit TFbTransaccion(const QSqlDatabase &pDb, bool pbolSoloLectura = false);
    ~TFbTransaccion(); // rolls back when still open
    TFbTransaccion(const TFbTransaccion &) = delete;
    TFbTransaccion &operator=(const TFbTransaccion &) = delete;
    void Confirma();
    void Deshace();
    bool Activa() const;

private:
    friend class TFbSentencia;
    struct TDatos;
    std::unique_ptr<TDatos> d;
};

// A prepared statement. Parameters are "?"; values: integers, doubles, texts, date-times,
// dates or null; a blob parameter takes bytes or a text (as UTF-8). Text blobs come back as QByteArray of their bytes, other values as Qt's
// Firebird driver gives them.
class TFbSentencia
{
public:
    // Prepared in pTrans, or in a read-only transaction of its own when none is given.
    TFbSentencia(const QSqlDatabase &pDb, const QString &pustSQL, TFbTransaccion *pTrans = nullptr);
    ~TFbSentencia();
    TFbSentencia(const TFbSentencia &) = delete;
    TFbSentencia &operator=(const TFbSentencia &) = delete;

    // Runs it in pTrans; a query is then read with Siguiente.
    void Ejecuta(TFbTransaccion &pTrans, const QVariantList &pValores = {});
    bool Siguiente();
    int Columnas() const;
    QString NombreColumna(int pintIndice) const;
    QVariant Valor(int pintIndice) const;
    // Rows changed by the last run (inserted, updated or deleted).
    qint64 FilasAfectadas() const;
    // Ends a query's cursor; the statement stays prepared.
    void Cierra();

private:
    struct TDatos;
    std::unique_ptr<TDatos> d;
};
