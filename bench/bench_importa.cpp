// An object import into a fresh main database on embedded Firebird: half the rows
// personnel (CAT_MO), half one location chain in EQUIPO (each row the parent of the
// next, the container listing children before parents), through the engine of
// ImportarDatos; against the same statements with the same values (the INSERTs, the
// equipment read-back and its two updates) prepared once in one transaction.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <map>
#include "BaseBench.h"
#include "QZCatalogosPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosIncorpora.h"
#include "modScriptsNuevaBD.h"

namespace {
constexpr qint64 ID_CADENA = 5000000;

void Exige(bool pbolBien, const QSqlQuery &q)
{
    if (!pbolBien)
        throw EQZError(q.lastQuery() + QStringLiteral(": ") + q.lastError().text());
}

TQZDataSet Contenedor(int pintPersonal, int pintCadena)
{
    TQZDefCampos mo;
    auto campo = [](const char *pNombre, TQZTipoCampo pTipo, int pintTamanio = 0) {
        TQZDefCampo c;
        c.ustNombre = QString::fromLatin1(pNombre);
        c.tipo = pTipo;
        c.intTamanio = pintTamanio;
        return c;
    };
    using T = TQZTipoCampo;
    mo << campo("ID_CAT_MO", T::Integer) << campo("NOMBRES_MO", T::WideString, 400)
       << campo("APELLIDOS_MO", T::WideString, 400) << campo("CVE_CAT_MO", T::WideString, 60)
       << campo("CONCATENA", T::WideString, 800);
    TQZDefCampos equ;
    equ << campo("ID_EQUIPO", T::Largeint) << campo("ID_EQU_LOC", T::Largeint) << campo("ID_CAT_EQU_TIPOEQU", T::Integer)
        << campo("ID_SIS_EQU_TIPO", T::Integer) << campo("CAMPO1", T::WideString, 200)
        << campo("CONCATENA", T::WideString, 800) << campo("FECHA_CREACION", T::DateTime)
        << campo("FC_ARRANQUE", T::DateTime) << campo("TIENE_EQUIPOS", T::Integer);
    TQZDefCampos tablas;
    TQZDefCampo t = campo("CAT_MO", T::DataSet);
    t.anidados = std::make_shared<TQZDefCampos>(mo);
    tablas << t;
    t = campo("EQUIPO", T::DataSet);
    t.anidados = std::make_shared<TQZDefCampos>(equ);
    tablas << t;
    TQZDataSet c;
    c.AsignaCampos(tablas);
    c.Append();
    TQZDataSet *p = c.Anidado(0);
    for (int i = 1; i <= pintPersonal; ++i) {
        p->Append();
        p->AsignaValor(0, i);
        p->AsignaValor(1, QStringLiteral("Nombre %1").arg(i));
        p->AsignaValor(2, QStringLiteral("Apellido %1").arg(i % 997));
        p->AsignaValor(3, QStringLiteral("MO-%1").arg(i));
        p->AsignaValor(4, QString());
    }
    TQZDataSet *e = c.Anidado(1);
    const QDateTime creada(QDate(2024, 3, 5), QTime(8, 30));
    for (int i = pintCadena; i >= 1; --i) {
        e->Append();
        e->AsignaValor(0, ID_CADENA + i);
        e->AsignaValor(1, i == 1 ? qint64(1000001) : ID_CADENA + i - 1);
        e->AsignaValor(2, 0);
        e->AsignaValor(3, i % 2 ? 21 : 20);
        e->AsignaValor(4, QStringLiteral("Nivel %1").arg(i));
        e->AsignaValor(5, QStringLiteral("Nivel %1").arg(i));
        e->AsignaValor(6, creada.addSecs(i));
        e->AsignaValor(7, creada.addDays(1));
        e->AsignaValor(8, 1);
    }
    return c;
}

TTablasIncorporar Objeto()
{
    TTablasIncorporar o;
    o.NombreObjeto = QStringLiteral("bench");
    o.TablaMaestra = QStringLiteral("EQUIPO");
    TInfoTablasRelacionadas mo;
    mo.Tabla = QStringLiteral("CAT_MO");
    mo.IDFolio = 14;
    mo.CampoLlave = QStringLiteral("ID_CAT_MO");
    mo.VerifDuplicado = true;
    TInfoTablasRelacionadas equ;
    equ.Tabla = QStringLiteral("EQUIPO");
    equ.IDFolio = 89;
    equ.CampoLlave = QStringLiteral("ID_EQUIPO");
    equ.Relaciones = QStringLiteral("ID_EQUIPO=ID_EQU_LOC");
    o.TablasRelacionadas = {mo, equ};
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    // The engine runs under its progress dialog.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilenciaAvisosFb();
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    if (filas < 20) {
        std::fprintf(stderr, "uso: bench_importa [filas, 20 o más]\n");
        return 2;
    }
    const int personal = filas / 2, cadena = filas - filas / 2;
    try {
        TAjustesTemporales ajustes("[Administrador]\nContraseniaInicialQZ=Admin1\n[Firmas]\nFraseClave=frase\n");
        TSinkMensajes sink;
        TdatmodDataIncorpora::AsignaEscalaPausas(0);
        gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2");
        TFbTemporal nuestra(QStringLiteral("importa.fdb")), referencia(QStringLiteral("referencia.fdb"));
        {
            TfrmModDatos m;
            QString error;
            if (!m.AbreConx({}, nuestra.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
                throw EQZError(error);
            TListaScript script;
            if (!ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_FIREBI, QStringLiteral("bench"), true, script, false, error))
                throw EQZError(error);
            if (!EjecutaScriptNuevaBD(m, script, fQZ))
                throw EQZError(QStringLiteral("No se creó la base principal."));
            m.CierraConexiones();
        }
        if (!QFile::remove(referencia.Ruta()) || !QFile::copy(nuestra.Ruta(), referencia.Ruta()))
            throw EQZError(QStringLiteral("No se copió la base."));

        // Ours.
        CreaCatalogosGlobales();
        std::map<QString, TDecimos> decimosNuestros;
        QElapsedTimer reloj;
        qint64 nsUltimo = 0, nsBase = 0;
        TdatmodDataIncorpora motor;
        motor.TipoIncorpora = tiImportar;
        motor.TipoPadre = fQZ;
        motor.DatConxBD.ustNombreBaseDatos = nuestra.Ruta().chopped(4);
        motor.DatConxBD.ustUsuarioBD = QStringLiteral("SYSDBA");
        motor.DatConxBD.intProveBaseDatos = INT_PRV_BD_FIREBI;
        motor.TablasIncorporar = Objeto();
        motor.cdsTablas = Contenedor(personal, cadena);
        // A table's first row also carries the reading and ordering before it.
        motor.GanchoFila = [&](const QString &pustTabla, int pintFila, int) {
            const qint64 ahora = reloj.nsecsElapsed();
            if (pintFila == 1)
                nsBase = nsUltimo;
            decimosNuestros[pustTabla].marcas.append(ahora - nsBase);
            nsUltimo = ahora;
        };
        reloj.start();
        nsUltimo = 0;
        const bool bien = motor.Ejecutar();
        const qint64 msNuestro = reloj.elapsed();
        LiberaCatalogosGlobales();
        if (!bien)
            throw EQZError(motor.Error());

        // The rows as the engine wrote them are the reference's values.
        QSqlDatabase dbNuestra = nuestra.Db();
        QList<QVariantList> filasMO, filasEqu;
        {
            QSqlQuery q(dbNuestra);
            Exige(q.exec(QStringLiteral("SELECT ID_CAT_MO, NOMBRES_MO, APELLIDOS_MO, CVE_CAT_MO, CONCATENA FROM CAT_MO "
                                        "WHERE CVE_CAT_MO STARTING WITH 'MO-'")),
                  q);
            while (q.next())
                filasMO.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
            Exige(q.exec(QStringLiteral("SELECT ID_EQUIPO, ID_EQU_LOC, ID_CAT_EQU_TIPOEQU, ID_SIS_EQU_TIPO, CAMPO1, "
                                        "CONCATENA, FECHA_CREACION, FC_ARRANQUE, TIENE_EQUIPOS, FD, LOCALIZACION "
                                        "FROM EQUIPO WHERE CAMPO1 STARTING WITH 'Nivel ' ORDER BY ID_EQUIPO")),
                  q);
            while (q.next()) {
                QVariantList v;
                for (int i = 0; i < 11; ++i)
                    v.append(q.value(i));
                filasEqu.append(v);
            }
        }
        if (filasMO.size() != personal || filasEqu.size() != cadena)
            throw EQZError(QStringLiteral("Se importaron %1 de %2 y %3 de %4 filas.")
                               .arg(filasMO.size())
                               .arg(personal)
                               .arg(filasEqu.size())
                               .arg(cadena));

        // The reference.
        QSqlDatabase db = referencia.Db();
        std::map<QString, TDecimos> decimosReferencia;
        auto mide = [&](const QString &pustTabla, int pintFilas, const std::function<void(int)> &pFila) {
            TDecimos &d = decimosReferencia[pustTabla];
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < pintFilas; ++i) {
                pFila(i);
                d.marcas.append(t.nsecsElapsed());
            }
        };
        QElapsedTimer t;
        t.start();
        if (!db.transaction())
            throw EQZError(db.lastError().text());
        QSqlQuery insMO(db), insEqu(db), lee(db), firma(db), ubica(db);
        Exige(insMO.prepare(QStringLiteral("INSERT INTO CAT_MO (ID_CAT_MO, NOMBRES_MO, APELLIDOS_MO, CVE_CAT_MO, "
                                           "CONCATENA) VALUES (?, ?, ?, ?, ?)")),
              insMO);
        Exige(insEqu.prepare(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, ID_EQU_LOC, ID_CAT_EQU_TIPOEQU, "
                                            "ID_SIS_EQU_TIPO, CAMPO1, CONCATENA, FECHA_CREACION, FC_ARRANQUE, "
                                            "TIENE_EQUIPOS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")),
              insEqu);
        Exige(lee.prepare(QStringLiteral("SELECT * FROM EQUIPO WHERE ID_EQUIPO = ?")), lee);
        Exige(firma.prepare(QStringLiteral("UPDATE EQUIPO SET FD = ? WHERE ID_EQUIPO = ?")), firma);
        Exige(ubica.prepare(QStringLiteral("UPDATE EQUIPO SET LOCALIZACION = ? WHERE ID_EQUIPO = ?")), ubica);
        mide(QStringLiteral("CAT_MO"), personal, [&](int i) {
            for (int k = 0; k < 5; ++k)
                insMO.bindValue(k, filasMO[i][k]);
            Exige(insMO.exec(), insMO);
        });
        mide(QStringLiteral("EQUIPO"), cadena, [&](int i) {
            const QVariantList &v = filasEqu[i];
            for (int k = 0; k < 9; ++k)
                insEqu.bindValue(k, v[k]);
            Exige(insEqu.exec(), insEqu);
            lee.bindValue(0, v[0]);
            Exige(lee.exec() && lee.next(), lee);
            lee.record();
            lee.finish();
            firma.bindValue(0, v[9]);
            firma.bindValue(1, v[0]);
            Exige(firma.exec(), firma);
            ubica.bindValue(0, v[10]);
            ubica.bindValue(1, v[0]);
            Exige(ubica.exec(), ubica);
        });
        if (!db.commit())
            throw EQZError(db.lastError().text());
        const qint64 msReferencia = t.elapsed();

        std::printf("engine: embedded Firebird, %d rows: %d of CAT_MO, a chain of %d locations in EQUIPO\n", filas,
                    personal, cadena);
        std::printf("ours (TdatmodDataIncorpora import): %lld ms (%.3f ms/row)\n", (long long)msNuestro,
                    double(msNuestro) / filas);
        for (const auto &[tabla, d] : decimosNuestros)
            d.Imprime(qPrintable(QStringLiteral("  ours ") + tabla), "row");
        std::printf("reference (same statements and values, prepared once, one transaction): %lld ms (%.3f ms/row)\n",
                    (long long)msReferencia, double(msReferencia) / filas);
        for (const auto &[tabla, d] : decimosReferencia)
            d.Imprime(qPrintable(QStringLiteral("  reference ") + tabla), "row");
        std::printf("ratio: %.2f\n", double(msNuestro) / double(qMax<qint64>(1, msReferencia)));
        return 0;
    } catch (const EQZError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Mensaje()));
        return 1;
    }
}
