#include "TWebUpdateWizard.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include "TActualizaApp.h"
#include "grFuncGral.h"

const QString TWebUpdateWizard::ARCHIVO_LOG = QStringLiteral("ActualizacionesQZ.LOG");

const TTextosWebUpdate &TTextosWebUpdate::Espanol()
{
    static const TTextosWebUpdate t{
        QStringLiteral("Presione iniciar para buscar actualizaciones disponibles de la aplicación ..."),
        QStringLiteral("Iniciar"),
        QStringLiteral("Siguiente"),
        QStringLiteral("Salir"),
        QStringLiteral("Reiniciar"),
        QStringLiteral("Cancelar"),
        QStringLiteral("Error al descargar la actualización"),
        QStringLiteral("Obtener actualización"),
        QStringLiteral("Nueva versión encontrada"),
        QStringLiteral("Nueva versión"),
        QStringLiteral("No hay una nueva versión disponible."),
        QStringLiteral("Nueva versión disponible."),
        QStringLiteral("Versión actual"),
        QStringLiteral("No se encontraron archivos para actualizar"),
        QStringLiteral("no se encontró una nueva actualización en el servidor ..."),
        QStringLiteral("No se puedo establecer la conexión con el servidor de actualizaciones"),
        QStringLiteral("Lo nuevo"),
        QStringLiteral("Acuerdo de licenciamiento"),
        QStringLiteral("Acepto"),
        QStringLiteral("No acepto"),
        QStringLiteral("Componentes de la aplicación disponibles"),
        QStringLiteral("Descargando archivos"),
        QStringLiteral("Archivo actual:"),
        QStringLiteral("Progreso total"),
        QStringLiteral("Actualización completada ..."),
        QStringLiteral("Presione reiniciar para ejecutar la aplicación actualizada."),
        QStringLiteral("Ver en Notepad"),
        QStringLiteral("Ver en Notepad"),
    };
    return t;
}

const TTextosWebUpdate &TTextosWebUpdate::Ingles()
{
    static const TTextosWebUpdate t{
        QStringLiteral("Press start to start checking for available application updates ..."),
        QStringLiteral("Start"),
        QStringLiteral("Next"),
        QStringLiteral("Exit"),
        QStringLiteral("Restart"),
        QStringLiteral("Cancelar"),
        QStringLiteral("Failed to download updates"),
        QStringLiteral("Get update"),
        QStringLiteral("New version found"),
        QStringLiteral("New version"),
        QStringLiteral("No new version available."),
        QStringLiteral("New version available."),
        QStringLiteral("Current version"),
        QStringLiteral("No files found for update"),
        QStringLiteral("No update found on server ..."),
        QStringLiteral("Could not connect to update server or"),
        QStringLiteral("What's new"),
        QStringLiteral("License agreement"),
        QStringLiteral("I accept"),
        QStringLiteral("I do not accept"),
        QStringLiteral("Available application components"),
        QStringLiteral("Downloading files"),
        QStringLiteral("Current file progress"),
        QStringLiteral("Total file progress"),
        QStringLiteral("Update completed ..."),
        QStringLiteral("Press restart to start the updated application."),
        QStringLiteral("View in Notepad"),
        QStringLiteral("View in Notepad"),
    };
    return t;
}

TWebUpdateWizard::TWebUpdateWizard(TActualizaApp &pActualiza, const TTextosWebUpdate &pTextos,
                                   const QString &pustCarpetaHost, QWidget *pPropietario)
    : QDialog(pPropietario), FActualiza(pActualiza), FTextos(pTextos), FustCarpetaHost(pustCarpetaHost)
{
    setObjectName(QStringLiteral("WebUpdateWizard1"));
    setWindowTitle(tr("Actualizando los programas de la suite de mantenimiento QZ"));
    setModal(true);
    resize(480, 300);
    auto *cuerpo = new QVBoxLayout(this);
    auto etiqueta = [this, cuerpo](const char *pNombre, const QString &pustTexto) {
        auto *l = new QLabel(pustTexto, this);
        l->setObjectName(QString::fromLatin1(pNombre));
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
        cuerpo->addWidget(l);
        return l;
    };
    auto barra = [this, cuerpo](const char *pNombre) {
        auto *b = new QProgressBar(this);
        b->setObjectName(QString::fromLatin1(pNombre));
        b->setRange(0, 100);
        b->setValue(0);
        cuerpo->addWidget(b);
        return b;
    };
    lblMensaje = etiqueta("lblMensaje", FTextos.Welcome);
    lblVersionActual = etiqueta("lblVersionActual", FTextos.CurrentVersion + QStringLiteral(": ") + VersionExe());
    lblVersionNueva = etiqueta("lblVersionNueva", QString());
    lblArchivo = etiqueta("lblArchivo", FTextos.CurrentProgress);
    pbArchivo = barra("pbArchivo");
    lblTotal = etiqueta("lblTotal", FTextos.TotalProgress);
    pbTotal = barra("pbTotal");
    cuerpo->addStretch();
    auto *botones = new QHBoxLayout;
    cuerpo->addLayout(botones);
    botones->addStretch();
    auto boton = [this, botones](const char *pNombre, const QString &pustTexto) {
        auto *b = new QPushButton(pustTexto, this);
        b->setObjectName(QString::fromLatin1(pNombre));
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    // The check starts at once: Start stays disabled.
    btnIniciar = boton("btnIniciar", FTextos.StartButton);
    btnIniciar->setEnabled(false);
    btnCancelar = boton("btnCancelar", FTextos.CancelButton);
    btnReiniciar = boton("btnReiniciar", FTextos.RestartButton);
    btnReiniciar->hide();
    btnSalir = boton("btnSalir", FTextos.ExitButton);
    btnSalir->hide();
    connect(btnCancelar, &QPushButton::clicked, this, &TWebUpdateWizard::reject);
    connect(btnSalir, &QPushButton::clicked, this, &TWebUpdateWizard::reject);
    connect(btnReiniciar, &QPushButton::clicked, this, &TWebUpdateWizard::accept);
    for (QProgressBar *b : {pbArchivo, pbTotal})
        b->setVisible(false);
    lblArchivo->setVisible(false);
    lblTotal->setVisible(false);
}

void TWebUpdateWizard::showEvent(QShowEvent *pEvento)
{
    QDialog::showEvent(pEvento);
    if (!pEvento->spontaneous() && !FbolIniciado) {
        FbolIniciado = true;
        QTimer::singleShot(0, this, &TWebUpdateWizard::Revisa);
    }
}

void TWebUpdateWizard::reject()
{
    // A download in course ends first; its files are not applied half-way.
    if (!FbolTrabajando)
        QDialog::reject();
}

void TWebUpdateWizard::Revisa()
{
    FbolTrabajando = true;
    btnCancelar->setEnabled(false);
    Registra(tr("Buscando actualizaciones"));
    const TActualizaApp::TEstado estado = FActualiza.Consulta(VersionExe());
    switch (estado) {
    case TActualizaApp::eSinServidor:
    case TActualizaApp::eSinConexion: Termina(FTextos.CannotConnect, false); return;
    case TActualizaApp::eNoVerificada: Termina(FTextos.FailedDownload, false); return;
    case TActualizaApp::eSinVersionNueva: Termina(FTextos.NoUpdateOnServer, false); return;
    case TActualizaApp::eVersionNueva: break;
    }
    lblMensaje->setText(FTextos.NewVersionFound);
    lblVersionNueva->setText(FTextos.NewVersion + QStringLiteral(": ") + FActualiza.ustVersion);
    Registra(FTextos.NewVersionFound + QStringLiteral(": ") + FActualiza.ustVersion);
    lblMensaje->setText(FTextos.DownloadingFiles);
    for (QWidget *w : std::initializer_list<QWidget *>{lblArchivo, pbArchivo, lblTotal, pbTotal})
        w->setVisible(true);
    FActualiza.OnProgreso = [this](int pintPaquete, int pintPaquetes, qint64 pintRecibido, qint64 pintTotal) {
        const int intArchivo = pintTotal > 0 ? int(pintRecibido * 100 / pintTotal) : 0;
        pbArchivo->setValue(intArchivo);
        pbTotal->setValue(pintPaquetes > 0 ? (pintPaquete * 100 + intArchivo) / pintPaquetes : 0);
    };
    QString error;
    const bool bolBajado = FActualiza.Descarga(FustCarpetaHost, error);
    FActualiza.OnProgreso = nullptr;
    if (!bolBajado) {
        Registra(FTextos.FailedDownload + QStringLiteral(": ") + error);
        Termina(FTextos.FailedDownload, false);
        return;
    }
    pbArchivo->setValue(100);
    pbTotal->setValue(100);
    // The host's files are replaced by rename: the running program keeps what it loaded.
    if (!TActualizaApp::AplicaPendiente(FustCarpetaHost, error)) {
        Registra(FTextos.FailedDownload + QStringLiteral(": ") + error);
        Termina(FTextos.FailedDownload, false);
        return;
    }
    bActualizado = true;
    Termina(FTextos.UpdateComplete + QStringLiteral("\n") + FTextos.RestartInfo, true);
}

void TWebUpdateWizard::Termina(const QString &pustMensaje, bool pbolExito)
{
    FbolTrabajando = false;
    lblMensaje->setText(pustMensaje);
    Registra(pbolExito ? FTextos.UpdateComplete : pustMensaje);
    btnCancelar->hide();
    btnReiniciar->setVisible(pbolExito);
    btnSalir->setVisible(!pbolExito);
}

void TWebUpdateWizard::Registra(const QString &pustLinea) { RegistraEnLog(FustCarpetaHost, pustLinea); }

void TWebUpdateWizard::RegistraEnLog(const QString &pustCarpetaHost, const QString &pustLinea)
{
    // The log never holds an address (a server, an account in it).
    static const QRegularExpression reDireccion(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://\\S*"));
    QString linea = pustLinea;
    linea.replace(reDireccion, QString());
    const QDateTime ahora = QDateTime::currentDateTime();
    linea = ahora.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + ahora.toString(QStringLiteral("hh:mm")) + u' '
            + linea.simplified() + u'\n';
    const QString ruta = QDir(pustCarpetaHost).filePath(ARCHIVO_LOG);
    QByteArray previo;
    {
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly))
            previo = f.readAll();
    }
    QSaveFile salida(ruta);
    if (salida.open(QIODevice::WriteOnly)) {
        salida.write(previo + linea.toUtf8());
        salida.commit();
    }
}
