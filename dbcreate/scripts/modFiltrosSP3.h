#pragma once
#include <QByteArray>
#include <QList>
#include "QZDataSet.h"

// The saved filters of the recommended charts (the dataset cdsFiltrosSP3: one
// blob column FILTRO, three rows): row 1 priority "Alta" (chart 3), row 2
// consumption type "Servicios externos" (chart 5), row 3 hour type "Hora
// normal" (chart 6). Each value is a component stream ("TPF0") of the filter
// wrapper followed by zero bytes up to the stored length. A new dataset on its
// first row.
TQZDataSet cdsFiltrosSP3();

// The FILTRO values of cdsFiltrosSP3 in row order.
QList<QByteArray> FiltrosSP3();

// The value bound to the n-th (from 0) ":filtro" statement of a script: row n,
// or the last row when there are fewer rows.
QByteArray FiltroSP3ParaSentencia(int pintIndice);
