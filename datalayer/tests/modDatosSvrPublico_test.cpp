// Folio counters on embedded Firebird and MariaDB, alone and from two threads at once.
#include <gtest/gtest.h>
#include <QMutex>
#include <QSet>
#include <QThread>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"

namespace {
// Compared in full with the exception text, accents and final period included, so a change to the
// message makes the rejection tests fail.
const QString INVALIDO = QStringLiteral("El valor del identificador de la tabla es un valor inválido.");

enum TMotorFolio { mfFirebird, mfMaria };

// A database holding SIS_TABLA_FOLIOS, and how to open it.
struct TBaseFolios : TAccesoPrueba
{
    // The constructor fills just one of these two pointers and the other stays null. The filled
    // one owns the temporary database for as long as this object lives.
    std::unique_ptr<TFbTemporal> fb;
    std::unique_ptr<TMariaTemporal> maria;

    explicit TBaseFolios(TMotorFolio p)
    {
        if (p == mfFirebird) {
            fb = std::make_unique<TFbTemporal>();
            AsignaDe(*fb);
        } else {
            maria = std::make_unique<TMariaTemporal>(QStringLiteral("folios"));
            AsignaDe(*maria);
        }
    }
    // Can be called for several modules: the fixture opens m with it and each worker thread opens
    // its own module on the same database.
    bool Abre(TfrmModDatos &m, QString &error) { return m.AbreConx(servidor, base, usuario, clave, motor, error); }
};

class Folios : public ::testing::TestWithParam<TMotorFolio>
{
protected:
    void SetUp() override
    {
        bd = std::make_unique<TBaseFolios>(GetParam());
        QString error;
        ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
        Ejecuta(QStringLiteral("CREATE TABLE SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS NUMERIC(4) NOT NULL PRIMARY KEY, "
                               "INICIAL_TABLA_FOLIOS NUMERIC(9), MINIMO_TABLA_FOLIOS NUMERIC(9), "
                               "MAXIMO_TABLA_FOLIOS NUMERIC(18), ACTUAL_TABLA_FOLIOS NUMERIC(18), "
                               "NOMBRE_TAB_SIS_TABLA_FOLIOS VARCHAR(50))"));
        // Row 1 has room to advance, row 2 already stands at its maximum, and row 3 holds a
        // current value below its initial one.
        Fila(1, 1, 1, 999999999, 41);
        Fila(2, 1, 1, 50, 50);
        Fila(3, 1000, 1, 999999, 5);
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so the test goes on
    // with the failure already recorded.
    void Ejecuta(const QString &sql)
    {
        QString error;
        ASSERT_TRUE(m.EjecutaSQL(sql, error)) << sql.toStdString() << ": " << error.toStdString();
    }
    // The current value goes in as text so that a test can store NULL. The id fills both places
    // marked %1, so id 4 also gets the name 'T4'.
    void Fila(int id, int ini, int min, qint64 max, const QString &actual)
    {
        Ejecuta(QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS VALUES (%1, %2, %3, %4, %5, 'T%1')")
                    .arg(id)
                    .arg(ini)
                    .arg(min)
                    .arg(max)
                    .arg(actual));
    }
    void Fila(int id, int ini, int min, qint64 max, qint64 actual) { Fila(id, ini, min, max, QString::number(actual)); }
    qint64 Toma(int id, TfrmModDatos *mod = nullptr)
    {
        return f.GetIdFolio(QStringLiteral("SIS_TABLA_FOLIOS"), QStringLiteral("ID_SIS_TABLA_FOLIOS"),
                            QStringLiteral("ACTUAL_TABLA_FOLIOS"), QStringLiteral("MINIMO_TABLA_FOLIOS"),
                            QStringLiteral("MAXIMO_TABLA_FOLIOS"), QStringLiteral("INICIAL_TABLA_FOLIOS"), id,
                            mod ? mod : &m);
    }
    qint64 Consulta(int id)
    {
        return f.ConsultaIdFolio(QStringLiteral("SIS_TABLA_FOLIOS"), QStringLiteral("ID_SIS_TABLA_FOLIOS"),
                                 QStringLiteral("ACTUAL_TABLA_FOLIOS"), QStringLiteral("MINIMO_TABLA_FOLIOS"),
                                 QStringLiteral("MAXIMO_TABLA_FOLIOS"), QStringLiteral("INICIAL_TABLA_FOLIOS"), id, &m);
    }
    // Reads the stored counter straight from the table through m, which lets tests check what was
    // written without relying on the folio methods.
    qint64 Actual(int id)
    {
        return m.GetValor(QStringLiteral("SIS_TABLA_FOLIOS"), QStringLiteral("ACTUAL_TABLA_FOLIOS"),
                          QStringLiteral("WHERE ID_SIS_TABLA_FOLIOS = %1").arg(id))
            .toLongLong();
    }

    // Members are destroyed in reverse order, so f and m go before bd. Keep bd first, or the
    // temporary database would go away while m still exists.
    std::unique_ptr<TBaseFolios> bd;
    TfrmModDatos m;
    TdtmModDatosSvrPublico f;
};

TEST_P(Folios, TomaElSiguienteDentroDeLaTransaccion)
{
    // Asking twice gives 42 both times and the row stays at 41: a query does not use up a number.
    EXPECT_EQ(Consulta(1), 42);
    EXPECT_EQ(Consulta(1), 42);
    EXPECT_EQ(Actual(1), 41);

    f.IniciaTransaccion(&m);
    ASSERT_TRUE(f.dbxTranActual);
    EXPECT_EQ(Toma(1), 42);
    EXPECT_EQ(Actual(1), 42);
    f.TerminaTransaccion(true, &m);
    EXPECT_EQ(f.dbxTranActual, nullptr);
    EXPECT_EQ(Actual(1), 42);

    // The rollback undoes the step to 43, so the row is back at 42 and 43 is free to be given
    // again.
    f.IniciaTransaccion(&m);
    EXPECT_EQ(Toma(1), 43);
    f.TerminaTransaccion(false, &m);
    EXPECT_EQ(f.dbxTranActual, nullptr);
    EXPECT_EQ(Actual(1), 42);
}

TEST_P(Folios, FueraDeRangoNoEscribeNada)
{
    // A negative actual marks an id with no row, for which there is no stored value to compare.
    struct TCaso
    {
        int id;
        qint64 actual;
    };
    // Row 2 would go to 51, above its maximum of 50. Row 3 would go to 6, within 1 to 999999 but
    // below its initial 1000. Row 9 does not exist.
    for (TCaso c : {TCaso{2, 50}, TCaso{3, 5}, TCaso{9, -1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MensajeExcepcion([&] { Consulta(c.id); }), INVALIDO);
        EXPECT_EQ(MensajeExcepcion([&] { Toma(c.id); }), INVALIDO);
        if (c.actual >= 0) {
            EXPECT_EQ(Actual(c.id), c.actual);
        }
    }
    // A current value of -2 gives next -1, below 0.
    Fila(4, -5, -5, 10, -2);
    // The row's own limits, -5 to 10, would allow -1, so this rejection can come only from the
    // rule against negative results.
    EXPECT_EQ(MensajeExcepcion([&] { Toma(4); }), INVALIDO);
    EXPECT_EQ(Actual(4), -2);
    // NULL is no whole number.
    Fila(5, 1, 1, 10, QStringLiteral("NULL"));
    EXPECT_NE(MensajeExcepcion([&] { Toma(5); }), QStringLiteral("<sin excepción>"));
}

TEST_P(Folios, DosHilosNuncaRecibenElMismoId)
{
    Ejecuta(QStringLiteral("CREATE TABLE FOLIADOS (ID NUMERIC(18) NOT NULL, HILO INTEGER)"));
    // Starting from 0 makes the final counter equal the number of committed takes.
    Ejecuta(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 0 WHERE ID_SIS_TABLA_FOLIOS = 1"));
    // Guards ids and fallas, which both threads append to.
    QMutex mutex;
    QList<qint64> ids;
    QStringList fallas;
    auto trabajo = [&](int hilo) {
        TfrmModDatos mod;
        TdtmModDatosSvrPublico fol;
        QString error;
        // A failed opening is noted for the main thread to assert after both threads end, since an
        // ASSERT here would only leave the lambda.
        if (!bd->Abre(mod, error)) {
            QMutexLocker l(&mutex);
            fallas << error;
            return;
        }
        int tomados = 0, intentos = 0;
        // The limit on attempts, which counts successes too, ends the loop if conflicts never
        // stop. The thread then falls short of 100 and the size checks below fail.
        while (tomados < 100 && intentos++ < 20000) {
            try {
                fol.IniciaTransaccion(&mod);
                const qint64 id = Toma(1, &mod);
                // The insert shares the transaction with the counter update, so a rollback drops
                // both and no number is kept without its row.
                if (!mod.EjecutaSQL(QStringLiteral("INSERT INTO FOLIADOS VALUES (%1, %2)").arg(id).arg(hilo), error))
                    throw EQZError(error);
                fol.TerminaTransaccion(true, &mod);
                ++tomados;
                // The lock is taken only after the commit, so neither thread holds it during
                // database work and ids receives committed numbers only.
                QMutexLocker l(&mutex);
                ids << id;
            } catch (const EQZError &) {
                // A conflict with the other thread: roll back and take again.
                fol.TerminaTransaccion(false, &mod);
            }
        }
    };
    std::unique_ptr<QThread> a(QThread::create(trabajo, 1)), b(QThread::create(trabajo, 2));
    a->start();
    b->start();
    // Both threads must finish before the lists are read without the lock, and before the locals
    // they captured by reference go out of scope.
    a->wait();
    b->wait();
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ids.size(), 200);
    // As many distinct values as entries means no number was given twice. The counter at 200 then
    // shows that rolled back attempts left no gaps.
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), 200);
    EXPECT_EQ(Actual(1), 200);
    EXPECT_EQ(m.GetValorFunSQL(QStringLiteral("FOLIADOS"), QStringLiteral("Count(DISTINCT ID)"), {}).toInt(), 200);
}

// Test names in this framework must be plain letters and digits, so the engine is spelled without
// spaces or signs.
std::string NombreMotor(const ::testing::TestParamInfo<TMotorFolio> &i)
{
    return i.param == mfFirebird ? "FirebirdEmbebido" : "MariaDB";
}

INSTANTIATE_TEST_SUITE_P(Motores, Folios, ::testing::Values(mfFirebird, mfMaria), NombreMotor);

TEST(FoliosGrabados, UnaActualizacionQueNoCambiaLaFilaEsRechazada)
{
    TfrmModDatos m;
    m.ActivaGrabacion();
    QString error;
    ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("b"), QStringLiteral("u"), {}, INT_PRV_BD_SQLSRV, error));
    const QStringList columnas = {QStringLiteral("ID"), QStringLiteral("ACT"), QStringLiteral("MIN"),
                                  QStringLiteral("MAX"), QStringLiteral("INI")};
    // From 41 the next value is 42, inside 1 to 100, so the range check passes and the call goes
    // on to the UPDATE.
    m.GuionFilas(QStringLiteral("^SELECT \\* FROM FOL "), columnas, {{7, QStringLiteral("41"), 1, 100, 1}});
    // The scripted UPDATE reports no rows, as when another connection has moved the counter in
    // between.
    m.GuionFilas(QStringLiteral("^UPDATE FOL "), {}, {});
    TdtmModDatosSvrPublico f;
    auto toma = [&] {
        f.GetIdFolio(QStringLiteral("FOL"), QStringLiteral("ID"), QStringLiteral("ACT"), QStringLiteral("MIN"),
                     QStringLiteral("MAX"), QStringLiteral("INI"), 7, &m);
    };
    EXPECT_EQ(MensajeExcepcion(toma), INVALIDO);
    // The UPDATE repeats the limits in its WHERE, so they are tested against the value in the row
    // at that moment and not the one read by the SELECT.
    EXPECT_EQ(m.TextosGrabados().mid(1),
              (QStringList{QStringLiteral("SELECT * FROM FOL WHERE ID = 7   "),
                           QStringLiteral("UPDATE FOL SET ACT = ACT + :ACT WHERE ID = 7 AND ACT + 1 <= MAX AND ACT + 1 "
                                          ">= MIN AND ACT + 1 >= INI")}));
    // The bound value is the step of 1, not the new total of 42: the database does the addition on
    // the current row.
    EXPECT_EQ(m.SentenciasGrabadas().last().Valores, QVariantList{qint64(1)});
    // Without a module and without the default one.
    EXPECT_NE(MensajeExcepcion([&] { f.IniciaTransaccion(nullptr); }), QStringLiteral("<sin excepción>"));
}
} // namespace
