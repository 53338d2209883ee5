#include "ProgramaOxtil.h"
#include <QApplication>
#include <QTimer>
#include "QZError.h"
#include "TActualizaApp.h"
#include "TfrmModServicioPrincipal.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grIdioma.h"
#include "grStyle.h"
#include "modConstLogin.h"
#include "modDatos.h"

int EjecutaOxtil(int argc, char **argv, const std::function<void(TfrmModServicioPrincipal &)> &pAlMostrar)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Oxtil"));
    // The store QZ10C.cds and the settings are the ones beside the program, whatever
    // the working folder.
    AsignaRutasConf(QCoreApplication::applicationFilePath(), gDatConfLogIn);
    InstalaDialogoMensajes();
    // The program's own language, installed with the library's translations.
    try {
        SeleccionaIdioma(QCoreApplication::applicationFilePath(), true, gDatConfLogIn.ustIdiomaInstalador,
                         gDatConfLogIn.ustIdiomaActivo);
    } catch (const EQZError &e) {
        AdvMessage(nullptr, e.Mensaje(), itError);
    }
    AplicaIdiomaActivo(gDatConfLogIn.ustIdiomaActivo);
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
        if (pAlMostrar)
            QTimer::singleShot(0, &ventana, [&ventana, &pAlMostrar] { pAlMostrar(ventana); });
        ventana.show();
        resultado = app.exec();
        delete frmModDatos;
        frmModDatos = nullptr;
    }
    delete frmstyles;
    frmstyles = nullptr;
    return resultado;
}
