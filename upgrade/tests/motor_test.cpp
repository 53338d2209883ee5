// The upgrade engine on databases made by the new-database scripts (embedded
// Firebird, MariaDB) with rows altered by each test, and its statement texts
// for the engines that only run as recordings.
#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include "DescripcionesPaquetes.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZSettings.h"
#include "PruebasActualiza.h"
#include "modActualizaAplicacion.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modFiltrosSP3.h"
#include "modMsgActObligatoria.h"
#include "modPaquetesKEB.h"
#include "modPaquetesQZ.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsQZ.h"

namespace {

// SetUp writes this value into the settings copy, and the form's link label is expected to show
// it.
const QString USTR_PAGINA = QStringLiteral("https://descargas.example.com/qz");
// Start of the message for a failed pack of the main family, shown as information. The inventory
// family shows the bare error text instead, as an error.
const QString USTR_ERROR_ACTUALIZAR =
    QStringLiteral("Ocurrió un error al actualizar su base de datos. No es posible continuar. \r\nError: ");

// Installation settings of the whole run: the project's defaults and a download page.
class TEntornoAjustes : public ::testing::Environment
{
public:
    // Works on a copy so that the project's own settings file is not changed by the tests.
    void SetUp() override
    {
        // Held in a member because QTemporaryDir deletes its folder when destroyed, and the
        // settings are needed until the last test has run.
        FDir = std::make_unique<QTemporaryDir>();
        const QString ruta = FDir->filePath(QStringLiteral("QZInstalacion.ini"));
        QFile::copy(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"), ruta);
        // QFile::copy also copies the permissions, so a read-only source would give a file that
        // QSettings cannot write.
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            // The block ends the life of QSettings, which writes the value to disk before the path
            // is handed over below.
            QSettings s(ruta, QSettings::IniFormat);
            s.setValue(QStringLiteral("Actualizacion/PaginaDescarga"), USTR_PAGINA);
        }
        TQZInstalacion::AsignaRutaArchivo(ruta);
    }
    // The path is cleared before the folder goes away with this object.
    void TearDown() override { TQZInstalacion::AsignaRutaArchivo({}); }

private:
    std::unique_ptr<QTemporaryDir> FDir;
};
// Registering in a static initializer puts the environment in place before the tests start.
// GoogleTest takes ownership of the object, so it must not be deleted here; the variable exists
// just to make the call.
[[maybe_unused]] const auto *gEntorno = ::testing::AddGlobalTestEnvironment(new TEntornoAjustes);

// The engine with its inner operations in reach.
class TModPrueba : public TdmModActualizaAplicacion
{
public:
    using TdmModActualizaAplicacion::ColumnaAceptaNulos;
    using TdmModActualizaAplicacion::ColumnasLlavePrimaria;
    using TdmModActualizaAplicacion::DefColumna;
    using TdmModActualizaAplicacion::ExisteColumna;
    using TdmModActualizaAplicacion::ExisteFolioTabla;
    using TdmModActualizaAplicacion::ExisteIndice;
    using TdmModActualizaAplicacion::ExisteLlavePrimaria;
    using TdmModActualizaAplicacion::ExisteTablaGuardia;
    using TdmModActualizaAplicacion::EjecutaPaso;
    using TdmModActualizaAplicacion::PaqueteKEB;
    using TdmModActualizaAplicacion::RegistraPaqueteQZ;
    using TdmModActualizaAplicacion::RegistraPaqueteVrb;
    using TdmModActualizaAplicacion::UnidadPaquete;
    using TdmModActualizaAplicacion::VerificaPaquetesKEB;
    using TdmModActualizaAplicacion::VerificaPaquetesQZ;

    // The clock is fixed at 2026-03-04 10:30, so the dates that packs write can be compared with a
    // constant.
    explicit TModPrueba(const TAccesoPrueba &a)
    {
        AsignaAccesoPrueba(*this, a);
        frmModDatosTemp->AsignaReloj([] { return QDateTime(QDate(2026, 3, 4), QTime(10, 30)); });
    }
    // Opens the connection as the entry does.
    void Abre()
    {
        // A failed opening becomes an exception, which ends the test at once instead of letting
        // later checks run without a connection.
        QString error;
        if (!frmModDatosTemp->AbreConx(ustNombreServidor(), ustNombreBD(), ustUsuario(), ustContrasenia(),
                                       intCveProveedor(), error))
            throw EQZError(error);
    }
};

// Fills the database through the new-database script of the family.
void LlenaBase(const TAccesoPrueba &a, TTipoPadre pFamilia)
{
    // Three steps that each throw on failure: get the family's script for the engine, connect, and
    // run it. A database that is half filled therefore never reaches a test.
    TListaScript script;
    QString error;
    if (!ObtieneScriptNuevaBD(pFamilia, a.motor, QStringLiteral("planta"), true, script, false, error))
        throw EQZError(error);
    // Local to this function, so it is gone by the time PlantillaFb copies the database file.
    TfrmModDatos m;
    if (!m.AbreConx(a.servidor, a.base, a.usuario, a.clave, a.motor, error))
        throw EQZError(error);
    // The script run returns just a bool, so the exception carries a fixed text.
    if (!EjecutaScriptNuevaBD(m, script, pFamilia, FiltrosSP3()))
        throw EQZError(QStringLiteral("El script de la base nueva falló."));
}

// One new Firebird database per family, made once and copied for each test.
QString PlantillaFb(TTipoPadre pFamilia)
{
    // Both statics live as long as the process: the folder keeps the files that the map points to,
    // with the family as key.
    static QTemporaryDir dir;
    static std::map<int, QString> plantillas;
    auto it = plantillas.find(pFamilia);
    if (it != plantillas.end())
        return it->second;
    const QString ruta = dir.filePath(QStringLiteral("plantilla%1.fdb").arg(int(pFamilia)));
    {
        // The temporary database lives until the end of the block, so the copy is taken while its
        // file still exists.
        TFbTemporal fb;
        TAccesoPrueba a;
        a.AsignaDe(fb);
        LlenaBase(a, pFamilia);
        if (!QFile::copy(fb.Ruta(), ruta))
            throw EQZError(QStringLiteral("No se copió la plantilla."));
    }
    // Stored after the copy has succeeded; a failed build throws earlier and leaves no entry that
    // a later test would take as good.
    return plantillas[pFamilia] = ruta;
}

// A new database of a family: a copy of the Firebird template, or built on MariaDB.
class TBaseNueva
{
public:
    // Sets exactly one of FFb and FMaria and fills acceso from it. Firebird copies a file because
    // running the whole script for each test would be repeated work; MariaDB runs the script each
    // time.
    TBaseNueva(TTipoPadre pFamilia, bool pbolMaria = false)
    {
        if (pbolMaria) {
            FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("motor"));
            acceso.AsignaDe(*FMaria);
            LlenaBase(acceso, pFamilia);
        } else {
            const QString plantilla = PlantillaFb(pFamilia);
            FFb = std::make_unique<TFbTemporal>();
            // QFile::copy does not overwrite, so the file that TFbTemporal made has to go before
            // the template takes its name.
            QFile::remove(FFb->Ruta());
            if (!QFile::copy(plantilla, FFb->Ruta()))
                throw EQZError(QStringLiteral("No se copió la base."));
            acceso.AsignaDe(*FFb);
        }
    }
    // The constructor sets one of the two pointers or throws, so when FFb is null FMaria is valid.
    QSqlDatabase Db() { return FFb ? FFb->Db() : FMaria->Db(); }
    // Used to alter the database before the engine sees it. The exception names the statement, so
    // a wrong preparation is not mistaken for a fault of the engine.
    void Ejecuta(const QString &pustSQL)
    {
        QSqlQuery q(Db());
        if (!q.exec(pustSQL))
            throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    }
    // Gives the first column of the first row. A query without rows throws too, so it suits counts
    // and rows that must exist, not a test for absence.
    QVariant Valor(const QString &pustSQL)
    {
        QSqlQuery q(Db());
        if (!q.exec(pustSQL) || !q.next())
            throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
        return q.value(0);
    }
    qint64 Numero(const QString &pustSQL) { return Valor(pustSQL).toLongLong(); }
    // Ends the test's own connection so that the engine sees its changes alone.
    void Suelta() { QSqlDatabase::database(Db().connectionName()).close(); }

    // What the engine receives to connect by itself; it does not share the connection that Db
    // gives.
    TAccesoPrueba acceso;

private:
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
};

// The entry run once with the trace on.
struct TCorrida
{
    bool bolDetiene = false;
    QStringList Traza;
    // Text of the "newer database" form; stays empty when the form was not shown.
    QString ustLabel1;
    // Times that form was shown, which tells a refusal by the form from one by a message.
    int intFormas = 0;
};

// Installs the form hook, builds the engine, turns the trace on, lets pAntes prepare failures,
// runs the entry and copies the results out before the engine is destroyed. A test reads its
// outcome from the returned struct and from its own message sink.
TCorrida Corre(const TAccesoPrueba &a, TTipoPadre pFamilia, const std::function<void(TModPrueba &)> &pAntes = {})
{
    TCorrida c;
    // Replaces the way the form is displayed: show() returns at once, so the run does not wait for
    // a user. The label is read between show() and close().
    TdmModActualizaAplicacion::AsignaMuestraActObligatoria([&c](TfrmModMsgActObligatoria &f) {
        ++c.intFormas;
        f.show();
        c.ustLabel1 = f.Label1->text();
        f.close();
    });
    {
        TModPrueba m(a);
        // Turned on before pAntes, so statements run by the preparation would be recorded as well.
        m.frmModDatosTemp->ActivaTraza();
        if (pAntes)
            pAntes(m);
        c.bolDetiene = m.ActualizacionObligatoria(pFamilia);
        // Copied here because the trace belongs to m, which ends with this block.
        c.Traza = m.frmModDatosTemp->TextosGrabados();
    }
    // The hook holds a reference to the local c and is shared by the whole class, so it has to be
    // removed before returning.
    TdmModActualizaAplicacion::AsignaMuestraActObligatoria({});
    return c;
}

// The tests compare this text letter by letter with the engine's message, so both must change
// together.
QString Aviso2(const QString &pustClave)
{
    return QStringLiteral("Se detectó que la actualziación %1 no corresponde a la versión que se ejecuta del programa."
                          "\r\nPor favor actualice QZSoftware a la versión mas reciente")
        .arg(pustClave);
}

// Expected on the form by its own test and by the counter cases that refuse a database.
const QString USTR_LABEL1 =
    QStringLiteral("La base de datos que seleccionó ha sido abierta previamente desde otra estación de trabajo con "
                   "una versión más reciente.\r\nDebe descargar y/o instalar la última versión del QZ para poder "
                   "acceder a esta base de datos.");

} // namespace

// The filters are loaded when the module is built, without a connection, and in the same order as
// FiltrosSP3 returns them.
TEST(Modulo, FiltrosSinConexion)
{
    TdmModActualizaAplicacion m;
    EXPECT_FALSE(m.frmModDatosTemp->Conectado());
    const QList<QByteArray> esperados = FiltrosSP3();
    // Fatal on a difference, since the loop walks both lists side by side.
    ASSERT_EQ(m.cdsFiltrosSP3.RecordCount(), esperados.size());
    m.cdsFiltrosSP3.First();
    for (const QByteArray &f : esperados) {
        EXPECT_EQ(m.cdsFiltrosSP3.Valor(QStringLiteral("FILTRO")).toByteArray(), f);
        m.cdsFiltrosSP3.Next();
    }
}

// The link text comes from the settings that TEntornoAjustes wrote, so this test depends on that
// environment.
TEST(Formulario, ActObligatoria)
{
    TfrmModMsgActObligatoria f;
    EXPECT_EQ(f.size(), QSize(384, 242));
    EXPECT_TRUE(f.Label1->wordWrap());
    EXPECT_EQ(f.lbTit_WebUpdate->text(), USTR_PAGINA);
    EXPECT_EQ(f.lblLiga->text(), QStringLiteral("Para descargar la versión más reciente entre a la siguiente liga: "));
    // Title and main text are checked after this call, and the fixed labels before it.
    f.show();
    EXPECT_TRUE(f.ActivarSoloCerrar());
    EXPECT_EQ(f.Titulo(), QStringLiteral("Información..."));
    EXPECT_EQ(f.Label1->text(), USTR_LABEL1);
    f.close();
}

// ---- Fresh databases of each family ----

struct TCasoNueva
{
    const char *nombre;
    TTipoPadre familia;
    // True builds the database on MariaDB, false copies the Firebird template.
    bool maria;
};
void PrintTo(const TCasoNueva &c, std::ostream *os) { *os << c.nombre; }

class BaseNueva : public ::testing::TestWithParam<TCasoNueva>
{
};

// A database fresh from the script must pass the login with no write and no message. This ties the
// scripts to the packs: a pack added to the engine but not to the script would show up here as a
// write.
TEST_P(BaseNueva, NadaQueHacer)
{
    // Collects the messages of the run for the checks; it is created before anything that could
    // raise one.
    TSinkMensajes sink;
    TBaseNueva base(GetParam().familia, GetParam().maria);
    // The other two families are not asked for SP_KEB.
    if (GetParam().familia == fKEB || GetParam().familia == fDWO) {
        // The new database lists exactly the packs the engine knows.
        QSqlQuery q(base.Db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT CVE_SP_KEB, VINC_SP_KEB FROM SP_KEB ORDER BY CVE_SP_KEB")));
        int n = 0;
        for (; q.next(); ++n) {
            // Guards the two arrays: a row beyond the known packs ends the test before it is used
            // as an index.
            ASSERT_LT(n, PAQUETES_KEB);
            EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(ARR_PAQUETES_KEB[n]));
            EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(DESCRIPCIONES_KEB[n]));
        }
        // The loop catches extra or different rows; this catches missing ones, where it would
        // simply have ended early.
        EXPECT_EQ(n, PAQUETES_KEB);
    }
    // The query above went out of scope with its block, so nothing is still reading when the
    // connection closes.
    base.Suelta();
    const TCorrida c = Corre(base.acceso, GetParam().familia);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(sink.Mensajes().isEmpty()) << Unidos(sink.Contenidos()).toStdString();
    // Shows that the run did ask the database something, so that the absence of writes means what
    // it says.
    EXPECT_FALSE(c.Traza.isEmpty());
    EXPECT_TRUE(Escrituras(c.Traza).isEmpty()) << Unidos(Escrituras(c.Traza)).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Familias, BaseNueva,
                         ::testing::Values(TCasoNueva{"FirebirdQZ", fQZ, false}, TCasoNueva{"FirebirdKEB", fKEB, false},
                                           TCasoNueva{"FirebirdVrb", fVrbQZ, false},
                                           TCasoNueva{"FirebirdDWO", fDWO, false}, TCasoNueva{"MariaQZ", fQZ, true},
                                           TCasoNueva{"MariaKEB", fKEB, true}, TCasoNueva{"MariaVrb", fVrbQZ, true},
                                           TCasoNueva{"MariaDWO", fDWO, true}),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---- Our own indexes of the main family ----

class IndicesPropios : public ::testing::TestWithParam<bool>
{
protected:
    // Every index of the database's own tables: "TABLE INDEX COLUMN,COLUMN", sorted.
    static QStringList Indices(TBaseNueva &pBase, bool pbolMaria)
    {
        QSqlQuery q(pBase.Db());
        // Firebird pads the names in its system tables with blanks, hence TRIM. Both texts order
        // by the position inside the index, because the column order is part of what is compared.
        const QString sql =
            pbolMaria ? QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.STATISTICS "
                                       "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX")
                      : QStringLiteral("SELECT TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME) "
                                       "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                       "I.RDB$INDEX_NAME WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2, "
                                       "S.RDB$FIELD_POSITION");
        if (!q.exec(sql))
            throw EQZError(q.lastError().text());
        std::map<QString, QStringList> columnas;
        while (q.next())
            columnas[q.value(0).toString().toUpper() + QLatin1Char(' ') + q.value(1).toString().toUpper()]
                << q.value(2).toString().toUpper();
        QStringList r;
        for (const auto &[indice, cols] : columnas)
            r << indice + QLatin1Char(' ') + cols.join(QLatin1Char(','));
        return r;
    }
};

// Compares three states: the new database, the same one with our indexes dropped, and the one
// after the login, which must equal the first.
TEST_P(IndicesPropios, LaActualizacionLosCreaComoEnUnaBaseNueva)
{
    const bool maria = GetParam();
    TSinkMensajes sink;
    TBaseNueva base(fQZ, maria);
    const QStringList nueva = Indices(base, maria);
    for (const TIndiceQZ &i : IndicesRendimientoQZ()) {
        // Built in the format that Indices returns. Blanks are removed from the column list, so
        // "A, B" becomes "A,B".
        const QString esperado = i.ustTabla + QLatin1Char(' ') + i.ustNombre + QLatin1Char(' ')
                                 + QString(i.ustColumnas).remove(QLatin1Char(' '));
        EXPECT_TRUE(nueva.contains(esperado)) << esperado.toStdString();
        // A database of before they existed.
        base.Ejecuta(maria ? QStringLiteral("DROP INDEX %1 ON %2").arg(i.ustNombre, i.ustTabla)
                           : QStringLiteral("DROP INDEX %1").arg(i.ustNombre));
    }
    // Proves that each drop took away one index and nothing else; without it, the final comparison
    // could pass on a database that never lost them.
    ASSERT_EQ(Indices(base, maria).size(), nueva.size() - IndicesRendimientoQZ().size());
    base.Suelta();
    const TCorrida c = Corre(base.acceso, fQZ);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(sink.Mensajes().isEmpty()) << Unidos(sink.Contenidos()).toStdString();
    // Indexes only: no pack row, nothing the suite's applications would see.
    const QStringList escrituras = Escrituras(c.Traza);
    // The exact count leaves no room for a BEGIN TRANSACTION or a pack row among the writes.
    EXPECT_EQ(escrituras.size(), IndicesRendimientoQZ().size()) << Unidos(escrituras).toStdString();
    for (const QString &e : escrituras)
        EXPECT_TRUE(e.startsWith(QStringLiteral("CREATE INDEX QZR_"))) << e.toStdString();
    EXPECT_EQ(Indices(base, maria), nueva);
}

// The parameter is the MariaDB flag of TBaseNueva: false runs on Firebird.
INSTANTIATE_TEST_SUITE_P(Motores, IndicesPropios, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "Firebird"; });

// ---- Main and requests checks ----

struct TCasoContador
{
    const char *nombre;
    TTipoPadre familia;
    const char *cambio; // run on the new database before the login
    // When true, the entry must stop and show the form once.
    bool detiene;
};
void PrintTo(const TCasoContador &c, std::ostream *os) { *os << c.nombre; }

class Contador : public ::testing::TestWithParam<TCasoContador>
{
};

// Makes one change to a new database and checks that the login goes on or refuses it. A refusal
// shows the form and leaves the message sink empty.
TEST_P(Contador, DecideSiEsMasReciente)
{
    TSinkMensajes sink;
    TBaseNueva base(GetParam().familia);
    base.Ejecuta(QString::fromUtf8(GetParam().cambio));
    base.Suelta();
    const TCorrida c = Corre(base.acceso, GetParam().familia);
    EXPECT_EQ(c.bolDetiene, GetParam().detiene);
    EXPECT_TRUE(sink.Mensajes().isEmpty()) << Unidos(sink.Contenidos()).toStdString();
    // Also catches a form shown for a database that should pass, and one shown twice.
    EXPECT_EQ(c.intFormas, GetParam().detiene ? 1 : 0);
    if (GetParam().detiene) {
        EXPECT_EQ(c.ustLabel1, USTR_LABEL1);
    }
    // A newer database is refused untouched.
    EXPECT_TRUE(Escrituras(c.Traza).isEmpty()) << Unidos(Escrituras(c.Traza)).toStdString();
}

// The counters are tested on both sides of the limit: 17 passes and 18 is refused in row 90 of the
// main family, 5 passes and 6 is refused in row 16 of the requests family. An unknown key is
// refused although the counter was not touched.
INSTANTIATE_TEST_SUITE_P(
    Casos, Contador,
    ::testing::Values(
        TCasoContador{"QZ17", fQZ, "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 17 WHERE ID_SIS_TABLA_FOLIOS = 90",
                      false},
        TCasoContador{"QZ18", fQZ, "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 18 WHERE ID_SIS_TABLA_FOLIOS = 90",
                      true},
        TCasoContador{"Vrb5", fVrbQZ, "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 5 WHERE ID_SIS_TABLA_FOLIOS = 16",
                      false},
        TCasoContador{"Vrb6", fVrbQZ, "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 6 WHERE ID_SIS_TABLA_FOLIOS = 16",
                      true},
        TCasoContador{"QZClaveDesconocida", fQZ,
                      "INSERT INTO SP_QZ (ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ) VALUES (99, 'PACK_0099', NULL, NULL)",
                      true},
        TCasoContador{"VrbClaveDesconocida", fVrbQZ,
                      "INSERT INTO SP_SOLICITUDES (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES) VALUES (9, 'PACK_0009')", true}),
    [](const auto &i) { return std::string(i.param.nombre); });

// The key in the table is a known one, so the refusal comes from the shape of the table: it lacks
// the ID_SP_QZ column.
TEST(VerificaQZ, TablaSinIdEsMasReciente)
{
    TSinkMensajes sink;
    TBaseNueva base(fQZ);
    base.Ejecuta(QStringLiteral("DROP TABLE SP_QZ"));
    base.Ejecuta(QStringLiteral("CREATE TABLE SP_QZ (CLAVE_SP_QZ VARCHAR(15) NOT NULL, FC_SP_QZ TIMESTAMP)"));
    base.Ejecuta(QStringLiteral("INSERT INTO SP_QZ (CLAVE_SP_QZ) VALUES ('PACK_0001')"));
    base.Suelta();
    const TCorrida c = Corre(base.acceso, fQZ);
    EXPECT_TRUE(c.bolDetiene);
    EXPECT_EQ(c.intFormas, 1);
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

// First looks at the check alone, then at the whole entry on the same database.
TEST(VerificaQZ, SinFila90NoCargaPaquetes)
{
    TSinkMensajes sink;
    TBaseNueva base(fQZ);
    base.Ejecuta(QStringLiteral("DELETE FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90"));
    base.Suelta();
    {
        TModPrueba m(base.acceso);
        m.frmModDatosTemp->ActivaTraza();
        // With 0 no pack runs: pack 1 would fail on this database, as the second half shows, yet
        // this call neither stops nor gives a message.
        EXPECT_FALSE(m.ActualizaHasta(fQZ, 0));
        EXPECT_FALSE(m.cdsPacksBD.Activo());
        // Stays at 0 because the pack table was not read, which the next line confirms from the
        // trace.
        EXPECT_EQ(m.intIdUltimoPackBD, 0);
        EXPECT_FALSE(m.frmModDatosTemp->TextosGrabados().contains(QStringLiteral("SELECT * FROM SP_QZ")));
    }
    EXPECT_TRUE(sink.Mensajes().isEmpty());

    // Every pack then decides from its own probes: pack 1 finds its objects and
    // writes row 90 and its pack row, which is already there; its error stops the
    // login, its unit is rolled back and no later pack runs.
    const TCorrida c = Corre(base.acceso, fQZ);
    EXPECT_TRUE(c.bolDetiene);
    // Fatal on a mismatch because element 0 is read below; one message also means that no later
    // pack added its own.
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itInformation);
    EXPECT_TRUE(sink.Mensajes().at(0).ustContenido.startsWith(USTR_ERROR_ACTUALIZAR));
    EXPECT_TRUE(sink.Mensajes().at(0).ustContenido.contains(QStringLiteral("PACK_0001")));
    EXPECT_FALSE(sink.Mensajes().at(0).ustContenido.contains(QStringLiteral("PACK_0002")));
    // Pack 1 had written row 90 in its unit, so finding none proves the rollback.
    EXPECT_EQ(base.Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90")), 0);
}

// Two rows are treated like none: the level is taken as current and the pack table is not read.
// The rows come from a script on a recording connection, so no server is needed.
TEST(VerificaQZ, DosFilas90NoCarganPaquetes)
{
    TAccesoPrueba a;
    a.base = QStringLiteral("qz");
    a.motor = INT_PRV_BD_SQLSRV;
    TModPrueba m(a);
    // Recording is turned on before Abre, so that the opening does not look for a real server.
    m.frmModDatosTemp->ActivaGrabacion();
    m.frmModDatosTemp->GuionFilas(QStringLiteral("ID_SIS_TABLA_FOLIOS = 90"), {QStringLiteral("ACTUAL_TABLA_FOLIOS")},
                                  {{17}, {17}});
    m.Abre();
    EXPECT_EQ(m.VerificaPaquetesQZ(), TVerificacion::AlNivel);
    EXPECT_FALSE(m.cdsPacksBD.Activo());
    EXPECT_EQ(m.intIdUltimoPackBD, 0);
    EXPECT_FALSE(m.frmModDatosTemp->TextosGrabados().contains(QStringLiteral("SELECT * FROM SP_QZ")));
}

// A failing pack must stop the ones after it and leave no trace of itself in the database.
TEST(ActualizaQZ, PaqueteQueFallaDetieneConSuError)
{
    TSinkMensajes sink;
    TBaseNueva base(fQZ);
    // Packs 14 and 15 missing and pack 14 failing at its first statement: only its error is shown.
    base.Ejecuta(QStringLiteral("DELETE FROM SP_QZ WHERE CLAVE_SP_QZ IN ('PACK_0014', 'PACK_0015')"));
    base.Suelta();
    // The pattern is anchored at both ends, so a DELETE with a condition on the same table does
    // not match.
    const TCorrida c = Corre(base.acceso, fQZ, [](TModPrueba &m) {
        m.frmModDatosTemp->FallaEnesima(QStringLiteral("^DELETE FROM SIS_PROGRAMA_MODULOS$"), 1,
                                        QStringLiteral("sin espacio"));
    });
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itInformation);
    EXPECT_EQ(sink.Mensajes().at(0).ustContenido, USTR_ERROR_ACTUALIZAR + QStringLiteral("sin espacio"));
    // Pack 14's unit of work is rolled back; pack 15 does not run.
    EXPECT_EQ(Escrituras(c.Traza), QStringList({QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("ROLLBACK")}));
    // These are the rows left by the DELETE above; 15 would mean that one of the two packs had
    // been registered.
    EXPECT_EQ(base.Numero(QStringLiteral("SELECT COUNT(*) FROM SP_QZ")), 14);
}

// ---- Inventory and tools check ----

struct TCasoKEB
{
    const char *nombre;
    const char *clave;
    // Chooses between the two warning texts: true for the one about updates that were not
    // released, false for Aviso2.
    bool primerAviso;
};
void PrintTo(const TCasoKEB &c, std::ostream *os) { *os << c.nombre; }

class VerificaKEB : public ::testing::TestWithParam<TCasoKEB>
{
};

// Adds a key that the engine does not know and expects one warning that names it, with nothing
// written. Unlike the main family, this one warns with a message and not with the form.
TEST_P(VerificaKEB, AvisaConLaClave)
{
    TSinkMensajes sink;
    TBaseNueva base(fKEB);
    base.Ejecuta(QStringLiteral("INSERT INTO SP_KEB (CVE_SP_KEB) VALUES ('%1')").arg(QString::fromLatin1(GetParam().clave)));
    base.Suelta();
    const TCorrida c = Corre(base.acceso, fKEB);
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itWarning);
    const QString clave = QString::fromLatin1(GetParam().clave);
    EXPECT_EQ(sink.Mensajes().at(0).ustContenido,
              GetParam().primerAviso
                  ? QStringLiteral("Se detectó que la actualización %1 no corresponde a las liberadas por QZSoftware")
                        .arg(clave)
                  : Aviso2(clave));
    EXPECT_TRUE(Escrituras(c.Traza).isEmpty());
}

// As text, PACK_0015 and PACK_00X1 sort after PACK_0014 and become the maximum key. PACK_0003A
// sorts before it, so the maximum stays at PACK_0014 and the key has to be found by looking at the
// rows.
INSTANTIATE_TEST_SUITE_P(Claves, VerificaKEB,
                         ::testing::Values(TCasoKEB{"Pack15", "PACK_0015", false}, TCasoKEB{"NoNumerica", "PACK_00X1", true},
                                           TCasoKEB{"Desconocida", "PACK_0003A", false}),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Only the row of pack 1 is kept, so the engine starts at pack 2. The objects of the packs already
// exist, which is why pack 2 writes nothing before its own row.
TEST(ActualizaKEB, TablaVaciaCorreLosPaquetesHastaElPrimeroQueFalla)
{
    TSinkMensajes sink;
    TBaseNueva base(fKEB);
    base.Ejecuta(QStringLiteral("DELETE FROM SP_KEB WHERE CVE_SP_KEB <> 'PACK_0001'"));
    base.Suelta();
    const TCorrida c = Corre(base.acceso, fKEB, [](TModPrueba &m) {
        // The first statement with this key asks whether the pack is applied and is let through.
        // The second is the pack's row, inside the open unit, so its failure has something to roll
        // back.
        m.frmModDatosTemp->FallaEnesima(QStringLiteral("'PACK_0002'"), 2, QStringLiteral("falla del paquete 2"));
    });
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1) << Unidos(sink.Contenidos()).toStdString();
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
    EXPECT_EQ(sink.Mensajes().at(0).ustContenido, QStringLiteral("falla del paquete 2"));
    // Pack 2's unit was rolled back and pack 3 never asked for.
    EXPECT_EQ(Escrituras(c.Traza), QStringList({QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("ROLLBACK")}));
    EXPECT_FALSE(Unidos(c.Traza).contains(QStringLiteral("PACK_0003")));
}

// ---- Failures of the entry ----

TEST(Entrada, ContraseniaErroneaUnSoloMensaje)
{
    TSinkMensajes sink;
    TMariaTemporal maria(QStringLiteral("clave"));
    TAccesoPrueba a;
    a.AsignaDe(maria);
    // Changed in the copy of the access data, so the temporary server still works with the right
    // one.
    a.clave += QStringLiteral("-mala");
    const TCorrida c = Corre(a, fQZ);
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
    EXPECT_FALSE(sink.Mensajes().at(0).ustContenido.isEmpty());
}

struct TCasoFalla
{
    const char *nombre;
    TTipoPadre familia;
    // Every case removes the row of pack 1.
    const char *cambio;  // makes the first pack fail if any pack ran
    const char *patron;  // the check query
};
void PrintTo(const TCasoFalla &c, std::ostream *os) { *os << c.nombre; }

class VerificacionFallida : public ::testing::TestWithParam<TCasoFalla>
{
};

// A check that cannot be read is not the same as a database at its level. If the engine ignored
// the error, the missing pack 1 would run and leave writes or a different message.
TEST_P(VerificacionFallida, MuestraSuErrorYDetiene)
{
    TSinkMensajes sink;
    TBaseNueva base(GetParam().familia);
    base.Ejecuta(QString::fromLatin1(GetParam().cambio));
    base.Suelta();
    const QString patron = QString::fromLatin1(GetParam().patron);
    const TCorrida c = Corre(base.acceso, GetParam().familia, [&patron](TModPrueba &m) {
        // Fails the first statement that matches, which is the check query, since it runs before
        // the packs.
        m.frmModDatosTemp->FallaEnesima(patron, 1, QStringLiteral("consulta rota"));
    });
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1) << Unidos(sink.Contenidos()).toStdString();
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
    EXPECT_EQ(sink.Mensajes().at(0).ustContenido, QStringLiteral("consulta rota"));
    // Not even a BEGIN TRANSACTION: the entry stopped before the first unit.
    EXPECT_TRUE(Escrituras(c.Traza).isEmpty());
}

// The main family has two cases because its check makes two queries, the counter and then the pack
// table, and either can fail.
INSTANTIATE_TEST_SUITE_P(
    Familias, VerificacionFallida,
    ::testing::Values(TCasoFalla{"QZ", fQZ, "DELETE FROM SP_QZ WHERE CLAVE_SP_QZ = 'PACK_0001'", "FROM SIS_TABLA_FOLIOS"},
                      TCasoFalla{"QZTablaPaquetes", fQZ, "DELETE FROM SP_QZ WHERE CLAVE_SP_QZ = 'PACK_0001'",
                                 "^SELECT \\* FROM SP_QZ$"},
                      TCasoFalla{"Vrb", fVrbQZ, "DELETE FROM SP_SOLICITUDES WHERE CVE_SP_SOLICITUDES = 'PACK_0001'",
                                 "FROM SIS_TABLA_FOLIOS"},
                      TCasoFalla{"KEB", fKEB, "DELETE FROM SP_KEB WHERE CVE_SP_KEB = 'PACK_0001'", "Max\\(CVE_SP_KEB\\)"}),
    [](const auto &i) { return std::string(i.param.nombre); });

// This engine gets no connection, so the entry stops with the error of the missing connection
// instead of going on to a check.
TEST(Entrada, MotorSinTextos)
{
    TSinkMensajes sink;
    TAccesoPrueba a;
    a.base = QStringLiteral("acceso");
    a.motor = INT_PRV_BD_ACCESS;
    const TCorrida c = Corre(a, fQZ);
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
    EXPECT_EQ(sink.Mensajes().at(0).ustContenido, QStringLiteral("No hay una conexión abierta con la base de datos."));
}

// The result is decided by the family alone, before any query: fAdmin and fKlumar go on, fActAut
// stops, and none of them gives a message.
TEST(Entrada, FamiliasSinPaquetes)
{
    TSinkMensajes sink;
    TBaseNueva base(fQZ);
    base.Suelta();
    for (TTipoPadre f : {fAdmin, fKlumar}) {
        const TCorrida c = Corre(base.acceso, f);
        EXPECT_FALSE(c.bolDetiene) << int(f);
        EXPECT_TRUE(c.Traza.isEmpty()) << Unidos(c.Traza).toStdString();
    }
    const TCorrida c = Corre(base.acceso, fActAut);
    EXPECT_TRUE(c.bolDetiene);
    EXPECT_TRUE(c.Traza.isEmpty());
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

// ---- Pack frames on a real engine ----

TEST(Marco, UnidadDeshechaAlFallar)
{
    TSinkMensajes sink;
    TBaseNueva base(fQZ);
    base.Ejecuta(QStringLiteral("DELETE FROM SP_QZ WHERE ID_SP_QZ >= 6"));
    base.Suelta();
    {
        TModPrueba m(base.acceso);
        m.Abre();
        QString error;
        // The registration succeeds and the next step fails on a table that does not exist, so
        // there is a real write to undo.
        EXPECT_FALSE(m.UnidadPaquete(error, [&] {
            m.RegistraPaqueteQZ(6);
            m.EjecutaPaso(QStringLiteral("UPDATE NO_EXISTE SET A = 1"));
        }));
        EXPECT_FALSE(error.isEmpty());
        // A transaction left open would swallow the next unit.
        EXPECT_FALSE(m.frmModDatosTemp->EnTransaccion());
        // Works because the rollback removed the first row: CLAVE_SP_QZ and ID_SP_QZ form the
        // primary key, so a row left behind would make this insert fail.
        EXPECT_TRUE(m.UnidadPaquete(error, [&] { m.RegistraPaqueteQZ(6); }));
        // The same variable held the earlier error, so a successful unit must also clear it.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // The counter is one above the last pack: registering pack 6 leaves 7.
    EXPECT_EQ(base.Numero(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90")), 7);
    EXPECT_EQ(base.Numero(QStringLiteral("SELECT COUNT(*) FROM SP_QZ WHERE ID_SP_QZ = 6 AND CLAVE_SP_QZ = 'PACK_0006'")), 1);
    // The date comes from the clock that TModPrueba fixes, not from the server.
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT FC_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 6")).toDate(), QDate(2026, 3, 4));
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

// Goes through the three outcomes of the frame: a pack already applied is skipped and counts as
// success, one that fails is undone and reported, and the same one then succeeds.
TEST(Marco, PaqueteKEB)
{
    TSinkMensajes sink;
    TBaseNueva base(fKEB);
    base.Ejecuta(QStringLiteral("DELETE FROM SP_KEB WHERE CVE_SP_KEB = 'PACK_0005'"));
    base.Suelta();
    {
        TModPrueba m(base.acceso);
        m.Abre();
        // Already applied: nothing runs.
        EXPECT_TRUE(m.PaqueteKEB(4, [] { throw EQZError(QStringLiteral("no debe correr")); }));
        // The update touches the whole table, so any row still holding 'x' at the end would show
        // that the rollback did not happen.
        EXPECT_FALSE(m.PaqueteKEB(5, [&] {
            m.EjecutaPaso(QStringLiteral("UPDATE SP_KEB SET VINC_SP_KEB = 'x'"));
            throw EQZError(QStringLiteral("falla del paquete"));
        }));
        ASSERT_EQ(sink.Mensajes().size(), 1);
        EXPECT_EQ(sink.Mensajes().at(0).ustContenido, QStringLiteral("falla del paquete"));
        EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
        // The step is empty, so the row of pack 5 found below was written by the frame itself.
        EXPECT_TRUE(m.PaqueteKEB(5, [] {}));
    }
    EXPECT_EQ(base.Numero(QStringLiteral("SELECT COUNT(*) FROM SP_KEB WHERE VINC_SP_KEB = 'x'")), 0);
    // The array starts at 0, so the description of pack 5 is at index 4.
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT VINC_SP_KEB FROM SP_KEB WHERE CVE_SP_KEB = 'PACK_0005'")).toString(),
              QString::fromUtf8(DESCRIPCIONES_KEB[4]));
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT FECHA_SP_KEB FROM SP_KEB WHERE CVE_SP_KEB = 'PACK_0005'")).toDate(),
              QDate(2026, 3, 4));
}

// ---- Probes on real engines ----

class Sondas : public ::testing::TestWithParam<bool>
{
};

// Asks the probes about a database whose contents are known, on both real engines with the same
// expected answers, so that packs can use them without looking at the engine.
TEST_P(Sondas, VenLaBaseALaMano)
{
    TBaseNueva base(fQZ, GetParam());
    base.Ejecuta(QStringLiteral("CREATE INDEX IX_PRUEBA_SP ON SP_QZ (FC_SP_QZ)"));
    std::unique_ptr<TMariaTemporal> otra;
    // MariaDB lists the objects of all its databases in one catalogue. A probe that did not filter
    // by database would see the 99-character key, the column OTRA or the index IX_OTRA of this
    // second one.
    if (GetParam()) {
        // Another database of the same server with a table and an index of the same names.
        otra = std::make_unique<TMariaTemporal>(QStringLiteral("otra"));
        QSqlQuery q(otra->Db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE SP_QZ (CLAVE_SP_QZ VARCHAR(99) NULL, OTRA INT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE INDEX IX_OTRA ON SP_QZ (OTRA)")));
    }
    // The index has been created by now, so the probes look through the engine's own connection.
    base.Suelta();
    TModPrueba m(base.acceso);
    m.Abre();
    EXPECT_TRUE(m.ExisteColumna(QStringLiteral("SP_QZ"), QStringLiteral("ID_SP_QZ")));
    // The name must match in case, on MariaDB too, where SQL itself would accept either.
    EXPECT_FALSE(m.ExisteColumna(QStringLiteral("SP_QZ"), QStringLiteral("id_sp_qz")));
    // A missing table is an error for this probe, not a plain false. A pack that is unsure about
    // the table has to ask ExisteTablaGuardia first.
    EXPECT_NE(MensajeExcepcion([&] { m.ExisteColumna(QStringLiteral("NO_EXISTE"), QStringLiteral("A")); }),
              QStringLiteral("<sin excepción>"));
    EXPECT_TRUE(m.ExisteLlavePrimaria(QStringLiteral("SP_QZ")));
    // The columns come in the order of the key, which is not the order of the names in the INSERT
    // statements.
    EXPECT_EQ(m.ColumnasLlavePrimaria(QStringLiteral("SP_QZ")),
              QStringList({QStringLiteral("CLAVE_SP_QZ"), QStringLiteral("ID_SP_QZ")}));
    // Here a missing table gives an empty list and no error, the same as a table without a key.
    EXPECT_TRUE(m.ColumnasLlavePrimaria(QStringLiteral("NO_EXISTE")).isEmpty());
    EXPECT_TRUE(m.ColumnaAceptaNulos(QStringLiteral("SP_QZ"), QStringLiteral("FC_SP_QZ")));
    EXPECT_FALSE(m.ColumnaAceptaNulos(QStringLiteral("SP_QZ"), QStringLiteral("CLAVE_SP_QZ")));

    const TColumnaBD clave = m.DefColumna(QStringLiteral("SP_QZ"), QStringLiteral("CLAVE_SP_QZ"));
    EXPECT_TRUE(clave.bolExiste);
    // The type name comes back in lower case on both engines, so packs can compare it with one
    // text.
    EXPECT_EQ(clave.ustTipo, QStringLiteral("varchar"));
    EXPECT_EQ(clave.intLongitud, 15);
    EXPECT_FALSE(clave.bolNulos);
    const TColumnaBD id = m.DefColumna(QStringLiteral("SP_QZ"), QStringLiteral("ID_SP_QZ"));
    EXPECT_EQ(id.intPrecision, 9);
    EXPECT_EQ(id.intEscala, 0);
    // On MariaDB this column does exist in the other database, so false also proves the filter.
    EXPECT_FALSE(m.DefColumna(QStringLiteral("SP_QZ"), QStringLiteral("OTRA")).bolExiste);

    EXPECT_TRUE(m.ExisteIndice(QStringLiteral("SP_QZ"), QStringLiteral("IX_PRUEBA_SP")));
    // The same proof for indexes: IX_OTRA belongs to the other database.
    EXPECT_FALSE(m.ExisteIndice(QStringLiteral("SP_QZ"), QStringLiteral("IX_OTRA")));
    EXPECT_TRUE(m.ExisteTablaGuardia(QStringLiteral("SP_QZ")));
    EXPECT_FALSE(m.ExisteTablaGuardia(QStringLiteral("NO_EXISTE")));
    QVariant idFolio;
    // The pointer is optional and receives the id of the table's row in SIS_TABLA_FOLIOS; the last
    // call of the test leaves it out.
    EXPECT_TRUE(m.ExisteFolioTabla(QStringLiteral("SP_QZ"), &idFolio));
    EXPECT_EQ(idFolio.toInt(), 90);
    EXPECT_FALSE(m.ExisteFolioTabla(QStringLiteral("NO_EXISTE")));
}

INSTANTIATE_TEST_SUITE_P(Motores, Sondas, ::testing::Values(false, true),
                         [](const auto &i) { return std::string(i.param ? "MariaDB" : "Firebird"); });

// ---- Statement texts of engines 0, 1, 2 and 5 ----

struct TCasoTexto
{
    int motor;
    // Expected text of each probe, and of the row that registers pack 5. nulos may be null, and
    // the test then skips that probe.
    const char *columna, *llave, *nulos, *indice, *filaKEB;
    // Our own probes, run on the real engines elsewhere (nullptr: not checked as text).
    const char *defColumna = nullptr, *columnasLlave = nullptr;
};
void PrintTo(const TCasoTexto &c, std::ostream *os) { *os << c.motor; }

class Textos : public ::testing::TestWithParam<TCasoTexto>
{
};

// The connection records the statements and answers from a script, so the exact text for each
// engine can be checked without its server. The recording is cleared between parts so that each
// one sees just its own statements.
TEST_P(Textos, SondasVerificacionesYFilaKEB)
{
    TSinkMensajes sink;
    TAccesoPrueba a;
    a.servidor = QStringLiteral("servidor");
    a.base = QStringLiteral("baseqz");
    a.motor = GetParam().motor;
    TModPrueba m(a);
    m.frmModDatosTemp->ActivaGrabacion();
    // The answers describe a database at its level: counter 17, a known pack in the main table,
    // and PACK_0014 as the highest key of the other family.
    m.frmModDatosTemp->GuionFilas(QStringLiteral("ID_SIS_TABLA_FOLIOS = 90"), {QStringLiteral("ACTUAL_TABLA_FOLIOS")},
                                  {{17}});
    m.frmModDatosTemp->GuionFilas(QStringLiteral("^SELECT \\* FROM SP_QZ$"),
                                  {QStringLiteral("ID_SP_QZ"), QStringLiteral("CLAVE_SP_QZ")}, {{1, QStringLiteral("PACK_0001")}});
    m.frmModDatosTemp->GuionFilas(QStringLiteral("Max\\(CVE_SP_KEB\\)"), {QStringLiteral("VALOR"), QStringLiteral("MAXIMO")},
                                  {{14, QStringLiteral("PACK_0014")}});
    // Zero rows for pack 5 means not applied, so PaqueteKEB(5) further down does its work.
    m.frmModDatosTemp->GuionValor(QStringLiteral("WHERE CVE_SP_KEB = 'PACK_0005'"), 0);
    m.Abre();
    // Drops whatever the opening recorded.
    m.frmModDatosTemp->LimpiaGrabacion();

    // Text of the latest statement. value() gives an empty string when nothing was recorded, at
    // index -1, so the comparison fails cleanly instead of reading out of range.
    auto ultima = [&] { return m.frmModDatosTemp->TextosGrabados().value(m.frmModDatosTemp->TextosGrabados().size() - 1); };
    m.ExisteColumna(QStringLiteral("SP_QZ"), QStringLiteral("ID_SP_QZ"));
    EXPECT_EQ(ultima(), QString::fromUtf8(GetParam().columna));
    m.ExisteLlavePrimaria(QStringLiteral("SP_QZ"));
    EXPECT_EQ(ultima(), QString::fromUtf8(GetParam().llave));
    // The case of engine 2 has no text for this probe.
    if (GetParam().nulos) {
        m.ColumnaAceptaNulos(QStringLiteral("SP_QZ"), QStringLiteral("FC_SP_QZ"));
        EXPECT_EQ(ultima(), QString::fromUtf8(GetParam().nulos));
    }
    m.ExisteIndice(QStringLiteral("KARDEX_RPTOS_DWOR"), QStringLiteral("IX_KDX_ALM"));
    EXPECT_EQ(ultima(), QString::fromUtf8(GetParam().indice));
    // Decides for both of our own probes, so a case that sets defColumna has to set columnasLlave
    // as well.
    if (GetParam().defColumna) {
        m.DefColumna(QStringLiteral("SP_QZ"), QStringLiteral("CLAVE_SP_QZ"));
        EXPECT_EQ(ultima(), QString::fromUtf8(GetParam().defColumna));
        m.ColumnasLlavePrimaria(QStringLiteral("SP_QZ"));
        EXPECT_EQ(ultima(), QString::fromUtf8(GetParam().columnasLlave));
    }

    m.frmModDatosTemp->LimpiaGrabacion();
    EXPECT_EQ(m.VerificaPaquetesQZ(), TVerificacion::AlNivel);
    // False means that there is nothing to refuse, the equivalent of AlNivel for the main family.
    EXPECT_FALSE(m.VerificaPaquetesKEB());
    // The whole list is compared, so an extra query or another order fails too. The texts are the
    // same for the four engines.
    EXPECT_EQ(m.frmModDatosTemp->TextosGrabados(),
              QStringList({QStringLiteral("SELECT * FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90"),
                           QStringLiteral("SELECT * FROM SP_QZ"),
                           QStringLiteral("SELECT Count(CVE_SP_KEB) AS VALOR, Max(CVE_SP_KEB) AS MAXIMO FROM SP_KEB"),
                           QStringLiteral("SELECT * FROM SP_KEB")}));
    // The number comes from the highest key: PACK_0014 gives 14.
    EXPECT_EQ(m.intIdUltimoPackBD, 14);

    m.frmModDatosTemp->LimpiaGrabacion();
    EXPECT_TRUE(m.PaqueteKEB(5, [] {}));
    const QStringList t = m.frmModDatosTemp->TextosGrabados();
    // The three last statements are read by position, so there must be at least three.
    ASSERT_GE(t.size(), 3);
    // Counted from the end, because the question whether the pack is applied comes before the
    // unit. The row must be written between BEGIN and COMMIT, so that it is undone together with
    // the pack.
    EXPECT_EQ(t.at(t.size() - 3), QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(t.at(t.size() - 2), QString::fromUtf8(GetParam().filaKEB));
    EXPECT_EQ(t.last(), QStringLiteral("COMMIT"));
    EXPECT_TRUE(sink.Mensajes().isEmpty()) << Unidos(sink.Contenidos()).toStdString();
}

// The engines differ in how they limit to one row, in their catalogue tables and in how they write
// a date. In the texts of engine 5, the primary key query filters by the name 'baseqz' taken from
// the access data, while the others use DATABASE().
INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TCasoTexto{0, "SELECT TOP 1 * FROM SP_QZ",
                   "SELECT * FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE TABLE_NAME = 'SP_QZ' AND CONSTRAINT_TYPE = "
                   "'PRIMARY KEY'",
                   "SELECT IS_NULLABLE from Information_Schema.COLUMNS WHERE TABLE_NAME = 'SP_QZ' AND COLUMN_NAME = "
                   "'FC_SP_QZ'",
                   "SELECT Count(*) As Registros FROM SYS.TABLES TAB INNER JOIN SYS.INDEXES IDX ON (TAB.OBJECT_ID = "
                   "IDX.OBJECT_ID) WHERE UPPER(TAB.NAME) = 'KARDEX_RPTOS_DWOR' AND UPPER(IDX.NAME) = 'IX_KDX_ALM'",
                   "INSERT INTO SP_KEB (CVE_SP_KEB, FECHA_SP_KEB, VINC_SP_KEB) VALUES('PACK_0005', "
                   "CONVERT(DATETIME,'2026-03-04',102), 'Implementación del proceso de cierres')",
                   "SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, IS_NULLABLE FROM "
                   "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'SP_QZ' AND COLUMN_NAME = 'CLAVE_SP_QZ'",
                   "SELECT k.COLUMN_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS c JOIN "
                   "INFORMATION_SCHEMA.KEY_COLUMN_USAGE k ON k.CONSTRAINT_NAME = c.CONSTRAINT_NAME AND k.TABLE_NAME = "
                   "c.TABLE_NAME WHERE c.TABLE_NAME = 'SP_QZ' AND c.CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY "
                   "k.ORDINAL_POSITION"},
        TCasoTexto{1, "(SELECT * FROM (SELECT * FROM SP_QZ) WHERE ROWNUM <= 1)",
                   "SELECT * FROM all_constraints WHERE TABLE_NAME = 'SP_QZ' AND CONSTRAINT_TYPE = 'P'",
                   "SELECT Nullable from user_tab_cols WHERE TABLE_NAME = 'SP_QZ' AND COLUMN_NAME = 'FC_SP_QZ'",
                   "SELECT Count(*) As Registros FROM ALL_INDEXES WHERE UPPER(TABLE_NAME) = 'KARDEX_RPTOS_DWOR' AND "
                   "UPPER(INDEX_NAME) = 'IX_KDX_ALM' AND OWNER = USER",
                   "INSERT INTO SP_KEB (CVE_SP_KEB, FECHA_SP_KEB, VINC_SP_KEB) VALUES('PACK_0005', "
                   "TO_Date('2026-03-04', 'yyyy-mm-dd'), 'Implementación del proceso de cierres')",
                   "SELECT DATA_TYPE, CHAR_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE FROM user_tab_cols WHERE "
                   "TABLE_NAME = 'SP_QZ' AND COLUMN_NAME = 'CLAVE_SP_QZ'",
                   "SELECT k.COLUMN_NAME FROM user_constraints c JOIN user_cons_columns k ON k.CONSTRAINT_NAME = "
                   "c.CONSTRAINT_NAME WHERE c.TABLE_NAME = 'SP_QZ' AND c.CONSTRAINT_TYPE = 'P' ORDER BY k.POSITION"},
        TCasoTexto{2, "SELECT FIRST 1 * FROM SP_QZ",
                   "SELECT * FROM rdb$relation_constraints WHERE RDB$RELATION_NAME = 'SP_QZ' AND RDB$CONSTRAINT_TYPE = "
                   "'PRIMARY KEY'",
                   nullptr,
                   "SELECT Count(*) As Registros FROM RDB$INDICES WHERE UPPER(RDB$RELATION_NAME) = 'KARDEX_RPTOS_DWOR' "
                   "AND UPPER(RDB$INDEX_NAME) = 'IX_KDX_ALM'",
                   "INSERT INTO SP_KEB (CVE_SP_KEB, FECHA_SP_KEB, VINC_SP_KEB) VALUES('PACK_0005', CAST('2026-03-04' AS "
                   "TIMESTAMP), 'Implementación del proceso de cierres')"},
        TCasoTexto{5, "(SELECT * FROM SP_QZ LIMIT 1)",
                   "SELECT * FROM information_schema.table_constraints WHERE TABLE_NAME = 'SP_QZ' AND CONSTRAINT_TYPE = "
                   "'PRIMARY KEY' AND CONSTRAINT_SCHEMA = 'baseqz'",
                   "SELECT IS_NULLABLE FROM information_schema.columns WHERE TABLE_NAME = 'SP_QZ' AND COLUMN_NAME = "
                   "'FC_SP_QZ' AND TABLE_SCHEMA = DATABASE()",
                   "SELECT Count(*) As Registros FROM INFORMATION_SCHEMA.STATISTICS WHERE UPPER(TABLE_NAME) = "
                   "'KARDEX_RPTOS_DWOR' AND UPPER(INDEX_NAME) = 'IX_KDX_ALM' AND TABLE_SCHEMA = DATABASE()",
                   "INSERT INTO SP_KEB (CVE_SP_KEB, FECHA_SP_KEB, VINC_SP_KEB) VALUES('PACK_0005', "
                   "STR_TO_DATE('2026-03-04', '%Y-%m-%d'), 'Implementación del proceso de cierres')"}),
    [](const auto &i) { return std::to_string(i.param.motor); });

// This probe must tell "no such row" from "could not ask": a pack that took an error for absence
// would go on to create something that may exist.
TEST(Textos, FolioAusenteYOtrosErrores)
{
    TAccesoPrueba a;
    a.base = QStringLiteral("qz");
    a.motor = INT_PRV_BD_SQLSRV;
    TModPrueba m(a);
    m.frmModDatosTemp->ActivaGrabacion();
    m.Abre();
    // No row: absent; any other failure reaches the pack.
    EXPECT_FALSE(m.ExisteFolioTabla(QStringLiteral("LECTURA_EXT")));
    EXPECT_EQ(m.frmModDatosTemp->TextosGrabados().last(),
              QStringLiteral("SELECT ID_SIS_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS  WHERE NOMBRE_TAB_SIS_TABLA_FOLIOS = "
                             "'LECTURA_EXT' "));
    // From here on the same query fails, where before it had no scripted answer and gave no rows.
    m.frmModDatosTemp->GuionError(QStringLiteral("NOMBRE_TAB_SIS_TABLA_FOLIOS"), QStringLiteral("sin permiso"));
    EXPECT_EQ(MensajeExcepcion([&] { m.ExisteFolioTabla(QStringLiteral("LECTURA_EXT")); }), QStringLiteral("sin permiso"));
}
