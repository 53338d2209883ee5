// The main family's upgrade on embedded Firebird: the login's upgrade call on a database of
// a level (0: the whole upgrade) against the required work bare: the statement sequence of
// that upgrade (traced) replayed through Qt's driver on a second database of the level,
// with the same transactions. The former reference, the creation of a new database
// through the new-database runner, beside them. Side by side in each round; medians.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

// The upgrade call alone, on a database of the level made before the clock starts; its
// statements, as they ran, into pTraza.
qint64 Actualizacion(int pintNivel, QList<TSentenciaGrabada> &pTraza)
{
    auto b = CreaBaseNivel(fQZ, INT_PRV_BD_FIREBI, pintNivel);
    QSqlDatabase::database(b->Db().connectionName(), false).close();
    TSinkMensajes sink;
    TdmModActualizaAplicacion m;
    AsignaAccesoPrueba(m, b->acceso);
    m.frmModDatosTemp->ActivaTraza(true);
    QElapsedTimer t;
    t.start();
    const bool detiene = m.ActualizacionObligatoria(fQZ);
    const qint64 ns = t.nsecsElapsed();
    if (detiene || !sink.Mensajes().isEmpty())
        throw EQZError(QStringLiteral("the upgrade stopped: ") + sink.Contenidos().join(QLatin1Char('\n')));
    pTraza = m.frmModDatosTemp->SentenciasGrabadas();
    return ns;
}

// The traced sequence sent bare on a second database of the level: transactions as they
// were, statements with values prepared and bound, the others run as they stand, every
// result read to the end, a probe ("WHERE 0 <> 0") prepared only as it was.
qint64 Repeticion(int pintNivel, const QList<TSentenciaGrabada> &pTraza, int &pintFallidas)
{
    auto b = CreaBaseNivel(fQZ, INT_PRV_BD_FIREBI, pintNivel);
    // The connection is opened and closed inside the time, as the upgrade opens and closes its own.
    QSqlDatabase db = QSqlDatabase::database(b->Db().connectionName(), false);
    db.close();
    pintFallidas = 0;
    QElapsedTimer t;
    t.start();
    if (!db.open())
        throw EQZError(db.lastError().text());
    for (const TSentenciaGrabada &s : pTraza) {
        if (s.ustSQL == QLatin1String("BEGIN TRANSACTION")) {
            db.transaction();
            continue;
        }
        if (s.ustSQL == QLatin1String("COMMIT") || s.ustSQL == QLatin1String("ROLLBACK")) {
            s.ustSQL == QLatin1String("COMMIT") ? db.commit() : db.rollback();
            continue;
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const bool ok = CorreGrabada(q, s);
        if (!ok) {
            ++pintFallidas;
            if (qEnvironmentVariableIsSet("QZ_BENCH_DETALLE"))
                std::fprintf(stderr, "%s: %s\n", qPrintable(s.ustSQL.left(160)), qPrintable(q.lastError().text()));
        }
        while (ok && q.isSelect() && q.next()) {
        }
    }
    db.close();
    return t.nsecsElapsed();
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
        QList<qint64> actualiza, repite, crea;
        qsizetype sentencias = 0;
        int fallidas = 0;
        for (int v = 0; v < vueltas; ++v) {
            QList<TSentenciaGrabada> traza;
            actualiza << Actualizacion(nivel, traza);
            sentencias = traza.size();
            repite << Repeticion(nivel, traza, fallidas);
            crea << Creacion(script);
        }
        const double a = Mediana(actualiza), r = Mediana(repite), c = Mediana(crea);
        std::printf("rounds: %d, script lines: %lld\n", vueltas, static_cast<long long>(script.size()));
        std::printf("upgrade from level %d: %.1f ms (median), %lld statements traced\n", nivel, a,
                    static_cast<long long>(sentencias));
        std::printf("former reference, new database through the runner: %.1f ms (median; ours / it: %.2f)\n", c, a / c);
        std::printf("required work, bare (the traced sequence replayed through Qt's driver on a second database of "
                    "level %d, same transactions; %d statements failed there): %.1f ms (median)\n",
                    nivel, fallidas, r);
        std::printf("ratio: %.3f\n", a / r);
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
