#pragma once
#include <QDateTime>
#include <functional>

// The local clock the script routines read (their date values and literals);
// tests set their own. An empty function restores the system clock.
QDateTime AhoraScripts();
void AsignaRelojScripts(std::function<QDateTime()> pReloj);
