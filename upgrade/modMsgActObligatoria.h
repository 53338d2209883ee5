#pragma once
#include "TmodAceptaCancela.h"

class QLabel;

// Tells the user that a newer build has already opened the database and where
// the latest version is downloaded from; only Close is offered.
class TfrmModMsgActObligatoria : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    explicit TfrmModMsgActObligatoria(QWidget *pPropietario = nullptr);

    QLabel *Label1;
    QLabel *lblLiga;
    QLabel *lbTit_WebUpdate;

protected:
    void showEvent(QShowEvent *pEvento) override;
    void AsignaTextos() override;

private:
    void FormShow();
};
