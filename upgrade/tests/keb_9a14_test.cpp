// Inventory and tools packs 9 to 14 on level databases (embedded Firebird, MariaDB), and their
// texts for SQL Server and Oracle.
#include <gtest/gtest.h>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modDatosTipos.h"

namespace {

// The position of the first text at or after pintDesde that starts with the part; -1 when none.
int Posicion(const QStringList &pTextos, const QString &pustInicio, int pintDesde = 0)
{
    for (int i = pintDesde; i < pTextos.size(); ++i)
        if (pTextos.at(i).startsWith(pustInicio))
            return i;
    // Also reached when pintDesde is at or past the end of the list, because the loop then never
    // runs; callers have to test for -1 before they use the result as an index.
    return -1;
}

// ---- The script runner ----

struct TCasoGuion
{
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // made of letters, digits or underscores, which is what GoogleTest accepts in a parameterized
    // name.
    const char *nombre;
    QStringList lineas;
    QStringList sentencias;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as the struct. Without it a failing case would be printed as raw bytes instead of by
// its name.
void PrintTo(const TCasoGuion &c, std::ostream *os) { *os << c.nombre; }

class Guion : public ::testing::TestWithParam<TCasoGuion>
{
};

// Works on text alone: the function under test is static and takes a list of lines, so no database
// is built here.
TEST_P(Guion, LineasASentencias)
{
    EXPECT_EQ(TdmModActualizaAplicacion::SentenciasGuion(GetParam().lineas), GetParam().sentencias);
}

// The cases fix the rules of the splitter. Lines are joined with nothing between them, so "INSERT
// INTO T (A, B)" and "VALUES(1, 2)" give "...(A, B)VALUES(1, 2)". A line that is exactly GO, in
// either case, closes the statement. " GO" with a leading blank is ordinary text and is appended,
// which gives "UPDATE T SET A = 1 GO". Text after the last GO is dropped, so a script must end
// with GO for its last statement to count. A trailing "-- T" comment stays in the statement.
INSTANTIATE_TEST_SUITE_P(
    Casos, Guion,
    ::testing::Values(
        TCasoGuion{"InsercionEnDosLineas",
                   {"INSERT INTO T (A, B)", "VALUES(1, 2)", "GO", "UPDATE T SET A = 3 WHERE B = 2 -- T", "GO"},
                   {"INSERT INTO T (A, B)VALUES(1, 2)", "UPDATE T SET A = 3 WHERE B = 2 -- T"}},
        TCasoGuion{"GoEnMinusculas",
                   {"UPDATE T SET A = 1", "go", "UPDATE T SET A = 2", "Go"},
                   {"UPDATE T SET A = 1", "UPDATE T SET A = 2"}},
        TCasoGuion{"GoConBlancoSeUne", {"UPDATE T SET A = 1", " GO", "GO"}, {"UPDATE T SET A = 1 GO"}},
        TCasoGuion{"TextoTrasElUltimoGo", {"UPDATE T SET A = 1", "GO", "UPDATE T SET A = 2"}, {"UPDATE T SET A = 1"}}),
    [](const auto &i) { return std::string(i.param.nombre); });

// ---- Pack 9 ----

struct TCasoPaquete9
{
    // Selects the module list the test expects: fKEB the inventory one, any other value the tools
    // one. It is also passed on both when the database is built and when the packs are run.
    TTipoPadre familia;
    int motor;
    bool bolColumna; // EST_LOG_ACT already there
};
void PrintTo(const TCasoPaquete9 &c, std::ostream *os) { *os << int(c.familia) << NombreMotor(c.motor); }

// Holds no shared database: each case builds its own, because family, engine and the starting
// column differ from case to case.
class Paquete9 : public ::testing::TestWithParam<TCasoPaquete9>
{
};

// Starts one level below the pack, adds rows that collide with what the pack inserts, runs it and
// then checks three things: missing rows were added, existing rows kept their text, and every user
// ended in group 1.
TEST_P(Paquete9, ModulosDeLaFamiliaYTodosEnElGrupoUno)
{
    const TCasoPaquete9 &k = GetParam();
    auto b = CreaBaseNivel(k.familia, k.motor, 8);
    // With the column already in place the pack has to skip its own ALTER TABLE, since adding an
    // existing column is an error on both engines. The check on "Add EST_LOG_ACT" further down
    // looks at this same flag.
    if (k.bolColumna)
        EjecutaBD(*b, QStringLiteral("ALTER TABLE USUARIOS ADD EST_LOG_ACT NUMERIC(1)"));
    // Rows already there stay as they are.
    EjecutaBD(*b, QStringLiteral("INSERT INTO USUARIO_GRUPOS_PERMISO (ID_USUARIO_GRUPOS_PERMISO, ID_SIS_IDIOMAS, "
                                 "CVE_USUARIO_GRUPOS_PERMISO, DESC_USUARIO_GRUPOS_PERMISO, ES_SISTEMA) VALUES (1, 2, "
                                 "'Propio', 'propio', 1)"));
    // Module 3 is in both the inventory and the tools list, so this row occupies a place the pack
    // would otherwise fill, whichever family is under test. Its text differs from the pack's,
    // which makes an overwrite visible.
    EjecutaBD(*b, QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMAS, "
                                 "DESC_SIS_PROGRAMA_MODULOS) VALUES (3, 1, 'Propio')"));
    // The user starts in group 2 on purpose: it shows that the pack moves existing users to group
    // 1 and does not only set the group where it is null.
    EjecutaBD(*b, QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, NOMBRE_USUARIOS, "
                                 "ES_USUARIO_ADMIN, SESION_ACTIVA, GUARDAR_CONF) VALUES (99, 2, 'otro', 0, 0, 0)"));

    const TCorridaPaquetes c = CorrePaquetes(*b, k.familia, 9);
    EXPECT_FALSE(c.bolDetiene);
    // The text of the first message is streamed so that a failing pack shows its database error in
    // the test output, not just that the list was not empty.
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();

    // The order is numeric, not alphabetical, because the query sorts on the id column and only
    // then are the values turned into text; "3" therefore comes before "10". Keep new ids in
    // numeric order.
    const QStringList inventario = {"1",  "3",  "4",  "5",  "7",  "8",  "9",  "10", "11",
                                    "12", "14", "15", "16", "17", "18", "19", "20", "21"};
    const QStringList herramientas = {"2", "3", "4", "6", "8", "9", "10", "12", "13", "14", "15", "16", "17", "21"};
    const QStringList &modulos = k.familia == fKEB ? inventario : herramientas;
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT DISTINCT ID_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS ORDER "
                                           "BY ID_SIS_PROGRAMA_MODULOS")),
              modulos);
    // Each module has one row per language, three in all. The inventory list has 18 modules, so 54
    // rows are expected; the tools list has 14, so 42. The row inserted by hand counts as one of
    // them, so a pack that added a second row for module 3 in language 1 would break the total.
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_MODULOS")).toInt(), 3 * modulos.size());
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT DESC_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS WHERE "
                                         "ID_SIS_PROGRAMA_MODULOS = 3 AND ID_SIS_IDIOMAS = 1"))
                  .toString(),
              QStringLiteral("Propio"));
    // Nine rows are three groups in three languages. The group row stored before the run is one of
    // the nine, so the pack adds only the other eight.
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM USUARIO_GRUPOS_PERMISO")).toInt(), 9);
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT CVE_USUARIO_GRUPOS_PERMISO FROM USUARIO_GRUPOS_PERMISO WHERE "
                                         "ID_USUARIO_GRUPOS_PERMISO = 1 AND ID_SIS_IDIOMAS = 2"))
                  .toString(),
              QStringLiteral("Propio"));
    // Module 21's group rows carry their fixed ids.
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT ID_USUARIO_PERMISOS FROM USUARIO_PERMISOS WHERE "
                                           "ID_SIS_PROGRAMA_MODULOS = 21 ORDER BY ID_USUARIO_PERMISOS")),
              QStringList({"61", "62", "63"}));
    // Only the presence of rows is checked for these two catalogs, so their content can grow
    // without a change here.
    EXPECT_GT(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_GRUPOS")).toInt(), 0);
    EXPECT_GT(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM SIS_TIPOS_PROCESO_BTRANS")).toInt(), 0);
    // Pairs of counter id and the value it must hold after the pack. Counter 44 ends at 21, the
    // highest module id, and counter 55 at 63, the highest permission id checked above. The first
    // element spells out std::pair so that the type of the list can be deduced; the braces after
    // it rely on that.
    for (const auto &[fila, valor] : {std::pair{54, 3}, {44, 21}, {55, 63}, {50, 3}, {43, 35}})
        EXPECT_EQ(Folio(*b, fila), valor) << fila;

    // Guards the next check: with an empty USUARIOS table the count of users outside group 1 would
    // be 0 and would prove nothing.
    EXPECT_GT(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).toInt(), 0);
    // The null test is needed because NULL <> 1 is unknown in SQL, so a user without a group would
    // not be counted by the comparison alone.
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE ID_USUARIO_GRUPOS_PERMISO IS NULL OR "
                                         "ID_USUARIO_GRUPOS_PERMISO <> 1"))
                  .toInt(),
              0);
    // An equality of two booleans, so it checks both directions: the ALTER is sent when the column
    // was missing and is not sent when it was there.
    EXPECT_EQ(Contiene(Escrituras(c.Traza), QStringLiteral("Add EST_LOG_ACT")), !k.bolColumna);
    EXPECT_TRUE(
        LeeEsquema(b->Db(), k.motor)[QStringLiteral("USUARIOS")].columnas.contains(QStringLiteral("EST_LOG_ACT")));
    // Compares the pack keys stored in the database with the full list up to 9, so it would also
    // catch an earlier key that got lost or a later pack that ran by mistake.
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(9));
}

// Each family and each engine appears with and without the column, but not in every combination:
// four databases cover the three choices in pairs instead of eight.
INSTANTIATE_TEST_SUITE_P(Casos, Paquete9,
                         ::testing::Values(TCasoPaquete9{fKEB, INT_PRV_BD_FIREBI, false},
                                           TCasoPaquete9{fDWO, INT_PRV_BD_FIREBI, true},
                                           TCasoPaquete9{fKEB, INT_PRV_BD_MARIA, true},
                                           TCasoPaquete9{fDWO, INT_PRV_BD_MARIA, false}),
                         [](const auto &i) {
                             // Builds names such as InventarioFirebird-style text from family,
                             // engine and column state, using only letters and digits so that
                             // GoogleTest accepts them; two cases that agree in all three would
                             // clash.
                             return std::string(i.param.familia == fKEB ? "Inventario" : "Herramientas")
                                    + NombreMotor(i.param.motor) + (i.param.bolColumna ? "ConColumna" : "");
                         });

// ---- Pack 10 on Firebird ----

class Paquete10 : public ::testing::TestWithParam<bool>
{
};

// Checks an order as well as a result: the update of link 1 must come after the commit that stores
// the pack's key. On Firebird a column added in a transaction can be used by data statements only
// once that transaction is committed, so the update cannot simply join the ALTER.
TEST_P(Paquete10, LaLigaUnoTrasElCommitEnCadaCorrida)
{
    const bool columna = GetParam();
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 9);
    // Two links are stored in both variants so that the run can be seen to change link 1 only.
    // With the column present both start at warehouse 7; without it the value starts as null once
    // the pack has added the column.
    if (columna) {
        EjecutaBD(*b, QStringLiteral("ALTER TABLE LIGAS_EXTERNAS ADD ID_CAT_ALMACENES NUMERIC(9)"));
        EjecutaBD(*b, QStringLiteral("INSERT INTO LIGAS_EXTERNAS (ID_LIGAS_EXTERNAS, ID_CAT_ALMACENES) VALUES (1, 7)"));
        EjecutaBD(*b, QStringLiteral("INSERT INTO LIGAS_EXTERNAS (ID_LIGAS_EXTERNAS, ID_CAT_ALMACENES) VALUES (2, 7)"));
    } else {
        EjecutaBD(*b, QStringLiteral("INSERT INTO LIGAS_EXTERNAS (ID_LIGAS_EXTERNAS) VALUES (1)"));
        EjecutaBD(*b, QStringLiteral("INSERT INTO LIGAS_EXTERNAS (ID_LIGAS_EXTERNAS) VALUES (2)"));
    }
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 10);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    const QStringList e = Escrituras(c.Traza);
    EXPECT_EQ(Contiene(e, QStringLiteral("Add ID_CAT_ALMACENES")), !columna);
    EXPECT_TRUE(Contiene(e, QStringLiteral("Add SQL_LIGAS_EXTERNAS VARCHAR(2000)")));
    // The row in SP_KEB marks the pack as applied, and the search for COMMIT starts from it, so
    // commits issued earlier in the run are not taken for the one that closes the pack.
    const int fila = Posicion(e, QStringLiteral("INSERT INTO SP_KEB"));
    const int commit = Posicion(e, QStringLiteral("COMMIT"), fila);
    ASSERT_GE(fila, 0);
    ASSERT_GT(commit, fila);
    // The whole rest of the trace is compared, not just searched: exactly one write may follow the
    // commit, so any additional statement after it makes the test fail.
    EXPECT_EQ(e.mid(commit + 1), QStringList{QStringLiteral(
                                     "UPDATE LIGAS_EXTERNAS SET ID_CAT_ALMACENES = 1 WHERE ID_LIGAS_EXTERNAS = 1")});
    // COALESCE turns a null into -1 so that it can be compared as text. Link 1 ends at 1 in both
    // variants; link 2 stays at 7 where the column existed and reads -1 where it was just added.
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT COALESCE(ID_CAT_ALMACENES, -1) FROM LIGAS_EXTERNAS ORDER BY "
                                           "ID_LIGAS_EXTERNAS")),
              QStringList({"1", columna ? "7" : "-1"}));
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(10));
}

INSTANTIATE_TEST_SUITE_P(Casos, Paquete10, ::testing::Bool(),
                         [](const auto &i) { return std::string(i.param ? "ColumnaPresente" : "ColumnaAusente"); });

// ---- Pack 11, on one level-10 database ----

class Paquete11Base : public ::testing::Test
{
protected:
    // The database is built once for the suite because building it for each case would repeat the
    // same work. The price is that state carries over from test to test, so each test has to call
    // Prepara first. GoogleTest calls this once for Paquete11Base and once for the parameterized
    // suite derived from it, so each of them gets a new database.
    static void SetUpTestSuite() { gBase = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 10); }
    // Releases the database when the suite ends instead of leaving it to the destruction of static
    // objects at program exit, whose order across source files is not fixed.
    static void TearDownTestSuite() { gBase.reset(); }

    // The level-10 state with only the permission rows of the case: one at pintMaximo (none
    // for 0) and one per entry of pUsuarios (ids 1, 2, ...; a user -1 names neither user nor group).
    void Prepara(qint64 pintContador, int pintMaximo, const QList<int> &pUsuarios)
    {
        TBaseNivel &b = *gBase;
        // Takes back what an earlier pack 11 run left behind: its key, without which the pack
        // counts as pending again, then the module rows and all permission rows. Skip the key and
        // the pack would not run a second time.
        EjecutaBD(b, QStringLiteral("DELETE FROM SP_KEB WHERE CVE_SP_KEB = 'PACK_0011'"));
        EjecutaBD(b, QStringLiteral("DELETE FROM SIS_PROGRAMA_MODULOS WHERE ID_SIS_PROGRAMA_MODULOS = 21"));
        EjecutaBD(b, QStringLiteral("DELETE FROM USUARIO_PERMISOS"));
        // Counter 44 goes back to 20, one below the module the pack adds, and counter 55 gets the
        // value under test. The two can disagree with the table on purpose, as in the case with
        // counter 40 and highest id 64.
        AsignaFolio(b, 44, 20);
        AsignaFolio(b, 55, pintContador);
        // The single %1 stands for the whole value list, so one template serves both group rows
        // and user rows. The inner text is completed by its own arg calls before it is put in
        // here.
        const QString fila = QStringLiteral("INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, "
                                            "ID_USUARIO_GRUPOS_PERMISO, ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, "
                                            "PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) VALUES (%1)");
        // This row belongs to group 1 and module 1, so it raises the highest id without being a
        // row of module 21 or naming a user.
        if (pintMaximo > 0)
            EjecutaBD(b, fila.arg(QStringLiteral("%1, NULL, 1, 1, 2, 1, 1, 1").arg(pintMaximo)));
        // User rows take ids from 1 upwards, so pintMaximo, when not 0, has to be larger than the
        // number of users or two rows would share an id. Repeated users are allowed and give
        // several rows: {5, 7, 5} stores ids 1, 2 and 3. A negative user is written as NULL in a
        // row whose group is also NULL.
        for (int i = 0; i < pUsuarios.size(); ++i)
            EjecutaBD(b, fila.arg(QStringLiteral("%1, %2, NULL, 1, 2, 1, 1, 1")
                                      .arg(i + 1)
                                      .arg(pUsuarios.at(i) < 0 ? QStringLiteral("NULL")
                                                               : QString::number(pUsuarios.at(i)))));
    }

    // Shared by all tests of a suite and owned here; it is valid only between SetUpTestSuite and
    // TearDownTestSuite.
    static std::unique_ptr<TBaseNivel> gBase;
};
std::unique_ptr<TBaseNivel> Paquete11Base::gBase;

struct TCasoNumeracion
{
    const char *nombre;
    // Value of counter 55 before the run; it may lie below or above the highest id in the table.
    qint64 contador;
    // Highest permission id stored before the run; 0 leaves that row out.
    int maximo;
    // Users that already have permission rows, in insertion order, with repeats and -1 allowed;
    // the pack must give each distinct real user one row.
    QList<int> usuarios;
    QStringList grupos;  // "id group" of the group rows on module 21
    QStringList propias; // "id user" of the user rows on module 21
    // Value of counter 55 after the run, which equals the last id handed out in each case below.
    qint64 contadorFinal;
};
void PrintTo(const TCasoNumeracion &c, std::ostream *os) { *os << c.nombre; }

// Adds the parameter through WithParamInterface instead of TestWithParam, because the base class
// already derives from ::testing::Test and a second Test base would be ambiguous. The plain TEST_F
// tests can so use the same Prepara and database code.
class Paquete11 : public Paquete11Base, public ::testing::WithParamInterface<TCasoNumeracion>
{
};

// Runs the pack over a prepared table and reads back all rows of module 21, to see which ids they
// got and whom they were given to.
TEST_P(Paquete11, Numeracion)
{
    const TCasoNumeracion &k = GetParam();
    Prepara(k.contador, k.maximo, k.usuarios);
    TBaseNivel &b = *gBase;
    const TCorridaPaquetes c = CorrePaquetes(b, fKEB, 11);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    QSqlQuery q(b.Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_USUARIO_PERMISOS, ID_USUARIO_GRUPOS_PERMISO, ID_USUARIOS, "
                                      "PERMITE_IMPRIMIR FROM USUARIO_PERMISOS WHERE ID_SIS_PROGRAMA_MODULOS = 21 "
                                      "ORDER BY ID_USUARIO_PERMISOS")));
    QStringList grupos, propias;
    while (q.next()) {
        // A null group marks a row given to a user; otherwise the row belongs to a group. The two
        // lists keep the id order of the query, so the comparison also fixes that groups are
        // numbered before users.
        if (q.value(1).isNull())
            propias << q.value(0).toString() + QLatin1Char(' ') + q.value(2).toString();
        else
            grupos << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    }
    EXPECT_EQ(grupos, k.grupos);
    EXPECT_EQ(propias, k.propias);
    EXPECT_EQ(Folio(b, 55), k.contadorFinal);
    // Prepara set this counter to 20, so 21 shows that the pack registered the new module and did
    // not just find the value there.
    EXPECT_EQ(Folio(b, 44), 21);
    EXPECT_EQ(ColumnaBD(b, QStringLiteral("SELECT DESC_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS WHERE "
                                          "ID_SIS_PROGRAMA_MODULOS = 21 ORDER BY ID_SIS_IDIOMAS")),
              QStringList({"Record", "Historiales", "Histórias"}));
    EXPECT_EQ(ClavesKEB(b), ClavesHasta(11));
}

// New ids start after the larger of counter and highest id. Counter 70 with highest 65 gives 71,
// 72, 73; counter 40 with highest 64 gives 65, 66, 67 for the groups, then 68 for user 5 and 69
// for user 7, the repeated 5 counted once. In the last case the row with neither user nor group
// yields no row, so users 5 and 7 take 64 and 65. An empty table falls back on the counter: 60
// gives 61.
INSTANTIATE_TEST_SUITE_P(
    Casos, Paquete11,
    ::testing::Values(
        TCasoNumeracion{"Contador60", 60, 60, {}, {"61 1", "62 2", "63 3"}, {}, 63},
        TCasoNumeracion{"Contador70Mayor65", 70, 65, {}, {"71 1", "72 2", "73 3"}, {}, 73},
        TCasoNumeracion{"Contador70Mayor50", 70, 50, {}, {"71 1", "72 2", "73 3"}, {}, 73},
        TCasoNumeracion{
            "Contador40Mayor64ConUsuarios", 40, 64, {5, 7, 5}, {"65 1", "66 2", "67 3"}, {"68 5", "69 7"}, 69},
        TCasoNumeracion{"TablaVacia", 60, 0, {}, {"61 1", "62 2", "63 3"}, {}, 63},
        TCasoNumeracion{"FilaSinUsuarioNiGrupo", 60, 60, {5, -1, 7}, {"61 1", "62 2", "63 3"}, {"64 5", "65 7"}, 65}),
    [](const auto &i) { return std::string(i.param.nombre); });

// Lets the pack fail late, after the module rows, the group rows and the row of user 5 have been
// sent, and checks that none of them remains. This shows that the pack runs as one transaction on
// Firebird.
TEST_F(Paquete11Base, UnaInsercionPorUsuarioQueFallaNoDejaNadaDelPaquete)
{
    Prepara(60, 60, {5, 7});
    TBaseNivel &b = *gBase;
    // The pattern matches only the insert whose second value is 7, that is the row of the second
    // user; the inserts for the groups have null in that place and the first user has 5. The 1
    // asks for the first match to fail.
    const TCorridaPaquetes c = CorrePaquetes(b, fKEB, 11, [](TModPaquetes &m) {
        m.frmModDatosTemp->FallaEnesima(QStringLiteral("^INSERT INTO USUARIO_PERMISOS .*VALUES\\(\\d+, 7, null"), 1,
                                        QStringLiteral("falla inyectada"));
    });
    EXPECT_TRUE(c.bolDetiene);
    // ASSERT and not EXPECT, because the next line reads element 0 and must not be reached with an
    // empty list.
    ASSERT_EQ(c.Mensajes.size(), 1);
    EXPECT_EQ(c.Mensajes.at(0).ustContenido, QStringLiteral("falla inyectada"));
    EXPECT_EQ(
        ValorBD(b, QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS WHERE ID_SIS_PROGRAMA_MODULOS = 21")).toInt(),
        0);
    EXPECT_EQ(ValorBD(b, QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_MODULOS WHERE ID_SIS_PROGRAMA_MODULOS = 21"))
                  .toInt(),
              0);
    // Both counters are back at the values Prepara gave them. If they had kept the new numbers
    // while the rows were undone, the next run would leave a gap in the ids.
    EXPECT_EQ(Folio(b, 55), 60);
    EXPECT_EQ(Folio(b, 44), 20);
    EXPECT_EQ(ClavesKEB(b), ClavesHasta(10));
}

// Covers a database where pack 9 has already stored module 21 with its group rows 61 to 63. Pack
// 11 then has nothing to insert for the module or the groups, and without users nothing for them
// either, but it still has to record its key.
TEST_F(Paquete11Base, ConElModulo21DelPaquete9SoloQuedaElPasoDeUsuarios)
{
    // The counter starts at 63 to agree with the three group rows added below, which take the ids
    // right above the row with id 60.
    Prepara(63, 60, {});
    TBaseNivel &b = *gBase;
    for (const char *m : {"1, 'Record'", "2, 'Historiales'", "3, 'Histórias'"})
        EjecutaBD(b, QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMAS, "
                                    "DESC_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS) VALUES (21, %1, 21)")
                         .arg(QString::fromUtf8(m)));
    for (int g = 1; g <= 3; ++g)
        EjecutaBD(b, QStringLiteral("INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIO_GRUPOS_PERMISO, "
                                    "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, "
                                    "PERMITE_EXP_IMP) VALUES (%1, %2, 21, 2, 1, 0, 0)")
                         .arg(60 + g)
                         .arg(g));
    const TCorridaPaquetes c = CorrePaquetes(b, fKEB, 11);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    const QStringList e = Escrituras(c.Traza);
    EXPECT_FALSE(Contiene(e, QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS")));
    EXPECT_FALSE(Contiene(e, QStringLiteral("INSERT INTO USUARIO_PERMISOS")));
    // Counter 44 was left at 20 although module 21 exists, so the unchanged 20 checked below
    // proves that the pack does not touch this counter when it adds no module.
    EXPECT_FALSE(Contiene(e, QStringLiteral("WHERE ID_SIS_TABLA_FOLIOS = 44")));
    EXPECT_EQ(Folio(b, 55), 63);
    EXPECT_EQ(Folio(b, 44), 20);
    EXPECT_EQ(ClavesKEB(b), ClavesHasta(11));
}

// ---- Pack 12 ----

// Warehouse 1: kardex inside its movements; 2: movements inside its kardex, movement 1 like
// warehouse 1's; 3: kardex only. Detail 40 names a movement only warehouse 1 has, detail 90 a
// warehouse without history.
void HistorialDeAlmacenes(TBaseNivel &b)
{
    // Placeholders are id, warehouse, first day and last day. The time is fixed at midnight in the
    // template, so the rows only state dates.
    const QString kardex = QStringLiteral(
        "INSERT INTO HIST_KARDEX_RPTOS_DWOR (ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, FECHA_INICIAL, "
        "CANTIDAD_ENTRADA, EXISTENCIA_ACTUAL, FECHA_FINAL) VALUES (%1, 1, %2, '%3 00:00:00', 0, 0, '%4 00:00:00')");
    // Warehouse 1 has two consecutive periods, so its kardex range, 2019-01-01 to 2019-06-30, has
    // to be put together from the lowest start and the highest end. Warehouse 2 has the same range
    // in one row, and warehouse 3 only March.
    for (const QStringList &k :
         {QStringList{"1", "1", "2019-01-01", "2019-03-31"}, QStringList{"2", "1", "2019-04-01", "2019-06-30"},
          QStringList{"3", "2", "2019-01-01", "2019-06-30"}, QStringList{"4", "3", "2019-03-01", "2019-03-31"}})
        EjecutaBD(b, kardex.arg(k[0], k[1], k[2], k[3]));
    const QString movimiento = QStringLiteral("INSERT INTO HIST_MOVIMIENTOS_INVENTARIO (ID_MOVIMIENTOS_INVENTARIO, "
                                              "ID_CAT_ALMACENES, FECHA_MOVIMIENTOS_INVENTARIO) VALUES (%1, %2, '%3')");
    // Movement 1 exists in warehouses 1 and 2 with different dates, so a match by movement id
    // without the warehouse would mix them up. For warehouse 1 the movements reach from 2018-12-15
    // to 2019-07-02, beyond the kardex on both sides; those of warehouse 2 lie within its kardex.
    for (const QStringList &m :
         {QStringList{"1", "1", "2018-12-15 00:00:00"}, QStringList{"2", "1", "2019-07-02 00:00:00"},
          QStringList{"5", "1", "2019-03-01 00:00:00"}, QStringList{"1", "2", "2019-02-01 00:00:00"},
          QStringList{"3", "2", "2019-05-31 00:00:00"}})
        EjecutaBD(b, movimiento.arg(m[0], m[1], m[2]));
    const QString detalle = QStringLiteral("INSERT INTO HIST_DETALLE_MOVTOS_INVENT (ID_DETALLE_MOVTOS_INVENT, "
                                           "ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR) VALUES "
                                           "(%1, %2, %3, 1)");
    // Details 10, 20 and 30 point to a movement of their own warehouse and can be assigned to a
    // closing. Detail 40 asks for movement 5 in warehouse 2, where it does not exist, and detail
    // 90 for warehouse 9, so both must stay without one.
    for (const QStringList &d : {QStringList{"10", "1", "1"}, QStringList{"20", "1", "2"}, QStringList{"30", "2", "1"},
                                 QStringList{"40", "5", "2"}, QStringList{"90", "1", "9"}})
        EjecutaBD(b, detalle.arg(d[0], d[1], d[2]));
    EjecutaBD(b, QStringLiteral("INSERT INTO H_DETALLE_MOVTOS_ENTRADA (ID_DETALLE_MOVTOS_ENTRADA, "
                                "ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES) VALUES (100, "
                                "20, 1, 2)"));
}

// "warehouse start end" of every closing, in warehouse order.
QStringList Cierres(TBaseNivel &b)
{
    QSqlQuery q(b.Db());
    // A failed query returns a marker in place of rows, so a missing table shows up in the
    // comparison as "<sin tabla>" and cannot be confused with an empty one.
    if (!q.exec(QStringLiteral("SELECT ID_CAT_ALMACENES, FEINI_CIERRE, FEFIN_CIERRE FROM CIERRES ORDER BY "
                               "ID_CAT_ALMACENES")))
        return {QStringLiteral("<sin tabla>")};
    QStringList r;
    // The dates are formatted explicitly, since the text a driver gives for a timestamp can differ
    // between engines and the same expected list is used for both.
    while (q.next())
        r << QStringLiteral("%1 %2 %3")
                 .arg(q.value(0).toString(), q.value(1).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      q.value(2).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return r;
}

// The warehouse of the closing each row of the table carries ("-1" when none), in key order.
QStringList AlmacenDelCierre(TBaseNivel &b, const QString &pustTabla, const QString &pustId)
{
    // The left join keeps rows whose closing does not exist; for them COALESCE falls back on the
    // stored ID_CIERRE, which is -1 for unassigned rows. Comparing the warehouse and not the
    // closing id makes the expected lists independent of how the closings were numbered.
    return ColumnaBD(b, QStringLiteral("SELECT COALESCE(c.ID_CAT_ALMACENES, h.ID_CIERRE) FROM %1 h LEFT JOIN CIERRES c "
                                       "ON c.ID_CIERRE = h.ID_CIERRE ORDER BY h.%2")
                            .arg(pustTabla, pustId));
}

struct TCasoPaquete12
{
    const char *nombre;
    int motor;
    // A regular expression searched in the statement text, not a plain prefix; patterns that must
    // match from the start carry their own ^.
    const char *falla; // the statement that fails the first run; nullptr: none
};
void PrintTo(const TCasoPaquete12 &c, std::ostream *os) { *os << c.nombre; }

class Paquete12 : public ::testing::TestWithParam<TCasoPaquete12>
{
};

// Runs pack 12 on prepared history, in some cases after a first run that is made to fail. The
// checks after the second run are the same in all cases, so a repeated run has to end in the same
// data and schema as an undisturbed one.
TEST_P(Paquete12, UnCierrePorAlmacenYSuHistorialMarcado)
{
    const TCasoPaquete12 &k = GetParam();
    // Each case builds its own database because the pack changes the primary keys of the history
    // tables, which could not easily be put back for the next case.
    auto b = CreaBaseNivel(fKEB, k.motor, 11);
    HistorialDeAlmacenes(*b);
    if (k.falla) {
        const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 12, [&](TModPaquetes &m) {
            m.frmModDatosTemp->FallaEnesima(QString::fromLatin1(k.falla), 1, QStringLiteral("falla inyectada"));
        });
        EXPECT_TRUE(c.bolDetiene);
        ASSERT_EQ(c.Mensajes.size(), 1);
        EXPECT_EQ(c.Mensajes.at(0).ustContenido, QStringLiteral("falla inyectada"));
        // The failed run must leave the pack unrecorded, otherwise the next run would skip it.
        EXPECT_EQ(ClavesKEB(*b), ClavesHasta(11));
        // No closing may be stored either: a closing found in the table makes the pack leave the
        // history unmarked, as CierresYaGuardadosNoMarcanNada shows, so a leftover row here would
        // keep the second run from marking anything.
        EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM CIERRES")).toInt(), 0);
    }
    // The run that must succeed, with no failure set. After a cut run on MariaDB it meets tables
    // that are already altered in part, because each ALTER there commits on its own.
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 12);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();

    // Each closing spans the earliest start and the latest end of kardex and movements. Warehouse
    // 1 takes both ends from its movements, 2018-12-15 and 2019-07-02, as they lie outside its
    // kardex. Warehouse 2 takes both from its kardex, because its movements run only from
    // 2019-02-01 to 2019-05-31. Warehouse 3 has no movements, so the missing values must not turn
    // its range into null.
    EXPECT_EQ(Cierres(*b),
              QStringList({"1 2018-12-15 00:00:00 2019-07-02 00:00:00", "2 2019-01-01 00:00:00 2019-06-30 00:00:00",
                           "3 2019-03-01 00:00:00 2019-03-31 00:00:00"}));
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT ID_CIERRE FROM CIERRES ORDER BY ID_CIERRE")),
              QStringList({"1", "2", "3"}));
    // Kardex rows 1 and 2 belong to warehouse 1, row 3 to warehouse 2 and row 4 to warehouse 3,
    // each covered by the closing of its warehouse.
    EXPECT_EQ(AlmacenDelCierre(*b, QStringLiteral("HIST_KARDEX_RPTOS_DWOR"), QStringLiteral("ID_KARDEX_RPTOS_DWOR")),
              QStringList({"1", "1", "2", "3"}));
    // In key order 10, 20, 30, 40, 90. Detail 20 goes to warehouse 2 although warehouse 1 also has
    // a movement 1, and the last two keep -1 because no movement of their warehouse matches.
    EXPECT_EQ(
        AlmacenDelCierre(*b, QStringLiteral("HIST_DETALLE_MOVTOS_INVENT"), QStringLiteral("ID_DETALLE_MOVTOS_INVENT")),
        QStringList({"1", "2", "1", "-1", "-1"}));
    EXPECT_EQ(
        AlmacenDelCierre(*b, QStringLiteral("H_DETALLE_MOVTOS_ENTRADA"), QStringLiteral("ID_DETALLE_MOVTOS_ENTRADA")),
        QStringList{"2"});
    // The join demands the same closing and the same warehouse, so 5 means that all five movements
    // were marked, each with the closing of its own warehouse.
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM HIST_MOVIMIENTOS_INVENTARIO h JOIN CIERRES c ON "
                                         "c.ID_CIERRE = h.ID_CIERRE AND c.ID_CAT_ALMACENES = h.ID_CAT_ALMACENES"))
                  .toInt(),
              5);
    // Counter 57 is the one for CIERRES and ends at 3, the last closing id used.
    EXPECT_EQ(Folio(*b, 57), 3);
    // Counter 45 is raised to 57, the id of the counter row the pack has just added, so the
    // counters keep track of their own table too.
    EXPECT_EQ(Folio(*b, 45), 57);

    // A second database, built directly at level 12, serves as the reference: the upgraded one
    // must have the same schema apart from the differences the helper allows. This also catches a
    // key or column left half changed by the failed first run.
    auto nueva = CreaBaseNivel(fKEB, k.motor, 12);
    EXPECT_EQ(DiferenciasNoPermitidas(ComparaEsquemas(LeeEsquema(b->Db(), k.motor), LeeEsquema(nueva->Db(), k.motor))),
              QStringList());
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(12));
}

// The failure points lie at the read of the date ranges, at the rebuilding of a primary key, and
// at the insert of the closings. The key case needs one pattern per engine, because MariaDB is
// sent "ADD primary" and Firebird "ADD CONSTRAINT". The null pattern stands for a single
// undisturbed run.
INSTANTIATE_TEST_SUITE_P(
    Casos, Paquete12,
    ::testing::Values(
        TCasoPaquete12{"Firebird", INT_PRV_BD_FIREBI, nullptr}, TCasoPaquete12{"MariaDB", INT_PRV_BD_MARIA, nullptr},
        TCasoPaquete12{"FallaPasoBMariaDB", INT_PRV_BD_MARIA, "FechaMovto_Min"},
        TCasoPaquete12{"FallaPasoDMariaDB", INT_PRV_BD_MARIA, "^ALTER TABLE H_DETALLE_MOVTOS_ENTRADA ADD primary"},
        TCasoPaquete12{"FallaPasoDFirebird", INT_PRV_BD_FIREBI, "^ALTER TABLE H_DETALLE_MOVTOS_ENTRADA ADD CONSTRAINT"},
        TCasoPaquete12{"FallaPasoEMariaDB", INT_PRV_BD_MARIA, "^INSERT INTO CIERRES"}),
    [](const auto &i) { return std::string(i.param.nombre); });

// With a closing already stored, the pack must not compute closings or assign history to them, but
// still has to bring the tables to their new form.
TEST(Paquete12, CierresYaGuardadosNoMarcanNada)
{
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 11);
    HistorialDeAlmacenes(*b);
    // Creates the table by hand before the pack does, so the pack meets it at level 11 and has to
    // skip its own CREATE TABLE.
    EjecutaBD(*b, QStringLiteral("CREATE TABLE CIERRES (ID_CIERRE NUMERIC(9) NOT NULL, ID_CAT_ALMACENES NUMERIC(9) NOT "
                                 "NULL, FEINI_CIERRE TIMESTAMP, FEFIN_CIERRE TIMESTAMP, CONSTRAINT PK_CIERRES PRIMARY "
                                 "KEY (ID_CIERRE))"));
    // Id 5 is not the number of rows, so the counter check below can tell the highest id from a
    // count: 5 is expected, not 1.
    EjecutaBD(*b, QStringLiteral("INSERT INTO CIERRES (ID_CIERRE, ID_CAT_ALMACENES) VALUES (5, 1)"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 12);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    EXPECT_FALSE(Contiene(Escrituras(c.Traza), QStringLiteral("CREATE TABLE CIERRES")));
    // The text also covers a fill with -1, as sent to SQL Server and Oracle, so on Firebird
    // neither kind of update may appear. The rows still have to read -1, which the next check
    // confirms.
    EXPECT_FALSE(Contiene(Escrituras(c.Traza), QStringLiteral("SET ID_CIERRE =")));
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT DISTINCT ID_CIERRE FROM HIST_KARDEX_RPTOS_DWOR")),
              QStringList{"-1"});
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM CIERRES")).toInt(), 1);
    // The counter covers the closing already stored.
    EXPECT_EQ(Folio(*b, 57), 5);
    // The key must have gained ID_CIERRE as its last column even though no closing was assigned,
    // since the change of schema does not depend on the data.
    EXPECT_EQ(LeeEsquema(b->Db(), INT_PRV_BD_FIREBI)[QStringLiteral("HIST_MOVIMIENTOS_INVENTARIO")].llave,
              QStringList({"ID_MOVIMIENTOS_INVENTARIO", "ID_CAT_ALMACENES", "ID_CIERRE"}));
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(12));
}

// A cut run on MariaDB may have dropped a key (each statement commits by itself) before the column came.
TEST(Paquete12, LlaveYaQuitadaEnMariaDB)
{
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_MARIA, 11);
    // Reproduces the state of a run that was cut between dropping the old key and adding the
    // column.
    EjecutaBD(*b, QStringLiteral("ALTER TABLE HIST_KARDEX_RPTOS_DWOR DROP primary key"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 12);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    // Sending the drop again would fail, as MariaDB reports an error when there is no primary key
    // to drop; the pack therefore has to look before it drops.
    EXPECT_FALSE(Contiene(Escrituras(c.Traza), QStringLiteral("HIST_KARDEX_RPTOS_DWOR DROP")));
    // Although the old key was gone, the new one must be complete, with ID_CIERRE behind the three
    // other columns.
    EXPECT_EQ(LeeEsquema(b->Db(), INT_PRV_BD_MARIA)[QStringLiteral("HIST_KARDEX_RPTOS_DWOR")].llave,
              QStringList({"ID_KARDEX_RPTOS_DWOR", "ID_CAT_RPTOS_DWOR", "ID_CAT_ALMACENES", "ID_CIERRE"}));
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(12));
}

// ---- Pack 13, on one level-12 database ----

class Paquete13 : public ::testing::TestWithParam<std::pair<QStringList, QStringList>>
{
protected:
    // One database serves all cases, so each test first removes the pack's key and sets up the
    // rows it depends on. The plain test below forms a suite of its own for GoogleTest and gets a
    // separate database.
    static void SetUpTestSuite() { gBase = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 12); }
    static void TearDownTestSuite() { gBase.reset(); }
    static std::unique_ptr<TBaseNivel> gBase;
};
std::unique_ptr<TBaseNivel> Paquete13::gBase;

// Currencies "id default" before and after ("-" a null default).
TEST_P(Paquete13, DivisaPredeterminada)
{
    TBaseNivel &b = *gBase;
    // Only the key and the currencies are reset. The columns an earlier case added to
    // LIGAS_EXTERNAS remain, so from the second case on the pack also has to cope with finding
    // them there.
    EjecutaBD(b, QStringLiteral("DELETE FROM SP_KEB WHERE CVE_SP_KEB = 'PACK_0013'"));
    EjecutaBD(b, QStringLiteral("DELETE FROM CAT_DIVISAS"));
    for (const QString &d : GetParam().first) {
        const QStringList p = d.split(QLatin1Char(' '));
        // The second part of each entry goes into the SQL as it stands, with "-" replaced by NULL,
        // so "4 -" stores currency 4 without a value. The description, abbreviation and exchange
        // rate do not matter to this test and are constant.
        EjecutaBD(b,
                  QStringLiteral("INSERT INTO CAT_DIVISAS (ID_CAT_DIVISAS, DESC_CAT_DIVISAS, ABREVIATURA_CAT_DIVISAS, "
                                 "TIPO_CAMBIO_CAT_DIVISAS, ES_PREDETERMINA) VALUES (%1, 'd', 'D', 1, %2)")
                      .arg(p[0], p[1] == QLatin1String("-") ? QStringLiteral("NULL") : p[1]));
    }
    const TCorridaPaquetes c = CorrePaquetes(b, fKEB, 13);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    QSqlQuery q(b.Db());
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT ID_CAT_DIVISAS, ES_PREDETERMINA FROM CAT_DIVISAS ORDER BY ID_CAT_DIVISAS")));
    QStringList despues;
    // Writes the rows back in the notation of the parameter, null as "-", so a null that the pack
    // should have replaced would show up in the comparison.
    while (q.next())
        despues << q.value(0).toString() + QLatin1Char(' ')
                       + (q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString());
    EXPECT_EQ(despues, GetParam().second);
    const TTablaEsquema ligas = LeeEsquema(b.Db(), INT_PRV_BD_FIREBI)[QStringLiteral("LIGAS_EXTERNAS")];
    EXPECT_TRUE(ligas.columnas.contains(QStringLiteral("NOMBRE_CAMPO_CLASIF1")));
    EXPECT_TRUE(ligas.columnas.contains(QStringLiteral("NOMBRE_CAMPO_CLASIF2")));
    EXPECT_EQ(ClavesKEB(b), ClavesHasta(13));
}

// Nulls become 0, and currency 1 becomes the default only when none is set. In the first case 2
// and 3 are both defaults and both stay; only currency 4 changes from null to 0. In the second all
// are null, so 1 gets 1 and 2 gets 0. In the third there is no currency 1, so the result has no
// default at all and the pack must still finish.
INSTANTIATE_TEST_SUITE_P(
    Casos, Paquete13,
    ::testing::Values(std::pair{QStringList{"1 0", "2 1", "3 1", "4 -"}, QStringList{"1 0", "2 1", "3 1", "4 0"}},
                      std::pair{QStringList{"1 -", "2 -"}, QStringList{"1 1", "2 0"}},
                      std::pair{QStringList{"2 0", "3 -"}, QStringList{"2 0", "3 0"}}),
    [](const auto &i) {
        // The parameter is a bare pair with no name, so the name comes from the position. Adding
        // or moving a case in the list above means changing this too, or two tests would get the
        // same name.
        return std::string(i.index == 0 ? "DosPredeterminadas" : i.index == 1 ? "TodasNulas" : "SinDivisa1");
    });

// Uses the fixture of the parameterized tests for its database only. GetParam must not be called
// here, because a TEST_F has no parameter.
TEST_F(Paquete13, UnaColumnaMasAnchaNoSeAngosta)
{
    TBaseNivel &b = *gBase;
    EjecutaBD(b, QStringLiteral("DELETE FROM SP_KEB WHERE CVE_SP_KEB = 'PACK_0013'"));
    // Makes the column wider than the 255 characters the pack asks for, as seen in the SQL Server
    // and Oracle texts. Narrowing it could cut or refuse stored text, so the pack has to leave it
    // alone.
    EjecutaBD(b, QStringLiteral("ALTER TABLE VALE_DET ALTER COLUMN DESC_EQU_ACT TYPE VARCHAR(300)"));
    const TCorridaPaquetes c = CorrePaquetes(b, fKEB, 13);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    // The column name may not appear in any write, which rules out even a statement that would
    // keep the width.
    EXPECT_FALSE(Contiene(Escrituras(c.Traza), QStringLiteral("DESC_EQU_ACT")));
    EXPECT_EQ(
        LeeEsquema(b.Db(), INT_PRV_BD_FIREBI)[QStringLiteral("VALE_DET")].columnas[QStringLiteral("DESC_EQU_ACT")].tipo,
        QStringLiteral("text(300)"));
}

// ---- Pack 14 ----

TEST(Paquete14, ConIxNivRptoSoloLosOtrosDos)
{
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 13);
    // One of the three indexes exists beforehand under the same name. Creating it again would be
    // an error on Firebird, so the pack has to check each index by itself and not all three as
    // one.
    EjecutaBD(*b, QStringLiteral("CREATE INDEX IX_NIV_RPTO ON NIVELES_KEB_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 14);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    QStringList indices;
    // Only the CREATE INDEX statements are kept, so the comparison below fixes their number, order
    // and columns without depending on the other writes of the pack.
    for (const QString &s : Escrituras(c.Traza))
        if (s.startsWith(QLatin1String("CREATE INDEX")))
            indices << s;
    EXPECT_EQ(indices,
              QStringList({"CREATE INDEX IX_KDX_NIV ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, "
                           "TIPO_CATALOGO, ID_KARDEX_RPTOS_DWOR, EXISTENCIA_ACTUAL)",
                           "CREATE INDEX IX_NIV_ALM ON NIVELES_KEB_RPTOS_DWOR (ID_CAT_ALMACENES)"}));
    const TEsquemaBD esquema = LeeEsquema(b->Db(), INT_PRV_BD_FIREBI);
    EXPECT_TRUE(esquema[QStringLiteral("KARDEX_RPTOS_DWOR")].indices.contains(QStringLiteral("IX_KDX_NIV")));
    EXPECT_TRUE(esquema[QStringLiteral("NIVELES_KEB_RPTOS_DWOR")].indices.contains(QStringLiteral("IX_NIV_ALM")));
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(14));
}

// ---- Texts of SQL Server and Oracle ----

struct TCasoTextos
{
    const char *nombre;
    int motor;
    bool bolCierre;                   // the history tables have ID_CIERRE and no primary key
    std::vector<const char *> textos; // in the order they are sent, among the others
};
void PrintTo(const TCasoTextos &c, std::ostream *os) { *os << c.nombre; }

// Pack 11 on either engine; the counter is read again for the user rows (60 in the script).
const char *const TEXTOS_PAQUETE11[] = {
    "INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMAS, "
    "DESC_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS, COMENT_SIS_PROGRA_MODULOS) VALUES (21, 1, "
    "'Record', 21, null)",
    "INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMAS, "
    "DESC_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS, COMENT_SIS_PROGRA_MODULOS) VALUES (21, 2, "
    "'Historiales', 21, null)",
    "INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMAS, "
    "DESC_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS, COMENT_SIS_PROGRA_MODULOS) VALUES (21, 3, "
    "'Histórias', 21, null)",
    "Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 21 WHERE ID_SIS_TABLA_FOLIOS = 44",
    "INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
    "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
    "VALUES(61, null, 1, 21, 2, 1, 1, 1)",
    "INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
    "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
    "VALUES(62, null, 2, 21, 2, 1, 0, 0)",
    "INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
    "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
    "VALUES(63, null, 3, 21, 2, 1, 0, 0)",
    "Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 63 WHERE ID_SIS_TABLA_FOLIOS = 55",
    "INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
    "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
    "VALUES(61, 5, null, 21, 2, 1, 1, 1)",
    "Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 61 WHERE ID_SIS_TABLA_FOLIOS = 55"};

// Has no database: the cases only compare the statements that would be sent to engines that are
// not available as embedded ones.
class Textos : public ::testing::TestWithParam<TCasoTextos>
{
};

// Runs packs 9 to 14 against scripted answers and looks for the expected statements in the
// recorded writes. The answers describe a database at level 8, and bolCierre chooses between
// history tables before and after ID_CIERRE was added.
TEST_P(Textos, PaquetesNueveACatorce)
{
    const TCasoTextos &k = GetParam();
    TAccesoPrueba a;
    a.servidor = QStringLiteral("servidor");
    a.base = QStringLiteral("inventario");
    a.motor = k.motor;
    const TCorridaPaquetes c = CorrePaquetes(a, fKEB, 14, [&](TModPaquetes &m) {
        TfrmModDatos &d = *m.frmModDatosTemp;
        d.ActivaGrabacion();
        // Each Guion call ties a regular expression on the statement text to an answer. This one
        // reports pack 8 as the last applied, so the run starts with pack 9.
        d.GuionFilas(QStringLiteral("Max\\(CVE_SP_KEB\\)"), {QStringLiteral("VALOR"), QStringLiteral("MAXIMO")},
                     {{8, QStringLiteral("PACK_0008")}});
        // The narrow pattern stands ahead of the general one that also matches its statements: the
        // keys of packs 1 to 8 are found, every other key counts 0.
        d.GuionValor(QStringLiteral("WHERE CVE_SP_KEB = 'PACK_000[1-8]'"), 1);
        d.GuionValor(QStringLiteral("WHERE CVE_SP_KEB = "), 0);
        d.GuionValor(QStringLiteral("As Registros"), 0);
        // The columns the packs add are missing.
        for (const char *campo :
             {"ID_CAT_ALMACENES", "SQL_LIGAS_EXTERNAS", "NOMBRE_CAMPO_CLASIF1", "NOMBRE_CAMPO_CLASIF2"})
            d.GuionError(QStringLiteral("^SELECT %1 FROM LIGAS_EXTERNAS WHERE 0 <> 0").arg(QLatin1String(campo)),
                         QStringLiteral("no existe"));
        d.GuionError(QStringLiteral("^SELECT \\* FROM CIERRES WHERE 0 <> 0"), QStringLiteral("no existe"));
        // The answer does not follow the updates the pack sends. The group rows take 61 to 63 from
        // this 60, and when the counter is read again for the users it is still 60, which is why
        // the expected user row has id 61 again.
        d.GuionValor(QStringLiteral("WHERE ID_SIS_TABLA_FOLIOS = 55"), 60);
        d.GuionFilas(QStringLiteral("MAX\\(ID_USUARIO_PERMISOS\\)"), {QStringLiteral("MAXIMO")}, {{60}});
        d.GuionFilas(QStringLiteral("^SELECT DISTINCT ID_USUARIOS"), {QStringLiteral("ID_USUARIOS")}, {{5}});
        d.GuionValor(QStringLiteral("ID_USUARIO_GRUPOS_PERMISO is null$"), 0);
        // This maximum becomes the start value of counter 57: the expected counter row carries 1
        // in the cases with closings and 0 in the others.
        d.GuionFilas(QStringLiteral("MAX\\(ID_CIERRE\\)"), {QStringLiteral("MAXIMO")}, {{k.bolCierre ? 1 : 0}});
        // No closing is stored yet, which is the condition for the pack to compute closings and
        // mark the history.
        d.GuionValor(QStringLiteral("FROM CIERRES"), 0);
        // No currency is the default, so the update that makes currency 1 the default has to be
        // sent.
        d.GuionValor(QStringLiteral("FROM CAT_DIVISAS WHERE ES_PREDETERMINA = 1"), 0);
        if (k.bolCierre) {
            // Warehouse 4 has kardex from 2019-01-01 to 2019-06-30 18:00 and a first movement on
            // 2018-12-15 08:30, but a null last movement. The closing must therefore start at the
            // movement and end with the kardex; the null must not win. The times of day are not
            // midnight, so that a text losing hours or minutes would be noticed.
            d.GuionFilas(QStringLiteral("FechaMovto_Min"),
                         {QStringLiteral("ID_CAT_ALMACENES"), QStringLiteral("FECHA_INICIAL"),
                          QStringLiteral("FECHA_FINAL"), QStringLiteral("FechaMovto_Min"),
                          QStringLiteral("FechaMovto_Max")},
                         {{4, QDateTime(QDate(2019, 1, 1), QTime(0, 0)), QDateTime(QDate(2019, 6, 30), QTime(18, 0)),
                           QDateTime(QDate(2018, 12, 15), QTime(8, 30)), QVariant()}});
            // An answer with the column ID_CIERRE and no rows says that the column exists. The
            // optional parts of the pattern let it match a direct read as well as one wrapped in a
            // subquery.
            d.GuionFilas(QStringLiteral("FROM \\(?(SELECT \\* FROM )?(HIST_|H_DETALLE)"), {QStringLiteral("ID_CIERRE")},
                         {});
            // The two spellings belong to the catalogs of SQL Server and Oracle. YES means that
            // the column still accepts nulls, so the change to NOT NULL has to be sent.
            d.GuionValor(QStringLiteral("IS_NULLABLE|Nullable"), QStringLiteral("YES"));
        } else {
            // The quote is left open on purpose of matching: the pattern fits both 'PRIMARY KEY'
            // and the single letter 'P'. Finding a key makes the pack drop it before it adds the
            // column.
            d.GuionFilas(QStringLiteral("CONSTRAINT_TYPE = 'P"), {QStringLiteral("CONSTRAINT_NAME")},
                         {{QStringLiteral("PK")}});
        }
    });
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    const QStringList e = Escrituras(c.Traza);
    // Each text is searched behind the previous hit, so the list must appear in this order, though
    // other statements may lie between. Equal texts need separate hits: the two COMMIT entries
    // stand for two different commits.
    int desde = 0;
    for (const char *t : k.textos) {
        const int i = e.indexOf(QString::fromUtf8(t), desde);
        EXPECT_GE(i, 0) << t;
        // After a miss the position stays where it was, so one wrong text is reported alone and
        // does not make all the later ones fail too.
        if (i >= 0)
            desde = i + 1;
    }
    // Prints all recorded writes once, but only after a failure, since finding the right text
    // would otherwise need a debugger.
    if (HasFailure())
        ADD_FAILURE() << Unidos(e).toStdString();
}

// The first two cases follow all six packs up to the dropped keys and new columns. The two Cierres
// cases pick up pack 12 from there: history is marked with closing 1, remaining nulls become -1,
// the column turns NOT NULL and only then joins the primary key, which allows no nulls. The
// closing itself is inserted after that. Both engines get the same steps and differ in types, date
// conversion and ALTER syntax, so a change to one list usually needs its counterpart in the other.
INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TCasoTextos{
            "SQLServer",
            INT_PRV_BD_SQLSRV,
            false,
            {"UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 3 WHERE ID_SIS_TABLA_FOLIOS = 54 -- "
             "USUARIO_GRUPOS_PERMISO",
             "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 35 WHERE ID_SIS_TABLA_FOLIOS = 43 -- "
             "SIS_PROGRAMA_GRUPOS",
             "ALTER TABLE USUARIOS Add EST_LOG_ACT NUMERIC(1) null",
             "UPDATE USUARIOS SET ID_USUARIO_GRUPOS_PERMISO = 1",
             "COMMIT",
             "ALTER TABLE LIGAS_EXTERNAS Add ID_CAT_ALMACENES NUMERIC(9) NULL",
             "UPDATE LIGAS_EXTERNAS SET ID_CAT_ALMACENES = 1 WHERE ID_LIGAS_EXTERNAS = 1",
             "ALTER TABLE LIGAS_EXTERNAS Add SQL_LIGAS_EXTERNAS NVARCHAR(2000) NULL",
             "COMMIT",
             TEXTOS_PAQUETE11[0],
             TEXTOS_PAQUETE11[1],
             TEXTOS_PAQUETE11[2],
             TEXTOS_PAQUETE11[3],
             TEXTOS_PAQUETE11[4],
             TEXTOS_PAQUETE11[5],
             TEXTOS_PAQUETE11[6],
             TEXTOS_PAQUETE11[7],
             TEXTOS_PAQUETE11[8],
             TEXTOS_PAQUETE11[9],
             "CREATE TABLE CIERRES (ID_CIERRE NUMERIC(9) NOT NULL, ID_CAT_ALMACENES NUMERIC(9) NOT NULL, "
             "FEINI_CIERRE DATETIME NULL, FEFIN_CIERRE DATETIME NULL, CONSTRAINT PK_CIERRES PRIMARY KEY "
             "NONCLUSTERED (ID_CIERRE))",
             "ALTER TABLE HIST_DETALLE_MOVTOS_INVENT DROP CONSTRAINT PK_HIST_DETALLE_MOVTOS_INVENT",
             "ALTER TABLE HIST_DETALLE_MOVTOS_INVENT Add ID_CIERRE NUMERIC(9)",
             "ALTER TABLE HIST_KARDEX_RPTOS_DWOR DROP CONSTRAINT PK_HIST_KARDEX_RPTOS_DWOR",
             "ALTER TABLE HIST_KARDEX_RPTOS_DWOR Add ID_CIERRE NUMERIC(9)",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO DROP CONSTRAINT PK_HIST_MOVIMIENTOS_INVENTARIO",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO Add ID_CIERRE NUMERIC(9)",
             "ALTER TABLE H_DETALLE_MOVTOS_ENTRADA DROP CONSTRAINT PK_H_DETALLE_MOVTOS_ENTRADA",
             "ALTER TABLE H_DETALLE_MOVTOS_ENTRADA Add ID_CIERRE NUMERIC(9)",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PEPS DROP CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_PEPS",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PEPS Add ID_CIERRE NUMERIC(9)",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PROM DROP CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_PROM",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PROM Add ID_CIERRE NUMERIC(9)",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_UEPS DROP CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_UEPS",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_UEPS Add ID_CIERRE NUMERIC(9)",
             "INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, MINIMO_TABLA_FOLIOS, "
             "MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
             "CAMPO_DESC_SIS_TABLA_FOLIOS) VALUES (57, 1, 1, 999999999, 0, 'CIERRES', 'ID_CIERRE', NULL)",
             "Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 57 WHERE ID_SIS_TABLA_FOLIOS = 45",
             "ALTER TABLE LIGAS_EXTERNAS Add NOMBRE_CAMPO_CLASIF1 NVARCHAR(40) NULL",
             "ALTER TABLE LIGAS_EXTERNAS Add NOMBRE_CAMPO_CLASIF2 NVARCHAR(40) NULL",
             "ALTER TABLE VALE_DET ALTER COLUMN DESC_EQU_ACT NVARCHAR(255)",
             "UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 0 WHERE ES_PREDETERMINA is null",
             "UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 1 WHERE ID_CAT_DIVISAS = 1",
             "CREATE INDEX IX_KDX_NIV ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, TIPO_CATALOGO, "
             "ID_KARDEX_RPTOS_DWOR, EXISTENCIA_ACTUAL)",
             "CREATE INDEX IX_NIV_ALM ON NIVELES_KEB_RPTOS_DWOR (ID_CAT_ALMACENES)",
             "CREATE INDEX IX_NIV_RPTO ON NIVELES_KEB_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)"}},
        TCasoTextos{
            "Oracle",
            INT_PRV_BD_ORACLE,
            false,
            {"UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 3 WHERE ID_SIS_TABLA_FOLIOS = 54 -- "
             "USUARIO_GRUPOS_PERMISO",
             "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 35 WHERE ID_SIS_TABLA_FOLIOS = 43 -- "
             "SIS_PROGRAMA_GRUPOS",
             "ALTER TABLE USUARIOS Add EST_LOG_ACT NUMBER(1)",
             "UPDATE USUARIOS SET ID_USUARIO_GRUPOS_PERMISO = 1",
             "COMMIT",
             "ALTER TABLE LIGAS_EXTERNAS Add ID_CAT_ALMACENES NUMBER(9)",
             "UPDATE LIGAS_EXTERNAS SET ID_CAT_ALMACENES = 1 WHERE ID_LIGAS_EXTERNAS = 1",
             "ALTER TABLE LIGAS_EXTERNAS Add SQL_LIGAS_EXTERNAS NVARCHAR2(2000)",
             "COMMIT",
             TEXTOS_PAQUETE11[0],
             TEXTOS_PAQUETE11[1],
             TEXTOS_PAQUETE11[2],
             TEXTOS_PAQUETE11[3],
             TEXTOS_PAQUETE11[4],
             TEXTOS_PAQUETE11[5],
             TEXTOS_PAQUETE11[6],
             TEXTOS_PAQUETE11[7],
             TEXTOS_PAQUETE11[8],
             TEXTOS_PAQUETE11[9],
             "CREATE TABLE CIERRES (ID_CIERRE NUMBER(9) NOT NULL, ID_CAT_ALMACENES NUMBER(9) NOT NULL, "
             "FEINI_CIERRE DATE, FEFIN_CIERRE DATE, CONSTRAINT PK_CIERRES PRIMARY KEY (ID_CIERRE))",
             "ALTER TABLE HIST_DETALLE_MOVTOS_INVENT DROP CONSTRAINT PK_HIST_DETALLE_MOVTOS_INVENT",
             "ALTER TABLE HIST_DETALLE_MOVTOS_INVENT Add ID_CIERRE NUMBER(9)",
             "ALTER TABLE HIST_KARDEX_RPTOS_DWOR DROP CONSTRAINT PK_HIST_KARDEX_RPTOS_DWOR",
             "ALTER TABLE HIST_KARDEX_RPTOS_DWOR Add ID_CIERRE NUMBER(9)",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO DROP CONSTRAINT PK_HIST_MOVIMIENTOS_INVENTARIO",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO Add ID_CIERRE NUMBER(9)",
             "ALTER TABLE H_DETALLE_MOVTOS_ENTRADA DROP CONSTRAINT PK_H_DETALLE_MOVTOS_ENTRADA",
             "ALTER TABLE H_DETALLE_MOVTOS_ENTRADA Add ID_CIERRE NUMBER(9)",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PEPS DROP CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_PEPS",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PEPS Add ID_CIERRE NUMBER(9)",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PROM DROP CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_PROM",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PROM Add ID_CIERRE NUMBER(9)",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_UEPS DROP CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_UEPS",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_UEPS Add ID_CIERRE NUMBER(9)",
             "INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, MINIMO_TABLA_FOLIOS, "
             "MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
             "CAMPO_DESC_SIS_TABLA_FOLIOS) VALUES (57, 1, 1, 999999999, 0, 'CIERRES', 'ID_CIERRE', NULL)",
             "Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 57 WHERE ID_SIS_TABLA_FOLIOS = 45",
             "ALTER TABLE LIGAS_EXTERNAS Add NOMBRE_CAMPO_CLASIF1 NVARCHAR2(40)",
             "ALTER TABLE LIGAS_EXTERNAS Add NOMBRE_CAMPO_CLASIF2 NVARCHAR2(40)",
             "ALTER TABLE VALE_DET MODIFY DESC_EQU_ACT NVARCHAR2(255)",
             "UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 0 WHERE ES_PREDETERMINA is null",
             "UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 1 WHERE ID_CAT_DIVISAS = 1",
             "CREATE INDEX IX_KDX_NIV ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, TIPO_CATALOGO, "
             "ID_KARDEX_RPTOS_DWOR, EXISTENCIA_ACTUAL)",
             "CREATE INDEX IX_NIV_ALM ON NIVELES_KEB_RPTOS_DWOR (ID_CAT_ALMACENES)",
             "CREATE INDEX IX_NIV_RPTO ON NIVELES_KEB_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)"}},
        TCasoTextos{
            "SQLServerCierres",
            INT_PRV_BD_SQLSRV,
            true,
            {"UPDATE HIST_DETALLE_MOVTOS_INVENT SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= CONVERT(DATETIME,'2018-12-15 "
             "08:30:00',120) AND FECHA_MOVIMIENTOS_INVENTARIO <= CONVERT(DATETIME,'2019-06-30 18:00:00',120))",
             "UPDATE HIST_KARDEX_RPTOS_DWOR SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND FECHA_INICIAL >= "
             "CONVERT(DATETIME,'2018-12-15 08:30:00',120) AND FECHA_FINAL <= CONVERT(DATETIME,'2019-06-30 "
             "18:00:00',120)",
             "UPDATE HIST_MOVIMIENTOS_INVENTARIO SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "FECHA_MOVIMIENTOS_INVENTARIO >= CONVERT(DATETIME,'2018-12-15 08:30:00',120) AND "
             "FECHA_MOVIMIENTOS_INVENTARIO <= CONVERT(DATETIME,'2019-06-30 18:00:00',120)",
             "UPDATE H_DETALLE_MOVTOS_ENTRADA SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= CONVERT(DATETIME,'2018-12-15 "
             "08:30:00',120) AND FECHA_MOVIMIENTOS_INVENTARIO <= CONVERT(DATETIME,'2019-06-30 18:00:00',120))",
             "UPDATE H_DETALLE_MOVTOS_SAL_PEPS SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= CONVERT(DATETIME,'2018-12-15 "
             "08:30:00',120) AND FECHA_MOVIMIENTOS_INVENTARIO <= CONVERT(DATETIME,'2019-06-30 18:00:00',120))",
             "UPDATE H_DETALLE_MOVTOS_SAL_PROM SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= CONVERT(DATETIME,'2018-12-15 "
             "08:30:00',120) AND FECHA_MOVIMIENTOS_INVENTARIO <= CONVERT(DATETIME,'2019-06-30 18:00:00',120))",
             "UPDATE H_DETALLE_MOVTOS_SAL_UEPS SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= CONVERT(DATETIME,'2018-12-15 "
             "08:30:00',120) AND FECHA_MOVIMIENTOS_INVENTARIO <= CONVERT(DATETIME,'2019-06-30 18:00:00',120))",
             "UPDATE HIST_DETALLE_MOVTOS_INVENT SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE HIST_DETALLE_MOVTOS_INVENT ALTER COLUMN ID_CIERRE NUMERIC(9) NOT NULL",
             "ALTER TABLE HIST_DETALLE_MOVTOS_INVENT ADD CONSTRAINT PK_HIST_DETALLE_MOVTOS_INVENT PRIMARY KEY "
             "NONCLUSTERED (ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CIERRE)",
             "UPDATE HIST_KARDEX_RPTOS_DWOR SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE HIST_KARDEX_RPTOS_DWOR ALTER COLUMN ID_CIERRE NUMERIC(9) NOT NULL",
             "ALTER TABLE HIST_KARDEX_RPTOS_DWOR ADD CONSTRAINT PK_HIST_KARDEX_RPTOS_DWOR PRIMARY KEY "
             "NONCLUSTERED (ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, ID_CIERRE)",
             "UPDATE HIST_MOVIMIENTOS_INVENTARIO SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ALTER COLUMN ID_CIERRE NUMERIC(9) NOT NULL",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ADD CONSTRAINT PK_HIST_MOVIMIENTOS_INVENTARIO PRIMARY KEY "
             "NONCLUSTERED (ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CIERRE)",
             "UPDATE H_DETALLE_MOVTOS_ENTRADA SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_ENTRADA ALTER COLUMN ID_CIERRE NUMERIC(9) NOT NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_ENTRADA ADD CONSTRAINT PK_H_DETALLE_MOVTOS_ENTRADA PRIMARY KEY "
             "NONCLUSTERED (ID_DETALLE_MOVTOS_ENTRADA, ID_CIERRE)",
             "UPDATE H_DETALLE_MOVTOS_SAL_PEPS SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PEPS ALTER COLUMN ID_CIERRE NUMERIC(9) NOT NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PEPS ADD CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_PEPS PRIMARY KEY "
             "NONCLUSTERED (ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
             "ID_DETALLE_MOVTOS_ENTRADA, ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE)",
             "UPDATE H_DETALLE_MOVTOS_SAL_PROM SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PROM ALTER COLUMN ID_CIERRE NUMERIC(9) NOT NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PROM ADD CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_PROM PRIMARY KEY "
             "NONCLUSTERED (ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
             "ID_DETALLE_MOVTOS_ENTRADA, ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE)",
             "UPDATE H_DETALLE_MOVTOS_SAL_UEPS SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_UEPS ALTER COLUMN ID_CIERRE NUMERIC(9) NOT NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_UEPS ADD CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_UEPS PRIMARY KEY "
             "NONCLUSTERED (ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
             "ID_DETALLE_MOVTOS_ENTRADA, ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE)",
             "INSERT INTO CIERRES (ID_CIERRE, ID_CAT_ALMACENES, FEINI_CIERRE, FEFIN_CIERRE) VALUES(1, 4, "
             "CONVERT(DATETIME,'2018-12-15 08:30:00',120), CONVERT(DATETIME,'2019-06-30 18:00:00',120))",
             "INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, MINIMO_TABLA_FOLIOS, "
             "MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
             "CAMPO_DESC_SIS_TABLA_FOLIOS) VALUES (57, 1, 1, 999999999, 1, 'CIERRES', 'ID_CIERRE', NULL)"}},
        TCasoTextos{
            "OracleCierres",
            INT_PRV_BD_ORACLE,
            true,
            {"UPDATE HIST_DETALLE_MOVTOS_INVENT SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= TO_Date('2018-12-15 08:30:00', "
             "'yyyy-mm-dd hh24:mi:ss') AND FECHA_MOVIMIENTOS_INVENTARIO <= TO_Date('2019-06-30 18:00:00', "
             "'yyyy-mm-dd hh24:mi:ss'))",
             "UPDATE HIST_KARDEX_RPTOS_DWOR SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND FECHA_INICIAL >= "
             "TO_Date('2018-12-15 08:30:00', 'yyyy-mm-dd hh24:mi:ss') AND FECHA_FINAL <= TO_Date('2019-06-30 "
             "18:00:00', 'yyyy-mm-dd hh24:mi:ss')",
             "UPDATE HIST_MOVIMIENTOS_INVENTARIO SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "FECHA_MOVIMIENTOS_INVENTARIO >= TO_Date('2018-12-15 08:30:00', 'yyyy-mm-dd hh24:mi:ss') AND "
             "FECHA_MOVIMIENTOS_INVENTARIO <= TO_Date('2019-06-30 18:00:00', 'yyyy-mm-dd hh24:mi:ss')",
             "UPDATE H_DETALLE_MOVTOS_ENTRADA SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= TO_Date('2018-12-15 08:30:00', "
             "'yyyy-mm-dd hh24:mi:ss') AND FECHA_MOVIMIENTOS_INVENTARIO <= TO_Date('2019-06-30 18:00:00', "
             "'yyyy-mm-dd hh24:mi:ss'))",
             "UPDATE H_DETALLE_MOVTOS_SAL_PEPS SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= TO_Date('2018-12-15 08:30:00', "
             "'yyyy-mm-dd hh24:mi:ss') AND FECHA_MOVIMIENTOS_INVENTARIO <= TO_Date('2019-06-30 18:00:00', "
             "'yyyy-mm-dd hh24:mi:ss'))",
             "UPDATE H_DETALLE_MOVTOS_SAL_PROM SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= TO_Date('2018-12-15 08:30:00', "
             "'yyyy-mm-dd hh24:mi:ss') AND FECHA_MOVIMIENTOS_INVENTARIO <= TO_Date('2019-06-30 18:00:00', "
             "'yyyy-mm-dd hh24:mi:ss'))",
             "UPDATE H_DETALLE_MOVTOS_SAL_UEPS SET ID_CIERRE = 1 WHERE ID_CAT_ALMACENES = 4 AND "
             "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM HIST_MOVIMIENTOS_INVENTARIO "
             "WHERE ID_CAT_ALMACENES = 4 AND FECHA_MOVIMIENTOS_INVENTARIO >= TO_Date('2018-12-15 08:30:00', "
             "'yyyy-mm-dd hh24:mi:ss') AND FECHA_MOVIMIENTOS_INVENTARIO <= TO_Date('2019-06-30 18:00:00', "
             "'yyyy-mm-dd hh24:mi:ss'))",
             "UPDATE HIST_DETALLE_MOVTOS_INVENT SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE HIST_DETALLE_MOVTOS_INVENT MODIFY ID_CIERRE NOT NULL",
             "ALTER TABLE HIST_DETALLE_MOVTOS_INVENT ADD CONSTRAINT PK_HIST_DETALLE_MOVTOS_INVENT PRIMARY KEY "
             "(ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CIERRE)",
             "UPDATE HIST_KARDEX_RPTOS_DWOR SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE HIST_KARDEX_RPTOS_DWOR MODIFY ID_CIERRE NOT NULL",
             "ALTER TABLE HIST_KARDEX_RPTOS_DWOR ADD CONSTRAINT PK_HIST_KARDEX_RPTOS_DWOR PRIMARY KEY "
             "(ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, ID_CIERRE)",
             "UPDATE HIST_MOVIMIENTOS_INVENTARIO SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO MODIFY ID_CIERRE NOT NULL",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ADD CONSTRAINT PK_HIST_MOVIMIENTOS_INVENTARIO PRIMARY KEY "
             "(ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CIERRE)",
             "UPDATE H_DETALLE_MOVTOS_ENTRADA SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_ENTRADA MODIFY ID_CIERRE NOT NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_ENTRADA ADD CONSTRAINT PK_H_DETALLE_MOVTOS_ENTRADA PRIMARY KEY "
             "(ID_DETALLE_MOVTOS_ENTRADA, ID_CIERRE)",
             "UPDATE H_DETALLE_MOVTOS_SAL_PEPS SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PEPS MODIFY ID_CIERRE NOT NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PEPS ADD CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_PEPS PRIMARY KEY "
             "(ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_DETALLE_MOVTOS_ENTRADA, "
             "ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE)",
             "UPDATE H_DETALLE_MOVTOS_SAL_PROM SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PROM MODIFY ID_CIERRE NOT NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_PROM ADD CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_PROM PRIMARY KEY "
             "(ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_DETALLE_MOVTOS_ENTRADA, "
             "ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE)",
             "UPDATE H_DETALLE_MOVTOS_SAL_UEPS SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_UEPS MODIFY ID_CIERRE NOT NULL",
             "ALTER TABLE H_DETALLE_MOVTOS_SAL_UEPS ADD CONSTRAINT PK_H_DETALLE_MOVTOS_SAL_UEPS PRIMARY KEY "
             "(ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_DETALLE_MOVTOS_ENTRADA, "
             "ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE)",
             "INSERT INTO CIERRES (ID_CIERRE, ID_CAT_ALMACENES, FEINI_CIERRE, FEFIN_CIERRE) VALUES(1, 4, "
             "TO_Date('2018-12-15 08:30:00', 'yyyy-mm-dd hh24:mi:ss'), TO_Date('2019-06-30 18:00:00', 'yyyy-mm-dd "
             "hh24:mi:ss'))",
             "INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, MINIMO_TABLA_FOLIOS, "
             "MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
             "CAMPO_DESC_SIS_TABLA_FOLIOS) VALUES (57, 1, 1, 999999999, 1, 'CIERRES', 'ID_CIERRE', NULL)"}}),
    [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
