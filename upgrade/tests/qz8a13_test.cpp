// Main packs 8 to 13 on databases of the level builder (embedded Firebird or the private
// MariaDB server, by the build target) and their statement texts as recordings.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modPaquetesQZ.h"

namespace {

#ifdef QZ_QZ8A13_MOTOR_maria
// The same tests build once for each engine. The MariaDB build ends before the pack 8 move cases,
// so the tests from there on run in the Firebird build alone.
constexpr int MOTOR = INT_PRV_BD_MARIA;
#else
constexpr int MOTOR = INT_PRV_BD_FIREBI;
#endif

class TEntorno : public ::testing::Environment
{
public:
    // Runs after the last test, so the templates stay available to the tests that need a database
    // at some level.
    void TearDown() override { LiberaPlantillas(); }
};
[[maybe_unused]] const auto *gEntorno = ::testing::AddGlobalTestEnvironment(new TEntorno);

// A null comes back as 0, which the out-of-service test relies on. ColumnaBD answers a missing
// table with the text "<sin tabla>", and that would turn into 0 here too.
QList<qint64> Numeros(TBaseNivel &b, const QString &pustSQL)
{
    QList<qint64> r;
    for (const QString &s : ColumnaBD(b, pustSQL))
        r << s.toLongLong();
    return r;
}

// Packs 1 to n with nothing shown.
void CorreHasta(TBaseNivel &b, int n, const std::function<void(TModPaquetes &)> &pAntes = {})
{
    const TCorridaPaquetes c = CorrePaquetes(b, fQZ, n, pAntes);
    // A fatal failure leaves this helper but not the test that called it, so later checks of that
    // test still run. The assertions also require that the helper returns void.
    ASSERT_FALSE(c.bolDetiene) << MensajesDe(c).toStdString();
    // A message fails the run even when the update went on.
    ASSERT_TRUE(c.Mensajes.isEmpty()) << MensajesDe(c).toStdString();
}

// Writes one language row of a group, so a complete group takes three calls with the same id.
// ES_SISTEMA 0 keeps these rows out of the first check of RevisaTecnico, which looks for system
// rows.
void InsertaGrupo(TBaseNivel &b, int pintId, int pintIdioma, const QString &pustClave)
{
    EjecutaBD(b, QStringLiteral("INSERT INTO USUARIO_GRUPOS_PERMISO (ID_USUARIO_GRUPOS_PERMISO, ID_SIS_IDIOMA, "
                                "CVE_USUARIO_GRUPOS_PERMISO, ES_SISTEMA) VALUES (%1, %2, '%3', 0)")
                     .arg(pintId)
                     .arg(pintIdioma)
                     .arg(pustClave));
}

// Sets the four rights to 1, a value that differs from the 0 and 2 checked in pack 8's row 88. The
// module number is what the tests use to recognise a row after its id has changed.
void InsertaPermiso(TBaseNivel &b, qint64 pintId, int pintGrupo, int pintModulo)
{
    EjecutaBD(b, QStringLiteral("INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIO_GRUPOS_PERMISO, "
                                "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, "
                                "PERMITE_EXP_IMP) VALUES (%1, %2, %3, 1, 1, 1, 1)")
                     .arg(pintId)
                     .arg(pintGrupo)
                     .arg(pintModulo));
}

// The placeholder %1 stands twice in the text and is filled both times, so user 11 gets the name
// u11.
void InsertaUsuario(TBaseNivel &b, int pintId, int pintGrupo)
{
    EjecutaBD(b, QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, NOMBRE_USUARIOS) VALUES "
                                "(%1, %2, 'u%1')")
                     .arg(pintId)
                     .arg(pintGrupo));
}

// The technician group and its 35 permission rows as pack 8 writes them.
void RevisaTecnico(TBaseNivel &b)
{
    // One name per language, ordered by language: English, Spanish, Portuguese. A row of a former
    // group 3 left behind with ES_SISTEMA 0 would not be counted as one of them.
    EXPECT_EQ(ColumnaBD(b, QStringLiteral("SELECT CVE_USUARIO_GRUPOS_PERMISO FROM USUARIO_GRUPOS_PERMISO WHERE "
                                          "ID_USUARIO_GRUPOS_PERMISO = 3 AND ES_SISTEMA = 1 ORDER BY ID_SIS_IDIOMA")),
              QStringList({QStringLiteral("Technician"), QStringLiteral("Técnico"), QStringLiteral("Técnico")}));
    // Pack 8 also renames the read-only group, so its three names are checked together with the
    // new group's.
    EXPECT_EQ(ColumnaBD(b, QStringLiteral("SELECT CVE_USUARIO_GRUPOS_PERMISO FROM USUARIO_GRUPOS_PERMISO WHERE "
                                          "ID_USUARIO_GRUPOS_PERMISO = 2 ORDER BY ID_SIS_IDIOMA")),
              QStringList({QStringLiteral("Read-only user"), QStringLiteral("Solo consulta"), QStringLiteral("Só consulta")}));
    // The module number follows from the row id: 71 stands for module 1 and 105 for module 35. The
    // fixed range 71 to 105 is why pack 8 has to move rows that already use these ids.
    EXPECT_EQ(Numero(b, QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS WHERE ID_USUARIO_GRUPOS_PERMISO = 3 AND "
                                       "ID_USUARIOS IS NULL AND ID_USUARIO_PERMISOS BETWEEN 71 AND 105 AND "
                                       "ID_SIS_PROGRAMA_MODULOS = ID_USUARIO_PERMISOS - 70")),
              35);
    // Row 88 is module 18 (88 - 70), which may be consulted, printed and exported but not edited.
    // UNION ALL keeps the three equal values; a plain UNION would merge them into one.
    EXPECT_EQ(ColumnaBD(b, QStringLiteral("SELECT PERMITE_EDITAR FROM USUARIO_PERMISOS WHERE ID_USUARIO_PERMISOS = 88 "
                                          "UNION ALL SELECT PERMITE_CONSULTAR FROM USUARIO_PERMISOS WHERE "
                                          "ID_USUARIO_PERMISOS = 88 UNION ALL SELECT PERMITE_IMPRIMIR FROM "
                                          "USUARIO_PERMISOS WHERE ID_USUARIO_PERMISOS = 88 UNION ALL SELECT "
                                          "PERMITE_EXP_IMP FROM USUARIO_PERMISOS WHERE ID_USUARIO_PERMISOS = 88")),
              QStringList({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")}));
}

} // namespace

// ---- Level 7 to level 13 ----

TEST(Subida, Nivel7A13PaqueteAPaquete)
{
    // Climbs one pack at a time from level 7 and compares the result with a database built at
    // level 13. The traces are joined because the statement checks further down concern the climb
    // as a whole.
    auto b = NivelQZ(MOTOR, 7);
    auto trece = CreaBaseNivel(fQZ, MOTOR, 13);
    QStringList traza;
    for (int n = 8; n <= 13; ++n) {
        const TCorridaPaquetes c = CorrePaquetes(*b, fQZ, n);
        ASSERT_FALSE(c.bolDetiene) << n << ": " << MensajesDe(c).toStdString();
        ASSERT_TRUE(c.Mensajes.isEmpty()) << n << ": " << MensajesDe(c).toStdString();
        // The counter runs one ahead of the pack number, so it goes from 9 after pack 8 to 14
        // after pack 13.
        EXPECT_EQ(Folio(*b, 90), n + 1) << n;
        traza += c.Traza;
    }
    // Pack 10 writes the geographic state column as the Part gives it on Firebird.
    QList<TDiferenciaPermitida> permitidas;
    // The exception names one column and the exact pair of types, so another difference in the
    // same column would still fail. On MariaDB the list stays empty.
    if (MOTOR == INT_PRV_BD_FIREBI)
        permitidas.append({QStringLiteral("EQUIPO.EDO_CORD_GEOG"), QStringLiteral("tipo"),
                           QStringLiteral("NUMERIC(1) en el paquete, numeric(4) en la base nueva")});
    EXPECT_EQ(DiferenciasNoPermitidas(ComparaEsquemas(LeeEsquema(b->Db(), MOTOR), LeeEsquema(trece->Db(), MOTOR)),
                                      permitidas),
              QStringList());
    // The rows 8 to 13 must all have the day of the test clock. The list of keys counts from 0, so
    // skipping seven entries leaves those of packs 8 to 13.
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ WHERE ID_SP_QZ >= 8 AND FC_SP_QZ = '2026-03-04' "
                                           "ORDER BY ID_SP_QZ")),
              ClavesHasta(13).mid(7));
    // The date column is left out of this comparison, as the check above already covers it. The
    // rows are matched by id, and key and description must be equal.
    EXPECT_EQ(ComparaFilas(b->Db(), trece->Db(), QStringLiteral("SP_QZ"), {QStringLiteral("ID_SP_QZ")},
                           {QStringLiteral("ID_SP_QZ"), QStringLiteral("CLAVE_SP_QZ"), QStringLiteral("LINK_SP_QZ")}),
              QStringList());
    // Group, permission and folio rows are those of a database made at level 13.
    for (const char *tabla : {"USUARIO_GRUPOS_PERMISO", "USUARIO_PERMISOS", "SIS_TABLA_FOLIOS"})
        EXPECT_EQ(ComparaFilas(b->Db(), trece->Db(), QString::fromLatin1(tabla)), QStringList()) << tabla;
    RevisaTecnico(*b);
    // The 17 reading columns in the engine's form; no out-of-service record, no refresh.
    const QString formato = MOTOR == INT_PRV_BD_FIREBI ? QStringLiteral("^ALTER TABLE \\w+ ALTER COLUMN \\w+ TYPE NUMERIC\\(18,2\\)$")
                                                       : QStringLiteral("^ALTER TABLE \\w+ MODIFY \\w+ numeric\\(18,2\\)$");
    // The pattern covers the whole statement, so a changed type or an extra word at the end lowers
    // the count of 17.
    EXPECT_EQ(traza.filter(QRegularExpression(formato)).size(), 17);
    // The level 7 database has no out-of-service records, so pack 11 has no equipment to update.
    EXPECT_FALSE(Contiene(traza, QStringLiteral("UPDATE EQUIPO")));
    EXPECT_TRUE(traza.contains(QStringLiteral("DROP TABLE LECT_RELACION_EXT")));
    // The engines differ in more than type names: Firebird names the key constraint and uses
    // TIMESTAMP, while MariaDB has an unnamed primary key and datetime. The text must match to the
    // last semicolon.
    const QString flujo =
        MOTOR == INT_PRV_BD_FIREBI
            ? QStringLiteral("create table FLUJO_RECURSOS_SERV (ID_PROVED_SERV_EXT NUMERIC(9) not null, ID_EQUIPO_H "
                             "NUMERIC(18) not null, ID_EQU_ACTIV_H NUMERIC(18) not null, FC_CONSUMO TIMESTAMP not null, "
                             "SERV_EXT_CANT NUMERIC(18,2), COSTO NUMERIC(18,4), constraint PK_FLUJO_RECURSOS_SERV primary "
                             "key (ID_PROVED_SERV_EXT, ID_EQUIPO_H, ID_EQU_ACTIV_H, FC_CONSUMO));")
            : QStringLiteral("create table FLUJO_RECURSOS_SERV (ID_PROVED_SERV_EXT numeric(9,0) not null, ID_EQUIPO_H "
                             "numeric(18,0) not null, ID_EQU_ACTIV_H numeric(18,0) not null, FC_CONSUMO datetime not "
                             "null, SERV_EXT_CANT numeric(18,2), COSTO numeric(18,4), primary key (ID_PROVED_SERV_EXT, "
                             "ID_EQUIPO_H, ID_EQU_ACTIV_H, FC_CONSUMO));");
    // On failure the recorded statements about this table are printed, which shows the difference
    // without the whole trace.
    EXPECT_TRUE(traza.contains(flujo)) << Unidos(traza.filter(QStringLiteral("FLUJO_RECURSOS_SERV"))).toStdString();

    // At level 13 nothing is left to do.
    const TCorridaPaquetes otra = CorrePaquetes(*b, fQZ, 13);
    // A second run over a finished database must not write anything, not even open a transaction.
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_EQ(Escrituras(otra.Traza), QStringList());
}

// ---- A failure inside pack 8 ----

TEST(Paquete8, FallaEnLaFilaDelPaqueteYOtraCorrida)
{
    // Pack 8 has to move a customer's own group 3 out of the way before it writes the technician
    // group. The failure is planted at the pack row, after the group rows, to show that the move
    // is undone as a whole.
    auto b = NivelQZ(MOTOR, 7);
    for (int i = 1; i <= 3; ++i)
        InsertaGrupo(*b, 3, i, QStringLiteral("Propio"));
    InsertaUsuario(*b, 11, 3);
    // With counter 86 at 5 the group should move to 6. The value also shows whether the counter is
    // rolled back together with the rows.
    AsignaFolio(*b, 86, 5);
    const TCorridaPaquetes c1 = CorrePaquetes(*b, fQZ, 8, [](TModPaquetes &m) {
        m.frmModDatosTemp->FallaEnesima(QStringLiteral("^INSERT INTO SP_QZ.*PACK_0008"), 1, QStringLiteral("corte"));
    });
    EXPECT_TRUE(c1.bolDetiene);
    ASSERT_EQ(c1.Mensajes.size(), 1);
    EXPECT_TRUE(c1.Mensajes.at(0).ustContenido.endsWith(QLatin1String("Error: corte")));
    // No group above 3 and an unchanged counter mean that the rollback took the copied group and
    // the used ids back.
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM USUARIO_GRUPOS_PERMISO WHERE ID_USUARIO_GRUPOS_PERMISO > 3")), 0);
    EXPECT_EQ(Folio(*b, 86), 5);
    // The second run starts from the restored state and has to choose the same target, 6. If the
    // first run had kept its ids, the group would land higher.
    CorreHasta(*b, 8);
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT DISTINCT ID_USUARIO_GRUPOS_PERMISO FROM USUARIO_GRUPOS_PERMISO ORDER BY 1")),
              QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6")}));
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM USUARIO_GRUPOS_PERMISO WHERE ID_USUARIO_GRUPOS_PERMISO = 6 "
                                        "AND CVE_USUARIO_GRUPOS_PERMISO = 'Propio'")),
              3);
    // The user follows the group. Left at 3, this user would silently receive the rights of the
    // technician group.
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT ID_USUARIO_GRUPOS_PERMISO FROM USUARIOS WHERE ID_USUARIOS = 11")), 6);
    RevisaTecnico(*b);
    EXPECT_EQ(Folio(*b, 90), 9);
}

// ---- Pack 13 on columns that are already as wide or wider ----

TEST(Paquete13, MasAnchaSeQuedaIgualCorreOtraVez)
{
    // Three prepared states: a column wider than the target (MariaDB only), one that already has
    // the target type, and a QRCODE column that already exists.
    const bool fb = MOTOR == INT_PRV_BD_FIREBI;
    auto b = NivelQZ(MOTOR, 12);
    // Firebird has no exact numeric wider than numeric(18,2).
    if (!fb)
        EjecutaBD(*b, QStringLiteral("ALTER TABLE OT_RUT MODIFY LEC_PROGRAMADA numeric(20,4)"));
    // This column already has the target type. The pack still sends its statement, as the trace
    // check below expects; repeating it changes nothing.
    EjecutaBD(*b, fb ? QStringLiteral("ALTER TABLE OT_RUT ALTER COLUMN LEC_REALIZADA TYPE NUMERIC(18,2)")
                     : QStringLiteral("ALTER TABLE OT_RUT MODIFY LEC_REALIZADA numeric(18,2)"));
    EjecutaBD(*b, QStringLiteral("ALTER TABLE EQUIPO ADD QRCODE VARCHAR(200)"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fQZ, 13);
    ASSERT_FALSE(c.bolDetiene) << MensajesDe(c).toStdString();
    const QStringList cambios = Escrituras(c.Traza).filter(
        QRegularExpression(fb ? QStringLiteral("TYPE NUMERIC\\(18,2\\)$") : QStringLiteral("MODIFY \\w+ numeric\\(18,2\\)$")));
    // The wider column is skipped on MariaDB, which leaves 16 of the 17 changes. On Firebird that
    // column was not prepared, so all 17 are sent.
    EXPECT_EQ(cambios.size(), fb ? 17 : 16);
    // The expected value is fb itself: the statement for LEC_PROGRAMADA must be there on Firebird
    // and absent on MariaDB.
    EXPECT_EQ(Contiene(cambios, QStringLiteral("LEC_PROGRAMADA")), fb);
    EXPECT_TRUE(cambios.contains(fb ? QStringLiteral("ALTER TABLE OT_RUT ALTER COLUMN LEC_REALIZADA TYPE NUMERIC(18,2)")
                                    : QStringLiteral("ALTER TABLE OT_RUT MODIFY LEC_REALIZADA numeric(18,2)")));
    EXPECT_FALSE(Contiene(c.Traza, QStringLiteral("add QRCODE")));
    // The existing QRCODE column must not end the pack early; the other new column is still added.
    EXPECT_TRUE(c.Traza.contains(fb ? QStringLiteral("alter table USUARIOS add EST_LOG_ACT NUMERIC(1);")
                                    : QStringLiteral("alter table USUARIOS add EST_LOG_ACT numeric(1,0);")));
    const TEsquemaBD e = LeeEsquema(b->Db(), MOTOR);
    // Confirms in the database what the trace says: on MariaDB the precision of 20 and scale of 4
    // are kept, since numeric(18,2) would cut digits on both sides.
    EXPECT_EQ(e[QStringLiteral("OT_RUT")].columnas[QStringLiteral("LEC_PROGRAMADA")].tipo,
              fb ? QStringLiteral("numeric(18,2)") : QStringLiteral("numeric(20,4)"));
    EXPECT_EQ(e[QStringLiteral("PREVENTIVO")].columnas[QStringLiteral("LECT_SIG_USUARIO")].tipo,
              QStringLiteral("numeric(18,2)"));
    EXPECT_EQ(Folio(*b, 90), 14);
}

#ifndef QZ_QZ8A13_MOTOR_maria

// ---- Pack 8: moves of a former group 3 and of the permission rows 71 to 105 ----

struct TCasoMovimiento
{
    const char *nombre;
    // Counters 86 (groups) and 87 (permission rows) before the pack. They decide where the moved
    // rows go, unless ids already in use are higher.
    qint64 fila86, fila87; // -1: the folio row is deleted
    qint64 grupo;          // where the former group 3 goes
    qint64 primero;        // the first id of the moved permission rows
    // Counters expected after the pack. -1 means that the case has no such row and nothing is
    // compared.
    qint64 fila86Final, fila87Final;
};
void PrintTo(const TCasoMovimiento &c, std::ostream *os) { *os << c.nombre; }

class Movimientos : public ::testing::TestWithParam<TCasoMovimiento>
{
};

// Group 3 with three language rows and users, permissions 71 to 80 (those of 71 to 75 and
// 120 of group 3, the others of group 1), groups up to 4 in use.
TEST_P(Movimientos, GrupoYPermisosAIdsPropios)
{
    // The setup mixes rows that must move, rows that must just be relinked and rows that must
    // stay, so that an update with too wide or too narrow a condition shows up.
    const TCasoMovimiento &k = GetParam();
    auto b = NivelQZ(MOTOR, 7);
    for (int i = 1; i <= 3; ++i)
        InsertaGrupo(*b, 3, i, QStringLiteral("Propio"));
    // Makes 4 the highest group id in use, so a target taken from the data is 5.
    InsertaGrupo(*b, 4, 1, QStringLiteral("Otro"));
    // Ids 71 to 80 get modules 11 to 20. The first five belong to group 3 and the others to group
    // 1, so the move by row id and the change of group have to work independently.
    for (int id = 71; id <= 80; ++id)
        InsertaPermiso(*b, id, id <= 75 ? 3 : 1, id - 60);
    // Lies outside 71 to 105, so it keeps its id, but it belongs to group 3 and has to follow the
    // group. It also makes 120 the highest permission id in use.
    InsertaPermiso(*b, 120, 3, 5);
    InsertaUsuario(*b, 11, 3);
    InsertaUsuario(*b, 12, 1);
    // A negative value deletes the counter row; other values are stored in it.
    for (const auto &[fila, valor] : {std::pair{86, k.fila86}, std::pair{87, k.fila87}}) {
        if (valor < 0)
            EjecutaBD(*b, QStringLiteral("DELETE FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1").arg(fila));
        else
            AsignaFolio(*b, fila, valor);
    }
    CorreHasta(*b, 8);
    const QString g = QString::number(k.grupo);
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM USUARIO_GRUPOS_PERMISO WHERE ID_USUARIO_GRUPOS_PERMISO = %1 "
                                        "AND CVE_USUARIO_GRUPOS_PERMISO = 'Propio'")
                             .arg(g)),
              3);
    // User 11 goes along with the group, and user 12 stays in group 1. The condition on ids leaves
    // out the users that the database already had.
    EXPECT_EQ(Numeros(*b, QStringLiteral("SELECT ID_USUARIO_GRUPOS_PERMISO FROM USUARIOS WHERE ID_USUARIOS > 10 "
                                         "ORDER BY ID_USUARIOS")),
              QList<qint64>({k.grupo, 1}));
    // Moved rows keep their module; the former group's rows, moved or not, point to its new id.
    QList<qint64> esperados;
    for (qint64 i = 0; i < 10; ++i)
        esperados << k.primero + i;
    // Looks above 105, where the pack's own rows end. The module range picks the ten moved rows
    // and leaves out row 120, which has module 5.
    EXPECT_EQ(Numeros(*b, QStringLiteral("SELECT ID_USUARIO_PERMISOS FROM USUARIO_PERMISOS WHERE ID_USUARIO_PERMISOS > 105 "
                                         "AND ID_SIS_PROGRAMA_MODULOS BETWEEN 11 AND 20 ORDER BY 1")),
              esperados);
    // Six rows follow the group: module 5 from row 120, which kept its id, and modules 11 to 15
    // from the moved rows 71 to 75.
    EXPECT_EQ(Numeros(*b, QStringLiteral("SELECT ID_SIS_PROGRAMA_MODULOS FROM USUARIO_PERMISOS WHERE "
                                         "ID_USUARIO_GRUPOS_PERMISO = %1 ORDER BY 1")
                              .arg(g)),
              QList<qint64>({5, 11, 12, 13, 14, 15}));
    if (k.fila86Final >= 0)
        EXPECT_EQ(Folio(*b, 86), k.fila86Final);
    if (k.fila87Final >= 0)
        EXPECT_EQ(Folio(*b, 87), k.fila87Final);
    RevisaTecnico(*b);
}

// In Contadores the values 5 and 140 give the targets 6 and 141. The final counters are the first
// new id plus the rows moved: 6 + 3 = 9 and 141 + 10 = 151. In ContadoresAtrasados the counters 1
// and 90 lie behind the ids in use, so 4 + 1 = 5 and 120 + 1 = 121 win, and the counters end at 8
// and 131.
INSTANTIATE_TEST_SUITE_P(
    Casos, Movimientos,
    ::testing::Values(TCasoMovimiento{"Contadores", 5, 140, 6, 141, 9, 151},
                      // Without its folio row the target is the highest id in use + 1.
                      TCasoMovimiento{"SinFilas86Ni87", -1, -1, 5, 121, -1, -1},
                      // A counter that would leave the rows in the new group's ids.
                      TCasoMovimiento{"ContadoresAtrasados", 1, 90, 5, 121, 8, 131}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST(Paquete8, SinNadaQueMoverLosContadoresNoQuedanAtras)
{
    // Without rows in the way the counters still have to cover the ids the pack writes itself.
    // Counter 86 goes from 1 to 3, the technician group. Counter 87 is at 110, already beyond row
    // 105, and is left alone.
    auto b = NivelQZ(MOTOR, 7);
    AsignaFolio(*b, 86, 1);
    AsignaFolio(*b, 87, 110);
    CorreHasta(*b, 8);
    EXPECT_EQ(Folio(*b, 86), 3);
    EXPECT_EQ(Folio(*b, 87), 110);
    RevisaTecnico(*b);
}

// ---- Pack 10: what is missing, and counters that never go down ----

TEST(Paquete10, ColumnasQueFaltanYContadores)
{
    auto b = NivelQZ(MOTOR, 9);
    // Two of the columns of pack 10 exist beforehand, so the pack has to test each column and not
    // the table as a whole.
    EjecutaBD(*b, QStringLiteral("ALTER TABLE LIGA_FUENTE_EXT ADD FC_LIGA TIMESTAMP"));
    EjecutaBD(*b, QStringLiteral("ALTER TABLE LIGA_FUENTE_EXT ADD ULTIMA_ACT_FC TIMESTAMP"));
    // Users 1 and 2 are the new database's.
    InsertaUsuario(*b, 7, 1);
    AsignaFolio(*b, 88, 12);
    // The counter of USUARIOS is placed at id 500 with the value 5, behind user 7. The pack has to
    // raise it to 7.
    EjecutaBD(*b, QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                                 "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, "
                                 "NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS) VALUES (500, 1, 1, 999999999, 5, "
                                 "'USUARIOS', 'ID_USUARIOS')"));
    // With the table empty there is no highest id, and counter 87 must keep its 40.
    EjecutaBD(*b, QStringLiteral("DELETE FROM USUARIO_PERMISOS"));
    AsignaFolio(*b, 87, 40);
    AsignaFolio(*b, 86, 1);
    const TCorridaPaquetes c = CorrePaquetes(*b, fQZ, 10);
    ASSERT_FALSE(c.bolDetiene) << MensajesDe(c).toStdString();
    const QStringList liga = Escrituras(c.Traza).filter(QStringLiteral("alter table LIGA_FUENTE_EXT add"));
    // Eleven additions remain once the two existing columns are skipped.
    EXPECT_EQ(liga.size(), 11) << Unidos(liga).toStdString();
    // The blanks around the name make the search match the column itself and not a longer name
    // that contains it.
    EXPECT_FALSE(Contiene(liga, QStringLiteral(" FC_LIGA ")));
    EXPECT_FALSE(Contiene(liga, QStringLiteral(" ULTIMA_ACT_FC ")));
    // The table was dropped by the pack, and ColumnaBD reports that with this marker in place of a
    // count.
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT COUNT(*) FROM LECT_RELACION_EXT")),
              QStringList({QStringLiteral("<sin tabla>")}));
    // Counters 88 and 87 stay at 12 and 40, while 500 rises to the highest user, 7, and 86 to the
    // highest group, 3. Lowering one could hand out an id that was used before.
    EXPECT_EQ(Folio(*b, 88), 12);
    EXPECT_EQ(Folio(*b, 500), 7);
    EXPECT_EQ(Folio(*b, 87), 40);
    EXPECT_EQ(Folio(*b, 86), 3);
    EXPECT_EQ(Folio(*b, 90), 11);
}

// ---- Packs 11 and 12 ----

TEST(Paquetes11Y12, FueraDeServicioFlujoYLigas)
{
    // Pack 11 copies the newest out-of-service record into the equipment, and pack 12 deals with
    // the flow table and the links of external sources. The rows below give each rule a case where
    // it applies and one where it does not.
    auto b = NivelQZ(MOTOR, 10);
    for (int e : {1, 2})
        EjecutaBD(*b, QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, ID_EQU_FUERA_SERV) VALUES (%1, NULL)").arg(e));
    // id, equipment (0: null)
    for (const auto &[id, equipo] : {std::pair{5, 1}, std::pair{9, 1}, std::pair{7, 1}, std::pair{20, 0},
                                     std::pair{30, 999}})
        EjecutaBD(*b, QStringLiteral("INSERT INTO EQU_FUERA_SERV (ID_EQU_FUERA_SERV, ID_EQUIPO) VALUES (%1, %2)")
                          .arg(id)
                          .arg(equipo ? QString::number(equipo) : QStringLiteral("NULL")));
    // A table with this name but a single column. The pack must accept it as present; a create
    // table would fail because the name is taken.
    EjecutaBD(*b, QStringLiteral("CREATE TABLE FLUJO_RECURSOS_SERV (ID_PROVED_SERV_EXT NUMERIC(9) NOT NULL)"));
    // This link names its source, so it keeps user 9. The next one has no source, and its user has
    // to become 1.
    EjecutaBD(*b, QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_USUARIOS) VALUES (4, 1, 9)"));
    EjecutaBD(*b, QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_USUARIOS) VALUES (NULL, "
                                 "2, 9)"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fQZ, 12);
    ASSERT_FALSE(c.bolDetiene) << MensajesDe(c).toStdString();
    EXPECT_TRUE(c.Mensajes.isEmpty()) << MensajesDe(c).toStdString();
    // Once per equipment, with its newest record; the record without equipment is skipped.
    EXPECT_EQ(Escrituras(c.Traza).filter(QStringLiteral("UPDATE EQUIPO")),
              QStringList({QStringLiteral("UPDATE EQUIPO SET ID_EQU_FUERA_SERV = 9 WHERE ID_EQUIPO = 1"),
                           QStringLiteral("UPDATE EQUIPO SET ID_EQU_FUERA_SERV = 30 WHERE ID_EQUIPO = 999")}));
    // Equipment 1 gets 9, the highest of 5, 9 and 7, although 7 was inserted last. Equipment 2 has
    // no record and stays null, which reads as 0. The update for equipment 999 finds no row.
    EXPECT_EQ(Numeros(*b, QStringLiteral("SELECT ID_EQU_FUERA_SERV FROM EQUIPO WHERE ID_EQUIPO IN (1, 2) "
                                         "ORDER BY ID_EQUIPO")), QList<qint64>({9, 0}));
    EXPECT_FALSE(Contiene(c.Traza, QStringLiteral("create table FLUJO_RECURSOS_SERV")));
    EXPECT_EQ(Numeros(*b, QStringLiteral("SELECT ID_USUARIOS FROM LIGA_FUENTE_EXT ORDER BY ID_EQUIPO")),
              QList<qint64>({9, 1}));
    EXPECT_EQ(Folio(*b, 90), 13);
}

// ---- Statement texts as recordings ----

class Textos : public ::testing::TestWithParam<TTextosMotor>
{
};

// A database at level n as the recording answers, without the tables of packs 11 and 12.
TModPaquetes *Grabacion(TModPaquetes &m, int n)
{
    // First the general answers for level n, then the two exceptions. The pointer returned is the
    // caller's own object, so nobody has to delete it.
    GrabaAlNivelQZ(m, n);
    // The probe has a condition that is never true, so it fetches no rows and tells by its error
    // alone whether the table exists. The scripted error makes packs 11 and 12 create their
    // tables.
    m.frmModDatosTemp->GuionError(QStringLiteral("^SELECT \\* FROM (MEDICIONES_EXTERNAS|FLUJO_RECURSOS_SERV) WHERE 0 <> 0$"),
                                  QStringLiteral("no existe"));
    return &m;
}

// One recorded run from level 7 to 13 for each engine: selected texts are compared exactly, then
// the order of steps inside pack 8 and the complete list of reading columns.
TEST_P(Textos, FormasDeLasPartes)
{
    TSinkMensajes sink;
    TModPaquetes m(AccesoGrabado(GetParam().motor));
    Grabacion(m, 7);
    EXPECT_FALSE(m.ActualizaHasta(fQZ, 13)) << Unidos(sink.Contenidos()).toStdString();
    const QStringList t = m.frmModDatosTemp->TextosGrabados();
    for (const QString &s : GetParam().esperadas)
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    // Oracle does not accept a single statement with a closing semicolon, so the whole recording
    // is searched for one.
    if (GetParam().motor == INT_PRV_BD_ORACLE)
        for (const QString &s : t)
            EXPECT_FALSE(s.trimmed().endsWith(QLatin1Char(';'))) << s.toStdString();
    // Pack 8's widenings come before its rows.
    const qsizetype ultimaAmpliacion = t.indexOf(QRegularExpression(QStringLiteral("ALTER TABLE EQU_ACTIV_H .*")));
    const qsizetype primeraFila = t.indexOf(QRegularExpression(QStringLiteral("UPDATE USUARIO_GRUPOS_PERMISO .*")));
    // A statement that is absent gives -1, which would pass the comparison below, so its presence
    // is checked first.
    EXPECT_GE(ultimaAmpliacion, 0);
    // The order matters where a schema statement commits by itself, as on Oracle. A widening after
    // the first row change would commit a half-done move, which a later failure could not take
    // back.
    EXPECT_LT(ultimaAmpliacion, primeraFila);
    // The 17 reading columns, in order.
    const QString formato = GetParam().motor == INT_PRV_BD_ORACLE
                                ? QStringLiteral("ALTER TABLE %1 MODIFY %2 NUMBER(18,2)")
                                : QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 numeric(18,2)        null");
    // Table and column joined by a dot, in the order in which pack 13 has to change them.
    const QStringList lecturas = {
        "OT_NORUT.LEC_REALIZADA",          "OT_RUT.LEC_PROGRAMADA",           "OT_RUT.LEC_REALIZADA",
        "OT_RUT_HISORIA.LECT_SIG_USUARIO", "OT_RUT_HISORIA.LECT_SIG_MANTO",   "PREVENTIVO.LECT_PRIM_MANTO",
        "PREVENTIVO.LECT_ULT_MANTO",       "PREVENTIVO.LECT_SIG_MANTO",       "PREVENTIVO.LECT_SIG_MANTO_FIN",
        "PREVENTIVO.LECT_SIG_NO_DESFASAR", "PREVENTIVO.LECT_SIG_USUARIO",     "PREVENTIVO_TEMP.LECT_PRIM_MANTO",
        "PREVENTIVO_TEMP.LECT_ULT_MANTO",  "PREVENTIVO_TEMP.LECT_SIG_MANTO",  "PREVENTIVO_TEMP.LECT_SIG_MANTO_FIN",
        "PREVENTIVO_TEMP.LECT_SIG_NO_DESFASAR", "PREVENTIVO_TEMP.LECT_SIG_USUARIO"};
    QStringList esperadas;
    // Splits at the dot: OT_RUT.LEC_REALIZADA gives the table OT_RUT and the column LEC_REALIZADA.
    for (const QString &l : lecturas)
        esperadas << formato.arg(l.section(u'.', 0, 0), l.section(u'.', 1));
    // Filtering keeps the order of the recording, so comparing the lists checks the sequence and
    // the count of 17 together. The pattern is open at the end because the SQL Server text goes on
    // with null.
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^ALTER TABLE \\w+ (MODIFY|ALTER COLUMN) \\w+ (NUMBER|numeric)\\(18,2\\)"))),
              esperadas);
}

// The dialects differ in sizes as well as words. The long texts grow to 3000 characters on SQL
// Server but to 2000 on Oracle, whose NVARCHAR2 column holds 4000 bytes by default. Runs of
// blanks, as before null in pack 13's texts, are part of the expected strings.
INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TTextosMotor{
            INT_PRV_BD_SQLSRV,
            {QStringLiteral("ALTER TABLE USUARIO_GRUPOS_PERMISO ALTER COLUMN CVE_USUARIO_GRUPOS_PERMISO NVARCHAR(60) NULL"),
             QStringLiteral("ALTER TABLE COMENTARIO ALTER COLUMN DESCL NVARCHAR(3000) NULL"),
             QStringLiteral("ALTER TABLE CAT_PROCED ALTER COLUMN DESCL_CAT_PROCED NVARCHAR(3000) NULL"),
             QStringLiteral("ALTER TABLE EQU_ACTIV_H ALTER COLUMN PROCED NVARCHAR(3000) NULL"),
             QStringLiteral("UPDATE USUARIO_GRUPOS_PERMISO SET CVE_USUARIO_GRUPOS_PERMISO = 'Só consulta' WHERE "
                            "ID_USUARIO_GRUPOS_PERMISO = 2 AND ID_SIS_IDIOMA = 3"),
             QStringLiteral("INSERT INTO USUARIO_GRUPOS_PERMISO (ID_USUARIO_GRUPOS_PERMISO, ID_SIS_IDIOMA, "
                            "CVE_USUARIO_GRUPOS_PERMISO, DESC_USUARIO_GRUPOS_PERMISO, ES_SISTEMA) VALUES (3, 3, 'Técnico', "
                            "'Grupo com permissão de técnico.', 1)"),
             QStringLiteral("INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
                            "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, "
                            "PERMITE_EXP_IMP) VALUES (88, NULL, 3, 18, 0, 2, 2, 2)"),
             QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 9 WHERE ID_SIS_TABLA_FOLIOS = 90"),
             QStringLiteral("ALTER TABLE NORUT ALTER COLUMN DESC_NORUT NVARCHAR(255) NULL"),
             QStringLiteral("DROP TABLE LECT_RELACION_EXT"),
             QStringLiteral("alter table LIGA_FUENTE_EXT add ES_AUTO numeric(1) null;"),
             QStringLiteral("alter table EQUIPO add EDO_CORD_GEOG numeric(4) null;"),
             QStringLiteral("alter table MEDICION_EQU add INFO_EXTRA nvarchar(120) null;"),
             QStringLiteral("create table MEDICIONES_EXTERNAS (ID_EQUIPO numeric(9) null, ID_EQU_PLAN_ACT numeric(9) null, "
                            "FC_MEDI datetime null, MEDI numeric(18,2) null, ID_EXTERNO nvarchar(60) null, DESC_EXTERNA "
                            "nvarchar(200) null, TIPO_ORIGEN numeric(1) null)"),
             QStringLiteral("SELECT EQU_FUERA_SERV.ID_EQU_FUERA_SERV, EQU_FUERA_SERV.ID_EQUIPO FROM EQU_FUERA_SERV LEFT "
                            "JOIN EQUIPO ON (EQU_FUERA_SERV.ID_EQUIPO = EQUIPO.ID_EQUIPO) AND "
                            "(EQUIPO.ID_EQU_FUERA_SERV IS NULL)"),
             QStringLiteral("alter table PREVENTIVO add FC_MEDICION_PROG datetime;"),
             QStringLiteral("alter table PREVENTIVO_TEMP add FC_MEDICION_PROG datetime;"),
             QStringLiteral("create table FLUJO_RECURSOS_SERV (ID_PROVED_SERV_EXT numeric(9) not null, ID_EQUIPO_H "
                            "numeric(18) not null, ID_EQU_ACTIV_H numeric(18) not null, FC_CONSUMO datetime not null, "
                            "SERV_EXT_CANT numeric(18,2) null, COSTO numeric(18,4) null, constraint PK_FLUJO_RECURSOS_SERV "
                            "primary key nonclustered (ID_PROVED_SERV_EXT, ID_EQUIPO_H, ID_EQU_ACTIV_H, FC_CONSUMO));"),
             QStringLiteral("UPDATE LIGA_FUENTE_EXT SET ID_USUARIOS = 1 WHERE ID_FUENTES_EXTERNAS IS NULL"),
             QStringLiteral("alter table EQUIPO add QRCODE nvarchar(200)        null;"),
             QStringLiteral("alter table USUARIOS add EST_LOG_ACT numeric(1)           null;"),
             QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (13, 'PACK_0013', "
                            "CONVERT(DATETIME,'2026-03-04',102), 'QZ preparado para QR. Las lecturas de los equipos, al "
                            "ligarse a un plan ahora soportan miles de millones')"),
             QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 14 WHERE ID_SIS_TABLA_FOLIOS = 90")}},
        TTextosMotor{
            INT_PRV_BD_ORACLE,
            {QStringLiteral("ALTER TABLE USUARIO_GRUPOS_PERMISO MODIFY CVE_USUARIO_GRUPOS_PERMISO NVARCHAR2(60)"),
             QStringLiteral("ALTER TABLE COMENTARIO MODIFY DESCL NVARCHAR2(2000)"),
             QStringLiteral("ALTER TABLE CAT_PROCED MODIFY DESCL_CAT_PROCED NVARCHAR2(2000)"),
             QStringLiteral("ALTER TABLE EQU_ACTIV_H MODIFY PROCED NVARCHAR2(2000)"),
             QStringLiteral("ALTER TABLE NORUT MODIFY DESC_NORUT NVARCHAR2(255)"),
             QStringLiteral("alter table EQUIPO add EDO_CORD_GEOG NUMBER(1)"),
             QStringLiteral("alter table PREVENTIVO add TIPO_MED_EXT NUMBER(4)"),
             QStringLiteral("alter table PREVENTIVO add FC_MEDICION_PROG DATE"),
             QStringLiteral("alter table PREVENTIVO_TEMP add FC_MEDICION_PROG DATE"),
             QStringLiteral("create table FLUJO_RECURSOS_SERV (ID_PROVED_SERV_EXT NUMBER(9) not null, ID_EQUIPO_H "
                            "NUMBER(18) not null, ID_EQU_ACTIV_H NUMBER(18) not null, FC_CONSUMO DATE not null, "
                            "SERV_EXT_CANT NUMBER(18,2), COSTO NUMBER(18,4), constraint PK_FLUJO_RECURSOS_SERV primary key "
                            "(ID_PROVED_SERV_EXT, ID_EQUIPO_H, ID_EQU_ACTIV_H, FC_CONSUMO))"),
             QStringLiteral("alter table EQUIPO add QRCODE NVARCHAR2(200)"),
             QStringLiteral("alter table USUARIOS add EST_LOG_ACT NUMBER(1)"),
             QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (11, 'PACK_0011', "
                            "TO_Date('2026-03-04', 'yyyy-mm-dd'), 'Mediciones desde QZmobile')")}}),
    [](const auto &i) { return std::to_string(i.param.motor); });

// With pack 11 already registered, the refresh of the out-of-service records must not run again.
// The search covers reads too, so not even the query that collects the records may appear.
TEST(Textos, Paquete11RegistradoNoRefresca)
{
    TSinkMensajes sink;
    TModPaquetes m(AccesoGrabado(INT_PRV_BD_SQLSRV));
    Grabacion(m, 11);
    EXPECT_FALSE(m.ActualizaHasta(fQZ, 11)) << Unidos(sink.Contenidos()).toStdString();
    EXPECT_FALSE(Contiene(m.frmModDatosTemp->TextosGrabados(), QStringLiteral("EQU_FUERA_SERV")));
    EXPECT_EQ(Escrituras(m.frmModDatosTemp->TextosGrabados()), QStringList());
}

#endif
