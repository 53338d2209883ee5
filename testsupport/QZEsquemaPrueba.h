#pragma once
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The schema of a database as its engine's catalogue tells it, names in upper case.
// Column order is not part of it: ALTER adds a column at the end, and the system reads its
// tables by column name.
struct TColumnaEsquema
{
    QString tipo; // numeric(p,s), text(n), datetime, date, time, blob, text blob, float, or the engine's name
    bool nula = true;
    QString defecto; // the default as the engine writes it; empty for none and for DEFAULT NULL
};

struct TIndiceEsquema
{
    QStringList columnas; // in order
    bool unico = false;
};

struct TTablaEsquema
{
    QMap<QString, TColumnaEsquema> columnas;
    QStringList llave;                      // primary key columns in key order; empty without one
    QMap<QString, TIndiceEsquema> indices;  // other indexes by name (on Firebird, those behind no constraint)
    // Firebird's unique and foreign-key constraints by what they hold, not by the names the
    // engine gave them: "UNIQUE (C, ...)", "FOREIGN KEY (C, ...) REFERENCES T (C, ...)"; sorted.
    QStringList restricciones;
};

using TEsquemaBD = QMap<QString, TTablaEsquema>;

// Reads tables, columns, primary keys and indexes of an open database: Firebird from its
// RDB$ catalogue (engine code 2), MariaDB and MySQL (5, 6, 8) from information_schema of the
// current database. Throws EQZError when a query fails or for another engine.
TEsquemaBD LeeEsquema(QSqlDatabase pDb, int pintMotor);

// One difference between two schemas: the object ("T", "T.C" or "T#INDICE"), its kind
// (tabla, columna, tipo, nulos, defecto, llave, indice, unico, restriccion) and a readable line.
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
// when empty), each key counted as often as it comes: one line for each key only in one side,
// for each key held a different number of times and for each differing value, in key order.
// Throws EQZError when a query fails.
QStringList ComparaFilas(QSqlDatabase pA, QSqlDatabase pB, const QString &pustTabla, const QStringList &pLlave = {},
                         const QStringList &pColumnas = {});

// ComparaFilas over every table of pEsquema that both databases hold, each by its primary key
// from pEsquema, tables in name order.
QStringList ComparaTodasLasFilas(QSqlDatabase pA, QSqlDatabase pB, const TEsquemaBD &pEsquema);

// A line of ComparaFilas that is accepted: the whole line matches the regular expression.
struct TFilaPermitida
{
    QString patron, motivo;
};

// The lines that no entry accepts.
QStringList FilasNoPermitidas(const QStringList &pLineas, const QList<TFilaPermitida> &pPermitidas);
