#include "modMsgActObligatoria.h"
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include "QZSettings.h"

TfrmModMsgActObligatoria::TfrmModMsgActObligatoria(QWidget *pPropietario) : TfrmModDialAceptaCancela(pPropietario)
{
    setObjectName(QStringLiteral("frmModMsgActObligatoria"));
    setFixedSize(384, 242);
    auto *cuerpo = new QVBoxLayout(pnlCentral);
    cuerpo->setContentsMargins(10, 10, 10, 10);
    cuerpo->setSpacing(0);
    Label1 = new QLabel(pnlCentral);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    lblLiga = new QLabel(pnlCentral);
    lblLiga->setObjectName(QStringLiteral("lblLiga"));
    lblLiga->setWordWrap(true);
    lbTit_WebUpdate = new QLabel(pnlCentral);
    lbTit_WebUpdate->setObjectName(QStringLiteral("lbTit_WebUpdate"));
    lbTit_WebUpdate->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lbTit_WebUpdate->setCursor(Qt::PointingHandCursor);
    lbTit_WebUpdate->setTextFormat(Qt::PlainText);
    lbTit_WebUpdate->setText(TQZInstalacion::Texto(QStringLiteral("Actualizacion/PaginaDescarga")));
    cuerpo->addWidget(Label1);
    cuerpo->addSpacing(10);
    cuerpo->addWidget(lblLiga);
    cuerpo->addWidget(lbTit_WebUpdate);
    cuerpo->addStretch();
    AsignaTextos();
}

void TfrmModMsgActObligatoria::AsignaTextos()
{
    AsignaTitulo(tr("Información..."));
    Label1->setText(tr("La base de datos que seleccionó ha sido abierta previamente desde otra estación de trabajo "
                       "con una versión más reciente.\r\nDebe descargar y/o instalar la última versión del QZ para "
                       "poder acceder a esta base de datos."));
    lblLiga->setText(tr("Para descargar la versión más reciente entre a la siguiente liga: "));
}

void TfrmModMsgActObligatoria::showEvent(QShowEvent *pEvento)
{
    TfrmModDialAceptaCancela::showEvent(pEvento);
    if (!pEvento->spontaneous())
        FormShow();
}

void TfrmModMsgActObligatoria::FormShow()
{
    AsignaActivarSoloCerrar(true);
}
