#include "modScriptsComun.h"
