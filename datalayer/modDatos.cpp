/*
 * Runs SQL text against one open database at a time, on SQL Server, Oracle, Firebird, MariaDB or
 * MySQL, and hides their differences from the caller. AbreConx must come first; from then on a
 * statement has its special characters replaced, passes through Registra, which can record it,
 * script its answer or make it fail, and then goes to the Firebird client API or to a Qt query.
 * Results come back as readers that are tied to a live query or own their rows. CierraConexion
 * clears the shared open and transaction flags and the kept statements.
 */
#include "modDatos.h"
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>
#include <ibase.h>
#include <list>
#include <map>
#include "FBAyudas.h"
#include "FBSentencia.h"
#include "QZError.h"
#include "QZSettings.h"
#include "grDialAdvMessage.h"
#include "modConstLogin.h"

TfrmModDatos *frmModDatos = nullptr;

const QString TfrmModDatos::cnxOtras = QStringLiteral("cnxOtras");
const QString TfrmModDatos::cnxMSQLSvr = QStringLiteral("cnxMSQLSvr");
const QString TfrmModDatos::cnxFireBird = QStringLiteral("cnxFireBird");
const QString TfrmModDatos::cnxOracle = QStringLiteral("cnxOracle");
const QString TfrmModDatos::cnxMariaDB = QStringLiteral("cnxMariaDB");
const QString TfrmModDatos::cnxMySQL = QStringLiteral("cnxMySQL");

namespace {
// Positions in NombreCnx's table and in the FbolAbierta and FbolEnTrans flags; a new entry needs
// the same place in all of them.
enum { ixOtras, ixMSQLSvr, ixFireBird, ixOracle, ixMariaDB, ixMySQL };

const QString &NombreCnx(int pintConexion)
{
    static const QString *nombres[] = {&TfrmModDatos::cnxOtras,  &TfrmModDatos::cnxMSQLSvr,
                                       &TfrmModDatos::cnxFireBird, &TfrmModDatos::cnxOracle,
                                       &TfrmModDatos::cnxMariaDB, &TfrmModDatos::cnxMySQL};
    return *nombres[pintConexion];
}

// The order in which the current connection is looked for.
constexpr int ORDEN_CNX[] = {ixMSQLSvr, ixOracle, ixFireBird, ixMariaDB, ixMySQL, ixOtras};

// Characters that Oracle would take for something else inside a literal.
struct TCaracterRaro
{
    QChar Caracter;
    int intCodigo;
};
const TCaracterRaro ARR_CARACTERES_RAROS_ORACLE[] = {{QLatin1Char('?'), 63}};

QString TextoSinConexion()
{
    return QCoreApplication::translate("TfrmModDatos", "No hay una conexión abierta con la base de datos.");
}

// A refusal without the driver's text (Qt's Firebird driver only warns on a parameter
// mismatch) names the statement by its start.
QString TextoError(const QSqlError &pError, const QString &pustSQL = {})
{
    // The server's own text is preferred, then Qt's general text, then the start of the statement,
    // cut at 80 characters. Without pustSQL the result can be empty.
    QString t = pError.databaseText().trimmed();
    if (t.isEmpty())
        t = pError.text().trimmed();
    if (t.isEmpty() && !pustSQL.isEmpty()) {
        constexpr int LARGO_INICIO = 80;
        QString inicio = pustSQL.simplified();
        if (inicio.size() > LARGO_INICIO)
            inicio = inicio.left(LARGO_INICIO) + QStringLiteral("...");
        t = QCoreApplication::translate("TfrmModDatos", "La base de datos rechazó la instrucción sin indicar el motivo: %1")
                .arg(inicio);
    }
    return t;
}

bool EsNulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// ":name" placeholders outside quoted text and comments, in order (with pbolPosicionales also
// "?", named empty); the text comes back with "?" in their place.
QStringList Marcadores(const QString &pustSQL, QString &pustPosicional, bool pbolPosicionales = false)
{
    // A single pass copies the text and swaps each mark for "?". For "SELECT ':x' FROM T WHERE A =
    // :id" the quoted :x is copied as it stands, and the result is the one name "id" with "...
    // WHERE A = ?". A name used twice is listed twice, since each "?" needs its own value.
    QStringList nombres;
    pustPosicional.clear();
    pustPosicional.reserve(pustSQL.size());
    QChar comilla;
    for (qsizetype i = 0; i < pustSQL.size(); ++i) {
        const QChar c = pustSQL.at(i);
        if (!comilla.isNull()) {
            // A doubled quote inside a literal closes it here and the second one opens it again,
            // so the scan stays right for 'it''s :x' without a special case.
            if (c == comilla)
                comilla = QChar();
            pustPosicional += c;
            continue;
        }
        const QChar sigue = i + 1 < pustSQL.size() ? pustSQL.at(i + 1) : QChar();
        if ((c == QLatin1Char('-') && sigue == QLatin1Char('-')) || (c == QLatin1Char('/') && sigue == QLatin1Char('*'))) {
            const bool linea = c == QLatin1Char('-');
            qsizetype fin = linea ? pustSQL.indexOf(QLatin1Char('\n'), i + 2) : pustSQL.indexOf(QLatin1String("*/"), i + 2);
            fin = fin < 0 ? pustSQL.size() : fin + (linea ? 1 : 2);
            pustPosicional += QStringView(pustSQL).mid(i, fin - i);
            i = fin - 1;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            comilla = c;
            pustPosicional += c;
            continue;
        }
        if (pbolPosicionales && c == QLatin1Char('?')) {
            nombres.append(QString());
            pustPosicional += c;
            continue;
        }
        // A letter or underscore must follow the colon, so a time such as 10:30 is no mark. The
        // check of the previous character keeps out the second colon of "::", as in A::INT; the
        // first one fails because a colon follows it.
        const bool inicio = c == QLatin1Char(':') && i + 1 < pustSQL.size()
                            && (pustSQL.at(i + 1).isLetter() || pustSQL.at(i + 1) == QLatin1Char('_'))
                            && (i == 0 || pustSQL.at(i - 1) != QLatin1Char(':'));
        if (!inicio) {
            pustPosicional += c;
            continue;
        }
        qsizetype j = i + 1;
        while (j < pustSQL.size() && (pustSQL.at(j).isLetterOrNumber() || pustSQL.at(j) == QLatin1Char('_')))
            ++j;
        nombres.append(pustSQL.mid(i + 1, j - i - 1));
        pustPosicional += QLatin1Char('?');
        i = j - 1;
    }
    return nombres;
}

QMetaType TipoQt(TFieldType pTipo)
{
    switch (pTipo) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftFixedWideChar:
    case ftGuid:
    case ftOraClob:
        return QMetaType(QMetaType::QString);
    case ftSmallint:
    case ftShortint:
    case ftByte:
    case ftWord:
    case ftInteger:
    case ftAutoInc:
        return QMetaType(QMetaType::Int);
    case ftLargeint:
    case ftLongWord:
    case ftFMTBcd:
    case ftBCD:
        return QMetaType(QMetaType::LongLong);
    case ftBoolean:
        return QMetaType(QMetaType::Bool);
    case ftFloat:
    case ftCurrency:
    case ftSingle:
    case ftExtended:
        return QMetaType(QMetaType::Double);
    case ftDate:
        return QMetaType(QMetaType::QDate);
    case ftTime:
        return QMetaType(QMetaType::QTime);
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
    case ftTimeStampOffset:
        return QMetaType(QMetaType::QDateTime);
    case ftBlob:
    case ftOraBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// Turns a typed value into what the driver binds: a null keeps the type of its kind, binary kinds
// become bytes, the two string kinds become text, and date kinds accept a day number, a date or a
// date-time. Values of the other kinds go through unchanged.
QVariant ValorParametro(const TValoresTiposDatos &pValor)
{
    if (EsNulo(pValor.Valor))
        return QVariant(TipoQt(pValor.Tipo));
    const QVariant &v = pValor.Valor;
    switch (pValor.Tipo) {
    case ftBlob:
    case ftOraBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes:
        return v.toByteArray();
    case ftString:
    case ftWideString:
        return v.toString();
    case ftDate:
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
    case ftTimeStampOffset:
        // A day number (TDateTime) becomes a date-time at the edge.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Int
            || v.typeId() == QMetaType::LongLong)
            return pValor.Tipo == ftDate ? QVariant(TDateTimeAQDate(v.toDouble()))
                                         : QVariant(TDateTimeAQDateTime(v.toDouble()));
        if (v.typeId() == QMetaType::QDate && pValor.Tipo != ftDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        return v;
    default:
        return v;
    }
}

QString Enmascara(const QString &pustClave) { return pustClave.isEmpty() ? QString() : QStringLiteral("****"); }

// ODBC reads a value in braces literally, which lets it hold ";" or "="; a closing brace inside
// must be doubled. "a}b;c" becomes "{a}}b;c}".
QString ValorODBC(const QString &pustValor)
{
    QString v = pustValor;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

// "host:port" or "host,port" into its parts.
void SeparaPuerto(const QString &pustServidor, QString &pustHost, int &pintPuerto)
{
    pustHost = pustServidor.trimmed();
    pintPuerto = 0;
    // The last separator counts: "srv:3307" gives "srv" and 3307. Without a positive number behind
    // it, or with nothing before it, the text stays whole as the host and the port stays 0.
    const qsizetype pos = qMax(pustHost.lastIndexOf(QLatin1Char(':')), pustHost.lastIndexOf(QLatin1Char(',')));
    if (pos <= 0)
        return;
    bool ok = false;
    const int puerto = pustHost.mid(pos + 1).toInt(&ok);
    if (ok && puerto > 0) {
        pintPuerto = puerto;
        pustHost = pustHost.left(pos);
    }
}

// Connect and read time-outs of the installation, in seconds.
int TiempoSeg(const char *pClave, int pintDefecto)
{
    bool ok = false;
    const int seg = TQZInstalacion::Valor(QLatin1String(pClave), pintDefecto).toInt(&ok);
    return ok && seg > 0 ? seg : pintDefecto;
}
int TiempoConexionSeg() { return TiempoSeg("Conexion/TiempoConexionSeg", 10); }
int TiempoLecturaSeg() { return TiempoSeg("Conexion/TiempoLecturaSeg", 60); }

// Qt's Firebird driver takes no connect time-out: a first attachment through the client,
// with the time-out, must answer before the driver tries.
void PruebaServidorFirebird(const QString &pustBase, const QString &pustUsuario, const QString &pustContrasenia)
{
    std::vector<char> dpb = FbDpb(pustUsuario, pustContrasenia);
    const qint32 seg = TiempoConexionSeg();
    // The parameter block takes a tag byte, a length byte and the value with its low byte first:
    // 10 seconds is the length 4 followed by 10, 0, 0, 0.
    dpb.push_back(char(isc_dpb_connect_timeout));
    dpb.push_back(char(sizeof(seg)));
    for (unsigned i = 0; i < sizeof(seg); ++i)
        dpb.push_back(char((seg >> (8 * i)) & 0xFF));
    const QByteArray nombre = pustBase.toUtf8();
    ISC_STATUS_ARRAY estado;
    isc_db_handle db = 0;
    if (isc_attach_database(estado, short(nombre.size()), nombre.constData(), &db, short(dpb.size()), dpb.data()))
        throw EQZError(FbTextoEstado(estado));
    isc_detach_database(estado, &db);
}

// After a failed commit Qt's Firebird driver has let go of the transaction: the client side
// of the attachment is cut, so that the server rolls it back and frees its locks.
void CortaConexionFirebird(QSqlDatabase &pDb)
{
    if (!pDb.driver())
        return;
    const QVariant v = pDb.driver()->handle();
    // The driver hands its handle over in a variant whose type is not tested by name; the size
    // must match before its bytes are read as an isc_db_handle.
    if (!v.isValid() || v.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return;
    isc_db_handle h = *static_cast<const isc_db_handle *>(v.constData());
    if (!h)
        return;
    ISC_STATUS_ARRAY estado;
    fb_cancel_operation(estado, &h, fb_cancel_abort);
}
} // namespace

// ---- TDBXReader ----

TDBXReader::TDBXReader(QStringList pColumnas, QList<QVariantList> pFilas, std::weak_ptr<void> pToken)
    : FbolConToken(!pToken.expired()), FToken(std::move(pToken)), FColumnas(std::move(pColumnas)),
      FFilas(std::move(pFilas))
{
}

namespace {
// MySQL's DECIMAL and NEWDECIMAL, which Qt's driver declares as double.
constexpr int kMySqlDecimal = 0;
constexpr int kMySqlNewDecimal = 246;

// Corrects the double that Qt declares for MySQL decimals without decimal places, so that
// ColumnType reports whole numbers. DECIMAL(9) fits an Int; DECIMAL(10) is 11 wide and becomes
// LongLong, because 9999999999 is beyond 2147483647.
QMetaType TipoDeclarado(const QSqlField &pCampo, const QSqlDriver *pDriver)
{
    const QMetaType tipo = pCampo.metaType();
    if (tipo.id() != QMetaType::Double || pCampo.precision() != 0 || !pDriver
        || pDriver->dbmsType() != QSqlDriver::MySqlServer
        || (pCampo.typeID() != kMySqlDecimal && pCampo.typeID() != kMySqlNewDecimal))
        return tipo;
    // The length counts the sign: DECIMAL(9) is 10 wide.
    return QMetaType(pCampo.length() > 0 && pCampo.length() <= 10 ? QMetaType::Int : QMetaType::LongLong);
}
}

// Names and types are copied while the query is at hand, so ColumnName and ColumnType still answer
// after it is gone. Only a weak reference is kept: the reader does not keep the query alive.
TDBXReader::TDBXReader(std::weak_ptr<QSqlQuery> pQuery) : FbolDeQuery(true), FQuery(std::move(pQuery))
{
    if (auto q = FQuery.lock()) {
        const QSqlRecord r = q->record();
        FRegistro = r;
        for (int i = 0; i < r.count(); ++i) {
            FColumnas.append(r.fieldName(i));
            FTipos.append(TipoDeclarado(r.field(i), q->driver()));
        }
    }
}

// A reader on a query lives as long as the query. One with rows of its own is valid for good,
// unless it got a token: then it ends when SelecSQL replaces that token.
bool TDBXReader::Valido() const
{
    if (FbolDeQuery)
        return !FQuery.expired();
    return !FbolConToken || !FToken.expired();
}

// A query that is gone counts as the end of the data; Valor is the one that raises then. An error
// the driver reports while fetching is raised here, so it is not mistaken for the last row.
bool TDBXReader::Next()
{
    if (FbolDeQuery) {
        auto q = FQuery.lock();
        if (!q)
            return false;
        if (q->next())
            return true;
        // Firebird and ODBC fetch as they go: an error can come with any row.
        if (q->lastError().isValid())
            throw EQZError(TextoError(q->lastError()));
        return false;
    }
    if (!Valido() || FintFila + 1 >= FFilas.size()) {
        FintFila = FFilas.size();
        return false;
    }
    ++FintFila;
    return true;
}

int TDBXReader::ColumnCount() const { return FColumnas.size(); }

QString TDBXReader::ColumnName(int pintIndice) const { return FColumnas.value(pintIndice); }

int TDBXReader::IndiceColumna(const QString &pustNombre) const
{
    for (int i = 0; i < FColumnas.size(); ++i)
        if (FColumnas.at(i).compare(pustNombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A query gives the declared types. Stored rows have none, so the first value that is not null
// decides; a column with only nulls yields an invalid type.
QMetaType TDBXReader::ColumnType(int pintIndice) const
{
    if (FbolDeQuery)
        return FTipos.value(pintIndice);
    for (const QVariantList &fila : FFilas) {
        const QVariant &v = fila.value(pintIndice);
        if (!v.isNull())
            return v.metaType();
    }
    return {};
}

// Both kinds of reader raise when they are not on a record. In stored rows a column number beyond
// the last gives an invalid value, while a negative one raises.
QVariant TDBXReader::Valor(int pintIndice) const
{
    if (FbolDeQuery) {
        auto q = FQuery.lock();
        if (!q || !q->isValid())
            throw EQZError(QCoreApplication::translate("TfrmModDatos", "El lector ya no es válido."));
        return q->value(pintIndice);
    }
    if (!Valido())
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "El lector ya no es válido."));
    if (FintFila < 0 || FintFila >= FFilas.size() || pintIndice < 0)
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "El lector no está en un registro."));
    return FFilas.at(FintFila).value(pintIndice);
}

QVariant TDBXReader::Valor(const QString &pustNombre) const
{
    const int i = IndiceColumna(pustNombre);
    if (i < 0)
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "No existe la columna %1.").arg(pustNombre));
    return Valor(i);
}

// Reads from the reader's current position to its end, so rows already passed are not included. An
// error raised in mid-read returns no partial result.
TFilasLector LeeFilasLector(TDBXReader &pLector)
{
    TFilasLector res;
    for (int i = 0; i < pLector.ColumnCount(); ++i)
        res.Columnas.append(pLector.ColumnName(i));
    while (pLector.Next()) {
        QVariantList fila;
        fila.reserve(res.Columnas.size());
        for (int i = 0; i < res.Columnas.size(); ++i)
            fila.append(pLector.Valor(i));
        res.Filas.append(fila);
    }
    return res;
}

// ---- TDBXCommand ----

TDBXReaderPtr TDBXCommand::ExecuteQuery(QString &pustError)
{
    pustError.clear();
    try {
        if (FModulo && FModulo->Grabando())
            return FModulo->ReaderGuion(FModulo->Registra(FustTexto));
        if (!FQuery)
            throw EQZError(TextoSinConexion());
        if (FModulo)
            FModulo->Registra(FustTexto);
        if (!FQuery->exec())
            throw EQZError(TextoError(FQuery->lastError()));
        // The reader holds the command's query weakly, so the command must outlive the reading.
        // Another ExecuteQuery runs the same query object again, and a reader from before then
        // follows the new result.
        return std::make_unique<TDBXReader>(std::weak_ptr<QSqlQuery>(FQuery));
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
    }
    return {};
}

// ---- Kept statements ----

struct TfrmModDatos::TSentencias
{
    // At the 65th distinct text the one unused for longest is dropped, and a reference to its
    // statement that a caller still held would dangle.
    static constexpr size_t MAXIMO = 64;
    struct TEntrada
    {
        QString ustTexto;
        std::unique_ptr<TFbSentencia> fb;
        std::unique_ptr<QSqlQuery> qt;
    };
    // Most recently used first; the last one goes when the cache is full.
    std::list<TEntrada> lista;
    std::map<QString, std::list<TEntrada>::iterator> indice;

    TEntrada *Busca(const QString &pustSQL)
    {
        auto it = indice.find(pustSQL);
        if (it == indice.end())
            return nullptr;
        lista.splice(lista.begin(), lista, it->second);
        return &*it->second;
    }
    // The text must not be in the cache yet, so callers try Busca first. The map entry goes before
    // the list node because the key is read from that node.
    TEntrada &Agrega(const QString &pustSQL)
    {
        if (lista.size() >= MAXIMO) {
            indice.erase(lista.back().ustTexto);
            lista.pop_back();
        }
        lista.push_front(TEntrada{pustSQL, {}, {}});
        indice[pustSQL] = lista.begin();
        return lista.front();
    }
};

bool TfrmModDatos::UsaSentenciasPreparadas(bool pbolUsa)
{
    if (!pbolUsa)
        LiberaSentencias();
    else if (!FbolSentencias && EnTransaccion())
        // On Firebird kept statements run in a transaction of the client API: one begun before would be left aside.
        return false;
    FbolSentencias = pbolUsa;
    return true;
}

// The statements go first because they may have run in the reading transaction, which is ended
// after them; CierraConexion keeps the same order.
void TfrmModDatos::LiberaSentencias()
{
    FSentencias.reset();
    FFbLectura.reset();
}

bool TfrmModDatos::ValoresEnlazados() const
{
    const int ix = ConexionActual();
    return ix == ixFireBird || ix == ixMariaDB || ix == ixMySQL;
}

// Decides whether a statement goes through the Firebird client API. SelecSQL, LeeFilas,
// EjecutaTexto, ExisteCampo and IniciaTransaccion all ask here, so that statements and their
// transaction take the same route.
bool TfrmModDatos::Nativo() const { return FbolSentencias && !FbolGrabando && ConexionActual() == ixFireBird; }

// pTrans matters only when the text is not yet kept: it is then prepared in that transaction. The
// reference belongs to the cache and lasts until the entry is displaced or the statements are
// freed.
TFbSentencia &TfrmModDatos::SentenciaFb(const QString &pustSQL, TFbTransaccion *pTrans)
{
    if (!FSentencias)
        FSentencias = std::make_unique<TSentencias>();
    if (TSentencias::TEntrada *e = FSentencias->Busca(pustSQL); e && e->fb)
        return *e->fb;
    auto nueva = std::make_unique<TFbSentencia>(CurrConnection(), pustSQL, pTrans);
    ++FintPreparadas;
    return *(FSentencias->Agrega(pustSQL).fb = std::move(nueva));
}

// As SentenciaFb, for the Qt drivers. A caller that runs the query must call finish() on it
// afterwards: the same object serves the next run of this text.
QSqlQuery &TfrmModDatos::ConsultaPreparada(const QString &pustSQL)
{
    if (!FSentencias)
        FSentencias = std::make_unique<TSentencias>();
    if (TSentencias::TEntrada *e = FSentencias->Busca(pustSQL); e && e->qt)
        return *e->qt;
    auto nueva = std::make_unique<QSqlQuery>(CurrConnection());
    nueva->setForwardOnly(true);
    if (!nueva->prepare(pustSQL))
        throw EQZError(TextoError(nueva->lastError()));
    ++FintPreparadas;
    return *(FSentencias->Agrega(pustSQL).qt = std::move(nueva));
}

// Begun at the first query outside a transaction and then shared by the later ones; it stays open
// until the statements are freed or the connection closes.
TFbTransaccion &TfrmModDatos::LecturaFb()
{
    if (!FFbLectura)
        FFbLectura = std::make_unique<TFbTransaccion>(CurrConnection(), true);
    return *FFbLectura;
}

TFilasLector TfrmModDatos::LeeFilasFb(const QString &pustSQL, const QVariantList &pValores)
{
    // Outside a transaction a query reads in the read-only one; anything else commits its own.
    std::unique_ptr<TFbTransaccion> propia;
    TFbTransaccion *t = FFbTrans.get();
    // Only the first word decides: a query that begins with WITH is not taken for a SELECT and
    // gets a transaction of its own, committed after its rows are read.
    if (!t && pustSQL.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        t = &LecturaFb();
    } else if (!t) {
        propia = std::make_unique<TFbTransaccion>(CurrConnection());
        t = propia.get();
    }
    TFbSentencia &s = SentenciaFb(pustSQL, t);
    TFilasLector datos;
    try {
        s.Ejecuta(*t, pValores);
        for (int i = 0; i < s.Columnas(); ++i)
            datos.Columnas.append(s.NombreColumna(i));
        while (s.Siguiente()) {
            QVariantList fila;
            for (int i = 0; i < datos.Columnas.size(); ++i)
                fila.append(s.Valor(i));
            datos.Filas.append(fila);
        }
    } catch (...) {
        // The cursor is closed so that the kept statement can run again. An own transaction is
        // left unconfirmed when the error goes on, since Confirma is passed over.
        s.Cierra();
        throw;
    }
    if (propia)
        propia->Confirma();
    return datos;
}

// ---- TfrmModDatos ----

TfrmModDatos::TfrmModDatos(QObject *pOwner, TModoTransaccion pModo) : QObject(pOwner), FModo(pModo)
{
    // Qt keeps connection names for the whole process. The counter gives each module a prefix of
    // its own, such as QZModDatos_0_ for the first, so that two modules can hold connections to
    // the same engine; it is atomic, so creation in several threads cannot repeat a number.
    static QAtomicInt contador;
    FustPrefijo = QStringLiteral("QZModDatos_%1_").arg(contador.fetchAndAddRelaxed(1));
}

TfrmModDatos::~TfrmModDatos()
{
    CierraConexiones();
    for (int i = 0; i < 6; ++i)
        if (QSqlDatabase::contains(NombreQt(i)))
            QSqlDatabase::removeDatabase(NombreQt(i));
}

QString TfrmModDatos::NombreQt(int pintConexion) const { return FustPrefijo + NombreCnx(pintConexion); }

// The cloud provider shares the MySQL position and differs only in its password. AbreConx takes -1
// as nothing to open.
int TfrmModDatos::IndiceConexion(int pintCveProveedor) const
{
    switch (pintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        return ixMSQLSvr;
    case INT_PRV_BD_ORACLE:
        return ixOracle;
    case INT_PRV_BD_FIREBI:
        return ixFireBird;
    case INT_PRV_BD_OTRABD:
        return ixOtras;
    case INT_PRV_BD_MARIA:
        return ixMariaDB;
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return ixMySQL;
    default:
        return -1;
    }
}

int TfrmModDatos::ConexionActual() const
{
    for (int ix : ORDEN_CNX)
        if (FbolAbierta[ix])
            return ix;
    return -1;
}

QString TfrmModDatos::CurrConnectionName() const
{
    const int ix = ConexionActual();
    return ix < 0 ? QString() : NombreCnx(ix);
}

// An invalid database comes back without a connection or while recording. The false keeps Qt from
// opening a closed connection during the lookup.
QSqlDatabase TfrmModDatos::CurrConnection() const
{
    const int ix = ConexionActual();
    if (ix < 0 || FbolGrabando || !QSqlDatabase::contains(NombreQt(ix)))
        return {};
    return QSqlDatabase::database(NombreQt(ix), false);
}

// The query, the kept statements and the client transactions are dropped even when the given
// connection is not open, because they carry no connection number of their own.
void TfrmModDatos::CierraConexion(int pintConexion)
{
    cmdSelecSQL.reset();
    // Statements and a transaction of the client API end before the attachment does.
    FSentencias.reset();
    FFbLectura.reset();
    FFbTrans.reset();
    if (!FbolAbierta[pintConexion] && !FbolEnTrans[pintConexion])
        return;
    if (!FbolGrabando && QSqlDatabase::contains(NombreQt(pintConexion))) {
        QSqlDatabase db = QSqlDatabase::database(NombreQt(pintConexion), false);
        if (FbolEnTrans[pintConexion])
            db.rollback();
        db.close();
    }
    FbolAbierta[pintConexion] = false;
    FbolEnTrans[pintConexion] = false;
    // Destroys the handle that IniciaTransaccion gave out; a pointer a caller still holds is then
    // good only to be passed to TerminaTransaccion, which does not look into it.
    if (ptrnActual && ptrnActual->FintConexion == pintConexion)
        ptrnActual.reset();
}

void TfrmModDatos::CierraConexiones()
{
    for (int i = 0; i < 6; ++i)
        CierraConexion(i);
    FintCurrSQLCn = -1;
    FintSinMayusculas = -1;
}

// Also builds the masked string for FParamsConexion, when it gets stars as the password. The texts
// of a piece go in through one arg() call, because a second call would take a "%2" inside a name
// or password for a place to fill.
QString TfrmModDatos::CadenaConexionODBC(int pintCveProveedor, const QString &pustNomServidor,
                                         const QString &pustNombreBD, const QString &pustUsuario,
                                         const QString &pustContrasenia)
{
    if (pintCveProveedor == INT_PRV_BD_ORACLE) {
        const QString driver = TQZInstalacion::Texto(QStringLiteral("ODBC/ControladorOracle"));
        // The server text is the connect identifier.
        return QStringLiteral("DRIVER=%1;DBQ=%2;UID=%3;PWD=%4")
            .arg(ValorODBC(driver), ValorODBC(pustNomServidor), ValorODBC(pustUsuario), ValorODBC(pustContrasenia));
    }
    const QString driver = TQZInstalacion::Texto(QStringLiteral("ODBC/ControladorSQLServer"), QStringLiteral("FreeTDS"));
    QString host;
    int puerto = 0;
    SeparaPuerto(pustNomServidor, host, puerto);
    QString res = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(ValorODBC(driver), ValorODBC(host));
    if (puerto > 0)
        res += QStringLiteral("PORT=%1;").arg(puerto);
    res += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;TDS_Version=7.4;ClientCharset=UTF-8")
               .arg(ValorODBC(pustNombreBD), ValorODBC(pustUsuario), ValorODBC(pustContrasenia));
    return res;
}

// Sets up driver, host, base and options for the engine and then opens. A failure raises before
// the connection is marked as open, and AbreConx does the clearing up.
void TfrmModDatos::AbreConexion(int pintConexion, int pintCveProveedor, const QString &pustNomServidor,
                                const QString &pustNombreBD, const QString &pustUsuario,
                                const QString &pustContrasenia)
{
    FParamsConexion.clear();
    QString driver, host, base, opciones;
    int puerto = 0;
    QString contrasenia = pustContrasenia;
    switch (pintConexion) {
    case ixMSQLSvr:
    case ixOracle: {
        driver = QStringLiteral("QODBC");
        base = CadenaConexionODBC(pintCveProveedor, pustNomServidor, pustNombreBD, pustUsuario, contrasenia);
        FParamsConexion << QStringLiteral("HostName=") + pustNomServidor
                        << QStringLiteral("Database=")
                               + (pintConexion == ixOracle ? pustNomServidor : pustNombreBD)
                        << QStringLiteral("User_Name=") + pustUsuario
                        << QStringLiteral("Password=") + Enmascara(contrasenia)
                        << QStringLiteral("ConnectString=")
                               + CadenaConexionODBC(pintCveProveedor, pustNomServidor, pustNombreBD, pustUsuario,
                                                    Enmascara(contrasenia));
        opciones = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(TiempoConexionSeg());
        break;
    }
    case ixFireBird: {
        driver = QStringLiteral("QIBASE");
        // The name comes without its extension. With a server the result is "srv:name.fdb";
        // without one, an absolute path is used as it is.
        QString archivo = pustNombreBD + QStringLiteral(".fdb");
        if (pustNomServidor.trimmed().isEmpty()) {
            // Embedded engine: a plain name lies in the installation's data folder.
            if (QDir::isRelativePath(archivo) && !gDatConfLogIn.ustRutaBases.isEmpty())
                archivo = QDir(gDatConfLogIn.ustRutaBases).filePath(archivo);
            base = archivo;
        } else {
            base = pustNomServidor + QLatin1Char(':') + archivo;
        }
        opciones = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
        if (!pustNomServidor.trimmed().isEmpty() && !FbolGrabando)
            PruebaServidorFirebird(base, pustUsuario, contrasenia);
        FParamsConexion << QStringLiteral("Database=") + base << QStringLiteral("User_Name=") + pustUsuario
                        << QStringLiteral("Password=") + Enmascara(contrasenia);
        break;
    }
    case ixMariaDB:
    case ixMySQL: {
        driver = QStringLiteral("QMYSQL");
        SeparaPuerto(pustNomServidor, host, puerto);
        base = pustNombreBD;
        if (pintCveProveedor == INT_PRV_QZ_CLOUD) {
            const QString clave = QStringLiteral("QZCloud/SufijoContrasenia");
            if (!TQZInstalacion::Existe(clave))
                throw EQZError(tr("Falta el ajuste de la instalación %1.").arg(clave));
            contrasenia += TQZInstalacion::Texto(clave);
        }
        FParamsConexion << QStringLiteral("HostName=") + pustNomServidor << QStringLiteral("Database=") + base
                        << QStringLiteral("User_Name=") + pustUsuario
                        << QStringLiteral("Password=") + Enmascara(contrasenia)
                        << QStringLiteral("UseUnicode=true") << QStringLiteral("CharSet=UTF8");
        opciones = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2")
                       .arg(TiempoConexionSeg())
                       .arg(TiempoLecturaSeg());
        break;
    }
    default:
        throw EQZError(tr("No existe forma de conectarse a un servidor de datos remoto en esta plataforma."));
    }
    FParamsConexion.prepend(QStringLiteral("Driver=") + driver);
    bolUsarMultipleTrans = false;
    if (FbolGrabando) {
        Registra(QStringLiteral("CONNECT ") + NombreCnx(pintConexion));
        FbolAbierta[pintConexion] = true;
        FintCurrSQLCn = pintConexion;
        return;
    }
    const QString nombre = NombreQt(pintConexion);
    if (QSqlDatabase::contains(nombre))
        QSqlDatabase::removeDatabase(nombre);
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, nombre);
    if (!db.isValid())
        throw EQZError(tr("No está disponible el controlador %1.").arg(driver));
    db.setHostName(host);
    if (puerto > 0)
        db.setPort(puerto);
    db.setDatabaseName(base);
    db.setUserName(pustUsuario);
    db.setPassword(contrasenia);
    db.setConnectOptions(opciones);
    if (!db.open()) {
        const QString error = TextoError(db.lastError());
        // The local object must let go of the connection before removeDatabase(), which otherwise
        // warns that it is still in use; the error text is taken earlier for the same reason.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre);
        throw EQZError(error);
    }
    FbolAbierta[pintConexion] = true;
    FintCurrSQLCn = pintConexion;
}

// Closes what was open, opens the new connection and sets up its session; a failure in either step
// leaves everything closed and returns false with the text. A provider without a position returns
// true with no connection, so a caller must not take true as proof of one.
bool TfrmModDatos::AbreConx(const QString &pustNomServidor, const QString &pustNombreBD, const QString &pustUsuario,
                            const QString &pustContrasenia, int pintCveProveedor, QString &pustError)
{
    pustError.clear();
    intCveProveedor = pintCveProveedor;
    CierraConexiones();
    const int ix = IndiceConexion(pintCveProveedor);
    if (ix < 0)
        return true;
    try {
        AbreConexion(ix, pintCveProveedor, pustNomServidor, pustNombreBD, pustUsuario, pustContrasenia);
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
        CierraConexiones();
        return false;
    }
    QStringList sesion;
    if (ix == ixOracle)
        sesion << QStringLiteral("ALTER SESSION SET NLS_COMP = LINGUISTIC")
               << QStringLiteral("ALTER SESSION SET NLS_SORT = BINARY_CI")
               << QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'");
    else if (ix == ixMariaDB || ix == ixMySQL)
        // Without NO_BACKSLASH_ESCAPES, so that the doubled backslashes stand for one.
        sesion << QStringLiteral("SET sql_mode=(SELECT REPLACE(REPLACE(@@sql_mode, 'ONLY_FULL_GROUP_BY', ''), "
                                 "'NO_BACKSLASH_ESCAPES', ''));")
               << QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    // Later statements count on these settings, for instance on how text compares or what a
    // backslash means, so one refusal undoes the connection.
    for (const QString &s : sesion) {
        if (!EjecutaSQL(s, pustError)) {
            CierraConexiones();
            return false;
        }
    }
    return true;
}

// Takes the whole statement, not one value. On Oracle 'why?' becomes 'why'||chr(63)||'', which is
// right only inside a quoted literal; on MySQL and MariaDB 'C:\dir' becomes 'C:\\dir'. It must run
// once per text: a second pass would double the backslashes again.
QString TfrmModDatos::ReemplazaCaracteresRaros(const QString &pustInstruccionSQL, const QString &pustNombreCnx)
{
    QString res = pustInstruccionSQL;
    if (pustNombreCnx == cnxOracle) {
        for (const TCaracterRaro &c : ARR_CARACTERES_RAROS_ORACLE)
            res.replace(c.Caracter, QStringLiteral("'||chr(%1)||'").arg(c.intCodigo));
    } else if (pustNombreCnx == cnxMySQL || pustNombreCnx == cnxMariaDB) {
        // The one place where backslashes are doubled: never an escape on these engines.
        res.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    }
    return res;
}

// ---- Test seams ----

QStringList TfrmModDatos::TextosGrabados() const
{
    QStringList res;
    for (const TSentenciaGrabada &s : FGrabadas)
        res.append(s.ustSQL);
    return res;
}

void TfrmModDatos::GuionFilas(const QString &pustPatron, const QStringList &pColumnas,
                              const QList<QVariantList> &pFilas)
{
    // Patterns match anywhere in the text and without regard to case. Registra takes the first one
    // that matches in the order of addition, so a narrow pattern has to be added before a wide
    // one.
    FGuiones.append({QRegularExpression(pustPatron, QRegularExpression::CaseInsensitiveOption), pColumnas, pFilas, {}});
}

void TfrmModDatos::GuionValor(const QString &pustPatron, const QVariant &pValor)
{
    GuionFilas(pustPatron, {QStringLiteral("VALOR")}, {{pValor}});
}

void TfrmModDatos::GuionError(const QString &pustPatron, const QString &pustError)
{
    FGuiones.append(
        {QRegularExpression(pustPatron, QRegularExpression::CaseInsensitiveOption), {}, {}, pustError});
}

void TfrmModDatos::FallaEnesima(const QString &pustPatron, int pintN, const QString &pustError)
{
    // Fails the pintN-th matching statement alone: with 2, the first passes, the second raises and
    // the third passes again. This works on a real connection too, as the check does not depend on
    // recording.
    FFallas.append({QRegularExpression(pustPatron, QRegularExpression::CaseInsensitiveOption), pintN, 0, pustError});
}

// The gate that statements pass before they run. It raises for a scheduled failure, records when
// recording or tracing, and returns a script only when recording; null there means that no script
// matched. The pointer leads into FGuiones, so it must be used before another script is added.
const TfrmModDatos::TGuion *TfrmModDatos::Registra(const QString &pustSQL, const QVariantList &pValores)
{
    // Failures come before the recording, so a statement that fails this way is missing from
    // FGrabadas, whereas one with a scripted error is in it.
    for (TFalla &f : FFallas)
        if (f.Patron.match(pustSQL).hasMatch() && ++f.intVistas == f.intN)
            throw EQZError(f.ustError);
    if (!FbolGrabando && !FbolTraza)
        return nullptr;
    const int ix = ConexionActual();
    FGrabadas.append({ix < 0 ? QString() : NombreCnx(ix), pustSQL, pValores});
    if (!FbolGrabando)
        return nullptr;
    for (const TGuion &g : FGuiones) {
        if (!g.Patron.match(pustSQL).hasMatch())
            continue;
        if (!g.ustError.isEmpty())
            throw EQZError(g.ustError);
        return &g;
    }
    return nullptr;
}

TDBXReaderPtr TfrmModDatos::ReaderGuion(const TGuion *pGuion, std::weak_ptr<void> pToken) const
{
    if (!pGuion)
        return std::make_unique<TDBXReader>(QStringList(), QList<QVariantList>(), std::move(pToken));
    return std::make_unique<TDBXReader>(pGuion->Columnas, pGuion->Filas, std::move(pToken));
}

// ---- Queries and statements ----

TDBXReaderPtr TfrmModDatos::SelecSQL(const QString &pustSQL, QString &pustError)
{
    pustError.clear();
    const int ix = ConexionActual();
    if (ix < 0) {
        pustError = TextoSinConexion();
        return {};
    }
    // Each call ends the reader of the call before: it resets cmdSelecSQL and replaces the token,
    // the two things such a reader can depend on. Two results read side by side need
    // SelecSQLNested or SelecSQL2.
    cmdSelecSQL.reset();
    FTokenSelec = std::make_shared<int>(0);
    try {
        const QString texto = ReemplazaCaracteresRaros(pustSQL, NombreCnx(ix));
        const TGuion *guion = Registra(texto);
        if (FbolGrabando)
            return ReaderGuion(guion, FTokenSelec);
        if (Nativo()) {
            TFilasLector datos = LeeFilasFb(texto, {});
            return std::make_unique<TDBXReader>(std::move(datos.Columnas), std::move(datos.Filas), FTokenSelec);
        }
        auto q = std::make_shared<QSqlQuery>(CurrConnection());
        q->setForwardOnly(true);
        if (!q->exec(texto))
            throw EQZError(TextoError(q->lastError()));
        if (ix == ixMSQLSvr) {
            // FreeTDS has no multiple active result sets: read it all, free the connection.
            TDBXReader lector{std::weak_ptr<QSqlQuery>(q)};
            TFilasLector datos = LeeFilasLector(lector);
            return std::make_unique<TDBXReader>(std::move(datos.Columnas), std::move(datos.Filas), FTokenSelec);
        }
        cmdSelecSQL = q;
        return std::make_unique<TDBXReader>(std::weak_ptr<QSqlQuery>(q));
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
    }
    return {};
}

// Gives a command with a query of its own, so its reader survives further calls of SelecSQL. A
// refused text still yields a command, with the reason in pustError, so the caller has to look at
// both. The text is recorded only when ExecuteQuery runs it.
std::unique_ptr<TDBXCommand> TfrmModDatos::SelecSQLNested(const QString &pustSQL, QString &pustError)
{
    pustError.clear();
    const int ix = ConexionActual();
    if (ix < 0) {
        pustError = TextoSinConexion();
        return {};
    }
    auto cmd = std::make_unique<TDBXCommand>();
    cmd->FModulo = this;
    cmd->FustTexto = ReemplazaCaracteresRaros(pustSQL, NombreCnx(ix));
    if (FbolGrabando)
        return cmd;
    cmd->FQuery = std::make_shared<QSqlQuery>(CurrConnection());
    cmd->FQuery->setForwardOnly(true);
    if (!cmd->FQuery->prepare(cmd->FustTexto))
        pustError = TextoError(cmd->FQuery->lastError());
    return cmd;
}

// Raises instead of filling an error text, and returns the rows in full. Values go to "?" marks by
// position; the text is not searched for names here.
TFilasLector TfrmModDatos::LeeFilas(const QString &pustSQL, const QVariantList &pValores)
{
    const int ix = ConexionActual();
    if (ix < 0)
        throw EQZError(TextoSinConexion());
    const QString texto = ReemplazaCaracteresRaros(pustSQL, NombreCnx(ix));
    const TGuion *guion = Registra(texto, pValores);
    if (FbolGrabando) {
        TDBXReaderPtr r = ReaderGuion(guion);
        return LeeFilasLector(*r);
    }
    TFilasLector datos;
    if (Nativo())
        return LeeFilasFb(texto, pValores);
    std::unique_ptr<QSqlQuery> propia;
    QSqlQuery *q = nullptr;
    if (FbolSentencias && !pValores.isEmpty() && (ix == ixMariaDB || ix == ixMySQL)) {
        q = &ConsultaPreparada(texto);
    } else {
        propia = std::make_unique<QSqlQuery>(CurrConnection());
        propia->setForwardOnly(true);
        q = propia.get();
        // Without values no prepare: a ":" inside a text is never a placeholder.
        if (!pValores.isEmpty() && !q->prepare(texto))
            throw EQZError(TextoError(q->lastError(), texto));
    }
    for (qsizetype i = 0; i < pValores.size(); ++i)
        q->bindValue(int(i), pValores.at(i));
    const bool ok = pValores.isEmpty() ? q->exec(texto) : q->exec();
    if (!ok) {
        const QString error = TextoError(q->lastError(), texto);
        q->finish();
        throw EQZError(error);
    }
    try {
        // The reader wants a weak reference to a shared query. This one has a deleter that does
        // nothing, because q belongs to the cache or to propia; it must live as long as the reader
        // does.
        const std::shared_ptr<QSqlQuery> vivo(q, [](QSqlQuery *) {});
        TDBXReader lector{std::weak_ptr<QSqlQuery>(vivo)};
        datos = LeeFilasLector(lector);
    } catch (...) {
        q->finish();
        throw;
    }
    q->finish();
    return datos;
}

// The rows are copied into a reader without a token, so the result outlives later calls of
// SelecSQL. On failure pDatos is null and pustError holds the reason.
bool TfrmModDatos::SelecSQL2(const QString &pustSQL, TDBXReaderPtr &pDatos, QString &pustError)
{
    pDatos.reset();
    TDBXReaderPtr r = SelecSQL(pustSQL, pustError);
    if (!r)
        return false;
    try {
        TFilasLector datos = LeeFilasLector(*r);
        pDatos = std::make_unique<TDBXReader>(std::move(datos.Columnas), std::move(datos.Filas));
        return true;
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
    }
    return false;
}

TSQLDataSet *TfrmModDatos::CargaTab(const QString &pustSQL, QString &pustError, QObject *pAOwnerDataSet)
{
    pustError.clear();
    auto *ds = new TSQLDataSet(pAOwnerDataSet);
    ds->Conexion = this;
    ds->CommandText = pustSQL;
    if (!Conectado())
        pustError = TextoSinConexion();
    return ds;
}

// The old rows are gone as soon as it starts, also when it then fails. cmd stays alive until the
// end because r reads from its query.
bool TSQLDataSet::Abre(QString &pustError)
{
    FDatos.reset();
    pustError.clear();
    if (!Conexion) {
        pustError = QCoreApplication::translate("TfrmModDatos", "No hay una conexión abierta con la base de datos.");
        return false;
    }
    auto cmd = Conexion->SelecSQLNested(CommandText, pustError);
    if (!cmd || !pustError.isEmpty())
        return false;
    TDBXReaderPtr r = cmd->ExecuteQuery(pustError);
    if (!r)
        return false;
    return QZCapturaError(pustError, [&] {
        TFilasLector datos = LeeFilasLector(*r);
        FDatos = std::make_unique<TDBXReader>(std::move(datos.Columnas), std::move(datos.Filas));
    });
}

// The common body of both EjecutaSQL: exactly one of pArrVal and pLstParam is given. It finds the
// marks, checks and converts the values, then takes one of four routes: recording, client API,
// kept query or single query. The connection has to be open, since NombreCnx gets the index
// unchecked.
void TfrmModDatos::EjecutaTexto(const QString &pustSQL, const TArrValoresTiposDatos *pArrVal,
                                const QVariantList *pLstParam)
{
    const int ix = ConexionActual();
    const QString texto = ReemplazaCaracteresRaros(pustSQL, NombreCnx(ix));
    QString posicional;
    const qsizetype n = pArrVal ? pArrVal->size() : pLstParam->size();
    // The framework's command takes "?" as well; a typed statement names its parameters.
    const QStringList marcadores = Marcadores(texto, posicional, pLstParam && n > 0);
    // Typed values go only to a statement with parameters; framework values one to one.
    const bool bolCuadra = pArrVal ? (marcadores.isEmpty() || n <= marcadores.size())
                                   : (n == 0 || n == marcadores.size());
    // With the marks :a and :b, one typed value passes and :b is bound as null later, while three
    // raise; typed values for a text without marks are left out. A framework list must have as
    // many values as marks, or none at all.
    if (!bolCuadra)
        throw EQZError(
            tr("La instrucción tiene %1 parámetros y se recibieron %2 valores.").arg(marcadores.size()).arg(n));
    // Values go by position, not by name: with ":id ... :id" there are two marks and the second
    // needs its own value.
    QVariantList valores;
    if (!marcadores.isEmpty())
        for (qsizetype i = 0; i < n; ++i)
            valores.append(pArrVal ? ValorParametro(pArrVal->at(i)) : pLstParam->at(i));
    FintFilasAfectadas = -1;
    const TGuion *guion = Registra(texto, valores);
    if (FbolGrabando) {
        FintFilasAfectadas = guion ? int(guion->Filas.size()) : 1;
        return;
    }
    if (Nativo()) {
        while (valores.size() < marcadores.size())
            valores.append(QVariant(QMetaType(QMetaType::QString)));
        // Inside IniciaTransaccion's transaction the change waits for TerminaTransaccion. Outside
        // one it gets its own, confirmed only when the run has succeeded; an error leaves before
        // Confirma.
        std::unique_ptr<TFbTransaccion> propia;
        if (!FFbTrans)
            propia = std::make_unique<TFbTransaccion>(CurrConnection());
        TFbTransaccion &t = FFbTrans ? *FFbTrans : *propia;
        TFbSentencia &s = SentenciaFb(marcadores.isEmpty() ? texto : posicional, &t);
        s.Ejecuta(t, valores);
        s.Cierra();
        FintFilasAfectadas = int(s.FilasAfectadas());
        if (propia)
            propia->Confirma();
        return;
    }
    if (FbolSentencias && !marcadores.isEmpty() && (ix == ixMariaDB || ix == ixMySQL)) {
        QSqlQuery &k = ConsultaPreparada(posicional);
        for (qsizetype i = 0; i < marcadores.size(); ++i)
            k.bindValue(int(i), i < valores.size() ? valores.at(i) : QVariant(QMetaType(QMetaType::QString)));
        const bool bien = k.exec();
        FintFilasAfectadas = bien ? k.numRowsAffected() : -1;
        const QString error = bien ? QString() : TextoError(k.lastError(), texto);
        k.finish();
        if (!bien)
            throw EQZError(error);
        return;
    }
    QSqlQuery q(CurrConnection());
    bool ok;
    if (marcadores.isEmpty()) {
        // No prepare: a ":" inside a text is never a placeholder.
        ok = q.exec(texto);
    } else {
        if (!q.prepare(posicional))
            throw EQZError(TextoError(q.lastError(), texto));
        for (qsizetype i = 0; i < marcadores.size(); ++i)
            q.bindValue(int(i), i < valores.size() ? valores.at(i) : QVariant(QMetaType(QMetaType::QString)));
        ok = q.exec();
    }
    if (!ok)
        throw EQZError(TextoError(q.lastError(), texto));
    FintFilasAfectadas = q.numRowsAffected();
}

// An exception from EjecutaTexto comes back as false with its text. This form takes "?" and named
// marks alike when values are given.
bool TfrmModDatos::EjecutaSQL(const QString &pustSQL, QString &pustError, const QVariantList &pLstParam)
{
    pustError.clear();
    if (ConexionActual() < 0) {
        pustError = TextoSinConexion();
        return false;
    }
    return QZCapturaError(pustError, [&] { EjecutaTexto(pustSQL, nullptr, &pLstParam); });
}

bool TfrmModDatos::EjecutaSQL(const QString &pustSQL, QString &pustError, const TArrValoresTiposDatos &pArrVal)
{
    pustError.clear();
    if (ConexionActual() < 0) {
        pustError = TextoSinConexion();
        return false;
    }
    return QZCapturaError(pustError, [&] { EjecutaTexto(pustSQL, &pArrVal, nullptr); });
}

// ---- Lookups ----

QVariant TfrmModDatos::EncuentraValReader(const QVariant &pValor)
{
    if (EsNulo(pValor))
        return {};
    if (pValor.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(pValor.toByteArray());
    return pValor;
}

QVariant TfrmModDatos::ValorUnico(const QString &pustSQL, const QString &pustColumna)
{
    QString error;
    TDBXReaderPtr r = SelecSQL(pustSQL, error);
    if (!error.isEmpty() || !r)
        throw EQZError(error.isEmpty() ? TextoSinConexion() : error);
    if (!r->Next())
        throw EQZError(tr("No se encontró el registro solicitado en la base de datos."));
    // With no name the first column counts. Otherwise the name is tried whole, then by the part
    // after its last point, and an expression that matches neither falls back to the first column.
    int col = pustColumna.isEmpty() ? 0 : r->IndiceColumna(pustColumna);
    if (col < 0) {
        // "T.C" comes back as the column C.
        col = r->IndiceColumna(pustColumna.section(QLatin1Char('.'), -1));
        if (col < 0)
            col = 0;
    }
    const QVariant v = r->Valor(col);
    const bool nulo = EsNulo(v);
    const QVariant res = EncuentraValReader(v);
    // The value is taken before this loop, because Valor reads the current row. Going on to the
    // end lets a late fetch error come out and uses up the result before the next statement.
    while (r->Next()) {
    }
    if (nulo)
        throw EQZError(tr("El valor encontrado es nulo."));
    return res;
}

QVariant TfrmModDatos::GetValor(const QString &pustNomTabla, const QString &pustNomCampo, const QString &pustWhere)
{
    ExisteCampo(pustNomTabla, pustNomCampo);
    return ValorUnico(FormatoSQL(QStringLiteral("SELECT %s FROM %s %s "), {pustNomCampo, pustNomTabla, pustWhere}),
                      pustNomCampo);
}

// With values in "?" marks the text goes to LeeFilas; without them the other form serves. Only the
// first row counts, and no row or a null raises as in ValorUnico.
QVariant TfrmModDatos::GetValor(const QString &pustNomTabla, const QString &pustNomCampo, const QString &pustWhere,
                                const QVariantList &pValores)
{
    if (pValores.isEmpty())
        return GetValor(pustNomTabla, pustNomCampo, pustWhere);
    ExisteCampo(pustNomTabla, pustNomCampo);
    const TFilasLector datos =
        LeeFilas(FormatoSQL(QStringLiteral("SELECT %s FROM %s %s "), {pustNomCampo, pustNomTabla, pustWhere}), pValores);
    if (datos.Filas.isEmpty())
        throw EQZError(tr("No se encontró el registro solicitado en la base de datos."));
    const QVariant v = datos.Filas.first().value(0);
    if (EsNulo(v))
        throw EQZError(tr("El valor encontrado es nulo."));
    return EncuentraValReader(v);
}

// The function text stands where ExisteCampo expects a column, so the check also covers an
// expression such as MAX(A).
QVariant TfrmModDatos::GetValorFunSQL(const QString &pustNomTabla, const QString &pustFuncion,
                                      const QString &pustWhere)
{
    ExisteCampo(pustNomTabla, pustFuncion);
    return ValorUnico(FormatoSQL(QStringLiteral("SELECT %s FROM %s %s "), {pustFuncion, pustNomTabla, pustWhere}), {});
}

bool TfrmModDatos::ExisteTabla(const QString &pustNombreTabla)
{
    QString error;
    TDBXReaderPtr r = SelecSQL(FormatoSQL(QStringLiteral("SELECT * FROM %s WHERE 0 <> 0"), {pustNombreTabla}), error);
    r.reset();
    // A statement kept open on the table would hold it: Firebird cannot drop it afterwards.
    cmdSelecSQL.reset();
    if (!error.isEmpty())
        throw EQZError(error);
    return true;
}

// As ExisteTabla, it returns true or raises. Firebird, MariaDB and MySQL only prepare the text,
// which is enough for the server to reject an unknown column; the others run it. While recording
// it goes through SelecSQL, so that a script can answer.
bool TfrmModDatos::ExisteCampo(const QString &pustNombreTabla, const QString &pustNombreCampo)
{
    QString error;
    const int ix = ConexionActual();
    if (!FbolGrabando && (ix == ixFireBird || ix == ixMariaDB || ix == ixMySQL)) {
        // Prepared, not run: Firebird scans the whole table for "0 <> 0".
        const QString texto = ReemplazaCaracteresRaros(
            FormatoSQL(QStringLiteral("SELECT %s FROM %s WHERE 0 <> 0"), {pustNombreCampo, pustNombreTabla}),
            NombreCnx(ix));
        Registra(texto);
        if (Nativo()) {
            SentenciaFb(texto, FFbTrans ? FFbTrans.get() : &LecturaFb());
        } else if (FbolSentencias && ix != ixFireBird) {
            ConsultaPreparada(texto);
        } else if (ix == ixFireBird) {
            TFbSentencia sentencia(CurrConnection(), texto, FFbTrans.get());
        } else {
            QSqlQuery q(CurrConnection());
            if (!q.prepare(texto))
                throw EQZError(TextoError(q.lastError()));
        }
        return true;
    }
    TDBXReaderPtr r = SelecSQL(
        FormatoSQL(QStringLiteral("SELECT %s FROM %s WHERE 0 <> 0"), {pustNombreCampo, pustNombreTabla}), error);
    if (!error.isEmpty())
        throw EQZError(error);
    return true;
}

bool TfrmModDatos::ExisteRegistro(const QString &pustNombreTabla, const QString &pustNombreCamposLlave,
                                  const QVariant &pvarValoresCamposLlave)
{
    QString condicion;
    // Names and values pair up by position: "A, B" with 1 and 2 gives "WHERE A = 1 AND B = 2". A
    // value that is not a list goes with the whole name text as a single condition.
    if (pvarValoresCamposLlave.typeId() == QMetaType::QVariantList) {
        const QStringList campos = pustNombreCamposLlave.split(QLatin1Char(','));
        const QVariantList valores = pvarValoresCamposLlave.toList();
        for (qsizetype i = 0; i < campos.size(); ++i)
            condicion += FormatoSQL(i == 0 ? QStringLiteral("WHERE %s = %s") : QStringLiteral(" AND %s = %s"),
                                    {campos.at(i).trimmed(), valores.value(i).toString()});
    } else {
        condicion = FormatoSQL(QStringLiteral("WHERE %s = %s"),
                               {pustNombreCamposLlave, pvarValoresCamposLlave.toString()});
    }
    QString error;
    TDBXReaderPtr r = SelecSQL(
        FormatoSQL(QStringLiteral("SELECT Count(*) As Registros FROM %s %s"), {pustNombreTabla, condicion}), error);
    if (!error.isEmpty() || !r)
        throw EQZError(error.isEmpty() ? TextoSinConexion() : error);
    if (!r->Next())
        return false;
    const int col = qMax(0, r->IndiceColumna(QStringLiteral("Registros")));
    const bool existe = r->Valor(col).toLongLong() > 0;
    while (r->Next()) {
    }
    return existe;
}

bool TfrmModDatos::NombresSinMayusculas()
{
    const int ix = ConexionActual();
    if (ix != ixMariaDB && ix != ixMySQL)
        return false;
    // Asked once per connection: -1 is unknown, 0 and 1 are the kept answers, and CierraConexiones
    // returns it to unknown. A setting other than 0 means that names compare without regard to
    // case.
    if (FintSinMayusculas < 0) {
        QString error;
        TDBXReaderPtr r = SelecSQL(QStringLiteral("SELECT @@lower_case_table_names"), error);
        if (!error.isEmpty() || !r)
            throw EQZError(error.isEmpty() ? TextoSinConexion() : error);
        FintSinMayusculas = r->Next() && r->Valor(0).toInt() != 0 ? 1 : 0;
    }
    return FintSinMayusculas == 1;
}

int TfrmModDatos::GetVersionOracle()
{
    return GetValorFunSQL(QStringLiteral("v$system_parameter"), QStringLiteral("SUBSTR(Value,1,2)"),
                          QStringLiteral("WHERE Name = 'compatible'"))
        .toString()
        .trimmed()
        .toInt();
}

// ---- JSON tables ----

TDBXReaderPtr TfrmModDatos::JsonStrToDbxReader(const QString &pustValor)
{
    // The text holds the column descriptions under "table" and one array of values per column:
    // {"table":[["A"],["B"]],"A":[1,2],"B":["x"]} gives the columns A and B and the rows (1, x)
    // and (2, null).
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(pustValor.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError)
        throw EQZError(err.errorString());
    if (!doc.isObject())
        throw EQZError(tr("El texto no es un objeto JSON."));
    const QJsonObject obj = doc.object();
    const QJsonValue tabla = obj.value(QStringLiteral("table"));
    if (!tabla.isArray())
        throw EQZError(tr("El texto JSON no tiene la forma de una tabla."));
    QStringList columnas;
    for (const QJsonValue &d : tabla.toArray()) {
        if (!d.isArray() || d.toArray().isEmpty() || !d.toArray().at(0).isString())
            throw EQZError(tr("El texto JSON no tiene la forma de una tabla."));
        columnas.append(d.toArray().at(0).toString());
    }
    QList<QVariantList> filas;
    for (int c = 0; c < columnas.size(); ++c) {
        const QJsonArray valores = obj.value(columnas.at(c)).toArray();
        for (qsizetype f = 0; f < valores.size(); ++f) {
            // Values come column by column, so rows are added as a longer column needs them; cells
            // that a shorter or absent column leaves stay invalid, which reads as null.
            while (filas.size() <= f)
                filas.append(QVariantList(columnas.size()));
            const QJsonValue v = valores.at(f);
            QVariant valor;
            if (v.isDouble()) {
                const double d = v.toDouble();
                // JSON has one number type: 3.0 becomes the whole number 3, while 3.5 stays a
                // double.
                valor = (d == double(qint64(d))) ? QVariant(qint64(d)) : QVariant(d);
            } else if (!v.isNull() && !v.isUndefined()) {
                valor = v.toVariant();
            }
            filas[f][c] = valor;
        }
    }
    return std::make_unique<TDBXReader>(columnas, filas);
}

QString TfrmModDatos::JsonParseValue(const QString &pustValor)
{
    QString res = pustValor;
    // The backslash goes first; later it would double the backslashes that the other replacements
    // add.
    res.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    res.replace(QLatin1Char('/'), QStringLiteral("\\/"));
    res.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    res.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return res;
}

// ---- Transactions ----

bool TfrmModDatos::TransaccionAbierta(int pintConexion) const
{
    return pintConexion >= 0 && FbolEnTrans[pintConexion];
}

bool TfrmModDatos::EnTransaccion() const { return TransaccionAbierta(ConexionActual()); }

// The end for misuse of transactions outside service mode: roll back by closing, tell, then end
// through FTermina or, without it, quit the application. The rollback comes before the message, so
// nothing stays pending while it shows. Callers still have to return, since quit() only asks the
// event loop to end.
void TfrmModDatos::Guardia(const QString &pustMensaje)
{
    const int ix = ConexionActual();
    if (ix >= 0) {
        // Pending work is rolled back; nothing is committed on this path.
        CierraConexion(ix);
    }
    ptrnActual.reset();
    AdvMessage(this, pustMensaje, itError);
    if (FTermina)
        FTermina();
    else if (QCoreApplication::instance())
        QCoreApplication::quit();
}

// Returns the handle to give back to TerminaTransaccion. In service mode, unless
// bolUsarMultipleTrans is set, a start inside an open transaction returns null, and ending with
// that null does nothing, so the outer caller alone decides. In the other mode a second start is
// misuse and goes to Guardia.
TDBXTransaction *TfrmModDatos::IniciaTransaccion()
{
    const int ix = ConexionActual();
    if (TransaccionAbierta(ix)) {
        if (FModo == TModoTransaccion::mtServicio) {
            if (!bolUsarMultipleTrans)
                return nullptr;
        } else {
            Guardia(tr("Se a tratado de iniciar una transacción antes de cerrar la última activa, para garantizar la "
                       "integridad de la base de datos se cerrará el programa eliminando los registros pendientes en "
                       "dicha transacción."));
            return nullptr;
        }
    }
    try {
        if (ix < 0)
            throw EQZError(TextoSinConexion());
        Registra(QStringLiteral("BEGIN TRANSACTION"));
        if (Nativo()) {
            FFbTrans = std::make_unique<TFbTransaccion>(CurrConnection());
        } else if (!FbolGrabando) {
            QSqlDatabase db = CurrConnection();
            if (!db.transaction())
                throw EQZError(TextoError(db.lastError()));
        }
        FbolEnTrans[ix] = true;
        ptrnActual = std::make_unique<TDBXTransaction>();
        ptrnActual->FintConexion = ix;
        return ptrnActual.get();
    } catch (const EQZError &e) {
        TDBXTransaction *vacia = nullptr;
        TerminaTransaccion(vacia, false);
        throw EQZError(e.Mensaje());
    }
}

// Only null or not matters in pTransFin; it is not looked into, and is null after a transaction
// was ended. In service mode null is the inner level of a nested start and returns at once; in the
// other mode null with a transaction open is misuse.
void TfrmModDatos::TerminaTransaccion(TDBXTransaction *&pTransFin, bool pbolCommit)
{
    const int ix = ConexionActual();
    const bool abierta = TransaccionAbierta(ix);
    if (FModo == TModoTransaccion::mtServicio) {
        if (!pTransFin)
            return;
    } else if (!pTransFin && abierta) {
        Guardia(tr("Se a tratado de finalizar una transacción no asignada, para garantizar la integridad de la base "
                   "de datos se cerrará el programa eliminando los registros pendientes en dicha transacción."));
        return;
    }
    if (!abierta) {
        // The service releases its handle also when the connection no longer holds it.
        if (FModo == TModoTransaccion::mtServicio)
            pTransFin = nullptr;
        return;
    }
    // Cleared before the attempt: whatever the database answers, the module no longer counts a
    // transaction as open.
    FbolEnTrans[ix] = false;
    ptrnActual.reset();
    pTransFin = nullptr;
    QString error;
    const bool ok = QZCapturaError(error, [&] {
        Registra(pbolCommit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        if (FbolGrabando)
            return;
        if (FFbTrans) {
            // Moved to a local, so the module has let go of it even if Confirma raises.
            std::unique_ptr<TFbTransaccion> t = std::move(FFbTrans);
            if (pbolCommit)
                t->Confirma();
            else
                t->Deshace();
            return;
        }
        QSqlDatabase db = CurrConnection();
        if (!(pbolCommit ? db.commit() : db.rollback()))
            throw EQZError(TextoError(db.lastError()));
    });
    // After a failed commit the connection is closed and must be opened again; after a failed
    // rollback it stays open. Both raise the error, with the caller's handle already null.
    if (!ok) {
        if (pbolCommit) {
            // A failed commit may leave the transaction on the server (Qt's Firebird driver lets
            // go of it): the connection is closed, which ends it on every engine.
            if (!FbolGrabando) {
                QSqlDatabase db = CurrConnection();
                if (ix == ixFireBird)
                    CortaConexionFirebird(db);
                else
                    db.rollback();
            }
            // FbolEnTrans is already false, so CierraConexion will not roll back; that is why the
            // transaction was ended just above.
            CierraConexion(ix);
        }
        throw EQZError(error);
    }
}
