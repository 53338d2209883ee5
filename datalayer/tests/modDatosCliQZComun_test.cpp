#include <gtest/gtest.h>
#include <QSettings>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <limits>
#include "QZCrypt2.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modDatosCliQZComun.h"

namespace {
const QString kFrasePrueba = QStringLiteral("Frase de prueba 123");
// openssl enc -aes-128-cbc -K $(printf '%s' 'Frase de prueba 123' | md5sum | cut -c1-32) -iv 0...0 -base64 -A
const QString kCifradoEquLect =
    QStringLiteral("MXYju7cPLWqUk0oXFRciDIWCRprWTS42KdAALrOSC31ldNkHkYQg0CqLXE5Iru9be/hwLu9SyiXBJUXWrBEBMw==");
const QString kTextoEquLect = QStringLiteral("3(/-)*+12(/-)*+1500(/-)*+20210305-140709(/-)*+0(/-)*+");

// Points the installation settings at a file holding the given pass phrase.
class TInstalacionPrueba
{
public:
    explicit TInstalacionPrueba(const QString &pustFrase)
    {
        const QString ruta = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
        {
            QSettings s(ruta, QSettings::IniFormat);
            if (!pustFrase.isEmpty())
                s.setValue(QStringLiteral("Firmas/FraseClave"), pustFrase);
        }
        TQZInstalacion::AsignaRutaArchivo(ruta);
    }
    ~TInstalacionPrueba() { TQZInstalacion::AsignaRutaArchivo({}); }

private:
    QTemporaryDir FDir;
};

QVariant Nulo(QMetaType::Type pTipo) { return QVariant(QMetaType(pTipo)); }
QDateTime Fecha(int a, int m, int d, int h = 0, int n = 0, int s = 0) { return QDateTime(QDate(a, m, d), QTime(h, n, s)); }
} // namespace

TEST(ValorTextoFirma, ReglaDeCadaClase)
{
    struct Caso { const char *nombre; QVariant valor; QString texto; };
    const Caso casos[] = {
        {"entero", QVariant(3), QStringLiteral("3")},
        {"entero negativo", QVariant(-45), QStringLiteral("-45")},
        {"entero 64", QVariant(qlonglong(-9000000000000LL)), QStringLiteral("-9000000000000")},
        {"entero 16 sin signo", QVariant::fromValue<ushort>(65535), QStringLiteral("65535")},
        {"entero 8", QVariant::fromValue<signed char>(-7), QStringLiteral("-7")},
        {"sin signo 32", QVariant(uint(4000000000u)), QStringLiteral("4000000000")},
        {"decimal", QVariant(12.75), QStringLiteral("12")},
        {"decimal negativo", QVariant(-2.7), QStringLiteral("-2")},
        {"decimal sencillo", QVariant(1500.9f), QStringLiteral("1500")},
        {"decimal fuera de 64 bits", QVariant(1e19), QStringLiteral("-1000000")},
        {"decimal no numero", QVariant(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("-1000000")},
        {"fecha", QVariant(Fecha(2021, 3, 5, 14, 7, 9)), QStringLiteral("20210305-140709")},
        {"fecha de tarde", QVariant(Fecha(1999, 12, 31, 23, 59, 59)), QStringLiteral("19991231-235959")},
        {"solo fecha", QVariant(QDate(2020, 2, 29)), QStringLiteral("20200229-000000")},
        {"fecha presente vacia", QVariant(QDateTime()), QStringLiteral("0")},
        {"verdadero", QVariant(true), QStringLiteral("-1")},
        {"falso", QVariant(false), QStringLiteral("0")},
        {"texto de digitos", QVariant(QStringLiteral("00123")), QStringLiteral("00123")},
        {"texto con blancos", QVariant(QStringLiteral("  ABC \t")), QStringLiteral("ABC")},
        {"texto con controles", QVariant(QStringLiteral("\r\nA B\x01")), QStringLiteral("A B")},
        {"texto de blancos", QVariant(QStringLiteral("   ")), QStringLiteral("oicav")},
        {"texto vacio", QVariant(QString()), QStringLiteral("oicav")},
        {"nulo", QVariant(), QString()},
        {"nulo entero", Nulo(QMetaType::Int), QString()},
        {"nulo texto", Nulo(QMetaType::QString), QString()},
        {"nulo fecha", Nulo(QMetaType::QDateTime), QString()},
        {"sin signo 64", QVariant(qulonglong(5)), QString()},
        {"bytes", QVariant(QByteArray("12")), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QString t = QStringLiteral("previo");
        EXPECT_EQ(ValorTextoFirma(c.valor, t), !c.texto.isEmpty());
        EXPECT_EQ(t, c.texto);
    }
}

TEST(TextoFirma, EjemploEquLectYNulosOmitidos)
{
    const QVariantList valores = {3, 12.75, 1500.9, Nulo(QMetaType::Double), Fecha(2021, 3, 5, 14, 7, 9), 0.0,
                                  Nulo(QMetaType::QDateTime)};
    EXPECT_EQ(TextoFirma(valores), kTextoEquLect);
    EXPECT_EQ(TextoFirma({QVariant(), QVariant(), QVariant()}), QString());
    EXPECT_EQ(TextoFirma({QStringLiteral(" "), QVariant(), -1}), QStringLiteral("oicav(/-)*+-1(/-)*+"));

    QString t = QStringLiteral("a");
    AgregaValorFirma(t, QStringLiteral("b"), false);
    AgregaValorFirma(t, QStringLiteral("c"), true);
    EXPECT_EQ(t, QStringLiteral("abc(/-)*+"));
}

TEST(CifraTexto, VectorConocidoYVuelta)
{
    QString res;
    ASSERT_TRUE(CifraTexto(kTextoEquLect, kFrasePrueba, true, res));
    EXPECT_EQ(res, kCifradoEquLect);
    ASSERT_TRUE(CifraTexto(kCifradoEquLect, kFrasePrueba, false, res));
    EXPECT_EQ(res, kTextoEquLect);

    // Texts and pass phrases go through Windows-1252.
    ASSERT_TRUE(CifraTexto(QStringLiteral("Compresor ñandú €5(/-)*+"), kFrasePrueba, true, res));
    EXPECT_EQ(res, QStringLiteral("Adcv9F3ynax6TaX+Xt50sEvXZX09ciQ/ACmZ0qCFEVI="));
    ASSERT_TRUE(CifraTexto(res, kFrasePrueba, false, res));
    EXPECT_EQ(res, QStringLiteral("Compresor ñandú €5(/-)*+"));
    ASSERT_TRUE(CifraTexto(QStringLiteral("ABC"), QStringLiteral("Contraseña€"), true, res));
    EXPECT_EQ(res, QStringLiteral("EWuc6XRZdAHxkzKWn0g6/Q=="));
}

TEST(CifraTexto, TextoAjenoNoSeDescifra)
{
    QString res = QStringLiteral("previo");
    EXPECT_FALSE(CifraTexto(kCifradoEquLect, QStringLiteral("otra frase"), false, res));
    EXPECT_TRUE(res.isEmpty());
    EXPECT_FALSE(CifraTexto(QStringLiteral("esto no es base64!"), kFrasePrueba, false, res));
    EXPECT_FALSE(CifraTexto(QStringLiteral("QUJD"), kFrasePrueba, false, res));
    EXPECT_FALSE(CifraTexto(QString(), kFrasePrueba, false, res));
}

TEST(CifraTexto, FraseVaciaUsaLaDeLaInstalacion)
{
    TInstalacionPrueba inst(kFrasePrueba);
    QString res;
    ASSERT_TRUE(CifraTexto(kTextoEquLect, QString(), true, res));
    EXPECT_EQ(res, kCifradoEquLect);
}

TEST(CifraTexto, LaInstalacionTraeUnaFraseDe42)
{
    TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
    const QString frase = TQZInstalacion::Texto(QStringLiteral("Firmas/FraseClave"));
    TQZInstalacion::AsignaRutaArchivo({});
    EXPECT_EQ(frase.size(), 42);
    EXPECT_EQ(TQZCrypt2::AWindows1252(frase).size(), 42);
}

TEST(Firmas, SinFraseEnLaInstalacionFallaConMensaje)
{
    TInstalacionPrueba inst{QString()};
    QString firma = QStringLiteral("anterior"), error;
    EXPECT_FALSE(FirmaEquLect(3, 12.75, 1500.9, {}, {}, 0.0, {}, firma, error));
    EXPECT_EQ(firma, QStringLiteral("anterior"));
    EXPECT_TRUE(error.contains(QStringLiteral("frase clave")));
}

TEST(Firmas, CadaTablaCifraSusValoresEnOrden)
{
    TInstalacionPrueba inst(kFrasePrueba);
    const QDateTime f = Fecha(2024, 1, 2, 3, 4, 5);
    const QVariant n;
    struct Caso { const char *tabla; QString firma; bool ok; QString esperado; };
    QString error;
    std::vector<Caso> casos;
    auto agrega = [&](const char *tabla, const std::function<bool(QString &, QString &)> &firmar,
                      const QString &esperado) {
        Caso c{tabla, {}, false, esperado};
        c.ok = firmar(c.firma, error);
        casos.push_back(c);
    };
    agrega("EQUIPO", [&](QString &s, QString &e) {
        return FirmaEquipo(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, QStringLiteral("0011"), f, n, s, e);
    }, QStringLiteral("1(/-)*+2(/-)*+3(/-)*+4(/-)*+5(/-)*+6(/-)*+7(/-)*+8(/-)*+9(/-)*+10(/-)*+0011(/-)*+"
                      "20240102-030405(/-)*+"));
    agrega("EQU_LECT", [&](QString &s, QString &e) {
        return FirmaEquLect(3, 12.75, 1500.9, Nulo(QMetaType::Double), Fecha(2021, 3, 5, 14, 7, 9), 0.0, n, s, e);
    }, kTextoEquLect);
    agrega("LECTURA", [&](QString &s, QString &e) {
        return FirmaLectura(11, 3, f, 10.5, 20.25, 0, 1, true, false, n, s, e);
    }, QStringLiteral("11(/-)*+3(/-)*+20240102-030405(/-)*+10(/-)*+20(/-)*+0(/-)*+1(/-)*+-1(/-)*+0(/-)*+"));
    QString textoPrev;
    for (int i = 1; i <= 20; ++i)
        textoPrev += QString::number(i * 10) + QStringLiteral("(/-)*+");
    agrega("PREVENTIVO", [&](QString &s, QString &e) {
        return FirmaPreventivo(10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180,
                               190, 200, s, e);
    }, textoPrev);
    agrega("PREVENTIVO_TEMP", [&](QString &s, QString &e) {
        return FirmaPreventivoTemp(10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170,
                                   180, 190, 200, s, e);
    }, textoPrev);
    agrega("CONSUMO", [&](QString &s, QString &e) {
        return FirmaConsumo(1, 2, 3, QStringLiteral("R-01"), 2.5, 99.99, 7, 0, n, 1, n, n, 13, 0, 15, 16, s, e);
    }, QStringLiteral("1(/-)*+2(/-)*+3(/-)*+R-01(/-)*+2(/-)*+99(/-)*+7(/-)*+0(/-)*+1(/-)*+13(/-)*+0(/-)*+"
                      "15(/-)*+16(/-)*+"));
    agrega("CONSUMO_MO", [&](QString &s, QString &e) {
        return FirmaConsumoMO(1, 2, 3, 4, QStringLiteral("042"), f, 7, 1, 9, s, e);
    }, QStringLiteral("1(/-)*+2(/-)*+3(/-)*+4(/-)*+042(/-)*+20240102-030405(/-)*+7(/-)*+1(/-)*+9(/-)*+"));

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabla);
        ASSERT_TRUE(c.ok) << error.toStdString();
        QString claro;
        ASSERT_TRUE(CifraTexto(c.firma, kFrasePrueba, false, claro));
        EXPECT_EQ(claro, c.esperado);
    }
    EXPECT_EQ(casos[1].firma, kCifradoEquLect);
    EXPECT_EQ(casos[3].firma, casos[4].firma);
}

namespace {
// Writes one row through the engine and reads it back in the kinds of its columns.
QVariantList ValoresTrasMotor(QSqlDatabase pDb, const QString &pustTipoFecha, QString &pustError)
{
    QSqlQuery q(pDb);
    if (!q.exec(QStringLiteral("CREATE TABLE EQU_LECT (ID_EQUIPO NUMERIC(9) NOT NULL PRIMARY KEY, "
                               "ID_CAT_PLAN_UNI NUMERIC(9), PROMEDIO NUMERIC(18,2), LECT_ACTUAL NUMERIC(18,2), "
                               "LECT_BASE NUMERIC(18,2), FC_LECT_BASE %1, LECT_CONTADOR NUMERIC(18,2), FC_LECT %1, "
                               "LECT_GRANDE NUMERIC(18), CONCATENA VARCHAR(20))")
                    .arg(pustTipoFecha))) {
        pustError = q.lastError().text();
        return {};
    }
    q.prepare(QStringLiteral("INSERT INTO EQU_LECT VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(3), QVariant(12.75), QVariant(1500.9), Nulo(QMetaType::Double),
                              QVariant(Fecha(2021, 3, 5, 14, 7, 9)), QVariant(0), Nulo(QMetaType::QDateTime),
                              QVariant(qlonglong(123456789012345678LL)), QVariant(QStringLiteral("00123"))})
        q.addBindValue(v);
    if (!q.exec()) {
        pustError = q.lastError().text();
        return {};
    }
    QVariantList res;
    for (const QSql::NumericalPrecisionPolicy politica : {QSql::HighPrecision, QSql::LowPrecisionDouble}) {
        QSqlQuery s(pDb);
        s.setNumericalPrecisionPolicy(politica);
        if (!s.exec(QStringLiteral("SELECT ID_CAT_PLAN_UNI, PROMEDIO, LECT_ACTUAL, LECT_BASE, FC_LECT_BASE, "
                                   "LECT_CONTADOR, FC_LECT, LECT_GRANDE, CONCATENA FROM EQU_LECT"))
            || !s.next()) {
            pustError = s.lastError().text();
            return {};
        }
        const QSqlRecord r = s.record();
        for (int i = 0; i < r.count(); ++i)
            res.append(ValorFirmaDeCampo(r.field(i)));
    }
    return res;
}

void CompruebaFirmasTrasMotor(const QVariantList &v, const QString &pustError)
{
    ASSERT_EQ(v.size(), 18) << pustError.toStdString();
    EXPECT_EQ(TextoFirma(v.mid(0, 9)), kTextoEquLect + QStringLiteral("123456789012345678(/-)*+00123(/-)*+"));
    TInstalacionPrueba inst(kFrasePrueba);
    for (int base : {0, 9}) {
        SCOPED_TRACE(base ? "como double" : "con todos sus digitos");
        QString firma, error;
        ASSERT_TRUE(FirmaEquLect(v[base], v[base + 1], v[base + 2], v[base + 3], v[base + 4], v[base + 5],
                                 v[base + 6], firma, error));
        EXPECT_EQ(firma, kCifradoEquLect);
        EXPECT_EQ(TextoFirma({v[base + 8]}), QStringLiteral("00123(/-)*+"));
    }
}
} // namespace

TEST(FirmasEnMotores, FirebirdEmbebido)
{
    TFbTemporal fb;
    QString error;
    CompruebaFirmasTrasMotor(ValoresTrasMotor(fb.Db(), QStringLiteral("TIMESTAMP"), error), error);
}

TEST(FirmasEnMotores, MariaDB)
{
    TMariaTemporal maria(QStringLiteral("qz_firmas"));
    QString error;
    CompruebaFirmasTrasMotor(ValoresTrasMotor(maria.Db(), QStringLiteral("DATETIME"), error), error);
}
