/*
 * Stores one external reading per call and keeps the link row and its alert row in step with it.
 * registraMedicion drives the work inside one transaction: it looks for a duplicate, turns the
 * value into text, draws a key, grades the value against its limits and sends the statements.
 * Failures travel as EQZError to its single catch, which rolls back and logs. validaTipoMed is not
 * called from there, so a caller that wants that check runs it beforehand. Log lines go to a list
 * owned by the thread.
 */
#include "TProcesaBasesMedicion.h"
#include <QLocale>
#include <cmath>
#include "QZError.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"
#include "modPublicTab.h"
#include "modServicioComun.h"

namespace {
// Counter numbers for NuevoFolio: the first gives the keys of MEDICION_EQU, the second those of
// MEDICION_EQU_ALERT.
constexpr int FOLIO_MEDICION_EQU = 42;
constexpr int FOLIO_MEDICION_EQU_ALERT = 43;
// Measurement types as stored in MED_TIPO. They decide which limits EstatusUltimaMedicion looks
// at; a type outside these four is graded normal.
constexpr int MED_MINIMO = 1;
constexpr int MED_MAXIMO = 2;
constexpr int MED_RANGO = 3;
constexpr int MED_CONDICION = 4;

QString Prefijo() { return QStringLiteral("*    "); }

// The stored value of a date-time column: whole seconds, as the date literals write it.
QDateTime ASegundos(TDateTime pdtFecha)
{
    // Milliseconds are cut, not rounded: 12:00:05.730 becomes 12:00:05. The duplicate search
    // compares FC_MEDI for equality, so the searched and the inserted date must both pass through
    // here.
    QDateTime f = TDateTimeAQDateTime(pdtFecha);
    return f.addMSecs(-f.time().msec());
}

// The first character of a locale pattern that is neither a letter nor a blank.
QString Separador(const QString &pustPatron, const QString &pustDefecto)
{
    // For a pattern such as "dd.MM.yy" this gives the first dot. The default serves patterns made
    // of letters and blanks alone.
    for (const QChar c : pustPatron)
        if (!c.isLetter() && !c.isSpace())
            return c;
    return pustDefecto;
}
} // namespace

// Keeps references, not copies, so the five objects must outlive this one.
TProcesaBasesMedicion::TProcesaBasesMedicion(TfrmModDatos &pFrmModDatosXHilo, TdtmModDatosSvrPublico &pSvrPublico,
                                             TTab_QZ &pTablas, TCampos_QZ &pCampos, QStringList &pStrLstLogProcesos)
    : frmModDatosXHilo(pFrmModDatosXHilo), svrPublico(pSvrPublico), FTablas(pTablas), FCampos(pCampos),
      strLstLogProcesos(pStrLstLogProcesos)
{
}

QString TProcesaBasesMedicion::SelloTiempo(const QDateTime &pdtFecha)
{
    // The order day, month, year and the 24-hour clock are fixed; just the separators follow the
    // locale. They are put between single quotes so that toString copies them literally: with "/"
    // and ":" the pattern is dd'/'MM'/'yyyy hh':'mm.
    const QLocale l;
    const QString fecha = Separador(l.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    const QString hora = Separador(l.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    return pdtFecha.toString(QStringLiteral("dd'%1'MM'%1'yyyy hh'%2'mm").arg(fecha, hora));
}

void TProcesaBasesMedicion::Registra(const QString &pustLinea)
{
    // An entry takes two lines, the time stamp and then the text, both with the same prefix.
    strLstLogProcesos.append(Prefijo() + SelloTiempo(frmModDatosXHilo.Ahora()));
    strLstLogProcesos.append(Prefijo() + pustLinea);
}

bool TProcesaBasesMedicion::validaTipoMed(qint16 pintMedTipo, double pdblValor)
{
    // Exact comparison, without rounding: 3.2 is refused here, although EstatusUltimaMedicion
    // would round it to 3. Other types pass with whatever value they have.
    if (pintMedTipo == MED_CONDICION && pdblValor != 1 && pdblValor != 3 && pdblValor != 5) {
        Registra(tr("El valor de la medición no es aceptado para mediciones controladas por condición"));
        return false;
    }
    return true;
}

int TProcesaBasesMedicion::EstatusUltimaMedicion(int pintMedTipo, int pintPorcentaje, double pdblValor,
                                                 double pdblValorMin, double pdblValorMax)
{
    // The percentage widens each limit into a warning band. With 20 percent, a minimum of 10 and a
    // maximum of 50, the factors are 1.2 and 0.8: values above 10 up to 12 are near the minimum,
    // and values from 40 to just below 50 are near the maximum. A value equal to a limit already
    // counts as outside.
    const double u = (100.0 + pintPorcentaje) / 100.0;
    const double l = (100.0 - pintPorcentaje) / 100.0;
    const bool bajo = pdblValor <= pdblValorMin;
    const bool cercaMin = pdblValorMin < pdblValor && pdblValor <= pdblValorMin * u;
    const bool alto = pdblValor >= pdblValorMax;
    const bool cercaMax = pdblValorMax * l <= pdblValor && pdblValor < pdblValorMax;
    switch (pintMedTipo) {
    case MED_MINIMO:
        return bajo ? EST_FUERA_LIMITE : cercaMin ? EST_CERCA_LIMITE : EST_NORMAL;
    case MED_MAXIMO:
        return alto ? EST_FUERA_LIMITE : cercaMax ? EST_CERCA_LIMITE : EST_NORMAL;
    case MED_RANGO:
        // Being outside either limit wins over being near the other one, which matters when the
        // range is so narrow that the bands overlap.
        if (bajo || alto)
            return EST_FUERA_LIMITE;
        return cercaMin || cercaMax ? EST_CERCA_LIMITE : EST_NORMAL;
    case MED_CONDICION: {
        // Half to even, as the platform's Round.
        const double r = std::nearbyint(pdblValor);
        // 1 is out of limits, 3 is near, and the rest, 5 included, is normal. With half to even,
        // 2.5 becomes 2 and so grades as normal.
        return r == 1 ? EST_FUERA_LIMITE : r == 3 ? EST_CERCA_LIMITE : EST_NORMAL;
    }
    default:
        return EST_NORMAL;
    }
}

QString TProcesaBasesMedicion::FormatoMedicion(double pdblValor)
{
    // NaN and infinity have no digits to format, so they must be turned away before the text is
    // taken apart.
    if (!std::isfinite(pdblValor))
        throw EQZError(tr("El valor de la medición no es un número válido."));
    // MEDI is NUMERIC(18,2): sixteen digits before the point; the driver does not
    // refuse a larger value but stores it overflowed.
    const auto fueraDeLimite = [pdblValor] {
        return EQZError(tr("El valor de la medición %1 no cabe en la columna MEDI: su valor absoluto debe ser "
                           "menor que 10000000000000000.")
                            .arg(QString::number(pdblValor, 'g', QLocale::FloatingPointShortest)));
    };
    if (std::fabs(pdblValor) >= 1e16)
        throw fueraDeLimite();
    // The pattern rounds the 15 significant digits of the value, halves away from zero.
    const QString e = QString::asprintf("%.14e", std::fabs(pdblValor));
    // Worked on digits rather than on the binary value. 12.345 prints as 1.23450000000000e+01,
    // which gives exp 1 and the fifteen digits 123450000000000; the first two are the integer
    // part.
    const int exp = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    QString digitos = e.left(1) + e.mid(2, 14);
    // Units digit at position exp (negative: left of the digits).
    int enteros = exp + 1;
    // Values below 1 get leading zeros so that one integer digit exists. For 0.005, exp is -3 and
    // enteros -2, so three zeros go in front: 0005...
    if (enteros < 1) {
        digitos = QString(1 - enteros, QLatin1Char('0')) + digitos;
        enteros = 1;
    }
    // Keeps the integer digits plus two decimals. Large values can have fewer digits than that,
    // since just fifteen were printed, and are filled up with zeros.
    QString numero = digitos.left(enteros + 2);
    numero = numero.leftJustified(enteros + 2, QLatin1Char('0'));
    // The first dropped digit decides the rounding: 12.345 keeps 1234, drops a 5 and becomes 1235;
    // 0.005 keeps 000 and becomes 001, that is 0.01.
    const bool sube = digitos.size() > enteros + 2 && digitos.at(enteros + 2) >= QLatin1Char('5');
    if (sube) {
        int i = numero.size() - 1;
        // Adds one to the last digit and carries to the left while it meets nines.
        for (; i >= 0; --i) {
            if (numero.at(i) == QLatin1Char('9')) {
                numero[i] = QLatin1Char('0');
            } else {
                numero[i] = QChar(numero.at(i).unicode() + 1);
                break;
            }
        }
        // The carry ran past the first digit, so the integer part grows by one: 9.999 goes from
        // 999 to 000, then 1000, and is written 10.00.
        if (i < 0) {
            numero.prepend(QLatin1Char('1'));
            ++enteros;
        }
    }
    QString entero = numero.left(enteros);
    while (entero.size() > 1 && entero.startsWith(QLatin1Char('0')))
        entero.remove(0, 1);
    // Checked again because rounding can add a digit: 9999999999999998 is below 1e16 but prints as
    // 1.00000000000000e+16, which has seventeen integer digits.
    if (entero.size() > 16)
        throw fueraDeLimite();
    const QString res = entero + QLatin1Char('.') + numero.right(2);
    // A small negative such as -0.001 rounds to zero and must not come out as "-0.00".
    const bool cero = res == QStringLiteral("0.00");
    return pdblValor < 0 && !cero ? QLatin1Char('-') + res : res;
}

bool TProcesaBasesMedicion::Existe_MEDICION_EQU(qint64 pintIdEquipo, qint64 pintIdEquPlanAct,
                                                const QDateTime &pdtFechaMed, QString &pustError)
{
    pustError.clear();
    const QString tabla = FTablas.GetNombreTablas(TTablasQZ::MEDICION_EQU);
    // Bound where the engine takes values: one text for every reading.
    const bool enlaza = frmModDatosXHilo.ValoresEnlazados();
    // The values in the list below must follow the order of the question marks: equipment, plan
    // activity, date. Without binding they are written into the text and the list stays empty.
    const QString condicion =
        QStringLiteral("WHERE (%1.%2 = %3) AND (%4 = %5) AND (%6 = %7)")
            .arg(tabla, FCampos.GetNombreCampos(TCamposQZ::ID_EQUIPO),
                 enlaza ? QStringLiteral("?") : QString::number(pintIdEquipo),
                 FCampos.GetNombreCampos(TCamposQZ::ID_EQU_PLAN_ACT),
                 enlaza ? QStringLiteral("?") : QString::number(pintIdEquPlanAct),
                 FCampos.GetNombreCampos(TCamposQZ::FC_MEDI),
                 enlaza ? QStringLiteral("?") : frmModDatosXHilo.SQLFechaHrMinSS(QDateTimeATDateTime(pdtFechaMed)));
    // Only the success of the lookup matters, so the value it returns is dropped. "Not found"
    // arrives as an exception and is told apart by its message, translated in the context of
    // TfrmModDatos; if that text changes in one place only, a missing reading would be taken for
    // an error.
    try {
        frmModDatosXHilo.GetValor(tabla, FCampos.GetNombreCampos(TCamposQZ::ID_MEDICION_EQU), condicion,
                                  enlaza ? QVariantList{pintIdEquipo, pintIdEquPlanAct, pdtFechaMed} : QVariantList());
        return true;
    } catch (const EQZError &e) {
        if (e.Mensaje() == TfrmModDatos::tr("No se encontró el registro solicitado en la base de datos."))
            return false;
        // A failing lookup is an error, not a stored reading.
        pustError = e.Mensaje();
        return false;
    }
}

qint64 TProcesaBasesMedicion::NuevoFolio(int pintIdSisTabla)
{
    // Uses the connection that also carries the insert, so it works within the transaction opened
    // by registraMedicion.
    return svrPublico.GetIdFolio(FTablas.GetNombreTablas(TTablasQZ::SIS_TABLA_FOLIOS),
                                 FCampos.GetNombreCampos(TCamposQZ::ID_SIS_TABLA_FOLIOS),
                                 FCampos.GetNombreCampos(TCamposQZ::ACTUAL_TABLA_FOLIOS),
                                 FCampos.GetNombreCampos(TCamposQZ::MINIMO_TABLA_FOLIOS),
                                 FCampos.GetNombreCampos(TCamposQZ::MAXIMO_TABLA_FOLIOS),
                                 FCampos.GetNombreCampos(TCamposQZ::INICIAL_TABLA_FOLIOS), pintIdSisTabla,
                                 &frmModDatosXHilo);
}

void TProcesaBasesMedicion::Ejecuta(const QString &pustSQL, const QVariantList &pValores)
{
    QString error;
    // Either sign of failure, the false result or a message, becomes an exception, so that
    // registraMedicion never goes on to the next statement after a failed one.
    if (!frmModDatosXHilo.EjecutaSQL(pustSQL, error, pValores) || !error.isEmpty())
        throw EQZError(error);
}

bool TProcesaBasesMedicion::registraMedicion(qint64 pintIdEquipo, qint64 pintIdEquPlanAct, TDateTime pdtFechaMed,
                                             double pdblValor, qint16 pintMedTipo, qint16 pintPorcentaje,
                                             qint16 pintOrigen, qint16 pintAlertaLiga, double pdblValorMin,
                                             double pdblValorMax, TDateTime pdtPeriodicidad,
                                             const QString &pustInfoExtra)
{
    const auto C = [this](TCamposQZ c) { return FCampos.GetNombreCampos(c); };
    const auto T = [this](TTablasQZ t) { return FTablas.GetNombreTablas(t); };
    try {
        svrPublico.IniciaTransaccion(&frmModDatosXHilo);
        const QDateTime fecha = ASegundos(pdtFechaMed);
        QString error;
        const bool existe = Existe_MEDICION_EQU(pintIdEquipo, pintIdEquPlanAct, fecha, error);
        // A false result has two meanings, so the message must be tested before the result is
        // used; otherwise a failed lookup would lead to an insert.
        if (!error.isEmpty())
            throw EQZError(error);
        // Nothing has been written yet, so the transaction is simply closed. The link's
        // PROXIMA_ACT_FC and alert row stay as they were.
        if (existe) {
            Registra(tr("Ya existe una medición con la fecha y hora de la medición encontrada"));
            svrPublico.TerminaTransaccion(true, &frmModDatosXHilo);
            return false;
        }
        // Formatted before a key is drawn, so a value that does not fit ends the work without
        // using NuevoFolio.
        const QString medi = FormatoMedicion(pdblValor);
        const qint64 idMedicion = NuevoFolio(FOLIO_MEDICION_EQU);
        const int estatus =
            EstatusUltimaMedicion(pintMedTipo, pintPorcentaje, pdblValor, pdblValorMin, pdblValorMax);
        // A raised flag of the link is never lowered here.
        const int alerta = estatus == EST_NORMAL && pintAlertaLiga != 1 ? 0 : 1;

        // The named marks are built from the column names, and ID_OT_MASTER is a literal NULL. The
        // list therefore holds nine values for ten columns, in column order with that one left
        // out.
        Ejecuta(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) VALUES (:%2, :%3, :%4, "
                               ":%5, :%6, NULL, :%8, :%9, :%10, :%11)")
                    .arg(T(TTablasQZ::MEDICION_EQU), C(TCamposQZ::ID_MEDICION_EQU), C(TCamposQZ::ID_EQU_PLAN_ACT),
                         C(TCamposQZ::ID_EQUIPO), C(TCamposQZ::MEDI), C(TCamposQZ::FC_MEDI),
                         C(TCamposQZ::ID_OT_MASTER), C(TCamposQZ::MED_TIPO), C(TCamposQZ::TIPO_ORIGEN),
                         C(TCamposQZ::ES_ALERTA_AUTO), C(TCamposQZ::INFO_EXTRA)),
                {idMedicion, pintIdEquPlanAct, pintIdEquipo, medi, fecha, int(pintMedTipo), int(pintOrigen), alerta,
                 // An empty text is stored empty, not null.
                 pustInfoExtra.isNull() ? QString(0, QChar()) : pustInfoExtra});

        // Counted from the thread's clock, not from the date of the reading, so an old reading
        // does not leave the next update in the past by its own age.
        const QDateTime proxima =
            ASegundos(QDateTimeATDateTime(frmModDatosXHilo.Ahora()) + pdtPeriodicidad);
        Ejecuta(QStringLiteral("UPDATE %1 SET %2 = :%2, %3 = :%3 WHERE (%4 = :%4) AND (%5 = :%5)")
                    .arg(T(TTablasQZ::LIGA_FUENTE_EXT), C(TCamposQZ::PROXIMA_ACT_FC), C(TCamposQZ::ES_ALERTA_AUTO),
                         C(TCamposQZ::ID_EQUIPO), C(TCamposQZ::ID_EQU_PLAN_ACT)),
                {proxima, alerta, pintIdEquipo, pintIdEquPlanAct});

        // The old alert goes first in each case, so the pair of equipment and activity ends with
        // one row when the value is near or out of limits and with none when it is normal. This
        // follows the status alone: a raised link flag does not keep the row.
        const QString tablaAlerta = T(TTablasQZ::MEDICION_EQU_ALERT);
        Ejecuta(QStringLiteral("DELETE FROM %1 WHERE (%2 = :%2) AND (%3 = :%3)")
                    .arg(tablaAlerta, C(TCamposQZ::ID_EQUIPO), C(TCamposQZ::ID_EQU_PLAN_ACT)),
                {pintIdEquipo, pintIdEquPlanAct});
        if (estatus != EST_NORMAL) {
            const qint64 idAlerta = NuevoFolio(FOLIO_MEDICION_EQU_ALERT);
            Ejecuta(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (:%2, :%3, :%4, NULL)")
                        .arg(tablaAlerta, C(TCamposQZ::ID_MEDICION_EQU_ALERT), C(TCamposQZ::ID_EQUIPO),
                             C(TCamposQZ::ID_EQU_PLAN_ACT), C(TCamposQZ::FC_ACTUALIZA)),
                    {idAlerta, pintIdEquipo, pintIdEquPlanAct});
        }
        svrPublico.TerminaTransaccion(true, &frmModDatosXHilo);
        return true;
    } catch (const EQZError &e) {
        // The rollback has its own capture so that the message logged is that of the error that
        // stopped the work.
        QString errorFin;
        QZCapturaError(errorFin, [&] { svrPublico.TerminaTransaccion(false, &frmModDatosXHilo); });
        Registra(tr("Error: %1").arg(Servicio::TextoLog(e.Mensaje())));
        return false;
    }
}
