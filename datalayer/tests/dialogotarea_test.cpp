/*
 * Drives the message and progress dialogs through two presenters and checks what the caller gets
 * back. With the real dialog the call blocks in a modal loop, so an action is armed first with
 * AlAparecer, runs when the dialog is up and presses a button; the checks follow once the call has
 * returned. With TSinkMensajes no window is needed: presses are queued beforehand and each message
 * takes the next one. The presenter is state shared by the whole process, so a scoped object holds
 * it during a test. Common buttons return fixed ids (OK 1, Cancel 2, Retry 4, Yes 6, No 7, Close
 * 8), custom captions their zero-based index.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include "QZError.h"
#include "QZPruebas.h"
#include "TDialogoTarea.h"
#include "grDialAdvMessage.h"

namespace {
// Installs the real dialog for the test's lifetime.
struct DialogoReal
{
    // Tying the presenter to a scope means the destructor clears it even when an assertion leaves
    // the test early.
    DialogoReal() { InstalaDialogoMensajes(); }
    ~DialogoReal() { AsignaPresentadorMensajes({}); }
};

// Runs pAccion on the modal task dialog once it is on screen.
void AlAparecer(std::function<void(TDialogoTarea *)> pAccion)
{
    // Must be called before the dialog function, because that one does not return until the dialog
    // closes; the timer keeps ticking inside the dialog's own event loop. The action is copied
    // into the lambda since it runs after this function has returned, while the locals a test
    // captures by reference are still alive during its blocked call.
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, pAccion] {
        if (auto *d = qobject_cast<TDialogoTarea *>(QApplication::activeModalWidget())) {
            // Stopping first keeps the action from running twice if it processes events itself.
            // The deletion is deferred because this lambda runs inside the timer's own signal.
            t->stop();
            t->deleteLater();
            pAccion(d);
        }
    });
    t->start();
}

// Buttons are found by object name, which for the common ones is the name of their constant. The
// ASSERT returns from this helper only, so the test that called it goes on.
void Pulsa(TDialogoTarea *d, const char *pNombre)
{
    auto *b = d->findChild<QPushButton *>(QString::fromLatin1(pNombre));
    ASSERT_NE(b, nullptr) << pNombre;
    b->click();
}

const QStringList kTres{QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")};
} // namespace

TEST(DialogoTarea, ClicsEnElDialogoReal)
{
    DialogoReal real;
    QString titulo, instruccion;
    // The dialog can only be reached while the call is blocked, so what it shows is copied to
    // locals and compared afterwards.
    AlAparecer([&](TDialogoTarea *d) {
        titulo = d->windowTitle();
        instruccion = d->findChild<QLabel *>(QStringLiteral("lblInstruccion"))->text();
        Pulsa(d, "btYes");
    });
    // The empty title is filled from the icon: itConfirmation gives "Confirmar". The 6 that comes
    // back is the id of btYes.
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, QStringLiteral("¿Borrar?"), {}, itConfirmation, {btYes, btNo}, {}, 6), 6);
    EXPECT_EQ(titulo, QStringLiteral("Confirmar"));
    EXPECT_EQ(instruccion, QStringLiteral("¿Borrar?"));

    // The default names no shown button: No starts focused.
    QString enfocado;
    // Each dialog needs an AlAparecer of its own, since a timer serves one dialog and then goes
    // away.
    AlAparecer([&](TDialogoTarea *d) {
        enfocado = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        Pulsa(d, "btNo");
    });
    EXPECT_EQ(AdvMessageDlg(nullptr, QStringLiteral("Mío"), {}, {}, itConfirmation, {btYes, btNo}, {}, 2), 7);
    EXPECT_EQ(enfocado, QStringLiteral("btNo"));

    // Custom captions: the second one starts focused, the 0-based index comes back.
    for (int i = 0; i < 3; ++i) {
        // Declared inside the loop so that each round starts empty; otherwise the second round
        // would compare six captions with three.
        QStringList captions;
        AlAparecer([&](TDialogoTarea *d) {
            enfocado = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            for (int id : d->IdsBotones())
                captions << d->Boton(id)->text();
            // The object name carries the index, so i = 2 presses btnPersonalizado2 and the call
            // must return 2. The temporary byte array lives until the whole statement ends, which
            // covers the use of its pointer in Pulsa.
            Pulsa(d, QStringLiteral("btnPersonalizado%1").arg(i).toLatin1().constData());
        });
        // With captions the default is an index too: 1 focuses "Dos" in all three rounds,
        // whichever button is then pressed.
        EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btNo}, kTres, 1), i);
        EXPECT_EQ(enfocado, QStringLiteral("btnPersonalizado1"));
        EXPECT_EQ(captions, kTres) << "the set is ignored with custom captions";
    }

    // The next call is not shifted by the custom buttons before it.
    AlAparecer([&](TDialogoTarea *d) { Pulsa(d, "btCancel"); });
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itWarning, {btOK, btCancel}, {}, 1), 2);
    AlAparecer([&](TDialogoTarea *d) { Pulsa(d, "btOK"); });
    AdvMessage(nullptr, QStringLiteral("hecho"), itInformation);
}

TEST(DialogoTarea, EscapeSoloCierraConCancelarOCerrar)
{
    DialogoReal real;
    bool seguia = false;
    AlAparecer([&](TDialogoTarea *d) {
        // With only Yes and No there is no button that Escape could stand for, so the dialog must
        // still be visible; the press on btYes is then what lets the blocked call return.
        QTest::keyClick(d, Qt::Key_Escape);
        seguia = d->isVisible();
        Pulsa(d, "btYes");
    });
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btNo}, {}, 6), 6);
    EXPECT_TRUE(seguia) << "a Yes/No question waits for an answer";
    // Escape counts as Cancel and gives 2, although the default was Retry (4).
    AlAparecer([&](TDialogoTarea *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btRetry, btCancel}, {}, 4), 2);
    // Closing the window takes the Close button when there is no Cancel, giving 8 and not the
    // default 6.
    AlAparecer([&](TDialogoTarea *d) { d->close(); });
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btClose}, {}, 6), 8);
}

TEST(DialogoTarea, TextoExpandidoYVerificacion)
{
    DialogoReal real;
    QStringList textos;
    bool detalleVisible = true;
    // The order of the steps matters: caption and visibility are read before the click on
    // btnExpandir and again after it, so textos holds the caption in both states.
    AlAparecer([&](TDialogoTarea *d) {
        auto *t = d->findChild<QToolButton *>(QStringLiteral("btnExpandir"));
        auto *detalle = d->findChild<QLabel *>(QStringLiteral("lblTextoExpandido"));
        textos << t->text();
        detalleVisible = detalle->isVisible();
        t->click();
        textos << t->text() << detalle->text();
        // Visibility is stored as text so that it fits in the same list; "1" means the detail is
        // shown after the click.
        textos << QString::number(detalle->isVisible());
        d->findChild<QCheckBox *>(QStringLiteral("chkVerificacion"))->setChecked(true);
        Pulsa(d, "btOK");
    });
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, QStringLiteral("c"), itError, {btOK}, {}, 1, QStringLiteral("pila"),
                            QStringLiteral("No volver a mostrar")),
              1);
    EXPECT_FALSE(detalleVisible);
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Ver más..."), QStringLiteral("Ocultar"), QStringLiteral("pila"),
                                   QStringLiteral("1")}));
    // The state of the check box outlives the dialog in this global, which is where a caller reads
    // it after the call.
    EXPECT_TRUE(TaskDialog_Checked);

    // Both start as true so that the false values expected below can only come from the action
    // having run.
    bool toggle = true, check = true;
    AlAparecer([&](TDialogoTarea *d) {
        toggle = d->findChild<QToolButton *>(QStringLiteral("btnExpandir"))->isVisible();
        check = d->findChild<QCheckBox *>(QStringLiteral("chkVerificacion"))->isVisible();
        Pulsa(d, "btOK");
    });
    AdvMessageDlg(nullptr, {}, {}, QStringLiteral("c"), itError, {btOK}, {}, 1);
    EXPECT_FALSE(toggle);
    EXPECT_FALSE(check);
    // The earlier call left the global true, so this shows that a dialog without a verification
    // text resets it.
    EXPECT_FALSE(TaskDialog_Checked);
}

TEST(DialogoTarea, AsignacionesSobreElDialogo)
{
    // The dialog is never shown here; the assignments are tried directly on it, and the later
    // steps rely on the title left by the earlier ones.
    TDialogoTarea d;
    Asigna_Titulo(d, {});
    EXPECT_TRUE(d.Titulo().isEmpty());
    Asigna_Icono(d, itShield);
    EXPECT_TRUE(d.Titulo().isEmpty()) << "the shield has no default title";
    // An icon supplies its default title only while the title is empty. After "Propio" is set, the
    // error icon no longer changes it, and assigning an empty title does not erase it either.
    Asigna_Icono(d, itWarning);
    EXPECT_EQ(d.Titulo(), QStringLiteral("Advertencia"));
    Asigna_Titulo(d, QStringLiteral("Propio"));
    Asigna_Icono(d, itError);
    EXPECT_EQ(d.Titulo(), QStringLiteral("Propio"));
    Asigna_Titulo(d, {});
    EXPECT_EQ(d.Titulo(), QStringLiteral("Propio"));

    // Each call replaces the set of its own kind instead of adding to it: after {btRetry} only id
    // 4 is left, and after the second list of captions only "c".
    Asigna_CommonButtons(d, {btYes, btNo, btClose});
    EXPECT_EQ(d.IdsBotones(), (QList<int>{6, 7, 8}));
    Asigna_CommonButtons(d, {btRetry});
    EXPECT_EQ(d.IdsBotones(), (QList<int>{4}));
    Asigna_CustomButtons(d, {QStringLiteral("a"), QStringLiteral("b")});
    Asigna_CustomButtons(d, {QStringLiteral("c")});
    EXPECT_EQ(d.BotonesPersonalizados(), QStringList{QStringLiteral("c")});
    // Custom buttons are numbered from 100, apart from the common ids, and come first. At this
    // level both kinds live side by side, whereas AdvMessageDlg drops the common set when it gets
    // captions.
    EXPECT_EQ(d.IdsBotones(), (QList<int>{100, 4}));
}

TEST(SinkMensajes, PulsacionesComoClicsReales)
{
    TSinkMensajes sink;
    // Presses are answered in the order they were queued, one for each message, and can name a
    // button by constant or by caption. The first four calls below use them up: 6, 7, index 2 for
    // "Tres", and 2.
    sink.Pulsa(btYes);
    sink.Pulsa(btNo);
    sink.Pulsa(QStringLiteral("Tres"));
    sink.Pulsa(btCancel);
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btNo}), 6);
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btNo}), 7);
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {}, kTres, 1), 2);
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itWarning, {btOK, btCancel}, {}, 1), 2);
    // Unanswered: the focused button, as on screen.
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {}, kTres, 1), 1);
    // A default that names no shown button falls to the last one: 2 is not among Yes and No, so 7
    // comes back; 6 is not among OK and Cancel, so 2 does.
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btNo}, {}, 2), 7);
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btOK, btCancel}, {}, 6), 2);

    // A queued press for a button the message does not offer raises EQZError instead of falling
    // back to the default.
    sink.Pulsa(btCancel);
    EXPECT_THROW(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btNo}), EQZError);
    sink.Pulsa(QStringLiteral("Cuatro"));
    EXPECT_THROW(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {}, kTres), EQZError);
}

TEST(AdvProgressDlg, ElEventoCorreHastaElFinalBajoElSink)
{
    TSinkMensajes sink;
    int llamadas = 0;
    QList<int> clics;
    const int r = AdvProgressDlg(
        nullptr, QStringLiteral("Exportación de información"), QStringLiteral("Exportando X"),
        QStringLiteral("Inicializando..."), itBlank,
        [&](TDialogoTarea *d, int &pos, TTaskDialogProgressState &) {
            ++llamadas;
            d->AsignaContenido(QStringLiteral("Paso %1").arg(pos));
            // The handler moves the position itself through the reference, starting from 0. The
            // fifth call brings it to 5 and presses button 1, which ends the loop and becomes the
            // result.
            if (++pos == 5)
                d->PulsaBoton(1);
        },
        [&](TDialogoTarea *, int id) { clics << id; }, 5);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(llamadas, 5);
    // A press made from code reaches the click event as well, once.
    EXPECT_EQ(clics, QList<int>{1});
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_TRUE(sink.Mensajes().at(0).bolEsProgreso);
    EXPECT_EQ(sink.Mensajes().at(0).ustTitulo, QStringLiteral("Exportación de información"));
    EXPECT_EQ(sink.Mensajes().at(0).intMaximo, 5);

    // The icon of the library's resources by its name.
    bool conIcono = false;
    AdvProgressDlg(nullptr, {}, {}, {}, itBlank,
                   [&](TDialogoTarea *d, int &, TTaskDialogProgressState &) {
                       conIcono = !d->EtiquetaIcono()->pixmap().isNull();
                       d->PulsaBoton(1);
                   },
                   {}, 1, QStringLiteral("Exportar"));
    EXPECT_TRUE(conIcono);

    // Cancel chosen at once: the work does not run.
    sink.Pulsa(btCancel);
    // The first run left the counter at 5, so it is cleared to show that no call is added.
    llamadas = 0;
    EXPECT_EQ(AdvProgressDlg(nullptr, {}, {}, {}, itBlank,
                             [&](TDialogoTarea *, int &, TTaskDialogProgressState &) { ++llamadas; }, {}, 3),
              2);
    EXPECT_EQ(llamadas, 0);

    // An exception of the handler reaches the caller.
    EXPECT_THROW(AdvProgressDlg(nullptr, {}, {}, {}, itBlank,
                                [](TDialogoTarea *, int &, TTaskDialogProgressState &) {
                                    throw EQZError(QStringLiteral("falla"));
                                },
                                {}, 3),
                 EQZError);
}

TEST(AdvProgressDlg, DialogoRealMueveLaBarraYTermina)
{
    DialogoReal real;
    QList<int> posiciones;
    TTaskDialogProgressState ultimo = psNormal;
    const int r = AdvProgressDlg(
        nullptr, {}, QStringLiteral("Importando"), {}, itBlank,
        [&](TDialogoTarea *d, int &pos, TTaskDialogProgressState &estado) {
            // The bar is read before the position is raised, so each call sees what the one before
            // it left: 0, 1, 2 and 3 over four calls.
            posiciones << d->Progreso()->value();
            ++pos;
            if (pos == 3)
                estado = psError;
            // The press at position 4 ends the run well before the maximum of 10, with the id of
            // Cancel.
            if (pos == 4)
                d->PulsaBoton(2);
            // Only the reading of the last call is kept; by then the error state set in the third
            // call has reached the dialog.
            ultimo = d->EstadoProgreso();
        },
        {}, 10);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(posiciones, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(ultimo, psError);

    EXPECT_THROW(AdvProgressDlg(nullptr, {}, {}, {}, itBlank,
                                [](TDialogoTarea *, int &, TTaskDialogProgressState &) {
                                    throw EQZError(QStringLiteral("falla"));
                                },
                                {}, 3),
                 EQZError);
    // A modal dialog left behind would also be picked up by the next AlAparecer, which takes
    // whatever modal widget is active.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog is gone";

    // Cancel pressed by a person ends it with 2; the click event hears it, and what it
    // throws reaches the caller too.
    QList<int> clics;
    // The work handler does nothing and never presses, so the armed click on Cancel is what ends
    // the run.
    AlAparecer([&](TDialogoTarea *d) { Pulsa(d, "btCancel"); });
    EXPECT_EQ(AdvProgressDlg(nullptr, {}, {}, {}, itBlank, [](TDialogoTarea *, int &, TTaskDialogProgressState &) {},
                             [&](TDialogoTarea *, int id) { clics << id; }, 3),
              2);
    EXPECT_EQ(clics, QList<int>{2});
    AlAparecer([&](TDialogoTarea *d) { Pulsa(d, "btCancel"); });
    EXPECT_THROW(AdvProgressDlg(nullptr, {}, {}, {}, itBlank, [](TDialogoTarea *, int &, TTaskDialogProgressState &) {},
                                [](TDialogoTarea *, int) { throw EQZError(QStringLiteral("clic")); }, 3),
                 EQZError);
}

TEST(AdvMessageDlg, FueraDelHiloPrincipalNoMuestraNada)
{
    TSinkMensajes sink;
    sink.Pulsa(btYes);
    // Zero is not the id of any button used here, so the 2 expected below must have been written
    // by the thread.
    int r = 0, rp = 0;
    QThread *t = QThread::create([&] {
        // Outside the main thread the answer is Cancel (2), even with a press queued for btYes and
        // 6 given as the default.
        r = AdvMessageDlg(nullptr, {}, {}, QStringLiteral("¿?"), itConfirmation, {btYes, btNo}, {}, 6);
        AdvMessage(nullptr, QStringLiteral("hilo"), itError);
        rp = AdvProgressDlg(nullptr, {}, {}, {}, itBlank, {}, {}, 1);
    });
    t->start();
    // The main thread is blocked here, so calls that waited for its event loop would never finish.
    // After the wait both results can be read.
    t->wait();
    delete t;
    EXPECT_EQ(r, 2);
    EXPECT_EQ(rp, 2);
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}
