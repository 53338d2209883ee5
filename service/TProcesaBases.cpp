/*
 * Runs the service's measurement pass on a worker thread, over and over, until it is told to stop.
 * run builds a TPasadaHilo, connects once and then alternates Pasada, the delivery of the log and
 * an interruptible pause. A pass selects the due links, prepares their connections and hands each
 * link to the reader for its kind of source. The readers log and register back through
 * IHiloMediciones, so their lines gather in strLstLogProcesos, which Entrega sends and empties.
 * The stop flag is shared with other threads and guarded by FmtxPausa.
 */
#include "TProcesaBases.h"
#include <QMetaMethod>
#include <QSqlField>
#include <QSqlRecord>
#include <memory>
#include <set>
#include "IHiloMediciones.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "TClienteNavixy.h"
#include "TFuenteExtExcTxt.h"
#include "TFuentesExtBD.h"
#include "TProcesaBasesMedicion.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"
#include "modDatosTipos.h"
#include "modPublicTab.h"
#include "modServicioComun.h"

namespace {

QString Separador() { return QString(64, QLatin1Char('*')); }

// The listed integer types all become Largeint, and a type not named here, such as a byte array,
// becomes WideString. A kind added here needs its case in TipoDeCampo too, or Registro would
// declare it as text.
TQZTipoCampo TipoDeValor(const QVariant &pValor)
{
    switch (pValor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TQZTipoCampo::Largeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return TQZTipoCampo::Float;
    case QMetaType::QDateTime:
        return TQZTipoCampo::DateTime;
    case QMetaType::QDate:
        return TQZTipoCampo::Date;
    case QMetaType::QTime:
        return TQZTipoCampo::Time;
    case QMetaType::Bool:
        return TQZTipoCampo::Boolean;
    default:
        return TQZTipoCampo::WideString;
    }
}

QMetaType TipoDeCampo(TQZTipoCampo pTipo)
{
    switch (pTipo) {
    case TQZTipoCampo::Largeint:
        return QMetaType(QMetaType::LongLong);
    case TQZTipoCampo::Float:
        return QMetaType(QMetaType::Double);
    case TQZTipoCampo::DateTime:
        return QMetaType(QMetaType::QDateTime);
    case TQZTipoCampo::Date:
        return QMetaType(QMetaType::QDate);
    case TQZTipoCampo::Time:
        return QMetaType(QMetaType::QTime);
    case TQZTipoCampo::Boolean:
        return QMetaType(QMetaType::Bool);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// The value of a column of the current row; null without a current row or column.
QVariant Valor(const TQZDataSet &pDatos, const QString &pustCampo)
{
    if (pDatos.IsEmpty() || pDatos.Eof() || pDatos.IndiceCampo(pustCampo) < 0)
        return {};
    return pDatos.Valor(pustCampo);
}

TDateTime FechaHora(const QVariant &pValor)
{
    if (pValor.isNull())
        return 0;
    if (pValor.typeId() == QMetaType::QDateTime)
        return QDateTimeATDateTime(pValor.toDateTime());
    if (pValor.typeId() == QMetaType::QDate)
        return QDateTimeATDateTime(pValor.toDate().startOfDay());
    return pValor.toDouble();
}

// Copies the current row into the record form that the database and file readers take. Without a
// current row the fields are still there with null values, so a reader finds the column names and
// sees null.
QSqlRecord Registro(const TQZDataSet &pDatos)
{
    QSqlRecord r;
    const bool bolFila = !pDatos.IsEmpty() && !pDatos.Eof();
    for (int i = 0; i < pDatos.Campos().size(); ++i) {
        const TQZDefCampo &c = pDatos.Campos()[i];
        QSqlField f(c.ustNombre, TipoDeCampo(c.tipo));
        f.setValue(bolFila ? pDatos.Valor(i) : QVariant());
        r.append(f);
    }
    return r;
}

} // namespace

// What the worker thread creates for itself in run(): connection, folio module,
// catalogues, datasets and readers. Lives and dies on the worker thread.
class TPasadaHilo : public IHiloMediciones
{
public:
    // The clock, when set, is given to the connection module before any time is asked, so the log
    // stamps, Ahora and the choice of due links all follow the same clock.
    explicit TPasadaHilo(TProcesaBases &pHilo)
        : FHilo(pHilo), medicion(frmModDatosXHilo, svrPublico, gTablasQZ, gCamposQZ, pHilo.strLstLogProcesos)
    {
        if (pHilo.Reloj)
            frmModDatosXHilo.AsignaReloj(pHilo.Reloj);
    }

    void AgregaLog(const QString &pustLinea) override { FHilo.strLstLogProcesos.append(pustLinea); }
    QString EstampaTiempo() const override { return TProcesaBasesMedicion::SelloTiempo(frmModDatosXHilo.Ahora()); }
    QDateTime Ahora() const override { return frmModDatosXHilo.Ahora(); }
    bool validaTipoMed(qint16 pintTipoMed, double pdblValor) override
    {
        return medicion.validaTipoMed(pintTipoMed, pdblValor);
    }
    bool registraMedicion(qint64 pintIdEquipo, qint64 pintIdEquPlanAct, TDateTime pdtFecha, double pdblValor,
                          qint16 pintTipoMed, qint16 pintPorcentaje, qint16 pintOrigen, qint16 pintAlerta,
                          double pdblMinimo, double pdblMaximo, TDateTime pdtPeriodo,
                          const QString &pustInfoExtra) override
    {
        return medicion.registraMedicion(pintIdEquipo, pintIdEquPlanAct, pdtFecha, pdblValor, pintTipoMed,
                                         pintPorcentaje, pintOrigen, pintAlerta, pdblMinimo, pdblMaximo, pdtPeriodo,
                                         pustInfoExtra);
    }

    bool Conecta(QString &pustError);
    void Pasada();
    void LogError(const QString &pustError)
    {
        AgregaLog(QStringLiteral("*    ") + EstampaTiempo());
        AgregaLog(TProcesaBases::tr("*    Error: %1").arg(Servicio::TextoLog(pustError)));
    }

private:
    QString C(TCamposQZ pCampo) const { return gCamposQZ.GetNombreCampos(pCampo); }
    QString T(TTablasQZ pTabla) const { return gTablasQZ.GetNombreTablas(pTabla); }
    // Copies the rows of a query into pDatos; raises with the query's error text.
    // pValores bound to its "?" (none: the text runs as it stands).
    void Selecciona(const QString &pustSQL, TQZDataSet &pDatos, const QVariantList &pValores = {});
    // The first row's first value of a query (null when there is none); raises with the
    // query's error text.
    QVariant PrimerValor(const QString &pustSQL, const QVariantList &pValores = {});
    TFilasLector Lee(const QString &pustSQL, const QVariantList &pValores);
    void ConectaFuentes();
    void ProcesaLiga();

    TProcesaBases &FHilo;

public:
    // Members are built in this order and destroyed in reverse. The connection and catalogues come
    // before medicion and the readers, which are given references to them and must go first.
    TfrmModDatos frmModDatosXHilo{nullptr, TModoTransaccion::mtServicio};
    TdtmModDatosSvrPublico svrPublico;
    TCampos_QZ gCamposQZ;
    TTab_QZ gTablasQZ;
    TProcesaBasesMedicion medicion;
    TQZDataSet cdsLigas, cdsFuente, cdsMedicion;
    TFuentesExtBD fuentesBD{*this, frmModDatosXHilo, gTablasQZ, gCamposQZ};
    TFuenteExtExcTxt fuenteArchivo{*this, gCamposQZ};
    TClienteNavixy clienteApi{*this, gCamposQZ};
    // Kept from link to link when a link's own row is missing.
    qint16 intPorcentaje = 0;
    QString ustEquipo;
};

bool TPasadaHilo::Conecta(QString &pustError)
{
    AgregaLog(Separador());
    AgregaLog(TProcesaBases::tr("* Abriendo conexion con base de datos: %1(%2)").arg(FHilo.ustNombreAcceso, EstampaTiempo()));
    AgregaLog(TProcesaBases::tr("*    Ok"));
    frmModDatosXHilo.UsaSentenciasPreparadas(true);
    return frmModDatosXHilo.AbreConx(FHilo.ustNombreServidor, FHilo.ustNombreBaseDatos, FHilo.ustUsuarioBD,
                                     FHilo.ustContraseniaBD, FHilo.intProveBaseDatos, pustError);
}

// Replaces pDatos as a whole and leaves it on its first row. When the fetch raises, nothing has
// been assigned yet and pDatos keeps its former rows.
void TPasadaHilo::Selecciona(const QString &pustSQL, TQZDataSet &pDatos, const QVariantList &pValores)
{
    // A failed fetch raises: part of the due links never passes for all of them.
    TFilasLector datos = Lee(pustSQL, pValores);
    const QStringList &lstColumnas = datos.Columnas;
    QList<QVariantList> &lstFilas = datos.Filas;
    for (QVariantList &fila : lstFilas)
        for (QVariant &v : fila)
            v = TfrmModDatos::EncuentraValReader(v);
    // The type of a column is the one of its first value that is not null.
    pDatos = TQZDataSet();
    for (int i = 0; i < lstColumnas.size(); ++i) {
        TQZTipoCampo tipo = TQZTipoCampo::WideString;
        // A column with null, null and 7 becomes Largeint; one with nothing but nulls stays
        // WideString.
        for (const QVariantList &fila : lstFilas)
            if (!fila[i].isNull()) {
                tipo = TipoDeValor(fila[i]);
                break;
            }
        pDatos.AgregaCampo(lstColumnas[i], tipo);
    }
    for (const QVariantList &fila : lstFilas) {
        pDatos.Append();
        for (int i = 0; i < fila.size(); ++i)
            pDatos.AsignaValor(i, fila[i]);
    }
    pDatos.First();
}

// Bound values go to LeeFilas, plain text through SelecSQL, whose error text is turned into an
// EQZError here. A missing reader without any text is reported as no connection, so it does not
// look like an empty result.
TFilasLector TPasadaHilo::Lee(const QString &pustSQL, const QVariantList &pValores)
{
    if (!pValores.isEmpty())
        return frmModDatosXHilo.LeeFilas(pustSQL, pValores);
    QString ustError;
    TDBXReaderPtr r = frmModDatosXHilo.SelecSQL(pustSQL, ustError);
    if (!r || !ustError.isEmpty())
        throw EQZError(ustError.isEmpty() ? TProcesaBases::tr("No hay conexión con la base de datos.") : ustError);
    return LeeFilasLector(*r);
}

QVariant TPasadaHilo::PrimerValor(const QString &pustSQL, const QVariantList &pValores)
{
    const TFilasLector datos = Lee(pustSQL, pValores);
    if (datos.Filas.isEmpty() || datos.Filas.first().isEmpty())
        return {};
    return TfrmModDatos::EncuentraValReader(datos.Filas.first().first());
}

void TPasadaHilo::Pasada()
{
    // Statements kept for the pass only: the suite's applications may change the tables between passes.
    struct TLibera
    {
        // The destructor runs on each way out: the end of the pass, the early return without links
        // and an exception.
        TfrmModDatos &m;
        ~TLibera() { m.LiberaSentencias(); }
    } libera{frmModDatosXHilo};
    AgregaLog(Separador());
    AgregaLog(TProcesaBases::tr("* Procesando mediciones de: %1(%2)").arg(FHilo.ustNombreAcceso, EstampaTiempo()));
    // A link is due when its next date is not later than now: one set for 10:00 is taken at 10:00
    // and not at 09:59. A null date never compares as true, so such a link is not picked.
    Selecciona(QStringLiteral("SELECT * FROM %1 WHERE (%2 IS NOT NULL) AND (%3 IS NULL) AND (%4 <= %5)")
                   .arg(T(TTablasQZ::LIGA_FUENTE_EXT), C(TCamposQZ::ID_EQU_PLAN_ACT), C(TCamposQZ::ID_CAT_PLAN_UNI),
                        C(TCamposQZ::PROXIMA_ACT_FC),
                        frmModDatosXHilo.SQLFechaHrMinSS(QDateTimeATDateTime(frmModDatosXHilo.Ahora()))),
               cdsLigas);
    if (cdsLigas.IsEmpty()) {
        AgregaLog(TProcesaBases::tr("*    No existen conexiones externas pendientes de ser procesadas automáticamente"));
        AgregaLog(QStringLiteral("*    ") + EstampaTiempo());
        return;
    }
    ConectaFuentes();
    // ConectaFuentes has moved the cursor and changed the filter, so the walk has to start again
    // from the first link.
    cdsLigas.First();
    AgregaLog(Separador());
    for (; !cdsLigas.Eof(); cdsLigas.Next()) {
        // A failing link is logged and stays due; the links after it go on.
        QString ustError;
        if (!QZCapturaError(ustError, [this] { ProcesaLiga(); }))
            LogError(ustError);
    }
}

// Both steps run on every pass with due links, also when one of them has no link.
void TPasadaHilo::ConectaFuentes()
{
    const QString ustIdFuente = C(TCamposQZ::ID_FUENTES_EXTERNAS);
    struct TQuitaFiltro
    {
        TQZDataSet &d;
        // The second filter and the link loop in Pasada need all due links again, so each filter
        // comes off at the end of its block, also when the step raises.
        ~TQuitaFiltro() { d.AsignaFiltro({}); }
    };
    {
        TQuitaFiltro quita{cdsLigas};
        cdsLigas.AsignaFiltro([ustIdFuente](const TQZDataSet &d) { return d.Valor(ustIdFuente).isNull(); });
        cdsLigas.First();
        clienteApi.preparaConexApi(cdsLigas);
    }
    {
        TQuitaFiltro quita{cdsLigas};
        cdsLigas.AsignaFiltro([ustIdFuente](const TQZDataSet &d) { return !d.Valor(ustIdFuente).isNull(); });
        // A set, so that links sharing a source ask for it once: ids 4, 9 and 4 give 4 and 9.
        std::set<qint64> ids;
        for (cdsLigas.First(); !cdsLigas.Eof(); cdsLigas.Next())
            ids.insert(Valor(cdsLigas, ustIdFuente).toLongLong());
        fuentesBD.preparaConexExt(ids);
    }
}

// Gathers what a reader needs for the current link of cdsLigas and then picks one reader. What it
// raises is caught and logged in Pasada. The reader's own lines belong under the two heading
// lines, so these must be written first.
void TPasadaHilo::ProcesaLiga()
{
    const QVariant varFuente = Valor(cdsLigas, C(TCamposQZ::ID_FUENTES_EXTERNAS));
    const qint64 intIdFuente = varFuente.toLongLong();
    if (!varFuente.isNull()) {
        Selecciona(QStringLiteral("SELECT * FROM %1 WHERE (%2 = %3)")
                       .arg(T(TTablasQZ::FUENTES_EXTERNAS), C(TCamposQZ::ID_FUENTES_EXTERNAS))
                       .arg(intIdFuente),
                   cdsFuente);
    }
    // Bound where the engine takes values: the same two texts on every link.
    const bool bolEnlaza = frmModDatosXHilo.ValoresEnlazados();
    const qint64 intIdPlan = Valor(cdsLigas, C(TCamposQZ::ID_EQU_PLAN_ACT)).toLongLong();
    const qint64 intIdEquipo = Valor(cdsLigas, C(TCamposQZ::ID_EQUIPO)).toLongLong();
    // marca and valores must agree: for plan 57 the text compares with "?" and the list holds 57,
    // or it compares with 57 itself and the list is empty, which sends Lee down its unbound path.
    const auto marca = [bolEnlaza](qint64 n) { return bolEnlaza ? QStringLiteral("?") : QString::number(n); };
    const auto valores = [bolEnlaza](qint64 n) { return bolEnlaza ? QVariantList{n} : QVariantList(); };
    // The LEFT JOIN keeps a measurement whose EQU_ACTIV row is missing; its description is then
    // null and the log line shows it blank.
    Selecciona(QStringLiteral("SELECT %1.*, %2.%3 FROM %1 LEFT JOIN  %2 ON (%1.%4 = %2.%5) WHERE (%4 = %6)")
                   .arg(T(TTablasQZ::MEDICION), T(TTablasQZ::EQU_ACTIV), C(TCamposQZ::DESC_EQU_ACT),
                        C(TCamposQZ::ID_EQU_PLAN_ACT), C(TCamposQZ::ID_EQU_ACTIV), marca(intIdPlan)),
               cdsMedicion, valores(intIdPlan));
    const QVariant varPorcentaje =
        PrimerValor(QStringLiteral("SELECT %1 FROM %2 WHERE (%3 = 'CONFIGURACION_OT') AND (%4 = "
                                   "'PORCENTAJE_LIM_MED') AND (%5 = 2)")
                        .arg(C(TCamposQZ::OPC_VALOR), T(TTablasQZ::OPCION), C(TCamposQZ::OPC_GRUPO),
                             C(TCamposQZ::OPC_LLAVE), C(TCamposQZ::ID_SIS_IDIOMA)));
    // Only a null keeps the former percentage. Text is read as a whole number: " 15 " gives 15,
    // while "7.5" does not convert and gives 0.
    if (!varPorcentaje.isNull())
        intPorcentaje = qint16(varPorcentaje.toString().trimmed().toInt());
    const QVariant varEquipo = PrimerValor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                               .arg(C(TCamposQZ::CONCATENA), T(TTablasQZ::EQUIPO),
                                                    C(TCamposQZ::ID_EQUIPO), marca(intIdEquipo)),
                                           valores(intIdEquipo));
    if (!varEquipo.isNull())
        ustEquipo = varEquipo.toString();
    const qint16 intAlerta = qint16(Valor(cdsLigas, C(TCamposQZ::ES_ALERTA_AUTO)).toInt());
    const TDateTime dtPeriodo = FechaHora(Valor(cdsLigas, C(TCamposQZ::PERIODICIDAD)));

    AgregaLog(TProcesaBases::tr("* Procesando medición: %1").arg(Valor(cdsMedicion, C(TCamposQZ::DESC_EQU_ACT)).toString()));
    AgregaLog(TProcesaBases::tr("* Equipo: %1").arg(ustEquipo));

    // Tested before the check on cdsFuente, so the staging table's id needs no row of its own in
    // FUENTES_EXTERNAS.
    if (!varFuente.isNull() && intIdFuente == TFuentesExtBD::ID_FUENTE_EN_QZ) {
        fuentesBD.procesaFuenteExtEnQZ(Registro(cdsLigas), Registro(cdsMedicion), intPorcentaje, intAlerta,
                                       dtPeriodo);
        return;
    }
    if (!varFuente.isNull()) {
        if (cdsFuente.IsEmpty())
            throw EQZError(TProcesaBases::tr("No existe la fuente externa %1.").arg(intIdFuente));
        switch (Valor(cdsFuente, C(TCamposQZ::PROVEEDOR_BD_CONEXIONES)).toInt()) {
        case INT_PRV_BD_SQLSRV:
        case INT_PRV_BD_ORACLE:
        case INT_PRV_BD_FIREBI:
        case INT_PRV_BD_MARIA:
        case INT_PRV_BD_MYSQL:
            fuentesBD.procesaFuenteExtBD(Registro(cdsLigas), Registro(cdsFuente), Registro(cdsMedicion),
                                         intPorcentaje, intAlerta, dtPeriodo);
            return;
        case INT_PRV_BD_EXCEL:
        case INT_PRV_BD_TEXTO:
            fuenteArchivo.procesaFuenteExtExcTxt(Registro(cdsLigas), Registro(cdsFuente), Registro(cdsMedicion),
                                                 intPorcentaje, intAlerta, dtPeriodo);
            return;
        default:
            return;
        }
    }
    // Reached only by links without a source id, the same ones that preparaConexApi was shown. The
    // client gets the datasets themselves, not records made by Registro.
    clienteApi.procesaFuenteExtAPI(cdsLigas, cdsFuente, cdsMedicion, intPorcentaje, intAlerta, dtPeriodo);
}

TProcesaBases::TProcesaBases(const TDatConxBD &pDatosConx, QObject *parent)
    : QThread(parent),
      ustNombreServidor(pDatosConx.ustNombreServidor),
      ustNombreBaseDatos(pDatosConx.ustNombreBaseDatos),
      ustUsuarioBD(pDatosConx.ustUsuarioBD),
      ustContraseniaBD(pDatosConx.ustContraseniaBD),
      ustNombreAcceso(pDatosConx.ustNombreAcceso),
      intProveBaseDatos(static_cast<qint16>(pDatosConx.intProveBaseDatos))
{
}

TProcesaBases::~TProcesaBases()
{
    // The stop must be asked before the wait, or wait would not return while passes go on. The
    // wait has no time limit and lasts until the pass in progress ends; it is needed because the
    // worker still uses this object's members.
    Detener();
    wait();
}

void TProcesaBases::Detener()
{
    requestInterruption();
    // Setting the flag under the mutex keeps the wake-up from falling between Pausa's check and
    // its wait, where it would be lost. FbolDetener also holds for a Detener before start(), since
    // QThread::start clears an interruption request.
    QMutexLocker lBloqueo(&FmtxPausa);
    FbolDetener = true;
    FcndPausa.wakeAll();
}

bool TProcesaBases::Pausa()
{
    QMutexLocker lBloqueo(&FmtxPausa);
    // A fixed end rather than a length: with a pause of 5000 ms, a spurious wake-up after 2000
    // waits just the remaining 3000. The wait releases the mutex meanwhile, so Detener can take
    // it.
    QDeadlineTimer fin(intPausaMs);
    while (!FbolDetener && !fin.hasExpired())
        FcndPausa.wait(&FmtxPausa, fin);
    return !FbolDetener;
}

bool TProcesaBases::Detenido()
{
    QMutexLocker lBloqueo(&FmtxPausa);
    return FbolDetener;
}

void TProcesaBases::Entrega()
{
    // Without a receiver the lines are kept and go out with a later delivery.
    if (strLstLogProcesos.isEmpty() || !isSignalConnected(QMetaMethod::fromSignal(&TProcesaBases::EnviaLog)))
        return;
    emit EnviaLog(strLstLogProcesos);
    // Cleared on the worker after the emit: a direct receiver has already run, and a queued one
    // holds its own copy.
    strLstLogProcesos.clear();
}

void TProcesaBases::run()
{
    {
        // The inner block makes the connection and readers end on this thread, and before the last
        // Entrega, so lines logged up to then still go out.
        TPasadaHilo pasada(*this);
        QString ustError;
        if (pasada.Conecta(ustError)) {
            ustError.clear();
            while (!isInterruptionRequested() && !Detenido()) {
                QString ustErrorPasada;
                // A pass that raises is logged and the loop goes on, so the next one tries again
                // after the pause.
                if (!QZCapturaError(ustErrorPasada, [&pasada] { pasada.Pasada(); }))
                    pasada.LogError(ustErrorPasada);
                // A failed pass is delivered too: with a lost connection every pass fails.
                Entrega();
                if (!Pausa())
                    break;
            }
        } else if (ustError.isEmpty()) {
            ustError = tr("No fue posible abrir la conexión con la base de datos.");
        }
        if (!ustError.isEmpty())
            pasada.LogError(ustError);
    }
    Entrega();
}
