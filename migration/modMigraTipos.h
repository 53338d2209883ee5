#pragma once
#include <QLatin1String>
#include <QString>
#include <span>
#include "datModDataADO.h"

// One column of a table mapping.
struct TMigraCampos
{
    QLatin1String CampoOrigen;  // "_ValorFijo": the value is ValorInicial
    QLatin1String CampoDestino; // the first row's is the target's id column
    bool Genera;
    QLatin1String BuscaOrigen;
    QLatin1String BuscaDestino; // not empty: the value is looked up
    QLatin1String ValorBusca;
    QLatin1String ValorInicial;
    bool NoInsertaSiVacio;
    bool PuedeNULL;
    bool EsBooleanSQL;
    bool CeroIgualANulo;
    bool IgnoraLogMenosUnoYCero;
};

// The two users mappings get ids of their own.
enum class TClaseMigraTablas : quint8 { Otra, UsuariosQZ, UsuariosVrb };

// One table mapping.
struct TMigraTablas
{
    QLatin1String TablaOrigen;
    QLatin1String TablaDestino;
    const char *Decripcion;  // the Spanish text (UTF-8), translated by DecripcionTraducida
    bool bolDecripcionFija;  // a fixed text that is not translated
    int IDTablaDestino;      // folio row; 0 without generated ids
    bool EvitaDuplicados;
    TClaseMigraTablas Clase;

    QString DecripcionTraducida() const;
};

// How a driver or fix-up step hands a mapping over.
enum class TEnvolturaMapeo : quint8 {
    ConIDs,    // MigraTablaConIDs
    SinIDs,    // MigraTablaSinIDs
    Lista,     // MigraTablaLista
    Actualiza, // ActualizaTablaDestino
    Padres,    // ActualizaPadres
    Consulta,  // CopiaConsulta on an open query
    Opciones,  // MigraOpciones
    Concatena  // MigraCamposConcatena
};

struct TMapeoMigracion
{
    TMigraTablas Tabla;
    std::span<const TMigraCampos> Campos;
    TEnvolturaMapeo Envoltura;
    QLatin1String Filtro; // empty: all rows
    int intNumero;        // place in the driver's order, from 1; 0 for a fix-up mapping

    int Alto() const { return int(Campos.size()) - 1; }
};

// One option row carried over.
struct TOpcConfig
{
    QLatin1String GrupoOrig;
    QLatin1String LlaveOrig;
    QLatin1String LengOrig;
    QLatin1String GrupoDest;
    QLatin1String LlaveDest;
    int LengDest;
};

struct TParTextos
{
    QLatin1String Anterior;
    QLatin1String Nuevo;
};

// The mappings a family's driver copies, in its order.
std::span<const TMapeoMigracion> MapeosFamilia(TSistemaOrigen pSistemaOrigen);
