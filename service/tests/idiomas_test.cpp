// Oxtil in English: its window, a switch of language while it is open, and the log
// lines of one worker pass on embedded Firebird (fixed parts translated, names and
// values as they are).
#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include "BaseServicioPrueba.h"
#include "QZPruebas.h"
#include "TFuentesExtBD.h"
#include "TProcesaBases.h"
#include "TProcesaBasesMedicion.h"
#include "VentanaPrueba.h"
#include "grIdioma.h"
#include "modDatos.h"

namespace {

const QDateTime AHORA(QDate(2026, 12, 19), QTime(5, 0, 0));

class Idioma : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CambiaIdiomaInterfaz(QStringLiteral("ES"));
        QLocale::setDefault(QLocale::c());
    }
};

struct TTextosVentana
{
    QString titulo, iniciar, detener, conexiones, automatico, elimina, agrega, log, nota, inicioAuto;
    QStringList columnas;
    bool operator==(const TTextosVentana &) const = default;
};

TTextosVentana Textos(const TfrmModServicioPrincipal &v)
{
    TTextosVentana t{v.windowTitle(),
                     v.btnIniciarServ->text(),
                     v.btnDetenerServ->text(),
                     v.lblConexiones->text(),
                     v.btnAutomatico->toolTip(),
                     v.btnEliminaAcceso->toolTip(),
                     v.btnAgregaAcceso->toolTip(),
                     v.lblLog->text(),
                     v.lblNotaLog->text(),
                     v.chkInicioAuto->text(),
                     {}};
    const QAbstractItemModel *m = v.gridAccesos->model();
    for (int c = 0; c < m->columnCount(); ++c)
        t.columnas << m->headerData(c, Qt::Horizontal).toString();
    return t;
}

const TTextosVentana INGLES = {
    QStringLiteral("QZ automatic update service of external sources"),
    QStringLiteral("Start the service"),
    QStringLiteral("Stop the service"),
    QStringLiteral("Available QZ connections:"),
    QStringLiteral("Update automatically"),
    QStringLiteral("Delete connection to QZ"),
    QStringLiteral("Add connection to QZ"),
    QStringLiteral("Event log:"),
    QStringLiteral("* The event log is cleared every 24 hrs."),
    QStringLiteral("Start the service automatically when Windows starts"),
    {QStringLiteral("Process external connections of the QZ database"), QString(), QStringLiteral("Access name"),
     QStringLiteral("Database"), QStringLiteral("Server")}};

const TTextosVentana ESPANOL = {
    QStringLiteral("Servicio de actualización automática de fuentes externas del QZ"),
    QStringLiteral("Iniciar el servicio"),
    QStringLiteral("Detener el servicio"),
    QStringLiteral("Conexiones de QZ disponibles:"),
    QStringLiteral("Actualizar automáticamente"),
    QStringLiteral("Eliminar conexión con QZ"),
    QStringLiteral("Agregar conexión con QZ"),
    QStringLiteral("Log de eventos:"),
    QStringLiteral("* El log de eventos se limpia cada 24 hrs."),
    QStringLiteral("Iniciar el servicio automáticamente al iniciar windows"),
    {QStringLiteral("Procesar conexiones externas de la base de QZ"), QString(), QStringLiteral("Nombre del acceso"),
     QStringLiteral("Base de datos"), QStringLiteral("Servidor")}};

void PrintTo(const TTextosVentana &t, std::ostream *os)
{
    *os << QStringList({t.titulo, t.iniciar, t.detener, t.conexiones, t.automatico, t.elimina, t.agrega, t.log,
                        t.nota, t.inicioAuto, t.columnas.join(u'|')})
               .join(u'\n')
               .toStdString();
}

TEST_F(Idioma, TheWindowInEnglishAndTranslatedAgainWhenTheLanguageChanges)
{
    TCarpetaPrograma carpeta;
    carpeta.CreaAlmacen();
    TSinkMensajes sink;
    CambiaIdiomaInterfaz(QStringLiteral("EN"));
    TfrmModServicioPrincipal v;
    v.show();
    EXPECT_EQ(Textos(v), INGLES);
    CambiaIdiomaInterfaz(QStringLiteral("ES"));
    ASSERT_TRUE(Espera([&v] { return v.windowTitle() == ESPANOL.titulo; }));
    EXPECT_EQ(Textos(v), ESPANOL);
    CambiaIdiomaInterfaz(QStringLiteral("EN"));
    ASSERT_TRUE(Espera([&v] { return v.windowTitle() == INGLES.titulo; }));
    EXPECT_EQ(Textos(v), INGLES);
}

TEST_F(Idioma, ThePassLogsItsLinesInEnglish)
{
    TBasePrueba base(mpFirebird, QString());
    QString error;
    ASSERT_TRUE(base.Crea(error)) << error.toStdString();
    TfrmModDatos m;
    ASSERT_TRUE(base.Abre(m, error)) << error.toStdString();
    auto ejecuta = [&m](const QString &pustSQL, const QVariantList &pParam) {
        QString e;
        ASSERT_TRUE(m.EjecutaSQL(pustSQL, e, pParam)) << pustSQL.toStdString() << ": " << e.toStdString();
    };
    // Two due links: one to the staging table with a reading, one to a source that is not there.
    for (const auto &[intPlan, varFuente] :
         {std::pair<qint64, QVariant>{1, TFuentesExtBD::ID_FUENTE_EN_QZ}, {2, 777}}) {
        ejecuta(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, CONCATENA) VALUES (:I, :C)"),
                {intPlan + 1000, QStringLiteral("Compresor C-%1").arg(intPlan)});
        ejecuta(QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, DESC_EQU_ACT) VALUES (:I, :D)"),
                {intPlan, QStringLiteral("Temperatura %1").arg(intPlan)});
        ejecuta(QStringLiteral("INSERT INTO MEDICION (ID_MEDICION, ID_EQU_PLAN_ACT, MED_TIPO, VALOR_MIN, VALOR_MAX) "
                               "VALUES (:I, :P, 3, 10, 100)"),
                {intPlan, intPlan});
        ejecuta(QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_EQU_PLAN_ACT, "
                               "PROXIMA_ACT_FC, PERIODICIDAD, ES_ALERTA_AUTO, VALOR_ID_EXTERNO) "
                               "VALUES (:F, :E, :P, :A, :R, 0, :V)"),
                {varFuente, intPlan + 1000, intPlan, AHORA.addSecs(-3600),
                 QDateTime(QDate(1899, 12, 30), QTime(1, 0)), QStringLiteral("S-%1").arg(intPlan)});
    }
    ejecuta(QStringLiteral("INSERT INTO MEDICIONES_EXTERNAS (ID_EQUIPO, ID_EQU_PLAN_ACT, FC_MEDI, MEDI, ID_EXTERNO, "
                           "TIPO_ORIGEN) VALUES (1001, 1, :F, 21.5, 'S-1', 1)"),
            {QDateTime(QDate(2026, 12, 19), QTime(3, 0))});

    CambiaIdiomaInterfaz(QStringLiteral("EN"));
    TDatConxBD datos;
    datos.ustNombreAcceso = QStringLiteral("Planta Norte");
    datos.ustNombreBaseDatos = base.base;
    datos.ustUsuarioBD = base.usuario;
    datos.intProveBaseDatos = base.motor;
    TProcesaBases h(datos);
    h.Reloj = [] { return AHORA; };
    QStringList lineas;
    QObject receptor;
    QObject::connect(
        &h, &TProcesaBases::EnviaLog, &receptor, [&lineas](const QStringList &l) { lineas += l; },
        Qt::QueuedConnection);
    h.start();
    ASSERT_TRUE(Espera([&lineas] { return !lineas.isEmpty(); }, 20000));
    h.Detener();
    ASSERT_TRUE(h.wait(10000));

    const QString estampa = TProcesaBasesMedicion::SelloTiempo(AHORA);
    const QString separador(64, u'*'), paso(66, u'*');
    EXPECT_EQ(lineas, (QStringList{separador,
                                   "* Opening connection to database: Planta Norte(" + estampa + ")",
                                   "*    Ok",
                                   separador,
                                   "* Processing readings of: Planta Norte(" + estampa + ")",
                                   paso,
                                   "* Connecting to GPS tracking platforms. (" + estampa + ")",
                                   "*    " + estampa,
                                   "*    Connected to 0 GPS tracking platforms.",
                                   paso,
                                   "* Connecting to external sources. (" + estampa + ")",
                                   "*    " + estampa,
                                   "*    Connected to 0 external sources.",
                                   separador,
                                   "* Processing reading: Temperatura 1",
                                   "* Equipment: Compresor C-1",
                                   "*    " + estampa,
                                   "*    OK",
                                   "* Processing reading: Temperatura 2",
                                   "* Equipment: Compresor C-2",
                                   "*    " + estampa,
                                   "*    Error: The external source 777 does not exist."}))
        << lineas.join(u'\n').toStdString();
}

} // namespace
