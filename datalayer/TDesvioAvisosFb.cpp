#include "TDesvioAvisosFb.h"

namespace {
// The handler messages pass on to, and where the driver's warnings go.
QtMessageHandler gSiguiente = nullptr;
std::function<void(const QString &)> gDestino;

void Manejador(QtMsgType pTipo, const QMessageLogContext &pContexto, const QString &pustTexto)
{
    if (TDesvioAvisosFb::EsAvisoFilas(pTipo, pustTexto)) {
        if (gDestino)
            gDestino(pustTexto);
        return;
    }
    if (gSiguiente)
        gSiguiente(pTipo, pContexto, pustTexto);
}
} // namespace

bool TDesvioAvisosFb::EsAvisoFilas(QtMsgType pTipo, const QString &pustTexto)
{
    return pTipo == QtWarningMsg && pustTexto.startsWith(QLatin1String("numRowsAffected:"));
}

TDesvioAvisosFb::TDesvioAvisosFb(std::function<void(const QString &)> pDestino)
    : FPrevio(qInstallMessageHandler(Manejador)), FSiguientePrevio(gSiguiente), FDestinoPrevio(std::move(gDestino))
{
    // Nested: the outer instance's handler stays the one messages pass on to.
    if (FPrevio != Manejador)
        gSiguiente = FPrevio;
    gDestino = std::move(pDestino);
}

TDesvioAvisosFb::~TDesvioAvisosFb()
{
    gDestino = std::move(FDestinoPrevio);
    gSiguiente = FSiguientePrevio;
    qInstallMessageHandler(FPrevio);
}
