// Next dates of N preventive plans (default 20,000: half weekly on a weekday, half
// monthly on a day) with one reused calculation component on embedded Firebird,
// with 100 holidays and 2,000 out-of-service periods over 1,000 equipment, against
// the bare read of the same PREVENTIVO, CAT_FESTIVO and EQU_FUERA_SERV rows.
//
//   bench_proxmantto [plans]
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include "BaseBench.h"
#include "QZCatalogosPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "TDBXClientDataSetReader.h"
#include "modCalculaProxMantto.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modScriptsNuevaBD.h"

namespace {

constexpr int FESTIVOS = 100;
constexpr int PERIODOS = 2000;
constexpr int EQUIPOS = 1000;

void Llena(TfrmModDatos &m, int pintPlanes)
{
    QSqlDatabase db = m.CurrConnection();
    if (!db.transaction())
        throw EQZError(db.lastError().text());
    const QDate base(2024, 1, 1);
    InsertaFilas(db,
                 QStringLiteral("INSERT INTO CAT_FESTIVO (ID_CAT_FESTIVO, FC_FESTIVO, DESC_FESTIVO, ES_RECURSIVO, DIA, MES) "
                                "VALUES (?, ?, 'Festivo', ?, ?, ?)"),
                 FESTIVOS, [&](int i) {
                     const QDate d = base.addDays(i * 7 + 3);
                     return QVariantList{i + 1, QDateTime(d, QTime(0, 0)), i % 4 == 0 ? 1 : 0, d.day(), d.month()};
                 });
    InsertaFilas(db,
                 QStringLiteral("INSERT INTO EQU_FUERA_SERV (ID_EQU_FUERA_SERV, ID_EQUIPO, FC_DESDE, FC_HASTA) "
                                "VALUES (?, ?, ?, ?)"),
                 PERIODOS, [&](int i) {
                     const QDate d = base.addDays((i * 37) % 300);
                     return QVariantList{i + 1, i % EQUIPOS + 1, QDateTime(d, QTime(0, 0)),
                                         QDateTime(d.addDays(i % 9), QTime(0, 0))};
                 });
    InsertaFilas(db,
                 QStringLiteral("INSERT INTO PREVENTIVO (ID_PREVENTIVO, ID_EQUIPO, ID_EQU_PLAN_ACT, ES_ACTIVO, FC_ULT_MANTO, "
                                "AJUSTE_DIA_SEMANA, AJUSTE_DIA_MES) VALUES (?, ?, 1, 1, ?, ?, ?)"),
                 pintPlanes, [&](int i) {
                     return QVariantList{i + 1, i % EQUIPOS + 1, QDateTime(base.addDays(i % 330), QTime(0, 0)), i % 5 + 1,
                                         i % 28 + 1};
                 });
    if (!db.commit())
        throw EQZError(db.lastError().text());
}

const QString SQL_PREVENTIVO =
    QStringLiteral("SELECT ID_PREVENTIVO, ID_EQUIPO, FC_ULT_MANTO, AJUSTE_DIA_SEMANA, AJUSTE_DIA_MES FROM PREVENTIVO");

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SilenciaAvisosFb();
    const int planes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    if (planes <= 0) {
        std::fprintf(stderr, "bench_proxmantto [plans]\n");
        return 2;
    }
    try {
        CreaCatalogosGlobales();
        TFbTemporal fb(QStringLiteral("bench.fdb"));
        TfrmModDatos m;
        QString error;
        if (!m.AbreConx({}, fb.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
            throw EQZError(error);
        TListaScript script;
        if (!ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_FIREBI, QStringLiteral("bench"), false, script, false, error))
            throw EQZError(error);
        if (!EjecutaScriptNuevaBD(m, script, fQZ))
            throw EQZError(QStringLiteral("No se creó la estructura."));
        Llena(m, planes);

        QElapsedTimer t;
        t.start();
        TCalculaPeriodos calc;
        calc.AsignafrmDatos(&m);
        calc.AsignaDiaSemanaLabora(QStringLiteral("1111100"));
        TDBXReaderPtr r = m.SelecSQL(SQL_PREVENTIVO, error);
        if (!r)
            throw EQZError(error);
        TQZDataSet preventivos;
        TDBXClientDataSetReader::CopyReaderToClientDataSet(*r, preventivos);
        int calculadas = 0;
        double suma = 0;
        for (preventivos.First(); !preventivos.Eof(); preventivos.Next()) {
            const bool semanal = preventivos.Valor(0).toLongLong() % 2 == 0;
            calc.AsignaPropiedades(false, false, false, preventivos.Valor(1).toInt(), 0, semanal ? 2 : 3,
                                   semanal ? preventivos.Valor(3).toInt() : preventivos.Valor(4).toInt(), 0, 0, 1, 0,
                                   0, 0, QDateTimeATDateTime(preventivos.Valor(2).toDateTime()), 0, 0,
                                   semanal ? eTipoCalculo::eSemana : eTipoCalculo::eMesDiaMes, false);
            const TDateTime f = calc.Get_ProxFecha();
            if (!calc.MSG_ERROR().isEmpty())
                throw EQZError(calc.MSG_ERROR());
            suma += f;
            ++calculadas;
        }
        const qint64 propio = t.nsecsElapsed();

        // The bare read of the same rows.
        t.restart();
        QSqlDatabase db = m.CurrConnection();
        double control = 0;
        for (const QString &sql : {SQL_PREVENTIVO, QStringLiteral("SELECT * FROM CAT_FESTIVO"),
                                   QStringLiteral("SELECT * FROM EQU_FUERA_SERV")}) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(sql))
                throw EQZError(q.lastError().text());
            const int columnas = q.record().count();
            while (q.next())
                for (int i = 0; i < columnas; ++i)
                    control += q.value(i).isNull() ? 0 : 1;
        }
        const qint64 directo = t.nsecsElapsed();
        LiberaCatalogosGlobales();

        std::printf("plans: %d (%d holidays, %d out-of-service periods over %d equipment) on embedded Firebird\n",
                    calculadas, FESTIVOS, PERIODOS, EQUIPOS);
        std::printf("next dates: %.1f ms, %.1f us per plan (check %.0f)\n", propio / 1e6, propio / 1e3 / calculadas,
                    suma);
        std::printf("bare read of the rows: %.1f ms (check %.0f)\n", directo / 1e6, control);
        std::printf("ratio: %.3f\n", static_cast<double>(propio) / static_cast<double>(directo));
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
