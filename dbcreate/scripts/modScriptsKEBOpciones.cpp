/*
 * Builds the INSERT lines that give a new database its default options. The database name is
 * checked first; a refused name ends the call with an empty list and the reason in pustError.
 * Otherwise a fixed table of options is walked once, and each entry becomes three statements, one
 * per language, closed by GO. The family and engine arguments do not change the result.
 */
#include "modScriptsKEBOpciones.h"
#include "modDialectoSQL.h"
#include "modRelojScripts.h"
#include "modScriptsNuevaBD.h"

namespace {
// One default option before it is repeated per language; tipo is the one-letter code stored in
// TIPO_VALOR_OPCIONES_CONF.
struct TOpcionKEB
{
    const char *grupo;
    const char *llave;
    QString valor;
    char tipo;
};
} // namespace

TListaScript ScriptOpcionesKEB(int pintFamilia, int pintProveedor, const QString &pustNombreBD, QString &pustError)
{
    Q_UNUSED(pintFamilia);
    Q_UNUSED(pintProveedor);
    if (!NombreBDValidoEnScript(pustNombreBD, pustError))
        return {};
    const QString uno = QStringLiteral("1"), cero = QStringLiteral("0"), vacio = QLatin1String("");
    const QList<TOpcionKEB> opciones = {
        {"GENERAL", "TIPO_COSTEO", uno, 'N'},
        {"GENERAL", "RESPALDO_AUTO", uno, 'B'},
        {"GENERAL", "FREC_DIAS_RESPALDO", QStringLiteral("30"), 'N'},
        {"GENERAL", "GENERA_LOG_TRANS", uno, 'B'},
        {"GENERAL", "ACTIVA_HINTS", uno, 'B'},
        {"GENERAL", "USA_DIF_FOL_COMP", uno, 'B'},
        {"GENERAL", "USA_DIF_FOL_MOVTO", uno, 'B'},
        {"GENERAL", "USA_DIF_FOL_RESG", uno, 'B'},
        {"GENERAL", "USA_DIF_FOL_VALEEMP", uno, 'B'},
        {"GENERAL", "USA_DIF_FOL_VALEQZ", uno, 'B'},
        {"GENERAL", "SOL_TIPO_CAMBIO", cero, 'B'},
        {"GENERAL", "MOSTRAR_MSG_ACTUALIZA", uno, 'B'},
        {"GENERAL", "NUM_DEC_CANTIDAD", QStringLiteral("4"), 'N'},
        {"GENERAL", "NUM_DEC_MONTO", QStringLiteral("2"), 'N'},
        {"GENERAL", "NUM_DEC_DIVISA", QStringLiteral("4"), 'N'},
        {"EMPRESA", "NOMBRE_EMPRESA", QStringLiteral(u"Mi Compañía, S.A. de C.V."), 'C'},
        {"EMPRESA", "DOMICILIO", vacio, 'C'},
        {"EMPRESA", "RFC", vacio, 'C'},
        {"EMPRESA", "TELEFONO", vacio, 'C'},
        {"EMPRESA", "DEPARTAMENTO", vacio, 'C'},
        {"GENERAL", "PORC_MEDIAACOTADA", QStringLiteral(".2"), 'D'},
        // The clock is read once, so the three language rows carry one date.
        {"GENERAL", "FECHA_ULT_RESPALDO", AhoraScripts().date().toString(QStringLiteral("yyyyMMdd")), 'F'},
        {"GENERAL", "CVE_BD", pustNombreBD, 'C'},
    };
    TListaScript lista;
    // Three languages by three lines make nine lines per option, so the 23 options reserve 207
    // entries.
    lista.reserve(opciones.size() * 9);
    for (const TOpcionKEB &o : opciones) {
        for (int idioma = 1; idioma <= 3; ++idioma) {
            lista.append(QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, "
                                        "ID_SIS_IDIOMAS, VALOR_OPCIONES_CONF, TIPO_VALOR_OPCIONES_CONF)"));
            // %4 has no quotes of its own because QuotedStr supplies them. All five values go in
            // with one arg call, so a "%1" inside a database name is not taken for a placeholder.
            lista.append(QStringLiteral("VALUES ('%1', '%2', %3, %4, '%5')")
                             .arg(QLatin1String(o.grupo), QLatin1String(o.llave), QString::number(idioma),
                                  QuotedStr(o.valor), QString(QLatin1Char(o.tipo))));
            lista.append(QStringLiteral("GO"));
        }
    }
    return lista;
}
