#pragma once
#include <QString>

// SQL expression for today's date on the engine, for rows of the inventory and
// tools scripts: "DATE()" for Access (3), the empty literal "''" for a code
// without a form of its own. Reads the local clock on every call.
QString SQLFechaScript(int pintProveedor);
