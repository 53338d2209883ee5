#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include "QZPruebas.h"
#include "QZSettings.h"
#include "TComunAyuda.h"
#include "TQZBotonBrillo.h"
#include "TmodAceptaCancela.h"
#include "grStyle.h"

namespace {
bool Muestra(const QWidget *w) { return !w->isHidden(); }
} // namespace

TEST(TfrmModDialAceptaCancela, CanceladoSegunComoTermina)
{
    const struct { const char *como; bool cancelado; int resultado; } casos[] = {
        {"act_Aceptar", false, QDialog::Accepted},  {"act_Cerrar", false, QDialog::Accepted},
        {"act_Cancelar", true, QDialog::Rejected},  {"btnCerrarCaption", true, QDialog::Rejected},
        {"escape", true, QDialog::Rejected},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        TfrmModDialAceptaCancela d;
        EXPECT_TRUE(d.Cancelado());
        d.show();
        const QString como = QString::fromLatin1(c.como);
        if (auto *a = d.findChild<QAction *>(como))
            a->trigger();
        else if (auto *b = d.findChild<QToolButton *>(como))
            b->click();
        else
            d.reject();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Cancelado(), c.cancelado);
        EXPECT_EQ(d.result(), c.resultado);
    }
}

TEST(TfrmModDialAceptaCancela, BotonesVisibles)
{
    TfrmModDialAceptaCancela d;
    d.show();
    EXPECT_FALSE(Muestra(d.btnAceptar) || Muestra(d.btnCancelar) || Muestra(d.btnCerrar)) << "none before it is set";
    EXPECT_TRUE(Muestra(d.btnAyuda));
    d.AsignaActivarSoloCerrar(true);
    EXPECT_TRUE(Muestra(d.btnCerrar));
    EXPECT_FALSE(Muestra(d.btnAceptar) || Muestra(d.btnCancelar));
    EXPECT_EQ(d.pnlBtnsDer->width(), 76);
    d.AsignaActivarSoloCerrar(false);
    EXPECT_TRUE(Muestra(d.btnAceptar) && Muestra(d.btnCancelar));
    EXPECT_FALSE(Muestra(d.btnCerrar));
    EXPECT_EQ(d.pnlBtnsDer->width(), 148);
    EXPECT_EQ(d.btnAceptar->defaultAction()->text(), QStringLiteral("&Aceptar"));

    // Entering a button makes it opaque, leaving makes it transparent again.
    QEvent entra(QEvent::Enter), sale(QEvent::Leave);
    QApplication::sendEvent(d.btnAceptar, &entra);
    EXPECT_FALSE(d.btnAceptar->Transparente());
    QApplication::sendEvent(d.btnAceptar, &sale);
    EXPECT_TRUE(d.btnAceptar->Transparente());
}

TEST(TfrmModDialAceptaCancela, Titulos)
{
    Tfrmstyles estilos;
    frmstyles = &estilos;
    TfrmModDialAceptaCancela d;
    d.AsignaTitulo(QStringLiteral("Accesos"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Accesos"));
    EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Accesos"));
    EXPECT_EQ(d.lblTitulo->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(d.pgBar->height(), 28);
    d.AsignaTitulo1(QStringLiteral("uno"));
    EXPECT_EQ(d.pgBar->height(), 53);
    d.AsignaTitulo2(QStringLiteral("dos"));
    EXPECT_EQ(d.pgBar->height(), 78);
    d.AsignaTitulo1({});
    EXPECT_EQ(d.pgBar->height(), 53);
    d.AsignaTitulo2({});
    EXPECT_EQ(d.pgBar->height(), 28);
    EXPECT_TRUE(d.lblTitulo1->isHidden() && d.lblTitulo2->isHidden());
    frmstyles = nullptr;
}

TEST(TfrmModDialAceptaCancela, AdaptarMaximo)
{
    const struct { QSize ventana; int reducir, resolMax; QSize esperado; } casos[] = {
        {{1366, 768}, 0, 0, {1257, 714}},      // 1366 × 0.08 = 109.28; 768 × 0.07 = 53.76
        {{1920, 1080}, 10, 1280, {1219, 930}}, // 1280 × 0.04 = 51.2; 1080 snaps to 1024: × 0.13
        {{1500, 900}, 0, 0, {1405, 810}},      // 1500 snaps to 1600: 1500 × 0.13 = 195
        {{1920, 1200}, 0, 1500, {1305, 1146}}, // 1500 takes the factor of 1600; 1200 falls to 54
        {{800, 600}, 0, 0, {784, 546}},        // below 1024: the factor of 1024
        {{1280, 720}, 0, 0, {1229, 670}},      // 51.2 -> 51; 50.4 -> 50
        {{100, 60}, 200, 0, {1, 1}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ventana.width() << "x" << c.ventana.height() << " " << c.resolMax);
        EXPECT_EQ(TfrmModDialAceptaCancela::TamanioMaximo(c.ventana, c.reducir, c.resolMax), c.esperado);
    }
    QWidget principal;
    principal.setGeometry(0, 0, 1366, 768);
    AsignaVentanaPrincipal(&principal);
    TfrmModDialAceptaCancela d;
    d.AdaptarMaximo(0, 0);
    EXPECT_EQ(d.size(), QSize(1257, 714));
    EXPECT_EQ(d.pos(), principal.mapToGlobal(QPoint(0, 0)) + QPoint(54, 27)) << "centred on the main window";
    AsignaVentanaPrincipal(nullptr);
}

TEST(TfrmModDialAceptaCancela, VeloReutilizado)
{
    TfrmModDialAceptaCancela d;
    d.MuestraFrmDesHab(10, 20, 100, 50, Qt::red);
    QWidget *velo = d.VentanaVelo();
    ASSERT_NE(velo, nullptr);
    d.MuestraFrmDesHab(30, 40, 200, 60, Qt::blue);
    EXPECT_EQ(d.VentanaVelo(), velo);
    EXPECT_EQ(velo->size(), QSize(210, 80));
    EXPECT_EQ(velo->windowOpacity(), 0.0);
    d.show();
    d.reject();
    EXPECT_EQ(d.VentanaVelo(), nullptr) << "freed when the form closes";
}

TEST(TfrmModDialAceptaCancela, AyudaDelFormulario)
{
    QTemporaryDir dir;
    QTcpServer cerrado;
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
    const quint16 puerto = cerrado.serverPort();
    cerrado.close();
    QFile f(dir.filePath(QStringLiteral("inst.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[Ayuda]\nUrlBase=https://base.example/\nServidor=127.0.0.1:%1\nBaseDatos=x\n").arg(puerto).toUtf8());
    f.close();
    TQZInstalacion::AsignaRutaArchivo(f.fileName());
    QStringList abiertas;
    TComunAyuda::AsignaAbreUrl([&](const QUrl &u) {
        abiertas << u.toString();
        return true;
    });
    TSinkMensajes sink;

    TfrmModDialAceptaCancela d;
    d.setObjectName(QStringLiteral("frmModInfoAccesos"));
    d.intIdPrograma = 6;
    d.show();
    d.objAyuda->AsignaIdFormulario(0);
    EXPECT_EQ(d.objAyuda->IndiceAyuda(), (TIndiceAyuda{6, QStringLiteral("frmModInfoAccesos")}));
    d.act_Ayuda->trigger();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("https://base.example/")}) << "help server unreachable";
    EXPECT_TRUE(sink.Mensajes().isEmpty());

    TComunAyuda::AsignaAbreUrl({});
    TQZInstalacion::AsignaRutaArchivo({});
}
