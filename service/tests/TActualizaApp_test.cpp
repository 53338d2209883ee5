// The program's own update against a local HTTP server: nothing when there is no newer
// version; a signed, matching update staged and applied at the next start; tampered,
// unsigned or escaping updates refused with nothing staged.
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPlainTextEdit>
#include <QSettings>
#include "QZActualizacionPrueba.h"
#include "QZPruebas.h"
#include "QZServidorHttpFalso.h"
#include "QZSettings.h"
#include "TActualizaApp.h"
#include "VentanaPrueba.h"

namespace {
using TArchivos = QList<std::pair<QString, QByteArray>>;

using TLlaves = TLlavesPrueba;
QByteArray Zip(const TArchivos &pArchivos) { return ZipPrueba(pArchivos); }

class Actualizacion : public ::testing::Test
{
protected:
    TCarpetaPrograma carpeta;
    TSinkMensajes sink;
    TLlaves llaves, otras;
    TArchivosHttp archivos;
    TServidorHttpFalso servidor{archivos.Manejador()};

    void SetUp() override
    {
        carpeta.CreaAlmacen();
        QSettings s(carpeta.Ruta(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Actualizacion/Servidor"), servidor.UrlBase());
        s.setValue(QStringLiteral("Actualizacion/ClavePublica"), QString::fromLatin1(llaves.Publica().toBase64()));
        QFile f(carpeta.Ruta(QStringLiteral("Oxtil.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo");
    }
    // Publishes a version with one package; pFirma signs the description (nullptr: no signature).
    void Publica(const QString &pustVersion, const QByteArray &pbytZip, const TLlaves *pFirma,
                 const QByteArray &pbytServido = {})
    {
        const QByteArray inf = "[Actualizacion]\nVersion=" + pustVersion.toUtf8() + "\nArchivo=Oxtil.zip "
                               + QCryptographicHash::hash(pbytZip, QCryptographicHash::Sha256).toHex() + "\n";
        archivos.Limpia();
        archivos.Pon("/Update10/ACTAUT_ver10_ES.INF", inf);
        if (pFirma)
            archivos.Pon("/Update10/ACTAUT_ver10_ES.INF.sig", pFirma->Firma(inf));
        archivos.Pon("/Update10/Oxtil.zip", pbytServido.isNull() ? pbytZip : pbytServido);
    }
    QStringList Pendientes() const
    {
        return QDir(carpeta.Ruta()).entryList({QStringLiteral("ActualizacionPendiente*")}, QDir::Dirs | QDir::Hidden);
    }
    QByteArray Lee(const QString &pustArchivo) const
    {
        QFile f(carpeta.Ruta(pustArchivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    const QString falla = QStringLiteral("La actualización no se completó correctamente. Por favor vuelva a intentar.");
};
} // namespace

TEST_F(Actualizacion, NoNewerVersionDoesNothing)
{
    Publica(QStringLiteral("10.0.0.1"), Zip({{QStringLiteral("Oxtil.txt"), "nuevo"}}), &llaves);
    TfrmModServicioPrincipal v;
    v.show();
    EXPECT_TRUE(sink.Mensajes().isEmpty());
    EXPECT_TRUE(Pendientes().isEmpty());
    EXPECT_FALSE(servidor.Peticiones().isEmpty());
}

TEST_F(Actualizacion, AnAccountIsNeverSentOverPlainHttp)
{
    Publica(QStringLiteral("10.1.0.0"), Zip({{QStringLiteral("Oxtil.txt"), "nuevo"}}), &llaves);
    {
        QSettings s(carpeta.Ruta(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Actualizacion/Usuario"), QStringLiteral("qz"));
        s.setValue(QStringLiteral("Actualizacion/Contrasenia"), QStringLiteral("secreta"));
    }
    TfrmModServicioPrincipal v;
    v.show();
    EXPECT_TRUE(servidor.Peticiones().isEmpty());
    EXPECT_TRUE(sink.Mensajes().isEmpty());
    EXPECT_TRUE(Pendientes().isEmpty());
    const QString log = v.MemoLog->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("- Error: El servidor de actualizaciones %1/ no usa https: su cuenta no se "
                                            "envía y no se buscaron actualizaciones.")
                                 .arg(servidor.UrlBase())))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("secreta")));
}

TEST_F(Actualizacion, ASignedMatchingUpdateIsStagedAndAppliedAtTheNextStart)
{
    Publica(QStringLiteral("10.1.0.0"),
            Zip({{QStringLiteral("Oxtil.txt"), "nuevo"}, {QStringLiteral("lib/dato.txt"), "dato"}}), &llaves);
    sink.Pulsa(btYes);
    {
        TfrmModServicioPrincipal v;
        v.show();
        ASSERT_EQ(sink.Mensajes().size(), 1) << sink.Contenidos().join(u'\n').toStdString();
        const TAdvMensaje &m = sink.Mensajes()[0];
        EXPECT_EQ(m.ustTitulo, QStringLiteral("Nueva versión disponible"));
        EXPECT_EQ(m.ustInstruccion, QStringLiteral("¿Desea actualizar ahora?"));
        EXPECT_EQ(m.ustContenido, QStringLiteral("Para asegurar el correcto funcionamiento de su suite de programas de "
                                                 "QZ debe tener la última versión disponible del sistema."));
        EXPECT_EQ(m.intBotonDefecto, 2);
        EXPECT_TRUE(v.bActualizado);
    }
    EXPECT_EQ(Pendientes(), QStringList{QStringLiteral("ActualizacionPendiente")});
    EXPECT_EQ(Lee(QStringLiteral("Oxtil.txt")), "viejo");
    QString error;
    EXPECT_TRUE(TActualizaApp::AplicaPendiente(carpeta.Ruta(), error)) << error.toStdString();
    EXPECT_EQ(Lee(QStringLiteral("Oxtil.txt")), "nuevo");
    EXPECT_EQ(Lee(QStringLiteral("lib/dato.txt")), "dato");
    EXPECT_TRUE(Pendientes().isEmpty());
    EXPECT_FALSE(TActualizaApp::AplicaPendiente(carpeta.Ruta(), error));
}

TEST_F(Actualizacion, AnUpdateThatDoesNotVerifyIsRefusedAndNothingIsStaged)
{
    const QByteArray bueno = Zip({{QStringLiteral("Oxtil.txt"), "nuevo"}});
    QByteArray alterado = bueno;
    alterado[alterado.indexOf("nuevo")] = 'N';
    struct Caso { const char *nombre; const TLlaves *firma; QByteArray servido; QByteArray zip; bool pregunta; };
    const Caso casos[] = {
        {"tampered package", &llaves, alterado, bueno, true},
        {"no signature", nullptr, {}, bueno, false},
        {"signed by another key", &otras, {}, bueno, false},
        {"entry leaving the folder", &llaves, {}, Zip({{QStringLiteral("../fuera.txt"), "x"}}), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        sink.Limpia();
        Publica(QStringLiteral("10.1.0.0"), c.zip, c.firma, c.servido);
        if (c.pregunta)
            sink.Pulsa(btYes);
        TfrmModServicioPrincipal v;
        v.show();
        ASSERT_EQ(sink.Mensajes().size(), c.pregunta ? 2 : 1);
        EXPECT_EQ(sink.Mensajes().last().Tipo, itError);
        EXPECT_EQ(sink.Mensajes().last().ustContenido, falla);
        EXPECT_FALSE(v.bActualizado);
        EXPECT_TRUE(Pendientes().isEmpty());
        EXPECT_FALSE(QFile::exists(QDir(carpeta.Ruta()).filePath(QStringLiteral("../fuera.txt"))));
        EXPECT_EQ(Lee(QStringLiteral("Oxtil.txt")), "viejo");
    }
}
