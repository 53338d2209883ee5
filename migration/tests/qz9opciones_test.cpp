// Option values and equipment-text settings of the previous generation written into
// the rows of new main databases (embedded Firebird and MariaDB).
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "MapeosMigracion.h"
#include "MigraPrueba.h"
#include "modDatos.h"
#include "modDatosSvrQZComun.h"

namespace {


// Runs migration steps against a new main database and compares the rows they write with known
// source values, on the engines in TMotoresMigracion. A test stages source tables in a
// TOrigenMinimo and passes a step to Corre, which hands it the migrator. The step reads the
// database before or after the migration call and keeps the results in locals, which are asserted
// once Corre has returned. The last test needs no database and checks the weekday conversion that
// the option values go through.
template <typename M>
class Opciones : public TSuiteMigracion<fQZ, M::value>
{
protected:
    // The names are pasted into the SQL text without escaping, so callers must pass literals that
    // hold no quote. Language ids are 1 for EN, 2 for ES and 3 for PT.
    QString Opcion(const char *pGrupo, const char *pLlave, int pintIdioma)
    {
        return TextoCampoQZ(this->C().Valor(
            QStringLiteral("SELECT OPC_VALOR FROM OPCION WHERE OPC_GRUPO = '%1' AND OPC_LLAVE = '%2' AND ID_SIS_IDIOMA = %3")
                .arg(QString::fromLatin1(pGrupo), QString::fromLatin1(pLlave))
                .arg(pintIdioma)));
    }
};
TYPED_TEST_SUITE(Opciones, TMotoresMigracion, TNombreMotorMigracion);

TYPED_TEST(Opciones, SelectedValuesReachTheirLanguageRow)
{
    TOrigenMinimo o;
    const auto fila = [](const char *g, const char *k, const char *l, const QString &v) {
        return QVariantMap{{"Opt_Group", g}, {"Opt_Key", k}, {"Id_Language", l}, {"Opt_Value", v}};
    };
    // The first day of the week differs per language, so a value written to the wrong row shows
    // up. The company name has an ES row alone, which must leave the other two languages
    // untouched.
    o.TablaDeEsquema(soQZ9, QStringLiteral("Options"),
                     {fila("OTConfiguration", "PrimerDiaSemanaInd", "EN", QStringLiteral("3")),
                      fila("OTConfiguration", "PrimerDiaSemanaInd", "PT", QStringLiteral("7")),
                      fila("OTConfiguration", "PrimerDiaSemanaInd", "ES", QStringLiteral("9")),
                      fila("COMPANY", "Name", "ES", QStringLiteral("Mi empresa")),
                      // Not the exact group: no pair takes it.
                      fila("company", "Department", "ES", QStringLiteral("Otro"))});
    bool ok = false;
    QStringList antes, despues;
    // The assertions go by position: 0 to 2 hold the weekday for languages 1 to 3, 3 to 5 the
    // company name for the same languages, 6 the department and 7 the working days.
    const auto lee = [&](QStringList &l) {
        l = {this->Opcion("CONFIGURACION_OT", "OT_DIA_SEMANA", 1), this->Opcion("CONFIGURACION_OT", "OT_DIA_SEMANA", 2),
             this->Opcion("CONFIGURACION_OT", "OT_DIA_SEMANA", 3), this->Opcion("EMPRESA", "NOMBRE_EMPRESA", 1),
             this->Opcion("EMPRESA", "NOMBRE_EMPRESA", 2), this->Opcion("EMPRESA", "NOMBRE_EMPRESA", 3),
             this->Opcion("EMPRESA", "DEPARTAMENTO", 2), this->Opcion("CONFIGURACION", "DIAS_SEMANA_LABORAL", 1)};
    };
    // Both reads happen inside the step, so the difference between them comes from MigraOpciones
    // alone.
    this->C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
        lee(antes);
        ok = r.MigraOpciones(MAPEO_OPCIONES_QZ.Tabla, MAPEO_OPCIONES_QZ.Campos, OPCIONES_QZ);
        lee(despues);
        return true;
    }});
    ASSERT_TRUE(ok);
    // EN had 3, and the conversion turns 3 into 0.
    EXPECT_EQ(despues[0], QStringLiteral("0"));
    EXPECT_EQ(despues[1], QStringLiteral("9")); // outside 1 to 7: kept
    // PT had 7, which becomes 4.
    EXPECT_EQ(despues[2], QStringLiteral("4"));
    EXPECT_EQ(despues[3], antes[3]);
    EXPECT_EQ(despues[4], QStringLiteral("Mi empresa"));
    EXPECT_EQ(despues[5], antes[5]);
    // Pairs whose source row is missing leave the script's value.
    EXPECT_EQ(despues[6], antes[6]);
    EXPECT_EQ(despues[7], antes[7]);
    EXPECT_TRUE(this->C().LineasLog().contains(QStringLiteral("El primer día de la semana 9 no es válido: se conserva.")));
    EXPECT_EQ(this->C().General.value(0), 1);
    EXPECT_EQ(this->C().General.count(1), 1);
}

TYPED_TEST(Opciones, EquipmentTextSettingsOfTheThreeLanguages)
{
    TOrigenMinimo o;
    const auto fila = [](int id, const char *l, const QString &e, const QVariant &req) {
        return QVariantMap{{"Id_Field", id},          {"Id_Language", l},         {"LabelField", e},
                           {"OrderField", 4},         {"RequiredField", req},     {"ObligatoryField", false},
                           {"ConcatenateField", true}, {"Id_Field_Symbols", 0}};
    };
    // The language FR has no place among the three target languages, so two of these rows are
    // expected to arrive. The -1 in RequiredField is a true value written as a number and must end
    // up as 1.
    o.TablaDeEsquema(soQZ9, QStringLiteral("Sis_Fields_Concatena"),
                     {fila(1, "EN", QStringLiteral("Tag QZ9"), -1), fila(1, "FR", QStringLiteral("Étiquette QZ9"), false),
                      fila(2, "ES", QStringLiteral("Marca QZ9"), false)});
    for (bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "failed row" : "all rows");
        bool ok = !falla;
        QList<QVariantList> filas;
        this->C().Corre(o.Params(), {[&](TMigraBaseDatos &r) {
            // The first UPDATE of the table is made to fail, which hits the row with ID 1 and
            // language EN.
            if (falla)
                this->C().Svr.frmModDatos->FallaEnesima(QStringLiteral("^UPDATE SIS_EQU_CONCAT"), 1,
                                                        QStringLiteral("falla inyectada"));
            ok = r.MigraCamposConcatena(MAPEO_CAMPOS_CONCATENA.Tabla, QString(MAPEO_CAMPOS_CONCATENA.Filtro));
            // The labels exist in the source rows alone, so a row that was not migrated is missing
            // from the result. The ordering by ID and language fixes which row each index below
            // means.
            filas = this->C().Filas(QStringLiteral("SELECT ID_SIS_EQU_CONCAT, ID_SIS_IDIOMA, ETIQUETA, ORDEN, ES_REQUERIDO, "
                                                   "ES_CONCATENA FROM SIS_EQU_CONCAT WHERE ETIQUETA IN "
                                                   "('Tag QZ9', 'Marca QZ9', 'Étiquette QZ9') ORDER BY 1, 2"));
            return true;
        }});
        const QStringList log = this->C().LineasLog();
        if (!falla) {
            EXPECT_TRUE(ok);
            ASSERT_EQ(filas.size(), 2);
            EXPECT_EQ(EnteroCampoQZ(filas[0][1]), 1);
            EXPECT_EQ(EnteroCampoQZ(filas[0][3]), 4);
            EXPECT_EQ(EnteroCampoQZ(filas[0][4]), 1);
            EXPECT_EQ(EnteroCampoQZ(filas[0][5]), 1);
            EXPECT_EQ(EnteroCampoQZ(filas[1][0]), 2);
            EXPECT_EQ(EnteroCampoQZ(filas[1][1]), 2);
            EXPECT_EQ(EnteroCampoQZ(filas[1][4]), 0);
            EXPECT_TRUE(log.contains(QStringLiteral("     Migrando la tabla Sis_Fields_Concatena-SIS_EQU_CONCAT...")));
            EXPECT_TRUE(log.contains(QStringLiteral("          Se migraron correctamente 2 registros.")));
        } else {
            // One failed row makes the whole step report failure, even though the rest was
            // written.
            EXPECT_FALSE(ok);
            // The other row still goes.
            ASSERT_EQ(filas.size(), 1);
            EXPECT_EQ(TextoCampoQZ(filas[0][2]), QStringLiteral("Marca QZ9"));
            EXPECT_TRUE(log.contains(QStringLiteral("Error en SIS_EQU_CONCAT: ID 1, LNG: 'EN' (falla inyectada)")))
                << log.join(QLatin1Char('\n')).toStdString();
            // The success line with its count is left out as soon as a row fails.
            EXPECT_FALSE(log.contains(QStringLiteral("          Se migraron correctamente 1 registros.")));
        }
    }
}

TEST(ConvierteDiaSemana, EveryCodeOfTheWeek)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TMigraBaseDatos r;
    // The conversion logs a value it cannot convert, so the log needs a path before the first
    // call. The directory is declared before the migrator and therefore outlives it.
    r.SetRutaArchivoLog(dir.filePath(QStringLiteral("migra.log")));
    // A value outside the week is kept (with a log line).
    const std::pair<int, int> casos[] = {{1, 5}, {2, 6}, {3, 0}, {4, 1}, {5, 2}, {6, 3}, {7, 4}, {0, 0}, {9, 9}};
    // Codes 1 to 7 follow (code + 4) mod 7: 1 gives 5, 3 gives 0 and 7 gives 4. A result of 0 can
    // thus come from code 3 or from a kept 0.
    for (const auto &c : casos)
        EXPECT_EQ(r.ConvierteDiaSemana(c.first), c.second) << c.first;
}

} // namespace
