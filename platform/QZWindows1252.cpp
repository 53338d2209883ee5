#include "QZWindows1252.h"

namespace {
// 0x80..0x9F of Windows-1252; 0 where the code page has no character.
constexpr char16_t kAlto1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QByteArray AWindows1252(const QString &pustTexto, bool *pbolCompleto)
{
    if (pbolCompleto)
        *pbolCompleto = true;
    QByteArray res;
    res.reserve(pustTexto.size());
    for (const QChar c : pustTexto) {
        const char16_t u = c.unicode();
        const bool indefinido = u >= 0x80 && u <= 0x9F && kAlto1252[u - 0x80] == 0;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || indefinido) {
            res.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kAlto1252[i] == u) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        if (b == '?' && pbolCompleto)
            *pbolCompleto = false;
        res.append(b);
    }
    return res;
}

QString DeWindows1252(const QByteArray &pbytTexto)
{
    QString res;
    res.reserve(pbytTexto.size());
    for (const char ch : pbytTexto) {
        const auto b = static_cast<unsigned char>(ch);
        const char16_t alto = (b >= 0x80 && b <= 0x9F) ? kAlto1252[b - 0x80] : 0;
        res.append(QChar(alto ? alto : char16_t(b)));
    }
    return res;
}
