#pragma once
#include <QStringList>
#include <functional>
#include "TmodAceptaCancela.h"
#include "grConst.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TfrmModRecordarPass;

// The warning of a user whose session is open on another computer.
QString TextoAccesoDenegado(const QString &pustUsuario, const QString &pustBase, const QString &pustEquipo,
                            const QString &pustIP);

// Asks for the application user and password of the database just chosen, and
// takes the single-session lock of the main family's users. The lists come from
// the login window; passwords and answers are checked in the database.
class TfrmModLogInUsuarios : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    explicit TfrmModLogInUsuarios(QWidget *pPropietario = nullptr);

    TTipoPadre SistPadre() const { return FSistPadre; }
    void AsignaSistPadre(TTipoPadre pValor) { FSistPadre = pValor; }

    // Parallel lists, one entry per user.
    QStringList stlUsuarios, stlIds, stlEsAdmin, stlPreguntas, stlUsrAsigAlmBaja;
    QString ustUsuADMINQZ;
    QString FBaseSelec, FFechaTraba;
    QString ustNombreServidor, ustNombreBD, ustUsuarioBD, ustContrasenia;
    int intCveProveedor = 0;
    bool FbMostrarIngNuevo = false;

    QString ustUsuario;
    int intIDUsuario = 0;

    QLabel *lblBase, *lblFecha;
    QComboBox *editUsuario;
    QLineEdit *editContrasenia;
    QLabel *lblRecordarContrasenia;
    QWidget *pnlIngNuevo;
    QCheckBox *chkNoMostrar;

    // OK: checks the user and password; the dialog closes only when they pass.
    void act_AceptarExecute();
    void lblRecordarContraseniaClick();

    // How the reminder dialog is shown (default: modally); empty restores it.
    static void AsignaMuestraRecordarPass(std::function<void(TfrmModRecordarPass &)> pMuestra);

protected:
    void showEvent(QShowEvent *pEvento) override;
    void AsignaTextos() override;
    void keyPressEvent(QKeyEvent *pEvento) override;
    bool eventFilter(QObject *pObjeto, QEvent *pEvento) override;

private:
    void FormShow();
    int IndiceUsuario(const QString &pustNombre) const;
    void MuestraError(const QString &pustTexto);

    TTipoPadre FSistPadre = fQZ;
    TTextosTraducibles FTextos{"TfrmModLogInUsuarios"};
};
