// The previous generation's schemas against every source name the migration uses,
// and the source fixtures written from them in both forms.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include "MapeosMigracion.h"
#include "QZOrigenPrueba.h"

namespace {

// Turns the Latin-1 names held in the mapping structs into QString, so they can go into string
// lists and be looked up in PALABRAS_ESPECIALES.
QString T(QLatin1String s) { return QString(s); }

// Values of BuscaOrigen that the column check leaves out even when BuscaDestino is empty. The
// lookup is exact in case and is made on the whole value before it is split at commas, which is
// why "ID_PRODUCTOS,ID_ALMACENES" stands here as one entry. An entry added here takes that
// BuscaOrigen out of the check for all four families.
const QSet<QString> PALABRAS_ESPECIALES{QStringLiteral("PAIS"), QStringLiteral("ID_PRODUCTOS,ID_ALMACENES"),
                                        QStringLiteral("CatProductos"), QStringLiteral("BuscaDiasProcura"),
                                        QStringLiteral("SeriesSoporteDetalle"), QStringLiteral("IDIMAGEN"),
                                        QStringLiteral("DivisaPredeterminada"), QStringLiteral("ID_EMPLEADO"),
                                        QStringLiteral("TABLAS_CAT_UNIDADES_HERRAMIENTAS"), QStringLiteral("Id_Images"),
                                        QStringLiteral("Id_Attached")};

// The tables behind the non-routine queries.
QStringList TablasDe(const QString &pustOrigen)
{
    // These two names have to be tested before the prefix below. Both also begin with
    // "NoRutinario" when case is ignored, so in the other order their columns would be searched in
    // the history tables instead of Equ_OtherTaskToDo.
    if (pustOrigen == QLatin1String("NoRutinario_Programado") || pustOrigen == QLatin1String("NORutinario_LongDesc_Prog"))
        return {QStringLiteral("Equ_OtherTaskToDo")};
    // The remaining non-routine queries draw on three tables, and Tiene accepts a column found in
    // any one of them. The first table in the list is also the one named in the failure text.
    if (pustOrigen.startsWith(QLatin1String("NoRutinario"), Qt::CaseInsensitive))
        return {QStringLiteral("History_OtherTask"), QStringLiteral("History_OtherTask_Extra"),
                QStringLiteral("Hist_OT_Detail_OtherTask")};
    // Anything else is taken as the name of a real table and searched alone.
    return {pustOrigen};
}

// Source columns that fix-up steps and value rules read by name.
const QList<QPair<TSistemaOrigen, QStringList>> USOS_FIJOS{
    {soQZ9,
     {"ConexionesExternas.Aplicacion", "Equ_Catalog.Id_Equipment", "Equ_Plan.Id_Equ_Plan", "Equ_Plan.Id_Ruled",
      "Equ_Plan.Id_PlanUnit", "Equ_Plan.Pr_parent", "Equ_Plan.Id_Plan", "Equ_Location.Pr_parent",
      "Equ_Catalog.Id_Parent", "Equ_Catalog.InitialMaintenance", "Equ_Catalog.AutoAverage",
      "Equ_Catalog.Id_Equ_Plan", "Equ_PlanTasks.Id_Task", "Equ_PlanTasks.Id_Equ_Plan",
      "OT_Detail_PlanTask.Id_History_PlanTask", "OT_Detail_PlanTask.Id_History_EquipBuilding",
      "Hist_OT_Detail_PlanTask.Id_History_PlanTask", "Hist_OT_Detail_PlanTask.Id_History_EquipBuilding",
      "Hist_OT_Detail_PlanTask.Status", "Hist_OT_Detail_PlanTask.MadeDate", "History_PlanTask.Id_History_PlanTask",
      "History_PlanTask.Id_Task", "History_EquipBuilding.Id_History_EquipBuilding",
      "History_EquipBuilding.Id_EquipBuilding", "Options.Opt_Group", "Options.Opt_Key", "Options.Id_Language",
      "Options.Opt_Value", "Sis_Fields_Concatena.Id_Field", "Sis_Fields_Concatena.Id_Language",
      "Sis_Fields_Concatena.LabelField", "Sis_Fields_Concatena.OrderField", "Sis_Fields_Concatena.RequiredField",
      "Sis_Fields_Concatena.ObligatoryField", "Sis_Fields_Concatena.ConcatenateField",
      "Sis_Fields_Concatena.Id_Field_Symbols", "Equ_OtherTaskToDo.Id_OtherTaskToDo", "Equ_OtherTaskToDo.Id_OtMaster",
      "Equ_OtherTaskToDo.Id_EquipBuilding", "Equ_OtherTaskToDo.TaskDuration", "History_OtherTask.Id_History_OtherTask",
      "History_OtherTask.Id_OtherTaskToDo", "History_OtherTask.TaskDuration", "History_OtherTask_Extra.Id_OtherTaskToDo",
      "History_OtherTask_Extra.Id_History_OtherTask", "History_OtherTask_Extra.MadeTime",
      "History_OtherTask_Extra.ShutdownDuration", "History_OtherTask_Extra.EndedDate",
      "History_OtherTask_Extra.EndedTime", "History_OtherTask_Extra.StartedTime", "History_OtherTask_Extra.ShutdownEqu",
      "History_OtherTask_Extra.ShutdownOther", "Hist_OT_Detail_OtherTask.MadeDate",
      "Hist_OT_Detail_OtherTask.Id_History_OtherTask", "Equ_PlanTasks.TaskDuration", "History_PlanTask.TaskDuration",
      "OT_Master.OTDuration", "Hist_OT_Master.OTDuration", "OT_Master.Id_StatusOT", "Hist_OT_Master.Id_StatusOT",
      "Cat_VendorExtService.Service_WarrantyDurationUnit", "Warranty.Warranty_TimeDurationUnit",
      "History_Warranty.History_Warranty_TDurationUnit", "Users.Id_GroupPermission", "Users.Administrator",
      "Users.Id_Language", "Consumo.Id_TypeResource", "Warranty.Id_TypeWarranty", "AttachedFiles.PathFile",
      "Images_Equ.Id_Images"}},
    {soKEB2,
     {"LigaExterna", "OPCIONES.ID_OPCION", "OPCIONES.GRUPO", "OPCIONES.CLAVE", "OPCIONES.VALOR",
      "CatClasificaciones.ID_CLASIFICACIONES", "CatClasificaciones.DESCRIPCION", "Movimientos.ID_PRODUCTOS",
      "Movimientos.ID_ALMACENES", "Movimientos.TIPO_MOVIMIENTO", "Movimientos.CANTIDAD_SAL",
      "CatAlmacenes.CLAVE_ALMACEN", "CatAlmacenes.ID_ALMACENES", "CatProductos.PRODUCTO", "CatProductos.ID_PRODUCTOS",
      "CatProductos.NIVEL_MINIMO", "CatProductos.NIVEL_MAXIMO", "CatProductos.OPTIMO", "CatProductos.DIAS_PROCURAMIENTO",
      "Multialmacenes.MINIMO", "Multialmacenes.MAXIMO", "Multialmacenes.OPTIMO", "Multialmacenes.ID_ALMACENES"}},
    {soDWOR1,
     {"ImagenProductos.CLASIFICACION", "Opciones.GRUPO", "Opciones.CLAVE", "Opciones.VALOR",
      "MOVIMIENTOSDETALLE.MONTO", "MOVIMIENTOSDETALLE.ID_DETALLEMOV", "MOVIMIENTOSDETALLE.ID_HERRAMIENTA",
      "MOVIMIENTOSDETALLE.TIPO", "Series.ID_DETALLEMOV", "Series.ID_HERRAMIENTA", "Series.SERIE_DESC",
      "CatEmpleados.TELEFONO_DIRECTO", "CatEmpleados.EXTENCION"}},
    {soVRB9, {"Options.Opt_Group", "Options.Opt_Key", "Options.Id_Language", "Options.Opt_Value", "Users.Id_Language"}}};

// Gathers the mappings the column check walks through for one family: those MapeosFamilia returns
// plus the separate ones added by name below. It stores addresses and copies nothing, so the
// mappings must outlive the returned list.
QList<const TMapeoMigracion *> Mapeos(TSistemaOrigen pFamilia)
{
    QList<const TMapeoMigracion *> r;
    for (const TMapeoMigracion &m : MapeosFamilia(pFamilia))
        r << &m;
    // These mappings are listed by hand. Another separate mapping for this family has to be added
    // here too if MapeosFamilia does not return it, otherwise its source names are never compared
    // with the old schema.
    if (pFamilia == soQZ9)
        r << &MAPEO_ACTUALIZA_EQUIPO << &MAPEO_PADRES_PLANES << &MAPEO_PADRES_LOCALIZACIONES << &MAPEO_PADRES_EQUIPOS
          << &MAPEO_NORUT_COMENTARIOS_PENDIENTES << &MAPEO_NORUT_PENDIENTES_EQUIPOS
          << &MAPEO_NORUT_PENDIENTES_LOCALIZACIONES << &MAPEO_NORUT_COMENTARIOS_HISTORICO
          << &MAPEO_NORUT_HISTORICO_EQUIPOS << &MAPEO_NORUT_HISTORICO_LOCALIZACIONES << &MAPEO_NORUT_EXTRA
          << &MAPEO_NORUT_MEMO << &MAPEO_OPCIONES_QZ << &MAPEO_CAMPOS_CONCATENA;
    if (pFamilia == soVRB9)
        r << &MAPEO_OPCIONES_VRB;
    return r;
}

// Answers true at the first table that has the column, ignoring case. A table the schema does not
// know is skipped, so a wrong table name shows up in the caller as missing columns and not as a
// crash on a null pointer.
bool Tiene(const TEsquemaOrigenPrueba &e, const QStringList &pTablas, const QString &pustColumna)
{
    for (const QString &t : pTablas)
        if (const TTablaOrigenPrueba *x = e.Tabla(t))
            for (const TColumnaJet &c : x->Columnas)
                if (c.ustNombre.compare(pustColumna, Qt::CaseInsensitive) == 0)
                    return true;
    return false;
}

TEST(Esquemas, TheFamiliesHaveTheirTables)
{
    // Expected number of tables for each family. A table added to or removed from an old schema
    // needs its count changed here as well.
    const QList<QPair<TSistemaOrigen, int>> tablas{{soQZ9, 62}, {soKEB2, 15}, {soDWOR1, 10}, {soVRB9, 8}};
    for (const auto &[familia, n] : tablas) {
        const TEsquemaOrigenPrueba e = TEsquemaOrigenPrueba::DeFamilia(familia);
        EXPECT_EQ(e.Tablas.size(), n) << int(familia);
        // Collects the names in a set, which keeps one copy of each. If two tables of a family had
        // the same name, the set would end up smaller than n and the comparison after the loop
        // would fail.
        QSet<QString> nombres;
        for (const TTablaOrigenPrueba &t : e.Tablas) {
            EXPECT_FALSE(t.Columnas.isEmpty()) << t.ustNombre.toStdString();
            nombres << t.ustNombre;
        }
        EXPECT_EQ(nombres.size(), n);
    }
    const TEsquemaOrigenPrueba qz = TEsquemaOrigenPrueba::DeFamilia(soQZ9);
    int imagenes = 0;
    // The flag is added as a number, so the sum is the count of tables marked as picture tables.
    for (const TTablaOrigenPrueba &t : qz.Tablas)
        imagenes += t.bolImagenes;
    EXPECT_EQ(imagenes, 7);
    // Types from the meaning of the columns.
    const QList<QPair<QString, TTipoJet>> tipos{{"Equ_Catalog.Id_Equipment", TTipoJet::Entero},
                                                {"Equ_PlanTasks.MustBeDown", TTipoJet::SiNo},
                                                {"Equ_PlanTasks.TaskDuration", TTipoJet::FechaHora},
                                                {"Equ_Catalog.StartUpDate", TTipoJet::FechaHora},
                                                {"Images_Equ.PhotoNormal", TTipoJet::Binario},
                                                {"Equ_OtherTaskToDo.LongDescription", TTipoJet::Memo},
                                                {"Equ_Catalog.Images", TTipoJet::Memo},
                                                {"Consumo.Cost", TTipoJet::Doble}};
    // Each name is split at its first dot: "Consumo.Cost" gives the table Consumo and the column
    // Cost. The two ASSERT checks stop the test before a null table or an end iterator is
    // dereferenced. The column comparison respects case here, unlike the one in Tiene.
    for (const auto &[nombre, tipo] : tipos) {
        const TTablaOrigenPrueba *t = qz.Tabla(nombre.section(u'.', 0, 0));
        ASSERT_TRUE(t) << nombre.toStdString();
        const auto c = std::find_if(t->Columnas.begin(), t->Columnas.end(),
                                    [&](const TColumnaJet &x) { return x.ustNombre == nombre.section(u'.', 1); });
        ASSERT_NE(c, t->Columnas.end()) << nombre.toStdString();
        EXPECT_EQ(c->tipo, tipo) << nombre.toStdString();
    }
}

// Every source column a mapping copies, translates, joins, filters on or passes to a
// value rule, and every column a fix-up step reads, is in the family's old schema.
TEST(Esquemas, EverySourceNameIsInTheOldSchema)
{
    // Finds column names in a filter by what follows them: a word, optional spaces, then <, > or
    // =, or the upper-case word IN or IS. "Id_Task = 1" yields Id_Task and "UBICACION IN (1,2)"
    // yields UBICACION. Only the name on the left of the operator is captured, so literal values
    // on the right are not mistaken for columns.
    static const QRegularExpression identificador(QStringLiteral("\\b([A-Za-z_][A-Za-z_0-9]*)\\s*(?:[<>=]|IN\\b|IS\\b)"));
    for (TSistemaOrigen familia : {soQZ9, soKEB2, soDWOR1, soVRB9}) {
        const TEsquemaOrigenPrueba e = TEsquemaOrigenPrueba::DeFamilia(familia);
        // Problems are collected for the whole family and reported once at the end, so a single
        // run shows every name that needs attention.
        QStringList faltan;
        for (const TMapeoMigracion *m : Mapeos(familia)) {
            // A mapping may read from a query instead of a table; TablasDe replaces the query name
            // with the tables whose columns it can use.
            const QStringList tablas = TablasDe(T(m->Tabla.TablaOrigen));
            QStringList columnas;
            for (const TMigraCampos &c : m->Campos) {
                // _ValorFijo in CampoOrigen is a marker and not a column, so it must not be
                // searched for.
                if (c.CampoOrigen != QLatin1String("_ValorFijo"))
                    columnas << T(c.CampoOrigen);
                // ValorBusca counts as a source column whenever it is filled, except next to a
                // BuscaOrigen of Id_Images.
                if (!c.ValorBusca.isEmpty() && c.BuscaOrigen != QLatin1String("Id_Images"))
                    columnas << T(c.ValorBusca);
                // BuscaOrigen is read as source columns only when BuscaDestino is empty and the
                // value is not one of the special words. It may hold several columns: "A,B" is
                // checked as A and as B.
                if (!c.BuscaOrigen.isEmpty() && c.BuscaDestino.isEmpty()
                    && !PALABRAS_ESPECIALES.contains(T(c.BuscaOrigen)))
                    columnas << T(c.BuscaOrigen).split(u',');
                // A comma is what tells a list of source columns from a plain initial value;
                // without one, the text is not looked up.
                if (c.ValorInicial.contains(QLatin1Char(',')))
                    columnas << T(c.ValorInicial).split(u',');
                // This marker names no column itself, but a mapping that uses it must have
                // Id_Language in its source tables, so that name is added to the check.
                if (c.ValorInicial == QLatin1String("_QZ_Lenguaje"))
                    columnas << QStringLiteral("Id_Language");
            }
            // One filter can hold several conditions, so every match is taken and each captured
            // name joins the list.
            auto it = identificador.globalMatch(T(m->Filtro));
            while (it.hasNext())
                columnas << it.next().captured(1);
            // A missing column is reported under the first table even when several were searched.
            // For a NoRutinario query outside the two programmed ones, a missing X appears as
            // "History_OtherTask.X" although it was sought in three tables.
            for (const QString &c : columnas)
                if (!Tiene(e, tablas, c))
                    faltan << tablas.first() + QLatin1Char('.') + c;
        }
        // The hand-kept list covers names that no mapping shows. A step that starts reading
        // another source column by name needs an entry in USOS_FIJOS to be covered here.
        for (const auto &[f, usos] : USOS_FIJOS)
            if (f == familia)
                for (const QString &u : usos) {
                    // An entry without a dot, such as "LigaExterna", asks only for the table. With
                    // a dot, the part before it is the table and the rest is the column.
                    if (!u.contains(u'.') ? !e.Tabla(u) : !Tiene(e, {u.section(u'.', 0, 0)}, u.section(u'.', 1)))
                        faltan << u;
                }
        // Several mappings can use the same column, so repeated names are dropped to keep the
        // message short.
        faltan.removeDuplicates();
        EXPECT_TRUE(faltan.isEmpty()) << int(familia) << ": " << faltan.join(QStringLiteral(", ")).toStdString();
    }
}

// One case of the parameterised tests: a source family together with the form in which its fixture
// is written.
struct TCasoFuente
{
    TSistemaOrigen familia;
    TFormaOrigenPrueba forma;
};

// Opens a source fixture through the data module in the form the current case asks for. GoogleTest
// builds a new object for each test and case, so no connection is carried from one to the next.
class Fuentes : public ::testing::TestWithParam<TCasoFuente>
{
protected:
    // Opens the data file (or the picture file) the way the migration does.
    void Abre(const TOrigenPrueba &o, bool pbolImagenes)
    {
        // Works on its own copy of the parameters, because the path of the data file may be
        // replaced below.
        TConnectionParams p = o.Params();
        // In server form the connection goes through the ODBC string and pbolImagenes makes no
        // difference, as data and pictures are reached through the same connection. In file form
        // the picture tables may sit in a second file, which then takes the place of the data
        // file.
        if (GetParam().forma == TFormaOrigenPrueba::Servidor)
            ado.AsignaCadenaODBC(o.CadenaODBC());
        else if (pbolImagenes)
            p.Data_Source = o.ArchivoImagenes();
        QString error;
        ASSERT_TRUE(ado.Abre_BaseDatos(ado.AdoCn, p, error)) << error.toStdString();
    }
    // Shared by Abre and the test body. Calling Abre again points the same AdoCn at the other
    // file, so queries run against whichever file was opened last.
    TdatModDataADO ado;
};

TEST_P(Fuentes, RowCountsMatchTheRowFiles)
{
    // Writes the fixture for this case; its Filas counts are the expected values for what the
    // database returns.
    const TOrigenPrueba o(GetParam().familia, GetParam().forma);
    int conFilas = 0;
    // Two passes, first over the data file and then over the picture file.
    for (bool imagenes : {false, true}) {
        Abre(o, imagenes);
        for (const TTablaOrigenPrueba &t : o.Esquema().Tablas) {
            // Decides whether a table can be queried in this pass. All of them can in server form,
            // or when both paths are the same file; otherwise the table's picture flag has to
            // match the pass. Without this test, Images_Equ would be sought in the data file of
            // the main family.
            const bool aqui = GetParam().forma == TFormaOrigenPrueba::Servidor || o.ArchivoImagenes() == o.Archivo()
                              || t.bolImagenes == imagenes;
            if (!aqui)
                continue;
            QString error;
            const QVariant n = ado.ConsultaDatoADO(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.ustNombre), error);
            EXPECT_TRUE(error.isEmpty()) << t.ustNombre.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(n.toInt(), o.Filas(t.ustNombre)) << t.ustNombre.toStdString();
            // Counts tables with rows in the first pass only, since a family kept in one place
            // visits the same tables in both passes.
            conFilas += o.Filas(t.ustNombre) > 0 && !imagenes;
        }
    }
    // Empty tables would pass the comparison as 0 against 0. Asking for more than five filled ones
    // makes sure that real rows were compared.
    EXPECT_GT(conFilas, 5);
}

TEST_P(Fuentes, ValuesComeBackTyped)
{
    const TOrigenPrueba o(GetParam().familia, GetParam().forma);
    Abre(o, false);
    QString error;
    // Each family checks a few known rows of its own fixture, chosen for value kinds that could
    // change on the way through a driver: booleans, times, nulls, pictures, and text with line
    // breaks.
    switch (GetParam().familia) {
    case soQZ9: {
        ASSERT_TRUE(ado.ObtieneDatosADO(QStringLiteral("Equ_PlanTasks"), error, QStringLiteral("Id_Task = 1")))
            << error.toStdString();
        TQZDataSet *d = ado.CargaTablaADO.Datos();
        ASSERT_EQ(d->RecordCount(), 1);
        EXPECT_EQ(d->Valor(QStringLiteral("MustBeDown")), QVariant(true));
        // A duration is stored as a time of day on 1 January 1980, so two and a half hours come
        // back as 1980-01-01 02:30.
        EXPECT_EQ(d->Valor(QStringLiteral("TaskDuration")).toDateTime(), QDateTime(QDate(1980, 1, 1), QTime(2, 30)));
        EXPECT_EQ(d->Valor(QStringLiteral("AttachedFiles")).toString(), QStringLiteral("1,3"));
        // An empty source cell has to come back as null.
        EXPECT_TRUE(d->Valor(QStringLiteral("Images")).isNull());
        // The filter is passed in brackets and with a comparison other than equality, and has to
        // leave exactly three of the rows.
        ASSERT_TRUE(ado.ObtieneDatosADO(QStringLiteral("Equ_Catalog"), error, QStringLiteral("(Id_Equipment < 1000001)")));
        EXPECT_EQ(ado.CargaTablaADO.Datos()->RecordCount(), 3);
        // The picture tables may be in the other file, so the connection is moved before they are
        // read. The Equ_Catalog and Equ_PlanTasks checks must therefore come before this line.
        Abre(o, true);
        // Leading bytes expected among the stored pictures. Each one is noted once however many
        // pictures start with it, so the final count of six means that every one of them began at
        // least one picture in the five tables read.
        const QByteArrayList firmas{"\x89PNG", "\xFF\xD8", "BM", "GIF8", "II*", "\xD7\xCD\xC6\x9A"};
        QByteArrayList halladas;
        for (const char *t : {"Images_Equ", "Images_Loc", "Images_Act", "Images_Emp", "Images_Pro"}) {
            ASSERT_TRUE(ado.ObtieneDatosADO(QString::fromLatin1(t), error, {})) << t;
            // The data set is fetched again after each load, because ObtieneDatosADO fills the
            // same CargaTablaADO for every table.
            for (TQZDataSet *i = ado.CargaTablaADO.Datos(); !i->Eof(); i->Next()) {
                const QByteArray b = i->Valor(QStringLiteral("PhotoNormal")).toByteArray();
                for (const QByteArray &f : firmas)
                    if (b.startsWith(f) && !halladas.contains(f))
                        halladas << f;
            }
        }
        EXPECT_EQ(halladas.size(), 6) << halladas.join(' ').toStdString();
        break;
    }
    case soKEB2:
        // The option is held as text, so the expected value is the string "-1" and not a number.
        EXPECT_EQ(ado.ConsultaDatoADO(QStringLiteral("SELECT VALOR FROM OPCIONES WHERE ID_OPCION = 2"), error),
                  QVariant(QStringLiteral("-1")));
        EXPECT_EQ(ado.ConsultaDatoADO(QStringLiteral("SELECT PREDETERMINADO FROM CatDivisas WHERE ID_DIVISAS = 2"), error),
                  QVariant(true));
        break;
    case soDWOR1:
        EXPECT_EQ(ado.ConsultaDatoADO(QStringLiteral("SELECT COUNT(*) FROM Series WHERE UBICACION IN (1,2)"), error).toInt(), 2);
        break;
    case soVRB9:
        // The line break inside the comment has to survive both the writing of the fixture and the
        // reading through the driver.
        EXPECT_EQ(ado.ConsultaDatoADO(QStringLiteral("SELECT Comments FROM Request_Status WHERE Id_Req_Status = 2"), error),
                  QVariant(QStringLiteral("En proceso\nasignada")));
        EXPECT_EQ(ado.ConsultaDatoADO(QStringLiteral("SELECT Status_dt FROM Request_Status WHERE Id_Req_Status = 1"), error)
                      .toDateTime(),
                  QDateTime(QDate(2009, 3, 1), QTime(8, 0)));
        break;
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// Builds the readable part of the test name, such as "InventarioAccess". The enum value is used
// directly as the array index, so the four words must stay in the numeric order of TSistemaOrigen,
// and a fifth family needs a fifth word. GoogleTest requires the names to be unique and free of
// spaces and punctuation.
std::string NombreCaso(const ::testing::TestParamInfo<TCasoFuente> &i)
{
    static const char *const familias[] = {"Principal", "Inventario", "Herramientas", "Solicitudes"};
    return std::string(familias[i.param.familia]) + (i.param.forma == TFormaOrigenPrueba::Servidor ? "Servidor" : "Access");
}

// Four families in two forms give eight cases, each of which runs both Fuentes tests. A new family
// needs two more entries here.
INSTANTIATE_TEST_SUITE_P(
    CuatroFamilias, Fuentes,
    ::testing::Values(TCasoFuente{soQZ9, TFormaOrigenPrueba::Preparada}, TCasoFuente{soQZ9, TFormaOrigenPrueba::Servidor},
                      TCasoFuente{soKEB2, TFormaOrigenPrueba::Preparada}, TCasoFuente{soKEB2, TFormaOrigenPrueba::Servidor},
                      TCasoFuente{soDWOR1, TFormaOrigenPrueba::Preparada}, TCasoFuente{soDWOR1, TFormaOrigenPrueba::Servidor},
                      TCasoFuente{soVRB9, TFormaOrigenPrueba::Preparada}, TCasoFuente{soVRB9, TFormaOrigenPrueba::Servidor}),
    NombreCaso);

TEST(Fuente, FilesOfTheMainFamily)
{
    const TOrigenPrueba o(soQZ9, TFormaOrigenPrueba::Preparada);
    EXPECT_TRUE(o.Archivo().endsWith(QLatin1String("/planta.Q91")));
    // The picture file's path differs from the data file's in its last character only: planta.Q91
    // goes with planta.Q92.
    EXPECT_EQ(o.ArchivoImagenes(), o.Archivo().chopped(1) + QLatin1Char('2'));
    // The folder name is appended with no separator, so CarpetaRed must return a path that already
    // ends in one.
    const QString docs = o.CarpetaRed() + QStringLiteral("Documentos");
    // This fixture file has two dots in its name, which matters to code that cuts a file name at a
    // dot.
    QFile manual(docs + QStringLiteral("/Planes/manual.bomba.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    EXPECT_EQ(manual.readAll(), QByteArray("%PDF-1.4 manual"));
    EXPECT_EQ(QFileInfo(docs + QStringLiteral("/vacio.txt")).size(), 0);
    // The fixture deliberately has no such file, so that an attachment can point to something that
    // does not exist.
    EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("/no_existe.doc")));
    // The settings go to an INI file in a temporary folder, which keeps the test away from the
    // settings of the machine it runs on.
    QTemporaryDir dir;
    QSettings s(dir.filePath(QStringLiteral("a.ini")), QSettings::IniFormat);
    o.EscribeCarpetaRed(s);
    EXPECT_EQ(s.value(QStringLiteral("Software/QZSoftware/QZ9/Configuration/PathRedApplication")).toString(), o.CarpetaRed());
    EXPECT_TRUE(TOrigenPrueba(soVRB9, TFormaOrigenPrueba::Preparada).Archivo().endsWith(QLatin1String("/Requests.mdb")));
}

TEST(Fuente, AVariantLeavesOutOneMappedColumn)
{
    // The third argument names one column as "Table.Column", and the fixture is written without
    // it.
    const TOrigenPrueba o(soQZ9, TFormaOrigenPrueba::Preparada, QStringLiteral("Cat_ClasifEquipment.Description"));
    TdatModDataADO ado;
    QString error;
    ASSERT_TRUE(ado.Abre_BaseDatos(ado.AdoCn, o.Params(), error)) << error.toStdString();
    ASSERT_TRUE(ado.ObtieneDatosADO(QStringLiteral("Cat_ClasifEquipment"), error, {}));
    TQZDataSet *d = ado.CargaTablaADO.Datos();
    // Only the column is dropped: both rows are still there, and each has a single field left.
    EXPECT_EQ(d->RecordCount(), 2);
    EXPECT_EQ(d->Campos().size(), 1);
}

} // namespace
