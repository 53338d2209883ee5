// The next-maintenance calculation over rows stored on embedded Firebird and on
// MariaDB: its caches and reading history come from the database.
#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include "BaseServiciosPrueba.h"
#include "modCalculaProxMantto.h"

namespace {

TDateTime D(int a, int m, int d) { return QDateATDateTime(QDate(a, m, d)); }
QDateTime DT(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }
QString Texto(TDateTime f) { return TDateTimeAQDateTime(f).toString(Qt::ISODate); }

class ProxManttoBD : public ServiciosBD
{
protected:
    void SetUp() override
    {
        ServiciosBD::SetUp();
        Vacia({QStringLiteral("CAT_FESTIVO"), QStringLiteral("EQU_FUERA_SERV"), QStringLiteral("LECTURA"),
               QStringLiteral("EQU_LECT")});
    }
    void FueraServ(int pintId, const QDateTime &pDesde, const QDateTime &pHasta)
    {
        Ejecuta(QStringLiteral("INSERT INTO EQU_FUERA_SERV (ID_EQU_FUERA_SERV, ID_EQUIPO, FC_DESDE, FC_HASTA) "
                               "VALUES (:ID, 7, :DESDE, :HASTA)"),
                {pintId, pDesde, pHasta});
    }
    // A fresh component: the caches of one are kept for its life.
    TDateTime ProxFecha()
    {
        TCalculaPeriodos calc;
        calc.AsignafrmDatos(&frmDatos);
        calc.AsignaDiaSemanaLabora(QStringLiteral("1111100"));
        calc.AsignaPropiedades(false, false, false, 7, 3, 1, 0, 0, 0, 30, 0, 0, 0, D(2024, 1, 1), 0, 0,
                               eTipoCalculo::eSimple, false);
        const TDateTime r = calc.Get_ProxFecha();
        EXPECT_EQ(calc.MSG_ERROR(), QString());
        return r;
    }
};

TEST_P(ProxManttoBD, ShiftAndHolidaysFromTheDatabase)
{
    FueraServ(1, DT(2024, 1, 10), DT(2024, 1, 14));
    Ejecuta(QStringLiteral("INSERT INTO CAT_FESTIVO (ID_CAT_FESTIVO, FC_FESTIVO, DESC_FESTIVO, ES_RECURSIVO, DIA, MES) "
                           "VALUES (1, :FC, 'Festivo', 0, 5, 2)"),
            {DT(2024, 2, 5)});
    EXPECT_EQ(Texto(ProxFecha()), Texto(D(2024, 2, 6)));
    Vacia({QStringLiteral("EQU_FUERA_SERV")});
    FueraServ(2, DT(2024, 1, 25), DT(2024, 2, 10));
    EXPECT_EQ(Texto(ProxFecha()), Texto(D(2024, 2, 19)));
}

TEST_P(ProxManttoBD, ReadingPlanFromTheHistory)
{
    Ejecuta(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI, FC_LECT, LECT, ES_LECT_REAL, "
                           "ES_LECT_FUERA_SERV) VALUES (1, 7, 3, :FC, 12300, 1, 0)"),
            {DT(2024, 1, 10)});
    TCalculaPeriodos calc;
    calc.AsignafrmDatos(&frmDatos);
    calc.AsignaDiaSemanaLabora(QStringLiteral("1111100"));
    calc.AsignaPropiedades(true, false, false, 7, 3, 3, 0, 0, 0, 5000, 0, 3000, 12300, 0, D(2024, 1, 10), 0,
                           eTipoCalculo::eSimple, false);
    EXPECT_EQ(Texto(calc.Get_ProxLectFecha(false)), Texto(D(2024, 3, 1)));
    EXPECT_EQ(calc.MSG_ERROR(), QString());
    EXPECT_NEAR(calc.LectFechaHora(), D(2024, 3, 1) + 17.5 / 24, 1.0 / 86400);
    EXPECT_EQ(calc.Get_ProxLectVal(), 17300);
}

INSTANTIATE_TEST_SUITE_P(Motores, ProxManttoBD, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA), NombreMotor);

} // namespace
