/*
 * Warns that a database holds data entered outside the product and lets the user go on or leave,
 * with one of two texts chosen by FbolMigracion. The constructor fills in the general text;
 * PreparaMigracion sets the flag and fills it again. AsignaTextos builds everything from that
 * flag, so it can be called repeatedly. Links pressed in the text go through AbreLiga.
 */
#include "TfrmModLicenciaV2.h"
#include <QAction>
#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include "QZSettings.h"

namespace {
// The text is escaped here, so markup passed in would be shown as visible tags; a link has to be
// added some other way.
QString Parrafo(const QString &pustTexto) { return QStringLiteral("<p>") + pustTexto.toHtmlEscaped() + QStringLiteral("</p>"); }
} // namespace

TfrmModLicenciaV2::TfrmModLicenciaV2(QWidget *pPropietario) : TfrmModDialAceptaCancela(pPropietario)
{
    setObjectName(QStringLiteral("frmModLicenciaV2"));
    setFixedSize(520, 360);
    auto *cuerpo = new QVBoxLayout(pnlCentral);
    cuerpo->setContentsMargins(10, 10, 10, 10);
    txtTexto = new QTextBrowser(pnlCentral);
    txtTexto->setObjectName(QStringLiteral("txtTexto"));
    // The browser must not follow links itself. It still emits anchorClicked, and AbreLiga then
    // decides what is opened.
    txtTexto->setOpenLinks(false);
    connect(txtTexto, &QTextBrowser::anchorClicked, this, [](const QUrl &u) { AbreLiga(u); });
    cuerpo->addWidget(txtTexto);
    AsignaTextos();
}

void TfrmModLicenciaV2::AsignaTextos()
{
    if (FbolMigracion) {
        act_Aceptar->setText(tr("Migrar solo catálogos"));
        act_Cancelar->setText(tr("Omitir base de datos"));
        const QString liga =
            QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(PaginaSoporte().toHtmlEscaped(), tr("departamento de soporte técnico").toHtmlEscaped());
        // The sentence is escaped while it still holds %1, and the finished link goes in
        // afterwards. In the reverse order the tags of the link would be escaped and shown as
        // text.
        txtTexto->setHtml(
            Problema() + QStringLiteral("<p>")
            + tr("Si lo desea puede migrar solo los catálogos a QZ10 y recuperar su garantía. Para solucionar este "
                 "inconveniente, favor de ponerse en contacto con nuestro %1 quien le podrá dar mayor información al "
                 "respecto y ofrecerle alternativas de solución.")
                  .toHtmlEscaped()
                  .arg(liga)
            + QStringLiteral("</p>"));
        return;
    }
    act_Aceptar->setText(tr("Hacer caso omiso y continuar"));
    act_Cancelar->setText(tr("Salir"));
    txtTexto->setHtml(
        Problema()
        + Parrafo(tr("Puede continuar trabajando con esta base de datos, pero no podemos garantizar el correcto "
                     "funcionamiento del sistema.")));
}

QString TfrmModLicenciaV2::Problema() const
{
    return QStringLiteral("<h3>") + tr("Existe un problema con la base de datos seleccionada.").toHtmlEscaped()
           + QStringLiteral("</h3>")
           + Parrafo(tr("La base de datos contiene información que no fue registrada utilizando los módulos de "
                        "captura del QZ. Esto pudo haber sucedido manipulando la base datos directamente o mediante "
                        "la captura de datos con un proceso ajeno al QZ."));
}

void TfrmModLicenciaV2::PreparaMigracion()
{
    FbolMigracion = true;
    AsignaTextos();
}

QString TfrmModLicenciaV2::PaginaSoporte() { return TQZInstalacion::Texto(QStringLiteral("Migracion/PaginaSoporte")); }

bool TfrmModLicenciaV2::AbreLiga(const QUrl &pUrl)
{
    // Only http and https addresses with a host reach the desktop; a mailto: or file: address
    // returns false and opens nothing.
    const QString esquema = pUrl.scheme().toLower();
    if (!pUrl.isValid() || pUrl.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(pUrl);
}
