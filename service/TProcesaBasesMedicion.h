#pragma once
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include "QZDateTime.h"

class TfrmModDatos;
class TdtmModDatosSvrPublico;
class TTab_QZ;
class TCampos_QZ;

// The measurement routines of a worker thread, on its own connection, folio module,
// catalogues and log list (all owned by the thread).
class TProcesaBasesMedicion
{
    Q_DECLARE_TR_FUNCTIONS(TProcesaBasesMedicion)
public:
    // Reading status of EstatusUltimaMedicion.
    static constexpr int EST_FUERA_LIMITE = 0;
    static constexpr int EST_CERCA_LIMITE = 1;
    static constexpr int EST_NORMAL = 2;

    TProcesaBasesMedicion(TfrmModDatos &pFrmModDatosXHilo, TdtmModDatosSvrPublico &pSvrPublico, TTab_QZ &pTablas,
                          TCampos_QZ &pCampos, QStringList &pStrLstLogProcesos);

    // False (and logged) for a condition-type value other than 1, 3 or 5.
    bool validaTipoMed(qint16 pintMedTipo, double pdblValor);

    // Writes the reading, moves the link's next update and keeps its alert row, in one
    // transaction. False when nothing was written: a reading of that second already
    // stored, or an error (rolled back); both logged.
    bool registraMedicion(qint64 pintIdEquipo, qint64 pintIdEquPlanAct, TDateTime pdtFechaMed, double pdblValor,
                          qint16 pintMedTipo, qint16 pintPorcentaje, qint16 pintOrigen, qint16 pintAlertaLiga,
                          double pdblValorMin, double pdblValorMax, TDateTime pdtPeriodicidad,
                          const QString &pustInfoExtra);

    // 0 out of limits, 1 near a limit (within the percentage), 2 normal.
    static int EstatusUltimaMedicion(int pintMedTipo, int pintPorcentaje, double pdblValor, double pdblValorMin,
                                     double pdblValorMax);

    // The value as the pattern "0.00" writes it, with "." ("12.345" -> "12.35").
    static QString FormatoMedicion(double pdblValor);
    // "dd/mm/yyyy hh:mm" with the separators of the default locale.
    static QString SelloTiempo(const QDateTime &pdtFecha);

private:
    // True when the reading of that second is stored; a failing lookup leaves its
    // message in pustError.
    bool Existe_MEDICION_EQU(qint64 pintIdEquipo, qint64 pintIdEquPlanAct, const QDateTime &pdtFechaMed,
                             QString &pustError);
    qint64 NuevoFolio(int pintIdSisTabla);
    void Ejecuta(const QString &pustSQL, const QVariantList &pValores = {});
    void Registra(const QString &pustLinea);

    TfrmModDatos &frmModDatosXHilo;
    TdtmModDatosSvrPublico &svrPublico;
    TTab_QZ &FTablas;
    TCampos_QZ &FCampos;
    QStringList &strLstLogProcesos;
};
