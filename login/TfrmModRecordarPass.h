#pragma once
#include "TmodAceptaCancela.h"
#include "grConst.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// Shows a user's reminder question; after the right answer the user sets a new
// password (the stored one is never shown).
class TfrmModRecordarPass : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    explicit TfrmModRecordarPass(QWidget *pPropietario = nullptr);

    QString FustPregunta;
    // Whose answer is checked and where.
    TTipoPadre FSistPadre = fQZ;
    qint64 FintIdUsuario = 0;
    TDatConxBD DatosBD;

    QPlainTextEdit *memPregunta;
    QLineEdit *txtRespuesta;
    QAction *act_Verifica_Resp;
    QToolButton *btnVerificaResp;
    // Shown after the right answer.
    QWidget *lytNuevaContrasenia;
    QLineEdit *txtNuevaContrasenia;
    QLineEdit *txtConfirmaContrasenia;
    QAction *act_Cambia_Pass;

    void act_Verifica_RespExecute();
    void act_Cambia_PassExecute();

protected:
    void AsignaTextos() override { FTextos.Retraduce(); }
    void showEvent(QShowEvent *pEvento) override;

private:
    void FormShow();
    TTextosTraducibles FTextos{"TfrmModRecordarPass"};
};
