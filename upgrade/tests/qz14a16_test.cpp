// Main packs 14 to 16 on level-13 databases of the level builder (embedded Firebird or the
// private MariaDB server, by the build target), and their statement texts for the engines
// that only run as recordings.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlRecord>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"
#include "modPaquetesQZ.h"
#include "modScriptsQZ.h"

namespace {

#ifdef QZ_QZ14A16_MOTOR_maria
// The engine is fixed when the target is compiled, so one source gives two test programs. Every
// case that opens a real database passes this constant on, and the texts expected for one engine
// or the other are chosen by comparing against it.
constexpr int MOTOR = INT_PRV_BD_MARIA;
#else
// Without the MariaDB macro the cases run on Firebird. This is also the build that holds the
// recorded-engine suite at the end, so those texts are checked in one of the two programs and not
// in both.
constexpr int MOTOR = INT_PRV_BD_FIREBI;
#endif

// The module catalogue and the default matrix of pack 14: description, order and the four
// rights of groups 1, 2 and 3.
struct TModuloPack14
{
    // Read back with fromUtf8, so an accented description must be stored here as UTF-8.
    const char *desc;
    // This is the display order, not the id. It does not have to be unique: modules 37 and 38 both
    // carry 10.
    int orden;
    // Three four-digit words parted by a single space, for groups 1, 2 and 3. Within a word the
    // digits follow the column order PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR,
    // PERMITE_EXP_IMP. DerechosDefecto relies on this exact layout.
    const char *derechos; // "EEEE CCCC IIII" per group
};
// The position gives the module id: entry m - 1 is module m, so REPUESTOS is module 8 although its
// order is 12. Moving or inserting a line renumbers the modules after it and, through IdDefecto,
// shifts the expected permission ids.
const TModuloPack14 MODULOS[39] = {
    {"EQUIPOS", 1, "1111 0100 0100"},
    {"LOCALIZACIONES", 2, "1111 0100 0100"},
    {"PLANES DE MANTENIMIENTO", 3, "1111 0100 0100"},
    {"MANTENIMIENTOS RUTINARIOS PROXIMOS", 4, "2111 2100 2100"},
    {"TRABAJOS NO RUTINARIOS", 5, "1111 0100 0100"},
    {"ACTIVIDADES PENDIENTES POR GENERARLES OT", 6, "2111 2100 2100"},
    {"ORDENES DE TRABAJO", 7, "1111 0100 1100"},
    {"REPUESTOS", 12, "2111 2100 2100"},
    {"PROVEEDORES Y SERVICIOS", 13, "1111 0100 0100"},
    {"MANO DE OBRA", 14, "1111 0100 0100"},
    {"HERRAMIENTAS", 15, "2111 2100 2100"},
    {"VALES DE ALMACEN", 16, "1111 0100 1100"},
    {"CONSUMOS", 17, "1111 0100 1100"},
    {"BITACORA DE MANO DE OBRA", 18, "1111 0100 1100"},
    {"GARANTIAS", 19, "1111 0100 0100"},
    {"AUXILIARES", 20, "1111 0100 0100"},
    {"ALERTAS", 21, "2122 2122 2122"},
    {"LIGAR/DESLIGAR PLAN", 22, "1222 0222 0222"},
    {"MANTENIMIENTOS RUTINARIOS INICIALES", 23, "1122 0122 0122"},
    {"LECTURAS", 24, "1122 0122 1122"},
    {"MEDICIONES", 25, "1122 0122 1122"},
    {"EQUIPOS/LOCALIZACIONES FUERA DE SERVICIO", 26, "1122 0122 1122"},
    {"ARBOL DE LOCALIZACIONES Y EQUIPOS", 27, "1112 0102 0102"},
    {"PLANIFICADOR", 28, "1122 0122 0122"},
    {"CALENDARIOS", 29, "2112 2102 2102"},
    {"HISTORIALES", 30, "2111 2100 2100"},
    {"ADELANTAR/POSONER ACTIVIDADES", 31, "1222 0222 0222"},
    {"ESTABLECER FECHAS FIJAS", 32, "1222 0222 0222"},
    {"GENERAR OT DE ACTIVIDADES QUE SE DESEAN REALIZAR HOY", 33, "1222 0222 0222"},
    {"REGISTRAR ACTIVIDADES REALIZADAS SIN OT", 34, "1222 0222 0222"},
    {"ADELANTAR/POSONER TRABAJO NO RUTINARIO", 35, "1222 0222 0222"},
    {"GENERAR OT", 36, "1222 0222 0222"},
    {"POSPONER AL SIGUIENTE PERIODO", 37, "1222 0222 0222"},
    {"ASIGNAR RESPONSABLE A LA OT", 38, "1222 0222 0222"},
    {"IGNORAR ERROR AL TRABAJAR CON SOLICITUDES", 39, "1222 0222 0222"},
    {"MARCAR OT LISTA PARA CERRAR", 9, "1222 0222 0222"},
    {"DESMARCAR OT LISTA PARA CERRAR", 10, "1222 0222 0222"},
    {"CERRAR ORDENES DE TRABAJO", 10, "1222 0222 0222"},
    {"CANCELAR/REABRIR ORDENES DE TRABAJO", 11, "1222 0222 0222"},
};

// The default row id of group g (1 to 3) and module m, and its rights as "a, b, c, d".
int IdDefecto(int g, int m) { return (g - 1) * 39 + m; }
// Turns one word of the table into the text form in which the row helpers show four columns. For
// group 2 and module 4 the entry is "2111 2100 2100", the second word is "2100" and the result is
// "2, 1, 0, 0", which belongs to row id (2 - 1) * 39 + 4 = 43.
QString DerechosDefecto(int g, int m)
{
    // Both numbers count from 1 while the array and the split list count from 0. There is no range
    // check, so callers keep g within 1 to 3 and m within 1 to 39.
    const QString d = QString::fromLatin1(MODULOS[m - 1].derechos).split(QLatin1Char(' ')).at(g - 1);
    return QStringList{d.mid(0, 1), d.mid(1, 1), d.mid(2, 1), d.mid(3, 1)}.join(QStringLiteral(", "));
}

// The databases are shared between cases, so no single fixture can release them. A global
// environment gives one point after the last test where that happens.
class TEntorno : public ::testing::Environment
{
public:
    // GoogleTest calls this once all the tests have run, while the program is still fully alive,
    // and not during the destruction of static objects.
    void TearDown() override;
};
// The registration happens while statics are initialised, before the tests start. GoogleTest takes
// ownership of the object, so nothing here may delete it; the variable exists just to make the
// call run.
[[maybe_unused]] const auto *gEntorno = ::testing::AddGlobalTestEnvironment(new TEntorno);

// Reference database built as new at the level of the build. Nueva() fills it on first use and
// later callers get the same one, so cases must only read from it.
std::unique_ptr<TBaseNivel> gNueva;
// The database of the pack 14 cases and what went wrong while it was made.
std::unique_ptr<TBaseNivel> gBase14;
// Holds the text MensajeExcepcion returned for the preparation in Base14(). The cases expect "<sin
// excepción>" and read it after calling Base14(), because until then it is empty.
QString gFallo14;

void TEntorno::TearDown()
{
    // Both databases are let go before the templates are freed. A new shared database needs its
    // own reset here, ahead of LiberaPlantillas.
    gBase14.reset();
    gNueva.reset();
    LiberaPlantillas();
}

// The caller owns the returned database, so a case can alter it and have it dropped at the end of
// its scope.
std::unique_ptr<TBaseNivel> Nivel13() { return NivelQZ(MOTOR, 13); }

TBaseNivel &Nueva()
{
    // Built on demand, so a filtered run that does not need the reference does not pay for it. If
    // the creation throws, the pointer stays empty and the next call tries again.
    if (!gNueva)
        gNueva = CreaBaseNueva(fQZ, MOTOR);
    return *gNueva;
}


// The differences of the folio rows but the permission counter's.
QStringList SinFila87(QStringList pDiferencias)
{
    // The closing bracket and dot in the prefix tie the match to row 87 alone. The list is a
    // by-value copy, so the caller's own list keeps its entries.
    pDiferencias.removeIf([](const QString &d) { return d.startsWith(QLatin1String("SIS_TABLA_FOLIOS [87].")); });
    return pDiferencias;
}

} // namespace

// ---- The module catalogue and default matrix come from the new database's rows ----

TEST(Datos, ModulosYMatrizComoLaTabla)
{
    // The first field of each row is skipped by mid(1); after it come module, language,
    // description, order and comment. Language 1 is left out because its description differs from
    // the Spanish text held in the table above.
    const TFilasDatosQZ modulos = FilasDatosQZ3(QStringLiteral("SIS_PROGRAMA_MODULOS"));
    QStringList espanol;
    for (const QStringList &f : modulos.lstFilas)
        if (f.value(2) != QLatin1String("1"))
            espanol << f.mid(1).join(QLatin1Char('|'));
    // Rows are compared in order, by module and then by language, so a reordered data set fails
    // too. Module 8 in language 2 gives "8|2|REPUESTOS|12|", where the closing bar stands before
    // an empty comment.
    QStringList esperado;
    for (int m = 1; m <= 39; ++m)
        for (int idioma : {2, 3})
            esperado << QStringLiteral("%1|%2|%3|%4|").arg(m).arg(idioma).arg(QString::fromUtf8(MODULOS[m - 1].desc)).arg(MODULOS[m - 1].orden);
    EXPECT_EQ(espanol, esperado);

    // Null fields appear in this data as \N, unlike the NULL shown for rows read from a database.
    // The last of the 3 * 39 = 117 rows is expected as "117, \N, 3, 39, 0, 2, 2, 2".
    const TFilasDatosQZ matriz = FilasDatosQZ3(QStringLiteral("USUARIO_PERMISOS"));
    QStringList filas, esperadas;
    for (const QStringList &f : matriz.lstFilas)
        filas << f.mid(1).join(QStringLiteral(", "));
    for (int g = 1; g <= 3; ++g)
        for (int m = 1; m <= 39; ++m)
            esperadas << QStringLiteral("%1, \\N, %2, %3, %4").arg(IdDefecto(g, m)).arg(g).arg(m).arg(DerechosDefecto(g, m));
    EXPECT_EQ(filas, esperadas);
}

// ---- From level 13 to the top ----

TEST(Subida, Nivel13AlUltimo)
{
    // This case gets its own level-13 database because the packs change it; the reference from
    // Nueva() is only compared against.
    auto b = Nivel13();
    TBaseNivel &nueva = Nueva();
    const TCorridaPaquetes c = CorrePaquetes(*b, fQZ);
    // A run that stopped would make each later comparison fail for the same reason, so the case
    // ends here with the messages of the run.
    ASSERT_FALSE(c.bolDetiene) << MensajesDe(c).toStdString();
    EXPECT_TRUE(c.Mensajes.isEmpty()) << MensajesDe(c).toStdString();
    // No statement of the packs ends in ";"; the type change runs on a column as wide as it makes it.
    for (const QString &s : Escrituras(c.Traza))
        EXPECT_FALSE(s.trimmed().endsWith(QLatin1Char(';'))) << s.toStdString();
    // A sample of the statements, worded for the engine of the build. They are searched as whole
    // entries of the trace, so a change in spacing or letter case counts as a difference.
    const QStringList textos =
        MOTOR == INT_PRV_BD_FIREBI
            ? QStringList{QStringLiteral("create table CAT_MO_H (ID_CAT_MO_H NUMERIC(18) not null, ID_CAT_MO NUMERIC(9), "
                                         "CONCATENA VARCHAR(400), constraint PK_CAT_MO_H primary key (ID_CAT_MO_H))"),
                          QStringLiteral("ALTER TABLE LECTURAS_EXTERNAS ADD HIST_USUARIO VARCHAR(400)"),
                          QStringLiteral("ALTER TABLE USUARIOS ALTER COLUMN NOMBRE_USUARIOS TYPE VARCHAR(400)"),
                          QStringLiteral("ALTER TABLE USUARIOS ALTER COLUMN ID_CAT_MO TYPE NUMERIC(9)")}
            : QStringList{QStringLiteral("create table CAT_MO_H (ID_CAT_MO_H numeric(18,0) not null, ID_CAT_MO "
                                         "numeric(9,0), CONCATENA varchar(400), primary key (ID_CAT_MO_H))"),
                          QStringLiteral("create table OT_RESPONSABLE_H (ID_OT_MASTER numeric(9,0), ID_CAT_MO_H "
                                         "numeric(18,0), DT_TM_ASIGNADO datetime)"),
                          QStringLiteral("ALTER TABLE OT_MASTER ADD ES_QZ_MOBILE numeric(1,0)"),
                          QStringLiteral("ALTER TABLE USUARIOS MODIFY NOMBRE_USUARIOS VARCHAR(400) NULL"),
                          QStringLiteral("ALTER TABLE USUARIOS MODIFY ID_CAT_MO numeric(9,0)")};
    for (const QString &t : textos)
        EXPECT_TRUE(c.Traza.contains(t)) << t.toStdString();

    // The schema reached by upgrading must match the one built directly, apart from the
    // differences that DiferenciasNoPermitidas filters out.
    EXPECT_EQ(DiferenciasNoPermitidas(ComparaEsquemas(LeeEsquema(b->Db(), MOTOR), LeeEsquema(nueva.Db(), MOTOR))),
              QStringList());
    // The register must hold the key of every pack from 1 to 16, in id order, not just the newest
    // one.
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ ORDER BY ID_SP_QZ")), ClavesHasta(16));
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT FC_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 16")).toDate(), FECHA_RELOJ);
    // Counter 90 holds the next pack id, one past the 16 recorded. Counter 76 on the following
    // line holds the last module id used, 39, so the two follow different conventions.
    EXPECT_EQ(Folio(*b, 90), 17);
    EXPECT_EQ(Folio(*b, 76), 39);
    // Pack 14 leaves the next free id, the resync never lowers it.
    EXPECT_EQ(Folio(*b, 87), 118);
    // The new database stores the highest id in use, 3 * 39 = 117, while the upgraded one stores
    // the one after it. This is the single difference that SinFila87 removes from the next
    // comparison.
    EXPECT_EQ(Folio(nueva, 87), 117);
    EXPECT_EQ(SinFila87(ComparaFilas(b->Db(), nueva.Db(), QStringLiteral("SIS_TABLA_FOLIOS"),
                                     {QStringLiteral("ID_SIS_TABLA_FOLIOS")})),
              QStringList());
    // The rows are matched by id, so the upgraded database must have the same rights under the
    // same numbers as a new one.
    EXPECT_EQ(ComparaFilas(b->Db(), nueva.Db(), QStringLiteral("USUARIO_PERMISOS"), {QStringLiteral("ID_USUARIO_PERMISOS")}),
              QStringList());
    // Language 1 holds the Spanish description after the pack, the English one in a new database.
    for (int idioma : {2, 3})
        EXPECT_EQ(FilasBD(*b, QStringLiteral("SELECT ID_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS FROM "
                                           "SIS_PROGRAMA_MODULOS WHERE ID_SIS_IDIOMA = %1 ORDER BY 1")
                                .arg(idioma)),
                  FilasBD(nueva, QStringLiteral("SELECT ID_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS FROM "
                                              "SIS_PROGRAMA_MODULOS WHERE ID_SIS_IDIOMA = %1 ORDER BY 1")
                                   .arg(idioma)));
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT DESC_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS WHERE "
                                           "ID_SIS_IDIOMA = 1 ORDER BY ID_SIS_PROGRAMA_MODULOS")),
              ColumnaBD(nueva, QStringLiteral("SELECT DESC_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS WHERE "
                                              "ID_SIS_IDIOMA = 2 ORDER BY ID_SIS_PROGRAMA_MODULOS")));

    // The engine's check takes the database as at the level of the build.
    const TCorridaPaquetes otra = CorrePaquetes(*b, fQZ);
    // Running the packs again on a finished database must be a no-op: no stop, no message and an
    // empty list of writes.
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_TRUE(otra.Mensajes.isEmpty()) << MensajesDe(otra).toStdString();
    EXPECT_EQ(Escrituras(otra.Traza), QStringList());
}

// ---- Pack 14: the permission rebuild ----

struct TTitular
{
    // Also the suffix of the test name, so it must be unique and made of letters and digits.
    const char *nombre;
    // Pasted as it stands behind WHERE, both to read the rows of the holder and to find their
    // lowest and highest id.
    const char *condicion;
    // The span must agree with the number of rows: 118 to 123 for the six rows of group 10. The
    // next holder begins right after it, so adding a row to one holder moves the ids of all that
    // follow.
    qint64 primerId, ultimoId;
    QStringList filas; // user, group, module, the four rights; by module
};
// GoogleTest finds this overload by the type of its argument and prints the short name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const TTitular &t, std::ostream *os) { *os << t.nombre; }

// The four rows of the new modules of a holder ("NULL, 4" for group 4) with edit right e.
QStringList Nuevos(const QString &pustTitular, int e)
{
    // Only the edit right varies; the other three are 2. Nuevos("NULL, 4", 1) starts with "NULL,
    // 4, 36, 1, 2, 2, 2" and ends with module 39.
    QStringList r;
    for (int m = 36; m <= 39; ++m)
        r << QStringLiteral("%1, %2, %3, 2, 2, 2").arg(pustTitular).arg(m).arg(e);
    return r;
}

// The entries stand in the order in which the pack numbers the holders, groups first and then
// users, starting at 118 after the 117 defaults. The edit right of the four new modules follows
// the holder's edit right on module 7: group 4 has 1 there and gets 1, group 10 has 0 and gets 0.
const TTitular TITULARES[] = {
    // Groups sorted as text: 10 before 4; then 5, whose missing module-7 row gives 0 after group 4's 1.
    {"Grupo10", "ID_USUARIO_GRUPOS_PERMISO = 10", 118, 123,
     QStringList{"NULL, 10, 1, 1, 1, 0, 0", "NULL, 10, 7, 0, 1, 1, 1"} + Nuevos("NULL, 10", 0)},
    {"Grupo4", "ID_USUARIO_GRUPOS_PERMISO = 4", 124, 130,
     QStringList{"NULL, 4, 2, 0, 1, 0, 0", "NULL, 4, 5, 1, 1, 0, 0", "NULL, 4, 7, 1, 1, 1, 1"} + Nuevos("NULL, 4", 1)},
    {"Grupo5SinModulo7", "ID_USUARIO_GRUPOS_PERMISO = 5", 131, 135,
     QStringList{"NULL, 5, 3, 1, 1, 1, 1"} + Nuevos("NULL, 5", 0)},
    // The row that names user 7 and group 4 is also a row of user 7.
    {"Usuario7", "ID_USUARIOS = 7", 136, 140, QStringList{"7, NULL, 5, 1, 1, 0, 0"} + Nuevos("7, NULL", 0)},
    // Null rights are copied as nulls; a null edit right on module 7 gives 0.
    {"Usuario8Nulos", "ID_USUARIOS = 8", 141, 146,
     QStringList{"8, NULL, 7, NULL, 1, 1, 1", "8, NULL, 9, 1, NULL, 1, 1"} + Nuevos("8, NULL", 0)},
};

// The fixture has no set-up of its own; each case reaches the shared database through Base14(), so
// the cases must leave it unchanged.
class Pack14 : public ::testing::TestWithParam<TTitular>
{
};

// One database for every case: the holders above beside the groups of the system, whose
// changed rows go back to the defaults; a first run that fails at its last statement
// leaves everything as it was. Two rights admit nulls here, as in databases made before
// they were required.
TBaseNivel &Base14()
{
    // A database whose preparation failed is returned as well, without another attempt. Each case
    // then fails on gFallo14 instead of repeating the slow set-up.
    if (gBase14)
        return *gBase14;
    // Stored before the risky steps, so there is a valid object to return a reference to even when
    // one of them throws.
    gBase14 = Nivel13();
    TBaseNivel &b = *gBase14;
    // Exceptions cannot be reported as a test failure from here, so their text is kept for the
    // cases to assert on.
    gFallo14 = MensajeExcepcion([&] {
        // Rows 1007 and 1008 below insert a null in one of these two columns each and would be
        // refused while the columns are required.
        for (const char *c : {"PERMITE_EDITAR", "PERMITE_CONSULTAR"})
            EjecutaBD(b, MOTOR == INT_PRV_BD_FIREBI
                             ? QStringLiteral("ALTER TABLE USUARIO_PERMISOS ALTER %1 DROP NOT NULL").arg(QLatin1String(c))
                             : QStringLiteral("ALTER TABLE USUARIO_PERMISOS MODIFY %1 NUMERIC(1) NULL").arg(QLatin1String(c)));
        // Spoils the rights of group 1, so that finding the defaults afterwards proves the pack
        // rewrote them and did not just leave them alone.
        EjecutaBD(b, QStringLiteral("UPDATE USUARIO_PERMISOS SET PERMITE_EDITAR = 0, PERMITE_CONSULTAR = 0 WHERE "
                                    "ID_USUARIO_GRUPOS_PERMISO = 1"));
        // Module 90 is not in the catalogue. It must be gone after the pack, which shows that the
        // table is emptied and refilled and not merely updated.
        EjecutaBD(b, QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMA, "
                                    "DESC_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS) VALUES (90, 1, 'SOBRA', 90)"));
        // Columns: id, user, group, module and the four rights. The order is mixed on purpose of
        // the sort check: group 10 before 4, module 7 before 1. Row 1005 names both a user and a
        // group and gives a row to each; row 1009 names neither and gives none. None of these ids
        // survives, since the rows are renumbered from 118.
        const char *filas[] = {"1001, NULL, 10, 7, 0, 1, 1, 1",   "1002, NULL, 10, 1, 1, 1, 0, 0",
                               "1003, NULL, 4, 7, 1, 1, 1, 1",    "1004, NULL, 4, 2, 0, 1, 0, 0",
                               "1005, 7, 4, 5, 1, 1, 0, 0",       "1006, NULL, 5, 3, 1, 1, 1, 1",
                               "1007, 8, NULL, 7, NULL, 1, 1, 1", "1008, 8, NULL, 9, 1, NULL, 1, 1",
                               "1009, NULL, NULL, 4, 1, 1, 1, 1"};
        for (const char *f : filas)
            EjecutaBD(b, QStringLiteral("INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, "
                                        "ID_USUARIO_GRUPOS_PERMISO, ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, "
                                        "PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) VALUES (%1)")
                                 .arg(QString::fromLatin1(f)));
        // Full copy of the permission rows, compared after the failed run to detect any change
        // left behind.
        const QStringList antes = FilasBD(b, QStringLiteral("SELECT * FROM USUARIO_PERMISOS ORDER BY 1"));
        const QStringList modulosAntes =
            ColumnaBD(b, QStringLiteral("SELECT DESC_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS ORDER BY 1"));
        // The run is limited to pack 14, and the first statement that contains this fragment is
        // made to fail. It is the one that moves the pack counter to 15, so by then the modules
        // and permissions have already been rewritten and must be undone.
        const TCorridaPaquetes fallida = CorrePaquetes(b, fQZ, 14, [](TModPaquetes &m) {
            m.frmModDatosTemp->FallaEnesima(QStringLiteral("ACTUAL_TABLA_FOLIOS = 15 WHERE ID_SIS_TABLA_FOLIOS = 90"), 1,
                                            QStringLiteral("corte inyectado"));
        });
        // Exactly one message is required along with the stop. Throwing hands the text to
        // gFallo14, as for any other failure of the preparation.
        if (!fallida.bolDetiene || fallida.Mensajes.size() != 1)
            throw EQZError(QStringLiteral("la corrida con el corte no se detuvo"));
        // Three traces are checked: permissions, module descriptions and the register row of pack
        // 14. A leftover register row would make the next run treat the pack as applied.
        if (FilasBD(b, QStringLiteral("SELECT * FROM USUARIO_PERMISOS ORDER BY 1")) != antes
            || ColumnaBD(b, QStringLiteral("SELECT DESC_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS ORDER BY 1"))
                   != modulosAntes
            || Numero(b, QStringLiteral("SELECT COUNT(*) FROM SP_QZ WHERE ID_SP_QZ = 14")) != 0)
            throw EQZError(QStringLiteral("el corte dejó cambios"));
        // The same database is run again without the fault, so the cases below also prove that the
        // pack can be repeated after a failed attempt.
        const TCorridaPaquetes c = CorrePaquetes(b, fQZ, 14);
        if (c.bolDetiene)
            throw EQZError(MensajesDe(c));
    });
    return b;
}

TEST_P(Pack14, FilasDelTitular)
{
    // Must come before the check of gFallo14, because this call is what fills it.
    TBaseNivel &b = Base14();
    ASSERT_EQ(gFallo14, QStringLiteral("<sin excepción>"));
    const TTitular &t = GetParam();
    const QString condicion = QString::fromLatin1(t.condicion);
    // The id is left out of this list and checked apart, so a wrong right and a wrong number show
    // up as different failures.
    EXPECT_EQ(FilasBD(b, QStringLiteral("SELECT ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, ID_SIS_PROGRAMA_MODULOS, "
                                      "PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP FROM "
                                      "USUARIO_PERMISOS WHERE %1 ORDER BY ID_SIS_PROGRAMA_MODULOS")
                             .arg(condicion)),
              t.filas);
    // Together with the row count above, the two ends show a block without gaps: five rows between
    // 131 and 135 for group 5.
    EXPECT_EQ(FilasBD(b, QStringLiteral("SELECT MIN(ID_USUARIO_PERMISOS), MAX(ID_USUARIO_PERMISOS) FROM USUARIO_PERMISOS "
                                      "WHERE %1")
                             .arg(condicion)),
              QStringList{QStringLiteral("%1, %2").arg(t.primerId).arg(t.ultimoId)});
}

// The holder's name replaces the default running number, so a failing case can be recognised and
// filtered by holder.
INSTANTIATE_TEST_SUITE_P(Titulares, Pack14, ::testing::ValuesIn(TITULARES),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Checks what belongs to no single holder. It builds the shared database itself if it runs first,
// so it does not depend on the parameterised cases.
TEST(Pack14Base, DefectosModulosYContadores)
{
    TBaseNivel &b = Base14();
    ASSERT_EQ(gFallo14, QStringLiteral("<sin excepción>"));
    QStringList defectos;
    // Ids up to 117 are reserved for the defaults, 39 per group. Group 1, zeroed during the
    // preparation, must be back at the table's values.
    for (int g = 1; g <= 3; ++g)
        for (int m = 1; m <= 39; ++m)
            defectos << QStringLiteral("%1, NULL, %2, %3, %4").arg(IdDefecto(g, m)).arg(g).arg(m).arg(DerechosDefecto(g, m));
    EXPECT_EQ(FilasBD(b, QStringLiteral("SELECT * FROM USUARIO_PERMISOS WHERE ID_USUARIO_PERMISOS <= 117 ORDER BY 1")),
              defectos);
    // 117 defaults plus 6 + 7 + 5 + 5 + 6 = 29 rows of the five holders. The row without user or
    // group would make it 147.
    EXPECT_EQ(Numero(b, QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS")), 146);
    // One past the highest id, 146, so the next permission inserted does not collide.
    EXPECT_EQ(Folio(b, 87), 147);
    EXPECT_EQ(Folio(b, 76), 39);
    // Only pack 14 was applied here, hence 15 and not the 17 of a full run.
    EXPECT_EQ(Folio(b, 90), 15);
    QStringList modulos;
    // After the pack the three languages share one description, so all 39 * 3 = 117 rows are
    // expected. A surviving module 90 would add one more at the end.
    for (int m = 1; m <= 39; ++m)
        for (int idioma = 1; idioma <= 3; ++idioma)
            modulos << QStringLiteral("%1|%2|%3|%4|").arg(m).arg(idioma).arg(QString::fromUtf8(MODULOS[m - 1].desc)).arg(MODULOS[m - 1].orden);
    // The comment column is read with toString, which gives empty text for a null too, so both
    // forms match the empty last field expected above.
    QSqlQuery q(b.Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMA, DESC_SIS_PROGRAMA_MODULOS, "
                                      "ORDEN_SIS_PROGRAMA_MODULOS, COMENT_SIS_PROGRA_MODULOS FROM SIS_PROGRAMA_MODULOS "
                                      "ORDER BY 1, 2")));
    QStringList leidos;
    while (q.next())
        leidos << QStringLiteral("%1|%2|%3|%4|%5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(
                      q.value(2).toString()).arg(q.value(3).toInt()).arg(q.value(4).toString());
    EXPECT_EQ(leidos, modulos);
}

// ---- Packs 15 and 16 on what is already there ----

TEST(Packs15y16, LoPresenteSeQueda)
{
    auto b = Nivel13();
    const bool fb = MOTOR == INT_PRV_BD_FIREBI;
    // The table has just its key column. The packs must accept it as present and leave it so,
    // although their own statement would create more columns.
    EjecutaBD(*b, QStringLiteral("CREATE TABLE OT_TEMP_ACT (ID_OT_TEMP_ACT NUMERIC(18) NOT NULL PRIMARY KEY)"));
    EjecutaBD(*b, QStringLiteral("ALTER TABLE LECTURA ADD ID_USUARIOS_H NUMERIC(18)"));
    // Wider than the packs make them: neither is narrowed.
    EjecutaBD(*b, QStringLiteral("ALTER TABLE USUARIOS ADD ID_CAT_MO NUMERIC(18)"));
    EjecutaBD(*b, fb ? QStringLiteral("ALTER TABLE USUARIOS ALTER COLUMN NOMBRE_USUARIOS TYPE VARCHAR(500)")
                     : QStringLiteral("ALTER TABLE USUARIOS MODIFY NOMBRE_USUARIOS VARCHAR(500) NULL"));
    // The current values 5 and 6 differ from a fresh counter, which starts at 0, so a row that was
    // replaced would be noticed below.
    for (const char *f : {"93, 1, 1, 999999999999999999, 5, 'CAT_MO_H', 'ID_CAT_MO_H', NULL",
                          "94, 1, 1, 999999999999999999, 6, 'USUARIOS_H', 'ID_USUARIOS_H', NULL"})
        EjecutaBD(*b, QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                                     "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, "
                                     "NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
                                     "CAMPO_DESC_SIS_TABLA_FOLIOS) VALUES (%1)")
                              .arg(QString::fromLatin1(f)));
    // The resync: an empty table leaves its counter, a counter below the highest id goes up.
    EjecutaBD(*b, QStringLiteral("DELETE FROM USUARIO_GRUPOS_PERMISO"));
    // With the table emptied there is no highest id to compare with, so 9 must still be there
    // after the run.
    EjecutaBD(*b, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 9 WHERE ID_SIS_TABLA_FOLIOS = 86"));
    // Set below any id in use, so the resync has to raise it to the highest user id.
    EjecutaBD(*b, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 0 WHERE ID_SIS_TABLA_FOLIOS = 88"));
    // Read before the run as the expected value of counter 88. It must be above 0, or the raise
    // could not be told apart from a counter left alone.
    const qint64 usuarioMaximo = Numero(*b, QStringLiteral("SELECT MAX(ID_USUARIOS) FROM USUARIOS"));
    ASSERT_GT(usuarioMaximo, 0);

    const TCorridaPaquetes c = CorrePaquetes(*b, fQZ);
    ASSERT_FALSE(c.bolDetiene) << MensajesDe(c).toStdString();
    // The writes are joined into one text because the checks look for fragments, not whole
    // statements; letter case is ignored as the packs mix both.
    const QString escrituras = Unidos(Escrituras(c.Traza));
    // The blank at the end of "create table OT_TEMP_ACT " matters: without it the fragment would
    // also match OT_TEMP_ACT_IMG, which does have to be created.
    for (const char *ausente : {"create table OT_TEMP_ACT ", "LECTURA ADD ID_USUARIOS_H", "ADD ID_CAT_MO ",
                                "COLUMN ID_CAT_MO", "MODIFY ID_CAT_MO", "COLUMN NOMBRE_USUARIOS",
                                "MODIFY NOMBRE_USUARIOS", "VALUES (93",
                                "VALUES (94"})
        EXPECT_FALSE(escrituras.contains(QLatin1String(ausente), Qt::CaseInsensitive)) << ausente;
    // Neighbours of the objects already there must still be made, so presence is decided object by
    // object and one find does not skip the rest of a pack.
    for (const char *presente : {"create table OT_TEMP_ACT_IMG", "OT_RUT ADD ID_USUARIOS_H"})
        EXPECT_TRUE(escrituras.contains(QLatin1String(presente), Qt::CaseInsensitive)) << presente;
    // The schema reader gives the same type names for both engines, so these expectations need no
    // branch. The widths 18 and 500 are those set before the run, not the 9 and 400 of the packs.
    const TEsquemaBD e = LeeEsquema(b->Db(), MOTOR);
    EXPECT_EQ(e[QStringLiteral("USUARIOS")].columnas[QStringLiteral("ID_CAT_MO")].tipo, QStringLiteral("numeric(18,0)"));
    EXPECT_EQ(e[QStringLiteral("USUARIOS")].columnas[QStringLiteral("NOMBRE_USUARIOS")].tipo, QStringLiteral("text(500)"));
    // Row by row: the counter of the emptied table keeps 9, the one behind the users rises to
    // their highest id, and the two rows inserted beforehand keep 5 and 6.
    EXPECT_EQ(FilasBD(*b, QStringLiteral("SELECT ID_SIS_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE "
                                       "ID_SIS_TABLA_FOLIOS IN (86, 88, 93, 94) ORDER BY 1")),
              QStringList({QStringLiteral("86, 9"), QStringLiteral("88, %1").arg(usuarioMaximo), QStringLiteral("93, 5"),
                           QStringLiteral("94, 6")}));
    EXPECT_EQ(Folio(*b, 90), 17);
    // The wider columns differ from what the packs make, and yet a second run must find nothing to
    // write.
    const TCorridaPaquetes otra = CorrePaquetes(*b, fQZ);
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_TRUE(otra.Mensajes.isEmpty()) << MensajesDe(otra).toStdString();
    EXPECT_EQ(Escrituras(otra.Traza), QStringList());
}

#ifndef QZ_QZ14A16_MOTOR_maria

// ---- Statement texts of the engines that only run as recordings ----

class Textos : public ::testing::TestWithParam<TTextosMotor>
{
};

// Packs 1 to 13 applied, pack 14 reads one row of group 4, none of the new tables is there.
TEST_P(Textos, FormasDeLasPartes)
{
    // Declared before the runner, so it is there for each message and outlives it.
    TSinkMensajes sink;
    // The access records statements and answers from a script, so no server of this engine is
    // needed.
    TModPaquetes m(AccesoGrabado(GetParam().motor));
    GrabaAlNivelQZ(m, 13);
    TfrmModDatos &d = *m.frmModDatosTemp;
    // The anchored pattern answers just this exact query. The one row has id 200, no user, group
    // 4, module 7 and the rights 1, 1, 0, 0; it leads to the ids 118 to 122 in the expected texts.
    d.GuionFilas(QStringLiteral("^SELECT \\* FROM USUARIO_PERMISOS$"),
                 {QStringLiteral("ID_USUARIO_PERMISOS"), QStringLiteral("ID_USUARIOS"),
                  QStringLiteral("ID_USUARIO_GRUPOS_PERMISO"), QStringLiteral("ID_SIS_PROGRAMA_MODULOS"),
                  QStringLiteral("PERMITE_EDITAR"), QStringLiteral("PERMITE_CONSULTAR"), QStringLiteral("PERMITE_IMPRIMIR"),
                  QStringLiteral("PERMITE_EXP_IMP")},
                 {{200, QVariant(), 4, 7, 1, 1, 0, 0}});
    // The probe asks for no rows, so it matters only whether it fails. Failing it for any table
    // name makes the packs take the create branch each time.
    d.GuionError(QStringLiteral("^SELECT \\* FROM \\w+ WHERE 0 <> 0$"), QStringLiteral("no existe"));
    const bool detiene = m.ActualizaHasta(fQZ, 16);
    EXPECT_FALSE(detiene) << Unidos(sink.Contenidos()).toStdString();
    const QStringList t = d.TextosGrabados();
    for (const QString &s : GetParam().esperadas)
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    const QStringList e = Escrituras(t);
    // Start of the stretch to examine: the first write that empties the module table. Statements
    // recorded before it are left out of the counts and of the semicolon check.
    const qsizetype desde = e.indexOf(QStringLiteral("DELETE FROM SIS_PROGRAMA_MODULOS"));
    const qsizetype hasta =
        e.indexOf(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 17 WHERE ID_SIS_TABLA_FOLIOS = 90"));
    // indexOf gives -1 for a missing statement, and mid with such a bound would check the wrong
    // stretch or nothing, so both ends must be found and in order.
    ASSERT_TRUE(desde >= 0 && hasta > desde) << Unidos(e).toStdString();
    // The + 1 keeps the closing counter update inside the stretch.
    for (const QString &s : e.mid(desde, hasta - desde + 1))
        EXPECT_FALSE(s.trimmed().endsWith(QLatin1Char(';'))) << s.toStdString();
    // 39 modules in three languages.
    EXPECT_EQ(e.mid(desde).filter(QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS")).size(), 117);
    // The 117 defaults, the one scripted row copied for group 4, and its four rows for modules 36
    // to 39.
    EXPECT_EQ(e.mid(desde).filter(QStringLiteral("INSERT INTO USUARIO_PERMISOS")).size(), 117 + 1 + 4);
}

// Shared start of the permission inserts. It ends in a blank so that VALUES can follow directly,
// because the texts are compared character by character.
const QString INSERTA_PERMISO = QStringLiteral(
    "INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, ID_SIS_PROGRAMA_MODULOS, "
    "PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) ");

// Each list is a sample, not the full script: what is absent from it is not checked. The ids
// follow the scripted row: 118 is its copy, 119 to 122 are modules 36 to 39 with its edit right 1,
// and counter 87 ends at 123. The lists also pin each dialect, such as nvarchar and an explicit
// null for SQL Server against NVARCHAR2 and NUMBER for Oracle.
INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TTextosMotor{
            INT_PRV_BD_SQLSRV,
            {QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMA, "
                            "DESC_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS, COMENT_SIS_PROGRA_MODULOS) VALUES(1, "
                            "1, 'EQUIPOS', 1, '')"),
             QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMA, "
                            "DESC_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS, COMENT_SIS_PROGRA_MODULOS) VALUES(27, "
                            "1, 'ADELANTAR/POSONER ACTIVIDADES', 31, '')"),
             QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 39 WHERE ID_SIS_TABLA_FOLIOS = 76"),
             QStringLiteral("DELETE FROM USUARIO_PERMISOS"),
             INSERTA_PERMISO + QStringLiteral("VALUES(1, null, 1, 1, 1, 1, 1, 1)"),
             INSERTA_PERMISO + QStringLiteral("VALUES(117, null, 3, 39, 0, 2, 2, 2)"),
             INSERTA_PERMISO + QStringLiteral("VALUES(118, null, 4, 7, 1, 1, 0, 0)"),
             INSERTA_PERMISO + QStringLiteral("VALUES(119, null, 4, 36, 1, 2, 2, 2)"),
             INSERTA_PERMISO + QStringLiteral("VALUES(122, null, 4, 39, 1, 2, 2, 2)"),
             QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 123 WHERE ID_SIS_TABLA_FOLIOS = 87"),
             QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 15 WHERE ID_SIS_TABLA_FOLIOS = 90"),
             QStringLiteral("create table OT_TEMP_ACT (ID_OT_TEMP_ACT numeric(18) not null, ID_OT_MASTER numeric(9) null, "
                            "ID_EQUIPO_H numeric(18) null, ID_ACTIV_H numeric(9) null, ID_SIS_MANT_TIPO numeric(4) not "
                            "null, NUM_FC_PROGRAMADA numeric(9) null, FC_REALIZADA datetime null, HIST_USUARIO "
                            "nvarchar(400) null, FC_CREADA datetime null, constraint PK_OT_TEMP_ACT primary key "
                            "nonclustered (ID_OT_TEMP_ACT))"),
             QStringLiteral("create table CAT_MO_H (ID_CAT_MO_H numeric(18) not null, ID_CAT_MO numeric(9) null, "
                            "CONCATENA nvarchar(400) null, constraint PK_CAT_MO_H primary key nonclustered (ID_CAT_MO_H))"),
             QStringLiteral("create table OT_RESPONSABLE_H (ID_OT_MASTER numeric(9) null, ID_CAT_MO_H numeric(18) null, "
                            "DT_TM_ASIGNADO datetime null)"),
             QStringLiteral("ALTER TABLE LECTURAS_EXTERNAS ADD HIST_USUARIO nvarchar(400) null"),
             QStringLiteral("ALTER TABLE MEDICIONES_EXTERNAS ADD ID_OT_MASTER numeric(9) null"),
             QStringLiteral("ALTER TABLE OT_MASTER ADD ES_QZ_MOBILE numeric(1) null"),
             QStringLiteral("ALTER TABLE USUARIOS ALTER COLUMN NOMBRE_USUARIOS NVARCHAR(400) NULL"),
             QStringLiteral("ALTER TABLE OT_RUT ADD ID_USUARIOS_H numeric(18) null"),
             QStringLiteral("ALTER TABLE USUARIOS ALTER COLUMN ID_CAT_MO numeric(9) NULL"),
             QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, MINIMO_TABLA_FOLIOS, "
                            "MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, "
                            "CAMPO_ID_SIS_TABLA_FOLIOS, CAMPO_DESC_SIS_TABLA_FOLIOS) VALUES (94, 1, 1, 999999999999999999, "
                            "0, 'USUARIOS_H', 'ID_USUARIOS_H', NULL)"),
             QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (16, 'PACK_0016', "
                            "CONVERT(DATETIME,'2026-03-04',102), 'Se agrega el historico de mano de obra para "
                            "responsables de OTs y movimientos desde QZmobile')")}},
        TTextosMotor{
            INT_PRV_BD_ORACLE,
            {QStringLiteral("create table OT_TEMP_ACT_IMG (ID_OT_TEMP_ACT_IMG NUMBER(18) not null, ID_OT_MASTER "
                            "NUMBER(9), ID_EQUIPO_H NUMBER(18), ID_ACTIV_H NUMBER(9), ID_SIS_MANT_TIPO NUMBER(4) not "
                            "null, NUM_FC_PROGRAMADA NUMBER(9), TIPO_IMAGEN NUMBER(1), IMAGEN BLOB, FC_IMAGEN DATE, "
                            "constraint PK_OT_TEMP_ACT_IMG primary key (ID_OT_TEMP_ACT_IMG))"),
             QStringLiteral("create table OT_RESPONSABLE_H (ID_OT_MASTER NUMBER(9), ID_CAT_MO_H NUMBER(18), "
                            "DT_TM_ASIGNADO DATE)"),
             QStringLiteral("ALTER TABLE MEDICIONES_EXTERNAS ADD HIST_USUARIO NVARCHAR2(400)"),
             QStringLiteral("ALTER TABLE USUARIOS ADD ID_CAT_MO NUMBER(9)"),
             QStringLiteral("ALTER TABLE USUARIOS MODIFY NOMBRE_USUARIOS NVARCHAR2(400)"),
             QStringLiteral("ALTER TABLE NORUT ADD ES_DOCUMENTADO NUMBER(1)"),
             QStringLiteral("ALTER TABLE MEDICION_EQU ADD ID_USUARIOS_H NUMBER(18)"),
             QStringLiteral("ALTER TABLE USUARIOS MODIFY ID_CAT_MO NUMBER(9)"),
             QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (15, 'PACK_0015', "
                            "TO_Date('2026-03-04', 'yyyy-mm-dd'), 'QZ preparado para actualización de trabajos "
                            "realizados desde QZmobile')")}}),
    [](const auto &i) { return std::to_string(i.param.motor); });

#endif
