#pragma once
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>
#include "QZPruebas.h"
#include "grConst.h"

// A new database of the family, made by the new-database scripts with their rows
// on embedded Firebird.
class TBaseNuevaPrueba
{
public:
    explicit TBaseNuevaPrueba(TTipoPadre pFamilia);
    // "TABLE.COLUMN" of every column.
    const QSet<QString> &Columnas() const { return FColumnas; }
    // Folio row -> its table.
    const QMap<int, QString> &Folios() const { return FFolios; }

private:
    std::unique_ptr<TFbTemporal> FFb;
    QSet<QString> FColumnas;
    QMap<int, QString> FFolios;
};
