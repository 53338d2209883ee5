// The connection module on embedded Firebird, the Firebird server and MariaDB;
// SQL Server and Oracle through the recording seam.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTcpServer>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZSettings.h"
#include "modConstLogin.h"
#include "modDatos.h"

namespace {
// Points the settings at the ini kept in the source tree, so the tests that compare driver names
// or read the password suffix don't depend on the settings of the machine. It has to run before
// AbreConx, whose parameters those tests check.
void ApuntaAjustes() { TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini")); }

// One real database and how to reach it through AbreConx.
class TBase : public TAccesoPrueba
{
public:
    // CreaBase hands out derived objects as unique_ptr<TBase>. The virtual destructor is what lets
    // the temporary database held by the derived class be destroyed with them.
    virtual ~TBase() = default;
    // Column types that the fixture puts into its CREATE TABLE. The defaults suit Firebird, and
    // TBaseMaria replaces the date type.
    const char *tipoTexto = "VARCHAR(200)";
    const char *tipoFecha = "TIMESTAMP";
    // Passes the access fields as they stand at the moment of the call. A test can therefore
    // change one, such as clave, and open again to see the effect.
    bool Abre(TfrmModDatos &m, QString &error) { return m.AbreConx(servidor, base, usuario, clave, motor, error); }
};

class TBaseFbEmbebida : public TBase
{
public:
    // As a member it is built before the constructor body runs, so AsignaDe copies the access data
    // from a database that already exists.
    TFbTemporal fb;
    TBaseFbEmbebida() { AsignaDe(fb); }
};

class TBaseFbServidor : public TBase
{
public:
    // Uses braces because a default member initializer can't be written with parentheses.
    TFbServidorTemporal fb{QStringLiteral("conx.fdb")};
    TBaseFbServidor() { AsignaDe(fb); }
};

class TBaseMaria : public TBase
{
public:
    TMariaTemporal maria{QStringLiteral("conx")};
    // The engine code is a parameter so that one MariaDB server can be reached both as MariaDB and
    // as MySQL, which exercises both codes of AbreConx.
    explicit TBaseMaria(int pintMotor = INT_PRV_BD_MARIA)
    {
        AsignaDe(maria, pintMotor);
        // Depending on its settings, MariaDB makes a TIMESTAMP column NOT NULL and turns a null
        // into the current time. DATETIME keeps the null that ValoresTipadosConNuloYSinMarcadores
        // stores.
        tipoFecha = "DATETIME";
    }
};

// The order matters. One test takes "GetParam() >= mpMaria" to mean the MariaDB dialect, and
// NombreMotor uses the value as an index into its names. A new engine has to be placed with both
// in mind.
enum TMotorPrueba { mpFbEmbebido, mpFbServidor, mpMaria, mpMySQL };

// Builds a fresh temporary database for the engine. The default branch serves mpMySQL, so an
// enumerator added without its own case would silently run as MySQL on MariaDB.
std::unique_ptr<TBase> CreaBase(TMotorPrueba p)
{
    switch (p) {
    case mpFbEmbebido:
        return std::make_unique<TBaseFbEmbebida>();
    case mpFbServidor:
        return std::make_unique<TBaseFbServidor>();
    case mpMaria:
        return std::make_unique<TBaseMaria>();
    default:
        return std::make_unique<TBaseMaria>(INT_PRV_BD_MYSQL);
    }
}

// Fixture for the tests that run against real engines. Each test gets its own database with an
// empty PRUEBA table and a module already connected to it, so ids can start at 1 and counts need
// no cleaning up.
class Conexion : public ::testing::TestWithParam<TMotorPrueba>
{
protected:
    // A fatal failure here keeps the test body from running, so the bodies can assume an open
    // connection. The empty error text is checked as well, because a successful opening must not
    // leave a message behind.
    void SetUp() override
    {
        bd = CreaBase(GetParam());
        QString error;
        ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
        ASSERT_TRUE(error.isEmpty());
        Ejecuta(QStringLiteral("CREATE TABLE PRUEBA (ID INTEGER NOT NULL PRIMARY KEY, A INTEGER, B %1, TEXTO %2)")
                    .arg(QLatin1String(bd->tipoFecha), QLatin1String(bd->tipoTexto)));
    }
    // ASSERT_TRUE leaves this helper and not the test that called it. After a rejected statement
    // the test is marked as failed but goes on, so later failures in the same test may just follow
    // from the first.
    void Ejecuta(const QString &sql, const TArrValoresTiposDatos &v = arrNullValTipoDatos)
    {
        QString error;
        ASSERT_TRUE(m.EjecutaSQL(sql, error, v)) << sql.toStdString() << ": " << error.toStdString();
    }
    // Runs through SelecSQL, which ends the reader a previous SelecSQL on the same module
    // returned. Don't call it while such a reader is still being read. The marker text for a
    // missing row can't be confused with the stored texts used here.
    QString Texto(int id)
    {
        QString error;
        auto r = m.SelecSQL(QStringLiteral("SELECT TEXTO FROM PRUEBA WHERE ID = %1").arg(id), error);
        EXPECT_TRUE(r) << error.toStdString();
        if (!r || !r->Next())
            return QStringLiteral("<sin registro>");
        return r->Valor(0).toString();
    }
    // The condition carries its own WHERE keyword, and leaving it out counts the whole table.
    int Cuenta(const QString &where = {})
    {
        return m.GetValorFunSQL(QStringLiteral("PRUEBA"), QStringLiteral("Count(*)"), where).toInt();
    }

    // Declared before the module on purpose: members are destroyed in reverse order, so the module
    // goes first and its connection doesn't outlive the temporary database.
    std::unique_ptr<TBase> bd;
    TfrmModDatos m;
};

// Stores each text twice, once written into the statement and once as a bound value, and expects
// the same characters back both ways. The three texts take ids 1 to 6: literals get the odd ones
// and bound values the even ones.
TEST_P(Conexion, TextosConComillasYDiagonalesVuelvenIguales)
{
    // Each text is awkward in its own way: a plain backslash; a quote right after a backslash plus
    // a backslash at the very end, where it could swallow the closing quote; and ":30", ":A" and
    // "%1", which look like markers of the statement or of QString::arg.
    const QStringList textos = {QStringLiteral("C:\\temp"), QStringLiteral("it's a \\' trap\\"),
                                QStringLiteral("hora 10:30 :A ñ %1 %s")};
    int id = 0;
    for (const QString &t : textos) {
        SCOPED_TRACE(t.toStdString());
        // As a literal of the statement text.
        Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, TEXTO) VALUES (%1, %2)").arg(++id).arg(QuotedStr(t)));
        EXPECT_EQ(Texto(id), t);
        EXPECT_TRUE(m.ExisteRegistro(QStringLiteral("PRUEBA"), QStringLiteral("TEXTO"), QuotedStr(t)));
        // As a bound value.
        Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, TEXTO) VALUES (:ID, :TEXTO)"),
                {{++id, ftInteger}, {t, ftString}});
        EXPECT_EQ(Texto(id), t);
        // Two rows match, the literal one and the bound one, which shows that both routes stored
        // the same characters and that the text also works inside a condition.
        EXPECT_EQ(Cuenta(QStringLiteral("WHERE TEXTO = %1").arg(QuotedStr(t))), 2);
    }
}

TEST_P(Conexion, ValoresTipadosConNuloYSinMarcadores)
{
    // B starts with a date so that the later change to null is a real change. Were it null from
    // the start, the null check below would pass even if the bound null had been lost.
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, A, B) VALUES (1, 0, %1)")
                .arg(GetParam() >= mpMaria ? QStringLiteral("'2020-01-01 00:00:00'")
                                           : QStringLiteral("CAST('2020-01-01 00:00:00' AS TIMESTAMP)")));
    // An empty QVariant with the type ftDateTime is how a null is bound; the type still tells what
    // kind of column it goes to.
    Ejecuta(QStringLiteral("UPDATE PRUEBA SET A = :A, B = :B WHERE ID = 1"),
            {{42, ftInteger}, {QVariant(), ftDateTime}});
    EXPECT_EQ(m.GetValor(QStringLiteral("PRUEBA"), QStringLiteral("A"), QStringLiteral("WHERE ID = 1")).toInt(), 42);
    // GetValor throws both for a null and for a missing row, with different messages, so a caller
    // can tell the two apart. Row 1 exists with B null, while row 9 does not exist.
    EXPECT_EQ(MensajeExcepcion([&] { m.GetValor(QStringLiteral("PRUEBA"), QStringLiteral("B"), QStringLiteral("WHERE ID = 1")); }),
              QStringLiteral("El valor encontrado es nulo."));
    EXPECT_EQ(MensajeExcepcion([&] { m.GetValor(QStringLiteral("PRUEBA"), QStringLiteral("A"), QStringLiteral("WHERE ID = 9")); }),
              QStringLiteral("No se encontró el registro solicitado en la base de datos."));

    // A day number and a QDateTime both reach a date-time column.
    const QDateTime fecha(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The value passes through a day number with a fraction for the time. The comparison below is
    // exact, so 14:07:09 has to come back to the same second after that conversion.
    Ejecuta(QStringLiteral("UPDATE PRUEBA SET B = :B WHERE ID = 1"), {{QDateTimeATDateTime(fecha), ftDateTime}});
    EXPECT_EQ(m.GetValor(QStringLiteral("PRUEBA"), QStringLiteral("B"), QStringLiteral("WHERE ID = 1")).toDateTime(),
              fecha);

    // Without placeholders the values are ignored.
    Ejecuta(QStringLiteral("UPDATE PRUEBA SET A = 7"), {{1, ftInteger}});
    // The result is 7 and not the 1 that was passed along, so the surplus value neither failed the
    // statement nor reached the column.
    EXPECT_EQ(m.GetValor(QStringLiteral("PRUEBA"), QStringLiteral("A"), QStringLiteral("WHERE ID = 1")).toInt(), 7);

    QString error;
    // One marker and two values is an error, unlike the case with no markers at all. The list type
    // is written out because EjecutaSQL also takes a QVariantList, and bare braces would leave the
    // choice between the two unclear.
    EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("UPDATE PRUEBA SET A = :A"), error,
                              TArrValoresTiposDatos{{1, ftInteger}, {2, ftInteger}}));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("UPDATE NO_EXISTE SET A = 1"), error));
    EXPECT_FALSE(error.isEmpty());
}

// SelecSQL keeps one live reader per module: a new call invalidates the one before. SelecSQLNested
// and SelecSQL2 are the ways to keep reading while other queries run, and the second half of the
// test checks both.
TEST_P(Conexion, SegundoSelecSQLInvalidaElPrimerLector)
{
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (1)"));
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (2)"));
    QString error;
    auto r1 = m.SelecSQL(QStringLiteral("SELECT ID FROM PRUEBA ORDER BY ID"), error);
    ASSERT_TRUE(r1) << error.toStdString();
    ASSERT_TRUE(r1->Next());
    // The column is asked for in lower case although the query names it ID, so the lookup by name
    // must ignore case.
    EXPECT_EQ(r1->Valor(QStringLiteral("id")).toInt(), 1);
    auto r2 = m.SelecSQL(QStringLiteral("SELECT ID FROM PRUEBA ORDER BY ID DESC"), error);
    ASSERT_TRUE(r2);
    // The old reader is not left dangling: it can still be asked, answers that it is no longer
    // valid, and Next returns false even though row 2 was never read.
    EXPECT_FALSE(r1->Valido());
    EXPECT_FALSE(r1->Next());
    EXPECT_TRUE(r2->Next());
    EXPECT_EQ(r2->Valor(0).toInt(), 2);

    // A nested command is unaffected.
    auto cmd = m.SelecSQLNested(QStringLiteral("SELECT ID FROM PRUEBA ORDER BY ID"), error);
    ASSERT_TRUE(cmd && error.isEmpty()) << error.toStdString();
    auto rn = cmd->ExecuteQuery(error);
    ASSERT_TRUE(rn) << error.toStdString();
    // Opened before a row of the nested reader has been fetched, so the two rows counted below are
    // both read after another query has run on the module.
    auto r3 = m.SelecSQL(QStringLiteral("SELECT ID FROM PRUEBA"), error);
    EXPECT_TRUE(rn->Valido());
    int n = 0;
    while (rn->Next())
        ++n;
    EXPECT_EQ(n, 2);

    TDBXReaderPtr datos;
    ASSERT_TRUE(m.SelecSQL2(QStringLiteral("SELECT ID FROM PRUEBA ORDER BY ID"), datos, error));
    // Runs between SelecSQL2 and the first Next on purpose, to show that the rows in datos don't
    // depend on the module's current reader.
    m.SelecSQL(QStringLiteral("SELECT ID FROM PRUEBA"), error);
    ASSERT_TRUE(datos->Next());
    EXPECT_EQ(datos->Valor(0).toInt(), 1);
}

// The checks on tables and fields return true or throw; they don't return false for something
// missing. ExisteRegistro does return false when the query works but no row matches.
TEST_P(Conexion, ExistenciaDeTablasCamposYRegistros)
{
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, A) VALUES (1, 2)"));
    EXPECT_TRUE(m.ExisteTabla(QStringLiteral("PRUEBA")));
    EXPECT_TRUE(m.ExisteCampo(QStringLiteral("PRUEBA"), QStringLiteral("TEXTO")));
    const QString sinTabla = MensajeExcepcion([&] { m.ExisteTabla(QStringLiteral("NO_EXISTE")); });
    // The message must name the table so that the user knows what is missing. Case is ignored
    // because engines may report the name in their own case.
    EXPECT_TRUE(sinTabla.contains(QStringLiteral("NO_EXISTE"), Qt::CaseInsensitive)) << sinTabla.toStdString();
    EXPECT_NE(MensajeExcepcion([&] { m.ExisteCampo(QStringLiteral("PRUEBA"), QStringLiteral("NO_EXISTE")); }),
              QStringLiteral("<sin excepción>"));
    // Fields in the comma-separated list pair with the values by position. The row holds ID 1 and
    // A 2, so {1, 2} matches and {1, 3} doesn't. A lone field takes a plain value instead of a
    // list.
    EXPECT_TRUE(m.ExisteRegistro(QStringLiteral("PRUEBA"), QStringLiteral("ID,A"), QVariantList{1, 2}));
    EXPECT_FALSE(m.ExisteRegistro(QStringLiteral("PRUEBA"), QStringLiteral("ID, A"), QVariantList{1, 3}));
    EXPECT_TRUE(m.ExisteRegistro(QStringLiteral("PRUEBA"), QStringLiteral("ID"), 1));
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("PRUEBA"), QStringLiteral("Max(ID)"), {}).toInt(), 1);
}

TEST_P(Conexion, TransaccionesConfirmanYDeshacen)
{
    // The handle is passed by reference to TerminaTransaccion, which sets it to null whether it
    // commits or rolls back, so it can't be ended twice by mistake.
    TDBXTransaction *t = m.IniciaTransaccion();
    ASSERT_TRUE(t);
    // Statements take no transaction handle: they join whichever transaction the module has open.
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (1)"));
    m.TerminaTransaccion(t, true);
    EXPECT_EQ(t, nullptr);
    t = m.IniciaTransaccion();
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (2)"));
    m.TerminaTransaccion(t, false);
    EXPECT_EQ(t, nullptr);
    // Row 1 was committed and row 2 rolled back, so a single row is left.
    EXPECT_EQ(Cuenta(), 1);
    // Nothing open, nothing given: nothing happens.
    TDBXTransaction *vacia = nullptr;
    m.TerminaTransaccion(vacia, true);
    EXPECT_TRUE(m.Conectado());
}

// In the default mode a transaction begun inside another, or ended without its handle, is treated
// as a program error. The module reports it, rolls back, closes the connection and calls the hook
// that ends the program.
TEST_P(Conexion, SegundaTransaccionTomaLaGuardia)
{
    TSinkMensajes sink;
    int terminado = 0;
    // Replaces the end of the program with a counter; the test process has to survive the guard to
    // check what it did.
    m.AsignaTerminaPrograma([&] { ++terminado; });
    TDBXTransaction *t = m.IniciaTransaccion();
    ASSERT_TRUE(t);
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (1)"));
    EXPECT_EQ(m.IniciaTransaccion(), nullptr);
    EXPECT_EQ(terminado, 1);
    EXPECT_FALSE(m.Conectado());
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
    EXPECT_TRUE(sink.Mensajes().at(0).ustContenido.startsWith(QStringLiteral("Se a tratado de iniciar una transacción")));
    // The pending row was rolled back.
    QString error;
    // The guard closed the connection, so the module must be opened again before the table can be
    // read. An empty table then proves that the pending insert did not survive.
    ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
    EXPECT_EQ(Cuenta(), 0);

    // Ending with no handle while one is open.
    t = m.IniciaTransaccion();
    TDBXTransaction *vacia = nullptr;
    // A null handle is harmless when nothing is open, as the previous test shows. With a
    // transaction open it sets off the guard, because the real handle has been lost. The message
    // is the second in the sink, at index 1.
    m.TerminaTransaccion(vacia, true);
    EXPECT_EQ(terminado, 2);
    EXPECT_TRUE(sink.Mensajes().at(1).ustContenido.startsWith(QStringLiteral("Se a tratado de finalizar una transacción")));
}

// In service mode the same mistakes must not end the process. The second begin returns null and
// leaves the first transaction as it was, no message is emitted, and the hook is not called.
TEST_P(Conexion, ModoServicioNoVigilaLaTransaccion)
{
    TfrmModDatos s(nullptr, TModoTransaccion::mtServicio);
    TSinkMensajes sink;
    int terminado = 0;
    s.AsignaTerminaPrograma([&] { ++terminado; });
    QString error;
    ASSERT_TRUE(bd->Abre(s, error)) << error.toStdString();
    TDBXTransaction *t = s.IniciaTransaccion();
    ASSERT_TRUE(t);
    ASSERT_TRUE(s.EjecutaSQL(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (1)"), error)) << error.toStdString();
    // A second one begins nothing; ending no handle does nothing.
    EXPECT_EQ(s.IniciaTransaccion(), nullptr);
    TDBXTransaction *vacia = nullptr;
    // Asks for a rollback with a null handle. The open transaction must stay untouched, which is
    // why EnTransaccion is still true and the commit below can keep the row.
    s.TerminaTransaccion(vacia, false);
    EXPECT_TRUE(s.Conectado());
    EXPECT_TRUE(s.EnTransaccion());
    s.TerminaTransaccion(t, true);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(terminado, 0);
    EXPECT_TRUE(sink.Mensajes().isEmpty());
    // Counted through m, which has its own connection, so the row is visible because s committed
    // it and not because s wrote it.
    EXPECT_EQ(Cuenta(), 1);
}

// A handle can outlive its transaction when the connection is closed in between. Service mode then
// has to accept it quietly, without ending something that belongs to the new connection.
TEST_P(Conexion, ModoServicioSueltaElManejadorSinTransaccion)
{
    TfrmModDatos s(nullptr, TModoTransaccion::mtServicio);
    TSinkMensajes sink;
    QString error;
    ASSERT_TRUE(bd->Abre(s, error)) << error.toStdString();
    TDBXTransaction *t = s.IniciaTransaccion();
    ASSERT_TRUE(t);
    // Closing rolled the transaction back; ending the handle afterwards only clears it.
    s.CierraConexiones();
    ASSERT_TRUE(bd->Abre(s, error)) << error.toStdString();
    // Asks for a commit, but the transaction went away with the old connection. The handle is set
    // to null and the new connection stays open.
    s.TerminaTransaccion(t, true);
    EXPECT_EQ(t, nullptr);
    EXPECT_TRUE(s.Conectado());
    EXPECT_TRUE(sink.Mensajes().isEmpty());
    // A new one begins as usual.
    t = s.IniciaTransaccion();
    ASSERT_TRUE(t);
    s.TerminaTransaccion(t, false);
    EXPECT_EQ(t, nullptr);
}

TEST_P(Conexion, CargaTabLeeAlAbrir)
{
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, TEXTO) VALUES (1, 'uno')"));
    QObject duenio;
    QString error;
    // CargaTab builds the data set without running the query, and Activo stays false until Abre.
    // The data set gets duenio as its Qt parent, so it is deleted together with duenio and must
    // not be deleted by hand.
    TSQLDataSet *ds = m.CargaTab(QStringLiteral("SELECT ID, TEXTO FROM PRUEBA"), error, &duenio);
    ASSERT_TRUE(ds && error.isEmpty());
    EXPECT_EQ(ds->parent(), &duenio);
    EXPECT_FALSE(ds->Activo());
    ASSERT_TRUE(ds->Abre(error)) << error.toStdString();
    // Another query between Abre and the first Next shows that an opened data set is independent
    // of the module's current reader.
    m.SelecSQL(QStringLiteral("SELECT ID FROM PRUEBA"), error);
    ASSERT_TRUE(ds->Datos()->Next());
    EXPECT_EQ(ds->Datos()->Valor(QStringLiteral("TEXTO")).toString(), QStringLiteral("uno"));
    // Abre uses the text that CommandText holds at that moment, so changing it and opening again
    // runs the new statement, which fails here on the missing table.
    ds->CommandText = QStringLiteral("SELECT * FROM NO_EXISTE");
    EXPECT_FALSE(ds->Abre(error));
    EXPECT_FALSE(error.isEmpty());
}

// Runs the SQL fragments that the module writes for its engine and checks the values they yield,
// not their text. One set of expectations therefore serves the different dialects.
TEST_P(Conexion, DialectoEnElMotor)
{
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, A) VALUES (1, 42)"));
    // 42 padded with zeros to four places must come back as the text "0042"; read as a number the
    // zeros would be lost.
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("PRUEBA"), m.llenaConCeros(QStringLiteral("A"), 4),
                               QStringLiteral("WHERE ID = 1"))
                  .toString(),
              QStringLiteral("0042"));
    // The dates are written month first: 01/11/2024 is 11 January, 10 days after the first. Read
    // day first it would be 1 November, 305 days away.
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("PRUEBA"),
                               m.DiasEntreFechas(QStringLiteral("01/01/2024"), QStringLiteral("01/11/2024"), false, false),
                               {})
                  .toInt(),
              10);
    // With the dates swapped the difference must keep its sign, so the result is -10 and not 10.
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("PRUEBA"),
                               m.DiasEntreFechas(QStringLiteral("01/11/2024"), QStringLiteral("01/01/2024"), false, false),
                               {})
                  .toInt(),
              -10);
    const QDateTime fecha(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The expression doesn't use the table's columns, but it is evaluated per row. PRUEBA holds a
    // single row at this point, so no condition is needed to get one value.
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("PRUEBA"), m.SQLFechaHrMinSS(QDateTimeATDateTime(fecha)), {}).toDateTime(),
              fecha);
    // SQLFecha drops the time and keeps 5 March; adding 3 days gives 8 March.
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("PRUEBA"),
                               m.AgregaDiasAFechas(m.SQLFecha(QDateTimeATDateTime(fecha)), 3), {})
                  .toDate(),
              QDate(2024, 3, 8));
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("PRUEBA"),
                               m.ConcatenaSQLStr({QStringLiteral("'x'"), m.ToCharSQLCampo(QStringLiteral("A"), 10)}),
                               {})
                  .toString(),
              QStringLiteral("x42"));

    Ejecuta(QStringLiteral("CREATE TABLE OTRA (ID INTEGER)"));
    QString error;
    // The list must hold the user's tables, sorted by name and without system tables: OTRA was
    // created last and still comes first. Names are trimmed and put in upper case because engines
    // differ in padding and case.
    auto r = m.SelecSQL(m.SQLRecuperarTablas(m.intCveProveedor), error);
    ASSERT_TRUE(r) << error.toStdString();
    QStringList tablas;
    while (r->Next())
        tablas << r->Valor(0).toString().trimmed().toUpper();
    EXPECT_EQ(tablas, (QStringList{QStringLiteral("OTRA"), QStringLiteral("PRUEBA")}));

    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, TEXTO) VALUES (2, '50%')"));
    // The row limit must apply after the ordering, so the one row returned is the one with the
    // highest ID, 2. The "%" inside the query has to reach the engine unchanged while the limit is
    // being added.
    r = m.SelecSQL(m.TopSelect(1, m.intCveProveedor,
                               QStringLiteral("SELECT ID FROM PRUEBA WHERE TEXTO LIKE '%' OR ID > 0 ORDER BY ID DESC")),
                   error);
    ASSERT_TRUE(r) << error.toStdString();
    ASSERT_TRUE(r->Next());
    EXPECT_EQ(r->Valor(0).toInt(), 2);
    EXPECT_FALSE(r->Next());
}

// Builds a query that the server accepts but that fails while producing its rows, then sends it
// through the module's ways of reading. In none of them may the failure pass for an early end of
// the data.
TEST_P(Conexion, UnErrorAlLeerLasFilasLlegaConElTextoDelServidor)
{
    for (int i = 1; i <= 4; ++i)
        Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, TEXTO) VALUES (%1, '%2')")
                    .arg(i)
                    .arg(i == 3 ? QStringLiteral("x") : QString::number(i)));
    // Firebird converts as it fetches and fails at the third row; MariaDB's subquery fails at the second.
    const bool fb = GetParam() == mpFbEmbebido || GetParam() == mpFbServidor;
    // For MariaDB the subquery returns one row for ID 1 and two for ID 2, which a scalar subquery
    // may not do. For Firebird the text 'x' in row 3 can't be cast to a number.
    const QString expr = fb ? QStringLiteral("CAST(TEXTO AS INTEGER)")
                            : QStringLiteral("(SELECT P2.TEXTO FROM PRUEBA P2 WHERE P2.ID <= PRUEBA.ID)");
    const QString textoServidor = fb ? QStringLiteral("conversion error") : QStringLiteral("Subquery returns more than 1 row");
    const QString sql = QStringLiteral("SELECT ID, %1 AS V FROM PRUEBA ORDER BY ID").arg(expr);
    // Looks for the server's words anywhere in the message, because the driver may add its own
    // text around them.
    auto delServidor = [&](const QString &e) {
        EXPECT_TRUE(e.contains(textoServidor, Qt::CaseInsensitive)) << e.toStdString();
    };
    QString error;
    auto r = m.SelecSQL(sql, error);
    // The error may arrive when the statement is executed or later, while rows are fetched,
    // depending on the driver. In the first case SelecSQL returns no reader and fills error; in
    // the second Next throws. Both are accepted as long as the server's text arrives.
    if (r) {
        int filas = 0;
        delServidor(MensajeExcepcion([&] {
            while (r->Next())
                ++filas;
        }));
        EXPECT_LT(filas, 4);
    } else {
        delServidor(error);
    }
    TDBXReaderPtr datos;
    // SelecSQL2 must report a bad row before it returns, so its caller never gets part of the
    // rows: it answers false and leaves datos empty.
    EXPECT_FALSE(m.SelecSQL2(sql, datos, error));
    delServidor(error);
    EXPECT_FALSE(datos);
    QObject duenio;
    TSQLDataSet *ds = m.CargaTab(sql, error, &duenio);
    EXPECT_FALSE(ds->Abre(error));
    delServidor(error);
    EXPECT_FALSE(ds->Activo());
    // The value of the first row is fine by itself, yet GetValor must throw rather than return it
    // and hide the error further on.
    delServidor(MensajeExcepcion([&] { m.GetValor(QStringLiteral("PRUEBA"), expr, QStringLiteral("ORDER BY ID")); }));
    delServidor(MensajeExcepcion([&] { m.GetValorFunSQL(QStringLiteral("PRUEBA"), "Max(" + expr + ")", {}); }));
    // An error while counting must not be taken for "no such record", so this throws instead of
    // returning false.
    delServidor(MensajeExcepcion([&] { m.ExisteRegistro(QStringLiteral("PRUEBA"), expr, 4); }));
}

// The QVariantList overload carries no types and matches values to markers by position, named ones
// included. The count must be exact, even for a statement with no markers, unlike the typed
// overload, which ignores values there.
TEST_P(Conexion, ValoresDelMarcoVanPorPosicionYDebenCuadrar)
{
    QString error;
    ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("INSERT INTO PRUEBA (ID, TEXTO) VALUES (?, ?)"), error,
                             QVariantList{5, QStringLiteral("y")}))
        << error.toStdString();
    EXPECT_EQ(Texto(5), QStringLiteral("y"));
    // Named and positional markers in their order; a "?" inside a text is none.
    ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("UPDATE PRUEBA SET A = :A, TEXTO = 'por qué?' WHERE ID = ?"), error,
                             QVariantList{8, 5}))
        << error.toStdString();
    EXPECT_EQ(Texto(5), QStringLiteral("por qué?"));
    // In the mixed statement 8 went to :A and 5 to the "?" of the condition, in the order they
    // appear in the text; the question mark inside the literal took no value.
    EXPECT_EQ(m.GetValor(QStringLiteral("PRUEBA"), QStringLiteral("A"), QStringLiteral("WHERE ID = 5")).toInt(), 8);
    // One value too few, one too many, and a value for a statement that has no marker. The message
    // gives both counts, markers first.
    const struct
    {
        const char *sql;
        QVariantList valores;
        const char *mensaje;
    } casos[] = {
        {"INSERT INTO PRUEBA (ID, TEXTO) VALUES (?, ?)", {6}, "La instrucción tiene 2 parámetros y se recibieron 1 valores."},
        {"INSERT INTO PRUEBA (ID, TEXTO) VALUES (?, ?)", {6, QStringLiteral("a"), 7}, "La instrucción tiene 2 parámetros y se recibieron 3 valores."},
        {"DELETE FROM PRUEBA", {5}, "La instrucción tiene 0 parámetros y se recibieron 1 valores."},
    };
    for (const auto &c : casos) {
        EXPECT_FALSE(m.EjecutaSQL(QString::fromUtf8(c.sql), error, c.valores)) << c.sql;
        EXPECT_EQ(error, QString::fromUtf8(c.mensaje));
    }
    // None of the three statements may have reached the server: ID 6 was not inserted, and the
    // DELETE without a condition did not empty the table.
    EXPECT_EQ(Cuenta(), 1);
}

TEST_P(Conexion, LosComentariosNoLlevanMarcadores)
{
    // A quote, ":name" and "?" inside comments are none of the statement's.
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, TEXTO) /* :X, 'y ? */ VALUES (:ID, -- it's :Y ?\n :TEXTO)"),
            {{1, ftInteger}, {QStringLiteral("uno"), ftString}});
    // The two values belong to :ID and :TEXTO. Had the scanner counted :X, :Y or a "?" from the
    // comments, the counts would not match. The line break ends the "--" comment, so :TEXTO after
    // it is a marker again.
    EXPECT_EQ(Texto(1), QStringLiteral("uno"));
    QString error;
    ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("UPDATE PRUEBA SET A = ? /* ? :A */ WHERE ID = ? -- ?"), error,
                             QVariantList{4, 1}))
        << error.toStdString();
    EXPECT_EQ(m.GetValor(QStringLiteral("PRUEBA"), QStringLiteral("A"), QStringLiteral("WHERE ID = 1")).toInt(), 4);
    // A comment left open runs to the end of the text.
    EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("UPDATE PRUEBA SET A = ? /* WHERE ID = ?"), error, QVariantList{5, 1}));
    // The second "?" lies inside the unclosed comment, so one marker is left for two values and
    // the statement is refused before it could update the table without its condition.
    EXPECT_EQ(error, QStringLiteral("La instrucción tiene 1 parámetros y se recibieron 2 valores."));
}

// While a TSentenciasDeOperacion is alive the module keeps prepared statements for reuse. The test
// checks the number of preparations, that kept statements follow the caller's transaction, and
// that they are released at the end of the scope.
TEST_P(Conexion, SentenciasGuardadasRecientesQuedanYCorrenEnLaTransaccionDelLlamador)
{
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA (ID, A) VALUES (1, 10)"));
    Ejecuta(QStringLiteral("CREATE TABLE BINARIOS (ID INTEGER NOT NULL PRIMARY KEY, B BLOB)"));
    {
        TSentenciasDeOperacion guardadas(&m);
        // Bytes longer than one blob segment go whole into a blob parameter.
        const QByteArray bytes = QByteArray(60000, 'x') + QByteArray("fin");
        QString error;
        ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("INSERT INTO BINARIOS (ID, B) VALUES (?, ?)"), error, {1, bytes}))
            << error.toStdString();
        // The value is compared whole, 60003 bytes, and the different ending would reveal a cut
        // tail. QList::value returns an empty value when there is no row, so a failed read shows
        // up as a mismatch and not as a crash.
        EXPECT_EQ(m.LeeFilas(QStringLiteral("SELECT B FROM BINARIOS WHERE ID = ?"), {1}).Filas.value(0).value(0),
                  bytes);
        ASSERT_TRUE(m.UsaSentencias());
        // Counted as a difference because the insert and the read above have already prepared
        // statements of their own.
        const int antes = m.SentenciasPreparadasPorCache();
        // The statement of every turn outlives 200 texts used once; the probe is prepared once.
        for (int i = 0; i < 200; ++i) {
            // Running this text on each turn keeps it among the recently used ones, so the 200
            // single-use texts push each other out and not this one.
            ASSERT_EQ(m.LeeFilas(QStringLiteral("SELECT A FROM PRUEBA WHERE ID = ?"), {1}).Filas.size(), 1);
            m.LeeFilas(QStringLiteral("SELECT A + %1 FROM PRUEBA WHERE ID = ?").arg(i), {1});
            m.ExisteCampo(QStringLiteral("PRUEBA"), QStringLiteral("TEXTO"));
        }
        // 200 texts that differ in the added number, plus one for the repeated SELECT and one for
        // the probe behind ExisteCampo, make 202. A higher number would mean that a statement in
        // steady use had been dropped and prepared again.
        EXPECT_EQ(m.SentenciasPreparadasPorCache() - antes, 202);

        TDBXTransaction *t = m.IniciaTransaccion();
        ASSERT_TRUE(t);
        ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("INSERT INTO PRUEBA (ID, A) VALUES (?, ?)"), error, QVariantList{2, 20}))
            << error.toStdString();
        Ejecuta(QStringLiteral("UPDATE PRUEBA SET A = 11 WHERE ID = 1"));
        // This text was prepared before the transaction began, yet it sees the row not committed
        // yet. A kept statement therefore runs in the transaction open at the time and not in the
        // one where it was prepared.
        EXPECT_EQ(m.LeeFilas(QStringLiteral("SELECT A FROM PRUEBA WHERE ID = ?"), {2}).Filas.size(), 1);
        m.TerminaTransaccion(t, false);
        EXPECT_EQ(Cuenta(), 1);
        // The update to 11 was undone with the rest, so the same kept statement reads 10 again.
        EXPECT_EQ(m.LeeFilas(QStringLiteral("SELECT A FROM PRUEBA WHERE ID = ?"), {1}).Filas.value(0).value(0).toInt(),
                  10);
    }
    EXPECT_FALSE(m.UsaSentencias());
    // Released: nothing kept holds the tables.
    Ejecuta(QStringLiteral("DROP TABLE BINARIOS"));
    Ejecuta(QStringLiteral("DROP TABLE PRUEBA"));

    // Not switched on inside a transaction begun before.
    TDBXTransaction *t = m.IniciaTransaccion();
    {
        TSentenciasDeOperacion guardadas(&m);
        // The guard object exists, but the transaction began before it, so keeping statements
        // stays off. Code that wants it has to create the guard first and begin the transaction
        // afterwards.
        EXPECT_FALSE(m.UsaSentencias());
    }
    m.TerminaTransaccion(t, false);
}

// Gives each engine a readable suffix in the test names. GoogleTest accepts letters, digits and
// underscores there, and the names must follow the order of TMotorPrueba.
std::string NombreMotor(const ::testing::TestParamInfo<TMotorPrueba> &i)
{
    static const char *n[] = {"FirebirdEmbebido", "FirebirdServidor", "MariaDB", "MySQLEnMariaDB"};
    return n[i.param];
}

INSTANTIATE_TEST_SUITE_P(Motores, Conexion, ::testing::Values(mpFbEmbebido, mpFbServidor, mpMaria, mpMySQL),
                         NombreMotor);

// Some rejections reach the module without a message from the driver. It then has to write one
// itself, quoting the beginning of the statement so that the failure can be traced.
TEST(ConexionRechazo, SinTextoDelControladorDaElInicioDeLaInstruccion)
{
    TBaseFbEmbebida bd;
    TfrmModDatos m;
    QString error;
    ASSERT_TRUE(bd.Abre(m, error)) << error.toStdString();
    // Firebird reads the quoted text of q'{...}' as one literal, this scanner does not: the
    // driver finds fewer parameters than it is given and says nothing but a warning.
    EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("SELECT q'{' :X }' FROM RDB$DATABASE"), error,
                              TArrValoresTiposDatos{{1, ftInteger}}));
    // The statement is 35 characters long, so it is quoted whole, without the dots that mark a
    // cut.
    EXPECT_EQ(error, QStringLiteral("La base de datos rechazó la instrucción sin indicar el motivo: "
                                    "SELECT q'{' :X }' FROM RDB$DATABASE"));
    // Twelve more columns, each on its own line, make the text long enough to be cut.
    QString larga = QStringLiteral("SELECT q'{' :X }' AS C0");
    for (int i = 1; i <= 12; ++i)
        larga += QStringLiteral(",\n  %1 AS C%1").arg(i);
    larga += QStringLiteral(" FROM RDB$DATABASE");
    EXPECT_FALSE(m.EjecutaSQL(larga, error, TArrValoresTiposDatos{{1, ftInteger}}));
    // Line breaks and runs of spaces are reduced to single spaces first, and the cut at 80
    // characters comes after. Cutting first would give a shorter and different quote.
    EXPECT_TRUE(error.endsWith(larga.simplified().left(80) + QStringLiteral("..."))) << error.toStdString();
}

// A commit that the server refuses (a commit trigger; an attachment killed from outside).
class CommitFallido : public ::testing::TestWithParam<TMotorPrueba>
{
protected:
    // Sets up a database whose commit can be made to fail at will: the trigger raises E_COMMIT
    // when a row has V = 99. The table and the exception must exist before the trigger that uses
    // them, and V starts at 0 so that ordinary commits pass.
    void SetUp() override
    {
        bd = CreaBase(GetParam());
        QString error;
        ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
        for (const char *sql : {"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)", "INSERT INTO T VALUES (1, 0)",
                                "CREATE EXCEPTION E_COMMIT 'commit rechazado'",
                                "CREATE TRIGGER TR_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                                "IF (EXISTS (SELECT 1 FROM T WHERE V = 99)) THEN EXCEPTION E_COMMIT; END"})
            ASSERT_TRUE(m.EjecutaSQL(QString::fromLatin1(sql), error)) << sql << ": " << error.toStdString();
        // The server's own number for this connection, kept so that CerradoYLimpio can later look
        // for traces of it in the monitoring tables.
        intConexion = m.GetValorFunSQL(QStringLiteral("RDB$DATABASE"), QStringLiteral("CURRENT_CONNECTION"), {}).toLongLong();
    }
    // After the failure: the module is closed, and it opens again on a database the server cleaned up.
    void CerradoYLimpio()
    {
        QString error;
        EXPECT_FALSE(m.Conectado());
        // A closed module must refuse statements with its own message instead of passing them to a
        // dead connection.
        EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("UPDATE T SET V = 1"), error));
        EXPECT_EQ(error, QStringLiteral("No hay una conexión abierta con la base de datos."));
        ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
        // Read from the new connection with the number of the old one: zero rows in both tables
        // means that the server holds neither the attachment nor a transaction of it, which could
        // otherwise keep rows locked.
        for (const char *tabla : {"MON$ATTACHMENTS", "MON$TRANSACTIONS"})
            EXPECT_EQ(m.GetValorFunSQL(QLatin1String(tabla), QStringLiteral("Count(*)"),
                                       QStringLiteral("WHERE MON$ATTACHMENT_ID = %1").arg(intConexion))
                          .toInt(),
                      0)
                << tabla;
        // The single row is back at V = 0. The 99 or 5 written by the test was rolled back, and
        // the update tried while closed did not run.
        EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("T"), QStringLiteral("Sum(V)"), {}).toInt(), 0);
    }
    std::unique_ptr<TBase> bd;
    TfrmModDatos m;
    qint64 intConexion = 0;
};

TEST_P(CommitFallido, ConfirmacionRechazadaCierraElModuloYElServidorDeshace)
{
    TDBXTransaction *t = m.IniciaTransaccion();
    QString error;
    // The update itself succeeds, since the trigger runs at the commit. That places the failure
    // inside TerminaTransaccion, which must throw with the server's text.
    ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("UPDATE T SET V = 99 WHERE ID = 1"), error)) << error.toStdString();
    const QString texto = MensajeExcepcion([&] { m.TerminaTransaccion(t, true); });
    EXPECT_TRUE(texto.contains(QStringLiteral("commit rechazado"))) << texto.toStdString();
    CerradoYLimpio();
}

TEST_P(CommitFallido, ConexionCortadaDesdeOtraCierraElModulo)
{
    TDBXTransaction *t = m.IniciaTransaccion();
    QString error;
    // The value 5 doesn't set off the commit trigger, so the failure in this test can come from
    // nothing but the lost connection.
    ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("UPDATE T SET V = 5 WHERE ID = 1"), error)) << error.toStdString();
    {
        TfrmModDatos otro;
        ASSERT_TRUE(bd->Abre(otro, error)) << error.toStdString();
        // In Firebird, deleting a row of MON$ATTACHMENTS ends that attachment. The condition
        // spares the connection that runs the statement, and the module under test is cut off with
        // its update pending.
        ASSERT_TRUE(otro.EjecutaSQL(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
                                    error))
            << error.toStdString();
    }
    // Checks that some exception arrives, without comparing its text, since the wording for a lost
    // connection may vary between the embedded engine and the server.
    EXPECT_NE(MensajeExcepcion([&] { m.TerminaTransaccion(t, true); }), QStringLiteral("<sin excepción>"));
    CerradoYLimpio();
}

// Limited to Firebird because the commit trigger and the MON$ tables that the fixture relies on
// are Firebird features.
INSTANTIATE_TEST_SUITE_P(Firebird, CommitFallido, ::testing::Values(mpFbEmbebido, mpFbServidor),
                         [](const auto &i) { return i.param == mpFbEmbebido ? "Embebido" : "Servidor"; });

TEST(ConexionApertura, ServidorQueAceptaYNoContestaFallaAlVencerElTiempo)
{
    // Two seconds for connecting and two for reading, so the test ends soon. The object has to
    // stay alive until the openings below are done.
    TAjustesTemporales ajustes("[Conexion]\nTiempoConexionSeg=2\nTiempoLecturaSeg=2\n");
    // The system accepts the connections; nothing ever answers them.
    QTcpServer mudo;
    // No port is given, so the system picks a free one, which is read back afterwards. This avoids
    // clashes with servers already running on the machine.
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    const QString puerto = QString::number(mudo.serverPort());
    // The port is written differently for each engine: after a colon for MariaDB and after a slash
    // for Firebird.
    const struct
    {
        int motor;
        QString servidor;
    } casos[] = {{INT_PRV_BD_MARIA, QStringLiteral("127.0.0.1:") + puerto},
                 {INT_PRV_BD_FIREBI, QStringLiteral("127.0.0.1/") + puerto}};
    for (const auto &c : casos) {
        TfrmModDatos m;
        QString error;
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(m.AbreConx(c.servidor, QStringLiteral("base"), QStringLiteral("u"), QStringLiteral("p"), c.motor, error));
        EXPECT_FALSE(error.isEmpty()) << c.motor;
        // A guard against a hang, not a measure.
        EXPECT_LT(reloj.elapsed(), 30000) << c.motor;
        EXPECT_FALSE(m.Conectado());
    }
}

TEST(ConexionApertura, CodigosSinConexionYModuloCerrado)
{
    TfrmModDatos m;
    QString error = QStringLiteral("x");
    // For these codes AbreConx returns true with no error although it opens nothing. Its result
    // alone does not prove that there is a connection; Conectado does. The initial "x" shows that
    // an old error text is cleared.
    for (int codigo : {INT_PRV_BD_ACCESS, INT_PRV_BD_NUBE, INT_PRV_BD_EXCEL, 99}) {
        EXPECT_TRUE(m.AbreConx(QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("u"), QStringLiteral("p"), codigo,
                               error));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_FALSE(m.Conectado());
    }
    // With no connection, both forms of EjecutaSQL and SelecSQL must fail with a message instead
    // of crashing or reporting success.
    EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("DELETE FROM T"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("DELETE FROM T"), error, arrNullValTipoDatos));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(m.SelecSQL(QStringLiteral("SELECT 1"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(m.AbreConx(QStringLiteral("s"), {}, {}, {}, INT_PRV_BD_OTRABD, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ConexionApertura, ContraseniaErroneaCierraLaConexionAnterior)
{
    TBaseFbEmbebida previa;
    TBaseFbServidor fbsrv;
    TBaseMaria maria;
    for (TBase *b : std::initializer_list<TBase *>{&fbsrv, &maria}) {
        TfrmModDatos m;
        QString error;
        // Starts from a working connection, so that the failed opening has something to close.
        // Otherwise a module could go on writing to the previous database after the user asked for
        // another one.
        ASSERT_TRUE(previa.Abre(m, error)) << error.toStdString();
        b->clave = QStringLiteral("no-es-la-clave");
        EXPECT_FALSE(b->Abre(m, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(m.Conectado());
        EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), error));
    }
    TfrmModDatos m;
    QString error;
    // The loop left the wrong password in maria, so this fails on a fresh module too, and the
    // server's own reason must come through.
    EXPECT_FALSE(maria.Abre(m, error));
    EXPECT_TRUE(error.contains(QStringLiteral("Access denied"))) << error.toStdString();
}

TEST(ConexionApertura, SentenciaDeSesionFallidaNoAbre)
{
    TBaseMaria maria;
    TfrmModDatos m;
    // Makes the first statement that matches "sql_mode" fail during an otherwise real opening. A
    // session left half configured must not count as open, so the connection has to be closed and
    // the injected text returned.
    m.FallaEnesima(QStringLiteral("sql_mode"), 1, QStringLiteral("falla de sesión"));
    QString error;
    EXPECT_FALSE(maria.Abre(m, error));
    EXPECT_EQ(error, QStringLiteral("falla de sesión"));
    EXPECT_FALSE(m.Conectado());
    // The injected failure applies to the first match alone, so the same module opens normally on
    // the second try.
    EXPECT_TRUE(maria.Abre(m, error)) << error.toStdString();
    // The session reads committed rows only.
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("DUAL"), QStringLiteral("@@tx_isolation"), {}).toString(),
              QStringLiteral("READ-COMMITTED"));
}

// Creates an account whose password is "clave" plus the suffix from the settings, then opens with
// plain "clave". That works if the module adds the suffix itself for the hosted service code.
TEST(ConexionApertura, ServicioAlojadoAgregaElSufijo)
{
    ApuntaAjustes();
    TBaseMaria maria;
    {
        QSqlDatabase db = maria.maria.Db();
        QSqlQuery q(db);
        // The account is created for both hosts because MariaDB chooses it by the most specific
        // host, and a local connection may arrive as "localhost" or as an address.
        for (const char *h : {"%", "localhost"})
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE USER 'nube'@'%1' IDENTIFIED BY 'clave%2'")
                                   .arg(QLatin1String(h), TQZInstalacion::Texto(QStringLiteral("QZCloud/SufijoContrasenia")))));
        ASSERT_TRUE(q.exec(QStringLiteral("GRANT ALL ON `%1`.* TO 'nube'@'%'").arg(maria.base)));
        ASSERT_TRUE(q.exec(QStringLiteral("GRANT ALL ON `%1`.* TO 'nube'@'localhost'").arg(maria.base)));
    }
    EXPECT_EQ(TQZInstalacion::Texto(QStringLiteral("QZCloud/SufijoContrasenia")), QStringLiteral("Yuvak83"));
    TfrmModDatos m;
    QString error;
    EXPECT_TRUE(m.AbreConx(maria.servidor, maria.base, QStringLiteral("nube"), QStringLiteral("clave"),
                           INT_PRV_QZ_CLOUD, error))
        << error.toStdString();
    EXPECT_EQ(m.CurrConnectionName(), TfrmModDatos::cnxMySQL);
    // The same user and password under the plain MySQL code must be refused, which proves that the
    // suffix comes with the service code and is not added everywhere.
    EXPECT_FALSE(m.AbreConx(maria.servidor, maria.base, QStringLiteral("nube"), QStringLiteral("clave"),
                            INT_PRV_BD_MYSQL, error));
    EXPECT_TRUE(m.ParametrosConexion().contains(QStringLiteral("Password=****")));
}

TEST(ConexionApertura, FirebirdEmbebidoBuscaUnNombreSimpleEnLaCarpetaDeBases)
{
    TFbTemporal fb(QStringLiteral("planta.fdb"));
    // The folder is global state shared with other tests, so it is saved here and put back at the
    // end. The checks in between use EXPECT and not ASSERT, because a fatal failure would return
    // before the restore.
    const QString previa = gDatConfLogIn.ustRutaBases;
    gDatConfLogIn.ustRutaBases = fb.Carpeta() + QLatin1Char('/');
    TfrmModDatos m;
    QString error;
    // A bare "planta" with no server resolves to planta.fdb inside the configured folder; the
    // parameters must then show the full path.
    EXPECT_TRUE(m.AbreConx({}, QStringLiteral("planta"), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
        << error.toStdString();
    EXPECT_TRUE(m.ParametrosConexion().contains(QStringLiteral("Database=") + fb.Ruta()));
    EXPECT_FALSE(m.AbreConx({}, QStringLiteral("no_existe"), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error));
    EXPECT_FALSE(error.isEmpty());
    gDatConfLogIn.ustRutaBases = previa;
}

TEST(ConexionApertura, ModulosIndependientesSobreUnaBase)
{
    TBaseFbEmbebida fb;
    TfrmModDatos a, b;
    QString error;
    ASSERT_TRUE(fb.Abre(a, error));
    ASSERT_TRUE(fb.Abre(b, error));
    ASSERT_TRUE(a.EjecutaSQL(QStringLiteral("CREATE TABLE T (ID INTEGER)"), error)) << error.toStdString();
    ASSERT_TRUE(b.EjecutaSQL(QStringLiteral("INSERT INTO T VALUES (1)"), error)) << error.toStdString();
    // Closing one module must leave the other's connection usable, even though both point at the
    // same database.
    a.CierraConexiones();
    EXPECT_TRUE(b.ExisteRegistro(QStringLiteral("T"), QStringLiteral("ID"), 1));
}

TEST(ConexionGrabada, SQLServerParametrosYRespuestaGuionada)
{
    ApuntaAjustes();
    TfrmModDatos m;
    // With recording on, before the opening, statements are noted instead of sent, so no SQL
    // Server is needed. Results come from the scripted answers.
    m.ActivaGrabacion();
    QString error;
    ASSERT_TRUE(m.AbreConx(QStringLiteral("srv,1433"), QStringLiteral("planta"), QStringLiteral("sa"),
                           QStringLiteral("se;cr}eto"), INT_PRV_BD_SQLSRV, error))
        << error.toStdString();
    EXPECT_EQ(m.CurrConnectionName(), TfrmModDatos::cnxMSQLSvr);
    // "srv,1433" is kept as the host name but is split into SERVER and PORT in the ODBC string.
    // The password is masked in both places where it appears.
    EXPECT_EQ(m.ParametrosConexion(),
              (QStringList{QStringLiteral("Driver=QODBC"), QStringLiteral("HostName=srv,1433"),
                           QStringLiteral("Database=planta"), QStringLiteral("User_Name=sa"),
                           QStringLiteral("Password=****"),
                           QStringLiteral("ConnectString=DRIVER={FreeTDS};SERVER={srv};PORT=1433;DATABASE={planta};"
                                          "UID={sa};PWD={****};TDS_Version=7.4;ClientCharset=UTF-8")}));
    // Values go inside braces so that a semicolon doesn't end them, and a closing brace within a
    // value is doubled. Without a port in the server name, the PORT part is left out.
    EXPECT_EQ(TfrmModDatos::CadenaConexionODBC(INT_PRV_BD_SQLSRV, QStringLiteral("srv"), QStringLiteral("b"),
                                               QStringLiteral("u"), QStringLiteral("se;cr}eto")),
              QStringLiteral("DRIVER={FreeTDS};SERVER={srv};DATABASE={b};UID={u};PWD={se;cr}}eto};TDS_Version=7.4;"
                             "ClientCharset=UTF-8"));
    EXPECT_EQ(m.TextosGrabados(), QStringList{QStringLiteral("CONNECT cnxMSQLSvr")});

    // The first argument is a regular expression matched against the statement, hence the escaped
    // parentheses and asterisk; the second is the value returned.
    m.GuionValor(QStringLiteral("^SELECT Count\\(\\*\\) As Registros FROM T "), 1);
    EXPECT_TRUE(m.ExisteRegistro(QStringLiteral("T"), QStringLiteral("A,B"), QVariantList{1, 2}));
    EXPECT_EQ(m.TextosGrabados().last(), QStringLiteral("SELECT Count(*) As Registros FROM T WHERE A = 1 AND B = 2"));

    m.GuionError(QStringLiteral("FROM FALTA"), QStringLiteral("Invalid object name 'FALTA'."));
    EXPECT_EQ(MensajeExcepcion([&] { m.ExisteTabla(QStringLiteral("FALTA")); }), QStringLiteral("Invalid object name 'FALTA'."));

    // A backslash stays single on SQL Server; the n-th matching statement fails.
    m.FallaEnesima(QStringLiteral("^INSERT"), 2, QStringLiteral("falla inyectada"));
    EXPECT_TRUE(m.EjecutaSQL(QStringLiteral("INSERT INTO T (P) VALUES ('C:\\temp')"), error));
    EXPECT_EQ(m.TextosGrabados().last(), QStringLiteral("INSERT INTO T (P) VALUES ('C:\\temp')"));
    EXPECT_FALSE(m.EjecutaSQL(QStringLiteral("INSERT INTO T (P) VALUES (:P)"), error, TArrValoresTiposDatos{{QStringLiteral("x"), ftString}}));
    EXPECT_EQ(error, QStringLiteral("falla inyectada"));
    EXPECT_TRUE(m.EjecutaSQL(QStringLiteral("INSERT INTO T (P) VALUES (:P)"), error, TArrValoresTiposDatos{{QStringLiteral("x"), ftString}}));
    // Bound values are recorded apart from the text, which keeps its :P marker.
    EXPECT_EQ(m.SentenciasGrabadas().last().Valores, QVariantList{QStringLiteral("x")});

    TDBXTransaction *t = m.IniciaTransaccion();
    m.TerminaTransaccion(t, true);
    EXPECT_EQ(m.TextosGrabados().mid(m.TextosGrabados().size() - 2),
              (QStringList{QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("COMMIT")}));

    // Scripted readers also end at the next SelecSQL; the clock comes from its hook.
    m.GuionFilas(QStringLiteral("FROM DOS"), {QStringLiteral("N")}, {{1}, {2}});
    auto r = m.SelecSQL(QStringLiteral("SELECT N FROM DOS"), error);
    ASSERT_TRUE(r && r->Next());
    EXPECT_EQ(r->Valor(QStringLiteral("n")).toInt(), 1);
    m.SelecSQL(QStringLiteral("SELECT 1"), error);
    // The reader still had the row with 2 to give, yet the next SelecSQL ends it, just as with a
    // real engine.
    EXPECT_FALSE(r->Valido());
    EXPECT_FALSE(r->Next());
    const QDateTime fijo(QDate(2024, 1, 2), QTime(3, 4, 5));
    // The lambda holds fijo by reference, so fijo has to live as long as the module may ask for
    // the time.
    m.AsignaReloj([&] { return fijo; });
    EXPECT_EQ(m.Ahora(), fijo);
}

TEST(ConexionGrabada, OracleSesionCaracteresYVersion)
{
    ApuntaAjustes();
    TfrmModDatos m;
    m.ActivaGrabacion();
    QString error;
    ASSERT_TRUE(m.AbreConx(QStringLiteral("ORCL"), QStringLiteral("ignorada"), QStringLiteral("QZ"),
                           QStringLiteral("clave"), INT_PRV_BD_ORACLE, error));
    // Oracle is reached by the name of its service, so "ORCL" fills both host and database, and
    // the database argument is not used.
    EXPECT_EQ(m.ParametrosConexion().mid(1, 2),
              (QStringList{QStringLiteral("HostName=ORCL"), QStringLiteral("Database=ORCL")}));
    EXPECT_EQ(m.ParametrosConexion().last(),
              QStringLiteral("ConnectString=DRIVER={Oracle 21 ODBC driver};DBQ={ORCL};UID={QZ};PWD={****}"));
    // The session statements follow the connection in this order. They set comparisons that ignore
    // case and a point as the decimal separator, so numbers written into statements are read the
    // same way whatever the client's language.
    EXPECT_EQ(m.TextosGrabados(),
              (QStringList{QStringLiteral("CONNECT cnxOracle"), QStringLiteral("ALTER SESSION SET NLS_COMP = LINGUISTIC"),
                           QStringLiteral("ALTER SESSION SET NLS_SORT = BINARY_CI"),
                           QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'")}));
    ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("UPDATE T SET D = 'por qué?' WHERE ID = :ID"), error, TArrValoresTiposDatos{{5, ftInteger}}));
    // The question mark inside the literal is replaced by chr(63), the same character, so the text
    // sent has no "?" that could be taken for a parameter marker. The real marker :ID stays.
    EXPECT_EQ(m.TextosGrabados().last(), QStringLiteral("UPDATE T SET D = 'por qué'||chr(63)||'' WHERE ID = :ID"));

    m.GuionValor(QStringLiteral("v\\$system_parameter\\s+WHERE Name = 'compatible'"), QStringLiteral("11"));
    EXPECT_EQ(m.GetVersionOracle(), 11);
    EXPECT_EQ(m.TextosGrabados().last(),
              QStringLiteral("SELECT SUBSTR(Value,1,2) FROM v$system_parameter WHERE Name = 'compatible' "));
}

TEST(ConexionGrabada, MariaDBDuplicaDiagonalesDeCadaSentencia)
{
    TfrmModDatos m;
    m.ActivaGrabacion();
    QString error;
    ASSERT_TRUE(m.AbreConx(QStringLiteral("h"), QStringLiteral("b"), QStringLiteral("u"), {}, INT_PRV_BD_MARIA, error));
    // NO_BACKSLASH_ESCAPES is removed from the session because the module doubles backslashes.
    // With that mode on, the server would store both of them.
    EXPECT_EQ(m.TextosGrabados().mid(1),
              (QStringList{QStringLiteral("SET sql_mode=(SELECT REPLACE(REPLACE(@@sql_mode, 'ONLY_FULL_GROUP_BY', ''), "
                                          "'NO_BACKSLASH_ESCAPES', ''));"),
                           QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")}));
    m.EjecutaSQL(QStringLiteral("INSERT INTO T VALUES ('a\\b')"), error);
    m.SelecSQL(QStringLiteral("SELECT * FROM T WHERE P = 'a\\b'"), error);
    // In C++ notation 'a\\b' holds one backslash, and the recorded text has two. Both EjecutaSQL
    // and SelecSQL must double it. The first three records, the connection and its two session
    // statements, are skipped.
    EXPECT_EQ(m.TextosGrabados().mid(3), (QStringList{QStringLiteral("INSERT INTO T VALUES ('a\\\\b')"),
                                                      QStringLiteral("SELECT * FROM T WHERE P = 'a\\\\b'")}));
}

TEST(ConexionJson, TablaJsonALector)
{
    // "table" describes the columns, and each column then has its own array of values, so the rows
    // run across those arrays. With one value in each there is a single row of two fields.
    const QString json = QStringLiteral(
        R"({"table":[["EXISTENCIA",8,2,0,0,34,18,0,true,false,0,false,false],["NOMBRE",8,2,0,0,34,18,0,true,false,0,false,false]],)"
        R"("EXISTENCIA":[12.5],"NOMBRE":["Almacén \"A\""]})");
    auto r = TfrmModDatos::JsonStrToDbxReader(json);
    ASSERT_EQ(r->ColumnCount(), 2);
    ASSERT_TRUE(r->Next());
    EXPECT_DOUBLE_EQ(r->Valor(QStringLiteral("EXISTENCIA")).toDouble(), 12.5);
    EXPECT_EQ(r->Valor(1).toString(), QStringLiteral("Almacén \"A\""));
    EXPECT_FALSE(r->Next());
    // Valid JSON of the wrong shape and text cut short must both throw, so a bad answer isn't
    // mistaken for an empty table.
    EXPECT_NE(MensajeExcepcion([] { TfrmModDatos::JsonStrToDbxReader(QStringLiteral("[1,2]")); }), QStringLiteral("<sin excepción>"));
    EXPECT_NE(MensajeExcepcion([] { TfrmModDatos::JsonStrToDbxReader(QStringLiteral("{\"table\":")); }),
              QStringLiteral("<sin excepción>"));
    // Backslash, slash, double quote and single quote each get a backslash in front; the letters
    // stay as they are.
    EXPECT_EQ(TfrmModDatos::JsonParseValue(QStringLiteral("a\\b/c\"d'e")), QStringLiteral("a\\\\b\\/c\\\"d\\'e"));
}
} // namespace
