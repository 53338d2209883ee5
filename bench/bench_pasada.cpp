// One pass of the worker thread over 10,000 due staging-table links (embedded Firebird, or
// a private MariaDB server with --engine mariadb), against the required work for the same
// readings done bare: each link's reads in a read-only read-committed transaction, its
// reading in a committed transaction of its own, the staged rows deleted after it; and the
// storage limit, the bare INSERT of the measurements in one transaction.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QMutex>
#include <QTimer>
#include "BaseBench.h"
#include "RegistroDirecto.h"
#include <cstdio>
#include "QZError.h"
#include "BaseServicioPrueba.h"
#include "QZPruebas.h"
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

double Valor(int i) { return 40.0 + (i % 97) * 0.25; }
QDateTime Leida(int i) { return AHORA.addSecs(-3600 + i % 1800); }

// The links, their definitions and equipment, and one staged reading per link.
void CargaLigas(QSqlDatabase db, bool pbolSoloPreparadas = false)
{
    if (!db.transaction())
        throw EQZError(db.lastError().text());
    QSqlQuery equipo(db), actividad(db), medicion(db), liga(db), preparada(db);
    Prepara(equipo, QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, CONCATENA) VALUES (?, ?)"));
    Prepara(actividad, QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, DESC_EQU_ACT) VALUES (?, ?)"));
    Prepara(medicion, QStringLiteral("INSERT INTO MEDICION (ID_MEDICION, ID_EQU_PLAN_ACT, MED_TIPO, VALOR_MIN, "
                                     "VALOR_MAX) VALUES (?, ?, 3, 10, 100)"));
    Prepara(liga, QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_FUENTES_EXTERNAS, ID_EQUIPO, ID_EQU_PLAN_ACT, "
                                 "VALOR_ID_EXTERNO, PROXIMA_ACT_FC, PERIODICIDAD, ES_ALERTA_AUTO) "
                                 "VALUES (999999999, ?, ?, ?, ?, ?, 0)"));
    Prepara(preparada, QStringLiteral("INSERT INTO MEDICIONES_EXTERNAS (ID_EQUIPO, ID_EQU_PLAN_ACT, FC_MEDI, MEDI, "
                                      "ID_EXTERNO, TIPO_ORIGEN) VALUES (?, ?, ?, ?, ?, 1)"));
    for (int i = 1; i <= LIGAS; ++i) {
        const QString id = QStringLiteral("S-%1").arg(i);
        auto escenifica = [&] {
            preparada.bindValue(0, i);
            preparada.bindValue(1, i);
            preparada.bindValue(2, Leida(i));
            preparada.bindValue(3, Valor(i));
            preparada.bindValue(4, id);
            Ejecuta(preparada);
        };
        if (pbolSoloPreparadas) {
            escenifica();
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
        liga.bindValue(3, AHORA.addSecs(-60));
        liga.bindValue(4, QDateTime(QDate(1899, 12, 30), QTime(1, 0)));
        Ejecuta(liga);
        escenifica();
    }
    if (!db.commit())
        throw EQZError(db.lastError().text());
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        QStringList args = app.arguments().mid(1);
        TBaseBench bd(args, QStringLiteral("bench"));
        if (!args.isEmpty())
            LIGAS = args.first().toInt();
        TfrmModDatos m(nullptr, TModoTransaccion::mtServicio);
        bd.Abre(m);
        QString error;
        if (!CreaBaseQZ(m, bd.motor, error))
            throw EQZError(error);
        CargaLigas(m.CurrConnection());

        TDatConxBD datos;
        datos.ustNombreAcceso = QStringLiteral("bench");
        datos.ustNombreServidor = bd.servidor;
        datos.ustNombreBaseDatos = bd.base;
        datos.ustUsuarioBD = bd.usuario;
        datos.ustContraseniaBD = bd.clave;
        datos.intProveBaseDatos = qint16(bd.motor);
        TProcesaBases hilo(datos);
        // The clock is read a fixed number of times per link: its calls mark the links.
        QMutex mtx;
        QElapsedTimer t;
        TDecimos marcas;
        hilo.Reloj = [&] {
            QMutexLocker l(&mtx);
            marcas.marcas << t.nsecsElapsed();
            return AHORA;
        };
        QStringList lineas;
        QEventLoop espera;
        QObject::connect(
            &hilo, &TProcesaBases::EnviaLog, &espera,
            [&](const QStringList &l) {
                lineas = l;
                espera.quit();
            },
            Qt::QueuedConnection);
        t.start();
        hilo.start();
        espera.exec();
        const qint64 pasada = t.nsecsElapsed();
        hilo.Detener();
        hilo.wait();

        QSqlDatabase db = m.CurrConnection();
        QSqlQuery cuenta(db);
        if (!cuenta.exec(QStringLiteral("SELECT COUNT(*) FROM MEDICION_EQU")) || !cuenta.next())
            throw EQZError(cuenta.lastError().text());
        const int escritas = cuenta.value(0).toInt();
        cuenta.finish();
        const QStringList errores = lineas.filter(QStringLiteral("Error"));
        if (escritas != LIGAS || !errores.isEmpty())
            throw EQZError(QStringLiteral("%1 de %2 lecturas escritas:\n%3")
                               .arg(escritas)
                               .arg(LIGAS)
                               .arg((errores.isEmpty() ? lineas.mid(0, 40) : errores.mid(0, 40)).join(QLatin1Char('\n'))));

        // The same readings again, bare, from the same staged rows.
        for (const char *sql : {"DELETE FROM MEDICION_EQU", "DELETE FROM MEDICION_EQU_ALERT",
                                "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 0 WHERE ID_SIS_TABLA_FOLIOS IN (42, 43)"}) {
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(sql)))
                throw EQZError(q.lastError().text());
        }
        CargaLigas(db, true);
        const bool fb = db.driverName() == QLatin1String("QIBASE");
        qint64 requerido = 0;
        TDecimos directos;
        {
            TRegistroDirecto registro(db);
            TSentenciaDirecta lee(db, QStringLiteral("SELECT FC_MEDI, MEDI FROM MEDICIONES_EXTERNAS WHERE ID_EXTERNO = ? "
                                                     "ORDER BY FC_MEDI"));
            TSentenciaDirecta medicion(db, QStringLiteral("SELECT MEDICION.*, EQU_ACTIV.DESC_EQU_ACT FROM MEDICION LEFT "
                                                          "JOIN EQU_ACTIV ON (MEDICION.ID_EQU_PLAN_ACT = "
                                                          "EQU_ACTIV.ID_EQU_ACTIV) WHERE (ID_EQU_PLAN_ACT = ?)"));
            TSentenciaDirecta opcion(db, QStringLiteral("SELECT OPC_VALOR FROM OPCION WHERE (OPC_GRUPO = "
                                                        "'CONFIGURACION_OT') AND (OPC_LLAVE = 'PORCENTAJE_LIM_MED') AND "
                                                        "(ID_SIS_IDIOMA = 2)"));
            TSentenciaDirecta equipo(db, QStringLiteral("SELECT CONCATENA FROM EQUIPO WHERE ID_EQUIPO = ?"));
            TSentenciaDirecta borra(db, QStringLiteral("DELETE FROM MEDICIONES_EXTERNAS WHERE ID_EXTERNO = ?"));
            // The last row's first columns.
            auto lectura = [&](TSentenciaDirecta &s, TFbTransaccion *tr, const QVariantList &v, int columnas = 1) {
                s.Ejecuta(tr, v);
                QVariantList fila;
                while (s.Siguiente()) {
                    fila.clear();
                    for (int c = 0; c < columnas; ++c)
                        fila << s.Valor(c);
                }
                s.Cierra();
                return fila;
            };
            const QDateTime proxima = AHORA.addSecs(3600);
            t.restart();
            std::unique_ptr<TFbTransaccion> due = fb ? std::make_unique<TFbTransaccion>(db, true) : nullptr;
            QSqlQuery ligas(db);
            if (!ligas.exec(QStringLiteral("SELECT COUNT(*) FROM LIGA_FUENTE_EXT")) || !ligas.next())
                throw EQZError(ligas.lastError().text());
            ligas.finish();
            if (due)
                due->Confirma();
            for (int i = 1; i <= LIGAS; ++i) {
                const QString id = QStringLiteral("S-%1").arg(i);
                std::unique_ptr<TFbTransaccion> tr = fb ? std::make_unique<TFbTransaccion>(db, true) : nullptr;
                lectura(medicion, tr.get(), {i});
                lectura(opcion, tr.get(), {});
                lectura(equipo, tr.get(), {i});
                const QVariantList ultima = lectura(lee, tr.get(), {id}, 2);
                if (tr)
                    tr->Confirma();
                if (ultima.isEmpty())
                    throw EQZError(QStringLiteral("sin lectura para %1").arg(id));
                if (!registro.Registra(i, i, ultima.at(0).toDateTime(), ultima.at(1).toDouble(), 3, 10, 10, 100,
                                       proxima))
                    throw EQZError(QStringLiteral("lectura %1 repetida").arg(id));
                std::unique_ptr<TFbTransaccion> tb = fb ? std::make_unique<TFbTransaccion>(db) : nullptr;
                borra.Ejecuta(tb.get(), {id});
                if (tb)
                    tb->Confirma();
                directos.marcas << t.nsecsElapsed();
            }
            requerido = t.nsecsElapsed();
        }

        // The storage limit: the same measurements by one prepared INSERT, all in one transaction.
        QSqlQuery borra(db);
        if (!borra.exec(QStringLiteral("DELETE FROM MEDICION_EQU")))
            throw EQZError(borra.lastError().text());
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

        // Calls of the clock per link, from the whole pass.
        const qsizetype porLiga = qMax<qsizetype>(1, marcas.marcas.size() / LIGAS);
        TDecimos propios;
        for (qsizetype i = porLiga - 1; i < marcas.marcas.size() && propios.marcas.size() < LIGAS; i += porLiga)
            propios.marcas << marcas.marcas.at(i);
        std::printf("due staging links: %d on %s\n", LIGAS, bd.Nombre());
        std::printf("one pass: %.1f ms, %.1f us per link\n", pasada / 1e6, pasada / 1e3 / LIGAS);
        propios.Imprime("one pass", "link");
        std::printf("required work, bare (reads read-only, one committed transaction per reading, then the "
                    "delete): %.1f ms, %.1f us per link\n",
                    requerido / 1e6, requerido / 1e3 / LIGAS);
        directos.Imprime("required work, bare", "link");
        std::printf("storage limit, bare INSERT in one transaction: %.1f ms, %.1f us per row (ours / it: %.1f)\n",
                    limite / 1e6, limite / 1e3 / LIGAS, double(pasada) / double(limite));
        std::printf("ratio: %.3f\n", static_cast<double>(pasada) / static_cast<double>(requerido));
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
