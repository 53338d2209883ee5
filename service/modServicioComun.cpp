#include "modServicioComun.h"

namespace Servicio {

namespace {
constexpr int MAX_ELEMENTOS_IN = 254;
}

QString ListaSeparadaPorComas(const QStringList &pLista)
{
    QString res;
    for (const QString &s : pLista)
        res += s + QStringLiteral(", ");
    if (res.size() >= 2)
        res.remove(res.size() - 2, 1);
    return res;
}

QString SQLCadenaIN(const QString &pustCampo, const QString &pustLista)
{
    if (!pustLista.contains(QLatin1Char(',')))
        return QLatin1Char('(') + pustCampo + QStringLiteral(" IN (") + pustLista + QStringLiteral("))");
    QString res, grupo;
    int cuenta = 0;
    auto cierra = [&] {
        // Only the comma of the trailing separator goes; its blank stays.
        const qsizetype coma = grupo.lastIndexOf(QLatin1Char(','));
        if (coma >= 0 && grupo.mid(coma + 1).trimmed().isEmpty())
            grupo.remove(coma, 1);
        res += pustCampo + QStringLiteral(" IN (") + grupo + QStringLiteral(") OR ");
        grupo.clear();
        cuenta = 0;
    };
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype coma = pustLista.indexOf(QLatin1Char(','), inicio);
        if (coma < 0)
            break;
        qsizetype fin = coma + 1;
        if (fin < pustLista.size() && pustLista.at(fin) == QLatin1Char(' '))
            ++fin;
        grupo += pustLista.mid(inicio, fin - inicio);
        inicio = fin;
        if (++cuenta == MAX_ELEMENTOS_IN)
            cierra();
    }
    const QString ultimo = pustLista.mid(inicio).trimmed();
    if (!ultimo.isEmpty()) {
        // As the shared routine: a last item that would be the 254th opens a group of its own.
        if (cuenta + 1 == MAX_ELEMENTOS_IN)
            cierra();
        grupo += ultimo + QStringLiteral(", ");
    }
    if (!grupo.trimmed().isEmpty())
        cierra();
    res.chop(3); // " OR" goes, the final blank stays
    return QLatin1Char('(') + res + QLatin1Char(')');
}

} // namespace Servicio
