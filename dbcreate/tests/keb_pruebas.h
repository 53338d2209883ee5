#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include "modScriptsComun.h"

// Statements of a script list as the new-database runner forms them: lines
// joined by one blank, ended by a "GO" line or at the first ";", leading
// blank, "commit", "/*" and "--" lines skipped, the text cut at its first "--".
QStringList SentenciasScript(const TListaScript &pstlLista);
// Statements as the upgrade pack runner forms them: lines joined with nothing
// between, run at each "GO" line, comments left in.
QStringList SentenciasSinBlanco(const TListaScript &pstlLista);

// Points the installation settings at a temporary file holding the initial
// administrator password (or none), for its lifetime.
class TInstalacionPrueba
{
public:
    explicit TInstalacionPrueba(const QString &pustContrasenia, bool pbolConClave = true);
    ~TInstalacionPrueba();

private:
    QTemporaryDir FDir;
};

enum class TMotor { Firebird, MariaDB };

// Creates the tables the row scripts fill (from tests/data/keb_tablas_prueba.tsv).
void CreaTablasPrueba(QSqlDatabase &pDb, TMotor pMotor);
// Runs the statements in order; the first failure throws EQZError naming it.
// On MariaDB every backslash is doubled, as the connection module does.
void EjecutaSentencias(QSqlDatabase &pDb, TMotor pMotor, const QStringList &pstlSentencias);
// A single value of a query, or throws.
QVariant Valor(QSqlDatabase &pDb, const QString &pustSql);
