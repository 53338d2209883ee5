#include "modConfServicios.h"
#include <QDateTime>
#include "modConstKEB.h"
#include "modDatos.h"
#include "modPublicTab.h"

namespace {
QString IdiomaONumeroUno(const QString &pustIdioma)
{
    const QString id = pustIdioma.trimmed();
    return id.isEmpty() ? QStringLiteral("1") : id;
}
}

TDateTime FechaSistemaQZ10(const TfrmModDatos *pfrmDatos)
{
    if (gDatConfQZ10.dtFechaSistema != 0)
        return gDatConfQZ10.dtFechaSistema;
    const QDateTime ahora = pfrmDatos ? pfrmDatos->Ahora() : QDateTime::currentDateTime();
    return QDateATDateTime(ahora.date());
}

QString IdiomaActivoQZ10() { return IdiomaONumeroUno(gDatConfQZ10.ustIdiomaActivo); }

QString IdiomaActivoKeb3() { return IdiomaONumeroUno(gDatConfKeb3.ustIdiomaActivo); }

int TipoCosteoKeb3(const std::function<int()> &pOpcionBD)
{
    const int tipo = gDatConfKeb3.intTipoCosteo;
    if (tipo >= 1 && tipo <= 3)
        return tipo;
    return pOpcionBD ? pOpcionBD() : tipo;
}
