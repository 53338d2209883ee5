/*
 * Declares a dialog with a question field, an answer field and a check box for showing the answer;
 * AsignaTextos retranslates its registered texts.
 */
#pragma once
#include "TmodAceptaCancela.h"

class QCheckBox;
class QLineEdit;

// Collects the reminder question and answer of a new user.
class TfrmModAuxRecordContrasenia : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    explicit TfrmModAuxRecordContrasenia(QWidget *pPropietario = nullptr);

    QLineEdit *txtPregunta;
    QLineEdit *txtRespuesta;
    QCheckBox *chkMostrar;

protected:
    void AsignaTextos() override { FTextos.Retraduce(); }
    void showEvent(QShowEvent *pEvento) override;

private:
    TTextosTraducibles FTextos{"TfrmModAuxRecordContrasenia"};
};
