#include "QZCatalogosPrueba.h"
#include "modConstKEB.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"

void CreaCatalogosGlobales()
{
    gTablasQZ = new TTab_QZ;
    gCamposQZ = new TCampos_QZ;
    gTablasKeb = new TTab_Keb;
    gCamposKeb = new TCampos_Keb;
    gTablasVrb = new TTab_Vrb;
    gCamposVrb = new TCampos_Vrb;
}

void LiberaCatalogosGlobales()
{
    delete gTablasQZ;
    delete gCamposQZ;
    delete gTablasKeb;
    delete gCamposKeb;
    delete gTablasVrb;
    delete gCamposVrb;
    gTablasQZ = nullptr;
    gCamposQZ = nullptr;
    gTablasKeb = nullptr;
    gCamposKeb = nullptr;
    gTablasVrb = nullptr;
    gCamposVrb = nullptr;
}
