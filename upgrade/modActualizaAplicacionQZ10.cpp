/*
 * Runs pack 10 from a list that pairs each table with the columns it needs, adding those not found
 * one statement at a time. The external measurements table is created between the first and second
 * entries of that list. Ahead of this unit the relation table made by pack 4 is dropped, as a
 * separate step. Raising the user and permission counters and registering the pack form the row
 * part, which comes after the schema part.
 */
#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modActualizaAplicacionTipos.h"
#include "modDatos.h"
#include "modDialectoSQL.h"
#include "modPaquetesQZ.h"

// Main pack 10: geographic position of equipment, measurements from outside platforms,
// user and permission counters. Every table and column is probed, so a database that
// has part of it gets the rest.

void TdmModActualizaAplicacion::AplicaPaqueteQZ10(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(10))
        return;
    // The same literal that pack 4 uses to create the table. The drop depends on the table being
    // there, so a run repeated after a failure further down goes past it.
    const QString ustRelacion = QStringLiteral("LECT_RELACION_EXT");
    // Before the unit and outside the pack's capture.
    if (ExisteTablaGuardia(ustRelacion))
        EjecutaPaso(FormatoSQL(QStringLiteral("DROP TABLE %s"), {ustRelacion}));
    // Oracle and Firebird get numeric(1) for EDO_CORD_GEOG and the other engines numeric(4). The
    // remaining types in the list do not depend on the engine.
    const bool bolGeografia1 = FintCveProveedor == INT_PRV_BD_ORACLE || FintCveProveedor == INT_PRV_BD_FIREBI;
    // The link table must stay first, because the loop recognises it by index 0; new tables go
    // after it. PREVENTIVO and PREVENTIVO_TEMP receive the same column with the same type, so an
    // addition to one belongs in the other too.
    const QList<QPair<QString, QList<TColumnaPaquete>>> columnas = {
        {TabQZ.GetNombreTablas(TTablasQZ::LIGA_FUENTE_EXT),
         ColumnasPaquete({{"ID_TIPO_MEDICION", "numeric(4)", false},
                          {"ES_AUTO", "numeric(1)", false},
                          {"PROXIMA_ACT_FC", "datetime", false},
                          {"PERIODICIDAD", "datetime", false},
                          {"ID_USUARIOS", "numeric(9)", false},
                          {"ES_GRABA_MED_TODAS", "numeric(1)", false},
                          {"ES_GRABA_MED_LIM", "numeric(1)", false},
                          {"ES_GRABA_MED_VARIA", "numeric(1)", false},
                          {"MED_VARIACION", "numeric(4)", false},
                          {"FC_LIGA", "datetime", false},
                          {"ULTIMA_ACT_FC", "datetime", false},
                          {"ULTIMA_ACT_VALOR", "numeric(18,2)", false},
                          {"ES_ALERTA_AUTO", "numeric(1)", false}})},
        {TabQZ.GetNombreTablas(TTablasQZ::MEDICION_EQU),
         ColumnasPaquete(
             {{"TIPO_ORIGEN", "numeric(1)", false}, {"ES_ALERTA_AUTO", "numeric(1)", false}, {"INFO_EXTRA", "text(120)", false}})},
        {TabQZ.GetNombreTablas(TTablasQZ::PREVENTIVO), ColumnasPaquete({{"TIPO_MED_EXT", "numeric(4)", false}})},
        {TabQZ.GetNombreTablas(TTablasQZ::PREVENTIVO_TEMP), ColumnasPaquete({{"TIPO_MED_EXT", "numeric(4)", false}})},
        {TabQZ.GetNombreTablas(TTablasQZ::EQUIPO),
         ColumnasPaquete({{"EDO_CORD_GEOG", bolGeografia1 ? "numeric(1)" : "numeric(4)", false},
                          {"LATITUD_INDIV", "text(20)", false},
                          {"LONGITUD_INDIV", "text(20)", false},
                          {"LATITUD_HEREDA", "text(20)", false},
                          {"LONGITUD_HEREDA", "text(20)", false}})},
    };
    const QString ustMediciones = TabQZ.GetNombreTablas(TTablasQZ::MEDICIONES_EXTERNAS);
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            // Walks by index because the position decides when the measurements table is created.
            // The probes run here, inside the unit, and not beforehand as in pack 4: a link table
            // that has ten of its thirteen columns gets three statements.
            for (int t = 0; t < columnas.size(); ++t) {
                for (const TColumnaPaquete &c : columnas.at(t).second)
                    if (!ExisteColumna(columnas.at(t).first, c.ustNombre))
                        EjecutaPaso(AgregaColumnaDialecto(FintCveProveedor, columnas.at(t).first, c));
                // The staging table comes after the link table, as the columns go.
                if (t == 0 && !ExisteTablaGuardia(ustMediciones))
                    EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustMediciones,
                                                  ColumnasPaquete({{"ID_EQUIPO", "numeric(9)", false},
                                                                   {"ID_EQU_PLAN_ACT", "numeric(9)", false},
                                                                   {"FC_MEDI", "datetime", false},
                                                                   {"MEDI", "numeric(18,2)", false},
                                                                   {"ID_EXTERNO", "text(60)", false},
                                                                   {"DESC_EXTERNA", "text(200)", false},
                                                                   {"TIPO_ORIGEN", "numeric(1)", false}})));
            }
        },
        [&] {
            // The counters are rows, so they are raised after the schema statements and before the
            // registration.
            SubeContadoresUsuarios();
            RegistraPaqueteQZ(10);
        });
}
