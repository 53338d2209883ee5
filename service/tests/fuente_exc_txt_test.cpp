#include <gtest/gtest.h>
#include "IHiloMediciones.h"
#include "QZPruebas.h"
#include "TFuenteExtExcTxt.h"
#include "modPublicTab.h"
#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

const QString kEstampa = QStringLiteral("19/12/2026 04:40");

struct TRegistrada
{
    qint64 intIdEquipo, intIdEquPlanAct;
    TDateTime dtFecha;
    double dblValor;
    qint16 intTipoMed, intPorcentaje, intOrigen, intAlerta;
    double dblMinimo, dblMaximo;
    TDateTime dtPeriodo;
    QString ustInfoExtra;
};

// The worker thread as the reader sees it: a log, and a registration that records.
class THiloFalso : public IHiloMediciones
{
public:
    void AgregaLog(const QString &pustLinea) override { Log << pustLinea; }
    QString EstampaTiempo() const override { return kEstampa; }
    bool validaTipoMed(qint16, double) override { return bolAcepta; }
    bool registraMedicion(qint64 pintIdEquipo, qint64 pintIdEquPlanAct, TDateTime pdtFecha, double pdblValor,
                          qint16 pintTipoMed, qint16 pintPorcentaje, qint16 pintOrigen, qint16 pintAlerta,
                          double pdblMinimo, double pdblMaximo, TDateTime pdtPeriodo,
                          const QString &pustInfoExtra) override
    {
        Registradas.append({pintIdEquipo, pintIdEquPlanAct, pdtFecha, pdblValor, pintTipoMed, pintPorcentaje,
                            pintOrigen, pintAlerta, pdblMinimo, pdblMaximo, pdtPeriodo, pustInfoExtra});
        return bolRegistra;
    }

    QStringList Log;
    QList<TRegistrada> Registradas;
    bool bolAcepta = true;
    bool bolRegistra = true;
};

QSqlRecord Registro(std::initializer_list<std::pair<const char *, QVariant>> pCampos)
{
    QSqlRecord registro;
    for (const auto &[nombre, valor] : pCampos) {
        QSqlField campo(QString::fromLatin1(nombre), valor.metaType());
        campo.setValue(valor);
        registro.append(campo);
    }
    return registro;
}

QString Datos(const QString &pustArchivo) { return RutaFuentes() + QStringLiteral("/service/tests/data/") + pustArchivo; }

QDateTime Fh(const char *pstrFecha) { return QDateTime::fromString(QString::fromLatin1(pstrFecha), Qt::ISODate); }

void Escribe(const QString &pustRuta, const QByteArray &pbytDatos)
{
    QFile f(pustRuta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(pbytDatos), pbytDatos.size());
}

class FuenteExcTxt : public ::testing::Test
{
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    static QSqlRecord Liga(const QVariant &pValorId = QVariant(QMetaType::fromType<QString>()),
                           const QString &pustFecha = QStringLiteral("Fecha"),
                           const QString &pustValor = QStringLiteral("Lectura"),
                           const QString &pustId = QStringLiteral("Equipo"))
    {
        return Registro({{"ID_LIGA_FUENTE_EXT", 1},
                         {"ID_FUENTES_EXTERNAS", 4},
                         {"ID_EQUIPO", qint64(7)},
                         {"ID_EQU_PLAN_ACT", qint64(11)},
                         {"CAMPO_DT_LECT_MED", pustFecha},
                         {"CAMPO_LECT_MED", pustValor},
                         {"CAMPO_ID_EXTERNO", pustId},
                         {"VALOR_ID_EXTERNO", pValorId}});
    }
    static QSqlRecord Fuente(const QString &pustCarpeta, const QString &pustArchivo, int pintProveedor = 50)
    {
        return Registro({{"ID_FUENTES_EXTERNAS", 4},
                         {"PROVEEDOR_BD_CONEXIONES", pintProveedor},
                         {"SERVIDOR_BD_CONEXIONES", pustCarpeta},
                         {"NOMBRE_BD_CONEXIONES", pustArchivo},
                         {"USUARIO_CONEXIONES", QString()},
                         {"CONTRASENIA_CONEXIONES", QString()}});
    }
    static QSqlRecord Medicion(int pintTipo = 3, double pdblMin = 2.5, double pdblMax = 80)
    {
        return Registro({{"ID_MEDICION", 3},
                         {"ID_EQU_PLAN_ACT", qint64(11)},
                         {"MED_TIPO", pintTipo},
                         {"VALOR_MIN", pdblMin},
                         {"VALOR_MAX", pdblMax},
                         {"DESC_EQU_ACT", QStringLiteral("Presión")}});
    }

    void Procesa(const QSqlRecord &pLiga, const QSqlRecord &pFuente, qint16 pintPorcentaje = 10,
                 qint16 pintAlerta = 0, TDateTime pdtPeriodo = 1.0 / 24)
    {
        TFuenteExtExcTxt(FHilo, FCampos).procesaFuenteExtExcTxt(pLiga, pFuente, Medicion(), pintPorcentaje,
                                                                pintAlerta, pdtPeriodo);
    }
    // Writes pbytDatos into the temporary folder and reads it as a link's file.
    void ProcesaTexto(const QByteArray &pbytDatos, const QVariant &pValorId,
                      const QString &pustArchivo = QStringLiteral("lecturas.csv"))
    {
        Escribe(FDir.filePath(pustArchivo), pbytDatos);
        Procesa(Liga(pValorId), Fuente(FDir.path() + QLatin1Char('/'), pustArchivo));
    }
    QStringList LogSinNuevas() const { return {QStringLiteral("*    ") + kEstampa, QStringLiteral("*    No se encontraron nuevas mediciones")}; }
    QStringList LogOk() const { return {QStringLiteral("*    ") + kEstampa, QStringLiteral("*    OK")}; }

    THiloFalso FHilo;
    TCampos_QZ FCampos;
    QTemporaryDir FDir;
};

// ---------------------------------------------------------------- one workbook in six formats

class FormatoArchivo : public FuenteExcTxt, public ::testing::WithParamInterface<const char *> {};

TEST_P(FormatoArchivo, DaLaMismaMedicion)
{
    // The date texts of the CSV and the one typed as text in the workbooks are read as dd/mm/yyyy.
    QLocale::setDefault(QLocale(QStringLiteral("es_MX")));
    struct TCaso
    {
        const char *strId;
        const char *strFecha;
        double dblValor;
    };
    // A missing id cell (row 7) takes EQ-1 from the row above; the newest row (8) has no
    // value: no reading, and nothing older stands in for it. The text date of row 6 is
    // older than row 7.
    static const TCaso kCasos[] = {
        {"", nullptr, 8},
        {"EQ-1", "2024-03-08T06:00:00", 16.5},
        {"EQ-2", "2024-03-09T08:00:00", 99.75},
        {"  EQ-3 ", nullptr, 8},
        {"EQ-9", nullptr, 0},
    };
    const QString archivo = QStringLiteral("mediciones.") + QString::fromLatin1(GetParam());
    for (const TCaso &caso : kCasos) {
        SCOPED_TRACE(caso.strId);
        FHilo.Log.clear();
        FHilo.Registradas.clear();
        Procesa(Liga(QString::fromLatin1(caso.strId)), Fuente(Datos(QString()), archivo));
        if (!caso.strFecha) {
            EXPECT_TRUE(FHilo.Registradas.isEmpty());
            if (caso.dblValor == 0) {
                EXPECT_EQ(FHilo.Log, LogSinNuevas());
                continue;
            }
            ASSERT_EQ(FHilo.Log.size(), 2);
            EXPECT_EQ(FHilo.Log[1], QStringLiteral("*    Error: La fila 8 del archivo \"%1\" no tiene valor en la "
                                                   "columna «Lectura».")
                                        .arg(Datos(archivo)));
            continue;
        }
        EXPECT_EQ(FHilo.Log, LogOk());
        ASSERT_EQ(FHilo.Registradas.size(), 1);
        EXPECT_EQ(TDateTimeAQDateTime(FHilo.Registradas[0].dtFecha), Fh(caso.strFecha));
        EXPECT_DOUBLE_EQ(FHilo.Registradas[0].dblValor, caso.dblValor);
    }
}

INSTANTIATE_TEST_SUITE_P(Mediciones, FormatoArchivo, ::testing::Values("csv", "xlsx", "xltx", "ods", "xls", "xlt"));

TEST_F(FuenteExcTxt, LaFechaEscritaComoTextoSigueLaConfiguracionRegional)
{
    // In the workbook only row 6 holds its date as text: 07/03/2024 is the 3rd of July for en_US.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Procesa(Liga(QString()), Fuente(Datos(QString()), QStringLiteral("mediciones.xlsx")));
    ASSERT_EQ(FHilo.Registradas.size(), 1);
    EXPECT_EQ(TDateTimeAQDateTime(FHilo.Registradas[0].dtFecha), Fh("2024-07-03T18:45:00"));
    EXPECT_DOUBLE_EQ(FHilo.Registradas[0].dblValor, 14.5);

    // In the CSV every date is text: 08/03/2024 is the 3rd of August.
    FHilo.Registradas.clear();
    Procesa(Liga(QStringLiteral("EQ-1")), Fuente(Datos(QString()), QStringLiteral("mediciones.csv")));
    ASSERT_EQ(FHilo.Registradas.size(), 1);
    EXPECT_EQ(TDateTimeAQDateTime(FHilo.Registradas[0].dtFecha), Fh("2024-08-03T06:00:00"));
}

// ---------------------------------------------------------------- registration

TEST_F(FuenteExcTxt, RegistraConLosDatosDeLaLigaYLaMedicion)
{
    QLocale::setDefault(QLocale(QStringLiteral("es_MX")));
    Escribe(FDir.filePath(QStringLiteral("l.csv")), "Fecha,Equipo,Lectura\n05/03/2024 10:00:07,A,12.346\n");
    TFuenteExtExcTxt(FHilo, FCampos)
        .procesaFuenteExtExcTxt(Liga(QStringLiteral("A")), Fuente(FDir.path() + QLatin1Char('/'), QStringLiteral("l.csv"), 51),
                                Medicion(3, 2.5, 80), 15, 1, 0.5);
    EXPECT_EQ(FHilo.Log, LogOk());
    ASSERT_EQ(FHilo.Registradas.size(), 1);
    const TRegistrada &r = FHilo.Registradas[0];
    EXPECT_EQ(r.intIdEquipo, 7);
    EXPECT_EQ(r.intIdEquPlanAct, 11);
    EXPECT_EQ(TDateTimeAQDateTime(r.dtFecha), Fh("2024-03-05T10:00:07"));
    EXPECT_DOUBLE_EQ(r.dblValor, 12.346);
    EXPECT_EQ(r.intTipoMed, 3);
    EXPECT_EQ(r.intPorcentaje, 15);
    EXPECT_EQ(r.intOrigen, 1);
    EXPECT_EQ(r.intAlerta, 1);
    EXPECT_DOUBLE_EQ(r.dblMinimo, 2.5);
    EXPECT_DOUBLE_EQ(r.dblMaximo, 80);
    EXPECT_DOUBLE_EQ(r.dtPeriodo, 0.5);
    EXPECT_TRUE(r.ustInfoExtra.isEmpty());
}

TEST_F(FuenteExcTxt, UnValorRechazadoOUnRegistroFallidoNoDaOk)
{
    QLocale::setDefault(QLocale(QStringLiteral("es_MX")));
    const QByteArray csv = "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,2\n";
    FHilo.bolAcepta = false;
    ProcesaTexto(csv, QString());
    EXPECT_TRUE(FHilo.Registradas.isEmpty());
    EXPECT_TRUE(FHilo.Log.isEmpty());

    FHilo.bolAcepta = true;
    FHilo.bolRegistra = false;
    ProcesaTexto(csv, QString());
    EXPECT_EQ(FHilo.Registradas.size(), 1);
    EXPECT_TRUE(FHilo.Log.isEmpty());
}

TEST_F(FuenteExcTxt, LeeElArchivoDeNuevoEnCadaLlamada)
{
    QLocale::setDefault(QLocale(QStringLiteral("es_MX")));
    ProcesaTexto("Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n", QString());
    ProcesaTexto("Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n05/03/2024 11:00,A,2\n", QString());
    ASSERT_EQ(FHilo.Registradas.size(), 2);
    EXPECT_EQ(TDateTimeAQDateTime(FHilo.Registradas[1].dtFecha), Fh("2024-03-05T11:00:00"));
    EXPECT_DOUBLE_EQ(FHilo.Registradas[1].dblValor, 2);
}

// ---------------------------------------------------------------- rows, headers and filter

struct TCasoTexto
{
    const char *strNombre;
    const char *strLocale;
    const char *strCsv;
    const char *strValorId; // nullptr: a null VALOR_ID_EXTERNO
    const char *strFecha;   // nullptr: nothing registered
    double dblValor;
    const char *strError = nullptr; // in the error line; nullptr: "no new readings"
};

const TCasoTexto kCasosTexto[] = {
    {"SoloEncabezados", "es_MX", "Fecha,Equipo,Lectura\n", nullptr, nullptr, 0},
    {"FechasIgualesGanaLaDeArriba", "es_MX",
     "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n06/03/2024 10:00,A,2\n06/03/2024 10:00,A,3\n", nullptr,
     "2024-03-06T10:00:00", 2},
    {"OtroIdMasNuevoNoCuenta", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n09/03/2024 10:00,B,2\n", "A",
     "2024-03-05T10:00:00", 1},
    {"ElIdSeComparaRecortado", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00, A ,4\n", "A  ",
     "2024-03-05T10:00:00", 4},
    {"ElIdDistingueMayusculas", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00,a,4\n", "A", nullptr, 0},
    {"IdEnBlancoNoFiltra", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n06/03/2024 10:00,B,2\n", "   ",
     "2024-03-06T10:00:00", 2},
    {"SinColumnaDeIdEsUnError", "es_MX", "Fecha,Clave,Lectura\n05/03/2024 10:00,A,1\n", "A", nullptr, 0,
     "No se encontró la columna «Equipo» en la primera fila del archivo"},
    {"SinColumnaDeIdNiFiltroSeLee", "es_MX", "Fecha,Clave,Lectura\n05/03/2024 10:00,A,1\n", nullptr,
     "2024-03-05T10:00:00", 1},
    // A date that does not read may be the newest: the older row does not stand in for it.
    {"FechaIlegibleEsMX", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n2024-03-09 10:00,A,9\n", nullptr,
     nullptr, 0, "La fecha «2024-03-09 10:00» de la fila 3, columna «Fecha», del archivo"},
    {"FechaIlegibleEnUS", "en_US", "Fecha,Equipo,Lectura\n13/03/2024 10:00,A,9\n03/05/2024 10:00,A,1\n", nullptr,
     nullptr, 0, "La fecha «13/03/2024 10:00» de la fila 2, columna «Fecha», del archivo"},
    {"FechaIlegibleDeOtroIdNoCuenta", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\nayer,B,9\n", "A",
     "2024-03-05T10:00:00", 1},
    {"CeldaDeFechaEnBlancoNoTieneFecha", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n\"  \",A,9\n",
     nullptr, "2024-03-05T10:00:00", 1},
    {"LaMismaFechaEnEsMX", "es_MX", "Fecha,Equipo,Lectura\n13/03/2024 10:00,A,9\n03/05/2024 10:00,A,1\n", nullptr,
     "2024-05-03T10:00:00", 1},
    {"CeldaFaltanteConservaElIdAnterior", "es_MX",
     "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n06/03/2024 10:00,,2\n07/03/2024 10:00,B,3\n", "A",
     "2024-03-06T10:00:00", 2},
    {"CeldaDeValorFaltanteNoTomaLaAnterior", "es_MX",
     "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,7\n06/03/2024 10:00,A,\n", nullptr, nullptr, 0,
     "La fila 3 del archivo"},
    {"CeldaDeValorFaltanteEnUnaFilaViejaNoImporta", "es_MX",
     "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,\n06/03/2024 10:00,A,7\n", nullptr, "2024-03-06T10:00:00", 7},
    {"CeldaFaltanteConservaLaFechaAnterior", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00,B,7\n,A,8\nx,B,9\n",
     "A", "2024-03-05T10:00:00", 8},
    {"ValorIlegibleEsUnError", "es_MX", "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,\"12,5\"\n", nullptr, nullptr, 0,
     "El valor «12,5» de la fila 2, columna «Lectura», del archivo"},
    {"ComaDecimalRegional", "de_DE", "Fecha,Equipo,Lectura\n05.03.2024 10:00,A,\"12,5\"\n", nullptr,
     "2024-03-05T10:00:00", 12.5},
    {"SinColumnaDeFecha", "es_MX", "Dia,Equipo,Lectura\n05/03/2024 10:00,A,1\n", nullptr, nullptr, 0,
     "No se encontró la columna «Fecha»"},
    {"ElEncabezadoEsExacto", "es_MX", "fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n", nullptr, nullptr, 0,
     "No se encontró la columna «Fecha»"},
    {"ElEncabezadoNoSeRecorta", "es_MX", "Fecha ,Equipo,Lectura\n05/03/2024 10:00,A,1\n", nullptr, nullptr, 0,
     "No se encontró la columna «Fecha»"},
    {"GanaElEncabezadoDeLaDerecha", "es_MX", "Fecha,Lectura,Equipo,Lectura\n05/03/2024 10:00,1,A,2\n", nullptr,
     "2024-03-05T10:00:00", 2},
    {"SinColumnaDeValor", "es_MX", "Fecha,Equipo,Medida\n05/03/2024 10:00,A,1\n", nullptr, nullptr, 0,
     "No se encontró la columna «Lectura»"},
    {"SoloEncabezadosSinColumnaDeFecha", "es_MX", "Dia,Equipo,Lectura\n", nullptr, nullptr, 0,
     "No se encontró la columna «Fecha»"},
    {"TerminaEnLaUltimaFilaConPrimeraColumna", "es_MX",
     "Equipo,Fecha,Lectura\nA,05/03/2024 10:00,1\n,06/03/2024 10:00,2\n", nullptr, "2024-03-05T10:00:00", 1},
    {"LeeLasFilasSinPrimeraColumnaAntesDeLaUltima", "es_MX",
     "Equipo,Fecha,Lectura\nA,05/03/2024 10:00,1\n,06/03/2024 10:00,2\nB,04/03/2024 10:00,3\n", nullptr,
     "2024-03-06T10:00:00", 2},
};

void PrintTo(const TCasoTexto &pCaso, std::ostream *pSalida) { *pSalida << pCaso.strNombre; }

class FilasDelArchivo : public FuenteExcTxt, public ::testing::WithParamInterface<TCasoTexto> {};

TEST_P(FilasDelArchivo, DaLaMedicionMasNueva)
{
    const TCasoTexto &caso = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(caso.strLocale)));
    ProcesaTexto(caso.strCsv,
                 caso.strValorId ? QVariant(QString::fromLatin1(caso.strValorId)) : QVariant(QMetaType::fromType<QString>()));
    if (!caso.strFecha) {
        EXPECT_TRUE(FHilo.Registradas.isEmpty());
        if (!caso.strError) {
            EXPECT_EQ(FHilo.Log, LogSinNuevas());
            return;
        }
        ASSERT_EQ(FHilo.Log.size(), 2);
        EXPECT_EQ(FHilo.Log[0], QStringLiteral("*    ") + kEstampa);
        EXPECT_TRUE(FHilo.Log[1].startsWith(QStringLiteral("*    Error: ") + QString::fromUtf8(caso.strError)))
            << FHilo.Log[1].toStdString();
        return;
    }
    EXPECT_EQ(FHilo.Log, LogOk());
    ASSERT_EQ(FHilo.Registradas.size(), 1);
    EXPECT_EQ(TDateTimeAQDateTime(FHilo.Registradas[0].dtFecha), Fh(caso.strFecha));
    EXPECT_DOUBLE_EQ(FHilo.Registradas[0].dblValor, caso.dblValor);
}

INSTANTIATE_TEST_SUITE_P(Casos, FilasDelArchivo, ::testing::ValuesIn(kCasosTexto),
                         [](const auto &pInfo) { return std::string(pInfo.param.strNombre); });

// ---------------------------------------------------------------- files that cannot be read

TEST_F(FuenteExcTxt, UnArchivoIlegibleDaSuLineaDeErrorYNingunaMedicion)
{
    QFile xls(Datos(QStringLiteral("mediciones.xls")));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    QFile ods(Datos(QStringLiteral("mediciones.ods")));
    ASSERT_TRUE(ods.open(QIODevice::ReadOnly));
    const QByteArray csv = "Fecha,Equipo,Lectura\n05/03/2024 10:00,A,1\n";
    Escribe(FDir.filePath(QStringLiteral("lecturas.csv")), csv);
    const QString carpeta = FDir.path() + QLatin1Char('/');
    struct TCaso
    {
        const char *strNombre;
        QString ustCarpeta;
        QString ustArchivo;
        QByteArray bytDatos; // written under ustArchivo unless empty
        QString ustEnElError;
    };
    const TCaso casos[] = {
        // The folder runs into the file name.
        {"CarpetaSinSeparador", FDir.path(), QStringLiteral("lecturas.csv"), {}, FDir.path() + QStringLiteral("lecturas.csv")},
        {"NoExiste", carpeta, QStringLiteral("no_existe.xlsx"), {}, QStringLiteral("no_existe.xlsx")},
        {"ZipDaniado", carpeta, QStringLiteral("daniado.xlsx"), "PK\x03\x04 esto no es un zip", QStringLiteral("daniado.xlsx")},
        {"XlsCortado", carpeta, QStringLiteral("cortado.xls"), xls.read(1500), QStringLiteral("cortado.xls")},
        {"OdsConExtensionXlsx", carpeta, QStringLiteral("otro.xlsx"), ods.readAll(), QStringLiteral("otro.xlsx")},
        {"TextoConOtraExtension", carpeta, QStringLiteral("lecturas.txt"), csv, QStringLiteral("lecturas.txt")},
        {"CsvVacio", carpeta, QStringLiteral("vacio.csv"), "\xEF\xBB\xBF", QStringLiteral("vacio.csv")},
        // Read on, the open quote would swallow the newer rows and register the row of 01/03.
        {"ComillasAbiertas", Datos(QString()), QStringLiteral("comillas_abiertas.csv"), {},
         QStringLiteral("línea 2: las comillas abiertas no se cierran")},
        {"Utf16", Datos(QString()), QStringLiteral("utf16.csv"), {}, QStringLiteral("está en UTF-16 o UTF-32")},
        {"Utf16SinMarca", Datos(QString()), QStringLiteral("utf16_sin_marca.csv"), {}, QStringLiteral("línea 1: no es texto")},
        {"Nulos", Datos(QString()), QStringLiteral("nulos.csv"), {}, QStringLiteral("línea 1: no es texto")},
        {"Basura", Datos(QString()), QStringLiteral("basura.csv"), {}, QStringLiteral("línea 1: no es texto")},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.strNombre);
        FHilo.Log.clear();
        if (!caso.bytDatos.isEmpty())
            Escribe(FDir.filePath(caso.ustArchivo), caso.bytDatos);
        Procesa(Liga(QString()), Fuente(caso.ustCarpeta, caso.ustArchivo));
        ASSERT_EQ(FHilo.Log.size(), 2) << FHilo.Log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(FHilo.Log[0], QStringLiteral("*    ") + kEstampa);
        EXPECT_TRUE(FHilo.Log[1].startsWith(QStringLiteral("*    Error: "))) << FHilo.Log[1].toStdString();
        EXPECT_TRUE(FHilo.Log[1].contains(caso.ustEnElError)) << FHilo.Log[1].toStdString();
        EXPECT_TRUE(FHilo.Registradas.isEmpty());
    }
}

// ---------------------------------------------------------------- values that do not convert

// The ids of valores_ilegibles.csv and .xlsx: id K holds the value on its newest row, id
// K+ on an older row before a good newest one (12.5). "grande" (1e308) converts; the
// registration refuses it.
struct TIlegible
{
    const char *strId;
    int intFila; // row of the newest reading of id K in the file
    const char *strPrefijo; // the cell as the error line quotes it; nullptr: empty cell
};

const TIlegible kIlegibles[] = {
    {"abc", 3, "abc"},     {"formula", 7, "=1+1"}, {"coma", 11, "16,5"}, {"miles", 15, "1,234.50"},
    {"hex", 19, "0x10"},   {"nulo", 23, "16.5 9"}, {"ff", 27, "1ÿ6"},    {"na", 31, "N/A"},
    {"vacio", 35, nullptr}, {"inf", 39, "inf"},
};

class ValoresIlegibles : public FuenteExcTxt,
                         public ::testing::WithParamInterface<std::tuple<const char *, const char *>> {};

TEST_P(ValoresIlegibles, NoDanLecturaYNoCedenALaAnterior)
{
    const auto &[extension, idioma] = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(idioma)));
    const QString archivo = QStringLiteral("valores_ilegibles.") + QString::fromLatin1(extension);
    const QDateTime nueva = QString::fromLatin1(idioma) == QLatin1String("en_US") ? Fh("2024-02-03T10:00:00")
                                                                                    : Fh("2024-03-02T10:00:00");
    for (const TIlegible &caso : kIlegibles) {
        SCOPED_TRACE(caso.strId);
        const QString id = QString::fromLatin1(caso.strId);
        FHilo.Log.clear();
        FHilo.Registradas.clear();
        Procesa(Liga(id), Fuente(Datos(QString()), archivo));
        EXPECT_TRUE(FHilo.Registradas.isEmpty());
        ASSERT_EQ(FHilo.Log.size(), 2);
        const QString ruta = Datos(archivo);
        // The NUL of the cell reaches the log as a blank.
        EXPECT_EQ(FHilo.Log[1],
                  caso.strPrefijo
                      ? QStringLiteral("*    Error: El valor «%1» de la fila %2, columna «Lectura», del archivo \"%3\" no "
                                       "es un número.")
                            .arg(QString::fromUtf8(caso.strPrefijo))
                            .arg(caso.intFila)
                            .arg(ruta)
                      : QStringLiteral("*    Error: La fila %1 del archivo \"%2\" no tiene valor en la columna «Lectura».")
                            .arg(caso.intFila)
                            .arg(ruta));

        // Beside a good newest row the bad one is only an older row.
        FHilo.Log.clear();
        Procesa(Liga(id + QLatin1Char('+')), Fuente(Datos(QString()), archivo));
        EXPECT_EQ(FHilo.Log, LogOk());
        ASSERT_EQ(FHilo.Registradas.size(), 1);
        EXPECT_EQ(TDateTimeAQDateTime(FHilo.Registradas[0].dtFecha), nueva);
        EXPECT_DOUBLE_EQ(FHilo.Registradas[0].dblValor, 12.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Archivos, ValoresIlegibles,
                         ::testing::Combine(::testing::Values("csv", "xlsx"), ::testing::Values("es_MX", "en_US")),
                         [](const auto &pInfo) {
                             return std::string(std::get<0>(pInfo.param)) + "_" + std::get<1>(pInfo.param);
                         });

// ---------------------------------------------------------------- dates that do not read

// The ids of fechas_ilegibles.csv and .xlsx: a good older row (10.5), then a row of a date
// that does not read; "enorme" only in the workbook, "vacio" (no date) gives the older row.
struct TFechaIlegible
{
    const char *strId;
    int intFila;
    const char *strPrefijo; // nullptr: the older row is registered
};

const TFechaIlegible kFechasIlegibles[] = {
    {"febrero", 3, "31/02/2024 10:00"},        {"iso", 5, "2024-03-09T10:00"}, {"nulo", 7, "02/03/2024 10:00"},
    {"rango", 9, "3000000"},                   {"negativo", 11, "-700000"},   {"texto", 13, "ayer"},
    {"enorme", 15, "11111111111111111111…"}, {"vacio", 0, nullptr},
};

class FechasIlegibles : public FuenteExcTxt,
                        public ::testing::WithParamInterface<std::tuple<const char *, const char *>> {};

TEST_P(FechasIlegibles, SonUnErrorYNadaSeRegistra)
{
    const auto &[extension, idioma] = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(idioma)));
    const bool csv = QString::fromLatin1(extension) == QLatin1String("csv");
    const QString archivo = QStringLiteral("fechas_ilegibles.") + QString::fromLatin1(extension);
    for (const TFechaIlegible &caso : kFechasIlegibles) {
        SCOPED_TRACE(caso.strId);
        const QString id = QString::fromLatin1(caso.strId);
        if (csv && id == QLatin1String("enorme"))
            continue;
        FHilo.Log.clear();
        FHilo.Registradas.clear();
        Procesa(Liga(id), Fuente(Datos(QString()), archivo));
        if (!caso.strPrefijo) {
            EXPECT_EQ(FHilo.Log, LogOk());
            ASSERT_EQ(FHilo.Registradas.size(), 1);
            EXPECT_DOUBLE_EQ(FHilo.Registradas[0].dblValor, 10.5);
            continue;
        }
        EXPECT_TRUE(FHilo.Registradas.isEmpty());
        ASSERT_EQ(FHilo.Log.size(), 2);
        EXPECT_EQ(FHilo.Log[1], QStringLiteral("*    Error: La fecha «%1» de la fila %2, columna «Fecha», del archivo "
                                               "\"%3\" no es una fecha.")
                                    .arg(QString::fromUtf8(caso.strPrefijo))
                                    .arg(caso.intFila)
                                    .arg(Datos(archivo)));
    }
}

INSTANTIATE_TEST_SUITE_P(Archivos, FechasIlegibles,
                         ::testing::Combine(::testing::Values("csv", "xlsx"), ::testing::Values("es_MX", "en_US")),
                         [](const auto &pInfo) {
                             return std::string(std::get<0>(pInfo.param)) + "_" + std::get<1>(pInfo.param);
                         });

TEST_F(FuenteExcTxt, UnaFechaEnormeDelTextoSoloDejaSuPrincipio)
{
    QLocale::setDefault(QLocale(QStringLiteral("es_MX")));
    ProcesaTexto("Fecha,Equipo,Lectura\n01/03/2024 10:00,A,12.5\n" + QByteArray(1024 * 1024, '2') + ",A,3\n", QString());
    EXPECT_TRUE(FHilo.Registradas.isEmpty());
    ASSERT_EQ(FHilo.Log.size(), 2);
    EXPECT_TRUE(FHilo.Log[1].startsWith(QStringLiteral("*    Error: La fecha «22222222222222222222…» de la fila 3")))
        << FHilo.Log[1].left(200).toStdString();
    EXPECT_LT(FHilo.Log[1].size(), 600);
}

TEST_F(FuenteExcTxt, UnaCeldaEnormeSoloDejaSuPrincipioEnElLog)
{
    QLocale::setDefault(QLocale(QStringLiteral("es_MX")));
    const QByteArray enorme(30 * 1024 * 1024, '7');
    ProcesaTexto("Fecha,Equipo,Lectura\n01/03/2024 10:00,A,12.5\n02/03/2024 10:00,A,\"" + enorme + "\n\"\n", QString());
    EXPECT_TRUE(FHilo.Registradas.isEmpty());
    ASSERT_EQ(FHilo.Log.size(), 2);
    EXPECT_TRUE(FHilo.Log[1].startsWith(QStringLiteral("*    Error: El valor «77777777777777777777…» de la fila 3")))
        << FHilo.Log[1].left(200).toStdString();
    EXPECT_LT(FHilo.Log[1].size(), 600);
}

// ---------------------------------------------------------------- regional conversions

TEST(ConversionRegional, FechaDeTexto)
{
    struct TCaso
    {
        const char *strLocale;
        const char *strTexto;
        const char *strFecha; // nullptr: no date
    };
    static const TCaso kCasos[] = {
        {"es_MX", "07/03/2024", "2024-03-07T00:00:00"},
        {"es_MX", " 7/3/2024 8:05 ", "2024-03-07T08:05:00"},
        {"es_MX", "07/03/2024 08:00:30", "2024-03-07T08:00:30"},
        {"es_MX", "07/03/24 23:59", "2024-03-07T23:59:00"},
        {"es_MX", "07/03/2024 8", nullptr},
        {"es_MX", "07/03/2024 24:00", nullptr},
        {"es_MX", "31/02/2024", nullptr},
        {"es_MX", "2024-03-07", nullptr},
        {"es_MX", "07-03-2024", nullptr},
        {"es_MX", "", nullptr},
        {"en_US", "3/7/2024 18:45", "2024-03-07T18:45:00"},
        {"en_US", "07/03/2024", "2024-07-03T00:00:00"},
        {"en_US", "13/03/2024", nullptr},
        {"de_DE", "07.03.2024 08:00", "2024-03-07T08:00:00"},
        {"de_DE", "07/03/2024", nullptr},
    };
    for (const TCaso &caso : kCasos) {
        SCOPED_TRACE(std::string(caso.strLocale) + " '" + caso.strTexto + "'");
        const TDateTime fecha =
            TFuenteExtExcTxt::FechaDeTexto(QString::fromLatin1(caso.strTexto), QLocale(QString::fromLatin1(caso.strLocale)));
        if (caso.strFecha)
            EXPECT_EQ(TDateTimeAQDateTime(fecha), Fh(caso.strFecha));
        else
            EXPECT_EQ(fecha, FECHA_VACIA);
    }
}

TEST(ConversionRegional, NumeroDeTexto)
{
    struct TCaso
    {
        const char *strLocale;
        const char *strTexto;
        bool bolOk;
        double dblValor;
    };
    static const TCaso kCasos[] = {
        {"es_MX", " 12.5 ", true, 12.5}, {"es_MX", "-0.25", true, -0.25}, {"es_MX", "12,5", false, 0},
        {"es_MX", "1,234.5", false, 0},  {"es_MX", "abc", false, 0},      {"es_MX", "", false, 0},
        {"en_US", "99.75", true, 99.75}, {"de_DE", "12,5", true, 12.5},   {"de_DE", "12.5", false, 0},
    };
    for (const TCaso &caso : kCasos) {
        SCOPED_TRACE(std::string(caso.strLocale) + " '" + caso.strTexto + "'");
        bool ok = !caso.bolOk;
        EXPECT_DOUBLE_EQ(TFuenteExtExcTxt::NumeroDeTexto(QString::fromLatin1(caso.strTexto),
                                                         QLocale(QString::fromLatin1(caso.strLocale)), &ok),
                         caso.dblValor);
        EXPECT_EQ(ok, caso.bolOk);
    }
}

TEST(ConversionRegional, SoloLosMotoresDeArchivo)
{
    EXPECT_TRUE(TFuenteExtExcTxt::EsMotorArchivo(50));
    EXPECT_TRUE(TFuenteExtExcTxt::EsMotorArchivo(51));
    for (int motor : {0, 1, 2, 3, 5, 6, 8, 52})
        EXPECT_FALSE(TFuenteExtExcTxt::EsMotorArchivo(motor)) << motor;
}

} // namespace
