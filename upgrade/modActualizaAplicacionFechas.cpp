#include "modActualizaAplicacion.h"

// The sample-database date refresh: not in this build yet, it changes nothing.
void TdmModActualizaAplicacion::ActualizaFechasEjemplo(TDateTime /*pdtAhora*/, QString &pustError)
{
    pustError.clear();
}
