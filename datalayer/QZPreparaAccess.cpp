// QZPreparaAccess: stages one Access file into a SQLite copy for the old-version module,
// which starts it beside the executable (see PreparaAccess.h). The only program that loads
// libmdb.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstring>
#include <mdbtools.h>
#include <new>
#include <unistd.h>
#include <vector>
#include "PreparaAccess.h"
#include "QZError.h"
#include "datModDataADO.h"

namespace {

struct TFallo
{
    QByteArray linea;
};

// One answer line: the word and its values, without tabs or line breaks in them.
QByteArray Linea(const char *pPalabra, const QList<QByteArray> &pValores = {})
{
    QByteArray l(pPalabra);
    for (QByteArray v : pValores)
        l += '\t' + v.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    return l + '\n';
}

[[noreturn]] void Falla(const char *pPalabra, const QList<QByteArray> &pValores = {})
{
    throw TFallo{Linea(pPalabra, pValores)};
}

void Responde(const QByteArray &pLinea)
{
    const char *p = pLinea.constData();
    qsizetype resta = pLinea.size();
    while (resta > 0) {
        const ssize_t n = ::write(PreparaAccess::FD_RESPUESTA, p, size_t(resta));
        if (n <= 0)
            return;
        p += n;
        resta -= n;
    }
}

struct TTabla
{
    MdbTableDef *t;
    ~TTabla() { mdb_free_tabledef(t); }
};

// Reads every row of a table, checks that they are as many as its definition counts, and
// copies them into the open SQLite copy when pDb is given.
void CopiaTabla(MdbHandle *pMdb, MdbCatalogEntry *pEntrada, QSqlDatabase *pDb)
{
    const QByteArray nombreBytes(pEntrada->object_name);
    const QString nombre = QString::fromUtf8(nombreBytes);
    MdbTableDef *tabla = mdb_read_table(pEntrada);
    if (!tabla)
        Falla(PreparaAccess::SIN_TABLA, {nombreBytes});
    TTabla libera{tabla};
    GPtrArray *columnasMdb = mdb_read_columns(tabla);
    if (!columnasMdb || columnasMdb->len != tabla->num_cols)
        Falla(PreparaAccess::SIN_COLUMNAS, {nombreBytes});
    mdb_rewind_table(tabla);
    const int n = int(tabla->num_cols);
    // libmdb cuts every value at the bind size: memo columns get a buffer of that size.
    // Other values fit in one page (4 KB), so the smaller buffer holds them even as UTF-8.
    constexpr int TAM_MEMO = 8 * 1024 * 1024, TAM_COLUMNA = 64 * 1024;
    QList<TColumnaJet> columnas;
    std::vector<QByteArray> buffers(static_cast<size_t>(n));
    std::vector<int> longitudes(size_t(n), 0);
    std::vector<MdbColumn *> cols(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        cols[size_t(j)] = static_cast<MdbColumn *>(g_ptr_array_index(columnasMdb, guint(j)));
        const MdbColumn *c = cols[size_t(j)];
        TColumnaJet cj;
        cj.ustNombre = QString::fromUtf8(c->name);
        switch (c->col_type) {
        case MDB_BOOL: cj.tipo = TTipoJet::SiNo; break;
        case MDB_BYTE: case MDB_INT: case MDB_LONGINT: cj.tipo = TTipoJet::Entero; break;
        case MDB_MONEY: case MDB_FLOAT: case MDB_DOUBLE: case MDB_NUMERIC: cj.tipo = TTipoJet::Doble; break;
        case MDB_DATETIME: cj.tipo = TTipoJet::FechaHora; break;
        case MDB_BINARY: case MDB_OLE: cj.tipo = TTipoJet::Binario; break;
        case MDB_MEMO: cj.tipo = TTipoJet::Memo; break;
        case MDB_REPID: cj.tipo = TTipoJet::Texto; cj.intLongitud = 38; break;
        default: cj.tipo = TTipoJet::Texto; cj.intLongitud = qMax(1, c->col_size / 2); break;
        }
        columnas.append(cj);
        if (!pDb)
            continue;
        buffers[size_t(j)] = QByteArray(c->col_type == MDB_MEMO ? TAM_MEMO : TAM_COLUMNA, '\0');
        mdb_bind_column(tabla, j + 1, buffers[size_t(j)].data(), &longitudes[size_t(j)]);
    }
    if (pDb)
        TFormaPreparadaJet::CreaTabla(*pDb, nombre, columnas);
    qint64 filas = 0;
    while (mdb_fetch_row(tabla)) {
        ++filas;
        if (!pDb)
            continue;
        QVariantList fila;
        for (int j = 0; j < n; ++j) {
            const int lon = longitudes[size_t(j)];
            MdbColumn *c = cols[size_t(j)];
            if (columnas[j].tipo == TTipoJet::SiNo) {
                fila.append(buffers[size_t(j)].at(0) == '1');
                continue;
            }
            if (lon <= 0) {
                fila.append(QVariant());
                continue;
            }
            if (lon >= buffers[size_t(j)].size() - 1)
                Falla(PreparaAccess::LARGO, {c->name, nombreBytes});
            const QByteArray crudo(buffers[size_t(j)].constData(), lon);
            if (c->col_type == MDB_OLE) {
                size_t tam = 0;
                void *p = mdb_ole_read_full(pMdb, c, &tam);
                fila.append(p ? QByteArray(static_cast<const char *>(p), qsizetype(tam)) : QByteArray());
                free(p);
                continue;
            }
            switch (columnas[j].tipo) {
            case TTipoJet::Entero: fila.append(QString::fromLatin1(crudo).toLongLong()); break;
            // libmdb prints numbers in the C library's locale, which may use a decimal comma.
            case TTipoJet::Doble: fila.append(QString::fromLatin1(crudo).replace(u',', u'.').toDouble()); break;
            case TTipoJet::FechaHora:
                fila.append(QDateTime::fromString(QString::fromLatin1(crudo), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                break;
            case TTipoJet::Binario: fila.append(crudo); break;
            default: fila.append(QString::fromUtf8(crudo)); break;
            }
        }
        TFormaPreparadaJet::InsertaFila(*pDb, nombre, columnas, fila);
    }
    // A damaged or cut file gives fewer rows, or none, without an error of libmdb.
    if (filas != qint64(tabla->num_rows))
        Falla(PreparaAccess::FILAS, {nombreBytes, QByteArray::number(filas), QByteArray::number(tabla->num_rows)});
}

void Prepara(const char *pArchivo, const QString &pustCopia, const QString &pustSoloTabla)
{
    MdbHandle *mdb = mdb_open(pArchivo, MDB_NOFLAGS);
    if (!mdb)
        Falla(PreparaAccess::NO_ACCESS);
    struct TCierra
    {
        MdbHandle *m;
        ~TCierra() { mdb_close(m); }
    } cierra{mdb};
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(mdb, 8 * 1024 * 1024);
    // The catalogue first, whose definition is page 2: a short one would hide tables.
    MdbCatalogEntry sistema;
    std::memset(&sistema, 0, sizeof sistema);
    sistema.mdb = mdb;
    std::strcpy(sistema.object_name, "MSysObjects");
    sistema.table_pg = 2;
    CopiaTabla(mdb, &sistema, nullptr);
    GPtrArray *catalogo = mdb_read_catalog(mdb, MDB_TABLE);
    if (!catalogo)
        Falla(PreparaAccess::NO_ACCESS);
    const QString cn = QStringLiteral("copia");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), cn);
        db.setDatabaseName(pustCopia);
        if (!db.open())
            Falla(PreparaAccess::COPIA, {db.lastError().text().toUtf8()});
        db.transaction();
        for (guint i = 0; i < catalogo->len; ++i) {
            auto *entrada = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalogo, i));
            // Other system tables are not needed, and their counts are not kept up to date.
            if (entrada->object_type == MDB_TABLE && !mdb_is_system_table(entrada) &&
                (pustSoloTabla.isEmpty() ||
                 QString::fromUtf8(entrada->object_name).compare(pustSoloTabla, Qt::CaseInsensitive) == 0))
                CopiaTabla(mdb, entrada, &db);
        }
        if (!db.commit())
            Falla(PreparaAccess::COPIA, {db.lastError().text().toUtf8()});
        db.close();
    }
    QSqlDatabase::removeDatabase(cn);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5 && argc != 6)
        return 2;
    if (!PreparaAccess::AplicaLimites(std::atol(argv[3]), std::atol(argv[4])))
        return 2;
    try {
        QCoreApplication app(argc, argv);
        Prepara(argv[1], QFile::decodeName(argv[2]), argc == 6 ? QString::fromUtf8(argv[5]) : QString());
        Responde(Linea(PreparaAccess::COMPLETO));
        return 0;
    } catch (const TFallo &f) {
        Responde(f.linea);
    } catch (const std::bad_alloc &) {
        Responde(Linea(PreparaAccess::MEMORIA));
    } catch (const EQZError &e) {
        Responde(Linea(PreparaAccess::COPIA, {e.Mensaje().toUtf8()}));
    }
    return 1;
}
