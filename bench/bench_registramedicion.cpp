// registraMedicion, 10,000 readings one transaction each (embedded Firebird, or a private
// MariaDB server with --engine mariadb), against the same work done bare (each reading its
// own committed transaction) and the storage limit, the bare INSERT of the rows in one.
// A first argument changes the number of readings.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include "BaseBench.h"
#include "BaseServicioPrueba.h"
#include "QZError.h"
#include "RegistroDirecto.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"
#include "modPublicTab.h"

namespace {
int LECTURAS = 10000;

const char *const FILAS[] = {
    "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 0 WHERE ID_SIS_TABLA_FOLIOS IN (42, 43)",
    "INSERT INTO LIGA_FUENTE_EXT (ID_EQUIPO, ID_EQU_PLAN_ACT, PROXIMA_ACT_FC, ES_ALERTA_AUTO) VALUES (5, 7, "
    "CAST('2024-01-01 00:00:00' AS TIMESTAMP), 0)",
};

void Ejecuta(TfrmModDatos &m, const QString &sql)
{
    QString error;
    if (!m.EjecutaSQL(sql, error))
        throw EQZError(sql + QStringLiteral(": ") + error);
}

// Readings one second apart; a third of them near the maximum of 100.
double Valor(int i) { return i % 3 == 0 ? 95.0 + (i % 5) * 0.001 : 40.0 + (i % 97) * 0.013; }
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        QStringList args = app.arguments().mid(1);
        TBaseBench bd(args, QStringLiteral("bench"));
        if (!args.isEmpty())
            LECTURAS = args.first().toInt();
        TfrmModDatos m(nullptr, TModoTransaccion::mtServicio);
        bd.Abre(m);
        // As the worker thread's module.
        m.UsaSentenciasPreparadas(true);
        QString error;
        // A main-family database as the new-database scripts make it.
        if (!CreaBaseQZ(m, bd.motor, error))
            throw EQZError(error);
        for (const char *sql : FILAS)
            Ejecuta(m, QString::fromLatin1(sql).replace(QStringLiteral("CAST('2024-01-01 00:00:00' AS TIMESTAMP)"),
                                                        m.SQLFechaHrMinSS(QDateTimeATDateTime(
                                                            QDateTime(QDate(2024, 1, 1), QTime(0, 0))))));

        TdtmModDatosSvrPublico svr;
        TTab_QZ tablas;
        TCampos_QZ campos;
        QStringList log;
        TProcesaBasesMedicion p(m, svr, tablas, campos, log);
        const QDateTime inicio(QDate(2024, 3, 5), QTime(0, 0));
        const TDateTime periodo = 1.0 / 24;

        // The bare work on a link of its own, in the same tables: blocks of the two take
        // turns, so that a change of the machine's load falls on both.
        Ejecuta(m, QStringLiteral("INSERT INTO LIGA_FUENTE_EXT (ID_EQUIPO, ID_EQU_PLAN_ACT, ES_ALERTA_AUTO) VALUES "
                                  "(6, 8, 0)"));
        QSqlDatabase db = m.CurrConnection();
        TRegistroDirecto directo(db);
        const QDateTime proxima = QDateTime::currentDateTime().addSecs(3600);
        constexpr int BLOQUE = 100;
        QElapsedTimer t;
        qint64 propio = 0, requerido = 0;
        int escritas = 0;
        TDecimos propios, directos;
        for (int b = 0; b < LECTURAS; b += BLOQUE) {
            t.start();
            for (int i = b; i < qMin(LECTURAS, b + BLOQUE); ++i) {
                escritas += p.registraMedicion(5, 7, QDateTimeATDateTime(inicio.addSecs(i)), Valor(i), 2, 10, 1, 0,
                                               0, 100, periodo, QString())
                                ? 1
                                : 0;
                propios.marcas << propio + t.nsecsElapsed();
            }
            propio += t.nsecsElapsed();
            t.start();
            for (int i = b; i < qMin(LECTURAS, b + BLOQUE); ++i) {
                if (!directo.Registra(6, 8, inicio.addSecs(i), Valor(i), 2, 10, 0, 100, proxima))
                    throw EQZError(QStringLiteral("lectura %1 repetida").arg(i));
                directos.marcas << requerido + t.nsecsElapsed();
            }
            requerido += t.nsecsElapsed();
        }
        if (escritas != LECTURAS)
            throw EQZError(QStringLiteral("%1 de %2 lecturas escritas: %3")
                               .arg(escritas)
                               .arg(LECTURAS)
                               .arg(log.join(QLatin1Char('\n'))));

        // The storage limit: the same rows by one prepared INSERT, all in one transaction.
        Ejecuta(m, QStringLiteral("DELETE FROM MEDICION_EQU"));
        t.restart();
        if (!db.transaction())
            throw EQZError(db.lastError().text());
        {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("INSERT INTO MEDICION_EQU (ID_MEDICION_EQU, ID_EQU_PLAN_ACT, ID_EQUIPO, "
                                          "MEDI, FC_MEDI, ID_OT_MASTER, MED_TIPO, TIPO_ORIGEN, ES_ALERTA_AUTO, "
                                          "INFO_EXTRA) VALUES (?, 7, 5, ?, ?, NULL, 2, 1, ?, '')")))
                throw EQZError(q.lastError().text());
            for (int i = 0; i < LECTURAS; ++i) {
                q.bindValue(0, i + 1);
                q.bindValue(1, TProcesaBasesMedicion::FormatoMedicion(Valor(i)));
                q.bindValue(2, inicio.addSecs(i));
                q.bindValue(3, i % 3 == 0 ? 1 : 0);
                if (!q.exec())
                    throw EQZError(q.lastError().text());
            }
        }
        if (!db.commit())
            throw EQZError(db.lastError().text());
        const qint64 limite = t.nsecsElapsed();

        std::printf("readings: %d on %s\n", LECTURAS, bd.Nombre());
        std::printf("registraMedicion: %.1f ms, %.1f us per reading\n", propio / 1e6, propio / 1e3 / LECTURAS);
        propios.Imprime("registraMedicion", "reading");
        std::printf("required work, bare (one committed transaction per reading): %.1f ms, %.1f us per reading\n",
                    requerido / 1e6, requerido / 1e3 / LECTURAS);
        directos.Imprime("required work, bare", "reading");
        std::printf("storage limit, bare INSERT in one transaction: %.1f ms, %.1f us per row (ours / it: %.1f)\n",
                    limite / 1e6, limite / 1e3 / LECTURAS, double(propio) / double(limite));
        std::printf("ratio: %.3f\n", static_cast<double>(propio) / static_cast<double>(requerido));
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
