/*
 * Brings a database up to main packs 4 to 7, with one method for each pack. Each method empties
 * the error text, leaves at once if its pack is already applied, and reads the current state
 * before it changes anything. Packs 4 to 6 hand UnidadEsquemaYFilas two callables, schema
 * statements first and rows second, while pack 7 touches rows alone and uses UnidadPaquete. The
 * registration of a pack is the last step of its work, so it follows the changes it stands for.
 * The numeric order matters: pack 6 adds a column to the link table that pack 5 creates, and
 * writes pack 5's row if that is absent.
 */
#include "modActualizaAplicacion.h"
#include <QDate>
#include <QSet>
#include "QZError.h"
#include "modActualizaAplicacionTipos.h"
#include "modDatos.h"
#include "modDialectoSQL.h"
#include "modPaquetesQZ.h"

// Main packs 4 to 7: external readings, external sources, attachment ids and
// source identifier type, procedure ids of the activity history.

namespace {

// Width of CONEXIONES_EXTERNAS.CONTRASENIA_CONEXIONES after pack 4.
constexpr int LONG_CONTRASENIA_CONEXIONES = 60;
// The option rows of pack 6, one per language.
const QString USTR_OPCION_PACK6 = QStringLiteral("PACK_0006");

} // namespace

// Pack 4 consists of four independent pieces: two tables, one column and one column width. Each
// has its own flag and only the absent ones are made, so a database that has both tables and the
// column but a password column of 20 characters gets the widening alone.
void TdmModActualizaAplicacion::AplicaPaqueteQZ4(QString &pustError)
{
    // The caller's text is emptied before the early return, so a message left from an earlier call
    // cannot be read as a failure of this pack.
    pustError.clear();
    if (PaqueteAplicadoQZ(4))
        return;
    // This name is a literal here and again in pack 10, which drops the table. The two must stay
    // the same, or pack 10 would leave this table behind.
    const QString ustRelacion = QStringLiteral("LECT_RELACION_EXT");
    const QString ustLecturas = TabQZ.GetNombreTablas(TTablasQZ::LECTURAS_EXTERNAS);
    const QString ustLectura = TabQZ.GetNombreTablas(TTablasQZ::LECTURA);
    const QString ustOrigen = CamposQZ.GetNombreCampos(TCamposQZ::TIPO_ORIGEN);
    const QString ustConexiones = TabQZ.GetNombreTablas(TTablasQZ::CONEXIONES_EXTERNAS);
    const QString ustContrasenia = CamposQZ.GetNombreCampos(TCamposQZ::CONTRASENIA_CONEXIONES);
    const bool bolRelacion = ExisteTablaGuardia(ustRelacion);
    const bool bolLecturas = ExisteTablaGuardia(ustLecturas);
    // Both flags are filled by reference inside the capture below. If the capture fails the method
    // returns, so the false values set here are never taken for real findings.
    bool bolOrigen = false;
    bool bolAncho = false;
    if (!QZCapturaError(pustError, [&] {
            bolOrigen = ExisteColumna(ustLectura, ustOrigen);
            const TColumnaBD c = DefColumna(ustConexiones, ustContrasenia);
            // A column that does not exist counts as too narrow, and one of 60 characters or more
            // passes. The test is "at least", so a column already at 100 is not cut back to 60.
            bolAncho = c.bolExiste && c.intLongitud >= LONG_CONTRASENIA_CONEXIONES;
        }))
        return;
    // With the four pieces in place there is no schema work to do, and the pack is closed through
    // CompletaPaqueteQZ without opening the unit below.
    if (bolRelacion && bolLecturas && bolOrigen && bolAncho) {
        CompletaPaqueteQZ(4, pustError);
        return;
    }
    // Both callables capture the locals by reference, including the flags read above, so they can
    // be used only while this method is running. The row part holds nothing but the registration,
    // because this pack changes no data.
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            // No key list is passed for this table or the next one, and none of their columns
            // carries the true flag that key columns have in packs 5 and 11.
            if (!bolRelacion)
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustRelacion,
                                              ColumnasPaquete({{"ID_EQUIPO", "numeric(9)", false},
                                                               {"ID_CAT_PLAN_UNI", "numeric(9)", false},
                                                               {"ID_EXTERNO", "text(60)", false},
                                                               {"FC_LIGA", "datetime", false},
                                                               {"ULTIMA_ACT_LECT", "numeric(18,2)", false},
                                                               {"ULTIMA_ACT_FC", "datetime", false},
                                                               {"FACT_MULTIPLICA", "numeric(18,4)", false}})));
            if (!bolLecturas)
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustLecturas,
                                              ColumnasPaquete({{"ID_EQUIPO", "numeric(9)", false},
                                                               {"ID_CAT_PLAN_UNI", "numeric(9)", false},
                                                               {"FC_LECT", "datetime", false},
                                                               {"LECT", "numeric(18,2)", false},
                                                               {"ID_EXTERNO", "text(60)", false},
                                                               {"DESC_EXTERNA", "text(200)", false},
                                                               {"TIPO_ORIGEN", "numeric(1)", false}})));
            // The type is the same numeric(1) that TIPO_ORIGEN has in the external readings table
            // above, so a value can be carried from one table to the other.
            if (!bolOrigen)
                EjecutaPaso(AgregaColumnaDialecto(FintCveProveedor, ustLectura,
                                                  {ustOrigen, QStringLiteral("numeric(1)"), false}));
            if (!bolAncho)
                EjecutaPaso(AmpliaTextoDialecto(FintCveProveedor, ustConexiones, ustContrasenia,
                                                LONG_CONTRASENIA_CONEXIONES));
        },
        [&] { RegistraPaqueteQZ(4); });
}

// Pack 5 creates the external sources, their link table and a reading type column, then a counter
// row for the sources. Unlike pack 4, it does not register itself when everything is found in
// place: it just returns, and pack 6 inserts the row.
void TdmModActualizaAplicacion::AplicaPaqueteQZ5(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(5))
        return;
    const QString ustFuentes = TabQZ.GetNombreTablas(TTablasQZ::FUENTES_EXTERNAS);
    const QString ustLiga = TabQZ.GetNombreTablas(TTablasQZ::LIGA_FUENTE_EXT);
    const QString ustEquLect = TabQZ.GetNombreTablas(TTablasQZ::EQU_LECT);
    const QString ustTipoLect = CamposQZ.GetNombreCampos(TCamposQZ::TIPO_LECT_EXT);
    const QString ustId = CamposQZ.GetNombreCampos(TCamposQZ::ID_FUENTES_EXTERNAS);
    const bool bolFuentes = ExisteTablaGuardia(ustFuentes);
    const bool bolLiga = ExisteTablaGuardia(ustLiga);
    // The counter row is probed along with the schema because it too decides whether there is
    // work: tables and column may be complete while bolFolio is still false, and then the unit
    // runs for that row alone.
    bool bolTipoLect = false;
    bool bolFolio = false;
    if (!QZCapturaError(pustError, [&] {
            bolTipoLect = ExisteColumna(ustEquLect, ustTipoLect);
            bolFolio = ExisteFolioTabla(ustFuentes);
        }))
        return;
    // Its row, when missing, is pack 6's to write.
    if (bolFuentes && bolLiga && bolTipoLect && bolFolio)
        return;
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            // The true flag marks the one column that is also named in the key list. The password
            // width repeats the 60 of LONG_CONTRASENIA_CONEXIONES as text, so a change to the
            // constant has to be made here as well.
            if (!bolFuentes)
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustFuentes,
                                              ColumnasPaquete({{"ID_FUENTES_EXTERNAS", "numeric(9)", true},
                                                               {"DESC_FUENTES_EXTERNAS", "text(255)", false},
                                                               {"PROVEEDOR_BD_CONEXIONES", "numeric(4)", false},
                                                               {"SERVIDOR_BD_CONEXIONES", "text(255)", false},
                                                               {"NOMBRE_BD_CONEXIONES", "text(255)", false},
                                                               {"USUARIO_CONEXIONES", "text(20)", false},
                                                               {"CONTRASENIA_CONEXIONES", "text(60)", false},
                                                               {"ES_DISPONIBLE", "numeric(1)", false}}),
                                              {ustId}));
            // This is the base form of the link table. Pack 6 adds the identifier type to it and
            // pack 10 thirteen more columns, so later code must not expect the full set after this
            // pack.
            if (!bolLiga)
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustLiga,
                                              ColumnasPaquete({{"ID_FUENTES_EXTERNAS", "numeric(9)", false},
                                                               {"ID_EQUIPO", "numeric(9)", false},
                                                               {"ID_EQU_PLAN_ACT", "numeric(9)", false},
                                                               {"ID_CAT_PLAN_UNI", "numeric(9)", false},
                                                               {"TABLA_PAGINA", "text(60)", false},
                                                               {"CAMPO_ID_EXTERNO", "text(60)", false},
                                                               {"CAMPO_DT_LECT_MED", "text(60)", false},
                                                               {"CAMPO_LECT_MED", "text(60)", false},
                                                               {"VALOR_ID_EXTERNO", "text(255)", false}})));
            if (!bolTipoLect)
                EjecutaPaso(AgregaColumnaDialecto(FintCveProveedor, ustEquLect,
                                                  {ustTipoLect, QStringLiteral("numeric(1)"), false}));
        },
        [&] {
            // The counter row is data and belongs in the row part, after the table it counts for
            // exists. The flag keeps a repeated run from inserting a second one.
            if (!bolFolio)
                EjecutaPaso(InsertaFolioSQL(92, 999999999, 0, ustFuentes, ustId,
                                            CamposQZ.GetNombreCampos(TCamposQZ::DESC_CONEXIONES_EXTERNAS)));
            RegistraPaqueteQZ(5);
        });
}

// Pack 6 joins one schema change to three kinds of rows: pack 5's own row if absent, the
// attachment counter, and one option row for each language that lacks it.
void TdmModActualizaAplicacion::AplicaPaqueteQZ6(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(6))
        return;
    const QString ustLiga = TabQZ.GetNombreTablas(TTablasQZ::LIGA_FUENTE_EXT);
    const QString ustTipoId = CamposQZ.GetNombreCampos(TCamposQZ::TIPO_ID_EXTERNO);
    const QString ustOpcion = TabQZ.GetNombreTablas(TTablasQZ::OPCION);
    const QString ustIdioma = CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_IDIOMA);
    bool bolTipoId = false;
    QList<int> lstIdiomasFaltan;
    if (!QZCapturaError(pustError, [&] {
            bolTipoId = ExisteColumna(ustLiga, ustTipoId);
            TFilasBD opciones;
            opciones.Carga(*frmModDatosTemp,
                           FormatoSQL(QStringLiteral("SELECT %s FROM %s WHERE %s = %s AND %s = %s"),
                                      {ustIdioma, ustOpcion, CamposQZ.GetNombreCampos(TCamposQZ::OPC_GRUPO),
                                       QuotedStr(USTR_OPCION_PACK6), CamposQZ.GetNombreCampos(TCamposQZ::OPC_LLAVE),
                                       QuotedStr(USTR_OPCION_PACK6)}));
            // A set is enough, since only the presence of a language matters and duplicate option
            // rows collapse. With rows for languages 1 and 3, the loop below leaves just 2 in
            // lstIdiomasFaltan.
            QSet<qint64> presentes;
            for (int i = 0; i < opciones.RecordCount(); ++i)
                presentes.insert(EnteroBD(opciones.Valor(i, ustIdioma)));
            for (int intIdioma = 1; intIdioma <= 3; ++intIdioma)
                if (!presentes.contains(intIdioma))
                    lstIdiomasFaltan.append(intIdioma);
        }))
        return;
    // Both conditions are needed: an existing column with one language still lacking its option
    // row must go through the unit.
    if (bolTipoId && lstIdiomasFaltan.isEmpty()) {
        CompletaPaqueteQZ(6, pustError);
        return;
    }
    const QString ustAdjuntos = TabQZ.GetNombreTablas(TTablasQZ::ADJUNTOS_ANT_DESP);
    const QString ustIdAdjuntos = CamposQZ.GetNombreCampos(TCamposQZ::ID_ADJUNTOS_ANT_DESP);
    // The column first: where schema statements commit by themselves, none of the rows
    // below is committed with it.
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            if (!bolTipoId)
                EjecutaPaso(AgregaColumnaDialecto(FintCveProveedor, ustLiga,
                                                  {ustTipoId, QStringLiteral("numeric(1)"), false}));
        },
        [&] {
            // Pack 5 can end without registering itself, so its row is looked up here and inserted
            // only if no row has that id. It is given a fixed date, not the day of the run.
            TFilasBD pack5;
            pack5.Carga(*frmModDatosTemp, FormatoSQL(QStringLiteral("SELECT * FROM %s WHERE %s = 5"),
                                                     {TabQZ.GetNombreTablas(TTablasQZ::SP_QZ),
                                                      CamposQZ.GetNombreCampos(TCamposQZ::ID_SP_QZ)}));
            if (pack5.RecordCount() == 0)
                InsertaFilaPaqueteQZ(5, QDateATDateTime(QDate(2019, 11, 20)));
            // The attachment counter goes up to the highest id in use, never down.
            const qint64 v = UltimoId(ustAdjuntos, ustIdAdjuntos);
            qint64 u = 0;
            LeeContador(2, u);
            // The counter holds the last id used, as pack 8 also assumes when it takes counter +
            // 1. With a highest id of 120, a counter at 100 becomes 120 and one at 150 stays, so
            // ids already handed out are not given again.
            if (u < v)
                AsignaContadorPaquetes(2, v);
            // Only the languages collected before the unit are written, so existing option rows
            // keep their values. The new rows differ from each other in the language alone.
            for (int intIdioma : lstIdiomasFaltan)
                EjecutaPaso(FormatoSQL(QStringLiteral("INSERT INTO %s (%s, %s, %s, %s) VALUES (%s, %s, %s, %s)"),
                                       {ustOpcion, CamposQZ.GetNombreCampos(TCamposQZ::OPC_GRUPO),
                                        CamposQZ.GetNombreCampos(TCamposQZ::OPC_LLAVE), ustIdioma,
                                        CamposQZ.GetNombreCampos(TCamposQZ::OPC_VALOR), QuotedStr(USTR_OPCION_PACK6),
                                        QuotedStr(USTR_OPCION_PACK6), QString::number(intIdioma),
                                        QuotedStr(QStringLiteral("16"))}));
            RegistraPaqueteQZ(6);
        });
}

// Pack 7 replaces negative procedure ids in the activity history with the procedure of the
// matching plan activity. For example, a history row with procedure -1 and plan activity 40 takes
// procedure 12 if activity 40 has 12.
void TdmModActualizaAplicacion::AplicaPaqueteQZ7(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(7))
        return;
    const QString ustHistoria = TabQZ.GetNombreTablas(TTablasQZ::EQU_ACTIV_H);
    const QString ustIdHistoria = CamposQZ.GetNombreCampos(TCamposQZ::ID_EQU_ACTIV_H);
    const QString ustPlanAct = CamposQZ.GetNombreCampos(TCamposQZ::ID_EQU_PLAN_ACT);
    const QString ustProced = CamposQZ.GetNombreCampos(TCamposQZ::ID_PROCED);
    UnidadPaquete(pustError, [&] {
        TFilasBD historia;
        // In SQL a null procedure does not satisfy "< 0", so history rows with no procedure at all
        // are not read and not changed.
        historia.Carga(*frmModDatosTemp, FormatoSQL(QStringLiteral("SELECT %s, %s FROM %s WHERE %s < 0"),
                                                    {ustIdHistoria, ustPlanAct, ustHistoria, ustProced}));
        for (int i = 0; i < historia.RecordCount(); ++i) {
            // A row without its plan activity, or whose activity has no procedure, stays.
            const QVariant plan = historia.Valor(i, ustPlanAct);
            // The null test comes before EnteroBD, since the value becomes the id searched for in
            // the next query.
            if (plan.isNull())
                continue;
            // The history's ID_EQU_PLAN_ACT is matched against ID_EQU_ACTIV of the activity table.
            // The names differ although they are compared as the same id.
            TFilasBD actividad;
            actividad.Carga(*frmModDatosTemp,
                            FormatoSQL(QStringLiteral("SELECT %s FROM %s WHERE %s = %s"),
                                       {ustProced, TabQZ.GetNombreTablas(TTablasQZ::EQU_ACTIV),
                                        CamposQZ.GetNombreCampos(TCamposQZ::ID_EQU_ACTIV), QString::number(EnteroBD(plan))}));
            // The count is tested first, so row 0 is read only when the query returned one.
            if (actividad.RecordCount() == 0 || actividad.Valor(0, ustProced).isNull())
                continue;
            EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %s"),
                                   {ustHistoria, ustProced, QString::number(EnteroBD(actividad.Valor(0, ustProced))),
                                    ustIdHistoria, QString::number(EnteroBD(historia.Valor(i, ustIdHistoria)))}));
        }
        // Reached also when no history row was negative or when some were passed over, so rows
        // that could not be resolved do not keep the pack open.
        RegistraPaqueteQZ(7);
    });
}
