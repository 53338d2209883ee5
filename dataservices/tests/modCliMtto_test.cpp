// The calendar client module on embedded Firebird and on MariaDB: working days,
// the out-of-service shift in both of its forms and the readings around a date
// or a value, over rows that each test writes.
#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <optional>
#include "BaseServiciosPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "modCalculaProxMantto.h"
#include "modCliMtto.h"
#include "modSvrMtto.h"

namespace {

TDateTime D(int a, int m, int d) { return QDateATDateTime(QDate(a, m, d)); }
QDateTime DT(int a, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }
QString Texto(TDateTime f) { return TDateTimeAQDateTime(f).toString(Qt::ISODate); }

class Calendario : public ServiciosBD
{
protected:
    void SetUp() override
    {
        ServiciosBD::SetUp();
        Vacia({QStringLiteral("CAT_FESTIVO"), QStringLiteral("EQU_FUERA_SERV"), QStringLiteral("LECTURA"),
               QStringLiteral("EQU_LECT")});
        cli.AsignafrmDatos(&frmDatos);
    }

    void Festivo(int pintId, const QDate &pFecha, bool pbolRecursivo)
    {
        Ejecuta(QStringLiteral("INSERT INTO CAT_FESTIVO (ID_CAT_FESTIVO, FC_FESTIVO, DESC_FESTIVO, ES_RECURSIVO, DIA, "
                               "MES) VALUES (:ID, :FC, :DESCR, :REC, :DIA, :MES)"),
                {pintId, QDateTime(pFecha, QTime(0, 0)), QStringLiteral("Festivo %1").arg(pintId),
                 pbolRecursivo ? 1 : 0, pFecha.day(), pFecha.month()});
    }
    void FueraServ(int pintId, int pintEquipo, const QDate &pDesde, const QDate &pHasta)
    {
        Ejecuta(QStringLiteral("INSERT INTO EQU_FUERA_SERV (ID_EQU_FUERA_SERV, ID_EQUIPO, FC_DESDE, FC_HASTA) "
                               "VALUES (:ID, :EQ, :DESDE, :HASTA)"),
                {pintId, pintEquipo, QDateTime(pDesde, QTime(0, 0)), QDateTime(pHasta, QTime(0, 0))});
    }
    void Lectura(qint64 pintId, const QDateTime &pFecha, double pdblLect, int pintFueraServ = 0)
    {
        Ejecuta(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI, FC_LECT, LECT, "
                               "ES_LECT_REAL, ES_LECT_FUERA_SERV) VALUES (:ID, 7, 3, :FC, :LECT, 1, :FS)"),
                {pintId, pFecha, pdblLect, pintFueraServ});
    }

    TdmCliMtto cli;
};

struct TCasoLaborable
{
    const char *nombre;
    QDateTime fecha;
    const char *semana;
    std::optional<QDate> festivo;
    bool recursivo;
    QDate esperado; // invalid: raises
};

TEST_P(Calendario, FechaLaborableSkipsDaysOffAndHolidays)
{
    const TCasoLaborable casos[] = {
        {"Saturday", DT(2024, 3, 2), "1111100", {}, false, QDate(2024, 3, 4)},
        {"holiday on Monday", DT(2024, 3, 2), "1111100", QDate(2024, 3, 4), false, QDate(2024, 3, 5)},
        {"repeating holiday", DT(2025, 12, 25), "1111100", QDate(2019, 12, 25), true, QDate(2025, 12, 26)},
        {"holiday of one year", DT(2025, 12, 25), "1111100", QDate(2019, 12, 25), false, QDate(2025, 12, 25)},
        {"time of day", DT(2024, 3, 6, 15, 30), "1111100", {}, false, QDate(2024, 3, 6)},
        {"no working day", DT(2024, 3, 6), "0000000", {}, false, QDate()},
        {"short week text", DT(2024, 3, 2), "11111", {}, false, QDate()},
        {"not a digit", DT(2024, 3, 6), "11x1100", {}, false, QDate()},
    };
    for (const TCasoLaborable &c : casos) {
        SCOPED_TRACE(c.nombre);
        Vacia({QStringLiteral("CAT_FESTIVO")});
        if (c.festivo)
            Festivo(1, *c.festivo, c.recursivo);
        const TDateTime fecha = QDateTimeATDateTime(c.fecha);
        const QString semana = QString::fromLatin1(c.semana);
        if (c.esperado.isValid()) {
            EXPECT_EQ(Texto(cli.FechaLaborable(fecha, semana)), Texto(QDateATDateTime(c.esperado)));
        } else {
            EXPECT_THROW(cli.FechaLaborable(fecha, semana), EQZError);
        }
    }
    EXPECT_EQ(MensajeExcepcion([&] { cli.FechaLaborable(D(2024, 3, 6), QStringLiteral("0000000")); }),
              QStringLiteral("La semana laboral no tiene ningún día laborable."));
}

TEST_P(Calendario, FechaLaborableEndsWhenHolidaysCoverEveryWorkingDay)
{
    int id = 0;
    TDBXTransaction *t = frmDatos.IniciaTransaccion();
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
        Festivo(++id, d, true);
    frmDatos.TerminaTransaccion(t, true);
    EXPECT_EQ(MensajeExcepcion([&] { cli.FechaLaborable(D(2024, 3, 2), QStringLiteral("1000000")); }),
              QStringLiteral("No hay ningún día laborable que no sea festivo."));
}

TEST_P(Calendario, EsDiaFestivoComparesWholeDays)
{
    Festivo(1, QDate(2024, 3, 4), false);
    Festivo(2, QDate(2020, 5, 1), true);
    EXPECT_TRUE(cli.EsDiaFestivo(QDateTimeATDateTime(DT(2024, 3, 4, 18, 45))));
    EXPECT_FALSE(cli.EsDiaFestivo(D(2025, 3, 4)));
    EXPECT_TRUE(cli.EsDiaFestivo(D(2031, 5, 1)));
    EXPECT_FALSE(cli.EsDiaFestivo(D(2024, 3, 5)));
    EXPECT_FALSE(cli.EsDiaFestivo(FECHA_VACIA));
}

struct TCasoFestivo
{
    const char *nombre;
    QList<std::pair<QDate, bool>> filas; // date, repeating
    bool festivo;                        // 25 Dec 2025
};

// Thursday 25 Dec 2025: a holiday there moves the working day to Friday 26.
TEST_P(Calendario, RepeatingHolidaysAreNotHiddenByOneYearRows)
{
    const QDate d2019(2019, 12, 25), d2020(2020, 12, 25);
    const TCasoFestivo casos[] = {
        {"one-year alone", {{d2019, false}}, false},
        {"repeating alone", {{d2019, true}}, true},
        {"one-year, then repeating", {{d2019, false}, {d2020, true}}, true},
        {"repeating, then one-year", {{d2019, true}, {d2020, false}}, true},
        {"two one-year rows", {{d2019, false}, {d2020, false}}, false},
    };
    const TDateTime navidad = D(2025, 12, 25);
    for (const TCasoFestivo &c : casos) {
        SCOPED_TRACE(c.nombre);
        Vacia({QStringLiteral("CAT_FESTIVO")});
        int id = 0;
        for (const auto &[fecha, recursivo] : c.filas)
            Festivo(++id, fecha, recursivo);
        const QString esperado = Texto(c.festivo ? D(2025, 12, 26) : navidad);
        EXPECT_EQ(cli.EsDiaFestivo(navidad), c.festivo);
        EXPECT_EQ(Texto(cli.FechaLaborable(navidad, QStringLiteral("1111100"))), esperado);
        // Each row still counts on its own date.
        for (const auto &f : c.filas)
            EXPECT_TRUE(cli.EsDiaFestivo(QDateATDateTime(f.first))) << f.first.year();

        TCalculaPeriodos calc;
        calc.AsignafrmDatos(&frmDatos);
        calc.AsignaDiaSemanaLabora(QStringLiteral("1111100"));
        calc.AsignaPropiedades(false, false, false, 7, 3, 1, 0, 0, 0, 1, 0, 0, 0, D(2025, 12, 24), 0, 0,
                               eTipoCalculo::eSimple, false);
        EXPECT_EQ(Texto(calc.Get_ProxFecha()), esperado);
        EXPECT_EQ(calc.MSG_ERROR(), QString());
    }
}

struct TPeriodo
{
    int equipo;
    QDate desde, hasta;
};

struct TCasoFueraServ
{
    const char *nombre;
    QList<TPeriodo> periodos;
    QDate desde, hasta, esperado;
};

// Last maintenance 1 Jan 2024, calculated date 31 Jan, equipment 7.
TEST_P(Calendario, ShiftByOutOfServiceDaysInBothForms)
{
    const QDate ene1(2024, 1, 1), ene31(2024, 1, 31);
    const TCasoFueraServ casos[] = {
        {"none", {}, ene1, ene31, ene31},
        {"inside", {{7, QDate(2024, 1, 10), QDate(2024, 1, 14)}}, ene1, ene31, QDate(2024, 2, 5)},
        {"past the date", {{7, QDate(2024, 1, 25), QDate(2024, 2, 10)}}, ene1, ene31, QDate(2024, 2, 17)},
        {"before the last", {{7, QDate(2023, 12, 28), QDate(2024, 1, 5)}}, ene1, ene31, QDate(2024, 2, 4)},
        {"from the last", {{7, QDate(2024, 1, 1), QDate(2024, 1, 3)}}, ene1, ene31, QDate(2024, 2, 2)},
        {"two periods",
         {{7, QDate(2024, 1, 10), QDate(2024, 1, 14)}, {7, QDate(2024, 2, 1), QDate(2024, 2, 2)}},
         ene1,
         ene31,
         QDate(2024, 2, 7)},
        {"on the date alone", {{7, ene31, ene31}}, ene1, ene31, QDate(2024, 2, 1)},
        {"ending on the date", {{7, QDate(2024, 1, 30), ene31}}, ene1, ene31, QDate(2024, 2, 2)},
        {"other equipment", {{8, QDate(2024, 1, 10), QDate(2024, 1, 14)}}, ene1, ene31, ene31},
        {"Desde after Hasta", {{7, QDate(2024, 1, 10), QDate(2024, 1, 14)}}, QDate(2024, 2, 1), ene31, ene31},
    };
    for (const TCasoFueraServ &c : casos) {
        SCOPED_TRACE(c.nombre);
        Vacia({QStringLiteral("EQU_FUERA_SERV")});
        int id = 0;
        for (const TPeriodo &p : c.periodos)
            FueraServ(++id, p.equipo, p.desde, p.hasta);
        const TDateTime desde = QDateATDateTime(c.desde), hasta = QDateATDateTime(c.hasta);
        const QString esperado = Texto(QDateATDateTime(c.esperado));
        QString error;
        EXPECT_EQ(Texto(cli.fueraDeServico_ProxFecha(7, desde, hasta, QStringLiteral("1111100"), error)), esperado)
            << "query";
        EXPECT_EQ(error, QString());
        TQZDataSet *cds = nullptr;
        cli.SelFueraServ(cds, error);
        ASSERT_NE(cds, nullptr) << error.toStdString();
        cds->AsignaIndexFieldNames(QStringLiteral("ID_EQUIPO;FC_DESDE"));
        EXPECT_EQ(Texto(cli.fueraDeServico_ProxFecha(7, desde, hasta, QStringLiteral("1111100"), error, cds)),
                  esperado)
            << "dataset";
        EXPECT_EQ(error, QString());
    }
}

TEST_P(Calendario, InvalidEquipmentIsToldInBothForms)
{
    FueraServ(1, 7, QDate(2024, 1, 10), QDate(2024, 1, 14));
    TQZDataSet *cds = nullptr;
    QString error;
    cli.SelFueraServ(cds, error);
    ASSERT_NE(cds, nullptr) << error.toStdString();
    const TDateTime desde = D(2024, 1, 1), hasta = D(2024, 1, 31);
    EXPECT_EQ(cli.fueraDeServico_ProxFecha(0, desde, hasta, {}, error), hasta);
    EXPECT_EQ(error, QStringLiteral("Id de equipo no valido"));
    error.clear();
    EXPECT_EQ(cli.fueraDeServico_ProxFecha(0, desde, hasta, {}, error, cds), hasta);
    EXPECT_EQ(error, QStringLiteral("Id de equipo no valido"));
}

TEST_P(Calendario, FechaEnFueraServicio)
{
    QString error;
    EXPECT_FALSE(cli.FechaEnFueraServicio(-1, D(2024, 1, 12), error));
    FueraServ(1, 7, QDate(2024, 1, 10), QDate(2024, 1, 14));
    EXPECT_TRUE(cli.FechaEnFueraServicio(7, D(2024, 1, 12), error));
    EXPECT_TRUE(cli.FechaEnFueraServicio(7, D(2024, 1, 14), error));
    EXPECT_FALSE(cli.FechaEnFueraServicio(7, D(2024, 1, 15), error));
    EXPECT_FALSE(cli.FechaEnFueraServicio(8, D(2024, 1, 12), error));
    EXPECT_TRUE(cli.FechaEnFueraServicio(-1, D(2030, 1, 1), error));
    EXPECT_EQ(error, QString());
}

TEST_P(Calendario, LecturaXFechaInterpolates)
{
    Lectura(1, DT(2024, 3, 1), 1000);
    Lectura(2, DT(2024, 3, 31), 1300);
    const struct
    {
        QDate fecha;
        qint64 lectura;
    } casos[] = {{QDate(2024, 3, 11), 1106}, {QDate(2024, 3, 2), 1019}, {QDate(2024, 3, 1), 1000},
                 {QDate(2024, 3, 31), 1300}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString());
        QString error;
        EXPECT_EQ(cli.LecturaXFecha(7, 3, QDateATDateTime(c.fecha), error), c.lectura);
        EXPECT_EQ(error, QString());
    }
    // Outside the readings there is nothing to interpolate with.
    QString error;
    EXPECT_EQ(cli.LecturaXFecha(7, 3, D(2024, 2, 1), error), 0);
    EXPECT_EQ(error, QStringLiteral("No hay lecturas del equipo 7 en la unidad 3 anteriores al 01/02/2024."));
    EXPECT_EQ(cli.LecturaXFecha(7, 3, D(2026, 1, 1), error), 0);
    EXPECT_EQ(error, QStringLiteral("No hay lecturas del equipo 7 en la unidad 3 posteriores al 01/01/2026."));
    EXPECT_EQ(cli.LecturaXFecha(8, 3, D(2024, 3, 11), error), 0);
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(Calendario, GetFechaDeXLectura)
{
    Lectura(1, DT(2024, 3, 1), 1000);
    Lectura(2, DT(2024, 3, 31), 1300);
    auto fecha = [&](int pLectura, int pAverage, QString &error) {
        const QVariant v = cli.dmSvrMtto->GetFechaDeXLectura(7, 3, pLectura, pAverage, error);
        return v.isValid() ? Texto(v.toDouble()) : QStringLiteral("<sin asignar>");
    };
    QString error;
    EXPECT_EQ(fecha(1150, 0, error), QStringLiteral("2024-03-16T00:00:00"));
    EXPECT_EQ(fecha(1000, 0, error), QStringLiteral("2024-03-01T00:00:00"));
    EXPECT_EQ(fecha(900, 300, error), QStringLiteral("2024-02-19T20:30:00"));
    // Above every reading: forward from the highest at the average (200 * 30.4375 / 300 days).
    EXPECT_EQ(fecha(1500, 300, error), QStringLiteral("2024-04-20T07:00:00"));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(fecha(900, 0, error), QStringLiteral("<sin asignar>"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fecha(1500, 0, error), QStringLiteral("<sin asignar>"));
    EXPECT_FALSE(error.isEmpty());
    // Two readings on one date around the value: that date.
    Lectura(3, DT(2024, 4, 15, 8), 2000);
    Lectura(4, DT(2024, 4, 15, 8), 2100);
    EXPECT_EQ(fecha(2050, 0, error), QStringLiteral("2024-04-15T08:00:00"));
    EXPECT_EQ(error, QString());

    Vacia({QStringLiteral("LECTURA")});
    EXPECT_EQ(cli.dmSvrMtto->GetFechaDeXLectura(7, 3, 900, 300, error), QVariant(-700000));
}

TEST_P(Calendario, UltimaHistLectConocidaFecha)
{
    qint64 u = 99, a = 99;
    TDateTime du = 99, da = 99;
    QString error;
    cli.UltimaHistLectConocida_Fecha(7, 3, 0, u, du, a, da, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(QList<double>({double(u), du, double(a), da}), QList<double>({0, 0, 0, 0}));

    // The insertion order, not the date, makes the latest two.
    Lectura(1, DT(2024, 3, 1), 1000);
    Lectura(3, DT(2024, 2, 1), 900);
    Lectura(2, DT(2024, 3, 31), 1300);
    cli.UltimaHistLectConocida_Fecha(7, 3, 0, u, du, a, da, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(u, 900);
    EXPECT_EQ(Texto(du), QStringLiteral("2024-02-01T00:00:00"));
    EXPECT_EQ(a, 1300);
    EXPECT_EQ(Texto(da), QStringLiteral("2024-03-31T00:00:00"));

    cli.UltimaHistLectConocida_Fecha(7, 3, D(2024, 3, 11), u, du, a, da, error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(u, 1300);
    EXPECT_EQ(a, 1000);
    EXPECT_EQ(Texto(da), QStringLiteral("2024-03-01T00:00:00"));
}

TEST_P(Calendario, UltimaHistLectConocidaLect)
{
    qint64 u = 99, a = 99;
    TDateTime du = 99, da = 99;
    cli.UltimaHistLectConocida_Lect(7, 3, 1000, u, du, a, da);
    EXPECT_EQ(QList<double>({double(u), du, double(a), da}), QList<double>({0, 0, 0, 0}));

    Lectura(1, DT(2024, 3, 1), 1000);
    cli.UltimaHistLectConocida_Lect(7, 3, 5000, u, du, a, da);
    EXPECT_EQ(QList<qint64>({u, a}), QList<qint64>({1000, 1000}));

    Lectura(2, DT(2024, 3, 31), 1300);
    Lectura(3, DT(2024, 4, 30), 1600);
    // An out-of-service reading is not one of the pairs.
    Lectura(4, DT(2024, 5, 10), 9000, 1);
    const struct
    {
        qint64 valor, ultima, anterior;
    } casos[] = {{1400, 1600, 1300}, {1000, 1300, 1000}, {1300, 1600, 1300}, {5000, 1300, 1000}, {10, 1300, 1000}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        cli.UltimaHistLectConocida_Lect(7, 3, c.valor, u, du, a, da);
        EXPECT_EQ(QList<qint64>({u, a}), QList<qint64>({c.ultima, c.anterior}));
    }
    cli.UltimaHistLectConocida_Lect(7, 3, 5000, u, du, a, da);
    EXPECT_EQ(Texto(du), QStringLiteral("2024-03-31T00:00:00"));
    EXPECT_EQ(Texto(da), QStringLiteral("2024-03-01T00:00:00"));
}

TEST_P(Calendario, GetLecturaActual)
{
    TDateTime fecha = 0;
    qint64 lect = 0;
    QString error;
    cli.getLecturaActual(7, 3, fecha, lect, error);
    EXPECT_EQ(fecha, FECHA_VACIA);
    EXPECT_EQ(lect, -1);
    EXPECT_EQ(error, QString());
    Ejecuta(QStringLiteral("INSERT INTO EQU_LECT (ID_EQUIPO, ID_CAT_PLAN_UNI, LECT_ACTUAL, FC_LECT) "
                           "VALUES (7, 3, 1234.75, :FC)"),
            {DT(2024, 3, 5, 10)});
    cli.getLecturaActual(7, 3, fecha, lect, error);
    EXPECT_EQ(Texto(fecha), QStringLiteral("2024-03-05T10:00:00"));
    EXPECT_EQ(lect, 1234);
}

INSTANTIATE_TEST_SUITE_P(Motores, Calendario, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA), NombreMotor);

} // namespace
