/*
 * Opens sound Access files of several versions and compares their tables, values and value types
 * with what is known of them. The fixture holds one module; each test opens a file in it and reads
 * through Filas, which turns a query into a list of rows. The other checks are that a single table
 * can be staged, that libmdb is not loaded into this process and that a staging program that does
 * not exist is named in the error.
 */
#include <gtest/gtest.h>
#include <QDateTime>
#include "AccessPrueba.h"
#include "PreparaAccess.h"
#include "QZOrigenPrueba.h"
#include "datModDataADO.h"

namespace {

class AccessReales : public ::testing::Test
{
protected:
    // Declared before the module on purpose: members are built in order and destroyed in reverse,
    // so the limits are in force for the module's whole life.
    TLimitesPreparacion FLimites;
    TdatModDataADO ado;
    QString error;

    // Runs the query and copies each row out of the dataset. A query that fails marks the test as
    // failed and gives no rows, so callers that index the result assert its size first.
    QList<QVariantList> Filas(const QString &pustSQL)
    {
        QList<QVariantList> r;
        if (!ado.ConsultaDatosADO(pustSQL, error)) {
            ADD_FAILURE() << pustSQL.toStdString() << ": " << error.toStdString();
            return r;
        }
        TQZDataSet *d = ado.ConsultaADO.Datos();
        for (d->First(); !d->Eof(); d->Next()) {
            QVariantList f;
            for (int i = 0; i < d->Campos().size(); ++i)
                f << d->Valor(i);
            r << f;
        }
        return r;
    }
};

// The value and its type, as a test line shows them.
::testing::AssertionResult Es(const QVariant &pValor, const QVariant &pEsperado)
{
    // The types are compared first because QVariant's equality converts between numbers: an
    // integer 2 equals a double 2.0, and a column returned with the wrong type would pass.
    if (pValor.typeId() == pEsperado.typeId() && pValor == pEsperado)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << pValor.typeName() << " " << pValor.toString().toStdString() << " instead of "
                                         << pEsperado.typeName() << " " << pEsperado.toString().toStdString();
}

TEST_F(AccessReales, Jet3AndJet4FilesGiveTheirTablesAndRows)
{
    for (const QString &archivo : {QStringLiteral("V1997/test.mdb"), QStringLiteral("V2000/test.mdb")}) {
        SCOPED_TRACE(archivo.toStdString());
        ASSERT_TRUE(ado.Abre_BaseDatos(ado.AdoCn, ParamsAccessPrueba(ArchivoAccessReal(archivo)), error))
            << error.toStdString();
        EXPECT_EQ(Filas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
                  (QList<QVariantList>{{QStringLiteral("Table1")}, {QStringLiteral("Table2")},
                                       {QStringLiteral("Table3")}, {QStringLiteral("Table4")}}));
        // Descending C puts the row with 2 before the one with 0, the order of the expected lists.
        const QList<QVariantList> filas =
            Filas(QStringLiteral("SELECT A, B, C, D, E, F, G, H, I FROM Table1 ORDER BY C DESC"));
        ASSERT_EQ(filas.size(), 2);
        const QList<QVariantList> esperadas{
            {QStringLiteral("abcdefg"), QStringLiteral("hijklmnop"), qlonglong(2), qlonglong(222), qlonglong(333333333),
             444.555, QVariant(), 3.5, true},
            {QStringLiteral("a"), QStringLiteral("b"), qlonglong(0), qlonglong(0), qlonglong(0), 0.0, QVariant(), 0.0,
             false}};
        for (int f = 0; f < 2; ++f)
            for (int c = 0; c < 9; ++c) {
                SCOPED_TRACE(c);
                // Column 6 is the date F: only its type and validity are checked, which is why the
                // expected rows hold an empty value there.
                if (c == 6) {
                    EXPECT_EQ(filas[f][c].typeId(), QMetaType::QDateTime);
                    EXPECT_TRUE(filas[f][c].toDateTime().isValid());
                } else {
                    EXPECT_TRUE(Es(filas[f][c], esperadas[f][c]));
                }
            }
    }
}

TEST_F(AccessReales, OneTableIsStagedWhenOnlyOneIsRead)
{
    // Set before the opening, since that is when tables are staged. The lower-case name also shows
    // that case is ignored: "table1" brings Table1.
    ado.AsignaSoloTabla(QStringLiteral("table1"));
    ASSERT_TRUE(ado.Abre_BaseDatos(ado.AdoCn, ParamsAccessPrueba(ArchivoAccessReal(QStringLiteral("V1997/test.mdb"))),
                                   error))
        << error.toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")),
              (QList<QVariantList>{{QStringLiteral("Table1")}}));
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Table1")), (QList<QVariantList>{{qlonglong(2)}}));
}

TEST_F(AccessReales, NumericColumnsComeBackAsNumbers)
{
    ASSERT_TRUE(ado.Abre_BaseDatos(ado.AdoCn, ParamsAccessPrueba(ArchivoAccessReal(QStringLiteral("V2003/numeric.mdb"))),
                                   error))
        << error.toStdString();
    const QList<QVariantList> filas = Filas(QStringLiteral("SELECT * FROM test"));
    ASSERT_EQ(filas.size(), 1);
    // The numbers are doubles even when whole: a 4 returned as an integer would fail in Es.
    const QVariantList esperada{QStringLiteral("some data"), 1.0, 0.0, 0.0, 4.0, -1.0, 1.0};
    ASSERT_EQ(filas[0].size(), esperada.size());
    for (int c = 0; c < esperada.size(); ++c)
        EXPECT_TRUE(Es(filas[0][c], esperada[c])) << c;
}

TEST_F(AccessReales, LibmdbStaysOutOfThisProcessAndAMissingProgramIsNamed)
{
    ASSERT_TRUE(ado.Abre_BaseDatos(ado.AdoCn, ParamsAccessPrueba(ArchivoAccessReal(QStringLiteral("V1997/test.mdb"))),
                                   error))
        << error.toStdString();
    EXPECT_FALSE(LeeArchivo(QStringLiteral("/proc/self/maps")).contains("libmdb"));

    TdatModDataADO otro;
    PreparaAccess::AsignaPrograma(QStringLiteral("/sin/carpeta/QZPreparaAccess"));
    const bool abierta =
        otro.Abre_BaseDatos(otro.AdoCn, ParamsAccessPrueba(ArchivoAccessReal(QStringLiteral("V2000/test.mdb"))), error);
    // The path holds for the whole process, so it is reset as soon as the opening is over, before
    // the results are checked.
    PreparaAccess::AsignaPrograma({});
    EXPECT_FALSE(abierta);
    EXPECT_TRUE(error.contains(QStringLiteral("\"/sin/carpeta/QZPreparaAccess\""))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("V2000/test.mdb"))) << error.toStdString();
}

} // namespace
