// The migration pages of the login wizard: the old installation or requests folder, the
// simplified or advanced choice, the list of old databases and the target data per database.
#include <QCoreApplication>
#include <QAbstractTableModel>
#include <cmath>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include "QZDataSet.h"
#include "QZError.h"
#include "QZSettings.h"
#include "TfrmModLogInMetro.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grStyle.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosTipos.h"

// EligeCarpetaMigra calls this with a title and the field's present text as the start folder.
// Whatever is assigned here has to return an empty string for a cancelled choice, because the
// caller then leaves the field as it is.
std::function<QString(QWidget *, const QString &, const QString &)> TfrmModLogInMetro::OnEligeCarpeta =
    [](QWidget *pPadre, const QString &pustTitulo, const QString &pustInicio) {
        return QFileDialog::getExistingDirectory(pPadre, pustTitulo, pustInicio);
    };

namespace {
// A function and not a constant, so the text is translated at each call. A constant at namespace
// scope would be built before main, when no translator is installed yet.
QString IngreseValor() { return QCoreApplication::translate("TfrmModLogInMetro", "Ingrese un valor"); }
// Name of the dynamic property that holds an editor's error text. ValidaItemMigra sets or clears
// it, and typing in the editor clears it too.
const QString ERROR_VALIDACION = QStringLiteral("ErrorValidacion");
// Written in the form FiltroDeTexto parses. The 3 has to agree with the number stored in ProvQZ9
// for Access rows, which CargaBaseVrb takes from INT_PRV_BD_ACCESS.
const QString FILTRO_ACCESS = QStringLiteral("(ProvQZ9 = 3)");

// Without frmstyles the result is an empty icon, so the grid and the engine combo still work and
// just show no picture.
QIcon ImagenMotor(int pintMotor)
{
    return frmstyles ? QIcon(frmstyles->GetPicImg(frmstyles->imgTipoBase, pintMotor, false)) : QIcon();
}

QString Tr(const char *pTexto) { return QCoreApplication::translate("TfrmModLogInMetro", pTexto); }

// Takes the number kept in ProvQZ9. A number without a case, such as 4, gives an empty string and
// so an empty tool tip in the grid.
QString NombreMotorOrigen(int pintMotor)
{
    switch (pintMotor) {
    case 0: return QStringLiteral("SQL Server");
    case 1: return QStringLiteral("Oracle");
    case 2: return QStringLiteral("Firebird");
    case 3: return QStringLiteral("Access");
    case 5: return QStringLiteral("QZcloud");
    default: return {};
    }
}

// Supplies the combo texts for the engines of MotoresDestinoMigra. An engine added to that list
// also needs a case here, or its combo entry has no text.
QString NombreMotorDestino(int pintMotor)
{
    switch (pintMotor) {
    case INT_PRV_QZ_CLOUD: return QStringLiteral("QZcloud");
    case INT_PRV_BD_FIREBI: return QStringLiteral("Firebird");
    case INT_PRV_BD_SQLSRV: return QStringLiteral("SQL Server");
    case INT_PRV_BD_ORACLE: return QStringLiteral("Oracle");
    case INT_PRV_BD_MYSQL: return QStringLiteral("MySQL");
    case INT_PRV_BD_MARIA: return QStringLiteral("MariaDB");
    default: return {};
    }
}

// CargaBasesQZ9 appends this to the old database name: with fQZ, "Ventas" becomes "Ventas_q10". A
// family without a case gets an empty suffix and keeps the old name.
QString SufijoFamilia(TTipoPadre pSistPadre)
{
    switch (pSistPadre) {
    case fQZ: return QStringLiteral("_q10");
    case fKEB: return QStringLiteral("_k10");
    case fDWO: return QStringLiteral("_d10");
    default: return {};
    }
}

// The filter text of the list ("Campo = n" terms joined by AND, each may be in parentheses).
TQZDataSet::TFiltro FiltroDeTexto(const QString &pustFiltro)
{
    // Blank text gives an empty TFiltro, the same value FiltraAccesosQZ9 passes to take the filter
    // off.
    if (pustFiltro.trimmed().isEmpty())
        return {};
    // The blanks around AND are required, so a field name that merely contains those letters is
    // not split.
    static const QRegularExpression separador(QStringLiteral("\\s+AND\\s+"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Captures the field and a whole number, with an optional minus sign. "(ProvQZ9 = 3)" gives
    // "ProvQZ9" and "3". Parentheses at either end are skipped without being paired, so they
    // cannot group terms.
    static const QRegularExpression termino(QStringLiteral("^\\(*\\s*(\\w+)\\s*=\\s*(-?\\d+)\\s*\\)*$"));
    QList<std::pair<QString, qint64>> terminos;
    for (const QString &t : pustFiltro.trimmed().split(separador)) {
        const QRegularExpressionMatch m = termino.match(t.trimmed());
        // A term of another shape, such as one with OR, a greater-than sign or a quoted text,
        // raises an error. Ignoring it would show rows that the filter was meant to hide.
        if (!m.hasMatch())
            throw EQZError(Tr("El filtro \"%1\" no es válido.").arg(pustFiltro));
        terminos.append({m.captured(1), m.captured(2).toLongLong()});
    }
    // The terms are captured by value because the dataset keeps the function after this call has
    // ended.
    return [terminos](const TQZDataSet &d) {
        for (const auto &[campo, valor] : terminos) {
            const QVariant v = d.Valor(campo);
            // A null field fails the test explicitly. Its toLongLong() is 0, so without the null
            // check it would pass a term such as "Migrar = 0".
            if (v.isNull() || v.toLongLong() != valor)
                return false;
        }
        return true;
    };
}

// The selection grid over the list's visible rows.
class TModeloMigrar : public QAbstractTableModel
{
public:
    // The order here is the order of the columns on screen. COLUMNAS has to stay last, since its
    // value serves as the column count.
    enum { colSeleccionada, ColBaseQZ9, ColDescBaseQZ9, ColMotorQZ9, colFechaMigra, COLUMNAS };
    TModeloMigrar(TfrmModLogInMetro *pVentana) : QAbstractTableModel(pVentana), FVentana(pVentana) {}
    // The dataset is filled and filtered without telling the model, so a full reset makes the view
    // ask for the row count and the cells again. Call it after such a change.
    void Refresca()
    {
        beginResetModel();
        endResetModel();
    }
    // A valid parent has no children because this is a flat table. The list does not exist until a
    // folder has been loaded, and until then the grid has no rows.
    int rowCount(const QModelIndex &p) const override
    {
        return p.isValid() || !FVentana->cdsAccesosQZ9 ? 0 : FVentana->cdsAccesosQZ9->RecordCount();
    }
    int columnCount(const QModelIndex &p) const override { return p.isValid() ? 0 : COLUMNAS; }
    QVariant headerData(int s, Qt::Orientation o, int r) const override
    {
        if (o != Qt::Horizontal || r != Qt::DisplayRole)
            return {};
        switch (s) {
        case colSeleccionada: return QString();
        case ColBaseQZ9: return Tr("Base de datos (versión 9)");
        case ColDescBaseQZ9: return Tr("Descripción");
        case ColMotorQZ9: return Tr("Tipo");
        case colFechaMigra: return Tr("Fecha migración");
        default: return {};
        }
    }
    // Rows count from 0 and records from 1, so row 0 reads record 1. ValorEn takes the record
    // number directly, which lets the grid paint without moving the current record. The list is
    // used unchecked because rowCount gives no rows without it.
    QVariant data(const QModelIndex &i, int r) const override
    {
        const TQZDataSet &d = *FVentana->cdsAccesosQZ9;
        const int n = i.row() + 1;
        switch (i.column()) {
        case colSeleccionada:
            if (r == Qt::CheckStateRole)
                return d.ValorEn(n, QStringLiteral("Migrar")).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
            break;
        case ColBaseQZ9:
            if (r == Qt::DisplayRole)
                return d.ValorEn(n, QStringLiteral("BaseQZ9"));
            break;
        case ColDescBaseQZ9:
            if (r == Qt::DisplayRole)
                return d.ValorEn(n, QStringLiteral("DescQZ9"));
            break;
        // This column shows just an icon, so the engine's name is supplied as tool tip and as
        // accessible text.
        case ColMotorQZ9: {
            const int motor = d.ValorEn(n, QStringLiteral("ProvQZ9")).toInt();
            if (r == Qt::DecorationRole)
                return ImagenMotor(motor);
            if (r == Qt::ToolTipRole || r == Qt::AccessibleTextRole)
                return NombreMotorOrigen(motor);
            break;
        }
        case colFechaMigra:
            if (r == Qt::DisplayRole)
                return d.ValorEn(n, QStringLiteral("FechaUltMigra"));
            if (r == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            break;
        default: break;
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if (i.column() == colSeleccionada)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    // Accepts a change of the check mark only. The row is that of this model, as the sorting proxy
    // has already translated the row seen on screen.
    bool setData(const QModelIndex &i, const QVariant &v, int r) override
    {
        if (i.column() != colSeleccionada || r != Qt::CheckStateRole)
            return false;
        TQZDataSet &d = *FVentana->cdsAccesosQZ9;
        // AsignaValor writes to the current record, so the edited row must become current first.
        // Unlike data(), this moves the position that the target data page also uses.
        d.AsignaRecNo(i.row() + 1);
        // Stored as the number 1 or 0 because the filter "Migrar = 1" compares whole numbers.
        d.AsignaValor(QStringLiteral("Migrar"), qint64(v.toInt() == Qt::Checked ? 1 : 0));
        emit dataChanged(i, i);
        return true;
    }

private:
    TfrmModLogInMetro *FVentana;
};

// Callers pass an empty text when FTextos.Fija is to supply it. The parent owns the label.
QLabel *EtiquetaMigra(const char *pNombre, const QString &pustTexto, QWidget *pPadre)
{
    auto *l = new QLabel(pustTexto, pPadre);
    l->setObjectName(QString::fromLatin1(pNombre));
    l->setWordWrap(true);
    return l;
}

// A required editor is marked by its placeholder text alone. CreaPaginasMigracion looks for that
// placeholder when it decides which editors to validate on Enter, so giving an optional editor a
// placeholder would make it required as well.
QLineEdit *ItemMigra(const char *pNombre, const QString &pustPista, QWidget *pPadre, bool pbolRequerido)
{
    auto *e = new QLineEdit(pPadre);
    e->setObjectName(QString::fromLatin1(pNombre));
    e->setToolTip(pustPista);
    if (pbolRequerido)
        e->setPlaceholderText(IngreseValor());
    return e;
}

// A folder field with its dialog button.
QLineEdit *CampoCarpeta(const char *pNombre, const char *pBoton, QWidget *pPadre, QVBoxLayout *pLayout,
                        QToolButton *&pBtn)
{
    // The row has no parent of its own until addLayout hands it to pLayout. The button goes back
    // through pBtn so that the caller can connect it.
    auto *fila = new QHBoxLayout;
    auto *e = new QLineEdit(pPadre);
    e->setObjectName(QString::fromLatin1(pNombre));
    pBtn = new QToolButton(pPadre);
    pBtn->setObjectName(QString::fromLatin1(pBoton));
    pBtn->setText(QStringLiteral("..."));
    fila->addWidget(e, 1);
    fila->addWidget(pBtn);
    pLayout->addLayout(fila);
    return e;
}
} // namespace

// The order is that of the entries in the target engine combo. The list is static, so the returned
// reference stays valid.
const QList<int> &TfrmModLogInMetro::MotoresDestinoMigra()
{
    static const QList<int> motores = {INT_PRV_QZ_CLOUD, INT_PRV_BD_FIREBI, INT_PRV_BD_SQLSRV,
                                       INT_PRV_BD_ORACLE, INT_PRV_BD_MYSQL,  INT_PRV_BD_MARIA};
    return motores;
}

// Default administrator name that CambiaMotorMigra proposes for a newly chosen engine. An empty
// result means that the user already in the record is kept.
QString TfrmModLogInMetro::UsuarioMotor(int pintMotor)
{
    switch (pintMotor) {
    case INT_PRV_BD_SQLSRV: return QStringLiteral("sa");
    case INT_PRV_BD_ORACLE: return QStringLiteral("system");
    case INT_PRV_BD_FIREBI: return QStringLiteral("SYSDBA");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL: return QStringLiteral("root");
    case INT_PRV_QZ_CLOUD: return QStringLiteral("UsuarioQZ");
    default: return {};
    }
}

// Builds the widgets inside page widgets that must already exist, then ties the editors to the
// dataset fields. It has to run before RefrescaMigracion, MuestraRegistroMigra or PintaProgreso,
// which use these widgets without checking them.
void TfrmModLogInMetro::CreaPaginasMigracion()
{
    // Old installation folder.
    auto *ln = new QVBoxLayout(pagNoQZ9);
    // QT_TR_NOOP only marks the text for translation, so Fija receives the source text together
    // with the property it belongs to. The labels made with tr() are translated once, while the
    // page is built.
    ln->addWidget(FTextos.Fija(EtiquetaMigra("lblTitNoQZ9", QString(), pagNoQZ9), "text",
                               QT_TR_NOOP("Por favor, indique la ruta de instalación del QZ ver. 9 ")));
    editBtnRutaQZ9 = CampoCarpeta("editBtnRutaQZ9", "dlgRutaQZ9", pagNoQZ9, ln, btnRutaQZ9);
    connect(btnRutaQZ9, &QToolButton::clicked, this, &TfrmModLogInMetro::EligeRutaQZ9);
    // The "#" target has no meaning. It is there so that the label shows a link and emits
    // linkActivated, which starts the search.
    lblUbicarQZ9 = EtiquetaMigra("lblUbicarQZ9",
                                 QStringLiteral("<a href=\"#\">%1</a>")
                                     .arg(tr("No recuerdo la ruta de instalación del QZ ver. 9. Ubicar por mí.")),
                                 pagNoQZ9);
    FTextos.Fija(lblUbicarQZ9, "toolTip", QT_TR_NOOP("Ubica el QZ9 en el disco duro"));
    connect(lblUbicarQZ9, &QLabel::linkActivated, this, [this] { lblUbicarQZ9Click(); });
    ln->addWidget(lblUbicarQZ9);
    ln->addStretch(1);

    // Old requests database.
    auto *lv = new QVBoxLayout(pagAbrirVarbo);
    lv->addWidget(EtiquetaMigra("lblTitAbrirVarbo", tr("Seleccione la ruta donde se encuentra su base de solicitudes"),
                                pagAbrirVarbo));
    lv->addWidget(EtiquetaMigra("lblRutaVrb",
                                tr("Carpeta donde se encuentra  la base de datos de solicitudes (Requests.mdb)"),
                                pagAbrirVarbo));
    editBtnRutaVrb = CampoCarpeta("editBtnRutaVrb", "dlgRutaVrb", pagAbrirVarbo, lv, btnRutaVrb);
    connect(btnRutaVrb, &QToolButton::clicked, this, &TfrmModLogInMetro::EligeRutaVrb);
    lv->addStretch(1);

    // Simplified or advanced.
    auto *lp = new QVBoxLayout(pagMigrarPre);
    lp->addWidget(FTextos.Fija(EtiquetaMigra("lblTitMigrarPre", QString(), pagMigrarPre), "text",
                               QT_TR_NOOP("Migración de base de datos")));
    rdBtnMigraSimpl =
        FTextos.Fija(new QRadioButton(pagMigrarPre), "text",
                     QT_TR_NOOP("Migrar base de datos de QZ ver. 9 (Access) a QZ ver. 10 (Firebird) en este equipo."));
    rdBtnMigraSimpl->setObjectName(QStringLiteral("rdBtnMigraSimpl"));
    rdBtnMigraAvanz =
        FTextos.Fija(new QRadioButton(pagMigrarPre), "text",
                     QT_TR_NOOP("Migrar base de datos de QZ ver. 9 (Access, SQL Server u Oracle) al mismo u "
                                "otro motor de base de datos proporcionando los datos de conexión del "
                                "servidor destino."));
    rdBtnMigraAvanz->setObjectName(QStringLiteral("rdBtnMigraAvanz"));
    // Both buttons share a parent, so Qt keeps them exclusive. SiguienteMigracion reads this
    // choice when it leaves the page, and again if no database was ticked.
    rdBtnMigraSimpl->setChecked(true);
    lp->addWidget(rdBtnMigraSimpl);
    lp->addWidget(rdBtnMigraAvanz);
    lp->addStretch(1);

    // Selection.
    auto *ls = new QVBoxLayout(pagMigrar);
    ls->addWidget(FTextos.Fija(EtiquetaMigra("lblTitMigrar", QString(), pagMigrar), "text",
                               QT_TR_NOOP("Seleccione las bases de datos que desea migrar")));
    grdMigrar = new QTableView(pagMigrar);
    grdMigrar->setObjectName(QStringLiteral("grdMigrar"));
    auto *modelo = new TModeloMigrar(this);
    // TModeloMigrar is known only in this file, so the member holds it under a more general type
    // and RefrescaMigracion casts it back.
    FModeloMigrar = modelo;
    // Sorting happens in the proxy and not in the dataset. TModeloMigrar therefore keeps its rows
    // in record order, and "row + 1 is the record number" stays true however the user sorts the
    // grid.
    auto *orden = new QSortFilterProxyModel(grdMigrar);
    orden->setSourceModel(modelo);
    grdMigrar->setModel(orden);
    grdMigrar->setSortingEnabled(true);
    grdMigrar->sortByColumn(TModeloMigrar::ColBaseQZ9, Qt::AscendingOrder);
    grdMigrar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMigrar->horizontalHeader()->setStretchLastSection(true);
    ls->addWidget(grdMigrar);

    // Target data, one record at a time.
    auto *lm = new QVBoxLayout(pagMigrar2);
    lm->addWidget(EtiquetaMigra("lblTitMigrar2", tr("Información de las bases de datos destino (versión 10)"),
                                pagMigrar2));
    grdMigrar2DBLayoutView1 = new QWidget(pagMigrar2);
    grdMigrar2DBLayoutView1->setObjectName(QStringLiteral("grdMigrar2DBLayoutView1"));
    lm->addWidget(grdMigrar2DBLayoutView1);
    auto *lr = new QVBoxLayout(grdMigrar2DBLayoutView1);
    auto *nav = new QHBoxLayout;
    btnRegistroAnterior = new QToolButton(grdMigrar2DBLayoutView1);
    btnRegistroAnterior->setObjectName(QStringLiteral("btnRegistroAnterior"));
    btnRegistroAnterior->setArrowType(Qt::LeftArrow);
    lblRegistroMigra = EtiquetaMigra("lblRegistroMigra", QString(), grdMigrar2DBLayoutView1);
    btnRegistroSiguiente = new QToolButton(grdMigrar2DBLayoutView1);
    btnRegistroSiguiente->setObjectName(QStringLiteral("btnRegistroSiguiente"));
    btnRegistroSiguiente->setArrowType(Qt::RightArrow);
    nav->addWidget(btnRegistroAnterior);
    nav->addWidget(lblRegistroMigra, 1);
    nav->addWidget(btnRegistroSiguiente);
    lr->addLayout(nav);
    // Record numbers start at 1. The limits are tested here as well as in MuestraRegistroMigra,
    // which enables the buttons, because the list may be absent or have changed since.
    connect(btnRegistroAnterior, &QToolButton::clicked, this, [this] {
        if (cdsAccesosQZ9 && cdsAccesosQZ9->RecNo() > 1)
            MuestraRegistroMigra(cdsAccesosQZ9->RecNo() - 1);
    });
    connect(btnRegistroSiguiente, &QToolButton::clicked, this, [this] {
        if (cdsAccesosQZ9 && cdsAccesosQZ9->RecNo() < cdsAccesosQZ9->RecordCount())
            MuestraRegistroMigra(cdsAccesosQZ9->RecNo() + 1);
    });

    auto *fr = new QFormLayout;
    lr->addLayout(fr);
    colBaseQZ10 = ItemMigra("colBaseQZ10", tr("Ingrese el nombre para la conexión a la base de datos"),
                            grdMigrar2DBLayoutView1, true);
    fr->addRow(tr("Nombre de la conexión"), colBaseQZ10);
    colDescQZ10 = ItemMigra("colDescQZ10", IngreseValor(), grdMigrar2DBLayoutView1, false);
    fr->addRow(tr("Breve descripción"), colDescQZ10);
    colMotorQZ10 = new QComboBox(grdMigrar2DBLayoutView1);
    colMotorQZ10->setObjectName(QStringLiteral("colMotorQZ10"));
    FTextos.Fija(colMotorQZ10, "toolTip", QT_TR_NOOP("Seleccione un motor de base de datos"));
    // The engine number travels as item data. MuestraRegistroMigra finds the entry by it and the
    // change handler reads it back, so the position in the combo carries no meaning.
    for (int m : MotoresDestinoMigra())
        colMotorQZ10->addItem(ImagenMotor(m), NombreMotorDestino(m), m);
    fr->addRow(tr("Tipo"), colMotorQZ10);
    auto barra = [&](const char *pNombre) {
        auto *b = new QProgressBar(grdMigrar2DBLayoutView1);
        b->setObjectName(QString::fromLatin1(pNombre));
        b->setToolTip(IngreseValor());
        b->setRange(0, 100);
        b->setValue(0);
        return b;
    };
    colProgreso = barra("colProgreso");
    colProgreso->setRange(0, intMaxProgresoGeneral);
    // A row that failed or was skipped shows this bar in place of colProgreso.
    progBarError = barra("progBarError");
    progBarError->setStyleSheet(QStringLiteral("QProgressBar { text-align: center; } "
                                               "QProgressBar::chunk { background: red; }"));
    progBarError->hide();
    // Both bars share one form cell. A hidden widget takes no room in the layout, so PintaProgreso
    // can swap them without leaving a gap.
    auto *progresos = new QHBoxLayout;
    progresos->setContentsMargins(0, 0, 0, 0);
    progresos->addWidget(colProgreso);
    progresos->addWidget(progBarError);
    fr->addRow(tr("Progreso de la migración"), progresos);
    colProgreso1 = barra("colProgreso1");
    fr->addRow(QString(), colProgreso1);

    grdMigrar2DBLayoutView1Group1 = new QGroupBox(grdMigrar2DBLayoutView1);
    grdMigrar2DBLayoutView1Group1->setObjectName(QStringLiteral("grdMigrar2DBLayoutView1Group1"));
    auto *fg = new QFormLayout(grdMigrar2DBLayoutView1Group1);
    colNomServidor = ItemMigra("colNomServidor", tr("Ingrese el nombre del servidor de base de datos"),
                               grdMigrar2DBLayoutView1Group1, true);
    fg->addRow(tr("Servidor"), colNomServidor);
    colNomBD = ItemMigra("colNomBD", tr("Ingrese un nombre válido para la base de datos"),
                         grdMigrar2DBLayoutView1Group1, true);
    fg->addRow(tr("Base de datos"), colNomBD);
    colUsuarioBD = ItemMigra("colUsuarioBD", tr("Ingrese el usuario de la base de datos"),
                             grdMigrar2DBLayoutView1Group1, true);
    fg->addRow(tr("Usuario"), colUsuarioBD);
    // Optional, since a database password may be empty: it gets no placeholder and so no check on
    // Enter.
    colPwdBD = ItemMigra("colPwdBD", IngreseValor(), grdMigrar2DBLayoutView1Group1, false);
    colPwdBD->setEchoMode(QLineEdit::Password);
    fg->addRow(tr("Contraseña"), colPwdBD);
    colPwdEsquema = ItemMigra("colPwdEsquema", IngreseValor(), grdMigrar2DBLayoutView1Group1, true);
    colPwdEsquema->setEchoMode(QLineEdit::Password);
    fg->addRow(tr("Contraseña del esquema"), colPwdEsquema);
    colChkBDExistente =
        FTextos.Fija(new QCheckBox(grdMigrar2DBLayoutView1Group1), "text",
                     QT_TR_NOOP("Mi base de datos se encuentra en un alojamiento web y ya fue creada desde el "
                                "administrador de dicho servicio."));
    colChkBDExistente->setObjectName(QStringLiteral("colChkBDExistente"));
    colChkBDExistente->setToolTip(IngreseValor());
    fg->addRow(colChkBDExistente);
    lr->addWidget(grdMigrar2DBLayoutView1Group1);
    // A second editor for NomBD, placed outside the group box. The simplified choice hides the
    // whole group, and this one then remains for naming the database.
    colNomBD1 = ItemMigra("colNomBD1", tr("Ingrese un nombre válido para la base de datos"), grdMigrar2DBLayoutView1,
                          true);
    auto *fs = new QFormLayout;
    fs->addRow(tr("Base de datos"), colNomBD1);
    lr->addLayout(fs);
    // Can be looked up only after addRow has created the label. It is kept so that MuestraNomBD1
    // can hide it along with the editor.
    FlblNomBD1 = fs->labelForField(colNomBD1);
    MuestraNomBD1(false);
    lr->addStretch(1);

    // Pairs each editor with its dataset field. NomBD appears twice, for colNomBD and colNomBD1.
    // An edit in one reaches the other at the next MuestraRegistroMigra, and SiguienteMigracion
    // shows just one of them at a time.
    const struct
    {
        QLineEdit *item;
        const char *campo;
    } enlaces[] = {{colBaseQZ10, "BaseQZ10"},    {colDescQZ10, "DescQZ10"},  {colNomServidor, "NomServidor"},
                   {colNomBD, "NomBD"},          {colUsuarioBD, "UsuarioBD"}, {colPwdBD, "PwdBD"},
                   {colPwdEsquema, "PwdEsquema"}, {colNomBD1, "NomBD"}};
    for (const auto &e : enlaces) {
        const QString campo = QString::fromLatin1(e.campo);
        QLineEdit *item = e.item;
        // textEdited reports typing and not setText, so loading a record does not write its values
        // back. The lambda copies the editor pointer and the field name because the table is
        // local. An emptied editor is stored as null.
        connect(item, &QLineEdit::textEdited, this, [this, campo, item](const QString &t) {
            GuardaCampoMigra(campo, t.isEmpty() ? QVariant() : QVariant(t));
            item->setProperty(ERROR_VALIDACION.toLatin1().constData(), QVariant());
        });
        if (!item->placeholderText().isEmpty())
            connect(item, &QLineEdit::returnPressed, this, [this, item] { ValidaItemMigra(item); });
    }
    // Connected after the combo was filled, because adding the first entry already changes the
    // current index. The flag keeps the display of a record from being taken for a choice by the
    // user, and -1 means no entry.
    connect(colMotorQZ10, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FbolCargandoRegistro && i >= 0)
            CambiaMotorMigra(colMotorQZ10->itemData(i).toInt());
    });
    // toggled is also emitted by the setChecked call in MuestraRegistroMigra. GuardaCampoMigra
    // drops that call because FbolCargandoRegistro is set at the time.
    connect(colChkBDExistente, &QCheckBox::toggled, this,
            [this](bool b) { GuardaCampoMigra(QStringLiteral("BdExiste"), qint64(b ? 1 : 0)); });
}

// The form label is a widget of its own, so hiding just the editor would leave its caption on the
// page.
void TfrmModLogInMetro::MuestraNomBD1(bool pbolVisible)
{
    colNomBD1->setVisible(pbolVisible);
    if (FlblNomBD1)
        FlblNomBD1->setVisible(pbolVisible);
}

// Returns true when there is an error, that is, for a null or empty value, and fills pustError
// only then. Blanks count as a value.
bool TfrmModLogInMetro::ValidaNoNulo(const QVariant &pValor, QString &pustError)
{
    if (!pValor.isNull() && !pValor.toString().isEmpty())
        return false;
    pustError = tr("Ingrese un valor");
    return true;
}

// Marks the editor and shows the message below it, but neither moves the focus nor stores
// anything. An editor with text loses an earlier mark.
void TfrmModLogInMetro::ValidaItemMigra(QLineEdit *pItem)
{
    QString ustError;
    const QByteArray propiedad = ERROR_VALIDACION.toLatin1();
    if (ValidaNoNulo(pItem->text(), ustError)) {
        pItem->setProperty(propiedad.constData(), ustError);
        QToolTip::showText(pItem->mapToGlobal(QPoint(0, pItem->height())), ustError, pItem);
    } else {
        pItem->setProperty(propiedad.constData(), QVariant());
    }
}

// Common way into the dataset for the text editors and the check box. It does nothing while a
// record is being displayed, before a list exists, or when no record is current (RecNo is 0).
void TfrmModLogInMetro::GuardaCampoMigra(const QString &pustCampo, const QVariant &pValor)
{
    if (FbolCargandoRegistro || !cdsAccesosQZ9 || cdsAccesosQZ9->RecNo() == 0)
        return;
    cdsAccesosQZ9->AsignaValor(pustCampo, pValor);
}

// The server and password belonged to the previous engine, so they are cleared, and the user
// becomes the new engine's default. The database name and the schema password stay. For fVrbQZ the
// mark for an existing database is cleared too.
void TfrmModLogInMetro::CambiaMotorMigra(int pintMotor)
{
    if (!cdsAccesosQZ9 || cdsAccesosQZ9->RecNo() == 0)
        return;
    cdsAccesosQZ9->AsignaValor(QStringLiteral("ProvQZ10"), qint64(pintMotor));
    cdsAccesosQZ9->AsignaValor(QStringLiteral("NomServidor"), QVariant());
    cdsAccesosQZ9->AsignaValor(QStringLiteral("PwdBD"), QVariant());
    if (FSistPadre == fVrbQZ)
        cdsAccesosQZ9->AsignaValor(QStringLiteral("BdExiste"), QVariant());
    const QString usuario = UsuarioMotor(pintMotor);
    if (!usuario.isEmpty())
        cdsAccesosQZ9->AsignaValor(QStringLiteral("UsuarioBD"), usuario);
    // The editors do not follow the dataset by themselves, so the record is displayed again to
    // show the cleared and proposed values.
    MuestraRegistroMigra();
}

// A positive number moves to that record. Otherwise the current one stays, or the first is taken
// if there is none. With an empty list the editors are blanked and the counter shows 0 of 0.
void TfrmModLogInMetro::MuestraRegistroMigra(int pintRecNo)
{
    // Must be set before the first widget changes. Selecting the record's engine would otherwise
    // run CambiaMotorMigra, which erases the server and password just being displayed. It is
    // cleared on the last line, so a return added in between would block later edits.
    FbolCargandoRegistro = true;
    const int total = cdsAccesosQZ9 ? cdsAccesosQZ9->RecordCount() : 0;
    if (total > 0) {
        if (pintRecNo > 0)
            cdsAccesosQZ9->AsignaRecNo(pintRecNo);
        else if (cdsAccesosQZ9->RecNo() == 0)
            cdsAccesosQZ9->First();
    }
    const bool hay = total > 0 && cdsAccesosQZ9->RecNo() > 0;
    const auto valor = [&](const char *pCampo) {
        return hay ? cdsAccesosQZ9->Valor(QString::fromLatin1(pCampo)) : QVariant();
    };
    lblRegistroMigra->setText(
        tr("%L1 de %L2").arg(hay ? cdsAccesosQZ9->RecNo() : 0).arg(total));
    colBaseQZ10->setText(valor("BaseQZ10").toString());
    colDescQZ10->setText(valor("DescQZ10").toString());
    const int motor = valor("ProvQZ10").toInt();
    // An engine that is not in the combo gives -1 from findData, which shows no selection.
    colMotorQZ10->setCurrentIndex(hay ? colMotorQZ10->findData(motor) : -1);
    PintaProgreso();
    colNomServidor->setText(valor("NomServidor").toString());
    colNomBD->setText(valor("NomBD").toString());
    colNomBD1->setText(valor("NomBD").toString());
    colUsuarioBD->setText(valor("UsuarioBD").toString());
    colPwdBD->setText(valor("PwdBD").toString());
    colPwdEsquema->setText(valor("PwdEsquema").toString());
    colChkBDExistente->setChecked(valor("BdExiste").toInt() == 1);
    // Only a web host's MariaDB or MySQL database can exist before the migration.
    colChkBDExistente->setEnabled(motor == INT_PRV_BD_MARIA || motor == INT_PRV_BD_MYSQL);
    // Only Oracle uses the schema password. Its label has to be hidden separately, and the cast
    // relies on the group box having the QFormLayout that CreaPaginasMigracion gave it.
    const bool oracle = hay && motor == INT_PRV_BD_ORACLE;
    colPwdEsquema->setVisible(oracle);
    if (QWidget *etiqueta =
            static_cast<QFormLayout *>(grdMigrar2DBLayoutView1Group1->layout())->labelForField(colPwdEsquema))
        etiqueta->setVisible(oracle);
    btnRegistroAnterior->setEnabled(hay && cdsAccesosQZ9->RecNo() > 1);
    btnRegistroSiguiente->setEnabled(hay && cdsAccesosQZ9->RecNo() < total);
    FbolCargandoRegistro = false;
}

// Redraws just the bars of the current record and leaves the editors alone. A negative Progreso
// stands for a row that failed or was skipped and brings up the red bar. Zero or more shows the
// normal one.
void TfrmModLogInMetro::PintaProgreso()
{
    const bool hay = cdsAccesosQZ9 && cdsAccesosQZ9->RecordCount() > 0 && cdsAccesosQZ9->RecNo() > 0;
    const auto valor = [&](const char *pCampo) {
        return hay ? cdsAccesosQZ9->Valor(QString::fromLatin1(pCampo)).toInt() : 0;
    };
    const int progreso = valor("Progreso");
    if (progreso < 0) {
        if (progreso == -120) {
            progBarError->setRange(-120, 0);
            progBarError->setFormat(tr("Base de QZ9 sin garantia"));
        } else {
            // The range runs from the negative maximum up to 0. If dblMaxProgBar were 100, a
            // Progreso of -40 would fill 60 percent of the red bar.
            progBarError->setRange(-int(std::lround(dblMaxProgBar)), 0);
            progBarError->setFormat(tr("Error"));
        }
        // QProgressBar ignores a value outside its range and would keep the one from the previous
        // record, so the value is limited first. The normal bars below do the same.
        progBarError->setValue(qMax(progreso, progBarError->minimum()));
    } else {
        // A maximum of 0 would make the range 0 to 0, which Qt draws as a busy indicator, so it is
        // at least 1.
        colProgreso->setMaximum(qMax(1, intMaxProgresoGeneral));
        colProgreso->setValue(qMin(progreso, colProgreso->maximum()));
    }
    colProgreso->setVisible(progreso >= 0);
    progBarError->setVisible(progreso < 0);
    colProgreso1->setMaximum(qMax(1, intMaxProgreso1));
    colProgreso1->setValue(qBound(0, valor("Progreso1"), colProgreso1->maximum()));
}

// Call this after the list was filled or filtered. The grid is reset first, then the first visible
// record becomes current, and the target data page is redrawn from it.
void TfrmModLogInMetro::RefrescaMigracion()
{
    static_cast<TModeloMigrar *>(FModeloMigrar)->Refresca();
    if (cdsAccesosQZ9)
        cdsAccesosQZ9->First();
    MuestraRegistroMigra();
}

// Keeps the text and the flag as well as applying them, because SiguienteMigracion extends the
// present filter and saves it for later. With pbolFiltrado false the text is remembered but all
// rows show.
void TfrmModLogInMetro::FiltraAccesosQZ9(const QString &pustFiltro, bool pbolFiltrado)
{
    FustFiltroQZ9 = pustFiltro;
    FbolFiltradoQZ9 = pbolFiltrado;
    if (cdsAccesosQZ9)
        cdsAccesosQZ9->AsignaFiltro(pbolFiltrado ? FiltroDeTexto(pustFiltro) : TQZDataSet::TFiltro());
    RefrescaMigracion();
}

// Puts back the filter that SiguienteMigracion saved on leaving the selection page, so the
// databases that were not ticked are listed again.
void TfrmModLogInMetro::RestauraFiltroMigrar() { FiltraAccesosQZ9(FustFiltroPrevioMigrar, FbolFiltradoPrevioMigrar); }

namespace {
// The list, created empty the first time it is needed.
void PreparaListaQZ9(std::unique_ptr<TQZDataSet> &pLista)
{
    if (!pLista) {
        pLista = std::make_unique<TQZDataSet>();
        // These names are the contract with the rest of the code, which reads and writes the
        // fields by name. The size matters for the text fields and is 0 for the others.
        const struct
        {
            const char *nombre;
            TQZTipoCampo tipo;
            int tamanio;
        } campos[] = {{"Migrar", TQZTipoCampo::Smallint, 0},       {"BaseQZ9", TQZTipoCampo::String, 120},
                      {"DescQZ9", TQZTipoCampo::String, 120},      {"ProvQZ9", TQZTipoCampo::Smallint, 0},
                      {"BaseQZ10", TQZTipoCampo::String, 120},     {"DescQZ10", TQZTipoCampo::String, 120},
                      {"ProvQZ10", TQZTipoCampo::Smallint, 0},     {"Progreso", TQZTipoCampo::Smallint, 0},
                      {"Id", TQZTipoCampo::Smallint, 0},           {"Estatus", TQZTipoCampo::Smallint, 0},
                      {"posArreglo", TQZTipoCampo::Smallint, 0},   {"NomServidor", TQZTipoCampo::String, 120},
                      {"NomBD", TQZTipoCampo::String, 120},        {"UsuarioBD", TQZTipoCampo::String, 60},
                      {"PwdBD", TQZTipoCampo::String, 60},         {"FechaUltMigra", TQZTipoCampo::DateTime, 0},
                      {"Progreso1", TQZTipoCampo::Integer, 0},     {"BdExiste", TQZTipoCampo::Smallint, 0},
                      {"PwdEsquema", TQZTipoCampo::String, 60}};
        for (const auto &c : campos)
            pLista->AgregaCampo(QString::fromLatin1(c.nombre), c.tipo, c.tamanio);
    }
    // The same dataset is reused for each load. A filter left from an earlier pass would hide
    // newly added rows that do not match it.
    pLista->AsignaFiltro({});
    pLista->EmptyDataSet();
}
} // namespace

// Fills the list and the two parallel arrays from the old installation's accesses. An EQZError is
// shown to the user and gives false, which keeps the wizard on its page. Rows added before the
// error remain until the next load empties the list.
bool TfrmModLogInMetro::CargaBasesQZ9(const QString &pustCarpeta)
{
    grdMigrar->setEnabled(true);
    FustFiltroQZ9.clear();
    FbolFiltradoQZ9 = false;
    PreparaListaQZ9(cdsAccesosQZ9);
    arrDatConxBDQZ10.clear();
    ParametrosADO.clear();
    const QString sufijo = SufijoFamilia(FSistPadre);
    bool bolCargada = false;
    try {
        TdatModDataADO ado;
        TQZDataSet *viejos = ado.CargaAccesosAdo(FSistPadre, pustCarpeta, FTipoCreaConv);
        if (!viejos)
            throw EQZError(tr("No se encontraron accesos de QZ ver. 9 en la carpeta %1.").arg(pustCarpeta));
        TdatModDatosAsistenteCrearBD asistente(this);
        if (OnCreaModuloAsistente)
            OnCreaModuloAsistente(asistente);
        const QString equipo = asistente.MuestraNombrePC();
        // Both arrays get their full size before the loop, so index i is valid in each and the
        // references taken below are not moved by a later resize.
        arrDatConxBDQZ10.resize(viejos->RecordCount());
        ParametrosADO.resize(viejos->RecordCount());
        int i = 0;
        for (viejos->First(); !viejos->Eof(); viejos->Next(), ++i) {
            const auto texto = [&](const char *pCampo) {
                return viejos->Valor(QString::fromLatin1(pCampo)).toString();
            };
            const int proveedor = viejos->Valor(QStringLiteral("ProveedorID")).toInt();
            // Provider 5 is listed as Oracle. The connection parameters further down keep the
            // original number in Proveedor.
            const int provQZ9 = proveedor == 5 ? INT_PRV_BD_ORACLE : proveedor;
            // Access is not among the target engines, so those databases go to Firebird. The
            // others are proposed on the engine they already use.
            const int provQZ10 = provQZ9 == INT_PRV_BD_ACCESS ? INT_PRV_BD_FIREBI : provQZ9;
            const QString nomBD = texto("BaseDeDatos") + sufijo;
            // A Firebird target is proposed on this computer. For the other engines the server is
            // taken from the old access.
            const QString servidor = provQZ10 == INT_PRV_BD_FIREBI ? equipo : texto("FullFileNameDB");
            QString usuario, contrasenia;
            int estatus = 0;
            // For Oracle the user and password stay empty and Estatus becomes 1. This test comes
            // first. The other rows start with a login: SYSDBA for Firebird, or the old access's
            // own user and password.
            if (provQZ9 == INT_PRV_BD_ORACLE) {
                estatus = 1;
            } else if (provQZ10 == INT_PRV_BD_FIREBI) {
                usuario = QStringLiteral("SYSDBA");
                contrasenia = ContraseniaSYSDBA();
            } else {
                usuario = texto("UsuarioID");
                contrasenia = texto("PasswordAdmin");
            }
            cdsAccesosQZ9->Append();
            const auto asigna = [&](const char *pCampo, const QVariant &v) {
                cdsAccesosQZ9->AsignaValor(QString::fromLatin1(pCampo), v);
            };
            asigna("Migrar", qint64(0));
            asigna("BdExiste", qint64(0));
            asigna("BaseQZ9", texto("BaseDeDatos"));
            asigna("DescQZ9", texto("Descripcion"));
            asigna("ProvQZ9", qint64(provQZ9));
            // Only the connection name goes through NombreAccesoUnico. The database name below
            // keeps nomBD unchanged.
            asigna("BaseQZ10", NombreAccesoUnico(nomBD));
            asigna("DescQZ10", texto("Descripcion"));
            asigna("ProvQZ10", qint64(provQZ10));
            asigna("Progreso", qint64(0));
            asigna("Id", qint64(i));
            // Links the row to its entries in arrDatConxBDQZ10 and ParametrosADO. The record
            // number cannot do that, because it changes as soon as a filter hides rows.
            asigna("posArreglo", qint64(i));
            asigna("NomServidor", servidor);
            asigna("NomBD", nomBD);
            asigna("UsuarioBD", usuario);
            asigna("PwdBD", contrasenia);
            asigna("Estatus", qint64(estatus));
            TDatConxBD &destino = arrDatConxBDQZ10[i];
            destino.ustNombreAcceso = nomBD;
            destino.ustNombreServidor = servidor;
            destino.ustNombreBaseDatos = nomBD;
            destino.ustUsuarioBD = usuario;
            destino.ustContraseniaBD = contrasenia;
            destino.intProveBaseDatos = provQZ10;
            destino.ustDescripcion = texto("Descripcion");
            TConnectionParams &origen = ParametrosADO[i];
            origen.Provider = texto("OLEDBProveedor");
            origen.Data_Source = texto("ArchivoDB");
            origen.User_ID = texto("UsuarioID");
            origen.Password = texto("PasswordAdmin");
            origen.Ini_Catalog = texto("CatalogoInicial");
            origen.Proveedor = proveedor;
            // Has to come last: it needs the connection parameters complete and writes the date to
            // the row just appended, which is still the current one.
            AsignaFechaUltMigra(origen);
        }
        bolCargada = true;
    } catch (const EQZError &e) {
        AdvMessage(this, e.Mensaje(), itError);
    }
    // Runs after a failure too, so that the grid and the target data page match whatever the list
    // now holds.
    RefrescaMigracion();
    return bolCargada;
}

// Reads the date of the last migration from the source and writes it to the current record of the
// list, so the caller must have that row current.
void TfrmModLogInMetro::AsignaFechaUltMigra(const TConnectionParams &pParams)
{
    TdatModDatosAsistenteCrearBD asistente(this);
    if (OnCreaModuloAsistente)
        OnCreaModuloAsistente(asistente);
    asistente.SetSistPadre(FSistPadre);
    // A source that cannot be read (a damaged Access file) is listed without a date.
    TDateTime fecha = 0;
    QString error;
    // A failed read ends here with the field still null. The error text is dropped on purpose of
    // listing the row, and no message appears.
    if (!QZCapturaError(error, [&] { fecha = asistente.RecuperaFechaUltMigra(pParams); }))
        return;
    // The starting value 0 and dates up to the first day of 1980 count as no date, so the column
    // stays empty for them.
    if (fecha > QDateATDateTime(QDate(1980, 1, 1)))
        cdsAccesosQZ9->AsignaValor(QStringLiteral("FechaUltMigra"), TDateTimeAQDateTime(fecha));
}

// Makes a list with a single row for the requests database, already ticked, and one entry in each
// parallel array. That is why posArreglo is 0. The file is not opened here.
void TfrmModLogInMetro::CargaBaseVrb(const QString &pustCarpeta)
{
    arrDatConxBDQZ10 = {TDatConxBD()};
    TConnectionParams origen;
    origen.Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    origen.Data_Source = pustCarpeta + QStringLiteral("\\Requests.mdb");
    origen.User_ID = QStringLiteral("Admin");
    origen.Password = QStringLiteral("*");
    origen.Proveedor = INT_PRV_ADO_ACCESS;
    ParametrosADO = {origen};
    grdMigrar->setEnabled(true);
    FustFiltroQZ9.clear();
    FbolFiltradoQZ9 = false;
    PreparaListaQZ9(cdsAccesosQZ9);
    cdsAccesosQZ9->Append();
    const auto asigna = [&](const char *pCampo, const QVariant &v) {
        cdsAccesosQZ9->AsignaValor(QString::fromLatin1(pCampo), v);
    };
    asigna("Migrar", qint64(1));
    asigna("BaseQZ9", QStringLiteral("Requests.mdb"));
    asigna("DescQZ9", pustCarpeta);
    asigna("ProvQZ9", qint64(INT_PRV_BD_ACCESS));
    asigna("BaseQZ10", QStringLiteral("QZ10_Solicitudes"));
    asigna("NomBD", QStringLiteral("QZ10_Solicitudes"));
    asigna("DescQZ10", tr("QZ ver. 10 (Control de solicitudes)"));
    // MariaDB is the first proposal. If the user takes the simplified choice, SiguienteMigracion
    // replaces it with Firebird on this computer.
    asigna("ProvQZ10", qint64(INT_PRV_BD_MARIA));
    asigna("Progreso", qint64(0));
    asigna("Id", qint64(0));
    asigna("posArreglo", qint64(0));
    asigna("NomServidor", QString());
    asigna("UsuarioBD", QString());
    asigna("PwdBD", QString());
    // The same Estatus that CargaBasesQZ9 gives its Oracle rows, which also start without user and
    // password.
    asigna("Estatus", qint64(1));
    RefrescaMigracion();
}

// ExisteQZ9 decides whether the chosen folder is accepted. EligeRutaVrb works the same way with
// ExisteRequestsMdb.
void TfrmModLogInMetro::EligeRutaQZ9()
{
    EligeCarpetaMigra(editBtnRutaQZ9, tr("Ruta de instalación del QZ ver. 9"), ExisteQZ9,
                      tr("No es una ruta válida de QZ9"));
}

void TfrmModLogInMetro::EligeRutaVrb()
{
    EligeCarpetaMigra(editBtnRutaVrb, tr("Carpeta de la base de solicitudes"), ExisteRequestsMdb,
                      tr("No es una ruta válida de solicitudes"));
}

// Shared by both folder buttons. Cancelling keeps the field, a folder that passes pExiste replaces
// it, and one that fails empties the field and shows pustError. Text typed directly into the field
// does not come through here.
void TfrmModLogInMetro::EligeCarpetaMigra(QLineEdit *pCampo, const QString &pustTitulo,
                                          bool (*pExiste)(const QString &), const QString &pustError)
{
    const QString carpeta = OnEligeCarpeta(this, pustTitulo, pCampo->text());
    if (carpeta.isEmpty())
        return;
    if (pExiste(carpeta)) {
        pCampo->setText(carpeta);
        return;
    }
    pCampo->clear();
    AdvMessage(this, pustError, itError);
}

// Walks the whole tree below pustInicio and adds each match to pLista without clearing it first.
// It does not stop at the first match, because lblUbicarQZ9Click needs to know whether there are
// several.
void TfrmModLogInMetro::BuscaArchivo(const QString &pustInicio, const QString &pustNombre, QStringList &pLista,
                                     int pintAtributos)
{
    Q_UNUSED(pintAtributos);
    // These hold system and device entries and not installed files. The comparison is with the
    // full path, so a folder named "dev" elsewhere is still searched.
    static const QStringList omitidas = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev")};
    // Override cursors are stacked, so this needs exactly one restoreOverrideCursor at the end. A
    // return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Held in a std::function because the lambda calls itself, which it can do only through a
    // named variable captured by reference.
    const std::function<void(const QString &)> busca = [&](const QString &pustCarpeta) {
        const QFileInfoList entradas =
            QDir(pustCarpeta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QStringList subcarpetas;
        for (const QFileInfo &e : entradas) {
            // Tested before asking whether the entry is a folder, so a folder with the name
            // matches as well. Case is ignored.
            if (e.fileName().compare(pustNombre, Qt::CaseInsensitive) == 0)
                pLista << e.absoluteFilePath();
            // No symbolic link is followed: no loops, no second visit.
            if (e.isDir() && !e.isSymLink() && !omitidas.contains(e.absoluteFilePath()))
                subcarpetas << e.absoluteFilePath();
            // Keeps the window alive during a long search. User input is also delivered here, so
            // other handlers of the window can run before the search ends.
            QCoreApplication::processEvents();
        }
        for (const QString &s : subcarpetas)
            busca(s);
    };
    busca(pustInicio);
    QApplication::restoreOverrideCursor();
}

// Searches for a file name that depends on the family and accepts the result only if there is
// exactly one match. None, or more than one, leaves the choice to the user. A family without a
// name skips the search and gets the same message.
void TfrmModLogInMetro::lblUbicarQZ9Click()
{
    QString nombre;
    switch (FSistPadre) {
    case fQZ: nombre = QStringLiteral("QzMant9.dat"); break;
    case fKEB: nombre = QStringLiteral("QzKebe.dat"); break;
    case fDWO: nombre = QStringLiteral("QzDwor"); break;
    default: break;
    }
    // The start folder can be set in the installation settings. If it is blank, the search covers
    // the user's home folder.
    QString raiz = TQZInstalacion::Texto(QStringLiteral("QZSoft/RaizBusqueda")).trimmed();
    if (raiz.isEmpty())
        raiz = QDir::homePath();
    QStringList hallados;
    if (!nombre.isEmpty())
        BuscaArchivo(raiz, nombre, hallados, 511);
    if (hallados.size() == 1) {
        // The match is the file itself, while the field wants its folder: "/opt/qz/QzMant9.dat"
        // gives "/opt/qz".
        const QString carpeta = QFileInfo(hallados.first()).absolutePath();
        if (ExisteQZ9(carpeta)) {
            editBtnRutaQZ9->setText(carpeta);
        } else {
            editBtnRutaQZ9->clear();
            AdvMessage(this, tr("No es una ruta válida de QZ9"), itError);
        }
        return;
    }
    editBtnRutaQZ9->setFocus();
    AdvMessage(this, tr("No fue posible ubicar la instalación del QZ9. \r\nIntente buscarla por su cuenta."), itError);
}

// Does the work of the Next button for the active migration page. True lets the wizard go on and
// false keeps it on the page, after a message where input is lacking. Pages not handled here give
// true.
bool TfrmModLogInMetro::SiguienteMigracion()
{
    QWidget *p = PaginaActiva();
    if (p == pagNoQZ9) {
        const QString carpeta = editBtnRutaQZ9->text().trimmed();
        if (carpeta.isEmpty()) {
            AdvMessage(this, tr("Debe indicar la ruta de instalación de QZ ver. 9 para continuar"), itInformation);
            return false;
        }
        // A typed path is tried by loading it, so the result of the load decides whether the
        // wizard advances.
        return CargaBasesQZ9(carpeta);
    }
    if (p == pagAbrirVarbo) {
        if (editBtnRutaVrb->text().isEmpty()) {
            AdvMessage(QCoreApplication::instance(),
                       tr("Debe especificar una ruta válida a la base de solicitudes que desea migrar."),
                       itInformation);
            return false;
        }
        CargaBaseVrb(editBtnRutaVrb->text());
        return true;
    }
    if (p == pagMigrarPre) {
        // Both branches set the filter, the group box and colNomBD1. Whatever one of them left
        // behind, even after the Firebird check failed, is replaced when the user presses Next
        // again with the other choice.
        if (rdBtnMigraSimpl->isChecked()) {
            FiltraAccesosQZ9(FILTRO_ACCESS, true);
            grdMigrar2DBLayoutView1Group1->hide();
            MuestraNomBD1(true);
            if (!VerificaFirebirdLocal()) {
                AdvMessage(this, tr("No es posible continuar con la opción simplificada."), itError);
                return false;
            }
            // CargaBaseVrb proposed MariaDB without a login, so the simplified choice rewrites the
            // target as the local Firebird. The loop leaves the dataset past its last record, and
            // RefrescaMigracion then returns to the first.
            if (FSistPadre == fVrbQZ && cdsAccesosQZ9) {
                for (cdsAccesosQZ9->First(); !cdsAccesosQZ9->Eof(); cdsAccesosQZ9->Next()) {
                    cdsAccesosQZ9->AsignaValor(QStringLiteral("ProvQZ10"), qint64(INT_PRV_BD_FIREBI));
                    cdsAccesosQZ9->AsignaValor(QStringLiteral("NomServidor"), QStringLiteral("127.0.0.1"));
                    cdsAccesosQZ9->AsignaValor(QStringLiteral("UsuarioBD"), QStringLiteral("SYSDBA"));
                    cdsAccesosQZ9->AsignaValor(QStringLiteral("PwdBD"), ContraseniaSYSDBA());
                }
                RefrescaMigracion();
            }
        } else {
            FiltraAccesosQZ9(QString(), false);
            grdMigrar2DBLayoutView1Group1->show();
            MuestraNomBD1(false);
        }
        return true;
    }
    if (p == pagMigrar) {
        grdMigrar->setEnabled(false);
        // Saved before the filter is narrowed to the ticked rows, so that RestauraFiltroMigrar can
        // bring the full selection back.
        FustFiltroPrevioMigrar = FustFiltroQZ9;
        FbolFiltradoPrevioMigrar = FbolFiltradoQZ9;
        // After the simplified choice this gives "(ProvQZ9 = 3) AND (Migrar = 1)", and after the
        // advanced one "Migrar = 1". The target data page then steps through the ticked databases
        // only.
        FiltraAccesosQZ9(FustFiltroQZ9.isEmpty() ? QStringLiteral("Migrar = 1")
                                                 : FustFiltroQZ9 + QStringLiteral(" AND (Migrar = 1)"),
                         true);
        grdMigrar->setEnabled(true);
        // Tested after filtering, so an empty list here means that nothing was ticked. The earlier
        // filter is then put back, or the user would face an empty grid with nothing to tick.
        if (!cdsAccesosQZ9 || cdsAccesosQZ9->IsEmpty()) {
            AdvMessage(this, tr("Debe seleccionar al menos una base de QZ9 para migrar"), itInformation);
            if (rdBtnMigraSimpl->isChecked())
                FiltraAccesosQZ9(FILTRO_ACCESS, true);
            else
                FiltraAccesosQZ9(FustFiltroPrevioMigrar, false);
            return false;
        }
        // Clears what an earlier run may have left before the target data page opens. From there
        // the user goes on with Finalizar in place of Siguiente.
        bolInterumpeFaltaInfo = false;
        intCicloExtMigra = 0;
        lstArchivosLog.clear();
        btnFinalizar->show();
        btnSiguiente->hide();
        colProgreso1->hide();
        return true;
    }
    return true;
}
