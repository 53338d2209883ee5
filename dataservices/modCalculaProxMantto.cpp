/*
 * Computes when a maintenance plan falls due next, by calendar period or by projected meter
 * reading, and lists its due dates within a range. AsignaPropiedades loads the plan into the
 * object's fields and must come first; Get_ProxFecha or Get_ProxLectFecha then leave their results
 * in the FFC_ and FLECT_ fields as well as returning a date. Holidays and out-of-service periods
 * are read through dmCliMtto on first use and stay cached when another plan is assigned. Failures
 * reach the caller either as text in FMSG_ERROR with an empty date or as a raised EQZError, so
 * both need handling. The calendars run a second, inner object step by step, which keeps the
 * plan's own results untouched.
 */
#include "modCalculaProxMantto.h"
#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <cmath>
#include "QZDataSet.h"
#include "QZError.h"
#include "modCargaCds.h"
#include "modCliMtto.h"
#include "modConfServicios.h"
#include "modNombresQZ.h"

namespace {

using C = TCamposQZ;

// The fixed translation context lets the free functions here share the class's translated texts.
QString Tr(const char *pszTexto) { return QCoreApplication::translate("TCalculaPeriodos", pszTexto); }

// 31 December 9999.
constexpr TDateTime kFechaMaxima = 2958465;
// Turns a reading average into a daily rate. Get_LectCalc (date to reading) and FechaDeLectura
// (reading to date) must use the same divisor, or their projections would disagree.
constexpr double kDiasMes = 30.4375;

QDate Fecha(TDateTime pdtFecha) { return TDateTimeAQDate(pdtFecha); }
TDateTime Dia(const QDate &pFecha) { return QDateATDateTime(pFecha); }
// The time of day as a fraction of a day: 0.5 is noon. Fecha and Dia drop it, so code that must
// keep the time adds it back with this.
double Fraccion(TDateTime pdtFecha) { return pdtFecha - std::trunc(pdtFecha); }

// Plus n months: the same day number, clamped to a shorter month's last day; the time kept.
TDateTime SumaMeses(TDateTime pdtFecha, int pintMeses)
{
    return Dia(Fecha(pdtFecha).addMonths(pintMeses)) + Fraccion(pdtFecha);
}

// The time of day is lost; CalculaInicioFinDePeriodo adds it back where it needs it.
TDateTime PrimeroDelMes(TDateTime pdtFecha)
{
    const QDate d = Fecha(pdtFecha);
    return Dia(QDate(d.year(), d.month(), 1));
}

// The date (year, month, day); raises as the date encoding does for one that does not exist.
QDate FechaCodificada(int pintAnio, int pintMes, int pintDia)
{
    // QDate accepts impossible parts and merely becomes invalid, so without this check a bad plan
    // day would travel on as a meaningless date.
    const QDate d(pintAnio, pintMes, pintDia);
    if (!d.isValid())
        throw EQZError(Tr("La fecha %1-%2-%3 no es válida.").arg(pintAnio).arg(pintMes).arg(pintDia));
    return d;
}

// Weekdays are ISO numbers here: 1 is Monday and 7 is Sunday. A value outside that range would
// still give a plausible date through the modulo 7 arithmetic of the callers, hence the error.
void RevisaDiaSemana(int pintDiaSemana)
{
    if (pintDiaSemana < 1 || pintDiaSemana > 7)
        throw EQZError(Tr("El día de la semana %1 no es válido.").arg(pintDiaSemana));
}

// Whole number of days from a to b (b later: positive).
double Dias(TDateTime a, TDateTime b) { return b - a; }

// A division whose divisor 0 is an error of the plan's data.
double Divide(double pdblNum, double pdblDiv, const char *pszQue)
{
    // The text arrives untranslated and is translated only when the error is raised, so callers
    // mark it with QT_TRANSLATE_NOOP.
    if (pdblDiv == 0)
        throw EQZError(Tr(pszQue));
    return pdblNum / pdblDiv;
}

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
qint64 Redondea(double pdblValor) { return static_cast<qint64>(std::nearbyint(pdblValor)); }

} // namespace

// The connection module is not known yet at this point; AsignafrmDatos has to be called before
// anything that queries.
TCalculaPeriodos::TCalculaPeriodos(QObject *pOwner) : QObject(pOwner), dmCliMtto(new TdmCliMtto(this))
{
    LimpiaCampos();
}

TCalculaPeriodos::~TCalculaPeriodos() = default;

// Queries go through dmCliMtto, so it must get the same module. The working date read by the
// constructor is not refreshed here but at the next LimpiaCampos, which AsignaPropiedades runs.
void TCalculaPeriodos::AsignafrmDatos(TfrmModDatos *pfrmDatos)
{
    FfrmDatos = pfrmDatos;
    dmCliMtto->AsignafrmDatos(pfrmDatos);
}

// Clears the plan's inputs and results but leaves the cached tables and the working-week settings
// alone, so one object can serve many plans without reading them again. The reading results start
// at -1, since 0 could be a real reading.
void TCalculaPeriodos::LimpiaCampos()
{
    FFechaUlt = 0;
    FFrecuencia = 0;
    FEsLectura = false;
    FEsModUsuario = false;
    FEsPrimerManto = false;
    FPeriodoOrig = 0;
    FPeriodo = 0;
    FPromedio = 0;
    FLectValor = 0;
    FLectFechaUlt = 0;
    FFrecuenciaParaLect = 0;
    FEsForzarMultiplosLect = false;
    FFechaMaxParaLect = 0;
    FLectFechaHora = 0;
    FProxFechaMantoCalc = 0;
    FFC_SIG_MANTO_ORIG = FFC_SIG_MANTO_AJUSTE = FFC_SIG_MANTO_FSERV = FECHA_VACIA;
    FFC_SIG_MANTO = FFC_SIG_NO_DEF = FFC_SIG_MANTO_MAX = FECHA_VACIA;
    FLECT_SIG_MANTO = FLECT_SIG_NO_DEF = -1;
    FMSG_ERROR.clear();
    // The working date is read once per plan, so the steps of one calculation compare against the
    // same day.
    FFechaSistema = FechaSistemaQZ10(FfrmDatos);
}

void TCalculaPeriodos::AsignaPropiedades(bool pblnEsLectura, bool pblnEsModUsuario, bool pblnEsPrimerManto,
                                         int pintIdEquipo, int pintId_Cat_Plan_Uni, int pintPeriodoOrig,
                                         int pintPeriodo, int pintPeriodoExtra, int pintPeriodoExtra2,
                                         int pintFrecuencia, int pintFrecuenciaParaLect, int pintPromedio,
                                         qint64 pintLectValor, TDateTime pdtmFecha, TDateTime pdtmLectFecha,
                                         TDateTime pdtmProxFechaMantoCalc, eTipoCalculo pTipoCalculo,
                                         bool pblnEsForzarMultiplosLect)
{
    // Must come before the assignments, since it would wipe them.
    LimpiaCampos();
    FEsLectura = pblnEsLectura;
    FEsModUsuario = pblnEsModUsuario;
    FEsPrimerManto = pblnEsPrimerManto;
    FId_Equipo = pintIdEquipo;
    FPeriodoOrig = pintPeriodoOrig;
    FPeriodo = pintPeriodo;
    FPeriodoExtra = pintPeriodoExtra;
    FPeriodoExtra2 = pintPeriodoExtra2;
    FFrecuencia = pintFrecuencia;
    FTipoCalculo = pTipoCalculo;
    FId_Cat_Plan_Uni = pintId_Cat_Plan_Uni;
    // Only the fields of the plan's own kind are filled. For a reading plan FFechaUlt stays 0, and
    // for a date plan the reading arguments are ignored.
    if (FEsLectura) {
        FProxFechaMantoCalc = pdtmProxFechaMantoCalc;
        FPromedio = pintPromedio;
        FLectValor = pintLectValor;
        FLectFechaUlt = DiaTDateTime(pdtmLectFecha);
        // A zero or negative value leaves the field at 0, which Get_ProxLectFecha takes as "no
        // date limit".
        if (pintFrecuenciaParaLect > 0)
            FFrecuenciaParaLect = pintFrecuenciaParaLect;
        FEsForzarMultiplosLect = pblnEsForzarMultiplosLect;
    } else {
        FEsForzarMultiplosLect = false;
        FFechaUlt = DiaTDateTime(pdtmFecha);
    }
}

// ---- Caches and calendar helpers ----

void TCalculaPeriodos::CargaFestivosPorFecha()
{
    QString error;
    TQZDataSet *cds = nullptr;
    dmCliMtto->SelCatFestivo(cds, error);
    if (!error.isEmpty() || !cds)
        throw EQZError(error);
    // A copy is kept, so the index order is set on the cache and not on the dataset that dmCliMtto
    // handed back.
    cdsCatFestivo = std::make_unique<TQZDataSet>(*cds);
    cdsCatFestivo->AsignaIndexFieldNames(CampoQZ(C::FC_FESTIVO));
}

void TCalculaPeriodos::CargaFestivosPorDiaMes()
{
    if (!cdsCatFestivo)
        CargaFestivosPorFecha();
    // Derived from the first cache instead of a second query; it differs just in its order, day
    // and then month.
    cdsCatFestivo2 = std::make_unique<TQZDataSet>(*cdsCatFestivo);
    cdsCatFestivo2->AsignaIndexFieldNames(CampoQZ(C::DIA) + QLatin1Char(';') + CampoQZ(C::MES));
}

void TCalculaPeriodos::CargaFueraServ()
{
    QString error;
    TQZDataSet *cds = nullptr;
    dmCliMtto->SelFueraServ(cds, error);
    if (!error.isEmpty() || !cds)
        throw EQZError(error);
    cdsFueraServ = std::make_unique<TQZDataSet>(*cds);
    // Ordered by equipment and then by start date, so the periods of one equipment lie together in
    // time order.
    cdsFueraServ->AsignaIndexFieldNames(CampoQZ(C::ID_EQUIPO) + QLatin1Char(';') + CampoQZ(C::FC_DESDE));
}

// Builds the lookup on first use and reuses it while the dataset's address and row count stay the
// same. The first call may query and so may raise EQZError.
const TFestivos &TCalculaPeriodos::Festivos()
{
    if (!cdsCatFestivo)
        CargaFestivosPorFecha();
    if (!cdsCatFestivo2)
        CargaFestivosPorDiaMes();
    // Rebuilt when a caller refilled the cache.
    if (FFestivosDe != cdsCatFestivo.get() || FintFestivosFilas != cdsCatFestivo->RecordCount()) {
        FFestivos = TFestivos(*cdsCatFestivo);
        FFestivosDe = cdsCatFestivo.get();
        FintFestivosFilas = cdsCatFestivo->RecordCount();
    }
    return FFestivos;
}

bool TCalculaPeriodos::EsDiaFestivoCds(TDateTime pdtmFecha) { return Festivos().Es(pdtmFecha); }

TDateTime TCalculaPeriodos::FechaLaborableCds(const QString &pustSemana, TDateTime pdtmFecha)
{
    return PrimerDiaLaborable(pdtmFecha, pustSemana, Festivos());
}

// Long frequencies can push a date past the last year with four digits; the result fields are held
// at that limit. Both next-date methods call this last, after their fields are set.
void TCalculaPeriodos::AjustaFechasMaximas()
{
    for (TDateTime *f : {&FFC_SIG_MANTO_ORIG, &FFC_SIG_MANTO_AJUSTE, &FFC_SIG_MANTO_FSERV, &FFC_SIG_MANTO,
                         &FFC_SIG_NO_DEF, &FFC_SIG_MANTO_MAX})
        if (*f > kFechaMaxima)
            *f = kFechaMaxima;
}

// Units: 1 days, 2 weeks, 3 months, 4 years. Here pintNum is the count and pintPeriodo the unit,
// the reverse of what the field names FFrecuencia and FPeriodoOrig might suggest at the call.
TDateTime TCalculaPeriodos::SumaPeriodos(int pintNum, int pintPeriodo, TDateTime pdtmFecha) const
{
    switch (pintPeriodo) {
    case 1:
        return pdtmFecha + pintNum;
    case 2:
        return pdtmFecha + 7.0 * pintNum;
    case 3:
        return SumaMeses(pdtmFecha, pintNum);
    case 4:
        // Years are added as months so that the month clamp applies: 29 February plus one year
        // gives 28 February.
        return SumaMeses(pdtmFecha, 12 * pintNum);
    default:
        // Day 0 would be a date of 1899: the plan has no valid unit.
        throw EQZError(Tr("La unidad del periodo %1 no es válida.").arg(pintPeriodo));
    }
}

// The pintNum-th given weekday strictly after the date, keeping the time. A count of 0 or less
// returns 0, not the date itself.
TDateTime TCalculaPeriodos::SigDiaSemana(int pintDiaSemana, int pintNum, bool pbolSalta, TDateTime pdtmFecha) const
{
    RevisaDiaSemana(pintDiaSemana);
    const int propio = DiaSemanaISO(DiaTDateTime(pdtmFecha));
    const int delta = pintDiaSemana - propio;
    // With pbolSalta, a weekday one or two days ahead in the same week is too near to count. From
    // a Monday, wanting Wednesday (3) with count 1: delta is 2, the count becomes 2 and the result
    // is 2 + 7 = 9 days later.
    if (pbolSalta && (delta == 1 || delta == 2))
        ++pintNum;
    if (pintNum <= 0)
        return 0;
    int avance = (delta + 7) % 7;
    // The same weekday means a full week ahead, never the date itself.
    if (avance == 0)
        avance = 7;
    return pdtmFecha + avance + 7.0 * (pintNum - 1);
}

// Mirror of SigDiaSemana without the skip. From a Wednesday (3), wanting the second Monday (1)
// back: 2 days plus one week, so 9 days earlier.
TDateTime TCalculaPeriodos::AntDiaSemana(int pintDiaSemana, int pintNum, TDateTime pdtmFecha) const
{
    RevisaDiaSemana(pintDiaSemana);
    if (pintNum <= 0)
        return 0;
    int retroceso = (DiaSemanaISO(DiaTDateTime(pdtmFecha)) - pintDiaSemana + 7) % 7;
    if (retroceso == 0)
        retroceso = 7;
    return pdtmFecha - retroceso - 7.0 * (pintNum - 1);
}

TDateTime TCalculaPeriodos::DiaDelMes(int pintDia, TDateTime pdtmFecha) const
{
    const QDate d = Fecha(pdtmFecha);
    // Day 0 or a day the month lacks means the month's last day, so a plan for day 31 falls on the
    // 30th in a 30-day month.
    const int dia = pintDia <= 0 || pintDia > d.daysInMonth() ? d.daysInMonth() : pintDia;
    return Dia(QDate(d.year(), d.month(), dia));
}

TDateTime TCalculaPeriodos::DiaSemanaDelMes(int pintDiaSemana, int pintOrdinal, TDateTime pdtmFecha) const
{
    RevisaDiaSemana(pintDiaSemana);
    if (pintOrdinal < 1 || pintOrdinal > 5)
        throw EQZError(Tr("El ordinal %1 del día de la semana no es válido.").arg(pintOrdinal));
    const QDate d = Fecha(pdtmFecha);
    const QDate primero(d.year(), d.month(), 1);
    // Finds the first such weekday and adds whole weeks. In a 30-day month that begins on a
    // Friday, the fifth Monday starts as 1 + 3 + 28 = 32.
    int dia = 1 + (pintDiaSemana - DiaSemanaISO(DiaTDateTime(Dia(primero))) + 7) % 7 + 7 * (pintOrdinal - 1);
    // An ordinal the month does not reach falls back to its last such weekday: the 32 above
    // becomes 25.
    while (dia > d.daysInMonth())
        dia -= 7;
    return Dia(QDate(d.year(), d.month(), dia));
}

// Here FPeriodo holds the weekday. The skip in SigDiaSemana covers near days of the same week; the
// gap test covers those that wrap into the next week.
TDateTime TCalculaPeriodos::ProxFechaSemana()
{
    const int n = FFrecuencia;
    const TDateTime r = SigDiaSemana(FPeriodo, n, true, FFechaUlt);
    if (Dias(FFechaUlt, r) > 2.0 * n)
        return r;
    // From a Sunday, wanting Monday with frequency 1, the first try is 1 day away, which is not
    // more than 2, so the second Monday is taken, 8 days away.
    return SigDiaSemana(FPeriodo, n + 1, false, FFechaUlt);
}

// FPeriodo holds the day of the month. The plan day in the last date's own month may count as the
// first occurrence if it is far enough ahead; otherwise counting starts with the following month.
TDateTime TCalculaPeriodos::ProxFechaMesDiaMes()
{
    const TDateTime x = FFechaUlt;
    int n = FFrecuencia;
    const TDateTime c = DiaDelMes(FPeriodo, x);
    // Last done on the 5th, plan day 20, frequency 1: the gap of 15 days exceeds 7, so the count
    // drops to 0 and the 20th of the same month is due. Done on the 15th, the gap is 5 and the
    // 20th of the next month is due. A last date later than the working date gets no such
    // reduction.
    if (FPeriodo > Fecha(x).day() && !(x > FFechaSistema) && Dias(x, c) > 7.0 * n)
        --n;
    TDateTime r = n > 0 ? DiaDelMes(FPeriodo, SumaMeses(PrimeroDelMes(x), n)) : c;
    // Catches a plan day early in the next month: done on the 28th with plan day 1, the result
    // would be a few days away, so one more month is added.
    if (r > x && Dias(x, r) <= 7)
        r = SumaMeses(r, 1);
    return r;
}

// FPeriodo is the ordinal and FPeriodoExtra the weekday, the other way round from
// ProxFechaAnuDiaSem.
TDateTime TCalculaPeriodos::ProxFechaMesDiaSem()
{
    const TDateTime x = FFechaUlt;
    int n = FFrecuencia;
    TDateTime r = DiaSemanaDelMes(FPeriodoExtra, FPeriodo, x);
    if (r > x && !(x > FFechaSistema) && Dias(x, r) > 7.0 * n)
        --n;
    // The date found so far just picks the month; the weekday is looked up afresh in the target
    // month, since its day number differs from month to month.
    if (n > 0)
        r = DiaSemanaDelMes(FPeriodoExtra, FPeriodo, SumaMeses(r, n));
    if (r > x && Dias(x, r) <= 7)
        r = SumaMeses(r, 1);
    return r;
}

// FPeriodo is the day and FPeriodoExtra the month. Works like ProxFechaMesDiaMes with years for
// months and 60 days for 7.
TDateTime TCalculaPeriodos::ProxFechaAnuDiaAnu()
{
    const TDateTime x = FFechaUlt;
    int n = FFrecuencia;
    const int anio = Fecha(x).year();
    const TDateTime c = Dia(FechaCodificada(anio, FPeriodoExtra, FPeriodo));
    // Last done on 10 January, plan date 1 June, frequency 1: more than 60 days ahead, so this
    // year's date is due. Done on 15 May the gap is 17 days and next year's is taken.
    if (c > x && !(x > FFechaSistema) && Dias(x, c) > 60.0 * n)
        --n;
    const int anioSig = anio + n;
    int dia = FPeriodo;
    // Shortens the day until the target year has it, so 29 February becomes 28 February in a
    // common year.
    while (dia > 1 && !QDate(anioSig, FPeriodoExtra, dia).isValid())
        --dia;
    TDateTime r = Dia(FechaCodificada(anioSig, FPeriodoExtra, dia));
    // Done on 15 December with plan date 20 January, the next one is 36 days away, so it moves on
    // another year.
    if (r > x && Dias(x, r) <= 60)
        r = SumaMeses(r, 12);
    return r;
}

// FPeriodo is the weekday, FPeriodoExtra its ordinal and FPeriodoExtra2 the month.
TDateTime TCalculaPeriodos::ProxFechaAnuDiaSem()
{
    const TDateTime x = FFechaUlt;
    int n = FFrecuencia;
    const int mes = FPeriodoExtra2;
    // Checked first because QDate would turn an impossible month into an invalid date and the
    // weekday search would then work on nonsense.
    if (mes < 1 || mes > 12)
        throw EQZError(Tr("El mes %1 no es válido.").arg(mes));
    TDateTime r = DiaSemanaDelMes(FPeriodo, FPeriodoExtra, Dia(QDate(Fecha(x).year(), mes, 1)));
    if (r > x && !(x > FFechaSistema) && Dias(x, r) > 60.0 * n)
        --n;
    if (n > 0)
        r = DiaSemanaDelMes(FPeriodo, FPeriodoExtra, Dia(QDate(Fecha(r).year() + n, mes, 1)));
    if (r > x && Dias(x, r) <= 60)
        r = SumaMeses(r, 12);
    return r;
}

// ---- Date plans ----

TDateTime TCalculaPeriodos::Get_ProxFecha()
{
    TDateTime res = FECHA_VACIA;
    try {
        if (!cdsFueraServ)
            CargaFueraServ();
        // A frequency of 0 would return the last date itself; the change stays in the field after
        // the call.
        if (FFrecuencia == 0)
            FFrecuencia = 1;
        FFechaUlt = DiaTDateTime(FFechaUlt);
        if (FPeriodoOrig < 1 || FPeriodoOrig > 4) {
            FMSG_ERROR = Tr("La unidad del periodo %1 no es válida.").arg(FPeriodoOrig);
        } else if (!FEsLectura) {
            // The plain sum is kept as the original date even when a later rule moves the due
            // date.
            FFC_SIG_MANTO_ORIG = SumaPeriodos(FFrecuencia, FPeriodoOrig, FFechaUlt);
            TDateTime r = FFC_SIG_MANTO_ORIG;
            switch (FTipoCalculo) {
            case eTipoCalculo::eSimple:
                break;
            case eTipoCalculo::eSemana:
                r = ProxFechaSemana();
                break;
            case eTipoCalculo::eMesDiaMes:
                r = ProxFechaMesDiaMes();
                break;
            case eTipoCalculo::eMesDiaSem:
                r = ProxFechaMesDiaSem();
                break;
            case eTipoCalculo::eAnuDiaAnu:
                r = ProxFechaAnuDiaAnu();
                break;
            case eTipoCalculo::eAnuDiaSem:
                r = ProxFechaAnuDiaSem();
                break;
            }
            if (FTipoCalculo != eTipoCalculo::eSimple)
                FFC_SIG_MANTO_AJUSTE = r;
            // A date modified by the user skips the out-of-service shift but must still fall on a
            // working day.
            if (FEsModUsuario) {
                res = FechaLaborableCds(FDiaSemanaLabora, r);
            } else {
                QString error;
                const TDateTime d = dmCliMtto->fueraDeServico_ProxFecha(FId_Equipo, FFechaUlt, r, FDiaSemanaLabora,
                                                                         error, cdsFueraServ.get());
                // Filled only when the equipment's out-of-service periods really moved the date.
                if (d != r)
                    FFC_SIG_MANTO_FSERV = d;
                res = FechaLaborableCds(FDiaSemanaLabora, d);
                if (!error.isEmpty()) {
                    FMSG_ERROR = error;
                    res = FECHA_VACIA;
                }
            }
        } else {
            // For a reading plan this is the date limit counted from the last reading's date;
            // Get_ProxLectFecha uses it as its cap.
            res = FechaLaborableCds(FDiaSemanaLabora, SumaPeriodos(FFrecuenciaParaLect, FPeriodoOrig, FLectFechaUlt));
        }
        FFC_SIG_MANTO = res;
    } catch (...) {
        // Stores the empty date before rethrowing, so a caller that catches the error does not
        // find the previous result.
        FFC_SIG_MANTO = res;
        AjustaFechasMaximas();
        throw;
    }
    AjustaFechasMaximas();
    // The field is returned rather than the local value because the field has just been limited to
    // the maximum date.
    return FFC_SIG_MANTO;
}

// Goes one frequency back from the last date. Units 5 to 11, which Get_ProxFecha rejects, stand
// for weekdays 1 to 7, so 5 is the previous Monday; any other value counts in days.
TDateTime TCalculaPeriodos::Get_AntFecha()
{
    const TDateTime x = FFechaUlt;
    const int n = FFrecuencia;
    TDateTime res;
    if (FPeriodoOrig == 2)
        res = x - 7.0 * n;
    else if (FPeriodoOrig == 3)
        res = SumaMeses(x, -n);
    else if (FPeriodoOrig == 4)
        res = SumaMeses(x, -12 * n);
    else if (FPeriodoOrig >= 5 && FPeriodoOrig <= 11)
        res = AntDiaSemana(FPeriodoOrig - 4, n, x);
    else
        res = x - n;
    FFC_SIG_MANTO_ORIG = res;
    return res;
}

bool TCalculaPeriodos::FechaMantoEnFueraServicio(TDateTime pdtmFecha)
{
    if (!cdsFueraServ)
        CargaFueraServ();
    const int dia = DiaTDateTime(pdtmFecha);
    // Compared by whole days with both ends included, so a time of day on the last day still
    // counts as out of service.
    for (const auto &[desde, hasta] : FPeriodosFueraServ.DeEquipo(*cdsFueraServ, FId_Equipo))
        if (DiaTDateTime(desde) <= dia && dia <= DiaTDateTime(hasta))
            return true;
    return false;
}

// For the next period, pdtmFechaRef is taken as the last day of the current one and the new period
// starts the day after; otherwise the period containing it is returned. An unknown kind leaves
// both output dates unchanged.
void TCalculaPeriodos::CalculaInicioFinDePeriodo(int pintIdTipoPeriodoOT, int pintPrimerDyaSemOT, int pintDiaMesOT,
                                                 TDateTime pdtmFechaRef, TjTipoCalcPeriodo pTipoDeCalcPer,
                                                 TDateTime &pdtmFechaIni, TDateTime &pdtmFechaFin)
{
    const TDateTime r = pdtmFechaRef;
    const bool proximo = pTipoDeCalcPer == TjTipoCalcPeriodo::eProximoPeriodo;
    switch (pintIdTipoPeriodoOT) {
    case 1:
        pdtmFechaIni = pdtmFechaFin = proximo ? r + 1 : r;
        return;
    case 2:
        if (proximo) {
            pdtmFechaIni = r + 1;
        } else {
            // Weekdays of this kind count from Sunday (1) to Saturday (7).
            const int domingo = DiaSemanaISO(DiaTDateTime(r)) % 7 + 1;
            // Steps back to the week's first day. For a Wednesday (4 in this count) and weeks
            // starting on Monday (2), it goes back 2 days; the end is 6 days after the start.
            pdtmFechaIni = r - (domingo - pintPrimerDyaSemOT + 7) % 7;
        }
        pdtmFechaFin = pdtmFechaIni + 6;
        return;
    case 3:
        pdtmFechaIni = proximo ? r + 1 : PrimeroDelMes(r) + Fraccion(r);
        pdtmFechaFin = SumaMeses(pdtmFechaIni, 1) - 1;
        return;
    case 4: {
        if (proximo) {
            pdtmFechaIni = r + 1;
            pdtmFechaFin = SumaMeses(pdtmFechaIni, 1) - 1;
            return;
        }
        const QDate d = Fecha(r);
        // Raises when the reference month lacks the cut day.
        const TDateTime p = Dia(FechaCodificada(d.year(), d.month(), pintDiaMesOT)) + Fraccion(r);
        // With cut day 25, 28 March gives 26 March to 25 April, and 10 March gives 26 February to
        // 25 March. The cut day itself closes its period.
        if (d.day() > pintDiaMesOT) {
            pdtmFechaIni = p + 1;
            pdtmFechaFin = SumaMeses(p, 1);
        } else {
            pdtmFechaIni = SumaMeses(p, -1) + 1;
            pdtmFechaFin = p;
        }
        return;
    }
    default:
        return;
    }
}

qint64 TCalculaPeriodos::Get_LectCalc(TDateTime pdtmFechaNueva, TDateTime pdtmFLectFecha, double pdblFLectValor,
                                      double pdblFPromedio)
{
    // Straight-line projection: 10 days at an average of 60.875 is 2 a day, so a reading of 100
    // becomes 120.
    return Redondea((pdtmFechaNueva - pdtmFLectFecha) * (pdblFPromedio / kDiasMes) + pdblFLectValor);
}

// ---- Reading plans ----

qint64 TCalculaPeriodos::CalculaLectSiguiente(qint64 pintLect)
{
    const qint64 f = FFrecuencia;
    FLECT_SIG_MANTO = pintLect + f;
    FLECT_SIG_NO_DEF = -1;
    if (!FEsForzarMultiplosLect)
        return FLECT_SIG_MANTO;
    if (f == 0)
        throw EQZError(Tr("La frecuencia de las lecturas es 0: no hay múltiplos que calcular."));
    qint64 k = static_cast<qint64>(std::trunc(double(pintLect) / double(f))) + 1;
    // Takes the next multiple unless the plain sum lies more than half a frequency beyond it. With
    // frequency 100, a reading of 130 gives 200, since 230 does not exceed 250; a reading of 160
    // gives 300, since 260 does.
    if (double(pintLect + f) > double(k * f) + double(f) * 50 / 100)
        ++k;
    FLECT_SIG_NO_DEF = k * f;
    return FLECT_SIG_NO_DEF;
}

bool TCalculaPeriodos::CargaUltimasLecturas()
{
    // A first maintenance is projected from the current reading, so FechaDeLectura does not need
    // the history pair.
    if (FEsPrimerManto)
        return true;
    if (FId_Equipo <= 0) {
        FMSG_ERROR = TextoIdEquipoInvalido();
        return false;
    }
    QString error;
    dmCliMtto->UltimaHistLectConocida_Fecha(FId_Equipo, FId_Cat_Plan_Uni, FFechaMaxParaLect, FintUltLect, FdtUltLect,
                                            FintAntLect, FdtAntLect, error);
    // When the last reading is both lower and older than the one before it, the pair is out of
    // order and is asked for again with 0 in place of FFechaMaxParaLect.
    if (error.isEmpty() && FintUltLect < FintAntLect && FdtUltLect < FdtAntLect)
        dmCliMtto->UltimaHistLectConocida_Fecha(FId_Equipo, FId_Cat_Plan_Uni, 0, FintUltLect, FdtUltLect, FintAntLect,
                                                FdtAntLect, error);
    if (error.isEmpty())
        return true;
    FMSG_ERROR = error;
    return false;
}

// Converts a target reading into a date with the best data at hand: it interpolates between known
// readings when they enclose the target and otherwise projects with the average. The result may
// carry a time of day. CargaUltimasLecturas must have run first.
TDateTime TCalculaPeriodos::FechaDeLectura(qint64 pintLectura)
{
    const float tasaDiaria = static_cast<float>(FPromedio / kDiasMes);
    const char *sinPromedio =
        QT_TRANSLATE_NOOP("TCalculaPeriodos", "El promedio de las lecturas es 0: no se puede proyectar la fecha.");
    const double L = double(pintLectura);
    if (FEsPrimerManto) {
        TDateTime fl = FECHA_VACIA;
        qint64 l0 = -1;
        QString error;
        dmCliMtto->getLecturaActual(FId_Equipo, FId_Cat_Plan_Uni, fl, l0, error);
        if (!error.isEmpty())
            throw EQZError(error);
        // The current reading serves only if it has a date and has not passed the target. At 10 a
        // day, a current reading of 400 and a target of 450 give 5 days after its date.
        if (!EsFechaVacia(fl) && !(l0 > pintLectura)) {
            if (pintLectura == l0)
                return fl;
            return fl + std::nearbyint(Divide(L - double(l0), tasaDiaria, sinPromedio));
        }
        float dias = static_cast<float>(Divide(L - double(FLectValor), tasaDiaria, sinPromedio));
        // Projected from the last maintenance, the date must move on by at least a day even when
        // the target is already reached.
        if (dias < 1)
            dias = 1;
        return FLectFechaUlt + dias;
    }
    const double U = double(FintUltLect), A = double(FintAntLect);
    // The target is at or beyond the last known reading, so it is projected from there.
    if (!(U > L))
        return FdtUltLect + Divide(L - U, tasaDiaria, sinPromedio);
    // Both known readings lie above the target, so the ones around the target are looked up.
    // Readings on the same date give no slope, and the average takes its place.
    if (A > L) {
        qint64 u = 0, a = 0;
        TDateTime du = 0, da = 0;
        dmCliMtto->UltimaHistLectConocida_Lect(FId_Equipo, FId_Cat_Plan_Uni, pintLectura, u, du, a, da);
        const float tasa = du == da ? tasaDiaria : static_cast<float>(double(u - a) / (du - da));
        return tasa == 0 ? da : da + (L - double(a)) / tasa;
    }
    const float tasa = FdtUltLect > FdtAntLect ? static_cast<float>((U - A) / (FdtUltLect - FdtAntLect)) : 0.0f;
    // The target lies between the two readings: with 100 on day 10 and 200 on day 20, a target of
    // 150 falls on day 15.
    if (A < L)
        return tasa == 0 ? FdtAntLect : FdtAntLect + (L - A) / tasa;
    // Reached when the target equals the older reading: the date supplied by the caller is used.
    return FProxFechaMantoCalc;
}

// Finds the date of the next reading and, if asked, limits it by the plan's date frequency. The
// plain sum's date goes to FFC_SIG_MANTO_ORIG; with forced multiples the date of the multiple goes
// to FFC_SIG_NO_DEF and is the one carried on.
TDateTime TCalculaPeriodos::Get_ProxLectFecha(bool pblnCalculaLimitadoPorFecha)
{
    FintUltLect = FintAntLect = 0;
    FdtUltLect = FdtAntLect = 0;
    TDateTime res = FECHA_VACIA;
    double hora = 0;
    bool cargadas = CargaUltimasLecturas();
    // Runs even when the history failed to load, so the next reading value is available without a
    // date.
    CalculaLectSiguiente(FLectValor);
    if (cargadas) {
        TDateTime d = FechaDeLectura(FLECT_SIG_MANTO);
        FFC_SIG_MANTO_ORIG = std::nearbyint(d);
        if (FEsForzarMultiplosLect) {
            cargadas = CargaUltimasLecturas();
            if (cargadas) {
                d = FechaDeLectura(FLECT_SIG_NO_DEF);
                FFC_SIG_NO_DEF = std::nearbyint(d);
            }
        }
        if (cargadas) {
            // The time must be taken before the date is rounded to a whole day; it is added back
            // for FLectFechaHora at the end.
            hora = Fraccion(d);
            FLectFechaHora = hora;
            d = std::nearbyint(d);
            if (d > 0) {
                if (pblnCalculaLimitadoPorFecha && FFrecuenciaParaLect > 0) {
                    FTipoCalculo = eTipoCalculo::eSimple;
                    // This call also writes FFC_SIG_MANTO, which is why that field is set again
                    // below.
                    FFC_SIG_MANTO_MAX = Get_ProxFecha();
                    if (!FEsLectura)
                        FFC_SIG_MANTO_MAX = FFC_SIG_MANTO_ORIG;
                    // Whichever comes first wins, the projected reading date or the date limit,
                    // and the winner is then moved to a working day.
                    res = FechaLaborableCds(FDiaSemanaLabora, std::min(d, FFC_SIG_MANTO_MAX));
                } else {
                    res = FechaLaborableCds(FDiaSemanaLabora, d);
                }
            } else {
                res = 0;
            }
        }
    }
    FFC_SIG_MANTO = EsFechaVacia(res) ? res : std::nearbyint(res);
    FLectFechaHora = EsFechaVacia(res) ? FECHA_VACIA : res + hora;
    AjustaFechasMaximas();
    return res;
}

qint64 TCalculaPeriodos::Get_ProxLectVal() { return CalculaLectSiguiente(FLectValor); }

void TCalculaPeriodos::Get_ProximoMatto(bool pblnEsLectura, TDateTime &pdtmFechaProxMatto,
                                        TDateTime &pdtmFechaHoraProxMatto, QVariant &pdtmFechaProxMttoOrig,
                                        QVariant &pdtmFechaProxMattoMax, qint64 &pintLectProxMatto)
{
    if (pblnEsLectura) {
        // Must come before the two assignments below, since it fills the fields they read.
        Get_ProximoMantoFin_Lect(pdtmFechaProxMatto, pdtmFechaHoraProxMatto, pintLectProxMatto);
        pdtmFechaProxMttoOrig = TDateTimeAQDateTime(FFC_SIG_MANTO_ORIG);
        pdtmFechaProxMattoMax = TDateTimeAQDateTime(FFC_SIG_MANTO_MAX);
        return;
    }
    pdtmFechaProxMatto = pdtmFechaHoraProxMatto = Get_ProxFecha();
    pintLectProxMatto = 0;
    pdtmFechaProxMttoOrig = TDateTimeAQDateTime(FFC_SIG_MANTO_ORIG);
    // A date plan has no upper limit; the variant then holds the empty marker as an integer, not
    // as a date and time.
    pdtmFechaProxMattoMax = static_cast<int>(FECHA_VACIA);
}

void TCalculaPeriodos::Get_ProximoMantoFin_Lect(TDateTime &pdtmFechaProxMattoFin, TDateTime &pdtmFechaHoraProxMattoFin,
                                                qint64 &pintLectProxMattoFin)
{
    pdtmFechaProxMattoFin = Get_ProxLectFecha(true);
    // Valid only after Get_ProxLectFecha, so the order of these calls matters.
    pdtmFechaHoraProxMattoFin = FLectFechaHora;
    pintLectProxMattoFin = Get_ProxLectVal();
}

// ---- Calendars ----

bool TCalculaPeriodos::SiguienteDelCalendario(const TCalculaPeriodos &pInterno, TDateTime pdtmAnterior,
                                              TDateTime pdtmSiguiente)
{
    // An inner failure is handed on to the plan's own message, which is how a caller can tell a
    // calendar cut short from one that reached its end.
    if (!pInterno.FMSG_ERROR.isEmpty()) {
        FMSG_ERROR = pInterno.FMSG_ERROR;
        return false;
    }
    // A date that does not move on would repeat for ever.
    return pdtmSiguiente > pdtmAnterior;
}

// Empties psltFechas but only appends to psltLecturas, so the caller passes the latter empty.
// Returns true when at least one date was listed, even if a later step failed.
bool TCalculaPeriodos::CalendarioDeActividades(TDateTime pdtmFechaRangoIni, TDateTime pdtmFechaRangoFin,
                                               bool pblnOmitePrimero, QStringList *psltFechas,
                                               QStringList *psltLecturas)
{
    Q_UNUSED(pblnOmitePrimero);
    if (!psltFechas)
        return false;
    TCalculaPeriodos interno;
    interno.AsignafrmDatos(FfrmDatos);
    psltFechas->clear();
    // Must precede the direct assignments below, because it resets the working date and the
    // reading fields.
    interno.AsignaPropiedades(FEsLectura, FEsModUsuario, false, FId_Equipo, FId_Cat_Plan_Uni, FPeriodoOrig, FPeriodo,
                              FPeriodoExtra, FPeriodoExtra2, FFrecuencia, FFrecuenciaParaLect, FPromedio, 0, 0, 0, 0,
                              FTipoCalculo, false);
    // One plan, one working date.
    interno.FFechaSistema = FFechaSistema;
    interno.FDiaSemanaLabora = FDiaSemanaLabora;
    interno.FDiasNoLabora = FDiasNoLabora;
    // The caches already loaded are copied, so the inner object does not query them again for this
    // calendar.
    for (auto [origen, destino] : {std::pair{&cdsCatFestivo, &interno.cdsCatFestivo},
                                   std::pair{&cdsCatFestivo2, &interno.cdsCatFestivo2},
                                   std::pair{&cdsFueraServ, &interno.cdsFueraServ}})
        if (*origen)
            *destino = std::make_unique<TQZDataSet>(**origen);
    auto texto = [](TDateTime f) { return Fecha(f).toString(QStringLiteral("yyyyMMdd")); };

    if (!FEsLectura) {
        // The list starts at the last date, moved to a working day, unless the user modified it
        // and it is not in the past, when it stands as given.
        TDateTime d = FechaLaborableCds(FDiaSemanaLabora, FFechaUlt);
        if (FEsModUsuario && !(FFechaUlt < FFechaSistema))
            d = FFechaUlt;
        const TDateTime primera = d;
        // As Get_ProxFecha counts it, so that the calendar agrees with the plan's next date.
        const int frecuencia = std::max(FFrecuencia, 1);
        // The first date outside the range ends the list, so a starting date before the range
        // yields nothing; CalendarioDeActividadesOT moves it up beforehand.
        for (int i = 1; !(d < pdtmFechaRangoIni) && !(d > pdtmFechaRangoFin); ++i) {
            if ((FEsModUsuario || !FechaMantoEnFueraServicio(d)) && !psltFechas->contains(texto(d)))
                psltFechas->append(texto(d));
            // A simple plan counts from the date just listed, carrying any shift along. The others
            // count from the first date, with frequency 2 giving 2, 4 and 6 periods, so shifts do
            // not pile up.
            if (FTipoCalculo == eTipoCalculo::eSimple) {
                interno.FFechaUlt = d;
                interno.FFrecuencia = frecuencia;
            } else {
                interno.FFechaUlt = primera;
                interno.FFrecuencia = i * frecuencia;
            }
            const TDateTime siguiente = interno.Get_ProxFecha();
            if (!SiguienteDelCalendario(interno, d, siguiente))
                break;
            d = siguiente;
        }
        return !psltFechas->isEmpty();
    }

    interno.FEsPrimerManto = !(FEsForzarMultiplosLect && FEsModUsuario && FProxFechaMantoCalc > FLectFechaUlt);
    interno.FLectFechaUlt = FLectFechaUlt;
    interno.FEsForzarMultiplosLect = FEsForzarMultiplosLect;
    bool porTope = false;
    // Decides once whether readings or the date limit drive this calendar: if the unlimited
    // reading date is not earlier than the limit, the whole list goes by dates.
    if (FFrecuenciaParaLect >= 1) {
        interno.FLectValor = FLectValor;
        const TDateTime fecha = interno.Get_ProxLectFecha(false);
        porTope = !(fecha < interno.Get_ProxFecha());
    }
    TDateTime d = FLectFechaUlt;
    qint64 valor = FLectValor;
    int k = FFrecuenciaParaLect;
    // Reading dates carry a time, so the bound is the start of the day after: with last day 100, a
    // date of 100.6 is below 101 and is kept.
    const TDateTime finUltimoDia = DiaTDateTime(pdtmFechaRangoFin) + 1;
    while (!(d < pdtmFechaRangoIni) && d < finUltimoDia) {
        psltFechas->append(texto(d));
        if (psltLecturas)
            psltLecturas->append(QString::number(valor));
        interno.FLectFechaUlt = d;
        interno.FLectValor = valor;
        const TDateTime anterior = d;
        if (!porTope) {
            interno.FFrecuenciaParaLect = k;
            interno.Get_ProxLectFecha(true);
            // The date with its time is used, so the projection of the next step keeps the
            // fraction of a day.
            d = interno.FLectFechaHora;
        } else {
            d = interno.Get_ProxFecha();
        }
        if (!SiguienteDelCalendario(interno, anterior, d))
            break;
        // Computed from the reading just listed, so it pairs with the new date when both are
        // appended on the next turn.
        valor = interno.Get_ProxLectVal();
        k += FFrecuenciaParaLect;
    }
    return !psltFechas->isEmpty();
}

bool TCalculaPeriodos::CalendarioDeActividadesOT(TDateTime pdtmOTPeriodDateFirst, TDateTime pdtmOTPeriodDateLast,
                                                 QStringList *psltFechas, QStringList *psltLecturas)
{
    // A reference, so the plan's own last date is changed and stays changed after the call.
    TDateTime &ultima = FEsLectura ? FLectFechaUlt : FFechaUlt;
    // A plan last done before the period starts on the period's first working day; otherwise the
    // calendar loop would stop at once.
    if (ultima < pdtmOTPeriodDateFirst)
        ultima = FechaLaborableCds(FDiaSemanaLabora, pdtmOTPeriodDateFirst);
    // Both lists are required, even for a date plan, which fills just the dates.
    if (psltFechas && psltLecturas)
        return CalendarioDeActividades(pdtmOTPeriodDateFirst, pdtmOTPeriodDateLast, false, psltFechas, psltLecturas);
    return false;
}
