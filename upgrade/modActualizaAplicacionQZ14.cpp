/*
 * Replaces the module catalogue and the permission table in one unit, keeping what existing users
 * and groups were allowed to do. The default rows are fetched and the old permissions are read
 * into memory before the table is emptied, because the new rows are built from that copy. The
 * default matrix goes in first, then the rows of groups other than 1 to 3, then those of users,
 * numbered by one running id that finally feeds a counter. Registering the pack is the last step,
 * so an exception on the way leaves it unregistered.
 */
#include "modActualizaAplicacion.h"
#include <algorithm>
#include "QZError.h"
#include "modDatos.h"
#include "modPaquetesQZ.h"
#include "modScriptsQZ.h"

// Main pack 14: the program modules 36 to 39 and the rebuilt permission table.

namespace {

// Serves both as the value written to counter 76 and as the end of the loop over new modules; with
// a start of 36 that loop gives 39 - 36 + 1 = 4 rows per holder.
constexpr int MODULOS_PACK14 = 39;
// The work-order module, whose edit right the four new modules copy.
constexpr int MODULO_OT = 7;
constexpr int PRIMER_MODULO_NUEVO = 36;
// Copied rows are numbered from here, so the ids carried by the default matrix must stay below 118
// or two rows would share one.
constexpr qint64 PRIMER_ID_COPIADO = 118;

// A value of an old row as the statement carries it; a null stays NULL.
QString TextoValor(const QVariant &pValor)
{
    // Equal ids must give equal text, since holders are matched by comparing strings: " 7 " and
    // "7.0" both become "7", while "1.5" is returned unchanged.
    if (pValor.isNull())
        return QStringLiteral("NULL");
    const QString t = pValor.toString().trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return QString::number(n);
    const double d = t.toDouble(&ok);
    if (ok && d == double(qint64(d)))
        return QString::number(qint64(d));
    return t;
}

// The ids of one column, as text, sorted as text without repeats.
void AgregaOrdenado(QStringList &plstLista, const QString &pustId)
{
    // The order is that of text, not of numbers: "10", "100", "9". It decides which holder
    // receives the lower new ids.
    const auto pos = std::lower_bound(plstLista.begin(), plstLista.end(), pustId);
    if (pos == plstLista.end() || *pos != pustId)
        plstLista.insert(pos, pustId);
}

} // namespace

void TdmModActualizaAplicacion::AplicaPaqueteQZ14(QString &pustError)
{
    // Cleared before the early return, so a pack that is already applied leaves no old error text
    // behind.
    pustError.clear();
    if (PaqueteAplicadoQZ(14))
        return;
    const QString ustModulos = TabQZ.GetNombreTablas(TTablasQZ::SIS_PROGRAMA_MODULOS);
    const QString ustPermisos = TabQZ.GetNombreTablas(TTablasQZ::USUARIO_PERMISOS);
    const QString ustModulo = CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_PROGRAMA_MODULOS);
    const QString ustUsuario = CamposQZ.GetNombreCampos(TCamposQZ::ID_USUARIOS);
    const QString ustGrupo = CamposQZ.GetNombreCampos(TCamposQZ::ID_USUARIO_GRUPOS_PERMISO);
    const QString ustEditar = CamposQZ.GetNombreCampos(TCamposQZ::PERMITE_EDITAR);
    // This order, with the edit right first, is used for the column list of the INSERT and for
    // reading the old values. The matrix rows and the fixed values for the new modules rely on it
    // too.
    const QStringList lstDerechos = {ustEditar, CamposQZ.GetNombreCampos(TCamposQZ::PERMITE_CONSULTAR),
                                     CamposQZ.GetNombreCampos(TCamposQZ::PERMITE_IMPRIMIR),
                                     CamposQZ.GetNombreCampos(TCamposQZ::PERMITE_EXP_IMP)};
    UnidadPaquete(pustError, [&] {
        // The catalogue and the default matrix are those of a new database: the Spanish
        // description under every language.
        const TFilasDatosQZ modulos = FilasDatosQZ3(ustModulos);
        const TFilasDatosQZ matriz = FilasDatosQZ3(ustPermisos);
        EjecutaPaso(QStringLiteral("DELETE FROM ") + ustModulos);
        const QString ustInicioModulos =
            QStringLiteral("INSERT INTO ") + ustModulos + QStringLiteral(" (")
            + QStringList{ustModulo, CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_IDIOMA),
                          CamposQZ.GetNombreCampos(TCamposQZ::DESC_SIS_PROGRAMA_MODULOS),
                          CamposQZ.GetNombreCampos(TCamposQZ::ORDEN_SIS_PROGRAMA_MODULOS),
                          CamposQZ.GetNombreCampos(TCamposQZ::COMENT_SIS_PROGRA_MODULOS)}
                  .join(QStringLiteral(", "))
            + QStringLiteral(") VALUES(");
        // Rows of language 2 are the source and the others are skipped; one such row is written
        // three times, under languages 1, 2 and 3, with the same description and an empty comment.
        for (const QStringList &f : modulos.lstFilas) {
            // *, module, language, description, order, comment
            if (f.value(2) != QLatin1String("2"))
                continue;
            for (int intIdioma = 1; intIdioma <= 3; ++intIdioma)
                EjecutaPaso(ustInicioModulos
                            + QStringList{f.value(1), QString::number(intIdioma), QuotedStr(f.value(3)), f.value(4),
                                          QStringLiteral("'')")}
                                  .join(QStringLiteral(", ")));
        }
        EjecutaPaso(QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = %1 WHERE ID_SIS_TABLA_FOLIOS = 76")
                        .arg(MODULOS_PACK14));

        // Has to be loaded before the DELETE below, as the copies are made from these rows.
        TFilasBD anteriores;
        anteriores.Carga(*frmModDatosTemp, QStringLiteral("SELECT * FROM ") + ustPermisos);
        QStringList lstUsuarios, lstGrupos;
        for (int i = 0; i < anteriores.RecordCount(); ++i) {
            // The user is tested first, so a row naming both holders is listed under its user. A
            // row naming neither puts nobody on a list.
            if (!anteriores.Valor(i, ustUsuario).isNull())
                AgregaOrdenado(lstUsuarios, TextoValor(anteriores.Valor(i, ustUsuario)));
            else if (!anteriores.Valor(i, ustGrupo).isNull())
                AgregaOrdenado(lstGrupos, TextoValor(anteriores.Valor(i, ustGrupo)));
        }

        EjecutaPaso(QStringLiteral("DELETE FROM ") + ustPermisos);
        const QString ustInicio = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) ")
                                      .arg(ustPermisos, CamposQZ.GetNombreCampos(TCamposQZ::ID_USUARIO_PERMISOS),
                                           ustUsuario, ustGrupo, ustModulo, lstDerechos.join(QStringLiteral(", ")));
        for (const QStringList &f : matriz.lstFilas) {
            // *, id, user, group, module, the four rights
            QStringList lstValores = f.mid(1);
            // After dropping the leading mark, position 1 is the user column. It is forced to
            // null, so the default rows belong to groups.
            lstValores[1] = QStringLiteral("null");
            EjecutaPaso(ustInicio + QStringLiteral("VALUES(") + lstValores.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }

        qint64 N = PRIMER_ID_COPIADO;
        // Each holder's rows under new ids, then its four rows of the new modules. Their edit
        // right is the holder's own on the work-order module, 0 without one.
        auto copia = [&](const QString &pustColumna, const QString &pustId, bool pbolUsuario) {
            // One list element that fills two columns, user and group: user 5 gives "5, null" and
            // group 5 gives "null, 5". That is why the module sits at index 2 below and not at 3.
            const QString ustTitular = pbolUsuario ? pustId + QStringLiteral(", null") : QStringLiteral("null, ") + pustId;
            QString ustE = QStringLiteral("0");
            for (int i = 0; i < anteriores.RecordCount(); ++i) {
                const QVariant v = anteriores.Valor(i, pustColumna);
                if (v.isNull() || TextoValor(v) != pustId)
                    continue;
                QStringList lstValores = {QString::number(N), ustTitular, TextoValor(anteriores.Valor(i, ustModulo))};
                for (const QString &d : lstDerechos)
                    lstValores << TextoValor(anteriores.Valor(i, d));
                EjecutaPaso(ustInicio + QStringLiteral("VALUES(") + lstValores.join(QStringLiteral(", ")) + QLatin1Char(')'));
                // N moves on after each insert and is shared by all holders: a first holder with
                // 35 old rows takes 118 to 152, its new modules 153 to 156, and the next holder
                // starts at 157.
                ++N;
                if (lstValores.at(2) == QString::number(MODULO_OT)) {
                    // If a holder has several rows for module 7, the last one read decides the
                    // edit right.
                    const QVariant e = anteriores.Valor(i, ustEditar);
                    ustE = e.isNull() ? QStringLiteral("0") : TextoValor(e);
                }
            }
            for (int m = PRIMER_MODULO_NUEVO; m <= MODULOS_PACK14; ++m) {
                EjecutaPaso(ustInicio + QStringLiteral("VALUES(%1, %2, %3, %4, 2, 2, 2)")
                                            .arg(QString::number(N), ustTitular, QString::number(m), ustE));
                ++N;
            }
        };
        for (const QString &g : lstGrupos) {
            const int intGrupo = g.toInt();
            // The old rows of groups 1 to 3 are dropped on purpose of this test, leaving them with
            // what the matrix inserted. An id that is not an integer converts to 0 and is copied.
            if (intGrupo >= 1 && intGrupo <= 3)
                continue;
            copia(ustGrupo, g, false);
        }
        for (const QString &u : lstUsuarios)
            copia(ustUsuario, u, true);
        AsignaContadorPaquetes(87, N);
        RegistraPaqueteQZ(14);
    });
}
