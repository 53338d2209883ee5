#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include "QZDateTime.h"
#include "TRelacionIDs.h"
#include "datModDataADO.h"
#include "grConst.h"
#include "modDatosTipos.h"
#include "modMigraTipos.h"

class QSqlRecord;
class TDBXTransaction;
class TdtmmodDatosSvrAsistente;
class TMigraBaseDatos;

using TOnSetMaxProgresoGeneral = std::function<void(TMigraBaseDatos *Sender, int pinMax)>;
using TOnMuestraProgresoGeneral = std::function<void(TMigraBaseDatos *Sender, int pintEstado)>;
using TOnMuestraProgresoPorCiclo = std::function<void(TMigraBaseDatos *Sender, int pintEstado, int pinMax)>;

// One step of a family's driver: true while the run is good.
using TPasoMigracion = std::function<bool(TMigraBaseDatos &)>;

// What a family's driver does around its ordered steps.
struct TFamiliaMigracion
{
    int intPasos = 0;             // maximum of the general progress
    bool bolLogSinConexion = true; // log the line of a source that does not open
    bool bolCapturaTodo = false;  // an exception ends the run without a log line
    bool bolAvisaUsuario = false; // message boxes after a failure
    bool bolLimpiaCiclo = true;   // clear the per-cycle progress after the commit
    // True when the target holds no rows of its own; raises EQZError on a failed read.
    std::function<bool(TMigraBaseDatos &)> DestinoVacio;
    // After the source opened, before the start line; raises to refuse the source.
    std::function<void(TMigraBaseDatos &)> AntesDelInicio;
    // Right after the start line.
    std::function<void(TMigraBaseDatos &)> TrasInicio;
    QList<TPasoMigracion> Pasos;
};

// The driver of a family as this build has it (no steps: not built).
TFamiliaMigracion FamiliaMigracion(TSistemaOrigen pSistemaOrigen);

// One numbered step of the main family's table. With intSaltosCatalogos above 0 a
// catalogues-only run does not run it and moves the general progress by that many.
struct TPasoNumerado
{
    int intNumero = 0;
    TPasoMigracion Paso; // empty: the run fails there
    int intSaltosCatalogos = 0;
};

// The ordered steps of the main family (MigraBDQZ9).
QList<TPasoNumerado> PasosQZ9();
// The main family's driver: its frame and the steps of PasosQZ9.
TFamiliaMigracion FamiliaQZ9();
// A numbered step as the driver runs it (the catalogues-only rule included).
TPasoMigracion PasoDriverQZ9(const TPasoNumerado &pPaso);

// Carries a database of the previous generation into a new current database, inside
// one transaction on the setup module's connection module.
class TMigraBaseDatos
{
public:
    TMigraBaseDatos();
    ~TMigraBaseDatos();
    TMigraBaseDatos(const TMigraBaseDatos &) = delete;
    TMigraBaseDatos &operator=(const TMigraBaseDatos &) = delete;

    // ---- Properties ----
    TTipoPadre TipoPadre() const { return FTipoPadre; }
    void SetTipoPadre(TTipoPadre pValor) { FTipoPadre = pValor; }
    TSistemaOrigen SistemaOrigen() const { return FSistemaOrigen; }
    void SetSistemaOrigen(TSistemaOrigen pValor) { FSistemaOrigen = pValor; }
    const QString &RutaArchivoLog() const { return FRutaArchivoLog; }
    void SetRutaArchivoLog(const QString &pValor) { FRutaArchivoLog = pValor; }
    // The caller's store is used, not copied.
    TRelacionIDs *cdsRelacionID() const { return FcdsRelacionID; }
    void SetcdsRelacionID(TRelacionIDs *pValor) { FcdsRelacionID = pValor; }
    const TConnectionParams &ADOConParams() const { return FADOConParams; }
    void SetADOConParams(const TConnectionParams &pValor) { FADOConParams = pValor; }
    const TDatConxBD &conActual() const { return FconActual; }
    void SetconActual(const TDatConxBD &pValor) { FconActual = pValor; }
    TdtmmodDatosSvrAsistente *DatosSvrAsistente() const { return FDatosSvrAsistente; }
    void SetDatosSvrAsistente(TdtmmodDatosSvrAsistente *pValor) { FDatosSvrAsistente = pValor; }
    TOnMuestraProgresoGeneral OnMuestraProgresoGeneral;
    TOnMuestraProgresoPorCiclo OnMuestraProgresoPorCiclo;
    TOnSetMaxProgresoGeneral OnSetMaxProgresoGeneral;
    bool bSoloCatalogosM() const { return FbSoloCatalogosM; }
    void SetbSoloCatalogosM(bool pValor) { FbSoloCatalogosM = pValor; }
    bool bLigadaKeb() const { return FbLigadaKeb; }
    void SetbLigadaKeb(bool pValor) { FbLigadaKeb = pValor; }

    // ---- The run ----
    bool Ejecutar();
    // Asks the run to stop: the copy ends before the next table or after the row it inserts.
    void Cancela() { FbCanceladoPorUsuario = true; }
    // No row of EQUIPO has an id below 1000000; raises EQZError on a failed read.
    bool EsPosibleMigrar();
    // Appends the line and CR LF (UTF-8) to the log; raises EQZError when it cannot.
    void EscribeLog(const QString &pustTexto);
    // The run's current date and time: the target module's clock.
    QDateTime Ahora() const;

    // ---- Hooks ----
    // Yield to the caller's window (default: pending events are processed).
    std::function<void()> Cede;
    // The wait after the commit (default: sleeps).
    std::function<void(int pintMilisegundos)> Espera;
    // Test seam: called with the source module before it opens the source.
    std::function<void(TdatModDataADO &)> PreparaOrigen;
    // Replaces the driver of a family.
    void AsignaFamilia(TSistemaOrigen pSistemaOrigen, TFamiliaMigracion pFamilia);

    // ---- Table copy engine ----
    bool MigraTablaConIDs(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                          const QString &pustFiltro, bool pbolProgreso = true);
    bool MigraTablaSinIDs(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                          const QString &pustFiltro);
    bool CopiaTabla(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, const QString &pustNada = {});
    // A relation row of a driver step: a later copy keeps its id for that old value.
    void AgregaRelacion(const QString &pustIDOrigen, qint64 pintValorOrigen, const QString &pustIDDestino,
                        qint64 pintValorDestino);
    void MuestraProgresoCiclo(int pintActual, int pintMaximo);
    void MuestraProgresoGeneral(int pintEstado);

    // ---- Main family steps ----
    bool TieneConexionesExternas(bool pbTodas);
    // Access source: the connection moves to the picture file (True) or back to the data file.
    // A picture file that is missing or cannot be read gives false and leaves the connection
    // on the data file (its error empty when the file is missing).
    bool CambiaArchivoImagenes(bool pbImagenes, QString &pustError);
    // The switch for a picture copy: a failure is logged once for the run, and later ones
    // answer false without trying again. The switch back logs and answers its failure.
    bool EntraArchivoImagenes();
    bool SaleArchivoImagenes();
    bool BorraOrigenesFalla();
    bool RenombraOrigenesFalla();
    bool ActualizaTablaDestino(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                               const QString &pustFiltro);
    bool ActualizaPadres(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                         const QString &pustFiltro = {});
    // Raises EQZError on any failure.
    bool GeneraRutaLocalizaciones();
    bool DepuraCatalogos();
    bool MigraTablaLista(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                         const QString &pustFiltro);
    bool CopiaTablaLista(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos);
    // A picture copy inside the switch to the picture file; a failed switch skips it.
    bool MigraImagenes(const std::function<bool()> &pCopia);
    // Images_Equ in blocks of 101 ids from the highest down.
    bool MigraImagenesEquipos(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                              const QString &pustFiltro);

    // ---- Column value rules and source lookups ----
    static TDateTime FechaInicialPorProveedor(int pintProveedor);
    // Whole hours since the source's boundary date and the minute of the duration.
    void DivideDuracion(TDateTime pdtDuracion, int &pintHoras, int &pintMinutos) const;
    bool EsUsuarioMaestroOrigen() const;
    // A value of the source read on the auxiliary connection; pustCondicion takes
    // pValores bound at its "?" markers. Null when nothing is found.
    void LeeValorOrigen(const QString &pustTabla, const QString &pustCampo, const QString &pustCondicion,
                        const QVariantList &pValores, QVariant &pvarResultado);
    // One value of a source table, the key value bound; Null on any failure.
    void ConsultaValorOrigen(const QString &pustTabla, const QString &pustCampoLlave,
                             const QString &pustCampoResultado, const QVariant &pvarValorLlave,
                             QVariant &pvarResultado);
    void ReiniciaCampoLogico(const QString &pustTabla, const QString &pustCampo, bool pbValor, QString &pustError);
    int CreaClasificacionRepuesto(const QVariant &pvarValor, const QString &pustTablaDestino);
    static int IdIdiomaDeClave(const QString &pustClave);

    // ---- Main-family fix-ups of plans, preventives and seals ----
    // Each logs its name, returns true or raises EQZError (the run then rolls back).
    bool ActualizaRegimenUnidad();
    bool ConfiguraFechasFijas();
    bool ActualizaAtrasoFueraServicio();
    bool ActualizaPreventivosUsuario();
    bool ActualizaPreventivosTemp();
    bool ActualizaEquiposFD();
    bool ActualizaFirmasFD();
    bool ActualizaConsumos();
    // Old weekly period codes 5..11 to weekdays 1..7; -1 for any other code.
    static int DiaSemanaDePeriodo(int pintPeriodo);
    // The status of a preventive from its unadjusted, user, no-shift, adjusted, maximum
    // and out-of-service dates (day numbers; 0 and -700000 are not set).
    static int EstadoRutina(TDateTime pdtOrig, TDateTime pdtUsuario, TDateTime pdtNoDesfasar, TDateTime pdtAjuste,
                            TDateTime pdtMax, TDateTime pdtFueraServ);
    // The status, and the end date-time: the user date when set, else the calculated one.
    static void CalculaEstadoRutina(TDateTime pdtOrig, TDateTime pdtUsuario, TDateTime pdtNoDesfasar,
                                    TDateTime pdtAjuste, TDateTime pdtMax, TDateTime pdtFueraServ,
                                    TDateTime pdtCalculada, int &pintEstado, TDateTime &pdtFin,
                                    TDateTime &pdtFinHora);
    // The source tasks of the equipment's plan without an open or done work-order line,
    // in the dialect of the source's provider; pintOTExcluida > 0 leaves that order out.
    static QString SQLTareasPendientes(int pintProveedor, qint64 pintEquipo, qint64 pintTarea,
                                       qint64 pintOTExcluida = -1);

    // ---- Main-family fix-ups: non-routine tasks, options, plans and work orders ----
    // The copy engine on the open source query ConsultaADO, through the rows that pFiltro keeps.
    bool CopiaConsulta(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                       const TQZDataSet::TFiltro &pFiltro = {}, bool pbolProgreso = true);
    bool MigraNoRutinarios();
    // Raises EQZError, which ends the run.
    bool ActualizaOTNoRutinarios();
    bool MigraOpciones(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                       std::span<const TOpcConfig> pOpciones);
    // A value outside 1 to 7 is kept (with a log line).
    int ConvierteDiaSemana(int pintDia);
    bool MigraCamposConcatena(const TMigraTablas &pTabla, const QString &pustFiltro);
    // These three raise EQZError with the last statement's error text.
    bool ActualizaDatosPlanRaiz();
    bool ActualizaPreventivosNoRutinarios();
    bool ActualizaOrdenesTrabajo();

    // ---- State read by the steps ----
    TdatModDataADO *DataADO() const { return FDataADO.get(); }
    TRelacionIDs &Relaciones() { return *FcdsRelacionID; }
    int IDManejadorLocal() const { return FintIDManejadorLocal; }
    void SetIDManejadorLocal(int pValor) { FintIDManejadorLocal = pValor; }
    const QString &UltimoError() const { return FustError; }
    bool AlgoQueDeshacer() const { return FbAlgoQueDeshacer; }
    bool CanceladoPorUsuario() const { return FbCanceladoPorUsuario; }
    int Multialmacen() const { return FintMultialmacen; }
    void SetMultialmacen(int pValor) { FintMultialmacen = pValor; }
    void SetProcesoActivo(int pValor) { FintProcesoActivo = pValor; }
    void SetUltimoError(const QString &pustError) { FustError = pustError; }
    void MarcaAlgoQueDeshacer() { FbAlgoQueDeshacer = true; }

    // Test seam: the values the rules give the columns of a row of the loaded source
    // table, before their type step (nothing is inserted).
    QVariantList ValoresDeFila(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, int pintFila);
    // The last row computed is left out of the copy.
    bool FilaOmitida() const { return FbNoInsertaVacios; }

    // Columns whose values never reach the log.
    static bool EsCampoSecreto(const QString &pustCampo);

protected:
    // The file-name column of attached files; until it is built the row is skipped.
    virtual void CargaArchivoAdjunto(std::span<const TMigraCampos> pCampos, int pintCampo);

private:
    struct TColumnaDestino
    {
        QString ustNombre;
        TFieldType Tipo = ftUnknown;
        int intLongitud = 0;
    };
    struct TEstructura;
    struct TCopia;
    struct TFinCopia;
    // Loads the source table and copies it (rows or lists) without new ids of its own.
    bool CargaYCopia(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, const QString &pustFiltro,
                     bool pbolLista);
    // Target check, cancel check, the table line and the target's structure.
    bool EmpiezaCopia(const TMigraTablas &pTabla, const QString &pustCondicion, TEstructura &pEstructura);

    bool CorreFamilia(const TFamiliaMigracion &pFamilia);
    bool ActualizaRegistroDestino(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, qint64 pintLlave,
                                  QStringList pAsignaciones, int &pintActualizados);
    // The picture facts of a row from its source blob.
    void DatosImagen(const QVariant &pBlob, std::span<const TMigraCampos> pCampos);
    QString ArmaRutaLocalizacion(qint64 pintId, const QHash<qint64, QVariant> &pPadres);
    void FallaRegistro(int pintRegistro, const QString &pustSentencia, const QString &pustError,
                       const QString &pustTabla);
    void TerminaTransaccion(bool pbolCommit);
    void EscribeLogCallado(const QString &pustTexto);
    std::optional<QStringList> ListaCamposDestino(const TEstructura &pEstructura,
                                                  std::span<const TMigraCampos> pCampos);
    TEstructura LeeEstructura(const QString &pustTabla, class TDBXReader &pLector);

    // Source values of the current row.
    QVariant ValorOrigen(const QString &pustCampo) const;
    QString TextoOrigen(const QString &pustCampo) const;
    static QString TextoValor(const QVariant &pValor);
    static QString EscapaLlave(const QString &pustTexto);
    static bool EsVerdadero(const QVariant &pValor);
    // A value as a whole number (True -1); false for NULL or anything else.
    static bool ComoEntero(const QVariant &pValor, qint64 &pintNumero);
    static bool EsFalso(const QVariant &pValor);

    void CalculaValores(TCopia &pCopia, const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                        int pintFila);
    void ValorGenerado(TCopia &pCopia, const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, int i);
    void BuscaRelacion(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, int i, int pintFila,
                       bool pbolCallado = false);
    void AsignaValorFijo(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, int i);
    void ValorLogico(const TMigraCampos &pCampo, int i);
    void ValorKardex(const TMigraTablas &pTabla, const TMigraCampos &pCampo, int i);
    void PasoTipo(TCopia &pCopia, const TMigraCampos &pCampo, int i);
    QVariant Duracion(const QString &pustCampoOrigen, bool pbolHoras);
    QVariant FechaHora(const QString &pustCampoDestino);
    QVariant PeriodoPorTexto(const TMigraTablas &pTabla);
    QString SentenciaParaLog(const QString &pustTabla, const QStringList &pCampos) const;
    void ElementoNulo(int i) { FarrValoresCompleta[i].Valor = QVariant(); }

    // Non-routine tasks.
    bool CopiaDescripcionesParo();
    int QuitaHistoricoRepetido();
    void LigaHistoricoNoRutinarios();
    void LigaNoRutinarioPendiente(qint64 pintIdHistorico, const QVariant &pvarIdPendiente,
                                  const QHash<qint64, QVariant> &pPendientes);
    void EjecutaDestino(const QString &pustSQL);
    // The source table's rows into CargaTablaADO; a failure's text goes to the log.
    bool LeeTablaOrigen(const TMigraTablas &pTabla, const QString &pustFiltro);
    void RegistraRutinasDeNoRutinario(class TdtmModDatosCliQZComun &pCli, const QVariantList &pFila,
                                      const QString &pustLista);
    struct TFilasLector CargaPreventivosLista(const QString &pustLista);

    TTipoPadre FTipoPadre = fQZ;
    TDBXTransaction *FTransactionGeneral = nullptr;
    TdtmmodDatosSvrAsistente *FDatosSvrAsistente = nullptr;
    std::unique_ptr<TdatModDataADO> FDataADO;
    TDatConxBD FconActual;
    TRelacionIDs *FcdsRelacionID = nullptr;
    TRelacionIDs FRelacionPropia; // used while the caller gives none
    TConnectionParams FADOConParams;
    // While an Access source is on its picture file: the data file to go back to.
    QString FustArchivoDatosADO;
    bool FbolEnImagenes = false;
    bool FbolSinImagenes = false;
    // The general progress moved in this run, and its maximum.
    int FintAvanceGeneral = 0;
    int FintMaximoGeneral = 0;

    // Row state of the copy engine.
    TArrValoresTiposDatos FarrValoresCompleta;
    TArrValoresTiposDatos FarrValoresDeteTimeBlob;
    QVariant FvarMiniatura;
    QVariant FvarArchivoAdjunto;
    QString FustDesTamanoArchivo;
    QString FustNombreAdjunto;
    QString FustDescAdjunto;
    QString FustTipoArchivo;
    QString FustTamanoArchivo;
    QString FustTipoImg;
    QString FustEvitaDuplicados;
    bool FbNoInsertaVacios = false;

    QString FustError;
    QString FRutaArchivoLog;
    bool FbLogFallido = false;
    bool FbContinua = false;
    bool FbAlgoQueDeshacer = false;
    bool FbCanceladoPorUsuario = false;
    int FintProcesoActivo = 0;
    int FintIDManejadorLocal = 0;
    int FintMultialmacen = 0;
    TSistemaOrigen FSistemaOrigen = soQZ9;
    int intCicloActual = 0;
    bool FbSoloCatalogosM = false;
    bool FbLigadaKeb = false;

    // The table being copied: source rows and the column of each mapping row in them.
    TQZDataSet *FOrigen = nullptr;
    mutable QHash<QString, int> FIndicesOrigen;
    int FintFilaActual = 0;
    QList<std::pair<TSistemaOrigen, TFamiliaMigracion>> FFamilias;
};
