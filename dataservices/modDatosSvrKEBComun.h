#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include "QZDateTime.h"
#include "modConstKEB.h"
#include "modDatos.h"

class TfrmModDatos;
class TdtmModDatosSvrPublico;

// Stock documents of the inventory schema: the folio counters of each warehouse,
// movements with their details, the entry rows of each costing method and the
// unit cost of a spare part. Every statement runs on frmDatos, inside the
// transaction the caller begins here; the writers never commit or roll back.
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

private:
    // frmDatos, or the no-connection error.
    TfrmModDatos &Modulo() const;
    bool InsertaFolioDocto(int pintSisTipoFolio, int pintIdAlmacen, QString &pustError);
    // VALOR_OPCIONES_CONF of the GENERAL option in the inventory's active language.
    QString OpcionGeneral(const QString &pustClave);
    bool UsaDifFolMovto();
    // 1 average, 2 first-in-first-out, 3 last-in-first-out; else none of them.
    int TipoCosteo();
    // The unit cost of the first entry with remaining stock of that column, in
    // entry order (pbolUltima: the last one); -1 when there is none.
    double CostoEntrada(qint64 pintIdRepuesto, qint64 pintIdCatAlmacen, TCamposKeb pExistencia, bool pbolUltima);

    TfrmModDatos *FfrmDatos = nullptr;
    TdtmModDatosSvrPublico *FsvrDataPublico = nullptr;
};
