#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include "grConst.h"
#include "modDatosTipos.h"
#include "modValorColumna.h"

class TDBXTransaction;
class TQZDataSet;
class TSQLDataSet;
class TdtmModDatosSvrPublico;
class TfrmModDatos;

// The database side of the export and import engine, on a connection module of its own.
class TdatmodDatosSrvIncorpora : public QObject
{
    Q_OBJECT
public:
    explicit TdatmodDatosSrvIncorpora(QObject *pOwner = nullptr);
    ~TdatmodDatosSrvIncorpora() override;

    TTipoPadre TipoPadre = fQZ;
    TfrmModDatos *frmDatos() const { return FfrmDatos; }

    bool ActivaConexion(const TDatConxBD &pDatConxBD, QString &pustError);
    // Creates the dataset when none is given; its rows replace what it held.
    bool ConsultaDataSet(const QString &pustSQL, TQZDataSet *&pDataSet, QString &pustError);
    // Opened; the caller owns it. None with the error text.
    TSQLDataSet *AbreDataSet(const QString &pustSQLQuery, QString &pustError);
    bool ExisteTabla(const QString &pustTabla);
    // The target's columns of the table, once each of pCampos is found a plain name and one of
    // them; raises EQZError naming the first that is not.
    QList<TColumnaDestino> ColumnasDestino(const QString &pustTabla, const QStringList &pCampos);
    bool InsertaRegistro(const QString &pustTabla, const QStringList &pListCampos,
                         const TArrValoresTiposDatos &pvalCampos, QString &pustError);
    // pListCampos: "COLUMN = :COLUMN" items.
    bool ActualizaRegistro(const QString &pustTabla, const QString &pustWhere, const QStringList &pListCampos,
                           const TArrValoresTiposDatos &pvalCampos, QString &pustError);
    // The next id of that folio row; 0 for an id of 0 or below or a family without folios.
    // Raises EQZError when the row is out of range.
    qint64 ConsultaFolio(int pintIdSisTabla);
    qint64 GetIdTablaFolios(const QString &pustNombreTablaFolios, QString &pustError);
    // Raises EQZError.
    bool ActualizaFolio(const QString &pustTabla, qint64 pintValorActual);
    void IniciaTransaccion();
    void FinalizaTransaccion(bool pbCommit);
    bool EnTransaccion() const { return FDBXTransaccion != nullptr; }

private:
    // Names of the folio table of the family; false for a family without them.
    bool NombresFolios(QString &pustTabla, QString &pustId, QString &pustActual, QString &pustMinimo,
                       QString &pustMaximo, QString &pustInicial, QString &pustNombre) const;

    TfrmModDatos *FfrmDatos;
    TdtmModDatosSvrPublico *FsvrPublico;
    TDBXTransaction *FDBXTransaccion = nullptr;
};
