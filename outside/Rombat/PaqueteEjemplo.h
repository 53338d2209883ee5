#pragma once
// Writing sample packages, and the seam of the sample folder; not part of the library's entries.
#include <QList>
#include <QString>
#include <QStringList>
#include "grConst.h"

// One database of a package: what its content row says and where its rows are read from.
struct TBasePaquete
{
    QString ustTipoBkp; // "fQZ", "fKEB" or "fDWO"
    QString ustFileNameSam;
    QString ustDescSam;
    bool bolSeleccionado = true;
    TDatConxBD Conexion;
    // Parents before children: the restore deletes in reverse order and inserts in this one.
    QStringList Tablas;
};

// Reads the tables of each database and writes the package; raises EQZError.
void CreaPaqueteEjemplo(const QString &pustRuta, int pintTipo, const QList<TBasePaquete> &pBases);

// The folder where RestoreDBSam looks for packages: "BDejemplos" beside the program, or this one.
void AsignaCarpetaEjemplos(const QString &pustCarpeta);
QString CarpetaEjemplos();
