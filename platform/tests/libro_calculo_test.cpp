/*
 * Exercises TLibroCalculo, which loads XLSX, XLS, ODS and CSV files into sheets of typed cells
 * addressed from row 0 and column 0. Saved samples check that the formats agree; other tests write
 * small packages or texts into a temporary directory, load them through CargaArchivo and compare
 * kind, value and text of the cells. The failure tests check the message and that no sheet of an
 * earlier load remains. The last two load an XLS while another thread holds locks, and from a
 * worker thread.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "LibroCalculo.h"
#include "QZError.h"
#include "QZPruebas.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <ctime>
#include <zip.h>
#include <list>

namespace {

QString Datos(const QString &pustArchivo) { return RutaFuentes() + QStringLiteral("/platform/tests/data/") + pustArchivo; }

void Escribe(const QString &pustRuta, const QByteArray &pbytDatos)
{
    QFile f(pustRuta);
    // A failed assertion returns from this helper alone, so the calling test goes on. The file is
    // closed, and its buffer written out, when f goes out of scope, so it is complete by the time
    // the caller loads it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pbytDatos);
}

// Writes a zip package of (part name, contents).
void EscribeZip(const QString &pustRuta, const std::list<std::pair<const char *, QByteArray>> &pPartes)
{
    int error = 0;
    // ZIP_TRUNCATE drops what an existing file of that name holds, so the package contains just
    // the parts given here.
    zip_t *zip = zip_open(QFile::encodeName(pustRuta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto &[nombre, datos] : pPartes) {
        // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees
        // it, and reads it when the archive is closed. The byte arrays in pPartes therefore have
        // to stay alive and unchanged until zip_close returns.
        zip_source_t *fuente = zip_source_buffer(zip, datos.constData(), datos.size(), 0);
        ASSERT_GE(zip_file_add(zip, nombre, fuente, ZIP_FL_OVERWRITE), 0);
    }
    // The package is written to disk here, so this result also covers errors in reading the
    // sources.
    ASSERT_EQ(zip_close(zip), 0);
}

const char *kNsMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Replaces each "NS" in the template, not just the one in the root tag, so names and cell texts in
// a template must not contain those two capitals.
QByteArray Xml(const char *pstrPlantilla) { return QByteArray(pstrPlantilla).replace("NS", kNsMain); }

// A workbook of two sheets; the second is active and uses the 1904 date system when asked.
std::list<std::pair<const char *, QByteArray>> PartesXlsx(bool pb1904, const QByteArray &pbytHoja2)
{
    // activeTab counts from 0, so 1 selects Datos. The r:id values lead to the sheet parts through
    // the workbook relationships below, so the ids in both places have to match.
    const QByteArray libro = Xml("<workbook NS><workbookPr date1904=\"") + (pb1904 ? "1" : "0") +
                             "\"/><bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
                             "<sheet name=\"Primera\" sheetId=\"1\" r:id=\"rId1\"/>"
                             "<sheet name=\"Datos\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>";
    // The workbook is reached through a target with a leading slash, and its parts through targets
    // relative to xl/, so both ways of writing a path are covered. A cell's s attribute indexes
    // cellXfs from 0. The cellStyleXfs list holds a date format as its first entry: a reader that
    // put both lists together would turn unstyled numbers into dates.
    return {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", libro},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
         "</Relationships>"},
        {"xl/sharedStrings.xml",
         Xml("<sst NS><si><t>Fecha</t></si>"
             "<si><r><t>Pre</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">sión </t></r><rPh><t>fonética</t></rPh></si>"
             "<si><t>línea_x000D_</t></si></sst>")},
        // Styles: 0 General, 1 built-in date (14), 2 custom date-time, 3 colour and quoted "d", 4 elapsed hours.
        {"xl/styles.xml",
         Xml("<styleSheet NS><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/>"
             "<numFmt numFmtId=\"165\" formatCode=\"[Red]0.00&quot; d&quot;\"/><numFmt numFmtId=\"166\" formatCode=\"[h]:mm\"/></numFmts>"
             "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
             "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs>"
             "</styleSheet>")},
        {"xl/worksheets/sheet1.xml", Xml("<worksheet NS><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>")},
        {"xl/worksheets/sheet2.xml", pbytHoja2},
    };
}

// The row without a number follows row 2, so it has index 2, and row 6 then leaves indexes 3 and 4
// without cells. In the unnumbered row the styled empty cell still takes up column 1, which puts
// 1.5 in column 2 and the ISO date in column 3.
const char *kHojaXlsx =
    "<worksheet NS><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>En línea</t></is></c>"
    "<c r=\"D1\" t=\"s\"><v>2</v></c></row>"
    "<row r=\"2\"><c r=\"A2\" s=\"2\"><v>45356.604166666664</v></c><c r=\"B2\" s=\"3\"><v>12.5</v></c><c r=\"C2\" t=\"b\"><v>1</v></c>"
    "<c r=\"D2\" t=\"e\"><v>#DIV/0!</v></c><c r=\"E2\" t=\"str\"><f>A1&amp;\"x\"</f><v>Fechax</v></c></row>"
    // Cells without references follow each other; a styled empty cell is no cell.
    "<row><c s=\"1\"><v>45357</v></c><c s=\"1\"/><c s=\"4\"><v>1.5</v></c><c t=\"d\"><v>2024-03-07T08:00:00</v></c></row>"
    "<row r=\"6\"><c r=\"A6\" s=\"1\"><v>1</v></c><c r=\"B6\" s=\"1\"><v>59</v></c><c r=\"C6\" s=\"1\"><v>61</v></c>"
    "<c r=\"D6\" s=\"1\"><v>1E+300</v></c><c r=\"E6\"><v></v></c></row>"
    "</sheetData></worksheet>";

// Kind of a cell; an out-of-range value when it does not exist.
TTipoCelda Tipo(const TLibroCalculo &pLibro, int pintFila, int pintColumna)
{
    const TCeldaHoja *celda = pLibro.Celda(pintFila, pintColumna);
    // Lets a comparison fail for a missing cell instead of reading through a null pointer.
    return celda ? celda->Tipo : static_cast<TTipoCelda>(-1);
}

QDateTime Fh(int a, int m, int d, int h = 0, int mi = 0, int s = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi, s)); }

// Each test gets a new directory, removed with the fixture, and one book that several tests load
// repeatedly. A load therefore has to replace the sheets of the one before it, and a failed load
// has to drop them.
class LibroCalculo : public ::testing::Test
{
protected:
    QString Ruta(const QString &pustNombre) const { return FDir.filePath(pustNombre); }
    QTemporaryDir FDir;
    TLibroCalculo FLibro;
    QString FustError;
};

// ---------------------------------------------------------------- files saved by LibreOffice

class LibroGuardado : public ::testing::TestWithParam<const char *> {};

// Runs once for each file name listed after the test. The expectations mention no format, so a
// reader that treats a kind, a blank or an accent differently fails in its own instance.
TEST_P(LibroGuardado, DaLasMismasCeldasEnCadaFormato)
{
    TLibroCalculo libro;
    QString error;
    ASSERT_TRUE(libro.CargaArchivo(Datos(QString::fromLatin1(GetParam())), error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(libro.NumHojas(), 2);
    EXPECT_EQ(libro.Hoja(0).Nombre, QStringLiteral("Lecturas"));
    EXPECT_EQ(libro.Hoja(1).Nombre, QStringLiteral("Otra"));
    EXPECT_EQ(libro.HojaActiva(), 0);
    EXPECT_EQ(libro.NumFilas(), 4);
    EXPECT_EQ(libro.NumColumnas(), 4);
    // UltimaFila gives the last row that holds a cell in that column, not the last row of the
    // sheet: column 0 reaches row 3, while column 2 ends at row 2 because its cell in row 3 is
    // empty.
    EXPECT_EQ(libro.UltimaFila(0), 3);
    EXPECT_EQ(libro.UltimaFila(2), 2);

    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Tipo(libro, 0, c), TTipoCelda::tcTexto);
    EXPECT_EQ(libro.TextoCelda(0, 0), QStringLiteral("Fecha"));
    EXPECT_EQ(libro.TextoCelda(0, 3), QStringLiteral("Nota"));

    const TCeldaHoja *fecha = libro.Celda(1, 0);
    ASSERT_NE(fecha, nullptr);
    EXPECT_EQ(fecha->Tipo, TTipoCelda::tcFechaHora);
    EXPECT_EQ(fecha->Valor.toDateTime(), Fh(2024, 3, 5, 14, 30));
    // The text of a date is in ISO form whatever format the cell has in the file, and leaves out
    // the time at midnight, as row 2 shows with 2024-03-06.
    EXPECT_EQ(fecha->Texto, QStringLiteral("2024-03-05 14:30:00"));
    EXPECT_EQ(Tipo(libro, 2, 0), TTipoCelda::tcFechaHora);
    EXPECT_EQ(libro.ValorCelda(2, 0).toDateTime(), Fh(2024, 3, 6));
    EXPECT_EQ(libro.TextoCelda(2, 0), QStringLiteral("2024-03-06"));
    // A date typed as text stays text.
    EXPECT_EQ(Tipo(libro, 3, 0), TTipoCelda::tcTexto);
    EXPECT_EQ(libro.TextoCelda(3, 0), QStringLiteral("07/03/2024 08:00"));

    EXPECT_EQ(Tipo(libro, 1, 1), TTipoCelda::tcNumero);
    EXPECT_EQ(libro.ValorCelda(1, 1).toDouble(), 12.5);
    // Numbers become text with a decimal point and without needless decimals: 12.5 stays 12.5 and
    // 7.0 gives 7.
    EXPECT_EQ(libro.TextoCelda(1, 1), QStringLiteral("12.5"));
    EXPECT_EQ(libro.ValorCelda(2, 1).toDouble(), 7.0);
    EXPECT_EQ(libro.TextoCelda(2, 1), QStringLiteral("7"));
    EXPECT_EQ(libro.ValorCelda(3, 1).toDouble(), -0.25);

    EXPECT_EQ(libro.TextoCelda(1, 2), QStringLiteral("A-1"));
    EXPECT_EQ(libro.TextoCelda(1, 3), QStringLiteral("Presión ñandú €"));
    // Styled empty cell and plain empty cell.
    EXPECT_FALSE(libro.ExisteCelda(2, 3));
    EXPECT_FALSE(libro.ExisteCelda(3, 2));
    // A missing cell gives an invalid QVariant and an empty text, so both calls can be made
    // without asking ExisteCelda first.
    EXPECT_FALSE(libro.ValorCelda(3, 2).isValid());
    EXPECT_TRUE(libro.TextoCelda(3, 2).isEmpty());
    // Row 4 is one past the last of the four rows, and asking for it is answered with false.
    EXPECT_FALSE(libro.ExisteCelda(4, 0));
    EXPECT_EQ(libro.Hoja(1).Celdas.size(), 1u);
}

// The xltx and xlt files are the template forms of xlsx and xls, and have to load like ordinary
// books.
INSTANTIATE_TEST_SUITE_P(Formatos, LibroGuardado,
                         ::testing::Values("lecturas.xlsx", "lecturas.xltx", "lecturas.xls", "lecturas.xlt", "lecturas.ods"));

TEST_F(LibroCalculo, ExtensionSinDistinguirMayusculas)
{
    for (const char *nombre : {"lecturas.xlsx", "lecturas.xls", "lecturas.ods"}) {
        // The whole name goes to capitals, LECTURAS.XLSX for example, so the reader has to be
        // chosen without regard to case. The sample itself is left as it is.
        const QString copia = Ruta(QString::fromLatin1(nombre).toUpper());
        ASSERT_TRUE(QFile::copy(Datos(QString::fromLatin1(nombre)), copia));
        EXPECT_TRUE(FLibro.CargaArchivo(copia, FustError)) << FustError.toStdString();
        EXPECT_EQ(FLibro.TextoCelda(1, 2), QStringLiteral("A-1"));
    }
}

// ---------------------------------------------------------------- XLSX written here

TEST_F(LibroCalculo, XlsxTiposDeCeldaYHojaActiva)
{
    EscribeZip(Ruta("datos.xlsx"), PartesXlsx(false, Xml(kHojaXlsx)));
    ASSERT_TRUE(FLibro.CargaArchivo(Ruta("datos.xlsx"), FustError)) << FustError.toStdString();
    ASSERT_EQ(FLibro.NumHojas(), 2);
    // The cell calls below take no sheet number and refer to the active sheet. Primera holds a
    // single 1 in A1, so reading the wrong sheet would show in the first comparison.
    EXPECT_EQ(FLibro.HojaActiva(), 1);
    EXPECT_EQ(FLibro.Hoja(FLibro.HojaActiva()).Nombre, QStringLiteral("Datos"));

    // Shared strings: plain, rich runs without the phonetic hint, escaped character; inline string.
    EXPECT_EQ(FLibro.TextoCelda(0, 0), QStringLiteral("Fecha"));
    EXPECT_EQ(FLibro.TextoCelda(0, 1), QStringLiteral("Presión "));
    // _x000D_ is the escape for the character with code 0x0D, a carriage return, and has to come
    // out as that one character.
    EXPECT_EQ(FLibro.TextoCelda(0, 3), QStringLiteral("línea\r"));
    EXPECT_EQ(FLibro.TextoCelda(0, 2), QStringLiteral("En línea"));

    struct Caso { int fila, columna; TTipoCelda tipo; QVariant valor; const char *texto; };
    // Serial 45356.604166666664 is day 45356, 5 March 2024, plus 0.604166… × 24 = 14.5 hours. The
    // 1900 system counts a 29 February 1900 that did not exist as serial 60. From 61 on, days
    // count from 30 December 1899; below 60 one more day is needed: 59 becomes day 60, 28
    // February, and 1.5 becomes 2.5, noon on 1 January. 1E+300 has a date style but stays a
    // number, as no date can hold it.
    const Caso casos[] = {
        {1, 0, TTipoCelda::tcFechaHora, Fh(2024, 3, 5, 14, 30), "2024-03-05 14:30:00"},
        {1, 1, TTipoCelda::tcNumero, 12.5, "12.5"},  // "d" in quotes is no date code
        {1, 2, TTipoCelda::tcLogico, true, "TRUE"},
        {1, 3, TTipoCelda::tcError, QStringLiteral("#DIV/0!"), "#DIV/0!"},
        {1, 4, TTipoCelda::tcTexto, QStringLiteral("Fechax"), "Fechax"},
        {2, 0, TTipoCelda::tcFechaHora, Fh(2024, 3, 6), "2024-03-06"},
        {2, 2, TTipoCelda::tcFechaHora, Fh(1900, 1, 1, 12), "1900-01-01 12:00:00"},  // [h]:mm
        {2, 3, TTipoCelda::tcFechaHora, Fh(2024, 3, 7, 8), "2024-03-07 08:00:00"},
        // Serials around the 1900 leap-year slip.
        {5, 0, TTipoCelda::tcFechaHora, Fh(1900, 1, 1), "1900-01-01"},
        {5, 1, TTipoCelda::tcFechaHora, Fh(1900, 2, 28), "1900-02-28"},
        {5, 2, TTipoCelda::tcFechaHora, Fh(1900, 3, 1), "1900-03-01"},
        {5, 3, TTipoCelda::tcNumero, 1e300, "1e+300"},  // past any calendar day
    };
    for (const Caso &c : casos) {
        // The cases share the same assertions, so a failure has to say which row and column it
        // belongs to.
        SCOPED_TRACE(testing::Message() << c.fila << "," << c.columna);
        const TCeldaHoja *celda = FLibro.Celda(c.fila, c.columna);
        // Stops the test here, since the next lines read through the pointer.
        ASSERT_NE(celda, nullptr);
        EXPECT_EQ(celda->Tipo, c.tipo);
        EXPECT_EQ(celda->Valor, c.valor);
        EXPECT_EQ(celda->Texto, QString::fromUtf8(c.texto));
    }
    // Three ways of having no cell: a style without a value, a row that the file leaves out, and
    // an empty v element.
    EXPECT_FALSE(FLibro.ExisteCelda(2, 1));
    EXPECT_FALSE(FLibro.ExisteCelda(3, 0));
    EXPECT_FALSE(FLibro.ExisteCelda(5, 4));
    // The size follows the cells held: the last row has index 5 and the widest, row 1, ends at
    // column 4. E6 is empty, so column 4 ends at row 1, and a column without cells gives -1.
    EXPECT_EQ(FLibro.NumFilas(), 6);
    EXPECT_EQ(FLibro.NumColumnas(), 5);
    EXPECT_EQ(FLibro.UltimaFila(4), 1);
    EXPECT_EQ(FLibro.UltimaFila(7), -1);
}

TEST_F(LibroCalculo, XlsxSistemaDeFechas1904)
{
    // Serial 0 of the 1904 system is 1 January 1904, which is 1462 days after the base of the
    // other system. The same 5 March 2024 is therefore 45356 - 1462 = 43894 here, with the same
    // fraction for 14:30.
    EscribeZip(Ruta("datos.xltx"), PartesXlsx(true, Xml("<worksheet NS><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>0</v></c>"
                                                       "<c r=\"B1\" s=\"2\"><v>43894.604166666664</v></c></row></sheetData></worksheet>")));
    ASSERT_TRUE(FLibro.CargaArchivo(Ruta("datos.xltx"), FustError)) << FustError.toStdString();
    EXPECT_EQ(FLibro.ValorCelda(0, 0).toDateTime(), Fh(1904, 1, 1));
    EXPECT_EQ(FLibro.ValorCelda(0, 1).toDateTime(), Fh(2024, 3, 5, 14, 30));
}

// ---------------------------------------------------------------- ODS written here

QByteArray ContenidoOds(const QByteArray &pbytTablas)
{
    // No styles part is needed: an ODS cell states its kind in office:value-type, whereas an XLSX
    // date is a plain number that its style marks as a date.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body><office:spreadsheet>" +
           pbytTablas + "</office:spreadsheet></office:body></office:document-content>";
}

// ActiveTable refers to the sheet by name and not by position, so it has to match the table:name
// of the second table in the test below.
const char *kAjustesOds =
    "<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"><office:settings>"
    "<config:config-item-set config:name=\"ooo:view-settings\"><config:config-item-map-indexed config:name=\"Views\">"
    "<config:config-item-map-entry><config:config-item config:name=\"ActiveTable\" config:type=\"string\">Datos</config:config-item>"
    "</config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set></office:settings></office:document-settings>";

TEST_F(LibroCalculo, OdsTiposFilasYColumnasRepetidas)
{
    // The header row is followed by one row repeated twice and one single row, 1 + 2 + 1 = 4 rows
    // with cells. The last row repeats 1048572 times and fills the sheet up to 1048576, with 1024
    // empty cells in each; it must add neither cells nor rows. The pair of empty cells in the
    // header row moves Id to column 3.
    const QByteArray tablas =
        "<table:table table:name=\"Primera\"><table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
        "</table:table-row></table:table>"
        "<table:table table:name=\"Datos\">"
        "<table:table-header-rows><table:table-row><table:table-cell office:value-type=\"string\"><text:p>Dos<text:s text:c=\"2\"/>"
        "espacios</text:p><text:p>y <text:span>línea</text:span></text:p></table:table-cell>"
        "<table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>nota</text:p></office:annotation><text:p>Id</text:p></table:table-cell>"
        "</table:table-row></table:table-header-rows>"
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell office:value-type=\"float\" office:value=\"3.5\" "
        "table:number-columns-repeated=\"2\"><text:p>3,5</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"time\" office:time-value=\"PT14H30M00S\"/>"
        "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"/></table:table-row>"
        "<table:table-row><table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"/>"
        "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-05T14:30:00.5\"/>"
        "<table:table-cell office:value-type=\"string\" office:string-value=\"oculto\"><text:p>visible</text:p></table:table-cell>"
        "<table:covered-table-cell/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1048572\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
        "</table:table>";
    EscribeZip(Ruta("datos.ods"), {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                   {"content.xml", ContenidoOds(tablas)},
                                   {"settings.xml", kAjustesOds}});
    ASSERT_TRUE(FLibro.CargaArchivo(Ruta("datos.ods"), FustError)) << FustError.toStdString();
    ASSERT_EQ(FLibro.NumHojas(), 2);
    EXPECT_EQ(FLibro.HojaActiva(), 1);
    // text:s with a count of 2 stands for two spaces, the two paragraphs are joined by a line
    // break, and the span adds its text without a break.
    EXPECT_EQ(FLibro.TextoCelda(0, 0), QStringLiteral("Dos  espacios\ny línea"));
    EXPECT_FALSE(FLibro.ExisteCelda(0, 1));
    EXPECT_FALSE(FLibro.ExisteCelda(0, 2));
    EXPECT_EQ(FLibro.TextoCelda(0, 3), QStringLiteral("Id"));
    // One cell element, repeated over two columns in a row repeated twice, gives four cells. Their
    // text comes from office:value, 3.5, and not from the paragraph shown, 3,5.
    for (int f : {1, 2})
        for (int c : {0, 1}) {
            EXPECT_EQ(Tipo(FLibro, f, c), TTipoCelda::tcNumero);
            EXPECT_EQ(FLibro.ValorCelda(f, c).toDouble(), 3.5);
            EXPECT_EQ(FLibro.TextoCelda(f, c), QStringLiteral("3.5"));
        }
    EXPECT_EQ(Tipo(FLibro, 2, 2), TTipoCelda::tcFechaHora);
    // A time without a date falls on day 0 of the count, 30 December 1899.
    EXPECT_EQ(FLibro.ValorCelda(2, 2).toDateTime(), Fh(1899, 12, 30, 14, 30));
    EXPECT_EQ(Tipo(FLibro, 2, 3), TTipoCelda::tcLogico);
    EXPECT_EQ(FLibro.ValorCelda(2, 3), QVariant(false));
    EXPECT_EQ(FLibro.ValorCelda(3, 0).toDouble(), 0.25);
    // The fraction .5 of a second is kept as 500 milliseconds.
    EXPECT_EQ(FLibro.ValorCelda(3, 1).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0, 500)));
    // office:string-value takes precedence over the paragraph that the cell displays.
    EXPECT_EQ(FLibro.TextoCelda(3, 2), QStringLiteral("oculto"));
    // A cell covered by a merged neighbour holds nothing.
    EXPECT_FALSE(FLibro.ExisteCelda(3, 3));
    EXPECT_EQ(FLibro.NumFilas(), 4);
    EXPECT_EQ(FLibro.UltimaFila(0), 3);
}

// ---------------------------------------------------------------- CSV

TEST_F(LibroCalculo, CsvComillasYCamposVacios)
{
    // Line ends of both kinds are mixed and the last line has none. The break inside quotes
    // belongs to its field, so "dos" and "líneas" share row 2, and the blank line after them still
    // takes up row 3.
    Escribe(Ruta("datos.csv"), "Fecha,Valor,Nota\r\n"
                               "05/03/2024 14:30,\"1,5\",\"dice \"\"hola\"\", adiós\"\r\n"
                               ",7,\"dos\nlíneas\"\n"
                               "\n"
                               "x,,\"\",\r\n"
                               "\"a\"b,  c  ,fin");
    ASSERT_TRUE(FLibro.CargaArchivo(Ruta("datos.csv"), FustError)) << FustError.toStdString();
    ASSERT_EQ(FLibro.NumHojas(), 1);
    // A CSV has no sheet names, so its one sheet is called after the file without the extension.
    EXPECT_EQ(FLibro.Hoja(0).Nombre, QStringLiteral("datos"));
    EXPECT_EQ(FLibro.HojaActiva(), 0);
    struct Caso { int fila, columna; const char *texto; };
    const Caso casos[] = {
        {0, 2, "Nota"}, {1, 0, "05/03/2024 14:30"}, {1, 1, "1,5"}, {1, 2, "dice \"hola\", adiós"},
        {2, 1, "7"}, {2, 2, "dos\nlíneas"}, {4, 0, "x"}, {5, 0, "ab"}, {5, 1, "  c  "}, {5, 2, "fin"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.fila << "," << c.columna);
        ASSERT_TRUE(FLibro.ExisteCelda(c.fila, c.columna));
        // CSV carries no types: 7, 1,5 and the date stay as text, and their reading is left to the
        // caller. A doubled quote inside quotes gives one quote, text after a closing quote is
        // joined to the field, so "a"b gives ab, and blanks around a field are kept.
        EXPECT_EQ(Tipo(FLibro, c.fila, c.columna), TTipoCelda::tcTexto);
        EXPECT_EQ(FLibro.TextoCelda(c.fila, c.columna), QString::fromUtf8(c.texto));
        EXPECT_EQ(FLibro.ValorCelda(c.fila, c.columna), QVariant(QString::fromUtf8(c.texto)));
    }
    // Empty fields, quoted or not, and the blank line hold no cells.
    EXPECT_FALSE(FLibro.ExisteCelda(2, 0));
    // Row 4 is written with four fields, but just the first has text; empty fields do not widen
    // the sheet. The loop goes on to column 3 for that reason.
    EXPECT_EQ(FLibro.NumColumnas(), 3);
    for (int c = 0; c < 4; ++c) {
        EXPECT_FALSE(FLibro.ExisteCelda(3, c));
        EXPECT_EQ(FLibro.ExisteCelda(4, c), c == 0);
    }
    EXPECT_EQ(FLibro.NumFilas(), 6);
    EXPECT_EQ(FLibro.UltimaFila(0), 5);
}

TEST_F(LibroCalculo, CsvCodificaciones)
{
    struct Caso { const char *nombre; QByteArray bytes; };
    // The same two fields in UTF-8, in UTF-8 behind a byte order mark, and in a single-byte
    // encoding. 0xF3 before an n cannot be UTF-8, which tells the third from the first; 0x80 is
    // the euro sign in Windows-1252 but a control code in Latin-1. The mark must not become part
    // of the first field.
    const Caso casos[] = {
        {"utf8.csv", "Presi\xC3\xB3n,\xE2\x82\xAC\n"},
        {"bom.csv", "\xEF\xBB\xBFPresi\xC3\xB3n,\xE2\x82\xAC\n"},
        {"ansi.csv", "Presi\xF3n,\x80\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Escribe(Ruta(c.nombre), c.bytes);
        ASSERT_TRUE(FLibro.CargaArchivo(Ruta(c.nombre), FustError)) << FustError.toStdString();
        EXPECT_EQ(FLibro.TextoCelda(0, 0), QStringLiteral("Presión"));
        EXPECT_EQ(FLibro.TextoCelda(0, 1), QStringLiteral("€"));
    }
}

TEST_F(LibroCalculo, CsvVacio)
{
    // An empty CSV is a book with one sheet and no rows, not an error, unlike the empty XLSX in
    // ArchivosDanados.
    Escribe(Ruta("vacio.csv"), "");
    ASSERT_TRUE(FLibro.CargaArchivo(Ruta("vacio.csv"), FustError));
    EXPECT_EQ(FLibro.NumFilas(), 0);
    EXPECT_EQ(FLibro.UltimaFila(0), -1);
    EXPECT_EQ(FLibro.Celda(0, 0), nullptr);
}

// A file that would lose its newer rows unseen, or is no text we read, is an error naming
// the line: cut off, its older rows would pass for the newest.
TEST_F(LibroCalculo, CsvYHojasQueSePerderianSonErrores)
{
    QByteArray filas = "Valor\n";
    for (int i = 1; i < 1048576; ++i)
        filas += "1\n";
    struct Caso { const char *nombre; QByteArray bytes; const char *error; };
    const Caso casos[] = {
        {"comillas.csv", "Fecha,Valor\n01/03/2024,\"10.5\n02/03/2024,\"\"11.5\"\"\n", "línea 2: las comillas abiertas no se cierran"},
        {"filas.csv", filas + "2\n", "línea 1048577: pasa de 1048576 filas"},
        {"utf16.csv", QByteArray("\xFF\xFE" "F\0e\0c\0h\0a\0\n\0", 14), "está en UTF-16 o UTF-32"},
        {"utf16be.csv", QByteArray("\xFE\xFF\0F\0e\0\n", 8), "está en UTF-16 o UTF-32"},
        {"utf16sinmarca.csv", QByteArray("F\0e\0c\0h\0a\0\n\0", 12), "línea 1: no es texto (carácter de control 0)"},
        {"nulos.csv", QByteArray(64, '\0'), "línea 1: no es texto"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Escribe(Ruta(c.nombre), c.bytes);
        EXPECT_FALSE(FLibro.CargaArchivo(Ruta(c.nombre), FustError));
        EXPECT_TRUE(FustError.contains(QString::fromUtf8(c.error))) << FustError.toStdString();
        EXPECT_EQ(FLibro.NumHojas(), 0);
    }
    // The last row a sheet holds is still read; control characters past the first line are cell text.
    Escribe(Ruta("llena.csv"), filas + "\n\n");
    // The two blank lines lie past the last row but hold no cells, so nothing is lost and the load
    // succeeds.
    ASSERT_TRUE(FLibro.CargaArchivo(Ruta("llena.csv"), FustError)) << FustError.toStdString();
    EXPECT_EQ(FLibro.UltimaFila(0), 1048575);
    // \000 followed by 9 is a zero byte and a digit. The length 12 takes in the heading, its line
    // end and the six characters of the value, and leaves out the final line end.
    Escribe(Ruta("control.csv"), QByteArray("Valor\n16.5\0009\n", 12));
    ASSERT_TRUE(FLibro.CargaArchivo(Ruta("control.csv"), FustError)) << FustError.toStdString();
    EXPECT_EQ(FLibro.TextoCelda(1, 0), QString::fromLatin1("16.5\0009", 6));

    // Both books put a value in row 1048577: the XLSX with an unnumbered row after the last
    // numbered one, the ODS after a repeat of empty rows that fills the sheet.
    EscribeZip(Ruta("filas.xlsx"), PartesXlsx(false, Xml("<worksheet NS><sheetData><row r=\"1048576\"><c><v>1</v></c></row>"
                                                         "<row><c><v>2</v></c></row></sheetData></worksheet>")));
    EscribeZip(Ruta("filas.ods"), {{"content.xml", ContenidoOds("<table:table table:name=\"H\"><table:table-row "
                                                               "table:number-rows-repeated=\"1048576\"><table:table-cell/>"
                                                               "</table:table-row><table:table-row><table:table-cell "
                                                               "office:value-type=\"float\" office:value=\"2\"/>"
                                                               "</table:table-row></table:table>")}});
    for (const char *nombre : {"filas.xlsx", "filas.ods"}) {
        SCOPED_TRACE(nombre);
        EXPECT_FALSE(FLibro.CargaArchivo(Ruta(nombre), FustError));
        EXPECT_TRUE(FustError.contains(QStringLiteral("pasa de 1048576 filas (fila 1048577)"))) << FustError.toStdString();
    }
}

// ---------------------------------------------------------------- errors

TEST_F(LibroCalculo, ArchivoFaltanteONoReconocido)
{
    // The message is the same for the four extensions, so a missing file is told apart from one
    // that its reader cannot understand.
    for (const char *nombre : {"no_existe.xlsx", "no_existe.xls", "no_existe.ods", "no_existe.csv"}) {
        EXPECT_FALSE(FLibro.CargaArchivo(Ruta(nombre), FustError));
        EXPECT_EQ(FustError, QStringLiteral("No se encontró el archivo \"%1\".").arg(Ruta(nombre)));
    }
    // A folder or a FIFO named lecturas.csv is said for what it is, and never opened.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("carpeta.csv")));
    EXPECT_FALSE(FLibro.CargaArchivo(Ruta("carpeta.csv"), FustError));
    EXPECT_EQ(FustError, QStringLiteral("\"%1\" es una carpeta, no un archivo: no se abrió.").arg(Ruta("carpeta.csv")));
    // Opening a FIFO to read waits until something opens it to write. Nothing does so here, so a
    // load that opened it would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Ruta("lecturas.csv")).constData(), 0600), 0);
    EXPECT_FALSE(FLibro.CargaArchivo(Ruta("lecturas.csv"), FustError));
    EXPECT_EQ(FustError, QStringLiteral("\"%1\" es una tubería con nombre (FIFO), no un archivo: no se abrió.")
                             .arg(Ruta("lecturas.csv")));

    Escribe(Ruta("datos.txt"), "a,b\n");
    EXPECT_FALSE(FLibro.CargaArchivo(Ruta("datos.txt"), FustError));
    EXPECT_TRUE(FustError.contains(QStringLiteral("formato de hoja de cálculo reconocido"))) << FustError.toStdString();
    // The overload without an error argument reports the same failure by throwing.
    EXPECT_THROW(FLibro.CargaArchivo(Ruta("datos.txt")), EQZError);
}

TEST_F(LibroCalculo, ArchivosDanados)
{
    QFile xlsx(Datos("lecturas.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    const QByteArray bytesXlsx = xlsx.readAll();
    QFile xls(Datos("lecturas.xls"));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    const QByteArray bytesXls = xls.readAll();
    // From byte 512 on, one byte in three is overwritten with a value that depends on its position
    // alone, so the damage is the same in each run.
    QByteArray xlsCorrupto = bytesXls;
    // Scramble the sector table and the directory; the header stays.
    for (qsizetype i = 512; i < xlsCorrupto.size(); i += 3)
        xlsCorrupto[i] = static_cast<char>(0xA5 ^ i);

    // The first 100 and the last 1000 bytes stay. A zip keeps the end record of its directory at
    // the end of the file, so the damage lies in what comes before it.
    QByteArray xlsxDanado = bytesXlsx;
    for (qsizetype i = 100; i < xlsxDanado.size() - 1000; i += 7)
        xlsxDanado[i] = static_cast<char>(xlsxDanado[i] ^ 0x5A);

    Escribe(Ruta("texto.xlsx"), "Esto no es un libro.");
    Escribe(Ruta("danado.xlsx"), xlsxDanado);
    Escribe(Ruta("texto.xls"), "Esto no es un libro.");
    Escribe(Ruta("texto.ods"), QByteArray(4096, 'x'));
    Escribe(Ruta("vacio.xlsx"), "");
    Escribe(Ruta("corto.xlsx"), bytesXlsx.left(bytesXlsx.size() / 2));
    Escribe(Ruta("corto.xls"), bytesXls.left(700));
    Escribe(Ruta("corrupto.xlt"), xlsCorrupto);
    Escribe(Ruta("libro.ods"), bytesXlsx);  // another kind under the extension
    Escribe(Ruta("libro.xlsx"), bytesXls);
    EscribeZip(Ruta("sinlibro.xlsx"), {{"otra.txt", "hola"}});
    // In this and the next three packages the other parts are well formed, so the failure comes
    // from the sheet: a cell left open, string 99 of a table with entries 0 to 2, a number in
    // words, and a reference with its digit before the letter.
    EscribeZip(Ruta("xmlroto.xlsx"), PartesXlsx(false, Xml("<worksheet NS><sheetData><row><c><v>1</v></row></sheetData>")));
    EscribeZip(Ruta("cadena.xlsx"), PartesXlsx(false, Xml("<worksheet NS><sheetData><row><c t=\"s\"><v>99</v></c></row></sheetData></worksheet>")));
    EscribeZip(Ruta("numero.xlsx"), PartesXlsx(false, Xml("<worksheet NS><sheetData><row><c><v>doce</v></c></row></sheetData></worksheet>")));
    EscribeZip(Ruta("referencia.xlsx"), PartesXlsx(false, Xml("<worksheet NS><sheetData><row><c r=\"1A\"><v>1</v></c></row></sheetData></worksheet>")));
    EscribeZip(Ruta("fecha.ods"), {{"content.xml", ContenidoOds("<table:table table:name=\"H\"><table:table-row><table:table-cell "
                                                               "office:value-type=\"date\" office:date-value=\"ayer\"/></table:table-row></table:table>")}});
    // A document without tables gives no sheet, which counts as damaged and not as an empty book.
    EscribeZip(Ruta("sinhojas.ods"), {{"content.xml", ContenidoOds("")}});
    // A few bytes that would stand for billions of cells.
    EscribeZip(Ruta("enorme.ods"), {{"content.xml", ContenidoOds("<table:table table:name=\"H\"><table:table-row table:number-rows-repeated="
                                                               "\"1048576\"><table:table-cell office:value-type=\"float\" office:value=\"1\" "
                                                               "table:number-columns-repeated=\"16384\"/></table:table-row></table:table>")}});

    // enorme.ods asks for 1048576 × 16384 = 17179869184 cells with a value, so it has to be
    // refused before the repeats are expanded. The long repeat of empty cells in
    // OdsTiposFilasYColumnasRepetidas is accepted, as it holds none.
    for (const char *nombre : {"texto.xlsx", "texto.xls", "texto.ods", "vacio.xlsx", "corto.xlsx", "corto.xls", "corrupto.xlt",
                               "libro.ods", "libro.xlsx", "sinlibro.xlsx", "xmlroto.xlsx", "cadena.xlsx", "numero.xlsx",
                               "referencia.xlsx", "fecha.ods", "sinhojas.ods", "danado.xlsx", "enorme.ods"}) {
        SCOPED_TRACE(nombre);
        // Fills the book first, so that the checks after the failed load would find any sheet left
        // behind.
        ASSERT_TRUE(FLibro.CargaArchivo(Datos("lecturas.ods"), FustError));
        EXPECT_FALSE(FLibro.CargaArchivo(Ruta(nombre), FustError));
        // Just the beginning is compared, because the reason after the colon differs from file to
        // file.
        EXPECT_TRUE(FustError.startsWith(QStringLiteral("El archivo \"%1\" no es un libro válido o está dañado: ").arg(Ruta(nombre))))
            << FustError.toStdString();
        // A failed load leaves nothing of the previous file.
        EXPECT_EQ(FLibro.NumHojas(), 0);
        // Without sheets the active one is -1, and the row count and the cell query can still be
        // called.
        EXPECT_EQ(FLibro.HojaActiva(), -1);
        EXPECT_EQ(FLibro.NumFilas(), 0);
        EXPECT_EQ(FLibro.Celda(0, 0), nullptr);
    }
}

// freexl crashes on this file (bytes of lecturas.xlt altered at random); the crash stays in the child.
TEST_F(LibroCalculo, XlsQueRompeAlLectorEsUnError)
{
    EXPECT_FALSE(FLibro.CargaArchivo(Datos("revienta_freexl.xlt"), FustError));
    EXPECT_EQ(FustError, QStringLiteral("El archivo \"%1\" no es un libro válido o está dañado: la lectura terminó de forma anormal")
                             .arg(Datos("revienta_freexl.xlt")));
    EXPECT_EQ(FLibro.NumHojas(), 0);
    // The same book then reads a good XLS, so a reader that crashed does not spoil the next load.
    EXPECT_TRUE(FLibro.CargaArchivo(Datos("lecturas.xls"), FustError)) << FustError.toStdString();
}

// The reader runs as a program of its own: a lock that another thread holds while the
// file is read (here glibc's time-zone lock, taken by every local-time conversion, and
// a mutex of the test) is no lock of the reader's. A copy of this process made by fork
// would inherit the time-zone lock as it stood and could wait on it for ever.
TEST_F(LibroCalculo, XlsMientrasOtroHiloTieneUnBloqueo)
{
    QMutex bloqueo;
    // The thread works on these locals by reference, so it has to end before they are destroyed.
    std::atomic<bool> fin{false};
    std::atomic<bool> tomado{false};
    std::unique_ptr<QThread> otro(QThread::create([&] {
        // Held until the function ends, that is, until fin is set. tomado is set after the lock is
        // taken, so whoever sees it true knows that the mutex is held.
        QMutexLocker l(&bloqueo);
        tomado = true;
        const time_t ahora = time(nullptr);
        while (!fin) {
            tm t;
            localtime_r(&ahora, &t);
        }
    }));
    // Ends the thread on each way out, including the return of a failed ASSERT_TRUE in the loop
    // below. It is declared after otro and the flags, so it is destroyed before them; destroying a
    // QThread that still runs would abort the program.
    struct TTermina
    {
        std::atomic<bool> &fin;
        QThread &hilo;
        ~TTermina()
        {
            fin = true;
            hilo.wait();
        }
    } termina{fin, *otro};
    otro->start();
    // Waits until the mutex is held; without this the first loads could run before the other
    // thread has locked anything.
    while (!tomado)
        QThread::yieldCurrentThread();
    // The time-zone lock is taken and released over and over, so whether a load starts while it is
    // held is a matter of timing. Forty loads make that likely.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        TLibroCalculo libro;
        QString error;
        ASSERT_TRUE(libro.CargaArchivo(Datos("lecturas.xls"), error)) << error.toStdString();
        EXPECT_EQ(libro.TextoCelda(1, 3), QStringLiteral("Presión ñandú €"));
    }
    // Shows that the other thread held the mutex throughout the loads, since it lets go of it when
    // termina is destroyed.
    EXPECT_FALSE(bloqueo.tryLock());
}

TEST_F(LibroCalculo, XlsDesdeUnHiloDeTrabajo)
{
    bool cargado = false;
    QString texto;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        // The book is created and used within the thread, and just the result and one text are
        // handed out.
        TLibroCalculo libro;
        QString error;
        cargado = libro.CargaArchivo(Datos("lecturas.xls"), error);
        texto = libro.TextoCelda(1, 3);
    }));
    hilo->start();
    // Once wait returns true the thread has ended, so cargado and texto can be read here without a
    // lock.
    ASSERT_TRUE(hilo->wait(60000));
    EXPECT_TRUE(cargado);
    EXPECT_EQ(texto, QStringLiteral("Presión ñandú €"));
}

} // namespace
