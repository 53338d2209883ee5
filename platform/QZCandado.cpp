#include "QZCandado.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString CarpetaCandados()
{
    const QString ustRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!ustRuntime.isEmpty() && QFileInfo(ustRuntime).isDir())
        return ustRuntime;
    const QString ustCarpeta = QDir(QDir::tempPath()).filePath(QStringLiteral("qz-candados-%1").arg(getuid()));
    const QByteArray bytCarpeta = QFile::encodeName(ustCarpeta);
    mkdir(bytCarpeta.constData(), 0700);
    // A folder someone else made, or open to others, is not used.
    struct stat st;
    if (lstat(bytCarpeta.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()
        || (st.st_mode & 077) != 0)
        return {};
    return ustCarpeta;
}

int Abre(const QString &pustNombre)
{
    const QString ustRuta = TQZCandado::Ruta(pustNombre);
    if (ustRuta.isEmpty())
        return -1;
    return ::open(QFile::encodeName(ustRuta).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}
} // namespace

QString TQZCandado::Ruta(const QString &pustNombre)
{
    static const QRegularExpression reNombre(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!reNombre.match(pustNombre).hasMatch())
        return {};
    const QString ustCarpeta = CarpetaCandados();
    return ustCarpeta.isEmpty() ? QString() : QDir(ustCarpeta).filePath(pustNombre + QStringLiteral(".lock"));
}

TQZCandado::~TQZCandado() { Libera(); }

bool TQZCandado::Toma(const QString &pustNombre)
{
    Libera();
    const int intArchivo = Abre(pustNombre);
    if (intArchivo < 0)
        return false;
    if (flock(intArchivo, LOCK_EX | LOCK_NB) != 0) {
        ::close(intArchivo);
        return false;
    }
    FintArchivo = intArchivo;
    return true;
}

void TQZCandado::Libera()
{
    if (FintArchivo >= 0) {
        ::close(FintArchivo);
        FintArchivo = -1;
    }
}

bool TQZCandado::EnUso(const QString &pustNombre)
{
    const int intArchivo = Abre(pustNombre);
    if (intArchivo < 0)
        return false;
    const bool bolEnUso = flock(intArchivo, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(intArchivo);
    return bolEnUso;
}
