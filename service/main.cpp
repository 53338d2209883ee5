// Oxtil: the update service of external sources.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include "TActualizaApp.h"
#include "TfrmModServicioPrincipal.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grStyle.h"
#include "modConstLogin.h"
#include "modDatos.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Oxtil"));
    // The store QZ10C.cds and the settings are the ones beside the program, whatever
    // the working folder.
    AsignaRutasConf(QCoreApplication::applicationFilePath(), gDatConfLogIn);
    InstalaDialogoMensajes();
    // A verified update staged by the last run.
    QString error;
    if (!TActualizaApp::AplicaPendiente(gDatConfLogIn.ustRutaExe, error) && !error.isEmpty())
        AdvMessage(nullptr, error, itError);
    // Forms take their pictures from the style module: it comes before any window.
    frmstyles = new Tfrmstyles();
    int resultado = 0;
    {
        TfrmModServicioPrincipal ventana;
        frmModDatos = new TfrmModDatos();
        // Test seam: list the accesses shown into this file and end.
        const QString volcado = qEnvironmentVariable("QZ_OXTIL_VOLCADO");
        if (!volcado.isEmpty())
            QTimer::singleShot(0, &ventana, [&ventana, volcado] {
                QFile f(volcado);
                if (f.open(QIODevice::WriteOnly | QIODevice::Text))
                    for (int i = 0; i < ventana.AccesosQZ.RecordCount(); ++i) {
                        ventana.AccesosQZ.AsignaRecNo(i + 1);
                        f.write(ventana.AccesosQZ.Valor(QStringLiteral("ACCESO_CONEXIONES_QZ")).toString().toUtf8() + '\n');
                    }
                ventana.close();
            });
        ventana.show();
        resultado = app.exec();
        delete frmModDatos;
        frmModDatos = nullptr;
    }
    delete frmstyles;
    return resultado;
}
