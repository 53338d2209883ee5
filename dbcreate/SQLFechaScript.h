#pragma once
#include <QDateTime>
#include <QString>

// The date part of pFecha as the SQL literal of the engine (TProveedorBD code) for
// the rows of a new-database script, the date written yyyy-mm-dd; empty for an
// engine without one.
QString SQLFechaScript(int pintProveedor, const QDateTime &pFecha);
