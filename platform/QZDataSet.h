#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// Field types of the in-memory dataset, as client datasets know them.
enum class TQZTipoCampo {
    Desconocido,
    Shortint, Smallint, Integer, Largeint, AutoInc,
    Byte, Word, LongWord, LargeUint,
    Boolean,
    Float, Currency, Extended, Single,
    BCD, FMTBcd,
    Date, Time, DateTime, TimeStamp, TimeStampOffset,
    String, FixedChar, WideString,
    Bytes, VarBytes, Blob, Memo, WideMemo,
    ADT, Array, DataSet
};

// A property of a field or of a dataset kept as it stands in the file, so that
// properties this class does not interpret survive a load and a save.
struct TQZPropiedad
{
    QByteArray nombre;
    quint32 intTipo = 0;
    QByteArray valor;
};

struct TQZDefCampo;
using TQZDefCampos = QList<TQZDefCampo>;

struct TQZDefCampo
{
    QString ustNombre;
    TQZTipoCampo tipo = TQZTipoCampo::Desconocido;
    // Text, wide text and byte fields: width in bytes (wide text: 2 per character).
    int intTamanio = 0;
    int intPrecision = 0;
    int intEscala = 0;
    quint16 intAtributos = 0;
    QString ustSubtipo;
    // ADT: number of child fields that follow it; Array: number of elements.
    int intHijos = 0;
    // Array elements after the first one stand for the same descriptor.
    bool bolCopiaElemento = false;
    // Fixed-length text (no length prefix in the row).
    bool bolLongFija = false;
    // Size in bytes of fixed-size values where the type allows several (Boolean, Float...).
    int intBytes = 0;
    // Other properties of the file; on a nested dataset field also the nested
    // level's own properties, their names prefixed with a NUL.
    QList<TQZPropiedad> propiedades;
    // Nested dataset: its fields.
    std::shared_ptr<TQZDefCampos> anidados;
};

// An in-memory table: typed fields, rows, nested datasets, a cursor, an index
// by field names, a filter, locate, and the binary data-packet file format.
//
// Values are QVariant: integers qint64, Boolean bool, floats double, BCD a
// decimal text, Date QDate, Time QTime, DateTime and TimeStamp QDateTime
// (local wall clock), texts QString, bytes and blobs QByteArray; a null QVariant
// is NULL. A nested field's value is a dataset reached through Anidado().
class TQZDataSet
{
public:
    TQZDataSet();
    virtual ~TQZDataSet();
    TQZDataSet(const TQZDataSet &pOtro);
    TQZDataSet &operator=(const TQZDataSet &pOtro);

    // Structure. Changing it empties the rows.
    TQZDefCampo &AgregaCampo(const QString &pustNombre, TQZTipoCampo pTipo, int pintTamanio = 0);
    // A nested dataset field with the given fields.
    TQZDefCampo &AgregaAnidado(const QString &pustNombre, const TQZDefCampos &pCampos);
    void AsignaCampos(const TQZDefCampos &pCampos);
    const TQZDefCampos &Campos() const { return FCampos; }
    TQZDefCampos &CamposEditables() { return FCampos; }
    // Case-insensitive; -1 when there is no such field.
    int IndiceCampo(const QString &pustNombre) const;
    int IndiceCampoExiste(const QString &pustNombre) const; // throws EQZError

    // Dataset properties kept from the file (change log excluded).
    QList<TQZPropiedad> &Propiedades() { return FPropiedades; }

    // Rows: the count and the cursor follow the index and the filter.
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    int RecNo() const; // 1-based, 0 without a current row
    void AsignaRecNo(int pintRecNo);

    QVariant Valor(int pintCampo) const;
    QVariant Valor(const QString &pustCampo) const;
    // A value of row pintRecNo (1-based, in view order) without moving the cursor.
    QVariant ValorEn(int pintRecNo, int pintCampo) const;
    QVariant ValorEn(int pintRecNo, const QString &pustCampo) const;
    void AsignaValor(int pintCampo, const QVariant &pValor);
    void AsignaValor(const QString &pustCampo, const QVariant &pValor);
    // The nested dataset of the current row (created empty when needed).
    TQZDataSet *Anidado(int pintCampo);
    TQZDataSet *Anidado(const QString &pustCampo);

    // Appends an empty row and makes it current.
    void Append();
    // Deletes the current row; the next one becomes current.
    void Delete();
    void EmptyDataSet();

    // Rows ordered by the fields of "A;B" (empty: storage order).
    void AsignaIndexFieldNames(const QString &pustCampos);
    QString IndexFieldNames() const { return FustIndice; }
    // Rows for which the filter returns true; empty function: every row.
    using TFiltro = std::function<bool(const TQZDataSet &)>;
    void AsignaFiltro(TFiltro pFiltro);
    // A dataset over the same rows (values written through one are seen by the
    // other) with a cursor, index and filter of its own; rows appended or deleted
    // later belong to one of them only.
    std::unique_ptr<TQZDataSet> Clona() const;
    // Moves to the first row whose fields ("A;B") equal the values; false keeps the cursor.
    bool Locate(const QString &pustCampos, const QVariantList &pValores, bool pbolSinMayusculas = false);

    // Binary data-packet format. Single-byte texts use the code page given
    // ("CP1252", "CP1251"...). A load applies the file's change log and keeps
    // the visible rows; a save writes every row with status 0 and no change log,
    // atomically. False with the reason in pustError on failure.
    bool CargaDeArchivo(const QString &pustRuta, const QByteArray &pCodigo, QString &pustError);
    bool GuardaEnArchivo(const QString &pustRuta, const QByteArray &pCodigo, QString &pustError) const;
    // The same on bytes; they throw EQZError. Virtual so that a dataset handed to a
    // library that is unloaded afterwards is filled and read by the code of the program
    // that created it: nothing it holds then needs the library's code.
    virtual void CargaDePaquete(const QByteArray &pDatos, const QByteArray &pCodigo);
    virtual QByteArray Paquete(const QByteArray &pCodigo) const;

    // The component name the owner gives it (not copied with the data).
    QString NombreComponente() const { return FustNombre; }
    void AsignaNombreComponente(const QString &pustNombre) { FustNombre = pustNombre; }
    // A dataset that takes no nested fields: a packet with one raises
    // "Operation not applicable." and leaves it as it was.
    bool SinAnidados() const { return FbolSinAnidados; }
    void AsignaSinAnidados(bool pbolSinAnidados) { FbolSinAnidados = pbolSinAnidados; }

private:
    struct TFila;
    friend class TQZPaquete;

    void Reconstruye() const;
    TFila &FilaActual() const;
    void ValidaCampo(int pintCampo) const;

    TQZDefCampos FCampos;
    QList<TQZPropiedad> FPropiedades;
    std::vector<std::shared_ptr<TFila>> FFilas;
    QString FustIndice;
    TFiltro FFiltro;
    // Rows in view order (index and filter applied), rebuilt when needed.
    mutable std::vector<TFila *> FVista;
    mutable bool FbolVistaValida = false;
    mutable bool FbolEnFiltro = false;
    mutable TFila *FActual = nullptr;
    mutable int FintPos = -1;
    bool FbolEof = true;
    bool FbolBof = true;
    QString FustNombre;
    bool FbolSinAnidados = false;
};

// Text of a code page: QString to bytes and back; throws EQZError on a
// character that the code page cannot hold.
QByteArray QZCodificaTexto(const QString &pustTexto, const QByteArray &pCodigo);
QString QZDecodificaTexto(const QByteArray &pDatos, const QByteArray &pCodigo);
