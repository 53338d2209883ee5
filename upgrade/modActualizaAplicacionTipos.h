#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

// Statement pieces that the packs write per engine (0 SQL Server, 1 Oracle, 2 Firebird,
// 5, 6 and 8 MariaDB and MySQL). Every type is given in the schema files' notation
// ("numeric(9)", "numeric(18,2)", "text(60)", "datetime", "blob"). An engine or a type
// without a form raises EQZError.

// The dialect type map of the new-database structure texts.
QString TipoDialecto(int pintCveProveedor, const QString &pustTipo);

// One column of a table that a pack creates.
struct TColumnaPaquete
{
    QString ustNombre;
    QString ustTipo;
    bool bolNoNulo = false;
};

// "NAME type" with "null"/"not null" after it as the structure texts write it.
QString ColumnaDialecto(int pintCveProveedor, const TColumnaPaquete &pColumna);
// CREATE TABLE with its primary key after the columns (none when pLlave is empty): named and
// nonclustered on SQL Server, named on Oracle and Firebird, unnamed on MariaDB and MySQL.
QString CreaTablaDialecto(int pintCveProveedor, const QString &pustTabla, const QList<TColumnaPaquete> &pColumnas,
                          const QStringList &pLlave = {});
// The addition of a column ("alter table T add C type null;" on SQL Server).
QString AgregaColumnaDialecto(int pintCveProveedor, const QString &pustTabla, const TColumnaPaquete &pColumna);
// An existing column made to refuse nulls (pColumna gives its type, which MariaDB, MySQL and
// SQL Server restate).
QString NoNuloDialecto(int pintCveProveedor, const QString &pustTabla, const TColumnaPaquete &pColumna);
// The primary key added to an existing table, in the three forms of CreaTablaDialecto.
QString AgregaLlaveDialecto(int pintCveProveedor, const QString &pustTabla, const QStringList &pLlave);
// The removal of the table's primary key PK_<table> (unnamed on MariaDB and MySQL).
QString QuitaLlaveDialecto(int pintCveProveedor, const QString &pustTabla);
// True where a schema change is part of the open transaction (SQL Server, Firebird); on
// Oracle, MariaDB and MySQL every schema statement commits by itself.
bool EsquemaEnTransaccion(int pintCveProveedor);

// A column list written compactly: name, type, not null.
struct TDefColumna
{
    const char *chrNombre;
    const char *chrTipo;
    bool bolNoNulo;
};
QList<TColumnaPaquete> ColumnasPaquete(std::initializer_list<TDefColumna> pColumnas);

// The widening of a text column to pintLongitud characters, nullable.
QString AmpliaTextoDialecto(int pintCveProveedor, const QString &pustTabla, const QString &pustColumna,
                            int pintLongitud);

// A value read from the database as a 64-bit integer (text or number; null is 0).
qint64 EnteroBD(const QVariant &pValor);

// A folio row of SIS_TABLA_FOLIOS with its values in the column order of the table
// (an empty description column is NULL).
QString InsertaFolioSQL(int pintId, qint64 pintMaximo, qint64 pintActual, const QString &pustTabla,
                        const QString &pustCampoId, const QString &pustCampoDesc);
