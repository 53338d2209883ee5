#include "TComunAyuda.h"
#include "QZError.h"
#include "QZSettings.h"
#include <QAtomicInt>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("grFuncGral", pTexto); }

std::function<bool(const QUrl &)> gAbreUrl;
std::function<bool()> gModoSysQZ;

QString Comillas(const QString &pustTexto)
{
    QString t = pustTexto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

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

// The help database (MySQL protocol) through Qt's driver, as the connection module opens
// engine 6: "host" or "host:port", and every backslash of a statement doubled.
class TConexionAyuda
{
public:
    TConexionAyuda()
    {
        static QAtomicInt contador;
        FustNombre = QStringLiteral("qz_ayuda_%1").arg(contador.fetchAndAddRelaxed(1));
    }
    ~TConexionAyuda()
    {
        if (QSqlDatabase::contains(FustNombre)) {
            QSqlDatabase::database(FustNombre, false).close();
            QSqlDatabase::removeDatabase(FustNombre);
        }
    }
    bool Abre(const QString &pustServidor, const QString &pustBase, const QString &pustUsuario,
              const QString &pustContrasenia)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), FustNombre);
        QString host = pustServidor;
        const int dos = host.lastIndexOf(QLatin1Char(':'));
        if (dos > 0) {
            db.setPort(host.mid(dos + 1).toInt());
            host.truncate(dos);
        }
        db.setHostName(host);
        db.setDatabaseName(pustBase);
        db.setUserName(pustUsuario);
        db.setPassword(pustContrasenia);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=10"));
        return db.open();
    }
    // The first row's url; false without rows. Throws the engine's error.
    bool PrimerUrl(const QString &pustSQL, QString &pustUrl)
    {
        QString sql = pustSQL;
        sql.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        QSqlQuery q(QSqlDatabase::database(FustNombre, false));
        if (!q.exec(sql))
            throw EQZError(q.lastError().text());
        if (!q.next())
            return false;
        pustUrl = q.value(QStringLiteral("url")).toString();
        return true;
    }

private:
    QString FustNombre;
};

QString SelectUrl(const QString &pustUrlBase)
{
    return QStringLiteral("SELECT qz_forms.id_program, qz_forms.cve_qz_forms, "
                          "CONCAT(IFNULL(sup_posts.guid, %1), '/#', IFNULL(qz_forms.href, '')) AS url "
                          "FROM qz_forms LEFT JOIN sup_posts ON qz_forms.post_id = sup_posts.id ")
        .arg(Comillas(pustUrlBase));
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
                                        .arg(Comillas(pIndice.ustNomArchPas));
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
        TConexionAyuda cnx;
        // An unreachable server or a refused account leaves the base address.
        if (cnx.Abre(TQZInstalacion::Texto(QStringLiteral("Ayuda/Servidor")),
                     TQZInstalacion::Texto(QStringLiteral("Ayuda/BaseDatos")),
                     TQZInstalacion::Texto(QStringLiteral("Ayuda/Usuario")),
                     TQZInstalacion::Texto(QStringLiteral("Ayuda/Contrasenia")))) {
            QString url;
            if (!cnx.PrimerUrl(SQLAyudaForma(FIndiceAyuda, base), url)) {
                if (cnx.PrimerUrl(SQLAyudaGeneral(base), url))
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
