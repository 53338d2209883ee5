#pragma once
#include <QSet>
#include <QString>
#include <limits>
#include "QZDateTime.h"

class TQZDataSet;

// ISO weekday (1 Monday .. 7 Sunday) of a day number.
int DiaSemanaISO(int pintDia);

// The holiday rule over the rows of CAT_FESTIVO, looked up by day: a holiday on
// the date's day, or else a row of the date's day and month that repeats
// (ES_RECURSIVO 1); a one-year row counts only on its own date.
class TFestivos
{
public:
    TFestivos() = default;
    explicit TFestivos(TQZDataSet &pcds);

    bool Es(TDateTime pFecha) const;
    // The day of the latest dated holiday (INT_MIN when none).
    int Ultimo() const { return FintUltimo; }

private:
    QSet<int> FDias;
    QSet<int> FRecursivos;
    int FintUltimo = std::numeric_limits<int>::min();
};

// The first day from the date's whole day on that the working-week text marks as
// working ("0" a day off, any other digit a working day) and that is not a
// holiday, at midnight; the empty date stays empty. Raises EQZError when a
// weekday's character is missing or not a digit, when the week has no working
// day, or when none qualifies within 29 years after the last dated holiday
// (repeating holidays fall on the same weekdays again within that time).
TDateTime PrimerDiaLaborable(TDateTime pdtFecha, const QString &pustSemana, const TFestivos &pFestivos);
