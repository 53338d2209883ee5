// The next-maintenance calculation over rows stored on embedded Firebird and on
// MariaDB: its caches and reading history come from the database.
#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include "BaseServiciosPrueba.h"
#include "modCalculaProxMantto.h"

namespace {

TDateTime D(int a, int m, int d) { return QDateATDateTime(QDate(a, m, d)); }
QDateTime DT(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }
QString Texto(TDateTime f) { return TDateTimeAQDateTime(f).toString(Qt::ISODate); }
QString Yyyymmdd(TDateTime f) { return TDateTimeAQDate(f).toString(QStringLiteral("yyyyMMdd")); }

// Ends the program with a failure when the block it guards has not returned
// within a minute, so that a calendar that never ends fails instead of hanging.
class TGuardiaCuelgue
{
public:
    explicit TGuardiaCuelgue(const char *pszQue)
        : FszQue(pszQue), FHilo([this] {
              std::unique_lock<std::mutex> bloqueo(FMutex);
              if (!FFin.wait_for(bloqueo, std::chrono::minutes(1), [this] { return FbolTerminado; })) {
                  std::fprintf(stderr, "%s: sin terminar después de un minuto\n", FszQue);
                  std::_Exit(1);
              }
          })
    {
    }
    ~TGuardiaCuelgue()
    {
        {
            std::lock_guard<std::mutex> bloqueo(FMutex);
            FbolTerminado = true;
        }
        FFin.notify_one();
        FHilo.join();
    }

private:
    const char *FszQue;
    std::mutex FMutex;
    std::condition_variable FFin;
    bool FbolTerminado = false;
    std::thread FHilo;
};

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
    // A reading plan of the equipment, unit 3: frequency 5,000 and average 3,000
    // from 12,300 on 10 January 2024, the reading stored in its history.
    void PlanLectura(TCalculaPeriodos &pCalc, int pintEquipo)
    {
        Ejecuta(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI, FC_LECT, LECT, "
                               "ES_LECT_REAL, ES_LECT_FUERA_SERV) VALUES (1, :EQ, 3, :FC, 12300, 1, 0)"),
                {pintEquipo, DT(2024, 1, 10)});
        pCalc.AsignafrmDatos(&frmDatos);
        pCalc.AsignaDiaSemanaLabora(QStringLiteral("1111100"));
        pCalc.AsignaPropiedades(true, false, false, pintEquipo, 3, 3, 0, 0, 0, 5000, 0, 3000, 12300, 0,
                                D(2024, 1, 10), 0, eTipoCalculo::eSimple, false);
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
    TCalculaPeriodos calc;
    PlanLectura(calc, 7);
    EXPECT_EQ(Texto(calc.Get_ProxLectFecha(false)), Texto(D(2024, 3, 1)));
    EXPECT_EQ(calc.MSG_ERROR(), QString());
    EXPECT_NEAR(calc.LectFechaHora(), D(2024, 3, 1) + 17.5 / 24, 1.0 / 86400);
    EXPECT_EQ(calc.Get_ProxLectVal(), 17300);
}

// A date plan of equipment 7 on a fresh component; the working date is the last date.
struct TPlanFecha
{
    eTipoCalculo tipo;
    int unidad, periodo, extra, extra2;
    TDateTime ult, ini, fin;
};

void AsignaPlan(TCalculaPeriodos &pCalc, TfrmModDatos &pDatos, const TPlanFecha &pPlan, int pintFrecuencia,
                int pintEquipo = 7)
{
    pCalc.AsignafrmDatos(&pDatos);
    pCalc.AsignaDiaSemanaLabora(QStringLiteral("1111100"));
    pCalc.AsignaPropiedades(false, false, false, pintEquipo, 3, pPlan.unidad, pPlan.periodo, pPlan.extra,
                            pPlan.extra2, pintFrecuencia, 0, 0, 0, pPlan.ult, 0, 0, pPlan.tipo, false);
    pCalc.AsignaFechaSistema(pPlan.ult);
}

QStringList Calendario(TfrmModDatos &pDatos, const TPlanFecha &pPlan, int pintFrecuencia, bool pbolOT)
{
    TCalculaPeriodos calc;
    AsignaPlan(calc, pDatos, pPlan, pintFrecuencia);
    QStringList fechas, lecturas;
    TGuardiaCuelgue guardia(pbolOT ? "CalendarioDeActividadesOT" : "CalendarioDeActividades");
    if (pbolOT)
        calc.CalendarioDeActividadesOT(pPlan.ini, pPlan.fin, &fechas, &lecturas);
    else
        calc.CalendarioDeActividades(pPlan.ini, pPlan.fin, false, &fechas, &lecturas);
    EXPECT_EQ(calc.MSG_ERROR(), QString());
    return fechas;
}

TEST_P(ProxManttoBD, CalendarsCountFrequencyZeroAsOne)
{
    const TPlanFecha semanal{eTipoCalculo::eSemana, 2, 3, 0, 0, D(2024, 3, 4), D(2024, 3, 1), D(2024, 3, 31)};
    const TPlanFecha planes[] = {
        {eTipoCalculo::eSimple, 2, 0, 0, 0, D(2024, 3, 4), D(2024, 3, 1), D(2024, 3, 31)},
        semanal,
        {eTipoCalculo::eMesDiaMes, 3, 15, 0, 0, D(2024, 1, 15), D(2024, 1, 1), D(2024, 4, 30)},
        {eTipoCalculo::eMesDiaSem, 3, 2, 2, 0, D(2024, 1, 9), D(2024, 1, 1), D(2024, 4, 30)},
        {eTipoCalculo::eAnuDiaAnu, 4, 1, 7, 0, D(2024, 7, 1), D(2024, 1, 1), D(2027, 12, 31)},
        {eTipoCalculo::eAnuDiaSem, 4, 1, 1, 9, D(2024, 9, 2), D(2024, 1, 1), D(2027, 12, 31)},
    };
    for (const TPlanFecha &plan : planes) {
        SCOPED_TRACE(static_cast<int>(plan.tipo));
        const QStringList conUno = Calendario(frmDatos, plan, 1, false);
        ASSERT_GE(conUno.size(), 3);
        for (int frecuencia : {0, -2})
            for (bool ot : {false, true})
                EXPECT_EQ(Calendario(frmDatos, plan, frecuencia, ot), conUno) << frecuencia << ot;
        TCalculaPeriodos calc;
        AsignaPlan(calc, frmDatos, plan, 0);
        EXPECT_EQ(Yyyymmdd(calc.Get_ProxFecha()), conUno.at(1));
    }
    EXPECT_EQ(Calendario(frmDatos, semanal, 0, false),
              QStringList({QStringLiteral("20240304"), QStringLiteral("20240313"), QStringLiteral("20240320"),
                           QStringLiteral("20240327")}));
}

TEST_P(ProxManttoBD, EquipmentZeroEndsPlansWithItsText)
{
    const TPlanFecha semanal{eTipoCalculo::eSemana, 2, 3, 0, 0, D(2024, 3, 4), D(2024, 3, 1), D(2024, 3, 31)};
    for (bool ot : {false, true}) {
        TCalculaPeriodos calc;
        AsignaPlan(calc, frmDatos, semanal, 1, 0);
        QStringList fechas, lecturas;
        TGuardiaCuelgue guardia("CalendarioDeActividades");
        EXPECT_TRUE(ot ? calc.CalendarioDeActividadesOT(semanal.ini, semanal.fin, &fechas, &lecturas)
                       : calc.CalendarioDeActividades(semanal.ini, semanal.fin, false, &fechas, &lecturas));
        EXPECT_EQ(fechas, QStringList({QStringLiteral("20240304")})) << ot;
        EXPECT_EQ(calc.MSG_ERROR(), QStringLiteral("Id de equipo no valido")) << ot;
    }

    TCalculaPeriodos calc;
    PlanLectura(calc, 0);
    EXPECT_TRUE(EsFechaVacia(calc.Get_ProxLectFecha(false)));
    EXPECT_EQ(calc.MSG_ERROR(), QStringLiteral("Id de equipo no valido"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ProxManttoBD, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA), NombreMotor);

} // namespace
