/*
 * Runs the user and password step of a login: it shows the chosen database and work date, takes a
 * user name and password, and accepts the dialog once a chain of checks passes. The caller fills
 * the user lists and connection fields before showing the dialog, because each fresh show rebuilds
 * the controls from them. One index into the parallel lists ties a typed name to its id, reminder
 * question and warehouse flag. Accepting verifies the password, then applies the steps of the
 * current product family; every failure shows a message and leaves the dialog open. The accepted
 * user is left in ustUsuario and intIDUsuario.
 */
#include "TfrmModLogInUsuarios.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include "TfrmModRecordarPass.h"
#include "datModDatosLogIn.h"
#include "grDialAdvMessage.h"

namespace {
// Shared by every instance of the dialog. While it is empty, the reminder dialog is run with
// exec().
std::function<void(TfrmModRecordarPass &)> gMuestraRecordarPass;

// The label starts without text and belongs to the parent, which deletes it.
QLabel *Etiqueta(const char *pNombre, QWidget *pPadre)
{
    auto *l = new QLabel(pPadre);
    l->setObjectName(QString::fromLatin1(pNombre));
    return l;
}
} // namespace

// The address is passed twice because the text uses it as both %4 and %5. The multi-argument arg()
// replaces all markers in one pass, so a user name that itself contains "%2" is shown as typed.
// The class name is given as translation context because a free function has no tr() of its own.
QString TextoAccesoDenegado(const QString &pustUsuario, const QString &pustBase, const QString &pustEquipo,
                            const QString &pustIP)
{
    return QCoreApplication::translate(
               "TfrmModLogInUsuarios",
               "Acceso denegado\r\n\r\nEl usuario %1 tiene activa una sesión en la base de datos %2 desde el equipo %3 "
               "con dirección IP: %4.\r\n\r\nPara desbloquear este usuario tiene 2 opciones:\r\n 1. Solo si es "
               "administrador del sistema, abra el programa \"Administrador de bases y usuarios\", seleccione esta "
               "base de datos y haga clic en la opción desbloquear base de datos.\r\n 2. Diríjase al equipo que tiene "
               "la dirección IP: %5 y desde aquel equipo cierre el QZ para que el usuario quede desbloqueado y pueda "
               "usarlo desde este equipo.\r\n\r\nSi está trabajando con el QZ en red con un solo usuario, le "
               "recomendamos dar de alta a los usuarios del sistema para evitar que se niegue el acceso a la base de "
               "datos cuando ya existe el mismo usuario conectado.")
        .arg(pustUsuario, pustBase, pustEquipo, pustIP, pustIP);
}

void TfrmModLogInUsuarios::AsignaMuestraRecordarPass(std::function<void(TfrmModRecordarPass &)> pMuestra)
{
    gMuestraRecordarPass = std::move(pMuestra);
}

TfrmModLogInUsuarios::TfrmModLogInUsuarios(QWidget *pPropietario) : TfrmModDialAceptaCancela(pPropietario)
{
    setObjectName(QStringLiteral("frmModLogInUsuarios"));
    setFixedWidth(420);
    auto *cuerpo = new QVBoxLayout(pnlCentral);
    cuerpo->setContentsMargins(10, 6, 10, 6);

    // QT_TR_NOOP only marks a string for translation and returns it unchanged, so FTextos receives
    // the source text together with the widget and property it belongs to.
    auto etiqueta = [this](const char *pNombre, const char *pTexto) {
        QLabel *l = Etiqueta(pNombre, pnlCentral);
        FTextos.Fija(l, "text", pTexto);
        return l;
    };
    auto *banda = new QGridLayout;
    banda->addWidget(etiqueta("lblTitBase", QT_TR_NOOP("Base seleccionada: ")), 0, 0);
    lblBase = Etiqueta("lblBase", pnlCentral);
    banda->addWidget(lblBase, 0, 1);
    banda->addWidget(etiqueta("lblTitFecha", QT_TR_NOOP("Fecha de trabajo:")), 1, 0);
    lblFecha = Etiqueta("lblFecha", pnlCentral);
    banda->addWidget(lblFecha, 1, 1);
    banda->setColumnStretch(1, 1);
    cuerpo->addLayout(banda);

    auto *campos = new QGridLayout;
    campos->addWidget(etiqueta("lblUsuario", QT_TR_NOOP("Usuario:")), 0, 0);
    editUsuario = new QComboBox(pnlCentral);
    editUsuario->setObjectName(QStringLiteral("editUsuario"));
    editUsuario->setEditable(true);
    // Typed names must not be added to the drop-down, which would then offer users that
    // stlUsuarios does not hold.
    editUsuario->setInsertPolicy(QComboBox::NoInsert);
    editUsuario->setMaxVisibleItems(8);
    campos->addWidget(editUsuario, 0, 1);
    campos->addWidget(etiqueta("lblContrasenia", QT_TR_NOOP("Contraseña:")), 1, 0);
    editContrasenia = new QLineEdit(pnlCentral);
    editContrasenia->setObjectName(QStringLiteral("editContrasenia"));
    editContrasenia->setEchoMode(QLineEdit::Password);
    editContrasenia->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    campos->addWidget(editContrasenia, 1, 1);
    lblRecordarContrasenia = etiqueta("lblRecordarContrasenia", QT_TR_NOOP("Olvidé mi contraseña."));
    lblRecordarContrasenia->setCursor(Qt::PointingHandCursor);
    // A plain QLabel gets no hover events without this attribute and has no clicked signal, so the
    // event filter installed below supplies both the underline and the click.
    lblRecordarContrasenia->setAttribute(Qt::WA_Hover);
    lblRecordarContrasenia->installEventFilter(this);
    campos->addWidget(lblRecordarContrasenia, 2, 1);
    cuerpo->addLayout(campos);

    pnlIngNuevo = new QWidget(pnlCentral);
    pnlIngNuevo->setObjectName(QStringLiteral("pnlIngNuevo"));
    auto *nuevo = new QVBoxLayout(pnlIngNuevo);
    for (const char *texto :
         {QT_TR_NOOP("¿Nuevo en el administrador de solicitudes de QZ versión 10?"),
          QT_TR_NOOP("*Agregue nuevos usuarios utilizando el administrador de bases y usuarios de QZ10."),
          QT_TR_NOOP("* Esta nueva versión del administrador de solicitudes ahora le permite manejar empresas y "
                     "departamentos. Agregue empresas y departamentos utilizando el administrador de bases y "
                     "usuarios.")}) {
        auto *l = new QLabel(pnlIngNuevo);
        FTextos.Fija(l, "text", texto);
        l->setWordWrap(true);
        nuevo->addWidget(l);
    }
    chkNoMostrar = new QCheckBox(pnlIngNuevo);
    chkNoMostrar->setObjectName(QStringLiteral("chkNoMostrar"));
    FTextos.Fija(chkNoMostrar, "text", QT_TR_NOOP("No volver a mostrar"));
    nuevo->addWidget(chkNoMostrar);
    cuerpo->addWidget(pnlIngNuevo);
    cuerpo->addStretch(1);

    // OK runs the checks first.
    disconnect(act_Aceptar, &QAction::triggered, this, &TfrmModDialAceptaCancela::act_AceptarExecute);
    // The base class slot is disconnected first; with both connected, one trigger of OK would also
    // run the base acceptance without waiting for the checks.
    connect(act_Aceptar, &QAction::triggered, this, &TfrmModLogInUsuarios::act_AceptarExecute);
    AsignaActivarSoloCerrar(false);
}

void TfrmModLogInUsuarios::AsignaTextos() { FTextos.Retraduce(); }

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Resetting the form on those would wipe what the user has already typed.
void TfrmModLogInUsuarios::showEvent(QShowEvent *pEvento)
{
    TfrmModDialAceptaCancela::showEvent(pEvento);
    if (!pEvento->spontaneous())
        FormShow();
}

void TfrmModLogInUsuarios::FormShow()
{
    lblBase->setText(FBaseSelec);
    lblFecha->setText(FFechaTraba);
    editUsuario->clear();
    editUsuario->addItems(stlUsuarios);
    // Adding items to an empty combo box selects the first one. Clearing the index and the edit
    // text makes the user enter or pick a name instead of starting with the first in the list.
    editUsuario->setCurrentIndex(-1);
    editUsuario->clearEditText();
    editUsuario->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    editUsuario->completer()->setCompletionMode(QCompleter::PopupCompletion);
    editUsuario->completer()->setMaxVisibleItems(8);
    editContrasenia->clear();
    editUsuario->setFocus();
    // The height is fixed, so it has to follow the visibility of the newcomer panel: 390 with it,
    // 254 without.
    const bool bolNuevo = FSistPadre == fVrbQZ && FbMostrarIngNuevo;
    pnlIngNuevo->setVisible(bolNuevo);
    setFixedHeight(bolNuevo ? 390 : 254);
}

// Enter runs the checks unless the focus is in the user box or its inner line edit; there it is
// swallowed, so confirming a name does not submit the form. Returning early also keeps Escape and
// Enter from the base class handler.
void TfrmModLogInUsuarios::keyPressEvent(QKeyEvent *pEvento)
{
    if (pEvento->key() == Qt::Key_Escape) {
        act_CancelarExecute();
        return;
    }
    if ((pEvento->key() == Qt::Key_Return || pEvento->key() == Qt::Key_Enter)) {
        QWidget *foco = focusWidget();
        if (!foco || (foco != editUsuario && !editUsuario->isAncestorOf(foco)))
            act_AceptarExecute();
        return;
    }
    TfrmModDialAceptaCancela::keyPressEvent(pEvento);
}

// Hover events only change the underline and go on to the label, while a mouse release opens the
// reminder and is consumed by returning true.
bool TfrmModLogInUsuarios::eventFilter(QObject *pObjeto, QEvent *pEvento)
{
    if (pObjeto == lblRecordarContrasenia) {
        QFont f = lblRecordarContrasenia->font();
        switch (pEvento->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
            f.setUnderline(pEvento->type() == QEvent::HoverEnter);
            lblRecordarContrasenia->setFont(f);
            break;
        case QEvent::MouseButtonRelease:
            lblRecordarContraseniaClick();
            return true;
        default: break;
        }
        return false;
    }
    return TfrmModDialAceptaCancela::eventFilter(pObjeto, pEvento);
}

// Ignores case but not spaces: with "Ana" in the list, "ANA" is found and "Ana " gives -1. With
// duplicates the first entry wins. The result also indexes the other parallel lists.
int TfrmModLogInUsuarios::IndiceUsuario(const QString &pustNombre) const
{
    for (int i = 0; i < stlUsuarios.size(); ++i)
        if (stlUsuarios.at(i).compare(pustNombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TfrmModLogInUsuarios::MuestraError(const QString &pustTexto)
{
    AdvMessage(this, pustTexto, itError);
}

void TfrmModLogInUsuarios::act_AceptarExecute()
{
    const QString ustTecleado = editUsuario->currentText();
    // Only the name is tested here; an empty password goes on to the database check like any
    // other.
    if (ustTecleado.trimmed().isEmpty()) {
        AdvMessage(this, tr("Debe introducir un usuario y contraseña para continuar."), itInformation);
        editUsuario->clearEditText();
        editUsuario->setFocus();
        return;
    }
    TdatModDatosLogIn datos;
    QString ustError;
    const QString ustIncorrectos = tr("Usuario o contraseña incorrectos.");
    bool bolAdmin = false;
    // Unlike the list search, this comparison ignores outer spaces but respects case. A wrong
    // password without an error leaves bolAdmin false and falls through to the ordinary list,
    // whereas a reported error stops here.
    if (!ustUsuADMINQZ.trimmed().isEmpty() && ustTecleado.trimmed() == ustUsuADMINQZ.trimmed()) {
        bolAdmin = datos.VerificaContraseniaUsuario(ustNombreServidor, ustNombreBD, ustUsuarioBD, ustContrasenia,
                                                    intCveProveedor, FSistPadre, 1, editContrasenia->text(), ustError);
        if (!ustError.isEmpty()) {
            MuestraError(ustError);
            return;
        }
    }
    if (bolAdmin) {
        ustUsuario = ustUsuADMINQZ;
        intIDUsuario = 1;
    } else {
        // An unknown name gives -1, and the short circuit then skips the database call, leaving
        // ustError empty. Unknown user and wrong password therefore end in the same message.
        const int i = IndiceUsuario(ustTecleado);
        // Which of the two was wrong is not told.
        const bool bolBien = i >= 0
                             && datos.VerificaContraseniaUsuario(ustNombreServidor, ustNombreBD, ustUsuarioBD,
                                                                 ustContrasenia, intCveProveedor, FSistPadre,
                                                                 stlIds.value(i).toLongLong(), editContrasenia->text(),
                                                                 ustError);
        if (!ustError.isEmpty()) {
            MuestraError(ustError);
            return;
        }
        if (!bolBien) {
            MuestraError(ustIncorrectos);
            editContrasenia->setFocus();
            return;
        }
        // Keeps the spelling typed, not the one in the list; later searches still find it because
        // they ignore case. Both fields are set before the remaining checks, so they count only
        // once the dialog has been accepted.
        ustUsuario = ustTecleado;
        intIDUsuario = stlIds.value(i).toInt();
    }
    // User id 1 takes no session lock. For the others bolContinua starts false, so entry is
    // refused unless BloqueaUsuario sets it.
    if (FSistPadre == fQZ && intIDUsuario != 1) {
        QString ustEquipo, ustIP;
        TdtmModDatosSvrLogIN::recuperaIpLocal(ustEquipo, ustIP);
        bool bolContinua = false;
        datos.BloqueaUsuario(ustNombreServidor, ustNombreBD, ustUsuarioBD, ustContrasenia, intCveProveedor,
                             intIDUsuario, ustEquipo, ustIP, bolContinua, ustError);
        if (!ustError.isEmpty()) {
            MuestraError(ustError);
            return;
        }
        if (!bolContinua) {
            AdvMessage(this, TextoAccesoDenegado(ustUsuario, FBaseSelec, ustEquipo, ustIP), itWarning);
            return;
        }
    }
    // Runs after the password check because the choice is saved under the user's id. A failed save
    // also keeps the dialog open.
    if (FSistPadre == fVrbQZ && chkNoMostrar->isChecked()) {
        datos.NoMostrarMensajeNvo(ustNombreServidor, ustNombreBD, ustUsuarioBD, ustContrasenia, intCveProveedor,
                                  intIDUsuario, ustError);
        if (!ustError.isEmpty()) {
            MuestraError(ustError);
            return;
        }
    }
    // An empty flag list turns this check off. If the name is not in the list, value(-1) returns
    // an empty string, which differs from "1", so the user passes.
    if ((FSistPadre == fKEB || FSistPadre == fDWO) && !stlUsrAsigAlmBaja.isEmpty() && intIDUsuario != 1
        && stlUsrAsigAlmBaja.value(IndiceUsuario(ustUsuario)) == QLatin1String("1")) {
        AdvMessage(this,
                   tr("El usuario %1 se encuentra asignado a un almacén dado de baja (eliminado).\r\nDesde el "
                      "administrador de bases y usuarios asigne un almacén activo al usuario para poder ingresar al "
                      "sistema")
                       .arg(ustUsuario),
                   itWarning);
        return;
    }
    TfrmModDialAceptaCancela::act_AceptarExecute();
}

// Needs a listed name in the user box, since the question and id are taken from its index; the
// password is not looked at.
void TfrmModLogInUsuarios::lblRecordarContraseniaClick()
{
    const int i = IndiceUsuario(editUsuario->currentText());
    if (i < 0) {
        MuestraError(tr("Usuario no válido"));
        return;
    }
    // Lives on the stack, so a function set through AsignaMuestraRecordarPass must finish with the
    // reference before it returns. Nothing is read back from the dialog afterwards.
    TfrmModRecordarPass recordar(this);
    recordar.AsignaTitulo(tr("Recuperar contraseña"));
    recordar.AsignaActivarSoloCerrar(true);
    recordar.FustPregunta = stlPreguntas.value(i);
    recordar.FSistPadre = FSistPadre;
    recordar.FintIdUsuario = stlIds.value(i).toLongLong();
    recordar.DatosBD.ustNombreServidor = ustNombreServidor;
    recordar.DatosBD.ustNombreBaseDatos = ustNombreBD;
    recordar.DatosBD.ustUsuarioBD = ustUsuarioBD;
    recordar.DatosBD.ustContraseniaBD = ustContrasenia;
    recordar.DatosBD.intProveBaseDatos = intCveProveedor;
    if (gMuestraRecordarPass)
        gMuestraRecordarPass(recordar);
    else
        recordar.exec();
}
