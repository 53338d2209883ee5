#include "QZArchivoSeguro.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include "QZError.h"
#include "QZSettings.h"

namespace QZArchivoSeguro {
namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("QZArchivoSeguro", pTexto); }

QString Motivo(int pintErrno) { return QString::fromLocal8Bit(std::strerror(pintErrno)); }

EQZError ErrorEscritura(const QString &pustRuta, int pintErrno)
{
    return EQZError(Tr("No se pudo escribir el archivo %1: %2").arg(pustRuta, Motivo(pintErrno)));
}

EQZError SinPermiso(const QString &pustRuta)
{
    return EQZError(Tr("No hay permiso para escribir el archivo %1.").arg(pustRuta));
}

// A file is replaced only where it could be written in place: the rename would otherwise
// let anyone who may write the folder put a file of theirs in place of a read-only one.
void CompruebaEscribible(const QString &pustRuta, const QString &pustNombre)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(pustRuta).constData(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        throw SinPermiso(pustNombre);
}

// Closes and removes the temporary file unless it was handed over.
struct TTemporal
{
    QByteArray ruta;
    int fd = -1;
    ~TTemporal()
    {
        if (fd >= 0)
            ::close(fd);
        if (!ruta.isEmpty())
            ::unlink(ruta.constData());
    }
};

void EscribeBytes(int fd, const char *p, qsizetype n, const QString &pustRuta)
{
    while (n > 0) {
        const ssize_t hecho = ::write(fd, p, size_t(n));
        if (hecho < 0 && errno == EINTR)
            continue;
        if (hecho < 0)
            throw ErrorEscritura(pustRuta, errno);
        p += hecho;
        n -= hecho;
    }
}

void Escribe(int fd, const QByteArray &pDatos, const QString &pustRuta, const std::function<bool()> &pFalla)
{
    const qsizetype mitad = pFalla ? pDatos.size() / 2 : 0;
    EscribeBytes(fd, pDatos.constData(), mitad, pustRuta);
    if (pFalla && !pFalla())
        throw EQZError(Tr("No se pudo escribir el archivo %1: %2").arg(pustRuta, Tr("error de escritura")));
    EscribeBytes(fd, pDatos.constData() + mitad, pDatos.size() - mitad, pustRuta);
}

// Writes the temporary file beside pustRuta; on return it is complete and on disk.
void EscribeTemporal(TTemporal &t, const QString &pustRuta, const QByteArray &pDatos, TPermisos pPermisos,
                     const std::function<bool()> &pFalla)
{
    const QFileInfo info(pustRuta);
    const QByteArray base = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName());
    mode_t modo = 0600;
    gid_t grupo = gid_t(-1);
    struct stat previo {};
    const bool hayPrevio = ::stat(QFile::encodeName(pustRuta).constData(), &previo) == 0;
    if (pPermisos == TPermisos::Privados) {
        const QString nombreGrupo = TQZInstalacion::Texto(QStringLiteral("Proteccion/Grupo")).trimmed();
        if (!nombreGrupo.isEmpty()) {
            const struct group *g = ::getgrnam(nombreGrupo.toLocal8Bit().constData());
            if (!g)
                throw EQZError(Tr("No existe el grupo %1 que nombra la instalación.").arg(nombreGrupo));
            grupo = g->gr_gid;
            modo = 0640;
        }
    }
    for (int intento = 0; t.fd < 0; ++intento) {
        const QByteArray ruta = base + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // A new file of usual permissions gets the umask from the system.
        const mode_t inicial = pPermisos == TPermisos::Comunes && !hayPrevio ? 0666 : 0600;
        t.fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, inicial);
        if (t.fd < 0 && (errno != EEXIST || intento > 100))
            throw ErrorEscritura(pustRuta, errno);
        if (t.fd >= 0)
            t.ruta = ruta;
    }
    if (pPermisos == TPermisos::Comunes && hayPrevio)
        modo = previo.st_mode & 07777;
    if (grupo != gid_t(-1) && ::fchown(t.fd, uid_t(-1), grupo) != 0)
        throw EQZError(Tr("No se pudo dar el archivo %1 al grupo de la instalación: %2").arg(pustRuta, Motivo(errno)));
    // The file that replaces another keeps its owner, and its group unless the installation names one.
    struct stat nuevo {};
    if (hayPrevio && ::fstat(t.fd, &nuevo) == 0
        && (nuevo.st_uid != previo.st_uid || (grupo == gid_t(-1) && nuevo.st_gid != previo.st_gid))
        && ::fchown(t.fd, previo.st_uid, grupo == gid_t(-1) ? previo.st_gid : gid_t(-1)) != 0)
        throw SinPermiso(pustRuta);
    if ((pPermisos == TPermisos::Privados || hayPrevio) && ::fchmod(t.fd, modo) != 0)
        throw ErrorEscritura(pustRuta, errno);
    Escribe(t.fd, pDatos, pustRuta, pFalla);
    if (::fsync(t.fd) != 0)
        throw ErrorEscritura(pustRuta, errno);
    const int fd = t.fd;
    t.fd = -1;
    if (::close(fd) != 0)
        throw ErrorEscritura(pustRuta, errno);
}

// The new name must survive a power cut too.
void SincronizaCarpeta(const QString &pustRuta)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(pustRuta).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A symbolic link is kept: its target is written.
QString Destino(const QString &pustRuta)
{
    const QFileInfo info(pustRuta);
    return info.isSymLink() ? info.symLinkTarget() : pustRuta;
}
} // namespace

bool Guarda(const QString &pustRuta, const QByteArray &pDatos, TPermisos pPermisos, QString &pustError,
            const std::function<bool()> &pFalla)
{
    return QZCapturaError(pustError, [&] {
        const QString ruta = Destino(pustRuta);
        CompruebaEscribible(ruta, pustRuta);
        TTemporal t;
        EscribeTemporal(t, ruta, pDatos, pPermisos, pFalla);
        if (::rename(t.ruta.constData(), QFile::encodeName(ruta).constData()) != 0)
            throw ErrorEscritura(pustRuta, errno);
        t.ruta.clear();
        SincronizaCarpeta(ruta);
    });
}

bool CreaNuevo(const QString &pustRuta, const QByteArray &pDatos, TPermisos pPermisos, bool &pbolExistia,
               QString &pustError)
{
    pbolExistia = false;
    return QZCapturaError(pustError, [&] {
        if (QFileInfo::exists(pustRuta)) {
            pbolExistia = true;
            throw EQZError(Tr("El archivo %1 ya existe.").arg(pustRuta));
        }
        TTemporal t;
        EscribeTemporal(t, pustRuta, pDatos, pPermisos, {});
        // A hard link never replaces a file: of two programs creating it at once, one wins.
        if (::link(t.ruta.constData(), QFile::encodeName(pustRuta).constData()) != 0) {
            const int e = errno;
            if (e == EEXIST) {
                pbolExistia = true;
                throw EQZError(Tr("El archivo %1 ya existe.").arg(pustRuta));
            }
            throw ErrorEscritura(pustRuta, e);
        }
        SincronizaCarpeta(pustRuta);
    });
}

} // namespace QZArchivoSeguro
