// A file source read end to end on embedded Firebird with the tables of a new main-family
// database: the link, source and measurement rows as the pass reads them, the
// registration of the service core, the stored rows.
#include <gtest/gtest.h>
#include "IHiloMediciones.h"
#include "QZPruebas.h"
#include "TFuenteExtExcTxt.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"
#include "modPublicTab.h"
#include "modScriptsQZ.h"
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QDateTime AHORA(QDate(2024, 3, 12), QTime(9, 0, 0));
const QDateTime VENCIDA(QDate(2024, 3, 12), QTime(8, 0, 0));

// The thread as a reader sees it, over the service core's registration.
class THiloRegistro : public IHiloMediciones
{
public:
    THiloRegistro(TProcesaBasesMedicion &pMedicion, QStringList &pLog) : FMedicion(pMedicion), FLog(pLog) {}
    void AgregaLog(const QString &pustLinea) override { FLog << pustLinea; }
    QString EstampaTiempo() const override { return TProcesaBasesMedicion::SelloTiempo(AHORA); }
    bool validaTipoMed(qint16 pintTipoMed, double pdblValor) override
    {
        return FMedicion.validaTipoMed(pintTipoMed, pdblValor);
    }
    bool registraMedicion(qint64 pintIdEquipo, qint64 pintIdEquPlanAct, TDateTime pdtFecha, double pdblValor,
                          qint16 pintTipoMed, qint16 pintPorcentaje, qint16 pintOrigen, qint16 pintAlerta,
                          double pdblMinimo, double pdblMaximo, TDateTime pdtPeriodo,
                          const QString &pustInfoExtra) override
    {
        return FMedicion.registraMedicion(pintIdEquipo, pintIdEquPlanAct, pdtFecha, pdblValor, pintTipoMed,
                                          pintPorcentaje, pintOrigen, pintAlerta, pdblMinimo, pdblMaximo,
                                          pdtPeriodo, pustInfoExtra);
    }

private:
    TProcesaBasesMedicion &FMedicion;
    QStringList &FLog;
};

class FuenteExcTxtBD : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("es_MX")));
        QString error;
        ASSERT_TRUE(FModulo.AbreConx(QString(), FBase.Ruta().chopped(4), QStringLiteral("SYSDBA"), QString(),
                                     INT_PRV_BD_FIREBI, error))
            << error.toStdString();
        FModulo.AsignaReloj([] { return AHORA; });
        CreaTablas();
        Ejecuta(QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                               "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS) "
                               "VALUES (42, 1, 1, 999999999, 100)"));
        Ejecuta(QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                               "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS) "
                               "VALUES (43, 1, 1, 999999999, 200)"));
        Ejecuta(QStringLiteral("INSERT INTO MEDICION (ID_MEDICION, ID_EQU_PLAN_ACT, MED_TIPO, VALOR_MIN, VALOR_MAX) "
                               "VALUES (1, 11, 3, 16, 100)"));
        Ejecuta(QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_EQU_PLAN_ACT, "
                               "CAMPO_ID_EXTERNO, CAMPO_DT_LECT_MED, CAMPO_LECT_MED, VALOR_ID_EXTERNO, PROXIMA_ACT_FC, "
                               "PERIODICIDAD, ES_ALERTA_AUTO) VALUES (4, 7, 11, 'Equipo', 'Fecha', 'Lectura', 'EQ-1', "
                               ":P, :Q, 0)"),
                {VENCIDA, QDateTime(QDate(1899, 12, 30), QTime(2, 0))});
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The structure text of a new main-family database; each statement ends at its ";".
    void CreaTablas()
    {
        TListaScript lineas;
        ASSERT_TRUE(ScriptTablasQZ(INT_PRV_BD_FIREBI, lineas));
        QString sentencia;
        for (const QString &linea : lineas) {
            const qsizetype fin = linea.indexOf(QLatin1Char(';'));
            sentencia += (fin < 0 ? linea : linea.left(fin)) + QLatin1Char('\n');
            if (fin < 0)
                continue;
            Ejecuta(sentencia);
            sentencia.clear();
        }
        ASSERT_TRUE(sentencia.trimmed().isEmpty()) << sentencia.toStdString();
    }

    void Ejecuta(const QString &pustSQL, const QVariantList &pValores = {})
    {
        QString error;
        ASSERT_TRUE(FModulo.EjecutaSQL(pustSQL, error, pValores)) << pustSQL.toStdString() << ": " << error.toStdString();
    }
    // The first row of a query, as the pass hands it to a reader.
    QSqlRecord Fila(const QString &pustSQL)
    {
        QSqlQuery q(FModulo.CurrConnection());
        EXPECT_TRUE(q.exec(pustSQL)) << pustSQL.toStdString();
        EXPECT_TRUE(q.next()) << pustSQL.toStdString();
        return q.record();
    }
    void PonFuente(const QString &pustCarpeta, const QString &pustArchivo)
    {
        Ejecuta(QStringLiteral("DELETE FROM FUENTES_EXTERNAS"));
        Ejecuta(QStringLiteral("INSERT INTO FUENTES_EXTERNAS (ID_FUENTES_EXTERNAS, PROVEEDOR_BD_CONEXIONES, "
                               "SERVIDOR_BD_CONEXIONES, NOMBRE_BD_CONEXIONES) VALUES (4, 50, :C, :A)"),
                {pustCarpeta, pustArchivo});
    }
    void ProcesaLiga()
    {
        const QSqlRecord liga = Fila(QStringLiteral("SELECT * FROM LIGA_FUENTE_EXT"));
        const QSqlRecord fuente = Fila(QStringLiteral("SELECT * FROM FUENTES_EXTERNAS WHERE (ID_FUENTES_EXTERNAS = 4)"));
        const QSqlRecord medicion = Fila(QStringLiteral("SELECT * FROM MEDICION WHERE (ID_EQU_PLAN_ACT = 11)"));
        THiloRegistro hilo(FMedicion, FLog);
        TFuenteExtExcTxt(hilo, FCampos)
            .procesaFuenteExtExcTxt(liga, fuente, medicion, 10, liga.value(QStringLiteral("ES_ALERTA_AUTO")).toInt(),
                                    QDateTimeATDateTime(liga.value(QStringLiteral("PERIODICIDAD")).toDateTime()));
    }
    // MEDI, FC_MEDI, MED_TIPO, TIPO_ORIGEN, ES_ALERTA_AUTO of every stored measurement.
    QStringList Mediciones()
    {
        QSqlQuery q(FModulo.CurrConnection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT MEDI, FC_MEDI, MED_TIPO, TIPO_ORIGEN, ES_ALERTA_AUTO, ID_EQUIPO, "
                                          "ID_EQU_PLAN_ACT FROM MEDICION_EQU ORDER BY ID_MEDICION_EQU")));
        QStringList filas;
        while (q.next())
            filas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(QString::number(q.value(0).toDouble(), 'f', 2),
                              q.value(1).toDateTime().toString(Qt::ISODate), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                              q.value(6).toString());
        return filas;
    }
    QDateTime ProximaAct() { return Fila(QStringLiteral("SELECT PROXIMA_ACT_FC FROM LIGA_FUENTE_EXT")).value(0).toDateTime(); }

    TFbTemporal FBase;
    TfrmModDatos FModulo{nullptr, TModoTransaccion::mtServicio};
    TdtmModDatosSvrPublico FSvr;
    TTab_QZ FTablas;
    TCampos_QZ FCampos;
    QStringList FLog;
    TProcesaBasesMedicion FMedicion{FModulo, FSvr, FTablas, FCampos, FLog};
};

TEST_F(FuenteExcTxtBD, LasSeisCopiasRegistranLaMismaMedicion)
{
    const QString carpeta = RutaFuentes() + QStringLiteral("/service/tests/data/");
    for (const char *ext : {"csv", "xlsx", "xltx", "ods", "xls", "xlt"}) {
        SCOPED_TRACE(ext);
        Ejecuta(QStringLiteral("DELETE FROM MEDICION_EQU"));
        Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET PROXIMA_ACT_FC = :P"), {VENCIDA});
        FLog.clear();
        PonFuente(carpeta, QStringLiteral("mediciones.") + QString::fromLatin1(ext));
        ProcesaLiga();
        EXPECT_EQ(FLog, QStringList({QStringLiteral("*    12/03/2024 09:00"), QStringLiteral("*    OK")}));
        // 16.5 is within 10 % of the lower limit 16: an alert.
        EXPECT_EQ(Mediciones(), QStringList({QStringLiteral("16.50 2024-03-08T06:00:00 3 1 1 7 11")}));
        EXPECT_EQ(ProximaAct(), AHORA.addSecs(2 * 3600));
    }
}

TEST_F(FuenteExcTxtBD, LaMismaLecturaNoSeRegistraDosVeces)
{
    PonFuente(RutaFuentes() + QStringLiteral("/service/tests/data/"), QStringLiteral("mediciones.xlsx"));
    ProcesaLiga();
    FLog.clear();
    ProcesaLiga();
    ASSERT_EQ(FLog.size(), 2);
    EXPECT_TRUE(FLog[1].startsWith(QStringLiteral("*    Ya existe una medición"))) << FLog[1].toStdString();
    EXPECT_EQ(Mediciones().size(), 1);
}

TEST_F(FuenteExcTxtBD, UnArchivoDaniadoNoRegistraNadaYLaLigaSigueVencida)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("mediciones.ods")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 cortado");
    f.close();
    PonFuente(dir.path() + QLatin1Char('/'), QStringLiteral("mediciones.ods"));
    ProcesaLiga();
    ASSERT_EQ(FLog.size(), 2);
    EXPECT_TRUE(FLog[1].startsWith(QStringLiteral("*    Error: "))) << FLog[1].toStdString();
    EXPECT_TRUE(Mediciones().isEmpty());
    EXPECT_EQ(ProximaAct(), VENCIDA);
}

// A minimum-type measurement with minimum 10: a value registered as 0 (or overflowed) would be an
// out-of-limits reading with its alert row. No such value is stored; a good newest row beside it is.
TEST_F(FuenteExcTxtBD, NingunValorIlegibleSeGuarda)
{
    Ejecuta(QStringLiteral("UPDATE MEDICION SET MED_TIPO = 1, VALOR_MIN = 10"));
    const QString carpeta = RutaFuentes() + QStringLiteral("/service/tests/data/");
    for (const char *ext : {"csv", "xlsx"}) {
        PonFuente(carpeta, QStringLiteral("valores_ilegibles.") + QString::fromLatin1(ext));
        for (const char *id : {"abc", "formula", "coma", "miles", "hex", "nulo", "ff", "na", "vacio", "inf", "grande"}) {
            for (const QString &sufijo : {QString(), QStringLiteral("+")}) {
                const QString valorId = QString::fromLatin1(id) + sufijo;
                SCOPED_TRACE(std::string(ext) + " " + valorId.toStdString());
                Ejecuta(QStringLiteral("DELETE FROM MEDICION_EQU"));
                Ejecuta(QStringLiteral("DELETE FROM MEDICION_EQU_ALERT"));
                Ejecuta(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET PROXIMA_ACT_FC = :P, VALOR_ID_EXTERNO = :V"),
                        {VENCIDA, valorId});
                FLog.clear();
                ProcesaLiga();
                if (!sufijo.isEmpty()) {
                    EXPECT_EQ(FLog.last(), QStringLiteral("*    OK"));
                    EXPECT_EQ(Mediciones(), QStringList({QStringLiteral("12.50 2024-03-02T10:00:00 1 1 0 7 11")}));
                    continue;
                }
                ASSERT_EQ(FLog.size(), 2);
                EXPECT_TRUE(FLog[1].startsWith(QStringLiteral("*    Error: "))) << FLog[1].toStdString();
                EXPECT_TRUE(Mediciones().isEmpty());
                EXPECT_EQ(ProximaAct(), VENCIDA);
                QSqlQuery q(FModulo.CurrConnection());
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM MEDICION_EQU_ALERT")) && q.next());
                EXPECT_EQ(q.value(0).toInt(), 0);
            }
        }
    }
}

} // namespace
