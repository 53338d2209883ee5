#pragma once
#include "grDefTab.h"
#include "QZError.h"
#include <QStringList>

// Shared by DefTablaQZ and DefTablaKeb: the definition of a table from the
// generated data of its schema, every column selected, no aggregate, not
// grouped. The name is taken first, so a bad value raises before pDefTab changes.
template <typename Catalogo, typename E, typename C>
void LlenaDefTabla(const Catalogo *pCatalogo, E pTabla, TDefTab &pDefTab, const char *pszCatalogo,
                   const char *const *pNombresCampos, const quint16 *pInicioTabla, const C *pCamposTablas)
{
    if (!pCatalogo)
        throw EQZError(QStringLiteral("El catálogo %1 no existe.").arg(QLatin1String(pszCatalogo)));
    const QString ustNombre = pCatalogo->GetNombreTablas(pTabla);
    const int intTabla = static_cast<int>(pTabla);
    TarrDefCampos arrCampos;
    arrCampos.reserve(pInicioTabla[intTabla + 1] - pInicioTabla[intTabla]);
    for (int i = pInicioTabla[intTabla]; i < pInicioTabla[intTabla + 1]; ++i) {
        TDefCampo Campo;
        Campo.FSelec = true;
        Campo.FCampo = QString::fromLatin1(pNombresCampos[static_cast<int>(pCamposTablas[i])]);
        Campo.FOperadorGpo = TOperGrupo::Nin;
        Campo.FUsaGrupo = false;
        arrCampos.append(Campo);
    }
    pDefTab.FNombreTabla = ustNombre;
    pDefTab.AsignaCampos(arrCampos);
}

inline void AgregaCamposDef(const TDefTab &pDefTab, QStringList &plstCampos)
{
    for (int i = 0; i < pDefTab.FNoCampos; ++i)
        plstCampos.append(pDefTab.FCampos.at(i).FCampo);
}
