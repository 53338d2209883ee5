#pragma once
// Runs of the upgrade on level databases, for the pack tests.
#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include <ostream>
#include <map>
#include <string>
#include "CreaBaseNivel.h"
#include "QZError.h"
#include "QZEsquemaPrueba.h"
#include "QZPruebas.h"
#include "PruebasActualiza.h"
#include "QZPruebasAcceso.h"
#include "grDialAdvMessage.h"
#include "modActualizaAplicacion.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modPaquetesQZ.h"

inline const QDate FECHA_RELOJ(2026, 3, 4);

// The engine with the fixed clock.
class TModPaquetes : public TdmModActualizaAplicacion
{
public:
    explicit TModPaquetes(const TAccesoPrueba &a)
    {
        AsignaAccesoPrueba(*this, a);
        frmModDatosTemp->AsignaReloj([] { return QDateTime(FECHA_RELOJ, QTime(10, 30)); });
    }
};

struct TCorridaPaquetes
{
    bool bolDetiene = false;
    QStringList Traza;
    QList<TAdvMensaje> Mensajes;
};

// The entry once with the trace on (pintHasta > 0: the family's packs 1 to pintHasta only);
// pAntes prepares the module.
inline TCorridaPaquetes CorrePaquetes(const TAccesoPrueba &a, TTipoPadre pFamilia, int pintHasta = 0,
                                      const std::function<void(TModPaquetes &)> &pAntes = {})
{
    TSinkMensajes sink;
    TCorridaPaquetes c;
    TModPaquetes m(a);
    m.frmModDatosTemp->ActivaTraza();
    if (pAntes)
        pAntes(m);
    c.bolDetiene = pintHasta > 0 ? m.ActualizaHasta(pFamilia, pintHasta) : m.ActualizacionObligatoria(pFamilia);
    c.Traza = m.frmModDatosTemp->TextosGrabados();
    c.Mensajes = sink.Mensajes();
    return c;
}

// The same on a level database; the test's own connection is closed first so that each
// side sees what the other committed.
inline TCorridaPaquetes CorrePaquetes(TBaseNivel &b, TTipoPadre pFamilia, int pintHasta = 0,
                                      const std::function<void(TModPaquetes &)> &pAntes = {})
{
    QSqlDatabase::database(b.Db().connectionName(), false).close();
    return CorrePaquetes(b.acceso, pFamilia, pintHasta, pAntes);
}

// The requests family through the login's entry.
inline TCorridaPaquetes CorreVrb(const TAccesoPrueba &a, const std::function<void(TModPaquetes &)> &pAntes = {})
{
    return CorrePaquetes(a, fVrbQZ, 0, pAntes);
}
inline TCorridaPaquetes CorreVrb(TBaseNivel &b, const std::function<void(TModPaquetes &)> &pAntes = {})
{
    return CorrePaquetes(b, fVrbQZ, 0, pAntes);
}

inline QVariant ValorBD(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    return q.next() ? q.value(0) : QVariant();
}

inline void EjecutaBD(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
}

// The first value of the query as a whole number, read whole (0 without rows).
inline qint64 Numero(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    return q.next() ? q.value(0).toString().toLongLong() : 0;
}

// The counter of a folio row.
inline qint64 Folio(TBaseNivel &b, int pintFila)
{
    return Numero(b, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1")
                         .arg(pintFila));
}

inline void AsignaFolio(TBaseNivel &b, int pintFila, qint64 pintValor)
{
    EjecutaBD(b, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 WHERE ID_SIS_TABLA_FOLIOS = %2")
                     .arg(pintValor)
                     .arg(pintFila));
}

// The first column of every row of the query; "<sin tabla>" when it fails.
inline QStringList ColumnaBD(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    QStringList r;
    if (!q.exec(pustSQL))
        return {QStringLiteral("<sin tabla>")};
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The keys of packs 1 to n.
inline QStringList ClavesHasta(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("PACK_%1").arg(i, 4, 10, QLatin1Char('0'));
    return r;
}

// Each row of the query as its values joined by ", " (NULL for a null).
inline QStringList FilasBD(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    QStringList r;
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString().trimmed());
        r << v.join(QStringLiteral(", "));
    }
    return r;
}

// The texts of the messages a run showed, one a line.
inline QString MensajesDe(const TCorridaPaquetes &c)
{
    QStringList r;
    for (const TAdvMensaje &m : c.Mensajes)
        r << m.ustContenido;
    return Unidos(r);
}

inline bool Contiene(const QStringList &pTextos, const QString &pustParte)
{
    for (const QString &t : pTextos)
        if (t.contains(pustParte, Qt::CaseInsensitive))
            return true;
    return false;
}

// Statement texts expected of an engine that only runs as recordings.
struct TTextosMotor
{
    int motor;
    QStringList esperadas;
};
inline void PrintTo(const TTextosMotor &c, std::ostream *os) { *os << c.motor; }

// The access of a recorded main-family run on an engine.
inline TAccesoPrueba AccesoGrabado(int pintMotor)
{
    TAccesoPrueba a;
    a.servidor = QStringLiteral("servidor");
    a.base = QStringLiteral("baseqz");
    a.motor = pintMotor;
    return a;
}

// The module records and answers as a main database at pack level n does: folio row 90 and
// the pack table.
inline void GrabaAlNivelQZ(TModPaquetes &m, int n)
{
    m.frmModDatosTemp->ActivaGrabacion();
    QList<QVariantList> filas;
    for (int i = 1; i <= n; ++i)
        filas.append({i, QString::fromUtf8(ARR_PAQUETES_QZ[i - 1])});
    m.frmModDatosTemp->GuionFilas(QStringLiteral("^SELECT \\* FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90$"),
                                  {QStringLiteral("ACTUAL_TABLA_FOLIOS")}, {{n + 1}});
    m.frmModDatosTemp->GuionFilas(QStringLiteral("^SELECT \\* FROM SP_QZ$"),
                                  {QStringLiteral("ID_SP_QZ"), QStringLiteral("CLAVE_SP_QZ")}, filas);
}

// Main-family level databases: on Firebird each level is built once and copied for every
// caller; on MariaDB each call builds one. LiberaPlantillas ends the kept levels (before the
// test program ends).
inline std::map<int, std::unique_ptr<TBaseNivel>> &PlantillasNivelQZ()
{
    static std::map<int, std::unique_ptr<TBaseNivel>> m;
    return m;
}
inline void LiberaPlantillas() { PlantillasNivelQZ().clear(); }
inline std::unique_ptr<TBaseNivel> NivelQZ(int pintMotor, int pintNivel)
{
    if (pintMotor != INT_PRV_BD_FIREBI)
        return CreaBaseNivel(fQZ, pintMotor, pintNivel);
    auto &plantilla = PlantillasNivelQZ()[pintNivel];
    if (!plantilla)
        plantilla = CreaBaseNivel(fQZ, pintMotor, pintNivel);
    QSqlDatabase::database(plantilla->Db().connectionName(), false).close();
    auto b = std::make_unique<TBaseNivel>();
    b->fb = std::make_unique<TFbTemporal>(QStringLiteral("copia.fdb"));
    QFile::remove(b->fb->Ruta());
    if (!QFile::copy(plantilla->fb->Ruta(), b->fb->Ruta()))
        throw EQZError(QStringLiteral("No se copió el nivel %1.").arg(pintNivel));
    b->acceso.AsignaDe(*b->fb);
    return b;
}

// The engine's name in test names.
inline std::string NombreMotor(int pintMotor) { return pintMotor == INT_PRV_BD_MARIA ? "MariaDB" : "Firebird"; }

// The inventory and tools pack keys recorded, in key order.
inline QStringList ClavesKEB(TBaseNivel &b)
{
    return ColumnaBD(b, QStringLiteral("SELECT CVE_SP_KEB FROM SP_KEB ORDER BY CVE_SP_KEB"));
}

// The text of the first message; empty without one.
inline QString PrimerMensaje(const QList<TAdvMensaje> &pMensajes)
{
    return pMensajes.isEmpty() ? QString() : pMensajes.first().ustContenido;
}

// What a climb may differ in from a new database of its family, whatever the family: the dates
// the packs record (the clock's) and the database key option (each database's own name).
inline QList<TFilaPermitida> FilasPermitidasComunes()
{
    return {{QStringLiteral("SP_QZ \\[[^]]*\\]\\.FC_SP_QZ: .*"), QStringLiteral("la fecha del paquete es la del reloj")},
            {QStringLiteral("SP_KEB \\[[^]]*\\]\\.FECHA_SP_KEB: .*"), QStringLiteral("la fecha del paquete es la del reloj")},
            {QStringLiteral("SP_SOLICITUDES \\[[^]]*\\]\\.FECHA_SP_SOLICITUDES: .*"),
             QStringLiteral("la fecha del paquete es la del reloj")},
            {QStringLiteral("\\w+ \\[GENERAL, CVE_BD, \\d+\\]\\.\\w+: .*"), QStringLiteral("el nombre de cada base")}};
}

// Every table of b against the new database, schema and rows, with only the listed
// differences (the common rows are added); on Firebird no ID_CIERRE keeps a default; and a
// user changed afterwards is seen (in each of its rows).
inline void ComparaConNueva(TBaseNivel &b, TBaseNivel &nueva, int pintMotor,
                            const QList<TDiferenciaPermitida> &pEsquema, QList<TFilaPermitida> pFilas)
{
    const TEsquemaBD eb = LeeEsquema(b.Db(), pintMotor), en = LeeEsquema(nueva.Db(), pintMotor);
    EXPECT_EQ(DiferenciasNoPermitidas(ComparaEsquemas(eb, en), pEsquema), QStringList());
    pFilas += FilasPermitidasComunes();
    EXPECT_EQ(FilasNoPermitidas(ComparaTodasLasFilas(b.Db(), nueva.Db(), en), pFilas), QStringList());
    for (auto t = eb.cbegin(); t != eb.cend(); ++t)
        if (t->columnas.contains(QStringLiteral("ID_CIERRE")))
            EXPECT_EQ(t->columnas[QStringLiteral("ID_CIERRE")].defecto, QString()) << t.key().toStdString();

    const qint64 id = Numero(b, QStringLiteral("SELECT MIN(ID_USUARIOS) FROM USUARIOS"));
    EjecutaBD(b, QStringLiteral("UPDATE USUARIOS SET NOMBRE_USUARIOS = 'cambiado tras la subida' WHERE ID_USUARIOS = %1")
                     .arg(id));
    const QStringList d = FilasNoPermitidas(ComparaTodasLasFilas(b.Db(), nueva.Db(), en), pFilas);
    ASSERT_FALSE(d.isEmpty());
    for (const QString &l : d)
        EXPECT_TRUE(l.startsWith(QStringLiteral("USUARIOS [%1").arg(id))) << l.toStdString();
}
