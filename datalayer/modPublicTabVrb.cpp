#include "modPublicTabVrb.h"

TTab_Vrb *gTablasVrb = nullptr;
TCampos_Vrb *gCamposVrb = nullptr;
TDatConf gDatConfVrb;
