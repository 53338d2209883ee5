#pragma once
#include <QStringList>

// A new-database script: one SQL line per element, no line break inside one.
using TListaScript = QStringList;
