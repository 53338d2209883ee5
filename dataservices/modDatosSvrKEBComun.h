#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include "QZDateTime.h"
#include "modConstKEB.h"
#include "modDatos.h"

class TfrmModDatos;
class TdtmModDatosSvrPublico;

// Stock documents of the inventory schema: the folio counters of each warehouse,
// movements with their details, the entry rows of each costing method and the
// unit cost of a spare part. Every statement runs on frmDatos, inside the
// transaction the caller begins here; the writers never commit or roll back (but the
// voucher writers marked below, which run in a transaction of their own).
// Needs the inventory catalogues (gTablasKeb, gCamposKeb).
class TdtmModDatosSvrKEBComun : public QObject
{
    Q_OBJECT
public:
    explicit TdtmModDatosSvrKEBComun(QObject *pOwner = nullptr);
    ~TdtmModDatosSvrKEBComun() override;

    // The module given, else frmModDatos (none when neither exists).
    TfrmModDatos *frmDatos() const;
    void AsignafrmDatos(TfrmModDatos *pfrmDatos) { FfrmDatos = pfrmDatos; }
    TdtmModDatosSvrPublico *svrDataPublico() const { return FsvrDataPublico; }

    // These three raise EQZError.
    void IniciaTransaccion();
    void TerminaTransaccion(bool pbolCommit);
    // The next id of that SIS_TABLA_FOLIOS row.
    qint64 GetIdFolio(int pintIdSisTabla);

    // The four folio rows (types 1 to 4) of a new warehouse.
    bool InsertaFoliosInv(int pintIdAlmacen, QString &pustError);
    // The voucher folio row (type 4) alone.
    bool InsertaFoliosInvValesQZ(int pintIdAlmacen, QString &pustError);
    // The next folio text of the type and warehouse and its number in pintActFolio;
    // the counter row stays locked until the transaction ends and is not written.
    // Raises EQZError (text empty, pintActFolio -1).
    QString GetFolioDoctoAlmacen(int pintSisTipoFolio, int pintIdAlmacen, qint64 &pintActFolio);
    // As GetFolioDoctoAlmacen of type 4; a warehouse without that row gets it first.
    QString GetFolioDoctoValeQZ(int pintIdAlmacen, qint64 &pintActFolio);
    // Stores the counter: of the warehouse alone with USA_DIF_FOL_MOVTO on, else of
    // every warehouse's row of the type.
    bool ActualizaFolioDoctoAlmacen(int pintSisTipoFolio, int pintIdAlmacen, qint64 pintActFolio,
                                    QString &pustError);

    // The movement takes the next type-2 folio of the warehouse as its id
    // (pintIdMovimiento); a failure leaves what was written to the caller's rollback.
    bool InsertaMovimiento(qint64 intIdCatAlmacen, qint64 intIdSisTipoMov, qint64 intIdCatCentCosto,
                           qint64 intIdCatDivisa, qint64 intIdUsuario, const QString &ustRefMovInv,
                           const QString &ustOrigenMovInv, const QString &ustDestinoMovInv,
                           TDateTime dateFechaMovimiento, double floatTipoCambio, double floatMontoDivisa,
                           double floatMontoNacional, const QList<TDetallesMovimientos> &arregloDettalesMovimientos,
                           qint64 &pintIdMovimiento, QString &pustError);
    // The detail row and, unless IdDetalleActualizar is -1, the link of the earlier
    // detail to this movement; a failed link fails the detail.
    bool InsertaDetalleMov(qint64 intIdMovimiento, qint64 intIdCatAlmacen,
                           const TDetallesMovimientos &DetallesMovimientos, QString &pustErrorGral);
    // Points the earlier detail at pintIdMovtoPadre; a detail that is not there is no failure.
    bool ActualizaIdPadreDetalle(qint64 pintIdMovtoPadre, qint64 pintIdDetalle, int pintIdMovto, int pintIdAlmacen,
                                 int pintIdRptoDwor, QString &pustError);
    // Both amounts of the movement.
    bool ActualizaMontoMovimiento(qint64 pintIdMovto, int pintIdAlmacen, double pdblMonto, QString &pustError);
    bool InsertaEntradas(qint64 pintIdDetalleEntrada, qint64 pintIdDetalle, qint64 pintIdMovimiento, int pintIdAlmacen,
                         double pdblCantEntrada, double pdblCostoUnitario, double pdblExistProm, double pdblExistPEPS,
                         double pdblExistUEPS, int pintOrden, QString &pustError);

    // Unit cost of the spare part in the warehouse by the costing method; 0 with the
    // reason on a failure.
    double getCostoUnitario(qint64 pintIdRepuesto, qint64 pintIdCatAlmacen, QString &pustError);
    // Id and symbol of the default currency; raises EQZError when there is none.
    int GetIdDivisaPred(QString &pustSimbolo);

    // Consultas
    // Readers of the shared select command: valid until the next statement on
    // frmDatos; none with the reason in pustError. The panels (SelInfo*) are one
    // row in memory. The dates are accepted and not used.
    TDBXReaderPtr SelKardexExistValuacion(QString &pustError, bool pbDatosRepDworCompletos, bool pbHistoricos,
                                          TDateTime pdteFechaIni, TDateTime pdteFechaFin, int pintIdCierre,
                                          int pintIdAlmacen);
    TDBXReaderPtr SelKardexExistValRptoQZ(qint64 pintIdRepuesto, QString &pustError, bool pbHistoricos);
    TDBXReaderPtr SelCatAlmacenesQZ(QString &pustError);
    TDBXReaderPtr SelCatRepuestosJoinAux(qint64 pintIdRepuesto, QString &pustError);
    TDBXReaderPtr SelCatHerramientasJoinAux(qint64 pintIdHerramienta, QString &pustError);
    TDBXReaderPtr SelMarcasEqv(qint64 pintIdRepuesto, const QString &pustUnidadBase, QString &pustError);
    TDBXReaderPtr SelInfoRepuesto(qint64 pintIdRepuesto, qint64 intIdAlmacenFav, QString &pustError);
    TDBXReaderPtr SelInfoHerramienta(qint64 pintIdHerramienta, qint64 intIdAlmacenFav, QString &pustError);
    TDBXReaderPtr SelGenerarValeQZ(int pintIdAlmacenSel, QString &pustError);
    TDBXReaderPtr SelGenerarValeQZDwo(int pintIdAlmacenSel, QString &pustError);

    // Vales
    // Creation and the writers of one line or column run in the caller's transaction;
    // the voucher actions, the replacement of the lines and the consumption run in one
    // of their own (false, and nothing done, while the caller holds one). A warehouse
    // of -1 leaves the warehouse out of the voucher's key.
    bool InsertaValeQZ(int pintID_CONEXIONES_EXTERNAS, int pintID_CAT_ALMACENES, qint16 pintVALE_PORCENT_CSM,
                       qint16 pintID_SIS_VALE_STAT_SRT, qint16 pintES_IMPRESA, const QString &pustCVE_CAT_ALMACENES,
                       const QString &pustCONCATENA_MO, const QString &pustTIPO_VALE, TDateTime pdtFC_VALE,
                       const QList<TDetalleVales> &parrDetalleVale, const QList<TLstValeOTEqu> &parrLstValeOTEqu,
                       qint64 &pintIdValeNvo, QString &pustError);
    // As InsertaValeQZ without the list, on an existing type-4 folio row only.
    bool InsertaValeEmpleado(int pID_CONEXIONES_EXT_KEB, int pintID_CAT_ALMACENES, qint16 pintVALE_PORCENT_CSM,
                             qint16 pintID_SIS_VALE_STAT_SRT, qint16 pintES_IMPRESA,
                             const QString &pustCVE_CAT_ALMACENES, const QString &pustCONCATENA_MO,
                             const QString &pustTIPO_VALE, TDateTime pdtFC_VALE,
                             const QList<TDetalleVales> &parrDetalleVale, QString &pustError, qint64 &pintIdVale);
    bool InsertaDetalleValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, int pintID_CAT_ALMACENES,
                              const TDetalleVales &precDetalleVale, QString &pustErrorGral);
    bool InsertaLtsValeOTEqu(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, int pintID_CAT_ALMACENES,
                             const TLstValeOTEqu &preclstValeOTEqu, QString &pustErrorGral);
    bool ActualizaDetalleValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, int pintID_CAT_ALMACENES,
                                const QList<TDetalleVales> &parrDetalleVale, QString &pustError);
    // pustNomCampo must be a column of VALE.
    bool ActualizaVale(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, const QString &pustNomCampo,
                       const QVariant &pvarValor, TFieldType ptypCampo, QString &pustError, int pintID_CAT_ALMACENES);
    // Status 4 also cancels what is still to supply.
    bool ActualizaStatusSolicitudVale(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, int pintID_SIS_VALE_STAT_SRT,
                                      QString &pustError, int pintID_CAT_ALMACENES);
    bool ActualizaPorcentConsumo(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, int pintPorcentConsumo,
                                 QString &pustError, int pintID_CAT_ALMACENES);
    // The quantity of the part spread over the voucher's lines of it: supplied,
    // returned, or taken back from the supplied quantity (a cancelled supply document).
    bool ActualizaSurtirDetVale(qint64 pintIdVale, qint64 pintIdRpto, int pintIdAlmacen, int pintIdCnxQZ,
                                double fltCantidad, double fltCostoTot, QString &pustError);
    bool ActualizaDevolDetVale(qint64 pintIdVale, qint64 pintIdRpto, int pintIdAlmacen, int pintIdCnxQZ,
                               double fltCantidad, QString &pustError);
    bool ActualizaCancelaDoctoSurteVale(qint64 pintIdVale, qint64 pintIdRpto, int pintIdAlmacen, int pintIdCnxQZ,
                                        double fltCantidad, QString &pustError);
    bool ActualizaDetalleValeCantConsumo(int pintID_VALE_DET, int pintID_VALE, int pintID_CONEXIONES_EXTERNAS,
                                         int pintPorcentConsumo, const QList<TDetalleVales> &parrDetValeConsumo,
                                         QString &pustError, int pintID_CAT_ALMACENES);
    bool SurtirValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, QString &pustError, int pintID_CAT_ALMACENES);
    bool CancelaValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, QString &pustError, int pintID_CAT_ALMACENES);
    bool CerrarValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, QString &pustError, int pintID_CAT_ALMACENES);
    bool ReabrirValeQZ(int pintID_VALE, int pintID_CONEXIONES_EXTERNAS, QString &pustError, int pintID_CAT_ALMACENES);
    // Raises EQZError (its text also in pustError).
    int GetIdConexionesExt(const QString &pustCLAVE_UNICA_BD, QString &pustError);
    // Voucher readers: the shared reader of frmDatos, or none with the error. The id
    // lists are comma-separated integers; pustPreFiltros and pustWhere are SQL
    // conditions of the calling program.
    TDBXReaderPtr SelValesJoinAux(qint64 pintIdVale, const QString &pustIdOTMaster, int pintIdConexion,
                                  int pintIdAlmacen, QString &pustError, bool pbolCargaOrigen,
                                  const QString &pustEstatusSurt, bool pbIncluirPersonales,
                                  const QString &pustPreFiltros, bool pbSelValesDevol);
    TDBXReaderPtr SelValesInfoRptoXSurtir(qint64 pintIdVale, int pintIdConexion, int pintIdAlmacen, QString &pustError,
                                          const QString &pustEstatusSurt, const QString &pustPreFiltros);
    TDBXReaderPtr SelValeDetJoinAux(qint64 pintIdValeDet, const QString &pustIdVale, int pintIdConexion,
                                    QString &pustError, int pintIdAlmacen, bool pbolAgrupaXRecurso,
                                    bool pbolExcluirEstatus);
    TDBXReaderPtr SelRptosXSurtir(qint64 pintIdValeDet, const QString &pustIdVale, int pintIdConexion,
                                  QString &pustError, int pintIdAlmacen, const QString &pustPreFiltros);
    TDBXReaderPtr SelValeVerifExist(const QString &pustWhere, int pintIdConexion, QString &pustError);
    TDBXReaderPtr SelLstValeOtEqu(int pintIdVale, qint64 pintIdOTMaster, int pintIdConexion, int pintIAlmacen,
                                  QString &pustError);
    TDBXReaderPtr SelValesEstadoConsumo(qint16 pintIdValeStat, qint16 pintIdIdioma, QString &pustError);
    TDBXReaderPtr SelValesEstadoSolicitud(qint16 pintIdValeStat, qint16 pintIdIdioma, QString &pustError);
    TDBXReaderPtr SelValesEstadoTodos(qint16 pintIdValeStat, qint16 pintIdIdioma, QString &pustError);

private:
    // frmDatos, or the no-connection error.
    TfrmModDatos &Modulo() const;
    bool InsertaFolioDocto(int pintSisTipoFolio, int pintIdAlmacen, QString &pustError);
    // VALOR_OPCIONES_CONF of the GENERAL option in the inventory's active language.
    QString OpcionGeneral(const QString &pustClave);
    bool UsaDifFolMovto();
    // The highest current folio of the type over its open rows; 0 when none.
    qint64 FolioCompartido(int pintSisTipoFolio);
    // 1 average, 2 first-in-first-out, 3 last-in-first-out; else none of them.
    int TipoCosteo();
    // The unit cost of the first entry with remaining stock of that column, in
    // entry order (pbolUltima: the last one); -1 when there is none.
    double CostoEntrada(qint64 pintIdRepuesto, qint64 pintIdCatAlmacen, TCamposKeb pExistencia, bool pbolUltima);

    // Vales
    friend struct TValesPrueba;
    TDBXReaderPtr SelValesEstadoTipo(qint16 pintIdValeStat, qint16 pintIdIdioma, const QString &pustTipo,
                                     QString &pustError);
    // The seven absolute values of the line (-1 stores null).
    bool ActualizaCantidadesValeDet(int pintIdAlmacen, int pintIdConexion, qint64 pintIdValeDet, qint64 pintIdVale,
                                    double pdblCostoUni, double pdblSurtida, double pdblXSurtir, double pdblCancela,
                                    double pdblConsumo, double pdblDevol, double pdblXConsumir, QString &pustError);
    // The line blocks; they raise EQZError.
    void CancelaPendientesVale(int pintIdVale, int pintIdConexion, int pintIdAlmacen);
    void CierraConsumoVale(int pintIdVale, int pintIdConexion, int pintIdAlmacen, bool pbolCierre);
    void BorraDetallesVale(int pintIdVale, int pintIdConexion, int pintIdAlmacen);
    void RestaSurtidoDetVale(qint64 pintIdValeDet, qint64 pintIdVale, int pintIdConexion, int pintIdAlmacen,
                             double pdblCantidad);
    void ActualizaDevolDet(qint64 pintIdValeDet, qint64 pintIdVale, int pintIdConexion, int pintIdAlmacen,
                           double pdblDevol, double pdblXConsumir);
    // Runs pPasos in a transaction of the module's own: commit when they succeed.
    bool TransaccionPropia(QString &pustError, const std::function<void()> &pPasos);
    // Its lines' step, then the status, in a transaction of its own.
    bool AccionVale(int pintIdVale, int pintIdConexion, int pintIdAlmacen, int pintEstatus,
                    const std::function<void()> &pLineas, QString &pustError);
    // pbolCreaFolio: a warehouse without a type-4 folio row gets it.
    bool AltaVale(bool pbolCreaFolio, int pintIdConexion, int pintIdAlmacen, qint16 pintPorcentCsm, qint16 pintEstatus,
                  qint16 pintEsImpresa, const QString &pustCveAlmacen, const QString &pustConcatenaMO,
                  const QString &pustTipoVale, TDateTime pdtFecha, const QList<TDetalleVales> &parrDetalle,
                  const QList<TLstValeOTEqu> &parrLista, qint64 &pintIdVale, QString &pustError);
    // The voucher's lines of the part, read whole.
    TFilasLector LineasDeParte(qint64 pintIdVale, qint64 pintIdRpto, int pintIdAlmacen, int pintIdCnxQZ);

    TfrmModDatos *FfrmDatos = nullptr;
    TdtmModDatosSvrPublico *FsvrDataPublico = nullptr;
};
