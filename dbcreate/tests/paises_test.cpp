/*
 * Checks the country rows that ListaPaises returns: ids 1 to 237, each in three languages, which
 * makes 711 rows. Fila turns an id and a language into a position, which holds only while the rows
 * are sorted by id and then by language; the first test verifies that order and the others lean on
 * it. The remaining tests fix the alphabetical order of the names in language 2, chosen spellings
 * with their oddities, and the differences between the lists for false and true.
 */
#include <gtest/gtest.h>
#include <QSet>
#include "QZPruebas.h"
#include "modPaises.h"

namespace {

// Decomposition splits Á into A and a combining mark, and the mark is left out: AFGANISTÁN becomes
// AFGANISTAN. Without this, a plain comparison would place accented letters after Z.
QString SinAcentos(const QString &pustTexto)
{
    QString ustResultado;
    for (const QChar c : pustTexto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            ustResultado.append(c);
    return ustResultado;
}

// Ids and languages start at 1: id 3 in language 2 is at 2 * 3 + 2 - 1 = 7. The reference points
// into the list, so the list must outlive it.
const TFilaPais &Fila(const QList<TFilaPais> &plstPaises, int pintId, int pintIdioma)
{
    return plstPaises.at((pintId - 1) * 3 + pintIdioma - 1);
}

} // namespace

TEST(Paises, TodosLosIdsConTresIdiomasYUnCodigo)
{
    const QList<TFilaPais> lstPaises = ListaPaises(false);
    // Must hold before Fila is used, as id 237 in language 3 reads position 710.
    ASSERT_EQ(lstPaises.size(), 711);
    QSet<QString> setCodigos;
    for (int intId = 1; intId <= 237; ++intId) {
        SCOPED_TRACE(intId);
        for (int intIdioma = 1; intIdioma <= 3; ++intIdioma) {
            const TFilaPais &fila = Fila(lstPaises, intId, intIdioma);
            EXPECT_EQ(fila.intId, intId);
            EXPECT_EQ(fila.intIdioma, intIdioma);
            // The code belongs to the country, so it may not vary with the language.
            EXPECT_EQ(fila.ustCodigo, Fila(lstPaises, intId, 1).ustCodigo);
            EXPECT_LE(fila.ustNombre.size(), 44) << fila.ustNombre.toStdString();
            EXPECT_EQ(fila.ustNombre, fila.ustNombre.toUpper());
            EXPECT_FALSE(fila.ustNombre.contains(QLatin1Char('\'')) || fila.ustNombre.contains(QLatin1Char(';'))
                         || fila.ustNombre.contains(QLatin1String("--")));
        }
        EXPECT_EQ(Fila(lstPaises, intId, 1).ustCodigo.size(), 2);
        setCodigos.insert(Fila(lstPaises, intId, 1).ustCodigo);
    }
    // As many different codes as ids means that no two countries share one.
    EXPECT_EQ(setCodigos.size(), 237);
}

TEST(Paises, IdsEnOrdenAlfabeticoDelNombreEspanol)
{
    const QList<TFilaPais> lstPaises = ListaPaises(false);
    // 50 (south) and 51 (north) are the one exception.
    for (int intId = 2; intId <= 237; ++intId) {
        // COREA DEL NORTE sorts before COREA DEL SUR, so 51 cannot be compared with 50; it is
        // compared with 49 after the loop.
        if (intId == 51)
            continue;
        const int intAnterior = intId == 52 ? 51 : (intId == 50 ? 49 : intId - 1);
        EXPECT_LT(SinAcentos(Fila(lstPaises, intAnterior, 2).ustNombre), SinAcentos(Fila(lstPaises, intId, 2).ustNombre))
            << intId;
    }
    EXPECT_GT(SinAcentos(Fila(lstPaises, 51, 2).ustNombre), SinAcentos(Fila(lstPaises, 49, 2).ustNombre));
    EXPECT_EQ(Fila(lstPaises, 50, 2).ustNombre, QStringLiteral("COREA DEL SUR"));
    EXPECT_EQ(Fila(lstPaises, 51, 2).ustNombre, QStringLiteral("COREA DEL NORTE"));
}

TEST(Paises, FilasReveladoras)
{
    const QList<TFilaPais> lstPaises = ListaPaises(false);
    struct Caso { int id; int idioma; const char *codigo; const char *nombre; };
    const Caso casos[] = {
        {1, 1, "AF", "AFGHANISTAN"}, {1, 2, "AF", "AFGANISTÁN"}, {3, 2, "DE", "ALEMANIA"},
        {9, 3, "AN", "ANTILHAS"}, {64, 1, "SI", "SLOVENIA"}, {108, 2, "MP", "ISLAS MARIANAS DEL NORTE"},
        {139, 3, "MK", "MACEDÔNIA, ANTIGA REPÚBLICA JUGOSLAVA DE"}, {173, 3, "PK", "PAQUISTÃO "},
        {189, 3, "RW", "RUANDA "}, {208, 3, "SZ", "SUAZILÂNDIA "}, {196, 3, "VC", "SÃN VICENTE E GRANADINAS"},
        {219, 1, "TP", "EAST TIMOR"}, {234, 3, "YE", "IÉMEN"}, {235, 3, "YU", "JUGOSLÁVIA"}, {237, 2, "ZW", "ZIMBABUE"},
        {15, 3, "AU", "AUSTRALIA"}, {28, 3, "BO", "BOLIVIA"},
    };
    for (const Caso &c : casos) {
        const TFilaPais &fila = Fila(lstPaises, c.id, c.idioma);
        EXPECT_EQ(fila.ustCodigo, QString::fromUtf8(c.codigo)) << c.id;
        EXPECT_EQ(fila.ustNombre, QString::fromUtf8(c.nombre)) << c.id;
    }
    // The sizes make the trailing blank visible: PAQUISTÃO has 9 letters and the stored name 10.
    EXPECT_EQ(Fila(lstPaises, 173, 3).ustNombre.size(), 10);
    EXPECT_EQ(Fila(lstPaises, 189, 3).ustNombre.size(), 7);
    EXPECT_EQ(Fila(lstPaises, 208, 3).ustNombre.size(), 12);
    int intConBlancoFinal = 0;
    for (const TFilaPais &fila : lstPaises)
        intConBlancoFinal += fila.ustNombre.endsWith(QLatin1Char(' ')) ? 1 : 0;
    // Shows that the three names above are the only ones that end in a blank.
    EXPECT_EQ(intConBlancoFinal, 3);
}

TEST(Paises, IlhaEscritaIihaSoloEnOchoIds)
{
    const QList<TFilaPais> lstPaises = ListaPaises(false);
    const QSet<int> setIiha = {76, 100, 104, 106, 108, 110, 116, 117};
    QSet<int> setVistos;
    for (int intId = 1; intId <= 237; ++intId) {
        const QString &ustNombre = Fila(lstPaises, intId, 3).ustNombre;
        if (ustNombre.contains(QLatin1String("IIHA"))) {
            setVistos.insert(intId);
            EXPECT_FALSE(ustNombre.contains(QLatin1String("ILHA"))) << intId;
        }
    }
    EXPECT_EQ(setVistos, setIiha);
}

TEST(Paises, VarianteSolicitudesCambiaDiecisieteNombres)
{
    const QList<TFilaPais> lstQZ = ListaPaises(false);
    const QList<TFilaPais> lstVrb = ListaPaises(true);
    ASSERT_EQ(lstVrb.size(), 711);
    int intDiferentes = 0;
    for (int i = 0; i < 711; ++i) {
        EXPECT_EQ(lstVrb[i].intId, lstQZ[i].intId);
        EXPECT_EQ(lstVrb[i].ustCodigo, lstQZ[i].ustCodigo);
        // The three trailing blanks of the other list are gone in this one, so they account for 3
        // of the 17 differences counted below.
        EXPECT_FALSE(lstVrb[i].ustNombre.endsWith(QLatin1Char(' '))) << lstVrb[i].intId;
        intDiferentes += lstVrb[i].ustNombre != lstQZ[i].ustNombre ? 1 : 0;
    }
    EXPECT_EQ(intDiferentes, 17);
    EXPECT_EQ(Fila(lstVrb, 1, 2).ustNombre, QStringLiteral("AFGHANISTAN"));
    EXPECT_EQ(Fila(lstVrb, 49, 2).ustNombre, QStringLiteral("CONGO, REPÚBLICA DEMOCRÁTICA DEL"));
    EXPECT_EQ(Fila(lstVrb, 173, 3).ustNombre, QStringLiteral("PAQUISTÃO"));
    EXPECT_EQ(Fila(lstVrb, 237, 3).ustNombre, QStringLiteral("ZIMBABWE"));
}
