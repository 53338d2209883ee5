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
#include <memory>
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
};

// Elapsed times at the end of every item; the cost per item of the first and last tenth.
struct TDecimos
{
    QList<qint64> marcas;
    double Primero() const { return Tramo(0, marcas.size() / 10); }
    double Ultimo() const { return Tramo(marcas.size() - marcas.size() / 10, marcas.size()); }
    double Tramo(qsizetype pDesde, qsizetype pHasta) const
    {
        if (pHasta <= pDesde)
            return 0;
        const qint64 inicio = pDesde == 0 ? 0 : marcas.at(pDesde - 1);
        return double(marcas.at(pHasta - 1) - inicio) / 1e3 / double(pHasta - pDesde);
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
