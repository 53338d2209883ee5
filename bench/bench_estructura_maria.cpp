// The main-family structure on a private MariaDB server (started as the tests' fixture
// starts it): our script runner in one fresh database against the mariadb client running
// the same statements in another.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include "BaseBench.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosTipos.h"
#include "modScriptsNuevaBD.h"

namespace {
int Tablas(QSqlDatabase pDb)
{
    QSqlQuery q(pDb);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = DATABASE()"))
                   && q.next()
               ? q.value(0).toInt()
               : -1;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        QStringList args = {QStringLiteral("--engine"), QStringLiteral("mariadb")};
        TBaseBench bd(args, QStringLiteral("propio"));
        TMariaTemporal otra(QStringLiteral("cliente"));
        TListaScript script;
        QString error;
        if (!ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_MARIA, QStringLiteral("bench"), false, script, false, error))
            throw EQZError(error);

        TfrmModDatos mod;
        bd.Abre(mod);
        QElapsedTimer t;
        t.start();
        {
            TSinkMensajes sink;
            if (!EjecutaScriptNuevaBD(mod, script, fQZ))
                throw EQZError(sink.Contenidos().join(QLatin1Char('\n')));
        }
        const qint64 propio = t.nsecsElapsed();
        const int tablasPropio = Tablas(mod.CurrConnection());

        // The MySQL text closes every statement with ";": the client reads it as it is.
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("estructura.sql"));
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly))
            throw EQZError(archivo);
        f.write((script.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        f.close();
        QProcess cliente;
        cliente.setStandardInputFile(archivo);
        const TServidorPrueba &s = otra.Servidor();
        t.restart();
        cliente.start(QStringLiteral("mariadb"),
                      {QStringLiteral("--no-defaults"), QStringLiteral("--host=%1").arg(s.host),
                       QStringLiteral("--port=%1").arg(s.port), QStringLiteral("--user=%1").arg(s.user),
                       QStringLiteral("--password=%1").arg(s.password), otra.Base()});
        if (!cliente.waitForFinished(600000) || cliente.exitCode() != 0)
            throw EQZError(QString::fromLocal8Bit(cliente.readAllStandardError()));
        const qint64 ref = t.nsecsElapsed();
        const int tablasRef = Tablas(otra.Db());
        std::printf("script lines: %lld, tables: %d (client %d) on MariaDB (private server)\n",
                    static_cast<long long>(script.size()), tablasPropio, tablasRef);
        std::printf("runner: %.1f ms\nmariadb client: %.1f ms\n", propio / 1e6, ref / 1e6);
        std::printf("ratio: %.2f\n", static_cast<double>(propio) / static_cast<double>(ref));
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
