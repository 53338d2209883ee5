#pragma once
#include <QString>
#include <exception>

// The project's one exception: carries a text that each routine's boundary
// turns into its pustError output.
class EQZError : public std::exception
{
public:
    explicit EQZError(QString pustMensaje) : FustMensaje(std::move(pustMensaje)), FbytMensaje(FustMensaje.toUtf8()) {}
    const QString &Mensaje() const noexcept { return FustMensaje; }
    const char *what() const noexcept override { return FbytMensaje.constData(); }

private:
    QString FustMensaje;
    QByteArray FbytMensaje;
};

// Runs an operation at a routine boundary: true on success, otherwise false with
// the exception's text in pustError (empty on success).
template <typename F>
bool QZCapturaError(QString &pustError, F &&pFuncion)
{
    pustError.clear();
    try {
        pFuncion();
        return true;
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
    } catch (const std::exception &e) {
        pustError = QString::fromUtf8(e.what());
    }
    if (pustError.isEmpty())
        pustError = QStringLiteral("Error desconocido.");
    return false;
}

// The same for a reading: its result, or an empty one with the error text.
template <typename F>
auto QZCapturaLectura(QString &pustError, F &&pFuncion) -> decltype(pFuncion())
{
    decltype(pFuncion()) res{};
    QZCapturaError(pustError, [&] { res = pFuncion(); });
    return res;
}
