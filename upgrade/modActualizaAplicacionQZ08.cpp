/*
 * Installs a technician permission group under fixed ids and, in a second method, widens one more
 * text column. The group takes id 3 and its permissions ids 71 to 105, so whatever already
 * occupies them has to move first. The order inside pack 8 carries the meaning: the old group
 * leaves id 3, the new group is inserted, old permission rows leave the range, the remaining
 * references to group 3 are redirected, and only then are the technician's permissions written.
 * Until that redirection, id 3 in users and permissions still means the old group. The counters
 * are raised last, from the ids then in use.
 */
#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modActualizaAplicacionTipos.h"
#include "modDatos.h"
#include "modDialectoSQL.h"
#include "modPaquetesQZ.h"

// Main packs 8 and 9: the technician permission group, wider text columns.

namespace {

// The system group that pack 8 brings and the permission ids of its rows.
constexpr qint64 GRUPO_TECNICO = 3;
// The two limits are inclusive and give 105 - 71 + 1 = 35 ids, one for each module from 1 to 35.
// Moving either limit also changes which modules receive a permission row.
constexpr qint64 PRIMER_PERMISO_TECNICO = 71;
constexpr qint64 ULTIMO_PERMISO_TECNICO = 105;
// Ids of the counter rows for groups and for permissions. They serve LeeContador and
// AsignaContadorPaquetes, and also the condition on the counter table at the end of pack 8.
constexpr int FILA_FOLIO_GRUPOS = 86;
constexpr int FILA_FOLIO_PERMISOS = 87;

// One language's wording for a group. The texts are UTF-8 and have to pass through Texto, which
// decodes and quotes them for SQL.
struct TTextoIdioma
{
    int intIdioma;
    const char *chrClave;
    // Null in ARR_CONSULTA, whose loop changes the group's name and leaves the stored description
    // alone.
    const char *chrDescripcion;
};

constexpr TTextoIdioma ARR_CONSULTA[] = {
    {1, "Read-only user", nullptr}, {2, "Solo consulta", nullptr}, {3, "Só consulta", nullptr}};

constexpr TTextoIdioma ARR_TECNICO[] = {{1, "Technician", "Group with permissions of technician."},
                                        {2, "Técnico", "Grupo con permisos de técnico."},
                                        {3, "Técnico", "Grupo com permissão de técnico."}};

// Edit, consult, print, export/import of the technician's module.
struct TBanderas
{
    int intEditar, intConsultar, intImprimir, intExpImp;
};

// Picks the flags by module number: listed modules return from the switch, and the rest fall to
// the two lines after it. Module 17 gives {2, 1, 2, 2}, module 30 gives {0, 2, 2, 2} and module 5
// gives {0, 1, 0, 0}. The member order is also the order of the values in pack 8's insert.
TBanderas BanderasTecnico(int pintModulo)
{
    switch (pintModulo) {
    case 4: case 6: case 8: case 11: case 26: return {2, 1, 0, 0};
    case 7: case 12: case 13: case 14: return {1, 1, 0, 0};
    case 17: return {2, 1, 2, 2};
    case 19: case 24: return {0, 1, 2, 2};
    case 20: case 21: case 22: return {1, 1, 2, 2};
    case 23: return {0, 1, 0, 2};
    case 25: return {2, 1, 0, 2};
    default: break;
    }
    if (pintModulo == 18 || pintModulo >= 27)
        return {0, 2, 2, 2};
    return {0, 1, 0, 0}; // 1, 2, 3, 5, 9, 10, 15, 16
}

QString Texto(const char *pchrTexto) { return QuotedStr(QString::fromUtf8(pchrTexto)); }

} // namespace

void TdmModActualizaAplicacion::AplicaPaqueteQZ8(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(8))
        return;
    const QString ustGrupos = TabQZ.GetNombreTablas(TTablasQZ::USUARIO_GRUPOS_PERMISO);
    const QString ustPermisos = TabQZ.GetNombreTablas(TTablasQZ::USUARIO_PERMISOS);
    const QString ustIdGrupo = CamposQZ.GetNombreCampos(TCamposQZ::ID_USUARIO_GRUPOS_PERMISO);
    const QString ustIdPermiso = CamposQZ.GetNombreCampos(TCamposQZ::ID_USUARIO_PERMISOS);
    const QString ustIdioma = CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_IDIOMA);
    const QString ustCveGrupo = CamposQZ.GetNombreCampos(TCamposQZ::CVE_USUARIO_GRUPOS_PERMISO);
    const QString ustFolio = CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_TABLA_FOLIOS);
    // The widenings come before the unit and outside the pack's capture: where schema
    // statements commit by themselves they would commit the rows moved before them, and a
    // later failure would move a new technician group away at the next login.
    AmpliaTexto(ustGrupos, ustCveGrupo, 60, 60);
    AmpliaTexto(TabQZ.GetNombreTablas(TTablasQZ::COMENTARIO), CamposQZ.GetNombreCampos(TCamposQZ::DESCL), 3000, 2000);
    AmpliaTexto(TabQZ.GetNombreTablas(TTablasQZ::CAT_PROCED), CamposQZ.GetNombreCampos(TCamposQZ::DESCL_CAT_PROCED),
                3000, 2000);
    AmpliaTexto(TabQZ.GetNombreTablas(TTablasQZ::EQU_ACTIV_H), CamposQZ.GetNombreCampos(TCamposQZ::PROCED), 3000, 2000);
    UnidadPaquete(pustError, [&] {
        // These are updates only, so a language for which group 2 has no row gets none.
        for (const TTextoIdioma &t : ARR_CONSULTA)
            EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = 2 AND %s = %s"),
                                   {ustGrupos, ustCveGrupo, Texto(t.chrClave), ustIdGrupo, ustIdioma,
                                    QString::number(t.intIdioma)}));

        // A former group 3 moves to a group of its own, never below 4.
        TFilasBD grupo3;
        grupo3.Carga(*frmModDatosTemp, FormatoSQL(QStringLiteral("SELECT %s FROM %s WHERE %s = %s"),
                                                  {ustIdioma, ustGrupos, ustIdGrupo, QString::number(GRUPO_TECNICO)}));
        // The group table has a row per language, so k counts rows and not groups. Zero means id 3
        // was free, and every later step that depends on g is skipped.
        const qint64 k = grupo3.RecordCount();
        qint64 g = 0;
        if (k > 0) {
            qint64 contador = 0;
            g = LeeContador(FILA_FOLIO_GRUPOS, contador) ? contador + 1 : UltimoId(ustGrupos, ustIdGrupo) + 1;
            // A counter of 2 would propose 3, the very id being vacated. Group 3 exists at this
            // point, so the highest id is at least 3 and the fallback gives at least 4.
            if (g <= GRUPO_TECNICO)
                g = UltimoId(ustGrupos, ustIdGrupo) + 1;
            // One statement moves the rows of every language together, which leaves id 3 empty for
            // the inserts below.
            EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %s"),
                                   {ustGrupos, ustIdGrupo, QString::number(g), ustIdGrupo,
                                    QString::number(GRUPO_TECNICO)}));
            // The k rows share the single id g, yet the counter advances by k: with g = 5 and k =
            // 3 it becomes 8, and ids 6 to 8 stay unused.
            AsignaContadorPaquetes(FILA_FOLIO_GRUPOS, g + k);
        }
        for (const TTextoIdioma &t : ARR_TECNICO)
            EjecutaPaso(FormatoSQL(QStringLiteral("INSERT INTO %s (%s, %s, %s, %s, %s) VALUES (%s, %s, %s, %s, 1)"),
                                   {ustGrupos, ustIdGrupo, ustIdioma, ustCveGrupo,
                                    CamposQZ.GetNombreCampos(TCamposQZ::DESC_USUARIO_GRUPOS_PERMISO),
                                    CamposQZ.GetNombreCampos(TCamposQZ::ES_SISTEMA), QString::number(GRUPO_TECNICO),
                                    QString::number(t.intIdioma), Texto(t.chrClave), Texto(t.chrDescripcion)}));

        // Permission rows in the technician's ids move, in the order read, past the counter
        // and past the technician's ids.
        TFilasBD enRango;
        enRango.Carga(*frmModDatosTemp,
                      FormatoSQL(QStringLiteral("SELECT %s, %s FROM %s WHERE %s >= %s AND %s <= %s"),
                                 {ustIdPermiso, ustIdGrupo, ustPermisos, ustIdPermiso,
                                  QString::number(PRIMER_PERMISO_TECNICO), ustIdPermiso,
                                  QString::number(ULTIMO_PERMISO_TECNICO)}));
        const qint64 m = enRango.RecordCount();
        qint64 p = 0;
        if (m > 0) {
            qint64 contador = 0;
            const qint64 ultimo = UltimoId(ustPermisos, ustIdPermiso);
            p = LeeContador(FILA_FOLIO_PERMISOS, contador) ? contador + 1 : ultimo + 1;
            // A start inside or below the reserved range is pushed past it. With the counter at 80
            // and a highest id of 90, p goes from 81 to 106; with a highest id of 200 it becomes
            // 201.
            if (p <= ULTIMO_PERMISO_TECNICO)
                p = qMax(ultimo, ULTIMO_PERMISO_TECNICO) + 1;
        }
        // Each row is found by its old id and receives p + i. Since p is above 105, a moved row
        // cannot land on an id that a later pass still has to move.
        for (int i = 0; i < m; ++i) {
            // Stays empty unless the row belonged to the old group 3, in which case the same
            // update also changes its group to g.
            QString ustGrupoNuevo;
            if (k > 0 && EnteroBD(enRango.Valor(i, ustIdGrupo)) == GRUPO_TECNICO)
                ustGrupoNuevo = QStringLiteral(", %1 = %2").arg(ustIdGrupo).arg(g);
            EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %s%s WHERE %s = %s"),
                                   {ustPermisos, ustIdPermiso, QString::number(p + i), ustGrupoNuevo, ustIdPermiso,
                                    QString::number(EnteroBD(enRango.Valor(i, ustIdPermiso)))}));
        }
        // Redirects the users and the permission rows outside the range. This has to precede the
        // inserts below, because afterwards group 3 in the permissions would include the
        // technician's own rows.
        if (k > 0)
            for (const QString &ustTabla : {TabQZ.GetNombreTablas(TTablasQZ::USUARIOS), ustPermisos})
                EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %s"),
                                       {ustTabla, ustIdGrupo, QString::number(g), ustIdGrupo,
                                        QString::number(GRUPO_TECNICO)}));
        if (m > 0)
            AsignaContadorPaquetes(FILA_FOLIO_PERMISOS, p + m);

        // The text stops after the opening parenthesis, and the loop appends the values. Its
        // column order must match the arguments there; the user id is NULL because these rows
        // belong to a group.
        const QString ustInsertaPermiso =
            FormatoSQL(QStringLiteral("INSERT INTO %s (%s, %s, %s, %s, %s, %s, %s, %s) VALUES ("),
                       {ustPermisos, ustIdPermiso, CamposQZ.GetNombreCampos(TCamposQZ::ID_USUARIOS), ustIdGrupo,
                        CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_PROGRAMA_MODULOS),
                        CamposQZ.GetNombreCampos(TCamposQZ::PERMITE_EDITAR),
                        CamposQZ.GetNombreCampos(TCamposQZ::PERMITE_CONSULTAR),
                        CamposQZ.GetNombreCampos(TCamposQZ::PERMITE_IMPRIMIR),
                        CamposQZ.GetNombreCampos(TCamposQZ::PERMITE_EXP_IMP)});
        for (qint64 id = PRIMER_PERMISO_TECNICO; id <= ULTIMO_PERMISO_TECNICO; ++id) {
            // Id 71 maps to module 1 and id 105 to module 35.
            const int modulo = int(id - PRIMER_PERMISO_TECNICO + 1);
            const TBanderas b = BanderasTecnico(modulo);
            EjecutaPaso(ustInsertaPermiso
                        + QStringLiteral("%1, NULL, %2, %3, %4, %5, %6, %7)")
                              .arg(id)
                              .arg(GRUPO_TECNICO)
                              .arg(modulo)
                              .arg(b.intEditar)
                              .arg(b.intConsultar)
                              .arg(b.intImprimir)
                              .arg(b.intExpImp));
        }
        // Neither counter stays below the ids in use, the technician's included.
        SubeContadores(QStringLiteral("%1 = %2").arg(ustFolio).arg(FILA_FOLIO_GRUPOS), UltimoId(ustGrupos, ustIdGrupo));
        SubeContadores(QStringLiteral("%1 = %2").arg(ustFolio).arg(FILA_FOLIO_PERMISOS),
                       UltimoId(ustPermisos, ustIdPermiso));
        RegistraPaqueteQZ(8);
    });
}

// Here the widening can sit inside the unit, as the schema part: no rows are moved before it,
// unlike in pack 8, and the registration follows it.
void TdmModActualizaAplicacion::AplicaPaqueteQZ9(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(9))
        return;
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            AmpliaTexto(TabQZ.GetNombreTablas(TTablasQZ::NORUT), CamposQZ.GetNombreCampos(TCamposQZ::DESC_NORUT), 255,
                        255);
        },
        [&] { RegistraPaqueteQZ(9); });
}
