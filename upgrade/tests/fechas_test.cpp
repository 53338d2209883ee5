// The sample-database date refresh on new main databases (embedded Firebird,
// MariaDB) with a fixed clock, and its statement texts for SQL Server and Oracle.
#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <memory>
#include "PruebasActualiza.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZSettings.h"
#include "modActualizaAplicacion.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosCliQZComun.h"
#include "modFiltrosSP3.h"
#include "modScriptsNuevaBD.h"

namespace {

const QDateTime AHORA(QDate(2026, 3, 4), QTime(10, 30));
const QString USTR_ERROR_ACTUALIZAR =
    QStringLiteral("Ocurrió un error al actualizar su base de datos. No es posible continuar. \r\nError: ");

// The project's installation settings (seal pass phrase, initial passwords).
class TEntornoAjustes : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FDir = std::make_unique<QTemporaryDir>();
        ruta = FDir->filePath(QStringLiteral("QZInstalacion.ini"));
        QFile::copy(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"), ruta);
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        TQZInstalacion::AsignaRutaArchivo(ruta);
    }
    void TearDown() override { TQZInstalacion::AsignaRutaArchivo({}); }
    QString ruta;

private:
    std::unique_ptr<QTemporaryDir> FDir;
};
auto *const gEntorno = static_cast<TEntornoAjustes *>(::testing::AddGlobalTestEnvironment(new TEntornoAjustes));

class TModFechas : public TdmModActualizaAplicacion
{
public:
    using TdmModActualizaAplicacion::ActualizaFechasEjemplo;

    explicit TModFechas(const TAccesoPrueba &a)
    {
        AsignaAccesoPrueba(*this, a);
        frmModDatosTemp->AsignaReloj([] { return AHORA; });
    }
    void Abre()
    {
        QString error;
        if (!frmModDatosTemp->AbreConx(ustNombreServidor(), ustNombreBD(), ustUsuario(), ustContrasenia(),
                                       intCveProveedor(), error))
            throw EQZError(error);
    }
};

void LlenaBaseQZ(const TAccesoPrueba &a)
{
    TListaScript script;
    QString error;
    if (!ObtieneScriptNuevaBD(fQZ, a.motor, QStringLiteral("planta"), true, script, false, error))
        throw EQZError(error);
    TfrmModDatos m;
    if (!m.AbreConx(a.servidor, a.base, a.usuario, a.clave, a.motor, error))
        throw EQZError(error);
    if (!EjecutaScriptNuevaBD(m, script, fQZ, FiltrosSP3()))
        throw EQZError(QStringLiteral("El script de la base nueva falló."));
}

// A new main database: a copy of one Firebird file made once, or built on MariaDB.
class TBaseQZ
{
public:
    explicit TBaseQZ(bool pbolMaria)
    {
        if (pbolMaria) {
            FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("fechas"));
            acceso.AsignaDe(*FMaria);
            LlenaBaseQZ(acceso);
            return;
        }
        static QTemporaryDir dir;
        static const QString plantilla = [] {
            const QString ruta = dir.filePath(QStringLiteral("qz.fdb"));
            TFbTemporal fb;
            TAccesoPrueba a;
            a.AsignaDe(fb);
            LlenaBaseQZ(a);
            if (!QFile::copy(fb.Ruta(), ruta))
                throw EQZError(QStringLiteral("No se copió la plantilla."));
            return ruta;
        }();
        FFb = std::make_unique<TFbTemporal>();
        QFile::remove(FFb->Ruta());
        if (!QFile::copy(plantilla, FFb->Ruta()))
            throw EQZError(QStringLiteral("No se copió la base."));
        acceso.AsignaDe(*FFb);
    }
    QSqlDatabase Db() { return FFb ? FFb->Db() : FMaria->Db(); }
    void Ejecuta(const QString &pustSQL, const QVariantList &pValores = {})
    {
        QSqlQuery q(Db());
        bool ok = q.prepare(pustSQL);
        for (const QVariant &v : pValores)
            q.addBindValue(v);
        if (!ok || !q.exec())
            throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    }
    // Every row, each column with the kind of its declared type.
    QList<QSqlRecord> Filas(const QString &pustSQL)
    {
        QSqlQuery q(Db());
        if (!q.exec(pustSQL))
            throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
        QList<QSqlRecord> r;
        while (q.next())
            r.append(q.record());
        return r;
    }
    QVariant Valor(const QString &pustSQL)
    {
        const QList<QSqlRecord> r = Filas(pustSQL);
        return r.isEmpty() ? QVariant(QStringLiteral("<sin fila>")) : r.first().value(0);
    }
    // The engine sees only its own connection's work.
    void Suelta() { QSqlDatabase::database(Db().connectionName()).close(); }

    TAccesoPrueba acceso;

private:
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
};

// ---- The sample data ----

struct TFechas
{
    const char *tabla;
    QStringList columnas;
};

// Every date column that moves, as the system lists them.
const QList<TFechas> &Desplazadas()
{
    static const QStringList preventivo = {"FC_PRIM_MANTO",      "FC_ULT_MANTO",        "FC_SIG_MANTO_ORIG",
                                           "FC_SIG_MANTO",       "FC_SIG_MANTO_AJUSTE", "FC_SIG_MANTO_USUARIO",
                                           "FC_SIG_MANTO_FIN",   "FC_SIG_MANTO_MAX",    "FC_HR_SIG_MANTO_FIN",
                                           "FC_SIG_NO_DESFASAR", "FC_SIG_FUERA_SERV",   "FC_MEDICION_PROG"};
    static const QList<TFechas> lista = {
        {"CONEXIONES_EXTERNAS", {"FECHA_INICIAL"}},
        {"CONSUMO", {"FC_CREADA"}},
        {"CONSUMO_MO", {"FC_CREADA"}},
        {"EQUIPO", {"FC_ARRANQUE", "FECHA_CREACION", "FC_COMPRA"}},
        {"EQUIPO_H", {"FC_CREADA"}},
        {"EQU_ACTIV_H", {"FC_CREADA"}},
        {"EQU_FUERA_SERV", {"FC_DESDE", "FC_HASTA"}},
        {"EQU_LECT", {"FC_LECT_BASE", "FC_LECT"}},
        {"EQU_LOC_H", {"FC_CREADA"}},
        {"FLUJO_RECURSOS", {"FC_CONSUMO"}},
        {"FLUJO_RECURSOS_SERV", {"FC_CONSUMO"}},
        {"GARANTIA", {"FC_GARANTIA", "FC_EXPIRA"}},
        {"GARANTIA_H", {"FC_GARANTIA", "FC_EXPIRA"}},
        {"GRAFICAS_PERS", {"DT_INICIA", "DT_TERMINA"}},
        {"IMAGENES", {"FC_IMAGEN"}},
        {"IMAGENES_ANT_DESP", {"FC_IMAGEN"}},
        {"LECTURA", {"FC_LECT"}},
        {"LECTURAS_EXTERNAS", {"FC_LECT"}},
        {"LIGA_FUENTE_EXT", {"PROXIMA_ACT_FC", "FC_LIGA", "ULTIMA_ACT_FC"}},
        {"MEDICIONES_EXTERNAS", {"FC_MEDI"}},
        {"MEDICION_EQU", {"FC_MEDI"}},
        {"MEDICION_EQU_ALERT", {"FC_ACTUALIZA"}},
        {"NORUT", {"FC_NORUT", "FC_CREADA"}},
        {"NORUT_EXTRA", {"FC_HR_TERM", "FC_HR_INICIO", "FC_NORUT_ELIM", "FC_HR_INICIA_PARO", "FC_HR_TERMINA_PARO"}},
        {"OT_MASTER", {"FC_CREADA", "FC_PERIODO_INI", "FC_PERIODO_FIN", "FC_CIERRE"}},
        {"OT_NORUT", {"NUM_FC_PROGRAMADA", "FC_PROGRAMADA", "FC_REALIZADA"}},
        {"OT_RUT", {"NUM_FC_PROGRAMADA", "FC_PROGRAMADA", "FC_REALIZADA"}},
        {"OT_RUT_HISORIA", {"FC_SIG_MANTO_USUARIO", "FC_SIG_MANTO"}},
        {"PREVENTIVO", preventivo},
        {"PREVENTIVO_TEMP", preventivo},
        {"RECURSO", {"FC_CREADA"}},
        {"TRN_LOG", {"FC_TRN"}},
    };
    return lista;
}

// Seal columns of each sealed table in the order of its seal.
struct TSellada
{
    const char *tabla;
    QStringList llave;
    QStringList columnas;
};
const QList<TSellada> &Selladas()
{
    static const QStringList preventivo = {
        "ID_EQUIPO",         "ID_EQU_PLAN_ACT", "ID_OT_MASTER",     "ID_SIS_STAT_RUT",    "ES_ACTIVO",
        "LECT_PRIM_MANTO",   "FC_PRIM_MANTO",   "LECT_ULT_MANTO",   "FC_ULT_MANTO",       "LECT_SIG_MANTO",
        "FC_SIG_MANTO_ORIG", "FC_SIG_MANTO",    "FC_SIG_MANTO_FIN", "LECT_SIG_MANTO_FIN", "STAT_AJUSTE_AUTOMATICO",
        "AJUSTE_DIA_SEMANA", "AJUSTE_DIA_MES",  "AJUSTE_ORDINAL",   "AJUSTE_MES",         "ES_MANTO_INICIAL"};
    static const QList<TSellada> lista = {
        {"EQUIPO",
         {"ID_EQUIPO"},
         {"ID_EQU_PADRE", "ID_EQU_LOC", "ID_CAT_EQU_TIPOEQU", "ID_PROVED", "ID_CAT_CC", "ID_EQU_PLAN",
          "ID_CAT_EQU_CLASIF1", "ID_CAT_EQU_CLASIF2", "ID_SIS_PRIORIDAD", "ID_SIS_EQU_TIPO", "CONCATENA",
          "FECHA_CREACION", "FC_ARRANQUE"}},
        {"EQU_LECT",
         {"ID_EQUIPO", "ID_CAT_PLAN_UNI"},
         {"ID_CAT_PLAN_UNI", "PROMEDIO", "LECT_ACTUAL", "LECT_BASE", "FC_LECT_BASE", "LECT_CONTADOR", "FC_LECT"}},
        {"LECTURA",
         {"ID_LECTURA"},
         {"ID_EQUIPO", "ID_CAT_PLAN_UNI", "FC_LECT", "LECT_BASE", "LECT", "ES_INI_MES", "ES_LECT_REAL", "ES_LECT_1",
          "ES_LECT_FUERA_SERV", "LECT_FIN_MES"}},
        {"PREVENTIVO", {"ID_PREVENTIVO"}, preventivo},
        {"PREVENTIVO_TEMP", {"ID_PREVENTIVO"}, preventivo},
        {"CONSUMO",
         {"ID_CONSUMO"},
         {"ID_OT_MASTER", "ID_EQUIPO_H", "ID_SIS_RECU_TIPO", "ID_CLAVE_RECU", "CONSUMO_CANT", "COSTO", "ID_SIS_TIPO_OT",
          "ES_CATALOG", "ID_VALE_DET", "ES_AUTO", "ID_VALE", "ID_CONEXIONES_EXTERNAS", "ID_EQU_ACTIV_H",
          "ES_PREVENTIVO", "ID_CAT_ALMACENES", "ID_PROVED"}},
        {"CONSUMO_MO",
         {"ID_CONSUMO_MO"},
         {"ID_OT_MASTER", "ID_EQUIPO_H", "ID_EQU_ACTIV_H", "ID_CAT_MO", "CVE_CAT_MO", "DT_TM_CONSUMIDO",
          "ID_SIS_TIPO_OT", "ES_AUTO", "ID_CAT_MO_TIPOHR"}},
    };
    return lista;
}

const int ID_FILA = 9001;
const QString USTR_SELLO_AJENO = QStringLiteral("sello ajeno");

// Date of column j of the i-th listed table in the sample.
QDateTime FechaMuestra(int i, int j) { return QDateTime(QDate(2026, 1, 5), QTime(8, 0)).addSecs((i * 20 + j) * 60); }

QDateTime Fecha(int pintMes, int pintDia, int pintHora = 0, int pintMinuto = 0)
{
    return QDateTime(QDate(2026, pintMes, pintDia), QTime(pintHora, pintMinuto));
}

// Key columns that identify the sample row (a date of the key moves with the rest).
QStringList LlaveFija(TBaseQZ &b, const TFechas &t)
{
    const QSqlIndex ix = b.Db().primaryIndex(QString::fromLatin1(t.tabla));
    QStringList r;
    for (int k = 0; k < ix.count(); ++k)
        if (!t.columnas.contains(ix.fieldName(k).toUpper()))
            r << ix.fieldName(k).toUpper();
    return r;
}

QString DondeMuestra(TBaseQZ &b, const TFechas &t)
{
    QStringList c;
    for (const QString &k : LlaveFija(b, t))
        c << k + QStringLiteral(" = %1").arg(ID_FILA);
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
}

// One row in every listed table, readings around the start of a month, payroll
// months, a foreign-sealed equipment, the marker and the newest activity.
void LlenaMuestra(TBaseQZ &b, const QDateTime &pdtReciente, const char *pchrMarca = "1")
{
    for (int i = 0; i < Desplazadas().size(); ++i) {
        const TFechas &t = Desplazadas().at(i);
        QStringList columnas = LlaveFija(b, t), marcas;
        QVariantList valores;
        for (int k = 0; k < columnas.size(); ++k)
            valores << ID_FILA;
        for (int j = 0; j < t.columnas.size(); ++j) {
            columnas << t.columnas.at(j);
            valores << (t.columnas.at(j) == QLatin1String("NUM_FC_PROGRAMADA") ? QVariant(46000 + i)
                                                                               : QVariant(FechaMuestra(i, j)));
        }
        for (int k = 0; k < columnas.size(); ++k)
            marcas << QStringLiteral("?");
        b.Ejecuta(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QString::fromLatin1(t.tabla), columnas.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", "))),
                  valores);
    }
    b.Ejecuta(QStringLiteral("UPDATE EQUIPO SET ID_EQU_PADRE = 3, CONCATENA = ' Bomba 7 ', ID_SIS_PRIORIDAD = 2 "
                             "WHERE ID_EQUIPO = 9001"));
    b.Ejecuta(QStringLiteral("UPDATE CONSUMO SET CONSUMO_CANT = 2.5, COSTO = 1234.5678 WHERE ID_CONSUMO = 9001"));
    b.Ejecuta(
        QStringLiteral("UPDATE CONSUMO_MO SET CVE_CAT_MO = 'MEC-01', DT_TM_CONSUMIDO = ? WHERE ID_CONSUMO_MO = 9001"),
        {Fecha(1, 1, 2, 30)});
    // The root location of a new database.
    b.Ejecuta(QStringLiteral("UPDATE EQUIPO SET FC_ARRANQUE = ?, FD = ? WHERE ID_EQUIPO = 1000001"),
              {Fecha(1, 2), USTR_SELLO_AJENO});
    // Equipment 1: the start-of-month reading 12 lies between 11 and 13 (another
    // unit's reading 14 does not count); 22 falls after its month's start; 32 has
    // no later reading.
    const QString lectura = QStringLiteral(
        "INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI, FC_LECT, LECT, ES_INI_MES, ES_LECT_REAL) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    b.Ejecuta(lectura, {11, 1, 1, Fecha(1, 13, 12), 100, 0, 1});
    b.Ejecuta(lectura, {12, 1, 1, Fecha(1, 22), 0, 1, 0});
    b.Ejecuta(lectura, {13, 1, 1, Fecha(2, 14, 20), 132, 0, 1});
    b.Ejecuta(lectura, {14, 1, 2, Fecha(1, 28), 999, 0, 1});
    b.Ejecuta(lectura, {21, 2, 1, Fecha(1, 24, 10), 50, 0, 1});
    b.Ejecuta(lectura, {22, 2, 1, Fecha(1, 26), 0, 1, 0});
    b.Ejecuta(lectura, {23, 2, 1, Fecha(2, 9, 10), 60, 0, 1});
    b.Ejecuta(lectura, {31, 3, 1, Fecha(1, 2), 70, 0, 1});
    b.Ejecuta(lectura, {32, 3, 1, Fecha(1, 22), 75, 1, 0});
    const QString nomina =
        QStringLiteral("INSERT INTO COSTOS_NOMINA (ANIO_NOMINA, MES_NOMINA, COSTO_NOMINA) VALUES (?, ?, ?)");
    b.Ejecuta(nomina, {2025, 22, 100.5});
    b.Ejecuta(nomina, {2025, 23, 200.25});
    b.Ejecuta(nomina, {2026, 12, 300});
    b.Ejecuta(QStringLiteral("INSERT INTO OT_MASTER (ID_OT_MASTER, FC_CREADA) VALUES (9100, ?)"), {pdtReciente});
    if (pchrMarca)
        b.Ejecuta(QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR) VALUES "
                                 "('CONF_FECHAS', 'FECHA', 1, ?)"),
                  {QString::fromLatin1(pchrMarca)});
}

QString TextoFila(const QSqlRecord &r)
{
    QStringList v;
    for (int i = 0; i < r.count(); ++i)
        v << (r.isNull(i) ? QStringLiteral("null") : ValorFirmaDeCampo(r.field(i)).toString());
    return v.join(QLatin1Char('|'));
}

// Every row of the tables the refresh touches, but those named.
QStringList Foto(TBaseQZ &b, const QStringList &pSalvo = {})
{
    QStringList tablas = {QStringLiteral("COSTOS_NOMINA"), QStringLiteral("OPCION")};
    for (const TFechas &t : Desplazadas())
        tablas << QString::fromLatin1(t.tabla);
    QStringList r;
    for (const QString &t : tablas) {
        if (pSalvo.contains(t))
            continue;
        QStringList filas;
        for (const QSqlRecord &f : b.Filas(QStringLiteral("SELECT * FROM ") + t))
            filas << t + QLatin1Char(':') + TextoFila(f);
        filas.sort();
        r << filas;
    }
    return r;
}

qint64 Marcas(TBaseQZ &b)
{
    return b.Valor(QStringLiteral("SELECT COUNT(*) FROM OPCION WHERE OPC_GRUPO = 'CONF_FECHAS'")).toLongLong();
}

QString Nomina(TBaseQZ &b)
{
    QStringList r;
    for (const QSqlRecord &f :
         b.Filas(QStringLiteral("SELECT ANIO_NOMINA, MES_NOMINA, COSTO_NOMINA FROM COSTOS_NOMINA ORDER BY ANIO_NOMINA, "
                                "MES_NOMINA")))
        r << QStringLiteral("%1/%2=%3").arg(f.value(0).toInt()).arg(f.value(1).toInt()).arg(f.value(2).toDouble());
    return r.join(QLatin1Char(' '));
}

// Each sealed row's seal decrypts to the seal text of its present values.
void CompruebaFirmas(TBaseQZ &b)
{
    for (const TSellada &s : Selladas()) {
        for (const QSqlRecord &f : b.Filas(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(s.tabla))) {
            QStringList id;
            for (const QString &k : s.llave)
                id << f.value(k).toString();
            SCOPED_TRACE((QString::fromLatin1(s.tabla) + QLatin1Char(' ') + id.join(QLatin1Char(','))).toStdString());
            if (QLatin1String(s.tabla) == QLatin1String("EQUIPO")
                && f.value(QStringLiteral("ID_EQUIPO")).toLongLong() >= 1000001) {
                EXPECT_EQ(f.value(QStringLiteral("FD")).toString(), USTR_SELLO_AJENO);
                continue;
            }
            QVariantList valores;
            for (const QString &c : s.columnas)
                valores << ValorFirmaDeCampo(f.field(c));
            QString claro;
            CifraTexto(f.value(QStringLiteral("FD")).toString(), {}, false, claro);
            EXPECT_EQ(claro, TextoFirma(valores));
        }
    }
}

struct TCorrida
{
    bool bolDetiene = false;
    QStringList Traza;
};

TCorrida Entrada(TBaseQZ &b, const std::function<void(TModFechas &)> &pAntes = {})
{
    b.Suelta();
    TCorrida c;
    TModFechas m(b.acceso);
    m.frmModDatosTemp->ActivaTraza();
    if (pAntes)
        pAntes(m);
    c.bolDetiene = m.ActualizacionObligatoria(fQZ);
    c.Traza = m.frmModDatosTemp->TextosGrabados();
    return c;
}

std::string Nombre(const ::testing::TestParamInfo<bool> &i) { return i.param ? "MariaDB" : "Firebird"; }

} // namespace

class Refresco : public ::testing::TestWithParam<bool>
{};

TEST_P(Refresco, DiezDiasAtras)
{
    TSinkMensajes sink;
    TBaseQZ b(GetParam());
    LlenaMuestra(b, Fecha(2, 22, 9));
    const QString nomina = Nomina(b);
    const TCorrida c = Entrada(b);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(sink.Mensajes().isEmpty()) << sink.Contenidos().join(QLatin1Char('\n')).toStdString();

    for (int i = 0; i < Desplazadas().size(); ++i) {
        const TFechas &t = Desplazadas().at(i);
        const QList<QSqlRecord> filas =
            b.Filas(QStringLiteral("SELECT * FROM %1%2").arg(QString::fromLatin1(t.tabla), DondeMuestra(b, t)));
        ASSERT_EQ(filas.size(), 1) << t.tabla;
        for (int j = 0; j < t.columnas.size(); ++j) {
            SCOPED_TRACE((QString::fromLatin1(t.tabla) + QLatin1Char('.') + t.columnas.at(j)).toStdString());
            const QVariant v = filas.first().value(t.columnas.at(j));
            if (t.columnas.at(j) == QLatin1String("NUM_FC_PROGRAMADA"))
                EXPECT_EQ(v.toLongLong(), 46010 + i);
            else
                EXPECT_EQ(v.toDateTime(), FechaMuestra(i, j).addDays(10));
        }
    }
    EXPECT_EQ(Nomina(b), nomina);
    // 100 + (132 - 100) / 32 days × 8.5 days = 108.5, to the even 108.
    QStringList lecturas;
    for (const QSqlRecord &f :
         b.Filas(QStringLiteral("SELECT ID_LECTURA, FC_LECT, LECT FROM LECTURA WHERE ID_LECTURA < 100 "
                                "ORDER BY ID_LECTURA")))
        lecturas << QStringLiteral("%1 %2 %3")
                        .arg(f.value(0).toInt())
                        .arg(f.value(1).toDateTime().toString(Qt::ISODate))
                        .arg(f.value(2).toDouble());
    EXPECT_EQ(lecturas,
              QStringList({"11 2026-01-23T12:00:00 100", "12 2026-02-01T00:00:00 108", "13 2026-02-24T20:00:00 132",
                           "14 2026-02-07T00:00:00 999", "21 2026-02-03T10:00:00 50", "23 2026-02-19T10:00:00 60",
                           "31 2026-01-12T00:00:00 70", "32 2026-02-01T00:00:00 75"}));
    CompruebaFirmas(b);
    EXPECT_EQ(Marcas(b), 0);
}

TEST_P(Refresco, CuarentaYCincoDiasMueveLaNomina)
{
    TSinkMensajes sink;
    TBaseQZ b(GetParam());
    LlenaMuestra(b, Fecha(1, 18, 9));
    b.Ejecuta(QStringLiteral("DELETE FROM LECTURA WHERE FC_LECT > ?"), {Fecha(1, 18, 9)});
    const TCorrida c = Entrada(b);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(sink.Mensajes().isEmpty()) << sink.Contenidos().join(QLatin1Char('\n')).toStdString();
    QStringList esperada;
    for (int m = 12; m <= 22; ++m)
        esperada << QStringLiteral("2025/%1=0").arg(m);
    esperada << QStringLiteral("2025/23=100.5") << QStringLiteral("2026/12=200.25") << QStringLiteral("2026/13=300");
    for (int m = 14; m <= 23; ++m)
        esperada << QStringLiteral("2026/%1=0").arg(m);
    EXPECT_EQ(Nomina(b), esperada.join(QLatin1Char(' ')));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT FC_TRN FROM TRN_LOG WHERE ID_TRN_LOG = 9001")).toDateTime(),
              FechaMuestra(Desplazadas().size() - 1, 0).addDays(45));
    CompruebaFirmas(b);
    EXPECT_EQ(Marcas(b), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Refresco, ::testing::Values(false, true), Nombre);

// ---- Nothing moves ----

struct TCasoQuieto
{
    const char *nombre;
    QDateTime reciente;
    bool lecturasInicioMes; // the start-of-month step ran (12 and 22 fall before their month's start)
};
void PrintTo(const TCasoQuieto &c, std::ostream *os) { *os << c.nombre; }

class SinDesplazar : public ::testing::TestWithParam<TCasoQuieto>
{};

TEST_P(SinDesplazar, ConservaLaMarca)
{
    TSinkMensajes sink;
    TBaseQZ b(false);
    LlenaMuestra(b, GetParam().reciente);
    if (!GetParam().reciente.isValid())
        for (const char *t : {"LECTURA", "PREVENTIVO", "OT_NORUT", "OT_MASTER"})
            b.Ejecuta(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    const QStringList antes = Foto(b, {QStringLiteral("LECTURA")});
    const qint64 lecturas = b.Valor(QStringLiteral("SELECT COUNT(*) FROM LECTURA")).toLongLong();
    const TCorrida c = Entrada(b);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(sink.Mensajes().isEmpty()) << sink.Contenidos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Foto(b, {QStringLiteral("LECTURA")}), antes);
    EXPECT_EQ(Marcas(b), 1);
    if (GetParam().lecturasInicioMes) {
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM LECTURA WHERE ID_LECTURA IN (12, 22)")).toLongLong(), 0);
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM LECTURA")).toLongLong(), lecturas - 2);
    }
    EXPECT_TRUE(c.Traza.contains(QStringLiteral("COMMIT")));
}

INSTANTIATE_TEST_SUITE_P(Casos, SinDesplazar,
                         ::testing::Values(TCasoQuieto{"MismoDia", AHORA.addSecs(-3 * 3600), true},
                                           TCasoQuieto{"DespuesDeAhora", AHORA.addDays(5), true},
                                           TCasoQuieto{"SinActividad", QDateTime(), false}),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(SinMarca, NoAbreTransaccion)
{
    for (const char *marca : {static_cast<const char *>(nullptr), "0"}) {
        SCOPED_TRACE(marca ? marca : "sin marca");
        TBaseQZ b(false);
        LlenaMuestra(b, Fecha(2, 22, 9), marca);
        const QStringList antes = Foto(b);
        b.Suelta();
        QStringList traza;
        {
            TModFechas m(b.acceso);
            m.Abre();
            m.frmModDatosTemp->ActivaTraza();
            QString error;
            m.ActualizaFechasEjemplo(QDateTimeATDateTime(AHORA), error);
            EXPECT_TRUE(error.isEmpty());
            traza = m.frmModDatosTemp->TextosGrabados();
        }
        EXPECT_EQ(traza,
                  QStringList({QStringLiteral("SELECT * FROM OPCION WHERE (OPC_GRUPO = 'CONF_FECHAS') AND "
                                              "(OPC_LLAVE = 'FECHA') AND (ID_SIS_IDIOMA = 1) AND (OPC_VALOR = '1')")}));
        EXPECT_EQ(Foto(b), antes);
    }
}

// ---- Failures roll everything back ----

struct TCasoFalla
{
    const char *nombre;
    bool maria;
    bool sinFrase; // the installation lacks the seal pass phrase
};
void PrintTo(const TCasoFalla &c, std::ostream *os) { *os << c.nombre; }

class FallaDelSello : public ::testing::TestWithParam<TCasoFalla>
{};

TEST_P(FallaDelSello, DejaLaBaseComoEstaba)
{
    TSinkMensajes sink;
    TBaseQZ b(GetParam().maria);
    LlenaMuestra(b, Fecha(2, 22, 9));
    const QStringList antes = Foto(b);
    QString frase;
    if (GetParam().sinFrase) {
        QSettings s(gEntorno->ruta, QSettings::IniFormat);
        frase = s.value(QStringLiteral("Firmas/FraseClave")).toString();
        s.remove(QStringLiteral("Firmas/FraseClave"));
    }
    const TCorrida c = Entrada(b, [&](TModFechas &m) {
        if (!GetParam().sinFrase)
            m.frmModDatosTemp->FallaEnesima(QStringLiteral("^UPDATE LECTURA SET FD"), 2, QStringLiteral("disco lleno"));
    });
    if (GetParam().sinFrase)
        QSettings(gEntorno->ruta, QSettings::IniFormat).setValue(QStringLiteral("Firmas/FraseClave"), frase);
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itInformation);
    EXPECT_EQ(sink.Mensajes().at(0).ustContenido,
              USTR_ERROR_ACTUALIZAR
                  + (GetParam().sinFrase
                         ? QStringLiteral("La configuración de la instalación no tiene la frase clave de las firmas.")
                         : QStringLiteral("disco lleno")));
    EXPECT_EQ(Foto(b), antes);
    EXPECT_TRUE(c.Traza.contains(QStringLiteral("ROLLBACK")));
}

INSTANTIATE_TEST_SUITE_P(Casos, FallaDelSello,
                         ::testing::Values(TCasoFalla{"FirebirdUpdate", false, false},
                                           TCasoFalla{"MariaDBUpdate", true, false},
                                           TCasoFalla{"FirebirdSinFrase", false, true}),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---- Statement texts ----

// A recorded module with the marker, a newest activity 45 days back and these payroll rows.
void GuionMarcaYNomina(TModFechas &m, const QList<QVariantList> &pNomina)
{
    m.frmModDatosTemp->ActivaGrabacion();
    m.frmModDatosTemp->GuionFilas(QStringLiteral("FROM OPCION WHERE"), {QStringLiteral("OPC_VALOR")},
                                  {{QStringLiteral("1")}});
    m.frmModDatosTemp->GuionValor(QStringLiteral("MAX\\(FC_CREADA\\) FROM OT_MASTER"), Fecha(1, 18, 9));
    m.frmModDatosTemp->GuionFilas(
        QStringLiteral("FROM COSTOS_NOMINA ORDER BY"),
        {QStringLiteral("ANIO_NOMINA"), QStringLiteral("MES_NOMINA"), QStringLiteral("COSTO_NOMINA")}, pNomina);
}

struct TCasoTexto
{
    int motor;
    const char *desplaza, *nomina, *borraNomina, *lectura, *borraLectura;
};
void PrintTo(const TCasoTexto &c, std::ostream *os) { *os << c.motor; }

class Textos : public ::testing::TestWithParam<TCasoTexto>
{};

TEST_P(Textos, Grabados)
{
    TSinkMensajes sink;
    TAccesoPrueba a;
    a.servidor = QStringLiteral("servidor");
    a.base = QStringLiteral("baseqz");
    a.motor = GetParam().motor;
    TModFechas m(a);
    GuionMarcaYNomina(m, {{2025, 22, 100.5}, {2026, 23, 7}});
    const QStringList lectura = {
        QStringLiteral("ID_LECTURA"),  QStringLiteral("ID_EQUIPO"), QStringLiteral("ID_CAT_PLAN_UNI"),
        QStringLiteral("FC_LECT"),     QStringLiteral("LECT"),      QStringLiteral("ES_INI_MES"),
        QStringLiteral("ES_LECT_REAL")};
    // After the shift: 12 between 11 and 13; 22 after its month's start.
    m.frmModDatosTemp->GuionFilas(QStringLiteral("FROM LECTURA ORDER BY"), lectura,
                                  {{11, 1, 1, Fecha(1, 23, 12), 100, 0, 1},
                                   {21, 2, 1, Fecha(2, 3, 10), 50, 0, 1},
                                   {12, 1, 1, Fecha(2, 1), 0, 1, 0},
                                   {22, 2, 1, Fecha(2, 5), 0, 1, 0},
                                   {23, 2, 1, Fecha(2, 19, 10), 60, 0, 1},
                                   {13, 1, 1, Fecha(2, 24, 20), 132, 0, 1}});
    m.frmModDatosTemp->GuionFilas(QStringLiteral("^SELECT \\* FROM EQU_LECT$"),
                                  {QStringLiteral("ID_EQUIPO"), QStringLiteral("ID_CAT_PLAN_UNI")}, {{5, 2}});
    m.frmModDatosTemp->GuionFilas(QStringLiteral("FROM EQU_LECT +Where"), {QStringLiteral("ID_CAT_PLAN_UNI")}, {{2}});
    m.frmModDatosTemp->GuionFilas(QStringLiteral("^SELECT \\* FROM CONSUMO$"), {QStringLiteral("ID_CONSUMO")}, {{8}});
    m.frmModDatosTemp->GuionFilas(QStringLiteral("CONSUMO.ID_CONSUMO = 8"), {QStringLiteral("COSTO")}, {{1.5}});
    m.Abre();
    m.frmModDatosTemp->LimpiaGrabacion();
    QString error;
    m.ActualizaFechasEjemplo(QDateTimeATDateTime(AHORA), error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(sink.Mensajes().isEmpty());

    const QStringList t = m.frmModDatosTemp->TextosGrabados();
    QStringList desplazamientos;
    for (const QString &s : t)
        if (s.endsWith(QLatin1String(" IS NOT NULL ")))
            desplazamientos << s;
    ASSERT_EQ(desplazamientos.size(), 76);
    EXPECT_EQ(desplazamientos.first(), QString::fromUtf8(GetParam().desplaza));
    // Table and column of each, in the system's order.
    QStringList orden, esperado;
    for (const QString &s : desplazamientos)
        orden << s.section(QLatin1Char(' '), 1, 1) + QLatin1Char('.') + s.section(QLatin1Char(' '), 3, 3);
    for (const TFechas &f : Desplazadas())
        for (const QString &c : f.columnas)
            esperado << QString::fromLatin1(f.tabla) + QLatin1Char('.') + c;
    EXPECT_EQ(orden, esperado);
    EXPECT_TRUE(t.contains(QStringLiteral("UPDATE OT_NORUT SET NUM_FC_PROGRAMADA = NUM_FC_PROGRAMADA + 45 WHERE "
                                          "NUM_FC_PROGRAMADA IS NOT NULL ")));
    const QString fin = GetParam().motor == 1 ? QString() : QStringLiteral(";");
    EXPECT_TRUE(t.contains(QStringLiteral("DELETE FROM COSTOS_NOMINA") + fin));
    // One month on: 2025/23 first (11 leading months), 2027/12 last (11 trailing).
    QStringList inserciones;
    for (const QString &s : t)
        if (s.startsWith(QLatin1String("INSERT INTO COSTOS_NOMINA")))
            inserciones << s;
    ASSERT_EQ(inserciones.size(), 24);
    EXPECT_EQ(inserciones.at(0),
              QStringLiteral("INSERT INTO COSTOS_NOMINA(ANIO_NOMINA, MES_NOMINA, COSTO_NOMINA) VALUES(2025, 22, 0)")
                  + fin);
    EXPECT_EQ(inserciones.at(11), QString::fromUtf8(GetParam().nomina));
    EXPECT_EQ(inserciones.at(12),
              QStringLiteral("INSERT INTO COSTOS_NOMINA(ANIO_NOMINA, MES_NOMINA, COSTO_NOMINA) VALUES(2027, 12, 7)")
                  + fin);
    EXPECT_EQ(inserciones.last(),
              QStringLiteral("INSERT INTO COSTOS_NOMINA(ANIO_NOMINA, MES_NOMINA, COSTO_NOMINA) VALUES(2027, 23, 0)")
                  + fin);
    EXPECT_TRUE(t.contains(QString::fromUtf8(GetParam().lectura)));
    EXPECT_TRUE(t.contains(QString::fromUtf8(GetParam().borraLectura)));

    // Seals: each row read again by its key, its FD bound as a wide string.
    const auto &grabadas = m.frmModDatosTemp->SentenciasGrabadas();
    auto indice = [&](const QString &s) {
        for (int i = 0; i < grabadas.size(); ++i)
            if (grabadas.at(i).ustSQL == s)
                return i;
        return -1;
    };
    const int relectura =
        indice(QStringLiteral("SELECT * FROM EQU_LECT  Where ID_EQUIPO = 5 AND ID_CAT_PLAN_UNI = 2    "));
    ASSERT_GE(relectura, 0) << t.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(grabadas.at(relectura + 1).ustSQL,
              QStringLiteral("UPDATE EQU_LECT SET FD = :FD  WHERE (ID_EQUIPO = 5) AND (ID_CAT_PLAN_UNI = 2)"));
    ASSERT_EQ(grabadas.at(relectura + 1).Valores.size(), 1);
    EXPECT_EQ(grabadas.at(relectura + 1).Valores.first().typeId(), QMetaType::QString);
    const int consumo = indice(QStringLiteral("SELECT * FROM CONSUMO  WHERE (CONSUMO.ID_CONSUMO = 8)   "));
    ASSERT_GE(consumo, 0);
    EXPECT_EQ(grabadas.at(consumo + 1).ustSQL, QStringLiteral("UPDATE CONSUMO SET FD = :FD  WHERE ID_CONSUMO = 8"));
    EXPECT_EQ(t.last(2).first(),
              QStringLiteral("DELETE FROM OPCION WHERE (OPC_GRUPO = 'CONF_FECHAS') AND (OPC_LLAVE = 'FECHA') AND "
                             "(ID_SIS_IDIOMA = 1) AND (OPC_VALOR = '1')"));
    EXPECT_EQ(t.last(), QStringLiteral("COMMIT"));
}

INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TCasoTexto{0,
                   "UPDATE CONEXIONES_EXTERNAS SET FECHA_INICIAL = FECHA_INICIAL + 45 WHERE FECHA_INICIAL IS NOT NULL ",
                   "INSERT INTO COSTOS_NOMINA(ANIO_NOMINA, MES_NOMINA, COSTO_NOMINA) VALUES(2025, 23, 100.5);",
                   "DELETE FROM COSTOS_NOMINA;",
                   "UPDATE LECTURA SET FC_LECT = CONVERT(DATETIME,'2026-02-01',102), LECT = 108 WHERE ID_LECTURA = 12;",
                   "DELETE FROM LECTURA WHERE ID_LECTURA = 22;"},
        TCasoTexto{1,
                   "UPDATE CONEXIONES_EXTERNAS SET FECHA_INICIAL = FECHA_INICIAL + 45 WHERE FECHA_INICIAL IS NOT NULL ",
                   "INSERT INTO COSTOS_NOMINA(ANIO_NOMINA, MES_NOMINA, COSTO_NOMINA) VALUES(2025, 23, 100.5)",
                   "DELETE FROM COSTOS_NOMINA",
                   "UPDATE LECTURA SET FC_LECT = TO_Date('2026-02-01', 'yyyy-mm-dd'), LECT = 108 WHERE ID_LECTURA = 12",
                   "DELETE FROM LECTURA WHERE ID_LECTURA = 22"},
        TCasoTexto{
            5,
            "UPDATE CONEXIONES_EXTERNAS SET FECHA_INICIAL = DATE_ADD(FECHA_INICIAL, INTERVAL 45 DAY) WHERE "
            "FECHA_INICIAL IS NOT NULL ",
            "INSERT INTO COSTOS_NOMINA(ANIO_NOMINA, MES_NOMINA, COSTO_NOMINA) VALUES(2025, 23, 100.5);",
            "DELETE FROM COSTOS_NOMINA;",
            "UPDATE LECTURA SET FC_LECT = STR_TO_DATE('2026-02-01', '%Y-%m-%d'), LECT = 108 WHERE ID_LECTURA = 12;",
            "DELETE FROM LECTURA WHERE ID_LECTURA = 22;"}),
    [](const auto &i) { return std::to_string(i.param.motor); });

TEST(Textos, MesDeNominaInvalidoDeshaceTodo)
{
    TAccesoPrueba a;
    a.base = QStringLiteral("baseqz");
    a.motor = INT_PRV_BD_SQLSRV;
    TModFechas m(a);
    GuionMarcaYNomina(m, {{2025, 12, 1.0}, {2025, 5, 2.0}});
    m.Abre();
    QString error;
    m.ActualizaFechasEjemplo(QDateTimeATDateTime(AHORA), error);
    EXPECT_EQ(error, QStringLiteral("El mes 5 del año 2025 de COSTOS_NOMINA no es válido."));
    const QStringList t = m.frmModDatosTemp->TextosGrabados();
    EXPECT_EQ(t.last(), QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(t.contains(QStringLiteral("DELETE FROM COSTOS_NOMINA;")));
}

// A failing marker or newest-date query stops the login before any change.
TEST(ConsultaFallida, DetieneSinTransaccion)
{
    for (const char *patron : {"FROM OPCION WHERE", "MAX\\(FC_ULT_MANTO\\)"}) {
        SCOPED_TRACE(patron);
        TSinkMensajes sink;
        TBaseQZ b(false);
        LlenaMuestra(b, Fecha(2, 22, 9));
        const QStringList antes = Foto(b);
        const TCorrida c = Entrada(b, [&](TModFechas &m) {
            m.frmModDatosTemp->FallaEnesima(QString::fromLatin1(patron), 1, QStringLiteral("consulta rota"));
        });
        EXPECT_TRUE(c.bolDetiene);
        ASSERT_EQ(sink.Mensajes().size(), 1);
        EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
        EXPECT_EQ(sink.Mensajes().at(0).ustContenido, QStringLiteral("consulta rota"));
        EXPECT_FALSE(c.Traza.contains(QStringLiteral("BEGIN TRANSACTION")));
        EXPECT_EQ(Foto(b), antes);
    }
}
