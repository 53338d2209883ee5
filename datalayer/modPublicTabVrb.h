#pragma once
#include "EsquemaVrb.h"
#include "grConst.h"

// Table names of the requests schema, in the order of TTablasVrb.
class TTab_Vrb : public TCatalogoNombres<TTablasVrb, EsquemaVrb::NUM_TABLAS>
{
public:
    TTab_Vrb() : TCatalogoNombres(EsquemaVrb::NOMBRES_TABLAS) {}
    // Raises "Argument out of range" for a value beyond the list.
    QString GetNombreTablas(TTablasVrb index) const { return Nombre(index); }
};

// Distinct column names of the requests schema, in the order of TCamposVrb.
class TCampos_Vrb : public TCatalogoNombres<TCamposVrb, EsquemaVrb::NUM_CAMPOS>
{
public:
    TCampos_Vrb() : TCatalogoNombres(EsquemaVrb::NOMBRES_CAMPOS) {}
    QString GetNombreCampos(TCamposVrb index) const { return Nombre(index); }
};

// Null except while a library call that serves the requests family runs.
extern TTab_Vrb *gTablasVrb;
extern TCampos_Vrb *gCamposVrb;

extern TDatConf gDatConfVrb;
