#include "modMigraTipos.h"
#include <QCoreApplication>

QString TMigraTablas::DecripcionTraducida() const
{
    if (bolDecripcionFija || !*Decripcion)
        return QString::fromUtf8(Decripcion);
    return QCoreApplication::translate("TMigraBaseDatos", Decripcion);
}
