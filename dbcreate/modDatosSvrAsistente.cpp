#include "modDatosSvrAsistente.h"
#include "QZError.h"
#include "TFBDatabase.h"
#include "grFuncSQL.h"
#include "modConstKEB.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"
#include <ibase.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>
#include <exception>

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("TdtmmodDatosSvrAsistente", pTexto); }

QString TextoCredenciales() { return Tr("Nombre de usuario o contraseña incorrectas. Favor de verificar."); }

// The server's refusal of an account, by engine; MariaDB and MySQL have their own wording.
QStringList FrasesCredenciales(int pintProveedor)
{
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        return {QStringLiteral("login failed for user")};
    case INT_PRV_BD_ORACLE:
        return {QStringLiteral("ora-01017")};
    case INT_PRV_BD_FIREBI:
        return {QStringLiteral("your user name and password are not defined")};
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return {QStringLiteral("login failed for user"), QStringLiteral("access denied for user")};
    default:
        return {};
    }
}

QString MensajeFalla(int pintProveedor, const QString &pustMensaje)
{
    const QString bajo = pustMensaje.toLower();
    for (const QString &f : FrasesCredenciales(pintProveedor))
        if (bajo.contains(f))
            return TextoCredenciales();
    return pustMensaje;
}

// Runs an operation; whatever it raises becomes false and the engine's message.
template <typename F>
bool Protege(int pintProveedor, QString &pustError, F &&pOperacion)
{
    try {
        return pOperacion();
    } catch (const EQZError &e) {
        pustError = MensajeFalla(pintProveedor, e.Mensaje());
    } catch (const std::exception &e) {
        pustError = MensajeFalla(pintProveedor, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

const TTab_QZ &TablasQZ()
{
    static const TTab_QZ t;
    return t;
}
const TCampos_QZ &CamposQZ()
{
    static const TCampos_QZ c;
    return c;
}

struct TNombresFolios
{
    QString ustTabla, ustId, ustActual, ustMinimo, ustMaximo, ustInicial;
};

template <typename TT, typename TC, typename ET, typename EC>
TNombresFolios NombresFolios()
{
    static const TT t;
    static const TC c;
    return {t.GetNombreTablas(ET::SIS_TABLA_FOLIOS),       c.GetNombreCampos(EC::ID_SIS_TABLA_FOLIOS),
            c.GetNombreCampos(EC::ACTUAL_TABLA_FOLIOS),    c.GetNombreCampos(EC::MINIMO_TABLA_FOLIOS),
            c.GetNombreCampos(EC::MAXIMO_TABLA_FOLIOS),    c.GetNombreCampos(EC::INICIAL_TABLA_FOLIOS)};
}

// The folio names of the family; false for families without a folio table.
bool FoliosFamilia(TTipoPadre pFamilia, TNombresFolios &pNombres)
{
    switch (pFamilia) {
    case fQZ:
        pNombres = NombresFolios<TTab_QZ, TCampos_QZ, TTablasQZ, TCamposQZ>();
        return true;
    case fKEB:
    case fDWO:
        pNombres = NombresFolios<TTab_Keb, TCampos_Keb, TTablasKeb, TCamposKeb>();
        return true;
    case fVrbQZ:
        pNombres = NombresFolios<TTab_Vrb, TCampos_Vrb, TTablasVrb, TCamposVrb>();
        return true;
    default:
        return false;
    }
}

QString TituloFamilia(TTipoPadre pFamilia)
{
    switch (pFamilia) {
    case fQZ:
        return Tr("\"QZ ver.10 (Gestión de mantenimiento)\"");
    case fKEB:
        return Tr("\"QZ ver.10 (Inventario de repuestos)\"");
    case fDWO:
        return Tr("\"QZ ver.10 (Control de herramientas)\"");
    default:
        return Tr("\"QZ ver.10 (Gestión de solicitudes)\"");
    }
}

QString TextoDropTablespace(const QString &pustNombre)
{
    return QStringLiteral("DROP TABLESPACE TS_") + pustNombre
           + QStringLiteral(" including contents and datafiles cascade constraints");
}

QString TextoOracleScript() { return QStringLiteral("ALTER SESSION SET \"_ORACLE_SCRIPT\" = true"); }

// MariaDB and MySQL: "create" or "alter" a database in UTF-8.
QString TextoBDUTF8(const char *pchrVerbo, const QString &pustNombre)
{
    return QLatin1String(pchrVerbo) + QStringLiteral(" database ") + pustNombre + QStringLiteral(" CHARACTER SET = ")
           + QuotedStr(QStringLiteral("UTF8"));
}
} // namespace

TdtmmodDatosSvrAsistente::TdtmmodDatosSvrAsistente(QObject *pOwner) : QObject(pOwner)
{
    FSistPadre = fQZ;
    dtmModDatosSvrPublico = new TdtmModDatosSvrPublico(this);
    FBDatabase = new TFBDatabase;
    frmModDatosTemp = new TfrmModDatos(this);
    frmModDatos = new TfrmModDatos(this);
}

TdtmmodDatosSvrAsistente::~TdtmmodDatosSvrAsistente()
{
    delete std::exchange(dtmModDatosSvrPublico, nullptr);
    delete std::exchange(FBDatabase, nullptr);
    delete std::exchange(frmModDatosTemp, nullptr);
    delete std::exchange(frmModDatos, nullptr);
}

QString TdtmmodDatosSvrAsistente::NombreBDFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD)
{
    QString archivo = pUstNombreBD + QStringLiteral(".fdb");
    if (!pUstNombreServidor.trimmed().isEmpty())
        return pUstNombreServidor + QLatin1Char(':') + archivo;
    // Embedded engine: the same file that TfrmModDatos opens for an empty server.
    if (QDir::isRelativePath(archivo) && !gDatConfLogIn.ustRutaBases.isEmpty())
        archivo = QDir(gDatConfLogIn.ustRutaBases).filePath(archivo);
    return archivo;
}

// ---- helpers ----

bool TdtmmodDatosSvrAsistente::Conecta(int pintProveedor, const QString &pUstNombreServidor,
                                       const QString &pUstNombreBD, const QString &pUstUsuario,
                                       const QString &pUstContrasenia, QString &pustError)
{
    if (frmModDatosTemp->AbreConx(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pintProveedor,
                                  pustError))
        return true;
    pustError = pustError.isEmpty() ? QString() : MensajeFalla(pintProveedor, pustError);
    return false;
}

bool TdtmmodDatosSvrAsistente::Ejecuta(const QString &pustSQL, QString &pustError)
{
    frmModDatosTemp->EjecutaSQL(pustSQL, pustError);
    return pustError.isEmpty();
}

bool TdtmmodDatosSvrAsistente::EjecutaEnServidor(int pintProveedor, const QString &pUstNombreServidor,
                                                 const QString &pUstNombreBD, const QString &pUstUsuario,
                                                 const QString &pUstContrasenia, const QString &pustSQL,
                                                 QString &pustError)
{
    pustError.clear();
    return Protege(pintProveedor, pustError, [&] {
        if (!Conecta(pintProveedor, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError))
            return false;
        return Ejecuta(pustSQL, pustError);
    });
}

bool TdtmmodDatosSvrAsistente::HayFilas(const QString &pustSQL, QString &pustError)
{
    TDBXReaderPtr r = frmModDatosTemp->SelecSQL(pustSQL, pustError);
    if (!pustError.isEmpty())
        return false;
    return r && r->Next();
}

void TdtmmodDatosSvrAsistente::PreparaFB(const QString &pUstNombreServidor, const QString &pUstNombreBD)
{
    FBDatabase->Close();
    FBDatabase->DatabaseName = NombreBDFirebird(pUstNombreServidor, pUstNombreBD);
    FBDatabase->Params.clear();
    FBDatabase->LoginPrompt = false;
}

// ---- create ----

bool TdtmmodDatosSvrAsistente::CreaSQLServer(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                             const QString &pUstUsuario, const QString &pUstContrasenia,
                                             QString &pustError)
{
    return EjecutaEnServidor(INT_PRV_BD_SQLSRV, pUstNombreServidor, QStringLiteral("master"), pUstUsuario,
                             pUstContrasenia, QStringLiteral("create database ") + pUstNombreBD, pustError);
}

bool TdtmmodDatosSvrAsistente::CreaOracle(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                          const QString &pUstUsuario, const QString &pUstContrasenia,
                                          QString &pustError, const QString &pustContraseniaEsquema)
{
    pustError.clear();
    if (pustContraseniaEsquema.isEmpty() || pustContraseniaEsquema.contains(QLatin1Char('"'))) {
        pustError = Tr("La contraseña del esquema no puede estar vacía ni contener comillas dobles.");
        return false;
    }
    bool bolTablespace = false, bolUsuario = false;
    const bool res = Protege(INT_PRV_BD_ORACLE, pustError, [&] {
        if (!Conecta(INT_PRV_BD_ORACLE, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError))
            return false;
        if (!Ejecuta(QStringLiteral("CREATE TABLESPACE TS_") + pUstNombreBD + QStringLiteral(" datafile ")
                         + QuotedStr(pUstNombreBD + QStringLiteral(".dbf"))
                         + QStringLiteral(" size 28m autoextend on next 28m extent management local"),
                     pustError))
            return false;
        bolTablespace = true;
        const bool bol12 = frmModDatosTemp->GetVersionOracle() >= 12;
        if (bol12 && !Ejecuta(TextoOracleScript(), pustError))
            return false;
        if (!Ejecuta(QStringLiteral("CREATE USER ") + pUstNombreBD + QStringLiteral(" IDENTIFIED BY \"")
                         + pustContraseniaEsquema + QStringLiteral("\" Default Tablespace TS_") + pUstNombreBD,
                     pustError))
            return false;
        bolUsuario = true;
        if (bol12
            && !Ejecuta(QStringLiteral("ALTER USER ") + pUstNombreBD + QStringLiteral(" QUOTA UNLIMITED ON TS_")
                            + pUstNombreBD,
                        pustError))
            return false;
        return Ejecuta(QStringLiteral("GRANT  CONNECT, RESOURCE TO ") + pUstNombreBD, pustError);
    });
    if (!res && (bolTablespace || bolUsuario)) {
        // Leave nothing of this call behind, so that a retry does not find the tablespace.
        QString error;
        try {
            if (bolUsuario)
                Ejecuta(QStringLiteral("DROP USER ") + pUstNombreBD, error);
            if (bolTablespace)
                Ejecuta(TextoDropTablespace(pUstNombreBD), error);
        } catch (const EQZError &) {
        }
    }
    return res;
}

bool TdtmmodDatosSvrAsistente::CreaFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                            const QString &pUstUsuario, const QString &pUstContrasenia,
                                            QString &pustError)
{
    pustError.clear();
    return Protege(INT_PRV_BD_FIREBI, pustError, [&] {
        PreparaFB(pUstNombreServidor, pUstNombreBD);
        FBDatabase->Params << QStringLiteral("user ") + QuotedStr(pUstUsuario)
                           << QStringLiteral("password ") + QuotedStr(pUstContrasenia)
                           << QStringLiteral("page_size 8192") << QStringLiteral("default character set UTF8")
                           << QStringLiteral("COLLATION UNICODE_CI_AI");
        if (pUstNombreServidor.trimmed().isEmpty())
            QDir().mkpath(QFileInfo(FBDatabase->DatabaseName).absolutePath());
        FBDatabase->CreateDatabase();
        FBDatabase->Close();
        return true;
    });
}

bool TdtmmodDatosSvrAsistente::creaMariaDB(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                           const QString &pUstUsuario, const QString &pUstContrasenia,
                                           QString &pustError)
{
    return EjecutaEnServidor(INT_PRV_BD_MARIA, pUstNombreServidor, {}, pUstUsuario, pUstContrasenia,
                             TextoBDUTF8("create", pUstNombreBD), pustError);
}

bool TdtmmodDatosSvrAsistente::creaMySQL(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                         const QString &pUstUsuario, const QString &pUstContrasenia,
                                         QString &pustError)
{
    return EjecutaEnServidor(INT_PRV_BD_MYSQL, pUstNombreServidor, {}, pUstUsuario, pUstContrasenia,
                             TextoBDUTF8("create", pUstNombreBD), pustError);
}

// ---- exists ----

bool TdtmmodDatosSvrAsistente::ExisteBDSQLServer(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                 const QString &pUstUsuario, const QString &pUstContrasenia,
                                                 QString &pustError)
{
    pustError.clear();
    return Protege(INT_PRV_BD_SQLSRV, pustError, [&] {
        if (!Conecta(INT_PRV_BD_SQLSRV, pUstNombreServidor, QStringLiteral("master"), pUstUsuario, pUstContrasenia,
                     pustError))
            return false;
        return HayFilas(
            FormatoSQL(QStringLiteral("SELECT name FROM sysdatabases WHERE name = %s"), {QuotedStr(pUstNombreBD)}),
            pustError);
    });
}

bool TdtmmodDatosSvrAsistente::ExisteBDOracle(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                              const QString &pUstUsuario, const QString &pUstContrasenia,
                                              QString &pustError)
{
    pustError.clear();
    return Protege(INT_PRV_BD_ORACLE, pustError, [&] {
        if (!Conecta(INT_PRV_BD_ORACLE, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError))
            return false;
        // ALL_USERS: every account may read it (DBA_USERS needs a grant).
        return HayFilas(FormatoSQL(QStringLiteral("SELECT USERNAME FROM ALL_USERS WHERE USERNAME = %s"),
                                   {QuotedStr(pUstNombreBD.toUpper())}),
                        pustError);
    });
}

bool TdtmmodDatosSvrAsistente::ExisteBDFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                const QString &pUstUsuario, const QString &pUstContrasenia,
                                                QString &pustError)
{
    pustError.clear();
    const bool res = Protege(INT_PRV_BD_FIREBI, pustError, [&] {
        PreparaFB(pUstNombreServidor, pUstNombreBD);
        const bool existe = FBDatabase->ExistDatabase(pUstUsuario, pUstContrasenia);
        FBDatabase->Close();
        return existe;
    });
    // A file that cannot be opened is a database that is not there, not a failure.
    if (!res && FBDatabase->UltimoCodigo() == isc_io_error)
        pustError.clear();
    return res;
}

bool TdtmmodDatosSvrAsistente::ExisteBDMy(int pintProveedor, const QString &pUstNombreServidor,
                                          const QString &pUstNombreBD, const QString &pUstUsuario,
                                          const QString &pUstContrasenia, QString &pustError)
{
    pustError.clear();
    return Protege(pintProveedor, pustError, [&] {
        if (!Conecta(pintProveedor, pUstNombreServidor, {}, pUstUsuario, pUstContrasenia, pustError))
            return false;
        // A server that folds name case answers the name in lower case.
        const Qt::CaseSensitivity caso =
            frmModDatosTemp->NombresSinMayusculas() ? Qt::CaseInsensitive : Qt::CaseSensitive;
        TDBXReaderPtr r = frmModDatosTemp->SelecSQL(
            FormatoSQL(QStringLiteral("SHOW DATABASES LIKE %s"), {QuotedStr(pUstNombreBD)}), pustError);
        if (!pustError.isEmpty() || !r)
            return false;
        // "_" and "%" are wildcards of LIKE: only the exact name counts.
        while (r->Next())
            if (r->Valor(0).toString().compare(pUstNombreBD, caso) == 0)
                return true;
        return false;
    });
}

bool TdtmmodDatosSvrAsistente::ExisteBDMariaDB(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                               const QString &pUstUsuario, const QString &pUstContrasenia,
                                               QString &pustError)
{
    return ExisteBDMy(INT_PRV_BD_MARIA, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError);
}

bool TdtmmodDatosSvrAsistente::ExisteBDMySQL(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                             const QString &pUstUsuario, const QString &pUstContrasenia,
                                             QString &pustError)
{
    return ExisteBDMy(INT_PRV_BD_MYSQL, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError);
}

// ---- undo ----

bool TdtmmodDatosSvrAsistente::DeshacerCambiosSQL(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                  const QString &pUstUsuario, const QString &pUstContrasenia,
                                                  QString &pustError)
{
    pustError.clear();
    return Protege(INT_PRV_BD_SQLSRV, pustError, [&] {
        if (!Conecta(INT_PRV_BD_SQLSRV, pUstNombreServidor, QStringLiteral("master"), pUstUsuario, pUstContrasenia,
                     pustError))
            return false;
        const bool hay =
            HayFilas(QStringLiteral("select * from sysdatabases where name = ") + QuotedStr(pUstNombreBD), pustError);
        if (!pustError.isEmpty())
            return false;
        if (!hay)
            return true;
        QString error;
        Ejecuta(QStringLiteral("ALTER DATABASE ") + pUstNombreBD
                    + QStringLiteral(" SET SINGLE_USER WITH ROLLBACK IMMEDIATE"),
                error);
        Ejecuta(QStringLiteral("drop database ") + pUstNombreBD, pustError);
        if (pustError.isEmpty())
            pustError = error;
        return pustError.isEmpty();
    });
}

bool TdtmmodDatosSvrAsistente::DeshacerCambiosOracle(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                     const QString &pUstUsuario, const QString &pUstContrasenia,
                                                     QString &pustError)
{
    pustError.clear();
    return Protege(INT_PRV_BD_ORACLE, pustError, [&] {
        // The account that made the schema removes it.
        if (!Conecta(INT_PRV_BD_ORACLE, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError))
            return false;
        bool ok = true;
        const QString mayus = pUstNombreBD.toUpper();
        const bool hayTs = HayFilas(QStringLiteral("select * from user_tablespaces where tablespace_name= ")
                                        + QuotedStr(QStringLiteral("TS_") + mayus),
                                    pustError);
        ok = ok && pustError.isEmpty();
        if (hayTs) {
            pustError.clear();
            ok = Ejecuta(TextoDropTablespace(pUstNombreBD), pustError) && ok;
        }
        QString error;
        const bool hayUsr =
            HayFilas(QStringLiteral("select * from all_users where username= ") + QuotedStr(mayus), error);
        if (!error.isEmpty()) {
            ok = false;
            pustError = error;
        }
        if (hayUsr) {
            // The first error text stays, so a false result always says why.
            if (ok && frmModDatosTemp->GetVersionOracle() >= 12)
                ok = Ejecuta(TextoOracleScript(), pustError);
            QString errorDrop;
            if (!Ejecuta(QStringLiteral("DROP USER ") + pUstNombreBD, errorDrop)) {
                if (ok)
                    pustError = errorDrop;
                ok = false;
            }
        }
        return ok;
    });
}

bool TdtmmodDatosSvrAsistente::DeshacerCambiosFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                       const QString &pUstUsuario, const QString &pUstContrasenia,
                                                       QString &pustError)
{
    pustError.clear();
    const bool res = Protege(INT_PRV_BD_FIREBI, pustError, [&] {
        PreparaFB(pUstNombreServidor, pUstNombreBD);
        FBDatabase->Params << QStringLiteral("user_name=") + pUstUsuario
                           << QStringLiteral("password=") + pUstContrasenia << QStringLiteral("page_size 8192")
                           << QStringLiteral("default character set UTF8")
                           << QStringLiteral("COLLATION UNICODE_CI_AI");
        FBDatabase->Open();
        if (!FBDatabase->Connected()) {
            pustError = Tr("No fue posible establecer la conexión con el servidor.");
            return false;
        }
        FBDatabase->DropDatabase();
        FBDatabase->Close();
        return true;
    });
    FBDatabase->Close();
    return res;
}

bool TdtmmodDatosSvrAsistente::DeshacerCambiosMariaDB(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                      const QString &pUstUsuario, const QString &pUstContrasenia,
                                                      QString &pustError)
{
    return EjecutaEnServidor(INT_PRV_BD_MARIA, pUstNombreServidor, {}, pUstUsuario, pUstContrasenia,
                             QStringLiteral("drop database ") + pUstNombreBD + QLatin1Char(';'), pustError);
}

bool TdtmmodDatosSvrAsistente::DeshacerCambiosMySQL(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                    const QString &pUstUsuario, const QString &pUstContrasenia,
                                                    QString &pustError)
{
    return EjecutaEnServidor(INT_PRV_BD_MYSQL, pUstNombreServidor, {}, pUstUsuario, pUstContrasenia,
                             QStringLiteral("drop database ") + pUstNombreBD + QLatin1Char(';'), pustError);
}

// ---- character set ----

bool TdtmmodDatosSvrAsistente::cambiaCharSetMariaDB(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                    const QString &pUstUsuario, const QString &pUstContrasenia,
                                                    QString &pustError)
{
    return EjecutaEnServidor(INT_PRV_BD_MARIA, pUstNombreServidor, {}, pUstUsuario, pUstContrasenia,
                             TextoBDUTF8("alter", pUstNombreBD), pustError);
}

bool TdtmmodDatosSvrAsistente::cambiaCharSetMySQL(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                  const QString &pUstUsuario, const QString &pUstContrasenia,
                                                  QString &pustError)
{
    return EjecutaEnServidor(INT_PRV_BD_MYSQL, pUstNombreServidor, {}, pUstUsuario, pUstContrasenia,
                             TextoBDUTF8("alter", pUstNombreBD), pustError);
}

bool TdtmmodDatosSvrAsistente::ExisteServFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                  const QString &pUstUsuario, const QString &pUstContrasenia,
                                                  QString &pustError)
{
    try {
        if (ExisteBDFirebird(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError))
            return true;
        return CreaFirebird(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError);
    } catch (...) {
        return false;
    }
}

// ---- structure check and services of the current connection ----

bool TdtmmodDatosSvrAsistente::ChecaEstructura(TTipoPadre pSistPadre, int pIntProveedor,
                                               const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                               const QString &pUstUsuario, const QString &pUstContrasenia)
{
    const bool bolOracle = pIntProveedor == INT_PRV_BD_ORACLE;
    const QString usuario = bolOracle ? pUstNombreBD : pUstUsuario;
    QString error;
    if (!frmModDatosTemp->AbreConx(pUstNombreServidor, pUstNombreBD, usuario, pUstContrasenia, pIntProveedor, error))
        throw EQZError(Tr("No se ha podido realizar la conexión a la base de datos."));

    QString tabla;
    QStringList columnas;
    QStringList requeridas;
    bool bolPrimera = false;
    switch (pSistPadre) {
    case fQZ:
        tabla = QStringLiteral("SIS_EQU_STAT");
        columnas = {QStringLiteral("ID_SIS_EQU_STAT"), QStringLiteral("ID_SIS_IDIOMA"), QStringLiteral("DESC_EQU_STAT")};
        break;
    case fKEB:
    case fDWO:
        tabla = QStringLiteral("OPCIONES_CONF");
        columnas = {QStringLiteral("GRUPO_OPCIONES_CONF"), QStringLiteral("CVE_OPCIONES_CONF"),
                    QStringLiteral("ID_SIS_IDIOMAS"), QStringLiteral("VALOR_OPCIONES_CONF"),
                    QStringLiteral("TIPO_VALOR_OPCIONES_CONF")};
        // A requests database has the same option table: the pack table tells them apart.
        requeridas = {QStringLiteral("SP_KEB")};
        break;
    case fVrbQZ:
    case fKlumar:
        tabla = QStringLiteral("ESTADOS_SOLICITUD");
        columnas = {QStringLiteral("ID_ESTADOS_SOLICITUD"),     QStringLiteral("ID_SOLICITUDES"),
                    QStringLiteral("ID_SIS_ESTADOS_SOLICITUD"), QStringLiteral("FECHA_ESTADOS_SOLICITUD"),
                    QStringLiteral("COMENTARIO_ESTADOS_SOLICITUD"), QStringLiteral("ID_USUARIO"),
                    QStringLiteral("NOMBRE_USUARIO_QZ"),        QStringLiteral("TIPO_ESTADOS_SOLICITUD")};
        bolPrimera = true;
        break;
    default:
        return true;
    }
    const EQZError noConcuerda(
        Tr("La estructura de la base de datos no concuerda con una base de %1.").arg(TituloFamilia(pSistPadre)));
    if (!Existe2(tabla, pIntProveedor, false))
        throw noConcuerda;
    for (const QString &t : requeridas)
        if (!Existe2(t, pIntProveedor, false))
            throw noConcuerda;
    QString sql = SQLSelect(tabla, {}, {});
    if (bolPrimera)
        sql = frmModDatosTemp->TopSelect(1, pIntProveedor, sql);
    TDBXReaderPtr r = frmModDatosTemp->SelecSQL(sql, error);
    if (!error.isEmpty())
        throw EQZError(error);
    QStringList leidas;
    for (int i = 0; r && i < r->ColumnCount(); ++i)
        leidas.append(r->ColumnName(i));
    if (leidas != columnas)
        throw noConcuerda;
    return true;
}

bool TdtmmodDatosSvrAsistente::Existe2(const QString &pUstTabla, int pIntProveedor, bool pbConActual)
{
    try {
        TfrmModDatos *m = pbConActual ? frmModDatos : frmModDatosTemp;
        QString sql = TDialectoSQL::SQLRecuperarTablas(pIntProveedor);
        bool bolExacta = false;
        switch (pIntProveedor) {
        case INT_PRV_BD_SQLSRV: {
            const qsizetype pos = sql.indexOf(QStringLiteral("ORDER BY TABLE_NAME"), 0, Qt::CaseInsensitive);
            if (pos >= 0)
                sql.replace(pos, 19, QStringLiteral("AND TABLE_NAME=") + QuotedStr(pUstTabla)
                                         + QStringLiteral(" ORDER BY TABLE_NAME"));
            break;
        }
        case INT_PRV_BD_ORACLE:
            sql.replace(QStringLiteral("ORDER BY table_name"),
                        QStringLiteral("where table_name =") + QuotedStr(pUstTabla)
                            + QStringLiteral(" ORDER BY table_name"));
            break;
        case INT_PRV_BD_FIREBI:
            sql.replace(QStringLiteral("ORDER BY rdb$relation_name"),
                        QStringLiteral("and (rdb$relation_name=") + QuotedStr(pUstTabla)
                            + QStringLiteral(") ORDER BY rdb$relation_name"));
            break;
        case INT_PRV_BD_MARIA:
        case INT_PRV_BD_MYSQL:
        case INT_PRV_QZ_CLOUD:
            sql += QStringLiteral(" LIKE ") + QuotedStr(pUstTabla);
            bolExacta = true;
            break;
        default:
            return false;
        }
        const Qt::CaseSensitivity caso =
            bolExacta && m->NombresSinMayusculas() ? Qt::CaseInsensitive : Qt::CaseSensitive;
        QString error;
        TDBXReaderPtr r = m->SelecSQL(sql, error);
        if (!error.isEmpty() || !r)
            return false;
        while (r->Next()) {
            // LIKE takes "_" and "%" as wildcards: only the exact name counts.
            if (!bolExacta || r->Valor(0).toString().compare(pUstTabla, caso) == 0)
                return true;
        }
        return false;
    } catch (...) {
        return false;
    }
}

bool TdtmmodDatosSvrAsistente::EsPosibleMigrar(const QString &pustNombreTabla, const QString &pustWhere)
{
    ustErrorGral.clear();
    TDBXReaderPtr r = frmModDatos->SelecSQL(
        FormatoSQL(QStringLiteral("select * from %s %s"), {pustNombreTabla, pustWhere}), ustErrorGral);
    if (!ustErrorGral.isEmpty())
        throw EQZError(ustErrorGral);
    return !(r && r->Next());
}

int TdtmmodDatosSvrAsistente::GetIdFolio(int pintIdSisTabla)
{
    TNombresFolios n;
    if (!FoliosFamilia(FSistPadre, n))
        return 0;
    return static_cast<int>(dtmModDatosSvrPublico->GetIdFolio(n.ustTabla, n.ustId, n.ustActual, n.ustMinimo,
                                                              n.ustMaximo, n.ustInicial, pintIdSisTabla,
                                                              frmModDatos));
}

bool TdtmmodDatosSvrAsistente::UpdateIdFolio(int pintIdSisTabla, int pintIDActual)
{
    TNombresFolios n;
    if (!FoliosFamilia(FSistPadre, n))
        return true;
    const QString sql = SQLUpdate(n.ustTabla,
                                  FormatoSQL(QStringLiteral("WHERE %s = %d"), {n.ustId, QString::number(pintIdSisTabla)}),
                                  {SQLSetUpdate(n.ustActual)});
    QString error;
    frmModDatos->EjecutaSQL(sql, error, TArrValoresTiposDatos{{QVariant(pintIDActual), ftFMTBcd}});
    if (!error.isEmpty())
        throw EQZError(error);
    return true;
}

QVariant TdtmmodDatosSvrAsistente::consultaUnidad(const QString &pustTabla, const QString &pustCampoABuscar,
                                                  const QString &pustCampoResultado, const QString &pustValorABuscar)
{
    try {
        QString error;
        TDBXReaderPtr r = frmModDatos->SelecSQL(QStringLiteral("select ") + pustCampoResultado
                                                    + QStringLiteral(" from ") + pustTabla + QStringLiteral(" where ")
                                                    + pustCampoABuscar + QLatin1Char('=') + QuotedStr(pustValorABuscar),
                                                error);
        if (error.isEmpty() && r && r->Next())
            return r->Valor(0);
    } catch (...) {
    }
    return -1;
}

bool TdtmmodDatosSvrAsistente::ActualizaCampoConcatena(qint64 pintIdConcatena, int pintIdIdioma,
                                                       const QString &pustEtiqueta, int pintOrden, int pintHabilitado,
                                                       int pintObligatorio, int pintEsConcatena, int pintIdSisSimbolo,
                                                       QString &pustError)
{
    pustError.clear();
    try {
        const TTab_QZ &t = TablasQZ();
        const TCampos_QZ &c = CamposQZ();
        QStringList asignaciones = {SQLSetUpdate(c.GetNombreCampos(TCamposQZ::ETIQUETA)),
                                    SQLSetUpdate(c.GetNombreCampos(TCamposQZ::ORDEN)),
                                    SQLSetUpdate(c.GetNombreCampos(TCamposQZ::ES_REQUERIDO)),
                                    SQLSetUpdate(c.GetNombreCampos(TCamposQZ::ES_OBLIGATORIO)),
                                    SQLSetUpdate(c.GetNombreCampos(TCamposQZ::ES_CONCATENA))};
        TArrValoresTiposDatos valores = {{CargaValor(ftWideString, pustEtiqueta), ftWideString},
                                         {CargaValor(ftFMTBcd, pintOrden), ftFMTBcd},
                                         {CargaValor(ftFMTBcd, pintHabilitado), ftFMTBcd},
                                         {CargaValor(ftFMTBcd, pintObligatorio), ftFMTBcd},
                                         {CargaValor(ftFMTBcd, pintEsConcatena), ftFMTBcd}};
        if (pintIdSisSimbolo > 0) {
            asignaciones.append(SQLSetUpdate(c.GetNombreCampos(TCamposQZ::ID_SIS_SIMBOLO)));
            valores.append({CargaValor(ftFMTBcd, pintIdSisSimbolo), ftFMTBcd});
        }
        const QString condicion = FormatoSQL(
            QStringLiteral(" WHERE (%s = %d) AND (%s = %d)"),
            {c.GetNombreCampos(TCamposQZ::ID_SIS_EQU_CONCAT), QString::number(pintIdConcatena),
             c.GetNombreCampos(TCamposQZ::ID_SIS_IDIOMA), QString::number(pintIdIdioma)});
        frmModDatos->EjecutaSQL(SQLUpdate(t.GetNombreTablas(TTablasQZ::SIS_EQU_CONCAT), condicion, asignaciones),
                                pustError, valores);
        return pustError.isEmpty();
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
    } catch (...) {
    }
    return false;
}
