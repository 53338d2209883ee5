#pragma once
#include <QDialog>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include "grIdioma.h"

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class TComunAyuda;
class TQZBotonBrillo;

// Base of the wizards: pages in a pager walked along a route with Previous and
// Next, Finish on the route's last page, Cancel and Help. FCancelado stays true
// unless the wizard ends with Finish.
class TfrmModDialAsistente : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmModDialAsistente(QWidget *pPadre = nullptr);
    ~TfrmModDialAsistente() override;

    QString Titulo() const { return FTitulo; }
    void AsignaTitulo(const QString &pustTitulo);
    // Previous while not on the first page, Next before the last page, Finish on it.
    void HabiltaBotones();
    // Sizes the window from the main window (as the small dialogs do) and centres it there.
    void AdaptarMaximo(int pintReducirMaximo, int pintResolMax);

    // The window's frame moved (and shrunk when larger) into that area of the screen.
    void AjustaAPantalla(const QRect &pDisponible);
    static QRect MarcoEnPantalla(const QRect &pMarco, const QRect &pDisponible);

    // The title's menu: the actions whose buttons are shown and enabled, in the buttons' order.
    QList<QAction *> AccionesTitulo() const;
    QMenu *popTitulo;
    // The transparent cover window, created once, freed at Finish and with the window.
    void MuestraFrmDesHab(int pintArriba, int pintIzq, int pintAncho, int pintAlto, const QColor &pclrFondo);
    QWidget *VentanaVelo() const { return frmVtnTela; }

    QWidget *PaginaActiva() const;
    void ActivaPagina(QWidget *pPagina);
    // The pages of the current route, in order.
    const QList<QWidget *> &Ruta() const { return FRuta; }

    QStackedWidget *pagAsistente;
    QAction *act_Anterior;
    QAction *act_Siguiente;
    QAction *act_Finalizar;
    QAction *act_Cancelar;
    QAction *act_Ayuda;
    TQZBotonBrillo *btnAnterior;
    QLabel *lblRegresar;
    TQZBotonBrillo *btnSiguiente;
    TQZBotonBrillo *btnFinalizar;
    TQZBotonBrillo *btnCancelar;
    TQZBotonBrillo *btnAyuda;
    QWidget *pgBar;
    QLabel *lblTitulo;
    QWidget *dckDerecha;
    QWidget *dckPnlInforma;
    QTimer *dckDerechaTimer;

    bool FCancelado = true;
    QWidget *FPaginaInicial = nullptr;
    QWidget *FPaginaFinal = nullptr;
    QString FRutaAyuda;
    QString FArchBusqXML;
    TComunAyuda *objAyuda;
    int intIdPrograma = 0;

public slots:
    virtual void act_AnteriorExecute();
    virtual void act_SiguienteExecute();
    virtual void act_FinalizarExecute();
    virtual void act_CancelarExecute();
    virtual void act_AyudaExecute();

signals:
    void PaginaCambiada(QWidget *pPagina);

protected:
    // A page of the pager, named as the code refers to it.
    QWidget *AgregaPagina(const QString &pustNombre);
    void AsignaRuta(const QList<QWidget *> &pRuta, QWidget *pFinal);
    // The base moves along the route.
    void MueveSiguiente();
    void MueveAnterior();
    void FinalizaBase();
    // What showing the window does: its first page, the buttons, the help index.
    void MuestraBase();
    void showEvent(QShowEvent *pEvento) override;
    void closeEvent(QCloseEvent *pEvento) override;
    void reject() override;
    bool eventFilter(QObject *pObjeto, QEvent *pEvento) override;
    void changeEvent(QEvent *pEvento) override;

    QString FTitulo;
    TTextosTraducibles FTextosAsistente{"TfrmModDialAsistente"};
    QWidget *FPanelMostrado = nullptr;

private:
    TQZBotonBrillo *CreaBoton(const QString &pustNombre, QAction *pAccion);
    QList<QWidget *> FRuta;
    QPointer<QWidget> frmVtnTela;
    QPoint FPuntoArrastre;
    bool FbolArrastrando = false;
};
