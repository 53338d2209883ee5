// Adding an access through the library, with stand-ins for libGarvinol.so copied into
// the program folder, and the program started from another working folder.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include "QZError.h"
#include "QZPruebas.h"
#include "VentanaPrueba.h"
#include "grFuncLogin.h"

namespace {
class AgregaAcceso : public ::testing::Test
{
protected:
    TCarpetaPrograma carpeta;
    TSinkMensajes sink;

    void SetUp() override
    {
        carpeta.CreaAlmacen();
        carpeta.Agrega(QStringLiteral("Beta"), 5, true);
    }
    void UsaStub(int pintModo) const
    {
        QFile::remove(RutaGarvinol());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QZ_STUBS_DIR "/libgarvinol_stub%1.so").arg(pintModo), RutaGarvinol()));
    }
    static bool Cargada()
    {
        QFile f(QStringLiteral("/proc/self/maps"));
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(RutaGarvinol().toUtf8());
    }
    static int Hilos(const TfrmModServicioPrincipal &v)
    {
        return int(std::count_if(v.arrProcesaBases.begin(), v.arrProcesaBases.end(), [](auto *h) { return h; }));
    }
};
} // namespace

TEST_F(AgregaAcceso, AMissingLibraryOrExportGivesFalseAndNoId)
{
    QWidget padre;
    for (int modo : {-1, 0}) {
        SCOPED_TRACE(modo);
        if (modo >= 0)
            UsaStub(modo);
        qint32 id = 7;
        qint16 tipo = 0;
        EXPECT_FALSE(AgregaBD(fActAut, qzMetroWhite, &padre, id, tipo));
        EXPECT_EQ(id, -1);
        EXPECT_FALSE(Cargada());
    }
}

TEST_F(AgregaAcceso, TheExportsResultAndIdComeBackAndTheLibraryIsUnloaded)
{
    UsaStub(1);
    QWidget padre;
    qint32 id = 0;
    qint16 tipo = 0;
    EXPECT_TRUE(AgregaBD(fActAut, qzMetroWhite, &padre, id, tipo));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(tipo, 2);
    EXPECT_FALSE(Cargada());
    UsaStub(2);
    EXPECT_FALSE(AgregaBD(fActAut, qzMetroWhite, &padre, id, tipo));
    EXPECT_EQ(id, -1);
}

TEST_F(AgregaAcceso, AnExceptionOfTheWizardComesOutAsOursAfterTheUnload)
{
    UsaStub(3);
    QWidget padre;
    qint32 id = 0;
    qint16 tipo = 0;
    try {
        AgregaBD(fActAut, qzMetroWhite, &padre, id, tipo);
        ADD_FAILURE() << "no exception";
    } catch (const EQZError &e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("El asistente falló: año inválido"));
    }
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(Cargada());

    TFabricaHilos fabrica;
    TVentanaHilos v(fabrica);
    v.show();
    v.btnIniciarServ->click();
    v.btnAgregaAcceso->click();
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes()[0].Tipo, itError);
    EXPECT_EQ(sink.Mensajes()[0].ustContenido, QStringLiteral("El asistente falló: año inválido"));
    EXPECT_EQ(Hilos(v), 1);
}

TEST_F(AgregaAcceso, ANewAccessStopsTheServiceAndReloadsTheList)
{
    UsaStub(1);
    TFabricaHilos fabrica;
    TVentanaHilos v(fabrica);
    v.show();
    v.btnIniciarServ->click();
    ASSERT_EQ(Hilos(v), 1);
    // What the library's wizard writes to the store.
    carpeta.Agrega(QStringLiteral("Nueva"), 2, false);
    const qsizetype lineas = v.MemoLog->blockCount();
    v.btnAgregaAcceso->click();
    EXPECT_EQ(Hilos(v), 0);
    EXPECT_TRUE(v.btnIniciarServ->isEnabled());
    EXPECT_FALSE(v.btnDetenerServ->isEnabled());
    EXPECT_EQ(v.gridAccesos->model()->rowCount(), 2);
    const QStringList log = v.MemoLog->toPlainText().split(u'\n');
    ASSERT_EQ(log.size(), lineas + 4);
    EXPECT_EQ(log[lineas], QStringLiteral("* El servicio se detuvo porque cambiaron las conexiones de QZ: presione "
                                          "\"Iniciar el servicio\" para reanudarlo."));
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

TEST_F(AgregaAcceso, AMissingLibraryLogsOneLineAndChangesNothing)
{
    for (int modo : {-1, 0}) {
        SCOPED_TRACE(modo);
        if (modo >= 0)
            UsaStub(modo);
        TFabricaHilos fabrica;
        TVentanaHilos v(fabrica);
        v.show();
        v.btnIniciarServ->click();
        const QStringList antes = v.MemoLog->toPlainText().split(u'\n');
        v.btnAgregaAcceso->click();
        const QStringList log = v.MemoLog->toPlainText().split(u'\n');
        ASSERT_EQ(log.size(), antes.size() + 1);
        EXPECT_TRUE(log.last().startsWith(QStringLiteral("- Error: No se pudo abrir el asistente de conexiones de QZ: ")))
            << log.last().toStdString();
        EXPECT_TRUE(log.last().contains(modo < 0 ? QStringLiteral("libGarvinol.so") : QStringLiteral("AgregarAcceso")))
            << log.last().toStdString();
        EXPECT_EQ(Hilos(v), 1);
        EXPECT_TRUE(sink.Mensajes().isEmpty());
        v.btnDetenerServ->click();
    }
}

TEST_F(AgregaAcceso, ACancelledWizardLeavesTheServiceRunning)
{
    UsaStub(2);
    TFabricaHilos fabrica;
    TVentanaHilos v(fabrica);
    v.show();
    v.btnIniciarServ->click();
    const QString log = v.MemoLog->toPlainText();
    v.btnAgregaAcceso->click();
    EXPECT_EQ(Hilos(v), 1);
    EXPECT_FALSE(v.btnIniciarServ->isEnabled());
    EXPECT_EQ(v.MemoLog->toPlainText(), log);
    v.btnDetenerServ->click();
}

TEST_F(AgregaAcceso, WhatTheLibraryLeavesUnderTheWindowIsFreedBeforeTheUnload)
{
    UsaStub(4);
    auto *v = new TfrmModServicioPrincipal;
    v->show();
    const auto antes = v->findChildren<QObject *>().size();
    const auto ventanas = QApplication::topLevelWidgets().size();
    v->btnAgregaAcceso->click();
    EXPECT_EQ(v->findChildren<QObject *>().size(), antes);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), ventanas);
    for (QLabel *l : v->findChildren<QLabel *>())
        EXPECT_NE(l->text(), QStringLiteral("resto"));
    EXPECT_FALSE(Cargada());
    EXPECT_EQ(v->gridAccesos->model()->rowCount(), 1);
    v->close();
    delete v;
}

TEST(Oxtil, StartedFromAnotherFolderItShowsTheStoreBesideItself)
{
    TCarpetaPrograma programa;
    programa.CreaAlmacen();
    programa.Agrega(QStringLiteral("Junto al programa"), 2, false);
    const QString exe = programa.Ruta(QStringLiteral("Oxtil"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QZ_OXTIL_PRUEBA), exe));

    QTemporaryDir trabajo;
    {
        // A store of the working folder that must not be read.
        TCarpetaPrograma otra;
        otra.CreaAlmacen();
        otra.Agrega(QStringLiteral("En la carpeta de trabajo"), 2, false);
        ASSERT_TRUE(QFile::copy(otra.Ruta(QStringLiteral("QZ10C.cds")), QDir(trabajo.path()).filePath(QStringLiteral("QZ10C.cds"))));
    }
    const QString volcado = programa.Ruta(QStringLiteral("volcado.txt"));
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QZ_OXTIL_VOLCADO"), volcado);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), programa.Ruta(QStringLiteral("config")));
    env.remove(QStringLiteral("QZ_INSTALL_SETTINGS"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(trabajo.path());
    p.start(exe, {});
    ASSERT_TRUE(p.waitForFinished(30000)) << p.errorString().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(volcado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("Junto al programa\n"));
}

TEST(Oxtil, TheProgramForUsersHoldsNoTestEntry)
{
    QFile f(QStringLiteral(QZ_OXTIL));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray programa = f.readAll();
    ASSERT_TRUE(programa.contains("AgregarAcceso"));
    EXPECT_FALSE(programa.contains("QZ_OXTIL_VOLCADO"));
}
