#pragma once
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include "QZDateTime.h"

class IHiloMediciones;
class QSqlRecord;
class TCampos_QZ;
enum class TCamposQZ : quint16;

// The worker thread's spreadsheet and text-file sources (engines 50 and 51 of
// FUENTES_EXTERNAS): a workbook or comma-separated file with one header row and
// one reading per row, loaded anew for every due link.
class TFuenteExtExcTxt
{
    Q_DECLARE_TR_FUNCTIONS(TFuenteExtExcTxt)

public:
    TFuenteExtExcTxt(IHiloMediciones &pHilo, const TCampos_QZ &pCampos);

    // The reader: the newest reading of the link's file (of its external id when the
    // link names one), validated and registered through the thread. Every failure
    // (missing, locked or damaged file, empty sheet) is logged and leaves the link due;
    // nothing raises.
    void procesaFuenteExtExcTxt(const QSqlRecord &pLiga, const QSqlRecord &pFuente, const QSqlRecord &pMedicion,
                                qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo);

    // Engine codes of the sources that this reader reads.
    static bool EsMotorArchivo(int pintProveedor);

    // A date typed as text under the regional settings: the short date (two- or
    // four-digit year), optionally followed by hh:mm or hh:mm:ss; FECHA_VACIA when the
    // text does not convert.
    static TDateTime FechaDeTexto(const QString &pustTexto, const QLocale &pLocale = QLocale());
    // A number typed as text with the regional decimal separator (no group
    // separators); 0 and false in pbolOk when the text does not convert.
    static double NumeroDeTexto(const QString &pustTexto, const QLocale &pLocale = QLocale(),
                                bool *pbolOk = nullptr);

private:
    void LeeArchivo(const QSqlRecord &pLiga, const QSqlRecord &pFuente, const QSqlRecord &pMedicion,
                    qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo);
    QString Campo(TCamposQZ pCampo) const;

    IHiloMediciones &FHilo;
    const TCampos_QZ &FCampos;
};
