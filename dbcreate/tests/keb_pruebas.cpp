/*
 * Turns script lists into executable statements and supplies the databases and settings that the
 * row tests run on. A list goes through SentenciasScript or SentenciasSinBlanco, then through
 * EjecutaSentencias, and Valor reads the outcome. The tables must have been created by
 * CreaTablasPrueba first. Failures surface as EQZError with the statement in the text.
 */
#include "keb_pruebas.h"
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZTablaPrueba.h"
#include "QZSettings.h"
#include "modScriptsKEB.h"

QStringList SentenciasScript(const TListaScript &pstlLista)
{
    QStringList r;
    QString actual;
    bool abierta = false;
    // The comment is cut only after joining: "INSERT INTO A", "VALUES (1) --x" and ";" give
    // "INSERT INTO A VALUES (1) ". Text left blank by the cut is not added.
    const auto cierra = [&] {
        const int guiones = actual.indexOf(QLatin1String("--"));
        if (guiones >= 0)
            actual.truncate(guiones);
        if (!actual.trimmed().isEmpty())
            r << actual;
        actual.clear();
        abierta = false;
    };
    for (const QString &linea : pstlLista) {
        const QString t = linea.trimmed();
        // These lines are skipped only between statements; inside an open one they are part of it.
        if (!abierta && (t.isEmpty() || t.contains(QLatin1String("commit")) || t.startsWith(QLatin1String("/*")) ||
                         t.startsWith(QLatin1String("--"))))
            continue;
        if (t.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            cierra();
            continue;
        }
        // Whatever follows the first semicolon on a line is dropped.
        const int pc = linea.indexOf(QLatin1Char(';'));
        const QString pieza = pc >= 0 ? linea.left(pc) : linea;
        actual = abierta ? actual + QLatin1Char(' ') + pieza : pieza;
        abierta = true;
        if (pc >= 0)
            cierra();
    }
    return r;
}

QStringList SentenciasSinBlanco(const TListaScript &pstlLista)
{
    QStringList r;
    QString actual;
    for (const QString &linea : pstlLista) {
        // The line must be exactly GO, in any case; blanks around it would make it ordinary text.
        if (linea.toUpper() == QLatin1String("GO")) {
            r << actual;
            actual.clear();
        } else
            actual += linea;
    }
    return r;
}

TInstalacionPrueba::TInstalacionPrueba(const QString &pustContrasenia, bool pbolConClave)
{
    const QString ruta = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
    {
        // The inner block destroys the QSettings object, which writes the file before its path is
        // assigned.
        QSettings s(ruta, QSettings::IniFormat);
        if (pbolConClave)
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), pustContrasenia);
        else
            s.setValue(QStringLiteral("Ayuda/UrlBase"), QStringLiteral("x"));
    }
    TQZInstalacion::AsignaRutaArchivo(ruta);
}

// The path is cleared before FDir, a member, deletes the directory.
TInstalacionPrueba::~TInstalacionPrueba() { TQZInstalacion::AsignaRutaArchivo({}); }

namespace {
QString Tipo(const QString &pustTipo, TMotor pMotor)
{
    const bool fb = pMotor == TMotor::Firebird;
    // Example: "numeric(9)" becomes NUMERIC(9) on Firebird and numeric(9,0) on MariaDB.
    if (pustTipo.startsWith(QLatin1String("numeric("))) {
        if (fb || pustTipo.contains(QLatin1Char(',')))
            return pustTipo.toUpper();
        return pustTipo.chopped(1) + QStringLiteral(",0)");
    }
    if (pustTipo.startsWith(QLatin1String("text(")))
        return QStringLiteral("VARCHAR") + pustTipo.mid(4);
    if (pustTipo == QLatin1String("datetime"))
        return fb ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
    if (pustTipo == QLatin1String("blob"))
        return fb ? QStringLiteral("BLOB") : QStringLiteral("LONGBLOB");
    throw EQZError(QStringLiteral("Tipo desconocido: ") + pustTipo);
}
} // namespace

void CreaTablasPrueba(QSqlDatabase &pDb, TMotor pMotor)
{
    QStringList sentencias;
    for (const QStringList &c : LeeTablaPrueba(QStringLiteral("dbcreate/tests/data/keb_tablas_prueba.tsv"))) {
        QStringList columnas;
        for (const QString &col : c.mid(2)) {
            const QStringList p = col.split(QLatin1Char(' '));
            // A third word in the column entry marks it as required; key columns are required in
            // any case.
            const bool nn = p.size() > 2 || c[1].split(QLatin1Char(',')).contains(p[0]);
            columnas << p[0] + QLatin1Char(' ') + Tipo(p[1], pMotor) + (nn ? QStringLiteral(" NOT NULL") : QString());
        }
        sentencias << QStringLiteral("CREATE TABLE %1 (%2, CONSTRAINT PK_%1 PRIMARY KEY (%3))")
                          .arg(c[0], columnas.join(QLatin1String(", ")), c[1]);
    }
    EjecutaSentencias(pDb, pMotor, sentencias);
}

void EjecutaSentencias(QSqlDatabase &pDb, TMotor pMotor, const QStringList &pstlSentencias)
{
    QSqlQuery q(pDb);
    for (const QString &s : pstlSentencias) {
        // MariaDB reads a backslash as an escape, so a lone '\' would take its closing quote into
        // the text.
        const QString texto = pMotor == TMotor::MariaDB ? QString(s).replace(QLatin1Char('\\'), QLatin1String("\\\\")) : s;
        if (!q.exec(texto))
            throw EQZError(QStringLiteral("%1\n%2").arg(s, q.lastError().text()));
    }
}

QVariant Valor(QSqlDatabase &pDb, const QString &pustSql)
{
    QSqlQuery q(pDb);
    // A query without rows throws too, so a missing row is not mistaken for a NULL value.
    if (!q.exec(pustSql) || !q.next())
        throw EQZError(QStringLiteral("%1\n%2").arg(pustSql, q.lastError().text()));
    return q.value(0);
}
