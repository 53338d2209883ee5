// History_EquipBuilding rows (two relation lookups, texts, a date) copied through
// TMigraBaseDatos::MigraTablaConIDs from a staged source into a new main database on
// embedded Firebird, the source already loaded, against the required work bare: the
// copy's own literal INSERT of each row with its typed date and blob values (as traced),
// sent through Qt's driver in one transaction. The former reference, a prepared INSERT
// of the rows already translated, beside it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include "MapeosMigracion.h"
#include "BaseBench.h"
#include "QZError.h"
#include "QZOrigenPrueba.h"
#include "QZPruebas.h"
#include "TMigraBaseDatos.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrAsistente.h"
#include "modScriptsNuevaBD.h"

namespace {
constexpr int EQUIPOS = 200;
constexpr int LOCALIZACIONES = 20;

QVariantList Fila(int i)
{
    return {i,
            1 + i % EQUIPOS,
            -1,
            1000001 + i % LOCALIZACIONES,
            QVariant(),
            1 + i % 3,
            1,
            QStringLiteral("Bomba B-%1 Planta norte").arg(i),
            QStringLiteral("Planta\\Nave %1\\Línea %2").arg(i % 7).arg(i % 5),
            QStringLiteral("Pump"),
            QStringLiteral("Rotativos"),
            QStringLiteral("Críticos"),
            QStringLiteral("CC-%1").arg(i % 9),
            QDateTime(QDate(2009, 1, 1).addDays(i % 3000), QTime(8, 30))};
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    if (filas <= 0) {
        std::fprintf(stderr, "uso: bench_copiatabla [filas]\n");
        return 2;
    }
    try {
        TAjustesTemporales ajustes("[Administrador]\nContraseniaInicialQZ=Admin1\n");
        TFbTemporal fb(QStringLiteral("copia.fdb"));
        TdtmmodDatosSvrAsistente svr;
        QString error;
        if (!svr.frmModDatos->AbreConx({}, fb.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
            throw EQZError(error);
        TListaScript script;
        if (!ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_FIREBI, QStringLiteral("bench"), true, script, false, error))
            throw EQZError(error);
        if (!EjecutaScriptNuevaBD(*svr.frmModDatos, script, fQZ))
            throw EQZError(QStringLiteral("No se creó la base principal."));

        // The staged source.
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("origen.mdb"));
        const TEsquemaOrigenPrueba esquema = TEsquemaOrigenPrueba::DeFamilia(soQZ9);
        const TTablaOrigenPrueba *tabla = esquema.Tabla(QStringLiteral("History_EquipBuilding"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_origen"));
            db.setDatabaseName(archivo);
            if (!db.open())
                throw EQZError(db.lastError().text());
            TFormaPreparadaJet::CreaTabla(db, tabla->ustNombre, tabla->Columnas);
            db.transaction();
            for (int i = 1; i <= filas; ++i)
                TFormaPreparadaJet::InsertaFila(db, tabla->ustNombre, tabla->Columnas, Fila(i));
            db.commit();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_origen"));
        const TConnectionParams p = ParamsAccessPrueba(archivo);

        const TMapeoMigracion *mapeo = nullptr;
        for (const TMapeoMigracion &m : MapeosFamilia(soQZ9))
            if (m.intNumero == 39)
                mapeo = &m;
        if (!mapeo)
            throw EQZError(QStringLiteral("Falta el mapeo del histórico de equipos."));

        TRelacionIDs relaciones;
        TMigraBaseDatos run;
        TDatConxBD cnx;
        cnx.intProveBaseDatos = INT_PRV_BD_FIREBI;
        run.SetconActual(cnx);
        run.SetDatosSvrAsistente(&svr);
        run.SetcdsRelacionID(&relaciones);
        run.SetRutaArchivoLog(dir.filePath(QStringLiteral("migra.log")));
        run.Espera = [](int) {};
        // The copy's clock starts when the source is loaded and the target read (its first
        // progress event); the percent events mark its tenths.
        QElapsedTimer t;
        qint64 copia = -1, decimo1 = -1, decimo9 = -1;
        run.OnMuestraProgresoPorCiclo = [&](TMigraBaseDatos *, int pintEstado, int pintMax) {
            if (pintEstado == 0 && pintMax > 0)
                t.start();
            else if (pintEstado == 10 && decimo1 < 0)
                decimo1 = t.nsecsElapsed();
            else if (pintEstado == 90 && decimo9 < 0)
                decimo9 = t.nsecsElapsed();
        };
        TFamiliaMigracion f = FamiliaMigracion(soQZ9);
        f.Pasos = {[&](TMigraBaseDatos &r) {
            for (int i = 1; i <= EQUIPOS; ++i)
                r.AgregaRelacion(QStringLiteral("Id_Equipment"), i, QStringLiteral("ID_EQUIPO"), 100 + i);
            for (int i = 0; i < LOCALIZACIONES; ++i)
                r.AgregaRelacion(QStringLiteral("Id_Location"), 1000001 + i, QStringLiteral("ID_EQUIPO"), 1000001 + i);
            svr.frmModDatos->ActivaTraza(true);
            const bool ok = r.MigraTablaConIDs(mapeo->Tabla, mapeo->Campos, QString(mapeo->Filtro));
            copia = t.nsecsElapsed();
            svr.frmModDatos->ActivaTraza(false);
            return ok;
        }};
        run.AsignaFamilia(soQZ9, f);
        run.SetSistemaOrigen(soQZ9);
        run.SetADOConParams(p);
        QElapsedTimer total;
        total.start();
        if (!run.Ejecutar())
            throw EQZError(QStringLiteral("La copia falló; ver %1").arg(run.RutaArchivoLog()));
        const qint64 msCorrida = total.elapsed();
        const int copiadas = svr.frmModDatos->GetValorFunSQL(QStringLiteral("EQUIPO_H"), QStringLiteral("COUNT(*)"), {}).toInt();
        svr.frmModDatos->CierraConexiones();
        if (copiadas != filas)
            throw EQZError(QStringLiteral("Se copiaron %1 de %2 filas.").arg(copiadas).arg(filas));

        QList<TSentenciaGrabada> inserciones;
        for (const TSentenciaGrabada &g : svr.frmModDatos->SentenciasGrabadas())
            if (g.ustSQL.startsWith(QLatin1String("INSERT INTO EQUIPO_H")))
                inserciones << g;
        svr.frmModDatos->LimpiaGrabacion();
        if (inserciones.size() != filas)
            throw EQZError(QStringLiteral("%1 inserciones trazadas de %2 filas.").arg(inserciones.size()).arg(filas));

        QSqlDatabase db = fb.Db();
        {
            QSqlQuery borra(db);
            if (!borra.exec(QStringLiteral("DELETE FROM EQUIPO_H")))
                throw EQZError(borra.lastError().text());
        }
        // The required work: those statements, bare, in one transaction.
        TDecimos directos;
        t.start();
        if (!db.transaction())
            throw EQZError(db.lastError().text());
        for (const TSentenciaGrabada &g : inserciones) {
            QSqlQuery q(db);
            if (!CorreGrabada(q, g))
                throw EQZError(q.lastError().text());
            directos.marcas << t.nsecsElapsed();
        }
        if (!db.commit())
            throw EQZError(db.lastError().text());
        const qint64 directo = t.nsecsElapsed();

        // The former reference: the same rows, translated, one prepared INSERT in one transaction.
        t.start();
        if (!db.transaction())
            throw EQZError(db.lastError().text());
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("INSERT INTO EQUIPO_H (ID_EQUIPO_H, ID_EQUIPO, ID_EQU_LOC, ID_SIS_PRIORIDAD, "
                                      "ID_SIS_EQU_TIPO, CONCATENA, LOCALIZACION, TIPO_EQU, CLASIF1, CLASIF2, CC, "
                                      "FC_CREADA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
            throw EQZError(q.lastError().text());
        for (int i = 1; i <= filas; ++i) {
            const QVariantList v = Fila(i);
            q.bindValue(0, 10000000 + i);
            q.bindValue(1, 100 + v[1].toInt());
            q.bindValue(2, v[3]);
            for (int k = 5; k < v.size(); ++k)
                q.bindValue(k - 2, v[k]);
            if (!q.exec())
                throw EQZError(q.lastError().text());
        }
        if (!db.commit())
            throw EQZError(db.lastError().text());
        const qint64 anterior = t.nsecsElapsed();

        const double decimo = double(filas) / 10;
        std::printf("engine: embedded Firebird, %d rows of History_EquipBuilding\n", filas);
        std::printf("ours (MigraTablaConIDs, source loaded): %.1f ms (%.1f us per row); whole run %lld ms\n",
                    copia / 1e6, copia / 1e3 / filas, (long long)msCorrida);
        std::printf("ours: first tenth %.1f us per row, last tenth %.1f us per row (last/first %.2f)\n",
                    decimo1 / 1e3 / decimo, (copia - decimo9) / 1e3 / decimo,
                    decimo1 > 0 ? double(copia - decimo9) / double(decimo1) : 0.0);
        std::printf("former reference, prepared INSERT of the rows translated, one transaction: %.1f ms (%.1f us per "
                    "row; ours / it: %.2f)\n",
                    anterior / 1e6, anterior / 1e3 / filas, double(copia) / double(anterior));
        std::printf("required work, bare (the copy's literal INSERTs with their typed values, one transaction): %.1f "
                    "ms (%.1f us per row)\n",
                    directo / 1e6, directo / 1e3 / filas);
        directos.Imprime("required work, bare", "row");
        std::printf("ratio: %.3f\n", double(copia) / double(directo));
        return 0;
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Mensaje()));
        return 1;
    }
}
