#include "modDatosAsistenteCrearBD.h"
