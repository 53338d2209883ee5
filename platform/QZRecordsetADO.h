#pragma once
#include <QByteArray>
#include <QString>

class TQZDataSet;

// ADO persisted recordsets (what Recordset.Save writes): the binary Advanced Data
// TableGram (the default) and the XML rowset form, told apart by their first bytes.
// The rows go into pDestino (its fields replaced, the first row current): texts as
// QString, whole numbers qint64, Yes/No bool, dates QDateTime, bytes QByteArray,
// NULL as a null QVariant. Rows the file marks as deleted are left out.

// Throws EQZError naming the file when it cannot be read or is not a recordset.
void QZCargaRecordsetADO(const QString &pustRuta, TQZDataSet &pDestino);
// The same on bytes; throws EQZError.
void QZLeeRecordsetADO(const QByteArray &pDatos, TQZDataSet &pDestino);

// OLE DB type codes (DBTYPE_*) that the TableGram columns carry.
namespace QZDBType {
constexpr quint16 I2 = 2, I4 = 3, R4 = 4, R8 = 5, CY = 6, DATE = 7, BSTR = 8, BOOL = 11, I1 = 16, UI1 = 17,
                  UI2 = 18, UI4 = 19, I8 = 20, UI8 = 21, GUID = 72, BYTES = 128, STR = 129, WSTR = 130,
                  DBDATE = 133, DBTIMESTAMP = 135;
}
