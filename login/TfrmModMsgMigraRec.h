#pragma once
#include "TmodAceptaCancela.h"

class QLabel;

// Explains, after migrating a database linked to an inventory one, the tool that recovers the
// spare parts assigned to the maintenance activities. Close only.
class TfrmModMsgMigraRec : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    explicit TfrmModMsgMigraRec(QWidget *pPropietario = nullptr);

    QLabel *lblTexto;

protected:
    void AsignaTextos() override;
};
