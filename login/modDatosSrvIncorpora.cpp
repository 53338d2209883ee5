/*
 * Runs the SQL of the export and import engine over one connection module, FfrmDatos, which
 * ActivaConexion has to open before queries, writes and transactions can work. Reads come back as
 * a filled or opened dataset; writes build their statement from names and hand the values over
 * apart, as parameters. The folio methods first ask NombresFolios for the table and column names
 * of the family, so TipoPadre and the global catalogues must be set by then. At most one
 * transaction is held at a time, in FDBXTransaccion.
 */
#include "modDatosSrvIncorpora.h"
#include <QCoreApplication>
#include "QZDataSet.h"
#include "QZError.h"
#include "TDBXClientDataSetReader.h"
#include "grFuncSQL.h"
#include "modConstKEB.h"
#include "modDatos.h"
#include "modDatosSvrPublico.h"
#include "modDialectoSQL.h"
#include "modPublicTab.h"

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("TdatmodDatosSrvIncorpora", pTexto); }
} // namespace

TdatmodDatosSrvIncorpora::TdatmodDatosSrvIncorpora(QObject *pOwner)
    : QObject(pOwner), FfrmDatos(new TfrmModDatos(this)), FsvrPublico(new TdtmModDatosSvrPublico(this))
{
}

TdatmodDatosSrvIncorpora::~TdatmodDatosSrvIncorpora()
{
    // A transaction still open here is rolled back. This body runs before the QObject base deletes
    // any children, so FfrmDatos can still take the call.
    if (FDBXTransaccion)
        FinalizaTransaccion(false);
}

bool TdatmodDatosSrvIncorpora::ActivaConexion(const TDatConxBD &pDatConxBD, QString &pustError)
{
    pustError.clear();
    return FfrmDatos->AbreConx(pDatConxBD.ustNombreServidor, pDatConxBD.ustNombreBaseDatos, pDatConxBD.ustUsuarioBD,
                               pDatConxBD.ustContraseniaBD, pDatConxBD.intProveBaseDatos, pustError);
}

bool TdatmodDatosSrvIncorpora::ConsultaDataSet(const QString &pustSQL, TQZDataSet *&pDataSet, QString &pustError)
{
    pustError.clear();
    // Created before the query runs, so after a failure the caller still holds a dataset it has to
    // release.
    if (!pDataSet)
        pDataSet = new TQZDataSet();
    QZCapturaError(pustError, [&] {
        QString error;
        TDBXReaderPtr r = FfrmDatos->SelecSQL(pustSQL, error);
        // Raising is how the reader's error reaches pustError: QZCapturaError receives it, and the
        // empty text tested below is the sign of success.
        if (!r)
            throw EQZError(error);
        TDBXClientDataSetReader::CopyReaderToClientDataSet(*r, *pDataSet);
    });
    return pustError.isEmpty();
}

TSQLDataSet *TdatmodDatosSrvIncorpora::AbreDataSet(const QString &pustSQLQuery, QString &pustError)
{
    pustError.clear();
    TSQLDataSet *ds = FfrmDatos->CargaTab(pustSQLQuery, pustError, nullptr);
    if (!ds)
        return nullptr;
    // A dataset that fails to load or open is deleted here, so the caller gets either an open one
    // or null.
    if (!pustError.isEmpty() || !ds->Abre(pustError)) {
        delete ds;
        return nullptr;
    }
    return ds;
}

bool TdatmodDatosSrvIncorpora::ExisteTabla(const QString &pustTabla)
{
    try {
        // A failed lookup is answered like a missing table, so false does not prove that the table
        // is absent.
        return FfrmDatos->ExisteTabla(pustTabla);
    } catch (const EQZError &) {
        return false;
    }
}

QList<TColumnaDestino> TdatmodDatosSrvIncorpora::ColumnasDestino(const QString &pustTabla, const QStringList &pCampos)
{
    // All names pass the syntax test before the table's columns are read. With {"A", "B C"} the
    // error is about "B C" even if the table has no column A. The message quotes at most 20
    // characters of the bad name.
    for (const QString &c : pCampos)
        if (!EsIdentificadorSQL(c))
            throw EQZError(Tr("La columna \"%1\" de la tabla %2 no es un nombre válido.").arg(c.left(20), pustTabla));
    const QList<TColumnaDestino> columnas = LeeColumnasDestino(*FfrmDatos, pustTabla);
    for (const QString &c : pCampos)
        if (!BuscaColumnaDestino(columnas, c))
            throw EQZError(Tr("La tabla %1 de la base de datos no tiene la columna %2.").arg(pustTabla, c));
    return columnas;
}

bool TdatmodDatosSrvIncorpora::InsertaRegistro(const QString &pustTabla, const QStringList &pListCampos,
                                               const TArrValoresTiposDatos &pvalCampos, QString &pustError)
{
    pustError.clear();
    QZCapturaError(pustError, [&] {
        QString error;
        // The values must match the placeholders that SQLInsert makes from pListCampos, so both
        // lists have to describe the same columns.
        if (!FfrmDatos->EjecutaSQL(SQLInsert(pustTabla, pListCampos), error, pvalCampos))
            throw EQZError(error);
    });
    return pustError.isEmpty();
}

bool TdatmodDatosSrvIncorpora::ActualizaRegistro(const QString &pustTabla, const QString &pustWhere,
                                                 const QStringList &pListCampos,
                                                 const TArrValoresTiposDatos &pvalCampos, QString &pustError)
{
    pustError.clear();
    QZCapturaError(pustError, [&] {
        QString error;
        if (!FfrmDatos->EjecutaSQL(SQLUpdate(pustTabla, pustWhere, pListCampos), error, pvalCampos))
            throw EQZError(error);
    });
    return pustError.isEmpty();
}

bool TdatmodDatosSrvIncorpora::NombresFolios(QString &pustTabla, QString &pustId, QString &pustActual,
                                             QString &pustMinimo, QString &pustMaximo, QString &pustInicial,
                                             QString &pustNombre) const
{
    // The names come from the catalogue of the family, and fKEB and fDWO share one. A catalogue
    // that has not been created counts as a family without folios: the result is false and the
    // output strings stay as they were.
    if (TipoPadre == fQZ && gTablasQZ && gCamposQZ) {
        using C = TCamposQZ;
        pustTabla = gTablasQZ->GetNombreTablas(TTablasQZ::SIS_TABLA_FOLIOS);
        pustId = gCamposQZ->GetNombreCampos(C::ID_SIS_TABLA_FOLIOS);
        pustActual = gCamposQZ->GetNombreCampos(C::ACTUAL_TABLA_FOLIOS);
        pustMinimo = gCamposQZ->GetNombreCampos(C::MINIMO_TABLA_FOLIOS);
        pustMaximo = gCamposQZ->GetNombreCampos(C::MAXIMO_TABLA_FOLIOS);
        pustInicial = gCamposQZ->GetNombreCampos(C::INICIAL_TABLA_FOLIOS);
        pustNombre = gCamposQZ->GetNombreCampos(C::NOMBRE_TAB_SIS_TABLA_FOLIOS);
        return true;
    }
    if ((TipoPadre == fKEB || TipoPadre == fDWO) && gTablasKeb && gCamposKeb) {
        using C = TCamposKeb;
        pustTabla = gTablasKeb->GetNombreTablas(TTablasKeb::SIS_TABLA_FOLIOS);
        pustId = gCamposKeb->GetNombreCampos(C::ID_SIS_TABLA_FOLIOS);
        pustActual = gCamposKeb->GetNombreCampos(C::ACTUAL_TABLA_FOLIOS);
        pustMinimo = gCamposKeb->GetNombreCampos(C::MINIMO_TABLA_FOLIOS);
        pustMaximo = gCamposKeb->GetNombreCampos(C::MAXIMO_TABLA_FOLIOS);
        pustInicial = gCamposKeb->GetNombreCampos(C::INICIAL_TABLA_FOLIOS);
        pustNombre = gCamposKeb->GetNombreCampos(C::NOMBRE_TAB_SIS_TABLA_FOLIOS);
        return true;
    }
    return false;
}

qint64 TdatmodDatosSrvIncorpora::ConsultaFolio(int pintIdSisTabla)
{
    QString tabla, id, actual, minimo, maximo, inicial, nombre;
    // The id is tested first, so 0 or a negative one never reaches the folio service.
    if (pintIdSisTabla <= 0 || !NombresFolios(tabla, id, actual, minimo, maximo, inicial, nombre))
        return 0;
    return FsvrPublico->GetIdFolio(tabla, id, actual, minimo, maximo, inicial, pintIdSisTabla, FfrmDatos);
}

qint64 TdatmodDatosSrvIncorpora::GetIdTablaFolios(const QString &pustNombreTablaFolios, QString &pustError)
{
    pustError.clear();
    QString tabla, id, actual, minimo, maximo, inicial, nombre;
    if (!NombresFolios(tabla, id, actual, minimo, maximo, inicial, nombre)) {
        pustError = Tr("El valor solicitado para la tabla no existe.");
        return 0;
    }
    // Finds the row by its name column and reads its id. A value that is not a number converts to
    // 0, which the test below reports as not found.
    const qint64 valor =
        FfrmDatos->GetValor(tabla, id, QStringLiteral("WHERE %1 = %2").arg(nombre, QuotedStr(pustNombreTablaFolios)))
            .toLongLong();
    if (valor < 1)
        pustError = Tr("El valor solicitado para la tabla no existe.");
    return valor;
}

bool TdatmodDatosSrvIncorpora::ActualizaFolio(const QString &pustTabla, qint64 pintValorActual)
{
    QString tabla, id, actual, minimo, maximo, inicial, nombre;
    // Having no folio to update is a success: a family without folios and a table outside the
    // catalogue both return true, and only failing SQL raises.
    if (!NombresFolios(tabla, id, actual, minimo, maximo, inicial, nombre))
        return true;
    // NombresFolios has just returned true, so the catalogue picked here is not null. The table's
    // position in it serves as the id of its folio row.
    const int indice = TipoPadre == fQZ ? gTablasQZ->EnIndice(pustTabla) : gTablasKeb->EnIndice(pustTabla);
    if (indice <= 0)
        return true;
    QString error;
    TArrValoresTiposDatos valores{{pintValorActual, ftLargeint}};
    // For index 7, with columns ID and ACT, the condition is "WHERE ID = 7" and the assignment
    // "ACT = :ACT", filled by the single value in valores.
    if (!FfrmDatos->EjecutaSQL(
            SQLUpdate(tabla, QStringLiteral("WHERE %1 = %2").arg(id).arg(indice), {actual + QStringLiteral(" = :") + actual}),
            error, valores))
        throw EQZError(error);
    return true;
}

void TdatmodDatosSrvIncorpora::IniciaTransaccion()
{
    // A second start keeps the open transaction; there is no nesting, so one FinalizaTransaccion
    // ends it for all callers.
    if (!FDBXTransaccion)
        FDBXTransaccion = FfrmDatos->IniciaTransaccion();
}

void TdatmodDatosSrvIncorpora::FinalizaTransaccion(bool pbCommit)
{
    // Without an open transaction this does nothing, so ending twice is harmless. The pointer is
    // cleared after a commit and a rollback alike, which lets the next IniciaTransaccion open a
    // new one.
    if (FDBXTransaccion)
        FfrmDatos->TerminaTransaccion(FDBXTransaccion, pbCommit);
    FDBXTransaccion = nullptr;
}
