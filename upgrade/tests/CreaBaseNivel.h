#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "grConst.h"
#include "modScriptsComun.h"

class TfrmModDatos;

// A temporary database of a family at an upgrade pack level, and how to reach it.
struct TBaseNivel
{
    std::unique_ptr<TFbTemporal> fb;
    std::unique_ptr<TMariaTemporal> maria;
    TAccesoPrueba acceso;

    QSqlDatabase Db() { return fb ? fb->Db() : maria->Db(); }
    // Opens a connection module on the database; throws EQZError when it cannot.
    void Abre(TfrmModDatos &pModDatos) const;
};

// The highest pack of the family (main 16, requests 4, inventory and tools 14).
int NivelMaximo(TTipoPadre pFamilia);

// A database of fQZ, fVrbQZ, fKEB or fDWO at level pintNivel (0 to the family's highest pack)
// on embedded Firebird (INT_PRV_BD_FIREBI) or on the private MariaDB server (INT_PRV_BD_MARIA):
// the structure of the level and the new-database rows and options less every change of the
// packs above it. The top level is the new database. Throws EQZError.
std::unique_ptr<TBaseNivel> CreaBaseNivel(TTipoPadre pFamilia, int pintMotor, int pintNivel);

// A new database of the family as the new-database script makes it.
std::unique_ptr<TBaseNivel> CreaBaseNueva(TTipoPadre pFamilia, int pintMotor);

// The rows script of a new database of the family (without its structure) at the level:
// statements on absent tables, values of absent columns and absent indexes left out, one
// statement a line, each followed by "GO".
TListaScript FiltraFilasNivel(TTipoPadre pFamilia, const TListaScript &pFilas, int pintNivel);

// One change of a pack, as the delta table gives it.
struct TCambioPaquete
{
    int paquete = 0;
    QString clase, tabla, columna, anterior, condicion;
};

// The changes of the family's packs, in the order of the table.
QList<TCambioPaquete> CambiosPaquetes(TTipoPadre pFamilia);

// The tables that the family's packs fill or change rows of (the pack table and the folio
// table among them), in name order.
QStringList TablasConFilasDePaquetes(TTipoPadre pFamilia);
