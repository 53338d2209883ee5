#include "TfrmModRecordarPass.h"
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include "datModDatosLogIn.h"
#include "grDialAdvMessage.h"

TfrmModRecordarPass::TfrmModRecordarPass(QWidget *pPropietario) : TfrmModDialAceptaCancela(pPropietario)
{
    setObjectName(QStringLiteral("frmModRecordarPass"));
    setFixedWidth(400);
    auto *cuerpo = new QVBoxLayout(pnlCentral);
    cuerpo->setContentsMargins(10, 6, 10, 6);
    memPregunta = new QPlainTextEdit(pnlCentral);
    memPregunta->setObjectName(QStringLiteral("memPregunta"));
    memPregunta->setReadOnly(true);
    memPregunta->setFixedHeight(60);
    cuerpo->addWidget(memPregunta);
    auto *fila = new QHBoxLayout;
    txtRespuesta = new QLineEdit(pnlCentral);
    txtRespuesta->setObjectName(QStringLiteral("txtRespuesta"));
    fila->addWidget(txtRespuesta, 1);
    act_Verifica_Resp = FTextos.Fija(new QAction(this), "text", QT_TR_NOOP("Validar respuesta"));
    act_Verifica_Resp->setObjectName(QStringLiteral("act_Verifica_Resp"));
    connect(act_Verifica_Resp, &QAction::triggered, this, &TfrmModRecordarPass::act_Verifica_RespExecute);
    btnVerificaResp = new QToolButton(pnlCentral);
    btnVerificaResp->setObjectName(QStringLiteral("btnVerificaResp"));
    btnVerificaResp->setDefaultAction(act_Verifica_Resp);
    fila->addWidget(btnVerificaResp);
    cuerpo->addLayout(fila);

    lytNuevaContrasenia = new QWidget(pnlCentral);
    lytNuevaContrasenia->setObjectName(QStringLiteral("lytNuevaContrasenia"));
    auto *rejilla = new QGridLayout(lytNuevaContrasenia);
    rejilla->setContentsMargins(0, 0, 0, 0);
    auto campo = [this](const char *pNombre) {
        auto *e = new QLineEdit(lytNuevaContrasenia);
        e->setObjectName(QString::fromLatin1(pNombre));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    txtNuevaContrasenia = campo("txtNuevaContrasenia");
    txtConfirmaContrasenia = campo("txtConfirmaContrasenia");
    rejilla->addWidget(FTextos.Fija(new QLabel(lytNuevaContrasenia), "text", QT_TR_NOOP("Nueva contraseña:")), 0, 0);
    rejilla->addWidget(txtNuevaContrasenia, 0, 1);
    rejilla->addWidget(FTextos.Fija(new QLabel(lytNuevaContrasenia), "text", QT_TR_NOOP("Confirme la contraseña:")), 1,
                       0);
    rejilla->addWidget(txtConfirmaContrasenia, 1, 1);
    act_Cambia_Pass = FTextos.Fija(new QAction(this), "text", QT_TR_NOOP("Cambiar contraseña"));
    act_Cambia_Pass->setObjectName(QStringLiteral("act_Cambia_Pass"));
    connect(act_Cambia_Pass, &QAction::triggered, this, &TfrmModRecordarPass::act_Cambia_PassExecute);
    auto *btnCambia = new QToolButton(lytNuevaContrasenia);
    btnCambia->setObjectName(QStringLiteral("btnCambiaPass"));
    btnCambia->setDefaultAction(act_Cambia_Pass);
    rejilla->addWidget(btnCambia, 2, 1, Qt::AlignRight);
    lytNuevaContrasenia->hide();
    cuerpo->addWidget(lytNuevaContrasenia);
    cuerpo->addStretch(1);
}

void TfrmModRecordarPass::showEvent(QShowEvent *pEvento)
{
    TfrmModDialAceptaCancela::showEvent(pEvento);
    if (!pEvento->spontaneous())
        FormShow();
}

void TfrmModRecordarPass::FormShow()
{
    QPalette p = memPregunta->palette();
    const bool bolPregunta = !FustPregunta.trimmed().isEmpty();
    if (bolPregunta) {
        memPregunta->setPlainText(FustPregunta);
        p.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    } else {
        memPregunta->setPlainText(tr("No se estableció una pregunta para recordar la contraseña."));
        p.setColor(QPalette::Text, QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    }
    memPregunta->setPalette(p);
    act_Verifica_Resp->setEnabled(bolPregunta);
    txtRespuesta->clear();
    lytNuevaContrasenia->hide();
}

void TfrmModRecordarPass::act_Verifica_RespExecute()
{
    TdatModDatosLogIn datos;
    QString ustError;
    const bool bolBien = datos.VerificaRespuestaUsuario(DatosBD.ustNombreServidor, DatosBD.ustNombreBaseDatos,
                                                        DatosBD.ustUsuarioBD, DatosBD.ustContraseniaBD,
                                                        DatosBD.intProveBaseDatos, FSistPadre, FintIdUsuario,
                                                        txtRespuesta->text(), ustError);
    if (!ustError.isEmpty()) {
        AdvMessage(this, ustError, itError);
        return;
    }
    if (!bolBien) {
        AdvMessage(this, tr("La respuesta es incorrecta"), itWarning);
        return;
    }
    lytNuevaContrasenia->show();
    act_Verifica_Resp->setEnabled(false);
    txtNuevaContrasenia->setFocus();
}

void TfrmModRecordarPass::act_Cambia_PassExecute()
{
    if (txtNuevaContrasenia->text() != txtConfirmaContrasenia->text()) {
        AdvMessage(this, tr("Las contraseñas no coinciden."), itWarning);
        return;
    }
    TdatModDatosLogIn datos;
    QString ustError;
    if (!datos.CambiaContraseniaUsuario(DatosBD.ustNombreServidor, DatosBD.ustNombreBaseDatos, DatosBD.ustUsuarioBD,
                                        DatosBD.ustContraseniaBD, DatosBD.intProveBaseDatos, FSistPadre,
                                        FintIdUsuario, txtNuevaContrasenia->text(), ustError)) {
        AdvMessage(this, ustError, itError);
        return;
    }
    txtNuevaContrasenia->clear();
    txtConfirmaContrasenia->clear();
    AdvMessage(this, tr("La contraseña se cambió correctamente."), itInformation);
    act_CerrarExecute();
}
