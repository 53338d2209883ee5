#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesKEB.h"

// Inventory and tools packs 5 to 8: not in this build yet; each pack refuses to run where it is missing.

bool TdmModActualizaAplicacion::AplicaPaqueteKEB5()
{
    return PaqueteKEB(5, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[4], ARR_DESC_PAQUETES_KEB[4])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB6()
{
    return PaqueteKEB(6, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[5], ARR_DESC_PAQUETES_KEB[5])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB7()
{
    return PaqueteKEB(7, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[6], ARR_DESC_PAQUETES_KEB[6])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB8()
{
    return PaqueteKEB(8, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[7], ARR_DESC_PAQUETES_KEB[7])); });
}
