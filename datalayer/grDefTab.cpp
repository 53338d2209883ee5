#include "grDefTab.h"
#include "QZError.h"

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
    if (pintIndCampo < 0 || pintIndCampo >= FCampos.size())
        throw EQZError(QStringLiteral("Argument out of range"));
    TDefCampo &Campo = FCampos[pintIndCampo];
    Campo.FSelec = pbolSelec;
    Campo.FOperadorGpo = pOperadorGpo;
    Campo.FUsaGrupo = pbolUsaGrupo;
}

void TDefTab::AsignaCampos(const TarrDefCampos &parrCampos)
{
    FCampos = parrCampos;
    FNoCampos = FCampos.size();
}
