#include "grDefTab.h"

const QString ARR_OPERADOR_SEL[5] = {QString(), QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Sum"),
                                     QStringLiteral("Count")};

int TDefTab::GetIndiceCampo(const QString &pustNombreCampo) const
{
    for (int i = 0; i < FCampos.size(); ++i)
        if (FCampos.at(i).FCampo == pustNombreCampo)
            return i;
    return -1;
}

void TDefTab::CambiarDatosCampo(int pintIndCampo, bool pbolSelec, TOperGrupo pOperadorGpo, bool pbolUsaGrupo)
{
    TDefCampo &c = FCampos[pintIndCampo];
    c.FSelec = pbolSelec;
    c.FOperadorGpo = pOperadorGpo;
    c.FUsaGrupo = pbolUsaGrupo;
}

void TDefTab::AsignaCampos(const TarrDefCampos &pCampos)
{
    FCampos = pCampos;
    FNoCampos = int(pCampos.size());
}
