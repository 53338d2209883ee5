#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesQZ.h"

// Main packs 8 to 9: not in this build yet; each pack refuses to run where it is missing.

void TdmModActualizaAplicacion::AplicaPaqueteQZ8(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(8))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[7], ARR_DESC_PAQUETES_QZ[7]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ9(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(9))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[8], ARR_DESC_PAQUETES_QZ[8]);
}
