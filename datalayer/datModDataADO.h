#pragma once
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include "QZDataSet.h"
#include "QZDateTime.h"
#include "grConst.h"

class QTemporaryDir;
enum TTipoCreaConvierte : quint8;

// An access of the previous generation.
struct TConnectionParams
{
    QString Provider;    // OLE DB provider name
    QString Data_Source; // database file or server
    QString User_ID;
    QString Password;
    QString Ini_Catalog;
    int Proveedor = 0; // old provider code: 0 SQL Server, 3 Access, 5 Oracle
    QString RutaServidor;
};

// Installation data of an old application.
struct TAppConfigReg
{
    QString TypeAplInstalled;
    QString PathServer;
    QString PathAplication;
    TDateTime DateInstalled = 0;
};

enum TSistemaOrigen : quint8 { soQZ9 = 0, soKEB2 = 1, soDWOR1 = 2, soVRB9 = 3 };

// Old provider codes.
constexpr int INT_PRV_ADO_SQLSRV = 0;
constexpr int INT_PRV_ADO_ACCESS = 3;
constexpr int INT_PRV_ADO_ORACLE = 5;

// Provider name of an old provider code; empty for any other code.
QString RegresaOLEProvider(int pintProveedor);
// The OLE DB connection string (text only: nothing here opens it); empty for another
// provider or for an Access file that does not exist.
QString Crea_ConnectionString(const TConnectionParams &Params);
// A Windows path of an old file read with "/", each part matched without case
// when the exact name is missing.
QString RutaLocalADO(const QString &pustRuta);

// How a staged Access table declares its columns: the Jet names, so that the
// statements see the types of the old file. Date-times are day numbers from
// 1899-12-30 (REAL), Yes/No -1 and 0, and texts compare without case as Jet does.
enum class TTipoJet { Texto, Memo, Entero, Doble, FechaHora, SiNo, Binario };
struct TColumnaJet
{
    QString ustNombre;
    TTipoJet tipo = TTipoJet::Texto;
    int intLongitud = 255; // texts
};
// The one definition of the staged form, used by the staging and by test fixtures.
class TFormaPreparadaJet
{
public:
    static QString Declaracion(const TColumnaJet &pColumna);
    // Creates the table on an open SQLite connection; throws EQZError.
    static void CreaTabla(QSqlDatabase &pDb, const QString &pustTabla, const QList<TColumnaJet> &pColumnas);
    // One row; values as they come back (bool, QDateTime, qint64, QString, QByteArray, null).
    static void InsertaFila(QSqlDatabase &pDb, const QString &pustTabla, const QList<TColumnaJet> &pColumnas,
                            const QVariantList &pValores);
    static QVariant ValorGuardado(TTipoJet pTipo, const QVariant &pValor);
    // A declared type of a staged column (the first word, any case); false when it is none of them.
    static bool TipoDeclarado(const QString &pustDeclarado, TTipoJet &pTipo);
};

// The previous generation's ADO connection. ConnectionString keeps the OLE DB
// text; the connection itself is an ODBC one (SQL Server, Oracle) or the SQLite
// copy of an Access file.
class TADOConnection
{
public:
    TADOConnection();
    ~TADOConnection();
    TADOConnection(const TADOConnection &) = delete;
    TADOConnection &operator=(const TADOConnection &) = delete;

    QString ConnectionString;
    bool Connected() const { return FbolConectada; }
    void Close();
    int Proveedor() const { return FintProveedor; }

private:
    friend class TdatModDataADO;
    QString FustNombre;
    bool FbolConectada = false;
    bool FbolGrabada = false;
    int FintProveedor = -1;
};

// A query of the module: the rows of its last statement, held in memory, with
// ADO's Filter (a predicate) and Clone (the same rows, a cursor of its own).
class TADOQuery
{
public:
    TADOConnection *Connection = nullptr;
    QString SQL;
    bool Active() const { return FDatos != nullptr; }
    void Close() { FDatos.reset(); }
    // The rows (none while closed).
    TQZDataSet *Datos() const { return FDatos.get(); }
    // Makes this query a clone of the other's rows (not of its filter).
    void Clone(const TADOQuery &pOrigen);
    // A cursor over the same rows, for the caller.
    std::unique_ptr<TQZDataSet> CreaClon() const;
    void AsignaFilter(TQZDataSet::TFiltro pFiltro);
    void AsignaFiltered(bool pbolFiltrada);
    bool Filtered() const { return FbolFiltrada; }

private:
    friend class TdatModDataADO;
    void AplicaFiltro();
    std::unique_ptr<TQZDataSet> FDatos;
    TQZDataSet::TFiltro FFiltro;
    bool FbolFiltrada = false;
};

// Reads the previous generation's access files, opens its databases (Access files,
// SQL Server, Oracle) and runs reads and statements on them.
class TdatModDataADO
{
public:
    TdatModDataADO();
    ~TdatModDataADO();
    TdatModDataADO(const TdatModDataADO &) = delete;
    TdatModDataADO &operator=(const TdatModDataADO &) = delete;

    TADOConnection AdoCn;
    TADOConnection ADOCnAux;
    TADOQuery CargaTablaADO;
    TADOQuery ConsultaADO;
    TQZDataSet adoTemp;
    TQZDataSet adoConexionesQZ9;
    TQZDataSet adodsConfig;

    // The old accesses of the family found in pustRuta's "Conexion" folder, the first
    // current; nullptr for another family or when there is no file. An unreadable
    // file throws EQZError.
    TQZDataSet *CargaAccesosAdo(TTipoPadre pSistPadre, const QString &pustRuta, TTipoCreaConvierte pCreaConvierte);
    // False with an empty text when there is no connection string (another provider,
    // a missing Access file); false with the reason when it does not open.
    bool Abre_BaseDatos(TADOConnection &AdoConn, const TConnectionParams &Params, QString &pUstError);
    // Reads and statements on AdoCn; while it is not connected they give false or
    // Null and leave the text alone; a failure gives its reason in the text.
    bool ObtieneDatosADO(const QString &pUstTabla, QString &pustError, const QString &pustFiltro);
    static QString SQLFecha(TDateTime DateValue, int pintIDProveedor);
    bool ConsultaDatosADO(const QString &pUstQuery, QString &pustError);
    bool EjecutaSQL(const QString &pustQuery, QString &pustError);
    bool ExiteRegistro(const QString &pustNomTabla, const QString &pustNomCampo, const QString &pustWhere);
    // Throws EQZError with the text of a failed read.
    QVariant GetValor(const QString &pustNomTabla, const QString &pustNomCampo, const QString &pustWhere);
    // Throws EQZError when the file cannot be read.
    bool MuestraRegistroConfig(const QString &pRutaQZ, TSistemaOrigen pSistemaOrigen, TAppConfigReg &pAppConfigReg);
    QVariant ConsultaDatoADO(const QString &pUstConsulta, QString &pustError);
    // The first column of the first row of a query whose "?" markers take pValores bound,
    // on pCn (AdoCn or ADOCnAux); Null without rows or while pCn is not connected.
    // Throws EQZError with the text of a failed read.
    QVariant ValorConsulta(TADOConnection &pCn, const QString &pustSQL, const QVariantList &pValores);

    // Access files opened after this stage only that table (empty: every table), for a
    // read of one table of a large file.
    void AsignaSoloTabla(const QString &pustTabla) { FustSoloTabla = pustTabla; }

    // ---- Test seam ----
    // Every statement is recorded. While recording (set before Abre_BaseDatos),
    // openings connect nothing and statements are answered by the scripts, first
    // match wins (regular expression, any case); unanswered reads give no rows.
    void ActivaGrabacion(bool pbolActiva = true) { FbolGrabando = pbolActiva; }
    const QStringList &SentenciasGrabadas() const { return FGrabadas; }
    void LimpiaGrabacion() { FGrabadas.clear(); }
    // ODBC text of the last server opening, password masked.
    const QString &CadenaODBC() const { return FustCadenaODBC; }
    // Servers open with this ODBC text instead of the one built from the access
    // (a driver that takes no braced values, such as SQLite's).
    void AsignaCadenaODBC(const QString &pustCadena) { FustCadenaODBCPrueba = pustCadena; }
    void GuionFilas(const QString &pustPatron, const QStringList &pColumnas, const QList<QVariantList> &pFilas);
    void GuionError(const QString &pustPatron, const QString &pustError);

private:
    struct TGuion
    {
        QRegularExpression Patron;
        QStringList Columnas;
        QList<QVariantList> Filas;
        QString ustError;
    };
    void Conecta(TADOConnection &pCn, const TConnectionParams &pParams);
    QString Prepara(const QString &pustArchivo);
    // Runs the statement on the connection; the rows when pbolFilas. Throws EQZError.
    std::unique_ptr<TQZDataSet> Ejecuta(TADOConnection &pCn, const QString &pustSQL, bool pbolFilas,
                                        const QVariantList &pValores = {});
    bool AbreQuery(TADOQuery &pQuery, const QString &pustSQL, QString &pustError);

    std::unique_ptr<QTemporaryDir> FDirPreparado;
    // Access file (absolute path, and the one table when only one) -> its staged copy.
    QMap<QString, QString> FPreparados;
    QString FustSoloTabla;
    bool FbolGrabando = false;
    QStringList FGrabadas;
    QString FustCadenaODBC;
    QString FustCadenaODBCPrueba;
    QList<TGuion> FGuiones;
};
