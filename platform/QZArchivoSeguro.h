#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Writing a whole file so that it is never lost: a temporary file beside it,
// written without buffering, every write checked, synced to disk and then
// renamed over the old one. On any failure (full disk, file-size limit, a folder
// that cannot be written) the result is false, the reason is in pustError and
// the old file stays as it was.
namespace QZArchivoSeguro {

enum class TPermisos {
    // The old file's mode; for a new file the usual mode less the umask.
    Comunes,
    // The owner's only (0600); with the installation setting Proteccion/Grupo,
    // also readable by that group (0640).
    Privados
};

// pFalla (test seam) runs after half of the bytes are written; false fails the write.
bool Guarda(const QString &pustRuta, const QByteArray &pDatos, TPermisos pPermisos, QString &pustError,
            const std::function<bool()> &pFalla = {});
// The same, only where no file is there yet: a file that exists (or appears
// meanwhile) is left as it is, with pbolExistia true and the result false.
bool CreaNuevo(const QString &pustRuta, const QByteArray &pDatos, TPermisos pPermisos, bool &pbolExistia,
               QString &pustError);

} // namespace QZArchivoSeguro
