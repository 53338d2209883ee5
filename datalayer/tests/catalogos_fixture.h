#pragma once
#include "modConstKEB.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"
#include <gtest/gtest.h>

// The six process-wide catalogues exist only for the duration of a test, as
// they do for the duration of a library call.
class CatalogosGlobales : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gTablasQZ = new TTab_QZ;
        gCamposQZ = new TCampos_QZ;
        gTablasKeb = new TTab_Keb;
        gCamposKeb = new TCampos_Keb;
        gTablasVrb = new TTab_Vrb;
        gCamposVrb = new TCampos_Vrb;
    }
    void TearDown() override
    {
        delete gTablasQZ;
        delete gCamposQZ;
        delete gTablasKeb;
        delete gCamposKeb;
        delete gTablasVrb;
        delete gCamposVrb;
        gTablasQZ = nullptr;
        gCamposQZ = nullptr;
        gTablasKeb = nullptr;
        gCamposKeb = nullptr;
        gTablasVrb = nullptr;
        gCamposVrb = nullptr;
    }
};
