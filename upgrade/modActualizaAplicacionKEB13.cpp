#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesKEB.h"

// Inventory and tools packs 13 to 14: not in this build yet; each pack refuses to run where it is missing.

bool TdmModActualizaAplicacion::AplicaPaqueteKEB13()
{
    return PaqueteKEB(13, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[12], ARR_DESC_PAQUETES_KEB[12])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB14()
{
    return PaqueteKEB(14, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[13], ARR_DESC_PAQUETES_KEB[13])); });
}
