// The inventory and tools families' drivers with their source checks, initial stock,
// consumption rates and serial links.
#include <QCoreApplication>
#include <QHash>
#include <cmath>
#include "MapeosMigracion.h"
#include "QZError.h"
#include "TMigraFamilias.h"
#include "grDialAdvMessage.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"
#include "modDatosSvrKEBComun.h"

namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("TMigraBaseDatos", pTexto); }

const QString KARDEX = QStringLiteral("KARDEX_RPTOS_DWOR");
const QString SERIES = QStringLiteral("SERIES_RPTOS_DWOR");

// The inventory services on the run's connection module (its transaction).
class TModuloInventario
{
public:
    explicit TModuloInventario(TMigraBaseDatos &m) { FKeb.AsignafrmDatos(m.DatosSvrAsistente()->frmModDatos); }
    ~TModuloInventario() { FKeb.AsignafrmDatos(nullptr); }
    TdtmModDatosSvrKEBComun *operator->() { return &FKeb; }

private:
    TdtmModDatosSvrKEBComun FKeb;
};

TFilasLector LeeDestino(TMigraBaseDatos &m, const QString &pustSQL)
{
    return m.DatosSvrAsistente()->frmModDatos->LeeFilas(pustSQL, {});
}

void EjecutaDestino(TMigraBaseDatos &m, const QString &pustSQL, const TArrValoresTiposDatos &pValores = {})
{
    QString error;
    m.DatosSvrAsistente()->frmModDatos->EjecutaSQL(pustSQL, error, pValores);
    if (!error.isEmpty())
        throw EQZError(error);
}

// New id -> old id of the relation rows of one pair of columns.
QHash<qint64, qint64> OrigenesPorDestino(TMigraBaseDatos &m, const QString &pustIDOrigen, const QString &pustIDDestino)
{
    // Several old ids may have ended in one new id. The first relation row wins, so the result
    // holds one old id for each new one.
    QHash<qint64, qint64> r;
    for (const TRelacionIDs::TFila &f : m.Relaciones().Filtra(pustIDDestino, false))
        if (f.IDOrigen.compare(pustIDOrigen, Qt::CaseInsensitive) == 0 && !r.contains(f.ValorDestino))
            r.insert(f.ValorDestino, f.ValorOrigen);
    return r;
}

// Around the copy from the picture file of an Access source; a source without a file name
// stays as it is. A failed switch back fails the step.
bool TablaDeImagenes(TMigraBaseDatos &m, TSistemaOrigen pFamilia, int pintNumero, bool pbolUsaCambio)
{
    const bool conArchivo = !m.ADOConParams().Data_Source.isEmpty();
    const bool cambio = !conArchivo || m.EntraArchivoImagenes();
    bool ok = true;
    // With pbolUsaCambio set, a picture file that cannot be entered means the copy is skipped, one
    // unit of progress is counted and the step still succeeds. Without it the copy runs on the
    // connection as it stands.
    if (cambio || !pbolUsaCambio)
        ok = PasoMapeo(pFamilia, pintNumero)(m);
    else
        m.MuestraProgresoGeneral(1);
    if (conArchivo && !m.SaleArchivoImagenes())
        return false;
    return ok;
}

// Lines that will become one inventory movement: they share warehouse and catalogue type. dblTotal
// must stay the sum of the lines' floatCostoTotal, since it is passed on as the movement's amount.
// The default values mean that no group has been started.
struct TGrupoInicial
{
    qint64 intAlmacen = 0;
    QString ustTipo;
    QList<TDetallesMovimientos> Lineas;
    double dblTotal = 0;
};

// Writes one group as a movement and then one entry per line. The movement goes first because its
// new id is needed by the entries and by the serial update. pintOrden belongs to the caller and
// goes on counting from line to line; an error is thrown.
void RegistraMovimientoInicial(TMigraBaseDatos &m, TModuloInventario &pKeb, const TGrupoInicial &g, int &pintOrden)
{
    QString error;
    qint64 movimiento = 0;
    pKeb->InsertaMovimiento(g.intAlmacen, 1, -1, 1, 0, Tr("Movimiento de inicialización de inventario por migración"),
                            Tr("Existencia migrada del inventario de repuestos 2"), {},
                            QDateTimeATDateTime(m.Ahora()), 1.0, g.dblTotal, g.dblTotal, g.Lineas, movimiento, error);
    if (!error.isEmpty())
        throw EQZError(error);
    for (const TDetallesMovimientos &d : g.Lineas) {
        const qint64 entrada = pKeb->GetIdFolio(21);
        // The unit cost is worked back from the line total: 4 pieces with a total of 50 give 12.5.
        // A quantity of zero or less gives 0, which avoids the division.
        const double unitario = d.floatCantidad > 0 ? d.floatCostoTotal / d.floatCantidad : 0.0;
        pKeb->InsertaEntradas(entrada, d.intIdDetalle, movimiento, int(g.intAlmacen), d.floatCantidad, unitario,
                              d.floatCantidad, d.floatCantidad, d.floatCantidad, pintOrden, error);
        if (!error.isEmpty())
            throw EQZError(error);
        if (g.ustTipo == QLatin1String("H") && !ActualizaSeriesMovimiento(m, int(movimiento), d.intIdCatRepDwor,
                                                                           d.intIdDetalle, error))
            throw EQZError(error);
        // The order number runs from 0 to 9999 and then starts again: after 9998 come 9999 and 0.
        pintOrden = pintOrden >= 9999 ? 0 : pintOrden + 1;
    }
}

} // namespace

// Builds the step without running it; the mapping is looked up by number when the step runs.
// SinIDs selects the copy without ids, any other wrapper the one with ids. A number that the
// family does not have makes the step return false.
TPasoMigracion PasoMapeo(TSistemaOrigen pFamilia, int pintNumero)
{
    return [pFamilia, pintNumero](TMigraBaseDatos &m) {
        for (const TMapeoMigracion &a : MapeosFamilia(pFamilia))
            if (a.intNumero == pintNumero)
                return a.Envoltura == TEnvolturaMapeo::SinIDs
                           ? m.MigraTablaSinIDs(a.Tabla, a.Campos, QString(a.Filtro))
                           : m.MigraTablaConIDs(a.Tabla, a.Campos, QString(a.Filtro));
        return false;
    };
}

bool TieneLigaExterna(TMigraBaseDatos &m)
{
    QString error;
    if (!m.DataADO()->ObtieneDatosADO(QStringLiteral("LigaExterna"), error, {}))
        return false;
    const TQZDataSet *d = m.DataADO()->CargaTablaADO.Datos();
    return d && d->RecordCount() > 0;
}

bool CreaFoliosAlmacenes(TMigraBaseDatos &m)
{
    m.MuestraProgresoGeneral(1);
    TModuloInventario keb(m);
    for (const TRelacionIDs::TFila &f : m.Relaciones().Filtra(QStringLiteral("ID_CAT_ALMACENES"), false)) {
        QString error;
        if (!keb->InsertaFoliosInv(int(f.ValorDestino), error))
            throw EQZError(error);
    }
    return true;
}

bool ValidaOpcionMultialmacen(TMigraBaseDatos &m)
{
    // 1 stands for an option not found yet. It is neither of the two accepted values, so a missing
    // table, column or row and an unexpected value all end in the same message and stop the step.
    m.SetMultialmacen(1);
    QString error;
    if (m.DataADO()->ObtieneDatosADO(QStringLiteral("OPCIONES"), error, {})) {
        TQZDataSet *d = m.DataADO()->CargaTablaADO.Datos();
        const int id = d ? d->IndiceCampo(QStringLiteral("ID_OPCION")) : -1;
        const int valor = d ? d->IndiceCampo(QStringLiteral("VALOR")) : -1;
        // Rows are counted from 1. Both column indexes are -1 when there is no data set, so the
        // loop condition fails before d is used. If the option appears in several rows, the last
        // one with -1 or 0 decides.
        for (int f = 1; id >= 0 && valor >= 0 && f <= d->RecordCount(); ++f) {
            bool num = false;
            if (d->ValorEn(f, id).toString().trimmed().toLongLong(&num) != 2 || !num)
                continue;
            const QString v = d->ValorEn(f, valor).toString().trimmed();
            if (v == QLatin1String("-1"))
                m.SetMultialmacen(-1);
            else if (v == QLatin1String("0"))
                m.SetMultialmacen(0);
        }
    }
    if (m.Multialmacen() == -1 || m.Multialmacen() == 0)
        return true;
    const QString texto = Tr("La tabla \"opciones\" de la base de datos origen no se encuentra o se encuentra dañada.");
    AdvMessage(nullptr, texto, itInformation);
    m.EscribeLog(texto);
    return false;
}

// Walks the kardex in order and closes a group each time warehouse or catalogue type changes,
// writing one movement per group. An empty type takes the whole kardex, otherwise only rows of
// that type are read. Errors leave as exceptions.
bool GeneraExistenciaInicial(TMigraBaseDatos &m, const QString &pustTipoCatalogo)
{
    m.MuestraProgresoGeneral(1);
    if (m.Cede)
        m.Cede();
    const QString donde = pustTipoCatalogo.isEmpty()
                              ? QString()
                              : QStringLiteral("WHERE (TIPO_CATALOGO = %1)").arg(QuotedStr(pustTipoCatalogo));
    // The sort is what makes the grouping work: rows of one warehouse and type must be neighbours,
    // or they would be split over several movements. COSTOT_SAL_UEPS is used below as the cost of
    // one unit.
    const TFilasLector kardex = LeeDestino(
        m, QStringLiteral("SELECT ID_CAT_ALMACENES, TIPO_CATALOGO, ID_CAT_RPTOS_DWOR, EXISTENCIA_ACTUAL, "
                          "COSTOT_SAL_UEPS FROM %1 %2 ORDER BY ID_CAT_ALMACENES, TIPO_CATALOGO, ID_KARDEX_RPTOS_DWOR")
               .arg(KARDEX, donde));
    TModuloInventario keb(m);
    TGrupoInicial g;
    int orden = 0;
    for (const QVariantList &f : kardex.Filas) {
        const qint64 almacen = f.at(0).toLongLong();
        const QString tipo = f.at(1).toString().trimmed();
        if (almacen != g.intAlmacen || tipo != g.ustTipo) {
            if (!g.Lineas.isEmpty())
                RegistraMovimientoInicial(m, keb, g, orden);
            g = TGrupoInicial{almacen, tipo, {}, 0};
            orden = 0;
        }
        TDetallesMovimientos d;
        d.intIdDetalle = g.Lineas.size() + 1;
        d.intIdCatRepDwor = f.at(2).toInt();
        d.intIdPadDetalle = -1;
        d.floatCantidad = f.at(3).toDouble();
        // Quantity times unit cost: 3 pieces at 12.5 give 37.5. RegistraMovimientoInicial divides
        // it again for the entry.
        d.floatCostoTotal = d.floatCantidad * f.at(4).toDouble();
        d.strTipoCatalogo = tipo;
        g.Lineas.append(d);
        g.dblTotal += d.floatCostoTotal;
    }
    if (!g.Lineas.isEmpty())
        RegistraMovimientoInicial(m, keb, g, orden);
    // The unit costs have been used, and the column is set to zero in the whole kardex, whatever
    // type was asked for. Another pass after this one would read costs of 0.
    EjecutaDestino(m, SQLUpdate(KARDEX, {}, {QStringLiteral("COSTOT_SAL_UEPS = 0")}));
    return true;
}

// Works out to the sum of the outputs divided by the days, rounded to four decimals: outputs of
// 10, 20 and 30 over 400 days give 20 / 133.33 = 0.15. No movements or no days give 0, which the
// caller takes as no rate to store.
double PromedioSalidas(const TQZDataSet *pMovimientos, int pintDias)
{
    const int n = pMovimientos ? pMovimientos->RecordCount() : 0;
    if (n == 0 || pintDias <= 0)
        return 0;
    const int col = pMovimientos->IndiceCampo(QStringLiteral("CANTIDAD_SAL"));
    double suma = 0;
    for (int f = 1; f <= n; ++f)
        suma += pMovimientos->ValorEn(f, col).toDouble();
    return std::round(suma / n / (double(pintDias) / n) * 10000.0) / 10000.0;
}

bool CalculaRotacion(TMigraBaseDatos &m)
{
    int hechos = 0;
    QString sql;
    try {
        m.EscribeLog(Tr("Calculando rotación en base a historicos."));
        const TFilasLector kardex =
            LeeDestino(m, QStringLiteral("SELECT ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR FROM %1").arg(KARDEX));
        const QDateTime ahora = m.Ahora();
        const QDate hoy = ahora.date();
        // The period starts on 1 January of the year in which the day twelve months ago falls, so
        // it covers between one and two years. On 15 March, with no leap year involved, it has 365
        // + 73 = 438 days, and 438 / 30.4375 rounds down to 14 months.
        const QDate inicio(hoy.addMonths(-12).year(), 1, 1);
        const int dias = int(inicio.daysTo(hoy));
        const int meses = int(std::floor(dias / 30.4375));
        m.MuestraProgresoGeneral(1);
        const int total = int(kardex.Filas.size());
        m.MuestraProgresoCiclo(-1, total);
        const TArrValoresTiposDatos fecha{{ahora, ftDateTime}};
        // The kardex holds new ids while the movements are read from the source, so both maps lead
        // back to the old ids. They are built once, before the loop.
        const QHash<qint64, qint64> productos =
            OrigenesPorDestino(m, QStringLiteral("ID_PRODUCTOS"), QStringLiteral("ID_CAT_REPUESTOS"));
        const QHash<qint64, qint64> almacenes =
            OrigenesPorDestino(m, QStringLiteral("ID_ALMACENES"), QStringLiteral("ID_CAT_ALMACENES"));
        for (const QVariantList &f : kardex.Filas) {
            m.MuestraProgresoCiclo(hechos + 1, total);
            const qint64 almacen = f.at(0).toLongLong();
            const qint64 articulo = f.at(1).toLongLong();
            QString filtro;
            if (productos.contains(articulo)) {
                filtro = QStringLiteral(" ID_PRODUCTOS = %1").arg(productos.value(articulo));
                // With -1 the movements are counted per warehouse, and a warehouse without an old
                // id empties the filter, so its row is skipped. With 0 the filter names only the
                // product, and its movements count whatever their warehouse.
                if (m.Multialmacen() == -1)
                    filtro = almacenes.contains(almacen)
                                 ? filtro + QStringLiteral(" AND ID_ALMACENES = %1").arg(almacenes.value(almacen))
                                 : QString();
            }
            if (!filtro.isEmpty()) {
                QString error;
                if (!m.DataADO()->ObtieneDatosADO(QStringLiteral("Movimientos"), error,
                                                  filtro + QStringLiteral(" AND TIPO_MOVIMIENTO = 2")))
                    throw EQZError(error);
                const double tasa = PromedioSalidas(m.DataADO()->CargaTablaADO.Datos(), dias);
                if (tasa > 0) {
                    sql = QStringLiteral("UPDATE NIVELES_KEB_RPTOS_DWOR SET ROT_NIVELES_KEB_RPTOS_DWOR = %1, "
                                         "ROT_MANUAL_AUTO = 3, MESES_UTILIZADOS_CALC = %2, ROT_DT_ACTUALIZADO = "
                                         ":ROT_DT_ACTUALIZADO WHERE ID_CAT_ALMACENES = %3 AND ID_CAT_RPTOS_DWOR = %4")
                              .arg(QString::number(tasa, 'f', 4), QString::number(meses), QString::number(almacen),
                                   QString::number(articulo));
                    m.EscribeLog(sql);
                    EjecutaDestino(m, sql, fecha);
                }
            }
            ++hechos;
        }
        return true;
    } catch (const EQZError &e) {
        AdvMessage(nullptr, e.Mensaje(), itError);
        m.EscribeLog(Tr("Error en registro # %1.").arg(hechos + 1));
        m.EscribeLog(sql);
        m.EscribeLog(e.Mensaje());
        return false;
    }
}

bool ActualizaSeriesMovimiento(TMigraBaseDatos &m, int pintIdMovimiento, int pintIdArticulo, qint64 pintIdDetalle,
                               QString &pustError)
{
    try {
        const int r = m.Relaciones().BuscaPorDestino(QStringLiteral("ID_CAT_HERRAMIENTAS"), pintIdArticulo);
        const qint64 origen =
            r >= 0 && m.Relaciones().Fila(r).IDOrigen.compare(QLatin1String("ID_HERRAMIENTA"), Qt::CaseInsensitive) == 0
                ? m.Relaciones().Fila(r).ValorOrigen
                : -1;
        // Until this update a serial row is found by the old tool id in ID_MOVIMIENTOS_INVENTARIO,
        // with 0 in ID_DETALLE_MOVTOS_INVSAL. Take old tool 7 in movement 3: rows with 7 and 0 get
        // 3, the detail number and NULL. The NULL takes them out of later searches, so a tool
        // whose old id is 3 does not pick them up.
        const QString sql =
            SQLUpdate(SERIES,
                      QStringLiteral(" WHERE ID_MOVIMIENTOS_INVENTARIO=%1  AND ID_DETALLE_MOVTOS_INVSAL=0").arg(origen),
                      {QStringLiteral("ID_DETALLE_MOVTOS_INVENT=%1").arg(pintIdDetalle),
                       QStringLiteral("ID_MOVIMIENTOS_INVENTARIO=%1").arg(pintIdMovimiento),
                       QStringLiteral("ID_DETALLE_MOVTOS_INVSAL=NULL")});
        m.DatosSvrAsistente()->frmModDatos->EjecutaSQL(sql, pustError);
        return pustError.isEmpty();
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
        return false;
    }
}

// Gives each serial row the movement line of its warehouse and article, taken from movement 1. If
// several lines share the pair the first one read is used; a pair without a line gets -1 in both
// columns.
bool LigaSeriesMovimiento(TMigraBaseDatos &m)
{
    const TFilasLector series = LeeDestino(m, QStringLiteral("SELECT ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR FROM %1").arg(SERIES));
    const TFilasLector detalles =
        LeeDestino(m, QStringLiteral("SELECT ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, ID_MOVIMIENTOS_INVENTARIO, "
                                     "ID_DETALLE_MOVTOS_INVENT FROM DETALLE_MOVTOS_INVENT "
                                     "WHERE ID_MOVIMIENTOS_INVENTARIO = 1"));
    QHash<QPair<qint64, qint64>, QPair<qint64, qint64>> lineas;
    for (const QVariantList &d : detalles.Filas) {
        const QPair<qint64, qint64> llave{d.at(0).toLongLong(), d.at(1).toLongLong()};
        if (!lineas.contains(llave))
            lineas.insert(llave, {d.at(2).toLongLong(), d.at(3).toLongLong()});
    }
    for (const QVariantList &s : series.Filas) {
        const qint64 almacen = s.at(0).toLongLong();
        const qint64 articulo = s.at(1).toLongLong();
        const QPair<qint64, qint64> l = lineas.value({almacen, articulo}, {-1, -1});
        EjecutaDestino(m, QStringLiteral("UPDATE %1 SET ID_MOVIMIENTOS_INVENTARIO = %2, ID_DETALLE_MOVTOS_INVENT = %3 "
                                         "WHERE ID_CAT_ALMACENES = %4 AND ID_CAT_RPTOS_DWOR = %5")
                              .arg(SERIES, QString::number(l.first), QString::number(l.second),
                                   QString::number(almacen), QString::number(articulo)));
    }
    return true;
}

void AntesDelInicioKEB2(TMigraBaseDatos &m)
{
    if (!TieneLigaExterna(m))
        return;
    const QString texto = Tr("No se puede migrar bases de datos ligadas a inventarios externos");
    AdvMessage(nullptr, texto, itError);
    throw EQZError(texto);
}

void TrasInicioKEB2(TMigraBaseDatos &m)
{
    if (m.Cede)
        m.Cede();
    // true looks at external connections of any application, where the main family asks for one
    // application only.
    m.SetbLigadaKeb(m.TieneConexionesExternas(true));
}

QList<TPasoMigracion> PasosMigraKEB2()
{
    QList<TPasoMigracion> p{[](TMigraBaseDatos &m) {
        // Copied rows can translate ACTIVO through these relations, 0 to 2 and -1 to 1, which is
        // why they are added ahead of the mappings.
        m.AgregaRelacion(QStringLiteral("ACTIVO"), 0, QStringLiteral("ID_SIS_ESTADOS_REPTO_DWOR"), 2);
        m.AgregaRelacion(QStringLiteral("ACTIVO"), -1, QStringLiteral("ID_SIS_ESTADOS_REPTO_DWOR"), 1);
        return true;
    }};
    for (int i = 1; i <= 8; ++i)
        p.append(PasoMapeo(soKEB2, i));
    p.append([](TMigraBaseDatos &m) { return TablaDeImagenes(m, soKEB2, 9, true); });
    p.append(PasoMapeo(soKEB2, 10));
    p.append(&CreaFoliosAlmacenes);
    // The option has to be read before the choice between mappings 13 to 16 and before the
    // rotation, as both depend on it.
    p.append(&ValidaOpcionMultialmacen);
    p.append(PasoMapeo(soKEB2, 11));
    p.append(PasoMapeo(soKEB2, 12));
    // The choice is made when the step runs, since the option is unknown while the list is built:
    // -1 uses mappings 13 and 14, 0 uses 15 and 16. The second mapping runs only if the first
    // succeeded.
    p.append([](TMigraBaseDatos &m) {
        // Any other value already ended the run in the option step.
        const bool multi = m.Multialmacen() == -1;
        return PasoMapeo(soKEB2, multi ? 13 : 15)(m) && PasoMapeo(soKEB2, multi ? 14 : 16)(m);
    });
    p.append(PasoMapeo(soKEB2, 17));
    p.append(&CalculaRotacion);
    p.append([](TMigraBaseDatos &m) { return GeneraExistenciaInicial(m, QStringLiteral("R")); });
    return p;
}

QList<TPasoMigracion> PasosMigraDWOR1()
{
    // Here the picture mapping passes false: the table is copied even when the picture file cannot
    // be entered.
    QList<TPasoMigracion> p{PasoMapeo(soDWOR1, 1),
                            [](TMigraBaseDatos &m) { return TablaDeImagenes(m, soDWOR1, 2, false); }};
    for (int i = 3; i <= 12; ++i)
        p.append(PasoMapeo(soDWOR1, i));
    p.append([](TMigraBaseDatos &m) { return GeneraExistenciaInicial(m, QStringLiteral("H")); });
    p.append(PasoMapeo(soDWOR1, 13));
    p.append(&LigaSeriesMovimiento);
    return p;
}
