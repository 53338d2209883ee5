#pragma once
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>
#include "QZPruebas.h"
#include "grConst.h"

class TfrmModDatos;

// A new database of the family, made by the new-database scripts with their rows
// on embedded Firebird (or on the private MariaDB server).
class TBaseNuevaPrueba
{
public:
    explicit TBaseNuevaPrueba(TTipoPadre pFamilia, bool pbolMaria = false);
    // "TABLE.COLUMN" of every column.
    const QSet<QString> &Columnas() const { return FColumnas; }
    // Folio row -> its table.
    const QMap<int, QString> &Folios() const { return FFolios; }
    int Motor() const;
    // Opens the module on this database; throws EQZError.
    void Abre(TfrmModDatos &pModulo) const;

private:
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
    QSet<QString> FColumnas;
    QMap<int, QString> FFolios;
};
