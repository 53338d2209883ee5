#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include "QZDateTime.h"
#include "modDiasLaborables.h"
#include "modFueraServicio.h"

class TQZDataSet;
class TdmCliMtto;
class TfrmModDatos;

// Calculation kinds of a plan activity.
enum class eTipoCalculo { eSimple = 0, eSemana = 1, eMesDiaMes = 2, eMesDiaSem = 3, eAnuDiaAnu = 4, eAnuDiaSem = 5 };
// Which work-order period CalculaInicioFinDePeriodo gives: the one holding the date, or the next.
enum class TjTipoCalcPeriodo { ePrimerPeriodo = 0, eProximoPeriodo = 1 };

// The next maintenance of one plan activity of an equipment: from the last date
// for plans by date, from the readings for plans by reading; also the due dates
// inside a range, the previous date, the bounds of a work-order period and the
// reading projected at a date. Holidays and out-of-service periods are read once
// into the caches below and kept; nothing is written.
//
// Use: set frmDatos and DiaSemanaLabora, then AsignaPropiedades, then
// FechaSistema and FechaMaxParaLect when needed (AsignaPropiedades clears them),
// then a Get_ method; the results stay in the result properties until the next
// AsignaPropiedades. Failures of the calendar queries end in MSG_ERROR with the
// empty date as result; the others raise EQZError.
class TCalculaPeriodos : public QObject
{
    Q_OBJECT
public:
    explicit TCalculaPeriodos(QObject *pOwner = nullptr);
    ~TCalculaPeriodos() override;

    TfrmModDatos *frmDatos() const { return FfrmDatos; }
    void AsignafrmDatos(TfrmModDatos *pfrmDatos);

    TDateTime FechaSistema() const { return FFechaSistema; }
    void AsignaFechaSistema(TDateTime pValor) { FFechaSistema = pValor; }
    int Frecuencia() const { return FFrecuencia; }
    void AsignaFrecuencia(int pValor) { FFrecuencia = pValor; }
    bool EsLectura() const { return FEsLectura; }
    void AsignaEsLectura(bool pValor) { FEsLectura = pValor; }
    int Periodo() const { return FPeriodo; }
    void AsignaPeriodo(int pValor) { FPeriodo = pValor; }
    eTipoCalculo TipoCalculo() const { return FTipoCalculo; }
    void AsignaTipoCalculo(eTipoCalculo pValor) { FTipoCalculo = pValor; }
    int PeriodoExtra() const { return FPeriodoExtra; }
    void AsignaPeriodoExtra(int pValor) { FPeriodoExtra = pValor; }
    TQZDataSet *DiasNoLabora() const { return FDiasNoLabora; }
    void AsignaDiasNoLabora(TQZDataSet *pValor) { FDiasNoLabora = pValor; }
    QString DiaSemanaLabora() const { return FDiaSemanaLabora; }
    void AsignaDiaSemanaLabora(const QString &pValor) { FDiaSemanaLabora = pValor; }
    int Promedio() const { return FPromedio; }
    void AsignaPromedio(int pValor) { FPromedio = pValor; }
    bool EsModUsuario() const { return FEsModUsuario; }
    void AsignaEsModUsuario(bool pValor) { FEsModUsuario = pValor; }
    bool EsPrimerManto() const { return FEsPrimerManto; }
    void AsignaEsPrimerManto(bool pValor) { FEsPrimerManto = pValor; }
    TDateTime FechaUlt() const { return FFechaUlt; }
    void AsignaFechaUlt(TDateTime pValor) { FFechaUlt = pValor; }
    int FrecuenciaParaLect() const { return FFrecuenciaParaLect; }
    void AsignaFrecuenciaParaLect(int pValor) { FFrecuenciaParaLect = pValor; }
    TDateTime LectFechaUlt() const { return FLectFechaUlt; }
    void AsignaLectFechaUlt(TDateTime pValor) { FLectFechaUlt = pValor; }
    TDateTime LectFechaHora() const { return FLectFechaHora; }
    void AsignaLectFechaHora(TDateTime pValor) { FLectFechaHora = pValor; }
    qint64 LectValor() const { return FLectValor; }
    void AsignaLectValor(qint64 pValor) { FLectValor = pValor; }
    int Id_Equipo() const { return FId_Equipo; }
    void AsignaId_Equipo(int pValor) { FId_Equipo = pValor; }
    TDateTime ProxFechaMantoCalc() const { return FProxFechaMantoCalc; }
    void AsignaProxFechaMantoCalc(TDateTime pValor) { FProxFechaMantoCalc = pValor; }
    bool EsForzarMultiplosLect() const { return FEsForzarMultiplosLect; }
    void AsignaEsForzarMultiplosLect(bool pValor) { FEsForzarMultiplosLect = pValor; }
    TDateTime FechaMaxParaLect() const { return FFechaMaxParaLect; }
    void AsignaFechaMaxParaLect(TDateTime pValor) { FFechaMaxParaLect = pValor; }
    int PeriodoExtra2() const { return FPeriodoExtra2; }
    void AsignaPeriodoExtra2(int pValor) { FPeriodoExtra2 = pValor; }
    int Id_Cat_Plan_Uni() const { return FId_Cat_Plan_Uni; }
    void AsignaId_Cat_Plan_Uni(int pValor) { FId_Cat_Plan_Uni = pValor; }
    TDateTime FC_SIG_MANTO_ORIG() const { return FFC_SIG_MANTO_ORIG; }
    void AsignaFC_SIG_MANTO_ORIG(TDateTime pValor) { FFC_SIG_MANTO_ORIG = pValor; }
    qint64 LECT_SIG_NO_DEF() const { return FLECT_SIG_NO_DEF; }
    void AsignaLECT_SIG_NO_DEF(qint64 pValor) { FLECT_SIG_NO_DEF = pValor; }
    TDateTime FC_SIG_MANTO_MAX() const { return FFC_SIG_MANTO_MAX; }
    void AsignaFC_SIG_MANTO_MAX(TDateTime pValor) { FFC_SIG_MANTO_MAX = pValor; }
    TDateTime FC_SIG_MANTO_AJUSTE() const { return FFC_SIG_MANTO_AJUSTE; }
    void AsignaFC_SIG_MANTO_AJUSTE(TDateTime pValor) { FFC_SIG_MANTO_AJUSTE = pValor; }
    TDateTime FC_SIG_MANTO() const { return FFC_SIG_MANTO; }
    void AsignaFC_SIG_MANTO(TDateTime pValor) { FFC_SIG_MANTO = pValor; }
    qint64 LECT_SIG_MANTO() const { return FLECT_SIG_MANTO; }
    void AsignaLECT_SIG_MANTO(qint64 pValor) { FLECT_SIG_MANTO = pValor; }
    TDateTime FC_SIG_NO_DEF() const { return FFC_SIG_NO_DEF; }
    void AsignaFC_SIG_NO_DEF(TDateTime pValor) { FFC_SIG_NO_DEF = pValor; }
    TDateTime FC_SIG_MANTO_FSERV() const { return FFC_SIG_MANTO_FSERV; }
    void AsignaFC_SIG_MANTO_FSERV(TDateTime pValor) { FFC_SIG_MANTO_FSERV = pValor; }
    int PeriodoOrig() const { return FPeriodoOrig; }
    void AsignaPeriodoOrig(int pValor) { FPeriodoOrig = pValor; }
    QString MSG_ERROR() const { return FMSG_ERROR; }
    void AsignaMSG_ERROR(const QString &pValor) { FMSG_ERROR = pValor; }

    void LimpiaCampos();
    void AsignaPropiedades(bool pblnEsLectura, bool pblnEsModUsuario, bool pblnEsPrimerManto, int pintIdEquipo,
                           int pintId_Cat_Plan_Uni, int pintPeriodoOrig, int pintPeriodo, int pintPeriodoExtra,
                           int pintPeriodoExtra2, int pintFrecuencia, int pintFrecuenciaParaLect, int pintPromedio,
                           qint64 pintLectValor, TDateTime pdtmFecha, TDateTime pdtmLectFecha,
                           TDateTime pdtmProxFechaMantoCalc, eTipoCalculo pTipoCalculo, bool pblnEsForzarMultiplosLect);
    // Next date of a date plan; for a reading plan its date cap.
    TDateTime Get_ProxFecha();
    TDateTime Get_ProxLectFecha(bool pblnCalculaLimitadoPorFecha);
    qint64 Get_ProxLectVal();
    // Date variants are QDateTime (invalid for the empty date); a date plan's maximum is -700000 as an int.
    void Get_ProximoMatto(bool pblnEsLectura, TDateTime &pdtmFechaProxMatto, TDateTime &pdtmFechaHoraProxMatto,
                          QVariant &pdtmFechaProxMttoOrig, QVariant &pdtmFechaProxMattoMax, qint64 &pintLectProxMatto);
    void Get_ProximoMantoFin_Lect(TDateTime &pdtmFechaProxMattoFin, TDateTime &pdtmFechaHoraProxMattoFin,
                                  qint64 &pintLectProxMattoFin);
    TDateTime Get_AntFecha();
    qint64 Get_LectCalc(TDateTime pdtmFechaNueva, TDateTime pdtmFLectFecha, double pdblFLectValor,
                        double pdblFPromedio);
    bool FechaMantoEnFueraServicio(TDateTime pdtmFecha);
    void CalculaInicioFinDePeriodo(int pintIdTipoPeriodoOT, int pintPrimerDyaSemOT, int pintDiaMesOT,
                                   TDateTime pdtmFechaRef, TjTipoCalcPeriodo pTipoDeCalcPer, TDateTime &pdtmFechaIni,
                                   TDateTime &pdtmFechaFin);
    // Dates as "YYYYMMDD"; false when psltFechas is none or stays empty.
    bool CalendarioDeActividades(TDateTime pdtmFechaRangoIni, TDateTime pdtmFechaRangoFin, bool pblnOmitePrimero,
                                 QStringList *psltFechas, QStringList *psltLecturas);
    bool CalendarioDeActividadesOT(TDateTime pdtmOTPeriodDateFirst, TDateTime pdtmOTPeriodDateLast,
                                   QStringList *psltFechas, QStringList *psltLecturas);

    // Loaded on first need and kept (a test may fill them): holidays by date, the
    // same by day and month, out-of-service periods by equipment and start.
    std::unique_ptr<TQZDataSet> cdsCatFestivo, cdsCatFestivo2, cdsFueraServ;

private:
    bool EsDiaFestivoCds(TDateTime pdtmFecha);
    TDateTime FechaLaborableCds(const QString &pustSemana, TDateTime pdtmFecha);
    void AjustaFechasMaximas();
    TDateTime SumaPeriodos(int pintNum, int pintPeriodo, TDateTime pdtmFecha) const;
    TDateTime SigDiaSemana(int pintDiaSemana, int pintNum, bool pbolSalta, TDateTime pdtmFecha) const;
    TDateTime AntDiaSemana(int pintDiaSemana, int pintNum, TDateTime pdtmFecha) const;
    TDateTime DiaDelMes(int pintDia, TDateTime pdtmFecha) const;
    TDateTime DiaSemanaDelMes(int pintDiaSemana, int pintOrdinal, TDateTime pdtmFecha) const;
    TDateTime ProxFechaSemana();
    TDateTime ProxFechaMesDiaMes();
    TDateTime ProxFechaMesDiaSem();
    TDateTime ProxFechaAnuDiaAnu();
    TDateTime ProxFechaAnuDiaSem();
    qint64 CalculaLectSiguiente(qint64 pintLect);
    void CargaFestivosPorFecha();
    void CargaFestivosPorDiaMes();
    void CargaFueraServ();
    bool CargaUltimasLecturas();
    TDateTime FechaDeLectura(qint64 pintLectura);
    const TFestivos &Festivos();
    // Whether a calendar goes on from pdtmAnterior to the inner component's pdtmSiguiente;
    // the inner error text becomes this component's.
    bool SiguienteDelCalendario(const TCalculaPeriodos &pInterno, TDateTime pdtmAnterior, TDateTime pdtmSiguiente);

    TdmCliMtto *dmCliMtto = nullptr;
    TDateTime FFechaSistema = 0;
    int FFrecuencia = 0;
    bool FEsLectura = false;
    int FPeriodo = 0;
    eTipoCalculo FTipoCalculo = eTipoCalculo::eSimple;
    int FPeriodoExtra = 0;
    TQZDataSet *FDiasNoLabora = nullptr;
    QString FDiaSemanaLabora;
    int FPromedio = 0;
    bool FEsModUsuario = false;
    bool FEsPrimerManto = false;
    TDateTime FFechaUlt = 0;
    int FFrecuenciaParaLect = 0;
    TDateTime FLectFechaUlt = 0;
    TDateTime FLectFechaHora = 0;
    qint64 FLectValor = 0;
    int FId_Equipo = 0;
    TDateTime FProxFechaMantoCalc = 0;
    bool FEsForzarMultiplosLect = false;
    TDateTime FFechaMaxParaLect = 0;
    int FPeriodoExtra2 = 0;
    int FId_Cat_Plan_Uni = 0;
    TDateTime FFC_SIG_MANTO_ORIG = 0;
    qint64 FLECT_SIG_NO_DEF = 0;
    TDateTime FFC_SIG_MANTO_MAX = 0;
    TDateTime FFC_SIG_MANTO_AJUSTE = 0;
    TDateTime FFC_SIG_MANTO = 0;
    qint64 FLECT_SIG_MANTO = 0;
    TDateTime FFC_SIG_NO_DEF = 0;
    TDateTime FFC_SIG_MANTO_FSERV = 0;
    int FPeriodoOrig = 0;
    QString FMSG_ERROR;
    TfrmModDatos *FfrmDatos = nullptr;

    // The known readings of CargaUltimasLecturas.
    qint64 FintUltLect = 0, FintAntLect = 0;
    TDateTime FdtUltLect = 0, FdtAntLect = 0;
    // The holiday lookup and the cache rows it was built from.
    TFestivos FFestivos;
    const TQZDataSet *FFestivosDe = nullptr;
    int FintFestivosFilas = -1;
    TPeriodosFueraServ FPeriodosFueraServ;
};
