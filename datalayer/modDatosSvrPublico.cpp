#include "modDatosSvrPublico.h"
#include "QZError.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDialectoSQL.h"

namespace {
TfrmModDatos &Modulo(TfrmModDatos *pFrmDatos)
{
    TfrmModDatos *m = pFrmDatos ? pFrmDatos : frmModDatos;
    if (!m)
        throw EQZError(QObject::tr("No hay una conexión abierta con la base de datos."));
    return *m;
}

QString TextoInvalido() { return QObject::tr("El valor del identificador de la tabla es un valor inválido."); }

qint64 Entero(const QVariant &pValor, const QString &pustCampo)
{
    bool ok = false;
    const QString texto = pValor.toString().trimmed();
    qint64 n = texto.toLongLong(&ok);
    if (!ok) {
        // NUMERIC columns may come back as a double with no fraction.
        const double d = texto.toDouble(&ok);
        ok = ok && d == double(qint64(d));
        n = qint64(d);
    }
    if (!ok || pValor.isNull() || !pValor.isValid())
        throw EQZError(QObject::tr("'%1' no es un valor entero válido (%2).").arg(texto, pustCampo));
    return n;
}

QString Condicion(const QString &pustNomCampoId, int pintIdSisTabla)
{
    return FormatoSQL(QStringLiteral("WHERE %s = %d"), {pustNomCampoId, QString::number(pintIdSisTabla)});
}
} // namespace

qint64 TdtmModDatosSvrPublico::ConsultaIdFolio(const QString &pustNombreTabla, const QString &pustNomCampoId,
                                               const QString &pustNomCampoFolAct, const QString &pustNomCampoFolMin,
                                               const QString &pustNomCampoFolMax, const QString &pustNomCampoFolIni,
                                               int pintIdSisTabla, TfrmModDatos *pFrmDatos)
{
    TfrmModDatos &m = Modulo(pFrmDatos);
    QString error;
    TDBXReaderPtr r =
        m.SelecSQL(SQLSelect(pustNombreTabla, Condicion(pustNomCampoId, pintIdSisTabla), {}), error);
    if (!error.isEmpty())
        throw EQZError(error);
    if (!r || !r->Next())
        throw EQZError(TextoInvalido());
    const qint64 actual = Entero(r->Valor(pustNomCampoFolAct), pustNomCampoFolAct);
    const qint64 minimo = Entero(r->Valor(pustNomCampoFolMin), pustNomCampoFolMin);
    const qint64 maximo = Entero(r->Valor(pustNomCampoFolMax), pustNomCampoFolMax);
    const qint64 inicial = Entero(r->Valor(pustNomCampoFolIni), pustNomCampoFolIni);
    const qint64 siguiente = actual + 1;
    if (maximo < siguiente || minimo > siguiente || inicial > siguiente || siguiente < 0)
        throw EQZError(TextoInvalido());
    return siguiente;
}

qint64 TdtmModDatosSvrPublico::GetIdFolio(const QString &pustNombreTabla, const QString &pustNomCampoId,
                                          const QString &pustNomCampoFolAct, const QString &pustNomCampoFolMin,
                                          const QString &pustNomCampoFolMax, const QString &pustNomCampoFolIni,
                                          int pintIdSisTabla, TfrmModDatos *pFrmDatos)
{
    TfrmModDatos &m = Modulo(pFrmDatos);
    const auto consulta = [&] {
        return ConsultaIdFolio(pustNombreTabla, pustNomCampoId, pustNomCampoFolAct, pustNomCampoFolMin,
                               pustNomCampoFolMax, pustNomCampoFolIni, pintIdSisTabla, &m);
    };
    // One update advances the row only while the next value stays in its bounds; it
    // locks the row until the caller's transaction ends, so no two sessions share an id.
    const QString siguiente = pustNomCampoFolAct + QStringLiteral(" + 1");
    const QString condicion =
        Condicion(pustNomCampoId, pintIdSisTabla)
        + FormatoSQL(QStringLiteral(" AND %s <= %s AND %s >= %s AND %s >= %s"),
                     {siguiente, pustNomCampoFolMax, siguiente, pustNomCampoFolMin, siguiente, pustNomCampoFolIni});
    if (m.SentenciasNativas()) {
        // Firebird gives the new value back in the same statement; no row back, or a null, is no update.
        const TFilasLector filas = m.LeeFilas(
            SQLUpdate(pustNombreTabla, condicion, {pustNomCampoFolAct + QStringLiteral(" = ") + pustNomCampoFolAct
                                                   + QStringLiteral(" + ?")})
                + QStringLiteral(" RETURNING ") + pustNomCampoFolAct,
            {qint64(1)});
        if (filas.Filas.size() == 1 && !filas.Filas.at(0).value(0).isNull())
            return Entero(filas.Filas.at(0).at(0), pustNomCampoFolAct);
        // The row is missing or at its bounds: the read says which.
        consulta();
        throw EQZError(TextoInvalido());
    }
    consulta();
    const QString sql =
        SQLUpdate(pustNombreTabla, condicion, {SQLSetUpdate(pustNomCampoFolAct, pustNomCampoFolAct, QStringLiteral("+"))});
    QString error;
    if (!m.EjecutaSQL(sql, error, TArrValoresTiposDatos{{qint64(1), ftFMTBcd}}))
        throw EQZError(error);
    if (m.FilasAfectadas() != 1)
        throw EQZError(TextoInvalido());
    TDBXReaderPtr r = m.SelecSQL(
        FormatoSQL(QStringLiteral("SELECT %s FROM %s %s"),
                   {pustNomCampoFolAct, pustNombreTabla, Condicion(pustNomCampoId, pintIdSisTabla)}),
        error);
    if (!error.isEmpty())
        throw EQZError(error);
    if (!r || !r->Next())
        throw EQZError(TextoInvalido());
    return Entero(r->Valor(0), pustNomCampoFolAct);
}

void TdtmModDatosSvrPublico::IniciaTransaccion(TfrmModDatos *pFrmDatos)
{
    dbxTranActual = Modulo(pFrmDatos).IniciaTransaccion();
}

void TdtmModDatosSvrPublico::TerminaTransaccion(bool pbolCommit, TfrmModDatos *pFrmDatos)
{
    Modulo(pFrmDatos).TerminaTransaccion(dbxTranActual, pbolCommit);
}
