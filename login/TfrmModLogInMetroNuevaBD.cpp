// The login wizard's pages that create a database or connect one, and the local
// Firebird server of the simplified route.
#include "TfrmModLogInMetro.h"
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <fcntl.h>
#include <unistd.h>
#include "QZError.h"
#include "QZSettings.h"
#include "TQZBotonBrillo.h"
#include "TfrmModAuxRecordContrasenia.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grStyle.h"
#include "modConstLogin.h"
#include "modDatosSvrAsistente.h"
#include "modDatosTipos.h"
#include "modPublicTab.h"
#include "modQZ10CPublico.h"

// Builds the wizard pages that ask for an engine, its connection data and a name for the access,
// then creates or opens the database and registers that access. SiguienteNuevaBD handles the step
// forward from these pages: it picks the route, prepares the connection page and, through
// ValidaDatosConexion, copies the typed values into DatosAsistente. That shared record drives the
// rest, so it must be filled before FinalizaNuevaBD runs CreaOConectaBD, AgregaAccesoCreado and
// IngresaAccesoNuevo in that order. The simplified route first passes VerificaFirebirdLocal, which
// asks systemctl about the local Firebird service, tries a login and may launch an installer.
std::function<int(const QString &, const QString &)> TfrmModLogInMetro::OnEstadoServicio;
// Receives the assistant that CreaOConectaBD is about to use, after its parent system is set and
// before its first database call. The short-lived assistant in PreparaDatosConexion does not pass
// through here.
std::function<void(TdatModDatosAsistenteCrearBD &)> TfrmModLogInMetro::OnCreaModuloAsistente;

// One source for the password in three places: PreparaDatosConexion prefills the Firebird page
// with it, VerificaFirebirdLocal logs in with it and LanzaInstaladorFirebird hands it to the
// installer. If they differed, a server set up by the installer would reject the login test.
QString TfrmModLogInMetro::ContraseniaSYSDBA()
{
    return TQZInstalacion::Texto(QStringLiteral("Firebird/ContraseniaSYSDBA"), QStringLiteral("plinthova"));
}

namespace {
const QString USUARIO_SYSDBA = QStringLiteral("SYSDBA");

// The login test and the simplified connection page both take the server from here, so the server
// that was tested is the one the database is created on.
QString ServidorFirebirdLocal()
{
    return TQZInstalacion::Texto(QStringLiteral("Firebird/ServidorLocal"), QStringLiteral("127.0.0.1")).trimmed();
}

QString ServicioFirebird()
{
    return TQZInstalacion::Texto(QStringLiteral("Firebird/Servicio"), QStringLiteral("firebird3.0.service")).trimmed();
}

QLineEdit *CampoTexto(const char *pNombre, QWidget *pPadre, bool pbolOculto = false)
{
    auto *e = new QLineEdit(pPadre);
    e->setObjectName(QString::fromLatin1(pNombre));
    if (pbolOculto)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QLabel *Etiqueta(const char *pNombre, const QString &pustTexto, QWidget *pPadre)
{
    auto *l = new QLabel(pustTexto, pPadre);
    l->setObjectName(QString::fromLatin1(pNombre));
    return l;
}
} // namespace

// Fills pages that must already exist, and creates the child widgets and the connections between
// them. The order of the rows matters little to the logic, because the other methods reach the
// fields through the members assigned here.
void TfrmModLogInMetro::CreaPaginasNuevaBD()
{
    // Engine choice.
    auto *lt = new QVBoxLayout(pagTipoBase);
    // QT_TR_NOOP only marks the literal for the translation tools and leaves it untranslated, so
    // Fija receives the source text together with the name of the property it belongs to. Texts
    // that are built with arguments use tr() and setText instead.
    Label6 = FTextos.Fija(Etiqueta("Label6", QString(), pagTipoBase), "text",
                          QT_TR_NOOP("Seleccione el tipo de base de datos que desea crear"));
    lt->addWidget(Label6);
    auto radio = [&](const char *pNombre, const char *pTexto, const char *pImagen) {
        return AgregaOpcionConImagen(pagTipoBase, lt, pNombre, pTexto, pImagen);
    };
    rdBtnQZCloud = radio("rdBtnQZCloud", QT_TR_NOOP("QZcloud"), "motor_qzcloud");
    rdBtnFirebird = radio("rdBtnFirebird", QT_TR_NOOP("Firebird"), "motor_firebird");
    rdBtnSQL = radio("rdBtnSQL", QT_TR_NOOP("SQL Server"), "motor_sqlserver");
    rdBtnOracle = radio("rdBtnOracle", QT_TR_NOOP("Oracle"), "motor_oracle");
    rdBtnMySQL = radio("rdBtnMySQL", QT_TR_NOOP("MySQL"), "motor_mysql");
    rdBtnMaria = radio("rdBtnMaria", QT_TR_NOOP("MariaDB"), "motor_mariadb");
    // One engine starts out checked, so the search in SiguienteNuevaBD finds a motor even if the
    // user just moves on.
    rdBtnQZCloud->setChecked(true);
    lt->addStretch(1);

    // Connection data.
    auto *lc = new QVBoxLayout(pagDatosConexion);
    Label5 = Etiqueta("Label5", QString(), pagDatosConexion);
    Label5->setWordWrap(true);
    lc->addWidget(Label5);
    imgMotor = Etiqueta("imgMotor", QString(), pagDatosConexion);
    lc->addWidget(imgMotor);
    lblInicioSesion = Etiqueta("lblInicioSesion", QString(), pagDatosConexion);
    lc->addWidget(lblInicioSesion);
    auto *rejilla = new QGridLayout;
    lc->addLayout(rejilla);
    // Adds one label, field and optional mark to the grid and stores them in the members passed by
    // reference. A null pMarca leaves the third column empty, as in the two schema password rows,
    // which PreparaDatosConexion shows and hides without having to handle a mark.
    auto fila = [&](int pintFila, QLabel *&pEtiqueta, const char *pNombreEtq, const QString &pustTexto,
                    QLineEdit *&pCampo, const char *pNombre, bool pbolOculto, QLabel **pMarca,
                    const char *pNombreMarca) {
        pEtiqueta = Etiqueta(pNombreEtq, pustTexto, pagDatosConexion);
        pCampo = CampoTexto(pNombre, pagDatosConexion, pbolOculto);
        rejilla->addWidget(pEtiqueta, pintFila, 0);
        rejilla->addWidget(pCampo, pintFila, 1);
        if (pMarca) {
            *pMarca = Etiqueta(pNombreMarca, QStringLiteral("*"), pagDatosConexion);
            rejilla->addWidget(*pMarca, pintFila, 2);
        }
    };
    fila(0, lblServidor, "lblServidor", tr("Nombre del servidor:"), editServidor, "editServidor", false,
         &lblReqServidor, "lblReqServidor");
    fila(1, lblUsuario, "lblUsuario", tr("Usuario: "), editUsuario, "editUsuario", false, &lblReqUsuario,
         "lblReqUsuario");
    fila(2, lblContrasenia, "lblContrasenia", tr("Contraseña: "), editContrasenia, "editContrasenia", true,
         &lblReqContrasenia, "lblReqContrasenia");
    fila(3, lblNombreBD, "lblNombreBD", tr("Nombre de la base de datos:"), editNombreBD, "editNombreBD", false,
         &lblReqNombreBD, "lblReqNombreBD");
    fila(4, lblContraseniaEsquema, "lblContraseniaEsquema", tr("Contraseña del esquema:"), editContraseniaEsquema,
         "editContraseniaEsquema", true, nullptr, nullptr);
    fila(5, lblContraseniaEsquema2, "lblContraseniaEsquema2", tr("Confirme la contraseña:"),
         editContraseniaEsquema2, "editContraseniaEsquema2", true, nullptr, nullptr);
    editNombreBD->setMaxLength(LONG_NOMBRE_BD);
    // Older Oracle databases log their schema in with its own name.
    connect(editNombreBD, &QLineEdit::textEdited, this, [this] {
        // textEdited fires for typing and not for setText, so the clearing done by
        // PreparaDatosConexion does not come through here. The user fields are hidden in this
        // case, but the password stays visible, so the user can still replace the copied value.
        if (DatosAsistente.BDExistente == Existe && DatosAsistente.intServidor == INT_PRV_BD_ORACLE)
            editContrasenia->setText(editNombreBD->text());
    });
    chkWebHosting = FTextos.Fija(
        new QCheckBox(pagDatosConexion), "text",
        QT_TR_NOOP(
            "Seleccionar la casilla si (y solo si) la base de datos ya fue creada previamente por un administrador y "
            "se encuentra alojada en algún sitio web, por lo que se desea crear únicamente la estructura necesaria de "
            "tablas en dicha base de datos."));
    chkWebHosting->setObjectName(QStringLiteral("chkWebHosting"));
    // Hidden until SiguienteNuevaBD finds a new MariaDB or MySQL database being requested; the
    // other engines do not offer this option.
    chkWebHosting->hide();
    lc->addWidget(chkWebHosting);
    lc->addStretch(1);

    // First user of a requests database.
    auto *lu = new QGridLayout(pagUsuSolicitudes);
    QLabel *etq = nullptr;
    etq = FTextos.Fija(Etiqueta("lblUsuarioVrb", QString(), pagUsuSolicitudes), "text", QT_TR_NOOP("Usuario: *"));
    txtUsuarioVrb = CampoTexto("txtUsuarioVrb", pagUsuSolicitudes);
    lu->addWidget(etq, 0, 0);
    lu->addWidget(txtUsuarioVrb, 0, 1);
    etq = FTextos.Fija(Etiqueta("lblPasswordVrb", QString(), pagUsuSolicitudes), "text", QT_TR_NOOP("Contraseña: *"));
    txtPasswordVrb = CampoTexto("txtPasswordVrb", pagUsuSolicitudes, true);
    lu->addWidget(etq, 1, 0);
    lu->addWidget(txtPasswordVrb, 1, 1);
    etq = FTextos.Fija(Etiqueta("lblPasswordVrb1", QString(), pagUsuSolicitudes), "text",
                       QT_TR_NOOP("Confirme la contraseña: *"));
    txtPasswordVrb1 = CampoTexto("txtPasswordVrb1", pagUsuSolicitudes, true);
    lu->addWidget(etq, 2, 0);
    lu->addWidget(txtPasswordVrb1, 2, 1);
    // The limits come from the table of field lengths, so a name or password typed here cannot
    // exceed the length listed for its field. Both password boxes need the same limit, or a long
    // password could never match its confirmation.
    txtUsuarioVrb->setMaxLength(ARR_LONG_CAMPOS_QZ[TCamposQZ::NOMBRE_USUARIOS]);
    txtPasswordVrb->setMaxLength(ARR_LONG_CAMPOS_QZ[TCamposQZ::CONTRASENA_USUARIOS]);
    txtPasswordVrb1->setMaxLength(ARR_LONG_CAMPOS_QZ[TCamposQZ::CONTRASENA_USUARIOS]);
    act_RecContrasenia = FTextos.Fija(new QAction(this), "text", QT_TR_NOOP("Recordar contraseña"));
    act_RecContrasenia->setObjectName(QStringLiteral("act_RecContrasenia"));
    connect(act_RecContrasenia, &QAction::triggered, this, &TfrmModLogInMetro::act_RecContraseniaExecute);
    auto *btnRec = new QToolButton(pagUsuSolicitudes);
    btnRec->setObjectName(QStringLiteral("btnRecContrasenia"));
    btnRec->setDefaultAction(act_RecContrasenia);
    lu->addWidget(btnRec, 3, 1);
    lu->setRowStretch(4, 1);

    // Name and description of the new access.
    auto *la = new QGridLayout(pagDatosAcceso);
    Label7 = FTextos.Fija(Etiqueta("Label7", QString(), pagDatosAcceso), "text",
                          QT_TR_NOOP("Datos de la conexión a la base de datos"));
    la->addWidget(Label7, 0, 0, 1, 2);
    editNombreAcceso = CampoTexto("editNombreAcceso", pagDatosAcceso);
    la->addWidget(FTextos.Fija(Etiqueta("lblNombreAcceso", QString(), pagDatosAcceso), "text",
                               QT_TR_NOOP("Nombre de la conexión: *")),
                  1, 0);
    la->addWidget(editNombreAcceso, 1, 1);
    editDescAcceso = CampoTexto("editDescAcceso", pagDatosAcceso);
    editDescAcceso->setMaxLength(120);
    la->addWidget(
        FTextos.Fija(Etiqueta("lblDescAcceso", QString(), pagDatosAcceso), "text", QT_TR_NOOP("Descripción:")), 2, 0);
    la->addWidget(editDescAcceso, 2, 1);
    pgbUnMom = new QProgressBar(pagDatosAcceso);
    pgbUnMom->setObjectName(QStringLiteral("pgbUnMom"));
    // A range of 0 to 0 turns the bar into a busy indicator: it moves without showing a
    // percentage, since the length of the work is not known.
    pgbUnMom->setRange(0, 0);
    pgbUnMom->hide();
    la->addWidget(pgbUnMom, 3, 0, 1, 2);
    la->setRowStretch(4, 1);

    // FinalizaNuevaBD makes these two fields read-only while it works. Arriving at the start page
    // unlocks and empties them, so a second attempt does not begin with the locked values of the
    // first one.
    connect(this, &TfrmModDialAsistente::PaginaCambiada, this, [this](QWidget *p) {
        if (p != pagInicio)
            return;
        FTextos.Fija(Label7, "text", QT_TR_NOOP("Datos de la conexión a la base de datos"));
        for (QLineEdit *e : {editNombreAcceso, editDescAcceso}) {
            e->clear();
            e->setReadOnly(false);
            e->show();
        }
    });
}

// Handles the step forward according to the page that is active now. A false result means the data
// or the local server does not allow going on, and the user has already been told why or has
// declined an offer. Pages without work of their own return true.
bool TfrmModLogInMetro::SiguienteNuevaBD()
{
    QWidget *p = PaginaActiva();
    if (p == pagSelecPrograma) {
        // The samples choice of the start page is left unchecked.
        rdBtnBDEjemplos->setAutoExclusive(false);
        rdBtnBDEjemplos->setChecked(false);
        rdBtnBDEjemplos->setAutoExclusive(true);
        // fQZ stands when none of the three other buttons is checked. The family is kept twice, as
        // FSistPadre for the calls that create and register, and as a number in intTipoBdCreada.
        TTipoPadre familia = fQZ;
        if (rdBtnKeb->isChecked())
            familia = fKEB;
        else if (rdBtnDwor->isChecked())
            familia = fDWO;
        else if (rdBtnVrb->isChecked())
            familia = fVrbQZ;
        FSistPadre = familia;
        intTipoBdCreada = qint16(familia);
        return true;
    }
    if (p == pagCrearBase) {
        // Restores the wording for a new database, because an earlier pass with an existing one
        // may have replaced it further down.
        FTextos.Fija(Label6, "text", QT_TR_NOOP("Seleccione el tipo de base de datos que desea crear"));
        chkWebHosting->hide();
        chkWebHosting->setChecked(false);
        if (rdBtnBasePred->isChecked()) {
            ConfiguraRuta(4);
            // This has to come before the title and the hiding below: it fills editServidor, which
            // the title shows, and it makes the server widgets visible again.
            PreparaDatosConexion(INT_PRV_BD_FIREBI, true);
            DatosAsistente.BDExistente = Nueva;
            Label5->setText(tr("Crear base de datos en el equipo local: %1").arg(editServidor->text()));
            for (QWidget *w : {static_cast<QWidget *>(lblServidor), static_cast<QWidget *>(editServidor),
                               static_cast<QWidget *>(lblReqServidor)})
                w->hide();
            // Checked last, when the page is already prepared, so a true result lets the wizard
            // move straight on. The message that follows is shown after whichever dialog the check
            // itself opened.
            if (!VerificaFirebirdLocal()) {
                AdvMessage(this, tr("No es posible continuar con la opción simplificada."), itError);
                return false;
            }
        } else {
            const bool existe = rdBtnBaseExist->isChecked();
            // Route 8 is for connecting to an existing database and route 5 for creating one with
            // a chosen engine; the simplified option above uses route 4.
            ConfiguraRuta(existe ? 8 : 5);
            DatosAsistente.BDExistente = existe ? Existe : Nueva;
            // The simplified option hides these widgets, so they are shown again for a user who
            // went back and chose another option.
            for (QWidget *w : {static_cast<QWidget *>(lblServidor), static_cast<QWidget *>(editServidor),
                               static_cast<QWidget *>(lblReqServidor)})
                w->show();
            if (existe)
                FTextos.Fija(Label6, "text",
                             QT_TR_NOOP("Seleccione el tipo de base de datos a la que desea tener acceso"));
        }
        return true;
    }
    if (p == pagTipoBase) {
        // The box is reset on each pass, so a tick given for MySQL does not survive a change to,
        // say, Oracle. FinalizaNuevaBD would otherwise have to rely on visibility alone.
        chkWebHosting->hide();
        chkWebHosting->setChecked(false);
        struct TMotor
        {
            QRadioButton *boton;
            int intMotor;
            const char *nombre;
        };
        const TMotor motores[] = {{rdBtnFirebird, INT_PRV_BD_FIREBI, "Firebird"},
                                  {rdBtnOracle, INT_PRV_BD_ORACLE, "Oracle"},
                                  {rdBtnSQL, INT_PRV_BD_SQLSRV, "SQL Server"},
                                  {rdBtnMaria, INT_PRV_BD_MARIA, "MariaDB"},
                                  {rdBtnMySQL, INT_PRV_BD_MYSQL, "MySQL"},
                                  {rdBtnQZCloud, INT_PRV_QZ_CLOUD, "QZcloud"}};
        for (const TMotor &m : motores) {
            if (!m.boton->isChecked())
                continue;
            // BDExistente was set on the previous page and must be in place by now, since the
            // Oracle fields depend on it.
            PreparaDatosConexion(m.intMotor, false);
            Label5->setText(tr("Datos para conectarse al servidor de %1").arg(QString::fromLatin1(m.nombre)));
            if ((m.intMotor == INT_PRV_BD_MARIA || m.intMotor == INT_PRV_BD_MYSQL)
                && DatosAsistente.BDExistente != Existe)
                chkWebHosting->show();
        }
        return true;
    }
    if (p == pagDescargaDBEjemplo)
        return SiguienteEjemplos();
    if (p == pagDatosConexion) {
        if (!ValidaDatosConexion())
            return false;
        // arrDatCnxSam decides how many sample accesses take a name from the page. With 2 entries
        // only editNombreAcceso1 is filled here, with 3 also editNombreAcceso2; the first access
        // got its name inside ValidaDatosConexion.
        if (bolCreandoBdEjemplo && arrDatCnxSam.size() >= 2)
            editNombreAcceso1->setText(editNombreBD1->text());
        if (bolCreandoBdEjemplo && arrDatCnxSam.size() >= 3)
            editNombreAcceso2->setText(editNombreBD2->text());
        return true;
    }
    if (p == pagUsuSolicitudes) {
        // Two empty passwords are equal and pass this comparison, so the test for empty fields
        // below is still needed to stop them.
        if (txtPasswordVrb->text() != txtPasswordVrb1->text()) {
            AdvMessage(this, tr("Los textos de la contreseña no coinciden."), itInformation);
            return false;
        }
        if (txtUsuarioVrb->text().isEmpty() || txtPasswordVrb->text().isEmpty()) {
            AdvMessage(this, tr("Falta algún dato requerido. Verifique los campos marcados con el signo *."),
                       itInformation);
            return false;
        }
        // CreaOConectaBD passes these on when it creates the database. This page comes after the
        // connection data for a new fVrbQZ database, which is why Finish appears here and not in
        // ValidaDatosConexion.
        ustUsuarioVrb = txtUsuarioVrb->text();
        ustPassworVrb = txtPasswordVrb->text();
        btnFinalizar->show();
        btnSiguiente->hide();
        return true;
    }
    return true;
}

// Resets the connection page for one engine: everything is shown and cleared first, then each
// engine hides or fills what it needs. BDExistente must already be right for Oracle, the one
// engine whose branch reads it. With pbSimplificado only the database name is left for the user to
// type.
void TfrmModLogInMetro::PreparaDatosConexion(int pintMotor, bool pbSimplificado)
{
    // Each call links just two fields, so the three together give the chain server, user,
    // password, database name.
    setTabOrder(editServidor, editUsuario);
    setTabOrder(editUsuario, editContrasenia);
    setTabOrder(editContrasenia, editNombreBD);
    MuestraImagenMotor(pintMotor);
    // Undoes what an earlier engine hid. For example, the simplified Firebird route hides the user
    // and password, and choosing SQL Server afterwards needs them back.
    for (QWidget *w : std::initializer_list<QWidget *>{lblServidor, editServidor, lblReqServidor, lblUsuario,
                                                       editUsuario, lblReqUsuario, lblContrasenia, editContrasenia,
                                                       lblReqContrasenia, lblInicioSesion})
        w->show();
    FTextos.Fija(lblServidor, "text", QT_TR_NOOP("Nombre del servidor:"));
    FTextos.Fija(lblUsuario, "text", QT_TR_NOOP("Usuario: "));
    FTextos.Fija(lblContrasenia, "text", QT_TR_NOOP("Contraseña: "));
    FTextos.Fija(lblInicioSesion, "text", QT_TR_NOOP("Escriba la información para iniciar sesión con el servidor:"));
    editServidor->clear();
    editContrasenia->clear();
    editNombreBD->clear();
    editContraseniaEsquema->clear();
    editContraseniaEsquema2->clear();
    // Another code keeps the user field as it is.
    if (const QString usuario = UsuarioMotor(pintMotor); !usuario.isEmpty())
        editUsuario->setText(usuario);
    switch (pintMotor) {
    case INT_PRV_BD_ORACLE:
        FTextos.Fija(lblServidor, "text", QT_TR_NOOP("SID del servicio:"));
        if (DatosAsistente.BDExistente == Existe) {
            // An existing Oracle schema is entered with its own name, so UsuarioAcceso takes the
            // database name as the user. Hiding the field also makes ValidaDatosConexion skip its
            // checks.
            editUsuario->hide();
            lblUsuario->hide();
            lblReqUsuario->hide();
        }
        break;
    case INT_PRV_BD_FIREBI:
        editContrasenia->setText(ContraseniaSYSDBA());
        if (pbSimplificado) {
            editServidor->setText(ServidorFirebirdLocal());
            // Hidden does not mean unused: the fields keep their text, and ValidaDatosConexion
            // still copies it into DatosAsistente.
            for (QWidget *w : std::initializer_list<QWidget *>{lblUsuario, editUsuario, lblReqUsuario, lblContrasenia,
                                                               editContrasenia, lblReqContrasenia, lblInicioSesion})
                w->hide();
        } else {
            // Created only to ask for the name of this computer, which is offered as the server
            // and can be changed by the user.
            TdatModDatosAsistenteCrearBD asistente;
            editServidor->setText(asistente.MuestraNombrePC());
        }
        break;
    default: break;
    }
    // A new Oracle database takes the password of its schema user here.
    const bool esquema = pintMotor == INT_PRV_BD_ORACLE && DatosAsistente.BDExistente == Nueva;
    for (QWidget *w : std::initializer_list<QWidget *>{lblContraseniaEsquema, editContraseniaEsquema,
                                                       lblContraseniaEsquema2, editContraseniaEsquema2})
        w->setVisible(esquema);
    // ValidaDatosConexion, UsuarioAcceso, ContraseniaAcceso and CreaOConectaBD all go by this
    // code, so it must match the engine the page was prepared for.
    DatosAsistente.intServidor = pintMotor;
}

// Two numberings meet here. The property holds a position in the window's own list, for example 1
// for Oracle and 7 for MariaDB, or -1 for an unlisted engine, while the style module's list is
// indexed by the engine code itself.
void TfrmModLogInMetro::MuestraImagenMotor(int pintMotor)
{
    int intImagen = -1;
    switch (pintMotor) {
    case INT_PRV_BD_SQLSRV: intImagen = 2; break;
    case INT_PRV_BD_ORACLE: intImagen = 1; break;
    case INT_PRV_BD_FIREBI: intImagen = 0; break;
    case INT_PRV_BD_MARIA: intImagen = 7; break;
    case INT_PRV_BD_MYSQL: intImagen = 8; break;
    case INT_PRV_QZ_CLOUD: intImagen = 9; break;
    default: break;
    }
    // The entry of the window's image list; the picture is the engine's of the style module.
    imgMotor->setProperty("intImagen", intImagen);
    // Without the style module, or with a code beyond its list, the label keeps the picture it
    // had.
    if (frmstyles && frmstyles->imgTipoBase && pintMotor < frmstyles->imgTipoBase->Cantidad())
        imgMotor->setPixmap(frmstyles->imgTipoBase->Imagen(pintMotor));
}

// Checks the page field by field, stops at the first failure and writes DatosAsistente only after
// everything passed, so a rejected page leaves the connection values there unchanged. Hidden
// fields are not checked, because PreparaDatosConexion hides the ones the chosen engine fills by
// itself or does not use.
bool TfrmModLogInMetro::ValidaDatosConexion()
{
    // isVisibleTo asks whether the widget would show if the page did. Unlike isVisible, it gives
    // the right answer even when the page or window is not on screen.
    const auto visible = [this](QWidget *w) { return w->isVisibleTo(pagDatosConexion); };
    // Its result is false in every case, so a check can report, move the focus and leave in one
    // return statement.
    const auto falla = [this](QLineEdit *pCampo, const QString &pustMensaje) {
        AdvMessage(this, pustMensaje, itInformation);
        pCampo->setFocus();
        return false;
    };
    // Firebird servers here are "host/port" and their paths take "/".
    const QString diagonal = DatosAsistente.intServidor == INT_PRV_BD_FIREBI ? QStringLiteral("/") : QString();
    const QString caracteres = tr("Solo puede utilizar letras, números o \"_\", \"\\\" y \"-\" para este campo.");
    // The name field may be visible but disabled; it is then left out of both the character check
    // and the empty check.
    const bool nombreBD = visible(editNombreBD) && editNombreBD->isEnabled();
    if (visible(editServidor) && !ValidaCaracteres(editServidor->text(), QStringLiteral(":") + diagonal))
        return falla(editServidor, caracteres);
    if (visible(editUsuario) && !ValidaCaracteres(editUsuario->text(), QStringLiteral("@")))
        return falla(editUsuario, caracteres);
    if (nombreBD && !ValidaCaracteres(editNombreBD->text(), diagonal))
        return falla(editNombreBD, caracteres);
    if (visible(editServidor) && editServidor->text().trimmed().isEmpty())
        return falla(editServidor, tr("Debe introducir un nombre de servidor para avanzar."));
    if (visible(editUsuario) && editUsuario->text().trimmed().isEmpty())
        return falla(editUsuario, tr("Debe introducir un usuario para avanzar."));
    if (visible(editContrasenia) && editContrasenia->text().trimmed().isEmpty())
        return falla(editContrasenia, tr("Debe introducir una contraseña para avanzar."));
    if (nombreBD && editNombreBD->text().trimmed().isEmpty())
        return falla(editNombreBD, tr("Debe introducir el nombre de la base de datos para avanzar."));
    // Cleared before the visibility test, so a schema password from an earlier Oracle attempt does
    // not reach CreaBaseDatos for another engine.
    ustContraseniaEsquema.clear();
    if (visible(editContraseniaEsquema)) {
        if (editContraseniaEsquema->text().isEmpty())
            return falla(editContraseniaEsquema, tr("Debe introducir una contraseña para avanzar."));
        if (editContraseniaEsquema->text() != editContraseniaEsquema2->text())
            return falla(editContraseniaEsquema2, tr("Los textos de la contreseña no coinciden."));
        ustContraseniaEsquema = editContraseniaEsquema->text();
    }
    DatosAsistente.ustNombreServidor = editServidor->text().trimmed();
    DatosAsistente.ustUsuario = editUsuario->text().trimmed();
    DatosAsistente.ustContrasenia = editContrasenia->text().trimmed();
    DatosAsistente.ustNombreBD = editNombreBD->text().trimmed();
    // The database name is proposed as the access name. The user can change it on the next page,
    // and CreaOConectaBD reads the field again.
    editNombreAcceso->setText(DatosAsistente.ustNombreBD);
    // A new fVrbQZ database still needs its first user, so Next stays there and the users page
    // shows Finish. In the other cases the connection data is the last required input.
    if (!(FSistPadre == fVrbQZ && DatosAsistente.BDExistente == Nueva)) {
        btnFinalizar->show();
        btnSiguiente->hide();
    }
    return true;
}

// The question and answer live in members, so reopening the dialog shows the earlier values and
// cancelling keeps them. They are handed to CreaBaseDatos together with the first user.
void TfrmModLogInMetro::act_RecContraseniaExecute()
{
    TfrmModAuxRecordContrasenia dialogo(this);
    dialogo.AsignaTitulo(tr("Recordar contraseña"));
    dialogo.txtPregunta->setText(ustPreguntaVrb);
    dialogo.txtRespuesta->setText(ustRespuestaVrb);
    dialogo.exec();
    if (dialogo.Cancelado())
        return;
    ustPreguntaVrb = dialogo.txtPregunta->text();
    ustRespuestaVrb = dialogo.txtRespuesta->text();
}

// For Oracle the access belongs to the schema and not to the account that created it. With the
// user SYSTEM and the database name VENTAS, the access is stored and opened as VENTAS.
QString TfrmModLogInMetro::UsuarioAcceso() const
{
    return DatosAsistente.intServidor == INT_PRV_BD_ORACLE ? DatosAsistente.ustNombreBD : DatosAsistente.ustUsuario;
}

// Goes together with UsuarioAcceso. A new Oracle schema uses the password typed for it, since
// ustContrasenia then belongs to the account that creates the schema; an existing schema uses
// ustContrasenia directly.
QString TfrmModLogInMetro::ContraseniaAcceso() const
{
    return DatosAsistente.intServidor == INT_PRV_BD_ORACLE && DatosAsistente.BDExistente == Nueva
               ? ustContraseniaEsquema
               : DatosAsistente.ustContrasenia;
}

// Runs the creation and, unless bSoloCrear is set, logs in to the new access. The fields and
// actions are locked first, so the user cannot move to another page or start a second run while
// the work is going on. A failed creation returns to the start page.
void TfrmModLogInMetro::FinalizaNuevaBD()
{
    editNombreAcceso->setReadOnly(true);
    editDescAcceso->setReadOnly(true);
    pgbUnMom->show();
    act_Cancelar->setEnabled(false);
    act_Finalizar->setEnabled(false);
    act_Anterior->setEnabled(false);
    // CreaOConectaBD passes this flag on to CreaBaseDatos, so a creation started from this page
    // runs with logging off.
    bLog = false;
    // The tick counts only while the box is offered. The result tells CreaOConectaBD that the
    // database is already on the server and only its structure is to be made.
    const bool bolWebHosting = chkWebHosting->isChecked() && chkWebHosting->isVisibleTo(pagDatosConexion);
    if (bolCreandoBdEjemplo) {
        if (!CreaBasesEjemplo(bolWebHosting)) {
            RegresaAInicio();
            return;
        }
        intIDAccesoNvo = inIdAcceso;
        FinalizaEjemplos();
        return;
    }
    if (!CreaOConectaBD(false, bolWebHosting)) {
        RegresaAInicio();
        return;
    }
    // AgregaAccesoCreado stored the new identifier in inIdAcceso through its reference argument
    // during the call above.
    intIDAccesoNvo = inIdAcceso;
    // When the login fails, IngresaAccesoNuevo has already switched to the list of accesses. Going
    // back to the start page here would undo that, so the method just ends.
    if (!bSoloCrear && !IngresaAccesoNuevo())
        return;
    pgbUnMom->hide();
    FinalizaBase();
}

// Puts the wizard back to its first step after a failed creation and releases the actions
// FinalizaNuevaBD disabled for the run. The buttons are set after HabiltaBotones, so that these
// choices are the ones that remain.
void TfrmModLogInMetro::RegresaAInicio()
{
    pgbUnMom->hide();
    btnFinalizar->hide();
    ActivaPagina(pagInicio);
    HabiltaBotones();
    btnAnterior->hide();
    lblRegresar->hide();
    btnSiguiente->show();
    act_Siguiente->setEnabled(true);
    act_Anterior->setEnabled(true);
    act_Cancelar->setEnabled(true);
    // The samples option stays selected if the user came from it; otherwise the option for a new
    // database is selected.
    if (!rdBtnBDEjemplos->isChecked())
        rdBtnBdNueva->setChecked(true);
}

// True means the name can be used for a new database. An error while asking counts as a refusal,
// except the Firebird one below; on a refusal the user is told and Cancel is enabled again.
bool TfrmModLogInMetro::BaseNuevaLibre(TdatModDatosAsistenteCrearBD &pAsistente, int pintMotor,
                                       const QString &pustServidor, const QString &pustBase,
                                       const QString &pustUsuario, const QString &pustContrasenia)
{
    bool bolExiste = false;
    try {
        bolExiste = pAsistente.ExisteBaseDatos(pintMotor, pustServidor, pustBase, pustUsuario, pustContrasenia);
    } catch (const std::exception &e) {
        const QString ustMensaje = QString::fromUtf8(e.what());
        // Firebird: the file of the database is not there yet.
        if (pintMotor != INT_PRV_BD_FIREBI || !ustMensaje.toUpper().contains(QStringLiteral("I/O"))) {
            act_Cancelar->setEnabled(true);
            AdvMessage(this, ustMensaje, itInformation);
            return false;
        }
    }
    if (bolExiste) {
        AdvMessage(this, tr("Ya existe una base de datos con el nombre \"%1\". Ingrese otro nombre").arg(pustBase),
                   itInformation);
        act_Cancelar->setEnabled(true);
        return false;
    }
    return true;
}

// Opens or creates the database described by DatosAsistente and then registers its access.
// pbBDYaExiste means an empty database was prepared beforehand and only its tables are created.
// pbDesdeMigrar leaves the access and its names to the caller and adds log lines when bLog is set.
// If the registration fails, a database created here is removed again.
bool TfrmModLogInMetro::CreaOConectaBD(bool pbDesdeMigrar, bool pbBDYaExiste)
{
    TdatModDatosAsistenteCrearBD asistente(this);
    asistente.SetSistPadre(FSistPadre);
    if (OnCreaModuloAsistente)
        OnCreaModuloAsistente(asistente);
    TTipoDatosAsistente &d = DatosAsistente;
    // A migration run keeps the description and access name already in DatosAsistente, because the
    // page's fields do not belong to it.
    if (!pbDesdeMigrar) {
        d.ustDescripcion = editDescAcceso->text();
        d.ustNombreAcceso = editNombreAcceso->text();
    }
    if (d.BDExistente == Existe) {
        // An existing database is only checked for its structure; nothing is created in it, and so
        // nothing has to be removed later.
        if (!asistente.ChecaEstructura(d.intServidor, d.ustNombreServidor, d.ustNombreBD, d.ustUsuario,
                                       d.ustContrasenia)) {
            act_Anterior->setEnabled(true);
            act_Cancelar->setEnabled(true);
            return false;
        }
    } else {
        // The check for a free name is skipped when the database was prepared beforehand, since
        // finding it on the server would count as a conflict.
        if (!pbBDYaExiste && !BaseNuevaLibre(asistente, d.intServidor, d.ustNombreServidor, d.ustNombreBD,
                                             d.ustUsuario, d.ustContrasenia))
            return false;
        if (pbDesdeMigrar && bLog)
            asistente.AgregaLog(ustArchivoLog, tr("Paso 1 de 5: Creando estructura de la base de datos destino."));
        if (!asistente.CreaBaseDatos(d.intServidor, d.ustNombreServidor, d.ustNombreBD, d.ustUsuario,
                                     d.ustContrasenia, true, bLog, pbBDYaExiste, pbDesdeMigrar, FSistPadre == fVrbQZ,
                                     ustUsuarioVrb, ustPassworVrb, ustPreguntaVrb, ustRespuestaVrb,
                                     ustContraseniaEsquema)) {
            if (!pbDesdeMigrar) {
                act_Anterior->setEnabled(true);
                act_Cancelar->setEnabled(true);
            }
            return false;
        }
        if (pbDesdeMigrar && bLog)
            asistente.AgregaLog(ustArchivoLog,
                                tr("Paso 2 de 5: Terminó con éxito la creación de la estructura de la base de datos "
                                   "destino."));
    }
    // The migration run adds its access itself.
    if (pbDesdeMigrar || AgregaAccesoCreado(inIdAcceso))
        return true;
    act_Anterior->setEnabled(true);
    act_Cancelar->setEnabled(true);
    const QString ustNoAgregado = tr("No fue posible agregar el acceso \"%1\" a la lista de accesos.").arg(d.ustNombreAcceso);
    // Only what this run created goes; a database that was there stays.
    if (d.BDExistente == Existe) {
        AdvMessage(this, ustNoAgregado, itError);
        return false;
    }
    // From here on the run has created something without an access that leads to it, so it is
    // taken away again and the outcome is reported either way.
    QString ustError;
    // pbBDYaExiste tells the removal what this run added: just the tables in a database that was
    // there before, or the whole database. The two success messages follow the same distinction,
    // and ustError explains a removal that failed.
    if (asistente.EliminaBaseCreada(d.intServidor, d.ustNombreServidor, d.ustNombreBD, d.ustUsuario,
                                    d.ustContrasenia, pbBDYaExiste, ustError))
        AdvMessage(this,
                   ustNoAgregado + QStringLiteral("\r\n\r\n")
                       + (pbBDYaExiste ? tr("Se eliminaron las tablas creadas en la base de datos \"%1\".")
                                       : tr("Se eliminó la base de datos creada \"%1\"."))
                             .arg(d.ustNombreBD),
                   itError);
    else
        AdvMessage(this,
                   ustNoAgregado + QStringLiteral("\r\n\r\n")
                       + tr("La base de datos \"%1\" quedó creada en el servidor \"%2\" y no pudo eliminarse: %3")
                             .arg(d.ustNombreBD, d.ustNombreServidor, ustError),
                   itError);
    return false;
}

bool TfrmModLogInMetro::AgregaAccesoCreado(int &pintId)
{
    TTipoDatosAsistente &d = DatosAsistente;
    // The unique name is written back into DatosAsistente, so the login that follows and any error
    // message use the name that is actually stored.
    d.ustNombreAcceso = NombreAccesoUnico(d.ustNombreAcceso, FSistPadre);
    const int intId = datModDatosLogIn->AgregaDatosAcceso(FSistPadre, d.intServidor, d.ustDescripcion,
                                                          d.ustNombreAcceso, d.ustNombreServidor, d.ustNombreBD,
                                                          UsuarioAcceso(), ContraseniaAcceso(),
                                                          rdBtnBDEjemplos->isChecked());
    // -1 means the access was not added. pintId is left alone in that case, so the caller's
    // identifier stays as it was.
    if (intId == -1)
        return false;
    pintId = intId;
    return true;
}

// Logs in with the same user and password that were stored for the access. If that fails the
// database and its access remain, so the user is taken to the list where the new entry can be
// chosen, and false tells FinalizaNuevaBD to stop.
bool TfrmModLogInMetro::IngresaAccesoNuevo()
{
    const TTipoDatosAsistente &d = DatosAsistente;
    if (IngresaAcceso(inIdAcceso, d.intServidor, d.ustNombreAcceso, d.ustNombreServidor, d.ustNombreBD,
                      UsuarioAcceso(), ContraseniaAcceso(), QDateTimeATDateTime(QDateTime::currentDateTime())))
        return true;
    // The list the start page's choice selects, with the new access in it.
    RecargaAccesos();
    pgbUnMom->hide();
    // The samples button decides the filter, the list, the route and the page together: route 0
    // for samples, route 1 for production. They must agree, or the new access would be filtered
    // out of the list on screen.
    const bool ejemplos = rdBtnBDEjemplos->isChecked();
    FiltraEjemplos(ejemplos);
    LlenaListaAccesos(ejemplos ? lstBdEjemplos : lstBdProduccion);
    ConfiguraRuta(ejemplos ? 0 : 1);
    ActivaPagina(ejemplos ? pagBdEjemplos : pagBdProduccion);
    HabiltaBotones();
    FTextos.Fija(lblRegresar, "text", QT_TR_NOOP("Más opciones"));
    // Set after HabiltaBotones, so the buttons fit a list of accesses: Finish and Next go, while
    // adding a database and going back are offered.
    btnFinalizar->hide();
    btnSiguiente->hide();
    btnAgregaBD->show();
    btnAnterior->show();
    lblRegresar->show();
    act_Anterior->setEnabled(true);
    act_Cancelar->setEnabled(true);
    return false;
}

// Reduces the output to a code: 1 not installed, 2 unknown, 3 installed but not active, 4 active.
// For example, "LoadState=loaded" with "ActiveState=inactive" gives 3. A service that is still
// "activating" also gives 3, because only the exact word "active" counts.
int TfrmModLogInMetro::EstadoDeSystemctl(const QByteArray &pSalida)
{
    QByteArray carga, actividad;
    for (const QByteArray &linea : pSalida.split('\n')) {
        if (linea.startsWith("LoadState="))
            carga = linea.mid(10).trimmed();
        else if (linea.startsWith("ActiveState="))
            actividad = linea.mid(12).trimmed();
    }
    // Without a LoadState line the output says nothing about the service, so the answer is unknown
    // and not missing.
    if (carga.isEmpty())
        return 2;
    if (carga == "not-found")
        return 1;
    return actividad == "active" ? 4 : 3;
}

// Uses the codes of EstadoDeSystemctl. Each failure to get an answer gives 2, which makes
// VerificaFirebirdLocal try the server itself instead of assuming that Firebird is absent. An
// empty pustEquipo means this computer. The hook, when set, replaces the whole query.
int TfrmModLogInMetro::EstadoServicio(const QString &pustEquipo, const QString &pustServicio)
{
    if (OnEstadoServicio)
        return OnEstadoServicio(pustEquipo, pustServicio);
    // Only the services of this computer can be asked here.
    if (!pustEquipo.isEmpty())
        return 2;
    QProcess systemctl;
    // The "--" ends the options, so a configured service name that starts with a dash is still
    // taken as a name.
    systemctl.start(QStringLiteral("systemctl"), {QStringLiteral("show"), QStringLiteral("--property=LoadState"),
                                                  QStringLiteral("--property=ActiveState"), QStringLiteral("--"),
                                                  pustServicio});
    // The waits block the caller. At worst they add up to about 5 + 10 + 1 = 16 seconds before the
    // answer 2 comes back.
    if (!systemctl.waitForStarted(5000))
        return 2;
    if (!systemctl.waitForFinished(10000)) {
        systemctl.kill();
        // The short wait lets the killed process end before the QProcess object is destroyed.
        systemctl.waitForFinished(1000);
        return 2;
    }
    // A service that does not exist is normally no error for "systemctl show": it exits with 0 and
    // prints LoadState=not-found. A non-zero code therefore means the query itself failed.
    if (systemctl.exitStatus() != QProcess::NormalExit || systemctl.exitCode() != 0)
        return 2;
    return EstadoDeSystemctl(systemctl.readAllStandardOutput());
}

// Decides whether the simplified route can go on. The service state selects the case, and a real
// login settles it where the service may be running. The installer is offered only when Firebird
// was not found, or when its state is unknown and the login failed.
bool TfrmModLogInMetro::VerificaFirebirdLocal()
{
    const QString ustTitulo = tr("QZ versión 10");
    const QString ustContenido =
        tr("Para utilizar la opción simplificada se requiere tener Firebird instalado y ejecutándose en este equipo.");
    // A running service is not enough: the login also shows that the SYSDBA password is the one QZ
    // will use. The error text is not shown, as the dialogs below carry their own explanation.
    const auto pruebaServidor = [this] {
        TdtmmodDatosSvrAsistente servidor(this);
        QString ustError;
        return servidor.ExisteServFirebird(ServidorFirebirdLocal(), QStringLiteral("testQZ"), USUARIO_SYSDBA,
                                           ContraseniaSYSDBA(), ustError);
    };
    // Declining gives false without a further dialog here; accepting gives the result of launching
    // the installer.
    const auto ofreceInstalador = [&](const QString &pustInstruccion, const QString &pustExpandido) {
        if (AdvMessageDlg(this, ustTitulo, pustInstruccion, ustContenido, itConfirmation, {btYes, btNo}, {}, 0,
                          pustExpandido)
            != ResultadoBoton(btYes))
            return false;
        return LanzaInstaladorFirebird();
    };
    switch (EstadoServicio(QString(), ServicioFirebird())) {
    case 1:
        return ofreceInstalador(
            tr("QZ no pudo encontrar Firebird en este equipo. ¿Desea instalar la versión de Firebird incluida con el "
               "QZ?"),
            tr("Debe tener en cuenta que si ya tiene un servidor de Firebird instalado en su red local NO ES "
               "RECOMENDABLE instalar Firebird en este equipo, en cuyo caso recomendamos utilizar la Opción Avanzada "
               "para crear una nueva base de datos en su servidor de Firebird existente. Contacte a su departamento "
               "de sistemas para obtener más información al respecto."));
    // The state could not be read, so a server that accepts the login is enough to continue, and
    // the installer is offered only after that fails.
    case 2:
        if (pruebaServidor())
            return true;
        return ofreceInstalador(
            tr("QZ no pudo determinar si Firebird está instalado en este equipo. ¿Desea instalar la versión de "
               "Firebird incluida con el QZ?"),
            tr("Debe tener en cuenta que si ya tiene un servidor de Firebird instalado en su red local o en este "
               "equipo, NO ES RECOMENDABLE  intentar instalar Firebird nuevamente. En estos casos recomendamos "
               "utilizar la Opción Avanzada para crear una nueva base de datos en su servidor de Firebird existente. "
               "Contacte a su departamento de sistemas para obtener más información al respecto."));
    // The service exists but is stopped. Installing again would not help and a login is not tried,
    // so the user is only told.
    case 3:
        AdvMessageDlg(this, ustTitulo, tr("QZ detectó que Firebird no se está ejecutando en este equipo."),
                      tr("Para utilizar la opción simplificada se requiere tener Firebird instalado y ejecutándose en "
                         "este equipo. Contacte a su departamento de sistemas para obtener más información al "
                         "respecto."),
                      itInformation, {btOK});
        return false;
    // Code 4 arrives here, as does any other value the hook may return. A server that runs but
    // rejects the login was probably set up with another password, hence the advice to take the
    // advanced option.
    default:
        if (pruebaServidor())
            return true;
        AdvMessageDlg(this, ustTitulo, tr("QZ no pudo conectarse al servidor de Firebird en este equipo."),
                      tr("Le recomendamos utilizar la Opción Avanzada."), itInformation, {btOK}, {}, 0,
                      tr("El servidor de Firebird instalado en este equipo no fue instalado por el QZ  o el usuario "
                         "administrador y/o contraseña fueron modificados. En este caso recomendamos utilizar la "
                         "Opción Avanzada. Contacte a su departamento de sistemas para obtener más información al "
                         "respecto."));
        return false;
    }
}

// Shows where the password is configured, then starts the installer as a separate process and
// gives it the password on its standard input. True means that the installer was started; its end
// is not awaited. A missing program, a pipe error and a failed start all give the same message.
bool TfrmModLogInMetro::LanzaInstaladorFirebird()
{
    // The installer and its arguments; a relative program lies in the program folder.
    QStringList comando = QProcess::splitCommand(TQZInstalacion::Texto(QStringLiteral("Firebird/Instalador")));
    // takeFirst removes the program, so comando holds just the arguments when it reaches
    // setArguments. An absolute path is kept as it is, and an empty setting gives an empty
    // program, which the next check rejects.
    const QString programa =
        comando.isEmpty() ? QString() : QDir(gDatConfLogIn.ustRutaExe).absoluteFilePath(comando.takeFirst());
    const QString ustNoEncontrado = tr("No se encontró el instalador de firebird incluido con el QZ.");
    if (programa.isEmpty() || !QFileInfo(programa).isFile()) {
        AdvMessage(this, ustNoEncontrado, itInformation);
        return false;
    }
    // The message names the setting: the password itself is shown nowhere.
    AdvMessage(this,
               tr("Anote y guarde esta información para futuras referencias.\r\n     Usuario de Firebird: SYSDBA\r\n"
                  "     Contraseña de Firebird: %1\r\nEsta información será necesaria si desea conectarse desde otro "
                  "equipo a las bases de Firebird alojadas localmente.\r\nPresione “Aceptar” para continuar.")
                   .arg(QStringLiteral("[Firebird] ContraseniaSYSDBA")),
               itInformation);
    // The password goes to the installer's standard input through a pipe, never into
    // its argument list, where every user of the computer could read it.
    int fds[2];
    // O_CLOEXEC keeps both descriptors from leaking into a program started by this process; the
    // installer gets the pipe only as its standard input.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        AdvMessage(this, ustNoEncontrado, itInformation);
        return false;
    }
    // The line break marks the end of the password for an installer that reads a line.
    const QByteArray clave = ContraseniaSYSDBA().toUtf8() + '\n';
    // Written before there is a reader, which works because a short text fits in the pipe's
    // buffer. The write end is closed right after, so the installer finds the end of the input
    // behind the password instead of waiting for more.
    const bool bolEscrita = ::write(fds[1], clave.constData(), size_t(clave.size())) == clave.size();
    ::close(fds[1]);
    QProcess instalador;
    instalador.setProgram(programa);
    instalador.setArguments(comando);
    // The path names the read end by its number in this process, so fds[0] must stay open until
    // startDetached has returned. Closing it earlier would leave nothing to open.
    instalador.setStandardInputFile(QStringLiteral("/dev/fd/%1").arg(fds[0]));
    // The installer is not started if the password was written only in part. Being detached, it
    // goes on running after this QProcess object, and even the wizard, is gone.
    const bool bolIniciado = bolEscrita && instalador.startDetached();
    ::close(fds[0]);
    if (!bolIniciado) {
        AdvMessage(this, ustNoEncontrado, itInformation);
        return false;
    }
    return true;
}
