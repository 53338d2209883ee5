#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesQZ.h"

// Main packs 15 to 16: not in this build yet; each pack refuses to run where it is missing.

void TdmModActualizaAplicacion::AplicaPaqueteQZ15(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(15))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[14], ARR_DESC_PAQUETES_QZ[14]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ16(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(16))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[15], ARR_DESC_PAQUETES_QZ[15]);
}
