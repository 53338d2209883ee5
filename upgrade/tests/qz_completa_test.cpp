// A main database from level 0 to the top through the login's entry, on embedded Firebird and
// MariaDB: it ends as a new main database; a second run writes nothing; a run cut short in any
// pack goes on from that pack at the next login.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modDatosSvrAsistente.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"
#include "modPaquetesQZ.h"

namespace {

// Spanish, the language of the charts that pack 3 writes.
class TEntorno : public ::testing::Environment
{
public:
    // Runs once before the first test. New databases are created lazily inside tests, so they and
    // the upgraded ones are built under the same language.
    void SetUp() override { gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2"); }
    void TearDown() override;
};
// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// object, so nothing here may delete it.
[[maybe_unused]] const auto *gEntorno = ::testing::AddGlobalTestEnvironment(new TEntorno);

// Per engine, the new database to compare with.
std::map<int, std::unique_ptr<TBaseNivel>> gNuevas;

void TEntorno::TearDown()
{
    // Emptied here, while the program is still running normally, so that the databases do not wait
    // for static destruction, and before the templates are released.
    gNuevas.clear();
    LiberaPlantillas();
}

// Created at the first request for an engine and kept until TearDown. Every later test on that
// engine compares against the same database, so callers must only read from it.
TBaseNivel &Nueva(int pintMotor)
{
    // The reference is needed: operator[] inserts a null pointer for a new engine, and the
    // assignment below must fill that entry in the map. If creation throws, the entry stays null
    // and the next call tries again.
    auto &n = gNuevas[pintMotor];
    if (!n)
        n = CreaBaseNueva(fQZ, pintMotor);
    return *n;
}

std::unique_ptr<TBaseNivel> Nivel0(int pintMotor) { return NivelQZ(pintMotor, 0); }

// The database at the top as a new main database, every table's schema and rows, but for what
// the upgrade writes otherwise.
void RevisaCima(TBaseNivel &b, int pintMotor)
{
    TBaseNivel &nueva = Nueva(pintMotor);
    QList<TDiferenciaPermitida> permitidas;
    // On MariaDB this list stays empty, so no column difference is excused there.
    if (pintMotor == INT_PRV_BD_FIREBI)
        permitidas.append({QStringLiteral("EQUIPO.EDO_CORD_GEOG"), QStringLiteral("tipo"),
                           QStringLiteral("pack 10 adds it with one digit on Firebird, as on Oracle")});
    // Regular expressions over the comparison's own messages, hence the escaped brackets. In them
    // A is the upgraded database and B the new one, following the argument order of the call
    // below.
    const QList<TFilaPermitida> filas = {
        {QStringLiteral("SIS_TABLA_FOLIOS \\[87\\]\\.ACTUAL_TABLA_FOLIOS: 118 en A, 117 en B"),
         QStringLiteral("pack 14 leaves the next free permission id, and counters are never lowered")},
        {QStringLiteral("OPCION \\[PACK_0006, PACK_0006, [123]\\]: fila sólo en A"),
         QStringLiteral("a new database has no options of pack 6")},
        {QStringLiteral("SIS_PROGRAMA_MODULOS \\[\\d+, 1\\]\\.\\w+: .*"),
         QStringLiteral("pack 14 writes language 1's module texts in Spanish")}};
    ComparaConNueva(b, nueva, pintMotor, permitidas, filas);

    QSqlQuery q(b.Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_SP_QZ, FC_SP_QZ FROM SP_QZ ORDER BY ID_SP_QZ")));
    // The first five packs carry fixed dates and the later ones the test clock's: row 5 must have
    // 2019-09-20 from fijas[4], row 6 already FECHA_RELOJ.
    const QDate fijas[5] = {{2018, 11, 30}, {2019, 7, 1}, {2019, 7, 26}, {2019, 8, 31}, {2019, 9, 20}};
    int n = 0;
    while (q.next()) {
        ++n;
        // Ids must run from 1 without gaps: with ids 1, 2, 4 the third row would fail as 4 against
        // 3. Rows lacking at the end are caught by the count after the loop.
        EXPECT_EQ(q.value(0).toInt(), n);
        EXPECT_EQ(q.value(1).toDateTime(), QDateTime(n <= 5 ? fijas[n - 1] : FECHA_RELOJ, QTime(0, 0))) << n;
    }
    EXPECT_EQ(n, PAQUETES_QZ);
    EXPECT_EQ(FilasBD(b, QStringLiteral("SELECT OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR FROM OPCION WHERE OPC_GRUPO = "
                                      "'PACK_0006' ORDER BY ID_SIS_IDIOMA")),
              QStringList({QStringLiteral("PACK_0006, 1, 16"), QStringLiteral("PACK_0006, 2, 16"),
                           QStringLiteral("PACK_0006, 3, 16")}));
    // Language 1 holds the Spanish descriptions after pack 14.
    EXPECT_EQ(FilasBD(b, QStringLiteral("SELECT ID_SIS_PROGRAMA_MODULOS, DESC_SIS_PROGRAMA_MODULOS, "
                                      "ORDEN_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS WHERE ID_SIS_IDIOMA = 1 "
                                      "ORDER BY 1")),
              FilasBD(nueva, QStringLiteral("SELECT ID_SIS_PROGRAMA_MODULOS, DESC_SIS_PROGRAMA_MODULOS, "
                                          "ORDEN_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS WHERE ID_SIS_IDIOMA = 2 "
                                          "ORDER BY 1")));
    EXPECT_EQ(FilasBD(b, QStringLiteral("SELECT COUNT(*) FROM GRAFICAS_PERS WHERE FILTRO IS NOT NULL")),
              QStringList{QStringLiteral("3")});
}

class Completa : public ::testing::TestWithParam<int>
{
};

TEST_P(Completa, DelNivelCeroAlUltimo)
{
    const int motor = GetParam();
    auto b = Nivel0(motor);
    const TCorridaPaquetes c = CorrePaquetes(*b, fQZ);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << MensajesDe(c).toStdString();
    RevisaCima(*b, motor);

    {
        // Closes the test's own connection before the login opens its own on the same database.
        // The false argument fetches the handle without opening it.
        QSqlDatabase::database(b->Db().connectionName(), false).close();
        TdtmmodDatosSvrAsistente asistente;
        const TAccesoPrueba &a = b->acceso;
        bool ok = false;
        // If the call throws, ok keeps its initial false and the exception's text explains the
        // failed expectation.
        const QString error =
            MensajeExcepcion([&] { ok = asistente.ChecaEstructura(fQZ, a.motor, a.servidor, a.base, a.usuario, a.clave); });
        EXPECT_TRUE(ok) << error.toStdString();
        asistente.frmModDatosTemp->CierraConexiones();
    }

    const TCorridaPaquetes otra = CorrePaquetes(*b, fQZ);
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_TRUE(otra.Mensajes.isEmpty()) << MensajesDe(otra).toStdString();
    // Without this check, a run that executed no statement at all would also pass the test for no
    // writes.
    EXPECT_FALSE(otra.Traza.isEmpty());
    EXPECT_EQ(Escrituras(otra.Traza), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Motores, Completa, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                         [](const auto &i) { return NombreMotor(i.param); });

// ---- A run cut short ----

struct TCasoCorte
{
    const char *nombre;
    const char *patron; // the statement that fails
    // Counted from 1 over the statements that match patron.
    int vez;            // at its n-th occurrence
    // Numbered from 1, so its key in ARR_PAQUETES_QZ is at paquete - 1.
    int paquete;        // the pack it belongs to
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name when it prints a
// parameter.
void PrintTo(const TCasoCorte &c, std::ostream *os) { *os << c.nombre; }

class Corte : public ::testing::TestWithParam<std::tuple<int, TCasoCorte>>
{
};

TEST_P(Corte, LaSiguienteCorridaSigueDesdeEsePaquete)
{
    const auto &[motor, caso] = GetParam();
    auto b = Nivel0(motor);
    // The failure is armed only for this run; the second one gets no callback and meets no
    // injected error.
    const TCorridaPaquetes c1 = CorrePaquetes(*b, fQZ, 0, [&](TModPaquetes &m) {
        m.frmModDatosTemp->FallaEnesima(QString::fromLatin1(caso.patron), caso.vez, QStringLiteral("corte inyectado"));
    });
    EXPECT_TRUE(c1.bolDetiene);
    // An assertion that stops the test, because first() below needs a non-empty list.
    ASSERT_EQ(c1.Mensajes.size(), 1);
    // The ending proves that the injected failure stopped the run, not some other error.
    EXPECT_TRUE(c1.Mensajes.first().ustContenido.endsWith(QLatin1String("Error: corte inyectado")))
        << MensajesDe(c1).toStdString();
    // Finished packs stay recorded and the one cut short does not: a cut in pack 13 must leave
    // exactly the keys of packs 1 to 12.
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ ORDER BY ID_SP_QZ")),
              ClavesHasta(caso.paquete - 1));

    const TCorridaPaquetes c2 = CorrePaquetes(*b, fQZ);
    EXPECT_FALSE(c2.bolDetiene);
    EXPECT_TRUE(c2.Mensajes.isEmpty()) << MensajesDe(c2).toStdString();
    const QStringList filasPaquete = Escrituras(c2.Traza).filter(QStringLiteral("INSERT INTO SP_QZ"));
    // One row for each pack from the failed one to the last, both included. A cut in pack 7 leaves
    // out only the first six.
    ASSERT_EQ(filasPaquete.size(), PAQUETES_QZ - caso.paquete + 1) << Unidos(filasPaquete).toStdString();
    EXPECT_TRUE(filasPaquete.first().contains(QString::fromUtf8(ARR_PAQUETES_QZ[caso.paquete - 1])));
    RevisaCima(*b, motor);
}

// In the pack 13 case eight type changes succeed before the ninth fails. MariaDB commits each
// ALTER TABLE by itself, so there the second run meets columns that are already changed.
const TCasoCorte CORTES[] = {
    {"Pack7", "^INSERT INTO SP_QZ.*PACK_0007", 1, 7},
    // On MariaDB the first table of pack 4 has committed by itself.
    {"Pack4TrasPrimerCreate", "^create table LECTURAS_EXTERNAS", 1, 4},
    {"Pack13NovenoCambioDeTipo",
     "^alter table (OT_NORUT|OT_RUT|OT_RUT_HISORIA|PREVENTIVO|PREVENTIVO_TEMP) (alter|modify)\\b", 9, 13},
    {"Pack16FilaDelPaquete", "^INSERT INTO SP_QZ.*PACK_0016", 1, 16},
};

// Two engines by four cuts give eight tests, each starting from its own level 0 database.
INSTANTIATE_TEST_SUITE_P(Paquetes, Corte,
                         ::testing::Combine(::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                                            ::testing::ValuesIn(CORTES)),
                         [](const auto &i) {
                             // Test names must be unique and admit only letters, digits and
                             // underscores, so a new case needs a distinct nombre within those
                             // characters.
                             return NombreMotor(std::get<0>(i.param)) + "_" + std::get<1>(i.param).nombre;
                         });

} // namespace
