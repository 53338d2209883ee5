#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesKEB.h"

// Inventory and tools packs 9 to 11: not in this build yet; each pack refuses to run where it is missing.

bool TdmModActualizaAplicacion::AplicaPaqueteKEB9(bool /*pbolInventario*/)
{
    return PaqueteKEB(9, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[8], ARR_DESC_PAQUETES_KEB[8])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB10()
{
    return PaqueteKEB(10, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[9], ARR_DESC_PAQUETES_KEB[9])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB11()
{
    return PaqueteKEB(11, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[10], ARR_DESC_PAQUETES_KEB[10])); });
}
