// The login wizard window driven offscreen, with the message sink answering.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include "AccesosPrueba.h"
#include "Garvinol.h"
#include "QZPruebas.h"
#include "TQZBotonBrillo.h"
#include "TfrmModLogInMetro.h"
#include "TmodAceptaCancela.h"
#include "datModDataQZ10C.h"
#include "modImplementaGarvinol.h"

namespace {
// The object names of pages or actions, in order.
template <class T>
QStringList Nombres(const QList<T *> &pObjetos)
{
    QStringList n;
    for (T *o : pObjetos)
        n << o->objectName();
    return n;
}

// Reads the names from what the rows show, not from the store. The result of findChild is used
// unchecked, so each row must own a label called lblNombre.
QStringList NombresLista(TListaAccesos *pLista)
{
    QStringList n;
    for (int i = 0; i < pLista->Cuenta(); ++i)
        n << pLista->Elemento(i)->findChild<QLabel *>(QStringLiteral("lblNombre"))->text();
    return n;
}

// Each test gets its own store and sink. Windows are locals of the test body, so they are
// destroyed before these members and can still reach both while closing.
class Asistente : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing goes to the network for the suite's update.
        QSettings actAut(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat);
        // actAut writes its pending change when it is destroyed at the end of SetUp, so the value
        // is on disk before a test body opens a window. A test that needs another value has to
        // overwrite it afterwards.
        actAut.setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("Ok"));
    }
    static std::unique_ptr<TfrmModLogInMetro> Abre(TTipoPadre pFamilia, bool pbSoloCrear = false)
    {
        return AbreAsistente(pFamilia, pbSoloCrear);
    }
    // Previous only off the first page, Next before the last one, Finish on it.
    void RevisaBotones(TfrmModLogInMetro &w)
    {
        // Both ends are compared with the route's current first and last page, not with fixed
        // pages, so this holds after any route change. The window has to be on screen, because
        // isVisible is false for children of a hidden window.
        const bool primera = w.PaginaActiva() == w.FPaginaInicial;
        EXPECT_EQ(w.btnAnterior->isVisible(), !primera) << w.PaginaActiva()->objectName().toStdString();
        EXPECT_EQ(w.act_Siguiente->isEnabled(), w.PaginaActiva() != w.FPaginaFinal);
        // Finish is checked as the opposite of Next, so exactly one of the two actions is enabled.
        // This concerns the actions only; whether their buttons are visible is a separate matter.
        EXPECT_EQ(w.act_Finalizar->isEnabled(), !w.act_Siguiente->isEnabled());
    }

    // FAccesos is built before SetUp runs, which already needs its folder. FSink is declared later
    // and therefore goes away first.
    TAccesosPrueba FAccesos;
    TSinkMensajes FSink;
};

TEST_F(Asistente, MainFamilyWalksTheStartPageAndTheOwnList)
{
    // The mark is written through a data module of its own before the window opens, so the wizard
    // has to pick it up from the store and not from shared objects.
    TdatModDataQZ10C().ActualizaUltimoActivo(fQZ, FAccesos.IdSegundoQZ());
    auto w = Abre(fQZ);
    EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Acceso a bases de datos."));
    EXPECT_EQ(w->lblTituloInicial->text(), QStringLiteral("QZ ver. 10 (Gestión de mantenimiento)"));
    EXPECT_TRUE(w->rdBtnBDEjemplos->isChecked());
    EXPECT_FALSE(w->btnAgregaBD->isVisible());
    EXPECT_FALSE(w->btnAnterior->isVisible());
    EXPECT_FALSE(w->btnFinalizar->isVisible());
    RevisaBotones(*w);

    w->rdBtnBDPropias->setChecked(true);
    EXPECT_TRUE(w->chkSiempreBDPropias->isVisible());
    w->act_Siguiente->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagBdProduccion);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. A list with one name needs none.
    EXPECT_EQ(NombresLista(w->lstBdProduccion), (QStringList{"Planta Norte", "Planta Sur"}));
    ASSERT_NE(w->lstBdProduccion->Actual(), nullptr);
    // The current row is recognised by its id, which the access button carries as its tooltip. The
    // id is that of the second access, so a list that simply selected its first row would fail.
    EXPECT_EQ(w->lstBdProduccion->Actual()->findChild<QToolButton *>(QStringLiteral("btnAcceso"))->toolTip(),
              QString::number(FAccesos.IdSegundoQZ()));
    EXPECT_FALSE(w->btnSiguiente->isVisible());
    EXPECT_TRUE(w->btnAgregaBD->isVisible());
    RevisaBotones(*w);

    // Add opens the creation choice; Previous goes back to the list, then to the start.
    w->btnAgregaBD->click();
    EXPECT_EQ(w->PaginaActiva(), w->pagCrearBase);
    RevisaBotones(*w);
    w->act_Anterior->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagBdProduccion);
    EXPECT_TRUE(w->btnAgregaBD->isVisible());
    w->act_Anterior->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
    EXPECT_TRUE(w->chkSiempreBDPropias->isVisible());
    EXPECT_TRUE(w->btnSiguiente->isVisible());
    RevisaBotones(*w);

    w->rdBtnBDEjemplos->setChecked(true);
    w->act_Siguiente->trigger();
    EXPECT_EQ(NombresLista(w->lstBdEjemplos), QStringList{"Ejemplo QZ"});
    EXPECT_TRUE(FSink.Mensajes().isEmpty());

    w->act_Cancelar->trigger();
    // Cancel hides the window but does not destroy it. The unique_ptr still owns it, so its flag
    // can be read here.
    EXPECT_TRUE(w->FCancelado);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Asistente, EmptyListsWarnWithTheirOwnText)
{
    // This family has no accesses in the test store, so both lists come up empty. The examples
    // choice is already checked on the start page, so the first Next goes to the examples list.
    auto w = Abre(fDWO);
    w->act_Siguiente->trigger();
    // A fatal check, because the next line indexes the list and would read past its end if no
    // message had arrived.
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_EQ(FSink.Mensajes()[0].ustContenido,
              QStringLiteral("No existe ningún acceso a una base de datos de ejemplos. Oprima el botón Agregar para "
                             "crear una base de datos o conexión nueva."));
    w->act_Anterior->trigger();
    w->rdBtnBDPropias->setChecked(true);
    w->act_Siguiente->trigger();
    // Exactly two messages in total: going back and changing the choice must not add one of its
    // own.
    ASSERT_EQ(FSink.Mensajes().size(), 2);
    EXPECT_EQ(FSink.Mensajes()[1].ustContenido,
              QStringLiteral("No existe ningún acceso a una base de datos. Oprima el botón Agregar para crear una "
                             "base de datos o conexión nueva.\r\n\r\nSi lo que desea es migrar una base de datos "
                             "existente, regrese y seleccione la opción \"Migrar bases de datos del QZ ver. 9\"."));
}

TEST_F(Asistente, StoreThatSkipsTheStartOpensOnTheOwnList)
{
    // Has to be stored before the window opens, since the first page is decided on opening. The
    // start page is only skipped, not removed: Previous still reaches it at the end of the test.
    ASSERT_TRUE(TdatModDataQZ10C().ActualizaIniciaProd(true));
    auto w = Abre(fQZ);
    EXPECT_EQ(w->PaginaActiva(), w->pagBdProduccion);
    EXPECT_EQ(w->lblRegresar->text(), QStringLiteral("Más opciones"));
    EXPECT_TRUE(w->rdBtnBDPropias->isChecked());
    EXPECT_TRUE(w->chkSiempreBDPropias->isChecked());
    EXPECT_TRUE(w->btnAgregaBD->isVisible());
    EXPECT_EQ(NombresLista(w->lstBdProduccion), (QStringList{"Planta Norte", "Planta Sur"}));
    w->act_Anterior->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
}

TEST_F(Asistente, RequestFamiliesLimitTheChoices)
{
    auto vrb = Abre(fVrbQZ);
    EXPECT_FALSE(vrb->rdBtnBDEjemplos->isEnabled());
    EXPECT_TRUE(vrb->rdBtnBDPropias->isChecked());
    // The first window is closed before another family's wizard opens, so the two are never on
    // screen together.
    vrb->act_Cancelar->trigger();

    auto klumar = Abre(fKlumar);
    EXPECT_FALSE(klumar->rdBtnBDEjemplos->isEnabled());
    EXPECT_FALSE(klumar->rdBtnBDMigrar->isEnabled());
    EXPECT_FALSE(klumar->rdBtnBasePred->isEnabled());
    EXPECT_FALSE(klumar->rdBtnBasePers->isEnabled());
    EXPECT_TRUE(klumar->rdBtnBaseExist->isEnabled());
    EXPECT_TRUE(klumar->rdBtnBaseExist->isChecked());
    EXPECT_EQ(klumar->lblTituloInicial->text(), QStringLiteral("QZ ver. 10 (Reporte de solicitudes)"));
}

// One expected route. paginas is what Ruta() holds right after the configuration, and final is the
// last page's name, empty when none is set yet. The two can disagree: route 2 stops at
// pagCrearBase while its last page is already pagDatosAcceso.
struct TCasoRuta
{
    TTipoPadre familia;
    int ruta;
    bool ejemplo;
    QStringList paginas;
    const char *final;
};

// Joins the fixture with the parameter, so each case runs with a fresh store and sink and no route
// leaves anything behind for the next.
class Rutas : public Asistente, public ::testing::WithParamInterface<TCasoRuta>
{
};

TEST_P(Rutas, OrderAndLastPage)
{
    const TCasoRuta &c = GetParam();
    // Built directly and never shown, so only the page order is tested, without the effects of
    // displaying a page.
    TfrmModLogInMetro w(nullptr, c.familia, nullptr, false);
    // Set before the route is configured, because it decides whether pagDescargaDBEjemplo goes in
    // ahead of pagDatosConexion.
    w.bolCreandoBdEjemplo = c.ejemplo;
    // These routes continue from the creation choice, so route 2 is laid down first. For route 4
    // it gives pagInicio and pagCrearBase, and the second call then appends pagDatosConexion and
    // pagDatosAcceso.
    if (c.ruta == 4 || c.ruta == 5 || c.ruta == 8)
        w.ConfiguraRuta(2);
    w.ConfiguraRuta(c.ruta);
    EXPECT_EQ(Nombres(w.Ruta()), c.paginas);
    // The null test turns a missing last page into an empty name, which matches the empty text of
    // the route 7 cases.
    EXPECT_EQ(w.FPaginaFinal ? w.FPaginaFinal->objectName() : QString(), QString::fromLatin1(c.final));
}

// Cases for the same route differ by family or by the example flag. With fVrbQZ, routes 4 and 5
// gain pagUsuSolicitudes before pagDatosAcceso, but route 8 does not; route 3 gains pagAbrirVarbo
// before the migration pages. With fAdmin, route 7 starts at pagSelecPrograma.
INSTANTIATE_TEST_SUITE_P(
    Todas, Rutas,
    ::testing::Values(
        TCasoRuta{fQZ, 0, false, {"pagInicio", "pagBdEjemplos"}, "pagBdEjemplos"},
        TCasoRuta{fQZ, 1, false, {"pagInicio", "pagBdProduccion"}, "pagBdProduccion"},
        TCasoRuta{fQZ, 2, false, {"pagInicio", "pagCrearBase"}, "pagDatosAcceso"},
        TCasoRuta{fQZ, 3, false, {"pagInicio", "pagMigrarPre", "pagMigrar", "pagMigrar2"}, "pagMigrar2"},
        TCasoRuta{fVrbQZ, 3, false, {"pagInicio", "pagAbrirVarbo", "pagMigrarPre", "pagMigrar", "pagMigrar2"},
                  "pagMigrar2"},
        TCasoRuta{fQZ, 4, false, {"pagInicio", "pagCrearBase", "pagDatosConexion", "pagDatosAcceso"}, "pagDatosAcceso"},
        TCasoRuta{fVrbQZ, 4, false,
                  {"pagInicio", "pagCrearBase", "pagDatosConexion", "pagUsuSolicitudes", "pagDatosAcceso"},
                  "pagDatosAcceso"},
        TCasoRuta{fQZ, 4, true,
                  {"pagInicio", "pagCrearBase", "pagDescargaDBEjemplo", "pagDatosConexion", "pagDatosAcceso"},
                  "pagDatosAcceso"},
        TCasoRuta{fQZ, 5, false, {"pagInicio", "pagCrearBase", "pagTipoBase", "pagDatosConexion", "pagDatosAcceso"},
                  "pagDatosAcceso"},
        TCasoRuta{fVrbQZ, 5, false,
                  {"pagInicio", "pagCrearBase", "pagTipoBase", "pagDatosConexion", "pagUsuSolicitudes",
                   "pagDatosAcceso"},
                  "pagDatosAcceso"},
        TCasoRuta{fQZ, 5, true,
                  {"pagInicio", "pagCrearBase", "pagTipoBase", "pagDescargaDBEjemplo", "pagDatosConexion",
                   "pagDatosAcceso"},
                  "pagDatosAcceso"},
        TCasoRuta{fQZ, 6, false, {"pagInicio", "pagNoQZ9", "pagMigrarPre", "pagMigrar", "pagMigrar2"}, "pagMigrar2"},
        TCasoRuta{fAdmin, 7, false, {"pagSelecPrograma", "pagCrearBase"}, ""},
        TCasoRuta{fQZ, 7, false, {"pagCrearBase"}, ""},
        TCasoRuta{fVrbQZ, 8, false, {"pagInicio", "pagCrearBase", "pagTipoBase", "pagDatosConexion", "pagDatosAcceso"},
                  "pagDatosAcceso"},
        TCasoRuta{fQZ, 8, true,
                  {"pagInicio", "pagCrearBase", "pagTipoBase", "pagDescargaDBEjemplo", "pagDatosConexion",
                   "pagDatosAcceso"},
                  "pagDatosAcceso"}));

TEST_F(Asistente, NombreAccesoUnicoCountsFromTwo)
{
    // The window exists before the rows are added through another data module, so the expected
    // suffixes require the name check to see rows stored after its construction.
    TfrmModLogInMetro w(nullptr, fKEB, nullptr, false);
    EXPECT_EQ(w.NombreAccesoUnico(QStringLiteral("X")), QStringLiteral("X"));
    TdatModDataQZ10C a;
    a.AgregaDatosAccesoCDS(fKEB, 3, QString(), QStringLiteral("X"), QString(), QStringLiteral("x1"), QString(),
                           QString(), false);
    EXPECT_EQ(w.NombreAccesoUnico(QStringLiteral("X")), QStringLiteral("X (2)"));
    a.AgregaDatosAccesoCDS(fKEB, 3, QString(), QStringLiteral("X (2)"), QString(), QStringLiteral("x2"), QString(),
                           QString(), false);
    // With both X and X (2) taken the search moves on to 3. The suffix is added to the name asked
    // for, so the result is not X (2) (2).
    EXPECT_EQ(w.NombreAccesoUnico(QStringLiteral("X")), QStringLiteral("X (3)"));
}

TEST_F(Asistente, AdaptarMaximoFollowsTheMainWindow)
{
    EXPECT_EQ(TfrmModDialAceptaCancela::TamanioMaximo(QSize(1366, 768), 0, 0), QSize(1257, 714));
    EXPECT_EQ(TfrmModDialAceptaCancela::TamanioMaximo(QSize(1920, 1080), 10, 1280).width(), 1219);
    QWidget principal;
    principal.resize(1366, 768);
    // The main window is registered globally. It is never shown, so its size alone matters, and
    // the wizard must end up with the same 1257x714 that the static call gave for 1366x768.
    AsignaVentanaPrincipal(&principal);
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    w.AdaptarMaximo(0, 0);
    // Cleared before principal goes out of scope, otherwise the global registration would point to
    // a destroyed widget in later tests.
    AsignaVentanaPrincipal(nullptr);
    EXPECT_EQ(w.size(), QSize(1257, 714));
}

// Cancels the wizard an export shows once it has reached its first page.
void CancelaAlMostrarse(std::function<void(TfrmModLogInMetro &)> pRevisa = {})
{
    // On the heap because it has to outlive this function. The caller next enters a blocking call
    // that shows the wizard modally, and the timer fires from that window's own event loop.
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, pRevisa] {
        // The cast gives null while there is no modal window or while it is of another type, and
        // the polling then simply goes on.
        if (auto *w = qobject_cast<TfrmModLogInMetro *>(QApplication::activeModalWidget())) {
            t->stop();
            // Stopping the timer first keeps a second cancel from being queued. The delay lets the
            // window settle on its first page, and passing w as context drops the call if the
            // window is destroyed before then.
            QTimer::singleShot(50, w, [w, pRevisa] {
                if (pRevisa)
                    pRevisa(*w);
                w->act_Cancelar->trigger();
            });
            // Deferred, since this code runs inside the timer's own signal and deleting it
            // directly would destroy the sender and the running lambda.
            t->deleteLater();
        }
    });
    t->start(10);
}

TEST_F(Asistente, LogInCancelledLeavesTheArgumentsAndHostedFlagNeedsExactOk)
{
    AsignaRutaAnfitrionPrueba(FAccesos.Programa());
    // Replaces the value from SetUp with one that differs only in case. The temporary object
    // writes the file when the statement ends, before the wizard reads it.
    QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("ok"));
    TDatConxBD datos{QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("U"),
                     QStringLiteral("C"), 5, QStringLiteral("D")};
    const TDatConxBD antes = datos;
    QString usuario = QStringLiteral("u");
    QString r[6];
    qint32 id = 7;
    TDateTime fecha = 3.5;
    bool hosting = true;
    // Starts as true, the opposite of what is expected, so the test also fails if the check on the
    // window never runs.
    bool hostingVentana = true;
    // Capturing by reference works because LogInQZ does not return until the window is closed, so
    // these locals are still alive when the lambda runs.
    CancelaAlMostrarse([&](TfrmModLogInMetro &w) { hostingVentana = w.bEsHosting; });
    EXPECT_FALSE(LogInQZ(&datos, &usuario, &id, &fecha, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &hosting, QString(),
                         false, 0, 0, 0, 0, 0, false, nullptr));
    EXPECT_FALSE(hostingVentana);
    EXPECT_EQ(datos, antes);
    EXPECT_EQ(usuario, QStringLiteral("u"));
    EXPECT_EQ(id, 7);
    EXPECT_EQ(fecha, 3.5);
    // The window worked out false for its own flag, yet the caller's variable keeps its true: a
    // cancelled login writes nothing back.
    EXPECT_TRUE(hosting);

    // Without the store the call must fail before any window opens, so no cancel is scheduled for
    // it. A wizard shown here would block the test.
    ASSERT_TRUE(QFile::remove(FAccesos.Almacen()));
    EXPECT_FALSE(LogInQZ(&datos, &usuario, &id, &fecha, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &hosting, QString(),
                         false, 0, 0, 0, 0, 0, false, nullptr));
    ASSERT_FALSE(FSink.Mensajes().isEmpty());
    EXPECT_EQ(FSink.Mensajes().last().ustContenido, QStringLiteral("No fue posible cargar la información de los accesos."));
    AsignaRutaAnfitrionPrueba(QString());
}

TEST_F(Asistente, AgregarAccesoForTheServiceOffersOnlyTheMainFamilyWhateverTheStartMark)
{
    AsignaRutaAnfitrionPrueba(FAccesos.Programa());
    for (const bool noMostrar : {true, false}) {
        SCOPED_TRACE(noMostrar);
        ASSERT_TRUE(TdatModDataQZ10C().ActualizaIniciaProd(noMostrar));
        // Taken after the start mark is written, since that write changes the store too. The
        // comparison at the end then covers only what the cancelled wizard did.
        const QByteArray almacen = FAccesos.BytesAlmacen();
        QString pagina;
        // Each flag starts as the opposite of its expected value, so a check that never ran cannot
        // pass unnoticed.
        bool manto = false, keb = true, dwor = true, vrb = true, agregar = true;
        CancelaAlMostrarse([&](TfrmModLogInMetro &w) {
            pagina = w.PaginaActiva()->objectName();
            manto = w.rdBtnManto->isEnabled();
            keb = w.rdBtnKeb->isEnabled();
            dwor = w.rdBtnDwor->isEnabled();
            vrb = w.rdBtnVrb->isEnabled();
            agregar = w.btnAgregaBD->isVisible();
        });
        qint32 idNuevo = 0;
        qint16 tipo = 0;
        EXPECT_FALSE(AgregarAcceso(fActAut, 0, nullptr, &idNuevo, &tipo));
        // Unlike a cancelled login, which leaves its arguments alone, a cancelled creation changes
        // the id from 0 to -1.
        EXPECT_EQ(idNuevo, -1);
        EXPECT_EQ(pagina, QStringLiteral("pagSelecPrograma"));
        EXPECT_TRUE(manto);
        EXPECT_FALSE(keb);
        EXPECT_FALSE(dwor);
        EXPECT_FALSE(vrb);
        EXPECT_FALSE(agregar);
        EXPECT_EQ(FAccesos.BytesAlmacen(), almacen);
    }
    AsignaRutaAnfitrionPrueba(QString());
}

struct TCasoPantalla
{
    const char *caso;
    QRect marco, disponible, esperado;
};

TEST_F(Asistente, TheFrameStaysInsideTheScreen)
{
    const QRect pantalla(0, 0, 1366, 738);
    // The frame is moved before it is cut. At the right and bottom edges, 1366 - 1058 = 308 and
    // 738 - 543 = 195 give the new corner with the size unchanged. On the 800x600 screen the width
    // of 1058 drops to 800, while the height of 543 fits and stays.
    const TCasoPantalla casos[] = {
        // The wizard centred on a 640x480 host at 0,0.
        {"small host", QRect(-209, -31, 1058, 543), pantalla, QRect(0, 0, 1058, 543)},
        {"right and bottom edges", QRect(900, 500, 1058, 543), pantalla, QRect(308, 195, 1058, 543)},
        {"host larger than the wizard", QRect(154, 97, 1058, 543), pantalla, QRect(154, 97, 1058, 543)},
        {"screen smaller than the wizard", QRect(-209, -31, 1058, 543), QRect(0, 0, 800, 600),
         QRect(0, 0, 800, 543)},
        {"second screen with a panel", QRect(1300, 20, 1058, 543), QRect(1366, 30, 1920, 1050),
         QRect(1366, 30, 1058, 543)},
    };
    for (const TCasoPantalla &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(TfrmModDialAsistente::MarcoEnPantalla(c.marco, c.disponible), c.esperado);
    }

    // The window itself on this screen, from the README's host form and from one near the edges.
    QScreen *s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    const QRect disponible = s->availableGeometry();
    // The second host starts about 300 pixels from the right edge and 200 from the bottom, so most
    // of its 640x480 lies off screen and a wizard centred on it would too.
    for (const QRect &anfitrion : {QRect(0, 0, 640, 480),
                                   QRect(disponible.right() - 300, disponible.bottom() - 200, 640, 480)}) {
        QWidget forma;
        forma.setGeometry(anfitrion);
        forma.show();
        TfrmModLogInMetro w(nullptr, fQZ, &forma, false);
        // Set by hand before showing, because this window is built directly and does not go
        // through Abre.
        w.FPaginaInicial = w.pagInicio;
        w.show();
        Espera(30);
        // Uses the frame and not the client area, so the title bar and borders must fit as well.
        EXPECT_TRUE(disponible.contains(w.frameGeometry()))
            << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width() << "x"
            << w.frameGeometry().height();
        w.act_Cancelar->trigger();
    }
}
} // namespace

namespace {
// What a right press on the title opens.
QStringList MenuDelTitulo(TfrmModLogInMetro &w)
{
    const QPointF punto(2, 2);
    QMouseEvent e(QEvent::MouseButtonPress, punto, w.lblTitulo->mapToGlobal(punto), Qt::RightButton,
                  Qt::RightButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the menu can be inspected on the next line.
    QApplication::sendEvent(w.lblTitulo, &e);
    const bool abierto = w.popTitulo->isVisible();
    const QStringList acciones = Nombres(w.popTitulo->actions());
    // Closed again so that a later call cannot mistake a menu left open for one it opened itself.
    w.popTitulo->hide();
    // An empty list means that the menu did not open, even if it still holds actions from an
    // earlier press.
    return abierto ? acciones : QStringList{};
}

TEST_F(Asistente, TheTitleMenuHoldsTheActionsOfTheButtonsShown)
{
    auto w = Abre(fQZ);
    EXPECT_EQ(MenuDelTitulo(*w), (QStringList{"act_Ayuda", "act_Siguiente", "act_Cancelar"}));

    w->rdBtnBDPropias->setChecked(true);
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagBdProduccion);
    // Finish is missing although this is the last page of the route and its action is enabled
    // there. The menu follows the buttons on show, not just the state of the actions.
    EXPECT_EQ(MenuDelTitulo(*w), (QStringList{"act_Ayuda", "act_Anterior", "act_Cancelar"}));

    w->act_Anterior->trigger();
    w->rdBtnBdNueva->setChecked(true);
    w->act_Siguiente->trigger();
    w->rdBtnBasePers->setChecked(true);
    w->act_Siguiente->trigger();
    w->rdBtnMaria->setChecked(true);
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosConexion);
    // The connection fields are filled before Next, and the check at the end of the test requires
    // that they raised no message.
    w->editServidor->setText(QStringLiteral("localhost"));
    w->editUsuario->setText(QStringLiteral("root"));
    w->editContrasenia->setText(QStringLiteral("x"));
    w->editNombreBD->setText(QStringLiteral("nueva"));
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosAcceso);
    EXPECT_EQ(MenuDelTitulo(*w), (QStringList{"act_Ayuda", "act_Anterior", "act_Finalizar", "act_Cancelar"}));
    // A disabled action is left out.
    w->act_Cancelar->setEnabled(false);
    EXPECT_EQ(Nombres(w->AccionesTitulo()), (QStringList{"act_Ayuda", "act_Anterior", "act_Finalizar"}));
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
}

TEST_F(Asistente, TheCoverFormIsReusedAndFreedAtFinish)
{
    auto w = Abre(fQZ);
    w->MuestraFrmDesHab(10, 20, 100, 50, Qt::red);
    // QPointer turns null when the widget is destroyed, which lets the test detect the deletion
    // without touching a dead object.
    QPointer<QWidget> velo = w->VentanaVelo();
    ASSERT_NE(velo, nullptr);
    // The first two arguments are top and left, in that order, and the size grows by 10 and 20:
    // (10, 20, 100, 50) gives x 20, y 10, width 110 and height 70.
    EXPECT_EQ(velo->geometry(), QRect(20, 10, 110, 70));
    EXPECT_TRUE(velo->isVisible());
    w->MuestraFrmDesHab(30, 40, 200, 60, Qt::blue);
    EXPECT_EQ(w->VentanaVelo(), velo.data());
    EXPECT_EQ(velo->geometry(), QRect(40, 30, 210, 80));
    // Finish is disabled on the start page, and triggering a disabled action does nothing, so it
    // is enabled by hand.
    w->act_Finalizar->setEnabled(true);
    w->act_Finalizar->trigger();
    EXPECT_FALSE(w->FCancelado);
    EXPECT_EQ(velo, nullptr);

    // Freed with the window too.
    auto otra = Abre(fQZ);
    otra->MuestraFrmDesHab(0, 0, 10, 10, Qt::red);
    velo = otra->VentanaVelo();
    // Destroys the window without Finish or Cancel, so here the cover can only be freed by the
    // window's own destruction.
    otra.reset();
    EXPECT_EQ(velo, nullptr);
}
} // namespace

namespace {
TEST_F(Asistente, EveryEngineAndFamilyChoiceHasAPictureOfItsOwn)
{
    auto w = Abre(fQZ);
    QList<QImage> vistas;
    for (QRadioButton *r : {w->rdBtnFirebird, w->rdBtnOracle, w->rdBtnSQL, w->rdBtnMaria, w->rdBtnMySQL,
                            w->rdBtnQZCloud, w->rdBtnManto, w->rdBtnKeb, w->rdBtnDwor, w->rdBtnVrb}) {
        SCOPED_TRACE(r->objectName().toStdString());
        // The picture is found by name: mid(5) drops the rdBtn prefix, so rdBtnFirebird leads to
        // imgFirebird. Renaming a button or its label alone breaks the match.
        auto *imagen = w->findChild<QLabel *>(QStringLiteral("img") + r->objectName().mid(5));
        ASSERT_NE(imagen, nullptr);
        EXPECT_EQ(imagen->parentWidget(), r->parentWidget());
        const QImage img = imagen->pixmap().toImage();
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(48, 48));
        // QImage compares pixels, so two labels with the same drawing are caught even when they
        // hold separate pixmaps. Each picture is compared with those already collected.
        EXPECT_FALSE(vistas.contains(img));
        vistas << img;
    }
}
} // namespace
