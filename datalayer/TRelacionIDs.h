#pragma once
#include <QMap>
#include <QString>
#include <tuple>

// The relation rows of one migration run: the value ValorOrigen of the old column
// IDOrigen became the value ValorDestino of the new column IDDestino. Kept in the
// order of its index IDOrigen;IDDestino;ValorOrigen, one row per key.
class TRelacionIDs
{
public:
    struct TFila {
        QString IDOrigen;
        double ValorOrigen = 0;
        QString IDDestino;
        double ValorDestino = 0;
    };

    // A row with the key of an earlier one replaces it.
    void Agrega(const QString &pustIDOrigen, double pValorOrigen, const QString &pustIDDestino, double pValorDestino);
    // The ValorDestino of the key; false when there is no such row.
    bool Busca(const QString &pustIDOrigen, const QString &pustIDDestino, double pValorOrigen,
               double &pValorDestino) const;
    bool Elimina(const QString &pustIDOrigen, const QString &pustIDDestino, double pValorOrigen);
    // The rows whose IDOrigen (pbolPorOrigen) or IDDestino is the name, in index order.
    QList<TFila> Filtra(const QString &pustNombre, bool pbolPorOrigen) const;
    void Vacia() { FFilas.clear(); }
    int Cantidad() const { return int(FFilas.size()); }

private:
    using TLlave = std::tuple<QString, QString, double>;
    QMap<TLlave, TFila> FFilas;
};
