#pragma once
#include <QCoreApplication>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <memory>
#include <set>
#include <vector>
#include "QZDateTime.h"

class IHiloMediciones;
class TfrmModDatos;
class TTab_QZ;
class TCampos_QZ;
enum class TTablasQZ : quint8;
enum class TCamposQZ : quint16;

// An external database source met by the thread, with its own connection module.
struct TConexionBD
{
    qint64 intIdFuenteExt = 0;
    std::unique_ptr<TfrmModDatos> conexionExt;
};

// The worker thread's external-database sources (engines 0, 1, 2, 5, 6 of
// FUENTES_EXTERNAS) and the staging table MEDICIONES_EXTERNAS of its own database.
// Lives inside the thread that uses it; the connections (arrConExtBD) are kept
// and reopened from pass to pass and closed with the object.
class TFuentesExtBD
{
    Q_DECLARE_TR_FUNCTIONS(TFuentesExtBD)

public:
    // Source id of the links that read the staging table.
    static constexpr qint64 ID_FUENTE_EN_QZ = 999999999;

    // pConexHilo: the thread's own connection to its database.
    TFuentesExtBD(IHiloMediciones &pHilo, TfrmModDatos &pConexHilo, const TTab_QZ &pTablas,
                  const TCampos_QZ &pCampos);
    ~TFuentesExtBD();
    TFuentesExtBD(const TFuentesExtBD &) = delete;
    TFuentesExtBD &operator=(const TFuentesExtBD &) = delete;

    // The connection step of a pass over the links with an external source. A failing
    // source is logged and counted out; a failing read of FUENTES_EXTERNAS raises
    // EQZError, which ends the pass.
    // pIdsFuente: the source ids of the due links.
    void preparaConexExt(const std::set<qint64> &pIdsFuente);
    // Opens entry pintIndice with the source row; false with the reason.
    bool conectaFuenteExtBD(qint16 pintIndice, const QSqlRecord &pFuente, QString &pustError);
    // Index of a connected entry of the source, reconnecting it once; -1 when none.
    qint16 getIdArrConExtBD(const QSqlRecord &pFuente, qint64 pintIdFuente);

    // The readers: the newest reading of one link, validated and registered through the
    // thread. Every failure is logged and leaves the link due; nothing raises.
    void procesaFuenteExtBD(const QSqlRecord &pLiga, const QSqlRecord &pFuente, const QSqlRecord &pMedicion,
                            qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo);
    void procesaFuenteExtEnQZ(const QSqlRecord &pLiga, const QSqlRecord &pMedicion, qint16 pintPorcentaje,
                              qint16 pintAlerta, TDateTime pdtPeriodo);

    // Engine codes of the sources that this step connects.
    static bool EsMotorBD(int pintProveedor);

    const std::vector<TConexionBD> &arrConExtBD() const { return FarrConExtBD; }

private:
    bool existeEnArreglo(qint64 pintIdFuente, qint16 &pintIndice) const;
    qint16 agregaArreglo(qint64 pintIdFuente);
    void LeeFuenteExtBD(const QSqlRecord &pLiga, const QSqlRecord &pFuente, const QSqlRecord &pMedicion,
                        qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo);
    // validaTipoMed, then registraMedicion; true (and "OK" logged) when it was recorded.
    bool Registra(const QSqlRecord &pLiga, const QSqlRecord &pMedicion, TDateTime pdtFecha, double pdblValor,
                  qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo);
    void LogError(const QString &pustMensaje);
    QString Campo(TCamposQZ pCampo) const;
    QString Tabla(TTablasQZ pTabla) const;

    IHiloMediciones &FHilo;
    TfrmModDatos &FConexHilo;
    const TTab_QZ &FTablas;
    const TCampos_QZ &FCampos;
    std::vector<TConexionBD> FarrConExtBD;
};
