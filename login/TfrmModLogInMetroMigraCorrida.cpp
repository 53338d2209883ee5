/*
 * Runs the migration step of the login form: it takes the rows of cdsAccesosQZ9, creates or
 * connects a destination database for each one, copies the data and registers the new access.
 * FinalizaMigracion locks the buttons, calls EjecutaMigracion and picks the next page from its two
 * counters. EjecutaMigracion first checks the rows still to run, then handles them one by one,
 * with a log file per row. The helpers work on the data set's current record, so the row must be
 * selected before they are called. A run that stops for user input leaves bolInterumpeFaltaInfo
 * set, and the next call then keeps its counters and log list.
 */
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QStandardPaths>
#include <array>
#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QCoreApplication>
#include <QRadioButton>
#include <cmath>
#include "QZArchivoSeguro.h"
#include "QZDataSet.h"
#include "TfrmModInformeErrores.h"
#include "TfrmModLicenciaV2.h"
#include "TfrmModMsgMigraRec.h"
#include "grDialAdvMessage.h"
#include "modQZ10CPublico.h"
#include "QZInicioAutomatico.h"
#include "QZWindows1252.h"
#include "TfrmModLogInMetro.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"

namespace {
const char *const UST_BIBLIOTECA_VERIF = "libQZVerif.so";
// Serves both as the Name value of the shortcut and, with .desktop added, as its file name, so it
// must not contain a slash.
const char *const UST_ACCESO_REASIGNAR = "Migrar recursos asociados de QZ ver. 9 a QZ ver. 10";

// The engine of the new generation that names an old provider code in the log.
int MotorDeProveedorADO(int pintProveedor)
{
    switch (pintProveedor) {
    case INT_PRV_ADO_SQLSRV:
        return INT_PRV_BD_SQLSRV;
    case INT_PRV_ADO_ACCESS:
        return INT_PRV_BD_OTRABD;
    case INT_PRV_ADO_ORACLE:
        return INT_PRV_BD_ORACLE;
    // A provider outside the three cases gives -1, which ArmaEncabezadoMigracion hands on to the
    // log header as it is.
    default:
        return -1;
    }
}

// A length byte and at most 255 Windows-1252 bytes.
QByteArray TextoCorto(const QString &pustTexto)
{
    // Cut after the conversion, so the limit counts bytes and the length fits in the single
    // leading byte. For example, "abc" becomes the four bytes 3, 'a', 'b', 'c', and an empty text
    // becomes one zero byte.
    const QByteArray b = AWindows1252(pustTexto).left(255);
    return char(quint8(b.size())) + b;
}

// A desktop-entry string value.
QString EscapaDesktop(const QString &pustTexto)
{
    QString r = pustTexto;
    // Backslashes must be doubled first. In the other order, the backslash that the newline
    // replacement writes would be doubled too, and a line break would end up as a literal
    // backslash followed by n.
    r.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
    return r;
}
} // namespace

// Builds the full path of a row's log from its family and start time. The time goes down to
// milliseconds, so rows started at different moments of a run get separate files, and the C locale
// keeps the digits independent of the user's settings. A family outside the four cases gives an
// empty path.
QString TfrmModLogInMetro::NombreArchivoLog(TTipoPadre pFamilia, const QDateTime &pInicio)
{
    QString patron;
    switch (pFamilia) {
    case fQZ:
        patron = QStringLiteral("Migra_QZ_%1.log");
        break;
    case fKEB:
        patron = QStringLiteral("Migra_Keb_%1.log");
        break;
    case fVrbQZ:
        patron = QStringLiteral("Migra_Vrb_%1.log");
        break;
    case fDWO:
        patron = QStringLiteral("Migra_Dwor_%1.log");
        break;
    default:
        return {};
    }
    return QDir(gDatConfLogIn.ustRutaLog)
        .filePath(patron.arg(QLocale::c().toString(pInicio, QStringLiteral("yyMMdd_HHmmsszzz"))));
}

void TfrmModLogInMetro::ArmaEncabezadoMigracion(const QString &pustIniCatalog, const QString &pustDataSource,
                                                QString &pustEncabezado, int pintMotorDestino,
                                                int pintProveedorOrigen, const QString &pustBDDestino,
                                                const QDateTime &pInicio) const
{
    // A blank catalog, even one made only of spaces, makes the data source stand as the origin's
    // name. The trimming is only for the test; a catalog that is used keeps its spaces.
    const QString origen = pustIniCatalog.trimmed().isEmpty() ? pustDataSource : pustIniCatalog;
    pustEncabezado = TdatModDatosAsistenteCrearBD::ArmaEncabezadoLog(
        FSistPadre, MotorDeProveedorADO(pintProveedorOrigen), origen, pintMotorDestino, pustBDDestino, pInicio);
}

QString TfrmModLogInMetro::ArmaPieMigracion(const QDateTime &pInicio, const QDateTime &pFin) const
{
    return TdatModDatosAsistenteCrearBD::ArmaPieLog(FSistPadre, pInicio, pFin);
}

// Works through an assistant of its own, prepared like the one in EjecutaMigracion: family first,
// then the optional hook, then the call. EjecutaMigracion passes the connection of the source, not
// that of the destination.
void TfrmModLogInMetro::GuardaFechaUltMigra(const TConnectionParams &pParams)
{
    TdatModDatosAsistenteCrearBD asistente(this);
    asistente.SetSistPadre(FSistPadre);
    if (OnCreaModuloAsistente)
        OnCreaModuloAsistente(asistente);
    asistente.InsertaFechaUltMigra(pParams, QDateATDateTime(QDate::currentDate()));
}

// Returns false in two ways that the caller can tell apart. If the library or its function can't
// be found, pustMotivo says why; if the verifier itself answers 0, pustMotivo stays empty.
// EjecutaMigracion writes the reason to the log only when there is one.
bool TfrmModLogInMetro::VerificaIntegridad(const TConnectionParams &pParams, QString &pustMotivo)
{
    pustMotivo.clear();
    const QString ruta = QDir(gDatConfLogIn.ustRutaExe).filePath(QLatin1String(UST_BIBLIOTECA_VERIF));
    QLibrary biblioteca;
    // A function set in OnVerif_Integral takes the place of the library, and then no file is
    // looked for or loaded.
    TVerif_Integral verif = OnVerif_Integral;
    if (!verif) {
        if (!QFileInfo::exists(ruta)) {
            pustMotivo = tr("No se encontró la biblioteca %1.").arg(ruta);
            return false;
        }
        biblioteca.setFileName(ruta);
        verif = reinterpret_cast<TVerif_Integral>(biblioteca.resolve("Verif_Integral"));
        if (!verif) {
            pustMotivo = tr("No fue posible cargar la biblioteca %1: %2").arg(ruta, biblioteca.errorString());
            return false;
        }
    }
    // The array must live until the verifier returns, because the pointers passed below point
    // straight into these byte arrays.
    const std::array<QByteArray, 5> textos = {TextoCorto(pParams.Provider), TextoCorto(pParams.Data_Source),
                                              TextoCorto(pParams.User_ID), TextoCorto(pParams.Password),
                                              TextoCorto(pParams.Ini_Catalog)};
    std::array<char, 256> buffer{};
    const auto b = [&](int i) { return reinterpret_cast<const quint8 *>(textos[size_t(i)].constData()); };
    const quint8 veredicto = verif(pParams.Proveedor, b(0), b(1), b(2), b(3), b(4), buffer.data(), 255);
    // The verdict is already in a local variable here. The function pointer is invalid once the
    // library is unloaded, so no call through it may follow. With the hook in use nothing was
    // loaded and this is skipped.
    if (biblioteca.isLoaded())
        biblioteca.unload();
    return veredicto != 0;
}

// Writes a desktop entry for the reassignment tool under the user's data folder. It reports
// nothing to the caller: if the folder can't be created it just returns, and the outcome of the
// file creation is not passed on.
void TfrmModLogInMetro::CreaAccesoDirectoReasignar()
{
    const QString carpeta = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                .filePath(QStringLiteral("applications/QZsoftware/Utilerías"));
    if (!QDir().mkpath(carpeta))
        return;
    const QString destino = QDir(gDatConfLogIn.ustRutaExe).filePath(QStringLiteral("ReasignarRecursosQZ9aQZ10"));
    // The four values go in through a single call to arg, which fills the places in one pass, so a
    // text such as %2 inside a path is not taken for a placeholder. Exec gets its value from
    // ValorExec, the others from EscapaDesktop.
    const QString entrada =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%2\nExec=%3\nPath=%4\n")
            .arg(EscapaDesktop(QLatin1String(UST_ACCESO_REASIGNAR)),
                 EscapaDesktop(tr("Herramienta para migrar recursos asociados de QZ ver. 9 a QZ ver. 10")),
                 QZInicioAutomatico::ValorExec(destino), EscapaDesktop(QDir(gDatConfLogIn.ustRutaExe).path()));
    bool existia = false;
    QString error;
    QZArchivoSeguro::CreaNuevo(QDir(carpeta).filePath(QLatin1String(UST_ACCESO_REASIGNAR) + QStringLiteral(".desktop")),
                               entrada.toUtf8(), QZArchivoSeguro::TPermisos::Comunes, existia, error);
}

// ---- The run ----

namespace {
// Field names shared by the completeness check, the search for the first gap and the copy to the
// destination, so the three look at the same columns.
const QString CAMPO_SERVIDOR = QStringLiteral("NomServidor");
const QString CAMPO_BD = QStringLiteral("NomBD");
const QString CAMPO_USUARIO = QStringLiteral("UsuarioBD");
const QString CAMPO_ACCESO = QStringLiteral("BaseQZ10");
const QString CAMPO_MOTOR = QStringLiteral("ProvQZ10");

QString Texto(const TQZDataSet &d, const QString &c) { return d.Valor(c).toString(); }

TTipoCreaConvierte TipoMigracion(TTipoPadre pFamilia)
{
    switch (pFamilia) {
    case fKEB:
        return fMigraKEB;
    case fDWO:
        return fMigraDWO;
    case fVrbQZ:
        return fMigraVRB;
    // Any other family migrates as fMigraQZ, whereas NombreArchivoLog gives such a family no log
    // path.
    default:
        return fMigraQZ;
    }
}

// The item an engine's message points at; empty when none.
QString ItemDeError(const QString &pustMensaje, bool pbolAvanzado)
{
    // The first match wins, so the order of the tests decides. "Login failed for user" leads to
    // colUsuarioBD, a text naming both user and password also leads to the user, and one that
    // mentions a server goes to colNomServidor whatever else it says. With no match, advanced mode
    // falls back to the user field and simplified mode returns an empty name.
    const QString m = pustMensaje.toUpper();
    if (m.contains(QStringLiteral("HOST")) || m.contains(QStringLiteral("SERVER")) || m.contains(QStringLiteral("TNS")))
        return QStringLiteral("colNomServidor");
    if (m.contains(QStringLiteral("USER")) || m.contains(QStringLiteral("USUARIO")))
        return QStringLiteral("colUsuarioBD");
    if (m.contains(QStringLiteral("PASSWORD")) || m.contains(QStringLiteral("CONTRASEÑA")))
        return QStringLiteral("colPwdBD");
    return pbolAvanzado ? QStringLiteral("colUsuarioBD") : QString();
}
} // namespace

// Sets Estatus on the current record: 0 when the four texts are filled and an engine is chosen, 1
// otherwise. A null engine or -1 counts as not chosen. Password and description are not required.
// EditaDatoFaltante tests the same fields, so both must change together, or an incomplete row
// could stop the run without any field being opened.
void TfrmModLogInMetro::MarcaEstatusFila()
{
    TQZDataSet &d = *cdsAccesosQZ9;
    bool bolCompleta = true;
    for (const QString &c : {CAMPO_SERVIDOR, CAMPO_BD, CAMPO_USUARIO, CAMPO_ACCESO})
        bolCompleta = bolCompleta && !Texto(d, c).isEmpty();
    bolCompleta = bolCompleta && !d.Valor(CAMPO_MOTOR).isNull() && d.Valor(CAMPO_MOTOR).toInt() != -1;
    d.AsignaValor(QStringLiteral("Estatus"), bolCompleta ? 0 : 1);
}

// Returns true when the current row's destination texts can be used. In simplified mode nothing is
// rejected; the database name is only rewritten, so "Mi base 1" becomes "Mi_base_1". In advanced
// mode the first field that fails shows the message, is opened for editing and ends the check.
bool TfrmModLogInMetro::ValidaDatosDestino()
{
    TQZDataSet &d = *cdsAccesosQZ9;
    if (bolMigraSimplificada) {
        d.AsignaValor(CAMPO_BD, Texto(d, CAMPO_BD).replace(u' ', u'_'));
        return true;
    }
    const QString diagonal = QStringLiteral("\\");
    // Each entry joins the data set field, the editor to open and the extra characters handed to
    // ValidaCaracteres for that field.
    const struct
    {
        QString ustCampo, ustItem, ustExtra;
    } revisiones[] = {{CAMPO_SERVIDOR, QStringLiteral("colNomServidor"), QStringLiteral(":") + diagonal},
                      {CAMPO_USUARIO, QStringLiteral("colUsuarioBD"), QStringLiteral("@")},
                      {CAMPO_BD, QStringLiteral("colNomBD"), diagonal}};
    for (const auto &r : revisiones) {
        if (!ValidaCaracteres(Texto(d, r.ustCampo), r.ustExtra)) {
            AdvMessage(this, tr("Solo puede utilizar letras, números o \"_\", \"\\\" y \"-\" para este campo."),
                       itInformation);
            EditaItemMigra(r.ustItem);
            return false;
        }
    }
    return true;
}

// Opens the editor of the first gap in the current row. The item.isEmpty() guard keeps the first
// find: with the server filled but database and user empty, colNomBD is opened. The engine is
// looked at last, only if the four texts are present.
void TfrmModLogInMetro::EditaDatoFaltante()
{
    TQZDataSet &d = *cdsAccesosQZ9;
    const std::pair<QString, QString> orden[] = {{CAMPO_SERVIDOR, QStringLiteral("colNomServidor")},
                                                 {CAMPO_BD, QStringLiteral("colNomBD")},
                                                 {CAMPO_USUARIO, QStringLiteral("colUsuarioBD")},
                                                 {CAMPO_ACCESO, QStringLiteral("colBaseQZ10")}};
    QString item;
    for (const auto &[campo, nombre] : orden)
        if (item.isEmpty() && Texto(d, campo).isEmpty())
            item = nombre;
    if (item.isEmpty() && (d.Valor(CAMPO_MOTOR).isNull() || d.Valor(CAMPO_MOTOR).toInt() == -1))
        item = QStringLiteral("colMotorQZ10");
    if (!item.isEmpty())
        EditaItemMigra(item);
}

void TfrmModLogInMetro::EditaItemMigra(const QString &pustItem)
{
    ustItemMigraEnEdicion = pustItem;
    // Enabling comes before setFocus because FinalizaMigracion disables this view during the run,
    // and Qt gives no keyboard focus to a disabled widget.
    grdMigrar2DBLayoutView1->setEnabled(true);
    MuestraRegistroMigra();
    if (auto *item = grdMigrar2DBLayoutView1->findChild<QWidget *>(pustItem)) {
        item->setFocus();
        if (auto *texto = qobject_cast<QLineEdit *>(item))
            texto->selectAll();
    }
    if (OnEditaItemMigra)
        OnEditaItemMigra(pustItem);
}

// Copies the current row into arrDatConxBDQZ10 at the position given by its Id, not by its row
// number. The list grows with empty entries as needed: with one entry and Id 3, three are added so
// that index 3 exists. EjecutaMigracion reads the destination back from there, so this must run
// first.
void TfrmModLogInMetro::CopiaDatosDestino()
{
    TQZDataSet &d = *cdsAccesosQZ9;
    const int id = d.Valor(QStringLiteral("Id")).toInt();
    while (arrDatConxBDQZ10.size() <= id)
        arrDatConxBDQZ10.append(TDatConxBD());
    TDatConxBD &c = arrDatConxBDQZ10[id];
    c.ustNombreAcceso = Texto(d, CAMPO_ACCESO);
    c.ustNombreServidor = Texto(d, CAMPO_SERVIDOR);
    c.ustNombreBaseDatos = Texto(d, CAMPO_BD);
    c.ustUsuarioBD = Texto(d, CAMPO_USUARIO);
    c.ustContraseniaBD = Texto(d, QStringLiteral("PwdBD"));
    c.intProveBaseDatos = d.Valor(CAMPO_MOTOR).toInt();
    c.ustDescripcion = Texto(d, QStringLiteral("DescQZ10"));
}

// A positive state is added to the bar, -1 takes dblMaxProgBar off it, and other values only
// repaint. After two single steps from 0, a -1 leaves 2 - 120 = -118.
void TfrmModLogInMetro::MuestraProgresoGeneral(TMigraBaseDatos *, int pintEstado)
{
    TQZDataSet &d = *cdsAccesosQZ9;
    const double p = d.Valor(QStringLiteral("Progreso")).toDouble();
    // A step may move the bar by more than one.
    if (pintEstado > 0)
        d.AsignaValor(QStringLiteral("Progreso"), int(p) + pintEstado);
    else if (pintEstado == -1)
        d.AsignaValor(QStringLiteral("Progreso"), int(std::lround(p - dblMaxProgBar)));
    PintaProgreso();
    // The migration runs in the same thread as the window, so pending events are handled here to
    // keep it drawn. This can also deliver clicks, which is why FinalizaMigracion disables the
    // actions first.
    QCoreApplication::processEvents();
}

// Drives the second bar: 0 restarts it with a maximum of 100 and shows it, -1 hides it, and
// another value is stored as the position itself, not added as in the general bar.
void TfrmModLogInMetro::MuestraProgresoPorCiclo(TMigraBaseDatos *, int pintEstado, int)
{
    if (pintEstado == -1) {
        bolProgreso1Visible = false;
    } else if (pintEstado == 0) {
        cdsAccesosQZ9->AsignaValor(QStringLiteral("Progreso1"), 0);
        intMaxProgreso1 = 100;
        bolProgreso1Visible = true;
    } else {
        cdsAccesosQZ9->AsignaValor(QStringLiteral("Progreso1"), pintEstado);
    }
    colProgreso1->setVisible(bolProgreso1Visible);
    PintaProgreso();
    QCoreApplication::processEvents();
}

void TfrmModLogInMetro::SetMaxProgresoGeneral(TMigraBaseDatos *, int pinMax)
{
    intMaxProgresoGeneral = pinMax;
    PintaProgreso();
}

// Returns true both when the run reaches its end and when it stops for user input;
// bolInterumpeFaltaInfo tells the two apart. False means there is no data set or something failed
// outside a single row.
bool TfrmModLogInMetro::EjecutaMigracion()
{
    if (!cdsAccesosQZ9)
        return false;
    TQZDataSet &d = *cdsAccesosQZ9;
    try {
        // When the previous call stopped for input, counters, logs and the bolLigadaKebMigra mark
        // go on from where they were, so the final result covers the rows already done.
        if (!bolInterumpeFaltaInfo) {
            intCuentaErroresMigra = 0;
            intcuentaOkMigra = 0;
            lstArchivosLog.clear();
            bolLigadaKebMigra = false;
        }
        TdatModDatosAsistenteCrearBD asistente(this);
        asistente.SetSistPadre(FSistPadre);
        if (OnCreaModuloAsistente)
            OnCreaModuloAsistente(asistente);
        intMaxProgresoGeneral = 120;
        dblMaxProgBar = 120;
        const int filas = d.RecordCount();
        // Pre-check of the rows still to run.
        for (int r = intCicloExtMigra; r < filas; ++r) {
            // Record numbers start at 1 while r starts at 0.
            d.AsignaRecNo(r + 1);
            MarcaEstatusFila();
            const bool bolCompleta = d.Valor(QStringLiteral("Estatus")).toInt() == 0;
            // The characters are checked only in a complete row. All remaining rows pass through
            // here before the first one is migrated, so a gap in the last row stops this pass
            // before any database is created.
            if (bolCompleta && ValidaDatosDestino())
                continue;
            // Needed for a row that is complete but has characters that were refused, since
            // MarcaEstatusFila had left it at 0.
            d.AsignaValor(QStringLiteral("Estatus"), 1);
            bolInterumpeFaltaInfo = true;
            // For a complete row, ValidaDatosDestino has already shown its message and opened the
            // field.
            if (!bolCompleta) {
                AdvMessage(this, tr("Debe ingresar los datos requeridos para poder continuar"), itInformation);
                EditaDatoFaltante();
            }
            return true;
        }
        const bool bolAvanzado = !bolMigraSimplificada;
        for (int r = intCicloExtMigra; r < filas; ++r) {
            d.AsignaRecNo(r + 1);
            bool bolContada = false;
            QString ustLog;
            // Counts a row as failed at most once. After a success has been counted it does
            // nothing, because bolContada is already true.
            const auto cuentaError = [&] {
                if (!bolContada)
                    ++intCuentaErroresMigra;
                bolContada = true;
            };
            try {
                MuestraRegistroMigra();
                const int id = d.Valor(QStringLiteral("Id")).toInt();
                CopiaDatosDestino();
                bolInterumpeFaltaInfo = false;
                // Stores the index under which the row's log path is kept in lstArchivosLog.
                d.AsignaValor(QStringLiteral("posArreglo"), r);
                // The list is filled up to index r, so a run that starts at row 2 with an empty
                // list gets three entries and the positions still match the rows.
                while (lstArchivosLog.size() <= r)
                    lstArchivosLog.append(QString());
                lstArchivosLog[r].clear();
                const TDatConxBD destino = arrDatConxBDQZ10.value(id);
                const TConnectionParams origen = ParametrosADO.value(id);
                // A row with BdExiste at 1 skips the test for an existing name, and the same flag
                // goes on to CreaOConectaBD.
                const bool bolWeb = d.Valor(QStringLiteral("BdExiste")).toInt() == 1;
                if (!bolWeb) {
                    QString ustItem, ustMensaje;
                    bool bolPara = false;
                    try {
                        if (asistente.ExisteBaseDatos(destino.intProveBaseDatos, destino.ustNombreServidor,
                                                      destino.ustNombreBaseDatos, destino.ustUsuarioBD,
                                                      destino.ustContraseniaBD)) {
                            bolPara = true;
                            if (bolAvanzado) {
                                ustItem = QStringLiteral("colNomBD");
                                ustMensaje = tr("Ya existe una base de datos con el nombre \"%1\". Ingrese otro nombre")
                                                 .arg(destino.ustNombreBaseDatos);
                            } else {
                                ustMensaje = tr("Ya existe una base de datos con el nombre \"%1\". Utilice la opción "
                                                "avanzada para cambiar el nombre de la base de datos destino.")
                                                 .arg(destino.ustNombreBaseDatos);
                            }
                        }
                    } catch (const std::exception &e) {
                        ustMensaje = QString::fromUtf8(e.what());
                        // Firebird: the database file is not there yet.
                        bolPara = !(destino.intProveBaseDatos == INT_PRV_BD_FIREBI
                                    && ustMensaje.toUpper().contains(QStringLiteral("I/O")));
                        ustItem = ItemDeError(ustMensaje, bolAvanzado);
                    }
                    if (bolPara) {
                        // The next call starts again at this row, so the rows before it are not
                        // migrated twice.
                        intCicloExtMigra = r;
                        bolInterumpeFaltaInfo = true;
                        if (!ustItem.isEmpty())
                            EditaItemMigra(ustItem);
                        else
                            grdMigrar2DBLayoutView1->setEnabled(true);
                        AdvMessage(this, ustMensaje, itInformation);
                        return true;
                    }
                }
                // Integrity of a main-family source; a missing verifier refuses.
                bool bolPasa = true, bolSoloCat = false;
                QString ustMotivo;
                // Only family fQZ reaches the verifier, as the && skips the call for the others.
                if (FSistPadre == fQZ && !VerificaIntegridad(origen, ustMotivo)) {
                    TfrmModLicenciaV2 aviso(this);
                    aviso.PreparaMigracion();
                    // Accepting the notice lets the row go on with catalogs only; refusing it
                    // skips the row. bolPasa becomes false in both cases, so the later test needs
                    // both flags.
                    bolSoloCat = OnMuestraLicenciaV2 ? OnMuestraLicenciaV2(aviso) : aviso.exec() == QDialog::Accepted;
                    bolPasa = false;
                }
                const QDateTime inicio = QDateTime::currentDateTime();
                QString encabezado;
                // The same start time goes into the header, the file name and, at the end, the
                // footer, so the three agree.
                ArmaEncabezadoMigracion(origen.Ini_Catalog, origen.Data_Source, encabezado,
                                        destino.intProveBaseDatos, origen.Proveedor, destino.ustNombreBaseDatos, inicio);
                ustLog = NombreArchivoLog(FSistPadre, inicio);
                lstArchivosLog[r] = ustLog;
                // A skipped row still gets a log with its header and the reason, counts as an
                // error, and the run moves on to the next row.
                if (!bolPasa && !bolSoloCat) {
                    asistente.AgregaLog(ustLog, encabezado);
                    if (!ustMotivo.isEmpty())
                        asistente.AgregaLog(ustLog, ustMotivo);
                    asistente.AgregaLog(ustLog,
                                        tr("Se omitió la migración de la base de datos ya que no cuenta con garantía "
                                           "debido a que contiene información que no fue registrada utilizando los "
                                           "módulos de captura del QZ."));
                    cuentaError();
                    // The same value that a -1 step would leave from 0: 0 - 120 = -120.
                    d.AsignaValor(QStringLiteral("Progreso"), -120);
                    PintaProgreso();
                    continue;
                }
                bLog = true;
                // The destination has to be in these members before CreaOConectaBD is called,
                // because its two arguments don't carry it.
                DatosAsistente.BDExistente = Nueva;
                DatosAsistente.ustDescripcion = destino.ustDescripcion;
                DatosAsistente.ustNombreAcceso = destino.ustNombreAcceso;
                DatosAsistente.intServidor = destino.intProveBaseDatos;
                DatosAsistente.ustNombreServidor = destino.ustNombreServidor;
                DatosAsistente.ustNombreBD = destino.ustNombreBaseDatos;
                DatosAsistente.ustUsuario = destino.ustUsuarioBD;
                DatosAsistente.ustContrasenia = destino.ustContraseniaBD;
                ustArchivoLog = ustLog;
                bSoloCatalogos = bolSoloCat;
                asistente.AgregaLog(ustLog, encabezado);
                if (!ustMotivo.isEmpty())
                    asistente.AgregaLog(ustLog, ustMotivo);
                MuestraProgresoGeneral(nullptr, 1);
                MuestraProgresoGeneral(nullptr, 1);
                if (!CreaOConectaBD(true, bolWeb)) {
                    MuestraProgresoGeneral(nullptr, -1);
                    cuentaError();
                    continue;
                }
                for (int i = 0; i < 3; ++i)
                    MuestraProgresoGeneral(nullptr, 1);
                // One assistant serves all the rows, so the connection and log path set below must
                // be replaced for each row before MigrarBaseDatos. The callbacks bring its
                // progress back to this form's bars.
                asistente.OnMuestraProgresoGeneral = [this](TMigraBaseDatos *s, int e) { MuestraProgresoGeneral(s, e); };
                asistente.OnMuestraProgresoPorCiclo = [this](TMigraBaseDatos *s, int e, int m) {
                    MuestraProgresoPorCiclo(s, e, m);
                };
                asistente.OnSetMaxProgresoGeneral = [this](TMigraBaseDatos *s, int m) { SetMaxProgresoGeneral(s, m); };
                asistente.AgregaLog(ustLog, tr("Paso 3 de 5: Inicio de la migración de los datos."));
                if (bolSoloCat)
                    asistente.AgregaLog(ustLog, tr("Migrando solo catálogos"));
                asistente.cnxActual = destino;
                // Oracle: the schema user's password, not the administrator's.
                if (destino.intProveBaseDatos == INT_PRV_BD_ORACLE && d.IndiceCampo(QStringLiteral("PwdEsquema")) >= 0)
                    asistente.cnxActual.ustContraseniaBD = Texto(d, QStringLiteral("PwdEsquema"));
                asistente.SetRutaLog(ustLog);
                if (!asistente.MigrarBaseDatos(origen, TipoMigracion(FSistPadre))) {
                    cuentaError();
                    continue;
                }
                asistente.AgregaLog(ustLog, tr("Paso 4 de 5: Terminó con éxito la migración de los datos."));
                const bool bolAgregado = AgregaAccesoCreado(inIdAcceso);
                // Gathered over all rows and before the test of bolAgregado, so a row whose data
                // were migrated counts here even if its access could not be added.
                bolLigadaKebMigra = bolLigadaKebMigra || asistente.bLigadaKeb();
                if (!bolAgregado) {
                    cuentaError();
                    continue;
                }
                // The success is counted before the last log lines and the date. If one of those
                // throws, the handler finds bolContada set and leaves both the counters and the
                // bar as they are.
                ++intcuentaOkMigra;
                bolContada = true;
                asistente.AgregaLog(ustLog, tr("Paso 5 de 5: Liga de conexión creada."));
                asistente.AgregaLog(ustLog, ArmaPieMigracion(inicio, QDateTime::currentDateTime()));
                if (FSistPadre != fVrbQZ)
                    GuardaFechaUltMigra(origen);
            } catch (const std::exception &e) {
                // An exception ends only its own row; the loop continues with the next one.
                if (!bolContada)
                    MuestraProgresoGeneral(nullptr, -1);
                cuentaError();
                // A row counts once; what failed after it is in its log.
                if (!ustLog.isEmpty()) {
                    // Writing to the log may fail as well, perhaps for the same reason, and that
                    // must not end the remaining rows.
                    try {
                        asistente.AgregaLog(ustLog, QString::fromUtf8(e.what()));
                    } catch (const std::exception &) {
                    }
                }
            }
        }
        bLog = false;
        if (intCuentaErroresMigra > 0) {
            TfrmModInformeErrores informe(this);
            // The report needs the log paths, so the list is cleared only after it has been shown.
            informe.lstArchivosLog = lstArchivosLog;
            informe.CargaErrores(d);
            if (OnMuestraInformeErrores)
                OnMuestraInformeErrores(informe);
            else
                informe.exec();
        }
        if (bolLigadaKebMigra) {
            // A failure to create the shortcut must not keep the note below from appearing.
            try {
                CreaAccesoDirectoReasignar();
            } catch (const std::exception &) {
            }
            TfrmModMsgMigraRec nota(this);
            if (OnMuestraMsgMigraRec)
                OnMuestraMsgMigraRec(nota);
            else
                nota.exec();
        }
        lstArchivosLog.clear();
        return true;
    } catch (const std::exception &e) {
        bLog = false;
        AdvMessage(this, QString::fromUtf8(e.what()), itError);
        return false;
    }
}

// Returns true only when exactly one row was migrated, none failed and IngresaAccesoNuevo accepted
// the new access. In the other cases the form stays open with its controls enabled again.
bool TfrmModLogInMetro::FinalizaMigracion()
{
    const auto habilita = [this](bool pbolSi) {
        act_Cancelar->setEnabled(pbolSi);
        act_Finalizar->setEnabled(pbolSi);
        act_Anterior->setEnabled(pbolSi);
        grdMigrar2DBLayoutView1->setEnabled(pbolSi);
    };
    habilita(false);
    const bool bolCorrio = EjecutaMigracion();
    // A failed run and one waiting for data both stay on this page, so the user can correct the
    // row and start again.
    if (!bolCorrio || bolInterumpeFaltaInfo) {
        habilita(true);
        return false;
    }
    // One success without errors enters directly. Two successes, or one success and one error,
    // lead to the list of accesses below, and no success at all leads back to the start.
    if (intcuentaOkMigra == 1 && intCuentaErroresMigra == 0) {
        // The same id that EjecutaMigracion handed to AgregaAccesoCreado; it is set before
        // IngresaAccesoNuevo is called.
        intIDAccesoNvo = inIdAcceso;
        if (!IngresaAccesoNuevo()) {
            habilita(true);
            return false;
        }
        FinalizaBase();
        return true;
    }
    habilita(true);
    if (intcuentaOkMigra == 0) {
        RegresaAInicio();
        // Leaves the migration option selected on the start page, so the user can try again
        // directly.
        rdBtnBDMigrar->setChecked(true);
    } else {
        // The filter is removed and the accesses are reloaded before the list is filled, so that
        // the list is built from the reloaded data.
        cdsAccesosQZ9->AsignaFiltro({});
        RecargaAccesos();
        FiltraEjemplos(false);
        LlenaListaAccesos(lstBdProduccion);
        ConfiguraRuta(1);
        ActivaPagina(pagBdProduccion);
        HabiltaBotones();
    }
    return false;
}
