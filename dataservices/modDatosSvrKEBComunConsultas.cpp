// Readers of the inventory: kardex and stock valuation, catalogues, item
// panels and the lists a voucher is put together from.
#include <initializer_list>
#include <tuple>
#include "QZError.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDatosSvrKEBComun.h"
#include "modDatosSvrKEBComun_p.h"
#include "modDialectoSQL.h"

using namespace KebComun;

namespace {

QString Tipo(bool pbolRepuesto) { return QuotedStr(pbolRepuesto ? QStringLiteral("R") : QStringLiteral("H")); }

TDefTab Todas(T pTabla)
{
    TDefTab d;
    DefTablaKeb(pTabla, d);
    return d;
}

void Quita(TDefTab &pDef, std::initializer_list<C> pCampos)
{
    for (C c : pCampos)
        pDef.CambiarDatosCampo(pDef.GetIndiceCampo(CampoKeb(c)), false, TOperGrupo::Nin, false);
}

// The table with only those columns selected (in schema order).
TDefTab Solo(T pTabla, std::initializer_list<C> pCampos)
{
    TDefTab d = Todas(pTabla);
    for (int i = 0; i < d.FCampos.size(); ++i)
        d.CambiarDatosCampo(i, false, TOperGrupo::Nin, false);
    for (C c : pCampos)
        d.CambiarDatosCampo(d.GetIndiceCampo(CampoKeb(c)), true, TOperGrupo::Nin, false);
    return d;
}

// The two catalogues of the kardex items.
struct TCatalogo
{
    bool repuesto;
    T cat, lng, clasif1, clasif2;
    C id, cve, desc, idLng, idClasif1, idClasif2, usaSerie, descLng, descClasif1, descClasif2;
};

const TCatalogo &Catalogo(bool pbolRepuesto)
{
    static const TCatalogo rep{true,
                               T::CAT_REPUESTOS,
                               T::LNG_ESPECIFIC_REPUESTOS,
                               T::CAT_CLASIF1_REPUESTOS,
                               T::CAT_CLASIF2_REPUESTOS,
                               C::ID_CAT_REPUESTOS,
                               C::CVE_CAT_REPUESTOS,
                               C::DESC_CAT_REPUESTOS,
                               C::ID_LNG_ESPECIFIC_REPUESTOS,
                               C::ID_CAT_CLASIF1_REPUESTOS,
                               C::ID_CAT_CLASIF2_REPUESTOS,
                               C::USA_SERIE_CAT_REPUESTOS,
                               C::DESC_LNG_ESPECIFIC_REPUESTOS,
                               C::DESC_CAT_CLASIF1_REPUESTOS,
                               C::DESC_CAT_CLASIF2_REPUESTOS};
    static const TCatalogo her{false,
                               T::CAT_HERRAMIENTAS,
                               T::LNG_ESPECIFICACIONES_DWOR,
                               T::CAT_CLASIF1_HERRAMIENTAS,
                               T::CAT_CLASIF2_HERRAMIENTAS,
                               C::ID_CAT_HERRAMIENTAS,
                               C::CVE_CAT_HERRAMIENTAS,
                               C::DESC_CAT_HERRAMIENTAS,
                               C::ID_LNG_ESPECIFICACIONES_DWOR,
                               C::ID_CAT_CLASIF1_HERRAMIENTAS,
                               C::ID_CAT_CLASIF2_HERRAMIENTAS,
                               C::USA_SERIE_CAT_HERRAMIENTAS,
                               C::DESC_LNG_ESPECIFICACIONES_DWOR,
                               C::DESC_CAT_CLASIF1_HERRAMIENTAS,
                               C::DESC_CAT_CLASIF2_HERRAMIENTAS};
    return pbolRepuesto ? rep : her;
}

// One half of the valuation statement.
QString SelectValuacion(const TCatalogo &pCat, bool pbDatosRepDworCompletos, bool pbHistoricos, int pintIdCierre,
                        int pintIdAlmacen)
{
    const T k = pbHistoricos ? T::HIST_KARDEX_RPTOS_DWOR : T::KARDEX_RPTOS_DWOR;
    const T alm = T::CAT_ALMACENES, niv = T::NIVELES_KEB_RPTOS_DWOR, uni = T::CAT_UNIDADES_RPTOS_DWOR;

    TDefTab cat = Todas(pCat.cat);
    if (pbDatosRepDworCompletos) {
        if (pCat.repuesto)
            Quita(cat, {C::USA_FECHA_CAD_REPUESTO, C::TIPO_CAT_REPUESTOS});
    } else {
        cat = Solo(pCat.cat, {pCat.cve, pCat.desc, C::ID_CAT_UNIDADES_RPTOS_DWOR, pCat.usaSerie});
    }
    TArrDefTabs defs{Todas(k), cat, Solo(alm, {C::CVE_CAT_ALMACENES, C::DESC_CAT_ALMACENES}),
                     Solo(niv, {C::MIN_NIVELES_KEB_RPTOS_DWOR, C::OPT_NIVELES_KEB_RPTOS_DWOR,
                                C::MAX_NIVELES_KEB_RPTOS_DWOR}),
                     Solo(uni, {C::DESC_CAT_UNIDADES_RPTOS_DWOR})};

    QString desde = SQLJoin(TablaKeb(k), TTipoJoin::opLeft, TablaKeb(pCat.cat),
                            {Igual(TC(k, C::ID_CAT_RPTOS_DWOR), TablaCampoKeb(pCat.cat, pCat.id))});
    desde = SQLJoin(desde, TTipoJoin::opLeft, TablaKeb(alm),
                    {Igual(TC(k, C::ID_CAT_ALMACENES), TC(alm, C::ID_CAT_ALMACENES))});
    desde = SQLJoin(desde, TTipoJoin::opLeft, TablaKeb(niv),
                    {Igual(TC(k, C::ID_CAT_ALMACENES), TC(niv, C::ID_CAT_ALMACENES)),
                     Igual(TC(k, C::ID_CAT_RPTOS_DWOR), TC(niv, C::ID_CAT_RPTOS_DWOR)),
                     Igual(TC(k, C::TIPO_CATALOGO), TC(niv, C::TIPO_CATALOGO))});
    if (pbDatosRepDworCompletos) {
        const std::tuple<T, C, C> lados[] = {{pCat.lng, pCat.idLng, pCat.descLng},
                                             {pCat.clasif1, pCat.idClasif1, pCat.descClasif1},
                                             {pCat.clasif2, pCat.idClasif2, pCat.descClasif2}};
        for (const auto &[tabla, id, desc] : lados) {
            defs << Solo(tabla, {desc});
            desde = SQLJoin(desde, TTipoJoin::opLeft, TablaKeb(tabla),
                            {Igual(TablaCampoKeb(pCat.cat, id), TablaCampoKeb(tabla, id))});
        }
    }
    desde = SQLJoin(desde, TTipoJoin::opInner, TablaKeb(uni),
                    {Igual(TablaCampoKeb(pCat.cat, C::ID_CAT_UNIDADES_RPTOS_DWOR),
                           TC(uni, C::ID_CAT_UNIDADES_RPTOS_DWOR))});

    QString donde = FormatoSQL(QStringLiteral("WHERE %s = %s AND %s <> %d AND %s = %d AND %s = %d"),
                               {TC(k, C::TIPO_CATALOGO), Tipo(pCat.repuesto), CampoKeb(C::ID_SIS_ESTADOS_REPTO_DWOR),
                                N(3), CampoKeb(C::ALMACEN_ACTIVO), N(1), CampoKeb(C::REPUESTO_INICIALIZADO), N(1)});
    if (pbHistoricos && pintIdCierre > 0)
        donde += FormatoSQL(QStringLiteral(" AND %s.%s = %d"), {TablaKeb(k), CampoKeb(C::ID_CIERRE), N(pintIdCierre)});
    if (pintIdAlmacen > 0)
        donde += FormatoSQL(QStringLiteral(" AND %s.%s = %d"),
                            {TablaKeb(k), CampoKeb(C::ID_CAT_ALMACENES), N(pintIdAlmacen)});

    QString sql = SQLSelect(desde, donde, defs);
    const QString existencia = TC(k, C::EXISTENCIA_ACTUAL);
    const auto ck = [&](C c) { return TC(k, c); };
    const QString ini = CampoKeb(C::EXISTENCIA_INICIAL), ent = CampoKeb(C::CANTIDAD_ENTRADA);
    // The separator after STR_COSTO_QZ is ours: without it the list does not parse.
    const QString valuacion =
        QStringLiteral("(CASE WHEN (") + ini + QStringLiteral(" + ") + ent + QStringLiteral(") = 0 THEN 0 ELSE (")
        + CampoKeb(C::COSTOT_ENTRADA) + QStringLiteral(" / (") + ini + QStringLiteral(" + ") + ent
        + QStringLiteral(")) END) AS STR_COSTO_QZ, (CASE WHEN ") + existencia + QStringLiteral("<=0 THEN NULL ELSE ")
        + existencia + QStringLiteral(" END) AS ") + CampoKeb(C::EXISTENCIA_ACTUAL) + QStringLiteral(", (")
        + ck(C::COSTOT_ENTRADA) + QLatin1Char('-') + ck(C::COSTOT_SAL_PROM) + QStringLiteral(") AS ValProm, (")
        + ck(C::COSTOT_ENTRADA) + QLatin1Char('-') + ck(C::COSTOT_SAL_PEPS) + QStringLiteral(") AS ValPEPS, (")
        + ck(C::COSTOT_ENTRADA) + QLatin1Char('-') + ck(C::COSTOT_SAL_UEPS)
        + QStringLiteral(") AS ValUEPS, 0 AS RPTODWO_ASOCIADO, 0 AS RPTODWO_CONSUMIDO, 0.00 AS ")
        + CampoKeb(C::CANTIDAD_INVENTARIOS_FISICO);
    const qsizetype pos = sql.indexOf(existencia, 0, Qt::CaseSensitive);
    if (pos >= 0)
        sql.replace(pos, existencia.size(), valuacion);
    return sql;
}

// Catalogue with its side tables; the part's link columns come from them.
QString SelectCatalogoAux(const TCatalogo &pCat, qint64 pintId, const QString &pustExpresiones)
{
    const T uni = T::CAT_UNIDADES_RPTOS_DWOR;
    TDefTab cat = Todas(pCat.cat);
    Quita(cat, {pCat.idClasif1, pCat.idClasif2, pCat.idLng, C::ID_CAT_UNIDADES_RPTOS_DWOR});
    TArrDefTabs defs{cat};
    QString desde = TablaKeb(pCat.cat);
    const std::pair<T, C> lados[] = {{pCat.clasif1, pCat.idClasif1},
                                     {pCat.clasif2, pCat.idClasif2},
                                     {pCat.lng, pCat.idLng},
                                     {uni, C::ID_CAT_UNIDADES_RPTOS_DWOR}};
    for (const auto &[tabla, id] : lados) {
        defs << Todas(tabla);
        desde = SQLJoin(desde, TTipoJoin::opLeft, TablaKeb(tabla),
                        {Igual(TablaCampoKeb(pCat.cat, id), TablaCampoKeb(tabla, id))});
    }
    const QString donde =
        pintId == -1 ? FormatoSQL(QStringLiteral("WHERE %s <> %d"), {CampoKeb(C::ID_SIS_ESTADOS_REPTO_DWOR), N(3)})
                     : FormatoSQL(QStringLiteral("WHERE %s = %d AND %s <> %d"),
                                  {CampoKeb(pCat.id), N(pintId), CampoKeb(C::ID_SIS_ESTADOS_REPTO_DWOR), N(3)});
    return SQLSelect(desde, donde, defs, {}, {}, pustExpresiones);
}

// The first value of the statement's first row; null when there is none or the
// statement fails (the panels do not report it).
QVariant PrimerValor(TfrmModDatos *pModulo, const QString &pustSQL)
{
    if (!pModulo)
        return {};
    QString error;
    TDBXReaderPtr r = pModulo->SelecSQL(pustSQL, error);
    if (!error.isEmpty() || !r || !r->Next())
        return {};
    return r->Valor(0);
}

// The sum of the item's current stock, in the warehouse or in all of them; 0 whenever it cannot be read.
double Existencia(TfrmModDatos *pModulo, qint64 pintId, bool pbolRepuesto, const qint64 *pintAlmacen)
{
    QStringList args{CampoKeb(C::EXISTENCIA_ACTUAL), TablaKeb(T::KARDEX_RPTOS_DWOR), CampoKeb(C::ID_CAT_RPTOS_DWOR),
                     N(pintId), CampoKeb(C::TIPO_CATALOGO), Tipo(pbolRepuesto)};
    QString plantilla = QStringLiteral("SELECT Sum(%s) FROM %s WHERE %s = %d AND %s = %s ");
    if (pintAlmacen) {
        plantilla = QStringLiteral("SELECT Sum(%s) FROM %s WHERE %s = %d AND %s = %s AND %s = %d ");
        args << CampoKeb(C::ID_CAT_ALMACENES) << N(*pintAlmacen);
    }
    try {
        return Real(PrimerValor(pModulo, FormatoSQL(plantilla, args)));
    } catch (const EQZError &) {
        return 0;
    }
}

qint64 CuentaMarcas(TfrmModDatos *pModulo, qint64 pintId)
{
    try {
        return Entero(PrimerValor(pModulo, FormatoSQL(QStringLiteral("SELECT Count(*) FROM %s WHERE %s = %d"),
                                                      {TablaKeb(T::MARCAS_EQUIV_REPUESTO),
                                                       CampoKeb(C::ID_CAT_REPUESTOS), N(pintId)})));
    } catch (const EQZError &) {
        return 0;
    }
}

// One JSON table row: the descriptors, then one array of one value per column.
struct TColumnaPanel
{
    QString nombre;
    int escala;
    QString valor;
};

// C locale whatever the process's: the decimal mark is always a point.
QString Numero(double pdblValor) { return QString::number(pdblValor, 'g', 15); }

TDBXReaderPtr Panel(const QList<TColumnaPanel> &pColumnas)
{
    QStringList descriptores, valores;
    for (const TColumnaPanel &c : pColumnas) {
        descriptores << QStringLiteral("[\"%1\",8,%2,0,0,34,18,0,true,false,0,false,false]").arg(c.nombre).arg(c.escala);
        valores << QStringLiteral("\"%1\":[%2]").arg(c.nombre, c.valor);
    }
    const QString json = QStringLiteral("{\"table\":[") + descriptores.join(QLatin1Char(',')) + QStringLiteral("],")
                         + valores.join(QLatin1Char(',')) + QLatin1Char('}');
    return TfrmModDatos::JsonStrToDbxReader(json);
}

// The stock in the favourite warehouse and in all of them.
QList<TColumnaPanel> ColumnasExistencia(TfrmModDatos *pModulo, qint64 pintId, bool pbolRepuesto, qint64 pintAlmacenFav)
{
    return {{QStringLiteral("Existencia"), 2, Numero(Existencia(pModulo, pintId, pbolRepuesto, &pintAlmacenFav))},
            {QStringLiteral("ExistenciaT"), 2, Numero(Existencia(pModulo, pintId, pbolRepuesto, nullptr))}};
}

// The list of a voucher: items in the warehouses' kardex, then those the chosen warehouse lacks.
QString SelectGenerarVale(const TCatalogo &pCat, int pintIdAlmacenSel)
{
    const T k = T::KARDEX_RPTOS_DWOR, alm = T::CAT_ALMACENES, uni = T::CAT_UNIDADES_RPTOS_DWOR;
    const bool rep = pCat.repuesto;
    // The icon columns (parts only) and the selection mark close both halves.
    const auto finales = [&](int pintSeleccionado) {
        return (rep ? QStringLiteral(" 1 AS CAMPO_ICO_TIPO_RECURSO, 0 AS CAMPO_ICO_CONSUMIDO, 0 AS CAMPO_ICO_ASOCIADO_A,")
                    : QString())
               + FormatoSQL(QStringLiteral(" %d as %s"), {N(pintSeleccionado), QStringLiteral("SELECCIONADO")});
    };
    const TDefTab defAlm =
        rep ? Solo(alm, {C::CVE_CAT_ALMACENES, C::DESC_CAT_ALMACENES}) : Solo(alm, {C::DESC_CAT_ALMACENES});
    const TDefTab defCat = Solo(pCat.cat, {pCat.id, pCat.cve, pCat.desc, C::ID_SIS_ESTADOS_REPTO_DWOR});
    const TDefTab defUni = Solo(uni, {C::DESC_CAT_UNIDADES_RPTOS_DWOR});
    const TDefTab defC1 = Todas(pCat.clasif1), defC2 = Todas(pCat.clasif2);
    const auto clasificaciones = [&](QString pustDesde) {
        pustDesde = SQLJoin(pustDesde, TTipoJoin::opInner, TablaKeb(uni),
                            {Igual(TablaCampoKeb(pCat.cat, C::ID_CAT_UNIDADES_RPTOS_DWOR),
                                   TC(uni, C::ID_CAT_UNIDADES_RPTOS_DWOR))});
        for (const auto &[tabla, id] : {std::pair{pCat.clasif1, pCat.idClasif1}, std::pair{pCat.clasif2, pCat.idClasif2}})
            pustDesde = SQLJoin(pustDesde, TTipoJoin::opLeft, TablaKeb(tabla),
                                {Igual(TablaCampoKeb(pCat.cat, id), TablaCampoKeb(tabla, id))});
        return pustDesde;
    };

    // The kind is compared as well: a tool's kardex row with a part's id is no part's row.
    QString desde = SQLJoin(TablaKeb(k), TTipoJoin::opInner, TablaKeb(pCat.cat),
                            {Igual(TC(k, C::ID_CAT_RPTOS_DWOR), TablaCampoKeb(pCat.cat, pCat.id)),
                             Igual(TC(k, C::TIPO_CATALOGO), Tipo(rep))});
    desde = SQLJoin(desde, TTipoJoin::opInner, TablaKeb(alm),
                    {Igual(TC(k, C::ID_CAT_ALMACENES), TC(alm, C::ID_CAT_ALMACENES))});
    const QString primero =
        SQLSelect(clasificaciones(desde), {},
                  {Solo(k, {C::ID_CAT_ALMACENES, C::EXISTENCIA_ACTUAL}), defAlm, defCat, defUni, defC1, defC2}, {}, {},
                  finales(1));

    // The second half takes the first's columns, with no stock and not selected.
    QStringList lista{TC(alm, C::ID_CAT_ALMACENES), QStringLiteral("NULL")};
    for (const TDefTab *d : {&defAlm, &defCat, &defUni, &defC1, &defC2})
        for (const TDefCampo &c : d->FCampos)
            if (c.FSelec)
                lista << d->FNombreTabla + QLatin1Char('.') + c.FCampo;
    desde = SQLJoin(TablaKeb(pCat.cat), TTipoJoin::opInner, TablaKeb(alm),
                    {Igual(TC(alm, C::ID_CAT_ALMACENES), N(pintIdAlmacenSel))});
    const QString donde = FormatoSQL(
        QStringLiteral("WHERE %s.%s NOT IN (SELECT %s.%s FROM %s WHERE %s.%s = %d AND %s.%s = %s)"),
        {TablaKeb(pCat.cat), CampoKeb(pCat.id), TablaKeb(k), CampoKeb(C::ID_CAT_RPTOS_DWOR), TablaKeb(k), TablaKeb(k),
         CampoKeb(C::ID_CAT_ALMACENES), N(pintIdAlmacenSel), TablaKeb(k), CampoKeb(C::TIPO_CATALOGO), Tipo(rep)});
    const QString segundo = FormatoSQL(QStringLiteral("SELECT %s,%s FROM %s %s"),
                                       {lista.join(QStringLiteral(", ")), finales(0), clasificaciones(desde), donde});

    return FormatoSQL(QStringLiteral("SELECT * FROM (%s UNION %s ) TAB_INI %s"),
                      {primero, segundo,
                       FormatoSQL(QStringLiteral("WHERE %s <> %d"), {CampoKeb(C::ID_SIS_ESTADOS_REPTO_DWOR), N(3)})
                           + FormatoSQL(QStringLiteral(" AND %s = %d"),
                                        {CampoKeb(C::ID_CAT_ALMACENES), N(pintIdAlmacenSel)})});
}

} // namespace

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelKardexExistValuacion(QString &pustError, bool pbDatosRepDworCompletos,
                                                               bool pbHistoricos, TDateTime, TDateTime,
                                                               int pintIdCierre, int pintIdAlmacen)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        const QString sql =
            SelectValuacion(Catalogo(true), pbDatosRepDworCompletos, pbHistoricos, pintIdCierre, pintIdAlmacen)
            + QStringLiteral(" UNION ")
            + SelectValuacion(Catalogo(false), pbDatosRepDworCompletos, pbHistoricos, pintIdCierre, pintIdAlmacen);
        return m.SelecSQL(sql, pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelKardexExistValRptoQZ(qint64 pintIdRepuesto, QString &pustError,
                                                               bool pbHistoricos)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        const T k = pbHistoricos ? T::HIST_KARDEX_RPTOS_DWOR : T::KARDEX_RPTOS_DWOR;
        const T rep = T::CAT_REPUESTOS, alm = T::CAT_ALMACENES, uni = T::CAT_UNIDADES_RPTOS_DWOR,
                niv = T::NIVELES_KEB_RPTOS_DWOR;
        const TArrDefTabs defs{Todas(k),
                               Solo(rep, {C::CVE_CAT_REPUESTOS, C::DESC_CAT_REPUESTOS, C::ID_CAT_UNIDADES_RPTOS_DWOR,
                                          C::USA_SERIE_CAT_REPUESTOS}),
                               Solo(alm, {C::CVE_CAT_ALMACENES, C::DESC_CAT_ALMACENES}),
                               Solo(uni, {C::DESC_CAT_UNIDADES_RPTOS_DWOR}), Solo(niv, {C::DIAS_PROCURAMIENTO_RPTOS})};
        QString desde = SQLJoin(TablaKeb(k), TTipoJoin::opLeft, TablaKeb(rep),
                                {Igual(TC(k, C::ID_CAT_RPTOS_DWOR), TC(rep, C::ID_CAT_REPUESTOS))});
        desde = SQLJoin(desde, TTipoJoin::opLeft, TablaKeb(alm),
                        {Igual(TC(k, C::ID_CAT_ALMACENES), TC(alm, C::ID_CAT_ALMACENES))});
        desde = SQLJoin(desde, TTipoJoin::opInner, TablaKeb(uni),
                        {Igual(TC(rep, C::ID_CAT_UNIDADES_RPTOS_DWOR), TC(uni, C::ID_CAT_UNIDADES_RPTOS_DWOR))});
        // The levels key holds the kind too: a tool's levels with the part's id would double the rows.
        desde = SQLJoin(desde, TTipoJoin::opLeft, TablaKeb(niv),
                        {QStringLiteral("(") + Igual(TC(k, C::ID_CAT_RPTOS_DWOR), TC(niv, C::ID_CAT_RPTOS_DWOR))
                         + QStringLiteral(") AND (") + Igual(TC(k, C::ID_CAT_ALMACENES), TC(niv, C::ID_CAT_ALMACENES))
                         + QStringLiteral(") AND (") + Igual(TC(k, C::TIPO_CATALOGO), TC(niv, C::TIPO_CATALOGO))
                         + QStringLiteral(")")});
        const QString donde = FormatoSQL(
            QStringLiteral("WHERE (%s = %s) AND (%s <> %d) AND (%s = %d) AND (%s = %d) AND (%s.%s = %d) "),
            {TC(k, C::TIPO_CATALOGO), Tipo(true), CampoKeb(C::ID_SIS_ESTADOS_REPTO_DWOR), N(3),
             CampoKeb(C::ALMACEN_ACTIVO), N(1), CampoKeb(C::REPUESTO_INICIALIZADO), N(1), TablaKeb(k),
             CampoKeb(C::ID_CAT_RPTOS_DWOR), N(pintIdRepuesto)});
        return m.SelecSQL(SQLSelect(desde, donde, defs), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelCatAlmacenesQZ(QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        const QString donde = FormatoSQL(QStringLiteral("WHERE (%s = %d)"), {CampoKeb(C::ALMACEN_ACTIVO), N(1)});
        return m.SelecSQL(SQLSelect(TablaKeb(T::CAT_ALMACENES), donde, {}), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelCatRepuestosJoinAux(qint64 pintIdRepuesto, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        const QString tipo = QStringLiteral(" CASE ") + CampoKeb(C::TIPO_CAT_REPUESTOS) + QStringLiteral(" WHEN ")
                             + m.CastSQLStr(QuotedStr(QStringLiteral("C")), 1) + QStringLiteral(" THEN ")
                             + m.CastSQLStr(QuotedStr(QStringLiteral("Consumible")), 20) + QStringLiteral(" ELSE ")
                             + m.CastSQLStr(QuotedStr(QStringLiteral("Repuesto")), 20)
                             + QStringLiteral(" END AS TIPO_REPUESTO");
        return m.SelecSQL(SelectCatalogoAux(Catalogo(true), pintIdRepuesto, tipo), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelCatHerramientasJoinAux(qint64 pintIdHerramienta, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        return m.SelecSQL(SelectCatalogoAux(Catalogo(false), pintIdHerramienta, {}), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelMarcasEqv(qint64 pintIdRepuesto, const QString &pustUnidadBase,
                                                    QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        const T mar = T::MARCAS_EQUIV_REPUESTO, uni = T::CAT_UNIDADES_RPTOS_DWOR, img = T::IMAGENES;
        const QString desc = TC(uni, C::DESC_CAT_UNIDADES_RPTOS_DWOR);
        // Length 20: a NUMERIC(18,4) of 10,000 or more does not fit in 9.
        const QString contenido = m.ConcatenaSQLStr(
            {desc, QuotedStr(QStringLiteral("(contenido: ")), m.ToCharSQLCampo(TC(mar, C::CANT_PST_MARCA_EQUIV_REPUESTO), 20),
             QuotedStr(QStringLiteral(" %1)").arg(pustUnidadBase))});
        const QString extra =
            QStringLiteral("(SELECT CASE    WHEN ") + desc + QStringLiteral(" = ") + QuotedStr(pustUnidadBase)
            + QStringLiteral("   THEN ") + desc + QStringLiteral("   ELSE ") + contenido + QStringLiteral(" END FROM ")
            + TablaKeb(uni) + QStringLiteral(" WHERE ") + TC(uni, C::ID_CAT_UNIDADES_RPTOS_DWOR) + QLatin1Char('=')
            + TC(mar, C::ID_CAT_UNIDADES_RPTOS_DWOR_PST) + QStringLiteral(") AS VALOR, (SELECT ") + TC(img, C::ICO_IMAGEN)
            + QStringLiteral(" FROM ") + TablaKeb(img) + QStringLiteral(" WHERE ") + TC(img, C::ID_IMAGENES)
            + QLatin1Char('=') + TC(mar, C::ID_IMAGENES) + QStringLiteral(") AS IMAGEN");
        const QString donde = pintIdRepuesto == -1
                                  ? QString()
                                  : FormatoSQL(QStringLiteral("WHERE %s = %d"),
                                               {CampoKeb(C::ID_CAT_REPUESTOS), N(pintIdRepuesto)});
        return m.SelecSQL(SQLSelect(TablaKeb(mar), donde, {Todas(mar)}, {}, {}, extra), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelInfoRepuesto(qint64 pintIdRepuesto, qint64 intIdAlmacenFav,
                                                       QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos *m = frmDatos();
        const QList<TColumnaPanel> existencia = ColumnasExistencia(m, pintIdRepuesto, true, intIdAlmacenFav);
        return Panel(QList<TColumnaPanel>{{QStringLiteral("MarcasEqu"), 0, N(CuentaMarcas(m, pintIdRepuesto))}}
                     + existencia);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelInfoHerramienta(qint64 pintIdHerramienta, qint64 intIdAlmacenFav,
                                                          QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        return Panel(ColumnasExistencia(frmDatos(), pintIdHerramienta, false, intIdAlmacenFav)
                     + QList<TColumnaPanel>{{QStringLiteral("Disponibles"), 2, N(-1)}});
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelGenerarValeQZ(int pintIdAlmacenSel, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        return m.SelecSQL(SelectGenerarVale(Catalogo(true), pintIdAlmacenSel), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrKEBComun::SelGenerarValeQZDwo(int pintIdAlmacenSel, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = Modulo();
        return m.SelecSQL(SelectGenerarVale(Catalogo(false), pintIdAlmacenSel), pustError);
    });
}
