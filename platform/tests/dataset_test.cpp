#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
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
