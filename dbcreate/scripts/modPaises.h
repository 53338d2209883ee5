#pragma once
#include <QList>
#include <QString>

// One row of the country catalogue: one country in one database language
// (1 English, 2 Spanish, 3 Portuguese).
struct TFilaPais
{
    int intId = 0;
    int intIdioma = 0;
    QString ustCodigo;
    QString ustNombre;
};

// The 711 rows of the 237 countries, by id and within an id by language.
// pbolVarianteVrb: the requests family's copy, which differs in seventeen names.
QList<TFilaPais> ListaPaises(bool pbolVarianteVrb);
