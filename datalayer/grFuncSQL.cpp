/*
 * Builds the text of SQL statements from names, conditions and values; nothing here runs a
 * statement or keeps results between calls. The statement builders put their pieces into a
 * template through FormatoSQL, while the join and IN builders return fragments for a caller to
 * place. SQLSelect and SQLInsertValores run their bodies inside Construye, which turns other
 * standard exceptions into EQZError. GruposIN does the cutting for SQLCadenaIN, and CargaValor
 * prepares values by turning empty markers into Null.
 */
#include "grFuncSQL.h"
#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QtNumeric>
#include "QZDateTime.h"
#include "QZError.h"
#include "modDialectoSQL.h"

namespace {
constexpr int MAX_ELEMENTOS_IN = 254;

QString TextoSinCampos()
{
    return QCoreApplication::translate(
        "grFuncSQL", "No se puede crear una instrucción para agregar registros sin especificar los campos de la tabla.");
}

// Both an empty variant and a typed null count. An empty text is not null by this test;
// CargaValorNulo deals with that case on its own.
bool EsNulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Optional sign, digits, one decimal point.
bool EsNumeroPlano(const QString &pustTexto)
{
    // Takes 12, 12., .5 and -3.2; refuses an empty text, 1e5 and 1,000. Blanks do not match
    // either, so the caller trims first.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return re.match(pustTexto).hasMatch();
}

bool EsNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Re-raises any failure of a builder as the project's exception.
template <typename F>
QString Construye(F &&f)
{
    try {
        return f();
    } catch (const EQZError &) {
        // Caught first and passed on as it is, so that the general branch below does not rebuild
        // it from its message alone.
        throw;
    } catch (const std::exception &e) {
        throw EQZError(QString::fromUtf8(e.what()));
    }
}

QString TextoComa(const QStringList &pLista)
{
    QStringList partes;
    for (const QString &s : pLista) {
        bool comillas = false;
        for (QChar c : s)
            if (c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"'))
                comillas = true;
        if (comillas) {
            QString t = s;
            t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            partes << QLatin1Char('"') + t + QLatin1Char('"');
        } else {
            partes << s;
        }
    }
    return partes.join(QLatin1Char(','));
}
} // namespace

bool EsIdentificadorSQL(const QString &pustNombre, bool pbolCalificado)
{
    // ASCII only: code-page conversions turn look-alikes of the quote into one.
    auto letra = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    // The split keeps empty parts, so a..b, .a and a. yield one that the loop refuses, and so does
    // an empty name. Without pbolCalificado the point stays inside the single part and fails the
    // character test.
    const QStringList partes =
        pbolCalificado ? pustNombre.split(QLatin1Char('.')) : QStringList{pustNombre};
    for (const QString &parte : partes) {
        if (parte.isEmpty() || !letra(parte.at(0)))
            return false;
        for (const QChar c : parte)
            if (!(letra(c) || (c >= u'0' && c <= u'9') || c == u'$'))
                return false;
    }
    return true;
}

QString SQLSelect(const QString &pustTabla, const QString &pustDespuesTabla, const TArrDefTabs &pDefTabs,
                  const QString &pustOrden, const QString &pustDespuesGrupo, const QString &pustExpresiones)
{
    return Construye([&] {
        QString lista, grupo;
        if (pDefTabs.isEmpty()) {
            // Several engines refuse a bare * beside other expressions, so it is qualified with
            // the table name when expressions follow.
            lista = pustExpresiones.isEmpty() ? QStringLiteral("*") : pustTabla + QStringLiteral(".*");
        } else {
            for (const TDefTab &t : pDefTabs) {
                const int n = qMin<int>(t.FNoCampos, t.FCampos.size());
                for (int i = 0; i < n; ++i) {
                    const TDefCampo &c = t.FCampos.at(i);
                    const QString e = t.FNombreTabla + QLatin1Char('.') + c.FCampo;
                    if (c.FSelec) {
                        const QString &op = ARR_OPERADOR_SEL[int(c.FOperadorGpo)];
                        // With SUM as the operator text, field Total of table V gives SUM(V.Total)
                        // AS Total; the alias keeps the plain field name for whoever reads the
                        // result.
                        const QString item = op.isEmpty() ? e : op + QLatin1Char('(') + e + QStringLiteral(") AS ") + c.FCampo;
                        lista = lista.isEmpty() ? item : lista + QStringLiteral(", ") + item;
                    }
                    if (c.FUsaGrupo)
                        grupo = grupo.isEmpty() ? e : grupo + QStringLiteral(", ") + e;
                }
            }
            if (!grupo.isEmpty())
                grupo = QStringLiteral("Group by ") + grupo;
        }
        if (!pustExpresiones.trimmed().isEmpty())
            lista = lista.isEmpty() ? pustExpresiones : lista + QLatin1Char(',') + pustExpresiones;
        return FormatoSQL(QStringLiteral("SELECT %s FROM %s %s %s %s %s"),
                          {lista, pustTabla, pustDespuesTabla, grupo, pustDespuesGrupo, pustOrden});
    });
}

// The condition goes in as written and must bring its own WHERE; when it is empty the statement
// reaches every row of the table. SQLSetUpdate returns assignments in the form expected here.
QString SQLUpdate(const QString &pustTabla, const QString &pustCondicion, const QStringList &pAsignaciones)
{
    if (pAsignaciones.isEmpty())
        throw EQZError(TextoSinCampos());
    return FormatoSQL(QStringLiteral("UPDATE %s SET %s %s"),
                      {pustTabla, pAsignaciones.join(QStringLiteral(", ")), pustCondicion});
}

// Gives the assignment of one column, with a placeholder named after it. Field Saldo alone gives
// Saldo = :Saldo; with the expression Saldo and the operator + it gives Saldo = Saldo + :Saldo.
QString SQLSetUpdate(const QString &pustCampo, const QString &pustExpresion, const QString &pustOperador)
{
    if (pustExpresion.isEmpty())
        return pustCampo + QStringLiteral(" = :") + pustCampo;
    return FormatoSQL(QStringLiteral("%s = %s %s :%s"), {pustCampo, pustExpresion, pustOperador, pustCampo});
}

QString SQLDelete(const QString &pustTabla, const QString &pustCondicion)
{
    return FormatoSQL(QStringLiteral("DELETE FROM %s %s"), {pustTabla, pustCondicion});
}

QString SQLInsert(const QString &pustTabla, const QStringList &pCampos)
{
    if (pCampos.isEmpty())
        throw EQZError(TextoSinCampos());
    return FormatoSQL(QStringLiteral("INSERT INTO %s (%s) VALUES (%s)"),
                      {pustTabla, pCampos.join(QStringLiteral(", ")),
                       QLatin1Char(':') + pCampos.join(QStringLiteral(", :"))});
}

// Pairs columns and values by position. Values beyond the last column are ignored; a column past
// the last value raises an error before the array is read.
QString SQLInsertValores(const QString &pustTabla, const QStringList &pCampos, const TArrValoresTiposDatos &pValores)
{
    if (pCampos.isEmpty())
        throw EQZError(TextoSinCampos());
    return Construye([&] {
        QStringList campos, valores;
        for (int i = 0; i < pCampos.size(); ++i) {
            const QString &campo = pCampos.at(i);
            if (i >= pValores.size())
                throw EQZError(QCoreApplication::translate("grFuncSQL", "Falta el valor de la columna %1.").arg(campo));
            const TValoresTiposDatos &v = pValores.at(i);
            // The column is left out altogether, so the database applies its own default to it.
            if (EsNulo(v.Valor))
                continue;
            QString texto;
            switch (v.Tipo) {
            case ftString:
            case ftWideString:
                texto = QuotedStr(v.Valor.toString());
                break;
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftFloat:
            case ftBCD:
            case ftLargeint:
            case ftFMTBcd:
            case ftLongWord:
            case ftShortint:
                // A value stored as a number must be finite, so NaN and infinity raise the error
                // below. Anything else is read as text and has to pass EsNumeroPlano.
                if (EsNumero(v.Valor)) {
                    texto = v.Valor.toString(); // always "." for decimals
                } else {
                    texto = v.Valor.toString().trimmed();
                    // Turns the decimal sign of the default locale into a point: under a comma
                    // locale 1,5 becomes 1.5. Group separators are not removed, so 1.234,5 becomes
                    // 1.234.5 and is refused.
                    texto.replace(QLocale().decimalPoint(), QStringLiteral("."));
                }
                // Only a number reaches the statement text: a text must be a plain one.
                if (EsNumero(v.Valor) ? !qIsFinite(v.Valor.toDouble()) : !EsNumeroPlano(texto))
                    throw EQZError(QCoreApplication::translate("grFuncSQL",
                                                               "El valor de la columna %1 no es un número: %2")
                                       .arg(campo, v.Valor.toString()));
                break;
            case ftDate:
            case ftTime:
            case ftDateTime:
            case ftTimeStamp:
            case ftOraTimeStamp:
            case ftTimeStampOffset:
            case ftBlob:
            case ftOraBlob:
                // A placeholder is written just for values that are not Null: a Null date was
                // skipped above, so the caller has no name to bind for it.
                texto = QLatin1Char(':') + campo;
                break;
            default:
                // No value text of its own: never borrow another column's.
                throw EQZError(QCoreApplication::translate("grFuncSQL",
                                                           "El tipo de dato de la columna %1 no se puede escribir en "
                                                           "la instrucción.")
                                   .arg(campo));
            }
            campos << campo;
            valores << texto;
        }
        return FormatoSQL(QStringLiteral("INSERT INTO %s (%s) VALUES (%s)"),
                          {pustTabla, campos.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))});
    });
}

QString SQLJoin(const QString &pustIzquierda, TTipoJoin pTipo, const QString &pustTabla,
                const QStringList &pCondiciones)
{
    // A left side that already holds a join is put in parentheses, which some engines need for
    // nested joins: (A INNER JOIN B ON (x)) LEFT JOIN C ON (y). The search is case-sensitive and
    // finds the upper-case word written below.
    QString res = pustIzquierda.contains(QStringLiteral("JOIN")) ? QLatin1Char('(') + pustIzquierda + QLatin1Char(')')
                                                                 : pustIzquierda;
    switch (pTipo) {
    case TTipoJoin::opInner:
        res += QStringLiteral(" INNER JOIN ");
        break;
    case TTipoJoin::opLeft:
        res += QStringLiteral(" LEFT JOIN ");
        break;
    case TTipoJoin::opRight:
        res += QStringLiteral(" RIGHT JOIN ");
        break;
    }
    res += pustTabla + QStringLiteral(" ON ");
    // The first condition opens the parenthesis and the others follow with AND, so a condition
    // containing OR must bring parentheses of its own.
    for (int i = 0; i < pCondiciones.size(); ++i)
        res += (i == 0 ? QStringLiteral("(") : QStringLiteral(" AND ")) + pCondiciones.at(i);
    if (!pCondiciones.isEmpty())
        res += QLatin1Char(')');
    return res;
}

QStringList GruposIN(const QString &pustLista, bool pbolConBlanco, const QString &pustFinal)
{
    QStringList grupos;
    QString grupo;
    int cuenta = 0;
    auto cierra = [&] {
        grupos.append(grupo);
        grupo.clear();
        cuenta = 0;
    };
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype coma = pustLista.indexOf(QLatin1Char(','), inicio);
        if (coma < 0)
            break;
        qsizetype fin = coma + 1;
        if (pbolConBlanco && fin < pustLista.size() && pustLista.at(fin) == QLatin1Char(' '))
            ++fin;
        grupo += pustLista.mid(inicio, fin - inicio);
        inicio = fin;
        // The comma after item 254 ends the group, so a list of 255 items gives groups of 254 and
        // 1.
        if (++cuenta == MAX_ELEMENTOS_IN)
            cierra();
    }
    const QString ultimo = pustLista.mid(inicio).trimmed();
    if (!ultimo.isEmpty()) {
        // With 254 items the loop has counted 253 commas; the group is closed here and the last
        // item stands alone.
        if (cuenta + 1 == MAX_ELEMENTOS_IN)
            cierra();
        grupo += ultimo + pustFinal;
    }
    if (!grupo.trimmed().isEmpty())
        cierra();
    return grupos;
}

QString SQLCadenaIN(const QString &pustCampo, const QString &pustLista)
{
    if (!pustLista.contains(QLatin1Char(',')))
        return QLatin1Char('(') + pustCampo + QStringLiteral(" IN (") + pustLista + QStringLiteral("))");
    QString res;
    // Groups closed by a comma end in one, and the final text passed here gives the last item a
    // comma too. The same cut then serves both cases: the list 1,2 comes back with a comma at its
    // end and goes in as 1,2.
    for (const QString &grupo : GruposIN(pustLista, false, QStringLiteral(","))) {
        QString g = grupo.trimmed();
        if (g.endsWith(QLatin1Char(',')))
            g.chop(1);
        res += pustCampo + QStringLiteral(" IN (") + g + QStringLiteral(") OR ");
    }
    if (res.endsWith(QStringLiteral(" OR ")))
        res.chop(3); // " OR" goes, the final blank stays
    return QLatin1Char('(') + res + QLatin1Char(')');
}

QString SQLCadenaINLista(const QString &pustCampo, const QStringList &pLista)
{
    // A single IN needs no outer parentheses. The longer form does, because its OR parts would
    // otherwise bind wrongly to an AND the caller adds.
    if (pLista.size() <= MAX_ELEMENTOS_IN)
        return pustCampo + QStringLiteral(" IN (") + TextoComa(pLista) + QLatin1Char(')');
    QString res;
    for (qsizetype i = 0; i < pLista.size(); i += MAX_ELEMENTOS_IN) {
        const QString grupo = pLista.mid(i, MAX_ELEMENTOS_IN).join(QLatin1Char(','));
        res += (i == 0 ? QString() : QStringLiteral(" OR ")) + pustCampo + QStringLiteral(" IN (") + grupo
               + QLatin1Char(')');
    }
    return QLatin1Char('(') + res + QLatin1Char(')');
}

// Works by field type, so the same value can be a marker in one column and data in another: -1 in
// an ftFloat column stays -1. A value that matches no marker is returned unchanged.
QVariant CargaValorNulo(TFieldType pTipo, const QVariant &pValor, bool pbolNulo)
{
    if (EsNulo(pValor))
        return {};
    switch (pTipo) {
    case ftString:
    case ftWideString:
        if (pValor.typeId() == QMetaType::QString
            && (pValor.toString().isEmpty() || pValor.toString() == QLatin1String("Null")))
            return {};
        break;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFMTBcd:
        if (pbolNulo && EsNumero(pValor) && pValor.toDouble() == -1.0)
            return {};
        break;
    case ftDate:
    case ftDateTime:
        if (EsNumero(pValor) && pValor.toDouble() == FECHA_VACIA)
            return {};
        break;
    default:
        break;
    }
    return pValor;
}

QVariant CargaValor(TFieldType pTipo, const QVariant &pValor) { return CargaValorNulo(pTipo, pValor, true); }
