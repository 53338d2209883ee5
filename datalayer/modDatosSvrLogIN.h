#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include "QZDateTime.h"
#include "grConst.h"

class TfrmModDatos;

// The users of one database before the login: every method opens its own
// connection module with the access, reads or writes, and frees it. The loading
// methods append to the caller's lists (one entry per listed user, by name) and
// return false with the reason in pustError; entries already appended stay.
// The family's name catalogues must exist during a call.
class TdtmModDatosSvrLogIN : public QObject
{
    Q_OBJECT
public:
    explicit TdtmModDatosSvrLogIN(QObject *pOwner = nullptr);

    // Main family. The administrator (id 1) and the default user (id 2) are not
    // listed; with no ordinary user the default user is locked to this computer.
    bool ManejaUsuariosQZ(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                          const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                          QStringList &pstlNombreUsuarios, QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                          QStringList &pstlEsAdmin, QStringList &pstlPreguntas, QStringList &pstlRespuestas,
                          TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ, QString &pustPassADMINQZ,
                          bool &pUsuarioDefault, bool &UsuarioDefaultActivo, QString &pustUsuarioDefaultEqu,
                          QString &pustUsuarioDefaultIp);
    // Requests family (fVrbQZ lists administrators only, fKlumar everyone).
    bool ManejaUsuariosVRB(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                           const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                           QStringList &pstlNombreUsuarios, QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                           QStringList &pstlEsAdmin, QStringList &pstlPreguntas, QStringList &pstlRespuestas,
                           TDateTime &pFechaTrabajo, bool &pbMostrarIngNuevo, TTipoPadre pSistPadre);
    // Inventory; pstlUsrAsigAlmBaja gets "1" for a user whose warehouse is deactivated.
    bool ManejaUsuariosKEB(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                           const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                           QStringList &pstlNombreUsuarios, QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                           QStringList &pstlEsAdmin, QStringList &pstlPreguntas, QStringList &pstlRespuestas,
                           QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ,
                           QString &pustPassADMINQZ, bool &pUsuarioDefault);
    // Tools: the same as the inventory.
    bool ManejaUsuariosDWOR(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                            const QString &pustContrasenia, int pintCveProveedor, QString &pustError,
                            QStringList &pstlNombreUsuarios, QStringList &pstlIDsUsuarios, QStringList &pstlContrasenias,
                            QStringList &pstlEsAdmin, QStringList &pstlPreguntas, QStringList &pstlRespuestas,
                            QStringList &pstlUsrAsigAlmBaja, TDateTime &pFechaTrabajo, QString &pustUsuADMINQZ,
                            QString &pustPassADMINQZ, bool &pUsuarioDefault);
    // Requests family: the new-database notice is not shown again (for every user).
    void NoMostrarMensajeNvo(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                             const QString &pustContrasenia, int pintCveProveedor, qint64 pintIdUsuario,
                             QString &pustError);
    // Main family's single session: locks the user to pustEquipo/pustIP and sets
    // pbContinua, unless a session is open on another computer, which comes back
    // in pustEquipo/pustIP.
    void BloqueaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD, const QString &pustUsuario,
                        const QString &pustContrasenia, int pintCveProveedor, qint64 pintIdUsuario, QString &pustEquipo,
                        QString &pustIP, bool &pbContinua, QString &pustError);

    // This computer's host name and its lowest IPv4 address of an interface that
    // is up, loopback excluded (empty when there is none).
    static void recuperaIpLocal(QString &pustNombreEquipo, QString &pustIP);
    // Test seam: another source of the host name and address (none: the real one).
    static void AsignaEquipoLocal(std::function<void(QString &, QString &)> pFuente);
};
