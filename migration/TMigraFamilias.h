#pragma once
#include <QList>
#include <span>
#include "TMigraBaseDatos.h"

// Steps of the inventory, tools and requests drivers.
QList<TPasoMigracion> PasosMigraKEB2();
QList<TPasoMigracion> PasosMigraDWOR1();
QList<TPasoMigracion> PasosMigraVRB9();

// Writes the source's option values into the target's option rows, pair by pair.
bool MigraOpciones(TMigraBaseDatos &m, const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                   std::span<const TOpcConfig> pOpciones);
int ConvierteDiaSemana(int pintDia);
// Translates each request's current state through the state copy's relation rows.
bool ActualizaEstadoSolicitudes(TMigraBaseDatos &m);
