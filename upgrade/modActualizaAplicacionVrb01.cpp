#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modPaquetesVrb.h"

// Requests packs 1 to 4: not in this build yet; each pack refuses to run where it is missing.

void TdmModActualizaAplicacion::AplicaPaqueteVrb1(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoVrb(1))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_VRB[0], ARR_DESC_PAQUETES_VRB[0]);
}

void TdmModActualizaAplicacion::AplicaPaqueteVrb2(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoVrb(2))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_VRB[1], ARR_DESC_PAQUETES_VRB[1]);
}

void TdmModActualizaAplicacion::AplicaPaqueteVrb3(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoVrb(3))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_VRB[2], ARR_DESC_PAQUETES_VRB[2]);
}

void TdmModActualizaAplicacion::AplicaPaqueteVrb4(QString &pustError)
{
    pustError.clear();
    if (!PaqueteAplicadoVrb(4))
        pustError = PaqueteNoDisponible(ARR_PAQUETES_VRB[3], ARR_DESC_PAQUETES_VRB[3]);
}
