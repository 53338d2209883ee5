#pragma once
#include <QHash>
#include <QList>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include "datModDataADO.h"

// One table of an old schema file: name, whether it lies in the picture file, columns.
struct TTablaOrigenPrueba
{
    QString ustNombre;
    bool bolImagenes = false;
    QList<TColumnaJet> Columnas;
};

// The tables of a previous-generation family as its schema file gives them.
struct TEsquemaOrigenPrueba
{
    QList<TTablaOrigenPrueba> Tablas;
    // Throws EQZError on a missing file or a bad line.
    static TEsquemaOrigenPrueba Lee(const QString &pustArchivo);
    static TEsquemaOrigenPrueba DeFamilia(TSistemaOrigen pFamilia);
    const TTablaOrigenPrueba *Tabla(const QString &pustNombre) const;
};

enum class TFormaOrigenPrueba : quint8 {
    Preparada, // the staged form of an Access file (one file, or a data and a picture file)
    Servidor   // a server's form: ISO date texts, bits 1/0, every table in one database
};

// A family's source database written from its schema file and the committed row
// files, in a temporary folder, with the attached files in a "Documentos" folder.
class TOrigenPrueba
{
public:
    // pustSinColumna "Table.Column": that column is left out of the source.
    TOrigenPrueba(TSistemaOrigen pFamilia, TFormaOrigenPrueba pForma, const QString &pustSinColumna = {});
    TOrigenPrueba(const TOrigenPrueba &) = delete;
    TOrigenPrueba &operator=(const TOrigenPrueba &) = delete;

    const TEsquemaOrigenPrueba &Esquema() const { return FEsquema; }
    // The data file (staged form: the file whose name ends in "1", or Requests.mdb).
    const QString &Archivo() const { return FustArchivo; }
    // The picture file; the data file when the family has none or in the server form.
    const QString &ArchivoImagenes() const { return FustArchivoImagenes; }
    // The access: an Access one for the staged form, a SQL Server one for the server form.
    TConnectionParams Params() const;
    // Server form: the ODBC text that opens it (TdatModDataADO::AsignaCadenaODBC).
    QString CadenaODBC() const;
    // The rows of a table in the row files.
    int Filas(const QString &pustTabla) const { return FFilas.value(pustTabla); }
    // The value of "PathRedApplication" that leads to the attached files.
    QString CarpetaRed() const { return FDir.filePath(QStringLiteral("red")) + QLatin1Char('/'); }
    // Writes that value where the old installation keeps it.
    void EscribeCarpetaRed(QSettings &pAjustes) const;
    static QString ClaveCarpetaRed();

private:
    void Escribe(const QString &pustCarpetaFilas, const QString &pustSinColumna);
    TSistemaOrigen FFamilia;
    TFormaOrigenPrueba FForma;
    TEsquemaOrigenPrueba FEsquema;
    QTemporaryDir FDir;
    QString FustArchivo;
    QString FustArchivoImagenes;
    QHash<QString, int> FFilas;
};

// The access of an Access file of the previous generation (or of its staged form).
TConnectionParams ParamsAccessPrueba(const QString &pustArchivo);

// Pictures of the old files, made when asked: "png", "jpeg", "bmp", "gif", "tiff", "wmf".
QByteArray ImagenPrueba(const QString &pustFormato);
