#include "TmodAceptaCancela.h"
#include "QZError.h"
#include "TComunAyuda.h"
#include "TQZBotonBrillo.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grStyle.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <utility>

namespace {
QPointer<QWidget> gVentanaPrincipal;

constexpr int kAltoBarra1 = 28, kAltoBarra2 = 53, kAltoBarra3 = 78;

// Halves to even, as the platform rounds.
int Redondea(double pdblValor) { return static_cast<int>(std::nearbyint(pdblValor)); }

// Factor of the horizontal reduction; a width that is none of the standard ones takes
// the factor of the nearest standard width.
double FactorAncho(int pintAncho)
{
    static const std::pair<int, double> kFactores[] = {{1920, 0.18}, {1680, 0.15}, {1600, 0.13},
                                                       {1366, 0.08}, {1280, 0.04}, {1024, 0.02}};
    const std::pair<int, double> *cercano = &kFactores[0];
    for (const auto &f : kFactores)
        if (std::abs(f.first - pintAncho) < std::abs(cercano->first - pintAncho))
            cercano = &f;
    return cercano->second;
}

int ReduccionAlto(int pintAlto)
{
    // Heights are snapped with the width table.
    switch (ResolucionCercana(pintAlto)) {
    case 720:
    case 768: return Redondea(pintAlto * 0.07);
    case 800: return Redondea(pintAlto * 0.09);
    case 900: return Redondea(pintAlto * 0.10);
    case 960: return Redondea(pintAlto * 0.11);
    case 1024: return Redondea(pintAlto * 0.13);
    default: return 54;
    }
}

QIcon Imagen(int pintIndice, QStyle::StandardPixmap pAlterna)
{
    if (frmstyles) {
        const QIcon i = frmstyles->ImgGral->Icono(pintIndice);
        if (!i.isNull())
            return i;
    }
    return QApplication::style()->standardIcon(pAlterna);
}
} // namespace

void AsignaVentanaPrincipal(QWidget *pVentana) { gVentanaPrincipal = pVentana; }

namespace {
QPointer<QWidget> gAnclaLlamada;
QList<QPointer<QObject>> gObjetosLlamada;
} // namespace

void AsignaAnclaLlamada(QWidget *pAncla) { gAnclaLlamada = pAncla; }

QWidget *AnclaLlamada() { return gAnclaLlamada; }

void RegistraObjetoLlamada(QObject *pObjeto)
{
    if (pObjeto)
        gObjetosLlamada << pObjeto;
}

QList<QPointer<QObject>> TomaObjetosLlamada()
{
    QList<QPointer<QObject>> vivos;
    for (const QPointer<QObject> &o : std::exchange(gObjetosLlamada, {}))
        if (o)
            vivos << o;
    return vivos;
}

QWidget *VentanaPrincipal() { return gVentanaPrincipal; }

TfrmModDialAceptaCancela::TfrmModDialAceptaCancela(QWidget *pPropietario)
    : QDialog(pPropietario, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmModDialAceptaCancela"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    resize(369, 338);

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    pgBar = new QWidget(this);
    pgBar->setObjectName(QStringLiteral("pgBar"));
    pgBar->setContextMenuPolicy(Qt::CustomContextMenu);
    pgBar->setAutoFillBackground(true);
    auto *barra = new QGridLayout(pgBar);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    lblTitulo = new QLabel(pgBar);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setWordWrap(true);
    lblTitulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTitulo->setContentsMargins(5, 2, 60, 2);
    QFont ft(QStringLiteral("Lucida Sans"));
    ft.setPixelSize(21);
    ft.setBold(true);
    lblTitulo->setFont(ft);
    lblTitulo->installEventFilter(this);
    btnCerrarCaption = new QToolButton(pgBar);
    btnCerrarCaption->setObjectName(QStringLiteral("btnCerrarCaption"));
    btnCerrarCaption->setAutoRaise(true);
    btnCerrarCaption->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    FTextosDialogo.Fija(btnCerrarCaption, "toolTip", QT_TR_NOOP("Cerrar"));
    connect(btnCerrarCaption, &QToolButton::clicked, this, &QDialog::reject);
    pnlTitulosExtra = new QWidget(pgBar);
    pnlTitulosExtra->setObjectName(QStringLiteral("pnlTitulosExtra"));
    auto *extra = new QVBoxLayout(pnlTitulosExtra);
    extra->setContentsMargins(0, 0, 0, 0);
    extra->setSpacing(0);
    QFont fe(QStringLiteral("Tahoma"));
    fe.setPixelSize(16);
    lblTitulo2 = new QLabel(pnlTitulosExtra);
    lblTitulo2->setObjectName(QStringLiteral("lblTitulo2"));
    lblTitulo1 = new QLabel(pnlTitulosExtra);
    lblTitulo1->setObjectName(QStringLiteral("lblTitulo1"));
    for (QLabel *l : {lblTitulo2, lblTitulo1}) {
        l->setFont(fe);
        l->setContentsMargins(7, 2, 0, 0);
        l->setStyleSheet(QStringLiteral("color: white;"));
        extra->addWidget(l);
    }
    extra->addStretch();
    barra->addWidget(lblTitulo, 0, 0);
    barra->addWidget(btnCerrarCaption, 0, 1, Qt::AlignTop | Qt::AlignRight);
    barra->addWidget(pnlTitulosExtra, 1, 0, 1, 2);
    barra->setRowStretch(1, 1);
    // The title takes the bar's width but the close button's.
    barra->setColumnStretch(0, 1);
    principal->addWidget(pgBar);

    pnlCentral = new QWidget(this);
    pnlCentral->setObjectName(QStringLiteral("pnlCentral"));
    principal->addWidget(pnlCentral, 1);

    pnlBtns = new QWidget(this);
    pnlBtns->setObjectName(QStringLiteral("pnlBtns"));
    pnlBtns->setFixedHeight(80);
    auto *pie = new QHBoxLayout(pnlBtns);
    pie->setContentsMargins(0, 0, 0, 0);
    pnlBtnsAyuda = new QWidget(pnlBtns);
    pnlBtnsAyuda->setObjectName(QStringLiteral("pnlBtnsAyuda"));
    pnlBtnsAyuda->setFixedWidth(70);
    pnlBtnsAyuda->setAutoFillBackground(true);
    QPalette blanco = pnlBtnsAyuda->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    pnlBtnsAyuda->setPalette(blanco);
    pnlBtnsDer = new QWidget(pnlBtns);
    pnlBtnsDer->setObjectName(QStringLiteral("pnlBtnsDer"));
    pnlBtnsDer->setFixedWidth(168);
    pie->addWidget(pnlBtnsAyuda);
    pie->addStretch();
    pie->addWidget(pnlBtnsDer);
    principal->addWidget(pnlBtns);

    auto accion = [this](const char *nombre, const char *texto, int imagen, QStyle::StandardPixmap alterna) {
        auto *a = new QAction(Imagen(imagen, alterna), QString(), this);
        a->setObjectName(QString::fromLatin1(nombre));
        FTextosDialogo.Fija(a, "text", texto);
        return a;
    };
    act_Aceptar = accion("act_Aceptar", QT_TR_NOOP("&Aceptar"), 20, QStyle::SP_DialogOkButton);
    act_Cancelar = accion("act_Cancelar", QT_TR_NOOP("&Cancelar"), 22, QStyle::SP_DialogCancelButton);
    act_Cerrar = accion("act_Cerrar", QT_TR_NOOP("&Cerrar"), 19, QStyle::SP_DialogCloseButton);
    act_Ayuda = accion("act_Ayuda", QT_TR_NOOP("&Ayuda"), 105, QStyle::SP_DialogHelpButton);
    connect(act_Aceptar, &QAction::triggered, this, &TfrmModDialAceptaCancela::act_AceptarExecute);
    connect(act_Cancelar, &QAction::triggered, this, &TfrmModDialAceptaCancela::act_CancelarExecute);
    connect(act_Cerrar, &QAction::triggered, this, &TfrmModDialAceptaCancela::act_CerrarExecute);
    connect(act_Ayuda, &QAction::triggered, this, &TfrmModDialAceptaCancela::act_AyudaExecute);
    for (QAction *a : {act_Aceptar, act_Cancelar, act_Cerrar})
        a->setVisible(false);

    auto boton = [this](const char *nombre, QWidget *panel, int ancho, QAction *a) {
        auto *b = new TQZBotonBrillo(panel);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setFixedSize(ancho, 70);
        b->setDefaultAction(a);
        b->installEventFilter(this);
        return b;
    };
    auto *der = new QHBoxLayout(pnlBtnsDer);
    der->setContentsMargins(0, 5, 0, 5);
    der->setSpacing(2);
    der->addStretch();
    btnAceptar = boton("btnAceptar", pnlBtnsDer, 55, act_Aceptar);
    btnCancelar = boton("btnCancelar", pnlBtnsDer, 54, act_Cancelar);
    btnCerrar = boton("btnCerrar", pnlBtnsDer, 55, act_Cerrar);
    for (QWidget *b : {static_cast<QWidget *>(btnAceptar), static_cast<QWidget *>(btnCancelar),
                       static_cast<QWidget *>(btnCerrar)})
        der->addWidget(b);
    auto *izq = new QHBoxLayout(pnlBtnsAyuda);
    izq->setContentsMargins(0, 5, 0, 5);
    btnAyuda = boton("btnAyuda", pnlBtnsAyuda, 55, act_Ayuda);
    btnAyuda->setFocusPolicy(Qt::TabFocus);
    izq->addWidget(btnAyuda);

    stlFrm = new TQZEstilizadorForma(QStringLiteral("stlFrm"), this);
    FormCreate();
}

TfrmModDialAceptaCancela::~TfrmModDialAceptaCancela() { delete frmVtnTela; }

void TfrmModDialAceptaCancela::FormCreate()
{
    objAyuda = new TComunAyuda(this);
    objAyuda->setObjectName(QStringLiteral("objAyuda"));
    FCancelado = true;
    FTitulo.clear();
    FArchBusqXML.clear();
    lblTitulo1->hide();
    lblTitulo2->hide();
    pnlTitulosExtra->hide();
    QColor colorTitulo(Qt::black);
    QColor fondoExtra = ColorBGR(0xFF9933);
    if (frmstyles) {
        stlFrm->AsignaEstiloApp(frmstyles->stlApp);
        colorTitulo = frmstyles->GetColorMetroTotAct().Background.TextColor;
        fondoExtra = frmstyles->GetColorMetroActual().Selected.BrushColor;
    }
    // The extra titles are white: they stand on the selection tone.
    QPalette pe = pnlTitulosExtra->palette();
    pe.setColor(QPalette::Window, fondoExtra);
    pnlTitulosExtra->setPalette(pe);
    pnlTitulosExtra->setAutoFillBackground(true);
    QPalette p = lblTitulo->palette();
    p.setColor(QPalette::WindowText, colorTitulo);
    lblTitulo->setPalette(p);
    lblTitulo->clear();
    pgBar->setFixedHeight(kAltoBarra1);
    AjustaBotones();
}

void TfrmModDialAceptaCancela::AsignaActivarSoloCerrar(bool pbolValor)
{
    FActivarSoloCerrar = pbolValor;
    act_Cancelar->setVisible(!pbolValor);
    act_Aceptar->setVisible(!pbolValor);
    act_Cerrar->setVisible(pbolValor);
    pnlBtnsDer->setFixedWidth(pbolValor ? 76 : 148);
    AjustaBotones();
}

void TfrmModDialAceptaCancela::AjustaBotones()
{
    // A button shows exactly when its action does.
    btnAceptar->setVisible(act_Aceptar->isVisible());
    btnCancelar->setVisible(act_Cancelar->isVisible());
    btnCerrar->setVisible(act_Cerrar->isVisible());
}

void TfrmModDialAceptaCancela::AsignaTitulo(const QString &pustTitulo)
{
    FTitulo = pustTitulo;
    setWindowTitle(pustTitulo);
    lblTitulo->setText(pustTitulo);
    AjustaBarraTitulo();
}

void TfrmModDialAceptaCancela::AjustaBarraTitulo()
{
    const int extra = (lblTitulo1->isHidden() ? 0 : kAltoBarra2 - kAltoBarra1)
                      + (lblTitulo2->isHidden() ? 0 : kAltoBarra3 - kAltoBarra2);
    // A title wider than its line wraps, and the bar grows to show it whole.
    int alto = kAltoBarra1;
    // Before the first layout the label's width is the bar's less the close button.
    const int ancho = lblTitulo->testAttribute(Qt::WA_Resized) || lblTitulo->isVisible()
                          ? lblTitulo->width()
                          : width() - btnCerrarCaption->sizeHint().width();
    const QMargins m = lblTitulo->contentsMargins();
    if (!FTitulo.isEmpty() && lblTitulo->fontMetrics().horizontalAdvance(FTitulo) > ancho - m.left() - m.right())
        alto = std::max(alto, lblTitulo->heightForWidth(ancho));
    pgBar->setFixedHeight(alto + extra);
}

void TfrmModDialAceptaCancela::setVisible(bool pbolVisible)
{
    // The bar for the width the dialog has now, before its layout sets the minimum height.
    if (pbolVisible && !isVisible())
        AjustaBarraTitulo();
    QDialog::setVisible(pbolVisible);
}

int TfrmModDialAceptaCancela::AnchoTituloEnUnaLinea() const
{
    const QMargins m = lblTitulo->contentsMargins();
    return lblTitulo->fontMetrics().horizontalAdvance(FTitulo) + m.left() + m.right()
           + btnCerrarCaption->sizeHint().width() + 2;
}

void TfrmModDialAceptaCancela::AsignaTitulo1(const QString &pustTitulo)
{
    FTitulo1 = pustTitulo;
    if (!pustTitulo.isEmpty()) {
        lblTitulo1->show();
        pnlTitulosExtra->show();
    } else {
        lblTitulo1->hide();
    }
    lblTitulo1->setText(pustTitulo);
    AjustaBarraTitulo();
}

void TfrmModDialAceptaCancela::AsignaTitulo2(const QString &pustTitulo)
{
    FTitulo2 = pustTitulo;
    if (!pustTitulo.isEmpty()) {
        lblTitulo2->show();
        pnlTitulosExtra->show();
    } else {
        lblTitulo2->hide();
    }
    lblTitulo2->setText(pustTitulo);
    AjustaBarraTitulo();
}

void TfrmModDialAceptaCancela::showEvent(QShowEvent *pEvento)
{
    QDialog::showEvent(pEvento);
    if (!pEvento->spontaneous())
        FormShow();
}

void TfrmModDialAceptaCancela::FormShow()
{
    TIndiceAyuda indice;
    AsignaIndiceAyuda(this, intIdPrograma, indice);
    objAyuda->AsignaIndiceAyuda(indice);
}

void TfrmModDialAceptaCancela::closeEvent(QCloseEvent *pEvento) { QDialog::closeEvent(pEvento); }

void TfrmModDialAceptaCancela::done(int pintResultado)
{
    FormClose();
    QDialog::done(pintResultado);
}

void TfrmModDialAceptaCancela::FormClose()
{
    delete frmVtnTela;
}

void TfrmModDialAceptaCancela::act_AceptarExecute()
{
    FCancelado = false;
    accept();
}

void TfrmModDialAceptaCancela::act_CerrarExecute()
{
    FCancelado = false;
    accept();
}

void TfrmModDialAceptaCancela::act_CancelarExecute()
{
    FCancelado = true;
    reject();
}

void TfrmModDialAceptaCancela::act_AyudaExecute()
{
    try {
        objAyuda->AbreAyuda(FRutaAyuda, FArchBusqXML);
    } catch (const EQZError &e) {
        // What the application would show for an exception.
        AdvMessage(this, e.Mensaje(), itError);
    }
}

void TfrmModDialAceptaCancela::changeEvent(QEvent *pEvento)
{
    QDialog::changeEvent(pEvento);
    if (pEvento->type() == QEvent::LanguageChange) {
        FTextosDialogo.Retraduce();
        AsignaTextos();
    }
}

bool TfrmModDialAceptaCancela::eventFilter(QObject *pObjeto, QEvent *pEvento)
{
    if (auto *b = qobject_cast<TQZBotonBrillo *>(pObjeto)) {
        if (pEvento->type() == QEvent::Enter)
            btnsEnter(b);
        else if (pEvento->type() == QEvent::Leave)
            btnsExit(b);
    } else if (pObjeto == lblTitulo && pEvento->type() == QEvent::Resize) {
        auto *e = static_cast<QResizeEvent *>(pEvento);
        if (e->size().width() != e->oldSize().width())
            AjustaBarraTitulo();
    } else if (pObjeto == lblTitulo && pEvento->type() == QEvent::MouseButtonPress) {
        lblTituloMouseDown(static_cast<QMouseEvent *>(pEvento));
        return true;
    }
    return QDialog::eventFilter(pObjeto, pEvento);
}

void TfrmModDialAceptaCancela::btnsEnter(TQZBotonBrillo *pBoton) { pBoton->AsignaTransparente(false); }

void TfrmModDialAceptaCancela::btnsExit(TQZBotonBrillo *pBoton) { pBoton->AsignaTransparente(true); }

void TfrmModDialAceptaCancela::lblTituloMouseDown(QMouseEvent *pEvento)
{
    if (pEvento->button() == Qt::LeftButton) {
        if (QWindow *w = windowHandle())
            w->startSystemMove();
    } else if (pEvento->button() == Qt::RightButton) {
        emit pgBar->customContextMenuRequested(lblTitulo->mapTo(pgBar, pEvento->position().toPoint()));
    }
}

void MuestraVelo(QPointer<QWidget> &pVelo, int pintArriba, int pintIzq, int pintAncho, int pintAlto,
                 const QColor &pclrFondo)
{
    try {
        if (!pVelo) {
            pVelo = new QWidget(AnclaLlamada(), Qt::Window | Qt::FramelessWindowHint);
            pVelo->setObjectName(QStringLiteral("frmVtnTela"));
        }
        pVelo->setGeometry(pintIzq, pintArriba, pintAncho + 10, pintAlto + 20);
        pVelo->setWindowOpacity(0.0);
        QPalette p = pVelo->palette();
        p.setColor(QPalette::Window, pclrFondo);
        pVelo->setPalette(p);
        pVelo->setAutoFillBackground(true);
        QCoreApplication::processEvents();
        pVelo->show();
    } catch (...) {
        // The pointer goes with the window.
        delete pVelo.data();
        pVelo = nullptr;
    }
}

void TfrmModDialAceptaCancela::MuestraFrmDesHab(int pintArriba, int pintIzq, int pintAncho, int pintAlto,
                                                const QColor &pclrFondo)
{
    MuestraVelo(frmVtnTela, pintArriba, pintIzq, pintAncho, pintAlto, pclrFondo);
}

QSize TfrmModDialAceptaCancela::TamanioMaximo(QSize pVentana, int pintReducirMaximo, int pintResolMax)
{
    int w = ResolucionCercana(pVentana.width());
    int base = pVentana.width();
    if (pintResolMax > 0 && pintResolMax < w) {
        w = pintResolMax;
        base = pintResolMax;
    }
    const int horizontal = Redondea(base * FactorAncho(w));
    const int vertical = ReduccionAlto(pVentana.height());
    return {std::max(1, w - horizontal - pintReducirMaximo),
            std::max(1, pVentana.height() - vertical - pintReducirMaximo)};
}

void TfrmModDialAceptaCancela::AdaptarMaximo(int pintReducirMaximo, int pintResolMax)
{
    QWidget *principal = VentanaPrincipal();
    if (!principal && parentWidget())
        principal = parentWidget()->window();
    QRect marco;
    if (principal)
        marco = QRect(principal->mapToGlobal(QPoint(0, 0)), principal->size());
    else if (QScreen *s = QGuiApplication::primaryScreen())
        marco = s->availableGeometry();
    else
        return;
    resize(TamanioMaximo(marco.size(), pintReducirMaximo, pintResolMax));
    move(marco.topLeft() + QPoint((marco.width() - width()) / 2, (marco.height() - height()) / 2));
}
