// Access maintenance from the login window's lists (delete, consult, modify, test),
// the access information dialog with its QR code, and the export ModificarAcceso.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include "AccesosPrueba.h"
#include "Garvinol.h"
#include "QZDataSet.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "TQZBotonBrillo.h"
#include "TfrmModInfoAccesos.h"
#include "TfrmModLogInMetro.h"
#include "TfrmModRecordarPass.h"
#include "TmodAceptaCancela.h"
#include "catalogos_fixture.h"
#include "datModDataQZ10C.h"
#include "modImplementaGarvinol.h"

namespace {

// The Probar test compares these whole texts. A base that opens but has no tables must give a
// message that is neither of the two, so a change of wording in the window has to be repeated
// here.
const QString FALLA_CONEXION = QStringLiteral("No se ha podido realizar la conexión a la base de datos.");
const QString EXITO = QStringLiteral("La prueba de conexión a la base de datos fue exitosa.");

// Keeps the event loop turning until the time has passed, because a plain sleep would hold back
// the paints, timers and posted events the tests wait for. The wait may run a little over pintMs,
// since the clock is only read between passes.
void Espera(int pintMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < pintMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs pAccion on the access dialog once it is shown modally.
void AlMostrarseInfo(std::function<void(TfrmModInfoAccesos &)> pAccion)
{
    // Has to be armed before the call that opens the dialog: that call does not return until the
    // dialog closes, and the timer fires inside the dialog's own event loop. The timer goes on
    // polling until it meets such a dialog, so each arming needs one dialog of its own, or the
    // action would run on a later one.
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, pAccion] {
        // Gives null while no modal window is up and also while another kind of modal window is,
        // so the polling simply continues past it.
        auto *d = qobject_cast<TfrmModInfoAccesos *>(QApplication::activeModalWidget());
        if (!d)
            return;
        t->stop();
        t->deleteLater();
        // Queued so that the action starts after the timeout handler has returned. With d as the
        // context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, d, [d, pAccion] { pAccion(*d); });
    });
    t->start(10);
}

// Tests here act through the window but check the result through Almacen and BytesAlmacen, which
// go to the stored file. A list that merely looks right on screen is therefore not enough to pass.
class Mantenimiento : public CatalogosGlobales
{
protected:
    void TearDown() override
    {
        // Only the ModificarAcceso test sets the host path, but it is taken back after every test,
        // so an assertion that ends that test early cannot leave the path to the next one.
        AsignaRutaAnfitrionPrueba(QString());
        CatalogosGlobales::TearDown();
    }

    // The window on the own list (or the samples list), shown.
    void AbreLista(TfrmModLogInMetro &w, bool pbolEjemplos)
    {
        // Set before show() so that the wizard stands on the page whose radio buttons decide which
        // list act_Siguiente opens: pagBdEjemplos for the samples, pagBdProduccion for the own
        // accesses.
        w.FPaginaInicial = w.pagInicio;
        w.show();
        Espera(40);
        (pbolEjemplos ? w.rdBtnBDEjemplos : w.rdBtnBDPropias)->setChecked(true);
        w.act_Siguiente->trigger();
    }
    // A right press on the access's item; the menu is closed again.
    static bool ClicDerecho(TfrmModLogInMetro &w, TListaAccesos *pLista, int pintId)
    {
        // An id that is not in the list answers false, so ASSERT_TRUE(ClicDerecho(...)) also
        // asserts that the access is listed.
        QToolButton *b = pLista->BotonDeId(pintId);
        if (!b)
            return false;
        // The signal is emitted directly, with true for the right button. The menu has to open
        // without blocking, because its visibility is read on the next line.
        emit pLista->BotonPulsado(b, true);
        const bool abierto = w.popOpciones->isVisible();
        // Hiding the menu leaves intIdBotonDerecho as it was, and the actions triggered afterwards
        // work on that id.
        w.popOpciones->hide();
        return abierto && w.intIdBotonDerecho == pintId;
    }
    // Makes the window believe it is connected to this access. Delete is disabled only when these
    // data agree with the listed row, the password included, so they have to match what the store
    // holds for it.
    static void EnUso(TfrmModLogInMetro &w, const QString &pustAcceso, const QString &pustBase)
    {
        w.DatCnxBd.ustNombreAcceso = pustAcceso;
        w.DatCnxBd.ustNombreServidor = QString();
        w.DatCnxBd.ustNombreBaseDatos = pustBase;
        w.DatCnxBd.ustUsuarioBD = QStringLiteral("SYSDBA");
        w.DatCnxBd.ustContraseniaBD = QStringLiteral("clave");
        w.DatCnxBd.intProveBaseDatos = 3;
    }
    // Opens a data module of its own, so the value comes from the store and not from the rows the
    // window already loaded. An invalid QVariant means that the family has no list or the id has
    // no row; the delete test relies on the second. Only fQZ and fKEB may be asked, since any
    // other family would be searched by the KEB key.
    static QVariant Almacen(TTipoPadre pFamilia, int pintId, const QString &pustCampo)
    {
        TdatModDataQZ10C d;
        d.AbreConx();
        TQZDataSet *l = d.Lista(pFamilia);
        const QString id = pFamilia == fQZ ? QStringLiteral("ID_CONEXIONES_QZ") : QStringLiteral("ID_CONEXIONES_KEB");
        if (!l || !l->Locate(id, {pintId}))
            return {};
        return l->Valor(pustCampo);
    }
    // The id returned is the one the Probar test puts in intIdBotonDerecho.
    int Acceso(TTipoPadre pFamilia, const TAccesoPrueba &a, const QString &pustNombre)
    {
        return TdatModDataQZ10C().AgregaDatosAccesoCDS(pFamilia, a.motor, QString(), pustNombre, a.servidor, a.base,
                                                       a.usuario, a.clave, false);
    }

    TAccesosPrueba FAccesos;
    // Collects the messages and answers them with the button given to Pulsa, so no message box
    // waits for a user.
    TSinkMensajes FSink;
};

// ---- the menu ----

TEST_F(Mantenimiento, TheAccessInUseCannotBeDeletedOnEitherList)
{
    // Each pass builds its own window, so the connection set by EnUso for one list does not reach
    // the other.
    for (bool ejemplos : {false, true}) {
        SCOPED_TRACE(ejemplos);
        TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
        if (ejemplos)
            EnUso(w, QStringLiteral("Ejemplo QZ"), QStringLiteral("ejemplo"));
        else
            EnUso(w, QStringLiteral("Planta Norte"), QStringLiteral("norte"));
        AbreLista(w, ejemplos);
        TListaAccesos *lista = ejemplos ? w.lstBdEjemplos : w.lstBdProduccion;
        // The fixture does not know the id of the sample access, so it is read from the tooltip of
        // its button, where the list keeps the id as text.
        const int enUso = ejemplos ? lista->Elemento(0)->findChild<QToolButton *>()->toolTip().toInt()
                                   : FAccesos.IdPrimerQZ();
        ASSERT_TRUE(ClicDerecho(w, lista, enUso));
        EXPECT_FALSE(w.act_Eliminar->isEnabled());
        QStringList textos;
        for (QAction *a : w.popOpciones->actions())
            textos << a->text();
        EXPECT_EQ(textos, (QStringList{"&Eliminar", "&Modificar", "Co&nsultar", "Probar conexión"}));
        // The second own access keeps Delete enabled, which shows that the rule concerns one
        // access and not the whole list. The samples list has a single entry, so there is nothing
        // to compare there.
        if (!ejemplos) {
            ASSERT_TRUE(ClicDerecho(w, lista, FAccesos.IdSegundoQZ()));
            EXPECT_TRUE(w.act_Eliminar->isEnabled());
        }
        // Another password is another access.
        w.DatCnxBd.ustContraseniaBD = QStringLiteral("otra");
        ASSERT_TRUE(ClicDerecho(w, lista, enUso));
        EXPECT_TRUE(w.act_Eliminar->isEnabled());
    }
}

TEST_F(Mantenimiento, DeleteAsksAndRemovesTheRowFromTheFileAndTheList)
{
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    AbreLista(w, false);
    const int sur = FAccesos.IdSegundoQZ();
    ASSERT_TRUE(ClicDerecho(w, w.lstBdProduccion, sur));

    // Taken after the window has opened and the menu has been used, so only a write made by the
    // refused deletion could make the bytes differ.
    const QByteArray antes = FAccesos.BytesAlmacen();
    // The answer must be set before the trigger, because the question is asked and answered within
    // it.
    FSink.Pulsa(btNo);
    w.act_Eliminar->trigger();
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_EQ(FSink.Mensajes()[0].ustInstruccion, QStringLiteral("¿Eliminar el acceso seleccionado?"));
    EXPECT_EQ(FSink.Mensajes()[0].ustContenido,
              QStringLiteral("¿Confirma que desea eliminar el acceso a la base de datos \"Planta Sur\"?"));
    EXPECT_EQ(FAccesos.BytesAlmacen(), antes);
    EXPECT_NE(w.lstBdProduccion->BotonDeId(sur), nullptr);

    FSink.Limpia();
    FSink.Pulsa(btYes);
    w.act_Eliminar->trigger();
    EXPECT_EQ(FSink.Mensajes().size(), 1);
    // The invalid value says the row is gone, and the next check that its neighbour was left
    // alone.
    EXPECT_FALSE(Almacen(fQZ, sur, QStringLiteral("ACCESO_CONEXIONES_QZ")).isValid());
    EXPECT_EQ(Almacen(fQZ, FAccesos.IdPrimerQZ(), QStringLiteral("ACCESO_CONEXIONES_QZ")).toString(),
              QStringLiteral("Planta Norte"));
    EXPECT_EQ(w.lstBdProduccion->BotonDeId(sur), nullptr);
    EXPECT_EQ(w.lstBdProduccion->Cuenta(), 1);
    // One access remains, so the page stays; the next test covers the list that becomes empty.
    EXPECT_EQ(w.PaginaActiva(), w.pagBdProduccion);
}

TEST_F(Mantenimiento, DeletingTheLastShownAccessReturnsToTheStartPage)
{
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    AbreLista(w, true);
    // With more than one sample the deletion would not empty the list, and the rest of the test
    // would prove nothing.
    ASSERT_EQ(w.lstBdEjemplos->Cuenta(), 1);
    const int id = w.lstBdEjemplos->Elemento(0)->findChild<QToolButton *>()->toolTip().toInt();
    ASSERT_TRUE(ClicDerecho(w, w.lstBdEjemplos, id));
    FSink.Pulsa(btYes);
    w.act_Eliminar->trigger();
    // The question comes first and the notice of the empty list second, which is why the checks
    // below read index 1.
    ASSERT_EQ(FSink.Mensajes().size(), 2);
    EXPECT_EQ(FSink.Mensajes()[1].Tipo, itWarning);
    EXPECT_TRUE(FSink.Mensajes()[1].ustContenido.startsWith(
        QStringLiteral("No existe ningún acceso a una base de datos. Oprima el botón Agregar")));
    EXPECT_EQ(w.PaginaActiva(), w.pagInicio);
    // These visibility checks only mean something because AbreLista has shown the window: a child
    // of a hidden window always answers false to isVisible().
    EXPECT_TRUE(w.btnSiguiente->isVisible());
    EXPECT_TRUE(w.btnSiguiente->isEnabled());
    EXPECT_FALSE(w.btnAnterior->isVisible());
    EXPECT_FALSE(w.btnFinalizar->isVisible());
    EXPECT_TRUE(w.rdBtnBDEjemplos->isChecked());
}

TEST_F(Mantenimiento, AddTakesTheCreationRouteAndRemembersTheSamplesChoice)
{
    for (bool ejemplos : {false, true}) {
        TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
        AbreLista(w, ejemplos);
        // click() works on a hidden button too, so its visibility is asserted first.
        ASSERT_TRUE(w.btnAgregaBD->isVisible());
        w.btnAgregaBD->click();
        EXPECT_EQ(w.PaginaActiva(), w.pagCrearBase);
        EXPECT_FALSE(w.btnAgregaBD->isVisible());
        EXPECT_TRUE(w.btnSiguiente->isEnabled());
        EXPECT_EQ(w.bolCreandoBdEjemplo, ejemplos);
        // Going back has to return to the list the user came from, so the choice must survive the
        // visit to pagCrearBase.
        w.act_Anterior->trigger();
        EXPECT_EQ(w.PaginaActiva(), ejemplos ? w.pagBdEjemplos : w.pagBdProduccion);
    }
}

// ---- consult and modify ----

TEST_F(Mantenimiento, ConsultThenModifyRewritesTheRowAndReloadsTheList)
{
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    AbreLista(w, false);
    const int sur = FAccesos.IdSegundoQZ();
    ASSERT_TRUE(ClicDerecho(w, w.lstBdProduccion, sur));
    const QByteArray antes = FAccesos.BytesAlmacen();

    // Set by the action itself. Without it, a dialog that never opened would skip the expectations
    // inside the lambda and still pass.
    bool visto = false;
    AlMostrarseInfo([&](TfrmModInfoAccesos &d) {
        visto = true;
        EXPECT_TRUE(d.ActivarSoloCerrar());
        EXPECT_EQ(d.lblNombreAcceso->text(), QStringLiteral("Planta Sur"));
        EXPECT_EQ(d.lblBD->text(), QStringLiteral("sur"));
        EXPECT_FALSE(d.lblFecha->text().isEmpty());
        // Closing the dialog is what lets act_ConsultarInfo->trigger() return.
        d.act_Cerrar->trigger();
    });
    w.act_ConsultarInfo->trigger();
    EXPECT_TRUE(visto);

    AlMostrarseInfo([&](TfrmModInfoAccesos &d) {
        d.editDescAcceso->setText(QStringLiteral("cambiada"));
        d.act_Cancelar->trigger();
    });
    w.act_ModificarDatos->trigger();
    // The copy was taken before the consultation, so this one comparison covers both it and the
    // cancelled change.
    EXPECT_EQ(FAccesos.BytesAlmacen(), antes);

    AlMostrarseInfo([&](TfrmModInfoAccesos &d) {
        EXPECT_FALSE(d.ActivarSoloCerrar());
        EXPECT_EQ(d.editNombreAcceso->text(), QStringLiteral("Planta Sur"));
        d.editDescAcceso->setText(QStringLiteral("Turno de noche"));
        d.editServidor->setText(QStringLiteral("srv-2"));
        // The quote would break a text pasted unescaped into a statement, and the ñ would be lost
        // in a narrow encoding.
        d.editContrasenia->setText(QStringLiteral("nueva'ñ"));
        d.act_Aceptar->trigger();
    });
    w.act_ModificarDatos->trigger();
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_EQ(Almacen(fQZ, sur, QStringLiteral("DESC_CONEXIONES_QZ")).toString(), QStringLiteral("Turno de noche"));
    EXPECT_EQ(Almacen(fQZ, sur, QStringLiteral("SERVIDOR_BD_CONEXIONES_QZ")).toString(), QStringLiteral("srv-2"));
    EXPECT_EQ(Almacen(fQZ, sur, QStringLiteral("CONTRASENIA_CONEXIONES_QZ")).toString(), QStringLiteral("nueva'ñ"));
    // The button is looked up again, since the list was reloaded and pointers to its earlier items
    // may no longer hold.
    QToolButton *b = w.lstBdProduccion->BotonDeId(sur);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget()->findChild<QLabel *>(QStringLiteral("lblDescripcion"))->text(),
              QStringLiteral("Turno de noche"));
}

TEST_F(Mantenimiento, AStoreLockedElsewhereKeepsTheDialogOpenWithItsMessage)
{
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    AbreLista(w, false);
    ASSERT_TRUE(ClicDerecho(w, w.lstBdProduccion, FAccesos.IdSegundoQZ()));
    const QByteArray antes = FAccesos.BytesAlmacen();
    // The name must be the store's path plus ".lock", the same lock the store takes when writing;
    // it stays held for as long as the dialog is open.
    QLockFile otro(FAccesos.Almacen() + QStringLiteral(".lock"));
    ASSERT_TRUE(otro.lock());
    bool siguioAbierto = false;
    AlMostrarseInfo([&](TfrmModInfoAccesos &d) {
        d.editDescAcceso->setText(QStringLiteral("no se guarda"));
        d.act_Aceptar->trigger();
        // Read inside the action, between the refused acceptance and the cancel, as the dialog is
        // closed by the time trigger() returns. The cancel is needed because the refused save
        // leaves the dialog open.
        siguioAbierto = d.isVisible();
        d.act_Cancelar->trigger();
    });
    w.act_ModificarDatos->trigger();
    otro.unlock();
    EXPECT_TRUE(siguioAbierto);
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_EQ(FSink.Mensajes()[0].ustContenido, QStringLiteral("No fue posible modificar información de la conexión."));
    EXPECT_EQ(FAccesos.BytesAlmacen(), antes);
}

// ---- Probar ----

TEST_F(Mantenimiento, TestingAnAccessFollowsItsFamilysOrder)
{
    TFbTemporal vacia; // opens, but holds no tables
    TAccesoPrueba a;
    a.AsignaDe(vacia);
    const int idQZ = Acceso(fQZ, a, QStringLiteral("Sin tablas QZ"));
    const int idKeb = Acceso(fKEB, a, QStringLiteral("Sin tablas KEB"));
    TAccesoPrueba perdida = a;
    // A file name inside the temporary folder that nobody creates, so the connection itself fails,
    // unlike the base without tables.
    perdida.base = vacia.Carpeta() + QStringLiteral("/no_existe");
    const int idPerdida = Acceso(fKEB, perdida, QStringLiteral("Perdida"));
    vacia.Db().close();

    struct Caso { TTipoPadre familia; int id; bool exito; };
    // Both accesses lead to the same empty base, so only the family differs. For fQZ the success
    // text comes first and a second message about the base follows; for fKEB there is a single
    // message, and it is neither the success nor the connection failure.
    for (const Caso &c : {Caso{fKEB, idKeb, false}, Caso{fQZ, idQZ, true}}) {
        SCOPED_TRACE(int(c.familia));
        FSink.Limpia();
        TfrmModLogInMetro w(nullptr, c.familia, nullptr, false);
        // Takes the place of the right press, so the window need not be shown and the access need
        // not be in its list.
        w.intIdBotonDerecho = c.id;
        w.act_Probar->trigger();
        const QStringList m = FSink.Contenidos();
        if (c.exito) {
            ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
            EXPECT_EQ(m[0], EXITO);
            EXPECT_NE(m[1], EXITO);
        } else {
            ASSERT_EQ(m.size(), 1) << m.join(u'\n').toStdString();
            EXPECT_NE(m[0], EXITO);
            EXPECT_NE(m[0], FALLA_CONEXION);
        }
    }
    FSink.Limpia();
    TfrmModLogInMetro w(nullptr, fKEB, nullptr, false);
    w.intIdBotonDerecho = idPerdida;
    w.act_Probar->trigger();
    EXPECT_EQ(FSink.Contenidos(), QStringList{FALLA_CONEXION});
}

// ---- the dialog ----

TEST(InfoAccesos, PayloadOfEveryFamily)
{
    // The text is a family tag followed by engine, server, user, password and base, with "&&&"
    // before the engine and after every value. fAdmin and fActAut have no tag, so theirs starts
    // with the separator; fQZ with engine 0 gives "?QZ1?&&&0&&&srv&&&" and so on.
    struct Caso { TTipoPadre familia; int motor; const char *esperado; };
    const Caso casos[] = {
        {fQZ, 0, "?QZ1?&&&0&&&srv&&&usr&&&pw&&&bd&&&"},
        {fKEB, 5, "?KEB?&&&5&&&srv&&&usr&&&pw&&&bd&&&"},
        {fVrbQZ, 6, "?VRB?&&&6&&&srv&&&usr&&&pw&&&bd&&&"},
        {fDWO, 8, "?DWO?&&&8&&&srv&&&usr&&&pw&&&bd&&&"},
        {fAdmin, 0, "&&&0&&&srv&&&usr&&&pw&&&bd&&&"},
        {fKlumar, 1, "?KLR?&&&1&&&srv&&&usr&&&pw&&&bd&&&"},
        {fActAut, 2, "&&&2&&&srv&&&usr&&&pw&&&bd&&&"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TfrmModInfoAccesos::TextoCodigoQR(c.familia, c.motor, QStringLiteral("srv"), QStringLiteral("usr"),
                                                    QStringLiteral("pw"), QStringLiteral("bd")),
                  QString::fromUtf8(c.esperado))
            << int(c.familia);
}

TEST(InfoAccesos, TheCodeDecodesBackToThePayload)
{
    // The password holds characters of the payload's own syntax and a non-ASCII letter, so the
    // round trip also shows that they pass through unescaped and as UTF-8.
    const QString texto = TfrmModInfoAccesos::TextoCodigoQR(fQZ, 5, QStringLiteral("db.example.com"),
                                                            QStringLiteral("planta"), QStringLiteral("a&b?ñ"),
                                                            QStringLiteral("QZ_Norte"));
    const QImage img = TfrmModInfoAccesos::ImagenCodigoQR(texto);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), img.height());
    // The two outer rings of modules are white, and the code starts inside them.
    for (int i = 0; i < img.width(); ++i)
        for (int borde : {0, 1, img.width() - 2, img.width() - 1}) {
            EXPECT_EQ(img.pixel(i, borde), qRgb(255, 255, 255));
            EXPECT_EQ(img.pixel(borde, i), qRgb(255, 255, 255));
        }
    // The corner of a finder pattern, which is dark in every QR code. The image has one pixel per
    // module, so two white rings put that corner at (2, 2).
    EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 0));

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("codigo.png"));
    // One pixel per module is too fine for the reader. The default scaling does not smooth, so the
    // modules keep hard edges: a 37-pixel image becomes 296 pixels wide.
    ASSERT_TRUE(img.scaled(img.width() * 8, img.height() * 8).save(png));
    QProcess zbar;
    // --raw prints the text without the name of the symbology, and -q leaves out the statistics.
    // The line end that zbarimg adds is trimmed below.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    ASSERT_TRUE(zbar.waitForFinished(30000)) << "zbarimg (zbar-tools) is needed";
    ASSERT_EQ(zbar.exitCode(), 0) << zbar.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), texto);
}

class InfoAccesosVista : public CatalogosGlobales
{
protected:
    // The family and the read-only flag are set before LlenaDatos, so the filling sees both. The
    // dialog is returned unshown, which is why the tests ask isHidden() and not isVisible().
    std::unique_ptr<TfrmModInfoAccesos> Dialogo(TTipoPadre pFamilia, int pintMotor, bool pbolSoloMuestra,
                                                const QString &pustDesc = QStringLiteral("desc"))
    {
        std::unique_ptr<TfrmModInfoAccesos> d(TfrmModInfoAccesos::CreaInfoAccesos(nullptr, nullptr));
        d->AsignaActivarSoloCerrar(pbolSoloMuestra);
        d->FSistPadre = pFamilia;
        d->LlenaDatos(pintMotor, 7, pustDesc, QStringLiteral("Acceso"), QStringLiteral("srv"), QStringLiteral("bd"),
                      QStringLiteral("usr"), QStringLiteral("pw"), QStringLiteral("01/02/2026"), pbolSoloMuestra);
        return d;
    }
};

TEST_F(InfoAccesosVista, TheCodeGroupOnlyInTheReadOnlyViewOfNetworkedAccesses)
{
    // The group needs three things at once: the read-only view, a family among fQZ, fVrbQZ and
    // fKlumar, and an engine other than 1 or 2. fKEB and fDWO stay without it even with engines 6
    // and 0, which give fQZ the group.
    struct Caso { TTipoPadre familia; int motor; bool soloMuestra; bool grupo; };
    const Caso casos[] = {
        {fQZ, 2, true, false},   {fQZ, 1, true, false},   {fQZ, 6, true, true},    {fQZ, 0, true, true},
        {fVrbQZ, 5, true, true}, {fKlumar, 8, true, true}, {fQZ, 6, false, false}, {fVrbQZ, 5, false, false},
        {fKEB, 6, true, false},  {fDWO, 0, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("familia %1 motor %2 %3").arg(int(c.familia)).arg(c.motor).arg(c.soloMuestra).toStdString());
        auto d = Dialogo(c.familia, c.motor, c.soloMuestra);
        EXPECT_EQ(!d->grpCodigoQR->isHidden(), c.grupo);
        // fQZ with engine 6 is 680 high when consulted and 400 when modified; with engine 2 the
        // consulted dialog drops to 370, as there is no group to make room for.
        EXPECT_EQ(d->height(), c.grupo ? 680 : (c.soloMuestra ? 370 : 400));
        EXPECT_EQ(d->pnlBtnsDer->width(), c.soloMuestra ? 120 : 175);
        EXPECT_TRUE(d->QRCodeBitmap.isNull());
        if (!c.grupo)
            continue;
        EXPECT_TRUE(d->lblExplicaQR->text().contains(c.familia == fQZ ? QStringLiteral("QZmobile v.10")
                                                                      : QStringLiteral("QZ Solicitudes")));
        // Drawn only on request, and gone when the dialog closes.
        EXPECT_TRUE(d->pbCodigoQR->Imagen().isNull());
        d->btnMostrarQR->click();
        EXPECT_FALSE(d->QRCodeBitmap.isNull());
        // The server, user, password and base must repeat the fixed values that Dialogo passes to
        // LlenaDatos.
        EXPECT_EQ(d->QRCodeBitmap, TfrmModInfoAccesos::ImagenCodigoQR(TfrmModInfoAccesos::TextoCodigoQR(
                                       c.familia, c.motor, QStringLiteral("srv"), QStringLiteral("usr"),
                                       QStringLiteral("pw"), QStringLiteral("bd"))));
        d->act_Cerrar->trigger();
        EXPECT_TRUE(d->QRCodeBitmap.isNull());
        EXPECT_TRUE(d->pbCodigoQR->Imagen().isNull());
    }
}

TEST_F(InfoAccesosVista, EngineTextsAndTheDescription)
{
    // Engine 4 has no name of its own and gets the fallback text. The label trims the description,
    // while the edit keeps its blanks so that the user sees what is stored.
    for (bool soloMuestra : {true, false}) {
        auto d = Dialogo(fQZ, 4, soloMuestra, QStringLiteral("  con blancos  "));
        if (soloMuestra) {
            EXPECT_EQ(d->lblProveedor->text(), QStringLiteral("Otro no especificado."));
            EXPECT_EQ(d->lblDescAcceso->text(), QStringLiteral("con blancos"));
            EXPECT_TRUE(d->grpModifica->isHidden());
            EXPECT_EQ(d->Titulo(), QStringLiteral("Información de la conexión."));
        } else {
            EXPECT_EQ(d->editProveedor->text(), QStringLiteral("Otro no especificado."));
            EXPECT_EQ(d->editDescAcceso->text(), QStringLiteral("  con blancos  "));
            EXPECT_TRUE(d->grpConsulta->isHidden());
            EXPECT_EQ(d->Titulo(), QStringLiteral("Modificar información de la conexión."));
            EXPECT_EQ(d->editContrasenia->echoMode(), QLineEdit::Password);
            EXPECT_EQ(d->editDescAcceso->maxLength(), 120);
            EXPECT_EQ(d->editUsuario->maxLength(), 64);
        }
    }
    const std::pair<int, const char *> motores[] = {{0, "Servidor de SQL Server"}, {1, "Servidor de ORACLE"},
                                                    {2, "Servidor de Firebird"},   {5, "Servidor de MariaDB"},
                                                    {6, "Servidor de MySQL"},      {8, "Servidor de QZcloud"}};
    for (const auto &[motor, texto] : motores)
        EXPECT_EQ(TfrmModInfoAccesos::TextoProveedor(motor), QString::fromUtf8(texto));
}

// The whole title shows in its label: the bar gives the wrapped lines the room they need.
void RevisaTituloEntero(TfrmModDialAceptaCancela &d)
{
    // Heights are only final once the dialog has been shown and laid out.
    d.show();
    Espera(20);
    QLabel *l = d.lblTitulo;
    EXPECT_FALSE(l->text().isEmpty());
    // Every line of the text below the top margin (the bottom margin may be used).
    const QMargins m = l->contentsMargins();
    // With margins of 5 above and below and a wrapped height of 50, the text itself needs 40; a
    // label 45 high leaves exactly 40 under its top margin and passes.
    EXPECT_GE(l->height() - m.top(), l->heightForWidth(l->width()) - m.top() - m.bottom())
        << l->text().toStdString();
    // bottom() is the last row inside the label, so one more gives the height the bar must reach.
    EXPECT_GE(d.pgBar->height(), l->geometry().bottom() + 1) << l->text().toStdString();
}

TEST_F(InfoAccesosVista, TheTitlesShowWholeAndTheModifyViewIs400High)
{
    for (bool soloMuestra : {true, false}) {
        SCOPED_TRACE(soloMuestra);
        auto d = Dialogo(fQZ, 2, soloMuestra);
        RevisaTituloEntero(*d);
        if (!soloMuestra)
            EXPECT_EQ(d->height(), 400);
    }
    TfrmModRecordarPass recordar;
    recordar.AsignaTitulo(QStringLiteral("Recuperar contraseña"));
    RevisaTituloEntero(recordar);
    // A short title keeps the one-line bar, the extra lines add theirs.
    TfrmModDialAceptaCancela corto;
    corto.AsignaTitulo(QStringLiteral("Corto"));
    EXPECT_EQ(corto.pgBar->height(), 28);
    corto.AsignaTitulo1(QStringLiteral("uno"));
    corto.AsignaTitulo2(QStringLiteral("dos"));
    // The two extra lines add 50 to the 28 of the single line, 25 each.
    EXPECT_EQ(corto.pgBar->maximumHeight(), 78);
}

// ---- ModificarAcceso ----

TEST_F(Mantenimiento, ModificarAccesoFindsTheFamilysAccess)
{
    // The exported function takes no store as a parameter, so the host path has to point at the
    // program folder of this test first. TearDown takes it back.
    AsignaRutaAnfitrionPrueba(FAccesos.Programa());
    TAccesoPrueba a;
    a.base = QStringLiteral("reportes");
    a.usuario = QStringLiteral("SYSDBA");
    a.motor = 5;
    // Stored under fVrbQZ but asked for as fKlumar below: the two families share their accesses.
    const int idVrb = TdatModDataQZ10C().AgregaDatosAccesoCDS(fVrbQZ, 5, QString(), QStringLiteral("Reportes"),
                                                               QStringLiteral("srv"), a.base, a.usuario, QString(),
                                                               false);
    // An unknown id and the families without accesses answer false without a message or a dialog,
    // so no action is armed for them.
    EXPECT_FALSE(ModificarAcceso(fQZ, 999, 0, true, nullptr));
    for (TTipoPadre f : {fAdmin, fActAut})
        EXPECT_FALSE(ModificarAcceso(f, 1, 0, true, nullptr));
    EXPECT_TRUE(FSink.Mensajes().isEmpty());

    QString nombre;
    bool soloCerrar = false;
    AlMostrarseInfo([&](TfrmModInfoAccesos &d) {
        nombre = d.lblNombreAcceso->text();
        soloCerrar = d.act_Cerrar->isVisible() && !d.act_Aceptar->isVisible();
        d.act_Cerrar->trigger();
    });
    // Closing the read-only view counts as success, whereas the cancelled modification below
    // answers false.
    EXPECT_TRUE(ModificarAcceso(fKlumar, idVrb, 0, true, nullptr));
    EXPECT_EQ(nombre, QStringLiteral("Reportes"));
    EXPECT_TRUE(soloCerrar);

    AlMostrarseInfo([&](TfrmModInfoAccesos &d) {
        nombre = d.editNombreAcceso->text();
        d.act_Cancelar->trigger();
    });
    EXPECT_FALSE(ModificarAcceso(fQZ, FAccesos.IdSegundoQZ(), 0, false, nullptr));
    EXPECT_EQ(nombre, QStringLiteral("Planta Sur"));
}

} // namespace
