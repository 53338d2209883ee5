#pragma once
#include <QByteArray>
#include <QString>

class TQZDataSet;

// Writes the fields and rows of a dataset as an ADO persisted recordset, from the
// published layouts: the binary TableGram and the XML rowset form. For the tests
// of the readers of old access and configuration files (no file of an old
// installation exists here).
enum class TFormaRecordset { Binaria, XML };

QByteArray RecordsetADO(TQZDataSet &pDatos, TFormaRecordset pForma);
// Writes it to a file; throws EQZError.
void EscribeRecordsetADO(const QString &pustRuta, TQZDataSet &pDatos, TFormaRecordset pForma);

// One old access file (the ten columns of an access, one row).
void EscribeArchivoAccesoADO(const QString &pustRuta, TFormaRecordset pForma, const QString &pustDescripcion,
                             int pintProveedorID, const QString &pustArchivoDB, const QString &pustCatalogoInicial,
                             const QString &pustUsuarioID, const QString &pustPasswordAdmin,
                             const QString &pustClaveUnicaDB);
