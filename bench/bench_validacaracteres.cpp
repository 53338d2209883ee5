// ValidaCaracteres against a plain QChar loop over the same texts.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdio>
#include "modQZ10CPublico.h"

namespace {
bool Referencia(const QString &t, const QString &extra)
{
    for (const QChar c : t)
        if (!c.isLetterOrNumber() && !QStringLiteral("_-\\.:").contains(c) && !extra.contains(c))
            return false;
    return true;
}

template <typename F>
qint64 Mide(F f, const QStringList &textos, int vueltas, int &aceptados)
{
    QElapsedTimer t;
    t.start();
    aceptados = 0;
    for (int v = 0; v < vueltas; ++v)
        for (const QString &s : textos)
            aceptados += f(s, QStringLiteral("@")) ? 1 : 0;
    return t.nsecsElapsed();
}
} // namespace

int main()
{
    QStringList textos;
    for (int i = 0; i < 1000; ++i)
        textos << QStringLiteral("SERVIDOR%1\\INSTANCIA_Año.empresa.mx:%2").arg(i).arg(3000 + i)
               << QStringLiteral("usuario%1@dominio").arg(i) << QStringLiteral("mala base %1").arg(i);
    const int vueltas = 200;
    int a1 = 0, a2 = 0;
    const qint64 propio = Mide(ValidaCaracteres, textos, vueltas, a1);
    const qint64 ref = Mide(Referencia, textos, vueltas, a2);
    std::printf("texts: %lld, accepted: %d (reference %d)\n", static_cast<long long>(textos.size()) * vueltas, a1, a2);
    std::printf("ValidaCaracteres: %.1f ms, reference: %.1f ms\n", propio / 1e6, ref / 1e6);
    std::printf("ratio: %.3f\n", static_cast<double>(propio) / static_cast<double>(ref));
    return 0;
}
