#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include "QZDateTime.h"

class TQZDataSet;

// The out-of-service periods of EQU_FUERA_SERV rows by equipment, each
// equipment's in start order: the key search of a dataset indexed by ID_EQUIPO
// and FC_DESDE without its scan. Rebuilt when given another dataset or one with
// another row count.
class TPeriodosFueraServ
{
public:
    using TPeriodo = QPair<TDateTime, TDateTime>;

    const QList<TPeriodo> &DeEquipo(TQZDataSet &pcds, qint64 pintIdEquipo);

private:
    QHash<qint64, QList<TPeriodo>> FPeriodos;
    const TQZDataSet *FDe = nullptr;
    int FintFilas = -1;
};
