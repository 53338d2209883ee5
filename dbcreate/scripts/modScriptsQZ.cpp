#include "modScriptsQZ.h"
#include <QCoreApplication>
#include "EstructuraNuevaBD.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modRelojScripts.h"
#include "modScriptsNuevaBD.h"

TListaScript ScriptTablasQZ1SQLServer() { return LineasEstructuraQZ(TDialectoEstructura::deSQLServer, 1); }
TListaScript ScriptTablasQZ2SQLServer() { return LineasEstructuraQZ(TDialectoEstructura::deSQLServer, 2); }
TListaScript ScriptTablasQZ1Oracle() { return LineasEstructuraQZ(TDialectoEstructura::deOracle, 1); }
TListaScript ScriptTablasQZ2Oracle() { return LineasEstructuraQZ(TDialectoEstructura::deOracle, 2); }
TListaScript ScriptTablasQZ1Firebird() { return LineasEstructuraQZ(TDialectoEstructura::deFirebird, 1); }
TListaScript ScriptTablasQZ2Firebird() { return LineasEstructuraQZ(TDialectoEstructura::deFirebird, 2); }
TListaScript ScriptTablasQZ1MySQL() { return LineasEstructuraQZ(TDialectoEstructura::deMySQL, 1); }
TListaScript ScriptTablasQZ2MySQL() { return LineasEstructuraQZ(TDialectoEstructura::deMySQL, 2); }
TListaScript ScriptTablasQZ1MariaDB() { return ScriptTablasQZ1MySQL(); }
TListaScript ScriptTablasQZ2MariaDB() { return ScriptTablasQZ2MySQL(); }

bool ScriptTablasQZ(int pintProveedor, TListaScript &pLista)
{
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        pLista = ScriptTablasQZ1SQLServer() + ScriptTablasQZ2SQLServer();
        return true;
    case INT_PRV_BD_ORACLE:
        pLista = ScriptTablasQZ1Oracle() + ScriptTablasQZ2Oracle();
        return true;
    case INT_PRV_BD_FIREBI:
        pLista = ScriptTablasQZ1Firebird() + ScriptTablasQZ2Firebird();
        return true;
    case INT_PRV_BD_MARIA:
        pLista = ScriptTablasQZ1MariaDB() + ScriptTablasQZ2MariaDB();
        return true;
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        pLista = ScriptTablasQZ1MySQL() + ScriptTablasQZ2MySQL();
        return true;
    default:
        pLista.clear();
        return false;
    }
}

namespace {
struct TOpcionQZ
{
    const char *grupo;
    const char *llave;
    QString valor;
    bool nulo = false; // written as SQL NULL
};
} // namespace

TListaScript ScriptOpcionesQZ(int pintProveedor, const QString &pustNombreBD, QString &pustError)
{
    Q_UNUSED(pintProveedor);
    if (!NombreBDValidoEnScript(pustNombreBD, pustError))
        return {};
    const QDate hoy = AhoraScripts().date();
    const QString ustHoy = hoy.toString(QStringLiteral("yyyyMMdd"));
    const QString ustFinMes = QDate(hoy.year(), hoy.month(), hoy.daysInMonth()).toString(QStringLiteral("yyyyMMdd"));
    const QList<TOpcionQZ> opciones = {
        {"GENERAL", "FECHA_ULT_RESPALDO", ustHoy},
        {"CONFIGURACION", "DIAS_SEMANA_LABORAL", QStringLiteral("1111111")},
        {"CONFIGURACION_OT", "MAX_VECES_PROMEDIO", QStringLiteral("4")},
        {"CONFIGURACION_OT", "MAX_DIAS_LECTURAS", QStringLiteral("30")},
        {"CONFIGURACION", "DUR_NO_RUT_HORAS", QStringLiteral("0")},
        {"CONFIGURACION", "DUR_NO_RUT_MINUTOS", QStringLiteral("10")},
        {"CONFIGURACION", "DUR_RUT_HORAS", QStringLiteral("0")},
        {"CONFIGURACION", "DUR_RUT_MINUTOS", QStringLiteral("0")},
        {"CONFIGURACION_OT", "PORCENTAJE_LIM_MED", QStringLiteral("10")},
        {"CONFIGURACION_OT", "OT_DIAS_VENCIMIENTO", QStringLiteral("15")},
        {"CONFIGURACION_OT", "OT_FECHA_INICIA_PERIODO", ustHoy},
        {"CONFIGURACION_OT", "OT_FECHA_TERMINA_PERIODO", ustFinMes},
        {"CONFIGURACION_OT", "OT_IMPRIMIR", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_TIPO_GENERA_FOLIO", QStringLiteral("1")},
        {"CONFIGURACION_OT", "VALE_AUTOMATICO", QStringLiteral("0")},
        {"CONFIGURACION_OT", "CONSUMO_AUT_MO", QStringLiteral("0")},
        {"CONFIGURACION_OT", "CONSUMO_AUT_SERV", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_PERIODO_ACTIVO", QStringLiteral("3")},
        {"CONFIGURACION_OT", "OT_PRIMER_DIA_MES", QStringLiteral("-1")},
        {"CONFIGURACION_OT", "OT_DIA_SEMANA", QStringLiteral("-1")},
        {"EMPRESA", "NOMBRE_EMPRESA", {}, true},
        {"EMPRESA", "DEPARTAMENTO", {}, true},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO1", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO2", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO3", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO4", QStringLiteral("1")},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO5", QStringLiteral("1")},
        {"CONFIGURACION_OT", "OT_ORDEN_EQUIPOS", QStringLiteral("0")},
        {"GENERAL", "CVE_BD", pustNombreBD},
    };
    TListaScript lista;
    lista.reserve(opciones.size() * 9);
    for (const TOpcionQZ &o : opciones) {
        for (int idioma = 1; idioma <= 3; ++idioma) {
            lista.append(QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR)"));
            lista.append(QStringLiteral("VALUES ('%1', '%2', %3, %4)")
                             .arg(QLatin1String(o.grupo), QLatin1String(o.llave), QString::number(idioma),
                                  o.nulo ? QStringLiteral("NULL") : QuotedStr(o.valor)));
            lista.append(QStringLiteral("GO"));
        }
    }
    return lista;
}
