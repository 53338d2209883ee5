#pragma once
#include <QString>
#include <QStringList>

// The service's own forms of two shared text routines.
namespace Servicio {

// "1, 2, 3 ": each item followed by ", ", then the last comma removed; empty for no items.
QString ListaSeparadaPorComas(const QStringList &pLista);

// The IN condition of the shared SQLCadenaIN (groups of at most 254 items joined by
// " OR "), keeping the ", " between items: "(ID IN (1, 2, 3 ) )".
QString SQLCadenaIN(const QString &pustCampo, const QString &pustLista);

} // namespace Servicio
