/*
 * Copies a reader's rows into a dataset, once the query's error text is known to be empty, and
 * turns date columns into day numbers.
 */
#include "modCargaCds.h"
#include <QCoreApplication>
#include <QDateTime>
#include "QZDataSet.h"
#include "QZError.h"
#include "TDBXClientDataSetReader.h"

bool CargaReaderEnCds(TDBXReader *pReader, TQZDataSet *&pcds, const QString &pustError,
                      std::vector<std::unique_ptr<TQZDataSet>> &pPropios)
{
    // Tested before the reader, so a failed query that gave no reader is told by its own text, not
    // as a missing connection.
    if (!pustError.isEmpty())
        return false;
    if (!pReader)
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "No hay una conexión abierta con la base de datos."));
    if (!pcds) {
        pPropios.push_back(std::make_unique<TQZDataSet>());
        pcds = pPropios.back().get();
    }
    TDBXClientDataSetReader::CopyReaderToClientDataSet(*pReader, *pcds);
    return true;
}

void CopiaReaderEnCds(TDBXReaderPtr pReader, const QString &pustError, TQZDataSet &pcds)
{
    TQZDataSet *destino = &pcds;
    std::vector<std::unique_ptr<TQZDataSet>> ninguno;
    // destino is already set, so nothing is made and ninguno stays empty.
    if (!CargaReaderEnCds(pReader.get(), destino, pustError, ninguno))
        throw EQZError(pustError);
}

TDateTime FechaDeCampo(const QVariant &pValor)
{
    return pValor.isNull() ? FECHA_VACIA : QDateTimeATDateTime(pValor.toDateTime());
}
