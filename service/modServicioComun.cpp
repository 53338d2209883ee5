#include "modServicioComun.h"
#include "grFuncSQL.h"

namespace Servicio {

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
    QString res;
    for (QString grupo : GruposIN(pustLista, true, QStringLiteral(", "))) {
        // Only the comma of the trailing separator goes; its blank stays.
        const qsizetype coma = grupo.lastIndexOf(QLatin1Char(','));
        if (coma >= 0 && grupo.mid(coma + 1).trimmed().isEmpty())
            grupo.remove(coma, 1);
        res += pustCampo + QStringLiteral(" IN (") + grupo + QStringLiteral(") OR ");
    }
    res.chop(3); // " OR" goes, the final blank stays
    return QLatin1Char('(') + res + QLatin1Char(')');
}

QString TextoLog(const QString &pustTexto)
{
    QString res = pustTexto;
    if (res.size() > LARGO_TEXTO_LOG) {
        qsizetype largo = LARGO_TEXTO_LOG - 1;
        if (res.at(largo - 1).isHighSurrogate())
            --largo; // a character is not cut in two
        res = res.left(largo) + QChar(0x2026);
    }
    for (QChar &c : res) {
        const QChar::Category categoria = c.category();
        if (categoria == QChar::Other_Control || categoria == QChar::Separator_Line ||
            categoria == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return res;
}

} // namespace Servicio
