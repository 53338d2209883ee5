// The main family's driver: catalogues, trees, equipment, location paths, lists, pictures.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include "QZSettings.h"
#include "grFuncGral.h"
#include "modImagenPublico.h"
#include "MigraPrueba.h"
#include "QZOrigenPrueba.h"
#include "modDatos.h"

namespace {

// Filters the table of PasosQZ9 by number and wraps each match with PasoDriverQZ9. The result
// follows the table's order, not that of pOtros, and a number that is both in the range and in
// pOtros is added once. Pasos(1, 67, {82, 86}) therefore runs 1 to 67, then 82, then 86.
QList<TPasoMigracion> Pasos(int pintDesde, int pintHasta, const QList<int> &pOtros = {})
{
    QList<TPasoMigracion> r;
    for (const TPasoNumerado &p : PasosQZ9())
        if ((p.intNumero >= pintDesde && p.intNumero <= pintHasta) || pOtros.contains(p.intNumero))
            r.append(PasoDriverQZ9(p));
    return r;
}

QString Cnc(const QString &pustTexto) { return QStringLiteral("CONCATENA = '%1'").arg(pustTexto); }

// The whole base of the fixture, committed: one target per engine.
template <typename TMaria>
class BaseQZ9 : public TSuiteMigracion<fQZ, TMaria::value>
{
protected:
    // Migrates once per engine and lets the test read the committed rows. The base suite goes
    // first because FDestino, dereferenced below, belongs to it.
    static void SetUpTestSuite()
    {
        TSuiteMigracion<fQZ, TMaria::value>::SetUpTestSuite();
        FOrigen = new TOrigenPrueba(soQZ9, TFormaOrigenPrueba::Preparada);
        TCorridaPrueba c(*TSuiteMigracion<fQZ, TMaria::value>::FDestino);
        // The last argument is false so that a run whose steps all succeed is committed. With the
        // default, Corre returns false and the target is rolled back even after every step
        // returned true, which is what the TrasRollback tests rely on.
        FbolCorrio = c.Corre(FOrigen->Params(), Pasos(1, 67, {82, 86}), false);
        // The runner c is local, so its flag and its log are copied to the static fields before it
        // goes out of scope.
        FbolLigada = c.Run.bLigadaKeb();
        FLog = c.LineasLog();
    }
    static void TearDownTestSuite()
    {
        // The source goes before the base suite is torn down, in the reverse order of the set-up.
        // The exchange leaves the pointer null, and deleting a null pointer does nothing if the
        // set-up stopped before creating the source.
        delete std::exchange(FOrigen, nullptr);
        TSuiteMigracion<fQZ, TMaria::value>::TearDownTestSuite();
    }
    QVariant V(const QString &pustSQL) { return this->C().Valor(pustSQL); }
    static inline TOrigenPrueba *FOrigen = nullptr;
    // This starts as false and FbolLigada as true, the opposite of what the test expects, so a
    // set-up that stops early cannot pass for a good run. Being static members of a template, each
    // engine has its own set.
    static inline bool FbolCorrio = false;
    static inline bool FbolLigada = true;
    static inline QStringList FLog;
};
using Motores = ::testing::Types<std::false_type, std::true_type>;
TYPED_TEST_SUITE(BaseQZ9, Motores);

TYPED_TEST(BaseQZ9, TheBaseStepsCommitWithTheirValues)
{
    // Stops here when the run failed, with its whole log as the message; otherwise each query
    // below would fail too and hide the cause.
    ASSERT_TRUE(this->FbolCorrio) << this->FLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(this->FbolLigada);
    struct TCaso
    {
        const char *sql;
        QVariant esperado;
    };
    // A path starts with a comma and writes each id followed by a space and a comma, from the
    // nearest location up to the root. A location's path starts with itself, an equipment's with
    // the location that holds it: M-7 sits in 1000003, which hangs from 1000002, which hangs from
    // 1000001.
    const TCaso casos[] = {
        // every language row of a type or an origin shares the English row's id
        {"SELECT COUNT(DISTINCT ID_CAT_EQU_TIPOEQU) FROM CAT_EQU_TIPOEQU WHERE DESC_CAT_EQU_TIPOEQU IN "
         "('Pump', 'Bomba', 'Bomba PT')", 1},
        {"SELECT COUNT(*) FROM CAT_EQU_TIPOEQU WHERE DESC_CAT_EQU_TIPOEQU IN ('Pump', 'Bomba', 'Bomba PT')", 3},
        {"SELECT COUNT(DISTINCT ID_CAT_TIPO_ESPECIF) FROM CAT_TIPO_ESPECIF WHERE DESC_CAT_TIPO_ESPECIF IN "
         "('Pump', 'Bomba', 'Bomba PT')", 1},
        {"SELECT MIN(ID_CAT_FALLA_ORIGEN) FROM CAT_FALLA_ORIGEN WHERE DESC_FALLA_ORIGEN IN ('Wear', 'Desgaste')", 11},
        {"SELECT MAX(ID_CAT_FALLA_ORIGEN) FROM CAT_FALLA_ORIGEN WHERE DESC_FALLA_ORIGEN IN ('Wear', 'Desgaste')", 11},
        // users 1 and 2 stay the new database's own
        {"SELECT MIN(ID_USUARIOS) FROM USUARIOS WHERE NOMBRE_USUARIOS IN ('Maria', 'John')", 3},
        // the root plan's -1 parent is 0, the other hangs from it
        {"SELECT ID_PADRE FROM EQU_PLAN WHERE DESC_EQU_PLAN = 'Plan bombas'", 0},
        {"SELECT COUNT(*) FROM EQU_PLAN p JOIN EQU_PLAN r ON p.ID_PADRE = r.ID_EQU_PLAN "
         "WHERE p.DESC_EQU_PLAN = 'Mensual' AND r.DESC_EQU_PLAN = 'Plan bombas'", 1},
        // paths: a location under the root, equipment in the root, equipment two levels down
        {"SELECT RUTA_IDS_LOCALIZACION FROM EQUIPO WHERE ID_EQUIPO = 1000002", ",1000002 ,1000001 ,"},
        {"SELECT RUTA_IDS_LOCALIZACION FROM EQUIPO WHERE CAMPO1 = 'B-200'", ",1000001 ,"},
        {"SELECT RUTA_IDS_LOCALIZACION FROM EQUIPO WHERE CAMPO1 = 'M-7'", ",1000003 ,1000002 ,1000001 ,"},
        {"SELECT ID_EQU_LOC FROM EQUIPO WHERE ID_EQUIPO = 1000003", 1000002},
        // the parent of sub-equipment and the locations that hold equipment
        {"SELECT TIENE_EQUIPOS FROM EQUIPO WHERE CAMPO1 = 'B-100'", 1},
        {"SELECT TIENE_EQUIPOS FROM EQUIPO WHERE CAMPO1 = 'M-7'", 0},
        {"SELECT COUNT(*) FROM EQUIPO p JOIN EQUIPO h ON h.ID_EQU_PADRE = p.ID_EQUIPO "
         "WHERE h.CAMPO1 = 'M-7' AND p.CAMPO1 = 'B-100'", 1},
        {"SELECT TIENE_EQUIPOS FROM EQUIPO WHERE ID_EQUIPO = 1000001", 1},
        {"SELECT TIENE_EQUIPOS FROM EQUIPO WHERE ID_EQUIPO = 1000003", 1},
        // the update pass translates a location's relation columns
        {"SELECT COUNT(*) FROM EQUIPO e JOIN COMENTARIO c ON c.ID_COMENTARIO = e.ID_COMENTARIO "
         "WHERE e.ID_EQUIPO = 1000002", 1},
        {"SELECT COUNT(*) FROM EQUIPO e JOIN CAT_CC c ON c.ID_CAT_CC = e.ID_CAT_CC WHERE e.ID_EQUIPO = 1000002", 1},
    };
    for (const TCaso &c : casos) {
        const QVariant v = this->V(QString::fromUtf8(c.sql));
        // The type of the expected value picks the comparison. Integers are compared as 64-bit
        // numbers, so the numeric type an engine returns for COUNT or MIN does not matter; the
        // paths are compared as text, blanks included.
        if (c.esperado.typeId() == QMetaType::Int)
            EXPECT_EQ(v.toLongLong(), c.esperado.toLongLong()) << c.sql;
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.sql;
    }
}

// One target for the runs that roll back: it stays as it was created.
class TrasRollback : public TSuiteMigracion<fQZ>
{
protected:
    // Taken before and after a run to show that the rollback left the table with the same number
    // of rows.
    int Equipos() { return C().Valor(QStringLiteral("SELECT COUNT(*) FROM EQUIPO")).toInt(); }
    static TPasoMigracion Sql(const QString &pustSQL)
    {
        // Makes a step out of one SQL statement, run through the migration's own data module so
        // that it sees the rows of earlier steps and is rolled back with them. The text is
        // captured by value because the step runs after Sql has returned. Any error text makes the
        // step fail, which ends the run.
        return [pustSQL](TMigraBaseDatos &r) {
            QString e;
            r.DatosSvrAsistente()->frmModDatos->EjecutaSQL(pustSQL, e);
            return e.isEmpty();
        };
    }
};

TEST(PasosQZ9, ACataloguesOnlyRunMovesTheProgressForTheStepsItLeavesOut)
{
    TMigraBaseDatos r;
    QList<int> general;
    r.OnMuestraProgresoGeneral = [&](TMigraBaseDatos *, int e) { general.append(e); };
    int corridas = 0;
    // The third value is how many times the general progress must move when the step is left out,
    // the field read below as intSaltosCatalogos.
    const TPasoNumerado p{70, [&](TMigraBaseDatos &) { return ++corridas > 0; }, 6};
    r.SetbSoloCatalogosM(true);
    EXPECT_TRUE(PasoDriverQZ9(p)(r));
    EXPECT_EQ(corridas, 0);
    // The parentheses matter: this is a list of six ones, while braces would give the two values 6
    // and 1. The skipped step reports success and sends six moves of 1, so the progress still
    // advances by the same amount.
    EXPECT_EQ(general, QList<int>(6, 1));
    r.SetbSoloCatalogosM(false);
    EXPECT_TRUE(PasoDriverQZ9(p)(r));
    EXPECT_EQ(corridas, 1);
    // the table keeps every step in order, the base ones built
    const QList<TPasoNumerado> t = PasosQZ9();
    // Number n must sit at index n - 1, because the loop over intSaltosCatalogos below finds its
    // steps by position. Adding or removing a step means changing this count and the numbers
    // passed to Pasos throughout the tests.
    ASSERT_EQ(t.size(), 86);
    for (int i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t.at(i).intNumero, i + 1);
        if (i + 1 <= 67 || i + 1 == 82 || i + 1 == 86)
            EXPECT_TRUE(bool(t.at(i).Paso)) << i + 1;
    }
    for (const int n : {33, 34, 38, 45, 51, 58, 61, 62, 63, 71, 72, 73, 83})
        EXPECT_EQ(t.at(n - 1).intSaltosCatalogos, 1) << n;
}

TEST_F(TrasRollback, TheLastStepMakesEveryOldWeekdayPeriodWeekly)
{
    TOrigenPrueba o(soQZ9, TFormaOrigenPrueba::Preparada);
    QList<QVariantList> periodos;
    QList<TPasoMigracion> p = Pasos(1, 30);
    // Two old values are prepared: every period that is set becomes 11, then the activity with the
    // lowest id gets 10. Step 86 must turn both into 2, so the DISTINCT query has to return a
    // single row; a period left null would show up as a second one.
    p << Sql(QStringLiteral("UPDATE EQU_ACTIV SET ID_SIS_ACT_PERIODO = 11 WHERE ID_SIS_ACT_PERIODO IS NOT NULL"))
      << Sql(QStringLiteral("UPDATE EQU_ACTIV SET ID_SIS_ACT_PERIODO = 10 WHERE ID_EQU_ACTIV = "
                            "(SELECT MIN(ID_EQU_ACTIV) FROM EQU_ACTIV)"))
      << Pasos(86, 86) << [&](TMigraBaseDatos &) {
             // The values are read in a last step, inside the run, since the rollback has already
             // undone them when Corre returns.
             periodos = C().Filas(QStringLiteral("SELECT DISTINCT ID_SIS_ACT_PERIODO FROM EQU_ACTIV"));
             return true;
         };
    EXPECT_FALSE(C().Corre(o.Params(), p));
    ASSERT_EQ(periodos.size(), 1);
    EXPECT_EQ(periodos.at(0).at(0).toInt(), 2);
}

TEST_F(TrasRollback, AFailingParentUpdateEndsTheRun)
{
    TOrigenPrueba o(soQZ9, TFormaOrigenPrueba::Preparada);
    const int antes = Equipos();
    // Arms the failure before any migration step: the first statement that matches the pattern
    // fails with the given text. It has to be the first step of the list, or the parent update
    // could already have run.
    QList<TPasoMigracion> p{[](TMigraBaseDatos &r) {
        r.DatosSvrAsistente()->frmModDatos->FallaEnesima(QStringLiteral("^UPDATE EQUIPO SET ID_EQU_LOC"), 1,
                                                         QStringLiteral("falla inyectada"));
        return true;
    }};
    p += Pasos(1, 32);
    bool despues = false;
    // Assigns and returns true, so the flag tells whether the run got past the failing step.
    p.append([&](TMigraBaseDatos &) { return despues = true; });
    // Commit is allowed here, so the unchanged count below is due to the failure and not to the
    // default rollback.
    EXPECT_FALSE(C().Corre(o.Params(), p, false));
    EXPECT_FALSE(despues);
    EXPECT_TRUE(C().LineasLog().contains(QStringLiteral("falla inyectada")));
    // The injected text is logged first and the general message closes the log. Both are compared
    // as whole lines.
    EXPECT_EQ(C().LineasLog().last(), QStringLiteral("Se encontró un error en el proceso de importación de base de datos."));
    EXPECT_EQ(Equipos(), antes);
}

TEST_F(TrasRollback, PathsOfBrokenChainsAndACycle)
{
    TOrigenPrueba o(soQZ9, TFormaOrigenPrueba::Preparada);
    const int antes = Equipos();
    QList<QVariantList> rutas;
    QList<TPasoMigracion> p = Pasos(1, 32);
    // B-200 in a location that is not there; Nave 1 under one that is not there.
    p << Sql(QStringLiteral("UPDATE EQUIPO SET ID_EQU_LOC = 999 WHERE (CAMPO1 = 'B-200') OR (ID_EQUIPO = 1000002)"))
      << Pasos(82, 82)
      << [&](TMigraBaseDatos &) {
             rutas = C().Filas(QStringLiteral("SELECT ID_EQUIPO, RUTA_IDS_LOCALIZACION FROM EQUIPO "
                                              "WHERE (CAMPO1 IN ('B-200', 'M-7')) OR (ID_EQUIPO = 1000003) "
                                              "ORDER BY ID_EQUIPO"));
             return true;
         };
    EXPECT_FALSE(C().Corre(o.Params(), p));
    ASSERT_EQ(rutas.size(), 3);
    // The walk goes up from 1000003 to 1000002 and stops at 999, which has no row, so the ids
    // found until then are kept. B-200 points straight at 999 and gets the bare comma. A broken
    // chain is logged but does not fail the step.
    EXPECT_EQ(rutas.at(0).at(1).toString(), QStringLiteral(",1000003 ,1000002 ,")); // M-7
    EXPECT_EQ(rutas.at(1).at(1).toString(), QStringLiteral(","));                    // B-200
    EXPECT_EQ(rutas.at(2).at(1).toString(), QStringLiteral(",1000003 ,1000002 ,"));
    EXPECT_TRUE(C().LineasLog().contains(QStringLiteral(
        "          La localización 1000002 no tiene su localización padre 999 en el árbol de localizaciones.")));

    // Nave 1 and Línea A hang from each other.
    p = Pasos(1, 32);
    // Location 1000003 already hangs from 1000002, so this one update closes the loop. Unlike a
    // missing parent, a cycle makes step 82 fail: the step after it does not run and nothing is
    // committed.
    p << Sql(QStringLiteral("UPDATE EQUIPO SET ID_EQU_LOC = 1000003 WHERE ID_EQUIPO = 1000002")) << Pasos(82, 82);
    bool despues = false;
    p.append([&](TMigraBaseDatos &) { return despues = true; });
    EXPECT_FALSE(C().Corre(o.Params(), p, false));
    EXPECT_FALSE(despues);
    // Filtered by a fragment because the start of the line is left open, and one or more such
    // lines are accepted.
    EXPECT_TRUE(C().LineasLog().filter(QStringLiteral("forma un ciclo en el árbol de localizaciones.")).size() >= 1);
    EXPECT_EQ(Equipos(), antes);
}

TEST_F(TrasRollback, TheOldGenericFaultOriginsAreRenamed)
{
    TOrigenMinimo o;
    const auto fila = [](int id, const char *idioma, const char *texto) {
        return QVariantMap{{QStringLiteral("Id_OriginFault"), id}, {QStringLiteral("Id_Language"), idioma},
                           {QStringLiteral("Description"), QString::fromUtf8(texto)}};
    };
    // Id 13 carries the old text in two languages and both rows must change, while id 14 with
    // "Otro 7" must come through as it is. The ids are kept, and the languages EN and ES become 1
    // and 2.
    o.TablaDeEsquema(soQZ9, QStringLiteral("Cat_OriginFault"),
                     {fila(13, "EN", "Otro 3"), fila(13, "ES", "Otro 3"), fila(14, "EN", "Otro 7")});
    QList<QVariantList> filas;
    EXPECT_FALSE(C().Corre(o.Params(), Pasos(12, 12) << [&](TMigraBaseDatos &) {
        filas = C().Filas(QStringLiteral("SELECT ID_CAT_FALLA_ORIGEN, ID_SIS_IDIOMA, DESC_FALLA_ORIGEN FROM "
                                         "CAT_FALLA_ORIGEN WHERE ID_CAT_FALLA_ORIGEN BETWEEN 11 AND 15 ORDER BY 1, 2"));
        return true;
    }));
    QStringList t;
    for (const QVariantList &f : filas)
        t.append(QStringLiteral("%1 %2 %3").arg(f.at(0).toString(), f.at(1).toString(), f.at(2).toString()));
    EXPECT_EQ(t, (QStringList{QStringLiteral("13 1 Otro 03"), QStringLiteral("13 2 Otro 03"),
                              QStringLiteral("14 1 Otro 7")}));
}

TEST_F(TrasRollback, ALinkOfApplicationTwoMarksTheSourceAsLinked)
{
    for (const int aplicacion : {2, 3}) {
        TOrigenMinimo o;
        o.Tabla(QStringLiteral("ConexionesExternas"), {{QStringLiteral("Aplicacion"), TTipoJet::Entero}},
                {{aplicacion}});
        // No steps are given, so the flag comes from what Corre does by itself with the source.
        // The second pass, with application 3, also shows that a true value from the first pass is
        // not carried over.
        C().Corre(o.Params(), {});
        EXPECT_EQ(C().Run.bLigadaKeb(), aplicacion == 2) << aplicacion;
    }
}

TEST_F(TrasRollback, EquipmentPicturesAreReadInBlocksFromTheHighestId)
{
    TOrigenMinimo o;
    QList<QVariantMap> filas;
    // The ids sit on the block edges. A block spans 101 ids counted down from its top: 250 to 150,
    // then 149 to 49, and the last one is cut at the lowest id, 48 to 1. An error of one in a
    // limit would change the recorded statements.
    for (const int id : {1, 48, 49, 150, 250})
        filas.append({{QStringLiteral("Id_Images"), id}, {QStringLiteral("Description"), QStringLiteral("f%1").arg(id)}});
    o.TablaDeEsquema(soQZ9, QStringLiteral("Images_Equ"), filas);
    QStringList lecturas;
    bool igual = false;
    QString ruta;
    const TMapeoMigracion &m = Mapeo(soQZ9, 50);
    EXPECT_FALSE(C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        const bool ok = r.MigraImagenesEquipos(m.Tabla, m.Campos, QString(m.Filtro));
        lecturas = r.DataADO()->SentenciasGrabadas().filter(QStringLiteral("FROM Images_Equ WHERE"));
        // a server source keeps its pictures in the same database
        TConnectionParams p = r.ADOConParams();
        p.Proveedor = 0;
        r.SetADOConParams(p);
        QString e;
        igual = r.CambiaArchivoImagenes(true, e) && r.ADOConParams().Data_Source == p.Data_Source;
        return ok;
    }}));
    EXPECT_EQ(lecturas, (QStringList{
                            QStringLiteral("SELECT * FROM Images_Equ WHERE ((Id_Images >= 150) AND (Id_Images <= 250))"),
                            QStringLiteral("SELECT * FROM Images_Equ WHERE ((Id_Images >= 49) AND (Id_Images <= 149))"),
                            QStringLiteral("SELECT * FROM Images_Equ WHERE ((Id_Images >= 1) AND (Id_Images <= 48))")}));
    EXPECT_TRUE(igual);
    EXPECT_TRUE(C().LineasLog().contains(QStringLiteral("          Se migraron correctamente 2 registros.")));
}

TEST_F(TrasRollback, AMissingPictureFileSkipsItsPicturesAndTheRunGoesOn)
{
    TOrigenPrueba o(soQZ9, TFormaOrigenPrueba::Preparada);
    // Removed before the run starts; the rest of the source stays in place, so the other steps
    // have their data.
    ASSERT_TRUE(QFile::remove(o.ArchivoImagenes()));
    int imagenes = -1;
    bool despues = false;
    QList<TPasoMigracion> p = Pasos(1, 32, {47});
    p << [&](TMigraBaseDatos &) {
        imagenes = C().Valor(QStringLiteral("SELECT COUNT(*) FROM IMAGENES")).toInt();
        return despues = true;
    };
    EXPECT_FALSE(C().Corre(o.Params(), p));
    EXPECT_TRUE(despues);
    // The first count was taken inside the run after step 47, the second after the rollback. Being
    // equal, they show that the step added no picture, whatever rows the new database brings of
    // its own.
    EXPECT_EQ(imagenes, C().Valor(QStringLiteral("SELECT COUNT(*) FROM IMAGENES")).toInt());
    EXPECT_EQ(C().LineasLog().filter(QStringLiteral("No se pudo abrir el archivo de imágenes ")).size(), 1);
}

// An Access source named as installations name it: its picture file is the name with a last
// "2", which may be missing or unreadable; the data still migrates, and one line says why the
// pictures did not.
TEST_F(TrasRollback, ASourceNamedPlantaMdbMigratesItsRowsWithoutAReadablePictureFile)
{
    TOrigenPrueba o(soQZ9, TFormaOrigenPrueba::Preparada);
    CompruebaSinArchivoImagenes(C(), o, Pasos(1, 67, {82, 86}), soQZ9, QStringLiteral("planta.mdb"),
                                {QStringLiteral("IMAGENES"), QStringLiteral("IMAGEN_LIST")});
}

// The catalogues of a source without equipment: a second run over the target is refused.
TEST(BaseQZ9SinEquipos, ASourceWithoutEquipmentIsRefusedTheSecondTime)
{
    // Has a target of its own because the first run commits, which would spoil the one shared by
    // the TrasRollback tests.
    TBaseNuevaPrueba destino(fQZ);
    TCorridaPrueba c(destino);
    TOrigenMinimo o;
    o.TablaDeEsquema(soQZ9, QStringLiteral("Cat_ClasifEquipment"),
                     {FilaOrigen({{"Id_ClasifEquipment", 1}, {"Description", QStringLiteral("Bombas")}})});
    const auto clasificaciones = [&] { return c.Valor(QStringLiteral("SELECT COUNT(*) FROM CAT_EQU_CLASIF1")).toLongLong(); };
    ASSERT_TRUE(c.Corre(o.Params(), Pasos(1, 1), false)) << c.LineasLog().join(QLatin1Char('\n')).toStdString();
    const qint64 migrada = clasificaciones();
    EXPECT_EQ(migrada, 1);
    EXPECT_FALSE(c.Corre(o.Params(), Pasos(1, 1), false));
    // The whole log is compared, so the refusal must be its one line: no step left a trace and
    // nothing remains from the first run. The source has no equipment, so the check cannot depend
    // on equipment rows being present.
    EXPECT_EQ(c.LineasLog(), QStringList{QStringLiteral("La base de datos destino ya contiene datos; no se migra sobre ella.")});
    EXPECT_EQ(clasificaciones(), migrada);
}

TEST_F(TrasRollback, ListsGiveOneRowPerElement)
{
    TOrigenMinimo o;
    const auto fila = [](int id, const QVariant &imagenes) {
        return QVariantMap{{QStringLiteral("Id_Equipment"), id}, {QStringLiteral("Images"), imagenes}};
    };
    o.TablaDeEsquema(soQZ9, QStringLiteral("Equ_Catalog"),
                     {fila(1, QStringLiteral("12,15")), fila(2, QStringLiteral("3,,4")), fila(3, QStringLiteral("  ")),
                      fila(4, QStringLiteral("\"12\" 3"))});
    QList<QVariantList> filas;
    EXPECT_FALSE(C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // The old and new ids are registered by hand in place of the steps that would do it, and
        // before the list is migrated, since the list looks them up. Equipment i becomes 100 + i
        // and picture i becomes 40 + i, so "12,15" of equipment 1 gives 52 and 55 for list 101.
        for (int i = 1; i <= 4; ++i)
            r.AgregaRelacion(QStringLiteral("Id_Equipment"), i, QStringLiteral("ID_EQUIPO"), 100 + i);
        for (const int i : {3, 4, 12, 15})
            r.AgregaRelacion(QStringLiteral("Images_Equ"), i, QStringLiteral("ID_IMAGENES"), 40 + i);
        // the same old id of a location picture
        r.AgregaRelacion(QStringLiteral("Images_Loc"), 12, QStringLiteral("ID_IMAGENES"), 90);
        const TMapeoMigracion &m = Mapeo(soQZ9, 51);
        const bool ok = r.MigraTablaLista(m.Tabla, m.Campos, {});
        filas = C().Filas(QStringLiteral("SELECT ID_LISTA, ID_IMAGENES, ID_TIPO_IMAGEN_LIST FROM IMAGEN_LIST "
                                         "WHERE ID_LISTA > 100 ORDER BY ID_LISTA, ID_IMAGENES"));
        return ok;
    }}));
    QList<QList<qint64>> obtenidas;
    for (const QVariantList &f : filas)
        obtenidas.append({f.at(0).toLongLong(), f.at(1).toLongLong(), f.at(2).toLongLong()});
    EXPECT_EQ(obtenidas, (QList<QList<qint64>>{
                             {101, 52, 3}, {101, 55, 3}, {102, 43, 3}, {102, 44, 3}, {104, 43, 3}, {104, 52, 3}}));
    EXPECT_TRUE(C().LineasLog().contains(QStringLiteral("          Se migraron correctamente 6 registros.")));
}

TEST_F(TrasRollback, PicturesTakeThumbnailsSizesAndKinds)
{
    // Fills the picture with zero bytes up to n, which sets the stored size exactly while the
    // image at the front can still be decoded.
    const auto relleno = [](QByteArray b, int n) { return b + QByteArray(n - b.size(), '\0'); };
    TOrigenMinimo o;
    const auto fila = [](int id, const char *desc, const QByteArray &b) {
        return QVariantMap{{QStringLiteral("Id_Images"), id}, {QStringLiteral("Description"), desc},
                           {QStringLiteral("PhotoNormal"), b}};
    };
    o.TablaDeEsquema(soQZ9, QStringLiteral("Images_Equ"),
                     {fila(1, "grande", relleno(ImagenPrueba(QStringLiteral("png")), 1572864)),
                      fila(2, "chica", relleno(ImagenPrueba(QStringLiteral("jpeg")), 12 * 1024)),
                      fila(3, "meta", ImagenPrueba(QStringLiteral("wmf")))});
    QList<QVariantList> filas;
    const TMapeoMigracion &m = Mapeo(soQZ9, 50);
    EXPECT_FALSE(C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        const bool ok = r.MigraImagenesEquipos(m.Tabla, m.Campos, QString(m.Filtro));
        filas = C().Filas(QStringLiteral("SELECT NOMBRE_IMAGEN, DESCTAM_IMAGEN, TAMANIO_IMAGEN, ARCH_ORIGEN, ICO_IMAGEN "
                                         "FROM IMAGENES WHERE NOMBRE_IMAGEN IN ('grande', 'chica', 'meta') "
                                         "ORDER BY NOMBRE_IMAGEN"));
        return ok;
    }}));
    ASSERT_EQ(filas.size(), 3);
    // A picture that cannot be decoded has width 0, so the checks for more than 0 also prove that
    // the thumbnail is a readable image.
    const auto ancho = [](const QVariant &v) { return QImage::fromData(v.toByteArray()).width(); };
    // chica
    EXPECT_EQ(filas.at(0).at(1).toString(), QStringLiteral("12 KB"));
    EXPECT_EQ(filas.at(0).at(2).toLongLong(), 12 * 1024);
    EXPECT_EQ(filas.at(0).at(3).toString(), QStringLiteral("chica.JPEG"));
    EXPECT_GT(ancho(filas.at(0).at(4)), 0);
    EXPECT_LE(ancho(filas.at(0).at(4)), 200);
    // grande
    EXPECT_EQ(filas.at(1).at(1).toString(), QStringLiteral("1.50 MB"));
    EXPECT_EQ(filas.at(1).at(3).toString(), QStringLiteral("grande.PNG"));
    EXPECT_GT(ancho(filas.at(1).at(4)), 0);
    EXPECT_LE(ancho(filas.at(1).at(4)), 200);
    // the metafile takes the default thumbnail
    EXPECT_EQ(filas.at(2).at(3).toString(), QStringLiteral("meta.Metafile"));
    EXPECT_EQ(QImage::fromData(filas.at(2).at(4).toByteArray()).size(), ImagenSustituta().size());
}

TEST_F(TrasRollback, AttachedFilesAreReadUnderTheDocumentsFolderOnly)
{
    QTemporaryDir red;
    const QString docs = red.filePath(QStringLiteral("Documentos"));
    // A failed ASSERT inside the lambda leaves the lambda but not the test, which goes on with
    // that file missing.
    const auto escribe = [](const QString &pustRuta, const QByteArray &pDatos) {
        QDir().mkpath(QFileInfo(pustRuta).path());
        QFile f(pustRuta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pDatos);
    };
    // Two dots in the name: the attachment's name is cut at the last one, giving "manual.bomba",
    // while ARCH_ORIGEN keeps the full file name.
    escribe(docs + QStringLiteral("/Planes/manual.bomba.pdf"), "%PDF-1.4 manual");
    escribe(docs + QStringLiteral("/vacio.txt"), {});
    // The source row writes this folder as Equipos\Bombas, so on a file system that tells upper
    // from lower case the file is found only if the search ignores it.
    escribe(docs + QStringLiteral("/equipos/BOMBAS/ficha.txt"), "ficha");
    // Lies beside the documents folder, and row 4 reaches it through "..\". Although the file
    // exists, the run must log it as not found and leave it unread.
    escribe(red.filePath(QStringLiteral("secreto.txt")), "secreto");
    const QString clave = TOrigenPrueba::ClaveCarpetaRed();
    // The network folder is a user setting that outlives the test, so the old value is kept and
    // written back afterwards.
    const QString antes = TQZUsuario::Texto(clave);
    TQZUsuario::Escribe(clave, red.path() + QLatin1Char('/'));
    TOrigenMinimo o;
    const auto fila = [](int id, const char *ruta, const char *nombre) {
        return QVariantMap{{QStringLiteral("Id_Attached"), id}, {QStringLiteral("PathFile"), ruta},
                           {QStringLiteral("FileName"), nombre}};
    };
    o.TablaDeEsquema(soQZ9, QStringLiteral("AttachedFiles"),
                     {fila(1, "\\Planes\\", "manual.bomba.pdf"), fila(2, "\\", "vacio.txt"),
                      fila(3, "\\", "no_existe.doc"), fila(4, "..\\", "secreto.txt"),
                      fila(5, "Equipos\\Bombas\\", "ficha.txt")});
    QList<QVariantList> filas;
    EXPECT_FALSE(C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        const TMapeoMigracion &m = Mapeo(soQZ9, 61);
        const bool ok = r.MigraTablaConIDs(m.Tabla, m.Campos, {});
        filas = C().Filas(QStringLiteral("SELECT NOMBRE_ADJUNTO, ARCH_ORIGEN, ADJUNTO, ICO_ADJUNTO, TAMANIO_ADJUNTO "
                                         "FROM ADJUNTOS WHERE NOMBRE_ADJUNTO IN ('manual.bomba', 'ficha') "
                                         "ORDER BY NOMBRE_ADJUNTO"));
        return ok;
    }}));
    // Restored before the first ASSERT after the run, which would leave the test on failure with
    // the temporary folder still set.
    TQZUsuario::Escribe(clave, antes);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas.at(0).at(0).toString(), QStringLiteral("ficha"));
    EXPECT_EQ(filas.at(0).at(2).toByteArray(), QByteArray("ficha"));
    EXPECT_EQ(filas.at(1).at(1).toString(), QStringLiteral("manual.bomba.pdf"));
    EXPECT_EQ(filas.at(1).at(2).toByteArray(), QByteArray("%PDF-1.4 manual"));
    EXPECT_EQ(filas.at(1).at(4).toLongLong(), 15);
    const QByteArray icono = filas.at(1).at(3).toByteArray();
    TClaseGrafico clase = cgNinguna;
    // The kind is filled in by the call, so it has to be compared after it; the && guarantees that
    // order.
    EXPECT_TRUE(DetectaClaseGrafico(icono.constData(), icono.size(), clase) && clase == cgIcono);
    const QStringList faltan = C().LineasLog().filter(QStringLiteral("No se encontró el archivo"));
    // Rows 3 and 4 are reported in source order. The empty file is in neither group: it is not
    // logged as missing, and the 2 migrated records are the manual and the ficha.
    ASSERT_EQ(faltan.size(), 2) << faltan.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faltan.at(0).contains(QStringLiteral("no_existe.doc")));
    EXPECT_TRUE(faltan.at(1).contains(QStringLiteral("secreto.txt")));
    EXPECT_TRUE(C().LineasLog().contains(QStringLiteral("          Se migraron correctamente 2 registros.")));
}

} // namespace
