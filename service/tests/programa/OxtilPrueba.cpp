// Oxtil for the tests: the same program, which writes the names of the accesses it shows
// into the file named by QZ_OXTIL_VOLCADO and closes.
#include <QAbstractItemModel>
#include <QFile>
#include <QTableView>
#include "ProgramaOxtil.h"
#include "TfrmModServicioPrincipal.h"

int main(int argc, char **argv)
{
    return EjecutaOxtil(argc, argv, [](TfrmModServicioPrincipal &pVentana) {
        QFile f(qEnvironmentVariable("QZ_OXTIL_VOLCADO"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            for (int i = 0; i < pVentana.gridAccesos->model()->rowCount(); ++i) {
                const QAbstractItemModel *m = pVentana.gridAccesos->model();
                f.write(m->data(m->index(i, TfrmModServicioPrincipal::colNombreAcceso)).toString().toUtf8() + '\n');
            }
        pVentana.close();
    });
}
