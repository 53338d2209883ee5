#include "modDatosTipos.h"

const TArrValoresTiposDatos arrNullValTipoDatos;
