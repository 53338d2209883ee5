// GPS readings registered through the measurement routines on a main-family database
// (embedded Firebird) made by the new-database scripts, against a local fake platform.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <tuple>
#include "IHiloMediciones.h"
#include "QZDataSet.h"
#include "BaseServicioPrueba.h"
#include "QZPruebas.h"
#include "QZServidorHttpFalso.h"
#include "QZSettings.h"
#include "TClienteNavixy.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrPublico.h"
#include "modPublicTab.h"
#include "modScriptsQZ.h"

namespace {

// This is the fixed clock for the fixture. Log stamps read 19/12/2026 05:00, next-reading dates
// are counted from it, and the accepted date window is measured against it.
const QDateTime AHORA(QDate(2026, 12, 19), QTime(5, 0, 0));
// One hour before AHORA, so a link carrying this date is due. Finding it unchanged after a pass
// shows that the link was not moved forward.
const QDateTime VENCIDA(QDate(2026, 12, 19), QTime(4, 0, 0));

// The worker's side of the reader: its log, its time stamps and its measurement routines.
class THiloBD : public IHiloMediciones
{
public:
    // Only references are kept, so the routines, the data module and the log must outlive this
    // object.
    THiloBD(TProcesaBasesMedicion &pMedicion, TfrmModDatos &pModDatos, QStringList &pLog)
        : FMedicion(pMedicion), FModDatos(pModDatos), FLog(pLog)
    {
    }
    void AgregaLog(const QString &pustLinea) override { FLog.append(pustLinea); }
    // The stamp is built from the data module's clock, not the system's, which is why exact log
    // lines can be compared.
    QString EstampaTiempo() const override { return TProcesaBasesMedicion::SelloTiempo(FModDatos.Ahora()); }
    QDateTime Ahora() const override { return FModDatos.Ahora(); }
    bool validaTipoMed(qint16 t, double v) override { return FMedicion.validaTipoMed(t, v); }
    // Arguments go through unchanged to the real measurement routines, so the rows checked later
    // come from the same SQL path as the service and not from a mock.
    bool registraMedicion(qint64 e, qint64 p, TDateTime f, double v, qint16 t, qint16 pc, qint16 o, qint16 a,
                          double mi, double ma, TDateTime pe, const QString &x) override
    {
        return FMedicion.registraMedicion(e, p, f, v, t, pc, o, a, mi, ma, pe, x);
    }

private:
    TProcesaBasesMedicion &FMedicion;
    TfrmModDatos &FModDatos;
    QStringList &FLog;
};

// Gives P0001 to P0022 joined by a comma and a space: 22 codes of 5 characters plus 21 separators
// of 2 make 110 + 42 = 152 characters.
QString CodigosLargos()
{
    QStringList lista;
    for (int i = 1; i <= 22; ++i)
        lista << QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
    return lista.join(QStringLiteral(", "));
}

// The answer depends on the path and on the tracker_id of the form. A test therefore picks its
// answer by writing the tracker into the link's CAMPO_LECT_MED. A request that matches no branch
// gets a 404 with success false.
TRespuestaHttp Plataforma(const TPeticionHttp &p)
{
    const QString ustRastreador = p.Formulario().value(QStringLiteral("tracker_id"));
    // The comparison is exact and includes the final question mark. The /v2 prefix comes from the
    // UrlBase written in SetUp.
    if (p.bytRuta == "/v2/user/auth?")
        return {200, R"({"success":true,"hash":"h-1"})"};
    // 33.456 has more decimals than MEDI keeps and lies above the maximum of 30 used for this
    // link, so one reading exercises both rounding and the alert.
    if (p.bytRuta == "/v2/tracker/readings/list" && ustRastreador == QLatin1String("100"))
        return {200, R"({"success":true,"inputs":[
            {"type":"temperature","update_time":"2026-12-19 04:10:05","value":33.456}]})"};
    // The codes carry single quotes and a backslash to show that they reach the database intact.
    // In this raw string the double backslash is JSON's escape for a single one.
    if (p.bytRuta == "/v2/tracker/readings/list" && ustRastreador == QLatin1String("200"))
        return {200, R"({"success":true,"states":[
            {"field":"obd_mil_status","update_time":"2026-12-19 04:20:30","value":true},
            {"field":"obd_dtc_codes","update_time":"2026-12-19 04:20:30","value":"P0300 'P0420' \\x"}]})"};
    // 1e308 is still a finite double, so it parses as a normal number and has to be stopped by the
    // range check for the column.
    if (p.bytRuta == "/v2/tracker/readings/list" && ustRastreador == QLatin1String("300"))
        return {200, R"({"success":true,"inputs":[
            {"type":"temperature","update_time":"2026-12-19 04:10:05","value":1e308}]})"};
    // "fecha=<update_time>": a temperature of that date; "codigos": the light on with 22 codes (152 characters).
    if (p.bytRuta == "/v2/tracker/readings/list" && ustRastreador.startsWith(QLatin1String("fecha=")))
        return {200, R"({"success":true,"inputs":[{"type":"temperature","update_time":")"
                         + ustRastreador.mid(6).toUtf8() + R"(","value":20}]})"};
    if (p.bytRuta == "/v2/tracker/readings/list" && ustRastreador == QLatin1String("codigos"))
        return {200, R"({"success":true,"states":[
            {"field":"obd_mil_status","update_time":"2026-12-19 04:20:30","value":true},
            {"field":"obd_dtc_codes","update_time":"2026-12-19 04:20:30","value":")" + CodigosLargos().toUtf8() + R"("}]})"};
    // Answered alike for whatever tracker asks. The request still counts in the total checked by
    // the last test.
    if (p.bytRuta == "/v2/tracker/get_inputs")
        return {200, R"({"success":true,"states":{"status":true}})"};
    return {404, R"({"success":false,"status":{"description":"Unknown"}})"};
}

// GoogleTest builds a new fixture for each test, so the server, folder, database and log start
// fresh and no rows pass from one test to another. A failed ASSERT in SetUp skips the test body,
// but TearDown still runs.
class GpsEnBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString ustIni = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
        QFile archivo(ustIni);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("[Navixy]\nUrlBase=" + FServidor.UrlBase().toUtf8() + "/v2\nTiempoEsperaSeg=5\n");
        archivo.close();
        // The path is set through a static call and so outlives the fixture. It must point at the
        // local server's settings before a client is prepared.
        TQZInstalacion::AsignaRutaArchivo(ustIni);

        QString ustError;
        {
            // The creator lives only in this block, so it is destroyed before m opens the finished
            // database.
            TfrmModDatos creador;
            ASSERT_TRUE(Abre(creador, ustError)) << ustError.toStdString();
            ASSERT_TRUE(CreaBaseQZ(creador, INT_PRV_BD_FIREBI, ustError)) << ustError.toStdString();
        }
        ASSERT_TRUE(Abre(m, ustError)) << ustError.toStdString();
        m.AsignaReloj([] { return AHORA; });
        // Two GPS links of one account: a temperature input and the engine-check state.
        for (const auto &[intPlan, ustRastreador, intTipo] :
             {std::tuple{70, "100", 2}, std::tuple{80, "200", 3}}) {
            // For the second tuple the row is equipment 7, plan 80, tracker '200' and type 3. Both
            // rows share 'flota' and 'secreta', which makes them one account with a single login.
            // They start with ES_ALERTA_AUTO at 0. The period is 02:00 on 30/12/1899, day zero of
            // TDateTime, so it means two hours.
            ASSERT_TRUE(m.EjecutaSQL(
                QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_EQUIPO, ID_EQU_PLAN_ACT, TABLA_PAGINA, "
                               "CAMPO_ID_EXTERNO, CAMPO_DT_LECT_MED, CAMPO_LECT_MED, VALOR_ID_EXTERNO, "
                               "ID_TIPO_MEDICION, PROXIMA_ACT_FC, PERIODICIDAD, ES_ALERTA_AUTO) "
                               "VALUES (7, %1, 'flota', 'secreta', '', '%2', '', %3, :P, :Q, 0)")
                    .arg(intPlan)
                    .arg(QLatin1String(ustRastreador))
                    .arg(intTipo),
                ustError, {VENCIDA, QDateTime(QDate(1899, 12, 30), QTime(2, 0))}))
                << ustError.toStdString();
        }
    }
    // Clears the shared path, since the temporary folder holding the settings file is removed
    // along with the fixture.
    void TearDown() override { TQZInstalacion::AsignaRutaArchivo({}); }

    bool Abre(TfrmModDatos &pModDatos, QString &pustError)
    {
        // The last four characters of the path are dropped before opening. Creator and m both come
        // through here, so they reach the same database.
        return pModDatos.AbreConx({}, FFb.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI,
                                  pustError);
    }

    QList<QVariantList> Filas(const QString &pustSQL) { return FilasPrueba(m, pustSQL); }

    // The due links as the worker copies them.
    TQZDataSet Ligas()
    {
        const QStringList lstTextos{QStringLiteral("TABLA_PAGINA"), QStringLiteral("CAMPO_ID_EXTERNO"),
                                    QStringLiteral("CAMPO_DT_LECT_MED"), QStringLiteral("CAMPO_LECT_MED"),
                                    QStringLiteral("VALOR_ID_EXTERNO")};
        TQZDataSet d;
        for (const char *pNumero : {"ID_EQUIPO", "ID_EQU_PLAN_ACT", "ID_TIPO_MEDICION", "ES_ALERTA_AUTO"})
            d.AgregaCampo(QString::fromLatin1(pNumero), TQZTipoCampo::Largeint);
        for (const QString &ustTexto : lstTextos)
            d.AgregaCampo(ustTexto, TQZTipoCampo::WideString, 510);
        d.AgregaCampo(QStringLiteral("PERIODICIDAD"), TQZTipoCampo::DateTime);
        // The order matters: the four numeric fields come first, then the texts, then the period.
        // The same list builds the SELECT and fills the row, so values match their fields by
        // position.
        const QStringList lstCampos = QStringList{QStringLiteral("ID_EQUIPO"), QStringLiteral("ID_EQU_PLAN_ACT"),
                                                  QStringLiteral("ID_TIPO_MEDICION"), QStringLiteral("ES_ALERTA_AUTO")}
                                      + lstTextos + QStringList{QStringLiteral("PERIODICIDAD")};
        for (const QVariantList &fila :
             Filas(QStringLiteral("SELECT %1 FROM LIGA_FUENTE_EXT ORDER BY ID_EQU_PLAN_ACT").arg(lstCampos.join(", ")))) {
            d.Append();
            // Indexes 0 to 3 are the numeric fields and are converted to 64-bit integers; the rest
            // are copied as read. A numeric field added to the list needs this limit changed too.
            for (int i = 0; i < lstCampos.size(); ++i)
                d.AsignaValor(lstCampos[i], i < 4 ? QVariant(fila[i].toLongLong()) : fila[i]);
        }
        // Appending leaves the cursor on the last row, so it is moved back for the caller.
        d.First();
        return d;
    }

    // Points link pintPlan (due again) at that tracker and runs one pass of it, the log cleared after the login.
    void ProcesaLiga(int pintPlan, const QString &pustRastreador, const TQZDataSet &pMedicion, qint16 pintAlerta = 0)
    {
        QString ustError;
        // This must run before Ligas() takes its copy, or the pass would use the old tracker.
        // Resetting the date also lets one test run the same link several times. If the ASSERT
        // fails, only this helper returns and the calling test goes on.
        ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET CAMPO_LECT_MED = ?, PROXIMA_ACT_FC = ? "
                                                "WHERE ID_EQU_PLAN_ACT = ?"),
                                 ustError, {pustRastreador, VENCIDA, pintPlan}))
            << ustError.toStdString();
        TClienteNavixy cliente(hilo, campos);
        TQZDataSet ligas = Ligas();
        cliente.preparaConexApi(ligas);
        // Drops the login lines, so what remains in the log belongs to the single link processed
        // below.
        log.clear();
        // Stops on the row whose plan is pintPlan; the loop needs no body beyond the advance.
        for (ligas.First(); !ligas.Eof() && ligas.Valor(QStringLiteral("ID_EQU_PLAN_ACT")).toInt() != pintPlan;)
            ligas.Next();
        // The alert flag comes from the caller and not from the row. The final 1 is the period as
        // a TDateTime, one whole day, instead of the link's own two hours.
        cliente.procesaFuenteExtAPI(ligas, {}, pMedicion, 10, pintAlerta, 1);
    }

    // Builds a one-row definition with the type and its limits, leaving the cursor on that row.
    // Medicion(2, 0, 30) is type 2 with limits 0 and 30.
    static TQZDataSet Medicion(int pintTipo, double pdblMin, double pdblMax)
    {
        TQZDataSet d;
        d.AgregaCampo(QStringLiteral("MED_TIPO"), TQZTipoCampo::Largeint);
        d.AgregaCampo(QStringLiteral("VALOR_MIN"), TQZTipoCampo::Float);
        d.AgregaCampo(QStringLiteral("VALOR_MAX"), TQZTipoCampo::Float);
        d.Append();
        d.AsignaValor(QStringLiteral("MED_TIPO"), qint64(pintTipo));
        d.AsignaValor(QStringLiteral("VALOR_MIN"), pdblMin);
        d.AsignaValor(QStringLiteral("VALOR_MAX"), pdblMax);
        return d;
    }

    // Declaration order is construction order and must be kept: medicion takes references to m,
    // svr, tablas, campos and log, and hilo takes medicion. Destruction runs backwards, so m goes
    // before the temporary database that it has open.
    TServidorHttpFalso FServidor{Plataforma};
    QTemporaryDir FDir;
    TFbTemporal FFb;
    TfrmModDatos m{nullptr, TModoTransaccion::mtServicio};
    TdtmModDatosSvrPublico svr;
    TTab_QZ tablas;
    TCampos_QZ campos;
    QStringList log;
    TProcesaBasesMedicion medicion{m, svr, tablas, campos, log};
    THiloBD hilo{medicion, m, log};
};

// MEDI is NUMERIC(18,2): the driver stored 1e308 as -92233720368547760, a minimum-type reading far
// out of limits with its alert row. Now nothing is stored and the link stays due.
TEST_F(GpsEnBase, AValueTooLargeForTheColumnIsNotStored)
{
    ProcesaLiga(70, QStringLiteral("300"), Medicion(1, 10, 0));
    // The limit in the message is 10 to the 16th: NUMERIC(18,2) has 18 digits, and two decimals
    // leave 16 for the whole part.
    EXPECT_EQ(log, (QStringList{QStringLiteral("*    19/12/2026 05:00"),
                                QStringLiteral("*    Error: El valor de la medición 1e+308 no cabe en la columna MEDI: su "
                                               "valor absoluto debe ser menor que 10000000000000000.")}));
    EXPECT_TRUE(Filas(QStringLiteral("SELECT ID_MEDICION_EQU FROM MEDICION_EQU")).isEmpty());
    EXPECT_TRUE(Filas(QStringLiteral("SELECT ID_MEDICION_EQU_ALERT FROM MEDICION_EQU_ALERT")).isEmpty());
    const auto liga = Filas(QStringLiteral("SELECT PROXIMA_ACT_FC FROM LIGA_FUENTE_EXT WHERE ID_EQU_PLAN_ACT = 70"));
    ASSERT_EQ(liga.size(), 1);
    // The due date has not moved, so the link remains pending after the refusal.
    EXPECT_EQ(liga[0][0].toDateTime(), VENCIDA);
}

// Dates out of the window store nothing and leave the link due; the margin's edge is stored.
TEST_F(GpsEnBase, OnlyDatesInsideTheWindowAreStored)
{
    struct Caso
    {
        const char *pFecha;
        bool bolGuarda;
    };
    // The clock reads 19/12 05:00:00, so the last case lies exactly 48 hours ahead and is
    // accepted, while one second more is refused. The accepted case must stay last: the table is
    // not emptied between turns, and the refused cases expect it empty.
    for (const Caso &caso : {Caso{"2024-03-09T10:00:00Z", false}, Caso{"0001-01-01 00:00:00", false},
                             Caso{"2099-01-01 00:00:00", false}, Caso{"2026-12-21 05:00:01", false},
                             Caso{"2026-12-21 05:00:00", true}}) {
        SCOPED_TRACE(caso.pFecha);
        ProcesaLiga(70, QStringLiteral("fecha=") + QLatin1String(caso.pFecha), Medicion(2, 0, 30));
        const auto med = Filas(QStringLiteral("SELECT FC_MEDI FROM MEDICION_EQU"));
        const auto liga = Filas(QStringLiteral("SELECT PROXIMA_ACT_FC FROM LIGA_FUENTE_EXT WHERE ID_EQU_PLAN_ACT = 70"));
        ASSERT_EQ(liga.size(), 1);
        if (caso.bolGuarda) {
            EXPECT_EQ(log.last(), QStringLiteral("*    OK"));
            ASSERT_EQ(med.size(), 1);
            EXPECT_EQ(med[0][0].toDateTime(), QDateTime(QDate(2026, 12, 21), QTime(5, 0)));
            continue;
        }
        // A refused date leaves two lines, the stamp and the error, with no OK. Two openings of
        // the error are accepted because the wording differs among the dates tried.
        ASSERT_EQ(log.size(), 2);
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("*    Error: La fecha \"")) ||
                    log[1].startsWith(QStringLiteral("*    Error: \"")))
            << log[1].toStdString();
        EXPECT_TRUE(med.isEmpty());
        EXPECT_EQ(liga[0][0].toDateTime(), VENCIDA);
    }
}

// 152 characters of codes fail the INSERT into INFO_EXTRA (120) and lose the alarm: they are cut.
TEST_F(GpsEnBase, EngineCodesTooLongForTheColumnAreCutAndTheAlarmStored)
{
    ProcesaLiga(80, QStringLiteral("codigos"), Medicion(4, 0, 0), 1);
    // The notice carries the complete list, so the codes cut from the column can still be read in
    // the log. The reading then goes on to its own stamp and OK.
    EXPECT_EQ(log, (QStringList{QStringLiteral("*    19/12/2026 05:00"),
                                QStringLiteral("*    Aviso: los códigos de falla del motor tienen 152 caracteres y se "
                                               "registraron cortados: ")
                                    + CodigosLargos(),
                                QStringLiteral("*    19/12/2026 05:00"), QStringLiteral("*    OK")}));
    const auto med = Filas(QStringLiteral("SELECT INFO_EXTRA, MEDI FROM MEDICION_EQU WHERE ID_EQU_PLAN_ACT = 80"));
    ASSERT_EQ(med.size(), 1);
    // 117 characters hold exactly P0001 to P0017: 17 codes of 5 plus 16 separators of 2. The
    // ellipsis is one character but three bytes in UTF-8, so the text takes 118 characters and 120
    // bytes.
    EXPECT_EQ(med[0][0].toString(), CodigosLargos().left(117) + QChar(0x2026));
    EXPECT_EQ(med[0][1].toDouble(), 1.0);
    EXPECT_EQ(Filas(QStringLiteral("SELECT ID_EQU_PLAN_ACT FROM MEDICION_EQU_ALERT")).size(), 1);
}

} // namespace

// Runs a whole pass as the worker would: one client logs in once and then processes both links,
// taking the alert flag and period from their rows.
TEST_F(GpsEnBase, TemperatureAndEngineCheckReadingsBecomeMeasurements)
{
    TClienteNavixy cliente(hilo, campos);
    TQZDataSet ligas = Ligas();
    cliente.preparaConexApi(ligas);
    // Matched to the links by position: Ligas() sorts by plan, so the temperature definition goes
    // with 70 and the engine one with 80. A new link needs its definition here in the same order.
    const TQZDataSet definiciones[] = {Medicion(2, 0, 30), Medicion(4, 0, 0)};
    int intLiga = 0;
    for (ligas.First(); !ligas.Eof(); ligas.Next()) {
        cliente.procesaFuenteExtAPI(ligas, {}, definiciones[intLiga++], 10,
                                    static_cast<qint16>(ligas.Valor(QStringLiteral("ES_ALERTA_AUTO")).toInt()),
                                    QDateTimeATDateTime(ligas.Valor(QStringLiteral("PERIODICIDAD")).toDateTime()));
    }
    const QString ustEstampa = QStringLiteral("*    19/12/2026 05:00");
    // The first four lines come from preparing the connection; after them, each link adds a stamp
    // and an OK.
    EXPECT_EQ(log, (QStringList{QString(66, QLatin1Char('*')),
                                QStringLiteral("* Conectando con plataformas de rastreo GPS. (19/12/2026 05:00)"),
                                ustEstampa, QStringLiteral("*    Conectado con 1 plataformas de rastreo GPS."),
                                ustEstampa, QStringLiteral("*    OK"), ustEstampa, QStringLiteral("*    OK")}));
    EXPECT_EQ(FServidor.Peticiones().count(), 1 + 2 + 1); // one login, two readings, one inputs

    const auto med = Filas(QStringLiteral("SELECT ID_EQU_PLAN_ACT, ID_EQUIPO, MEDI, FC_MEDI, MED_TIPO, TIPO_ORIGEN, "
                                          "ES_ALERTA_AUTO, INFO_EXTRA FROM MEDICION_EQU ORDER BY ID_EQU_PLAN_ACT"));
    // ASSERT rather than EXPECT, because the indexing below would run past the list if a row were
    // absent.
    ASSERT_EQ(med.size(), 2);
    EXPECT_EQ(med[0][0].toLongLong(), 70);
    EXPECT_EQ(med[0][1].toLongLong(), 7);
    // The reading of 33.456 comes back as 33.46. Comparing text with two decimals avoids an exact
    // comparison of doubles.
    EXPECT_EQ(QString::number(med[0][2].toDouble(), 'f', 2), QStringLiteral("33.46"));
    EXPECT_EQ(med[0][3].toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(4, 10, 5)));
    EXPECT_EQ(med[0][4].toInt(), 2);
    EXPECT_EQ(med[0][5].toInt(), 1);
    EXPECT_EQ(med[0][6].toInt(), 1); // above the maximum
    EXPECT_EQ(med[0][7].toString(), QString());
    EXPECT_EQ(med[1][0].toLongLong(), 80);
    // The engine light arrives as the JSON value true and is stored as the number 1.
    EXPECT_EQ(med[1][2].toDouble(), 1.0);
    EXPECT_EQ(med[1][3].toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(4, 20, 30)));
    EXPECT_EQ(med[1][4].toInt(), 4);
    EXPECT_EQ(med[1][6].toInt(), 1);
    // The C++ escape here is a single backslash, the same text the platform's JSON decodes to, so
    // quotes and backslash went through the INSERT unchanged.
    EXPECT_EQ(med[1][7].toString(), QStringLiteral("P0300 'P0420' \\x"));

    // Both links move by their period; both readings raised an alert row.
    for (const QVariantList &liga : Filas(QStringLiteral("SELECT PROXIMA_ACT_FC, ES_ALERTA_AUTO FROM LIGA_FUENTE_EXT"))) {
        // 05:00 plus the two-hour period gives 07:00. The count starts at the clock, not at the
        // old due date of 04:00 or at the time of the reading.
        EXPECT_EQ(liga[0].toDateTime(), AHORA.addSecs(2 * 3600));
        // Both links were inserted with 0, so the pass itself raised this flag.
        EXPECT_EQ(liga[1].toInt(), 1);
    }
    const auto alertas = Filas(QStringLiteral("SELECT ID_EQU_PLAN_ACT FROM MEDICION_EQU_ALERT ORDER BY ID_EQU_PLAN_ACT"));
    ASSERT_EQ(alertas.size(), 2);
    EXPECT_EQ(alertas[0][0].toLongLong(), 70);
    EXPECT_EQ(alertas[1][0].toLongLong(), 80);
}
