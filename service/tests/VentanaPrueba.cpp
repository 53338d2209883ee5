#include "VentanaPrueba.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>
#include "QZSettings.h"
#include "datModDataQZ10C.h"
#include "grStyle.h"
#include "modConstLogin.h"
#include "modQZ10CPublico.h"

TCarpetaPrograma::TCarpetaPrograma()
{
    {
        QSettings s(Ruta(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Proteccion/ArchivoClave"), Ruta(QStringLiteral("equipo.key")));
    }
    TQZInstalacion::AsignaRutaArchivo(Ruta(QStringLiteral("QZInstalacion.ini")));
    gDatConfLogIn.ustRutaExe = FDir.path() + u'/';
    qputenv("XDG_CONFIG_HOME", Ruta(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", Ruta(QStringLiteral("sistema")).toUtf8());
    if (!frmstyles) {
        frmstyles = new Tfrmstyles();
        FbolEstilos = true;
    }
}

TCarpetaPrograma::~TCarpetaPrograma()
{
    if (FbolEstilos) {
        delete frmstyles;
        frmstyles = nullptr;
    }
    TQZInstalacion::AsignaRutaArchivo(QString());
    gDatConfLogIn.ustRutaExe.clear();
    TdatModDataQZ10C::FallaEscritura = nullptr;
}

void TCarpetaPrograma::CreaAlmacen() const
{
    QString error;
    ASSERT_TRUE(TdatModDataQZ10C::CreaArchivoVacio(Ruta(QStringLiteral("QZ10C.cds")), error)) << error.toStdString();
}

int TCarpetaPrograma::Agrega(const QString &pustNombre, int pintMotor, bool pbolActiva) const
{
    TdatModDataQZ10C a;
    const int id = a.AgregaDatosAccesoCDS(fQZ, pintMotor, QStringLiteral("Desc ") + pustNombre, pustNombre,
                                          QStringLiteral("srv-") + pustNombre, QStringLiteral("bd-") + pustNombre,
                                          QStringLiteral("SYSDBA"), QStringLiteral("clave-") + pustNombre, false);
    if (id > 0 && pbolActiva)
        a.ActualizaProcesaAuto(fQZ, id);
    return id;
}

int TCarpetaPrograma::Activa(int pintId) const
{
    TdatModDataQZ10C a;
    TQZDataSet *l = a.cdsConexionesQZ();
    if (!l->Locate(ARR_CAMPOS_QZ10C[0], {pintId}))
        return -1;
    const QVariant v = l->Valor(ARR_CAMPOS_QZ10C[27]);
    return v.isNull() ? 0 : v.toInt();
}

QStringList TCarpetaPrograma::Nombres() const
{
    TdatModDataQZ10C a;
    QStringList r;
    TQZDataSet *l = a.cdsConexionesQZ();
    for (l->First(); !l->Eof(); l->Next())
        r << l->Valor(ARR_CAMPOS_QZ10C[1]).toString();
    r.sort();
    return r;
}

void THiloPrueba::run()
{
    emit EnviaLog({QStringLiteral("* hilo ") + ustNombreAcceso});
    while (!isInterruptionRequested())
        msleep(5);
    if (!FFabrica.bolEsperaAvisos)
        return;
    ++FFabrica.intAvisados;
    // Only a guard against a hang: a window that waits for this thread before telling
    // the next one leaves it here until the guard ends.
    const QDeadlineTimer guarda(30000);
    while (FFabrica.intAvisados < FFabrica.intCreados && !guarda.hasExpired())
        msleep(2);
    if (FFabrica.intAvisados >= FFabrica.intCreados)
        ++FFabrica.intVieronATodos;
}

TProcesaBases *TFabricaHilos::Crea(const TDatConxBD &pDatos)
{
    Creados << pDatos;
    ++intCreados;
    return new THiloPrueba(pDatos, *this);
}

bool Espera(const std::function<bool()> &pCondicion, int pintMs)
{
    QElapsedTimer t;
    t.start();
    while (!pCondicion()) {
        if (t.elapsed() > pintMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}
