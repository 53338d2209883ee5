/*
 * Exercises a GPS tracking client end to end over local HTTP: a scripted fake server plays the
 * platform, and a fake worker object collects the log lines and measurements the client hands
 * back. A typical test scripts the answers per path, runs the connection step, which logs in once
 * per distinct key and keeps a session hash, and then the reading step, which uses that hash to
 * fetch a tracker's data and register a value. The fixture writes a settings file that points at
 * the fake server and builds a new client before each test. The client keeps hashes between
 * passes, so tests clear the log, records or requests between steps to see just the next step's
 * effect.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include "IHiloMediciones.h"
#include "QZDataSet.h"
#include "QZPruebas.h"
#include "QZServidorHttpFalso.h"
#include "QZSettings.h"
#include "TClienteNavixy.h"
#include "modPublicTab.h"

namespace {

// The same instant as THiloFalso::Ahora(), as fixed text. Whole log lines are compared, so the
// stamp in them must not depend on the real clock.
const QString ESTAMPA = QStringLiteral("19/12/2026 05:00");
// The first line the connection step logs. Its length counts, because the tests compare it whole.
const QString SEPARADOR = QString(66, QLatin1Char('*'));

// One call of registraMedicion as it arrived. The fields stand in the order of that method's
// parameters because the record is filled by position; several neighbours share a type, so a swap
// here would still compile and put values under the wrong names.
struct TRegistro
{
    qint64 intEquipo, intPlanAct;
    TDateTime dtFecha;
    double dblValor;
    qint16 intTipoMed, intPorcentaje, intOrigen, intAlerta;
    double dblMin, dblMax;
    TDateTime dtPeriodo;
    QString ustExtra;
};

// Stands in for the worker that owns the client. It answers with fixed values and keeps what it is
// told, so a test can read the client's effects from lstLog, lstValidados and lstRegistros.
class THiloFalso : public IHiloMediciones
{
public:
    void AgregaLog(const QString &pustLinea) override { lstLog.append(pustLinea); }
    QString EstampaTiempo() const override { return ESTAMPA; }
    // The date window is measured from this clock: with a margin of 48 hours the last accepted
    // reading is 2026-12-21 05:00:00, whatever day the tests run.
    QDateTime Ahora() const override { return QDateTime(QDate(2026, 12, 19), QTime(5, 0)); }
    bool validaTipoMed(qint16 pintTipoMed, double pdblValor) override
    {
        // Noted before answering, so a value that bolAcepta refuses still shows up here.
        lstValidados.append({pintTipoMed, pdblValor});
        return bolAcepta;
    }
    bool registraMedicion(qint64 e, qint64 p, TDateTime f, double v, qint16 t, qint16 pc, qint16 o, qint16 a,
                          double mi, double ma, TDateTime pe, const QString &x) override
    {
        // Stored whatever bolRegistra says. A registration that reports failure therefore still
        // counts as one record, which tells "tried and failed" apart from "not tried".
        lstRegistros.append({e, p, f, v, t, pc, o, a, mi, ma, pe, x});
        return bolRegistra;
    }

    QStringList lstLog;
    QList<std::pair<qint16, double>> lstValidados;
    QList<TRegistro> lstRegistros;
    // Both switches start as success; a test turns one off to make the client meet a refused value
    // or a failed registration.
    bool bolAcepta = true;
    bool bolRegistra = true;
};

// Answers per path ("/v2/user/auth?"): queued answers one by one, the last one for good.
class TGuion
{
public:
    // Replaces whatever was queued for the path, including a last answer that was being repeated,
    // so a test can change the script between two passes.
    void Pon(const QByteArray &pbytRuta, QList<TRespuestaHttp> pRespuestas)
    {
        QMutexLocker bloqueo(&FMutex);
        FRespuestas[pbytRuta] = std::move(pRespuestas);
    }
    // Called by the fake server for a request. The lock is needed because the server answers
    // outside the test's thread: the worker-thread test gets its answers while the main thread is
    // blocked.
    TRespuestaHttp Responde(const TPeticionHttp &pPeticion)
    {
        QMutexLocker bloqueo(&FMutex);
        // operator[] adds an empty list for a path without a script, which then falls into the 404
        // below. A call the test did not expect thus gets a refusal instead of hanging.
        QList<TRespuestaHttp> &lista = FRespuestas[pPeticion.bytRuta];
        if (lista.isEmpty())
            return {404, R"({"success":false,"status":{"code":1,"description":"Unknown path"}})"};
        // With {bad, good} queued, the first request takes bad and leaves one entry; the second
        // and later requests get good, which stays in the list.
        return lista.size() > 1 ? lista.takeFirst() : lista.first();
    }

private:
    QMutex FMutex;
    QMap<QByteArray, QList<TRespuestaHttp>> FRespuestas;
};

// Wraps a body as an answer, with 200 unless told otherwise. Refusals pass 400 or 403 together
// with a JSON body, since the client is expected to read the description from those too.
TRespuestaHttp Json(const QByteArray &pbytCuerpo, int pintEstado = 200) { return {pintEstado, pbytCuerpo}; }

// These are compared with the request's path as a whole, so the trailing "?" of the login path is
// part of the match. Without it neither the script nor PeticionesA would find the logins.
const QByteArray AUTH = "/v2/user/auth?";
const QByteArray LECTURAS = "/v2/tracker/readings/list";
const QByteArray ENTRADAS = "/v2/tracker/get_inputs";

// One row of the links dataset in readable terms. The defaults describe a working temperature
// link, so a test changes just the field it is about. Two links share a login when id, login,
// password and date column text are equal; the tracker does not count.
struct TLiga
{
    QString ustValorId = QStringLiteral("1");
    QString ustLogin = QStringLiteral("flota@example.com");
    QString ustContrasenia = QStringLiteral("secreta");
    QString ustColFecha = QStringLiteral("x");
    QString ustRastreador = QStringLiteral("4711");
    // Kind of reading to fetch: in these tests 2 reads a temperature, 3 the engine check state,
    // and 1 finds nothing. It is separate from the MED_TIPO given to Medicion, which is the type
    // that ends up in the record.
    int intTipo = 2;
};

// Common ground for the tests: server, script, settings, fake worker and client, plus helpers that
// run the two steps with little text.
class ClienteNavixy : public ::testing::Test
{
protected:
    void SetUp() override { Configura(1); }
    // The settings path is set on the class and not on an object, so it would outlast the test and
    // its temporary directory if it were not reset here.
    void TearDown() override { TQZInstalacion::AsignaRutaArchivo({}); }

    // Writes a settings file and replaces FCliente with one built from it. The new client has no
    // hashes, so a test also calls this to force a fresh login. An empty pustBase means the
    // fixture's own server. The ASSERT leaves just this function, before the old client is
    // replaced.
    void Configura(double pdblSegundos, const QString &pustBase = {})
    {
        // A new file each time: QSettings may keep a file it read within the same second.
        const QString ustRuta = FDir.filePath(QStringLiteral("QZInstalacion%1.ini").arg(++FintArchivos));
        QFile archivo(ustRuta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write("[Navixy]\nUrlBase=" + (pustBase.isEmpty() ? FServidor.UrlBase() + "/v2" : pustBase).toUtf8()
                      + "\nTiempoEsperaSeg=" + QByteArray::number(pdblSegundos) + "\n");
        archivo.close();
        // Must come before the client is built, so that its constructor already finds this file
        // and not the previous one.
        TQZInstalacion::AsignaRutaArchivo(ustRuta);
        FCliente = std::make_unique<TClienteNavixy>(FHilo, FCampos);
    }

    // The links dataset with one row per link, standing on the first one.
    static TQZDataSet Ligas(std::initializer_list<TLiga> pLigas)
    {
        TQZDataSet d;
        // The first column gets no value in the rows below; the others are filled from TLiga or
        // with the fixed ids 7 and 70, which the temperature test expects back in the record.
        d.AgregaCampo(QStringLiteral("ID_FUENTES_EXTERNAS"), TQZTipoCampo::Integer);
        d.AgregaCampo(QStringLiteral("ID_EQUIPO"), TQZTipoCampo::Integer);
        d.AgregaCampo(QStringLiteral("ID_EQU_PLAN_ACT"), TQZTipoCampo::Integer);
        for (const char *pTexto : {"TABLA_PAGINA", "CAMPO_ID_EXTERNO", "CAMPO_DT_LECT_MED", "CAMPO_LECT_MED", "VALOR_ID_EXTERNO"})
            d.AgregaCampo(QString::fromLatin1(pTexto), TQZTipoCampo::WideString, 510);
        d.AgregaCampo(QStringLiteral("ID_TIPO_MEDICION"), TQZTipoCampo::Integer);
        for (const TLiga &l : pLigas) {
            d.Append();
            d.AsignaValor(QStringLiteral("ID_EQUIPO"), qint64(7));
            d.AsignaValor(QStringLiteral("ID_EQU_PLAN_ACT"), qint64(70));
            // The text columns carry login data under other names: TABLA_PAGINA holds the login,
            // CAMPO_ID_EXTERNO the password and CAMPO_LECT_MED the tracker id. CAMPO_DT_LECT_MED
            // takes no part in the requests here but is the last piece of the login key.
            d.AsignaValor(QStringLiteral("TABLA_PAGINA"), l.ustLogin);
            d.AsignaValor(QStringLiteral("CAMPO_ID_EXTERNO"), l.ustContrasenia);
            d.AsignaValor(QStringLiteral("CAMPO_DT_LECT_MED"), l.ustColFecha);
            d.AsignaValor(QStringLiteral("CAMPO_LECT_MED"), l.ustRastreador);
            d.AsignaValor(QStringLiteral("VALOR_ID_EXTERNO"), l.ustValorId);
            d.AsignaValor(QStringLiteral("ID_TIPO_MEDICION"), qint64(l.intTipo));
        }
        // Appending leaves the dataset on the last row, so it is moved back; the reading step is
        // handed the dataset as it stands.
        d.First();
        return d;
    }

    // Runs the connection step over the given links. It writes to the log itself, so tests that
    // check the reading step's lines clear the log after calling it.
    void Conecta(std::initializer_list<TLiga> pLigas)
    {
        TQZDataSet d = Ligas(pLigas);
        FCliente->preparaConexApi(d);
    }

    // A one-row dataset that describes the measurement wanted: its type and the limits that are
    // copied into the record. The row just appended stays current.
    static TQZDataSet Medicion(int pintTipo, double pdblMin = 10, double pdblMax = 40)
    {
        TQZDataSet d;
        d.AgregaCampo(QStringLiteral("MED_TIPO"), TQZTipoCampo::Integer);
        d.AgregaCampo(QStringLiteral("VALOR_MIN"), TQZTipoCampo::Float);
        d.AgregaCampo(QStringLiteral("VALOR_MAX"), TQZTipoCampo::Float);
        d.Append();
        d.AsignaValor(QStringLiteral("MED_TIPO"), qint64(pintTipo));
        d.AsignaValor(QStringLiteral("VALOR_MIN"), pdblMin);
        d.AsignaValor(QStringLiteral("VALOR_MAX"), pdblMax);
        return d;
    }

    // Runs the reading step for one link with a percentage of 10, origin 0 and a period of one
    // hour, written as 1/24 because the period is in days. Procesa({}) means the default link.
    void Procesa(const TLiga &l, int pintMedTipo = 2)
    {
        FCliente->procesaFuenteExtAPI(Ligas({l}), {}, Medicion(pintMedTipo), 10, 0, 1.0 / 24);
    }

    // The received requests for exactly this path, in order of arrival, so that last() is the
    // newest. LimpiaPeticiones starts the count again.
    QList<TPeticionHttp> PeticionesA(const QByteArray &pbytRuta) const
    {
        QList<TPeticionHttp> lst;
        for (const TPeticionHttp &p : FServidor.Peticiones())
            if (p.bytRuta == pbytRuta)
                lst.append(p);
        return lst;
    }

    // Scripts a login that succeeds with this hash for as many logins as follow. The hash goes
    // into the JSON text as it is, so it must hold no quotes or backslashes.
    void ConHash(const QByteArray &pbytHash = "h1")
    {
        FGuion.Pon(AUTH, {Json(R"({"success":true,"hash":")" + pbytHash + "\"}")});
    }

    // The order of these members matters. The server's handler uses FGuion, so the script must be
    // built before the server and destroyed after it; FCliente comes last so that it goes before
    // the worker object it logs to.
    TGuion FGuion;
    TServidorHttpFalso FServidor{[this](const TPeticionHttp &p) { return FGuion.Responde(p); }};
    QTemporaryDir FDir;
    int FintArchivos = 0;
    TCampos_QZ FCampos;
    THiloFalso FHilo;
    std::unique_ptr<TClienteNavixy> FCliente;
};

TEST_F(ClienteNavixy, DefaultsAreHttpsWithVersionPathAndThirtySeconds)
{
    // The file does not exist in the temporary directory, so no setting is found and the client
    // falls back on its defaults. A second client is needed because FCliente was built from the
    // fixture's file.
    TQZInstalacion::AsignaRutaArchivo(FDir.filePath(QStringLiteral("ninguno.ini")));
    TClienteNavixy cliente(FHilo, FCampos);
    EXPECT_EQ(cliente.UrlBase().scheme(), QStringLiteral("https"));
    EXPECT_TRUE(cliente.UrlBase().path().endsWith(QLatin1String("/v2")));
    EXPECT_EQ(cliente.TiempoEsperaMs(), 30000);
}

TEST_F(ClienteNavixy, PlatformDates)
{
    // Converting back to QDateTime compares calendar fields exactly and avoids comparing the
    // floating-point TDateTime.
    EXPECT_EQ(TDateTimeAQDateTime(TClienteNavixy::FechaJsonNavixy(QStringLiteral("2024-03-05 07:08:09"))),
              QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    // A time inside a daylight-saving gap of some zone is still the wall-clock time.
    EXPECT_EQ(TDateTimeAQDateTime(TClienteNavixy::FechaJsonNavixy(QStringLiteral("2024-03-31 02:30:00"))),
              QDateTime(QDate(2024, 3, 31), QTime(2, 30)));
    // Several of these have the right 19 characters, such as "2024-03-05 07:8:09 " and
    // "+2024-03-09 10:00:0", so checking the length is not enough. Others have the right shape but
    // name no real moment: month 13, 29 February of a common year, hour 24.
    for (const char *pMala : {"", "2024-03-05", "2024-3-05 07:08:09", "2024-03-05 07:08:9", "2024-13-01 00:00:00",
                              "2023-02-29 10:00:00", "2024-03-05 24:00:00", "abcd-ef-gh ij:kl:mn", "2024-03-05 07:8:09 ",
                              // Nothing but the platform's own form: no other separators, zone or text after it.
                              "2024/12/31T23.59.58.750", "2024-03-09T10:00:00Z", "2024-03-09T10:00:00",
                              "2024-03-09 10:00:00Z", "2024-03-09 10:00:00 ", "+2024-03-09 10:00:0"}) {
        SCOPED_TRACE(pMala);
        EXPECT_THROW(TClienteNavixy::FechaJsonNavixy(QString::fromLatin1(pMala)), EQZError);
    }
}

TEST_F(ClienteNavixy, LoginSendsTheFormOncePerKeyAndKeepsTheHash)
{
    ConHash();
    TLiga a;
    // Holds the characters that form encoding must escape (&, =, +, space, ñ, %) and also "||",
    // the separator of the login key, to show that the password reaches the server unchanged.
    a.ustContrasenia = QStringLiteral("p&s=+ ñ%||x");
    TLiga b = a; // same key (login, password, date column text); another tracker
    b.ustRastreador = QStringLiteral("4712");
    TLiga c = a;
    c.ustValorId = QStringLiteral("2"); // differs only in VALOR_ID_EXTERNO
    Conecta({a, b, c});

    const QList<TPeticionHttp> logins = PeticionesA(AUTH);
    // Three links but two keys: a and b differ just in the tracker and share one login, while c
    // has another VALOR_ID_EXTERNO and needs its own.
    ASSERT_EQ(logins.size(), 2);
    for (const TPeticionHttp &p : logins) {
        EXPECT_EQ(p.bytMetodo, "POST");
        EXPECT_EQ(p.mapEncabezados.value("content-type"), "application/x-www-form-urlencoded");
        const QMap<QString, QString> form = p.Formulario();
        EXPECT_EQ(form.keys(), (QStringList{QStringLiteral("login"), QStringLiteral("password")}));
        EXPECT_EQ(form.value(QStringLiteral("login")), a.ustLogin);
        EXPECT_EQ(form.value(QStringLiteral("password")), a.ustContrasenia);
    }
    ASSERT_EQ(FCliente->arrConexionesApi().size(), 2);
    // The key is id, login, password and date column text joined by "||". The extra "||" in the
    // middle belongs to the password and is not escaped.
    EXPECT_EQ(FCliente->arrConexionesApi()[0].ustDatosConexion,
              QStringLiteral("1||flota@example.com||p&s=+ ñ%||x||x"));
    EXPECT_EQ(FCliente->arrConexionesApi()[0].ustHashActivo, QStringLiteral("h1"));
    EXPECT_EQ(FHilo.lstLog, (QStringList{SEPARADOR, "* Conectando con plataformas de rastreo GPS. (" + ESTAMPA + ")",
                                         "*    " + ESTAMPA, "*    Conectado con 2 plataformas de rastreo GPS."}));

    // The next pass keeps both hashes and logs in nowhere.
    FServidor.LimpiaPeticiones();
    FHilo.lstLog.clear();
    Conecta({a, c});
    EXPECT_TRUE(PeticionesA(AUTH).isEmpty());
    // The count is of logins made in this pass, not of usable sessions: it reads 0 although both
    // hashes are still held.
    EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    Conectado con 0 plataformas de rastreo GPS."));
}

// "success" other than "false" is a login; a reading needs exactly "true".
TEST_F(ClienteNavixy, SuccessTests)
{
    struct Caso
    {
        const char *pExito;
        bool bolLogin;
        bool bolLectura;
    };
    // null refuses both steps, like a missing value. 1, 0 and "yes" are where the two tests part:
    // they are not "false", so the login holds, and not "true", so the reading is refused. The
    // text forms of true and false count like the JSON literals.
    const Caso casos[] = {{"true", true, true},        {R"("true")", true, true}, {"false", false, false},
                          {R"("false")", false, false}, {"null", false, false},    {"1", true, false},
                          {"0", true, false},           {R"("yes")", true, false}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.pExito);
        const QByteArray bytExito = caso.pExito;
        // One body serves both the login and the reading, with a hash, a description and a valid
        // input, so that "success" alone decides what happens.
        const QByteArray bytCuerpo = R"({"success":)" + bytExito
                                     + R"(,"hash":"h9","status":{"code":7,"description":"Wrong"},)"
                                       R"("inputs":[{"type":"temperature","update_time":"2026-12-19 04:00:00","value":21.5}]})";
        FGuion.Pon(AUTH, {Json(bytCuerpo)});
        FGuion.Pon(LECTURAS, {Json(bytCuerpo)});
        // A new client for each case; otherwise the hash from an earlier case would be kept and
        // the login under test would not take place.
        Configura(1);
        FHilo.lstLog.clear();
        FHilo.lstRegistros.clear();
        Conecta({TLiga{}});
        // A refused login still leaves an entry, with an empty hash. The indexing below relies on
        // that.
        ASSERT_EQ(FCliente->arrConexionesApi().size(), 1);
        EXPECT_EQ(FCliente->arrConexionesApi()[0].ustHashActivo, caso.bolLogin ? QStringLiteral("h9") : QString());
        if (!caso.bolLogin) {
            EXPECT_TRUE(FHilo.lstLog.contains(QStringLiteral(
                "*    Error: No fue posible conectarse con su plataforma de rastreo. Error: Wrong")));
            continue;
        }
        Procesa({});
        EXPECT_EQ(FHilo.lstRegistros.size(), caso.bolLectura ? 1 : 0);
        EXPECT_EQ(FHilo.lstLog.last(), caso.bolLectura
                                           ? QStringLiteral("*    OK")
                                           : QStringLiteral("*    Error: No fue posible conectarse con su plataforma "
                                                            "de rastreo. Error: Wrong"));
    }
    // "success" missing is "false".
    FGuion.Pon(AUTH, {Json(R"({"hash":"h9"})")});
    Configura(1);
    Conecta({TLiga{}});
    EXPECT_TRUE(FCliente->arrConexionesApi()[0].ustHashActivo.isEmpty());
}

TEST_F(ClienteNavixy, TemperatureTakesTheLastTemperatureInput)
{
    ConHash("abc");
    FGuion.Pon(LECTURAS, {Json(R"({"success":true,"inputs":[
        {"type":"temperature","update_time":"2026-12-19 03:00:00","value":18.25},
        {"type":"fuel","update_time":"2026-12-19 04:30:00","value":60},
        {"type":"temperature","update_time":"2026-12-19 04:10:05","value":"-3.5"},
        {"type":"humidity","update_time":"2026-12-19 04:20:00","value":40}]})")});
    const TLiga liga;
    Conecta({liga});
    FHilo.lstLog.clear();
    // Uses values unlike those of Procesa (15, 1, 0.5, limits -10 and 8), so the checks below show
    // that each argument reaches its own field of the record.
    FCliente->procesaFuenteExtAPI(Ligas({liga}), {}, Medicion(3, -10, 8), 15, 1, 0.5);

    const QList<TPeticionHttp> lecturas = PeticionesA(LECTURAS);
    ASSERT_EQ(lecturas.size(), 1);
    EXPECT_EQ(lecturas[0].bytMetodo, "POST");
    EXPECT_EQ(lecturas[0].Formulario(),
              (QMap<QString, QString>{{QStringLiteral("tracker_id"), QStringLiteral("4711")},
                                      {QStringLiteral("hash"), QStringLiteral("abc")}}));
    // The inputs endpoint belongs to the engine check; a temperature link must not cost a second
    // request.
    EXPECT_TRUE(PeticionesA(ENTRADAS).isEmpty());
    ASSERT_EQ(FHilo.lstRegistros.size(), 1);
    const TRegistro &r = FHilo.lstRegistros[0];
    EXPECT_EQ(r.intEquipo, 7);
    EXPECT_EQ(r.intPlanAct, 70);
    // Of the two temperature inputs the 04:10:05 one is later both in the list and in time. The
    // fuel input at 04:30 is newer still but is skipped for its type.
    EXPECT_EQ(TDateTimeAQDateTime(r.dtFecha), QDateTime(QDate(2026, 12, 19), QTime(4, 10, 5)));
    // The value was sent as the text "-3.5", so a number inside quotes is read as a number.
    EXPECT_DOUBLE_EQ(r.dblValor, -3.5);
    EXPECT_EQ(r.intTipoMed, 3);
    EXPECT_EQ(r.intPorcentaje, 15);
    EXPECT_EQ(r.intOrigen, 1);
    EXPECT_EQ(r.intAlerta, 1);
    EXPECT_DOUBLE_EQ(r.dblMin, -10);
    EXPECT_DOUBLE_EQ(r.dblMax, 8);
    EXPECT_DOUBLE_EQ(r.dtPeriodo, 0.5);
    EXPECT_TRUE(r.ustExtra.isEmpty());
    EXPECT_EQ(FHilo.lstValidados, (QList<std::pair<qint16, double>>{{3, -3.5}}));
    EXPECT_EQ(FHilo.lstLog, (QStringList{"*    " + ESTAMPA, QStringLiteral("*    OK")}));
}

TEST_F(ClienteNavixy, AReadingDatedOutsideItsWindowIsAnError)
{
    // The thread's clock reads 2026-12-19 05:00; the window runs from 2000-01-01 to 48 hours past it.
    struct Caso
    {
        const char *pFecha;
        const char *pError; // nullptr: registered
    };
    // Both ends of the window are included: midnight of 2000-01-01 and 2026-12-21 05:00:00 are
    // registered, while one second before or after them is refused. The last two fail earlier, as
    // text that is not in the platform's form, and so get another message.
    const Caso casos[] = {
        {"2026-12-19 04:10:05", nullptr},
        {"2000-01-01 00:00:00", nullptr},
        {"2026-12-21 05:00:00", nullptr},
        {"2026-12-21 05:00:01", "pasa en más de 48 horas la hora actual ([Navixy] MargenFuturoHoras)."},
        {"2099-01-01 00:00:00", "pasa en más de 48 horas la hora actual ([Navixy] MargenFuturoHoras)."},
        {"1999-12-31 23:59:59", "es anterior a 2000-01-01 ([Navixy] FechaMinima)."},
        {"0001-01-01 00:00:00", "es anterior a 2000-01-01 ([Navixy] FechaMinima)."},
        {"2024-03-09T10:00:00Z", "no es una fecha válida de la plataforma de rastreo."},
        {"2026-12-19 04:10:05 hora local", "no es una fecha válida de la plataforma de rastreo."},
    };
    ConHash();
    const TLiga liga;
    Conecta({liga});
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.pFecha);
        FGuion.Pon(LECTURAS, {Json(R"({"success":true,"inputs":[{"type":"temperature","update_time":")"
                                   + QByteArray(caso.pFecha) + R"(","value":20}]})")});
        FHilo.lstLog.clear();
        FHilo.lstRegistros.clear();
        Procesa(liga);
        if (!caso.pError) {
            ASSERT_EQ(FHilo.lstRegistros.size(), 1);
            EXPECT_EQ(TDateTimeAQDateTime(FHilo.lstRegistros[0].dtFecha),
                      QDateTime::fromString(QString::fromLatin1(caso.pFecha), QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            continue;
        }
        EXPECT_TRUE(FHilo.lstRegistros.isEmpty());
        // The stamp line and the error, with no OK after it.
        ASSERT_EQ(FHilo.lstLog.size(), 2);
        EXPECT_TRUE(FHilo.lstLog[1].startsWith(QStringLiteral("*    Error: ")));
        EXPECT_TRUE(FHilo.lstLog[1].endsWith(QString::fromUtf8(caso.pError))) << FHilo.lstLog[1].toStdString();
    }
    // The window is the installation's.
    {
        // A window from 2026-01-01 to one hour past the clock, 06:00:00. The settings must be in
        // place before the local client is built; FCliente keeps the window it was built with.
        TAjustesTemporales ajustes("[Navixy]\nUrlBase=" + FServidor.UrlBase().toUtf8()
                                   + "/v2\nFechaMinima=2026-01-01\nMargenFuturoHoras=1\n");
        TClienteNavixy cliente(FHilo, FCampos);
        EXPECT_THROW(cliente.FechaLectura(QStringLiteral("2025-12-31 23:59:59")), EQZError);
        EXPECT_THROW(cliente.FechaLectura(QStringLiteral("2026-12-19 06:00:01")), EQZError);
        EXPECT_NO_THROW(cliente.FechaLectura(QStringLiteral("2026-12-19 06:00:00")));
    }
}

TEST_F(ClienteNavixy, EngineCodesTooLongForTheColumnAreCutAtASeparatorAndWarned)
{
    QStringList lista;
    for (int i = 1; i <= 22; ++i)
        lista << QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
    const QString codigos = lista.join(QStringLiteral(", "));
    // 22 codes of 5 characters and 21 separators of 2 give 110 + 42 = 152, the number the warning
    // must show.
    ASSERT_EQ(codigos.size(), 152);
    FGuion.Pon(LECTURAS, {Json(R"({"success":true,"states":[
        {"field":"obd_mil_status","update_time":"2026-12-19 04:01:02","value":true},
        {"field":"obd_dtc_codes","update_time":"2026-12-19 04:01:00","value":")" + codigos.toUtf8() + R"("}]})")});
    FGuion.Pon(ENTRADAS, {Json(R"({"success":true,"states":{"status":true}})")});
    ConHash();
    TLiga liga;
    liga.intTipo = 3;
    Conecta({liga});
    FHilo.lstLog.clear();
    Procesa(liga, 4);
    ASSERT_EQ(FHilo.lstRegistros.size(), 1);
    const QString guardados = FHilo.lstRegistros[0].ustExtra;
    // 17 codes take 85 + 32 = 117 characters and the ellipsis makes 118. An eighteenth code would
    // bring it to 124, over the 120 that fit, so the cut falls back to the separator before it.
    EXPECT_EQ(guardados, QStringList(lista.mid(0, 17)).join(QStringLiteral(", ")) + QChar(0x2026));
    EXPECT_LE(guardados.size(), 120);
    // The warning carries the complete list, so the codes missing from the record can still be
    // found in the log. It comes with a stamp line of its own, before the usual pair.
    EXPECT_EQ(FHilo.lstLog, (QStringList{"*    " + ESTAMPA,
                                         QStringLiteral("*    Aviso: los códigos de falla del motor tienen 152 "
                                                        "caracteres y se registraron cortados: ")
                                             + codigos,
                                         "*    " + ESTAMPA, QStringLiteral("*    OK")}));
    // Codes that fit, and codes without a separator.
    EXPECT_EQ(TClienteNavixy::CodigosCabenEnInfoExtra(QString(120, u'P')), QString(120, u'P'));
    // With no separator to cut at, the text is cut by length: 119 characters and the ellipsis fill
    // the 120 exactly. At 120 characters nothing is changed.
    EXPECT_EQ(TClienteNavixy::CodigosCabenEnInfoExtra(QString(121, u'P')), QString(119, u'P') + QChar(0x2026));
}

// The worker creates the client in its own thread; nothing there needs the main thread's loop.
TEST_F(ClienteNavixy, RunsInsideAWorkerThread)
{
    ConHash();
    FGuion.Pon(LECTURAS, {Json(R"({"success":true,"inputs":[{"type":"temperature","update_time":"2026-12-19 04:00:00","value":7}]})")});
    // Removes the client made on the main thread, so that the one created inside the worker is the
    // only one in use.
    FCliente.reset();
    std::unique_ptr<QThread> hilo(QThread::create([this] {
        TClienteNavixy cliente(FHilo, FCampos);
        TQZDataSet ligas = Ligas({TLiga{}});
        cliente.preparaConexApi(ligas);
        cliente.procesaFuenteExtAPI(Ligas({TLiga{}}), {}, Medicion(2), 0, 0, 1);
    }));
    hilo->start();
    // The main thread blocks, so no answer can depend on its event loop.
    ASSERT_TRUE(hilo->wait(10000));
    // The thread has finished by now, so the fake worker's lists can be read here without a lock.
    ASSERT_EQ(FHilo.lstRegistros.size(), 1);
    EXPECT_EQ(FHilo.lstRegistros[0].dblValor, 7);
    EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    OK"));
}

TEST_F(ClienteNavixy, EngineCheckState)
{
    // One pair of answers, the readings list and the inputs, with the outcome expected: how many
    // records, their value and extra text, and the exact log of the reading step.
    struct Caso
    {
        const char *pNombre;
        QByteArray bytEstados;
        QByteArray bytEntradas;
        int intRegistros;
        double dblValor;
        QString ustExtra;
        QStringList lstLog;
    };
    // The three states carry different times so that the check on dtFecha can tell which one dates
    // the record: it must be 04:01:02, that of the MIL state, even when another state is newer.
    const QByteArray mil = R"({"field":"obd_mil_status","update_time":"2026-12-19 04:01:02","value":true})";
    const QByteArray codigos = R"({"field":"obd_dtc_codes","update_time":"2026-12-19 04:01:00","value":"P0300, P0420"})";
    const QByteArray otro = R"({"field":"obd_rpm","update_time":"2026-12-19 04:05:00","value":900})";
    const QStringList ok{"*    " + ESTAMPA, QStringLiteral("*    OK")};
    const QStringList nada{"*    " + ESTAMPA, QStringLiteral("*    No se encontraron nuevas mediciones")};
    // The MIL state decides whether there is a reading, and "status" from the inputs decides its
    // value: 1 when true, 5 when false or missing. Its own value does not count, as "mil false,
    // inputs true" gives 1. The fault codes are stored just with value 1. Refused inputs leave no
    // record and an empty log, without even the stamp line.
    const Caso casos[] = {
        {"light on", codigos + "," + mil + "," + otro, R"({"success":true,"states":{"status":true}})", 1, 1.0,
         QStringLiteral("P0300, P0420"), ok},
        {"light off at the inputs", mil + "," + codigos, R"({"success":true,"states":{"status":false}})", 1, 5.0, {}, ok},
        {"status missing", mil + "," + codigos, R"({"success":true})", 1, 5.0, {}, ok},
        {"mil false, inputs true", R"({"field":"obd_mil_status","update_time":"2026-12-19 04:01:02","value":false})",
         R"({"success":true,"states":{"status":true}})", 1, 1.0, {}, ok},
        {"inputs refused", mil + "," + codigos, R"({"success":false,"status":{"description":"x"}})", 0, 0, {}, {}},
        {"no mil state", codigos, R"({"success":true,"states":{"status":true}})", 0, 0, {}, nada},
        {"no mil state, inputs refused", otro, R"({"success":"no"})", 0, 0, {}, {}},
    };
    ConHash();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.pNombre);
        FGuion.Pon(LECTURAS, {Json(R"({"success":true,"states":[)" + caso.bytEstados + "]}")});
        FGuion.Pon(ENTRADAS, {Json(caso.bytEntradas)});
        FServidor.LimpiaPeticiones();
        FHilo.lstLog.clear();
        FHilo.lstRegistros.clear();
        TLiga liga;
        liga.intTipo = 3;
        Conecta({liga});
        // Conecta has just logged its own lines; what remains to be compared comes from Procesa.
        FHilo.lstLog.clear();
        Procesa(liga, 4);
        const QList<TPeticionHttp> entradas = PeticionesA(ENTRADAS);
        // The inputs are asked for exactly once in all the cases, including those without a MIL
        // state.
        ASSERT_EQ(entradas.size(), 1);
        EXPECT_EQ(entradas[0].Formulario(),
                  (QMap<QString, QString>{{QStringLiteral("tracker_id"), QStringLiteral("4711")},
                                          {QStringLiteral("hash"), QStringLiteral("h1")}}));
        EXPECT_EQ(FHilo.lstLog, caso.lstLog);
        ASSERT_EQ(FHilo.lstRegistros.size(), caso.intRegistros);
        if (caso.intRegistros == 1) {
            EXPECT_EQ(FHilo.lstRegistros[0].dblValor, caso.dblValor);
            EXPECT_EQ(FHilo.lstRegistros[0].ustExtra, caso.ustExtra);
            EXPECT_EQ(FHilo.lstRegistros[0].intTipoMed, 4);
            EXPECT_EQ(TDateTimeAQDateTime(FHilo.lstRegistros[0].dtFecha),
                      QDateTime(QDate(2026, 12, 19), QTime(4, 1, 2)));
        }
    }
}

TEST_F(ClienteNavixy, OtherKindsOfReadingFindNothing)
{
    ConHash();
    // A perfectly good temperature, so that finding nothing is due to the link's kind and not to
    // the data.
    FGuion.Pon(LECTURAS, {Json(R"({"success":true,"inputs":[{"type":"temperature","update_time":"2026-12-19 04:00:00","value":1}]})")});
    TLiga liga;
    liga.intTipo = 1;
    Conecta({liga});
    FHilo.lstLog.clear();
    Procesa(liga);
    EXPECT_TRUE(FHilo.lstRegistros.isEmpty());
    EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    No se encontraron nuevas mediciones"));
}

TEST_F(ClienteNavixy, RefusedValueOrFailedRegistrationLogsNoOk)
{
    ConHash();
    FGuion.Pon(LECTURAS, {Json(R"({"success":true,"inputs":[{"type":"temperature","update_time":"2026-12-19 04:00:00","value":2}]})")});
    Conecta({TLiga{}});
    FHilo.lstLog.clear();
    // First pass: the value is refused, so registraMedicion is not reached and no record appears.
    FHilo.bolAcepta = false;
    Procesa({}, 4);
    EXPECT_TRUE(FHilo.lstRegistros.isEmpty());
    FHilo.bolAcepta = true;
    FHilo.bolRegistra = false;
    Procesa({}, 4);
    // The one record is from the second pass, where registration was tried and reported failure.
    // The log stays empty over both passes: neither an OK nor an error is written by the client.
    EXPECT_EQ(FHilo.lstRegistros.size(), 1);
    EXPECT_TRUE(FHilo.lstLog.isEmpty());
}

TEST_F(ClienteNavixy, EndedSessionLogsInAgainInTheNextPass)
{
    ConHash();
    const TRespuestaHttp terminada = Json(
        R"({"success":false,"status":{"code":4,"description":"User not found or session ended"}})", 403);
    const TRespuestaHttp buena = Json(
        R"({"success":true,"inputs":[{"type":"temperature","update_time":"2026-12-19 04:00:00","value":20}]})");
    // The ended session is answered once and the good reading waits behind it. A repeat of the
    // request within the same pass would consume it and make the record check below fail.
    FGuion.Pon(LECTURAS, {terminada, buena});
    const TLiga liga;
    Conecta({liga});
    Procesa(liga);
    EXPECT_TRUE(FHilo.lstRegistros.isEmpty());
    EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    Error: No fue posible conectarse con su plataforma de "
                                                  "rastreo. Error: User not found or session ended"));
    // The hash is dropped but the entry stays, and no login is made on the spot: the count of
    // logins is still 1. The empty hash is what makes the next connection step log in again.
    EXPECT_TRUE(FCliente->arrConexionesApi()[0].ustHashActivo.isEmpty());
    EXPECT_EQ(PeticionesA(AUTH).size(), 1);

    ConHash("h2");
    Conecta({liga});
    EXPECT_EQ(PeticionesA(AUTH).size(), 2);
    EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    Conectado con 1 plataformas de rastreo GPS."));
    Procesa(liga);
    EXPECT_EQ(FHilo.lstRegistros.size(), 1);
    // The second reading must travel with the new hash, not with the one the platform ended.
    EXPECT_EQ(PeticionesA(LECTURAS).last().Formulario().value(QStringLiteral("hash")), QStringLiteral("h2"));
}

TEST_F(ClienteNavixy, OtherReadingErrorsKeepTheHash)
{
    ConHash();
    FGuion.Pon(LECTURAS, {Json(R"({"success":false,"status":{"code":201,"description":"Tracker not found"}})", 400)});
    Conecta({TLiga{}});
    Procesa({});
    EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    Error: No fue posible conectarse con su plataforma de "
                                                  "rastreo. Error: Tracker not found"));
    // Code 201 concerns the tracker and not the session, so the hash survives the error. Dropping
    // it here would cost a login per pass for a link with a wrong tracker.
    EXPECT_EQ(FCliente->arrConexionesApi()[0].ustHashActivo, QStringLiteral("h1"));
}

TEST_F(ClienteNavixy, RefusedLoginTriesOnceMoreForTheLinkAndLeavesItUnavailable)
{
    FGuion.Pon(AUTH, {Json(R"({"success":false,"status":{"code":12,"description":"Wrong user or password"}})", 403)});
    Conecta({TLiga{}});
    // A refusal does not stop the step: the summary line is still written, with a count of 0.
    EXPECT_EQ(FHilo.lstLog, (QStringList{SEPARADOR, "* Conectando con plataformas de rastreo GPS. (" + ESTAMPA + ")",
                                         "*    Error: No fue posible conectarse con su plataforma de rastreo. Error: "
                                         "Wrong user or password",
                                         "*    " + ESTAMPA, "*    Conectado con 0 plataformas de rastreo GPS."}));
    FHilo.lstLog.clear();
    Procesa({});
    // One login from the connection step and one more from the reading step, which finds the entry
    // without a hash. After the second refusal no reading is requested, as there is no hash to
    // send.
    EXPECT_EQ(PeticionesA(AUTH).size(), 2);
    EXPECT_TRUE(PeticionesA(LECTURAS).isEmpty());
    EXPECT_EQ(FHilo.lstLog, (QStringList{"*    " + ESTAMPA,
                                         QStringLiteral("*    Error: conexión con el proveedor de GPS no disponible")}));
}

TEST_F(ClienteNavixy, LinkWithoutLoginEntryIsUnavailable)
{
    // The platform would accept a login, but Conecta was not called, so there is no entry for the
    // link. The reading step does not create one and sends nothing.
    ConHash();
    Procesa({});
    EXPECT_TRUE(FServidor.Peticiones().isEmpty());
    EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    Error: conexión con el proveedor de GPS no disponible"));
}

// A bad answer is logged for its link, with no measurement; the next link still reads.
TEST_F(ClienteNavixy, TransportFailuresAreLoggedPerLink)
{
    // A faulty answer to the readings request and the exact log line it must cause.
    struct Caso
    {
        const char *pNombre;
        TRespuestaHttp respuesta;
        QString ustError;
    };
    const QString ustUrl = FServidor.UrlBase() + "/v2/tracker/readings/list";
    // The fixture's time-out is 1 second, so an answer held back for 3000 ms comes too late. The
    // first cases fail before there is a JSON object and name the address; the later ones are
    // valid objects with a field of the wrong kind and name that field or quote its text.
    const Caso casos[] = {
        {"not JSON", {200, "<html>oops</html>", "text/html"},
         "*    Error: La respuesta de la plataforma de rastreo a " + ustUrl + " no es un objeto JSON válido."},
        {"truncated JSON", {200, R"({"success":true,"inputs":[)"},
         "*    Error: La respuesta de la plataforma de rastreo a " + ustUrl + " no es un objeto JSON válido."},
        {"JSON array", {200, "[1,2]"},
         "*    Error: La respuesta de la plataforma de rastreo a " + ustUrl + " no es un objeto JSON válido."},
        {"HTTP 500", {500, "Internal failure", "text/plain"},
         "*    Error: La plataforma de rastreo respondió a " + ustUrl + " con el error HTTP 500 Internal Server Error."},
        {"slower than the time-out", {200, R"({"success":true,"inputs":[]})", "application/json", 3000},
         "*    Error: La plataforma de rastreo no respondió a " + ustUrl + " en 1 segundos."},
        {"inputs not an array", {200, R"({"success":true,"inputs":{"type":"temperature"}})"},
         QStringLiteral("*    Error: El valor JSON de \"inputs\" no es un arreglo.")},
        {"value not a number", {200, R"({"success":true,"inputs":[{"type":"temperature","update_time":"2026-12-19 04:00:00","value":"hot"}]})"},
         QStringLiteral("*    Error: El valor JSON de \"value\" no es un número.")},
        {"date text that does not fit", {200, R"({"success":true,"inputs":[{"type":"temperature","update_time":"19/12/2026","value":1}]})"},
         QStringLiteral("*    Error: \"19/12/2026\" no es una fecha válida de la plataforma de rastreo.")},
        {"description not text", {200, R"({"success":false,"status":{"description":{"a":1}}})"},
         QStringLiteral("*    Error: El valor JSON de \"status.description\" no se puede leer como texto.")},
    };
    ConHash();
    // The two links differ just in the tracker, so they share one key and the login made for mala
    // also serves buena.
    TLiga mala;
    mala.ustRastreador = QStringLiteral("1");
    TLiga buena;
    buena.ustRastreador = QStringLiteral("2");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.pNombre);
        Conecta({mala});
        FHilo.lstLog.clear();
        FHilo.lstRegistros.clear();
        FServidor.LimpiaPeticiones();
        {
            // One scripted bad answer, then good ones.
            FGuion.Pon(LECTURAS, {caso.respuesta, Json(R"({"success":true,"inputs":[{"type":"temperature",)"
                                                       R"("update_time":"2026-12-19 04:00:00","value":20}]})")});
        }
        // Takes the bad answer. If the client repeated the request it would get the good one, and
        // the check for no records would fail.
        Procesa(mala);
        EXPECT_TRUE(FHilo.lstRegistros.isEmpty());
        EXPECT_EQ(FHilo.lstLog, (QStringList{"*    " + ESTAMPA, caso.ustError}));
        Procesa(buena);
        EXPECT_EQ(FHilo.lstRegistros.size(), 1);
    }
}

// A "value" that is no number gives no reading; beside a good newest input it is only an older one.
TEST_F(ClienteNavixy, ValuesThatAreNoNumberGiveNoReading)
{
    QFile archivo(RutaFuentes() + QStringLiteral("/service/tests/data/lecturas_gps_ilegibles.json"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonDocument valores = QJsonDocument::fromJson(archivo.readAll(), &error);
    ASSERT_TRUE(valores.isArray()) << error.errorString().toStdString();
    // An empty list would let the loop below pass without testing a thing.
    ASSERT_FALSE(valores.array().isEmpty());
    // Builds an answer with two temperature inputs an hour apart, the newer one second, so that a
    // value can be placed as the old or as the current reading.
    const auto respuesta = [](const QJsonValue &pVieja, const QJsonValue &pNueva) {
        QJsonArray entradas;
        entradas.append(QJsonObject{{"type", "temperature"}, {"update_time", "2026-12-19 03:00:00"}, {"value", pVieja}});
        entradas.append(QJsonObject{{"type", "temperature"}, {"update_time", "2026-12-19 04:00:00"}, {"value", pNueva}});
        return Json(QJsonDocument(QJsonObject{{"success", true}, {"inputs", entradas}}).toJson(QJsonDocument::Compact));
    };
    ConHash();
    Conecta({TLiga{}});
    for (const QJsonValue &malo : valores.array()) {
        // Wrapped in an array because a QJsonDocument holds an array or an object, not a bare
        // value.
        SCOPED_TRACE(QJsonDocument(QJsonArray{malo}).toJson(QJsonDocument::Compact).toStdString());
        FHilo.lstLog.clear();
        FHilo.lstRegistros.clear();
        // The unreadable value is the newest. The client must report it and not fall back on the
        // good 12.5 of an hour before, which would pass off an old reading as current.
        FGuion.Pon(LECTURAS, {respuesta(12.5, malo)});
        Procesa({});
        EXPECT_TRUE(FHilo.lstRegistros.isEmpty());
        ASSERT_EQ(FHilo.lstLog.size(), 2);
        EXPECT_TRUE(FHilo.lstLog[1].startsWith(QStringLiteral("*    Error: El valor JSON de \"value\" no ")))
            << FHilo.lstLog[1].toStdString();

        FHilo.lstLog.clear();
        // The other way round: the unreadable value is the older one and must not spoil the
        // newest.
        FGuion.Pon(LECTURAS, {respuesta(malo, 12.5)});
        Procesa({});
        EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    OK"));
        ASSERT_EQ(FHilo.lstRegistros.size(), 1);
        EXPECT_EQ(FHilo.lstRegistros[0].dblValor, 12.5);
        EXPECT_EQ(TDateTimeAQDateTime(FHilo.lstRegistros[0].dtFecha), QDateTime(QDate(2026, 12, 19), QTime(4, 0)));
    }
}

// The platform's texts reach the log as one line of ours, never as lines that look like ours.
TEST_F(ClienteNavixy, PlatformTextsStayOnOneShortLine)
{
    QFile archivo(RutaFuentes() + QStringLiteral("/service/tests/data/descripcion_con_saltos.json"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray forjada = archivo.readAll();
    const QString linea = QStringLiteral("*    Error: No fue posible conectarse con su plataforma de rastreo. Error: bad "
                                         "*    OK *    Conectado con 99 plataformas  *    OK");
    // A refused login in the connection step, then a refused reading.
    FGuion.Pon(AUTH, {Json(forjada, 403), Json(R"({"success":true,"hash":"h1"})")});
    FGuion.Pon(LECTURAS, {Json(forjada, 400)});
    Conecta({TLiga{}});
    EXPECT_EQ(FHilo.lstLog, (QStringList{SEPARADOR, "* Conectando con plataformas de rastreo GPS. (" + ESTAMPA + ")", linea,
                                         "*    " + ESTAMPA, "*    Conectado con 0 plataformas de rastreo GPS."}));
    FHilo.lstLog.clear();
    Procesa({});
    EXPECT_EQ(FHilo.lstLog, (QStringList{"*    " + ESTAMPA, linea}));

    // A 5 MB description becomes 500 characters.
    const QByteArray larga = R"({"success":false,"status":{"description":")" + QByteArray(5 * 1024 * 1024, 'x') + "\"}}";
    FGuion.Pon(LECTURAS, {Json(larga, 400)});
    FHilo.lstLog.clear();
    Procesa({});
    ASSERT_EQ(FHilo.lstLog.size(), 2);
    // The limit covers the message after "*    Error: ". Its fixed beginning takes 63 characters
    // and the ellipsis 1, which leaves 436 of the description: 63 + 436 + 1 = 500.
    EXPECT_EQ(FHilo.lstLog[1], QStringLiteral("*    Error: ")
                                   + QStringLiteral("No fue posible conectarse con su plataforma de rastreo. Error: ")
                                   + QString(500 - 63 - 1, QLatin1Char('x')) + QChar(0x2026));
}

TEST_F(ClienteNavixy, UnreachablePlatformEndsTheConnectionStep)
{
    // A server is started just to obtain a port number and is gone at the end of the block, so
    // connecting to that port finds nobody listening.
    quint16 intPuerto = 0;
    {
        TServidorHttpFalso cerrado([](const TPeticionHttp &) { return TRespuestaHttp{}; });
        intPuerto = cerrado.Puerto();
    }
    Configura(5, QStringLiteral("http://127.0.0.1:%1/v2").arg(intPuerto));
    TLiga otra;
    otra.ustValorId = QStringLiteral("2");
    Conecta({TLiga{}, otra});
    // Separator, heading and error. Unlike a refused login, a failed connection ends the step
    // without the summary line.
    ASSERT_EQ(FHilo.lstLog.size(), 3) << FHilo.lstLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FHilo.lstLog[2].startsWith(QStringLiteral("*    Error: No fue posible comunicarse con la plataforma "
                                                          "de rastreo en http://127.0.0.1:")))
        << FHilo.lstLog[2].toStdString();
    // The step ended at its first login: the second key got no entry.
    EXPECT_EQ(FCliente->arrConexionesApi().size(), 1);
    FHilo.lstLog.clear();
    // The first key does have an entry, without a hash, so the reading step tries the platform
    // again and reports the connection error instead of an unavailable link.
    Procesa({});
    ASSERT_EQ(FHilo.lstLog.size(), 2);
    EXPECT_TRUE(FHilo.lstLog[1].startsWith(QStringLiteral("*    Error: No fue posible comunicarse")));
}

TEST_F(ClienteNavixy, TlsCertificatesAreVerified)
{
    const QString ustDatos = RutaFuentes() + QStringLiteral("/service/tests/data/");
    // Shares the fixture's script but speaks TLS with the test certificate, which is not among the
    // default authorities at this point.
    TServidorHttpFalso seguro([this](const TPeticionHttp &p) { return FGuion.Responde(p); },
                              ustDatos + QStringLiteral("plataforma_prueba.crt"),
                              ustDatos + QStringLiteral("plataforma_prueba.key"));
    ConHash();
    Configura(5, seguro.UrlBase() + QStringLiteral("/v2"));
    Conecta({TLiga{}});
    // The handshake fails before HTTP starts, so the login and password have not been sent. This
    // matters as much as the error in the log.
    EXPECT_TRUE(seguro.Peticiones().isEmpty());
    ASSERT_EQ(FHilo.lstLog.size(), 3);
    EXPECT_TRUE(FHilo.lstLog[2].startsWith(QStringLiteral("*    Error: No fue posible comunicarse con la plataforma "
                                                          "de rastreo en https://127.0.0.1:")))
        << FHilo.lstLog[2].toStdString();

    // Once the certificate is trusted the same server is reached.
    struct TRestaura
    {
        QSslConfiguration previa = QSslConfiguration::defaultConfiguration();
        // The default TLS configuration belongs to the whole process. Restoring it in a destructor
        // also covers an early return from a failed ASSERT, so later tests do not inherit the
        // added certificate.
        ~TRestaura() { QSslConfiguration::setDefaultConfiguration(previa); }
    } restaura;
    QSslConfiguration confiable = restaura.previa;
    confiable.addCaCertificates(QSslCertificate::fromPath(ustDatos + QStringLiteral("plataforma_prueba.crt")));
    QSslConfiguration::setDefaultConfiguration(confiable);
    // A new client is built after the default has changed, so that it starts under the new
    // configuration and without the failed entry of the first attempt.
    Configura(5, seguro.UrlBase() + QStringLiteral("/v2"));
    FHilo.lstLog.clear();
    Conecta({TLiga{}});
    // Just the login of the second attempt: the first one left no request on this server.
    EXPECT_EQ(seguro.Peticiones().size(), 1);
    EXPECT_EQ(FHilo.lstLog.last(), QStringLiteral("*    Conectado con 1 plataformas de rastreo GPS."));
}

} // namespace
