// The stock valuation of TdtmModDatosSvrKEBComun (complete catalogue data) over N
// spare parts and N/5 tools in 4 warehouses (default N 10,000: 48,000 kardex rows,
// each with its levels) on embedded Firebird, every row read to the end, against the
// required work bare: its statement (as traced) through a forward-only QSqlQuery, read
// to the end; and, as the former reference, SELECT * FROM KARDEX_RPTOS_DWOR. Median of
// three turns each, taken in turn.
//
//   bench_valuacion [items] [--engine firebird|mariadb]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include "BaseBench.h"
#include "QZCatalogosPrueba.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrKEBComun.h"
#include "modScriptsNuevaBD.h"

namespace {
constexpr int ALMACENES = 4;
constexpr int VUELTAS = 3;

void Llena(TfrmModDatos &m, int pintRepuestos, int pintHerramientas)
{
    QSqlDatabase db = m.CurrConnection();
    if (!db.transaction())
        throw EQZError(db.lastError().text());
    QSqlQuery q(db);
    for (const char *t : {"CAT_ALMACENES", "CAT_UNIDADES_RPTOS_DWOR"})
        if (!q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            throw EQZError(q.lastError().text());
    InsertaFilas(db,
                 QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, CVE_CAT_ALMACENES, DESC_CAT_ALMACENES, "
                                "ALMACEN_ACTIVO) VALUES (?, ?, ?, 1)"),
                 ALMACENES, [](int i) {
                     return QVariantList{i + 1, QStringLiteral("A%1").arg(i + 1), QStringLiteral("Almacen %1").arg(i + 1)};
                 });
    InsertaFilas(db, QStringLiteral("INSERT INTO CAT_UNIDADES_RPTOS_DWOR VALUES (1, 'Pza')"), 1,
                 [](int) { return QVariantList{}; });
    for (const char *t : {"CAT_CLASIF1_REPUESTOS", "CAT_CLASIF2_REPUESTOS", "LNG_ESPECIFIC_REPUESTOS",
                          "CAT_CLASIF1_HERRAMIENTAS", "CAT_CLASIF2_HERRAMIENTAS", "LNG_ESPECIFICACIONES_DWOR"})
        InsertaFilas(db, QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(QLatin1String(t)), 10,
                     [](int i) { return QVariantList{i + 1, QStringLiteral("Clase %1").arg(i + 1)}; });
    const QDateTime fecha(QDate(2024, 1, 1), QTime(0, 0));
    for (const char *t : {"CAT_REPUESTOS", "CAT_HERRAMIENTAS"}) {
        const bool rep = t[4] == 'R';
        InsertaFilas(db,
                     QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, 1, 1, ?, ?, ?, 1, ?, 0%2)")
                         .arg(QLatin1String(t), rep ? QStringLiteral(", 0, 'R'") : QString()),
                     rep ? pintRepuestos : pintHerramientas, [&](int i) {
                         return QVariantList{i + 1,         QStringLiteral("C%1").arg(i + 1),
                                             QStringLiteral("Articulo de prueba %1").arg(i + 1),
                                             i % 10 + 1,    i % 10 + 1,
                                             (i + 3) % 10 + 1, QStringLiteral("E%1").arg(i + 1),
                                             fecha};
                     });
    }
    const int articulos = pintRepuestos + pintHerramientas;
    const auto tipo = [&](int i) { return i < pintRepuestos ? QStringLiteral("R") : QStringLiteral("H"); };
    const auto id = [&](int i) { return i < pintRepuestos ? i + 1 : i - pintRepuestos + 1; };
    InsertaFilas(db,
                 QStringLiteral("INSERT INTO KARDEX_RPTOS_DWOR VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, "
                                "'Pasillo', ?)"),
                 articulos * ALMACENES, [&](int k) {
                     const int i = k / ALMACENES;
                     const double ini = k % 7, ent = 10 + k % 13, sal = k % 11;
                     return QVariantList{k + 1, id(i), k % ALMACENES + 1, ini, fecha, ent, (ini + ent) * 12.5, sal,
                                         sal * 12.5, sal * 12, sal * 13, ini + ent - sal, fecha, tipo(i)};
                 });
    InsertaFilas(db,
                 QStringLiteral("INSERT INTO NIVELES_KEB_RPTOS_DWOR (ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, "
                                "TIPO_CATALOGO, MIN_NIVELES_KEB_RPTOS_DWOR, OPT_NIVELES_KEB_RPTOS_DWOR, "
                                "MAX_NIVELES_KEB_RPTOS_DWOR) VALUES (?, ?, ?, 1, 5, 10)"),
                 articulos * ALMACENES, [&](int k) {
                     const int i = k / ALMACENES;
                     return QVariantList{k % ALMACENES + 1, id(i), tipo(i)};
                 });
    if (!db.commit())
        throw EQZError(db.lastError().text());
}

// Reads every value of every row; the number of rows.
qint64 LeeTodo(TDBXReaderPtr pReader, const QString &pustError)
{
    if (!pReader)
        throw EQZError(pustError);
    return LeeFilasLector(*pReader).Filas.size();
}

// The statement sent bare and every value of every row read.
qint64 LeeDirecto(QSqlDatabase pDb, const QString &pustSQL)
{
    QSqlQuery q(pDb);
    q.setForwardOnly(true);
    if (!q.exec(pustSQL))
        throw EQZError(q.lastError().text());
    qint64 filas = 0;
    const int columnas = q.record().count();
    QVariant v;
    while (q.next()) {
        for (int c = 0; c < columnas; ++c)
            v = q.value(c);
        ++filas;
    }
    if (q.lastError().isValid())
        throw EQZError(q.lastError().text());
    return filas;
}

qint64 Mediana(QList<qint64> pTiempos)
{
    std::sort(pTiempos.begin(), pTiempos.end());
    return pTiempos.at(pTiempos.size() / 2);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SilenciaAvisosFb();
    QStringList args = app.arguments().mid(1);
    try {
        TBaseBench base(args, QStringLiteral("valuacion"));
        const int repuestos = args.isEmpty() ? 10000 : args.first().toInt();
        if (repuestos < 5) {
            std::fprintf(stderr, "bench_valuacion [items] [--engine firebird|mariadb]\n");
            return 2;
        }
        const int herramientas = repuestos / 5;
        TAjustesTemporales ajustes("[Administrador]\nContraseniaInicialKEB=AdminKEB\n");
        CreaCatalogosGlobales();
        TfrmModDatos m;
        base.Abre(m);
        TListaScript script;
        QString error;
        if (!ObtieneScriptNuevaBD(fKEB, base.motor, QStringLiteral("bench"), true, script, false, error))
            throw EQZError(error);
        if (!EjecutaScriptNuevaBD(m, script, fKEB))
            throw EQZError(QStringLiteral("No se creó la base de inventarios."));
        Llena(m, repuestos, herramientas);

        TdtmModDatosSvrKEBComun svr;
        svr.AsignafrmDatos(&m);
        // The statement of the valuation, as it runs.
        m.ActivaTraza(true);
        LeeTodo(svr.SelKardexExistValuacion(error, true, false, 0, 0, 0, 0), error);
        m.ActivaTraza(false);
        if (m.SentenciasGrabadas().isEmpty())
            throw EQZError(QStringLiteral("sin sentencia trazada"));
        const QString texto = m.SentenciasGrabadas().last().ustSQL;
        m.LimpiaGrabacion();
        QList<qint64> propios, requeridos, anteriores;
        qint64 filasPropias = 0, filasRequeridas = 0, filasAnteriores = 0;
        QElapsedTimer t;
        for (int v = 0; v < VUELTAS; ++v) {
            t.start();
            filasPropias = LeeTodo(svr.SelKardexExistValuacion(error, true, false, 0, 0, 0, 0), error);
            propios << t.nsecsElapsed();
            t.start();
            filasRequeridas = LeeDirecto(m.CurrConnection(), texto);
            requeridos << t.nsecsElapsed();
            t.start();
            filasAnteriores = LeeTodo(m.SelecSQL(QStringLiteral("SELECT * FROM KARDEX_RPTOS_DWOR"), error), error);
            anteriores << t.nsecsElapsed();
        }
        if (filasRequeridas != filasPropias)
            throw EQZError(QStringLiteral("%1 filas propias, %2 directas").arg(filasPropias).arg(filasRequeridas));
        const qint64 propio = Mediana(propios), directo = Mediana(requeridos), anterior = Mediana(anteriores);
        m.CierraConexiones();
        LiberaCatalogosGlobales();

        std::printf("items: %d parts, %d tools in %d warehouses (%lld kardex rows) on %s\n", repuestos, herramientas,
                    ALMACENES, filasAnteriores, base.Nombre());
        std::printf("SelKardexExistValuacion, complete data: %.1f ms for %lld rows, %.2f us per row\n", propio / 1e6,
                    filasPropias, propio / 1e3 / std::max<qint64>(1, filasPropias));
        std::printf("former reference, SELECT * FROM KARDEX_RPTOS_DWOR: %.1f ms, %.2f us per row (ours / it: %.3f)\n",
                    anterior / 1e6, anterior / 1e3 / std::max<qint64>(1, filasAnteriores),
                    double(propio) / double(anterior));
        std::printf("required work, bare (its statement through a forward-only QSqlQuery, read to the end): %.1f ms, "
                    "%.2f us per row\n",
                    directo / 1e6, directo / 1e3 / std::max<qint64>(1, filasRequeridas));
        std::printf("ratio: %.3f\n", static_cast<double>(propio) / static_cast<double>(directo));
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
