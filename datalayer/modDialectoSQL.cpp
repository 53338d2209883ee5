#include "modDialectoSQL.h"
#include <QCoreApplication>
#include <QDate>
#include "QZError.h"
#include "modDatosTipos.h"

QString QuotedStr(const QString &pustTexto)
{
    QString res = pustTexto;
    res.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + res + QLatin1Char('\'');
}

QString FormatoSQL(const QString &pustPlantilla, const QStringList &pArgs)
{
    QString res;
    res.reserve(pustPlantilla.size() + 32);
    int arg = 0;
    for (qsizetype i = 0; i < pustPlantilla.size(); ++i) {
        const QChar c = pustPlantilla.at(i);
        if (c == QLatin1Char('%') && i + 1 < pustPlantilla.size() && arg < pArgs.size()
            && (pustPlantilla.at(i + 1) == QLatin1Char('s') || pustPlantilla.at(i + 1) == QLatin1Char('d'))) {
            res += pArgs.at(arg++);
            ++i;
        } else {
            res += c;
        }
    }
    return res;
}

namespace {
QString Num(qint64 n) { return QString::number(n); }
} // namespace

bool TDialectoSQL::EsCnx(const char *pNombre) const { return FustCnx == QLatin1String(pNombre); }

bool TDialectoSQL::EsMy() const { return EsCnx("cnxMariaDB") || EsCnx("cnxMySQL"); }

QString TDialectoSQL::SQLFecha(TDateTime pfecha) const
{
    const QString x = TDateTimeAQDate(pfecha).toString(QStringLiteral("yyyy-MM-dd"));
    switch (FintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        return QStringLiteral("CONVERT(DATETIME,") + QuotedStr(x) + QStringLiteral(",102)");
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("TO_Date(") + QuotedStr(x) + QStringLiteral(", ") + QuotedStr(QStringLiteral("yyyy-mm-dd"))
               + QLatin1Char(')');
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("CAST(") + QuotedStr(x) + QStringLiteral(" AS TIMESTAMP)");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("STR_TO_DATE(") + QuotedStr(x) + QStringLiteral(", ") + QuotedStr(QStringLiteral("%Y-%m-%d"))
               + QLatin1Char(')');
    default:
        return {};
    }
}

QString TDialectoSQL::SQLFechaHrMinSS(TDateTime pfecha) const
{
    // Fixed pattern: the separators never follow the locale.
    const QString y = TDateTimeAQDateTime(pfecha).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    switch (FintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        return QStringLiteral("CONVERT(DATETIME,") + QuotedStr(y) + QStringLiteral(",120)");
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("TO_Date(") + QuotedStr(y) + QStringLiteral(", ")
               + QuotedStr(QStringLiteral("yyyy-mm-dd hh24:mi:ss")) + QLatin1Char(')');
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("CAST(") + QuotedStr(y) + QStringLiteral(" AS TIMESTAMP)");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("STR_TO_DATE(") + QuotedStr(y) + QStringLiteral(", ")
               + QuotedStr(QStringLiteral("%Y-%m-%d %H:%i:%S")) + QLatin1Char(')');
    default:
        return {};
    }
}

QString TDialectoSQL::SQLUpper(const QString &pstrNomCampo) const
{
    switch (FintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
    case INT_PRV_BD_ORACLE:
    case INT_PRV_BD_FIREBI:
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("UPPER(") + pstrNomCampo + QLatin1Char(')');
    default:
        return pstrNomCampo;
    }
}

QString TDialectoSQL::UnionConBlob(const QString &pustSQL1, const QString &pustSQL2) const
{
    if (FintCveProveedor == INT_PRV_BD_ORACLE)
        return pustSQL1 + QStringLiteral(" UNION ALL ") + pustSQL2;
    return pustSQL1 + QStringLiteral(" UNION ") + pustSQL2;
}

QString TDialectoSQL::TopSelect(int pintTopN, int pintCveProveedor, const QString &ustSQLFinal) const
{
    const QString n = Num(pintTopN);
    auto despuesDeSelect = [&](const QString &pustClausula) {
        const qsizetype pos = ustSQLFinal.indexOf(QStringLiteral("SELECT "), 0, Qt::CaseInsensitive);
        if (pos < 0)
            return ustSQLFinal;
        return ustSQLFinal.left(pos) + QStringLiteral("SELECT ") + pustClausula + n + QLatin1Char(' ')
               + ustSQLFinal.mid(pos + 7);
    };
    auto limite = [&]() {
        QString s = ustSQLFinal.trimmed();
        if (s.size() >= 2 && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')')))
            s = s.mid(1, s.size() - 2);
        return QLatin1Char('(') + s + QStringLiteral(" LIMIT ") + n + QLatin1Char(')');
    };
    switch (pintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        return despuesDeSelect(QStringLiteral("TOP "));
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("(SELECT * FROM (") + ustSQLFinal + QStringLiteral(") WHERE ROWNUM <= ") + n
               + QLatin1Char(')');
    case INT_PRV_BD_FIREBI:
        return despuesDeSelect(QStringLiteral("FIRST "));
    case INT_PRV_BD_MARIA:
        return limite();
    default:
        if (FintCveProveedor == INT_PRV_BD_MYSQL || FintCveProveedor == INT_PRV_QZ_CLOUD)
            return limite();
        return ustSQLFinal;
    }
}

QString TDialectoSQL::SQLRecuperarTablas(int pIntProveedor)
{
    switch (pIntProveedor) {
    case INT_PRV_BD_SQLSRV:
        return QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' ORDER "
                              "BY TABLE_NAME");
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("select table_name from user_tables ORDER BY table_name");
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("select rdb$relation_name from rdb$relations where (rdb$view_blr is null) and "
                              "(rdb$system_flag is null or rdb$system_flag = 0) ORDER BY rdb$relation_name");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("show tables");
    default:
        return {};
    }
}

QString TDialectoSQL::AgregaDiasAFechas(const QString &pustCampoFecha, qint16 pintNumDias) const
{
    const QString n = Num(pintNumDias);
    if (EsCnx("cnxMSQLSvr"))
        return FormatoSQL(QStringLiteral("DATEADD(day, %d, %s)"), {n, pustCampoFecha});
    if (EsCnx("cnxOracle"))
        return FormatoSQL(QStringLiteral("(%s + %d)"), {pustCampoFecha, n});
    if (EsCnx("cnxFireBird"))
        return FormatoSQL(QStringLiteral("dateadd(%d day to %s)"), {n, pustCampoFecha});
    if (EsMy())
        return FormatoSQL(QStringLiteral("DATE_ADD(%s, INTERVAL %d DAY)"), {pustCampoFecha, n});
    return {};
}

QString TDialectoSQL::ToFechaCampoOValor(const QString &pustFecha, bool pbEsCampo) const
{
    QString f = pustFecha;
    if (!pbEsCampo) {
        const qsizetype len = pustFecha.size();
        bool okM = false, okD = false, okA = false;
        const int mes = pustFecha.left(2).toInt(&okM);
        const int dia = len >= 7 ? pustFecha.mid(len - 7, 2).toInt(&okD) : 0;
        const int anio = len >= 4 ? pustFecha.right(4).toInt(&okA) : 0;
        const QDate fecha(anio, mes, dia);
        if (!okM || !okD || !okA || !fecha.isValid())
            throw EQZError(QCoreApplication::translate("modDialectoSQL", "'%1' no es una fecha válida").arg(pustFecha));
        f = SQLFecha(QDateATDateTime(fecha));
    }
    if (EsCnx("cnxMSQLSvr") || EsCnx("cnxFireBird"))
        return QStringLiteral("CAST(") + f + QStringLiteral(" AS DATE)");
    if (EsCnx("cnxOracle"))
        return (pbEsCampo ? QStringLiteral("TRUNC(") : QStringLiteral("Trunc(")) + f + QLatin1Char(')');
    if (EsMy())
        return QStringLiteral("DATE(") + f + QLatin1Char(')');
    return {};
}

QString TDialectoSQL::DiasEntreFechas(const QString &pustFechaInicio, const QString &pustFechaFin,
                                      bool pbInicioEsCampo, bool pbFinEsCampo) const
{
    const QString a = ToFechaCampoOValor(pustFechaInicio, pbInicioEsCampo);
    const QString b = ToFechaCampoOValor(pustFechaFin, pbFinEsCampo);
    if (EsCnx("cnxMSQLSvr"))
        return QStringLiteral("DATEDIFF(DD, ") + a + QLatin1Char(',') + b + QLatin1Char(')');
    if (EsCnx("cnxOracle"))
        return b + QLatin1Char('-') + a;
    if (EsCnx("cnxFireBird"))
        return QStringLiteral("DATEDIFF(day, ") + a + QLatin1Char(',') + b + QLatin1Char(')');
    if (EsMy())
        return QStringLiteral("DATEDIFF(") + a + QLatin1Char(',') + b + QStringLiteral(")*-1");
    return {};
}

QString TDialectoSQL::ToCharSQLCampo(const QString &pstrNomCampo, int pLongCadena) const
{
    const QString l = Num(pLongCadena);
    if (EsCnx("cnxMSQLSvr"))
        return QStringLiteral("CAST(") + pstrNomCampo + QStringLiteral(" AS nvarchar(") + l + QStringLiteral("))");
    if (EsCnx("cnxOracle"))
        return QStringLiteral("TO_CHAR(") + pstrNomCampo + QLatin1Char(')');
    if (EsCnx("cnxFireBird"))
        return QStringLiteral("CAST(") + pstrNomCampo + QStringLiteral(" AS varchar(") + l + QStringLiteral("))");
    if (EsMy())
        return QStringLiteral("CAST(") + pstrNomCampo + QStringLiteral(" AS char(") + l + QStringLiteral("))");
    return pstrNomCampo;
}

QString TDialectoSQL::CastSQLStr(const QString &pustText, int pintLongString) const
{
    QString tipo = QStringLiteral("nvarchar");
    if (EsCnx("cnxOracle"))
        tipo = QStringLiteral("nvarchar2");
    else if (EsCnx("cnxFireBird"))
        tipo = QStringLiteral("varchar");
    else if (EsMy())
        tipo = QStringLiteral("char");
    return QStringLiteral("Cast(") + pustText + QStringLiteral(" as ") + tipo + QLatin1Char('(') + Num(pintLongString)
           + QStringLiteral("))");
}

QString TDialectoSQL::CastSQLDecimal(const QString &pustText, int pintLongString, int pintPresision) const
{
    QString tipo = QStringLiteral("numeric");
    if (EsCnx("cnxOracle"))
        tipo = QStringLiteral("number");
    else if (EsMy())
        tipo = QStringLiteral("decimal");
    return QStringLiteral("Cast(") + pustText + QStringLiteral(" as ") + tipo + QLatin1Char('(') + Num(pintLongString)
           + QStringLiteral(", ") + Num(pintPresision) + QStringLiteral("))");
}

QString TDialectoSQL::CastSQLBlob(const QString &pustVal) const
{
    if (EsCnx("cnxMSQLSvr"))
        return QStringLiteral("Cast(") + pustVal + QStringLiteral(" as varbinary(max))");
    if (EsCnx("cnxOracle"))
        return QStringLiteral("Utl_Raw.Cast_To_Raw(") + pustVal + QLatin1Char(')');
    if (EsCnx("cnxFireBird"))
        return QStringLiteral("Cast(") + pustVal + QStringLiteral(" as blob)");
    if (EsCnx("cnxMariaDB"))
        return QStringLiteral("Cast(") + pustVal + QStringLiteral(" as longblob)");
    return QStringLiteral("Cast(") + pustVal + QStringLiteral(" as BINARY)");
}

QString TDialectoSQL::ConcatenaSQLStr(const QStringList &pCadenas) const
{
    QString sep = QStringLiteral("||");
    if (EsCnx("cnxMSQLSvr"))
        sep = QStringLiteral("+");
    else if (EsMy())
        sep = QStringLiteral(", ");
    QString res;
    for (const QString &c : pCadenas)
        res = res.isEmpty() ? c : res + sep + c;
    if (EsMy())
        res = QStringLiteral(" CONCAT(") + res + QLatin1Char(')');
    return res;
}

QString TDialectoSQL::IsNullSQLStr(const QString &pustNombreCampo, const QString &pustValorDefault) const
{
    QString fn;
    if (EsCnx("cnxMSQLSvr"))
        fn = QStringLiteral("ISNULL(");
    else if (EsCnx("cnxOracle"))
        fn = QStringLiteral("NVL(");
    else if (EsCnx("cnxFireBird"))
        fn = QStringLiteral("COALESCE(");
    else if (EsMy())
        fn = QStringLiteral("IFNULL(");
    else
        return {};
    return fn + pustNombreCampo + QLatin1Char(',') + pustValorDefault + QLatin1Char(')');
}

QString TDialectoSQL::llenaConCeros(const QString &pustCampo, qint16 intNumCeros) const
{
    const QString k = QLatin1Char('1') + QString(qMax<int>(0, intNumCeros), QLatin1Char('0'));
    const QString c = ConcatenaSQLStr({k, pustCampo});
    const QString n = Num(intNumCeros);
    if (EsCnx("cnxOracle"))
        return QStringLiteral("SUBSTR(") + c + QStringLiteral(", -") + n + QStringLiteral(", ") + n + QLatin1Char(')');
    if (EsCnx("cnxMSQLSvr") || EsCnx("cnxFireBird") || EsMy())
        return QStringLiteral("RIGHT(") + c + QStringLiteral(", ") + n + QLatin1Char(')');
    return {};
}

QString TDialectoSQL::SelectBloqueo(const QString &pustCampos, const QString &pustTabla,
                                    const QString &pustCondicion) const
{
    QString tabla = pustTabla, final;
    if (EsCnx("cnxMSQLSvr"))
        tabla += QStringLiteral(" WITH (UPDLOCK, ROWLOCK)");
    else if (EsCnx("cnxFireBird"))
        final = QStringLiteral(" WITH LOCK");
    else if (EsCnx("cnxOracle") || EsMy())
        final = QStringLiteral(" FOR UPDATE");
    return FormatoSQL(QStringLiteral("SELECT %s FROM %s %s"), {pustCampos, tabla, pustCondicion}) + final;
}
