/*
 * Fills table definitions from one schema's arrays through the shared helper, and lists a table's
 * columns by building such a definition first and copying its names.
 */
#include "modConstKEB.h"
#include "grDefTabEsquema_p.h"

TTab_Keb *gTablasKeb = nullptr;
TCampos_Keb *gCamposKeb = nullptr;
TDatConf gDatConfKeb3;

void DefTablaKeb(TTablasKeb pTabla, TDefTab &pDefTab)
{
    LlenaDefTabla(gTablasKeb, pTabla, pDefTab, "gTablasKeb", EsquemaKeb::NOMBRES_CAMPOS, EsquemaKeb::INICIO_TABLA,
                  EsquemaKeb::CAMPOS_TABLAS);
}

void CamposTablaKeb(TTablasKeb pTabla, QStringList *&plstCampos)
{
    plstCampos = new QStringList;
    TDefTab DefTab;
    DefTablaKeb(pTabla, DefTab);
    AgregaCamposDef(DefTab, *plstCampos);
}
