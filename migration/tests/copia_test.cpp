// The table copy engine on new main databases: ids, relation rows, skipped and
// duplicate rows, texts, flags and the secrets kept out of the log.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include "MigraPrueba.h"
#include "QZError.h"
#include "EsquemaQZ.h"
#include "modDatos.h"

namespace {

// Cost centres with a mandatory key.
const TMigraCampos CAMPOS_CC_OBLIGATORIO[] = {
    {QLatin1String("Id_CostCenter"), QLatin1String("ID_CAT_CC"), true, {}, {}, {}, {}, false, false, false, false, false},
    {QLatin1String("KeyCostCenter"), QLatin1String("CC"), false, {}, {}, {}, {}, true, false, false, false, false},
    {QLatin1String("Description"), QLatin1String("DESC_CC"), false, {}, {}, {}, {}, false, false, false, false, false}};
// The 6 selects the folio row that Folio(6) reads: rows copied through this table get ids counted
// up from that value.
const TMigraTablas TABLA_CC{QLatin1String("Cat_CostCenter"), QLatin1String("CAT_CC"), "", true, 6, false,
                            TClaseMigraTablas::Otra};
const TMigraTablas TABLA_CC_SIN_DUPLICADOS{QLatin1String("Cat_CostCenter"), QLatin1String("CAT_CC"), "", true, 6,
                                           true, TClaseMigraTablas::Otra};

// Fault origins whose flags come from columns of other kinds.
const QList<TColumnaJet> COLS_FLAGS{{QStringLiteral("Id_OriginFault"), TTipoJet::Entero},
                                    {QStringLiteral("Description"), TTipoJet::Texto, 255},
                                    {QStringLiteral("SystemValue"), TTipoJet::SiNo},
                                    {QStringLiteral("VisibleValue"), TTipoJet::Entero},
                                    {QStringLiteral("Otro"), TTipoJet::Texto, 10}};
// _ValorFijo is no source column: the constant "1" in that entry goes into ID_SIS_IDIOMA for the
// copied rows. The two entries whose third flag from the end is true are stored as 1 or 0, one
// from a yes/no column and one from an integer column.
const TMigraCampos CAMPOS_FLAGS[] = {
    {QLatin1String("Id_OriginFault"), QLatin1String("ID_CAT_FALLA_ORIGEN"), true, {}, {}, {}, {}, false, false, false, false, false},
    {QLatin1String("_ValorFijo"), QLatin1String("ID_SIS_IDIOMA"), false, {}, {}, {}, QLatin1String("1"), false, false, false, false, false},
    {QLatin1String("Description"), QLatin1String("DESC_FALLA_ORIGEN"), false, {}, {}, {}, {}, false, false, false, false, false},
    {QLatin1String("SystemValue"), QLatin1String("ES_SIS"), false, {}, {}, {}, {}, false, false, true, false, false},
    {QLatin1String("VisibleValue"), QLatin1String("ES_VISIBLE"), false, {}, {}, {}, {}, false, false, true, false, false}};
// Same key and fixed language as CAMPOS_FLAGS, but ES_SIS is fed from the text column Otro, which
// has no logical reading, so the copy has to fall back to 0.
const TMigraCampos CAMPOS_FLAG_TEXTO[] = {
    {QLatin1String("Id_OriginFault"), QLatin1String("ID_CAT_FALLA_ORIGEN"), true, {}, {}, {}, {}, false, false, false, false, false},
    {QLatin1String("_ValorFijo"), QLatin1String("ID_SIS_IDIOMA"), false, {}, {}, {}, QLatin1String("1"), false, false, false, false, false},
    {QLatin1String("Otro"), QLatin1String("ES_SIS"), false, {}, {}, {}, {}, false, false, true, false, false}};
// Folio row 10 numbers this table, so tests compare its new ids with Folio(10).
const TMigraTablas TABLA_FLAGS{QLatin1String("Origenes"), QLatin1String("CAT_FALLA_ORIGEN"), "", true, 10, false,
                               TClaseMigraTablas::Otra};

// Fixture for the cases that run with the default engine. The helpers read through C(), the run of
// the current test. Folio is called inside a step of Corre, around the copy it measures, while Log
// and Lineas look at the log once the run has ended.
class Copia : public TSuiteMigracion<fQZ>
{
protected:
    // Returns the last id given out for a table, so the next copied row is expected at this value
    // plus one. A null value converts to 0.
    qint64 Folio(int pintId)
    {
        return C().Valor(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1")
                             .arg(pintId))
            .toLongLong();
    }
    // Matches a whole log line, not a part of it: the leading spaces in the expected texts count,
    // and a line with anything extra does not match. Use Lineas to look for a fragment.
    bool Log(const QString &pustLinea) { return C().LineasLog().contains(pustLinea); }
    // Counts the lines that hold the fragment. A line holding it twice still adds 1, so the result
    // is a number of lines and not of occurrences.
    int Lineas(const QString &pustParte)
    {
        int n = 0;
        for (const QString &l : C().LineasLog())
            n += l.contains(pustParte) ? 1 : 0;
        return n;
    }
};

// The copy takes an id from the folio before it knows whether there are rows. With a folio of 5 it
// would take 6, find nothing to copy and write 5 back, so the empty table uses up no id and still
// counts as a success.
TEST_F(Copia, AnEmptySourceWritesBackTheFolioItTook)
{
    TOrigenMinimo o;
    o.TablaDeEsquema(soQZ9, QStringLiteral("Cat_CostCenter"), {});
    const TMapeoMigracion &m = Mapeo(soQZ9, 7);
    // The two start values differ on purpose: if the step never ran, the comparison of antes with
    // despues would fail instead of passing on equal defaults.
    qint64 antes = -1, despues = -2;
    bool ok = false;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        antes = Folio(6);
        ok = r.MigraTablaConIDs(m.Tabla, m.Campos, QString(m.Filtro));
        despues = Folio(6);
        return true;
    }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(antes, despues);
    EXPECT_TRUE(Log(QStringLiteral("     Migrando la tabla Cat_CostCenter-CAT_CC...")));
    EXPECT_TRUE(Log(QStringLiteral("          Se migraron correctamente 0 registros.")));
}

// The source keys 7 and 9 have a gap, but the new ids do not: 7 becomes inicial + 1 and 9 becomes
// inicial + 2. The relation rows hold those pairs, which is how tables copied later can translate
// a reference to the old key. The folio must end on the last id used, here inicial + 2, or the
// next insert would reuse one.
TEST_F(Copia, IdsFollowTheFolioAndRelationRowsRecordThem)
{
    TOrigenMinimo o;
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC,
            {{7, QStringLiteral("CC-1"), QStringLiteral("Uno")}, {9, QStringLiteral("CC-2"), QStringLiteral("Dos")}});
    const TMapeoMigracion &m = Mapeo(soQZ9, 7);
    QList<QVariantList> filas;
    qint64 inicial = 0, fin = 0, r7 = 0, r9 = 0;
    TfrmModDatos *destino = nullptr;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // The pointer is used again after Corre returns, to see that prepared statements were
        // switched off, so the module has to outlive the run.
        destino = r.DatosSvrAsistente()->frmModDatos;
        // The run keeps its statements prepared, inside its transaction.
        EXPECT_TRUE(destino->UsaSentencias());
        inicial = Folio(6);
        EXPECT_TRUE(r.MigraTablaConIDs(m.Tabla, m.Campos, {}));
        fin = Folio(6);
        // New ids lie above the folio read before the copy, so this condition leaves out rows that
        // were already in the table.
        filas = C().Filas(QStringLiteral("SELECT ID_CAT_CC, CC, DESC_CC FROM CAT_CC WHERE ID_CAT_CC > %1 ORDER BY 1")
                              .arg(inicial));
        EXPECT_TRUE(C().Relaciones.Busca(QStringLiteral("Id_CostCenter"), QStringLiteral("ID_CAT_CC"), 7, r7));
        EXPECT_TRUE(C().Relaciones.Busca(QStringLiteral("Id_CostCenter"), QStringLiteral("ID_CAT_CC"), 9, r9));
        return true;
    }});
    // Stops the test here when the step did not run, because the next line dereferences the
    // pointer.
    ASSERT_TRUE(destino);
    EXPECT_FALSE(destino->UsaSentencias());
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0][0].toLongLong(), inicial + 1);
    EXPECT_EQ(filas[1][1].toString(), QStringLiteral("CC-2"));
    EXPECT_EQ(r7, inicial + 1);
    EXPECT_EQ(r9, inicial + 2);
    EXPECT_EQ(fin, inicial + 2);
    // Progress of the table: a new cycle of 2 rows, then 50 percent.
    EXPECT_EQ(C().Ciclo, (QList<std::pair<int, int>>{{0, 2}, {50, 0}}));
}

// The key of row 2 is blank once trimmed and TABLA_CC is copied with a mandatory key, so the row
// is left out without failing the table. Its id is not lost: row 1 gets inicial + 1 and row 3 gets
// inicial + 2.
TEST_F(Copia, ASkippedRowLeavesNoRelationRowAndPassesItsIdOn)
{
    TOrigenMinimo o;
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC,
            {{1, QStringLiteral("A"), QStringLiteral("a")},
             {2, QStringLiteral("   "), QStringLiteral("b")},
             {3, QStringLiteral("C"), QStringLiteral("c")}});
    qint64 inicial = 0, v = 0;
    QList<QVariantList> filas;
    // Starts as the opposite of the expected result, so a step that never ran cannot pass the
    // check.
    bool hay2 = true;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        inicial = Folio(6);
        EXPECT_TRUE(r.MigraTablaConIDs(TABLA_CC, CAMPOS_CC_OBLIGATORIO, {}));
        filas = C().Filas(QStringLiteral("SELECT ID_CAT_CC, CC FROM CAT_CC WHERE ID_CAT_CC > %1 ORDER BY 1").arg(inicial));
        // This lookup must come before the one for key 3. Both write to v, and the check after the
        // run expects v to hold the new id of key 3.
        hay2 = C().Relaciones.Busca(QStringLiteral("Id_CostCenter"), QStringLiteral("ID_CAT_CC"), 2, v);
        EXPECT_TRUE(C().Relaciones.Busca(QStringLiteral("Id_CostCenter"), QStringLiteral("ID_CAT_CC"), 3, v));
        return true;
    }});
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[1][0].toLongLong(), inicial + 2);
    EXPECT_EQ(filas[1][1].toString(), QStringLiteral("C"));
    EXPECT_FALSE(hay2);
    EXPECT_EQ(v, inicial + 2);
    EXPECT_TRUE(Log(QStringLiteral("          Se migraron correctamente 2 registros.")));
}

// A repeated row is not inserted again, but its old key still needs a relation row, or references
// to it could not be translated. Keys 1 and 3 therefore both lead to inicial + 1, and two rows are
// stored out of three.
TEST_F(Copia, ADuplicateMapsToTheFirstRowsNewId)
{
    // "A|" + "b" and "A" + "|b" are different rows.
    TOrigenMinimo o;
    // Joining the columns with a plain "|" would give "A||b" for rows 1 and 2 alike, and row 2
    // would be lost as a false duplicate. The comparison has to keep the column limits apart.
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC,
            {{1, QStringLiteral("A|"), QStringLiteral("b")},
             {2, QStringLiteral("A"), QStringLiteral("|b")},
             {3, QStringLiteral("A|"), QStringLiteral("b")}});
    const TMapeoMigracion &m = Mapeo(soQZ9, 7);
    // Works on a copy of the mapping entry, so that turning on EvitaDuplicados does not touch the
    // mapping itself.
    TMigraTablas t = m.Tabla;
    t.EvitaDuplicados = true;
    qint64 inicial = 0, v1 = 0, v3 = 0;
    int filas = 0;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        inicial = Folio(6);
        EXPECT_TRUE(r.MigraTablaConIDs(t, m.Campos, {}));
        filas = C().Filas(QStringLiteral("SELECT ID_CAT_CC FROM CAT_CC WHERE ID_CAT_CC > %1").arg(inicial)).size();
        C().Relaciones.Busca(QStringLiteral("Id_CostCenter"), QStringLiteral("ID_CAT_CC"), 1, v1);
        C().Relaciones.Busca(QStringLiteral("Id_CostCenter"), QStringLiteral("ID_CAT_CC"), 3, v3);
        return true;
    }});
    EXPECT_EQ(filas, 2);
    // Ties v1 to a real new id first. Without this, the next comparison would also pass if both
    // lookups had left their zeros.
    EXPECT_EQ(v1, inicial + 1);
    EXPECT_EQ(v3, v1);
}

TEST_F(Copia, TextsAreTrimmedCutToTheirCatalogueLengthAndBlankIsNull)
{
    // The catalogue's length, not one less.
    const int L = ARR_LONG_CAMPOS_QZ[TCamposQZ::DESC_CC];
    // The space sits on the last character that fits. If L were 10, the text would have 20
    // characters with the space at index 9: the cut to 10 leaves nine x and the space, and
    // trimming again leaves nine x. This proves that the trim is repeated after the cut, since a
    // single trim beforehand would store the trailing space.
    const QString largo = QString(L + 10, QLatin1Char('x')).replace(L - 1, 1, QLatin1Char(' '));
    const QString guardado(L - 1, QLatin1Char('x'));
    TOrigenMinimo o;
    // The second description has exactly L characters and must come back whole. It is the row that
    // would show a limit one too short, because the first one ends at L - 1 characters either way.
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC,
            {{1, QStringLiteral("  uno  "), largo}, {2, QStringLiteral("   "), QString(L, QLatin1Char('z'))}});
    const TMapeoMigracion &m = Mapeo(soQZ9, 7);
    QList<QVariantList> filas;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        const qint64 inicial = Folio(6);
        EXPECT_TRUE(r.MigraTablaConIDs(m.Tabla, m.Campos, {}));
        filas = C().Filas(QStringLiteral("SELECT CC, DESC_CC FROM CAT_CC WHERE ID_CAT_CC > %1 ORDER BY ID_CAT_CC")
                              .arg(inicial));
        return true;
    }});
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0][0].toString(), QStringLiteral("uno"));
    EXPECT_EQ(filas[0][1].toString(), guardado);
    // The key is not mandatory in this mapping, so a blank one is stored as null and the row is
    // kept, unlike the skipped row of the CAMPOS_CC_OBLIGATORIO case.
    EXPECT_TRUE(filas[1][0].isNull());
    EXPECT_EQ(filas[1][1].toString(), QString(L, QLatin1Char('z')));
    EXPECT_TRUE(Log(largo));
    EXPECT_TRUE(Log(guardado));
    // The truncation message counts records from 0, so the first row is # 0, while the insert
    // errors checked in other tests count from 1.
    EXPECT_TRUE(Log(QStringLiteral("El valor del campo DESC_CC en el registro # 0 fue truncado a %1 caracteres.").arg(L)));
    // The full text and the stored text are logged once each, and no other line repeats them.
    EXPECT_EQ(Lineas(QStringLiteral("xxxxx")), 2);
}

TEST_F(Copia, FlagsStoreOneOrZeroWhateverTheSourceKind)
{
    TOrigenMinimo o;
    // Any number other than 0 is true, so both -1, the value Jet uses for true, and 5 become 1.
    // Nulls become 0 in the yes/no column as well as in the integer one.
    o.Tabla(QStringLiteral("Origenes"), COLS_FLAGS,
            {{101, QStringLiteral("a"), true, -1, QStringLiteral("x")},
             {102, QStringLiteral("b"), QVariant(), 0, QStringLiteral("x")},
             {103, QStringLiteral("c"), false, 5, QStringLiteral("-1")},
             {104, QStringLiteral("d"), false, QVariant(), QStringLiteral("x")}});
    QList<QVariantList> filas, texto;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        const qint64 inicial = Folio(10);
        EXPECT_TRUE(r.MigraTablaConIDs(TABLA_FLAGS, CAMPOS_FLAGS, {}));
        filas = C().Filas(QStringLiteral("SELECT ES_SIS, ES_VISIBLE FROM CAT_FALLA_ORIGEN WHERE ID_CAT_FALLA_ORIGEN > %1 "
                                         "ORDER BY ID_CAT_FALLA_ORIGEN")
                              .arg(inicial));
        // The filter picks source row 103 alone, the one whose Otro is "-1". The first copy used
        // inicial + 1 to inicial + 4, so this row is the one above inicial + 4.
        EXPECT_TRUE(r.MigraTablaConIDs(TABLA_FLAGS, CAMPOS_FLAG_TEXTO, QStringLiteral("Id_OriginFault = 103")));
        texto = C().Filas(QStringLiteral("SELECT ES_SIS FROM CAT_FALLA_ORIGEN WHERE ID_CAT_FALLA_ORIGEN > %1").arg(inicial + 4));
        return true;
    }});
    ASSERT_EQ(filas.size(), 4);
    const QList<std::pair<int, int>> esperado{{1, 1}, {0, 0}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(filas[i][0].toInt(), esperado[i].first) << i;
        EXPECT_EQ(filas[i][1].toInt(), esperado[i].second) << i;
    }
    ASSERT_EQ(texto.size(), 1);
    // The text "-1" is not read as a number: it gives 0 and a warning, although the integer -1
    // gives 1.
    EXPECT_EQ(texto[0][0].toInt(), 0);
    EXPECT_EQ(Lineas(QStringLiteral("El campo Otro=-1 del registro #1 no es un valor lógico; se guarda 0.")), 1);
}

// Origin 12 already has a relation row when the copy starts and must keep its id, while 30 has
// none and needs a new one. Both come in three languages, and the rows of one origin must share
// one id across them.
TEST_F(Copia, ASeededFaultOriginKeepsItsIdInEveryLanguage)
{
    TOrigenMinimo o;
    QList<QVariantMap> filas;
    // In each language the seeded origin goes in ahead of the new one. If 12 used up an id, 30
    // would be pushed to inicial + 2 and the last check would fail.
    for (const char *idioma : {"EN", "ES", "PT"}) {
        filas.append({{QStringLiteral("Id_OriginFault"), 12}, {QStringLiteral("Description"), QStringLiteral("Rotura")},
                      {QStringLiteral("SystemValue"), false}, {QStringLiteral("VisibleValue"), true},
                      {QStringLiteral("Id_Language"), QString::fromLatin1(idioma)}});
        filas.append({{QStringLiteral("Id_OriginFault"), 30}, {QStringLiteral("Description"), QStringLiteral("Nueva")},
                      {QStringLiteral("SystemValue"), false}, {QStringLiteral("VisibleValue"), true},
                      {QStringLiteral("Id_Language"), QString::fromLatin1(idioma)}});
    }
    o.TablaDeEsquema(soQZ9, QStringLiteral("Cat_OriginFault"), filas);
    const TMapeoMigracion &en = Mapeo(soQZ9, 14), &otros = Mapeo(soQZ9, 15);
    QList<QVariantList> doce, treinta;
    qint64 inicial = 0;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // Records the ids 0 to 15 as mapped to themselves. This is what makes 12 count as known
        // and stay 12.
        for (int i = 0; i <= 15; ++i)
            r.AgregaRelacion(QStringLiteral("Id_OriginFault"), i, QStringLiteral("ID_CAT_FALLA_ORIGEN"), i);
        QString error;
        // Clears ids 11 to 15 from the destination, so the three rows later found under 12 are
        // those written by the copy and no insert meets an existing row.
        C().Svr.frmModDatos->EjecutaSQL(QStringLiteral("DELETE FROM CAT_FALLA_ORIGEN WHERE (ID_CAT_FALLA_ORIGEN > 10) "
                                                       "and (ID_CAT_FALLA_ORIGEN <= 15)"),
                                        error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        inicial = Folio(10);
        // The order matters: this copy gives origin 30 its new id and records it, and the next
        // one, which assigns no ids, finds the id through that relation row for the remaining
        // languages.
        EXPECT_TRUE(r.MigraTablaConIDs(en.Tabla, en.Campos, QString(en.Filtro)));
        EXPECT_TRUE(r.MigraTablaSinIDs(otros.Tabla, otros.Campos, QString(otros.Filtro)));
        doce = C().Filas(QStringLiteral("SELECT ID_SIS_IDIOMA FROM CAT_FALLA_ORIGEN WHERE ID_CAT_FALLA_ORIGEN = 12 "
                                        "ORDER BY ID_SIS_IDIOMA"));
        treinta = C().Filas(QStringLiteral("SELECT ID_CAT_FALLA_ORIGEN FROM CAT_FALLA_ORIGEN WHERE "
                                           "DESC_FALLA_ORIGEN = 'Nueva'"));
        return true;
    }});
    ASSERT_EQ(doce.size(), 3);
    EXPECT_EQ(doce[0][0].toInt(), 1);
    EXPECT_EQ(doce[2][0].toInt(), 3);
    // The new origin takes the first new id, the seeded one none.
    ASSERT_EQ(treinta.size(), 3);
    for (const QVariantList &f : treinta)
        EXPECT_EQ(f[0].toLongLong(), inicial + 1);
}

// The three users have source ids 2 to 4 and the third insert is made to fail. That gives two
// stored users to compare and, in the same run, an error entry with a failed statement, the place
// where a password or an answer could reach the log.
TEST_F(Copia, UsersStartAtThreeKeepWholePasswordsAndNoSecretReachesTheLog)
{
    // The first password has a quote, a backslash and a non-ASCII letter, the second fills the
    // limit of 10 characters exactly, and the third has 21 and is cut.
    const QStringList claves{QStringLiteral("Pw'd\\ñ1"), QStringLiteral("0123456789"),
                             QStringLiteral("clave-demasiado-larga")};
    TOrigenMinimo o;
    QList<QVariantMap> filas;
    for (int i = 0; i < claves.size(); ++i)
        filas.append({{QStringLiteral("Id_User"), i + 2},
                      {QStringLiteral("Name"), QStringLiteral("usuario%1").arg(i)},
                      {QStringLiteral("SPasword"), claves[i]},
                      {QStringLiteral("Question"), QStringLiteral("¿Color?")},
                      {QStringLiteral("Answer"), QStringLiteral("respuesta-secreta-%1").arg(i)},
                      {QStringLiteral("Administrator"), i == 0},
                      {QStringLiteral("Usr_ActiveSession"), false},
                      {QStringLiteral("SaveConfigGrid"), true},
                      {QStringLiteral("Id_Language"), QStringLiteral("ES")},
                      {QStringLiteral("Id_GroupPermission"), 2}});
    o.TablaDeEsquema(soQZ9, QStringLiteral("Users"), filas);
    const TMapeoMigracion &m = Mapeo(soQZ9, 28);
    QList<QVariantList> usuarios;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // The folio gives 1: users still start at 3.
        QString error;
        C().Svr.frmModDatos->EjecutaSQL(
            QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 0 WHERE ID_SIS_TABLA_FOLIOS = 88"), error);
        C().Svr.frmModDatos->EjecutaSQL(QStringLiteral("DELETE FROM USUARIOS WHERE ID_USUARIOS > 2"), error);
        // The third INSERT fails, so the copy returns false with ids 3 and 4 already stored.
        C().Svr.frmModDatos->FallaEnesima(QStringLiteral("^INSERT INTO USUARIOS"), 3, QStringLiteral("falla inventada"));
        EXPECT_FALSE(r.MigraTablaConIDs(m.Tabla, m.Campos, QString(m.Filtro)));
        usuarios = C().Filas(QStringLiteral("SELECT ID_USUARIOS, CONTRASENA_USUARIOS, ID_USUARIO_GRUPOS_PERMISO FROM "
                                            "USUARIOS WHERE ID_USUARIOS > 2 ORDER BY 1"));
        return true;
    }});
    ASSERT_EQ(usuarios.size(), 2);
    EXPECT_EQ(usuarios[0][0].toInt(), 3);
    EXPECT_EQ(usuarios[0][1].toString(), claves[0]);
    // The source group is 2 for all three users, so the 1 here comes from the Administrator flag,
    // which overrides it.
    EXPECT_EQ(usuarios[0][2].toInt(), 1); // the administrator
    EXPECT_EQ(usuarios[1][0].toInt(), 4);
    EXPECT_EQ(usuarios[1][1].toString(), claves[1]);
    EXPECT_EQ(usuarios[1][2].toInt(), 2);
    // The raw bytes are searched, so a secret is found wherever it sits in a line, and the
    // searched texts are turned into UTF-8 to match.
    const QByteArray log = C().BytesLog();
    EXPECT_TRUE(log.contains("Error en registro # 3."));
    EXPECT_TRUE(log.contains("'***'"));
    EXPECT_TRUE(log.contains("fue truncado a 10 caracteres."));
    // Besides the whole passwords, this looks for "clave-dem", the start of the third password
    // after its cut to 10 characters, and for the common start of the answers. The truncation
    // message must not show either form of the value.
    for (const QString &c : claves + QStringList{QStringLiteral("clave-dem"), QStringLiteral("respuesta-secreta")}) {
        EXPECT_FALSE(log.contains(c.toUtf8())) << c.toStdString();
        // Inside an SQL literal a quote is doubled, so Pw'd would appear as Pw''d and the plain
        // search would miss it.
        EXPECT_FALSE(log.contains(QString(c).replace(QStringLiteral("'"), QStringLiteral("''")).toUtf8()));
    }
}

// The error on row 2 stops the table: row 1 stays stored, row 3 is never tried, and the final
// write of the folio is not reached. The folio thus stays at the one id taken at the start,
// inicial + 1, which is also the id of the row stored.
TEST_F(Copia, AFailedInsertEndsTheTableWithItsRowNumber)
{
    TOrigenMinimo o;
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC,
            {{1, QStringLiteral("A"), QStringLiteral("a")}, {2, QStringLiteral("B"), QStringLiteral("b")},
             {3, QStringLiteral("C"), QStringLiteral("c")}});
    const TMapeoMigracion &m = Mapeo(soQZ9, 7);
    int filas = -1;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        const qint64 inicial = Folio(6);
        C().Svr.frmModDatos->FallaEnesima(QStringLiteral("^INSERT INTO CAT_CC"), 2, QStringLiteral("sin espacio"));
        EXPECT_FALSE(r.MigraTablaConIDs(m.Tabla, m.Campos, {}));
        EXPECT_EQ(Folio(6), inicial + 1); // taken by the copy, not written back
        filas = C().Filas(QStringLiteral("SELECT 1 FROM CAT_CC WHERE ID_CAT_CC > %1").arg(inicial)).size();
        return true;
    }});
    EXPECT_EQ(filas, 1);
    const QStringList l = C().LineasLog();
    // The four log lines must be consecutive: row number, statement, database error, then the
    // message for the table. value() gives an empty text past the end of the list, so a short log
    // fails the checks instead of reading out of range.
    const qsizetype i = l.indexOf(QStringLiteral("Error en registro # 2."));
    ASSERT_GE(i, 0);
    EXPECT_TRUE(l.value(i + 1).startsWith(QStringLiteral("INSERT INTO CAT_CC")));
    EXPECT_EQ(l.value(i + 2), QStringLiteral("sin espacio"));
    EXPECT_EQ(l.value(i + 3), QStringLiteral("La tabla CAT_CC no se pudo copiar en la base de datos destino."));
}

// Both problems are reported through a false return and a log line. The step itself still returns
// true, so the second copy runs after the first has failed and one run covers the two cases.
TEST_F(Copia, MissingColumnsAndTablesEndTheCopy)
{
    TOrigenMinimo o;
    // Keeps the first two columns of the table, which leaves out the Description that the mapping
    // asks for.
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC.mid(0, 2), {{1, QStringLiteral("A")}});
    const TMapeoMigracion &m = Mapeo(soQZ9, 7);
    TMigraTablas sinTabla = m.Tabla;
    sinTabla.TablaDestino = QLatin1String("NO_EXISTE");
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        EXPECT_FALSE(r.MigraTablaConIDs(m.Tabla, m.Campos, {}));
        EXPECT_FALSE(r.MigraTablaSinIDs(sinTabla, m.Campos, {}));
        return true;
    }});
    EXPECT_TRUE(Log(QStringLiteral("No existe campo Description en Origen")));
    EXPECT_TRUE(Log(QStringLiteral("La tabla NO_EXISTE no existe en la base de datos destino.")));
}

// Engine cases: the same copy on MariaDB.
using CopiaMaria = TSuiteMigracion<fQZ, true>;

// This suite does not derive from Copia, so Folio is not available here. The last id comes from
// IDManejadorLocal instead, and it has to be read right after each copy, before the next table
// changes it.
TEST_F(CopiaMaria, TextsFlagsAndPasswordsAsOnFirebird)
{
    TCorridaPrueba &c = C();
    TOrigenMinimo o;
    const int L = ARR_LONG_CAMPOS_QZ[TCamposQZ::DESC_CC];
    // By default MariaDB treats a backslash in a literal as an escape, which Firebird does not, so
    // this key would come back changed if it were not passed or escaped properly.
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC,
            {{1, QStringLiteral("a\\b 'c'"), QString(L + 10, QLatin1Char('y'))}});
    o.Tabla(QStringLiteral("Origenes"), COLS_FLAGS,
            {{101, QStringLiteral("a"), true, QVariant(), QStringLiteral("x")},
             {102, QStringLiteral("b"), QVariant(), 3, QStringLiteral("x")}});
    o.TablaDeEsquema(soQZ9, QStringLiteral("Users"),
                     {{{QStringLiteral("Id_User"), 2}, {QStringLiteral("Name"), QStringLiteral("u")},
                       {QStringLiteral("SPasword"), QStringLiteral("0123456789")},
                       {QStringLiteral("Id_Language"), QStringLiteral("EN")}}});
    QList<QVariantList> cc, flags, usuarios;
    c.Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        EXPECT_TRUE(r.DatosSvrAsistente()->frmModDatos->UsaSentencias());
        EXPECT_TRUE(r.MigraTablaConIDs(Mapeo(soQZ9, 7).Tabla, Mapeo(soQZ9, 7).Campos, {}));
        cc = c.Filas(QStringLiteral("SELECT CC, DESC_CC FROM CAT_CC WHERE ID_CAT_CC = %1").arg(r.IDManejadorLocal()));
        EXPECT_TRUE(r.MigraTablaConIDs(TABLA_FLAGS, CAMPOS_FLAGS, {}));
        // Two rows were copied, so their ids are the last one and the one before it. Subtracting 2
        // selects exactly those: with a last id of 20, the condition is > 18 and returns 19 and
        // 20.
        flags = c.Filas(QStringLiteral("SELECT ES_SIS, ES_VISIBLE FROM CAT_FALLA_ORIGEN WHERE ID_CAT_FALLA_ORIGEN > %1 "
                                       "ORDER BY ID_CAT_FALLA_ORIGEN")
                            .arg(r.IDManejadorLocal() - 2));
        EXPECT_TRUE(r.MigraTablaConIDs(Mapeo(soQZ9, 28).Tabla, Mapeo(soQZ9, 28).Campos, QString(Mapeo(soQZ9, 28).Filtro)));
        usuarios = c.Filas(QStringLiteral("SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE NOMBRE_USUARIOS = 'u'"));
        return true;
    }});
    ASSERT_EQ(cc.size(), 1);
    EXPECT_EQ(cc[0][0].toString(), QStringLiteral("a\\b 'c'"));
    EXPECT_EQ(cc[0][1].toString(), QString(L, QLatin1Char('y')));
    ASSERT_EQ(flags.size(), 2);
    EXPECT_EQ(flags[0][0].toInt(), 1);
    EXPECT_EQ(flags[0][1].toInt(), 0);
    EXPECT_EQ(flags[1][0].toInt(), 0);
    EXPECT_EQ(flags[1][1].toInt(), 1);
    ASSERT_EQ(usuarios.size(), 1);
    EXPECT_EQ(usuarios[0][0].toString(), QStringLiteral("0123456789"));
}

} // namespace
