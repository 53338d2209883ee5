#include "modNombresQZ.h"
#include <QCoreApplication>
#include "QZError.h"

namespace {
void RevisaCatalogos()
{
    if (!gTablasQZ || !gCamposQZ)
        throw EQZError(QCoreApplication::translate("modNombresQZ", "Los catálogos de la base de datos no existen."));
}
}

QString TablaQZ(TTablasQZ pTabla)
{
    RevisaCatalogos();
    return gTablasQZ->GetNombreTablas(pTabla);
}

QString CampoQZ(TCamposQZ pCampo)
{
    RevisaCatalogos();
    return gCamposQZ->GetNombreCampos(pCampo);
}

QString TablaCampoQZ(TTablasQZ pTabla, TCamposQZ pCampo) { return TablaQZ(pTabla) + QLatin1Char('.') + CampoQZ(pCampo); }
