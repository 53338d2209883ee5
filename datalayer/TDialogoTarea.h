#pragma once
#include <QDialog>
#include <QList>
#include <exception>
#include "grDialAdvMessage.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

// The task dialog behind AdvMessage, AdvMessageDlg and AdvProgressDlg: icon, title,
// instruction, content, common and custom buttons, expandable text, verification check
// box and progress bar. Buttons are numbered as the callers expect: common buttons by
// their result code, custom buttons from ID_PRIMER_BOTON_PERS on.
class TDialogoTarea : public QDialog
{
    Q_OBJECT
public:
    explicit TDialogoTarea(QWidget *pPadre = nullptr);
    ~TDialogoTarea() override;

    QString Titulo() const { return windowTitle(); }
    void AsignaTitulo(const QString &pustTitulo) { setWindowTitle(pustTitulo); }
    QString Instruccion() const;
    void AsignaInstruccion(const QString &pustTexto);
    QString Contenido() const;
    void AsignaContenido(const QString &pustTexto);
    TIconType Icono() const { return FIcono; }
    void AsignaIcono(TIconType pTipo);
    // A picture of its own in place of the kind's icon (progress dialogs).
    void AsignaIconoPropio(const QPixmap &pImagen);
    const QLabel *EtiquetaIcono() const { return FlblIcono; }

    TMsgBtns BotonesComunes() const { return FComunes; }
    void AsignaBotonesComunes(TMsgBtns pBotones);
    QStringList BotonesPersonalizados() const { return FPersonalizados; }
    void AsignaBotonesPersonalizados(const QStringList &pCaptions);
    int BotonDefecto() const { return FintDefecto; }
    void AsignaBotonDefecto(int pintId);
    // The button that starts focused (the default one when it is shown).
    int IdBotonEnfocado() const;
    QPushButton *Boton(int pintId) const;
    QList<int> IdsBotones() const;

    void AsignaTextoExpandido(const QString &pustTexto, const QString &pustOcultar, const QString &pustVerMas);
    QString TextoExpandido() const { return FustExpandido; }
    QToolButton *ControlExpandir() const { return FbtnExpandir; }
    bool Expandido() const;

    void AsignaTextoVerificacion(const QString &pustTexto);
    QCheckBox *Verificacion() const { return FchkVerificacion; }
    bool Marcado() const;

    void MuestraProgreso(int pintMaximo);
    QProgressBar *Progreso() const { return FpbProgreso; }
    int PosicionProgreso() const;
    TTaskDialogProgressState EstadoProgreso() const { return FEstado; }
    void AsignaProgreso(int pintPosicion, TTaskDialogProgressState pEstado);
    void AsignaOnProgreso(TOnDialogProgress pEvento) { FOnProgreso = std::move(pEvento); }
    void AsignaOnClick(TOnDialogButtonClick pEvento) { FOnClick = std::move(pEvento); }

    // Presses a button by program (also one that is not shown): the click event runs and
    // the dialog ends with that id.
    void PulsaBoton(int pintId);
    void HabilitaBoton(int pintId, bool pbolHabilitado);

    // Shown modally: the id of the pressed button. Exceptions of the events leave here.
    int Ejecuta();
    // Without showing it: calls the progress event until a button ends the dialog.
    int EjecutaSinMostrar();
    bool Terminado() const { return FbolTerminado; }
    int Resultado() const { return FintResultado; }

    void reject() override;

private:
    void ReconstruyeBotones();
    void PasoProgreso();
    void Termina(int pintId);

    QLabel *FlblIcono;
    QLabel *FlblInstruccion;
    QLabel *FlblContenido;
    QToolButton *FbtnExpandir;
    QLabel *FlblExpandido;
    QCheckBox *FchkVerificacion;
    QProgressBar *FpbProgreso;
    QHBoxLayout *FlyBotones;
    QTimer *FtmProgreso;
    QList<QPair<int, QPushButton *>> FBotones;
    TIconType FIcono = itBlank;
    TMsgBtns FComunes;
    QStringList FPersonalizados;
    int FintDefecto = 0;
    QString FustExpandido, FustOcultar, FustVerMas;
    TTaskDialogProgressState FEstado = psNormal;
    TOnDialogProgress FOnProgreso;
    TOnDialogButtonClick FOnClick;
    bool FbolTerminado = false;
    int FintResultado = 0;
    std::exception_ptr FError;
};
