// The next-maintenance calculation without a database: the holiday and
// out-of-service caches filled by the test, the reading history scripted on a
// recording connection module. Working week 1111100.
#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>
#include "QZCatalogosPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebasAcceso.h"
#include "modCalculaProxMantto.h"
#include "modDatos.h"
#include "modPublicTab.h"

namespace {

using K = eTipoCalculo;

TDateTime D(int a, int m, int d) { return QDateATDateTime(QDate(a, m, d)); }
QDateTime DT(int a, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }
QString Texto(TDateTime f)
{
    return EsFechaVacia(f) ? QStringLiteral("vacía") : TDateTimeAQDateTime(f).toString(Qt::ISODate);
}
QString Dia(int a, int m, int d) { return Texto(D(a, m, d)); }

struct TPeriodo
{
    int equipo;
    QDate desde, hasta;
};

class ProxMantto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program's environment may hold them already.
        FbolCatalogos = !gTablasQZ;
        if (FbolCatalogos)
            CreaCatalogosGlobales();
        QString error;
        datos.ActivaGrabacion();
        ASSERT_TRUE(datos.AbreConx({}, QStringLiteral("bd"), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error));
        calc = std::make_unique<TCalculaPeriodos>();
        calc->AsignafrmDatos(&datos);
        calc->AsignaDiaSemanaLabora(QStringLiteral("1111100"));
        Caches({}, {});
    }
    void TearDown() override
    {
        calc.reset();
        if (FbolCatalogos)
            LiberaCatalogosGlobales();
    }

    void Caches(const QList<QDate> &pFestivos, const QList<TPeriodo> &pPeriodos)
    {
        calc->cdsCatFestivo = std::make_unique<TQZDataSet>();
        TQZDataSet &f = *calc->cdsCatFestivo;
        f.AgregaCampo(QStringLiteral("FC_FESTIVO"), TQZTipoCampo::DateTime);
        f.AgregaCampo(QStringLiteral("ES_RECURSIVO"), TQZTipoCampo::Integer);
        f.AgregaCampo(QStringLiteral("DIA"), TQZTipoCampo::Integer);
        f.AgregaCampo(QStringLiteral("MES"), TQZTipoCampo::Integer);
        for (const QDate &d : pFestivos) {
            f.Append();
            f.AsignaValor(0, QDateTime(d, QTime(0, 0)));
            f.AsignaValor(1, qint64(0));
            f.AsignaValor(2, qint64(d.day()));
            f.AsignaValor(3, qint64(d.month()));
        }
        calc->cdsCatFestivo2 = std::make_unique<TQZDataSet>(f);
        calc->cdsFueraServ = std::make_unique<TQZDataSet>();
        TQZDataSet &s = *calc->cdsFueraServ;
        s.AgregaCampo(QStringLiteral("ID_EQUIPO"), TQZTipoCampo::Integer);
        s.AgregaCampo(QStringLiteral("FC_DESDE"), TQZTipoCampo::DateTime);
        s.AgregaCampo(QStringLiteral("FC_HASTA"), TQZTipoCampo::DateTime);
        for (const TPeriodo &p : pPeriodos) {
            s.Append();
            s.AsignaValor(0, qint64(p.equipo));
            s.AsignaValor(1, QDateTime(p.desde, QTime(0, 0)));
            s.AsignaValor(2, QDateTime(p.hasta, QTime(0, 0)));
        }
        s.AsignaIndexFieldNames(QStringLiteral("ID_EQUIPO;FC_DESDE"));
    }

    // A date plan of equipment 7; the working date is the last date unless given.
    void PlanFecha(int pintUnidad, int pintFrecuencia, TDateTime pdtUlt, K pTipo = K::eSimple, int pintPeriodo = 0,
                   int pintExtra = 0, int pintExtra2 = 0, bool pbolModUsuario = false, int pintEquipo = 7)
    {
        calc->AsignaPropiedades(false, pbolModUsuario, false, pintEquipo, 3, pintUnidad, pintPeriodo, pintExtra,
                                pintExtra2, pintFrecuencia, 0, 0, 0, pdtUlt, 0, 0, pTipo, false);
        calc->AsignaFechaSistema(pdtUlt);
    }

    // A reading plan of equipment 7, unit 3: frequency 5,000 from 12,300 on 10 January 2024.
    void PlanLectura(bool pbolPrimero, int pintPromedio = 3000, bool pbolForzar = false, qint64 pintLect = 12300,
                     int pintTope = 0)
    {
        calc->AsignaPropiedades(true, false, pbolPrimero, 7, 3, 3, 0, 0, 0, 5000, pintTope, pintPromedio, pintLect, 0,
                                D(2024, 1, 10), 0, K::eSimple, pbolForzar);
    }
    void LecturaActual(double pdblLect, const QDateTime &pFecha)
    {
        datos.GuionFilas(QStringLiteral("FROM EQU_LECT"), {QStringLiteral("LECT_ACTUAL"), QStringLiteral("FC_LECT")},
                         {{pdblLect, pFecha}});
    }

    TfrmModDatos datos;
    std::unique_ptr<TCalculaPeriodos> calc;
    bool FbolCatalogos = false;
};

TEST_F(ProxMantto, SimplePlans)
{
    PlanFecha(3, 1, D(2024, 1, 31));
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2024, 2, 29));
    PlanFecha(3, 1, D(2023, 1, 31));
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2023, 2, 28));
    PlanFecha(3, 1, D(2024, 2, 29));
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2024, 3, 29));

    PlanFecha(1, 2, D(2024, 2, 29) + 0.6);
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2024, 3, 4));
    EXPECT_EQ(Texto(calc->FC_SIG_MANTO_ORIG()), Dia(2024, 3, 2));
    EXPECT_EQ(Texto(calc->FC_SIG_MANTO_AJUSTE()), QStringLiteral("vacía"));
    Caches({QDate(2024, 3, 4)}, {});
    PlanFecha(1, 2, D(2024, 2, 29));
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2024, 3, 5));

    PlanFecha(1, 0, D(2024, 2, 29));
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2024, 3, 1));
    EXPECT_EQ(calc->Frecuencia(), 1);

    PlanFecha(5, 1, D(2024, 2, 29));
    EXPECT_EQ(calc->Get_ProxFecha(), FECHA_VACIA);
    EXPECT_FALSE(calc->MSG_ERROR().isEmpty());

    PlanFecha(1, 10, D(9999, 12, 28));
    EXPECT_EQ(calc->Get_ProxFecha(), 2958465);
    EXPECT_EQ(calc->FC_SIG_MANTO_ORIG(), 2958465);
}

struct TCasoTipo
{
    const char *nombre;
    K tipo;
    int unidad, periodo, extra, extra2;
    QDate ult;
    int n;
    QDate esperado;
    std::optional<QDate> ajuste = {};
    bool sistemaCero = false;
};

TEST_F(ProxMantto, CalculationKinds)
{
    const TCasoTipo casos[] = {
        {"week Monday from Saturday", K::eSemana, 2, 1, 0, 0, QDate(2024, 3, 2), 1, QDate(2024, 3, 11)},
        {"week Wednesday from Monday", K::eSemana, 2, 3, 0, 0, QDate(2024, 3, 4), 1, QDate(2024, 3, 13)},
        {"week Friday from Monday", K::eSemana, 2, 5, 0, 0, QDate(2024, 3, 4), 1, QDate(2024, 3, 8)},
        {"week Monday every 2", K::eSemana, 2, 1, 0, 0, QDate(2024, 3, 2), 2, QDate(2024, 3, 11)},
        {"day 15 from 20 March", K::eMesDiaMes, 3, 15, 0, 0, QDate(2024, 3, 20), 1, QDate(2024, 4, 15)},
        {"day 15 from 2 March", K::eMesDiaMes, 3, 15, 0, 0, QDate(2024, 3, 2), 1, QDate(2024, 3, 15)},
        {"day 15 from 2 March, date 0", K::eMesDiaMes, 3, 15, 0, 0, QDate(2024, 3, 2), 1, QDate(2024, 4, 15), {}, true},
        {"day 2 from 27 March", K::eMesDiaMes, 3, 2, 0, 0, QDate(2024, 3, 27), 1, QDate(2024, 5, 2)},
        {"day 31 from 31 January", K::eMesDiaMes, 3, 31, 0, 0, QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},
        {"day 31 from 31 March", K::eMesDiaMes, 3, 31, 0, 0, QDate(2024, 3, 31), 1, QDate(2024, 4, 30)},
        {"day 15 on a Saturday", K::eMesDiaMes, 3, 15, 0, 0, QDate(2024, 5, 20), 1, QDate(2024, 6, 17),
         QDate(2024, 6, 15)},
        {"2nd Tuesday", K::eMesDiaSem, 3, 2, 2, 0, QDate(2024, 3, 20), 1, QDate(2024, 4, 9)},
        {"2nd Tuesday every 2", K::eMesDiaSem, 3, 2, 2, 0, QDate(2024, 3, 20), 2, QDate(2024, 5, 14)},
        {"5th Friday from 10 January", K::eMesDiaSem, 3, 5, 5, 0, QDate(2024, 1, 10), 1, QDate(2024, 1, 26)},
        {"5th Friday from 26 January", K::eMesDiaSem, 3, 5, 5, 0, QDate(2024, 1, 26), 1, QDate(2024, 2, 23)},
        {"29 February", K::eAnuDiaAnu, 4, 29, 2, 0, QDate(2024, 3, 1), 1, QDate(2025, 2, 28)},
        {"25 December", K::eAnuDiaAnu, 4, 25, 12, 0, QDate(2024, 1, 10), 1, QDate(2024, 12, 25)},
        {"25 December, date 0", K::eAnuDiaAnu, 4, 25, 12, 0, QDate(2024, 1, 10), 1, QDate(2025, 12, 25), {}, true},
        {"1st Monday of September", K::eAnuDiaSem, 4, 1, 1, 9, QDate(2024, 9, 2), 1, QDate(2025, 9, 1)},
        {"1st Monday of September from March", K::eAnuDiaSem, 4, 1, 1, 9, QDate(2024, 3, 1), 1, QDate(2024, 9, 2)},
    };
    for (const TCasoTipo &c : casos) {
        SCOPED_TRACE(c.nombre);
        PlanFecha(c.unidad, c.n, QDateATDateTime(c.ult), c.tipo, c.periodo, c.extra, c.extra2);
        if (c.sistemaCero)
            calc->AsignaFechaSistema(0);
        EXPECT_EQ(Texto(calc->Get_ProxFecha()), Texto(QDateATDateTime(c.esperado)));
        EXPECT_EQ(Texto(calc->FC_SIG_MANTO_AJUSTE()), Texto(QDateATDateTime(c.ajuste.value_or(c.esperado))));
    }
}

TEST_F(ProxMantto, KindsWithoutAnAnswerRaise)
{
    PlanFecha(4, 1, D(2025, 3, 1), K::eAnuDiaAnu, 29, 2);
    EXPECT_THROW(calc->Get_ProxFecha(), EQZError);
    PlanFecha(2, 1, D(2024, 3, 2), K::eSemana, 8);
    EXPECT_THROW(calc->Get_ProxFecha(), EQZError);
    PlanFecha(3, 1, D(2024, 3, 2), K::eMesDiaSem, 0, 2);
    EXPECT_THROW(calc->Get_ProxFecha(), EQZError);
    PlanFecha(4, 1, D(2024, 3, 2), K::eAnuDiaSem, 1, 1, 13);
    EXPECT_THROW(calc->Get_ProxFecha(), EQZError);
    EXPECT_EQ(calc->FC_SIG_MANTO(), FECHA_VACIA);
}

TEST_F(ProxMantto, OutOfServiceShift)
{
    const TDateTime ult = D(2024, 1, 1);
    Caches({}, {{7, QDate(2024, 1, 10), QDate(2024, 1, 14)}, {8, QDate(2024, 1, 1), QDate(2024, 3, 1)}});
    PlanFecha(1, 30, ult);
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2024, 2, 5));
    EXPECT_EQ(Texto(calc->FC_SIG_MANTO_FSERV()), Dia(2024, 2, 5));

    Caches({}, {{7, QDate(2024, 1, 25), QDate(2024, 2, 10)}});
    PlanFecha(1, 30, ult);
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2024, 2, 19));
    EXPECT_EQ(Texto(calc->FC_SIG_MANTO_FSERV()), Dia(2024, 2, 17));
    EXPECT_TRUE(calc->FechaMantoEnFueraServicio(D(2024, 2, 10) + 0.5));
    EXPECT_FALSE(calc->FechaMantoEnFueraServicio(D(2024, 2, 11)));

    PlanFecha(1, 30, ult, K::eSimple, 0, 0, 0, true);
    EXPECT_EQ(Texto(calc->Get_ProxFecha()), Dia(2024, 1, 31));
    EXPECT_EQ(calc->FC_SIG_MANTO_FSERV(), FECHA_VACIA);

    PlanFecha(1, 30, ult, K::eSimple, 0, 0, 0, false, 0);
    EXPECT_EQ(calc->Get_ProxFecha(), FECHA_VACIA);
    EXPECT_EQ(calc->MSG_ERROR(), QStringLiteral("Id de equipo no valido"));
    EXPECT_TRUE(datos.TextosGrabados().filter(QStringLiteral("EQU_FUERA_SERV")).isEmpty());
}

TEST_F(ProxMantto, PreviousDate)
{
    const struct
    {
        int unidad, n;
        QDate ult;
        TDateTime esperado;
    } casos[] = {{4, 1, QDate(2024, 2, 29), D(2023, 2, 28)}, {5, 1, QDate(2024, 3, 6), D(2024, 3, 4)},
                 {5, 1, QDate(2024, 3, 4), D(2024, 2, 26)},  {1, 0, QDate(2024, 3, 4), D(2024, 3, 4)},
                 {7, 0, QDate(2024, 3, 4), 0},                {2, 2, QDate(2024, 3, 4), D(2024, 2, 19)}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unidad);
        PlanFecha(c.unidad, c.n, QDateATDateTime(c.ult));
        EXPECT_EQ(calc->Get_AntFecha(), c.esperado);
        EXPECT_EQ(calc->FC_SIG_MANTO_ORIG(), c.esperado);
    }
}

TEST_F(ProxMantto, WorkOrderPeriodBounds)
{
    const TDateTime r = QDateTimeATDateTime(DT(2024, 3, 6, 10));
    const struct
    {
        int tipo, primerDia, diaMes;
        TDateTime ref;
        TjTipoCalcPeriodo cual;
        QDateTime ini, fin;
    } casos[] = {
        {1, 0, 0, r, TjTipoCalcPeriodo::ePrimerPeriodo, DT(2024, 3, 6, 10), DT(2024, 3, 6, 10)},
        {2, 2, 0, r, TjTipoCalcPeriodo::ePrimerPeriodo, DT(2024, 3, 4, 10), DT(2024, 3, 10, 10)},
        {2, 1, 0, r, TjTipoCalcPeriodo::ePrimerPeriodo, DT(2024, 3, 3, 10), DT(2024, 3, 9, 10)},
        {2, 2, 0, r, TjTipoCalcPeriodo::eProximoPeriodo, DT(2024, 3, 7, 10), DT(2024, 3, 13, 10)},
        {3, 0, 0, D(2024, 2, 15), TjTipoCalcPeriodo::ePrimerPeriodo, DT(2024, 2, 1), DT(2024, 2, 29)},
        {4, 0, 10, D(2024, 3, 15), TjTipoCalcPeriodo::ePrimerPeriodo, DT(2024, 3, 11), DT(2024, 4, 10)},
        {4, 0, 10, D(2024, 3, 10), TjTipoCalcPeriodo::ePrimerPeriodo, DT(2024, 2, 11), DT(2024, 3, 10)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        TDateTime ini = 0, fin = 0;
        calc->CalculaInicioFinDePeriodo(c.tipo, c.primerDia, c.diaMes, c.ref, c.cual, ini, fin);
        EXPECT_EQ(Texto(ini), c.ini.toString(Qt::ISODate));
        EXPECT_EQ(Texto(fin), c.fin.toString(Qt::ISODate));
    }
    TDateTime ini = 1, fin = 2;
    EXPECT_THROW(calc->CalculaInicioFinDePeriodo(4, 0, 31, D(2024, 4, 15), TjTipoCalcPeriodo::ePrimerPeriodo, ini, fin),
                 EQZError);
    calc->CalculaInicioFinDePeriodo(9, 0, 0, r, TjTipoCalcPeriodo::ePrimerPeriodo, ini, fin);
    EXPECT_EQ(QList<double>({ini, fin}), QList<double>({1, 2}));
}

TEST_F(ProxMantto, ReadingPlans)
{
    LecturaActual(12300, DT(2024, 1, 10));
    PlanLectura(true);
    EXPECT_EQ(Texto(calc->Get_ProxLectFecha(false)), Dia(2024, 3, 1));
    EXPECT_EQ(calc->LECT_SIG_MANTO(), 17300);
    EXPECT_EQ(Texto(calc->LectFechaHora()), Dia(2024, 3, 1));

    PlanLectura(true, 3000, true);
    EXPECT_EQ(Texto(calc->Get_ProxLectFecha(false)), Dia(2024, 2, 6));
    EXPECT_EQ(calc->LECT_SIG_NO_DEF(), 15000);

    datos.GuionFilas(QStringLiteral("FROM LECTURA"),
                     {QStringLiteral("ID_LECTURA"), QStringLiteral("FC_LECT"), QStringLiteral("LECT")},
                     {{qint64(1), DT(2024, 1, 10), 12300.0}});
    PlanLectura(false);
    EXPECT_EQ(Texto(calc->Get_ProxLectFecha(false)), Dia(2024, 3, 1));
    EXPECT_NEAR(calc->LectFechaHora(), QDateTimeATDateTime(DT(2024, 3, 1, 17, 30)), 1.0 / 86400);
    EXPECT_EQ(Texto(calc->FC_SIG_MANTO()), Dia(2024, 3, 1));

    const struct
    {
        qint64 lect, esperada;
    } multiplos[] = {{12300, 15000}, {12600, 20000}, {12500, 15000}};
    for (const auto &m : multiplos) {
        PlanLectura(false, 3000, true, m.lect);
        EXPECT_EQ(calc->Get_ProxLectVal(), m.esperada) << m.lect;
    }
    PlanLectura(false, 3000, false, 12300);
    EXPECT_EQ(calc->Get_ProxLectVal(), 17300);

    PlanLectura(true, 300, false, 12300, 1);
    EXPECT_EQ(Texto(calc->Get_ProxLectFecha(true)), Dia(2024, 2, 12));
    EXPECT_EQ(Texto(calc->FC_SIG_MANTO_MAX()), Dia(2024, 2, 12));
    EXPECT_EQ(calc->TipoCalculo(), K::eSimple);

    PlanLectura(true, 0);
    EXPECT_THROW(calc->Get_ProxLectFecha(false), EQZError);
    PlanLectura(false, 3000, true, 12300);
    calc->AsignaFrecuencia(0);
    EXPECT_THROW(calc->Get_ProxLectVal(), EQZError);
}

TEST_F(ProxMantto, ProjectedReading)
{
    EXPECT_EQ(calc->Get_LectCalc(D(2024, 2, 9), D(2024, 1, 10), 12300, 3000), 15257);
    EXPECT_EQ(calc->Get_LectCalc(0, 0, 2.5, 0), 2);
    EXPECT_EQ(calc->Get_LectCalc(0, 0, 3.5, 0), 4);
}

TEST_F(ProxMantto, Calendars)
{
    QStringList fechas, lecturas;
    PlanFecha(2, 1, D(2024, 3, 4));
    EXPECT_TRUE(calc->CalendarioDeActividades(D(2024, 3, 1), D(2024, 3, 31), false, &fechas, &lecturas));
    const QStringList semanal = {QStringLiteral("20240304"), QStringLiteral("20240311"), QStringLiteral("20240318"),
                                 QStringLiteral("20240325")};
    EXPECT_EQ(fechas, semanal);
    PlanFecha(1, 5, D(2024, 3, 4));
    EXPECT_TRUE(calc->CalendarioDeActividades(D(2024, 3, 1), D(2024, 3, 31), false, &fechas, &lecturas));
    EXPECT_EQ(fechas, semanal);
    PlanFecha(3, 1, D(2024, 1, 15), K::eMesDiaMes, 15);
    EXPECT_TRUE(calc->CalendarioDeActividades(D(2024, 1, 1), D(2024, 4, 30), false, &fechas, &lecturas));
    EXPECT_EQ(fechas, QStringList({QStringLiteral("20240115"), QStringLiteral("20240215"), QStringLiteral("20240315"),
                                   QStringLiteral("20240415")}));
    EXPECT_FALSE(calc->CalendarioDeActividades(D(2024, 1, 1), D(2024, 4, 30), false, nullptr, &lecturas));

    PlanFecha(2, 1, D(2024, 2, 20));
    EXPECT_FALSE(calc->CalendarioDeActividades(D(2024, 3, 1), D(2024, 3, 31), false, &fechas, &lecturas));
    EXPECT_TRUE(fechas.isEmpty());
    EXPECT_TRUE(calc->CalendarioDeActividadesOT(D(2024, 3, 1), D(2024, 3, 31), &fechas, &lecturas));
    EXPECT_EQ(fechas, QStringList({QStringLiteral("20240301"), QStringLiteral("20240308"), QStringLiteral("20240315"),
                                   QStringLiteral("20240322"), QStringLiteral("20240329")}));
    EXPECT_EQ(Texto(calc->FechaUlt()), Dia(2024, 3, 1));
    EXPECT_FALSE(calc->CalendarioDeActividadesOT(D(2024, 3, 1), D(2024, 3, 31), &fechas, nullptr));
}

TEST_F(ProxMantto, CalendarOfAReadingPlan)
{
    // Each next date is projected from the current reading, 12,300 on 10 January.
    LecturaActual(12300, DT(2024, 1, 10));
    PlanLectura(false);
    QStringList fechas, lecturas;
    EXPECT_TRUE(calc->CalendarioDeActividades(D(2024, 1, 1), D(2024, 4, 30), false, &fechas, &lecturas));
    EXPECT_EQ(fechas, QStringList({QStringLiteral("20240110"), QStringLiteral("20240301"), QStringLiteral("20240422")}));
    EXPECT_EQ(lecturas, QStringList({QStringLiteral("12300"), QStringLiteral("17300"), QStringLiteral("22300")}));
}

} // namespace
