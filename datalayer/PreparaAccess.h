#pragma once
#include <QString>
#include <sys/resource.h>

// An Access file is staged into a SQLite copy by the program QZPreparaAccess beside the
// executable: libmdb may crash, loop or grow without end on a damaged file, and that must
// end only that program. It is called as
//     QZPreparaAccess FILE COPY MEMORY_MB CPU_SECONDS [TABLE]
// (with TABLE, that table only), sets those limits before it opens the file, and answers one line on descriptor 3
// (libmdb prints on its standard output): a word of TRespuesta with its values after tabs.
namespace PreparaAccess {

constexpr int FD_RESPUESTA = 3;

// The answers of the program.
inline constexpr char COMPLETO[] = "COMPLETO";       // the copy is whole
inline constexpr char NO_ACCESS[] = "NO_ACCESS";     // libmdb does not open it
inline constexpr char SIN_TABLA[] = "SIN_TABLA";     // table: its definition cannot be read
inline constexpr char SIN_COLUMNAS[] = "SIN_COLUMNAS"; // table: its columns cannot be read
inline constexpr char FILAS[] = "FILAS";             // table, rows read, rows of its definition
inline constexpr char LARGO[] = "LARGO";             // column, table: a value past its buffer
inline constexpr char MEMORIA[] = "MEMORIA";         // the memory limit was reached
inline constexpr char COPIA[] = "COPIA";             // text: the copy could not be written

// The limits of the program, set by the program itself before it opens the file.
inline bool AplicaLimites(long plngMemoriaMB, long plngCPUSeg)
{
    const rlimit memoria{rlim_t(plngMemoriaMB) * 1024 * 1024, rlim_t(plngMemoriaMB) * 1024 * 1024};
    // The soft limit sends SIGXCPU; the hard one, a second later, SIGKILL.
    const rlimit cpu{rlim_t(plngCPUSeg), rlim_t(plngCPUSeg) + 1};
    const rlimit nucleo{0, 0};
    return plngMemoriaMB > 0 && plngCPUSeg > 0 && ::setrlimit(RLIMIT_AS, &memoria) == 0 &&
           ::setrlimit(RLIMIT_CPU, &cpu) == 0 && ::setrlimit(RLIMIT_CORE, &nucleo) == 0;
}

// Stages pustArchivo (an Access file, not yet checked) into pustCopia through the program,
// within the limits of the installation settings [Migracion]. On any failure the copy is
// removed and EQZError names the file and the cause. With pustSoloTabla, that table only.
void Prepara(const QString &pustArchivo, const QString &pustCopia, const QString &pustSoloTabla = {});

// The program's path beside the executable, or the one a test set.
QString Programa();
// Test seam: another program in its place (empty: the one beside the executable).
void AsignaPrograma(const QString &pustPrograma);

} // namespace PreparaAccess
