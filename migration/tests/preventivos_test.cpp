// Main-family fix-ups after the copy: plan units, fixed weekdays, preventive states,
// out-of-service delays, equipment rows and seals, on rows the test puts in the target.
#include <gtest/gtest.h>
#include "MigraPrueba.h"
#include "QZCatalogosPrueba.h"
#include "QZDateTime.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modDatos.h"
#include "modDatosCliQZComun.h"

namespace {

constexpr TDateTime N = FECHA_VACIA;
TDateTime D(int a, int m, int d) { return QDateATDateTime(QDate(a, m, d)); }

TEST(EstadoRutina, TablaDeCasos)
{
    const TDateTime o = D(2026, 3, 10), antes = D(2026, 3, 5), despues = D(2026, 3, 15);
    struct TCaso
    {
        TDateTime usuario, noDesfasar, ajuste, maximo, fueraServ;
        int estado;
    };
    const TCaso casos[] = {
        {N, N, N, N, N, -1},
        {N, antes, N, N, N, 9},
        {N, despues, N, N, N, 8},
        {N, o + 0.5, N, N, N, -1},          // same day
        {N, despues, antes, N, N, 8},       // the adjusted date is not considered
        {N, N, antes, N, N, 7},
        {N, N, despues, N, N, 6},
        {N, N, N, antes, N, 5},
        {N, N, N, despues, N, -1},
        {N, N, N, N, despues, 4},
        {N, antes, N, N, despues, 4},       // out of service comes after the shifts
        {antes, N, N, N, N, 3},
        {despues, N, N, N, N, 2},
        {antes, N, N, antes, N, 5},          // the user date on the date reached keeps the status
        {despues, N, N, N, despues, 4},
        {antes, N, N, N, despues, 3},
        {0.0, N, N, N, N, -1},               // day 0 is not set
    };
    for (const TCaso &c : casos)
        EXPECT_EQ(TMigraBaseDatos::EstadoRutina(o, c.usuario, c.noDesfasar, c.ajuste, c.maximo, c.fueraServ), c.estado)
            << c.usuario << ' ' << c.noDesfasar << ' ' << c.ajuste << ' ' << c.maximo << ' ' << c.fueraServ;
    int e = 0;
    TDateTime fin = 0, hora = 0;
    TMigraBaseDatos::CalculaEstadoRutina(o, despues + 0.25, N, N, N, N, o, e, fin, hora);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(hora, despues + 0.25);
    EXPECT_EQ(fin, despues);
    TMigraBaseDatos::CalculaEstadoRutina(o, N, N, N, N, N, N, e, fin, hora);
    EXPECT_EQ(fin, N);
    EXPECT_EQ(hora, N);
}

TEST(DiaSemanaDePeriodo, CodigosViejos)
{
    EXPECT_EQ(TMigraBaseDatos::DiaSemanaDePeriodo(5), 1);
    EXPECT_EQ(TMigraBaseDatos::DiaSemanaDePeriodo(8), 4);
    EXPECT_EQ(TMigraBaseDatos::DiaSemanaDePeriodo(11), 7);
    EXPECT_EQ(TMigraBaseDatos::DiaSemanaDePeriodo(4), -1);
    EXPECT_EQ(TMigraBaseDatos::DiaSemanaDePeriodo(12), -1);
}

TEST(SQLTareasPendientes, ServidoresSinParentesisYSuFecha)
{
    const QString sqlsrv = TMigraBaseDatos::SQLTareasPendientes(INT_PRV_ADO_SQLSRV, 12, 34);
    EXPECT_EQ(sqlsrv,
              QStringLiteral(
                  "SELECT Equ_PlanTasks.Id_Task, Equ_Catalog.AutoAverage FROM Equ_Catalog INNER JOIN Equ_Plan ON "
                  "Equ_Plan.Id_Plan = Equ_Catalog.Id_Equ_Plan INNER JOIN Equ_PlanTasks ON Equ_PlanTasks.Id_Equ_Plan = "
                  "Equ_Plan.Id_Equ_Plan WHERE (Equ_PlanTasks.Id_Task NOT IN (SELECT History_PlanTask.Id_Task FROM "
                  "OT_Detail_PlanTask INNER JOIN History_PlanTask ON History_PlanTask.Id_History_PlanTask = "
                  "OT_Detail_PlanTask.Id_History_PlanTask INNER JOIN History_EquipBuilding ON "
                  "History_EquipBuilding.Id_History_EquipBuilding = OT_Detail_PlanTask.Id_History_EquipBuilding WHERE "
                  "(History_EquipBuilding.Id_EquipBuilding = 12))) AND (Equ_PlanTasks.Id_Task NOT IN (SELECT "
                  "History_PlanTask.Id_Task FROM Hist_OT_Detail_PlanTask INNER JOIN History_PlanTask ON "
                  "History_PlanTask.Id_History_PlanTask = Hist_OT_Detail_PlanTask.Id_History_PlanTask INNER JOIN "
                  "History_EquipBuilding ON History_EquipBuilding.Id_History_EquipBuilding = "
                  "Hist_OT_Detail_PlanTask.Id_History_EquipBuilding WHERE (History_EquipBuilding.Id_EquipBuilding = "
                  "12) AND ((Hist_OT_Detail_PlanTask.Status <> 1) OR (Hist_OT_Detail_PlanTask.Status IS NULL)) AND "
                  "(Hist_OT_Detail_PlanTask.MadeDate > CONVERT(DATETIME,'1899-12-30',102)))) AND "
                  "(Equ_Catalog.Id_Equipment = 12) AND (Equ_PlanTasks.Id_Task = 34) "));
    const QString oracle = TMigraBaseDatos::SQLTareasPendientes(INT_PRV_ADO_ORACLE, 12, 34, 56);
    EXPECT_TRUE(oracle.contains(QStringLiteral("(Hist_OT_Detail_PlanTask.MadeDate > TO_Date('1899-12-30', 'yyyy-mm-dd'))")));
    EXPECT_TRUE(oracle.contains(QStringLiteral("AND (OT_Detail_PlanTask.id_otmaster <> 56)")));
    EXPECT_TRUE(oracle.contains(QStringLiteral("AND (Hist_OT_Detail_PlanTask.id_otmaster <> 56)")));
    EXPECT_FALSE(oracle.contains(QLatin1Char('(') + QStringLiteral("Equ_Catalog INNER")));
    const QString access = TMigraBaseDatos::SQLTareasPendientes(INT_PRV_ADO_ACCESS, 12, 34);
    EXPECT_TRUE(access.contains(QStringLiteral("FROM (Equ_Catalog INNER JOIN Equ_Plan")));
    EXPECT_TRUE(access.contains(QStringLiteral("MadeDate > 0)")));
}

class Preventivos : public TSuiteMigracion<fQZ>
{
protected:
    static void SetUpTestSuite()
    {
        TSuiteMigracion<fQZ>::SetUpTestSuite();
        CreaCatalogosGlobales();
        TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
    }
    static void TearDownTestSuite()
    {
        TQZInstalacion::AsignaRutaArchivo({});
        LiberaCatalogosGlobales();
        TSuiteMigracion<fQZ>::TearDownTestSuite();
    }
    void SetUp() override
    {
        TSuiteMigracion<fQZ>::SetUp();
        C().Svr.frmModDatos->AsignaReloj([] { return QDateTime(QDate(2026, 6, 10), QTime(9, 30)); });
        FOrigen = std::make_unique<TOrigenMinimo>();
        FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("Equ_Plan"), {});
    }

    void Sql(const QString &pustSQL)
    {
        QString error;
        C().Svr.frmModDatos->EjecutaSQL(pustSQL, error);
        ASSERT_EQ(error, QString()) << pustSQL.toStdString();
    }
    // Inserts the rows, runs the step and rolls back; false when the step failed.
    bool Corre(std::function<void(TMigraBaseDatos &)> pFilas, std::function<bool(TMigraBaseDatos &)> pPaso,
               std::function<void()> pRevisa)
    {
        bool paso = false;
        C().Corre(FOrigen->Params(), {[&](TMigraBaseDatos &r) {
                      pFilas(r);
                      paso = pPaso(r);
                      pRevisa();
                      return true;
                  }});
        return paso;
    }
    QList<QVariantList> Filas(const QString &pustSQL) { return C().Filas(pustSQL); }
    QVariant Valor(const QString &pustSQL) { return C().Valor(pustSQL); }
    void Semana(const QString &pustSemana)
    {
        // A new database has the option; an empty text takes it away.
        Sql(QStringLiteral("DELETE FROM OPCION WHERE OPC_GRUPO = 'CONFIGURACION' AND OPC_LLAVE = 'DIAS_SEMANA_LABORAL'"));
        if (!pustSemana.isEmpty())
            Sql(QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR) VALUES "
                               "('CONFIGURACION', 'DIAS_SEMANA_LABORAL', 1, '%1')")
                    .arg(pustSemana));
    }
    void Equipo(int pintId, int pintTipo, const QString &pustExtra = {}, const QString &pustValores = {})
    {
        Sql(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, ID_SIS_EQU_TIPO%1) VALUES (%2, %3%4)")
                .arg(pustExtra)
                .arg(pintId)
                .arg(pintTipo)
                .arg(pustValores));
    }
    void Actividad(int pintId, int pintRegimen, int pintPeriodo = 1, int pintFrecuencia = 1, int pintMultiplos = 0)
    {
        Sql(QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, ID_SIS_REGIMEN, ID_SIS_ACT_PERIODO, FRECUENCIA, "
                           "ES_MULTIPLOS) VALUES (%1, %2, %3, %4, %5)")
                .arg(pintId)
                .arg(pintRegimen)
                .arg(pintPeriodo)
                .arg(pintFrecuencia)
                .arg(pintMultiplos));
    }
    // A preventive: id, equipment, activity and further columns with their values.
    void Preventivo(const QString &pustTabla, int pintId, int pintEquipo, int pintActiv, const QString &pustCampos = {},
                    const QString &pustValores = {})
    {
        Sql(QStringLiteral("INSERT INTO %1 (ID_PREVENTIVO, ID_EQUIPO, ID_EQU_PLAN_ACT%2) VALUES (%3, %4, %5%6)")
                .arg(pustTabla, pustCampos)
                .arg(pintId)
                .arg(pintEquipo)
                .arg(pintActiv)
                .arg(pustValores));
    }
    void FueraServicio(int pintId, int pintEquipo, const QString &pustDesde, const QString &pustHasta)
    {
        Sql(QStringLiteral("INSERT INTO EQU_FUERA_SERV (ID_EQU_FUERA_SERV, ID_EQUIPO, FC_DESDE, FC_HASTA) VALUES "
                           "(%1, %2, '%3', '%4')")
                .arg(pintId)
                .arg(pintEquipo)
                .arg(pustDesde, pustHasta));
    }
    // The seal text of a stored FD.
    static QString TextoDeFirma(const QVariant &pFD)
    {
        QString t;
        CifraTexto(pFD.toString(), {}, false, t);
        return t;
    }

    std::unique_ptr<TOrigenMinimo> FOrigen;
};

TEST_F(Preventivos, RegimenYUnidadVienenDelPlanRaizDelOrigen)
{
    FOrigen = std::make_unique<TOrigenMinimo>();
    FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("Equ_Plan"),
                            {{{QStringLiteral("Id_Equ_Plan"), 40}, {QStringLiteral("Id_Ruled"), 2}, {QStringLiteral("Id_PlanUnit"), 7}},
                             {{QStringLiteral("Id_Equ_Plan"), 41}, {QStringLiteral("Id_Ruled"), 1}}});
    QList<QVariantList> activs, hist, lect;
    Corre(
        [&](TMigraBaseDatos &r) {
            r.Relaciones().Agrega(QStringLiteral("Id_Equ_Plan"), 40, QStringLiteral("ID_EQU_PLAN"), 500);
            r.Relaciones().Agrega(QStringLiteral("Id_Equ_Plan"), 41, QStringLiteral("ID_EQU_PLAN"), 501);
            r.Relaciones().Agrega(QStringLiteral("Id_PlanUnit"), 7, QStringLiteral("ID_CAT_PLAN_UNI"), 3);
            Sql(QStringLiteral("INSERT INTO EQU_PLAN (ID_EQU_PLAN, ID_PLAN_RAIZ) VALUES (500, 500)"));
            Sql(QStringLiteral("INSERT INTO EQU_PLAN (ID_EQU_PLAN, ID_PLAN_RAIZ) VALUES (502, 500)"));
            Sql(QStringLiteral("INSERT INTO EQU_PLAN (ID_EQU_PLAN, ID_PLAN_RAIZ) VALUES (501, 501)"));
            Sql(QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, ID_EQU_PLAN, ID_SIS_OT_TIPO, ID_CAT_PLAN_UNI) "
                               "VALUES (600, 502, 3, 9)"));
            Sql(QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, ID_EQU_PLAN, ID_SIS_OT_TIPO, ID_CAT_PLAN_UNI) "
                               "VALUES (601, 501, 2, 9)"));
            Sql(QStringLiteral("INSERT INTO EQU_ACTIV_H (ID_EQU_ACTIV_H, ID_EQU_PLAN_ACT, ID_SIS_OT_TIPO) VALUES (1, 600, 1)"));
            Sql(QStringLiteral("INSERT INTO EQU_ACTIV_H (ID_EQU_ACTIV_H, ID_EQU_PLAN_ACT, ID_SIS_OT_TIPO) VALUES (2, 601, 1)"));
            Equipo(10, 3, QStringLiteral(", ID_EQU_PLAN"), QStringLiteral(", 500"));
            Equipo(11, 3, QStringLiteral(", ID_EQU_PLAN"), QStringLiteral(", 501"));
            Sql(QStringLiteral("INSERT INTO EQU_LECT (ID_EQUIPO, ID_CAT_PLAN_UNI) VALUES (10, 9)"));
            Sql(QStringLiteral("INSERT INTO EQU_LECT (ID_EQUIPO, ID_CAT_PLAN_UNI) VALUES (11, 9)"));
            Sql(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI) VALUES (1, 10, 9)"));
        },
        [](TMigraBaseDatos &r) { return r.ActualizaRegimenUnidad(); },
        [&] {
            activs = Filas(QStringLiteral("SELECT ID_SIS_REGIMEN, ID_CAT_PLAN_UNI FROM EQU_ACTIV WHERE ID_EQU_ACTIV IN "
                                          "(600, 601) ORDER BY ID_EQU_ACTIV"));
            hist = Filas(QStringLiteral("SELECT ID_SIS_OT_TIPO FROM EQU_ACTIV_H WHERE ID_EQU_ACTIV_H IN (1, 2) ORDER BY 1"));
            lect = Filas(QStringLiteral("SELECT E.ID_CAT_PLAN_UNI, L.ID_CAT_PLAN_UNI FROM EQU_LECT E LEFT JOIN LECTURA L "
                                        "ON L.ID_EQUIPO = E.ID_EQUIPO WHERE E.ID_EQUIPO IN (10, 11) ORDER BY E.ID_EQUIPO"));
        });
    ASSERT_EQ(activs.size(), 2);
    EXPECT_EQ(activs[0], (QVariantList{2, 3}));  // the root plan's regime and unit
    EXPECT_EQ(activs[1], (QVariantList{1, 9}));  // no unit in the source: kept
    EXPECT_EQ(hist, (QList<QVariantList>{{1}, {3}}));
    ASSERT_EQ(lect.size(), 2);
    EXPECT_EQ(lect[0], (QVariantList{3, 3}));
    EXPECT_EQ(lect[1][0], 9);
}

TEST_F(Preventivos, FechasFijasPasanAlPeriodoSemanalConSuDia)
{
    QList<QVariantList> activ, prev;
    const bool ok = Corre(
        [&](TMigraBaseDatos &) {
            Semana(QStringLiteral("1111111"));
            Equipo(20, 3);
            Actividad(700, 1, 8, 1);
            // Last maintenance on Monday 2026-03-02.
            Preventivo(QStringLiteral("PREVENTIVO"), 800, 20, 700, QStringLiteral(", FC_ULT_MANTO, ID_SIS_STAT_RUT"),
                       QStringLiteral(", '2026-03-02', 1"));
        },
        [](TMigraBaseDatos &r) { return r.ConfiguraFechasFijas(); },
        [&] {
            activ = Filas(QStringLiteral("SELECT ID_SIS_ACT_PERIODO FROM EQU_ACTIV WHERE ID_EQU_ACTIV = 700"));
            prev = Filas(QStringLiteral("SELECT STAT_AJUSTE_AUTOMATICO, AJUSTE_DIA_SEMANA, FC_SIG_MANTO_AJUSTE, "
                                        "FC_SIG_MANTO, FC_SIG_MANTO_FIN, FC_HR_SIG_MANTO_FIN, FC_SIG_MANTO_ORIG "
                                        "FROM PREVENTIVO WHERE ID_PREVENTIVO = 800"));
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(activ, (QList<QVariantList>{{2}}));
    ASSERT_EQ(prev.size(), 1);
    EXPECT_EQ(prev[0][0], 1);
    EXPECT_EQ(prev[0][1], 8);
    // Weekday 4: the adjusted date is a Thursday.
    EXPECT_EQ(prev[0][2].toDateTime().date().dayOfWeek(), 4);
    EXPECT_EQ(prev[0][4].toDateTime().date(), prev[0][3].toDateTime().date());
    EXPECT_FALSE(prev[0][6].isNull());
}

TEST_F(Preventivos, FechasFijasSinLaOpcionDeLaSemanaTerminaLaCorrida)
{
    TPasoMigracion paso = [&](TMigraBaseDatos &r) {
        Semana({});
        Equipo(20, 3);
        Actividad(700, 1, 6, 1);
        Preventivo(QStringLiteral("PREVENTIVO"), 800, 20, 700);
        return r.ConfiguraFechasFijas();
    };
    EXPECT_FALSE(C().Corre(FOrigen->Params(), {paso}, false));
    const QStringList log = C().LineasLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Error: No se encontró el registro solicitado en la base de datos....")))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("No se encontró el registro solicitado en la base de datos.")));
}

TEST_F(Preventivos, AtrasoPorFueraDeServicio)
{
    QList<QVariantList> filas;
    Corre(
        [&](TMigraBaseDatos &) {
            Equipo(30, 3);  // periods 10-20 and 22-23 of March
            Equipo(31, 11); // one period: the last one
            Equipo(32, 3);  // by readings
            Actividad(710, 1);
            Actividad(711, 2);
            FueraServicio(1, 30, QStringLiteral("2026-03-10"), QStringLiteral("2026-03-20"));
            FueraServicio(2, 30, QStringLiteral("2026-03-22"), QStringLiteral("2026-03-23"));
            FueraServicio(3, 31, QStringLiteral("2026-03-10"), QStringLiteral("2026-03-20"));
            FueraServicio(4, 32, QStringLiteral("2026-03-10"), QStringLiteral("2026-03-20"));
            const QString c = QStringLiteral(", FC_SIG_MANTO_FIN, ATRASO_SUSP");
            Preventivo(QStringLiteral("PREVENTIVO"), 900, 30, 710, c, QStringLiteral(", '2026-03-15', 77"));
            Preventivo(QStringLiteral("PREVENTIVO"), 901, 30, 710, c, QStringLiteral(", '2026-03-21', 77"));
            Preventivo(QStringLiteral("PREVENTIVO"), 902, 30, 710, c, QStringLiteral(", '2026-03-25', 77"));
            Preventivo(QStringLiteral("PREVENTIVO"), 903, 31, 710, c, QStringLiteral(", '2026-03-15', 77"));
            Preventivo(QStringLiteral("PREVENTIVO"), 904, 32, 711, c, QStringLiteral(", '2026-03-15', 77"));
        },
        [](TMigraBaseDatos &r) { return r.ActualizaAtrasoFueraServicio(); },
        [&] {
            filas = Filas(QStringLiteral("SELECT ID_PREVENTIVO, ATRASO_SUSP FROM PREVENTIVO WHERE ID_PREVENTIVO >= 900 "
                                         "AND ID_PREVENTIVO <= 904 ORDER BY 1"));
        });
    EXPECT_EQ(filas, (QList<QVariantList>{{900, 8}, {901, 2}, {902, 77}, {903, 77}, {904, 77}}));
}

TEST_F(Preventivos, EstadosDelUsuarioFechaMaximaYFueraDeServicio)
{
    QMap<int, QVariantList> filas;
    Corre(
        [&](TMigraBaseDatos &) {
            Semana(QStringLiteral("1111100"));
            for (int e : {40, 41, 42})
                Equipo(e, 3);
            Actividad(720, 2, 1, 500, 1);
            Actividad(721, 1);
            const QString c = QStringLiteral(", ID_SIS_STAT_RUT, LECT_SIG_MANTO_FIN, FC_SIG_MANTO_FIN");
            Preventivo(QStringLiteral("PREVENTIVO"), 1000, 40, 720, c, QStringLiteral(", 2, 1500, '2026-04-01'"));
            Preventivo(QStringLiteral("PREVENTIVO"), 1001, 40, 720, c, QStringLiteral(", 2, 1600, '2026-04-01'"));
            const QString m = QStringLiteral(", ID_SIS_STAT_RUT, FC_SIG_MANTO_MAX, FC_SIG_MANTO_ORIG");
            Preventivo(QStringLiteral("PREVENTIVO"), 1002, 41, 721, m, QStringLiteral(", 3, '2026-04-01', '2026-04-05'"));
            Preventivo(QStringLiteral("PREVENTIVO"), 1003, 41, 721, m, QStringLiteral(", 1, '2026-04-01', '2026-04-05'"));
            // Next date on Saturday 2026-03-07: the window ends on Monday the 9th.
            const QString f = QStringLiteral(", ID_SIS_STAT_RUT, FC_ULT_MANTO, FC_SIG_MANTO_ORIG, FC_SIG_MANTO");
            Preventivo(QStringLiteral("PREVENTIVO"), 1004, 42, 721, f,
                       QStringLiteral(", 1, '2026-03-01', '2026-03-07', '2026-03-09'"));
            Equipo(43, 3);
            Preventivo(QStringLiteral("PREVENTIVO"), 1005, 43, 721, f,
                       QStringLiteral(", 1, '2026-03-01', '2026-03-07', '2026-03-09'"));
            FueraServicio(10, 42, QStringLiteral("2026-03-09"), QStringLiteral("2026-03-12"));
            FueraServicio(11, 43, QStringLiteral("2026-03-10"), QStringLiteral("2026-03-12"));
        },
        [](TMigraBaseDatos &r) { return r.ActualizaPreventivosUsuario(); },
        [&] {
            for (const QVariantList &r :
                 Filas(QStringLiteral("SELECT ID_PREVENTIVO, ID_SIS_STAT_RUT, LECT_SIG_NO_DESFASAR, FC_SIG_NO_DESFASAR, "
                                      "FC_SIG_MANTO, LECT_SIG_USUARIO, FC_SIG_MANTO_USUARIO, FC_SIG_FUERA_SERV FROM "
                                      "PREVENTIVO WHERE ID_PREVENTIVO >= 1000 AND ID_PREVENTIVO <= 1005")))
                filas.insert(r[0].toInt(), r.mid(1));
        });
    const QDate fin(2026, 4, 1);
    ASSERT_EQ(filas.size(), 6);
    EXPECT_EQ(filas[1000][0], 8);
    EXPECT_EQ(filas[1000][1].toDouble(), 1500.0);
    EXPECT_EQ(filas[1000][2].toDateTime().date(), fin);
    EXPECT_EQ(filas[1000][3].toDateTime().date(), fin);
    EXPECT_TRUE(filas[1000][4].isNull());
    EXPECT_EQ(filas[1001][0], 2);
    EXPECT_EQ(filas[1001][4].toDouble(), 1600.0);
    EXPECT_EQ(filas[1001][5].toDateTime().date(), fin);
    EXPECT_TRUE(filas[1001][1].isNull());
    EXPECT_EQ(filas[1002][0], 3);
    EXPECT_EQ(filas[1003][0], 5);
    EXPECT_EQ(filas[1004][0], 4);
    EXPECT_EQ(filas[1004][6].toDateTime().date(), QDate(2026, 3, 9));
    EXPECT_EQ(filas[1005][0], 1);
    EXPECT_TRUE(filas[1005][6].isNull());
}

// Next date on Thursday 2026-03-19, a holiday every year since 2020 and once in 2019:
// the window ends on Friday the 20th.
TEST_F(Preventivos, LaVentanaSaltaUnFestivoRecursivoAunqueHayaUnoDeUnAnio)
{
    QMap<int, int> estados;
    Corre(
        [&](TMigraBaseDatos &) {
            Semana(QStringLiteral("1111100"));
            Sql(QStringLiteral("INSERT INTO CAT_FESTIVO (ID_CAT_FESTIVO, FC_FESTIVO, DESC_FESTIVO, ES_RECURSIVO, DIA, "
                               "MES) VALUES (9001, '2019-03-19', 'Festivo de un año', 0, 19, 3)"));
            Sql(QStringLiteral("INSERT INTO CAT_FESTIVO (ID_CAT_FESTIVO, FC_FESTIVO, DESC_FESTIVO, ES_RECURSIVO, DIA, "
                               "MES) VALUES (9002, '2020-03-19', 'Festivo de cada año', 1, 19, 3)"));
            Actividad(721, 1);
            const QString f = QStringLiteral(", ID_SIS_STAT_RUT, FC_ULT_MANTO, FC_SIG_MANTO_ORIG, FC_SIG_MANTO");
            for (int e : {44, 45}) {
                Equipo(e, 3);
                Preventivo(QStringLiteral("PREVENTIVO"), 1000 + e, e, 721, f,
                           QStringLiteral(", 1, '2026-03-01', '2026-03-19', '2026-03-20'"));
            }
            FueraServicio(12, 44, QStringLiteral("2026-03-20"), QStringLiteral("2026-03-25"));
            FueraServicio(13, 45, QStringLiteral("2026-03-23"), QStringLiteral("2026-03-25"));
        },
        [](TMigraBaseDatos &r) { return r.ActualizaPreventivosUsuario(); },
        [&] {
            for (const QVariantList &r : Filas(QStringLiteral(
                     "SELECT ID_PREVENTIVO, ID_SIS_STAT_RUT FROM PREVENTIVO WHERE ID_PREVENTIVO IN (1044, 1045)")))
                estados.insert(r[0].toInt(), r[1].toInt());
        });
    EXPECT_EQ(estados, (QMap<int, int>{{1044, 4}, {1045, 1}}));
}

TEST_F(Preventivos, UnaSemanaSinDiasLaborablesTerminaLaCorrida)
{
    TPasoMigracion paso = [&](TMigraBaseDatos &r) {
        Semana(QStringLiteral("0000000"));
        Equipo(42, 3);
        Actividad(721, 1);
        Preventivo(QStringLiteral("PREVENTIVO_TEMP"), 1004, 42, 721,
                   QStringLiteral(", ID_SIS_STAT_RUT, FC_ULT_MANTO, FC_SIG_MANTO_ORIG"),
                   QStringLiteral(", 1, '2026-03-01', '2026-03-07'"));
        FueraServicio(10, 42, QStringLiteral("2026-03-09"), QStringLiteral("2026-03-12"));
        return r.ActualizaPreventivosTemp();
    };
    EXPECT_FALSE(C().Corre(FOrigen->Params(), {paso}, false));
    EXPECT_TRUE(C().LineasLog().contains(QStringLiteral(
        "La semana laboral \"0000000\" de la opción CONFIGURACION/DIAS_SEMANA_LABORAL no tiene días laborables.")))
        << C().LineasLog().join(QLatin1Char('\n')).toStdString();
}

// Equipment 50 starts with an initial maintenance and its task 3 is pending; task 4 was done;
// equipment 51 starts without one.
TEST_F(Preventivos, MantenimientoInicialDesdeElOrigen)
{
    FOrigen = std::make_unique<TOrigenMinimo>();
    FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("Equ_Plan"),
                            {{{QStringLiteral("Id_Equ_Plan"), 1}, {QStringLiteral("Id_Plan"), 1}}});
    FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("Equ_Catalog"),
                            {{{QStringLiteral("Id_Equipment"), 5}, {QStringLiteral("Id_Equ_Plan"), 1},
                              {QStringLiteral("InitialMaintenance"), true}},
                             {{QStringLiteral("Id_Equipment"), 6}, {QStringLiteral("Id_Equ_Plan"), 1},
                              {QStringLiteral("InitialMaintenance"), false}}});
    FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("Equ_PlanTasks"),
                            {{{QStringLiteral("Id_Task"), 3}, {QStringLiteral("Id_Equ_Plan"), 1}},
                             {{QStringLiteral("Id_Task"), 4}, {QStringLiteral("Id_Equ_Plan"), 1}}});
    FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("History_EquipBuilding"),
                            {{{QStringLiteral("Id_History_EquipBuilding"), 90}, {QStringLiteral("Id_EquipBuilding"), 5}}});
    FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("History_PlanTask"),
                            {{{QStringLiteral("Id_History_PlanTask"), 80}, {QStringLiteral("Id_Task"), 4}}});
    FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("OT_Detail_PlanTask"), {});
    FOrigen->TablaDeEsquema(soQZ9, QStringLiteral("Hist_OT_Detail_PlanTask"),
                            {{{QStringLiteral("Id_OTDetail_PlanTask"), 1}, {QStringLiteral("Id_OTMaster"), 70},
                              {QStringLiteral("Id_History_EquipBuilding"), 90}, {QStringLiteral("Id_History_PlanTask"), 80},
                              {QStringLiteral("MadeDate"), QDateTime(QDate(2020, 1, 2), QTime(0, 0))},
                              {QStringLiteral("Status"), 2}}});
    QMap<int, QVariant> usuario, temp;
    const auto filas = [&](TMigraBaseDatos &r) {
        r.Relaciones().Agrega(QStringLiteral("Id_Equipment"), 5, QStringLiteral("ID_EQUIPO"), 50);
        r.Relaciones().Agrega(QStringLiteral("Id_Equipment"), 6, QStringLiteral("ID_EQUIPO"), 51);
        r.Relaciones().Agrega(QStringLiteral("Id_Task"), 3, QStringLiteral("ID_EQU_ACTIV"), 730);
        r.Relaciones().Agrega(QStringLiteral("Id_Task"), 4, QStringLiteral("ID_EQU_ACTIV"), 731);
        r.Relaciones().Agrega(QStringLiteral("Id_OTMaster"), 70, QStringLiteral("ID_OT_MASTER"), 170);
        Semana(QStringLiteral("1111111"));
        Equipo(50, 3);
        Equipo(51, 3);
        Actividad(730, 1);
        Actividad(731, 1);
        Actividad(732, 1); // no relation row
        for (const QString &t : {QStringLiteral("PREVENTIVO"), QStringLiteral("PREVENTIVO_TEMP")}) {
            const QString c = QStringLiteral(", ES_MANTO_INICIAL, ID_OT_MASTER, ID_SIS_STAT_RUT");
            Preventivo(t, 1100, 50, 730, c, QStringLiteral(", 1, NULL, 1"));
            Preventivo(t, 1101, 50, 731, c, QStringLiteral(", 1, NULL, 1"));
            Preventivo(t, 1102, 50, 732, c, QStringLiteral(", 1, NULL, 1"));
            Preventivo(t, 1103, 51, 730, c, QStringLiteral(", 1, NULL, 1"));
            // The work order of the done line is this row's own: left out.
            Preventivo(t, 1104, 50, 731, c, QStringLiteral(", 1, 170, 1"));
        }
    };
    const auto lee = [&](const QString &t, QMap<int, QVariant> &m, bool estado) {
        for (const QVariantList &r : Filas(QStringLiteral("SELECT ID_PREVENTIVO, ES_MANTO_INICIAL, ID_SIS_STAT_RUT FROM %1 "
                                                          "WHERE ID_PREVENTIVO >= 1100 AND ID_PREVENTIVO <= 1104")
                                               .arg(t)))
            m.insert(r[0].toInt(), estado ? r[2] : r[1]);
    };
    EXPECT_TRUE(Corre(filas, [](TMigraBaseDatos &r) { return r.ActualizaPreventivosUsuario(); },
                      [&] { lee(QStringLiteral("PREVENTIVO"), usuario, false); }));
    EXPECT_EQ(usuario, (QMap<int, QVariant>{{1100, 1}, {1101, 0}, {1102, 0}, {1103, 0}, {1104, 0}}));
    QMap<int, QVariant> estados;
    EXPECT_TRUE(Corre(filas, [](TMigraBaseDatos &r) { return r.ActualizaPreventivosTemp(); }, [&] {
        lee(QStringLiteral("PREVENTIVO_TEMP"), temp, false);
        lee(QStringLiteral("PREVENTIVO_TEMP"), estados, true);
    }));
    EXPECT_EQ(temp, (QMap<int, QVariant>{{1100, 1}, {1101, 0}, {1102, 0}, {1103, 0}, {1104, 1}}));
    // Untouched rows: a NULL status.
    for (const QVariant &e : estados)
        EXPECT_TRUE(e.isNull());
}

TEST_F(Preventivos, EquiposSuEstadoSuHistoriaYSuFirma)
{
    QList<QVariantList> prev, hist, eq, raiz;
    qint64 folio = 0;
    const bool ok = Corre(
        [&](TMigraBaseDatos &r) {
            r.Relaciones().Agrega(QStringLiteral("Id_Equ_OutService"), 4, QStringLiteral("ID_EQU_FUERA_SERV"), 14);
            Sql(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, ID_SIS_EQU_TIPO, LOCALIZACION, ID_EQU_PADRE) VALUES "
                               "(1000002, 20, 'Planta/Nave', 1000001)"));
            Equipo(60, 21,
                   QStringLiteral(", ID_EQU_LOC, ID_EQU_PADRE, CONCATENA, FC_ARRANQUE, ID_EQU_FUERA_SERV"),
                   QStringLiteral(", 1000002, 1000002, 'BOMBA', '2025-02-03', 4"));
            Equipo(61, 3, QStringLiteral(", ID_EQU_LOC, ID_EQU_FUERA_SERV"), QStringLiteral(", 1000002, 5"));
            Sql(QStringLiteral("INSERT INTO EQU_LOC_H (ID_EQU_LOC_H, ID_EQUIPO, LOCALIZACION) VALUES (999, 61, 'antes')"));
            Actividad(740, 1);
            Preventivo(QStringLiteral("PREVENTIVO"), 1200, 60, 740);
            Preventivo(QStringLiteral("PREVENTIVO"), 1201, 61, 740, QStringLiteral(", ESTADO_ACTUAL"), QStringLiteral(", 1"));
            folio = C().Valor(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 30"))
                        .toLongLong();
        },
        [](TMigraBaseDatos &r) { return r.ActualizaEquiposFD(); },
        [&] {
            prev = Filas(QStringLiteral("SELECT ESTADO_ACTUAL FROM PREVENTIVO WHERE ID_PREVENTIVO IN (1200, 1201) ORDER BY ID_PREVENTIVO"));
            hist = Filas(QStringLiteral("SELECT ID_EQUIPO, ID_EQU_LOC_H, ID_EQU_LOC, ID_EQU_PADRE, LOCALIZACION, CONCATENA, "
                                        "FC_CREADA FROM EQU_LOC_H WHERE ID_EQUIPO IN (60, 61) ORDER BY ID_EQUIPO"));
            eq = Filas(QStringLiteral("SELECT ID_EQUIPO, ID_EQU_FUERA_SERV, LOCALIZACION, FD FROM EQUIPO WHERE ID_EQUIPO "
                                      "IN (60, 61, 1000002) ORDER BY ID_EQUIPO"));
            raiz = Filas(QStringLiteral("SELECT FECHA_CREACION, FD FROM EQUIPO WHERE ID_EQUIPO = 1000001"));
        });
    ASSERT_TRUE(ok) << C().LineasLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prev, (QList<QVariantList>{{1}, {0}}));
    ASSERT_EQ(hist.size(), 2);
    EXPECT_EQ(hist[0].mid(0, 6), (QVariantList{60, folio + 1, 1000002, 60, QStringLiteral("Planta/Nave"), QStringLiteral("BOMBA")}));
    EXPECT_EQ(hist[0][6].toDateTime().date(), QDate(2025, 2, 3));
    EXPECT_EQ(hist[1][4], QStringLiteral("antes"));
    ASSERT_EQ(eq.size(), 3);
    EXPECT_EQ(eq[0][1], 14);
    EXPECT_EQ(eq[0][2], QStringLiteral("Planta/Nave"));
    EXPECT_EQ(TextoDeFirma(eq[0][3]),
              QStringLiteral("1000002(/-)*+1000002(/-)*+21(/-)*+BOMBA(/-)*+20250203-000000(/-)*+"));
    EXPECT_TRUE(eq[1][1].isNull()); // no relation row
    EXPECT_EQ(eq[2][3], QString()); // a location
    ASSERT_EQ(raiz.size(), 1);
    EXPECT_EQ(raiz[0][0].toDateTime().date(), QDate(2026, 6, 10));
    // The root's seal covers the date the statement wrote.
    EXPECT_TRUE(TextoDeFirma(raiz[0][1]).contains(QStringLiteral("20260610-000000"))) << TextoDeFirma(raiz[0][1]).toStdString();
}

TEST_F(Preventivos, FirmasDePreventivosYLecturasYConsumos)
{
    QList<QVariantList> cons;
    QString fdPrev, fdTemp, fdLect1, fdLect2, fdEquLect;
    Corre(
        [&](TMigraBaseDatos &) {
            Equipo(70, 3);
            Actividad(750, 1);
            const QString c = QStringLiteral(", ID_SIS_STAT_RUT, ES_ACTIVO, FC_ULT_MANTO");
            Preventivo(QStringLiteral("PREVENTIVO"), 1300, 70, 750, c, QStringLiteral(", 2, 1, '2026-01-05 10:20:30'"));
            Preventivo(QStringLiteral("PREVENTIVO_TEMP"), 1300, 70, 750, c, QStringLiteral(", 2, 1, '2026-01-05'"));
            Sql(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI, ES_INI_MES) VALUES (5, 70, 2, 1)"));
            Sql(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI) VALUES (20001, 70, 2)"));
            Sql(QStringLiteral("INSERT INTO EQU_LECT (ID_EQUIPO, ID_CAT_PLAN_UNI, PROMEDIO) VALUES (70, 2, 12)"));
            Sql(QStringLiteral("INSERT INTO CONSUMO (ID_CONSUMO, ID_OT_MASTER, ID_EQUIPO_H, ID_SIS_RECU_TIPO, NUM_PARTE, "
                               "NOMBRE_PROV) VALUES (1, 5, 6, 2, 'X', 'Y')"));
            Sql(QStringLiteral("INSERT INTO CONSUMO (ID_CONSUMO, ID_OT_MASTER, ID_SIS_RECU_TIPO, NUM_PARTE) VALUES "
                               "(10001, 5, 1, 'P-1')"));
        },
        [](TMigraBaseDatos &r) { return r.ActualizaFirmasFD() && r.ActualizaConsumos(); },
        [&] {
            fdPrev = Valor(QStringLiteral("SELECT FD FROM PREVENTIVO WHERE ID_PREVENTIVO = 1300")).toString();
            fdTemp = Valor(QStringLiteral("SELECT FD FROM PREVENTIVO_TEMP WHERE ID_PREVENTIVO = 1300")).toString();
            fdLect1 = Valor(QStringLiteral("SELECT FD FROM LECTURA WHERE ID_LECTURA = 5")).toString();
            fdLect2 = Valor(QStringLiteral("SELECT FD FROM LECTURA WHERE ID_LECTURA = 20001")).toString();
            fdEquLect = Valor(QStringLiteral("SELECT FD FROM EQU_LECT WHERE ID_EQUIPO = 70")).toString();
            cons = Filas(QStringLiteral("SELECT ID_CONSUMO, NUM_PARTE, NOMBRE_PROV, FD FROM CONSUMO WHERE ID_CONSUMO IN "
                                        "(1, 10001) ORDER BY 1"));
        });
    EXPECT_EQ(TextoDeFirma(fdPrev), QStringLiteral("70(/-)*+750(/-)*+2(/-)*+1(/-)*+20260105-102030(/-)*+"));
    EXPECT_EQ(TextoDeFirma(fdTemp), QStringLiteral("70(/-)*+750(/-)*+2(/-)*+1(/-)*+20260105-000000(/-)*+"));
    EXPECT_EQ(TextoDeFirma(fdLect1), QStringLiteral("70(/-)*+2(/-)*+1(/-)*+"));
    EXPECT_EQ(TextoDeFirma(fdLect2), QStringLiteral("70(/-)*+2(/-)*+"));
    EXPECT_EQ(TextoDeFirma(fdEquLect), QStringLiteral("2(/-)*+12(/-)*+"));
    ASSERT_EQ(cons.size(), 2);
    EXPECT_TRUE(cons[0][1].isNull());
    EXPECT_EQ(cons[0][2], QStringLiteral("X"));
    // Sealed as read: the kind-2 row still with its part number out of the seal's columns.
    EXPECT_EQ(TextoDeFirma(cons[0][3]), QStringLiteral("5(/-)*+6(/-)*+2(/-)*+"));
    EXPECT_EQ(cons[1][1], QStringLiteral("P-1"));
    EXPECT_EQ(TextoDeFirma(cons[1][3]), QStringLiteral("5(/-)*+1(/-)*+"));
}

} // namespace
