#pragma once
#include <QString>
#include "modPublicTab.h"

// Names of the main schema through the catalogue instances; they raise EQZError
// when the catalogues do not exist.
QString TablaQZ(TTablasQZ pTabla);
QString CampoQZ(TCamposQZ pCampo);
// "TABLE.COLUMN"
QString TablaCampoQZ(TTablasQZ pTabla, TCamposQZ pCampo);
