#pragma once
#include <QString>
#include <functional>
#include "QZDateTime.h"

class TfrmModDatos;

// What the data services read of the families' configuration (gDatConfQZ10,
// gDatConfKeb3), which a completed login fills; each value falls back for a
// process where no login ran.

// The main family's working date; when none was set, today's whole day by the
// clock of pfrmDatos (the system clock when none is given).
TDateTime FechaSistemaQZ10(const TfrmModDatos *pfrmDatos);
// Language id of the option rows; "1" when none was set.
QString IdiomaActivoQZ10();
QString IdiomaActivoKeb3();
// The inventory costing method (1 average, 2 first-in-first-out, 3 last-in-first-out);
// outside 1 to 3, the database's own option that pOpcionBD reads.
int TipoCosteoKeb3(const std::function<int()> &pOpcionBD);
