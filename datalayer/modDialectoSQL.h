#pragma once
#include <QString>
#include <QStringList>
#include "QZDateTime.h"

// The one quoting routine: the text in single quotes, quotes inside doubled.
QString QuotedStr(const QString &pustTexto);

// Fills "%s" and "%d" of the template in order, in one pass: an inserted text is
// never scanned again, so its own "%" signs stay as they are.
QString FormatoSQL(const QString &pustPlantilla, const QStringList &pArgs);

// Engine-specific fragments of a statement. Some routines decide by the engine
// code, the others by the connection name ("cnxMSQLSvr", "cnxOracle",
// "cnxFireBird", "cnxMariaDB", "cnxMySQL"; anything else is "other").
class TDialectoSQL
{
public:
    TDialectoSQL(int pintCveProveedor, QString pustNombreCnx)
        : FintCveProveedor(pintCveProveedor), FustCnx(std::move(pustNombreCnx))
    {
    }

    QString SQLFecha(TDateTime pfecha) const;
    QString SQLFechaHrMinSS(TDateTime pfecha) const;
    QString SQLUpper(const QString &pstrNomCampo) const;
    QString UnionConBlob(const QString &pustSQL1, const QString &pustSQL2) const;
    QString TopSelect(int pintTopN, int pintCveProveedor, const QString &ustSQLFinal) const;
    static QString SQLRecuperarTablas(int pIntProveedor);
    QString AgregaDiasAFechas(const QString &pustCampoFecha, qint16 pintNumDias) const;
    // Raises EQZError when a date text does not parse.
    QString DiasEntreFechas(const QString &pustFechaInicio, const QString &pustFechaFin, bool pbInicioEsCampo,
                            bool pbFinEsCampo) const;
    // pustFecha as text is month/day/year ("03/25/2024"); raises EQZError when it does not parse.
    QString ToFechaCampoOValor(const QString &pustFecha, bool pbEsCampo) const;
    QString ToCharSQLCampo(const QString &pstrNomCampo, int pLongCadena) const;
    QString CastSQLStr(const QString &pustText, int pintLongString) const;
    QString CastSQLDecimal(const QString &pustText, int pintLongString, int pintPresision) const;
    QString CastSQLBlob(const QString &pustVal) const;
    QString ConcatenaSQLStr(const QStringList &pCadenas) const;
    QString IsNullSQLStr(const QString &pustNombreCampo, const QString &pustValorDefault) const;
    QString llenaConCeros(const QString &pustCampo, qint16 intNumCeros) const;
    // A SELECT of one table that takes the engine's row lock on the rows it reads,
    // held until the transaction ends (no lock on other engines).
    QString SelectBloqueo(const QString &pustCampos, const QString &pustTabla, const QString &pustCondicion) const;
    static QString ComodinLike() { return QStringLiteral("%"); }

private:
    bool EsMy() const;
    bool EsCnx(const char *pNombre) const;

    int FintCveProveedor;
    QString FustCnx;
};
