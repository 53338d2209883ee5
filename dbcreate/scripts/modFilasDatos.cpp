#include "modFilasDatos.h"
#include <QFile>
#include "QZError.h"

QList<QStringList> LeeFilasDatos(const QString &pustArchivo, int pintCampos)
{
    QFile archivo(QStringLiteral(":/qz/filas/") + pustArchivo);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EQZError(QStringLiteral("No se encontró el archivo de datos %1.").arg(pustArchivo));
    const QString ustTexto = QString::fromUtf8(archivo.readAll());
    QList<QStringList> lstFilas;
    int intLinea = 0;
    for (const QString &ustLinea : ustTexto.split(QLatin1Char('\n'))) {
        ++intLinea;
        QString ustFila = ustLinea;
        if (ustFila.endsWith(QLatin1Char('\r')))
            ustFila.chop(1);
        if (ustFila.isEmpty() || ustFila.startsWith(QLatin1Char('#')))
            continue;
        QStringList lstCampos = ustFila.split(QLatin1Char('\t'));
        if (lstCampos.size() < pintCampos)
            throw EQZError(QStringLiteral("El archivo de datos %1 tiene una fila incompleta en la línea %2.")
                               .arg(pustArchivo)
                               .arg(intLinea));
        lstFilas.append(lstCampos);
    }
    return lstFilas;
}

QString SQLNumero(const QString &pustValor)
{
    return pustValor == QLatin1String("\\N") ? QStringLiteral("NULL") : pustValor;
}

QString SQLTexto(const QString &pustValor)
{
    if (pustValor == QLatin1String("\\N"))
        return QStringLiteral("NULL");
    QString ustTexto = pustValor;
    ustTexto.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + ustTexto + QLatin1Char('\'');
}
