#include "IncorporaPrueba.h"
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "QZError.h"
#include "QZSettings.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosIncorpora.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsKEB.h"
#include "modScriptsQZ.h"

TBaseIncorpora::TBaseIncorpora(bool pbolMaria, const QString &pustNombre, TTipoPadre pFamilia)
{
    if (pbolMaria)
        FMaria = std::make_unique<TMariaTemporal>(pustNombre);
    else
        FFb = std::make_unique<TFbTemporal>(pustNombre + QStringLiteral(".fdb"));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("QZInstalacion.ini"));
    {
        QSettings s(ruta, QSettings::IniFormat);
        s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), QStringLiteral("Admin1"));
        s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), QStringLiteral("Admin1"));
    }
    TQZInstalacion::AsignaRutaArchivo(ruta);
    QString error;
    TListaScript script;
    const int motor = pbolMaria ? INT_PRV_BD_MARIA : INT_PRV_BD_FIREBI;
    const bool bien = ObtieneScriptNuevaBD(pFamilia, motor, pustNombre, true, script, false, error);
    TQZInstalacion::AsignaRutaArchivo({});
    if (!bien)
        throw EQZError(error);
    TfrmModDatos mod;
    const TDatConxBD c = Conexion();
    if (!mod.AbreConx(c.ustNombreServidor, c.ustNombreBaseDatos, c.ustUsuarioBD, c.ustContraseniaBD,
                      c.intProveBaseDatos, error))
        throw EQZError(error);
    if (!EjecutaScriptNuevaBD(mod, script, pFamilia))
        throw EQZError(QStringLiteral("El script de la base nueva falló."));
    mod.CierraConexiones();
}

TBaseIncorpora::TBaseIncorpora(const TBaseIncorpora &pPlantilla, const QString &pustNombre)
    : FFb(std::make_unique<TFbTemporal>(pustNombre + QStringLiteral(".fdb")))
{
    if (!pPlantilla.FFb || !QFile::remove(FFb->Ruta()) || !QFile::copy(pPlantilla.FFb->Ruta(), FFb->Ruta()))
        throw EQZError(QStringLiteral("No se copió la base %1.").arg(pustNombre));
}

TDatConxBD TBaseIncorpora::Conexion() const
{
    TDatConxBD c;
    if (FFb) {
        c.ustNombreBaseDatos = FFb->Ruta().chopped(4);
        c.ustUsuarioBD = QStringLiteral("SYSDBA");
        c.intProveBaseDatos = INT_PRV_BD_FIREBI;
    } else {
        c.ustNombreServidor = QStringLiteral("%1:%2").arg(FMaria->Servidor().host).arg(FMaria->Servidor().port);
        c.ustNombreBaseDatos = FMaria->Base();
        c.ustUsuarioBD = FMaria->Servidor().user;
        c.ustContraseniaBD = FMaria->Servidor().password;
        c.intProveBaseDatos = INT_PRV_BD_MARIA;
    }
    return c;
}

QSqlDatabase TBaseIncorpora::Db() { return FFb ? FFb->Db() : FMaria->Db(); }

QVariant TBaseIncorpora::Valor(const QString &pustSQL)
{
    QSqlQuery q(Db());
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    if (!q.next())
        return {};
    const QVariant v = q.value(0);
    return v.metaType().id() == QMetaType::QByteArray && v.toByteArray().isValidUtf8() && pustSQL.contains(QLatin1String("CAST"))
               ? QVariant(QString::fromUtf8(v.toByteArray()))
               : v;
}

qint64 TBaseIncorpora::Cuenta(const QString &pustTabla, const QString &pustWhere)
{
    // A fresh transaction sees what others committed.
    Db().commit();
    return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(pustTabla, pustWhere)).toLongLong();
}

void TBaseIncorpora::Ejecuta(const QString &pustSQL, const QVariantList &pValores)
{
    QSqlQuery q(Db());
    bool bien;
    if (pValores.isEmpty()) {
        bien = q.exec(pustSQL);
    } else {
        bien = q.prepare(pustSQL);
        for (const QVariant &v : pValores)
            q.addBindValue(v);
        bien = bien && q.exec();
    }
    if (!bien)
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
}

QByteArray BlobPrueba(int pintSemilla)
{
    QByteArray b;
    for (int i = 0; i < 3000; ++i)
        b.append(char((i * 7 + pintSemilla) % 256));
    return b;
}

namespace {
TInfoTablasRelacionadas Tabla(const char *pTabla, int pintFolio, const char *pLlave, const char *pRelaciones,
                              const char *pCondicion, bool pbolDuplicado, const char *pEspecif = "")
{
    TInfoTablasRelacionadas t;
    t.Tabla = QString::fromLatin1(pTabla);
    t.IDFolio = pintFolio;
    t.CampoLlave = QString::fromLatin1(pLlave);
    t.Relaciones = QString::fromLatin1(pRelaciones);
    t.Condicion = QString::fromLatin1(pCondicion);
    t.VerifDuplicado = pbolDuplicado;
    t.EspecifImpor = QString::fromLatin1(pEspecif);
    return t;
}
} // namespace

TTablasIncorporar ObjetoPrueba()
{
    TTablasIncorporar o;
    o.NombreObjeto = QStringLiteral("Planta de prueba");
    o.TablaMaestra = QStringLiteral("EQUIPO");
    o.TablasRelacionadas = {
        Tabla("CAT_EQU_TIPOEQU", 9, "ID_CAT_EQU_TIPOEQU;ID_SIS_IDIOMA", "",
              "WHERE ID_CAT_EQU_TIPOEQU IN (0, 1) AND ID_SIS_IDIOMA = 2", true),
        Tabla("EQUIPO", 89, "ID_EQUIPO", "ID_EQUIPO=ID_EQU_LOC,ID_CAT_EQU_TIPOEQU=ID_CAT_EQU_TIPOEQU",
              "WHERE ID_EQUIPO > 1000001", false),
        Tabla("EQU_PLAN", 31, "ID_EQU_PLAN", "ID_EQU_PLAN=ID_PLAN_RAIZ,ID_EQU_PLAN=ID_PADRE", "", true,
              "DESC_EQU_PLAN"),
        Tabla("CAT_MO", 14, "ID_CAT_MO", "", "", true),
        Tabla("IMAGENES", 37, "ID_IMAGENES", "", "WHERE ID_IMAGENES = 20", true),
        Tabla("ADJUNTOS", 1, "ID_ADJUNTOS", "", "WHERE ID_ADJUNTOS = 10", true),
        Tabla("ADJUNTO_LIST", 0, "", "ID_ADJUNTOS=ID_ADJUNTOS,ID_EQU_ACTIV=ID_LISTA", "", false),
    };
    o.TablasRelacionadas[3].Campos =
        QStringList{QStringLiteral("NOMBRES_MO"), QStringLiteral("ID_CAT_MO"), QStringLiteral("APELLIDOS_MO"),
                    QStringLiteral("CVE_CAT_MO")};
    return o;
}

void LlenaObjeto(TBaseIncorpora &b)
{
    const QDateTime creada(QDate(2024, 3, 5), QTime(8, 30));
    auto equipo = [&](qint64 id, qint64 loc, int tipo, qint64 tipoEqu, const QString &texto) {
        b.Ejecuta(QStringLiteral("INSERT INTO EQUIPO (ID_EQUIPO, ID_EQU_LOC, ID_CAT_EQU_TIPOEQU, ID_SIS_EQU_TIPO, "
                                 "CAMPO1, CONCATENA, FECHA_CREACION, FC_ARRANQUE, TIENE_EQUIPOS, LOCALIZACION) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 'Norte')"),
                  {id, loc, tipoEqu, tipo, texto, texto, creada, creada.addDays(1)});
    };
    equipo(1000002, 1000001, 21, 0, QStringLiteral("Planta"));
    equipo(1000003, 1000002, 20, 1, QStringLiteral("Nave 1"));
    equipo(1000004, 1000003, 21, 1, QStringLiteral("Taller"));
    equipo(50, 1000003, 11, 1, QStringLiteral("Bomba"));
    b.Ejecuta(QStringLiteral("UPDATE EQUIPO SET CONCATENA = 'texto viejo' WHERE ID_EQUIPO = 50"));
    auto plan = [&](qint64 id, qint64 raiz, qint64 padre, const QString &desc) {
        b.Ejecuta(QStringLiteral("INSERT INTO EQU_PLAN (ID_EQU_PLAN, ID_PLAN_RAIZ, ID_PADRE, DESC_EQU_PLAN) "
                                 "VALUES (?, ?, ?, ?)"),
                  {id, raiz, padre, desc});
    };
    plan(7, 5, 6, QStringLiteral("Cambio de aceite"));
    plan(5, 5, 0, QStringLiteral("Plan general"));
    plan(6, 5, 5, QStringLiteral("Motor"));
    plan(8, 99, 99, QStringLiteral("Huérfano"));
    b.Ejecuta(QStringLiteral("INSERT INTO CAT_MO (ID_CAT_MO, CONCATENA, NOMBRES_MO, APELLIDOS_MO, CVE_CAT_MO) "
                             "VALUES (3, 'Ana Ruiz', 'Ana', 'Ruiz', ' 7 ')"));
    b.Ejecuta(QStringLiteral("INSERT INTO IMAGENES (ID_IMAGENES, IMAGEN, NOMBRE_IMAGEN) VALUES (20, ?, 'foto.png')"),
              {BlobPrueba(1)});
    b.Ejecuta(QStringLiteral("INSERT INTO ADJUNTOS (ID_ADJUNTOS, ADJUNTO, NOMBRE_ADJUNTO) VALUES (10, ?, 'manual.pdf')"),
              {BlobPrueba(2)});
    b.Ejecuta(QStringLiteral("INSERT INTO ADJUNTO_LIST (ID_ADJUNTOS, ID_LISTA, ID_TIPO_ADJUNTO_LIST) VALUES (10, 6, 7)"));
}


TTablasIncorporar ObjetoAlmacen()
{
    TTablasIncorporar o;
    o.NombreObjeto = QStringLiteral("Almacén");
    o.TablaMaestra = QStringLiteral("CAT_ALMACENES");
    o.TablasRelacionadas = {
        Tabla("CAT_ALMACENES", 4, "ID_CAT_ALMACENES", "", "WHERE ID_CAT_ALMACENES = 7", false, "DESC_CAT_ALMACENES")};
    return o;
}

TTablasIncorporar ObjetoHerramientas()
{
    TTablasIncorporar o;
    o.NombreObjeto = QStringLiteral("Herramienta");
    o.TablaMaestra = QStringLiteral("CAT_HERRAMIENTAS");
    o.TablasRelacionadas = {
        Tabla("CAT_CLASIF1_HERRAMIENTAS", 6, "ID_CAT_CLASIF1_HERRAMIENTAS", "",
              "WHERE ID_CAT_CLASIF1_HERRAMIENTAS = 5", false),
        Tabla("CAT_HERRAMIENTAS", 14, "ID_CAT_HERRAMIENTAS", "ID_CAT_CLASIF1_HERRAMIENTAS=ID_CAT_CLASIF1_HERRAMIENTAS",
              "WHERE ID_CAT_HERRAMIENTAS = 9", false, "DESC_CAT_HERRAMIENTAS")};
    return o;
}

void LlenaAlmacenYHerramientas(TBaseIncorpora &b)
{
    b.Ejecuta(QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, CVE_CAT_ALMACENES, DESC_CAT_ALMACENES, "
                             "ALMACEN_ACTIVO) VALUES (7, 'A-7', 'Almacén central', 1)"));
    b.Ejecuta(QStringLiteral("INSERT INTO CAT_CLASIF1_HERRAMIENTAS (ID_CAT_CLASIF1_HERRAMIENTAS, "
                             "DESC_CAT_CLASIF1_HERRAMIENTAS) VALUES (5, 'Manuales')"));
    b.Ejecuta(QStringLiteral("INSERT INTO CAT_HERRAMIENTAS (ID_CAT_HERRAMIENTAS, CVE_CAT_HERRAMIENTAS, "
                             "DESC_CAT_HERRAMIENTAS, ID_CAT_CLASIF1_HERRAMIENTAS) VALUES (9, 'H-9', 'Llave inglesa', 5)"));
}

TQZDataSet ExportaObjeto(TBaseIncorpora &pOrigen, const TTablasIncorporar &pObjeto, TTipoPadre pFamilia)
{
    TdatmodDataIncorpora e;
    e.TipoIncorpora = tiExportar;
    e.TipoPadre = pFamilia;
    e.DatConxBD = pOrigen.Conexion();
    e.TablasIncorporar = pObjeto;
    if (!e.Ejecutar())
        throw EQZError(QStringLiteral("La exportación falló: ") + e.Error());
    return e.cdsTablas;
}

bool ImportaObjeto(TBaseIncorpora &pDestino, const TQZDataSet &pContenedor, TdatmodDataIncorpora &pMotor,
                   const TTablasIncorporar &pObjeto, TTipoPadre pFamilia)
{
    pMotor.TipoIncorpora = tiImportar;
    pMotor.TipoPadre = pFamilia;
    pMotor.DatConxBD = pDestino.Conexion();
    pMotor.TablasIncorporar = pObjeto;
    pMotor.cdsTablas = pContenedor;
    return pMotor.Ejecutar();
}
