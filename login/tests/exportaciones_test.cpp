// The exports linked into the test program, with the host's path set by the test.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPalette>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <stdexcept>
#include "AccesosPrueba.h"
#include "Garvinol.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "TfrmModLogInMetro.h"
#include "TmodAceptaCancela.h"
#include "grStyle.h"
#include "modConstKEB.h"
#include "modConstLogin.h"
#include "modImplementaGarvinol.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"

namespace {
// Cancels every wizard the exports show, as a person closing it would.
class TCancelaVentanas
{
public:
    // Polling is needed because a modal wizard blocks the export's caller: the timer still fires
    // inside the dialog's own event loop. A tick with no modal window, or one that is not a
    // QDialog, does nothing. Stacked dialogs close one per tick, the active one first.
    TCancelaVentanas()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->reject();
        });
        FTimer.start(20);
    }

private:
    // Destroying the object stops the polling, so an instance has to be in scope before the
    // blocking export is called and until it returns.
    QTimer FTimer;
};

class Exportaciones : public ::testing::Test
{
protected:
    // Runs after the members are built, so FAccesos can already give the path of its program. With
    // ustRutaExe emptied, the path set here is the one left for the exports to find the store by.
    void SetUp() override
    {
        AsignaRutaAnfitrionPrueba(FAccesos.Programa());
        // What a process that never configured the library would use.
        gDatConfLogIn.ustRutaExe.clear();
    }
    void TearDown() override
    {
        AsignaRutaAnfitrionPrueba(QString());
        // The hooks capture locals of the test by reference. Those are gone by now, so a hook left
        // installed would point at dead objects in the next test.
        AsignaGanchoExportacionPrueba(nullptr);
    }
    int Cuenta(TQZDataSet &m, const char *pLista) { return m.Anidado(QString::fromLatin1(pLista))->RecordCount(); }

    // Each test gets its own store, so deleting an access or even the file does not reach the next
    // test.
    TAccesosPrueba FAccesos;
    // Stands in for the person at the message boxes: Pulsa sets the button that answers them and
    // Mensajes keeps what was shown, in order.
    TSinkMensajes FSink;
};

// Three calls against one store: the question declined, the question accepted, and an id that no
// access has.
TEST_F(Exportaciones, EliminarAccesoAsksAndUsesTheStoreBesideTheHost)
{
    // A store in the working folder must never be the one changed.
    QTemporaryDir trabajo;
    // The decoy has the store's file name, so an export that opened the name relative to the
    // working folder would hit this file.
    QFile decoy(QDir(trabajo.path()).filePath(QStringLiteral("QZ10C.cds")));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.write("decoy");
    decoy.close();
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(trabajo.path());
    const QString id = QString::number(FAccesos.IdPrimerQZ());

    // Comparing the whole file, not a record count, also catches a rewrite that leaves the same
    // number of accesses.
    const QByteArray antes = FAccesos.BytesAlmacen();
    FSink.Pulsa(btNo);
    EXPECT_FALSE(EliminarAcceso(fQZ, id, QStringLiteral("Planta Norte")));
    EXPECT_EQ(FAccesos.BytesAlmacen(), antes);
    // Declining gives the question and nothing after it; a second message here would mean that a
    // refusal is reported as an error.
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_EQ(FSink.Mensajes()[0].ustInstruccion, QStringLiteral("¿Eliminar el acceso seleccionado?"));
    EXPECT_EQ(FSink.Mensajes()[0].ustContenido,
              QStringLiteral("¿Confirma que desea eliminar el acceso a la base de datos \"Planta Norte\"?"));

    FSink.Pulsa(btYes);
    EXPECT_TRUE(EliminarAcceso(fQZ, id, QStringLiteral("Planta Norte")));
    TQZDataSet m;
    TQZDataSet *p = &m;
    RecuperaAccesos(&p);
    // The store starts with three QZ accesses, so one confirmed deletion leaves two.
    EXPECT_EQ(Cuenta(m, "ConexionesQZ"), 2);

    // Drops the two questions already recorded, so that the count below covers the failing call
    // alone.
    FSink.Limpia();
    FSink.Pulsa(btYes);
    EXPECT_FALSE(EliminarAcceso(fQZ, QStringLiteral("999"), QStringLiteral("X")));
    // Message 0 is the question, which comes before the id is found to be missing; message 1 is
    // the failure.
    ASSERT_EQ(FSink.Mensajes().size(), 2);
    EXPECT_EQ(FSink.Mensajes()[1].ustContenido, QStringLiteral("No fue posible eliminar el acceso a la base de datos \"X\"."));

    // The working folder belongs to the whole process, and some platforms refuse to remove a
    // folder in use, so it is left before trabajo deletes it.
    QDir::setCurrent(anterior);
    ASSERT_TRUE(decoy.open(QIODevice::ReadOnly));
    EXPECT_EQ(decoy.readAll(), QByteArray("decoy"));
}

TEST_F(Exportaciones, RecuperaAccesosCopiesTheWholeStore)
{
    // Both forms of a missing target, a null address and the address of a null pointer, have to
    // return without a message.
    RecuperaAccesos(nullptr);
    TQZDataSet *ninguno = nullptr;
    RecuperaAccesos(&ninguno);
    EXPECT_TRUE(FSink.Mensajes().isEmpty());

    TQZDataSet m;
    TQZDataSet *p = &m;
    RecuperaAccesos(&p);
    // The whole store arrives as one record, whose nested datasets are the lists of accesses
    // counted below.
    ASSERT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(Cuenta(m, "ConexionesQZ"), 3);
    EXPECT_EQ(Cuenta(m, "ConexionesKEB"), 1);
    EXPECT_EQ(Cuenta(m, "ConexionesDWO"), 0);
    EXPECT_EQ(Cuenta(m, "ConexionesVrb"), 1);
    TQZDataSet *qz = m.Anidado(QStringLiteral("ConexionesQZ"));
    EXPECT_TRUE(qz->Locate(QStringLiteral("ACCESO_CONEXIONES_QZ"), {QStringLiteral("Planta Norte")}));

    // With the file gone the same call has to report one error. The earlier calls left no message,
    // so the expected size is 1.
    ASSERT_TRUE(QFile::remove(FAccesos.Almacen()));
    RecuperaAccesos(&p);
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_EQ(FSink.Mensajes()[0].ustContenido, QStringLiteral("No fue posible cargar la información de los accesos."));
}

// The hook runs inside AgregarAcceso and calls two other exports from there, which have to return
// without touching the store, the dataset or the screen.
TEST_F(Exportaciones, ACallMadeWhileAnotherRunsDoesNothing)
{
    // Starts at true so that the check for false fails both when the nested deletion succeeds and
    // when the hook never runs.
    bool anidada = true;
    TQZDataSet m;
    TQZDataSet *p = &m;
    AsignaGanchoExportacionPrueba([&] {
        anidada = EliminarAcceso(fQZ, QString::number(FAccesos.IdPrimerQZ()), QStringLiteral("Planta Norte"));
        RecuperaAccesos(&p);
    });
    const QByteArray antes = FAccesos.BytesAlmacen();
    // Has to exist before AgregarAcceso, which does not return until its wizard is closed.
    TCancelaVentanas cancela;
    // Starts at 0, so the -1 expected at the end shows that a cancelled call writes the output.
    qint32 id = 0;
    qint16 tipo = 0;
    EXPECT_FALSE(AgregarAcceso(fActAut, 0, nullptr, &id, &tipo));
    EXPECT_FALSE(anidada);
    EXPECT_EQ(m.RecordCount(), 0);
    // EliminarAcceso asks before it deletes, so a nested call that got through would have left its
    // question here.
    EXPECT_TRUE(FSink.Mensajes().isEmpty());
    EXPECT_EQ(FAccesos.BytesAlmacen(), antes);
    EXPECT_EQ(id, -1);
}

// Separates two owners during one call: what the host creates while the wizard is open stays,
// while the veil and the registered object go.
TEST_F(Exportaciones, WhatTheHostMakesDuringTheWizardStays)
{
    QWidget forma;
    forma.show();
    // A QPointer turns null when its object is destroyed, so survival can be checked afterwards
    // without touching freed memory.
    QPointer<QWidget> hijo, ventana;
    QTimer temporizador;
    temporizador.setSingleShot(true);
    QObject::connect(&temporizador, &QTimer::timeout, &forma, [&] {
        hijo = new QWidget(&forma);
        // Has no parent, so nothing else deletes it; the test does so at its end.
        ventana = new QWidget;
        ventana->show();
    });
    QPointer<QWidget> velo;
    // The hook just starts the timer. The host's objects are made when it fires in an event loop,
    // after the call has begun.
    AsignaGanchoExportacionPrueba([&] { temporizador.start(5); });
    auto *cierra = new QTimer(&forma);
    QObject::connect(cierra, &QTimer::timeout, [&] {
        auto *w = qobject_cast<TfrmModLogInMetro *>(QApplication::activeModalWidget());
        // Waits for both the wizard and the host's child; if either is missing, the next tick, 20
        // ms later, tries again.
        if (!w || !hijo)
            return;
        // Stopped first, so that no further tick repeats these steps while the wizard closes.
        cierra->stop();
        w->MuestraFrmDesHab(0, 0, 10, 10, Qt::red);
        velo = w->VentanaVelo();
        // A child of the host's form, but registered with the call: its parent would keep it
        // alive, so the export has to delete it.
        RegistraObjetoLlamada(new QObject(&forma));
        w->act_Cancelar->trigger();
    });
    cierra->start(20);
    // Taken with cierra already a child of the form. Later cierra goes (-1) and hijo stays (+1),
    // so the count matches; a surviving registered object would make it one higher.
    const int antes = forma.findChildren<QObject *>().size();
    qint32 id = 0;
    qint16 tipo = 0;
    EXPECT_FALSE(AgregarAcceso(fActAut, 0, &forma, &id, &tipo));
    delete cierra;
    EXPECT_FALSE(hijo.isNull());
    EXPECT_FALSE(ventana.isNull());
    // The test for null makes a lost child a failed comparison instead of a crash.
    EXPECT_EQ(hijo ? hijo->parent() : nullptr, &forma);
    EXPECT_TRUE(velo.isNull());
    // Nothing of the library's: the form holds its own objects and the host's child.
    EXPECT_EQ(forma.findChildren<QObject *>().size(), antes) << "the host's child replaces the timer";
    delete ventana.data();
}

struct TCasoExportacion
{
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores. The language check also selects cases by it.
    const char *nombre;
    std::function<void(QWidget *)> llamada;
    bool bolConForma = false; // the export takes the host's form
};

// These globals receive the outputs of the LogIn exports. They outlive each call and are shared by
// the cases; no check reads them.
TDatConxBD gDatos;
// One string for each text output, so that no two parameters write to the same place.
QString gCadenas[7];
qint32 gEntero = 0;
TDateTime gFecha = 0;
bool gHosting = false;

// Turns a login export with the long shared parameter list into a call that needs just the form,
// so that the five of them fit in the same table of cases.
template <typename F>
std::function<void(QWidget *)> LogIn(F f)
{
    // The function pointer is captured by copy because the returned callable outlives this
    // function's parameter.
    return [f](QWidget *forma) {
        f(&gDatos, &gCadenas[0], &gEntero, &gFecha, &gCadenas[1], &gCadenas[2], &gCadenas[3], &gCadenas[4],
          &gCadenas[5], &gCadenas[6], &gHosting, QString(), false, 0, 0, 0, 0, 0, false, forma);
    };
}

// What every export must leave as it found it, also when an exception passes.
class EstadoTrasExportacion : public Exportaciones, public ::testing::WithParamInterface<TCasoExportacion>
{
};

// Takes a snapshot of the process's state, runs the export twice, first normally and then with an
// exception thrown from the hook, and compares after each run. Both use the same snapshot, so a
// leftover of the first run also fails the second.
TEST_P(EstadoTrasExportacion, NothingOfTheCallSurvivesIt)
{
    // Written beside the host before the call, so that the export has a language to select that
    // differs from the one in force.
    QFile idioma(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("DllsLN10.dat")));
    ASSERT_TRUE(idioma.open(QIODevice::WriteOnly));
    idioma.write("EN");
    idioma.close();
    const char *muestra = "No se ha podido realizar la conexión a la base de datos.";
    // With no translator loaded, translate returns the source text, so this value works as the
    // baseline in either case.
    const QString traducida = QCoreApplication::translate("TdtmModDatosSvrLogIN", muestra);

    QWidget forma;
    forma.show();
    const QLocale locale = QLocale();
    const QPalette paleta = QApplication::palette();
    const QStringList conexiones = QSqlDatabase::connectionNames();
    // A set, because allWidgets promises no order. The pointers are compared and not followed, so
    // a destroyed widget does no harm.
    QSet<QWidget *> ventanas;
    for (QWidget *w : QApplication::allWidgets())
        ventanas.insert(w);

    for (bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "con excepción" : "sin excepción");
        QString idiomaDentro;
        AsignaGanchoExportacionPrueba([&] {
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conexion_de_la_llamada"));
            // What the library leaves: a window on the call's anchor and a registered child of the form.
            (new QWidget(AnclaLlamada(), Qt::Window))->show();
            // The other cases ignore the form they are given, so a child registered on it would
            // not belong to their call.
            if (GetParam().bolConForma)
                RegistraObjetoLlamada(new QWidget(&forma));
            // Read while the export runs, since the previous language has to be back once it
            // returns.
            idiomaDentro = QCoreApplication::translate("TdtmModDatosSvrLogIN", muestra);
            // Thrown last, so the connection and the windows already exist and have to be cleaned
            // up while the exception passes.
            if (falla)
                throw EQZError(QStringLiteral("falla de prueba"));
        });
        // Declines the question of EliminarAcceso; the other cases are closed by cancelling their
        // dialogs.
        FSink.Pulsa(btNo);
        TCancelaVentanas cancela;
        try {
            GetParam().llamada(&forma);
            // Reached when the call returns normally, so it fails if the export swallowed the
            // exception.
            EXPECT_FALSE(falla);
        } catch (const std::exception &e) {
            EXPECT_TRUE(falla);
            // The text has to arrive unchanged, which shows that the hook's exception passes
            // through the export.
            EXPECT_STREQ(e.what(), "falla de prueba");
        }
        EXPECT_EQ(frmstyles, nullptr);
        EXPECT_EQ(gTablasQZ, nullptr);
        EXPECT_EQ(gCamposQZ, nullptr);
        EXPECT_EQ(gTablasKeb, nullptr);
        EXPECT_EQ(gCamposKeb, nullptr);
        EXPECT_EQ(gTablasVrb, nullptr);
        EXPECT_EQ(gCamposVrb, nullptr);
        EXPECT_EQ(QCoreApplication::translate("TdtmModDatosSvrLogIN", muestra), traducida);
        EXPECT_EQ(QLocale(), locale);
        EXPECT_EQ(QApplication::palette(), paleta);
        EXPECT_EQ(QSqlDatabase::connectionNames(), conexiones);
        QSet<QWidget *> despues;
        for (QWidget *w : QApplication::allWidgets())
            despues.insert(w);
        // Equality works both ways: it catches a window left behind and one of the host's that was
        // destroyed.
        EXPECT_EQ(despues, ventanas);
        const std::string nombre = GetParam().nombre;
        // The first test matches names that begin with LogIn; the second matches ImportarDatos and
        // ExportarDatos through their common ending.
        if (nombre.rfind("LogIn", 0) == 0 || nombre.find("portarDatos") != std::string::npos) {
            EXPECT_NE(idiomaDentro, traducida) << "the language of the host's folder was selected";
        }
    }
}

// Eleven exports, each run as its own test under the name in its case. A new export needs a row
// here, with true when it takes the host's form.
INSTANTIATE_TEST_SUITE_P(
    Todas, EstadoTrasExportacion,
    ::testing::Values(
        TCasoExportacion{"LogInQZ", LogIn(LogInQZ), true}, TCasoExportacion{"LogInKEB", LogIn(LogInKEB), true},
        TCasoExportacion{"LogInVarbo", LogIn(LogInVarbo), true}, TCasoExportacion{"LogInDWO", LogIn(LogInDWO), true},
        TCasoExportacion{"LogInKlumar", LogIn(LogInKlumar), true},
        TCasoExportacion{"RecuperaAccesos",
                         [](QWidget *) {
                             TQZDataSet m;
                             TQZDataSet *p = &m;
                             RecuperaAccesos(&p);
                         }},
        TCasoExportacion{"ImportarDatos",
                         [](QWidget *) {
                             // The address is valid but the dataset is null, and the other
                             // arguments are empty; the state check needs the call to be made, not
                             // to import anything.
                             TQZDataSet *p = nullptr;
                             ImportarDatos(fQZ, TDatConxBD{}, TTablasIncorporar{}, &p, 0, 0, QString());
                         }},
        TCasoExportacion{"ExportarDatos",
                         [](QWidget *) {
                             TQZDataSet *p = nullptr;
                             ExportarDatos(fKEB, TDatConxBD{}, TTablasIncorporar{}, &p, 0, 0, QString());
                         }},
        TCasoExportacion{"ModificarAcceso", [](QWidget *forma) { ModificarAcceso(fVrbQZ, 1, 0, false, forma); }, true},
        TCasoExportacion{"EliminarAcceso",
                         [](QWidget *) { EliminarAcceso(fQZ, QStringLiteral("1"), QStringLiteral("Planta Norte")); }},
        TCasoExportacion{"AgregarAcceso",
                         [](QWidget *forma) {
                             qint32 id = 0;
                             qint16 tipo = 0;
                             AgregarAcceso(fActAut, 0, forma, &id, &tipo);
                         },
                         true}),
    [](const ::testing::TestParamInfo<TCasoExportacion> &i) { return std::string(i.param.nombre); });
} // namespace
