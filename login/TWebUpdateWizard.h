#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class TActualizaApp;

// The texts of the update wizard in one language.
struct TTextosWebUpdate
{
    QString Welcome, StartButton, NextButton, ExitButton, RestartButton, CancelButton, FailedDownload,
        GetUpdateButton, NewVersionFound, NewVersion, NoNewVersionAvail, NewVersionAvail, CurrentVersion, NoFilesFound,
        NoUpdateOnServer, CannotConnect, WhatsNew, License, AcceptLicense, NotAcceptLicense, ComponentsAvail,
        DownloadingFiles, CurrentProgress, TotalProgress, UpdateComplete, RestartInfo, WhatsNewPopup, LicensePopup;
    static const TTextosWebUpdate &Espanol();
    static const TTextosWebUpdate &Ingles();
};

// The update of the suite's programs: checks at once, shows the new version, downloads
// it with the progress of the current file and of all, verifies it and applies it into
// the host's folder. bActualizado only after a verified update was applied.
class TWebUpdateWizard : public QDialog
{
    Q_OBJECT
public:
    TWebUpdateWizard(TActualizaApp &pActualiza, const TTextosWebUpdate &pTextos, const QString &pustCarpetaHost,
                     QWidget *pPropietario = nullptr);

    bool bActualizado = false;
    static const QString ARCHIVO_LOG;
    // Appends a dated line (addresses left out) to ARCHIVO_LOG of the host's folder.
    static void RegistraEnLog(const QString &pustCarpetaHost, const QString &pustLinea);

    QLabel *lblMensaje;
    QLabel *lblVersionActual;
    QLabel *lblVersionNueva;
    QLabel *lblArchivo;
    QProgressBar *pbArchivo;
    QLabel *lblTotal;
    QProgressBar *pbTotal;
    QPushButton *btnIniciar;
    QPushButton *btnCancelar;
    QPushButton *btnReiniciar;
    QPushButton *btnSalir;

protected:
    void showEvent(QShowEvent *pEvento) override;
    void reject() override;

private:
    void Revisa();
    void Termina(const QString &pustMensaje, bool pbolExito);
    void Registra(const QString &pustLinea);

    TActualizaApp &FActualiza;
    const TTextosWebUpdate &FTextos;
    QString FustCarpetaHost;
    bool FbolIniciado = false;
    bool FbolTrabajando = false;
};
