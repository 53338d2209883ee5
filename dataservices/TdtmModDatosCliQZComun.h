#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>
#include "QZDateTime.h"

class TCalculaPeriodos;
class TdtmModDatosSvrQZComun;
class TfrmModDatos;
class TQZDataSet;

// The client side of TdtmModDatosSvrQZComun: snapshot-or-reuse of an equipment or
// plan activity, the route line of a work order that is not a route order, the
// calendar of a work-order period and the option readers, over the server module
// it owns. Like the server, it begins no transaction: a composite method that
// fails leaves its earlier steps to the caller's rollback.
class TdtmModDatosCliQZComun : public QObject
{
    Q_OBJECT
public:
    explicit TdtmModDatosCliQZComun(QObject *pOwner = nullptr);
    ~TdtmModDatosCliQZComun() override;

    TfrmModDatos *frmDatos() const { return FfrmDatos; }
    // Also the connection module of modDatosSvrQZComun.
    void AsignafrmDatos(TfrmModDatos *pfrmDatos);

    // An equipment snapshot (reused when an identical one exists; pintID_EQUIPO_H
    // other than -1 is taken as it is) linked once to the work order (none when
    // pintID_OT_MASTER is -1). Catalogue texts in the language pustIdIdioma.
    bool InsertOT_EQU_Y_EQUIPO_H(qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO, qint64 &pintID_EQUIPO_H,
                                 QString &pustError, const QString &pustIdIdioma);
    // A snapshot of the plan activity, reused when an identical one exists.
    bool InsertEQU_ACTIV_H(qint64 pintID_EQU_PLAN_ACT, int pintID_SIS_RUT_STAT, const QString &pustRUTA,
                           qint64 &pintID_EQU_ACTIV_H, QString &pustError);
    // The preventive loses its initial-maintenance mark and is sealed again; the
    // first extra route line of the work order, equipment snapshot and activity
    // snapshot takes the done date and reading and the others go; without one, a
    // new extra line. IdEquipBuilding is not used.
    bool AgregaOtRutDeNoRut(qint64 IdOT, qint64 IdEquipBuilding, qint64 iId_Hist_EquipBuilding, qint64 IdPreventive,
                            qint64 pintID_EQU_PLAN_ACT, int pintID_SIS_STAT_RUT, qint64 pintLecProgramada,
                            qint64 pintLectRealizada, const QString &pustRUTA, TDateTime pdtFechaRealizada,
                            TDateTime pdtFechaProgramada, qint64 &piId_Hist_PlanTask, QString &pustError);
    // The due dates ("YYYYMMDD") and readings of the period by pFCalcPer; false,
    // leaving the lists, when there is no calculator or no date.
    bool CargaDetalle_OT_RUT(qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H, qint64 pintID_EQU_ACTIV_H,
                             qint64 pintIdPreventivo, TDateTime pdtPeriodo_FechaInicial,
                             TDateTime pdtPeriodo_FechaFinal, TDateTime pdtFechaModificada,
                             qint64 pintLecturaModificada, int pintESTATUS_VERIFICAR, TCalculaPeriodos *pFCalcPer,
                             QStringList &pListFechas, QStringList &pListLecturas, QString &pustError);
    // OPC_VALOR of the OPCION row; "" when it is null. Raises EQZError on any other
    // failure and when pstrIDIdioma is not a whole number.
    QVariant GetSemanaLaboral(const QString &pstrGrupo, const QString &pstrLlave, const QString &pstrIDIdioma);

    // Forwarded to the server module.
    bool InsertOT_RUT(qint64 pintID_OT_RUT, qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H, qint64 pintID_EQU_ACTIV_H,
                      int pintNUM_FC_PROGRAMADA, TDateTime dtFC_PROGRAMADA, qint64 pintLEC_PROGRAMADA,
                      TDateTime pdtFC_REALIZADA, qint64 pintLEC_REALIZADA, int pintDIAS_ATRASO, int pintES_EXTRA,
                      int pintSTATUS, QString &pustError);
    bool insert_OT_RUT_HISORIA(qint64 pintID_OT_RUT, TDateTime pdtFechaCalcSist, TDateTime pdtFechaModUsuario,
                               qint64 pintLectCalcSist, qint64 pintLectModUsuario, const QString &pustDESCL,
                               QString &pustError);
    QString GetQZOpcion(qint64 intIdQZOpcion, QString &pustError);
    bool SetQZOpcion(qint64 intIdQZOpcion, const QString &pustValor, QString &pustError);
    bool BaseQZValida(QString &pustTablaErr);
    // In the main family's active language, checking the code's uniqueness.
    QString ArmarConcatena(QStringList &arrUstCampos, const QString &ustIdEquipo, const QString &pustIdioma,
                           bool bEsEdicion, QString &pustError);

    // Readers into pcdsObj (made when none, owned by the facade); false, leaving
    // it as it was, when the read fails.
    bool SelCatEquLocJoinAuxAsocUnidades(TQZDataSet *&pcdsObj, qint64 pintIdRecu, QString &pustError,
                                         int pintProgramaOpera);
    bool SelEquLect(TQZDataSet *&pcdsObj, qint64 pintID_EQUIPO, qint64 pintID_CAT_PLAN_UNI, QString &pustError);
    bool SelRecursosFlujo(TQZDataSet *&pcdsObj, const QString &pustIdiomaActivo, QString &pustError);
    bool SelServExtFlujo(TQZDataSet *&pcdsObj, const QString &pustIdiomaActivo, QString &pustError);
    // pustIdIdioma empty: "1".
    bool SelCatEquLocJoinAux(TQZDataSet *&pcdsObj, qint64 pintIdEquLoc, int pintIdTipoEqu, bool pbEsEquipo,
                             bool pbEsLocalizacion, bool pbSoloSinPlan, QString &pustError,
                             const QString &pustIdIdioma);
    bool SelTipoOTNoRut(TQZDataSet *&pcdsObj, qint64 pintIdOtMaster, QString &pustError);
    bool SelTipoOTRut(TQZDataSet *&pcdsObj, qint64 pintIdOtMaster, QString &pustError);

    TdtmModDatosSvrQZComun *modDatosSvrQZComun = nullptr;

private:
    struct TDatosEquipoH;
    struct TDatosEquActivH;
    // Raise EQZError.
    TDatosEquipoH LeeDatosEQUIPO_H(qint64 pintID_EQUIPO, const QString &pustIdIdioma);
    TDatosEquActivH LeeDatosEQU_ACTIV_H(qint64 pintID_EQU_PLAN_ACT);
    template <typename F>
    bool CargaReaderEnCds(TQZDataSet *&pcdsObj, QString &pustError, F &&pLector);

    TfrmModDatos *FfrmDatos = nullptr;
    std::vector<std::unique_ptr<TQZDataSet>> FDataSets;
};
