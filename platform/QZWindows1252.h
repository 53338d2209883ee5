#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the Windows installations' texts. Characters
// the code page lacks become "?"; its five undefined bytes map to the same code point.
QByteArray AWindows1252(const QString &pustTexto);
QString DeWindows1252(const QByteArray &pbytTexto);
