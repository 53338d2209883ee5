// The initial stock of one warehouse posted through TdtmModDatosSvrKEBComun on
// embedded Firebird as the migration posts it (one movement of N details, each with its
// parent-link update, N entries with their ids from the folio table, one transaction,
// statements kept for it), against the required work bare: the same statements (as
// traced) prepared once on Firebird's client API, in one transaction on a second database
// of the same structure. The former reference, the bare INSERT of the rows and one counter
// update, on a third.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include "BaseBench.h"
#include "QZCatalogosPrueba.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrKEBComun.h"
#include "modScriptsNuevaBD.h"

namespace {
constexpr int ALMACEN = 2;
constexpr int FOLIO_ENTRADAS = 21;

void Abre(TfrmModDatos &m, TFbTemporal &fb)
{
    QString error;
    if (!m.AbreConx({}, fb.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
        throw EQZError(error);
    TListaScript script;
    if (!ObtieneScriptNuevaBD(fKEB, INT_PRV_BD_FIREBI, QStringLiteral("bench"), true, script, false, error))
        throw EQZError(error);
    if (!EjecutaScriptNuevaBD(m, script, fKEB))
        throw EQZError(QStringLiteral("No se creó la base de inventarios."));
}

double Cantidad(int i) { return 1 + i % 7; }
double Costo(int i) { return 10 + (i % 13) * 0.25; }

void Exec(QSqlQuery &q)
{
    if (!q.exec())
        throw EQZError(q.lastError().text());
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int lineas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    if (lineas <= 0) {
        std::fprintf(stderr, "uso: bench_existencias [lineas]\n");
        return 2;
    }
    try {
        TAjustesTemporales ajustes("[Administrador]\nContraseniaInicialKEB=AdminKEB\n");
        CreaCatalogosGlobales();
        TFbTemporal fbPropia(QStringLiteral("propia.fdb")), fbDirecta(QStringLiteral("directa.fdb")),
            fbAnterior(QStringLiteral("anterior.fdb"));
        TfrmModDatos m(nullptr, TModoTransaccion::mtServicio), r(nullptr, TModoTransaccion::mtServicio),
            d(nullptr, TModoTransaccion::mtServicio);
        Abre(m, fbPropia);
        Abre(r, fbDirecta);
        Abre(d, fbAnterior);

        QList<TDetallesMovimientos> detalles;
        detalles.reserve(lineas);
        for (int i = 0; i < lineas; ++i) {
            TDetallesMovimientos det;
            det.intIdDetalle = i + 1;
            det.intIdCatRepDwor = i + 1;
            det.intIdPadDetalle = -1;
            det.floatCantidad = Cantidad(i);
            det.floatCostoTotal = Cantidad(i) * Costo(i);
            det.strTipoCatalogo = QStringLiteral("R");
            det.IdDetalleActualizar = 0;
            det.IdMovtoActualizar = 0;
            detalles << det;
        }
        const TDateTime fecha = QDateATDateTime(QDate(2024, 3, 1));

        TdtmModDatosSvrKEBComun svr;
        svr.AsignafrmDatos(&m);
        TDecimos entradas;
        QElapsedTimer t;
        qint64 propio = 0, movimiento = 0;
        {
            TSentenciasDeOperacion guardadas(&m);
            m.ActivaTraza(true);
            t.start();
            svr.IniciaTransaccion();
            QString error;
            qint64 idMov = 0;
            if (!svr.InsertaFoliosInv(ALMACEN, error)
                || !svr.InsertaMovimiento(ALMACEN, 1, -1, 1, 1, QStringLiteral("Existencia inicial"), {}, {}, fecha, 1,
                                          0, 0, detalles, idMov, error))
                throw EQZError(error);
            movimiento = t.nsecsElapsed();
            for (int i = 0; i < lineas; ++i) {
                const qint64 id = svr.GetIdFolio(FOLIO_ENTRADAS);
                if (!svr.InsertaEntradas(id, i + 1, idMov, ALMACEN, Cantidad(i), Costo(i), Cantidad(i), Cantidad(i),
                                         Cantidad(i), 1, error))
                    throw EQZError(error);
                entradas.marcas << t.nsecsElapsed() - movimiento;
            }
            svr.TerminaTransaccion(true);
            propio = t.nsecsElapsed();
            m.ActivaTraza(false);
        }
        const QList<TSentenciaGrabada> traza = m.SentenciasGrabadas();
        m.LimpiaGrabacion();

        TRepeticionDirecta repite(r.CurrConnection());
        t.restart();
        repite.Corre(traza);
        const qint64 requerido = t.nsecsElapsed();
        {
            QSqlQuery q(r.CurrConnection());
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM DETALLE_MOVTOS_ENTRADA")) || !q.next()
                || q.value(0).toInt() != lineas)
                throw EQZError(QStringLiteral("la repetición no dejó las entradas"));
        }

        QSqlDatabase db = d.CurrConnection();
        t.restart();
        if (!db.transaction())
            throw EQZError(db.lastError().text());
        QSqlQuery q(db);
        for (int tipo = 1; tipo <= 4; ++tipo) {
            q.prepare(QStringLiteral("INSERT INTO FOLIOS_DOCTO_ALMACEN VALUES (?, ?, 0, 0, 99999, NULL, NULL, NULL)"));
            q.bindValue(0, tipo);
            q.bindValue(1, ALMACEN);
            Exec(q);
        }
        q.prepare(QStringLiteral("INSERT INTO MOVIMIENTOS_INVENTARIO VALUES (1, ?, '00001', 1, NULL, 1, 1, ?, "
                                 "'Existencia inicial', NULL, NULL, 1, 0, 0, 0)"));
        q.bindValue(0, ALMACEN);
        q.bindValue(1, TDateTimeAQDateTime(fecha));
        Exec(q);
        QSqlQuery qd(db), qe(db);
        qd.prepare(QStringLiteral("INSERT INTO DETALLE_MOVTOS_INVENT VALUES (?, 1, ?, ?, 'R', NULL, ?, ?)"));
        qe.prepare(QStringLiteral("INSERT INTO DETALLE_MOVTOS_ENTRADA VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 1)"));
        for (int i = 0; i < lineas; ++i) {
            qd.bindValue(0, i + 1);
            qd.bindValue(1, ALMACEN);
            qd.bindValue(2, i + 1);
            qd.bindValue(3, Cantidad(i));
            qd.bindValue(4, Cantidad(i) * Costo(i));
            Exec(qd);
        }
        for (int i = 0; i < lineas; ++i) {
            qe.bindValue(0, i + 1);
            qe.bindValue(1, i + 1);
            qe.bindValue(2, ALMACEN);
            qe.bindValue(3, Cantidad(i));
            qe.bindValue(4, Costo(i));
            qe.bindValue(5, Cantidad(i));
            qe.bindValue(6, Cantidad(i));
            qe.bindValue(7, Cantidad(i));
            Exec(qe);
        }
        q.prepare(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = ACTUAL_TABLA_FOLIOS + ? "
                                 "WHERE ID_SIS_TABLA_FOLIOS = 21"));
        q.bindValue(0, lineas);
        Exec(q);
        q.prepare(QStringLiteral("UPDATE FOLIOS_DOCTO_ALMACEN SET ACTUAL_FOLIOS_DOCTO_ALMACEN = 1 "
                                 "WHERE ID_SIS_TIPOS_FOLIO = 2 AND ID_CAT_ALMACENES = ?"));
        q.bindValue(0, ALMACEN);
        Exec(q);
        if (!db.commit())
            throw EQZError(db.lastError().text());
        const qint64 directo = t.nsecsElapsed();

        std::printf("lines: %d, one movement and its entries on embedded Firebird\n", lineas);
        std::printf("TdtmModDatosSvrKEBComun: %.1f ms, %.1f us per line (the movement with its details %.1f ms)\n",
                    propio / 1e6, propio / 1e3 / lineas, movimiento / 1e6);
        entradas.Imprime("TdtmModDatosSvrKEBComun, entries", "line");
        std::printf("former reference, bare INSERT of the rows and one counter update in one transaction: %.1f ms, "
                    "%.1f us per line (ours / it: %.2f)\n",
                    directo / 1e6, directo / 1e3 / lineas, double(propio) / double(directo));
        std::printf("required work, bare (the %lld traced statements, each text prepared once on the client API, one "
                    "transaction): %.1f ms, %.1f us per line\n",
                    static_cast<long long>(traza.size()), requerido / 1e6, requerido / 1e3 / lineas);
        std::printf("ratio: %.3f\n", static_cast<double>(propio) / static_cast<double>(requerido));
        m.CierraConexiones();
        r.CierraConexiones();
        d.CierraConexiones();
        LiberaCatalogosGlobales();
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
