#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the Windows installations' texts. Its five
// undefined bytes map to the code points of the same number and back, so every
// byte string decodes and encodes back as it was. A character the code page
// lacks becomes "?"; pbolCompleto, when given, tells whether there was none.
QByteArray AWindows1252(const QString &pustTexto, bool *pbolCompleto = nullptr);
QString DeWindows1252(const QByteArray &pbytTexto);
