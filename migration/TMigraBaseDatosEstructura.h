#pragma once
#include <QHash>
#include <QList>
#include "TMigraBaseDatos.h"

// The columns of a target table as its structure read gives them.
struct TMigraBaseDatos::TEstructura
{
    QList<TColumnaDestino> Columnas;
    QHash<QString, int> PorNombre; // upper-case trimmed name
    const TColumnaDestino *Columna(const QString &pustNombre) const
    {
        const auto it = PorNombre.constFind(pustNombre.trimmed().toUpper());
        return it == PorNombre.constEnd() ? nullptr : &Columnas.at(*it);
    }
};

// In every case the auxiliary source connection ends with the table.
struct TMigraBaseDatos::TFinCopia
{
    TMigraBaseDatos *m;
    ~TFinCopia();
};
