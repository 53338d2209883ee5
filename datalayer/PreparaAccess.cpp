/*
 * Makes a copy of an Access database by running a separate program on it, so a crash or exhausted
 * memory while reading stays in that process. Prepara checks the file's header and size, reads the
 * limits from the settings and lets Ejecuta start the program, collect its answer and error text
 * through two pipes and kill it when time is up. Causa turns the exit status and the answer into
 * success or a message. After a failed run the copy is deleted and EQZError carries the cause.
 */
#include "PreparaAccess.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "QZError.h"
#include "QZSettings.h"

extern char **environ;

namespace PreparaAccess {
namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("TdatModDataADO", pTexto); }

QMutex gMutex;
QString gPrograma;

// What is kept of the program's error output and of its answer.
constexpr qsizetype MAX_ERRORES = 4096, MAX_RESPUESTA = 4096;

// A setting that is not a number, or is zero or less, gives the default; one above the maximum is
// cut to it. For the CPU time, 0 gives 1,800 and 1,000,000 gives 604,800.
long Limite(const char *pClave, long plngDefecto, long plngMaximo)
{
    bool ok = false;
    const qlonglong v = TQZInstalacion::Valor(QString::fromLatin1(pClave), qlonglong(plngDefecto)).toLongLong(&ok);
    return ok && v > 0 ? long(qMin<qlonglong>(v, plngMaximo)) : plngDefecto;
}

// Both texts are placed by a single arg call, so a %2 inside the file name is not taken for a
// place marker.
QString Falla(const QString &pustArchivo, const QString &pustCausa)
{
    return Tr("No se puede leer la base de datos de Access %1: %2. Repárela en Access (Compactar y reparar "
              "base de datos) y vuelva a intentarlo.")
        .arg(pustArchivo, pustCausa);
}

// A Jet file's pages: 2,048 bytes for Jet 3 (version byte 0 at 0x14), 4,096 for later ones.
// A file of another kind, or one that is not a whole number of pages, is refused before
// libmdb sees it.
void CompruebaArchivo(const QString &pustArchivo)
{
    QFile f(pustArchivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EQZError(Tr("No se puede abrir el archivo %1: %2").arg(pustArchivo, f.errorString()));
    // The version byte at 0x14 is the last one needed, hence 0x15 bytes. An empty or shorter file
    // fails the size test and is refused as not being Access.
    const QByteArray cabecera = f.read(0x15);
    const bool jet = cabecera.size() == 0x15 && cabecera.startsWith(QByteArray("\x00\x01\x00\x00", 4)) &&
                     (cabecera.mid(4, 16) == QByteArray("Standard Jet DB\0", 16) ||
                      cabecera.mid(4, 16) == QByteArray("Standard ACE DB\0", 16));
    if (!jet)
        throw EQZError(Tr("El archivo %1 no es una base de datos de Access.").arg(pustArchivo));
    const qint64 pagina = cabecera.at(0x14) == 0 ? 2048 : 4096;
    // 10,240 bytes are five whole pages of 2,048 but two and a half of 4,096, so that size passes
    // with version byte 0 and is refused with another.
    if (f.size() % pagina != 0)
        throw EQZError(Falla(pustArchivo, Tr("está cortada (sus %1 bytes no son páginas enteras de %2 bytes)")
                                              .arg(f.size())
                                              .arg(pagina)));
}

// Closes the descriptor it holds when it goes out of scope, exceptions included. Cierra resets it
// to -1, so a second call does nothing and cannot close a number the system has since given to
// another file.
struct TDescriptor
{
    int fd = -1;
    ~TDescriptor() { Cierra(); }
    void Cierra()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// A pipe whose ends lie above the standard descriptors and the answer's, so that the
// program's dup2 onto them always clears close-on-exec.
void Tubo(TDescriptor &pLectura, TDescriptor &pEscritura)
{
    int t[2];
    if (::pipe2(t, O_CLOEXEC) != 0)
        throw EQZError(QString::fromLocal8Bit(strerror(errno)));
    for (int i = 0; i < 2; ++i)
        if (t[i] <= FD_RESPUESTA) {
            const int alto = ::fcntl(t[i], F_DUPFD_CLOEXEC, FD_RESPUESTA + 1);
            ::close(t[i]);
            // A failed duplicate leaves -1 here. Both ends are handed to their owners before the
            // check below, so the good one is closed when it throws.
            t[i] = alto;
        }
    pLectura.fd = t[0];
    pEscritura.fd = t[1];
    if (t[0] < 0 || t[1] < 0)
        throw EQZError(QString::fromLocal8Bit(strerror(errno)));
}

struct TResultado
{
    int estado = 0;
    bool vencido = false;
    QByteArray respuesta;
    QByteArray errores;
};

TResultado Ejecuta(const QString &pustPrograma, const QString &pustArchivo, const QString &pustCopia,
                   const QString &pustSoloTabla, long plngMemoria, long plngCPU, long plngPlazo)
{
    TDescriptor respL, respE, errL, errE;
    Tubo(respL, respE);
    Tubo(errL, errE);
    QByteArray programa = QFile::encodeName(pustPrograma), archivo = QFile::encodeName(pustArchivo),
               copia = QFile::encodeName(pustCopia), memoria = QByteArray::number(qlonglong(plngMemoria)),
               cpu = QByteArray::number(qlonglong(plngCPU)), tabla = pustSoloTabla.toUtf8();
    // Without a table the first nullptr already ends the list, so the program gets one argument
    // less and not an empty one.
    char *argumentos[] = {programa.data(), archivo.data(), copia.data(), memoria.data(), cpu.data(),
                          pustSoloTabla.isEmpty() ? nullptr : tabla.data(), nullptr};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&acciones, errE.fd, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&acciones, respE.fd, FD_RESPUESTA);
    // The host's blocked or ignored signals are not the program's.
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t vacio, todas;
    sigemptyset(&vacio);
    sigfillset(&todas);
    posix_spawnattr_setsigmask(&atributos, &vacio);
    posix_spawnattr_setsigdefault(&atributos, &todas);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t hijo = -1;
    const int rc = ::posix_spawn(&hijo, programa.constData(), &acciones, &atributos, argumentos, environ);
    posix_spawn_file_actions_destroy(&acciones);
    posix_spawnattr_destroy(&atributos);
    if (rc != 0)
        throw EQZError(QString::fromLocal8Bit(strerror(rc)));
    // The parent's copies of the write ends must go: while one is open, read would never report
    // the end of the output and the loop would last until the deadline.
    respE.Cierra();
    errE.Cierra();

    TResultado r;
    const QDeadlineTimer limite{std::chrono::seconds{plngPlazo}};
    while ((respL.fd >= 0 || errL.fd >= 0) && !r.vencido) {
        // poll skips an entry whose descriptor is -1, so an output already closed needs no other
        // handling.
        pollfd pfd[2] = {{respL.fd, POLLIN, 0}, {errL.fd, POLLIN, 0}};
        // A wait lasts at most a minute and is never negative, which poll would take as endless.
        // If the minute passes with the deadline still ahead, another round starts.
        const int listo = ::poll(pfd, 2, int(qMin<qint64>(qMax<qint64>(0, limite.remainingTime()), 60000)));
        if (listo < 0 && errno == EINTR)
            continue;
        if (listo <= 0) {
            r.vencido = limite.hasExpired();
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (pfd[i].fd < 0 || !pfd[i].revents)
                continue;
            TDescriptor &d = i == 0 ? respL : errL;
            QByteArray &destino = i == 0 ? r.respuesta : r.errores;
            const qsizetype maximo = i == 0 ? MAX_RESPUESTA : MAX_ERRORES;
            char bloque[65536];
            const ssize_t n = ::read(d.fd, bloque, sizeof bloque);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                d.Cierra();
                continue;
            }
            // The rest is read and dropped, so that the program never waits on a full pipe.
            destino.append(bloque, qMin<qsizetype>(n, qMax<qsizetype>(0, maximo - destino.size())));
        }
    }
    // Both outputs closed: the program ends, or its time is up.
    for (;;) {
        const pid_t w = ::waitpid(hijo, &r.estado, WNOHANG);
        if (w == hijo || (w < 0 && errno != EINTR))
            break;
        if (w != 0)
            continue;
        // The program may close its outputs and go on running, so the deadline applies here too.
        // After SIGKILL the blocking waitpid collects the process, which would otherwise remain as
        // a zombie.
        if (r.vencido || limite.hasExpired()) {
            r.vencido = true;
            ::kill(hijo, SIGKILL);
            while (::waitpid(hijo, &r.estado, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        QThread::msleep(10);
    }
    return r;
}

// The first line the program wrote on its error output, shortened.
QString PrimeraLinea(const QByteArray &pErrores)
{
    for (const QByteArray &l : pErrores.split('\n')) {
        const QString t = QString::fromUtf8(l).trimmed();
        if (!t.isEmpty())
            return t.left(200);
    }
    return {};
}

QString Causa(const TResultado &r, long plngMemoria, long plngCPU, long plngPlazo,
              bool &pbolCompleta)
{
    pbolCompleta = false;
    // The first line holds a word and its details, split by tabs. The FILAS word followed by
    // Clientes, 90 and 100 gives "la tabla Clientes da 90 de las 100 filas que declara". A missing
    // field reads as empty.
    const QList<QByteArray> partes = r.respuesta.left(r.respuesta.indexOf('\n')).split('\t');
    const QByteArray palabra = partes.value(0);
    const auto valor = [&](int i) { return QString::fromUtf8(partes.value(i)); };
    // Comes first because Ejecuta ends a late program with SIGKILL, which further down would be
    // reported as the CPU limit.
    if (r.vencido)
        return Tr("la lectura no terminó en %1 segundos").arg(plngPlazo);
    const bool salio = WIFEXITED(r.estado);
    // Exit code 0 is not enough: the closing word has to be there and the answer has to end in a
    // newline, which shows it was not cut.
    if (salio && WEXITSTATUS(r.estado) == 0 && palabra == COMPLETO && r.respuesta.endsWith('\n')) {
        pbolCompleta = true;
        return {};
    }
    if (palabra == NO_ACCESS)
        return Tr("no es una base de datos de Access que se pueda leer");
    if (palabra == SIN_TABLA)
        return Tr("no se puede leer la definición de la tabla %1").arg(valor(1));
    if (palabra == SIN_COLUMNAS)
        return Tr("no se pueden leer las columnas de la tabla %1").arg(valor(1));
    if (palabra == FILAS)
        return Tr("la tabla %1 da %2 de las %3 filas que declara").arg(valor(1), valor(2), valor(3));
    if (palabra == LARGO)
        return Tr("el valor de la columna %1 de la tabla %2 es demasiado largo").arg(valor(1), valor(2));
    if (palabra == COPIA)
        return Tr("no se pudo escribir su copia: %1").arg(valor(1));
    const QString linea = PrimeraLinea(r.errores);
    if (palabra == MEMORIA || r.errores.contains("failed to allocate") || r.errores.contains("out of memory"))
        return Tr("la lectura pasó el límite de memoria de %1 MB").arg(plngMemoria);
    QString causa;
    // The kernel sends SIGXCPU at the soft CPU limit and SIGKILL at the hard one, so either is
    // reported as CPU time used up.
    if (WIFSIGNALED(r.estado) && (WTERMSIG(r.estado) == SIGXCPU || WTERMSIG(r.estado) == SIGKILL))
        causa = Tr("la lectura pasó el límite de %1 segundos de CPU").arg(plngCPU);
    else if (WIFSIGNALED(r.estado))
        causa = Tr("la lectura terminó por la señal %1 (%2)")
                    .arg(WTERMSIG(r.estado))
                    .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(r.estado))));
    else if (salio && WEXITSTATUS(r.estado) == 0)
        causa = Tr("la lectura terminó sin completar la copia");
    else
        causa = Tr("la lectura terminó con el código %1").arg(salio ? WEXITSTATUS(r.estado) : -1);
    return linea.isEmpty() ? causa : causa + QStringLiteral(" (") + linea + QLatin1Char(')');
}

} // namespace

QString Programa()
{
    {
        QMutexLocker lock(&gMutex);
        if (!gPrograma.isEmpty())
            return gPrograma;
    }
    // applicationDirPath needs a QCoreApplication; without one the folder is taken from the link
    // to the running executable.
    const QString carpeta = QCoreApplication::instance()
                                ? QCoreApplication::applicationDirPath()
                                : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    return QDir(carpeta).filePath(QStringLiteral("QZPreparaAccess"));
}

// An empty path brings back the default one beside the executable.
void AsignaPrograma(const QString &pustPrograma)
{
    QMutexLocker lock(&gMutex);
    gPrograma = pustPrograma;
}

void Prepara(const QString &pustArchivo, const QString &pustCopia, const QString &pustSoloTabla)
{
    CompruebaArchivo(pustArchivo);
    const QString programa = Programa();
    if (::access(QFile::encodeName(programa).constData(), X_OK) != 0)
        throw EQZError(Tr("No se puede leer la base de datos de Access %1: falta el programa de lectura \"%2\".")
                           .arg(pustArchivo, programa));
    // Ample for a 2 GB file.
    const long memoria = Limite("Migracion/PreparaMemoriaMB", 4096, 1 << 20);
    const long cpu = Limite("Migracion/PreparaCPUSeg", 1800, 7 * 86400);
    const long plazo = Limite("Migracion/PreparaPlazoSeg", 3600, 7 * 86400);
    // A copy from an earlier run must not be mistaken for this run's result by the isFile test at
    // the end.
    QFile::remove(pustCopia);
    const auto borra = [&] {
        QFile::remove(pustCopia);
        QFile::remove(pustCopia + QStringLiteral("-journal"));
    };
    TResultado r;
    try {
        r = Ejecuta(programa, pustArchivo, pustCopia, pustSoloTabla, memoria, cpu, plazo);
    } catch (const EQZError &e) {
        borra();
        throw EQZError(Falla(pustArchivo, e.Mensaje()));
    }
    bool completa = false;
    const QString causa = Causa(r, memoria, cpu, plazo, completa);
    // If the program reports success but no file is there, causa is empty and the general text
    // below is used.
    if (completa && QFileInfo(pustCopia).isFile())
        return;
    borra();
    throw EQZError(Falla(pustArchivo, causa.isEmpty() ? Tr("la lectura terminó sin completar la copia") : causa));
}

} // namespace PreparaAccess
