#pragma once
#include <QDate>
#include <QString>

// Today's date as an SQL expression of the engine (TProveedorBD code), for the
// rows of the inventory and tools scripts; "''" when the engine has no form.
QString SQLFechaScript(int pintProveedor);
// The same for a given day.
QString SQLFechaScriptDia(int pintProveedor, const QDate &pFecha);
