/*
 * Shows the data of one database connection, either as selectable labels or as editable fields,
 * and can save it, test it and draw it as a QR code. The constructor builds both groups;
 * LlenaDatos then fills and shows one of them according to pbSoloMuestra. In view mode, certain
 * programs and providers also get the QR group, whose image is generated when its button is
 * pressed. FSistPadre, intTipoServidor and the password field are shared by the test and the QR
 * code, so LlenaDatos has to run before either.
 */
#include "TfrmModInfoAccesos.h"
#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <qrencode.h>
#include "TComunAyuda.h"
#include "TQZBotonBrillo.h"
#include "datModDatosLogIn.h"
#include "grDialAdvMessage.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"

namespace {
constexpr int PROGRAMA_AYUDA = 5;
// White modules left on each side, as the encoder's data carries no margin: a code of 21 modules
// gives an image of 25 x 25 pixels.
constexpr int ZONA_SILENCIO = 2;
// Six captions per group, in the order of their rows.
const char *const TITULOS[] = {
    QT_TRANSLATE_NOOP("TfrmModInfoAccesos", "Nombre:"),
    QT_TRANSLATE_NOOP("TfrmModInfoAccesos", "Descripción:"),
    QT_TRANSLATE_NOOP("TfrmModInfoAccesos", "Proveedor de datos:"),
    QT_TRANSLATE_NOOP("TfrmModInfoAccesos", "Nombre del servidor:"),
    QT_TRANSLATE_NOOP("TfrmModInfoAccesos", "Base de datos:"),
    QT_TRANSLATE_NOOP("TfrmModInfoAccesos", "Usuario:"),
};

// The prefix opens the text of the QR code. A program without a case gets an empty prefix, so its
// text would start at the first separator.
QString PrefijoQR(TTipoPadre pSistPadre)
{
    switch (pSistPadre) {
    case fQZ: return QStringLiteral("?QZ1?");
    case fKEB: return QStringLiteral("?KEB?");
    case fVrbQZ: return QStringLiteral("?VRB?");
    case fDWO: return QStringLiteral("?DWO?");
    case fKlumar: return QStringLiteral("?KLR?");
    default: return {};
    }
}

// Program and provider must both match: fQZ with provider 5 gets the code, while fQZ with 2 does
// not. fKEB and fDWO are refused here although PrefijoQR has a prefix for them.
bool MuestraQR(TTipoPadre pSistPadre, int pintProveedor)
{
    const bool familia = pSistPadre == fQZ || pSistPadre == fVrbQZ || pSistPadre == fKlumar;
    const bool motor = pintProveedor == 0 || pintProveedor == 5 || pintProveedor == 6 || pintProveedor == 8;
    return familia && motor;
}
} // namespace

// A null image is valid and empties the box: paintEvent then leaves just the white background.
void TCajaCodigoQR::AsignaImagen(const QImage &pImagen)
{
    FImagen = pImagen;
    update();
}

void TCajaCodigoQR::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (FImagen.isNull())
        return;
    // The shorter side sets the scale, so the code stays whole and keeps its proportions. An image
    // of 25 pixels in a box of 300 x 200 is scaled by 8 and drawn 200 x 200 from the top left
    // corner.
    const int lado = qMin(width(), height());
    const double escala = double(lado) / FImagen.height();
    p.drawImage(QRect(0, 0, int(FImagen.width() * escala), int(FImagen.height() * escala)), FImagen);
}

// AOwner plays no part; pHandle alone is handed to the dialog as its parent.
TfrmModInfoAccesos *TfrmModInfoAccesos::CreaInfoAccesos(QObject *AOwner, QWidget *pHandle)
{
    Q_UNUSED(AOwner);
    return new TfrmModInfoAccesos(pHandle);
}

TfrmModInfoAccesos::TfrmModInfoAccesos(QWidget *pHandle) : TfrmModDialAceptaCancela(pHandle)
{
    setObjectName(QStringLiteral("frmModInfoAccesos"));
    frmHdlMDI = pHandle;
    FTextos.Fija(this, "windowTitle", QT_TR_NOOP("Información del acceso"));
    AsignaTitulo(QString());
    datModDatosAsistenteCrearBD = std::make_unique<TdatModDatosAsistenteCrearBD>();

    auto *raiz = new QVBoxLayout(pnlCentral);
    raiz->setContentsMargins(10, 0, 10, 0);
    lblIDAcceso = new QLabel(pnlCentral);
    lblIDAcceso->setObjectName(QStringLiteral("lblIDAcceso"));
    lblIDAcceso->hide();
    editIDAcceso = new QLineEdit(pnlCentral);
    editIDAcceso->setObjectName(QStringLiteral("editIDAcceso"));
    editIDAcceso->hide();

    // The order of these calls matters: LlenaDatos gives each label its caption by its position in
    // FTitulos. Both groups must create the same six in the same order, which is why the last
    // login and password labels, with fixed texts, are made outside this helper.
    auto titulo = [this](QWidget *pPadre) {
        auto *l = new QLabel(pPadre);
        FTitulos << l;
        return l;
    };
    // A length of 0 keeps QLineEdit's own default limit.
    auto campo = [](QWidget *pPadre, const char *pNombre, int pintLargo) {
        auto *e = new QLineEdit(pPadre);
        e->setObjectName(QLatin1String(pNombre));
        if (pintLargo > 0)
            e->setMaxLength(pintLargo);
        return e;
    };

    grpModifica = new QWidget(pnlCentral);
    grpModifica->setObjectName(QStringLiteral("grpModifica"));
    auto *capasMod = new QVBoxLayout(grpModifica);
    capasMod->setContentsMargins(0, 0, 0, 0);
    auto *grpConexion = new QGroupBox(grpModifica);
    FTextos.Fija(grpConexion, "title", QT_TR_NOOP("Datos de la conexión"));
    auto *r1 = new QGridLayout(grpConexion);
    r1->setVerticalSpacing(4);
    editNombreAcceso = campo(grpConexion, "editNombreAcceso", 0);
    editDescAcceso = campo(grpConexion, "editDescAcceso", 120);
    editFecha = campo(grpConexion, "editFecha", 0);
    editFecha->setReadOnly(true);
    auto *lblUltimo = new QLabel(grpConexion);
    FTextos.Fija(lblUltimo, "text", QT_TR_NOOP("Último ingreso:"));
    r1->addWidget(titulo(grpConexion), 0, 0);
    r1->addWidget(editNombreAcceso, 0, 1);
    r1->addWidget(titulo(grpConexion), 1, 0);
    r1->addWidget(editDescAcceso, 1, 1);
    r1->addWidget(lblUltimo, 2, 0);
    r1->addWidget(editFecha, 2, 1);
    auto *grpBase = new QGroupBox(grpModifica);
    FTextos.Fija(grpBase, "title", QT_TR_NOOP("Datos de la base de datos"));
    auto *r2 = new QGridLayout(grpBase);
    r2->setVerticalSpacing(4);
    editProveedor = campo(grpBase, "editProveedor", 0);
    editProveedor->setReadOnly(true);
    editServidor = campo(grpBase, "editServidor", 255);
    editBD = campo(grpBase, "editBD", 255);
    editUsuario = campo(grpBase, "editUsuario", 64);
    editContrasenia = campo(grpBase, "editContrasenia", 64);
    editContrasenia->setEchoMode(QLineEdit::Password);
    editContrasenia->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    int fila = 0;
    for (QLineEdit *e : {editProveedor, editServidor, editBD, editUsuario}) {
        r2->addWidget(titulo(grpBase), fila, 0);
        // The increment comes with the second widget, so caption and field share a row. After the
        // four fields, fila is 4, the row of the password.
        r2->addWidget(e, fila++, 1);
    }
    auto *lblContrasenia = new QLabel(grpBase);
    FTextos.Fija(lblContrasenia, "text", QT_TR_NOOP("Contraseña:"));
    r2->addWidget(lblContrasenia, fila, 0);
    r2->addWidget(editContrasenia, fila, 1);
    capasMod->addWidget(grpConexion);
    capasMod->addWidget(grpBase);
    raiz->addWidget(grpModifica);

    grpConsulta = new QWidget(pnlCentral);
    grpConsulta->setObjectName(QStringLiteral("grpConsulta"));
    auto *r3 = new QGridLayout(grpConsulta);
    r3->setContentsMargins(0, 0, 0, 0);
    auto etiqueta = [this](const char *pNombre) {
        auto *l = new QLabel(grpConsulta);
        l->setObjectName(QLatin1String(pNombre));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lblNombreAcceso = etiqueta("lblNombreAcceso");
    lblDescAcceso = etiqueta("lblDescAcceso");
    lblDescAcceso->setWordWrap(true);
    lblFecha = etiqueta("lblFecha");
    lblProveedor = etiqueta("lblProveedor");
    lblServidor = etiqueta("lblServidor");
    lblBD = etiqueta("lblBD");
    lblUsuario = etiqueta("lblUsuario");
    // The rows restart for the second grid: name and description take 0 and 1, the last login
    // takes 2, and the database labels take 3 to 6.
    fila = 0;
    for (QLabel *l : {lblNombreAcceso, lblDescAcceso}) {
        r3->addWidget(titulo(grpConsulta), fila, 0);
        r3->addWidget(l, fila++, 1);
    }
    auto *lblUltimoConsulta = new QLabel(grpConsulta);
    FTextos.Fija(lblUltimoConsulta, "text", QT_TR_NOOP("Último ingreso:"));
    r3->addWidget(lblUltimoConsulta, fila, 0);
    r3->addWidget(lblFecha, fila++, 1);
    for (QLabel *l : {lblProveedor, lblServidor, lblBD, lblUsuario}) {
        r3->addWidget(titulo(grpConsulta), fila, 0);
        r3->addWidget(l, fila++, 1);
    }
    raiz->addWidget(grpConsulta);

    auto *grupoQR = new QGroupBox(pnlCentral);
    FTextos.Fija(grupoQR, "title", QT_TR_NOOP("Código QR de la conexión"));
    grpCodigoQR = grupoQR;
    grpCodigoQR->setObjectName(QStringLiteral("grpCodigoQR"));
    auto *r4 = new QVBoxLayout(grpCodigoQR);
    lblExplicaQR = new QLabel(grpCodigoQR);
    lblExplicaQR->setObjectName(QStringLiteral("lblExplicaQR"));
    lblExplicaQR->setWordWrap(true);
    lblCompartirQR = new QLabel(grpCodigoQR);
    FTextos.Fija(lblCompartirQR, "text",
                 QT_TR_NOOP("Asegúrese de que la BD esté compartida para poder tener acceso a ella de manera remota."));
    lblCompartirQR->setWordWrap(true);
    btnMostrarQR = new QPushButton(grpCodigoQR);
    FTextos.Fija(btnMostrarQR, "text", QT_TR_NOOP("Mostrar código QR"));
    btnMostrarQR->setObjectName(QStringLiteral("btnMostrarQR"));
    pbCodigoQR = new TCajaCodigoQR(grpCodigoQR);
    pbCodigoQR->setObjectName(QStringLiteral("pbCodigoQR"));
    pbCodigoQR->setMinimumSize(200, 200);
    r4->addWidget(lblExplicaQR);
    r4->addWidget(btnMostrarQR, 0, Qt::AlignLeft);
    r4->addWidget(pbCodigoQR, 1);
    r4->addWidget(lblCompartirQR);
    // Hidden until LlenaDatos has decided whether this connection gets a code.
    grpCodigoQR->hide();
    raiz->addWidget(grpCodigoQR, 1);
    // The code carries the database password: it is drawn only on request.
    connect(btnMostrarQR, &QPushButton::clicked, this, [this] {
        GeneraCodigoQR();
        btnMostrarQR->hide();
    });

    actProbar = new QAction(this);
    FTextos.Fija(actProbar, "text", QT_TR_NOOP("&Probar"));
    actProbar->setObjectName(QStringLiteral("actProbar"));
    connect(actProbar, &QAction::triggered, this, &TfrmModInfoAccesos::actProbarExecute);
    btnProbar = new TQZBotonBrillo(pnlBtnsDer);
    btnProbar->setObjectName(QStringLiteral("btnProbar"));
    btnProbar->setFixedSize(55, 70);
    btnProbar->setDefaultAction(actProbar);
    // Position 1 puts the button after the first item of the panel. If the layout is not a box
    // layout, the button is not placed in it.
    if (auto *capa = qobject_cast<QBoxLayout *>(pnlBtnsDer->layout()))
        capa->insertWidget(1, btnProbar);

    // The base's slot is detached from the action so that act_AceptarExecute below can save first
    // and call the base method only on success.
    disconnect(act_Aceptar, &QAction::triggered, this, &TfrmModDialAceptaCancela::act_AceptarExecute);
    connect(act_Aceptar, &QAction::triggered, this, &TfrmModInfoAccesos::act_AceptarExecute);

    TIndiceAyuda indice;
    indice.intIndicePrograma = PROGRAMA_AYUDA;
    indice.ustNomArchPas = objectName();
    objAyuda->AsignaIndiceAyuda(indice);
    AsignaRutaAyuda(gDatConfLogIn.ustRutaAyuda + QStringLiteral("QZ/qz10help.html"));
    AsignaArchBusqXML(gDatConfLogIn.ustArchBusquedaXML);
}

// std::unique_ptr needs the complete type of datModDatosAsistenteCrearBD where it is destroyed,
// and this file has it, since the constructor creates the object here.
TfrmModInfoAccesos::~TfrmModInfoAccesos() = default;

QString TfrmModInfoAccesos::TextoProveedor(int pintProveedor)
{
    switch (pintProveedor) {
    case 0: return tr("Servidor de SQL Server");
    case 1: return tr("Servidor de ORACLE");
    case 2: return tr("Servidor de Firebird");
    case 5: return tr("Servidor de MariaDB");
    case 6: return tr("Servidor de MySQL");
    case 8: return tr("Servidor de QZcloud");
    default: return tr("Otro no especificado.");
    }
}

void TfrmModInfoAccesos::LlenaDatos(int pIntProveedor, int pIntIDAcceso, const QString &pUstDescAcceso,
                                    const QString &pUstNombreAcceso, const QString &pUstNombreServidor,
                                    const QString &pUstNombreBD, const QString &pUstUsuario,
                                    const QString &pUstContrasenia, const QString &pustFecha, bool pbSoloMuestra)
{
    // These members are set before AsignaTextosAcceso, which reads them: with FbolLleno still
    // false it would return without setting the title or the provider's name. FSistPadre must also
    // be final by now, because the explanation and the choice of the QR group depend on it.
    intTipoServidor = pIntProveedor;
    FbolSoloMuestra = pbSoloMuestra;
    FbolLleno = true;
    // Modify group first.
    for (int i = 0; i < FTitulos.size(); ++i)
        FTextos.Fija(FTitulos[i], "text", TITULOS[i % std::size(TITULOS)]);
    AsignaTextosAcceso();
    if (pbSoloMuestra) {
        resize(width(), 370);
        grpModifica->hide();
        grpConsulta->show();
        lblDescAcceso->setText(pUstDescAcceso.trimmed());
        lblServidor->setText(pUstNombreServidor);
        lblBD->setText(pUstNombreBD);
        lblUsuario->setText(pUstUsuario);
        lblNombreAcceso->setText(pUstNombreAcceso);
        lblFecha->setText(pustFecha);
        // Filled in view mode too, although its group is hidden: the QR code and the connection
        // test take the password from this field.
        editContrasenia->setText(pUstContrasenia);
        lblIDAcceso->setText(QString::number(pIntIDAcceso));
        editIDAcceso->setText(QString::number(pIntIDAcceso));
        pnlBtnsDer->setFixedWidth(120);
    } else {
        // The title on one line leaves the fields their room in 400 pixels.
        resize(qMax(width(), AnchoTituloEnUnaLinea()), 400);
        grpConsulta->hide();
        grpModifica->show();
        editDescAcceso->setText(pUstDescAcceso);
        editServidor->setText(pUstNombreServidor);
        editBD->setText(pUstNombreBD);
        editUsuario->setText(pUstUsuario);
        editContrasenia->setText(pUstContrasenia);
        // The hidden field carries the identifier to act_AceptarExecute, which turns it back into
        // a number to save the record.
        editIDAcceso->setText(QString::number(pIntIDAcceso));
        editNombreAcceso->setText(pUstNombreAcceso);
        editFecha->setText(pustFecha);
        pnlBtnsDer->setFixedWidth(175);
    }
    // When editing, the group stays hidden whatever the program or provider, so no code is offered
    // for values that may still change.
    if (pbSoloMuestra && MuestraQR(FSistPadre, pIntProveedor))
        MuestraCodigoQR();
    else
        grpCodigoQR->hide();
}

void TfrmModInfoAccesos::AsignaTextos()
{
    FTextos.Retraduce();
    AsignaTextosAcceso();
}

// Sets the texts that depend on the program, the mode or the provider. AsignaTextos calls it after
// retranslating the fixed ones, so a language change refreshes both kinds.
void TfrmModInfoAccesos::AsignaTextosAcceso()
{
    lblExplicaQR->setText(FSistPadre == fQZ ? tr("Escanee este código QR desde la App QZmobile v.10 para tener "
                                                 "acceso a la BD desde su dispositivo móvil")
                                            : tr("Escanee este código QR desde la App QZ Solicitudes para tener "
                                                 "acceso a la BD desde su dispositivo móvil"));
    // A language change can arrive before LlenaDatos; until then there is no mode or provider to
    // describe.
    if (!FbolLleno)
        return;
    AsignaTitulo(FbolSoloMuestra ? tr("Información de la conexión.") : tr("Modificar información de la conexión."));
    lblProveedor->setText(TextoProveedor(intTipoServidor));
    editProveedor->setText(TextoProveedor(intTipoServidor));
}

void TfrmModInfoAccesos::MuestraCodigoQR()
{
    // The window moves up by 150 to make room for its new height, but never above 1: from y 400 it
    // goes to 250, and from y 100 to 1.
    move(x(), qMax(1, y() - 150));
    resize(width(), 680);
    // Drops the code of an earlier connection and brings its button back, since the click that
    // generates a code hides that button.
    QRCodeBitmap = QImage();
    pbCodigoQR->AsignaImagen(QRCodeBitmap);
    btnMostrarQR->show();
    grpCodigoQR->show();
}

QString TfrmModInfoAccesos::TextoCodigoQR(TTipoPadre pSistPadre, int pintProveedor, const QString &pustServidor,
                                          const QString &pustUsuario, const QString &pustContrasenia,
                                          const QString &pustBD)
{
    // The separator also follows the last value. For fQZ, provider 0 and the values srv, u, p and
    // bd, the text is ?QZ1?&&&0&&&srv&&&u&&&p&&&bd&&&.
    const QString sep = QStringLiteral("&&&");
    return PrefijoQR(pSistPadre) + sep + QString::number(pintProveedor) + sep + pustServidor + sep + pustUsuario +
           sep + pustContrasenia + sep + pustBD + sep;
}

QImage TfrmModInfoAccesos::ImagenCodigoQR(const QString &pustTexto)
{
    // Byte mode without an ECI header is ISO-8859-1 for readers; UTF-8 only for texts it cannot hold.
    bool latin1 = true;
    // One character at or above 0x100 sends the whole text to UTF-8. An ñ (0xF1) fits in one byte
    // of Latin-1, while a euro sign (0x20AC) does not.
    for (QChar c : pustTexto)
        latin1 = latin1 && c.unicode() < 0x100;
    const QByteArray datos = latin1 ? pustTexto.toLatin1() : pustTexto.toUtf8();
    // Version 0 lets the library choose the smallest code that holds the text at this correction
    // level. The bytes are read as a C string, up to the first zero. On failure, as with a text
    // too long, the result is null and the caller gets a null image.
    QRcode *codigo = QRcode_encodeString(datos.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!codigo)
        return {};
    const int lado = codigo->width + 2 * ZONA_SILENCIO;
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    // The modules come row by row, one byte each, and the lowest bit marks a dark one; the other
    // bits hold internal information and are masked out. The offset leaves the white margin.
    for (int y = 0; y < codigo->width; ++y)
        for (int x = 0; x < codigo->width; ++x)
            if (codigo->data[y * codigo->width + x] & 1)
                imagen.setPixel(x + ZONA_SILENCIO, y + ZONA_SILENCIO, qRgb(0, 0, 0));
    // The code belongs to this method once encoded, and the image holds its own pixels, so it can
    // be freed before returning.
    QRcode_free(codigo);
    return imagen;
}

// Reads the labels of the view group, which LlenaDatos fills in view mode, the one mode where the
// QR group is shown.
void TfrmModInfoAccesos::GeneraCodigoQR()
{
    QRCodeBitmap = ImagenCodigoQR(TextoCodigoQR(FSistPadre, intTipoServidor, lblServidor->text(), lblUsuario->text(),
                                                editContrasenia->text(), lblBD->text()));
    pbCodigoQR->AsignaImagen(QRCodeBitmap);
}

// Accepting and rejecting both pass through done(), so the image, which contains the password, is
// dropped from the member and the box however the dialog ends.
void TfrmModInfoAccesos::done(int pintResultado)
{
    QRCodeBitmap = QImage();
    pbCodigoQR->AsignaImagen(QRCodeBitmap);
    TfrmModDialAceptaCancela::done(pintResultado);
}

void TfrmModInfoAccesos::act_AceptarExecute()
{
    // For these two programs nothing is saved and the dialog stays open without a message.
    if (FSistPadre == fAdmin || FSistPadre == fActAut)
        return;
    TdatModDatosLogIn datos;
    // The base method runs only after the update succeeds. On failure the message below appears
    // and the dialog stays open with the typed values, so the user can correct them and try again.
    if (datos.ActualizaDatosAcceso(FSistPadre, editIDAcceso->text().toInt(), editDescAcceso->text(),
                                   editServidor->text(), editBD->text(), editUsuario->text(), editContrasenia->text(),
                                   editNombreAcceso->text())) {
        TfrmModDialAceptaCancela::act_AceptarExecute();
        return;
    }
    AdvMessage(this, tr("No fue posible modificar información de la conexión."), itInformation);
}

// Tests in two steps: first that a connection opens with these values, then that the database
// passes ChecaEstructura. The values are those on screen, so edits can be tried before they are
// saved.
void TfrmModInfoAccesos::actProbarExecute()
{
    if (FSistPadre == fAdmin || FSistPadre == fActAut)
        return;
    // While editing, the values come from the fields; in view mode they come from the labels,
    // because LlenaDatos leaves the server, database and user fields unfilled there.
    const bool modifica = grpModifica->isVisible() || !FbolSoloMuestra;
    const QString servidor = modifica ? editServidor->text() : lblServidor->text();
    const QString bd = modifica ? editBD->text() : lblBD->text();
    const QString usuario = modifica ? editUsuario->text() : lblUsuario->text();
    const QString contrasenia = editContrasenia->text();
    TfrmModDatos datos;
    QString error;
    if (!datos.AbreConx(servidor, bd, usuario, contrasenia, intTipoServidor, error)) {
        AdvMessage(QCoreApplication::instance(), tr("No se ha podido realizar la conexión a la base de datos."),
                   itError);
        return;
    }
    // This connection served only to prove access and is closed before the structure check, which
    // receives the connection values again.
    datos.CierraConexiones();
    datModDatosAsistenteCrearBD->SetSistPadre(FSistPadre);
    // Success is announced only when the structure check also passes; if it returns false, this
    // method adds no message of its own.
    if (datModDatosAsistenteCrearBD->ChecaEstructura(intTipoServidor, servidor, bd, usuario, contrasenia))
        AdvMessage(this, tr("La prueba de conexión a la base de datos fue exitosa."), itInformation);
}
