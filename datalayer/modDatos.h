#pragma once
#include <QDateTime>
#include <QObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include "QZDateTime.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"

class QSqlQuery;
class TFbSentencia;
class TFbTransaccion;

// Forward-only reader: over the result of SelecSQL (valid until the module runs
// its next SelecSQL) or over rows held in memory.
class TDBXReader
{
public:
    // pToken: the reader stays valid while the token lives (empty: always).
    TDBXReader(QStringList pColumnas, QList<QVariantList> pFilas, std::weak_ptr<void> pToken = {});
    explicit TDBXReader(std::weak_ptr<QSqlQuery> pQuery);

    // Moves to the next row; false at the end or when the reader is no longer valid.
    // A failed fetch of a reader over a query raises EQZError with the server's text.
    bool Next();
    // False once the command it came from was closed (a later SelecSQL).
    bool Valido() const;
    int ColumnCount() const;
    QString ColumnName(int pintIndice) const;
    // Column index by name (letters in any case); -1 when there is none.
    int IndiceColumna(const QString &pustNombre) const;
    // The column's declared type (a decimal without scale as an integer); in-memory
    // rows: the type of the column's first non-null value, invalid when all are null.
    QMetaType ColumnType(int pintIndice) const;
    QVariant Valor(int pintIndice) const;
    QVariant Valor(const QString &pustNombre) const;
    bool EsNulo(int pintIndice) const { return Valor(pintIndice).isNull(); }
    // The fields as the driver declares them (types, lengths); empty for rows held in memory.
    const QSqlRecord &Registro() const { return FRegistro; }

private:
    bool FbolDeQuery = false;
    QSqlRecord FRegistro;
    bool FbolConToken = false;
    std::weak_ptr<void> FToken;
    std::weak_ptr<QSqlQuery> FQuery;
    QStringList FColumnas;
    QList<QMetaType> FTipos;
    QList<QVariantList> FFilas;
    int FintFila = -1;
};

using TDBXReaderPtr = std::unique_ptr<TDBXReader>;

// The columns and the rows of a reader, read whole.
struct TFilasLector
{
    QStringList Columnas;
    QList<QVariantList> Filas;
};

// Reads the rest of the reader; a failed fetch raises EQZError with the server's text,
// so that a partial result never passes for a whole one.
TFilasLector LeeFilasLector(TDBXReader &pLector);

// A command of its own (SelecSQLNested); unaffected by SelecSQL.
class TDBXCommand
{
public:
    // Runs the prepared text as a query; none with the error text on failure.
    TDBXReaderPtr ExecuteQuery(QString &pustError);
    const QString &Texto() const { return FustTexto; }

private:
    friend class TfrmModDatos;
    class TfrmModDatos *FModulo = nullptr;
    std::shared_ptr<QSqlQuery> FQuery;
    QString FustTexto;
};

// A transaction begun by IniciaTransaccion.
class TDBXTransaction
{
public:
    int Conexion() const { return FintConexion; }

private:
    friend class TfrmModDatos;
    int FintConexion = -1;
};

// How IniciaTransaccion and TerminaTransaccion treat a transaction left open.
enum class TModoTransaccion {
    mtVigilada, // rolls back, closes, tells the user and ends the program
    mtServicio  // begins nothing and leaves the open one alone (worker threads)
};

// One statement recorded by the test seam.
struct TSentenciaGrabada
{
    QString ustConexion;
    QString ustSQL;
    QVariantList Valores;
};

// The gateway to one database: six connections, one open at a time.
class TfrmModDatos : public QObject
{
    Q_OBJECT
public:
    explicit TfrmModDatos(QObject *pOwner = nullptr, TModoTransaccion pModo = TModoTransaccion::mtVigilada);
    ~TfrmModDatos() override;

    // Names of the six connections, as CurrConnectionName answers them.
    static const QString cnxOtras, cnxMSQLSvr, cnxFireBird, cnxOracle, cnxMariaDB, cnxMySQL;

    bool AbreConx(const QString &pustNomServidor, const QString &pustNombreBD, const QString &pustUsuario,
                  const QString &pustContrasenia, int pintCveProveedor, QString &pustError);
    void CierraConexiones();

    // Name of the first open connection (cnxMSQLSvr, cnxOracle, cnxFireBird, cnxMariaDB,
    // cnxMySQL, cnxOtras); empty when none is open.
    QString CurrConnectionName() const;
    bool Conectado() const { return !CurrConnectionName().isEmpty(); }
    // The open Qt connection (invalid while none is open or while recording).
    QSqlDatabase CurrConnection() const;

    TDBXReaderPtr SelecSQL(const QString &pustSQL, QString &pustError);
    // A prepared command of its own; on a failed prepare it comes back with the error text.
    std::unique_ptr<TDBXCommand> SelecSQLNested(const QString &pustSQL, QString &pustError);
    // A query with "?" parameters bound to pValores (none: run as it stands), read whole;
    // raises EQZError with the server's text.
    TFilasLector LeeFilas(const QString &pustSQL, const QVariantList &pValores);
    // The whole result read into an in-memory reader (replaces what pDatos held).
    bool SelecSQL2(const QString &pustSQL, TDBXReaderPtr &pDatos, QString &pustError);

    // A query dataset on this module with that text, not opened, owned by pAOwnerDataSet
    // (or by the caller when none).
    class TSQLDataSet *CargaTab(const QString &pustSQL, QString &pustError, QObject *pAOwnerDataSet);

    bool EjecutaSQL(const QString &pustSQL, QString &pustError, const QVariantList &pLstParam = {});
    bool EjecutaSQL(const QString &pustSQL, QString &pustError, const TArrValoresTiposDatos &pArrVal);
    // Rows changed by the last successful EjecutaSQL (-1 when the engine does not say;
    // while recording, the number of rows of the matching script, else 1).
    int FilasAfectadas() const { return FintFilasAfectadas; }

    // The lookups raise EQZError; their texts (names, conditions) are code's own text.
    QVariant GetValor(const QString &pustNomTabla, const QString &pustNomCampo, const QString &pustWhere);
    // The same with pValores bound to the "?" of pustWhere (its one column is the value).
    QVariant GetValor(const QString &pustNomTabla, const QString &pustNomCampo, const QString &pustWhere,
                      const QVariantList &pValores);
    QVariant GetValorFunSQL(const QString &pustNomTabla, const QString &pustFuncion, const QString &pustWhere);
    bool ExisteTabla(const QString &pustNombreTabla);
    bool ExisteCampo(const QString &pustNombreTabla, const QString &pustNombreCampo);
    // pvarValoresCamposLlave: one value or a QVariantList, written as plain text.
    bool ExisteRegistro(const QString &pustNombreTabla, const QString &pustNombreCamposLlave,
                        const QVariant &pvarValoresCamposLlave);
    int GetVersionOracle();
    // True when the server folds the case of database and table names
    // (@@lower_case_table_names not 0); asked once per opening, through SelecSQL.
    bool NombresSinMayusculas();

    TDBXTransaction *IniciaTransaccion();
    void TerminaTransaccion(TDBXTransaction *&pTransFin, bool pbolCommit);
    bool EnTransaccion() const;

    static QString ReemplazaCaracteresRaros(const QString &pustInstruccionSQL, const QString &pustNombreCnx);
    // A reader over a JSON table text ("table" descriptors, then one array per column).
    static TDBXReaderPtr JsonStrToDbxReader(const QString &pustValor);
    static QString JsonParseValue(const QString &pustValor);
    static QVariant EncuentraValReader(const QVariant &pValor);

    // ODBC connection text of engines 0 and 1 (the password as given).
    static QString CadenaConexionODBC(int pintCveProveedor, const QString &pustNomServidor,
                                      const QString &pustNombreBD, const QString &pustUsuario,
                                      const QString &pustContrasenia);

    // Dialect fragments for the module's engine code and current connection.
    TDialectoSQL Dialecto() const { return TDialectoSQL(intCveProveedor, CurrConnectionName()); }
    QString SQLFecha(TDateTime pfecha) const { return Dialecto().SQLFecha(pfecha); }
    QString SQLFechaHrMinSS(TDateTime pfecha) const { return Dialecto().SQLFechaHrMinSS(pfecha); }
    QString SQLUpper(const QString &pstrNomCampo) const { return Dialecto().SQLUpper(pstrNomCampo); }
    QString UnionConBlob(const QString &pustSQL1, const QString &pustSQL2) const
    {
        return Dialecto().UnionConBlob(pustSQL1, pustSQL2);
    }
    QString TopSelect(int pintTopN, int pintCveProveedor, const QString &ustSQLFinal) const
    {
        return Dialecto().TopSelect(pintTopN, pintCveProveedor, ustSQLFinal);
    }
    QString SQLRecuperarTablas(int pIntProveedor) const { return TDialectoSQL::SQLRecuperarTablas(pIntProveedor); }
    QString AgregaDiasAFechas(const QString &pustCampoFecha, qint16 pintNumDias) const
    {
        return Dialecto().AgregaDiasAFechas(pustCampoFecha, pintNumDias);
    }
    QString DiasEntreFechas(const QString &pustFechaInicio, const QString &pustFechaFin, bool pbInicioEsCampo,
                            bool pbFinEsCampo) const
    {
        return Dialecto().DiasEntreFechas(pustFechaInicio, pustFechaFin, pbInicioEsCampo, pbFinEsCampo);
    }
    QString ToFechaCampoOValor(const QString &pustFecha, bool pbEsCampo) const
    {
        return Dialecto().ToFechaCampoOValor(pustFecha, pbEsCampo);
    }
    QString ToCharSQLCampo(const QString &pstrNomCampo, int pLongCadena) const
    {
        return Dialecto().ToCharSQLCampo(pstrNomCampo, pLongCadena);
    }
    QString CastSQLStr(const QString &pustText, int pintLongString) const
    {
        return Dialecto().CastSQLStr(pustText, pintLongString);
    }
    QString CastSQLDecimal(const QString &pustText, int pintLongString, int pintPresision) const
    {
        return Dialecto().CastSQLDecimal(pustText, pintLongString, pintPresision);
    }
    QString CastSQLBlob(const QString &pustVal) const { return Dialecto().CastSQLBlob(pustVal); }
    QString ConcatenaSQLStr(const QStringList &pCadenas) const { return Dialecto().ConcatenaSQLStr(pCadenas); }
    QString IsNullSQLStr(const QString &pustNombreCampo, const QString &pustValorDefault) const
    {
        return Dialecto().IsNullSQLStr(pustNombreCampo, pustValorDefault);
    }
    QString llenaConCeros(const QString &pustCampo, qint16 intNumCeros) const
    {
        return Dialecto().llenaConCeros(pustCampo, intNumCeros);
    }
    QString ComodinLike() const { return TDialectoSQL::ComodinLike(); }

    // Keeps the prepared statements of the open connection for reuse, keyed by their text,
    // the 64 most recently used; on Firebird they run on the client API, a transaction of
    // IniciaTransaccion in read committed and a lone query in a read-only read-committed one
    // of its own. Kept statements end with LiberaSentencias and when the connection closes (a
    // kept Firebird statement blocks DDL on its table): for a module that runs no DDL meanwhile.
    // Switched on only while no transaction is open (false, and nothing changes, otherwise).
    bool UsaSentenciasPreparadas(bool pbolUsa);
    void LiberaSentencias();
    bool UsaSentencias() const { return FbolSentencias; }
    // True on the engines whose repeated statements take bound values in place of literals
    // (Firebird, MariaDB, MySQL); SQL Server and Oracle keep their literal texts.
    bool ValoresEnlazados() const;
    // True while statements run on Firebird's client API (kept statements on an open Firebird connection).
    bool SentenciasNativas() const { return Nativo(); }

    // Allow a new transaction while one is open (read by the service's mode only).
    bool bolUsarMultipleTrans = false;
    // Engine code of the last opening.
    int intCveProveedor = INT_PRV_BD_SQLSRV;
    TModoTransaccion ModoTransaccion() const { return FModo; }

    // ---- Test seams ----
    // Record statements instead of running them (set before AbreConx): openings
    // connect nothing, statements are answered by the scripts below.
    void ActivaGrabacion(bool pbolActiva = true) { FbolGrabando = pbolActiva; }
    bool Grabando() const { return FbolGrabando; }
    const QList<TSentenciaGrabada> &SentenciasGrabadas() const { return FGrabadas; }
    QStringList TextosGrabados() const;
    void LimpiaGrabacion() { FGrabadas.clear(); }
    // Trace: statements of a real connection are recorded as they run (into the
    // same list) and run as usual.
    void ActivaTraza(bool pbolActiva = true) { FbolTraza = pbolActiva; }
    // Parameters of the last opening, "Key=value" (passwords masked).
    const QStringList &ParametrosConexion() const { return FParamsConexion; }
    // Scripted answers, first match wins (pattern: regular expression, any case).
    void GuionFilas(const QString &pustPatron, const QStringList &pColumnas, const QList<QVariantList> &pFilas);
    void GuionValor(const QString &pustPatron, const QVariant &pValor);
    void GuionError(const QString &pustPatron, const QString &pustError);
    // The n-th statement (from 1) that matches fails with the error; real or recorded.
    // Transactions are seen as "BEGIN TRANSACTION", "COMMIT" and "ROLLBACK".
    void FallaEnesima(const QString &pustPatron, int pintN, const QString &pustError);
    void AsignaReloj(std::function<QDateTime()> pReloj) { FReloj = std::move(pReloj); }
    QDateTime Ahora() const { return FReloj ? FReloj() : QDateTime::currentDateTime(); }
    // The action that ends the program (default: the application's event loop quits).
    void AsignaTerminaPrograma(std::function<void()> pTermina) { FTermina = std::move(pTermina); }
    // Statements the kept-statement cache has prepared since the module was made.
    int SentenciasPreparadasPorCache() const { return FintPreparadas; }

private:
    friend class TDBXCommand;
    struct TGuion
    {
        QRegularExpression Patron;
        QStringList Columnas;
        QList<QVariantList> Filas;
        QString ustError;
    };
    struct TFalla
    {
        QRegularExpression Patron;
        int intN = 0;
        int intVistas = 0;
        QString ustError;
    };

    QString NombreQt(int pintConexion) const;
    int IndiceConexion(int pintCveProveedor) const;
    int ConexionActual() const;
    void AbreConexion(int pintConexion, int pintCveProveedor, const QString &pustNomServidor,
                      const QString &pustNombreBD, const QString &pustUsuario, const QString &pustContrasenia);
    void CierraConexion(int pintConexion);
    // Test seam: records the text and throws a scripted or injected error.
    const TGuion *Registra(const QString &pustSQL, const QVariantList &pValores = {});
    TDBXReaderPtr ReaderGuion(const TGuion *pGuion, std::weak_ptr<void> pToken = {}) const;
    void EjecutaTexto(const QString &pustSQL, const TArrValoresTiposDatos *pArrVal, const QVariantList *pLstParam);
    QVariant ValorUnico(const QString &pustSQL, const QString &pustColumna);
    void Guardia(const QString &pustMensaje);
    bool TransaccionAbierta(int pintConexion) const;

    struct TSentencias;
    bool Nativo() const;
    // Kept, or prepared in pTrans (none: a read-only transaction of its own).
    TFbSentencia &SentenciaFb(const QString &pustSQL, TFbTransaccion *pTrans);
    TFbTransaccion &LecturaFb();
    // A kept statement run on the client API and read whole.
    TFilasLector LeeFilasFb(const QString &pustSQL, const QVariantList &pValores);
    QSqlQuery &ConsultaPreparada(const QString &pustSQL);

    TModoTransaccion FModo;
    QString FustPrefijo;
    bool FbolSentencias = false;
    int FintPreparadas = 0;
    std::unique_ptr<TSentencias> FSentencias;
    std::unique_ptr<TFbTransaccion> FFbTrans;
    // Lone queries of kept statements read in one read-only read-committed transaction,
    // ended with the statements.
    std::unique_ptr<TFbTransaccion> FFbLectura;
    bool FbolAbierta[6] = {};
    bool FbolEnTrans[6] = {};
    int FintCurrSQLCn = -1;
    int FintFilasAfectadas = -1;
    // -1 not asked yet on this opening, else 0 or 1.
    int FintSinMayusculas = -1;
    std::shared_ptr<QSqlQuery> cmdSelecSQL;
    // Readers held in memory (recorded, SQL Server) end with it at the next SelecSQL.
    std::shared_ptr<int> FTokenSelec;
    std::unique_ptr<TDBXTransaction> ptrnActual;

    bool FbolGrabando = false;
    bool FbolTraza = false;
    QList<TSentenciaGrabada> FGrabadas;
    QStringList FParamsConexion;
    QList<TGuion> FGuiones;
    QList<TFalla> FFallas;
    std::function<QDateTime()> FReloj;
    std::function<void()> FTermina;
};

// Kept statements for one operation (a pass, a movement, a run): switched on, when no
// transaction is open and they are not on already, for the life of the object and then
// released. Every statement of the operation runs in the caller's transaction.
class TSentenciasDeOperacion
{
public:
    explicit TSentenciasDeOperacion(TfrmModDatos *pModulo)
    {
        if (pModulo && !pModulo->UsaSentencias() && pModulo->UsaSentenciasPreparadas(true))
            FModulo = pModulo;
    }
    ~TSentenciasDeOperacion() { Libera(); }
    TSentenciasDeOperacion(const TSentenciasDeOperacion &) = delete;
    TSentenciasDeOperacion &operator=(const TSentenciasDeOperacion &) = delete;
    // Ends them early (before DDL on the operation's tables).
    void Libera()
    {
        if (FModulo)
            FModulo->UsaSentenciasPreparadas(false);
        FModulo = nullptr;
    }

private:
    TfrmModDatos *FModulo = nullptr;
};

// A query dataset (CargaTab): the text runs when it is opened, on a command of its
// own, and its rows are then held in memory.
class TSQLDataSet : public QObject
{
    Q_OBJECT
public:
    explicit TSQLDataSet(QObject *pOwner = nullptr) : QObject(pOwner) {}
    TfrmModDatos *Conexion = nullptr;
    QString CommandText;
    bool Abre(QString &pustError);
    bool Activo() const { return FDatos != nullptr; }
    // The rows read by Abre (none while closed).
    TDBXReader *Datos() const { return FDatos.get(); }
    void Cierra() { FDatos.reset(); }

private:
    TDBXReaderPtr FDatos;
};

// The default connection module of a program that creates one at start; the library never does.
extern TfrmModDatos *frmModDatos;
