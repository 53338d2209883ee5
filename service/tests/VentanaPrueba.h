#pragma once
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include "TProcesaBases.h"
#include "TfrmModServicioPrincipal.h"

// A program folder with its own settings, key file, access store and autostart
// folders; the style module while it lives.
class TCarpetaPrograma
{
public:
    TCarpetaPrograma();
    ~TCarpetaPrograma();
    QString Ruta(const QString &pustArchivo = {}) const { return QDir(FDir.path()).filePath(pustArchivo); }
    void CreaAlmacen() const;
    // Adds a main-family access; pbolActiva sets ACTIVA to 1. Returns its id.
    int Agrega(const QString &pustNombre, int pintMotor, bool pbolActiva) const;
    // ACTIVA of an access as the file holds it (-1 for a missing access).
    int Activa(int pintId) const;
    QStringList Nombres() const;

private:
    QTemporaryDir FDir;
    bool FbolEstilos = false;
};

// A worker that delivers one line, then runs until it is told to stop and still takes
// intDemoraMs to end (a pass in progress).
class THiloPrueba : public TProcesaBases
{
public:
    using TProcesaBases::TProcesaBases;
    int intDemoraMs = 0;

protected:
    void run() override
    {
        emit EnviaLog({QStringLiteral("* hilo ") + ustNombreAcceso});
        while (!isInterruptionRequested())
            msleep(5);
        msleep(intDemoraMs);
    }
};

// Installs a worker factory for its lifetime and keeps what it was asked for.
class TFabricaHilos
{
public:
    explicit TFabricaHilos(int pintDemoraMs = 0);
    ~TFabricaHilos();
    QList<TDatConxBD> Creados;
};

// Waits, serving events, until pCondicion holds or the time is up.
bool Espera(const std::function<bool()> &pCondicion, int pintMs = 5000);
