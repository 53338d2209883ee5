// Containers made to harm or to mislead the import, on new main databases of embedded
// Firebird and MariaDB: names that are no plain columns, values the target column cannot
// hold, and a second location tree.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include "Garvinol.h"
#include "IncorporaPrueba.h"
#include "QZCatalogosPrueba.h"
#include "QZDataSet.h"
#include "QZPruebas.h"
#include "modConstLogin.h"
#include "modDatosIncorpora.h"

namespace {

// Per engine: a source with the object, its container, and one target for the program.
struct TMotorBases
{
    // A null Origen tells SetUp that nothing has been built for this engine yet.
    std::unique_ptr<TBaseIncorpora> Origen, Destino;
    // Exported once per engine and then only copied, so the cases do not pay for an export each.
    // It is empty until SetUp has filled it.
    std::optional<TQZDataSet> Contenedor;
};

// Holds the databases of both engines until the run ends. The unnamed namespace keeps this class
// and gEntorno apart from those of the same name in the other test program source.
class TEntorno : public ::testing::Environment
{
public:
    void TearDown() override
    {
        for (auto &b : Bases)
            b = TMotorBases();
    }
    // Position 0 is Firebird and position 1 MariaDB, matching the test parameter false and true.
    TMotorBases Bases[2];
};
TEntorno *const gEntorno = static_cast<TEntorno *>(::testing::AddGlobalTestEnvironment(new TEntorno));

// The row count of SIS_TABLA_FOLIOS does not show a counter that moved; Cuentas() adds their sum
// for that.
const QStringList TABLAS = {"EQUIPO", "EQU_PLAN", "CAT_MO", "IMAGENES", "ADJUNTOS", "ADJUNTO_LIST", "SIS_TABLA_FOLIOS"};

// Runs against a target shared by the tests of one engine, and one of them does add rows. Checks
// are therefore made against counts taken inside the test, never against fixed totals.
class Hostil : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        TdatmodDataIncorpora::AsignaEscalaPausas(0);
        FustIdioma = gDatConfLogIn.ustIdiomaActivo;
        gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2");
        CreaCatalogosGlobales();
        TMotorBases &b = gEntorno->Bases[GetParam() ? 1 : 0];
        // Built by whichever test of this engine runs first; later tests find the source, the
        // target and the container ready.
        if (!b.Origen) {
            b.Origen = std::make_unique<TBaseIncorpora>(GetParam(), QStringLiteral("hostil_origen"));
            LlenaObjeto(*b.Origen);
            b.Destino = std::make_unique<TBaseIncorpora>(GetParam(), QStringLiteral("hostil_destino"));
            b.Contenedor = ExportaObjeto(*b.Origen);
        }
        FBases = &b;
    }
    void TearDown() override
    {
        LiberaCatalogosGlobales();
        gDatConfLogIn.ustIdiomaActivo = FustIdioma;
    }

    TBaseIncorpora &Destino() { return *FBases->Destino; }
    // The exported container with one nested table changed by pCambio.
    TQZDataSet Cambiado(const char *pTabla, const std::function<void(TQZDataSet &)> &pCambio)
    {
        // The change is made on a copy, so the shared container stays as exported. First() comes
        // before Anidado() because the nested table belongs to the current row.
        TQZDataSet c = *FBases->Contenedor;
        c.First();
        pCambio(*c.Anidado(QString::fromLatin1(pTabla)));
        return c;
    }
    // Gives eight numbers: the rows of seven tables and the sum of the counters. The sum reveals
    // keys that were taken and not given back, even when no row was left.
    QList<qint64> Cuentas()
    {
        QList<qint64> n;
        for (const QString &t : TABLAS)
            n.append(Destino().Cuenta(t));
        n.append(Destino().Valor(QStringLiteral("SELECT SUM(ACTUAL_TABLA_FOLIOS) FROM SIS_TABLA_FOLIOS")).toLongLong());
        return n;
    }

    TSinkMensajes FSink;
    TMotorBases *FBases = nullptr;
    QString FustIdioma;
};

void Renombra(TQZDataSet &t, const char *pDe, const QString &pustA)
{
    // Only the field's name changes. Its position, its values and the number of columns stay, so a
    // check on the count alone would not notice.
    t.CamposEditables()[t.IndiceCampoExiste(QString::fromLatin1(pDe))].ustNombre = pustA;
}

// The column as text, pValor in the row of key pintId.
void Texto(TQZDataSet &t, const char *pColumna, qint64 pintId, const QString &pustValor)
{
    const int c = t.IndiceCampoExiste(QString::fromLatin1(pColumna));
    // The type is changed for the whole column, so that it can hold a text the target's column
    // would not take.
    t.CamposEditables()[c].tipo = TQZTipoCampo::WideString;
    t.CamposEditables()[c].intTamanio = 200;
    for (t.First(); !t.Eof(); t.Next())
        if (t.Valor(0).toLongLong() == pintId)
            t.AsignaValor(c, pustValor);
}

// The expected step is part of each case: bad column names have to stop the import at step 3,
// before any table is filled, while bad values appear only at step 5, when their row is reached
// and earlier work must be undone.
TEST_P(Hostil, NadaSeEscribeYElErrorNombraLaColumna)
{
    // Ends the values list early; the rest of the statement, its markers included, is a comment.
    const QString cierra =
        QStringLiteral("CVE_CAT_MO) VALUES (:ID_CAT_MO, :NOMBRES_MO, :APELLIDOS_MO, :CVE_CAT_MO) --");
    const struct
    {
        const char *caso;
        TQZDataSet contenedor;
        TPasosImporta paso;
        QString error;
    } casos[] = {
        {"comentario en el nombre", Cambiado("CAT_MO", [](TQZDataSet &t) { Renombra(t, "NOMBRES_MO", "NOMBRES_MO/**/"); }),
         piPaso3ValidaBaseDeDatos,
         QStringLiteral("La columna \"NOMBRES_MO/**/\" de la tabla CAT_MO no es un nombre válido.")},
        {"guion doble que guarda la cuenta", Cambiado("CAT_MO", [&](TQZDataSet &t) { Renombra(t, "CVE_CAT_MO", cierra); }),
         piPaso3ValidaBaseDeDatos,
         QStringLiteral("La columna \"CVE_CAT_MO) VALUES (\" de la tabla CAT_MO no es un nombre válido.")},
        {"columna que falta", Cambiado("CAT_MO", [](TQZDataSet &t) { Renombra(t, "APELLIDOS_MO", "APELLIDO_MO"); }),
         piPaso3ValidaBaseDeDatos, QStringLiteral("La tabla CAT_MO de la base de datos no tiene la columna APELLIDO_MO.")},
        {"texto en un numero",
         Cambiado("EQUIPO", [](TQZDataSet &t) { Texto(t, "ID_SIS_EQU_TIPO", 1000003, "x; DROP TABLE EQUIPO; --"); }),
         piPaso5LlenaTablas,
         QStringLiteral("No fue posible importar el registro 1000003 de la tabla EQUIPO: la columna ID_SIS_EQU_TIPO no "
                        "admite el valor \"x; DROP TABLE EQUIPO\"")},
        {"texto en una fecha",
         Cambiado("EQUIPO", [](TQZDataSet &t) { Texto(t, "FECHA_CREACION", 1000004, "no es fecha"); }),
         piPaso5LlenaTablas,
         QStringLiteral("No fue posible importar el registro 1000004 de la tabla EQUIPO: la columna FECHA_CREACION no "
                        "admite el valor \"no es fecha\"")},
        {"numero que no cabe",
         Cambiado("CAT_MO", [](TQZDataSet &t) { Texto(t, "ID_CAT_MO", 3, "1e300"); }), piPaso5LlenaTablas,
         QStringLiteral("No fue posible importar el registro 1e300 de la tabla CAT_MO: la columna ID_CAT_MO no admite el "
                        "valor \"1e300\"")},
    };
    // Taken once for all six cases, so something left by one case would also be seen in those
    // after it.
    const QList<qint64> antes = Cuentas();
    for (const auto &c : casos) {
        TdatmodDataIncorpora e;
        EXPECT_FALSE(ImportaObjeto(Destino(), c.contenedor, e)) << c.caso;
        // Only the start is compared, so the message may go on with further detail after the
        // quoted value.
        EXPECT_TRUE(e.Error().startsWith(c.error)) << c.caso << ": " << e.Error().toStdString();
        EXPECT_EQ(e.PasoImportar(), c.paso) << c.caso;
        EXPECT_EQ(Cuentas(), antes) << c.caso;
    }
}

// Rows outside the main tree do not make the import fail: they are left out and counted in a
// notice, and the other rows and tables go in as usual.
TEST_P(Hostil, UnSegundoArbolSeInformaYElRestoSeImporta)
{
    const TQZDataSet c = Cambiado("EQUIPO", [](TQZDataSet &t) {
        // Its own root first in the container; the first tree's root still comes first.
        for (const auto &[id, padre] : {std::pair<qint64, qint64>{1000021, 1000020}, {1000020, 777}}) {
            // Adds 1000021 under 1000020 and that one under 777, which is not the fixed root
            // 1000001. The child is added before its parent, so the order of the rows gives no
            // help.
            t.Append();
            t.AsignaValor(QStringLiteral("ID_EQUIPO"), id);
            t.AsignaValor(QStringLiteral("ID_EQU_LOC"), padre);
            t.AsignaValor(QStringLiteral("ID_CAT_EQU_TIPOEQU"), 0);
            t.AsignaValor(QStringLiteral("CAMPO1"), QStringLiteral("Otro árbol"));
        }
    });
    const qint64 equipos = Destino().Cuenta(QStringLiteral("EQUIPO"));
    const qint64 planes = Destino().Cuenta(QStringLiteral("EQU_PLAN"));
    TQZDataSet caller = c;
    TQZDataSet *p = &caller;
    LiberaCatalogosGlobales();
    const bool bien = ImportarDatos(fQZ, Destino().Conexion(), ObjetoPrueba(), &p, 0, 0, QString());
    CreaCatalogosGlobales();
    // If the import fails, the messages it showed are joined into the output, since ImportarDatos
    // returns no more than true or false.
    ASSERT_TRUE(bien) << FSink.Contenidos().join(QLatin1Char('|')).toStdString();
    const QString aviso = QStringLiteral("2 filas de la tabla EQUIPO no están bajo su ubicación raíz y no se importaron.");
    ASSERT_FALSE(FSink.Mensajes().isEmpty());
    // The notice is the last message and is of the information type, because the import itself
    // succeeded.
    EXPECT_EQ(FSink.Mensajes().last().ustContenido, aviso);
    EXPECT_EQ(FSink.Mensajes().last().Tipo, itInformation);
    // The container holds five locations, three exported and two added here, and only the three
    // under the fixed root arrive. The four plans are not affected.
    EXPECT_EQ(Destino().Cuenta(QStringLiteral("EQUIPO")), equipos + 3);
    EXPECT_EQ(Destino().Cuenta(QStringLiteral("EQUIPO"), QStringLiteral("WHERE CAMPO1 = 'Otro árbol'")), 0);
    EXPECT_EQ(Destino().Cuenta(QStringLiteral("EQU_PLAN")), planes + 4);
}

INSTANTIATE_TEST_SUITE_P(Motores, Hostil, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "MariaDB" : "Firebird");
                         });

} // namespace
