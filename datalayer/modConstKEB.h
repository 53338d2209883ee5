#pragma once
#include "grConst.h"

// Read by the inventory data services and the migration; nothing fills it.
extern TDatConf gDatConfKeb3;
