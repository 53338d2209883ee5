#pragma once
#include <QString>
#include <QList>
#include <QStringList>
#include "modScriptsComun.h"

// Row scripts of a new main-family database, in the order the assembly appends
// them. Each returns a new list; building it touches no database.

// Folio rows, the twenty system catalogues and countries 1 to 63 (799 lines).
TListaScript ScriptDatosQZ1();
// Countries 64 to 234 (513 lines).
TListaScript ScriptDatosQZ2();
// Countries 235 to 237 and their counter, users, permissions, modules,
// catalogues, folders, packs and recommended charts. pintCveProveedor (engine
// code) chooses the date literal of the pack rows. The language-dependent
// groups follow gDatConfLogIn.ustIdiomaActivo ("2" Spanish, "1" English, none
// otherwise). Throws EQZError when the installation's initial administrator
// password is not usable (see ContraseniaInicialAdminQZ).
TListaScript ScriptDatosQZ3(int pintCveProveedor);
// The recommended charts of the rows data in one language variant ("2" Spanish, "1"
// English): the 54 columns of GRAFICAS_PERS in table order and, for each chart in order,
// its values as a statement carries them (the id first; ":filtro" where the saved filter goes).
struct TGraficasRecomendadas
{
    QStringList lstColumnas;
    QList<QStringList> lstValores;
};
TGraficasRecomendadas GraficasRecomendadas(const QString &pustVariante);
// The rows of one table of the rows data as written there: each row its language variant
// ("*" all, "1" English, "2" Spanish) and then its values as text ("\N" null), in the order
// of lstColumnas. Throws EQZError when the data has no such table.
struct TFilasDatosQZ
{
    QStringList lstColumnas;
    QList<QStringList> lstFilas;
};
TFilasDatosQZ FilasDatosQZ3(const QString &pustTabla);
// Equipment and failure types in the active language ("2" or "1"), or nothing.
TListaScript ScriptDatosQZ4();

// The installation setting that holds the built-in administrator's initial
// password (stored as the login compares it: the plain text).
inline constexpr const char *CLAVE_CONTRASENIA_ADMIN_QZ = "Administrador/ContraseniaInicialQZ";

// Reads that password. False with the reason in pustError when the setting is
// missing, longer than the column (10 characters) or holds what a script line
// cannot carry (a line break, ";" or "--"). Callers check it before creating a
// database; the text of the error never holds the password.
bool ContraseniaInicialAdminQZ(QString &pustContrasenia, QString &pustError);

// Structure text of a new main-family database: each routine returns one half
// (the first 70 tables, or the last 48) for its engine. MariaDB gets the lines of
// MySQL; the hosted MySQL service (8) uses the MySQL routines.
TListaScript ScriptTablasQZ1SQLServer();
TListaScript ScriptTablasQZ2SQLServer();
TListaScript ScriptTablasQZ1Oracle();
TListaScript ScriptTablasQZ2Oracle();
TListaScript ScriptTablasQZ1Firebird();
TListaScript ScriptTablasQZ2Firebird();
TListaScript ScriptTablasQZ1MySQL();
TListaScript ScriptTablasQZ2MySQL();
TListaScript ScriptTablasQZ1MariaDB();
TListaScript ScriptTablasQZ2MariaDB();

// Sets pLista to the whole structure text of the engine (first half, then the
// second). False, with an empty list, for an engine code without a text.
bool ScriptTablasQZ(int pintProveedor, TListaScript &pLista);

// An index of our own on the columns that the update service and the
// registration filter by (PROXIMA_ACT_FC, which every registration updates, has none).
struct TIndiceQZ
{
    QString ustNombre;
    QString ustTabla;
    QString ustColumnas;
    QString SQL() const;
};
QList<TIndiceQZ> IndicesRendimientoQZ();
// The part after the structure: one "CREATE INDEX ...;" line per index, the same
// text on every engine.
TListaScript ScriptIndicesQZ();

// Default rows of OPCION, three lines each ("INSERT ...", "VALUES (...)", "GO"),
// every option in languages 1, 2 and 3, ending with the database key option
// GENERAL/CVE_BD that holds the database name. The dates come from the local
// clock. An empty list, with the reason, for a name that cannot stand in a script.
TListaScript ScriptOpcionesQZ(int pintProveedor, const QString &pustNombreBD, QString &pustError);
