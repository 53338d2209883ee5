#include "datModDatosLogIn.h"
#include <QCoreApplication>
#include "QZDataSet.h"
#include "QZError.h"
#include "datModDataADO.h"

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("TdatModDatosLogIn", pTexto); }
} // namespace

TdatModDatosLogIn::TdatModDatosLogIn()
    : FdatModDataQZ10C_DatosLogIN(std::make_unique<TdatModDataQZ10C>()),
      FdtmModDatosSvrLogIN(std::make_unique<TdtmModDatosSvrLogIN>())
{
}

TdatModDatosLogIn::~TdatModDatosLogIn()
{
    // The store goes first, then the users module.
    FdatModDataQZ10C_DatosLogIN.reset();
    FdtmModDatosSvrLogIN.reset();
    FModulosADO.clear();
}

TQZDataSet *TdatModDatosLogIn::CargaAccesos(TTipoPadre pSistPadre, const QString &pustRuta, bool &pbMuestraInicio,
                                            QString &pustError, TTipoCreaConvierte pCreaConvierte)
{
    if (pCreaConvierte == fMigraQZ || pCreaConvierte == fMigraKEB || pCreaConvierte == fMigraDWO) {
        FModulosADO.push_back(std::make_unique<TdatModDataADO>());
        TdatModDataADO &ado = *FModulosADO.back();
        TQZDataSet *viejas = nullptr;
        QString error;
        if (!QZCapturaError(error, [&] { viejas = ado.CargaAccesosAdo(pSistPadre, pustRuta, pCreaConvierte); })) {
            pustError = error;
            return nullptr;
        }
        return viejas;
    }
    TdatModDataQZ10C &almacen = *FdatModDataQZ10C_DatosLogIN;
    TQZDataSet *lista = nullptr;
    QString error;
    const bool ok = QZCapturaError(error, [&] {
        if (!almacen.AbreConx())
            throw EQZError(Tr("No se ha podido realizar la conexión a la base de datos."));
        TQZDataSet *maestro = almacen.QZ10C();
        maestro->First();
        const QVariant noMostrar = maestro->Valor(QStringLiteral("NoMostrarIni"));
        pbMuestraInicio = noMostrar.isNull() || noMostrar.toInt() != 1;
        lista = almacen.Lista(pSistPadre);
        if (lista)
            lista->First();
    });
    if (!ok) {
        pustError = error;
        return nullptr;
    }
    return lista;
}

bool TdatModDatosLogIn::VerificaConexionQZ10C() const { return FdatModDataQZ10C_DatosLogIN->Abierto(); }

bool TdatModDatosLogIn::EliminaAcceso(TTipoPadre pSistPadre, const QString &pustIDAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->EliminaAccesoCDS(pSistPadre, pustIDAcceso);
}

int TdatModDatosLogIn::AgregaDatosAcceso(TTipoPadre pSistPadre, int pIntProveedor, const QString &pUstDescAcceso,
                                         const QString &pUstNombreAcceso, const QString &pUstNombreServidor,
                                         const QString &pUstNombreBD, const QString &pUstUsuario,
                                         const QString &pUstContrasenia, bool pbolEsEjemplo)
{
    return FdatModDataQZ10C_DatosLogIN->AgregaDatosAccesoCDS(pSistPadre, pIntProveedor, pUstDescAcceso, pUstNombreAcceso,
                                                              pUstNombreServidor, pUstNombreBD, pUstUsuario,
                                                              pUstContrasenia, pbolEsEjemplo);
}

bool TdatModDatosLogIn::ActualizaDatosAcceso(TTipoPadre pSistPadre, int pIDAcceso, const QString &pUstDescAcceso,
                                             const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                             const QString &pUstUsuario, const QString &pUstContrasenia,
                                             const QString &pustNomAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaDatosAccesoCDS(pSistPadre, pIDAcceso, pUstDescAcceso, pUstNombreServidor,
                                                                 pUstNombreBD, pUstUsuario, pUstContrasenia, pustNomAcceso);
}

bool TdatModDatosLogIn::ActualizaIniciaProd(bool pbIniciaProd)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaIniciaProd(pbIniciaProd);
}

bool TdatModDatosLogIn::ActualizaProcesaAuto(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaProcesaAuto(pSistPadre, pIntIDAcceso);
}

bool TdatModDatosLogIn::ActualizaUltimoActivo(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaUltimoActivo(pSistPadre, pIntIDAcceso);
}

bool TdatModDatosLogIn::ActualizaUltimoIngreso(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaUltimoIngreso(pSistPadre, pIntIDAcceso);
}

bool TdatModDatosLogIn::ManejaUsuariosQZ(
    const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
    const QString &pustContrasenia, int pintCveProveedor, QString &pustError, QStringList &pstlNombreUsuarios,
    QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias, QStringList &pstlEsAdmin, QStringList &pstlPreguntas,
    QStringList &pstlRespuestas, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ, QString &pustPassADMINQZ,
    bool &pUsuarioDefault, bool &UsuarioDefaultActivo, QString &pustUsuarioDefaultEqu, QString &pustUsuarioDefaultIp)
{
    return FdtmModDatosSvrLogIN->ManejaUsuariosQZ(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia,
                                                  pintCveProveedor, pustError, pstlNombreUsuarios, pstlIDsUsuarios,
                                                  pstlContrasenias, pstlEsAdmin, pstlPreguntas, pstlRespuestas,
                                                  pFechaTrabajo, pustUsuADMINQZ, pustPassADMINQZ, pUsuarioDefault,
                                                  UsuarioDefaultActivo, pustUsuarioDefaultEqu, pustUsuarioDefaultIp);
}

bool TdatModDatosLogIn::ManejaUsuariosVRB(const QString &pustNombreServidor, const QString &pustNombreBD,
                                          const QString &pustUsuario, const QString &pustContrasenia,
                                          int pintCveProveedor, QString &pustError, QStringList &pstlNombreUsuarios,
                                          QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                                          QStringList &pstlEsAdmin, QStringList &pstlPreguntas,
                                          QStringList &pstlRespuestas, TDateTime &pFechaTrabajo,
                                          bool &pbMostrarIngNuevo, TTipoPadre pSistPadre)
{
    return FdtmModDatosSvrLogIN->ManejaUsuariosVRB(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia,
                                                   pintCveProveedor, pustError, pstlNombreUsuarios, pstlIDsUsuarios,
                                                   pstlContrasenias, pstlEsAdmin, pstlPreguntas, pstlRespuestas,
                                                   pFechaTrabajo, pbMostrarIngNuevo, pSistPadre);
}

bool TdatModDatosLogIn::ManejaUsuariosKEB(
    const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
    const QString &pustContrasenia, int pintCveProveedor, QString &pustError, QStringList &pstlNombreUsuarios,
    QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias, QStringList &pstlEsAdmin, QStringList &pstlPreguntas,
    QStringList &pstlRespuestas, QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ,
    QString &pustPassADMINQZ, bool &pUsuarioDefault)
{
    return FdtmModDatosSvrLogIN->ManejaUsuariosKEB(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia,
                                                   pintCveProveedor, pustError, pstlNombreUsuarios, pstlIDsUsuarios,
                                                   pstlContrasenias, pstlEsAdmin, pstlPreguntas, pstlRespuestas,
                                                   pstlUsrAsigAlmBaja, pFechaTrabajo, pustUsuADMINQZ, pustPassADMINQZ,
                                                   pUsuarioDefault);
}

bool TdatModDatosLogIn::ManejaUsuariosDWOR(
    const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
    const QString &pustContrasenia, int pintCveProveedor, QString &pustError, QStringList &pstlNombreUsuarios,
    QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias, QStringList &pstlEsAdmin, QStringList &pstlPreguntas,
    QStringList &pstlRespuestas, QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ,
    QString &pustPassADMINQZ, bool &pUsuarioDefault)
{
    return FdtmModDatosSvrLogIN->ManejaUsuariosDWOR(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia,
                                                    pintCveProveedor, pustError, pstlNombreUsuarios, pstlIDsUsuarios,
                                                    pstlContrasenias, pstlEsAdmin, pstlPreguntas, pstlRespuestas,
                                                    pstlUsrAsigAlmBaja, pFechaTrabajo, pustUsuADMINQZ, pustPassADMINQZ,
                                                    pUsuarioDefault);
}

void TdatModDatosLogIn::NoMostrarMensajeNvo(const QString &pustNombreServidor, const QString &pustNombreBD,
                                            const QString &pustUsuario, const QString &pustContrasenia,
                                            int pintCveProveedor, qint64 pintIdUsuario, QString &pustError)
{
    FdtmModDatosSvrLogIN->NoMostrarMensajeNvo(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia,
                                              pintCveProveedor, pintIdUsuario, pustError);
}

void TdatModDatosLogIn::BloqueaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                       const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                                       qint64 pintIdUsuario, QString &pustEquipo, QString &pustIP, bool &pbContinua,
                                       QString &pustError)
{
    FdtmModDatosSvrLogIN->BloqueaUsuario(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia,
                                         pintCveProveedor, pintIdUsuario, pustEquipo, pustIP, pbContinua, pustError);
}

bool TdatModDatosLogIn::VerificaContraseniaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                                   const QString &pustUsuario, const QString &pustContrasenia,
                                                   int pintCveProveedor, TTipoPadre pSistPadre, qint64 pintIdUsuario,
                                                   const QString &pustTecleada, QString &pustError)
{
    return FdtmModDatosSvrLogIN->VerificaContraseniaUsuario(pustNombreServidor, pustNombreBD, pustUsuario,
                                                            pustContrasenia, pintCveProveedor, pSistPadre,
                                                            pintIdUsuario, pustTecleada, pustError);
}

bool TdatModDatosLogIn::VerificaRespuestaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                                 const QString &pustUsuario, const QString &pustContrasenia,
                                                 int pintCveProveedor, TTipoPadre pSistPadre, qint64 pintIdUsuario,
                                                 const QString &pustRespuesta, QString &pustError)
{
    return FdtmModDatosSvrLogIN->VerificaRespuestaUsuario(pustNombreServidor, pustNombreBD, pustUsuario,
                                                          pustContrasenia, pintCveProveedor, pSistPadre, pintIdUsuario,
                                                          pustRespuesta, pustError);
}

bool TdatModDatosLogIn::CambiaContraseniaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                                 const QString &pustUsuario, const QString &pustContrasenia,
                                                 int pintCveProveedor, TTipoPadre pSistPadre, qint64 pintIdUsuario,
                                                 const QString &pustNueva, QString &pustError)
{
    return FdtmModDatosSvrLogIN->CambiaContraseniaUsuario(pustNombreServidor, pustNombreBD, pustUsuario,
                                                          pustContrasenia, pintCveProveedor, pSistPadre, pintIdUsuario,
                                                          pustNueva, pustError);
}

void TdatModDatosLogIn::LiberaSesionUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                            const QString &pustUsuario, const QString &pustContrasenia,
                                            int pintCveProveedor, qint64 pintIdUsuario, const QString &pustEquipo,
                                            const QString &pustIP, QString &pustError, TfrmModDatos *pModDatos)
{
    FdtmModDatosSvrLogIN->LiberaSesionUsuario(pustNombreServidor, pustNombreBD, pustUsuario, pustContrasenia,
                                              pintCveProveedor, pintIdUsuario, pustEquipo, pustIP, pustError,
                                              pModDatos);
}
