#include "TDBXClientDataSetReader.h"
#include <QCoreApplication>
#include <QDateTime>
#include "QZDataSet.h"
#include "QZError.h"
#include "modDatos.h"

namespace {

TQZTipoCampo TipoCampo(const QMetaType &pTipo)
{
    switch (pTipo.id()) {
    case QMetaType::Bool:
        return TQZTipoCampo::Boolean;
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Int:
        return TQZTipoCampo::Integer;
    case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TQZTipoCampo::Largeint;
    case QMetaType::Float: case QMetaType::Double:
        return TQZTipoCampo::Float;
    case QMetaType::QDate:
        return TQZTipoCampo::Date;
    case QMetaType::QTime:
        return TQZTipoCampo::Time;
    case QMetaType::QDateTime:
        return TQZTipoCampo::DateTime;
    case QMetaType::QByteArray:
        return TQZTipoCampo::Blob;
    default:
        // Texts, and columns whose type the driver does not say.
        return TQZTipoCampo::WideString;
    }
}

// The value in the dataset's kind of the field (drivers hand decimals as text or double).
QVariant ValorCampo(TQZTipoCampo pTipo, const QVariant &pValor)
{
    if (pValor.isNull())
        return {};
    switch (pTipo) {
    case TQZTipoCampo::Boolean:
        return pValor.toBool();
    case TQZTipoCampo::Integer:
    case TQZTipoCampo::Largeint: {
        bool ok = false;
        const qlonglong n = pValor.toLongLong(&ok);
        if (ok)
            return n;
        return static_cast<qlonglong>(pValor.toDouble());
    }
    case TQZTipoCampo::Float:
        return pValor.toDouble();
    case TQZTipoCampo::Date:
        return pValor.toDate();
    case TQZTipoCampo::Time:
        return pValor.toTime();
    case TQZTipoCampo::DateTime:
        return pValor.toDateTime();
    case TQZTipoCampo::Blob:
        return pValor.toByteArray();
    default:
        return pValor.toString();
    }
}

} // namespace

void TDBXClientDataSetReader::CopyReaderToClientDataSet(TDBXReader &pOrigen, TQZDataSet &pDestino)
{
    if (!pOrigen.Valido())
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "El lector ya no es válido."));
    // Filled apart, so that a failed fetch leaves the destination as it was.
    TQZDataSet copia;
    QList<TQZTipoCampo> tipos;
    for (int i = 0; i < pOrigen.ColumnCount(); ++i) {
        tipos.append(TipoCampo(pOrigen.ColumnType(i)));
        copia.AgregaCampo(pOrigen.ColumnName(i), tipos.last());
    }
    while (pOrigen.Next()) {
        copia.Append();
        for (int i = 0; i < tipos.size(); ++i)
            copia.AsignaValor(i, ValorCampo(tipos.at(i), pOrigen.Valor(i)));
    }
    copia.First();
    pDestino = copia;
}
