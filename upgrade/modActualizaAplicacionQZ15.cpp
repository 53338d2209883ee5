/*
 * Brings the schema through two successive packs, creating tables and columns where they are
 * missing and then registering the pack. Both methods hand a schema step and a row step to
 * UnidadEsquemaYFilas, which decides whether the two share one transaction. Because some engines
 * keep schema changes even when a later step fails, the creation steps test for existence first,
 * and a repeated run passes over what is already there. Pack 15 has to come before pack 16, which
 * resizes the USUARIOS.ID_CAT_MO column that pack 15 adds.
 */
#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modActualizaAplicacionTipos.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modPaquetesQZ.h"

// Main packs 15 and 16: work reported from the mobile application, the labour and user
// histories.

namespace {

// Width of USUARIOS.NOMBRE_USUARIOS after pack 15; digits of USUARIOS.ID_CAT_MO after pack 16.
constexpr int LONG_NOMBRE_USUARIOS = 400;
// Also the limit below which pack 16 rewrites the column; a column with more digits is left alone.
constexpr int DIGITOS_ID_CAT_MO = 9;

// "ALTER TABLE T ADD C type", with "null" on SQL Server.
QString AgregaColumnaPaquete(int pintCveProveedor, const QString &pustTabla, const QString &pustColumna,
                             const QString &pustTipo)
{
    // The type goes through TipoDialecto, which throws on an unknown engine or type, so no
    // half-built statement comes back. For "numeric(9)" SQL Server gets "numeric(9) null", Oracle
    // "NUMBER(9)" and MySQL "numeric(9,0)".
    const QString sql = QStringLiteral("ALTER TABLE ") + pustTabla + QStringLiteral(" ADD ") + pustColumna
                        + QLatin1Char(' ') + TipoDialecto(pintCveProveedor, pustTipo);
    return pintCveProveedor == INT_PRV_BD_SQLSRV ? sql + QStringLiteral(" null") : sql;
}

// The integer column set to pintDigitos digits, nullable.
QString CambiaEnteroDialecto(int pintCveProveedor, const QString &pustTabla, const QString &pustColumna,
                             int pintDigitos)
{
    // Translated before the switch, so an engine without a dialect throws here and never reaches
    // the default branch. That branch therefore serves Oracle and the MySQL family, which share
    // the MODIFY form.
    const QString ustTipo = TipoDialecto(pintCveProveedor, QStringLiteral("numeric(%1)").arg(pintDigitos));
    switch (pintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        // SQL Server's ALTER COLUMN restates nullability along with the type, hence the explicit
        // NULL.
        return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3 NULL").arg(pustTabla, pustColumna, ustTipo);
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(pustTabla, pustColumna, ustTipo);
    default: return QStringLiteral("ALTER TABLE %1 MODIFY %2 %3").arg(pustTabla, pustColumna, ustTipo);
    }
}

} // namespace

// Creates the two tables for reported activities and their images, adds the columns that go with
// them, and registers the pack in the row step. Registration comes after the schema on every
// engine, so a schema step that fails leaves the pack open for another run.
void TdmModActualizaAplicacion::AplicaPaqueteQZ15(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(15))
        return;
    // Adds a column if the table lacks it. An existing column is accepted by name alone; its type
    // is not compared with the one asked for.
    auto agrega = [&](TTablasQZ pTabla, TCamposQZ pColumna, const char *pchrTipo) {
        const QString t = TabQZ.GetNombreTablas(pTabla), c = CamposQZ.GetNombreCampos(pColumna);
        if (!ExisteColumna(t, c))
            EjecutaPaso(AgregaColumnaPaquete(FintCveProveedor, t, c, QString::fromLatin1(pchrTipo)));
    };
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            // The third value of an entry marks NOT NULL. Here that is the key and the maintenance
            // type; the other columns accept null, so a row can be stored without its order,
            // equipment or date.
            const QString ustActividad = TabQZ.GetNombreTablas(TTablasQZ::OT_TEMP_ACT);
            if (!ExisteTablaGuardia(ustActividad))
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustActividad,
                                              ColumnasPaquete({{"ID_OT_TEMP_ACT", "numeric(18)", true},
                                                               {"ID_OT_MASTER", "numeric(9)", false},
                                                               {"ID_EQUIPO_H", "numeric(18)", false},
                                                               {"ID_ACTIV_H", "numeric(9)", false},
                                                               {"ID_SIS_MANT_TIPO", "numeric(4)", true},
                                                               {"NUM_FC_PROGRAMADA", "numeric(9)", false},
                                                               {"FC_REALIZADA", "datetime", false},
                                                               {"HIST_USUARIO", "text(400)", false},
                                                               {"FC_CREADA", "datetime", false}}),
                                              {QStringLiteral("ID_OT_TEMP_ACT")}));
            // Repeats the order, equipment, activity, type and programmed date columns of the
            // activity table instead of holding its key, so an image is related to an activity
            // through those values. The blob becomes varbinary(max), BLOB or longblob depending on
            // the engine.
            const QString ustImagenes = TabQZ.GetNombreTablas(TTablasQZ::OT_TEMP_ACT_IMG);
            if (!ExisteTablaGuardia(ustImagenes))
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustImagenes,
                                              ColumnasPaquete({{"ID_OT_TEMP_ACT_IMG", "numeric(18)", true},
                                                               {"ID_OT_MASTER", "numeric(9)", false},
                                                               {"ID_EQUIPO_H", "numeric(18)", false},
                                                               {"ID_ACTIV_H", "numeric(9)", false},
                                                               {"ID_SIS_MANT_TIPO", "numeric(4)", true},
                                                               {"NUM_FC_PROGRAMADA", "numeric(9)", false},
                                                               {"TIPO_IMAGEN", "numeric(1)", false},
                                                               {"IMAGEN", "blob", false},
                                                               {"FC_IMAGEN", "datetime", false}}),
                                              {QStringLiteral("ID_OT_TEMP_ACT_IMG")}));
            agrega(TTablasQZ::LECTURAS_EXTERNAS, TCamposQZ::HIST_USUARIO, "text(400)");
            agrega(TTablasQZ::MEDICIONES_EXTERNAS, TCamposQZ::HIST_USUARIO, "text(400)");
            agrega(TTablasQZ::MEDICIONES_EXTERNAS, TCamposQZ::ID_OT_MASTER, "numeric(9)");
            agrega(TTablasQZ::OT_MASTER, TCamposQZ::ES_QZ_MOBILE, "numeric(1)");
            // Nine digits from the start, which is also the size pack 16 asks for.
            agrega(TTablasQZ::USUARIOS, TCamposQZ::ID_CAT_MO, "numeric(9)");
            AmpliaTexto(TabQZ.GetNombreTablas(TTablasQZ::USUARIOS), CamposQZ.GetNombreCampos(TCamposQZ::NOMBRE_USUARIOS),
                        LONG_NOMBRE_USUARIOS, LONG_NOMBRE_USUARIOS);
            agrega(TTablasQZ::NORUT, TCamposQZ::ES_DOCUMENTADO, "numeric(1)");
        },
        [&] { RegistraPaqueteQZ(15); });
}

// Adds history tables for labour and users, links existing tables to them, and gives both new keys
// a counter. The counters are rows, not schema, so they are inserted in the second step together
// with the registration.
void TdmModActualizaAplicacion::AplicaPaqueteQZ16(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(16))
        return;
    const QString ustFolios = TabQZ.GetNombreTablas(TTablasQZ::SIS_TABLA_FOLIOS);
    const QString ustUsuarios = TabQZ.GetNombreTablas(TTablasQZ::USUARIOS);
    const QString ustCatMO = CamposQZ.GetNombreCampos(TCamposQZ::ID_CAT_MO);
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            const QString ustHistMO = TabQZ.GetNombreTablas(TTablasQZ::CAT_MO_H);
            if (!ExisteTablaGuardia(ustHistMO))
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustHistMO,
                                              ColumnasPaquete({{"ID_CAT_MO_H", "numeric(18)", true},
                                                               {"ID_CAT_MO", "numeric(9)", false},
                                                               {"CONCATENA", "text(400)", false}}),
                                              {QStringLiteral("ID_CAT_MO_H")}));
            const QString ustHistUsuarios = TabQZ.GetNombreTablas(TTablasQZ::USUARIOS_H);
            if (!ExisteTablaGuardia(ustHistUsuarios))
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustHistUsuarios,
                                              ColumnasPaquete({{"ID_USUARIOS_H", "numeric(18)", true},
                                                               {"ID_USUARIOS", "numeric(9)", false},
                                                               {"NOMBRE_USUARIOS", "text(400)", false}}),
                                              {QStringLiteral("ID_USUARIOS_H")}));
            // Created without a key list, so the statement has no primary key clause and the table
            // accepts several rows for the same order, even repeated ones.
            const QString ustResponsables = TabQZ.GetNombreTablas(TTablasQZ::OT_RESPONSABLE_H);
            if (!ExisteTablaGuardia(ustResponsables))
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustResponsables,
                                              ColumnasPaquete({{"ID_OT_MASTER", "numeric(9)", false},
                                                               {"ID_CAT_MO_H", "numeric(18)", false},
                                                               {"DT_TM_ASIGNADO", "datetime", false}})));
            // These links get numeric(18), the size of the ID_CAT_MO_H and ID_USUARIOS_H keys
            // created above; a narrower type could not hold every key value.
            const std::pair<TTablasQZ, TCamposQZ> columnas[] = {
                {TTablasQZ::LECTURA, TCamposQZ::ID_USUARIOS_H},   {TTablasQZ::MEDICION_EQU, TCamposQZ::ID_USUARIOS_H},
                {TTablasQZ::OT_MASTER, TCamposQZ::ID_CAT_MO_H},   {TTablasQZ::OT_NORUT, TCamposQZ::ID_USUARIOS_H},
                {TTablasQZ::OT_RUT, TCamposQZ::ID_USUARIOS_H}};
            for (const auto &[tabla, columna] : columnas) {
                const QString t = TabQZ.GetNombreTablas(tabla), c = CamposQZ.GetNombreCampos(columna);
                if (!ExisteColumna(t, c))
                    EjecutaPaso(AgregaColumnaPaquete(FintCveProveedor, t, c, QStringLiteral("numeric(18)")));
            }
            // Never narrower: a wider labour link stays as it is.
            const TColumnaBD c = DefColumna(ustUsuarios, ustCatMO);
            // Four digits with scale 0 are widened to 9, and exactly 9 digits, as pack 15 leaves
            // them, are set to 9 again without effect. A column of 18 digits, or one with
            // decimals, is not touched, since shrinking it could fail on or damage stored values.
            if (!c.bolExiste || (c.intPrecision <= DIGITOS_ID_CAT_MO && c.intEscala == 0))
                EjecutaPaso(CambiaEnteroDialecto(FintCveProveedor, ustUsuarios, ustCatMO, DIGITOS_ID_CAT_MO));
        },
        [&] {
            SubeContadoresUsuarios();
            const struct
            {
                // Id of the row in the counter table; the other two members name the table and key
                // column which that counter numbers.
                int id;
                TTablasQZ tabla;
                TCamposQZ columna;
            } nuevos[] = {{93, TTablasQZ::CAT_MO_H, TCamposQZ::ID_CAT_MO_H},
                          {94, TTablasQZ::USUARIOS_H, TCamposQZ::ID_USUARIOS_H}};
            for (const auto &n : nuevos) {
                TFilasBD fila;
                fila.Carga(*frmModDatosTemp, QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
                                                 .arg(ustFolios, CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_TABLA_FOLIOS),
                                                      QString::number(n.id)));
                // A counter that already exists is kept with its current value. Resetting it to 0
                // would hand out ids already in use. A new one starts at 0 and may rise to
                // eighteen nines, the largest value a numeric(18) key can hold.
                if (fila.RecordCount() == 0)
                    EjecutaPaso(InsertaFolioSQL(n.id, 999999999999999999LL, 0, TabQZ.GetNombreTablas(n.tabla),
                                                CamposQZ.GetNombreCampos(n.columna), {}));
            }
            // Stays last in the row step: an exception while inserting a counter skips it, and the
            // pack is not recorded as applied.
            RegistraPaqueteQZ(16);
        });
}
