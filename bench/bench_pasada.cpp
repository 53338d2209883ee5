// One pass of the worker thread over 10,000 due staging-table links on embedded
// Firebird, against the bare INSERT of the same 10,000 measurements in one transaction.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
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
void CargaLigas(QSqlDatabase db)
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
        preparada.bindValue(0, i);
        preparada.bindValue(1, i);
        preparada.bindValue(2, Leida(i));
        preparada.bindValue(3, Valor(i));
        preparada.bindValue(4, id);
        Ejecuta(preparada);
    }
    if (!db.commit())
        throw EQZError(db.lastError().text());
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        LIGAS = QString::fromLocal8Bit(argv[1]).toInt();
    try {
        TFbTemporal fb(QStringLiteral("bench.fdb"));
        TfrmModDatos m(nullptr, TModoTransaccion::mtServicio);
        QString error;
        if (!m.AbreConx({}, fb.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
            throw EQZError(error);
        if (!CreaBaseQZ(m, INT_PRV_BD_FIREBI, error))
            throw EQZError(error);
        CargaLigas(m.CurrConnection());

        TDatConxBD datos;
        datos.ustNombreAcceso = QStringLiteral("bench");
        datos.ustNombreBaseDatos = fb.Ruta().chopped(4);
        datos.ustUsuarioBD = QStringLiteral("SYSDBA");
        datos.intProveBaseDatos = INT_PRV_BD_FIREBI;
        TProcesaBases hilo(datos);
        hilo.Reloj = [] { return AHORA; };
        QStringList lineas;
        QEventLoop espera;
        QObject::connect(
            &hilo, &TProcesaBases::EnviaLog, &espera,
            [&](const QStringList &l) {
                lineas = l;
                espera.quit();
            },
            Qt::QueuedConnection);
        QElapsedTimer t;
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
        if (escritas != LIGAS)
            throw EQZError(QStringLiteral("%1 de %2 lecturas escritas:\n%3")
                               .arg(escritas)
                               .arg(LIGAS)
                               .arg(lineas.mid(0, 40).join(QLatin1Char('\n'))));

        // The same measurements by one prepared INSERT, all in one transaction.
        QSqlQuery borra(db);
        if (!borra.exec(QStringLiteral("DELETE FROM MEDICION_EQU")))
            throw EQZError(borra.lastError().text());
        t.restart();
        if (!db.transaction())
            throw EQZError(db.lastError().text());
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
        if (!db.commit())
            throw EQZError(db.lastError().text());
        const qint64 directo = t.nsecsElapsed();

        std::printf("due staging links: %d on embedded Firebird\n", LIGAS);
        std::printf("one pass: %.1f ms, %.1f us per link\n", pasada / 1e6, pasada / 1e3 / LIGAS);
        std::printf("bare INSERT in one transaction: %.1f ms, %.1f us per row\n", directo / 1e6,
                    directo / 1e3 / LIGAS);
        std::printf("ratio: %.3f\n", static_cast<double>(pasada) / static_cast<double>(directo));
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
