#pragma once
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include "QZDateTime.h"
#include "modDatos.h"
#include "modPublicTab.h"

class TdtmModDatosSvrPublico;
class TQZDataSet;

// The main schema's history snapshots (EQUIPO_H, EQU_ACTIV_H, EQU_LOC_H), the
// route lines of work orders (OT_RUT, OT_RUT_HISORIA), their links to equipment
// snapshots (OT_EQU), resource assignments (RECURSO), numbered options
// (QZ_OPCION), the equipment text and the check of invalid ids, with the
// readers the callers share. Every statement runs on frmDatos inside the
// caller's transaction; no writer begins, commits or rolls back.
// Needs the main-schema catalogues (gTablasQZ, gCamposQZ).
//
// A reader is valid until the next statement on the same connection module; it
// comes back as none with the reason in pustError.
class TdtmModDatosSvrQZComun : public QObject
{
    Q_OBJECT
public:
    explicit TdtmModDatosSvrQZComun(QObject *pOwner = nullptr);
    ~TdtmModDatosSvrQZComun() override;

    // The module given, else frmModDatos (none when neither exists).
    TfrmModDatos *frmDatos() const;
    void AsignafrmDatos(TfrmModDatos *pfrmDatos) { FfrmDatos = pfrmDatos; }
    TdtmModDatosSvrPublico *svrDataPublico() const { return FsvrDataPublico; }

    // ---- Readers ----
    // -1: every activity.
    TDBXReaderPtr SelCatActividadesJoinAux(qint64 pintIdActividad, QString &pustError);
    // Assigned units per equipment of a resource (-1: every resource); pintProgramaOpera
    // 1 or 2 keeps resources of kind 1 or 4.
    TDBXReaderPtr SelCatEquipLocQZAsocCantidad(qint64 pintIdRecu, QString &pustError, int pintProgramaOpera);
    // Equipment and locations with their catalogues in the language pustIdIdioma
    // (a whole number as text).
    TDBXReaderPtr SelCatEquLocJoinAux(qint64 pintIdEquLoc, int pintIdTipoEqu, QString &pustError, bool pbEsEquipo,
                                      bool pbEsLocalizacion, bool pbSoloSinPlan, const QString &pustIdIdioma);
    TDBXReaderPtr SelCatEquLocJoinAuxAsocUnidades(qint64 pintIdRecu, int pintIdTipoEqu, QString &pustError,
                                                  bool pbSoloSinPlan, int pintProgramaOpera);
    // Equipment -1: every row, whatever the unit.
    TDBXReaderPtr SelEquLect(qint64 pintIdEquipo, qint64 pintIdUnidadPLan, QString &pustError);
    // The extra route lines (ES_EXTRA 1) of the work order, equipment and activity snapshots.
    TDBXReaderPtr SelOTRut(qint64 pintIdOtMaster, qint64 pintID_EQUIPO_H, qint64 pintID_EQU_ACTIV_H,
                           QString &pustError);
    // pustIdiomaActivo is not used.
    TDBXReaderPtr SelRecursosFlujo(const QString &pustIdiomaActivo, QString &pustError);
    TDBXReaderPtr SelServExtFlujo(const QString &pustIdiomaActivo, QString &pustError);
    TDBXReaderPtr SelSisConcatenaEqu(QString &pustError, const QString &pustIdiomaActivo);
    // With SIMBOLOS (both symbols) and SIMBCODIGOSIMB (the word "CÓDIGO" between them).
    TDBXReaderPtr SelSisSimbolo(QString &pustError);
    // The distinct task types of the work order's non-route lines, or of its route lines.
    TDBXReaderPtr SelTipoOTNoRut(qint64 pintIdOtMaster, QString &pustError);
    TDBXReaderPtr SelTipoOTRut(qint64 pintIdOtMaster, QString &pustError);

    // ---- Snapshots ----
    // The id of an identical snapshot of the equipment, -1 when none or on a failure
    // (pustError says which). Ids compare with a null column as -1, texts trimmed
    // and with their case.
    qint64 ExisteEQUIPO_H(qint64 pintID_EQUIPO, qint64 pintID_EQU_PADRE, qint64 pintID_EQU_LOC,
                          qint64 pintID_EQU_PLAN, qint16 pintID_SIS_PRIORIDAD, qint16 pintID_SIS_EQU_TIPO,
                          const QString &pustCONCATENA, const QString &pustLOCALIZACION, const QString &pustTIPO_EQU,
                          const QString &pustCLASIF1, const QString &pustCLASIF2, const QString &pustCC,
                          const QString &pustCAMPO1, const QString &pustCAMPO2, const QString &pustCAMPO3,
                          const QString &pustCAMPO4, const QString &pustCAMPO5, const QString &pustCAMPO6,
                          const QString &pustCAMPO7, const QString &pustCAMPO8, QString &pustError);
    qint64 ExisteEQU_ACTIV_H(qint64 pintID_EQU_PLAN_ACT, qint64 pintID_CAT_PROCED, int pintFRECUENCIA,
                             qint16 pintID_SIS_REGIMEN, qint16 pintID_SIS_ACT_PERIODO, qint16 pintID_SIS_PRIORIDAD,
                             int pintID_PROCED, qint16 pintID_SIS_OT_TIPO, qint16 pintID_SIS_RUT_STAT,
                             qint16 pintHR_DURAC, qint16 pintMN_DURAC, qint16 pintES_PARO, qint16 pintDIAS_PARO,
                             qint16 pintFREC_LECT, qint16 pintES_FREC_LECT, qint16 pintES_MULTIPLOS,
                             qint64 pintID_COMENTARIO, const QString &pustRUTA, const QString &pustDESC_PLAN_UNI,
                             const QString &pustCODIGO_BARRAS, const QString &pustDESC_EQU_ACT,
                             const QString &pustDESC_ACT_CLASIF1, const QString &pustDESC_ACT_CLASIF2,
                             const QString &pustPROCED, QString &pustError);
    // ID_EQU_PADRE is stored as given: -1 stays -1.
    bool InsertEQUIPO_H(qint64 pintID_EQUIPO_H, qint64 pintID_EQUIPO, qint64 pintID_EQU_PADRE, qint64 pintID_EQU_LOC,
                        qint64 pintID_EQU_PLAN, qint16 pintID_SIS_PRIORIDAD, qint16 pintID_SIS_EQU_TIPO,
                        const QString &pustCONCATENA, const QString &pustLOCALIZACION, const QString &pustTIPO_EQU,
                        const QString &pustCLASIF1, const QString &pustCLASIF2, const QString &pustCC,
                        const QString &pustCAMPO1, const QString &pustCAMPO2, const QString &pustCAMPO3,
                        const QString &pustCAMPO4, const QString &pustCAMPO5, const QString &pustCAMPO6,
                        const QString &pustCAMPO7, const QString &pustCAMPO8, TDateTime pdtFC_CREADA,
                        QString &pustError);
    bool Insert_EQU_ACTIV_H(qint64 pintID_EQU_ACTIV_H, qint64 pintID_EQU_PLAN_ACT, qint64 pintID_CAT_PROCED,
                            int pintFRECUENCIA, qint16 pintID_SIS_REGIMEN, qint16 pintID_SIS_ACT_PERIODO,
                            qint16 pintID_SIS_PRIORIDAD, qint64 pintID_PROCED, qint16 pintID_SIS_OT_TIPO,
                            qint16 pintID_SIS_RUT_STAT, qint16 pintHR_DURAC, qint16 pintMN_DURAC, qint16 pintES_PARO,
                            qint16 pintDIAS_PARO, int pintFREC_LECT, qint16 pintES_FREC_LECT, qint16 pintES_MULTIPLOS,
                            qint64 pintID_COMENTARIO, const QString &pustRUTA, const QString &pustDESC_PLAN_UNI,
                            const QString &pustCODIGO_BARRAS, const QString &pustDESC_EQU_ACT,
                            const QString &pustDESC_ACT_CLASIF1, const QString &pustDESC_ACT_CLASIF2,
                            const QString &pustPROCED, TDateTime pdteFC_CREADA, QString &pustError);
    // The id is the caller's.
    bool Insert_EQU_LOC_H(qint64 pintID_EQU_LOC_H, qint64 pintID_EQUIPO, qint64 pintID_EQU_LOC, qint64 pintID_EQU_PADRE,
                          const QString &pustLOCALIZACION, const QString &pustCONCATENA, TDateTime pdteFC_CREADA,
                          QString &pustError);
    // Both ids are stored as given: -1 stays -1.
    bool InsertOT_EQU(qint64 pintID_OT_EQU, qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H, QString &pustError);
    // Any failure answers false.
    bool ExisteOT_EQU(qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H);

    // ---- Route lines ----
    // ID_USUARIOS_H stays null.
    bool InsertOT_RUT(qint64 pintID_OT_RUT, qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H, qint64 pintID_EQU_ACTIV_H,
                      int pintNUM_FC_PROGRAMADA, TDateTime dtFC_PROGRAMADA, qint64 pintLEC_PROGRAMADA,
                      TDateTime pdtFC_REALIZADA, qint64 pintLEC_REALIZADA, int pintDIAS_ATRASO, int pintES_EXTRA,
                      int pintSTATUS, QString &pustError);
    bool ActualizaOT_RUT(qint64 pintID_OT_RUT, TDateTime pdtFC_REALIZADA, qint64 pintLEC_REALIZADA, QString &pustError);
    bool EliminaOT_RUT(qint64 pintID_OT_RUT, QString &pustError);
    bool insert_OT_RUT_HISORIA(qint64 pintID_OT_RUT, TDateTime pdtFechaCalcSist, TDateTime pdtFechaModUsuario,
                               qint64 pintLectCalcSist, qint64 pintLectModUsuario, const QString &pustDESCL,
                               QString &pustError);

    // ---- Resources (pintProgramaOpera 1 is kind 1, 2 is kind 4, any other kind 0) ----
    bool Insert_Recurso(qint64 pintID_EQUIPO, qint64 pintID_EQU_PLAN_ACT, qint64 pintID_CLAVE_RECU, double pintRECU_CANT,
                        int pintProgramaOpera, TDateTime pdtFC_CREADA, QString &pustError);
    // Only the assignments without a plan activity.
    bool Elimina_Recurso(qint64 pintID_EQUIPO, int pintProgramaOpera, qint64 pintCveIdRecurso, QString &pustError);
    bool Existe_Recurso(qint64 pintIdEqu, int pintProgramaOpera, qint64 pintCveIdRecurso);

    // pintID_EQU_PLAN_ACT -1: ES_MANTO_INICIAL 0 on the preventive; else 1 on every
    // preventive of the activity. Each changed row is sealed again.
    bool Actualiza_PREV_EsMantoInicial_Loc(qint64 pintID_PREVENTIVO, qint64 pintID_EQU_PLAN_ACT, bool pbCancelandoOT,
                                           QString &pustError);

    // ---- Folios (raise EQZError) ----
    qint64 GetFolioEquActivH();
    qint64 GetFolioEquLocH();
    qint64 GetFolioQZOpc();
    qint64 GetFolioOTEqu();
    qint64 GetFolioOTRut();

    // ---- Options ----
    // Empty with the reason on a failure.
    QString GetQZOpcion(qint64 intIdQZOpcion, QString &pustError);
    // A missing row is inserted with that id.
    bool SetQZOpcion(qint64 intIdQZOpcion, const QString &pustValor, QString &pustError);

    // The equipment text of CAMPO1..CAMPO8 (arrUstCampos, eight values; unused
    // ones are cleared) by the setup rows of the language. Raises EQZError when a
    // mandatory value is missing, the code belongs to another equipment (unless
    // pbIncorporaDatos) or ustIdEquipo is not a whole number when it is needed;
    // a failed read of the setup ends with an empty text and pustError.
    QString ArmarConcatena(QStringList &arrUstCampos, const QString &ustIdEquipo, const QString &pustIdioma,
                           bool bEsEdicion, QString &pustError, bool pbIncorporaDatos);
    // False with the place of the first sealed table holding an id of 0 or below or
    // lacking its seal column. Raises EQZError when a table cannot be read.
    bool BaseQZValida(QString &pustTablaErr);

    // Raise EQZError.
    void IniciaTransaccion();
    void TerminaTransaccion(bool pbolCommit);

private:
    TfrmModDatos &GetfrmDatosActivo() const;
    qint64 GetFolioRecurso();
    qint64 Folio(int pintIdSisTabla);
    TDBXReaderPtr SelPreventivo(qint64 pintIdEquPlanAct, qint64 pintIdPreventivo, QString &pustError);
    // SelRecursosFlujo and SelServExtFlujo differ in the resource kind.
    TDBXReaderPtr SelFlujo(int pintTipoRecurso, QString &pustError);
    static bool IdCoincide(const QVariant &pValor, qint64 pintId);
    // The first snapshot of pTabla with pCampoBusqueda = pintValor whose ids and
    // texts match (the value of its pCampoId), or -1.
    qint64 BuscaInstantanea(TTablasQZ pTabla, TCamposQZ pCampoBusqueda, qint64 pintValor, TCamposQZ pCampoId,
                            const QList<QPair<TCamposQZ, qint64>> &pIds, const QList<QPair<TCamposQZ, QString>> &pTextos,
                            QString &pustError);
    bool ActualizaFirmaPreventivo(qint64 pintIdPreventivo, QString &pustError);
    bool TablaSinIdsInvalidos(const QString &pustTabla, const QString &pustWhere, TQZDataSet &pcds);

    TfrmModDatos *FfrmDatos = nullptr;
    TdtmModDatosSvrPublico *FsvrDataPublico = nullptr;
};

// A column's value read back: a whole number whatever kind the driver gives
// (null is 0), and a text (a text blob decoded, null empty).
qint64 EnteroCampoQZ(const QVariant &pValor);
QString TextoCampoQZ(const QVariant &pValor);

// A language id of the option and catalogue rows as a number for a statement;
// raises EQZError when the text is not a whole number.
QString IdiomaEnteroQZ(const QString &pustIdioma);
