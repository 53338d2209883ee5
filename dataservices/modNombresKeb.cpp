#include "modNombresKeb.h"
#include <QCoreApplication>
#include <memory>
#include "QZError.h"

namespace {
void RevisaCatalogos()
{
    if (!gTablasKeb || !gCamposKeb)
        throw EQZError(QCoreApplication::translate("modNombresKeb", "Los catálogos de la base de datos no existen."));
}
}

QString TablaKeb(TTablasKeb pTabla)
{
    RevisaCatalogos();
    return gTablasKeb->GetNombreTablas(pTabla);
}

QString CampoKeb(TCamposKeb pCampo)
{
    RevisaCatalogos();
    return gCamposKeb->GetNombreCampos(pCampo);
}

QString TablaCampoKeb(TTablasKeb pTabla, TCamposKeb pCampo)
{
    return TablaKeb(pTabla) + QLatin1Char('.') + CampoKeb(pCampo);
}

QStringList ColumnasKeb(TTablasKeb pTabla)
{
    RevisaCatalogos();
    QStringList *lista = nullptr;
    CamposTablaKeb(pTabla, lista);
    std::unique_ptr<QStringList> propia(lista);
    return propia ? *propia : QStringList();
}
