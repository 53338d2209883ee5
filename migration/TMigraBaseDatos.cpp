/*
 * Copies the data of a source database into a new target database inside one transaction on the
 * target. Ejecutar picks the family of steps for the source system, and CorreFamilia checks that
 * the target is empty, opens the source, runs the steps in order and then commits or rolls back.
 * Steps and hooks receive this object and share its source connection, its transaction, its table
 * of old and new ids, its log and its progress count. The lookups in the second half need the
 * source module, which exists only while CorreFamilia runs. The target module, FDatosSvrAsistente,
 * has to be set before a run.
 */
#include "TMigraBaseDatos.h"
#include "TMigraFamilias.h"
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include "QZError.h"
#include "grDialAdvMessage.h"
#include "grFuncSQL.h"
#include "modConstKEB.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"

namespace {

// Gives free functions and methods the same translation context.
QString Tr(const char *pTexto) { return QCoreApplication::translate("TMigraBaseDatos", pTexto); }

// The callers read true as "no row meets the condition". An empty condition asks about the whole
// table.
bool SinFilas(TMigraBaseDatos &m, const QString &pustTabla, const QString &pustCondicion)
{
    return m.DatosSvrAsistente()->EsPosibleMigrar(pustTabla, pustCondicion);
}

} // namespace

// Builds the settings by value, so a caller may change its copy. A source without a case here
// comes back with no steps, and Ejecutar then refuses to run it.
TFamiliaMigracion FamiliaMigracion(TSistemaOrigen pSistemaOrigen)
{
    // The steps of each family come with its driver.
    TFamiliaMigracion f;
    switch (pSistemaOrigen) {
    case soQZ9:
        return FamiliaQZ9();
    case soKEB2:
        // Becomes the maximum of the general progress bar. It is not taken from the length of
        // Pasos, so a change in the steps may call for a change here.
        f.intPasos = 24;
        f.bolAvisaUsuario = true;
        f.bolLimpiaCiclo = false;
        // One table stands for the whole target: rows in CAT_REPUESTOS mean that it has been used.
        // The names object is static and is built on the first call only.
        f.DestinoVacio = [](TMigraBaseDatos &m) {
            static const TTab_Keb t;
            return SinFilas(m, t.GetNombreTablas(TTablasKeb::CAT_REPUESTOS), {});
        };
        // Runs once the source is open but before the start line is logged. TrasInicio runs right
        // after that line.
        f.AntesDelInicio = &AntesDelInicioKEB2;
        f.TrasInicio = &TrasInicioKEB2;
        f.Pasos = PasosMigraKEB2();
        break;
    case soDWOR1:
        f.intPasos = 14;
        // A source that cannot be opened then writes no connection line of its own. The general
        // failure line is still logged.
        f.bolLogSinConexion = false;
        f.bolAvisaUsuario = true;
        f.bolLimpiaCiclo = false;
        f.DestinoVacio = [](TMigraBaseDatos &m) {
            static const TTab_Keb t;
            return SinFilas(m, t.GetNombreTablas(TTablasKeb::CAT_HERRAMIENTAS), {});
        };
        f.Pasos = PasosMigraDWOR1();
        break;
    case soVRB9:
        f.intPasos = 14;
        // A source with users and no requests writes users only: the new database's own is user 1.
        f.DestinoVacio = [](TMigraBaseDatos &m) {
            static const TTab_Vrb t;
            return SinFilas(m, t.GetNombreTablas(TTablasVrb::SOLICITUDES), {})
                   && SinFilas(m, t.GetNombreTablas(TTablasVrb::USUARIOS), QStringLiteral("WHERE (ID_USUARIOS > 1)"));
        };
        f.Pasos = PasosMigraVRB9();
        break;
    }
    return f;
}

TMigraBaseDatos::TMigraBaseDatos()
{
    // Points at the object's own set of id relations from the start, so CorreFamilia can empty it
    // without a null check.
    FcdsRelacionID = &FRelacionPropia;
    // Cede and Espera are replaceable and may be empty, since CorreFamilia tests both before
    // calling. By default Cede lets the event loop run and Espera blocks the thread.
    Cede = [] { QCoreApplication::processEvents(); };
    Espera = [](int pintMs) { QThread::msleep(static_cast<unsigned long>(pintMs)); };
}

TMigraBaseDatos::~TMigraBaseDatos() = default;

// Replaces the entry of a source that already has one and appends otherwise, so there is at most
// one per source. Ejecutar prefers it to the built-in family.
void TMigraBaseDatos::AsignaFamilia(TSistemaOrigen pSistemaOrigen, TFamiliaMigracion pFamilia)
{
    for (auto &f : FFamilias)
        if (f.first == pSistemaOrigen) {
            f.second = std::move(pFamilia);
            return;
        }
    FFamilias.append({pSistemaOrigen, std::move(pFamilia)});
}

// Takes the time from the target module when there is one, and from this machine otherwise.
QDateTime TMigraBaseDatos::Ahora() const
{
    if (FDatosSvrAsistente && FDatosSvrAsistente->frmModDatos)
        return FDatosSvrAsistente->frmModDatos->Ahora();
    return QDateTime::currentDateTime();
}

// A positive value is an advance and is cut to what is left: with a maximum of 14 and 13 done, a
// request for 3 reports 1, and the next request reports nothing. Zero and negative values go to
// the callback unchanged and leave the count alone, as the -1 that CorreFamilia sends on failure.
void TMigraBaseDatos::MuestraProgresoGeneral(int pintEstado)
{
    // The bar never passes the maximum it was given.
    if (pintEstado > 0) {
        if (FintMaximoGeneral > 0)
            pintEstado = qMin(pintEstado, FintMaximoGeneral - FintAvanceGeneral);
        if (pintEstado <= 0)
            return;
        // Counts even when no callback is set. The closing loop in CorreFamilia depends on this to
        // reach the maximum and end.
        FintAvanceGeneral += pintEstado;
    }
    if (OnMuestraProgresoGeneral)
        OnMuestraProgresoGeneral(this, pintEstado);
}

bool TMigraBaseDatos::Ejecutar()
{
    // Relies on soVRB9 being the last value of the enumeration: a source added after it would be
    // refused here.
    if (FSistemaOrigen > soVRB9)
        return false;
    TFamiliaMigracion familia = FamiliaMigracion(FSistemaOrigen);
    for (const auto &f : FFamilias)
        if (f.first == FSistemaOrigen)
            familia = f.second;
    // A family without steps ends here, before the log, the progress bar or the target is touched.
    if (familia.Pasos.isEmpty())
        return false;
    if (OnSetMaxProgresoGeneral)
        OnSetMaxProgresoGeneral(this, familia.intPasos);
    return CorreFamilia(familia);
}

// Opens, appends, flushes and closes for each line, so what is already written survives if the
// process dies. A failed write throws, which inside CorreFamilia's try block rolls the run back.
void TMigraBaseDatos::EscribeLog(const QString &pustTexto)
{
    // After one failure each later call throws at once without trying the file again, until
    // CorreFamilia clears the flag for a new run.
    if (FbLogFallido)
        throw EQZError(Tr("No fue posible escribir en el archivo %1.").arg(FRutaArchivoLog));
    QFile f(FRutaArchivoLog);
    // The line end is written out because the file is opened without text translation.
    const QByteArray linea = pustTexto.toUtf8() + "\r\n";
    // The tests run left to right: an empty path is never opened, and a short write counts as a
    // failure just like a failed flush.
    if (FRutaArchivoLog.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Append)
        || f.write(linea) != linea.size() || !f.flush()) {
        FbLogFallido = true;
        throw EQZError(Tr("No fue posible escribir en el archivo %1.").arg(FRutaArchivoLog));
    }
}

// For the failure paths, where an exception from the log would hide the first error or leave
// CorreFamilia before it has cleaned up. Only EQZError is swallowed.
void TMigraBaseDatos::EscribeLogCallado(const QString &pustTexto)
{
    try {
        EscribeLog(pustTexto);
    } catch (const EQZError &) {
    }
}

// Does nothing without an open transaction, so the failure paths may call it twice. The pointer is
// cleared once the call has returned.
void TMigraBaseDatos::TerminaTransaccion(bool pbolCommit)
{
    if (!FTransactionGeneral)
        return;
    FDatosSvrAsistente->frmModDatos->TerminaTransaccion(FTransactionGeneral, pbolCommit);
    FTransactionGeneral = nullptr;
}

// The target counts as empty only if EQUIPO has no row with an id below 1000000 and the six
// classification tables have none at all. The first table with rows ends the check.
bool TMigraBaseDatos::EsPosibleMigrar()
{
    static const TTab_QZ t;
    if (!FDatosSvrAsistente->EsPosibleMigrar(t.GetNombreTablas(TTablasQZ::EQUIPO),
                                             QStringLiteral("WHERE (ID_EQUIPO < 1000000)")))
        return false;
    // A source without equipment: the classifications of the first copies, which a new
    // database does not hold.
    for (const TTablasQZ c : {TTablasQZ::CAT_EQU_CLASIF1, TTablasQZ::CAT_EQU_CLASIF2, TTablasQZ::CAT_MO_CLASIF1,
                              TTablasQZ::CAT_ACT_CLASIF1, TTablasQZ::CAT_ACT_CLASIF2, TTablasQZ::CAT_PROVED_CLASIF1})
        if (!FDatosSvrAsistente->EsPosibleMigrar(t.GetNombreTablas(c), {}))
            return false;
    return true;
}

// Returns true only if the source opened, each step returned true and the commit went through. The
// outcomes below that line meet in FbContinua, which decides at the end whether the failure
// handling runs.
bool TMigraBaseDatos::CorreFamilia(const TFamiliaMigracion &pFamilia)
{
    // Everything left by an earlier run is reset, so the same object can run again. Old id
    // relations in particular would link new rows to the wrong parents.
    FbContinua = true;
    FbAlgoQueDeshacer = false;
    FintIDManejadorLocal = 0;
    FustError.clear();
    FbLogFallido = false;
    FbolEnImagenes = false;
    FbolSinImagenes = false;
    FintAvanceGeneral = 0;
    FintMaximoGeneral = pFamilia.intPasos;
    FcdsRelacionID->Vacia();

    // A second run over a used target would copy every row again under new ids.
    if (pFamilia.DestinoVacio) {
        // Starts as false, so a check that fails with an error is treated like a target with data:
        // the error is logged and nothing is migrated.
        bool vacio = false;
        QString error;
        if (!QZCapturaError(error, [&] { vacio = pFamilia.DestinoVacio(*this); }))
            EscribeLogCallado(error);
        else if (!vacio)
            EscribeLogCallado(Tr("La base de datos destino ya contiene datos; no se migra sobre ella."));
        if (!vacio) {
            MuestraProgresoGeneral(-1);
            return false;
        }
    }

    // Shared by both catch blocks. It rolls back first and logs afterwards, through the quiet
    // version, so a broken log cannot prevent the rollback.
    const auto fallaPaso = [&](const QString &pustMensaje, bool pbolLog) {
        TerminaTransaccion(false);
        FbContinua = false;
        if (pbolLog)
            EscribeLogCallado(pustMensaje);
    };
    // The run's repeated statements are prepared once; the run holds no DDL.
    TSentenciasDeOperacion guardadas(FDatosSvrAsistente->frmModDatos);
    try {
        FTransactionGeneral = FDatosSvrAsistente->frmModDatos->IniciaTransaccion();
        if (!FTransactionGeneral)
            throw EQZError(Tr("No se pudo iniciar la transacción."));
        // The empty line separates this run from the previous one and also tests the log: if it
        // cannot be written, the run stops before a row is copied.
        EscribeLog(QString());
        FDataADO = std::make_unique<TdatModDataADO>();
        // Last chance to adjust the new source module before its connection is opened.
        if (PreparaOrigen)
            PreparaOrigen(*FDataADO);
        // A failed opening is reported by the return value and FustError, not by an exception, so
        // it passes on to the common failure block below.
        if (!FDataADO->Abre_BaseDatos(FDataADO->AdoCn, FADOConParams, FustError)) {
            FbContinua = false;
            if (pFamilia.bolLogSinConexion)
                EscribeLog(QStringLiteral("%1: %2.").arg(Tr("No se ha podido realizar la conexión a la base de datos."),
                                                         Tr("No conecta ADO")));
        } else {
            if (pFamilia.AntesDelInicio)
                pFamilia.AntesDelInicio(*this);
            EscribeLog(Tr("Inicio de la migración de los datos."));
            if (pFamilia.TrasInicio)
                pFamilia.TrasInicio(*this);
            FintProcesoActivo = 0;
            if (Cede)
                Cede();
            for (const TPasoMigracion &paso : pFamilia.Pasos) {
                // Tested before each step, so a hook that clears FbContinua stops the run before
                // the first one.
                if (!FbContinua)
                    break;
                // The result overwrites the flag: a step that wants to stop has to return false,
                // since clearing FbContinua itself has no effect.
                FbContinua = paso(*this);
            }
        }
        if (FbContinua) {
            // The commit comes before the bar is filled, so if it throws, the bar is not shown as
            // complete.
            TerminaTransaccion(true);
            // One unit for the commit. With a maximum of 24 and 20 done by the steps, this makes
            // 21 and the loop after it adds the last 3.
            MuestraProgresoGeneral(1);
            // Steps that had less to do moved it less: a good run ends at its maximum.
            while (FintAvanceGeneral < FintMaximoGeneral)
                MuestraProgresoGeneral(1);
            if (pFamilia.bolLimpiaCiclo)
                MuestraProgresoCiclo(-1, -1);
            if (Espera)
                Espera(1500);
        }
    } catch (const EQZError &e) {
        // With bolCapturaTodo set the message of the exception is not logged. The general failure
        // line below is written either way.
        fallaPaso(e.Mensaje(), !pFamilia.bolCapturaTodo);
    } catch (const std::exception &e) {
        fallaPaso(QString::fromUtf8(e.what()), !pFamilia.bolCapturaTodo);
    }
    // Reached when a step returned false, the source did not open or an exception was caught. In
    // the last case the transaction has already ended and this call changes nothing.
    if (!FbContinua) {
        TerminaTransaccion(false);
        EscribeLogCallado(Tr("Se encontró un error en el proceso de importación de base de datos."));
        MuestraProgresoGeneral(-1);
        if (pFamilia.bolAvisaUsuario) {
            // Cleared at the start of the run. While it is still false the user sees the
            // connection message with FustError instead of the two about undoing changes.
            if (FbAlgoQueDeshacer) {
                AdvMessage(nullptr,
                           FbCanceladoPorUsuario
                               ? Tr("El usuario canceló la operación. Se intentara deshacer los cambios realizados "
                                    "hasta el momento.")
                               : Tr("Se encontró un error en el proceso de conversión de la base de datos. Se "
                                    "intentará deshacer los cambios realizados hasta el momento."),
                           itInformation);
                AdvMessage(nullptr,
                           Tr("Se deshicieron correctamente los cambios realizados a la base de datos %1.")
                               .arg(FconActual.ustNombreBaseDatos),
                           itInformation);
            } else {
                AdvMessage(nullptr, Tr("No fue posible conectarse a la base de datos debido a: \r\n%1.").arg(FustError),
                           itError);
            }
        }
    }
    // With the source module gone, the lookups below return their empty result when called after a
    // run.
    FDataADO.reset();
    FOrigen = nullptr;
    FcdsRelacionID->Vacia();
    return FbContinua;
}

// ---- Source lookups ----

void TMigraBaseDatos::LeeValorOrigen(const QString &pustTabla, const QString &pustCampo, const QString &pustCondicion,
                                     const QVariantList &pValores, QVariant &pvarResultado)
{
    // The result on failure is an empty string, not a null value as in ConsultaValorOrigen.
    pvarResultado = QString();
    if (!FDataADO)
        return;
    // Reads through a second connection, which is opened on first use and reused by later calls in
    // the same run.
    TADOConnection &aux = FDataADO->ADOCnAux;
    if (!aux.Connected() && !FDataADO->Abre_BaseDatos(aux, FADOConParams, FustError))
        return;
    // Table, field and condition go into the SQL text as they are. Values belong in pValores, with
    // a placeholder for each in the condition.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(pustCampo, pustTabla);
    if (!pustCondicion.isEmpty())
        sql += QStringLiteral(" WHERE ") + pustCondicion;
    QString error;
    // An error does not stop the migration: its text stays in FustError and the caller gets an
    // empty string.
    if (!QZCapturaError(error, [&] { pvarResultado = FDataADO->ValorConsulta(aux, sql, pValores); })) {
        FustError = error;
        pvarResultado = QString();
    }
}

void TMigraBaseDatos::ConsultaValorOrigen(const QString &pustTabla, const QString &pustCampoLlave,
                                          const QString &pustCampoResultado, const QVariant &pvarValorLlave,
                                          QVariant &pvarResultado)
{
    // Looks up one field by one key on the main source connection. A null result may mean no row,
    // a NULL field or an error, because errors are swallowed without touching FustError.
    pvarResultado = QVariant();
    if (!FDataADO)
        return;
    try {
        pvarResultado = FDataADO->ValorConsulta(
            FDataADO->AdoCn,
            QStringLiteral("SELECT %1 FROM %2 WHERE (%3 = ?)").arg(pustCampoResultado, pustTabla, pustCampoLlave),
            {pvarValorLlave});
    } catch (...) {
        pvarResultado = QVariant();
    }
}

void TMigraBaseDatos::ReiniciaCampoLogico(const QString &pustTabla, const QString &pustCampo, bool pbValor,
                                          QString &pustError)
{
    // Both kinds of failure end up in pustError: the text that EjecutaSQL reports and the message
    // of an EQZError. The flag is written as the number 1 or 0, for example "X = 1".
    try {
        const QString sql =
            SQLUpdate(pustTabla, {}, {pustCampo + QStringLiteral(" = ") + (pbValor ? QStringLiteral("1") : QStringLiteral("0"))});
        FDatosSvrAsistente->frmModDatos->EjecutaSQL(sql, pustError);
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
    }
}

// Copies one classification from the source to the target and returns its new id, or -1 when
// nothing can be created. Callers have to test for -1, because exceptions do not leave this
// method.
int TMigraBaseDatos::CreaClasificacionRepuesto(const QVariant &pvarValor, const QString &pustTablaDestino)
{
    try {
        if (!FDataADO)
            return -1;
        FDataADO->ConsultaADO.Close();
        const QVariant desc = FDataADO->ValorConsulta(
            FDataADO->AdoCn, QStringLiteral("SELECT DESCRIPCION FROM CatClasificaciones WHERE (ID_CLASIFICACIONES = ?)"),
            {pvarValor});
        static const TTab_Keb t;
        // Stops when the source has no description for this key, or when the rows being migrated
        // are not those of CAT_REPUESTOS.
        if (desc.isNull() || pustTablaDestino != t.GetNombreTablas(TTablasKeb::CAT_REPUESTOS))
            return -1;
        bool num = false;
        // The old key has to be a whole number for the relation table: " 12 " gives 12 and "A1"
        // ends with -1. This is checked before an id is requested, so a rejected key uses none up.
        const qint64 valor = pvarValor.toString().trimmed().toLongLong(&num);
        if (!num)
            return -1;
        const int id = FDatosSvrAsistente->GetIdFolio(7);
        static const TCampos_Keb c;
        const QString sql =
            QStringLiteral("INSERT INTO %1(%2,%3) values(%4,%5)")
                .arg(t.GetNombreTablas(TTablasKeb::CAT_CLASIF1_REPUESTOS),
                     c.GetNombreCampos(TCamposKeb::ID_CAT_CLASIF1_REPUESTOS),
                     c.GetNombreCampos(TCamposKeb::DESC_CAT_CLASIF1_REPUESTOS), QString::number(id),
                     QuotedStr(desc.toString()));
        QString error;
        FDatosSvrAsistente->frmModDatos->EjecutaSQL(sql, error);
        if (!error.isEmpty())
            return -1;
        // Recorded only after the insert worked, so the relation never points to a row that was
        // not written.
        AgregaRelacion(QStringLiteral("ID_CLASIFICACIONES"), valor,
                       c.GetNombreCampos(TCamposKeb::ID_CAT_CLASIF1_REPUESTOS), id);
        return id;
    } catch (...) {
        return -1;
    }
}

// The match is exact and in capitals: "ES" gives 2, while "es" or any other text gives 0.
int TMigraBaseDatos::IdIdiomaDeClave(const QString &pustClave)
{
    if (pustClave == QLatin1String("EN"))
        return 1;
    if (pustClave == QLatin1String("ES"))
        return 2;
    if (pustClave == QLatin1String("PT"))
        return 3;
    return 0;
}

// The day number from which durations are counted. Both possible values are whole days, which
// DivideDuracion needs for its minutes.
TDateTime TMigraBaseDatos::FechaInicialPorProveedor(int pintProveedor)
{
    return pintProveedor == INT_PRV_ADO_SQLSRV || pintProveedor == INT_PRV_ADO_ACCESS ? 29221.0 : 0.0;
}

// Splits a duration stored as a date into hours and minutes. With SQL Server as the source,
// 29222.0625 lies 1.0625 days after 29221, which gives 25 hours and 30 minutes.
void TMigraBaseDatos::DivideDuracion(TDateTime pdtDuracion, int &pintHoras, int &pintMinutos) const
{
    // No duration is no time, whatever the source's boundary date.
    if (pdtDuracion == 0.0) {
        pintHoras = 0;
        pintMinutos = 0;
        return;
    }
    const TDateTime inicio = FechaInicialPorProveedor(FADOConParams.Proveedor);
    // Both dates are rounded to milliseconds before subtracting, so a floating-point remainder
    // cannot turn a full hour into one less. The absolute value also accepts a date before the
    // start.
    const qint64 ms = qAbs(qRound64(pdtDuracion * 86400000.0) - qRound64(inicio * 86400000.0));
    // More hours than an int can hold are cut to its maximum instead of overflowing.
    pintHoras = int(qMin<qint64>(ms / 3600000, std::numeric_limits<int>::max()));
    // Read from the time of day, not from the difference. The two agree because the start falls on
    // midnight.
    pintMinutos = TDateTimeAQDateTime(pdtDuracion).time().minute();
}

bool TMigraBaseDatos::EsUsuarioMaestroOrigen() const { return EsVerdadero(ValorOrigen(QStringLiteral("Administrator"))); }

// Compares the whole name without regard to case, so a name with a table prefix does not match.
// The user password is listed under two spellings.
bool TMigraBaseDatos::EsCampoSecreto(const QString &pustCampo)
{
    return pustCampo.compare(QLatin1String("CONTRASENA_USUARIOS"), Qt::CaseInsensitive) == 0
           || pustCampo.compare(QLatin1String("CONTRASENIA_USUARIOS"), Qt::CaseInsensitive) == 0
           || pustCampo.compare(QLatin1String("RESPUESTA_USUARIOS"), Qt::CaseInsensitive) == 0
           || pustCampo.compare(QLatin1String("CONTRASENIA_CONF_SMTP"), Qt::CaseInsensitive) == 0;
}
