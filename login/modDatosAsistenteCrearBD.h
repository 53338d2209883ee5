#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include "TMigraBaseDatos.h"
#include "TRelacionIDs.h"
#include "datModDataADO.h"
#include "datModDatosLogIn.h"
#include "QZDateTime.h"
#include "grConst.h"
#include "modScriptsComun.h"

class QAction;
class QLabel;
class QProgressBar;
class TdatModDataADO;
struct TConnectionParams;
class TdatModDataQZ10C;
class TdtmmodDatosSvrAsistente;
class TfrmModDatos;
class TQZDataSet;

// Forms the statements of a new-database script from its lines, as the runner below does:
// a line "GO" or a line holding ";" ends one (the text before its first ";" is the last
// piece); at a statement's start, blank lines, lines holding "commit" and lines beginning
// with "/*" or "--" are passed over; inside one, blank and "/*" lines.
class TFormaSentenciasScript
{
public:
    // Takes the next line; true when it ends a statement, which pustSQL receives without
    // its trailing comment (blank for a statement of nothing).
    bool Agrega(const QString &pustLinea, QString &pustSQL);

private:
    QString FustBuffer;
};

// Runs a new-database script on the open connection of pModDatos, one statement
// at a time and without a transaction, statements formed by TFormaSentenciasScript.
// The first failing statement is shown as an error message (the engine's
// text), given to pLog when there is one, and every later line is passed over.
// A main-family statement holding ":filtro" binds the next of pFiltros (the
// first field of the saved filter rows; past the last, the last again) as a
// blob. The window processes its events after every line. True when every
// statement ran. pTablaCreada hears the name of each CREATE TABLE that ran.
bool EjecutaScriptNuevaBD(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                          const QList<QByteArray> &pFiltros = {}, QObject *pPropietario = nullptr,
                          const std::function<void(const QString &)> &pLog = {},
                          const std::function<void(const QString &)> &pTablaCreada = {});

// The same with the saved filters as a dataset (cdsFiltrosSP3): for each
// ":filtro" statement it is put on its first row and moved forward as many rows
// as such statements ran before (it stays on its last row), and the first field
// of that row is bound.
bool EjecutaScriptNuevaBD(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                          TQZDataSet &pFiltros, QObject *pPropietario = nullptr,
                          const std::function<void(const QString &)> &pLog = {},
                          const std::function<void(const QString &)> &pTablaCreada = {});

enum TTipoBDExistente : quint8 { Nueva = 0, Existe = 1 };

// The connection data that the wizard collects.
struct TTipoDatosAsistente
{
    TTipoBDExistente BDExistente = Nueva;
    int intServidor = 0;
    QString ustNombreServidor;
    QString ustUsuario;
    QString ustContrasenia;
    QString ustNombreBD;
    QString ustNombreAcceso;
    QString ustDescripcion;
};

// The setup or migration log of the current task, the footer of the last finished
// conversion, and whether the next migration copies catalogues only.
extern QString ustArchivoLog;
extern QString ustPieLog;
extern bool bSoloCatalogos;

// The database work of the login wizard: create and fill a database of a family,
// undo a failed creation, tell whether a database exists or has the family's
// structure, copy a database to another engine, and the setup log. One instance
// per task; set SistPadre first. Messages go through AdvMessage.
class TdatModDatosAsistenteCrearBD : public QObject
{
public:
    explicit TdatModDatosAsistenteCrearBD(QObject *pOwner = nullptr);
    ~TdatModDatosAsistenteCrearBD() override;

    TRelacionIDs cdsRelacionIDs;
    std::unique_ptr<TdatModDataQZ10C> datModDataQZ10C_ModAsist_CreaBD;

    TTipoPadre SistPadre() const { return FSistPadre; }
    // Also names the options table of the family's previous-generation database.
    void SetSistPadre(TTipoPadre pValor);
    const QString &RutaLog() const { return FRutaLog; }
    void SetRutaLog(const QString &pustValor) { FRutaLog = pustValor; }
    bool bLigadaKeb() const { return FbLigadaKeb; }

    // Options table of the previous-generation database and its group, key, value
    // and language columns.
    QString ustNomTab, ustNomGrp, ustNomCve, ustNomVal, ustNomIdm;

    std::unique_ptr<TdtmmodDatosSvrAsistente> dtmmodDatosSvrAsistente;
    bool bCanceladoPorUsuario = false;
    TDatConxBD cnxActual;

    // Creates the database on the engine (or, with pbBDYaExiste on MariaDB, MySQL and
    // the hosted service, turns the existing one to UTF-8) and fills it from the
    // family's script; a failure shows its reason and undoes what the run made
    // (over an existing database: only the tables its script created). False (with a message) for
    // the families without a database. pustContraseniaEsquema is the Oracle schema
    // user's password (required there, unused elsewhere).
    bool CreaBaseDatos(int pINTProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                       const QString &pUstUsuario, const QString &pUstContrasenia, bool pbAgregaInserts, bool pbLog,
                       bool pbBDYaExiste, bool pbDesdeMigrar, bool pbBaseSolicitudes,
                       const QString &ustNOMBRE_USUARIOS, const QString &ustCONTRASENA_USUARIOS,
                       const QString &ustPREGUNTA_USUARIOS, const QString &ustRESPUESTA_USUARIOS,
                       const QString &pustContraseniaEsquema = {});
    // Undoes a database this module's CreaBaseDatos made (over an existing database: only the
    // tables its script created); false with the reason in pustError.
    bool EliminaBaseCreada(int pINTProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                           const QString &pUstUsuario, const QString &pUstContrasenia, bool pbBDYaExiste,
                           QString &pustError);
    // Raises EQZError with the engine's text when the server cannot be asked.
    bool ExisteBaseDatos(int pINTProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                         const QString &pUstUsuario, const QString &pUstContrasenia);
    // Shows why not. On Oracle the schema user (the database name) logs in with the password.
    bool ChecaEstructura(int pIntProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                         const QString &pUstUsuario, const QString &pUstContrasenia);
    // The target of a migration (the creation module's connection) has no such rows yet;
    // raise EQZError on a reading error.
    bool EsPosibleMigrarQZ();
    bool EsPosibleMigrarKeb();
    bool EsPosibleMigrarDwor();

    // Carries the previous-generation database pParams into cnxActual (a new database of
    // SistPadre) with TMigraBaseDatos, logging to RutaLog; the three events are passed on.
    // False when the target does not connect (no message) or the run fails.
    bool MigrarBaseDatos(const TConnectionParams &pParams, TTipoCreaConvierte pCreaConvierte);
    TOnMuestraProgresoGeneral OnMuestraProgresoGeneral;
    TOnMuestraProgresoPorCiclo OnMuestraProgresoPorCiclo;
    TOnSetMaxProgresoGeneral OnSetMaxProgresoGeneral;
    // Appends the text and CR LF in UTF-8; raises EQZError when the file cannot be written.
    static void AgregaLog(const QString &pUstNombreArchivo, const QString &pUstTextoInsertar);
    QString MuestraNombrePC();
    bool VerificaConexionQZ10C();

    // The header of a migration or conversion log and its footer, lines joined by CR LF.
    QString ArmaEncabezadoLog(int pintMotorOrigen, const QString &pustBDOrigen, int pintMotorDestino,
                              const QString &pustBDDestino, const QDateTime &pInicio) const;
    QString ArmaPieLog(const QDateTime &pInicio, const QDateTime &pFin) const;
    // The same for a family.
    static QString ArmaEncabezadoLog(TTipoPadre pFamilia, int pintMotorOrigen, const QString &pustBDOrigen,
                                     int pintMotorDestino, const QString &pustBDDestino, const QDateTime &pInicio);
    static QString ArmaPieLog(TTipoPadre pFamilia, const QDateTime &pInicio, const QDateTime &pFin);

    // Copies the database pDatosBaseOrigen into a new database pDatosDestino, table by
    // table, logging to "Migra_<start>.log" in RutaLog. Writes only pLblConvertirA,
    // pLblConvPorTabla, pPgbConvierte and pPgbConvPorTabla (each may be null).
    bool ConvierteBaseDatos(const TTipoDatosAsistente &pDatosDestino, const TTipoDatosAsistente &pDatosBaseOrigen,
                            QLabel *pLblConvertirA, QLabel *pLblConvPorTabla, QLabel *pLblConvertirDe,
                            QLabel *pLblProgGral, QLabel *pLblMigraDe, QLabel *pLblMigrando, QAction *pAct_Cancelar,
                            QAction *pActFinalizar, QAction *pActAnterior, QProgressBar *pPgbMigraGral,
                            QProgressBar *pPgbMigra, QProgressBar *pPgbConvierte, QProgressBar *pPgbConvPorTabla);
    // Asks a running conversion to stop at its next row.
    void CancelaConversion() { bCanceladoPorUsuario = true; }

    // The last-migration date in the previous-generation source (GENERAL/MigracionFechaUltimo,
    // 'yyyymmdd'). Statement errors are ignored; an opening failure raises EQZError.
    void InsertaFechaUltMigra(const TConnectionParams &pParams, TDateTime pdteFecha);
    // 1980-01-01 when the source has none; raises EQZError on a value that is not a date.
    TDateTime RecuperaFechaUltMigra(const TConnectionParams &pParams);

    // Test seams: the connection modules this module creates, before they connect; the clock.
    std::function<void(TfrmModDatos &)> AlCrearConexion;
    // Each old-version module it creates, before it opens that source (it may change the access).
    std::function<void(TdatModDataADO &, TConnectionParams &)> AlCrearDataADO;
    std::function<QDateTime()> Reloj;
    // Test seam: the migration run before it starts (a stand-in driver).
    std::function<void(TMigraBaseDatos &)> AlCrearMigracion;

private:
    bool DeshacerCambios(int pintProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                         const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);
    void DeshacerConReporte(const QString &pustAviso, int pintProveedor, const QString &pUstNombreServidor,
                            const QString &pUstNombreBD, const QString &pUstUsuario, const QString &pUstContrasenia,
                            bool pbLog);
    bool DeshacerTablas(int pintProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                        const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);
    void Log(bool pbLog, const QString &pustTexto);
    QDateTime Ahora() const { return Reloj ? Reloj() : QDateTime::currentDateTime(); }
    std::unique_ptr<TfrmModDatos> NuevaConexion();

    TTipoPadre FSistPadre = fQZ;
    QString FRutaLog;
    bool FbLigadaKeb = false;
    // The last CreaBaseDatos worked on a database that was there before; the tables
    // its script created, in order.
    bool FbBDPrevia = false;
    QStringList FTablasCreadas;
};
