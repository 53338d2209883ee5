#include "modPublicTab.h"
#include "grDefTabEsquema_p.h"

TTab_QZ *gTablasQZ = nullptr;
TCampos_QZ *gCamposQZ = nullptr;
TDatConf gDatConfQZ10;
QString strErrorGral;

void DefTablaQZ(TTablasQZ pTabla, TDefTab &pDefTab)
{
    LlenaDefTabla(gTablasQZ, pTabla, pDefTab, "gTablasQZ", EsquemaQZ::NOMBRES_CAMPOS, EsquemaQZ::INICIO_TABLA,
                  EsquemaQZ::CAMPOS_TABLAS);
}

void CamposTablaQZ(TTablasQZ pTabla, QStringList *&plstCampos)
{
    if (!plstCampos)
        plstCampos = new QStringList;
    TDefTab DefTab;
    DefTablaQZ(pTabla, DefTab);
    AgregaCamposDef(DefTab, *plstCampos);
}
