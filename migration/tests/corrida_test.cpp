// The run's frame: events, log file, transaction, refusal of a used target, cancellation.
#include <gtest/gtest.h>
#include <QDir>
#include "MapeosMigracion.h"
#include "MigraPrueba.h"
#include "QZPruebas.h"
#include "modDatos.h"

namespace {

// Exercises migration runs from start to end and checks what each leaves behind: its answer, the
// log, the progress events and the rows of CAT_CC. Most tests build a small source with OrigenCC,
// pass its connection parameters and a list of steps to C().Corre, then read what C() recorded.
// Steps run in order and one that answers false ends the run, so a counting step placed last shows
// whether the run went on. Row counts are compared with one taken beforehand, since the target may
// already hold rows.
class Corrida : public TSuiteMigracion<fQZ>
{
protected:
    int FilasCC() { return C().Valor(QStringLiteral("SELECT COUNT(*) FROM CAT_CC")).toInt(); }
    // The mapping is looked up when the run calls the step, and a copy that fails makes the step
    // answer false.
    TPasoMigracion CopiaCC()
    {
        return [](TMigraBaseDatos &r) {
            const TMapeoMigracion &m = Mapeo(soQZ9, 7);
            return r.MigraTablaConIDs(m.Tabla, m.Campos, {});
        };
    }
    // The caller owns the result; the tests hold it in a unique_ptr that outlives the run. Row 2,
    // for example, is (2, K2, centro 2).
    static TOrigenMinimo *OrigenCC(int pintFilas)
    {
        auto *o = new TOrigenMinimo;
        QList<QVariantList> filas;
        for (int i = 1; i <= pintFilas; ++i)
            filas.append({i, QStringLiteral("K%1").arg(i), QStringLiteral("centro %1").arg(i)});
        o->Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC, filas);
        return o;
    }
};

TEST_F(Corrida, AnUnknownSourceAnswersFalseWithoutEvents)
{
    int eventos = 0;
    C().Run.OnSetMaxProgresoGeneral = [&](TMigraBaseDatos *, int) { ++eventos; };
    C().Run.SetSistemaOrigen(TSistemaOrigen(7));
    // The refusal comes before the log file is created and before the -1 event that later failures
    // report.
    EXPECT_FALSE(C().Run.Ejecutar());
    EXPECT_EQ(eventos, 0);
    EXPECT_TRUE(C().General.isEmpty());
    EXPECT_FALSE(QFile::exists(C().RutaLog));
}

TEST_F(Corrida, AGoodRunCommitsAndTheLogIsUtf8WithCrLf)
{
    std::unique_ptr<TOrigenMinimo> o(OrigenCC(3));
    int maximo = 0, esperas = 0;
    C().Run.OnSetMaxProgresoGeneral = [&](TMigraBaseDatos *, int n) { maximo = n; };
    // Adds up the waits the run asks for instead of sleeping, so the total can be checked without
    // spending it.
    C().Run.Espera = [&](int ms) { esperas += ms; };
    const int antes = FilasCC();
    EXPECT_TRUE(C().Corre(o->Params(), {CopiaCC()}, false));
    EXPECT_EQ(FilasCC(), antes + 3);
    EXPECT_EQ(maximo, 115);
    EXPECT_EQ(esperas, 1500);
    // The copy and the commit, then up to the maximum.
    EXPECT_EQ(C().General, QList<int>(115, 1));
    EXPECT_EQ(C().Ciclo.last(), (std::pair<int, int>{-1, 0}));
    const QByteArray log = C().BytesLog();
    // The bytes c3 b3 are ó in UTF-8, so text written in a one-byte code page would fail here.
    EXPECT_TRUE(log.startsWith("\r\nInicio de la migraci\xc3\xb3n de los datos.\r\n"));
    EXPECT_FALSE(log.startsWith("\xef\xbb\xbf"));
    EXPECT_EQ(log.count("\r\n"), log.count('\n'));
    EXPECT_TRUE(log.endsWith("Se migraron correctamente 3 registros.\r\n"));
}

TEST_F(Corrida, AFailingStepRollsBackEveryTableBeforeIt)
{
    std::unique_ptr<TOrigenMinimo> o(OrigenCC(3));
    const int antes = FilasCC();
    int pasos = 0;
    EXPECT_FALSE(C().Corre(o->Params(),
                           {CopiaCC(), [](TMigraBaseDatos &r) {
                                // The failure is set inside the second step. Set before the run,
                                // it would hit the second insert of the first copy, and no
                                // finished table would come before it. Here three rows are already
                                // in, and the rollback must remove them too.
                                r.DatosSvrAsistente()->frmModDatos->FallaEnesima(QStringLiteral("^INSERT INTO CAT_CC"),
                                                                                  2, QStringLiteral("falla"));
                                const TMapeoMigracion &m = Mapeo(soQZ9, 7);
                                return r.MigraTablaConIDs(m.Tabla, m.Campos, {});
                            },
                            [&](TMigraBaseDatos &) { return ++pasos > 0; }},
                           false));
    EXPECT_EQ(pasos, 0);
    EXPECT_EQ(FilasCC(), antes);
    EXPECT_EQ(C().General.last(), -1);
    EXPECT_EQ(C().LineasLog().last(), QStringLiteral("Se encontró un error en el proceso de importación de base de datos."));
}

// A step that answers false says why before the run's last line: a source table that cannot
// be read (copies and options), a step that was never given.
TEST_F(Corrida, AFailedStepLogsItsCauseBeforeTheLastLine)
{
    std::unique_ptr<TOrigenMinimo> o(OrigenCC(1));
    const TMapeoMigracion &cc = Mapeo(soQZ9, 7);
    // The target is valid and the source table does not exist, so the failure comes from reading
    // the source.
    const TMigraTablas sinTabla{QLatin1String("NoHayTabla"), cc.Tabla.TablaDestino, "", true, cc.Tabla.IDTablaDestino,
                                false, TClaseMigraTablas::Otra};
    const struct
    {
        const char *nombre;
        TPasoMigracion paso;
        QString ustCausa;
    } casos[] = {
        {"con ids", [&](TMigraBaseDatos &r) { return r.MigraTablaConIDs(sinTabla, cc.Campos, {}); },
         QStringLiteral("no such table: NoHayTabla")},
        {"sin ids", [&](TMigraBaseDatos &r) { return r.MigraTablaSinIDs(sinTabla, cc.Campos, {}); },
         QStringLiteral("no such table: NoHayTabla")},
        {"opciones", [&](TMigraBaseDatos &r) { return r.MigraOpciones(sinTabla, MAPEO_OPCIONES_QZ.Campos, OPCIONES_QZ); },
         QStringLiteral("no such table: NoHayTabla")},
        {"vacío", PasoDriverQZ9(TPasoNumerado{12, {}, 0}), QStringLiteral("El paso 12 de la migración no está definido.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        int despues = 0;
        EXPECT_FALSE(C().Corre(o->Params(), {c.paso, [&](TMigraBaseDatos &) { return ++despues > 0; }}, false));
        EXPECT_EQ(despues, 0);
        const QStringList log = C().LineasLog();
        // Guards the index below: with a single line, size() - 2 would be -1.
        ASSERT_GE(log.size(), 2);
        EXPECT_TRUE(log.at(log.size() - 2).contains(c.ustCausa)) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log.last(), QStringLiteral("Se encontró un error en el proceso de importación de base de datos."));
    }
}

TEST_F(Corrida, AnUnreachableSourceLogsItsLine)
{
    TConnectionParams p;
    p.Proveedor = INT_PRV_ADO_ACCESS;
    p.Provider = RegresaOLEProvider(p.Proveedor);
    p.Data_Source = QDir::temp().filePath(QStringLiteral("no-existe-qz.mdb"));
    int pasos = 0;
    EXPECT_FALSE(C().Corre(p, {[&](TMigraBaseDatos &) { return ++pasos > 0; }}, false));
    EXPECT_EQ(pasos, 0);
    // The whole log is compared: an empty line, the connection failure and the closing line, with
    // no line announcing the start of the migration.
    EXPECT_EQ(C().LineasLog(), (QStringList{QString(),
                                            QStringLiteral("No se ha podido realizar la conexión a la base de datos.: "
                                                           "No conecta ADO."),
                                            QStringLiteral("Se encontró un error en el proceso de importación de base "
                                                           "de datos.")}));
    EXPECT_EQ(C().General, QList<int>{-1});
}

TEST_F(Corrida, ALogThatCannotBeWrittenEndsTheRun)
{
    std::unique_ptr<TOrigenMinimo> o(OrigenCC(2));
    const int antes = FilasCC();
    C().Run.SetRutaArchivoLog(QDir::temp().filePath(QStringLiteral("no-existe-qz/migra.log")));
    EXPECT_FALSE(C().Corre(o->Params(), {CopiaCC()}, false));
    EXPECT_EQ(FilasCC(), antes);
}

TEST_F(Corrida, CancellingMidTableLogsItAndRollsBack)
{
    std::unique_ptr<TOrigenMinimo> o(OrigenCC(250));
    TSinkMensajes sink;
    const int antes = FilasCC();
    int eventos = 0, ultimo = 0;
    bool sube = true;
    // When b is 0, a is a percentage. The opening pair carries the row total in b and the closing
    // pair has a at -1, so both are left out.
    C().Run.OnMuestraProgresoPorCiclo = [&](TMigraBaseDatos *r, int a, int b) {
        if (b == 0 && a > 0) {
            ++eventos;
            sube = sube && a > ultimo;
            ultimo = a;
        }
        // With 250 rows, 40 percent is reached at row 100 (100 * 100 / 250). The request takes
        // effect at the next row, which is why the log names record 101 and no percentage above 40
        // arrives.
        if (a >= 40 && b == 0)
            r->Cancela();
    };
    EXPECT_FALSE(C().Corre(o->Params(), {CopiaCC()}, false));
    EXPECT_EQ(FilasCC(), antes);
    EXPECT_TRUE(sube);
    EXPECT_EQ(ultimo, 40);
    const QStringList l = C().LineasLog();
    EXPECT_TRUE(l.contains(QStringLiteral("Operación cancelada por el usuario.")));
    EXPECT_TRUE(l.contains(QStringLiteral("Error en registro # 101.")));
    ASSERT_FALSE(sink.Mensajes().isEmpty());
    EXPECT_EQ(sink.Mensajes().first().ustContenido, QStringLiteral("Operación cancelada por el usuario."));
}

TEST_F(Corrida, ProgressOfATableHasAtMostOneHundredAndOneEvents)
{
    std::unique_ptr<TOrigenMinimo> o(OrigenCC(250));
    QList<std::pair<int, int>> ciclo;
    // A second step copies the events right after the table, because the run later adds the
    // closing pair (-1, 0) and (100, 0) would no longer be last.
    C().Corre(o->Params(), {CopiaCC(), [&](TMigraBaseDatos &) {
        ciclo = C().Ciclo;
        return true;
    }});
    ASSERT_FALSE(ciclo.isEmpty());
    EXPECT_EQ(ciclo.first(), (std::pair<int, int>{0, 250}));
    EXPECT_LE(ciclo.size(), 101);
    // Element 0 is the opening pair, so the first comparison is between elements 1 and 2.
    for (qsizetype i = 2; i < ciclo.size(); ++i)
        EXPECT_GT(ciclo[i].first, ciclo[i - 1].first);
    EXPECT_EQ(ciclo.last(), (std::pair<int, int>{100, 0}));
}

TEST_F(Corrida, AUsedTargetIsRefusedWithNothingWritten)
{
    std::unique_ptr<TOrigenMinimo> o(OrigenCC(2));
    QString error;
    TfrmModDatos *m = C().Svr.frmModDatos;
    // One id under 1000000 is enough to mark the target as used. The row is inserted outside the
    // run, so the test has to delete it itself.
    m->EjecutaSQL(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO) VALUES (999999)"), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const int antes = FilasCC();
    int pasos = 0;
    EXPECT_FALSE(C().Corre(o->Params(), {[&](TMigraBaseDatos &) { return ++pasos > 0; }, CopiaCC()}, false));
    m->EjecutaSQL(QStringLiteral("DELETE FROM EQUIPO WHERE ID_EQUIPO = 999999"), error);
    EXPECT_EQ(pasos, 0);
    EXPECT_EQ(FilasCC(), antes);
    EXPECT_EQ(C().LineasLog(),
              QStringList{QStringLiteral("La base de datos destino ya contiene datos; no se migra sobre ella.")});
    EXPECT_EQ(C().General, QList<int>{-1});
}

TEST_F(Corrida, EsPosibleMigrarCountsOnlyIdsBelowTheRootLocation)
{
    TfrmModDatos *m = C().Svr.frmModDatos;
    TDBXTransaction *t = m->IniciaTransaccion();
    QString error;
    m->EjecutaSQL(QStringLiteral("DELETE FROM EQUIPO WHERE ID_EQUIPO <> 1000001"), error);
    EXPECT_TRUE(C().Run.EsPosibleMigrar());
    m->EjecutaSQL(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO) VALUES (1000000)"), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The limit is exclusive: 1000000 is still accepted, while 999999 below turns the answer to
    // false.
    EXPECT_TRUE(C().Run.EsPosibleMigrar());
    m->EjecutaSQL(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO) VALUES (999999)"), error);
    EXPECT_FALSE(C().Run.EsPosibleMigrar());
    // The changes must not outlive the test: a 999999 left behind would make a later run on this
    // target refuse.
    m->TerminaTransaccion(t, false);
}

} // namespace
