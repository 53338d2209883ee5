// Passes of the worker thread over due staging-table links (default 10,000; embedded
// Firebird, or a private MariaDB server with --engine mariadb), in blocks of due links,
// against the required work for the same readings done bare on a second database of the
// same content: per block the due links selected (read-only) and their sources read,
// per link its source row, measurement, option and equipment and its newest staged
// reading read in a read-only read-committed transaction, its reading in a committed
// transaction of its own, the staged rows deleted after it. Blocks of the two take turns,
// so that a change of the machine's load falls on both. Before them, one whole pass over
// all links gives the peak resident growth per due link; after them the storage limit,
// the bare INSERT of the measurements in one transaction.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cstdio>
#include "BaseBench.h"
#include "BaseServicioPrueba.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "RegistroDirecto.h"
#include "TProcesaBases.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modScriptsQZ.h"

namespace {
// The number of links; a first argument changes it.
int LIGAS = 10000;
const QDateTime AHORA(QDate(2026, 12, 19), QTime(5, 0));

void Ejecuta(QSqlQuery &q)
{
    if (!q.exec())
        throw EQZError(q.lastQuery() + QStringLiteral(": ") + q.lastError().text());
}

void Prepara(QSqlQuery &q, const QString &sql)
{
    if (!q.prepare(sql))
        throw EQZError(sql + QStringLiteral(": ") + q.lastError().text());
}

void EjecutaTexto(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw EQZError(sql + QStringLiteral(": ") + q.lastError().text());
}

double Valor(int i) { return 40.0 + (i % 97) * 0.25; }
QDateTime Leida(int i) { return AHORA.addSecs(-3600 + i % 1800); }

int Bloque() { return qMax(100, LIGAS / 100); }
// Links of block b fall due at AHORA + b seconds.
QDateTime Vence(int i) { return AHORA.addSecs((i - 1) / Bloque()); }

// The links, their definitions and equipment, and one staged reading per link; with
// pbolDeNuevo only the staged readings and the due times again.
void CargaLigas(QSqlDatabase db, bool pbolDeNuevo = false)
{
    if (!db.transaction())
        throw EQZError(db.lastError().text());
    QSqlQuery equipo(db), actividad(db), medicion(db), liga(db), preparada(db), vence(db);
    Prepara(equipo, QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, CONCATENA) VALUES (?, ?)"));
    Prepara(actividad, QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, DESC_EQU_ACT) VALUES (?, ?)"));
    Prepara(medicion, QStringLiteral("INSERT INTO MEDICION (ID_MEDICION, ID_EQU_PLAN_ACT, MED_TIPO, VALOR_MIN, "
                                     "VALOR_MAX) VALUES (?, ?, 3, 10, 100)"));
    Prepara(liga, QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_EQU_PLAN_ACT, "
                                 "VALOR_ID_EXTERNO, PROXIMA_ACT_FC, PERIODICIDAD, ES_ALERTA_AUTO) "
                                 "VALUES (999999999, ?, ?, ?, ?, ?, 0)"));
    Prepara(preparada, QStringLiteral("INSERT INTO MEDICIONES_EXTERNAS (ID_EQUIPO, ID_EQU_PLAN_ACT, FC_MEDI, MEDI, "
                                      "ID_EXTERNO, TIPO_ORIGEN) VALUES (?, ?, ?, ?, ?, 1)"));
    Prepara(vence, QStringLiteral("UPDATE LIGA_FUENTE_EXT SET PROXIMA_ACT_FC = ? WHERE ID_EQUIPO = ?"));
    for (int i = 1; i <= LIGAS; ++i) {
        const QString id = QStringLiteral("S-%1").arg(i);
        preparada.bindValue(0, i);
        preparada.bindValue(1, i);
        preparada.bindValue(2, Leida(i));
        preparada.bindValue(3, Valor(i));
        preparada.bindValue(4, id);
        Ejecuta(preparada);
        if (pbolDeNuevo) {
            vence.bindValue(0, Vence(i));
            vence.bindValue(1, i);
            Ejecuta(vence);
            continue;
        }
        equipo.bindValue(0, i);
        equipo.bindValue(1, QStringLiteral("Equipo %1").arg(i));
        Ejecuta(equipo);
        actividad.bindValue(0, i);
        actividad.bindValue(1, QStringLiteral("Actividad %1").arg(i));
        Ejecuta(actividad);
        medicion.bindValue(0, i);
        medicion.bindValue(1, i);
        Ejecuta(medicion);
        liga.bindValue(0, i);
        liga.bindValue(1, i);
        liga.bindValue(2, id);
        liga.bindValue(3, Vence(i));
        liga.bindValue(4, QDateTime(QDate(1899, 12, 30), QTime(1, 0)));
        Ejecuta(liga);
    }
    if (!db.commit())
        throw EQZError(db.lastError().text());
}

int Cuenta(QSqlDatabase db, const QString &pustTabla)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + pustTabla) || !q.next())
        throw EQZError(q.lastError().text());
    return q.value(0).toInt();
}

// A line of /proc/self/status in KiB.
qint64 Estado(const char *pchrClave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(pchrClave))
            return l.mid(qstrlen(pchrClave)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void ReiniciaPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The required work of one block bare, the clock at pAhora.
class TPasadaDirecta
{
public:
    // pbolAnterior: the former reference, which counted the due links and read no source.
    TPasadaDirecta(QSqlDatabase pDb, bool pbolAnterior)
        : FDb(pDb), FbolFb(pDb.driverName() == QLatin1String("QIBASE")), FbolAnterior(pbolAnterior), FRegistro(pDb),
          FCuenta(pDb, QStringLiteral("SELECT COUNT(*) FROM LIGA_FUENTE_EXT WHERE (ID_EQU_PLAN_ACT IS NOT NULL) AND "
                                      "(ID_CAT_PLAN_UNI IS NULL) AND (PROXIMA_ACT_FC <= ?)")),
          FDebidas(pDb, QStringLiteral("SELECT * FROM LIGA_FUENTE_EXT WHERE (ID_EQU_PLAN_ACT IS NOT NULL) AND "
                                       "(ID_CAT_PLAN_UNI IS NULL) AND (PROXIMA_ACT_FC <= ?)")),
          FFuentes(pDb, QStringLiteral("SELECT * FROM FUENTES_EXTERNAS WHERE (ID_FUENTES_EXTERNAS IN (999999999))")),
          FFuente(pDb, QStringLiteral("SELECT * FROM FUENTES_EXTERNAS WHERE (ID_FUENTES_EXTERNAS = ?)")),
          FMedicion(pDb, QStringLiteral("SELECT MEDICION.*, EQU_ACTIV.DESC_EQU_ACT FROM MEDICION LEFT JOIN EQU_ACTIV "
                                        "ON (MEDICION.ID_EQU_PLAN_ACT = EQU_ACTIV.ID_EQU_ACTIV) WHERE "
                                        "(ID_EQU_PLAN_ACT = ?)")),
          FOpcion(pDb, QStringLiteral("SELECT OPC_VALOR FROM OPCION WHERE (OPC_GRUPO = 'CONFIGURACION_OT') AND "
                                      "(OPC_LLAVE = 'PORCENTAJE_LIM_MED') AND (ID_SIS_IDIOMA = 2)")),
          FEquipo(pDb, QStringLiteral("SELECT CONCATENA FROM EQUIPO WHERE ID_EQUIPO = ?")),
          FLee(pDb, QStringLiteral("SELECT FC_MEDI, MEDI FROM MEDICIONES_EXTERNAS WHERE (ID_EXTERNO = ?) AND (FC_MEDI "
                                   "IS NOT NULL) AND (MEDI IS NOT NULL) ORDER BY FC_MEDI")),
          FBorra(pDb, QStringLiteral("DELETE FROM MEDICIONES_EXTERNAS WHERE (ID_EXTERNO = ?) AND (FC_MEDI <= ?)"))
    {
        QSqlQuery q(pDb);
        if (!q.exec(QStringLiteral("SELECT * FROM LIGA_FUENTE_EXT WHERE 0 <> 0")))
            throw EQZError(q.lastError().text());
        const QSqlRecord c = q.record();
        FintColumnas = c.count();
        FintFuente = c.indexOf(QStringLiteral("ID_FUENTES_EXTERNAS"));
        FintEquipo = c.indexOf(QStringLiteral("ID_EQUIPO"));
        FintPlan = c.indexOf(QStringLiteral("ID_EQU_PLAN_ACT"));
        FintIdExterno = c.indexOf(QStringLiteral("VALOR_ID_EXTERNO"));
    }

    void Corre(const QDateTime &pAhora)
    {
        const QDateTime proxima = pAhora.addSecs(3600);
        std::unique_ptr<TFbTransaccion> lectura = Lectura();
        // Every value of every due link, as the pass keeps them.
        QList<QVariantList> ligas;
        if (FbolAnterior) {
            Lee(FCuenta, lectura.get(), {pAhora});
            // The former reference took the links from the count's block, not from the rows.
            for (int i = FintLigas + 1; i <= qMin(LIGAS, FintLigas + Bloque()); ++i) {
                QVariantList fila(FintColumnas);
                fila[FintEquipo] = i;
                fila[FintPlan] = i;
                fila[FintIdExterno] = QStringLiteral("S-%1").arg(i);
                ligas << fila;
            }
        } else {
            FDebidas.Ejecuta(lectura.get(), {pAhora});
            while (FDebidas.Siguiente()) {
                QVariantList fila;
                fila.reserve(FintColumnas);
                for (int c = 0; c < FintColumnas; ++c)
                    fila << FDebidas.Valor(c);
                ligas << fila;
            }
            FDebidas.Cierra();
            Lee(FFuentes, lectura.get(), {});
        }
        if (lectura)
            lectura->Confirma();
        for (const QVariantList &l : ligas) {
            const qint64 equipo = l.at(FintEquipo).toLongLong(), plan = l.at(FintPlan).toLongLong();
            const QString id = TfrmModDatos::EncuentraValReader(l.at(FintIdExterno)).toString();
            std::unique_ptr<TFbTransaccion> tr = Lectura();
            if (!FbolAnterior)
                Lee(FFuente, tr.get(), {l.at(FintFuente)});
            Lee(FMedicion, tr.get(), {plan});
            Lee(FOpcion, tr.get(), {});
            Lee(FEquipo, tr.get(), {equipo});
            const QVariantList ultima = Lee(FLee, tr.get(), {id}, 2);
            if (tr)
                tr->Confirma();
            if (ultima.isEmpty())
                throw EQZError(QStringLiteral("sin lectura para %1").arg(id));
            if (!FRegistro.Registra(equipo, plan, ultima.at(0).toDateTime(), ultima.at(1).toDouble(), 3, 10, 10, 100,
                                    proxima))
                throw EQZError(QStringLiteral("lectura %1 repetida").arg(id));
            std::unique_ptr<TFbTransaccion> tb = FbolFb ? std::make_unique<TFbTransaccion>(FDb) : nullptr;
            FBorra.Ejecuta(tb.get(), {id, ultima.at(0)});
            if (tb)
                tb->Confirma();
        }
        FintLigas += int(ligas.size());
    }
    int Ligas() const { return FintLigas; }

private:

    std::unique_ptr<TFbTransaccion> Lectura() const
    {
        return FbolFb ? std::make_unique<TFbTransaccion>(FDb, true) : nullptr;
    }
    // The last row's first columns.
    static QVariantList Lee(TSentenciaDirecta &s, TFbTransaccion *tr, const QVariantList &v, int columnas = 1)
    {
        s.Ejecuta(tr, v);
        QVariantList fila;
        while (s.Siguiente()) {
            fila.clear();
            for (int c = 0; c < columnas; ++c)
                fila << s.Valor(c);
        }
        s.Cierra();
        return fila;
    }

    QSqlDatabase FDb;
    bool FbolFb, FbolAnterior;
    int FintColumnas = 0, FintFuente = -1, FintEquipo = -1, FintPlan = -1, FintIdExterno = -1;
    TRegistroDirecto FRegistro;
    TSentenciaDirecta FCuenta, FDebidas, FFuentes, FFuente, FMedicion, FOpcion, FEquipo, FLee, FBorra;
    int FintLigas = 0;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SilenciaAvisosFb();
    try {
        QStringList args = app.arguments().mid(1);
        TBaseBench bd(args, QStringLiteral("bench"));
        if (!args.isEmpty())
            LIGAS = args.first().toInt();
        if (LIGAS < 10)
            throw EQZError(QStringLiteral("bench_pasada [links >= 10] [--engine firebird|mariadb]"));
        TfrmModDatos m(nullptr, TModoTransaccion::mtServicio), r(nullptr, TModoTransaccion::mtServicio),
            a(nullptr, TModoTransaccion::mtServicio);
        bd.Abre(m);
        bd.AbreOtra(r, QStringLiteral("directa"));
        bd.AbreOtra(a, QStringLiteral("anterior"));
        QString error;
        for (TfrmModDatos *b : {&m, &r, &a}) {
            if (!CreaBaseQZ(*b, bd.motor, error))
                throw EQZError(error);
            CargaLigas(b->CurrConnection());
        }
        QSqlDatabase db = m.CurrConnection(), dbDirecta = r.CurrConnection(), dbAnterior = a.CurrConnection();

        TDatConxBD datos;
        datos.ustNombreAcceso = QStringLiteral("bench");
        datos.ustNombreServidor = bd.servidor;
        datos.ustNombreBaseDatos = bd.base;
        datos.ustUsuarioBD = bd.usuario;
        datos.ustContraseniaBD = bd.clave;
        datos.intProveBaseDatos = qint16(bd.motor);
        TProcesaBases hilo(datos);
        hilo.intPausaMs = 0;
        // The thread's clock, set between passes.
        QMutex mtx;
        QDateTime reloj = AHORA.addDays(-1);
        hilo.Reloj = [&] {
            QMutexLocker l(&mtx);
            return reloj;
        };
        const auto Reloj = [&](const QDateTime &pAhora) {
            QMutexLocker l(&mtx);
            reloj = pAhora;
        };
        // After each pass the thread waits, inside its delivery, for the next turn.
        QSemaphore hecho, sigue;
        std::atomic<bool> fin{false};
        QStringList errores;
        QObject::connect(
            &hilo, &TProcesaBases::EnviaLog, &hilo,
            [&](const QStringList &l) {
                if (fin)
                    return;
                errores << l.filter(QStringLiteral("Error"));
                hecho.release();
                sigue.acquire();
            },
            Qt::DirectConnection);
        QElapsedTimer t;
        hilo.start();
        // A first pass with no link due: the connection made.
        hecho.acquire();

        // One whole pass over all links: its time and its peak resident growth.
        Reloj(Vence(LIGAS));
        ReiniciaPico();
        const qint64 residenteAntes = Estado("VmRSS:");
        t.start();
        sigue.release();
        hecho.acquire();
        const qint64 entera = t.nsecsElapsed();
        const qint64 pico = Estado("VmHWM:");
        if (Cuenta(db, QStringLiteral("MEDICION_EQU")) != LIGAS || !errores.isEmpty())
            throw EQZError(QStringLiteral("pasada entera: %1 de %2 lecturas escritas\n%3")
                               .arg(Cuenta(db, QStringLiteral("MEDICION_EQU")))
                               .arg(LIGAS)
                               .arg(errores.mid(0, 40).join(QLatin1Char('\n'))));
        // Back to the links' first state.
        for (const char *sql : {"DELETE FROM MEDICION_EQU", "DELETE FROM MEDICION_EQU_ALERT",
                                "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 0 WHERE ID_SIS_TABLA_FOLIOS IN (42, 43)"})
            EjecutaTexto(db, QString::fromLatin1(sql));
        CargaLigas(db, true);

        // Blocks of due links, ours and the bare work in turn.
        TPasadaDirecta directa(dbDirecta, false), anterior(dbAnterior, true);
        const int bloques = (LIGAS + Bloque() - 1) / Bloque();
        TDecimos propios, directos;
        propios.porMarca = directos.porMarca = Bloque();
        qint64 propio = 0, requerido = 0, previo = 0;
        for (int b = 0; b < bloques; ++b) {
            const QDateTime ahora = AHORA.addSecs(b);
            Reloj(ahora);
            t.start();
            sigue.release();
            hecho.acquire();
            propio += t.nsecsElapsed();
            propios.marcas << propio;
            t.start();
            directa.Corre(ahora);
            requerido += t.nsecsElapsed();
            directos.marcas << requerido;
            t.start();
            anterior.Corre(ahora);
            previo += t.nsecsElapsed();
        }
        fin = true;
        hilo.Detener();
        sigue.release();
        hilo.wait();

        const int escritas = Cuenta(db, QStringLiteral("MEDICION_EQU"));
        if (escritas != LIGAS || directa.Ligas() != LIGAS || Cuenta(dbDirecta, QStringLiteral("MEDICION_EQU")) != LIGAS
            || !errores.isEmpty())
            throw EQZError(QStringLiteral("%1 de %2 lecturas escritas (%3 directas):\n%4")
                               .arg(escritas)
                               .arg(LIGAS)
                               .arg(directa.Ligas())
                               .arg(errores.mid(0, 40).join(QLatin1Char('\n'))));

        // The storage limit: the same measurements by one prepared INSERT, all in one transaction.
        EjecutaTexto(db, QStringLiteral("DELETE FROM MEDICION_EQU"));
        t.restart();
        if (!db.transaction())
            throw EQZError(db.lastError().text());
        {
            QSqlQuery q(db);
            Prepara(q, QStringLiteral("INSERT INTO MEDICION_EQU (ID_MEDICION_EQU, ID_EQU_PLAN_ACT, ID_EQUIPO, MEDI, "
                                      "FC_MEDI, ID_OT_MASTER, MED_TIPO, TIPO_ORIGEN, ES_ALERTA_AUTO, INFO_EXTRA) "
                                      "VALUES (?, ?, ?, ?, ?, NULL, 3, 1, 0, '')"));
            for (int i = 1; i <= LIGAS; ++i) {
                q.bindValue(0, i);
                q.bindValue(1, i);
                q.bindValue(2, i);
                q.bindValue(3, TProcesaBasesMedicion::FormatoMedicion(Valor(i)));
                q.bindValue(4, Leida(i));
                Ejecuta(q);
            }
        }
        if (!db.commit())
            throw EQZError(db.lastError().text());
        const qint64 limite = t.nsecsElapsed();

        std::printf("due staging links: %d on %s, passes over %d blocks of %d\n", LIGAS, bd.Nombre(), bloques,
                    Bloque());
        std::printf("one whole pass over all links: %.1f ms, %.1f us per link\n", entera / 1e6, entera / 1e3 / LIGAS);
        std::printf("peak resident growth: %.2f KiB per due link\n", double(pico - residenteAntes) / LIGAS);
        std::printf("passes: %.1f ms, %.1f us per link\n", propio / 1e6, propio / 1e3 / LIGAS);
        propios.Imprime("passes", "link");
        std::printf("storage limit, bare INSERT in one transaction: %.1f ms, %.1f us per row (ours / it: %.1f)\n",
                    limite / 1e6, limite / 1e3 / LIGAS, double(propio) / double(limite));
        std::printf("former reference, bare without the due links' rows and their source reads (counted): %.1f ms, "
                    "%.1f us per link (ours / it: %.3f)\n",
                    previo / 1e6, previo / 1e3 / LIGAS, double(propio) / double(previo));
        std::printf("required work, bare (due links selected and their sources read, per link its reads read-only, "
                    "one committed transaction per reading, then the delete): %.1f ms, %.1f us per link\n",
                    requerido / 1e6, requerido / 1e3 / LIGAS);
        directos.Imprime("required work, bare", "link");
        std::printf("ratio: %.3f\n", static_cast<double>(propio) / static_cast<double>(requerido));
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
