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
// Passwords and answers never leave the database: their lists get one empty
// entry per user and the administrator's password stays empty; the checks
// below compare them here. The family's name catalogues must exist during a call.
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

    // Whether the typed password is the user's: the stored text trimmed against the typed
    // one as it stands (trimmed too for the built-in administrator, id 1 of the main and
    // inventory families), letter case included. Reads only that user's row; false with
    // an empty pustError when it does not match or there is no such user.
    bool VerificaContraseniaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                    const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                                    TTipoPadre pSistPadre, qint64 pintIdUsuario, const QString &pustTecleada,
                                    QString &pustError);
    // The reminder answer, both sides trimmed, letter case included.
    bool VerificaRespuestaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                  const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                                  TTipoPadre pSistPadre, qint64 pintIdUsuario, const QString &pustRespuesta,
                                  QString &pustError);
    // Writes a new password of the user; an empty one or one longer than the column is
    // refused and nothing is written.
    bool CambiaContraseniaUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                                  const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                                  TTipoPadre pSistPadre, qint64 pintIdUsuario, const QString &pustNueva,
                                  QString &pustError);
    // Main family: ends the user's session, only while its row still names this computer
    // and address (trimmed). pModDatos: an open connection of the caller to use instead of
    // a new one (new connections may have become impossible).
    void LiberaSesionUsuario(const QString &pustNombreServidor, const QString &pustNombreBD,
                             const QString &pustUsuario, const QString &pustContrasenia, int pintCveProveedor,
                             qint64 pintIdUsuario, const QString &pustEquipo, const QString &pustIP,
                             QString &pustError, TfrmModDatos *pModDatos = nullptr);

    // This computer's host name and its lowest IPv4 address of an interface that
    // is up, loopback excluded (empty when there is none).
    static void recuperaIpLocal(QString &pustNombreEquipo, QString &pustIP);
    // Test seam: another source of the host name and address (none: the real one).
    static void AsignaEquipoLocal(std::function<void(QString &, QString &)> pFuente);
};
