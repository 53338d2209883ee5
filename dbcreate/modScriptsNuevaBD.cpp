#include "modScriptsNuevaBD.h"
#include <QCoreApplication>
#include "QZError.h"
#include "modDatosTipos.h"
#include "modScriptsKEB.h"
#include "modScriptsKEBOpciones.h"
#include "modScriptsKEBTablas.h"
#include "modScriptsQZ.h"
#include "modScriptsVrb.h"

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

bool AjusteValidoEnScript(const QString &pustValor)
{
    bool bolControl = false;
    for (const QChar c : pustValor)
        bolControl = bolControl || c.category() == QChar::Other_Control;
    return !(bolControl || pustValor.contains(QLatin1Char(';')) || pustValor.contains(QLatin1String("--")));
}

QString SQLFechaScript(int pintProveedor, const QDateTime &pFecha)
{
    const QString ustFecha = QLatin1Char('\'') + pFecha.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        return QStringLiteral("CONVERT(DATETIME,") + ustFecha + QStringLiteral(",102)");
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("TO_Date(") + ustFecha + QStringLiteral(", 'yyyy-mm-dd')");
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("CAST(") + ustFecha + QStringLiteral(" AS TIMESTAMP)");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("STR_TO_DATE(") + ustFecha + QStringLiteral(", '%Y-%m-%d')");
    default:
        return {};
    }
}

bool ObtieneScriptNuevaBD(TTipoPadre pSistPadre, int pintProveedor, const QString &pustNombreBD,
                          bool pbAgregaInserts, TListaScript &pLista, bool pbDesdeMigrar, QString &pustError)
{
    pustError.clear();
    if (pSistPadre > fDWO)
        return true;
    return QZCapturaError(pustError, [&] {
        TListaScript lista;
        bool bolEstructura = false;
        switch (pSistPadre) {
        case fQZ:
            bolEstructura = ScriptTablasQZ(pintProveedor, lista);
            if (bolEstructura)
                lista << ScriptIndicesQZ();
            break;
        case fKEB:
        case fDWO:
            bolEstructura = ScriptTablasKEB(pintProveedor, lista);
            break;
        default:
            bolEstructura = ScriptTablasVrb(pintProveedor, lista);
            break;
        }
        if (!bolEstructura)
            throw EQZError(QCoreApplication::translate("modScriptsNuevaBD",
                                                       "No hay un script de base de datos nueva para el motor %1.")
                               .arg(pintProveedor));
        if (pbAgregaInserts) {
            QString error;
            TListaScript opciones;
            switch (pSistPadre) {
            case fQZ:
                lista << ScriptDatosQZ1() << ScriptDatosQZ2() << ScriptDatosQZ3(pintProveedor);
                if (!pbDesdeMigrar)
                    lista << ScriptDatosQZ4();
                opciones = ScriptOpcionesQZ(pintProveedor, pustNombreBD, error);
                break;
            case fKEB:
                lista << ScriptDatosComunesKEB1() << ScriptDatosComunesKEB2() << ScriptDatosKEB(pintProveedor);
                opciones = ScriptOpcionesKEB(fKEB, pintProveedor, pustNombreBD, error);
                break;
            case fDWO:
                lista << ScriptDatosComunesKEB1() << ScriptDatosComunesKEB2() << ScriptDatosDWO(pintProveedor);
                opciones = ScriptOpcionesKEB(fDWO, pintProveedor, pustNombreBD, error);
                break;
            default:
                lista << ScriptDatosVrb1(pintProveedor) << ScriptDatosVrb2();
                opciones = ScriptOpcionesVrb(pintProveedor, pustNombreBD, error);
                break;
            }
            if (!error.isEmpty())
                throw EQZError(error);
            lista << opciones;
        }
        pLista = lista;
    });
}
