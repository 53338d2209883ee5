#pragma once
#include <QString>
#include <functional>
#include "QZPruebas.h"
#include "grConst.h"
#include "modDatosTipos.h"

// What f throws as an EQZError, or "<sin excepción>".
QString MensajeExcepcion(const std::function<void()> &f);

// How the connection module reaches a test database.
struct TAccesoPrueba
{
    QString servidor, base, usuario, clave;
    int motor = 0;

    void AsignaDe(const TFbTemporal &pFb);
    void AsignaDe(const TFbServidorTemporal &pFb);
    void AsignaDe(const TMariaTemporal &pMaria, int pintMotor = INT_PRV_BD_MARIA);
    // The same as connection data (no access name, no description).
    TDatConxBD DatConx() const;
};
