/*
 * Exports the rows of a set of related tables into a container dataset, or imports such a
 * container into a database under new keys. Ejecutar opens a progress dialog whose callback runs
 * one step at a time, PasoExporta or PasoImporta, and FinPaso turns the shared outcome
 * (FbContinua, FustError, FintPosProgreso) into dialog state. The container cdsTablas has one row,
 * with one nested dataset per table. On import, Importa writes a table's rows and records old and
 * new keys in FConversiones, where related columns look up their new values, so a table has to
 * come after those it refers to. The tables share one transaction, committed after the last.
 */
#include "modDatosIncorpora.h"
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include "QZError.h"
#include "TDialogoTarea.h"
#include "grFuncSQL.h"
#include "modConstKEB.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosCliQZComun.h"
#include "modDatosSrvIncorpora.h"
#include "modDatosSvrPublico.h"
#include "modDatosSvrQZComun.h"
#include "modPublicTab.h"
#include "TfrmModLogInMetro.h"

namespace {

// The context name has to match the one in the QT_TRANSLATE_NOOP marks further down; otherwise the
// step texts marked there would not find their translation here.
QString Tr(const char *pTexto) { return QCoreApplication::translate("TdatmodDataIncorpora", pTexto); }

// Multiplies the length of each Pausa. It belongs to the process, not to an instance, so a change
// through AsignaEscalaPausas affects all of them.
double gdblEscalaPausas = 1.0;

void Pausa(int pintMs)
{
    const int ms = int(pintMs * gdblEscalaPausas);
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

// The key that rows of the master location table hang from when their own parent has no
// conversion. Importa also makes it convert to itself.
constexpr qint64 ID_RAIZ_LOC = 1000001;
// A table whose IDFolio has this value is put in order by root, parent and key in OrdenaLlaves.
constexpr int FOLIO_PLANES = 31;
// A table whose IDFolio has this value is walked as a tree over ID_EQU_LOC in OrdenaLlaves, and
// its EQUIPO rows keep the CONCATENA text of the container.
constexpr int FOLIO_LOCALIZA = 89;
const QString OPERACION_NO_APLICABLE = QStringLiteral("Operation not applicable.");

// Gives the kind a container column is bound with. Narrow kinds join a wider one, an AutoInc
// becomes a plain large integer, and a kind without a case goes as wide text. In Importa this is
// only the starting kind, as TipoDeClase later adjusts it to the target column.
TFieldType TipoSQL(TQZTipoCampo pTipo)
{
    using T = TQZTipoCampo;
    switch (pTipo) {
    case T::Boolean: return ftBoolean;
    case T::Shortint: case T::Smallint: case T::Integer: case T::Byte: case T::Word: return ftInteger;
    case T::Largeint: case T::LongWord: case T::LargeUint: case T::AutoInc: return ftLargeint;
    case T::Float: case T::Currency: case T::Extended: case T::Single: return ftFloat;
    case T::BCD: case T::FMTBcd: return ftFMTBcd;
    case T::Date: return ftDate;
    case T::Time: return ftTime;
    case T::DateTime: case T::TimeStamp: case T::TimeStampOffset: return ftDateTime;
    case T::Blob: case T::Bytes: case T::VarBytes: return ftBlob;
    case T::Memo: case T::WideMemo: return ftWideMemo;
    default: return ftWideString;
    }
}

// Memos count as well as binary kinds. A table with such a column is exported row by row, and the
// column is left out of the duplicate comparison on import.
bool EsBlob(TQZTipoCampo pTipo)
{
    using T = TQZTipoCampo;
    return pTipo == T::Blob || pTipo == T::Memo || pTipo == T::WideMemo || pTipo == T::Bytes || pTipo == T::VarBytes;
}

// Judges by the type the variant holds, not by its content: the text "12" is not a number here,
// while a boolean is, so true can equal 1 in ValoresIguales.
bool EsNumero(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString Texto(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Equal values whatever kind the driver and the container hold them in.
bool ValoresIguales(const QVariant &a, const QVariant &b)
{
    // Null equals only null, so a null and an empty text are different values.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // One numeric side is enough: the text "12" equals the number 12, and a text that does not
    // convert makes the pair unequal.
    if (EsNumero(a) || EsNumero(b)) {
        bool oka = false, okb = false;
        const double x = a.toDouble(&oka), y = b.toDouble(&okb);
        return oka && okb && x == y;
    }
    if (a.metaType().id() == QMetaType::QDateTime || b.metaType().id() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return Texto(a) == Texto(b);
}

// Reads a value as a 64-bit integer. Null and text that is no number both return 0, so a caller
// who must tell them from a real 0 has to pass pbolOk, which is false for them.
qint64 Entero(const QVariant &v, bool *pbolOk = nullptr)
{
    bool ok = false;
    qint64 n = v.toLongLong(&ok);
    if (!ok) {
        // Second try for texts with decimals, which the integer conversion refuses: "12.7" becomes
        // 12.7 and is then truncated to 12.
        const double d = v.toDouble(&ok);
        // Out of range is no number (the conversion would be undefined).
        ok = ok && std::isfinite(d) && std::abs(d) < 9.2e18;
        n = ok ? qint64(d) : 0;
    }
    if (pbolOk)
        *pbolOk = ok && !v.isNull();
    return n;
}

// Rows of pOrigen appended to pDestino, column by column by name, in the destination's kinds.
void CopiaFilas(TQZDataSet &pOrigen, TQZDataSet &pDestino)
{
    // For each destination column, its position in the source; -1 when the source lacks it, and
    // the column then stays unset in the new rows.
    QList<int> indices;
    for (const TQZDefCampo &c : pDestino.Campos())
        indices.append(pOrigen.IndiceCampo(c.ustNombre));
    for (pOrigen.First(); !pOrigen.Eof(); pOrigen.Next()) {
        pDestino.Append();
        for (int i = 0; i < indices.size(); ++i) {
            if (indices.at(i) < 0)
                continue;
            QVariant v = pOrigen.Valor(indices.at(i));
            const TQZTipoCampo tipo = pDestino.Campos().at(i).tipo;
            // Text columns receive real text even when the driver delivered a number or bytes.
            // Null is kept out of this, because Texto would turn it into an empty string.
            if (!v.isNull() && (tipo == TQZTipoCampo::WideString || tipo == TQZTipoCampo::String))
                v = Texto(v);
            pDestino.AsignaValor(i, v);
        }
    }
    pDestino.First();
}

// A key value as text, equal for equal numbers whatever kind holds them.
QString TextoLlave(const QVariant &v)
{
    // A control character stands for null, so that a null key does not meet an empty text key.
    if (v.isNull())
        return QStringLiteral("\x01");
    const int t = v.metaType().id();
    if (t == QMetaType::Double || t == QMetaType::Float) {
        const double d = v.toDouble();
        // A whole double is written as an integer, so 5.0 and 5 both give "5" and find each other
        // in a hash. The bound keeps the cast within 64 bits.
        if (std::floor(d) == d && std::abs(d) < 9.0e18)
            return QString::number(qint64(d));
        // 17 significant digits are enough to tell any two different doubles apart.
        return QString::number(d, 'g', 17);
    }
    if (EsNumero(v))
        return QString::number(v.toLongLong());
    return Texto(v);
}

// The kind a value is bound as, from the class of its column.
TFieldType TipoDeClase(TClaseColumna pClase, TFieldType pTipo)
{
    // The class of the target column decides, whatever the container held. The only trace of pTipo
    // that survives in a listed class is a wide memo, which stays a memo within the text class.
    switch (pClase) {
    case TClaseColumna::Entero: return ftLargeint;
    case TClaseColumna::Decimal: return ftFMTBcd;
    case TClaseColumna::Real: return ftFloat;
    case TClaseColumna::Texto: return pTipo == ftWideMemo ? ftWideMemo : ftWideString;
    case TClaseColumna::Fecha: return ftDate;
    case TClaseColumna::FechaHora: return ftDateTime;
    case TClaseColumna::Hora: return ftTime;
    case TClaseColumna::Logico: return ftBoolean;
    case TClaseColumna::Binario: return ftBlob;
    }
    return pTipo;
}

// Names the columns that a fQZ import binds as text even when the container holds them as another
// kind. The comparison is case-sensitive.
bool EsCampoTexto(const QString &pustCampo)
{
    static const QStringList textos = {
        QStringLiteral("CAMPO1"), QStringLiteral("CAMPO2"), QStringLiteral("CAMPO3"), QStringLiteral("CAMPO4"),
        QStringLiteral("CAMPO5"), QStringLiteral("CAMPO6"), QStringLiteral("CAMPO7"), QStringLiteral("CAMPO8"),
        QStringLiteral("CVE_CAT_MO"), QStringLiteral("NOMBRES_MO"), QStringLiteral("APELLIDOS_MO")};
    return textos.contains(pustCampo);
}

} // namespace

void TdatmodDataIncorpora::AsignaEscalaPausas(double pdblEscala) { gdblEscalaPausas = pdblEscala; }

TdatmodDataIncorpora::TdatmodDataIncorpora(QObject *pOwner)
    : QObject(pOwner), IconoProceso(QStringLiteral("Exportar")),
      datmodDatosSrvIncorpora(new TdatmodDatosSrvIncorpora(this)), dtmDatosSvrPublico(new TdtmModDatosSvrPublico(this)),
      dtmDatosSvrQZComun(new TdtmModDatosSvrQZComun(this))
{
    // The order of these three columns matters: AgregaConversion writes them by position 0, 1 and
    // 2.
    cdsConversion.AgregaCampo(QStringLiteral("NombreCampo"), TQZTipoCampo::WideString, 128);
    cdsConversion.AgregaCampo(QStringLiteral("ValorImportar"), TQZTipoCampo::Largeint);
    cdsConversion.AgregaCampo(QStringLiteral("NuevoValor"), TQZTipoCampo::Largeint);
    // Unindexed: FConversiones is the look-up, and an index re-sorted the rows at every append.
}

TdatmodDataIncorpora::~TdatmodDataIncorpora()
{
    // The service is detached from the concatenation connection first, because FfrmConcatena is
    // destroyed together with the members and the service would be left with a dangling pointer.
    dtmDatosSvrQZComun->AsignafrmDatos(nullptr);
}

// Records that key pintValorImportar of column pustCampo became pintNuevoValor. The pair goes into
// the dataset and into the hash, and both have to be written here, since BuscaConversion reads
// only the hash.
void TdatmodDataIncorpora::AgregaConversion(const QString &pustCampo, qint64 pintValorImportar, qint64 pintNuevoValor)
{
    cdsConversion.Append();
    cdsConversion.AsignaValor(0, pustCampo);
    cdsConversion.AsignaValor(1, pintValorImportar);
    cdsConversion.AsignaValor(2, pintNuevoValor);
    FConversiones.insert({pustCampo, pintValorImportar}, pintNuevoValor);
}

// Returns -1 when there is no conversion. 0 is a real answer, because Importa records 0 to 0 for
// some catalogues, so callers have to compare with -1 and not test for a positive number.
qint64 TdatmodDataIncorpora::BuscaConversion(const QString &pustCampo, qint64 pintValorImportar) const
{
    return FConversiones.value({pustCampo, pintValorImportar}, -1);
}

qint64 TdatmodDataIncorpora::NuevoFolio(int pintIdFolio) { return datmodDatosSrvIncorpora->ConsultaFolio(pintIdFolio); }

// Only fQZ, fKEB and fDWO take part. The error text is emptied first, so after a true result it
// holds nothing from an earlier run.
bool TdatmodDataIncorpora::FamiliaAdmitida(TTipoPadre pTipoPadre, QString &pustError)
{
    pustError.clear();
    if (pTipoPadre == fQZ || pTipoPadre == fKEB || pTipoPadre == fDWO)
        return true;
    pustError = Tr("La familia %1 (%2) no exporta ni importa datos.")
                    .arg(int(pTipoPadre))
                    .arg(TfrmModLogInMetro::NombreFamilia(pTipoPadre));
    return false;
}

QString TdatmodDataIncorpora::TextoPaso(const char *pTexto) const
{
    const bool exporta = TipoIncorpora == tiExportar;
    // The + 1 belongs to the import branch alone, because ?: binds more loosely than +. Export
    // shows its step value as it is, out of 6; import shows its step value plus one, out of 5.
    return Tr(pTexto).arg(exporta ? int(FPasoTransportar) : int(FPasoIncorporar) + 1).arg(exporta ? 6 : 5);
}

// Runs the whole export or import and returns when the dialog closes. True means the dialog ended
// with OK, which FinPaso presses once progress reaches its maximum; a cancel, a failed step or a
// refused family gives false.
bool TdatmodDataIncorpora::Ejecutar()
{
    datmodDatosSrvIncorpora->TipoPadre = TipoPadre;
    const int n = int(TablasIncorporar.TablasRelacionadas.size());
    FustError.clear();
    FAvisos.clear();
    FintPosProgreso = 0;
    // A refused family ends here with the reason in FustError and without a dialog.
    if ((TipoIncorpora == tiExportar || TipoIncorpora == tiImportar) && !FamiliaAdmitida(TipoPadre, FustError))
        return false;
    int boton = 0;
    switch (TipoIncorpora) {
    case tiExportar:
        FPasoTransportar = ptPaso0Inicia;
        // Five steps (0 to 4) add one each, every table adds one and Completa adds the last. With
        // 3 tables that is 5 + 3 + 1 = 9. FinPaso closes the dialog only when this figure is
        // reached, so a new step must be counted here.
        FintMaxProgreso = n + 6;
        boton = AdvProgressDlg(this, Tr("Exportación de información"),
                               Tr("Exportando %1").arg(TablasIncorporar.NombreObjeto), Tr("Inicializando..."), itBlank,
                               [this](TDialogoTarea *d, int &p, TTaskDialogProgressState &e) { PasoExporta(d, p, e); },
                               {}, FintMaxProgreso, IconoProceso);
        break;
    case tiImportar:
        FPasoIncorporar = piPaso1ValidaArchivo;
        FintIndice = 0;
        // Steps 1 to 4 add one each, then come the tables and Completa: 3 tables give 4 + 3 + 1 =
        // 8.
        FintMaxProgreso = n + 5;
        boton = AdvProgressDlg(this, Tr("Importación de información"),
                               Tr("Importando %1").arg(TablasIncorporar.NombreObjeto), Tr("Inicializando..."), itBlank,
                               [this](TDialogoTarea *d, int &p, TTaskDialogProgressState &e) { PasoImporta(d, p, e); },
                               {}, FintMaxProgreso, IconoProceso);
        // Cancel ends the dialog with the import's transaction still open.
        datmodDatosSrvIncorpora->FinalizaTransaccion(false);
        break;
    default:
        AdvMessage(nullptr, Tr("En proceso."), itInformation);
        return false;
    }
    return boton == ResultadoBoton(btOK);
}

// Closes each step of both state machines. After success it moves the bar, and at the maximum
// presses OK; after failure it shows FustError, rolls an import back and presses Cancel.
void TdatmodDataIncorpora::FinPaso(TDialogoTarea *pDialogo, int &pintPosicion, TTaskDialogProgressState &pEstado,
                                   bool pbolImporta)
{
    // The hook runs before the outcome is handled and receives the dialog, so it may end it; the
    // next test then leaves everything else alone.
    if (GanchoPaso)
        GanchoPaso(pDialogo, *this);
    if (pDialogo->Terminado())
        return;
    if (FbContinua) {
        pEstado = psNormal;
        pintPosicion = FintPosProgreso;
        if (FintPosProgreso >= FintMaxProgreso) {
            pDialogo->AsignaProgreso(pintPosicion, pEstado);
            pDialogo->HabilitaBoton(ResultadoBoton(btOK), true);
            pDialogo->PulsaBoton(ResultadoBoton(btOK));
        }
        return;
    }
    // pintPosicion is not updated on failure, so the bar stays where the last good step left it
    // and only changes state.
    pEstado = psError;
    pDialogo->AsignaProgreso(pintPosicion, pEstado);
    pDialogo->AsignaContenido(FustError);
    // Rolled back before the pause, so that the transaction is not held open while the message is
    // being read.
    if (pbolImporta)
        datmodDatosSrvIncorpora->FinalizaTransaccion(false);
    pDialogo->HabilitaBoton(ResultadoBoton(btCancel), true);
    Pausa(2000);
    pDialogo->PulsaBoton(ResultadoBoton(btCancel));
}

// Last step of both directions. It adds the final unit of progress, which makes FinPaso press OK.
void TdatmodDataIncorpora::Completa(TDialogoTarea *pDialogo, const QString &pustTexto)
{
    pDialogo->AsignaContenido(pustTexto);
    // Cancel is switched off because the work is done, and for an import already committed; a late
    // click would report it as cancelled.
    pDialogo->HabilitaBoton(ResultadoBoton(btCancel), false);
    Pausa(2000);
    ++FintPosProgreso;
}

// Needs the open connection, so both state machines call it after their connecting step. It stops
// at the first table that does not exist and names it in FustError.
bool TdatmodDataIncorpora::ValidaTablas()
{
    for (const TInfoTablasRelacionadas &t : TablasIncorporar.TablasRelacionadas)
        if (!datmodDatosSrvIncorpora->ExisteTabla(t.Tabla)) {
            FustError = Tr("La tabla %1 solicitada no existe.").arg(t.Tabla);
            return false;
        }
    return true;
}

// Asks the target for the description of the columns each nested dataset holds and keeps it per
// table in FColumnasDestino, where Importa picks it up. An exception becomes FustError and a false
// result.
bool TdatmodDataIncorpora::ValidaColumnas()
{
    FColumnasDestino.clear();
    return QZCapturaError(FustError, [&] {
        // Nested datasets belong to the current row, so the container has to stand on its only row
        // before Anidado is used.
        cdsTablas.First();
        for (const TInfoTablasRelacionadas &t : TablasIncorporar.TablasRelacionadas) {
            QStringList campos;
            for (const TQZDefCampo &c : cdsTablas.Anidado(cdsTablas.IndiceCampoExiste(t.Tabla))->Campos())
                campos.append(c.ustNombre);
            FColumnasDestino.insert(t.Tabla, datmodDatosSrvIncorpora->ColumnasDestino(t.Tabla, campos));
        }
    });
}

// Checks the container's shape before any connection is opened: it has fields, as many as the
// tables requested, and each table is present as a nested dataset.
bool TdatmodDataIncorpora::ValidaArchivo()
{
    if (cdsTablas.Campos().isEmpty()) {
        FustError = Tr("El objeto de transporte de datos no esta activo.");
        return false;
    }
    if (cdsTablas.Campos().size() != TablasIncorporar.TablasRelacionadas.size()) {
        FustError = Tr("El número de campos en la tabla de entrada difiere con la tabla en la base de datos.");
        return false;
    }
    for (const TInfoTablasRelacionadas &t : TablasIncorporar.TablasRelacionadas)
        if (cdsTablas.IndiceCampo(t.Tabla) < 0
            || cdsTablas.Campos().at(cdsTablas.IndiceCampo(t.Tabla)).tipo != TQZTipoCampo::DataSet) {
            FustError = Tr("La tabla '%1', necesaria para la importación, no existe en el archivo especificado.")
                            .arg(t.Tabla);
            return false;
        }
    return true;
}

// Builds the table's definition with only the columns of pTabla.Campos selected. Without such a
// list the result is empty, so callers hand SQLSelect no definition. A name that the definition
// lacks is ignored, while an unknown table raises EQZError.
TArrDefTabs TdatmodDataIncorpora::ArmaDefTabla(const TInfoTablasRelacionadas &pTabla) const
{
    if (!pTabla.Campos)
        return {};
    TDefTab def;
    if (TipoPadre == fQZ) {
        // The position in the list of names doubles as the enumerator, so list and enumeration
        // have to keep the same order. The other branch relies on the same for its own list.
        const int i = gTablasQZ ? gTablasQZ->EnIndice(pTabla.Tabla) : -1;
        if (i < 0)
            throw EQZError(Tr("La tabla %1 solicitada no existe.").arg(pTabla.Tabla));
        DefTablaQZ(TTablasQZ(i), def);
    } else {
        const int i = gTablasKeb ? gTablasKeb->EnIndice(pTabla.Tabla) : -1;
        if (i < 0)
            throw EQZError(Tr("La tabla %1 solicitada no existe.").arg(pTabla.Tabla));
        DefTablaKeb(TTablasKeb(i), def);
    }
    // Both sides are compared in upper case, and the requested names are trimmed as well, so
    // "id_equipo " selects ID_EQUIPO.
    QStringList campos;
    for (const QString &c : *pTabla.Campos)
        campos.append(c.trimmed().toUpper());
    for (TDefCampo &c : def.FCampos)
        c.FSelec = campos.contains(c.FCampo.toUpper());
    return {def};
}

bool TdatmodDataIncorpora::TieneCampoBlob(const TQZDataSet &pDatos) const
{
    return std::any_of(pDatos.Campos().begin(), pDatos.Campos().end(),
                       [](const TQZDefCampo &c) { return EsBlob(c.tipo); });
}

// Looks the length up at the position the name has in the family's field list. 0 means the length
// is not known, which AgregaSufijo takes as no limit.
int TdatmodDataIncorpora::LongitudCampo(const QString &pustCampo) const
{
    if (TipoPadre == fQZ && gCamposQZ) {
        const int i = gCamposQZ->EnIndice(pustCampo);
        return i < 0 ? 0 : ARR_LONG_CAMPOS_QZ[i];
    }
    if (gCamposKeb) {
        const int i = gCamposKeb->EnIndice(pustCampo);
        return i < 0 ? 0 : ARR_LONG_CAMPOS_KEB[i];
    }
    return 0;
}

// Works out the container's fields without creating it: a query that returns no rows gives the
// columns of each table, and these become the nested fields of one DataSet field named after the
// table. The result waits in FDefContenedor for the next step, and FDefTablas keeps each
// definition at the table's index for LlenaTabla.
bool TdatmodDataIncorpora::EstructuraContenedor()
{
    TQZDefCampos defs;
    FDefTablas.clear();
    const QSqlDatabase db = datmodDatosSrvIncorpora->frmDatos()->CurrConnection();
    for (int i = 0; i < TablasIncorporar.TablasRelacionadas.size(); ++i) {
        const TInfoTablasRelacionadas &t = TablasIncorporar.TablasRelacionadas.at(i);
        const TArrDefTabs lista = ArmaDefTabla(t);
        FDefTablas.append(lista);
        TQZDataSet *ds = nullptr;
        QString error;
        TQZDefCampos hijos;
        if (datmodDatosSrvIncorpora->ConsultaDataSet(SQLSelect(t.Tabla, QStringLiteral("WHERE 1 = 0"), lista), ds,
                                                     error)) {
            const QSqlRecord registro = db.isValid() ? db.record(t.Tabla) : QSqlRecord();
            for (const TQZDefCampo &c : ds->Campos()) {
                TQZDefCampo h;
                h.ustNombre = c.ustNombre;
                h.tipo = c.tipo;
                if (h.tipo == TQZTipoCampo::WideString) {
                    // The length in characters comes from the driver's own record of the table and
                    // is doubled for the size: 50 characters give 100. An unknown length uses
                    // 0x7FFF, which doubles to 0xFFFE, the upper bound of the clamp.
                    const int largo = registro.field(c.ustNombre).length();
                    h.intTamanio = std::clamp(2 * (largo > 0 ? largo : 0x7FFF), 2, 0xFFFE);
                }
                hijos.append(h);
            }
        } else {
            FustError = error;
        }
        // arrDataSets takes ownership of the dataset here. PasoExporta has to size the array to
        // the number of tables beforehand.
        arrDataSets[size_t(i)].reset(ds);
        TQZDefCampo campo;
        campo.ustNombre = t.Tabla;
        campo.tipo = TQZTipoCampo::DataSet;
        campo.anidados = std::make_shared<TQZDefCampos>(hijos);
        defs.append(campo);
    }
    cdsTablas.AsignaCampos({});
    FDefContenedor = defs;
    return true;
}

// Fills the nested dataset at pintIndice with the rows that meet the table's Condicion. Two ways
// lead there: a reader, row by row, or a complete dataset copied by CopiaFilas. The result is true
// when no error text came back.
bool TdatmodDataIncorpora::LlenaTabla(int pintIndice)
{
    const TInfoTablasRelacionadas &t = TablasIncorporar.TablasRelacionadas.at(pintIndice);
    TQZDataSet *anidado = cdsTablas.Anidado(pintIndice);
    const QString sql = SQLSelect(t.Tabla, t.Condicion, FDefTablas.value(pintIndice));
    QString error;
    const QString tabla = t.Tabla.toUpper();
    // These tables, and those with a blob or memo column, are read row by row, so their large
    // values are not first gathered in a second dataset.
    const bool porFila = tabla == QLatin1String("IMAGENES") || tabla == QLatin1String("ADJUNTOS")
                         || tabla == QLatin1String("ARCHIVOS_ADJUNTOS") || TieneCampoBlob(*anidado);
    if (porFila) {
        std::unique_ptr<TSQLDataSet> consulta(datmodDatosSrvIncorpora->AbreDataSet(sql, error));
        if (consulta) {
            if (!QZCapturaError(error, [&] {
                    TDBXReader &r = *consulta->Datos();
                    // Reader columns are matched by name once, before the loop; a container column
                    // that the query does not return gets -1 and is skipped in each row.
                    QList<int> columnas;
                    for (const TQZDefCampo &c : anidado->Campos())
                        columnas.append(r.IndiceColumna(c.ustNombre));
                    while (r.Next()) {
                        anidado->Append();
                        for (int i = 0; i < columnas.size(); ++i) {
                            if (columnas.at(i) < 0)
                                continue;
                            QVariant v = r.Valor(columnas.at(i));
                            const TQZTipoCampo tipo = anidado->Campos().at(i).tipo;
                            // Null is settled first and loses its type; the conversions below
                            // would make it an empty text or a 0.
                            if (v.isNull())
                                v = QVariant();
                            else if (tipo == TQZTipoCampo::WideString)
                                v = Texto(v);
                            else if (EsBlob(tipo))
                                v = v.metaType().id() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
                            else if (tipo == TQZTipoCampo::Integer || tipo == TQZTipoCampo::Largeint)
                                v = Entero(v);
                            else if (tipo == TQZTipoCampo::Float)
                                v = v.toDouble();
                            anidado->AsignaValor(i, v);
                        }
                    }
                    anidado->First();
                }))
                anidado->EmptyDataSet();
        }
    } else {
        // ConsultaDataSet hands the dataset over to this code, so it is deleted once copied;
        // deleting a null pointer after a failure does nothing.
        TQZDataSet *filas = nullptr;
        if (datmodDatosSrvIncorpora->ConsultaDataSet(sql, filas, error))
            CopiaFilas(*filas, *anidado);
        delete filas;
    }
    FustError = error;
    return error.isEmpty();
}

// Runs one export step per call and leaves the next in FPasoTransportar. The filling step repeats,
// one table per call, so the dialog can refresh and accept Cancel between tables.
void TdatmodDataIncorpora::PasoExporta(TDialogoTarea *pDialogo, int &pintPosicion, TTaskDialogProgressState &pEstado)
{
    pDialogo->HabilitaBoton(ResultadoBoton(btCancel), true);
    const int n = int(TablasIncorporar.TablasRelacionadas.size());
    // Progress and step move only after success. After a failure the step stays put and FinPaso
    // reads FbContinua to end the dialog.
    auto avanza = [this](TPasosExporta pSiguiente) {
        if (FbContinua) {
            ++FintPosProgreso;
            FPasoTransportar = pSiguiente;
        }
    };
    switch (FPasoTransportar) {
    case ptPaso0Inicia:
        pDialogo->AsignaContenido(Tr("Inicializando..."));
        cdsTablas.AsignaCampos({});
        arrDataSets.clear();
        // EstructuraContenedor stores its datasets by table index, so the array gets its size
        // here.
        arrDataSets.resize(size_t(n));
        FbContinua = true;
        avanza(ptPaso1Conecta);
        break;
    case ptPaso1Conecta:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Conectando a origen de datos...")));
        FbContinua = datmodDatosSrvIncorpora->ActivaConexion(DatConxBD, FustError);
        avanza(ptPaso2ValidaTablas);
        break;
    case ptPaso2ValidaTablas:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Validando objetos...")));
        FbContinua = ValidaTablas();
        avanza(ptPaso3Estructura);
        break;
    case ptPaso3Estructura:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Estructurando contenedores de datos...")));
        try {
            FbContinua = EstructuraContenedor();
        } catch (const std::exception &) {
            FustError = Tr("Error estructurando el contenedor de datos.");
            FbContinua = false;
        }
        avanza(ptPaso4CreaContenedor);
        break;
    case ptPaso4CreaContenedor:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Creando contenedor de datos...")));
        try {
            cdsTablas.AsignaCampos(FDefContenedor);
            FintIndice = 0;
        } catch (const std::exception &) {
            FustError = Tr("Error creando el contenedor de datos.");
            FbContinua = false;
        }
        avanza(ptPaso5LlenaContenedor);
        break;
    case ptPaso5LlenaContenedor:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Llenando contenedor...")));
        try {
            // True only at the first table: it creates the single row that the nested datasets of
            // all tables belong to.
            if (cdsTablas.IsEmpty()) {
                FintIndice = 0;
                cdsTablas.Append();
            }
            // Without tables it goes straight to the end. Progress then stands at 5 and Completa
            // raises it to 6, the maximum for n = 0.
            if (n == 0) {
                FPasoTransportar = ptPaso6Completado;
            } else if (LlenaTabla(FintIndice)) {
                ++FintPosProgreso;
                if (++FintIndice >= n)
                    FPasoTransportar = ptPaso6Completado;
            } else {
                // A failed table empties the container, so a partial export is not left behind for
                // the caller.
                cdsTablas.EmptyDataSet();
                FbContinua = false;
            }
        } catch (const std::exception &) {
            cdsTablas.EmptyDataSet();
            FustError = Tr("Error llenando el contenedor de datos.");
            FbContinua = false;
        }
        Pausa(100);
        break;
    case ptPaso6Completado:
        Completa(pDialogo, Tr("Exportación satisfactoria de la información."));
        break;
    }
    FinPaso(pDialogo, pintPosicion, pEstado, false);
}

// Runs one import step per call. The order keeps cheap checks first: the container before
// connecting, tables and columns before the transaction, and only then the inserts, one table per
// call.
void TdatmodDataIncorpora::PasoImporta(TDialogoTarea *pDialogo, int &pintPosicion, TTaskDialogProgressState &pEstado)
{
    pDialogo->HabilitaBoton(ResultadoBoton(btCancel), true);
    const int n = int(TablasIncorporar.TablasRelacionadas.size());
    auto avanza = [this](TPasosImporta pSiguiente) {
        if (FbContinua) {
            ++FintPosProgreso;
            FPasoIncorporar = pSiguiente;
            Pausa(500);
        }
    };
    switch (FPasoIncorporar) {
    case piPaso1ValidaArchivo:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Validando el archivo...")));
        FbContinua = ValidaArchivo();
        avanza(piPaso2Conecta);
        break;
    case piPaso2Conecta:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Conectando a origen de datos...")));
        datmodDatosSrvIncorpora->ActivaConexion(DatConxBD, FustError);
        FbContinua = FustError.isEmpty();
        avanza(piPaso3ValidaBaseDeDatos);
        break;
    case piPaso3ValidaBaseDeDatos:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Validando el esquema...")));
        FbContinua = ValidaTablas() && ValidaColumnas();
        avanza(piPaso4AnalizaContenido);
        break;
    case piPaso4AnalizaContenido:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Insertando la información...")));
        AnalizaContenido();
        FbContinua = true;
        avanza(piPaso5LlenaTablas);
        break;
    case piPaso5LlenaTablas:
        pDialogo->AsignaContenido(TextoPaso(QT_TRANSLATE_NOOP("TdatmodDataIncorpora", "Paso %1/%2: Insertando la información...")));
        try {
            // The transaction opens with the first table and stays open across the following calls
            // of this step.
            if (FintIndice == 0)
                datmodDatosSrvIncorpora->IniciaTransaccion();
            if (n > 0) {
                const TInfoTablasRelacionadas &t = TablasIncorporar.TablasRelacionadas.at(FintIndice);
                // The presence of a key column decides whether rows are given new keys and a
                // parent-first order, or are inserted in the order of the container.
                FbContinua = t.CampoLlave.isEmpty() ? ImportaTablaSinLlave(t, FustError)
                                                    : ImportaTablaConLlave(t, FustError);
                if (FbContinua)
                    ++FintPosProgreso;
            }
            if (FbContinua) {
                // Committed only after the last table. A failure or a cancel before that point
                // rolls back the rows of the earlier tables too.
                if (++FintIndice >= n) {
                    datmodDatosSrvIncorpora->FinalizaTransaccion(true);
                    FPasoIncorporar = piPaso6Completado;
                }
            }
        } catch (const std::exception &e) {
            // An EQZError carries its own text; other exceptions are read as UTF-8 from what().
            const EQZError *qz = dynamic_cast<const EQZError *>(&e);
            FustError = qz ? qz->Mensaje() : QString::fromUtf8(e.what());
            FbContinua = false;
            datmodDatosSrvIncorpora->FinalizaTransaccion(false);
        }
        Pausa(100);
        break;
    case piPaso6Completado:
        // Notices gathered by Importa, such as rows that were left out, appear as further lines
        // under the success message.
        Completa(pDialogo, QStringList(QStringList{Tr("Importación satisfactoria de la información.")} + FAvisos)
                               .join(QLatin1Char('\n')));
        break;
    }
    FinPaso(pDialogo, pintPosicion, pEstado, true);
}

// True when the location table is itself the object being imported and not a dependant of another
// one. Its rows without a converted parent are then hung from ID_RAIZ_LOC.
bool TdatmodDataIncorpora::EsMaestraLoc(const TInfoTablasRelacionadas &pTabla) const
{
    return pTabla.IDFolio == FOLIO_LOCALIZA && pTabla.Tabla == TablasIncorporar.TablaMaestra;
}

// Gives each container column its role. Relaciones is a comma-separated list of pairs such as
// "A=B": B is the column of this table, and A is the name under which its conversions were
// recorded. For column B the look-up is therefore BuscaConversion("A", value).
TarrRegCampos TdatmodDataIncorpora::ArmaRegCampos(const TQZDataSet &pDatos, const TInfoTablasRelacionadas &pTabla) const
{
    TarrRegCampos roles;
    const QStringList pares = pTabla.Relaciones.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const TQZDefCampo &c : pDatos.Campos()) {
        TRegCampos r;
        r.NombreCampo = c.ustNombre;
        // Compared with the whole of CampoLlave, so a key made of several columns marks none of
        // them.
        r.GeneraID = c.ustNombre == pTabla.CampoLlave;
        for (const QString &par : pares) {
            const qsizetype igual = par.indexOf(QLatin1Char('='));
            if (igual < 0 || par.mid(igual + 1).trimmed() != c.ustNombre)
                continue;
            r.CampoRelacionado = par.left(igual).trimmed();
            r.EsRelacionado = true;
        }
        roles.append(r);
    }
    return roles;
}

// Returns the key values in the order in which the rows have to be inserted. Plans are sorted by
// root, parent and key, locations are walked as a tree, and other tables follow their key.
// pbolSinRaiz becomes true only for a location table that has rows but no root; pintFueraDeRaiz
// receives the number of location rows the walk did not reach.
QVariantList TdatmodDataIncorpora::OrdenaLlaves(TQZDataSet &pDatos, const TInfoTablasRelacionadas &pTabla,
                                                bool &pbolSinRaiz, int *pintFueraDeRaiz) const
{
    pbolSinRaiz = false;
    if (pintFueraDeRaiz)
        *pintFueraDeRaiz = 0;
    QVariantList lista;
    const QStringList llaves = pTabla.CampoLlave.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString llave = llaves.value(0);
    // The index and the walking are done on a clone, so the order set here is not imposed on
    // pDatos.
    std::unique_ptr<TQZDataSet> filas = pDatos.Clona();
    if (pTabla.IDFolio == FOLIO_PLANES) {
        filas->AsignaIndexFieldNames(QStringLiteral("ID_PLAN_RAIZ;ID_PADRE;ID_EQU_PLAN"));
        for (filas->First(); !filas->Eof(); filas->Next())
            lista.append(filas->Valor(llave));
        return lista;
    }
    if (pTabla.IDFolio == FOLIO_LOCALIZA) {
        // Each entry is a row's own key with its parent's key, in container order.
        QList<QPair<qint64, QVariant>> nodos;
        QSet<qint64> claves;
        for (filas->First(); !filas->Eof(); filas->Next()) {
            nodos.append({Entero(filas->Valor(llave)), filas->Valor(QStringLiteral("ID_EQU_LOC"))});
            claves.insert(nodos.last().first);
        }
        // BuscaRaiz: the first row whose parent is not a row of the table.
        const auto raiz = std::find_if(nodos.begin(), nodos.end(), [&](const QPair<qint64, QVariant> &n) {
            return n.second.isNull() || !claves.contains(Entero(n.second));
        });
        // An empty table is not an error; a table with rows where each parent is also a row has no
        // place to start from.
        if (raiz == nodos.end()) {
            pbolSinRaiz = !nodos.isEmpty();
            return lista;
        }
        // RecorreNodo: the node, then its children depth first, in container order; a stack
        // of its own, as a chain may be as deep as the table is long.
        QHash<qint64, QList<qint64>> hijos;
        // A row without a parent, or one that names itself as parent, is nobody's child.
        for (const auto &n : nodos)
            if (!n.second.isNull() && Entero(n.second) != n.first)
                hijos[Entero(n.second)].append(n.first);
        QSet<qint64> vistos;
        QList<qint64> pila{raiz->first};
        while (!pila.isEmpty()) {
            const qint64 nodo = pila.takeLast();
            // A key is taken once only, which also ends the walk when the rows form a cycle.
            if (vistos.contains(nodo))
                continue;
            vistos.insert(nodo);
            lista.append(nodo);
            const QList<qint64> suyos = hijos.value(nodo);
            // Children are pushed in reverse because the stack gives back the last one first. With
            // 2 and 3 under root 1, and 4 under 2, the result is 1, 2, 4, 3.
            for (auto h = suyos.crbegin(); h != suyos.crend(); ++h)
                if (!vistos.contains(*h))
                    pila.append(*h);
        }
        // Counts rows in other trees or in closed cycles. They are not in the list, so Importa
        // leaves them out and reports their number.
        if (pintFueraDeRaiz)
            *pintFueraDeRaiz = int(std::count_if(nodos.begin(), nodos.end(),
                                                 [&](const QPair<qint64, QVariant> &n) { return !vistos.contains(n.first); }));
        return lista;
    }
    filas->AsignaIndexFieldNames(pTabla.CampoLlave);
    for (filas->First(); !filas->Eof(); filas->Next()) {
        if (llaves.size() == 1) {
            lista.append(filas->Valor(llave));
        } else {
            QVariantList valores;
            for (const QString &c : llaves)
                valores.append(filas->Valor(c));
            // The explicit QVariant keeps the values together as one entry; appending the list
            // itself would add its values one by one.
            lista.append(QVariant(valores));
        }
    }
    return lista;
}

// Uses the short date format of the system's locale, so the length varies between machines.
// Importa builds it once per table, which gives the rows of a table the same date.
QString TdatmodDataIncorpora::SufijoImportado() const
{
    return Tr(" (Importado %1)").arg(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

// Shortens the value so that it fits together with three dots and the suffix. With a limit of 20
// and a suffix of 10, a value of 15 is cut to 7, and 7 + 3 + 10 = 20; a value of 7 is kept whole.
// A limit of 0 cuts nothing.
QString TdatmodDataIncorpora::AgregaSufijo(const QString &pustValor, const QString &pustSufijo, int pintLongitud)
{
    QString valor = pustValor;
    if (pintLongitud > 0 && pintLongitud < valor.size() + pustSufijo.size() + 3)
        valor = valor.left(std::max<qsizetype>(0, pintLongitud - pustSufijo.size() - 3)) + QStringLiteral("...");
    return valor + pustSufijo;
}

// Reads the name order from the options for the active language. Without a row it returns 0, which
// NombreMO treats as its default order; a failed query raises EQZError.
int TdatmodDataIncorpora::OrdenNombreMO()
{
    QString error;
    const QString sql = QStringLiteral("SELECT OPC_VALOR FROM OPCION WHERE OPC_GRUPO = 'CONFIGURACION' AND "
                                       "OPC_LLAVE = 'ORDER_CONCATENA_MO' AND ID_SIS_IDIOMA = %1")
                            .arg(IdiomaEnteroQZ(gDatConfLogIn.ustIdiomaActivo));
    TDBXReaderPtr r = datmodDatosSrvIncorpora->frmDatos()->SelecSQL(sql, error);
    if (!r)
        throw EQZError(error);
    return r->Next() ? int(Entero(r->Valor(0))) : 0;
}

// Queries the option at each call. Importa calls NombreMO directly instead, with an order it has
// read once.
QString TdatmodDataIncorpora::ArmaNombreMO(const QString &pustClave, const QString &pustNombres,
                                           const QString &pustApellidos)
{
    return NombreMO(OrdenNombreMO(), pustClave, pustNombres, pustApellidos);
}

// Joins key, names and surnames in the chosen order. With key 7, names N and surnames A: 1 gives
// "N A {7}", 2 "A, N", 3 "A, N {7}", 4 "{7} N A", 5 "{7} A, N", and other values "N A".
QString TdatmodDataIncorpora::NombreMO(int pintOrden, const QString &pustClave, const QString &pustNombres,
                                       const QString &pustApellidos)
{
    const QString clave = pustClave.trimmed().isEmpty() ? QString() : QLatin1Char('{') + pustClave.trimmed() + QLatin1Char('}');
    // The comma appears only when there are surnames; without them the names stand alone.
    const QString apellidoNombre =
        pustApellidos.isEmpty() ? pustApellidos + pustNombres : pustApellidos + QStringLiteral(", ") + pustNombres;
    // Empty parts are dropped, so that a missing key or name leaves no double or trailing space.
    auto une = [](const QStringList &p) {
        QStringList partes;
        for (const QString &s : p)
            if (!s.isEmpty())
                partes.append(s);
        return partes.join(QLatin1Char(' '));
    };
    switch (pintOrden) {
    case 1: return une({pustNombres, pustApellidos, clave});
    case 2: return apellidoNombre;
    case 3: return une({apellidoNombre, clave});
    case 4: return une({clave, pustNombres, pustApellidos});
    case 5: return une({clave, apellidoNombre});
    default: return une({pustNombres, pustApellidos});
    }
}

// Opens a second connection to the same database the first time it is needed and lends it to
// dtmDatosSvrQZComun. It lasts until Importa ends, where TCierre detaches and closes it.
TfrmModDatos &TdatmodDataIncorpora::ConexionConcatena()
{
    if (!FfrmConcatena) {
        auto m = std::make_unique<TfrmModDatos>();
        QString error;
        if (!m->AbreConx(DatConxBD.ustNombreServidor, DatConxBD.ustNombreBaseDatos, DatConxBD.ustUsuarioBD,
                         DatConxBD.ustContraseniaBD, DatConxBD.intProveBaseDatos, error))
            throw EQZError(error);
        // Kept only after it has opened, so a failed attempt stores nothing and a later call tries
        // again.
        FfrmConcatena = std::move(m);
        dtmDatosSvrQZComun->AsignafrmDatos(FfrmConcatena.get());
    }
    return *FfrmConcatena;
}

// Turns an exception from Importa into a false result with its text in pustError, which
// PasoImporta then shows.
bool TdatmodDataIncorpora::ImportaTablaConLlave(const TInfoTablasRelacionadas &pTabla, QString &pustError)
{
    return QZCapturaError(pustError, [&] { Importa(pTabla, true); });
}

bool TdatmodDataIncorpora::ImportaTablaSinLlave(const TInfoTablasRelacionadas &pTabla, QString &pustError)
{
    return QZCapturaError(pustError, [&] { Importa(pTabla, false); });
}

// Imports one table. It loads the rows the target already has, then passes each source row through
// importaFila, which checks the values, looks for an equal existing row, obtains a key, translates
// the references, inserts and records the new key. Errors leave as exceptions; the transaction
// belongs to PasoImporta.
void TdatmodDataIncorpora::Importa(const TInfoTablasRelacionadas &pTabla, bool pbolConLlave)
{
    struct TCierre
    {
        TdatmodDataIncorpora *e;
        ~TCierre()
        {
            // Runs on every way out, exceptions included. The service has to let go of the
            // connection before the connection is destroyed.
            e->dtmDatosSvrQZComun->AsignafrmDatos(nullptr);
            e->FfrmConcatena.reset();
        }
    } cierre{this};
    cdsTablas.First();
    TQZDataSet origen(*cdsTablas.Anidado(cdsTablas.IndiceCampoExiste(pTabla.Tabla)));
    const TarrRegCampos roles = ArmaRegCampos(origen, pTabla);
    QStringList nombres;
    for (const TRegCampos &r : roles)
        nombres.append(r.NombreCampo);
    // Normally found in what ValidaColumnas stored; the target is asked only when the table is not
    // there.
    const QList<TColumnaDestino> destino = FColumnasDestino.contains(pTabla.Tabla)
                                               ? FColumnasDestino.value(pTabla.Tabla)
                                               : datmodDatosSrvIncorpora->ColumnasDestino(pTabla.Tabla, nombres);
    // These pointers lead into destino, which therefore must stay unchanged for as long as rows
    // are being imported.
    QList<const TColumnaDestino *> columnas;
    for (const QString &n : nombres)
        columnas.append(BuscaColumnaDestino(destino, n));
    const QStringList llaves = pTabla.CampoLlave.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Only the first column of a key receives a generated value and a conversion. K is empty for a
    // table without a key, and the code below uses that to skip everything about keys.
    const QString K = pbolConLlave ? llaves.value(0) : QString();
    const QString tabla = pTabla.Tabla.toUpper();
    const bool qz = TipoPadre == fQZ;
    const bool planes = qz && tabla == QLatin1String("EQU_PLAN");
    const bool maestraLoc = EsMaestraLoc(pTabla);

    TQZDataSet *leidos = nullptr;
    QString error;
    // Read once, before the first insert, so source rows are compared with what the target held at
    // the start and not with rows this run adds.
    const bool bien = datmodDatosSrvIncorpora->ConsultaDataSet(SQLSelect(pTabla.Tabla, {}, ArmaDefTabla(pTabla)),
                                                               leidos, error);
    std::unique_ptr<TQZDataSet> existentes(leidos);
    if (!bien)
        throw EQZError(error);

    if (qz) {
        if (!maestraLoc) {
            // Key 0 of these two catalogues stands for itself, so references to 0 are kept instead
            // of becoming null.
            if (tabla == QLatin1String("CAT_EQU_TIPOEQU") || tabla == QLatin1String("CAT_TIPO_ESPECIF"))
                AgregaConversion(K, 0, 0);
        } else {
            AgregaConversion(K, ID_RAIZ_LOC, ID_RAIZ_LOC);
        }
    }

    // The value a related column is written with; null when it has no conversion.
    auto relacionado = [&](const TRegCampos &r, const QVariant &v, qint64 pintViejo, qint64 pintNuevo,
                           bool &pbolRaiz) -> QVariant {
        if (v.isNull())
            return {};
        // A plan that is its own root needs its new key before the conversion exists, as that is
        // recorded after the insert. Plan 40 with ID_PLAN_RAIZ 40 and new key 900 is written with
        // 900.
        if (planes && r.NombreCampo == QLatin1String("ID_PLAN_RAIZ") && Entero(v) == pintViejo)
            return pintNuevo;
        qint64 g;
        // In this table the same column refers to different tables according to the row's type: 1
        // looks among the ID_EQU_ACTIV conversions, 7 among those of ID_EQU_PLAN, and other types
        // give 0.
        if (qz && tabla == QLatin1String("ADJUNTO_LIST") && r.CampoRelacionado == QLatin1String("ID_EQU_ACTIV")) {
            const qint64 tipo = Entero(origen.Valor(QStringLiteral("ID_TIPO_ADJUNTO_LIST")));
            g = tipo == 1 ? BuscaConversion(QStringLiteral("ID_EQU_ACTIV"), Entero(v))
                : tipo == 7 ? BuscaConversion(QStringLiteral("ID_EQU_PLAN"), Entero(v))
                            : 0;
        } else {
            g = BuscaConversion(r.CampoRelacionado, Entero(v));
        }
        // A location whose parent did not come along is placed under the fixed root instead of
        // losing its parent.
        if (maestraLoc && r.NombreCampo == QLatin1String("ID_EQU_LOC") && (g == -1 || (!pbolConLlave && g == 0)))
            return ID_RAIZ_LOC;
        // A plan whose parent was not imported becomes a top plan with parent 0. The flag tells
        // importaFila that this row may take the suffix in DESC_EQU_PLAN.
        if (planes && r.NombreCampo == QLatin1String("ID_PADRE") && g == -1) {
            pbolRaiz = true;
            return qint64(0);
        }
        // An unconverted reference is written as null; the old number could belong to an unrelated
        // row in the target.
        if (g == -1)
            return {};
        return g;
    };

    // Per column of the source: the existing rows' column it is compared with; -1 for keys,
    // large objects and columns the target lacks.
    QList<int> comparadas;
    for (int j = 0; j < roles.size(); ++j) {
        const QString &nombre = roles.at(j).NombreCampo;
        comparadas.append(llaves.contains(nombre) || EsBlob(origen.Campos().at(j).tipo)
                              ? -1
                              : existentes->IndiceCampo(nombre));
    }

    // The first existing row equal to the current source row, or -1.
    auto duplicado = [&](qint64 pintViejo) -> int {
        for (int e = 1; e <= existentes->RecordCount(); ++e) {
            // The existing row's key takes the place of the new key, so a plan that is its own
            // root equals an existing plan that is its own root, although their numbers differ.
            const qint64 suyo = K.isEmpty() ? 0 : Entero(existentes->ValorEn(e, K));
            bool igual = true;
            for (int j = 0; j < roles.size() && igual; ++j) {
                const int ix = comparadas.at(j);
                if (ix < 0)
                    continue;
                const TRegCampos &r = roles.at(j);
                const QVariant v = origen.Valor(j);
                const QVariant actual = existentes->ValorEn(e, ix);
                // References are translated before they are compared, because the same row has
                // different keys in the two databases.
                if (r.EsRelacionado) {
                    bool raiz = false;
                    igual = ValoresIguales(actual, relacionado(r, v, pintViejo, suyo, raiz));
                } else {
                    igual = ValoresIguales(actual, v);
                }
            }
            if (igual)
                return e;
        }
        return -1;
    };

    const QString sufijo = SufijoImportado();
    // The option is read once per table.
    int ordenMO = -1;
    auto importaFila = [&]() {
        // Names the row in error messages: its key, cut to 20 characters, or its row number when
        // the table has no key.
        const QString registro = K.isEmpty() ? QString::number(origen.RecNo()) : TextoLlave(origen.Valor(K)).left(20);
        auto falla = [&](const QString &pustError) {
            return EQZError(Tr("No fue posible importar el registro %1 de la tabla %2: %3")
                                .arg(registro, pTabla.Tabla, pustError));
        };
        // The container's own values first, keys and references included, before they are
        // compared, looked up or replaced.
        for (int j = 0; j < roles.size() && j < columnas.size(); ++j) {
            QVariant convertido;
            // Only the error text matters here and the converted value is dropped; the values to
            // be written are converted again just before the insert.
            const QString e = ConvierteValorColumna(*columnas.at(j), origen.Valor(j), convertido);
            if (!e.isEmpty())
                throw falla(e);
        }
        const qint64 viejo = K.isEmpty() ? 0 : Entero(origen.Valor(K));
        // An equal row is not inserted again, but its key is recorded as the conversion, so that
        // rows of later tables attach to the existing one.
        if (pTabla.VerifDuplicado) {
            const int e = duplicado(viejo);
            if (e > 0) {
                const qint64 nuevo = K.isEmpty() ? 0 : Entero(existentes->ValorEn(e, K));
                if (!K.isEmpty() && nuevo > 0)
                    AgregaConversion(K, viejo, nuevo);
                return;
            }
        }
        qint64 nuevo = 0;
        if (!K.isEmpty()) {
            // A conversion that is already there, such as the fixed root or key 0, is used as the
            // key; a new number is requested only without one.
            nuevo = BuscaConversion(K, viejo);
            if (nuevo == -1) {
                if (pTabla.IDFolio <= 0)
                    throw EQZError(Tr("La tabla %1 no tiene un folio para generar sus claves.").arg(pTabla.Tabla));
                nuevo = NuevoFolio(pTabla.IDFolio);
                // 0 is no key: a family without folios gives it.
                if (nuevo <= 0)
                    throw EQZError(Tr("El folio %1 no dio una clave nueva para la tabla %2.")
                                       .arg(pTabla.IDFolio)
                                       .arg(pTabla.Tabla));
            }
        }
        QStringList campos;
        TArrValoresTiposDatos valores;
        bool raiz = false;
        for (int j = 0; j < roles.size(); ++j) {
            const TRegCampos &r = roles.at(j);
            TFieldType tipo = TipoSQL(origen.Campos().at(j).tipo);
            QVariant v = origen.Valor(j);
            if (!K.isEmpty() && r.NombreCampo == K)
                v = nuevo;
            else if (v.isNull())
                v = QVariant();
            else if (r.EsRelacionado)
                v = relacionado(r, v, viejo, nuevo, raiz);
            // These columns are turned into text before they are bound, even if the container
            // holds a number.
            if (qz && EsCampoTexto(r.NombreCampo)) {
                tipo = ftWideString;
                if (!v.isNull())
                    v = Texto(v);
            }
            if (!v.isNull() && tipo == ftWideString)
                v = Texto(v);
            campos.append(r.NombreCampo);
            valores.append({v, tipo});
        }
        // Finds a value by column name, or null when the container lacks the column. The pointer
        // goes into valores, so the list must not grow while it is in use.
        auto valor = [&](const char *pCampo) -> TValoresTiposDatos * {
            const int i = int(campos.indexOf(QLatin1String(pCampo)));
            return i < 0 ? nullptr : &valores[i];
        };
        // The column named by EspecifImpor gets the "imported" suffix. For DESC_EQU_PLAN this
        // happens only when the row became a top plan, so its sub-plans keep their description.
        const int ixEspecif = pTabla.EspecifImpor.isEmpty() ? -1 : int(campos.indexOf(pTabla.EspecifImpor));
        if (ixEspecif >= 0 && !(pTabla.EspecifImpor == QLatin1String("DESC_EQU_PLAN") && !raiz))
            valores[ixEspecif].Valor = AgregaSufijo(Texto(valores[ixEspecif].Valor), sufijo,
                                                    LongitudCampo(pTabla.EspecifImpor));
        if (qz && tabla == QLatin1String("EQUIPO")) {
            if (pTabla.IDFolio != FOLIO_LOCALIZA) {
                // The joined text is built again from CAMPO1 to CAMPO8 in the active language,
                // replacing the one in the container. A missing field counts as empty, so the
                // others keep their positions.
                if (TValoresTiposDatos *c = valor("CONCATENA")) {
                    QStringList textos;
                    for (int k = 1; k <= 8; ++k) {
                        const TValoresTiposDatos *p = valor(QStringLiteral("CAMPO%1").arg(k).toLatin1().constData());
                        textos.append(p ? Texto(p->Valor) : QString());
                    }
                    ConexionConcatena();
                    QString e;
                    const QString texto = dtmDatosSvrQZComun->ArmarConcatena(
                        textos, QStringLiteral("0"), gDatConfLogIn.ustIdiomaActivo, false, e, true);
                    if (!e.isEmpty())
                        throw EQZError(e);
                    c->Valor = texto;
                    c->Tipo = ftWideString;
                }
            }
            if (TValoresTiposDatos *c = valor("TIENE_EQUIPOS"))
                c->Valor = qint64(0);
            if (TValoresTiposDatos *c = valor("ID_SIS_EQU_TIPO")) {
                // Type 11 is stored as 10 and type 21 as 20; other types and null stay as they
                // are.
                const qint64 t = Entero(c->Valor);
                if (!c->Valor.isNull() && (t == 11 || t == 21))
                    c->Valor = t - 1;
            }
        }
        if (qz && tabla == QLatin1String("CAT_MO") && campos.last() == QLatin1String("CONCATENA")) {
            auto texto = [&](const char *pCampo) {
                const TValoresTiposDatos *p = valor(pCampo);
                return p ? Texto(p->Valor) : QString();
            };
            // -1 means not read yet, so the option is queried at the first row that needs it and
            // then reused for the rest of the table.
            if (ordenMO < 0)
                ordenMO = OrdenNombreMO();
            valores.last().Valor = NombreMO(ordenMO, texto("CVE_CAT_MO"), texto("NOMBRES_MO"), texto("APELLIDOS_MO"));
            valores.last().Tipo = ftWideString;
        }
        // Each value as the target column holds it: a driver would store what it cannot hold as
        // something else.
        for (int j = 0; j < valores.size(); ++j) {
            TValoresTiposDatos &v = valores[j];
            v.Valor = CargaValor(v.Tipo, v.Valor);
            if (j >= columnas.size())
                continue;
            QVariant convertido;
            const QString e = ConvierteValorColumna(*columnas.at(j), v.Valor, convertido);
            if (!e.isEmpty())
                throw falla(e);
            v.Valor = convertido;
            // The kind now follows the target column, so the driver binds the converted value as
            // what the column holds and not as what the container held.
            v.Tipo = TipoDeClase(columnas.at(j)->Clase, v.Tipo);
        }
        QString e;
        if (!datmodDatosSrvIncorpora->InsertaRegistro(pTabla.Tabla, campos, valores, e))
            throw falla(e);
        // The new row is read back, so that the signature is worked out from the values as the
        // database stored them, including any it filled in itself.
        if (qz && tabla == QLatin1String("EQUIPO") && !K.isEmpty()) {
            const QString where = QStringLiteral(" WHERE %1 = %2 ").arg(K).arg(nuevo);
            TDBXReaderPtr r = datmodDatosSrvIncorpora->frmDatos()->SelecSQL(
                QStringLiteral("SELECT * FROM %1 %2").arg(pTabla.Tabla, where), e);
            if (!r || !r->Next())
                throw falla(e);
            auto v = [&](const char *pCampo) {
                const QString nombre = QString::fromLatin1(pCampo);
                const int i = r->IndiceColumna(nombre);
                if (i < 0)
                    return QVariant();
                // The value travels in a field with the column's own type, because
                // ValorFirmaDeCampo takes a field and not a bare value.
                QSqlField campo(nombre, r->ColumnType(i));
                campo.setValue(r->Valor(i));
                return ValorFirmaDeCampo(campo);
            };
            QString firma;
            const bool hay = FirmaEquipo(v("ID_EQU_PADRE"), v("ID_EQU_LOC"), v("ID_CAT_EQU_TIPOEQU"), v("ID_PROVED"),
                                         v("ID_CAT_CC"), v("ID_EQU_PLAN"), v("ID_CAT_EQU_CLASIF1"),
                                         v("ID_CAT_EQU_CLASIF2"), v("ID_SIS_PRIORIDAD"), v("ID_SIS_EQU_TIPO"),
                                         v("CONCATENA"), v("FECHA_CREACION"), v("FC_ARRANQUE"), firma, e);
            // The reader is released before the updates below, which go through the same server
            // module, so no result set stays open on the row being changed.
            r.reset();
            if (!e.isEmpty())
                throw EQZError(e);
            if (hay && !datmodDatosSrvIncorpora->ActualizaRegistro(pTabla.Tabla, where,
                                                                  {QStringLiteral("FD = :FD")},
                                                                  {{firma, ftWideString}}, e))
                throw falla(e);
            if (!datmodDatosSrvIncorpora->ActualizaRegistro(pTabla.Tabla, where,
                                                           {QStringLiteral("LOCALIZACION = :LOCALIZACION")},
                                                           {{Tr("(sin ubicación fija)"), ftWideString}}, e))
                throw falla(e);
        }
        // Recorded only after the row is in place. As parents come before children, a later row of
        // the same table already finds its parent's new key here.
        if (!K.isEmpty() && nuevo > 0)
            AgregaConversion(K, viejo, nuevo);
    };

    if (pbolConLlave) {
        bool sinRaiz = false;
        int fuera = 0;
        const QVariantList orden = OrdenaLlaves(origen, pTabla, sinRaiz, &fuera);
        if (sinRaiz)
            throw EQZError(Tr("La tabla %1 no tiene una ubicación raíz.").arg(pTabla.Tabla));
        // The first source row of each key, as a search would find it.
        QList<int> columnas;
        // Unlike K, the search uses all the columns of the key, so rows that share the first one
        // are still told apart.
        for (const QString &c : llaves)
            columnas.append(origen.IndiceCampoExiste(c));
        auto clave = [](const QVariantList &pValores) {
            QStringList partes;
            for (const QVariant &v : pValores)
                partes.append(TextoLlave(v));
            // The separator keeps composite keys distinct: without it, "1" with "23" and "12" with
            // "3" would both read "123".
            return partes.join(QChar(0x1F));
        };
        QHash<QString, int> filas;
        int hechas = 0;
        for (origen.First(); !origen.Eof(); origen.Next()) {
            QVariantList valores;
            for (int c : columnas)
                valores.append(origen.Valor(c));
            const QString k = clave(valores);
            if (!filas.contains(k))
                filas.insert(k, origen.RecNo());
        }
        for (const QVariant &llave : orden) {
            // A single key is wrapped in a list, so that simple and composite keys produce their
            // search text in the same way.
            const QVariantList valores =
                llave.metaType().id() == QMetaType::QVariantList ? llave.toList() : QVariantList{llave};
            const auto f = filas.constFind(clave(valores));
            if (f == filas.constEnd())
                continue;
            origen.AsignaRecNo(f.value());
            importaFila();
            if (GanchoFila)
                GanchoFila(pTabla.Tabla, ++hechas, int(orden.size()));
        }
        // Location rows outside the root's tree do not make the import fail; their number is added
        // to the notices shown with the final message.
        if (fuera > 0)
            FAvisos.append(Tr("%1 filas de la tabla %2 no están bajo su ubicación raíz y no se importaron.")
                               .arg(fuera)
                               .arg(pTabla.Tabla));
    } else {
        // Without a key there is no conversion to record and no parent order to respect, so the
        // rows go in as the container holds them.
        for (origen.First(); !origen.Eof(); origen.Next())
            importaFila();
    }
}
