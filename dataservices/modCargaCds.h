#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>
#include "QZDateTime.h"
#include "modDatos.h"

class TDBXReader;
class TQZDataSet;

// What the data modules share to keep a reader's rows: the reader copied into
// pcds, which is made when none and then kept in pPropios (the module's own
// datasets); false, copying nothing, when pustError is not empty. Raises EQZError
// without a reader or when the copy fails.
bool CargaReaderEnCds(TDBXReader *pReader, TQZDataSet *&pcds, const QString &pustError,
                      std::vector<std::unique_ptr<TQZDataSet>> &pPropios);
// The reader's rows in pcds; pustError, when not empty, is raised, as is a missing reader.
void CopiaReaderEnCds(TDBXReaderPtr pReader, const QString &pustError, TQZDataSet &pcds);

// A date column's value as a day number; the empty date for NULL.
TDateTime FechaDeCampo(const QVariant &pValor);
