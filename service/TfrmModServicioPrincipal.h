#pragma once
#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>
#include "QZDataSet.h"
#include "grConst.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTableView;
class QToolButton;
class TdatModDatosLogIn;
class TProcesaBases;

namespace Internal {
class TModeloAccesos;
}

// The window of Oxtil: the main application's accesses of the local access store,
// start and stop of one worker thread per access marked to be processed, the log of
// the threads, the notification-area icon and the run-at-logon choice.
class TfrmModServicioPrincipal : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmModServicioPrincipal(QWidget *pPadre = nullptr);
    ~TfrmModServicioPrincipal() override;

    // Columns of gridAccesos.
    enum TColumna { colEsMonitorizada = 0, colTipoBase, colNombreAcceso, colNombreBD, colServidor };
    static constexpr int COLUMNAS = 5;
    // Name of the run-at-logon entry.
    static const QString NOMBRE_INICIO_AUTO;

    QLabel *imgLogo;
    QLabel *lblTitulo;
    QPushButton *btnIniciarServ;
    QPushButton *btnDetenerServ;
    QLabel *lblConexiones;
    QToolButton *btnAutomatico;
    QToolButton *btnEliminaAcceso;
    QToolButton *btnAgregaAcceso;
    QTableView *gridAccesos;
    QLabel *lblLog;
    QPlainTextEdit *MemoLog;
    QLabel *lblNotaLog;
    QCheckBox *chkInicioAuto;
    QSystemTrayIcon *TrayIcon1;

    // The accesses shown, ordered by name.
    TQZDataSet AccesosQZ;
    // One slot per row when the service was started; empty for rows not processed.
    std::vector<TProcesaBases *> arrProcesaBases;
    QDateTime dttmLimpiaLog;
    bool bActualizado = false;

    // The window's clock.
    std::function<QDateTime()> Ahora;

    void AbreConexiones();
    void CargaAccesos();
    void AsignaCampos();
    void HabilitaAcciones();
    bool Get_InicioAutomatico() const;
    void Set_InicioAutomatico(bool pbolValor);
    // The field of the store behind a column.
    QString CampoColumna(int pintColumna) const;
    // The rows selected in the grid, in order.
    QList<int> FilasSeleccionadas() const;

public slots:
    void btnIniciarServClick();
    void btnDetenerServClick();
    void btnAgregaAccesoClick();
    void btnAutomaticoClick();
    void btnEliminaAccesoClick();
    void TrayIcon1DblClick();
    void ApplicationEvents1Minimize();
    void ActualizaMemo(const QStringList &pLineas);

protected:
    // The worker of one access, not started.
    virtual TProcesaBases *CreaHilo(const TDatConxBD &pDatos);
    void showEvent(QShowEvent *pEvento) override;
    void closeEvent(QCloseEvent *pEvento) override;
    void changeEvent(QEvent *pEvento) override;

private:
    // The texts of the window in the active language.
    void AsignaTextos();
    void actualizaApp();
    // Tells every thread to stop, then waits for them and frees them.
    void DetieneHilos();
    void DetieneServicio();
    // Stops the service after a change of the access list, with a line in the log when
    // it was running.
    void DetienePorCambio();
    void Registra(const QString &pustLinea);
    // A field of the store (by its number) on a row of the grid, the cursor untouched.
    QVariant DatoFila(int pintFila, int pintCampo) const;

    std::unique_ptr<TdatModDatosLogIn> datModDatosLogIn;
    Internal::TModeloAccesos *FModelo;
    bool FbolMostrada = false;
};
