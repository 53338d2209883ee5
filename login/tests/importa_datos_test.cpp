// Import of an exported object into other new main databases (embedded Firebird and
// MariaDB): validation, new keys, references, the main schema's cases, duplicates
// and the roll-back of a failed import.
#include <gtest/gtest.h>
#include <QDate>
#include <QLocale>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <memory>
#include <optional>
#include <tuple>
#include "Garvinol.h"
#include "IncorporaPrueba.h"
#include "QZCatalogosPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "TDialogoTarea.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosCliQZComun.h"
#include "modDatosIncorpora.h"
#include "modDatosSrvIncorpora.h"
#include "modDatosSvrQZComun.h"

namespace {

// SetUp puts this settings text in force through FAjustes before a test body runs, and TearDown
// drops it again.
const QByteArray AJUSTES = QByteArrayLiteral("[Firmas]\nFraseClave=frase de prueba\n");

// The databases of the program: a fresh Firebird template whose file is copied for
// every Firebird base, and one source and one target on MariaDB.
struct TBases
{
    // A null Plantilla is also the sign that Bases() has not run yet, so OrigenFb is made in the
    // same step as the template.
    std::unique_ptr<TBaseIncorpora> Plantilla;
    std::unique_ptr<TBaseIncorpora> OrigenFb, OrigenMaria, DestinoMaria;
    // Numbers the Firebird targets, so that two copies never share a name: the first is destino1,
    // the second destino2.
    int intCopias = 0;
};

// Keeps the databases alive across tests, since a fixture object lives for one test only, and lets
// them go when GoogleTest ends the run instead of during static destruction.
class TEntorno : public ::testing::Environment
{
public:
    // Assigning an empty TBases destroys the databases held so far, in the order in which the
    // members are declared.
    void TearDown() override { Bases = TBases(); }
    TBases Bases;
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so nothing here deletes it.
TEntorno *const gEntorno = static_cast<TEntorno *>(::testing::AddGlobalTestEnvironment(new TEntorno));

// Builds the Firebird template and source on the first call and returns the same object
// afterwards. The source is copied from the template before LlenaObjeto fills it, so the template
// stays without the test object and later targets start without it too.
TBases &Bases()
{
    TBases &b = gEntorno->Bases;
    if (!b.Plantilla) {
        b.Plantilla = std::make_unique<TBaseIncorpora>(false, QStringLiteral("plantilla"));
        b.OrigenFb = std::make_unique<TBaseIncorpora>(*b.Plantilla, QStringLiteral("origen"));
        LlenaObjeto(*b.OrigenFb);
    }
    return b;
}

// Gives the caller a Firebird database of its own, copied from the unfilled template. It lasts as
// long as the returned pointer, so a test may change its rows and counters without touching other
// tests.
std::unique_ptr<TBaseIncorpora> NuevaFb()
{
    TBases &b = Bases();
    return std::make_unique<TBaseIncorpora>(*b.Plantilla, QStringLiteral("destino%1").arg(++b.intCopias));
}

// Returns the filled source of one engine. The MariaDB one is built and filled on first demand,
// while the Firebird one already exists once Bases() has returned. Both are shared by the tests,
// so a caller should leave their rows as they are.
TBaseIncorpora &Origen(bool pbolMaria)
{
    TBases &b = Bases();
    if (!pbolMaria)
        return *b.OrigenFb;
    if (!b.OrigenMaria) {
        b.OrigenMaria = std::make_unique<TBaseIncorpora>(true, QStringLiteral("origen"));
        LlenaObjeto(*b.OrigenMaria);
    }
    return *b.OrigenMaria;
}

// Fixture for the import tests: it sets the process-wide state (settings, language, catalogues)
// and puts back the language and the settings, so the order of the tests does not matter.
// ImportaMotor and ImportaInventario add parameters to it.
class Importa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bases();
        FAjustes.emplace(AJUSTES);
        // A static setting of the module, not of one object. TearDown does not put it back, so it
        // stays at 0 for the tests that follow.
        TdatmodDataIncorpora::AsignaEscalaPausas(0);
        // The active language is global, so the old value is kept for TearDown. The value 2 must
        // agree with the language given to ArmarConcatena and with the ID_SIS_IDIOMA of the OPCION
        // row in later tests.
        FustIdioma = gDatConfLogIn.ustIdiomaActivo;
        gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2");
        CreaCatalogosGlobales();
    }
    // Undoes SetUp in reverse order. It expects the global catalogues to exist, which is why a
    // test that releases them creates them again before it ends.
    void TearDown() override
    {
        LiberaCatalogosGlobales();
        gDatConfLogIn.ustIdiomaActivo = FustIdioma;
        FAjustes.reset();
    }

    // The object exported from the source of the engine.
    TQZDataSet Contenedor(bool pbolMaria = false) { return ExportaObjeto(Origen(pbolMaria)); }

    // The caller supplies the module, so it can set a hook such as GanchoPaso before the run and
    // read Error() or MaxProgreso() after it.
    bool Ejecuta(TBaseIncorpora &pDestino, const TQZDataSet &pContenedor, TdatmodDataIncorpora &e,
                 const TTablasIncorporar &pObjeto = ObjetoPrueba())
    {
        return ImportaObjeto(pDestino, pContenedor, e, pObjeto);
    }

    // Collects the messages shown while the test runs. GoogleTest builds a new fixture for each
    // test, so it starts empty; a test that calls the import several times clears it in between.
    TSinkMensajes FSink;
    // Optional so that the settings begin in SetUp and end in TearDown, not with the construction
    // and destruction of the fixture.
    std::optional<TAjustesTemporales> FAjustes;
    QString FustIdioma;
};

// Each case breaks one rule of the container and keeps the earlier ones, so the error text shows
// which check refused it: first an open dataset, then the number of fields, then their names, then
// the tables of the database.
TEST_F(Importa, ValidaElContenedor)
{
    const TQZDataSet bueno = Contenedor();
    // Makes an open dataset with the given fields and one row whose nested tables are left
    // unfilled. That is enough to get past the check for an inactive dataset and reach the checks
    // on the fields.
    auto conCampos = [&](const TQZDefCampos &pCampos) {
        TQZDataSet c;
        c.AsignaCampos(pCampos);
        c.Append();
        return c;
    };
    TQZDefCampos menos = bueno.Campos();
    menos.removeLast();
    TQZDefCampos mas = bueno.Campos();
    // The extra field is a copy of the first one under another name, so the container is wrong by
    // its count and not by a repeated name.
    mas.append(bueno.Campos().first());
    mas.last().ustNombre = QStringLiteral("OTRA");
    // Keeps the right number of fields and changes one name, so the count check passes and the
    // missing ADJUNTO_LIST is what gets reported.
    TQZDefCampos otra = bueno.Campos();
    otra.last().ustNombre = QStringLiteral("OTRA");
    const QString cuenta = QStringLiteral("El número de campos en la tabla de entrada difiere con la tabla en la base de datos.");
    const struct
    {
        const char *caso;
        TQZDataSet contenedor;
        QString error;
    } casos[] = {
        {"inactivo", TQZDataSet(), QStringLiteral("El objeto de transporte de datos no esta activo.")},
        {"uno menos", conCampos(menos), cuenta},
        {"uno mas", conCampos(mas), cuenta},
        {"falta una tabla", conCampos(otra),
         QStringLiteral("La tabla 'ADJUNTO_LIST', necesaria para la importación, no existe en el archivo especificado.")},
    };
    // The shared source also serves as the target here. That works because these containers are
    // refused before anything is written.
    for (const auto &c : casos) {
        TdatmodDataIncorpora e;
        EXPECT_FALSE(Ejecuta(Origen(false), c.contenedor, e)) << c.caso;
        EXPECT_EQ(e.Error(), c.error) << c.caso;
    }
    // A table of the container that the database lacks.
    TTablasIncorporar objeto = ObjetoPrueba();
    // The name is changed both in the request and in the container below, so the two agree with
    // each other and only the database lacks the table.
    objeto.TablasRelacionadas.last().Tabla = QStringLiteral("NO_EXISTE");
    TQZDataSet c = conCampos(otra);
    c.CamposEditables().last().ustNombre = QStringLiteral("NO_EXISTE");
    TdatmodDataIncorpora e;
    EXPECT_FALSE(Ejecuta(Origen(false), c, e, objeto));
    EXPECT_EQ(e.Error(), QStringLiteral("La tabla NO_EXISTE solicitada no existe."));
}

TEST_F(Importa, ImportarDatosSinConjuntoAbiertoNoConecta)
{
    // A listener of the test's own stands for the server: other tests share the real one.
    QTcpServer escucha;
    // No port is given, so the system picks a free one; serverPort() then puts it into the
    // connection data.
    ASSERT_TRUE(escucha.listen(QHostAddress::LocalHost));
    TDatConxBD conx = Origen(true).Conexion();
    conx.ustNombreServidor = QStringLiteral("127.0.0.1:%1").arg(escucha.serverPort());
    // Tests that call ImportarDatos or ExportarDatos release the fixture's catalogues first and
    // create them again afterwards, so that TearDown finds them to release.
    LiberaCatalogosGlobales();
    TQZDataSet cerrado;
    // The dataset is passed as a pointer to a pointer, which gives three ways of having no open
    // set: a closed dataset, a null inner pointer and a null outer pointer. All three must return
    // false.
    TQZDataSet *p = &cerrado;
    TQZDataSet *nada = nullptr;
    EXPECT_FALSE(ImportarDatos(fQZ, conx, ObjetoPrueba(), &p, 0, 0, QString()));
    EXPECT_FALSE(ImportarDatos(fQZ, conx, ObjetoPrueba(), &nada, 0, 0, QString()));
    EXPECT_FALSE(ImportarDatos(fQZ, conx, ObjetoPrueba(), nullptr, 0, 0, QString()));
    // A wait of 0 returns at once and would still report a connection already pending on the
    // listener. Together with the empty sink it shows that the refusal is silent and comes before
    // any attempt to connect.
    EXPECT_FALSE(escucha.waitForNewConnection(0));
    EXPECT_TRUE(FSink.Mensajes().isEmpty());
    CreaCatalogosGlobales();
}

// The first import into a fresh base, then the same container again.
class ImportaMotor : public Importa, public ::testing::WithParamInterface<bool>
{
};

// Imports the same container twice into one target. New keys cannot be known beforehand, so rows
// are found by their text and then followed through their references; the second import shows
// which rows are reused and which are added.
TEST_P(ImportaMotor, DaClavesNuevasYRemapeaLasReferencias)
{
    const bool maria = GetParam();
    const TQZDataSet contenedor = Contenedor(maria);
    std::unique_ptr<TBaseIncorpora> propio;
    TBaseIncorpora *destino;
    // The MariaDB target is kept in Bases until the end of the run, while the Firebird one is a
    // file copy owned by this test. The pointer destino lets the rest of the test treat them
    // alike.
    if (maria) {
        if (!Bases().DestinoMaria)
            Bases().DestinoMaria = std::make_unique<TBaseIncorpora>(true, QStringLiteral("destino"));
        destino = Bases().DestinoMaria.get();
    } else {
        propio = NuevaFb();
        destino = propio.get();
    }
    TBaseIncorpora &d = *destino;
    // The target's counters stand further on than the source's keys.
    d.Ejecuta(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = ACTUAL_TABLA_FOLIOS + 100 "
                             "WHERE ID_SIS_TABLA_FOLIOS IN (1, 14, 31, 37, 89)"));
    // Reads the counter as it stands at the moment of the call, so the same lambda gives the
    // values before and after the import.
    auto folio = [&](int id) {
        return d.Valor(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1")
                           .arg(id))
            .toLongLong();
    };
    // Read after the counters were raised by 100 and before the import, so the later checks are
    // relative to them and do not depend on fixed key numbers.
    const qint64 folioLoc = folio(89), folioPlan = folio(31);
    const qint64 tipos = d.Cuenta(QStringLiteral("CAT_EQU_TIPOEQU"));
    {
        TdatmodDataIncorpora e;
        ASSERT_TRUE(Ejecuta(d, contenedor, e)) << e.Error().toStdString();
        // The progress range is one step for each related table plus five more.
        EXPECT_EQ(e.MaxProgreso(), ObjetoPrueba().TablasRelacionadas.size() + 5);
    }
    // One key is taken per imported row and none is skipped: three locations (Planta, Nave 1,
    // Taller) move folio 89 by 3, and the four plans move folio 31 by 4.
    EXPECT_EQ(folio(89), folioLoc + 3);
    EXPECT_EQ(folio(31), folioPlan + 4);
    auto id = [&](const QString &pustSQL) { return d.Valor(pustSQL).toLongLong(); };
    const qint64 planta = id(QStringLiteral("SELECT ID_EQUIPO FROM EQUIPO WHERE CAMPO1 = 'Planta'"));
    const qint64 nave = id(QStringLiteral("SELECT ID_EQUIPO FROM EQUIPO WHERE CAMPO1 = 'Nave 1'"));
    EXPECT_GT(planta, folioLoc);
    // The parent 1000001 is a fixed root outside the imported rows and keeps its number. Below it
    // the references follow the new keys: Nave 1 points to the new Planta and Taller to the new
    // Nave 1.
    EXPECT_EQ(id(QStringLiteral("SELECT ID_EQU_LOC FROM EQUIPO WHERE ID_EQUIPO = %1").arg(planta)), 1000001);
    EXPECT_EQ(id(QStringLiteral("SELECT ID_EQU_LOC FROM EQUIPO WHERE ID_EQUIPO = %1").arg(nave)), planta);
    EXPECT_EQ(id(QStringLiteral("SELECT ID_EQU_LOC FROM EQUIPO WHERE CAMPO1 = 'Taller'")), nave);
    EXPECT_EQ(id(QStringLiteral("SELECT ID_SIS_EQU_TIPO FROM EQUIPO WHERE ID_EQUIPO = %1").arg(planta)), 20);
    EXPECT_EQ(id(QStringLiteral("SELECT TIENE_EQUIPOS FROM EQUIPO WHERE ID_EQUIPO = %1").arg(planta)), 0);
    // The type reference is 0 and the catalogue of types has as many rows as before the import, so
    // no type was added for the locations.
    EXPECT_EQ(id(QStringLiteral("SELECT ID_CAT_EQU_TIPOEQU FROM EQUIPO WHERE ID_EQUIPO = %1").arg(planta)), 0);
    EXPECT_EQ(d.Cuenta(QStringLiteral("CAT_EQU_TIPOEQU")), tipos);
    EXPECT_EQ(d.Valor(QStringLiteral("SELECT LOCALIZACION FROM EQUIPO WHERE ID_EQUIPO = %1").arg(planta)).toString(),
              QStringLiteral("(sin ubicación fija)"));
    {
        // The seal is the one of the row as stored.
        QSqlQuery q(d.Db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM EQUIPO WHERE ID_EQUIPO = %1").arg(planta)) && q.next());
        // The values are taken from the row read back from the database, not from the container.
        // The seal covers references such as ID_EQU_LOC, so one made before the new keys were set
        // would not match a row whose references changed.
        const QSqlRecord r = q.record();
        auto v = [&](const char *c) { return ValorFirmaDeCampo(r.field(QString::fromLatin1(c))); };
        const QString texto = TextoFirma({v("ID_EQU_PADRE"), v("ID_EQU_LOC"), v("ID_CAT_EQU_TIPOEQU"), v("ID_PROVED"),
                                          v("ID_CAT_CC"), v("ID_EQU_PLAN"), v("ID_CAT_EQU_CLASIF1"),
                                          v("ID_CAT_EQU_CLASIF2"), v("ID_SIS_PRIORIDAD"), v("ID_SIS_EQU_TIPO"),
                                          v("CONCATENA"), v("FECHA_CREACION"), v("FC_ARRANQUE")});
        QString claro;
        QVariant fd = r.value(QStringLiteral("FD"));
        // The stored seal is deciphered and compared as plain text with the thirteen values joined
        // by TextoFirma, so the columns have to be listed in the order used when the row was
        // sealed.
        ASSERT_TRUE(CifraTexto(fd.toString(), {}, false, claro));
        EXPECT_EQ(claro, texto);
    }

    // The suffix carries today's date in the short format of the system locale, so the expected
    // text depends on the day and on the machine. A fixed date could not be used here.
    const QString sufijo =
        QStringLiteral(" (Importado %1)").arg(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    const qint64 raiz = id(QStringLiteral("SELECT ID_EQU_PLAN FROM EQU_PLAN WHERE DESC_EQU_PLAN = 'Plan general%1'")
                               .arg(sufijo));
    EXPECT_GT(raiz, folioPlan);
    // A root plan is its own root, so ID_PLAN_RAIZ has to hold the key it has just been given,
    // while ID_PADRE stays 0.
    EXPECT_EQ(id(QStringLiteral("SELECT ID_PLAN_RAIZ FROM EQU_PLAN WHERE ID_EQU_PLAN = %1").arg(raiz)), raiz);
    EXPECT_EQ(id(QStringLiteral("SELECT ID_PADRE FROM EQU_PLAN WHERE ID_EQU_PLAN = %1").arg(raiz)), 0);
    // Only plans at the top take the suffix: Motor keeps its name and is found without it. Its
    // parent is the new root key, and Cambio de aceite, wherever it hangs, names that same root.
    const qint64 motor = id(QStringLiteral("SELECT ID_EQU_PLAN FROM EQU_PLAN WHERE DESC_EQU_PLAN = 'Motor'"));
    EXPECT_EQ(id(QStringLiteral("SELECT ID_PADRE FROM EQU_PLAN WHERE ID_EQU_PLAN = %1").arg(motor)), raiz);
    EXPECT_EQ(id(QStringLiteral("SELECT ID_PLAN_RAIZ FROM EQU_PLAN WHERE DESC_EQU_PLAN = 'Cambio de aceite'")), raiz);
    // This plan ends with parent 0 and with the suffix, so it is handled as a root of its own and
    // is not dropped.
    EXPECT_EQ(id(QStringLiteral("SELECT ID_PADRE FROM EQU_PLAN WHERE DESC_EQU_PLAN = 'Huérfano%1'").arg(sufijo)), 0);

    EXPECT_EQ(d.Valor(QStringLiteral("SELECT APELLIDOS_MO FROM CAT_MO WHERE NOMBRES_MO = 'Ana'")).toString(),
              QStringLiteral("Ruiz"));
    const qint64 adjunto = id(QStringLiteral("SELECT ID_ADJUNTOS FROM ADJUNTOS WHERE NOMBRE_ADJUNTO = 'manual.pdf'"));
    // Compared byte for byte, so a blob that was cut or converted as text on its way through the
    // container would show here.
    EXPECT_EQ(d.Valor(QStringLiteral("SELECT ADJUNTO FROM ADJUNTOS WHERE ID_ADJUNTOS = %1").arg(adjunto)).toByteArray(),
              BlobPrueba(2));
    EXPECT_EQ(d.Valor(QStringLiteral("SELECT IMAGEN FROM IMAGENES WHERE NOMBRE_IMAGEN = 'foto.png'")).toByteArray(),
              BlobPrueba(1));
    // Both ends of the link are renumbered: ID_ADJUNTOS holds the new attachment key and ID_LISTA,
    // in a row of type 7, the new key of the plan Motor.
    EXPECT_EQ(id(QStringLiteral("SELECT ID_LISTA FROM ADJUNTO_LIST WHERE ID_ADJUNTOS = %1 AND ID_TIPO_ADJUNTO_LIST = 7")
                     .arg(adjunto)),
              motor);

    // Again: rows found as they are map to the existing ones; the suffixed root does not.
    const QStringList tablas = {"CAT_MO", "IMAGENES", "ADJUNTOS", "CAT_EQU_TIPOEQU"};
    // Counts after the first import. For these four tables the second import must add nothing,
    // since their rows are found again by content.
    QList<qint64> antes;
    for (const QString &t : tablas)
        antes.append(d.Cuenta(t));
    {
        TdatmodDataIncorpora e;
        ASSERT_TRUE(Ejecuta(d, contenedor, e)) << e.Error().toStdString();
    }
    for (int i = 0; i < tablas.size(); ++i)
        EXPECT_EQ(d.Cuenta(tablas.at(i)), antes.at(i)) << tablas.at(i).toStdString();
    // The first import stored the root under its suffixed name, so the second finds no equal row
    // for it and adds another root with the same suffix.
    EXPECT_EQ(d.Cuenta(QStringLiteral("EQU_PLAN"), QStringLiteral("WHERE DESC_EQU_PLAN = 'Plan general%1'").arg(sufijo)), 2);
    EXPECT_EQ(d.Cuenta(QStringLiteral("EQU_PLAN"), QStringLiteral("WHERE DESC_EQU_PLAN = 'Motor'")), 2);
    // Of the two Motor rows exactly one has a parent other than the first root, so the second copy
    // hangs from its own new root and was not attached to the old tree.
    EXPECT_EQ(d.Cuenta(QStringLiteral("EQU_PLAN"), QStringLiteral("WHERE DESC_EQU_PLAN = 'Motor' AND ID_PADRE <> %1").arg(raiz)), 1);
    // The attachment exists once and is linked twice, once for each of the two Motor plans.
    EXPECT_EQ(d.Cuenta(QStringLiteral("ADJUNTO_LIST"), QStringLiteral("WHERE ID_ADJUNTOS = %1").arg(adjunto)), 2);
}

INSTANTIATE_TEST_SUITE_P(Motores, ImportaMotor, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "MariaDB" : "Firebird");
                         });

// Five failures run one after another against one target, each compared with the counts taken at
// the start. A case that left rows behind would therefore also make the later ones fail.
TEST_F(Importa, UnaFallaDejaElDestinoSinCambios)
{
    const TQZDataSet bueno = Contenedor();
    std::unique_ptr<TBaseIncorpora> destino = NuevaFb();
    const QStringList tablas = {"EQUIPO", "EQU_PLAN", "CAT_MO", "IMAGENES", "ADJUNTOS", "ADJUNTO_LIST"};
    QList<qint64> antes;
    for (const QString &t : tablas)
        antes.append(destino->Cuenta(t));
    // Compares row counts only, and adds the case and the table to the message so a failure can be
    // placed.
    auto sinCambios = [&](const char *caso) {
        for (int i = 0; i < tablas.size(); ++i)
            EXPECT_EQ(destino->Cuenta(tablas.at(i)), antes.at(i)) << caso << " " << tablas.at(i).toStdString();
    };
    // Moves the container to its first row, because the nested table belongs to the current row,
    // and then to record n of that table. The pointer returned belongs to c and must not outlive
    // it.
    auto fila = [](TQZDataSet &c, const char *tabla, int n) {
        c.First();
        TQZDataSet *t = c.Anidado(QString::fromLatin1(tabla));
        t->AsignaRecNo(n);
        return t;
    };
    {
        // Works on a copy, so bueno remains valid for the cases below.
        TQZDataSet c = bueno;
        // A text of 300 characters does not fit the column. The failure has to name CAT_MO, so
        // that the user can tell which table stopped the import.
        fila(c, "CAT_MO", 1)->AsignaValor(QStringLiteral("NOMBRES_MO"), QString(300, QLatin1Char('x')));
        TdatmodDataIncorpora e;
        EXPECT_FALSE(Ejecuta(*destino, c, e));
        EXPECT_TRUE(e.Error().contains(QLatin1String("CAT_MO"))) << e.Error().toStdString();
        sinCambios("texto largo");
    }
    {
        TdatmodDataIncorpora e;
        // The hook runs inside the import and presses cancel at index 2 of the filling step, so
        // the cancel comes when the step is already under way and there is work to undo.
        e.GanchoPaso = [](TDialogoTarea *d, TdatmodDataIncorpora &m) {
            if (m.PasoImportar() == piPaso5LlenaTablas && m.Indice() == 2)
                d->PulsaBoton(ResultadoBoton(btCancel));
        };
        EXPECT_FALSE(Ejecuta(*destino, bueno, e));
        sinCambios("cancelar");
    }
    {
        TQZDataSet c = bueno;
        TQZDataSet *equipos = fila(c, "EQUIPO", 1);
        // The row under the fixed root 1000001 is hung from 1000004, which is itself a key of the
        // container. No row is then left under 1000001, and the tree has no place to start.
        for (equipos->First(); !equipos->Eof(); equipos->Next())
            if (equipos->Valor(QStringLiteral("ID_EQU_LOC")).toLongLong() == 1000001)
                equipos->AsignaValor(QStringLiteral("ID_EQU_LOC"), qint64(1000004));
        TdatmodDataIncorpora e;
        EXPECT_FALSE(Ejecuta(*destino, c, e));
        EXPECT_EQ(e.Error(), QStringLiteral("La tabla EQUIPO no tiene una ubicación raíz."));
        sinCambios("sin raiz");
    }
    {
        TTablasIncorporar objeto = ObjetoPrueba();
        // Position 3 of the related tables is CAT_MO. An IDFolio of 0 means there is no counter to
        // take keys from, so the import must stop and not invent them.
        objeto.TablasRelacionadas[3].IDFolio = 0;
        TdatmodDataIncorpora e;
        EXPECT_FALSE(Ejecuta(*destino, bueno, e, objeto));
        EXPECT_EQ(e.Error(), QStringLiteral("La tabla CAT_MO no tiene un folio para generar sus claves."));
        sinCambios("sin folio");
    }
    {
        // A folio row that gives 0: never a key.
        destino->Ejecuta(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = -1, MINIMO_TABLA_FOLIOS = 0, "
                                        "INICIAL_TABLA_FOLIOS = 0 WHERE ID_SIS_TABLA_FOLIOS = 14"));
        // The next key is the counter plus one, here -1 + 1 = 0, and 0 stands for no key
        // throughout. This case comes last because it alters the counter of the shared target.
        TdatmodDataIncorpora e;
        EXPECT_FALSE(Ejecuta(*destino, bueno, e));
        EXPECT_EQ(e.Error(), QStringLiteral("El folio 14 no dio una clave nueva para la tabla CAT_MO."));
        sinCambios("folio cero");
    }
}

// Inventory (1) and tools (3): export from one new database, import into another.
class ImportaInventario : public Importa, public ::testing::WithParamInterface<std::tuple<TTipoPadre, bool>>
{
};

// Runs four times, for two families on two engines. Each run builds its own source and target,
// which are destroyed with the local variables at the end of the test.
TEST_P(ImportaInventario, IdaYVueltaConClavesDelFolioYSufijo)
{
    const auto [familia, maria] = GetParam();
    const QString nombre = QStringLiteral("inv%1").arg(int(familia));
    TBaseIncorpora origen(maria, nombre + QStringLiteral("_origen"), familia);
    // Fills the source before the export; the object chosen below by family decides which tables
    // travel.
    LlenaAlmacenYHerramientas(origen);
    TBaseIncorpora destino(maria, nombre + QStringLiteral("_destino"), familia);
    destino.Ejecuta(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = ACTUAL_TABLA_FOLIOS + 100 "
                                   "WHERE ID_SIS_TABLA_FOLIOS IN (4, 6, 14)"));
    auto folio = [&](int id) {
        return destino.Valor(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1")
                                 .arg(id))
            .toLongLong();
    };
    auto id = [&](const QString &pustSQL) { return destino.Valor(pustSQL).toLongLong(); };
    const QString sufijo =
        QStringLiteral(" (Importado %1)").arg(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    const TTablasIncorporar objeto = familia == fKEB ? ObjetoAlmacen() : ObjetoHerramientas();
    // Read before the import and after the raise by 100. Folio numbers belong to the family's own
    // database: 14 counts the tools here, while in the main schema it counts CAT_MO.
    const qint64 almacen = folio(4), clase = folio(6), herramienta = folio(14);
    const TQZDataSet contenedor = ExportaObjeto(origen, objeto, familia);
    TdatmodDataIncorpora e;
    ASSERT_TRUE(ImportaObjeto(destino, contenedor, e, objeto, familia)) << e.Error().toStdString();
    // The inventory object brings one store, so folio 4 moves by 1 and the row takes that number.
    // Its code A-7 stays as it was and only the description gets the suffix.
    if (familia == fKEB) {
        EXPECT_EQ(folio(4), almacen + 1);
        EXPECT_EQ(id(QStringLiteral("SELECT ID_CAT_ALMACENES FROM CAT_ALMACENES WHERE CVE_CAT_ALMACENES = 'A-7'")),
                  almacen + 1);
        EXPECT_EQ(destino.Valor(QStringLiteral("SELECT DESC_CAT_ALMACENES FROM CAT_ALMACENES WHERE ID_CAT_ALMACENES = %1")
                                    .arg(almacen + 1))
                      .toString(),
                  QStringLiteral("Almacén central") + sufijo);
        return;
    }
    // The tools object brings two rows in two tables, each with a counter of its own. The class is
    // found by its plain description, while the tool gets the suffix.
    EXPECT_EQ(folio(6), clase + 1);
    EXPECT_EQ(folio(14), herramienta + 1);
    EXPECT_EQ(id(QStringLiteral("SELECT ID_CAT_CLASIF1_HERRAMIENTAS FROM CAT_CLASIF1_HERRAMIENTAS "
                                "WHERE DESC_CAT_CLASIF1_HERRAMIENTAS = 'Manuales'")),
              clase + 1);
    EXPECT_EQ(id(QStringLiteral("SELECT ID_CAT_HERRAMIENTAS FROM CAT_HERRAMIENTAS WHERE CVE_CAT_HERRAMIENTAS = 'H-9'")),
              herramienta + 1);
    // The tool has to point to the class under its new key, not under the one it had in the
    // source.
    EXPECT_EQ(id(QStringLiteral("SELECT ID_CAT_CLASIF1_HERRAMIENTAS FROM CAT_HERRAMIENTAS WHERE ID_CAT_HERRAMIENTAS = %1")
                     .arg(herramienta + 1)),
              clase + 1);
    EXPECT_EQ(destino.Valor(QStringLiteral("SELECT DESC_CAT_HERRAMIENTAS FROM CAT_HERRAMIENTAS WHERE ID_CAT_HERRAMIENTAS = %1")
                                .arg(herramienta + 1))
                  .toString(),
              QStringLiteral("Llave inglesa") + sufijo);
}

// Combine gives every pairing of the two families with the two engines, and the function below
// turns each pairing into a distinct test name.
INSTANTIATE_TEST_SUITE_P(Familias, ImportaInventario,
                         ::testing::Combine(::testing::Values(fKEB, fDWO), ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<std::tuple<TTipoPadre, bool>> &i) {
                             return std::string(std::get<0>(i.param) == fKEB ? "Inventario" : "Herramientas")
                                    + (std::get<1>(i.param) ? "MariaDB" : "Firebird");
                         });

// Checks the refusal at both entrances: ImportarDatos, which shows the error as a message, and the
// import module, which only keeps it in Error().
TEST_F(Importa, OtrasFamiliasNoSeImportanNiSeConectan)
{
    TBaseIncorpora keb(false, QStringLiteral("familias"), fKEB);
    LlenaAlmacenYHerramientas(keb);
    const TQZDataSet contenedor = ExportaObjeto(keb, ObjetoAlmacen(), fKEB);
    // The sum of the counters is included because a key taken and never used would leave the
    // number of rows unchanged.
    auto estado = [&] {
        return QList<qint64>{keb.Cuenta(QStringLiteral("CAT_ALMACENES")),
                             keb.Valor(QStringLiteral("SELECT SUM(ACTUAL_TABLA_FOLIOS) FROM SIS_TABLA_FOLIOS")).toLongLong()};
    };
    const QList<qint64> antes = estado();
    QTcpServer escucha;
    ASSERT_TRUE(escucha.listen(QHostAddress::LocalHost));
    // Two connections are tried below: with the real one a write would show in estado(), and with
    // this one, aimed at the listener, a mere attempt to connect would show.
    TDatConxBD lejos = Origen(true).Conexion();
    lejos.ustNombreServidor = QStringLiteral("127.0.0.1:%1").arg(escucha.serverPort());
    LiberaCatalogosGlobales();
    for (const auto &[familia, nombre] : {std::pair<TTipoPadre, const char *>{fVrbQZ, "fVrbQZ"}, {fAdmin, "fAdmin"},
                                          {fKlumar, "fKlumar"}, {fActAut, "fActAut"}}) {
        const QString mensaje = QStringLiteral("La familia %1 (%2) no exporta ni importa datos.")
                                    .arg(int(familia))
                                    .arg(QString::fromLatin1(nombre));
        for (const TDatConxBD &conx : {keb.Conexion(), lejos}) {
            FSink.Limpia();
            // ImportarDatos receives a changeable dataset through the double pointer, so each call
            // gets a fresh copy and the container stays the same for the next.
            TQZDataSet caller = contenedor;
            TQZDataSet *p = &caller;
            EXPECT_FALSE(ImportarDatos(familia, conx, ObjetoAlmacen(), &p, 0, 0, QString())) << nombre;
            ASSERT_EQ(FSink.Mensajes().size(), 1) << nombre;
            EXPECT_EQ(FSink.Mensajes().first().ustContenido, mensaje);
            EXPECT_EQ(FSink.Mensajes().first().Tipo, itError);
        }
        EXPECT_EQ(estado(), antes) << nombre;
        // The engine itself refuses before its progress dialog.
        CreaCatalogosGlobales();
        // The module is run with the global catalogues in place, unlike ImportarDatos above, so
        // they are created for this part and released again before the next family.
        FSink.Limpia();
        TdatmodDataIncorpora e;
        EXPECT_FALSE(ImportaObjeto(keb, contenedor, e, ObjetoAlmacen(), familia));
        EXPECT_EQ(e.Error(), mensaje);
        EXPECT_TRUE(FSink.Mensajes().isEmpty());
        LiberaCatalogosGlobales();
    }
    // Checked once for all four families, since a connection made by any of them would still be
    // pending on the listener.
    EXPECT_FALSE(escucha.waitForNewConnection(0));
    CreaCatalogosGlobales();
}

// Exports and imports through the same pointer, so the import receives exactly what ExportarDatos
// left in the dataset.
TEST_F(Importa, LaFormaDeRespaldoSeRechazaConSuMensaje)
{
    // The fallback form as ExportarDatos gives it to a dataset without nested fields.
    TQZDataSet plano;
    plano.AsignaNombreComponente(QStringLiteral("cdsObjeto"));
    // Makes the export use its single-field form. The component name set above is the stem of the
    // field named in the expected message: cdsObjeto gives cdsObjetoTabs.
    plano.AsignaSinAnidados(true);
    TQZDataSet *p = &plano;
    LiberaCatalogosGlobales();
    ASSERT_TRUE(ExportarDatos(fQZ, Origen(false).Conexion(), ObjetoPrueba(), &p, 0, 0, QString()));
    ASSERT_EQ(plano.Campos().size(), 1);
    std::unique_ptr<TBaseIncorpora> destino = NuevaFb();
    const qint64 equipos = destino->Cuenta(QStringLiteral("EQUIPO"));
    FSink.Limpia();
    EXPECT_FALSE(ImportarDatos(fQZ, destino->Conexion(), ObjetoPrueba(), &p, 0, 0, QString()));
    CreaCatalogosGlobales();
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_EQ(FSink.Mensajes().first().ustContenido,
              QStringLiteral("El conjunto trae sus tablas como paquetes en el campo cdsObjetoTabs, forma que no se "
                             "importa."));
    // The message alone would not prove that nothing was written, so the rows of the target are
    // counted as well.
    EXPECT_EQ(destino->Cuenta(QStringLiteral("EQUIPO")), equipos);
}

// Equipment instead of locations: the request takes its keys from folio 32 and picks one row by
// condition. The text in CONCATENA must be what the equipment service itself would build for the
// target.
TEST_F(Importa, UnEquipoTomaElTextoDelServicioDeEquipos)
{
    TTablasIncorporar objeto;
    objeto.NombreObjeto = QStringLiteral("Bomba");
    objeto.TablaMaestra = QStringLiteral("EQUIPO");
    TInfoTablasRelacionadas t;
    t.Tabla = QStringLiteral("EQUIPO");
    t.IDFolio = 32;
    t.CampoLlave = QStringLiteral("ID_EQUIPO");
    t.Condicion = QStringLiteral("WHERE ID_EQUIPO = 50");
    objeto.TablasRelacionadas = {t};
    // The export is run directly on the module, and its result is read from cdsTablas after
    // Ejecutar() returns, so x has to stay alive until the import has used it.
    TdatmodDataIncorpora x;
    x.TipoIncorpora = tiExportar;
    x.DatConxBD = Origen(false).Conexion();
    x.TablasIncorporar = objeto;
    ASSERT_TRUE(x.Ejecutar()) << x.Error().toStdString();
    std::unique_ptr<TBaseIncorpora> destino = NuevaFb();
    TdatmodDataIncorpora e;
    ASSERT_TRUE(Ejecuta(*destino, x.cdsTablas, e, objeto)) << e.Error().toStdString();

    TfrmModDatos m;
    QString error;
    const TDatConxBD c = destino->Conexion();
    // The service needs an open connection to the target, because the expected text is built there
    // and not from the source.
    ASSERT_TRUE(m.AbreConx({}, c.ustNombreBaseDatos, c.ustUsuarioBD, {}, c.intProveBaseDatos, error));
    TdtmModDatosSvrQZComun servicio;
    servicio.AsignafrmDatos(&m);
    QStringList campos = {QStringLiteral("Bomba")};
    // The expected text comes from the service and not from a literal, with language 2 as set in
    // SetUp, so the test follows the service if its format changes.
    const QString esperado = servicio.ArmarConcatena(campos, QStringLiteral("0"), QStringLiteral("2"), false, error, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    m.CierraConexiones();
    EXPECT_EQ(destino->Valor(QStringLiteral("SELECT CONCATENA FROM EQUIPO WHERE CAMPO1 = 'Bomba'")).toString(), esperado);
    // Rules out the case where the two texts are equal only because an old text was carried over
    // unchanged.
    EXPECT_NE(esperado, QStringLiteral("texto viejo"));
    // Equipment is stored with type 10, whereas the locations of the other object are stored with
    // 20.
    EXPECT_EQ(destino->Valor(QStringLiteral("SELECT ID_SIS_EQU_TIPO FROM EQUIPO WHERE CAMPO1 = 'Bomba'")).toInt(), 10);
}

// Needs no database: it calls OrdenaLlaves on a dataset made here. The chain is 200000 levels
// deep, so a method that called itself once per level, or searched all rows again for each key,
// would exhaust the stack or take far too long.
TEST(OrdenaLlaves, UnaCadenaDeDoscientasMilUbicaciones)
{
    // Each row the parent of the next, children listed first; a second tree beside it.
    constexpr int N = 200000;
    TQZDataSet filas;
    filas.AgregaCampo(QStringLiteral("ID_EQUIPO"), TQZTipoCampo::Largeint);
    filas.AgregaCampo(QStringLiteral("ID_EQU_LOC"), TQZTipoCampo::Largeint);
    // Row i has key 2000000 + i and parent one less: the first row added is 2200000 under 2199999,
    // and the last is 2000001 under the fixed root 1000001. No parent has been seen when its child
    // is read.
    for (qint64 i = N; i >= 1; --i) {
        filas.Append();
        filas.AsignaValor(0, 2000000 + i);
        filas.AsignaValor(1, i == 1 ? qint64(1000001) : 2000000 + i - 1);
    }
    // Here 9000002 hangs from 9000001 and that from 777, which is no row of the set. Neither can
    // be reached from 1000001, so both must be counted in fuera and left out of the order.
    for (const auto &[id, padre] : {std::pair<qint64, qint64>{9000002, 9000001}, {9000001, 777}}) {
        filas.Append();
        filas.AsignaValor(0, id);
        filas.AsignaValor(1, padre);
    }
    TInfoTablasRelacionadas t;
    t.Tabla = QStringLiteral("EQUIPO");
    t.IDFolio = 89;
    t.CampoLlave = QStringLiteral("ID_EQUIPO");
    TdatmodDataIncorpora e;
    // Starts as true, the opposite of the expected result, so a call that never sets it is
    // noticed.
    bool sinRaiz = true;
    int fuera = 0;
    const QVariantList orden = e.OrdenaLlaves(filas, t, sinRaiz, &fuera);
    EXPECT_FALSE(sinRaiz);
    EXPECT_EQ(fuera, 2);
    ASSERT_EQ(orden.size(), N);
    // Parents must come before their children: position 0 holds 2000001 and position 199999 holds
    // 2200000. The loop stops at the first wrong key, so one fault does not print thousands of
    // failures.
    for (int i = 0; i < N; ++i)
        if (orden.at(i).toLongLong() != 2000001 + i) {
            ADD_FAILURE() << "position " << i << ": " << orden.at(i).toLongLong();
            break;
        }
}

TEST(Sufijo, SeCortaParaCaberEnLaColumna)
{
    // A fixed date keeps the lengths known: the suffix has 23 characters, which the sums below
    // depend on.
    const QString sufijo = QStringLiteral(" (Importado 05/03/2024)");
    ASSERT_EQ(sufijo.size(), 23);
    const QString cuarenta(40, QLatin1Char('a'));
    // 40 + 23 = 63 characters exceed the limit of 60. The suffix is kept whole and the name gives
    // way: 60 - 23 - 3 for the dots leaves 34 letters.
    const QString cortado = TdatmodDataIncorpora::AgregaSufijo(cuarenta, sufijo, 60);
    EXPECT_EQ(cortado, QString(34, QLatin1Char('a')) + QStringLiteral("...") + sufijo);
    EXPECT_EQ(cortado.size(), 60);
    const QString treinta(30, QLatin1Char('a'));
    // 30 + 23 = 53 fits in 60, so nothing is cut and no dots are added.
    EXPECT_EQ(TdatmodDataIncorpora::AgregaSufijo(treinta, sufijo, 60), treinta + sufijo);
}

// Calls the counter methods of the server module directly on an open connection, without an import
// around them.
TEST_F(Importa, FoliosEnLaConexionDelModulo)
{
    std::unique_ptr<TBaseIncorpora> base = NuevaFb();
    TdatmodDatosSrvIncorpora m;
    m.TipoPadre = fQZ;
    QString error;
    ASSERT_TRUE(m.ActivaConexion(base->Conexion(), error)) << error.toStdString();
    EXPECT_EQ(m.GetIdTablaFolios(QStringLiteral("EQUIPO"), error), 32);
    EXPECT_TRUE(error.isEmpty());
    // A name that is no table ends in an exception and not in a return value, so a caller cannot
    // take the result for a folio number.
    EXPECT_THROW(m.GetIdTablaFolios(QStringLiteral("NO'EXISTE"), error), EQZError);
    const qint64 actual = base->Valor(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS "
                                                     "WHERE ID_SIS_TABLA_FOLIOS = 32")).toLongLong();
    // The number returned is the next one, the stored value plus one. Folio 0 names no counter and
    // gives 0, which callers read as no key.
    EXPECT_EQ(m.ConsultaFolio(32), actual + 1);
    EXPECT_EQ(m.ConsultaFolio(0), 0);
    // The row is the one numbered like the table in the catalogue.
    const int indice = gTablasQZ->EnIndice(QStringLiteral("EQUIPO"));
    EXPECT_TRUE(m.ActualizaFolio(QStringLiteral("EQUIPO"), 500));
    // Read back by the catalogue index and not by 32, the number that GetIdTablaFolios gave for
    // the same table, since the two methods choose the row in different ways.
    EXPECT_EQ(base->Valor(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS "
                                         "WHERE ID_SIS_TABLA_FOLIOS = %1").arg(indice)).toLongLong(), 500);
    // The family is changed with the connection still open, so the 0 comes from the family having
    // no counters to serve and not from a closed database.
    m.TipoPadre = fVrbQZ;
    EXPECT_EQ(m.ConsultaFolio(32), 0);
}

TEST_F(Importa, NombreDelPersonalSegunLaOpcion)
{
    std::unique_ptr<TBaseIncorpora> base = NuevaFb();
    TdatmodDataIncorpora e;
    e.DatosSrv()->TipoPadre = fQZ;
    QString error;
    ASSERT_TRUE(e.DatosSrv()->ActivaConexion(base->Conexion(), error)) << error.toStdString();
    // The option value chooses order and layout: 0 to 2 vary the name, and 3 to 5 complete the set
    // of name order and place of the code in braces. For 5, code 7 with Ana and Ruiz gives {7}
    // Ruiz, Ana.
    const struct
    {
        const char *valor;
        const char *nombre;
    } casos[] = {{"5", "{7} Ruiz, Ana"}, {"2", "Ruiz, Ana"}, {"0", "Ana Ruiz"}, {"1", "Ana Ruiz {7}"},
                 {"3", "Ruiz, Ana {7}"}, {"4", "{7} Ana Ruiz"}};
    for (const auto &c : casos) {
        // The old row is deleted first, so one row holds the option in each pass. The same module
        // is used for all six values, so a value remembered from an earlier pass would fail.
        base->Ejecuta(QStringLiteral("DELETE FROM OPCION WHERE OPC_LLAVE = 'ORDER_CONCATENA_MO'"));
        base->Ejecuta(QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR) "
                                     "VALUES ('CONFIGURACION', 'ORDER_CONCATENA_MO', 2, ?)"),
                      {QString::fromLatin1(c.valor)});
        // The code is passed with blanks around it and has to come out trimmed, as {7} where it is
        // shown.
        EXPECT_EQ(e.ArmaNombreMO(QStringLiteral(" 7 "), QStringLiteral("Ana"), QStringLiteral("Ruiz")),
                  QString::fromUtf8(c.nombre))
            << c.valor;
    }
}

} // namespace
