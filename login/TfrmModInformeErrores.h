#pragma once
#include <QStringList>
#include <memory>
#include "TmodAceptaCancela.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class TQZDataSet;

// The rows of a migration run that failed or were skipped, each with its log on demand. Close only.
class TfrmModInformeErrores : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    explicit TfrmModInformeErrores(QWidget *pPropietario = nullptr);
    ~TfrmModInformeErrores() override;

    QLabel *Label1;
    QTableWidget *grdErrores; // colBdQZ9, colBdQZ10, colDetallesError
    QPlainTextEdit *Memo1;
    // The migration list's rows whose Progreso is below 0 (BaseQZ9, BaseQZ10, Estatus,
    // posArreglo and, when the list has it, ArchivoLog).
    std::unique_ptr<TQZDataSet> cdsErrores;
    // The run's logs in processing order: the log of a row without ArchivoLog is at its posArreglo.
    QStringList lstArchivosLog;

    void CargaErrores(const TQZDataSet &pMigracion);
    // The details button of that row (0-based among the failed rows).
    void colDetallesErrorClick(int pintFila);
    static constexpr int INT_ALTO_CERRADO = 294;
    static constexpr int INT_ALTO_ABIERTO = 450;

protected:
    void AsignaTextos() override { FTextos.Retraduce(); }
    void showEvent(QShowEvent *pEvento) override;

private:
    void LlenaRejilla();
    QString ArchivoDeFila() const;
    TTextosTraducibles FTextos{"TfrmModInformeErrores"};
};
