#include "TRelacionIDs.h"

void TRelacionIDs::Agrega(const QString &pustIDOrigen, double pValorOrigen, const QString &pustIDDestino,
                          double pValorDestino)
{
    FFilas.insert({pustIDOrigen, pustIDDestino, pValorOrigen},
                  TFila{pustIDOrigen, pValorOrigen, pustIDDestino, pValorDestino});
}

bool TRelacionIDs::Busca(const QString &pustIDOrigen, const QString &pustIDDestino, double pValorOrigen,
                         double &pValorDestino) const
{
    const auto it = FFilas.constFind({pustIDOrigen, pustIDDestino, pValorOrigen});
    if (it == FFilas.constEnd())
        return false;
    pValorDestino = it->ValorDestino;
    return true;
}

bool TRelacionIDs::Elimina(const QString &pustIDOrigen, const QString &pustIDDestino, double pValorOrigen)
{
    return FFilas.remove({pustIDOrigen, pustIDDestino, pValorOrigen}) > 0;
}

QList<TRelacionIDs::TFila> TRelacionIDs::Filtra(const QString &pustNombre, bool pbolPorOrigen) const
{
    QList<TFila> r;
    for (const TFila &f : FFilas)
        if ((pbolPorOrigen ? f.IDOrigen : f.IDDestino) == pustNombre)
            r.append(f);
    return r;
}
