/*
 * Lists the rows of a migration run whose progress is negative and shows the log of one row at a
 * time below the grid. CargaErrores has to run before the dialog is shown, or the grid stays
 * empty. Whether a row is open lives in the Estatus field of the cloned dataset: a button press
 * changes that field, rebuilds the grid from it and resizes the window. Rows count from 0 in the
 * grid and from 1 in the dataset.
 */
#include "TfrmModInformeErrores.h"
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include "QZDataSet.h"

namespace {
// Values this dialog writes to Estatus. LlenaRejilla takes anything other than INT_MOSTRADO as
// hidden.
constexpr int INT_OCULTO = -1;
constexpr int INT_MOSTRADO = -2;
} // namespace

TfrmModInformeErrores::TfrmModInformeErrores(QWidget *pPropietario) : TfrmModDialAceptaCancela(pPropietario)
{
    setObjectName(QStringLiteral("frmModInformeErrores"));
    AsignaActivarSoloCerrar(true);
    setFixedSize(640, INT_ALTO_CERRADO);
    auto *cuerpo = new QVBoxLayout(pnlCentral);
    cuerpo->setContentsMargins(10, 10, 10, 10);
    Label1 = FTextos.Fija(new QLabel(pnlCentral), "text", QT_TR_NOOP("Informe de errores:"));
    Label1->setObjectName(QStringLiteral("Label1"));
    grdErrores = new QTableWidget(0, 3, pnlCentral);
    grdErrores->setObjectName(QStringLiteral("grdErrores"));
    grdErrores->setHorizontalHeaderLabels(
        {tr("Nombre del acceso QZ ver. 9"), tr("Nombre del acceso QZ ver. 10"), tr("Detalles del error")});
    grdErrores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErrores->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdErrores->horizontalHeader()->setStretchLastSection(true);
    grdErrores->verticalHeader()->hide();
    Memo1 = new QPlainTextEdit(pnlCentral);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->hide();
    cuerpo->addWidget(Label1);
    cuerpo->addWidget(grdErrores);
    cuerpo->addWidget(Memo1);
}

TfrmModInformeErrores::~TfrmModInformeErrores() = default;

void TfrmModInformeErrores::CargaErrores(const TQZDataSet &pMigracion)
{
    // The filter goes on a clone owned by this dialog, as pMigracion is const. A row with Progreso
    // -1 stays; one with 0 or 100 is left out.
    cdsErrores = pMigracion.Clona();
    cdsErrores->AsignaFiltro([](const TQZDataSet &d) { return d.Valor(QStringLiteral("Progreso")).toDouble() < 0; });
    cdsErrores->First();
}

void TfrmModInformeErrores::showEvent(QShowEvent *pEvento)
{
    // Estatus arrives with whatever the migration list held, so it is reset and each button starts
    // with the caption that offers the details.
    if (cdsErrores) {
        for (cdsErrores->First(); !cdsErrores->Eof(); cdsErrores->Next())
            cdsErrores->AsignaValor(QStringLiteral("Estatus"), INT_OCULTO);
        cdsErrores->First();
    }
    LlenaRejilla();
    TfrmModDialAceptaCancela::showEvent(pEvento);
}

void TfrmModInformeErrores::LlenaRejilla()
{
    grdErrores->setRowCount(0);
    if (!cdsErrores)
        return;
    // The loop moves the cursor, so its record number is kept here and put back at the end, unless
    // it is 0 or less.
    const int actual = cdsErrores->RecNo();
    int fila = 0;
    for (cdsErrores->First(); !cdsErrores->Eof(); cdsErrores->Next(), ++fila) {
        grdErrores->insertRow(fila);
        grdErrores->setItem(fila, 0, new QTableWidgetItem(cdsErrores->Valor(QStringLiteral("BaseQZ9")).toString()));
        grdErrores->setItem(fila, 1, new QTableWidgetItem(cdsErrores->Valor(QStringLiteral("BaseQZ10")).toString()));
        const bool mostrado = cdsErrores->Valor(QStringLiteral("Estatus")).toInt() == INT_MOSTRADO;
        auto *boton = new QPushButton(mostrado ? tr("Ocultar detalles") : tr("Mostrar detalles"), grdErrores);
        boton->setObjectName(QStringLiteral("colDetallesError%1").arg(fila));
        // Each button keeps the number of its row. Grid row 0 is record 1 of the filtered dataset,
        // and colDetallesErrorClick relies on that order.
        connect(boton, &QPushButton::clicked, this, [this, fila] { colDetallesErrorClick(fila); });
        grdErrores->setCellWidget(fila, 2, boton);
    }
    if (actual > 0)
        cdsErrores->AsignaRecNo(actual);
}

// Works on the current record, so the caller must position cdsErrores first. With three logs, a
// posArreglo of 0 to 2 gives a path; 3, -1 or a value that is no number gives an empty string.
QString TfrmModInformeErrores::ArchivoDeFila() const
{
    if (cdsErrores->IndiceCampo(QStringLiteral("ArchivoLog")) >= 0)
        return cdsErrores->Valor(QStringLiteral("ArchivoLog")).toString();
    bool ok = false;
    const int pos = cdsErrores->Valor(QStringLiteral("posArreglo")).toInt(&ok);
    return ok && pos >= 0 && pos < lstArchivosLog.size() ? lstArchivosLog[pos] : QString();
}

void TfrmModInformeErrores::colDetallesErrorClick(int pintFila)
{
    if (!cdsErrores || pintFila < 0 || pintFila >= cdsErrores->RecordCount())
        return;
    cdsErrores->AsignaRecNo(pintFila + 1);
    // Read before the loop below closes all rows: pressing the button of an open row gives false
    // here and so closes it.
    const bool mostrar = cdsErrores->Valor(QStringLiteral("Estatus")).toInt() != INT_MOSTRADO;
    if (mostrar) {
        const QString archivo = ArchivoDeFila();
        QFile f(archivo);
        if (!archivo.isEmpty() && f.open(QIODevice::ReadOnly))
            Memo1->setPlainText(QString::fromUtf8(f.readAll()));
        else
            Memo1->setPlainText(tr("No hay bitácora para esta base de datos."));
        Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    }
    // At most one log is open. All rows are closed, and then the cursor, left at the end by the
    // loop, must return to the pressed row before its state is written.
    for (cdsErrores->First(); !cdsErrores->Eof(); cdsErrores->Next())
        cdsErrores->AsignaValor(QStringLiteral("Estatus"), INT_OCULTO);
    cdsErrores->AsignaRecNo(pintFila + 1);
    cdsErrores->AsignaValor(QStringLiteral("Estatus"), mostrar ? INT_MOSTRADO : INT_OCULTO);
    Memo1->setVisible(mostrar);
    setFixedHeight(mostrar ? INT_ALTO_ABIERTO : INT_ALTO_CERRADO);
    LlenaRejilla();
    grdErrores->selectRow(pintFila);
}
