#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The rows of a tab-separated test data file below the source dir; blank lines
// and lines starting with '#' are left out. A missing file throws EQZError.
QList<QStringList> LeeTablaPrueba(const QString &pustRutaRelativa);
