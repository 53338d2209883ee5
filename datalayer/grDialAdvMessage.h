#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class TDialogoTarea;

enum TIconType : quint8 {
    itWarning = 0,
    itError = 1,
    itInformation = 2,
    itConfirmation = 3,
    itShield = 4,
    itBlank = 5,
    itNoIcon = 6
};

enum TMsgBtn : quint8 { btYes = 0, btNo = 1, btOK = 2, btCancel = 3, btRetry = 4, btClose = 5 };

// A set of TMsgBtn: bit n for value n.
class TMsgBtns
{
public:
    constexpr TMsgBtns() = default;
    constexpr TMsgBtns(std::initializer_list<TMsgBtn> pBotones)
    {
        for (TMsgBtn b : pBotones)
            FBits |= static_cast<quint8>(1u << b);
    }
    constexpr bool Contiene(TMsgBtn b) const { return FBits & (1u << b); }
    constexpr bool Vacio() const { return FBits == 0; }
    constexpr quint8 Bits() const { return FBits; }

private:
    quint8 FBits = 0;
};

// Result code of a common button.
int ResultadoBoton(TMsgBtn pBoton);

// Custom buttons are numbered from this id inside the dialog.
constexpr int ID_PRIMER_BOTON_PERS = 100;

enum TTaskDialogProgressState : quint8 { psNormal = 0, psError = 1, psPaused = 2 };

// Called by the progress dialog while it is shown: does one step of the work, moves
// the position and may press the dialog's buttons to end it.
using TOnDialogProgress = std::function<void(TDialogoTarea *pDialogo, int &pintPosicion,
                                             TTaskDialogProgressState &pEstado)>;
using TOnDialogButtonClick = std::function<void(TDialogoTarea *pDialogo, int pintIdBoton)>;

// One message or question as it is about to be shown.
struct TAdvMensaje
{
    bool bolEsDialogo = false;      // AdvMessageDlg (a question) or AdvMessage
    QString ustTitulo;              // the title shown, defaults applied
    QString ustInstruccion;
    QString ustContenido;
    TIconType Tipo = itWarning;
    TMsgBtns Botones;               // common buttons shown (empty when custom captions are given)
    QStringList BotonesPers;        // custom captions
    int intBotonDefecto = 0;        // a result code, or a 0-based caption index
    QString ustTextoExpandido;
    QString ustTextoVerificacion;
    QObject *Propietario = nullptr;
    int intContadorInicial = 0;     // offset between the dialog's button ids and the caller's result
    bool bolEsProgreso = false;     // AdvProgressDlg
    int intMaximo = 0;              // progress range 0..intMaximo
    QString ustIcono;               // resource name of the progress dialog's icon
    mutable bool bolVerificado = false; // presenters leave the state of the check box here
};

// Answers a message with the button pressed, as the dialog numbers it: a result code of a
// common button, or ID_PRIMER_BOTON_PERS + the caption index; the unit maps it to the
// caller's result. For a progress dialog: the id of a button pressed at once, or 0 to let
// the progress event run until it ends the dialog.
using TPresentadorMensajes = std::function<int(const TAdvMensaje &)>;

// The button that starts focused, as the dialog numbers it: the default button when it is
// shown, else No, else Cancel, else the first button. 0 for a progress dialog.
int IdBotonEnfocado(const TAdvMensaje &m);

// The dialog of the program; tests install a sink instead. Without either, the
// message goes to the error output and the default button answers.
void AsignaPresentadorMensajes(TPresentadorMensajes pPresentador);
void AsignaSinkMensajes(TPresentadorMensajes pSink);
// Installs the real task dialog as the presenter; the programs call it at start.
void InstalaDialogoMensajes();

extern bool TaskDialog_Checked;

QString TituloPorDefecto(TIconType pTipo);

void AdvMessage(QObject *pPropietario, const QString &pustTexto, TIconType pTipo);
int AdvMessageDlg(QObject *pPropietario, const QString &pustTitulo, const QString &pustInstruccion,
                  const QString &pustContenido, TIconType pTipo, TMsgBtns pBotones,
                  const QStringList &pBotonesPers = {}, quint8 pBotonDefecto = 0,
                  const QString &pustTextoExpandido = {}, const QString &pustTextoVerificacion = {});
// Runs pOnProgreso under a dialog with a progress bar 0..pintMaximo and a Cancel button;
// returns the pressed button (2 for Cancel). Exceptions of the events reach the caller.
int AdvProgressDlg(QObject *pPropietario, const QString &pustTitulo, const QString &pustInstruccion,
                   const QString &pustContenido, TIconType pTipo, TOnDialogProgress pOnProgreso,
                   TOnDialogButtonClick pOnClick, int pintMaximo, const QString &pustIcono = {});

void Asigna_Titulo(TDialogoTarea &pDialogo, const QString &pustTitulo);
void Asigna_Icono(TDialogoTarea &pDialogo, TIconType pTipo);
void Asigna_CommonButtons(TDialogoTarea &pDialogo, TMsgBtns pBotones);
void Asigna_CustomButtons(TDialogoTarea &pDialogo, const QStringList &pBotones);
