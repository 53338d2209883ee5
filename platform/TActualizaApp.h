#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>
#include <functional>

// An update of the suite's programs, checked before anything of it is used: a description
// file of the update server (for Oxtil "Update10/ACTAUT_ver10_ES.INF") names the version
// and each package (a zip file beside it) with its SHA-256; the detached Ed25519 signature
// beside it (".sig", base64) must match the public key of the installation settings. A
// verified update is kept in the staging folder (mode 0700: the description, its signature
// and the packages as received) and applied with AplicaPendiente, which checks it all again.
class TActualizaApp
{
    Q_DECLARE_TR_FUNCTIONS(TActualizaApp)
public:
    static const QString CARPETA_PENDIENTE;

    struct TPaquete
    {
        QString ustNombre;
        QByteArray bytSha256; // hex, lower case
    };

    // Settings from the installation file ("Actualizacion/..."); the packages are
    // downloaded from the folder of the description file.
    explicit TActualizaApp(const QString &pustArchivoDescripcion);
    QString ustArchivoDescripcion;
    QUrl urlServidor;
    QString ustUsuario;
    QString ustContrasenia;
    QByteArray bytClavePublica; // raw Ed25519 key, 32 bytes
    int intEsperaMs = 15000;
    // DefaultProxy: the application's (none unless set).
    QNetworkProxy Proxy{QNetworkProxy::DefaultProxy};
    // Package index (0-based), package count, bytes received and expected (-1: unknown).
    std::function<void(int, int, qint64, qint64)> OnProgreso;

    enum TEstado { eSinServidor, eSinConexion, eNoVerificada, eSinVersionNueva, eVersionNueva };
    // Reads and verifies the description file; eVersionNueva leaves the version and the
    // packages in the fields below. An account travels only over https: with another
    // scheme nothing is asked and the reason is left in ustError (eSinConexion).
    TEstado Consulta(const QString &pustVersionActual);
    QString ustError;
    QString ustVersion;
    // The version the description file names even when it did not verify (eNoVerificada):
    // only to tell the user that an update is published; nothing of it is used.
    QString ustVersionSinVerificar;
    QList<TPaquete> Paquetes;

    // Downloads the packages of the verified description, checks each one's SHA-256 and
    // entries and keeps them in the staging folder of pustCarpetaPrograma; false with the
    // reason, nothing staged.
    bool Descarga(const QString &pustCarpetaPrograma, QString &pustError);

    // Applies a complete staged update to the program folder: the folder must be ours (no
    // link, our owner, mode 0700) holding exactly the description, its signature (verified
    // again with the installation's key) and its packages, each of its SHA-256; every file
    // is unpacked aside first and then moved in. True when one was applied; false with the
    // reason (nothing applied) or with none when there was no staged update.
    static bool AplicaPendiente(const QString &pustCarpetaPrograma, QString &pustError);

    // Text of a description file and its checks, apart from the network.
    static bool LeeDescripcion(const QByteArray &pbytTexto, QString &pustVersion, QList<TPaquete> &pPaquetes);
    static bool FirmaValida(const QByteArray &pbytTexto, const QByteArray &pbytFirma, const QByteArray &pbytClave);

    // [Actualizacion] TamanioMaximoDescripcionKB in bytes: the most a description or a signature may hold.
    static qint64 TamanioMaximoDescripcion();

private:
    // pintTope: the most bytes taken (-1: no limit); more ends the transfer with an error.
    bool Baja(const QString &pustArchivo, QByteArray &pbytDatos, QString &pustError, int pintPaquete = -1,
              qint64 pintTope = -1) const;
    // The description and the signature that verified in Consulta.
    QByteArray FbytDescripcion;
    QByteArray FbytFirma;
};
