#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include "grConst.h"

class TfrmModLogInMetro;

// A program folder with its installation settings (own key file) and an access store
// holding two own main accesses and a main sample, one inventory and one requests access.
class TAccesosPrueba
{
public:
    TAccesosPrueba();
    ~TAccesosPrueba();
    QString Carpeta() const { return FDir.path(); }
    QString Programa() const { return FDir.filePath(QStringLiteral("Aplicacion")); }
    QString Almacen() const { return FDir.filePath(QStringLiteral("QZ10C.cds")); }
    QByteArray BytesAlmacen() const;
    // The id of the first main access ("Planta Norte").
    int IdPrimerQZ() const { return FintIdQZ; }
    int IdSegundoQZ() const { return FintIdSur; }

private:
    QTemporaryDir FDir;
    int FintIdQZ = -1;
    int FintIdSur = -1;
};

// Runs the event loop for that long.
void Espera(int pintMs);

// A login window as the login exports show it (first page the start page, unless
// create-only), shown and past its first timer.
std::unique_ptr<TfrmModLogInMetro> AbreAsistente(TTipoPadre pFamilia, bool pbSoloCrear = false);
