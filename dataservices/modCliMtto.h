#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <vector>
#include "QZDateTime.h"
#include "modFueraServicio.h"

class TDBXReader;
class TQZDataSet;
class TdmSvrMtto;
class TfrmModDatos;

// The error text of an equipment id of 0 or below.
QString TextoIdEquipoInvalido();

// The calendar questions of maintenance planning over TdmSvrMtto's readers:
// holidays, working days, the out-of-service shift of a maintenance date and the
// readings of an equipment around a date or a reading value. Every reader is
// copied at once into a dataset of the module, so no reader outlives the next
// statement. Nothing is cached between calls.
class TdmCliMtto : public QObject
{
    Q_OBJECT
public:
    explicit TdmCliMtto(QObject *pOwner = nullptr);
    ~TdmCliMtto() override;

    TfrmModDatos *frmDatos() const { return FfrmDatos; }
    // Also the connection module of dmSvrMtto.
    void AsignafrmDatos(TfrmModDatos *pfrmDatos);

    // Whether the date is a holiday: a holiday on its day, or a repeating one on its
    // day and month. Raises EQZError when the holidays cannot be read.
    bool EsDiaFestivo(TDateTime pFecha);
    // The first day from the date's whole day on that the working-week text marks
    // as working and that is not a holiday, at midnight. Raises EQZError when a
    // weekday's character of the text is missing or not a digit, when the week has
    // no working day, when no day qualifies within the bound of the search, or
    // when the holidays cannot be read.
    TDateTime FechaLaborable(TDateTime pdtmFecha, const QString &pustDiaSemanaLabora);
    bool FechaEnFueraServicio(qint64 pintIdEquLoc, TDateTime pdtFechaDesde, QString &pustError);
    // The calculated maintenance date pdtMantoHasta pushed forward by the days the
    // equipment is out of service after pdtMantoDesde. pustDiaSemanaLabora is not
    // used: moving to a working day is the caller's step. An equipment id of 0 or
    // below gives "Id de equipo no valido" in pustError. This form asks the database
    // for the periods of each window.
    TDateTime fueraDeServico_ProxFecha(qint64 pintIdEquipoLoc, TDateTime pdtMantoDesde, TDateTime pdtMantoHasta,
                                       const QString &pustDiaSemanaLabora, QString &pustError);
    // The same over EQU_FUERA_SERV rows already read, looked up by equipment.
    TDateTime fueraDeServico_ProxFecha(qint64 pintIdEquipoLoc, TDateTime pdtMantoDesde, TDateTime pdtMantoHasta,
                                       const QString &pustDiaSemanaLabora, QString &pustError,
                                       TQZDataSet *pcdsFueraServ);
    void getLecturaActual(qint64 pintID_EQUIPO, qint64 pintID_CAT_PLAN_UNI, TDateTime &pdtFechaLect,
                          qint64 &pintLect, QString &pustError);
    // The reading at the date, interpolated between the nearest readings around it;
    // 0 when a search failed or found no reading on one side, -1 on an exception
    // (pustError says why).
    qint64 LecturaXFecha(qint64 pintIdEquipo, int pintIdCatPlanUni, TDateTime FechaLectura, QString &pustError);
    // Every holiday, or every out-of-service period, into pcdsObj (made when none,
    // owned by the module); left as it was when the read fails.
    void SelCatFestivo(TQZDataSet *&pcdsObj, QString &pustError);
    void SelFueraServ(TQZDataSet *&pcdsObj, QString &pustError);
    // With a date: the nearest readings on or after it ("last") and on or before it
    // ("previous"); with 0: the two latest real or out-of-service readings (one
    // reading: both; none: all zero). A failed read leaves the outputs.
    void UltimaHistLectConocida_Fecha(qint64 pintIdEquipo, int pintIdCatPlanUni, TDateTime pdtFechaBusqueda,
                                      qint64 &pintUltimaReading, TDateTime &pdtUltimaDateReading,
                                      qint64 &pintAnteriorReading, TDateTime &pdtAnteriorDateReading,
                                      QString &pustError);
    // The newest neighbouring pair of readings (not out-of-service ones) that
    // brackets the value, else the two oldest; all zero when the read fails or
    // there is none.
    void UltimaHistLectConocida_Lect(qint64 pintIdEquipo, qint64 pintIdCatPlanUni, qint64 pintLecturaBusqueda,
                                     qint64 &pintUltimaReading, TDateTime &pdtUltimaDateReading,
                                     qint64 &pintAnteriorReading, TDateTime &pdtAnteriorDateReading);

    TdmSvrMtto *dmSvrMtto = nullptr;

private:
    bool CargaReaderEnCds(TDBXReader *pReader, TQZDataSet *&pcds, const QString &pustError);
    // Every holiday; raises on a failed read.
    void CargaFestivos(TQZDataSet &pcds);
    TDateTime RecorreFueraServDataSet(qint64 pintIdEquipoLoc, TDateTime pdtDesde, TDateTime pdtHasta,
                                      TQZDataSet &pcdsFueraServ);
    TDateTime RecorreFueraServConsulta(qint64 pintIdEquipoLoc, TDateTime pdtDesde, TDateTime pdtHasta,
                                       QString &pustError);
    // The equipment's periods that overlap the window, the one that ends first on top.
    bool BuscaFueraServEnVentana(qint64 pintIdEquipoLoc, TDateTime pdtDesde, TDateTime pdtHasta, TQZDataSet &pcds,
                                 QString &pustError);
    bool LecturaCercanaAFecha(bool pbBuscaSiguiente, int pintIdCatPlanUni, qint64 pintIdEquipo, TDateTime pdtFecha,
                              TDateTime &pdtFechaLect, qint64 &pintLect, QString &pustError);
    // The current row as "last" and the next one as "previous"; the cursor comes back.
    void LeeParLecturas(TQZDataSet &pcds, qint64 &pintUltimaReading, TDateTime &pdtUltimaDateReading,
                        qint64 &pintAnteriorReading, TDateTime &pdtAnteriorDateReading);

    TfrmModDatos *FfrmDatos = nullptr;
    std::vector<std::unique_ptr<TQZDataSet>> FDataSets;
    TPeriodosFueraServ FPeriodosFueraServ;
};
