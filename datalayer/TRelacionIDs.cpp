#include "TRelacionIDs.h"
#include <algorithm>

TRelacionIDs::TManejador TRelacionIDs::Primera(const TIndice &pIndice, const TLlave &pLlave) const
{
    const auto it = pIndice.constFind(pLlave);
    if (it == pIndice.constEnd())
        return -1;
    for (TManejador f : *it)
        if (!FBorradas.at(f))
            return f;
    return -1;
}

void TRelacionIDs::Quita(TIndice &pIndice, const TLlave &pLlave, TManejador pFila)
{
    auto it = pIndice.find(pLlave);
    if (it == pIndice.end())
        return;
    it->removeOne(pFila);
    if (it->isEmpty())
        pIndice.erase(it);
}

void TRelacionIDs::Pon(TIndice &pIndice, const TLlave &pLlave, TManejador pFila)
{
    QVector<TManejador> &v = pIndice[pLlave];
    v.insert(std::lower_bound(v.begin(), v.end(), pFila), pFila);
}

TRelacionIDs::TManejador TRelacionIDs::Agrega(const QString &pustIDOrigen, qint64 pValorOrigen,
                                              const QString &pustIDDestino, qint64 pValorDestino,
                                              bool pbolSembrada)
{
    const TManejador f = TManejador(FFilas.size());
    FFilas.append(TFila{pustIDOrigen, pValorOrigen, pustIDDestino, pValorDestino, pbolSembrada});
    FBorradas.append(false);
    FPorLlave[{pustIDOrigen, pustIDDestino, pValorOrigen}].append(f);
    FPorDestino[{pustIDDestino, {}, pValorDestino}].append(f);
    FPorOrigen[{pustIDOrigen, {}, pValorOrigen}].append(f);
    ++FintVivas;
    return f;
}

bool TRelacionIDs::Busca(const QString &pustIDOrigen, const QString &pustIDDestino, qint64 pValorOrigen,
                         qint64 &pValorDestino) const
{
    const TManejador f = BuscaFila(pustIDOrigen, pustIDDestino, pValorOrigen);
    if (f < 0)
        return false;
    pValorDestino = FFilas.at(f).ValorDestino;
    return true;
}

TRelacionIDs::TManejador TRelacionIDs::BuscaFila(const QString &pustIDOrigen, const QString &pustIDDestino,
                                                 qint64 pValorOrigen) const
{
    return Primera(FPorLlave, {pustIDOrigen, pustIDDestino, pValorOrigen});
}

TRelacionIDs::TManejador TRelacionIDs::BuscaPorDestino(const QString &pustIDDestino, qint64 pValorDestino) const
{
    return Primera(FPorDestino, {pustIDDestino, {}, pValorDestino});
}

TRelacionIDs::TManejador TRelacionIDs::BuscaPorOrigen(const QString &pustIDOrigen, qint64 pValorOrigen) const
{
    return Primera(FPorOrigen, {pustIDOrigen, {}, pValorOrigen});
}

void TRelacionIDs::AsignaValorDestino(TManejador pFila, qint64 pValorDestino)
{
    TFila &r = FFilas[pFila];
    Quita(FPorDestino, {r.IDDestino, {}, r.ValorDestino}, pFila);
    r.ValorDestino = pValorDestino;
    Pon(FPorDestino, {r.IDDestino, {}, r.ValorDestino}, pFila);
}

void TRelacionIDs::Elimina(TManejador pFila)
{
    if (pFila < 0 || pFila >= FFilas.size() || FBorradas.at(pFila))
        return;
    const TFila &r = FFilas.at(pFila);
    Quita(FPorLlave, {r.IDOrigen, r.IDDestino, r.ValorOrigen}, pFila);
    Quita(FPorDestino, {r.IDDestino, {}, r.ValorDestino}, pFila);
    Quita(FPorOrigen, {r.IDOrigen, {}, r.ValorOrigen}, pFila);
    FBorradas[pFila] = true;
    --FintVivas;
}

bool TRelacionIDs::Elimina(const QString &pustIDOrigen, const QString &pustIDDestino, qint64 pValorOrigen)
{
    const TManejador f = BuscaFila(pustIDOrigen, pustIDDestino, pValorOrigen);
    Elimina(f);
    return f >= 0;
}

QList<TRelacionIDs::TFila> TRelacionIDs::Filtra(const QString &pustNombre, bool pbolPorOrigen) const
{
    QList<TFila> r;
    for (qsizetype i = 0; i < FFilas.size(); ++i) {
        const TFila &f = FFilas.at(i);
        if (!FBorradas.at(i) && (pbolPorOrigen ? f.IDOrigen : f.IDDestino) == pustNombre)
            r.append(f);
    }
    return r;
}

void TRelacionIDs::CopiaDe(const TRelacionIDs &pOrigen, const QString &pustIDDestino)
{
    for (qsizetype i = 0; i < pOrigen.FFilas.size(); ++i) {
        const TFila &f = pOrigen.FFilas.at(i);
        if (!pOrigen.FBorradas.at(i) && (pustIDDestino.isEmpty() || f.IDDestino == pustIDDestino))
            Agrega(f.IDOrigen, f.ValorOrigen, f.IDDestino, f.ValorDestino, f.bolSembrada);
    }
}

void TRelacionIDs::Vacia()
{
    FFilas.clear();
    FBorradas.clear();
    FPorLlave.clear();
    FPorDestino.clear();
    FPorOrigen.clear();
    FintVivas = 0;
}
