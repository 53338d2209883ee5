#pragma once
// A value from outside (a package, a file, another database) checked against the type of the
// column it is written to, before any statement runs: a driver that cannot hold it may store
// something else without a word (a key of 1e300 as 0, a text as 1858-11-17).
#include <QList>
#include <limits>
#include <QString>
#include <QVariant>

class TfrmModDatos;

enum class TClaseColumna { Entero, Decimal, Real, Texto, Fecha, FechaHora, Hora, Logico, Binario };

// What the target database declares of one column.
struct TColumnaDestino
{
    QString ustNombre;
    TClaseColumna Clase = TClaseColumna::Binario;
    // Entero and Decimal: digits in all (0: as many as the range holds); Decimal: those after the point.
    int intDigitos = 0;
    int intEscala = 0;
    // Entero: the range of the storage.
    qint64 intMinimo = std::numeric_limits<qint64>::min();
    qint64 intMaximo = std::numeric_limits<qint64>::max();
    // Real: the largest magnitude (single or double precision).
    double dblMaximo = std::numeric_limits<double>::max();
    // Texto: characters (0: no limit).
    int intLongitud = 0;
};

// The columns of a table of the open connection (any case of the name), in their order, read
// from the engine's catalogue; raises EQZError when the table has none.
QList<TColumnaDestino> LeeColumnasDestino(TfrmModDatos &pDatos, const QString &pustTabla);

// The column of that name (letters in any case), or none.
const TColumnaDestino *BuscaColumnaDestino(const QList<TColumnaDestino> &pColumnas, const QString &pustNombre);

// pValor converted to what the column holds (a null stays null). Empty on success; else a text
// naming the column, the value's first 20 characters and what is wrong, pConvertido untouched.
QString ConvierteValorColumna(const TColumnaDestino &pColumna, const QVariant &pValor, QVariant &pConvertido);
