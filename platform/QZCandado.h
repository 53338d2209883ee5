#pragma once
#include <QString>

// A named lock of the user's session (the suite's named mutexes): a lock file under
// $XDG_RUNTIME_DIR (else a folder of the user's own in the temporary directory), held
// with flock while the object lives and released when the process ends.
class TQZCandado
{
public:
    TQZCandado() = default;
    ~TQZCandado();
    TQZCandado(const TQZCandado &) = delete;
    TQZCandado &operator=(const TQZCandado &) = delete;

    // False when another process holds it or the file cannot be opened.
    bool Toma(const QString &pustNombre);
    void Libera();
    bool Tomado() const { return FintArchivo >= 0; }

    // True while another holder (another process, or another open of this one) has it.
    static bool EnUso(const QString &pustNombre);
    // The lock file of the name; empty for a name that is not [A-Za-z0-9_].
    static QString Ruta(const QString &pustNombre);

private:
    int FintArchivo = -1;
};
