#pragma once
#include "grConst.h"

// The configuration of the library and of the update service.
extern TDatConf gDatConfLogIn;
