#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>
#include "QZDateTime.h"
#include "modDatos.h"

class TQZDataSet;

// Statements over the holidays (CAT_FESTIVO), the out-of-service periods
// (EQU_FUERA_SERV), the reading history (LECTURA) and the current readings
// (EQU_LECT) of the main schema. Nothing is written.
//
// A reader is valid until the next statement on the same connection module.
// Readers come back as none with the reason in pustError when the statement
// cannot be built or run, else with the text the module's SelecSQL left (empty).
// Without frmDatos the module works on frmModDatos; with neither, or without
// the main-schema catalogues, every call fails with a clear error.
class TdmSvrMtto : public QObject
{
    Q_OBJECT
public:
    explicit TdmSvrMtto(QObject *pOwner = nullptr);
    ~TdmSvrMtto() override;

    TfrmModDatos *frmDatos() const { return FfrmDatos; }
    void AsignafrmDatos(TfrmModDatos *pfrmDatos) { FfrmDatos = pfrmDatos; }

    // The equipment's periods, only those overlapping the range when both its dates are above 0.
    TDBXReaderPtr SelEquFueraServicio(qint64 pintIdEquipoLoc, TDateTime pdtRangoIni, TDateTime pdtRangoFin,
                                      const QString &pustOrder, QString &pustError);
    // -1: every equipment.
    TDBXReaderPtr SelFueraServ(qint64 pintIdEquipo, QString &pustError);
    // -1 leaves the equipment, unit, real mark or row limit out; a search date other
    // than the empty date takes the readings on or before its day (on or after with
    // pbBuscaSiguiente) and then ignores pintEsLectReal and pbLectFueraServ.
    TDBXReaderPtr SelHistorialLecturas(qint64 pintID_EQUIPO, qint64 pintID_CAT_PLAN_UNI, int pintEsLectReal,
                                       bool pbLectFueraServ, bool pbBuscaSiguiente, int pintTopN,
                                       TDateTime pdtFechaBusqueda, const QString &pustOrder, QString &pustError);
    // Whether the equipment is out of service on the date (-1: whether any period exists).
    bool FechaEnFueraServicio(qint64 pintIdEquLoc, TDateTime pdtFechaDesde, QString &pustError);
    // The date (a TDateTime as double) at which the equipment reached or reaches the
    // reading; the empty date as an integer when it has no reading; unassigned or as
    // far as it was set when pustError says why it failed.
    QVariant GetFechaDeXLectura(int Id_Equipment, int pintID_CAT_PLAN_UNI, int pLectura, int Average,
                                QString &pustError);
    // The current reading and its date; the empty date and -1 when there is none or on a failure.
    void getLecturaActual(qint64 pintID_EQUIPO, qint64 pintID_CAT_PLAN_UNI, TDateTime &pdtFechaLect,
                          qint64 &pintLect, QString &pustError);
    // -1: every holiday; ordered by date.
    TDBXReaderPtr SelCatFestivo(int pintIdFestivo, QString &pustError);

private:
    // The connection module of every statement; raises when there is none.
    TfrmModDatos &GetfrmDatosActivo() const;
    // Copies the reader into pcds (made when none, owned by the module); false, copying
    // nothing, when pustError is not empty.
    bool CargaReaderEnCds(TDBXReader *pReader, TQZDataSet *&pcds, const QString &pustError);
    // Empties the dataset of its rows and fields so that it can be filled again.
    void LimpiaCds(TQZDataSet *pcds);

    TfrmModDatos *FfrmDatos = nullptr;
    std::vector<std::unique_ptr<TQZDataSet>> FDataSets;
};
