/*
 * Builds multi-step operations on work orders out of the single statements of modDatosSvrQZComun.
 * Equipment and plan activities are copied into history rows, reusing an equal row when there is
 * one, and orders and route lines then point to those rows. Inside an operation a failed step
 * becomes an exception through Revisa, and QZCapturaError turns it back into false plus an error
 * text. The remaining methods forward a call or load a reader into a dataset. AsignafrmDatos has
 * to supply the connection before the database is used.
 */
#include "TdtmModDatosCliQZComun.h"
#include <QCoreApplication>
#include "QZDataSet.h"
#include "QZError.h"
#include "modCalculaProxMantto.h"
#include "modCargaCds.h"
#include "modConfServicios.h"
#include "modDatosSvrQZComun.h"
#include "modDialectoSQL.h"
#include "modNombresQZ.h"

namespace {

using C = TCamposQZ;
using T = TTablasQZ;

// Equipment and locations share one number range: ids below this are equipment, and from here on
// they are locations.
constexpr qint64 ID_PRIMERA_LOCALIZACION = 1000001;

// Free functions have no tr() of their own, so the class name is given as the translation context.
QString Tr(const char *pszTexto) { return QCoreApplication::translate("TdtmModDatosCliQZComun", pszTexto); }

// A step's error text as the exception of the composite method.
void Revisa(bool pbolBien, const QString &pustError)
{
    // Either sign is enough to fail: a false result, or a text despite a true one. Calls that
    // return an id instead of a bool are checked with Revisa(true, error).
    if (!pbolBien || !pustError.isEmpty())
        throw EQZError(pustError);
}

// The reader's rows in pcds, on the first; pustSinFila raised when there is none.
void PrimeraFila(TDBXReaderPtr pReader, const QString &pustError, TQZDataSet &pcds, const QString &pustSinFila)
{
    // The reader is moved into the copy and cannot be used afterwards; from here on the rows are
    // in pcds.
    CopiaReaderEnCds(std::move(pReader), pustError, pcds);
    if (pcds.IsEmpty())
        throw EQZError(pustSinFila);
    pcds.First();
}

// A null field becomes -1, the mark for "none" used throughout this code. This also holds for
// flags and counts: a null ES_PARO is read as -1, not 0.
qint64 Id(const TQZDataSet &pcds, C pCampo)
{
    const QVariant v = pcds.Valor(CampoQZ(pCampo));
    return v.isNull() ? -1 : EnteroCampoQZ(v);
}

QString Txt(const TQZDataSet &pcds, C pCampo) { return TextoCampoQZ(pcds.Valor(CampoQZ(pCampo))); }

} // namespace

// The state of an equipment or location at one moment. The same values serve to look for an equal
// history row and to insert one. creada goes to the insert alone, since comparing the current time
// would keep an older equal row from matching.
struct TdtmModDatosCliQZComun::TDatosEquipoH
{
    qint64 padre, loc, plan;
    qint16 prioridad, tipo;
    QString concatena, localizacion, tipoEqu, clasif1, clasif2, cc;
    QString campos[8];
    TDateTime creada;
};

// The same idea for a plan activity. The route state and route text are not here because the
// caller provides them.
struct TdtmModDatosCliQZComun::TDatosEquActivH
{
    qint64 catProced, comentario, proced;
    int frecuencia, frecLect;
    qint16 prioridad, regimen, periodo, hrDurac, mnDurac, esParo, diasParo, esFrecLect, otTipo, esMultiplos;
    QString codigoBarras, descEquAct, descPlanUni, clasif1, clasif2, procedTexto;
    TDateTime creada;
};

TdtmModDatosCliQZComun::TdtmModDatosCliQZComun(QObject *pOwner)
    : QObject(pOwner), modDatosSvrQZComun(new TdtmModDatosSvrQZComun(this))
{
}

TdtmModDatosCliQZComun::~TdtmModDatosCliQZComun() = default;

// The pointer is kept here and in the server module, so both work on the same connection. It is
// not deleted in this class, and the caller must keep it alive.
void TdtmModDatosCliQZComun::AsignafrmDatos(TfrmModDatos *pfrmDatos)
{
    FfrmDatos = pfrmDatos;
    modDatosSvrQZComun->AsignafrmDatos(pfrmDatos);
}

// Reads the current values for one id and throws if there is no row.
TdtmModDatosCliQZComun::TDatosEquipoH TdtmModDatosCliQZComun::LeeDatosEQUIPO_H(qint64 pintID_EQUIPO,
                                                                               const QString &pustIdIdioma)
{
    // The id alone decides which kind is searched: 1000000 is looked up as equipment, 1000001 as a
    // location.
    const bool esEquipo = pintID_EQUIPO < ID_PRIMERA_LOCALIZACION;
    QString error;
    TQZDataSet cds;
    // error is passed on by reference, so PrimeraFila sees the text left by the query whatever the
    // order in which the arguments are evaluated.
    PrimeraFila(modDatosSvrQZComun->SelCatEquLocJoinAux(pintID_EQUIPO, -1, error, esEquipo, !esEquipo, false,
                                                        pustIdIdioma),
                error, cds, Tr("No se encontró el equipo o la localización %1.").arg(pintID_EQUIPO));
    TDatosEquipoH d;
    d.padre = Id(cds, C::ID_EQU_PADRE);
    d.loc = Id(cds, C::ID_EQU_LOC);
    d.plan = Id(cds, C::ID_EQU_PLAN);
    d.prioridad = qint16(Id(cds, C::ID_SIS_PRIORIDAD));
    d.tipo = qint16(Id(cds, C::ID_SIS_EQU_TIPO));
    d.concatena = Txt(cds, C::CONCATENA);
    d.localizacion = Txt(cds, C::LOCALIZACION);
    d.tipoEqu = Txt(cds, C::DESC_CAT_EQU_TIPOEQU);
    d.clasif1 = Txt(cds, C::DESC_CAT_EQU_CLASIF1);
    d.clasif2 = Txt(cds, C::DESC_CAT_EQU_CLASIF2);
    d.cc = Txt(cds, C::CC);
    // The order matters: campos[0] holds CAMPO1 and so on, and the callers pass the eight on by
    // position.
    const C campos[8] = {C::CAMPO1, C::CAMPO2, C::CAMPO3, C::CAMPO4, C::CAMPO5, C::CAMPO6, C::CAMPO7, C::CAMPO8};
    for (int i = 0; i < 8; ++i)
        d.campos[i] = Txt(cds, campos[i]);
    d.creada = FechaSistemaQZ10(modDatosSvrQZComun->frmDatos());
    return d;
}

// Finds or creates the history row of an equipment and links it to an order. pintID_EQUIPO_H works
// both ways: -1 asks for the row and receives its id, while any other value is used as it is. With
// -1 as the order, no link is made.
bool TdtmModDatosCliQZComun::InsertOT_EQU_Y_EQUIPO_H(qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO,
                                                     qint64 &pintID_EQUIPO_H, QString &pustError,
                                                     const QString &pustIdIdioma)
{
    TdtmModDatosSvrQZComun &s = *modDatosSvrQZComun;
    return QZCapturaError(pustError, [&] {
        QString error;
        if (pintID_EQUIPO_H == -1) {
            const TDatosEquipoH d = LeeDatosEQUIPO_H(pintID_EQUIPO, pustIdIdioma);
            const QString *c = d.campos;
            // The search compares the whole snapshot, so a change in one field, such as the
            // priority, leads to a new history row, and older orders keep the data they were
            // linked to.
            pintID_EQUIPO_H = s.ExisteEQUIPO_H(pintID_EQUIPO, d.padre, d.loc, d.plan, d.prioridad, d.tipo, d.concatena,
                                               d.localizacion, d.tipoEqu, d.clasif1, d.clasif2, d.cc, c[0], c[1], c[2],
                                               c[3], c[4], c[5], c[6], c[7], error);
            // Must come before the test for -1. Otherwise a failed search would pass for "not
            // found" and insert a second equal row.
            Revisa(true, error);
            if (pintID_EQUIPO_H == -1) {
                // A number is drawn only when a row is really needed, so reusing one consumes
                // none.
                pintID_EQUIPO_H = s.GetFolioEquLocH();
                Revisa(s.InsertEQUIPO_H(pintID_EQUIPO_H, pintID_EQUIPO, d.padre, d.loc, d.plan, d.prioridad, d.tipo,
                                        d.concatena, d.localizacion, d.tipoEqu, d.clasif1, d.clasif2, d.cc, c[0],
                                        c[1], c[2], c[3], c[4], c[5], c[6], c[7], d.creada, error),
                       error);
            }
        }
        // The link is looked for first, so repeating the call with the same order and history row
        // adds nothing.
        if (pintID_OT_MASTER != -1 && !s.ExisteOT_EQU(pintID_OT_MASTER, pintID_EQUIPO_H))
            Revisa(s.InsertOT_EQU(s.GetFolioOTEqu(), pintID_OT_MASTER, pintID_EQUIPO_H, error), error);
    });
}

// Reads the current values of a plan activity, with -1 for null numbers, and throws if the
// activity does not exist.
TdtmModDatosCliQZComun::TDatosEquActivH TdtmModDatosCliQZComun::LeeDatosEQU_ACTIV_H(qint64 pintID_EQU_PLAN_ACT)
{
    QString error;
    TQZDataSet cds;
    PrimeraFila(modDatosSvrQZComun->SelCatActividadesJoinAux(pintID_EQU_PLAN_ACT, error), error, cds,
                Tr("No se encontró la actividad del plan %1.").arg(pintID_EQU_PLAN_ACT));
    TDatosEquActivH d;
    d.catProced = Id(cds, C::ID_CAT_PROCED);
    d.comentario = Id(cds, C::ID_COMENTARIO);
    d.frecuencia = int(Id(cds, C::FRECUENCIA));
    d.prioridad = qint16(Id(cds, C::ID_SIS_PRIORIDAD));
    d.regimen = qint16(Id(cds, C::ID_SIS_REGIMEN));
    d.periodo = qint16(Id(cds, C::ID_SIS_ACT_PERIODO));
    d.hrDurac = qint16(Id(cds, C::HR_DURAC));
    d.mnDurac = qint16(Id(cds, C::MN_DURAC));
    d.esParo = qint16(Id(cds, C::ES_PARO));
    d.diasParo = qint16(Id(cds, C::DIAS_PARO));
    d.frecLect = int(Id(cds, C::FREC_LECT));
    d.esFrecLect = qint16(Id(cds, C::ES_FREC_LECT));
    d.proced = Id(cds, C::ID_PROCED);
    d.otTipo = qint16(Id(cds, C::ID_SIS_OT_TIPO));
    d.esMultiplos = qint16(Id(cds, C::ES_MULTIPLOS));
    d.codigoBarras = Txt(cds, C::CODIGO_BARRAS);
    d.descEquAct = Txt(cds, C::DESC_EQU_ACT);
    d.descPlanUni = Txt(cds, C::DESC_CAT_PLAN_UNI);
    d.clasif1 = Txt(cds, C::DESC_ACT_CLASIF1);
    d.clasif2 = Txt(cds, C::DESC_ACT_CLASIF2);
    d.procedTexto = Txt(cds, C::DESCL);
    d.creada = FechaSistemaQZ10(modDatosSvrQZComun->frmDatos());
    return d;
}

// Finds or creates the history row of a plan activity and returns its id in pintID_EQU_ACTIV_H.
// The route state and text take part in the comparison, so the same activity under another route
// text gets a row of its own.
bool TdtmModDatosCliQZComun::InsertEQU_ACTIV_H(qint64 pintID_EQU_PLAN_ACT, int pintID_SIS_RUT_STAT,
                                               const QString &pustRUTA, qint64 &pintID_EQU_ACTIV_H,
                                               QString &pustError)
{
    TdtmModDatosSvrQZComun &s = *modDatosSvrQZComun;
    return QZCapturaError(pustError, [&] {
        const TDatosEquActivH d = LeeDatosEQU_ACTIV_H(pintID_EQU_PLAN_ACT);
        const qint16 rutStat = qint16(pintID_SIS_RUT_STAT);
        QString error;
        pintID_EQU_ACTIV_H = s.ExisteEQU_ACTIV_H(
            pintID_EQU_PLAN_ACT, d.catProced, d.frecuencia, d.regimen, d.periodo, d.prioridad, int(d.proced), d.otTipo,
            rutStat, d.hrDurac, d.mnDurac, d.esParo, d.diasParo, qint16(d.frecLect), d.esFrecLect, d.esMultiplos,
            d.comentario, pustRUTA, d.descPlanUni, d.codigoBarras, d.descEquAct, d.clasif1, d.clasif2, d.procedTexto,
            error);
        Revisa(true, error);
        // Leaves only the lambda: the method still reports success, with the id of the row found.
        if (pintID_EQU_ACTIV_H != -1)
            return;
        pintID_EQU_ACTIV_H = s.GetFolioEquActivH();
        // Takes the values of the search above plus d.creada. A field added to the snapshot has to
        // go into both calls, or rows that differ in it would be taken as equal.
        Revisa(s.Insert_EQU_ACTIV_H(pintID_EQU_ACTIV_H, pintID_EQU_PLAN_ACT, d.catProced, d.frecuencia, d.regimen,
                                    d.periodo, d.prioridad, d.proced, d.otTipo, rutStat, d.hrDurac, d.mnDurac,
                                    d.esParo, d.diasParo, d.frecLect, d.esFrecLect, d.esMultiplos, d.comentario,
                                    pustRUTA, d.descPlanUni, d.codigoBarras, d.descEquAct, d.clasif1, d.clasif2,
                                    d.procedTexto, d.creada, error),
               error);
    });
}

// Records an activity as done on an order and makes sure that the order, equipment and activity
// have one line. The second parameter is not used. On success piId_Hist_PlanTask receives the
// activity's history id.
bool TdtmModDatosCliQZComun::AgregaOtRutDeNoRut(qint64 IdOT, qint64, qint64 iId_Hist_EquipBuilding,
                                                qint64 IdPreventive, qint64 pintID_EQU_PLAN_ACT,
                                                int pintID_SIS_STAT_RUT, qint64 pintLecProgramada,
                                                qint64 pintLectRealizada, const QString &pustRUTA,
                                                TDateTime pdtFechaRealizada, TDateTime pdtFechaProgramada,
                                                qint64 &piId_Hist_PlanTask, QString &pustError)
{
    TdtmModDatosSvrQZComun &s = *modDatosSvrQZComun;
    const bool bien = QZCapturaError(pustError, [&] {
        QString error;
        // Each Revisa ends the lambda at the first failure, so the order's lines are not touched
        // unless this update and the activity row have succeeded.
        Revisa(s.Actualiza_PREV_EsMantoInicial_Loc(IdPreventive, -1, false, error), error);
        qint64 actividad = -1;
        Revisa(InsertEQU_ACTIV_H(pintID_EQU_PLAN_ACT, pintID_SIS_STAT_RUT, pustRUTA, actividad, error), error);
        TQZDataSet lineas;
        // The lines are copied to memory before being changed, so the loop below walks a fixed
        // list while rows are updated and deleted.
        CopiaReaderEnCds(s.SelOTRut(IdOT, iId_Hist_EquipBuilding, actividad, error), error, lineas);
        if (!lineas.IsEmpty()) {
            lineas.First();
            // The first line found is kept and given the actual date and reading. With three
            // lines, this one is updated and the other two are deleted.
            Revisa(s.ActualizaOT_RUT(Id(lineas, C::ID_OT_RUT), pdtFechaRealizada, pintLectRealizada, error), error);
            // Starts with Next to step over the line just kept.
            for (lineas.Next(); !lineas.Eof(); lineas.Next())
                Revisa(s.EliminaOT_RUT(Id(lineas, C::ID_OT_RUT), error), error);
        } else {
            // The scheduled date is passed twice, as a day number and as a date. The last three
            // figures are no days of delay, marked as extra, and status -1.
            Revisa(s.InsertOT_RUT(s.GetFolioOTRut(), IdOT, iId_Hist_EquipBuilding, actividad,
                                  DiaTDateTime(pdtFechaProgramada), pdtFechaProgramada, pintLecProgramada,
                                  pdtFechaRealizada, pintLectRealizada, 0, 1, -1, error),
                   error);
        }
        piId_Hist_PlanTask = actividad;
    });
    // On failure the caller gets -1 instead of whatever value it passed in.
    if (!bien)
        piId_Hist_PlanTask = -1;
    return bien;
}

// Obtains the calendar of dates and readings for a period. Only the two period limits, the
// calculator and the lists are used. The error parameter is unnamed and stays unfilled, so false
// comes without a text.
bool TdtmModDatosCliQZComun::CargaDetalle_OT_RUT(qint64, qint64, qint64, qint64, TDateTime pdtPeriodo_FechaInicial,
                                                 TDateTime pdtPeriodo_FechaFinal, TDateTime, qint64, int,
                                                 TCalculaPeriodos *pFCalcPer, QStringList &pListFechas,
                                                 QStringList &pListLecturas, QString &)
{
    if (!pFCalcPer)
        return false;
    // Local lists are filled first, so the caller's lists keep their contents if the calculation
    // fails.
    QStringList fechas, lecturas;
    if (!pFCalcPer->CalendarioDeActividadesOT(pdtPeriodo_FechaInicial, pdtPeriodo_FechaFinal, &fechas, &lecturas))
        return false;
    pListFechas = fechas;
    pListLecturas = lecturas;
    return true;
}

// Reads one option value by group, key and language. Unlike the bool methods it reports errors by
// exception; only a null value is turned into an empty string.
QVariant TdtmModDatosCliQZComun::GetSemanaLaboral(const QString &pstrGrupo, const QString &pstrLlave,
                                                  const QString &pstrIDIdioma)
{
    TfrmModDatos *m = modDatosSvrQZComun->frmDatos();
    if (!m)
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "No hay una conexión abierta con la base de datos."));
    // Group and key are quoted as text, while the language goes in unquoted as the whole number
    // given by IdiomaEnteroQZ.
    const QString where = FormatoSQL(QStringLiteral("WHERE %s = %s AND %s = %s AND %s = %s"),
                                     {CampoQZ(C::OPC_GRUPO), QuotedStr(pstrGrupo), CampoQZ(C::OPC_LLAVE),
                                      QuotedStr(pstrLlave), CampoQZ(C::ID_SIS_IDIOMA), IdiomaEnteroQZ(pstrIDIdioma)});
    try {
        return m->GetValor(TablaQZ(T::OPCION), CampoQZ(C::OPC_VALOR), where);
    } catch (const EQZError &e) {
        // The null case is recognised by its message. Both the source text and the context
        // "TfrmModDatos" must therefore stay equal to those used where it is thrown, or a null
        // option would surface as an error.
        if (e.Mensaje() == QCoreApplication::translate("TfrmModDatos", "El valor encontrado es nulo."))
            return QString();
        throw;
    }
}

// A plain insert: the caller brings the line's id and the history ids. No search for an existing
// line is made here, whereas AgregaOtRutDeNoRut does one.
bool TdtmModDatosCliQZComun::InsertOT_RUT(qint64 pintID_OT_RUT, qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H,
                                          qint64 pintID_EQU_ACTIV_H, int pintNUM_FC_PROGRAMADA,
                                          TDateTime dtFC_PROGRAMADA, qint64 pintLEC_PROGRAMADA,
                                          TDateTime pdtFC_REALIZADA, qint64 pintLEC_REALIZADA, int pintDIAS_ATRASO,
                                          int pintES_EXTRA, int pintSTATUS, QString &pustError)
{
    return modDatosSvrQZComun->InsertOT_RUT(pintID_OT_RUT, pintID_OT_MASTER, pintID_EQUIPO_H, pintID_EQU_ACTIV_H,
                                            pintNUM_FC_PROGRAMADA, dtFC_PROGRAMADA, pintLEC_PROGRAMADA,
                                            pdtFC_REALIZADA, pintLEC_REALIZADA, pintDIAS_ATRASO, pintES_EXTRA,
                                            pintSTATUS, pustError);
}

bool TdtmModDatosCliQZComun::insert_OT_RUT_HISORIA(qint64 pintID_OT_RUT, TDateTime pdtFechaCalcSist,
                                                   TDateTime pdtFechaModUsuario, qint64 pintLectCalcSist,
                                                   qint64 pintLectModUsuario, const QString &pustDESCL,
                                                   QString &pustError)
{
    return modDatosSvrQZComun->insert_OT_RUT_HISORIA(pintID_OT_RUT, pdtFechaCalcSist, pdtFechaModUsuario,
                                                     pintLectCalcSist, pintLectModUsuario, pustDESCL, pustError);
}

QString TdtmModDatosCliQZComun::GetQZOpcion(qint64 intIdQZOpcion, QString &pustError)
{
    return modDatosSvrQZComun->GetQZOpcion(intIdQZOpcion, pustError);
}

bool TdtmModDatosCliQZComun::SetQZOpcion(qint64 intIdQZOpcion, const QString &pustValor, QString &pustError)
{
    return modDatosSvrQZComun->SetQZOpcion(intIdQZOpcion, pustValor, pustError);
}

bool TdtmModDatosCliQZComun::BaseQZValida(QString &pustTablaErr) { return modDatosSvrQZComun->BaseQZValida(pustTablaErr); }

// The language argument is ignored: the active language is used instead. The field list is passed
// by reference to the server module.
QString TdtmModDatosCliQZComun::ArmarConcatena(QStringList &arrUstCampos, const QString &ustIdEquipo, const QString &,
                                               bool bEsEdicion, QString &pustError)
{
    return modDatosSvrQZComun->ArmarConcatena(arrUstCampos, ustIdEquipo, IdiomaActivoQZ10(), bEsEdicion, pustError,
                                              false);
}

// ---- Readers ----

template <typename F>
bool TdtmModDatosCliQZComun::CargaReaderEnCds(TQZDataSet *&pcdsObj, QString &pustError, F &&pLector)
{
    // Cleared first because the text, not the reader, tells whether the query failed. An old
    // message would otherwise stop a good load.
    pustError.clear();
    TDBXReaderPtr r = pLector();
    if (!pustError.isEmpty())
        return false;
    // Work is done on a copy of the pointer, so the caller's pointer changes only after a complete
    // load.
    TQZDataSet *destino = pcdsObj;
    // The leading :: picks the free function; without it the name would refer to this member
    // template.
    const bool bien = QZCapturaError(pustError, [&] {
        if (!::CargaReaderEnCds(r.get(), destino, pustError, FDataSets))
            throw EQZError(pustError);
    });
    if (bien)
        pcdsObj = destino;
    return bien;
}

bool TdtmModDatosCliQZComun::SelCatEquLocJoinAuxAsocUnidades(TQZDataSet *&pcdsObj, qint64 pintIdRecu,
                                                             QString &pustError, int pintProgramaOpera)
{
    // The lambda runs after CargaReaderEnCds has cleared pustError and writes to that same string,
    // so a query error reaches the caller unchanged.
    return CargaReaderEnCds(pcdsObj, pustError, [&] {
        return modDatosSvrQZComun->SelCatEquLocJoinAuxAsocUnidades(pintIdRecu, -1, pustError, false,
                                                                   pintProgramaOpera);
    });
}

bool TdtmModDatosCliQZComun::SelEquLect(TQZDataSet *&pcdsObj, qint64 pintID_EQUIPO, qint64 pintID_CAT_PLAN_UNI,
                                        QString &pustError)
{
    return CargaReaderEnCds(pcdsObj, pustError, [&] {
        return modDatosSvrQZComun->SelEquLect(pintID_EQUIPO, pintID_CAT_PLAN_UNI, pustError);
    });
}

bool TdtmModDatosCliQZComun::SelRecursosFlujo(TQZDataSet *&pcdsObj, const QString &pustIdiomaActivo,
                                              QString &pustError)
{
    // The language goes through as given, without the default that SelCatEquLocJoinAux applies.
    return CargaReaderEnCds(pcdsObj, pustError,
                            [&] { return modDatosSvrQZComun->SelRecursosFlujo(pustIdiomaActivo, pustError); });
}

bool TdtmModDatosCliQZComun::SelServExtFlujo(TQZDataSet *&pcdsObj, const QString &pustIdiomaActivo,
                                             QString &pustError)
{
    return CargaReaderEnCds(pcdsObj, pustError,
                            [&] { return modDatosSvrQZComun->SelServExtFlujo(pustIdiomaActivo, pustError); });
}

bool TdtmModDatosCliQZComun::SelCatEquLocJoinAux(TQZDataSet *&pcdsObj, qint64 pintIdEquLoc, int pintIdTipoEqu,
                                                 bool pbEsEquipo, bool pbEsLocalizacion, bool pbSoloSinPlan,
                                                 QString &pustError, const QString &pustIdIdioma)
{
    // A blank language falls back to "1": both "" and "  " give "1", while "2" is passed on
    // untouched.
    const QString idioma = pustIdIdioma.trimmed().isEmpty() ? QStringLiteral("1") : pustIdIdioma;
    return CargaReaderEnCds(pcdsObj, pustError, [&] {
        return modDatosSvrQZComun->SelCatEquLocJoinAux(pintIdEquLoc, pintIdTipoEqu, pustError, pbEsEquipo,
                                                       pbEsLocalizacion, pbSoloSinPlan, idioma);
    });
}

bool TdtmModDatosCliQZComun::SelTipoOTNoRut(TQZDataSet *&pcdsObj, qint64 pintIdOtMaster, QString &pustError)
{
    return CargaReaderEnCds(pcdsObj, pustError,
                            [&] { return modDatosSvrQZComun->SelTipoOTNoRut(pintIdOtMaster, pustError); });
}

bool TdtmModDatosCliQZComun::SelTipoOTRut(TQZDataSet *&pcdsObj, qint64 pintIdOtMaster, QString &pustError)
{
    // Follows the same path as its counterpart above, so a failed query leaves pcdsObj pointing to
    // the earlier dataset.
    return CargaReaderEnCds(pcdsObj, pustError,
                            [&] { return modDatosSvrQZComun->SelTipoOTRut(pintIdOtMaster, pustError); });
}
