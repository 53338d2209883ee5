// Inventory and tools databases from level 0 to the top through the login's entry, on embedded
// Firebird and MariaDB: each ends as a new database of its family, a second run writes nothing,
// and a run cut in pack 9, 12 or 14 keeps the packs before it and ends at the same top.
#include <gtest/gtest.h>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modDatosSvrAsistente.h"
#include "modDatosTipos.h"

namespace {

// Both databases of a test are built from the same pair, so the comparison never crosses families
// or engines.
struct TCasoCompleta
{
    TTipoPadre familia;
    int motor;
};
// GoogleTest finds this by argument type and uses it to print the parameter of a failed case.
void PrintTo(const TCasoCompleta &c, std::ostream *os) { *os << int(c.familia) << NombreMotor(c.motor); }

// GoogleTest needs suffixes that are unique within the suite. A family other than fKEB becomes
// "Herramientas", so adding a third family here would clash with fDWO on the same engine.
std::string NombreCaso(const TCasoCompleta &c)
{
    return std::string(c.familia == fKEB ? "Inventario" : "Herramientas") + NombreMotor(c.motor);
}

// The database at the top as a new one of the family: every table's schema and rows, the
// structure check.
void ComoNueva(TBaseNivel &b, TBaseNivel &nueva, TTipoPadre pFamilia, int pintMotor)
{
    // The 14 here, and the count in DelNivelCeroAlUltimo, are the top pack number; both must rise
    // when a pack is added.
    EXPECT_EQ(ClavesKEB(b), ClavesHasta(14));
    // A is the upgraded database and B the new one, following the argument order. The listed
    // pattern is the one difference expected; its brackets and dot are escaped because they would
    // otherwise have a meaning in a regular expression.
    ComparaConNueva(b, nueva, pintMotor, {},
                    {{QStringLiteral("SIS_TABLA_FOLIOS \\[12\\]\\.ACTUAL_TABLA_FOLIOS: 56 en A, 1 en B"),
                      QStringLiteral("pack 1 sets the currency counter to 56; a new database counts its one currency")}});

    // Passing false fetches the registered connection without opening it. It is closed first
    // because the structure check connects by itself with the data in b.acceso.
    QSqlDatabase::database(b.Db().connectionName(), false).close();
    TdtmmodDatosSvrAsistente asistente;
    const TAccesoPrueba &a = b.acceso;
    bool ok = false;
    // If the check throws, ok stays false and the text of the exception is printed with the failed
    // expectation.
    const QString error = MensajeExcepcion(
        [&] { ok = asistente.ChecaEstructura(pFamilia, a.motor, a.servidor, a.base, a.usuario, a.clave); });
    EXPECT_TRUE(ok) << error.toStdString();
    asistente.frmModDatosTemp->CierraConexiones();
}

class Completa : public ::testing::TestWithParam<TCasoCompleta>
{
};

// The first run must apply the packs and the second must find nothing left to do on the same
// database, so the order of the two runs and the comparison between them matters.
TEST_P(Completa, DelNivelCeroAlUltimo)
{
    const TCasoCompleta &k = GetParam();
    auto base = CreaBaseNivel(k.familia, k.motor, 0);
    auto nueva = CreaBaseNueva(k.familia, k.motor);

    const TCorridaPaquetes c = CorrePaquetes(*base, k.familia);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    // A pack row that is missing or carries another date brings the count below 14.
    EXPECT_EQ(ValorBD(*base, QStringLiteral("SELECT COUNT(*) FROM SP_KEB WHERE FECHA_SP_KEB = '2026-03-04'")).toInt(),
              14);
    ComoNueva(*base, *nueva, k.familia, k.motor);

    const TCorridaPaquetes otra = CorrePaquetes(*base, k.familia);
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_TRUE(otra.Mensajes.isEmpty()) << PrimerMensaje(otra.Mensajes).toStdString();
    // An empty trace would make the next check pass without proving anything, so the run must have
    // recorded some statement.
    EXPECT_FALSE(otra.Traza.isEmpty());
    EXPECT_EQ(Escrituras(otra.Traza), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Casos, Completa,
                         ::testing::Values(TCasoCompleta{fKEB, INT_PRV_BD_FIREBI},
                                           TCasoCompleta{fKEB, INT_PRV_BD_MARIA},
                                           TCasoCompleta{fDWO, INT_PRV_BD_FIREBI},
                                           TCasoCompleta{fDWO, INT_PRV_BD_MARIA}),
                         [](const auto &i) { return NombreCaso(i.param); });

// ---- Cut runs ----

struct TCasoCorte
{
    // Used as the test's suffix, so it must be unique and made of letters and digits.
    const char *nombre;
    TTipoPadre familia;
    int motor;
    const char *patron; // the statement that fails the first time
    int paquete;        // the pack that fails
};
void PrintTo(const TCasoCorte &c, std::ostream *os) { *os << c.nombre; }

class Corte : public ::testing::TestWithParam<TCasoCorte>
{
};

// The first run is cut by an injected failure and the second goes on from the packs already
// recorded, with no failure installed.
TEST_P(Corte, LosPaquetesAnterioresQuedanYLaSiguienteCorridaLlegaArriba)
{
    const TCasoCorte &k = GetParam();
    auto base = CreaBaseNivel(k.familia, k.motor, 0);
    auto nueva = CreaBaseNueva(k.familia, k.motor);
    // One warehouse's history, so that pack 12 marks rows.
    EjecutaBD(*base,
              QStringLiteral("INSERT INTO HIST_KARDEX_RPTOS_DWOR (ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, "
                             "ID_CAT_ALMACENES, FECHA_INICIAL, CANTIDAD_ENTRADA, EXISTENCIA_ACTUAL, FECHA_FINAL) "
                             "VALUES (1, 1, 1, '2019-01-01 00:00:00', 0, 0, '2019-06-30 00:00:00')"));

    // The failure is set on the module of this run and hits the first statement that matches the
    // pattern.
    const TCorridaPaquetes c = CorrePaquetes(*base, k.familia, 0, [&](TModPaquetes &m) {
        m.frmModDatosTemp->FallaEnesima(QString::fromLatin1(k.patron), 1, QStringLiteral("falla inyectada"));
    });
    EXPECT_TRUE(c.bolDetiene);
    // Fatal on a mismatch, since the next line reads element 0.
    ASSERT_EQ(c.Mensajes.size(), 1);
    EXPECT_EQ(c.Mensajes.at(0).ustContenido, QStringLiteral("falla inyectada"));
    // The failed pack leaves no row: a cut in pack 9 leaves the keys up to 8.
    EXPECT_EQ(ClavesKEB(*base), ClavesHasta(k.paquete - 1));

    const TCorridaPaquetes otra = CorrePaquetes(*base, k.familia);
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_TRUE(otra.Mensajes.isEmpty()) << PrimerMensaje(otra.Mensajes).toStdString();
    // One history row gives one closing with id 1, also when the first run was cut while pack 12
    // was marking rows; a repeated closing would show up here or in the next line.
    EXPECT_EQ(ColumnaBD(*base, QStringLiteral("SELECT ID_CIERRE FROM HIST_KARDEX_RPTOS_DWOR")), QStringList{"1"});
    EXPECT_EQ(ColumnaBD(*base, QStringLiteral("SELECT ID_CAT_ALMACENES FROM CIERRES")), QStringList{"1"});
    // Row 57 counts the closing the new database does not have (closings from the history).
    EjecutaBD(*base, QStringLiteral("DELETE FROM HIST_KARDEX_RPTOS_DWOR"));
    // Removed after the history, whose rows carry the id of the closing.
    EjecutaBD(*base, QStringLiteral("DELETE FROM CIERRES"));
    EjecutaBD(*base,
              QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 0 WHERE ID_SIS_TABLA_FOLIOS = 57"));
    ComoNueva(*base, *nueva, k.familia, k.motor);
}

// Pattern and pack number must agree: the test expects the keys up to the number minus one, so a
// pattern that matched in an earlier pack would fail there.
INSTANTIATE_TEST_SUITE_P(
    Casos, Corte,
    ::testing::Values(TCasoCorte{"Paquete9InventarioFirebird", fKEB, INT_PRV_BD_FIREBI, "^UPDATE USUARIOS SET", 9},
                      TCasoCorte{"Paquete9HerramientasMariaDB", fDWO, INT_PRV_BD_MARIA, "^UPDATE USUARIOS SET", 9},
                      TCasoCorte{"Paquete12PasoCFirebird", fKEB, INT_PRV_BD_FIREBI,
                                 "^UPDATE HIST_KARDEX_RPTOS_DWOR SET ID_CIERRE", 12},
                      TCasoCorte{"Paquete12PasoCMariaDB", fKEB, INT_PRV_BD_MARIA,
                                 "^UPDATE HIST_KARDEX_RPTOS_DWOR SET ID_CIERRE", 12},
                      TCasoCorte{"Paquete14MariaDB", fDWO, INT_PRV_BD_MARIA, "^CREATE INDEX IX_NIV_ALM", 14}),
    [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
