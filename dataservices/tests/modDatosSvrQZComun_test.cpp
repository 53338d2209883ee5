// The main schema's snapshots, route lines, options, equipment text and validity
// check on both engines that run here, with the readers they share; the symbol
// reader as text for SQL Server and Oracle.
#include <QDateTime>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>
#include "BaseServiciosPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZSettings.h"
#include "TdtmModDatosCliQZComun.h"
#include "modCalculaProxMantto.h"
#include "modDatosCliQZComun.h"
#include "modDatosSvrQZComun.h"
#include "modPublicTab.h"

namespace {

// SetUpTestSuite stores this phrase in the settings and SelloClaro decrypts with it. If the two
// ever differ, the seal checks fail even when the sealing itself is right.
const QString kFrase = QStringLiteral("frase de prueba");
// Written after each value of a seal, the last one included, so a seal text also ends with it.
const QString kSep = QStringLiteral("(/-)*+");

QDateTime DT(int a, int m, int d, int h = 0, int mi = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi)); }
// Gives the day at midnight as a TDateTime, which is the form the data methods take; DT gives the
// QDateTime that the rows read back are compared with.
TDateTime Dia(int a, int m, int d) { return QDateATDateTime(QDate(a, m, d)); }

// Runs each test against a real engine through one shared frmDatos. The server module and the
// client facade both work on it, so a test can call one and check the result through the other or
// with plain SQL.
class QZComun : public ServiciosBD
{
protected:
    // Runs once before the tests of the suite, so the phrase is already in the settings file when
    // a routine seals a preventive.
    static void SetUpTestSuite()
    {
        QSettings(TQZInstalacion::RutaArchivo(), QSettings::IniFormat).setValue(QStringLiteral("Firmas/FraseClave"), kFrase);
    }
    void SetUp() override
    {
        // A fatal assertion inside the base SetUp only returns from that function. The wrapper
        // makes this SetUp stop too, instead of going on to run SQL without a usable connection.
        ASSERT_NO_FATAL_FAILURE(ServiciosBD::SetUp());
        // The configuration is global to the process, so a working date or language set by one
        // test would otherwise reach the next one. TearDown resets it again for suites that run
        // later.
        gDatConfQZ10 = TDatConf();
        // The tests count rows over whole tables and insert fixed ids, so these tables have to be
        // empty at the start of each test.
        Vacia({QStringLiteral("EQUIPO_H"), QStringLiteral("EQU_ACTIV_H"), QStringLiteral("OT_EQU"),
               QStringLiteral("OT_RUT"), QStringLiteral("OT_RUT_HISORIA"), QStringLiteral("RECURSO"),
               QStringLiteral("QZ_OPCION"), QStringLiteral("PREVENTIVO"), QStringLiteral("OT_NORUT"),
               QStringLiteral("NORUT"), QStringLiteral("EQU_LECT"), QStringLiteral("EQU_ACTIV"),
               QStringLiteral("CAT_EQU_TIPOEQU")});
        // Row 1000001 stays because location 1000002 of Equipos() names it as its parent and the
        // lists expect to find it.
        Ejecuta(QStringLiteral("DELETE FROM EQUIPO WHERE ID_EQUIPO <> 1000001"));
        // Each text holds the table and the start of its condition; the first becomes DELETE FROM
        // EQU_PLAN WHERE ID_EQU_PLAN >= 9000. Rows with lower ids stay, so test rows in these
        // tables need ids from 9000 up.
        for (const char *t : {"EQU_PLAN WHERE ID_EQU_PLAN", "COMENTARIO WHERE ID_COMENTARIO",
                              "CAT_PLAN_UNI WHERE ID_CAT_PLAN_UNI"})
            Ejecuta(QStringLiteral("DELETE FROM %1 >= 9000").arg(QLatin1String(t)));
        // Both objects get the same frmDatos, which is why a transaction begun through svr also
        // covers the work done through cli.
        svr.AsignafrmDatos(&frmDatos);
        cli.AsignafrmDatos(&frmDatos);
    }
    void TearDown() override { gDatConfQZ10 = TDatConf(); }

    // Turns a failed read into a test failure that shows the SQL, then returns no rows. The test
    // goes on, so code that indexes Filas directly has to assert the row count first.
    TFilasLector Lee(const QString &pustSQL)
    {
        try {
            return frmDatos.LeeFilas(pustSQL, {});
        } catch (const EQZError &e) {
            ADD_FAILURE() << pustSQL.toStdString() << ": " << e.Mensaje().toStdString();
        }
        return {};
    }
    // QList::value gives a default when the index is out of range, so a query without rows yields
    // a null QVariant and not a crash. A null field and a missing row therefore look alike here.
    QVariant Valor(const QString &pustSQL) { return Lee(pustSQL).Filas.value(0).value(0); }
    // Sorts the ids because the queries carry no ORDER BY and engines may return rows in any
    // order. Duplicates are kept, so a repeated row shows up in the comparison.
    QList<qint64> Ids(const QString &pustSQL)
    {
        QList<qint64> res;
        for (const QVariantList &f : Lee(pustSQL).Filas)
            res << EnteroCampoQZ(f.value(0));
        std::sort(res.begin(), res.end());
        return res;
    }
    // The text goes straight after FROM, so it may be a table name alone or a table name followed
    // by WHERE and a condition.
    int Cuenta(const QString &pustTablaYCondicion)
    {
        return int(EnteroCampoQZ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + pustTablaYCondicion)));
    }
    // Reads the current value of one id counter. Tests take it before an operation and compare it
    // afterwards, so they don't depend on where the counter stood.
    qint64 Folio(int pintFila)
    {
        return EnteroCampoQZ(
            Valor(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1")
                      .arg(pintFila)));
    }
    // The error is taken by reference on purpose. Callers pass the same variable that the call
    // producing the reader fills, and the compiler may evaluate the two arguments in either order;
    // the reference is read only in the body, once both are done. A null reader gives an empty
    // list.
    QList<qint64> IdsReader(TDBXReaderPtr pReader, const QString &pustError)
    {
        EXPECT_EQ(pustError, QString());
        QList<qint64> res;
        while (pReader && pReader->Next())
            res << EnteroCampoQZ(pReader->Valor(QStringLiteral("ID_EQUIPO")));
        std::sort(res.begin(), res.end());
        return res;
    }

    // Equipment 5 (type 3, no plan), 6 (plan 9001), -1, location 1000002 under the root.
    void Equipos()
    {
        Ejecuta(QStringLiteral("INSERT INTO EQU_PLAN (ID_EQU_PLAN, RUTA, DESC_EQU_PLAN) VALUES (9001, 'R1', 'Plan')"));
        // The same type is stored in two languages, so a catalogue join that forgets the language
        // would return equipment 5 twice.
        Ejecuta(QStringLiteral("INSERT INTO CAT_EQU_TIPOEQU (ID_CAT_EQU_TIPOEQU, ID_SIS_IDIOMA, DESC_CAT_EQU_TIPOEQU) "
                               "VALUES (3, 2, 'Bomba')"));
        Ejecuta(QStringLiteral("INSERT INTO CAT_EQU_TIPOEQU (ID_CAT_EQU_TIPOEQU, ID_SIS_IDIOMA, DESC_CAT_EQU_TIPOEQU) "
                               "VALUES (3, 1, 'Pump')"));
        const QString ins = QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, ID_EQU_PADRE, ID_EQU_LOC, "
                                           "ID_CAT_EQU_TIPOEQU, ID_EQU_PLAN, ID_SIS_PRIORIDAD, ID_SIS_EQU_TIPO, "
                                           "CAMPO1, CAMPO8, CONCATENA, LOCALIZACION) "
                                           "VALUES (:id, :pad, 1000002, :tip, :plan, 1, 1, :c1, :c8, :con, 'Planta')");
        // A null that still carries an integer type, so the id columns are bound as numbers even
        // when they have no value.
        const QVariant nulo(QMetaType(QMetaType::LongLong));
        Ejecuta(ins, {5, nulo, 3, nulo, QStringLiteral("Bomba"), QStringLiteral("B-100"), QStringLiteral("Bomba {B-100}")});
        Ejecuta(ins, {6, 1000002, nulo, 9001, QStringLiteral("Motor"), QStringLiteral("M-1"), QStringLiteral("Motor")});
        // The row with id -1 is real data for these tests: the lists must show it or leave it out
        // according to their flags.
        Ejecuta(ins, {-1, nulo, nulo, nulo, QString(), QString(), QString()});
        Ejecuta(ins, {1000002, 1000001, nulo, nulo, QStringLiteral("Planta"), QString(), QStringLiteral("Planta")});
    }

    // Plan activity 70 with its unit and procedure; preventives 900 (equipment 5)
    // and 901 (equipment 6), initial maintenance 1.
    void Actividad()
    {
        // The unit and the comment use ids above 9000 so that SetUp removes them; EQU_ACTIV and
        // PREVENTIVO are emptied whole, so 70, 900 and 901 are free to use.
        Ejecuta(QStringLiteral("INSERT INTO CAT_PLAN_UNI (ID_CAT_PLAN_UNI, DESC_CAT_PLAN_UNI) VALUES (9003, 'Hrs')"));
        Ejecuta(QStringLiteral("INSERT INTO COMENTARIO (ID_COMENTARIO, DESCL) VALUES (9055, 'Limpiar filtro')"));
        Ejecuta(QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, ID_EQU_PLAN, ID_CAT_PLAN_UNI, ID_PROCED, "
                               "FRECUENCIA, DESC_EQU_ACT, ID_SIS_OT_TIPO, HR_DURAC) "
                               "VALUES (70, 9001, 9003, 9055, 30, 'Cambio de aceite', 2, 1)"));
        // FD starts as the plain text 'vieja', which no sealing routine writes. A preventive that
        // still holds it afterwards was not sealed again.
        const QString ins = QStringLiteral("INSERT INTO PREVENTIVO (ID_PREVENTIVO, ID_EQUIPO, ID_EQU_PLAN_ACT, "
                                           "ID_OT_MASTER, ID_SIS_STAT_RUT, ES_ACTIVO, LECT_PRIM_MANTO, FC_PRIM_MANTO, "
                                           "AJUSTE_MES, ES_MANTO_INICIAL, FD) "
                                           "VALUES (:id, :equ, 70, 100, 2, 1, 1500, :fc, 7, 1, 'vieja')");
        // The time of day matters: this date appears in the seal as 20240301-083000.
        Ejecuta(ins, {900, 5, DT(2024, 3, 1, 8, 30)});
        Ejecuta(ins, {901, 6, DT(2024, 3, 1, 8, 30)});
    }

    // FD of the preventive, decrypted.
    QString SelloClaro(int pintId)
    {
        QString claro;
        // The field holds encrypted text; the false passed to CifraTexto below asks for
        // decryption, and the clear text comes back in claro.
        const QString fd = TextoCampoQZ(Valor(QStringLiteral("SELECT FD FROM PREVENTIVO WHERE ID_PREVENTIVO = %1").arg(pintId)));
        EXPECT_TRUE(CifraTexto(fd, kFrase, false, claro)) << fd.toStdString();
        return claro;
    }
    // The seal text of a preventive of Actividad() in the order every sealing routine uses.
    static QString SelloEsperado(int pintEquipo, int pintInicial)
    {
        // Only the equipment and the initial mark vary; the other values repeat those inserted by
        // Actividad() and must change with them. For (5, 0) the text starts
        // 5(/-)*+70(/-)*+100(/-)*+ and ends 7(/-)*+0(/-)*+.
        QString t;
        for (const QString &v : {QString::number(pintEquipo), QStringLiteral("70"), QStringLiteral("100"),
                                 QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1500"),
                                 QStringLiteral("20240301-083000"), QStringLiteral("7"), QString::number(pintInicial)})
            t += v + kSep;
        return t;
    }

    TdtmModDatosSvrQZComun svr;
    TdtmModDatosCliQZComun cli;
};

TEST_P(QZComun, EquiposYLocalizacionesConSusCatalogos)
{
    Equipos();
    QString error;
    // With the three flags off, the list mixes equipment and locations and leaves out row -1. With
    // the first flag on, the locations go and row -1 appears.
    EXPECT_EQ(IdsReader(svr.SelCatEquLocJoinAux(-1, -1, error, false, false, false, QStringLiteral("2")), error),
              (QList<qint64>{5, 6, 1000001, 1000002}));
    EXPECT_EQ(IdsReader(svr.SelCatEquLocJoinAux(-1, -1, error, true, false, false, QStringLiteral("2")), error),
              (QList<qint64>{-1, 5, 6}));
    // Filtering by type 3 keeps equipment 5 alone, since the other rows have no type.
    EXPECT_EQ(IdsReader(svr.SelCatEquLocJoinAux(-1, 3, error, true, false, false, QStringLiteral("2")), error),
              (QList<qint64>{5}));
    // The third flag drops equipment that has a plan: 6 goes because it points to plan 9001, while
    // 5 and -1 stay.
    EXPECT_EQ(IdsReader(svr.SelCatEquLocJoinAux(-1, -1, error, true, false, true, QStringLiteral("2")), error),
              (QList<qint64>{-1, 5}));

    // The trace has to be on before the call, because the next check reads the last statement
    // recorded. That statement must join the id asked for with the lower bound of the locations.
    frmDatos.ActivaTraza();
    EXPECT_EQ(IdsReader(svr.SelCatEquLocJoinAux(1000002, -1, error, false, true, false, QStringLiteral("2")), error),
              (QList<qint64>{1000002}));
    ASSERT_FALSE(frmDatos.TextosGrabados().isEmpty());
    EXPECT_TRUE(frmDatos.TextosGrabados().last().contains(QLatin1String("(ID_EQUIPO = 1000002 AND ID_EQUIPO >= 1000001)")))
        << frmDatos.TextosGrabados().last().toStdString();

    // One row per equipment in the language asked, every column once.
    TDBXReaderPtr r = svr.SelCatEquLocJoinAux(5, -1, error, true, false, false, QStringLiteral("2"));
    ASSERT_TRUE(r) << error.toStdString();
    QSet<QString> nombres;
    for (int i = 0; i < r->ColumnCount(); ++i) {
        // Compared in upper case because engines differ in the case they report for column names.
        // A name that appears twice would make reading a field by name ambiguous.
        const QString n = r->ColumnName(i).toUpper();
        EXPECT_FALSE(nombres.contains(n)) << n.toStdString();
        nombres.insert(n);
    }
    ASSERT_TRUE(r->Next());
    EXPECT_EQ(TextoCampoQZ(r->Valor(QStringLiteral("DESC_CAT_EQU_TIPOEQU"))), QStringLiteral("Bomba"));
    EXPECT_FALSE(r->Next());

    // A language that is not a number builds no statement.
    frmDatos.LimpiaGrabacion();
    EXPECT_FALSE(svr.SelCatEquLocJoinAux(-1, -1, error, false, false, false, QStringLiteral("2) OR (1=1")));
    EXPECT_EQ(error, QStringLiteral("El identificador de idioma \"2) OR (1=1\" no es un número entero."));
    EXPECT_TRUE(frmDatos.TextosGrabados().isEmpty());
}

TEST_P(QZComun, LineasTiposYLecturasDeOrdenes)
{
    const QString rut = QStringLiteral("INSERT INTO OT_RUT (ID_OT_RUT, ID_OT_MASTER, ID_EQUIPO_H, ID_EQU_ACTIV_H, "
                                       "ES_EXTRA) VALUES (:id, 100, 7, 8, :extra)");
    Ejecuta(rut, {1, 1});
    Ejecuta(rut, {2, 0});
    Ejecuta(rut, {3, 1});
    QString error;
    TQZDataSet lineas;
    TQZDataSet *p = &lineas;
    TDBXReaderPtr r = svr.SelOTRut(100, 7, 8, error);
    ASSERT_TRUE(r) << error.toStdString();
    QList<qint64> ids;
    while (r->Next())
        ids << EnteroCampoQZ(r->Valor(QStringLiteral("ID_OT_RUT")));
    EXPECT_EQ(ids.size(), 2);
    EXPECT_TRUE(ids.contains(1) && ids.contains(3));

    const QString norut = QStringLiteral("INSERT INTO NORUT (ID_NORUT, ID_SIS_TIPO_OT) VALUES (:id, 4)");
    const QString otNorut =
        QStringLiteral("INSERT INTO OT_NORUT (ID_OT_NORUT, ID_OT_MASTER, ID_NORUT_H) VALUES (:id, 100, :norut)");
    // Two different non-routine records of the same type 4 hang from order 100, so the query has
    // to return the type once and not once per record.
    for (int i : {1, 2}) {
        Ejecuta(norut, {9100 + i});
        Ejecuta(otNorut, {i, 9100 + i});
    }
    // Starts as null: here the method has to supply the dataset, whereas the readings below are
    // loaded into one that already exists.
    TQZDataSet *tipos = nullptr;
    ASSERT_TRUE(cli.SelTipoOTNoRut(tipos, 100, error)) << error.toStdString();
    ASSERT_NE(tipos, nullptr);
    ASSERT_EQ(tipos->RecordCount(), 1);
    tipos->First();
    EXPECT_EQ(EnteroCampoQZ(tipos->Valor(QStringLiteral("ID_SIS_TIPO_OT"))), 4);

    const QString lect = QStringLiteral("INSERT INTO EQU_LECT (ID_EQUIPO, ID_CAT_PLAN_UNI) VALUES (:e, :u)");
    // Three readings: (5,3), (6,4) and (5,4). Equipment -1 returns all three, even with unit 3
    // given; equipment 5 with unit 4 returns one, and with unit -1 it returns two.
    Ejecuta(lect, {5, 3});
    Ejecuta(lect, {6, 4});
    Ejecuta(lect, {5, 4});
    // The dataset given is the one filled.
    ASSERT_TRUE(cli.SelEquLect(p, -1, 3, error)) << error.toStdString();
    EXPECT_EQ(p, &lineas);
    EXPECT_EQ(lineas.RecordCount(), 3);
    ASSERT_TRUE(cli.SelEquLect(p, 5, 4, error));
    EXPECT_EQ(lineas.RecordCount(), 1);
    ASSERT_TRUE(cli.SelEquLect(p, 5, -1, error));
    EXPECT_EQ(lineas.RecordCount(), 2);
    // A failed read leaves it as it was.
    EXPECT_FALSE(cli.SelCatEquLocJoinAux(p, -1, -1, false, false, false, error, QStringLiteral("x")));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(lineas.RecordCount(), 2);
}

TEST_P(QZComun, SimbolosConcatenadosPorElMotor)
{
    QString error;
    TDBXReaderPtr r = svr.SelSisSimbolo(error);
    ASSERT_TRUE(r) << error.toStdString();
    // Without this mark the test would pass even if row 6 were never returned, because the checks
    // sit inside the loop.
    bool visto = false;
    while (r->Next()) {
        if (EnteroCampoQZ(r->Valor(0)) != 6)
            continue;
        visto = true;
        EXPECT_EQ(TextoCampoQZ(r->Valor(QStringLiteral("SIMBOLOS"))), QStringLiteral("{}"));
        // The accented literal is joined by the engine itself, so this also checks that the text
        // survives the trip to the server and back.
        EXPECT_EQ(TextoCampoQZ(r->Valor(QStringLiteral("SIMBCODIGOSIMB"))), QStringLiteral("{CÓDIGO}"));
    }
    EXPECT_TRUE(visto);
}

TEST_P(QZComun, UnaInstantaneaPorEquipoSinCambios)
{
    Equipos();
    gDatConfQZ10.dtFechaSistema = Dia(2024, 3, 5);
    // Counter 33 numbers the equipment snapshots. Two identical requests must move it by one,
    // because the second finds the first snapshot and reuses it.
    const qint64 folio = Folio(33);
    qint64 h1 = -1, h2 = -1;
    QString error;
    ASSERT_TRUE(cli.InsertOT_EQU_Y_EQUIPO_H(100, 5, h1, error, QStringLiteral("2"))) << error.toStdString();
    ASSERT_TRUE(cli.InsertOT_EQU_Y_EQUIPO_H(100, 5, h2, error, QStringLiteral("2"))) << error.toStdString();
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(Folio(33), folio + 1);
    EXPECT_EQ(Cuenta(QStringLiteral("EQUIPO_H")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("OT_EQU")), 1);
    const TFilasLector f = Lee(QStringLiteral("SELECT ID_EQU_PADRE, TIPO_EQU, FC_CREADA, CAMPO8, ID_EQU_PLAN FROM EQUIPO_H"));
    ASSERT_EQ(f.Filas.size(), 1);
    // Equipment 5 has no parent, and its snapshot stores -1 for it and not null. The missing plan,
    // in contrast, stays null.
    EXPECT_FALSE(f.Filas[0][0].isNull());
    EXPECT_EQ(EnteroCampoQZ(f.Filas[0][0]), -1);
    EXPECT_EQ(TextoCampoQZ(f.Filas[0][1]), QStringLiteral("Bomba"));
    EXPECT_EQ(f.Filas[0][2].toDateTime(), DT(2024, 3, 5));
    EXPECT_EQ(TextoCampoQZ(f.Filas[0][3]), QStringLiteral("B-100"));
    EXPECT_TRUE(f.Filas[0][4].isNull());

    // Fixes everything except the parent and CAMPO8, so each call below tests a single difference.
    // The result is the id of the matching snapshot, or -1 when there is none. The blanks after
    // the concatenated text must not prevent a match.
    auto existe = [&](qint64 pintPadre, const QString &pustCampo8) {
        return svr.ExisteEQUIPO_H(5, pintPadre, 1000002, -1, 1, 1, QStringLiteral("Bomba {B-100}  "),
                                  QStringLiteral("Planta"), QStringLiteral("Bomba"), {}, {}, {},
                                  QStringLiteral("Bomba"), {}, {}, {}, {}, {}, {}, pustCampo8, error);
    };
    EXPECT_EQ(existe(-1, QStringLiteral("B-100 ")), h1);
    // Case counts even though trailing blanks do not, also on MariaDB, whose usual collations
    // treat b-100 and B-100 as equal. Finding nothing is a normal result and leaves the error
    // empty.
    EXPECT_EQ(existe(-1, QStringLiteral("b-100")), -1);
    EXPECT_EQ(error, QString());

    // A null parent matches -1 only.
    Ejecuta(QStringLiteral("UPDATE EQUIPO_H SET ID_EQU_PADRE = NULL"));
    EXPECT_EQ(existe(-1, QStringLiteral("B-100")), h1);
    EXPECT_EQ(existe(0, QStringLiteral("B-100")), -1);

    // Without a working date, today by the module's clock.
    gDatConfQZ10 = TDatConf();
    // The clock says 10:00, but the snapshot must carry the day alone, so midnight of 8 July 2031
    // is expected.
    frmDatos.AsignaReloj([] { return DT(2031, 7, 8, 10); });
    qint64 h3 = -1;
    ASSERT_TRUE(cli.InsertOT_EQU_Y_EQUIPO_H(101, 6, h3, error, QStringLiteral("2"))) << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT FC_CREADA FROM EQUIPO_H WHERE ID_EQUIPO = 6")).toDateTime(), DT(2031, 7, 8));
    EXPECT_EQ(Cuenta(QStringLiteral("OT_EQU")), 2);
    frmDatos.AsignaReloj({});

    // Ids of links bound as texts keep -1.
    ASSERT_TRUE(svr.InsertOT_EQU(77, -1, -1, error)) << error.toStdString();
    EXPECT_EQ(EnteroCampoQZ(Valor(QStringLiteral("SELECT ID_OT_MASTER FROM OT_EQU WHERE ID_OT_EQU = 77"))), -1);
    // Both ids have to match: (-1, -1) is the link just inserted, and (100, -1) shares only the
    // equipment part with it.
    EXPECT_TRUE(svr.ExisteOT_EQU(-1, -1));
    EXPECT_FALSE(svr.ExisteOT_EQU(100, -1));
}

TEST_P(QZComun, LineaDeRutaDeUnaOrdenNoRutinaria)
{
    Equipos();
    Actividad();
    gDatConfQZ10.dtFechaSistema = Dia(2024, 3, 5);
    QString error;
    qint64 a = -1;
    // The snapshot copies the texts of the procedure and the unit instead of pointing to them,
    // which is why PROCED holds the text and ID_COMENTARIO is null.
    ASSERT_TRUE(cli.InsertEQU_ACTIV_H(70, 3, QStringLiteral("R1"), a, error)) << error.toStdString();
    const TFilasLector snap = Lee(QStringLiteral("SELECT PROCED, DESC_PLAN_UNI, ID_SIS_RUT_STAT, FC_CREADA, "
                                                 "ID_COMENTARIO FROM EQU_ACTIV_H"));
    ASSERT_EQ(snap.Filas.size(), 1);
    EXPECT_EQ(TextoCampoQZ(snap.Filas[0][0]), QStringLiteral("Limpiar filtro"));
    EXPECT_EQ(TextoCampoQZ(snap.Filas[0][1]), QStringLiteral("Hrs"));
    EXPECT_EQ(EnteroCampoQZ(snap.Filas[0][2]), 3);
    EXPECT_EQ(snap.Filas[0][3].toDateTime(), DT(2024, 3, 5));
    EXPECT_TRUE(snap.Filas[0][4].isNull());

    const QString rut = QStringLiteral("INSERT INTO OT_RUT (ID_OT_RUT, ID_OT_MASTER, ID_EQUIPO_H, ID_EQU_ACTIV_H, "
                                       "ES_EXTRA) VALUES (:id, 100, 7, :a, :extra)");
    for (int i : {1, 2, 3})
        Ejecuta(rut, {i, a, 1});
    Ejecuta(rut, {4, a, 0});
    qint64 hist = -1;
    const TDateTime hecho = QDateTimeATDateTime(DT(2024, 3, 6, 9));
    ASSERT_TRUE(cli.AgregaOtRutDeNoRut(100, 5, 7, 900, 70, 3, 120, 130, QStringLiteral("R1"), hecho,
                                       Dia(2024, 3, 4), hist, error))
        << error.toStdString();
    // The activity has not changed since the snapshot was taken, so the same id comes back and no
    // second row is stored.
    EXPECT_EQ(hist, a);
    EXPECT_EQ(Cuenta(QStringLiteral("EQU_ACTIV_H")), 1);
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID_OT_RUT FROM OT_RUT")), (QList<qint64>{1, 4}));
    TFilasLector l = Lee(QStringLiteral("SELECT FC_REALIZADA, LEC_REALIZADA FROM OT_RUT WHERE ID_OT_RUT = 1"));
    EXPECT_EQ(l.Filas.value(0).value(0).toDateTime(), DT(2024, 3, 6, 9));
    EXPECT_EQ(EnteroCampoQZ(l.Filas.value(0).value(1)), 130);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT FC_REALIZADA FROM OT_RUT WHERE ID_OT_RUT = 4")).isNull());

    // The preventive lost its initial mark and carries the seal of its new values.
    EXPECT_EQ(EnteroCampoQZ(Valor(QStringLiteral("SELECT ES_MANTO_INICIAL FROM PREVENTIVO WHERE ID_PREVENTIVO = 900"))), 0);
    // The seal must be computed after the initial mark goes to 0; one made from the old value
    // would decrypt to a text ending in 1. Preventive 901 still holds its first text, so only the
    // one passed in was touched.
    EXPECT_EQ(SelloClaro(900), SelloEsperado(5, 0));
    EXPECT_EQ(TextoCampoQZ(Valor(QStringLiteral("SELECT FD FROM PREVENTIVO WHERE ID_PREVENTIVO = 901"))),
              QStringLiteral("vieja"));

    // Without an extra line: a new one beside the ordinary line.
    Ejecuta(QStringLiteral("DELETE FROM OT_RUT WHERE ID_OT_RUT = 1"));
    const qint64 folio = Folio(50);
    ASSERT_TRUE(cli.AgregaOtRutDeNoRut(100, 5, 7, 900, 70, 3, 120, 130, QStringLiteral("R1"), hecho,
                                       Dia(2024, 3, 4), hist, error))
        << error.toStdString();
    EXPECT_EQ(Folio(50), folio + 1);
    l = Lee(QStringLiteral("SELECT ID_OT_RUT, NUM_FC_PROGRAMADA, FC_PROGRAMADA, LEC_PROGRAMADA, DIAS_ATRASO, "
                           "ES_EXTRA, STATUS, ID_USUARIOS_H, ID_EQU_ACTIV_H FROM OT_RUT WHERE ID_OT_RUT <> 4"));
    ASSERT_EQ(l.Filas.size(), 1);
    const QVariantList &n = l.Filas[0];
    EXPECT_EQ(EnteroCampoQZ(n[0]), folio + 1);
    // The scheduled date is stored twice: as a whole day number, which is the integer part of the
    // TDateTime, and as a date.
    EXPECT_EQ(EnteroCampoQZ(n[1]), qint64(Dia(2024, 3, 4)));
    EXPECT_EQ(n[2].toDateTime(), DT(2024, 3, 4));
    EXPECT_EQ(EnteroCampoQZ(n[3]), 120);
    // Delay is stored as 0 although the work was done on 6 March and scheduled for the 4th.
    EXPECT_EQ(EnteroCampoQZ(n[4]), 0);
    EXPECT_EQ(EnteroCampoQZ(n[5]), 1);
    EXPECT_TRUE(n[6].isNull());
    EXPECT_TRUE(n[7].isNull());
    EXPECT_EQ(EnteroCampoQZ(n[8]), a);

    // The whole activity: every preventive marked and sealed again.
    ASSERT_TRUE(svr.Actualiza_PREV_EsMantoInicial_Loc(-1, 70, false, error)) << error.toStdString();
    // The mark is back at 1 for both preventives. Preventive 901 gets its first real seal here,
    // which shows that the update reached the whole activity.
    EXPECT_EQ(SelloClaro(900), SelloEsperado(5, 1));
    EXPECT_EQ(SelloClaro(901), SelloEsperado(6, 1));
}

TEST_P(QZComun, FallaDeUnPasoYRetrocesoDelLlamador)
{
    Equipos();
    Actividad();
    // Makes the first statement that matches the pattern fail with this text, which must come back
    // unchanged in error.
    frmDatos.FallaEnesima(QStringLiteral("^INSERT INTO OT_RUT"), 1, QStringLiteral("falla inyectada"));
    // The caller opens and closes the transaction. The routine reports its failure, and undoing
    // the partial work is left to whoever called it.
    svr.IniciaTransaccion();
    QString error;
    // Starts at 0 so that the -1 expected below can only have been written by the failed call.
    qint64 hist = 0;
    EXPECT_FALSE(cli.AgregaOtRutDeNoRut(100, 5, 7, 900, 70, 3, 120, 130, QStringLiteral("R1"), Dia(2024, 3, 6),
                                        Dia(2024, 3, 4), hist, error));
    EXPECT_EQ(error, QStringLiteral("falla inyectada"));
    EXPECT_EQ(hist, -1);
    // False asks for a rollback. The snapshot, the route line and the cleared mark must all be
    // gone, so both preventives of Actividad() count as initial again.
    svr.TerminaTransaccion(false);
    EXPECT_EQ(Cuenta(QStringLiteral("EQU_ACTIV_H")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("OT_RUT")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("PREVENTIVO WHERE ES_MANTO_INICIAL = 1")), 2);
}

TEST_P(QZComun, OpcionesYSemanaLaboral)
{
    QString error;
    ASSERT_TRUE(cli.SetQZOpcion(12, QStringLiteral("uno"), error)) << error.toStdString();
    EXPECT_EQ(cli.GetQZOpcion(12, error), QStringLiteral("uno"));
    // Saving the same option again must replace its value; the single id 12 in the table shows
    // that no second row was added.
    ASSERT_TRUE(cli.SetQZOpcion(12, QStringLiteral("dos"), error)) << error.toStdString();
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID_QZ_OPCION FROM QZ_OPCION")), (QList<qint64>{12}));
    EXPECT_EQ(cli.GetQZOpcion(12, error), QStringLiteral("dos"));
    // A missing option gives an empty text and also an error, which tells it apart from an option
    // saved as empty.
    EXPECT_EQ(cli.GetQZOpcion(13, error), QString());
    EXPECT_FALSE(error.isEmpty());

    const QString grupo = QStringLiteral("CONFIGURACION"), llave = QStringLiteral("DIAS_SEMANA_LABORAL");
    EXPECT_EQ(cli.GetSemanaLaboral(grupo, llave, QStringLiteral("2")).toString(), QStringLiteral("1111111"));
    // The doubled quote is one apostrophe inside an SQL literal, so the stored key is O'NULA and
    // the lookup has to cope with it. Its null value must come back as a QVariant holding an empty
    // QString.
    Ejecuta(QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR) "
                           "VALUES ('PRUEBA', 'O''NULA', 2, NULL)"));
    EXPECT_EQ(cli.GetSemanaLaboral(QStringLiteral("PRUEBA"), QStringLiteral("O'NULA"), QStringLiteral("2")), QVariant(QString()));
    // OPCION is not among the tables that SetUp empties, so the test removes its own row.
    Ejecuta(QStringLiteral("DELETE FROM OPCION WHERE OPC_GRUPO = 'PRUEBA'"));
    // This method has no error parameter, so a language that is not a number is reported by an
    // exception.
    EXPECT_THROW(cli.GetSemanaLaboral(grupo, llave, QStringLiteral("2 OR 1=1")), EQZError);
}

TEST_P(QZComun, TextoDelEquipo)
{
    Equipos();
    // Position 0 is required and position 7 is the code, shown between braces. The empty position
    // 3 is skipped without leaving a double blank, and 5 and 6 are cleared by the call.
    const QStringList valores{QStringLiteral("Bomba"), QStringLiteral("5 HP"), QStringLiteral("Marca X"), {},
                              QStringLiteral("S-01"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("B-100")};
    const QString duplicado = QStringLiteral("El código del equipo \"B-100\" ya existe. Por favor, ingrese un valor "
                                             "distinto a los ya registrados.");
    const QString falta = QStringLiteral("Falta algún dato requerido. Verifique los campos marcados con el signo *.");
    // Each case expects either a text or an exception; the field left empty marks the outcome that
    // must not happen.
    struct Caso
    {
        const char *nombre;
        int campo;  // value changed (-1 none)
        QString valor;
        QString idEquipo;
        bool edicion, incorpora;
        QString esperado, excepcion;
    } casos[] = {
        {"otro equipo lo tiene", -1, {}, QStringLiteral("-1"), false, false, {}, duplicado},
        {"editando otro equipo", -1, {}, QStringLiteral("6"), true, false, {}, duplicado},
        {"su propio codigo", -1, {}, QStringLiteral("5"), true, false, QStringLiteral("Bomba 5 HP Marca X S-01 {B-100}"), {}},
        {"incorporando datos", -1, {}, QStringLiteral("-1"), false, true, QStringLiteral("Bomba 5 HP Marca X S-01 {B-100}"), {}},
        {"sin codigo", 7, {}, QStringLiteral("-1"), false, false, QStringLiteral("Bomba 5 HP Marca X S-01"), {}},
        {"sin el primero", 0, QStringLiteral("  "), QStringLiteral("-1"), false, false, {}, falta},
        {"id inyectado", -1, {}, QStringLiteral("5 OR 1=1"), true, false, {},
         QStringLiteral("El identificador del equipo \"5 OR 1=1\" no es un número entero.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh copy for each case, because ArmarConcatena changes the list it is given.
        QStringList v = valores;
        if (c.campo >= 0)
            v[c.campo] = c.valor;
        QString error, res;
        try {
            res = svr.ArmarConcatena(v, c.idEquipo, QStringLiteral("2"), c.edicion, error, c.incorpora);
            // Reached only when nothing was thrown, so it fails for a case that should have raised
            // an exception.
            EXPECT_EQ(c.excepcion, QString());
        } catch (const EQZError &e) {
            EXPECT_EQ(e.Mensaje(), c.excepcion);
        }
        // Rejections travel as exceptions in the server module, so the error text stays empty in
        // both outcomes.
        EXPECT_EQ(error, QString());
        EXPECT_EQ(res, c.esperado);
        if (c.excepcion.isEmpty()) {
            EXPECT_EQ(v[5], QString()); // "Otro 1" is not in use
            EXPECT_EQ(v[6], QString());
        }
    }
    // The facade checks the code in the main family's language.
    QStringList v = valores;
    // A code that no equipment of Equipos() uses, so the duplicate check lets it through.
    v[7] = QStringLiteral("N-9");
    QString error;
    EXPECT_EQ(cli.ArmarConcatena(v, QStringLiteral("-1"), QStringLiteral("9"), false, error),
              QStringLiteral("Bomba 5 HP Marca X S-01 {N-9}"));
    // The facade turns the failure into an empty result with an error text, unlike the server
    // module, which throws.
    gDatConfQZ10.ustIdiomaActivo = QStringLiteral("x");
    EXPECT_EQ(cli.ArmarConcatena(v, QStringLiteral("-1"), {}, false, error), QString());
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(QZComun, IdsInvalidosYSelloAusente)
{
    // Starts with text to show that a valid base clears it.
    QString lugar = QStringLiteral("x");
    EXPECT_TRUE(cli.BaseQZValida(lugar));
    EXPECT_EQ(lugar, QString());
    // An id of 0 is enough to make the base invalid, and the text must name the table where it was
    // found.
    Ejecuta(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO) VALUES (0)"));
    EXPECT_FALSE(cli.BaseQZValida(lugar));
    EXPECT_EQ(lugar, QStringLiteral("en los EQUIPOS"));
    Ejecuta(QStringLiteral("DELETE FROM EQUIPO WHERE ID_EQUIPO = 0"));

    Ejecuta(QStringLiteral("ALTER TABLE CONSUMO DROP FD"));
    bool valida = true;
    // The macro catches an exception, so the ALTER that puts the column back runs in either case.
    // The results are checked after that, and the last call confirms that the base is valid again.
    EXPECT_NO_THROW(valida = svr.BaseQZValida(lugar));
    Ejecuta(QStringLiteral("ALTER TABLE CONSUMO ADD FD VARCHAR(2000)"));
    EXPECT_FALSE(valida);
    EXPECT_EQ(lugar, QStringLiteral("en los CONSUMOS"));
    EXPECT_TRUE(svr.BaseQZValida(lugar));
}

TEST_P(QZComun, RecursosSinActividad)
{
    QString error;
    const qint64 folio = Folio(55);
    // An activity of -1 means none. Both rows must be stored with type 4 and take consecutive
    // numbers from counter 55.
    ASSERT_TRUE(svr.Insert_Recurso(5, -1, 40, 2.5, 2, Dia(2024, 3, 1), error)) << error.toStdString();
    ASSERT_TRUE(svr.Insert_Recurso(5, 70, 40, 1, 2, Dia(2024, 3, 1), error)) << error.toStdString();
    EXPECT_EQ(Folio(55), folio + 2);
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID_SIS_RECU_TIPO FROM RECURSO")), (QList<qint64>{4, 4}));
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID_RECURSO FROM RECURSO")), (QList<qint64>{folio + 1, folio + 2}));
    EXPECT_TRUE(svr.Existe_Recurso(5, 2, 40));
    EXPECT_FALSE(svr.Existe_Recurso(5, 1, 40));
    // The two rows match on equipment, the 2 and the 40, and differ in the activity. Only the one
    // without activity may go, so 70 remains.
    ASSERT_TRUE(svr.Elimina_Recurso(5, 2, 40, error)) << error.toStdString();
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID_EQU_PLAN_ACT FROM RECURSO")), (QList<qint64>{70}));
}

// Each TEST_P above runs once per engine listed here, and NombreMotor gives each run its name.
INSTANTIATE_TEST_SUITE_P(Motores, QZComun, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA), NombreMotor);

TEST(QZComunTexto, SimbolosEnSqlServerYOracle)
{
    const struct
    {
        int motor;
        const char *concatena;
    } casos[] = {{INT_PRV_BD_SQLSRV, "SIS_SIMBOLO.SIMBOLO1+'CÓDIGO'+SIS_SIMBOLO.SIMBOLO2 AS SIMBCODIGOSIMB"},
                 {INT_PRV_BD_ORACLE, "SIS_SIMBOLO.SIMBOLO1||'CÓDIGO'||SIS_SIMBOLO.SIMBOLO2 AS SIMBCODIGOSIMB"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motor);
        TfrmModDatos m;
        // Recording has to be on before AbreConx: the connection data is made up, and only the
        // text of the statements is examined.
        m.ActivaGrabacion();
        QString error;
        ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("bd"), QStringLiteral("u"), QStringLiteral("c"),
                               c.motor, error));
        // Drops whatever was recorded while opening, so the single statement counted below is the
        // one from SelSisSimbolo.
        m.LimpiaGrabacion();
        TdtmModDatosSvrQZComun svr;
        svr.AsignafrmDatos(&m);
        svr.SelSisSimbolo(error);
        ASSERT_EQ(m.TextosGrabados().size(), 1);
        const QString sql = m.TextosGrabados().first();
        EXPECT_TRUE(sql.startsWith(QLatin1String("SELECT SIS_SIMBOLO.ID_SIS_SIMBOLO, SIS_SIMBOLO.SIMBOLO1, "
                                                 "SIS_SIMBOLO.SIMBOLO2, ")))
            << sql.toStdString();
        // The expected text contains an accented letter, so it is decoded as UTF-8; the plain
        // ASCII texts around it can use QLatin1String.
        EXPECT_TRUE(sql.contains(QString::fromUtf8(c.concatena))) << sql.toStdString();
        EXPECT_TRUE(sql.contains(QLatin1String(" FROM SIS_SIMBOLO"))) << sql.toStdString();
    }
}

TEST(QZComunTexto, CalendarioSinCalculadora)
{
    TdtmModDatosCliQZComun cli;
    // The earlier entry shows whether the failed call touched the list. No frmDatos is assigned
    // either, so the null calculator has to be rejected before data is needed.
    QStringList fechas{QStringLiteral("previa")}, lecturas;
    QString error;
    EXPECT_FALSE(cli.CargaDetalle_OT_RUT(1, 2, 3, 4, Dia(2024, 3, 1), Dia(2024, 3, 31), 0, 0, 0, nullptr, fechas,
                                         lecturas, error));
    EXPECT_EQ(fechas, QStringList{QStringLiteral("previa")});
}

} // namespace
