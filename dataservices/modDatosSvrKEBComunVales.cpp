// Vouchers (VALE, VALE_DET, LST_VALE_OTEQU): creation, quantities, status and readers.
#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include "QZError.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDatosSvrKEBComun.h"
#include "modDatosSvrKEBComun_p.h"

using namespace KebComun;

namespace {

// Used both to read and to move forward the voucher counter in AltaVale.
constexpr int TIPO_FOLIO_VALES = 4;
// Vouchers in this status are left out by SelValesInfoRptoXSurtir, and by SelValesJoinAux when it
// loads the origin.
constexpr int ESTATUS_PENDIENTE = 1;
// Setting this status through ActualizaStatusSolicitudVale also cancels whatever the lines still
// had to supply. ReabrirValeQZ returns a voucher to it.
constexpr int ESTATUS_SURTIDO = 4;
// SelLstValeOtEqu hides vouchers in this status when it looks up a work order.
constexpr int ESTATUS_CANCELADO = 5;
constexpr int ESTATUS_CERRADO = 7;
// The type of the LST_VALE_OTEQU rows that hold a work order; the readers filter on it so that ids
// of another type are not taken for work orders.
constexpr int TIPO_LISTA_OT = 1;

// "WHERE " before the first condition, " AND " before the next ones.
void AgregaCondicion(QString &pustWhere, const QString &pustCondicion)
{
    // Starting from an empty text, "a = 1" gives "WHERE a = 1", and then "b = 2" gives "WHERE a =
    // 1 AND b = 2". A condition that contains OR must arrive in its own parentheses, since AND
    // binds tighter.
    pustWhere = pustWhere.isEmpty() ? QStringLiteral("WHERE ") + pustCondicion
                                    : pustWhere + QStringLiteral(" AND ") + pustCondicion;
}

// Only comma-separated integers reach a statement.
void ValidaLista(const QString &pustLista)
{
    // "3, -1,8" passes; "3,,8" and "3;8" throw. An empty list passes too, and callers take it as
    // no filter. The check matters because the list is pasted into the SQL text, not bound as a
    // value.
    static const QRegularExpression re(QStringLiteral("^\\s*-?\\d+\\s*(,\\s*-?\\d+\\s*)*$"));
    if (!pustLista.isEmpty() && !re.match(pustLista).hasMatch())
        throw EQZError(Tr("La lista \"%1\" no es válida: se esperan números enteros separados por comas.")
                           .arg(pustLista));
}

// The voucher key of VALE or VALE_DET (unqualified), with the line when one is given;
// a warehouse of -1 is left out.
QString LlaveVale(qint64 pintIdVale, int pintIdConexion, int pintIdAlmacen,
                  std::optional<qint64> pintIdValeDet = std::nullopt)
{
    // Only the warehouse can be left out. A connection of -1 is compared literally, so callers
    // must pass the real one.
    QString res;
    auto agrega = [&](C pCampo, qint64 pintValor) {
        res += (res.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND "))
               + FormatoSQL(QStringLiteral("%s = %d"), {CampoKeb(pCampo), N(pintValor)});
    };
    // The optional tells "no line" apart from any number, so even a line id of -1 would be written
    // as a condition.
    if (pintIdValeDet)
        agrega(C::ID_VALE_DET, *pintIdValeDet);
    agrega(C::ID_VALE, pintIdVale);
    agrega(C::ID_CONEXIONES_EXTERNAS, pintIdConexion);
    // Without this condition the key covers the voucher number in every warehouse of the
    // connection, and an update or delete with it reaches all of them.
    if (pintIdAlmacen != -1)
        agrega(C::ID_CAT_ALMACENES, pintIdAlmacen);
    return res;
}

// The index of a reader column, letters in any case; -1 when there is none.
int Columna(const QStringList &pColumnas, C pCampo)
{
    // The -1 for a missing column can go straight to QList::value, which returns an invalid
    // QVariant for an index out of range instead of failing.
    const QString nombre = CampoKeb(pCampo);
    for (int i = 0; i < pColumnas.size(); ++i)
        if (pColumnas.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// One line of a voucher.
QString LlaveLinea(qint64 pintIdValeDet, qint64 pintIdVale, int pintIdConexion, int pintIdAlmacen)
{
    // Unlike LlaveVale, all four columns are compared as given, -1 included, so this needs the
    // line's real connection and warehouse. TLinea supplies them from the row that was read.
    return FormatoSQL(QStringLiteral("WHERE %s = %d AND %s = %d AND %s = %d AND %s = %d"),
                      {CampoKeb(C::ID_VALE_DET), N(pintIdValeDet), CampoKeb(C::ID_VALE), N(pintIdVale),
                       CampoKeb(C::ID_CONEXIONES_EXTERNAS), N(pintIdConexion), CampoKeb(C::ID_CAT_ALMACENES),
                       N(pintIdAlmacen)});
}

// A line quantity as stored: null as -1, so that writing it back keeps it null.
double CantidadONulo(const QVariant &pValor) { return pValor.isNull() ? -1 : Real(pValor); }

// Turns a failed statement into an exception, so that writers can chain steps and let
// QZCapturaError or TransaccionPropia deal with the first failure. Call it only under one of
// those, or where the caller expects an EQZError.
void Ejecuta(TfrmModDatos &m, const QString &pustSQL, const TArrValoresTiposDatos &pValores = {})
{
    QString error;
    if (!m.EjecutaSQL(pustSQL, error, pValores))
        throw EQZError(error);
}

// Table descriptions of a reader: every column starts unselected.
class TSeleccion
{
public:
    // Adds a table and returns its index, which the other methods take. An index stays good while
    // later calls make FTabs grow; a reference to the element might not.
    int Tabla(T pTabla)
    {
        TDefTab d;
        DefTablaKeb(pTabla, d);
        // Clearing every column first means a reader lists only what it wants, whatever selection
        // the table description starts with.
        for (int i = 0; i < d.FCampos.size(); ++i)
            d.CambiarDatosCampo(i, false, TOperGrupo::Nin, false);
        FTabs.append(d);
        return int(FTabs.size()) - 1;
    }
    void Campo(int pintTab, C pCampo, TOperGrupo pOper = TOperGrupo::Nin, bool pbolGrupo = true)
    {
        // Selects a column or changes how it is selected; for the same column the last call wins.
        // The column must belong to the table at pintTab, because its position is looked up by
        // name there.
        TDefTab &d = FTabs[pintTab];
        d.CambiarDatosCampo(d.GetIndiceCampo(CampoKeb(pCampo)), true, pOper, pbolGrupo);
    }
    void Campos(int pintTab, std::initializer_list<C> pCampos)
    {
        for (C c : pCampos)
            Campo(pintTab, c);
    }
    // Every column but those.
    void Todos(int pintTab, std::initializer_list<C> pExcepto, bool pbolGrupo = true)
    {
        // Excluded columns are only skipped, not unselected, so one chosen earlier with Campo
        // stays chosen. Call this before the Campo calls that refine single columns, or it resets
        // their aggregate to none.
        QStringList fuera;
        for (C c : pExcepto)
            fuera << CampoKeb(c);
        TDefTab &d = FTabs[pintTab];
        for (int i = 0; i < d.FCampos.size(); ++i)
            if (!fuera.contains(d.FCampos.at(i).FCampo))
                d.CambiarDatosCampo(i, true, TOperGrupo::Nin, pbolGrupo);
    }
    // The reference points into this object, so it can be used only while the TSeleccion lives.
    const TArrDefTabs &Tabs() const { return FTabs; }

private:
    TArrDefTabs FTabs;
};

// The quantity columns of a voucher line. LineasSumadas sums them all; the ungrouped branch of
// SelValeDetJoinAux walks the same list but passes over CANT_SINCONSUMIR_VALE_DET.
constexpr C CONTADORES[]{C::CANT_PEDIDA_VALE_DET,    C::CANT_SURTIDA_VALE_DET,   C::CANT_CANCELA_VALE_DET,
                             C::CANT_XSURTIR_VALE_DET,   C::CANT_CONSUMO_VALE_DET,   C::CANT_DEVOL_VALE_DET,
                             C::CANT_XCONSUMIR_VALE_DET, C::CANT_SINCONSUMIR_VALE_DET};

// The line columns summed over the group.
void LineasSumadas(TSeleccion &s, int pintTab)
{
    // The unit cost takes the maximum, since adding unit costs means nothing: lines at 10 and 12
    // show 12. The value of the group is therefore computed separately, in ConValorSurtido.
    s.Campo(pintTab, C::COSTO_UNI_VALE_DET, TOperGrupo::Max, false);
    for (C c : CONTADORES)
        s.Campo(pintTab, c, TOperGrupo::Sum, false);
}

// The value supplied over the group, right after the unit cost.
QString ConValorSurtido(const QString &pustSQL)
{
    // Adds DBL_TOTAL_VALE by editing the finished SELECT text. Summing quantity by cost line by
    // line gives the true value: 2 at 10 and 3 at 12 make 56, while the summed quantity times the
    // maximum cost would give 60.
    const QString costo = CampoKeb(C::COSTO_UNI_VALE_DET);
    // Looks for the first place where the cost column's name is followed directly by a comma. If
    // the cost is absent or is the last item, the statement goes back unchanged and the reader has
    // no DBL_TOTAL_VALE.
    const qsizetype i = pustSQL.indexOf(costo + QLatin1Char(','));
    if (i < 0)
        return pustSQL;
    const QString suma = FormatoSQL(QStringLiteral(" SUM(%s * %s) AS %s"),
                                    {TC(T::VALE_DET, C::CANT_SURTIDA_VALE_DET), TC(T::VALE_DET, C::COSTO_UNI_VALE_DET),
                                     QStringLiteral("DBL_TOTAL_VALE")});
    // The added 1 skips the comma that was part of the match; the new text brings its own commas
    // on both sides of the sum.
    return pustSQL.left(i) + costo + QStringLiteral(" ,") + suma + QStringLiteral(", ")
           + pustSQL.mid(i + costo.size() + 1);
}

QString Constantes(const TfrmModDatos &m, bool pbolTotal, const QString &pustAs)
{
    // Columns with the same value in every row: the two flags start at 0 and the consumption date
    // starts at what Ahora gives. pustAs changes only the way AS is written before the date's
    // name.
    QStringList items;
    // The zero is cast to a decimal with four places, so that the column comes out as a decimal
    // and not as an integer.
    if (pbolTotal)
        items << FormatoSQL(QStringLiteral("%s AS %s"),
                            {m.CastSQLDecimal(QStringLiteral("0.00"), 18, 4), QStringLiteral("TOTAL_IMP")});
    items << QStringLiteral("0 AS INT_ALERTA_EXIST") << QStringLiteral(" 0 as INT_SELECCIONAR")
          << m.SQLFecha(QDateTimeATDateTime(m.Ahora())) + pustAs + QStringLiteral("DT_FECHA_CONSUMO");
    return items.join(QStringLiteral(", "));
}

// The line, its part and unit, its voucher, the kardex row of the part in the
// voucher's warehouse and the warehouse.
QString JoinLineas()
{
    // Every join is inner, so a line disappears from the readers that use this when its part,
    // unit, voucher, kardex row or warehouse is missing. An empty result does not prove that the
    // voucher has no lines.
    QString f = SQLJoin(TablaKeb(T::VALE_DET), TTipoJoin::opInner, TablaKeb(T::CAT_REPUESTOS),
                        {Igual(TC(T::VALE_DET, C::ID_CAT_REPUESTOS), TC(T::CAT_REPUESTOS, C::ID_CAT_REPUESTOS))});
    f = SQLJoin(f, TTipoJoin::opInner, TablaKeb(T::CAT_UNIDADES_RPTOS_DWOR),
                {Igual(TC(T::CAT_REPUESTOS, C::ID_CAT_UNIDADES_RPTOS_DWOR),
                       TC(T::CAT_UNIDADES_RPTOS_DWOR, C::ID_CAT_UNIDADES_RPTOS_DWOR))});
    // Voucher, connection and warehouse together form the key. Joining on the voucher number alone
    // would mix the lines of vouchers that share a number in different warehouses or connections.
    f = SQLJoin(f, TTipoJoin::opInner, TablaKeb(T::VALE),
                {Igual(TC(T::VALE_DET, C::ID_VALE), TC(T::VALE, C::ID_VALE)),
                 Igual(TC(T::VALE_DET, C::ID_CONEXIONES_EXTERNAS), TC(T::VALE, C::ID_CONEXIONES_EXTERNAS)),
                 Igual(TC(T::VALE_DET, C::ID_CAT_ALMACENES), TC(T::VALE, C::ID_CAT_ALMACENES))});
    // Spare parts only: a tool's kardex row may carry the same id.
    f = SQLJoin(f, TTipoJoin::opInner, TablaKeb(T::KARDEX_RPTOS_DWOR),
                {QLatin1Char('(') + Igual(TC(T::VALE, C::ID_CAT_ALMACENES), TC(T::KARDEX_RPTOS_DWOR, C::ID_CAT_ALMACENES))
                 + QStringLiteral(") AND (")
                 + Igual(TC(T::VALE_DET, C::ID_CAT_REPUESTOS), TC(T::KARDEX_RPTOS_DWOR, C::ID_CAT_RPTOS_DWOR))
                 + QStringLiteral(") AND (") + Igual(TC(T::KARDEX_RPTOS_DWOR, C::TIPO_CATALOGO), QStringLiteral("'R'"))
                 + QLatin1Char(')')});
    return SQLJoin(f, TTipoJoin::opInner, TablaKeb(T::CAT_ALMACENES),
                   {Igual(TC(T::VALE, C::ID_CAT_ALMACENES), TC(T::CAT_ALMACENES, C::ID_CAT_ALMACENES))});
}

// Line filter: detail id, voucher id list, connection, then the warehouse.
QString FiltroLineas(qint64 pintIdValeDet, const QString &pustIdVale, int pintIdConexion, int pintIdAlmacen)
{
    // Checked before anything else, because the list goes into the condition as text in the
    // branches below.
    ValidaLista(pustIdVale);
    // A negative detail or connection and an empty list each mean "no filter". For the warehouse
    // the mark is exactly -1.
    const bool d = pintIdValeDet >= 0, v = !pustIdVale.isEmpty(), c = pintIdConexion >= 0;
    // The detail column is written without its table, so a query that uses this filter may have
    // only one table with a column of that name.
    const QString det = CampoKeb(C::ID_VALE_DET), vale = TC(T::VALE_DET, C::ID_VALE),
                  cnx = TC(T::VALE_DET, C::ID_CONEXIONES_EXTERNAS);
    QString w;
    // Seven of the eight combinations have a branch; with nothing given w stays empty. For no
    // detail, list "4,7" and connection 2, the result is the SQLCadenaIN condition on the voucher
    // followed by the connection equal to 2.
    if (d && !v && !c)
        w = FormatoSQL(QStringLiteral("WHERE %s = %d"), {det, N(pintIdValeDet)});
    else if (d && v && !c)
        w = FormatoSQL(QStringLiteral("WHERE %s = %d AND %s IN (%s)"), {det, N(pintIdValeDet), vale, pustIdVale});
    else if (d && v && c)
        w = FormatoSQL(QStringLiteral("WHERE %s = %d AND %s IN (%s) AND %s = %d"),
                       {det, N(pintIdValeDet), vale, pustIdVale, cnx, N(pintIdConexion)});
    else if (d && !v && c)
        w = FormatoSQL(QStringLiteral("WHERE %s = %d AND %s = %d"), {det, N(pintIdValeDet), cnx, N(pintIdConexion)});
    else if (!d && v && c)
        w = FormatoSQL(QStringLiteral("WHERE %s AND %s = %d"), {SQLCadenaIN(vale, pustIdVale), cnx, N(pintIdConexion)});
    else if (!d && v && !c)
        w = FormatoSQL(QStringLiteral("WHERE %s"), {SQLCadenaIN(vale, pustIdVale)});
    else if (!d && !v && c)
        w = FormatoSQL(QStringLiteral("WHERE %s = %d"), {cnx, N(pintIdConexion)});
    // AgregaCondicion supplies WHERE or AND, so a warehouse works as the only filter too.
    if (pintIdAlmacen != -1)
        AgregaCondicion(w, Igual(TC(T::VALE_DET, C::ID_CAT_ALMACENES), N(pintIdAlmacen)));
    return w;
}

// Voucher filter on VALE: voucher, connection, then the warehouse.
QString FiltroVales(qint64 pintIdVale, int pintIdConexion, int pintIdAlmacen)
{
    // For voucher and connection, "any" must be exactly -1: the branches test for -1 on one side
    // and 0 or above on the other, so another negative value matches none of them.
    const QString vale = TC(T::VALE, C::ID_VALE), cnx = TC(T::VALE, C::ID_CONEXIONES_EXTERNAS);
    QString w;
    if (pintIdVale >= 0 && pintIdConexion == -1)
        w = FormatoSQL(QStringLiteral("WHERE (%s = %d)"), {vale, N(pintIdVale)});
    else if (pintIdVale == -1 && pintIdConexion >= 0)
        w = FormatoSQL(QStringLiteral("WHERE (%s = %d)"), {cnx, N(pintIdConexion)});
    else if (pintIdVale >= 0 && pintIdConexion >= 0)
        w = FormatoSQL(QStringLiteral("WHERE ((%s = %d) AND (%s = %d))"),
                       {vale, N(pintIdVale), cnx, N(pintIdConexion)});
    // With voucher and connection both -1, w is still empty here and the warehouse opens the
    // WHERE. If the warehouse is -1 as well, the result is empty and the caller must write WHERE
    // before its own first condition.
    if (pintIdAlmacen != -1)
        AgregaCondicion(w, FormatoSQL(QStringLiteral("(%s = %d)"), {TC(T::VALE, C::ID_CAT_ALMACENES), N(pintIdAlmacen)}));
    return w;
}

// The database name of the voucher's origin, or the inventory's own text.
QString Origen(const TfrmModDatos &m)
{
    // Needs a query that left joins CONEXIONES_EXTERNAS: the NULL it tests for is the one that
    // join leaves when the voucher's connection has no row. Inside the subquery, the alias CN1
    // keeps the table apart from the joined one.
    const QString id = TC(T::CONEXIONES_EXTERNAS, C::ID_CONEXIONES_EXTERNAS);
    return FormatoSQL(QStringLiteral("CASE WHEN %s IS NULL THEN %s ELSE (SELECT %s FROM %s CN1 WHERE CN1.%s = %s) END "
                                     "AS %s"),
                      {id, m.CastSQLStr(QuotedStr(Tr("Inventario de repuestos")), 40),
                       CampoKeb(C::NOMBRE_BD_CONEXIONES), TablaKeb(T::CONEXIONES_EXTERNAS),
                       CampoKeb(C::ID_CONEXIONES_EXTERNAS), id, QStringLiteral("DESC_ORIGEN")});
}

QString TextoGeneracion(const TfrmModDatos &m)
{
    // The text begins with a comma, so it can only follow another column of the SELECT list. Type
    // 'O' reads as generated automatically, 'U' as generated and then changed by hand, and the
    // rest give NULL.
    const QString tipo = TC(T::VALE, C::TIPO_VALE);
    return FormatoSQL(QStringLiteral(", CASE WHEN %s = %s THEN %s WHEN %s = %s THEN %s ELSE NULL END AS %s"),
                      {tipo, m.CastSQLStr(QStringLiteral("'O'"), 1),
                       m.CastSQLStr(QuotedStr(Tr("Vale generado automáticamente")), 70), tipo,
                       m.CastSQLStr(QStringLiteral("'U'"), 1),
                       m.CastSQLStr(QuotedStr(Tr("Vale generado automáticamente y modificado manualmente")), 70),
                       QStringLiteral("UST_VALE_GEN_AUTO")});
}

QString TextoEnTransaccion()
{
    return Tr("La operación usa una transacción propia y ya hay una abierta en la conexión; no se hizo ningún cambio.");
}

} // namespace

// ---- Writers ----

bool TdtmModDatosSvrKEBComun::TransaccionPropia(QString &pustError, const std::function<void()> &pPasos)
{
    // Runs the steps in a transaction that this method begins and ends itself. The steps return
    // nothing, so throwing is their only way to ask for a rollback; a false result from an inner
    // call must be turned into an exception, as the callers do.
    return QZCapturaError(pustError, [&] {
        // With a transaction already open, the commit or rollback below would also decide the fate
        // of the caller's earlier work. Refusing before the first step leaves the data untouched.
        if (Modulo().EnTransaccion())
            throw EQZError(TextoEnTransaccion());
        IniciaTransaccion();
        try {
            pPasos();
        } catch (...) {
            // The rollback has its own try so that an error in it cannot replace the exception
            // being handled.
            try {
                TerminaTransaccion(false);
            } catch (const std::exception &) {
                // The step's failure is the one to report.
            }
            // Rethrows the step's own exception for QZCapturaError to report, and so skips the
            // commit.
            throw;
        }
        // Reached only when the steps returned without throwing.
        TerminaTransaccion(true);
    });
}

// Shared body of InsertaValeQZ and InsertaValeEmpleado: takes a folio, writes the voucher, its
// lines and its list of work orders or equipment, then records the folio. It opens no transaction,
// so undoing rows already written when a later step fails depends on the caller holding one.
bool TdtmModDatosSvrKEBComun::AltaVale(bool pbolCreaFolio, int pintIdConexion, int pintIdAlmacen,
                                       qint16 pintPorcentCsm, qint16 pintEstatus, qint16 pintEsImpresa,
                                       const QString &pustCveAlmacen, const QString &pustConcatenaMO,
                                       const QString &pustTipoVale, TDateTime pdtFecha,
                                       const QList<TDetalleVales> &parrDetalle, const QList<TLstValeOTEqu> &parrLista,
                                       qint64 &pintIdVale, QString &pustError)
{
    // Set before any step, so the caller does not keep an older id if taking the folio fails.
    pintIdVale = -1;
    const bool bien = QZCapturaError(pustError, [&] {
        qint64 folio = -1;
        // Both ways fill folio with the number that becomes the voucher id and return the text
        // stored with the voucher. The flag changes only where they come from.
        const QString texto = pbolCreaFolio ? GetFolioDoctoValeQZ(pintIdAlmacen, folio)
                                            : GetFolioDoctoAlmacen(TIPO_FOLIO_VALES, pintIdAlmacen, folio);
        pintIdVale = folio;
        // Eleven values matched by position with ColumnasKeb(T::VALE). The layout holds several to
        // a row, so count with care when a column changes.
        const TArrValoresTiposDatos valores{
            Valor(ftInteger, folio),          Valor(ftInteger, pintIdConexion),     Valor(ftInteger, pintIdAlmacen),
            Valor(ftSmallint, pintPorcentCsm), Valor(ftSmallint, pintEstatus),       Valor(ftWideString, texto),
            Valor(ftDateTime, pdtFecha),      Valor(ftWideString, pustCveAlmacen), Valor(ftSmallint, pintEsImpresa),
            Valor(ftWideString, pustConcatenaMO), Valor(ftWideString, pustTipoVale)};
        // The voucher goes in before its lines and its list, which carry its id.
        Ejecuta(Modulo(), SQLInsert(TablaKeb(T::VALE), ColumnasKeb(T::VALE)), valores);
        QString error;
        for (const TDetalleVales &d : parrDetalle)
            if (!InsertaDetalleValeQZ(int(folio), pintIdConexion, pintIdAlmacen, d, error))
                throw EQZError(error);
        // Entries with an intIdOT_Equ of -1 name no work order or equipment and are passed over
        // without an error.
        for (const TLstValeOTEqu &l : parrLista)
            if (l.intIdOT_Equ != -1 && !InsertaLtsValeOTEqu(int(folio), pintIdConexion, pintIdAlmacen, l, error))
                throw EQZError(error);
        // Comes after all the inserts, so a failed voucher does not move the counter. It uses the
        // same counter whichever way the folio was obtained.
        if (!ActualizaFolioDoctoAlmacen(TIPO_FOLIO_VALES, pintIdAlmacen, folio, error))
            throw EQZError(error);
    });
    // A voucher that failed has no id, whatever step it reached.
    if (!bien)
        pintIdVale = -1;
    return bien;
}

bool TdtmModDatosSvrKEBComun::InsertaValeQZ(int pintID_CONEXIONES_EXTERNAS, int pintID_CAT_ALMACENES,
                                            qint16 pintVALE_PORCENT_CSM, qint16 pintID_SIS_VALE_STAT_SRT,
                                            qint16 pintES_IMPRESA, const QString &pustCVE_CAT_ALMACENES,
                                            const QString &pustCONCATENA_MO, const QString &pustTIPO_VALE,
                                            TDateTime pdtFC_VALE, const QList<TDetalleVales> &parrDetalleVale,
                                            const QList<TLstValeOTEqu> &parrLstValeOTEqu, qint64 &pintIdValeNvo,
                                            QString &pustError)
{
    // The true makes AltaVale take its folio from GetFolioDoctoValeQZ. This is the entry point
    // that can also link the voucher to work orders or equipment.
    return AltaVale(true, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, pintVALE_PORCENT_CSM,
                    pintID_SIS_VALE_STAT_SRT, pintES_IMPRESA, pustCVE_CAT_ALMACENES, pustCONCATENA_MO, pustTIPO_VALE,
                    pdtFC_VALE, parrDetalleVale, parrLstValeOTEqu, pintIdValeNvo, pustError);
}

bool TdtmModDatosSvrKEBComun::InsertaValeEmpleado(int pID_CONEXIONES_EXT_KEB, int pintID_CAT_ALMACENES,
                                                  qint16 pintVALE_PORCENT_CSM, qint16 pintID_SIS_VALE_STAT_SRT,
                                                  qint16 pintES_IMPRESA, const QString &pustCVE_CAT_ALMACENES,
                                                  const QString &pustCONCATENA_MO, const QString &pustTIPO_VALE,
                                                  TDateTime pdtFC_VALE, const QList<TDetalleVales> &parrDetalleVale,
                                                  QString &pustError, qint64 &pintIdVale)
{
    // Takes the folio by warehouse and passes an empty list, so these vouchers get no
    // LST_VALE_OTEQU rows. In this signature the error comes before the id, the reverse of
    // InsertaValeQZ.
    return AltaVale(false, pID_CONEXIONES_EXT_KEB, pintID_CAT_ALMACENES, pintVALE_PORCENT_CSM,
                    pintID_SIS_VALE_STAT_SRT, pintES_IMPRESA, pustCVE_CAT_ALMACENES, pustCONCATENA_MO, pustTIPO_VALE,
                    pdtFC_VALE, parrDetalleVale, {}, pintIdVale, pustError);
}

// Writes one line with the quantities exactly as the caller filled them in; nothing checks here
// that they agree with each other. AltaVale uses it for new vouchers and ActualizaDetalleValeQZ to
// write replaced lines.
bool TdtmModDatosSvrKEBComun::InsertaDetalleValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS,
                                                   int pintID_CAT_ALMACENES, const TDetalleVales &precDetalleVale,
                                                   QString &pustErrorGral)
{
    const TDetalleVales &d = precDetalleVale;
    return QZCapturaError(pustErrorGral, [&] {
        // Twenty-five values in the column order of VALE_DET. The cost and the eight quantities in
        // the middle share one type, so swapping two of them raises no error and stores wrong
        // figures.
        const TArrValoresTiposDatos valores{Valor(ftInteger, d.intIdValeDet),
                                            Valor(ftInteger, pintID_VALE),
                                            Valor(ftInteger, pintID_CONEXIONES_EXTERNAS),
                                            Valor(ftInteger, pintID_CAT_ALMACENES),
                                            Valor(ftInteger, d.intIdCatRpto),
                                            Valor(ftInteger, d.intIdOTMaster),
                                            Valor(ftInteger, d.intIdEquPlanAct),
                                            Valor(ftLargeint, d.intIdEquH),
                                            Valor(ftInteger, d.intIdEquActH),
                                            Valor(ftFMTBcd, d.floatCostoUni),
                                            Valor(ftFMTBcd, d.floatCantPedida),
                                            Valor(ftFMTBcd, d.floatCantSurtida),
                                            Valor(ftFMTBcd, d.floatCantCancela),
                                            Valor(ftFMTBcd, d.floatCantXSurtir),
                                            Valor(ftFMTBcd, d.floatCantConsumo),
                                            Valor(ftFMTBcd, d.floatCantDevol),
                                            Valor(ftFMTBcd, d.floatCantxConsum),
                                            Valor(ftFMTBcd, d.floatCantSinCons),
                                            Valor(ftInteger, d.intVecesActVal),
                                            Valor(ftWideString, d.ustFolioOT),
                                            Valor(ftWideString, d.ustRuta),
                                            Valor(ftWideString, d.ustConcatenaEqu),
                                            Valor(ftWideString, d.ustDescAct),
                                            Valor(ftWideString, d.ustCentroCosto),
                                            Valor(ftSmallint, d.intEsPreventivo)};
        Ejecuta(Modulo(), SQLInsert(TablaKeb(T::VALE_DET), ColumnasKeb(T::VALE_DET)), valores);
    });
}

// Links a voucher to one work order or piece of equipment; intTipo says which kind of id it is,
// and the readers look for TIPO_LISTA_OT. The -1 entries are filtered by AltaVale, not here.
bool TdtmModDatosSvrKEBComun::InsertaLtsValeOTEqu(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS,
                                                  int pintID_CAT_ALMACENES, const TLstValeOTEqu &preclstValeOTEqu,
                                                  QString &pustErrorGral)
{
    return QZCapturaError(pustErrorGral, [&] {
        const TArrValoresTiposDatos valores{Valor(ftInteger, pintID_VALE), Valor(ftInteger, pintID_CONEXIONES_EXTERNAS),
                                            Valor(ftInteger, pintID_CAT_ALMACENES),
                                            Valor(ftInteger, preclstValeOTEqu.intIdOT_Equ),
                                            Valor(ftInteger, preclstValeOTEqu.intTipo)};
        Ejecuta(Modulo(), SQLInsert(TablaKeb(T::LST_VALE_OTEQU), ColumnasKeb(T::LST_VALE_OTEQU)), valores);
    });
}

void TdtmModDatosSvrKEBComun::BorraDetallesVale(int pintIdVale, int pintIdConexion, int pintIdAlmacen)
{
    // Removes all lines of the voucher, in every warehouse of the connection when pintIdAlmacen is
    // -1. A failure throws, so it has to run inside a wrapper such as TransaccionPropia.
    Ejecuta(Modulo(), SQLDelete(TablaKeb(T::VALE_DET), LlaveVale(pintIdVale, pintIdConexion, pintIdAlmacen)));
}

bool TdtmModDatosSvrKEBComun::ActualizaDetalleValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS,
                                                     int pintID_CAT_ALMACENES,
                                                     const QList<TDetalleVales> &parrDetalleVale, QString &pustError)
{
    // Replaces the whole set of lines instead of comparing old and new. The transaction is
    // essential: if an insert fails after the delete, the rollback brings the old lines back. An
    // empty list leaves the voucher without lines.
    return TransaccionPropia(pustError, [&] {
        // Must come before the inserts: run afterwards, the same key would delete the new lines as
        // well.
        BorraDetallesVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES);
        QString error;
        for (const TDetalleVales &d : parrDetalleVale)
            if (!InsertaDetalleValeQZ(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, d, error))
                throw EQZError(error);
    });
}

bool TdtmModDatosSvrKEBComun::ActualizaVale(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS,
                                            const QString &pustNomCampo, const QVariant &pvarValor,
                                            TFieldType ptypCampo, QString &pustError, int pintID_CAT_ALMACENES)
{
    return QZCapturaError(pustError, [&] {
        // The name goes into the statement: only a column of the table.
        const QStringList columnas = ColumnasKeb(T::VALE);
        // A column name cannot be bound as a value, so it is compared with the table's own list
        // before it enters the SQL. The comparison is case sensitive: the name must be spelled as
        // ColumnasKeb gives it.
        if (!columnas.contains(pustNomCampo))
            throw EQZError(Tr("\"%1\" no es una columna de la tabla %2.").arg(pustNomCampo, TablaKeb(T::VALE)));
        const QString sql = SQLUpdate(TablaKeb(T::VALE), LlaveVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES),
                                      {SQLSetUpdate(pustNomCampo)});
        // The caller chooses the field type, which has to suit the column named in pustNomCampo.
        Ejecuta(Modulo(), sql, {Valor(ptypCampo, pvarValor)});
    });
}

void TdtmModDatosSvrKEBComun::CancelaPendientesVale(int pintIdVale, int pintIdConexion, int pintIdAlmacen)
{
    // What was ordered but not supplied becomes cancelled, and nothing is left to supply: ordered
    // 10 and supplied 7 give cancelled 3. The result is computed from those two columns and not
    // added to the old value, so running it twice gives the same figures. SurtirValeQZ depends on
    // that, since its status change runs it again.
    const QString sql = SQLUpdate(
        TablaKeb(T::VALE_DET), LlaveVale(pintIdVale, pintIdConexion, pintIdAlmacen),
        {FormatoSQL(QStringLiteral("%s = (%s - %s)"),
                    {CampoKeb(C::CANT_CANCELA_VALE_DET), CampoKeb(C::CANT_PEDIDA_VALE_DET),
                     CampoKeb(C::CANT_SURTIDA_VALE_DET)}),
         FormatoSQL(QStringLiteral("%s = 0"), {CampoKeb(C::CANT_XSURTIR_VALE_DET)})});
    Ejecuta(Modulo(), sql);
}

void TdtmModDatosSvrKEBComun::CierraConsumoVale(int pintIdVale, int pintIdConexion, int pintIdAlmacen, bool pbolCierre)
{
    // Closing moves the unconsumed balance from the "to consume" column to the "not consumed" one;
    // reopening moves it back.
    const QString sin = CampoKeb(C::CANT_SINCONSUMIR_VALE_DET), xcons = CampoKeb(C::CANT_XCONSUMIR_VALE_DET);
    // Supplied 10, consumed 6 and returned 1 close with 3 not consumed and 0 to consume; reopening
    // puts the 3 back and clears the other column to NULL. The copy stands before the clearing, so
    // it also holds on an engine that assigns from left to right. Reopening expects a closed
    // voucher, because it copies whatever the "not consumed" column holds.
    const QStringList items =
        pbolCierre ? QStringList{FormatoSQL(QStringLiteral("%s = (%s - %s - %s)"),
                                            {sin, CampoKeb(C::CANT_SURTIDA_VALE_DET), CampoKeb(C::CANT_CONSUMO_VALE_DET),
                                             CampoKeb(C::CANT_DEVOL_VALE_DET)}),
                                 FormatoSQL(QStringLiteral("%s = 0"), {xcons})}
                   : QStringList{FormatoSQL(QStringLiteral("%s = %s"), {xcons, sin}),
                                 FormatoSQL(QStringLiteral("%s = NULL"), {sin})};
    Ejecuta(Modulo(), SQLUpdate(TablaKeb(T::VALE_DET), LlaveVale(pintIdVale, pintIdConexion, pintIdAlmacen), items));
}

void TdtmModDatosSvrKEBComun::RestaSurtidoDetVale(qint64 pintIdValeDet, qint64 pintIdVale, int pintIdConexion,
                                                  int pintIdAlmacen, double pdblCantidad)
{
    // Takes back a supplied quantity by changing the stored figures in a single statement, without
    // reading them first. With supplied 8, to supply 2 and to consume 8, a quantity of 3 leaves 5,
    // 5 and 5.
    const QString surt = CampoKeb(C::CANT_SURTIDA_VALE_DET), xsurt = CampoKeb(C::CANT_XSURTIR_VALE_DET),
                  xcons = CampoKeb(C::CANT_XCONSUMIR_VALE_DET);
    // The signs belong together: what leaves "supplied" goes back to "to supply" and can no longer
    // be consumed. Changing one without the others would break the balance of the line.
    const QString sql =
        SQLUpdate(TablaKeb(T::VALE_DET),
                  LlaveLinea(pintIdValeDet, pintIdVale, pintIdConexion, pintIdAlmacen),
                  {SQLSetUpdate(surt, surt, QStringLiteral("-")), SQLSetUpdate(xsurt, xsurt, QStringLiteral("+")),
                   SQLSetUpdate(xcons, xcons, QStringLiteral("-"))});
    // The same quantity three times, one for each SET item.
    Ejecuta(Modulo(), sql,
            {ValorTal(ftFMTBcd, pdblCantidad), ValorTal(ftFMTBcd, pdblCantidad), ValorTal(ftFMTBcd, pdblCantidad)});
}

void TdtmModDatosSvrKEBComun::ActualizaDevolDet(qint64 pintIdValeDet, qint64 pintIdVale, int pintIdConexion,
                                                int pintIdAlmacen, double pdblDevol, double pdblXConsumir)
{
    // Stores final figures, not differences, unlike RestaSurtidoDetVale. The caller must already
    // have added the return to one and taken it from the other, as ActualizaDevolDetVale does.
    const QString sql =
        SQLUpdate(TablaKeb(T::VALE_DET),
                  LlaveLinea(pintIdValeDet, pintIdVale, pintIdConexion, pintIdAlmacen),
                  {SQLSetUpdate(CampoKeb(C::CANT_DEVOL_VALE_DET)), SQLSetUpdate(CampoKeb(C::CANT_XCONSUMIR_VALE_DET))});
    Ejecuta(Modulo(), sql, {ValorTal(ftFMTBcd, pdblDevol), ValorTal(ftFMTBcd, pdblXConsumir)});
}

// Overwrites the cost and six quantities of one line with the given totals. The ordered quantity
// is not among them, and the "not consumed" one is left as it is.
bool TdtmModDatosSvrKEBComun::ActualizaCantidadesValeDet(int pintIdAlmacen, int pintIdConexion, qint64 pintIdValeDet,
                                                         qint64 pintIdVale, double pdblCostoUni, double pdblSurtida,
                                                         double pdblXSurtir, double pdblCancela, double pdblConsumo,
                                                         double pdblDevol, double pdblXConsumir, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        QStringList items;
        // This list and the one of values below must keep the same order: cost, supplied, to
        // supply, cancelled, consumed, returned, to consume.
        for (C c : {C::COSTO_UNI_VALE_DET, C::CANT_SURTIDA_VALE_DET, C::CANT_XSURTIR_VALE_DET, C::CANT_CANCELA_VALE_DET,
                    C::CANT_CONSUMO_VALE_DET, C::CANT_DEVOL_VALE_DET, C::CANT_XCONSUMIR_VALE_DET})
            items << SQLSetUpdate(CampoKeb(c));
        const QString sql =
            SQLUpdate(TablaKeb(T::VALE_DET),
                      LlaveLinea(pintIdValeDet, pintIdVale, pintIdConexion, pintIdAlmacen),
                      items);
        TArrValoresTiposDatos valores;
        // The values go through Valor because CantidadONulo hands in -1 for a quantity that was
        // null; keep the two in step.
        for (double v : {pdblCostoUni, pdblSurtida, pdblXSurtir, pdblCancela, pdblConsumo, pdblDevol, pdblXConsumir})
            valores << Valor(ftFMTBcd, v);
        Ejecuta(Modulo(), sql, valores);
    });
}

// Changes the status of a voucher and, for ESTATUS_SURTIDO, its lines too. Those are two
// statements without a transaction of their own; AccionVale supplies one around them.
bool TdtmModDatosSvrKEBComun::ActualizaStatusSolicitudVale(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS,
                                                           int pintID_SIS_VALE_STAT_SRT, QString &pustError,
                                                           int pintID_CAT_ALMACENES)
{
    return QZCapturaError(pustError, [&] {
        const QString sql = SQLUpdate(TablaKeb(T::VALE),
                                      LlaveVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES),
                                      {SQLSetUpdate(CampoKeb(C::ID_SIS_VALE_STAT_SRT))});
        Ejecuta(Modulo(), sql, {Valor(ftSmallint, pintID_SIS_VALE_STAT_SRT)});
        // A voucher marked as supplied expects nothing more, so the rest is cancelled here as
        // well, for callers that set the status directly. After SurtirValeQZ this is a repeat that
        // changes nothing.
        if (pintID_SIS_VALE_STAT_SRT == ESTATUS_SURTIDO)
            CancelaPendientesVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES);
    });
}

bool TdtmModDatosSvrKEBComun::ActualizaPorcentConsumo(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS,
                                                      int pintPorcentConsumo, QString &pustError,
                                                      int pintID_CAT_ALMACENES)
{
    // Stores the percentage as received, without computing it from the lines or checking its
    // range. ActualizaDetalleValeCantConsumo calls it once the lines are written.
    return QZCapturaError(pustError, [&] {
        const QString sql = SQLUpdate(TablaKeb(T::VALE),
                                      LlaveVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES),
                                      {SQLSetUpdate(CampoKeb(C::VALE_PORCENT_CSM))});
        Ejecuta(Modulo(), sql, {Valor(ftSmallint, pintPorcentConsumo)});
    });
}

// Gives the lines of one part in a voucher, ordered by line id, for Reparte to share a quantity
// among them. When the voucher does not hold the part, the result has columns but no rows, and
// Reparte then rejects any quantity above its tolerance.
TFilasLector TdtmModDatosSvrKEBComun::LineasDeParte(qint64 pintIdVale, qint64 pintIdRpto, int pintIdAlmacen,
                                                    int pintIdCnxQZ)
{
    QString error;
    // Both flags are false: the lines are needed one by one, not summed, and fully supplied ones
    // must be included, because returns and cancellations act on exactly those.
    TDBXReaderPtr r = SelValeDetJoinAux(-1, N(pintIdVale), pintIdCnxQZ, error, pintIdAlmacen, false, false);
    if (!error.isEmpty())
        throw EQZError(error);
    // No reader and no error text is taken as a missing connection, so the writers fail with a
    // message instead of treating the voucher as empty.
    if (!r)
        throw EQZError(Tr("No hay una conexión abierta con la base de datos."));
    // Copies all rows into memory, so the updates that follow work on this copy and not on the
    // reader.
    TFilasLector todas = LeeFilasLector(*r);
    const int parte = Columna(todas.Columnas, C::ID_CAT_REPUESTOS);
    const int linea = Columna(todas.Columnas, C::ID_VALE_DET);
    // The result keeps the column names, because TLinea finds its values through them.
    TFilasLector res{todas.Columnas, {}};
    // std::as_const stops the loop from detaching, and so copying, the shared Qt list.
    for (const QVariantList &f : std::as_const(todas.Filas))
        if (Entero(f.value(parte)) == pintIdRpto)
            res.Filas << f;
    // The reader has no order: the lines take their turn by line id.
    std::stable_sort(res.Filas.begin(), res.Filas.end(), [&](const QVariantList &a, const QVariantList &b) {
        return Entero(a.value(linea)) < Entero(b.value(linea));
    });
    return res;
}

namespace {
// The columns of a line row by name.
struct TLinea
{
    // Both members are references: a TLinea owns nothing and must not outlive the rows it was
    // built from. Reparte makes one for each call and does not store it.
    const TFilasLector &Filas;
    const QVariantList &Fila;
    QVariant operator()(C pCampo) const
    {
        // The name is looked up on each access. A column the reader did not bring gives an invalid
        // QVariant, not an error, so a misspelled or dropped column shows up as an empty value.
        return Fila.value(Columna(Filas.Columnas, pCampo));
    }
    // The line's own key: a connection or warehouse of -1 read the lines of all of them.
    qint64 Det() const { return Entero((*this)(C::ID_VALE_DET)); }
    int Conexion() const { return int(Entero((*this)(C::ID_CONEXIONES_EXTERNAS))); }
    int Almacen() const { return int(Entero((*this)(C::ID_CAT_ALMACENES))); }
};

// Below this a remainder is rounding, not quantity.
constexpr double kTolerancia = 1e-9;

// Spreads the quantity over the lines in turn: pToma tells what a line can take
// (0 or below: nothing), pEscribe writes a line's share. The whole spread is
// worked out first: when the lines cannot take all of it nothing is written and
// the error names the part, the quantity and what the lines take.
template <typename FT, typename FE>
void Reparte(const TFilasLector &pLineas, qint64 pintIdRpto, double pdblCantidad, FT &&pToma, FE &&pEscribe)
{
    // Holds pointers into pLineas.Filas, which stay valid because the list is const here and lives
    // until the call ends.
    std::vector<std::pair<const QVariantList *, double>> partes;
    double resto = pdblCantidad, toman = 0;
    for (const QVariantList &f : pLineas.Filas) {
        const double puede = pToma(TLinea{pLineas, f});
        // A line with nothing to give is skipped, so a negative figure neither receives a share
        // nor lowers the total in the error message.
        if (puede <= 0)
            continue;
        toman += puede;
        if (resto > 0) {
            // The line takes all it can or what is left, whichever is smaller. For 10 over lines
            // that can take 4, 0 and 8, the shares are 4 and 6.
            const double parte = qMin(puede, resto);
            partes.emplace_back(&f, parte);
            resto -= parte;
        }
    }
    // The tolerance forgives the tiny remainder that subtracting doubles can leave. With 15 over
    // lines that take 4 and 8, 3 is left over, and the error reports that the lines take 12. A
    // quantity of zero or less gets past this with no shares, so the call succeeds and writes
    // nothing.
    if (resto > kTolerancia)
        throw EQZError(Tr("La cantidad %1 de la parte %2 no cabe en las líneas del vale, que toman %3.")
                           .arg(pdblCantidad)
                           .arg(pintIdRpto)
                           .arg(toman));
    // Writing starts only after the whole quantity has found a place, in the same line order as
    // the sharing.
    for (const auto &[f, parte] : partes)
        pEscribe(TLinea{pLineas, *f}, parte);
}
} // namespace

// Supplies a quantity of a part to a voucher: the lines are filled by line id, each up to what was
// ordered and not yet supplied. fltCostoTot is the cost of the whole quantity, not of one unit.
bool TdtmModDatosSvrKEBComun::ActualizaSurtirDetVale(qint64 pintIdVale, qint64 pintIdRpto, int pintIdAlmacen,
                                                     int pintIdCnxQZ, double fltCantidad, double fltCostoTot,
                                                     QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        // The test avoids dividing by zero. With a quantity of zero or less Reparte writes no
        // line, so the other value is not used.
        const double unitario = fltCantidad > 0 ? fltCostoTot / fltCantidad : fltCostoTot;
        Reparte(
            LineasDeParte(pintIdVale, pintIdRpto, pintIdAlmacen, pintIdCnxQZ), pintIdRpto, fltCantidad,
            [](const TLinea &l) { return Real(l(C::CANT_PEDIDA_VALE_DET)) - Real(l(C::CANT_SURTIDA_VALE_DET)); },
            [&](const TLinea &l, double aplicada) {
                const double pedida = Real(l(C::CANT_PEDIDA_VALE_DET));
                const double surtida = Real(l(C::CANT_SURTIDA_VALE_DET));
                // Also the divisor of the average below. A line with 4 supplied at 10 that takes 6
                // at 15 ends with 10 supplied at (40 + 90) / 10 = 13.
                const double nueva = surtida + aplicada;
                // The line's cost averages in only what it took.
                const double costo = (surtida * Real(l(C::COSTO_UNI_VALE_DET)) + aplicada * unitario) / nueva;
                QString error;
                // Consumed, returned and cancelled stay as the line has them.
                if (!ActualizaCantidadesValeDet(l.Almacen(), l.Conexion(), l.Det(), pintIdVale, costo, nueva,
                                                pedida - nueva, CantidadONulo(l(C::CANT_CANCELA_VALE_DET)),
                                                CantidadONulo(l(C::CANT_CONSUMO_VALE_DET)),
                                                CantidadONulo(l(C::CANT_DEVOL_VALE_DET)),
                                                Real(l(C::CANT_XCONSUMIR_VALE_DET)) + aplicada, error))
                    throw EQZError(error);
            });
    });
}

// Records a return of a part. A line accepts at most what it still has to consume, so units
// already consumed cannot be returned, and a larger quantity is refused whole.
bool TdtmModDatosSvrKEBComun::ActualizaDevolDetVale(qint64 pintIdVale, qint64 pintIdRpto, int pintIdAlmacen,
                                                    int pintIdCnxQZ, double fltCantidad, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        Reparte(
            LineasDeParte(pintIdVale, pintIdRpto, pintIdAlmacen, pintIdCnxQZ), pintIdRpto, fltCantidad,
            [](const TLinea &l) { return Real(l(C::CANT_XCONSUMIR_VALE_DET)); },
            [&](const TLinea &l, double cantidad) {
                // The same amount is added to one column and taken from the other, so their sum
                // does not change: returned 1 and to consume 5 become 3 and 3 for a share of 2.
                ActualizaDevolDet(l.Det(), pintIdVale, l.Conexion(), l.Almacen(),
                                  Real(l(C::CANT_DEVOL_VALE_DET)) + cantidad,
                                  Real(l(C::CANT_XCONSUMIR_VALE_DET)) - cantidad);
            });
    });
}

// Undoes a supply: takes the quantity back from the lines of the part, in line order, each up to
// what it has supplied. The unit cost of the lines is not recalculated.
bool TdtmModDatosSvrKEBComun::ActualizaCancelaDoctoSurteVale(qint64 pintIdVale, qint64 pintIdRpto, int pintIdAlmacen,
                                                             int pintIdCnxQZ, double fltCantidad, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        Reparte(
            LineasDeParte(pintIdVale, pintIdRpto, pintIdAlmacen, pintIdCnxQZ), pintIdRpto, fltCantidad,
            [](const TLinea &l) { return Real(l(C::CANT_SURTIDA_VALE_DET)); },
            [&](const TLinea &l, double cantidad) {
                // The share goes in as a difference; RestaSurtidoDetVale adjusts the three stored
                // quantities itself.
                RestaSurtidoDetVale(l.Det(), pintIdVale, l.Conexion(), l.Almacen(), cantidad);
            });
    });
}

// Records the consumption of several lines and the voucher's percentage in one transaction, so one
// line that consumes too much undoes them all. floatCantConsumo is the line's new total, not an
// amount to add.
bool TdtmModDatosSvrKEBComun::ActualizaDetalleValeCantConsumo(int /*pintID_VALE_DET*/, int pintID_VALE,
                                                              int pintID_CONEXIONES_EXTERNAS, int pintPorcentConsumo,
                                                              const QList<TDetalleVales> &parrDetValeConsumo,
                                                              QString &pustError, int pintID_CAT_ALMACENES)
{
    return TransaccionPropia(pustError, [&] {
        const QString consumo = CampoKeb(C::CANT_CONSUMO_VALE_DET);
        // Consumed, to consume and cost centre, in that order; the values of the update inside the
        // loop follow it.
        const QStringList items{FormatoSQL(QStringLiteral("%s = :%s"), {consumo, consumo}),
                                SQLSetUpdate(CampoKeb(C::CANT_XCONSUMIR_VALE_DET)), SQLSetUpdate(CampoKeb(C::CC))};
        for (const TDetalleVales &d : parrDetValeConsumo) {
            // The same key serves the read and the update, so the balance is worked out from the
            // line that is then written.
            const QString llave =
                LlaveVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, d.intIdValeDet);
            // What is left to consume, as the closing counts it: returned units are not offered again.
            QString error;
            // Reads the stored figures instead of trusting those in d, which may be older than the
            // database.
            TDBXReaderPtr r = Modulo().SelecSQL(
                FormatoSQL(QStringLiteral("SELECT %s, %s FROM %s %s"),
                           {CampoKeb(C::CANT_SURTIDA_VALE_DET), CampoKeb(C::CANT_DEVOL_VALE_DET),
                            TablaKeb(T::VALE_DET), llave}),
                error);
            if (!error.isEmpty())
                throw EQZError(error);
            const TFilasLector linea = r ? LeeFilasLector(*r) : TFilasLector{};
            // A line id that the voucher does not have is passed over without an error, and the
            // others still go ahead.
            if (linea.Filas.isEmpty())
                continue;
            const double surtida = Real(linea.Filas.at(0).value(0));
            const double devuelta = Real(linea.Filas.at(0).value(1));
            // Supplied 10, returned 2 and consumed 7 leave 1 to consume. A consumption of 9 would
            // leave -1, which the next check refuses.
            const double xconsumir = surtida - d.floatCantConsumo - devuelta;
            if (xconsumir < -kTolerancia)
                throw EQZError(Tr("El consumo %1 de la línea %2 del vale es mayor que lo que queda por consumir: "
                                  "%3 surtido, %4 devuelto.")
                                   .arg(d.floatCantConsumo)
                                   .arg(d.intIdValeDet)
                                   .arg(surtida)
                                   .arg(devuelta));
            // A result just below zero, within the tolerance, is rounding and is stored as 0, so
            // that no negative balance reaches the table.
            Ejecuta(Modulo(), SQLUpdate(TablaKeb(T::VALE_DET), llave, items),
                    {ValorTal(ftFMTBcd, d.floatCantConsumo), ValorTal(ftFMTBcd, qMax(xconsumir, 0.0)),
                     Valor(ftWideString, d.ustCentroCosto)});
        }
        QString error;
        // Runs after the lines but in the same transaction, so the percentage is not saved without
        // them. It is written even when the list of lines is empty.
        if (!ActualizaPorcentConsumo(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintPorcentConsumo, error,
                                     pintID_CAT_ALMACENES))
            throw EQZError(error);
    });
}

// Common frame of the four status actions: one transaction holds the change to the lines and the
// new status, so neither remains without the other. pLineas must throw on failure, since its
// result is not looked at.
bool TdtmModDatosSvrKEBComun::AccionVale(int pintIdVale, int pintIdConexion, int pintIdAlmacen, int pintEstatus,
                                         const std::function<void()> &pLineas, QString &pustError)
{
    return TransaccionPropia(pustError, [&] {
        // The lines go first. With ESTATUS_SURTIDO the status call then works on them once more,
        // which CancelaPendientesVale allows.
        pLineas();
        QString error;
        if (!ActualizaStatusSolicitudVale(pintIdVale, pintIdConexion, pintEstatus, error, pintIdAlmacen))
            throw EQZError(error);
    });
}

bool TdtmModDatosSvrKEBComun::SurtirValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, QString &pustError,
                                           int pintID_CAT_ALMACENES)
{
    // Ends the supply of a voucher with whatever was delivered so far: the missing quantities are
    // cancelled, not supplied. No supplied quantity or stock figure is changed here.
    return AccionVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, ESTATUS_SURTIDO, [&] {
        CancelaPendientesVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES);
    }, pustError);
}

bool TdtmModDatosSvrKEBComun::CancelaValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, QString &pustError,
                                            int pintID_CAT_ALMACENES)
{
    // Treats the lines just as SurtirValeQZ does; only the final status differs. Quantities
    // already supplied stay on the lines.
    return AccionVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, ESTATUS_CANCELADO, [&] {
        CancelaPendientesVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES);
    }, pustError);
}

bool TdtmModDatosSvrKEBComun::CerrarValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, QString &pustError,
                                           int pintID_CAT_ALMACENES)
{
    // Closing freezes what was supplied but neither consumed nor returned as "not consumed", so
    // that ReabrirValeQZ can restore it.
    return AccionVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, ESTATUS_CERRADO, [&] {
        CierraConsumoVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, true);
    }, pustError);
}

bool TdtmModDatosSvrKEBComun::ReabrirValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, QString &pustError,
                                            int pintID_CAT_ALMACENES)
{
    // Goes back to the supplied status, whatever the voucher had before closing. That status also
    // makes ActualizaStatusSolicitudVale run CancelaPendientesVale, which only works out the
    // cancelled part again from ordered and supplied.
    return AccionVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, ESTATUS_SURTIDO, [&] {
        CierraConsumoVale(pintID_VALE, pintID_CONEXIONES_EXTERNAS, pintID_CAT_ALMACENES, false);
    }, pustError);
}

// Finds the connection id for a database key. It differs from its neighbours in how it fails: it
// fills pustError and also throws, so callers need a catch, not a test of the result.
int TdtmModDatosSvrKEBComun::GetIdConexionesExt(const QString &pustCLAVE_UNICA_BD, QString &pustError)
{
    pustError.clear();
    try {
        TfrmModDatos &m = Modulo();
        // The key is free text, so QuotedStr has to make it a literal before it enters the
        // statement.
        const QString sql = FormatoSQL(QStringLiteral("SELECT %s FROM %s WHERE (%s = %s)"),
                                       {CampoKeb(C::ID_CONEXIONES_EXTERNAS), TablaKeb(T::CONEXIONES_EXTERNAS),
                                        CampoKeb(C::CLAVE_UNICA_BD), QuotedStr(pustCLAVE_UNICA_BD)});
        QString error;
        TDBXReaderPtr r = m.SelecSQL(sql, error);
        if (!error.isEmpty())
            throw EQZError(error);
        // No reader, no row and a null id end in the same error. Next must be called before a
        // value is read; if several rows match, the first one is used.
        if (!r || !r->Next() || r->EsNulo(0))
            throw EQZError(Tr("Se encontro un error en la liga de QZ"));
        return int(Entero(r->Valor(0)));
    } catch (const EQZError &e) {
        // Only an EQZError fills pustError; another kind of exception passes through and leaves it
        // cleared.
        pustError = e.Mensaje();
        throw;
    }
}

// ---- Readers ----

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelValeDetJoinAux(qint64 pintIdValeDet, const QString &pustIdVale,
                                                         int pintIdConexion, QString &pustError, int pintIdAlmacen,
                                                         bool pbolAgrupaXRecurso, bool pbolExcluirEstatus)
{
    // Builds the reader of voucher lines in two shapes: summed over the group, or line by line
    // with some extra columns. LineasDeParte relies on the second one and finds its columns by
    // name, so removing a column here can affect the writers.
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        TSeleccion s;
        const int det = s.Tabla(T::VALE_DET), rep = s.Tabla(T::CAT_REPUESTOS), uni = s.Tabla(T::CAT_UNIDADES_RPTOS_DWOR),
                  vale = s.Tabla(T::VALE), kdx = s.Tabla(T::KARDEX_RPTOS_DWOR), alm = s.Tabla(T::CAT_ALMACENES);
        QString extra;
        if (pbolAgrupaXRecurso) {
            LineasSumadas(s, det);
        } else {
            // The four excluded columns are taken from the joined voucher, warehouse and part
            // tables below, so each appears once in the result.
            s.Todos(det, {C::ID_VALE, C::ID_CONEXIONES_EXTERNAS, C::ID_CAT_ALMACENES, C::ID_CAT_REPUESTOS});
            s.Campo(det, C::COSTO_UNI_VALE_DET, TOperGrupo::Max);
            for (C c : CONTADORES)
                if (c != C::CANT_SINCONSUMIR_VALE_DET)
                    s.Campo(det, c, TOperGrupo::Sum);
            // The trailing comma is needed: Constantes is appended straight after this text.
            extra = FormatoSQL(QStringLiteral("'a123456789012345678' AS %s, %s AS %s, 0 AS %s, "),
                               {QStringLiteral("CAMPO_REF_VALE_CONS"), TC(T::VALE_DET, C::CONCATENA),
                                QStringLiteral("CAMPO_REF_OT_VALE_CONS_GRPO"), QStringLiteral("CAMPO_ID_SIS_OT_TIPO_CONS")});
        }
        s.Campos(rep, {C::ID_CAT_REPUESTOS, C::CVE_CAT_REPUESTOS, C::DESC_CAT_REPUESTOS});
        s.Campos(uni, {C::ID_CAT_UNIDADES_RPTOS_DWOR, C::DESC_CAT_UNIDADES_RPTOS_DWOR});
        s.Campos(vale, {C::ID_VALE, C::ID_CONEXIONES_EXTERNAS});
        // pbolExcluirEstatus does two things: it drops the status column here and, further down,
        // keeps only lines that still have something to supply.
        if (!pbolExcluirEstatus)
            s.Campo(vale, C::ID_SIS_VALE_STAT_SRT);
        s.Campo(vale, C::FC_VALE);
        s.Campo(kdx, C::EXISTENCIA_ACTUAL);
        s.Campos(alm, {C::ID_CAT_ALMACENES, C::CVE_CAT_ALMACENES, C::DESC_CAT_ALMACENES});
        extra += Constantes(m, true, QStringLiteral(" as "));

        QString w = FiltroLineas(pintIdValeDet, pustIdVale, pintIdConexion, pintIdAlmacen);
        if (pbolExcluirEstatus)
            AgregaCondicion(w, FormatoSQL(QStringLiteral("(%s > %d)"), {TC(T::VALE_DET, C::CANT_XSURTIR_VALE_DET), N(0)}));
        // The extra columns are passed as ready text beside those chosen in the TSeleccion.
        QString sql = SQLSelect(JoinLineas(), w, s.Tabs(), {}, {}, extra);
        // Only the summed shape gets DBL_TOTAL_VALE; reading that column from the other one will
        // not find it.
        if (pbolAgrupaXRecurso)
            sql = ConValorSurtido(sql);
        return m.SelecSQL(sql, pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelRptosXSurtir(qint64 pintIdValeDet, const QString &pustIdVale,
                                                       int pintIdConexion, QString &pustError, int pintIdAlmacen,
                                                       const QString &pustPreFiltros)
{
    // Lists the parts still to be supplied. The voucher is joined but none of its columns is
    // selected, so the quantities of a part asked for by several vouchers add up in one row per
    // warehouse.
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        TSeleccion s;
        const int det = s.Tabla(T::VALE_DET), rep = s.Tabla(T::CAT_REPUESTOS), uni = s.Tabla(T::CAT_UNIDADES_RPTOS_DWOR),
                  kdx = s.Tabla(T::KARDEX_RPTOS_DWOR), alm = s.Tabla(T::CAT_ALMACENES);
        LineasSumadas(s, det);
        s.Campos(rep, {C::ID_CAT_REPUESTOS, C::CVE_CAT_REPUESTOS, C::DESC_CAT_REPUESTOS});
        // Unit and stock are taken as a minimum and a maximum, so they need not be grouping
        // columns and do not split a part into more rows.
        s.Campo(uni, C::DESC_CAT_UNIDADES_RPTOS_DWOR, TOperGrupo::Min, false);
        s.Campo(kdx, C::ID_KARDEX_RPTOS_DWOR);
        s.Campo(kdx, C::EXISTENCIA_ACTUAL, TOperGrupo::Max, false);
        s.Campos(alm, {C::ID_CAT_ALMACENES, C::CVE_CAT_ALMACENES, C::DESC_CAT_ALMACENES});

        QString w = FiltroLineas(pintIdValeDet, pustIdVale, pintIdConexion, pintIdAlmacen);
        // Applied before the sums, line by line: a fully supplied line adds nothing to any of the
        // totals, not even to the supplied one.
        AgregaCondicion(w, FormatoSQL(QStringLiteral("(%s) > 0"), {TC(T::VALE_DET, C::CANT_XSURTIR_VALE_DET)}));
        // The text joins the condition as it comes, so the caller must build it with valid columns
        // and put parentheses around any OR.
        if (!pustPreFiltros.isEmpty())
            AgregaCondicion(w, pustPreFiltros);
        const QString sql =
            ConValorSurtido(SQLSelect(JoinLineas(), w, s.Tabs(), {}, {}, Constantes(m, true, QStringLiteral(" AS "))));
        return m.SelecSQL(sql, pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelValeVerifExist(const QString &pustWhere, int pintIdConexion,
                                                         QString &pustError)
{
    // Reads the lines still to be supplied under a condition built by the caller, together with
    // the stock of each part. Here the voucher's columns are selected, so different vouchers stay
    // in separate rows.
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        TSeleccion s;
        const int det = s.Tabla(T::VALE_DET), rep = s.Tabla(T::CAT_REPUESTOS), uni = s.Tabla(T::CAT_UNIDADES_RPTOS_DWOR),
                  vale = s.Tabla(T::VALE), kdx = s.Tabla(T::KARDEX_RPTOS_DWOR), alm = s.Tabla(T::CAT_ALMACENES);
        LineasSumadas(s, det);
        s.Campos(rep, {C::ID_CAT_REPUESTOS, C::CVE_CAT_REPUESTOS, C::DESC_CAT_REPUESTOS});
        s.Campos(uni, {C::ID_CAT_UNIDADES_RPTOS_DWOR, C::DESC_CAT_UNIDADES_RPTOS_DWOR});
        s.Todos(vale, {C::ID_CONEXIONES_EXTERNAS});
        s.Campo(kdx, C::EXISTENCIA_ACTUAL);
        s.Campos(alm, {C::ID_CAT_ALMACENES, C::CVE_CAT_ALMACENES, C::DESC_CAT_ALMACENES});
        // pustWhere must already hold a complete WHERE clause, because the conditions added here
        // begin with AND. The connection is compared as given; -1 does not mean any.
        const QString w =
            pustWhere
            + FormatoSQL(QStringLiteral(" AND %s = %d"), {TC(T::VALE_DET, C::ID_CONEXIONES_EXTERNAS), N(pintIdConexion)})
            + FormatoSQL(QStringLiteral(" AND (%s > %d)"), {TC(T::VALE_DET, C::CANT_XSURTIR_VALE_DET), N(0)});
        // The false leaves out TOTAL_IMP, which the other line readers carry.
        const QString sql =
            ConValorSurtido(SQLSelect(JoinLineas(), w, s.Tabs(), {}, {}, Constantes(m, false, QStringLiteral(" as "))));
        return m.SelecSQL(sql, pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelValesInfoRptoXSurtir(qint64 pintIdVale, int pintIdConexion,
                                                               int pintIdAlmacen, QString &pustError,
                                                               const QString &pustEstatusSurt,
                                                               const QString &pustPreFiltros)
{
    // Lists vouchers with their parts and the quantity still to supply, along with the employee
    // and the origin. It has its own joins and does not go through JoinLineas.
    return QZCapturaLectura(pustError, [&] {
        ValidaLista(pustEstatusSurt);
        TfrmModDatos &m = Modulo();
        TSeleccion s;
        const int vale = s.Tabla(T::VALE), det = s.Tabla(T::VALE_DET), cnx = s.Tabla(T::CONEXIONES_EXTERNAS),
                  emp = s.Tabla(T::CAT_EMPLEADOS);
        // The connection id comes from CONEXIONES_EXTERNAS instead, and so is NULL when the
        // voucher's connection has no row there.
        s.Todos(vale, {C::ID_CONEXIONES_EXTERNAS});
        s.Campo(det, C::ID_CAT_REPUESTOS);
        s.Campo(det, C::CANT_XSURTIR_VALE_DET, TOperGrupo::Sum, false);
        s.Campos(cnx, {C::ID_CONEXIONES_EXTERNAS, C::DESC_CONEXIONES_EXTERNAS});
        s.Todos(emp, {C::CONCATENA_CAT_EMPLEADOS, C::ID_CONEXIONES_EXTERNAS});

        // The inner join leaves out vouchers without lines.
        QString f = SQLJoin(TablaKeb(T::VALE), TTipoJoin::opInner, TablaKeb(T::VALE_DET),
                            {Igual(TC(T::VALE, C::ID_VALE), TC(T::VALE_DET, C::ID_VALE)),
                             Igual(TC(T::VALE, C::ID_CONEXIONES_EXTERNAS), TC(T::VALE_DET, C::ID_CONEXIONES_EXTERNAS)),
                             Igual(TC(T::VALE, C::ID_CAT_ALMACENES), TC(T::VALE_DET, C::ID_CAT_ALMACENES))});
        // A left join, so that vouchers without a registered connection stay in the list; Origen
        // turns the missing row into its own text.
        f = SQLJoin(f, TTipoJoin::opLeft, TablaKeb(T::CONEXIONES_EXTERNAS),
                    {Igual(TC(T::VALE, C::ID_CONEXIONES_EXTERNAS), TC(T::CONEXIONES_EXTERNAS, C::ID_CONEXIONES_EXTERNAS))});
        // The employee is found by the text in CONCATENA_MO within the same connection. When there
        // is no match the voucher stays and its employee columns are NULL.
        f = SQLJoin(f, TTipoJoin::opLeft, TablaKeb(T::CAT_EMPLEADOS),
                    {Igual(TC(T::VALE, C::CONCATENA_MO), TC(T::CAT_EMPLEADOS, C::CONCATENA_CAT_EMPLEADOS)),
                     Igual(TC(T::VALE, C::ID_CONEXIONES_EXTERNAS), TC(T::CAT_EMPLEADOS, C::ID_CONEXIONES_EXTERNAS))});

        const QString estatus = CampoKeb(C::ID_SIS_VALE_STAT_SRT);
        QString w = FiltroVales(pintIdVale, pintIdConexion, pintIdAlmacen);
        // FiltroVales returns an empty text when nothing was asked for, and then this condition
        // has to open the WHERE. From here on w is not empty, so the next ones can simply start
        // with AND.
        w += FormatoSQL(w.isEmpty() ? QStringLiteral(" WHERE %s <> %d") : QStringLiteral(" AND %s <> %d"),
                        {estatus, N(ESTATUS_PENDIENTE)});
        if (!pustEstatusSurt.isEmpty())
            w += FormatoSQL(QStringLiteral(" AND %s IN (%s)"), {estatus, pustEstatusSurt});
        if (!pustPreFiltros.isEmpty())
            w += QStringLiteral(" AND ") + pustPreFiltros;
        // Origen goes first because TextoGeneracion brings the comma that separates them.
        const QString sql = SQLSelect(f, w, s.Tabs(), {}, {}, Origen(m) + TextoGeneracion(m));
        return m.SelecSQL(sql, pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelValesJoinAux(qint64 pintIdVale, const QString &pustIdOTMaster,
                                                       int pintIdConexion, int pintIdAlmacen, QString &pustError,
                                                       bool pbolCargaOrigen, const QString &pustEstatusSurt,
                                                       bool pbIncluirPersonales, const QString &pustPreFiltros,
                                                       bool pbSelValesDevol)
{
    // Reads vouchers with their connection and their linked work orders or equipment. As the
    // columns of the list are selected, a voucher with several links comes back once for each of
    // them.
    return QZCapturaLectura(pustError, [&] {
        ValidaLista(pustIdOTMaster);
        ValidaLista(pustEstatusSurt);
        TfrmModDatos &m = Modulo();
        TSeleccion s;
        const int vale = s.Tabla(T::VALE), cnx = s.Tabla(T::CONEXIONES_EXTERNAS), lst = s.Tabla(T::LST_VALE_OTEQU);
        s.Todos(vale, {C::ID_CONEXIONES_EXTERNAS});
        s.Campos(cnx, {C::ID_CONEXIONES_EXTERNAS, C::DESC_CONEXIONES_EXTERNAS});
        s.Campos(lst, {C::ID_LST_VALE_OTEQU, C::TIPO_LST_VALE_OTEQU});

        const QString cnxId = TC(T::CONEXIONES_EXTERNAS, C::ID_CONEXIONES_EXTERNAS);
        QString f = SQLJoin(TablaKeb(T::VALE), TTipoJoin::opLeft, TablaKeb(T::CONEXIONES_EXTERNAS),
                            {Igual(TC(T::VALE, C::ID_CONEXIONES_EXTERNAS), cnxId)});
        // A left join keeps vouchers that have no link at all; the pbIncluirPersonales filter
        // below finds them by the NULL it leaves.
        f = SQLJoin(f, TTipoJoin::opLeft, TablaKeb(T::LST_VALE_OTEQU),
                    {Igual(TC(T::VALE, C::ID_VALE), TC(T::LST_VALE_OTEQU, C::ID_VALE)),
                     Igual(TC(T::VALE, C::ID_CONEXIONES_EXTERNAS), TC(T::LST_VALE_OTEQU, C::ID_CONEXIONES_EXTERNAS)),
                     Igual(TC(T::VALE, C::ID_CAT_ALMACENES), TC(T::LST_VALE_OTEQU, C::ID_CAT_ALMACENES))});
        // Keeps only vouchers with at least one line that still has something to consume, which is
        // what ActualizaDevolDetVale lets a line give back.
        if (pbSelValesDevol)
            f = SQLJoin(f, TTipoJoin::opInner, TablaKeb(T::VALE_DET),
                        {Igual(TC(T::VALE, C::ID_VALE), TC(T::VALE_DET, C::ID_VALE)),
                         Igual(TC(T::VALE, C::ID_CONEXIONES_EXTERNAS), TC(T::VALE_DET, C::ID_CONEXIONES_EXTERNAS)),
                         Igual(TC(T::VALE, C::ID_CAT_ALMACENES), TC(T::VALE_DET, C::ID_CAT_ALMACENES)),
                         TC(T::VALE_DET, C::CANT_XCONSUMIR_VALE_DET) + QStringLiteral(" > 0")});

        // The work-order folio of a voucher linked to one work order; its lines must
        // agree on it (NULLs aside).
        const QStringList llaveDet{CampoKeb(C::ID_VALE), TC(T::VALE, C::ID_VALE), CampoKeb(C::ID_CONEXIONES_EXTERNAS),
                                   cnxId, CampoKeb(C::ID_CAT_ALMACENES), TC(T::VALE, C::ID_CAT_ALMACENES)};
        // llaveDet alternates a column with the outer value it must equal, so the whole list fills
        // this pattern, while the count of links below picks the same pairs by position.
        const QString condDet = FormatoSQL(QStringLiteral("%s = %s AND %s = %s AND %s = %s"), llaveDet);
        const QString folio = CampoKeb(C::FOLIO_OT), tablaDet = TablaKeb(T::VALE_DET);
        // With one work order and lines holding folios A, A and NULL, the result is A. Lines with
        // A and B, or two linked work orders, give "(no definida)". If every line has a NULL
        // folio, the distinct count is 0 and the result is NULL.
        QString extra = FormatoSQL(
            QStringLiteral("CASE  WHEN (SELECT COUNT(*) FROM %s WHERE %s = %s AND %s = %s and %s = %s and %s = %d) = 1 "
                           "AND (SELECT COUNT(DISTINCT %s) FROM %s WHERE %s) < 2  THEN (SELECT MAX(%s) FROM %s WHERE %s)"
                           "  ELSE %s  END AS %s"),
            {TablaKeb(T::LST_VALE_OTEQU), llaveDet.at(0), llaveDet.at(1), llaveDet.at(2), llaveDet.at(3),
             llaveDet.at(4), llaveDet.at(5), CampoKeb(C::TIPO_LST_VALE_OTEQU), N(TIPO_LISTA_OT), folio, tablaDet,
             condDet, folio, tablaDet, condDet, m.CastSQLStr(QuotedStr(Tr("(no definida)")), 30),
             QStringLiteral("IDOT_VALE")});
        if (pbolCargaOrigen)
            extra += QStringLiteral(", ") + Origen(m);
        // Value of what was supplied, over all lines of the voucher. Inside the subquery VALE_DET
        // means the subquery's own table, so the join added for pbSelValesDevol does not reduce
        // the sum. A voucher without lines gives NULL, not 0.
        extra += FormatoSQL(
            QStringLiteral(", (SELECT SUM(%s * %s) FROM %s WHERE (%s = %s) and (%s = %s) and (%s = %s)) AS %s"),
            {CampoKeb(C::CANT_SURTIDA_VALE_DET), CampoKeb(C::COSTO_UNI_VALE_DET), tablaDet,
             TC(T::VALE_DET, C::ID_VALE), TC(T::VALE, C::ID_VALE), TC(T::VALE_DET, C::ID_CAT_ALMACENES),
             TC(T::VALE, C::ID_CAT_ALMACENES), TC(T::VALE_DET, C::ID_CONEXIONES_EXTERNAS), cnxId,
             QStringLiteral("DBL_TOTAL_VALE")});
        extra += TextoGeneracion(m);

        const QString estatus = CampoKeb(C::ID_SIS_VALE_STAT_SRT);
        QString w = FiltroVales(pintIdVale, pintIdConexion, pintIdAlmacen);
        // Captures w by reference and looks at it on each call, so whichever condition comes first
        // gets the WHERE and the later ones get AND.
        auto une = [&] { return w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "); };
        if (!pustIdOTMaster.isEmpty()) {
            const QString lista = SQLCadenaIN(TC(T::LST_VALE_OTEQU, C::ID_LST_VALE_OTEQU), pustIdOTMaster);
            const QString tipo = TC(T::LST_VALE_OTEQU, C::TIPO_LST_VALE_OTEQU);
            // With pbIncluirPersonales, vouchers without any link are accepted besides those of
            // the listed work orders. The outer parentheses keep that OR from loosening the
            // conditions joined around it.
            w += une()
                 + (pbIncluirPersonales
                        ? FormatoSQL(QStringLiteral("(((%s) AND (%s = %d)) OR (%s IS NULL))"),
                                     {lista, tipo, N(TIPO_LISTA_OT), TC(T::LST_VALE_OTEQU, C::ID_LST_VALE_OTEQU)})
                        : FormatoSQL(QStringLiteral("((%s) AND (%s = %d))"), {lista, tipo, N(TIPO_LISTA_OT)}));
        }
        // pbolCargaOrigen not only adds the origin column but also hides pending vouchers, so
        // turning it on can shorten the result.
        if (pbolCargaOrigen)
            w += une() + FormatoSQL(QStringLiteral("%s <> %d"), {estatus, N(ESTATUS_PENDIENTE)});
        if (!pustEstatusSurt.isEmpty())
            w += une() + FormatoSQL(QStringLiteral("%s IN (%s)"), {estatus, pustEstatusSurt});
        // Added as received; the caller is responsible for its syntax and for parentheses around
        // an OR.
        if (!pustPreFiltros.isEmpty())
            w += une() + pustPreFiltros;
        return m.SelecSQL(SQLSelect(f, w, s.Tabs(), {}, {}, extra), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelLstValeOtEqu(int pintIdVale, qint64 pintIdOTMaster, int pintIdConexion,
                                                       int pintIAlmacen, QString &pustError)
{
    // Two different queries: the rows of the list by voucher, connection and warehouse, or the
    // vouchers of one work order within one connection. The second needs both pintIdOTMaster and
    // pintIdConexion and does not look at pintIdVale.
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        const QString lst = TablaKeb(T::LST_VALE_OTEQU);
        QString sql;
        if (pintIdOTMaster == -1 || pintIdConexion == -1) {
            QString w;
            // Here -1 drops a condition for any of the three keys; if all are -1, w stays empty
            // and the whole list is read.
            auto agrega = [&](C pCampo, qint64 pintValor) {
                if (pintValor != -1)
                    AgregaCondicion(w, FormatoSQL(QStringLiteral("%s = %d"), {CampoKeb(pCampo), N(pintValor)}));
            };
            agrega(C::ID_VALE, pintIdVale);
            agrega(C::ID_CONEXIONES_EXTERNAS, pintIdConexion);
            agrega(C::ID_CAT_ALMACENES, pintIAlmacen);
            sql = SQLSelect(lst, w, {});
        } else {
            TSeleccion s;
            const int t = s.Tabla(T::LST_VALE_OTEQU);
            // The voucher table is registered because it is joined, but with no columns chosen:
            // only those of the list come back.
            s.Tabla(T::VALE);
            s.Todos(t, {}, false);
            const QString f =
                SQLJoin(lst, TTipoJoin::opLeft, TablaKeb(T::VALE),
                        {QLatin1Char('(') + Igual(TC(T::LST_VALE_OTEQU, C::ID_VALE), TC(T::VALE, C::ID_VALE))
                         + QStringLiteral(") AND (")
                         + Igual(TC(T::LST_VALE_OTEQU, C::ID_CONEXIONES_EXTERNAS), TC(T::VALE, C::ID_CONEXIONES_EXTERNAS))
                         + QStringLiteral(") AND (")
                         + Igual(TC(T::LST_VALE_OTEQU, C::ID_CAT_ALMACENES), TC(T::VALE, C::ID_CAT_ALMACENES))
                         + QLatin1Char(')')});
            // The test on the status also removes list rows whose voucher does not exist: the left
            // join gives them a NULL status, and NULL <> 5 is not true in SQL. The status column
            // is written without its table, since it belongs to the voucher.
            QString w = FormatoSQL(QStringLiteral("WHERE (%s = %d) AND (%s = %d) AND (%s = %d) AND (%s <> %d)"),
                                   {CampoKeb(C::ID_LST_VALE_OTEQU), N(pintIdOTMaster),
                                    TC(T::LST_VALE_OTEQU, C::ID_CONEXIONES_EXTERNAS), N(pintIdConexion),
                                    CampoKeb(C::TIPO_LST_VALE_OTEQU), N(TIPO_LISTA_OT),
                                    CampoKeb(C::ID_SIS_VALE_STAT_SRT), N(ESTATUS_CANCELADO)});
            // Adds the warehouse by wrapping the condition built so far, which at this point
            // already starts with WHERE.
            if (pintIAlmacen != -1)
                w = FormatoSQL(QStringLiteral("%s AND (%s = %d)"),
                               {w, TC(T::LST_VALE_OTEQU, C::ID_CAT_ALMACENES), N(pintIAlmacen)});
            sql = SQLSelect(f, w, s.Tabs());
        }
        return m.SelecSQL(sql, pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelValesEstadoTipo(qint16 pintIdValeStat, qint16 pintIdIdioma,
                                                          const QString &pustTipo, QString &pustError)
{
    // Shared by the three readers of status names below. The language is a fixed part of the
    // filter; the status and the type are optional.
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        // A status of -1 lists all of them in the given language.
        QString w = pintIdValeStat == -1
                        ? FormatoSQL(QStringLiteral("WHERE %s = %d"), {CampoKeb(C::ID_SIS_IDIOMAS), N(pintIdIdioma)})
                        : FormatoSQL(QStringLiteral("WHERE %s = %d and %s = %d"),
                                     {CampoKeb(C::ID_SIS_VALE_STAT), N(pintIdValeStat), CampoKeb(C::ID_SIS_IDIOMAS),
                                      N(pintIdIdioma)});
        // Only "S" and "C" narrow the list; with another text no type condition is added, and both
        // kinds come back.
        if (pustTipo == QLatin1String("S") || pustTipo == QLatin1String("C"))
            w = FormatoSQL(QStringLiteral("%s and %s = %s"), {w, CampoKeb(C::TIPO_SIS_VALE_STAT), QuotedStr(pustTipo)});
        return m.SelecSQL(SQLSelect(TablaKeb(T::SIS_VALE_STAT), w, {}), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelValesEstadoConsumo(qint16 pintIdValeStat, qint16 pintIdIdioma,
                                                             QString &pustError)
{
    // "C" keeps the consumption statuses, as opposed to those of the request.
    return SelValesEstadoTipo(pintIdValeStat, pintIdIdioma, QStringLiteral("C"), pustError);
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelValesEstadoSolicitud(qint16 pintIdValeStat, qint16 pintIdIdioma,
                                                               QString &pustError)
{
    // "S" keeps the statuses of the request.
    return SelValesEstadoTipo(pintIdValeStat, pintIdIdioma, QStringLiteral("S"), pustError);
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelValesEstadoTodos(qint16 pintIdValeStat, qint16 pintIdIdioma,
                                                           QString &pustError)
{
    // A null QString is neither "S" nor "C", so the type filter is skipped.
    return SelValesEstadoTipo(pintIdValeStat, pintIdIdioma, QString(), pustError);
}
