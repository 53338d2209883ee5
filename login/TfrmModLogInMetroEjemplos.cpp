// The login wizard's sample databases: the package page (download from the maker's FTP
// server or reuse a local package), the name fields of a package's databases, their
// creation and the restore of the package's rows.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include "QZDataSet.h"
#include "QZError.h"
#include "Rombat.h"
#include "TQZBotonBrillo.h"
#include "TfrmModLogInMetro.h"
#include <QToolButton>
#include "grDialAdvMessage.h"
#include "modConstKEB.h"
#include "modConstLogin.h"
#include "modDescargaFTP.h"
#include "modDatosTipos.h"

namespace {
// Takes the user from choosing a sample package to having its databases created and filled.
// SiguienteEjemplos settles the package path, downloading if asked, and AbreArchivoEjemplo reads
// its type, checks it against FSistPadre and prepares the name fields. CreaBasesEjemplo then
// creates the databases and their accesses, undoing its work on failure, and FinalizaEjemplos
// restores the rows and returns to the samples list. These steps share ustNomArchBDEje, intTyDBSam
// and arrDatCnxSam, so they must run in that order. FamiliasEjemplo fixes which database belongs
// to which position in the fields and arrays.
QString SinEjemplos() { return QCoreApplication::translate("TfrmModLogInMetro", "-- No existen bases de datos de ejemplo --"); }

// Free functions have no tr of their own, so the window's class name is given as the translation
// context. A family other than fKEB or fDWO gets the maintenance wording.
QString EtiquetaFamilia(TTipoPadre pSistPadre)
{
    switch (pSistPadre) {
    case fKEB: return QCoreApplication::translate("TfrmModLogInMetro", "Nombre de la base de datos para inventario de repuestos:");
    case fDWO: return QCoreApplication::translate("TfrmModLogInMetro", "Nombre de la base de datos para control de herramientas:");
    default: return QCoreApplication::translate("TfrmModLogInMetro", "Nombre de la base de datos para gestión de mantenimiento:");
    }
}

// The selected item's text, or empty for none and for the no-package entry.
QString Elegido(const QListWidget *pLista)
{
    // A list's current item can be unselected, so both states are checked. Treating the no-package
    // entry as empty keeps callers from building a file path out of its text.
    const QListWidgetItem *i = pLista->currentItem();
    return i && i->isSelected() && i->text() != SinEjemplos() ? i->text() : QString();
}

bool EnLista(const QListWidget *pLista, const QString &pustTexto)
{
    return !pLista->findItems(pustTexto, Qt::MatchExactly).isEmpty();
}
} // namespace

// These names are data, not display text: LeeContenidoEjemplo compares them with the package's
// TipoBkp field, and CreaBasesEjemplo passes them on to the restore. Translating or changing one
// would stop its rows from matching. A value outside the enum's cases gives an empty string.
QString TfrmModLogInMetro::NombreFamilia(TTipoPadre pSistPadre)
{
    switch (pSistPadre) {
    case fQZ: return QStringLiteral("fQZ");
    case fKEB: return QStringLiteral("fKEB");
    case fVrbQZ: return QStringLiteral("fVrbQZ");
    case fDWO: return QStringLiteral("fDWO");
    case fAdmin: return QStringLiteral("fAdmin");
    case fKlumar: return QStringLiteral("fKlumar");
    case fActAut: return QStringLiteral("fActAut");
    }
    return {};
}

// Lists the families a package type holds, with the window's own family first when the package has
// it. Position 0 uses the wizard's normal name fields and positions 1 and 2 the extra ones. For
// example, type 1 gives fKEB, fQZ in an fKEB window and fQZ, fKEB in the others. An unknown type
// gives an empty list, which CreaBasesEjemplo treats as a failure. At most three families come
// back, matching the three rows of fields.
QList<TTipoPadre> TfrmModLogInMetro::FamiliasEjemplo(int pintTipo, TTipoPadre pSistPadre)
{
    switch (pintTipo) {
    case 0:
        if (pSistPadre == fKEB)
            return {fKEB, fQZ, fDWO};
        if (pSistPadre == fDWO)
            return {fDWO, fQZ, fKEB};
        return {fQZ, fKEB, fDWO};
    case 1: return pSistPadre == fKEB ? QList<TTipoPadre>{fKEB, fQZ} : QList<TTipoPadre>{fQZ, fKEB};
    case 2: return pSistPadre == fDWO ? QList<TTipoPadre>{fDWO, fQZ} : QList<TTipoPadre>{fQZ, fDWO};
    case 3: return {fQZ};
    case 4: return {fKEB};
    case 5: return {fDWO};
    default: return {};
    }
}

void TfrmModLogInMetro::CreaPaginaEjemplos()
{
    auto *l = new QVBoxLayout(pagDescargaDBEjemplo);
    rbgDescargaBD =
        FTextos.Fija(new QRadioButton(pagDescargaDBEjemplo), "text", QT_TR_NOOP("Descargar base de datos de ejemplo"));
    rbgDescargaBD->setObjectName(QStringLiteral("rbgDescargaBD"));
    lstDescargaBD = new QListWidget(pagDescargaDBEjemplo);
    lstDescargaBD->setObjectName(QStringLiteral("lstDescargaBD"));
    rbgUsaBDLoc = FTextos.Fija(new QRadioButton(pagDescargaDBEjemplo), "text",
                               QT_TR_NOOP("Usuar base de datos de ejemplo existente en su equipo"));
    rbgUsaBDLoc->setObjectName(QStringLiteral("rbgUsaBDLoc"));
    auto *lblLocal =
        FTextos.Fija(new QLabel(pagDescargaDBEjemplo), "text", QT_TR_NOOP("Seleccione una bade de datos en su equipo"));
    lstUsaBDLoc = new QListWidget(pagDescargaDBEjemplo);
    lstUsaBDLoc->setObjectName(QStringLiteral("lstUsaBDLoc"));
    for (QWidget *w : std::initializer_list<QWidget *>{rbgDescargaBD, lstDescargaBD, rbgUsaBDLoc, lblLocal,
                                                       lstUsaBDLoc})
        l->addWidget(w);
    // The list of the source not chosen is disabled, so the user can pick a package just from the
    // source that SiguienteEjemplos will read.
    auto fuente = [this] {
        lstDescargaBD->setEnabled(rbgDescargaBD->isChecked());
        lstUsaBDLoc->setEnabled(rbgUsaBDLoc->isChecked());
    };
    connect(rbgDescargaBD, &QRadioButton::toggled, this, fuente);
    connect(rbgUsaBDLoc, &QRadioButton::toggled, this, fuente);
    // Checked after the connections are made, so that toggled fires and sets the enabled state of
    // both lists from the start.
    rbgUsaBDLoc->setChecked(true);

    popEjemplosLocales = new QMenu(this);
    _opcElimna = popEjemplosLocales->addAction(tr("Elimirar"));
    _opcElimna->setObjectName(QStringLiteral("_opcElimna"));
    lstUsaBDLoc->setContextMenuPolicy(Qt::CustomContextMenu);
    // A list widget reports the menu position in viewport coordinates, so the viewport, not the
    // list, must convert it to screen coordinates.
    connect(lstUsaBDLoc, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popEjemplosLocales->popup(lstUsaBDLoc->viewport()->mapToGlobal(p)); });
    connect(_opcElimna, &QAction::triggered, this, [this] {
        // The no-package entry also comes back empty here, so choosing the menu on it deletes
        // nothing.
        const QString nombre = Elegido(lstUsaBDLoc);
        if (nombre.isEmpty())
            return;
        const QString ruta = QDir(strRutaBDEjemplo).filePath(nombre);
        if (QFile::exists(ruta))
            QFile::remove(ruta);
        // Deleting a QListWidgetItem also takes it out of its list. When that was the last one,
        // the no-package entry is put back so that the list is never blank.
        delete lstUsaBDLoc->currentItem();
        if (lstUsaBDLoc->count() == 0)
            lstUsaBDLoc->addItem(SinEjemplos());
    });

    // Second and third database of a package.
    auto *rejilla = pagDatosConexion->findChild<QGridLayout *>();
    // Takes the member pointers by reference and fills them in. The grid of pagDatosConexion must
    // already exist, since the new widgets are added to it.
    auto nombre = [&](int pintFila, QLabel *&pEtiqueta, QLineEdit *&pCampo, QLabel *&pMarca, const char *pNombre) {
        pEtiqueta = new QLabel(pagDatosConexion);
        pCampo = new QLineEdit(pagDatosConexion);
        pCampo->setObjectName(QLatin1String(pNombre));
        // The same limit is applied by LeeContenidoEjemplo to the names it reads from a package.
        pCampo->setMaxLength(LONG_NOMBRE_BD);
        pMarca = new QLabel(QStringLiteral("*"), pagDatosConexion);
        rejilla->addWidget(pEtiqueta, pintFila, 0);
        rejilla->addWidget(pCampo, pintFila, 1);
        rejilla->addWidget(pMarca, pintFila, 2);
    };
    nombre(6, lblNombreBD1, editNombreBD1, lblReqNombreBD1, "editNombreBD1");
    nombre(7, lblNombreBD2, editNombreBD2, lblReqNombreBD2, "editNombreBD2");

    // The labels of the first access are looked up by object name, so either pointer can be null;
    // LimpiaNombresEjemplo tests them before use.
    auto *acceso = qobject_cast<QGridLayout *>(pagDatosAcceso->layout());
    lblNombreAcceso = pagDatosAcceso->findChild<QLabel *>(QStringLiteral("lblNombreAcceso"));
    lblDescAcceso = pagDatosAcceso->findChild<QLabel *>(QStringLiteral("lblDescAcceso"));
    // Adds a name and a description, one under the other, so a call takes two grid rows. The first
    // call uses rows 5 and 6 and the second 7 and 8; starting rows closer together would overlap.
    auto par = [&](int pintFila, QLabel *&pEtqNombre, QLineEdit *&pNombre, const char *pNombreCampo, QLabel *&pEtqDesc,
                   QLineEdit *&pDesc, const char *pNombreDesc) {
        pEtqNombre = FTextos.Fija(new QLabel(pagDatosAcceso), "text", QT_TR_NOOP("Nombre de la conexión: *"));
        pNombre = new QLineEdit(pagDatosAcceso);
        pNombre->setObjectName(QLatin1String(pNombreCampo));
        pEtqDesc = FTextos.Fija(new QLabel(pagDatosAcceso), "text", QT_TR_NOOP("Descripción:"));
        pDesc = new QLineEdit(pagDatosAcceso);
        pDesc->setObjectName(QLatin1String(pNombreDesc));
        pDesc->setMaxLength(120);
        acceso->addWidget(pEtqNombre, pintFila, 0);
        acceso->addWidget(pNombre, pintFila, 1);
        acceso->addWidget(pEtqDesc, pintFila + 1, 0);
        acceso->addWidget(pDesc, pintFila + 1, 1);
    };
    par(5, lblNombreAcceso1, editNombreAcceso1, "editNombreAcceso1", lblDescAcceso1, editDescAcceso1,
        "editDescAcceso1");
    par(7, lblNombreAcceso2, editNombreAcceso2, "editNombreAcceso2", lblDescAcceso2, editDescAcceso2,
        "editDescAcceso2");
    // The extra fields start hidden and are cleared again whenever the wizard returns to its start
    // page, so names from an abandoned package don't linger in the next run.
    LimpiaNombresEjemplo();
    connect(this, &TfrmModDialAsistente::PaginaCambiada, this, [this](QWidget *p) {
        if (p == pagInicio)
            LimpiaNombresEjemplo();
    });
}

// Puts the pages back to a single database: the second and third sets of fields are emptied and
// hidden, and the first label loses any family wording that PreparaNombresEjemplo gave it. The
// text of the first fields is left alone.
void TfrmModLogInMetro::LimpiaNombresEjemplo()
{
    for (QLineEdit *e : {editNombreBD1, editNombreBD2, editNombreAcceso1, editNombreAcceso2, editDescAcceso1,
                         editDescAcceso2}) {
        e->clear();
        e->hide();
    }
    for (QLabel *l : {lblNombreBD1, lblNombreBD2, lblReqNombreBD1, lblReqNombreBD2, lblNombreAcceso1,
                      lblNombreAcceso2, lblDescAcceso1, lblDescAcceso2})
        l->hide();
    lblNombreBD->setText(tr("Nombre de la base de datos:"));
    if (lblNombreAcceso)
        lblNombreAcceso->show();
    if (lblDescAcceso)
        lblDescAcceso->show();
}

// Must run before the page is used, because it sets the folder that the download, the local list
// and the delete command build their paths on. If the folder can't be created, the user is told
// and neither list is loaded.
void TfrmModLogInMetro::PreparaRutaEjemplos()
{
    strRutaBDEjemplo = QDir::cleanPath(gDatConfLogIn.ustRutaExe + QStringLiteral("/BDejemplos"));
    try {
        CreaCarpeta(strRutaBDEjemplo);
    } catch (const EQZError &e) {
        AdvMessage(this, e.Mensaje(), itError);
        return;
    }
    CargaEjemplosLocales();
    CargaEjemplosServidor();
    rbgUsaBDLoc->setChecked(true);
}

// mkpath also creates missing parent folders and succeeds when the folder is already there, so
// calling this again does no harm.
void TfrmModLogInMetro::CreaCarpeta(const QString &pustCarpeta)
{
    if (!QDir().mkpath(pustCarpeta))
        throw EQZError(tr("No se pudo crear la carpeta %1 en su equipo. Cree la carpeta de forma manual.").arg(pustCarpeta));
}

void TfrmModLogInMetro::CargaEjemplosLocales()
{
    lstUsaBDLoc->clear();
    // Takes plain files ending in .sam, sorted by name without regard to case.
    // CargaEjemplosServidor orders its names the same way, so both lists read alike.
    const QStringList archivos =
        QDir(strRutaBDEjemplo).entryList({QStringLiteral("*.sam")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    lstUsaBDLoc->addItems(archivos);
    if (archivos.isEmpty())
        lstUsaBDLoc->addItem(SinEjemplos());
}

namespace {
// Gives the server folder for the active language: "2" leads to es, "1" to en and any other value
// to ftpdirectory. The listing and the download both call it, so a name picked from the list is
// fetched from the folder it was listed in.
QString CarpetaIdioma()
{
    const QString idioma = gDatConfLogIn.ustIdiomaActivo;
    if (idioma == QLatin1String("2"))
        return QStringLiteral("es");
    if (idioma == QLatin1String("1"))
        return QStringLiteral("en");
    return QStringLiteral("ftpdirectory");
}
} // namespace

void TfrmModLogInMetro::CargaEjemplosServidor()
{
    lstDescargaBD->clear();
    QStringList lista;
    QString error;
    // Neither the result nor the error text is used here. Whenever no names arrive, whatever the
    // reason, the list shows the no-package entry and the page stays usable with local packages.
    TCopiaFTP(TCuentaFTP::DeInstalacion()).Lista(CarpetaIdioma() + QStringLiteral("/*.sam"), lista, error);
    lista.sort(Qt::CaseInsensitive);
    lstDescargaBD->addItems(lista);
    if (lista.isEmpty())
        lstDescargaBD->addItem(SinEjemplos());
}

// Expects ustNomArchBDEje to hold the destination path already, as SiguienteEjemplos sets it
// before the call, because the clean-up after an incomplete transfer removes that path. Returns
// true once the file is complete and its name has been added to the local list.
bool TfrmModLogInMetro::DescargaBDEjemplo()
{
    const QString nombre = Elegido(lstDescargaBD);
    // The name becomes part of both the server path and the local path, so it has to pass
    // EsNombreSimple first.
    if (nombre.isEmpty() || !TCopiaFTP::EsNombreSimple(nombre))
        return false;
    // This test comes before the transfer and its clean-up, so a package already listed is neither
    // overwritten nor removed.
    if (EnLista(lstUsaBDLoc, nombre)) {
        AdvMessageDlg(this, QString(),
                      tr("Existe en su equipo una base de datos de ejemplos con el nombre de %1.").arg(nombre),
                      QString(), itWarning, {btCancel});
        return false;
    }
    // A range of 0 to 0 makes the bar show activity without a percentage, until the callback
    // learns the total size.
    QProgressDialog progreso(tr("Descargando %1...").arg(nombre), tr("Cancelar"), 0, 0, this);
    progreso.setObjectName(QStringLiteral("dlgDescargaEjemplo"));
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(0);
    progreso.show();
    QString error;
    const TCopiaFTP::TResultado r = TCopiaFTP(TCuentaFTP::DeInstalacion())
                                        .Descarga(CarpetaIdioma() + u'/' + nombre,
                                                  QDir(strRutaBDEjemplo).filePath(nombre),
                                                  [&progreso](qint64 pHecho, qint64 pTotal) {
                                                      if (pTotal > 0) {
                                                          // The progress dialog counts in int, so larger sizes
                                                          // are capped. With a total of 3000000000 bytes the
                                                          // maximum becomes 2147483647, and the bar is full
                                                          // once that many have arrived, while the transfer
                                                          // goes on.
                                                          progreso.setMaximum(int(qMin<qint64>(pTotal, INT_MAX)));
                                                          progreso.setValue(int(qMin<qint64>(pHecho, INT_MAX)));
                                                      }
                                                      // The transfer keeps control while it runs, so
                                                      // pending events are handled here; otherwise a click
                                                      // on Cancel wouldn't be seen by wasCanceled.
                                                      // Returning false asks the transfer to stop.
                                                      QCoreApplication::processEvents();
                                                      return !progreso.wasCanceled();
                                                  },
                                                  error);
    progreso.close();
    // A cancelled transfer gets no message here, since the error text is shown for Fallida alone.
    if (r == TCopiaFTP::Fallida && !error.isEmpty())
        AdvMessage(this, error, itError);
    if (r != TCopiaFTP::Completa) {
        // A cancelled transfer leaves nothing behind.
        QFile::remove(ustNomArchBDEje);
        return false;
    }
    // The no-package entry must go before the first real name is added, or both would stand in the
    // list together.
    if (lstUsaBDLoc->count() == 1 && lstUsaBDLoc->item(0)->text() == SinEjemplos())
        lstUsaBDLoc->clear();
    lstUsaBDLoc->addItem(nombre);
    return true;
}

// Refuses a package without a database for the window's family, following the table in
// FamiliasEjemplo. Of types 0 to 5, fQZ accepts 0, 1, 2 and 3, fKEB accepts 0, 1 and 4, and fDWO
// accepts 0, 2 and 5. Other families aren't checked.
void TfrmModLogInMetro::ValidaTipoEjemplo()
{
    const int t = intTyDBSam;
    if (FSistPadre == fQZ && (t == 4 || t == 5))
        throw EQZError(tr("El archivo seleccionado no tiene base de datos para el módulo de gestión de mantenimiento"));
    if (FSistPadre == fKEB && (t == 2 || t == 3 || t == 5))
        throw EQZError(tr("El archivo seleccionado no tiene base de datos para el módulo de inventario de repuestos"));
    if (FSistPadre == fDWO && t != 0 && t != 2 && t != 5)
        throw EQZError(tr("El archivo seleccionado no tiene base de datos para el módulo de conteol de herramientas"));
}

// Resets the fields to one database and then shows as many extra sets as the package needs. For
// type 2 in an fDWO window, the first label asks for the tools database, the second for the
// maintenance one, and the third set stays hidden. A package with one family keeps the general
// label.
void TfrmModLogInMetro::PreparaNombresEjemplo(int pintTipo)
{
    for (QLineEdit *e : {editNombreBD, editNombreAcceso, editDescAcceso})
        e->clear();
    LimpiaNombresEjemplo();
    FTextos.Fija(Label7, "text",
                 QT_TR_NOOP("Presióne el botón finalizar para iniciar la creación\r\ny carga de la(s) base(s) de datos "
                            "de ejemplo"));
    arrDatCnxSam.clear();
    const QList<TTipoPadre> familias = FamiliasEjemplo(pintTipo, FSistPadre);
    const QList<QLabel *> etiquetas = {lblNombreBD, lblNombreBD1, lblNombreBD2};
    // The first entry is empty because the first database uses the wizard's normal fields, which
    // LimpiaNombresEjemplo doesn't hide.
    const QList<QWidget *> extras[] = {{}, {lblNombreBD1, editNombreBD1, lblReqNombreBD1, lblNombreAcceso1,
                                            editNombreAcceso1, lblDescAcceso1, editDescAcceso1},
                                       {lblNombreBD2, editNombreBD2, lblReqNombreBD2, lblNombreAcceso2,
                                        editNombreAcceso2, lblDescAcceso2, editDescAcceso2}};
    for (qsizetype i = 0; i < familias.size(); ++i) {
        etiquetas[i]->setText(familias.size() == 1 ? tr("Nombre de la base de datos:") : EtiquetaFamilia(familias[i]));
        for (QWidget *w : extras[i])
            w->show();
    }
    // The array is emptied above and resized here, so it holds blank entries, one per family.
    // CreaBasesEjemplo fills them in and refuses to run if the counts differ.
    arrDatCnxSam.resize(familias.size());
}

// Suggests names and descriptions from the package. It must run after PreparaNombresEjemplo, which
// would clear them. Access names aren't filled in here.
void TfrmModLogInMetro::LeeContenidoEjemplo(const QString &pustArchivo, int pintTipo)
{
    if (!cdsDatSam)
        cdsDatSam = std::make_unique<TQZDataSet>();
    GetDatSam(pustArchivo, cdsDatSam.get());
    const QList<TTipoPadre> familias = FamiliasEjemplo(pintTipo, FSistPadre);
    QLineEdit *const nombres[] = {editNombreBD, editNombreBD1, editNombreBD2};
    QLineEdit *const descripciones[] = {editDescAcceso, editDescAcceso1, editDescAcceso2};
    for (cdsDatSam->First(); !cdsDatSam->Eof(); cdsDatSam->Next()) {
        // Rows not marked as selected in the package are passed over.
        if (!cdsDatSam->Valor(QStringLiteral("Seleccionado")).toBool())
            continue;
        const QString tipo = cdsDatSam->Valor(QStringLiteral("TipoBkp")).toString();
        for (qsizetype i = 0; i < familias.size(); ++i)
            if (NombreFamilia(familias[i]) == tipo) {
                // A row goes to the field at its family's position, and a row of a family not in
                // the list is ignored. If two selected rows share a family, the later one replaces
                // the earlier. Names longer than LONG_NOMBRE_BD are cut to it.
                nombres[i]->setText(cdsDatSam->Valor(QStringLiteral("FileNameSam")).toString().left(LONG_NOMBRE_BD));
                descripciones[i]->setText(cdsDatSam->Valor(QStringLiteral("DescSam")).toString());
            }
    }
}

void TfrmModLogInMetro::AbreArchivoEjemplo(const QString &pustArchivo)
{
    // An empty path counts as an invalid package without trying to open a file. The type is kept
    // in a member because the creation and the restore need it later.
    intTyDBSam = pustArchivo.isEmpty() ? -1 : TypeBDSam(pustArchivo);
    // Neither the names nor the creation can go on without a package.
    if (intTyDBSam < 0)
        throw EQZError(tr("El archivo seleccionado no es un paquete válido de bases de datos de ejemplo."));
    // The check comes before the fields are touched, so a package of the wrong family leaves them
    // as they were.
    ValidaTipoEjemplo();
    PreparaNombresEjemplo(intTyDBSam);
    LeeContenidoEjemplo(pustArchivo, intTyDBSam);
}

// Returns true when the wizard may go on to the next page. On false the user has already been
// shown a message.
bool TfrmModLogInMetro::SiguienteEjemplos()
{
    // Cleared first so that a package from an earlier attempt can't be reused when nothing is
    // chosen now; the empty path is then rejected by AbreArchivoEjemplo.
    ustNomArchBDEje.clear();
    if (rbgDescargaBD->isChecked()) {
        const QString nombre = Elegido(lstDescargaBD);
        if (!nombre.isEmpty() && TCopiaFTP::EsNombreSimple(nombre)) {
            // Set before the download because DescargaBDEjemplo uses this path to remove an
            // incomplete file.
            ustNomArchBDEje = QDir(strRutaBDEjemplo).filePath(nombre);
            if (!DescargaBDEjemplo()) {
                AdvMessage(this,
                           tr("La base de datos %1 no se púdo descargar, revise la configuración de su red e intente "
                              "nuevamente.")
                               .arg(nombre),
                           itError);
                return false;
            }
        }
    } else {
        const QString nombre = Elegido(lstUsaBDLoc);
        if (!nombre.isEmpty())
            ustNomArchBDEje = QDir(strRutaBDEjemplo).filePath(nombre);
    }
    try {
        AbreArchivoEjemplo(ustNomArchBDEje);
    } catch (const std::exception &e) {
        AdvMessage(this, QString::fromUtf8(e.what()), itError);
        return false;
    }
    return true;
}

// Registers the access for a database that is ready. The id is also noted in FAccesosCreados,
// which is what lets CreaBasesEjemplo remove it if a later database fails.
bool TfrmModLogInMetro::AgregaAccesoEjemplo(TTipoPadre pSistPadre, const TDatConxBD &pBase)
{
    // On Oracle the access signs in with the database name as its user and ustContraseniaEsquema
    // as its password. A database named DEMO is therefore registered with user DEMO, not with the
    // user typed in the wizard. Other engines keep the typed credentials.
    const bool oracle = pBase.intProveBaseDatos == INT_PRV_BD_ORACLE;
    const int id = datModDatosLogIn->AgregaDatosAcceso(
        pSistPadre, pBase.intProveBaseDatos, pBase.ustDescripcion, NombreAccesoUnico(pBase.ustNombreAcceso, pSistPadre),
        pBase.ustNombreServidor,
        pBase.ustNombreBaseDatos, oracle ? pBase.ustNombreBaseDatos : pBase.ustUsuarioBD,
        oracle ? ustContraseniaEsquema : pBase.ustContraseniaBD, true);
    inIdAcceso = id;
    if (id == -1)
        return false;
    FAccesosCreados.append({pSistPadre, id});
    return true;
}

// Makes or checks one database and then registers its access, so an access is not added for a
// database that failed. Returning false makes CreaBasesEjemplo stop and undo the earlier ones.
bool TfrmModLogInMetro::CreaBDEjemplo(TTipoPadre pSistPadre, TDatConxBD &pBase, bool pbBDYaExiste)
{
    TdatModDatosAsistenteCrearBD asistente(this);
    asistente.SetSistPadre(pSistPadre);
    // The hook gets each new module before it is put to work; the clean-up in CreaBasesEjemplo
    // does the same with its own.
    if (OnCreaModuloAsistente)
        OnCreaModuloAsistente(asistente);
    DatosAsistente.ustDescripcion = pBase.ustDescripcion;
    DatosAsistente.ustNombreAcceso = pBase.ustNombreAcceso;
    const int motor = pBase.intProveBaseDatos;
    // An existing database has its structure checked and is not recorded in FBasesCreadas, so
    // undoing a failed run never drops it.
    if (DatosAsistente.BDExistente == Existe) {
        if (!asistente.ChecaEstructura(motor, pBase.ustNombreServidor, pBase.ustNombreBaseDatos, pBase.ustUsuarioBD,
                                       pBase.ustContraseniaBD)) {
            act_Cancelar->setEnabled(true);
            return false;
        }
    } else {
        // The test for a free name is skipped when pbBDYaExiste is set, because the database is
        // then expected to be there.
        if (!pbBDYaExiste && !BaseNuevaLibre(asistente, motor, pBase.ustNombreServidor, pBase.ustNombreBaseDatos,
                                             pBase.ustUsuarioBD, pBase.ustContraseniaBD))
            return false;
        if (!asistente.CreaBaseDatos(motor, pBase.ustNombreServidor, pBase.ustNombreBaseDatos, pBase.ustUsuarioBD,
                                     pBase.ustContraseniaBD, true, false, pbBDYaExiste, false, false, QString(),
                                     QString(), QString(), QString(), ustContraseniaEsquema)) {
            act_Cancelar->setEnabled(true);
            return false;
        }
        // Recorded before the access is registered, so that the database is still removed if the
        // registration fails.
        FBasesCreadas.append({pSistPadre, pBase});
    }
    return AgregaAccesoEjemplo(pSistPadre, pBase);
}

bool TfrmModLogInMetro::CreaBasesEjemplo(bool pbBDYaExiste)
{
    // The global tables are created here when nobody has set them yet. If they already exist the
    // local pointers stay null, and the globals are left untouched at the end.
    std::unique_ptr<TTab_Keb> tablas(gTablasKeb ? nullptr : new TTab_Keb);
    std::unique_ptr<TCampos_Keb> campos(gCamposKeb ? nullptr : new TCampos_Keb);
    if (tablas)
        gTablasKeb = tablas.get();
    if (campos)
        gCamposKeb = campos.get();
    // Declared after the two owners, so it runs before they are destroyed: the globals return to
    // null on every way out and don't point to freed objects.
    auto libera = qScopeGuard([&] {
        if (tablas)
            gTablasKeb = nullptr;
        if (campos)
            gCamposKeb = nullptr;
    });
    FBasesCreadas.clear();
    FAccesosCreados.clear();
    const QList<TTipoPadre> familias = FamiliasEjemplo(intTyDBSam, FSistPadre);
    QLineEdit *const accesos[] = {editNombreAcceso, editNombreAcceso1, editNombreAcceso2};
    QLineEdit *const bases[] = {editNombreBD, editNombreBD1, editNombreBD2};
    QLineEdit *const descripciones[] = {editDescAcceso, editDescAcceso1, editDescAcceso2};
    // The families are worked out again from the stored type and must match the array prepared for
    // the name fields, because both are read by the same index below.
    bool bien = !familias.isEmpty() && familias.size() == arrDatCnxSam.size();
    for (qsizetype i = 0; bien && i < arrDatCnxSam.size(); ++i) {
        TDatConxBD &b = arrDatCnxSam[i];
        b.ustNombreServidor = DatosAsistente.ustNombreServidor;
        b.ustUsuarioBD = DatosAsistente.ustUsuario;
        b.ustContraseniaBD = DatosAsistente.ustContrasenia;
        b.intProveBaseDatos = DatosAsistente.intServidor;
        b.ustNombreAcceso = accesos[i]->text().trimmed();
        // The first name comes from the wizard's shared data and the others from their own fields.
        // Server, user, password and engine are the same for the whole package.
        b.ustNombreBaseDatos = i == 0 ? DatosAsistente.ustNombreBD : bases[i]->text().trimmed();
        b.ustDescripcion = descripciones[i]->text().trimmed();
        // A failure stops the run: nothing is restored over databases that were never made.
        bien = CreaBDEjemplo(familias[i], b, pbBDYaExiste);
        // The typed description has been stored with the access by now, so the field is reused to
        // tell RestoreDBSam which family this database belongs to. Doing this before CreaBDEjemplo
        // would register the family name as the description.
        b.ustDescripcion = NombreFamilia(familias[i]);
    }
    if (bien)
        return true;
    // Undoes a run that stopped halfway: first the accesses, then the databases recorded in
    // FBasesCreadas. If the second of three fails, the first loses both its access and its
    // database, and the third was never started.
    for (const auto &[familia, id] : FAccesosCreados)
        datModDatosLogIn->EliminaAcceso(familia, QString::number(id));
    for (const auto &[familia, base] : FBasesCreadas) {
        TdatModDatosAsistenteCrearBD asistente(this);
        // The removal module is set to the database's own family, which can differ from the
        // window's FSistPadre.
        asistente.SetSistPadre(familia);
        if (OnCreaModuloAsistente)
            OnCreaModuloAsistente(asistente);
        QString error;
        asistente.EliminaBaseCreada(base.intProveBaseDatos, base.ustNombreServidor, base.ustNombreBaseDatos,
                                    base.ustUsuarioBD, base.ustContraseniaBD, pbBDYaExiste, error);
    }
    FAccesosCreados.clear();
    FBasesCreadas.clear();
    return false;
}

// Expects CreaBasesEjemplo to have succeeded, since it restores into the databases described in
// arrDatCnxSam. A restore error is shown, but the databases and accesses stay and the window still
// returns to the list.
void TfrmModLogInMetro::FinalizaEjemplos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        RestoreDBSam(arrDatCnxSam.constData(), qint32(arrDatCnxSam.size()), this,
                     QFileInfo(ustNomArchBDEje).fileName(), intTyDBSam);
    } catch (const std::exception &e) {
        // The wait cursor is lifted while the message is open and then set again, so that the
        // single restore below matches it on both paths. Override cursors form a stack, and an
        // unmatched call would leave the wrong cursor.
        QApplication::restoreOverrideCursor();
        AdvMessage(this, QString::fromUtf8(e.what()), itError);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    bolCreandoBdEjemplo = false;
    pgbUnMom->hide();
    // The samples list again, with the new accesses in it.
    RecargaAccesos();
    FiltraEjemplos(true);
    LlenaListaAccesos(lstBdEjemplos);
    ConfiguraRuta(0);
    ActivaPagina(pagBdEjemplos);
    btnFinalizar->hide();
    btnSiguiente->hide();
    btnAgregaBD->show();
    // Cancel and Previous are enabled again here, so the user isn't left on the list page with
    // buttons still disabled from the creation.
    act_Cancelar->setEnabled(true);
    act_Anterior->setEnabled(true);
    HabiltaBotones();
}
