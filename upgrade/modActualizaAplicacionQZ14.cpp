#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesQZ.h"

// Main pack 14: not in this build yet; each pack refuses to run where it is missing.

void TdmModActualizaAplicacion::AplicaPaqueteQZ14(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(14))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[13], ARR_DESC_PAQUETES_QZ[13]);
}
