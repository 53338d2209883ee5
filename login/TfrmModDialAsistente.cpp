/*
 * Runs a multi-page wizard whose buttons, title menu and keyboard cancel all end in the same
 * virtual act_ methods. A derived class adds pages, sets the route and the initial and final
 * pages, and then shows the window; showing it activates the initial page and sets the buttons.
 * Next and Previous look up the active page in FRuta, move one place and refresh the buttons.
 * Finish clears FCancelado and accepts, while Cancel sets it and rejects. The event filter handles
 * button focus, dragging by the title and the title's menu.
 */
#include "TfrmModDialAsistente.h"
#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include "TComunAyuda.h"
#include "TQZBotonBrillo.h"
#include "TmodAceptaCancela.h"
#include "grConst.h"

TfrmModDialAsistente::TfrmModDialAsistente(QWidget *pPadre) : QDialog(pPadre)
{
    setObjectName(QStringLiteral("frmModDialAsistente"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    pgBar = new QWidget(this);
    pgBar->setObjectName(QStringLiteral("pgBar"));
    auto *barra = new QHBoxLayout(pgBar);
    lblTitulo = new QLabel(pgBar);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->installEventFilter(this);
    barra->addWidget(lblTitulo);
    raiz->addWidget(pgBar);

    auto *centro = new QHBoxLayout;
    pagAsistente = new QStackedWidget(this);
    pagAsistente->setObjectName(QStringLiteral("pagAsistente"));
    centro->addWidget(pagAsistente, 1);
    dckDerecha = new QWidget(this);
    dckDerecha->setObjectName(QStringLiteral("dckDerecha"));
    dckDerecha->installEventFilter(this);
    auto *dock = new QVBoxLayout(dckDerecha);
    dckPnlInforma = new QWidget(dckDerecha);
    dckPnlInforma->setObjectName(QStringLiteral("dckPnlInforma"));
    dckPnlInforma->hide();
    dock->addWidget(dckPnlInforma);
    dckDerechaTimer = new QTimer(this);
    dckDerechaTimer->setObjectName(QStringLiteral("dckDerechaTimer"));
    dckDerechaTimer->setSingleShot(true);
    connect(dckDerechaTimer, &QTimer::timeout, this, [this] {
        if (FPanelMostrado)
            FPanelMostrado->show();
    });
    centro->addWidget(dckDerecha);
    raiz->addLayout(centro, 1);

    // Each action belongs to the dialog and has its text registered in FTextosAsistente, so
    // changeEvent can retranslate it.
    auto crea = [this](const char *pNombre, const char *pTexto) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(pNombre));
        FTextosAsistente.Fija(a, "text", pTexto);
        return a;
    };
    act_Anterior = crea("act_Anterior", QT_TR_NOOP("Anterior"));
    act_Siguiente = crea("act_Siguiente", QT_TR_NOOP("Siguiente"));
    act_Finalizar = crea("act_Finalizar", QT_TR_NOOP("Finalizar"));
    act_Cancelar = crea("act_Cancelar", QT_TR_NOOP("Cancelar"));
    act_Ayuda = crea("act_Ayuda", QT_TR_NOOP("Ayuda"));
    // The execute methods are virtual, so a derived wizard's override runs from here and can still
    // call the base move.
    connect(act_Anterior, &QAction::triggered, this, [this] { act_AnteriorExecute(); });
    connect(act_Siguiente, &QAction::triggered, this, [this] { act_SiguienteExecute(); });
    connect(act_Finalizar, &QAction::triggered, this, [this] { act_FinalizarExecute(); });
    connect(act_Cancelar, &QAction::triggered, this, [this] { act_CancelarExecute(); });
    connect(act_Ayuda, &QAction::triggered, this, [this] { act_AyudaExecute(); });

    auto *botones = new QHBoxLayout;
    btnAyuda = CreaBoton(QStringLiteral("btnAyuda"), act_Ayuda);
    botones->addWidget(btnAyuda);
    btnAnterior = CreaBoton(QStringLiteral("btnAnterior"), act_Anterior);
    botones->addWidget(btnAnterior);
    lblRegresar = new QLabel(this);
    lblRegresar->setObjectName(QStringLiteral("lblRegresar"));
    FTextosAsistente.Fija(lblRegresar, "text", QT_TR_NOOP("Regresar"));
    botones->addWidget(lblRegresar);
    botones->addStretch(1);
    btnSiguiente = CreaBoton(QStringLiteral("btnSiguiente"), act_Siguiente);
    btnFinalizar = CreaBoton(QStringLiteral("btnFinalizar"), act_Finalizar);
    btnCancelar = CreaBoton(QStringLiteral("btnCancelar"), act_Cancelar);
    botones->addWidget(btnSiguiente);
    botones->addWidget(btnFinalizar);
    botones->addWidget(btnCancelar);
    raiz->addLayout(botones);

    popTitulo = new QMenu(this);
    popTitulo->setObjectName(QStringLiteral("popTitulo"));

    objAyuda = new TComunAyuda(this);
    // Qt also emits this when the first page added becomes current, so PaginaCambiada can fire
    // before the window is shown. Activating the page already current emits nothing.
    connect(pagAsistente, &QStackedWidget::currentChanged, this,
            [this](int) { emit PaginaCambiada(pagAsistente->currentWidget()); });
}

// frmVtnTela is a QPointer: it turns null if the cover was already deleted, in FinalizaBase for
// instance, and deleting null does nothing.
TfrmModDialAsistente::~TfrmModDialAsistente() { delete frmVtnTela; }

QList<QAction *> TfrmModDialAsistente::AccionesTitulo() const
{
    QList<QAction *> acciones;
    const std::pair<TQZBotonBrillo *, QAction *> pares[] = {{btnAyuda, act_Ayuda},
                                                           {btnAnterior, act_Anterior},
                                                           {btnSiguiente, act_Siguiente},
                                                           {btnFinalizar, act_Finalizar},
                                                           {btnCancelar, act_Cancelar}};
    // isVisibleTo tests the button's own state even while the dialog is hidden. On the first of
    // three pages, with the third as final, the list is Help, Next and Cancel, because Previous is
    // hidden and Finish disabled.
    for (const auto &[boton, accion] : pares)
        if (boton->isVisibleTo(this) && accion->isEnabled())
            acciones << accion;
    return acciones;
}

void TfrmModDialAsistente::MuestraFrmDesHab(int pintArriba, int pintIzq, int pintAncho, int pintAlto,
                                            const QColor &pclrFondo)
{
    MuestraVelo(frmVtnTela, pintArriba, pintIzq, pintAncho, pintAlto, pclrFondo);
}

TQZBotonBrillo *TfrmModDialAsistente::CreaBoton(const QString &pustNombre, QAction *pAccion)
{
    auto *b = new TQZBotonBrillo(this);
    b->setObjectName(pustNombre);
    b->setDefaultAction(pAccion);
    // Opaque while it has the focus.
    b->installEventFilter(this);
    return b;
}

void TfrmModDialAsistente::AsignaTitulo(const QString &pustTitulo)
{
    FTitulo = pustTitulo;
    setWindowTitle(pustTitulo);
    lblTitulo->setText(pustTitulo);
}

// The pager becomes the page's parent and frees it. The page is not part of the walk until
// AsignaRuta lists it.
QWidget *TfrmModDialAsistente::AgregaPagina(const QString &pustNombre)
{
    auto *p = new QWidget(pagAsistente);
    p->setObjectName(pustNombre);
    pagAsistente->addWidget(p);
    return p;
}

// Finish depends on pFinal and not on the end of the list, so pass the route's last page. The
// buttons are not refreshed here; call HabiltaBotones after changing the route of a visible
// wizard.
void TfrmModDialAsistente::AsignaRuta(const QList<QWidget *> &pRuta, QWidget *pFinal)
{
    FRuta = pRuta;
    FPaginaFinal = pFinal;
}

QWidget *TfrmModDialAsistente::PaginaActiva() const { return pagAsistente->currentWidget(); }

// A null page leaves the current one in place, so MuestraBase can run without an initial page.
void TfrmModDialAsistente::ActivaPagina(QWidget *pPagina)
{
    if (pPagina)
        pagAsistente->setCurrentWidget(pPagina);
}

// Next and Finish are never enabled together. With three pages and the third as final, the second
// page has Previous and Next, and the third has Previous and Finish. If FPaginaFinal is null while
// a page is active, Next stays enabled.
void TfrmModDialAsistente::HabiltaBotones()
{
    const bool primera = PaginaActiva() == FPaginaInicial;
    btnAnterior->setVisible(!primera);
    lblRegresar->setVisible(!primera);
    act_Siguiente->setEnabled(PaginaActiva() != FPaginaFinal);
    act_Finalizar->setEnabled(!act_Siguiente->isEnabled());
}

void TfrmModDialAsistente::MueveSiguiente()
{
    // indexOf gives -1 for a page outside the route, and then the wizard stays where it is. It
    // also stays on the last page: with three pages, index 2 fails the test 3 < 3.
    const qsizetype i = FRuta.indexOf(PaginaActiva());
    if (i >= 0 && i + 1 < FRuta.size())
        ActivaPagina(FRuta.at(i + 1));
    HabiltaBotones();
}

void TfrmModDialAsistente::MueveAnterior()
{
    // The test i > 0 covers both the route's first page (0) and a page outside it (-1).
    const qsizetype i = FRuta.indexOf(PaginaActiva());
    if (i > 0)
        ActivaPagina(FRuta.at(i - 1));
    HabiltaBotones();
}

// The flag is cleared before accept(), so code run by the dialog's accepted and finished signals
// already sees the wizard as completed.
void TfrmModDialAsistente::FinalizaBase()
{
    delete frmVtnTela;
    FCancelado = false;
    accept();
}

void TfrmModDialAsistente::act_AnteriorExecute() { MueveAnterior(); }
void TfrmModDialAsistente::act_SiguienteExecute() { MueveSiguiente(); }
void TfrmModDialAsistente::act_FinalizarExecute() { FinalizaBase(); }

void TfrmModDialAsistente::act_CancelarExecute()
{
    // Calls QDialog::reject by name because this class's own reject() comes back to this method; a
    // plain reject() would recurse without end.
    FCancelado = true;
    QDialog::reject();
}

void TfrmModDialAsistente::act_AyudaExecute() { objAyuda->AbreAyuda(FRutaAyuda, FArchBusqXML); }

void TfrmModDialAsistente::AdaptarMaximo(int pintReducirMaximo, int pintResolMax)
{
    // Without a main window the parent's window is used, and with neither the size and position
    // stay untouched.
    QWidget *principal = VentanaPrincipal();
    if (!principal && parentWidget())
        principal = parentWidget()->window();
    if (!principal)
        return;
    resize(TfrmModDialAceptaCancela::TamanioMaximo(principal->size(), pintReducirMaximo, pintResolMax));
    const QPoint origen = principal->mapToGlobal(QPoint(0, 0));
    // Centred over the client area: a main window 1000 wide at x 100 and a wizard 600 wide give x
    // = 100 + 200 = 300.
    move(origen + QPoint((principal->width() - width()) / 2, (principal->height() - height()) / 2));
}

QRect TfrmModDialAsistente::MarcoEnPantalla(const QRect &pMarco, const QRect &pDisponible)
{
    // The size is cut first, so that the upper limits given to std::clamp cannot fall below the
    // lower ones. In an area of 1920 x 1080 at 0,0, a frame of 1000 x 800 at 1500,-20 moves to
    // 920,0, and one 2200 wide becomes 1920 wide at x 0.
    QRect r(pMarco.topLeft(), pMarco.size().boundedTo(pDisponible.size()));
    r.moveLeft(std::clamp(r.left(), pDisponible.left(), pDisponible.left() + pDisponible.width() - r.width()));
    r.moveTop(std::clamp(r.top(), pDisponible.top(), pDisponible.top() + pDisponible.height() - r.height()));
    return r;
}

void TfrmModDialAsistente::AjustaAPantalla(const QRect &pDisponible)
{
    // The frame's border and caption count: the whole window must fit.
    const QRect marco = frameGeometry();
    // resize() takes the size without the frame, so the borders are subtracted later. With a frame
    // of 816 x 639 around 800 x 600, the borders are 16 x 39, and an area 600 high leaves 561 for
    // the contents.
    const QSize bordes = marco.size() - size();
    const QRect dentro = MarcoEnPantalla(QRect(pos(), marco.size()), pDisponible);
    if (dentro.size() != marco.size()) {
        // Larger than the screen: the layout no longer holds the window at its minimum.
        if (layout())
            layout()->setSizeConstraint(QLayout::SetNoConstraint);
        setMinimumSize(0, 0);
        resize(dentro.size() - bordes);
    }
    move(dentro.topLeft());
}

void TfrmModDialAsistente::showEvent(QShowEvent *pEvento)
{
    QDialog::showEvent(pEvento);
    // Spontaneous shows come from the window system, such as a restore after minimising; they must
    // not send the user back to the first page.
    if (!pEvento->spontaneous())
        MuestraBase();
}

// FPaginaInicial and intIdPrograma must be set before the window is shown. The page is activated
// first because HabiltaBotones reads the active page.
void TfrmModDialAsistente::MuestraBase()
{
    ActivaPagina(FPaginaInicial);
    HabiltaBotones();
    TIndiceAyuda indice;
    AsignaIndiceAyuda(this, intIdPrograma, indice);
    objAyuda->AsignaIndiceAyuda(indice);
}

void TfrmModDialAsistente::closeEvent(QCloseEvent *pEvento)
{
    // The result test keeps a window already accepted with Finish from being marked as cancelled
    // when it closes.
    if (result() != QDialog::Accepted)
        FCancelado = true;
    QDialog::closeEvent(pEvento);
}

// Escape arrives here, and so does closing a visible dialog, so an override of act_CancelarExecute
// handles these along with the button.
void TfrmModDialAsistente::reject() { act_CancelarExecute(); }

void TfrmModDialAsistente::changeEvent(QEvent *pEvento)
{
    QDialog::changeEvent(pEvento);
    if (pEvento->type() == QEvent::LanguageChange)
        FTextosAsistente.Retraduce();
}

bool TfrmModDialAsistente::eventFilter(QObject *pObjeto, QEvent *pEvento)
{
    if (auto *b = qobject_cast<TQZBotonBrillo *>(pObjeto)) {
        if (pEvento->type() == QEvent::FocusIn)
            b->AsignaTransparente(false);
        else if (pEvento->type() == QEvent::FocusOut)
            b->AsignaTransparente(true);
    } else if (pObjeto == lblTitulo) {
        // The cast is made for any event of the label, but m is read only after the type has
        // proved to be a mouse event.
        auto *m = static_cast<QMouseEvent *>(pEvento);
        if (pEvento->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            FbolArrastrando = true;
            // Keeps the distance from the frame's corner to the mouse. A press at 350,210 on a
            // frame at 300,200 stores 50,10; a move to 400,260 then puts the frame at 350,250.
            FPuntoArrastre = m->globalPosition().toPoint() - frameGeometry().topLeft();
        } else if (pEvento->type() == QEvent::MouseButtonPress && m->button() == Qt::RightButton) {
            // Refilled on each right click because the available actions change with the page.
            // clear() does not delete them, since the dialog owns them and not the menu.
            popTitulo->clear();
            popTitulo->addActions(AccionesTitulo());
            if (!popTitulo->isEmpty())
                popTitulo->popup(m->globalPosition().toPoint());
        } else if (pEvento->type() == QEvent::MouseMove && FbolArrastrando) {
            move(m->globalPosition().toPoint() - FPuntoArrastre);
        } else if (pEvento->type() == QEvent::MouseButtonRelease) {
            FbolArrastrando = false;
        }
    } else if (pObjeto == dckDerecha && pEvento->type() == QEvent::MouseButtonPress) {
        // A click hides the panel shown, or shows the one under the mouse.
        if (dckPnlInforma->isVisible()) {
            dckPnlInforma->hide();
            if (FPanelMostrado)
                dckDerechaTimer->start(0);
        } else {
            FPanelMostrado = dckPnlInforma;
            dckPnlInforma->show();
        }
    }
    return QDialog::eventFilter(pObjeto, pEvento);
}
