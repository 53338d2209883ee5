/*
 * Covers general helpers for program paths, text padding, sizes, settings, blobs and dates, mostly
 * with tables of input and expected output. Tests that read settings create an AjustesTemporales
 * first: it writes two ini files to a temporary folder and redirects the installation and user
 * settings to them until it goes out of scope. That redirection and the default locale are shared
 * by the process, so they must be put back for the tests that follow.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include "QZPruebas.h"
#include "QZSettings.h"
#include "grFuncGral.h"

namespace {
// Points the installation and user settings at files of a temporary folder.
class AjustesTemporales
{
public:
    // The files are written before the settings are pointed at them. With no arguments both exist
    // but are empty, which stands for a computer without any setting.
    explicit AjustesTemporales(const QByteArray &pInstalacion = {}, const QByteArray &pUsuario = {})
    {
        Escribe(QStringLiteral("inst.ini"), pInstalacion);
        Escribe(QStringLiteral("user.ini"), pUsuario);
        TQZInstalacion::AsignaRutaArchivo(FDir.filePath(QStringLiteral("inst.ini")));
        qputenv("QZ_USER_SETTINGS", FDir.filePath(QStringLiteral("user.ini")).toUtf8());
    }
    // The body of the destructor runs before FDir is destroyed, so the settings stop pointing at
    // the folder before it is removed.
    ~AjustesTemporales()
    {
        TQZInstalacion::AsignaRutaArchivo({});
        qunsetenv("QZ_USER_SETTINGS");
    }
    QString Carpeta() const { return FDir.path(); }

private:
    // The local QFile closes at the end of the function, so the content is on disk when the
    // settings are read.
    void Escribe(const QString &n, const QByteArray &c)
    {
        QFile f(FDir.filePath(n));
        f.open(QIODevice::WriteOnly);
        f.write(c);
    }
    QTemporaryDir FDir;
};
} // namespace

TEST(AsignaRutasConf, CarpetasDelPrograma)
{
    // The literal puts four backslashes in the ini file, and the expected address keeps one.
    AjustesTemporales aj("[Ayuda]\nUrlBase=https://ayuda.ejemplo\\\\\\\\mx/\n");
    // The separator comes from the program path itself, not from the platform, so a Windows path
    // gives backslashes wherever the test runs.
    struct { QString programa, exe, pdf, bases; } casos[] = {
        {QStringLiteral("C:\\Prog\\app.exe"), QStringLiteral("C:\\Prog\\"), QStringLiteral("C:\\Prog\\PDFs\\"),
         QStringLiteral("C:\\Prog\\Bases\\")},
        {QStringLiteral("/opt/qz/Oxtil"), QStringLiteral("/opt/qz/"), QStringLiteral("/opt/qz/PDFs/"),
         QStringLiteral("/opt/qz/Bases/")},
    };
    for (const auto &c : casos) {
        TDatConf conf;
        // Two opposite seeds: the language must survive the call, while the Metro style must be
        // replaced by the blue Office one.
        conf.ustIdiomaActivo = QStringLiteral("3");
        conf.stlActualEstilo = qzMetroBlack;
        AsignaRutasConf(c.programa, conf);
        EXPECT_EQ(conf.ustRutaExe, c.exe);
        EXPECT_EQ(conf.ustRutaServidor, c.exe);
        EXPECT_EQ(conf.ustRutaLog, c.exe);
        EXPECT_EQ(conf.ustRutaPDF, c.pdf);
        EXPECT_EQ(conf.ustRutaBases, c.bases);
        EXPECT_EQ(conf.ustRutaAyuda, QStringLiteral("https://ayuda.ejemplo\\mx/"));
        EXPECT_EQ(conf.ustArchBusquedaXML, QStringLiteral("https://ayuda.ejemplo\\mx/QZ\\busqueda.xml"));
        EXPECT_EQ(conf.stlActualEstilo, qzsOffice2010Blue);
        EXPECT_EQ(conf.ustActEstilo, QStringLiteral("Office2010Blue"));
        EXPECT_EQ(conf.ustIdiomaActivo, QStringLiteral("3")) << "no other field is touched";
    }
}

TEST(AsignaRutasConf, CarpetaDeDatosDeLaInstalacion)
{
    AjustesTemporales aj("[Firebird]\nCarpetaDatos=/srv/qz/datos\n");
    TDatConf conf;
    AsignaRutasConf(QStringLiteral("/opt/qz/Oxtil"), conf);
    // A configured data folder takes the place of the Bases folder beside the program, and a
    // closing slash is added to it.
    EXPECT_EQ(conf.ustRutaBases, QStringLiteral("/srv/qz/datos/"));
}

TEST(RellenaCadena, CasosDeRelleno)
{
    // The filler is added in whole copies until the length is reached, without cutting: "7" padded
    // with "ab" to 4 becomes "abab7", five characters. An empty filler, an unknown side such as 2
    // or a text that is already long enough leaves the text as it was.
    struct { const char *texto, *relleno; int largo; quint8 lado; const char *esperado; } casos[] = {
        {"7", "0", 3, lrIzquierda, "007"}, {"7", "0", 3, lrDerecha, "700"}, {"7", "ab", 4, lrIzquierda, "abab7"},
        {"7", "", 3, lrIzquierda, "7"},    {"7", "0", 3, 2, "7"},           {"1234", "0", 3, lrIzquierda, "1234"},
        {"", "x", 2, lrDerecha, "xx"},
    };
    for (const auto &c : casos) {
        QString r = QStringLiteral("basura");
        RellenaCadena(QString::fromUtf8(c.texto), QString::fromUtf8(c.relleno), c.largo, c.lado, r);
        EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << c.texto << "/" << c.relleno;
    }
}

TEST(TamanioTexto, KilobytesYMegabytes)
{
    // Below 1048576 bytes the size is shown in rounded kilobytes: 512 bytes give 1 KB, and 1048575
    // still reads 1024 KB and not 1.00 MB. There is no larger unit, so 2000 MB stays in megabytes.
    struct { qint64 bytes; const char *esperado; } casos[] = {
        {0, "0 KB"}, {512, "1 KB"}, {1048575, "1024 KB"}, {1048576, "1.00 MB"}, {5 * 1048576 + 524288, "5.50 MB"},
        {2000LL * 1048576, "2000.00 MB"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TamanioTexto(c.bytes), QString::fromUtf8(c.esperado)) << c.bytes;
    // The decimal sign follows the default locale. That setting is process-wide, so the C locale
    // is put in place afterwards.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(TamanioTexto(1048576), QStringLiteral("1,00 MB"));
    QLocale::setDefault(QLocale::c());
}

TEST(ResolucionCercana, AnchosEstandar)
{
    // The nearest width wins and a tie goes to the narrower: 1800 lies 120 from both 1680 and 1920
    // and gives 1680, while 1801 gives 1920. Widths above the largest stay at 1920.
    const int casos[][2] = {{1920, 1920}, {2560, 1920}, {1800, 1680}, {1801, 1920}, {1440, 1366}, {1300, 1280},
                            {1100, 1024}, {1200, 1280}, {800, 800},   {1024, 1024}, {1152, 1024}, {1153, 1280}};
    for (const auto &c : casos)
        EXPECT_EQ(ResolucionCercana(c[0]), c[1]) << c[0];
}

TEST(LeeRegistroCadena, InstalacionYUsuario)
{
    AjustesTemporales aj("[Software]\nQZ\\Clave=maquina\nQZ\\Solo=m\n", "[Software]\nQZ\\Clave=usuario\nQZ\\Otra=u\n");
    QString r;
    // False reads the installation first and true only the user. Slashes around the key path do
    // not matter. The same variable is reused on purpose: a missing value must empty it, not leave
    // the earlier text.
    LeeRegistroCadena(QStringLiteral("\\Software\\QZ\\"), QStringLiteral("Clave"), false, r);
    EXPECT_EQ(r, QStringLiteral("maquina"));
    LeeRegistroCadena(QStringLiteral("Software\\QZ"), QStringLiteral("Clave"), true, r);
    EXPECT_EQ(r, QStringLiteral("usuario"));
    // Current-user-only never reads the installation root.
    LeeRegistroCadena(QStringLiteral("Software\\QZ"), QStringLiteral("Solo"), true, r);
    EXPECT_TRUE(r.isEmpty());
    // Empty on the machine root falls back to the user's value.
    LeeRegistroCadena(QStringLiteral("Software\\QZ"), QStringLiteral("Otra"), false, r);
    EXPECT_EQ(r, QStringLiteral("u"));
    r = QStringLiteral("x");
    LeeRegistroCadena(QStringLiteral("Software\\QZ"), QStringLiteral("Nada"), false, r);
    EXPECT_TRUE(r.isEmpty());
}

TEST(TextoABlob, Windows1252PorLineas)
{
    QVariant v = 5;
    TextoABlob({}, nullptr, v);
    EXPECT_TRUE(v.isNull());
    TextoABlob(QStringLiteral("Año €\nx"), nullptr, v);
    // In Windows-1252 ñ is F1 and € is 80. Each line ends in CR LF, including the last, which had
    // no break; a text that already ends in CR LF does not get a second one.
    EXPECT_EQ(v.toByteArray(), QByteArray("A\xF1o \x80\r\nx\r\n"));
    TextoABlob(QStringLiteral("a\r\n"), nullptr, v);
    EXPECT_EQ(v.toByteArray(), QByteArray("a\r\n"));
    // When a document is given it replaces the text, so an empty document yields null even with
    // text beside it.
    QTextDocument vacio;
    TextoABlob(QStringLiteral("ignorado"), &vacio, v);
    EXPECT_TRUE(v.isNull());
}

TEST(ExisteQZ9, ArchivosDeLaVersionAnterior)
{
    AjustesTemporales aj;
    QTemporaryDir dir;
    EXPECT_FALSE(ExisteQZ9(dir.path()));
    // Opening for writing creates an empty file, and the temporary closes it at the end of the
    // statement; only existence is tested.
    QFile(dir.filePath(QStringLiteral("QZ9.exe"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("Requests.mdb"))).open(QIODevice::WriteOnly);
    // Blanks around the path and its closing slash are removed before looking for the file.
    EXPECT_TRUE(ExisteQZ9(QStringLiteral("  ") + dir.path() + QStringLiteral("/ ")));
    EXPECT_TRUE(ExisteRequestsMdb(dir.path()));

    QString carpeta = QStringLiteral("sin tocar");
    EXPECT_FALSE(RutaQZSoft(carpeta)) << "no setting";
    EXPECT_EQ(carpeta, QStringLiteral("sin tocar"));
}

TEST(RutaQZSoft, CarpetaDeLaInstalacion)
{
    QTemporaryDir dir;
    QFile(dir.filePath(QStringLiteral("QZ9.exe"))).open(QIODevice::WriteOnly);
    // The configured folder ends in two slashes and must come back with exactly one.
    AjustesTemporales aj("[QZSoft]\nCarpeta=" + dir.path().toUtf8() + "//\n");
    QString carpeta;
    EXPECT_TRUE(RutaQZSoft(carpeta));
    EXPECT_EQ(carpeta, dir.path() + QLatin1Char('/'));

    // The newer object takes over the settings while the first is still alive. It points at the
    // first one's folder, which exists but holds only ini files, so the lookup fails and the
    // caller's text stays.
    AjustesTemporales vacia("[QZSoft]\nCarpeta=" + aj.Carpeta().toUtf8() + "\n");
    carpeta = QStringLiteral("previa");
    EXPECT_FALSE(RutaQZSoft(carpeta)) << "folder without QZ9.exe";
    EXPECT_EQ(carpeta, QStringLiteral("previa"));
}

TEST(FechaTextoNormal, PatronNormalizado)
{
    // Long parts are shortened, day and month to two letters and year to four, while shorter ones
    // stay: d/MMMM/yyyy becomes d/MM/yyyy. The time pattern follows after a blank.
    struct { const char *fecha, *sep, *esperado; } casos[] = {
        {"d/MMMM/yyyy", "/", "d/MM/yyyy HH:mm"},
        {"dd.MM.yy", ".", "dd.MM.yy HH:mm"},
        {"dddd-MMM-yyyyy", "/", "dd-MM-yyyy HH:mm"},  // separator not in the pattern: first non-letter
        {"ddMMyy", "/", "dd HH:mm"},  // no separator at all: the whole pattern is one day part
    };
    for (const auto &c : casos) {
        TFormatoFechaLocal f{QString::fromUtf8(c.fecha), QStringLiteral("HH:mm"), QString::fromUtf8(c.sep)};
        EXPECT_EQ(PatronFechaNormal(f), QString::fromUtf8(c.esperado)) << c.fecha;
    }
    QString r;
    // The number counts days from 30 December 1899, with the time as a fraction: 39877 is 5 March
    // 2009 and .5 is noon. The single d leaves the day without a leading zero.
    FechaTextoNormal(r, 39877.5, {QStringLiteral("d/MMMM/yyyy"), QStringLiteral("HH:mm"), QStringLiteral("/")});
    EXPECT_EQ(r, QStringLiteral("5/03/2009 12:00"));
}

TEST(VersionYEquipo, Textos)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(VersionExe()).hasMatch());
    QString nombre = QStringLiteral("x");
    NombreEquipoPC(nombre);
    EXPECT_EQ(nombre, nombre.trimmed());
    EXPECT_LE(nombre.size(), 255);
    // The result is a variant, so the two branches may have different types.
    EXPECT_EQ(IIf(true, 1, 2).toInt(), 1);
    EXPECT_EQ(IIf(false, 1, QStringLiteral("b")).toString(), QStringLiteral("b"));
}
