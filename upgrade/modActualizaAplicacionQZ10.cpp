#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesQZ.h"

// Main pack 10: not in this build yet; each pack refuses to run where it is missing.

void TdmModActualizaAplicacion::AplicaPaqueteQZ10(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(10))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[9], ARR_DESC_PAQUETES_QZ[9]);
}
