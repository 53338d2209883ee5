#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

struct evp_pkey_st;

// A zip file holding these files (name, contents).
QByteArray ZipPrueba(const QList<std::pair<QString, QByteArray>> &pArchivos);

// A fresh Ed25519 key pair that signs update description files as the update server does.
class TLlavesPrueba
{
public:
    TLlavesPrueba();
    ~TLlavesPrueba();
    TLlavesPrueba(const TLlavesPrueba &) = delete;
    TLlavesPrueba &operator=(const TLlavesPrueba &) = delete;
    // The raw public key (32 bytes).
    QByteArray Publica() const;
    // The detached signature of the text, in base64.
    QByteArray Firma(const QByteArray &pbytTexto) const;

private:
    evp_pkey_st *FClave = nullptr;
};
