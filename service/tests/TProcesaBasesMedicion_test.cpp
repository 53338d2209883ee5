// Measurement registration on main-family databases (embedded Firebird, MariaDB): the row, the link's next
// update, the alert row, duplicates, failures rolled back and source text kept as it came.
#include <gtest/gtest.h>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include "QZError.h"
#include "BaseServicioPrueba.h"
#include "QZPruebas.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"
#include "modDatosAsistenteCrearBD.h"
#include "modPublicTab.h"
#include "modScriptsQZ.h"

namespace {
// The last two keep their prepared statements, as the worker thread's module does.
enum TMotorMedicion { mmFirebird, mmMaria, mmFirebirdPreparadas, mmMariaPreparadas };
TMotorPrueba MotorDe(TMotorMedicion p) { return p == mmMaria || p == mmMariaPreparadas ? mpMaria : mpFirebird; }

const qint64 EQUIPO = 5;
const qint64 PLAN = 7;
const QDateTime AHORA(QDate(2024, 3, 5), QTime(10, 0, 0, 500));
const QDateTime LEIDA(QDate(2024, 3, 5), QTime(9, 41, 17));
const QDateTime VENCIDA(QDate(2024, 3, 5), QTime(9, 0, 0));
// An hour and a half, as a date-time from 1899-12-30.
TDateTime Periodo() { return QDateTimeATDateTime(QDateTime(QDate(1899, 12, 30), QTime(1, 30))); }

class Registro : public ::testing::TestWithParam<TMotorMedicion>
{
protected:
    static std::unique_ptr<TBasePrueba> bases[2];
    static void TearDownTestSuite()
    {
        for (auto &b : bases)
            b.reset();
    }

    void SetUp() override
    {
        QString error;
        bd = BaseDeLaSuite(bases[MotorDe(GetParam())], MotorDe(GetParam()), QStringLiteral("medicion"), error);
        ASSERT_TRUE(bd) << error.toStdString();
        ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
        m.UsaSentenciasPreparadas(GetParam() >= mmFirebirdPreparadas);
        m.AsignaReloj([] { return AHORA; });
        Ejecuta(QStringLiteral("DELETE FROM MEDICION_EQU"));
        Ejecuta(QStringLiteral("DELETE FROM MEDICION_EQU_ALERT"));
        Ejecuta(QStringLiteral("DELETE FROM LIGA_FUENTE_EXT"));
        Ejecuta(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 100 WHERE ID_SIS_TABLA_FOLIOS = 42"));
        Ejecuta(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 200 WHERE ID_SIS_TABLA_FOLIOS = 43"));
        Ejecuta(QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_EQUIPO, ID_EQU_PLAN_ACT, PROXIMA_ACT_FC, PERIODICIDAD, "
                               "ES_ALERTA_AUTO) VALUES (%1, %2, :P, :Q, 0)")
                    .arg(EQUIPO)
                    .arg(PLAN),
                {VENCIDA, QDateTime(QDate(1899, 12, 30), QTime(1, 30))});
        // Another link of the same equipment stays as it is.
        Ejecuta(QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_EQUIPO, ID_EQU_PLAN_ACT, PROXIMA_ACT_FC, "
                               "ES_ALERTA_AUTO) VALUES (%1, 8, :P, 0)")
                    .arg(EQUIPO),
                {VENCIDA});
    }
    void Ejecuta(const QString &sql, const QVariantList &v = {})
    {
        QString error;
        ASSERT_TRUE(m.EjecutaSQL(sql, error, v)) << sql.toStdString() << ": " << error.toStdString();
    }
    QList<QVariantList> Filas(const QString &sql) { return FilasPrueba(m, sql); }
    qint64 Folio(int id)
    {
        const auto f = Filas(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE "
                                            "ID_SIS_TABLA_FOLIOS = %1")
                                 .arg(id));
        return f.isEmpty() ? -1 : f.at(0).at(0).toLongLong();
    }
    QVariantList Liga(qint64 plan = PLAN)
    {
        const auto f = Filas(QStringLiteral("SELECT PROXIMA_ACT_FC, ES_ALERTA_AUTO FROM LIGA_FUENTE_EXT WHERE "
                                            "ID_EQU_PLAN_ACT = %1")
                                 .arg(plan));
        return f.isEmpty() ? QVariantList() : f.at(0);
    }
    QList<QVariantList> Mediciones()
    {
        return Filas(QStringLiteral("SELECT ID_MEDICION_EQU, ID_EQU_PLAN_ACT, ID_EQUIPO, MEDI, FC_MEDI, ID_OT_MASTER, "
                                    "MED_TIPO, TIPO_ORIGEN, ES_ALERTA_AUTO, INFO_EXTRA FROM MEDICION_EQU ORDER BY "
                                    "ID_MEDICION_EQU"));
    }
    QList<QVariantList> Alertas()
    {
        return Filas(QStringLiteral("SELECT ID_MEDICION_EQU_ALERT, ID_EQUIPO, ID_EQU_PLAN_ACT, FC_ACTUALIZA FROM "
                                    "MEDICION_EQU_ALERT"));
    }
    bool Registra(const QDateTime &fecha, double valor, int tipo = 2, int alertaLiga = 0,
                  const QString &extra = {}, int porcentaje = 10)
    {
        return p.registraMedicion(EQUIPO, PLAN, QDateTimeATDateTime(fecha), valor, qint16(tipo), qint16(porcentaje),
                                  1, qint16(alertaLiga), 10, 100, Periodo(), extra);
    }

    TBasePrueba *bd = nullptr;
    TfrmModDatos m{nullptr, TModoTransaccion::mtServicio};
    TdtmModDatosSvrPublico svr;
    TTab_QZ tablas;
    TCampos_QZ campos;
    QStringList log;
    TProcesaBasesMedicion p{m, svr, tablas, campos, log};
};

std::unique_ptr<TBasePrueba> Registro::bases[2];

QString Dos(const QVariant &v) { return QString::number(v.toDouble(), 'f', 2); }
} // namespace

QT_BEGIN_NAMESPACE
void PrintTo(const QDateTime &f, std::ostream *os) { *os << f.toString(Qt::ISODateWithMs).toStdString(); }
QT_END_NAMESPACE

TEST_P(Registro, EscribeLaMedicionYMueveLaLiga)
{
    TSinkMensajes sink;
    ASSERT_TRUE(Registra(LEIDA, 12.346)) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.isEmpty());
    const auto med = Mediciones();
    ASSERT_EQ(med.size(), 1);
    const QVariantList &f = med.at(0);
    EXPECT_EQ(f.at(0).toLongLong(), 101);
    EXPECT_EQ(f.at(1).toLongLong(), PLAN);
    EXPECT_EQ(f.at(2).toLongLong(), EQUIPO);
    EXPECT_EQ(Dos(f.at(3)), QStringLiteral("12.35"));
    EXPECT_EQ(f.at(4).toDateTime(), LEIDA);
    EXPECT_TRUE(f.at(5).isNull());
    EXPECT_EQ(f.at(6).toInt(), 2);
    EXPECT_EQ(f.at(7).toInt(), 1);
    EXPECT_EQ(f.at(8).toInt(), 0);
    EXPECT_FALSE(f.at(9).isNull());
    EXPECT_EQ(f.at(9).toString(), QString());
    EXPECT_EQ(Folio(42), 101);
    // Now plus the period, cut to the second; the other link is untouched.
    EXPECT_EQ(Liga().at(0).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(11, 30, 0)));
    EXPECT_EQ(Liga().at(1).toInt(), 0);
    EXPECT_EQ(Liga(8).at(0).toDateTime(), VENCIDA);
    EXPECT_TRUE(Alertas().isEmpty());
    EXPECT_EQ(Folio(43), 200);
    EXPECT_TRUE(sink.Mensajes().isEmpty());
    EXPECT_FALSE(m.EnTransaccion());
}

TEST_P(Registro, RedondeaComoElPatronBajoOtroIdioma)
{
    const QLocale previo;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const double valores[] = {12.345, 1.005, 2.675, -0.125};
    const char *esperados[] = {"12.35", "1.01", "2.68", "-0.13"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Registra(LEIDA.addSecs(i), valores[i])) << log.join(QLatin1Char('\n')).toStdString();
    QLocale::setDefault(previo);
    const auto med = Mediciones();
    ASSERT_EQ(med.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Dos(med.at(i).at(3)), QLatin1String(esperados[i]));
}

TEST_P(Registro, FilaDeAlertaSegunElEstatus)
{
    // Condition type: 1 out of limits, 3 near a limit, 5 normal.
    ASSERT_TRUE(Registra(LEIDA, 1, 4));
    auto al = Alertas();
    ASSERT_EQ(al.size(), 1);
    EXPECT_EQ(al.at(0).at(0).toLongLong(), 201);
    EXPECT_EQ(al.at(0).at(1).toLongLong(), EQUIPO);
    EXPECT_EQ(al.at(0).at(2).toLongLong(), PLAN);
    EXPECT_TRUE(al.at(0).at(3).isNull());
    EXPECT_EQ(Liga().at(1).toInt(), 1);

    ASSERT_TRUE(Registra(LEIDA.addSecs(60), 3, 4, 1));
    al = Alertas();
    ASSERT_EQ(al.size(), 1);
    EXPECT_EQ(al.at(0).at(0).toLongLong(), 202);

    // A normal reading removes the row; the raised flag of the link stays raised.
    ASSERT_TRUE(Registra(LEIDA.addSecs(120), 5, 4, 1));
    EXPECT_TRUE(Alertas().isEmpty());
    EXPECT_EQ(Liga().at(1).toInt(), 1);
    EXPECT_EQ(Folio(43), 202);
    const auto med = Mediciones();
    ASSERT_EQ(med.size(), 3);
    EXPECT_EQ(med.at(0).at(8).toInt(), 1);
    EXPECT_EQ(med.at(1).at(8).toInt(), 1);
    EXPECT_EQ(med.at(2).at(8).toInt(), 1);

    // A link whose flag is down gets it down again after a normal reading.
    ASSERT_TRUE(Registra(LEIDA.addSecs(180), 50, 2, 0));
    EXPECT_EQ(Liga().at(1).toInt(), 0);
    EXPECT_EQ(Mediciones().at(3).at(8).toInt(), 0);

    // Near the maximum (90 of 100 with 10 %).
    ASSERT_TRUE(Registra(LEIDA.addSecs(240), 90, 2, 0));
    EXPECT_EQ(Alertas().size(), 1);
    EXPECT_EQ(Liga().at(1).toInt(), 1);
}

TEST_P(Registro, LecturaDelMismoSegundoNoEscribeNada)
{
    // Both readings came at hh:mm:ss.500: they are the same stored second.
    const QDateTime medio = LEIDA.addMSecs(500);
    ASSERT_TRUE(Registra(medio, 20));
    EXPECT_EQ(Mediciones().at(0).at(4).toDateTime(), LEIDA);
    // The link is due again, then the same reading comes once more.
    Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET PROXIMA_ACT_FC = :P"), {VENCIDA});
    EXPECT_FALSE(Registra(medio, 20));
    EXPECT_FALSE(Registra(LEIDA.addMSecs(999), 30));
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log.at(0), QStringLiteral("*    05/03/2024 10:00"));
    EXPECT_EQ(log.at(1), QStringLiteral("*    Ya existe una medición con la fecha y hora de la medición encontrada"));
    EXPECT_EQ(Mediciones().size(), 1);
    EXPECT_EQ(Liga().at(0).toDateTime(), VENCIDA);
    EXPECT_EQ(Folio(42), 101);
    EXPECT_FALSE(m.EnTransaccion());
    // The next second is a new reading.
    EXPECT_TRUE(Registra(LEIDA.addSecs(1), 20));
}

TEST_P(Registro, FallaDeLaConsultaEsUnError)
{
    m.FallaEnesima(QStringLiteral("^SELECT ID_MEDICION_EQU FROM MEDICION_EQU"), 1, QStringLiteral("conexión perdida"));
    EXPECT_FALSE(Registra(LEIDA, 20));
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.at(1), QStringLiteral("*    Error: conexión perdida"));
    EXPECT_TRUE(Mediciones().isEmpty());
    EXPECT_EQ(Liga().at(0).toDateTime(), VENCIDA);
    EXPECT_FALSE(m.EnTransaccion());
}

TEST_P(Registro, TextoLargoDeshaceTodo)
{
    ASSERT_TRUE(Registra(LEIDA, 1, 4));
    const QVariantList liga = Liga();
    EXPECT_FALSE(Registra(LEIDA.addSecs(1), 50, 2, 0, QString(121, QLatin1Char('x'))));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.at(1).startsWith(QStringLiteral("*    Error: "))) << log.at(1).toStdString();
    EXPECT_EQ(Mediciones().size(), 1);
    EXPECT_EQ(Folio(42), 101);
    EXPECT_EQ(Liga(), liga);
    EXPECT_EQ(Alertas().size(), 1);
    EXPECT_FALSE(m.EnTransaccion());
    // 120 characters fit.
    EXPECT_TRUE(Registra(LEIDA.addSecs(2), 50, 2, 0, QString(120, QLatin1Char('x'))));
}

TEST_P(Registro, FallaAlFinalDeshaceLigaAlertasYFolios)
{
    ASSERT_TRUE(Registra(LEIDA, 1, 4));
    const QVariantList liga = Liga();
    // The last statement of a reading near a limit fails.
    m.FallaEnesima(QStringLiteral("^INSERT INTO MEDICION_EQU_ALERT"), 1, QStringLiteral("disco lleno"));
    EXPECT_FALSE(Registra(LEIDA.addSecs(1), 3, 4, 0));
    EXPECT_EQ(log.last(), QStringLiteral("*    Error: disco lleno"));
    EXPECT_EQ(Mediciones().size(), 1);
    EXPECT_EQ(Folio(42), 101);
    EXPECT_EQ(Folio(43), 201);
    EXPECT_EQ(Liga(), liga);
    const auto al = Alertas();
    ASSERT_EQ(al.size(), 1);
    EXPECT_EQ(al.at(0).at(0).toLongLong(), 201);
}

TEST_P(Registro, TextoDeLaFuenteTalComoLlego)
{
    const QString extra = QStringLiteral("Motor 'encendido' \\' C:\\ruta\\ :P ; --");
    ASSERT_TRUE(Registra(LEIDA, 20, 2, 0, extra)) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Mediciones().at(0).at(9).toString(), extra);
}

TEST_P(Registro, DentroDeUnaTransaccionAbiertaNoTieneLaSuya)
{
    // The service's variant: the open transaction is used as it is, and nothing
    // rolls it back when the registration fails.
    TDBXTransaction *t = m.IniciaTransaccion();
    ASSERT_TRUE(t);
    m.FallaEnesima(QStringLiteral("^INSERT INTO MEDICION_EQU_ALERT"), 1, QStringLiteral("disco lleno"));
    EXPECT_FALSE(Registra(LEIDA, 1, 4));
    EXPECT_TRUE(m.EnTransaccion());
    EXPECT_EQ(Mediciones().size(), 1);
    m.TerminaTransaccion(t, false);
    EXPECT_TRUE(Mediciones().isEmpty());
}

TEST_P(Registro, LasBusquedasUsanLosIndicesPropios)
{
    // Enough rows of other equipment that a scan would cost more than the index.
    {
        QSqlDatabase db = m.CurrConnection();
        ASSERT_TRUE(db.transaction());
        QSqlQuery med(db), ext(db), mdc(db), alr(db), liga(db);
        ASSERT_TRUE(med.prepare(QStringLiteral("INSERT INTO MEDICION_EQU (ID_MEDICION_EQU, ID_EQU_PLAN_ACT, ID_EQUIPO, "
                                               "FC_MEDI) VALUES (?, ?, ?, ?)")));
        ASSERT_TRUE(ext.prepare(QStringLiteral("INSERT INTO MEDICIONES_EXTERNAS (ID_EXTERNO, FC_MEDI, MEDI) VALUES (?, ?, 1)")));
        ASSERT_TRUE(mdc.prepare(QStringLiteral("INSERT INTO MEDICION (ID_MEDICION, ID_EQU_PLAN_ACT) VALUES (?, ?)")));
        ASSERT_TRUE(alr.prepare(QStringLiteral("INSERT INTO MEDICION_EQU_ALERT (ID_MEDICION_EQU_ALERT, ID_EQUIPO, "
                                               "ID_EQU_PLAN_ACT) VALUES (?, ?, ?)")));
        ASSERT_TRUE(liga.prepare(QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_EQUIPO, ID_EQU_PLAN_ACT) VALUES (?, ?)")));
        for (int i = 1; i <= 300; ++i) {
            const int equipo = 1000 + i;
            med.addBindValue(90000 + i);
            med.addBindValue(2000 + i);
            med.addBindValue(equipo);
            med.addBindValue(LEIDA.addSecs(i));
            ext.addBindValue(QStringLiteral("OTRA-%1").arg(i));
            ext.addBindValue(LEIDA);
            mdc.addBindValue(90000 + i);
            mdc.addBindValue(2000 + i);
            alr.addBindValue(90000 + i);
            alr.addBindValue(equipo);
            alr.addBindValue(2000 + i);
            liga.addBindValue(equipo);
            liga.addBindValue(2000 + i);
            for (QSqlQuery *q : {&med, &ext, &mdc, &alr, &liga})
                ASSERT_TRUE(q->exec()) << q->lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
        if (GetParam() == mmMaria || GetParam() == mmMariaPreparadas)
            Ejecuta(QStringLiteral("ANALYZE TABLE MEDICION_EQU, MEDICIONES_EXTERNAS, MEDICION, MEDICION_EQU_ALERT, "
                                   "LIGA_FUENTE_EXT"));
    }
    // The duplicate lookup as the registration sends it.
    m.ActivaTraza();
    ASSERT_TRUE(Registra(LEIDA, 20)) << log.join(QLatin1Char('\n')).toStdString();
    m.ActivaTraza(false);
    QString busqueda;
    for (const TSentenciaGrabada &g : m.SentenciasGrabadas())
        if (g.ustSQL.startsWith(QStringLiteral("SELECT ID_MEDICION_EQU FROM MEDICION_EQU"))
            && g.ustSQL.contains(QStringLiteral("FC_MEDI ="))) {
            // Its bound values written in, for the engine's plan.
            busqueda = g.ustSQL;
            // Bound on both engines: one text for every reading.
            EXPECT_EQ(g.Valores.size(), 3) << g.ustSQL.toStdString();
            for (const QVariant &v : g.Valores)
                busqueda.replace(busqueda.indexOf(QLatin1Char('?')), 1,
                                 v.typeId() == QMetaType::QDateTime
                                     ? m.SQLFechaHrMinSS(QDateTimeATDateTime(v.toDateTime()))
                                     : v.toString());
        }
    ASSERT_FALSE(busqueda.isEmpty()) << m.TextosGrabados().join(QLatin1Char('\n')).toStdString();
    const struct
    {
        QString sql;
        const char *indice;
    } casos[] = {
        {busqueda, "QZR_MEDICION_EQU_MEDIDA"},
        // The staging read, the definition of the link's measurement, the link and alert rows.
        {QStringLiteral("SELECT FC_MEDI, MEDI FROM MEDICIONES_EXTERNAS WHERE ID_EXTERNO = 'S-1' ORDER BY FC_MEDI"),
         "QZR_MEDICIONES_EXT_ID"},
        {QStringLiteral("SELECT MEDICION.*, EQU_ACTIV.DESC_EQU_ACT FROM MEDICION LEFT JOIN  EQU_ACTIV ON "
                        "(MEDICION.ID_EQU_PLAN_ACT = EQU_ACTIV.ID_EQU_ACTIV) WHERE (ID_EQU_PLAN_ACT = 7)"),
         "QZR_MEDICION_PLAN_ACT"},
        {QStringLiteral("DELETE FROM MEDICION_EQU_ALERT WHERE (ID_EQUIPO = 5) AND (ID_EQU_PLAN_ACT = 7)"),
         "QZR_MEDICION_EQU_ALERT_EQU"},
        {QStringLiteral("UPDATE LIGA_FUENTE_EXT SET ES_ALERTA_AUTO = 0 WHERE (ID_EQUIPO = 5) AND (ID_EQU_PLAN_ACT = 7)"),
         "QZR_LIGA_FUENTE_EXT_EQU"},
    };
    for (const auto &c : casos) {
        QString plan;
        QString error;
        QZCapturaError(error, [&] { plan = PlanConsulta(m.CurrConnection(), c.sql); });
        EXPECT_TRUE(error.isEmpty()) << c.sql.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(plan.contains(QLatin1String(c.indice), Qt::CaseInsensitive))
            << c.sql.toStdString() << "\n" << plan.toStdString();
    }
    Ejecuta(QStringLiteral("DELETE FROM MEDICIONES_EXTERNAS"));
    Ejecuta(QStringLiteral("DELETE FROM MEDICION WHERE ID_MEDICION > 90000"));
}

TEST(RegistroGrabado, SQLServerYOracle)
{
    const struct
    {
        int motor;
        const char *fecha;
    } casos[] = {
        {INT_PRV_BD_SQLSRV, "CONVERT(DATETIME,'2024-03-05 09:41:17',120)"},
        {INT_PRV_BD_ORACLE, "TO_Date('2024-03-05 09:41:17', 'yyyy-mm-dd hh24:mi:ss')"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motor);
        TfrmModDatos m(nullptr, TModoTransaccion::mtServicio);
        m.ActivaGrabacion();
        m.AsignaReloj([] { return AHORA; });
        QString error;
        ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("b"), QStringLiteral("u"), {}, c.motor, error));
        const QStringList columnas = {QStringLiteral("ID_SIS_TABLA_FOLIOS"), QStringLiteral("INICIAL_TABLA_FOLIOS"),
                                      QStringLiteral("MINIMO_TABLA_FOLIOS"), QStringLiteral("MAXIMO_TABLA_FOLIOS"),
                                      QStringLiteral("ACTUAL_TABLA_FOLIOS")};
        for (int id : {42, 43}) {
            m.GuionFilas(QStringLiteral("^SELECT \\* FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1\\b").arg(id),
                         columnas, {{id, 1, 1, 999999999, id * 10}});
            m.GuionFilas(QStringLiteral("^SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = "
                                        "%1\\b")
                             .arg(id),
                         {QStringLiteral("ACTUAL_TABLA_FOLIOS")}, {{id * 10 + 1}});
        }
        m.LimpiaGrabacion();
        TdtmModDatosSvrPublico svr;
        TTab_QZ tablas;
        TCampos_QZ campos;
        QStringList log;
        TProcesaBasesMedicion p(m, svr, tablas, campos, log);
        const QString extra = QStringLiteral("it's \\ ok");
        // Near the minimum of 12: status 1, an alert row.
        ASSERT_TRUE(p.registraMedicion(EQUIPO, PLAN, QDateTimeATDateTime(LEIDA.addMSecs(500)), 12.346, 1, 10, 1, 0, 12,
                                       100, Periodo(), extra))
            << log.join(QLatin1Char('\n')).toStdString();
        const QList<TSentenciaGrabada> &g = m.SentenciasGrabadas();
        QStringList inicios;
        for (const TSentenciaGrabada &sg : g)
            inicios.append(sg.ustSQL.section(QLatin1Char(' '), 0, 3));
        // The lookup checks its column first, then reads the value.
        EXPECT_EQ(inicios, QStringList({"BEGIN TRANSACTION",
                                        "SELECT ID_MEDICION_EQU FROM MEDICION_EQU",
                                        "SELECT ID_MEDICION_EQU FROM MEDICION_EQU",
                                        "SELECT * FROM SIS_TABLA_FOLIOS",
                                        "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS",
                                        "SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS",
                                        "INSERT INTO MEDICION_EQU (ID_MEDICION_EQU,",
                                        "UPDATE LIGA_FUENTE_EXT SET PROXIMA_ACT_FC",
                                        "DELETE FROM MEDICION_EQU_ALERT WHERE",
                                        "SELECT * FROM SIS_TABLA_FOLIOS",
                                        "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS",
                                        "SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS",
                                        "INSERT INTO MEDICION_EQU_ALERT (ID_MEDICION_EQU_ALERT,",
                                        "COMMIT"}));
        ASSERT_EQ(g.size(), 14);
        EXPECT_EQ(g.at(2).ustSQL,
                  QStringLiteral("SELECT ID_MEDICION_EQU FROM MEDICION_EQU WHERE (MEDICION_EQU.ID_EQUIPO = 5) AND "
                                 "(ID_EQU_PLAN_ACT = 7) AND (FC_MEDI = %1) ")
                      .arg(QLatin1String(c.fecha)));
        EXPECT_EQ(g.at(6).Valores, QVariantList({421, PLAN, EQUIPO, QStringLiteral("12.35"), LEIDA, 1, 1, 1, extra}));
        EXPECT_EQ(g.at(7).Valores,
                  QVariantList({QDateTime(QDate(2024, 3, 5), QTime(11, 30, 0)), 1, EQUIPO, PLAN}));
        EXPECT_EQ(g.at(12).Valores, QVariantList({431, EQUIPO, PLAN}));
    }
}

TEST(validaTipoMed, SoloUnoTresOCincoPorCondicion)
{
    TfrmModDatos m(nullptr, TModoTransaccion::mtServicio);
    m.AsignaReloj([] { return AHORA; });
    TdtmModDatosSvrPublico svr;
    TTab_QZ tablas;
    TCampos_QZ campos;
    QStringList log;
    TProcesaBasesMedicion p(m, svr, tablas, campos, log);
    for (double v : {1.0, 3.0, 5.0})
        EXPECT_TRUE(p.validaTipoMed(4, v)) << v;
    EXPECT_TRUE(log.isEmpty());
    for (double v : {2.0, 0.0, 1.0000001, 4.999})
        EXPECT_FALSE(p.validaTipoMed(4, v)) << v;
    ASSERT_EQ(log.size(), 8);
    EXPECT_EQ(log.at(0), QStringLiteral("*    05/03/2024 10:00"));
    EXPECT_EQ(log.at(1), QStringLiteral("*    El valor de la medición no es aceptado para mediciones controladas por "
                                        "condición"));
    for (int tipo : {0, 1, 2, 3, 9})
        EXPECT_TRUE(p.validaTipoMed(qint16(tipo), 2.5)) << tipo;
}

std::string NombreMotor(const ::testing::TestParamInfo<TMotorMedicion> &i)
{
    static const char *const nombres[] = {"FirebirdEmbebido", "MariaDB", "FirebirdPreparadas", "MariaDBPreparadas"};
    return nombres[i.param];
}
INSTANTIATE_TEST_SUITE_P(Motores, Registro,
                         ::testing::Values(mmFirebird, mmMaria, mmFirebirdPreparadas, mmMariaPreparadas), NombreMotor);
