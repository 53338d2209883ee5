// The table copy engine of the migration run.
#include <QCoreApplication>
#include <QHash>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>
#include "EsquemaKeb.h"
#include "EsquemaQZ.h"
#include "EsquemaVrb.h"
#include "QZError.h"
#include "TMigraBaseDatos.h"
#include "TMigraBaseDatosEstructura.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"

namespace {

// Copies the rows of one source table into one target table, following an array of column
// mappings. CopiaTabla checks the target and reads its columns, then for a row lets CalculaValores
// fill FarrValoresCompleta, fits the values to the column types with PasoTipo, and runs one
// INSERT. The helpers share the row's state through members such as FOrigen, FustEvitaDuplicados
// and FintIDManejadorLocal, so they work only while a source row is current. The wrappers must
// load the source first, and MigraTablaConIDs must also set the id counter before the copy and
// store it afterwards. Old and new ids are paired in FcdsRelacionID, where the same row step also
// looks for ids related earlier.
QString Tr(const char *pTexto) { return QCoreApplication::translate("TMigraBaseDatos", pTexto); }

// MySQL's text and binary blob types.
bool EsBlobMySql(const QSqlField &pCampo)
{
    // A text column in this range is treated like a binary one, so PasoTipo hands its value over
    // as a bound parameter and skips the trimming and truncation of ordinary strings.
    const int t = pCampo.typeID();
    return t >= 249 && t <= 252;
}

// A type outside this list becomes ftUnknown, which makes PasoTipo leave the value nearly as it
// came: no day count, no Boolean conversion and no length limit.
TFieldType TipoDeMeta(const QMetaType &pTipo)
{
    switch (pTipo.id()) {
    case QMetaType::QString: return ftWideString;
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt: return ftInteger;
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong: return ftLargeint;
    case QMetaType::Double: case QMetaType::Float: return ftFloat;
    case QMetaType::QDate: return ftDate;
    case QMetaType::QTime: return ftTime;
    case QMetaType::QDateTime: return ftDateTime;
    case QMetaType::QByteArray: return ftBlob;
    case QMetaType::Bool: return ftBoolean;
    default: return ftUnknown;
    }
}

// Values of these types travel in FarrValoresDeteTimeBlob beside the statement, so a type added
// here changes how PasoTipo delivers it.
bool EsTipoFechaOBlob(TFieldType t)
{
    switch (t) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftOraTimeStamp: case ftTimeStampOffset:
    case ftBlob: case ftOraBlob: case ftGraphic: case ftMemo: case ftWideMemo:
        return true;
    default:
        return false;
    }
}

bool EsTipoCadena(TFieldType t)
{
    // Memo types are left out on purpose of the length rule: they belong to EsTipoFechaOBlob, and
    // PasoTipo returns before its text steps for them.
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftFixedWideChar;
}

// Column name -> catalogue length, per family.
const QHash<QString, int> &Longitudes(TTipoPadre pFamilia)
{
    // A name that occurs twice in a catalogue keeps the length of its last entry, because
    // inserting in a QHash replaces the earlier value.
    static const auto arma = [](const char *const *pNombres, int n, auto pLongitud) {
        QHash<QString, int> h;
        h.reserve(n);
        for (int i = 0; i < n; ++i)
            h.insert(QString::fromLatin1(pNombres[i]), int(pLongitud(i)));
        return h;
    };
    // The three tables are built together on the first call, whatever family is asked for, and
    // later calls return references to the same objects.
    static const QHash<QString, int> qz =
        arma(EsquemaQZ::NOMBRES_CAMPOS, EsquemaQZ::NUM_CAMPOS, [](int i) { return ARR_LONG_CAMPOS_QZ[i]; });
    static const QHash<QString, int> keb =
        arma(EsquemaKeb::NOMBRES_CAMPOS, EsquemaKeb::NUM_CAMPOS, [](int i) { return ARR_LONG_CAMPOS_KEB[i]; });
    static const QHash<QString, int> vrb =
        arma(EsquemaVrb::NOMBRES_CAMPOS, EsquemaVrb::NUM_CAMPOS, [](int i) { return ARR_LONG_CAMPOS_VRB[i]; });
    switch (pFamilia) {
    case fKEB: case fDWO: return keb;
    case fVrbQZ: return vrb;
    default: return qz;
    }
}

// For these source tables ValorGenerado files the relation row under the table's name instead of
// the id column's name.
const QStringList TABLAS_IMAGENES{QStringLiteral("Images_Act"), QStringLiteral("Images_Emp"),
                                  QStringLiteral("Images_Equ"), QStringLiteral("Images_Loc"),
                                  QStringLiteral("Images_Pro"), QStringLiteral("Images_Warranty")};

} // namespace


// State of one copy run. Tipos, Longitudes and Nombres run parallel to the mapping array, so index
// i means the same column in all of them. ValoresDeFila leaves Longitudes empty, which works
// because it does not call PasoTipo.
struct TMigraBaseDatos::TCopia
{
    // The new id held for the current row, or -1 when none is held. It outlives a row that is
    // skipped as empty or duplicate, so the next row can take the same number and the sequence
    // gets no gap.
    qint64 intPendiente = -1;
    // The target already holds this unit: the row is not inserted, but its relation row still
    // points at the existing id.
    bool bolExiste = false;
    bool bolIdReusado = false; // the old value already had a relation row
    // Handle of the relation row added for the current source row, -1 when there is none.
    // CopiaTabla uses it to redirect or remove that row.
    TRelacionIDs::TManejador Relacion = -1;
    int intInsertados = 0;
    QList<TFieldType> Tipos;
    QList<int> Longitudes;
    QStringList Nombres; // as the structure spells them
};

// ---- Source values of the current row ----

// A source value as an id; false for NULL or anything that is not a whole number.
bool TMigraBaseDatos::ComoEntero(const QVariant &v, qint64 &n)
{
    if (v.isNull() || !v.isValid())
        return false;
    // True counts as -1 and False as 0, the convention that EsVerdadero and EsFalso test against.
    if (v.typeId() == QMetaType::Bool) {
        n = v.toBool() ? -1 : 0;
        return true;
    }
    // A floating value passes only if it has no fraction: 3.0 gives 3, while 3.5, infinity and NaN
    // are refused.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::floor(d))
            return false;
        n = qint64(d);
        return true;
    }
    bool ok = false;
    // Text is accepted when all of it is a whole number after trimming: " 42 " gives 42, but "3.0"
    // fails.
    n = v.toString().trimmed().toLongLong(&ok);
    return ok;
}


QVariant TMigraBaseDatos::ValorOrigen(const QString &pustCampo) const
{
    if (!FOrigen)
        return {};
    // Column positions are cached by name, and a missing column is cached too as a negative index,
    // so it is searched once. The cache belongs to one dataset and has to be cleared whenever
    // FOrigen is pointed at another.
    auto it = FIndicesOrigen.constFind(pustCampo);
    if (it == FIndicesOrigen.constEnd())
        it = FIndicesOrigen.insert(pustCampo, FOrigen->IndiceCampo(pustCampo));
    // A missing column and a position past the last row both read as null, so callers cannot tell
    // them from a real NULL.
    return *it < 0 || FOrigen->Eof() ? QVariant() : FOrigen->Valor(*it);
}

QString TMigraBaseDatos::TextoValor(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits hide binary rounding noise: a stored 0.1 + 0.2 reads as 0.3, so
    // equal-looking amounts give equal text in duplicate keys.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A time of exactly midnight is dropped, so a pure date and a timestamp at 00:00:00 give
        // the same text.
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("yyyy-MM-dd"))
                                       : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default: return v.toString();
    }
}

QString TMigraBaseDatos::TextoOrigen(const QString &pustCampo) const { return TextoValor(ValorOrigen(pustCampo)); }

QString TMigraBaseDatos::EscapaLlave(const QString &pustTexto)
{
    QString t = pustTexto;
    // Backslashes have to be doubled before the bars are escaped; in the other order the backslash
    // added for a bar would itself be doubled. The escape keeps column limits clear: "a|b","c"
    // becomes a\|b|c while "a","b|c" becomes a|b\|c.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('|'), QLatin1String("\\|"));
    return t;
}

bool TMigraBaseDatos::EsVerdadero(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    qint64 n = 0;
    // Among numbers only -1 is true here; 1 is not. Text is refused even when it reads "-1".
    return v.typeId() != QMetaType::QString && ComoEntero(v, n) && n == -1;
}

bool TMigraBaseDatos::EsFalso(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return !v.toBool();
    qint64 n = 0;
    // Not the complement of EsVerdadero: null, text and numbers such as 1 are neither true nor
    // false.
    return v.typeId() != QMetaType::QString && ComoEntero(v, n) && n == 0;
}

// ---- Table wrappers ----

bool TMigraBaseDatos::LeeTablaOrigen(const TMigraTablas &pTabla, const QString &pustFiltro)
{
    // The rows stay in FDataADO's CargaTablaADO, from which CopiaTabla takes its source dataset.
    if (FDataADO->ObtieneDatosADO(QString(pTabla.TablaOrigen), FustError, pustFiltro))
        return true;
    // The run's last line would not say why.
    if (!FustError.isEmpty())
        EscribeLog(FustError);
    return false;
}

bool TMigraBaseDatos::MigraTablaConIDs(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                       const QString &pustFiltro, bool pbolProgreso)
{
    FustError.clear();
    if (pbolProgreso)
        MuestraProgresoGeneral(1);
    if (!LeeTablaOrigen(pTabla, pustFiltro))
        return false;
    // The counter holds the last id used, so it starts one below the folio. With a folio of 51 it
    // starts at 50, the first inserted row gets 51, and after three new rows it stands at 53,
    // which is the value passed to UpdateIdFolio.
    FintIDManejadorLocal = FDatosSvrAsistente->GetIdFolio(pTabla.IDTablaDestino) - 1;
    if (!CopiaTabla(pTabla, pCampos))
        return false;
    // Set before the folio is written, so the copied rows stay marked for undoing even when that
    // last step fails.
    FbAlgoQueDeshacer = true;
    return FDatosSvrAsistente->UpdateIdFolio(pTabla.IDTablaDestino, FintIDManejadorLocal);
}

bool TMigraBaseDatos::MigraTablaSinIDs(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                       const QString &pustFiltro)
{
    return CargaYCopia(pTabla, pCampos, pustFiltro, false);
}

// Common path for tables whose id counter is not kept in a folio; pbolLista chooses between
// CopiaTablaLista and the row-by-row CopiaTabla.
bool TMigraBaseDatos::CargaYCopia(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                  const QString &pustFiltro, bool pbolLista)
{
    FustError.clear();
    MuestraProgresoGeneral(1);
    if (!LeeTablaOrigen(pTabla, pustFiltro))
        return false;
    const bool ok = pbolLista ? CopiaTablaLista(pTabla, pCampos) : CopiaTabla(pTabla, pCampos);
    if (ok)
        FbAlgoQueDeshacer = true;
    return ok;
}

void TMigraBaseDatos::AgregaRelacion(const QString &pustIDOrigen, qint64 pintValorOrigen, const QString &pustIDDestino,
                                     qint64 pintValorDestino)
{
    FcdsRelacionID->Agrega(pustIDOrigen, pintValorOrigen, pustIDDestino, pintValorDestino, true);
}

void TMigraBaseDatos::MuestraProgresoCiclo(int a, int b)
{
    const auto evento = [&](int e, int m) {
        if (OnMuestraProgresoPorCiclo)
            OnMuestraProgresoPorCiclo(this, e, m);
    };
    // The arguments double as signals: (-1, -1) closes the cycle, (-1, total) opens it, and (row,
    // total) reports progress.
    if (a == -1 && b == -1) {
        intCicloActual = 0;
        evento(-1, 0);
    } else if (a == -1) {
        intCicloActual = 0;
        evento(0, b);
    } else if (b != -1 && b != 0) {
        // An event fires only when the rounded percentage rises. With 300 rows, row 1 gives 0.33
        // and stays silent, row 2 gives 0.67, rounds to 1 and fires, and row 3 is silent again. A
        // total of 0 does not get here, which avoids the division by zero.
        const int p = int(std::nearbyint(double(a) * 100.0 / double(b)));
        if (p > intCicloActual) {
            intCicloActual = p;
            evento(p, 0);
        }
    }
}

// ---- Target structure and column list ----

TMigraBaseDatos::TEstructura TMigraBaseDatos::LeeEstructura(const QString &pustTabla, TDBXReader &pLector)
{
    TEstructura e;
    QSqlRecord reg = pLector.Registro();
    // A reader may bring no field record; the open connection is then asked for the table's own
    // description.
    if (reg.isEmpty()) {
        const QSqlDatabase db = FDatosSvrAsistente->frmModDatos->CurrConnection();
        if (db.isValid() && db.isOpen())
            reg = db.record(pustTabla);
    }
    const bool mysql = [&] {
        const QSqlDatabase db = FDatosSvrAsistente->frmModDatos->CurrConnection();
        return db.isValid() && db.driver() && db.driver()->dbmsType() == QSqlDriver::MySqlServer;
    }();
    for (int i = 0; i < pLector.ColumnCount(); ++i) {
        TColumnaDestino c;
        c.ustNombre = pLector.ColumnName(i);
        // QSqlRecord compares names without regard to case, so a differently spelled column still
        // finds its field.
        const int ix = reg.indexOf(c.ustNombre);
        if (ix >= 0) {
            const QSqlField f = reg.field(ix);
            c.Tipo = mysql && EsBlobMySql(f) ? ftBlob : TipoDeMeta(f.metaType());
            // A decimal without scale is an integer.
            if (c.Tipo == ftFloat && f.precision() == 0)
                c.Tipo = ftLargeint;
            c.intLongitud = f.length();
        } else {
            // With no field description the reader's column type has to do, and the length keeps
            // its default.
            c.Tipo = TipoDeMeta(pLector.ColumnType(i));
        }
        // The index is taken before the append, when the size still equals the position the new
        // column will have. Reversing the two lines would make each name point one past its
        // column.
        e.PorNombre.insert(c.ustNombre.trimmed().toUpper(), int(e.Columnas.size()));
        e.Columnas.append(c);
    }
    return e;
}

// Checks the mapping against both tables and returns the trimmed target names in mapping order,
// which is the order of the values in FarrValoresCompleta. An empty optional means a column is
// missing, and CopiaTabla then copies nothing.
std::optional<QStringList> TMigraBaseDatos::ListaCamposDestino(const TEstructura &pEstructura,
                                                               std::span<const TMigraCampos> pCampos)
{
    try {
        QStringList lista;
        for (const TMigraCampos &c : pCampos) {
            // A fixed value has no source column to look for. Its target column is not checked
            // here either, which is why CopiaTabla allows for a null column description.
            if (c.CampoOrigen != QLatin1String("_ValorFijo")) {
                const bool enDestino = pEstructura.Columna(QString(c.CampoDestino)) != nullptr;
                const bool enOrigen = FOrigen && FOrigen->IndiceCampo(QString(c.CampoOrigen).trimmed()) >= 0;
                if (!enDestino)
                    EscribeLog(Tr("No existe campo %1 en Destino").arg(QString(c.CampoDestino)));
                if (!enOrigen)
                    EscribeLog(Tr("No existe campo %1 en Origen").arg(QString(c.CampoOrigen)));
                // Both sides are logged before giving up, so one run names a column that is
                // missing in source and target alike.
                if (!enDestino || !enOrigen) {
                    AdvMessage(nullptr, Tr("Se encontró un error en el proceso de importación de base de datos."),
                               itInformation);
                    return std::nullopt;
                }
            }
            lista.append(QString(c.CampoDestino).trimmed());
        }
        return lista;
    } catch (const EQZError &) {
        throw; // a log that cannot be written ends the run
    } catch (...) {
        return std::nullopt;
    }
}

QString TMigraBaseDatos::SentenciaParaLog(const QString &pustTabla, const QStringList &pCampos) const
{
    // Masking works on a copy, so the values of the row itself keep their content. A null secret
    // stays null, which lets the log show that it was empty.
    TArrValoresTiposDatos v = FarrValoresCompleta;
    for (int i = 0; i < pCampos.size() && i < v.size(); ++i)
        if (EsCampoSecreto(pCampos.at(i)) && !v[i].Valor.isNull())
            v[i] = {QStringLiteral("***"), ftWideString};
    QString texto;
    QZCapturaError(texto, [&] { texto = SQLInsertValores(pustTabla, pCampos, v); });
    return texto;
}

// ---- The copy ----

TMigraBaseDatos::TFinCopia::~TFinCopia()
{
    // Runs on every way out of CopiaTabla, including early returns and exceptions.
    if (m->FDataADO)
        m->FDataADO->ADOCnAux.Close();
    // From here ValorOrigen returns null rather than reading a dataset that the next load may
    // replace.
    m->FOrigen = nullptr;
}

// Returns false for a problem it has logged, but throws on cancellation. CopiaTabla calls it
// before its try block, so that exception goes straight to the caller, unlike a cancellation
// during the rows.
bool TMigraBaseDatos::EmpiezaCopia(const TMigraTablas &pTabla, const QString &pustCondicion, TEstructura &pEstructura)
{
    if (!FDatosSvrAsistente->Existe2(QString(pTabla.TablaDestino), FconActual.intProveBaseDatos, true)) {
        EscribeLog(Tr("La tabla %1 no existe en la base de datos destino.").arg(QString(pTabla.TablaDestino)));
        return false;
    }
    if (FbCanceladoPorUsuario)
        throw EQZError(Tr("Operación cancelada por el usuario."));
    EscribeLog(QStringLiteral("     ") + Tr("Migrando la tabla %1...").arg(QString(pTabla.TablaOrigen) + QLatin1Char('-')
                                                                            + QString(pTabla.TablaDestino)));
    QString error;
    // The query serves to describe the columns; its rows are not read.
    TDBXReaderPtr lector = FDatosSvrAsistente->frmModDatos->SelecSQL(
        QStringLiteral("SELECT * FROM ") + QString(pTabla.TablaDestino) + QStringLiteral(" WHERE ") + pustCondicion, error);
    if (!error.isEmpty() || !lector) {
        EscribeLog(error);
        return false;
    }
    pEstructura = LeeEstructura(QString(pTabla.TablaDestino).trimmed(), *lector);
    return true;
}

// Needs at least one mapping entry, since the first one's target column forms the condition of the
// structure query. The result is false if any row fails, although rows inserted before the failure
// are not removed here.
bool TMigraBaseDatos::CopiaTabla(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, const QString &)
{
    const QString destino = QString(pTabla.TablaDestino).trimmed();
    TfrmModDatos *mod = FDatosSvrAsistente->frmModDatos;
    // Declared before the first possible return, so the cleanup also covers a failed start.
    TFinCopia alFinal{this};
    TEstructura estructura;
    if (!EmpiezaCopia(pTabla, QString(pCampos.front().CampoDestino) + QStringLiteral(" = -1"), estructura))
        return false;

    const int n = int(pCampos.size());
    FOrigen = FDataADO->CargaTablaADO.Datos();
    // Positions cached for the previous table would point at the wrong columns of this one.
    FIndicesOrigen.clear();
    TCopia copia;
    bool bueno = true;
    QStringList lista;
    QString sentencia;
    // Duplicate key -> the id kept for it (empty when the mapping generates none).
    QHash<QString, QString> llaves;
    const bool generaIds = std::any_of(pCampos.begin(), pCampos.end(), [](const TMigraCampos &c) { return c.Genera; });
    bool resultado = false;
    try {
        FarrValoresCompleta.clear();
        FarrValoresCompleta.resize(n);
        FarrValoresDeteTimeBlob.clear();
        if (FOrigen)
            FOrigen->First();
        const std::optional<QStringList> l = ListaCamposDestino(estructura, pCampos);
        if (!l) {
            bueno = false;
        } else {
            lista = *l;
            // Types and lengths of the target columns, in mapping order.
            const QHash<QString, int> &longitudes = Longitudes(FTipoPadre);
            for (int i = 0; i < n; ++i) {
                const TColumnaDestino *c = estructura.Columna(lista.at(i));
                copia.Tipos.append(c ? c->Tipo : ftUnknown);
                copia.Nombres.append(c ? c->ustNombre : lista.at(i));
                // The catalogue length wins over the one the database reports; 0 means that
                // PasoTipo applies no limit.
                const auto it = longitudes.constFind(lista.at(i));
                copia.Longitudes.append(it != longitudes.constEnd() ? *it : (c ? c->intLongitud : 0));
            }
            copia.intPendiente = -1;
            if (Cede)
                Cede();
            const int filas = FOrigen ? FOrigen->RecordCount() : 0;
            MuestraProgresoCiclo(-1, filas);
            for (int r = 0; r < filas; ++r) {
                // The cursor already stands on the first row after First(). Moving at the top of
                // the loop also advances past rows that a later continue skips.
                if (r > 0)
                    FOrigen->Next();
                MuestraProgresoCiclo(r, filas);
                // After a failure the remaining rows only move the progress on; nothing more is
                // written.
                if (!bueno)
                    continue;
                CalculaValores(copia, pTabla, pCampos, r);
                // The types are applied once the whole row has been computed, because a column may
                // take FvarMiniatura, which is row state and not its own source value.
                for (int i = 0; i < n; ++i)
                    PasoTipo(copia, pCampos[i], i);

                // Row end.
                sentencia = SQLInsertValores(destino, lista, FarrValoresCompleta);
                bool duplicado = false;
                if (pTabla.EvitaDuplicados) {
                    const auto it = llaves.constFind(FustEvitaDuplicados);
                    if (it != llaves.constEnd()) {
                        duplicado = true;
                        qint64 id = 0;
                        // The duplicate's old id is related to the id kept for the first row. If
                        // old ids 7 and 9 have the same key and 7 became 51, then 9 is also
                        // related to 51 and references to either one survive.
                        if (generaIds && copia.Relacion >= 0 && ComoEntero(*it, id))
                            FcdsRelacionID->AsignaValorDestino(copia.Relacion, id);
                    }
                }
                // The row will not exist in the target, so its relation must go too, or later
                // tables could refer to an id that was not inserted.
                if (FbNoInsertaVacios && copia.Relacion >= 0)
                    FcdsRelacionID->Elimina(copia.Relacion);
                if (duplicado || FbNoInsertaVacios || copia.bolExiste)
                    continue;
                // Recorded only for a row about to be inserted. When the id was reused nothing is
                // pending and the stored text is empty; ComoEntero refuses it, and a later
                // duplicate leaves its relation as it is.
                if (pTabla.EvitaDuplicados)
                    llaves.insert(FustEvitaDuplicados,
                                  generaIds && copia.intPendiente > 0 ? QString::number(copia.intPendiente) : QString());
                if (sentencia.isEmpty()) {
                    bueno = false;
                    continue;
                }
                mod->EjecutaSQL(sentencia, FustError, FarrValoresDeteTimeBlob);
                // The held id is spent, so the next row has to ask for a new one.
                copia.intPendiente = -1;
                if (!FustError.isEmpty()) {
                    // The number counts inserted rows plus one, so skipped source rows are not
                    // included.
                    FallaRegistro(copia.intInsertados + 1, SentenciaParaLog(destino, lista), FustError, destino);
                    bueno = false;
                    continue;
                }
                ++copia.intInsertados;
                // The counter moves only after a successful insert that used a new number. From
                // 50, a row inserted as 51 raises it to 51 and the next row gets 52; a reused id
                // leaves it alone.
                if (!copia.bolIdReusado)
                    ++FintIDManejadorLocal;
                // Tested after the insert has been counted; the exception is caught below and
                // becomes a false result unless the log has failed.
                if (FbCanceladoPorUsuario)
                    throw EQZError(Tr("Operación cancelada por el usuario."));
            }
        }
        resultado = bueno;
        if (bueno)
            EscribeLog(QStringLiteral("          ") + Tr("Se migraron correctamente %1 registros.").arg(copia.intInsertados));
    } catch (const EQZError &e) {
        // When the log itself has failed, the error goes to the caller instead of being reported
        // through a dialogue and a failure record.
        if (FbLogFallido)
            throw;
        AdvMessage(nullptr, e.Mensaje(), itError);
        FallaRegistro(copia.intInsertados + 1, SentenciaParaLog(destino, lista), e.Mensaje(), {});
        resultado = false;
    }
    return resultado;
}

// Computes one row's values in mapping order, before any type conversion. The branches are tried
// in sequence and the first match wins, so a fixed value comes before id generation, and that
// before a relation lookup. Moving a branch changes columns that satisfy more than one condition.
void TMigraBaseDatos::CalculaValores(TCopia &pCopia, const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                     int pintFila)
{
    const QString destino = QString(pTabla.TablaDestino).trimmed();
    FintFilaActual = pintFila;
    // Every value starts empty at each row.
    FustEvitaDuplicados = QStringLiteral("|");
    FbNoInsertaVacios = false;
    FvarMiniatura = QVariant();
    FvarArchivoAdjunto = QVariant();
    FustNombreAdjunto.clear();
    FustDescAdjunto.clear();
    FustTipoArchivo.clear();
    FustTipoImg.clear();
    FustTamanoArchivo = QStringLiteral("0");
    FustDesTamanoArchivo = QStringLiteral("0");
    FarrValoresDeteTimeBlob.clear();
    pCopia.bolExiste = false;
    pCopia.bolIdReusado = false;
    pCopia.Relacion = -1;
    for (int i = 0; i < int(pCampos.size()); ++i) {
        // The slot is emptied first, so a branch that finds no value leaves null and not the
        // previous row's content.
        FarrValoresCompleta[i] = {QVariant(), pCopia.Tipos.at(i)};
        const TMigraCampos &c = pCampos[i];
        const QString origen(c.CampoOrigen);
        // The remaining columns are still computed, including a generated id; CopiaTabla later
        // drops the row and its relation.
        if (c.NoInsertaSiVacio && TextoOrigen(origen).trimmed().isEmpty())
            FbNoInsertaVacios = true;
        // Tells whether the source text joins the duplicate key at the end of the loop.
        // ValorLogico adds its own part, and a generated id adds none, since it would make every
        // key different.
        bool llaveOrigen = false;
        if (origen == QLatin1String("_ValorFijo")) {
            AsignaValorFijo(pTabla, pCampos, i);
        } else if (c.Genera) {
            ValorGenerado(pCopia, pTabla, pCampos, i);
        } else if (!c.BuscaDestino.isEmpty()) {
            BuscaRelacion(pTabla, pCampos, i, pintFila);
        } else if (c.EsBooleanSQL) {
            ValorLogico(c, i);
        } else if (origen == QLatin1String("FileName")) {
            CargaArchivoAdjunto(pCampos, i);
            llaveOrigen = true;
        } else if (FbSoloCatalogosM && destino == QLatin1String("EQUIPO")
                   && c.CampoDestino == QLatin1String("ID_SIS_EQU_TIPO")) {
            const QVariant v = ValorOrigen(origen);
            qint64 k = 0;
            // Only a source value of 11 is changed, to 10. The duplicate key still receives the
            // source text, so it holds 11.
            FarrValoresCompleta[i].Valor = ComoEntero(v, k) && k == 11 ? QVariant(10) : v;
            llaveOrigen = true;
        } else if (destino == QLatin1String("KARDEX_RPTOS_DWOR")
                   && (c.CampoDestino == QLatin1String("COSTOT_ENTRADA")
                       || c.CampoDestino == QLatin1String("COSTOT_SAL_UEPS")
                       || c.CampoDestino == QLatin1String("EXISTENCIA_ACTUAL"))) {
            ValorKardex(pTabla, c, i);
            llaveOrigen = true;
        } else {
            FarrValoresCompleta[i].Valor = ValorOrigen(origen);
            if (c.CampoDestino == QLatin1String("IMAGEN"))
                DatosImagen(FarrValoresCompleta[i].Valor, pCampos);
            llaveOrigen = true;
        }
        // The key is built from source text, not from the converted value. A name "Pump" followed
        // by a true flag gives |Pump|1| once ValorLogico has added its part.
        if (llaveOrigen && pTabla.EvitaDuplicados)
            FustEvitaDuplicados += EscapaLlave(TextoOrigen(origen)) + QLatin1Char('|');
    }
}

// Computes the values of one row without inserting it. A generating column still adds its relation
// row, and FOrigen stays set on return.
QVariantList TMigraBaseDatos::ValoresDeFila(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                            int pintFila)
{
    FOrigen = FDataADO ? FDataADO->CargaTablaADO.Datos() : nullptr;
    FIndicesOrigen.clear();
    // Record numbers start at 1 while rows start at 0, so row 0 is record 1.
    if (FOrigen)
        FOrigen->AsignaRecNo(pintFila + 1);
    TCopia copia;
    for (const TMigraCampos &c : pCampos) {
        // No target structure is read here, so the types are unknown and the names come from the
        // mapping; ValorGenerado needs Nombres to be filled.
        copia.Tipos.append(ftUnknown);
        copia.Nombres.append(QString(c.CampoDestino).trimmed());
    }
    FarrValoresCompleta = TArrValoresTiposDatos(int(pCampos.size()));
    CalculaValores(copia, pTabla, pCampos, pintFila);
    QVariantList r;
    for (const TValoresTiposDatos &v : FarrValoresCompleta)
        r.append(v.Valor);
    return r;
}

// ---- Generated ids ----

void TMigraBaseDatos::ValorGenerado(TCopia &pCopia, const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                    int i)
{
    const TMigraCampos &c = pCampos[i];
    const QString origen(c.CampoOrigen);
    const QVariant valor = ValorOrigen(origen);
    const QString &idDestino = pCopia.Nombres.at(i);
    // The unit is searched by the text of the next mapping entry, so the id column must stand
    // directly before it; the bounds test covers an id in last place.
    if (c.BuscaOrigen == QLatin1String("TABLAS_CAT_UNIDADES_HERRAMIENTAS") && i + 1 < int(pCampos.size())) {
        const TMigraCampos &sig = pCampos[i + 1];
        const QVariant u = FDatosSvrAsistente->consultaUnidad(QString(pTabla.TablaDestino), QString(sig.CampoDestino),
                                                              QString(c.CampoDestino), TextoOrigen(QString(sig.CampoOrigen)));
        qint64 k = 0;
        if (ComoEntero(u, k) && k > 0) {
            pCopia.intPendiente = k;
            pCopia.bolExiste = true;
        } else {
            // Clears an id held from an earlier row, so the search for an id below starts afresh.
            pCopia.intPendiente = -1;
        }
    }
    // The names of the relation row.
    const int ixOrigen = FOrigen ? FOrigen->IndiceCampo(origen) : -1;
    // The dataset's own spelling is used where the column exists, so relation names follow the
    // source schema and not the mapping's spelling.
    QString idOrigen = ixOrigen >= 0 ? FOrigen->Campos().at(ixOrigen).ustNombre : origen;
    if (TABLAS_IMAGENES.contains(QString(pTabla.TablaOrigen)))
        idOrigen = QString(pTabla.TablaOrigen);
    const bool productoAlmacen = c.BuscaOrigen == QLatin1String("ID_PRODUCTOS,ID_ALMACENES");
    qint64 viejo = 0;
    // Without a whole-number old id the row still gets a new one, but no relation row is added for
    // it.
    const bool hayViejo = productoAlmacen || ComoEntero(valor, viejo);
    // Product and warehouse together form the old key as text: product 12 in warehouse 3 gives
    // "12,3". It is stored in the place of the target name, with -1 as the old number.
    const QString compuesto = productoAlmacen ? TextoOrigen(QStringLiteral("ID_PRODUCTOS")) + QLatin1Char(',')
                                                    + TextoOrigen(QStringLiteral("ID_ALMACENES"))
                                              : QString();
    if (pCopia.intPendiente == -1) {
        // An old value that a driver step already related keeps that id and takes no new one.
        const TRelacionIDs::TManejador previa =
            !hayViejo ? -1
            : productoAlmacen ? FcdsRelacionID->BuscaFila(QString(c.BuscaOrigen), compuesto, -1)
                              : FcdsRelacionID->BuscaFila(idOrigen, idDestino, viejo);
        if (previa >= 0 && FcdsRelacionID->Fila(previa).bolSembrada) {
            FarrValoresCompleta[i].Valor = FcdsRelacionID->Fila(previa).ValorDestino;
            // Keeps the counter from advancing. Returning here also adds no second relation row,
            // since one exists already.
            pCopia.bolIdReusado = true;
            return;
        }
        // Raises a low counter to 2, so the first migrated user gets 3.
        if (pTabla.Clase == TClaseMigraTablas::UsuariosQZ && FintIDManejadorLocal < 2)
            FintIDManejadorLocal = 2; // ids 1 and 2 stay reserved
        if (pTabla.Clase == TClaseMigraTablas::UsuariosVrb) {
            BuscaRelacion(pTabla, pCampos, i, FintFilaActual, true);
            if (!FarrValoresCompleta[i].Valor.isNull()) {
                pCopia.bolIdReusado = true;
                return;
            }
        }
        // The counter itself is not moved here; CopiaTabla does that after the insert, so a row
        // that is dropped uses up no number.
        pCopia.intPendiente = FintIDManejadorLocal + 1;
    }
    if (pCopia.intPendiente > 0)
        FarrValoresCompleta[i].Valor = pCopia.intPendiente;
    if (productoAlmacen)
        pCopia.Relacion = FcdsRelacionID->Agrega(QString(c.BuscaOrigen), -1, compuesto, pCopia.intPendiente);
    else if (hayViejo)
        pCopia.Relacion = FcdsRelacionID->Agrega(idOrigen, viejo, idDestino, pCopia.intPendiente);
}

// ---- Booleans and the kardex rule ----

void TMigraBaseDatos::ValorLogico(const TMigraCampos &pCampo, int i)
{
    const QVariant v = ValorOrigen(QString(pCampo.CampoOrigen));
    int r = 0;
    if (v.isNull() || !v.isValid()) {
        r = 0;
    } else if (v.typeId() == QMetaType::Bool) {
        r = v.toBool() ? 1 : 0;
    } else if (v.typeId() != QMetaType::QString && v.canConvert<double>()) {
        // Oracle keeps flags as numbers.
        r = v.toDouble() != 0.0 ? 1 : 0;
    } else {
        EscribeLog(QStringLiteral("          ")
                   + Tr("El campo %1=%2 del registro #%3 no es un valor lógico; se guarda 0.")
                         .arg(QString(pCampo.CampoOrigen), TextoValor(v))
                         .arg(FintFilaActual + 1));
    }
    FarrValoresCompleta[i].Valor = r;
    // The key takes the reduced flag, so rows that differ only in how they spell true still count
    // as duplicates.
    if (r == 1)
        FustEvitaDuplicados += QStringLiteral("1|");
    else
        FustEvitaDuplicados += QStringLiteral("0|");
}

void TMigraBaseDatos::ValorKardex(const TMigraTablas &pTabla, const TMigraCampos &pCampo, int i)
{
    const QString origen(pCampo.CampoOrigen);
    const QVariant v = ValorOrigen(origen);
    const double numero = v.toDouble();
    // Looks up the warehouse and product names for a log line. It reads other source tables, so it
    // is called only when a value has been corrected.
    const auto nombres = [&](QString &pustAlmacen, QString &pustProducto) {
        QVariant a, p;
        if (pTabla.TablaOrigen == QLatin1String("Multialmacenes"))
            LeeValorOrigen(QStringLiteral("CatAlmacenes"), QStringLiteral("CLAVE_ALMACEN"),
                           QStringLiteral("ID_ALMACENES = ?"), {ValorOrigen(QStringLiteral("ID_ALMACENES"))}, a);
        else
            a = Tr("Almacén general");
        LeeValorOrigen(QStringLiteral("CatProductos"), QStringLiteral("PRODUCTO"), QStringLiteral("ID_PRODUCTOS = ?"),
                       {ValorOrigen(QStringLiteral("ID_PRODUCTOS"))}, p);
        pustAlmacen = TextoValor(a);
        pustProducto = TextoValor(p);
    };
    const bool costo = pCampo.CampoDestino == QLatin1String("COSTOT_ENTRADA")
                       || pCampo.CampoDestino == QLatin1String("COSTOT_SAL_UEPS");
    // A null stays null and is not turned into 0, so the later rules see real numbers only.
    if (v.isNull()) {
        FarrValoresCompleta[i].Valor = QVariant();
        return;
    }
    // Cost without stock is set to 0. A null stock also converts to 0 and so falls under this
    // rule.
    if (costo && pCampo.BuscaOrigen == QLatin1String("EXISTENCIAS")
        && ValorOrigen(QStringLiteral("EXISTENCIAS")).toDouble() <= 0) {
        FarrValoresCompleta[i].Valor = 0;
        QString a, p;
        nombres(a, p);
        EscribeLog(QStringLiteral("          ")
                   + Tr("La existencia 0 no puede tener un costo de %1, por lo tanto se igualó a cero para %2 - %3")
                         .arg(TextoValor(v), a, p));
    } else {
        FarrValoresCompleta[i].Valor = numero < 0 ? QVariant(0) : v;
    }
    // Tested apart from the rule above, so one value can produce two messages: a cost of -5 with a
    // stock of 0 is stored as 0 and logged for both reasons.
    if (numero < 0) {
        QString a, p;
        nombres(a, p);
        EscribeLog(QStringLiteral("          ")
                   + Tr("El costo/existencia %1, por ser un valor negativo se igualó a cero para %2 - %3")
                         .arg(TextoValor(v), a, p));
    }
}

// ---- Type step ----

void TMigraBaseDatos::PasoTipo(TCopia &pCopia, const TMigraCampos &pCampo, int i)
{
    TValoresTiposDatos &e = FarrValoresCompleta[i];
    const TFieldType tipo = pCopia.Tipos.at(i);
    e.Tipo = tipo;
    const QString inicial(pCampo.ValorInicial);
    const QString destino = QString(pCampo.CampoDestino).trimmed();
    // The fixed text NULL is no value in a column that is not a text.
    if (!EsTipoCadena(tipo) && e.Valor.typeId() == QMetaType::QString
        && e.Valor.toString().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        e.Valor = QVariant();
    if (EsTipoFechaOBlob(tipo)) {
        // Stores the value in its slot and also appends it to the parameter list. Columns are
        // processed in mapping order, so the list keeps that order; a null that skips this call
        // adds no parameter.
        const auto parametro = [&](const QVariant &v) {
            e.Valor = v;
            FarrValoresDeteTimeBlob.append({v, tipo});
        };
        // The current time replaces whatever the source column held.
        if (inicial == QLatin1String("_Fecha_Inicial")) {
            parametro(Ahora());
        } else if (inicial == QLatin1String("_Fecha_No_Null")) {
            // The date comes from the column named in BuscaOrigen, and from today at midnight when
            // there is none or it is null, so the target gets a date either way.
            const QVariant b = pCampo.BuscaOrigen.isEmpty() ? QVariant() : ValorOrigen(QString(pCampo.BuscaOrigen));
            if (b.isNull())
                parametro(QDateTime(Ahora().date(), QTime(0, 0)));
            else
                parametro(b);
        } else if (pCampo.CampoOrigen == QLatin1String("_ValorFijo")) {
            if (!e.Valor.isNull())
                parametro(e.Valor);
        } else if (inicial == QLatin1String("_Miniatura") || inicial == QLatin1String("_Ico_Adjunto")) {
            if (!FvarMiniatura.isNull())
                parametro(FvarMiniatura);
            else
                e.Valor = QVariant();
        } else if (destino == QLatin1String("COMENTARIO_ESTADOS_SOLICITUD") && e.Valor.typeId() == QMetaType::QString) {
            // The old memo's text as the bytes its own program kept.
            QVariant blob;
            TextoABlob(e.Valor.toString(), nullptr, blob);
            if (!blob.isNull())
                parametro(blob);
            else
                e.Valor = QVariant();
        } else if (!e.Valor.isNull()) {
            parametro(e.Valor);
        }
        return;
    }
    // A duration the old schema kept as a date, bound for a number: its whole days.
    if (!EsTipoCadena(tipo) && tipo != ftUnknown && tipo != ftBoolean
        && (e.Valor.typeId() == QMetaType::QDateTime || e.Valor.typeId() == QMetaType::QDate)) {
        const TDateTime d = QDateTimeATDateTime(e.Valor.toDateTime());
        // The tiny addition absorbs rounding before the floor: 2.9999999999 days count as 3, while
        // three and a half days still give 3.
        e.Valor = qint64(std::floor(d - FechaInicialPorProveedor(FADOConParams.Proveedor) + 1e-9));
    }
    // A yes/no value bound for a number, as the Boolean columns store it.
    if (!EsTipoCadena(tipo) && tipo != ftUnknown && tipo != ftBoolean && e.Valor.typeId() == QMetaType::Bool)
        e.Valor = e.Valor.toBool() ? 1 : 0;
    if (!EsTipoCadena(tipo) || e.Valor.isNull())
        return;
    const QString original = e.Valor.toString();
    const QString texto = original.trimmed();
    // Text that is empty or all spaces is stored as null.
    if (texto.isEmpty()) {
        e.Valor = QVariant();
    } else {
        const int L = pCopia.Longitudes.at(i);
        if (L > 0 && texto.size() > L) {
            // Trimmed again because the cut may end on a space: "Bomba de agua" cut to 9 leaves
            // "Bomba de ", which is stored as "Bomba de".
            const QString guardado = texto.left(L).trimmed();
            // For a secret field the log gets the length alone; for others it gets the full and
            // the shortened text.
            if (EsCampoSecreto(destino)) {
                EscribeLog(QStringLiteral("          ")
                           + Tr("El valor del campo %1 tiene %2 caracteres.").arg(destino).arg(texto.size()));
            } else {
                EscribeLog(texto);
                EscribeLog(guardado);
            }
            EscribeLog(Tr("El valor del campo %1 en el registro # %2 fue truncado a %3 caracteres.")
                           .arg(destino)
                           .arg(pCopia.intInsertados)
                           .arg(L));
            e.Valor = guardado.isEmpty() ? QVariant() : QVariant(guardado);
        } else {
            // This column keeps its leading and trailing spaces when the text fits; other text is
            // stored trimmed.
            e.Valor = destino == QLatin1String("LOCALIZACION") ? original : texto;
        }
    }
    if (inicial == QLatin1String("_CambiaExtension")) {
        QString t = TextoOrigen(QString(pCampo.CampoOrigen));
        const qsizetype punto = t.lastIndexOf(QLatin1Char('.'));
        // A dot counts as an extension only if no path separator follows it: "docs/plano.dwg"
        // becomes "docs/plano", while "v1.2/plano" stays whole.
        if (punto >= 0 && t.indexOf(QLatin1Char('/'), punto) < 0 && t.indexOf(QLatin1Char('\\'), punto) < 0)
            t.truncate(punto);
        e.Valor = t;
    }
}

