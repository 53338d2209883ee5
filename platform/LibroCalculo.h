#pragma once
#include <QString>
#include <QVariant>
#include <QVector>
#include <map>
#include <utility>

// Kind of value a loaded cell holds.
enum class TTipoCelda { tcNumero, tcTexto, tcFechaHora, tcLogico, tcError };

// One cell that holds a value. Valor: double (tcNumero), QString (tcTexto, tcError),
// QDateTime in local time (tcFechaHora), bool (tcLogico). Texto: the text as stored
// for texts and errors; otherwise a locale-independent form ("12.5", "2024-03-05",
// "2024-03-05 14:30:00", "TRUE"/"FALSE").
struct TCeldaHoja
{
    TTipoCelda Tipo = TTipoCelda::tcTexto;
    QVariant Valor;
    QString Texto;
};

// One sheet: cells keyed by (row, column), both counted from 0.
struct THojaCalculo
{
    QString Nombre;
    std::map<std::pair<int, int>, TCeldaHoja> Celdas;
};

// Workbook or comma-separated text loaded whole from a file; the format comes from the
// extension (".xlsx", ".xltx", ".xls", ".xlt", ".ods", ".csv", any case). A cell exists only
// when it holds a value: a styled empty cell or an empty field is no cell.
class TLibroCalculo
{
public:
    // Loads the file; throws EQZError naming the file when it is missing, unreadable,
    // damaged or of another kind. A failed load leaves the object empty.
    void CargaArchivo(const QString &pustRuta);
    // Same, with the error text in pustError (empty on success).
    bool CargaArchivo(const QString &pustRuta, QString &pustError);

    int NumHojas() const { return static_cast<int>(FarrHojas.size()); }
    const THojaCalculo &Hoja(int pintHoja) const;
    // The sheet the workbook marks as active (XLSX, XLTX, ODS), else the first; -1 when empty.
    int HojaActiva() const { return FintHojaActiva; }

    // The following read the active sheet; rows and columns count from 0.
    // Rows up to the last one holding a cell (0 for an empty sheet).
    int NumFilas() const;
    // Columns up to the rightmost holding a cell in any row.
    int NumColumnas() const;
    // Last row with a cell in that column, -1 when the column has none.
    int UltimaFila(int pintColumna) const;
    bool ExisteCelda(int pintFila, int pintColumna) const;
    // Null when the cell does not exist.
    const TCeldaHoja *Celda(int pintFila, int pintColumna) const;
    // Empty when the cell does not exist.
    QString TextoCelda(int pintFila, int pintColumna) const;
    // Invalid QVariant when the cell does not exist.
    QVariant ValorCelda(int pintFila, int pintColumna) const;

private:
    const THojaCalculo *Activa() const;

    QVector<THojaCalculo> FarrHojas;
    int FintHojaActiva = -1;
};
