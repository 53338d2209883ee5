#include "modPublicTab.h"

TDatConf gDatConfQZ10;
