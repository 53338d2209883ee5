#pragma once
#include <QVariant>
#include <QVector>

// Engine codes (TProveedorBD).
constexpr int INT_PRV_BD_SQLSRV = 0;
constexpr int INT_PRV_BD_ORACLE = 1;
constexpr int INT_PRV_BD_FIREBI = 2;
constexpr int INT_PRV_BD_ACCESS = 3;
constexpr int INT_PRV_BD_OTRABD = 4;
constexpr int INT_PRV_BD_MARIA = 5;
constexpr int INT_PRV_BD_MYSQL = 6;
constexpr int INT_PRV_BD_NUBE = 7;
constexpr int INT_PRV_QZ_CLOUD = 8;
constexpr int INT_PRV_BD_EXCEL = 50;
constexpr int INT_PRV_BD_TEXTO = 51;

// The field types of the database access framework, as the code names them.
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval,
    ftOraBlob,
    ftOraClob,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftTimeStampOffset,
    ftSingle
};

// One typed statement value.
struct TValoresTiposDatos
{
    QVariant Valor;
    TFieldType Tipo = ftUnknown;
};

using TArrValoresTiposDatos = QVector<TValoresTiposDatos>;

// The empty value list for statements without values.
extern const TArrValoresTiposDatos arrNullValTipoDatos;
