// The main-family structure on embedded Firebird: our script runner against
// isql-fb -i on the same statements, each in a database of its own.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include "TDesvioAvisosFb.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrAsistente.h"
#include "modDatosTipos.h"
#include "modScriptsNuevaBD.h"

namespace {
int Tablas(TfrmModDatos &pMod)
{
    QString error;
    TDBXReaderPtr r = pMod.SelecSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                                   "AND RDB$VIEW_BLR IS NULL"),
                                    error);
    return r && r->Next() ? r->Valor(0).toInt() : -1;
}

bool Falla(const QString &pustTexto)
{
    std::fprintf(stderr, "%s\n", qPrintable(pustTexto));
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TDesvioAvisosFb avisos;
    QTemporaryDir dir;
    gDatConfLogIn.ustRutaBases = dir.path() + QLatin1Char('/');
    const QString usuario = QStringLiteral("SYSDBA");
    TdtmmodDatosSvrAsistente asist;
    QString error;
    TListaScript script;
    if (!ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_FIREBI, QStringLiteral("bench"), false, script, false, error))
        return Falla(error), 1;
    const int vueltas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3;
    qint64 propio = 0, ref = 0;
    int tablasPropio = 0, tablasRef = 0;
    for (int v = 0; v < vueltas; ++v) {
        const QString a = QStringLiteral("propio%1").arg(v), b = QStringLiteral("isql%1").arg(v);
        if (!asist.CreaFirebird({}, a, usuario, {}, error) || !asist.CreaFirebird({}, b, usuario, {}, error))
            return Falla(error), 1;

        TfrmModDatos mod;
        if (!mod.AbreConx({}, a, usuario, {}, INT_PRV_BD_FIREBI, error))
            return Falla(error), 1;
        QElapsedTimer t;
        t.start();
        if (!EjecutaScriptNuevaBD(mod, script, fQZ))
            return Falla(QStringLiteral("the runner failed")), 1;
        propio += t.nsecsElapsed();
        tablasPropio = Tablas(mod);
        mod.CierraConexiones();

        // The Firebird text closes every statement with ";": isql reads it as it is.
        const QString archivo = dir.filePath(b + QStringLiteral(".sql"));
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly))
            return Falla(archivo), 1;
        f.write((script.join(QLatin1Char('\n')) + QStringLiteral("\nCOMMIT;\n")).toUtf8());
        f.close();
        QProcess isql;
        t.restart();
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"),
                                              usuario, QStringLiteral("-i"), archivo,
                                              TdtmmodDatosSvrAsistente::NombreBDFirebird({}, b)});
        if (!isql.waitForFinished(600000) || isql.exitCode() != 0)
            return Falla(QString::fromLocal8Bit(isql.readAllStandardError() + isql.readAllStandardOutput())), 1;
        ref += t.nsecsElapsed();
        if (!mod.AbreConx({}, b, usuario, {}, INT_PRV_BD_FIREBI, error))
            return Falla(error), 1;
        tablasRef = Tablas(mod);
    }
    std::printf("script lines: %lld, runs: %d, tables: %d (isql %d)\n", static_cast<long long>(script.size()),
                vueltas, tablasPropio, tablasRef);
    std::printf("runner: %.1f ms per run\nisql-fb -i: %.1f ms per run\n", propio / 1e6 / vueltas, ref / 1e6 / vueltas);
    std::printf("ratio: %.2f\n", static_cast<double>(propio) / static_cast<double>(ref));
    return 0;
}
