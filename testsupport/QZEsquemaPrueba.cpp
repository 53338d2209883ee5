#include "QZEsquemaPrueba.h"
#include <QCryptographicHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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
                          "F.RDB$NULL_FLAG FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                          "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"));
    while (q.next()) {
        TColumnaEsquema c;
        c.tipo = TipoFirebird(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                              q.value(6).toInt());
        c.nula = q.value(7).toInt() != 1 && q.value(8).toInt() != 1;
        e[Nombre(q.value(0))].columnas.insert(Nombre(q.value(1)), c);
    }
    q = Consulta(pDb, QStringLiteral("SELECT RC.RDB$RELATION_NAME, S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS RC "
                                     "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                     "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                     "ORDER BY RC.RDB$RELATION_NAME, S.RDB$FIELD_POSITION"));
    while (q.next())
        e[Nombre(q.value(0))].llave.append(Nombre(q.value(1)));
    q = Consulta(pDb, QStringLiteral("SELECT I.RDB$RELATION_NAME, I.RDB$INDEX_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I "
                                     "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                     "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                                     "RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
                                     "ORDER BY I.RDB$RELATION_NAME, I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    while (q.next())
        e[Nombre(q.value(0))].indices[Nombre(q.value(1))].append(Nombre(q.value(2)));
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
                                     "NUMERIC_PRECISION, NUMERIC_SCALE, IS_NULLABLE FROM information_schema.COLUMNS "
                                     "WHERE TABLE_SCHEMA = DATABASE()"));
    while (q.next()) {
        const QString t = Nombre(q.value(0));
        if (!e.contains(t))
            continue; // a view
        TColumnaEsquema c;
        c.tipo = TipoMaria(q.value(2).toString(), q.value(3), q.value(4), q.value(5));
        c.nula = q.value(6).toString().toUpper() == QLatin1String("YES");
        e[t].columnas.insert(Nombre(q.value(1)), c);
    }
    q = Consulta(pDb, QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
                                     "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"));
    while (q.next()) {
        TTablaEsquema &t = e[Nombre(q.value(0))];
        const QString i = Nombre(q.value(1));
        if (i == QLatin1String("PRIMARY"))
            t.llave.append(Nombre(q.value(2)));
        else
            t.indices[i].append(Nombre(q.value(2)));
    }
    return e;
}

QString Lista(const QStringList &l) { return QLatin1Char('(') + l.join(QStringLiteral(", ")) + QLatin1Char(')'); }

QString Nula(bool b) { return b ? QStringLiteral("nula") : QStringLiteral("no nula"); }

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
        }
        if (a.llave != b.llave)
            agrega(n, "llave", QStringLiteral("llave %1 en A, %2 en B").arg(Lista(a.llave), Lista(b.llave)));
        for (const QString &i : Claves(a.indices, b.indices)) {
            const QString o = n + QLatin1Char('#') + i;
            if (!a.indices.contains(i) || !b.indices.contains(i))
                agrega(o, "indice",
                       a.indices.contains(i) ? QStringLiteral("índice sólo en A") : QStringLiteral("índice sólo en B"));
            else if (a.indices[i] != b.indices[i])
                agrega(o, "indice",
                       QStringLiteral("índice %1 en A, %2 en B").arg(Lista(a.indices[i]), Lista(b.indices[i])));
        }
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
        QMap<QString, QStringList> filas;
        // Ordered by key in the map (blob columns cannot be ordered by on every engine).
        QSqlQuery q =
            Consulta(db, QStringLiteral("SELECT %1 FROM %2").arg(lstColumnas.join(QStringLiteral(", ")), pustTabla));
        while (q.next()) {
            QStringList valores, llave;
            for (int i = 0; i < lstColumnas.size(); ++i)
                valores.append(Valor(q.value(i)));
            for (const QString &c : lstLlave)
                llave.append(valores.at(lstColumnas.indexOf(c)));
            filas.insert(QLatin1Char('[') + llave.join(QStringLiteral(", ")) + QLatin1Char(']'), valores);
        }
        return filas;
    };
    const QMap<QString, QStringList> a = lee(pA), b = lee(pB);
    QStringList r;
    for (const QString &k : Claves(a, b)) {
        if (!a.contains(k) || !b.contains(k)) {
            r.append(QStringLiteral("%1 %2: fila sólo en %3").arg(pustTabla, k, a.contains(k) ? QStringLiteral("A") : QStringLiteral("B")));
            continue;
        }
        for (int i = 0; i < lstColumnas.size(); ++i)
            if (a[k][i] != b[k][i])
                r.append(QStringLiteral("%1 %2.%3: %4 en A, %5 en B").arg(pustTabla, k, lstColumnas[i], a[k][i], b[k][i]));
    }
    return r;
}
