/*
 * Runs SQL through the Firebird client API on the attachment of an open Qt connection, which must
 * stay open while these objects live. The statement's constructor prepares it and lays out the
 * output buffers; Ejecuta binds the values and runs it in the caller's transaction, Siguiente
 * brings one row at a time into those buffers, and Valor converts a cell of the current row. A
 * blob cell holds just an id, read through the transaction of the last run, so it must be read
 * before that transaction ends.
 */
#include "FBSentencia.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ibase.h>
#include <vector>
#include "FBAyudas.h"
#include "QZError.h"

namespace {
// The server's messages on one line, as Qt's driver reports them.
QString TextoEstado(const ISC_STATUS *pEstado)
{
    return FbTextoEstado(pEstado).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void Verifica(const ISC_STATUS *pEstado, ISC_STATUS pResultado)
{
    if (pResultado)
        throw EQZError(TextoEstado(pEstado));
}

// Qt hands out the native handle inside a QVariant, and the size check guards the cast below. The
// result is a copy of the handle's value: the attachment still belongs to Qt and is not detached
// here.
isc_db_handle Conexion(const QSqlDatabase &pDb)
{
    if (!pDb.isOpen() || !pDb.driver() || pDb.driverName() != QLatin1String("QIBASE"))
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "No hay una conexión abierta con la base de datos."));
    const QVariant v = pDb.driver()->handle();
    if (!v.isValid() || v.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "No hay una conexión abierta con la base de datos."));
    return *static_cast<const isc_db_handle *>(v.constData());
}

// Owns an XSQLDA together with the value buffers and null flags its sqlvar entries point into.
// Once those pointers are set, resizing either vector means setting them again.
struct TDescriptor
{
    XSQLDA *da = nullptr;
    std::vector<std::vector<char>> datos;
    std::vector<short> nulos;
    ~TDescriptor() { std::free(da); }
    // XSQLDA ends in a variable-length array, so it is allocated for n entries, or for one when n
    // is 0. The old contents are lost, and the caller has to describe again.
    void Reserva(int n)
    {
        std::free(da);
        da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(qMax(n, 1))));
        da->version = SQLDA_VERSION1;
        da->sqln = short(qMax(n, 1));
    }
};

// std::tm has no fraction of a second, so the milliseconds are added afterwards in ISC_TIME's
// units of 1/10,000 s: 250 ms adds 2,500.
ISC_TIMESTAMP Marca(const QDateTime &pFecha)
{
    const QDate d = pFecha.date();
    const QTime t = pFecha.time();
    std::tm tm{};
    tm.tm_year = d.year() - 1900;
    tm.tm_mon = d.month() - 1;
    tm.tm_mday = d.day();
    tm.tm_hour = t.hour();
    tm.tm_min = t.minute();
    tm.tm_sec = t.second();
    ISC_TIMESTAMP ts;
    isc_encode_timestamp(&tm, &ts);
    ts.timestamp_time += ISC_TIME(t.msec()) * 10;
    return ts;
}

QDate Fecha(ISC_DATE pFecha)
{
    std::tm tm{};
    isc_decode_sql_date(&pFecha, &tm);
    return QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// The remainder below one second is cut to milliseconds: 12,345 is 1 s and 2,345 units of 1/10,000
// s, which gives 234 ms.
QTime Hora(ISC_TIME pHora)
{
    std::tm tm{};
    isc_decode_sql_time(&pHora, &tm);
    return QTime(tm.tm_hour, tm.tm_min, tm.tm_sec, int((pHora % 10000) / 10));
}

template <typename T> T Lee(const char *p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}
} // namespace

// ---- TFbTransaccion ----

struct TFbTransaccion::TDatos
{
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
};

TFbTransaccion::TFbTransaccion(const QSqlDatabase &pDb, bool pbolSoloLectura) : d(std::make_unique<TDatos>())
{
    d->db = Conexion(pDb);
    const char tpb[] = {isc_tpb_version3, char(pbolSoloLectura ? isc_tpb_read : isc_tpb_write),
                        isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    ISC_STATUS_ARRAY st;
    Verifica(st, isc_start_transaction(st, &d->tr, 1, &d->db, short(sizeof(tpb)), tpb));
}

TFbTransaccion::~TFbTransaccion()
{
    // A handle that is not zero means the transaction has not been ended by Confirma or Deshace.
    // The status is ignored because a destructor must not throw.
    if (d->tr) {
        ISC_STATUS_ARRAY st;
        isc_rollback_transaction(st, &d->tr);
    }
}

bool TFbTransaccion::Activa() const { return d->tr != 0; }

void TFbTransaccion::Confirma()
{
    ISC_STATUS_ARRAY st;
    // A successful commit sets the handle to zero, which is what Activa and the destructor look
    // at.
    const ISC_STATUS r = isc_commit_transaction(st, &d->tr);
    if (r) {
        // A failed commit is rolled back here: nothing stays open on the server.
        const QString error = TextoEstado(st);
        // The text was taken first because this call reuses the status array. The handle is then
        // cleared even if the rollback fails, so the destructor does not try again.
        isc_rollback_transaction(st, &d->tr);
        d->tr = 0;
        throw EQZError(error);
    }
}

void TFbTransaccion::Deshace()
{
    ISC_STATUS_ARRAY st;
    Verifica(st, isc_rollback_transaction(st, &d->tr));
}

// ---- TFbSentencia ----

struct TFbSentencia::TDatos
{
    isc_db_handle db = 0;
    isc_stmt_handle stmt = 0;
    isc_tr_handle *tr = nullptr;
    int tipo = 0;
    bool cursor = false;
    // Set when the execution itself has already delivered the one row; Siguiente hands it out
    // once.
    bool filaUnica = false;
    TDescriptor entrada, salida;
    // The parameters' types as the server described them.
    std::vector<short> tiposEntrada;
    std::vector<QByteArray> textos;

    // Writes the bytes in segments, since a segment's length is an unsigned short: 70,000 bytes go
    // as 32,768, 32,768 and 4,464. Empty input gives an empty blob, not a null.
    ISC_QUAD EscribeBlob(isc_tr_handle &pTr, const QByteArray &pDatos) const
    {
        ISC_STATUS_ARRAY st;
        isc_blob_handle blob = 0;
        ISC_QUAD id{};
        isc_db_handle h = db;
        Verifica(st, isc_create_blob2(st, &h, &pTr, &blob, &id, 0, nullptr));
        for (qsizetype p = 0; p < pDatos.size(); p += 32768) {
            const auto n = static_cast<unsigned short>(qMin<qsizetype>(32768, pDatos.size() - p));
            if (isc_put_segment(st, &blob, n, pDatos.constData() + p)) {
                const QString error = TextoEstado(st);
                isc_cancel_blob(st, &blob);
                throw EQZError(error);
            }
        }
        Verifica(st, isc_close_blob(st, &blob));
        return id;
    }

    void Libera()
    {
        ISC_STATUS_ARRAY st;
        if (stmt)
            isc_dsql_free_statement(st, &stmt, DSQL_drop);
        stmt = 0;
    }
    void CierraCursor()
    {
        if (!cursor)
            return;
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &stmt, DSQL_close);
        cursor = false;
    }
    QByteArray LeeBlob(ISC_QUAD pId) const
    {
        ISC_STATUS_ARRAY st;
        isc_blob_handle blob = 0;
        isc_db_handle h = db;
        Verifica(st, isc_open_blob2(st, &h, tr, &blob, &pId, 0, nullptr));
        QByteArray res;
        char buf[8192];
        unsigned short leidos = 0;
        for (;;) {
            const ISC_STATUS r = isc_get_segment(st, &blob, &leidos, sizeof(buf), buf);
            // isc_segment means the segment was longer than the buffer: the part read is good and
            // the next call brings the rest. Another nonzero result ends the loop, be it the end
            // of the blob or an error.
            if (r && r != isc_segment)
                break;
            res.append(buf, leidos);
        }
        // The end of the blob also arrives as an error code, so it is told apart here, before
        // isc_close_blob overwrites the status.
        const bool fin = st[1] == isc_segstr_eof;
        const QString error = fin ? QString() : TextoEstado(st);
        isc_close_blob(st, &blob);
        if (!fin)
            throw EQZError(error);
        return res;
    }
};

TFbSentencia::TFbSentencia(const QSqlDatabase &pDb, const QString &pustSQL, TFbTransaccion *pTrans)
    : d(std::make_unique<TDatos>())
{
    d->db = Conexion(pDb);
    ISC_STATUS_ARRAY st;
    // Preparing reads the metadata.
    std::unique_ptr<TFbTransaccion> propia;
    if (!pTrans)
        propia = std::make_unique<TFbTransaccion>(pDb, true);
    TFbTransaccion &t = pTrans ? *pTrans : *propia;
    try {
        Verifica(st, isc_dsql_allocate_statement(st, &d->db, &d->stmt));
        d->salida.Reserva(1);
        const QByteArray sql = pustSQL.toUtf8();
        Verifica(st, isc_dsql_prepare(st, &t.d->tr, &d->stmt, 0, sql.constData(), SQL_DIALECT_V6, d->salida.da));
        // sqld is the number of columns the statement has and sqln the number that fit. With 5
        // columns and room for 1, the area is remade for 5 and described again.
        if (d->salida.da->sqld > d->salida.da->sqln) {
            d->salida.Reserva(d->salida.da->sqld);
            Verifica(st, isc_dsql_describe(st, &d->stmt, SQLDA_VERSION1, d->salida.da));
        }
        d->entrada.Reserva(1);
        Verifica(st, isc_dsql_describe_bind(st, &d->stmt, SQLDA_VERSION1, d->entrada.da));
        if (d->entrada.da->sqld > d->entrada.da->sqln) {
            d->entrada.Reserva(d->entrada.da->sqld);
            Verifica(st, isc_dsql_describe_bind(st, &d->stmt, SQLDA_VERSION1, d->entrada.da));
        }
        // Ejecuta overwrites sqltype with the type of the value it sends, so the server's types
        // are kept apart; without them a second run could not tell a blob parameter. The low bit
        // is only the nullable flag.
        for (int i = 0; i < d->entrada.da->sqld; ++i)
            d->tiposEntrada.push_back(short(d->entrada.da->sqlvar[i].sqltype & ~1));
        const char pedido[] = {isc_info_sql_stmt_type};
        char respuesta[16] = {};
        Verifica(st, isc_dsql_sql_info(st, &d->stmt, sizeof(pedido), pedido, sizeof(respuesta), respuesta));
        if (respuesta[0] == isc_info_sql_stmt_type)
            d->tipo = int(isc_vax_integer(respuesta + 3, short(isc_vax_integer(respuesta + 1, 2))));
        XSQLDA *o = d->salida.da;
        d->salida.datos.resize(size_t(o->sqld));
        d->salida.nulos.assign(size_t(o->sqld), 0);
        for (int i = 0; i < o->sqld; ++i) {
            XSQLVAR &v = o->sqlvar[i];
            const int base = v.sqltype & ~1;
            // A VARYING value starts with a two-byte length that sqllen does not count: a VARCHAR
            // of 20 bytes needs 22.
            d->salida.datos[size_t(i)].assign(size_t(v.sqllen) + (base == SQL_VARYING ? 2 : 0), 0);
            v.sqldata = d->salida.datos[size_t(i)].data();
            v.sqlind = &d->salida.nulos[size_t(i)];
            v.sqltype = short(base | 1);
        }
        if (propia)
            propia->Confirma();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the statement is dropped here; a
        // transaction of its own is rolled back as propia unwinds.
        d->Libera();
        throw;
    }
}

TFbSentencia::~TFbSentencia()
{
    d->CierraCursor();
    d->Libera();
}

void TFbSentencia::Ejecuta(TFbTransaccion &pTrans, const QVariantList &pValores)
{
    // A cursor left open by the last run has to be closed before the statement can run again; its
    // unread rows are lost.
    d->CierraCursor();
    d->filaUnica = false;
    XSQLDA *in = d->entrada.da;
    if (pValores.size() != in->sqld)
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "La instrucción tiene %1 parámetros y se recibieron %2 valores.")
                           .arg(in->sqld)
                           .arg(pValores.size()));
    d->entrada.datos.resize(size_t(in->sqld));
    d->entrada.nulos.assign(size_t(in->sqld), 0);
    d->textos.resize(size_t(in->sqld));
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR &x = in->sqlvar[i];
        const QVariant &v = pValores.at(i);
        std::vector<char> &buf = d->entrada.datos[size_t(i)];
        x.sqlind = &d->entrada.nulos[size_t(i)];
        // The described scale is dropped because the values are sent unscaled. Left at -2 for a
        // NUMERIC(9,2), an integer 5 would arrive as 0.05.
        x.sqlscale = 0;
        x.sqlsubtype = 0;
        // Copies the value into the parameter's buffer, which lasts until the statement runs; the
        // sources are mostly locals of the cases below. The extra byte is not counted in sqllen.
        auto pon = [&](short tipo, const void *p, size_t n) {
            buf.assign(static_cast<const char *>(p), static_cast<const char *>(p) + n);
            // An empty text still needs a buffer.
            buf.push_back(0);
            x.sqltype = short(tipo | 1);
            x.sqllen = short(n);
            x.sqldata = buf.data();
        };
        if (!v.isValid() || v.isNull()) {
            buf.assign(1, 0);
            x.sqltype = short(SQL_TEXT | 1);
            x.sqllen = 0;
            x.sqldata = buf.data();
            d->entrada.nulos[size_t(i)] = -1;
            continue;
        }
        // Tested before the value's own type, because a text or bytes can go to a blob or to an
        // ordinary column and only the server's description tells which.
        if (d->tiposEntrada.at(size_t(i)) == SQL_BLOB) {
            // A blob parameter takes the id of a blob written in the statement's transaction.
            const ISC_QUAD id = d->EscribeBlob(
                pTrans.d->tr, v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8());
            pon(SQL_BLOB, &id, sizeof(id));
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool: {
            const ISC_INT64 n = v.toLongLong();
            pon(SQL_INT64, &n, sizeof(n));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double n = v.toDouble();
            pon(SQL_DOUBLE, &n, sizeof(n));
            break;
        }
        case QMetaType::QDateTime: {
            const ISC_TIMESTAMP ts = Marca(v.toDateTime());
            pon(SQL_TIMESTAMP, &ts, sizeof(ts));
            break;
        }
        case QMetaType::QDate: {
            const ISC_TIMESTAMP ts = Marca(v.toDate().startOfDay());
            pon(SQL_TYPE_DATE, &ts.timestamp_date, sizeof(ts.timestamp_date));
            break;
        }
        default: {
            QByteArray &t = d->textos[size_t(i)];
            t = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
            // sqllen is a signed short, so 32,767 is the most it can hold. Bytes count, not
            // letters: 20,000 letters of two bytes each in UTF-8 make 40,000 and are refused.
            if (t.size() > 32767)
                throw EQZError(QCoreApplication::translate("TfrmModDatos", "El valor del parámetro %1 es demasiado largo.").arg(i + 1));
            pon(SQL_TEXT, t.constData(), size_t(t.size()));
            break;
        }
        }
    }
    ISC_STATUS_ARRAY st;
    d->tr = &pTrans.d->tr;
    if (d->tipo == isc_info_sql_stmt_select || d->tipo == isc_info_sql_stmt_select_for_upd) {
        Verifica(st, isc_dsql_execute(st, d->tr, &d->stmt, SQLDA_VERSION1, in));
        d->cursor = true;
    } else if (d->salida.da->sqld > 0 && d->salida.da->sqlvar[0].sqldata) {
        // UPDATE ... RETURNING and procedures: one row back.
        Verifica(st, isc_dsql_execute2(st, d->tr, &d->stmt, SQLDA_VERSION1, in, d->salida.da));
        d->filaUnica = true;
    } else {
        Verifica(st, isc_dsql_execute(st, d->tr, &d->stmt, SQLDA_VERSION1, in));
    }
}

bool TFbSentencia::Siguiente()
{
    if (d->filaUnica) {
        d->filaUnica = false;
        return true;
    }
    if (!d->cursor)
        return false;
    ISC_STATUS_ARRAY st;
    const ISC_STATUS r = isc_dsql_fetch(st, &d->stmt, SQLDA_VERSION1, d->salida.da);
    // The fetch returns 100 when no row is left. The cursor is closed at once, so further calls
    // return false without asking the server.
    if (r == 100) {
        d->CierraCursor();
        return false;
    }
    if (r) {
        const QString error = TextoEstado(st);
        d->CierraCursor();
        throw EQZError(error);
    }
    return true;
}

void TFbSentencia::Cierra() { d->CierraCursor(); }

int TFbSentencia::Columnas() const { return d->salida.da ? d->salida.da->sqld : 0; }

QString TFbSentencia::NombreColumna(int pintIndice) const
{
    const XSQLVAR &v = d->salida.da->sqlvar[pintIndice];
    return QString::fromUtf8(v.aliasname, v.aliasname_length);
}

QVariant TFbSentencia::Valor(int pintIndice) const
{
    if (pintIndice < 0 || pintIndice >= Columnas())
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "No existe la columna %1.").arg(pintIndice));
    const XSQLVAR &v = d->salida.da->sqlvar[pintIndice];
    if (*v.sqlind < 0)
        return {};
    const char *p = v.sqldata;
    // A negative scale counts decimal digits: 12,345 with scale -2 is 123.45, given as a double.
    // With scale 0 the integer stays a qint64, and the cases below tell the two apart by the
    // result's type.
    auto escala = [&](qint64 n) -> QVariant {
        if (v.sqlscale < 0)
            return double(n) / std::pow(10.0, -v.sqlscale);
        return n;
    };
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        return QString::fromUtf8(p, v.sqllen);
    case SQL_VARYING:
        return QString::fromUtf8(p + 2, Lee<short>(p));
    case SQL_SHORT: {
        const QVariant r = escala(Lee<short>(p));
        return r.typeId() == QMetaType::LongLong ? QVariant(int(r.toLongLong())) : r;
    }
    case SQL_LONG: {
        const QVariant r = escala(Lee<ISC_LONG>(p));
        return r.typeId() == QMetaType::LongLong ? QVariant(int(r.toLongLong())) : r;
    }
    case SQL_INT64:
        return escala(Lee<ISC_INT64>(p));
    case SQL_FLOAT:
        return double(Lee<float>(p));
    case SQL_DOUBLE:
        return Lee<double>(p);
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = Lee<ISC_TIMESTAMP>(p);
        return QDateTime(Fecha(ts.timestamp_date), Hora(ts.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return Fecha(Lee<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return Hora(Lee<ISC_TIME>(p));
    case SQL_BOOLEAN:
        return bool(*p);
    case SQL_BLOB:
        return d->LeeBlob(Lee<ISC_QUAD>(p));
    default:
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "Tipo de columna no reconocido (%1).").arg(v.sqltype));
    }
}

qint64 TFbSentencia::FilasAfectadas() const
{
    ISC_STATUS_ARRAY st;
    const char pedido[] = {isc_info_sql_records};
    char respuesta[64] = {};
    Verifica(st, isc_dsql_sql_info(st, &d->stmt, sizeof(pedido), pedido, sizeof(respuesta), respuesta));
    if (respuesta[0] != isc_info_sql_records)
        return -1;
    qint64 total = 0;
    // Skips the item code and the two-byte length of the whole answer. The counters follow, each a
    // code, a two-byte length and a value, up to isc_info_end.
    const char *p = respuesta + 3;
    while (*p != isc_info_end && p < respuesta + sizeof(respuesta) - 3) {
        const char item = *p;
        const short largo = short(isc_vax_integer(p + 1, 2));
        const qint64 n = isc_vax_integer(p + 3, largo);
        // Other counters, such as the rows selected, are left out. Three inserts and two updates
        // give 5.
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count
            || item == isc_info_req_delete_count)
            total += n;
        p += 3 + largo;
    }
    return total;
}
