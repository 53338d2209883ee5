// Export of an object's rows into the container, through the engine and through
// ExportarDatos, on new main databases of embedded Firebird and MariaDB.
#include <gtest/gtest.h>
#include <QTcpServer>
#include <memory>
#include "Garvinol.h"
#include "IncorporaPrueba.h"
#include "QZCatalogosPrueba.h"
#include "QZDataSet.h"
#include "QZPruebas.h"
#include "TDialogoTarea.h"
#include "modDatosIncorpora.h"

namespace {

// Paquete and CargaDePaquete take the encoding as an argument, and both sides of a round trip have
// to be given the same one.
const QByteArray CODIGO = QByteArrayLiteral("UTF-8");

// One source database per engine for the whole program, gone before the application.
class TEntorno : public ::testing::Environment
{
public:
    // GoogleTest calls this after the last test while RUN_ALL_TESTS is still running. Left to the
    // destruction of static objects, the databases would close after main has ended.
    void TearDown() override
    {
        for (auto &b : Bases)
            b.reset();
    }
    // Index 0 is Firebird and 1 is MariaDB. Both stay null until Origen is first asked for them,
    // so a filtered run builds just the databases it uses.
    std::unique_ptr<TBaseIncorpora> Bases[2];
};
// GoogleTest takes ownership of the registered object and deletes it, so this pointer must not be
// deleted here. Being a namespace-level variable, it is registered before the tests start.
TEntorno *const gEntorno = static_cast<TEntorno *>(::testing::AddGlobalTestEnvironment(new TEntorno));

// Creates and fills the database on the first call for an engine and returns the same one from
// then on. Tests share its rows, so one that changed them would upset the counts expected by
// others.
TBaseIncorpora &Origen(bool pbolMaria)
{
    auto &b = gEntorno->Bases[pbolMaria ? 1 : 0];
    if (!b) {
        b = std::make_unique<TBaseIncorpora>(pbolMaria, QStringLiteral("exporta"));
        LlenaObjeto(*b);
    }
    return *b;
}

class Exporta : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // The setting is static: it belongs to the class and stays in force for the engine objects
        // that the tests create later.
        TdatmodDataIncorpora::AsignaEscalaPausas(0);
        CreaCatalogosGlobales();
    }
    void TearDown() override { LiberaCatalogosGlobales(); }

    // Runs an export of pObjeto; the step texts land in FPasos.
    bool Ejecuta(TdatmodDataIncorpora &e, const TTablasIncorporar &pObjeto)
    {
        e.TipoIncorpora = tiExportar;
        e.TipoPadre = fQZ;
        e.DatConxBD = Origen(GetParam()).Conexion();
        e.TablasIncorporar = pObjeto;
        // The hook can run several times with the same text, so a text equal to the last one is
        // skipped: A, A, B is kept as A, B. It captures the fixture, which outlives the run.
        e.GanchoPaso = [this](TDialogoTarea *d, TdatmodDataIncorpora &) {
            if (FPasos.isEmpty() || FPasos.last() != d->Contenido())
                FPasos.append(d->Contenido());
        };
        return e.Ejecutar();
    }

    TSinkMensajes FSink;
    QStringList FPasos;
};

TEST_P(Exporta, LlenaUnaFilaConUnaTablaAnidadaPorTabla)
{
    TdatmodDataIncorpora e;
    const TTablasIncorporar objeto = ObjetoPrueba();
    ASSERT_TRUE(Ejecuta(e, objeto)) << e.Error().toStdString();
    // The progress maximum is one unit per table plus the six steps: an object with 7 tables gives
    // 13.
    EXPECT_EQ(e.MaxProgreso(), objeto.TablasRelacionadas.size() + 6);
    // The exact list fixes the order of the steps as well. After step 5 of 6 the next text the
    // hook sees is the success message.
    EXPECT_EQ(FPasos, (QStringList{"Inicializando...", "Paso 1/6: Conectando a origen de datos...",
                                   "Paso 2/6: Validando objetos...",
                                   "Paso 3/6: Estructurando contenedores de datos...",
                                   "Paso 4/6: Creando contenedor de datos...", "Paso 5/6: Llenando contenedor...",
                                   "Exportación satisfactoria de la información."}));
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_TRUE(FSink.Mensajes().first().bolEsProgreso);
    EXPECT_EQ(FSink.Mensajes().first().ustTitulo, QStringLiteral("Exportación de información"));
    EXPECT_EQ(FSink.Mensajes().first().ustInstruccion, QStringLiteral("Exportando Planta de prueba"));

    TQZDataSet &c = e.cdsTablas;
    // The container is a single row with one column per table, in the order of TablasRelacionadas,
    // and each cell is a dataset with the rows of that table.
    ASSERT_EQ(c.RecordCount(), 1);
    ASSERT_EQ(c.Campos().size(), objeto.TablasRelacionadas.size());
    for (int i = 0; i < c.Campos().size(); ++i) {
        EXPECT_EQ(c.Campos().at(i).ustNombre, objeto.TablasRelacionadas.at(i).Tabla);
        EXPECT_EQ(c.Campos().at(i).tipo, TQZTipoCampo::DataSet);
    }
    // A nested dataset belongs to the current row of its parent, so the cursor is placed before
    // Anidado is used.
    c.First();
    EXPECT_EQ(c.Anidado(QStringLiteral("EQUIPO"))->RecordCount(), 3);
    EXPECT_EQ(c.Anidado(QStringLiteral("EQU_PLAN"))->RecordCount(), 4);
    // The expected number is counted in the source with the object's own condition, so this line
    // holds even if the catalogue gains rows.
    EXPECT_EQ(c.Anidado(QStringLiteral("CAT_EQU_TIPOEQU"))->RecordCount(),
              Origen(GetParam()).Cuenta(QStringLiteral("CAT_EQU_TIPOEQU"), objeto.TablasRelacionadas.at(0).Condicion));

    // Campos in another order gives the columns in the schema's order.
    QStringList columnas;
    for (const TQZDefCampo &d : c.Anidado(QStringLiteral("CAT_MO"))->Campos())
        columnas.append(d.ustNombre);
    EXPECT_EQ(columnas, (QStringList{"ID_CAT_MO", "NOMBRES_MO", "APELLIDOS_MO", "CVE_CAT_MO"}));

    TQZDataSet *imagenes = c.Anidado(QStringLiteral("IMAGENES"));
    ASSERT_EQ(imagenes->RecordCount(), 1);
    EXPECT_EQ(imagenes->Valor(QStringLiteral("IMAGEN")).toByteArray(), BlobPrueba(1));
    // A null picture must arrive as null and not as an empty value.
    EXPECT_TRUE(imagenes->Valor(QStringLiteral("ICO_IMAGEN")).isNull());
    TQZDataSet *adjuntos = c.Anidado(QStringLiteral("ADJUNTOS"));
    ASSERT_EQ(adjuntos->RecordCount(), 1);
    EXPECT_EQ(adjuntos->Valor(QStringLiteral("ADJUNTO")).toByteArray(), BlobPrueba(2));
    EXPECT_EQ(adjuntos->Valor(QStringLiteral("NOMBRE_ADJUNTO")).toString(), QStringLiteral("manual.pdf"));

    // The container survives its data packet whole.
    TQZDataSet copia;
    // Writes the container to a packet and loads it into an empty dataset; the nested rows and the
    // attachment's bytes must come through unchanged.
    copia.CargaDePaquete(c.Paquete(CODIGO), CODIGO);
    copia.First();
    EXPECT_EQ(copia.Anidado(QStringLiteral("ADJUNTOS"))->Valor(QStringLiteral("ADJUNTO")).toByteArray(),
              BlobPrueba(2));
    EXPECT_EQ(copia.Anidado(QStringLiteral("EQUIPO"))->RecordCount(), 3);
}

TEST_P(Exporta, UnaCondicionSinFilasDaLasColumnasSinFilas)
{
    TdatmodDataIncorpora e;
    TTablasIncorporar objeto = ObjetoPrueba();
    // Position 2 of the object is EQU_PLAN. The condition matches no row, as the ids are not
    // negative, yet the nested dataset must still have its 10 columns.
    objeto.TablasRelacionadas[2].Condicion = QStringLiteral("WHERE ID_EQU_PLAN < 0");
    ASSERT_TRUE(Ejecuta(e, objeto)) << e.Error().toStdString();
    e.cdsTablas.First();
    TQZDataSet *planes = e.cdsTablas.Anidado(QStringLiteral("EQU_PLAN"));
    EXPECT_EQ(planes->RecordCount(), 0);
    EXPECT_GE(planes->IndiceCampo(QStringLiteral("DESC_EQU_PLAN")), 0);
    EXPECT_EQ(planes->Campos().size(), 10);
}

TEST_P(Exporta, UnaTablaQueNoExisteDetieneLaExportacion)
{
    // 0 puts the missing table first and -1 puts it last, so the validation has to look past the
    // tables that do exist.
    for (int lugar : {0, -1}) {
        TdatmodDataIncorpora e;
        TTablasIncorporar objeto = ObjetoPrueba();
        TInfoTablasRelacionadas falta;
        falta.Tabla = QStringLiteral("NO_EXISTE");
        if (lugar < 0)
            objeto.TablasRelacionadas.append(falta);
        else
            objeto.TablasRelacionadas.insert(lugar, falta);
        EXPECT_FALSE(Ejecuta(e, objeto));
        EXPECT_EQ(e.Error(), QStringLiteral("La tabla NO_EXISTE solicitada no existe."));
        EXPECT_TRUE(FPasos.contains(QStringLiteral("Paso 2/6: Validando objetos...")));
        // Validation is step 2 and the containers are built in step 3, so a missing table stops
        // the export before anything is built.
        EXPECT_FALSE(FPasos.contains(QStringLiteral("Paso 3/6: Estructurando contenedores de datos...")));
        // FPasos belongs to the fixture and not to the round; texts left from the first round
        // would satisfy the check for step 2 in the second.
        FPasos.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Exporta, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "MariaDB" : "Firebird");
                         });

// These tests call the free function ExportarDatos, which shows its own messages and delivers to a
// dataset of the caller, instead of driving the engine object. They take no engine parameter.
class ExportarDatosCaller : public ::testing::Test
{
protected:
    void SetUp() override { TdatmodDataIncorpora::AsignaEscalaPausas(0); }
    TSinkMensajes FSink;
};

TEST_F(ExportarDatosCaller, CopiaElContenedorAlConjuntoDelLlamador)
{
    TQZDataSet destino;
    // ExportarDatos takes the address of a dataset pointer, so the tests need a pointer variable
    // even for a dataset on the stack.
    TQZDataSet *p = &destino;
    EXPECT_TRUE(ExportarDatos(fQZ, Origen(false).Conexion(), ObjetoPrueba(), &p, 0, 0, QString()));
    ASSERT_EQ(destino.RecordCount(), 1);
    destino.First();
    EXPECT_EQ(destino.Anidado(QStringLiteral("IMAGENES"))->Valor(QStringLiteral("IMAGEN")).toByteArray(),
              BlobPrueba(1));
}

// The destination can be absent in two ways, a null pointer behind a valid address or a null
// address. Both count as success, since the export itself works.
TEST_F(ExportarDatosCaller, SinConjuntoEsVerdadero)
{
    TQZDataSet *p = nullptr;
    EXPECT_TRUE(ExportarDatos(fQZ, Origen(false).Conexion(), ObjetoPrueba(), &p, 0, 0, QString()));
    EXPECT_TRUE(ExportarDatos(fQZ, Origen(false).Conexion(), ObjetoPrueba(), nullptr, 0, 0, QString()));
}

TEST_F(ExportarDatosCaller, UnConjuntoPlanoRecibeUnPaquetePorTabla)
{
    TQZDataSet plano;
    plano.AsignaNombreComponente(QStringLiteral("cdsObjeto"));
    // A dataset marked this way gets no nested columns. The result turns from one row with a
    // column per table into one row per table, each with a data packet in its single blob column.
    plano.AsignaSinAnidados(true);
    TQZDataSet *p = &plano;
    const TTablasIncorporar objeto = ObjetoPrueba();
    EXPECT_TRUE(ExportarDatos(fQZ, Origen(false).Conexion(), objeto, &p, 0, 0, QString()));
    ASSERT_EQ(plano.Campos().size(), 1);
    // The column name is the component name followed by Tabs: cdsObjeto gives cdsObjetoTabs.
    EXPECT_EQ(plano.Campos().first().ustNombre, QStringLiteral("cdsObjetoTabs"));
    EXPECT_EQ(plano.Campos().first().tipo, TQZTipoCampo::Blob);
    ASSERT_EQ(plano.RecordCount(), objeto.TablasRelacionadas.size());

    // Each packet holds its table's rows as LlenaObjeto wrote them.
    QList<TQZDataSet> tablas;
    for (plano.First(); !plano.Eof(); plano.Next()) {
        // The dataset is added empty and loaded in its place in the list. Rows come in the order
        // of TablasRelacionadas, so tablas[2] is EQU_PLAN.
        tablas.append(TQZDataSet());
        tablas.last().CargaDePaquete(plano.Valor(0).toByteArray(), CODIGO);
    }
    // Sorting makes the comparison independent of the order in which the engine returns rows. The
    // values are sorted as text and column by column, so this does not tell which values share a
    // row. The dataset is not const because reading moves its cursor.
    auto columna = [](TQZDataSet &t, const char *pColumna) {
        QStringList v;
        for (t.First(); !t.Eof(); t.Next())
            v.append(t.Valor(QString::fromLatin1(pColumna)).toString());
        v.sort();
        return v;
    };
    EXPECT_EQ(columna(tablas[1], "ID_EQUIPO"), (QStringList{"1000002", "1000003", "1000004"}));
    EXPECT_EQ(columna(tablas[1], "CAMPO1"), (QStringList{"Nave 1", "Planta", "Taller"}));
    EXPECT_EQ(columna(tablas[1], "ID_EQU_LOC"), (QStringList{"1000001", "1000002", "1000003"}));
    EXPECT_EQ(columna(tablas[2], "DESC_EQU_PLAN"),
              (QStringList{"Cambio de aceite", "Huérfano", "Motor", "Plan general"}));
    ASSERT_EQ(tablas[3].RecordCount(), 1);
    tablas[3].First();
    EXPECT_EQ(tablas[3].Campos().size(), 4);
    EXPECT_EQ(tablas[3].Valor(QStringLiteral("ID_CAT_MO")).toInt(), 3);
    EXPECT_EQ(tablas[3].Valor(QStringLiteral("NOMBRES_MO")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(tablas[3].Valor(QStringLiteral("APELLIDOS_MO")).toString(), QStringLiteral("Ruiz"));
    // The spaces around the 7 are part of the stored value and must survive the export untrimmed.
    EXPECT_EQ(tablas[3].Valor(QStringLiteral("CVE_CAT_MO")).toString(), QStringLiteral(" 7 "));
    tablas[4].First();
    EXPECT_EQ(tablas[4].Valor(QStringLiteral("IMAGEN")).toByteArray(), BlobPrueba(1));
    EXPECT_EQ(tablas[4].Valor(QStringLiteral("NOMBRE_IMAGEN")).toString(), QStringLiteral("foto.png"));
    tablas[5].First();
    EXPECT_EQ(tablas[5].Valor(QStringLiteral("ADJUNTO")).toByteArray(), BlobPrueba(2));
    ASSERT_EQ(tablas[6].RecordCount(), 1);
    tablas[6].First();
    EXPECT_EQ(tablas[6].Valor(QStringLiteral("ID_ADJUNTOS")).toInt(), 10);
    EXPECT_EQ(tablas[6].Valor(QStringLiteral("ID_LISTA")).toInt(), 6);
    EXPECT_EQ(tablas[6].Valor(QStringLiteral("ID_TIPO_ADJUNTO_LIST")).toInt(), 7);
    EXPECT_TRUE(FSink.Mensajes().size() >= 1);
    // A successful export may send progress messages, but any other kind here would be an error or
    // a question to the user.
    for (const TAdvMensaje &m : FSink.Mensajes())
        EXPECT_TRUE(m.bolEsProgreso) << m.ustContenido.toStdString();
}

TEST_F(ExportarDatosCaller, OtrasFamiliasNoSeExportanNiSeConectan)
{
    // A local listener on a free port takes the place of the database server. If a refused family
    // tried to connect, the attempt would be left waiting here.
    QTcpServer escucha;
    ASSERT_TRUE(escucha.listen(QHostAddress::LocalHost));
    TDatConxBD lejos = Origen(true).Conexion();
    // The change is made on a copy, so the shared source database keeps its own connection data
    // for the other tests.
    lejos.ustNombreServidor = QStringLiteral("127.0.0.1:%1").arg(escucha.serverPort());
    for (const auto &[familia, nombre] : {std::pair<TTipoPadre, const char *>{fVrbQZ, "fVrbQZ"}, {fAdmin, "fAdmin"},
                                          {fKlumar, "fKlumar"}, {fActAut, "fActAut"}}) {
        FSink.Limpia();
        TQZDataSet destino;
        TQZDataSet *p = &destino;
        EXPECT_FALSE(ExportarDatos(familia, lejos, ObjetoAlmacen(), &p, 0, 0, QString())) << nombre;
        ASSERT_EQ(FSink.Mensajes().size(), 1) << nombre;
        EXPECT_EQ(FSink.Mensajes().first().ustContenido,
                  QStringLiteral("La familia %1 (%2) no exporta ni importa datos.").arg(int(familia)).arg(nombre));
        EXPECT_TRUE(destino.Campos().isEmpty());
    }
    // With a timeout of 0 this asks for a connection already waiting, without delay. One check
    // after the loop covers the four families, because the listener stays open throughout.
    EXPECT_FALSE(escucha.waitForNewConnection(0));
}

TEST_F(ExportarDatosCaller, UnaFallaSeMuestraYEsFalsa)
{
    TQZDataSet destino;
    TQZDataSet *p = &destino;
    TTablasIncorporar objeto = ObjetoPrueba();
    objeto.TablasRelacionadas.last().Tabla = QStringLiteral("NO_EXISTE");
    EXPECT_FALSE(ExportarDatos(fQZ, Origen(false).Conexion(), objeto, &p, 0, 0, QString()));
    // The sink may also hold the progress message, so the error is looked for among the texts
    // instead of compared with the whole list.
    EXPECT_TRUE(FSink.Contenidos().contains(QStringLiteral("La tabla NO_EXISTE solicitada no existe.")))
        << FSink.Contenidos().join(QLatin1Char('|')).toStdString();
    // The caller's dataset stays without columns after a failure: no part of the container is
    // copied to it.
    EXPECT_TRUE(destino.Campos().isEmpty());
}

TEST(Respaldo, RespaldarYRestaurarEstanEnProceso)
{
    TSinkMensajes sink;
    for (TTipoIncorporar tipo : {tiRespaldar, tiRestaurar}) {
        TdatmodDataIncorpora e;
        e.TipoIncorpora = tipo;
        // No connection or object is set, and these two modes still answer with a message and
        // false. The list below expects one message per mode.
        EXPECT_FALSE(e.Ejecutar());
    }
    EXPECT_EQ(sink.Contenidos(), (QStringList{"En proceso.", "En proceso."}));
}

} // namespace
