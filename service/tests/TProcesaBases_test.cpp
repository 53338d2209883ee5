// The worker thread on main-family databases made by the new-database scripts (embedded
// Firebird, MariaDB): its log lines and their delivery, the dispatch of the links, a
// failed first connection, errors of a pass and of one link, and the stop.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>
#include <tuple>
#include "BaseServicioPrueba.h"
#include "QZPruebas.h"
#include "QZServidorHttpFalso.h"
#include "QZSettings.h"
#include "TFuentesExtBD.h"
#include "TProcesaBases.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modScriptsQZ.h"

namespace {

const QDateTime AHORA(QDate(2026, 12, 19), QTime(5, 0, 0));
const QString SEPARADOR(64, QLatin1Char('*'));
const QString ACCESO = QStringLiteral("Planta Norte");

QString Estampa() { return TProcesaBasesMedicion::SelloTiempo(AHORA); }

// The window's side: every delivery, received on the main thread.
struct TReceptor : QObject
{
    QList<QStringList> lstEntregas;
    QStringList Lineas() const
    {
        QStringList l;
        for (const QStringList &e : lstEntregas)
            l += e;
        return l;
    }
};

bool Espera(const std::function<bool()> &pCondicion, int pintMs = 20000)
{
    QDeadlineTimer fin(pintMs);
    while (!pCondicion()) {
        if (fin.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The GPS platform: one account, temperature readings of the trackers 100 and 300.
TRespuestaHttp Plataforma(const TPeticionHttp &p)
{
    const QString ustRastreador = p.Formulario().value(QStringLiteral("tracker_id"));
    if (p.bytRuta == "/v2/user/auth?")
        return {200, R"({"success":true,"hash":"h-1"})"};
    if (p.bytRuta == "/v2/tracker/readings/list" && (ustRastreador == "100" || ustRastreador == "300"))
        return {200, R"({"success":true,"inputs":[
            {"type":"temperature","update_time":"2026-12-19 04:10:05","value":)"
                         + ustRastreador.left(1).toUtf8() + "3.5}]}"};
    return {404, R"({"success":false,"status":{"description":"Unknown"}})"};
}

struct TBase
{
    std::unique_ptr<TFbTemporal> fb;
    std::unique_ptr<TMariaTemporal> maria;
    TDatConxBD datos;

    explicit TBase(bool pbolMaria)
    {
        if (pbolMaria) {
            maria = std::make_unique<TMariaTemporal>(QStringLiteral("hilo"));
            const TServidorPrueba &s = maria->Servidor();
            datos.ustNombreServidor = QStringLiteral("%1:%2").arg(s.host).arg(s.port);
            datos.ustNombreBaseDatos = maria->Base();
            datos.ustUsuarioBD = s.user;
            datos.ustContraseniaBD = s.password;
            datos.intProveBaseDatos = INT_PRV_BD_MARIA;
        } else {
            fb = std::make_unique<TFbTemporal>(QStringLiteral("qz.fdb"));
            datos.ustNombreBaseDatos = fb->Ruta().chopped(4);
            datos.ustUsuarioBD = QStringLiteral("SYSDBA");
            datos.intProveBaseDatos = INT_PRV_BD_FIREBI;
        }
        datos.ustNombreAcceso = ACCESO;
    }
    bool Abre(TfrmModDatos &m, QString &e)
    {
        return m.AbreConx(datos.ustNombreServidor, datos.ustNombreBaseDatos, datos.ustUsuarioBD,
                          datos.ustContraseniaBD, datos.intProveBaseDatos, e);
    }
};

class HiloFb : public ::testing::Test
{
protected:
    virtual bool EsMaria() const { return false; }

    static void SetUpTestSuite()
    {
        plantilla = new TBase(false);
        bolPlantillaLista = false;
    }
    static void TearDownTestSuite()
    {
        delete plantilla;
        plantilla = nullptr;
    }

    void SetUp() override
    {
        base = std::make_unique<TBase>(EsMaria());
        QString error;
        if (EsMaria() || !bolPlantillaLista) {
            TBase &destino = EsMaria() ? *base : *plantilla;
            TfrmModDatos creador;
            ASSERT_TRUE(destino.Abre(creador, error)) << error.toStdString();
            ASSERT_TRUE(CreaBaseQZ(creador, destino.datos.intProveBaseDatos, error)) << error.toStdString();
            if (!EsMaria())
                bolPlantillaLista = true;
        }
        if (!EsMaria()) {
            ASSERT_TRUE(QFile::remove(base->fb->Ruta()) && QFile::copy(plantilla->fb->Ruta(), base->fb->Ruta()));
        }
        ASSERT_TRUE(base->Abre(m, error)) << error.toStdString();

        const QString ustIni = dirIni.filePath(QStringLiteral("QZInstalacion.ini"));
        QFile archivo(ustIni);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("[Navixy]\nUrlBase=" + plataforma.UrlBase().toUtf8() + "/v2\nTiempoEsperaSeg=5\n");
        archivo.close();
        TQZInstalacion::AsignaRutaArchivo(ustIni);
    }
    void TearDown() override { TQZInstalacion::AsignaRutaArchivo({}); }

    void Ejecuta(const QString &pustSQL, const QVariantList &pParam = {})
    {
        QString error;
        ASSERT_TRUE(m.EjecutaSQL(pustSQL, error, pParam)) << pustSQL.toStdString() << ": " << error.toStdString();
    }
    // A measured plan activity of an equipment and its due link.
    void Liga(qint64 pintPlan, const QVariant &pvarFuente)
    {
        Ejecuta(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, CONCATENA) VALUES (:I, :C)"),
                {pintPlan + 1000, QStringLiteral("Equipo %1").arg(pintPlan)});
        Ejecuta(QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, DESC_EQU_ACT) VALUES (:I, :D)"),
                {pintPlan, QStringLiteral("Actividad %1").arg(pintPlan)});
        Ejecuta(QStringLiteral("INSERT INTO MEDICION (ID_MEDICION, ID_EQU_PLAN_ACT, MED_TIPO, VALOR_MIN, VALOR_MAX) "
                               "VALUES (:I, :P, 3, 10, 100)"),
                {pintPlan, pintPlan});
        Ejecuta(QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_EQU_PLAN_ACT, "
                               "PROXIMA_ACT_FC, PERIODICIDAD, ES_ALERTA_AUTO) VALUES (:F, :E, :P, :A, :R, 0)"),
                {pvarFuente, pintPlan + 1000, pintPlan, AHORA.addSecs(-3600),
                 QDateTime(QDate(1899, 12, 30), QTime(1, 0))});
    }
    // A link to the staging table (external id "S-<plan>") and one staged reading of the day.
    void LigaIntercambio(qint64 pintPlan, double pdblValor, QTime pHora)
    {
        Liga(pintPlan, TFuentesExtBD::ID_FUENTE_EN_QZ);
        const QString ustId = QStringLiteral("S-%1").arg(pintPlan);
        Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET VALOR_ID_EXTERNO = :V WHERE ID_EQU_PLAN_ACT = :P"),
                {ustId, pintPlan});
        Ejecuta(QStringLiteral("INSERT INTO MEDICIONES_EXTERNAS (ID_EQUIPO, ID_EQU_PLAN_ACT, FC_MEDI, MEDI, "
                               "ID_EXTERNO, TIPO_ORIGEN) VALUES (:E, :P, :F, :M, :I, 1)"),
                {pintPlan + 1000, pintPlan, QDateTime(QDate(2026, 12, 19), pHora), pdblValor, ustId});
    }
    // A temperature input of a tracker on the GPS platform.
    void LigaGps(qint64 pintPlan, const QString &pustRastreador)
    {
        Liga(pintPlan, {});
        Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET TABLA_PAGINA = 'flota', CAMPO_ID_EXTERNO = 'secreta', "
                               "CAMPO_DT_LECT_MED = '', CAMPO_LECT_MED = :R, VALOR_ID_EXTERNO = '', "
                               "ID_TIPO_MEDICION = 2 WHERE ID_EQU_PLAN_ACT = :P"),
                {pustRastreador, pintPlan});
    }
    QList<QVariantList> Filas(const QString &pustSQL) { return FilasPrueba(m, pustSQL); }
    void Fuente(qint64 pintId, int pintMotor)
    {
        Ejecuta(QStringLiteral("INSERT INTO FUENTES_EXTERNAS (ID_FUENTES_EXTERNAS, PROVEEDOR_BD_CONEXIONES) "
                               "VALUES (:I, :P)"),
                {pintId, pintMotor});
    }

    std::unique_ptr<TProcesaBases> Crea(TReceptor &pReceptor, const TDatConxBD &pDatos, int pintPausaMs = 60000)
    {
        auto h = std::make_unique<TProcesaBases>(pDatos);
        h->Reloj = [] { return AHORA; };
        h->intPausaMs = pintPausaMs;
        QObject::connect(
            h.get(), &TProcesaBases::EnviaLog, &pReceptor,
            [&pReceptor](const QStringList &l) { pReceptor.lstEntregas.append(l); }, Qt::QueuedConnection);
        return h;
    }
    // Starts a thread, waits for its first delivery, stops it and takes the last one.
    QList<QStringList> UnaPasada()
    {
        TReceptor r;
        auto h = Crea(r, base->datos);
        h->start();
        EXPECT_TRUE(Espera([&r] { return !r.lstEntregas.isEmpty(); }));
        h->Detener();
        EXPECT_TRUE(h->wait(10000));
        QCoreApplication::processEvents();
        return r.lstEntregas;
    }
    // The lines of a pass with due links up to the separator that opens them: both
    // connect steps, pintPlataformas GPS accounts and no external database connected.
    static QStringList Conexiones(int pintPlataformas)
    {
        const QString ustEstampa = "*    " + Estampa();
        const QString ustConexion(66, QLatin1Char('*'));
        return {SEPARADOR,
                "* Procesando mediciones de: " + ACCESO + "(" + Estampa() + ")",
                ustConexion,
                "* Conectando con plataformas de rastreo GPS. (" + Estampa() + ")",
                ustEstampa,
                QStringLiteral("*    Conectado con %1 plataformas de rastreo GPS.").arg(pintPlataformas),
                ustConexion,
                "* Conectando con fuentes externas. (" + Estampa() + ")",
                ustEstampa,
                "*    Conectado con 0 fuentes externas.",
                SEPARADOR};
    }
    // The lines after the separator that opens the links.
    static QStringList LineasDeLigas(const QStringList &pLineas)
    {
        return pLineas.mid(pLineas.lastIndexOf(SEPARADOR) + 1);
    }

    static inline TBase *plantilla = nullptr;
    static inline bool bolPlantillaLista = false;
    TServidorHttpFalso plataforma{Plataforma};
    QTemporaryDir dirIni;
    std::unique_ptr<TBase> base;
    TfrmModDatos m;
};

class Hilo : public HiloFb, public ::testing::WithParamInterface<bool>
{
protected:
    bool EsMaria() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Motores, Hilo, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "Firebird"; });

TEST_P(Hilo, SinLigasPendientesUnaEntregaConLasLineasDeLaPasada)
{
    // Not due: later, already taken by a unit, no next time.
    Liga(1, {});
    Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET PROXIMA_ACT_FC = :A"), {AHORA.addSecs(60)});
    Liga(2, {});
    Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET ID_CAT_PLAN_UNI = 4 WHERE ID_EQU_PLAN_ACT = 2"));
    Liga(3, {});
    Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET PROXIMA_ACT_FC = NULL WHERE ID_EQU_PLAN_ACT = 3"));

    const QList<QStringList> e = UnaPasada();
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0],
              (QStringList{SEPARADOR, "* Abriendo conexion con base de datos: " + ACCESO + "(" + Estampa() + ")",
                           "*    Ok", SEPARADOR, "* Procesando mediciones de: " + ACCESO + "(" + Estampa() + ")",
                           "*    No existen conexiones externas pendientes de ser procesadas automáticamente",
                           "*    " + Estampa()}));
}

TEST_P(Hilo, UnaPasadaRegistraLasLecturasDeCadaFuenteYUnaLigaFallidaNoDetieneLasDemas)
{
    LigaIntercambio(1, 21.5, QTime(3, 0));
    Liga(2, 777); // no FUENTES_EXTERNAS row
    // Text file.
    QTemporaryDir dirArchivo;
    QFile csv(dirArchivo.filePath(QStringLiteral("lecturas.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Fecha,Sensor,Lectura\n" + QLocale().toString(QDate(2026, 12, 19), QLocale::ShortFormat).toUtf8()
              + " 04:30,T-9,47.25\n");
    csv.close();
    Ejecuta(QStringLiteral("INSERT INTO FUENTES_EXTERNAS (ID_FUENTES_EXTERNAS, PROVEEDOR_BD_CONEXIONES, "
                           "SERVIDOR_BD_CONEXIONES, NOMBRE_BD_CONEXIONES) VALUES (60, 51, :S, 'lecturas.csv')"),
            {dirArchivo.path() + QLatin1Char('/')});
    Liga(3, 60);
    Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET CAMPO_ID_EXTERNO = 'Sensor', CAMPO_DT_LECT_MED = 'Fecha', "
                           "CAMPO_LECT_MED = 'Lectura', VALOR_ID_EXTERNO = 'T-9' WHERE ID_EQU_PLAN_ACT = 3"));
    LigaGps(4, QStringLiteral("100"));

    const QList<QStringList> e = UnaPasada();
    ASSERT_EQ(e.size(), 1);
    const QString ustEstampa = "*    " + Estampa();
    EXPECT_EQ(e[0].mid(3),
              (Conexiones(1) + QStringList{"* Procesando medición: Actividad 1", "* Equipo: Equipo 1", ustEstampa,
                                          "*    OK", "* Procesando medición: Actividad 2", "* Equipo: Equipo 2",
                                          ustEstampa, "*    Error: No existe la fuente externa 777.",
                                          "* Procesando medición: Actividad 3", "* Equipo: Equipo 3", ustEstampa,
                                          "*    OK", "* Procesando medición: Actividad 4", "* Equipo: Equipo 4",
                                          ustEstampa, "*    OK"}))
        << e[0].join('\n').toStdString();

    const auto med = Filas(QStringLiteral("SELECT ID_EQU_PLAN_ACT, ID_EQUIPO, MEDI, FC_MEDI FROM MEDICION_EQU "
                                          "ORDER BY ID_EQU_PLAN_ACT"));
    ASSERT_EQ(med.size(), 3);
    const std::tuple<qint64, double, QTime> esperadas[] = {
        {1, 21.5, QTime(3, 0)}, {3, 47.25, QTime(4, 30)}, {4, 13.5, QTime(4, 10, 5)}};
    for (int i = 0; i < 3; ++i) {
        const auto &[intPlan, dblValor, hora] = esperadas[i];
        EXPECT_EQ(med[i][0].toLongLong(), intPlan);
        EXPECT_EQ(med[i][1].toLongLong(), intPlan + 1000);
        EXPECT_DOUBLE_EQ(med[i][2].toDouble(), dblValor);
        EXPECT_EQ(med[i][3].toDateTime(), QDateTime(QDate(2026, 12, 19), hora));
    }
    // The registered links move by their period; the failed one stays due.
    const auto ligas =
        Filas(QStringLiteral("SELECT ID_EQU_PLAN_ACT, PROXIMA_ACT_FC FROM LIGA_FUENTE_EXT ORDER BY ID_EQU_PLAN_ACT"));
    ASSERT_EQ(ligas.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ligas[i][1].toDateTime(), AHORA.addSecs(i == 1 ? -3600 : 3600)) << i;
}

TEST_P(Hilo, SoloUnaLigaDeLaTablaDeIntercambioCorrenAmbosPasosDeConexion)
{
    LigaIntercambio(1, 95.5, QTime(4, 0));

    const QList<QStringList> e = UnaPasada();
    ASSERT_EQ(e.size(), 1);
    const QString ustEstampa = "*    " + Estampa();
    EXPECT_EQ(e[0].mid(3),
              (Conexiones(0) + QStringList{"* Procesando medición: Actividad 1", "* Equipo: Equipo 1", ustEstampa,
                                          "*    OK"}))
        << e[0].join('\n').toStdString();
}

TEST_P(Hilo, SoloLigasGpsElPasoDeFuentesExternasTerminaTrasSuCabecera)
{
    LigaGps(1, QStringLiteral("100"));
    const QList<QStringList> e = UnaPasada();
    ASSERT_EQ(e.size(), 1);
    const QStringList l = e[0];
    const qsizetype i = l.indexOf("* Conectando con fuentes externas. (" + Estampa() + ")");
    ASSERT_GT(i, 0) << l.join('\n').toStdString();
    EXPECT_EQ(l[i - 1], QString(66, QLatin1Char('*')));
    EXPECT_EQ(l[i + 1], SEPARADOR);
    EXPECT_TRUE(l.contains("*    Conectado con 1 plataformas de rastreo GPS."));
}

TEST_P(Hilo, MotorDesconocidoSeOmiteYUnaLigaFallidaNoDetieneLasDemas)
{
    Fuente(50001, INT_PRV_BD_ACCESS);
    Fuente(50002, 8);
    Liga(1, 50001);
    Liga(2, 777); // no FUENTES_EXTERNAS row
    Liga(3, 50002);

    const QList<QStringList> e = UnaPasada();
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(LineasDeLigas(e[0]),
              (QStringList{"* Procesando medición: Actividad 1", "* Equipo: Equipo 1",
                           "* Procesando medición: Actividad 2", "* Equipo: Equipo 2", "*    " + Estampa(),
                           "*    Error: No existe la fuente externa 777.", "* Procesando medición: Actividad 3",
                           "* Equipo: Equipo 3"}))
        << e[0].join('\n').toStdString();
}

TEST_P(Hilo, ErrorDeLaPasadaMuestraElErrorDeSuConsultaYSigue)
{
    Ejecuta(QStringLiteral("DROP TABLE LIGA_FUENTE_EXT"));
    m.CierraConexiones();

    TReceptor r;
    auto h = Crea(r, base->datos, 50);
    h->start();
    QThread::msleep(400);
    h->Detener();
    ASSERT_TRUE(h->wait(10000));
    QCoreApplication::processEvents();
    // Every pass is delivered, failed or not, and shows its query's own error.
    ASSERT_GE(r.lstEntregas.size(), 2);
    const QStringList l = r.lstEntregas[0];
    ASSERT_EQ(l.size(), 7) << l.join('\n').toStdString();
    EXPECT_EQ(l.mid(3, 3), (QStringList{SEPARADOR, "* Procesando mediciones de: " + ACCESO + "(" + Estampa() + ")",
                                        "*    " + Estampa()}));
    EXPECT_TRUE(l[6].startsWith("*    Error: ") && l[6].contains("LIGA_FUENTE_EXT", Qt::CaseInsensitive))
        << l[6].toStdString();
    // The next pass, after the pause, fails the same way.
    EXPECT_EQ(r.lstEntregas[1], l.mid(3));
}

TEST_P(Hilo, PrimeraConexionFallidaTerminaSinPasada)
{
    TDatConxBD datos = base->datos;
    datos.ustNombreBaseDatos += QStringLiteral("_no_existe");
    TReceptor r;
    auto h = Crea(r, datos);
    h->start();
    ASSERT_TRUE(h->wait(30000)); // ends by itself
    QCoreApplication::processEvents();
    ASSERT_EQ(r.lstEntregas.size(), 1);
    const QStringList l = r.lstEntregas[0];
    ASSERT_EQ(l.size(), 5) << l.join('\n').toStdString();
    EXPECT_EQ(l.mid(0, 4), (QStringList{SEPARADOR,
                                        "* Abriendo conexion con base de datos: " + ACCESO + "(" + Estampa() + ")",
                                        "*    Ok", "*    " + Estampa()}));
    EXPECT_TRUE(l[4].startsWith("*    Error: ") && l[4].size() > 12) << l[4].toStdString();
}

TEST_F(HiloFb, UnErrorAlLeerLasLigasPendientesNoRegistraNinguna)
{
    for (qint64 plan : {1, 2}) {
        Liga(plan, TFuentesExtBD::ID_FUENTE_EN_QZ);
        Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET VALOR_ID_EXTERNO = :V WHERE ID_EQU_PLAN_ACT = :P"),
                {QStringLiteral("S-%1").arg(plan), plan});
        Ejecuta(QStringLiteral("INSERT INTO MEDICIONES_EXTERNAS (ID_EQUIPO, ID_EQU_PLAN_ACT, FC_MEDI, MEDI, ID_EXTERNO, "
                               "TIPO_ORIGEN) VALUES (:E, :P, :F, 21.5, :V, 1)"),
                {plan + 1000, plan, QDateTime(QDate(2026, 12, 19), QTime(3, 0)), QStringLiteral("S-%1").arg(plan)});
    }
    // The second due link fails when its row is fetched, after the first one came.
    Ejecuta(QStringLiteral("ALTER TABLE LIGA_FUENTE_EXT ADD ROTA COMPUTED BY (CAST(CAMPO_ID_EXTERNO AS INTEGER))"));
    Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET CAMPO_ID_EXTERNO = 'x' WHERE ID_EQU_PLAN_ACT = 2"));

    const QList<QStringList> e = UnaPasada();
    ASSERT_EQ(e.size(), 1);
    const QStringList l = e[0];
    ASSERT_EQ(l.size(), 7) << l.join('\n').toStdString();
    EXPECT_TRUE(l[6].startsWith("*    Error: ") && l[6].contains("conversion error")) << l[6].toStdString();
    EXPECT_TRUE(Filas(QStringLiteral("SELECT ID_MEDICION_EQU FROM MEDICION_EQU")).isEmpty());
    for (const QVariantList &liga : Filas(QStringLiteral("SELECT PROXIMA_ACT_FC FROM LIGA_FUENTE_EXT")))
        EXPECT_EQ(liga[0].toDateTime(), AHORA.addSecs(-3600));
}

TEST(HiloSinServidor, DetenidoMientrasConectaTerminaAlVencerElIntento)
{
    TAjustesTemporales ajustes("[Conexion]\nTiempoConexionSeg=2\nTiempoLecturaSeg=2\n");
    // Accepts the connection and never answers.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    TDatConxBD datos;
    datos.ustNombreServidor = QStringLiteral("127.0.0.1:%1").arg(mudo.serverPort());
    datos.ustNombreBaseDatos = QStringLiteral("base");
    datos.ustUsuarioBD = QStringLiteral("u");
    datos.intProveBaseDatos = INT_PRV_BD_MARIA;
    datos.ustNombreAcceso = ACCESO;
    TProcesaBases h(datos);
    h.start();
    QThread::msleep(200);
    h.Detener();
    // A guard against a hang, not a measure.
    EXPECT_TRUE(h.wait(30000));
}

TEST_F(HiloFb, TresHilosEnSuPausaTerminanAlSerAvisados)
{
    // A pause of a day: a thread that ends was woken by the stop, not by its pause.
    TReceptor r[3];
    std::unique_ptr<TProcesaBases> h[3];
    for (int i = 0; i < 3; ++i) {
        h[i] = Crea(r[i], base->datos, 24 * 3600 * 1000);
        h[i]->start();
    }
    for (const TReceptor &x : r)
        ASSERT_TRUE(Espera([&x] { return !x.lstEntregas.isEmpty(); }));
    for (auto &x : h)
        x->Detener();
    // Only a guard against a hang.
    for (auto &x : h)
        EXPECT_TRUE(x->wait(60000));
}

} // namespace
