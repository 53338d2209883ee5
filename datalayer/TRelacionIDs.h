#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

// The relation rows of one migration run: the value ValorOrigen of the old column
// IDOrigen became the value ValorDestino of the new column IDDestino. Rows keep their
// order of insertion; a key held by several rows answers with the first live one.
class TRelacionIDs
{
public:
    struct TFila {
        QString IDOrigen;
        qint64 ValorOrigen = 0;
        QString IDDestino;
        qint64 ValorDestino = 0;
        bool bolSembrada = false; // written by a driver step, not by a copy
    };
    // A row's handle: its place in the insertion order; -1 for none.
    using TManejador = int;

    TManejador Agrega(const QString &pustIDOrigen, qint64 pValorOrigen, const QString &pustIDDestino,
                      qint64 pValorDestino, bool pbolSembrada = false);
    // The ValorDestino of the key; false when there is no such row.
    bool Busca(const QString &pustIDOrigen, const QString &pustIDDestino, qint64 pValorOrigen,
               qint64 &pValorDestino) const;
    TManejador BuscaFila(const QString &pustIDOrigen, const QString &pustIDDestino, qint64 pValorOrigen) const;
    // The first row whose new column and value are these.
    TManejador BuscaPorDestino(const QString &pustIDDestino, qint64 pValorDestino) const;
    // The first row whose old column and value are these.
    TManejador BuscaPorOrigen(const QString &pustIDOrigen, qint64 pValorOrigen) const;
    const TFila &Fila(TManejador pFila) const { return FFilas.at(pFila); }
    void AsignaValorDestino(TManejador pFila, qint64 pValorDestino);
    void Elimina(TManejador pFila);
    bool Elimina(const QString &pustIDOrigen, const QString &pustIDDestino, qint64 pValorOrigen);
    // The live rows whose IDOrigen (pbolPorOrigen) or IDDestino is the name, in insertion order.
    QList<TFila> Filtra(const QString &pustNombre, bool pbolPorOrigen) const;
    // Appends the live rows of pOrigen whose IDDestino is the name (every row for an empty name).
    void CopiaDe(const TRelacionIDs &pOrigen, const QString &pustIDDestino = {});
    void Vacia();
    int Cantidad() const { return FintVivas; }

private:
    struct TLlave {
        QString a;
        QString b;
        qint64 v = 0;
        bool operator==(const TLlave &o) const { return v == o.v && a == o.a && b == o.b; }
    };
    friend size_t qHash(const TLlave &k, size_t s) { return qHashMulti(s, k.a, k.b, k.v); }
    using TIndice = QHash<TLlave, QVector<TManejador>>;
    TManejador Primera(const TIndice &pIndice, const TLlave &pLlave) const;
    static void Quita(TIndice &pIndice, const TLlave &pLlave, TManejador pFila);
    static void Pon(TIndice &pIndice, const TLlave &pLlave, TManejador pFila);

    QVector<TFila> FFilas;
    QVector<bool> FBorradas;
    TIndice FPorLlave;   // IDOrigen, IDDestino, ValorOrigen
    TIndice FPorDestino; // IDDestino, ValorDestino
    TIndice FPorOrigen;  // IDOrigen, ValorOrigen
    int FintVivas = 0;
};
