// The service's comma list and IN condition, the reading status and the value and
// time-stamp texts of the measurement log.
#include <gtest/gtest.h>
#include <QLocale>
#include <limits>
#include "QZError.h"
#include "QZPruebas.h"
#include "TProcesaBasesMedicion.h"
#include "grFuncSQL.h"
#include "modServicioComun.h"

namespace {
QStringList Ids(int desde, int hasta)
{
    QStringList res;
    for (int i = desde; i <= hasta; ++i)
        res.append(QString::number(i));
    return res;
}

// The locale default for the length of one test.
struct TLocaleTemporal
{
    QLocale previo;
    explicit TLocaleTemporal(const QLocale &l) { QLocale::setDefault(l); }
    ~TLocaleTemporal() { QLocale::setDefault(previo); }
};
} // namespace

TEST(ListaSeparadaPorComas, DejaUnBlancoTrasElUltimo)
{
    EXPECT_EQ(Servicio::ListaSeparadaPorComas({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
              QStringLiteral("1, 2, 3 "));
    EXPECT_EQ(Servicio::ListaSeparadaPorComas({QStringLiteral("7")}), QStringLiteral("7 "));
    EXPECT_EQ(Servicio::ListaSeparadaPorComas({}), QString());
}

TEST(SQLCadenaINServicio, Formas)
{
    const struct
    {
        const char *lista;
        const char *esperado;
    } casos[] = {
        {"7 ", "(ID IN (7 ))"},
        {"1, 2, 3 ", "(ID IN (1, 2, 3 ) )"},
        {"1, 2, ", "(ID IN (1, 2 ) )"},
        // Items without a blank after the comma keep their own digits.
        {"1,2,3", "(ID IN (1,2,3 ) )"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista);
        EXPECT_EQ(Servicio::SQLCadenaIN(QStringLiteral("ID"), QString::fromLatin1(c.lista)),
                  QString::fromLatin1(c.esperado));
    }
}

TEST(SQLCadenaINServicio, TrescientosIdsDanDosGrupos)
{
    const QString res =
        Servicio::SQLCadenaIN(QStringLiteral("ID_FUENTES_EXTERNAS"), Servicio::ListaSeparadaPorComas(Ids(1, 300)));
    const QString esperado = QStringLiteral("(ID_FUENTES_EXTERNAS IN (%1 ) OR ID_FUENTES_EXTERNAS IN (%2 ) )")
                                 .arg(Ids(1, 254).join(QStringLiteral(", ")), Ids(255, 300).join(QStringLiteral(", ")));
    EXPECT_EQ(res, esperado);
}

TEST(SQLCadenaINServicio, MismosGruposQueLaCompartida)
{
    // Only blanks differ from the shared routine, also where a group closes.
    for (int n : {253, 254, 255, 508, 509}) {
        SCOPED_TRACE(n);
        const QString lista = Servicio::ListaSeparadaPorComas(Ids(1, n));
        QString propio = Servicio::SQLCadenaIN(QStringLiteral("ID"), lista);
        QString compartido = SQLCadenaIN(QStringLiteral("ID"), lista);
        propio.remove(QLatin1Char(' '));
        compartido.remove(QLatin1Char(' '));
        EXPECT_EQ(propio, compartido);
    }
}

TEST(EstatusUltimaMedicion, TablaDeCasos)
{
    const struct
    {
        int tipo, porcentaje;
        double valor, min, max;
        int estatus;
    } casos[] = {
        {1, 10, 10, 10, 0, 0},     {1, 10, 10.5, 10, 0, 1},  {1, 10, 11, 10, 0, 1},   {1, 10, 11.01, 10, 0, 2},
        {1, 10, 9, 10, 0, 0},      {1, 0, 10.001, 10, 0, 2}, {2, 10, 100, 0, 100, 0}, {2, 10, 90, 0, 100, 1},
        {2, 10, 89.99, 0, 100, 2}, {2, 10, 150, 0, 100, 0},  {2, 10, 99.9, 0, 100, 1},
        // Range: limits out, bands near each limit; with 0 % no band at all.
        {3, 0, 10, 10, 100, 0},    {3, 0, 100, 10, 100, 0},  {3, 0, 10.01, 10, 100, 2}, {3, 0, 99.99, 10, 100, 2},
        {3, 0, 55, 10, 100, 2},    {3, 10, 10.5, 10, 100, 1}, {3, 10, 95, 10, 100, 1},  {3, 10, 50, 10, 100, 2},
        {3, 10, 5, 10, 100, 0},    {3, 10, 120, 10, 100, 0},
        {3, 50, 14, 10, 20, 1},
        {4, 0, 1, 0, 0, 0},        {4, 0, 3, 0, 0, 1},       {4, 0, 5, 0, 0, 2},      {4, 0, 1.2, 0, 0, 0},
        {0, 10, -1000, 10, 100, 2}, {7, 10, 1e9, 10, 100, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " % " << c.porcentaje << " valor " << c.valor);
        EXPECT_EQ(TProcesaBasesMedicion::EstatusUltimaMedicion(c.tipo, c.porcentaje, c.valor, c.min, c.max),
                  c.estatus);
    }
}

TEST(FormatoMedicion, RedondeaComoElPatron)
{
    const struct
    {
        double valor;
        const char *texto;
    } casos[] = {
        {12.346, "12.35"}, {12.345, "12.35"}, {12.344, "12.34"}, {1.005, "1.01"},   {2.675, "2.68"},
        {0.125, "0.13"},   {-12.345, "-12.35"}, {-0.001, "0.00"}, {0, "0.00"},       {7, "7.00"},
        {99.995, "100.00"}, {0.005, "0.01"},  {0.0049, "0.00"},   {1234567.891, "1234567.89"},
        {1e15, "1000000000000000.00"},
    };
    const TLocaleTemporal aleman(QLocale(QLocale::German, QLocale::Germany));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TProcesaBasesMedicion::FormatoMedicion(c.valor), QString::fromLatin1(c.texto));
    }
}

// MEDI is NUMERIC(18,2): a value that does not fit would be stored overflowed.
TEST(FormatoMedicion, RechazaLoQueNoCabeEnLaColumna)
{
    EXPECT_EQ(TProcesaBasesMedicion::FormatoMedicion(9999999999999990), QStringLiteral("9999999999999990.00"));
    EXPECT_EQ(TProcesaBasesMedicion::FormatoMedicion(-9999999999999990), QStringLiteral("-9999999999999990.00"));
    // Fifteen significant digits make 9999999999999998 the text 10000000000000000.00.
    for (double valor : {1e16, -1e16, 1e308, -1e308, 9999999999999998.0, std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(valor);
        EXPECT_THROW(TProcesaBasesMedicion::FormatoMedicion(valor), EQZError);
    }
    try {
        TProcesaBasesMedicion::FormatoMedicion(1e308);
    } catch (const EQZError &e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("El valor de la medición 1e+308 no cabe en la columna MEDI: su valor "
                                              "absoluto debe ser menor que 10000000000000000."));
    }
}

TEST(TextoLog, UnaSolaLineaDeHasta500Caracteres)
{
    EXPECT_EQ(Servicio::TextoLog(QStringLiteral("Tracker not found")), QStringLiteral("Tracker not found"));
    static const char16_t kForjado[] = u"bad\n*    OK\r\n*    Conectado\t\u2028x\u2029\x7f\u0085\0fin";
    EXPECT_EQ(Servicio::TextoLog(QString::fromUtf16(kForjado, std::size(kForjado) - 1)),
              QStringLiteral("bad *    OK  *    Conectado  x    fin"));
    const QString largo(5 * 1024 * 1024, QLatin1Char('x'));
    const QString cortado = Servicio::TextoLog(largo);
    EXPECT_EQ(cortado.size(), 500);
    EXPECT_EQ(cortado, QString(499, QLatin1Char('x')) + QChar(0x2026));
    EXPECT_EQ(Servicio::TextoLog(QString(500, QLatin1Char('y'))), QString(500, QLatin1Char('y')));
    // A character outside the basic plane is not cut in two.
    const QString emoji = QString(498, QLatin1Char('z')) + QString::fromUtf8("\U0001F600") + QStringLiteral("mas");
    EXPECT_EQ(Servicio::TextoLog(emoji), QString(498, QLatin1Char('z')) + QChar(0x2026));
}

TEST(SelloTiempo, SeparadoresDelIdioma)
{
    const QDateTime f(QDate(2024, 3, 5), QTime(14, 7, 59));
    EXPECT_EQ(TProcesaBasesMedicion::SelloTiempo(f), QStringLiteral("05/03/2024 14:07"));
    const TLocaleTemporal aleman(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TProcesaBasesMedicion::SelloTiempo(f), QStringLiteral("05.03.2024 14:07"));
}
