#pragma once
#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <utility>
#include "QZDateTime.h"

class QNetworkAccessManager;
class TQZDataSet;
class TCampos_QZ;
enum class TCamposQZ : quint16;
class IHiloMediciones;

// A login to the GPS platform: the connection key of the links that share it and
// the hash the platform gave at login (empty while not logged in).
struct TConexionApi
{
    QString ustDatosConexion;
    QString ustHashActivo;
};

// The worker thread's client of the Navixy GPS platform. Create it inside the
// thread that uses it: it owns that thread's HTTP manager and waits for each answer
// in a local event loop. The logins (arrConexionesApi) live as long as the object.
//
// Installation settings: [Navixy] UrlBase, the API's base address with its version
// path; [Navixy] TiempoEsperaSeg, the time-out of one request in seconds.
class TClienteNavixy
{
    Q_DECLARE_TR_FUNCTIONS(TClienteNavixy)

public:
    TClienteNavixy(IHiloMediciones &pHilo, const TCampos_QZ &pCampos);
    ~TClienteNavixy();
    TClienteNavixy(const TClienteNavixy &) = delete;
    TClienteNavixy &operator=(const TClienteNavixy &) = delete;

    // The connection step of a pass: walks every row of the links dataset, filtered
    // to the GPS links (ID_FUENTES_EXTERNAS null).
    void preparaConexApi(TQZDataSet &pLigas);
    // Logs entry pintIndice in; false with the platform's description on a refused
    // login. A transport failure (no answer, time-out, HTTP error, not JSON) raises.
    bool ConectaNavixy(qint16 pintIndice, const QString &pustLogin, const QString &pustContrasenia,
                       QString &pustError);
    // The key's hash, logging in again when it is empty; empty when the key has no
    // entry or the login failed.
    QString getUstHash(const QString &pustDatosConexion, const QString &pustLogin,
                       const QString &pustContrasenia, QString &pustError);
    void limpiaUstHash(const QString &pustDatosConexion);
    // Reads and registers the newest reading of the link that pLigas stands on, with
    // the measurement definition of pMedicion; every failure is logged. pFuente is
    // not used (the readers share one signature).
    void procesaFuenteExtAPI(const TQZDataSet &pLigas, const TQZDataSet &pFuente, const TQZDataSet &pMedicion,
                             qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo);

    // Exactly "yyyy-mm-dd hh:nn:ss" of the platform; raises for a text that does not fit.
    static TDateTime FechaJsonNavixy(const QString &pustFecha);
    // A reading's date: FechaJsonNavixy, not before [Navixy] FechaMinima nor more than
    // [Navixy] MargenFuturoHoras past the thread's clock; raises otherwise.
    TDateTime FechaLectura(const QString &pustFecha) const;
    // The engine codes as INFO_EXTRA holds them: cut at a separator, with "…", when longer.
    static QString CodigosCabenEnInfoExtra(const QString &pustCodigos);
    // VALOR_ID_EXTERNO||TABLA_PAGINA||CAMPO_ID_EXTERNO||CAMPO_DT_LECT_MED of the current link.
    QString DatosConexion(const TQZDataSet &pLigas) const;

    const QList<TConexionApi> &arrConexionesApi() const { return FarrConexionesApi; }
    const QUrl &UrlBase() const { return FUrlBase; }
    int TiempoEsperaMs() const { return FintTiempoEsperaMs; }

private:
    bool existeEnArreglo(const QString &pustDatosConexion, qint16 &pintIndice) const;
    qint16 agregaArreglo(const QString &pustDatosConexion);
    // POST of a form to a resource below the base address; the answer's JSON object.
    QJsonObject Ejecuta(const QString &pustRecurso, const QList<std::pair<QString, QString>> &pParametros);
    QVariant Valor(const TQZDataSet &pDatos, TCamposQZ pCampo) const;
    QString Campo(const TQZDataSet &pDatos, TCamposQZ pCampo) const { return Valor(pDatos, pCampo).toString(); }

    IHiloMediciones &FHilo;
    const TCampos_QZ &FCampos;
    std::unique_ptr<QNetworkAccessManager> RESTClient1;
    QList<TConexionApi> FarrConexionesApi;
    QUrl FUrlBase;
    int FintTiempoEsperaMs = 30000;
};
