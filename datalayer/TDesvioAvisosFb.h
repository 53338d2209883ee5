#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

// Qt's Firebird driver warns "numRowsAffected: Unknown statement type ..." for every statement
// without a row count (DDL). While an instance lives those warnings go to pDestino (dropped when
// it is empty) and every other message to the handler that was in place; the destructor puts
// that handler back. Instances nest.
class TDesvioAvisosFb
{
public:
    explicit TDesvioAvisosFb(std::function<void(const QString &)> pDestino = {});
    ~TDesvioAvisosFb();
    TDesvioAvisosFb(const TDesvioAvisosFb &) = delete;
    TDesvioAvisosFb &operator=(const TDesvioAvisosFb &) = delete;

    static bool EsAvisoFilas(QtMsgType pTipo, const QString &pustTexto);

private:
    QtMessageHandler FPrevio;
    QtMessageHandler FSiguientePrevio;
    std::function<void(const QString &)> FDestinoPrevio;
};
