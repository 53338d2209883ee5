#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesKEB.h"

// Inventory and tools pack 12: not in this build yet; each pack refuses to run where it is missing.

bool TdmModActualizaAplicacion::AplicaPaqueteKEB12()
{
    return PaqueteKEB(12, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[11], ARR_DESC_PAQUETES_KEB[11])); });
}
