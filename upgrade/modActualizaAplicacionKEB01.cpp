#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesKEB.h"

// Inventory and tools packs 1 to 4: not in this build yet; each pack refuses to run where it is missing.

bool TdmModActualizaAplicacion::AplicaPaqueteKEB1()
{
    return PaqueteKEB(1, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[0], ARR_DESC_PAQUETES_KEB[0])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB2()
{
    return PaqueteKEB(2, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[1], ARR_DESC_PAQUETES_KEB[1])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB3()
{
    return PaqueteKEB(3, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[2], ARR_DESC_PAQUETES_KEB[2])); });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB4()
{
    return PaqueteKEB(4, [] { throw EQZError(PaqueteNoDisponible(ARR_PAQUETES_KEB[3], ARR_DESC_PAQUETES_KEB[3])); });
}
