#include "modActualizacionSuite.h"
#include <QDir>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>
#include "QZCandado.h"
#include "TActualizaApp.h"
#include "TWebUpdateWizard.h"
#include "TfrmModErrorActualizacion.h"
#include "TfrmModLogInMetro.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "modConstLogin.h"

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("modActualizacionSuite", pTexto); }

QString PrefijoFamilia(TTipoPadre pFamilia)
{
    switch (pFamilia) {
    case fQZ: return QStringLiteral("QZ");
    case fKEB: return QStringLiteral("KEB");
    case fVrbQZ: return QStringLiteral("VRB");
    case fDWO: return QStringLiteral("DWO");
    case fAdmin: return QStringLiteral("ADM");
    case fKlumar: return QStringLiteral("KRQ");
    default: return {};
    }
}

QString TituloPrograma(TTipoPadre pFamilia)
{
    switch (pFamilia) {
    case fQZ: return Tr("QZ ver. 10 (Gestión de mantenimiento)");
    case fKEB: return Tr("QZ ver. 10 (Inventario de repuestos)");
    case fVrbQZ: return Tr("QZ ver. 10 (Control de solicitudes)");
    case fDWO: return Tr("QZ ver. 10 (Control de herramientas)");
    case fAdmin: return Tr("QZ ver. 10 (Administrador de bases y usuarios)");
    case fKlumar: return Tr("QZ ver. 10 (Reporte de solicitudes)");
    default: return {};
    }
}

int PreguntaActualizar(QWidget *pVentana, const QString &pustInstruccion, const QString &pustContenido)
{
    return AdvMessageDlg(pVentana, Tr("Nueva versión disponible"), pustInstruccion, pustContenido, itConfirmation,
                         {btYes, btNo}, {}, 2);
}
} // namespace

QString ArchivoDescripcionSuite(TTipoPadre pFamilia, const QString &pustIdiomaActivo)
{
    const QString prefijo = PrefijoFamilia(pFamilia);
    if (prefijo.isEmpty())
        return {};
    if (pustIdiomaActivo == QLatin1String("2"))
        return QStringLiteral("Update10/%1_ver10_ES.INF").arg(prefijo);
    if (pustIdiomaActivo == QLatin1String("1"))
        return QStringLiteral("Update10/EN/%1_ver10_EN.INF").arg(prefijo);
    return {};
}

QNetworkProxy LeeConfigProxy(const QString &pustCarpetaHost)
{
    const QSettings ini(QDir(pustCarpetaHost).filePath(QStringLiteral("ConfigProxy.ini")), QSettings::IniFormat);
    const QString proxy = ini.value(QStringLiteral("Proxy/Proxy")).toString().trimmed();
    const QString usuario = ini.value(QStringLiteral("Proxy/ProxyUserId")).toString();
    const QString contrasenia = ini.value(QStringLiteral("Proxy/ProxyPassword")).toString();
    if (proxy.isEmpty() || usuario.isEmpty() || contrasenia.isEmpty())
        return QNetworkProxy(QNetworkProxy::DefaultProxy);
    // "host:port", with or without "http://"; port 8080 when none is given.
    const QUrl url = QUrl::fromUserInput(proxy.contains(QLatin1String("://")) ? proxy : QStringLiteral("http://") + proxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), quint16(url.port(8080)), usuario, contrasenia);
}

bool ProgramasAbiertos(QWidget *pPropietario, TTipoPadre pFamilia)
{
    for (TTipoPadre f : {fQZ, fKEB, fVrbQZ, fDWO, fAdmin, fKlumar}) {
        if (f == pFamilia || !TQZCandado::EnUso(CandadoFamilia(f)))
            continue;
        AdvMessage(pPropietario,
                   Tr("Para poder actualizar los programas de la suite de mantenimiento QZ ningún programa debe estar "
                      "en ejecución.\r\nActualmente tiene abierto el programa \"%1\"")
                       .arg(TituloPrograma(f)),
                   itInformation);
        return true;
    }
    return false;
}

void RevisaActualizacionSuite(TfrmModLogInMetro &pVentana)
{
    const QString idioma = gDatConfLogIn.ustIdiomaActivo;
    const QString archivo = ArchivoDescripcionSuite(pVentana.FSistPadre, idioma);
    if (pVentana.bEsHosting || archivo.isEmpty())
        return;
    TActualizaApp act(archivo);
    act.Proxy = LeeConfigProxy(gDatConfLogIn.ustRutaExe);
    const QVersionNumber actual = QVersionNumber::fromString(VersionExe());
    const TActualizaApp::TEstado estado = act.Consulta(VersionExe());
    // A published version that does not verify is offered to no one; the log says it was seen.
    if (estado == TActualizaApp::eNoVerificada) {
        const QVersionNumber publicada = QVersionNumber::fromString(act.ustVersionSinVerificar);
        if (publicada > actual || !act.ustError.isEmpty())
            TWebUpdateWizard::RegistraEnLog(
                gDatConfLogIn.ustRutaExe,
                (act.ustError.isEmpty() ? Tr("La versión %1 publicada no se pudo verificar: no se ofreció.")
                                              .arg(publicada.toString())
                                        : Tr("La actualización publicada no se pudo verificar: %1").arg(act.ustError)));
        return;
    }
    if (estado != TActualizaApp::eVersionNueva)
        return;
    if (PreguntaActualizar(&pVentana, Tr("¿Desea actualizar ahora?"),
                           Tr("Para asegurar el correcto funcionamiento de su suite de programas de QZ debe tener la "
                              "última versión disponible del sistema."))
        != ResultadoBoton(btYes))
        return;
    while (ProgramasAbiertos(&pVentana, pVentana.FSistPadre))
        if (PreguntaActualizar(&pVentana, Tr("¿Desea volver a intentar?"),
                               Tr("No es posible continuar con la actualización"))
            != ResultadoBoton(btYes))
            return;
    pVentana.bActualizado = false;
    {
        TWebUpdateWizard asistente(act, idioma == QLatin1String("1") ? TTextosWebUpdate::Ingles()
                                                                     : TTextosWebUpdate::Espanol(),
                                   gDatConfLogIn.ustRutaExe, &pVentana);
        asistente.exec();
        pVentana.bActualizado = asistente.bActualizado;
    }
    if (pVentana.bActualizado)
        return;
    {
        TfrmModErrorActualizacion error(&pVentana);
        error.AsignaTitulo(Tr("Actualizaciones automáticas"));
        error.AsignaActivarSoloCerrar(true);
        error.exec();
    }
    pVentana.timerSalir->start();
}
