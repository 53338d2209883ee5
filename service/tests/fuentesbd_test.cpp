// External-database and staging-table sources of a main-family database (made by the
// new-database structure text) on embedded Firebird, read from a second embedded
// Firebird file and a MariaDB database.
#include <gtest/gtest.h>
#include <set>
#include <QFile>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include "BaseServicioPrueba.h"
#include "IHiloMediciones.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "TFuentesExtBD.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrPublico.h"
#include "modPublicTab.h"
#include "modScriptsQZ.h"

namespace {

// EstampaTiempo of the fake worker returns this fixed text, so a whole log line can be compared
// exactly, with no clock involved.
const QString ESTAMPA = QStringLiteral("19/12/2026 05:00");
const QString NO_DISPONIBLE = QStringLiteral("*    Error: conexión externa no disponible");
const QString SIN_MEDICIONES = QStringLiteral("*    No se encontraron nuevas mediciones");
// SetUp inserts one FUENTES_EXTERNAS row under each of these ids. FUENTE_HOJA has the Excel
// provider and FUENTE_CAIDA names a database path where no file exists. Some SQL below writes the
// id as a plain 2, so changing FUENTE_MARIA means changing that text too.
constexpr qint64 FUENTE_FB = 1, FUENTE_MARIA = 2, FUENTE_HOJA = 3, FUENTE_CAIDA = 4;

struct TRegistro
{
    // The fields follow the argument order of registraMedicion, because THiloFalso fills the
    // struct with a positional brace list. Four qint16 and two double fields stand side by side,
    // so swapping two of them would still compile and would mix up the values silently.
    qint64 intEquipo, intPlanAct;
    QDateTime dtFecha;
    double dblValor;
    qint16 intTipoMed, intPorcentaje, intOrigen, intAlerta;
    double dblMin, dblMax;
    TDateTime dtPeriodo;
    QString ustExtra;
};

class THiloFalso : public IHiloMediciones
{
public:
    // The lines are kept in the order they arrive. Tests look some of them up by position, for
    // example the two lines just before NO_DISPONIBLE.
    void AgregaLog(const QString &pustLinea) override { lstLog.append(pustLinea); }
    QString EstampaTiempo() const override { return ESTAMPA; }
    // Accepting any type and value keeps range checks out of the reader tests: the reading of 9 is
    // below the VALOR_MIN of 10 in MedicionMinima and must still reach registraMedicion.
    bool validaTipoMed(qint16, double) override { return true; }
    bool registraMedicion(qint64 e, qint64 p, TDateTime f, double v, qint16 t, qint16 pc, qint16 o, qint16 a,
                          double mi, double ma, TDateTime pe, const QString &x) override
    {
        // The call is stored before the callback runs and before the result is given, so a refused
        // registration is counted as well. With bolRegistra false the list still grows by one.
        lstRegistros.append({e, p, TDateTimeAQDateTime(f), v, t, pc, o, a, mi, ma, pe, x});
        if (AlRegistrar)
            AlRegistrar();
        return bolRegistra;
    }

    QStringList lstLog;
    QList<TRegistro> lstRegistros;
    // Set to false to play a registration that refuses the reading; the reader must then leave the
    // staged rows alone.
    bool bolRegistra = true;
    // Runs inside the registration: between the reader's read and its delete.
    std::function<void()> AlRegistrar;
};

// The text has to match the pattern exactly, seconds included; otherwise Qt returns an invalid
// date and the comparison built on it means nothing.
QDateTime Fecha(const QString &pustTexto) { return QDateTime::fromString(pustTexto, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A staging link of the id, and a minimum-type definition.
QSqlRecord LigaIntermedia(const QString &pustId)
{
    QSqlRecord liga;
    // The order of this list fixes the positions used by setValue below: 0 is the equipment, 1 its
    // plan and 2 the external id. The record has no other fields, which is enough for the staging
    // reader.
    for (const char *c : {"ID_EQUIPO", "ID_EQU_PLAN_ACT", "VALOR_ID_EXTERNO"})
        liga.append(QSqlField(QString::fromLatin1(c), QMetaType(QMetaType::QString)));
    liga.setValue(0, 1);
    liga.setValue(1, 100);
    liga.setValue(2, pustId);
    return liga;
}

QSqlRecord MedicionMinima()
{
    QSqlRecord r;
    for (const char *c : {"MED_TIPO", "VALOR_MIN", "VALOR_MAX"})
        r.append(QSqlField(QString::fromLatin1(c), QMetaType(QMetaType::Double)));
    // Type 1 with the range 10 to 100. LecturaExterna expects these same three numbers back in
    // intTipoMed, dblMin and dblMax, so they change together.
    r.setValue(0, 1);
    r.setValue(1, 10.0);
    r.setValue(2, 100.0);
    return r;
}


void Ejecuta(QSqlDatabase pDb, const QString &pustSQL)
{
    QSqlQuery q(pDb);
    // A fatal assertion leaves just this helper, not the test that called it: a failed statement
    // is reported with its SQL and the driver's text, and the caller goes on.
    ASSERT_TRUE(q.exec(pustSQL)) << pustSQL.toStdString() << ": " << q.lastError().text().toStdString();
}

// The readings table of both external sources: two ids (text and numeric), a text
// column that holds no date.
void CreaLecturas(QSqlDatabase pDb, const QString &pustTipoFecha)
{
    // The type of FECHA is a parameter because the engines name it differently: TIMESTAMP for
    // Firebird and DATETIME for MariaDB. The rest of the statement is accepted by both.
    Ejecuta(pDb, QStringLiteral("CREATE TABLE LECTURAS_EQ (ID_SENSOR VARCHAR(20), NUM_SENSOR INTEGER, FECHA %1, "
                                "VALOR NUMERIC(18,2), NOTA VARCHAR(30))")
                     .arg(pustTipoFecha));
    // The rows are chosen so that wrong rules give wrong answers. S-1 has its newest date twice,
    // with 9 and 7, to settle a tie; its greatest value, 50, is on an older day, so picking by
    // value alone fails; and S-2 holds the newest row of the whole table, which a read without an
    // id filter must find.
    const QString filas[] = {
        QStringLiteral("'S-1', 10, '2026-01-01 10:00:00', 5, 'no es fecha'"),
        QStringLiteral("'S-1', 10, '2026-01-03 08:00:00', 9, 'no es fecha'"),
        QStringLiteral("'S-1', 10, '2026-01-03 08:00:00', 7, 'no es fecha'"),
        QStringLiteral("'S-1', 10, '2026-01-02 12:30:00', 50, 'no es fecha'"),
        QStringLiteral("'S-2', 20, '2026-02-01 09:15:00', 3, 'no es fecha'"),
    };
    for (const QString &f : filas)
        Ejecuta(pDb, QStringLiteral("INSERT INTO LECTURAS_EQ VALUES (%1)").arg(f));
}

// One link of LIGA_FUENTE_EXT.
struct TLiga
{
    // Tests fill this by position, so the order matters: source, equipment, table, id column, date
    // column, value column, id value and id type.
    qint64 intFuente;
    qint64 intEquipo;
    QString ustTabla, ustCampoId, ustCampoFecha, ustCampoLect, ustValorId;
    // 0 goes with a text id and 2 with a numeric one: the links on NUM_SENSOR use 2, and a 2 with
    // the value S-9 is reported as not numeric.
    int intTipoId = 0;
};

class FuentesBD : public ::testing::Test
{
protected:
    // A main-family database made by the new-database structure text, copied per test.
    static void SetUpTestSuite()
    {
        // The structure script runs once per suite and each test then works on a copy of the file.
        // The pointer is shared by the suites derived from this fixture; that works because suites
        // run one after another, each making and deleting its own template.
        plantilla = new TFbTemporal(QStringLiteral("plantilla.fdb"));
        TSinkMensajes mensajes;
        TfrmModDatos m;
        QString error;
        // chopped(4) takes off ".fdb", since AbreConx is given the path without its extension; the
        // other Firebird paths in this fixture are cut the same way. The module m is local, so it
        // is gone before a test copies the file.
        ASSERT_TRUE(m.AbreConx({}, plantilla->Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI,
                               error))
            << error.toStdString();
        TListaScript script;
        ASSERT_TRUE(ScriptTablasQZ(INT_PRV_BD_FIREBI, script));
        ASSERT_TRUE(EjecutaScriptNuevaBD(m, script, fQZ)) << mensajes.Contenidos().join('\n').toStdString();
        // Both folio counters start at 0 with a lowest number of 1. They are part of the template,
        // so each copied database begins with the same numbering.
        for (int folio : {42, 43})
            ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, "
                                                    "INICIAL_TABLA_FOLIOS, MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, "
                                                    "ACTUAL_TABLA_FOLIOS) VALUES (%1, 1, 1, 999999999, 0)")
                                         .arg(folio),
                                     error))
                << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete plantilla;
        // Back to null, so that a later suite whose set-up fails early stops at the null check in
        // SetUp and does not use a deleted object.
        plantilla = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(plantilla, nullptr);
        // QFile::copy refuses to overwrite, so the file that principal already has must be removed
        // first. The copy also has to come before hilo opens the path.
        ASSERT_TRUE(QFile::remove(principal.Ruta()) && QFile::copy(plantilla->Ruta(), principal.Ruta()));
        QString error;
        ASSERT_TRUE(hilo.AbreConx({}, principal.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI,
                                  error))
            << error.toStdString();

        // Both sources get the same rows, which lets one table of expected readings serve Firebird
        // and MariaDB.
        CreaLecturas(externaFb.Db(), QStringLiteral("TIMESTAMP"));
        CreaLecturas(externaMaria.Db(), QStringLiteral("DATETIME"));
        const TServidorPrueba &s = externaMaria.Servidor();
        // The four source rows are inserted for every test, but no connection is opened here:
        // preparaConexExt decides that from the ids of the links in the pass.
        Fuente(FUENTE_FB, INT_PRV_BD_FIREBI, {}, externaFb.Ruta().chopped(4), QStringLiteral("SYSDBA"), {});
        // The server and its port travel in one text, as "host:port".
        Fuente(FUENTE_MARIA, INT_PRV_BD_MARIA, QStringLiteral("%1:%2").arg(s.host).arg(s.port), externaMaria.Base(),
               s.user, s.password);
        Fuente(FUENTE_HOJA, INT_PRV_BD_EXCEL, QStringLiteral("/tmp"), QStringLiteral("libro.xlsx"), {}, {});
        Fuente(FUENTE_CAIDA, INT_PRV_BD_FIREBI, {}, principal.Carpeta() + QStringLiteral("/no_existe"),
               QStringLiteral("SYSDBA"), {});
    }

    void EjecutaHilo(const QString &pustSQL, const QVariantList &pParam = {})
    {
        QString error;
        // The values are given by position, so pParam must list them in the order in which the
        // named markers appear in the SQL.
        ASSERT_TRUE(hilo.EjecutaSQL(pustSQL, error, pParam)) << pustSQL.toStdString() << ": " << error.toStdString();
    }
    void Fuente(qint64 id, int motor, const QString &servidor, const QString &base, const QString &usuario,
                const QString &clave)
    {
        EjecutaHilo(QStringLiteral("INSERT INTO FUENTES_EXTERNAS (ID_FUENTES_EXTERNAS, PROVEEDOR_BD_CONEXIONES, "
                                   "SERVIDOR_BD_CONEXIONES, NOMBRE_BD_CONEXIONES, USUARIO_CONEXIONES, "
                                   "CONTRASENIA_CONEXIONES) VALUES (:I, :P, :S, :N, :U, :C)"),
                    {id, motor, servidor, base, usuario, clave});
    }
    void Liga(const TLiga &l)
    {
        // The plan id is derived from the equipment: 3 gives 300. The checks on intPlanAct and
        // ID_EQU_PLAN_ACT rely on this factor of 100.
        EjecutaHilo(QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_EQU_PLAN_ACT, "
                                   "TABLA_PAGINA, CAMPO_ID_EXTERNO, CAMPO_DT_LECT_MED, CAMPO_LECT_MED, "
                                   "VALOR_ID_EXTERNO, TIPO_ID_EXTERNO, ES_ALERTA_AUTO) "
                                   "VALUES (:F, :E, :P, :T, :CI, :CF, :CL, :V, :TI, 0)"),
                    {l.intFuente, l.intEquipo, l.intEquipo * 100, l.ustTabla, l.ustCampoId, l.ustCampoFecha,
                     l.ustCampoLect, l.ustValorId, l.intTipoId});
    }
    QList<QSqlRecord> Filas(const QString &pustSQL)
    {
        QList<QSqlRecord> res;
        QSqlQuery q(hilo.CurrConnection());
        // A query that fails marks the test as failed but does not stop it; next() is then false
        // and the caller gets an empty list. The records are copies and remain valid once the
        // query is gone.
        EXPECT_TRUE(q.exec(pustSQL)) << q.lastError().text().toStdString();
        while (q.next())
            res.append(q.record());
        return res;
    }
    QSqlRecord Medicion() const { return MedicionMinima(); }
    // The connection step and the readers of one pass, as the worker runs them.
    void Pasada() { Pasada(fuentes); }
    void Pasada(TFuentesExtBD &pLector)
    {
        // The order by equipment makes the registrations and log lines predictable, so tests can
        // compare them by position with the links they inserted.
        const QList<QSqlRecord> ligas = Filas(QStringLiteral("SELECT * FROM LIGA_FUENTE_EXT ORDER BY ID_EQUIPO"));
        QList<QSqlRecord> conFuente;
        // A link with no source at all takes no part in the pass.
        for (const QSqlRecord &l : ligas)
            if (!l.isNull(QStringLiteral("ID_FUENTES_EXTERNAS")))
                conFuente.append(l);
        // A set, so two links of the same source ask for one connection. It holds the ids of all
        // the links kept above, even those of the staging table and of the sheet, and the reader
        // has to leave these out of its count.
        std::set<qint64> ids;
        for (const QSqlRecord &l : conFuente)
            ids.insert(l.value(QStringLiteral("ID_FUENTES_EXTERNAS")).toLongLong());
        // This comes before the readers because they use the connections that it opens or keeps.
        // It runs once per pass, not once per link.
        pLector.preparaConexExt(ids);
        for (const QSqlRecord &l : conFuente) {
            const qint64 id = l.value(QStringLiteral("ID_FUENTES_EXTERNAS")).toLongLong();
            // The staging source lives in the service's own database, so its reader takes no
            // FUENTES_EXTERNAS row. The 10 and the 1.0 arrive at registraMedicion as the
            // percentage and the period.
            if (id == TFuentesExtBD::ID_FUENTE_EN_QZ) {
                pLector.procesaFuenteExtEnQZ(l, Medicion(), 10, 0, 1.0);
                continue;
            }
            const QList<QSqlRecord> f =
                Filas(QStringLiteral("SELECT * FROM FUENTES_EXTERNAS WHERE ID_FUENTES_EXTERNAS = %1").arg(id));
            // A link whose source row is missing, or whose provider is not a database engine, is
            // passed over in silence. This is how the Excel link of the first test registers
            // nothing and logs no error.
            if (!f.isEmpty() && TFuentesExtBD::EsMotorBD(f.first().value(QStringLiteral("PROVEEDOR_BD_CONEXIONES")).toInt()))
                pLector.procesaFuenteExtBD(l, f.first(), Medicion(), 10, 0, 1.0);
        }
    }
    // A reading staged in MEDICIONES_EXTERNAS, and how many of an id are there.
    void Preparada(const QString &id, const QString &fecha, double valor)
    {
        // The row is staged under equipment 1 and plan 100 whatever the id. The reader finds rows
        // by ID_EXTERNO and takes the equipment from the link, so rows staged for EQ-4 end up
        // registered under equipment 4.
        EjecutaHilo(QStringLiteral("INSERT INTO MEDICIONES_EXTERNAS (ID_EQUIPO, ID_EQU_PLAN_ACT, FC_MEDI, MEDI, "
                                   "ID_EXTERNO, TIPO_ORIGEN) VALUES (1, 100, :F, :M, :I, 1)"),
                    {Fecha(fecha), valor, id});
    }
    int Preparadas(const QString &id)
    {
        QSqlQuery q(hilo.CurrConnection());
        // The id is bound because one test uses quotes inside it; pasted into the text they would
        // break the statement.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM MEDICIONES_EXTERNAS WHERE ID_EXTERNO = ?"));
        q.addBindValue(id);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toInt();
    }
    QList<qint64> EquiposRegistrados() const
    {
        // The list keeps the order of registration and any repeats, so comparing it checks which
        // links were read and in what sequence.
        QList<qint64> res;
        for (const TRegistro &r : falso.lstRegistros)
            res.append(r.intEquipo);
        return res;
    }

    static inline TFbTemporal *plantilla = nullptr;
    TFbTemporal principal{QStringLiteral("qz.fdb")};
    TFbTemporal externaFb{QStringLiteral("externa.fdb")};
    TMariaTemporal externaMaria{QStringLiteral("externa")};
    // Declared before fuentes, which takes it in its constructor. Members are built in declaration
    // order and destroyed in reverse, so the reader is built last and goes first.
    TfrmModDatos hilo{nullptr, TModoTransaccion::mtServicio};
    THiloFalso falso;
    TCampos_QZ campos;
    TTab_QZ tablas;
    TFuentesExtBD fuentes{falso, hilo, tablas, campos};
};

TEST_F(FuentesBD, DosLigasDeUnaFuenteCompartenUnaConexion)
{
    Liga({FUENTE_FB, 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-1"});
    Liga({FUENTE_FB, 2, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-2"});
    // The sheet source is in the pass but is no database engine, so it must not raise the count of
    // connected sources above 1.
    Liga({FUENTE_HOJA, 3, {}, "Id", "Fecha", "Valor", {}});
    Pasada();
    EXPECT_TRUE(falso.lstLog.contains(QStringLiteral("*    Conectado con 1 fuentes externas.")))
        << falso.lstLog.join('\n').toStdString();
    // A fatal check, because the next line reads front(), which is undefined on an empty list.
    ASSERT_EQ(fuentes.arrConExtBD().size(), 1u);
    EXPECT_EQ(fuentes.arrConExtBD().front().intIdFuenteExt, FUENTE_FB);
    EXPECT_EQ(EquiposRegistrados(), (QList<qint64>{1, 2}));

    // The next pass keeps the connection and still counts it.
    falso.lstLog.clear();
    // A source that appears between two passes is added to the one already open: one kept plus one
    // new makes the 2 of the log line.
    Liga({FUENTE_MARIA, 4, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-2"});
    Pasada();
    EXPECT_TRUE(falso.lstLog.contains(QStringLiteral("*    Conectado con 2 fuentes externas.")));
    EXPECT_EQ(fuentes.arrConExtBD().size(), 2u);
    // The log was cleared before this pass, so its first two lines are the heading of the
    // connection step: a row of 66 asterisks, then the title with the time stamp.
    EXPECT_EQ(falso.lstLog.first(), QString(66, QLatin1Char('*')));
    EXPECT_EQ(falso.lstLog.at(1), QStringLiteral("* Conectando con fuentes externas. (") + ESTAMPA + ")");
}

// What each kind of link reads, on both external engines.
struct TCasoLectura
{
    const char *nombre;
    const char *campoId, *campoFecha, *campoLect, *valorId;
    int tipoId;
    const char *fecha;
    double valor;
};

// The parameter is the id of the source itself, so it goes straight into the link as its intFuente
// and the same tests run on each engine.
class LecturaExterna : public FuentesBD, public ::testing::WithParamInterface<qint64>
{
};

TEST_P(LecturaExterna, LaFilaMasNuevaGanaYEnEmpateElMayorValor)
{
    // The blank id of "sin filtro" means no filter, so the newest row of the whole table wins: 3
    // on 2026-02-01, which belongs to S-2. "numerico" finds the rows of S-1 through their number
    // 10, and "calificado" shows that a column may carry its table name.
    const TCasoLectura casos[] = {
        {"texto", "ID_SENSOR", "FECHA", "VALOR", "S-1", 0, "2026-01-03 08:00:00", 9},
        {"numerico", "NUM_SENSOR", "FECHA", "VALOR", "10", 2, "2026-01-03 08:00:00", 9},
        {"sin filtro", "ID_SENSOR", "FECHA", "VALOR", "   ", 0, "2026-02-01 09:15:00", 3},
        {"calificado", "LECTURAS_EQ.ID_SENSOR", "LECTURAS_EQ.FECHA", "LECTURAS_EQ.VALOR", "S-2", 0,
         "2026-02-01 09:15:00", 3},
    };
    // Equipments are numbered from 1 in the order of the cases. Since Pasada reads the links by
    // equipment, registration i belongs to case i and has equipment i + 1.
    qint64 equipo = 0;
    for (const TCasoLectura &c : casos)
        Liga({GetParam(), ++equipo, "LECTURAS_EQ", c.campoId, c.campoFecha, c.campoLect, c.valorId, c.tipoId});
    Pasada();
    // The sizes must be equal before the loop, which uses one index for both lists; a missing
    // reading would shift the later cases.
    ASSERT_EQ(falso.lstRegistros.size(), qsizetype(std::size(casos))) << falso.lstLog.join('\n').toStdString();
    for (qsizetype i = 0; i < falso.lstRegistros.size(); ++i) {
        const TRegistro &r = falso.lstRegistros.at(i);
        SCOPED_TRACE(casos[i].nombre);
        EXPECT_EQ(r.intEquipo, i + 1);
        EXPECT_EQ(r.intPlanAct, (i + 1) * 100);
        EXPECT_EQ(r.dtFecha, Fecha(QString::fromLatin1(casos[i].fecha)));
        EXPECT_DOUBLE_EQ(r.dblValor, casos[i].valor);
        EXPECT_EQ(r.intTipoMed, 1);
        EXPECT_EQ(r.intPorcentaje, 10);
        EXPECT_EQ(r.intOrigen, 1);
        EXPECT_DOUBLE_EQ(r.dblMin, 10);
        EXPECT_DOUBLE_EQ(r.dblMax, 100);
        EXPECT_DOUBLE_EQ(r.dtPeriodo, 1.0);
        EXPECT_TRUE(r.ustExtra.isEmpty());
    }
    EXPECT_EQ(falso.lstLog.count(QStringLiteral("*    OK")), qsizetype(std::size(casos)));
}

TEST_P(LecturaExterna, UnIdSinFilasNoRegistraNada)
{
    // A quote in the id is only a value.
    Liga({GetParam(), 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-1' OR '1'='1"});
    Pasada();
    EXPECT_TRUE(falso.lstRegistros.isEmpty());
    EXPECT_TRUE(falso.lstLog.contains(SIN_MEDICIONES)) << falso.lstLog.join('\n').toStdString();
}

TEST_P(LecturaExterna, UnaFilaSinFechaOSinValorNoEsLaMasNueva)
{
    // The first row has no date and the second, the newest, has no value. Only the third is
    // complete, so the reading of 2 on 2026-01-01 must win, although the second row has a later
    // date.
    for (const char *fila : {"'S-3', 30, NULL, 8, ''", "'S-3', 30, '2026-03-01 00:00:00', NULL, ''",
                             "'S-3', 30, '2026-01-01 00:00:00', 2, ''"})
        Ejecuta(GetParam() == FUENTE_FB ? externaFb.Db() : externaMaria.Db(),
                QStringLiteral("INSERT INTO LECTURAS_EQ VALUES (%1)").arg(QLatin1String(fila)));
    Liga({GetParam(), 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-3"});
    Pasada();
    ASSERT_EQ(falso.lstRegistros.size(), 1) << falso.lstLog.join('\n').toStdString();
    EXPECT_EQ(falso.lstRegistros[0].dtFecha, Fecha(QStringLiteral("2026-01-01 00:00:00")));
    EXPECT_DOUBLE_EQ(falso.lstRegistros[0].dblValor, 2);
}

TEST_P(LecturaExterna, UnaConsultaQueFallaDejaElTextoDelControladorSinLosValores)
{
    // Plain names the engine refuses: a column the table lacks, a table that does not exist.
    for (const char *columna : {"NO_EXISTE_COL", "NO_EXISTE_TABLA.VALOR"}) {
        SCOPED_TRACE(columna);
        falso.lstLog.clear();
        // Removing the link of the previous round leaves one link per pass, so the log belongs to
        // the column being tried. It also frees equipment 1 for the next insert.
        EjecutaHilo(QStringLiteral("DELETE FROM LIGA_FUENTE_EXT"));
        Liga({GetParam(), 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", columna, "SECRETO-77"});
        Pasada();
        EXPECT_TRUE(falso.lstRegistros.isEmpty());
        const QStringList &log = falso.lstLog;
        const qsizetype i = log.indexOf(NO_DISPONIBLE);
        // indexOf gives -1 when the line is absent, and the checks below read the two lines before
        // it. The expected order is the time stamp, the driver's error and then the notice that
        // the source is unavailable.
        ASSERT_GE(i, 2) << log.join('\n').toStdString();
        EXPECT_EQ(log.at(i - 2), QStringLiteral("*    ") + ESTAMPA);
        EXPECT_TRUE(log.at(i - 1).startsWith(QStringLiteral("*    Error: "))) << log.at(i - 1).toStdString();
        EXPECT_TRUE(log.at(i - 1).contains(QLatin1String(columna))) << log.at(i - 1).toStdString();
        // The driver's text is logged, but the id that was searched must not be. SECRETO-77 is a
        // value found nowhere else, so any line that contains it got it from the query's
        // parameters.
        for (const QString &linea : log)
            EXPECT_FALSE(linea.contains(QStringLiteral("SECRETO-77"))) << linea.toStdString();
    }
}

// The generator gives the tests readable names by engine in place of an index.
INSTANTIATE_TEST_SUITE_P(Motores, LecturaExterna, ::testing::Values(FUENTE_FB, FUENTE_MARIA),
                         [](const auto &i) { return i.param == FUENTE_FB ? "Firebird" : "MariaDB"; });

// The statements that the source's session has run so far.
qint64 Preguntas(TfrmModDatos &pModulo)
{
    QSqlQuery q(pModulo.CurrConnection());
    // The row has the variable's name in column 0 and its value in column 1. Asking also adds to
    // the counter, so a difference between two calls has to be compared with the cost of asking. A
    // failed query gives -1.
    if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")) || !q.next())
        return -1;
    return q.value(1).toLongLong();
}

TEST_F(FuentesBD, UnaColumnaQueNoEsIdentificadorSeRechazaSinEjecutarSQL)
{
    Liga({FUENTE_MARIA, 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-1"});
    Pasada();
    ASSERT_EQ(falso.lstRegistros.size(), 1);
    TfrmModDatos &modulo = *fuentes.arrConExtBD().front().conexionExt;
    const qint64 primera = Preguntas(modulo);
    // The growth between two calls with nothing in between is the cost of one measurement. If it
    // is 1, a rejected link must also show 1 and a link that runs its query must show 2.
    const qint64 sinLectura = Preguntas(modulo) - primera;

    // The link and its source are read once and passed directly to the reader, without
    // preparaConexExt; the connection opened by the pass above is still there for it.
    const QSqlRecord liga = Filas(QStringLiteral("SELECT * FROM LIGA_FUENTE_EXT")).first();
    const QSqlRecord fuente = Filas(QStringLiteral("SELECT * FROM FUENTES_EXTERNAS WHERE ID_FUENTES_EXTERNAS = 2")).first();
    // Each case spoils one name field: text added after a valid name, a second statement, a
    // comment mark, a condition, and two names with characters outside ASCII. The table, the id,
    // the date and the value column are all covered.
    const struct
    {
        const char *campo, *valor;
    } malos[] = {{"CAMPO_LECT_MED", "VALOR FROM LECTURAS_EQ UNION SELECT 1"},
                 {"CAMPO_DT_LECT_MED", "FECHA; DELETE FROM LECTURAS_EQ"},
                 {"TABLA_PAGINA", "LECTURAS_EQ --"},
                 {"CAMPO_ID_EXTERNO", "ID_SENSOR OR 1=1"},
                 {"CAMPO_LECT_MED", "VALOR\u02BC"},
                 {"TABLA_PAGINA", "\uFF2C\uFF25\uFF23\uFF34\uFF35\uFF32\uFF21\uFF33"}};
    for (const auto &m : malos) {
        // A copy of the good link, so one field is wrong at a time and the error message must name
        // that field.
        QSqlRecord l = liga;
        l.setValue(QString::fromLatin1(m.campo), QString::fromUtf8(m.valor));
        falso.lstLog.clear();
        const qint64 antes = Preguntas(modulo);
        fuentes.procesaFuenteExtBD(l, fuente, Medicion(), 10, 0, 1.0);
        EXPECT_EQ(Preguntas(modulo) - antes, sinLectura) << m.campo;
        // The whole log is compared: the stamp and the rejection, with no notice that the source
        // is unavailable. A bad name is a fault of the link and does not close the connection.
        EXPECT_EQ(falso.lstLog,
                  (QStringList{"*    " + ESTAMPA, QStringLiteral("*    Error: El campo %1 de la liga no es un nombre de "
                                                                 "tabla o columna válido.")
                                                      .arg(QString::fromLatin1(m.campo))}));
    }
    EXPECT_EQ(falso.lstRegistros.size(), 1);
    // The same link with plain names runs its one query.
    const qint64 antes = Preguntas(modulo);
    fuentes.procesaFuenteExtBD(liga, fuente, Medicion(), 10, 0, 1.0);
    // The extra 1 is the query of the reading. It also proves that the counter can see the
    // reader's work, without which the equal counts above would show nothing.
    EXPECT_EQ(Preguntas(modulo) - antes, sinLectura + 1);
}

TEST_F(FuentesBD, UnaFuenteQueSeVaSeReconectaEnLaSiguientePasada)
{
    Liga({FUENTE_MARIA, 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-1"});
    Pasada();
    ASSERT_EQ(falso.lstRegistros.size(), 1);
    // The reference is kept across the later passes, so the test also expects the module to be
    // reopened in place and not replaced by another; the size of 1 at the end agrees with that.
    TfrmModDatos &modulo = *fuentes.arrConExtBD().front().conexionExt;
    QSqlQuery id(modulo.CurrConnection());
    // The session's own id is asked for through the source's connection, while the KILL is sent
    // through another one, so only the reader's session is cut.
    ASSERT_TRUE(id.exec(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
    Ejecuta(externaMaria.Db(), QStringLiteral("KILL %1").arg(id.value(0).toLongLong()));

    falso.lstLog.clear();
    Pasada();
    // The pass after the cut finds the loss when it reads: it logs the source as unavailable,
    // closes it and registers nothing. Reconnecting is left to the following pass.
    EXPECT_TRUE(falso.lstLog.contains(NO_DISPONIBLE)) << falso.lstLog.join('\n').toStdString();
    EXPECT_FALSE(modulo.Conectado());
    EXPECT_EQ(falso.lstRegistros.size(), 1);

    // A newer row gives the third pass a reading that the first could not have made, so the date
    // check below proves that it was read over the new connection.
    Ejecuta(externaMaria.Db(), QStringLiteral("INSERT INTO LECTURAS_EQ VALUES ('S-1', 10, '2026-03-01 00:00:00', 11, '')"));
    falso.lstLog.clear();
    Pasada();
    EXPECT_TRUE(falso.lstLog.contains(QStringLiteral("*    Conectado con 1 fuentes externas.")));
    EXPECT_TRUE(modulo.Conectado());
    ASSERT_EQ(falso.lstRegistros.size(), 2) << falso.lstLog.join('\n').toStdString();
    EXPECT_EQ(falso.lstRegistros.last().dtFecha, Fecha(QStringLiteral("2026-03-01 00:00:00")));
    EXPECT_EQ(fuentes.arrConExtBD().size(), 1u);
}

TEST_F(FuentesBD, UnaLigaMalaEntreDosBuenasNoDetieneLaPasada)
{
    Liga({FUENTE_FB, 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-1"});
    // A date column that holds text: reading its row fails.
    Liga({FUENTE_FB, 2, "LECTURAS_EQ", "ID_SENSOR", "NOTA", "VALOR", "S-1"});
    // A missing table closes the source; the next link of the source reopens it.
    Liga({FUENTE_FB, 3, "NO_EXISTE", "ID_SENSOR", "FECHA", "VALOR", "S-1"});
    Liga({FUENTE_MARIA, 4, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-9", 2});
    Liga({FUENTE_CAIDA, 5, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-1"});
    Liga({FUENTE_FB, 6, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-2"});
    Liga({FUENTE_MARIA, 7, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-2"});
    Pasada();
    // Each good link comes after at least one bad one, except the first: 6 follows a closed
    // Firebird source and a source that never opened, and 7 follows a bad id on its own source.
    EXPECT_EQ(EquiposRegistrados(), (QList<qint64>{1, 6, 7})) << falso.lstLog.join('\n').toStdString();
    const QStringList &log = falso.lstLog;
    EXPECT_TRUE(log.contains(QStringLiteral("*    Conectado con 2 fuentes externas.")));
    EXPECT_TRUE(log.contains(QStringLiteral("*    Error: El valor \"no es fecha\" no es una fecha válida.")));
    EXPECT_TRUE(log.contains(QStringLiteral("*    Error: El valor S-9 del campo VALOR_ID_EXTERNO de la liga no es numérico.")));
    // One for link 3, whose table is missing, and one for link 5, whose source never opened. The
    // bad date and the non-numeric id have their own messages and do not count as a lost source.
    EXPECT_EQ(log.count(NO_DISPONIBLE), 2);
}

TEST_F(FuentesBD, UnErrorAlLeerLasFuentesTerminaLaPasada)
{
    Liga({FUENTE_FB, 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-1"});
    EjecutaHilo(QStringLiteral("DROP TABLE FUENTES_EXTERNAS"));
    // Without the sources table no link can be resolved, so the error leaves preparaConexExt as an
    // exception instead of a log line, and the pass cannot go on to the readers.
    EXPECT_THROW(fuentes.preparaConexExt({FUENTE_FB}), EQZError);
}

class TablaIntermedia : public FuentesBD
{
};

TEST_F(TablaIntermedia, LaMasNuevaSeRegistraYSeBorranLasDelId)
{
    // The quotes and the space have to pass unchanged through the insert, the read and the delete.
    const QString id = QStringLiteral("EQ-1 'norte'");
    Preparada(id, QStringLiteral("2026-01-01 10:00:00"), 4);
    // The newest row is neither the last one inserted nor the one with the greatest value, which
    // is 40, so only a choice by date gives 12.5. The later row of EQ-2 must be neither read nor
    // deleted.
    Preparada(id, QStringLiteral("2026-01-05 07:45:30"), 12.5);
    Preparada(id, QStringLiteral("2026-01-03 10:00:00"), 40);
    Preparada(QStringLiteral("EQ-2"), QStringLiteral("2026-01-09 10:00:00"), 1);
    Liga({TFuentesExtBD::ID_FUENTE_EN_QZ, 1, {}, {}, {}, {}, id});
    // The trace is on during the pass alone, so the statements of the preparation and of the later
    // counts stay out of it. The statements still run for real: the rows are gone afterwards.
    hilo.ActivaTraza();
    Pasada();
    hilo.ActivaTraza(false);
    // The staging read takes the id bound: one text for every link.
    QList<TSentenciaGrabada> lecturas;
    for (const TSentenciaGrabada &g : hilo.SentenciasGrabadas())
        if (g.ustSQL.startsWith(QLatin1String("SELECT FC_MEDI, MEDI FROM MEDICIONES_EXTERNAS")))
            lecturas << g;
    // One link must give one staging read; the check is fatal because first() needs an element.
    ASSERT_EQ(lecturas.size(), 1);
    EXPECT_TRUE(lecturas.first().ustSQL.contains(QLatin1String("(ID_EXTERNO = ?)"))) << lecturas.first().ustSQL.toStdString();
    EXPECT_EQ(lecturas.first().Valores, QVariantList{id});
    hilo.LimpiaGrabacion();
    ASSERT_EQ(falso.lstRegistros.size(), 1) << falso.lstLog.join('\n').toStdString();
    EXPECT_EQ(falso.lstRegistros.first().dtFecha, Fecha(QStringLiteral("2026-01-05 07:45:30")));
    EXPECT_DOUBLE_EQ(falso.lstRegistros.first().dblValor, 12.5);
    EXPECT_EQ(falso.lstRegistros.first().intOrigen, 1);
    EXPECT_TRUE(falso.lstLog.contains(QStringLiteral("*    OK")));
    // The staging table is read through the service's own connection, so it does not count as a
    // connected source.
    EXPECT_TRUE(falso.lstLog.contains(QStringLiteral("*    Conectado con 0 fuentes externas.")));
    EXPECT_EQ(Preparadas(id), 0);
    EXPECT_EQ(Preparadas(QStringLiteral("EQ-2")), 1);

    falso.lstLog.clear();
    // The first pass deleted the rows of the id, older ones included, so the second has nothing to
    // register.
    Pasada();
    EXPECT_EQ(falso.lstRegistros.size(), 1);
    EXPECT_TRUE(falso.lstLog.contains(SIN_MEDICIONES));
}

TEST_F(TablaIntermedia, SinRegistroLasFilasSeQuedan)
{
    Preparada(QStringLiteral("EQ-1"), QStringLiteral("2026-01-01 10:00:00"), 4);
    Preparada(QStringLiteral("EQ-1"), QStringLiteral("2026-01-02 10:00:00"), 5);
    Liga({TFuentesExtBD::ID_FUENTE_EN_QZ, 1, {}, {}, {}, {}, QStringLiteral("EQ-1")});
    falso.bolRegistra = false;
    Pasada();
    // The reader did offer its reading, and the fake keeps the call even though it answers false.
    // That refusal is what must stop the OK line and the delete, so both rows can be tried again
    // later.
    EXPECT_EQ(falso.lstRegistros.size(), 1);
    EXPECT_FALSE(falso.lstLog.contains(QStringLiteral("*    OK")));
    EXPECT_EQ(Preparadas(QStringLiteral("EQ-1")), 2);
}

// The worker's registration behind the readers.
class THiloConRegistro : public IHiloMediciones
{
public:
    THiloConRegistro(TfrmModDatos &pConexion, TTab_QZ &pTablas, TCampos_QZ &pCampos)
        : medicion(pConexion, svrPublico, pTablas, pCampos, lstLog)
    {
    }
    void AgregaLog(const QString &pustLinea) override { lstLog.append(pustLinea); }
    // The real clock is used here, so tests with this class look for messages and never for whole
    // stamped lines.
    QString EstampaTiempo() const override { return TProcesaBasesMedicion::SelloTiempo(QDateTime::currentDateTime()); }
    bool validaTipoMed(qint16 t, double v) override { return medicion.validaTipoMed(t, v); }
    bool registraMedicion(qint64 e, qint64 p, TDateTime f, double v, qint16 t, qint16 pc, qint16 o, qint16 a,
                          double mi, double ma, TDateTime pe, const QString &x) override
    {
        return medicion.registraMedicion(e, p, f, v, t, pc, o, a, mi, ma, pe, x);
    }

    // The order of these three members matters: medicion receives lstLog and svrPublico in its
    // constructor, so they must be declared, and so built, before it.
    QStringList lstLog;
    TdtmModDatosSvrPublico svrPublico;
    TProcesaBasesMedicion medicion;
};

TEST_F(FuentesBD, LasLecturasQuedanRegistradasEnLaBaseDelServicio)
{
    // The fixture's own reader reports to the fake worker, so this test builds another around the
    // real registration. Both use the same hilo connection, and Pasada takes the reader as its
    // argument.
    THiloConRegistro real(hilo, tablas, campos);
    TFuentesExtBD lector(real, hilo, tablas, campos);
    Liga({FUENTE_FB, 1, "LECTURAS_EQ", "ID_SENSOR", "FECHA", "VALOR", "S-1"});
    Liga({FUENTE_FB, 2, "LECTURAS_EQ", "ID_SENSOR", "NOTA", "VALOR", "S-1"});
    // Plain and qualified names are mixed in one link, and the numeric id 20 selects the row of
    // S-2, so the value expected for equipment 3 is 3.
    Liga({FUENTE_MARIA, 3, "LECTURAS_EQ", "LECTURAS_EQ.NUM_SENSOR", "FECHA", "LECTURAS_EQ.VALOR", "20", 2});
    Liga({TFuentesExtBD::ID_FUENTE_EN_QZ, 4, {}, {}, {}, {}, "EQ-4"});
    Preparada(QStringLiteral("EQ-4"), QStringLiteral("2026-01-04 06:00:00"), 55.5);
    Preparada(QStringLiteral("EQ-4"), QStringLiteral("2026-01-05 06:00:00"), 56.25);
    Pasada(lector);

    const QList<QSqlRecord> medidas = Filas(QStringLiteral(
        "SELECT ID_EQUIPO, ID_EQU_PLAN_ACT, MEDI, FC_MEDI, TIPO_ORIGEN FROM MEDICION_EQU ORDER BY ID_EQUIPO"));
    // Three rows for four links: the link of equipment 2 reads its date from NOTA, whose text is
    // no date, and so stores nothing.
    ASSERT_EQ(medidas.size(), 3) << real.lstLog.join('\n').toStdString();
    const struct
    {
        // Equipment 4 gets 56.25, the newer of its two staged rows, under plan 400, even though
        // those rows were staged for equipment 1 and plan 100.
        qint64 equipo;
        double valor;
        const char *fecha;
    } esperadas[] = {{1, 9, "2026-01-03 08:00:00"}, {3, 3, "2026-02-01 09:15:00"}, {4, 56.25, "2026-01-05 06:00:00"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(medidas[i].value(0).toLongLong(), esperadas[i].equipo);
        EXPECT_EQ(medidas[i].value(1).toLongLong(), esperadas[i].equipo * 100);
        EXPECT_DOUBLE_EQ(medidas[i].value(2).toDouble(), esperadas[i].valor);
        EXPECT_EQ(medidas[i].value(3).toDateTime(), Fecha(QString::fromLatin1(esperadas[i].fecha)));
        EXPECT_EQ(medidas[i].value(4).toInt(), 1);
    }
    EXPECT_EQ(Preparadas(QStringLiteral("EQ-4")), 0);
    // The bad link stays due; the others moved on.
    const QList<QSqlRecord> ligas =
        Filas(QStringLiteral("SELECT ID_EQUIPO, PROXIMA_ACT_FC FROM LIGA_FUENTE_EXT ORDER BY ID_EQUIPO"));
    ASSERT_EQ(ligas.size(), 4);
    EXPECT_FALSE(ligas[0].isNull(1));
    EXPECT_TRUE(ligas[1].isNull(1));
    EXPECT_FALSE(ligas[2].isNull(1));
    EXPECT_FALSE(ligas[3].isNull(1));

    // Nothing newer: the same readings are not stored twice.
    real.lstLog.clear();
    Pasada(lector);
    EXPECT_EQ(Filas(QStringLiteral("SELECT ID_MEDICION_EQU FROM MEDICION_EQU")).size(), 3);
    // The two messages come from equipments 1 and 3, whose external rows are still there and are
    // read again. Equipment 4 has no staged rows left and equipment 2 fails once more on its date.
    EXPECT_EQ(real.lstLog.count(QStringLiteral(
                  "*    Ya existe una medición con la fecha y hora de la medición encontrada")),
              2)
        << real.lstLog.join('\n').toStdString();
}

// The staging table on both engines of the service's own database: what a pass deletes
// and what it leaves out.
class TablaIntermediaMotores : public ::testing::TestWithParam<TMotorPrueba>
{
protected:
    // The engine parameter is used as the index, so its values must stay within 0 and 1. Each base
    // is kept for the whole suite and released in TearDownTestSuite, not after each test.
    static inline std::unique_ptr<TBasePrueba> bases[2];
    static void TearDownTestSuite()
    {
        bases[0].reset();
        bases[1].reset();
    }

    void SetUp() override
    {
        QString error;
        bd = BaseDeLaSuite(bases[GetParam()], GetParam(), QStringLiteral("intermedia"), error);
        ASSERT_TRUE(bd) << error.toStdString();
        ASSERT_TRUE(bd->Abre(hilo, error)) << error.toStdString();
        // A second connection to the same database plays the other program, so its inserts come
        // from outside the session that reads and deletes.
        ASSERT_TRUE(bd->Abre(otra, error)) << error.toStdString();
        // The base is shared by the tests of the suite, so rows left by an earlier one have to be
        // cleared; one test leaves incomplete rows behind on purpose.
        ASSERT_TRUE(hilo.EjecutaSQL(QStringLiteral("DELETE FROM MEDICIONES_EXTERNAS"), error)) << error.toStdString();
    }
    // A row staged by another program, through its own connection.
    void Prepara(const QVariant &fecha, const QVariant &valor)
    {
        QString error;
        ASSERT_TRUE(otra.EjecutaSQL(QStringLiteral("INSERT INTO MEDICIONES_EXTERNAS (ID_EQUIPO, ID_EQU_PLAN_ACT, FC_MEDI, "
                                                   "MEDI, ID_EXTERNO, TIPO_ORIGEN) VALUES (1, 100, :F, :M, 'EQ-1', 1)"),
                                    error, {fecha, valor}))
            << error.toStdString();
    }
    // Each row becomes "date value", with "-" for a null: "2026-01-03T10:00:00 6" or "- 9". Both
    // engines sort nulls first in ascending order, so one expected list serves them both.
    QStringList Preparadas()
    {
        QStringList res;
        for (const QVariantList &f : FilasPrueba(hilo, QStringLiteral("SELECT FC_MEDI, MEDI FROM MEDICIONES_EXTERNAS ORDER BY "
                                                                     "FC_MEDI, MEDI")))
            res.append((f.at(0).isNull() ? QStringLiteral("-") : f.at(0).toDateTime().toString(Qt::ISODate)) + QLatin1Char(' ')
                       + (f.at(1).isNull() ? QStringLiteral("-") : QString::number(f.at(1).toDouble())));
        return res;
    }
    // Calls the staging reader directly with a link made by hand, so no LIGA_FUENTE_EXT row and no
    // connection step are needed.
    void Lee() { fuentes.procesaFuenteExtEnQZ(LigaIntermedia(QStringLiteral("EQ-1")), MedicionMinima(), 10, 0, 1.0); }

    const TBasePrueba *bd = nullptr;
    TfrmModDatos hilo{nullptr, TModoTransaccion::mtServicio};
    TfrmModDatos otra{nullptr, TModoTransaccion::mtServicio};
    THiloFalso falso;
    TCampos_QZ campos;
    TTab_QZ tablas;
    TFuentesExtBD fuentes{falso, hilo, tablas, campos};
};

TEST_P(TablaIntermediaMotores, UnaLecturaPreparadaDuranteElPasoQuedaParaElSiguiente)
{
    Prepara(Fecha(QStringLiteral("2026-01-01 10:00:00")), 4);
    Prepara(Fecha(QStringLiteral("2026-01-02 10:00:00")), 5);
    // Between the read and the delete another program stages a newer reading and an older one.
    falso.AlRegistrar = [this] {
        falso.AlRegistrar = nullptr;
        Prepara(Fecha(QStringLiteral("2026-01-03 10:00:00")), 6);
        Prepara(Fecha(QStringLiteral("2026-01-01 12:00:00")), 7);
    };
    Lee();
    ASSERT_EQ(falso.lstRegistros.size(), 1) << falso.lstLog.join('\n').toStdString();
    EXPECT_EQ(falso.lstRegistros[0].dtFecha, Fecha(QStringLiteral("2026-01-02 10:00:00")));
    // The delete reaches up to the date that was registered, 2026-01-02 10:00. The newer row with
    // 6 is beyond it and waits for the next read; the late row with 7 is older, so it is deleted
    // without being registered.
    EXPECT_EQ(Preparadas(), QStringList{QStringLiteral("2026-01-03T10:00:00 6")});

    Lee();
    ASSERT_EQ(falso.lstRegistros.size(), 2) << falso.lstLog.join('\n').toStdString();
    EXPECT_EQ(falso.lstRegistros[1].dtFecha, Fecha(QStringLiteral("2026-01-03 10:00:00")));
    EXPECT_DOUBLE_EQ(falso.lstRegistros[1].dblValor, 6);
    EXPECT_TRUE(Preparadas().isEmpty());
}

TEST_P(TablaIntermediaMotores, UnaFilaSinFechaOSinValorNoEsUnaLectura)
{
    Prepara(Fecha(QStringLiteral("2026-01-01 10:00:00")), 4);
    // The null keeps its type, so the driver still knows what kind of parameter it is binding; the
    // next row does the same for the value.
    Prepara(QVariant(QMetaType::fromType<QDateTime>()), 9);
    Prepara(Fecha(QStringLiteral("2026-01-05 10:00:00")), QVariant(QMetaType::fromType<double>()));
    Lee();
    ASSERT_EQ(falso.lstRegistros.size(), 1) << falso.lstLog.join('\n').toStdString();
    EXPECT_EQ(falso.lstRegistros[0].dtFecha, Fecha(QStringLiteral("2026-01-01 10:00:00")));
    EXPECT_DOUBLE_EQ(falso.lstRegistros[0].dblValor, 4);
    // They are no reading of the id and stay where the other program put them.
    EXPECT_EQ(Preparadas(), (QStringList{QStringLiteral("- 9"), QStringLiteral("2026-01-05T10:00:00 -")}));

    // A second read shows that the two incomplete rows left behind are not taken for a reading and
    // do not cause an error: the log just says there is nothing new.
    falso.lstLog.clear();
    Lee();
    EXPECT_EQ(falso.lstRegistros.size(), 1);
    EXPECT_TRUE(falso.lstLog.contains(SIN_MEDICIONES)) << falso.lstLog.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, TablaIntermediaMotores, ::testing::Values(mpFirebird, mpMaria),
                         [](const auto &i) { return i.param == mpFirebird ? "FirebirdEmbebido" : "MariaDB"; });

TEST(TablaIntermediaGrabada, OracleLeeYBorraHastaLaFechaRegistrada)
{
    TfrmModDatos m(nullptr, TModoTransaccion::mtServicio);
    // Recording has to be on before AbreConx: the module then notes the statements instead of
    // needing an Oracle server, and the opening succeeds with made-up connection data.
    m.ActivaGrabacion();
    QString error;
    ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("b"), QStringLiteral("u"), {}, INT_PRV_BD_ORACLE, error));
    // Clears what the opening recorded, so that g[0] is the read and g[1] the delete.
    m.LimpiaGrabacion();
    const QDateTime leida = Fecha(QStringLiteral("2026-01-02 10:00:00"));
    // Scripted rows answer the read whose text matches the pattern. They are in ascending date
    // order, as the query's ORDER BY would return them, and the reader must register the last one,
    // 5.
    m.GuionFilas(QStringLiteral("^SELECT FC_MEDI, MEDI FROM MEDICIONES_EXTERNAS"),
                 {QStringLiteral("FC_MEDI"), QStringLiteral("MEDI")},
                 {{Fecha(QStringLiteral("2026-01-01 10:00:00")), 4}, {leida, 5}});
    THiloFalso falso;
    TCampos_QZ campos;
    TTab_QZ tablas;
    TFuentesExtBD fuentes(falso, m, tablas, campos);
    fuentes.procesaFuenteExtEnQZ(LigaIntermedia(QStringLiteral("EQ-1 'norte'")), MedicionMinima(), 10, 0, 1.0);
    ASSERT_EQ(falso.lstRegistros.size(), 1) << falso.lstLog.join('\n').toStdString();
    EXPECT_EQ(falso.lstRegistros[0].dtFecha, leida);
    const QList<TSentenciaGrabada> &g = m.SentenciasGrabadas();
    // Exactly two statements are expected, one read and one delete; the check is fatal because
    // both are indexed below.
    ASSERT_EQ(g.size(), 2) << m.TextosGrabados().join('\n').toStdString();
    // On Oracle the read carries the id as a literal with each quote doubled: 'norte' becomes
    // ''norte'' inside the text. The two null conditions keep incomplete rows from being taken as
    // the newest.
    EXPECT_EQ(g[0].ustSQL, QStringLiteral("SELECT FC_MEDI, MEDI FROM MEDICIONES_EXTERNAS WHERE (ID_EXTERNO = 'EQ-1 ''norte''') "
                                          "AND (FC_MEDI IS NOT NULL) AND (MEDI IS NOT NULL) ORDER BY FC_MEDI"));
    EXPECT_EQ(g[1].ustSQL, QStringLiteral("DELETE FROM MEDICIONES_EXTERNAS WHERE (ID_EXTERNO = :ID_EXTERNO) AND "
                                          "(FC_MEDI <= :FC_MEDI)"));
    // The delete binds its values, so the id goes with its quotes as they are. The date is that of
    // the registered reading, not the present time, which protects rows staged later with a newer
    // date.
    EXPECT_EQ(g[1].Valores, (QVariantList{QStringLiteral("EQ-1 'norte'"), leida}));
}

} // namespace
