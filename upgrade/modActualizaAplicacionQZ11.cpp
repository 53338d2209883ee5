#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesQZ.h"

// Main packs 11 to 13: not in this build yet; each pack refuses to run where it is missing.

void TdmModActualizaAplicacion::AplicaPaqueteQZ11(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(11))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[10], ARR_DESC_PAQUETES_QZ[10]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ12(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(12))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[11], ARR_DESC_PAQUETES_QZ[11]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ13(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(13))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[12], ARR_DESC_PAQUETES_QZ[12]);
}
