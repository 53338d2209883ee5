#include "modDatosSvrLogIN.h"
#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <cmath>
#include <memory>
#include "QZError.h"
#include "grFuncSQL.h"
#include "modConstKEB.h"
#include "modDatos.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"

namespace {

std::function<void(QString &, QString &)> gFuenteEquipo;

QString TextoSinConexionBD()
{
    return QCoreApplication::translate("TdtmModDatosSvrLogIN", "No se ha podido realizar la conexión a la base de datos.");
}

// The access's own connection module, open, or EQZError.
std::unique_ptr<TfrmModDatos> AbreModulo(const QString &pustNombreServidor, const QString &pustNombreBD,
                                         const QString &pustUsuario, const QString &pustContrasenia,
                                         int pintCveProveedor)
{
    auto modulo = std::make_unique<TfrmModDatos>();
    QString ustError;
    if (!modulo->AbreConx(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor, ustError))
        throw EQZError(TextoSinConexionBD());
    return modulo;
}

void LimpiaClientDataSet(TDBXReaderPtr &pDatos) { pDatos.reset(); }

// The whole result in memory, so that further queries do not end it.
TDBXReaderPtr Lee(TfrmModDatos &pModulo, const QString &pustSQL)
{
    TDBXReaderPtr datos;
    QString ustError;
    if (!pModulo.SelecSQL2(pustSQL, datos, ustError) || !datos)
        throw EQZError(ustError.isEmpty() ? TextoSinConexionBD() : ustError);
    return datos;
}

void Ejecuta(TfrmModDatos &pModulo, const QString &pustSQL, const TArrValoresTiposDatos &pValores)
{
    QString ustError;
    if (!pModulo.EjecutaSQL(pustSQL, ustError, pValores))
        throw EQZError(ustError);
}

// Ids, types and flags: whole numbers, an empty value counts as 0.
qint64 Entero(const QVariant &pValor)
{
    if (!pValor.isValid() || pValor.isNull())
        return 0;
    switch (pValor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return pValor.toLongLong();
    default:
        break;
    }
    bool bolBien = false;
    const double dblValor = (pValor.typeId() == QMetaType::QByteArray ? QString::fromUtf8(pValor.toByteArray())
                                                                      : pValor.toString())
                                .trimmed()
                                .toDouble(&bolBien);
    return bolBien ? qint64(std::trunc(dblValor)) : 0;
}

QString Texto(const QVariant &pValor)
{
    if (pValor.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(pValor.toByteArray());
    return pValor.toString();
}

// A date read back; FECHA_VACIA for none.
TDateTime Fecha(const QVariant &pValor)
{
    if (!pValor.isValid() || pValor.isNull())
        return FECHA_VACIA;
    QDateTime dtValor;
    if (pValor.typeId() == QMetaType::QDate)
        dtValor = QDateTime(pValor.toDate(), QTime(0, 0));
    else if (pValor.typeId() == QMetaType::QDateTime)
        dtValor = pValor.toDateTime();
    else
        dtValor = QDateTime::fromString(Texto(pValor).trimmed(), Qt::ISODate);
    return dtValor.isValid() ? QDateTimeATDateTime(dtValor) : FECHA_VACIA;
}

// Greatest value of a date column, as "SELECT MAX(c) AS c FROM t".
TDateTime MaximaFecha(TfrmModDatos &pModulo, const QString &pustTabla, const QString &pustCampo)
{
    TDBXReaderPtr datos = Lee(pModulo, QStringLiteral("SELECT MAX(") + pustCampo + QStringLiteral(") AS ") + pustCampo
                                           + QStringLiteral(" FROM ") + pustTabla);
    const TDateTime dtFecha = datos->Next() ? Fecha(datos->Valor(0)) : FECHA_VACIA;
    LimpiaClientDataSet(datos);
    return dtFecha;
}

// A text parameter; the empty text is written as null.
TValoresTiposDatos ParamTexto(const QString &pustValor)
{
    return {pustValor.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(pustValor), ftString};
}

void RevisaCatalogosQZ()
{
    if (!gTablasQZ || !gCamposQZ)
        throw EQZError(QStringLiteral("Catálogos QZ no asignados."));
}

void RevisaCatalogosKeb()
{
    if (!gTablasKeb || !gCamposKeb)
        throw EQZError(QStringLiteral("Catálogos KEB no asignados."));
}

void RevisaCatalogosVrb()
{
    if (!gTablasVrb || !gCamposVrb)
        throw EQZError(QStringLiteral("Catálogos VRB no asignados."));
}

QString CampoQZ(TCamposQZ pCampo) { return gCamposQZ->GetNombreCampos(pCampo); }
QString CampoKeb(TCamposKeb pCampo) { return gCamposKeb->GetNombreCampos(pCampo); }
QString CampoVrb(TCamposVrb pCampo) { return gCamposVrb->GetNombreCampos(pCampo); }

// Sets the session columns of a main-family user row.
void GrabaSesion(TfrmModDatos &pModulo, qint64 pintIdUsuario, const QString &pustEquipo, const QString &pustIP)
{
    const QString ustSQL = SQLUpdate(gTablasQZ->GetNombreTablas(TTablasQZ::USUARIOS),
                                     QStringLiteral("WHERE ") + CampoQZ(TCamposQZ::ID_USUARIOS)
                                         + QStringLiteral(" = ") + QString::number(pintIdUsuario),
                                     {SQLSetUpdate(CampoQZ(TCamposQZ::SESION_ACTIVA)),
                                      SQLSetUpdate(CampoQZ(TCamposQZ::NOM_EQUIPO_USUARIOS)),
                                      SQLSetUpdate(CampoQZ(TCamposQZ::IP_EQUIPO_USUARIOS))});
    Ejecuta(pModulo, ustSQL, {{1, ftFMTBcd}, ParamTexto(pustEquipo), ParamTexto(pustIP)});
}

void bloqueaUsuarioDefault(TfrmModDatos &pModulo, const QString &pustEquipo, const QString &pustIP)
{
    GrabaSesion(pModulo, 2, pustEquipo, pustIP);
}

// Whether the warehouse has been deactivated.
bool UsrAsigAlmBaja(TfrmModDatos &pModulo, qint64 pintIdAlmacen)
{
    const QString ustCampo = CampoKeb(TCamposKeb::ALMACEN_ACTIVO);
    const QString ustId = CampoKeb(TCamposKeb::ID_CAT_ALMACENES);
    TDBXReaderPtr datos = Lee(pModulo, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 AND %5 = %6")
                                           .arg(ustCampo, gTablasKeb->GetNombreTablas(TTablasKeb::CAT_ALMACENES), ustId)
                                           .arg(pintIdAlmacen)
                                           .arg(ustCampo)
                                           .arg(0));
    const bool bolBaja = datos->Next();
    LimpiaClientDataSet(datos);
    return bolBaja;
}

struct TListasUsuarios
{
    QStringList &Nombres, &IDs, &Contrasenias, &EsAdmin, &Preguntas, &Respuestas;

    void Agrega(const QString &pustNombre, qint64 pintId, bool pbolAdmin, const QString &pustPregunta)
    {
        Nombres.append(pustNombre.trimmed());
        IDs.append(QString::number(pintId));
        Contrasenias.append(QString());
        EsAdmin.append(pbolAdmin ? QStringLiteral("1") : QStringLiteral("0"));
        Preguntas.append(pustPregunta.trimmed());
        Respuestas.append(QString());
    }
};

// Inventory and tools share one schema and one reading.
bool ManejaUsuariosInventario(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                              const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                              TListasUsuarios pListas, QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo,
                              QString &pustUsuADMINQZ, QString &pustPassADMINQZ, bool &pUsuarioDefault)
{
    pustPassADMINQZ.clear();
    return QZCapturaError(pustError, [&] {
        RevisaCatalogosKeb();
        auto modulo = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
        TDBXReaderPtr datos = Lee(*modulo, QStringLiteral("SELECT * FROM ")
                                               + gTablasKeb->GetNombreTablas(TTablasKeb::USUARIOS)
                                               + QStringLiteral(" ORDER BY ") + CampoKeb(TCamposKeb::NOMBRE_USUARIOS));
        while (datos->Next()) {
            const qint64 intId = Entero(datos->Valor(CampoKeb(TCamposKeb::ID_USUARIOS)));
            const QString ustNombre = Texto(datos->Valor(CampoKeb(TCamposKeb::NOMBRE_USUARIOS)));
            if (Entero(datos->Valor(CampoKeb(TCamposKeb::ID_SIS_TIPOS_USUARIO))) == 2) {
                pListas.Agrega(ustNombre, intId, Entero(datos->Valor(CampoKeb(TCamposKeb::ES_USUARIO_ADMIN))) == 1,
                               Texto(datos->Valor(CampoKeb(TCamposKeb::PREGUNTA_USUARIOS))));
                const qint64 intAlmacen = Entero(datos->Valor(CampoKeb(TCamposKeb::ID_CAT_ALMACENES)));
                pstlUsrAsigAlmBaja.append(intAlmacen >= 1 && UsrAsigAlmBaja(*modulo, intAlmacen) ? QStringLiteral("1")
                                                                                                   : QStringLiteral("0"));
            } else if (intId == 1) {
                pustUsuADMINQZ = ustNombre.trimmed();
            } else if (intId == 2) {
                pUsuarioDefault = true;
            }
        }
        LimpiaClientDataSet(datos);
        const TDateTime dtInicial = MaximaFecha(*modulo, gTablasKeb->GetNombreTablas(TTablasKeb::KARDEX_RPTOS_DWOR),
                                                CampoKeb(TCamposKeb::FECHA_INICIAL));
        if (!EsFechaVacia(dtInicial))
            pFechaTrabajo = DiaTDateTime(dtInicial);
    });
}


// Where a family keeps its users' passwords and answers.
struct TTablaUsuarios
{
    QString ustTabla, ustId, ustContrasenia, ustRespuesta, ustFiltro;
    int intLongitud = 0;
};

TTablaUsuarios TablaUsuarios(TTipoPadre pSistPadre)
{
    TTablaUsuarios t;
    switch (pSistPadre) {
    case fQZ:
        RevisaCatalogosQZ();
        t = {gTablasQZ->GetNombreTablas(TTablasQZ::USUARIOS), CampoQZ(TCamposQZ::ID_USUARIOS),
             CampoQZ(TCamposQZ::CONTRASENA_USUARIOS), CampoQZ(TCamposQZ::RESPUESTA_USUARIOS), QString(),
             ARR_LONG_CAMPOS_QZ[TCamposQZ::CONTRASENA_USUARIOS]};
        break;
    case fKEB:
    case fDWO:
        RevisaCatalogosKeb();
        t = {gTablasKeb->GetNombreTablas(TTablasKeb::USUARIOS), CampoKeb(TCamposKeb::ID_USUARIOS),
             CampoKeb(TCamposKeb::CONTRASENIA_USUARIOS), CampoKeb(TCamposKeb::RESPUESTA_USUARIOS), QString(),
             ARR_LONG_CAMPOS_KEB[TCamposKeb::CONTRASENIA_USUARIOS]};
        break;
    case fVrbQZ:
    case fKlumar:
        RevisaCatalogosVrb();
        // One row per language; the loader lists the Spanish ones.
        t = {gTablasVrb->GetNombreTablas(TTablasVrb::USUARIOS), CampoVrb(TCamposVrb::ID_USUARIOS),
             CampoVrb(TCamposVrb::CONTRASENIA_USUARIOS), CampoVrb(TCamposVrb::RESPUESTA_USUARIOS),
             QStringLiteral(" AND ") + CampoVrb(TCamposVrb::ID_SIS_IDIOMAS) + QStringLiteral(" = 2"),
             ARR_LONG_CAMPOS_VRB[TCamposVrb::CONTRASENIA_USUARIOS]};
        break;
    default:
        throw EQZError(QCoreApplication::translate("TdtmModDatosSvrLogIN", "La familia no tiene usuarios."));
    }
    return t;
}

// One column of the user's row; false when the user is not there.
bool LeeColumnaUsuario(TfrmModDatos &pModulo, const TTablaUsuarios &pTabla, const QString &pustCampo,
                       qint64 pintIdUsuario, QString &pustValor)
{
    TDBXReaderPtr datos = Lee(pModulo, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4%5")
                                           .arg(pustCampo, pTabla.ustTabla, pTabla.ustId)
                                           .arg(pintIdUsuario)
                                           .arg(pTabla.ustFiltro));
    const bool bolHay = datos->Next();
    if (bolHay)
        pustValor = Texto(datos->Valor(0));
    LimpiaClientDataSet(datos);
    return bolHay;
}

} // namespace

TdtmModDatosSvrLogIN::TdtmModDatosSvrLogIN(QObject *pOwner) : QObject(pOwner) {}

void TdtmModDatosSvrLogIN::AsignaEquipoLocal(std::function<void(QString &, QString &)> pFuente)
{
    gFuenteEquipo = std::move(pFuente);
}

void TdtmModDatosSvrLogIN::recuperaIpLocal(QString &pustNombreEquipo, QString &pustIP)
{
    pustNombreEquipo.clear();
    pustIP.clear();
    if (gFuenteEquipo) {
        gFuenteEquipo(pustNombreEquipo, pustIP);
        return;
    }
    pustNombreEquipo = QHostInfo::localHostName().left(100);
    // The host name resolves to 127.0.1.1 on Debian: the address comes from the interfaces.
    quint32 intMenor = 0;
    for (const QNetworkInterface &interfaz : QNetworkInterface::allInterfaces()) {
        const auto banderas = interfaz.flags();
        if (!banderas.testFlag(QNetworkInterface::IsUp) || banderas.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entrada : interfaz.addressEntries()) {
            const QHostAddress &direccion = entrada.ip();
            if (direccion.protocol() != QAbstractSocket::IPv4Protocol || direccion.isLoopback())
                continue;
            const quint32 intDireccion = direccion.toIPv4Address();
            if (intMenor == 0 || intDireccion < intMenor)
                intMenor = intDireccion;
        }
    }
    if (intMenor != 0)
        pustIP = QHostAddress(intMenor).toString();
}

bool TdtmModDatosSvrLogIN::ManejaUsuariosQZ(
    const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
    const QString &pustContrasenia, int pintCveProveedor, QString &pustError, QStringList &pstlNombreUsuarios,
    QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias, QStringList &pstlEsAdmin, QStringList &pstlPreguntas,
    QStringList &pstlRespuestas, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ, QString &pustPassADMINQZ,
    bool &pUsuarioDefault, bool &UsuarioDefaultActivo, QString &pustUsuarioDefaultEqu, QString &pustUsuarioDefaultIp)
{
    TListasUsuarios listas{pstlNombreUsuarios, pstlIDsUsuarios, pstlContrasenias,
                           pstlEsAdmin,        pstlPreguntas,   pstlRespuestas};
    pustPassADMINQZ.clear();
    return QZCapturaError(pustError, [&] {
        RevisaCatalogosQZ();
        auto modulo = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
        TDBXReaderPtr datos = Lee(*modulo, QStringLiteral("SELECT * FROM ")
                                               + gTablasQZ->GetNombreTablas(TTablasQZ::USUARIOS)
                                               + QStringLiteral(" ORDER BY ") + CampoQZ(TCamposQZ::NOMBRE_USUARIOS));
        bool bolHayUsuarios = false, bolHayDefault = false;
        QString ustEquipo, ustIP;
        while (datos->Next()) {
            const qint64 intId = Entero(datos->Valor(CampoQZ(TCamposQZ::ID_USUARIOS)));
            const QString ustNombre = Texto(datos->Valor(CampoQZ(TCamposQZ::NOMBRE_USUARIOS)));
            if (Entero(datos->Valor(CampoQZ(TCamposQZ::ID_SIS_TIPOS_USUARIO))) == 2) {
                listas.Agrega(ustNombre, intId, Entero(datos->Valor(CampoQZ(TCamposQZ::ES_USUARIO_ADMIN))) == 1,
                              Texto(datos->Valor(CampoQZ(TCamposQZ::PREGUNTA_USUARIOS))));
                bolHayUsuarios = true;
            } else if (intId == 1) {
                pustUsuADMINQZ = ustNombre.trimmed();
            } else if (intId == 2) {
                pUsuarioDefault = true;
                bolHayDefault = true;
                recuperaIpLocal(ustEquipo, ustIP);
                if (Entero(datos->Valor(CampoQZ(TCamposQZ::SESION_ACTIVA))) == 1) {
                    const QString ustSuEquipo = Texto(datos->Valor(CampoQZ(TCamposQZ::NOM_EQUIPO_USUARIOS))).trimmed();
                    const QString ustSuIP = Texto(datos->Valor(CampoQZ(TCamposQZ::IP_EQUIPO_USUARIOS))).trimmed();
                    if (ustSuEquipo != ustEquipo || ustSuIP != ustIP) {
                        UsuarioDefaultActivo = true;
                        pustUsuarioDefaultEqu = ustSuEquipo;
                        pustUsuarioDefaultIp = ustSuIP;
                    }
                } else {
                    UsuarioDefaultActivo = false;
                }
            }
        }
        LimpiaClientDataSet(datos);
        if (!bolHayUsuarios && bolHayDefault)
            bloqueaUsuarioDefault(*modulo, ustEquipo, ustIP);

        const QString ustOT = gTablasQZ->GetNombreTablas(TTablasQZ::OT_MASTER);
        const TDateTime dtCreada = MaximaFecha(*modulo, ustOT, CampoQZ(TCamposQZ::FC_CREADA));
        if (!EsFechaVacia(dtCreada))
            pFechaTrabajo = DiaTDateTime(dtCreada);
        const TDateTime dtMayores[2] = {
            MaximaFecha(*modulo, ustOT, CampoQZ(TCamposQZ::FC_CIERRE)),
            MaximaFecha(*modulo, gTablasQZ->GetNombreTablas(TTablasQZ::LECTURA), CampoQZ(TCamposQZ::FC_LECT))};
        for (TDateTime dtMayor : dtMayores)
            if (!EsFechaVacia(dtMayor) && DiaTDateTime(dtMayor) > DiaTDateTime(pFechaTrabajo))
                pFechaTrabajo = DiaTDateTime(dtMayor);
    });
}

bool TdtmModDatosSvrLogIN::ManejaUsuariosVRB(const QString &pustNombreServidor, const QString &pustNombreBD,
                                             const QString &pustUsuario, const QString &pustContrasenia,
                                             int pintCveProveedor, QString &pustError, QStringList &pstlNombreUsuarios,
                                             QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                                             QStringList &pstlEsAdmin, QStringList &pstlPreguntas,
                                             QStringList &pstlRespuestas, TDateTime &pFechaTrabajo,
                                             bool &pbMostrarIngNuevo, TTipoPadre pSistPadre)
{
    TListasUsuarios listas{pstlNombreUsuarios, pstlIDsUsuarios, pstlContrasenias,
                           pstlEsAdmin,        pstlPreguntas,   pstlRespuestas};
    return QZCapturaError(pustError, [&] {
        RevisaCatalogosVrb();
        auto modulo = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
        TDBXReaderPtr datos = Lee(*modulo, QStringLiteral("SELECT * FROM ")
                                               + gTablasVrb->GetNombreTablas(TTablasVrb::USUARIOS)
                                               + QStringLiteral(" WHERE ") + CampoVrb(TCamposVrb::ID_SIS_IDIOMAS)
                                               + QStringLiteral(" = 2 ORDER BY ")
                                               + CampoVrb(TCamposVrb::NOMBRE_USUARIOS));
        while (datos->Next()) {
            if (pSistPadre != fKlumar && Entero(datos->Valor(CampoVrb(TCamposVrb::ES_ADMINISTRADOR))) != 1)
                continue;
            listas.Agrega(Texto(datos->Valor(CampoVrb(TCamposVrb::NOMBRE_USUARIOS))),
                          Entero(datos->Valor(CampoVrb(TCamposVrb::ID_USUARIOS))), true,
                          Texto(datos->Valor(CampoVrb(TCamposVrb::PREGUNTA_USUARIOS))));
        }
        LimpiaClientDataSet(datos);

        pbMostrarIngNuevo = false;
        datos = Lee(*modulo, QStringLiteral("SELECT * FROM ") + gTablasVrb->GetNombreTablas(TTablasVrb::OPCIONES_CONF)
                                 + QStringLiteral(" WHERE ") + CampoVrb(TCamposVrb::GRUPO_OPCIONES_CONF)
                                 + QStringLiteral(" = 'GENERAL' AND ") + CampoVrb(TCamposVrb::CVE_OPCIONES_CONF)
                                 + QStringLiteral(" = 'MOST_BD_NVA'"));
        if (datos->Next() && Entero(datos->Valor(CampoVrb(TCamposVrb::VALOR_OPCIONES_CONF))) == 1)
            pbMostrarIngNuevo = true;
        LimpiaClientDataSet(datos);
        pFechaTrabajo = QDateATDateTime(modulo->Ahora().date());
    });
}

bool TdtmModDatosSvrLogIN::ManejaUsuariosKEB(
    const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
    const QString &pustContrasenia, int pintCveProveedor, QString &pustError, QStringList &pstlNombreUsuarios,
    QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias, QStringList &pstlEsAdmin, QStringList &pstlPreguntas,
    QStringList &pstlRespuestas, QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ,
    QString &pustPassADMINQZ, bool &pUsuarioDefault)
{
    return ManejaUsuariosInventario(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor,
                                    pustError,
                                    {pstlNombreUsuarios, pstlIDsUsuarios, pstlContrasenias, pstlEsAdmin, pstlPreguntas,
                                     pstlRespuestas},
                                    pstlUsrAsigAlmBaja, pFechaTrabajo, pustUsuADMINQZ, pustPassADMINQZ, pUsuarioDefault);
}

bool TdtmModDatosSvrLogIN::ManejaUsuariosDWOR(
    const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
    const QString &pustContrasenia, int pintCveProveedor, QString &pustError, QStringList &pstlNombreUsuarios,
    QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias, QStringList &pstlEsAdmin, QStringList &pstlPreguntas,
    QStringList &pstlRespuestas, QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ,
    QString &pustPassADMINQZ, bool &pUsuarioDefault)
{
    return ManejaUsuariosInventario(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor,
                                    pustError,
                                    {pstlNombreUsuarios, pstlIDsUsuarios, pstlContrasenias, pstlEsAdmin, pstlPreguntas,
                                     pstlRespuestas},
                                    pstlUsrAsigAlmBaja, pFechaTrabajo, pustUsuADMINQZ, pustPassADMINQZ, pUsuarioDefault);
}

void TdtmModDatosSvrLogIN::NoMostrarMensajeNvo(const QString &pustNombreServidor, const QString &pustNombreBD,
                                               const QString &pustUsuario, const QString &pustContrasenia,
                                               int pintCveProveedor, qint64 pintIdUsuario, QString &pustError)
{
    Q_UNUSED(pintIdUsuario);
    QZCapturaError(pustError, [&] {
        RevisaCatalogosVrb();
        auto modulo = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
        const QString ustSQL =
            SQLUpdate(gTablasVrb->GetNombreTablas(TTablasVrb::OPCIONES_CONF),
                      QStringLiteral("WHERE (") + CampoVrb(TCamposVrb::GRUPO_OPCIONES_CONF)
                          + QStringLiteral(" = 'GENERAL') AND (") + CampoVrb(TCamposVrb::CVE_OPCIONES_CONF)
                          + QStringLiteral(" = 'MOST_BD_NVA')"),
                      {SQLSetUpdate(CampoVrb(TCamposVrb::VALOR_OPCIONES_CONF))});
        Ejecuta(*modulo, ustSQL, {{QStringLiteral("0"), ftString}});
    });
}

void TdtmModDatosSvrLogIN::BloqueaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                          const QString &pustUsuario, const QString &pustContrasenia,
                                          int pintCveProveedor, qint64 pintIdUsuario, QString &pustEquipo,
                                          QString &pustIP, bool &pbContinua, QString &pustError)
{
    pbContinua = false;
    QZCapturaError(pustError, [&] {
        RevisaCatalogosQZ();
        auto modulo = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
        TDBXReaderPtr datos = Lee(*modulo, QStringLiteral("SELECT * FROM ")
                                               + gTablasQZ->GetNombreTablas(TTablasQZ::USUARIOS)
                                               + QStringLiteral(" WHERE ") + CampoQZ(TCamposQZ::ID_USUARIOS)
                                               + QStringLiteral(" = ") + QString::number(pintIdUsuario));
        if (!datos->Next())
            throw EQZError(tr("Usuario no encontrado"));
        const QString ustSuEquipo = Texto(datos->Valor(CampoQZ(TCamposQZ::NOM_EQUIPO_USUARIOS))).trimmed();
        const QString ustSuIP = Texto(datos->Valor(CampoQZ(TCamposQZ::IP_EQUIPO_USUARIOS))).trimmed();
        const bool bolLibre = Entero(datos->Valor(CampoQZ(TCamposQZ::SESION_ACTIVA))) != 1
                              || (ustSuEquipo == pustEquipo.trimmed() && ustSuIP == pustIP.trimmed());
        LimpiaClientDataSet(datos);
        if (bolLibre) {
            GrabaSesion(*modulo, pintIdUsuario, pustEquipo, pustIP);
            pbContinua = true;
        } else {
            pustEquipo = ustSuEquipo;
            pustIP = ustSuIP;
        }
    });
    if (!pustError.isEmpty())
        pbContinua = false;
}

bool TdtmModDatosSvrLogIN::VerificaContraseniaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                                      const QString &pustUsuario, const QString &pustContrasenia,
                                                      int pintCveProveedor, TTipoPadre pSistPadre,
                                                      qint64 pintIdUsuario, const QString &pustTecleada,
                                                      QString &pustError)
{
    bool bolIgual = false;
    QZCapturaError(pustError, [&] {
        const TTablaUsuarios t = TablaUsuarios(pSistPadre);
        auto modulo = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
        QString ustGuardada;
        if (!LeeColumnaUsuario(*modulo, t, t.ustContrasenia, pintIdUsuario, ustGuardada))
            return;
        const bool bolAdmin = pintIdUsuario == 1 && pSistPadre != fVrbQZ && pSistPadre != fKlumar;
        bolIgual = ustGuardada.trimmed() == (bolAdmin ? pustTecleada.trimmed() : pustTecleada);
    });
    return bolIgual && pustError.isEmpty();
}

bool TdtmModDatosSvrLogIN::VerificaRespuestaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                                    const QString &pustUsuario, const QString &pustContrasenia,
                                                    int pintCveProveedor, TTipoPadre pSistPadre, qint64 pintIdUsuario,
                                                    const QString &pustRespuesta, QString &pustError)
{
    bool bolIgual = false;
    QZCapturaError(pustError, [&] {
        const TTablaUsuarios t = TablaUsuarios(pSistPadre);
        auto modulo = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
        QString ustGuardada;
        if (LeeColumnaUsuario(*modulo, t, t.ustRespuesta, pintIdUsuario, ustGuardada))
            bolIgual = ustGuardada.trimmed() == pustRespuesta.trimmed();
    });
    return bolIgual && pustError.isEmpty();
}

bool TdtmModDatosSvrLogIN::CambiaContraseniaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                                    const QString &pustUsuario, const QString &pustContrasenia,
                                                    int pintCveProveedor, TTipoPadre pSistPadre, qint64 pintIdUsuario,
                                                    const QString &pustNueva, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        const TTablaUsuarios t = TablaUsuarios(pSistPadre);
        if (pustNueva.isEmpty())
            throw EQZError(tr("Debe introducir la nueva contraseña."));
        if (pustNueva.size() > t.intLongitud)
            throw EQZError(tr("La contraseña no puede tener más de %1 caracteres.").arg(t.intLongitud));
        auto modulo = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
        QString ustGuardada;
        if (!LeeColumnaUsuario(*modulo, t, t.ustId, pintIdUsuario, ustGuardada))
            throw EQZError(tr("Usuario no encontrado"));
        // Every language row of a requests user.
        Ejecuta(*modulo,
                SQLUpdate(t.ustTabla, QStringLiteral("WHERE ") + t.ustId + QStringLiteral(" = :") + t.ustId,
                          {SQLSetUpdate(t.ustContrasenia)}),
                {{pustNueva, ftString}, {pintIdUsuario, ftLargeint}});
    });
}

void TdtmModDatosSvrLogIN::LiberaSesionUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                               const QString &pustUsuario, const QString &pustContrasenia,
                                               int pintCveProveedor, qint64 pintIdUsuario, const QString &pustEquipo,
                                               const QString &pustIP, QString &pustError, TfrmModDatos *pModDatos)
{
    QZCapturaError(pustError, [&] {
        RevisaCatalogosQZ();
        std::unique_ptr<TfrmModDatos> propio;
        TfrmModDatos *modulo = pModDatos;
        if (!modulo || !modulo->Conectado()) {
            propio = AbreModulo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia, pintCveProveedor);
            modulo = propio.get();
        }
        TDBXReaderPtr datos = Lee(*modulo, QStringLiteral("SELECT * FROM ")
                                               + gTablasQZ->GetNombreTablas(TTablasQZ::USUARIOS)
                                               + QStringLiteral(" WHERE ") + CampoQZ(TCamposQZ::ID_USUARIOS)
                                               + QStringLiteral(" = ") + QString::number(pintIdUsuario));
        if (!datos->Next())
            return;
        const bool bolNuestra = Entero(datos->Valor(CampoQZ(TCamposQZ::SESION_ACTIVA))) == 1
                                && Texto(datos->Valor(CampoQZ(TCamposQZ::NOM_EQUIPO_USUARIOS))).trimmed()
                                       == pustEquipo.trimmed()
                                && Texto(datos->Valor(CampoQZ(TCamposQZ::IP_EQUIPO_USUARIOS))).trimmed()
                                       == pustIP.trimmed();
        LimpiaClientDataSet(datos);
        if (!bolNuestra)
            return;
        const QString ustSQL = SQLUpdate(gTablasQZ->GetNombreTablas(TTablasQZ::USUARIOS),
                                         QStringLiteral("WHERE ") + CampoQZ(TCamposQZ::ID_USUARIOS)
                                             + QStringLiteral(" = ") + QString::number(pintIdUsuario),
                                         {SQLSetUpdate(CampoQZ(TCamposQZ::SESION_ACTIVA)),
                                          SQLSetUpdate(CampoQZ(TCamposQZ::NOM_EQUIPO_USUARIOS)),
                                          SQLSetUpdate(CampoQZ(TCamposQZ::IP_EQUIPO_USUARIOS))});
        Ejecuta(*modulo, ustSQL, {{0, ftFMTBcd}, ParamTexto(QString()), ParamTexto(QString())});
    });
}
