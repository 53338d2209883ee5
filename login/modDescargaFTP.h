#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The FTP account of the sample packages ([Ejemplos] of the installation settings).
struct TCuentaFTP
{
    QString ustServidor;
    QString ustUsuario;
    QString ustContrasenia;
    int intTiempoEsperaSeg = 30;
    QString ustCertificadoCA;
    static TCuentaFTP DeInstalacion();
};

// Listing and downloading over FTP: passive mode, TLS when the server offers it.
class TCopiaFTP
{
public:
    explicit TCopiaFTP(TCuentaFTP pCuenta) : FCuenta(std::move(pCuenta)) {}

    // Files of a folder that match the pattern ("es/*.sam"), plain base names only.
    bool Lista(const QString &pustPatron, QStringList &pLista, QString &pustError);
    enum TResultado { Completa, Cancelada, Fallida };
    // pustRemoto ("es/x.sam") into pustDestino, through a temporary file beside it that is
    // renamed when the transfer is whole; pProgreso (bytes so far, total or 0) returns false
    // to cancel. Nothing is left behind unless it is Completa.
    TResultado Descarga(const QString &pustRemoto, const QString &pustDestino,
                        const std::function<bool(qint64, qint64)> &pProgreso, QString &pustError);

    // A name of a listing that may become a file of the sample folder.
    static bool EsNombreSimple(const QString &pustNombre);

private:
    TCuentaFTP FCuenta;
};
