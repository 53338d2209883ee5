// registraMedicion on embedded Firebird, 10,000 readings one transaction each, against
// the bare INSERT of the same rows in one transaction.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include "QZError.h"
#include "BaseServicioPrueba.h"
#include "QZPruebas.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"
#include "modDatosAsistenteCrearBD.h"
#include "modPublicTab.h"
#include "modScriptsQZ.h"

namespace {
constexpr int LECTURAS = 10000;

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
        TFbTemporal fb(QStringLiteral("bench.fdb"));
        TfrmModDatos m(nullptr, TModoTransaccion::mtServicio);
        QString error;
        if (!m.AbreConx({}, fb.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
            throw EQZError(error);
        // A main-family database as the new-database scripts make it.
        if (!CreaBaseQZ(m, INT_PRV_BD_FIREBI, error))
            throw EQZError(error);
        for (const char *sql : FILAS)
            Ejecuta(m, QString::fromLatin1(sql));

        TdtmModDatosSvrPublico svr;
        TTab_QZ tablas;
        TCampos_QZ campos;
        QStringList log;
        TProcesaBasesMedicion p(m, svr, tablas, campos, log);
        const QDateTime inicio(QDate(2024, 3, 5), QTime(0, 0));
        const TDateTime periodo = 1.0 / 24;

        QElapsedTimer t;
        t.start();
        int escritas = 0;
        qint64 primeras = 0;
        for (int i = 0; i < LECTURAS; ++i) {
            if (i == LECTURAS / 10)
                primeras = t.nsecsElapsed();
            escritas += p.registraMedicion(5, 7, QDateTimeATDateTime(inicio.addSecs(i)), Valor(i), 2, 10, 1, 0, 0,
                                           100, periodo, QString())
                            ? 1
                            : 0;
        }
        const qint64 propio = t.nsecsElapsed();
        if (escritas != LECTURAS)
            throw EQZError(QStringLiteral("%1 de %2 lecturas escritas: %3")
                               .arg(escritas)
                               .arg(LECTURAS)
                               .arg(log.join(QLatin1Char('\n'))));

        // The same rows again by one prepared INSERT, all in one transaction.
        Ejecuta(m, QStringLiteral("DELETE FROM MEDICION_EQU"));
        QSqlDatabase db = m.CurrConnection();
        t.restart();
        if (!db.transaction())
            throw EQZError(db.lastError().text());
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("INSERT INTO MEDICION_EQU (ID_MEDICION_EQU, ID_EQU_PLAN_ACT, ID_EQUIPO, MEDI, "
                                      "FC_MEDI, ID_OT_MASTER, MED_TIPO, TIPO_ORIGEN, ES_ALERTA_AUTO, INFO_EXTRA) "
                                      "VALUES (?, 7, 5, ?, ?, NULL, 2, 1, ?, '')")))
            throw EQZError(q.lastError().text());
        for (int i = 0; i < LECTURAS; ++i) {
            q.bindValue(0, i + 1);
            q.bindValue(1, TProcesaBasesMedicion::FormatoMedicion(Valor(i)));
            q.bindValue(2, inicio.addSecs(i));
            q.bindValue(3, i % 3 == 0 ? 1 : 0);
            if (!q.exec())
                throw EQZError(q.lastError().text());
        }
        if (!db.commit())
            throw EQZError(db.lastError().text());
        const qint64 directo = t.nsecsElapsed();

        std::printf("readings: %d on embedded Firebird\n", LECTURAS);
        std::printf("registraMedicion: %.1f ms, %.1f us per reading\n", propio / 1e6, propio / 1e3 / LECTURAS);
        // The lookup of a stored reading scans the table (the schema has no index on it).
        std::printf("first tenth: %.1f us per reading, the rest: %.1f us per reading\n",
                    primeras / 1e3 / (LECTURAS / 10), (propio - primeras) / 1e3 / (LECTURAS - LECTURAS / 10));
        std::printf("bare INSERT in one transaction: %.1f ms, %.1f us per row\n", directo / 1e6,
                    directo / 1e3 / LECTURAS);
        std::printf("ratio: %.3f\n", static_cast<double>(propio) / static_cast<double>(directo));
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
