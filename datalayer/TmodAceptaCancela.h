#pragma once
#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include "grIdioma.h"

class QAction;
class QLabel;
class QToolButton;
class TComunAyuda;
class TQZBotonBrillo;
class TQZEstilizadorForma;

// The window that AdaptarMaximo sizes dialogs by: the program's main window.
void AsignaVentanaPrincipal(QWidget *pVentana);
QWidget *VentanaPrincipal();

// While a call of the library runs, a hidden widget of its frame: windows parented to it and objects
// registered here are deleted when the call ends. nullptr outside a call.
void AsignaAnclaLlamada(QWidget *pAncla);
QWidget *AnclaLlamada();
void RegistraObjetoLlamada(QObject *pObjeto);
// The objects registered since the last time, still alive; the list starts again empty.
QList<QPointer<QObject>> TomaObjetosLlamada();

// A borderless, fully transparent window over a rectangle of the screen (10 wider, 20 higher),
// created in pVelo once and reused; a failure frees it and clears pVelo.
void MuestraVelo(QPointer<QWidget> &pVelo, int pintArriba, int pintIzq, int pintAncho, int pintAlto,
                 const QColor &pclrFondo);

// Base of the small modal dialogs: a title bar of up to three lines that drags the window,
// Accept, Cancel and Close on the right, Help on the left, and Cancelado telling how the
// dialog ended. Descendants put their controls in pnlCentral.
class TfrmModDialAceptaCancela : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmModDialAceptaCancela(QWidget *pPropietario = nullptr);
    ~TfrmModDialAceptaCancela() override;

    bool ActivarSoloCerrar() const { return FActivarSoloCerrar; }
    void AsignaActivarSoloCerrar(bool pbolValor);
    bool Cancelado() const { return FCancelado; }
    QString Titulo() const { return FTitulo; }
    void AsignaTitulo(const QString &pustTitulo);
    QString Titulo1() const { return FTitulo1; }
    void AsignaTitulo1(const QString &pustTitulo);
    QString Titulo2() const { return FTitulo2; }
    void AsignaTitulo2(const QString &pustTitulo);
    QString RutaAyuda() const { return FRutaAyuda; }
    void AsignaRutaAyuda(const QString &pustRuta) { FRutaAyuda = pustRuta; }
    QString ArchBusqXML() const { return FArchBusqXML; }
    void AsignaArchBusqXML(const QString &pustArchivo) { FArchBusqXML = pustArchivo; }

    // A transparent window over a rectangle of the screen, created once and reused.
    void MuestraFrmDesHab(int pintArriba, int pintIzq, int pintAncho, int pintAlto, const QColor &pclrFondo);
    QWidget *VentanaVelo() const { return frmVtnTela; }
    // Sizes the dialog from the main window and centres it on it.
    void AdaptarMaximo(int pintReducirMaximo, int pintResolMax);
    // The size AdaptarMaximo gives for a main window of that size.
    static QSize TamanioMaximo(QSize pVentana, int pintReducirMaximo, int pintResolMax);

    TComunAyuda *objAyuda;
    int intIdPrograma = 0;

    QWidget *pgBar;
    QLabel *lblTitulo;
    QWidget *pnlTitulosExtra;
    QLabel *lblTitulo1;
    QLabel *lblTitulo2;
    QToolButton *btnCerrarCaption;
    QWidget *pnlCentral;
    QWidget *pnlBtns;
    QWidget *pnlBtnsDer;
    QWidget *pnlBtnsAyuda;
    TQZBotonBrillo *btnAceptar;
    TQZBotonBrillo *btnCancelar;
    TQZBotonBrillo *btnCerrar;
    TQZBotonBrillo *btnAyuda;
    QAction *act_Aceptar;
    QAction *act_Cancelar;
    QAction *act_Cerrar;
    QAction *act_Ayuda;
    TQZEstilizadorForma *stlFrm;

    void setVisible(bool pbolVisible) override;

public slots:
    void act_AceptarExecute();
    void act_CancelarExecute();
    void act_CerrarExecute();
    void act_AyudaExecute();

protected:
    void showEvent(QShowEvent *pEvento) override;
    void closeEvent(QCloseEvent *pEvento) override;
    void done(int pintResultado) override;
    // The dialog width at which the title takes one line of the bar.
    int AnchoTituloEnUnaLinea() const;
    bool eventFilter(QObject *pObjeto, QEvent *pEvento) override;
    void changeEvent(QEvent *pEvento) override;
    // The texts of a dialog of its own, set again on every change of language; the
    // dialog calls it once when it is built.
    virtual void AsignaTextos() {}

    QString FTitulo;
    TTextosTraducibles FTextosDialogo{"TfrmModDialAceptaCancela"};

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void btnsEnter(TQZBotonBrillo *pBoton);
    void btnsExit(TQZBotonBrillo *pBoton);
    void lblTituloMouseDown(QMouseEvent *pEvento);
    void AjustaBarraTitulo();
    void AjustaBotones();

    bool FCancelado = true;
    bool FActivarSoloCerrar = false;
    QPointer<QWidget> frmVtnTela;
    QString FRutaAyuda;
    QString FTitulo2;
    QString FTitulo1;
    QString FArchBusqXML;
};
