// The pack tables as older builds and newer ones leave them, on embedded Firebird and MariaDB
// (SQL Server and Oracle as recorded texts): rows of older builds neither stop main pack 1 nor
// lock the database out afterwards, only pack keys above the build's last pack refuse a
// database, a run cut at any main pack's pack row ends at the top at the next login, and
// every pack writes its description as the table of all packs gives it.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <iterator>
#include "DescripcionesPaquetes.h"
#include "PruebaPaquetes.h"
#include "modMsgActObligatoria.h"
#include "modPaquetesKEB.h"
#include "modPaquetesVrb.h"

namespace {

class TEntorno : public ::testing::Environment
{
public:
    void TearDown() override { LiberaPlantillas(); }
};
[[maybe_unused]] const auto *gEntorno = ::testing::AddGlobalTestEnvironment(new TEntorno);

struct TCorridaFormas
{
    TCorridaPaquetes corrida;
    int intFormas = 0;
};

// The entry with the mandatory-update form counted instead of shown.
TCorridaFormas Corre(TBaseNivel &b, TTipoPadre pFamilia, const std::function<void(TModPaquetes &)> &pAntes = {})
{
    TCorridaFormas c;
    TdmModActualizaAplicacion::AsignaMuestraActObligatoria([&c](TfrmModMsgActObligatoria &) { ++c.intFormas; });
    c.corrida = CorrePaquetes(b, pFamilia, 0, pAntes);
    TdmModActualizaAplicacion::AsignaMuestraActObligatoria({});
    return c;
}

class Motor : public ::testing::TestWithParam<int>
{
};

TEST_P(Motor, FilasViejasNoDetienenElPaquete1NiCierranLaBase)
{
    auto b = NivelQZ(GetParam(), 0);
    for (const char *clave : {"PACK_0000", "VIEJO"})
        EjecutaBD(*b, QStringLiteral("INSERT INTO SP_QZ (CLAVE_SP_QZ, LINK_SP_QZ) VALUES ('%1', 'de otra versión')")
                          .arg(QLatin1String(clave)));
    const TCorridaFormas c1 = Corre(*b, fQZ);
    EXPECT_FALSE(c1.corrida.bolDetiene);
    EXPECT_TRUE(c1.corrida.Mensajes.isEmpty())
        << MensajesDe(c1.corrida).toStdString() << "\n" << Unidos(Escrituras(c1.corrida.Traza).mid(0, 12)).toStdString();
    EXPECT_EQ(c1.intFormas, 0);

    const TCorridaFormas c2 = Corre(*b, fQZ);
    EXPECT_FALSE(c2.corrida.bolDetiene);
    EXPECT_TRUE(c2.corrida.Mensajes.isEmpty()) << MensajesDe(c2.corrida).toStdString();
    EXPECT_EQ(c2.intFormas, 0);
    EXPECT_EQ(Escrituras(c2.corrida.Traza), QStringList());

    EXPECT_EQ(FilasBD(*b, QStringLiteral("SELECT CLAVE_SP_QZ, ID_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 0 ORDER BY 1")),
              QStringList({QStringLiteral("PACK_0000, 0"), QStringLiteral("VIEJO, 0")}));
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ WHERE ID_SP_QZ > 0 ORDER BY ID_SP_QZ")),
              ClavesHasta(PAQUETES_QZ));
    EXPECT_EQ(Folio(*b, 90), PAQUETES_QZ + 1);
    const QStringList descripciones =
        ColumnaBD(*b, QStringLiteral("SELECT LINK_SP_QZ FROM SP_QZ WHERE ID_SP_QZ > 0 ORDER BY ID_SP_QZ"));
    ASSERT_EQ(descripciones.size(), PAQUETES_QZ);
    for (int n = 0; n < PAQUETES_QZ; ++n)
        EXPECT_EQ(descripciones[n], QString::fromUtf8(DESCRIPCIONES_QZ[n])) << n + 1;
}

// ---- Keys in the pack table of a database at the top ----

struct TCasoClave
{
    const char *nombre;
    TTipoPadre familia;
    const char *fila; // the extra pack row: "id, key" (inventory and tools: the key)
    bool detiene;
    int formas;
    const char *mensaje; // the one message; empty: none
};
void PrintTo(const TCasoClave &c, std::ostream *os) { *os << c.nombre; }

class Clave : public ::testing::TestWithParam<std::tuple<int, TCasoClave>>
{
};

TEST_P(Clave, SoloUnPaqueteMasAltoRechazaLaBase)
{
    const auto &[motor, k] = GetParam();
    auto b = CreaBaseNueva(k.familia, motor);
    const QString fila = QString::fromLatin1(k.fila);
    if (k.familia == fQZ)
        EjecutaBD(*b, QStringLiteral("INSERT INTO SP_QZ (ID_SP_QZ, CLAVE_SP_QZ) VALUES (%1)").arg(fila));
    else if (k.familia == fVrbQZ)
        EjecutaBD(*b, QStringLiteral("INSERT INTO SP_SOLICITUDES (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES) VALUES (%1)")
                          .arg(fila));
    else
        EjecutaBD(*b, QStringLiteral("INSERT INTO SP_KEB (CVE_SP_KEB) VALUES (%1)").arg(fila));
    const TCorridaFormas c = Corre(*b, k.familia);
    EXPECT_EQ(c.corrida.bolDetiene, k.detiene);
    EXPECT_EQ(c.intFormas, k.formas);
    EXPECT_EQ(MensajesDe(c.corrida), QString::fromUtf8(k.mensaje));
    EXPECT_EQ(Escrituras(c.corrida.Traza), QStringList());
}

const TCasoClave CLAVES[] = {
    {"QZMasAlta", fQZ, "17, 'PACK_0017'", true, 1, ""},
    {"QZConLetra", fQZ, "17, 'PACK_0016A'", false, 0, ""},
    {"QZVieja", fQZ, "0, 'PACK_0000'", false, 0, ""},
    {"VrbMasAlta", fVrbQZ, "5, 'PACK_0005'", true, 1, ""},
    {"VrbVieja", fVrbQZ, "0, 'PACK_0000'", false, 0, ""},
    // The inventory check still refuses every key it does not know.
    {"KEBConLetra", fKEB, "'PACK_0003A'", true, 0,
     "Se detectó que la actualziación PACK_0003A no corresponde a la versión que se ejecuta del programa.\r\nPor "
     "favor actualice QZSoftware a la versión mas reciente"},
};

INSTANTIATE_TEST_SUITE_P(Casos, Clave,
                         ::testing::Combine(::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                                            ::testing::ValuesIn(CLAVES)),
                         [](const auto &i) {
                             return NombreMotor(std::get<0>(i.param)) + "_" + std::get<1>(i.param).nombre;
                         });

// ---- A run cut at a main pack's pack row ----

class CorteFila : public ::testing::TestWithParam<std::tuple<int, int>>
{
};

TEST_P(CorteFila, LaSiguienteCorridaLlegaArriba)
{
    const auto &[motor, paquete] = GetParam();
    auto b = NivelQZ(motor, paquete - 1);
    const QString patron =
        QStringLiteral("^INSERT INTO SP_QZ\\(ID_SP_QZ.*'%1'").arg(QString::fromUtf8(ARR_PAQUETES_QZ[paquete - 1]));
    const TCorridaFormas c1 = Corre(*b, fQZ, [&](TModPaquetes &m) {
        m.frmModDatosTemp->FallaEnesima(patron, 1, QStringLiteral("corte inyectado"));
    });
    EXPECT_TRUE(c1.corrida.bolDetiene);
    EXPECT_TRUE(MensajesDe(c1.corrida).endsWith(QLatin1String("Error: corte inyectado"))) << MensajesDe(c1.corrida).toStdString();
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ ORDER BY ID_SP_QZ")), ClavesHasta(paquete - 1));

    const TCorridaFormas c2 = Corre(*b, fQZ);
    EXPECT_FALSE(c2.corrida.bolDetiene);
    EXPECT_TRUE(c2.corrida.Mensajes.isEmpty()) << MensajesDe(c2.corrida).toStdString();
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ ORDER BY ID_SP_QZ")), ClavesHasta(PAQUETES_QZ));
    EXPECT_EQ(Folio(*b, 90), PAQUETES_QZ + 1);
}

INSTANTIATE_TEST_SUITE_P(Paquetes, CorteFila,
                         ::testing::Combine(::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                                            ::testing::Range(1, PAQUETES_QZ + 1)),
                         [](const auto &i) {
                             return NombreMotor(std::get<0>(i.param)) + "_Paquete" + std::to_string(std::get<1>(i.param));
                         });

// ---- Pack 1's steps as SQL Server and Oracle get them ----

class Textos : public ::testing::TestWithParam<TTextosMotor>
{
};

TEST_P(Textos, Paquete1EnCuatroPasos)
{
    const TCorridaPaquetes c = CorrePaquetes(AccesoGrabado(GetParam().motor), fQZ, 1, [](TModPaquetes &m) {
        m.frmModDatosTemp->ActivaGrabacion();
        // No FLUJO_RECURSOS, no id in SP_QZ, the older key.
        m.frmModDatosTemp->GuionError(QStringLiteral("^SELECT \\* FROM \\w+ WHERE 0 <> 0$"), QStringLiteral("no existe"));
        m.frmModDatosTemp->GuionFilas(QStringLiteral("CONSTRAINT_TYPE = '(PRIMARY KEY|P)' ORDER BY"),
                                      {QStringLiteral("COLUMN_NAME")}, {{QStringLiteral("CLAVE_SP_QZ")}});
    });
    EXPECT_FALSE(c.bolDetiene) << MensajesDe(c).toStdString();
    const QStringList e = Escrituras(c.Traza).filter(QStringLiteral("SP_QZ"));
    EXPECT_EQ(e.mid(0, GetParam().esperadas.size()), GetParam().esperadas) << Unidos(e).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TTextosMotor{INT_PRV_BD_SQLSRV,
                     {QStringLiteral("alter table SP_QZ add ID_SP_QZ numeric(9) null;"),
                      QStringLiteral("UPDATE SP_QZ SET ID_SP_QZ = 0 WHERE ID_SP_QZ IS NULL"),
                      QStringLiteral("alter table SP_QZ alter column ID_SP_QZ numeric(9) not null"),
                      QStringLiteral("alter table SP_QZ DROP CONSTRAINT PK_SP_QZ"),
                      QStringLiteral("alter table SP_QZ add constraint PK_SP_QZ primary key nonclustered (CLAVE_SP_QZ, "
                                     "ID_SP_QZ)")}},
        TTextosMotor{INT_PRV_BD_ORACLE,
                     {QStringLiteral("alter table SP_QZ add ID_SP_QZ NUMBER(9)"),
                      QStringLiteral("UPDATE SP_QZ SET ID_SP_QZ = 0 WHERE ID_SP_QZ IS NULL"),
                      QStringLiteral("alter table SP_QZ modify ID_SP_QZ not null"),
                      QStringLiteral("alter table SP_QZ DROP CONSTRAINT PK_SP_QZ"),
                      QStringLiteral("alter table SP_QZ add constraint PK_SP_QZ primary key (CLAVE_SP_QZ, ID_SP_QZ)")}}),
    [](const auto &i) { return std::to_string(i.param.motor); });

// Pack 1's steps on the engines that run, in order, from the trace of a level-0 climb: on
// Firebird the id comes with a default of 0 that goes at once, elsewhere it is filled.
TEST_P(Motor, Paquete1PasoAPaso)
{
    auto b = NivelQZ(GetParam(), 0);
    const TCorridaPaquetes c = CorrePaquetes(*b, fQZ, 1);
    EXPECT_FALSE(c.bolDetiene) << MensajesDe(c).toStdString();
    const bool fb = GetParam() == INT_PRV_BD_FIREBI;
    QStringList esperadas = {
        fb ? QStringLiteral("alter table SP_QZ add ID_SP_QZ NUMERIC(9) default 0 not null")
           : QStringLiteral("alter table SP_QZ add ID_SP_QZ numeric(9,0)"),
        fb ? QStringLiteral("alter table SP_QZ alter ID_SP_QZ drop default")
           : QStringLiteral("UPDATE SP_QZ SET ID_SP_QZ = 0 WHERE ID_SP_QZ IS NULL"),
        fb ? QStringLiteral("alter table SP_QZ DROP CONSTRAINT PK_SP_QZ")
           : QStringLiteral("alter table SP_QZ modify ID_SP_QZ numeric(9,0) not null"),
        fb ? QStringLiteral("alter table SP_QZ add constraint PK_SP_QZ primary key (CLAVE_SP_QZ, ID_SP_QZ)")
           : QStringLiteral("alter table SP_QZ DROP primary key")};
    if (!fb)
        esperadas.append(QStringLiteral("alter table SP_QZ add primary key (CLAVE_SP_QZ, ID_SP_QZ)"));
    const QStringList e = Escrituras(c.Traza).filter(QRegularExpression(QStringLiteral("^(alter table|UPDATE) SP_QZ ")));
    EXPECT_EQ(e, esperadas) << Unidos(e).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Motor, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                         [](const auto &i) { return NombreMotor(i.param); });

TEST(Descripciones, LasDeLasOtrasFamilias)
{
    ASSERT_EQ(PAQUETES_VRB, int(std::size(DESCRIPCIONES_VRB)));
    for (int n = 0; n < PAQUETES_VRB; ++n)
        EXPECT_EQ(QString::fromUtf8(ARR_DESC_PAQUETES_VRB[n]), QString::fromUtf8(DESCRIPCIONES_VRB[n])) << n + 1;
    ASSERT_EQ(PAQUETES_KEB, int(std::size(DESCRIPCIONES_KEB)));
    for (int n = 0; n < PAQUETES_KEB; ++n)
        EXPECT_EQ(QString::fromUtf8(ARR_DESC_PAQUETES_KEB[n]), QString::fromUtf8(DESCRIPCIONES_KEB[n])) << n + 1;
}

} // namespace
