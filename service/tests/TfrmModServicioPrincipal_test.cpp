// The service window on a real access store in a temporary program folder: the grid,
// start and stop, deleting and toggling accesses, the log clearing and the run-at-logon
// entry.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QToolButton>
#include "QZInicioAutomatico.h"
#include "QZPruebas.h"
#include "VentanaPrueba.h"
#include "datModDataQZ10C.h"

namespace {
const QString SEPARADOR(66, u'*');

class Ventana : public ::testing::Test
{
protected:
    TCarpetaPrograma carpeta;
    TSinkMensajes sink;
    int idBeta = 0, idAlfa = 0, idGama = 0;

    void SetUp() override
    {
        carpeta.CreaAlmacen();
        idBeta = carpeta.Agrega(QStringLiteral("Beta"), 5, true);
        idAlfa = carpeta.Agrega(QStringLiteral("Alfa"), 2, false);
        idGama = carpeta.Agrega(QStringLiteral("Gama"), 8, true);
        ASSERT_EQ(carpeta.Activa(idBeta), 1);
    }
    static QStringList Log(const TfrmModServicioPrincipal &v)
    {
        return v.MemoLog->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    }
    static QVariant Dato(const TfrmModServicioPrincipal &v, int fila, int col, int rol = Qt::DisplayRole)
    {
        const auto *m = v.gridAccesos->model();
        return m->data(m->index(fila, col), rol);
    }
    static void Selecciona(TfrmModServicioPrincipal &v, const QList<int> &filas)
    {
        v.gridAccesos->clearSelection();
        for (int f : filas)
            v.gridAccesos->selectionModel()->select(v.gridAccesos->model()->index(f, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static int Hilos(const TfrmModServicioPrincipal &v)
    {
        return int(std::count_if(v.arrProcesaBases.begin(), v.arrProcesaBases.end(), [](auto *h) { return h; }));
    }
};
} // namespace

TEST_F(Ventana, ShowsTheAccessesByNameWithTheFiveColumnsAndTheTexts)
{
    TfrmModServicioPrincipal v;
    v.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Servicio de actualización automática de fuentes externas del QZ"));
    const std::pair<QString, QString> textos[] = {
        {v.lblTitulo->text(), QStringLiteral("Servicio de actualización automática de fuentes externas del QZ")},
        {v.btnIniciarServ->text(), QStringLiteral("Iniciar el servicio")},
        {v.btnDetenerServ->text(), QStringLiteral("Detener el servicio")},
        {v.lblConexiones->text(), QStringLiteral("Conexiones de QZ disponibles:")},
        {v.btnAutomatico->toolTip(), QStringLiteral("Actualizar automáticamente")},
        {v.btnEliminaAcceso->toolTip(), QStringLiteral("Eliminar conexión con QZ")},
        {v.btnAgregaAcceso->toolTip(), QStringLiteral("Agregar conexión con QZ")},
        {v.lblLog->text(), QStringLiteral("Log de eventos:")},
        {v.lblNotaLog->text(), QStringLiteral("* El log de eventos se limpia cada 24 hrs.")},
        {v.chkInicioAuto->text(), QStringLiteral("Iniciar el servicio automáticamente al iniciar windows")},
        {v.TrayIcon1->toolTip(), QStringLiteral("Actualización automática de fuentes externas de QZ")},
    };
    for (const auto &[es, debe] : textos)
        EXPECT_EQ(es, debe);
    for (const char *n : {"btnIniciarServ", "btnDetenerServ", "btnAutomatico", "btnEliminaAcceso", "btnAgregaAcceso",
                          "gridAccesos", "MemoLog", "chkInicioAuto"})
        EXPECT_NE(v.findChild<QWidget *>(QString::fromLatin1(n)), nullptr) << n;
    EXPECT_TRUE(v.btnIniciarServ->isEnabled());
    EXPECT_FALSE(v.btnDetenerServ->isEnabled());
    EXPECT_TRUE(v.btnAutomatico->isEnabled());
    EXPECT_TRUE(v.btnEliminaAcceso->isEnabled());
    EXPECT_EQ(v.MemoLog->lineWrapMode(), QPlainTextEdit::NoWrap);

    const auto *m = v.gridAccesos->model();
    ASSERT_EQ(m->columnCount(), 5);
    const QStringList cabeceras = {QStringLiteral("Procesar conexiones externas de la base de QZ"), QString(),
                                   QStringLiteral("Nombre del acceso"), QStringLiteral("Base de datos"),
                                   QStringLiteral("Servidor")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), cabeceras[c]);
    const QStringList campos = {QStringLiteral("ACTIVA"), QStringLiteral("PROVEEDOR_BD_CONEXIONES_QZ"),
                                QStringLiteral("ACCESO_CONEXIONES_QZ"), QStringLiteral("NOMBRE_BD_CONEXIONES_QZ"),
                                QStringLiteral("SERVIDOR_BD_CONEXIONES_QZ")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(v.CampoColumna(c), campos[c]);

    ASSERT_EQ(m->rowCount(), 3);
    struct Fila { const char *nombre; const char *procesa; const char *motor; };
    const Fila filas[] = {{"Alfa", "No procesar base de QZ", "Firebird"},
                          {"Beta", "Procesar base de QZ", "MariaDB"},
                          {"Gama", "Procesar base de QZ", "QZCloud"}};
    for (int f = 0; f < 3; ++f) {
        const QString n = QString::fromLatin1(filas[f].nombre);
        SCOPED_TRACE(filas[f].nombre);
        EXPECT_EQ(Dato(v, f, TfrmModServicioPrincipal::colNombreAcceso).toString(), n);
        EXPECT_EQ(Dato(v, f, TfrmModServicioPrincipal::colNombreBD).toString(), QStringLiteral("bd-") + n);
        EXPECT_EQ(Dato(v, f, TfrmModServicioPrincipal::colServidor).toString(), QStringLiteral("srv-") + n);
        EXPECT_EQ(Dato(v, f, 0, Qt::ToolTipRole).toString(), QString::fromUtf8(filas[f].procesa));
        EXPECT_EQ(Dato(v, f, 1, Qt::ToolTipRole).toString(), QString::fromLatin1(filas[f].motor));
        EXPECT_FALSE(Dato(v, f, 0, Qt::DecorationRole).isNull());
        EXPECT_FALSE(Dato(v, f, 1, Qt::DecorationRole).isNull());
        EXPECT_FALSE(m->flags(m->index(f, 2)) & Qt::ItemIsEditable);
    }
    const QStringList log = Log(v);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0], SEPARADOR);
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("* Abre conexiones de QZ disponibles. ("))) << log[1].toStdString();
    EXPECT_EQ(log[2], QStringLiteral("*    OK"));
}

TEST_F(Ventana, PaintingReadsRowsByNumberAndTheFlagPictureSurvivesTheSelection)
{
    TfrmModServicioPrincipal v;
    v.show();
    v.AccesosQZ.AsignaRecNo(2);
    for (int f : {2, 0, 1})
        for (int c = 0; c < TfrmModServicioPrincipal::COLUMNAS; ++c)
            for (int rol : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::ToolTipRole)})
                Dato(v, f, c, rol);
    EXPECT_EQ(v.AccesosQZ.RecNo(), 2);
    EXPECT_EQ(Dato(v, 2, TfrmModServicioPrincipal::colNombreAcceso).toString(), QStringLiteral("Gama"));

    // The style tints a selected picture with the highlight; the hollow ring of "No
    // procesar" (Alfa) keeps its grey ring on a light disc.
    const QIcon icono = Dato(v, 0, 0, Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icono.isNull());
    const QImage sel = icono.pixmap(QSize(16, 16), QIcon::Selected).toImage();
    const QColor centro = sel.pixelColor(8, 8);
    EXPECT_EQ(centro.alpha(), 255);
    EXPECT_GT(centro.lightness(), 200);
    QColor anillo = centro;
    for (int y = 0; y < 8; ++y)
        if (sel.pixelColor(8, y).alpha() > 200 && sel.pixelColor(8, y).lightness() < anillo.lightness())
            anillo = sel.pixelColor(8, y);
    EXPECT_LT(anillo.lightness(), 170);
    EXPECT_LT(std::abs(anillo.red() - anillo.blue()), 16) << "tinted by the highlight";
}

TEST_F(Ventana, AStoreThatCannotBeReadLogsTheErrorAndLeavesTheListEmpty)
{
    QFile::remove(carpeta.Ruta(QStringLiteral("QZ10C.cds")));
    TfrmModServicioPrincipal v;
    v.show();
    EXPECT_EQ(v.gridAccesos->model()->rowCount(), 0);
    EXPECT_TRUE(Log(v).contains(QStringLiteral("- Error: No se ha podido realizar la conexión a la base de datos.")));
    EXPECT_EQ(Log(v).last(), QStringLiteral("*    OK"));
    EXPECT_FALSE(v.btnAutomatico->isEnabled());
    EXPECT_FALSE(v.btnEliminaAcceso->isEnabled());
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

TEST_F(Ventana, StartMakesOneThreadPerActiveAccessAndStopFreesThem)
{
    TFabricaHilos fabrica;
    TVentanaHilos v(fabrica);
    v.show();
    v.btnIniciarServ->click();
    EXPECT_FALSE(v.btnIniciarServ->isEnabled());
    EXPECT_TRUE(v.btnDetenerServ->isEnabled());
    ASSERT_EQ(v.arrProcesaBases.size(), 3u);
    EXPECT_EQ(v.arrProcesaBases[0], nullptr); // Alfa
    EXPECT_NE(v.arrProcesaBases[1], nullptr);
    EXPECT_NE(v.arrProcesaBases[2], nullptr);
    ASSERT_EQ(fabrica.Creados.size(), 2);
    const TDatConxBD &beta = fabrica.Creados[0];
    EXPECT_EQ(beta.ustNombreAcceso, QStringLiteral("Beta"));
    EXPECT_EQ(beta.ustNombreServidor, QStringLiteral("srv-Beta"));
    EXPECT_EQ(beta.ustNombreBaseDatos, QStringLiteral("bd-Beta"));
    EXPECT_EQ(beta.ustUsuarioBD, QStringLiteral("SYSDBA"));
    EXPECT_EQ(beta.ustContraseniaBD, QStringLiteral("clave-Beta"));
    EXPECT_EQ(beta.intProveBaseDatos, 5);
    EXPECT_EQ(fabrica.Creados[1].ustNombreAcceso, QStringLiteral("Gama"));
    EXPECT_TRUE(v.arrProcesaBases[1]->isRunning());

    const QStringList log = Log(v);
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log[3], SEPARADOR);
    EXPECT_TRUE(log[4].startsWith(QStringLiteral("* Procesando conexiones de QZ disponibles. (")));
    EXPECT_EQ(log[5], QStringLiteral("*    OK"));
    // What the threads send reaches the log.
    EXPECT_TRUE(Espera([&] { return Log(v).contains(QStringLiteral("* hilo Gama")); }));

    v.btnDetenerServ->click();
    EXPECT_EQ(Hilos(v), 0);
    EXPECT_TRUE(v.btnIniciarServ->isEnabled());
    EXPECT_FALSE(v.btnDetenerServ->isEnabled());
    // A new start makes fresh threads.
    v.btnIniciarServ->click();
    EXPECT_EQ(fabrica.Creados.size(), 4);
    EXPECT_EQ(Hilos(v), 2);
}

TEST_F(Ventana, StartWithNoActiveAccessMakesNoThreadAndLogsTheThreeLines)
{
    TdatModDataQZ10C a;
    ASSERT_TRUE(a.ActualizaProcesaAuto(fQZ, idBeta));
    ASSERT_TRUE(a.ActualizaProcesaAuto(fQZ, idGama));
    TFabricaHilos fabrica;
    TVentanaHilos v(fabrica);
    v.show();
    v.btnIniciarServ->click();
    EXPECT_TRUE(fabrica.Creados.isEmpty());
    EXPECT_EQ(Hilos(v), 0);
    EXPECT_EQ(Log(v).size(), 6);
}

TEST_F(Ventana, AWorkerWhoseFirstConnectionFailsReportsAndKeepsItsSlot)
{
    // Only a local Firebird file that is not there: the real worker, and no network.
    TdatModDataQZ10C a;
    ASSERT_TRUE(a.ActualizaProcesaAuto(fQZ, idBeta));
    ASSERT_TRUE(a.ActualizaProcesaAuto(fQZ, idGama));
    const QString base = carpeta.Ruta(QStringLiteral("NO_EXISTE.FDB"));
    const int id = a.AgregaDatosAccesoCDS(fQZ, 2, {}, QStringLiteral("Local"), {}, base, QStringLiteral("SYSDBA"),
                                          QStringLiteral("masterkey"), false);
    ASSERT_TRUE(a.ActualizaProcesaAuto(fQZ, id));
    TfrmModServicioPrincipal v;
    v.show();
    const qsizetype antes = Log(v).size();
    v.btnIniciarServ->click();
    ASSERT_EQ(v.arrProcesaBases.size(), 4u);
    TProcesaBases *h = v.arrProcesaBases[3]; // Alfa, Beta, Gama, Local
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Hilos(v), 1);
    EXPECT_EQ(h->ustNombreAcceso, QStringLiteral("Local"));
    EXPECT_EQ(h->ustNombreBaseDatos, base);
    EXPECT_EQ(h->intProveBaseDatos, 2);
    ASSERT_TRUE(h->wait(30000));
    // Its lines come in a last delivery.
    EXPECT_TRUE(Espera([&] { return Log(v).size() > antes + 3; })) << Log(v).join(u'\n').toStdString();
    EXPECT_EQ(v.arrProcesaBases[3], h);
    EXPECT_FALSE(v.btnIniciarServ->isEnabled());
    v.btnDetenerServ->click();
    EXPECT_EQ(Hilos(v), 0);
}

TEST_F(Ventana, EveryStopTellsAllThreadsFirstThenWaits)
{
    carpeta.Agrega(QStringLiteral("Delta"), 2, true);
    for (bool cierra : {false, true}) {
        SCOPED_TRACE(cierra ? "close" : "stop button");
        // Each thread, once told, ends only after all were told.
        TFabricaHilos fabrica(true);
        TVentanaHilos v(fabrica);
        v.show();
        v.btnIniciarServ->click();
        ASSERT_EQ(Hilos(v), 3);
        ASSERT_TRUE(Espera([&] { return Log(v).contains(QStringLiteral("* hilo Delta")); }));
        if (cierra)
            v.close();
        else
            v.btnDetenerServ->click();
        EXPECT_EQ(Hilos(v), 0);
        EXPECT_EQ(fabrica.intVieronATodos, 3);
    }
}

TEST_F(Ventana, DeletingAsksAndOnYesRemovesTheAccessAndStopsTheService)
{
    TFabricaHilos fabrica;
    TVentanaHilos v(fabrica);
    v.show();
    v.btnIniciarServ->click();
    ASSERT_EQ(Hilos(v), 2);

    // No row or two rows: nothing happens.
    Selecciona(v, {});
    v.btnEliminaAcceso->click();
    Selecciona(v, {0, 1});
    v.btnEliminaAcceso->click();
    EXPECT_TRUE(sink.Mensajes().isEmpty());

    Selecciona(v, {1});
    sink.Pulsa(btNo);
    v.btnEliminaAcceso->click();
    ASSERT_EQ(sink.Mensajes().size(), 1);
    const TAdvMensaje &m = sink.Mensajes()[0];
    EXPECT_TRUE(m.bolEsDialogo);
    EXPECT_EQ(m.ustTitulo, TituloPorDefecto(itConfirmation));
    EXPECT_EQ(m.ustInstruccion, QStringLiteral("¿Eliminar el acceso seleccionado?"));
    EXPECT_EQ(m.ustContenido, QStringLiteral("¿Confirma que desea eliminar el acceso a la base de datos \"Beta\"?"));
    EXPECT_EQ(m.Tipo, itConfirmation);
    EXPECT_TRUE(m.Botones.Contiene(btYes) && m.Botones.Contiene(btNo));
    EXPECT_EQ(m.intBotonDefecto, 2);
    EXPECT_EQ(carpeta.Nombres().size(), 3);
    EXPECT_EQ(Hilos(v), 2);

    Selecciona(v, {1});
    sink.Pulsa(btYes);
    v.btnEliminaAcceso->click();
    EXPECT_EQ(carpeta.Nombres(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Gama")}));
    EXPECT_EQ(Hilos(v), 0);
    EXPECT_TRUE(v.btnIniciarServ->isEnabled());
    ASSERT_EQ(v.gridAccesos->model()->rowCount(), 2);
    EXPECT_EQ(Dato(v, 1, TfrmModServicioPrincipal::colNombreAcceso).toString(), QStringLiteral("Gama"));
}

TEST_F(Ventana, ADeletionThatFailsShowsTheErrorAndKeepsTheAccess)
{
    TfrmModServicioPrincipal v;
    v.show();
    TdatModDataQZ10C::FallaEscritura = [] { return false; };
    Selecciona(v, {0});
    sink.Pulsa(btYes);
    v.btnEliminaAcceso->click();
    TdatModDataQZ10C::FallaEscritura = nullptr;
    ASSERT_EQ(sink.Mensajes().size(), 2);
    EXPECT_EQ(sink.Mensajes()[1].Tipo, itError);
    EXPECT_EQ(sink.Mensajes()[1].ustContenido,
              QStringLiteral("No fue posible eliminar el acceso a la base de datos \"Alfa\"."));
    EXPECT_EQ(carpeta.Nombres().size(), 3);
}

TEST_F(Ventana, ToggleWritesActivaStopsTheServiceAndReloads)
{
    TFabricaHilos fabrica;
    TVentanaHilos v(fabrica);
    v.show();
    v.btnIniciarServ->click();
    const QString detenido = QStringLiteral("* El servicio se detuvo porque cambiaron las conexiones de QZ: presione "
                                            "\"Iniciar el servicio\" para reanudarlo.");
    Selecciona(v, {0});
    v.btnAutomatico->click();
    EXPECT_EQ(carpeta.Activa(idAlfa), 1);
    EXPECT_EQ(Hilos(v), 0);
    EXPECT_TRUE(v.btnIniciarServ->isEnabled());
    EXPECT_EQ(Dato(v, 0, 0, Qt::ToolTipRole).toString(), QStringLiteral("Procesar base de QZ"));
    EXPECT_EQ(Log(v).count(detenido), 1);
    // With the service stopped there is nothing to tell.
    Selecciona(v, {1});
    v.btnAutomatico->click();
    EXPECT_EQ(carpeta.Activa(idBeta), 0);
    EXPECT_EQ(Log(v).count(detenido), 1);
    v.btnIniciarServ->click();
    ASSERT_EQ(fabrica.Creados.size(), 4);
    EXPECT_EQ(fabrica.Creados[2].ustNombreAcceso, QStringLiteral("Alfa"));
    EXPECT_EQ(fabrica.Creados[3].ustNombreAcceso, QStringLiteral("Gama"));
}

TEST_F(Ventana, TheLogClearsOnADeliveryMoreThan24HoursAfterTheLastClearing)
{
    TFabricaHilos fabrica;
    const QDateTime t0(QDate(2024, 5, 1), QTime(8, 0));
    QDateTime ahora = t0;
    TVentanaHilos v(fabrica);
    v.Ahora = [&] { return ahora; };
    v.show();
    v.btnIniciarServClick();
    v.btnDetenerServClick();
    EXPECT_EQ(v.dttmLimpiaLog, t0);
    struct Caso { qint64 segundos; bool limpia; };
    const Caso casos[] = {{3600, false}, {24 * 3600 + 1800, false}, {25 * 3600, true},
                          {25 * 3600 + 60, false}, {50 * 3600 + 60, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.segundos);
        ahora = t0.addSecs(c.segundos);
        const qsizetype antes = Log(v).size();
        const QString linea = QStringLiteral("* entrega %1").arg(c.segundos);
        v.ActualizaMemo({linea, QStringLiteral("* fin")});
        if (c.limpia) {
            EXPECT_EQ(Log(v), (QStringList{linea, QStringLiteral("* fin")}));
            EXPECT_EQ(v.dttmLimpiaLog, ahora);
        } else {
            EXPECT_EQ(Log(v).size(), antes + 2);
        }
    }
}

TEST_F(Ventana, TheRunAtLogonEntryFollowsTheBoxOnClose)
{
    const QString entrada = QZInicioAutomatico::CarpetaUsuario() + QStringLiteral("/ServActFExtQZ10.desktop");
    ASSERT_TRUE(entrada.startsWith(carpeta.Ruta()));
    {
        TfrmModServicioPrincipal v;
        v.show();
        EXPECT_FALSE(v.chkInicioAuto->isChecked());
        v.chkInicioAuto->setChecked(true);
        v.close();
    }
    ASSERT_TRUE(QFile::exists(entrada));
    EXPECT_EQ(QZInicioAutomatico::Lee(QStringLiteral("ServActFExtQZ10"), true), QCoreApplication::applicationFilePath());
    {
        TfrmModServicioPrincipal v;
        v.show();
        EXPECT_TRUE(v.chkInicioAuto->isChecked());
        v.chkInicioAuto->setChecked(false);
        v.close();
    }
    EXPECT_FALSE(QFile::exists(entrada));

    // An entry of the system folder only leaves the box unticked.
    const QString sistema = QZInicioAutomatico::CarpetasSistema().first();
    QDir().mkpath(sistema);
    {
        QFile f(sistema + QStringLiteral("/ServActFExtQZ10.desktop"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Desktop Entry]\nType=Application\nExec=/opt/qz/Oxtil\n");
    }
    EXPECT_EQ(QZInicioAutomatico::Lee(QStringLiteral("ServActFExtQZ10"), false), QStringLiteral("/opt/qz/Oxtil"));
    TfrmModServicioPrincipal v;
    v.show();
    EXPECT_FALSE(v.chkInicioAuto->isChecked());
}

TEST_F(Ventana, TheEntryKeepsEveryCharacterOfTheProgramsPath)
{
    for (const char *p : {"/opt/qz/Oxtil", "/home/ana maría/QZ 10/Oxtil", "/a/\"b\"/$HOME/`x`/c\\d/100%/Oxtil"}) {
        SCOPED_TRACE(p);
        const QString ruta = QString::fromUtf8(p);
        QString error;
        ASSERT_TRUE(QZInicioAutomatico::Escribe(QStringLiteral("Prueba"), ruta, error)) << error.toStdString();
        EXPECT_EQ(QZInicioAutomatico::Lee(QStringLiteral("Prueba"), true), ruta);
    }
    EXPECT_TRUE(QZInicioAutomatico::Borra(QStringLiteral("Prueba")));
    EXPECT_TRUE(QZInicioAutomatico::Lee(QStringLiteral("Prueba"), false).isEmpty());
}

TEST_F(Ventana, MinimisingUsesTheNotificationAreaOnlyWhereThereIsOne)
{
    TfrmModServicioPrincipal v;
    v.show();
    v.ApplicationEvents1Minimize();
    // The offscreen platform has none; with one the window hides behind the icon.
    const bool bandeja = QSystemTrayIcon::isSystemTrayAvailable();
    EXPECT_EQ(v.isVisible(), !bandeja);
    EXPECT_EQ(v.TrayIcon1->isVisible(), bandeja);
    v.TrayIcon1DblClick();
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.TrayIcon1->isVisible());
}
