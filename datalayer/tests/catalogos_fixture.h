#pragma once
#include "QZCatalogosPrueba.h"
#include "modConstKEB.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"
#include <gtest/gtest.h>

// The six process-wide catalogues exist only for the duration of a test, as
// they do for the duration of a library call.
class CatalogosGlobales : public ::testing::Test
{
protected:
    void SetUp() override { CreaCatalogosGlobales(); }
    void TearDown() override { LiberaCatalogosGlobales(); }
};
