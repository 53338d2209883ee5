#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// A Firebird database addressed by DatabaseName: a file for the embedded engine,
// "host:file" or "host/port:file" for a server. Creates, attaches, tests and drops
// it through the client's C API. The operations raise EQZError with the server's
// message; UltimoCodigo keeps the primary error code of the last failure.
class TFBDatabase
{
public:
    TFBDatabase() = default;
    ~TFBDatabase();
    TFBDatabase(const TFBDatabase &) = delete;
    TFBDatabase &operator=(const TFBDatabase &) = delete;

    QString DatabaseName;
    // Attach lines "user_name=..." and "password=..."; CreateDatabase appends all lines,
    // as written, to CREATE DATABASE.
    QStringList Params;
    bool LoginPrompt = false;
    QString ServerType;

    bool Connected() const { return FHandle != 0; }
    void Open();
    void Close();
    // CREATE DATABASE with the quoted name and the parameter lines; leaves it closed.
    void CreateDatabase();
    // Drops the attached database.
    void DropDatabase();
    // Attaches with the account and detaches: true, or raises with the server's message.
    bool ExistDatabase(const QString &psUser, const QString &psPass);

    std::intptr_t UltimoCodigo() const { return FintUltimoCodigo; }

private:
    void CheckInactive() const;
    void Adjunta(const QString &pustUsuario, const QString &pustContrasenia);
    [[noreturn]] void Falla(const std::intptr_t *pEstado);

    unsigned int FHandle = 0;
    std::intptr_t FintUltimoCodigo = 0;
};
