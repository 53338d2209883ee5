#pragma once
#include <QString>

// Creating, dropping and probing Firebird databases through the client's C API
// (Qt's driver only opens them). The name is the full connection string: a file
// for the embedded engine, "host/port:file" for a server.
class TFBClienteBD
{
public:
    static bool CreaBaseDatos(const QString &pustNombre, const QString &pustUsuario, const QString &pustContrasenia,
                              int pintTamPagina, const QString &pustJuegoCaracteres, QString &pustError);
    static bool EliminaBaseDatos(const QString &pustNombre, const QString &pustUsuario,
                                 const QString &pustContrasenia, QString &pustError);
    // Attaches and detaches: true when the database opens.
    static bool Conecta(const QString &pustNombre, const QString &pustUsuario, const QString &pustContrasenia,
                        QString &pustError);
    // Points the embedded engine's lock folder (FIREBIRD_LOCK) at a folder of the
    // user's own (the system's default belongs to the firebird group), unless it is
    // set already. Every program runs it before the client library opens a database.
    static void PreparaCarpetaBloqueos();
};
