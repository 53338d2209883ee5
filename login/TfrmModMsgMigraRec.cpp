#include "TfrmModMsgMigraRec.h"
#include <QLabel>
#include <QVBoxLayout>

TfrmModMsgMigraRec::TfrmModMsgMigraRec(QWidget *pPropietario) : TfrmModDialAceptaCancela(pPropietario)
{
    setObjectName(QStringLiteral("frmModMsgMigraRec"));
    AsignaActivarSoloCerrar(true);
    setFixedSize(520, 380);
    auto *cuerpo = new QVBoxLayout(pnlCentral);
    cuerpo->setContentsMargins(10, 10, 10, 10);
    lblTexto = new QLabel(pnlCentral);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    lblTexto->setTextFormat(Qt::PlainText);
    cuerpo->addWidget(lblTexto);
    cuerpo->addStretch();
    AsignaTextos();
}

void TfrmModMsgMigraRec::AsignaTextos()
{
    AsignaTitulo(tr("Información importante"));
    lblTexto->setText(
        tr("Las bases de datos de mantenimiento e inventario de QZ ver. 9 que están ligadas no pueden migrarse "
           "ligadas, por lo que se pierde la asociación de los repuestos a las actividades de mantenimiento de los "
           "equipos.\n\n"
           "Después de migrar ambas bases de datos y ligarlas nuevamente, la herramienta \"Migrar recursos asociados "
           "de QZ ver. 9 a QZ ver. 10\" (menú de inicio, carpeta \"QZSoftware\", subcarpeta \"Utilerías\") recupera "
           "esas asociaciones.\n\n"
           "La herramienta trabaja con las rutas de los equipos y las claves de los repuestos, por lo que conviene "
           "utilizarla inmediatamente después de migrar y volver a ligar las bases de datos. Le pedirá la base de "
           "datos de QZ ver. 9 con los repuestos asignados y la base de datos de QZ ver. 10 con su base de datos de "
           "inventario ligada, todas disponibles."));
}
