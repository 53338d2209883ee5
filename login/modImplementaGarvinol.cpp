/*
 * Implements the library's C exports, which a host program calls to log in, move data and manage
 * the stored accesses. Each export turns back at once if another is running, then hands over to an
 * Ejecuta function. That function describes its needs in TOpcionesMarco and builds a
 * TMarcoExportacion, which records the host's application state, creates the global style,
 * catalogues and language, and undoes it all when the scope ends. Windows and engines are declared
 * after the frame, so they are destroyed while those globals still exist.
 */
#include "modImplementaGarvinol.h"
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>
#include <memory>
#include "Garvinol.h"
#include "TDesvioAvisosFb.h"
#include "TfrmModInfoAccesos.h"
#include "TmodAceptaCancela.h"
#include "TfrmModLogInMetro.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "datModDatosLogIn.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grIdioma.h"
#include "grStyle.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosIncorpora.h"
#include "modConstKEB.h"
#include "modConstLogin.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("modImplementaGarvinol", pTexto); }

// While empty, the running program's own path is used. Prepara reads it, so it has to be set
// before the export is called.
QString gustRutaAnfitrionPrueba;
std::function<void()> gGanchoPrueba;
// True from the start of a frame until the last step of Termina. Dialogs run their own event loop,
// so host code can call an export again while one is open; QZ_SI_LIBRE tests this flag to turn
// such calls away.
bool gbolEnLlamada = false;

QString RutaAnfitrion()
{
    return gustRutaAnfitrionPrueba.isEmpty() ? QCoreApplication::applicationFilePath() : gustRutaAnfitrionPrueba;
}

// Bits to be combined and tested with &: cTodos is 1 + 2 + 4 = 7.
enum TCatalogos : quint8 { cNinguno = 0, cQZ = 1, cKeb = 2, cVrb = 4, cTodos = 7 };

// Ninguno creates no style module. The other two do, and differ in whether Forma becomes its owner
// or it has none.
enum class TEstiloMarco : quint8 { Ninguno, ConPropietario, SinPropietario };

struct TOpcionesMarco
{
    TEstiloMarco Estilo = TEstiloMarco::Ninguno;
    QWidget *Forma = nullptr; // owner of the style module, brought to the front at the end
    quint8 Catalogos = cNinguno;
    bool bolIdioma = false;
    // Has an effect only if Estilo also asks for a style module.
    bool bolTonos = false;
};

// The application-wide state a call may change, taken before it and put back after. Of the
// objects that appear meanwhile only the library's go: a host's own timers may make others.
class TEstadoAnfitrion
{
public:
    TEstadoAnfitrion()
    {
        FLocale = QLocale();
        // A host with a plain QCoreApplication has no palette, font or style sheet. FbolGui then
        // stays false, and Restaura leaves that part alone.
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
            FbolGui = true;
            FPaleta = QApplication::palette();
            FFuente = QApplication::font();
            FustHojaEstilo = app->styleSheet();
            FDireccion = QApplication::layoutDirection();
            // With a host cursor already set, Restaura pops none. Otherwise it pops the override
            // cursors left by the call, 64 at most.
            FbolCursor = QApplication::overrideCursor() != nullptr;
            FAncla = new QWidget;
            FAncla->setObjectName(QStringLiteral("anclaLlamada"));
            AsignaAnclaLlamada(FAncla);
        }
        // What this returns is dropped, not deleted; the objects that Restaura deletes are those
        // its own later call returns.
        TomaObjetosLlamada();
        FConexiones = QSqlDatabase::connectionNames();
    }

    void Restaura()
    {
        // Objects queued with deleteLater go now, since the event loop may not run again before
        // the host continues.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting one object can take others of the list with it as children. The QPointer is
        // then null, and deleting null does nothing.
        for (const QPointer<QObject> &o : TomaObjetosLlamada())
            delete o.data();
        // Unset before the widget is deleted, so that the registered anchor never points at freed
        // memory.
        AsignaAnclaLlamada(nullptr);
        delete FAncla.data();
        // The deletions above may have queued more objects, so the queue is emptied a second time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Connections go after the objects that might still hold queries on them, as Qt requires.
        // Those the host had before the call are kept.
        for (const QString &c : QSqlDatabase::connectionNames())
            if (!FConexiones.contains(c))
                QSqlDatabase::removeDatabase(c);

        QLocale::setDefault(FLocale);
        if (FbolGui) {
            auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
            // Setting a style sheet restyles all the host's widgets, so this and the settings
            // below are written only where the call changed them.
            if (app->styleSheet() != FustHojaEstilo)
                app->setStyleSheet(FustHojaEstilo);
            if (QApplication::palette() != FPaleta)
                QApplication::setPalette(FPaleta);
            if (QApplication::font() != FFuente)
                QApplication::setFont(FFuente);
            if (QApplication::layoutDirection() != FDireccion)
                QApplication::setLayoutDirection(FDireccion);
            // The library's own cursors; the host's stay.
            for (int i = 0; i < 64 && QApplication::overrideCursor() && !FbolCursor; ++i)
                QApplication::restoreOverrideCursor();
        }
    }

private:
    // A guarded pointer, so Restaura can delete it even if the widget has already gone.
    QPointer<QWidget> FAncla;
    QStringList FConexiones;
    QLocale FLocale;
    bool FbolGui = false;
    QPalette FPaleta;
    QFont FFuente;
    QString FustHojaEstilo;
    Qt::LayoutDirection FDireccion = Qt::LeftToRight;
    bool FbolCursor = false;
};

// A warning of the database driver, into the setup log of the task that writes one.
void AvisoAlLog(const QString &pustTexto)
{
    // Prepara empties the path at the start of each call, so warnings are dropped until a task
    // names its log.
    if (ustArchivoLog.isEmpty())
        return;
    try {
        TdatModDatosAsistenteCrearBD::AgregaLog(ustArchivoLog, pustTexto);
    } catch (const std::exception &) {
        // The log is a record only.
    }
}

template <typename T>
void Libera(T *&p)
{
    // The pointer is cleared because the globals are tested for null elsewhere, and so a second
    // release does nothing.
    delete p;
    p = nullptr;
}

// One export from set-up to teardown, also when an exception passes.
class TMarcoExportacion
{
public:
    explicit TMarcoExportacion(const TOpcionesMarco &pOpciones)
        : FOpciones(pOpciones), FAvisos(AvisoAlLog)
    {
        // Set before Prepara, so that an export called during the set-up is already refused.
        gbolEnLlamada = true;
        // An object whose constructor throws gets no destructor call, so what Prepara had made by
        // then must be undone here. The members are already built, and FEstado can restore the
        // host.
        try {
            Prepara();
        } catch (...) {
            Termina();
            throw;
        }
    }
    ~TMarcoExportacion() { Termina(); }

    TMarcoExportacion(const TMarcoExportacion &) = delete;
    TMarcoExportacion &operator=(const TMarcoExportacion &) = delete;

private:
    void Prepara()
    {
        // No task of this call has its setup log yet.
        ustArchivoLog.clear();
        // The library keeps its own copy of the message entry points.
        InstalaDialogoMensajes();
        if (FOpciones.Estilo != TEstiloMarco::Ninguno) {
            // A module left in the global is released first, because the pointer is about to be
            // overwritten.
            Libera(frmstyles);
            frmstyles = new Tfrmstyles(FOpciones.Estilo == TEstiloMarco::ConPropietario ? FOpciones.Forma : nullptr);
        }
        // The catalogues are globals that other units read directly, such as NombresFolios in the
        // database side. Without the right bit they stay null, and code that tests them takes the
        // family as having no such tables.
        if (FOpciones.Catalogos & cQZ) {
            gTablasQZ = new TTab_QZ;
            gCamposQZ = new TCampos_QZ;
        }
        if (FOpciones.Catalogos & cKeb) {
            gTablasKeb = new TTab_Keb;
            gCamposKeb = new TCampos_Keb;
        }
        if (FOpciones.Catalogos & cVrb) {
            gTablasVrb = new TTab_Vrb;
            gCamposVrb = new TCampos_Vrb;
        }
        const QString ustAnfitrion = RutaAnfitrion();
        // Fills the configuration record from the host's path before the language step works on
        // fields of that same record.
        AsignaRutasConf(ustAnfitrion, gDatConfLogIn);
        if (FOpciones.bolIdioma) {
            SeleccionaIdioma(ustAnfitrion, true, gDatConfLogIn.ustIdiomaInstalador, gDatConfLogIn.ustIdiomaActivo);
            // Every call ends by removing its translations, so each one installs them again.
            AplicaIdiomaActivo(gDatConfLogIn.ustIdiomaActivo);
        }
        if (FOpciones.bolTonos && frmstyles)
            frmstyles->stlApp->AsignaTonos(frmstyles->GetColorMetroActual());
        // Last, so a test sees the finished set-up. If it throws, the constructor's handler undoes
        // everything.
        if (gGanchoPrueba)
            gGanchoPrueba();
    }

    void Termina()
    {
        // The caller's window is brought forward however the call ended, also after an error or a
        // cancel.
        if (FOpciones.Forma) {
            FOpciones.Forma->raise();
            FOpciones.Forma->activateWindow();
        }
        Libera(frmstyles);
        Libera(gTablasQZ);
        Libera(gCamposQZ);
        Libera(gTablasKeb);
        Libera(gCamposKeb);
        Libera(gTablasVrb);
        Libera(gCamposVrb);
        QuitaIdiomaInterfaz();
        // The host's state comes back only after the library's modules are gone, so nothing of
        // theirs can change it again.
        FEstado.Restaura();
        // Cleared last: Restaura delivers pending deletions, and code run by them must still find
        // the exports busy.
        gbolEnLlamada = false;
    }

    TOpcionesMarco FOpciones;
    // The driver's warnings are the library's: never the host's output.
    TDesvioAvisosFb FAvisos;
    // Built in the member list, so the snapshot is taken before Prepara changes anything.
    TEstadoAnfitrion FEstado;
};

// The catalogues an export creates for a family.
quint8 CatalogosDeFamilia(TTipoPadre pSistPadre, bool pbolConVrb)
{
    // For fVrbQZ the caller decides: login and editing an access pass true and get cVrb, import
    // and export pass false and get none. fKlumar falls to the default, so EjecutaLogIn picks its
    // catalogue itself.
    switch (pSistPadre) {
    case fQZ: return cQZ;
    case fKEB:
    case fDWO: return cKeb;
    case fVrbQZ: return pbolConVrb ? cVrb : cNinguno;
    default: return cNinguno;
    }
}

// The configuration record that the family's data services read, after a completed login.
void LlenaConfiguracion(TTipoPadre pSistPadre, const TfrmModLogInMetro &pVentana)
{
    // fKEB and fDWO share one record. Other families have none here, so their login fills nothing.
    TDatConf *conf = nullptr;
    if (pSistPadre == fQZ)
        conf = &gDatConfQZ10;
    else if (pSistPadre == fKEB || pSistPadre == fDWO)
        conf = &gDatConfKeb3;
    if (!conf)
        return;
    conf->dtFechaSistema = pVentana.FdtFechaTrabajoFin;
    conf->datosCnxActiva = pVentana.DatCnxBd;
    conf->intIdUsuario = pVentana.intIDUsuario;
    conf->ustNombreUsuario = pVentana.ustUsuario;
    conf->ustIdiomaActivo = gDatConfLogIn.ustIdiomaActivo;
    // The costing type is copied only into the record of fKEB and fDWO.
    if (conf == &gDatConfKeb3)
        conf->intTipoCosteo = pVentana.intTipoCosteo;
}

// The login of a family; the outputs are written only when a login was completed.
bool EjecutaLogIn(TTipoPadre pSistPadre, TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario,
                  TDateTime *pdtFechaTrabajo, bool *pbEsHosting, QWidget *pForma)
{
    TOpcionesMarco o;
    o.Estilo = TEstiloMarco::ConPropietario;
    o.Forma = pForma;
    o.Catalogos = pSistPadre == fKlumar ? quint8(cVrb) : CatalogosDeFamilia(pSistPadre, true);
    o.bolIdioma = true;
    o.bolTonos = true;
    // Declared before the window on purpose: locals are destroyed in reverse order, so the window
    // goes first and Termina releases the style and catalogues afterwards.
    TMarcoExportacion marco(o);
    TfrmModLogInMetro ventana(nullptr, pSistPadre, pForma, false);
    if (!ventana.PuedeAccesar()) {
        AdvMessage(nullptr, Tr("No fue posible cargar la información de los accesos."), itError);
        return false;
    }
    ventana.FPaginaInicial = ventana.pagInicio;
    // The record works in both directions: its connection data start the window, and the chosen
    // ones come back after a login. The description is blanked for the window.
    if (pDatConxBD) {
        ventana.DatCnxBd = *pDatConxBD;
        ventana.DatCnxBd.ustDescripcion.clear();
    }
    ventana.exec();
    if (ventana.FCancelado)
        return false;
    if (pDatConxBD) {
        // The caller keeps its own description; without this copy the assignment would replace it
        // with the window's.
        const QString descripcion = pDatConxBD->ustDescripcion;
        *pDatConxBD = ventana.DatCnxBd;
        pDatConxBD->ustDescripcion = descripcion;
    }
    if (pustUsuario)
        *pustUsuario = ventana.ustUsuario;
    if (pintIdUsuario)
        *pintIdUsuario = ventana.intIDUsuario;
    if (pdtFechaTrabajo)
        *pdtFechaTrabajo = ventana.FdtFechaTrabajoFin;
    if (pbEsHosting)
        *pbEsHosting = ventana.bEsHosting;
    LlenaConfiguracion(pSistPadre, ventana);
    return true;
}

void EjecutaRecuperaAccesos(TQZDataSet **pcdsAccesos)
{
    TOpcionesMarco o;
    // Default options: no style, catalogues or language, but the host's state is still saved and
    // other exports are still refused.
    TMarcoExportacion marco(o);
    TdatModDataQZ10C almacen;
    if (!almacen.PermiteAccesar()) {
        AdvMessage(nullptr, Tr("No fue posible cargar la información de los accesos."), itError);
        return;
    }
    // Fills a dataset the caller already has and creates none. With a null pointer the accesses
    // are opened and nothing is handed back.
    if (pcdsAccesos && *pcdsAccesos) {
        // The rows travel as a packet, and the same encoding name has to serve for writing and
        // reading it.
        const QByteArray codigo = QByteArrayLiteral("UTF-8");
        (*pcdsAccesos)->CargaDePaquete(almacen.QZ10C()->Paquete(codigo), codigo);
    }
}

bool EjecutaIncorpora(TTipoIncorporar pTipo, TTipoPadre pSistPadre, const TDatConxBD &pDatConxBD,
                      const TTablasIncorporar &pTablasIncorporar, TQZDataSet **pcdsDatos,
                      const QString &pustListaRegistros)
{
    TOpcionesMarco o;
    o.Catalogos = CatalogosDeFamilia(pSistPadre, false);
    o.bolIdioma = true;
    TMarcoExportacion marco(o);
    const QByteArray codigo = QByteArrayLiteral("UTF-8");
    // Optional for an export, which then runs without handing its tables back.
    TQZDataSet *destino = pcdsDatos ? *pcdsDatos : nullptr;
    // Stays false without a message when an import gets no dataset or one without fields, since
    // neither branch below runs.
    bool resultado = false;
    try {
        QString error;
        // An unsupported family is refused before the engine exists, and its text reaches the user
        // through the same handler as other errors.
        if (!TdatmodDataIncorpora::FamiliaAdmitida(pSistPadre, error))
            throw EQZError(error);
        TdatmodDataIncorpora motor;
        motor.TipoIncorpora = pTipo;
        motor.DatConxBD = pDatConxBD;
        motor.TablasIncorporar = pTablasIncorporar;
        motor.ListaRegistros = pustListaRegistros;
        motor.TipoPadre = pSistPadre;
        motor.IconoProceso = QStringLiteral("Exportar");
        if (pTipo == tiExportar) {
            if (!motor.Ejecutar())
                throw EQZError(motor.Error());
            // Set before the copy, because the export itself is done by now. A destination that
            // cannot take nested tables still ends as a success, by the flat form below.
            resultado = true;
            if (destino && !motor.cdsTablas.Campos().isEmpty()) {
                try {
                    destino->CargaDePaquete(motor.cdsTablas.Paquete(codigo), codigo);
                } catch (const EQZError &e) {
                    // This one message means that the destination refused the nested form, and
                    // leads to the flat one. With any other text the result goes back to false and
                    // the error passes to the outer handler.
                    if (e.Mensaje() != QLatin1String("Operation not applicable.")) {
                        resultado = false;
                        throw;
                    }
                    // One blob per table, each the packet of its nested rows.
                    TQZDataSet plano;
                    // A destination named cdsDatos gets the single field "cdsDatosTabs". Three
                    // exported tables make three rows, in field order, each holding one packet.
                    const QString campo = destino->NombreComponente() + QStringLiteral("Tabs");
                    plano.AgregaCampo(campo, TQZTipoCampo::Blob);
                    // The nested sets are taken from the current row, so the cursor has to be
                    // placed first.
                    motor.cdsTablas.First();
                    for (int i = 0; i < motor.cdsTablas.Campos().size(); ++i) {
                        plano.Append();
                        plano.AsignaValor(0, motor.cdsTablas.Anidado(i)->Paquete(codigo));
                    }
                    destino->CargaDePaquete(plano.Paquete(codigo), codigo);
                }
            }
        } else if (pTipo == tiImportar && destino && !destino->Campos().isEmpty()) {
            const TQZDefCampo &primero = destino->Campos().first();
            // Recognises the flat form that an export may produce: exactly one field, a blob, with
            // a name ending in "Tabs". A lone blob "cdsDatosTabs" is refused, while a set with two
            // fields goes on to the engine.
            if (destino->Campos().size() == 1 && primero.tipo == TQZTipoCampo::Blob
                && primero.ustNombre.endsWith(QLatin1String("Tabs")))
                throw EQZError(Tr("El conjunto trae sus tablas como paquetes en el campo %1, forma que no se importa.")
                                   .arg(primero.ustNombre));
            motor.cdsTablas.CargaDePaquete(destino->Paquete(codigo), codigo);
            resultado = motor.Ejecutar();
            if (!resultado)
                throw EQZError(motor.Error());
            // Notices do not make the import fail; they are shown together, one per line, after it
            // has succeeded.
            if (!motor.Avisos().isEmpty())
                AdvMessage(nullptr, motor.Avisos().join(QLatin1Char('\n')), itInformation);
        }
    } catch (const EQZError &e) {
        // Shown while the frame still stands, so the translations and message dialog are in place.
        // Exceptions of other types pass to the caller, and the frame is undone on the way.
        AdvMessage(nullptr, e.Mensaje(), itError);
    }
    return resultado;
}

bool EjecutaModificarAcceso(TTipoPadre pSistPadre, qint32 pintIdAcceso, bool pbSoloMuestra, QWidget *pPadre)
{
    TOpcionesMarco o;
    // Here the style module gets no owner, yet Forma is still set, so the window is brought
    // forward at the end.
    o.Estilo = TEstiloMarco::SinPropietario;
    o.Forma = pPadre;
    o.Catalogos = CatalogosDeFamilia(pSistPadre, true);
    o.bolTonos = true;
    TMarcoExportacion marco(o);
    // The suffix completes the column names of the family's list: with suffix X, campo("ID_")
    // gives "ID_X". An empty one means there is no list, and the call ends with false.
    const QString sufijo = TfrmModLogInMetro::SufijoAccesos(pSistPadre);
    if (sufijo.isEmpty())
        return false;
    auto campo = [&sufijo](const char *pPrefijo) { return QLatin1String(pPrefijo) + sufijo; };
    TdatModDatosLogIn datos;
    bool bMuestraInicio = true;
    QString error;
    TQZDataSet *lista = datos.CargaAccesos(pSistPadre, QString(), bMuestraInicio, error, fConvierte);
    if (!lista)
        return false;
    // The filter is removed first, because Locate would not find a row that it hides.
    lista->AsignaFiltro({});
    lista->AsignaIndexFieldNames(campo("ID_"));
    if (!lista->Locate(campo("ID_"), {pintIdAcceso}))
        return false;
    std::unique_ptr<TfrmModInfoAccesos> dialogo(TfrmModInfoAccesos::CreaInfoAccesos(nullptr, pPadre));
    dialogo->AsignaActivarSoloCerrar(pbSoloMuestra);
    dialogo->FSistPadre = pSistPadre;
    // A missing or unreadable date is shown as empty text instead of an invalid one.
    const QDateTime creada = lista->Valor(campo("FECHA_CREA_")).toDateTime();
    dialogo->LlenaDatos(lista->Valor(campo("PROVEEDOR_BD_")).toInt(), lista->Valor(campo("ID_")).toInt(),
                        lista->Valor(campo("DESC_")).toString(), lista->Valor(campo("ACCESO_")).toString(),
                        lista->Valor(campo("SERVIDOR_BD_")).toString(), lista->Valor(campo("NOMBRE_BD_")).toString(),
                        lista->Valor(campo("USUARIO_")).toString(), lista->Valor(campo("CONTRASENIA_")).toString(),
                        creada.isValid() ? QLocale().toString(creada.date(), QLocale::ShortFormat) : QString(),
                        pbSoloMuestra);
    dialogo->exec();
    // True says only that the dialog was not cancelled, also when it was opened just to show the
    // data.
    return !dialogo->Cancelado();
}

bool EjecutaEliminarAcceso(TTipoPadre pSistPadre, const QString &pustIdAcceso, const QString &pustNombreAcceso)
{
    TOpcionesMarco o;
    TMarcoExportacion marco(o);
    TdatModDatosLogIn datos;
    // The question to the user and the deletion both happen in the login window's helper, which
    // works on the data module made here.
    return TfrmModLogInMetro::EliminaAccesoConfirmado(nullptr, datos, pSistPadre, pustIdAcceso, pustNombreAcceso);
}

bool EjecutaAgregarAcceso(TTipoPadre pSistPadre, QWidget *pPadre, qint32 *pIdNuevo, qint16 *pTipoBD)
{
    // Set before anything can fail, so -1 tells the caller that no access was added. pTipoBD has
    // no such mark and is written only on success.
    if (pIdNuevo)
        *pIdNuevo = -1;
    TOpcionesMarco o;
    o.Estilo = TEstiloMarco::ConPropietario;
    o.Forma = pPadre;
    // All three catalogues are created, whatever family was passed.
    o.Catalogos = cTodos;
    o.bolTonos = true;
    TMarcoExportacion marco(o);
    TfrmModLogInMetro ventana(nullptr, pSistPadre, pPadre, true);
    if (!ventana.PuedeAccesar()) {
        AdvMessage(nullptr, Tr("No fue posible cargar la información de los accesos."), itError);
        return false;
    }
    ventana.exec();
    if (ventana.FCancelado)
        return false;
    if (pIdNuevo)
        *pIdNuevo = ventana.intIDAccesoNvo;
    if (pTipoBD)
        *pTipoBD = ventana.intTipoBdCreada;
    return true;
}

} // namespace

void AsignaRutaAnfitrionPrueba(const QString &pustRutaPrograma) { gustRutaAnfitrionPrueba = pustRutaPrograma; }
// An empty function removes the hook, since Prepara tests it before the call.
void AsignaGanchoExportacionPrueba(std::function<void()> pGancho) { gGanchoPrueba = std::move(pGancho); }

// The exports only forward; a call made while another runs does nothing.
#define QZ_SI_LIBRE(valor) \
    if (gbolEnLlamada)     \
        return valor;

extern "C" {
// The parameters without a name are accepted and ignored here and in the other logins, so callers
// must not expect those strings to be filled. The five differ only in the family they pass on.
bool LogInQZ(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo, QString *,
             QString *, QString *, QString *, QString *, QString *, bool *pbEsHosting, const QString &, bool, qint32,
             qint32, qint32, qint32, qint32, bool, QWidget *pForma)
{
    // False also stands for a cancelled or failed login, so a refused call cannot be told apart by
    // its result.
    QZ_SI_LIBRE(false)
    return EjecutaLogIn(fQZ, pDatConxBD, pustUsuario, pintIdUsuario, pdtFechaTrabajo, pbEsHosting, pForma);
}
bool LogInKEB(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo, QString *,
              QString *, QString *, QString *, QString *, QString *, bool *pbEsHosting, const QString &, bool, qint32,
              qint32, qint32, qint32, qint32, bool, QWidget *pForma)
{
    QZ_SI_LIBRE(false)
    return EjecutaLogIn(fKEB, pDatConxBD, pustUsuario, pintIdUsuario, pdtFechaTrabajo, pbEsHosting, pForma);
}
bool LogInVarbo(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo, QString *,
                QString *, QString *, QString *, QString *, QString *, bool *pbEsHosting, const QString &, bool, qint32,
                qint32, qint32, qint32, qint32, bool, QWidget *pForma)
{
    QZ_SI_LIBRE(false)
    return EjecutaLogIn(fVrbQZ, pDatConxBD, pustUsuario, pintIdUsuario, pdtFechaTrabajo, pbEsHosting, pForma);
}
bool LogInDWO(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo, QString *,
              QString *, QString *, QString *, QString *, QString *, bool *pbEsHosting, const QString &, bool, qint32,
              qint32, qint32, qint32, qint32, bool, QWidget *pForma)
{
    QZ_SI_LIBRE(false)
    return EjecutaLogIn(fDWO, pDatConxBD, pustUsuario, pintIdUsuario, pdtFechaTrabajo, pbEsHosting, pForma);
}
bool LogInKlumar(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo, QString *,
                 QString *, QString *, QString *, QString *, QString *, bool *pbEsHosting, const QString &, bool, qint32,
                 qint32, qint32, qint32, qint32, bool, QWidget *pForma)
{
    // This family gets the Vrb catalogues from EjecutaLogIn, but LlenaConfiguracion has no record
    // for it; the caller has just the output parameters.
    QZ_SI_LIBRE(false)
    return EjecutaLogIn(fKlumar, pDatConxBD, pustUsuario, pintIdUsuario, pdtFechaTrabajo, pbEsHosting, pForma);
}

void RecuperaAccesos(TQZDataSet **pcdsAccesos)
{
    // The empty argument turns the macro into a plain return, as a void function needs.
    QZ_SI_LIBRE()
    EjecutaRecuperaAccesos(pcdsAccesos);
}

bool ImportarDatos(TTipoPadre pSistPadre, const TDatConxBD &pDatConxBD, const TTablasIncorporar &pTablasIncorporar,
                   TQZDataSet **pcdsDatos, qint32, qint32, const QString &pustListaRegistros)
{
    // Import and export share one implementation and differ in the first argument alone; the two
    // unnamed integers are not used by either.
    QZ_SI_LIBRE(false)
    return EjecutaIncorpora(tiImportar, pSistPadre, pDatConxBD, pTablasIncorporar, pcdsDatos, pustListaRegistros);
}
bool ExportarDatos(TTipoPadre pSistPadre, const TDatConxBD &pDatConxBD, const TTablasIncorporar &pTablasIncorporar,
                   TQZDataSet **pcdsDatos, qint32, qint32, const QString &pustListaRegistros)
{
    QZ_SI_LIBRE(false)
    return EjecutaIncorpora(tiExportar, pSistPadre, pDatConxBD, pTablasIncorporar, pcdsDatos, pustListaRegistros);
}

bool ModificarAcceso(TTipoPadre pSistPadre, qint32 pintIdAcceso, quint8, bool pbSoloMuestra, QWidget *pPadre)
{
    QZ_SI_LIBRE(false)
    return EjecutaModificarAcceso(pSistPadre, pintIdAcceso, pbSoloMuestra, pPadre);
}

bool EliminarAcceso(TTipoPadre pSistPadre, const QString &pustIdAcceso, const QString &pustNombreAcceso)
{
    QZ_SI_LIBRE(false)
    return EjecutaEliminarAcceso(pSistPadre, pustIdAcceso, pustNombreAcceso);
}

bool AgregarAcceso(TTipoPadre pSistPadre, quint8, QWidget *pPadre, qint32 *pIdNuevo, qint16 *pTipoBD)
{
    // A refused call returns before EjecutaAgregarAcceso runs, so pIdNuevo keeps the caller's
    // value instead of becoming -1.
    QZ_SI_LIBRE(false)
    return EjecutaAgregarAcceso(pSistPadre, pPadre, pIdNuevo, pTipoBD);
}
}
