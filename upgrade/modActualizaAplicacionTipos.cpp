/*
 * Turns neutral column descriptions such as "numeric(9)" or "text(400)" into the SQL of the
 * connected engine, and runs schema and row steps in the way that engine allows. Type text feeds
 * the column text, which in turn feeds the statements that create or alter tables; these functions
 * return strings and execute nothing. The engine code is reduced to one of four dialects in a
 * single place, which throws for an unknown code. UnidadEsquemaYFilas uses the same dialects to
 * choose between one transaction and two separate steps.
 */
#include "modActualizaAplicacionTipos.h"
#include "modActualizaAplicacion.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include "QZError.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"

namespace {

// MariaDB shares the MySQL value. Several switches list all four values without a default, so a
// new dialect needs a branch in each of them.
enum class TDialecto { SQLServer, Oracle, Firebird, MySQL };

// Oracle's national text type holds at most 2000 characters.
constexpr int MAX_TEXTO_ORACLE = 2000;

// Throws instead of falling back to some dialect, so an unsupported engine stops before a
// statement is built for it.
TDialecto Dialecto(int pintCveProveedor)
{
    switch (pintCveProveedor) {
    case INT_PRV_BD_SQLSRV: return TDialecto::SQLServer;
    case INT_PRV_BD_ORACLE: return TDialecto::Oracle;
    case INT_PRV_BD_FIREBI: return TDialecto::Firebird;
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD: return TDialecto::MySQL;
    default:
        throw EQZError(QCoreApplication::translate("TdmModActualizaAplicacion",
                                                   "El motor de base de datos %1 no tiene instrucciones de actualización.")
                           .arg(pintCveProveedor));
    }
}

} // namespace

QString TipoDialecto(int pintCveProveedor, const QString &pustTipo)
{
    // Groups 1 and 2 are precision and scale, 3 the text length, 4 datetime and 5 blob. The
    // pattern is anchored, case-sensitive and takes no blanks: "numeric(9,2)" matches, "numeric(9,
    // 2)" throws.
    static const QRegularExpression reTipo(
        QStringLiteral("^(?:numeric\\((\\d+)(?:,(\\d+))?\\)|text\\((\\d+)\\)|(datetime)|(blob))$"));
    const TDialecto d = Dialecto(pintCveProveedor);
    const QRegularExpressionMatch m = reTipo.match(pustTipo);
    if (!m.hasMatch())
        throw EQZError(QStringLiteral("Tipo de columna desconocido: %1").arg(pustTipo));
    if (m.hasCaptured(1)) {
        const int p = m.captured(1).toInt();
        // A missing scale counts as 0. MySQL has it written out, "numeric(9,0)"; the others drop a
        // zero scale, so Oracle gets "NUMBER(9)" but "NUMBER(9,2)" when decimals are given.
        const int s = m.hasCaptured(2) ? m.captured(2).toInt() : 0;
        if (d == TDialecto::MySQL)
            return QStringLiteral("numeric(%1,%2)").arg(p).arg(s);
        const QString nombre = d == TDialecto::SQLServer ? QStringLiteral("numeric")
                               : d == TDialecto::Oracle  ? QStringLiteral("NUMBER")
                                                         : QStringLiteral("NUMERIC");
        return s ? QStringLiteral("%1(%2,%3)").arg(nombre).arg(p).arg(s) : QStringLiteral("%1(%2)").arg(nombre).arg(p);
    }
    if (m.hasCaptured(3)) {
        const int n = m.captured(3).toInt();
        switch (d) {
        case TDialecto::SQLServer: return QStringLiteral("nvarchar(%1)").arg(n);
        // Longer texts are cut to the limit here without an error: text(4000) gives
        // NVARCHAR2(2000) on Oracle and 4000 on the other engines.
        case TDialecto::Oracle: return QStringLiteral("NVARCHAR2(%1)").arg(qMin(n, MAX_TEXTO_ORACLE));
        case TDialecto::Firebird: return QStringLiteral("VARCHAR(%1)").arg(n);
        case TDialecto::MySQL: return QStringLiteral("varchar(%1)").arg(n);
        }
    }
    if (m.hasCaptured(4)) {
        switch (d) {
        case TDialecto::SQLServer: return QStringLiteral("datetime");
        // Oracle's DATE includes the time of day down to the second, without fractions.
        case TDialecto::Oracle: return QStringLiteral("DATE");
        case TDialecto::Firebird: return QStringLiteral("TIMESTAMP");
        case TDialecto::MySQL: return QStringLiteral("datetime");
        }
    }
    // Blob is the one kind left at this point, as the other groups have returned.
    switch (d) {
    case TDialecto::SQLServer: return QStringLiteral("varbinary(max)");
    case TDialecto::Oracle:
    case TDialecto::Firebird: return QStringLiteral("BLOB");
    case TDialecto::MySQL: break;
    }
    return QStringLiteral("longblob");
}

QString ColumnaDialecto(int pintCveProveedor, const TColumnaPaquete &pColumna)
{
    const QString base = pColumna.ustNombre + QLatin1Char(' ') + TipoDialecto(pintCveProveedor, pColumna.ustTipo);
    if (pColumna.bolNoNulo)
        return base + QStringLiteral(" not null");
    // SQL Server's default nullability depends on database and session settings, so it is spelled
    // out; on the other engines a column without a clause accepts null.
    return Dialecto(pintCveProveedor) == TDialecto::SQLServer ? base + QStringLiteral(" null") : base;
}

namespace {

// The name PK_ plus table is what QuitaLlaveDialecto later drops, so both must change together.
// MySQL gets no name because its primary key is always called PRIMARY. On SQL Server, nonclustered
// leaves the clustered index free for another one.
QString ClausulaLlave(int pintCveProveedor, const QString &pustTabla, const QStringList &pLlave)
{
    const QString lista = QLatin1Char('(') + pLlave.join(QStringLiteral(", ")) + QLatin1Char(')');
    switch (Dialecto(pintCveProveedor)) {
    case TDialecto::SQLServer:
        return QStringLiteral("constraint PK_%1 primary key nonclustered %2").arg(pustTabla, lista);
    case TDialecto::MySQL: return QStringLiteral("primary key ") + lista;
    default: return QStringLiteral("constraint PK_%1 primary key %2").arg(pustTabla, lista);
    }
}

} // namespace

// Columns keep the order of the list and the key clause comes last; an empty key list omits it. On
// SQL Server: "create table T (A numeric(9) not null, B nvarchar(400) null, constraint PK_T
// primary key nonclustered (A))".
QString CreaTablaDialecto(int pintCveProveedor, const QString &pustTabla, const QList<TColumnaPaquete> &pColumnas,
                          const QStringList &pLlave)
{
    QStringList partes;
    for (const TColumnaPaquete &c : pColumnas)
        partes << ColumnaDialecto(pintCveProveedor, c);
    if (!pLlave.isEmpty())
        partes << ClausulaLlave(pintCveProveedor, pustTabla, pLlave);
    return QStringLiteral("create table %1 (%2)").arg(pustTabla, partes.join(QStringLiteral(", ")));
}

// SQL Server and Oracle refuse a NOT NULL column without a default on a table that has rows. For
// such a table, add it nullable, fill it, and then use NoNuloDialecto.
QString AgregaColumnaDialecto(int pintCveProveedor, const QString &pustTabla, const TColumnaPaquete &pColumna)
{
    const QString sql = QStringLiteral("alter table %1 add %2").arg(pustTabla, ColumnaDialecto(pintCveProveedor, pColumna));
    return Dialecto(pintCveProveedor) == TDialecto::SQLServer ? sql + QLatin1Char(';') : sql;
}

QString NoNuloDialecto(int pintCveProveedor, const QString &pustTabla, const TColumnaPaquete &pColumna)
{
    // Works on a copy with the flag forced on, whatever the caller set. SQL Server and MySQL
    // restate the whole type, so it must be the column's real one or the column changes type too;
    // Oracle and Firebird use just the name. Rows still holding null make the statement fail.
    TColumnaPaquete c = pColumna;
    c.bolNoNulo = true;
    switch (Dialecto(pintCveProveedor)) {
    case TDialecto::SQLServer:
        return QStringLiteral("alter table %1 alter column %2").arg(pustTabla, ColumnaDialecto(pintCveProveedor, c));
    case TDialecto::Oracle: return QStringLiteral("alter table %1 modify %2 not null").arg(pustTabla, c.ustNombre);
    case TDialecto::Firebird: return QStringLiteral("alter table %1 alter %2 set not null").arg(pustTabla, c.ustNombre);
    case TDialecto::MySQL: break;
    }
    return QStringLiteral("alter table %1 modify %2").arg(pustTabla, ColumnaDialecto(pintCveProveedor, c));
}

QString AgregaLlaveDialecto(int pintCveProveedor, const QString &pustTabla, const QStringList &pLlave)
{
    if (Dialecto(pintCveProveedor) == TDialecto::MySQL)
        return QStringLiteral("alter table %1 add primary key (%2)").arg(pustTabla, pLlave.join(QStringLiteral(", ")));
    return QStringLiteral("alter table %1 add %2").arg(pustTabla, ClausulaLlave(pintCveProveedor, pustTabla, pLlave));
}

QString QuitaLlaveDialecto(int pintCveProveedor, const QString &pustTabla)
{
    if (Dialecto(pintCveProveedor) == TDialecto::MySQL)
        return QStringLiteral("alter table %1 DROP primary key").arg(pustTabla);
    // Works for keys named as ClausulaLlave names them; a key created under another name is not
    // found.
    return QStringLiteral("alter table %1 DROP CONSTRAINT PK_%1").arg(pustTabla);
}

// Oracle and MySQL commit implicitly around schema statements, so there a rollback could not undo
// them.
bool EsquemaEnTransaccion(int pintCveProveedor)
{
    const TDialecto d = Dialecto(pintCveProveedor);
    return d == TDialecto::SQLServer || d == TDialecto::Firebird;
}

QList<TColumnaPaquete> ColumnasPaquete(std::initializer_list<TDefColumna> pColumnas)
{
    QList<TColumnaPaquete> r;
    // The list order becomes the column order of the table. Types are not checked here; a misspelt
    // one throws later, in TipoDialecto.
    for (const TDefColumna &c : pColumnas)
        r.append({QString::fromLatin1(c.chrNombre), QString::fromLatin1(c.chrTipo), c.bolNoNulo});
    return r;
}

// The new length is written as given, without looking at the current one, so the caller must pass
// a length that is no smaller than the existing column and valid on the engine.
QString AmpliaTextoDialecto(int pintCveProveedor, const QString &pustTabla, const QString &pustColumna,
                            int pintLongitud)
{
    QString formato;
    switch (Dialecto(pintCveProveedor)) {
    case TDialecto::SQLServer: formato = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 NVARCHAR(%3) NULL"); break;
    case TDialecto::Oracle: formato = QStringLiteral("ALTER TABLE %1 MODIFY %2 NVARCHAR2(%3)"); break;
    case TDialecto::Firebird: formato = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)"); break;
    case TDialecto::MySQL: formato = QStringLiteral("ALTER TABLE %1 MODIFY %2 VARCHAR(%3) NULL"); break;
    }
    return formato.arg(pustTabla, pustColumna).arg(pintLongitud);
}

qint64 EnteroBD(const QVariant &pValor)
{
    if (pValor.isNull())
        return 0;
    bool ok = false;
    // Parsing the text first keeps large integers exact and accepts surrounding blanks, " 42 "
    // giving 42. Text that is not a plain integer falls back to QVariant's own conversion, and
    // null counts as 0.
    const qint64 n = pValor.toString().trimmed().toLongLong(&ok);
    return ok ? n : pValor.toLongLong();
}

QString InsertaFolioSQL(int pintId, qint64 pintMaximo, qint64 pintActual, const QString &pustTabla,
                        const QString &pustCampoId, const QString &pustCampoDesc)
{
    // Initial and minimum value are fixed at 1. For counter 93 of pack 16 the list begins 93, 1,
    // 1, 999999999999999999, 0. An empty description field is stored as NULL, not as an empty
    // string.
    return QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, MINIMO_TABLA_FOLIOS, "
                          "MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, "
                          "CAMPO_ID_SIS_TABLA_FOLIOS, CAMPO_DESC_SIS_TABLA_FOLIOS) VALUES (%1, 1, 1, %2, %3, %4, %5, %6)")
        .arg(QString::number(pintId), QString::number(pintMaximo), QString::number(pintActual), QuotedStr(pustTabla),
             QuotedStr(pustCampoId), pustCampoDesc.isEmpty() ? QStringLiteral("NULL") : QuotedStr(pustCampoDesc));
}

// Runs the schema step and then the row step; either may be an empty function and is then skipped.
// Returns false as soon as one part fails.
bool TdmModActualizaAplicacion::UnidadEsquemaYFilas(QString &pustError, const std::function<void()> &pEsquema,
                                                     const std::function<void()> &pFilas)
{
    bool enTransaccion = false;
    // The dialect lookup can throw, so it runs inside the capture and an unknown engine ends as a
    // false result with neither step run.
    if (!QZCapturaError(pustError, [&] { enTransaccion = EsquemaEnTransaccion(FintCveProveedor); }))
        return false;
    if (enTransaccion)
        return UnidadPaquete(pustError, [&] {
            if (pEsquema)
                pEsquema();
            if (pFilas)
                pFilas();
        });
    // Here the schema runs outside the unit, and what it has already changed stays if a later
    // statement fails. The rows are then not run, so a registration placed among them does not
    // happen and the schema step must be able to run again.
    if (pEsquema && !QZCapturaError(pustError, pEsquema))
        return false;
    return !pFilas || UnidadPaquete(pustError, pFilas);
}
