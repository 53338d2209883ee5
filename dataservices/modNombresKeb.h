#pragma once
#include <QString>
#include "modConstKEB.h"

// Names of the inventory schema through the catalogue instances; they raise
// EQZError when the catalogues do not exist.
QString TablaKeb(TTablasKeb pTabla);
QString CampoKeb(TCamposKeb pCampo);
// "TABLE.COLUMN"
QString TablaCampoKeb(TTablasKeb pTabla, TCamposKeb pCampo);
// The table's full column list, in order.
QStringList ColumnasKeb(TTablasKeb pTabla);
