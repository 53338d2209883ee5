#pragma once
// The reference of the registration benchmarks: the statements that one reading needs
// (duplicate probe, folio increment and read-back, measurement INSERT, the link UPDATE,
// the alert rows where due), prepared once and bound, each reading in a committed
// transaction of its own, sent bare: Firebird's client API, or Qt's kept prepared
// queries on MariaDB.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include "FBSentencia.h"
#include "QZError.h"
#include "TProcesaBasesMedicion.h"

class TSentenciaDirecta
{
public:
    TSentenciaDirecta(QSqlDatabase pDb, const QString &pustSQL) : FQuery(pDb)
    {
        if (pDb.driverName() == QLatin1String("QIBASE")) {
            FFb = std::make_unique<TFbSentencia>(pDb, pustSQL);
        } else if (!FQuery.prepare(pustSQL)) {
            throw EQZError(pustSQL + QStringLiteral(": ") + FQuery.lastError().text());
        }
    }
    void Ejecuta(TFbTransaccion *pTrans, const QVariantList &pValores)
    {
        if (FFb)
            return FFb->Ejecuta(*pTrans, pValores);
        for (int i = 0; i < pValores.size(); ++i)
            FQuery.bindValue(i, pValores.at(i));
        if (!FQuery.exec())
            throw EQZError(FQuery.lastError().text());
    }
    bool Siguiente() { return FFb ? FFb->Siguiente() : FQuery.next(); }
    QVariant Valor(int i) { return FFb ? FFb->Valor(i) : FQuery.value(i); }
    void Cierra()
    {
        if (FFb)
            FFb->Cierra();
        else
            FQuery.finish();
    }
    qint64 Filas() { return FFb ? FFb->FilasAfectadas() : FQuery.numRowsAffected(); }

private:
    std::unique_ptr<TFbSentencia> FFb;
    QSqlQuery FQuery;
};

class TRegistroDirecto
{
public:
    explicit TRegistroDirecto(QSqlDatabase pDb)
        : FDb(pDb), FbolFb(pDb.driverName() == QLatin1String("QIBASE")),
          FExiste(pDb, QStringLiteral("SELECT ID_MEDICION_EQU FROM MEDICION_EQU WHERE ID_EQUIPO = ? AND "
                                      "ID_EQU_PLAN_ACT = ? AND FC_MEDI = ?")),
          FFolio(pDb, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = ACTUAL_TABLA_FOLIOS + 1 WHERE "
                                     "ID_SIS_TABLA_FOLIOS = ? AND ACTUAL_TABLA_FOLIOS + 1 <= MAXIMO_TABLA_FOLIOS AND "
                                     "ACTUAL_TABLA_FOLIOS + 1 >= MINIMO_TABLA_FOLIOS AND ACTUAL_TABLA_FOLIOS + 1 >= "
                                     "INICIAL_TABLA_FOLIOS")
                                  + (FbolFb ? QStringLiteral(" RETURNING ACTUAL_TABLA_FOLIOS") : QString())),
          FLeeFolio(pDb, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = ?")),
          FMedicion(pDb, QStringLiteral("INSERT INTO MEDICION_EQU (ID_MEDICION_EQU, ID_EQU_PLAN_ACT, ID_EQUIPO, MEDI, "
                                        "FC_MEDI, ID_OT_MASTER, MED_TIPO, TIPO_ORIGEN, ES_ALERTA_AUTO, INFO_EXTRA) "
                                        "VALUES (?, ?, ?, ?, ?, NULL, ?, ?, ?, ?)")),
          FLiga(pDb, QStringLiteral("UPDATE LIGA_FUENTE_EXT SET PROXIMA_ACT_FC = ?, ES_ALERTA_AUTO = ? WHERE "
                                    "ID_EQUIPO = ? AND ID_EQU_PLAN_ACT = ?")),
          FBorraAlerta(pDb, QStringLiteral("DELETE FROM MEDICION_EQU_ALERT WHERE ID_EQUIPO = ? AND ID_EQU_PLAN_ACT = ?")),
          FAlerta(pDb, QStringLiteral("INSERT INTO MEDICION_EQU_ALERT (ID_MEDICION_EQU_ALERT, ID_EQUIPO, "
                                      "ID_EQU_PLAN_ACT, FC_ACTUALIZA) VALUES (?, ?, ?, NULL)"))
    {
    }

    // One reading in its own committed transaction; false when it was there already.
    bool Registra(qint64 pintEquipo, qint64 pintPlan, const QDateTime &pFecha, double pdblValor, int pintTipo,
                  int pintPorcentaje, double pdblMin, double pdblMax, const QDateTime &pProxima)
    {
        std::unique_ptr<TFbTransaccion> t;
        if (FbolFb)
            t = std::make_unique<TFbTransaccion>(FDb);
        else if (!FDb.transaction())
            throw EQZError(FDb.lastError().text());
        FExiste.Ejecuta(t.get(), {pintEquipo, pintPlan, pFecha});
        const bool existe = FExiste.Siguiente();
        FExiste.Cierra();
        if (!existe) {
            const int estatus =
                TProcesaBasesMedicion::EstatusUltimaMedicion(pintTipo, pintPorcentaje, pdblValor, pdblMin, pdblMax);
            const int alerta = estatus == TProcesaBasesMedicion::EST_NORMAL ? 0 : 1;
            FMedicion.Ejecuta(t.get(), {Folio(t.get(), 42), pintPlan, pintEquipo,
                                        TProcesaBasesMedicion::FormatoMedicion(pdblValor), pFecha, pintTipo, 1, alerta,
                                        QString(0, QChar())});
            FLiga.Ejecuta(t.get(), {pProxima, alerta, pintEquipo, pintPlan});
            FBorraAlerta.Ejecuta(t.get(), {pintEquipo, pintPlan});
            if (alerta)
                FAlerta.Ejecuta(t.get(), {Folio(t.get(), 43), pintEquipo, pintPlan});
        }
        if (t)
            t->Confirma();
        else if (!FDb.commit())
            throw EQZError(FDb.lastError().text());
        return !existe;
    }

private:
    qint64 Folio(TFbTransaccion *t, int pintId)
    {
        FFolio.Ejecuta(t, {pintId});
        QVariant v;
        if (FbolFb) {
            if (FFolio.Siguiente())
                v = FFolio.Valor(0);
        } else if (FFolio.Filas() == 1) {
            FLeeFolio.Ejecuta(t, {pintId});
            if (FLeeFolio.Siguiente())
                v = FLeeFolio.Valor(0);
            FLeeFolio.Cierra();
        }
        if (v.isNull())
            throw EQZError(QStringLiteral("folio %1 fuera de sus límites").arg(pintId));
        return v.toLongLong();
    }

    QSqlDatabase FDb;
    bool FbolFb;
    TSentenciaDirecta FExiste, FFolio, FLeeFolio, FMedicion, FLiga, FBorraAlerta, FAlerta;
};
