#pragma once
#include "TmodAceptaCancela.h"

class QLabel;

// Tells the user that the update of the suite did not complete and where the manual
// download is; only Close is offered.
class TfrmModErrorActualizacion : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    explicit TfrmModErrorActualizacion(QWidget *pPropietario = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *lbTit_Web;

    // Opens the address of lbTit_Web when it is a web address; false otherwise.
    bool lbTit_WebClick();

protected:
    void AsignaTextos() override { FTextos.Retraduce(); }
    bool eventFilter(QObject *pObjeto, QEvent *pEvento) override;

private:
    TTextosTraducibles FTextos{"TfrmModErrorActualizacion"};
};
