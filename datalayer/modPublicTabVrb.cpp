#include "modPublicTabVrb.h"

TDatConf gDatConfVrb;
