#pragma once
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <memory>
#include "Garvinol.h"
#include "QZDataSet.h"
#include "QZPruebas.h"

class TdatmodDataIncorpora;

// A new main-family database made by the new-database scripts, on embedded Firebird
// or on the private MariaDB server.
class TBaseIncorpora
{
public:
    TBaseIncorpora(bool pbolMaria, const QString &pustNombre, TTipoPadre pFamilia = fQZ);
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

// Objects of the inventory catalogue (families 1 and 3): a warehouse (folio row 4, key 7 in
// the source), and a tool class (row 6, key 5) with a tool of it (row 14, key 9).
TTablasIncorporar ObjetoAlmacen();
TTablasIncorporar ObjetoHerramientas();
void LlenaAlmacenYHerramientas(TBaseIncorpora &pBase);

// The object exported by the engine from pOrigen; empty when the export fails.
TQZDataSet ExportaObjeto(TBaseIncorpora &pOrigen, const TTablasIncorporar &pObjeto = ObjetoPrueba(),
                         TTipoPadre pFamilia = fQZ);
// pContenedor imported by the engine pMotor into pDestino.
bool ImportaObjeto(TBaseIncorpora &pDestino, const TQZDataSet &pContenedor, TdatmodDataIncorpora &pMotor,
                   const TTablasIncorporar &pObjeto = ObjetoPrueba(), TTipoPadre pFamilia = fQZ);
