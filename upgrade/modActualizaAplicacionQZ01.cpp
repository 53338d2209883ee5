/*
 * Brings the main database through three packs: a resource flow table and a numeric id in the key
 * of SP_QZ, a table of custom charts, and a set of recommended charts stored in it. The three
 * methods share one pattern: leave if the pack is applied, read the present state, change the
 * schema where something is missing, then write rows and register the pack. Errors caught on the
 * way come back in pustError. The packs build on each other, as the third needs the chart table
 * and the counter row that the second creates.
 */
#include "modActualizaAplicacion.h"
#include <QDate>
#include "QZError.h"
#include "modActualizaAplicacionTipos.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modPaquetesQZ.h"
#include "modScriptsQZ.h"

// Main packs 1 to 3: resource flow and pack ids, custom charts, recommended charts.

namespace {

// Each entry gives a name, a type in neutral notation that the dialect helpers translate, and
// whether the column is not null. The four marked true are the primary key that pack 1 declares,
// so the two lists must change together.
QList<TColumnaPaquete> ColumnasFlujoRecursos()
{
    return ColumnasPaquete({{"ID_RECURSO", "numeric(18)", true},
                            {"ID_EQUIPO_H", "numeric(18)", true},
                            {"ID_EQU_ACTIV_H", "numeric(9)", true},
                            {"FC_CONSUMO", "datetime", true},
                            {"RECU_CANT", "numeric(18,2)", false},
                            {"COSTO_SAL_PROM", "numeric(18,4)", false}});
}

// Only the id is required, so a chart can be stored with just the settings it uses. ES_SISTEMA is
// not listed because pack 3 adds it, on new and old databases alike.
QList<TColumnaPaquete> ColumnasGraficasPers()
{
    return ColumnasPaquete({{"ID_GRAFICAS_PERS", "numeric(4)", true},
                            {"DESC_GRAFICAS_PERS", "text(120)", false},
                            {"TIPO_GRAFICA", "numeric(1)", false},
                            {"IND_GRAFICAR", "numeric(4)", false},
                            {"RANGO", "numeric(4)", false},
                            {"ID_SIS_ACT_PERIODO", "numeric(4)", false},
                            {"DT_INICIA", "datetime", false},
                            {"DT_TERMINA", "datetime", false},
                            {"IND_SERIE1", "numeric(4)", false},
                            {"IND_SERIE2", "numeric(4)", false},
                            {"SERIE1_CARAC_INI", "numeric(4)", false},
                            {"SERIE1_CARAC_FIN", "numeric(4)", false},
                            {"SERIE1_NIVEL", "numeric(1)", false},
                            {"SERIE2_CARAC_INI", "numeric(4)", false},
                            {"SERIE2_CARAC_FIN", "numeric(4)", false},
                            {"SERIE2_NIVEL", "numeric(1)", false},
                            {"FILTRO", "blob", false},
                            {"IND_PAG_EN_GRAF", "numeric(4)", false},
                            {"ES_AUTOESCALAR", "numeric(1)", false},
                            {"ES_BARRA_DESP", "numeric(1)", false},
                            {"TITULO_GRAF1", "text(300)", false},
                            {"POS_TIT_GRAF1", "numeric(1)", false},
                            {"SUB_TIT_GRAF1", "text(300)", false},
                            {"COMENT_GRAF1", "text(2000)", false},
                            {"POS_COM_GRAF1", "numeric(1)", false},
                            {"TITULO_GRAF2", "text(300)", false},
                            {"POS_TIT_GRAF2", "numeric(1)", false},
                            {"SUB_TIT_GRAF2", "text(300)", false},
                            {"COMENT_GRAF2", "text(2000)", false},
                            {"POS_COM_GRAF2", "numeric(1)", false},
                            {"ES_LEY_TRANSP1", "numeric(1)", false},
                            {"ES_LEY_VISIBLE1", "numeric(1)", false},
                            {"ES_LEY_REDGRAF1", "numeric(1)", false},
                            {"ES_LEY_COLORSER1", "numeric(1)", false},
                            {"IND_POS_LEYENDA1", "numeric(1)", false},
                            {"IND_ESTILO_LEY1", "numeric(1)", false},
                            {"ES_LEY_TRANSP2", "numeric(1)", false},
                            {"ES_LEY_VISIBLE2", "numeric(1)", false},
                            {"ES_LEY_REDGRAF2", "numeric(1)", false},
                            {"ES_LEY_COLORSER2", "numeric(1)", false},
                            {"IND_POS_LEYENDA2", "numeric(1)", false},
                            {"IND_ESTILO_LEY2", "numeric(1)", false},
                            {"ES_MARCAS_VISB", "numeric(1)", false},
                            {"ES_MARCAS_SOFT", "numeric(1)", false},
                            {"ES_MARCAS_TRANS", "numeric(1)", false},
                            {"MARCAS_ANGULO", "numeric(4)", false},
                            {"IND_MASRCAS_EST", "numeric(1)", false},
                            {"ES_SERIES_TD", "numeric(1)", false},
                            {"IND_SERIES_APIL", "numeric(1)", false},
                            {"ES_SERIES_VISIB", "numeric(1)", false},
                            {"IND_PORCION_EST", "numeric(1)", false},
                            {"PORC_VALOR", "numeric(4)", false},
                            {"POR_ETIQUETA", "text(100)", false}});
}

} // namespace

// Moves SP_QZ to a key of two columns in separate stages: add the id, give old rows a value,
// refuse nulls, rebuild the key. A stage that fails returns at once with its error in pustError.
void TdmModActualizaAplicacion::AplicaPaqueteQZ1(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(1))
        return;
    const QString ustSP = TabQZ.GetNombreTablas(TTablasQZ::SP_QZ);
    const QString ustFlujo = TabQZ.GetNombreTablas(TTablasQZ::FLUJO_RECURSOS);
    const QString ustId = CamposQZ.GetNombreCampos(TCamposQZ::ID_SP_QZ);
    const QStringList lstLlave = {CamposQZ.GetNombreCampos(TCamposQZ::CLAVE_SP_QZ), ustId};
    const bool bolFirebird = FintCveProveedor == INT_PRV_BD_FIREBI;
    bool bolFolio = false;
    // These start values, with lstActual below, describe a finished schema. When the read stops
    // early because the counter row exists, they stay so and the schema stages find nothing to do.
    bool bolFlujo = true;
    bool bolId = true;
    bool bolIdNulos = false;
    bool bolIdDefecto = false;
    QStringList lstActual = lstLlave;
    if (!QZCapturaError(pustError, [&] {
            bolFolio = ExisteFolioTabla(ustSP);
            if (bolFolio)
                return;
            bolFlujo = ExisteTablaGuardia(ustFlujo);
            bolId = ExisteColumna(ustSP, ustId);
            // The definition is asked for only when the column exists. Nulls still accepted, or on
            // Firebird a default still present, show that an earlier run stopped between adding
            // the column and finishing it.
            bolIdNulos = bolId && DefColumna(ustSP, ustId).bolNulos;
            bolIdDefecto = bolId && bolFirebird && TieneDefectoFirebird(ustSP, ustId);
            lstActual = ColumnasLlavePrimaria(ustSP);
        }))
        return;
    // Each object on its own: a run cut short (schema statements that committed by
    // themselves) goes on from what is there. Rows of older builds get id 0 before the column
    // refuses nulls: the column comes nullable and they are filled, or on Firebird it comes
    // with a default of 0 that is dropped at once (an update leaves record versions with no id
    // that the new key cannot index).
    if ((!bolFlujo || !bolId)
        && !UnidadEsquemaYFilas(
            pustError,
            [&] {
                // The table and the column are tested apart inside the same unit, so whichever is
                // already there is left alone.
                if (!bolFlujo)
                    EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustFlujo, ColumnasFlujoRecursos(),
                                                  {QStringLiteral("ID_RECURSO"), QStringLiteral("ID_EQUIPO_H"),
                                                   QStringLiteral("ID_EQU_ACTIV_H"), QStringLiteral("FC_CONSUMO")}));
                if (!bolId && bolFirebird)
                    EjecutaPaso(QStringLiteral("alter table %1 add %2 %3 default 0 not null")
                                    .arg(ustSP, ustId, TipoDialecto(FintCveProveedor, QStringLiteral("numeric(9)"))));
                else if (!bolId)
                    EjecutaPaso(
                        AgregaColumnaDialecto(FintCveProveedor, ustSP, {ustId, QStringLiteral("numeric(9)"), false}));
            },
            {}))
        return;
    // Runs right after this run has added the column, and also when an earlier run added it but
    // stopped before dropping the default.
    if (bolFirebird && (!bolId || bolIdDefecto)
        && !UnidadEsquemaYFilas(
            pustError, [&] { EjecutaPaso(QStringLiteral("alter table %1 alter %2 drop default").arg(ustSP, ustId)); },
            {}))
        return;
    // Needed for a column added just now and for one that a stopped run left nullable.
    if (!bolFirebird && (!bolId || bolIdNulos)) {
        // Filling comes first and in a unit of its own, because the engine refuses not null while
        // a null remains.
        if (!UnidadPaquete(pustError, [&] {
                EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = 0 WHERE %s IS NULL"), {ustSP, ustId, ustId}));
            }))
            return;
        if (!UnidadEsquemaYFilas(
                pustError,
                [&] { EjecutaPaso(NoNuloDialecto(FintCveProveedor, ustSP, {ustId, QStringLiteral("numeric(9)"), true})); },
                {}))
            return;
    }
    // The comparison covers order as well as names, so a key holding the same two columns the
    // other way round is rebuilt too. By now the id refuses nulls, as a key column must.
    if (lstActual != lstLlave && !UnidadEsquemaYFilas(
                                     pustError,
                                     [&] {
                                         // An empty list means the table has no key, as after a
                                         // run cut between the drop and the add, and dropping one
                                         // then would fail.
                                         if (!lstActual.isEmpty())
                                             EjecutaPaso(QuitaLlaveDialecto(FintCveProveedor, ustSP));
                                         EjecutaPaso(AgregaLlaveDialecto(FintCveProveedor, ustSP, lstLlave));
                                     },
                                     {}))
        return;
    // Row 90 is inserted with its counter at 1: no separate counter update.
    UnidadPaquete(pustError, [&] {
        EjecutaPaso(InsertaFolioSQL(90, 999999999999999999LL, 1, ustSP, ustId, {}));
        InsertaFilaPaqueteQZ(1, FechaPaqueteQZ(1, Ahora()));
    });
}

// Creates the table of custom charts and its counter row, each only if missing. A failure is
// reported through pustError.
void TdmModActualizaAplicacion::AplicaPaqueteQZ2(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(2))
        return;
    const QString ustGraficas = TabQZ.GetNombreTablas(TTablasQZ::GRAFICAS_PERS);
    const QString ustId = CamposQZ.GetNombreCampos(TCamposQZ::ID_GRAFICAS_PERS);
    // Table and counter are looked up separately because a stopped run can leave the table without
    // its counter.
    const bool bolTabla = ExisteTablaGuardia(ustGraficas);
    bool bolFolio = false;
    if (!QZCapturaError(pustError, [&] { bolFolio = ExisteFolioTabla(ustGraficas); }))
        return;
    // With both in place there is nothing to create, and only the pack itself is left to complete.
    if (bolTabla && bolFolio) {
        CompletaPaqueteQZ(2, pustError);
        return;
    }
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            if (!bolTabla)
                EjecutaPaso(CreaTablaDialecto(FintCveProveedor, ustGraficas, ColumnasGraficasPers(), {ustId}));
        },
        [&] {
            // The counter starts at 0, and pack 3 takes its chart ids from this same row 91. The
            // limit of 9999 is also the most that the numeric(4) id can hold.
            if (!bolFolio)
                EjecutaPaso(InsertaFolioSQL(91, 9999, 0, ustGraficas, ustId, {}));
            RegistraPaqueteQZ(2);
        });
}

// Adds the ES_SISTEMA column and inserts the recommended charts after the ids already given out.
// Charts marked 1 in that column are the sign that the insertion was done before.
void TdmModActualizaAplicacion::AplicaPaqueteQZ3(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(3))
        return;
    const QString ustGraficas = TabQZ.GetNombreTablas(TTablasQZ::GRAFICAS_PERS);
    const QString ustSistema = CamposQZ.GetNombreCampos(TCamposQZ::ES_SISTEMA);
    bool bolColumna = false;
    bool bolRecomendadas = false;
    qint64 intBase = 0;
    if (!QZCapturaError(pustError, [&] {
            bolColumna = ExisteColumna(ustGraficas, ustSistema);
            // The count can only run once the column exists; without the column, the charts are
            // taken as not yet inserted.
            if (bolColumna)
                bolRecomendadas = frmModDatosTemp
                                      ->GetValorFunSQL(ustGraficas, QStringLiteral("Count(*)"),
                                                       QStringLiteral("WHERE ") + ustSistema + QStringLiteral(" = 1"))
                                      .toLongLong()
                                  > 0;
            if (bolColumna && bolRecomendadas)
                return;
            // The chart table's counter gives the last id handed out, so users' own charts keep
            // theirs. With no counter row the base stays 0.
            TFilasBD folio;
            folio.Carga(*frmModDatosTemp,
                        FormatoSQL(QStringLiteral("SELECT %s FROM %s WHERE %s = %s"),
                                   {CamposQZ.GetNombreCampos(TCamposQZ::ACTUAL_TABLA_FOLIOS),
                                    TabQZ.GetNombreTablas(TTablasQZ::SIS_TABLA_FOLIOS),
                                    CamposQZ.GetNombreCampos(TCamposQZ::NOMBRE_TAB_SIS_TABLA_FOLIOS),
                                    QuotedStr(ustGraficas)}));
            if (folio.RecordCount() > 0)
                intBase = folio.Valor(0, folio.Campos().value(0)).toLongLong();
        }))
        return;
    if (bolColumna && bolRecomendadas) {
        CompletaPaqueteQZ(3, pustError);
        return;
    }
    // Outside the transaction and the pack's capture: committed before the charts use it.
    if (!bolColumna)
        EjecutaPaso(AgregaColumnaDialecto(FintCveProveedor, ustGraficas, {ustSistema, QStringLiteral("numeric(1)"), false}));
    UnidadPaquete(pustError, [&] {
        const TGraficasRecomendadas graficas = GraficasRecomendadas(QStringLiteral("2"));
        // If the list had no such column the index would be -1, value() would return an empty
        // string, and the charts would all take the plain insert below.
        const int intFiltro = graficas.lstColumnas.indexOf(CamposQZ.GetNombreCampos(TCamposQZ::FILTRO));
        const QString ustInicio = QStringLiteral("INSERT INTO ") + ustGraficas + QStringLiteral(" (")
                                  + graficas.lstColumnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (");
        bool bolPrimerFiltro = true;
        for (QStringList lstValores : graficas.lstValores) {
            // The first value must be the chart's id, counted within the list. With the counter at
            // 12, listed chart 3 is stored as 15. The loop variable is a copy, so the list itself
            // does not change.
            lstValores[0] = QString::number(intBase + lstValores[0].toLongLong());
            const QString ustSQL = ustInicio + lstValores.join(QStringLiteral(", ")) + QLatin1Char(')');
            if (lstValores.value(intFiltro) != QLatin1String(":filtro")) {
                EjecutaPaso(ustSQL);
                continue;
            }
            // The filter records advance only for charts that carry :filtro, so their order must
            // follow that of those charts. If charts 1, 2 and 4 carry it, they take records 1, 2
            // and 3.
            if (bolPrimerFiltro)
                cdsFiltrosSP3.First();
            else
                cdsFiltrosSP3.Next();
            bolPrimerFiltro = false;
            TValoresTiposDatos filtro;
            // The filter travels as a bound blob parameter for :filtro instead of as text inside
            // the statement, which is why this insert does not use EjecutaPaso.
            filtro.Tipo = ftBlob;
            filtro.Valor = cdsFiltrosSP3.Valor(0);
            QString ustError;
            frmModDatosTemp->EjecutaSQL(ustSQL, ustError, TArrValoresTiposDatos{filtro});
            // EjecutaSQL reports its failure in a string; throwing it makes the unit fail, so the
            // pack is not registered with a chart missing.
            if (!ustError.isEmpty())
                throw EQZError(ustError);
        }
        RegistraPaqueteQZ(3);
        // Moves the counter past the new charts: base 12 and 5 charts give 17. This equals the
        // highest id stored only while the listed ids run from 1 without gaps, so keep them that
        // way when adding a chart.
        AsignaContadorPaquetes(91, intBase + graficas.lstValores.size());
    });
}
