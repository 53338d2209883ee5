#include "QZEsquemaPrueba.h"
#include <QCryptographicHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlRecord>
#include <map>
#include "QZError.h"
#include "modDatosTipos.h"

namespace {

QSqlQuery Consulta(QSqlDatabase &pDb, const QString &pustSQL)
{
    QSqlQuery q(pDb);
    q.setForwardOnly(true);
    if (!q.exec(pustSQL))
        throw EQZError(QStringLiteral("%1: %2").arg(pustSQL, q.lastError().text()));
    return q;
}

QString Nombre(const QVariant &v) { return v.toString().trimmed().toUpper(); }

QString Lista(const QStringList &l) { return QLatin1Char('(') + l.join(QStringLiteral(", ")) + QLatin1Char(')'); }

// A default as the catalogue holds it ("DEFAULT -1" on Firebird, "-1" on MariaDB); no default
// and DEFAULT NULL are alike.
QString Defecto(const QVariant &v)
{
    if (v.isNull())
        return {};
    QString t = (v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString()).trimmed();
    if (t.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
        t = t.mid(7).trimmed();
    return t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

QString Numerico(int pintPrecision, int pintEscala)
{
    return QStringLiteral("numeric(%1,%2)").arg(pintPrecision).arg(pintEscala);
}

// Firebird field types of RDB$FIELDS.
QString TipoFirebird(int pintTipo, int pintSubtipo, int pintPrecision, int pintEscala, int pintLongitud)
{
    switch (pintTipo) {
    case 7:
    case 8:
    case 16:
        if (pintSubtipo == 0 && pintEscala == 0)
            return pintTipo == 7 ? QStringLiteral("smallint") : pintTipo == 8 ? QStringLiteral("integer")
                                                                                : QStringLiteral("bigint");
        return Numerico(pintPrecision, -pintEscala);
    case 14:
        return QStringLiteral("char(%1)").arg(pintLongitud);
    case 37:
        return QStringLiteral("text(%1)").arg(pintLongitud);
    case 35:
        return QStringLiteral("datetime");
    case 12:
        return QStringLiteral("date");
    case 13:
        return QStringLiteral("time");
    case 261:
        return pintSubtipo == 1 ? QStringLiteral("text blob") : QStringLiteral("blob");
    case 10:
    case 27:
        return QStringLiteral("float");
    default:
        return QStringLiteral("firebird type %1").arg(pintTipo);
    }
}

QString TipoMaria(const QString &pustTipo, const QVariant &pLongitud, const QVariant &pPrecision, const QVariant &pEscala)
{
    const QString t = pustTipo.toLower();
    if (t == QLatin1String("decimal"))
        return Numerico(pPrecision.toInt(), pEscala.toInt());
    if (t == QLatin1String("varchar"))
        return QStringLiteral("text(%1)").arg(pLongitud.toLongLong());
    if (t == QLatin1String("char"))
        return QStringLiteral("char(%1)").arg(pLongitud.toLongLong());
    if (t == QLatin1String("longblob") || t == QLatin1String("blob") || t == QLatin1String("mediumblob"))
        return QStringLiteral("blob");
    if (t == QLatin1String("longtext") || t == QLatin1String("text") || t == QLatin1String("mediumtext"))
        return QStringLiteral("text blob");
    if (t == QLatin1String("double") || t == QLatin1String("float"))
        return QStringLiteral("float");
    return t;
}

TEsquemaBD LeeFirebird(QSqlDatabase &pDb)
{
    TEsquemaBD e;
    QSqlQuery q = Consulta(pDb, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    while (q.next())
        e[Nombre(q.value(0))];
    q = Consulta(pDb, QStringLiteral(
                          "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
                          "F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, RF.RDB$NULL_FLAG, "
                          "F.RDB$NULL_FLAG, RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                          "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"));
    while (q.next()) {
        TColumnaEsquema c;
        c.tipo = TipoFirebird(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                              q.value(6).toInt());
        c.nula = q.value(7).toInt() != 1 && q.value(8).toInt() != 1;
        // The column's own default, else its domain's.
        c.defecto = Defecto(q.value(9).isNull() ? q.value(10) : q.value(9));
        e[Nombre(q.value(0))].columnas.insert(Nombre(q.value(1)), c);
    }
    // The columns of every index in order; keys, indexes and constraints name their index.
    QMap<QString, QStringList> segmentos;
    q = Consulta(pDb, QStringLiteral("SELECT RDB$INDEX_NAME, RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS "
                                     "ORDER BY RDB$INDEX_NAME, RDB$FIELD_POSITION"));
    while (q.next())
        segmentos[Nombre(q.value(0))].append(Nombre(q.value(1)));
    q = Consulta(pDb, QStringLiteral("SELECT RDB$RELATION_NAME, RDB$INDEX_NAME FROM RDB$RELATION_CONSTRAINTS "
                                     "WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    while (q.next())
        e[Nombre(q.value(0))].llave = segmentos.value(Nombre(q.value(1)));
    q = Consulta(pDb, QStringLiteral("SELECT I.RDB$RELATION_NAME, I.RDB$INDEX_NAME, I.RDB$UNIQUE_FLAG FROM RDB$INDICES I "
                                     "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                                     "RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"));
    while (q.next())
        e[Nombre(q.value(0))].indices.insert(Nombre(q.value(1)),
                                             {segmentos.value(Nombre(q.value(1))), q.value(2).toInt() == 1});
    // Unique and foreign-key constraints, by their columns and those they refer to.
    q = Consulta(pDb, QStringLiteral("SELECT RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_TYPE, RC.RDB$INDEX_NAME, "
                                     "I.RDB$FOREIGN_KEY, R.RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS RC "
                                     "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                     "LEFT JOIN RDB$INDICES R ON R.RDB$INDEX_NAME = I.RDB$FOREIGN_KEY "
                                     "WHERE RC.RDB$CONSTRAINT_TYPE IN ('UNIQUE', 'FOREIGN KEY')"));
    while (q.next()) {
        const QString tabla = Nombre(q.value(0));
        if (!e.contains(tabla))
            continue;
        QString r = Nombre(q.value(1)) + QLatin1Char(' ') + Lista(segmentos.value(Nombre(q.value(2))));
        if (!q.value(3).isNull())
            r += QStringLiteral(" REFERENCES ") + Nombre(q.value(4)) + QLatin1Char(' ')
                 + Lista(segmentos.value(Nombre(q.value(3))));
        e[tabla].restricciones.append(r);
    }
    for (TTablaEsquema &t : e)
        t.restricciones.sort();
    return e;
}

TEsquemaBD LeeMaria(QSqlDatabase &pDb)
{
    TEsquemaBD e;
    QSqlQuery q = Consulta(pDb, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                               "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"));
    while (q.next())
        e[Nombre(q.value(0))];
    q = Consulta(pDb, QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, "
                                     "NUMERIC_PRECISION, NUMERIC_SCALE, IS_NULLABLE, COLUMN_DEFAULT FROM "
                                     "information_schema.COLUMNS "
                                     "WHERE TABLE_SCHEMA = DATABASE()"));
    while (q.next()) {
        const QString t = Nombre(q.value(0));
        if (!e.contains(t))
            continue; // a view
        TColumnaEsquema c;
        c.tipo = TipoMaria(q.value(2).toString(), q.value(3), q.value(4), q.value(5));
        c.nula = q.value(6).toString().toUpper() == QLatin1String("YES");
        c.defecto = Defecto(q.value(7));
        e[t].columnas.insert(Nombre(q.value(1)), c);
    }
    q = Consulta(pDb, QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME, NON_UNIQUE FROM "
                                     "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                     "ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"));
    while (q.next()) {
        TTablaEsquema &t = e[Nombre(q.value(0))];
        const QString i = Nombre(q.value(1));
        if (i == QLatin1String("PRIMARY")) {
            t.llave.append(Nombre(q.value(2)));
        } else {
            TIndiceEsquema &x = t.indices[i];
            x.columnas.append(Nombre(q.value(2)));
            x.unico = q.value(3).toInt() == 0;
        }
    }
    return e;
}

QString Nula(bool b) { return b ? QStringLiteral("nula") : QStringLiteral("no nula"); }

QString Defecto(const TColumnaEsquema &c) { return c.defecto.isEmpty() ? QStringLiteral("ninguno") : c.defecto; }

QString Unico(bool b) { return b ? QStringLiteral("único") : QStringLiteral("no único"); }

// How many times each text comes in a and in b, in text order.
std::map<QString, std::pair<int, int>> Cuentas(const QStringList &a, const QStringList &b)
{
    std::map<QString, std::pair<int, int>> r;
    for (const QString &t : a)
        ++r[t].first;
    for (const QString &t : b)
        ++r[t].second;
    return r;
}

template <typename T>
QStringList Claves(const QMap<QString, T> &a, const QMap<QString, T> &b)
{
    QStringList r = a.keys();
    for (const QString &k : b.keys())
        if (!a.contains(k))
            r.append(k);
    r.sort();
    return r;
}

QString Valor(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("blob %1 bytes md5 %2")
            .arg(v.toByteArray().size())
            .arg(QString::fromLatin1(QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Md5).toHex()));
    return v.toString();
}

} // namespace

TEsquemaBD LeeEsquema(QSqlDatabase pDb, int pintMotor)
{
    switch (pintMotor) {
    case INT_PRV_BD_FIREBI:
        return LeeFirebird(pDb);
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return LeeMaria(pDb);
    default:
        throw EQZError(QStringLiteral("Sin lector de catálogo para el motor %1").arg(pintMotor));
    }
}

QList<TDiferencia> ComparaEsquemas(const TEsquemaBD &pA, const TEsquemaBD &pB)
{
    QList<TDiferencia> r;
    auto agrega = [&](const QString &o, const char *clase, const QString &texto) {
        r.append({o, QLatin1String(clase), o + QStringLiteral(": ") + texto});
    };
    for (const QString &n : Claves(pA, pB)) {
        if (!pA.contains(n) || !pB.contains(n)) {
            agrega(n, "tabla", pA.contains(n) ? QStringLiteral("tabla sólo en A") : QStringLiteral("tabla sólo en B"));
            continue;
        }
        const TTablaEsquema &a = pA[n], &b = pB[n];
        for (const QString &c : Claves(a.columnas, b.columnas)) {
            const QString o = n + QLatin1Char('.') + c;
            if (!a.columnas.contains(c) || !b.columnas.contains(c)) {
                agrega(o, "columna",
                       a.columnas.contains(c) ? QStringLiteral("columna sólo en A") : QStringLiteral("columna sólo en B"));
                continue;
            }
            const TColumnaEsquema &ca = a.columnas[c], &cb = b.columnas[c];
            if (ca.tipo != cb.tipo)
                agrega(o, "tipo", QStringLiteral("tipo %1 en A, %2 en B").arg(ca.tipo, cb.tipo));
            if (ca.nula != cb.nula)
                agrega(o, "nulos", QStringLiteral("%1 en A, %2 en B").arg(Nula(ca.nula), Nula(cb.nula)));
            if (ca.defecto != cb.defecto)
                agrega(o, "defecto", QStringLiteral("defecto %1 en A, %2 en B").arg(Defecto(ca), Defecto(cb)));
        }
        if (a.llave != b.llave)
            agrega(n, "llave", QStringLiteral("llave %1 en A, %2 en B").arg(Lista(a.llave), Lista(b.llave)));
        for (const QString &i : Claves(a.indices, b.indices)) {
            const QString o = n + QLatin1Char('#') + i;
            if (!a.indices.contains(i) || !b.indices.contains(i))
                agrega(o, "indice",
                       a.indices.contains(i) ? QStringLiteral("índice sólo en A") : QStringLiteral("índice sólo en B"));
            else if (a.indices[i].columnas != b.indices[i].columnas)
                agrega(o, "indice",
                       QStringLiteral("índice %1 en A, %2 en B")
                           .arg(Lista(a.indices[i].columnas), Lista(b.indices[i].columnas)));
            else if (a.indices[i].unico != b.indices[i].unico)
                agrega(o, "unico",
                       QStringLiteral("%1 en A, %2 en B").arg(Unico(a.indices[i].unico), Unico(b.indices[i].unico)));
        }
        for (const auto &[restriccion, veces] : Cuentas(a.restricciones, b.restricciones))
            if (veces.first != veces.second)
                agrega(n, "restriccion",
                       veces.second == 0   ? QStringLiteral("restricción %1 sólo en A").arg(restriccion)
                       : veces.first == 0 ? QStringLiteral("restricción %1 sólo en B").arg(restriccion)
                                          : QStringLiteral("restricción %1 %2 veces en A, %3 en B")
                                                .arg(restriccion)
                                                .arg(veces.first)
                                                .arg(veces.second));
    }
    return r;
}

QStringList DiferenciasNoPermitidas(const QList<TDiferencia> &pDiferencias,
                                    const QList<TDiferenciaPermitida> &pPermitidas)
{
    QStringList r;
    for (const TDiferencia &d : pDiferencias) {
        bool bolPermitida = false;
        for (const TDiferenciaPermitida &p : pPermitidas)
            bolPermitida = bolPermitida || (p.objeto == d.objeto && p.clase == d.clase);
        if (!bolPermitida)
            r.append(d.texto);
    }
    return r;
}

QStringList ComparaFilas(QSqlDatabase pA, QSqlDatabase pB, const QString &pustTabla, const QStringList &pLlave,
                         const QStringList &pColumnas)
{
    QStringList lstColumnas = pColumnas;
    if (lstColumnas.isEmpty()) {
        const QSqlRecord ra = pA.record(pustTabla), rb = pB.record(pustTabla);
        if (ra.isEmpty() || rb.isEmpty())
            throw EQZError(QStringLiteral("La tabla %1 no está en las dos bases.").arg(pustTabla));
        for (int i = 0; i < ra.count(); ++i)
            if (rb.contains(ra.fieldName(i)))
                lstColumnas.append(ra.fieldName(i).toUpper());
    }
    QStringList lstLlave;
    for (const QString &c : pLlave)
        if (lstColumnas.contains(c))
            lstLlave.append(c);
    if (lstLlave.isEmpty())
        lstLlave = lstColumnas;
    auto lee = [&](QSqlDatabase &db) {
        // Every row under its key, as often as it comes; in key order in the map (blob columns
        // cannot be ordered by on every engine).
        QMap<QString, QList<QStringList>> filas;
        QSqlQuery q =
            Consulta(db, QStringLiteral("SELECT %1 FROM %2").arg(lstColumnas.join(QStringLiteral(", ")), pustTabla));
        while (q.next()) {
            QStringList valores, llave;
            for (int i = 0; i < lstColumnas.size(); ++i)
                valores.append(Valor(q.value(i)));
            for (const QString &c : lstLlave)
                llave.append(valores.at(lstColumnas.indexOf(c)));
            filas[QLatin1Char('[') + llave.join(QStringLiteral(", ")) + QLatin1Char(']')].append(valores);
        }
        for (QList<QStringList> &l : filas)
            std::sort(l.begin(), l.end());
        return filas;
    };
    const QMap<QString, QList<QStringList>> a = lee(pA), b = lee(pB);
    QStringList r;
    for (const QString &k : Claves(a, b)) {
        const qsizetype na = a.value(k).size(), nb = b.value(k).size();
        if (na == 0 || nb == 0) {
            const qsizetype n = qMax(na, nb);
            r.append(QStringLiteral("%1 %2: fila sólo en %3%4")
                         .arg(pustTabla, k, na ? QStringLiteral("A") : QStringLiteral("B"),
                              n > 1 ? QStringLiteral(" (%1 veces)").arg(n) : QString()));
            continue;
        }
        if (na != nb) {
            r.append(QStringLiteral("%1 %2: %3 filas en A, %4 en B").arg(pustTabla, k).arg(na).arg(nb));
            continue;
        }
        for (qsizetype f = 0; f < na; ++f)
            for (int i = 0; i < lstColumnas.size(); ++i)
                if (a[k][f][i] != b[k][f][i])
                    r.append(QStringLiteral("%1 %2.%3: %4 en A, %5 en B")
                                 .arg(pustTabla, k, lstColumnas[i], a[k][f][i], b[k][f][i]));
    }
    return r;
}

QStringList ComparaTodasLasFilas(QSqlDatabase pA, QSqlDatabase pB, const TEsquemaBD &pEsquema)
{
    const QStringList ta = pA.tables(), tb = pB.tables();
    auto tiene = [](const QStringList &l, const QString &t) { return l.contains(t, Qt::CaseInsensitive); };
    QStringList r;
    for (auto t = pEsquema.cbegin(); t != pEsquema.cend(); ++t)
        if (tiene(ta, t.key()) && tiene(tb, t.key()))
            r += ComparaFilas(pA, pB, t.key(), t->llave);
    return r;
}

QStringList FilasNoPermitidas(const QStringList &pLineas, const QList<TFilaPermitida> &pPermitidas)
{
    QList<QRegularExpression> patrones;
    for (const TFilaPermitida &p : pPermitidas)
        patrones.append(QRegularExpression(QRegularExpression::anchoredPattern(p.patron)));
    QStringList r;
    for (const QString &l : pLineas) {
        bool bolPermitida = false;
        for (const QRegularExpression &p : patrones)
            bolPermitida = bolPermitida || p.match(l).hasMatch();
        if (!bolPermitida)
            r.append(l);
    }
    return r;
}
