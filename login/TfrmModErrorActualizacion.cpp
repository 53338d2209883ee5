/*
 * Shows that an update did not complete and offers a clickable address for the manual download.
 * The address comes from the installation's settings and is both the label's text and the value
 * opened, so a click follows exactly what is displayed. The event filter turns a left click on the
 * label into lbTit_WebClick, which checks the address before passing it to the desktop.
 */
#include "TfrmModErrorActualizacion.h"
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include "QZSettings.h"

TfrmModErrorActualizacion::TfrmModErrorActualizacion(QWidget *pPropietario) : TfrmModDialAceptaCancela(pPropietario)
{
    setObjectName(QStringLiteral("frmModErrorActualizacion"));
    setFixedSize(420, 250);
    auto *cuerpo = new QVBoxLayout(pnlCentral);
    cuerpo->setContentsMargins(10, 10, 10, 10);
    cuerpo->setSpacing(0);
    Label1 = FTextos.Fija(new QLabel(pnlCentral), "text",
                          QT_TR_NOOP("La actualización no se completó correctamente. Por favor vuelva a intentar."));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = FTextos.Fija(
        new QLabel(pnlCentral), "text",
        QT_TR_NOOP("Si el problema persiste, puede realizar la descarga manual desde el siguiente enlace en el "
                   "cual encontrará las instrucciones para realizar este procedimiento:"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    lbTit_Web = new QLabel(pnlCentral);
    lbTit_Web->setObjectName(QStringLiteral("lbTit_Web"));
    lbTit_Web->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lbTit_Web->setCursor(Qt::PointingHandCursor);
    // Set before the text so that markup in the setting is displayed literally instead of being
    // interpreted as rich text.
    lbTit_Web->setTextFormat(Qt::PlainText);
    lbTit_Web->setText(TQZInstalacion::Texto(QStringLiteral("Actualizacion/PaginaDescargaManual")));
    lbTit_Web->installEventFilter(this);
    cuerpo->addWidget(Label1);
    cuerpo->addSpacing(10);
    cuerpo->addWidget(Label2);
    cuerpo->addWidget(lbTit_Web);
    cuerpo->addStretch();
}

bool TfrmModErrorActualizacion::lbTit_WebClick()
{
    // The setting reaches the desktop only as a web address.
    const QUrl url(lbTit_Web->text().trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

bool TfrmModErrorActualizacion::eventFilter(QObject *pObjeto, QEvent *pEvento)
{
    if (pObjeto == lbTit_Web && pEvento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(pEvento)->button() == Qt::LeftButton) {
        lbTit_WebClick();
        // The release is consumed here, whether or not the address was opened.
        return true;
    }
    return TfrmModDialAceptaCancela::eventFilter(pObjeto, pEvento);
}
