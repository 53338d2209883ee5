// The column value rules: fixed-value tokens, relation lookups, durations, source
// lookups and the kardex rule, on rows of a staged source.
#include <gtest/gtest.h>
#include "MigraPrueba.h"
#include "QZError.h"
#include "modDatos.h"

namespace {

// Checks how the migrator turns one source row into target values, mostly through tables of cases.
// A test stages source tables, loads one with ObtieneDatosADO inside a Corre step, and calls
// ValoresDeFila with a mapping of a single field and a row index. That call reads the table loaded
// last, so the load has to come first. Results are collected in the step and compared after the
// run, along with the log lines. The remaining tests cover duration splitting without a database,
// and the reuse or creation of units and classifications in a tools database.
QDateTime Dia(int a, int m, int d, int h = 0, int mi = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi)); }
// A time of the old database: day 0 with that time.
QDateTime Hora(int h, int mi) { return Dia(1899, 12, 30, h, mi); }
// A duration of an Access or SQL Server source: counted from 1980-01-01.
QDateTime Duracion(int h, int mi) { return Dia(1980, 1, 1).addSecs(h * 3600 + mi * 60); }

// The rows in FixedValueTokens are written by position, so a column added or moved here needs the
// same change in both of them.
const QList<TColumnaJet> COLS_FILA{
    {QStringLiteral("TELEFONO_DIRECTO"), TTipoJet::Texto, 20}, {QStringLiteral("EXTENCION"), TTipoJet::Texto, 10},
    {QStringLiteral("CLASIFICACION"), TTipoJet::Entero},       {QStringLiteral("Id_Language"), TTipoJet::Texto, 2},
    {QStringLiteral("CANTIDAD"), TTipoJet::Doble},             {QStringLiteral("COSTO"), TTipoJet::Doble},
    {QStringLiteral("Id_StatusOT"), TTipoJet::Entero},         {QStringLiteral("TaskDuration"), TTipoJet::FechaHora},
    {QStringLiteral("OTDuration"), TTipoJet::FechaHora},       {QStringLiteral("ShutdownDuration"), TTipoJet::FechaHora},
    {QStringLiteral("MadeTime"), TTipoJet::FechaHora},         {QStringLiteral("EndedDate"), TTipoJet::FechaHora},
    {QStringLiteral("EndedTime"), TTipoJet::FechaHora},        {QStringLiteral("MadeDate"), TTipoJet::FechaHora},
    {QStringLiteral("StartedTime"), TTipoJet::FechaHora},      {QStringLiteral("ShutdownEqu"), TTipoJet::SiNo},
    {QStringLiteral("ShutdownOther"), TTipoJet::SiNo},         {QStringLiteral("Id_GroupPermission"), TTipoJet::Entero},
    {QStringLiteral("Administrator"), TTipoJet::SiNo},         {QStringLiteral("NIVEL_MINIMO"), TTipoJet::Doble},
    {QStringLiteral("NIVEL_MAXIMO"), TTipoJet::Doble},         {QStringLiteral("OPTIMO"), TTipoJet::Doble},
    {QStringLiteral("Id_TypeResource"), TTipoJet::Entero},     {QStringLiteral("Id_TypeWarranty"), TTipoJet::Entero},
    {QStringLiteral("Warranty_TimeDurationUnit"), TTipoJet::Texto, 50}};

// One expected value for one token. Some tokens give different results depending on the source
// table or the target column, so both names are part of the case.
struct TCasoToken
{
    const char *token;
    const char *destino;
    // This name is just what the rule gets to see. The data comes from the staged table Fila in
    // every case.
    const char *tablaOrigen;
    int fila;
    // A null QVariant means that the rule must give null, which is checked apart from an empty
    // text.
    QVariant esperado;
    const char *buscaOrigen = "";
};

class Reglas : public TSuiteMigracion<fQZ>
{
protected:
    // Counts whole lines that are equal to the text, leading spaces included, so a test can demand
    // that a message appears exactly once.
    int Lineas(const QString &pustLinea) { return int(C().LineasLog().count(pustLinea)); }
};

TEST_F(Reglas, FixedValueTokens)
{
    // The expected id and the text to look up are taken from the new database itself, so the test
    // does not depend on the catalogue's ids.
    const QList<QVariantList> periodo =
        C().Filas(QStringLiteral("SELECT ID_SIS_ACT_PERIODO, DESC_ACT_PERIODO FROM SIS_ACT_PERIODO ORDER BY 1"));
    // The first row is indexed below, so an empty catalogue has to stop the test here.
    ASSERT_FALSE(periodo.isEmpty());
    TOrigenMinimo o;
    // Row 0 is mostly filled in and row 1 holds the edge cases: nulls, an unknown language, a
    // status without a match and a blank unit text. Row 0 has an end time but no end date, so its
    // FC_HR_TERM must be null. In row 1 both shutdown flags are false, so no shutdown start is
    // expected although the date and time are there.
    o.Tabla(QStringLiteral("Fila"), COLS_FILA,
            {{QStringLiteral("555"), QStringLiteral("12"), 1, QStringLiteral("PT"), 2.5, 4.0, 3, Duracion(2, 45),
              Duracion(0, 0), Duracion(1, 20), Duracion(12000, 7), QVariant(), Hora(9, 0), Dia(2010, 5, 3),
              Hora(8, 15), true, false, 2, true, QVariant(), 5.0, 1.0, 3, 2, periodo[0][1]},
             {QStringLiteral("555"), QVariant(), 7, QStringLiteral("FR"), QVariant(), 4.0, 9, Dia(1899, 12, 30),
              QVariant(), QVariant(), QVariant(), Dia(2010, 5, 4), Hora(17, 30), Dia(2010, 5, 3), Hora(8, 15), false,
              false, 1, false, 1.0, QVariant(), QVariant(), 7, 9, QStringLiteral("  ")}});
    const QDateTime ahora = Dia(2026, 3, 4, 10, 11);
    // The clock is fixed so that the timestamps of the stock levels can be compared exactly. The
    // lambda refers to the local variable, which has to live as long as the clock is used.
    C().Svr.frmModDatos->AsignaReloj([&] { return ahora; });
    // Worked values: the entry cost is 2.5 * 4.0 = 10. The shutdown ends at 8:15 plus 1:20, so at
    // 9:35. A task duration of 2:45 gives 2 and 45, while 12000:07 is cut to 9999 hours and keeps
    // its 7 minutes. A missing operand, as with the phone extension or the quantity of row 1,
    // makes the whole result null. An administrator gets permission group 1 even though the row
    // says group 2.
    const QList<TCasoToken> casos{
        {"TELEFONO_DIRECTO,EXTENCION", "TELEFONO", "Fila", 0, QStringLiteral("555 12")},
        {"TELEFONO_DIRECTO,EXTENCION", "TELEFONO", "Fila", 1, QVariant()},
        {"_Imagenes_Herramientas", "X", "Fila", 0, QStringLiteral("3")},
        {"_Imagenes_Herramientas", "X", "Fila", 1, QVariant()},
        {"_TipoLstImagenes", "X", "CatHerramientas", 0, 2},
        {"_TipoLstImagenes", "X", "CatEmpleados", 0, 5},
        {"_TipoLstImagenes", "X", "Fila", 0, QVariant()},
        {"_QZ_Lenguaje", "ID_SIS_IDIOMA", "Fila", 0, 3},
        {"_QZ_Lenguaje", "ID_SIS_IDIOMA", "Fila", 1, QVariant()},
        {"_CostTotEntDwor", "COSTOT_ENTRADA", "Fila", 0, 10.0, "CANTIDAD,COSTO"},
        {"_CostTotEntDwor", "COSTOT_ENTRADA", "Fila", 1, QVariant(), "CANTIDAD,COSTO"},
        {"Id_StatusOT", "ID_SIS_STATUS_OT", "Fila", 0, 5},
        {"Id_StatusOT", "ID_SIS_STATUS_OT", "Fila", 1, QVariant()},
        {"_HrDurac", "HR_DURAC", "Equ_PlanTasks", 0, 2},
        {"_MnDurac", "MN_DURAC", "Equ_PlanTasks", 0, 45},
        {"_HrDurac", "HR_DURAC", "OT_Master", 0, 0},
        {"_MnDurac", "MN_DURAC", "Hist_OT_Master", 0, 0},
        {"_HrDurac", "HR_DURAC", "History_PlanTask", 1, 0}, // day 0 of an Access source
        {"_HrDurac", "HR_DURAC", "Cat_RH", 0, QVariant()},
        {"_HrDurac1", "HR_DURAC_PARO", "Fila", 0, 1},
        {"_MnDurac1", "MN_DURAC_PARO", "Fila", 0, 20},
        {"_HrDurac1", "HR_DURAC_REAL", "Fila", 0, 9999},
        {"_MnDurac1", "MN_DURAC_REAL", "Fila", 0, 7},
        {"_HrDurac1", "HR_DURAC_REAL", "Fila", 1, QVariant()},
        {"_DtHr", "FC_HR_INICIO", "Fila", 0, Dia(2010, 5, 3, 8, 15)},
        {"_DtHr", "FC_HR_TERM", "Fila", 0, QVariant()},
        {"_DtHr", "FC_HR_TERM", "Fila", 1, Dia(2010, 5, 4, 17, 30)},
        {"_DtHr", "FC_HR_INICIA_PARO", "Fila", 0, Dia(2010, 5, 3, 8, 15)},
        {"_DtHr", "FC_HR_INICIA_PARO", "Fila", 1, QVariant()},
        {"_DtHr", "FC_HR_TERMINA_PARO", "Fila", 0, Dia(2010, 5, 3, 9, 35)},
        {"_BuscaIdPorTexto", "ID_SIS_ACT_PERIODO", "Warranty", 0, periodo[0][0].toLongLong()},
        {"_BuscaIdPorTexto", "ID_SIS_ACT_PERIODO", "Warranty", 1, QVariant()},
        {"_BuscaIdPorTexto", "ID_SIS_ACT_PERIODO", "Fila", 0, QVariant()},
        {"_UsuariosGrpo", "ID_USUARIO_GRUPOS_PERMISO", "Users", 0, 1}, // administrator
        {"_UsuariosGrpo", "ID_USUARIO_GRUPOS_PERMISO", "Users", 1, 1}, // group 1
        {"NivelesAlmUnico", "MIN_MANUAL_AUTO", "CatProductos", 0, QVariant()},
        {"NivelesAlmUnico", "MAX_MANUAL_AUTO", "CatProductos", 0, 1},
        {"NivelesAlmUnico", "OPT_DT_ACTUALIZADO", "CatProductos", 0, ahora},
        {"NivelesAlmUnico", "MIN_DT_ACTUALIZADO", "CatProductos", 1, ahora},
        {"_SisIdRecutipo", "ID_SIS_RECU_TIPO", "Consumo", 0, 2},
        {"_SisIdRecutipo", "ID_SIS_RECU_TIPO", "Consumo", 1, QVariant()},
        {"_SisGarantiaTipo", "ID_SIS_GARANTIA_TIPO", "Warranty", 0, 1},
        {"_SisGarantiaTipo", "ID_SIS_GARANTIA_TIPO", "Warranty", 1, QVariant()},
        // file tokens of a row without a file, or of a picture of unknown bytes
        {"_Miniatura", "MINIATURA", "Fila", 0, QVariant()},
        {"_Ico_Adjunto", "ICONO", "Fila", 0, QVariant()},
        {"_Tipo_Archivo", "ARCH_ORIGEN", "Fila", 0, QVariant()},
        {"_Nombre_Adjunto", "NOMBRE", "Fila", 0, QVariant()},
        {"_Tamanio_Archivo", "TAMANIO", "Fila", 0, 0},
        {"R", "TIPO", "Fila", 0, QStringLiteral("R")},
        {"NULL", "ID_X", "Fila", 0, QStringLiteral("NULL")}};
    QList<QVariant> obtenidos;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        QString error;
        // The table is loaded once, and the cases then pick their row by index.
        EXPECT_TRUE(r.DataADO()->ObtieneDatosADO(QStringLiteral("Fila"), error, {}));
        for (const TCasoToken &c : casos) {
            // The table name changes per case while the loaded data stays the same. With
            // Equ_PlanTasks, for example, _HrDurac reads TaskDuration, and with OT_Master it reads
            // OTDuration.
            const TMigraTablas t{QLatin1String(c.tablaOrigen), QLatin1String("DESTINO"), "", true, 0, false,
                                 TClaseMigraTablas::Otra};
            // The source name _ValorFijo marks a field whose value comes from the token, not from
            // a column of that name. The initializer goes by position, so the token has to stay in
            // its place after the two empty members.
            const TMigraCampos campo{QLatin1String("_ValorFijo"), QLatin1String(c.destino), false,
                                     QLatin1String(c.buscaOrigen), {}, {}, QLatin1String(c.token),
                                     false, false, false, false, false};
            // The span covers the local field and is valid for this call alone. If the list came
            // back empty, value(0) would give a null QVariant, so the results stay aligned with
            // the cases.
            obtenidos.append(r.ValoresDeFila(t, std::span<const TMigraCampos>(&campo, 1), c.fila).value(0));
        }
        return true;
    }});
    // Both lists are walked with the same index, so their sizes must agree first.
    ASSERT_EQ(obtenidos.size(), casos.size());
    for (qsizetype i = 0; i < casos.size(); ++i) {
        const QVariant &e = casos[i].esperado, &v = obtenidos[i];
        const QString donde = QStringLiteral("%1 -> %2, row %3").arg(QLatin1String(casos[i].token),
                                                                     QLatin1String(casos[i].destino)).arg(casos[i].fila);
        // Null is tested first because a null QVariant also turns into an empty text and would
        // pass the comparison of strings. Dates are compared as dates. The rest is compared as
        // text, so that an int, a qint64 or a double of the same value count as equal.
        if (e.isNull())
            EXPECT_TRUE(v.isNull()) << donde.toStdString() << ": " << v.toString().toStdString();
        else if (e.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(v.toDateTime(), e.toDateTime()) << donde.toStdString() << ": " << v.typeName();
        else
            EXPECT_EQ(v.toString(), e.toString()) << donde.toStdString();
    }
    // Two cases, hours and minutes, read this long duration from row 0, yet the message is
    // expected once. Record numbers in the log start at 1.
    EXPECT_EQ(Lineas(QStringLiteral("          La duración MadeTime del registro #1 es de 12000 horas; se guardan 9999.")),
              1);
}

// Lookups of column V (text) through relation rows of Id_X; old 5 became 50.
const QList<TColumnaJet> COLS_BUSCA{{QStringLiteral("V"), TTipoJet::Texto, 10},
                                    {QStringLiteral("Pr_parent"), TTipoJet::Texto, 10}};

// One lookup with its field flags and all it should cause: the value, whether a line is logged and
// whether the row is to be skipped.
struct TCasoBusca
{
    const char *valor;
    bool puedeNulo, ignoraMenosUnoYCero, ceroNulo;
    QVariant esperado;
    bool log, omitida;
    // The value is staged in both columns, so this name alone decides whether the case runs as a
    // plain lookup or as one on Pr_parent.
    const char *campo = "V";
};

TEST_F(Reglas, RelationLookups)
{
    // An id without a relation gives null and a log line, and the row is skipped too when the
    // field may not be null. A blank gives null silently, even in a field that may not be null.
    // The flag that ignores -1 and 0 silences both, while the one that turns zero into null leaves
    // -1 to be reported. For Pr_parent, -1 becomes 0 and an unknown parent gives null without a
    // line or a skipped row.
    const QList<TCasoBusca> casos{
        {"5", true, false, false, 50, false, false},
        {"7", true, false, false, QVariant(), true, false},
        {"  ", true, false, false, QVariant(), false, false},
        {"-1", true, true, false, QVariant(), false, false},
        {"0", true, true, false, QVariant(), false, false},
        {"0", true, false, true, QVariant(), false, false},
        {"-1", true, false, true, QVariant(), true, false},
        {"7", false, false, false, QVariant(), true, true},
        {"  ", false, false, false, QVariant(), false, false},
        {"-1", false, false, false, 0, false, false, "Pr_parent"},
        {"7", false, false, false, QVariant(), false, false, "Pr_parent"}};
    QList<QVariantList> filas;
    for (const TCasoBusca &c : casos)
        filas.append({QString::fromLatin1(c.valor), QString::fromLatin1(c.valor)});
    TOrigenMinimo o;
    o.Tabla(QStringLiteral("Busca"), COLS_BUSCA, filas);
    QList<QVariant> valores;
    QList<bool> omitidas;
    QList<int> lineas;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // This is the relation that the lookups can find, so 5 gives 50 and 7 has no match.
        r.AgregaRelacion(QStringLiteral("Id_X"), 5, QStringLiteral("ID_X"), 50);
        QString error;
        EXPECT_TRUE(r.DataADO()->ObtieneDatosADO(QStringLiteral("Busca"), error, {}));
        const TMigraTablas t{QLatin1String("Busca"), QLatin1String("DESTINO"), "", true, 0, false,
                             TClaseMigraTablas::Otra};
        for (qsizetype i = 0; i < casos.size(); ++i) {
            const TCasoBusca &c = casos[i];
            // The order of the last two flags is the reverse of that in TCasoBusca: here
            // zero-as-null comes before the one that ignores -1 and 0.
            const TMigraCampos campo{QLatin1String(c.campo), QLatin1String("ID_X"), false, QLatin1String("Id_X"),
                                     QLatin1String("ID_X"), QLatin1String(c.campo), {}, false, c.puedeNulo, false,
                                     c.ceroNulo, c.ignoraMenosUnoYCero};
            // The log grows over all the cases, so the lines of one case are the difference in
            // size around its call.
            const int antes = int(C().LineasLog().size());
            valores.append(r.ValoresDeFila(t, std::span<const TMigraCampos>(&campo, 1), int(i)).value(0));
            // The flag has to be read right after the call, since it speaks of the last row
            // evaluated. The case after the skipped one expects it to be false again.
            omitidas.append(r.FilaOmitida());
            lineas.append(int(C().LineasLog().size()) - antes);
        }
        return true;
    }});
    ASSERT_EQ(valores.size(), casos.size());
    for (qsizetype i = 0; i < casos.size(); ++i) {
        EXPECT_EQ(valores[i].toString(), casos[i].esperado.toString()) << i;
        // The text comparison above cannot tell null from an empty text, so nullness is compared
        // on its own.
        EXPECT_EQ(valores[i].isNull(), casos[i].esperado.isNull()) << i;
        EXPECT_EQ(omitidas[i], casos[i].omitida) << i;
        EXPECT_EQ(lineas[i], casos[i].log ? 1 : 0) << i;
    }
    const QStringList l = C().LineasLog();
    // The record number is the row index plus one: the second case is #2 and the eighth, whose
    // field may not be null, is #8.
    EXPECT_TRUE(l.contains(QStringLiteral("          El campo V=7 del registro #2 no tiene correspondencia Id_X-ID_X por "
                                          "lo que se pondrá su valor en NULO.")));
    EXPECT_TRUE(l.contains(QStringLiteral("          El campo V=7 no tiene correspondencia Id_X-ID_X por lo que el "
                                          "registro #8 no se importará.")));
}

TEST_F(Reglas, SourceLookupsBindTheirValuesAndTheKardexRuleLogsItsFixes)
{
    TOrigenMinimo o;
    // The product name with a quote would end an SQL text literal early, so finding it shows that
    // the value is bound and not pasted into the statement.
    o.Tabla(QStringLiteral("CatProductos"),
            {{QStringLiteral("ID_PRODUCTOS"), TTipoJet::Entero}, {QStringLiteral("PRODUCTO"), TTipoJet::Texto, 50},
             {QStringLiteral("DIAS"), TTipoJet::Entero}},
            {{1, QStringLiteral("Tornillo"), 4}, {2, QStringLiteral("O'Brien"), 6}});
    o.Tabla(QStringLiteral("CatAlmacenes"),
            {{QStringLiteral("ID_ALMACENES"), TTipoJet::Entero}, {QStringLiteral("CLAVE_ALMACEN"), TTipoJet::Texto, 20}},
            {{3, QStringLiteral("ALM-3")}});
    // The three rows are a cost without stock, a negative cost with stock, and a normal row whose
    // cost must pass unchanged.
    o.Tabla(QStringLiteral("Multialmacenes"),
            {{QStringLiteral("ID_PRODUCTOS"), TTipoJet::Entero}, {QStringLiteral("ID_ALMACENES"), TTipoJet::Entero},
             {QStringLiteral("EXISTENCIAS"), TTipoJet::Doble}, {QStringLiteral("COSTO"), TTipoJet::Doble},
             {QStringLiteral("PRODUCTO"), TTipoJet::Texto, 50}},
            {{1, 3, 0.0, 5.0, QStringLiteral("O'Brien")}, {1, 3, 2.0, -2.0, QStringLiteral("x")}, {1, 3, 2.0, 7.5, QString()}});
    // The stock column is named as the second source so that the rule can weigh the cost against
    // it.
    const TMigraCampos costo{QLatin1String("COSTO"), QLatin1String("COSTOT_ENTRADA"), false, QLatin1String("EXISTENCIAS"),
                             {}, {}, {}, false, false, false, false, false};
    // BuscaDiasProcura is a marker in the place of a lookup column. The rule then searches
    // CatProductos for the text in PRODUCTO and returns DIAS.
    const TMigraCampos dias{QLatin1String("PRODUCTO"), QLatin1String("DIAS_PROCURA"), false,
                            QLatin1String("BuscaDiasProcura"), QLatin1String("CatProductos"), QLatin1String("DIAS"), {},
                            false, false, false, false, false};
    const TMigraTablas kardex{QLatin1String("Multialmacenes"), QLatin1String("KARDEX_RPTOS_DWOR"), "", true, 0, false,
                              TClaseMigraTablas::Otra};
    QVariant quote;
    QList<QVariant> costos, diasProc;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // The direct query is tried before the row rules use the same kind of lookup, so a quoting
        // problem shows up here without the mapping around it.
        r.ConsultaValorOrigen(QStringLiteral("CatProductos"), QStringLiteral("PRODUCTO"), QStringLiteral("DIAS"),
                              QStringLiteral("O'Brien"), quote);
        QString error;
        EXPECT_TRUE(r.DataADO()->ObtieneDatosADO(QStringLiteral("Multialmacenes"), error, {}));
        for (int i = 0; i < 3; ++i) {
            costos.append(r.ValoresDeFila(kardex, std::span<const TMigraCampos>(&costo, 1), i).value(0));
            diasProc.append(r.ValoresDeFila(kardex, std::span<const TMigraCampos>(&dias, 1), i).value(0));
        }
        return true;
    }});
    EXPECT_EQ(quote.toInt(), 6);
    // A stock of 0 with a cost of 5 gives 0, a cost of -2 gives 0, and 7.5 with a stock of 2
    // stays.
    EXPECT_EQ(costos, (QList<QVariant>{0, 0, 7.5}));
    EXPECT_EQ(diasProc[0].toInt(), 6);
    // No product is called x, so the lookup gives null and not 0.
    EXPECT_TRUE(diasProc[1].isNull());
    const QStringList l = C().LineasLog();
    // The message names the warehouse and product found through the ids 3 and 1. The product text
    // of the row itself, O'Brien, is not used.
    EXPECT_TRUE(l.contains(QStringLiteral("          La existencia 0 no puede tener un costo de 5, por lo tanto se "
                                          "igualó a cero para ALM-3 - Tornillo")));
    EXPECT_TRUE(l.contains(QStringLiteral("          El costo/existencia -2, por ser un valor negativo se igualó a "
                                          "cero para ALM-3 - Tornillo")));
}

TEST_F(Reglas, ARequestsUserWithARelationKeepsItAndTakesNoId)
{
    TOrigenMinimo o;
    o.Tabla(QStringLiteral("Users"), {{QStringLiteral("Id_User"), TTipoJet::Entero}}, {{1}, {4}});
    // The field is its own key, with a relation from Id_User to ID_USUARIOS, so it can either
    // reuse a mapped id or take the next one.
    const TMigraCampos id{QLatin1String("Id_User"), QLatin1String("ID_USUARIOS"), true, QLatin1String("Id_User"),
                          QLatin1String("ID_USUARIOS"), QLatin1String("Id_User"), {}, false, false, false, false, false};
    const TMigraTablas t{QLatin1String("Users"), QLatin1String("USUARIOS"), "", true, 0, false,
                         TClaseMigraTablas::UsuariosVrb};
    QVariant uno, cuatro;
    int antes = -1, despues = -1;
    C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // User 1 gets its relation before any row is evaluated, while user 4 has none.
        r.Relaciones().Agrega(QStringLiteral("Id_User"), 1, QStringLiteral("ID_USUARIOS"), 1);
        QString error;
        EXPECT_TRUE(r.DataADO()->ObtieneDatosADO(QStringLiteral("Users"), error, {}));
        // The counter starts at a known 7, so the next id to give out is 8.
        r.SetIDManejadorLocal(7);
        uno = r.ValoresDeFila(t, std::span<const TMigraCampos>(&id, 1), 0).value(0);
        // Read between the two rows to show that reusing a mapped id leaves the counter alone.
        antes = r.IDManejadorLocal();
        cuatro = r.ValoresDeFila(t, std::span<const TMigraCampos>(&id, 1), 1).value(0);
        despues = r.IDManejadorLocal();
        return true;
    }});
    EXPECT_EQ(uno.toInt(), 1);
    // User 4 has no relation and is given 7 + 1.
    EXPECT_EQ(cuatro.toInt(), 8);
    EXPECT_EQ(antes, 7);
    EXPECT_EQ(despues, 7); // the counter moves when the row is inserted
    EXPECT_EQ(C().LineasLog().size(), 3); // the frame's lines only
}

TEST(ReglasSinBase, DurationsBoundaryDatesAndLanguages)
{
    // One duration as stored by a provider, in days with the time as a fraction, and the hours and
    // minutes it must split into.
    struct TCaso
    {
        int proveedor;
        TDateTime duracion;
        int horas, minutos;
    };
    const double hora = 1.0 / 24;
    // Access and SQL Server count from day 29221, which is 1980-01-01, and Oracle from 0. So 29221
    // plus 2.5 hours is 2:30 on Access, and 26.25 hours are 26:15 on Oracle. Hours run past a day:
    // one full day gives 24. A plain 0 must give 0:00 on all three and not a negative time.
    const QList<TCaso> casos{{INT_PRV_ADO_SQLSRV, 0.0, 0, 0},
                             {INT_PRV_ADO_ACCESS, 0.0, 0, 0},
                             {INT_PRV_ADO_ORACLE, 0.0, 0, 0},
                             {INT_PRV_ADO_ACCESS, 29221.0 + 2.5 * hora, 2, 30},
                             {INT_PRV_ADO_ORACLE, 26 * hora + hora / 4, 26, 15},
                             {INT_PRV_ADO_SQLSRV, 29221.0 + 1.0, 24, 0}};
    for (const TCaso &c : casos) {
        TMigraBaseDatos r;
        TConnectionParams p;
        p.Proveedor = c.proveedor;
        // The provider sets the base date that is subtracted, so it has to be in place before the
        // split.
        r.SetADOConParams(p);
        // Neither -1 is a valid result, so an output left unwritten fails the comparison.
        int h = -1, m = -1;
        r.DivideDuracion(c.duracion, h, m);
        EXPECT_EQ(h, c.horas) << c.proveedor << " " << c.duracion;
        // An hour is 1/24 of a day, which has no exact binary form, so simply cutting off the
        // fraction could lose a minute.
        EXPECT_EQ(m, c.minutos) << c.proveedor << " " << c.duracion;
    }
    EXPECT_EQ(TMigraBaseDatos::FechaInicialPorProveedor(INT_PRV_ADO_SQLSRV), 29221.0);
    EXPECT_EQ(TMigraBaseDatos::FechaInicialPorProveedor(INT_PRV_ADO_ACCESS), 29221.0);
    EXPECT_EQ(TMigraBaseDatos::FechaInicialPorProveedor(INT_PRV_ADO_ORACLE), 0.0);
    EXPECT_EQ(TMigraBaseDatos::IdIdiomaDeClave(QStringLiteral("EN")), 1);
    EXPECT_EQ(TMigraBaseDatos::IdIdiomaDeClave(QStringLiteral("ES")), 2);
    EXPECT_EQ(TMigraBaseDatos::IdIdiomaDeClave(QStringLiteral("PT")), 3);
    // Language keys are case sensitive, and an unknown key gives 0, which is none of the three
    // ids.
    EXPECT_EQ(TMigraBaseDatos::IdIdiomaDeClave(QStringLiteral("es")), 0);
}

// Units and classifications of a tools database.
using ReglasHerramientas = TSuiteMigracion<fDWO>;

TEST_F(ReglasHerramientas, AUnitIsReusedByItsDescription)
{
    TSinkMensajes sink; // the tools frame tells the user of the rollback
    TCorridaPrueba &c = C();
    TOrigenMinimo o;
    // One description will already exist in the target and the other will not, so both paths run
    // in a single migration.
    o.TablaDeEsquema(soDWOR1, QStringLiteral("CatUnidades"),
                     {{{QStringLiteral("ID_UNIDADES"), 1}, {QStringLiteral("DESCRIPCION"), QStringLiteral("Pieza")}},
                      {{QStringLiteral("ID_UNIDADES"), 2}, {QStringLiteral("DESCRIPCION"), QStringLiteral("Caja")}}});
    // The test relies on this entry being the mapping of CatUnidades, because the relations and
    // counts below are those of the units.
    const TMapeoMigracion &m = Mapeo(soDWOR1, 3);
    qint64 v1 = 0, v2 = 0;
    int piezas = 0, cajas = 0;
    c.Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        QString error;
        // The existing unit has to be in place before the migration runs. Its id 500 is far from
        // the source ids 1 and 2, so a reused row can be told from a copied one.
        r.DatosSvrAsistente()->frmModDatos->EjecutaSQL(
            QStringLiteral("INSERT INTO CAT_UNIDADES_RPTOS_DWOR (ID_CAT_UNIDADES_RPTOS_DWOR, "
                           "DESC_CAT_UNIDADES_RPTOS_DWOR) VALUES (500, 'Pieza')"),
            error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(r.MigraTablaConIDs(m.Tabla, m.Campos, {}));
        // The counts are taken within the step, while the changes of the run are still there to be
        // read.
        piezas = c.Valor(QStringLiteral("SELECT COUNT(*) FROM CAT_UNIDADES_RPTOS_DWOR WHERE "
                                        "DESC_CAT_UNIDADES_RPTOS_DWOR = 'Pieza'")).toInt();
        cajas = c.Valor(QStringLiteral("SELECT COUNT(*) FROM CAT_UNIDADES_RPTOS_DWOR WHERE "
                                       "DESC_CAT_UNIDADES_RPTOS_DWOR = 'Caja'")).toInt();
        // Rows that refer to a unit are converted through these relations, so a reused unit needs
        // one as well. The outputs start at 0, which makes a missing relation fail below.
        r.Relaciones().Busca(QStringLiteral("ID_UNIDADES"), QStringLiteral("ID_CAT_UNIDADES_RPTOS_DWOR"), 1, v1);
        r.Relaciones().Busca(QStringLiteral("ID_UNIDADES"), QStringLiteral("ID_CAT_UNIDADES_RPTOS_DWOR"), 2, v2);
        return true;
    }}, true, soDWOR1);
    EXPECT_EQ(piezas, 1);
    EXPECT_EQ(cajas, 1);
    EXPECT_EQ(v1, 500);
    EXPECT_GT(v2, 0);
    EXPECT_NE(v2, 500);
    // Two units were read but one was inserted, and the reused one is not counted.
    EXPECT_TRUE(c.LineasLog().contains(QStringLiteral("          Se migraron correctamente 1 registros.")));
}

TEST_F(ReglasHerramientas, AMissingClassificationIsCreatedOnceFromTheSource)
{
    TSinkMensajes sink; // the tools frame tells the user of the rollback
    TCorridaPrueba &c = C();
    TOrigenMinimo o;
    // The quote in the description has to survive being read from the source and written to the
    // target.
    o.TablaDeEsquema(soDWOR1, QStringLiteral("CatClasificaciones"),
                     {{{QStringLiteral("ID_CLASIFICACIONES"), 9}, {QStringLiteral("DESCRIPCION"), QStringLiteral("O'Brien")}}});
    int id = 0, otra = 0, falta = 0;
    QString desc;
    qint64 rel = 0;
    c.Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        // Three calls: a classification that exists in the source, the same one for another target
        // table, and an id that the source does not have. The last two must give -1.
        id = r.CreaClasificacionRepuesto(9, QStringLiteral("CAT_REPUESTOS"));
        otra = r.CreaClasificacionRepuesto(9, QStringLiteral("CAT_HERRAMIENTAS"));
        falta = r.CreaClasificacionRepuesto(10, QStringLiteral("CAT_REPUESTOS"));
        // The row is read back by the returned id, which proves that the id belongs to the row
        // just written.
        desc = c.Valor(QStringLiteral("SELECT DESC_CAT_CLASIF1_REPUESTOS FROM CAT_CLASIF1_REPUESTOS WHERE "
                                      "ID_CAT_CLASIF1_REPUESTOS = %1").arg(id)).toString();
        r.Relaciones().Busca(QStringLiteral("ID_CLASIFICACIONES"), QStringLiteral("ID_CAT_CLASIF1_REPUESTOS"), 9, rel);
        return true;
    }}, true, soDWOR1);
    EXPECT_GT(id, 0);
    EXPECT_EQ(desc, QStringLiteral("O'Brien"));
    // Creating the classification also records the relation from the old id 9, so later rows can
    // find it without creating it again.
    EXPECT_EQ(rel, id);
    EXPECT_EQ(otra, -1);
    EXPECT_EQ(falta, -1);
}

} // namespace
