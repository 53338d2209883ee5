#include "QZDateTime.h"
#include <cmath>

namespace {
// A function-local constant: usable by other static initialisers.
const QDate &Base()
{
    static const QDate base(1899, 12, 30);
    return base;
}
constexpr qint64 kMsDia = 86400000;
}

bool EsFechaVacia(TDateTime pdtFecha) { return pdtFecha == FECHA_VACIA; }

TDateTime QDateATDateTime(const QDate &pdtFecha)
{
    if (!pdtFecha.isValid())
        return FECHA_VACIA;
    return static_cast<double>(Base().daysTo(pdtFecha));
}

TDateTime QDateTimeATDateTime(const QDateTime &pdtFecha)
{
    if (!pdtFecha.isValid())
        return FECHA_VACIA;
    const double dias = static_cast<double>(Base().daysTo(pdtFecha.date()));
    const double fraccion = static_cast<double>(pdtFecha.time().msecsSinceStartOfDay()) / kMsDia;
    // Before the base day the fraction still counts forward from midnight (as the platform's day numbers do).
    return dias >= 0 ? dias + fraccion : dias - fraccion;
}

int DiaTDateTime(TDateTime pdtFecha) { return static_cast<int>(std::trunc(pdtFecha)); }

QDate TDateTimeAQDate(TDateTime pdtFecha)
{
    if (EsFechaVacia(pdtFecha))
        return {};
    return Base().addDays(DiaTDateTime(pdtFecha));
}

QDateTime TDateTimeAQDateTime(TDateTime pdtFecha)
{
    if (EsFechaVacia(pdtFecha))
        return {};
    const double fraccion = std::fabs(pdtFecha - std::trunc(pdtFecha));
    qint64 ms = std::llround(fraccion * kMsDia);
    int dia = DiaTDateTime(pdtFecha);
    if (ms >= kMsDia) {
        ms -= kMsDia;
        dia += pdtFecha >= 0 ? 1 : -1;
    }
    return QDateTime(Base().addDays(dia), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}
