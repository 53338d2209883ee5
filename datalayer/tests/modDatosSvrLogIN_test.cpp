// The users of a database before the login, on embedded Firebird and MariaDB.
// Main and inventory databases are made by the new-database scripts; the
// requests tables come from the schema listing (the family has no structure
// scripts here).
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <memory>
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZSettings.h"
#include "catalogos_fixture.h"
#include "datModDatosLogIn.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrLogIN.h"
#include "modDatosTipos.h"
#include "modFiltrosSP3.h"
#include "modScriptsKEB.h"
#include "modScriptsKEBOpciones.h"
#include "modScriptsKEBTablas.h"
#include "modScriptsQZ.h"

namespace {

const QString EQUIPO = QStringLiteral("PC-PRUEBA");
const QString IP = QStringLiteral("10.0.0.7");
const QString CLAVE_ADMIN = QStringLiteral("Ad'm1Ñ");

// Tables of a schema listing, as plain engine types (no indexes or defaults).
void CreaTablas(QSqlDatabase &pDb, bool pbolMaria, const QString &pustEsquema, const QStringList &pstlTablas)
{
    QFile archivo(RutaFuentes() + QStringLiteral("/datalayer/schema/") + pustEsquema);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EQZError(QStringLiteral("No se encontró ") + archivo.fileName());
    QString ustTabla;
    QStringList stlLlave, stlColumnas;
    auto crea = [&] {
        if (ustTabla.isEmpty() || !pstlTablas.contains(ustTabla))
            return;
        if (!stlLlave.isEmpty())
            stlColumnas << QStringLiteral("PRIMARY KEY (%1)").arg(stlLlave.join(QStringLiteral(", ")));
        QSqlQuery q(pDb);
        if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(ustTabla, stlColumnas.join(QStringLiteral(", ")))))
            throw EQZError(ustTabla + QStringLiteral(": ") + q.lastError().text());
    };
    for (const QString &ustLinea : QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'))) {
        const QString ustTexto = ustLinea.section(QLatin1Char('#'), 0, 0);
        if (ustTexto.trimmed().isEmpty())
            continue;
        const QStringList f = ustTexto.simplified().split(QLatin1Char(' '));
        if (!ustTexto.startsWith(QLatin1Char(' '))) {
            crea();
            ustTabla.clear();
            stlColumnas.clear();
            stlLlave.clear();
            if (f[0] == QLatin1String("table")) {
                ustTabla = f[1];
                for (const QString &ustOpcion : f.mid(2))
                    if (ustOpcion.startsWith(QLatin1String("key=")))
                        stlLlave = ustOpcion.mid(4).split(QLatin1Char(','));
            }
            continue;
        }
        if (ustTabla.isEmpty())
            continue;
        const QString ustTipo = f[1];
        const QString ustArgs = ustTipo.section(QLatin1Char('('), 1).chopped(1);
        QString ustMotor;
        if (ustTipo.startsWith(QLatin1String("numeric")))
            ustMotor = QStringLiteral("NUMERIC(%1)").arg(pbolMaria && !ustArgs.contains(QLatin1Char(',')) ? ustArgs + QStringLiteral(",0") : ustArgs);
        else if (ustTipo.startsWith(QLatin1String("text")))
            ustMotor = QStringLiteral("VARCHAR(%1)").arg(ustArgs);
        else if (ustTipo == QLatin1String("datetime"))
            ustMotor = pbolMaria ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        else
            ustMotor = pbolMaria ? QStringLiteral("LONGBLOB") : QStringLiteral("BLOB");
        bool bolNoNulo = stlLlave.contains(f[0]);
        for (const QString &ustOpcion : f.mid(2))
            if (ustOpcion == QLatin1String("notnull")
                || (ustOpcion.startsWith(QLatin1String("notnull@"))
                    && ustOpcion.contains(pbolMaria ? QLatin1String("mysql") : QLatin1String("firebird"))))
                bolNoNulo = true;
        stlColumnas << f[0] + QLatin1Char(' ') + ustMotor + (bolNoNulo ? QStringLiteral(" NOT NULL") : QString());
    }
    crea();
}

// One real database and how the module reaches it.
class TBasePrueba : public TAccesoPrueba
{
public:
    virtual ~TBasePrueba() = default;
    virtual QSqlDatabase Db() = 0;
    bool Maria() const { return motor == INT_PRV_BD_MARIA; }
};

class TBaseFb : public TBasePrueba
{
public:
    TFbTemporal fb;
    TBaseFb() { AsignaDe(fb); }
    QSqlDatabase Db() override { return fb.Db(); }
};

class TBaseMaria : public TBasePrueba
{
public:
    TMariaTemporal maria{QStringLiteral("usuarios")};
    TBaseMaria() { AsignaDe(maria); }
    QSqlDatabase Db() override { return maria.Db(); }
};

struct TListas
{
    QStringList nombres, ids, claves, admin, preguntas, respuestas, almacenBaja;
};

class UsuariosBD : public CatalogosGlobales, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        CatalogosGlobales::SetUp();
        ASSERT_TRUE(FDir.isValid());
        const QString ustAjustes = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
        {
            QSettings s(ustAjustes, QSettings::IniFormat);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), CLAVE_ADMIN);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), CLAVE_ADMIN + QStringLiteral("KEB"));
            // the facade's store never reaches the user's own key file
            s.setValue(QStringLiteral("Proteccion/ArchivoClave"), FDir.filePath(QStringLiteral("equipo.key")));
        }
        TQZInstalacion::AsignaRutaArchivo(ustAjustes);
        TdtmModDatosSvrLogIN::AsignaEquipoLocal([](QString &e, QString &i) {
            e = EQUIPO;
            i = IP;
        });
        if (QLatin1String(GetParam()) == QLatin1String("maria"))
            bd = std::make_unique<TBaseMaria>();
        else
            bd = std::make_unique<TBaseFb>();
        db = bd->Db();
    }
    void TearDown() override
    {
        TdtmModDatosSvrLogIN::AsignaEquipoLocal({});
        TQZInstalacion::AsignaRutaArchivo({});
        CatalogosGlobales::TearDown();
    }

    void Ejecuta(const QString &pustSQL)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(pustSQL)) << pustSQL.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariantList Fila(const QString &pustSQL)
    {
        QSqlQuery q(db);
        QVariantList fila;
        if (!q.exec(pustSQL) || !q.next()) {
            ADD_FAILURE() << pustSQL.toStdString() << ": " << q.lastError().text().toStdString();
            return fila;
        }
        for (int i = 0; i < q.record().count(); ++i)
            fila << q.value(i);
        return fila;
    }
    QString Fecha(int d, int m, int a, int h = 0)
    {
        return QStringLiteral("'%1-%2-%3 %4:00:00'")
            .arg(a)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(d, 2, 10, QLatin1Char('0'))
            .arg(h, 2, 10, QLatin1Char('0'));
    }

    // A new database of the family, made by its whole new-database script.
    void NuevaBase(bool pbolInventario)
    {
        TListaScript script;
        QString error;
        ASSERT_TRUE(pbolInventario ? ScriptTablasKEB(bd->motor, script) : ScriptTablasQZ(bd->motor, script));
        if (pbolInventario)
            script += ScriptDatosComunesKEB1() + ScriptDatosComunesKEB2() + ScriptDatosKEB(bd->motor)
                      + ScriptOpcionesKEB(fKEB, bd->motor, QStringLiteral("usuarios"), error);
        else
            script += ScriptDatosQZ1() + ScriptDatosQZ2() + ScriptDatosQZ3(bd->motor) + ScriptDatosQZ4()
                      + ScriptOpcionesQZ(bd->motor, QStringLiteral("usuarios"), error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        TfrmModDatos m;
        ASSERT_TRUE(m.AbreConx(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error)) << error.toStdString();
        ASSERT_TRUE(EjecutaScriptNuevaBD(m, script, pbolInventario ? fKEB : fQZ, pbolInventario ? QList<QByteArray>() : FiltrosSP3()))
            << sink.Contenidos().join(QLatin1Char('\n')).toStdString();
        m.CierraConexiones();
    }
    void NuevaBaseQZ() { NuevaBase(false); }
    void NuevaBaseKEB() { NuevaBase(true); }
    void BaseVRB()
    {
        ASSERT_NO_THROW(CreaTablas(db, bd->Maria(), QStringLiteral("vrb.schema"),
                                   {QStringLiteral("USUARIOS"), QStringLiteral("OPCIONES_CONF")}));
    }
    void UsuarioQZ(int id, int tipo, const QString &nombre, const QString &clave, const QString &admin,
                   const QString &sesion = QStringLiteral("0"), const QString &equipo = QStringLiteral("NULL"),
                   const QString &ip = QStringLiteral("NULL"))
    {
        Ejecuta(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_TIPOS_USUARIO, NOMBRE_USUARIOS, CONTRASENA_USUARIOS, "
                               "ES_USUARIO_ADMIN, PREGUNTA_USUARIOS, RESPUESTA_USUARIOS, SESION_ACTIVA, NOM_EQUIPO_USUARIOS, "
                               "IP_EQUIPO_USUARIOS) VALUES (%1, %2, '%3', '%4', %5, ' P%1 ', 'R%1 ', %6, %7, %8)")
                    .arg(id)
                    .arg(tipo)
                    .arg(nombre, clave, admin, sesion, equipo, ip));
    }

    bool LeeQZ(TListas &l, TDateTime &fecha, QString &adm, QString &pass, bool &def, bool &activo, QString &equ,
               QString &ip, QString &error)
    {
        return modulo.ManejaUsuariosQZ(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error, l.nombres,
                                       l.ids, l.claves, l.admin, l.preguntas, l.respuestas, fecha, adm, pass, def,
                                       activo, equ, ip);
    }
    void Bloquea(qint64 id, QString &equipo, QString &ip, bool &continua, QString &error)
    {
        modulo.BloqueaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, id, equipo, ip, continua, error);
    }

    TSinkMensajes sink;
    QTemporaryDir FDir;
    std::unique_ptr<TBasePrueba> bd;
    QSqlDatabase db;
    TdtmModDatosSvrLogIN modulo;
};

} // namespace

TEST_P(UsuariosBD, NuevaBaseQZDaElAdministradorYBloqueaElUsuarioPorDefecto)
{
    NuevaBaseQZ();
    TListas l;
    const TDateTime dtCaller = QDateATDateTime(QDate(2026, 3, 4));
    TDateTime fecha = dtCaller;
    QString adm, pass, equ = QStringLiteral("x"), ip = QStringLiteral("y"), error;
    bool def = false, activo = true;
    ASSERT_TRUE(LeeQZ(l, fecha, adm, pass, def, activo, equ, ip, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(l.nombres.isEmpty() && l.ids.isEmpty() && l.claves.isEmpty() && l.admin.isEmpty()
                && l.preguntas.isEmpty() && l.respuestas.isEmpty());
    EXPECT_EQ(adm, QStringLiteral("AdminQZ"));
    EXPECT_TRUE(pass.isEmpty());
    EXPECT_TRUE(def);
    EXPECT_FALSE(activo);
    EXPECT_EQ(equ, QStringLiteral("x"));
    EXPECT_EQ(fecha, dtCaller);
    const QVariantList fila =
        Fila(QStringLiteral("SELECT SESION_ACTIVA, NOM_EQUIPO_USUARIOS, IP_EQUIPO_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 2"));
    ASSERT_EQ(fila.size(), 3);
    EXPECT_EQ(fila[0].toInt(), 1);
    EXPECT_EQ(fila[1].toString(), EQUIPO);
    EXPECT_EQ(fila[2].toString(), IP);
}

TEST_P(UsuariosBD, UsuarioPorDefectoConSesionEnOtroEquipo)
{
    NuevaBaseQZ();
    struct
    {
        const char *equipo, *ip;
        bool activo;
    } casos[] = {{"OTRA-PC", "10.0.0.7", true}, {"PC-PRUEBA", "10.0.0.9", true}, {" PC-PRUEBA ", "10.0.0.7 ", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.equipo);
        Ejecuta(QStringLiteral("UPDATE USUARIOS SET SESION_ACTIVA = 1, NOM_EQUIPO_USUARIOS = '%1', IP_EQUIPO_USUARIOS = '%2' "
                               "WHERE ID_USUARIOS = 2")
                    .arg(QLatin1String(c.equipo), QLatin1String(c.ip)));
        TListas l;
        TDateTime fecha = 0;
        QString adm, pass, equ, ip, error;
        bool def = false, activo = false;
        ASSERT_TRUE(LeeQZ(l, fecha, adm, pass, def, activo, equ, ip, error)) << error.toStdString();
        EXPECT_EQ(activo, c.activo);
        EXPECT_EQ(equ, c.activo ? QString::fromLatin1(c.equipo).trimmed() : QString());
        EXPECT_EQ(ip, c.activo ? QString::fromLatin1(c.ip).trimmed() : QString());
        // the session is recorded for this computer in any case
        const QVariantList fila = Fila(QStringLiteral("SELECT NOM_EQUIPO_USUARIOS, IP_EQUIPO_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 2"));
        ASSERT_EQ(fila.size(), 2);
        EXPECT_EQ(fila[0].toString(), EQUIPO);
        EXPECT_EQ(fila[1].toString(), IP);
    }
}

TEST_P(UsuariosBD, UsuariosOrdinariosPorNombre)
{
    NuevaBaseQZ();
    UsuarioQZ(12, 2, QStringLiteral("Zoe "), QStringLiteral(" z1 "), QStringLiteral("0"));
    UsuarioQZ(11, 2, QStringLiteral("Ana"), QStringLiteral("a''1"), QStringLiteral("1"));
    UsuarioQZ(13, 2, QStringLiteral("Luis"), QStringLiteral("l1"), QStringLiteral("NULL"));
    UsuarioQZ(14, 3, QStringLiteral("Beto"), QStringLiteral("b1"), QStringLiteral("1"));
    TListas l;
    TDateTime fecha = 0;
    QString adm, pass, equ, ip, error;
    bool def = false, activo = false;
    ASSERT_TRUE(LeeQZ(l, fecha, adm, pass, def, activo, equ, ip, error)) << error.toStdString();
    EXPECT_EQ(l.nombres, QStringList({QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Zoe")}));
    EXPECT_EQ(l.ids, QStringList({QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("12")}));
    // passwords and answers stay in the database
    EXPECT_EQ(l.claves, QStringList(3, QString()));
    EXPECT_EQ(l.admin, QStringList({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(l.preguntas, QStringList({QStringLiteral("P11"), QStringLiteral("P13"), QStringLiteral("P12")}));
    EXPECT_EQ(l.respuestas, QStringList(3, QString()));
    EXPECT_EQ(adm, QStringLiteral("AdminQZ"));
    EXPECT_TRUE(def);
    // with ordinary users the default user is left alone
    EXPECT_EQ(Fila(QStringLiteral("SELECT SESION_ACTIVA FROM USUARIOS WHERE ID_USUARIOS = 2")).value(0).toInt(), 0);
}

TEST_P(UsuariosBD, FechaDeTrabajoQZ)
{
    NuevaBaseQZ();
    struct TCaso
    {
        const char *nombre;
        QStringList ordenes; // FC_CREADA, FC_CIERRE pairs (SQL literals)
        QStringList lecturas;
        QDate caller, esperada;
    };
    const QString N = QStringLiteral("NULL");
    const TCaso casos[] = {
        {"cierre", {Fecha(10, 1, 2026, 15), N, Fecha(8, 1, 2026), Fecha(12, 1, 2026, 9)}, {Fecha(11, 1, 2026)},
         QDate(2026, 1, 1), QDate(2026, 1, 12)},
        {"caller posterior", {Fecha(10, 1, 2026, 15), N, Fecha(8, 1, 2026), Fecha(12, 1, 2026, 9)}, {Fecha(11, 1, 2026)},
         QDate(2026, 2, 20), QDate(2026, 1, 12)},
        {"lectura", {Fecha(10, 1, 2026), N}, {Fecha(11, 1, 2026, 23)}, QDate(2026, 2, 20), QDate(2026, 1, 11)},
        {"creada", {Fecha(10, 1, 2026, 23), Fecha(9, 1, 2026)}, {}, QDate(2026, 2, 20), QDate(2026, 1, 10)},
        {"sin ordenes", {}, {Fecha(11, 1, 2026)}, QDate(2026, 1, 1), QDate(2026, 1, 11)},
        {"sin nada", {}, {}, QDate(2026, 2, 20), QDate(2026, 2, 20)},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta(QStringLiteral("DELETE FROM OT_MASTER"));
        Ejecuta(QStringLiteral("DELETE FROM LECTURA"));
        for (int i = 0; i + 1 < c.ordenes.size(); i += 2)
            Ejecuta(QStringLiteral("INSERT INTO OT_MASTER (ID_OT_MASTER, FC_CREADA, FC_CIERRE) VALUES (%1, %2, %3)")
                        .arg(i + 1)
                        .arg(c.ordenes[i], c.ordenes[i + 1]));
        for (int i = 0; i < c.lecturas.size(); ++i)
            Ejecuta(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, FC_LECT) VALUES (%1, %2)").arg(i + 1).arg(c.lecturas[i]));
        TListas l;
        TDateTime fecha = QDateATDateTime(c.caller);
        QString adm, pass, equ, ip, error;
        bool def = false, activo = false;
        ASSERT_TRUE(LeeQZ(l, fecha, adm, pass, def, activo, equ, ip, error)) << error.toStdString();
        EXPECT_EQ(fecha, QDateATDateTime(c.esperada));
    }
}

TEST_P(UsuariosBD, BloqueaUsuario)
{
    NuevaBaseQZ();
    UsuarioQZ(20, 2, QStringLiteral("Libre"), QStringLiteral("x"), QStringLiteral("0"));
    UsuarioQZ(21, 2, QStringLiteral("Aqui"), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("1"),
              QStringLiteral("'PC-PRUEBA '"), QStringLiteral("'10.0.0.7'"));
    UsuarioQZ(22, 2, QStringLiteral("Alla"), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("1"),
              QStringLiteral("'OTRA-PC'"), QStringLiteral("'10.0.0.9 '"));
    for (qint64 id : {20, 21}) {
        SCOPED_TRACE(id);
        QString equipo = QStringLiteral(" PC-PRUEBA"), ip = IP, error;
        bool continua = false;
        Bloquea(id, equipo, ip, continua, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(continua);
        const QVariantList fila = Fila(QStringLiteral("SELECT SESION_ACTIVA, NOM_EQUIPO_USUARIOS, IP_EQUIPO_USUARIOS FROM USUARIOS "
                                                      "WHERE ID_USUARIOS = %1")
                                           .arg(id));
        ASSERT_EQ(fila.size(), 3);
        EXPECT_EQ(fila[0].toInt(), 1);
        EXPECT_EQ(fila[1].toString(), QStringLiteral(" PC-PRUEBA"));
        EXPECT_EQ(fila[2].toString(), IP);
    }
    QString equipo = EQUIPO, ip = IP, error;
    bool continua = true;
    Bloquea(22, equipo, ip, continua, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(continua);
    EXPECT_EQ(equipo, QStringLiteral("OTRA-PC"));
    EXPECT_EQ(ip, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(Fila(QStringLiteral("SELECT NOM_EQUIPO_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 22")).value(0).toString(),
              QStringLiteral("OTRA-PC"));

    continua = true;
    Bloquea(99, equipo, ip, continua, error);
    EXPECT_EQ(error, QStringLiteral("Usuario no encontrado"));
    EXPECT_FALSE(continua);
}

TEST_P(UsuariosBD, InventarioYHerramientas)
{
    NuevaBaseKEB();
    using Metodo = decltype(&TdtmModDatosSvrLogIN::ManejaUsuariosKEB);
    for (Metodo metodo : {&TdtmModDatosSvrLogIN::ManejaUsuariosKEB, &TdtmModDatosSvrLogIN::ManejaUsuariosDWOR}) {
        TListas l;
        TDateTime fecha = QDateATDateTime(QDate(2026, 5, 5));
        QString adm, pass, error;
        bool def = false;
        ASSERT_TRUE((modulo.*metodo)(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error, l.nombres, l.ids,
                                     l.claves, l.admin, l.preguntas, l.respuestas, l.almacenBaja, fecha, adm, pass, def))
            << error.toStdString();
        EXPECT_TRUE(l.nombres.isEmpty() && l.almacenBaja.isEmpty());
        EXPECT_EQ(adm, QStringLiteral("AdminQZ"));
        EXPECT_TRUE(pass.isEmpty());
        EXPECT_TRUE(def);
        EXPECT_EQ(fecha, QDateATDateTime(QDate(2026, 5, 5)));
    }

    Ejecuta(QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, ALMACEN_ACTIVO) VALUES (7, 0)"));
    Ejecuta(QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, ALMACEN_ACTIVO) VALUES (8, 1)"));
    const char *usuarios[][3] = {{"31", "Carla", "0"}, {"32", "Bruno", "7"}, {"33", "Diana", "8"}, {"34", "Abel", "NULL"}};
    for (const auto &u : usuarios)
        Ejecuta(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_TIPOS_USUARIO, NOMBRE_USUARIOS, CONTRASENIA_USUARIOS, "
                               "ES_USUARIO_ADMIN, SESION_ACTIVA, GUARDAR_CONF, ID_CAT_ALMACENES) VALUES (%1, 2, '%2', 'c%1', 1, 0, 1, %3)")
                    .arg(QLatin1String(u[0]), QLatin1String(u[1]), QLatin1String(u[2])));
    Ejecuta(QStringLiteral("INSERT INTO KARDEX_RPTOS_DWOR (ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, FECHA_INICIAL, "
                           "CANTIDAD_ENTRADA, COSTOT_SAL_PROM, EXISTENCIA_ACTUAL) VALUES (1, 1, 8, %1, 0, 0, 0)")
                .arg(Fecha(3, 2, 2026, 18)));
    TListas l;
    TDateTime fecha = QDateATDateTime(QDate(2026, 5, 5));
    QString adm, pass, error;
    bool def = false;
    ASSERT_TRUE(modulo.ManejaUsuariosDWOR(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error, l.nombres, l.ids,
                                          l.claves, l.admin, l.preguntas, l.respuestas, l.almacenBaja, fecha, adm, pass, def))
        << error.toStdString();
    EXPECT_EQ(l.nombres, QStringList({QStringLiteral("Abel"), QStringLiteral("Bruno"), QStringLiteral("Carla"), QStringLiteral("Diana")}));
    EXPECT_EQ(l.almacenBaja, QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(l.admin, QStringList(4, QStringLiteral("1")));
    EXPECT_EQ(l.claves, QStringList(4, QString()));
    EXPECT_EQ(fecha, QDateATDateTime(QDate(2026, 2, 3)));
}

TEST_P(UsuariosBD, SolicitudesYAvisoDeBaseNueva)
{
    BaseVRB();
    // every user is repeated per language; the Spanish rows are read
    const char *usuarios[][3] = {{"1", "Admin", "1"}, {"2", "Operador", "0"}};
    for (const auto &u : usuarios)
        for (int idioma = 1; idioma <= 3; ++idioma)
            Ejecuta(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_IDIOMAS, NOMBRE_USUARIOS, CONTRASENIA_USUARIOS, "
                                   "ES_ADMINISTRADOR) VALUES (%1, %2, '%3%4', 'k%1', %5)")
                        .arg(QLatin1String(u[0]))
                        .arg(idioma)
                        .arg(QLatin1String(u[1]), idioma == 2 ? QString() : QString::number(idioma), QLatin1String(u[2])));
    for (int idioma = 1; idioma <= 3; ++idioma)
        Ejecuta(QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, ID_SIS_IDIOMAS, "
                               "VALOR_OPCIONES_CONF) VALUES ('GENERAL', 'MOST_BD_NVA', %1, '1')")
                    .arg(idioma));

    auto lee = [&](TTipoPadre padre, TListas &l, bool &mostrar) {
        TDateTime fecha = 0;
        QString error;
        EXPECT_TRUE(modulo.ManejaUsuariosVRB(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error, l.nombres,
                                             l.ids, l.claves, l.admin, l.preguntas, l.respuestas, fecha, mostrar, padre))
            << error.toStdString();
        EXPECT_EQ(fecha, QDateATDateTime(QDate::currentDate()));
    };
    TListas l;
    bool mostrar = false;
    lee(fVrbQZ, l, mostrar);
    EXPECT_EQ(l.nombres, QStringList({QStringLiteral("Admin")}));
    EXPECT_TRUE(mostrar);
    TListas k;
    lee(fKlumar, k, mostrar);
    EXPECT_EQ(k.nombres, QStringList({QStringLiteral("Admin"), QStringLiteral("Operador")}));
    EXPECT_EQ(k.ids, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(k.admin, QStringList({QStringLiteral("1"), QStringLiteral("1")}));

    QString error = QStringLiteral("x");
    modulo.NoMostrarMensajeNvo(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, 2, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    TListas m;
    mostrar = true;
    lee(fKlumar, m, mostrar);
    EXPECT_FALSE(mostrar);
}

TEST_P(UsuariosBD, SinConexionNiTablas)
{
    TListas l;
    TDateTime fecha = 0;
    QString adm, pass, equ, ip, error;
    bool def = false, activo = false;
    const QString ustBase = bd->base;
    bd->base = bd->Maria() ? QStringLiteral("no_existe") : FDir.filePath(QStringLiteral("no_existe"));
    EXPECT_FALSE(LeeQZ(l, fecha, adm, pass, def, activo, equ, ip, error));
    EXPECT_EQ(error, QStringLiteral("No se ha podido realizar la conexión a la base de datos."));
    bool continua = true;
    Bloquea(1, equ, ip, continua, error);
    EXPECT_EQ(error, QStringLiteral("No se ha podido realizar la conexión a la base de datos."));
    EXPECT_FALSE(continua);

    // the database opens but has no users table: the engine's text
    bd->base = ustBase;
    EXPECT_FALSE(LeeQZ(l, fecha, adm, pass, def, activo, equ, ip, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("No se ha podido realizar la conexión a la base de datos."));
}

// The facade passes everything through to its users module.
TEST_P(UsuariosBD, ATravesDeLaFachada)
{
    const QString ustRutaAnterior = gDatConfLogIn.ustRutaExe;
    gDatConfLogIn.ustRutaExe = FDir.path() + u'/';
    TdatModDatosLogIn login;
    gDatConfLogIn.ustRutaExe = ustRutaAnterior;
    ASSERT_NE(login.dtmModDatosSvrLogIN(), nullptr);

    NuevaBaseQZ();
    UsuarioQZ(22, 2, QStringLiteral("Alla"), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("1"),
              QStringLiteral("'OTRA-PC'"), QStringLiteral("'10.0.0.9'"));
    Ejecuta(QStringLiteral("UPDATE USUARIOS SET SESION_ACTIVA = 1, NOM_EQUIPO_USUARIOS = 'OTRA-PC', IP_EQUIPO_USUARIOS = '10.0.0.9' "
                           "WHERE ID_USUARIOS = 2"));
    TListas l;
    TDateTime fecha = QDateATDateTime(QDate(2026, 3, 4));
    QString adm, pass, equ, ip, error;
    bool def = false, activo = false;
    ASSERT_TRUE(login.ManejaUsuariosQZ(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error, l.nombres, l.ids,
                                       l.claves, l.admin, l.preguntas, l.respuestas, fecha, adm, pass, def, activo, equ, ip))
        << error.toStdString();
    EXPECT_EQ(l.nombres, QStringList({QStringLiteral("Alla")}));
    EXPECT_TRUE(pass.isEmpty());
    EXPECT_TRUE(def && activo);
    EXPECT_EQ(equ, QStringLiteral("OTRA-PC"));
    EXPECT_EQ(ip, QStringLiteral("10.0.0.9"));

    QString equipo = EQUIPO, direccion = IP;
    bool continua = true;
    login.BloqueaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, 22, equipo, direccion, continua, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(continua);
    EXPECT_EQ(equipo, QStringLiteral("OTRA-PC"));
    Ejecuta(QStringLiteral("UPDATE USUARIOS SET SESION_ACTIVA = 0 WHERE ID_USUARIOS = 22"));
    equipo = EQUIPO;
    direccion = IP;
    login.BloqueaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, 22, equipo, direccion, continua, error);
    EXPECT_TRUE(continua);

    login.BloqueaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, 99, equipo, direccion, continua, error);
    EXPECT_EQ(error, QStringLiteral("Usuario no encontrado"));

    // the requests family on a database without its tables: the engine's error, through both
    TListas v;
    bool mostrar = true;
    EXPECT_FALSE(login.ManejaUsuariosVRB(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error, v.nombres, v.ids,
                                         v.claves, v.admin, v.preguntas, v.respuestas, fecha, mostrar, fKlumar));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    login.NoMostrarMensajeNvo(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, 1, error);
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(UsuariosBD, InventarioATravesDeLaFachada)
{
    const QString ustRutaAnterior = gDatConfLogIn.ustRutaExe;
    gDatConfLogIn.ustRutaExe = FDir.path() + u'/';
    TdatModDatosLogIn login;
    gDatConfLogIn.ustRutaExe = ustRutaAnterior;
    NuevaBaseKEB();
    Ejecuta(QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, ALMACEN_ACTIVO) VALUES (7, 0)"));
    Ejecuta(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_TIPOS_USUARIO, NOMBRE_USUARIOS, CONTRASENIA_USUARIOS, "
                           "ES_USUARIO_ADMIN, SESION_ACTIVA, GUARDAR_CONF, ID_CAT_ALMACENES) VALUES (31, 2, 'Bruno', 'c', 0, 0, 1, 7)"));
    using Metodo = decltype(&TdatModDatosLogIn::ManejaUsuariosKEB);
    for (Metodo metodo : {&TdatModDatosLogIn::ManejaUsuariosKEB, &TdatModDatosLogIn::ManejaUsuariosDWOR}) {
        TListas l;
        TDateTime fecha = 0;
        QString adm, pass, error;
        bool def = false;
        ASSERT_TRUE((login.*metodo)(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error, l.nombres, l.ids,
                                    l.claves, l.admin, l.preguntas, l.respuestas, l.almacenBaja, fecha, adm, pass, def))
            << error.toStdString();
        EXPECT_EQ(l.nombres, QStringList({QStringLiteral("Bruno")}));
        EXPECT_EQ(l.almacenBaja, QStringList({QStringLiteral("1")}));
        EXPECT_EQ(l.admin, QStringList({QStringLiteral("0")}));
        EXPECT_TRUE(def);
    }
}

// Passwords and answers are compared in the module, on the one user's row.
TEST_P(UsuariosBD, ContraseniaRespuestaYSesionDeUnUsuario)
{
    NuevaBaseQZ();
    UsuarioQZ(11, 2, QStringLiteral("Ana"), QStringLiteral("a''1"), QStringLiteral("1"));
    UsuarioQZ(12, 2, QStringLiteral("Zoe"), QStringLiteral(" z1 "), QStringLiteral("0"));
    struct
    {
        qint64 id;
        const char *tecleada;
        bool igual;
    } casos[] = {{1, " Ad'm1Ñ ", true}, {1, "ad'm1ñ", false}, {11, "a'1", true}, {11, "A'1", false},
                 {11, " a'1", false},  {12, "z1", true},       {12, " z1 ", false},  {99, "x", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleada);
        QString error = QStringLiteral("x");
        EXPECT_EQ(modulo.VerificaContraseniaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fQZ, c.id,
                                                    QString::fromUtf8(c.tecleada), error),
                  c.igual);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    QString error;
    EXPECT_TRUE(modulo.VerificaRespuestaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fQZ, 11,
                                                QStringLiteral(" R11"), error));
    EXPECT_FALSE(modulo.VerificaRespuestaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fQZ, 11,
                                                 QStringLiteral("r11"), error));

    const QString nueva = QStringLiteral("n'\\ñ456789");
    EXPECT_TRUE(modulo.CambiaContraseniaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fQZ, 11,
                                                nueva, error))
        << error.toStdString();
    EXPECT_EQ(Fila(QStringLiteral("SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 11")).value(0).toString(),
              nueva);
    EXPECT_EQ(Fila(QStringLiteral("SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 12")).value(0).toString(),
              QStringLiteral(" z1 "));
    const struct
    {
        qint64 id;
        QString texto, error;
    } malos[] = {{11, nueva + QLatin1Char('0'), QStringLiteral("La contraseña no puede tener más de 10 caracteres.")},
                 {11, QString(), QStringLiteral("Debe introducir la nueva contraseña.")},
                 {99, QStringLiteral("x"), QStringLiteral("Usuario no encontrado")}};
    for (const auto &m : malos) {
        EXPECT_FALSE(modulo.CambiaContraseniaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fQZ,
                                                     m.id, m.texto, error));
        EXPECT_EQ(error, m.error);
    }
    EXPECT_EQ(Fila(QStringLiteral("SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 11")).value(0).toString(),
              nueva);
    EXPECT_FALSE(modulo.VerificaContraseniaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fAdmin,
                                                   1, CLAVE_ADMIN, error));
    EXPECT_EQ(error, QStringLiteral("La familia no tiene usuarios."));

    UsuarioQZ(20, 2, QStringLiteral("Aqui"), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("1"),
              QStringLiteral("' PC-PRUEBA'"), QStringLiteral("'10.0.0.7 '"));
    UsuarioQZ(21, 2, QStringLiteral("Alla"), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("1"),
              QStringLiteral("'PC-PRUEBA'"), QStringLiteral("'10.0.0.9'"));
    // Only a session that still names this computer is ended.
    TfrmModDatos abierto;
    ASSERT_TRUE(abierto.AbreConx(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, error));
    for (qint64 id : {20, 21, 99})
        modulo.LiberaSesionUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, id, EQUIPO, IP, error,
                                   id == 20 ? &abierto : nullptr);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    abierto.CierraConexiones();
    const QVariantList aqui =
        Fila(QStringLiteral("SELECT SESION_ACTIVA, NOM_EQUIPO_USUARIOS, IP_EQUIPO_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 20"));
    ASSERT_EQ(aqui.size(), 3);
    EXPECT_EQ(aqui[0].toInt(), 0);
    EXPECT_TRUE(aqui[1].isNull());
    EXPECT_TRUE(aqui[2].isNull());
    EXPECT_EQ(Fila(QStringLiteral("SELECT SESION_ACTIVA FROM USUARIOS WHERE ID_USUARIOS = 21")).value(0).toInt(), 1);
}

TEST_P(UsuariosBD, ContraseniaDeSolicitudesEnCadaIdioma)
{
    BaseVRB();
    for (int idioma = 1; idioma <= 3; ++idioma)
        Ejecuta(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_IDIOMAS, NOMBRE_USUARIOS, CONTRASENIA_USUARIOS, "
                               "RESPUESTA_USUARIOS, ES_ADMINISTRADOR) VALUES (5, %1, 'Sol', 'k%1', 'r%1', 1)")
                    .arg(idioma));
    QString error;
    EXPECT_TRUE(modulo.VerificaContraseniaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fVrbQZ, 5,
                                                  QStringLiteral("k2"), error))
        << error.toStdString();
    EXPECT_FALSE(modulo.VerificaContraseniaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fKlumar, 5,
                                                   QStringLiteral("k1"), error));
    EXPECT_TRUE(modulo.VerificaRespuestaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fKlumar, 5,
                                                QStringLiteral("r2"), error));
    EXPECT_TRUE(modulo.CambiaContraseniaUsuario(bd->servidor, bd->base, bd->usuario, bd->clave, bd->motor, fVrbQZ, 5,
                                                QStringLiteral("nueva"), error))
        << error.toStdString();
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CONTRASENIA_USUARIOS = 'nueva'")).value(0).toInt(),
              3);
}


INSTANTIATE_TEST_SUITE_P(Motores, UsuariosBD, ::testing::Values("fb", "maria"));

TEST(EquipoLocal, MismaDireccionEnCadaLlamadaYNuncaLaDeBucle)
{
    QString e1, i1, e2, i2;
    TdtmModDatosSvrLogIN::recuperaIpLocal(e1, i1);
    TdtmModDatosSvrLogIN::recuperaIpLocal(e2, i2);
    EXPECT_EQ(e1, QHostInfo::localHostName().left(100));
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(i1, i2);
    if (!i1.isEmpty()) {
        QHostAddress direccion;
        ASSERT_TRUE(direccion.setAddress(i1)) << i1.toStdString();
        EXPECT_EQ(direccion.protocol(), QAbstractSocket::IPv4Protocol);
        EXPECT_FALSE(direccion.isLoopback());
    }
}
