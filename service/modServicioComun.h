#pragma once
#include <QString>
#include <QStringList>

// The service's own forms of two shared text routines, and the form in which outside
// text reaches the log.
namespace Servicio {

// Longest outside text that one log line carries.
constexpr qsizetype LARGO_TEXTO_LOG = 500;

// Outside text (a platform's answer, a driver's error, a cell) fit for one log line:
// every control character and line or paragraph separator becomes a blank, and a text
// longer than LARGO_TEXTO_LOG is cut to that length, its last character "…".
QString TextoLog(const QString &pustTexto);

// "1, 2, 3 ": each item followed by ", ", then the last comma removed; empty for no items.
QString ListaSeparadaPorComas(const QStringList &pLista);

// The IN condition of the shared SQLCadenaIN (groups of at most 254 items joined by
// " OR "), keeping the ", " between items: "(ID IN (1, 2, 3 ) )".
QString SQLCadenaIN(const QString &pustCampo, const QString &pustLista);

} // namespace Servicio
