#pragma once
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <memory>
#include "Garvinol.h"
#include "QZPruebas.h"

// A new main-family database made by the new-database scripts, on embedded Firebird
// or on the private MariaDB server.
class TBaseIncorpora
{
public:
    TBaseIncorpora(bool pbolMaria, const QString &pustNombre);
    // Firebird: a copy of the file of a base that the test has not opened yet.
    TBaseIncorpora(const TBaseIncorpora &pPlantilla, const QString &pustNombre);
    bool Maria() const { return FMaria != nullptr; }
    TDatConxBD Conexion() const;
    // A connection of the test's own, outside the engine's.
    QSqlDatabase Db();
    QVariant Valor(const QString &pustSQL);
    qint64 Cuenta(const QString &pustTabla, const QString &pustWhere = {});
    void Ejecuta(const QString &pustSQL, const QVariantList &pValores = {});

private:
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
};

// The test object: a location tree under the root location (folio row 89) in EQUIPO as
// master, an EQU_PLAN tree (row 31), a personnel row, equipment types, a picture, an
// attachment and its list row. Outside it, the equipment 50 of type 11.
TTablasIncorporar ObjetoPrueba();
// Its rows in the source database; the blobs are the bytes of BlobPrueba.
void LlenaObjeto(TBaseIncorpora &pBase);
QByteArray BlobPrueba(int pintSemilla);
