/*
 * Lets the user enter a stored database access, or leads through creating or migrating one. The
 * constructor builds the pages and loads the accesses; the first showing places the window and
 * starts a short timer whose handler opens the first page. After that ConfiguraRuta decides which
 * pages Next and Previous walk through. Pressing an access runs IngresaAcceso: update check,
 * structure and user checks, then a test connection. The dataset cdsLogIn, filtered to samples or
 * own databases, and flags such as bolCreandoBdEjemplo and bAgregaDeProd carry the choices between
 * steps.
 */
#include "TfrmModLogInMetro.h"
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include "QZDataSet.h"
#include "QZError.h"
#include "TComunAyuda.h"
#include "TfrmModLogInUsuarios.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grIdioma.h"
#include "grStyle.h"
#include "modActualizacionSuite.h"
#include "modActualizaAplicacion.h"
#include "modConstKEB.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"

// Both hooks are shared by all instances. The first starts with the suite's update check, and
// FormShow skips it when it is empty. The second starts empty; once set, it runs in place of the
// modal exec of the user dialog.
std::function<void(TfrmModLogInMetro &)> TfrmModLogInMetro::OnRevisaActualizacion = RevisaActualizacionSuite;
std::function<void(TfrmModLogInUsuarios &)> TfrmModLogInMetro::OnMuestraLogInUsuarios;

namespace {
constexpr int PROGRAMA_AYUDA = 5;

// Right presses on an item's button are told apart from clicks.
class TFiltroDerecho : public QObject
{
public:
    // The button is the parent of its filter, so the filter is destroyed together with the button
    // and needs no other owner.
    TFiltroDerecho(QToolButton *pBoton, TListaAccesos *pLista) : QObject(pBoton), FBoton(pBoton), FLista(pLista) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A right press is consumed here and reported with true. Other events go on to the button,
        // whose clicked signal reports a left click with false, so each press arrives through one
        // way only.
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
            emit FLista->BotonPulsado(FBoton, true);
            return true;
        }
        return false;
    }

private:
    QToolButton *FBoton;
    TListaAccesos *FLista;
};
} // namespace

TListaAccesos::TListaAccesos(const QString &pustNombre, QWidget *pPadre) : QWidget(pPadre)
{
    setObjectName(pustNombre);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    FArea = new QScrollArea(this);
    FArea->setWidgetResizable(true);
    auto *contenido = new QWidget(FArea);
    FLayout = new QVBoxLayout(contenido);
    FLayout->addStretch(1);
    FArea->setWidget(contenido);
    raiz->addWidget(FArea);
}

void TListaAccesos::Limpia()
{
    // Deleting the widgets also takes them out of the layout. FActual may point to one of them, so
    // it has to be cleared as well.
    qDeleteAll(FElementos);
    FElementos.clear();
    FActual = nullptr;
}

QWidget *TListaAccesos::Agrega(int pintMotor, int pintId, const QString &pustNombre, const QString &pustDescripcion)
{
    auto *e = new QWidget(FArea->widget());
    e->setObjectName(QStringLiteral("itmAcceso%1").arg(pintId));
    e->setFixedHeight(74);
    auto *fila = new QHBoxLayout(e);
    auto *boton = new QToolButton(e);
    boton->setObjectName(QStringLiteral("btnAcceso"));
    // The tooltip doubles as the key of the item: BotonDeId and GralItemButtonClick read the
    // access id back from it. It must stay the plain number, without any added words.
    boton->setToolTip(QString::number(pintId));
    if (frmstyles)
        boton->setIcon(QIcon(frmstyles->GetPicImg(frmstyles->imgTipoBase, pintMotor, false)));
    boton->installEventFilter(new TFiltroDerecho(boton, this));
    connect(boton, &QToolButton::clicked, this, [this, boton] { emit BotonPulsado(boton, false); });
    fila->addWidget(boton);
    auto *textos = new QVBoxLayout;
    // An access without a description gets wider margins, 15 instead of 5, because its hidden
    // description label takes up no room in the item.
    const int margen = pustDescripcion.isEmpty() ? 15 : 5;
    textos->setContentsMargins(0, margen, 0, margen);
    auto *nombre = new QLabel(pustNombre, e);
    nombre->setObjectName(QStringLiteral("lblNombre"));
    nombre->setWordWrap(true);
    textos->addWidget(nombre);
    auto *desc = new QLabel(pustDescripcion, e);
    desc->setObjectName(QStringLiteral("lblDescripcion"));
    desc->setWordWrap(true);
    desc->setVisible(!pustDescripcion.isEmpty());
    textos->addWidget(desc);
    fila->addLayout(textos, 1);
    auto *lblFecha = new QLabel(e);
    lblFecha->setObjectName(QStringLiteral("lblFechaTrabajo"));
    auto *fecha = new QDateEdit(QDate::currentDate(), e);
    fecha->setObjectName(QStringLiteral("dtFechaTrabajo"));
    fecha->setFixedWidth(80);
    AsignaTextosElemento(e);
    // Shown with its item: the date it holds is the working date of the login.
    fila->addWidget(lblFecha);
    fila->addWidget(fecha);
    // The stretch added by the constructor stays last and keeps the items at the top. With three
    // items the layout counts 4, so a new one goes in at index 3, just before the stretch.
    FLayout->insertWidget(FLayout->count() - 1, e);
    FElementos << e;
    return e;
}

// Finds the widgets by object name, so the names given in Agrega must match these. The text is
// looked up in the translation context of the dialog, not of this class. It runs when an item is
// made and again on a language change.
void TListaAccesos::AsignaTextosElemento(QWidget *pElemento)
{
    if (auto *l = pElemento->findChild<QLabel *>(QStringLiteral("lblFechaTrabajo")))
        l->setText(QCoreApplication::translate("TfrmModLogInMetro", "Fecha de trabajo:"));
    if (auto *f = pElemento->findChild<QDateEdit *>(QStringLiteral("dtFechaTrabajo"))) {
        // The locale and the format are taken from the current default each time, so a change of
        // language also changes how existing date fields are written.
        f->setLocale(QLocale());
        f->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    }
}

void TListaAccesos::changeEvent(QEvent *pEvento)
{
    QWidget::changeEvent(pEvento);
    if (pEvento->type() == QEvent::LanguageChange)
        for (QWidget *e : std::as_const(FElementos))
            AsignaTextosElemento(e);
}

// Scrolls to the last item and then to the wanted one. An id that is not in the list leaves the
// view at the end and FActual as it was.
void TListaAccesos::MuestraId(int pintId)
{
    if (FElementos.isEmpty())
        return;
    FArea->ensureWidgetVisible(FElementos.last());
    if (QToolButton *boton = BotonDeId(pintId)) {
        FActual = boton->parentWidget();
        FArea->ensureWidgetVisible(FActual);
    }
}

QToolButton *TListaAccesos::BotonDeId(int pintId) const
{
    for (QWidget *e : FElementos) {
        auto *boton = e->findChild<QToolButton *>(QStringLiteral("btnAcceso"));
        if (boton->toolTip() == QString::number(pintId))
            return boton;
    }
    return nullptr;
}

TfrmModLogInMetro::TfrmModLogInMetro(QObject *AOwner, TTipoPadre pTpSisPadre, QWidget *pHandle, bool pbCreaBD)
    : TfrmModDialAsistente(pHandle)
{
    Q_UNUSED(AOwner);
    setObjectName(QStringLiteral("frmModLogInMetro"));
    frmHdlMDI = pHandle;
    FSistPadre = pTpSisPadre;
    // fKlumar shares both the conversion type and the stored accesses of fVrbQZ. Types not named
    // here keep the value FTipoCreaConv already had.
    switch (pTpSisPadre) {
    case fQZ: FTipoCreaConv = fMigraQZ; break;
    case fKEB: FTipoCreaConv = fMigraKEB; break;
    case fVrbQZ:
    case fKlumar: FTipoCreaConv = fMigraVRB; break;
    case fDWO: FTipoCreaConv = fMigraDWO; break;
    default: break;
    }
    // The store has its own column names for each family: with fKEB, strCampoAcceso becomes
    // ACCESO_CONEXIONES_KEB. A type without a suffix, such as fAdmin, leaves the field names
    // untouched.
    if (const QString sufijo = SufijoAccesos(pTpSisPadre); !sufijo.isEmpty()) {
        strCampoId = QStringLiteral("ID_") + sufijo;
        strCampoProveedor = QStringLiteral("PROVEEDOR_BD_") + sufijo;
        strCampoAcceso = QStringLiteral("ACCESO_") + sufijo;
        strCampoDescAcceso = QStringLiteral("DESC_") + sufijo;
        strCampoServidor = QStringLiteral("SERVIDOR_BD_") + sufijo;
        strCampoNombreBD = QStringLiteral("NOMBRE_BD_") + sufijo;
        strCampoUsuario = QStringLiteral("USUARIO_") + sufijo;
        strCampoContra = QStringLiteral("CONTRASENIA_") + sufijo;
    }
    // Create-only mode is known before the accesses load: the store's start mark does not apply.
    bSoloCrear = pbCreaBD;
    // Has to run before the titles are set, since it creates lblTituloInicial, and before the
    // radio buttons below are disabled.
    FormCreate();
    switch (pTpSisPadre) {
    case fQZ: FTextos.Fija(lblTituloInicial, "text", QT_TR_NOOP("QZ ver. 10 (Gestión de mantenimiento)")); break;
    case fKEB: FTextos.Fija(lblTituloInicial, "text", QT_TR_NOOP("QZ ver. 10 (Inventario de repuestos)")); break;
    case fVrbQZ: FTextos.Fija(lblTituloInicial, "text", QT_TR_NOOP("QZ ver. 10 (Control de solicitudes)")); break;
    case fDWO: FTextos.Fija(lblTituloInicial, "text", QT_TR_NOOP("QZ ver. 10 (Control de herramientas)")); break;
    case fKlumar: FTextos.Fija(lblTituloInicial, "text", QT_TR_NOOP("QZ ver. 10 (Reporte de solicitudes)")); break;
    default: break;
    }
    bEsActAut = false;
    if (pbCreaBD) {
        // Called with fActAut, the creation pages offer maintenance alone. This must be tested on
        // the parameter, because FSistPadre becomes fAdmin just below.
        if (pTpSisPadre == fActAut) {
            rdBtnDwor->setEnabled(false);
            rdBtnKeb->setEnabled(false);
            rdBtnVrb->setEnabled(false);
            bEsActAut = true;
        }
        // In create-only mode the family is chosen on the first page, so the type is fAdmin for
        // now. ConfiguraRuta(7) reads it and therefore starts at pagSelecPrograma.
        FSistPadre = fAdmin;
        ConfiguraRuta(7);
    }
}

TfrmModLogInMetro::~TfrmModLogInMetro() = default;

// Gives the ending of the store's column names for a family. An empty result means the type has no
// access list of its own; NombreAccesoUnico then returns the name unchecked.
QString TfrmModLogInMetro::SufijoAccesos(TTipoPadre pSistPadre)
{
    switch (pSistPadre) {
    case fQZ: return QStringLiteral("CONEXIONES_QZ");
    case fKEB: return QStringLiteral("CONEXIONES_KEB");
    case fVrbQZ:
    case fKlumar: return QStringLiteral("CONEXIONES_VRB");
    case fDWO: return QStringLiteral("CONEXIONES_DWO");
    default: return {};
    }
}

bool TfrmModLogInMetro::PuedeAccesar() const { return datModDatosLogIn && datModDatosLogIn->VerificaConexionQZ10C(); }

void TfrmModLogInMetro::FormCreate()
{
    intTipoBdCreada = -1;
    ustUsuarioVrb.clear();
    ustPassworVrb.clear();
    ustPreguntaVrb.clear();
    ustRespuestaVrb.clear();
    AsignaTitulo(QString());
    FTextos.Fija(this, "windowTitle", QT_TR_NOOP("Acceso a bases de datos."));

    pagInicio = AgregaPagina(QStringLiteral("pagInicio"));
    pagBdEjemplos = AgregaPagina(QStringLiteral("pagBdEjemplos"));
    pagBdProduccion = AgregaPagina(QStringLiteral("pagBdProduccion"));
    // These pages are built before the start page, yet their handlers read rdBtnBDEjemplos. That
    // works because the handlers run on a click, when all the pages exist.
    CreaPaginasCreacion();
    pagMigrarPre = AgregaPagina(QStringLiteral("pagMigrarPre"));
    pagNoQZ9 = AgregaPagina(QStringLiteral("pagNoQZ9"));
    pagAbrirVarbo = AgregaPagina(QStringLiteral("pagAbrirVarbo"));
    pagMigrar = AgregaPagina(QStringLiteral("pagMigrar"));
    pagMigrar2 = AgregaPagina(QStringLiteral("pagMigrar2"));
    CreaPaginasMigracion();
    CreaPaginaInicio();
    lstBdEjemplos = new TListaAccesos(QStringLiteral("lstBdEjemplos"), pagBdEjemplos);
    (new QVBoxLayout(pagBdEjemplos))->addWidget(lstBdEjemplos);
    lstBdProduccion = new TListaAccesos(QStringLiteral("lstBdProduccion"), pagBdProduccion);
    (new QVBoxLayout(pagBdProduccion))->addWidget(lstBdProduccion);
    for (TListaAccesos *l : {lstBdEjemplos, lstBdProduccion})
        connect(l, &TListaAccesos::BotonPulsado, this, &TfrmModLogInMetro::GralItemButtonClick);

    btnAgregaBD = new QToolButton(this);
    btnAgregaBD->setObjectName(QStringLiteral("btnAgregaBD"));
    FTextos.Fija(btnAgregaBD, "text", QT_TR_NOOP("Agregar"));
    btnAgregaBD->hide();
    pgBar->layout()->addWidget(btnAgregaBD);
    CreaMenuAccesos();

    // FormShow starts this timer as its last step, so the first page is prepared about 10 ms
    // later, from the event loop and outside the show event.
    timerEvitaError = new QTimer(this);
    timerEvitaError->setObjectName(QStringLiteral("timerEvitaError"));
    timerEvitaError->setSingleShot(true);
    timerEvitaError->setInterval(10);
    connect(timerEvitaError, &QTimer::timeout, this, &TfrmModLogInMetro::timerEvitaErrorTimer);
    // Cancels the dialog half a second after it is started. While it is running, FormShow takes
    // the dialog as closing and leaves the rest of its work undone.
    timerSalir = new QTimer(this);
    timerSalir->setObjectName(QStringLiteral("timerSalir"));
    timerSalir->setSingleShot(true);
    timerSalir->setInterval(500);
    connect(timerSalir, &QTimer::timeout, this, [this] { act_CancelarExecute(); });

    // Back on the start page, the choice of a sample database is open again. A flag left set would
    // put the sample download page into the next creation route.
    connect(this, &TfrmModDialAsistente::PaginaCambiada, this, [this](QWidget *p) {
        if (p == pagInicio)
            bolCreandoBdEjemplo = false;
    });

    // RecargaAccesos uses this module without checking it, so it must exist first. That call also
    // fills bMuestraInicio, which decides between the start page and the list of own databases.
    datModDatosLogIn = std::make_unique<TdatModDatosLogIn>();
    bIniciarEnProduccion = false;
    bolCreandoBdEjemplo = false;
    RecargaAccesos();
    // The normal first page. In create-only mode the constructor replaces it afterwards through
    // ConfiguraRuta(7).
    FPaginaInicial = pagInicio;
}

void TfrmModLogInMetro::CreaPaginaInicio()
{
    auto *l = new QVBoxLayout(pagInicio);
    lblTituloInicial = new QLabel(pagInicio);
    lblTituloInicial->setObjectName(QStringLiteral("lblTituloInicial"));
    l->addWidget(lblTituloInicial);
    auto radio = [&](const char *pNombre, const char *pTexto) {
        auto *r = new QRadioButton(pagInicio);
        r->setObjectName(QString::fromLatin1(pNombre));
        FTextos.Fija(r, "text", pTexto);
        l->addWidget(r);
        return r;
    };
    rdBtnBDEjemplos = radio("rdBtnBDEjemplos", QT_TR_NOOP("Iniciar utilizando una base de datos de ejemplos"));
    rdBtnBDPropias = radio("rdBtnBDPropias", QT_TR_NOOP("Iniciar utilizando mis bases de datos"));
    chkSiempreBDPropias = new QCheckBox(pagInicio);
    chkSiempreBDPropias->setObjectName(QStringLiteral("chkSiempreBDPropias"));
    FTextos.Fija(chkSiempreBDPropias, "text", QT_TR_NOOP("Iniciar siempre usando esta opción."));
    l->addWidget(chkSiempreBDPropias);
    rdBtnBdNueva = radio("rdBtnBdNueva", QT_TR_NOOP("Crear una base de datos o conexión nueva"));
    rdBtnBDMigrar = radio("rdBtnBDMigrar", QT_TR_NOOP("Migrar bases de datos del QZ ver. 9"));
    l->addStretch(1);
    // Checked before the signals are connected, so ActualizaChkSiempre does not run yet and the
    // check box is hidden by hand in the next line.
    rdBtnBDEjemplos->setChecked(true);
    chkSiempreBDPropias->hide();
    for (QRadioButton *r : {rdBtnBDEjemplos, rdBtnBDPropias, rdBtnBdNueva, rdBtnBDMigrar})
        connect(r, &QRadioButton::toggled, this, [this] { ActualizaChkSiempre(); });
}

void TfrmModLogInMetro::ActualizaChkSiempre() { chkSiempreBDPropias->setVisible(rdBtnBDPropias->isChecked()); }

void TfrmModLogInMetro::CreaPaginasCreacion()
{
    pagSelecPrograma = AgregaPagina(QStringLiteral("pagSelecPrograma"));
    auto *ls = new QVBoxLayout(pagSelecPrograma);
    auto radio = [this](QWidget *pPagina, QVBoxLayout *pLayout, const char *pNombre, const char *pTexto) {
        auto *r = new QRadioButton(pPagina);
        r->setObjectName(QString::fromLatin1(pNombre));
        FTextos.Fija(r, "text", pTexto);
        pLayout->addWidget(r);
        return r;
    };
    rdBtnManto = AgregaOpcionConImagen(pagSelecPrograma, ls, "rdBtnManto", QT_TR_NOOP("Mantenimiento"),
                                       "familia_mantenimiento");
    rdBtnKeb = AgregaOpcionConImagen(pagSelecPrograma, ls, "rdBtnKeb", QT_TR_NOOP("Inventario"), "familia_inventario");
    rdBtnDwor = AgregaOpcionConImagen(pagSelecPrograma, ls, "rdBtnDwor", QT_TR_NOOP("Herramientas"),
                                      "familia_herramientas");
    rdBtnVrb = AgregaOpcionConImagen(pagSelecPrograma, ls, "rdBtnVrb", QT_TR_NOOP("Solicitudes"),
                                     "familia_solicitudes");
    rdBtnManto->setChecked(true);
    ls->addStretch(1);

    pagCrearBase = AgregaPagina(QStringLiteral("pagCrearBase"));
    auto *lc = new QVBoxLayout(pagCrearBase);
    rdBtnBasePred =
        radio(pagCrearBase, lc, "rdBtnBasePred", QT_TR_NOOP("Crear nueva base de datos en este equipo. (Firebird)"));
    rdBtnBasePers = radio(pagCrearBase, lc, "rdBtnBasePers",
                          QT_TR_NOOP("Crear nueva base de datos proporcionando los datos de conexión del servidor "
                                     "destino. (QZcloud, Firebird, SQL Server, Oracle, MySQL o MariaDB)"));
    rdBtnBaseExist =
        radio(pagCrearBase, lc, "rdBtnBaseExist", QT_TR_NOOP("Crear conexión a una base de datos existente del QZ ver. 10."));
    lblNotaFirebird = new QLabel(pagCrearBase);
    lblNotaFirebird->setObjectName(QStringLiteral("lblNotaFirebird"));
    lc->addWidget(lblNotaFirebird);
    lc->addStretch(1);
    rdBtnBasePred->setChecked(true);
    // The clicked signal, unlike toggled, is not emitted by setChecked. Choices made by the code,
    // such as the default above, therefore leave bolCreandoBdEjemplo alone. The flag only changes
    // while the samples option is the one checked on the start page.
    for (QRadioButton *r : {rdBtnBasePred, rdBtnBasePers})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (rdBtnBDEjemplos->isChecked())
                bolCreandoBdEjemplo = true;
        });
    connect(rdBtnBaseExist, &QRadioButton::clicked, this, [this] {
        if (rdBtnBDEjemplos->isChecked())
            bolCreandoBdEjemplo = false;
    });

    pagTipoBase = AgregaPagina(QStringLiteral("pagTipoBase"));
    pagDescargaDBEjemplo = AgregaPagina(QStringLiteral("pagDescargaDBEjemplo"));
    pagDatosConexion = AgregaPagina(QStringLiteral("pagDatosConexion"));
    pagUsuSolicitudes = AgregaPagina(QStringLiteral("pagUsuSolicitudes"));
    pagDatosAcceso = AgregaPagina(QStringLiteral("pagDatosAcceso"));
    CreaPaginasNuevaBD();
    CreaPaginaEjemplos();
}

QRadioButton *TfrmModLogInMetro::AgregaOpcionConImagen(QWidget *pPagina, QVBoxLayout *pLayout, const char *pNombre,
                                                       const char *pTexto, const char *pImagen)
{
    auto *fila = new QHBoxLayout;
    auto *imagen = new QLabel(pPagina);
    const QString nombre = QString::fromLatin1(pNombre);
    // Drops the five letters of the prefix: rdBtnKeb gives imgKeb. A name passed in has to start
    // with a prefix of that length.
    imagen->setObjectName(QStringLiteral("img") + nombre.mid(5));
    imagen->setFixedSize(48, 48);
    auto *r = new QRadioButton(pPagina);
    r->setObjectName(nombre);
    FTextos.Fija(r, "text", pTexto);
    fila->addWidget(imagen);
    fila->addWidget(r, 1);
    pLayout->addLayout(fila);
    // Only the label and the path are noted here, for example
    // :/qz/asistente/familia_inventario.png; FormShow loads the pictures once the dialog is shown.
    FImagenesOpciones.append({imagen, QStringLiteral(":/qz/asistente/%1.png").arg(QLatin1String(pImagen))});
    return r;
}

// Reads the accesses of the current family into cdsLogIn and takes over the store's start mark. A
// load error is shown but does not stop the dialog: FiltraEjemplos and LlenaListaAccesos check for
// a null list.
void TfrmModLogInMetro::RecargaAccesos()
{
    QString error;
    cdsLogIn = datModDatosLogIn->CargaAccesos(FSistPadre, QString(), bMuestraInicio, error, fConvierte);
    // The load has just written this flag, so the create-only value must be set after it.
    // Otherwise a store marked to start in the own databases would skip the creation pages.
    if (bSoloCrear)
        bMuestraInicio = true;
    if (!error.isEmpty())
        AdvMessage(QCoreApplication::instance(), error, itError);
}

void TfrmModLogInMetro::showEvent(QShowEvent *pEvento)
{
    QDialog::showEvent(pEvento);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. They and later showings must not run FormShow again, as it would move the window
    // and reset the data entered.
    if (!pEvento->spontaneous() && !FbolMostrado) {
        FbolMostrado = true;
        FormShow();
    }
}

void TfrmModLogInMetro::changeEvent(QEvent *pEvento)
{
    TfrmModDialAsistente::changeEvent(pEvento);
    if (pEvento->type() == QEvent::LanguageChange)
        FTextos.Retraduce();
}

void TfrmModLogInMetro::FormShow()
{
    // The window follows the language of the suite's main program.
    SeleccionaIdioma(gDatConfLogIn.ustRutaExe + QStringLiteral("QZ10"), true, gDatConfLogIn.ustIdiomaInstalador,
                     gDatConfLogIn.ustIdiomaActivo);
    AplicaIdiomaActivo(gDatConfLogIn.ustIdiomaActivo);
    if (frmHdlMDI) {
        // For a maximised parent the normal size is used. The dialog is centred on the result: a
        // parent at x 100 and 1200 wide with a dialog of 800 gives 100 + 200 = 300.
        // AjustaAPantalla then gets the free area of the parent's screen.
        const QRect r = frmHdlMDI->isMaximized() ? frmHdlMDI->normalGeometry() : frmHdlMDI->geometry();
        move(frmHdlMDI->x() + (r.width() - width()) / 2, frmHdlMDI->y() + (r.height() - height()) / 2);
        if (QScreen *pantalla = frmHdlMDI->screen())
            AjustaAPantalla(pantalla->availableGeometry());
    }
    QSettings actAut(QDir(gDatConfLogIn.ustRutaExe).filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat);
    bEsHosting = actAut.value(QStringLiteral("ActAutQZ/EsHosting")).toString() == QLatin1String("Ok");
    if (OnRevisaActualizacion) {
        OnRevisaActualizacion(*this);
        // The update check may have hidden the dialog or started its delayed exit. Going on would
        // open pages and start the other timer in a dialog that is about to close.
        if (!isVisible() || timerSalir->isActive())
            return;
    }
    if (bMuestraInicio) {
        MuestraBase();
    } else {
        FTextos.Fija(lblRegresar, "text", QT_TR_NOOP("Más opciones"));
        // Only the page is opened here. Its accesses, route and buttons follow in
        // timerEvitaErrorTimer, which tests the same flag.
        ActivaPagina(pagBdProduccion);
        HabiltaBotones();
    }
    for (const auto &[imagen, recurso] : FImagenesOpciones)
        imagen->setPixmap(QPixmap(recurso));
    bAgregaDeProd = false;
    btnFinalizar->hide();
    // Starts with empty creation data, so that the creation pages find nothing from before this
    // showing.
    DatosAsistente = TTipoDatosAsistente();
    if (FSistPadre == fVrbQZ) {
        rdBtnBDEjemplos->setEnabled(false);
        // The choice checked at design would open the samples list.
        rdBtnBDPropias->setChecked(true);
    }
    timerEvitaError->start();
}

// Completes what FormShow began, once the dialog is on screen. It opens the first page of the
// route or, if the user chose always to start with the own databases, fills that list as if Next
// had been pressed.
void TfrmModLogInMetro::timerEvitaErrorTimer()
{
    if (bMuestraInicio) {
        // The first page of the route: the start page, or the create-only pages.
        ActivaPagina(FPaginaInicial);
        btnAgregaBD->hide();
    } else {
        btnAgregaBD->show();
        rdBtnBDPropias->setChecked(true);
        chkSiempreBDPropias->setChecked(true);
        bIniciarEnProduccion = true;
        // The filter has to be set before the list is filled, because LlenaListaAccesos takes
        // whatever rows the filter lets through.
        FiltraEjemplos(false);
        LlenaListaAccesos(lstBdProduccion);
        ConfiguraRuta(1);
        // An access is entered by pressing its own button, so the list pages have no use for Next.
        btnSiguiente->hide();
    }
    if (FSistPadre == fKlumar) {
        // Request reports only connect to existing databases.
        rdBtnBDEjemplos->setEnabled(false);
        rdBtnBDMigrar->setEnabled(false);
        rdBtnBasePred->setEnabled(false);
        rdBtnBasePers->setEnabled(false);
        lblNotaFirebird->setEnabled(false);
        rdBtnBaseExist->setChecked(true);
        // Disabling a radio button does not uncheck it. Without this the disabled samples option
        // would still count as the user's choice in act_SiguienteExecute.
        if (rdBtnBDEjemplos->isChecked())
            rdBtnBDPropias->setChecked(true);
    }
    HabiltaBotones();
}

void TfrmModLogInMetro::FiltraEjemplos(bool pbolEjemplos)
{
    if (!cdsLogIn)
        return;
    cdsLogIn->AsignaFiltro([pbolEjemplos](const TQZDataSet &d) {
        const QVariant v = d.Valor(QStringLiteral("ES_EJEMPLOS"));
        // A null ES_EJEMPLOS counts as an own database. With true, rows holding 1 remain; with
        // false, rows holding 0, another number or null remain.
        return pbolEjemplos == (!v.isNull() && v.toInt() == 1);
    });
}

// Fills the list from the rows the current filter lets through, sorted by access name, and tells
// whether there are any. A missing dataset gives an empty list and false. The widget is hidden
// while it is being filled, so the user does not see items come and go.
bool TfrmModLogInMetro::LlenaListaAccesos(TListaAccesos *pLista)
{
    pLista->hide();
    pLista->Limpia();
    bool hay = false;
    if (cdsLogIn) {
        cdsLogIn->AsignaIndexFieldNames(strCampoAcceso);
        for (cdsLogIn->First(); !cdsLogIn->Eof(); cdsLogIn->Next())
            pLista->Agrega(cdsLogIn->Valor(strCampoProveedor).toInt(), cdsLogIn->Valor(strCampoId).toInt(),
                           cdsLogIn->Valor(strCampoAcceso).toString(), cdsLogIn->Valor(strCampoDescAcceso).toString());
        cdsLogIn->First();
        // The search moves the cursor to the access marked ACTIVA, and the id of the record
        // current afterwards is the one MuestraId brings into view.
        cdsLogIn->Locate(QStringLiteral("ACTIVA"), {1});
        hay = cdsLogIn->RecordCount() > 0;
        if (hay)
            pLista->MuestraId(cdsLogIn->Valor(strCampoId).toInt());
    }
    pLista->show();
    return hay;
}

// Sets the pages for one of nine cases: 0 sample list, 1 own databases, 2 creation choice, 3
// migration, 4, 5 and 8 the creation itself, 6 migration when RutaQZSoft returned false, 7
// create-only start. An unknown number leaves the route as it is.
void TfrmModLogInMetro::ConfiguraRuta(int pintRuta)
{
    // The pages up to the creation choice stay as the route that led there had them.
    QList<QWidget *> inicio = Ruta();
    const qsizetype i = inicio.indexOf(pagCrearBase);
    // From the route pagSelecPrograma, pagCrearBase, pagTipoBase the first two are kept, so a
    // create-only run never gains pagInicio. If pagCrearBase is not in the route, the usual two
    // pages are used.
    inicio = i >= 0 ? inicio.mid(0, i + 1) : QList<QWidget *>{pagInicio, pagCrearBase};
    const bool solicitudes = FSistPadre == fVrbQZ;
    QList<QWidget *> r;
    switch (pintRuta) {
    case 0: AsignaRuta({pagInicio, pagBdEjemplos}, pagBdEjemplos); break;
    case 1: AsignaRuta({pagInicio, pagBdProduccion}, pagBdProduccion); break;
    case 2: AsignaRuta({pagInicio, pagCrearBase}, pagDatosAcceso); break;
    case 3:
        r = {pagInicio};
        if (solicitudes)
            r << pagAbrirVarbo;
        r << pagMigrarPre << pagMigrar << pagMigrar2;
        AsignaRuta(r, pagMigrar2);
        break;
    case 4:
    case 5:
    case 8:
        // Route 4 goes without pagTipoBase, and route 8 never asks for the requests user. For
        // example, route 5 for fVrbQZ, with no sample being created, adds pagTipoBase,
        // pagDatosConexion, pagUsuSolicitudes and pagDatosAcceso after the kept pages.
        r = inicio;
        if (pintRuta != 4)
            r << pagTipoBase;
        if (bolCreandoBdEjemplo)
            r << pagDescargaDBEjemplo;
        r << pagDatosConexion;
        if (solicitudes && !bolCreandoBdEjemplo && pintRuta != 8)
            r << pagUsuSolicitudes;
        r << pagDatosAcceso;
        AsignaRuta(r, pagDatosAcceso);
        if (bolCreandoBdEjemplo)
            PreparaRutaEjemplos();
        break;
    case 6: AsignaRuta({pagInicio, pagNoQZ9, pagMigrarPre, pagMigrar, pagMigrar2}, pagMigrar2); break;
    case 7:
        if (FSistPadre == fAdmin) {
            AsignaRuta({pagSelecPrograma, pagCrearBase}, nullptr);
            // timerEvitaErrorTimer opens this page first, so it must be the first page of the
            // route set above.
            FPaginaInicial = pagSelecPrograma;
        } else {
            AsignaRuta({pagCrearBase}, nullptr);
            FPaginaInicial = pagCrearBase;
        }
        break;
    default: break;
    }
}

QString TfrmModLogInMetro::NombreAccesoUnico(const QString &pustNombre)
{
    return NombreAccesoUnico(pustNombre, FSistPadre);
}

// Finds a name that no access of the given family has yet. If there is no list or the family has
// no suffix, the name comes back unchanged and unchecked.
QString TfrmModLogInMetro::NombreAccesoUnico(const QString &pustNombre, TTipoPadre pSistPadre)
{
    const QString sufijo = SufijoAccesos(pSistPadre);
    TQZDataSet *lista = nullptr;
    if (pSistPadre == FSistPadre) {
        // The list is read again so that accesses added in the meantime count too. This replaces
        // cdsLogIn for the whole dialog, not just for this search.
        RecargaAccesos();
        lista = cdsLogIn;
    } else {
        // Another family's list (a package with several databases) is read as it stands.
        bool bolInicio = true;
        QString ustError;
        // The start mark and the error go into local variables, so reading another family's list
        // does not change bMuestraInicio and shows no message.
        lista = datModDatosLogIn->CargaAccesos(pSistPadre, QString(), bolInicio, ustError, fConvierte);
    }
    if (!lista || sufijo.isEmpty())
        return pustNombre;
    const QString campo = QStringLiteral("ACCESO_") + sufijo;
    auto existe = [lista, &campo](const QString &n) {
        for (lista->First(); !lista->Eof(); lista->Next())
            if (lista->Valor(campo).toString() == n)
                return true;
        return false;
    };
    // Tries the plain name and then adds numbers from 2 on. With "Planta" and "Planta (2)" taken,
    // the result is "Planta (3)". The comparison is case-sensitive, so "planta" would be free.
    QString candidato = pustNombre;
    for (int n = 2; existe(candidato); ++n)
        candidato = pustNombre + QStringLiteral(" (%1)").arg(n);
    return candidato;
}

void TfrmModLogInMetro::act_SiguienteExecute()
{
    FTextos.Fija(lblRegresar, "text", QT_TR_NOOP("Regresar"));
    btnAnterior->setEnabled(true);
    QWidget *activa = PaginaActiva();
    if (activa != pagInicio) {
        const bool migracion = activa == pagNoQZ9 || activa == pagAbrirVarbo || activa == pagMigrarPre
                               || activa == pagMigrar;
        // The page's own step checks and stores what was entered. If it returns false the dialog
        // stays on that page, so the user can correct the data.
        if (!(migracion ? SiguienteMigracion() : SiguienteNuevaBD()))
            return;
        MueveSiguiente();
        if (PaginaActiva() == pagMigrar2 && !grdMigrar2DBLayoutView1Group1->isHidden())
            colMotorQZ10->setFocus();
        return;
    }
    // Stays -1 while there is something to list. The value only picks the message for an empty
    // list, which is shown at the end, once the page with the Add button is already open.
    int lista = -1; // 0 samples, 1 own
    if (rdBtnBDEjemplos->isChecked()) {
        FiltraEjemplos(true);
        lista = LlenaListaAccesos(lstBdEjemplos) ? -1 : 0;
        ConfiguraRuta(0);
        btnSiguiente->hide();
        btnAgregaBD->show();
    } else if (rdBtnBDPropias->isChecked()) {
        // With this flag set, Previous on pagCrearBase goes back to an access list instead of to
        // the page before it in the route.
        bAgregaDeProd = true;
        btnAgregaBD->show();
        FiltraEjemplos(false);
        lista = LlenaListaAccesos(lstBdProduccion) ? -1 : 1;
        ConfiguraRuta(1);
        btnSiguiente->hide();
        // Only kept in memory here; AbreAccesoElegido writes it to the store after a login has
        // succeeded.
        bIniciarEnProduccion = chkSiempreBDPropias->isChecked();
    } else if (rdBtnBdNueva->isChecked()) {
        bAgregaDeProd = false;
        btnAgregaBD->hide();
        ConfiguraRuta(2);
    } else if (rdBtnBDMigrar->isChecked()) {
        ConfiguraRuta(3);
        QString carpeta;
        // fVrbQZ and fKlumar keep route 3 without looking for a folder here. For the others, a
        // false from RutaQZSoft changes to route 6, which begins with pagNoQZ9. If the databases
        // found cannot be loaded, the dialog stays on the start page.
        if (FSistPadre != fVrbQZ && FSistPadre != fKlumar) {
            if (!RutaQZSoft(carpeta))
                ConfiguraRuta(6);
            else if (!CargaBasesQZ9(carpeta))
                return;
        }
    }
    MueveSiguiente();
    if (lista == 1)
        AdvMessage(QCoreApplication::instance(),
                   tr("No existe ningún acceso a una base de datos. Oprima el botón Agregar para crear una base de "
                      "datos o conexión nueva.\r\n\r\nSi lo que desea es migrar una base de datos existente, regrese "
                      "y seleccione la opción \"Migrar bases de datos del QZ ver. 9\"."),
                   itWarning);
    else if (lista == 0)
        AdvMessage(QCoreApplication::instance(),
                   tr("No existe ningún acceso a una base de datos de ejemplos. Oprima el botón Agregar para crear "
                      "una base de datos o conexión nueva."),
                   itWarning);
}

void TfrmModLogInMetro::act_AnteriorExecute()
{
    QWidget *activa = PaginaActiva();
    // Both are closing pages, where Finish stands in place of Next, so the buttons are swapped
    // back before leaving. pagMigrar2 also has its filter undone, so that the page before it gets
    // its rows back.
    if (activa == pagDatosAcceso || activa == pagMigrar2) {
        btnFinalizar->hide();
        btnSiguiente->show();
        if (activa == pagMigrar2)
            RestauraFiltroMigrar();
        MueveAnterior();
    } else if (activa == pagCrearBase && bAgregaDeProd) {
        if (rdBtnBDEjemplos->isChecked()) {
            ConfiguraRuta(0);
            ActivaPagina(pagBdEjemplos);
        } else {
            ConfiguraRuta(1);
            ActivaPagina(pagBdProduccion);
        }
        btnAgregaBD->show();
        btnSiguiente->hide();
        HabiltaBotones();
    } else {
        MueveAnterior();
    }
    // Tested after the move, because it concerns the page arrived at. The list pages hide Next and
    // show Add, and the start page needs the opposite.
    if (PaginaActiva() == pagInicio) {
        btnSiguiente->show();
        btnAgregaBD->hide();
        ActualizaChkSiempre();
    }
}

// The page shown decides what finishing means: pagDatosAcceso completes a new database or
// connection, while the list pages close with the access that GralItemButtonClick has just
// entered.
void TfrmModLogInMetro::act_FinalizarExecute()
{
    if (PaginaActiva() == pagDatosAcceso) {
        FinalizaNuevaBD();
        return;
    }
    // The migration finishes with its own page.
    if (PaginaActiva() == pagMigrar2)
        return;
    FinalizaBase();
}

void TfrmModLogInMetro::act_AyudaExecute()
{
    TIndiceAyuda indice;
    indice.intIndicePrograma = PROGRAMA_AYUDA;
    // The help topic is the name of the dialog joined to that of the page, as in
    // frmModLogInMetropagInicio. Renaming either object changes the topic that is looked up.
    indice.ustNomArchPas = objectName() + (PaginaActiva() ? PaginaActiva()->objectName() : QString());
    objAyuda->AsignaIndiceAyuda(indice);
    FRutaAyuda = gDatConfLogIn.ustRutaAyuda + QStringLiteral("QZ/qz10help.html");
    FArchBusqXML = gDatConfLogIn.ustArchBusquedaXML;
    TfrmModDialAsistente::act_AyudaExecute();
}

void TfrmModLogInMetro::GralItemButtonClick(QToolButton *pBoton, bool pbolDerecho)
{
    bDerecho = pbolDerecho;
    if (pbolDerecho) {
        MuestraMenuAccesos(pBoton);
        return;
    }
    // The id comes from the tooltip and is looked up among the filtered rows. If it is not found,
    // the press has no effect.
    if (!cdsLogIn || !cdsLogIn->Locate(strCampoId, {pBoton->toolTip().toInt()}))
        return;
    auto *fecha = pBoton->parentWidget()->findChild<QDateEdit *>(QStringLiteral("dtFechaTrabajo"));
    const QDate dtFecha = fecha ? fecha->date() : QDate::currentDate();
    const QString ustServidor = cdsLogIn->Valor(strCampoServidor).toString();
    const QString ustBaseDatos = cdsLogIn->Valor(strCampoNombreBD).toString();
    const QString ustUsuarioBD = cdsLogIn->Valor(strCampoUsuario).toString();
    const QString ustContraseniaBD = cdsLogIn->Valor(strCampoContra).toString();
    const QString ustAcceso = cdsLogIn->Valor(strCampoAcceso).toString();
    const int intId = cdsLogIn->Valor(strCampoId).toInt();
    const int intProveedor = cdsLogIn->Valor(strCampoProveedor).toInt();
    // Finishing happens only after a successful entry. After a refusal or an error the list stays
    // open, so another access can be tried.
    if (IngresaAcceso(intId, intProveedor, ustAcceso, ustServidor, ustBaseDatos, ustUsuarioBD, ustContraseniaBD,
                      QDateATDateTime(dtFecha)))
        act_FinalizarExecute();
}

// Runs the checks of an access in order and tells whether it was entered. The first refusal ends
// it with false, and errors derived from std::exception are shown here instead of reaching the
// button's handler.
bool TfrmModLogInMetro::IngresaAcceso(int pintIdAcceso, int pintProveedor, const QString &pustAcceso,
                                      const QString &pustServidor, const QString &pustBaseDatos,
                                      const QString &pustUsuario, const QString &pustContrasenia,
                                      TDateTime pdtFechaTrabajo)
{
    bool bolBien = false;
    try {
        {
            // The braces end the life of this module, and of whatever it holds, before the user
            // check begins. A mandatory update stops the entry.
            TdmModActualizaAplicacion actualiza(this);
            actualiza.AsignaNombreServidor(pustServidor);
            actualiza.AsignaNombreBD(pustBaseDatos);
            actualiza.AsignaUsuario(pustUsuario);
            actualiza.AsignaContrasenia(pustContrasenia);
            actualiza.AsignaCveProveedor(qint16(pintProveedor));
            if (actualiza.ActualizacionObligatoria(FSistPadre))
                return false;
        }
        if (ValidaUsuariosAcceso(pintProveedor, pustServidor, pustBaseDatos, pustUsuario, pustContrasenia,
                                 pustAcceso, pdtFechaTrabajo)) {
            FdtFechaTrabajoFin = pdtFechaTrabajo;
            AbreAccesoElegido(pintIdAcceso, pintProveedor, pustAcceso, pustServidor, pustBaseDatos, pustUsuario,
                              pustContrasenia);
            // Reached only if AbreAccesoElegido returns, as it reports failure by throwing.
            bolBien = true;
        }
    } catch (const std::exception &e) {
        AdvMessage(this, QString::fromUtf8(e.what()), itError);
    }
    // LiberaSesion is the one that uses this module, and AbreAccesoElegido has called it by now if
    // it was needed. The module can go after success and failure alike.
    FModuloSesion.reset();
    return bolBien;
}

// Decides who enters: checks the structure, loads the family's users, checks the working date and
// then asks for user and password. Returning true with a user chosen leaves ustUsuario and
// intIDUsuario set for the steps that follow.
bool TfrmModLogInMetro::ValidaUsuariosAcceso(int pintProveedor, const QString &pustServidor,
                                             const QString &pustBaseDatos, const QString &pustUsuario,
                                             const QString &pustContrasenia, const QString &pustAcceso,
                                             TDateTime pdtFechaTrabajo)
{
    // The structure check shows its own reason.
    try {
        TdtmmodDatosSvrAsistente asistente(this);
        if (!asistente.ChecaEstructura(FSistPadre, pintProveedor, pustServidor, pustBaseDatos, pustUsuario,
                                       pustContrasenia))
            return false;
    } catch (const EQZError &e) {
        AdvMessage(this, e.Mensaje(), itError);
        return false;
    }

    dateFechaTrabajo = TDateTimeAQDate(pdtFechaTrabajo);
    // The lists are members and outlive one attempt, so they are emptied to leave nothing of an
    // access tried before.
    for (QStringList *l : {&stlUsuarios, &stlIds, &stlContrasenias, &stlEsAdmin, &stlPreguntas, &stlRespuestas,
                           &stlUsrAsigAlmBaja})
        l->clear();
    bool bolDefault = false, bolDefaultActivo = false, bolMostrarIngNuevo = false;
    QString ustError, ustEquipoDefault, ustIPDefault;
    // Goes in holding the chosen date and is read back after the load as the earliest working date
    // allowed.
    TDateTime dtReferencia = pdtFechaTrabajo;
    bool bolCargados = false;
    switch (FSistPadre) {
    case fQZ:
        bolCargados = datModDatosLogIn->ManejaUsuariosQZ(
            pustServidor, pustBaseDatos, pustUsuario, pustContrasenia, pintProveedor, ustError, stlUsuarios, stlIds,
            stlContrasenias, stlEsAdmin, stlPreguntas, stlRespuestas, dtReferencia, ustUsuADMINQZ, ustPassADMINQZ,
            bolDefault, bolDefaultActivo, ustEquipoDefault, ustIPDefault);
        break;
    case fKEB:
    case fDWO: {
        // Both families load their users with the same arguments, so a pointer to the right method
        // replaces a second copy of this long call.
        const auto carga =
            FSistPadre == fKEB ? &TdatModDatosLogIn::ManejaUsuariosKEB : &TdatModDatosLogIn::ManejaUsuariosDWOR;
        bolCargados = (datModDatosLogIn.get()->*carga)(
            pustServidor, pustBaseDatos, pustUsuario, pustContrasenia, pintProveedor, ustError, stlUsuarios, stlIds,
            stlContrasenias, stlEsAdmin, stlPreguntas, stlRespuestas, stlUsrAsigAlmBaja, dtReferencia, ustUsuADMINQZ,
            ustPassADMINQZ, bolDefault);
        break;
    }
    case fVrbQZ:
    case fKlumar:
        bolCargados = datModDatosLogIn->ManejaUsuariosVRB(pustServidor, pustBaseDatos, pustUsuario, pustContrasenia,
                                                          pintProveedor, ustError, stlUsuarios, stlIds,
                                                          stlContrasenias, stlEsAdmin, stlPreguntas, stlRespuestas,
                                                          dtReferencia, bolMostrarIngNuevo, FSistPadre);
        break;
    default: break;
    }
    dateFechaTrabajo = TDateTimeAQDate(dtReferencia);
    if (!ustError.isEmpty()) {
        AdvMessage(this, ustError, itError);
        return false;
    }
    if (!bolCargados)
        return true;
    // If the load gives 10 March, a working date of 9 March is refused and 10 March is accepted.
    // The message names the earliest date in the user's own format.
    if (pdtFechaTrabajo < QDateATDateTime(dateFechaTrabajo)) {
        AdvMessage(this,
                   tr("La fecha de trabajo no puede ser menor a %1.")
                       .arg(QLocale().toString(dateFechaTrabajo, QLocale::ShortFormat)),
                   itInformation);
        return false;
    }
    if (stlUsuarios.isEmpty()) {
        // With no users there are three outcomes. A default user who is not active enters as id 2
        // without a dialog; one already active is refused, naming the computer and IP address;
        // without a default user nobody can enter.
        if (bolDefault && !bolDefaultActivo) {
            ustUsuario = tr("(ninguno registrado)");
            intIDUsuario = 2;
            return true;
        }
        if (bolDefault) {
            AdvMessage(this,
                       TextoAccesoDenegado(tr("(ninguno registrado)"), pustAcceso, ustEquipoDefault, ustIPDefault),
                       itWarning);
            return false;
        }
        AdvMessage(this, tr("No existe ningún usuario para acceder a la base de datos."), itError);
        return false;
    }

    if (FSistPadre == fQZ) {
        // A connection kept open beyond this method so that LiberaSesion can use it. Failing to
        // open it is not an error here: the pointer is emptied and LiberaSesion passes a null one.
        FModuloSesion = std::make_unique<TfrmModDatos>();
        QString ustSinSesion;
        if (!FModuloSesion->AbreConx(pustServidor, pustBaseDatos, pustUsuario, pustContrasenia, pintProveedor,
                                     ustSinSesion))
            FModuloSesion.reset();
    }
    // The dialog gets the users and the connection data through its public fields, so all of them
    // have to be filled before it is shown.
    TfrmModLogInUsuarios dialogo(this);
    dialogo.ustUsuADMINQZ = ustUsuADMINQZ;
    dialogo.stlUsuarios = stlUsuarios;
    dialogo.stlIds = stlIds;
    dialogo.stlEsAdmin = stlEsAdmin;
    dialogo.stlPreguntas = stlPreguntas;
    dialogo.stlUsrAsigAlmBaja = stlUsrAsigAlmBaja;
    dialogo.AsignaSistPadre(FSistPadre);
    dialogo.FBaseSelec = pustAcceso;
    dialogo.FFechaTraba = QLocale().toString(TDateTimeAQDate(pdtFechaTrabajo), QLocale::ShortFormat);
    dialogo.ustNombreServidor = pustServidor;
    dialogo.ustNombreBD = pustBaseDatos;
    dialogo.ustUsuarioBD = pustUsuario;
    dialogo.ustContrasenia = pustContrasenia;
    dialogo.intCveProveedor = pintProveedor;
    dialogo.FbMostrarIngNuevo = bolMostrarIngNuevo;
    if (OnMuestraLogInUsuarios)
        OnMuestraLogInUsuarios(dialogo);
    else
        dialogo.exec();
    // After a cancel, ustUsuario and intIDUsuario keep their earlier values, so callers must go by
    // the result and not by these fields.
    if (dialogo.Cancelado())
        return false;
    ustUsuario = dialogo.ustUsuario;
    intIDUsuario = dialogo.intIDUsuario;
    return true;
}

void TfrmModLogInMetro::LiberaSesion()
{
    // Only a session this login took: main family, not the built-in administrator.
    if (FSistPadre != fQZ || intIDUsuario == 1 || intIDUsuario <= 0)
        return;
    QString ustEquipo, ustIP, ustError;
    TdtmModDatosSvrLogIN::recuperaIpLocal(ustEquipo, ustIP);
    // Takes the connection from DatCnxBd, so it works on the access stored there last. Id 2, the
    // default user without a record, is released like any other. An error is not shown, because
    // the caller is already dealing with one.
    datModDatosLogIn->LiberaSesionUsuario(DatCnxBd.ustNombreServidor, DatCnxBd.ustNombreBaseDatos,
                                          DatCnxBd.ustUsuarioBD, DatCnxBd.ustContraseniaBD,
                                          DatCnxBd.intProveBaseDatos, intIDUsuario, ustEquipo, ustIP, ustError,
                                          FModuloSesion.get());
}

void TfrmModLogInMetro::AbreAccesoElegido(int pintIdAcceso, int pintProveedor, const QString &pustAcceso,
                                          const QString &pustServidor, const QString &pustBaseDatos,
                                          const QString &pustUsuario, const QString &pustContrasenia)
{
    // Filled before anything can fail, since LiberaSesion in the handler below reads the server
    // and the database from here.
    DatCnxBd = TDatConxBD{pustAcceso, pustServidor, pustBaseDatos, pustUsuario, pustContrasenia, pintProveedor, {}};
    try {
        // A connection used just for this test and for the query below; it ends with the try
        // block. If it cannot be opened, the user gets a general message.
        TfrmModDatos prueba(this);
        QString ustError;
        if (!prueba.AbreConx(pustServidor, pustBaseDatos, pustUsuario, pustContrasenia, pintProveedor, ustError))
            throw EQZError(tr("No se ha podido realizar la conexión a la base de datos."));
        // Starts at 0 so that no value of an access entered before remains. Families other than
        // fKEB and fDWO keep this 0.
        intTipoCosteo = 0;
        if ((FSistPadre == fKEB || FSistPadre == fDWO) && gTablasKeb && gCamposKeb) {
            TDBXReaderPtr datos;
            // The table and column names come from the name catalogues, so the query needs both of
            // them loaded; the condition above checks that.
            const QString ustSQL =
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'GENERAL' AND %4 = 'TIPO_COSTEO' ORDER BY %5")
                    .arg(gCamposKeb->GetNombreCampos(TCamposKeb::VALOR_OPCIONES_CONF),
                         gTablasKeb->GetNombreTablas(TTablasKeb::OPCIONES_CONF),
                         gCamposKeb->GetNombreCampos(TCamposKeb::GRUPO_OPCIONES_CONF),
                         gCamposKeb->GetNombreCampos(TCamposKeb::CVE_OPCIONES_CONF),
                         gCamposKeb->GetNombreCampos(TCamposKeb::ID_SIS_IDIOMAS));
            if (!prueba.SelecSQL2(ustSQL, datos, ustError))
                throw EQZError(ustError);
            // Only the first row counts. A stored " 2 " gives 2; a missing row or a text that is
            // no number leaves 0.
            if (datos->Next())
                intTipoCosteo = datos->Valor(0).toString().trimmed().toInt();
        }
    } catch (...) {
        // The user check may already have taken a session for this user. It is given back before
        // the exception goes on to IngresaAcceso, or it would stay taken although nobody entered.
        LiberaSesion();
        throw;
    }
    // The store is written last, after the connection has been proved, so a failed attempt changes
    // neither the last access used nor the start option.
    datModDatosLogIn->ActualizaUltimoActivo(FSistPadre, pintIdAcceso);
    datModDatosLogIn->ActualizaIniciaProd(bIniciarEnProduccion);
    datModDatosLogIn->ActualizaUltimoIngreso(FSistPadre, pintIdAcceso);
}
