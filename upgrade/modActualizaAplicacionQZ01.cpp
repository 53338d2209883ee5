#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesQZ.h"

// Main packs 1 to 3: not in this build yet; each pack refuses to run where it is missing.

void TdmModActualizaAplicacion::AplicaPaqueteQZ1(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(1))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[0], ARR_DESC_PAQUETES_QZ[0]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ2(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(2))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[1], ARR_DESC_PAQUETES_QZ[1]);
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ3(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoQZ(3))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_QZ[2], ARR_DESC_PAQUETES_QZ[2]);
}
