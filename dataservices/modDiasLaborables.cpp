#include "modDiasLaborables.h"
#include <QCoreApplication>
#include <QDate>
#include "QZDataSet.h"
#include "QZError.h"
#include "modCargaCds.h"
#include "modNombresQZ.h"

namespace {

using C = TCamposQZ;

QString Tr(const char *pszTexto) { return QCoreApplication::translate("TdmCliMtto", pszTexto); }

constexpr int kDiasBusquedaMax = 366 * 29;

int Clave(int pintDia, int pintMes) { return pintMes * 100 + pintDia; }

bool EsDiaLaboral(const QString &pustSemana, int pintDiaSemana)
{
    const QString c = pustSemana.mid(pintDiaSemana - 1, 1);
    if (c.isEmpty() || !c.at(0).isDigit() || c.at(0).unicode() > 0x7f)
        throw EQZError(Tr("'%1' no es un valor booleano válido.").arg(c));
    return c != QLatin1String("0");
}

} // namespace

// Day 0 was a Saturday.
int DiaSemanaISO(int pintDia) { return ((pintDia % 7 + 7 + 5) % 7) + 1; }

TFestivos::TFestivos(TQZDataSet &pcds)
{
    const int iFecha = pcds.IndiceCampoExiste(CampoQZ(C::FC_FESTIVO));
    const int iDia = pcds.IndiceCampoExiste(CampoQZ(C::DIA));
    const int iMes = pcds.IndiceCampoExiste(CampoQZ(C::MES));
    const int iRecursivo = pcds.IndiceCampoExiste(CampoQZ(C::ES_RECURSIVO));
    for (pcds.First(); !pcds.Eof(); pcds.Next()) {
        if (!pcds.Valor(iFecha).isNull()) {
            const int dia = DiaTDateTime(FechaDeCampo(pcds.Valor(iFecha)));
            FDias.insert(dia);
            FintUltimo = std::max(FintUltimo, dia);
        }
        // A one-year row of an earlier year does not hide a repeating row of its day and month.
        if (!pcds.Valor(iDia).isNull() && !pcds.Valor(iMes).isNull() && pcds.Valor(iRecursivo).toLongLong() == 1)
            FRecursivos.insert(Clave(pcds.Valor(iDia).toInt(), pcds.Valor(iMes).toInt()));
    }
}

bool TFestivos::Es(TDateTime pFecha) const
{
    if (EsFechaVacia(pFecha))
        return false;
    if (FDias.contains(DiaTDateTime(pFecha)))
        return true;
    const QDate d = TDateTimeAQDate(pFecha);
    return FRecursivos.contains(Clave(d.day(), d.month()));
}

TDateTime PrimerDiaLaborable(TDateTime pdtFecha, const QString &pustSemana, const TFestivos &pFestivos)
{
    if (EsFechaVacia(pdtFecha))
        return FECHA_VACIA;
    const int inicio = DiaTDateTime(pdtFecha);
    const int limite = std::max(inicio, pFestivos.Ultimo()) + kDiasBusquedaMax;
    bool hayLaboral = false;
    for (int dia = inicio;; ++dia) {
        if (EsDiaLaboral(pustSemana, DiaSemanaISO(dia))) {
            hayLaboral = true;
            if (!pFestivos.Es(dia))
                return dia;
        }
        if (!hayLaboral && dia - inicio >= 6)
            throw EQZError(Tr("La semana laboral no tiene ningún día laborable."));
        if (dia >= limite)
            throw EQZError(Tr("No hay ningún día laborable que no sea festivo."));
    }
}
