// The configuration the data services read, and its fallbacks where no login ran.
#include <gtest/gtest.h>
#include "modConfServicios.h"
#include "modConstKEB.h"
#include "modDatos.h"
#include "modPublicTab.h"

namespace {

class ConfServicios : public ::testing::Test
{
protected:
    void TearDown() override
    {
        gDatConfQZ10 = TDatConf();
        gDatConfKeb3 = TDatConf();
    }
};

TEST_F(ConfServicios, WorkingDateFallsBackToTodayByTheModuleClock)
{
    TfrmModDatos m;
    m.AsignaReloj([] { return QDateTime(QDate(2024, 3, 6), QTime(15, 30)); });
    EXPECT_EQ(FechaSistemaQZ10(&m), QDateATDateTime(QDate(2024, 3, 6)));
    EXPECT_EQ(FechaSistemaQZ10(nullptr), QDateATDateTime(QDate::currentDate()));
    gDatConfQZ10.dtFechaSistema = QDateATDateTime(QDate(2023, 1, 2)) + 0.25;
    EXPECT_EQ(FechaSistemaQZ10(&m), QDateATDateTime(QDate(2023, 1, 2)) + 0.25);
}

TEST_F(ConfServicios, LanguageAndCostingFallBacks)
{
    EXPECT_EQ(IdiomaActivoQZ10(), QStringLiteral("1"));
    EXPECT_EQ(IdiomaActivoKeb3(), QStringLiteral("1"));
    gDatConfQZ10.ustIdiomaActivo = QStringLiteral("2");
    gDatConfKeb3.ustIdiomaActivo = QStringLiteral("3");
    EXPECT_EQ(IdiomaActivoQZ10(), QStringLiteral("2"));
    EXPECT_EQ(IdiomaActivoKeb3(), QStringLiteral("3"));

    int lecturas = 0;
    const auto opcion = [&] {
        ++lecturas;
        return 2;
    };
    for (int fuera : {0, 4, -1}) {
        gDatConfKeb3.intTipoCosteo = fuera;
        EXPECT_EQ(TipoCosteoKeb3(opcion), 2);
    }
    gDatConfKeb3.intTipoCosteo = 3;
    EXPECT_EQ(TipoCosteoKeb3(opcion), 3);
    EXPECT_EQ(lecturas, 3);
}

} // namespace
