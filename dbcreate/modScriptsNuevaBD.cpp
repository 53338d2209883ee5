#include "modScriptsNuevaBD.h"
#include <QCoreApplication>

QString QuitaComentarioSQL(const QString &pustTexto)
{
    const qsizetype i = pustTexto.indexOf(QLatin1String("--"));
    return i < 0 ? pustTexto : pustTexto.left(i);
}

bool NombreBDValidoEnScript(const QString &pustNombreBD, QString &pustError)
{
    pustError.clear();
    if (pustNombreBD.contains(QLatin1String("--")) || pustNombreBD.contains(QLatin1Char(';'))
        || pustNombreBD.contains(QLatin1Char('\\')) || pustNombreBD.contains(QLatin1Char('\r'))
        || pustNombreBD.contains(QLatin1Char('\n'))) {
        pustError = QCoreApplication::translate("modScriptsNuevaBD",
                                                "El nombre de la base de datos \"%1\" no puede contener \"--\", "
                                                "\";\", \"\\\" ni saltos de línea.")
                        .arg(pustNombreBD);
        return false;
    }
    return true;
}
