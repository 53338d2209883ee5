#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesQZ.h"

// Main packs 4 to 7: not in this build yet; each pack refuses to run where it is missing.

void TdmModActualizaAplicacion::AplicaPaqueteQZ4(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(4))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[3], ARR_DESC_PAQUETES_QZ[3]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ5(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(5))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[4], ARR_DESC_PAQUETES_QZ[4]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ6(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(6))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[5], ARR_DESC_PAQUETES_QZ[5]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ7(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(7))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[6], ARR_DESC_PAQUETES_QZ[6]);
}
