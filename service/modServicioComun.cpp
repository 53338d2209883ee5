#include "modServicioComun.h"
