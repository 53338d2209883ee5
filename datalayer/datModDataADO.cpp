/*
 * Opens databases through Qt SQL and answers queries with in-memory datasets. Abre_BaseDatos
 * checks the parameters and hands them to Conecta, which reaches SQL Server and Oracle over ODBC
 * and an Access file through a read-only SQLite copy staged by Prepara. Ejecuta runs the
 * statements, reads all the rows and turns them into a TQZDataSet, so a result outlives its
 * cursor. In recording mode no database is touched: statements are logged in FGrabadas and
 * answered from scripts added beforehand. The query methods on AdoCn share the two queries
 * CargaTablaADO and ConsultaADO, so a new call replaces the result of an earlier one.
 */
#include "datModDataADO.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTemporaryDir>
#include <atomic>
#include <sqlite3.h>
#include "PreparaAccess.h"
#include "QZError.h"
#include "QZRecordsetADO.h"
#include "datModDatosLogIn.h"
#include "modDatos.h"

namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("TdatModDataADO", pTexto); }

// These strings are compared with Params.Provider exactly, case included, so a caller must pass
// the same spelling that RegresaOLEProvider returns.
const QString PRV_JET = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
const QString PRV_SQLSRV = QStringLiteral("SQLOLEDB.1");
const QString PRV_ORACLE = QStringLiteral("OraOLEDB.Oracle.1");

// Qt keeps connections in one registry by name, and adding a name twice replaces the earlier
// connection. The counter gives each TADOConnection its own name, ado_1, ado_2 and so on, and is
// atomic so that objects built in different threads do not share one.
QString NombreConexion()
{
    static std::atomic<int> n{0};
    return QStringLiteral("ado_%1").arg(++n);
}

// ODBC's SQL_BIT.
constexpr int SQL_TIPO_BIT = -7;

// Why a statement failed, as the engine says it.
QString TextoError(const QSqlError &e)
{
    // The engine's own message goes first and Qt's wording is the fallback. The result can still
    // be empty, which Conecta covers with a text of its own.
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

// Compares the 16-byte header that begins a SQLite 3 database: 15 characters and a zero byte. The
// explicit length keeps that zero in the comparison. A file that is missing, unreadable or shorter
// than 16 bytes gives false.
bool EsSQLite(const QString &pustArchivo)
{
    QFile f(pustArchivo);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// How one column of a result comes back.
enum class TLectura { Tal, SiNo, FechaDia, FechaTexto, Entero, Doble, Texto, Bytes };

// Brings a driver's value to the one form used in the datasets. A null comes back as an invalid
// QVariant whatever the reading, so the conversions below never turn it into 0, false or an empty
// text.
QVariant Convierte(const QVariant &v, TLectura pLectura)
{
    if (v.isNull())
        return {};
    switch (pLectura) {
    case TLectura::SiNo:
        // Any nonzero number is true: the staged copy stores yes as -1, while an ODBC bit gives 1.
        return v.toLongLong() != 0;
    case TLectura::FechaDia:
        return TDateTimeAQDateTime(v.toDouble());
    case TLectura::FechaTexto:
        return v.typeId() == QMetaType::QDateTime ? v : QVariant(QDateTime::fromString(v.toString(), Qt::ISODate));
    case TLectura::Entero:
        return v.toLongLong();
    case TLectura::Doble:
        return v.toDouble();
    case TLectura::Texto:
        return v.toString();
    case TLectura::Bytes:
        return v.toByteArray();
    case TLectura::Tal:
        break;
    }
    // Without a declared type, integers of any width are widened to 64 bits. TipoCampo relies on
    // it: it knows only LongLong, so an Int left as it is would make a text column.
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::ULongLong: case QMetaType::Char:
    case QMetaType::UChar: case QMetaType::SChar:
        return v.toLongLong();
    default:
        return v;
    }
}

// A declared reading decides the field type by itself. Only Tal looks at the sample, the first
// value of the column that is not null, already passed through Convierte; a column with nothing
// but nulls has no sample and becomes WideString.
TQZTipoCampo TipoCampo(TLectura pLectura, const QVariant &pMuestra)
{
    switch (pLectura) {
    case TLectura::SiNo: return TQZTipoCampo::Boolean;
    case TLectura::FechaDia: case TLectura::FechaTexto: return TQZTipoCampo::DateTime;
    case TLectura::Entero: return TQZTipoCampo::Largeint;
    case TLectura::Doble: return TQZTipoCampo::Float;
    case TLectura::Texto: return TQZTipoCampo::WideString;
    case TLectura::Bytes: return TQZTipoCampo::VarBytes;
    case TLectura::Tal: break;
    }
    switch (pMuestra.typeId()) {
    case QMetaType::Bool: return TQZTipoCampo::Boolean;
    case QMetaType::LongLong: return TQZTipoCampo::Largeint;
    case QMetaType::Double: return TQZTipoCampo::Float;
    case QMetaType::QDateTime: return TQZTipoCampo::DateTime;
    case QMetaType::QDate: return TQZTipoCampo::Date;
    case QMetaType::QByteArray: return TQZTipoCampo::VarBytes;
    default: return TQZTipoCampo::WideString;
    }
}

// The family's old access files and database extension.
bool DatosFamilia(TTipoPadre pSistPadre, QString &pustExtAcceso, QString &pustExtBD, int &pintTipoBD)
{
    // The access extension has no dot because it is compared with QFileInfo::suffix, while the
    // database extension keeps its dot because it is cut from the end of a name. For another
    // family the outputs stay untouched and the result is false.
    switch (pSistPadre) {
    case fQZ: pustExtAcceso = QStringLiteral("yq9"); pustExtBD = QStringLiteral(".Q91"); pintTipoBD = 2; return true;
    case fKEB: pustExtAcceso = QStringLiteral("ykb"); pustExtBD = QStringLiteral(".K01"); pintTipoBD = 3; return true;
    case fDWO: pustExtAcceso = QStringLiteral("ykd"); pustExtBD = QStringLiteral(".D01"); pintTipoBD = 4; return true;
    default: return false;
    }
}

// Takes the file name out of a path with either kind of slash and drops the family's extension,
// ignoring case: C:\Datos\Empresa.q91 with .Q91 gives Empresa. A name with another extension is
// kept whole. With no slash, lastIndexOf gives -1 and mid(0) keeps the full text.
QString RecuperaNomSinExt(const QString &pustArchivoDB, const QString &pustExtBD)
{
    QString nombre = QString(pustArchivoDB).replace(QLatin1Char('\\'), QLatin1Char('/'));
    nombre = nombre.mid(nombre.lastIndexOf(QLatin1Char('/')) + 1);
    if (nombre.endsWith(pustExtBD, Qt::CaseInsensitive))
        nombre.chop(pustExtBD.size());
    return nombre;
}

} // namespace

// ---- Provider names and connection strings ----

QString RegresaOLEProvider(int pintProveedor)
{
    switch (pintProveedor) {
    case INT_PRV_ADO_SQLSRV: return PRV_SQLSRV;
    case INT_PRV_ADO_ACCESS: return PRV_JET;
    case INT_PRV_ADO_ORACLE: return PRV_ORACLE;
    default: return {};
    }
}

// An empty result means that the parameters cannot be used: an unknown provider, or a Jet file
// that does not exist. Abre_BaseDatos stops on it. The values go in through a single arg call, so
// a percent sign followed by a digit inside a password is not taken for another placeholder.
QString Crea_ConnectionString(const TConnectionParams &Params)
{
    if (Params.Provider == PRV_JET) {
        if (!QFileInfo(RutaLocalADO(Params.Data_Source)).isFile())
            return {};
        return QStringLiteral("Provider=%1;User ID=%2;Data Source=%3;Jet OLEDB:Database Password=%4;")
            .arg(Params.Provider, Params.User_ID, Params.Data_Source, Params.Password);
    }
    if (Params.Provider == PRV_SQLSRV)
        return QStringLiteral("Provider=%1;Password=%2;Persist Security Info=True;User ID=%3;Initial Catalog=%4;Data Source=%5;")
            .arg(Params.Provider, Params.Password, Params.User_ID, Params.Ini_Catalog, Params.Data_Source);
    if (Params.Provider == PRV_ORACLE)
        return QStringLiteral("Provider=%1;Password=%2;Persist Security Info=True;User ID=%3;Extended Properties=\"plsqlrset=1\";"
                              "Data Source=%4;OPTION=35;SPPrmsLOB=True;FetchSize=40;")
            .arg(Params.Provider, Params.Password, Params.User_ID, Params.Data_Source);
    return {};
}

// Finds the file that a Windows path means on a file system that distinguishes case. Slashes are
// turned first, and if the path exists as written it is returned at once. Otherwise it is walked
// part by part: for /datos/CONEXION/a.dat with a folder Conexion on disk, the second step swaps in
// Conexion and the walk goes on from there.
QString RutaLocalADO(const QString &pustRuta)
{
    QString ruta = QString(pustRuta).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ruta.isEmpty() || QFileInfo::exists(ruta))
        return ruta;
    const bool absoluta = ruta.startsWith(QLatin1Char('/'));
    // For a relative path this stays empty until the first part is found, so the search starts in
    // the current folder but the result carries no leading dot.
    QString actual = absoluta ? QStringLiteral("/") : QString();
    for (const QString &parte : ruta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QDir dir(actual.isEmpty() ? QStringLiteral(".") : actual);
        QString hallada;
        // An exact match wins over one that differs in case, which matters where two entries
        // differ only in that.
        if (QFileInfo::exists(dir.filePath(parte))) {
            hallada = parte;
        } else {
            const QStringList entradas = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &e : entradas)
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    hallada = e;
                    break;
                }
        }
        // If a part is not found, the whole path is returned as it was given, with its slashes
        // turned, so that the caller's own existence check fails on the name the user knows.
        if (hallada.isEmpty())
            return ruta;
        actual = actual.isEmpty() ? hallada : QDir(actual).filePath(hallada);
    }
    return actual;
}

// ---- The staged form ----

QString TFormaPreparadaJet::Declaracion(const TColumnaJet &pColumna)
{
    // These names are a contract with TipoDeclarado, which reads them back from a result to
    // recover the Jet type; a type added here needs its entry there too. NOCASE makes comparisons
    // and sorting ignore the case of ASCII letters.
    switch (pColumna.tipo) {
    case TTipoJet::Texto: return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(pColumna.intLongitud);
    // LONGTEXT, Jet's other name of MEMO: a bare MEMO would let SQLite turn a text such as "007" into a number.
    case TTipoJet::Memo: return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case TTipoJet::Entero: return QStringLiteral("LONG");
    case TTipoJet::Doble: return QStringLiteral("DOUBLE");
    case TTipoJet::FechaHora: return QStringLiteral("DATETIME");
    case TTipoJet::SiNo: return QStringLiteral("YESNO");
    case TTipoJet::Binario: return QStringLiteral("LONGBINARY");
    }
    return {};
}

bool TFormaPreparadaJet::TipoDeclarado(const QString &pustDeclarado, TTipoJet &pTipo)
{
    // Keeps the first word without its length, so TEXT(50) COLLATE NOCASE gives TEXT(50) and then
    // TEXT. For a name that is not in the map the result is false and pTipo is left alone.
    const QString t = pustDeclarado.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0).toUpper();
    static const QMap<QString, TTipoJet> tipos{{QStringLiteral("TEXT"), TTipoJet::Texto},
                                               {QStringLiteral("LONGTEXT"), TTipoJet::Memo},
                                               {QStringLiteral("MEMO"), TTipoJet::Memo},
                                               {QStringLiteral("LONG"), TTipoJet::Entero},
                                               {QStringLiteral("DOUBLE"), TTipoJet::Doble},
                                               {QStringLiteral("DATETIME"), TTipoJet::FechaHora},
                                               {QStringLiteral("YESNO"), TTipoJet::SiNo},
                                               {QStringLiteral("LONGBINARY"), TTipoJet::Binario}};
    const auto it = tipos.constFind(t);
    if (it == tipos.constEnd())
        return false;
    pTipo = it.value();
    return true;
}

// Gives the stored form of a value, the inverse of what Convierte reads: dates as a day count in a
// double, yes as -1 and no as 0. A date that already comes as a double is taken to be such a count
// and passes unchanged.
QVariant TFormaPreparadaJet::ValorGuardado(TTipoJet pTipo, const QVariant &pValor)
{
    if (pValor.isNull())
        return {};
    switch (pTipo) {
    case TTipoJet::FechaHora:
        return pValor.typeId() == QMetaType::Double ? pValor : QVariant(QDateTimeATDateTime(pValor.toDateTime()));
    case TTipoJet::SiNo: return pValor.toBool() ? -1 : 0;
    case TTipoJet::Entero: return pValor.toLongLong();
    case TTipoJet::Doble: return pValor.toDouble();
    case TTipoJet::Binario: return pValor.toByteArray();
    default: return pValor.toString();
    }
}

void TFormaPreparadaJet::CreaTabla(QSqlDatabase &pDb, const QString &pustTabla, const QList<TColumnaJet> &pColumnas)
{
    QStringList defs;
    // Quotes inside a name are doubled, so that a"b becomes "a""b" and stays one identifier. Names
    // with spaces or reserved words work for the same reason.
    for (const TColumnaJet &c : pColumnas)
        defs << QStringLiteral("\"%1\" %2").arg(QString(c.ustNombre).replace(u'"', QStringLiteral("\"\"")), Declaracion(c));
    QSqlQuery q(pDb);
    if (!q.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(QString(pustTabla).replace(u'"', QStringLiteral("\"\"")),
                                                               defs.join(QStringLiteral(", ")))))
        throw EQZError(TextoError(q.lastError()));
}

// Values are matched to columns by position, so both lists must follow the order used in
// CreaTabla. A row shorter than the columns is filled with nulls, because value(i) past the end
// gives an invalid QVariant; values beyond the last column are ignored.
void TFormaPreparadaJet::InsertaFila(QSqlDatabase &pDb, const QString &pustTabla, const QList<TColumnaJet> &pColumnas,
                                     const QVariantList &pValores)
{
    QStringList marcas;
    for (int i = 0; i < pColumnas.size(); ++i)
        marcas << QStringLiteral("?");
    QSqlQuery q(pDb);
    if (!q.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)")
                       .arg(QString(pustTabla).replace(u'"', QStringLiteral("\"\"")), marcas.join(u','))))
        throw EQZError(TextoError(q.lastError()));
    for (int i = 0; i < pColumnas.size(); ++i)
        q.addBindValue(ValorGuardado(pColumnas[i].tipo, pValores.value(i)));
    if (!q.exec())
        throw EQZError(TextoError(q.lastError()));
}

// ---- Connection and queries ----

TADOConnection::TADOConnection() : FustNombre(NombreConexion()) {}

TADOConnection::~TADOConnection() { Close(); }

// Returns the object to its unconnected state and can be called at any time, also before a first
// connection. ConnectionString keeps its last text.
void TADOConnection::Close()
{
    if (QSqlDatabase::contains(FustNombre)) {
        // The temporary handle dies at the end of this statement, before removeDatabase; Qt warns
        // that a connection is still in use if a handle to it is alive at that point.
        QSqlDatabase::database(FustNombre, false).close();
        QSqlDatabase::removeDatabase(FustNombre);
    }
    FbolConectada = false;
    FbolGrabada = false;
    FintProveedor = -1;
}

// Takes a clone of the other query's data and starts without a filter of its own. If the origin is
// closed, this query ends up without data too.
void TADOQuery::Clone(const TADOQuery &pOrigen)
{
    FDatos = pOrigen.FDatos ? pOrigen.FDatos->Clona() : nullptr;
    FbolFiltrada = false;
    FFiltro = nullptr;
}

std::unique_ptr<TQZDataSet> TADOQuery::CreaClon() const { return FDatos ? FDatos->Clona() : nullptr; }

void TADOQuery::AsignaFilter(TQZDataSet::TFiltro pFiltro)
{
    FFiltro = std::move(pFiltro);
    AplicaFiltro();
}

void TADOQuery::AsignaFiltered(bool pbolFiltrada)
{
    FbolFiltrada = pbolFiltrada;
    AplicaFiltro();
}

// Both setters end here, so the filter and its switch can be given in either order. Switching off
// hands the dataset an empty filter but keeps FFiltro for the next time. AbreQuery clears both, so
// a filter has to be set after opening.
void TADOQuery::AplicaFiltro()
{
    if (FDatos)
        FDatos->AsignaFiltro(FbolFiltrada ? FFiltro : TQZDataSet::TFiltro());
}

// ---- The module ----

TdatModDataADO::TdatModDataADO() = default;

// The queries are closed before the connections.
TdatModDataADO::~TdatModDataADO()
{
    CargaTablaADO.Close();
    ConsultaADO.Close();
    AdoCn.Close();
    ADOCnAux.Close();
}

// Adds a scripted answer for recording mode. The pattern ignores case and may match anywhere in
// the statement. Ejecuta takes the first script that matches, in the order they were added, so a
// specific pattern must be added before a general one.
void TdatModDataADO::GuionFilas(const QString &pustPatron, const QStringList &pColumnas,
                                const QList<QVariantList> &pFilas)
{
    FGuiones.append({QRegularExpression(pustPatron, QRegularExpression::CaseInsensitiveOption), pColumnas, pFilas, {}});
}

// The text must not be empty: Ejecuta tells an error script from a row script by it, and an empty
// one would answer with a dataset without columns.
void TdatModDataADO::GuionError(const QString &pustPatron, const QString &pustError)
{
    FGuiones.append({QRegularExpression(pustPatron, QRegularExpression::CaseInsensitiveOption), {}, {}, pustError});
}

// Returns the SQLite file to open for a database, staging each one once. A file that is already
// SQLite is used in place; any other is converted into a temporary folder that is created on first
// need.
QString TdatModDataADO::Prepara(const QString &pustArchivo)
{
    const QString abs = QFileInfo(pustArchivo).absoluteFilePath();
    // A copy staged for a single table holds only part of the database, so it gets its own key and
    // is not reused when another table or the whole file is asked for.
    const QString clave = FustSoloTabla.isEmpty() ? abs : abs + QLatin1Char('\n') + FustSoloTabla;
    const auto ya = FPreparados.constFind(clave);
    if (ya != FPreparados.constEnd())
        return ya.value();
    if (EsSQLite(abs)) {
        FPreparados.insert(clave, abs);
        return abs;
    }
    if (!FDirPreparado) {
        FDirPreparado = std::make_unique<QTemporaryDir>();
        if (!FDirPreparado->isValid())
            throw EQZError(Tr("No se pudo crear la carpeta temporal: %1").arg(FDirPreparado->errorString()));
    }
    // The number comes from the size of the map, which grows with each file, so copies do not
    // overwrite one another: with two entries already there the next is origen3.sqlite.
    const QString destino = FDirPreparado->filePath(QStringLiteral("origen%1.sqlite").arg(FPreparados.size() + 1));
    PreparaAccess::Prepara(pustArchivo, destino, FustSoloTabla);
    // Stored only after the staging has finished, so a conversion that throws is tried again on
    // the next call instead of leaving a broken entry.
    FPreparados.insert(clave, destino);
    return destino;
}

// Opens pCn or throws EQZError. It does not close an earlier connection of pCn, nor clean up after
// every failure: Abre_BaseDatos calls Close before and, if this throws, after.
void TdatModDataADO::Conecta(TADOConnection &pCn, const TConnectionParams &pParams)
{
    QString driver, base;
    int proveedor = INT_PRV_ADO_ACCESS;
    if (pParams.Provider == PRV_JET) {
        driver = QStringLiteral("QSQLITE");
        // Recording needs no file contents, so the conversion, which can be long, is left out.
        if (!FbolGrabando)
            base = Prepara(RutaLocalADO(pParams.Data_Source));
        FGrabadas << QStringLiteral("CONNECT ") + pParams.Data_Source;
    } else {
        driver = QStringLiteral("QODBC");
        // Whatever is not SQL Server is taken as Oracle here; Abre_BaseDatos turns unknown
        // providers away before calling.
        proveedor = pParams.Provider == PRV_SQLSRV ? INT_PRV_ADO_SQLSRV : INT_PRV_ADO_ORACLE;
        const int motor = proveedor == INT_PRV_ADO_SQLSRV ? INT_PRV_BD_SQLSRV : INT_PRV_BD_ORACLE;
        const QString catalogo = proveedor == INT_PRV_ADO_SQLSRV ? pParams.Ini_Catalog : QString();
        base = TfrmModDatos::CadenaConexionODBC(motor, pParams.Data_Source, catalogo, pParams.User_ID, pParams.Password);
        // A second string with the password masked is the one kept and logged. An empty password
        // stays empty, so the log still shows that none was given.
        FustCadenaODBC = TfrmModDatos::CadenaConexionODBC(motor, pParams.Data_Source, catalogo, pParams.User_ID,
                                                          pParams.Password.isEmpty() ? QString() : QStringLiteral("****"));
        FGrabadas << QStringLiteral("CONNECT ") + FustCadenaODBC;
        if (!FustCadenaODBCPrueba.isEmpty())
            base = FustCadenaODBCPrueba;
    }
    pCn.FintProveedor = proveedor;
    if (FbolGrabando) {
        pCn.FbolGrabada = true;
        pCn.FbolConectada = true;
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, pCn.FustNombre);
    if (!db.isValid())
        throw EQZError(Tr("No está disponible el controlador %1.").arg(driver));
    db.setDatabaseName(base);
    // The file may be the user's own SQLite database, not just a staged copy, so it is opened
    // without write access.
    if (driver == QStringLiteral("QSQLITE"))
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const QString error = TextoError(db.lastError());
        // The local handle must be let go before the connection is removed, for the same reason as
        // in TADOConnection::Close. The error text is read earlier because it goes away with the
        // handle.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(pCn.FustNombre);
        throw EQZError(error.isEmpty() ? Tr("No se pudo abrir la base de datos.") : error);
    }
    pCn.FbolConectada = true;
}

// Parameters that give no connection string return false with pUstError untouched, and the
// connection already open in AdoConn stays as it was. Past that check the old connection is
// closed, and a failure leaves AdoConn closed with the reason in pUstError.
bool TdatModDataADO::Abre_BaseDatos(TADOConnection &AdoConn, const TConnectionParams &Params, QString &pUstError)
{
    const QString cadena = Crea_ConnectionString(Params);
    if (cadena.isEmpty())
        return false;
    AdoConn.Close();
    AdoConn.ConnectionString = cadena;
    QString error;
    if (!QZCapturaError(error, [&] { Conecta(AdoConn, Params); })) {
        AdoConn.Close();
        pUstError = error;
        return false;
    }
    return AdoConn.Connected();
}

// Runs one statement and returns its rows, or an empty dataset when pbolFilas is false or the
// statement yields none. It throws EQZError on failure and never returns null. The values are
// bound by position to the question marks of the statement.
std::unique_ptr<TQZDataSet> TdatModDataADO::Ejecuta(TADOConnection &pCn, const QString &pustSQL, bool pbolFilas,
                                                    const QVariantList &pValores)
{
    FGrabadas << pustSQL;
    auto res = std::make_unique<TQZDataSet>();
    // A recorded connection answers from the scripts and ignores the bound values. A statement
    // that no script matches gets a dataset without columns or rows, not an error.
    if (pCn.FbolGrabada) {
        for (const TGuion &g : FGuiones) {
            if (!g.Patron.match(pustSQL).hasMatch())
                continue;
            if (!g.ustError.isEmpty())
                throw EQZError(g.ustError);
            for (const QString &c : g.Columnas) {
                QVariant muestra;
                // The number of fields added so far is the index of the column being built: with
                // one field in place, size is 1 and f.value(1) looks for the sample of the second
                // column. The field itself is added after this search.
                for (const QVariantList &f : g.Filas)
                    if (!f.value(res->Campos().size()).isNull()) {
                        muestra = f.value(res->Campos().size());
                        break;
                    }
                res->AgregaCampo(c, TipoCampo(TLectura::Tal, Convierte(muestra, TLectura::Tal)));
            }
            for (const QVariantList &f : g.Filas) {
                res->Append();
                for (int i = 0; i < g.Columnas.size(); ++i)
                    res->AsignaValor(i, Convierte(f.value(i), TLectura::Tal));
            }
            break;
        }
        res->First();
        return res;
    }
    QSqlDatabase db = QSqlDatabase::database(pCn.FustNombre, false);
    QSqlQuery q(db);
    // Has to be set before the statement runs. The rows are read once from first to last, so the
    // driver need not keep those already passed.
    q.setForwardOnly(true);
    bool ok;
    if (pValores.isEmpty()) {
        // Without values the text goes to the engine directly, with no preparing step.
        ok = q.exec(pustSQL);
    } else {
        ok = q.prepare(pustSQL);
        for (qsizetype i = 0; ok && i < pValores.size(); ++i)
            q.bindValue(int(i), pValores.at(i));
        ok = ok && q.exec();
    }
    if (!ok)
        throw EQZError(TextoError(q.lastError()));
    if (!pbolFilas || !q.isSelect())
        return res;
    const QSqlRecord reg = q.record();
    const int n = reg.count();
    // Every column starts as Tal and keeps that reading unless its declared or driver type says
    // more.
    std::vector<TLectura> lecturas(size_t(n), TLectura::Tal);
    if (pCn.FintProveedor == INT_PRV_ADO_ACCESS) {
        // The staged copy keeps the Jet types in the declared types of its columns.
        const QVariant h = q.result()->handle();
        // For SQLite, Qt's handle is a QVariant holding the statement pointer, hence the cast to a
        // pointer to it. It is valid only while q lives.
        sqlite3_stmt *stmt = h.isValid() ? *static_cast<sqlite3_stmt *const *>(h.constData()) : nullptr;
        for (int i = 0; stmt && i < n; ++i) {
            TTipoJet tipo;
            const char *dec = sqlite3_column_decltype(stmt, i);
            // A computed column such as COUNT(*) has no declared type and gives null here. It
            // stays Tal and takes its type from its values.
            if (!dec || !TFormaPreparadaJet::TipoDeclarado(QString::fromUtf8(dec), tipo))
                continue;
            switch (tipo) {
            case TTipoJet::SiNo: lecturas[size_t(i)] = TLectura::SiNo; break;
            case TTipoJet::FechaHora: lecturas[size_t(i)] = TLectura::FechaDia; break;
            case TTipoJet::Entero: lecturas[size_t(i)] = TLectura::Entero; break;
            case TTipoJet::Doble: lecturas[size_t(i)] = TLectura::Doble; break;
            case TTipoJet::Binario: lecturas[size_t(i)] = TLectura::Bytes; break;
            default: lecturas[size_t(i)] = TLectura::Texto; break;
            }
        }
    } else {
        // Over ODBC only bits and date-times need a special reading; the other types arrive in a
        // form that Convierte and TipoCampo handle by value.
        for (int i = 0; i < n; ++i) {
            const QSqlField f = reg.field(i);
            if (f.typeID() == SQL_TIPO_BIT)
                lecturas[size_t(i)] = TLectura::SiNo;
            else if (f.metaType().id() == QMetaType::QDateTime)
                lecturas[size_t(i)] = TLectura::FechaTexto;
        }
    }
    // The rows are gathered before any field is created, since the type of a Tal column depends on
    // its first value that is not null, and that can be in any row.
    QList<QVariantList> filas;
    while (q.next()) {
        QVariantList f;
        for (int i = 0; i < n; ++i)
            f.append(Convierte(q.value(i), lecturas[size_t(i)]));
        filas.append(f);
    }
    // next also returns false when reading fails halfway. Without this check a cut result would
    // pass for a complete one.
    if (q.lastError().isValid())
        throw EQZError(TextoError(q.lastError()));
    for (int i = 0; i < n; ++i) {
        QVariant muestra;
        for (const QVariantList &f : filas)
            if (!f[i].isNull()) {
                muestra = f[i];
                break;
            }
        res->AgregaCampo(reg.fieldName(i), TipoCampo(lecturas[size_t(i)], muestra));
    }
    for (const QVariantList &f : filas) {
        res->Append();
        for (int i = 0; i < n; ++i)
            res->AsignaValor(i, f[i]);
    }
    res->First();
    return res;
}

// Replaces the contents of pQuery with the result of a statement on AdoCn. The previous data is
// closed first, so after a failure the query is empty and does not show old rows. pustError is
// written only on failure.
bool TdatModDataADO::AbreQuery(TADOQuery &pQuery, const QString &pustSQL, QString &pustError)
{
    pQuery.Close();
    pQuery.Connection = &AdoCn;
    pQuery.SQL = pustSQL;
    QString error;
    const bool ok = QZCapturaError(error, [&] {
        pQuery.FDatos = Ejecuta(AdoCn, pustSQL, true);
        pQuery.FbolFiltrada = false;
        pQuery.FFiltro = nullptr;
    });
    if (!ok)
        pustError = error;
    return ok && pQuery.Active();
}

// The table name and the filter become part of the SQL as they are, so the caller writes them in
// the dialect of the open provider, with SQLFecha for dates. Without a connection it returns false
// and leaves pustError untouched. The rows stay in CargaTablaADO.
bool TdatModDataADO::ObtieneDatosADO(const QString &pUstTabla, QString &pustError, const QString &pustFiltro)
{
    if (!AdoCn.Connected())
        return false;
    const QString sql = pustFiltro.isEmpty() ? QStringLiteral("SELECT * FROM %1").arg(pUstTabla)
                                             : QStringLiteral("SELECT * FROM %1 WHERE %2").arg(pUstTabla, pustFiltro);
    return AbreQuery(CargaTablaADO, sql, pustError);
}

bool TdatModDataADO::ConsultaDatosADO(const QString &pUstQuery, QString &pustError)
{
    if (!AdoCn.Connected())
        return false;
    return AbreQuery(ConsultaADO, pUstQuery, pustError);
}

// Runs a statement that returns no rows and closes ConsultaADO first, so a result still held there
// is lost. On Access it is always refused, but the statement is logged here because Ejecuta, which
// logs the others, is not reached.
bool TdatModDataADO::EjecutaSQL(const QString &pustQuery, QString &pustError)
{
    if (!AdoCn.Connected())
        return false;
    ConsultaADO.Close();
    if (AdoCn.Proveedor() == INT_PRV_ADO_ACCESS) {
        // Only the staged copy could change: the old file would not.
        FGrabadas << pustQuery;
        pustError = Tr("No es posible modificar una base de datos de Access desde este sistema.");
        return false;
    }
    QString error;
    if (!QZCapturaError(error, [&] { Ejecuta(AdoCn, pustQuery, false); })) {
        pustError = error;
        return false;
    }
    return true;
}

// Returns the first field of the first row. An invalid value can mean a failure, no rows or a null
// in the field; only a failure of the statement writes pustError. The full result stays open in
// ConsultaADO.
QVariant TdatModDataADO::ConsultaDatoADO(const QString &pUstConsulta, QString &pustError)
{
    ConsultaADO.Close();
    if (!AdoCn.Connected() || !AbreQuery(ConsultaADO, pUstConsulta, pustError))
        return {};
    TQZDataSet *d = ConsultaADO.Datos();
    if (d->IsEmpty() || d->Campos().isEmpty())
        return {};
    d->First();
    return d->Valor(0);
}

// Unlike ConsultaDatoADO, it works on the connection it is given, leaves the shared queries alone
// and lets the EQZError of a failed statement reach the caller.
QVariant TdatModDataADO::ValorConsulta(TADOConnection &pCn, const QString &pustSQL, const QVariantList &pValores)
{
    if (!pCn.Connected())
        return {};
    const std::unique_ptr<TQZDataSet> d = Ejecuta(pCn, pustSQL, true, pValores);
    if (d->IsEmpty() || d->Campos().isEmpty())
        return {};
    d->First();
    return d->Valor(0);
}

// True when at least one row is found. A failed statement also gives false and its text is not
// passed on. The result replaces whatever CargaTablaADO held.
bool TdatModDataADO::ExiteRegistro(const QString &pustNomTabla, const QString &pustNomCampo, const QString &pustWhere)
{
    if (!AdoCn.Connected())
        return false;
    const QString sql = pustWhere.isEmpty()
                            ? QStringLiteral("SELECT %1 FROM %2").arg(pustNomCampo, pustNomTabla)
                            : QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(pustNomCampo, pustNomTabla, pustWhere);
    QString error;
    return AbreQuery(CargaTablaADO, sql, error) && !CargaTablaADO.Datos()->IsEmpty();
}

// Loads the matching rows with all their fields and picks the named one from the first. No
// connection or no row gives an invalid value, while a failed statement throws: the empty error
// text is what tells a missing connection from a failure.
QVariant TdatModDataADO::GetValor(const QString &pustNomTabla, const QString &pustNomCampo, const QString &pustWhere)
{
    QString error;
    if (ObtieneDatosADO(pustNomTabla, error, pustWhere)) {
        TQZDataSet *d = CargaTablaADO.Datos();
        if (d->IsEmpty())
            return {};
        d->First();
        return d->Valor(d->IndiceCampoExiste(pustNomCampo));
    }
    if (!error.isEmpty())
        throw EQZError(error);
    return {};
}

// Writes a date as an SQL literal for the provider and drops the time of day: 45292.75, 1 January
// 2024 at 18:00, gives CONVERT(DATETIME,'2024-01-01',102) on SQL Server. Access gets a plain
// number because the staged copy stores dates as day counts. An unknown provider gives an empty
// text.
QString TdatModDataADO::SQLFecha(TDateTime DateValue, int pintIDProveedor)
{
    const QString fecha = TDateTimeAQDate(DateValue).toString(QStringLiteral("yyyy-MM-dd"));
    switch (pintIDProveedor) {
    case INT_PRV_ADO_ACCESS: return QString::number(DiaTDateTime(DateValue));
    case INT_PRV_ADO_SQLSRV: return QStringLiteral("CONVERT(DATETIME,'%1',102)").arg(fecha);
    case INT_PRV_ADO_ORACLE: return QStringLiteral("TO_Date('%1', 'yyyy-mm-dd')").arg(fecha);
    default: return {};
    }
}

// Reads the installation record of an older system from its recordset file. The output is reset
// first, so false, for a system without such a file or a file not found, leaves it with default
// values.
bool TdatModDataADO::MuestraRegistroConfig(const QString &pRutaQZ, TSistemaOrigen pSistemaOrigen,
                                           TAppConfigReg &pAppConfigReg)
{
    pAppConfigReg = TAppConfigReg();
    QString archivo;
    switch (pSistemaOrigen) {
    case soQZ9: archivo = QStringLiteral("QzMant9.dat"); break;
    case soKEB2: archivo = QStringLiteral("QzKebe.dat"); break;
    case soDWOR1: archivo = QStringLiteral("QzDwor"); break;
    default: break;
    }
    if (archivo.isEmpty())
        return false;
    const QString ruta = RutaLocalADO(pRutaQZ + QLatin1Char('/') + archivo);
    if (!QFileInfo(ruta).isFile())
        return false;
    QZCargaRecordsetADO(ruta, adodsConfig);
    pAppConfigReg.TypeAplInstalled = adodsConfig.Valor(QStringLiteral("TypeAplInstalled")).toString();
    pAppConfigReg.PathServer = adodsConfig.Valor(QStringLiteral("PathServer")).toString();
    pAppConfigReg.PathAplication = adodsConfig.Valor(QStringLiteral("PathAplication")).toString();
    const QString f = adodsConfig.Valor(QStringLiteral("DateInstalled")).toString();
    // The date is stored as digits, year first: 20240131 splits into 2024, 01 and 31. Missing or
    // non-numeric parts become 0, which makes the date invalid and throws below.
    const QDate d(f.mid(0, 4).toInt(), f.mid(4, 2).toInt(), f.mid(6, 2).toInt());
    if (!d.isValid())
        throw EQZError(Tr("La fecha de instalación \"%1\" de %2 no es válida.").arg(f, ruta));
    pAppConfigReg.DateInstalled = QDateATDateTime(d);
    adodsConfig.AsignaCampos({});
    return true;
}

// Gathers the saved connections of an older system, one row for each access file in its Conexion
// folder. It returns nullptr for an unknown family or when there are no files. The dataset belongs
// to this module: the caller must not delete it, and the next call empties and refills it.
TQZDataSet *TdatModDataADO::CargaAccesosAdo(TTipoPadre pSistPadre, const QString &pustRuta,
                                            TTipoCreaConvierte pCreaConvierte)
{
    Q_UNUSED(pCreaConvierte);
    QString extAcceso, extBD;
    int tipoBD = 0;
    if (!DatosFamilia(pSistPadre, extAcceso, extBD, tipoBD))
        return nullptr;
    const QString carpeta = RutaLocalADO(pustRuta + QStringLiteral("/Conexion"));
    QDir dir(carpeta);
    QStringList archivos;
    if (dir.exists())
        for (const QString &a : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            if (QFileInfo(a).suffix().compare(extAcceso, Qt::CaseInsensitive) == 0)
                archivos << a;
    if (archivos.isEmpty())
        return nullptr;
    // CargaCnxToDataSet
    adoConexionesQZ9.AsignaCampos({});
    const struct
    {
        const char *nombre;
        TQZTipoCampo tipo;
        int tamanio;
    } campos[] = {{"Descripcion", TQZTipoCampo::WideString, 600}, {"ProveedorID", TQZTipoCampo::Smallint, 0},
                  {"ArchivoDB", TQZTipoCampo::WideString, 600}, {"CatalogoInicial", TQZTipoCampo::WideString, 100},
                  {"UsuarioID", TQZTipoCampo::WideString, 100}, {"PasswordAdmin", TQZTipoCampo::WideString, 100},
                  {"FechaReg", TQZTipoCampo::DateTime, 0}, {"ClaveUnicaDB", TQZTipoCampo::WideString, 200},
                  {"BaseDeDatos", TQZTipoCampo::WideString, 200}, {"FullFileConexion", TQZTipoCampo::WideString, 510},
                  {"FullFileNameDB", TQZTipoCampo::WideString, 510}, {"OLEDBProveedor", TQZTipoCampo::WideString, 100},
                  {"TipoBD", TQZTipoCampo::Smallint, 0}};
    for (const auto &c : campos)
        adoConexionesQZ9.AgregaCampo(QString::fromLatin1(c.nombre), c.tipo, c.tamanio);
    for (const QString &a : archivos) {
        const QString ruta = dir.filePath(a);
        QZCargaRecordsetADO(ruta, adoTemp);
        // Only the first record of each file is used. A file without records stops the whole load
        // with an exception.
        adoTemp.First();
        if (adoTemp.Eof())
            throw EQZError(Tr("El archivo %1 no tiene ningún acceso.").arg(ruta));
        const auto texto = [&](const char *pCampo) { return adoTemp.Valor(QString::fromLatin1(pCampo)).toString(); };
        const int proveedor = adoTemp.Valor(QStringLiteral("ProveedorID")).toInt();
        const QString archivoDB = texto("ArchivoDB");
        adoConexionesQZ9.Append();
        adoConexionesQZ9.AsignaValor(QStringLiteral("Descripcion"), texto("Descripcion"));
        adoConexionesQZ9.AsignaValor(QStringLiteral("ProveedorID"), qint64(proveedor));
        adoConexionesQZ9.AsignaValor(QStringLiteral("ArchivoDB"), archivoDB);
        adoConexionesQZ9.AsignaValor(QStringLiteral("CatalogoInicial"), texto("CatalogoInicial"));
        adoConexionesQZ9.AsignaValor(QStringLiteral("UsuarioID"), texto("UsuarioID"));
        adoConexionesQZ9.AsignaValor(QStringLiteral("PasswordAdmin"), texto("PasswordAdmin"));
        adoConexionesQZ9.AsignaValor(QStringLiteral("FechaReg"), adoTemp.Valor(QStringLiteral("FechaReg")));
        adoConexionesQZ9.AsignaValor(QStringLiteral("ClaveUnicaDB"), texto("ClaveUnicaDB"));
        // An Access database has no catalogue, so its name is taken from the file; with a server
        // the initial catalogue is the name of the database.
        adoConexionesQZ9.AsignaValor(QStringLiteral("BaseDeDatos"), proveedor == INT_PRV_ADO_ACCESS
                                                                        ? RecuperaNomSinExt(archivoDB, extBD)
                                                                        : texto("CatalogoInicial"));
        adoConexionesQZ9.AsignaValor(QStringLiteral("FullFileConexion"), ruta);
        adoConexionesQZ9.AsignaValor(QStringLiteral("FullFileNameDB"), archivoDB);
        adoConexionesQZ9.AsignaValor(QStringLiteral("OLEDBProveedor"), RegresaOLEProvider(proveedor));
        adoConexionesQZ9.AsignaValor(QStringLiteral("TipoBD"), qint64(tipoBD));
    }
    // The work dataset is emptied before leaving, and the result is placed on its first row for
    // the caller to walk.
    adoTemp.AsignaCampos({});
    adoConexionesQZ9.First();
    return &adoConexionesQZ9;
}
