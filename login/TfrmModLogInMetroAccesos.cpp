// The access menu of the login window's lists and its Add button.
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include "QZDataSet.h"
#include "TQZBotonBrillo.h"
#include "TfrmModInfoAccesos.h"
#include "TfrmModLogInMetro.h"
#include "grDialAdvMessage.h"
#include "modDatos.h"

namespace {
// Builds the context menu for the login lists' accesses and runs its commands: delete, modify,
// consult and test, plus the Add button. MuestraMenuAccesos stores the clicked access's id in
// intIdBotonDerecho, and the menu handlers find their row again in cdsLogIn through that id.
// Delete and modify then refresh the list on screen, filtering before filling. Delete falls back
// to the start page when no access is left to list. Add uses no stored id and sends the wizard to
// its creation pages.
QString TextoFecha(const QVariant &pvFecha)
{
    // A null or unreadable value gives an invalid QDateTime, so the dialog gets an empty text
    // instead of a false date.
    const QDateTime dt = pvFecha.toDateTime();
    return dt.isValid() ? QLocale().toString(dt, QLocale::ShortFormat) : QString();
}
} // namespace

void TfrmModLogInMetro::CreaMenuAccesos()
{
    // The window is the parent of each action and frees it. The text passes through QT_TR_NOOP,
    // which marks it for translation but hands over the source string unchanged.
    auto accion = [this](const char *pNombre, const char *pTexto, void (TfrmModLogInMetro::*pEjecuta)()) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(pNombre));
        FTextos.Fija(a, "text", pTexto);
        connect(a, &QAction::triggered, this, pEjecuta);
        return a;
    };
    act_Eliminar = accion("act_Eliminar", QT_TR_NOOP("&Eliminar"), &TfrmModLogInMetro::act_EliminarExecute);
    act_ModificarDatos = accion("act_ModificarDatos", QT_TR_NOOP("&Modificar"), &TfrmModLogInMetro::act_ModificarDatosExecute);
    act_ConsultarInfo = accion("act_ConsultarInfo", QT_TR_NOOP("Co&nsultar"), &TfrmModLogInMetro::act_ConsultarInfoExecute);
    act_Probar = accion("act_Probar", QT_TR_NOOP("Probar conexión"), &TfrmModLogInMetro::act_ProbarExecute);
    act_AgregarBD = accion("act_AgregarBD", QT_TR_NOOP("Agregar"), &TfrmModLogInMetro::act_AgregarBDExecute);
    popOpciones = new QMenu(this);
    popOpciones->setObjectName(QStringLiteral("popOpciones"));
    // act_AgregarBD stays out of the menu because it doesn't work on a chosen access; it becomes
    // the default action of btnAgregaBD, which takes its text and triggers it.
    popOpciones->addActions({act_Eliminar, act_ModificarDatos, act_ConsultarInfo, act_Probar});
    btnAgregaBD->setDefaultAction(act_AgregarBD);
}

void TfrmModLogInMetro::MuestraMenuAccesos(QToolButton *pBoton)
{
    // The button carries the access id in its tooltip, so that text must stay a plain number;
    // toInt gives 0 for anything else. The id is kept in a member because popup returns at once,
    // before the user has picked a command.
    intIdBotonDerecho = pBoton->toolTip().toInt();
    bool enUso = false;
    if (cdsLogIn && cdsLogIn->Locate(strCampoId, {intIdBotonDerecho}))
        enUso = cdsLogIn->Valor(strCampoAcceso).toString() == DatCnxBd.ustNombreAcceso &&
                cdsLogIn->Valor(strCampoServidor).toString() == DatCnxBd.ustNombreServidor &&
                cdsLogIn->Valor(strCampoNombreBD).toString() == DatCnxBd.ustNombreBaseDatos &&
                cdsLogIn->Valor(strCampoUsuario).toString() == DatCnxBd.ustUsuarioBD &&
                cdsLogIn->Valor(strCampoContra).toString() == DatCnxBd.ustContraseniaBD &&
                cdsLogIn->Valor(strCampoProveedor).toInt() == DatCnxBd.intProveBaseDatos;
    // The access the application is using cannot be deleted.
    act_Eliminar->setEnabled(!enUso);
    // With no list or no matching row, enUso stays false and Delete is enabled, but
    // act_EliminarExecute looks the row up again and returns if it isn't there. An access counts
    // as in use when all six connection values match, so one with the same name on another server
    // can still be deleted.
    popOpciones->popup(QCursor::pos());
}

// Returns true when the user said yes and the store reported the deletion. A "no" ends quietly,
// while a failed deletion shows an error, so callers need no message of their own for false.
bool TfrmModLogInMetro::EliminaAccesoConfirmado(QObject *pPropietario, TdatModDatosLogIn &pDatos,
                                                TTipoPadre pSistPadre, const QString &pustIdAcceso,
                                                const QString &pustNombreAcceso)
{
    if (AdvMessageDlg(pPropietario, QString(), tr("¿Eliminar el acceso seleccionado?"),
                      tr("¿Confirma que desea eliminar el acceso a la base de datos \"%1\"?").arg(pustNombreAcceso),
                      itConfirmation, {btYes, btNo}, {}, 2)
        != ResultadoBoton(btYes))
        return false;
    if (pDatos.EliminaAcceso(pSistPadre, pustIdAcceso))
        return true;
    AdvMessage(pPropietario, tr("No fue posible eliminar el acceso a la base de datos \"%1\".").arg(pustNombreAcceso),
               itError);
    return false;
}

// Locates the row twice: first to read the id and name for the question, then again after the
// deletion, since the row may already be gone from the shared list and Delete must not hit another
// one.
void TfrmModLogInMetro::act_EliminarExecute()
{
    if (!cdsLogIn || !cdsLogIn->Locate(strCampoId, {intIdBotonDerecho}))
        return;
    if (!EliminaAccesoConfirmado(this, *datModDatosLogIn, FSistPadre, cdsLogIn->Valor(strCampoId).toString(),
                                 cdsLogIn->Valor(strCampoAcceso).toString()))
        return;
    // The store deletes from the list it lends the window.
    if (cdsLogIn->Locate(strCampoId, {intIdBotonDerecho}))
        cdsLogIn->Delete();
    // The checked radio button tells which of the two lists is showing; the same value drives the
    // filter and the choice of list to fill, so the two can't disagree.
    const bool ejemplos = rdBtnBDEjemplos->isChecked();
    FiltraEjemplos(ejemplos);
    if (LlenaListaAccesos(ejemplos ? lstBdEjemplos : lstBdProduccion))
        return;
    // Reached when LlenaListaAccesos returns false: the list pages have nothing to offer, so their
    // buttons go and the wizard returns to its start page with Next ready.
    btnAnterior->hide();
    lblRegresar->hide();
    btnFinalizar->hide();
    btnAgregaBD->hide();
    ActivaPagina(pagInicio);
    btnSiguiente->show();
    btnSiguiente->setEnabled(true);
    if (rdBtnBDEjemplos->isEnabled())
        rdBtnBDEjemplos->setChecked(true);
    AdvMessage(QCoreApplication::instance(),
               tr("No existe ningún acceso a una base de datos. Oprima el botón Agregar para crear una base de "
                  "datos o conexión nueva.\r\n\r\nSi lo que desea es migrar una base de datos existente, regrese "
                  "y seleccione la opción \"Migrar bases de datos del QZ ver. 9\"."),
               itWarning);
}

// Serves both consulting (true) and modifying (false). The flag goes to the dialog twice, to
// AsignaActivarSoloCerrar and to LlenaDatos, and later decides whether the lists are reloaded.
void TfrmModLogInMetro::MuestraInfoAcceso(bool pbolSoloMuestra)
{
    if (!cdsLogIn || !cdsLogIn->Locate(strCampoId, {intIdBotonDerecho}))
        return;
    std::unique_ptr<TfrmModInfoAccesos> dialogo(TfrmModInfoAccesos::CreaInfoAccesos(nullptr, this));
    dialogo->AsignaActivarSoloCerrar(pbolSoloMuestra);
    dialogo->FSistPadre = FSistPadre;
    QString campoFecha = strCampoId;
    // The creation date's field name is derived from the id's by swapping its first three
    // characters: ID_ABC would become FECHA_CREA_ABC. strCampoId must therefore keep a
    // three-character prefix.
    campoFecha.replace(0, 3, QStringLiteral("FECHA_CREA_"));
    dialogo->LlenaDatos(cdsLogIn->Valor(strCampoProveedor).toInt(), cdsLogIn->Valor(strCampoId).toInt(),
                        cdsLogIn->Valor(strCampoDescAcceso).toString(), cdsLogIn->Valor(strCampoAcceso).toString(),
                        cdsLogIn->Valor(strCampoServidor).toString(), cdsLogIn->Valor(strCampoNombreBD).toString(),
                        cdsLogIn->Valor(strCampoUsuario).toString(), cdsLogIn->Valor(strCampoContra).toString(),
                        TextoFecha(cdsLogIn->Valor(campoFecha)), pbolSoloMuestra);
    dialogo->exec();
    // After consulting or cancelling there is nothing new to show, so the reload is skipped.
    if (pbolSoloMuestra || dialogo->Cancelado())
        return;
    RecargaAccesos();
    // The reload comes first, then the filter, then the fill, because the list is filled from the
    // filtered rows. On a page other than these two no list is refilled.
    if (PaginaActiva() == pagBdEjemplos) {
        FiltraEjemplos(true);
        LlenaListaAccesos(lstBdEjemplos);
    } else if (PaginaActiva() == pagBdProduccion) {
        FiltraEjemplos(false);
        LlenaListaAccesos(lstBdProduccion);
    }
}

void TfrmModLogInMetro::act_ConsultarInfoExecute() { MuestraInfoAcceso(true); }

void TfrmModLogInMetro::act_ModificarDatosExecute() { MuestraInfoAcceso(false); }

void TfrmModLogInMetro::act_ProbarExecute()
{
    if (!cdsLogIn || !cdsLogIn->Locate(strCampoId, {intIdBotonDerecho}))
        return;
    // The values are read once into locals, so the connection attempt and the structure check use
    // the same data.
    const QString ustUsuarioBD = cdsLogIn->Valor(strCampoUsuario).toString();
    const QString ustContrasenia = cdsLogIn->Valor(strCampoContra).toString();
    const int intProveedor = cdsLogIn->Valor(strCampoProveedor).toInt();
    const QString ustBaseDatos = cdsLogIn->Valor(strCampoNombreBD).toString();
    const QString ustServidor = cdsLogIn->Valor(strCampoServidor).toString();
    TfrmModDatos datos(this);
    TdatModDatosAsistenteCrearBD asistente(this);
    asistente.SetSistPadre(FSistPadre);
    QString error;
    if (!datos.AbreConx(ustServidor, ustBaseDatos, ustUsuarioBD, ustContrasenia, intProveedor, error)) {
        AdvMessage(QCoreApplication::instance(), tr("No se ha podido realizar la conexión a la base de datos."),
                   itError);
        return;
    }
    // The trial connection is closed before the structure check, which receives the connection
    // data itself rather than this open connection.
    datos.CierraConexiones();
    const QString exito = tr("La prueba de conexión a la base de datos fue exitosa.");
    // For fKEB and fDWO success is announced after the structure check has passed. For fQZ, fVrbQZ
    // and fKlumar the connection alone is enough: the message comes first and the check's result
    // doesn't change it.
    switch (FSistPadre) {
    case fKEB:
    case fDWO:
        if (asistente.ChecaEstructura(intProveedor, ustServidor, ustBaseDatos, ustUsuarioBD, ustContrasenia))
            AdvMessage(this, exito, itInformation);
        break;
    case fQZ:
    case fVrbQZ:
    case fKlumar:
        AdvMessage(this, exito, itInformation);
        asistente.ChecaEstructura(intProveedor, ustServidor, ustBaseDatos, ustUsuarioBD, ustContrasenia);
        break;
    default: break;
    }
}

void TfrmModLogInMetro::act_AgregarBDExecute()
{
    // From a list: the creation pages, and Previous goes back to that list.
    ConfiguraRuta(2);
    bAgregaDeProd = true;
    ActivaPagina(pagCrearBase);
    btnAgregaBD->hide();
    btnSiguiente->show();
    btnSiguiente->setEnabled(true);
    // Remembers whether the new database starts from the samples list; FinalizaEjemplos clears the
    // flag once the samples are done.
    bolCreandoBdEjemplo = rdBtnBDEjemplos->isChecked();
    HabiltaBotones();
}
