#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The row data files built into the library (resource prefix ":/qz/filas/").
// One row per line, fields separated by tabs, UTF-8; lines starting with "#"
// are notes. Fields are taken as written: trailing blanks are part of a value.
// Throws EQZError when the file is missing or a row has too few fields: the
// data is part of the build, so that is a fault of the build, not of the user.
QList<QStringList> LeeFilasDatos(const QString &pustArchivo, int pintCampos);

// A value written into a statement: a number as it stands, a text between
// single quotes with every inner quote doubled; "\N" stands for NULL.
QString SQLNumero(const QString &pustValor);
QString SQLTexto(const QString &pustValor);
