#include <gtest/gtest.h>
#include "QZPruebas.h"
#include "modDialectoSQL.h"
TEST(Dialecto, Pendiente) {}
