#pragma once
#include "EsquemaKeb.h"
#include "grConst.h"
#include "grDefTab.h"

// Table names of the schema that the inventory and tools families share, in
// the order of TTablasKeb.
class TTab_Keb : public TCatalogoNombres<TTablasKeb, EsquemaKeb::NUM_TABLAS>
{
public:
    TTab_Keb() : TCatalogoNombres(EsquemaKeb::NOMBRES_TABLAS) {}
    // Raises "Argument out of range" for a value beyond the list.
    QString GetNombreTablas(TTablasKeb index) const { return Nombre(index); }
};

// Distinct column names of the inventory and tools schema, in the order of TCamposKeb.
class TCampos_Keb : public TCatalogoNombres<TCamposKeb, EsquemaKeb::NUM_CAMPOS>
{
public:
    TCampos_Keb() : TCatalogoNombres(EsquemaKeb::NOMBRES_CAMPOS) {}
    QString GetNombreCampos(TCamposKeb index) const { return Nombre(index); }
};

// Null except while a library call that serves the inventory or tools family runs.
extern TTab_Keb *gTablasKeb;
extern TCampos_Keb *gCamposKeb;

// One detail line of an inventory movement.
struct TDetallesMovimientos
{
    qint64 intIdDetalle = 0;
    qint32 intIdCatRepDwor = 0; // spare part or tool
    qint64 intIdPadDetalle = 0;
    double floatCantidad = 0;
    double floatCostoTotal = 0;
    QString strTipoCatalogo; // "R" spare part, "H" tool
    qint64 IdDetalleActualizar = 0; // an earlier detail to link to the movement, -1 none
    qint32 IdMovtoActualizar = 0;   // the movement of that detail
};

// One line of a voucher as its caller gives it.
struct TDetalleVales
{
    qint32 intIdValeDet = 0;
    qint32 intIdCatRpto = 0;
    qint32 intIdOTMaster = 0;
    qint32 intIdEquPlanAct = 0;
    qint64 intIdEquH = 0;
    qint32 intIdEquActH = 0;
    double floatCostoUni = 0;
    double floatCantPedida = 0;
    double floatCantSurtida = 0;
    double floatCantCancela = 0;
    double floatCantXSurtir = 0;
    double floatCantConsumo = 0;
    double floatCantDevol = 0;
    double floatCantxConsum = 0;
    double floatCantSinCons = 0;
    qint32 intVecesActVal = 0;
    QString ustFolioOT;
    QString ustRuta;
    QString ustConcatenaEqu;
    QString ustDescAct;
    QString ustCentroCosto;
    qint16 intEsPreventivo = 0;
};

// A work order or equipment of a voucher; an id of -1 is an empty entry.
struct TLstValeOTEqu
{
    qint32 intIdOT_Equ = -1;
    qint32 intTipo = 0;
};

// Read by the inventory data services and the migration; nothing fills it.
extern TDatConf gDatConfKeb3;

// As DefTablaQZ, for the inventory and tools schema; needs gTablasKeb.
void DefTablaKeb(TTablasKeb pTabla, TDefTab &pDefTab);
// plstCampos always becomes a new list with the table's column names; a list it
// held before stays with the caller. The caller owns the new list.
void CamposTablaKeb(TTablasKeb pTabla, QStringList *&plstCampos);
