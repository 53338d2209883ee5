#include "modConstKEB.h"

TDatConf gDatConfKeb3;
