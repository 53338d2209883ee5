// Fix-up steps of the main family: non-routine tasks and their history, option rows,
// equipment-text settings, root plans, preventives of non-routine jobs and work orders.
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include "MapeosMigracion.h"
#include "QZError.h"
#include "TMigraBaseDatos.h"
#include "TdtmModDatosCliQZComun.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"
#include "modDialectoSQL.h"
#include "modPublicTab.h"

namespace {

// Uses the class name as the translation context, so texts from these free functions are looked up
// beside those of TMigraBaseDatos itself.
QString Tr(const char *pTexto) { return QCoreApplication::translate("TMigraBaseDatos", pTexto); }

// Destination table name of a catalogue entry. The catalogue is a function-local static, built at
// the first call and kept until the program ends, so it does not depend on the global gTablasQZ
// that TCatalogosQZ may create and remove.
QString T(TTablasQZ pTabla)
{
    static const TTab_QZ t;
    return t.GetNombreTablas(pTabla);
}

// Same scheme as T() for column names: it holds its own static catalogue and works whether or not
// gCamposQZ is set.
QString C(TCamposQZ pCampo)
{
    static const TCampos_QZ c;
    return c.GetNombreCampos(pCampo);
}

// "TABLE.COLUMN".
QString TC(TTablasQZ pTabla, TCamposQZ pCampo) { return T(pTabla) + QLatin1Char('.') + C(pCampo); }

// Both LEFT JOINs can multiply a history row: once per detail row, and once per extra row that
// carries its own history id or that belongs to its pending task with a NULL history id.
// QuitaHistoricoRepetido reduces this to one row per history id. The text ends inside the FROM
// clause so that the caller can append " WHERE ...".
const QString SQL_HISTORICO_NORUT = QStringLiteral(
    "SELECT History_OtherTask.Id_History_OtherTask, History_OtherTask.Id_EquipBuilding, "
    "History_OtherTask.Id_RequestedTask, History_OtherTask.IsBuilding, History_OtherTask.Description, "
    "History_OtherTask.LongDescription, History_OtherTask.Id_OtherTaskToDo, History_OtherTask.Priority, "
    "History_OtherTask.TaskDuration, History_OtherTask.MustBeDown, History_OtherTask.ShutdownDays, "
    "History_OtherTask.DateToDo, History_OtherTask.Id_OTType, History_OtherTask.Id_ClasifTask, "
    "History_OtherTask.Id_ClasifTask2, History_OtherTask.CreatedDate, History_OtherTask.CreatedUser, "
    "History_OtherTask.Id_Task_Measure, History_OtherTask.IsMeasure, History_OtherTask.RequestedBy, "
    "History_OtherTask_Extra.StatusTask, History_OtherTask_Extra.ShutdownEqu,  History_OtherTask_Extra.ShutdownOther, "
    "History_OtherTask_Extra.ProductionAffected, History_OtherTask_Extra.Id_TypeShutdown, "
    "History_OtherTask_Extra.Id_FaultType, History_OtherTask_Extra.Id_OriginFault, "
    "History_OtherTask_Extra.ShutdownDescription,  History_OtherTask_Extra.ProcedureDescription, "
    "History_OtherTask.LongDescription, History_OtherTask_Extra.PreventivesList, History_OtherTask_Extra.MadeTime, "
    "History_OtherTask_Extra.ShutdownDuration, History_OtherTask_Extra.EndedDate, History_OtherTask.ClasifTask, "
    "History_OtherTask.ClasifTask2, History_OtherTask.PlanUnit, History_OtherTask.Task_Deleted, "
    "History_OtherTask_Extra.EndedTime, History_OtherTask_Extra.StartedTime, History_OtherTask.DeletedDate, "
    "History_OtherTask.DeletedUser, Hist_OT_Detail_OtherTask.MadeDate FROM ((History_OtherTask LEFT JOIN "
    "Hist_OT_Detail_OtherTask ON ( Hist_OT_Detail_OtherTask.Id_History_OtherTask = "
    "History_OtherTask.Id_History_OtherTask)) LEFT JOIN History_OtherTask_Extra ON "
    "((History_OtherTask_Extra.Id_OtherTaskToDo = History_OtherTask.Id_OtherTaskToDo) AND "
    "(History_OtherTask_Extra.Id_History_OtherTask IS NULL)) OR (History_OtherTask_Extra.Id_History_OtherTask = "
    "History_OtherTask.Id_History_OtherTask))");

// The columns of the history query that come from History_OtherTask_Extra.
const QStringList COLUMNAS_EXTRA{
    QStringLiteral("StatusTask"),          QStringLiteral("ShutdownEqu"),         QStringLiteral("ShutdownOther"),
    QStringLiteral("ProductionAffected"),  QStringLiteral("Id_TypeShutdown"),     QStringLiteral("Id_FaultType"),
    QStringLiteral("Id_OriginFault"),      QStringLiteral("ShutdownDescription"), QStringLiteral("ProcedureDescription"),
    QStringLiteral("PreventivesList"),     QStringLiteral("MadeTime"),            QStringLiteral("ShutdownDuration"),
    QStringLiteral("EndedDate"),           QStringLiteral("EndedTime"),           QStringLiteral("StartedTime")};

// Two NULLs count as equal here, while a NULL first value never equals a non-NULL second one. The
// comparison of extra columns needs this because many of them may be NULL in both rows.
bool MismoValor(const QVariant &a, const QVariant &b) { return (a.isNull() && b.isNull()) || (!a.isNull() && a == b); }

// A whole number of a database value; false for NULL or anything else.
bool Entero(const QVariant &pValor, qint64 &pintNumero)
{
    // A NULL returns before pintNumero is touched, so callers initialise their variable
    // themselves.
    if (pValor.isNull())
        return false;
    bool ok = false;
    pintNumero = TfrmModDatos::EncuentraValReader(pValor).toString().trimmed().toLongLong(&ok);
    if (!ok) {
        // Second chance for numbers that do not read as integer text: a value of "12.0" fails
        // toLongLong, becomes 12.0 as a double and is accepted as 12, whereas "12.5" differs from
        // its truncated value 12 and is rejected.
        const double d = pValor.toDouble(&ok);
        if (ok && d == double(qint64(d)))
            pintNumero = qint64(d);
        else
            ok = false;
    }
    return ok;
}

// Entero with a fallback: NULL, text that is no number and fractional values all give pintOmision.
// The caller's choice of 0 or -1 therefore decides how an unreadable value behaves further on.
qint64 EnteroO(const QVariant &pValor, qint64 pintOmision)
{
    qint64 n = 0;
    return Entero(pValor, n) ? n : pintOmision;
}

// The main catalogues that the client modules read, while a step uses them.
class TCatalogosQZ
{
public:
    TCatalogosQZ()
    {
        // A catalogue is created only when the global is still empty, and the member pointer is
        // set only in that case. It thus doubles as the ownership mark: if the application, or an
        // outer object of this class, already supplied the catalogue, this object leaves it alone.
        if (!gTablasQZ)
            gTablasQZ = FTablas = new TTab_QZ;
        if (!gCamposQZ)
            gCamposQZ = FCampos = new TCampos_QZ;
    }
    ~TCatalogosQZ()
    {
        if (FTablas) {
            // The global is cleared before the delete so that it never points to a destroyed
            // catalogue.
            gTablasQZ = nullptr;
            delete FTablas;
        }
        if (FCampos) {
            gCamposQZ = nullptr;
            delete FCampos;
        }
    }
    // Copying is disabled because two objects holding the same owning pointers would delete the
    // catalogues twice.
    TCatalogosQZ(const TCatalogosQZ &) = delete;
    TCatalogosQZ &operator=(const TCatalogosQZ &) = delete;

private:
    TTab_QZ *FTablas = nullptr;
    TCampos_QZ *FCampos = nullptr;
};

// Rows whose text column is neither NULL nor empty.
bool TieneTexto(const TQZDataSet &d, const QString &pustCampo)
{
    // The NULL test comes first; the text is examined only for a real value.
    const QVariant v = d.Valor(pustCampo);
    return !v.isNull() && !TfrmModDatos::EncuentraValReader(v).toString().isEmpty();
}

} // namespace

// ---- Copy of an open query ----

bool TMigraBaseDatos::CopiaConsulta(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                    const TQZDataSet::TFiltro &pFiltro, bool pbolProgreso)
{
    // Copies the rows of the query open in ConsultaADO through a clone in CargaTablaADO. The query
    // itself stays open, which lets MigraNoRutinarios call this several times in a row to feed
    // different destination tables from the same rows.
    FustError.clear();
    if (pbolProgreso)
        MuestraProgresoGeneral(1);
    TADOQuery &carga = FDataADO->CargaTablaADO;
    carga.Clone(FDataADO->ConsultaADO);
    carga.AsignaFilter(pFiltro);
    // An empty filter function converts to false, so {} means that every row is copied.
    carga.AsignaFiltered(bool(pFiltro));
    // Takes the filter off CargaTablaADO on each way out, including a failed copy or an exception.
    // That query object is shared with the other steps, which would otherwise see only part of
    // their rows.
    struct TQuitaFiltro
    {
        TADOQuery &q;
        ~TQuitaFiltro()
        {
            q.AsignaFilter({});
            q.AsignaFiltered(false);
        }
    } quita{carga};
    // The local id counter starts one below the folio, so a folio of 101 sets it to 100. Tables
    // without a folio, marked by IDTablaDestino 0, start at 0.
    FintIDManejadorLocal = pTabla.IDTablaDestino != 0 ? FDatosSvrAsistente->GetIdFolio(pTabla.IDTablaDestino) - 1 : 0;
    if (!CopiaTabla(pTabla, pCampos))
        return false;
    // Set as soon as the rows are in, before the folio is stored, so that a failure of the folio
    // update still leaves the migration marked as having something to undo.
    FbAlgoQueDeshacer = true;
    // Stores the counter back as the table's folio once the copy is done. After a failed copy this
    // point is not reached and the folio keeps its former value.
    if (pTabla.IDTablaDestino != 0)
        return FDatosSvrAsistente->UpdateIdFolio(pTabla.IDTablaDestino, FintIDManejadorLocal);
    return true;
}

// ---- Non-routine tasks ----

void TMigraBaseDatos::EjecutaDestino(const QString &pustSQL)
{
    // EjecutaSQL reports failure through its text argument; this wrapper turns it into an
    // exception so that a chain of statements stops at the first error. Callers need a handler for
    // EQZError, and FustError still holds the text when they get there.
    FDatosSvrAsistente->frmModDatos->EjecutaSQL(pustSQL, FustError);
    if (!FustError.isEmpty())
        throw EQZError(FustError);
}

// Copies the shutdown and procedure texts of the history rows to the memo table, for rows that
// have at least one of the two. Having no such row is a success, not an error.
bool TMigraBaseDatos::CopiaDescripcionesParo()
{
    const TQZDataSet::TFiltro filtro = [](const TQZDataSet &d) {
        return TieneTexto(d, QStringLiteral("ShutdownDescription")) || TieneTexto(d, QStringLiteral("ProcedureDescription"));
    };
    TADOQuery &consulta = FDataADO->ConsultaADO;
    consulta.AsignaFilter(filtro);
    // The filter is put on the open query only to find out whether any row passes. It has to come
    // off again before returning, because the linking step later clones this same query and needs
    // all its rows.
    consulta.AsignaFiltered(true);
    const bool hay = consulta.Datos() && !consulta.Datos()->IsEmpty();
    consulta.AsignaFilter({});
    consulta.AsignaFiltered(false);
    if (!hay)
        return true;
    // The filter is handed over once more because CopiaConsulta applies it to its own clone, not
    // to ConsultaADO.
    return CopiaConsulta(MAPEO_NORUT_MEMO.Tabla, MAPEO_NORUT_MEMO.Campos, filtro);
}

// The join gives a history row once per extra row of its pending task and per detail row:
// each history row keeps the joined row of its own extra row when it has one, else the first.
int TMigraBaseDatos::QuitaHistoricoRepetido()
{
    QString error;
    // Maps a history id to the values of the extra row that carries that id. They serve as a
    // fingerprint to recognise, among the joined rows, the one built from the history row's own
    // extra row rather than from one of its pending task.
    QHash<qint64, QVariantList> propios;
    if (!FDataADO->ObtieneDatosADO(QStringLiteral("History_OtherTask_Extra"), error,
                                   QStringLiteral("Id_History_OtherTask IS NOT NULL")))
        throw EQZError(error);
    TQZDataSet *extras = FDataADO->CargaTablaADO.Datos();
    for (extras->First(); !extras->Eof(); extras->Next()) {
        qint64 id = 0;
        // If several extra rows share a history id, the first one read is the reference and the
        // others are ignored.
        if (!Entero(extras->Valor(QStringLiteral("Id_History_OtherTask")), id) || propios.contains(id))
            continue;
        // Values are stored in the order of COLUMNAS_EXTRA; the comparison below relies on the
        // same index in both lists.
        QVariantList v;
        for (const QString &c : COLUMNAS_EXTRA)
            v.append(extras->Valor(c));
        propios.insert(id, v);
    }
    // CargaTablaADO was only borrowed for this lookup and is closed here; CopiaConsulta later
    // fills it with a clone of the query.
    FDataADO->CargaTablaADO.Close();

    TQZDataSet *d = FDataADO->ConsultaADO.Datos();
    QHash<qint64, int> elegida; // history id -> the row kept
    QList<int> filas;           // history id's row of every row (0: no id)
    const int n = d->RecordCount();
    d->First();
    // Row numbers count from 1. That leaves the sign free to carry a mark in elegida, which a row
    // number 0 could not do.
    for (int r = 1; r <= n; ++r, d->Next()) {
        qint64 id = 0;
        if (!Entero(d->Valor(QStringLiteral("Id_History_OtherTask")), id)) {
            // Only rows without a readable history id are noted here. They cannot be grouped with
            // others, so all of them are kept.
            filas.append(r);
            continue;
        }
        const auto it = propios.constFind(id);
        // A row is its own when an extra row exists for the id and all columns match it; the loop
        // ends at the first difference.
        bool propia = it != propios.constEnd();
        for (int c = 0; propia && c < COLUMNAS_EXTRA.size(); ++c)
            propia = MismoValor(d->Valor(COLUMNAS_EXTRA.at(c)), it->at(c));
        const auto e = elegida.find(id);
        // A positive number is a provisional choice, a negative one is final. With id 7 in rows 1,
        // 2 and 3 and its own extra row in row 3, the entry goes from 1 to -3, and row 3 is kept.
        // If no row matches, the entry stays at 1. Once negative, later matches change nothing.
        if (e == elegida.end())
            elegida.insert(id, propia ? -r : r);
        else if (propia && *e > 0)
            *e = -r;
    }
    QSet<int> conservadas(filas.begin(), filas.end());
    // The sign has done its work; only the row number matters from here on.
    for (int r : std::as_const(elegida))
        conservadas.insert(std::abs(r));
    int omitidas = 0;
    // Deletes from the last row to the first. Removing a row shifts the numbers of those after it,
    // so going forwards would make the remaining numbers in conservadas point to the wrong rows.
    for (int r = n; r >= 1; --r) {
        if (conservadas.contains(r))
            continue;
        d->AsignaRecNo(r);
        d->Delete();
        ++omitidas;
    }
    if (omitidas > 0)
        EscribeLog(QStringLiteral("          ")
                   + Tr("Se omitieron %1 registros repetidos del histórico de no rutinarios.").arg(omitidas));
    return omitidas;
}

// Runs two phases, equipment and then locations, each made of pending tasks, history, linking and
// clean-up. The order inside a phase matters: linking looks up the new ids of both the pending and
// the history rows, so both must have been copied before it. Errors are logged and reported as
// false, not passed on as exceptions.
bool TMigraBaseDatos::MigraNoRutinarios()
{
    // Pairs the mappings of one phase. The members are references, so the mapping objects have to
    // outlive the array.
    struct TFase
    {
        const TMapeoMigracion &Pendientes;
        const TMapeoMigracion &Historico;
    };
    const TFase fases[] = {{MAPEO_NORUT_PENDIENTES_EQUIPOS, MAPEO_NORUT_HISTORICO_EQUIPOS},
                           {MAPEO_NORUT_PENDIENTES_LOCALIZACIONES, MAPEO_NORUT_HISTORICO_LOCALIZACIONES}};
    // Opens a source query in ConsultaADO and returns its rows. Each call replaces the previous
    // result, so anything still needed from it must be cloned first. A failure without a message
    // gets a generic text, so the log entry is never blank.
    const auto abre = [this](const QString &pustSQL) {
        QString error;
        if (!FDataADO->ConsultaDatosADO(pustSQL, error))
            throw EQZError(error.isEmpty() ? Tr("No se pudo leer la base de datos origen.") : error);
        return FDataADO->ConsultaADO.Datos();
    };
    try {
        for (const TFase &f : fases) {
            // 1. Pending tasks without a work order, their long descriptions first.
            if (abre(QStringLiteral("SELECT * FROM Equ_OtherTaskToDo WHERE ") + QString(f.Pendientes.Filtro))->IsEmpty()) {
                // Nothing to copy, but the overall progress still has to advance for the skipped
                // block.
                MuestraProgresoGeneral(1);
            } else {
                // Passes false so that this extra copy does not advance the overall progress.
                if (!CopiaConsulta(MAPEO_NORUT_COMENTARIOS_PENDIENTES.Tabla, MAPEO_NORUT_COMENTARIOS_PENDIENTES.Campos,
                                   {}, false))
                    return false;
                if (!CopiaConsulta(f.Pendientes.Tabla, f.Pendientes.Campos))
                    return false;
            }
            // 2. History.
            if (abre(SQL_HISTORICO_NORUT + QStringLiteral(" WHERE ") + QString(f.Historico.Filtro))->IsEmpty()) {
                // Stands in for the four copies below, which are skipped together with the linking
                // when the phase has no history.
                MuestraProgresoGeneral(4);
                continue;
            }
            // Must come before the copies: each of them reads this query, and a repeated history
            // row would be inserted repeatedly into every destination table.
            QuitaHistoricoRepetido();
            // The conditions short-circuit, so the first copy that fails ends the step and the
            // later ones do not run.
            if (!CopiaConsulta(MAPEO_NORUT_COMENTARIOS_HISTORICO.Tabla, MAPEO_NORUT_COMENTARIOS_HISTORICO.Campos)
                || !CopiaConsulta(f.Historico.Tabla, f.Historico.Campos)
                || !CopiaConsulta(MAPEO_NORUT_EXTRA.Tabla, MAPEO_NORUT_EXTRA.Campos) || !CopiaDescripcionesParo())
                return false;
            // Saves the history rows in CargaTablaADO, because the next call of abre replaces the
            // contents of ConsultaADO with the pending tasks. LigaHistoricoNoRutinarios expects
            // exactly this arrangement: history in the former, pending tasks in the latter.
            FDataADO->CargaTablaADO.Clone(FDataADO->ConsultaADO);
            abre(QStringLiteral("SELECT * FROM Equ_OtherTaskToDo"));
            LigaHistoricoNoRutinarios();
            FDataADO->CargaTablaADO.Close();

            // History rows left unlinked go, with their extra, memo and comment rows.
            const QString norut = T(TTablasQZ::NORUT), idNorut = C(TCamposQZ::ID_NORUT);
            // After linking, a -111 in this column marks a row that received neither a successor,
            // a pending task, a work order nor an explicit NULL. The same subquery, with the
            // wanted id column filled in, selects the dependants of those rows.
            const QString sinLigar = QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = -111)");
            const QString idComent = C(TCamposQZ::ID_COMENTARIO);
            // Dependent rows have to go before the tasks, because the subquery finds them through
            // the task rows that still carry -111. If the tasks went first, it would return
            // nothing and the dependants would remain. Comment ids that are not positive are left
            // out.
            EjecutaDestino(QStringLiteral("DELETE FROM %1 WHERE %2 > 0 AND %2 IN %3")
                               .arg(T(TTablasQZ::COMENTARIO), idComent,
                                    sinLigar.arg(idComent, norut, C(TCamposQZ::ID_DUPLICA_NO_RUT))));
            for (TTablasQZ hija : {TTablasQZ::NORUT_MEMO, TTablasQZ::NORUT_EXTRA})
                EjecutaDestino(QStringLiteral("DELETE FROM %1 WHERE %2 IN %3")
                                   .arg(T(hija), idNorut, sinLigar.arg(idNorut, norut, C(TCamposQZ::ID_DUPLICA_NO_RUT))));
            EjecutaDestino(QStringLiteral("DELETE FROM %1 WHERE %2 = -111").arg(norut, C(TCamposQZ::ID_DUPLICA_NO_RUT)));
            // Replaces -1 in the shutdown type column by NULL, for all tasks in the table, not
            // just those of this phase.
            EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = -1").arg(norut, C(TCamposQZ::ID_SIS_PARO_TIPO)));
        }
        return true;
    } catch (const EQZError &e) {
        EscribeLog(e.Mensaje());
        return false;
    }
}

// The history rows of each pending task, in the query's order, point to the next one;
// the last one goes to its pending task, to its work order or to nothing.
void TMigraBaseDatos::LigaHistoricoNoRutinarios()
{
    try {
        // The presence of a key tells that the pending task exists; its value may be NULL, meaning
        // that the task has no work order. LigaNoRutinarioPendiente treats the two cases
        // differently.
        QHash<qint64, QVariant> pendientes; // pending task -> its work order
        TQZDataSet *p = FDataADO->ConsultaADO.Datos();
        for (p->First(); !p->Eof(); p->Next()) {
            qint64 id = 0;
            if (Entero(p->Valor(QStringLiteral("Id_OtherTaskToDo")), id))
                pendientes.insert(id, p->Valor(QStringLiteral("Id_OtMaster")));
        }
        // Works on a cursor of its own over the cloned history rows, so moving through them does
        // not disturb the position of CargaTablaADO.
        std::unique_ptr<TQZDataSet> cursor = FDataADO->CargaTablaADO.CreaClon();
        QList<QVariant> tareas;                      // pending task ids in order of first appearance
        QHash<QString, QList<qint64>> grupos;        // its history ids in the query's order
        const int n = cursor->RecordCount();
        MuestraProgresoCiclo(-1, n);
        cursor->First();
        for (int i = 0; i < n; ++i, cursor->Next()) {
            const QVariant tarea = cursor->Valor(QStringLiteral("Id_OtherTaskToDo"));
            // Tasks are grouped by their text. Rows with a NULL task share the empty key, and the
            // same conversion is repeated below to find the group again.
            const QString llave = tarea.isNull() ? QString() : tarea.toString();
            // The test has to precede the append, since grupos[llave] creates the missing entry.
            // This keeps each task once in tareas, in the order in which it first appears.
            if (!grupos.contains(llave))
                tareas.append(tarea);
            grupos[llave].append(EnteroO(cursor->Valor(QStringLiteral("Id_History_OtherTask")), -1));
        }
        const QString norut = T(TTablasQZ::NORUT), idNorut = C(TCamposQZ::ID_NORUT),
                      duplica = C(TCamposQZ::ID_DUPLICA_NO_RUT);
        int i = 0;
        for (const QVariant &tarea : std::as_const(tareas)) {
            const QList<qint64> &h = grupos[tarea.isNull() ? QString() : tarea.toString()];
            // First pass: every history row of the group is tied to the pending task or its work
            // order. The second pass then overwrites the pointer of all but the last. With new
            // history ids 501, 502 and 503 and new pending id 900, all three point to 900 first;
            // afterwards 501 points to 502, 502 to 503, and 503 keeps 900. Swapping the passes
            // would destroy the chain.
            for (qint64 id : h) {
                MuestraProgresoCiclo(++i, n);
                LigaNoRutinarioPendiente(id, tarea, pendientes);
            }
            // The condition k + 1 < size leaves the last row alone and also covers groups with a
            // single row. A pair is linked only if both history rows have a new id.
            for (int k = 0; k + 1 < h.size(); ++k) {
                qint64 a = 0, b = 0;
                if (Relaciones().Busca(QStringLiteral("Id_History_OtherTask"), QStringLiteral("ID_NORUT"), h[k], a)
                    && Relaciones().Busca(QStringLiteral("Id_History_OtherTask"), QStringLiteral("ID_NORUT"), h[k + 1], b))
                    EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5")
                                       .arg(norut, duplica, QString::number(b), idNorut, QString::number(a)));
            }
        }
    } catch (const EQZError &e) {
        EscribeLog(Tr("Error: %1...").arg(e.Mensaje()));
        // Passes the error on so that the caller skips its clean-up; deleting the -111 rows after
        // a partial linking would remove rows that simply had not been reached yet. The database
        // text in FustError takes precedence over the exception's own.
        throw EQZError(FustError.isEmpty() ? e.Mensaje() : FustError);
    }
}

// Decides where one migrated history row points, from the state of its pending task: gone, placed
// on a work order, or still pending.
void TMigraBaseDatos::LigaNoRutinarioPendiente(qint64 pintIdHistorico, const QVariant &pvarIdPendiente,
                                               const QHash<qint64, QVariant> &pPendientes)
{
    qint64 nuevo = 0;
    // History rows and pending tasks end up in the same destination table, so their new ids are
    // told apart by the source key name given to Busca. A history row without a new id was not
    // migrated and there is nothing to update.
    if (!Relaciones().Busca(QStringLiteral("Id_History_OtherTask"), QStringLiteral("ID_NORUT"), pintIdHistorico, nuevo))
        return;
    const QString norut = T(TTablasQZ::NORUT), idNorut = C(TCamposQZ::ID_NORUT),
                  duplica = C(TCamposQZ::ID_DUPLICA_NO_RUT);
    qint64 pendiente = 0;
    const auto it = Entero(pvarIdPendiente, pendiente) ? pPendientes.constFind(pendiente) : pPendientes.constEnd();
    // The pending task no longer exists, or the id is NULL or unreadable: the pointer becomes
    // NULL, which also saves the row from the -111 clean-up.
    if (it == pPendientes.constEnd()) {
        EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = %4").arg(norut, duplica, idNorut,
                                                                                   QString::number(nuevo)));
        return;
    }
    qint64 ot = 0, otNueva = 0;
    if (Entero(*it, ot)) {
        // The task already has a work order, so the history row takes the new order id and drops
        // its pointer. If the order has no new id, the row is left exactly as copied.
        if (Relaciones().Busca(QStringLiteral("Id_OTMaster"), QStringLiteral("ID_OT_MASTER"), ot, otNueva))
            EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 = %3 , %4 = NULL WHERE %5 = %6")
                               .arg(norut, C(TCamposQZ::ID_OT_MASTER), QString::number(otNueva), duplica, idNorut,
                                    QString::number(nuevo)));
        return;
    }
    // The task is still pending and has no order: the history row points to the migrated pending
    // task, provided that one has a new id.
    qint64 nuevoPendiente = 0;
    if (Relaciones().Busca(QStringLiteral("Id_OtherTaskToDo"), QStringLiteral("ID_NORUT"), pendiente, nuevoPendiente))
        EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5")
                           .arg(norut, duplica, QString::number(nuevoPendiente), idNorut, QString::number(nuevo)));
}

// Copies the work order of each order line to its non-routine task, then sets the failure flag on
// the tasks that qualify. It needs the order lines and tasks to be in the destination already. It
// returns true or throws, so callers must handle EQZError rather than look for false.
bool TMigraBaseDatos::ActualizaOTNoRutinarios()
{
    EscribeLog(Tr("Actualizando OT en no rutinarios"));
    try {
        TfrmModDatos *mod = FDatosSvrAsistente->frmModDatos;
        const TFilasLector l = mod->LeeFilas(QStringLiteral("SELECT %1, %2 FROM %3")
                                                 .arg(C(TCamposQZ::ID_OT_MASTER), C(TCamposQZ::ID_NORUT_H),
                                                      T(TTablasQZ::OT_NORUT)),
                                             {});
        MuestraProgresoGeneral(1);
        const int n = int(l.Filas.size());
        MuestraProgresoCiclo(-1, n);
        const QString norut = T(TTablasQZ::NORUT);
        for (int i = 0; i < n; ++i) {
            MuestraProgresoCiclo(i, n);
            const QVariantList &f = l.Filas.at(i);
            qint64 ot = 0, h = 0;
            // Lines without a readable order or task id are passed over, though they still count
            // in the total written to the log.
            if (!Entero(f.value(0), ot) || !Entero(f.value(1), h))
                continue;
            EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5")
                               .arg(norut, C(TCamposQZ::ID_OT_MASTER), QString::number(ot), C(TCamposQZ::ID_NORUT),
                                    QString::number(h)));
        }
        const QString status = C(TCamposQZ::NORUT_STATUS);
        // Runs after the loop and on the whole table: tasks of type 1 whose status is 2, 4 or 5
        // become failures. Other tasks keep the flag they had.
        EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE (%3 = 1) AND (%4 = 2 OR %4 = 4 OR %4 = 5)")
                           .arg(norut, C(TCamposQZ::ES_FALLA), C(TCamposQZ::ID_SIS_TIPO_OT), status));
        EscribeLog(QStringLiteral("          ") + Tr("Se actualizaron correctamente %1 registros.").arg(n));
        return true;
    } catch (const EQZError &e) {
        EscribeLog(Tr("Error: %1...").arg(e.Mensaje()));
        throw EQZError(FustError.isEmpty() ? e.Mensaje() : FustError);
    }
}

// ---- Option rows and equipment-text settings ----

int TMigraBaseDatos::ConvierteDiaSemana(int pintDia)
{
    // The table amounts to (day + 4) modulo 7: day 1 becomes 5, day 2 becomes 6, day 3 wraps to 0
    // and day 7 becomes 4.
    static const int codigos[] = {5, 6, 0, 1, 2, 3, 4};
    if (pintDia >= 1 && pintDia <= 7)
        return codigos[pintDia - 1];
    // A number outside 1 to 7 is no reason to stop the migration: it is logged and returned
    // unchanged.
    EscribeLog(Tr("El primer día de la semana %1 no es válido: se conserva.").arg(pintDia));
    return pintDia;
}

// Carries single option values over to the destination. pCampos is read by position and needs at
// least four entries: group, key, language and value. The options are only updated, never
// inserted, so a destination row has to exist to receive its value.
bool TMigraBaseDatos::MigraOpciones(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                    std::span<const TOpcConfig> pOpciones)
{
    FustError.clear();
    MuestraProgresoGeneral(1);
    if (!LeeTablaOrigen(pTabla, {}))
        return false;
    try {
        TQZDataSet *d = FDataADO->CargaTablaADO.Datos();
        const QString grupo = QString(pCampos[0].CampoOrigen), llave = QString(pCampos[1].CampoOrigen),
                      idioma = QString(pCampos[2].CampoOrigen), valor = QString(pCampos[3].CampoOrigen);
        for (const TOpcConfig &o : pOpciones) {
            int fila = 0;
            // Each option searches the source table from the start. The break leaves the cursor on
            // the matching row, and the value is read from there further down; fila only tells
            // whether a match was found.
            d->First();
            for (int r = 1; !d->Eof(); ++r, d->Next())
                if (d->Valor(grupo).toString() == QString(o.GrupoOrig) && d->Valor(llave).toString() == QString(o.LlaveOrig)
                    && d->Valor(idioma).toString() == QString(o.LengOrig)) {
                    fila = r;
                    break;
                }
            // An option missing in the source keeps whatever value the destination already has.
            if (fila == 0)
                continue;
            const QString campoValor = QString(pCampos[3].CampoDestino);
            // The value travels as a parameter named after its column, so its text needs no
            // quoting; the group and key come from the option table and are quoted into the
            // statement.
            const QString sql = QStringLiteral("UPDATE ") + QString(pTabla.TablaDestino) + QStringLiteral(" SET ")
                                + campoValor + QStringLiteral(" = :") + campoValor + QStringLiteral(" WHERE ")
                                + QString(pCampos[0].CampoDestino) + QStringLiteral(" = ") + QuotedStr(QString(o.GrupoDest))
                                + QStringLiteral(" AND ") + QString(pCampos[1].CampoDestino) + QStringLiteral(" = ")
                                + QuotedStr(QString(o.LlaveDest)) + QStringLiteral(" AND ")
                                + QString(pCampos[2].CampoDestino) + QStringLiteral(" = ") + QString::number(o.LengDest);
            QVariant v = d->Valor(valor);
            // This option is the one whose coding differs between source and destination. A value
            // of "1" is stored as "5"; text that is no number is logged and copied as it is.
            if (QString(o.LlaveOrig) == QLatin1String("PrimerDiaSemanaInd")) {
                bool ok = false;
                const int dia = v.toString().trimmed().toInt(&ok);
                if (ok)
                    v = QString::number(ConvierteDiaSemana(dia));
                else
                    EscribeLog(Tr("El primer día de la semana %1 no es válido: se conserva.").arg(v.toString()));
            }
            // NULL stays NULL instead of turning into an empty string; everything else is bound as
            // text.
            const TArrValoresTiposDatos valores{{v.isNull() ? QVariant() : QVariant(v.toString()), ftString}};
            FDatosSvrAsistente->frmModDatos->EjecutaSQL(sql, FustError, valores);
            if (!FustError.isEmpty())
                throw EQZError(FustError);
        }
        FbAlgoQueDeshacer = true;
        return true;
    } catch (const EQZError &e) {
        FustError = e.Mensaje();
        return false;
    }
}

// Transfers the equipment-text settings row by row through ActualizaCampoConcatena instead of the
// general table copy. One bad row makes the step fail in the end but does not keep the others from
// being written.
bool TMigraBaseDatos::MigraCamposConcatena(const TMigraTablas &pTabla, const QString &pustFiltro)
{
    FustError.clear();
    MuestraProgresoGeneral(1);
    if (!FDataADO->ObtieneDatosADO(QString(pTabla.TablaOrigen), FustError, pustFiltro))
        return false;
    TQZDataSet *d = FDataADO->CargaTablaADO.Datos();
    // Turns a source flag into 1 or 0. True is either a real boolean or the integer -1; any other
    // value, NULL and 1 included, gives 0.
    const auto si = [&](const char *pCampo) {
        const QVariant v = d->Valor(QString::fromLatin1(pCampo));
        qint64 n = 0;
        return (v.typeId() == QMetaType::Bool && v.toBool()) || (Entero(v, n) && n == -1) ? 1 : 0;
    };
    bool bueno = true, existe = false;
    int filas = 0;
    try {
        // If the destination table does not exist, nothing is copied and the step still succeeds,
        // only without the success line in the log.
        existe = FDatosSvrAsistente->Existe2(QString(pTabla.TablaDestino), FconActual.intProveBaseDatos, true);
        if (existe) {
            // Cancelling is raised as an exception and caught below, so the source table is still
            // closed and the step returns false.
            if (FbCanceladoPorUsuario)
                throw EQZError(Tr("Operación cancelada por el usuario."));
            EscribeLog(QStringLiteral("     ")
                       + Tr("Migrando la tabla %1...").arg(QString(pTabla.TablaOrigen) + QLatin1Char('-')
                                                             + QString(pTabla.TablaDestino)));
            if (Cede)
                Cede();
            for (d->First(); !d->Eof(); d->Next()) {
                QString error;
                const QString lengua = d->Valor(QStringLiteral("Id_Language")).toString();
                if (!FDatosSvrAsistente->ActualizaCampoConcatena(
                        EnteroO(d->Valor(QStringLiteral("Id_Field")), 0), IdIdiomaDeClave(lengua),
                        TfrmModDatos::EncuentraValReader(d->Valor(QStringLiteral("LabelField"))).toString(),
                        int(EnteroO(d->Valor(QStringLiteral("OrderField")), 0)), si("RequiredField"),
                        si("ObligatoryField"), si("ConcatenateField"),
                        int(EnteroO(d->Valor(QStringLiteral("Id_Field_Symbols")), 0)), error)) {
                    // The row failed: the others still go, the step does not.
                    FustError = error;
                    bueno = false;
                    EscribeLog(Tr("Error en SIS_EQU_CONCAT: ID %1, LNG: '%2' (%3)")
                                   .arg(d->Valor(QStringLiteral("Id_Field")).toString(), lengua, error));
                    continue;
                }
                ++filas;
            }
        }
    } catch (const EQZError &e) {
        // The cursor may already be past the last row when the exception arrives, hence the Eof
        // tests before reading the id and language for the message.
        EscribeLog(Tr("Error en SIS_EQU_CONCAT: ID %1, LNG: '%2' (%3)")
                       .arg(d->Eof() ? QString() : d->Valor(QStringLiteral("Id_Field")).toString(),
                            d->Eof() ? QString() : d->Valor(QStringLiteral("Id_Language")).toString(), e.Mensaje()));
        bueno = false;
    }
    // Reached after success, row errors and caught exceptions alike, so the shared query does not
    // stay open.
    FDataADO->CargaTablaADO.Close();
    if (bueno && existe)
        EscribeLog(QStringLiteral("          ") + Tr("Se migraron correctamente %1 registros.").arg(filas));
    return bueno;
}

// ---- Root plans, preventives of non-routine jobs, work orders ----

bool TMigraBaseDatos::ActualizaDatosPlanRaiz()
{
    EscribeLog(Tr("Actualizando datos de los planes raíz"));
    try {
        TfrmModDatos *mod = FDatosSvrAsistente->frmModDatos;
        const QString plan = T(TTablasQZ::EQU_PLAN), activ = T(TTablasQZ::EQU_ACTIV), idPlan = C(TCamposQZ::ID_EQU_PLAN),
                      regimen = C(TCamposQZ::ID_SIS_REGIMEN);
        // A root is a plan whose parent id is 0.
        const TFilasLector raices = mod->LeeFilas(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = 0").arg(idPlan, regimen, plan, C(TCamposQZ::ID_PADRE)), {});
        MuestraProgresoGeneral(1);
        const int n = int(raices.Filas.size());
        MuestraProgresoCiclo(-1, n);
        for (int i = 0; i < n; ++i) {
            MuestraProgresoCiclo(i, n);
            const qint64 id = EnteroO(raices.Filas[i].value(0), 0);
            // Collects the activities of every plan whose root is this one, not just the root's
            // own. The column order regime, reading frequency, downtime days and order type is
            // what the positions 0 to 3 below refer to.
            const TFilasLector a = mod->LeeFilas(
                QStringLiteral("SELECT %1.%2, %1.%3, %1.%4, %1.%5 FROM %6 INNER JOIN %1 ON (%6.%7 = %1.%7 AND %6.%8 = %9)")
                    .arg(activ, regimen, C(TCamposQZ::FREC_LECT), C(TCamposQZ::DIAS_PARO), C(TCamposQZ::ID_SIS_OT_TIPO),
                         plan, idPlan, C(TCamposQZ::ID_PLAN_RAIZ), QString::number(id)),
                {});
            bool lecturas = false, paro = false, medicion = false;
            for (const QVariantList &f : a.Filas) {
                // The conditions accumulate over the activities, so one that qualifies is enough.
                // For readings, the same activity must have both regime 2 and a frequency above 0.
                lecturas = lecturas || (EnteroO(f.value(0), 0) == 2 && f.value(1).toDouble() > 0);
                paro = paro || f.value(2).toDouble() > 0;
                medicion = medicion || EnteroO(f.value(3), 0) == 3;
            }
            QStringList asignaciones;
            // A root without any activity loses its regime, while regime 2 becomes 3 if some
            // activity works by readings. For a root with regime 2 and one activity of regime 2,
            // frequency 500, no downtime and type 3, the update sets the regime to 3 and the
            // measurement flag to 1.
            if (a.Filas.isEmpty())
                asignaciones << regimen + QStringLiteral(" = NULL");
            else if (EnteroO(raices.Filas[i].value(1), 0) == 2 && lecturas)
                asignaciones << regimen + QStringLiteral(" = 3");
            // The flags are only ever raised; a root without downtime or measurement keeps what it
            // had.
            if (paro)
                asignaciones << C(TCamposQZ::TIENE_PARO) + QStringLiteral(" = 1");
            if (medicion)
                asignaciones << C(TCamposQZ::TIENE_MEDICION) + QStringLiteral(" = 1");
            // With nothing to assign, the statement would have an empty SET clause, so it is not
            // sent.
            if (!asignaciones.isEmpty())
                EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4")
                                   .arg(plan, asignaciones.join(QStringLiteral(", ")), idPlan, QString::number(id)));
        }
        EscribeLog(QStringLiteral("          ") + Tr("Se actualizaron correctamente %1 registros.").arg(n));
        return true;
    } catch (const EQZError &e) {
        EscribeLog(Tr("Error: %1...").arg(e.Mensaje()));
        throw EQZError(FustError.isEmpty() ? e.Mensaje() : FustError);
    }
}

// Reads the preventives of a list with their activity and plan. pustLista goes straight into the
// IN clause, so it must be a non-empty, comma-separated list of destination ids. The caller reads
// the columns by position: preventive, equipment, plan activity, routine status, next reading,
// regime and route. The inner joins leave out preventives whose activity or plan is absent.
TFilasLector TMigraBaseDatos::CargaPreventivosLista(const QString &pustLista)
{
    const QString prev = T(TTablasQZ::PREVENTIVO), activ = T(TTablasQZ::EQU_ACTIV), plan = T(TTablasQZ::EQU_PLAN);
    return FDatosSvrAsistente->frmModDatos->LeeFilas(
        QStringLiteral("SELECT %1.%2, %1.%3, %1.%4, %1.%5, %1.%6, %7.%8, %9.%10 FROM %1 JOIN %7 ON (%7.%11 = %1.%4) "
                       "JOIN %9 ON (%9.%12 = %7.%12) WHERE %1.%2 IN (%13)")
            .arg(prev, C(TCamposQZ::ID_PREVENTIVO), C(TCamposQZ::ID_EQUIPO), C(TCamposQZ::ID_EQU_PLAN_ACT),
                 C(TCamposQZ::ID_SIS_STAT_RUT), C(TCamposQZ::LECT_SIG_MANTO), activ, C(TCamposQZ::ID_SIS_REGIMEN), plan,
                 C(TCamposQZ::RUTA), C(TCamposQZ::ID_EQU_ACTIV), C(TCamposQZ::ID_EQU_PLAN), pustLista),
        {});
}

// pFila: PREVENT_LIST, ID_NORUT_EXTRA, FC_REALIZADA, ID_SIS_OT_STAT, ID_EQUIPO_H, ID_OT_MASTER.
void TMigraBaseDatos::RegistraRutinasDeNoRutinario(TdtmModDatosCliQZComun &pCli, const QVariantList &pFila,
                                                   const QString &pustLista)
{
    const QVariant realizada = pFila.value(2);
    const qint64 estado = EnteroO(pFila.value(3), 0);
    // Only a job with a completion date and an order state from 1 to 3 gets routine history;
    // anything else ends here without an error.
    if (realizada.isNull() || estado < 1 || estado > 3)
        return;
    const TFilasLector p = CargaPreventivosLista(pustLista);
    if (p.Filas.isEmpty())
        return;
    const qint64 ot = EnteroO(pFila.value(5), -1);
    // The equipment of the first preventive stands for the whole list; it is used for the order
    // and for each routine line.
    const qint64 equipo = EnteroO(p.Filas.first().value(1), -1);
    qint64 equipoH = EnteroO(pFila.value(4), -1);
    QString error;
    // equipoH is a variable, not a constant: whatever it holds after this call is the id that
    // every routine line below receives.
    if (!pCli.InsertOT_EQU_Y_EQUIPO_H(ot, equipo, equipoH, error, QStringLiteral("2")))
        throw EQZError(error);
    const TDateTime fecha = QDateTimeATDateTime(realizada.toDateTime());
    for (const QVariantList &f : p.Filas) {
        qint64 historia = -1;
        // The next reading is passed only for plans of regime 2. With regime 2 and reading 1500
        // the argument is 1500; with any other regime, or a NULL reading, it is -1.
        const qint64 programada = EnteroO(f.value(5), 0) == 2 ? EnteroO(f.value(4), -1) : -1;
        if (!pCli.AgregaOtRutDeNoRut(ot, equipo, equipoH, EnteroO(f.value(0), -1), EnteroO(f.value(2), -1),
                                     int(EnteroO(f.value(3), 0)), programada, -1,
                                     TfrmModDatos::EncuentraValReader(f.value(6)).toString(), fecha, -700000, historia,
                                     error))
            throw EQZError(error);
    }
}

// Translates the preventive ids stored as text in the extra rows of non-routine tasks, then
// records the matching routine work on the order. It requires the preventives to have been
// migrated, since their new ids come from Relaciones. The translated text replaces the source ids,
// so the step is meant for one pass over the data.
bool TMigraBaseDatos::ActualizaPreventivosNoRutinarios()
{
    EscribeLog(Tr("Actualizando preventivos incluidos en no rutinarios"));
    // Declared before cli on purpose: locals are destroyed in reverse order, so the global
    // catalogues outlive the client module that reads them.
    const TCatalogosQZ catalogos;
    TdtmModDatosCliQZComun cli;
    try {
        TfrmModDatos *mod = FDatosSvrAsistente->frmModDatos;
        cli.AsignafrmDatos(mod);
        const QString lista = C(TCamposQZ::PREVENT_LIST), idExtra = C(TCamposQZ::ID_NORUT_EXTRA);
        const QString norut = T(TTablasQZ::NORUT), otNorut = T(TTablasQZ::OT_NORUT), om = T(TTablasQZ::OT_MASTER),
                      extra = T(TTablasQZ::NORUT_EXTRA);
        // The first six columns must keep this order, because RegistraRutinasDeNoRutinario reads
        // them by position.
        const QStringList columnas{lista,
                                   idExtra,
                                   C(TCamposQZ::FC_REALIZADA),
                                   C(TCamposQZ::ID_SIS_OT_STAT),
                                   TC(TTablasQZ::OT_NORUT, TCamposQZ::ID_EQUIPO_H),
                                   TC(TTablasQZ::NORUT, TCamposQZ::ID_OT_MASTER),
                                   TC(TTablasQZ::NORUT, TCamposQZ::FC_NORUT),
                                   TC(TTablasQZ::NORUT_EXTRA, TCamposQZ::FC_HR_INICIO)};
        // All lists are read before the loop changes any. If the joins return the same extra row
        // twice, both passes therefore still start from the source ids.
        const TFilasLector l = mod->LeeFilas(
            QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + extra
                + QStringLiteral(" JOIN ") + norut + QStringLiteral(" ON ") + TC(TTablasQZ::NORUT_EXTRA, TCamposQZ::ID_NORUT)
                + QStringLiteral(" = ") + TC(TTablasQZ::NORUT, TCamposQZ::ID_NORUT) + QStringLiteral(" JOIN ") + otNorut
                + QStringLiteral(" ON ") + TC(TTablasQZ::NORUT, TCamposQZ::ID_NORUT) + QStringLiteral(" = ")
                + TC(TTablasQZ::OT_NORUT, TCamposQZ::ID_NORUT_H) + QStringLiteral(" JOIN ") + om + QStringLiteral(" ON ")
                + TC(TTablasQZ::NORUT, TCamposQZ::ID_OT_MASTER) + QStringLiteral(" = ")
                + TC(TTablasQZ::OT_MASTER, TCamposQZ::ID_OT_MASTER) + QStringLiteral(" WHERE ") + lista
                + QStringLiteral(" IS NOT NULL"),
            {});
        MuestraProgresoGeneral(1);
        const int n = int(l.Filas.size());
        MuestraProgresoCiclo(-1, n);
        for (int i = 0; i < n; ++i) {
            MuestraProgresoCiclo(i, n);
            const QVariantList &f = l.Filas.at(i);
            QStringList nuevos;
            // Pieces that are no number or have no new id are dropped without a message. With 12
            // migrated as 40 and 15 not migrated, "12, 15,abc" becomes "40".
            for (const QString &parte : TfrmModDatos::EncuentraValReader(f.value(0)).toString().split(QLatin1Char(','))) {
                bool ok = false;
                const qint64 viejo = parte.trimmed().toLongLong(&ok);
                qint64 nuevo = 0;
                if (ok && Relaciones().Busca(QStringLiteral("Id_Preventives"), QStringLiteral("ID_PREVENTIVO"), viejo, nuevo))
                    nuevos << QString::number(nuevo);
            }
            // If no id could be translated, the stored text stays as it was and no routine work is
            // recorded. This also keeps an empty list out of the IN clause.
            if (nuevos.isEmpty())
                continue;
            const QString traducida = nuevos.join(QLatin1Char(','));
            EjecutaDestino(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5")
                               .arg(T(TTablasQZ::NORUT_EXTRA), lista, QuotedStr(traducida), idExtra,
                                    QString::number(EnteroO(f.value(1), -1))));
            // Receives the translated list separately, because position 0 of the row still holds
            // the source ids.
            RegistraRutinasDeNoRutinario(cli, f, traducida);
        }
        EscribeLog(QStringLiteral("          ") + Tr("Se actualizaron correctamente %1 registros.").arg(n));
        return true;
    } catch (const EQZError &e) {
        EscribeLog(Tr("Error: %1...").arg(e.Mensaje()));
        throw EQZError(FustError.isEmpty() ? e.Mensaje() : FustError);
    }
}

// Recalculates three values of each work order from its routine and non-routine lines: type,
// downtime flag and number of lines. The lines are summarised once in memory, so the loop over the
// orders needs a single update per order and no further reads.
bool TMigraBaseDatos::ActualizaOrdenesTrabajo()
{
    EscribeLog(Tr("Actualizando órdenes de trabajo"));
    try {
        TfrmModDatos *mod = FDatosSvrAsistente->frmModDatos;
        const QString om = T(TTablasQZ::OT_MASTER), otNorut = T(TTablasQZ::OT_NORUT), otRut = T(TTablasQZ::OT_RUT),
                      norut = T(TTablasQZ::NORUT), activH = T(TTablasQZ::EQU_ACTIV_H), idOt = C(TCamposQZ::ID_OT_MASTER);
        const TFilasLector ordenes = mod->LeeFilas(QStringLiteral("SELECT %1 FROM %2").arg(idOt, om), {});
        // Work order -> distinct types, downtime, lines.
        QHash<qint64, QList<qint64>> tiposRut, tiposNoRut;
        QSet<qint64> paro;
        QHash<qint64, qint64> lineas;
        // Grouping by order and type yields each type once per order, so the length of a list in
        // the maps is its number of distinct types. Because of the LEFT JOIN, a line without its
        // task still appears, with a NULL type that is read as 0.
        const QString tipos = QStringLiteral("SELECT %1.%2, %3.%4 FROM %1 LEFT JOIN %3 ON %1.%5 = %3.%6  Group by %3.%4, %1.%2");
        const QString conParo =
            QStringLiteral("SELECT %1.%2 FROM %1 INNER JOIN %3 ON (%1.%4 = %3.%5) AND (%3.%6 > 0) GROUP BY %1.%2");
        const QString cuenta = QStringLiteral("SELECT %1, COUNT(%1) FROM %2 GROUP BY %1");
        const auto leeTipos = [&](const QString &pustSQL, QHash<qint64, QList<qint64>> &pTipos) {
            for (const QVariantList &f : mod->LeeFilas(pustSQL, {}).Filas)
                pTipos[EnteroO(f.value(0), 0)].append(EnteroO(f.value(1), 0));
        };
        // The two task tables name their type column differently, ID_SIS_TIPO_OT here and
        // ID_SIS_OT_TIPO for the routine activities, so the arguments must not be swapped.
        leeTipos(tipos.arg(otNorut, idOt, norut, C(TCamposQZ::ID_SIS_TIPO_OT), C(TCamposQZ::ID_NORUT_H),
                           C(TCamposQZ::ID_NORUT)),
                 tiposNoRut);
        leeTipos(tipos.arg(otRut, idOt, activH, C(TCamposQZ::ID_SIS_OT_TIPO), C(TCamposQZ::ID_EQU_ACTIV_H),
                           C(TCamposQZ::ID_EQU_ACTIV_H)),
                 tiposRut);
        // An order enters the set if either kind of line has a task with more than 0 downtime
        // days.
        for (const QString &sql :
             {conParo.arg(otNorut, idOt, norut, C(TCamposQZ::ID_NORUT_H), C(TCamposQZ::ID_NORUT), C(TCamposQZ::DIAS_PARO)),
              conParo.arg(otRut, idOt, activH, C(TCamposQZ::ID_EQU_ACTIV_H), C(TCamposQZ::ID_EQU_ACTIV_H),
                          C(TCamposQZ::DIAS_PARO))})
            for (const QVariantList &f : mod->LeeFilas(sql, {}).Filas)
                paro.insert(EnteroO(f.value(0), 0));
        // The += adds both tables together: 3 routine and 2 non-routine lines give 5.
        for (const QString &tabla : {otRut, otNorut})
            for (const QVariantList &f : mod->LeeFilas(cuenta.arg(idOt, tabla), {}).Filas)
                lineas[EnteroO(f.value(0), 0)] += EnteroO(f.value(1), 0);

        const int n = int(ordenes.Filas.size());
        MuestraProgresoCiclo(-1, n);
        for (int i = 0; i < n; ++i) {
            MuestraProgresoCiclo(i, n);
            const qint64 w = EnteroO(ordenes.Filas[i].value(0), 0);
            const QList<qint64> r = tiposRut.value(w), nr = tiposNoRut.value(w);
            qint64 tipo = 0;
            // Type 6 stands for an order that mixes types. Two or more routine types are enough
            // for it, and a single type coming from just one kind of line is taken over directly.
            if (r.size() >= 2)
                tipo = 6;
            else if (r.size() == 1 && nr.isEmpty())
                tipo = r.first();
            else if (nr.size() == 1 && r.isEmpty())
                tipo = nr.first();
            else {
                // Both kinds of lines present, or neither. Routine 2 with non-routine 2 gives 2,
                // routine 2 with non-routine 1 gives 6, and an order without lines compares 0 with
                // 0 and gets 0.
                const qint64 tr = r.isEmpty() ? 0 : r.first(), tn = nr.isEmpty() ? 0 : nr.first();
                tipo = tr == tn ? tr : 6;
            }
            QString asignaciones = QStringLiteral(" SET %1 = %2").arg(C(TCamposQZ::ID_SIS_OT_TIPO)).arg(tipo);
            // The flag is raised where there is downtime and otherwise left as copied.
            if (paro.contains(w))
                asignaciones += QStringLiteral(" , %1 = 1").arg(C(TCamposQZ::TIENE_PARO));
            // An order without lines is not in the map, and value() then returns 0, so the count
            // is always written.
            asignaciones += QStringLiteral(" , %1 = %2").arg(C(TCamposQZ::ACTIVIDADES_EN_OT)).arg(lineas.value(w));
            // The first arg call fills the three texts and leaves %4, the highest marker, for the
            // order id in the second call.
            EjecutaDestino(QStringLiteral(" UPDATE %1 %2 WHERE %3 = %4").arg(om, asignaciones, idOt).arg(w));
        }
        MuestraProgresoGeneral(1);
        EscribeLog(QStringLiteral("          ") + Tr("Se actualizaron correctamente %1 registros.").arg(n));
        return true;
    } catch (const EQZError &e) {
        EscribeLog(Tr("Error: %1...").arg(e.Mensaje()));
        throw EQZError(FustError.isEmpty() ? e.Mensaje() : FustError);
    }
}
