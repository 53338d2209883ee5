#pragma once
#include "EsquemaQZ.h"
#include "grConst.h"
#include "grDefTab.h"

// Table names of the main schema, in the order of TTablasQZ.
class TTab_QZ : public TCatalogoNombres<TTablasQZ, EsquemaQZ::NUM_TABLAS>
{
public:
    TTab_QZ() : TCatalogoNombres(EsquemaQZ::NOMBRES_TABLAS) {}
    // Raises "Argument out of range" for a value beyond the list.
    QString GetNombreTablas(TTablasQZ index) const { return Nombre(index); }
};

// Distinct column names of the main schema, in the order of TCamposQZ.
class TCampos_QZ : public TCatalogoNombres<TCamposQZ, EsquemaQZ::NUM_CAMPOS>
{
public:
    TCampos_QZ() : TCatalogoNombres(EsquemaQZ::NOMBRES_CAMPOS) {}
    QString GetNombreCampos(TCamposQZ index) const { return Nombre(index); }
};

// Null except while a library call that serves the main family runs.
extern TTab_QZ *gTablasQZ;
extern TCampos_QZ *gCamposQZ;

// Read by the main-schema data services and the migration; nothing fills it.
extern TDatConf gDatConfQZ10;
extern QString strErrorGral;

// pDefTab becomes the table's name and all its columns in listing order, each
// selected, without aggregate, not grouped. Needs gTablasQZ; a value beyond the
// enumeration raises "Argument out of range" and leaves pDefTab as it was.
void DefTablaQZ(TTablasQZ pTabla, TDefTab &pDefTab);
// Appends the table's column names to plstCampos, creating the list when null.
// The caller owns the list.
void CamposTablaQZ(TTablasQZ pTabla, QStringList *&plstCampos);
