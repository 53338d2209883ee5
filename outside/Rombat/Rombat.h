#pragma once
// Sample database packages (".sam"): their type, their content list and the restore of
// their rows into databases already created empty. See outside/DESIGN.md.
#include <QtGlobal>
#include "grConst.h"

class QString;
class QWidget;
class TQZDataSet;

#if defined(QZ_ROMBAT_ESTATICA)
#define ROMBAT_API
#else
#define ROMBAT_API __attribute__((visibility("default")))
#endif

extern "C" {
// 0 to 5 (which databases the package holds); negative for a file that is no readable package.
ROMBAT_API qint32 TypeBDSam(const QString &pustArchivo);
// Fills the content list: Seleccionado, TipoBkp, FileNameSam, DescSam. Raises EQZError.
ROMBAT_API void GetDatSam(const QString &pustArchivo, TQZDataSet *pDatos);
// Fills each database from the package's part whose TipoBkp is the entry's ustDescripcion, in one
// transaction per database; pustArchivo is a file of the sample folder. Raises EQZError naming
// the table that failed (that database rolled back).
ROMBAT_API void RestoreDBSam(const TDatConxBD *pBases, qint32 pintCuenta, QWidget *pPropietario,
                             const QString &pustArchivo, qint32 pintTipo);
}
