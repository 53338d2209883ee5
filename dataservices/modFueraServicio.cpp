#include "modFueraServicio.h"
#include <algorithm>
#include "QZDataSet.h"
#include "modCargaCds.h"
#include "modNombresQZ.h"

const QList<TPeriodosFueraServ::TPeriodo> &TPeriodosFueraServ::DeEquipo(TQZDataSet &pcds, qint64 pintIdEquipo)
{
    if (FDe != &pcds || FintFilas != pcds.RecordCount()) {
        FPeriodos.clear();
        const int iEquipo = pcds.IndiceCampoExiste(CampoQZ(TCamposQZ::ID_EQUIPO));
        const int iDesde = pcds.IndiceCampoExiste(CampoQZ(TCamposQZ::FC_DESDE));
        const int iHasta = pcds.IndiceCampoExiste(CampoQZ(TCamposQZ::FC_HASTA));
        for (pcds.First(); !pcds.Eof(); pcds.Next())
            FPeriodos[pcds.Valor(iEquipo).toLongLong()].append(
                {FechaDeCampo(pcds.Valor(iDesde)), FechaDeCampo(pcds.Valor(iHasta))});
        for (auto &lista : FPeriodos)
            std::stable_sort(lista.begin(), lista.end(),
                             [](const TPeriodo &a, const TPeriodo &b) { return a.first < b.first; });
        FDe = &pcds;
        FintFilas = pcds.RecordCount();
    }
    static const QList<TPeriodo> ninguno;
    const auto it = FPeriodos.constFind(pintIdEquipo);
    return it == FPeriodos.constEnd() ? ninguno : *it;
}
