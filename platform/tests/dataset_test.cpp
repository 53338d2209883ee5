#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sys/resource.h>
#include <unistd.h>
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"

namespace {
QString Datos(const QString &pustArchivo)
{
    return QDir(RutaFuentes()).filePath(QStringLiteral("platform/tests/data/cds/") + pustArchivo);
}

QJsonObject LeeJson(const QByteArray &pDatos)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(pDatos, &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << e.errorString().toStdString();
    return d.object();
}

QJsonObject Esperado(const QString &pustMuestra)
{
    QFile f(Datos(QString(pustMuestra).replace(QStringLiteral(".cds"), QStringLiteral(".json"))));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return LeeJson(f.readAll());
}

QString Sha(const QByteArray &b)
{
    return QStringLiteral("SHA1:%1:%2").arg(QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex())).arg(b.size());
}

// The value in the form of the expected-value files.
QJsonValue Forma(const TQZDefCampo &c, const QVariant &v, const QByteArray &pCodigo)
{
    using T = TQZTipoCampo;
    if (v.isNull())
        return QJsonValue::Null;
    switch (c.tipo) {
    case T::Date: return QStringLiteral("D:") + v.toDate().toString(Qt::ISODate);
    case T::Time: return QStringLiteral("T:") + v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case T::DateTime: return QStringLiteral("DT:") + v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case T::BCD: case T::FMTBcd: return QStringLiteral("BCD:") + v.toString();
    case T::Memo: return Sha(QZCodificaTexto(v.toString(), pCodigo));
    case T::WideMemo: {
        const QString s = v.toString();
        return Sha(QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2));
    }
    case T::Blob: case T::Bytes: case T::VarBytes: return Sha(v.toByteArray());
    case T::Boolean: return v.toBool();
    case T::Float: case T::Currency: case T::Extended: case T::Single: return v.toDouble();
    case T::String: case T::FixedChar: case T::WideString: return v.toString();
    default: return double(v.toLongLong());
    }
}

void ComparaFilas(TQZDataSet &ds, const QJsonArray &pFilas, const QByteArray &pCodigo, const QString &pustDonde)
{
    ASSERT_EQ(ds.RecordCount(), pFilas.size()) << pustDonde.toStdString();
    ds.First();
    for (int r = 0; r < pFilas.size(); ++r, ds.Next()) {
        const QJsonArray fila = pFilas[r].toArray();
        ASSERT_EQ(fila.size(), ds.Campos().size());
        for (int c = 0; c < fila.size(); ++c) {
            const TQZDefCampo &def = ds.Campos()[c];
            const QString donde = QStringLiteral("%1 fila %2 campo %3").arg(pustDonde).arg(r + 1).arg(def.ustNombre);
            if (def.tipo == TQZTipoCampo::DataSet) {
                ComparaFilas(*ds.Anidado(c), fila[c].toArray(), pCodigo, donde);
                continue;
            }
            EXPECT_EQ(Forma(def, ds.Valor(c), pCodigo), fila[c]) << donde.toStdString();
        }
    }
}

QStringList Muestras()
{
    return QDir(Datos(QString())).entryList({QStringLiteral("*.cds")}, QDir::Files, QDir::Name);
}

// The independent reader's view of a file.
QJsonObject LeeConPython(const QString &pustRuta, const QByteArray &pCodigo)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {Datos(QStringLiteral("esperados.py")), pustRuta, QString::fromLatin1(pCodigo).toLower()});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return LeeJson(p.readAllStandardOutput());
}
} // namespace

TEST(TQZDataSet, EverySampleReadsAsTheIndependentReaderSaysThenRoundTrips)
{
    const QStringList muestras = Muestras();
    ASSERT_EQ(muestras.size(), 20);
    QTemporaryDir dir;
    for (const QString &m : muestras) {
        SCOPED_TRACE(m.toStdString());
        const QJsonObject esp = Esperado(m);
        const QByteArray codigo = esp[QStringLiteral("codigo")].toString().toLatin1();
        TQZDataSet ds;
        QString error;
        ASSERT_TRUE(ds.CargaDeArchivo(Datos(m), codigo, error)) << error.toStdString();
        QStringList nombres;
        for (const TQZDefCampo &c : ds.Campos())
            nombres << c.ustNombre;
        EXPECT_EQ(QJsonArray::fromStringList(nombres), esp[QStringLiteral("campos")].toArray());
        ComparaFilas(ds, esp[QStringLiteral("filas")].toArray(), codigo, m);

        // Our own file reads back the same, by us and by the independent reader.
        const QString copia = dir.filePath(m);
        ASSERT_TRUE(ds.GuardaEnArchivo(copia, codigo, error)) << error.toStdString();
        TQZDataSet otra;
        ASSERT_TRUE(otra.CargaDeArchivo(copia, codigo, error)) << error.toStdString();
        ComparaFilas(otra, esp[QStringLiteral("filas")].toArray(), codigo, m + QStringLiteral(" (copia)"));
        const QJsonObject py = LeeConPython(copia, codigo);
        EXPECT_EQ(py[QStringLiteral("filas")], esp[QStringLiteral("filas")]);
        EXPECT_EQ(py[QStringLiteral("campos")], esp[QStringLiteral("campos")]);
    }
}

namespace {
// A dataset of every type the store and the other subsystems write, two rows.
TQZDataSet Completo()
{
    TQZDataSet ds;
    ds.AgregaCampo(QStringLiteral("Corto"), TQZTipoCampo::Smallint);
    ds.AgregaCampo(QStringLiteral("Entero"), TQZTipoCampo::Integer);
    ds.AgregaCampo(QStringLiteral("Grande"), TQZTipoCampo::Largeint);
    ds.AgregaCampo(QStringLiteral("Si"), TQZTipoCampo::Boolean);
    ds.AgregaCampo(QStringLiteral("Real"), TQZTipoCampo::Float);
    ds.AgregaCampo(QStringLiteral("Dinero"), TQZTipoCampo::Currency);
    TQZDefCampo &bcd = ds.AgregaCampo(QStringLiteral("Decimal"), TQZTipoCampo::FMTBcd);
    bcd.intPrecision = 18;
    bcd.intEscala = 4;
    ds.AgregaCampo(QStringLiteral("Fecha"), TQZTipoCampo::Date);
    ds.AgregaCampo(QStringLiteral("Hora"), TQZTipoCampo::Time);
    ds.AgregaCampo(QStringLiteral("Momento"), TQZTipoCampo::DateTime);
    ds.AgregaCampo(QStringLiteral("Texto"), TQZTipoCampo::String, 20);
    ds.AgregaCampo(QStringLiteral("Ancho"), TQZTipoCampo::WideString, 300);
    ds.AgregaCampo(QStringLiteral("Nota"), TQZTipoCampo::Memo);
    ds.AgregaCampo(QStringLiteral("Datos"), TQZTipoCampo::Blob);
    TQZDataSet hijo;
    hijo.AgregaCampo(QStringLiteral("Nombre"), TQZTipoCampo::String, 10);
    hijo.AgregaCampo(QStringLiteral("Edad"), TQZTipoCampo::Smallint);
    ds.AgregaAnidado(QStringLiteral("Hijos"), hijo.Campos());

    ds.Append();
    const QVariantList v = {-7, 2000000000, Q_INT64_C(-1099511627779), true, 2.5, 1234.56, QStringLiteral("-12345.6789"),
                            QDate(1999, 12, 31), QTime(10, 0, 0, 250), QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 250)),
                            QStringLiteral("Año €"), QStringLiteral("Привет, 世界"), QStringLiteral("memo\r\nlínea"),
                            QByteArray("\x00\x01\xFFzz", 5)};
    for (int i = 0; i < v.size(); ++i)
        ds.AsignaValor(i, v[i]);
    TQZDataSet *h = ds.Anidado(QStringLiteral("Hijos"));
    h->Append();
    h->AsignaValor(0, QStringLiteral("Bob"));
    h->AsignaValor(1, 7);
    h->Append();
    h->AsignaValor(0, QStringLiteral("Eve"));
    ds.Append(); // every value NULL, no nested rows
    ds.AsignaValor(QStringLiteral("texto"), QString());
    return ds;
}
} // namespace

TEST(TQZDataSet, EveryTypeAndNestedRowsRoundTripAndTheIndependentReaderAgrees)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("completo.cds"));
    TQZDataSet ds = Completo();
    QString error;
    ASSERT_TRUE(ds.GuardaEnArchivo(ruta, "CP1252", error)) << error.toStdString();
    TQZDataSet leido;
    ASSERT_TRUE(leido.CargaDeArchivo(ruta, "CP1252", error)) << error.toStdString();
    ASSERT_EQ(leido.RecordCount(), 2);
    ds.First();
    leido.First();
    for (int c = 0; c < ds.Campos().size() - 1; ++c) {
        SCOPED_TRACE(ds.Campos()[c].ustNombre.toStdString());
        EXPECT_EQ(leido.Valor(c), ds.Valor(c));
    }
    EXPECT_EQ(leido.Anidado(QStringLiteral("Hijos"))->RecordCount(), 2);
    leido.Next();
    EXPECT_TRUE(leido.Valor(QStringLiteral("Entero")).isNull());
    EXPECT_EQ(leido.Valor(QStringLiteral("Texto")).toString(), QString());
    EXPECT_FALSE(leido.Valor(QStringLiteral("Texto")).isNull());

    const QJsonObject py = LeeConPython(ruta, "CP1252");
    const QJsonArray filas = py[QStringLiteral("filas")].toArray();
    ComparaFilas(leido, filas, "CP1252", QStringLiteral("completo"));
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].toArray()[6], QJsonValue(QStringLiteral("BCD:-12345.6789")));
    EXPECT_EQ(filas[0].toArray()[2], QJsonValue(-1099511627779.0));
    EXPECT_EQ(filas[0].toArray()[11], QJsonValue(QStringLiteral("Привет, 世界")));
    EXPECT_EQ(filas[0].toArray()[14], QJsonValue(QJsonArray{QJsonArray{QStringLiteral("Bob"), 7}, QJsonArray{QStringLiteral("Eve"), QJsonValue::Null}}));
}

TEST(TQZDataSet, RefusesWhatTheFileCannotHold)
{
    struct Caso { const char *que; QVariant valor; int campo; };
    const Caso casos[] = {
        {"text wider than its column", QString(21, u'x'), 10},
        {"two-byte characters counted as bytes", QString(11, QChar(0x0436)), 11},
        {"character outside the code page", QStringLiteral("Ж"), 10},
        {"not a decimal number", QStringLiteral("12,5"), 6},
        {"date before the year 1", QDate(-3, 1, 1), 7},
        {"invalid time", QTime(), 8},
        {"invalid date-time", QDateTime(), 9},
        {"date-time after the year 9999", QDateTime(QDate(10000, 1, 1), QTime(0, 0)), 9},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        TQZDataSet ds = Completo();
        ds.CamposEditables()[11].intTamanio = 20;
        ds.First();
        ds.AsignaValor(c.campo, c.valor);
        try {
            ds.Paquete("CP1252");
            ADD_FAILURE() << "saved";
        } catch (const EQZError &e) {
            // The field is named; a text value is never quoted (it may be a secret).
            EXPECT_TRUE(e.Mensaje().contains(ds.Campos()[c.campo].ustNombre)) << e.Mensaje().toStdString();
            if (c.campo == 10 || c.campo == 11) {
                EXPECT_FALSE(e.Mensaje().contains(c.valor.toString().left(3))) << e.Mensaje().toStdString();
            }
        }
    }
    TQZDataSet vacio;
    EXPECT_THROW(vacio.CargaDePaquete(QByteArray(30, '\0'), "CP1252"), EQZError);
    const QByteArray bueno = Completo().Paquete("CP1252");
    EXPECT_THROW(vacio.CargaDePaquete(bueno.left(bueno.size() - 3), "CP1252"), EQZError);
    EXPECT_THROW(vacio.CargaDePaquete(bueno + "x", "CP1252"), EQZError);
}

TEST(TQZDataSet, IndexFilterLocateAndCursor)
{
    TQZDataSet ds;
    ds.AgregaCampo(QStringLiteral("Id"), TQZTipoCampo::Integer);
    ds.AgregaCampo(QStringLiteral("Grupo"), TQZTipoCampo::String, 10);
    const QList<std::pair<int, const char *>> filas = {{3, "b"}, {1, "a"}, {2, "b"}, {5, "A"}, {4, "a"}};
    for (const auto &[id, grupo] : filas) {
        ds.Append();
        ds.AsignaValor(0, id);
        ds.AsignaValor(1, QString::fromLatin1(grupo));
    }
    auto ids = [&] {
        QList<int> r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Valor(0).toInt();
        return r;
    };
    EXPECT_EQ(ids(), (QList<int>{3, 1, 2, 5, 4}));
    ds.AsignaIndexFieldNames(QStringLiteral("id"));
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4, 5}));
    ds.AsignaIndexFieldNames(QStringLiteral("GRUPO;Id"));
    EXPECT_EQ(ids(), (QList<int>{5, 1, 4, 2, 3}));
    ds.Last();
    EXPECT_EQ(ds.Valor(0).toInt(), 3);
    EXPECT_EQ(ds.RecNo(), 5);
    // Reading a row by its number leaves the cursor where it is.
    EXPECT_EQ(ds.ValorEn(1, 0).toInt(), 5);
    EXPECT_EQ(ds.ValorEn(2, QStringLiteral("id")).toInt(), 1);
    EXPECT_EQ(ds.RecNo(), 5);
    EXPECT_THROW(ds.ValorEn(6, 0), EQZError);
    EXPECT_THROW(ds.ValorEn(0, 0), EQZError);

    EXPECT_TRUE(ds.Locate(QStringLiteral("Grupo"), {QStringLiteral("a")}, true));
    EXPECT_EQ(ds.Valor(0).toInt(), 5);
    EXPECT_TRUE(ds.Locate(QStringLiteral("Grupo;Id"), {QStringLiteral("b"), 3}));
    EXPECT_EQ(ds.RecNo(), 5);
    EXPECT_FALSE(ds.Locate(QStringLiteral("Id"), {9}));
    EXPECT_EQ(ds.Valor(0).toInt(), 3); // the cursor stays

    // A change of an indexed value moves the row and keeps it current.
    ASSERT_TRUE(ds.Locate(QStringLiteral("Id"), {2}));
    ds.AsignaValor(1, QStringLiteral("0"));
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ds.Valor(0).toInt(), 2);

    ds.AsignaFiltro([](const TQZDataSet &d) { return d.Valor(1).toString() == QLatin1String("a"); });
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ids(), (QList<int>{1, 4}));
    ds.First();
    ds.Delete();
    EXPECT_EQ(ds.Valor(0).toInt(), 4);
    ds.Delete();
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.IsEmpty());
    ds.AsignaFiltro({});
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_THROW(ds.Valor(QStringLiteral("NoHay")), EQZError);
}

namespace {
struct TXml
{
    QStringList campos;
    QList<QHash<QString, QString>> filas;
};

TXml LeeXml(const QString &pustRuta)
{
    QFile f(pustRuta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    TXml x;
    QXmlStreamReader r(QZDecodificaTexto(f.readAll(), "CP1252"));
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("FIELD")) {
            x.campos << r.attributes().value(QStringLiteral("attrname")).toString();
        } else if (r.name() == QLatin1String("ROW")) {
            QHash<QString, QString> fila;
            for (const QXmlStreamAttribute &a : r.attributes())
                fila.insert(a.name().toString(), a.value().toString());
            x.filas << fila;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return x;
}

QString Normaliza(const QString &s) { return s.simplified(); }

bool CoincideXml(const TQZDefCampo &c, const QVariant &v, const QString &x)
{
    using T = TQZTipoCampo;
    switch (c.tipo) {
    case T::Shortint: case T::Smallint: case T::Integer: case T::Largeint: case T::AutoInc:
    case T::Byte: case T::Word: case T::LongWord:
        return x.toLongLong() == v.toLongLong();
    case T::Float: case T::Currency:
        return std::abs(x.toDouble() - v.toDouble()) <= 1e-9 * std::max(1.0, std::abs(v.toDouble()));
    case T::Boolean: return (x.toUpper() == QLatin1String("TRUE")) == v.toBool();
    case T::Date: return x == v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case T::Time: return x == v.toTime().toString(QStringLiteral("HH:mm:sszzz"));
    case T::DateTime: {
        const QDateTime dt = v.toDateTime();
        return x == dt.toString(x.contains(u'T') ? QStringLiteral("yyyyMMddTHH:mm:sszzz") : QStringLiteral("yyyyMMdd"));
    }
    case T::Memo: case T::Blob: {
        const QByteArray bytes = c.tipo == T::Memo ? QZCodificaTexto(v.toString(), "CP1252") : v.toByteArray();
        const QByteArray b64 = QByteArray::fromBase64(x.toLatin1());
        return b64 == bytes || (!bytes.isEmpty() && b64.endsWith(bytes))
               || (c.tipo == T::Memo && Normaliza(v.toString()) == Normaliza(x));
    }
    default:
        return v.toString() == x;
    }
}
} // namespace

TEST(TQZDataSet, SamplesWithAnXmlTwinHoldItsRows)
{
    int twins = 0;
    for (const QString &m : Muestras()) {
        const QString xml = Datos(QString(m).replace(QStringLiteral(".cds"), QStringLiteral(".xml")));
        if (!QFile::exists(xml))
            continue;
        SCOPED_TRACE(m.toStdString());
        ++twins;
        const TXml x = LeeXml(xml);
        TQZDataSet ds;
        QString error;
        ASSERT_TRUE(ds.CargaDeArchivo(Datos(m), "CP1252", error)) << error.toStdString();
        ASSERT_EQ(ds.RecordCount(), x.filas.size());
        ASSERT_EQ(x.campos.size(), ds.Campos().size());
        int r = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++r) {
            for (int c = 0; c < x.campos.size(); ++c) {
                const QVariant v = ds.Valor(c);
                const auto it = x.filas[r].constFind(x.campos[c]);
                if (it == x.filas[r].constEnd()) {
                    EXPECT_TRUE(v.isNull() || v.toString().isEmpty()) << m.toStdString() << " " << r << " " << c;
                    continue;
                }
                EXPECT_TRUE(CoincideXml(ds.Campos()[c], v, *it))
                    << m.toStdString() << " fila " << r + 1 << " " << x.campos[c].toStdString() << ": "
                    << v.toString().left(60).toStdString() << " / " << it->left(60).toStdString();
            }
        }
    }
    EXPECT_EQ(twins, 9);
}

namespace {
// The process may grow by at most 1 GB of address space while it lives (not under
// AddressSanitizer, which reserves far more up front).
class TLimiteMemoria
{
public:
    TLimiteMemoria()
    {
#if !defined(__SANITIZE_ADDRESS__)
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly) || getrlimit(RLIMIT_AS, &FAnterior) != 0)
            return;
        const rlim_t ahora = rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
        rlimit l = FAnterior;
        l.rlim_cur = ahora + (rlim_t(1) << 30);
        FbolActivo = setrlimit(RLIMIT_AS, &l) == 0;
#endif
    }
    ~TLimiteMemoria()
    {
        if (FbolActivo)
            setrlimit(RLIMIT_AS, &FAnterior);
    }
    bool Activo() const { return FbolActivo; }

private:
    rlimit FAnterior {};
    bool FbolActivo = false;
};
} // namespace

TEST(TQZDataSet, DamagedOrHostilePacketsAreRefusedWithinAMemoryLimit)
{
    struct Caso { const char *archivo; const char *motivo; };
    const Caso casos[] = {
        {"anidado_profundo.cds", "32 niveles"},
        {"arreglo_bomba.cds", "valores por registro"},
        {"arreglo_anidado.cds", "valores por registro"},
        {"fecha_hora_infinita.cds", "campo V tiene una fecha u hora fuera de rango"},
        {"fecha_hora_nan.cds", "campo V tiene una fecha u hora fuera de rango"},
        {"fecha_minima.cds", "campo V tiene una fecha u hora fuera de rango"},
        {"hora_negativa.cds", "campo V tiene una fecha u hora fuera de rango"},
        {"ancho_excedido.cds", "campo V excede su longitud (4)"},
    };
    TLimiteMemoria limite;
#if !defined(__SANITIZE_ADDRESS__)
    ASSERT_TRUE(limite.Activo());
#endif
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.archivo);
        TQZDataSet ds;
        QString error;
        EXPECT_FALSE(ds.CargaDeArchivo(Datos(QStringLiteral("hostiles/") + QLatin1String(c.archivo)), "CP1252", error));
        EXPECT_TRUE(error.contains(QLatin1String(c.archivo))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo))) << error.toStdString();
    }
    // A chain of 10,000 versions of one row: the last one, with the first one's value.
    TQZDataSet ds;
    QString error;
    ASSERT_TRUE(ds.CargaDeArchivo(Datos(QStringLiteral("hostiles/bitacora_cadena.cds")), "CP1252", error))
        << error.toStdString();
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.Valor(0).toInt(), 42);
}

TEST(TQZDataSet, EveryWindows1252TextThatLoadsSavesBackAsItWas)
{
    QFile f(Datos(QStringLiteral("hostiles/cp1252_indefinidos.cds")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    TQZDataSet ds;
    ds.CargaDePaquete(bytes, "CP1252");
    ds.First();
    EXPECT_EQ(ds.Valor(0).toString(), QString::fromUtf16(u"a\u0081\u008D\u008F\u0090\u009Dz"));
    EXPECT_EQ(ds.Paquete("CP1252"), bytes);
    // Characters outside the code page are still refused, not turned into "?".
    EXPECT_THROW(QZCodificaTexto(QStringLiteral("ő"), "CP1252"), EQZError);
    EXPECT_EQ(QZCodificaTexto(QStringLiteral("€ñ"), "CP1252"), QByteArray("\x80\xF1"));
}
