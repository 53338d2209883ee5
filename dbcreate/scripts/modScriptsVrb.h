#pragma once
#include <QString>
#include "modScriptsComun.h"

// Scripts of a new requests-family database: the structure text of each engine,
// the new-database rows and the default options. They only build text.

// Structure text of an engine: 19 CREATE TABLE statements. MariaDB gets the
// lines of MySQL; the hosted MySQL service (8) uses the MySQL text.
TListaScript ScriptTablasVrbSQLServer();
TListaScript ScriptTablasVrbOracle();
TListaScript ScriptTablasVrbFirebird();
TListaScript ScriptTablasVrbMariaDB();
TListaScript ScriptTablasVrbMySQL();

// Sets pLista to the structure text of the engine. False, with the list left as
// it was, for an engine code without a text.
bool ScriptTablasVrb(int pintProveedor, TListaScript &pLista);

// Folio rows and their counter, the four pack rows recorded as applied (their
// date literal is the engine's, pintProveedor), the languages, the built-in
// administrator in the three languages and countries 1 to 55. Throws EQZError
// when the administrator's installation settings are not usable
// (see DatosAdminVrb).
TListaScript ScriptDatosVrb1(int pintProveedor);
// Countries 56 to 237 and their counter, the request states and their counter.
TListaScript ScriptDatosVrb2();

// The 27 default rows of OPCIONES_CONF, three lines each ("INSERT ...",
// "VALUES (...)", "GO"). The engine and the name do not change them; pustError
// is always emptied.
TListaScript ScriptOpcionesVrb(int pintProveedor, const QString &pustNombreBD, QString &pustError);

// The built-in administrator of a new requests database, from the installation
// settings (section Administrador).
struct TDatosAdminVrb
{
    QString ustContrasenia;
    QString ustPregunta;
    QString ustRespuesta;
    QString ustCorreo;
};

inline constexpr const char *CLAVE_CONTRASENIA_ADMIN_VRB = "Administrador/ContraseniaInicialVrb";
inline constexpr const char *CLAVE_PREGUNTA_ADMIN_VRB = "Administrador/PreguntaInicialVrb";
inline constexpr const char *CLAVE_RESPUESTA_ADMIN_VRB = "Administrador/RespuestaInicialVrb";
inline constexpr const char *CLAVE_CORREO_ADMIN_VRB = "Administrador/CorreoInicialVrb";

// Reads the four settings. False with the reason in pustError when one is
// missing, longer than its column (64, 100, 100 and 100 characters) or holds
// what a script line cannot carry (a line break or control character, ";" or
// "--"). The error names the setting, never its value.
bool DatosAdminVrb(TDatosAdminVrb &pDatos, QString &pustError);
