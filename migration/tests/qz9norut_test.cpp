// Main-family fix-ups on new main databases (embedded Firebird and MariaDB): the
// non-routine tasks and their history, root plans, preventives of non-routine jobs
// and work orders.
#include <gtest/gtest.h>
#include <QDateTime>
#include "MigraPrueba.h"
#include "QZError.h"
#include "modDatos.h"
#include "modDatosSvrQZComun.h"

namespace {

// Typed tests, run on each engine type, that check migration steps by their effect on the new
// database. Each test builds a small old database in a TOrigenMinimo and hands Corre a lambda that
// receives the migrator. Inside that lambda the test registers old-to-new id relations, inserts
// rows the step needs, calls the step and copies results into locals captured by reference. Most
// expectations are checked on those locals after Corre returns. The first test copies its rows
// from the old tables, while the other three insert theirs straight into the new tables.
QDateTime DT(int a, int m, int d, int h = 0) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

// Base fixture with the SQL and id lookup shortcuts. It depends on the template parameter, so
// inherited members have to be reached through this->, here and in the test bodies, or the
// compiler does not find them.
template <typename M>
class Arreglos : public TSuiteMigracion<fQZ, M::value>
{
protected:
    TCorridaPrueba &K() { return this->C(); }
    // Turns the error text filled in by EjecutaSQL into an exception, so an insert that fails
    // while preparing a case stops the run instead of leaving a later check to fail for an unclear
    // reason. The values go in the order of the placeholders in the statement.
    void Ejecuta(const QString &pustSQL, const QVariantList &pValores = {})
    {
        QString error;
        K().Svr.frmModDatos->EjecutaSQL(pustSQL, error, pValores);
        if (!error.isEmpty())
            throw EQZError(pustSQL + QStringLiteral(": ") + error);
    }
    qint64 Entero(const QString &pustSQL) { return EnteroCampoQZ(K().Valor(pustSQL)); }
    // Table and condition are pasted into the statement as text, not bound, so pass only literals
    // and numbers made by the test.
    int Cuenta(const QString &pustTabla, const QString &pustWhere)
    {
        return int(Entero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(pustTabla, pustWhere)));
    }
    // Translates an old id to its new ID_NORUT. The relation name matters, because pending tasks
    // and history rows are numbered apart and have separate relations. The result starts at -1,
    // which is the value the tests expect for an old id that was not copied.
    qint64 Nuevo(const char *pOrigen, qint64 pintViejo)
    {
        qint64 v = -1;
        K().Relaciones.Busca(QString::fromLatin1(pOrigen), QStringLiteral("ID_NORUT"), pintViejo, v);
        return v;
    }
    // NORUT column of the new row of an old history row.
    QVariant DeHistorico(qint64 pintViejo, const char *pCampo)
    {
        // An old row without a relation makes this search for ID_NORUT = -1. A null result
        // therefore means something only if the new id is also checked to be above 0.
        return K().Valor(QStringLiteral("SELECT %1 FROM NORUT WHERE ID_NORUT = %2")
                             .arg(QString::fromLatin1(pCampo))
                             .arg(Nuevo("Id_History_OtherTask", pintViejo)));
    }
};

template <typename M>
class NoRutinarios : public Arreglos<M>
{
protected:
    // Every case of the history on its own pending task.
    static void Origen(TOrigenMinimo &o)
    {
        // The building flag follows from the id: equipment 10 gives false and 1000001 gives true.
        // The two kinds are translated through different relations, Id_Equipment and Id_Location.
        const auto pendiente = [](int id, const QVariant &ot, int equipo, const QString &larga = {}) {
            return QVariantMap{{"Id_OtherTaskToDo", id}, {"Id_OtMaster", ot}, {"Id_EquipBuilding", equipo},
                               {"Description", QStringLiteral("Tarea %1").arg(id)}, {"LongDescription", larga},
                               {"Priority", 1}, {"MustBeDown", false}, {"ShutdownDays", 0},
                               {"DateToDo", DT(2020, 1, 1)}, {"Id_OTType", 2}, {"IsBuilding", equipo >= 1000001},
                               {"IsMeasure", false}, {"CreatedDate", DT(2019, 12, 1)}};
        };
        const QVariant sinOt;
        // Task 1 has no history, 3 and 4 are in work orders 500 and 501, 6 is on a building, and 8
        // is pending with history. Tasks 2, 5 and 71 to 76 appear only in the history, so their
        // rows have no pending task to be linked to.
        o.TablaDeEsquema(soQZ9, QStringLiteral("Equ_OtherTaskToDo"),
                         {pendiente(1, sinOt, 10, QStringLiteral("Larga 1")), pendiente(3, 500, 10), pendiente(4, 501, 10),
                          pendiente(6, sinOt, 1000001), pendiente(8, sinOt, 10)});
        QList<QVariantMap> historia, extras;
        // Adds one history row and its extra row from a single call. The map is taken by value
        // because take() removes LongDescription from it: that text goes to the history row, and
        // what is left becomes the extra row. Without a LongDescription the history row gets a
        // null.
        const auto h = [&](int id, int tarea, int tipo, int estado, int dia, QVariantMap extra = {}) {
            historia.append({{"Id_History_OtherTask", id}, {"Id_OtherTaskToDo", tarea}, {"Id_EquipBuilding", 10},
                             {"Description", QStringLiteral("Hecha %1").arg(id)}, {"Priority", 1},
                             {"MustBeDown", false}, {"ShutdownDays", 0}, {"DateToDo", DT(2020, 2, dia)},
                             {"Id_OTType", tipo}, {"IsBuilding", false}, {"IsMeasure", false},
                             {"Task_Deleted", false}, {"LongDescription", extra.take("LongDescription")}});
            extra.insert("Id_History_OtherTask", id);
            extra.insert("Id_OtherTaskToDo", tarea);
            extra.insert("StatusTask", estado);
            extra.insert("ShutdownEqu", false);
            extra.insert("ShutdownOther", false);
            extra.insert("ProductionAffected", false);
            // Keeps a shutdown type given by the case, such as the -1 of row 51; the other rows
            // get 1.
            if (!extra.contains("Id_TypeShutdown"))
                extra.insert("Id_TypeShutdown", 1);
            extras.append(extra);
        };
        // The arguments are history id, task, type, state and day of February 2020.
        h(21, 2, 2, 3, 1);
        // Three rows of one task on successive days, to check that each points to the next one.
        h(31, 3, 2, 3, 1);
        h(32, 3, 2, 3, 2);
        h(33, 3, 2, 3, 3);
        // Has a long description and a shutdown text so that a comment and a memo exist to be
        // deleted with the row.
        h(41, 4, 2, 3, 1,
          {{"LongDescription", QStringLiteral("Se va")}, {"ShutdownDescription", QStringLiteral("Paro 41")}});
        h(51, 5, 2, 3, 1, {{"Id_TypeShutdown", -1}});
        // Rows 71 to 75 are of type 1 and go through states 1 to 5, each on a task of its own so
        // that none is linked to another.
        for (int estado = 1; estado <= 5; ++estado)
            h(70 + estado, 70 + estado, 1, estado, estado);
        // Same state as row 72 but type 2, which shows that the fault flag depends on the type as
        // well as on the state.
        h(76, 76, 2, 2, 6);
        h(81, 8, 2, 2, 1, {{"ShutdownDescription", QStringLiteral("Paro 81")}});
        // An extra row of pending task 8 without a history id: history row 81 is joined twice.
        extras.append({{"Id_OtherTaskToDo", 8}, {"StatusTask", 3}, {"ShutdownEqu", false}, {"ShutdownOther", false},
                       {"ProductionAffected", false}, {"Id_TypeShutdown", 1},
                       {"ShutdownDescription", QStringLiteral("Paro pendiente")}});
        o.TablaDeEsquema(soQZ9, QStringLiteral("History_OtherTask"), historia);
        o.TablaDeEsquema(soQZ9, QStringLiteral("History_OtherTask_Extra"), extras);
        // Left without rows, so the work order expected on history rows 31 to 33 can only come
        // through pending task 3.
        o.TablaDeEsquema(soQZ9, QStringLiteral("Hist_OT_Detail_OtherTask"), {});
    }
};
TYPED_TEST_SUITE(NoRutinarios, TMotoresMigracion, TNombreMotorMigracion);

// Runs two steps in order: MigraNoRutinarios copies the tasks, then ActualizaOTNoRutinarios fills
// in work orders from OT_NORUT. The second needs a line that holds a new history id, so that line
// can be inserted only after the first step.
TYPED_TEST(NoRutinarios, HistoryIsCopiedOnceLinkedAndCleaned)
{
    TOrigenMinimo o;
    this->Origen(o);
    bool ok = false, okOt = false;
    QMap<QString, QVariant> v;
    // Stores a result under a short name for the checks after the run. The name is copied into a
    // QString, so the temporary buffers that qPrintable gives in the loops below need to last only
    // for the call.
    const auto guarda = [&](const char *pNombre, const QVariant &pValor) { v.insert(QString::fromLatin1(pNombre), pValor); };
    this->K().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // These must be registered before the step that looks them up. Work order 501 is left out
        // on purpose: row 41, whose task belongs to it, has to disappear.
        r.AgregaRelacion(QStringLiteral("Id_Equipment"), 10, QStringLiteral("ID_EQUIPO"), 5010);
        r.AgregaRelacion(QStringLiteral("Id_Location"), 1000001, QStringLiteral("ID_EQUIPO"), 1000001);
        r.AgregaRelacion(QStringLiteral("Id_OTMaster"), 500, QStringLiteral("ID_OT_MASTER"), 7500);
        // Kept for later because ASSERT_TRUE returns without a value and cannot be used in a
        // lambda that returns bool.
        ok = r.MigraNoRutinarios();
        // A pending task without history.
        const qint64 p1 = this->Nuevo("Id_OtherTaskToDo", 1);
        guarda("p1.status", this->K().Valor(QStringLiteral("SELECT NORUT_STATUS FROM NORUT WHERE ID_NORUT = %1").arg(p1)));
        guarda("p1.descl", this->K().Valor(QStringLiteral("SELECT c.DESCL FROM NORUT n JOIN COMENTARIO c ON "
                                                         "c.ID_COMENTARIO = n.ID_COMENTARIO WHERE n.ID_NORUT = %1")
                                               .arg(p1)));
        guarda("p3", this->Nuevo("Id_OtherTaskToDo", 3));
        guarda("h21.dup", this->DeHistorico(21, "ID_DUPLICA_NO_RUT"));
        guarda("h21.norut", this->Nuevo("Id_History_OtherTask", 21));
        for (int i : {31, 32, 33}) {
            guarda(qPrintable(QStringLiteral("h%1.dup").arg(i)), this->DeHistorico(i, "ID_DUPLICA_NO_RUT"));
            guarda(qPrintable(QStringLiteral("h%1.ot").arg(i)), this->DeHistorico(i, "ID_OT_MASTER"));
            guarda(qPrintable(QStringLiteral("h%1").arg(i)), this->Nuevo("Id_History_OtherTask", i));
        }
        const qint64 h41 = this->Nuevo("Id_History_OtherTask", 41);
        qint64 c41 = -1;
        // The same old history id is also related to the comment made for it. This relation is
        // still found after the row is deleted, which gives the test an id to prove that the
        // comment is gone too.
        this->K().Relaciones.Busca(QStringLiteral("Id_History_OtherTask"), QStringLiteral("ID_COMENTARIO"), 41, c41);
        guarda("h41.c", c41);
        guarda("h41.norut", this->Cuenta(QStringLiteral("NORUT"), QStringLiteral("ID_NORUT = %1").arg(h41)));
        guarda("h41.extra", this->Cuenta(QStringLiteral("NORUT_EXTRA"), QStringLiteral("ID_NORUT = %1").arg(h41)));
        guarda("h41.memo", this->Cuenta(QStringLiteral("NORUT_MEMO"), QStringLiteral("ID_NORUT = %1").arg(h41)));
        guarda("h41.coment", this->Cuenta(QStringLiteral("COMENTARIO"), QStringLiteral("ID_COMENTARIO = %1").arg(c41)));
        guarda("h51.paro", this->DeHistorico(51, "ID_SIS_PARO_TIPO"));
        guarda("h51.norut", this->Nuevo("Id_History_OtherTask", 51));
        guarda("p6.equipo", this->K().Valor(QStringLiteral("SELECT ID_EQUIPO FROM NORUT WHERE ID_NORUT = %1")
                                                .arg(this->Nuevo("Id_OtherTaskToDo", 6))));
        const qint64 h81 = this->Nuevo("Id_History_OtherTask", 81);
        guarda("h81.status", this->DeHistorico(81, "NORUT_STATUS"));
        guarda("h81.dup", this->DeHistorico(81, "ID_DUPLICA_NO_RUT"));
        guarda("p8", this->Nuevo("Id_OtherTaskToDo", 8));
        guarda("h81.memo", this->K().Valor(QStringLiteral("SELECT DESC_PARO FROM NORUT_MEMO WHERE ID_NORUT = %1").arg(h81)));
        guarda("h81.memos", this->Cuenta(QStringLiteral("NORUT_MEMO"), QStringLiteral("ID_NORUT = %1").arg(h81)));
        guarda("h81.extras", this->Cuenta(QStringLiteral("NORUT_EXTRA"), QStringLiteral("ID_NORUT = %1").arg(h81)));

        // The work orders of the lines and the faults.
        this->Ejecuta(QStringLiteral("INSERT INTO OT_NORUT (ID_OT_NORUT, ID_OT_MASTER, ID_NORUT_H) VALUES (1, 9100, %1)")
                          .arg(this->Nuevo("Id_History_OtherTask", 21)));
        okOt = r.ActualizaOTNoRutinarios();
        guarda("h21.ot", this->DeHistorico(21, "ID_OT_MASTER"));
        for (int i = 71; i <= 76; ++i)
            guarda(qPrintable(QStringLiteral("h%1.falla").arg(i)), this->DeHistorico(i, "ES_FALLA"));
        return true;
    }});
    ASSERT_TRUE(ok) << this->K().LineasLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(okOt);
    const auto e = [&](const char *n) { return EnteroCampoQZ(v.value(QString::fromLatin1(n))); };
    // A name that was never stored also gives a null, so a misspelled one would pass this check;
    // keep the names equal to those used with guarda.
    const auto nulo = [&](const char *n) { return v.value(QString::fromLatin1(n)).isNull(); };

    EXPECT_EQ(e("p1.status"), 1);
    EXPECT_EQ(TextoCampoQZ(v.value("p1.descl")), QStringLiteral("Larga 1"));
    // A pending task in a work order is not copied itself.
    EXPECT_EQ(e("p3"), -1);
    // Proves that the row exists, without which the null link checked next would say nothing.
    EXPECT_GT(e("h21.norut"), 0);
    EXPECT_TRUE(nulo("h21.dup"));
    // The chain goes 31 to 32 to 33 and ends there, because pending task 3 has no copy to point
    // to. Row 81 below differs: its pending task 8 is in no work order, is copied, and becomes the
    // target of the link.
    EXPECT_EQ(e("h31.dup"), e("h32"));
    EXPECT_EQ(e("h32.dup"), e("h33"));
    EXPECT_TRUE(nulo("h33.dup"));
    for (const char *ot : {"h31.ot", "h32.ot", "h33.ot"})
        EXPECT_EQ(e(ot), 7500) << ot;
    // The work order of task 4 was not migrated: the row goes with its extra, memo and comment.
    EXPECT_GT(e("h41.c"), 0);
    EXPECT_EQ(e("h41.norut"), 0);
    EXPECT_EQ(e("h41.extra"), 0);
    EXPECT_EQ(e("h41.memo"), 0);
    EXPECT_EQ(e("h41.coment"), 0);
    // The row itself is kept; only its shutdown type of -1 becomes null.
    EXPECT_GT(e("h51.norut"), 0);
    EXPECT_TRUE(nulo("h51.paro"));
    EXPECT_EQ(e("p6.equipo"), 1000001);
    // Joined twice, copied once from the join with its own extra row.
    EXPECT_EQ(e("h81.status"), 2);
    // The link goes to the copy of the pending task, whose id is looked up in the other relation.
    EXPECT_EQ(e("h81.dup"), e("p8"));
    EXPECT_EQ(e("h81.memos"), 1);
    EXPECT_EQ(e("h81.extras"), 1);
    // The joined row that carries history id 81 must win over the one with the text "Paro
    // pendiente". Two joined rows less the one copied give the single skipped record in the log
    // line below.
    EXPECT_EQ(TextoCampoQZ(v.value("h81.memo")), QStringLiteral("Paro 81"));
    EXPECT_TRUE(this->K().LineasLog().contains(
        QStringLiteral("          Se omitieron 1 registros repetidos del histórico de no rutinarios.")));

    EXPECT_EQ(e("h21.ot"), 9100);
    // States 2, 4 and 5 of type 1 count as faults.
    for (const char *s : {"h72.falla", "h74.falla", "h75.falla"})
        EXPECT_EQ(e(s), 1) << s;
    // States 1 and 3 of type 1 do not, nor does state 2 of type 2. Comparing against 1 accepts
    // both 0 and null.
    for (const char *s : {"h71.falla", "h73.falla", "h76.falla"})
        EXPECT_NE(e(s), 1) << s;
    EXPECT_TRUE(this->K().LineasLog().contains(QStringLiteral("Actualizando OT en no rutinarios")));
    EXPECT_TRUE(this->K().LineasLog().contains(QStringLiteral("          Se actualizaron correctamente 1 registros.")));
}

// Inserts root plans with both flags at 0 and a regime already set, adds activities, and checks
// what ActualizaDatosPlanRaiz writes over those starting values.
TYPED_TEST(NoRutinarios, RootPlansTakeRegimeAndFlagsFromTheActivitiesBelow)
{
    TOrigenMinimo o;
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC, {});
    QList<QVariantList> planes;
    this->K().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // A parent of 0 marks a root. Child plan 880031 carries 880003 both as its root and as its
        // parent.
        const QString plan = QStringLiteral("INSERT INTO EQU_PLAN (ID_EQU_PLAN, ID_PLAN_RAIZ, ID_PADRE, RUTA, DESC_EQU_PLAN, "
                                            "ID_SIS_REGIMEN, TIENE_PARO, TIENE_MEDICION) VALUES (:a, :b, :c, 'R', 'P', :d, 0, 0)");
        this->Ejecuta(plan, {880001, 880001, 0, 1}); // no activity
        this->Ejecuta(plan, {880002, 880002, 0, 2}); // by readings, activities by time
        this->Ejecuta(plan, {880003, 880003, 0, 1}); // downtime and measurement under a child plan
        this->Ejecuta(plan, {880031, 880003, 880003, 1});
        this->Ejecuta(plan, {880004, 880004, 0, 2}); // by readings with a reading frequency
        const QString act = QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, ID_EQU_PLAN, ID_SIS_REGIMEN, FREC_LECT, "
                                           "DIAS_PARO, ID_SIS_OT_TIPO, DESC_EQU_ACT) VALUES (:a, :b, :c, :d, :e, :f, 'A')");
        this->Ejecuta(act, {1, 880002, 1, 0, 0, 1});
        // Downtime and measurement come from two different activities of the child plan: this one
        // has 2 downtime days, the next one has work order type 3. Both flags must reach root
        // 880003.
        this->Ejecuta(act, {2, 880031, 1, 0, 2, 1});
        this->Ejecuta(act, {3, 880031, 1, 0, 0, 3});
        this->Ejecuta(act, {4, 880004, 2, 50, 0, 1});
        EXPECT_TRUE(r.ActualizaDatosPlanRaiz());
        // The parent condition leaves out child 880031, and the order by id lets the checks below
        // address the four roots by position.
        planes = this->K().Filas(QStringLiteral("SELECT ID_EQU_PLAN, ID_SIS_REGIMEN, TIENE_PARO, TIENE_MEDICION FROM "
                                                "EQU_PLAN WHERE ID_EQU_PLAN >= 880001 AND ID_PADRE = 0 ORDER BY 1"));
        return true;
    }});
    ASSERT_EQ(planes.size(), 4);
    // A root without activities loses the regime 1 it was inserted with.
    EXPECT_TRUE(planes[0][1].isNull());
    // Plans 880002 and 880004 both start with regime 2. The first has an activity of regime 1 with
    // FREC_LECT 0 and stays at 2; the second has one of regime 2 with FREC_LECT 50 and becomes 3.
    EXPECT_EQ(EnteroCampoQZ(planes[1][1]), 2);
    EXPECT_EQ(EnteroCampoQZ(planes[1][2]), 0);
    EXPECT_EQ(EnteroCampoQZ(planes[2][1]), 1);
    EXPECT_EQ(EnteroCampoQZ(planes[2][2]), 1);
    EXPECT_EQ(EnteroCampoQZ(planes[2][3]), 1);
    EXPECT_EQ(EnteroCampoQZ(planes[3][1]), 3);
    EXPECT_TRUE(this->K().LineasLog().contains(QStringLiteral("Actualizando datos de los planes raíz")));
}

// Checks both effects of ActualizaPreventivosNoRutinarios: old preventive ids in PREVENT_LIST are
// replaced by new ones, and route lines are made for an order from the preventives in its list.
TYPED_TEST(NoRutinarios, PreventiveListsAreTranslatedAndFinishedOrdersGetRouteLines)
{
    TOrigenMinimo o;
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC, {});
    QList<QVariantList> listas;
    QList<QVariantList> rutas;
    int ligas = -1;
    // The client module writes inside the run's transaction: a begin of its own would end the program.
    bool termina = false;
    this->K().Svr.frmModDatos->AsignaTerminaPrograma([&] { termina = true; });
    this->K().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        this->Ejecuta(QStringLiteral("INSERT INTO EQU_PLAN (ID_EQU_PLAN, ID_PLAN_RAIZ, ID_PADRE, RUTA, DESC_EQU_PLAN) "
                                     "VALUES (9001, 9001, 0, 'R1', 'Plan')"));
        this->Ejecuta(QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, ID_EQU_PLAN, FRECUENCIA, DESC_EQU_ACT, "
                                     "ID_SIS_OT_TIPO, ID_SIS_REGIMEN, HR_DURAC) VALUES (70, 9001, 30, 'Aceite', 2, 2, 1)"));
        const QString prev = QStringLiteral("INSERT INTO PREVENTIVO (ID_PREVENTIVO, ID_EQUIPO, ID_EQU_PLAN_ACT, "
                                            "ID_SIS_STAT_RUT, ES_ACTIVO, LECT_SIG_MANTO, ES_MANTO_INICIAL) "
                                            "VALUES (:id, :e, 70, 2, 1, 120, 1)");
        this->Ejecuta(prev, {900, 5});
        this->Ejecuta(prev, {901, 6});
        // Old ids 12 and 15 become 900 and 901. No relation is registered for 99, which is used in
        // a list below.
        r.AgregaRelacion(QStringLiteral("Id_Preventives"), 12, QStringLiteral("ID_PREVENTIVO"), 900);
        r.AgregaRelacion(QStringLiteral("Id_Preventives"), 15, QStringLiteral("ID_PREVENTIVO"), 901);
        // Work orders in state 2 (done), 4 (done) and 1 (not done).
        const QString om = QStringLiteral("INSERT INTO OT_MASTER (ID_OT_MASTER, ID_SIS_OT_STAT) VALUES (:a, :b)");
        const QString nr = QStringLiteral("INSERT INTO NORUT (ID_NORUT, ID_OT_MASTER, FC_NORUT) VALUES (:a, :b, :c)");
        const QString ex = QStringLiteral("INSERT INTO NORUT_EXTRA (ID_NORUT_EXTRA, ID_NORUT, PREVENT_LIST) VALUES (:a, :b, :c)");
        const QString on = QStringLiteral("INSERT INTO OT_NORUT (ID_OT_NORUT, ID_OT_MASTER, ID_EQUIPO_H, ID_NORUT_H, "
                                          "FC_REALIZADA) VALUES (:a, :b, 7, :c, :d)");
        // Each case gives work order, state, old list and date done. The first list mixes a blank
        // after a comma with an unknown id, and the last date is a null that still carries the
        // date type.
        const QList<std::tuple<int, int, QString, QVariant>> casos{
            {9200, 2, QStringLiteral("12, 15,99"), DT(2024, 3, 6, 9)},
            {9201, 4, QStringLiteral("12"), DT(2024, 3, 6, 9)},
            {9202, 1, QStringLiteral("15"), QVariant(QMetaType(QMetaType::QDateTime))}};
        // Shifts the ids of each case, so the third one uses 9302, 9402 and 9502, and the lists
        // read back by id come out in the order of the cases.
        int k = 0;
        for (const auto &[ot, estado, lista, hecho] : casos) {
            this->Ejecuta(om, {ot, estado});
            this->Ejecuta(nr, {9300 + k, ot, DT(2024, 3, 1)});
            this->Ejecuta(ex, {9400 + k, 9300 + k, lista});
            this->Ejecuta(on, {9500 + k, ot, 9300 + k, hecho});
            ++k;
        }
        EXPECT_TRUE(r.ActualizaPreventivosNoRutinarios());
        listas = this->K().Filas(QStringLiteral("SELECT ID_NORUT_EXTRA, PREVENT_LIST FROM NORUT_EXTRA "
                                                "WHERE ID_NORUT_EXTRA >= 9400 ORDER BY 1"));
        // The inner join returns a route line only if its activity snapshot exists in EQU_ACTIV_H,
        // so a line without one would be missing from the result.
        rutas = this->K().Filas(QStringLiteral("SELECT r.ID_OT_MASTER, a.ID_EQU_PLAN_ACT, r.FC_REALIZADA, r.LEC_PROGRAMADA "
                                               "FROM OT_RUT r JOIN EQU_ACTIV_H a ON a.ID_EQU_ACTIV_H = r.ID_EQU_ACTIV_H "
                                               "ORDER BY 1"));
        // Equipment 7 is that of the non-routine line; the preventives in the list are on 5 and 6.
        ligas = this->Cuenta(QStringLiteral("OT_EQU"), QStringLiteral("ID_OT_MASTER = 9200 AND ID_EQUIPO_H = 7"));
        return true;
    }});
    ASSERT_EQ(listas.size(), 3) << this->K().LineasLog().join(QLatin1Char('\n')).toStdString();
    // From "12, 15,99" the blank is dropped, 12 and 15 are translated and 99 is left out.
    EXPECT_EQ(TextoCampoQZ(listas[0][1]), QStringLiteral("900,901"));
    EXPECT_EQ(TextoCampoQZ(listas[1][1]), QStringLiteral("900"));
    // The list is translated even though its work order is not done; the state matters only for
    // the route lines.
    EXPECT_EQ(TextoCampoQZ(listas[2][1]), QStringLiteral("901"));
    // Only the done order in state 2 gets route lines (one line per activity snapshot).
    ASSERT_FALSE(rutas.isEmpty());
    for (const QVariantList &f : rutas) {
        EXPECT_EQ(EnteroCampoQZ(f[0]), 9200);
        // The date is the one on the OT_NORUT line, 6 March at 9:00, and not the 1 March of the
        // task.
        EXPECT_EQ(f[2].toDateTime(), DT(2024, 3, 6, 9));
    }
    EXPECT_EQ(ligas, 1);
    EXPECT_FALSE(termina);
}

// Checks that ActualizaOrdenesTrabajo recalculates type, downtime and activity count from the
// route and non-routine lines of each work order.
TYPED_TEST(NoRutinarios, WorkOrdersTakeTypeDowntimeAndActivityCount)
{
    TOrigenMinimo o;
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC, {});
    QList<QVariantList> ordenes;
    this->K().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // Type and count start at 9, a value expected in no result, so a column that the step
        // leaves alone shows up. Order 9602 gets no lines, to check the empty case.
        for (int ot : {9600, 9601, 9602, 9603})
            this->Ejecuta(QStringLiteral("INSERT INTO OT_MASTER (ID_OT_MASTER, ID_SIS_OT_STAT, ID_SIS_OT_TIPO, TIENE_PARO, "
                                         "ACTIVIDADES_EN_OT) VALUES (:a, 1, 9, 0, 9)"),
                          {ot});
        this->Ejecuta(QStringLiteral("INSERT INTO EQU_ACTIV_H (ID_EQU_ACTIV_H, ID_EQU_PLAN_ACT, ID_SIS_OT_TIPO, DIAS_PARO) "
                                     "VALUES (9700, 70, 1, 0)"));
        const QString nr = QStringLiteral("INSERT INTO NORUT (ID_NORUT, ID_SIS_TIPO_OT, DIAS_PARO) VALUES (:a, :b, :c)");
        this->Ejecuta(nr, {9800, 2, 0});
        this->Ejecuta(nr, {9801, 1, 0});
        // The only source of downtime in this test, and only order 9603 uses it.
        this->Ejecuta(nr, {9802, 1, 3});
        const QString rut = QStringLiteral("INSERT INTO OT_RUT (ID_OT_RUT, ID_OT_MASTER, ID_EQU_ACTIV_H) VALUES (:a, :b, 9700)");
        const QString on = QStringLiteral("INSERT INTO OT_NORUT (ID_OT_NORUT, ID_OT_MASTER, ID_NORUT_H) VALUES (:a, :b, :c)");
        int id = 1;
        for (int ot : {9600, 9601, 9603, 9603, 9603})
            this->Ejecuta(rut, {id++, ot});
        for (const auto &[ot, n] : QList<std::pair<int, int>>{{9600, 9800}, {9601, 9801}, {9603, 9801}, {9603, 9802}})
            this->Ejecuta(on, {id++, ot, n});
        EXPECT_TRUE(r.ActualizaOrdenesTrabajo());
        ordenes = this->K().Filas(QStringLiteral("SELECT ID_OT_MASTER, ID_SIS_OT_TIPO, TIENE_PARO, ACTIVIDADES_EN_OT "
                                                 "FROM OT_MASTER WHERE ID_OT_MASTER >= 9600 ORDER BY 1"));
        return true;
    }});
    ASSERT_EQ(ordenes.size(), 4);
    // Columns are order, type, downtime and count. Order 9600 mixes a route activity of type 1
    // with a task of type 2 and becomes 6, while 9601 has type 1 on both sides and stays 1. Order
    // 9603 has 3 route and 2 non-routine lines, so 5 activities, and takes its downtime from task
    // 9802. Order 9602 falls to 0 throughout.
    const QList<QList<qint64>> esperado{{9600, 6, 0, 2}, {9601, 1, 0, 2}, {9602, 0, 0, 0}, {9603, 1, 1, 5}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(EnteroCampoQZ(ordenes[i][c]), esperado[i][c]) << i << "," << c;
    EXPECT_TRUE(this->K().LineasLog().contains(QStringLiteral("Actualizando órdenes de trabajo")));
}

} // namespace
