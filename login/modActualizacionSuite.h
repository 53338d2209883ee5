#pragma once
#include <QNetworkProxy>
#include <QString>
#include "grConst.h"

class QWidget;
class TfrmModLogInMetro;

// The update description file of the family for the language id ("2" Spanish, "1"
// English); empty for any other id.
QString ArchivoDescripcionSuite(TTipoPadre pFamilia, const QString &pustIdiomaActivo);
// The proxy of ConfigProxy.ini in the host's folder; DefaultProxy unless its proxy,
// user and password are all set.
QNetworkProxy LeeConfigProxy(const QString &pustCarpetaHost);
// The named lock each program of the family holds while it runs; empty for none.
inline QString CandadoFamilia(TTipoPadre pFamilia)
{
    switch (pFamilia) {
    case fQZ: return QStringLiteral("UM_RESTORE_APP_QZ");
    case fKEB: return QStringLiteral("UM_RESTORE_APP_KEB");
    case fVrbQZ: return QStringLiteral("UM_RESTORE_APP_VRB");
    case fDWO: return QStringLiteral("UM_RESTORE_APP_DWO");
    case fAdmin: return QStringLiteral("UM_RESTORE_APP_ADMIN");
    case fKlumar: return QStringLiteral("UM_RESTORE_APP_R_VRB");
    default: return {};
    }
}
// Whether another program of the suite runs (then the user was told which one).
bool ProgramasAbiertos(QWidget *pPropietario, TTipoPadre pFamilia);
// The update check of the login window's start; may end the window cancelled.
void RevisaActualizacionSuite(TfrmModLogInMetro &pVentana);
