#include "MigraPrueba.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include "MapeosMigracion.h"
#include "QZCatalogosPrueba.h"
#include "QZError.h"
#include "QZOrigenPrueba.h"
#include "modDatos.h"

TOrigenMinimo::TOrigenMinimo() : FustConexion(NombreConexionUnico(QStringLiteral("origen")))
{
    FustArchivo = FDir.filePath(QStringLiteral("origen.mdb"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FustConexion);
    db.setDatabaseName(FustArchivo);
    if (!db.open())
        throw EQZError(QStringLiteral("No se abrió el origen."));
}

void TOrigenMinimo::Tabla(const QString &pustTabla, const QList<TColumnaJet> &pColumnas,
                          const QList<QVariantList> &pFilas)
{
    QSqlDatabase db = QSqlDatabase::database(FustConexion);
    TFormaPreparadaJet::CreaTabla(db, pustTabla, pColumnas);
    db.transaction();
    for (const QVariantList &f : pFilas)
        TFormaPreparadaJet::InsertaFila(db, pustTabla, pColumnas, f);
    if (!db.commit())
        throw EQZError(QStringLiteral("No se escribió la tabla %1.").arg(pustTabla));
}

void TOrigenMinimo::TablaDeEsquema(TSistemaOrigen pFamilia, const QString &pustTabla, const QList<QVariantMap> &pFilas)
{
    const TEsquemaOrigenPrueba e = TEsquemaOrigenPrueba::DeFamilia(pFamilia);
    const TTablaOrigenPrueba *t = e.Tabla(pustTabla);
    if (!t)
        throw EQZError(QStringLiteral("No hay tabla %1.").arg(pustTabla));
    QList<QVariantList> filas;
    for (const QVariantMap &m : pFilas) {
        QVariantList f;
        for (const TColumnaJet &c : t->Columnas)
            f.append(m.value(c.ustNombre));
        filas.append(f);
    }
    Tabla(t->ustNombre, t->Columnas, filas);
}

TConnectionParams TOrigenMinimo::Params() const { return ParamsAccessPrueba(FustArchivo); }

TCorridaPrueba::TCorridaPrueba(const TBaseNuevaPrueba &pDestino, TTipoPadre pFamilia)
{
    RutaLog = FDir.filePath(QStringLiteral("migra.log"));
    pDestino.Abre(*Svr.frmModDatos);
    Svr.SetSistPadre(pFamilia);
    TDatConxBD cnx;
    cnx.intProveBaseDatos = pDestino.Motor();
    Run.SetconActual(cnx);
    Run.SetTipoPadre(pFamilia);
    Run.SetDatosSvrAsistente(&Svr);
    Run.SetcdsRelacionID(&Relaciones);
    Run.SetRutaArchivoLog(RutaLog);
    Run.Espera = [](int) {};
    Run.Cede = [] {};
    Run.OnMuestraProgresoPorCiclo = [this](TMigraBaseDatos *, int a, int b) { Ciclo.append({a, b}); };
    Run.OnMuestraProgresoGeneral = [this](TMigraBaseDatos *, int a) { General.append(a); };
}

TCorridaPrueba::~TCorridaPrueba() { Svr.frmModDatos->CierraConexiones(); }

bool TCorridaPrueba::Corre(const TConnectionParams &pOrigen, QList<TPasoMigracion> pPasos, bool pbolDeshace,
                           TSistemaOrigen pSistema)
{
    QFile::remove(RutaLog);
    Ciclo.clear();
    General.clear();
    TFamiliaMigracion f = FamiliaMigracion(pSistema);
    if (pbolDeshace)
        pPasos.append([](TMigraBaseDatos &) { return false; });
    f.Pasos = pPasos;
    Run.AsignaFamilia(pSistema, f);
    Run.SetSistemaOrigen(pSistema);
    Run.SetADOConParams(pOrigen);
    return Run.Ejecutar();
}

QList<QVariantList> TCorridaPrueba::Filas(const QString &pustSQL) { return Svr.frmModDatos->LeeFilas(pustSQL, {}).Filas; }

QVariant TCorridaPrueba::Valor(const QString &pustSQL)
{
    const QList<QVariantList> f = Filas(pustSQL);
    return f.isEmpty() ? QVariant() : f.first().value(0);
}

QByteArray TCorridaPrueba::BytesLog() const
{
    QFile f(RutaLog);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList TCorridaPrueba::LineasLog() const
{
    QStringList l = QString::fromUtf8(BytesLog()).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

const TMapeoMigracion &Mapeo(TSistemaOrigen pFamilia, int pintNumero)
{
    for (const TMapeoMigracion &m : MapeosFamilia(pFamilia))
        if (m.intNumero == pintNumero)
            return m;
    throw EQZError(QStringLiteral("No hay mapeo %1.").arg(pintNumero));
}

QVariantMap FilaOrigen(std::initializer_list<std::pair<const char *, QVariant>> pValores)
{
    QVariantMap m;
    for (const auto &v : pValores)
        m.insert(QString::fromLatin1(v.first), v.second);
    return m;
}

QMap<QString, qint64> CuentaFilas(TCorridaPrueba &c, std::initializer_list<const char *> pTablas)
{
    QMap<QString, qint64> r;
    for (const char *t : pTablas)
        r.insert(QString::fromLatin1(t),
                 c.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toLongLong());
    return r;
}

QMap<QString, qint64> FilasTrasPasos(TCorridaPrueba &c, const TConnectionParams &pOrigen, QList<TPasoMigracion> pPasos,
                                     TSistemaOrigen pSistema)
{
    QMap<QString, qint64> r;
    pPasos << [&](TMigraBaseDatos &) {
        for (const QVariantList &t : c.Filas(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                                             "RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL")))
            r.insert(t[0].toString(), c.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t[0].toString())).toLongLong());
        return true;
    };
    c.Corre(pOrigen, pPasos, true, pSistema);
    return r;
}

void CompruebaSinArchivoImagenes(TCorridaPrueba &c, const TOrigenPrueba &pOrigen, const QList<TPasoMigracion> &pPasos,
                                 TSistemaOrigen pSistema, const QString &pustNombre, const QStringList &pTablasImagenes)
{
    const auto log = [&] { return c.LineasLog().join(QLatin1Char('\n')).toStdString(); };
    QMap<QString, qint64> base = FilasTrasPasos(c, pOrigen.Params(), pPasos, pSistema);
    ASSERT_FALSE(base.isEmpty()) << log();
    const qint64 imagenes = base.value(pTablasImagenes.value(0));
    for (const QString &t : pTablasImagenes)
        base.remove(t);
    QTemporaryDir dir;
    const QString datos = dir.filePath(pustNombre);
    ASSERT_TRUE(QFile::copy(pOrigen.Archivo(), datos));
    QString imagenesRuta = datos;
    imagenesRuta.back() = QLatin1Char('2');
    for (const bool cortada : {false, true}) {
        SCOPED_TRACE(cortada);
        if (cortada) {
            // A real Jet file cut inside its third page.
            QFile jet(QDir(qEnvironmentVariable("QZ_SOURCE_DIR"))
                          .filePath(QStringLiteral("datalayer/tests/data/access/V1997/test.mdb")));
            QFile archivo(imagenesRuta);
            ASSERT_TRUE(jet.open(QIODevice::ReadOnly) && archivo.open(QIODevice::WriteOnly));
            archivo.write(jet.read(2 * 2048 + 700));
        }
        const QMap<QString, qint64> filas = FilasTrasPasos(c, ParamsAccessPrueba(datos), pPasos, pSistema);
        ASSERT_FALSE(filas.isEmpty()) << log();
        EXPECT_EQ(c.LineasLog().filter(QFileInfo(imagenesRuta).fileName()).size(), 1) << log();
        EXPECT_LT(filas.value(pTablasImagenes.value(0)), imagenes);
        for (auto it = base.cbegin(); it != base.cend(); ++it)
            EXPECT_EQ(filas.value(it.key()), it.value()) << it.key().toStdString();
    }
}

void RevisaFoliosAlMaximo(TCorridaPrueba &c, TSistemaOrigen pFamilia)
{
    for (const TMapeoMigracion &m : MapeosFamilia(pFamilia)) {
        if (m.Tabla.IDTablaDestino <= 0)
            continue;
        const QString tabla(m.Tabla.TablaDestino);
        const qint64 folio =
            c.Valor(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1")
                        .arg(m.Tabla.IDTablaDestino))
                .toLongLong();
        const qint64 maximo =
            c.Valor(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString(m.Campos[0].CampoDestino), tabla)).toLongLong();
        EXPECT_EQ(folio, maximo) << tabla.toStdString() << " folio " << m.Tabla.IDTablaDestino;
    }
}

void TEntornoCatalogos::SetUp() { CreaCatalogosGlobales(); }
void TEntornoCatalogos::TearDown() { LiberaCatalogosGlobales(); }
