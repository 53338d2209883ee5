// Crafted sample packages: entries that declare or inflate past the cap, and values their
// target column cannot hold, on embedded Firebird and MariaDB. Each gives its error; the
// target database keeps its rows.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "PaqueteEjemplo.h"
#include "QZActualizacionPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "Rombat.h"

namespace {

// The tests build small .sam zips in memory and check that a restore either refuses them with an
// exact message or loads them. Restaura writes the zip into the temporary samples folder and hands
// back the message of the exception RestoreDBSam throws, and Filas then reads the target table to
// show what survived. SetUp makes that table with one row, on the engine the bool parameter picks,
// and closes its connection before any restore runs. The type and the base name in this index must
// agree with the 4 and the "fKEB" that Restaura passes.
const QByteArray INDICE = "[Paquete]\r\nTipo=4\r\nBases=fKEB\r\n[fKEB]\r\nTipoBkp=fKEB\r\nTablas=CAT_DIVISAS\r\n";
const QString ENTRADA = QStringLiteral("fKEB/CAT_DIVISAS.cds");

// The id column is a Float so that the dataset can carry 1e300 or 2.5, which the target's
// NUMERIC(4) cannot hold. The text fits VARCHAR(30), so only the id can make a load fail.
QByteArray Divisas(const QVariant &pId)
{
    TQZDataSet d;
    d.AgregaCampo(QStringLiteral("ID_CAT_DIVISAS"), TQZTipoCampo::Float);
    d.AgregaCampo(QStringLiteral("DESC_CAT_DIVISAS"), TQZTipoCampo::WideString, 60);
    d.Append();
    d.AsignaValor(0, pId);
    d.AsignaValor(1, QStringLiteral("del paquete"));
    return d.Paquete("UTF-8");
}

// The zip with the entry's uncompressed size rewritten in its local and central headers.
QByteArray DeclaraTamanio(QByteArray pZip, const QString &pustEntrada, quint32 pintTamanio)
{
    const QByteArray nombre = pustEntrada.toUtf8();
    // Writes the size as four bytes, lowest first, as zip headers store it: 0xfffffff0 becomes f0
    // ff ff ff.
    const auto pon = [&](qsizetype pos) {
        for (int i = 0; i < 4; ++i)
            pZip[pos + i] = char((pintTamanio >> (8 * i)) & 0xff);
    };
    // The name appears in the local header and again in the central directory, so the search goes
    // on after a match; ++i keeps it from finding the same one for ever.
    for (qsizetype i = 0; (i = pZip.indexOf(nombre, i)) >= 0; ++i) {
        // In a zip the name starts 30 bytes into a local header, whose uncompressed size is at
        // offset 22; in a central header the two are 46 and 24. A match without the signature
        // before it is left alone.
        if (i >= 30 && pZip.mid(i - 30, 4) == QByteArray("PK\x03\x04", 4))
            pon(i - 30 + 22);
        else if (i >= 46 && pZip.mid(i - 46, 4) == QByteArray("PK\x01\x02", 4))
            pon(i - 46 + 24);
    }
    return pZip;
}

class EjemplosHostiles : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // The restore receives a bare file name, so the samples folder has to point here first.
        AsignaCarpetaEjemplos(FCarpeta.path());
        if (GetParam()) {
            FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("hostiles"));
            acceso.AsignaDe(*FMaria);
        } else {
            FFb = std::make_unique<TFbTemporal>();
            acceso.AsignaDe(*FFb);
        }
        Ejecuta(QStringLiteral("CREATE TABLE CAT_DIVISAS (ID_CAT_DIVISAS NUMERIC(4) NOT NULL PRIMARY KEY, "
                               "DESC_CAT_DIVISAS VARCHAR(30))"));
        Ejecuta(QStringLiteral("INSERT INTO CAT_DIVISAS VALUES (1, 'previa')"));
        Db().close();
    }
    void TearDown() override { AsignaCarpetaEjemplos({}); }

    QSqlDatabase Db() { return FFb ? FFb->Db() : FMaria->Db(); }
    void Ejecuta(const QString &pustSQL)
    {
        QSqlQuery q(Db());
        ASSERT_TRUE(q.exec(pustSQL)) << q.lastError().text().toStdString();
    }
    // Gives each row as "id description". There is no ORDER BY, so the comparisons rely on the
    // table holding a single row.
    QStringList Filas()
    {
        QSqlQuery q(Db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ID_CAT_DIVISAS, DESC_CAT_DIVISAS FROM CAT_DIVISAS")));
        QStringList f;
        while (q.next())
            f << q.value(0).toString() + u' ' + q.value(1).toString();
        return f;
    }
    // What the restore of that package says.
    QString Restaura(const QByteArray &pbytZip)
    {
        // Every call overwrites the same file, and it is closed before the restore so that all its
        // bytes are on disk.
        QFile f(FCarpeta.filePath(QStringLiteral("hostil.sam")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pbytZip);
        f.close();
        TDatConxBD d = acceso.DatConx();
        d.ustDescripcion = QStringLiteral("fKEB");
        // When nothing is thrown the result is "<sin excepción>", which the last check of the
        // second test relies on.
        return MensajeExcepcion([&] { RestoreDBSam(&d, 1, nullptr, QStringLiteral("hostil.sam"), 4); });
    }

    QTemporaryDir FCarpeta;
    TAccesoPrueba acceso;
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
};

TEST_P(EjemplosHostiles, ATableOverTheCapIsRefusedBeforeItIsRead)
{
    // %1 is the cap in MB: 256 with no setting of its own, 2 under the lowered one.
    const QString tope = QStringLiteral("fKEB/CAT_DIVISAS.cds del paquete pasa de %1 MB ([Ejemplos] "
                                        "TamanioMaximoTablaMB).");
    // 1.3 KB that declares 4 GB.
    const QByteArray declara =
        DeclaraTamanio(ZipPrueba({{QStringLiteral("paquete.ini"), INDICE}, {ENTRADA, Divisas(2)}}), ENTRADA, 0xfffffff0u);
    EXPECT_TRUE(Restaura(declara).contains(tope.arg(256))) << Restaura(declara).toStdString();
    // 3 MB that inflate from a few KB, over a cap of 2 MB.
    const QByteArray infla =
        ZipPrueba({{QStringLiteral("paquete.ini"), INDICE}, {ENTRADA, QByteArray(3 * 1024 * 1024, '\0')}});
    // Shows that the zip itself is far below the cap, so only its inflated size can cause the
    // refusal.
    ASSERT_LT(infla.size(), 64 * 1024);
    {
        TAjustesTemporales ajustes("[Ejemplos]\nTamanioMaximoTablaMB=2\n");
        EXPECT_TRUE(Restaura(infla).contains(tope.arg(2))) << Restaura(infla).toStdString();
    }
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("1 previa")});
}

TEST_P(EjemplosHostiles, AValueItsColumnCannotHoldIsNamedAndTheTargetKeepsItsRows)
{
    struct TCaso
    {
        QVariant id;
        const char *valor, *motivo;
    };
    // 1e300 and 12345 exceed four digits; 2.5 is within range but has a fraction, so it gets the
    // other reason.
    const TCaso casos[] = {
        {1e300, "1e+300", "está fuera del intervalo de la columna"},
        {12345.0, "12345", "está fuera del intervalo de la columna"},
        {2.5, "2.5", "no es un número entero"},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.valor);
        const QString error =
            Restaura(ZipPrueba({{QStringLiteral("paquete.ini"), INDICE}, {ENTRADA, Divisas(c.id)}}));
        // The start and the end are checked apart because the database name between them changes
        // with each temporary database.
        EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo cargar la tabla CAT_DIVISAS en la base de datos ")))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral(": fila 1: la columna ID_CAT_DIVISAS no admite el valor \"%1\": %2")
                                       .arg(QLatin1String(c.valor), QString::fromUtf8(c.motivo))))
            << error.toStdString();
        EXPECT_EQ(Filas(), QStringList{QStringLiteral("1 previa")});
    }
    // The same package with a value that fits replaces the rows.
    EXPECT_EQ(Restaura(ZipPrueba({{QStringLiteral("paquete.ini"), INDICE}, {ENTRADA, Divisas(7.0)}})),
              QStringLiteral("<sin excepción>"));
    // The row with id 1 is gone: a restore replaces the contents and does not add to them.
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("7 del paquete")});
}

INSTANTIATE_TEST_SUITE_P(Motores, EjemplosHostiles, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "Firebird"; });

} // namespace
