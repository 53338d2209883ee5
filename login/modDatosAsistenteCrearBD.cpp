#include "modDatosAsistenteCrearBD.h"
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlRecord>
#include "QZDataSet.h"
#include "QZError.h"
#include "QZSettings.h"
#include "datModDataADO.h"
#include "datModDataQZ10C.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grFuncSQL.h"
#include "modConstKEB.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"
#include "modDialectoSQL.h"
#include "modFiltrosSP3.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"
#include "modScriptsNuevaBD.h"

namespace {
// A line that is a whole statement by itself: its first ";" is its last character.
bool TerminaSola(const QString &pustLinea)
{
    const qsizetype i = pustLinea.indexOf(QLatin1Char(';'));
    return i >= 0 && i == pustLinea.size() - 1;
}

bool SeOmiteAlInicio(const QString &pustLinea)
{
    const QString t = pustLinea.trimmed();
    return t.isEmpty() || t.contains(QLatin1String("commit")) || t.startsWith(QLatin1String("/*"))
           || t.startsWith(QLatin1String("--"));
}

// The blob bound to the n-th (from 0) filter statement; a null value when there is none.
using TFiltroSentencia = std::function<QVariant(int)>;

// The table a CREATE TABLE statement makes; empty for any other statement.
QString TablaQueCrea(const QString &pustSQL)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([`\"]?)([\\w$.]+)\\1"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(pustSQL);
    return m.hasMatch() ? m.captured(2) : QString();
}

bool EjecutaScript(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                   const TFiltroSentencia &pFiltro, QObject *pPropietario,
                   const std::function<void(const QString &)> &pLog,
                   const std::function<void(const QString &)> &pTablaCreada)
{
    bool bolOk = true;
    int intFiltros = 0;
    TFormaSentenciasScript forma;
    for (const QString &ustLinea : pScript) {
        QString ustSQL;
        if (bolOk && forma.Agrega(ustLinea, ustSQL)) {
            if (ustSQL.contains(QLatin1String("SIS_RUT_STAT")))
                ustSQL = ustSQL.trimmed();
            if (!ustSQL.trimmed().isEmpty()) {
                QString ustError;
                if (pSistPadre == fQZ && ustSQL.contains(QLatin1String(":filtro"))) {
                    TValoresTiposDatos v;
                    v.Tipo = ftBlob;
                    v.Valor = pFiltro(intFiltros);
                    ++intFiltros;
                    pModDatos.EjecutaSQL(ustSQL, ustError, TArrValoresTiposDatos{v});
                } else {
                    pModDatos.EjecutaSQL(ustSQL, ustError);
                }
                if (!ustError.isEmpty()) {
                    bolOk = false;
                    AdvMessage(pPropietario, ustError, itError);
                    if (pLog)
                        pLog(ustError);
                } else if (pTablaCreada) {
                    const QString ustTabla = TablaQueCrea(ustSQL);
                    if (!ustTabla.isEmpty())
                        pTablaCreada(ustTabla);
                }
            }
        }
        QCoreApplication::processEvents();
    }
    return bolOk;
}
} // namespace

bool TFormaSentenciasScript::Agrega(const QString &pustLinea, QString &pustSQL)
{
    const qsizetype pc = pustLinea.indexOf(QLatin1Char(';'));
    if (FustBuffer.isEmpty() && !TerminaSola(pustLinea)) {
        if (!SeOmiteAlInicio(pustLinea))
            FustBuffer = pustLinea;
        return false;
    }
    if (pustLinea.toUpper() == QLatin1String("GO") || pc >= 0) {
        if (pc >= 0)
            FustBuffer += pustLinea.left(pc);
        pustSQL = QuitaComentarioSQL(FustBuffer);
        FustBuffer.clear();
        return true;
    }
    const QString t = pustLinea.trimmed();
    if (!t.isEmpty() && !t.startsWith(QLatin1String("/*")))
        FustBuffer += QLatin1Char(' ') + pustLinea;
    return false;
}

bool EjecutaScriptNuevaBD(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                          const QList<QByteArray> &pFiltros, QObject *pPropietario,
                          const std::function<void(const QString &)> &pLog,
                          const std::function<void(const QString &)> &pTablaCreada)
{
    return EjecutaScript(
        pModDatos, pScript, pSistPadre,
        [&](int n) { return pFiltros.isEmpty() ? QVariant() : QVariant(pFiltros.at(qMin(n, int(pFiltros.size()) - 1))); },
        pPropietario, pLog, pTablaCreada);
}

bool EjecutaScriptNuevaBD(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                          TQZDataSet &pFiltros, QObject *pPropietario,
                          const std::function<void(const QString &)> &pLog,
                          const std::function<void(const QString &)> &pTablaCreada)
{
    return EjecutaScript(
        pModDatos, pScript, pSistPadre,
        [&](int n) {
            pFiltros.First();
            for (int i = 0; i < n && pFiltros.RecNo() < pFiltros.RecordCount(); ++i)
                pFiltros.Next();
            return pFiltros.IsEmpty() ? QVariant() : pFiltros.Valor(0);
        },
        pPropietario, pLog, pTablaCreada);
}

// ---- TdatModDatosAsistenteCrearBD ----

QString ustArchivoLog;
QString ustPieLog;
bool bSoloCatalogos = false;

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("TdatModDatosAsistenteCrearBD", pTexto); }

constexpr int INT_ANCHO_LOG = 92;

// The SQL-wait cursor while it lives (only where there is a window system).
class TCursorEspera
{
public:
    TCursorEspera() : FbolActivo(qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (FbolActivo)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TCursorEspera()
    {
        if (FbolActivo)
            QApplication::restoreOverrideCursor();
    }
    TCursorEspera(const TCursorEspera &) = delete;
    TCursorEspera &operator=(const TCursorEspera &) = delete;

private:
    bool FbolActivo;
};

// The password of the hosted service with the installation's suffix.
QString ConSufijo(const QString &pustContrasenia)
{
    const QString clave = QStringLiteral("QZCloud/SufijoContrasenia");
    if (!TQZInstalacion::Existe(clave))
        throw EQZError(Tr("Falta el ajuste de la instalación %1.").arg(clave));
    return pustContrasenia + TQZInstalacion::Texto(clave);
}

bool MotorMy(int pintProveedor)
{
    return pintProveedor == INT_PRV_BD_MARIA || pintProveedor == INT_PRV_BD_MYSQL || pintProveedor == INT_PRV_QZ_CLOUD;
}

QString TextoPrograma(TTipoPadre pFamilia)
{
    switch (pFamilia) {
    case fQZ:
        return Tr("\"QZ ver.10 (Gestión de mantenimiento)\"");
    case fKEB:
        return Tr("\"QZ ver.10 (Inventario de repuestos)\"");
    case fVrbQZ:
        return Tr("\"QZ ver.10 (Gestión de solicitudes)\"");
    case fDWO:
        return Tr("\"QZ ver.10 (Control de herramientas)\"");
    default:
        return {};
    }
}

QString TextoMotor(int pintProveedor)
{
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        return Tr("Servidor de SQL Server");
    case INT_PRV_BD_ORACLE:
        return Tr("Servidor de ORACLE");
    case INT_PRV_BD_FIREBI:
        return Tr("Servidor de Firebird");
    case INT_PRV_BD_OTRABD:
        return Tr("Base de datos Access o no identificado.");
    case INT_PRV_BD_MARIA:
        return Tr("Servidor de MariaDB");
    case INT_PRV_BD_MYSQL:
        return Tr("Servidor de MySQL");
    case INT_PRV_QZ_CLOUD:
        return Tr("Servidor de QZcloud");
    default:
        return {};
    }
}

QString FechaLog(const QDateTime &pFecha)
{
    return QLocale::c().toString(pFecha, QStringLiteral("dd/MM/yyyy hh:mm:ss ap"));
}

// Framed in asterisks, centred.
QString LineaBanner(const QString &pustTexto)
{
    const int ancho = INT_ANCHO_LOG - 2;
    const int izq = (ancho - int(pustTexto.size())) / 2;
    return QLatin1Char('*') + (QString(izq, QLatin1Char(' ')) + pustTexto).leftJustified(ancho, QLatin1Char(' '))
           + QLatin1Char('*');
}

// The statement's field type of a column read from a table's record.
TFieldType TipoCampo(const QSqlField &pCampo)
{
    switch (pCampo.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return ftWideString;
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFMTBcd;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        return ftUnknown;
    }
}

bool EsParametro(TFieldType pTipo)
{
    return pTipo == ftDate || pTipo == ftTime || pTipo == ftDateTime || pTipo == ftBlob;
}

QString SinBlancos(const QString &pustTexto)
{
    QString r = pustTexto;
    r.remove(QLatin1Char(' '));
    return r;
}
} // namespace

TdatModDatosAsistenteCrearBD::TdatModDatosAsistenteCrearBD(QObject *pOwner)
    : QObject(pOwner), datModDataQZ10C_ModAsist_CreaBD(std::make_unique<TdatModDataQZ10C>()),
      dtmmodDatosSvrAsistente(std::make_unique<TdtmmodDatosSvrAsistente>())
{
    FSistPadre = fQZ;
}

TdatModDatosAsistenteCrearBD::~TdatModDatosAsistenteCrearBD() = default;

void TdatModDatosAsistenteCrearBD::SetSistPadre(TTipoPadre pValor)
{
    FSistPadre = pValor;
    dtmmodDatosSvrAsistente->SetSistPadre(pValor);
    switch (pValor) {
    case fQZ:
    case fVrbQZ:
        // The previous generation's requests database has the main family's option names.
        ustNomTab = QStringLiteral("Options");
        ustNomGrp = QStringLiteral("Opt_Group");
        ustNomCve = QStringLiteral("Opt_Key");
        ustNomVal = QStringLiteral("Opt_Value");
        ustNomIdm = QStringLiteral("Id_Language");
        break;
    case fKEB:
    case fDWO:
    case fKlumar:
        ustNomTab = QStringLiteral("Opciones");
        ustNomGrp = QStringLiteral("GRUPO");
        ustNomCve = QStringLiteral("CLAVE");
        ustNomVal = QStringLiteral("VALOR");
        ustNomIdm.clear();
        break;
    default:
        break;
    }
}

std::unique_ptr<TfrmModDatos> TdatModDatosAsistenteCrearBD::NuevaConexion()
{
    auto m = std::make_unique<TfrmModDatos>();
    if (AlCrearConexion)
        AlCrearConexion(*m);
    return m;
}

void TdatModDatosAsistenteCrearBD::Log(bool pbLog, const QString &pustTexto)
{
    if (pbLog)
        AgregaLog(ustArchivoLog, pustTexto);
}

bool TdatModDatosAsistenteCrearBD::CreaBaseDatos(
    int pINTProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
    const QString &pUstContrasenia, bool pbAgregaInserts, bool pbLog, bool pbBDYaExiste, bool pbDesdeMigrar,
    bool pbBaseSolicitudes, const QString &ustNOMBRE_USUARIOS, const QString &ustCONTRASENA_USUARIOS,
    const QString &ustPREGUNTA_USUARIOS, const QString &ustRESPUESTA_USUARIOS, const QString &pustContraseniaEsquema)
{
    if (FSistPadre == fAdmin || FSistPadre == fActAut) {
        AdvMessage(this,
                   Tr("No es posible crear la base de datos: primero seleccione el sistema al que pertenecerá "
                      "(Mantenimiento, Inventario, Herramientas o Solicitudes)."),
                   itError);
        return false;
    }
    bool bolResultado = true;
    bool bolCreada = false;
    // Over an existing MariaDB/MySQL database the run owns only what its script makes.
    FbBDPrevia = pbBDYaExiste && MotorMy(pINTProveedor);
    FTablasCreadas.clear();
    const auto deshace = [&] {
        DeshacerConReporte(Tr("Se encontró un error en el proceso de creación de base de datos:\r\nSe intentará "
                              "deshacer los cambios realizados hasta el momento."),
                           pINTProveedor, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pbLog);
    };
    try {
        std::unique_ptr<TfrmModDatos> modDatos = NuevaConexion();
        QString ustError;
        {
            TCursorEspera cursor;
            TdtmmodDatosSvrAsistente &s = *dtmmodDatosSvrAsistente;
            const QString &srv = pUstNombreServidor, &bd = pUstNombreBD, &usr = pUstUsuario, &pw = pUstContrasenia;
            switch (pINTProveedor) {
            case INT_PRV_BD_SQLSRV:
                bolResultado = s.CreaSQLServer(srv, bd, usr, pw, ustError);
                break;
            case INT_PRV_BD_ORACLE:
                bolResultado = s.CreaOracle(srv, bd, usr, pw, ustError, pustContraseniaEsquema);
                break;
            case INT_PRV_BD_FIREBI:
                bolResultado = s.CreaFirebird(srv, bd, usr, pw, ustError);
                break;
            case INT_PRV_BD_MARIA:
                bolResultado = pbBDYaExiste ? s.cambiaCharSetMariaDB(srv, bd, usr, pw, ustError)
                                            : s.creaMariaDB(srv, bd, usr, pw, ustError);
                break;
            case INT_PRV_BD_MYSQL:
                bolResultado = pbBDYaExiste ? s.cambiaCharSetMySQL(srv, bd, usr, pw, ustError)
                                            : s.creaMySQL(srv, bd, usr, pw, ustError);
                break;
            case INT_PRV_QZ_CLOUD:
                bolResultado = pbBDYaExiste ? s.cambiaCharSetMySQL(srv, bd, usr, ConSufijo(pw), ustError)
                                            : s.creaMySQL(srv, bd, usr, ConSufijo(pw), ustError);
                break;
            default:
                bolResultado = false;
                ustError = Tr("El servidor de base de datos %1 no es válido.").arg(pINTProveedor);
                break;
            }
        }
        if (!bolResultado) {
            AdvMessage(this, Tr("No fue posible crear la base de datos debido a: \r\n%1.").arg(ustError), itError);
            Log(pbLog, ustError);
            return false;
        }
        bolCreada = true;
        {
            TCursorEspera cursor;
            const bool bolOracle = pINTProveedor == INT_PRV_BD_ORACLE;
            // Oracle: the schema user is named like the database.
            if (!modDatos->AbreConx(pUstNombreServidor, pUstNombreBD, bolOracle ? pUstNombreBD : pUstUsuario,
                                    bolOracle ? pustContraseniaEsquema : pUstContrasenia, pINTProveedor, ustError)) {
                AdvMessage(this, Tr("No fue posible conectarse a la base de datos debido a: \r\n%1.").arg(ustError),
                           itError);
                Log(pbLog, ustError);
                bolResultado = false;
            }
        }
        if (bolResultado) {
            TListaScript script;
            bool bolHayScript = ObtieneScriptNuevaBD(FSistPadre, pINTProveedor, pUstNombreBD, pbAgregaInserts,
                                                     script, pbDesdeMigrar, ustError);
            if (!ustError.isEmpty()) {
                AdvMessage(this, ustError, itError);
                Log(pbLog, ustError);
            }
            // The families without a database get no script: nothing to fill it with.
            bolHayScript = bolHayScript && !script.isEmpty();
            if (!bolHayScript) {
                bolResultado = false;
            } else {
                TCursorEspera cursor;
                TQZDataSet filtros = cdsFiltrosSP3();
                bolResultado = EjecutaScriptNuevaBD(
                    *modDatos, script, FSistPadre, filtros, this, [&](const QString &e) { Log(pbLog, e); },
                    [&](const QString &t) { FTablasCreadas.append(t); });
            }
        }
        // The database key option comes with the rows of the script.
        if (bolResultado && pbAgregaInserts && (FSistPadre == fQZ || FSistPadre == fKEB || FSistPadre == fDWO)) {
            QString tabla, condicion;
            if (FSistPadre == fQZ) {
                static const TTab_QZ t;
                static const TCampos_QZ c;
                tabla = t.GetNombreTablas(TTablasQZ::OPCION);
                condicion = FormatoSQL(QStringLiteral("WHERE %s = %s AND %s = %s AND %s = %s"),
                                       {c.GetNombreCampos(TCamposQZ::OPC_GRUPO), QuotedStr(QStringLiteral("GENERAL")),
                                        c.GetNombreCampos(TCamposQZ::OPC_LLAVE), QuotedStr(QStringLiteral("CVE_BD")),
                                        c.GetNombreCampos(TCamposQZ::ID_SIS_IDIOMA), QStringLiteral("2")});
            } else {
                static const TTab_Keb t;
                static const TCampos_Keb c;
                tabla = t.GetNombreTablas(TTablasKeb::OPCIONES_CONF);
                condicion = FormatoSQL(
                    QStringLiteral("WHERE %s = %s AND %s = %s AND %s = %s"),
                    {c.GetNombreCampos(TCamposKeb::GRUPO_OPCIONES_CONF), QuotedStr(QStringLiteral("GENERAL")),
                     c.GetNombreCampos(TCamposKeb::CVE_OPCIONES_CONF), QuotedStr(QStringLiteral("CVE_BD")),
                     c.GetNombreCampos(TCamposKeb::ID_SIS_IDIOMAS), QStringLiteral("2")});
            }
            TDBXReaderPtr r =
                modDatos->SelecSQL(FormatoSQL(QStringLiteral("SELECT * FROM %s %s"), {tabla, condicion}), ustError);
            if (!ustError.isEmpty())
                throw EQZError(ustError);
            if (!r || !r->Next())
                throw EQZError(Tr("No fue posible localizar el identificador de la base de datos"));
        }
        if (bolResultado && pbBaseSolicitudes) {
            static const TTab_Vrb t;
            static const TCampos_Vrb c;
            const QString sql = SQLUpdate(
                t.GetNombreTablas(TTablasVrb::USUARIOS),
                FormatoSQL(QStringLiteral("WHERE %s = 1"), {c.GetNombreCampos(TCamposVrb::ID_USUARIOS)}),
                {SQLSetUpdate(c.GetNombreCampos(TCamposVrb::NOMBRE_USUARIOS)),
                 SQLSetUpdate(c.GetNombreCampos(TCamposVrb::CONTRASENIA_USUARIOS)),
                 SQLSetUpdate(c.GetNombreCampos(TCamposVrb::PREGUNTA_USUARIOS)),
                 SQLSetUpdate(c.GetNombreCampos(TCamposVrb::RESPUESTA_USUARIOS))});
            modDatos->EjecutaSQL(sql, ustError,
                                 TArrValoresTiposDatos{{ustNOMBRE_USUARIOS, ftWideString},
                                                       {ustCONTRASENA_USUARIOS, ftWideString},
                                                       {ustPREGUNTA_USUARIOS, ftWideString},
                                                       {ustRESPUESTA_USUARIOS, ftWideString}});
            if (!ustError.isEmpty())
                throw EQZError(ustError);
        }
        modDatos.reset();
        if (!bolResultado && bolCreada)
            deshace();
    } catch (const std::exception &e) {
        Log(pbLog, QString::fromUtf8(e.what()));
        if (bolCreada)
            deshace();
        bolResultado = false;
    }
    return bolResultado;
}

void TdatModDatosAsistenteCrearBD::DeshacerConReporte(const QString &pustAviso, int pintProveedor,
                                                       const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                                       const QString &pUstUsuario, const QString &pUstContrasenia,
                                                       bool pbLog)
{
    AdvMessage(this, pustAviso, itInformation);
    QString ustError;
    {
        TCursorEspera cursor;
        DeshacerCambios(pintProveedor, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, ustError);
    }
    if (!ustError.isEmpty()) {
        const QString texto =
            Tr("No fue posible deshacer los cambios realizados en el servidor debido a:\r\n%1.").arg(ustError);
        AdvMessage(this, texto, itError);
        Log(pbLog, texto);
    } else {
        const QString texto = Tr("Se deshicieron correctamente los cambios realizados a la base de datos %1.")
                                  .arg(pUstNombreBD);
        AdvMessage(this, texto, itInformation);
        Log(pbLog, texto);
    }
}

bool TdatModDatosAsistenteCrearBD::EliminaBaseCreada(int pINTProveedor, const QString &pUstNombreServidor,
                                                     const QString &pUstNombreBD, const QString &pUstUsuario,
                                                     const QString &pUstContrasenia, bool pbBDYaExiste,
                                                     QString &pustError)
{
    FbBDPrevia = pbBDYaExiste && MotorMy(pINTProveedor);
    return DeshacerCambios(pINTProveedor, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError);
}

bool TdatModDatosAsistenteCrearBD::DeshacerCambios(int pintProveedor, const QString &pUstNombreServidor,
                                                    const QString &pUstNombreBD, const QString &pUstUsuario,
                                                    const QString &pUstContrasenia, QString &pustError)
{
    pustError.clear();
    try {
        if (FbBDPrevia)
            return DeshacerTablas(pintProveedor, pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia,
                                  pustError);
        TdtmmodDatosSvrAsistente &s = *dtmmodDatosSvrAsistente;
        switch (pintProveedor) {
        case INT_PRV_BD_SQLSRV:
            return s.DeshacerCambiosSQL(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError);
        case INT_PRV_BD_ORACLE:
            return s.DeshacerCambiosOracle(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError);
        case INT_PRV_BD_FIREBI:
            return s.DeshacerCambiosFirebird(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia,
                                             pustError);
        case INT_PRV_BD_MARIA:
            return s.DeshacerCambiosMariaDB(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia,
                                            pustError);
        case INT_PRV_BD_MYSQL:
            return s.DeshacerCambiosMySQL(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pustError);
        case INT_PRV_QZ_CLOUD:
            return s.DeshacerCambiosMySQL(pUstNombreServidor, pUstNombreBD, pUstUsuario, ConSufijo(pUstContrasenia),
                                          pustError);
        default:
            return false;
        }
    } catch (const std::exception &e) {
        pustError = QString::fromUtf8(e.what());
        return false;
    }
}

// Drops the tables of the last script run, last first, and leaves the rest of the database.
bool TdatModDatosAsistenteCrearBD::DeshacerTablas(int pintProveedor, const QString &pUstNombreServidor,
                                                   const QString &pUstNombreBD, const QString &pUstUsuario,
                                                   const QString &pUstContrasenia, QString &pustError)
{
    if (FTablasCreadas.isEmpty())
        return true;
    std::unique_ptr<TfrmModDatos> m = NuevaConexion();
    if (!m->AbreConx(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, pintProveedor, pustError))
        return false;
    // The script's foreign keys may point either way between its tables.
    m->EjecutaSQL(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"), pustError);
    if (!pustError.isEmpty())
        return false;
    QString ustPrimero;
    for (qsizetype i = FTablasCreadas.size() - 1; i >= 0; --i) {
        QString error;
        m->EjecutaSQL(QStringLiteral("DROP TABLE ") + FTablasCreadas.at(i), error);
        if (!error.isEmpty() && ustPrimero.isEmpty())
            ustPrimero = error;
        if (error.isEmpty())
            FTablasCreadas.removeAt(i);
    }
    QString error;
    m->EjecutaSQL(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"), error);
    pustError = ustPrimero;
    return pustError.isEmpty();
}

bool TdatModDatosAsistenteCrearBD::ExisteBaseDatos(int pINTProveedor, const QString &pUstNombreServidor,
                                                    const QString &pUstNombreBD, const QString &pUstUsuario,
                                                    const QString &pUstContrasenia)
{
    QString ustError;
    bool bolExiste = false;
    TdtmmodDatosSvrAsistente &s = *dtmmodDatosSvrAsistente;
    switch (pINTProveedor) {
    case INT_PRV_BD_SQLSRV:
        bolExiste = s.ExisteBDSQLServer(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, ustError);
        break;
    case INT_PRV_BD_ORACLE:
        bolExiste = s.ExisteBDOracle(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, ustError);
        break;
    case INT_PRV_BD_FIREBI:
        bolExiste = s.ExisteBDFirebird(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, ustError);
        break;
    case INT_PRV_BD_MARIA:
        bolExiste = s.ExisteBDMariaDB(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, ustError);
        break;
    case INT_PRV_BD_MYSQL:
        bolExiste = s.ExisteBDMySQL(pUstNombreServidor, pUstNombreBD, pUstUsuario, pUstContrasenia, ustError);
        break;
    case INT_PRV_QZ_CLOUD:
        bolExiste =
            s.ExisteBDMySQL(pUstNombreServidor, pUstNombreBD, pUstUsuario, ConSufijo(pUstContrasenia), ustError);
        break;
    default:
        return false;
    }
    if (!ustError.isEmpty())
        throw EQZError(ustError);
    return bolExiste;
}

bool TdatModDatosAsistenteCrearBD::ChecaEstructura(int pIntProveedor, const QString &pUstNombreServidor,
                                                    const QString &pUstNombreBD, const QString &pUstUsuario,
                                                    const QString &pUstContrasenia)
{
    try {
        return dtmmodDatosSvrAsistente->ChecaEstructura(FSistPadre, pIntProveedor, pUstNombreServidor, pUstNombreBD,
                                                        pUstUsuario, pUstContrasenia);
    } catch (const std::exception &e) {
        AdvMessage(this, QString::fromUtf8(e.what()), itError);
        return false;
    }
}

bool TdatModDatosAsistenteCrearBD::EsPosibleMigrarQZ()
{
    static const TTab_QZ t;
    return dtmmodDatosSvrAsistente->EsPosibleMigrar(t.GetNombreTablas(TTablasQZ::EQUIPO),
                                                    QStringLiteral("WHERE (ID_EQUIPO < 1000000)"));
}

bool TdatModDatosAsistenteCrearBD::EsPosibleMigrarKeb()
{
    static const TTab_Keb t;
    return dtmmodDatosSvrAsistente->EsPosibleMigrar(t.GetNombreTablas(TTablasKeb::CAT_REPUESTOS), {});
}

bool TdatModDatosAsistenteCrearBD::EsPosibleMigrarDwor()
{
    static const TTab_Keb t;
    return dtmmodDatosSvrAsistente->EsPosibleMigrar(t.GetNombreTablas(TTablasKeb::CAT_HERRAMIENTAS), {});
}

void TdatModDatosAsistenteCrearBD::AgregaLog(const QString &pUstNombreArchivo, const QString &pUstTextoInsertar)
{
    const auto falla = [&](const QString &pustMotivo) {
        return EQZError(Tr("No fue posible escribir en el archivo %1: %2").arg(pUstNombreArchivo, pustMotivo));
    };
    // The whole file is written again, so that a failed write leaves the lines it had.
    QByteArray previo;
    {
        QFile f(pUstNombreArchivo);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                throw falla(f.errorString());
            previo = f.readAll();
        }
    }
    QSaveFile f(pUstNombreArchivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(previo) != previo.size()
        || f.write((pUstTextoInsertar + QStringLiteral("\r\n")).toUtf8()) < 0 || !f.commit())
        throw falla(f.errorString());
}

namespace {
const QString GRUPO_FECHA_MIGRA = QStringLiteral("'GENERAL'");
const QString CLAVE_FECHA_MIGRA = QStringLiteral("'MigracionFechaUltimo'");

// Opens the old source; false when it has no connection string, EQZError when it does not open.
bool AbreOrigen(TdatModDataADO &pAdo, const TConnectionParams &pParams,
                const std::function<void(TdatModDataADO &, TConnectionParams &)> &pAlCrear)
{
    TConnectionParams params = pParams;
    if (pAlCrear)
        pAlCrear(pAdo, params);
    QString ustError;
    if (pAdo.Abre_BaseDatos(pAdo.AdoCn, params, ustError))
        return true;
    if (!ustError.isEmpty())
        throw EQZError(ustError);
    return false;
}
} // namespace

void TdatModDatosAsistenteCrearBD::InsertaFechaUltMigra(const TConnectionParams &pParams, TDateTime pdteFecha)
{
    TdatModDataADO ado;
    if (!AbreOrigen(ado, pParams, AlCrearDataADO))
        return;
    QString ustError;
    const QDate d = TDateTimeAQDate(pdteFecha);
    QString anio, mes, dia;
    RellenaCadena(QString::number(d.year()), QStringLiteral("0"), 4, lrIzquierda, anio);
    RellenaCadena(QString::number(d.month()), QStringLiteral("0"), 2, lrIzquierda, mes);
    RellenaCadena(QString::number(d.day()), QStringLiteral("0"), 2, lrIzquierda, dia);
    const QString fecha = QuotedStr(anio + mes + dia);
    const QString condicion =
        FormatoSQL(QStringLiteral("%s = %s and %s = %s"), {ustNomGrp, GRUPO_FECHA_MIGRA, ustNomCve, CLAVE_FECHA_MIGRA});
    // Statement errors are ignored (an Access source cannot be written).
    if (ado.ExiteRegistro(ustNomTab, ustNomVal, condicion)) {
        ado.EjecutaSQL(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %s Where %s = %s and %s = %s"),
                                  {ustNomTab, ustNomVal, fecha, ustNomGrp, GRUPO_FECHA_MIGRA, ustNomCve,
                                   CLAVE_FECHA_MIGRA}),
                       ustError);
        return;
    }
    switch (FSistPadre) {
    case fQZ:
        for (const char *idioma : {"EN", "ES", "FR", "IT", "PT"})
            ado.EjecutaSQL(FormatoSQL(QStringLiteral("INSERT INTO %s (%s, %s, %s, %s) VALUES (%s, %s, %s, %s)"),
                                      {ustNomTab, ustNomGrp, ustNomCve, ustNomIdm, ustNomVal, GRUPO_FECHA_MIGRA,
                                       CLAVE_FECHA_MIGRA, QuotedStr(QString::fromLatin1(idioma)), fecha}),
                           ustError);
        break;
    case fKEB:
    case fDWO:
        ado.EjecutaSQL(FormatoSQL(QStringLiteral("INSERT INTO %s (%s, %s, %s) VALUES (%s, %s, %s)"),
                                  {ustNomTab, ustNomGrp, ustNomCve, ustNomVal, GRUPO_FECHA_MIGRA, CLAVE_FECHA_MIGRA,
                                   fecha}),
                       ustError);
        break;
    default: break;
    }
}

TDateTime TdatModDatosAsistenteCrearBD::RecuperaFechaUltMigra(const TConnectionParams &pParams)
{
    TDateTime resultado = QDateATDateTime(QDate(1980, 1, 1));
    TdatModDataADO ado;
    // Of an Access file, only the options table is staged.
    ado.AsignaSoloTabla(ustNomTab);
    if (!AbreOrigen(ado, pParams, AlCrearDataADO))
        return resultado;
    QString condicion =
        FormatoSQL(QStringLiteral("%s = %s and %s = %s"), {ustNomGrp, GRUPO_FECHA_MIGRA, ustNomCve, CLAVE_FECHA_MIGRA});
    if (FSistPadre == fQZ)
        condicion = FormatoSQL(QStringLiteral("%s = %s and %s = %s and %s = %s"),
                               {ustNomGrp, GRUPO_FECHA_MIGRA, ustNomCve, CLAVE_FECHA_MIGRA, ustNomIdm,
                                QStringLiteral("'ES'")});
    try {
        const QString valor = ado.GetValor(ustNomTab, ustNomVal, condicion).toString().trimmed();
        if (!valor.isEmpty()) {
            const QDate d(valor.mid(0, 4).toInt(), valor.mid(4, 2).toInt(), valor.mid(6, 2).toInt());
            if (valor.size() != 8 || !d.isValid())
                throw EQZError(Tr("\"%1\" no es una fecha válida.").arg(valor));
            resultado = QDateATDateTime(d);
        }
    } catch (const EQZError &e) {
        if (e.Mensaje() != QCoreApplication::translate("TfrmModDatos", "No se encontró el registro solicitado en la base de datos."))
            throw;
    }
    return resultado;
}

QString TdatModDatosAsistenteCrearBD::MuestraNombrePC()
{
    QString ustNombre;
    NombreEquipoPC(ustNombre);
    return ustNombre;
}

bool TdatModDatosAsistenteCrearBD::VerificaConexionQZ10C() { return datModDataQZ10C_ModAsist_CreaBD->Abierto(); }

QString TdatModDatosAsistenteCrearBD::ArmaEncabezadoLog(int pintMotorOrigen, const QString &pustBDOrigen,
                                                         int pintMotorDestino, const QString &pustBDDestino,
                                                         const QDateTime &pInicio) const
{
    return ArmaEncabezadoLog(FSistPadre, pintMotorOrigen, pustBDOrigen, pintMotorDestino, pustBDDestino, pInicio);
}

QString TdatModDatosAsistenteCrearBD::ArmaEncabezadoLog(TTipoPadre pFamilia, int pintMotorOrigen,
                                                         const QString &pustBDOrigen, int pintMotorDestino,
                                                         const QString &pustBDDestino, const QDateTime &pInicio)
{
    const QStringList banner = {QString(),        QStringLiteral("QZSOFTWARE"), QString(),
                                QStringLiteral("QZ ver.10"), QString(), Tr("Bitácora de migración de datos"),
                                QString()};
    QStringList l;
    for (const QString &b : banner)
        l << LineaBanner(b);
    l << QString(INT_ANCHO_LOG, QLatin1Char(' ')) << QString(INT_ANCHO_LOG, QLatin1Char('-'))
      << Tr("   Iniciado: %1.").arg(FechaLog(pInicio)) << Tr("   Programa: %1.").arg(TextoPrograma(pFamilia))
      << Tr("Descripción: Migración de datos de %1 ").arg(TextoMotor(pintMotorOrigen))
      << QString(13, QLatin1Char(' ')) + Tr("hacia %1.").arg(TextoMotor(pintMotorDestino))
      << Tr(" BD. Origen: %1").arg(pustBDOrigen) << Tr("BD. Destino: %1.").arg(pustBDDestino)
      << QString(INT_ANCHO_LOG, QLatin1Char('-')) << QString() << QString();
    return l.join(QStringLiteral("\r\n"));
}

QString TdatModDatosAsistenteCrearBD::ArmaPieLog(const QDateTime &pInicio, const QDateTime &pFin) const
{
    return ArmaPieLog(FSistPadre, pInicio, pFin);
}

QString TdatModDatosAsistenteCrearBD::ArmaPieLog(TTipoPadre pFamilia, const QDateTime &pInicio, const QDateTime &pFin)
{
    // The elapsed time as a time of day: hours, minutes, seconds and the milliseconds unpadded.
    const qint64 ms = qMax<qint64>(0, pInicio.msecsTo(pFin)) % (24LL * 3600 * 1000);
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(ms));
    const QString transcurrido = t.toString(QStringLiteral("hhmmss")) + QString::number(t.msec()) + QLatin1Char('_');
    return QStringList{QString(INT_ANCHO_LOG, QLatin1Char('-')),
                       Tr("Completado: QZSOFTWARE %1").arg(transcurrido + TextoPrograma(pFamilia)),
                       Tr("Finalizado: %1").arg(FechaLog(pFin)), QString(INT_ANCHO_LOG, QLatin1Char('-'))}
        .join(QStringLiteral("\r\n"));
}

namespace {
// The first column of each row of the engine's table list, trimmed.
QStringList ListaTablas(TfrmModDatos &pModDatos, int pintProveedor, QString &pustError)
{
    TDBXReaderPtr r;
    QStringList l;
    if (!pModDatos.SelecSQL2(pModDatos.SQLRecuperarTablas(pintProveedor), r, pustError))
        return l;
    while (r && r->Next())
        l << r->Valor(0).toString().trimmed();
    return l;
}

QString BuscaTablaDestino(const QStringList &pDestino, const QString &pustTabla)
{
    const QString buscada = SinBlancos(pustTabla);
    for (const QString &t : pDestino)
        if (SinBlancos(t).compare(buscada, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

void Escribe(QLabel *pEtiqueta, const QString &pustTexto)
{
    if (pEtiqueta)
        pEtiqueta->setText(pustTexto);
}

void Progreso(QProgressBar *pBarra, int pintValor, int pintMaximo = -1)
{
    if (!pBarra)
        return;
    if (pintMaximo >= 0)
        pBarra->setRange(0, pintMaximo);
    pBarra->setValue(pintValor);
}
} // namespace

bool TdatModDatosAsistenteCrearBD::ConvierteBaseDatos(
    const TTipoDatosAsistente &pDatosDestino, const TTipoDatosAsistente &pDatosBaseOrigen, QLabel *pLblConvertirA,
    QLabel *pLblConvPorTabla, QLabel *, QLabel *, QLabel *, QLabel *, QAction *, QAction *, QAction *, QProgressBar *,
    QProgressBar *, QProgressBar *pPgbConvierte, QProgressBar *pPgbConvPorTabla)
{
    const QDateTime inicio = Ahora();
    ustArchivoLog = QDir(FRutaLog).filePath(
        QStringLiteral("Migra_%1.log").arg(QLocale::c().toString(inicio, QStringLiteral("yyMMdd_HHmmsszzz"))));
    bCanceladoPorUsuario = false;
    const TTipoDatosAsistente &d = pDatosDestino;
    const TTipoDatosAsistente &o = pDatosBaseOrigen;
    bool bolCreada = false;
    bool bolResultado = false;
    const auto deshace = [&] {
        DeshacerConReporte(Tr("Se encontró un error en el proceso de conversión de la base de datos %1:\r\nSe "
                              "intentará deshacer los cambios realizados hasta el momento.")
                               .arg(d.ustNombreBD),
                           d.intServidor, d.ustNombreServidor, d.ustNombreBD, d.ustUsuario, d.ustContrasenia, true);
    };
    const auto paso = [&](const QString &pustTexto) {
        AgregaLog(ustArchivoLog, pustTexto);
        Escribe(pLblConvertirA, pustTexto);
    };
    try {
        AgregaLog(ustArchivoLog,
                  ArmaEncabezadoLog(o.intServidor, o.ustNombreBD, d.intServidor, d.ustNombreBD, inicio));
        AgregaLog(ustArchivoLog, QString());
        AgregaLog(ustArchivoLog, Tr("Paso 1 de 5: Creando estructura de la base de datos destino."));
        const bool bolExiste = d.intServidor == INT_PRV_BD_MARIA || d.intServidor == INT_PRV_BD_MYSQL;
        bolCreada = CreaBaseDatos(d.intServidor, d.ustNombreServidor, d.ustNombreBD, d.ustUsuario, d.ustContrasenia,
                                  false, true, bolExiste, false, false, {}, {}, {}, {}, d.ustContrasenia);
        if (!bolCreada)
            return false;
        paso(Tr("Paso 2 de 5: Terminó con éxito la creación de la estructura de la base de datos destino."));
        paso(Tr("Paso 3 de 5: Inicio de la migración de los datos."));

        std::unique_ptr<TfrmModDatos> origen = NuevaConexion();
        std::unique_ptr<TfrmModDatos> destino = NuevaConexion();
        const auto abre = [&](TfrmModDatos &m, const TTipoDatosAsistente &p) {
            const bool bolOracle = p.intServidor == INT_PRV_BD_ORACLE;
            QString error;
            if (m.AbreConx(p.ustNombreServidor, p.ustNombreBD, bolOracle ? p.ustNombreBD : p.ustUsuario,
                           p.ustContrasenia, p.intServidor, error))
                return true;
            AdvMessage(this, Tr("No fue posible conectarse a la base de datos debido a: \r\n%1.").arg(error), itError);
            AgregaLog(ustArchivoLog, error);
            return false;
        };
        bool bolCopia = abre(*origen, o) && abre(*destino, d);
        QStringList tablasOrigen, tablasDestino;
        if (bolCopia) {
            QString error;
            tablasOrigen = ListaTablas(*origen, o.intServidor, error);
            if (error.isEmpty())
                tablasDestino = ListaTablas(*destino, d.intServidor, error);
            if (!error.isEmpty())
                AgregaLog(ustArchivoLog, error);
            bolCopia = error.isEmpty() && !tablasOrigen.isEmpty() && !tablasDestino.isEmpty();
        }
        const auto cancelada = [&] {
            QCoreApplication::processEvents();
            if (bCanceladoPorUsuario)
                throw EQZError(Tr("Operación cancelada por el usuario."));
        };
        Progreso(pPgbConvierte, 0, int(tablasOrigen.size()));
        for (qsizetype i = 0; bolCopia && i < tablasOrigen.size(); ++i) {
            const QString &tabla = tablasOrigen.at(i);
            Escribe(pLblConvPorTabla, Tr("Convirtiendo la tabla %1/%2").arg(i + 1).arg(tablasOrigen.size()));
            cancelada();
            const QString tablaDestino = BuscaTablaDestino(tablasDestino, tabla);
            if (tablaDestino.isEmpty()) {
                AgregaLog(ustArchivoLog, Tr("La tabla %1 no existe en la base de datos destino.").arg(tabla));
                Progreso(pPgbConvierte, int(i + 1));
                continue;
            }
            AgregaLog(ustArchivoLog, Tr("     Migrando la tabla %1...").arg(tabla));
            const QString noCopiada = Tr("La tabla %1 no se pudo copiar en la base de datos destino.").arg(tabla);
            QString error;
            TDBXReaderPtr filas;
            if (!origen->SelecSQL2(QStringLiteral("select * from ") + tabla, filas, error))
                throw EQZError(error);
            const QSqlRecord registro = destino->CurrConnection().record(tablaDestino);
            QStringList comunes;
            TArrValoresTiposDatos tipos;
            QList<int> indices;
            for (int c = 0; c < filas->ColumnCount(); ++c) {
                const QString campo = filas->ColumnName(c).trimmed();
                int k = -1;
                for (int j = 0; j < registro.count() && k < 0; ++j)
                    if (registro.fieldName(j).trimmed() == campo)
                        k = j;
                if (k < 0) {
                    AgregaLog(ustArchivoLog,
                              Tr("El campo %1 de la tabla %2 no se encontró en la tabla destino.").arg(campo, tabla));
                    continue;
                }
                comunes << registro.fieldName(k).trimmed();
                tipos.append({QVariant(), TipoCampo(registro.field(k))});
                indices << c;
            }
            if (comunes.size() < registro.count()) {
                AgregaLog(ustArchivoLog, Tr("Faltan campos en la tabla origen %1.").arg(tabla));
                AgregaLog(ustArchivoLog, noCopiada);
                bolCopia = false;
                break;
            }
            QList<QVariantList> lista;
            while (filas->Next()) {
                QVariantList f;
                for (int c : indices)
                    f << filas->Valor(c);
                lista << f;
            }
            int intFila = 0;
            Progreso(pPgbConvPorTabla, 0, int(lista.size()));
            for (const QVariantList &fila : lista) {
                TArrValoresTiposDatos valores = tipos;
                TArrValoresTiposDatos parametros;
                for (int c = 0; c < indices.size(); ++c) {
                    QVariant v = fila.at(c);
                    if (valores[c].Tipo == ftFMTBcd && v.typeId() == QMetaType::Bool)
                        v = v.toBool() ? 1 : 0;
                    valores[c].Valor = v;
                    if (EsParametro(valores[c].Tipo) && !v.isNull())
                        parametros.append(valores[c]);
                }
                const QString sql = SQLInsertValores(tablaDestino, comunes, valores);
                if (sql.isEmpty()) {
                    AgregaLog(ustArchivoLog, noCopiada);
                    bolCopia = false;
                    break;
                }
                destino->EjecutaSQL(sql, error, parametros);
                if (!error.isEmpty()) {
                    AgregaLog(ustArchivoLog, error);
                    AgregaLog(ustArchivoLog, noCopiada);
                    bolCopia = false;
                    break;
                }
                Progreso(pPgbConvPorTabla, ++intFila);
                cancelada();
            }
            Progreso(pPgbConvierte, int(i + 1));
        }
        bolResultado = bolCopia;
        if (bolResultado) {
            paso(Tr("Paso 4 de 5: Terminó con éxito la migración de los datos."));
            ustPieLog = ArmaPieLog(inicio, Ahora());
        } else {
            origen.reset();
            destino.reset();
            deshace();
        }
    } catch (const std::exception &e) {
        try {
            AgregaLog(ustArchivoLog, QString::fromUtf8(e.what()));
        } catch (const EQZError &) {
        }
        if (bolCreada)
            deshace();
        bolResultado = false;
    }
    return bolResultado;
}

bool TdatModDatosAsistenteCrearBD::MigrarBaseDatos(const TConnectionParams &pParams, TTipoCreaConvierte pCreaConvierte)
{
    TMigraBaseDatos run;
    FbLigadaKeb = false;
    run.SetDatosSvrAsistente(dtmmodDatosSvrAsistente.get());
    run.SetbSoloCatalogosM(bSoloCatalogos);
    // Oracle: the schema user is named like the database, whose name is the server's;
    // the password stays the schema user's one the caller gave.
    if (cnxActual.intProveBaseDatos == INT_PRV_BD_ORACLE) {
        cnxActual.ustUsuarioBD = cnxActual.ustNombreBaseDatos;
        cnxActual.ustNombreBaseDatos = cnxActual.ustNombreServidor;
    }
    run.SetconActual(cnxActual);
    run.SetTipoPadre(FSistPadre);
    QString ustError;
    dtmmodDatosSvrAsistente->frmModDatos->AbreConx(cnxActual.ustNombreServidor, cnxActual.ustNombreBaseDatos,
                                                   cnxActual.ustUsuarioBD, cnxActual.ustContraseniaBD,
                                                   cnxActual.intProveBaseDatos, ustError);
    if (!ustError.isEmpty())
        return false;
    switch (pCreaConvierte) {
    case fMigraKEB:
        run.SetSistemaOrigen(soKEB2);
        break;
    case fMigraDWO:
        run.SetSistemaOrigen(soDWOR1);
        break;
    case fMigraVRB:
        run.SetSistemaOrigen(soVRB9);
        break;
    default:
        run.SetSistemaOrigen(soQZ9);
        break;
    }
    run.SetcdsRelacionID(&cdsRelacionIDs);
    run.OnMuestraProgresoGeneral = OnMuestraProgresoGeneral;
    run.OnMuestraProgresoPorCiclo = OnMuestraProgresoPorCiclo;
    run.OnSetMaxProgresoGeneral = OnSetMaxProgresoGeneral;
    run.SetADOConParams(pParams);
    run.SetRutaArchivoLog(FRutaLog);
    if (AlCrearMigracion)
        AlCrearMigracion(run);
    const bool bolResultado = run.Ejecutar();
    if (bolResultado)
        FbLigadaKeb = run.bLigadaKeb();
    return bolResultado;
}

