#pragma once
#include "grConst.h"

extern TDatConf gDatConfVrb;
