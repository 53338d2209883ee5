/*
 * Builds a small form with a question, an answer and a check box that shows or masks the answer.
 * The constructor lays the widgets out in the base dialog's central panel and registers the
 * translatable texts with FTextos, which AsignaTextos later uses to retranslate them. Length
 * limits are applied when the window is shown. Nothing is stored or validated here: a caller reads
 * both texts from the public fields.
 */
#include "TfrmModAuxRecordContrasenia.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include "modPublicTab.h"

TfrmModAuxRecordContrasenia::TfrmModAuxRecordContrasenia(QWidget *pPropietario)
    : TfrmModDialAceptaCancela(pPropietario)
{
    setObjectName(QStringLiteral("frmModAuxRecordContrasenia"));
    auto *rejilla = new QGridLayout(pnlCentral);
    rejilla->setContentsMargins(10, 6, 10, 6);
    auto *encabezado = FTextos.Fija(new QLabel(pnlCentral), "text",
                                    QT_TR_NOOP("Datos para recordar la contraseña en caso de que la olvide:"));
    encabezado->setWordWrap(true);
    rejilla->addWidget(encabezado, 0, 0, 1, 2);
    rejilla->addWidget(FTextos.Fija(new QLabel(pnlCentral), "text", QT_TR_NOOP("Pregunta:")), 1, 0);
    txtPregunta = new QLineEdit(pnlCentral);
    txtPregunta->setObjectName(QStringLiteral("txtPregunta"));
    rejilla->addWidget(txtPregunta, 1, 1);
    rejilla->addWidget(FTextos.Fija(new QLabel(pnlCentral), "text", QT_TR_NOOP("Respuesta")), 2, 0);
    txtRespuesta = new QLineEdit(pnlCentral);
    txtRespuesta->setObjectName(QStringLiteral("txtRespuesta"));
    txtRespuesta->setEchoMode(QLineEdit::Password);
    txtRespuesta->setStyleSheet(QStringLiteral("lineedit-password-character: 45;"));
    rejilla->addWidget(txtRespuesta, 2, 1);
    chkMostrar = FTextos.Fija(new QCheckBox(pnlCentral), "text", QT_TR_NOOP("Mostrar caracteres"));
    chkMostrar->setObjectName(QStringLiteral("chkMostrar"));
    rejilla->addWidget(chkMostrar, 3, 1);
    // Switching the echo mode changes only how the answer is drawn; the text itself stays as
    // typed.
    connect(chkMostrar, &QCheckBox::toggled, this, [this](bool pbolVer) {
        txtRespuesta->setEchoMode(pbolVer ? QLineEdit::Normal : QLineEdit::Password);
    });
    AsignaActivarSoloCerrar(false);
}

void TfrmModAuxRecordContrasenia::showEvent(QShowEvent *pEvento)
{
    TfrmModDialAceptaCancela::showEvent(pEvento);
    if (pEvento->spontaneous())
        return;
    // The limits are read from the table on each program-driven show, not in the constructor, so
    // they follow its values at that moment. The early return above skips shows sent by the window
    // system, such as a restore after minimising.
    txtPregunta->setMaxLength(ARR_LONG_CAMPOS_QZ[TCamposQZ::PREGUNTA_USUARIOS]);
    txtRespuesta->setMaxLength(ARR_LONG_CAMPOS_QZ[TCamposQZ::RESPUESTA_USUARIOS]);
}
