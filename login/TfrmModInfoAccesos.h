#pragma once
#include <QImage>
#include <QWidget>
#include <memory>
#include "TmodAceptaCancela.h"
#include "grConst.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TQZBotonBrillo;
class TdatModDatosAsistenteCrearBD;

// The square that shows the connection's QR code, one pixel per module scaled up.
class TCajaCodigoQR : public QWidget
{
public:
    explicit TCajaCodigoQR(QWidget *pPadre) : QWidget(pPadre) {}
    void AsignaImagen(const QImage &pImagen);
    const QImage &Imagen() const { return FImagen; }

protected:
    void paintEvent(QPaintEvent *pEvento) override;

private:
    QImage FImagen;
};

// One access of the local store, read only (consult) or editable (modify).
class TfrmModInfoAccesos : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    // The dialog's window parent is pHandle.
    static TfrmModInfoAccesos *CreaInfoAccesos(QObject *AOwner, QWidget *pHandle);
    ~TfrmModInfoAccesos() override;

    void LlenaDatos(int pIntProveedor, int pIntIDAcceso, const QString &pUstDescAcceso,
                    const QString &pUstNombreAcceso, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                    const QString &pUstUsuario, const QString &pUstContrasenia, const QString &pustFecha,
                    bool pbSoloMuestra);

    // What the suite's mobile applications read from the code.
    static QString TextoCodigoQR(TTipoPadre pSistPadre, int pintProveedor, const QString &pustServidor,
                                 const QString &pustUsuario, const QString &pustContrasenia, const QString &pustBD);
    // The code with a quiet zone of two modules, one pixel per module; empty when it cannot be made.
    static QImage ImagenCodigoQR(const QString &pustTexto);
    static QString TextoProveedor(int pintProveedor);

    void MuestraCodigoQR();
    void GeneraCodigoQR();

    TTipoPadre FSistPadre = fAdmin;
    QWidget *frmHdlMDI = nullptr;
    int intTipoServidor = -1;
    std::unique_ptr<TdatModDatosAsistenteCrearBD> datModDatosAsistenteCrearBD;
    QImage QRCodeBitmap;

    QLabel *lblIDAcceso;
    QLineEdit *editIDAcceso;
    QWidget *grpModifica;
    QLineEdit *editNombreAcceso, *editDescAcceso, *editFecha, *editProveedor, *editServidor, *editBD, *editUsuario,
        *editContrasenia;
    QWidget *grpConsulta;
    QLabel *lblNombreAcceso, *lblDescAcceso, *lblFecha, *lblProveedor, *lblServidor, *lblBD, *lblUsuario;
    QWidget *grpCodigoQR;
    QLabel *lblExplicaQR, *lblCompartirQR;
    QPushButton *btnMostrarQR;
    TCajaCodigoQR *pbCodigoQR;
    QAction *actProbar;
    TQZBotonBrillo *btnProbar;

public slots:
    void act_AceptarExecute();
    void actProbarExecute();

protected:
    void done(int pintResultado) override;
    void AsignaTextos() override;

private:
    explicit TfrmModInfoAccesos(QWidget *pHandle);
    // The texts that depend on the access shown: title, engine, explanation of the code.
    void AsignaTextosAcceso();
    // The captions of the items of both groups, in the order of their rows.
    QList<QLabel *> FTitulos;
    bool FbolSoloMuestra = false;
    bool FbolLleno = false;
    TTextosTraducibles FTextos{"TfrmModInfoAccesos"};
};
