// Language of a program: the user's settings, the language file beside the
// program, the translation and the locale it switches to.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include "QZError.h"
#include "QZPruebas.h"
#include "grIdioma.h"

namespace {

const char *const TEXTO_MUESTRA = "No se ha podido realizar la conexión a la base de datos.";

QString Muestra() { return QCoreApplication::translate("TdtmModDatosSvrLogIN", TEXTO_MUESTRA); }

class Idioma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FustAnterior = qgetenv("QZ_USER_SETTINGS");
        qputenv("QZ_USER_SETTINGS", FDir.filePath(QStringLiteral("usuario.ini")).toUtf8());
        ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("prog")));
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        CambiaIdiomaInterfaz(QStringLiteral("ES"));
        QLocale::setDefault(QLocale::c());
        if (FustAnterior.isEmpty())
            qunsetenv("QZ_USER_SETTINGS");
        else
            qputenv("QZ_USER_SETTINGS", FustAnterior);
    }
    QString Programa(const char *pNombre = "QZ10.exe") const
    {
        return FDir.filePath(QStringLiteral("prog/") + QString::fromLatin1(pNombre));
    }
    void EscribeArchivo(const QByteArray &pbytTexto)
    {
        QFile f(FDir.filePath(QStringLiteral("prog/DllsLN10.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pbytTexto);
    }

    QTemporaryDir FDir;
    QByteArray FustAnterior;
};

struct TCasoIdioma
{
    const char *registro; // nullptr: no value yet
    const char *archivo;  // nullptr: no language file
    const char *registroDespues;
    const char *id;
    const char *instalador;
    const char *locale; // locale name after the call ("C": not switched)
};

class CasosIdioma : public Idioma, public ::testing::WithParamInterface<TCasoIdioma>
{
};

} // namespace

TEST_P(CasosIdioma, EligeGuardaYCambia)
{
    const TCasoIdioma &c = GetParam();
    if (c.registro)
        GuardaIdiomaRegistro(Programa(), QString::fromLatin1(c.registro));
    if (c.archivo)
        EscribeArchivo(c.archivo);
    QString ustInstalador = QStringLiteral("x"), ustId = QStringLiteral("x");
    SeleccionaIdioma(Programa(), true, ustInstalador, ustId);
    EXPECT_EQ(LeeIdiomaRegistro(Programa()), QString::fromLatin1(c.registroDespues));
    EXPECT_EQ(ustId, QString::fromLatin1(c.id));
    EXPECT_EQ(ustInstalador, QString::fromLatin1(c.instalador));
    EXPECT_EQ(QLocale().name(), QString::fromLatin1(c.locale));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CasosIdioma,
    ::testing::Values(TCasoIdioma{nullptr, nullptr, "ES", "2", "", "es_ES"},
                      TCasoIdioma{nullptr, "en\r\n", "EN", "1", "EN", "en_US"},
                      TCasoIdioma{nullptr, " pt ", "PT", "3", "PT", "pt_BR"},
                      TCasoIdioma{nullptr, "xx", "XX", "2", "XX", "C"},
                      TCasoIdioma{"PT", "EN", "PT", "3", "EN", "C"},
                      TCasoIdioma{"en", nullptr, "en", "2", "", "C"},
                      TCasoIdioma{"EN", "ES", "EN", "1", "ES", "C"}));

TEST_F(Idioma, LaBibliotecaCambiaSiempreYVuelve)
{
    GuardaIdiomaRegistro(Programa("libGarvinol.so"), QStringLiteral("EN"));
    QString ustInstalador, ustId;
    SeleccionaIdioma(Programa("libGarvinol.so"), true, ustInstalador, ustId);
    EXPECT_EQ(ustId, QStringLiteral("1"));
    EXPECT_EQ(Muestra(), QStringLiteral("Could not connect to the database."));
    EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("M/d/yy"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 1, 12), QLocale::ShortFormat), QStringLiteral("1/12/26"));

    GuardaIdiomaRegistro(Programa("libGarvinol.so"), QStringLiteral("ES"));
    SeleccionaIdioma(Programa("libGarvinol.so"), true, ustInstalador, ustId);
    EXPECT_EQ(ustId, QStringLiteral("2"));
    EXPECT_EQ(Muestra(), QString::fromUtf8(TEXTO_MUESTRA));
    EXPECT_EQ(QLocale().toString(QDate(2026, 1, 12), QLocale::ShortFormat), QStringLiteral("12/1/26"));

    CambiaIdiomaInterfaz(QStringLiteral("PT"));
    EXPECT_EQ(Muestra(), QStringLiteral("Não foi possível conectar ao banco de dados."));
}

TEST_F(Idioma, CadaRutaTieneSuValor)
{
    const QString rutas[] = {QStringLiteral("/opt/qz/QZ10.exe"), QStringLiteral("/opt/qz%2FQZ10.exe"),
                             QStringLiteral("/opt/qz_QZ10.exe"), QStringLiteral("/opt/Año 10/QZ10.exe")};
    const char *codigos[] = {"EN", "PT", "ES", "XX"};
    for (int i = 0; i < 4; ++i)
        GuardaIdiomaRegistro(rutas[i], QString::fromLatin1(codigos[i]));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(LeeIdiomaRegistro(rutas[i]), QString::fromLatin1(codigos[i])) << rutas[i].toStdString();
    EXPECT_EQ(LeeIdiomaRegistro(QStringLiteral("/opt/qz")), QString());
}

TEST_F(Idioma, UnErrorDeLosAjustesLlegaAlLlamadorConLosResultados)
{
    // The settings file would lie under a plain file: nothing can be written.
    QFile bloqueo(FDir.filePath(QStringLiteral("bloqueo")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    qputenv("QZ_USER_SETTINGS", FDir.filePath(QStringLiteral("bloqueo/usuario.ini")).toUtf8());
    EscribeArchivo("EN");
    QString ustInstalador, ustId;
    EXPECT_THROW(SeleccionaIdioma(Programa(), true, ustInstalador, ustId), EQZError);
    EXPECT_EQ(ustInstalador, QStringLiteral("EN"));
    EXPECT_EQ(ustId, QStringLiteral("1"));
}
