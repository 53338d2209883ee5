#pragma once
#include <QDateTime>

// Day number with fraction since 1899-12-30, as the maintenance calculations use it.
using TDateTime = double;

constexpr TDateTime FECHA_VACIA = -700000.0;

bool EsFechaVacia(TDateTime pdtFecha);
TDateTime QDateTimeATDateTime(const QDateTime &pdtFecha);
TDateTime QDateATDateTime(const QDate &pdtFecha);
// An invalid QDateTime for the empty date; never a calendar date for -700000.
QDateTime TDateTimeAQDateTime(TDateTime pdtFecha);
QDate TDateTimeAQDate(TDateTime pdtFecha);
// Whole days of a day number (the date part).
int DiaTDateTime(TDateTime pdtFecha);
