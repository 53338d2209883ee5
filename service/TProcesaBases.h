#pragma once
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <functional>
#include "grConst.h"

// The worker of Oxtil: one thread per processed access. Every 60 seconds it reads the
// due links of LIGA_FUENTE_EXT, takes each one's newest reading from its source and
// registers it. Everything it uses is created and freed inside run(); it reports only
// through EnviaLog (queued) and finished().
class TProcesaBases : public QThread
{
    Q_OBJECT

public:
    explicit TProcesaBases(const TDatConxBD &pDatosConx, QObject *parent = nullptr);
    ~TProcesaBases() override;

    // Sets the terminate flag and ends the pause at once; callable from any thread.
    void Detener();

    // Connection data of the access, set before start().
    QString ustNombreServidor;
    QString ustNombreBaseDatos;
    QString ustUsuarioBD;
    QString ustContraseniaBD;
    QString ustNombreAcceso;
    qint16 intProveBaseDatos = 0;

    // Pause between two passes.
    int intPausaMs = 60000;
    // The thread's clock (time stamps, due links); the current time when empty.
    std::function<QDateTime()> Reloj;

signals:
    // The log lines of one pass; once more with the unsent lines before run() returns.
    void EnviaLog(const QStringList &pLineas);

protected:
    void run() override;

private:
    friend class TPasadaHilo;
    // Waits the pause; false when the thread was told to stop.
    bool Pausa();
    bool Detenido();
    // Sends the lines of the pass and clears them; without a receiver they stay.
    void Entrega();

    // Log lines not yet delivered; used by the worker thread only.
    QStringList strLstLogProcesos;

    QMutex FmtxPausa;
    QWaitCondition FcndPausa;
    bool FbolDetener = false;
};
