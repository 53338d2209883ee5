#include "modPaises.h"
#include <QHash>
#include "QZError.h"
#include "modFilasDatos.h"

namespace {

QList<TFilaPais> LeePaises(const QString &pustArchivo)
{
    QList<TFilaPais> lstPaises;
    for (const QStringList &lstCampos : LeeFilasDatos(pustArchivo, 4))
        lstPaises.append({lstCampos[0].toInt(), lstCampos[1].toInt(), lstCampos[2], lstCampos[3]});
    return lstPaises;
}

} // namespace

QList<TFilaPais> ListaPaises(bool pbolVarianteVrb)
{
    QList<TFilaPais> lstPaises = LeePaises(QStringLiteral("paises.tsv"));
    if (!pbolVarianteVrb)
        return lstPaises;
    QHash<int, int> hshPosicion; // id * 10 + language -> row
    for (int i = 0; i < lstPaises.size(); ++i)
        hshPosicion.insert(lstPaises[i].intId * 10 + lstPaises[i].intIdioma, i);
    for (const TFilaPais &filCambio : LeePaises(QStringLiteral("paises_vrb.tsv"))) {
        const int intPos = hshPosicion.value(filCambio.intId * 10 + filCambio.intIdioma, -1);
        if (intPos < 0 || lstPaises[intPos].ustCodigo != filCambio.ustCodigo)
            throw EQZError(QStringLiteral("Fila de país sin correspondencia: %1.").arg(filCambio.intId));
        lstPaises[intPos].ustNombre = filCambio.ustNombre;
    }
    return lstPaises;
}
