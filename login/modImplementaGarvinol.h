#pragma once
// What the library does around each export; not exported. Tests that link the
// exports statically reach the per-call state through these seams.
#include <QString>
#include <functional>

// The program whose folder holds the settings and the access store; empty: the
// running program (QCoreApplication::applicationFilePath()).
void AsignaRutaAnfitrionPrueba(const QString &pustRutaPrograma);
// Runs inside every export after its set-up (a test may call an export from it, or throw).
void AsignaGanchoExportacionPrueba(std::function<void()> pGancho);
