#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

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
};

// Answers a message: the pressed button (result code, or the 0-based caption index).
using TPresentadorMensajes = std::function<int(const TAdvMensaje &)>;

// The dialog of the program; tests install a sink instead. Without either, the
// message goes to the error output and the default button answers.
void AsignaPresentadorMensajes(TPresentadorMensajes pPresentador);
void AsignaSinkMensajes(TPresentadorMensajes pSink);

extern bool TaskDialog_Checked;

QString TituloPorDefecto(TIconType pTipo);

void AdvMessage(QObject *pPropietario, const QString &pustTexto, TIconType pTipo);
int AdvMessageDlg(QObject *pPropietario, const QString &pustTitulo, const QString &pustInstruccion,
                  const QString &pustContenido, TIconType pTipo, TMsgBtns pBotones,
                  const QStringList &pBotonesPers = {}, quint8 pBotonDefecto = 0,
                  const QString &pustTextoExpandido = {}, const QString &pustTextoVerificacion = {});
