#include "TComunAyuda.h"
#include "QZError.h"
#include "QZSettings.h"
#include "modDatos.h"
#include "modDialectoSQL.h"
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <QVariant>

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("grFuncGral", pTexto); }

std::function<bool(const QUrl &)> gAbreUrl;
std::function<bool()> gModoSysQZ;

bool EsSysQZ()
{
    if (gModoSysQZ)
        return gModoSysQZ();
    return QCoreApplication::arguments().value(1) == QLatin1String("SysQZ");
}

QString UrlBase()
{
    QString base = TQZInstalacion::Texto(QStringLiteral("Ayuda/UrlBase"));
    base.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return base;
}

// The first row's url of a query; false without rows. Raises the connection's error.
bool PrimerUrl(TfrmModDatos &pCnx, const QString &pustSQL, QString &pustUrl)
{
    QString error;
    TDBXReaderPtr r = pCnx.SelecSQL(pustSQL, error);
    if (!error.isEmpty())
        throw EQZError(error);
    if (!r || !r->Next())
        return false;
    pustUrl = r->Valor(QStringLiteral("url")).toString();
    return true;
}

QString SelectUrl(const QString &pustUrlBase)
{
    return QStringLiteral("SELECT qz_forms.id_program, qz_forms.cve_qz_forms, "
                          "CONCAT(IFNULL(sup_posts.guid, %1), '/#', IFNULL(qz_forms.href, '')) AS url "
                          "FROM qz_forms LEFT JOIN sup_posts ON qz_forms.post_id = sup_posts.id ")
        .arg(QuotedStr(pustUrlBase));
}

bool EsDireccionWeb(const QUrl &pUrl)
{
    const QString esquema = pUrl.scheme().toLower();
    return pUrl.isValid() && !pUrl.host().isEmpty() &&
           (esquema == QLatin1String("http") || esquema == QLatin1String("https"));
}
} // namespace

TComunAyuda::TComunAyuda(QObject *pPropietario) : QObject(pPropietario) {}

TIndiceAyuda TComunAyuda::IndiceAyuda() const { return FIdFormulario == -1 ? TIndiceAyuda{} : FIndiceAyuda; }

void TComunAyuda::AsignaIndiceAyuda(const TIndiceAyuda &pIndice)
{
    FIndiceAyuda.intIndicePrograma = pIndice.intIndicePrograma;
    FIndiceAyuda.ustNomArchPas = pIndice.ustNomArchPas;
}

void TComunAyuda::AsignaIdFormulario(int pintIdFormulario)
{
    FIdFormulario = pintIdFormulario;
    if (pintIdFormulario >= 0 && OnAsignaFormulario)
        OnAsignaFormulario(pintIdFormulario);
}

QString TComunAyuda::SQLAyudaForma(const TIndiceAyuda &pIndice, const QString &pustUrlBase)
{
    return SelectUrl(pustUrlBase) + QStringLiteral("WHERE qz_forms.id_program = %1 AND qz_forms.cve_qz_forms = %2")
                                        .arg(pIndice.intIndicePrograma)
                                        .arg(QuotedStr(pIndice.ustNomArchPas));
}

QString TComunAyuda::SQLAyudaGeneral(const QString &pustUrlBase)
{
    return SelectUrl(pustUrlBase) + QStringLiteral("WHERE qz_forms.id_qz_forms = 0");
}

QString TComunAyuda::TextoNoAsignada(const QString &pustForma)
{
    return Tr("No se asignó ayuda al módulo \"%1\"").arg(pustForma);
}

QString TComunAyuda::TextoNoDadoDeAlta(const QString &pustForma)
{
    return Tr("El módulo \"%1\" no está dado de alta en la ayuda. Consulte con el administrador para ligar a la ayuda")
        .arg(pustForma);
}

void TComunAyuda::AsignaAbreUrl(std::function<bool(const QUrl &)> pAbre) { gAbreUrl = std::move(pAbre); }

void TComunAyuda::AsignaModoSysQZ(std::function<bool()> pModo) { gModoSysQZ = std::move(pModo); }

QString TComunAyuda::URLAyuda()
{
    const QString base = UrlBase();
    QString resultado = base;
    bool encontrado = false;
    const QString forma = FIndiceAyuda.ustNomArchPas;
    try {
        TfrmModDatos cnx;
        QString error;
        // An unreachable server or a refused account leaves the base address.
        if (cnx.AbreConx(TQZInstalacion::Texto(QStringLiteral("Ayuda/Servidor")),
                         TQZInstalacion::Texto(QStringLiteral("Ayuda/BaseDatos")),
                         TQZInstalacion::Texto(QStringLiteral("Ayuda/Usuario")),
                         TQZInstalacion::Texto(QStringLiteral("Ayuda/Contrasenia")), INT_PRV_BD_MYSQL, error)) {
            QString url;
            if (!PrimerUrl(cnx, SQLAyudaForma(FIndiceAyuda, base), url)) {
                if (PrimerUrl(cnx, SQLAyudaGeneral(base), url))
                    resultado = url;
                throw EQZError(TextoNoAsignada(forma));
            }
            resultado = url;
            encontrado = true;
        }
    } catch (const EQZError &) {
        if (EsSysQZ() && !encontrado) {
            if (QClipboard *c = QGuiApplication::clipboard())
                c->setText(forma);
            throw EQZError(TextoNoDadoDeAlta(forma));
        }
    }
    return resultado;
}

bool TComunAyuda::AbreAyuda(const QString &, const QString &)
{
    QString direccion;
    try {
        direccion = URLAyuda();
    } catch (const EQZError &e) {
        if (e.Mensaje() == TextoNoDadoDeAlta(FIndiceAyuda.ustNomArchPas))
            throw EQZError(e.Mensaje());
        return false;
    }
    // Only web addresses reach the browser: the database is not trusted with others.
    const QUrl url(direccion, QUrl::StrictMode);
    if (!EsDireccionWeb(url))
        return false;
    if (gAbreUrl)
        gAbreUrl(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}

void AsignaIndiceAyuda(const QObject *pForma, int pintIndicePrograma, TIndiceAyuda &pIndice)
{
    pIndice = TIndiceAyuda{};
    if (pForma) {
        pIndice.intIndicePrograma = pintIndicePrograma;
        pIndice.ustNomArchPas = pForma->objectName();
    }
}
