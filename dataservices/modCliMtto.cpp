/*
 * Answers the calendar and reading questions of maintenance planning by querying TdmSvrMtto,
 * copying the rows into a dataset and computing on the copy. The holiday and working-day questions
 * load the holidays anew on each call and look them up through TFestivos. The out-of-service shift
 * moves a window of dates past the periods that overlap it, over rows the caller holds or with a
 * new query for each window; both ways share Desplaza. The reading questions sort in the query and
 * take the nearest reading or a neighbouring pair. Holiday and working-day failures raise, while
 * the shifts and reading searches catch theirs with QZCapturaError.
 */
#include "modCliMtto.h"
#include <QCoreApplication>
#include <QDate>
#include <cmath>
#include "QZDataSet.h"
#include "QZError.h"
#include "modCargaCds.h"
#include "modDiasLaborables.h"
#include "modNombresQZ.h"
#include "modSvrMtto.h"

namespace {

using C = TCamposQZ;
using T = TTablasQZ;

constexpr TDateTime kUnDia = 1.0;

QString Tr(const char *pszTexto) { return QCoreApplication::translate("TdmCliMtto", pszTexto); }

// No reading on one side of the date: there is nothing to interpolate with.
QString TextoSinLectura(bool pbolSiguiente, qint64 pintIdEquipo, int pintIdCatPlanUni, TDateTime pdtFecha)
{
    // The macro only marks the texts for translation; the lookup happens in Tr, before the
    // arguments are filled in.
    const char *texto =
        pbolSiguiente ? QT_TRANSLATE_NOOP("TdmCliMtto", "No hay lecturas del equipo %1 en la unidad %2 posteriores al %3.")
                      : QT_TRANSLATE_NOOP("TdmCliMtto", "No hay lecturas del equipo %1 en la unidad %2 anteriores al %3.");
    return Tr(texto).arg(pintIdEquipo).arg(pintIdCatPlanUni).arg(
        TDateTimeAQDate(pdtFecha).toString(QStringLiteral("dd/MM/yyyy")));
}

// Readings to whole numbers, ties to even.
qint64 Lectura(const QVariant &pValor) { return static_cast<qint64>(std::nearbyint(pValor.toDouble())); }

// One step of the shift: the window after the days lost to the period.
void Desplaza(TDateTime pdtFcDesde, TDateTime pdtFcHasta, TDateTime &pdtDesde, TDateTime &pdtHasta)
{
    // The part of the period inside the window, d1 to d2, gives the days to make up. With a window
    // of days 10 to 20 and a period of 12 to 14, d1 is 12, d2 is 14 and n is 2, which the inside
    // rule below raises to 3; the window becomes 15 to 23.
    const TDateTime d1 = std::max(pdtFcDesde, pdtDesde);
    const TDateTime d2 = pdtFcHasta >= pdtHasta ? pdtHasta : pdtFcHasta;
    int n = DiaTDateTime(d2) - DiaTDateTime(d1);
    // A period wholly inside the window counts both its ends, also when it ends on the calculated day.
    if (DiaTDateTime(pdtFcDesde) > DiaTDateTime(pdtDesde) && DiaTDateTime(pdtFcHasta) <= DiaTDateTime(pdtHasta))
        n += 1;
    // When the period outlasts the window, the lost days are counted from the day after the
    // period, not from the old end. A window of 10 to 20 with a period of 18 to 25 has n = 2, so
    // it becomes 26 to 28.
    if (pdtFcHasta > pdtHasta) {
        pdtDesde = pdtFcHasta + kUnDia;
        pdtHasta = pdtDesde + n;
    } else {
        // Here d2 is the period's end, so the new window starts the day after it and the same
        // period can't overlap again. A period of 5 to 12 against 10 to 20 loses only 10 to 12, n
        // = 2, and gives 13 to 22.
        pdtDesde = d2 + kUnDia;
        pdtHasta = pdtHasta + n;
    }
}

} // namespace

QString TextoIdEquipoInvalido() { return Tr("Id de equipo no valido"); }

// dmSvrMtto is a QObject child of this module, which deletes it; no explicit delete is needed.
TdmCliMtto::TdmCliMtto(QObject *pOwner) : QObject(pOwner), dmSvrMtto(new TdmSvrMtto(this)) {}

// Defined here and not in the header because FDataSets holds unique_ptrs to TQZDataSet, which is
// complete only in this file.
TdmCliMtto::~TdmCliMtto() = default;

void TdmCliMtto::AsignafrmDatos(TfrmModDatos *pfrmDatos)
{
    FfrmDatos = pfrmDatos;
    dmSvrMtto->AsignafrmDatos(pfrmDatos);
}

bool TdmCliMtto::CargaReaderEnCds(TDBXReader *pReader, TQZDataSet *&pcds, const QString &pustError)
{
    // The :: reaches the shared function, which this member's name would otherwise hide. A call
    // with an empty pcds adds a dataset to FDataSets that lives as long as the module, so callers
    // that repeat a read should pass the same pointer again.
    return ::CargaReaderEnCds(pReader, pcds, pustError, FDataSets);
}

void TdmCliMtto::CargaFestivos(TQZDataSet &pcds)
{
    QString error;
    TDBXReaderPtr r = dmSvrMtto->SelCatFestivo(-1, error);
    // A pointer to the caller's dataset is never empty, so the rows go straight into it and
    // FDataSets does not grow.
    TQZDataSet *cds = &pcds;
    if (!CargaReaderEnCds(r.get(), cds, error))
        throw EQZError(error);
}

bool TdmCliMtto::EsDiaFestivo(TDateTime pFecha)
{
    // Each call reads all the holidays again; to test many dates, build one TFestivos and ask it.
    TQZDataSet cds;
    CargaFestivos(cds);
    return TFestivos(cds).Es(pFecha);
}

TDateTime TdmCliMtto::FechaLaborable(TDateTime pdtmFecha, const QString &pustDiaSemanaLabora)
{
    // Read once for the whole search; each call reads them again.
    TQZDataSet cds;
    CargaFestivos(cds);
    return PrimerDiaLaborable(pdtmFecha, pustDiaSemanaLabora, TFestivos(cds));
}

bool TdmCliMtto::FechaEnFueraServicio(qint64 pintIdEquLoc, TDateTime pdtFechaDesde, QString &pustError)
{
    return dmSvrMtto->FechaEnFueraServicio(pintIdEquLoc, pdtFechaDesde, pustError);
}

void TdmCliMtto::getLecturaActual(qint64 pintID_EQUIPO, qint64 pintID_CAT_PLAN_UNI, TDateTime &pdtFechaLect,
                                  qint64 &pintLect, QString &pustError)
{
    dmSvrMtto->getLecturaActual(pintID_EQUIPO, pintID_CAT_PLAN_UNI, pdtFechaLect, pintLect, pustError);
}

TDateTime TdmCliMtto::fueraDeServico_ProxFecha(qint64 pintIdEquipoLoc, TDateTime pdtMantoDesde,
                                               TDateTime pdtMantoHasta, const QString &pustDiaSemanaLabora,
                                               QString &pustError, TQZDataSet *pcdsFueraServ)
{
    if (!pcdsFueraServ)
        return fueraDeServico_ProxFecha(pintIdEquipoLoc, pdtMantoDesde, pdtMantoHasta, pustDiaSemanaLabora,
                                        pustError);
    pustError.clear();
    // An invalid id sets the text but doesn't stop the calculation, so the caller gets both a date
    // and an error. An exception further down replaces this text.
    if (pintIdEquipoLoc <= 0)
        pustError = TextoIdEquipoInvalido();
    if (pdtMantoDesde > pdtMantoHasta || pcdsFueraServ->IsEmpty())
        return pdtMantoHasta;
    // Set beforehand so that a failed walk still returns the calculated date, unshifted.
    TDateTime res = pdtMantoHasta;
    QString error;
    if (!QZCapturaError(error, [&] {
            res = RecorreFueraServDataSet(pintIdEquipoLoc, pdtMantoDesde, pdtMantoHasta, *pcdsFueraServ);
        }))
        pustError = error;
    return res;
}

TDateTime TdmCliMtto::fueraDeServico_ProxFecha(qint64 pintIdEquipoLoc, TDateTime pdtMantoDesde,
                                               TDateTime pdtMantoHasta, const QString &pustDiaSemanaLabora,
                                               QString &pustError)
{
    Q_UNUSED(pustDiaSemanaLabora);
    QString error;
    const TDateTime res = RecorreFueraServConsulta(pintIdEquipoLoc, pdtMantoDesde, pdtMantoHasta, error);
    // The queries clear their error text; the invalid id is still told.
    pustError = error.isEmpty() && pintIdEquipoLoc <= 0 ? TextoIdEquipoInvalido() : error;
    return res;
}

TDateTime TdmCliMtto::RecorreFueraServDataSet(qint64 pintIdEquipoLoc, TDateTime pdtDesde, TDateTime pdtHasta,
                                              TQZDataSet &pcdsFueraServ)
{
    const QList<TPeriodosFueraServ::TPeriodo> &periodos = FPeriodosFueraServ.DeEquipo(pcdsFueraServ, pintIdEquipoLoc);
    bool desplazado = true;
    // After each shift the equipment's periods are looked at again from the first.
    while (desplazado) {
        // The loop ends because each shift puts the window's start after the end of the period
        // that caused it, and the start only moves forward. A period once passed can't match
        // again, so each one shifts the window at most once.
        desplazado = false;
        // The periods' bounds are cut to whole days and both ends count: a period that starts on
        // the calculated day, or ends on the window's first day, still shifts it.
        for (const auto &[fcDesde, fcHasta] : periodos)
            if (DiaTDateTime(fcDesde) <= pdtHasta && DiaTDateTime(fcHasta) >= pdtDesde) {
                Desplaza(fcDesde, fcHasta, pdtDesde, pdtHasta);
                desplazado = true;
                break;
            }
    }
    return pdtHasta;
}

bool TdmCliMtto::BuscaFueraServEnVentana(qint64 pintIdEquipoLoc, TDateTime pdtDesde, TDateTime pdtHasta,
                                         TQZDataSet &pcds, QString &pustError)
{
    // The period that ends first must come on top, since RecorreFueraServConsulta uses only the
    // first row of each answer.
    const QString orden = QStringLiteral(" ORDER BY ") + CampoQZ(C::FC_HASTA) + QStringLiteral(" ASC ");
    TDBXReaderPtr r = dmSvrMtto->SelEquFueraServicio(pintIdEquipoLoc, pdtDesde, pdtHasta, orden, pustError);
    TQZDataSet *cds = &pcds;
    return CargaReaderEnCds(r.get(), cds, pustError);
}

TDateTime TdmCliMtto::RecorreFueraServConsulta(qint64 pintIdEquipoLoc, TDateTime pdtDesde, TDateTime pdtHasta,
                                               QString &pustError)
{
    TQZDataSet cds;
    QZCapturaError(pustError, [&] {
        bool hay = BuscaFueraServEnVentana(pintIdEquipoLoc, pdtDesde, pdtHasta, cds, pustError);
        // One row is used per query, because the shift changes both ends of the window and the
        // other rows belong to the old one. The walk also stops when the start reaches the end or
        // a query gives an error text.
        while (hay && !cds.IsEmpty() && pdtDesde < pdtHasta && pustError.isEmpty()) {
            cds.First();
            Desplaza(FechaDeCampo(cds.Valor(CampoQZ(C::FC_DESDE))), FechaDeCampo(cds.Valor(CampoQZ(C::FC_HASTA))),
                     pdtDesde, pdtHasta);
            hay = BuscaFueraServEnVentana(pintIdEquipoLoc, pdtDesde, pdtHasta, cds, pustError);
        }
    });
    // The lambda moves pdtHasta itself, so after an error this is the date reached by the shifts
    // already done.
    return pdtHasta;
}

bool TdmCliMtto::LecturaCercanaAFecha(bool pbBuscaSiguiente, int pintIdCatPlanUni, qint64 pintIdEquipo,
                                      TDateTime pdtFecha, TDateTime &pdtFechaLect, qint64 &pintLect,
                                      QString &pustError)
{
    // Cleared first, because a search that finds no row still returns true: callers tell that case
    // by the date staying 0.
    pdtFechaLect = 0;
    pintLect = 0;
    // The sort brings the nearest reading to the top: the earliest one when looking forward, the
    // latest one when looking back.
    const QString orden = QStringLiteral(" ORDER BY ") + CampoQZ(C::FC_LECT)
                          + (pbBuscaSiguiente ? QStringLiteral(" ASC ") : QStringLiteral(" DESC "));
    TDBXReaderPtr r = dmSvrMtto->SelHistorialLecturas(pintIdEquipo, pintIdCatPlanUni, -1, true, pbBuscaSiguiente, 1,
                                                      pdtFecha, orden, pustError);
    TQZDataSet cds;
    TQZDataSet *p = &cds;
    if (!CargaReaderEnCds(r.get(), p, pustError))
        return false;
    if (!cds.IsEmpty()) {
        pdtFechaLect = FechaDeCampo(cds.Valor(CampoQZ(C::FC_LECT)));
        pintLect = Lectura(cds.Valor(CampoQZ(C::LECT)));
    }
    return true;
}

qint64 TdmCliMtto::LecturaXFecha(qint64 pintIdEquipo, int pintIdCatPlanUni, TDateTime FechaLectura,
                                 QString &pustError)
{
    qint64 res = 0;
    QString error;
    const bool bien = QZCapturaError(error, [&] {
        TDateTime d1 = 0, d2 = 0;
        qint64 l1 = 0, l2 = 0;
        QString busqueda;
        if (!LecturaCercanaAFecha(false, pintIdCatPlanUni, pintIdEquipo, FechaLectura, d1, l1, busqueda)) {
            error = busqueda;
            return;
        }
        // An exact match, time of day included, needs no interpolation and saves the second
        // search. The test against 0 keeps a search without a row from passing as a match.
        if (d1 != 0 && FechaLectura == d1) {
            res = l1;
            return;
        }
        if (!LecturaCercanaAFecha(true, pintIdCatPlanUni, pintIdEquipo, FechaLectura, d2, l2, busqueda)) {
            error = busqueda;
            return;
        }
        if (d2 != 0 && FechaLectura == d2) {
            res = l2;
            return;
        }
        // A search without a row answers day 0.
        if (d1 == 0 || d2 == 0) {
            // When both sides are empty, d1 is 0 and the text tells of the missing earlier
            // reading.
            error = TextoSinLectura(d1 != 0, pintIdEquipo, pintIdCatPlanUni, FechaLectura);
            return;
        }
        // Both day counts include their two ends, so lapso is at least 1 and two readings on the
        // same day can't divide by zero. With 1000 on day 100, 1100 on day 110 and day 105 asked,
        // lapso is 11, desfase 6 and tasa about 9.09; 54.5 is cut to 54 and the result is 1054.
        const double lapso = std::fabs(std::trunc(d1 - d2)) + 1;
        const double desfase = std::fabs(std::trunc(d1 - FechaLectura)) + 1;
        const float tasa = static_cast<float>((l2 - l1) / lapso);
        res = l1 + static_cast<qint64>(std::trunc(desfase * tasa));
    });
    pustError = error;
    // The returns above leave only the lambda, so a failed search keeps res at 0, and -1 is left
    // for exceptions.
    return bien ? res : -1;
}

void TdmCliMtto::SelCatFestivo(TQZDataSet *&pcdsObj, QString &pustError)
{
    QZCapturaError(pustError, [&] {
        QString error;
        TDBXReaderPtr r = dmSvrMtto->SelCatFestivo(-1, error);
        // Raised inside the capture, so a query's error text and an exception from the copy reach
        // pustError by the same way.
        if (!CargaReaderEnCds(r.get(), pcdsObj, error))
            throw EQZError(error);
    });
}

void TdmCliMtto::SelFueraServ(TQZDataSet *&pcdsObj, QString &pustError)
{
    QZCapturaError(pustError, [&] {
        QString error;
        TDBXReaderPtr r = dmSvrMtto->SelFueraServ(-1, error);
        if (!CargaReaderEnCds(r.get(), pcdsObj, error))
            throw EQZError(error);
    });
}

void TdmCliMtto::LeeParLecturas(TQZDataSet &pcds, qint64 &pintUltimaReading, TDateTime &pdtUltimaDateReading,
                                qint64 &pintAnteriorReading, TDateTime &pdtAnteriorDateReading)
{
    const int iFecha = pcds.IndiceCampoExiste(CampoQZ(C::FC_LECT));
    const int iLect = pcds.IndiceCampoExiste(CampoQZ(C::LECT));
    pintUltimaReading = Lectura(pcds.Valor(iLect));
    pdtUltimaDateReading = FechaDeCampo(pcds.Valor(iFecha));
    pcds.Next();
    // On the last row there is no next one and the "previous" outputs are left alone, so callers
    // must give them a value first. Prior puts the cursor back for the loop in
    // UltimaHistLectConocida_Lect, whose own Next would otherwise skip every second pair.
    if (!pcds.Eof()) {
        pintAnteriorReading = Lectura(pcds.Valor(iLect));
        pdtAnteriorDateReading = FechaDeCampo(pcds.Valor(iFecha));
        pcds.Prior();
    }
}

void TdmCliMtto::UltimaHistLectConocida_Fecha(qint64 pintIdEquipo, int pintIdCatPlanUni, TDateTime pdtFechaBusqueda,
                                              qint64 &pintUltimaReading, TDateTime &pdtUltimaDateReading,
                                              qint64 &pintAnteriorReading, TDateTime &pdtAnteriorDateReading,
                                              QString &pustError)
{
    QString error;
    QZCapturaError(error, [&] {
        // With a date, the two searches write straight into the outputs, and each sets its own
        // pair to 0 before reading. A side without a reading therefore shows as 0 with no error
        // text.
        if (pdtFechaBusqueda != 0) {
            QString siguiente, anterior;
            LecturaCercanaAFecha(true, pintIdCatPlanUni, pintIdEquipo, pdtFechaBusqueda, pdtUltimaDateReading,
                                 pintUltimaReading, siguiente);
            LecturaCercanaAFecha(false, pintIdCatPlanUni, pintIdEquipo, pdtFechaBusqueda, pdtAnteriorDateReading,
                                 pintAnteriorReading, anterior);
            // A failed first search is not hidden by a good second one.
            error = siguiente.isEmpty() ? anterior : siguiente;
            return;
        }
        // The latest readings are here those with the highest ID_LECTURA, whatever their dates.
        const QString orden = QStringLiteral(" ORDER BY ") + TablaCampoQZ(T::LECTURA, C::ID_LECTURA)
                              + QStringLiteral(" DESC ");
        TDBXReaderPtr r =
            dmSvrMtto->SelHistorialLecturas(pintIdEquipo, pintIdCatPlanUni, 1, true, false, 2, FECHA_VACIA, orden, error);
        TQZDataSet cds;
        TQZDataSet *p = &cds;
        if (!CargaReaderEnCds(r.get(), p, error))
            return;
        if (cds.IsEmpty()) {
            pintUltimaReading = pintAnteriorReading = 0;
            pdtUltimaDateReading = pdtAnteriorDateReading = 0;
            return;
        }
        cds.First();
        // Read into locals first, so an exception halfway leaves the caller's four values as they
        // were.
        qint64 u = 0, a = 0;
        TDateTime du = 0, da = 0;
        LeeParLecturas(cds, u, du, a, da);
        if (cds.RecordCount() == 1) {
            a = u;
            da = du;
        }
        pintUltimaReading = u;
        pdtUltimaDateReading = du;
        pintAnteriorReading = a;
        pdtAnteriorDateReading = da;
    });
    pustError = error;
}

void TdmCliMtto::UltimaHistLectConocida_Lect(qint64 pintIdEquipo, qint64 pintIdCatPlanUni, qint64 pintLecturaBusqueda,
                                             qint64 &pintUltimaReading, TDateTime &pdtUltimaDateReading,
                                             qint64 &pintAnteriorReading, TDateTime &pdtAnteriorDateReading)
{
    // The caller gets no error text: a query that answers with an error or without a reader shows
    // only as four zeros.
    auto ceros = [&] {
        pintUltimaReading = pintAnteriorReading = 0;
        pdtUltimaDateReading = pdtAnteriorDateReading = 0;
    };
    QString error;
    QZCapturaError(error, [&] {
        // Newest first by date, so the first pair that fits is the most recent one, and in each
        // pair "last" is the later reading.
        const QString orden =
            QStringLiteral(" ORDER BY ") + TablaCampoQZ(T::LECTURA, C::FC_LECT) + QStringLiteral(" DESC ");
        TDBXReaderPtr r =
            dmSvrMtto->SelHistorialLecturas(pintIdEquipo, pintIdCatPlanUni, -1, false, false, -1, FECHA_VACIA, orden, error);
        if (!error.isEmpty() || !r) {
            ceros();
            return;
        }
        TQZDataSet cds;
        TQZDataSet *p = &cds;
        CargaReaderEnCds(r.get(), p, error);
        const int n = cds.RecordCount();
        if (n == 0) {
            ceros();
            return;
        }
        qint64 u = 0, a = 0;
        TDateTime du = 0, da = 0;
        if (n == 1) {
            cds.First();
            LeeParLecturas(cds, u, du, a, da);
            a = u;
            da = du;
        } else {
            bool hallado = false;
            // Stops before the last row, which has no older neighbour to pair with. For readings
            // 500, 400 and 300 and a search for 350, the pair 500 and 400 fails because 400 is
            // above 350; then 400 and 300 fits. Both bounds count, so a search for 400 already
            // stops at 500 and 400.
            for (cds.First(); !hallado && cds.RecNo() < n; cds.Next()) {
                LeeParLecturas(cds, u, du, a, da);
                hallado = u >= pintLecturaBusqueda && a <= pintLecturaBusqueda;
            }
            if (!hallado) {
                // No pair holds the value, whether it is above or below them all, so the cursor
                // goes to the last row but one to read the two oldest. In the same example, a
                // search for 600 also gives 400 and 300.
                cds.AsignaRecNo(n - 1);
                LeeParLecturas(cds, u, du, a, da);
            }
        }
        pintUltimaReading = u;
        pdtUltimaDateReading = du;
        pintAnteriorReading = a;
        pdtAnteriorDateReading = da;
    });
}
