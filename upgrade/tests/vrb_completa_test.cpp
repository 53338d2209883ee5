// A requests database from level 0 to the top through the login's entry, on embedded
// Firebird and MariaDB: it ends as a new requests database, and a second run writes nothing.
#include <gtest/gtest.h>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modDatosSvrAsistente.h"
#include "modDatosTipos.h"

namespace {

class Completa : public ::testing::TestWithParam<int>
{
};

TEST_P(Completa, DelNivelCeroAlUltimo)
{
    const int motor = GetParam();
    auto base = CreaBaseNivel(fVrbQZ, motor, 0);
    auto nueva = CreaBaseNueva(fVrbQZ, motor);

    const TCorridaPaquetes c = CorreVrb(*base);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << (c.Mensajes.isEmpty() ? "" : c.Mensajes.first().ustContenido.toStdString());

    EXPECT_EQ(ValorBD(*base, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE "
                                            "ID_SIS_TABLA_FOLIOS = 16"))
                  .toInt(),
              5);
    {
        QSqlQuery q(base->Db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_SP_SOLICITUDES, FECHA_SP_SOLICITUDES FROM SP_SOLICITUDES ORDER BY "
                                          "ID_SP_SOLICITUDES")));
        int id = 0;
        while (q.next()) {
            EXPECT_EQ(q.value(0).toInt(), ++id);
            EXPECT_EQ(q.value(1).toDateTime(), QDateTime(FECHA_RELOJ, QTime(0, 0)));
        }
        EXPECT_EQ(id, 4);
    }
    EXPECT_EQ(ValorBD(*base, QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF WHERE GRUPO_OPCIONES_CONF = "
                                            "'ENCUESTA_SATISF'"))
                  .toInt(),
              18);

    EXPECT_TRUE(LeeEsquema(base->Db(), motor).contains(QStringLiteral("HIST_ENCUESTA")));
    ComparaConNueva(*base, *nueva, motor, {}, {});

    {
        QSqlDatabase::database(base->Db().connectionName(), false).close();
        TdtmmodDatosSvrAsistente asistente;
        const TAccesoPrueba &a = base->acceso;
        bool ok = false;
        const QString error = MensajeExcepcion(
            [&] { ok = asistente.ChecaEstructura(fVrbQZ, a.motor, a.servidor, a.base, a.usuario, a.clave); });
        EXPECT_TRUE(ok) << error.toStdString();
        asistente.frmModDatosTemp->CierraConexiones();
    }

    const TCorridaPaquetes otra = CorreVrb(*base);
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_TRUE(otra.Mensajes.isEmpty());
    EXPECT_FALSE(otra.Traza.isEmpty());
    EXPECT_EQ(Escrituras(otra.Traza), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Motores, Completa, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA), [](const auto &i) {
    return std::string(i.param == INT_PRV_BD_MARIA ? "MariaDB" : "Firebird");
});

} // namespace
