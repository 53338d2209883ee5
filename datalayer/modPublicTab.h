#pragma once
#include "grConst.h"

// Read by the main-schema data services and the migration; nothing fills it.
extern TDatConf gDatConfQZ10;
