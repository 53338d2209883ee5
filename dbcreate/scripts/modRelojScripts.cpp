#include "modRelojScripts.h"

namespace {
std::function<QDateTime()> &Reloj()
{
    static std::function<QDateTime()> reloj;
    return reloj;
}
} // namespace

QDateTime AhoraScripts() { return Reloj() ? Reloj()() : QDateTime::currentDateTime(); }

void AsignaRelojScripts(std::function<QDateTime()> pReloj) { Reloj() = std::move(pReloj); }
