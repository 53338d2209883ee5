#include "TFuenteExtExcTxt.h"
#include "IHiloMediciones.h"
#include "LibroCalculo.h"
#include "QZError.h"
#include "modDatosTipos.h"
#include "modPublicTab.h"
#include "modServicioComun.h"
#include <QDateTime>
#include <QSqlRecord>
#include <QVector>
#include <cmath>

namespace {

// Day numbers a date can take (years 100 to 9999); a number outside is no date.
constexpr double kPrimerDia = -657434.0;
constexpr double kUltimoDia = 2958466.0;

// The locale's short date with one-digit days and months accepted and the year as
// four digits (pbolDosDigitos false) or two.
QString FormatoFecha(const QLocale &pLocale, bool pbolDosDigitos)
{
    const QString formato = pLocale.dateFormat(QLocale::ShortFormat);
    QString resultado;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted literal text, copied as it stands.
            const qsizetype fin = formato.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype hasta = fin < 0 ? formato.size() : fin + 1;
            resultado += formato.mid(i, hasta - i);
            i = hasta;
            continue;
        }
        qsizetype n = 1;
        while (i + n < formato.size() && formato.at(i + n) == c)
            ++n;
        if (c == QLatin1Char('y'))
            resultado += pbolDosDigitos ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if ((c == QLatin1Char('d') || c == QLatin1Char('M')) && n <= 2)
            resultado += c;
        else
            resultado += formato.mid(i, n);
        i += n;
    }
    return resultado;
}

// A two-digit year falls within fifty years of the current one.
QDateTime AjustaSiglo(const QDateTime &pdtFecha)
{
    const int actual = QDate::currentDate().year();
    int anio = actual / 100 * 100 + pdtFecha.date().year() % 100;
    if (anio > actual + 50)
        anio -= 100;
    else if (anio <= actual - 50)
        anio += 100;
    const QDate fecha(anio, pdtFecha.date().month(), pdtFecha.date().day());
    return fecha.isValid() ? QDateTime(fecha, pdtFecha.time()) : QDateTime();
}

// Date of a loaded cell: a date or a number as it is, any other text read with the
// regional settings; an empty text is no date (FECHA_VACIA). False for a cell that holds
// something that is no date (a day out of range, a text that does not read, a logical value).
bool FechaDeCelda(const TCeldaHoja &pCelda, TDateTime &pdtFecha)
{
    pdtFecha = FECHA_VACIA;
    switch (pCelda.Tipo) {
    case TTipoCelda::tcFechaHora: {
        const QDateTime fecha = pCelda.Valor.toDateTime();
        if (!fecha.isValid())
            return false;
        pdtFecha = QDateTimeATDateTime(fecha);
        return true;
    }
    case TTipoCelda::tcNumero: {
        const double dia = pCelda.Valor.toDouble();
        if (!(dia >= kPrimerDia && dia < kUltimoDia))
            return false;
        pdtFecha = dia;
        return true;
    }
    case TTipoCelda::tcTexto:
        if (pCelda.Texto.trimmed().isEmpty())
            return true;
        pdtFecha = TFuenteExtExcTxt::FechaDeTexto(pCelda.Texto);
        return !EsFechaVacia(pdtFecha);
    default:
        return false;
    }
}

// Value of a loaded cell: a number or a date as it is, a text read with the regional
// settings; false for anything else (a logical value, an error, a text that is no number).
bool NumeroDeCelda(const TCeldaHoja &pCelda, double &pdblValor)
{
    bool ok = false;
    switch (pCelda.Tipo) {
    case TTipoCelda::tcNumero:
        pdblValor = pCelda.Valor.toDouble();
        ok = true;
        break;
    case TTipoCelda::tcFechaHora:
        pdblValor = QDateTimeATDateTime(pCelda.Valor.toDateTime());
        ok = true;
        break;
    case TTipoCelda::tcTexto:
        pdblValor = TFuenteExtExcTxt::NumeroDeTexto(pCelda.Texto, QLocale(), &ok);
        break;
    default:
        break;
    }
    return ok && std::isfinite(pdblValor);
}

// The start of a cell's text for a message: never a whole long cell.
QString Prefijo(const QString &pustTexto)
{
    constexpr qsizetype kLargo = 20;
    if (pustTexto.size() <= kLargo)
        return pustTexto;
    qsizetype largo = kLargo;
    if (pustTexto.at(largo - 1).isHighSurrogate())
        --largo;
    return pustTexto.left(largo) + QChar(0x2026);
}

QVariant ValorRegistro(const QSqlRecord &pRegistro, const QString &pustCampo)
{
    const int indice = pRegistro.indexOf(pustCampo);
    if (indice < 0)
        throw EQZError(TFuenteExtExcTxt::tr("Falta la columna %1.").arg(pustCampo));
    return pRegistro.value(indice);
}

} // namespace

TFuenteExtExcTxt::TFuenteExtExcTxt(IHiloMediciones &pHilo, const TCampos_QZ &pCampos)
    : FHilo(pHilo), FCampos(pCampos)
{
}

bool TFuenteExtExcTxt::EsMotorArchivo(int pintProveedor)
{
    return pintProveedor == INT_PRV_BD_EXCEL || pintProveedor == INT_PRV_BD_TEXTO;
}

TDateTime TFuenteExtExcTxt::FechaDeTexto(const QString &pustTexto, const QLocale &pLocale)
{
    const QString texto = pustTexto.trimmed();
    if (texto.isEmpty())
        return FECHA_VACIA;
    static const QString kHoras[] = {QString(), QStringLiteral(" H:mm"), QStringLiteral(" H:mm:ss")};
    for (const bool dosDigitos : {false, true}) {
        const QString formato = FormatoFecha(pLocale, dosDigitos);
        for (const QString &horas : kHoras) {
            QDateTime fecha = pLocale.toDateTime(texto, formato + horas);
            if (!fecha.isValid())
                continue;
            if (dosDigitos)
                fecha = AjustaSiglo(fecha);
            return fecha.isValid() ? QDateTimeATDateTime(fecha) : FECHA_VACIA;
        }
    }
    return FECHA_VACIA;
}

double TFuenteExtExcTxt::NumeroDeTexto(const QString &pustTexto, const QLocale &pLocale, bool *pbolOk)
{
    QLocale locale(pLocale);
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    double valor = locale.toDouble(pustTexto.trimmed(), &ok);
    // "inf" and "nan" are no readings.
    ok = ok && std::isfinite(valor);
    if (pbolOk)
        *pbolOk = ok;
    return ok ? valor : 0.0;
}

QString TFuenteExtExcTxt::Campo(TCamposQZ pCampo) const { return FCampos.GetNombreCampos(pCampo); }

void TFuenteExtExcTxt::procesaFuenteExtExcTxt(const QSqlRecord &pLiga, const QSqlRecord &pFuente,
                                              const QSqlRecord &pMedicion, qint16 pintPorcentaje,
                                              qint16 pintAlerta, TDateTime pdtPeriodo)
{
    QString error;
    if (QZCapturaError(error, [&] { LeeArchivo(pLiga, pFuente, pMedicion, pintPorcentaje, pintAlerta, pdtPeriodo); }))
        return;
    FHilo.AgregaLog(QStringLiteral("*    ") + FHilo.EstampaTiempo());
    FHilo.AgregaLog(tr("*    Error: %1").arg(Servicio::TextoLog(error)));
}

void TFuenteExtExcTxt::LeeArchivo(const QSqlRecord &pLiga, const QSqlRecord &pFuente, const QSqlRecord &pMedicion,
                                  qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo)
{
    const auto texto = [](const QSqlRecord &pRegistro, const QString &pustCampo) {
        return ValorRegistro(pRegistro, pustCampo).toString();
    };
    // Nothing goes between folder and file name: the folder ends with its separator.
    const QString ruta = texto(pFuente, Campo(TCamposQZ::SERVIDOR_BD_CONEXIONES)) +
                         texto(pFuente, Campo(TCamposQZ::NOMBRE_BD_CONEXIONES));
    const QString encabezadoFecha = texto(pLiga, Campo(TCamposQZ::CAMPO_DT_LECT_MED));
    const QString encabezadoValor = texto(pLiga, Campo(TCamposQZ::CAMPO_LECT_MED));
    const QString encabezadoId = texto(pLiga, Campo(TCamposQZ::CAMPO_ID_EXTERNO));
    const QString idBuscado = texto(pLiga, Campo(TCamposQZ::VALOR_ID_EXTERNO)).trimmed();
    const bool filtra = !idBuscado.isEmpty();

    TLibroCalculo libro;
    libro.CargaArchivo(ruta);
    if (libro.NumFilas() == 0)
        throw EQZError(tr("La hoja del archivo \"%1\" está vacía.").arg(ruta));

    int colFecha = -1, colValor = -1, colId = -1;
    for (int c = 0; c < libro.NumColumnas(); ++c) {
        const TCeldaHoja *celda = libro.Celda(0, c);
        if (!celda)
            continue;
        if (celda->Texto == encabezadoFecha)
            colFecha = c;
        if (celda->Texto == encabezadoValor)
            colValor = c;
        if (filtra && celda->Texto == encabezadoId)
            colId = c;
    }
    // A column not found would read as "no new readings" for ever.
    const auto falta = [&ruta](int pintColumna, const QString &pustEncabezado) {
        if (pintColumna < 0)
            throw EQZError(tr("No se encontró la columna «%1» en la primera fila del archivo \"%2\".")
                               .arg(Prefijo(pustEncabezado), ruta));
    };
    falta(colFecha, encabezadoFecha);
    falta(colValor, encabezadoValor);
    if (filtra)
        falta(colId, encabezadoId);

    // A date or id cell that is not there keeps what the row above had in that column;
    // the value is the row's own.
    TCeldaHoja fecha, id;
    const auto lee = [&libro](int pintFila, int pintColumna, TCeldaHoja &pCelda) {
        if (const TCeldaHoja *celda = libro.Celda(pintFila, pintColumna))
            pCelda = *celda;
    };
    TDateTime mejorFecha = FECHA_VACIA;
    double mejorValor = 0;
    // Why the newest row gives no reading; empty when it does.
    QString errorMejor;
    const int ultimaFila = libro.UltimaFila(0);
    for (int f = 1; f <= ultimaFila; ++f) {
        lee(f, colFecha, fecha);
        if (filtra)
            lee(f, colId, id);
        const bool califica = !filtra || id.Texto.trimmed() == idBuscado;
        if (!califica)
            continue;
        // A date that does not read may be the newest: no older row stands in for it.
        TDateTime fechaFila = FECHA_VACIA;
        if (!FechaDeCelda(fecha, fechaFila))
            throw EQZError(tr("La fecha «%1» de la fila %2, columna «%3», del archivo \"%4\" no es una fecha.")
                               .arg(Prefijo(fecha.Texto), QString::number(f + 1), Prefijo(encabezadoFecha), ruta));
        if (fechaFila <= mejorFecha)
            continue;
        mejorFecha = fechaFila;
        mejorValor = 0;
        errorMejor.clear();
        const TCeldaHoja *valor = libro.Celda(f, colValor);
        if (!valor)
            errorMejor = tr("La fila %1 del archivo \"%2\" no tiene valor en la columna «%3».")
                             .arg(QString::number(f + 1), ruta, Prefijo(encabezadoValor));
        else if (!NumeroDeCelda(*valor, mejorValor))
            errorMejor = tr("El valor «%1» de la fila %2, columna «%3», del archivo \"%4\" no es un número.")
                             .arg(Prefijo(valor->Texto), QString::number(f + 1), Prefijo(encabezadoValor), ruta);
    }

    if (EsFechaVacia(mejorFecha)) {
        FHilo.AgregaLog(QStringLiteral("*    ") + FHilo.EstampaTiempo());
        FHilo.AgregaLog(tr("*    No se encontraron nuevas mediciones"));
        return;
    }
    // The newest reading cannot be read: nothing older stands in for it.
    if (!errorMejor.isEmpty())
        throw EQZError(errorMejor);
    const auto tipoMed = static_cast<qint16>(ValorRegistro(pMedicion, Campo(TCamposQZ::MED_TIPO)).toInt());
    if (!FHilo.validaTipoMed(tipoMed, mejorValor))
        return;
    if (FHilo.registraMedicion(ValorRegistro(pLiga, Campo(TCamposQZ::ID_EQUIPO)).toLongLong(),
                               ValorRegistro(pLiga, Campo(TCamposQZ::ID_EQU_PLAN_ACT)).toLongLong(), mejorFecha,
                               mejorValor, tipoMed, pintPorcentaje, 1, pintAlerta,
                               ValorRegistro(pMedicion, Campo(TCamposQZ::VALOR_MIN)).toDouble(),
                               ValorRegistro(pMedicion, Campo(TCamposQZ::VALOR_MAX)).toDouble(), pdtPeriodo,
                               QString())) {
        FHilo.AgregaLog(QStringLiteral("*    ") + FHilo.EstampaTiempo());
        FHilo.AgregaLog(tr("*    OK"));
    }
}
