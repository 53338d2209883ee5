/*
 * Runs the main window of the service: a grid of QZ accesses, a log, and one TProcesaBases thread
 * for each access flagged for processing. The constructor builds the widgets, and the first show
 * looks for an update and loads the list. Starting fills arrProcesaBases with one slot per grid
 * row; the threads report back through a queued signal that ends in the log. Adding, switching or
 * deleting an access stops the threads and reloads the list, since they work with connection data
 * copied at the start. Stopping, closing and destruction all join the threads in DetieneHilos.
 */
#include "TfrmModServicioPrincipal.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include "QZError.h"
#include "QZInicioAutomatico.h"
#include "TActualizaApp.h"
#include "TProcesaBases.h"
#include "TProcesaBasesMedicion.h"
#include "datModDatosLogIn.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grFuncLogin.h"
#include "grStyle.h"
#include "modConstLogin.h"
#include "modQZ10CPublico.h"

// Key of the automatic start entry. Reading, deleting and writing must share it; with another key,
// an entry written earlier would no longer be found or removed.
const QString TfrmModServicioPrincipal::NOMBRE_INICIO_AUTO = QStringLiteral("ServActFExtQZ10");

namespace {
// Position of the process flag in ARR_CAMPOS_QZ10C; the value 1 means the access gets a thread.
enum : int { ACTIVA = 27 };
// Positions used below: 0 is the access id, 1 its name, 3 the engine code, 4 the server, 5 the
// database, 6 the user and 7 the password. There is no range check.
const QString &Campo(int i) { return ARR_CAMPOS_QZ10C[size_t(i)]; }
const QString SEPARADOR = QString(66, u'*');

// Pictures of the engines in imgTipoBase, by engine code.
int ImagenMotor(int pintMotor)
{
    // Picture positions part from the engine codes after 3: code 5 shows picture 7, code 6 picture
    // 8 and code 8 picture 6. The -1 makes the grid leave the cell without a picture.
    switch (pintMotor) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 7;
    case 6: return 8;
    case 8: return 6;
    default: return -1;
    }
}

QString NombreMotor(int pintMotor)
{
    // Must know the same codes as ImagenMotor: the engine column shows just a picture, and this
    // name is its tooltip and its text for screen readers.
    switch (pintMotor) {
    case 0: return QStringLiteral("SQL Server");
    case 1: return QStringLiteral("Oracle");
    case 2: return QStringLiteral("Firebird");
    case 3: return QStringLiteral("Access");
    case 5: return QStringLiteral("MariaDB");
    case 6: return QStringLiteral("MySQL");
    case 8: return QStringLiteral("QZCloud");
    default: return {};
    }
}

// The program's picture: Oxtil.ico beside the program, else one drawn here.
QIcon IconoPrograma()
{
    // The path and the file name are joined as they are, so ustRutaExe has to end with a
    // separator.
    const QString ico = gDatConfLogIn.ustRutaExe + QStringLiteral("Oxtil.ico");
    if (QFile::exists(ico)) {
        QIcon i(ico);
        if (!i.isNull())
            return i;
    }
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0x1E, 0x88, 0xE5));
    g.setPen(Qt::NoPen);
    g.drawEllipse(2, 2, 44, 44);
    g.setPen(QPen(Qt::white, 4));
    // Angles count in sixteenths of a degree: the arc starts at 30 degrees and spans 300, which
    // leaves the ring open for 60 degrees on the right.
    g.drawArc(12, 12, 24, 24, 30 * 16, 300 * 16);
    g.drawLine(34, 10, 36, 18);
    return QIcon(p);
}

// A picture of the process flag that keeps its own look on the selection: the style
// would tint it with the highlight, and the hollow "No procesar" ring would vanish.
QIcon IconoProcesa(const QPixmap &pImagen)
{
    QPixmap sel(pImagen.size());
    sel.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon. The white disc
        // goes first and the picture over it, so a hollow ring gets a white centre on the
        // highlight.
        QPainter g(&sel);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(sel.rect()).adjusted(1, 1, -1, -1));
        g.drawPixmap(0, 0, pImagen);
    }
    QIcon i(pImagen);
    // Registered for the selected mode, so the style finds a ready picture and does not derive one
    // from the normal picture.
    i.addPixmap(sel, QIcon::Selected);
    return i;
}

// btnAutomatico switches the processing of an access on and off: a switch.
QIcon IconoInterruptor()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
    g.setBrush(QColor(0x2E, 0xA0, 0x43));
    // The radius is half the height of 13, which makes both ends round. The knob drawn next covers
    // 16.5 to 27.5 of a track that ends at 29.5, so the switch is shown in its right-hand
    // position.
    g.drawRoundedRect(QRectF(2.5, 9.5, 27, 13), 6.5, 6.5);
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(16.5, 10.5, 11, 11));
    return QIcon(p);
}
} // namespace

namespace Internal {
// gridAccesos over AccesosQZ: read-only, the columns bound by AsignaCampos.
class TModeloAccesos : public QAbstractTableModel
{
public:
    // Holds no rows of its own: counts and values are read from the data set at each request. The
    // data set must therefore change between IniciaCambio and TerminaCambio, or the view would
    // keep row numbers that no longer fit.
    TModeloAccesos(TQZDataSet &pDatos, QObject *pPadre) : QAbstractTableModel(pPadre), FDatos(pDatos) {}

    // Field name per grid column. While it is empty, before AsignaCampos has run, data() answers
    // with nothing.
    QStringList Campos;

    // For a change that is already complete, such as new column bindings; the view drops its state
    // and asks for everything again.
    void Recarga()
    {
        beginResetModel();
        endResetModel();
    }
    // Opens a model reset that TerminaCambio has to close, also when the load brought no list.
    void IniciaCambio() { beginResetModel(); }
    void TerminaCambio() { endResetModel(); }
    // A valid parent means the children of a cell, and a table has none.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : FDatos.RecordCount(); }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : TfrmModServicioPrincipal::COLUMNAS;
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    QVariant headerData(int s, Qt::Orientation o, int r) const override
    {
        if (o != Qt::Horizontal || r != Qt::DisplayRole)
            return {};
        // The texts are translated in the context of the window class because this class declares
        // no translation context of its own. The engine column falls to the default and has an
        // empty heading.
        switch (s) {
        case TfrmModServicioPrincipal::colEsMonitorizada:
            return TfrmModServicioPrincipal::tr("Procesar conexiones externas de la base de QZ");
        case TfrmModServicioPrincipal::colNombreAcceso: return TfrmModServicioPrincipal::tr("Nombre del acceso");
        case TfrmModServicioPrincipal::colNombreBD: return TfrmModServicioPrincipal::tr("Base de datos");
        case TfrmModServicioPrincipal::colServidor: return TfrmModServicioPrincipal::tr("Servidor");
        default: return QString();
        }
    }
    QVariant data(const QModelIndex &i, int r) const override
    {
        // Covers unbound columns, rows beyond the present count and fields that the loaded list
        // lacks; such cells stay blank.
        if (!i.isValid() || i.column() >= Campos.size() || Campos[i.column()].isEmpty()
            || i.row() >= FDatos.RecordCount() || FDatos.IndiceCampo(Campos[i.column()]) < 0)
            return {};
        // By row number: painting never moves the window's cursor.
        const QVariant v = FDatos.ValorEn(i.row() + 1, Campos[i.column()]);
        switch (i.column()) {
        case TfrmModServicioPrincipal::colEsMonitorizada: {
            // A null flag counts as not processed, the same test that AbreConexiones applies
            // before it starts a thread.
            const bool procesa = !v.isNull() && v.toInt() == 1;
            if (r == Qt::DecorationRole && frmstyles)
                return IconoProcesa(frmstyles->ImgMallaRegistro->Imagen(procesa ? 6 : 19));
            if (r == Qt::ToolTipRole || r == Qt::AccessibleTextRole)
                return procesa ? TfrmModServicioPrincipal::tr("Procesar base de QZ")
                               : TfrmModServicioPrincipal::tr("No procesar base de QZ");
            return {};
        }
        case TfrmModServicioPrincipal::colTipoBase: {
            // A null engine becomes -1, which has neither picture nor name.
            const int motor = v.isNull() ? -1 : v.toInt();
            if (r == Qt::DecorationRole && frmstyles && ImagenMotor(motor) >= 0)
                return frmstyles->imgTipoBase->Imagen(ImagenMotor(motor));
            if (r == Qt::ToolTipRole || r == Qt::AccessibleTextRole)
                return NombreMotor(motor);
            return {};
        }
        default:
            return r == Qt::DisplayRole ? v.toString() : QVariant();
        }
    }

private:
    TQZDataSet &FDatos;
};
} // namespace Internal

// Ahora is a replaceable clock with the current time as default; the log stamps and the clearing
// of the log go through it.
TfrmModServicioPrincipal::TfrmModServicioPrincipal(QWidget *pPadre)
    : QWidget(pPadre, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Ahora([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("frmModServicioPrincipal"));
    const QIcon icono = IconoPrograma();
    setWindowIcon(icono);

    auto nombra = [](QWidget *w, const char *n) {
        w->setObjectName(QString::fromLatin1(n));
        return w;
    };
    imgLogo = new QLabel(this);
    nombra(imgLogo, "imgLogo");
    imgLogo->setPixmap(icono.pixmap(48, 48));
    lblTitulo = new QLabel(this);
    nombra(lblTitulo, "lblTitulo");
    QFont f = lblTitulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    lblTitulo->setFont(f);
    lblTitulo->setWordWrap(true);

    btnIniciarServ = new QPushButton(this);
    nombra(btnIniciarServ, "btnIniciarServ");
    btnIniciarServ->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    btnDetenerServ = new QPushButton(this);
    nombra(btnDetenerServ, "btnDetenerServ");
    btnDetenerServ->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    btnDetenerServ->setEnabled(false);

    lblConexiones = new QLabel(this);
    nombra(lblConexiones, "lblConexiones");
    auto boton = [this, &nombra](const char *n, const QIcon &p) {
        auto *b = new QToolButton(this);
        nombra(b, n);
        b->setIcon(p);
        b->setAutoRaise(true);
        return b;
    };
    btnAutomatico = boton("btnAutomatico", IconoInterruptor());
    btnEliminaAcceso = boton("btnEliminaAcceso", style()->standardIcon(QStyle::SP_TrashIcon));
    btnAgregaAcceso = boton("btnAgregaAcceso", style()->standardIcon(QStyle::SP_FileDialogNewFolder));

    gridAccesos = new QTableView(this);
    nombra(gridAccesos, "gridAccesos");
    // Created after AccesosQZ, which it reads by reference. It has the window as parent, but the
    // destructor deletes it earlier by hand.
    FModelo = new Internal::TModeloAccesos(AccesosQZ, this);
    gridAccesos->setModel(FModelo);
    gridAccesos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridAccesos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected, so each action decides for itself: deleting demands exactly
    // one, and the process switch takes the topmost.
    gridAccesos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridAccesos->verticalHeader()->hide();
    gridAccesos->horizontalHeader()->setStretchLastSection(true);
    gridAccesos->horizontalHeader()->setSectionResizeMode(colEsMonitorizada, QHeaderView::ResizeToContents);
    gridAccesos->setColumnWidth(colTipoBase, 28);
    gridAccesos->setColumnWidth(colNombreAcceso, 170);
    gridAccesos->setColumnWidth(colNombreBD, 210);
    gridAccesos->horizontalHeader()->setTextElideMode(Qt::ElideRight);

    lblLog = new QLabel(this);
    nombra(lblLog, "lblLog");
    MemoLog = new QPlainTextEdit(this);
    nombra(MemoLog, "MemoLog");
    MemoLog->setReadOnly(true);
    MemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblNotaLog = new QLabel(this);
    nombra(lblNotaLog, "lblNotaLog");
    chkInicioAuto = new QCheckBox(this);
    nombra(chkInicioAuto, "chkInicioAuto");

    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(imgLogo);
    cabeza->addWidget(lblTitulo, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(btnIniciarServ);
    botones->addWidget(btnDetenerServ);
    botones->addStretch();
    auto *lista = new QHBoxLayout;
    lista->addWidget(lblConexiones);
    lista->addStretch();
    lista->addWidget(btnAutomatico);
    lista->addWidget(btnEliminaAcceso);
    lista->addWidget(btnAgregaAcceso);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(cabeza);
    todo->addLayout(botones);
    todo->addLayout(lista);
    // The grid and the log share the spare height two to three.
    todo->addWidget(gridAccesos, 2);
    todo->addWidget(lblLog);
    todo->addWidget(MemoLog, 3);
    todo->addWidget(lblNotaLog);
    todo->addWidget(chkInicioAuto);
    setFixedSize(900, 600);

    connect(btnIniciarServ, &QPushButton::clicked, this, &TfrmModServicioPrincipal::btnIniciarServClick);
    connect(btnDetenerServ, &QPushButton::clicked, this, &TfrmModServicioPrincipal::btnDetenerServClick);
    connect(btnAutomatico, &QToolButton::clicked, this, &TfrmModServicioPrincipal::btnAutomaticoClick);
    connect(btnEliminaAcceso, &QToolButton::clicked, this, &TfrmModServicioPrincipal::btnEliminaAccesoClick);
    connect(btnAgregaAcceso, &QToolButton::clicked, this, &TfrmModServicioPrincipal::btnAgregaAccesoClick);

    // FormCreate
    TrayIcon1 = new QSystemTrayIcon(icono, this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    // A single click restores the window as well. Where a double click also sends a single one,
    // TrayIcon1DblClick runs twice and ends in the same state.
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger)
            TrayIcon1DblClick();
    });
    // Has to wait until the widgets, the grid model and the tray icon exist, as it writes to all
    // of them.
    AsignaTextos();
    // Needed before the first show, because CargaAccesos reads through it.
    datModDatosLogIn = std::make_unique<TdatModDatosLogIn>();
    MemoLog->clear();
    dttmLimpiaLog = Ahora();
}

TfrmModServicioPrincipal::~TfrmModServicioPrincipal()
{
    // The threads come first: they were created without a parent, so destroying the widgets would
    // not end them.
    DetieneHilos();
    // The model reads AccesosQZ, which goes before the widgets do.
    gridAccesos->setModel(nullptr);
    delete FModelo;
}

QString TfrmModServicioPrincipal::CampoColumna(int pintColumna) const
{
    // Empty for a column out of range or not bound yet.
    return pintColumna >= 0 && pintColumna < FModelo->Campos.size() ? FModelo->Campos[pintColumna] : QString();
}

void TfrmModServicioPrincipal::showEvent(QShowEvent *pEvento)
{
    QWidget::showEvent(pEvento);
    // Coming back from the notification area is also a show, and must not repeat the update check
    // and the load. The flag is set before actualizaApp because its dialogs process events while
    // they are open.
    if (FbolMostrada)
        return;
    FbolMostrada = true;
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    actualizaApp();
    // The columns are bound before the rows arrive, and the buttons follow last because they
    // depend on whether the list is empty.
    AsignaCampos();
    CargaAccesos();
    HabilitaAcciones();
    chkInicioAuto->setChecked(Get_InicioAutomatico());
}

void TfrmModServicioPrincipal::closeEvent(QCloseEvent *pEvento)
{
    // The check box has no click handler; its state is stored here, when the window closes. The
    // close then waits until the slowest thread has ended.
    Set_InicioAutomatico(chkInicioAuto->isChecked());
    DetieneHilos();
    TrayIcon1->hide();
    QWidget::closeEvent(pEvento);
}

// Runs from the constructor and again at each language change, so a text set elsewhere would keep
// its old language.
void TfrmModServicioPrincipal::AsignaTextos()
{
    const QString titulo = tr("Servicio de actualización automática de fuentes externas del QZ");
    setWindowTitle(titulo);
    lblTitulo->setText(titulo);
    btnIniciarServ->setText(tr("Iniciar el servicio"));
    btnDetenerServ->setText(tr("Detener el servicio"));
    lblConexiones->setText(tr("Conexiones de QZ disponibles:"));
    btnAutomatico->setToolTip(tr("Actualizar automáticamente"));
    btnEliminaAcceso->setToolTip(tr("Eliminar conexión con QZ"));
    btnAgregaAcceso->setToolTip(tr("Agregar conexión con QZ"));
    lblLog->setText(tr("Log de eventos:"));
    lblNotaLog->setText(tr("* El log de eventos se limpia cada 24 hrs."));
    chkInicioAuto->setText(tr("Iniciar el servicio automáticamente al iniciar windows"));
    TrayIcon1->setToolTip(tr("Actualización automática de fuentes externas de QZ"));
    // The headings are not stored in the grid; this makes it ask headerData again.
    FModelo->headerDataChanged(Qt::Horizontal, 0, COLUMNAS - 1);
}

void TfrmModServicioPrincipal::changeEvent(QEvent *pEvento)
{
    QWidget::changeEvent(pEvento);
    if (pEvento->type() == QEvent::LanguageChange)
        AsignaTextos();
    // The event comes for restoring too, hence the look at the present state.
    if (pEvento->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        ApplicationEvents1Minimize();
}

void TfrmModServicioPrincipal::ApplicationEvents1Minimize()
{
    // Without a notification area the window stays minimised on the task bar.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // A hidden window has no button on the task bar, so the tray icon is the way back and has to
    // appear with it.
    hide();
    TrayIcon1->show();
}

void TfrmModServicioPrincipal::TrayIcon1DblClick()
{
    // Undoes ApplicationEvents1Minimize. The window was hidden while minimised, so that flag is
    // cleared before it is shown, and it is then brought to the front.
    TrayIcon1->hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    showNormal();
    raise();
    activateWindow();
}

void TfrmModServicioPrincipal::actualizaApp()
{
    TActualizaApp act(QStringLiteral("Update10/ACTAUT_ver10_ES.INF"));
    // An error is logged whatever the state, while the three states without anything to install
    // end quietly. A dialog appears for a failed verification or for an available version.
    const TActualizaApp::TEstado estado = act.Consulta(VersionExe());
    if (!act.ustError.isEmpty())
        Registra(tr("- Error: %1").arg(act.ustError));
    if (estado == TActualizaApp::eSinServidor || estado == TActualizaApp::eSinConexion
        || estado == TActualizaApp::eSinVersionNueva)
        return;
    const QString falla = tr("La actualización no se completó correctamente. Por favor vuelva a intentar.");
    // Nothing of an update that does not verify is used.
    if (estado == TActualizaApp::eNoVerificada) {
        AdvMessage(this, falla, itError);
        return;
    }
    if (AdvMessageDlg(this, tr("Nueva versión disponible"), tr("¿Desea actualizar ahora?"),
                      tr("Para asegurar el correcto funcionamiento de su suite de programas de QZ debe tener la "
                         "última versión disponible del sistema."),
                      itConfirmation, {btYes, btNo}, {}, 2)
        != ResultadoBoton(btYes))
        return;
    // Stays false unless the download reports success. On failure the log gets the precise reason
    // and the user a general message.
    bActualizado = false;
    QString error;
    bActualizado = act.Descarga(gDatConfLogIn.ustRutaExe, error);
    if (!bActualizado) {
        Registra(tr("- Error: %1").arg(error));
        AdvMessage(this, falla, itError);
    }
}

void TfrmModServicioPrincipal::AsignaCampos()
{
    // The list is indexed by column: process flag, engine, name, database, server. This order has
    // to match the column constants that headerData and data() switch on.
    FModelo->Campos = {Campo(ACTIVA), Campo(3), Campo(1), Campo(5), Campo(4)};
    FModelo->Recarga();
}

void TfrmModServicioPrincipal::Registra(const QString &pustLinea)
{
    // Touches a widget, so it belongs to the window's thread; the worker threads get here by way
    // of ActualizaMemo.
    MemoLog->appendPlainText(pustLinea);
}

void TfrmModServicioPrincipal::CargaAccesos()
{
    Registra(SEPARADOR);
    Registra(tr("* Abre conexiones de QZ disponibles. (%1)").arg(TProcesaBasesMedicion::SelloTiempo(Ahora())));
    // AbreQZ10C
    bool muestraInicio = false;
    QString error;
    TQZDataSet *lista = datModDatosLogIn->CargaAccesos(fQZ, QString(), muestraInicio, error, fConvierte);
    if (!error.isEmpty())
        Registra(tr("- Error: %1").arg(error));
    // The reset encloses both the new content and its ordering by access name, since each changes
    // which record a row number means. Without a list the grid is emptied, so rows of an earlier
    // load do not remain after an error.
    FModelo->IniciaCambio();
    if (lista) {
        AccesosQZ = *lista;
        AccesosQZ.AsignaIndexFieldNames(Campo(1));
    } else {
        AccesosQZ.EmptyDataSet();
    }
    FModelo->TerminaCambio();
    Registra(tr("*    OK"));
}

void TfrmModServicioPrincipal::HabilitaAcciones()
{
    // Adding is left enabled, as it is the way out of an empty list.
    const bool hay = !AccesosQZ.IsEmpty();
    btnAutomatico->setEnabled(hay);
    btnEliminaAcceso->setEnabled(hay);
}

QVariant TfrmModServicioPrincipal::DatoFila(int pintFila, int pintCampo) const
{
    // Grid rows count from 0 and ValorEn from 1, so row 0 reads record 1.
    return AccesosQZ.ValorEn(pintFila + 1, Campo(pintCampo));
}

QList<int> TfrmModServicioPrincipal::FilasSeleccionadas() const
{
    QList<int> r;
    for (const QModelIndex &i : gridAccesos->selectionModel()->selectedRows())
        r << i.row();
    // The selection model gives no promise about order; sorted, the first entry is the topmost
    // row.
    std::sort(r.begin(), r.end());
    return r;
}

void TfrmModServicioPrincipal::btnIniciarServClick()
{
    // The buttons change places after the threads are started, and the period for clearing the log
    // begins anew with the service.
    AbreConexiones();
    btnDetenerServ->setEnabled(true);
    btnIniciarServ->setEnabled(false);
    dttmLimpiaLog = Ahora();
}

void TfrmModServicioPrincipal::AbreConexiones()
{
    gridAccesos->setUpdatesEnabled(false);
    Registra(SEPARADOR);
    Registra(tr("* Procesando conexiones de QZ disponibles. (%1)").arg(TProcesaBasesMedicion::SelloTiempo(Ahora())));
    Registra(tr("*    OK"));
    // Threads of an earlier start are joined before the slots are replaced, otherwise their
    // pointers would be lost. Rows without the flag keep a null slot: three accesses with the
    // second one off give thread, null, thread.
    DetieneHilos();
    arrProcesaBases.assign(size_t(AccesosQZ.RecordCount()), nullptr);
    try {
        for (int i = 0; i < AccesosQZ.RecordCount(); ++i) {
            const QVariant activa = DatoFila(i, ACTIVA);
            if (activa.isNull() || activa.toInt() != 1)
                continue;
            // The thread gets its own set of connection data, so it does not read the grid's data
            // set while running.
            TDatConxBD conx;
            conx.ustNombreServidor = DatoFila(i, 4).toString();
            conx.ustNombreBaseDatos = DatoFila(i, 5).toString();
            conx.ustUsuarioBD = DatoFila(i, 6).toString();
            conx.ustContraseniaBD = DatoFila(i, 7).toString();
            conx.intProveBaseDatos = DatoFila(i, 3).toInt();
            conx.ustNombreAcceso = DatoFila(i, 1).toString();
            TProcesaBases *h = CreaHilo(conx);
            // Kept in its slot before connecting and starting, so that DetieneHilos can free it
            // even if a later step throws.
            arrProcesaBases[size_t(i)] = h;
            // Queued, because the signal is emitted from run() while the log belongs to the
            // window's thread. Connecting before start() keeps the first lines from being lost.
            connect(h, &TProcesaBases::EnviaLog, this, &TfrmModServicioPrincipal::ActualizaMemo, Qt::QueuedConnection);
            h->start();
        }
    } catch (const std::exception &e) {
        // An exception ends the loop: threads already started go on, and the remaining rows get
        // none.
        Registra(tr("*    Error: %1").arg(QString::fromUtf8(e.what())));
    }
    gridAccesos->setUpdatesEnabled(true);
}

TProcesaBases *TfrmModServicioPrincipal::CreaHilo(const TDatConxBD &pDatos)
{
    // Without a parent, so the slot in arrProcesaBases is the owner and DetieneHilos does the
    // deleting.
    return new TProcesaBases(pDatos);
}

void TfrmModServicioPrincipal::DetieneHilos()
{
    // All are told first, so the stop lasts as long as the slowest thread.
    for (TProcesaBases *h : arrProcesaBases)
        if (h)
            h->Detener();
    // By reference, so that the slot itself is cleared after the delete.
    for (TProcesaBases *&h : arrProcesaBases) {
        if (!h)
            continue;
        // A QThread must not be destroyed while it runs. The wait blocks the window, so lines sent
        // meanwhile stay queued and reach the log once events are processed again.
        h->wait();
        delete h;
        h = nullptr;
    }
    arrProcesaBases.clear();
}

void TfrmModServicioPrincipal::DetieneServicio()
{
    // Unlike DetieneHilos alone, this also puts the buttons back to the stopped state.
    DetieneHilos();
    btnIniciarServ->setEnabled(true);
    btnDetenerServ->setEnabled(false);
}

void TfrmModServicioPrincipal::DetienePorCambio()
{
    // Has to be found out before stopping, because DetieneHilos empties the list. The notice
    // appears only if a thread existed, so a change made while the service is stopped adds no line
    // about it.
    const bool corria = std::any_of(arrProcesaBases.begin(), arrProcesaBases.end(), [](auto *h) { return h; });
    DetieneServicio();
    if (corria)
        Registra(tr("* El servicio se detuvo porque cambiaron las conexiones de QZ: presione \"Iniciar el "
                    "servicio\" para reanudarlo."));
}

void TfrmModServicioPrincipal::btnDetenerServClick()
{
    DetieneServicio();
}

void TfrmModServicioPrincipal::ActualizaMemo(const QStringList &pLineas)
{
    const QDateTime ahora = Ahora();
    // Whole hours, as the note under the log counts them.
    if (dttmLimpiaLog.secsTo(ahora) / 3600 > 24) {
        // Cleared before the new lines are added, so the lines that triggered the clearing are
        // kept. The check happens when a thread delivers lines; there is no timer.
        MemoLog->clear();
        dttmLimpiaLog = ahora;
    }
    for (const QString &l : pLineas)
        Registra(l);
}

void TfrmModServicioPrincipal::btnAutomaticoClick()
{
    const QList<int> filas = FilasSeleccionadas();
    // Without a selection the current cell decides, whose row is -1 when there is none. With
    // several rows selected just the topmost is switched.
    const int fila = filas.isEmpty() ? gridAccesos->currentIndex().row() : filas.first();
    if (fila < 0 || fila >= AccesosQZ.RecordCount())
        return;
    // The list is stored first; the threads are stopped and the grid reloaded only if that worked,
    // so a failure leaves the service running.
    if (datModDatosLogIn->ActualizaProcesaAuto(fQZ, DatoFila(fila, 0).toInt())) {
        DetienePorCambio();
        CargaAccesos();
    }
}

void TfrmModServicioPrincipal::btnEliminaAccesoClick()
{
    const QList<int> filas = FilasSeleccionadas();
    if (filas.size() != 1 || filas.first() >= AccesosQZ.RecordCount())
        return;
    // Name and id are read before the question and the reload, after which the same row number may
    // mean another access.
    const QString nombre = DatoFila(filas.first(), 1).toString();
    const QString id = DatoFila(filas.first(), 0).toString();
    // Any answer other than yes, closing the dialog included, keeps the access.
    if (AdvMessageDlg(this, QString(), tr("¿Eliminar el acceso seleccionado?"),
                      tr("¿Confirma que desea eliminar el acceso a la base de datos \"%1\"?").arg(nombre), itConfirmation,
                      {btYes, btNo}, {}, 2)
        != ResultadoBoton(btYes))
        return;
    if (datModDatosLogIn->EliminaAcceso(fQZ, id)) {
        // Stopping comes before the reload because arrProcesaBases follows the rows of the old
        // list. The buttons are refreshed last, as the deleted access may have been the only one.
        DetienePorCambio();
        CargaAccesos();
        HabilitaAcciones();
    } else {
        AdvMessage(this, tr("No fue posible eliminar el acceso a la base de datos \"%1\".").arg(nombre), itError);
    }
}

void TfrmModServicioPrincipal::btnAgregaAccesoClick()
{
    // Keeps -1 unless AgregaBD reports a new access, and with -1 the running threads are not
    // disturbed.
    qint32 idNuevo = -1;
    qint16 tipoBD = 0;
    QString falta;
    try {
        AgregaBD(fActAut, qzMetroWhite, this, idNuevo, tipoBD, &falta);
    } catch (const EQZError &e) {
        AdvMessage(this, e.Mensaje(), itError);
        return;
    }
    // Nothing changes, but the user learns why nothing opened.
    if (!falta.isEmpty())
        Registra(tr("- Error: No se pudo abrir el asistente de conexiones de QZ: %1").arg(falta));
    if (idNuevo == -1)
        return;
    DetienePorCambio();
    CargaAccesos();
    HabilitaAcciones();
}

bool TfrmModServicioPrincipal::Get_InicioAutomatico() const
{
    // The presence of a stored entry is what counts; its path is not compared with the running
    // program.
    return !QZInicioAutomatico::Lee(NOMBRE_INICIO_AUTO, true).isEmpty();
}

void TfrmModServicioPrincipal::Set_InicioAutomatico(bool pbolValor)
{
    // Deleting first covers both cases: switched off, nothing more is needed; switched on, the
    // entry is written anew with the present path of the program, which replaces an old path if
    // the program was moved.
    QZInicioAutomatico::Borra(NOMBRE_INICIO_AUTO);
    QString error;
    if (pbolValor && !QZInicioAutomatico::Escribe(NOMBRE_INICIO_AUTO, QCoreApplication::applicationFilePath(), error))
        Registra(tr("- Error: %1").arg(error));
}
