// The main family's whole upgrade on embedded Firebird: the login's upgrade call on a
// level-0 database against the creation of a new database through the new-database
// runner, as the login's creation runs it. Side by side in each round; medians.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <algorithm>
#include <cstdio>
#include "BaseBench.h"
#include "CreaBaseNivel.h"
#include "FBCliente.h"
#include "PruebasActualiza.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "modActualizaAplicacion.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosTipos.h"
#include "modFiltrosSP3.h"
#include "modScriptsNuevaBD.h"

namespace {

double Mediana(QList<qint64> pTiempos)
{
    std::sort(pTiempos.begin(), pTiempos.end());
    const qsizetype n = pTiempos.size();
    return (n % 2 ? pTiempos[n / 2] : (pTiempos[n / 2 - 1] + pTiempos[n / 2]) / 2.0) / 1e6;
}

// The upgrade call alone, on a database of the level made before the clock starts.
qint64 Actualizacion(int pintNivel)
{
    auto b = CreaBaseNivel(fQZ, INT_PRV_BD_FIREBI, pintNivel);
    QSqlDatabase::database(b->Db().connectionName(), false).close();
    TSinkMensajes sink;
    TdmModActualizaAplicacion m;
    AsignaAccesoPrueba(m, b->acceso);
    QElapsedTimer t;
    t.start();
    const bool detiene = m.ActualizacionObligatoria(fQZ);
    const qint64 ns = t.nsecsElapsed();
    if (detiene || !sink.Mensajes().isEmpty())
        throw EQZError(QStringLiteral("the upgrade stopped: ") + sink.Contenidos().join(QLatin1Char('\n')));
    return ns;
}

// The new main database's whole script through the runner, on an empty database.
qint64 Creacion(const TListaScript &pScript)
{
    TFbTemporal fb(QStringLiteral("nueva.fdb"));
    TAccesoPrueba a;
    a.AsignaDe(fb);
    QSqlDatabase::database(fb.Db().connectionName(), false).close();
    TSinkMensajes sink;
    TfrmModDatos m;
    QString error;
    if (!m.AbreConx(a.servidor, a.base, a.usuario, a.clave, INT_PRV_BD_FIREBI, error))
        throw EQZError(error);
    TQZDataSet filtros = cdsFiltrosSP3();
    QElapsedTimer t;
    t.start();
    const bool bien = EjecutaScriptNuevaBD(m, pScript, fQZ, filtros);
    const qint64 ns = t.nsecsElapsed();
    m.CierraConexiones();
    if (!bien)
        throw EQZError(QStringLiteral("the runner failed: ") + sink.Contenidos().join(QLatin1Char('\n')));
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TFBClienteBD::PreparaCarpetaBloqueos();
    QApplication app(argc, argv);
    SilenciaAvisosFb();
    const int vueltas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3;
    // The level to start from (0 by default: the whole upgrade).
    const int nivel = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (vueltas <= 0 || nivel < 0 || nivel >= NivelMaximo(fQZ)) {
        std::fprintf(stderr, "uso: bench_actualiza_fb [vueltas] [nivel]\n");
        return 2;
    }
    try {
        TAjustesTemporales ajustes("[Administrador]\nContraseniaInicialQZ=AdminQZ\n");
        TListaScript script;
        QString error;
        if (!ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_FIREBI, QStringLiteral("nueva"), true, script, false, error))
            throw EQZError(error);
        QList<qint64> actualiza, crea;
        for (int v = 0; v < vueltas; ++v) {
            actualiza << Actualizacion(nivel);
            crea << Creacion(script);
        }
        const double a = Mediana(actualiza), c = Mediana(crea);
        std::printf("rounds: %d, script lines: %lld\n", vueltas, static_cast<long long>(script.size()));
        std::printf("upgrade from level %d: %.1f ms (median)\nnew database through the runner: %.1f ms (median)\n", nivel, a, c);
        std::printf("ratio: %.2f\n", a / c);
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
