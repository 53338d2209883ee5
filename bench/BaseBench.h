#pragma once
// The database of a benchmark: embedded Firebird, or with "--engine mariadb" a
// private MariaDB server started as the tests' fixture starts it (stopped at the end).
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "FBSentencia.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "TDesvioAvisosFb.h"
#include "modDatos.h"
#include "modDatosTipos.h"

class TBaseBench
{
public:
    // Takes "--engine firebird|mariadb" out of pArgumentos.
    explicit TBaseBench(QStringList &pArgumentos, const QString &pustNombre)
    {
        const qsizetype i = pArgumentos.indexOf(QStringLiteral("--engine"));
        if (i >= 0) {
            FbolMaria = pArgumentos.value(i + 1) == QLatin1String("mariadb");
            if (!FbolMaria && pArgumentos.value(i + 1) != QLatin1String("firebird"))
                throw EQZError(QStringLiteral("--engine firebird|mariadb"));
            pArgumentos.remove(i, qMin<qsizetype>(2, pArgumentos.size() - i));
        }
        if (!FbolMaria) {
            FFb = std::make_unique<TFbTemporal>(pustNombre + QStringLiteral(".fdb"));
            base = FFb->Ruta().chopped(4);
            usuario = QStringLiteral("SYSDBA");
            motor = INT_PRV_BD_FIREBI;
            return;
        }
        FEstado = std::make_unique<QTemporaryDir>();
        Fixture(QStringLiteral("start"));
        qputenv("QZ_STATE_DIR", FEstado->path().toLocal8Bit());
        FMaria = std::make_unique<TMariaTemporal>(pustNombre);
        servidor = QStringLiteral("%1:%2").arg(FMaria->Servidor().host).arg(FMaria->Servidor().port);
        base = FMaria->Base();
        usuario = FMaria->Servidor().user;
        clave = FMaria->Servidor().password;
        motor = INT_PRV_BD_MARIA;
    }
    ~TBaseBench()
    {
        FOtrasMaria.clear();
        FMaria.reset();
        if (FEstado)
            Fixture(QStringLiteral("stop"));
    }
    bool Maria() const { return FbolMaria; }
    const char *Nombre() const { return FbolMaria ? "MariaDB (private server)" : "embedded Firebird"; }
    void Abre(TfrmModDatos &pModulo) const
    {
        QString error;
        if (!pModulo.AbreConx(servidor, base, usuario, clave, motor, error))
            throw EQZError(error);
    }

    // A second database of the engine, empty (the reference's own), opened in pModulo.
    void AbreOtra(TfrmModDatos &pModulo, const QString &pustNombre)
    {
        QString b = base;
        if (FbolMaria) {
            FOtrasMaria.push_back(std::make_unique<TMariaTemporal>(pustNombre));
            b = FOtrasMaria.back()->Base();
        } else {
            FOtrasFb.push_back(std::make_unique<TFbTemporal>(pustNombre + QStringLiteral(".fdb")));
            b = FOtrasFb.back()->Ruta().chopped(4);
        }
        QString error;
        if (!pModulo.AbreConx(servidor, b, usuario, clave, motor, error))
            throw EQZError(error);
    }

    QString servidor, base, usuario, clave;
    int motor = INT_PRV_BD_FIREBI;

private:
    void Fixture(const QString &pustAccion)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(QZ_FUENTES "/testsupport/fixtures/mariadb.sh"), pustAccion,
                                         FEstado->path()});
        if (!p.waitForFinished(180000) || p.exitCode() != 0)
            throw EQZError(QStringLiteral("mariadb.sh %1: %2").arg(pustAccion, QString::fromLocal8Bit(p.readAll())));
    }

    bool FbolMaria = false;
    std::unique_ptr<QTemporaryDir> FEstado;
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
    std::vector<std::unique_ptr<TFbTemporal>> FOtrasFb;
    std::vector<std::unique_ptr<TMariaTemporal>> FOtrasMaria;
};

// Elapsed times at the end of every item (or of every group of porMarca items); the cost
// per item of the first and last tenth.
struct TDecimos
{
    QList<qint64> marcas;
    int porMarca = 1;
    double Primero() const { return Tramo(0, marcas.size() / 10); }
    double Ultimo() const { return Tramo(marcas.size() - marcas.size() / 10, marcas.size()); }
    double Tramo(qsizetype pDesde, qsizetype pHasta) const
    {
        if (pHasta <= pDesde)
            return 0;
        const qint64 inicio = pDesde == 0 ? 0 : marcas.at(pDesde - 1);
        return double(marcas.at(pHasta - 1) - inicio) / 1e3 / double(pHasta - pDesde) / porMarca;
    }
    void Imprime(const char *pchrNombre, const char *pchrUnidad) const
    {
        std::printf("%s: first tenth %.1f us per %s, last tenth %.1f us per %s (last/first %.2f)\n", pchrNombre,
                    Primero(), pchrUnidad, Ultimo(), pchrUnidad, Primero() > 0 ? Ultimo() / Primero() : 0.0);
    }
};

// Rows through one prepared statement, the values of row i from pValores.
inline void InsertaFilas(QSqlDatabase &db, const QString &pustSQL, int pintFilas,
                         const std::function<QVariantList(int)> &pValores)
{
    QSqlQuery q(db);
    if (!q.prepare(pustSQL))
        throw EQZError(q.lastError().text());
    for (int i = 0; i < pintFilas; ++i) {
        const QVariantList v = pValores(i);
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v.at(k));
        if (!q.exec())
            throw EQZError(q.lastError().text());
    }
}

// The Firebird driver's warnings on statements without a row count (DDL) are dropped for the run.
inline void SilenciaAvisosFb() { static const TDesvioAvisosFb avisos; }

// One traced statement through Qt's driver, each time prepared anew: a probe ("WHERE
// 0 <> 0") prepared only, as it ran; without values run as it stands; else bound.
inline bool CorreGrabada(QSqlQuery &q, const TSentenciaGrabada &s)
{
    if (s.ustSQL.endsWith(QLatin1String("WHERE 0 <> 0")))
        return q.prepare(s.ustSQL);
    if (s.Valores.isEmpty())
        return q.exec(s.ustSQL);
    if (!q.prepare(s.ustSQL))
        return false;
    for (int i = 0; i < s.Valores.size(); ++i)
        q.bindValue(i, s.Valores.at(i));
    return q.exec();
}

// A traced statement sequence sent bare: each text prepared once and kept (Firebird's
// client API, named markers as "?"; Qt's prepared queries elsewhere), statements without
// values run as they stand, transactions as traced, every result read to the end; a
// probe ("WHERE 0 <> 0") prepared only, as it ran.
class TRepeticionDirecta
{
public:
    explicit TRepeticionDirecta(QSqlDatabase pDb) : FDb(pDb), FbolFb(pDb.driverName() == QLatin1String("QIBASE")) {}
    void Corre(const QList<TSentenciaGrabada> &pTraza)
    {
        for (const TSentenciaGrabada &s : pTraza)
            Una(s);
    }
    void Una(const TSentenciaGrabada &s)
    {
        if (s.ustSQL == QLatin1String("BEGIN TRANSACTION")) {
            if (FbolFb)
                FTrans = std::make_unique<TFbTransaccion>(FDb);
            else if (!FDb.transaction())
                throw EQZError(FDb.lastError().text());
            return;
        }
        if (s.ustSQL == QLatin1String("COMMIT") || s.ustSQL == QLatin1String("ROLLBACK")) {
            const bool confirma = s.ustSQL == QLatin1String("COMMIT");
            if (FbolFb) {
                confirma ? FTrans->Confirma() : FTrans->Deshace();
                FTrans.reset();
            } else if (!(confirma ? FDb.commit() : FDb.rollback())) {
                throw EQZError(FDb.lastError().text());
            }
            return;
        }
        if (FbolFb) {
            std::unique_ptr<TFbTransaccion> propia;
            if (!FTrans)
                propia = std::make_unique<TFbTransaccion>(FDb);
            TFbTransaccion &t = FTrans ? *FTrans : *propia;
            TFb &k = FFb[s.ustSQL];
            if (!k.s) {
                const QString texto = Posicional(s.ustSQL);
                k.s = std::make_unique<TFbSentencia>(FDb, texto, &t);
                k.marcadores = int(texto.count(QLatin1Char('?')));
            }
            // A probe is prepared, not run, as the module does.
            if (s.ustSQL.endsWith(QLatin1String("WHERE 0 <> 0"))) {
                if (propia)
                    propia->Confirma();
                return;
            }
            // Typed values short of the markers: the rest null, as the module sends them.
            if (s.Valores.size() < k.marcadores) {
                QVariantList valores = s.Valores;
                while (valores.size() < k.marcadores)
                    valores.append(QVariant(QMetaType(QMetaType::QString)));
                k.s->Ejecuta(t, valores);
            } else {
                k.s->Ejecuta(t, s.Valores);
            }
            while (k.s->Siguiente()) {
            }
            k.s->Cierra();
            if (propia)
                propia->Confirma();
            return;
        }
        QSqlQuery *q;
        std::unique_ptr<QSqlQuery> suelta;
        if (s.ustSQL.endsWith(QLatin1String("WHERE 0 <> 0"))) {
            auto &k = FQt[s.ustSQL];
            if (!k) {
                k = std::make_unique<QSqlQuery>(FDb);
                k->prepare(s.ustSQL);
            }
            return;
        }
        if (s.Valores.isEmpty()) {
            suelta = std::make_unique<QSqlQuery>(FDb);
            q = suelta.get();
            if (!q->exec(s.ustSQL))
                throw EQZError(s.ustSQL + QStringLiteral(": ") + q->lastError().text());
        } else {
            auto &k = FQt[s.ustSQL];
            if (!k) {
                k = std::make_unique<QSqlQuery>(FDb);
                k->setForwardOnly(true);
                if (!k->prepare(s.ustSQL))
                    throw EQZError(s.ustSQL + QStringLiteral(": ") + k->lastError().text());
            }
            q = k.get();
            for (int i = 0; i < s.Valores.size(); ++i)
                q->bindValue(i, s.Valores.at(i));
            if (!q->exec())
                throw EQZError(s.ustSQL + QStringLiteral(": ") + q->lastError().text());
        }
        while (q->isSelect() && q->next()) {
        }
        q->finish();
    }
    // ":NAME" markers outside quoted texts as "?".
    static QString Posicional(const QString &pustSQL)
    {
        QString r;
        bool comilla = false;
        for (qsizetype i = 0; i < pustSQL.size(); ++i) {
            const QChar c = pustSQL.at(i);
            if (c == QLatin1Char('\''))
                comilla = !comilla;
            if (!comilla && c == QLatin1Char(':') && i + 1 < pustSQL.size()
                && (pustSQL.at(i + 1).isLetter() || pustSQL.at(i + 1) == QLatin1Char('_'))) {
                r += QLatin1Char('?');
                while (i + 1 < pustSQL.size()
                       && (pustSQL.at(i + 1).isLetterOrNumber() || pustSQL.at(i + 1) == QLatin1Char('_')))
                    ++i;
                continue;
            }
            r += c;
        }
        return r;
    }

private:
    struct TFb
    {
        std::unique_ptr<TFbSentencia> s;
        int marcadores = 0;
    };
    QSqlDatabase FDb;
    bool FbolFb;
    std::unique_ptr<TFbTransaccion> FTrans;
    std::map<QString, TFb> FFb;
    std::map<QString, std::unique_ptr<QSqlQuery>> FQt;
};
