#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLibrary>
#include <QMap>
#include <QtEndian>
#include <random>
#include "AccessPrueba.h"
#include "PreparaAccess.h"
#include "QZOrigenPrueba.h"
#include "datModDataADO.h"

namespace {

struct TArchivoReal
{
    QString ustRuta;
    qint64 intPagina;
    QMap<QString, qint64> Filas; // the user tables and their rows
};

// A Jet 3 and a Jet 4 file.
QList<TArchivoReal> ArchivosReales()
{
    const QMap<QString, qint64> cuatro{{QStringLiteral("Table1"), 2}, {QStringLiteral("Table2"), 0},
                                       {QStringLiteral("Table3"), 0}, {QStringLiteral("Table4"), 0}};
    return {{QStringLiteral("V1997/test.mdb"), 2048, cuatro},
            {QStringLiteral("V2003/numeric.mdb"), 4096, {{QStringLiteral("test"), 1}}}};
}

// Takes the peak resident memory from the VmHWM line of the Linux status file: "VmHWM:    5120 kB"
// loses its first six characters and its blanks, and the part before the next space gives 5120.
// Without such a line the result is -1.
qint64 PicoMemoriaKB()
{
    for (const QByteArray &l : LeeArchivo(QStringLiteral("/proc/self/status")).split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

class AccessHostiles : public ::testing::Test
{
protected:
    QTemporaryDir FDir;
    QString error;

    QString Copia(const QByteArray &pDatos, const QString &pustNombre = QStringLiteral("copia.mdb"))
    {
        return EscribeArchivo(FDir.filePath(pustNombre), pDatos);
    }
    // Opens the file in a module of its own: its user tables and their rows, or the error.
    bool Abre(const QString &pustArchivo, QMap<QString, qint64> &pFilas)
    {
        pFilas.clear();
        TdatModDataADO ado;
        if (!ado.Abre_BaseDatos(ado.AdoCn, ParamsAccessPrueba(pustArchivo), error))
            return false;
        if (!ado.ConsultaDatosADO(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        QStringList tablas;
        TQZDataSet *d = ado.ConsultaADO.Datos();
        for (d->First(); !d->Eof(); d->Next())
            tablas << d->Valor(0).toString();
        // The names are gathered before any count runs, so the walk over the first result is
        // finished when the module takes new queries.
        for (const QString &t : tablas)
            pFilas[t] = ado.ConsultaDatoADO(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t), error).toLongLong();
        return true;
    }
    // A failure names the file and advises repair.
    void CompruebaErrorClaro(const QString &pustArchivo)
    {
        EXPECT_TRUE(error.contains(pustArchivo)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("Repárela en Access"))) << error.toStdString();
    }
};

TEST_F(AccessHostiles, CutsInsideAPageAreRefusedBeforeTheProgramRuns)
{
    TLimitesPreparacion limites;
    const QString rastro = FDir.filePath(QStringLiteral("rastro.txt"));
    PreparaAccess::AsignaPrograma(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PreparadorPrueba")));
    qputenv("QZ_PREPARADOR_RASTRO", QFile::encodeName(rastro));
    for (const TArchivoReal &a : ArchivosReales()) {
        const QByteArray datos = LeeArchivo(ArchivoAccessReal(a.ustRuta));
        // Whole pages in the original are what make the sizes below true cuts inside a page.
        ASSERT_EQ(datos.size() % a.intPagina, 0);
        // With pages of 2048 bytes these are 100, 2049, 7168 and one byte less than the file; none
        // is a multiple of 2048.
        for (const qint64 tam : {qint64(100), a.intPagina + 1, 3 * a.intPagina + a.intPagina / 2, qint64(datos.size()) - 1}) {
            SCOPED_TRACE(a.ustRuta.toStdString() + " " + std::to_string(tam));
            const QString copia = Copia(datos.left(tam));
            QMap<QString, qint64> filas;
            EXPECT_FALSE(Abre(copia, filas));
            CompruebaErrorClaro(copia);
            EXPECT_TRUE(error.contains(QStringLiteral("está cortada"))) << error.toStdString();
        }
    }
    qunsetenv("QZ_PREPARADOR_RASTRO");
    PreparaAccess::AsignaPrograma({});
    EXPECT_FALSE(QFile::exists(rastro));
}

TEST_F(AccessHostiles, EveryCutAtAPageBoundaryGivesWholeRowsOrAClearError)
{
    // Some cuts make libmdb loop: its CPU limit ends them.
    TLimitesPreparacion limites(1024, 1);
    for (const TArchivoReal &a : ArchivosReales()) {
        const QByteArray datos = LeeArchivo(ArchivoAccessReal(a.ustRuta));
        int abiertas = 0;
        // The strict comparison leaves out the whole file: each copy lacks at least its last page.
        for (qint64 paginas = 1; paginas * a.intPagina < datos.size(); ++paginas) {
            SCOPED_TRACE(a.ustRuta.toStdString() + " " + std::to_string(paginas));
            const QString copia = Copia(datos.left(paginas * a.intPagina));
            QMap<QString, qint64> filas;
            if (Abre(copia, filas)) {
                // A copy that opens must show every table with its full count; a table missing or
                // short of rows fails here.
                EXPECT_EQ(filas, a.Filas);
                ++abiertas;
            } else {
                CompruebaErrorClaro(copia);
            }
        }
        // Free pages at the end of a file hold nothing that its tables need.
        EXPECT_GT(abiertas, 0) << a.ustRuta.toStdString();
    }
}

TEST_F(AccessHostiles, ChangedBytesInTheCatalogueAndTableDefinitionsGiveRowsOrAClearError)
{
    TLimitesPreparacion limites(1024, 1);
    // The fixed seed repeats the same damage in each run, so a page and variant named in a failure
    // can be produced again.
    std::mt19937 azar(20261227);
    for (const TArchivoReal &a : ArchivosReales()) {
        const QByteArray datos = LeeArchivo(ArchivoAccessReal(a.ustRuta));
        int paginas = 0;
        for (qint64 p = 1; p * a.intPagina < datos.size(); ++p) {
            const qint64 inicio = p * a.intPagina;
            const char tipo = datos.at(inicio);
            // The page's owner is the little-endian number at its offset 4; for a data page it
            // tells which table definition the rows belong to.
            const qint32 duenio = qFromLittleEndian<qint32>(datos.constData() + inicio + 4);
            // Table definitions (type 2) and the catalogue's data pages (type 1 of page 2).
            if (tipo != 2 && !(tipo == 1 && duenio == 2))
                continue;
            ++paginas;
            for (int variante = 0; variante < 6; ++variante) {
                QByteArray danado = datos;
                // One to three writes, which may fall on the same byte or repeat the value already
                // there, so a variant can even equal the original.
                const int cambios = 1 + int(azar() % 3);
                for (int c = 0; c < cambios; ++c)
                    danado[inicio + qint64(azar() % quint32(a.intPagina))] = char(azar() & 0xFF);
                SCOPED_TRACE(a.ustRuta.toStdString() + " page " + std::to_string(p) + " variant " +
                             std::to_string(variante));
                const QString copia = Copia(danado);
                QMap<QString, qint64> filas;
                // The rows of a copy that opens are not compared: a changed byte may alter a name
                // or a count and still leave a readable file.
                if (!Abre(copia, filas))
                    CompruebaErrorClaro(copia);
            }
        }
        // Guards the filter above: if it matched no pages, the loop would pass without testing
        // anything.
        EXPECT_GT(paginas, 1) << a.ustRuta.toStdString();
    }
}

TEST_F(AccessHostiles, AProgramThatFailsIsOnlyThatFilesError)
{
    // The causes expected below quote these numbers (256 MB, 1 second of CPU, 4 seconds in all),
    // so they change together.
    TLimitesPreparacion limites(256, 1, 4);
    PreparaAccess::AsignaPrograma(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PreparadorPrueba")));
    const QString rastro = FDir.filePath(QStringLiteral("rastro.txt"));
    qputenv("QZ_PREPARADOR_RASTRO", QFile::encodeName(rastro));
    const QString archivo = Copia(LeeArchivo(ArchivoAccessReal(QStringLiteral("V1997/test.mdb"))));
    const struct
    {
        const char *modo;
        QString ustCausa;
    } casos[] = {{"falla", QStringLiteral("terminó por la señal 11")},
                 {"aborta", QStringLiteral("terminó por la señal 6")},
                 {"ciclo", QStringLiteral("pasó el límite de 1 segundos de CPU")},
                 {"duerme", QStringLiteral("no terminó en 4 segundos")},
                 {"memoria", QStringLiteral("pasó el límite de memoria de 256 MB")},
                 {"inunda", QStringLiteral("terminó con el código 1 (xxx")},
                 {"inconclusa", QStringLiteral("terminó sin completar la copia")},
                 {"respuesta_sin_fin", QStringLiteral("terminó sin completar la copia")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        QFile::remove(rastro);
        qputenv("QZ_PREPARADOR_PRUEBA", c.modo);
        // The peak never goes down, so the difference taken after the opening is what this case
        // added to it.
        const qint64 pico = PicoMemoriaKB();
        QMap<QString, qint64> filas;
        EXPECT_FALSE(Abre(archivo, filas));
        CompruebaErrorClaro(archivo);
        EXPECT_TRUE(error.contains(c.ustCausa)) << error.toStdString();
        EXPECT_LT(error.size(), 1000);
        // A flood of 256 MB on its error output is not kept.
        EXPECT_LT(PicoMemoriaKB() - pico, 32 * 1024);
        const QString copiaPedida = QString::fromUtf8(LeeArchivo(rastro)).trimmed();
        EXPECT_FALSE(copiaPedida.isEmpty());
        EXPECT_FALSE(QFile::exists(copiaPedida)) << copiaPedida.toStdString();
    }
    qunsetenv("QZ_PREPARADOR_PRUEBA");
    qunsetenv("QZ_PREPARADOR_RASTRO");
    PreparaAccess::AsignaPrograma({});
}

// Pascal strings, as the verifier takes them.
QByteArray Corta(const QByteArray &pTexto) { return char(pTexto.size()) + pTexto; }

TEST_F(AccessHostiles, TheVerifierAnswersNoWithAReasonOnACopyThatMakesLibmdbLoop)
{
    TLimitesPreparacion limites(512, 2, 20);
    // Cut after its 46th page, this file makes libmdb print without end and grow.
    const QString copia = Copia(LeeArchivo(ArchivoAccessReal(QStringLiteral("V1997/test.mdb"))).left(46 * 2048));
    QLibrary lib(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libQZVerif.so")));
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    using TVerif = quint8 (*)(qint32, const quint8 *, const quint8 *, const quint8 *, const quint8 *, const quint8 *,
                              char *, qint32);
    const auto verif = reinterpret_cast<TVerif>(lib.resolve("Verif_Integral"));
    ASSERT_NE(verif, nullptr);
    // One byte holds the length, so each text must fit in 255 bytes: "Admin" becomes the byte 5
    // and its five letters, and the empty text a single zero byte. The arrays have names because
    // the call receives pointers into them, which would dangle if they were temporaries.
    const QByteArray proveedor = Corta("Microsoft.Jet.OLEDB.4.0"), fuente = Corta(QFile::encodeName(copia)),
                     usuario = Corta("Admin"), vacio = Corta("");
    const auto u = [](const QByteArray &b) { return reinterpret_cast<const quint8 *>(b.constData()); };
    char motivo[512] = {};
    // Zero is the verifier's "no"; the reason arrives in the buffer, whose size is passed along.
    EXPECT_EQ(verif(INT_PRV_ADO_ACCESS, u(proveedor), u(fuente), u(usuario), u(vacio), u(vacio), motivo, sizeof motivo), 0);
    const QString texto = QString::fromLatin1(motivo);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No abre: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(copia)) << texto.toStdString();
    // The maps file lists what is loaded in this process, so it shows that the library did not
    // bring libmdb in with it.
    EXPECT_FALSE(LeeArchivo(QStringLiteral("/proc/self/maps")).contains("libmdb"));
}

} // namespace
