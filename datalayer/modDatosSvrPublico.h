#pragma once
#include <QObject>
#include <QString>

class TfrmModDatos;
class TDBXTransaction;

// Folio counters (SIS_TABLA_FOLIOS rows) and a transaction kept for the caller.
// A module given as none means the default module frmModDatos.
class TdtmModDatosSvrPublico : public QObject
{
    Q_OBJECT
public:
    explicit TdtmModDatosSvrPublico(QObject *pOwner = nullptr) : QObject(pOwner) {}

    // The next id of the counter row, not written. Raises EQZError when it is out of range.
    qint64 ConsultaIdFolio(const QString &pustNombreTabla, const QString &pustNomCampoId,
                           const QString &pustNomCampoFolAct, const QString &pustNomCampoFolMin,
                           const QString &pustNomCampoFolMax, const QString &pustNomCampoFolIni, int pintIdSisTabla,
                           TfrmModDatos *pFrmDatos = nullptr);
    // Takes the next id inside the caller's transaction: the counter row is advanced by
    // one conditional update, so two sessions never get the same id. Raises EQZError.
    qint64 GetIdFolio(const QString &pustNombreTabla, const QString &pustNomCampoId, const QString &pustNomCampoFolAct,
                      const QString &pustNomCampoFolMin, const QString &pustNomCampoFolMax,
                      const QString &pustNomCampoFolIni, int pintIdSisTabla, TfrmModDatos *pFrmDatos = nullptr);

    void IniciaTransaccion(TfrmModDatos *pFrmDatos = nullptr);
    void TerminaTransaccion(bool pbolCommit, TfrmModDatos *pFrmDatos = nullptr);

    TDBXTransaction *dbxTranActual = nullptr;
};
