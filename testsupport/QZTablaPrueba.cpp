#include "QZTablaPrueba.h"
#include "QZError.h"
#include "QZPruebas.h"
#include <QFile>

QList<QStringList> LeeTablaPrueba(const QString &pustRutaRelativa)
{
    QFile f(RutaFuentes() + QLatin1Char('/') + pustRutaRelativa);
    if (!f.open(QIODevice::ReadOnly))
        throw EQZError(f.fileName());
    QList<QStringList> r;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
            r << l.split(QLatin1Char('\t'));
    return r;
}
