/*
 * Holds the one configuration object that code including its header shares.
 */
#include "modConstLogin.h"

TDatConf gDatConfLogIn;
