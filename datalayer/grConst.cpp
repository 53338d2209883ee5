#include "grConst.h"

QString NombreSkin(TQZStyle pstlEstilo)
{
    switch (pstlEstilo) {
    case qzsOffice2010Blue: return QStringLiteral("Office2010Blue");
    case qzsOffice2010Silver: return QStringLiteral("Office2010Silver");
    case qzsOffice2010Black: return QStringLiteral("Office2010Black");
    case qzMetroWhite: return QStringLiteral("Metropolis");
    case qzMetroBlack: return QStringLiteral("MetropolisDark");
    }
    return QStringLiteral("Office2010Blue");
}
