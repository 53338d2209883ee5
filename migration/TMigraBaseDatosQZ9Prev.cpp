// Main-family fix-ups after the copy: plan regimes and units, fixed weekdays, preventive
// states, delays of out-of-service periods, equipment rows and record seals.
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlField>
#include <cmath>
#include "QZDataSet.h"
#include "QZError.h"
#include "TMigraBaseDatos.h"
#include "grFuncSQL.h"
#include "modCalculaProxMantto.h"
#include "modCargaCds.h"
#include "modDatos.h"
#include "modDatosCliQZComun.h"
#include "modDatosSvrAsistente.h"
#include "modDatosSvrQZComun.h"
#include "modDialectoSQL.h"
#include "modDiasLaborables.h"

namespace {

// Fixes the translation context to this class. Messages that belong to other classes are
// translated with their own context and don't go through here.
QString Tr(const char *pTexto) { return QCoreApplication::translate("TMigraBaseDatos", pTexto); }

// The number put in %1 is the count of rows a loop went over, which can differ from the rows the
// database changed.
const QString FORMATO_REGISTROS = QStringLiteral("          Se actualizaron correctamente %1 registros.");

// TDateTime counts days from 1899-12-30, so dates before that day are negative. This is the lowest
// value TPasoFix::Fecha writes as a date.
constexpr TDateTime DIA_ANIO_1 = -693593.0; // 0001-01-01

// Day zero, 1899-12-30, counts as not set, just like the empty date, so a column holding 0 can't
// win in EstadoRutina.
bool FechaPuesta(TDateTime d) { return d != 0.0 && !EsFechaVacia(d); }

// The rows of a query read whole, with the declared type of each column.
struct TFilas
{
    // Columnas, Tipos and each row of Filas are parallel: position i is the same column in all
    // three.
    QStringList Columnas;
    QList<QMetaType> Tipos;
    QList<QVariantList> Filas;
    // Keys are in upper case. When a query returns the same name twice, the later column replaces
    // the earlier one.
    QHash<QString, int> Indices;

    int Cantidad() const { return int(Filas.size()); }
    // The lookup ignores case. A name the query didn't return throws instead of giving a default,
    // so a column missing from a SELECT stops the step at its first use.
    int Col(const QString &pustCampo) const
    {
        const auto it = Indices.constFind(pustCampo.toUpper());
        if (it == Indices.constEnd())
            throw EQZError(QCoreApplication::translate("TfrmModDatos", "No existe la columna %1.").arg(pustCampo));
        return *it;
    }
    // The row number isn't checked against Cantidad(), so callers must keep it in range.
    QVariant V(int f, const QString &c) const { return Filas.at(f).at(Col(c)); }
    bool Nulo(int f, const QString &c) const { return V(f, c).isNull(); }
    // NULL and text that is no number both give 0. Where NULL and 0 must be told apart, callers
    // test Nulo as well. The value passes through double, so whole numbers are exact up to 2^53.
    qint64 Entero(int f, const QString &c) const { return qRound64(V(f, c).toDouble()); }
    TDateTime Fecha(int f, const QString &c) const { return FechaDeCampo(V(f, c)); }
    QString Texto(int f, const QString &c) const
    {
        const QVariant v = V(f, c);
        // Some columns arrive as bytes; these are decoded as UTF-8 so the text is the same
        // whichever way the driver delivers it.
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
    // The value in the kind of its declared column, as the seals take it.
    QVariant Firma(int f, const QString &c) const
    {
        const int i = Col(c);
        // The field is built with the declared type of the column, so the seal sees that type even
        // when the value is NULL or the driver returned another kind.
        QSqlField campo(Columnas.at(i), Tipos.at(i));
        campo.setValue(Filas.at(f).at(i));
        return ValorFirmaDeCampo(campo);
    }
};

// Reads the whole result into memory. That is why the steps can update the very table they are
// looping over: the loop works on this copy, and a value read from it stays the old one after an
// UPDATE.
TFilas Lee(TfrmModDatos &m, const QString &pustSQL)
{
    QString error;
    TDBXReaderPtr r = m.SelecSQL(pustSQL, error);
    if (!error.isEmpty())
        throw EQZError(error);
    // A missing reader without an error text is a separate failure and gets its own message.
    if (!r)
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "No se encontró el registro solicitado en la base de datos."));
    TFilas t;
    for (int i = 0; i < r->ColumnCount(); ++i) {
        t.Columnas << r->ColumnName(i);
        t.Tipos << r->ColumnType(i);
        // Upper case here must match the upper case in Col.
        t.Indices.insert(r->ColumnName(i).toUpper(), i);
    }
    t.Filas = LeeFilasLector(*r).Filas;
    return t;
}

// Rows by a whole-number column.
QHash<qint64, int> Indexa(const TFilas &t, const QString &pustCampo)
{
    // For a repeated key the first row wins, and rows with NULL in the column are left out. The
    // values are row numbers of t, so the index holds only as long as t isn't read again.
    QHash<qint64, int> h;
    const int c = t.Col(pustCampo);
    for (int f = 0; f < t.Cantidad(); ++f)
        if (!t.Filas.at(f).at(c).isNull() && !h.contains(qRound64(t.Filas.at(f).at(c).toDouble())))
            h.insert(qRound64(t.Filas.at(f).at(c).toDouble()), f);
    return h;
}

// A whole number of the source, false for NULL or text that is no number.
bool EnteroOrigen(const QVariant &v, qint64 &n)
{
    if (v.isNull() || !v.isValid())
        return false;
    bool ok = false;
    // Text such as "12" converts and "abc" doesn't; the flag tells a real 0 from a failed
    // conversion.
    const double d = v.toDouble(&ok);
    if (!ok)
        return false;
    // Rounds to the nearest whole number, so 7.6 gives 8. On the paths that return false, n keeps
    // whatever the caller put in it.
    n = qRound64(d);
    return true;
}

// NULL, false, blank text, "0" and "false" in any case count as false. Anything else is true,
// including -1, which Access uses for true.
bool FalsoOrigen(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() == QMetaType::Bool)
        return !v.toBool();
    const QString t = v.toString().trimmed();
    return t.isEmpty() || t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

// The callers check that the list has elements before they build the condition, so no IN with an
// empty list is requested.
QString ListaIN(const QString &pustCampo, const QList<qint64> &pIds)
{
    QStringList l;
    for (qint64 i : pIds)
        l << QString::number(i);
    return SQLCadenaINLista(pustCampo, l);
}

// Runs the statements of a step and keeps the error text of the last one.
class TPasoFix
{
public:
    // M is the target's data module, so statements run through this class go to the target; the
    // source is read through R.DataADO().
    TPasoFix(TMigraBaseDatos &pRun) : R(pRun), M(*pRun.DatosSvrAsistente()->frmModDatos) {}

    void Ejecuta(const QString &pustSQL)
    {
        // Cleared before each statement so that Corre never reports the text of an earlier one.
        ustUltimoError.clear();
        M.EjecutaSQL(pustSQL, ustUltimoError);
        if (!ustUltimoError.isEmpty()) {
            // Kept for the log. A failed read in Lee doesn't pass through here, so its SQL isn't
            // logged.
            ustSentenciaFallida = pustSQL;
            throw EQZError(ustUltimoError);
        }
    }
    // A date calculated from the empty one stays empty: no engine takes a year before 1.
    QString Fecha(TDateTime d) const
    {
        // Gives SQL text ready to insert, with NULL unquoted. For example -700000 is below -693593
        // and becomes NULL, while 45000 goes to SQLFecha.
        return EsFechaVacia(d) || d < DIA_ANIO_1 ? QStringLiteral("NULL") : M.SQLFecha(d);
    }
    void Ciclo(int pintFila, int pintTotal) { R.MuestraProgresoCiclo(pintFila, pintTotal); }
    // Row -1 announces the start of a loop with its total; the rows that follow count from 0.
    void IniciaCiclo(int pintTotal) { R.MuestraProgresoCiclo(-1, pintTotal); }

    // The step's frame: on any failure the log line, then the last statement's error text.
    template <typename F>
    bool Corre(F &&pCuerpo)
    {
        // The result is true or an exception, never false, so a caller learns of a failure by
        // catching. An exception that doesn't derive from std::exception passes through without a
        // log line.
        try {
            pCuerpo();
            return true;
        } catch (const std::exception &e) {
            // An EQZError carries its text as a QString, taken as it is; other exceptions offer
            // only the bytes of what().
            const QString msg = dynamic_cast<const EQZError *>(&e) ? static_cast<const EQZError &>(e).Mensaje()
                                                                   : QString::fromUtf8(e.what());
            // If writing the log fails with an EQZError, that second error is dropped so that the
            // first one still reaches the caller.
            try {
                R.EscribeLog(QStringLiteral("Error: %1...").arg(msg));
                // The statement names the row it failed on.
                if (!ustSentenciaFallida.isEmpty())
                    R.EscribeLog(ustSentenciaFallida);
            } catch (const EQZError &) {
            }
            // When no statement failed, as in a read or a calculation, ustUltimoError is empty and
            // msg is the text that remains.
            throw EQZError(ustUltimoError.isEmpty() || bolMensaje ? msg : ustUltimoError);
        }
    }

    TMigraBaseDatos &R;
    TfrmModDatos &M;
    QString ustUltimoError;
    // Set on failure and not cleared afterwards, since the exception ends the step and each step
    // builds its own TPasoFix.
    QString ustSentenciaFallida;
    bool bolMensaje = false; // raise with the failure's own text
};

// Runs a working-day search; a week that gives no working day ends with the option named.
template <typename F>
auto ConSemana(const QString &pustSemana, F &&pBusqueda)
{
    // The search is passed in as a callable so that both kinds of search, PrimerDiaLaborable and
    // TCalculaPeriodos, share this translation of errors.
    try {
        return pBusqueda();
    } catch (const EQZError &e) {
        // The two cases are recognised by their translated text, so context and wording must stay
        // equal to those used where they are thrown. If they drift apart, the original message
        // goes through instead of the one that names the option.
        if (e.Mensaje() == QCoreApplication::translate("TdmCliMtto", "La semana laboral no tiene ningún día laborable.")
            || e.Mensaje() == QCoreApplication::translate("TdmCliMtto", "No hay ningún día laborable que no sea festivo."))
            throw EQZError(Tr("La semana laboral \"%1\" de la opción CONFIGURACION/DIAS_SEMANA_LABORAL no tiene días "
                              "laborables.")
                               .arg(pustSemana));
        // Rethrows the same exception object, so its type and text are kept.
        throw;
    }
}

// The working week and the holidays of the target.
struct TCalendario
{
    // The option's value as stored. It is passed to the search and also quoted in the message when
    // the week has no working day.
    QString ustSemana;
    TFestivos Festivos;
    // Owns the holiday rows that Festivos is built from, so that they live as long as the
    // calendar.
    std::unique_ptr<TQZDataSet> cdsFestivos;

    void Carga(TfrmModDatos &m)
    {
        const TFilas op = Lee(m, QStringLiteral("SELECT * FROM OPCION WHERE OPC_GRUPO = %1 AND OPC_LLAVE = %2 AND "
                                                "ID_SIS_IDIOMA = %3")
                                     .arg(QuotedStr(QStringLiteral("CONFIGURACION")),
                                          QuotedStr(QStringLiteral("DIAS_SEMANA_LABORAL")), QString::number(1)));
        // A missing option gives an empty week and no error at this point; whatever follows from
        // it shows up in the first search.
        ustSemana = op.Cantidad() > 0 ? op.Texto(0, QStringLiteral("OPC_VALOR")) : QString();
        QString error;
        TDBXReaderPtr r = m.SelecSQL(QStringLiteral("SELECT * FROM CAT_FESTIVO ORDER BY FC_FESTIVO"), error);
        std::vector<std::unique_ptr<TQZDataSet>> propios;
        TQZDataSet *cds = nullptr;
        if (!CargaReaderEnCds(r.get(), cds, error, propios))
            throw EQZError(error);
        // The loader hands ownership back through propios, which is destroyed at the end of this
        // method, so the data set is moved out before Festivos is built from it.
        cdsFestivos = std::move(propios.front());
        Festivos = TFestivos(*cdsFestivos);
    }

    // The first working day on or after the date's day; a week without any ends the search.
    TDateTime SiguienteDiaLaborable(TDateTime pdtFecha) const
    {
        // DiaTDateTime drops the time first, so a date at 18:00 on a working day gives that same
        // day and not the next.
        return ConSemana(ustSemana, [&] { return PrimerDiaLaborable(DiaTDateTime(pdtFecha), ustSemana, Festivos); });
    }
};

// Each column the rules read from a preventive must be listed here, because Col throws for one
// that isn't. The names are bare because SQLPreventivos puts PREVENTIVO or PREVENTIVO_TEMP in
// front.
const QStringList COLUMNAS_PREVENTIVO{
    QStringLiteral("ID_PREVENTIVO"),        QStringLiteral("ID_EQUIPO"),          QStringLiteral("ID_EQU_PLAN_ACT"),
    QStringLiteral("ID_OT_MASTER"),         QStringLiteral("ID_SIS_STAT_RUT"),    QStringLiteral("ES_ACTIVO"),
    QStringLiteral("LECT_PRIM_MANTO"),      QStringLiteral("FC_PRIM_MANTO"),      QStringLiteral("LECT_ULT_MANTO"),
    QStringLiteral("FC_ULT_MANTO"),         QStringLiteral("LECT_SIG_MANTO"),     QStringLiteral("FC_SIG_MANTO_ORIG"),
    QStringLiteral("FC_SIG_MANTO"),         QStringLiteral("FC_SIG_MANTO_AJUSTE"), QStringLiteral("FC_SIG_MANTO_USUARIO"),
    QStringLiteral("FC_SIG_MANTO_FIN"),     QStringLiteral("LECT_SIG_MANTO_FIN"), QStringLiteral("FC_SIG_MANTO_MAX"),
    QStringLiteral("ES_LOC"),               QStringLiteral("ATRASO_SUSP"),        QStringLiteral("FC_HR_SIG_MANTO_FIN"),
    QStringLiteral("STAT_AJUSTE_AUTOMATICO"), QStringLiteral("AJUSTE_DIA_SEMANA"), QStringLiteral("AJUSTE_DIA_MES"),
    QStringLiteral("AJUSTE_ORDINAL"),       QStringLiteral("AJUSTE_MES"),         QStringLiteral("ES_MANTO_INICIAL"),
    QStringLiteral("ES_VERIFICADA"),        QStringLiteral("LECT_SIG_NO_DESFASAR"), QStringLiteral("LECT_SIG_USUARIO"),
    QStringLiteral("FC_SIG_NO_DESFASAR"),   QStringLiteral("FC_SIG_FUERA_SERV"),  QStringLiteral("ESTADO_ACTUAL")};

// The preventive query over PREVENTIVO or PREVENTIVO_TEMP with the frequency data of its activity.
QString SQLPreventivos(const QString &pustTabla, const QString &pustWhere)
{
    // Each name is qualified with the table, because the join brings in EQU_ACTIV and a name
    // present in both tables would be ambiguous.
    QStringList c;
    for (const QString &n : COLUMNAS_PREVENTIVO)
        c << pustTabla + QLatin1Char('.') + n;
    c << QStringLiteral("EQU_ACTIV.ES_MULTIPLOS") << QStringLiteral("EQU_ACTIV.ID_SIS_REGIMEN")
      << QStringLiteral("EQU_ACTIV.FRECUENCIA");
    // The inner join leaves out preventives whose activity doesn't exist. The condition is
    // appended as it comes, so it must start with a blank and its own WHERE; an empty one selects
    // the whole table.
    return QStringLiteral("SELECT ") + c.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + pustTabla
           + QStringLiteral(" INNER JOIN EQU_ACTIV ON ID_EQU_PLAN_ACT = ID_EQU_ACTIV") + pustWhere;
}

// The columns of the preventive seals, in their order.
const QStringList FIRMA_PREVENTIVO{
    QStringLiteral("ID_EQUIPO"),         QStringLiteral("ID_EQU_PLAN_ACT"),       QStringLiteral("ID_OT_MASTER"),
    QStringLiteral("ID_SIS_STAT_RUT"),   QStringLiteral("ES_ACTIVO"),             QStringLiteral("LECT_PRIM_MANTO"),
    QStringLiteral("FC_PRIM_MANTO"),     QStringLiteral("LECT_ULT_MANTO"),        QStringLiteral("FC_ULT_MANTO"),
    QStringLiteral("LECT_SIG_MANTO"),    QStringLiteral("FC_SIG_MANTO_ORIG"),     QStringLiteral("FC_SIG_MANTO"),
    QStringLiteral("FC_SIG_MANTO_FIN"),  QStringLiteral("LECT_SIG_MANTO_FIN"),    QStringLiteral("STAT_AJUSTE_AUTOMATICO"),
    QStringLiteral("AJUSTE_DIA_SEMANA"), QStringLiteral("AJUSTE_DIA_MES"),        QStringLiteral("AJUSTE_ORDINAL"),
    QStringLiteral("AJUSTE_MES"),        QStringLiteral("ES_MANTO_INICIAL")};

// Rule A over a preventive with status 2 or 3: the assignments and the status.
void ReglaA(const TFilas &t, int f, QString &pustAsignaciones, int &pintEstado)
{
    const int estado = int(t.Entero(f, QStringLiteral("ID_SIS_STAT_RUT")));
    // The status stays as it is unless the reading turns out to be a multiple further down.
    pintEstado = estado;
    const QString sep = QStringLiteral(" , ");
    // Both sides are column names, so the database copies the value within the row and no date or
    // number is formatted on the way.
    const auto asigna = [](const char *a, const char *b) {
        return QString::fromLatin1(a) + QStringLiteral(" = ") + QString::fromLatin1(b);
    };
    // Outside regime 2 just the final date is kept as the user's date, with no reading. A NULL
    // regime takes this path too.
    if (t.Entero(f, QStringLiteral("ID_SIS_REGIMEN")) != 2 || t.Nulo(f, QStringLiteral("ID_SIS_REGIMEN"))) {
        pustAsignaciones = asigna("FC_SIG_MANTO_USUARIO", "FC_SIG_MANTO_FIN");
        return;
    }
    // Without a frequency no reading is on a multiple of it.
    const qint64 frec = t.Nulo(f, QStringLiteral("FRECUENCIA")) ? 0 : t.Entero(f, QStringLiteral("FRECUENCIA"));
    // The test for 0 comes before the remainder, which would otherwise divide by zero. With
    // FRECUENCIA 500, a final reading of 1500 leaves 0 and is a multiple, while 1600 leaves 100
    // and is not.
    const bool multiplo = t.Entero(f, QStringLiteral("ES_MULTIPLOS")) == 1 && frec != 0
                          && t.Entero(f, QStringLiteral("LECT_SIG_MANTO_FIN")) % frec == 0;
    if (multiplo) {
        pustAsignaciones = QStringList{asigna("LECT_SIG_NO_DESFASAR", "LECT_SIG_MANTO_FIN"),
                                       asigna("FC_SIG_NO_DESFASAR", "FC_SIG_MANTO_FIN"),
                                       asigna("FC_SIG_MANTO", "FC_SIG_MANTO_FIN")}
                               .join(sep);
        // In EstadoRutina 2 and 8 both stand for a date later than the original and 3 and 9 for an
        // earlier one, so the direction is kept. As 8 and 9 are not user states, the later rules
        // may still replace them with 5 or 4.
        pintEstado = estado == 2 ? 8 : 9;
    } else {
        // Not a multiple: reading and date are both stored as the user's, and the status stays 2
        // or 3.
        pustAsignaciones = asigna("LECT_SIG_USUARIO", "LECT_SIG_MANTO_FIN") + sep
                           + asigna("FC_SIG_MANTO_USUARIO", "FC_SIG_MANTO_FIN");
    }
}

// Rule B: a maximum date before the unadjusted one.
bool ReglaB(const TFilas &t, int f)
{
    // Without a maximum date there is no limit to pass, so the rule doesn't apply.
    if (t.Nulo(f, QStringLiteral("FC_SIG_MANTO_MAX")))
        return false;
    // Compared by whole days: a maximum of 45000.2 against an original of 45000.9 is the same day
    // and doesn't count as before.
    return DiaTDateTime(t.Fecha(f, QStringLiteral("FC_SIG_MANTO_MAX")))
           < DiaTDateTime(t.Fecha(f, QStringLiteral("FC_SIG_MANTO_ORIG")));
}

// States 2 and 3 take precedence: the rules for 5 and 4 ask this before they write their own.
bool EstadoDeUsuario(int e) { return e == 2 || e == 3; }

// What both preventive steps share: calendar, out-of-service periods, the source's
// equipment and the initial-maintenance test.
class TPreventivos
{
public:
    explicit TPreventivos(TPasoFix &p) : P(p) {}

    // Must be filled with Carga before EstaFueraServicio is called, which searches working days
    // with it.
    TCalendario Calendario;

    // Maps each source equipment id to whether InitialMaintenance is set. Rows whose id isn't a
    // number are skipped, and the first row wins for a repeated id.
    void CargaEquiposOrigen()
    {
        TdatModDataADO *ado = P.R.DataADO();
        QString error;
        FEquiposOrigen.clear();
        // A failed read isn't an error yet; the flag remembers it, and TieneMantoInicial throws if
        // a preventive really needs the table. Until then the map is simply empty.
        FbolOrigenLeido = ado && ado->ObtieneDatosADO(QStringLiteral("Equ_Catalog"), error, {});
        if (!FbolOrigenLeido)
            return;
        TQZDataSet *d = ado->CargaTablaADO.Datos();
        const int iId = d->IndiceCampoExiste(QStringLiteral("Id_Equipment"));
        const int iIni = d->IndiceCampoExiste(QStringLiteral("InitialMaintenance"));
        for (d->First(); !d->Eof(); d->Next()) {
            qint64 id = 0;
            if (EnteroOrigen(d->Valor(iId), id) && !FEquiposOrigen.contains(id))
                FEquiposOrigen.insert(id, !FalsoOrigen(d->Valor(iIni)));
        }
    }
    const QHash<qint64, bool> &EquiposOrigen() const { return FEquiposOrigen; }

    bool EstaFueraServicio(const TFilas &t, int f)
    {
        // Preventives of regime 2 go out before the calendar or the periods are touched.
        if (t.Entero(f, QStringLiteral("ID_SIS_REGIMEN")) == 2)
            return false;
        const qint64 equipo = t.Entero(f, QStringLiteral("ID_EQUIPO"));
        // The periods of an equipment are read once and kept, an empty list included, so several
        // preventives of the same equipment cost one query.
        auto it = FPeriodos.find(equipo);
        if (it == FPeriodos.end()) {
            const TFilas p = Lee(P.M, QStringLiteral("SELECT * FROM EQU_FUERA_SERV WHERE EQU_FUERA_SERV.ID_EQUIPO = %1")
                                          .arg(equipo));
            QList<std::pair<int, int>> l;
            for (int i = 0; i < p.Cantidad(); ++i)
                l.append({DiaTDateTime(p.Fecha(i, QStringLiteral("FC_DESDE"))),
                          DiaTDateTime(p.Fecha(i, QStringLiteral("FC_HASTA")))});
            it = FPeriodos.insert(equipo, l);
        }
        const int ultimo = DiaTDateTime(t.Fecha(f, QStringLiteral("FC_ULT_MANTO")));
        const TDateTime orig = t.Fecha(f, QStringLiteral("FC_SIG_MANTO_ORIG"));
        // The end of the window moves to the next working day. If the original date is day 128, a
        // Saturday, and 130 is the next working day, a period starting on 130 still counts.
        const int siguiente = DiaTDateTime(Calendario.SiguienteDiaLaborable(orig));
        // True when either end of a period lies between the last maintenance and the next one,
        // both included. With a window of 100 to 130, a period of 120 to 140 counts by its start
        // and one of 90 to 105 by its end, while 135 to 150 doesn't.
        for (const auto &[desde, hasta] : *it)
            if ((ultimo <= desde && desde <= siguiente) || (ultimo <= hasta && hasta <= siguiente))
                return true;
        return false;
    }

    // The source equipment starts with an initial maintenance its plan task has not had.
    bool TieneMantoInicial(const TFilas &t, int f, bool pbolOT)
    {
        // Works back from target ids to source ids through the relations, then asks the source
        // whether the task is still pending. pbolOT leaves the preventive's own work order out of
        // that question.
        TRelacionIDs &rel = P.R.Relaciones();
        const TRelacionIDs::TManejador e = rel.BuscaPorDestino(QStringLiteral("ID_EQUIPO"), t.Entero(f, QStringLiteral("ID_EQUIPO")));
        // An equipment without a relation row has no source equipment to ask about.
        if (e < 0)
            return false;
        const qint64 viejo = rel.Fila(e).ValorOrigen;
        // Checked this late so that a table that couldn't be read stops the step just when a
        // migrated equipment needs it.
        if (!FbolOrigenLeido)
            throw EQZError(Tr("No se pudo leer la tabla Equ_Catalog del origen."));
        // The flag is tested before the query, so the source is asked only about equipment that
        // starts with an initial maintenance.
        const auto it = FEquiposOrigen.constFind(viejo);
        if (it == FEquiposOrigen.constEnd() || !*it)
            return false;
        // An activity without a relation row has no old task.
        const TRelacionIDs::TManejador a =
            rel.BuscaPorDestino(QStringLiteral("ID_EQU_ACTIV"), t.Entero(f, QStringLiteral("ID_EQU_PLAN_ACT")));
        if (a < 0)
            return false;
        // -1 tells SQLTareasPendientes not to exclude any order.
        qint64 ot = -1;
        if (pbolOT) {
            const TRelacionIDs::TManejador o =
                rel.BuscaPorDestino(QStringLiteral("ID_OT_MASTER"), t.Entero(f, QStringLiteral("ID_OT_MASTER")));
            // An order without a relation becomes 0, which still adds the condition, now as
            // "id_otmaster <> 0".
            ot = o < 0 ? 0 : rel.Fila(o).ValorOrigen;
        }
        TdatModDataADO *ado = P.R.DataADO();
        QString error;
        const QString sql =
            TMigraBaseDatos::SQLTareasPendientes(ado->AdoCn.Proveedor(), viejo, rel.Fila(a).ValorOrigen, ot);
        // The query can fail without a text, and an exception without a message would leave the
        // log line blank, hence the default.
        if (!ado->ConsultaDatosADO(sql, error))
            throw EQZError(error.isEmpty() ? Tr("No se pudo consultar el origen.") : error);
        // A row comes back when the task is in the equipment's plan and has no matching work order
        // detail, so having rows means the initial maintenance is still to be done.
        return ado->ConsultaADO.Datos() && !ado->ConsultaADO.Datos()->IsEmpty();
    }

private:
    TPasoFix &P;
    // Per target equipment id, the first and last day of each period as whole day numbers.
    QHash<qint64, QList<std::pair<int, int>>> FPeriodos;
    QHash<qint64, bool> FEquiposOrigen;
    // Starts as false, so calling TieneMantoInicial without CargaEquiposOrigen ends in the same
    // error as a failed read.
    bool FbolOrigenLeido = false;
};

} // namespace

// ---- Status rule ----

int TMigraBaseDatos::DiaSemanaDePeriodo(int pintPeriodo)
{
    // Periods 5 to 11 stand for fixed weekdays and become 1 to 7: 5 gives 1 and 11 gives 7. Any
    // other period, such as 2, gives -1.
    return pintPeriodo >= 5 && pintPeriodo <= 11 ? pintPeriodo - 4 : -1;
}

// Finds which date moved the original one and in which direction; -1 means none did. Later checks
// override earlier ones, and d follows the date in force. With original day 100 and adjustment 103
// the state is 6 and d is 103; a user date of 101 is then before d and turns it into 3.
int TMigraBaseDatos::EstadoRutina(TDateTime pdtOrig, TDateTime pdtUsuario, TDateTime pdtNoDesfasar,
                                  TDateTime pdtAjuste, TDateTime pdtMax, TDateTime pdtFueraServ)
{
    const auto dia = [](TDateTime d) { return DiaTDateTime(d); };
    TDateTime d = pdtOrig;
    int estado = -1;
    // The first date that is set settles this chain. A no-shift date on the same day as the
    // original gives no state, yet the adjustment and the maximum are still not looked at.
    if (FechaPuesta(pdtNoDesfasar)) {
        if (dia(pdtOrig) != dia(pdtNoDesfasar)) {
            estado = dia(pdtOrig) > dia(pdtNoDesfasar) ? 9 : 8;
            d = pdtNoDesfasar;
        }
    } else if (FechaPuesta(pdtAjuste)) {
        if (dia(pdtOrig) != dia(pdtAjuste)) {
            estado = dia(pdtOrig) > dia(pdtAjuste) ? 7 : 6;
            d = pdtAjuste;
        }
    } else if (FechaPuesta(pdtMax) && dia(pdtOrig) > dia(pdtMax)) {
        estado = 5;
        d = pdtMax;
    }
    // An out-of-service date replaces whatever came before, even if it falls on the same day as
    // the original.
    if (FechaPuesta(pdtFueraServ)) {
        estado = 4;
        d = pdtFueraServ;
    }
    // The user's date is compared with d, not with the original. A user date equal to the date
    // already in force leaves the state as it was.
    if (FechaPuesta(pdtUsuario) && dia(d) != dia(pdtUsuario))
        estado = dia(d) > dia(pdtUsuario) ? 3 : 2;
    return estado;
}

void TMigraBaseDatos::CalculaEstadoRutina(TDateTime pdtOrig, TDateTime pdtUsuario, TDateTime pdtNoDesfasar,
                                          TDateTime pdtAjuste, TDateTime pdtMax, TDateTime pdtFueraServ,
                                          TDateTime pdtCalculada, int &pintEstado, TDateTime &pdtFin,
                                          TDateTime &pdtFinHora)
{
    pintEstado = EstadoRutina(pdtOrig, pdtUsuario, pdtNoDesfasar, pdtAjuste, pdtMax, pdtFueraServ);
    // The user's date wins over the calculated one. This value keeps its time of day.
    pdtFinHora = FechaPuesta(pdtUsuario) ? pdtUsuario : pdtCalculada;
    // The date without time, so 45000.75 gives 45000. The empty date is passed on untouched,
    // because cutting it to a day number could make it look like a real date.
    pdtFin = EsFechaVacia(pdtFinHora) ? pdtFinHora : TDateTime(DiaTDateTime(pdtFinHora));
}

// ---- Plan fix-ups ----

bool TMigraBaseDatos::ActualizaRegimenUnidad()
{
    // Activities take regime and unit from the source plan their own plan came from; then the
    // readings of each equipment take the unit of its plan. Source values are gathered in maps
    // first, so the loops don't query the source row by row.
    TPasoFix p(*this);
    return p.Corre([&] {
        EscribeLog(Tr("Actualizando régimen y unidad"));
        const TFilas planes = Lee(p.M, QStringLiteral("SELECT * FROM EQU_PLAN "));
        const TFilas activs = Lee(p.M, QStringLiteral("SELECT * FROM EQU_ACTIV "));
        const QHash<qint64, int> porPlan = Indexa(planes, QStringLiteral("ID_EQU_PLAN"));
        // Source plans: regime and unit.
        QString error;
        struct TPlanOrigen { QVariant Regimen, Unidad; };
        QHash<qint64, TPlanOrigen> origen;
        // A failed read with an error text stops the step. Without a text, or without a source
        // connection, the map stays empty, and then no regime or unit is changed.
        if (DataADO() && DataADO()->ObtieneDatosADO(QStringLiteral("Equ_Plan"), error, {})) {
            TQZDataSet *d = DataADO()->CargaTablaADO.Datos();
            const int iId = d->IndiceCampoExiste(QStringLiteral("Id_Equ_Plan"));
            const int iReg = d->IndiceCampoExiste(QStringLiteral("Id_Ruled"));
            const int iUni = d->IndiceCampoExiste(QStringLiteral("Id_PlanUnit"));
            for (d->First(); !d->Eof(); d->Next()) {
                qint64 id = 0;
                // The raw values are kept as they come, so that NULL or text that is no number can
                // be told apart when the UPDATE is built.
                if (EnteroOrigen(d->Valor(iId), id) && !origen.contains(id))
                    origen.insert(id, {d->Valor(iReg), d->Valor(iUni)});
            }
        } else if (!error.isEmpty()) {
            throw EQZError(error);
        }
        // Source unit to target unit; for a repeated source unit the first relation row is kept.
        QHash<qint64, qint64> unidades;
        for (const TRelacionIDs::TFila &r : Relaciones().Filtra(QStringLiteral("Id_PlanUnit"), true))
            if (!unidades.contains(r.ValorOrigen))
                unidades.insert(r.ValorOrigen, r.ValorDestino);
        // The source plan of a current plan and its unit in the target.
        const auto planOrigen = [&](qint64 pintPlan) -> const TPlanOrigen * {
            // Goes from the target plan to its source id and from there to the source row. The
            // pointer it returns points into origen, so nothing may be inserted there once the
            // loops start.
            const TRelacionIDs::TManejador h = Relaciones().BuscaPorDestino(QStringLiteral("ID_EQU_PLAN"), pintPlan);
            if (h < 0)
                return nullptr;
            const auto it = origen.constFind(Relaciones().Fila(h).ValorOrigen);
            return it == origen.constEnd() ? nullptr : &*it;
        };
        const auto unidad = [&](const TPlanOrigen &o, qint64 &u) {
            qint64 v = 0;
            // False when the source has no unit or the unit has no counterpart in the target; u
            // isn't touched then.
            if (!EnteroOrigen(o.Unidad, v) || !unidades.contains(v))
                return false;
            u = unidades.value(v);
            return true;
        };
        const auto texto = [](const QVariant &v) {
            qint64 n = 0;
            // The number is rounded and written in quotes, and anything that is no number becomes
            // NULL.
            return EnteroOrigen(v, n) ? QuotedStr(QString::number(n)) : QStringLiteral("NULL");
        };

        MuestraProgresoGeneral(1);
        p.IniciaCiclo(activs.Cantidad());
        for (int f = 0; f < activs.Cantidad(); ++f) {
            p.Ciclo(f, activs.Cantidad());
            const qint64 id = activs.Entero(f, QStringLiteral("ID_EQU_ACTIV"));
            const auto pl = porPlan.constFind(activs.Entero(f, QStringLiteral("ID_EQU_PLAN")));
            // Skipping an activity without a plan also skips the update of its history below.
            if (pl == porPlan.constEnd())
                continue;
            // The relation is looked up with the root plan and not with the activity's own plan.
            if (const TPlanOrigen *o = planOrigen(planes.Entero(*pl, QStringLiteral("ID_PLAN_RAIZ")))) {
                qint64 u = 0;
                // An unresolved unit leaves the column out of the UPDATE and so keeps its value,
                // whereas the regime is written in any case, as NULL if the source has none.
                const QString extra =
                    unidad(*o, u) ? QStringLiteral(", ID_CAT_PLAN_UNI = ") + QuotedStr(QString::number(u)) : QString();
                p.Ejecuta(QStringLiteral("UPDATE EQU_ACTIV SET ID_SIS_REGIMEN = %1%2 WHERE ID_EQU_ACTIV = %3")
                              .arg(texto(o->Regimen), extra, QString::number(id)));
            }
            // Copies the order type of the activity to its history rows unless it is 2. A NULL
            // type is copied as well, as NULL.
            if (activs.Entero(f, QStringLiteral("ID_SIS_OT_TIPO")) != 2 || activs.Nulo(f, QStringLiteral("ID_SIS_OT_TIPO")))
                p.Ejecuta(QStringLiteral("UPDATE EQU_ACTIV_H SET ID_SIS_OT_TIPO = %1 WHERE ID_EQU_PLAN_ACT = %2")
                              .arg(activs.Nulo(f, QStringLiteral("ID_SIS_OT_TIPO"))
                                       ? QStringLiteral("NULL")
                                       : QString::number(activs.Entero(f, QStringLiteral("ID_SIS_OT_TIPO"))),
                                   QString::number(id)));
        }

        const TFilas lect = Lee(p.M, QStringLiteral("SELECT * FROM EQU_LECT "));
        const TFilas equipos = Lee(p.M, QStringLiteral("SELECT ID_EQUIPO, ID_EQU_PLAN FROM EQUIPO "));
        const QHash<qint64, int> porEquipo = Indexa(equipos, QStringLiteral("ID_EQUIPO"));
        MuestraProgresoGeneral(1);
        p.IniciaCiclo(lect.Cantidad());
        for (int f = 0; f < lect.Cantidad(); ++f) {
            p.Ciclo(f, lect.Cantidad());
            const qint64 equipo = lect.Entero(f, QStringLiteral("ID_EQUIPO"));
            const auto e = porEquipo.constFind(equipo);
            // Equipment that doesn't exist or has no plan keeps the units it has.
            if (e == porEquipo.constEnd() || equipos.Nulo(*e, QStringLiteral("ID_EQU_PLAN")))
                continue;
            // Here the equipment's own plan is looked up directly, without going through
            // ID_PLAN_RAIZ.
            const TPlanOrigen *o = planOrigen(equipos.Entero(*e, QStringLiteral("ID_EQU_PLAN")));
            qint64 u = 0;
            if (!o || !unidad(*o, u))
                continue;
            // Both updates filter by equipment alone, so all its reading rows end up with the one
            // unit of its plan.
            p.Ejecuta(QStringLiteral("UPDATE EQU_LECT SET ID_CAT_PLAN_UNI = %1 WHERE ID_EQUIPO = %2")
                          .arg(QuotedStr(QString::number(u)), QString::number(equipo)));
            p.Ejecuta(QStringLiteral("UPDATE LECTURA SET ID_CAT_PLAN_UNI = %1 WHERE ID_EQUIPO = %2")
                          .arg(QuotedStr(QString::number(u)), QString::number(equipo)));
        }
        // Counts the activities of the first loop; the readings aren't added.
        EscribeLog(FORMATO_REGISTROS.arg(activs.Cantidad()));
    });
}

bool TMigraBaseDatos::ConfiguraFechasFijas()
{
    // Two passes that depend on their order. The first turns fixed-weekday periods into period 2
    // and marks their preventives; the second recalculates the dates of the preventives that carry
    // the mark.
    TPasoFix p(*this);
    return p.Corre([&] {
        EscribeLog(Tr("Configurando fechas fijas"));
        const TFilas activs = Lee(p.M, QStringLiteral("SELECT * FROM EQU_ACTIV  WHERE ID_SIS_ACT_PERIODO >= 5 AND "
                                                      "ID_SIS_ACT_PERIODO <= 11"));
        MuestraProgresoGeneral(1);
        p.IniciaCiclo(activs.Cantidad());
        for (int f = 0; f < activs.Cantidad(); ++f) {
            p.Ciclo(f, activs.Cantidad());
            const QString id = QString::number(activs.Entero(f, QStringLiteral("ID_EQU_ACTIV")));
            // From here on the activity no longer matches the query above, so the weekday survives
            // just in the copy in memory and in what the next statement stores.
            p.Ejecuta(QStringLiteral("UPDATE EQU_ACTIV SET ID_SIS_ACT_PERIODO = 2 WHERE ID_EQU_ACTIV = ") + id);
            // The period is stored as it is, 5 to 11; the change to 1 to 7 takes place in the
            // second pass through DiaSemanaDePeriodo.
            p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO SET STAT_AJUSTE_AUTOMATICO = 1, AJUSTE_DIA_SEMANA = %1 "
                                     "WHERE ID_EQU_PLAN_ACT = %2")
                          .arg(QString::number(activs.Entero(f, QStringLiteral("ID_SIS_ACT_PERIODO"))), id));
        }
        // Read after the first pass so that it includes the rows just marked. Rows that already
        // had the mark before are recalculated too.
        const TFilas prev = Lee(p.M, QStringLiteral("SELECT PREVENTIVO.*, EQU_ACTIV.FRECUENCIA FROM PREVENTIVO JOIN "
                                                    "EQU_ACTIV ON (EQU_ACTIV.ID_EQU_ACTIV = "
                                                    "PREVENTIVO.ID_EQU_PLAN_ACT)  WHERE STAT_AJUSTE_AUTOMATICO = 1"));
        MuestraProgresoGeneral(1);
        // One calculator serves all rows, so each turn sets week and properties again before
        // asking for the date.
        TCalculaPeriodos calc;
        calc.AsignafrmDatos(&p.M);
        // The option is the same for every row: read at the first one.
        std::optional<QString> semana;
        const auto LeeOpcion = [&](const QString &pustGrupo, const QString &pustLlave, const QString &pustIdioma,
                                   QVariant &pvarValor) {
            try {
                pvarValor = p.M.GetValor(QStringLiteral("OPCION"), QStringLiteral("OPC_VALOR"),
                                         QStringLiteral("WHERE OPC_GRUPO = %1 AND OPC_LLAVE = %2 AND ID_SIS_IDIOMA = %3")
                                             .arg(QuotedStr(pustGrupo), QuotedStr(pustLlave), pustIdioma));
            } catch (const EQZError &e) {
                // GetValor reports a null value by throwing, and the case is recognised by its
                // translated text. It becomes an empty week; any other error goes on.
                if (e.Mensaje() != QCoreApplication::translate("TfrmModDatos", "El valor encontrado es nulo."))
                    throw;
                pvarValor = QString();
            }
        };
        p.IniciaCiclo(prev.Cantidad());
        for (int f = 0; f < prev.Cantidad(); ++f) {
            p.Ciclo(f, prev.Cantidad());
            if (!semana) {
                QVariant v;
                LeeOpcion(QStringLiteral("CONFIGURACION"), QStringLiteral("DIAS_SEMANA_LABORAL"), QStringLiteral("1"), v);
                semana = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
            }
            calc.AsignaDiaSemanaLabora(*semana);
            // The last maintenance is the base of the calculation and fills all three date
            // arguments below.
            const TDateTime ult = prev.Fecha(f, QStringLiteral("FC_ULT_MANTO"));
            calc.AsignaPropiedades(false, false, false, int(prev.Entero(f, QStringLiteral("ID_EQUIPO"))), -1, 2,
                                   DiaSemanaDePeriodo(int(prev.Entero(f, QStringLiteral("AJUSTE_DIA_SEMANA")))), -1, -1,
                                   int(prev.Entero(f, QStringLiteral("FRECUENCIA"))), 0, -1, -1, ult, ult, ult,
                                   eTipoCalculo::eSemana, false);
            // The returned date isn't used; the call is made because it fills the FC_SIG_ values
            // read from calc below, so it must come before them.
            ConSemana(*semana, [&] { return calc.Get_ProxFecha(); });
            // The calculator can also report a failure through this text without throwing, and its
            // dates must not be written then.
            if (!calc.MSG_ERROR().isEmpty())
                throw EQZError(calc.MSG_ERROR());
            // These three dates come from the row, not from the calculator. They take part in the
            // state and are written back, with NULL for an empty date or one before year 1.
            const TDateTime usuario = prev.Fecha(f, QStringLiteral("FC_SIG_MANTO_USUARIO"));
            const TDateTime maximo = prev.Fecha(f, QStringLiteral("FC_SIG_MANTO_MAX"));
            const TDateTime noDesfasar = prev.Fecha(f, QStringLiteral("FC_SIG_NO_DESFASAR"));
            int estado = -1;
            TDateTime fin = FECHA_VACIA, finHora = FECHA_VACIA;
            CalculaEstadoRutina(calc.FC_SIG_MANTO_ORIG(), usuario, noDesfasar, calc.FC_SIG_MANTO_AJUSTE(), maximo,
                                calc.FC_SIG_MANTO_FSERV(), calc.FC_SIG_MANTO(), estado, fin, finHora);
            // The first arg call fills %1 to %9 and the second fills the two left, %10 and %11, so
            // the arguments must keep the order of the numbers.
            p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO SET ID_SIS_STAT_RUT = %1, FC_SIG_MANTO_USUARIO = %2, "
                                     "FC_SIG_MANTO = %3, FC_SIG_NO_DESFASAR = %4, FC_SIG_MANTO_AJUSTE = %5, "
                                     "FC_SIG_MANTO_ORIG = %6, FC_SIG_MANTO_MAX = %7, FC_SIG_FUERA_SERV = %8, "
                                     "FC_SIG_MANTO_FIN = %9, FC_HR_SIG_MANTO_FIN = %10 WHERE ID_PREVENTIVO = %11")
                          .arg(QString::number(estado), p.Fecha(usuario), p.Fecha(calc.FC_SIG_MANTO()),
                               p.Fecha(noDesfasar), p.Fecha(calc.FC_SIG_MANTO_AJUSTE()),
                               p.Fecha(calc.FC_SIG_MANTO_ORIG()), p.Fecha(maximo), p.Fecha(calc.FC_SIG_MANTO_FSERV()),
                               p.Fecha(fin))
                          .arg(p.Fecha(finHora), QString::number(prev.Entero(f, QStringLiteral("ID_PREVENTIVO")))));
        }
        // Counts the activities of the first pass, not the preventives recalculated in the second.
        EscribeLog(FORMATO_REGISTROS.arg(activs.Cantidad()));
    });
}

// For each preventive, adds up the out-of-service days from its final date on and stores them in
// ATRASO_SUSP. Periods that ended before that date add nothing.
bool TMigraBaseDatos::ActualizaAtrasoFueraServicio()
{
    TPasoFix p(*this);
    return p.Corre([&] {
        EscribeLog(Tr("Actualizando preventivos con periodos fuera de servicio"));
        const TFilas eq = Lee(p.M, QStringLiteral("SELECT ID_EQUIPO FROM EQU_FUERA_SERV GROUP BY ID_EQUIPO"));
        // Without periods there is nothing to delay, and leaving here also avoids an empty IN
        // list. Corre still returns true.
        if (eq.Cantidad() == 0)
            return;
        QList<qint64> ids;
        for (int f = 0; f < eq.Cantidad(); ++f)
            ids << eq.Entero(f, QStringLiteral("ID_EQUIPO"));
        // In SQL, NULL <> 2 isn't true, so activities without a regime are left out along with
        // those of regime 2. The order by equipment is what lets the loop read each equipment's
        // periods once.
        const TFilas prev = Lee(p.M, QStringLiteral("SELECT PREVENTIVO.*, EQU_ACTIV.ID_SIS_REGIMEN FROM PREVENTIVO JOIN "
                                                    "EQU_ACTIV ON ID_EQU_PLAN_ACT = ID_EQU_ACTIV WHERE "
                                                    "(ID_SIS_REGIMEN <> 2) AND (%1) ORDER BY ID_EQUIPO")
                                         .arg(ListaIN(QStringLiteral("ID_EQUIPO"), ids)));
        MuestraProgresoGeneral(1);
        p.IniciaCiclo(prev.Cantidad());
        TFilas periodos;
        qint64 anterior = 0;
        for (int f = 0; f < prev.Cantidad(); ++f) {
            p.Ciclo(f, prev.Cantidad());
            const qint64 equipo = prev.Entero(f, QStringLiteral("ID_EQUIPO"));
            // The test on the first row is needed because anterior starts at 0, which alone
            // couldn't tell "none read yet" from an equipment with id 0.
            if (f == 0 || equipo != anterior)
                periodos = Lee(p.M, QStringLiteral("SELECT EQU_FUERA_SERV.*, EQUIPO.ID_SIS_EQU_TIPO FROM EQU_FUERA_SERV "
                                                   "JOIN EQUIPO ON EQU_FUERA_SERV.ID_EQUIPO = EQUIPO.ID_EQUIPO WHERE "
                                                   "EQU_FUERA_SERV.ID_EQUIPO = %1 ORDER BY EQU_FUERA_SERV.FC_DESDE")
                                        .arg(equipo));
            anterior = equipo;
            const int fin = prev.Nulo(f, QStringLiteral("FC_SIG_MANTO_FIN"))
                                ? 0
                                : DiaTDateTime(prev.Fecha(f, QStringLiteral("FC_SIG_MANTO_FIN")));
            qint64 dias = 0;
            for (int i = 0; i < periodos.Cantidad(); ++i) {
                const qint64 tipo = periodos.Entero(i, QStringLiteral("ID_SIS_EQU_TIPO"));
                // For types 11 and 21 the last period by start date isn't counted.
                // ActualizaEquiposFD gives these same two types ESTADO_ACTUAL 1.
                if ((tipo == 11 || tipo == 21) && i == periodos.Cantidad() - 1)
                    continue;
                const int desde = DiaTDateTime(periodos.Fecha(i, QStringLiteral("FC_DESDE")));
                // A period that began before the final date counts just from that date.
                const int s = std::max(desde, fin);
                const int h = periodos.Nulo(i, QStringLiteral("FC_HASTA"))
                                  ? 0
                                  : DiaTDateTime(periodos.Fecha(i, QStringLiteral("FC_HASTA")));
                // Both ends count. With the final date on day 100, a period of 95 to 110 gives 110
                // - 100 + 1 = 11 days, and one of 105 to 110 gives 6. Periods that overlap are
                // added separately.
                if (h >= fin)
                    dias += (h - s) + 1;
            }
            // When nothing adds up, the stored ATRASO_SUSP is left as it was and not set to 0.
            if (dias > 0)
                p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO SET ATRASO_SUSP = %1 WHERE ID_PREVENTIVO = %2")
                              .arg(dias)
                              .arg(prev.Entero(f, QStringLiteral("ID_PREVENTIVO"))));
        }
        EscribeLog(FORMATO_REGISTROS.arg(prev.Cantidad()));
    });
}

// ---- Preventive states ----

QString TMigraBaseDatos::SQLTareasPendientes(int pintProveedor, qint64 pintEquipo, qint64 pintTarea,
                                             qint64 pintOTExcluida)
{
    // Builds a query on the source that returns a row when the task belongs to the equipment's
    // plan and appears neither in OT_Detail_PlanTask nor as a closed, dated line in
    // Hist_OT_Detail_PlanTask. The Access form differs from the other in its join parentheses.
    const bool access = pintProveedor == INT_PRV_ADO_ACCESS;
    // Access wants every join but the last in parentheses.
    const auto detalles = [&](const QString &t) {
        // The table name is a parameter because current and historical details are searched with
        // the same joins; arg replaces each %1 with it.
        QString s = access ? QStringLiteral("SELECT History_PlanTask.Id_Task FROM (%1 INNER JOIN History_PlanTask ON "
                                            "History_PlanTask.Id_History_PlanTask = %1.Id_History_PlanTask) INNER JOIN "
                                            "History_EquipBuilding ON History_EquipBuilding.Id_History_EquipBuilding = "
                                            "%1.Id_History_EquipBuilding")
                           : QStringLiteral("SELECT History_PlanTask.Id_Task FROM %1 INNER JOIN History_PlanTask ON "
                                            "History_PlanTask.Id_History_PlanTask = %1.Id_History_PlanTask INNER JOIN "
                                            "History_EquipBuilding ON History_EquipBuilding.Id_History_EquipBuilding = "
                                            "%1.Id_History_EquipBuilding");
        s = s.arg(t) + QStringLiteral(" WHERE (History_EquipBuilding.Id_EquipBuilding = %1)").arg(pintEquipo);
        // A negative order adds no condition, while 0 and above leave that order out of both
        // subqueries.
        if (pintOTExcluida >= 0)
            s += QStringLiteral(" AND (%1.id_otmaster <> %2)").arg(t).arg(pintOTExcluida);
        return s;
    };
    // The status needs its own test for NULL, since NULL <> 1 isn't true in SQL. The date must be
    // later than day zero, which also drops lines without a MadeDate.
    const QString cerrados = detalles(QStringLiteral("Hist_OT_Detail_PlanTask"))
                             + QStringLiteral(" AND ((Hist_OT_Detail_PlanTask.Status <> 1) OR "
                                              "(Hist_OT_Detail_PlanTask.Status IS NULL)) AND "
                                              "(Hist_OT_Detail_PlanTask.MadeDate > %1)")
                                   .arg(TdatModDataADO::SQLFecha(0.0, access ? INT_PRV_ADO_ACCESS : pintProveedor));
    // The two joins use different keys of Equ_Plan: the equipment points to Id_Plan, while the
    // tasks hang from Id_Equ_Plan.
    const QString desde = access ? QStringLiteral("(Equ_Catalog INNER JOIN Equ_Plan ON Equ_Plan.Id_Plan = "
                                                  "Equ_Catalog.Id_Equ_Plan) INNER JOIN Equ_PlanTasks ON "
                                                  "Equ_PlanTasks.Id_Equ_Plan = Equ_Plan.Id_Equ_Plan")
                                 : QStringLiteral("Equ_Catalog INNER JOIN Equ_Plan ON Equ_Plan.Id_Plan = "
                                                  "Equ_Catalog.Id_Equ_Plan INNER JOIN Equ_PlanTasks ON "
                                                  "Equ_PlanTasks.Id_Equ_Plan = Equ_Plan.Id_Equ_Plan");
    // The three long pieces go in with one arg call, so their own text isn't searched for markers
    // again. Equipment and task are filled in a separate literal for the same reason.
    return QStringLiteral("SELECT Equ_PlanTasks.Id_Task, Equ_Catalog.AutoAverage FROM %1 WHERE "
                          "(Equ_PlanTasks.Id_Task NOT IN (%2)) AND (Equ_PlanTasks.Id_Task NOT IN (%3))")
               .arg(desde, detalles(QStringLiteral("OT_Detail_PlanTask")), cerrados)
           + QStringLiteral(" AND (Equ_Catalog.Id_Equipment = %1) AND (Equ_PlanTasks.Id_Task = %2) ")
                 .arg(pintEquipo)
                 .arg(pintTarea);
}

// Applies the rules one after another to the whole table, reading it again before each pass
// because the previous one may have changed the status. The order sets the priority: 5 is written
// before 4, so out of service wins over the maximum date, and neither replaces a user state of 2
// or 3.
bool TMigraBaseDatos::ActualizaPreventivosUsuario()
{
    TPasoFix p(*this);
    return p.Corre([&] {
        EscribeLog(Tr("Actualizando preventivos modificados por el usuario"));
        TPreventivos comun(p);
        // Loaded ahead of the third pass, whose test needs the working week and the holidays.
        comun.Calendario.Carga(p.M);
        MuestraProgresoGeneral(1);
        const auto id = [](const TFilas &t, int f) { return QString::number(t.Entero(f, QStringLiteral("ID_PREVENTIVO"))); };
        const QString where = QStringLiteral(" WHERE ");

        // 1. States the user set.
        TFilas t = Lee(p.M, SQLPreventivos(QStringLiteral("PREVENTIVO"),
                                           QStringLiteral(" WHERE (ID_SIS_STAT_RUT = 2) OR (ID_SIS_STAT_RUT = 3)")));
        p.IniciaCiclo(t.Cantidad());
        for (int f = 0; f < t.Cantidad(); ++f) {
            p.Ciclo(f, t.Cantidad());
            QString a;
            int estado = 0;
            // Fills a with at least one assignment, so the comma in front of the status below is
            // always right.
            ReglaA(t, f, a, estado);
            p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO SET ") + a + QStringLiteral(", ID_SIS_STAT_RUT = ")
                      + QString::number(estado) + where + QStringLiteral("ID_PREVENTIVO = ") + id(t, f));
        }
        // 2. Maximum date.
        t = Lee(p.M, SQLPreventivos(QStringLiteral("PREVENTIVO"), QStringLiteral(" WHERE (FC_SIG_MANTO_MAX IS NOT NULL)")));
        p.IniciaCiclo(t.Cantidad());
        for (int f = 0; f < t.Cantidad(); ++f) {
            p.Ciclo(f, t.Cantidad());
            // A row that the first pass moved to 8 or 9 is no longer a user state and can become 5
            // here. A NULL status reads as 0 and can as well.
            if (ReglaB(t, f) && !EstadoDeUsuario(int(t.Entero(f, QStringLiteral("ID_SIS_STAT_RUT")))))
                p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO SET ID_SIS_STAT_RUT = 5 WHERE ID_PREVENTIVO = ") + id(t, f));
        }
        // 3. Out of service.
        const TFilas eq = Lee(p.M, QStringLiteral("SELECT ID_EQUIPO FROM EQU_FUERA_SERV GROUP BY ID_EQUIPO"));
        // Skipped without periods, since the IN list would be empty.
        if (eq.Cantidad() > 0) {
            QList<qint64> ids;
            for (int f = 0; f < eq.Cantidad(); ++f)
                ids << eq.Entero(f, QStringLiteral("ID_EQUIPO"));
            t = Lee(p.M, SQLPreventivos(QStringLiteral("PREVENTIVO"),
                                        QStringLiteral(" WHERE (ID_SIS_REGIMEN <> 2) AND (%1) ORDER BY ID_EQUIPO")
                                            .arg(ListaIN(QStringLiteral("ID_EQUIPO"), ids))));
            p.IniciaCiclo(t.Cantidad());
            for (int f = 0; f < t.Cantidad(); ++f) {
                p.Ciclo(f, t.Cantidad());
                if (!comun.EstaFueraServicio(t, f))
                    continue;
                // The date is stored even when the user set the state; what changes for those rows
                // is that the status isn't touched. FC_SIG_MANTO is read by the database, so it
                // includes what the first pass wrote.
                QString sql = QStringLiteral("UPDATE PREVENTIVO SET FC_SIG_FUERA_SERV = FC_SIG_MANTO");
                if (!EstadoDeUsuario(int(t.Entero(f, QStringLiteral("ID_SIS_STAT_RUT")))))
                    sql += QStringLiteral(", ID_SIS_STAT_RUT = 4");
                p.Ejecuta(sql + where + QStringLiteral("ID_PREVENTIVO = ") + id(t, f));
            }
        }
        // 4. Equipment without initial maintenance.
        comun.CargaEquiposOrigen();
        QList<qint64> sinInicial;
        for (auto it = comun.EquiposOrigen().constBegin(); it != comun.EquiposOrigen().constEnd(); ++it) {
            qint64 nuevo = 0;
            // Source equipment without a counterpart in the target is passed over.
            if (!*it && Relaciones().Busca(QStringLiteral("Id_Equipment"), QStringLiteral("ID_EQUIPO"), it.key(), nuevo))
                sinInicial << nuevo;
        }
        // The order of a QHash isn't fixed, so sorting makes the statement the same from one run
        // to the next.
        std::sort(sinInicial.begin(), sinInicial.end());
        if (!sinInicial.isEmpty())
            p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO SET ES_MANTO_INICIAL = 0 WHERE ")
                      + ListaIN(QStringLiteral("ID_EQUIPO"), sinInicial));
        // 5. Initial maintenance of the rest.
        t = Lee(p.M, SQLPreventivos(QStringLiteral("PREVENTIVO"),
                                    QStringLiteral(" WHERE (ES_MANTO_INICIAL <> 0) OR (ES_MANTO_INICIAL IS NULL)")));
        p.IniciaCiclo(t.Cantidad());
        for (int f = 0; f < t.Cantidad(); ++f) {
            p.Ciclo(f, t.Cantidad());
            // With false, all work orders count, the preventive's own included; the temporary
            // table passes true.
            p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO SET ES_MANTO_INICIAL")
                      + (comun.TieneMantoInicial(t, f, false) ? QStringLiteral(" = 1") : QStringLiteral(" = 0 "))
                      + where + QStringLiteral("ID_PREVENTIVO = ") + id(t, f));
        }
        // By now t holds the rows of the fifth pass, so that is the number logged.
        EscribeLog(FORMATO_REGISTROS.arg(t.Cantidad()));
    });
}

// Applies the same rules as ActualizaPreventivosUsuario, but works out the state of each row in
// memory and writes it with a single UPDATE. The priority comes from the order of the tests and
// not from reading the table again.
bool TMigraBaseDatos::ActualizaPreventivosTemp()
{
    TPasoFix p(*this);
    return p.Corre([&] {
        EscribeLog(Tr("Actualizando preventivos modificados por el usuario"));
        TPreventivos comun(p);
        comun.CargaEquiposOrigen();
        // An empty condition selects the whole of PREVENTIVO_TEMP.
        const TFilas t = Lee(p.M, SQLPreventivos(QStringLiteral("PREVENTIVO_TEMP"), {}));
        comun.Calendario.Carga(p.M);
        MuestraProgresoGeneral(1);
        p.IniciaCiclo(t.Cantidad());
        for (int f = 0; f < t.Cantidad(); ++f) {
            p.Ciclo(f, t.Cantidad());
            // -1 means no rule applied and ends up as NULL in the column.
            int estado = -1;
            // sep stays empty until a first piece exists, so the SET list never starts with a
            // comma.
            QString a, sep;
            const int leido = int(t.Entero(f, QStringLiteral("ID_SIS_STAT_RUT")));
            // A stored state other than 2 or 3 isn't carried over: with 7, for instance, estado
            // stays at -1, and the column becomes NULL unless a later rule sets it.
            if (!t.Nulo(f, QStringLiteral("ID_SIS_STAT_RUT")) && EstadoDeUsuario(leido)) {
                sep = QStringLiteral(" , ");
                ReglaA(t, f, a, estado);
            }
            // Tests the state ReglaA left, not the one read, so a row turned into 8 or 9 can still
            // become 5.
            if (ReglaB(t, f) && !EstadoDeUsuario(estado))
                estado = 5;
            QString c;
            if (comun.EstaFueraServicio(t, f)) {
                // The separator goes in front when ReglaA gave assignments. Otherwise this piece
                // comes first, and sep is set for the one that follows.
                c = (a.isEmpty() ? QString() : sep) + QStringLiteral("FC_SIG_FUERA_SERV = FC_SIG_MANTO");
                if (a.isEmpty())
                    sep = QStringLiteral(" , ");
                if (!EstadoDeUsuario(estado))
                    estado = 4;
            }
            // This piece is always present, so the UPDATE has something to set even when no rule
            // applied: "SET ES_MANTO_INICIAL = 1, ID_SIS_STAT_RUT = NULL".
            const QString d = sep + QStringLiteral("ES_MANTO_INICIAL")
                              + (comun.TieneMantoInicial(t, f, true) ? QStringLiteral(" = 1") : QStringLiteral(" = 0 "))
                              + QStringLiteral(", ID_SIS_STAT_RUT")
                              + (estado == -1 ? QStringLiteral(" = NULL") : QStringLiteral(" = ") + QString::number(estado));
            p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO_TEMP SET ") + a + c + d + QStringLiteral(" WHERE ID_PREVENTIVO = ")
                      + QString::number(t.Entero(f, QStringLiteral("ID_PREVENTIVO"))));
        }
        EscribeLog(FORMATO_REGISTROS.arg(t.Cantidad()));
    });
}

// ---- Equipment rows and seals ----

bool TMigraBaseDatos::ActualizaEquiposFD()
{
    // Goes over the equipment once; for each row it sets the current state of its preventives,
    // translates the out-of-service id, copies the location text, adds a first location history
    // and writes the seal. The values come from the rows as read at the start.
    TPasoFix p(*this);
    return p.Corre([&] {
        EscribeLog(Tr("Actualizando equipos fd"));
        TdtmModDatosSvrQZComun svr;
        svr.AsignafrmDatos(&p.M);
        const TFilas eq = Lee(p.M, QStringLiteral("SELECT * FROM EQUIPO "));
        // Lets a row find the row of its location, which is also an equipment, without another
        // query.
        const QHash<qint64, int> porId = Indexa(eq, QStringLiteral("ID_EQUIPO"));
        // The equipment that already has location history. The block below frees the rows read
        // once their ids are in the set.
        QSet<qint64> conHistoria;
        {
            const TFilas h = Lee(p.M, QStringLiteral("SELECT ID_EQUIPO FROM EQU_LOC_H"));
            for (int f = 0; f < h.Cantidad(); ++f)
                conHistoria.insert(h.Entero(f, QStringLiteral("ID_EQUIPO")));
        }
        // Taken once and without time, so all rows of the run get the same day even if it goes
        // past midnight.
        const TDateTime hoy = QDateATDateTime(Ahora().date());
        MuestraProgresoGeneral(1);
        p.IniciaCiclo(eq.Cantidad());
        for (int f = 0; f < eq.Cantidad(); ++f) {
            p.Ciclo(f, eq.Cantidad());
            const qint64 id = eq.Entero(f, QStringLiteral("ID_EQUIPO"));
            const qint64 tipo = eq.Entero(f, QStringLiteral("ID_SIS_EQU_TIPO"));
            // Types 11 and 21 give 1 and the rest 0, for all preventives of the equipment.
            p.Ejecuta(QStringLiteral("UPDATE PREVENTIVO SET ESTADO_ACTUAL = %1 WHERE ID_EQUIPO = %2")
                          .arg(tipo == 11 || tipo == 21 ? 1 : 0)
                          .arg(id));
            QString fueraServ;
            if (!eq.Nulo(f, QStringLiteral("ID_EQU_FUERA_SERV"))) {
                qint64 nuevo = 0;
                // The column still holds the source's id and is changed for the target's. Without
                // a relation it becomes NULL. The comma at the end is right in both cases because
                // FD always follows.
                fueraServ = Relaciones().Busca(QStringLiteral("Id_Equ_OutService"), QStringLiteral("ID_EQU_FUERA_SERV"),
                                               eq.Entero(f, QStringLiteral("ID_EQU_FUERA_SERV")), nuevo)
                                ? QStringLiteral("ID_EQU_FUERA_SERV = %1, ").arg(nuevo)
                                : QStringLiteral("ID_EQU_FUERA_SERV = NULL , ");
            }
            QString localizacion;
            // The root, 1000001, and the ids above it get neither location text nor history here.
            if (id < 1000001 && !eq.Nulo(f, QStringLiteral("ID_EQU_LOC"))) {
                const auto l = porId.constFind(eq.Entero(f, QStringLiteral("ID_EQU_LOC")));
                if (l != porId.constEnd()) {
                    const QString texto = eq.Texto(*l, QStringLiteral("LOCALIZACION"));
                    // Starts with a comma because it goes after FD.
                    localizacion = QStringLiteral(" ,LOCALIZACION = ") + QuotedStr(texto);
                    // CreaHistoricoLocalizacion: a first history row when there is none.
                    if (!conHistoria.contains(id)) {
                        // The history begins on the start-up date, or today when the equipment has
                        // none.
                        const TDateTime creada = eq.Nulo(f, QStringLiteral("FC_ARRANQUE"))
                                                     ? hoy
                                                     : eq.Fecha(f, QStringLiteral("FC_ARRANQUE"));
                        const bool conPadre = !eq.Nulo(f, QStringLiteral("ID_EQU_PADRE"));
                        const QString concatena = conPadre ? eq.Texto(f, QStringLiteral("CONCATENA")) : QString();
                        const int nuevo = DatosSvrAsistente()->GetIdFolio(30);
                        QString error;
                        // Without a parent, -1 goes in place of the equipment's id and the
                        // concatenated text is empty.
                        if (!svr.Insert_EQU_LOC_H(nuevo, id, eq.Entero(f, QStringLiteral("ID_EQU_LOC")),
                                                  conPadre ? id : -1, texto, concatena, creada, error))
                            throw EQZError(error);
                        conHistoria.insert(id);
                    }
                }
            }
            QString firma;
            // Ids above 1000001 aren't sealed; firma stays empty and FD is written that way.
            if (id <= 1000001) {
                const auto v = [&](const char *c) { return eq.Firma(f, QString::fromLatin1(c)); };
                // The root is sealed with the creation date this statement writes.
                const QVariant creacion = id == 1000001 ? QVariant(TDateTimeAQDateTime(hoy)) : v("FECHA_CREACION");
                QString error;
                // Of the columns this UPDATE changes, FECHA_CREACION is the one that enters the
                // seal, so the others can be sealed as read. A new assignment to a sealed column
                // would need its new value passed here, as the root's creation date is.
                FirmaEquipo(v("ID_EQU_PADRE"), v("ID_EQU_LOC"), v("ID_CAT_EQU_TIPOEQU"), v("ID_PROVED"), v("ID_CAT_CC"),
                            v("ID_EQU_PLAN"), v("ID_CAT_EQU_CLASIF1"), v("ID_CAT_EQU_CLASIF2"), v("ID_SIS_PRIORIDAD"),
                            v("ID_SIS_EQU_TIPO"), v("CONCATENA"), creacion, v("FC_ARRANQUE"), firma, error);
                if (!error.isEmpty())
                    throw EQZError(error);
            }
            const QString inicio = id == 1000001
                                       ? QStringLiteral("UPDATE EQUIPO SET ") + fueraServ + QStringLiteral("FECHA_CREACION = ")
                                             + p.M.SQLFecha(hoy) + QStringLiteral(",")
                                       : QStringLiteral("UPDATE EQUIPO SET ") + fueraServ;
            // The pieces bring their own commas, so their order matters: for example "SET
            // ID_EQU_FUERA_SERV = 5, FD = '...' ,LOCALIZACION = '...'".
            p.Ejecuta(inicio + QStringLiteral("FD = ") + QuotedStr(firma) + localizacion
                      + QStringLiteral(" WHERE ID_EQUIPO = ") + QString::number(id));
        }
        EscribeLog(FORMATO_REGISTROS.arg(eq.Cantidad()));
    });
}

// Seals preventives, readings and equipment readings from the values stored at this moment.
// Changing a sealed column afterwards leaves FD out of step with its row, so this belongs after
// the steps that change states and dates.
bool TMigraBaseDatos::ActualizaFirmasFD()
{
    TPasoFix p(*this);
    p.bolMensaje = true;
    // The loop shared by the five calls: pFirma calculates the seal of a row, and pLlave gives the
    // condition that finds it again. It throws on failure, so it must be called inside Corre to be
    // logged.
    const auto sella = [&](const QString &pustTitulo, const QList<QString> &pConsultas,
                           const std::function<QString(const TFilas &, int, QString &)> &pFirma,
                           const std::function<QString(const TFilas &, int)> &pLlave, const QString &pustTabla) {
        EscribeLog(pustTitulo);
        int filas = 0;
        for (const QString &sql : pConsultas) {
            // The rows of one query are released before the next is read, so splitting a table
            // into several queries limits the memory used.
            const TFilas t = Lee(p.M, sql);
            p.IniciaCiclo(t.Cantidad());
            for (int f = 0; f < t.Cantidad(); ++f) {
                p.Ciclo(f, t.Cantidad());
                QString error;
                const QString firma = pFirma(t, f, error);
                if (!error.isEmpty())
                    throw EQZError(error);
                p.Ejecuta(QStringLiteral("UPDATE %1 SET FD = %2 WHERE ").arg(pustTabla, QuotedStr(firma)) + pLlave(t, f));
                ++filas;
            }
        }
        EscribeLog(FORMATO_REGISTROS.arg(filas));
    };
    // Returns the seal function for one of the two tables. They take the same twenty values and
    // differ in the function called.
    const auto firmaPrev = [](bool pbolTemp) {
        return [pbolTemp](const TFilas &t, int f, QString &e) {
            // The positions v[0] to v[19] follow FIRMA_PREVENTIVO, so its order and length can't
            // change without changing the call below.
            QVariantList v;
            for (const QString &c : FIRMA_PREVENTIVO)
                v << t.Firma(f, c);
            QString firma;
            (pbolTemp ? FirmaPreventivoTemp : FirmaPreventivo)(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                                                                v[9], v[10], v[11], v[12], v[13], v[14], v[15], v[16],
                                                                v[17], v[18], v[19], firma, e);
            return firma;
        };
    };
    const auto llavePrev = [](const TFilas &t, int f) {
        return QStringLiteral("ID_PREVENTIVO = ") + QString::number(t.Entero(f, QStringLiteral("ID_PREVENTIVO")));
    };
    const auto firmaLect = [](const TFilas &t, int f, QString &e) {
        const auto v = [&](const char *c) { return t.Firma(f, QString::fromLatin1(c)); };
        QString firma;
        FirmaLectura(v("ID_EQUIPO"), v("ID_CAT_PLAN_UNI"), v("FC_LECT"), v("LECT_BASE"), v("LECT"), v("ES_INI_MES"),
                     v("ES_LECT_REAL"), v("ES_LECT_1"), v("ES_LECT_FUERA_SERV"), v("LECT_FIN_MES"), firma, e);
        return firma;
    };
    const auto llaveLect = [](const TFilas &t, int f) {
        return QStringLiteral("ID_LECTURA = ") + QString::number(t.Entero(f, QStringLiteral("ID_LECTURA")));
    };
    return p.Corre([&] {
        MuestraProgresoGeneral(1);
        QStringList cols;
        // The key goes in besides the sealed columns because llavePrev needs it for the WHERE.
        cols << QStringLiteral("ID_PREVENTIVO") << FIRMA_PREVENTIVO;
        const QString columnas = cols.join(QStringLiteral(", "));
        const TFilas folio = Lee(p.M, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE "
                                                     "NOMBRE_TAB_SIS_TABLA_FOLIOS = 'PREVENTIVO'"));
        // The folio counter serves as the upper limit of the ids; without a row it is 0 and the
        // first two blocks are still read.
        const qint64 actual = folio.Cantidad() > 0 ? folio.Entero(0, QStringLiteral("ACTUAL_TABLA_FOLIOS")) : 0;
        QStringList bloques;
        // Blocks of 50000 ids, with one more than the counter needs. With 120000, k runs from 0 to
        // 120000 / 50000 + 1 = 3, so the last block ends at 199999.
        for (qint64 k = 0; k <= actual / 50000 + 1; ++k)
            bloques << QStringLiteral("SELECT %1 FROM PREVENTIVO WHERE (ID_PREVENTIVO >= %2) AND (ID_PREVENTIVO <= %3)")
                           .arg(columnas)
                           .arg(k * 50000)
                           .arg(k * 50000 + 49999);
        sella(Tr("Actualizando preventivos fd"), bloques, firmaPrev(false), llavePrev, QStringLiteral("PREVENTIVO"));
        sella(Tr("Actualizando preventivos temp fd"),
              {QStringLiteral("SELECT %1 FROM PREVENTIVO_TEMP ").arg(columnas)}, firmaPrev(true), llavePrev,
              QStringLiteral("PREVENTIVO_TEMP"));
        // The readings go in two calls, up to 20000 and from 20001 on, each with its own title and
        // count in the log.
        sella(Tr("Actualizando lecturas fd"),
              {QStringLiteral("SELECT * FROM LECTURA  WHERE ID_LECTURA >= 1 AND ID_LECTURA <= 20000")}, firmaLect,
              llaveLect, QStringLiteral("LECTURA"));
        sella(Tr("Actualizando lecturas fd"), {QStringLiteral("SELECT * FROM LECTURA  WHERE ID_LECTURA >= 20001")},
              firmaLect, llaveLect, QStringLiteral("LECTURA"));
        sella(
            Tr("Actualizando lectura equipos fd"), {QStringLiteral("SELECT * FROM EQU_LECT ")},
            [](const TFilas &t, int f, QString &e) {
                const auto v = [&](const char *c) { return t.Firma(f, QString::fromLatin1(c)); };
                QString firma;
                FirmaEquLect(v("ID_CAT_PLAN_UNI"), v("PROMEDIO"), v("LECT_ACTUAL"), v("LECT_BASE"), v("FC_LECT_BASE"),
                             v("LECT_CONTADOR"), v("FC_LECT"), firma, e);
                return firma;
            },
            [](const TFilas &t, int f) {
                // A row is identified here by equipment and unit together, since ID_EQUIPO alone
                // could match more than one.
                return QStringLiteral("(ID_EQUIPO = %1) AND (ID_CAT_PLAN_UNI = %2)")
                    .arg(t.Entero(f, QStringLiteral("ID_EQUIPO")))
                    .arg(t.Entero(f, QStringLiteral("ID_CAT_PLAN_UNI")));
            },
            QStringLiteral("EQU_LECT"));
    });
}

// Goes over the consumption rows in blocks of ids, seals each one and, for resource type 2, moves
// the part number to the supplier's name in the same statement.
bool TMigraBaseDatos::ActualizaConsumos()
{
    TPasoFix p(*this);
    return p.Corre([&] {
        EscribeLog(Tr("Actualizando los consumos realizados"));
        const TFilas m = Lee(p.M, QStringLiteral("SELECT MAX(ID_CONSUMO) FROM CONSUMO"));
        // MAX over an empty table returns one row with NULL, which is taken as 0. The value is
        // read by position because the name of a calculated column depends on the engine.
        const qint64 maximo = m.Cantidad() > 0 && !m.Filas.at(0).at(0).isNull() ? qRound64(m.Filas.at(0).at(0).toDouble()) : 0;
        int filas = 0;
        // Block i covers ids i * 10000 + 1 to (i + 1) * 10000. With a maximum of 25000, i goes
        // from 0 to 2 and the last block is 20001 to 30000. An exact multiple such as 20000 adds
        // one empty block.
        for (qint64 i = 0; i <= maximo / 10000; ++i) {
            const TFilas t = Lee(p.M, QStringLiteral("SELECT * FROM CONSUMO WHERE (ID_CONSUMO >= %1) AND (ID_CONSUMO <= %2)")
                                          .arg(i * 10000 + 1)
                                          .arg((i + 1) * 10000));
            MuestraProgresoGeneral(1);
            p.IniciaCiclo(t.Cantidad());
            for (int f = 0; f < t.Cantidad(); ++f) {
                p.Ciclo(f, t.Cantidad());
                // NUM_PARTE is taken from the row in memory before it is cleared. A second run
                // would find it NULL and write an empty NOMBRE_PROV.
                const QString extra = t.Entero(f, QStringLiteral("ID_SIS_RECU_TIPO")) == 2
                                          ? QStringLiteral("NUM_PARTE = NULL, NOMBRE_PROV = %1")
                                                .arg(QuotedStr(t.Texto(f, QStringLiteral("NUM_PARTE"))))
                                          : QString();
                const auto v = [&](const char *c) { return t.Firma(f, QString::fromLatin1(c)); };
                QString firma, error;
                // Neither NUM_PARTE nor NOMBRE_PROV enters the seal, so it can be calculated from
                // the row as read even when the two change.
                FirmaConsumo(v("ID_OT_MASTER"), v("ID_EQUIPO_H"), v("ID_SIS_RECU_TIPO"), v("ID_CLAVE_RECU"),
                             v("CONSUMO_CANT"), v("COSTO"), v("ID_SIS_TIPO_OT"), v("ES_CATALOG"), v("ID_VALE_DET"),
                             v("ES_AUTO"), v("ID_VALE"), v("ID_CONEXIONES_EXTERNAS"), v("ID_EQU_ACTIV_H"),
                             v("ES_PREVENTIVO"), v("ID_CAT_ALMACENES"), v("ID_PROVED"), firma, error);
                if (!error.isEmpty())
                    throw EQZError(error);
                // FD comes first and is always present, so the optional part just needs a comma in
                // front.
                p.Ejecuta(QStringLiteral("UPDATE CONSUMO SET FD = ") + QuotedStr(firma)
                          + (extra.isEmpty() ? QString() : QStringLiteral(",") + extra) + QStringLiteral(" WHERE ID_CONSUMO = ")
                          + QString::number(t.Entero(f, QStringLiteral("ID_CONSUMO"))));
                ++filas;
            }
        }
        EscribeLog(FORMATO_REGISTROS.arg(filas));
    });
}
