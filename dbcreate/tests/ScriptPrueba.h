#pragma once
#include <QSqlDatabase>
#include <QStringList>

// What the tests of the row scripts share until the script runner exists.

// Cuts a script list into statements by the rules of the script format: "GO"
// lines and the first ";" of a line end a statement, comments are removed.
QStringList SentenciasScript(const QStringList &plstLineas);

// Creates the tables that the main-family rows fill (listing in tests/data).
void CreaTablasFilasQZ(QSqlDatabase &pdb, bool pbolMariaDB);

// Runs the statements in one transaction, binding the saved chart filters to
// the ":filtro" statements in order; on MariaDB every backslash is doubled,
// as the connection module does. False with the failing statement and the
// engine's message in pustError.
bool EjecutaSentencias(QSqlDatabase &pdb, const QStringList &plstSentencias, bool pbolMariaDB, QString &pustError);

// Points the installation settings at a temporary file holding the initial
// administrator password (or no such key when pbolConClave is false).
class TAjustesPrueba
{
public:
    explicit TAjustesPrueba(const QString &pustContrasenia, bool pbolConClave = true);
    ~TAjustesPrueba();

private:
    QString FustRuta;
    QString FustAnterior;
};
