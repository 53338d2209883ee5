#include "modQZ10CPublico.h"
#include <QList>
#include <QStringView>

namespace {
bool Aceptado(char32_t c, const QString &pustExtra)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        break;
    }
    if (c == U'_' || c == U'-' || c == U'\\' || c == U'.' || c == U':')
        return true;
    for (const char32_t e : QStringView(pustExtra).toUcs4())
        if (e == c)
            return true;
    return false;
}
} // namespace

bool ValidaCaracteres(const QString &pustTexto, const QString &pustExtra)
{
    // Characters outside the basic plane are classified as whole code points.
    for (const char32_t c : pustTexto.toUcs4())
        if (!Aceptado(c, pustExtra))
            return false;
    return true;
}
