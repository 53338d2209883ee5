#pragma once
#include <QList>
#include <span>
#include "TMigraBaseDatos.h"

// Steps of the inventory, tools and requests drivers.
QList<TPasoMigracion> PasosMigraKEB2();
QList<TPasoMigracion> PasosMigraDWOR1();
QList<TPasoMigracion> PasosMigraVRB9();

// The copy of the family's mapping with that number, by its wrapper.
TPasoMigracion PasoMapeo(TSistemaOrigen pFamilia, int pintNumero);

// Inventory and tools steps.
// Refuses a source linked to external inventories (before the start line).
void AntesDelInicioKEB2(TMigraBaseDatos &m);
void TrasInicioKEB2(TMigraBaseDatos &m);
bool TieneLigaExterna(TMigraBaseDatos &m);
bool CreaFoliosAlmacenes(TMigraBaseDatos &m);
bool ValidaOpcionMultialmacen(TMigraBaseDatos &m);
// One initial entry movement per warehouse from the kardex rows of the type; raises EQZError.
bool GeneraExistenciaInicial(TMigraBaseDatos &m, const QString &pustTipoCatalogo);
bool CalculaRotacion(TMigraBaseDatos &m);
// Outputs per day over the period: the movements' quantities.
double PromedioSalidas(const TQZDataSet *pMovimientos, int pintDias);
bool ActualizaSeriesMovimiento(TMigraBaseDatos &m, int pintIdMovimiento, int pintIdArticulo, qint64 pintIdDetalle,
                               QString &pustError);
// Raises EQZError.
bool LigaSeriesMovimiento(TMigraBaseDatos &m);

// Translates each request's current state through the state copy's relation rows.
bool ActualizaEstadoSolicitudes(TMigraBaseDatos &m);
