// A stand-in of QZPreparaAccess for the tests: it takes the same arguments and limits and
// then does what QZ_PREPARADOR_PRUEBA says. QZ_PREPARADOR_RASTRO names a file where it
// notes the copy it was asked for.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>
#include "PreparaAccess.h"

namespace {
void Escribe(int pintFd, const std::string &pTexto)
{
    if (::write(pintFd, pTexto.data(), pTexto.size()) < 0)
        std::exit(9);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 5 || !PreparaAccess::AplicaLimites(std::atol(argv[3]), std::atol(argv[4])))
        return 2;
    if (const char *rastro = std::getenv("QZ_PREPARADOR_RASTRO")) {
        if (FILE *f = std::fopen(rastro, "a")) {
            std::fprintf(f, "%s\n", argv[2]);
            std::fclose(f);
        }
    }
    const char *modo = std::getenv("QZ_PREPARADOR_PRUEBA");
    const std::string m = modo ? modo : "";
    // A copy half written, as the real program leaves it when it stops.
    if (FILE *f = std::fopen(argv[2], "w")) {
        std::fputs("SQLite format 3", f);
        std::fclose(f);
    }
    if (m == "falla") {
        volatile int *p = nullptr;
        *p = 1;
    } else if (m == "aborta") {
        std::abort();
    } else if (m == "ciclo") {
        volatile unsigned long i = 0;
        for (;;)
            i = i + 1;
    } else if (m == "duerme") {
        for (;;)
            ::pause();
    } else if (m == "memoria") {
        std::vector<char *> bloques;
        try {
            for (;;) {
                bloques.push_back(new char[16 << 20]);
                std::memset(bloques.back(), 1, 16 << 20);
            }
        } catch (const std::bad_alloc &) {
            Escribe(PreparaAccess::FD_RESPUESTA, std::string(PreparaAccess::MEMORIA) + "\n");
            return 1;
        }
    } else if (m == "inunda") {
        // Far more than the caller keeps, on both outputs.
        const std::string linea(1023, 'x');
        for (int i = 0; i < 256 * 1024; ++i) {
            Escribe(STDERR_FILENO, linea + "\n");
            Escribe(STDOUT_FILENO, linea + "\n");
        }
        return 1;
    } else if (m == "inconclusa") {
        return 0;
    } else if (m == "respuesta_sin_fin") {
        Escribe(PreparaAccess::FD_RESPUESTA, PreparaAccess::COMPLETO);
        return 0;
    }
    return 7;
}
