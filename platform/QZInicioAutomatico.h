#pragma once
#include <QString>
#include <QStringList>

// The run-at-logon values of the Windows system as XDG autostart entries: an entry
// "<name>.desktop" in the user's autostart folder (current-user hive) or in a system
// autostart folder of XDG_CONFIG_DIRS (local-machine hive). The value is the program
// that the entry starts.
namespace QZInicioAutomatico {

QString CarpetaUsuario();
QStringList CarpetasSistema();

// The program of the entry; empty when there is none (or it is disabled). Without
// pbolSoloUsuario the system folders are read first, then the user's while still empty.
QString Lee(const QString &pustNombre, bool pbolSoloUsuario);
// Writes the user's entry (atomically); false with the reason in pustError.
bool Escribe(const QString &pustNombre, const QString &pustPrograma, QString &pustError);
// Removes the user's entry; true when none is left.
bool Borra(const QString &pustNombre);

// The Exec value of a desktop entry that runs pustPrograma, and back.
QString ValorExec(const QString &pustPrograma);
QString ProgramaDeExec(const QString &pustValor);

} // namespace QZInicioAutomatico
