#pragma once
#include <QString>
#include <memory>
#include <vector>
#include "datModDataQZ10C.h"
#include "grConst.h"
#include "modDatosSvrLogIN.h"

class TQZDataSet;
class TdatModDataADO;

// What the login wizard does with a database.
enum TTipoCreaConvierte : quint8 { fCrea = 0, fConvierte = 1, fMigraQZ = 2, fMigraKEB = 3, fMigraDWO = 4, fMigraVRB = 5 };

// The one object through which the login window and the update service reach
// the local access store, the users of a database and the previous generation's
// access lists.
class TdatModDatosLogIn
{
public:
    TdatModDatosLogIn();
    ~TdatModDatosLogIn();
    TdatModDatosLogIn(const TdatModDatosLogIn &) = delete;
    TdatModDatosLogIn &operator=(const TdatModDatosLogIn &) = delete;

    // The list of accesses to show, owned by the store; nullptr when there is
    // none (with the reason in pustError where there is one).
    TQZDataSet *CargaAccesos(TTipoPadre pSistPadre, const QString &pustRuta, bool &pbMuestraInicio,
                             QString &pustError, TTipoCreaConvierte pCreaConvierte);
    bool VerificaConexionQZ10C() const;
    bool EliminaAcceso(TTipoPadre pSistPadre, const QString &pustIDAcceso);
    int AgregaDatosAcceso(TTipoPadre pSistPadre, int pIntProveedor, const QString &pUstDescAcceso,
                          const QString &pUstNombreAcceso, const QString &pUstNombreServidor,
                          const QString &pUstNombreBD, const QString &pUstUsuario, const QString &pUstContrasenia,
                          bool pbolEsEjemplo);
    bool ActualizaDatosAcceso(TTipoPadre pSistPadre, int pIDAcceso, const QString &pUstDescAcceso,
                              const QString &pUstNombreServidor, const QString &pUstNombreBD,
                              const QString &pUstUsuario, const QString &pUstContrasenia,
                              const QString &pustNomAcceso);
    bool ActualizaIniciaProd(bool pbIniciaProd);
    bool ActualizaProcesaAuto(TTipoPadre pSistPadre, int pIntIDAcceso);
    bool ActualizaUltimoActivo(TTipoPadre pSistPadre, int pIntIDAcceso);
    bool ActualizaUltimoIngreso(TTipoPadre pSistPadre, int pIntIDAcceso);

    // Forwarded unchanged to the users module.
    bool ManejaUsuariosQZ(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                          const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                          QStringList &pstlNombreUsuarios, QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                          QStringList &pstlEsAdmin, QStringList &pstlPreguntas, QStringList &pstlRespuestas,
                          TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ, QString &pustPassADMINQZ,
                          bool &pUsuarioDefault, bool &UsuarioDefaultActivo, QString &pustUsuarioDefaultEqu,
                          QString &pustUsuarioDefaultIp);
    bool ManejaUsuariosVRB(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                           const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                           QStringList &pstlNombreUsuarios, QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                           QStringList &pstlEsAdmin, QStringList &pstlPreguntas, QStringList &pstlRespuestas,
                           TDateTime &pFechaTrabajo, bool &pbMostrarIngNuevo, TTipoPadre pSistPadre);
    bool ManejaUsuariosKEB(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                           const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                           QStringList &pstlNombreUsuarios, QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                           QStringList &pstlEsAdmin, QStringList &pstlPreguntas, QStringList &pstlRespuestas,
                           QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ,
                           QString &pustPassADMINQZ, bool &pUsuarioDefault);
    bool ManejaUsuariosDWOR(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                            const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                            QStringList &pstlNombreUsuarios, QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                            QStringList &pstlEsAdmin, QStringList &pstlPreguntas, QStringList &pstlRespuestas,
                            QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ,
                            QString &pustPassADMINQZ, bool &pUsuarioDefault);
    void NoMostrarMensajeNvo(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                             const QString &pustContrasenia, int pintCveProveedor, qint64 pintIdUsuario,
                             QString &pustError);
    void BloqueaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                        const QString &pustContrasenia, int pintCveProveedor, qint64 pintIdUsuario, QString &pustEquipo,
                        QString &pustIP, bool &pbContinua, QString &pustError);

    bool VerificaContraseniaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                    const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                                    TTipoPadre pSistPadre, qint64 pintIdUsuario, const QString &pustTecleada,
                                    QString &pustError);
    bool VerificaRespuestaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                  const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                                  TTipoPadre pSistPadre, qint64 pintIdUsuario, const QString &pustRespuesta,
                                  QString &pustError);
    bool CambiaContraseniaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                  const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                                  TTipoPadre pSistPadre, qint64 pintIdUsuario, const QString &pustNueva,
                                  QString &pustError);
    void LiberaSesionUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                             const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                             qint64 pintIdUsuario, const QString &pustEquipo, const QString &pustIP,
                             QString &pustError, TfrmModDatos *pModDatos = nullptr);

    TdatModDataQZ10C *datModDataQZ10C_DatosLogIN() { return FdatModDataQZ10C_DatosLogIN.get(); }
    TdtmModDatosSvrLogIN *dtmModDatosSvrLogIN() { return FdtmModDatosSvrLogIN.get(); }

private:
    std::unique_ptr<TdatModDataQZ10C> FdatModDataQZ10C_DatosLogIN;
    std::unique_ptr<TdtmModDatosSvrLogIN> FdtmModDatosSvrLogIN;
    // One old-version module per request of an old list, kept until the facade goes.
    std::vector<std::unique_ptr<TdatModDataADO>> FModulosADO;
};
