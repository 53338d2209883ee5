#include "TProcesaBases.h"

TProcesaBases::TProcesaBases(const TDatConxBD &pDatosConx, QObject *parent)
    : QThread(parent),
      ustNombreServidor(pDatosConx.ustNombreServidor),
      ustNombreBaseDatos(pDatosConx.ustNombreBaseDatos),
      ustUsuarioBD(pDatosConx.ustUsuarioBD),
      ustContraseniaBD(pDatosConx.ustContraseniaBD),
      ustNombreAcceso(pDatosConx.ustNombreAcceso),
      intProveBaseDatos(static_cast<qint16>(pDatosConx.intProveBaseDatos))
{
}

TProcesaBases::~TProcesaBases()
{
    Detener();
    wait();
}

void TProcesaBases::Detener()
{
    requestInterruption();
    QMutexLocker lBloqueo(&FmtxPausa);
    FbolDetener = true;
    FcndPausa.wakeAll();
}

bool TProcesaBases::Pausa()
{
    QMutexLocker lBloqueo(&FmtxPausa);
    if (!FbolDetener)
        FcndPausa.wait(&FmtxPausa, QDeadlineTimer(intPausaMs));
    return !FbolDetener;
}

void TProcesaBases::run()
{
    QStringList lstLog;
    while (!isInterruptionRequested() && Pausa()) {
    }
    emit EnviaLog(lstLog);
}
