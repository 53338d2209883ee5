// Document folio counters of a warehouse (FOLIOS_DOCTO_ALMACEN) and the GENERAL options.
#include <QStringList>
#include <algorithm>
#include <optional>
#include "QZError.h"
#include "grFuncGral.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDatosSvrKEBComun.h"
#include "modDatosSvrKEBComun_p.h"

using namespace KebComun;

namespace {
// Also the last of the types 1 to 4 that InsertaFoliosInv creates.
constexpr int TIPO_FOLIO_VALES = 4;

QString TextoSinFolios() { return Tr("No existen folios de documentos para el almacén."); }

// The open rows of a document type, or of a type and warehouse when one is given.
QString CondicionFolios(int pintSisTipoFolio, std::optional<int> pintIdAlmacen)
{
    // The test is for an absent value, not for zero: warehouse 0 would still be filtered on.
    // Without a warehouse the condition spans all of them, as the shared numbering needs.
    if (!pintIdAlmacen)
        return FormatoSQL(QStringLiteral("WHERE %s=%d AND %s IS NULL"),
                          {CampoKeb(C::ID_SIS_TIPOS_FOLIO), N(pintSisTipoFolio), CampoKeb(C::FF_FOLIOS_DOCTO_ALMACEN)});
    return FormatoSQL(QStringLiteral("WHERE %s=%d AND %s=%d AND %s IS NULL"),
                      {CampoKeb(C::ID_SIS_TIPOS_FOLIO), N(pintSisTipoFolio), CampoKeb(C::ID_CAT_ALMACENES),
                       N(*pintIdAlmacen), CampoKeb(C::FF_FOLIOS_DOCTO_ALMACEN)});
}
} // namespace

// Gives the highest current number among the open rows of a type, whatever the warehouse.
qint64 TdtmModDatosSvrKEBComun::FolioCompartido(int pintSisTipoFolio)
{
    QString error;
    TDBXReaderPtr r = Modulo().SelecSQL(FormatoSQL(QStringLiteral("SELECT MAX(%s) FROM %s %s"),
                                                   {CampoKeb(C::ACTUAL_FOLIOS_DOCTO_ALMACEN),
                                                    TablaKeb(T::FOLIOS_DOCTO_ALMACEN),
                                                    CondicionFolios(pintSisTipoFolio, std::nullopt)}),
                                        error);
    if (!error.isEmpty())
        throw EQZError(error);
    // MAX over no rows still returns one row, holding null, so the null test is what makes the
    // first warehouse start from 0.
    return r && r->Next() && !r->EsNulo(0) ? Entero(r->Valor(0)) : 0;
}

// Adds the counter row of one document type for a warehouse. In shared mode, if the open rows of
// the type stand at 120 and 95, the new row starts at 120 and the next folio is 121; with separate
// numbering it starts at 0 and the first folio is 1.
bool TdtmModDatosSvrKEBComun::InsertaFolioDocto(int pintSisTipoFolio, int pintIdAlmacen, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        // One numbering for all warehouses: a new warehouse carries on from the others.
        const qint64 actual = UsaDifFolMovto() ? 0 : FolioCompartido(pintSisTipoFolio);
        const QString sql = SQLInsert(TablaKeb(T::FOLIOS_DOCTO_ALMACEN), ColumnasKeb(T::FOLIOS_DOCTO_ALMACEN));
        // The values are matched to the columns by position, so their order must follow that of
        // ColumnasKeb. The fourth is the current number.
        const TArrValoresTiposDatos valores{
            Valor(ftInteger, pintSisTipoFolio),    Valor(ftInteger, pintIdAlmacen),
            Valor(ftLargeint, qint64(0)),          Valor(ftLargeint, actual),
            Valor(ftLargeint, qint64(99999)),      Valor(ftString, QStringLiteral("Null")),
            Valor(ftString, QStringLiteral("Null")), Valor(ftDateTime, FECHA_VACIA)};
        QString error;
        if (!Modulo().EjecutaSQL(sql, error, valores))
            throw EQZError(error);
    });
}

// Stops at the first type that fails, with its error in pustError. Nothing is undone here: rows
// already added for earlier types are left to the caller's transaction.
bool TdtmModDatosSvrKEBComun::InsertaFoliosInv(int pintIdAlmacen, QString &pustError)
{
    pustError.clear();
    for (int tipo = 1; tipo <= 4; ++tipo)
        if (!InsertaFolioDocto(tipo, pintIdAlmacen, pustError))
            return false;
    return true;
}

bool TdtmModDatosSvrKEBComun::InsertaFoliosInvValesQZ(int pintIdAlmacen, QString &pustError)
{
    return InsertaFolioDocto(TIPO_FOLIO_VALES, pintIdAlmacen, pustError);
}

// Works out the next folio and returns it as text, with the bare number in pintActFolio. It only
// reads the counter: the caller must store the number with ActualizaFolioDoctoAlmacen within the
// same transaction, or the next call will give the same folio again. Failures are thrown as
// EQZError.
QString TdtmModDatosSvrKEBComun::GetFolioDoctoAlmacen(int pintSisTipoFolio, int pintIdAlmacen, qint64 &pintActFolio)
{
    // Stays at -1 if anything below throws, so a caller never sees a number that was not granted.
    pintActFolio = -1;
    TfrmModDatos &m = Modulo();
    const QString campos = QStringList{CampoKeb(C::ACTUAL_FOLIOS_DOCTO_ALMACEN), CampoKeb(C::MIN_FOLIOS_DOCTO_ALMACEN),
                                       CampoKeb(C::MAX_FOLIOS_DOCTO_ALMACEN),
                                       CampoKeb(C::PREFIJO_FOLIOS_DOCTO_ALMACEN),
                                       CampoKeb(C::SUFIJO_FOLIOS_DOCTO_ALMACEN)}
                               .join(QStringLiteral(", "));
    // The rows stay locked until the caller's transaction ends, so that a second
    // session waits (or fails) instead of taking the same number. One numbering for
    // all warehouses locks every open row of the type and goes on from the highest.
    const bool compartido = !UsaDifFolMovto();
    // The warehouse column is selected only in shared mode, at index 5, after the five common
    // fields. Changing the order of campos means changing the indexes read below.
    const QString sql =
        m.Dialecto().SelectBloqueo(compartido ? campos + QStringLiteral(", ") + CampoKeb(C::ID_CAT_ALMACENES) : campos,
                                   TablaKeb(T::FOLIOS_DOCTO_ALMACEN),
                                   CondicionFolios(pintSisTipoFolio, compartido ? std::nullopt
                                                                                : std::optional<int>(pintIdAlmacen)));
    QString error;
    TDBXReaderPtr r = m.SelecSQL(sql, error);
    if (!error.isEmpty())
        throw EQZError(error);
    if (!r)
        throw EQZError(TextoSinFolios());
    const TFilasLector filas = LeeFilasLector(*r);
    // Points into filas, which must stay alive and unchanged while propia is used.
    const QVariantList *propia = nullptr;
    qint64 actual = 0;
    // In shared mode the number comes from the highest row, while limits, prefix and suffix come
    // from the warehouse's own row. With open rows at 120 and 95, the warehouse at 95 gets 121.
    for (const QVariantList &f : filas.Filas) {
        actual = std::max(actual, Entero(f.value(0)));
        if (!compartido || Entero(f.value(5)) == pintIdAlmacen)
            propia = &f;
    }
    // Other warehouses having open rows is not enough: without its own row a warehouse has no
    // limits or prefix to use.
    if (!propia)
        throw EQZError(TextoSinFolios());
    // With separate numbering the number must come from the same row as the limits, not from the
    // maximum gathered in the loop.
    if (!compartido)
        actual = Entero(propia->value(0));
    const qint64 minimo = Entero(propia->value(1));
    const qint64 maximo = Entero(propia->value(2));
    const QString prefijo = propia->value(3).toString();
    const QString sufijo = propia->value(4).toString();
    const qint64 siguiente = actual + 1;
    const QString reinicie = QLatin1Char('\n') + Tr("Reinicie el foliador de este tipo de documento.");
    // The maximum itself is still allowed: with 99999, a current number of 99998 passes and 99999
    // is refused.
    if (siguiente > maximo)
        throw EQZError(Tr("El folio del documento es mayor a %1 que es el valor máximo indicado para este tipo de "
                          "documento.")
                           .arg(maximo)
                       + reinicie);
    if (siguiente < minimo)
        throw EQZError(Tr("El folio del documento es menor a %1 que es el valor mínimo indicado para este tipo de "
                          "documento.")
                           .arg(minimo)
                       + reinicie);
    QString numero;
    // The width is the digit count of the maximum, so with 99999 the number 121 becomes 00121
    // before the prefix and suffix are added.
    RellenaCadena(N(siguiente), QStringLiteral("0"), int(N(maximo).size()), lrIzquierda, numero);
    pintActFolio = siguiente;
    return prefijo + numero + sufijo;
}

// Like GetFolioDoctoAlmacen for the vales type, but creates the warehouse's counter row when it is
// missing and then asks again.
QString TdtmModDatosSvrKEBComun::GetFolioDoctoValeQZ(int pintIdAlmacen, qint64 &pintActFolio)
{
    try {
        return GetFolioDoctoAlmacen(TIPO_FOLIO_VALES, pintIdAlmacen, pintActFolio);
    } catch (const EQZError &e) {
        // The missing row is recognised by its message, so it must keep coming from TextoSinFolios
        // in both places. Other errors, such as a limit reached, pass through without inserting
        // anything.
        if (e.Mensaje() != TextoSinFolios())
            throw;
        QString error;
        // If the insert fails, the first exception is thrown again, so the caller gets the
        // missing-folios message and not the text in error.
        if (!InsertaFoliosInvValesQZ(pintIdAlmacen, error))
            throw;
    }
    // This second attempt is outside the try, so a further failure goes straight to the caller and
    // there is no loop.
    return GetFolioDoctoAlmacen(TIPO_FOLIO_VALES, pintIdAlmacen, pintActFolio);
}

// Stores the number handed out by GetFolioDoctoAlmacen. With shared numbering it is written to the
// rows of the type in all warehouses, which keeps their counters level. The value is stored as
// given, without comparing it with the current one.
bool TdtmModDatosSvrKEBComun::ActualizaFolioDoctoAlmacen(int pintSisTipoFolio, int pintIdAlmacen,
                                                         qint64 pintActFolio, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        const QString actual = CampoKeb(C::ACTUAL_FOLIOS_DOCTO_ALMACEN);
        const QString condicion =
            UsaDifFolMovto()
                ? FormatoSQL(QStringLiteral("WHERE %s = %d AND %s = %d"),
                             {CampoKeb(C::ID_SIS_TIPOS_FOLIO), N(pintSisTipoFolio), CampoKeb(C::ID_CAT_ALMACENES),
                              N(pintIdAlmacen)})
                : FormatoSQL(QStringLiteral("WHERE %s = %d"), {CampoKeb(C::ID_SIS_TIPOS_FOLIO), N(pintSisTipoFolio)});
        const QString sql = SQLUpdate(TablaKeb(T::FOLIOS_DOCTO_ALMACEN), condicion, {SQLSetUpdate(actual)});
        QString error;
        if (!Modulo().EjecutaSQL(sql, error, TArrValoresTiposDatos{Valor(ftLargeint, pintActFolio)}))
            throw EQZError(error);
    });
}

// Reads one option of the GENERAL group for the configured language. Surrounding blanks are
// removed, so callers can compare or convert the text directly.
QString TdtmModDatosSvrKEBComun::OpcionGeneral(const QString &pustClave)
{
    const QString condicion = FormatoSQL(
        QStringLiteral("WHERE %s = %s AND %s = %s AND %s = %s"),
        {CampoKeb(C::GRUPO_OPCIONES_CONF), QuotedStr(QStringLiteral("GENERAL")), CampoKeb(C::CVE_OPCIONES_CONF),
         QuotedStr(pustClave), CampoKeb(C::ID_SIS_IDIOMAS), KebComun::LiteralIdiomaKeb3()});
    return Modulo()
        .GetValor(TablaKeb(T::OPCIONES_CONF), CampoKeb(C::VALOR_OPCIONES_CONF), condicion)
        .toString()
        .trimmed();
}

bool TdtmModDatosSvrKEBComun::UsaDifFolMovto()
{
    // Only the exact text "1" turns on separate numbering per warehouse; an empty value, "0" or
    // anything else means one shared numbering. Inserting, reading and updating folios each ask
    // again, so the option should not change between reading a folio and storing it.
    return OpcionGeneral(QStringLiteral("USA_DIF_FOL_MOVTO")) == QLatin1String("1");
}
