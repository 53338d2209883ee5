#pragma once
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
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

class TFabricaHilos;

// A worker that delivers one line, then runs until it is told to stop. When its factory
// asks for it, once told it waits until every thread of the factory was told (or a hang
// guard ends) and counts whether it saw that.
class THiloPrueba : public TProcesaBases
{
public:
    THiloPrueba(const TDatConxBD &pDatos, TFabricaHilos &pFabrica) : TProcesaBases(pDatos), FFabrica(pFabrica) {}

protected:
    void run() override;

private:
    TFabricaHilos &FFabrica;
};

// Makes the test workers and keeps what it was asked for.
class TFabricaHilos
{
public:
    explicit TFabricaHilos(bool pbolEsperaAvisos = false) : bolEsperaAvisos(pbolEsperaAvisos) {}
    TProcesaBases *Crea(const TDatConxBD &pDatos);
    QList<TDatConxBD> Creados;
    const bool bolEsperaAvisos;
    std::atomic<int> intCreados{0};
    std::atomic<int> intAvisados{0};
    std::atomic<int> intVieronATodos{0};
};

// The window with the test workers.
class TVentanaHilos : public TfrmModServicioPrincipal
{
public:
    explicit TVentanaHilos(TFabricaHilos &pFabrica) : FFabrica(pFabrica) {}

protected:
    TProcesaBases *CreaHilo(const TDatConxBD &pDatos) override { return FFabrica.Crea(pDatos); }

private:
    TFabricaHilos &FFabrica;
};

// Waits, serving events, until pCondicion holds or the time is up.
bool Espera(const std::function<bool()> &pCondicion, int pintMs = 5000);
