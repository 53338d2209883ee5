#pragma once
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The schema of a database as its engine's catalogue tells it, names in upper case.
struct TColumnaEsquema
{
    QString tipo; // numeric(p,s), text(n), datetime, date, time, blob, text blob, float, or the engine's name
    bool nula = true;
};

struct TTablaEsquema
{
    QMap<QString, TColumnaEsquema> columnas;
    QStringList llave;                   // primary key columns in key order; empty without one
    QMap<QString, QStringList> indices;  // other indexes: name -> columns in order
};

using TEsquemaBD = QMap<QString, TTablaEsquema>;

// Reads tables, columns, primary keys and indexes of an open database: Firebird from its
// RDB$ catalogue (engine code 2), MariaDB and MySQL (5, 6, 8) from information_schema of the
// current database. Throws EQZError when a query fails or for another engine.
TEsquemaBD LeeEsquema(QSqlDatabase pDb, int pintMotor);

// One difference between two schemas: the object ("T", "T.C" or "T#INDICE"), its kind
// (tabla, columna, tipo, nulos, llave, indice) and a readable line.
struct TDiferencia
{
    QString objeto, clase, texto;
};

// Every difference between the schemas A and B, in name order.
QList<TDiferencia> ComparaEsquemas(const TEsquemaBD &pA, const TEsquemaBD &pB);

// A difference that is accepted, with the reason behind it.
struct TDiferenciaPermitida
{
    QString objeto, clase, motivo;
};

// The lines of the differences that no entry of the allow-list accepts.
QStringList DiferenciasNoPermitidas(const QList<TDiferencia> &pDiferencias,
                                    const QList<TDiferenciaPermitida> &pPermitidas = {});

// The rows of a table in A and in B compared by key (the columns of pLlave among the compared
// ones; every compared column when none), over pColumnas (every column the two tables share
// when empty): one line for each row only in one side and for each differing value, in key
// order. Throws EQZError when a query fails.
QStringList ComparaFilas(QSqlDatabase pA, QSqlDatabase pB, const QString &pustTabla, const QStringList &pLlave = {},
                         const QStringList &pColumnas = {});
