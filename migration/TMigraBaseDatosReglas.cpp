// Column value rules of the migration: relation lookups and fixed-value tokens.
#include <QCoreApplication>
#include <cmath>
#include "QZError.h"
#include "TMigraBaseDatos.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"
#include "modDialectoSQL.h"
#include "modPublicTab.h"

namespace {

// A free function has no class context for translation, so the class name is fixed here; the texts
// must be catalogued under that context to be found.
QString Tr(const char *pTexto) { return QCoreApplication::translate("TMigraBaseDatos", pTexto); }

const QString BLANCOS = QStringLiteral("          ");

// A date-time of the source as a day number; false for NULL.
bool DiaNumero(const QVariant &v, TDateTime &d)
{
    if (v.isNull() || !v.isValid())
        return false;
    // Dates and times keep their type; a lone time becomes a fraction of a day, so 06:00 is
    // 21600000 / 86400000 = 0.25.
    switch (v.typeId()) {
    case QMetaType::QDateTime: d = QDateTimeATDateTime(v.toDateTime()); return true;
    case QMetaType::QDate: d = QDateATDateTime(v.toDate()); return true;
    case QMetaType::QTime: d = double(v.toTime().msecsSinceStartOfDay()) / 86400000.0; return true;
    default: break;
    }
    // Other types must read as a number. On failure d has already been overwritten, so a caller
    // may use it only after a true result.
    bool ok = false;
    d = v.toDouble(&ok);
    return ok;
}

// The sign is dropped because a day number before the base date still carries its time as a
// positive fraction: -1.25 gives 0.25.
double Fraccion(TDateTime d) { return std::fabs(d - std::trunc(d)); }

} // namespace

// Resolves column i of the current row. A branch either stores the value and returns, or prepares
// the key (k1, k2, k3) for the search in FcdsRelacionID below. On a miss a nullable column becomes
// NULL, while a required one with text blocks the row, except for Pr_parent.
void TMigraBaseDatos::BuscaRelacion(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, int i,
                                    int pintFila, bool pbolCallado)
{
    const TMigraCampos &c = pCampos[i];
    const QString buscaOrigen(c.BuscaOrigen);
    const QString buscaDestino(c.BuscaDestino);
    const QString origen(c.CampoOrigen);
    const QString valorBusca(c.ValorBusca);
    // A reference into the row's values: a path that returns without writing to it leaves the
    // column as it was before the call.
    TValoresTiposDatos &e = FarrValoresCompleta[i];
    QString k1, k2;
    qint64 k3 = 0;
    // False when the source key is not an integer; the search is then skipped and the column is
    // handled as a miss.
    bool hayK3 = true;
    // False only for IDIMAGEN: a miss there ends in NULL when the column is nullable, with no log
    // line.
    bool respaldo = true;
    if (buscaOrigen == QLatin1String("Id_Equ_Plan") && FbSoloCatalogosM && pTabla.TablaDestino == QLatin1String("EQUIPO")) {
        e.Valor = QVariant();
        return;
    } else if (buscaOrigen == QLatin1String("PAIS")) {
        // Here the source text is the second key and k3 is fixed at -1, so the relation must have
        // been stored in that same shape.
        k1 = buscaOrigen;
        k2 = TextoOrigen(valorBusca);
        k3 = -1;
    } else if (buscaOrigen == QLatin1String("ID_PRODUCTOS,ID_ALMACENES")) {
        // Two ids are joined into one text key: product 12 and warehouse 3 search for "12,3".
        k1 = buscaOrigen;
        k2 = TextoOrigen(QStringLiteral("ID_PRODUCTOS")) + QLatin1Char(',') + TextoOrigen(QStringLiteral("ID_ALMACENES"));
        k3 = -1;
    } else if (buscaOrigen == QLatin1String("CatProductos")) {
        QVariant r;
        ConsultaValorOrigen(QStringLiteral("CatProductos"), origen, buscaDestino, ValorOrigen(valorBusca), r);
        // A column marked EsBooleanSQL takes 1 or 0 instead of a boolean variant.
        if (c.EsBooleanSQL && r.typeId() == QMetaType::Bool)
            r = r.toBool() ? 1 : 0;
        e.Valor = r;
        return;
    } else if (buscaOrigen == QLatin1String("BuscaDiasProcura")) {
        QVariant r;
        ConsultaValorOrigen(buscaDestino, origen, valorBusca, ValorOrigen(origen), r);
        e.Valor = r;
        return;
    } else if (buscaOrigen == QLatin1String("SeriesSoporteDetalle")) {
        QVariant r;
        // The table argument carries two aliased tables, and the field argument carries the join
        // conditions and ends in S.SERIE_DESC, the column matched with the source text. This holds
        // only while ConsultaValorOrigen puts both into its SQL unchanged.
        ConsultaValorOrigen(buscaOrigen + QStringLiteral(" S, MOVIMIENTOSDETALLE M"),
                            QStringLiteral("S.ID_DETALLEMOV = M.ID_DETALLEMOV AND S.ID_HERRAMIENTA=M.ID_HERRAMIENTA AND "
                                           "M.TIPO=1 AND S.SERIE_DESC"),
                            QStringLiteral("M.MONTO"), TextoOrigen(origen), r);
        // A series without an amount counts as 0, not NULL.
        e.Valor = r.isNull() ? QVariant(0) : r;
        return;
    } else if (buscaOrigen == QLatin1String("IDIMAGEN")) {
        k1 = QStringLiteral("ID_IMAGEN");
        k2 = QStringLiteral("ID_IMAGENES");
        hayK3 = ComoEntero(ValorOrigen(valorBusca), k3);
        respaldo = false;
    } else if (buscaOrigen == QLatin1String("DivisaPredeterminada")) {
        const QVariant v = ValorOrigen(origen);
        // A true value first resets the column to false in the destination table, then gives this
        // row 1; false gives 0. A value that is neither leaves the column and the duplicate key
        // untouched.
        if (EsVerdadero(v)) {
            QString error;
            ReiniciaCampoLogico(QString(pTabla.TablaDestino), QString(c.CampoDestino), false, error);
            e.Valor = 1;
            FustEvitaDuplicados += QStringLiteral("1|");
        } else if (EsFalso(v)) {
            e.Valor = 0;
            FustEvitaDuplicados += QStringLiteral("0|");
        }
        return;
    } else if (buscaOrigen == QLatin1String("ID_EMPLEADO") && !c.ValorInicial.isEmpty()) {
        // Without a value to fall back on it is a lookup of the new employee id.
        const QVariant v = ValorOrigen(origen);
        // The source value wins; ValorInicial is used only when the source is NULL.
        e.Valor = v.isNull() ? QVariant(QString(c.ValorInicial)) : v;
        return;
    } else {
        k1 = buscaOrigen;
        k2 = buscaDestino;
        // The general case: BuscaOrigen and BuscaDestino name the relation and ValorBusca gives
        // the old id. A boolean is searched as -1 for true and 0 for false.
        const QVariant v = ValorOrigen(valorBusca);
        if (v.typeId() == QMetaType::Bool)
            k3 = v.toBool() ? -1 : 0;
        else
            hayK3 = ComoEntero(v, k3);
    }
    if (k1.isEmpty())
        return;
    qint64 nuevo = 0;
    // On a hit the new id replaces the old one and, if the table avoids duplicates, joins the
    // row's key, for example as "57|".
    if (hayK3 && FcdsRelacionID->Busca(k1, k2, k3, nuevo)) {
        e.Valor = nuevo;
        if (pTabla.EvitaDuplicados)
            FustEvitaDuplicados += QString::number(nuevo) + QLatin1Char('|');
        return;
    }
    // A silent call stops here on a miss: no log, no NULL and no blocked row, so the column keeps
    // its earlier value.
    if (pbolCallado)
        return;
    const QString texto = TextoOrigen(origen).trimmed();
    const QString valor = TextoOrigen(origen);
    // NULL is stored before the tests below, so each quiet return leaves NULL. No log is written
    // for an empty source, for "0" under CeroIgualANulo, or for "-1" and "0" under
    // IgnoraLogMenosUnoYCero.
    if (c.PuedeNULL) {
        e.Valor = QVariant();
        if (texto.isEmpty() || !respaldo
            || (c.IgnoraLogMenosUnoYCero && (texto == QLatin1String("-1") || texto == QLatin1String("0"))))
            return;
        if (c.CeroIgualANulo && texto == QLatin1String("0"))
            return;
        // Before giving up on a classification, an attempt is made to create it; -1 means none was
        // obtained and the column stays NULL.
        if (buscaOrigen == QLatin1String("ID_CLASIFICACIONES")) {
            const int id = CreaClasificacionRepuesto(ValorOrigen(valorBusca), QString(pTabla.TablaDestino));
            if (id != -1) {
                e.Valor = id;
                return;
            }
        }
        EscribeLog(BLANCOS
                   + Tr("El campo %1=%2 del registro #%3 no tiene correspondencia %4-%5 por lo que se pondrá su valor "
                        "en NULO.")
                         .arg(origen, valor, QString::number(pintFila + 1), buscaOrigen, buscaDestino));
        return;
    }
    // A required parent never blocks the row: "-1" becomes 0, and other unmatched values leave the
    // column as it was, without a log line.
    if (origen == QLatin1String("Pr_parent")) {
        if (texto == QLatin1String("-1"))
            e.Valor = 0;
        return;
    }
    // An empty source in a required column is not a failed relation, so it is neither logged nor a
    // reason to block the row here.
    if (texto.isEmpty())
        return;
    EscribeLog(BLANCOS
               + Tr("El campo %1=%2 no tiene correspondencia %3-%4 por lo que el registro #%5 no se importará.")
                     .arg(origen, valor, buscaOrigen, buscaDestino, QString::number(pintFila + 1)));
    // This method only raises the flag and never clears it, so a later column that resolves well
    // does not bring the row back.
    FbNoInsertaVacios = true;
}

// Gives one part of a duration, hours or minutes, so a pair of destination columns needs two calls
// on the same source column. A source that cannot be read as a day number gives NULL.
QVariant TMigraBaseDatos::Duracion(const QString &pustCampoOrigen, bool pbolHoras)
{
    TDateTime d = 0;
    if (!DiaNumero(ValorOrigen(pustCampoOrigen), d))
        return {};
    int h = 0, m = 0;
    DivideDuracion(d, h, m);
    if (!pbolHoras)
        return qMin(m, 9999);
    // Hours are cut to 9999 and the real figure is logged, since data is lost: 10500 hours are
    // stored as 9999.
    if (h > 9999) {
        EscribeLog(BLANCOS
                   + Tr("La duración %1 del registro #%2 es de %3 horas; se guardan 9999.")
                         .arg(pustCampoOrigen, QString::number(FintFilaActual + 1), QString::number(h)));
        h = 9999;
    }
    return h;
}

// Builds a date-time from separate source columns, chosen by the destination column's name; a name
// not handled here gives NULL.
QVariant TMigraBaseDatos::FechaHora(const QString &pustCampoDestino)
{
    // The provider's base date. A result must be later than it, otherwise resultado returns NULL.
    const TDateTime limite = FechaInicialPorProveedor(FADOConParams.Proveedor);
    // Takes the day from one column and the time from the other, dropping the rest of each:
    // 45000.75 and 2.25 give 45000.25. If either is unreadable there is no result.
    const auto combina = [&](const QString &pustFecha, const QString &pustHora, TDateTime &r) {
        TDateTime f = 0, h = 0;
        if (!DiaNumero(ValorOrigen(pustFecha), f) || !DiaNumero(ValorOrigen(pustHora), h))
            return false;
        r = std::trunc(f) + Fraccion(h);
        return true;
    };
    const auto resultado = [&](TDateTime r) { return r > limite ? QVariant(TDateTimeAQDateTime(r)) : QVariant(); };
    TDateTime r = 0;
    if (pustCampoDestino == QLatin1String("FC_HR_TERM"))
        return combina(QStringLiteral("EndedDate"), QStringLiteral("EndedTime"), r) ? resultado(r) : QVariant();
    if (pustCampoDestino == QLatin1String("FC_HR_INICIO"))
        return combina(QStringLiteral("MadeDate"), QStringLiteral("StartedTime"), r) ? resultado(r) : QVariant();
    // The stoppage columns are filled only if the equipment itself or another one was stopped.
    const bool paro = EsVerdadero(ValorOrigen(QStringLiteral("ShutdownEqu")))
                      || EsVerdadero(ValorOrigen(QStringLiteral("ShutdownOther")));
    if (pustCampoDestino == QLatin1String("FC_HR_INICIA_PARO"))
        return paro && combina(QStringLiteral("MadeDate"), QStringLiteral("StartedTime"), r) ? resultado(r) : QVariant();
    if (pustCampoDestino == QLatin1String("FC_HR_TERMINA_PARO")) {
        TDateTime dur = 0;
        if (!paro || !combina(QStringLiteral("MadeDate"), QStringLiteral("StartedTime"), r)
            || !DiaNumero(ValorOrigen(QStringLiteral("ShutdownDuration")), dur))
            return {};
        // The duration is stored as a date counted from the base date, so that base is subtracted
        // once. With a base of 2, a start of 45000.25 and a stored 2.5 give 45000.75.
        return resultado(r + dur - limite);
    }
    return {};
}

// Turns a period written as text in the source into its id in the assistant's database. The source
// table decides which column holds the text; another table, an empty text or no match gives NULL.
QVariant TMigraBaseDatos::PeriodoPorTexto(const TMigraTablas &pTabla)
{
    QString campo;
    if (pTabla.TablaOrigen == QLatin1String("Cat_VendorExtService"))
        campo = QStringLiteral("Service_WarrantyDurationUnit");
    else if (pTabla.TablaOrigen == QLatin1String("Warranty"))
        campo = QStringLiteral("Warranty_TimeDurationUnit");
    else if (pTabla.TablaOrigen == QLatin1String("History_Warranty"))
        campo = QStringLiteral("History_Warranty_TDurationUnit");
    else
        return {};
    const QString texto = TextoOrigen(campo).trimmed();
    if (texto.isEmpty())
        return {};
    static const TTab_QZ t;
    static const TCampos_QZ c;
    const QString tabla = t.GetNombreTablas(TTablasQZ::SIS_ACT_PERIODO);
    // arg() with several texts fills the places in one pass, so a "%1" inside the source text is
    // not replaced.
    const QString sql = QStringLiteral("SELECT %1.%2 FROM %1 WHERE %1.%3 = %4 ")
                            .arg(tabla, c.GetNombreCampos(TCamposQZ::ID_SIS_ACT_PERIODO),
                                 c.GetNombreCampos(TCamposQZ::DESC_ACT_PERIODO), QuotedStr(texto));
    QString error;
    TDBXReaderPtr r = FDatosSvrAsistente->frmModDatos->SelecSQL(sql, error);
    // A failed query throws instead of returning NULL, so it is not mistaken for a period that
    // does not exist.
    if (!error.isEmpty())
        throw EQZError(error);
    if (r && r->Next())
        return r->Valor(0).toLongLong();
    return {};
}

// Gives column i the value its ValorInicial stands for. A recognised token is computed and returns
// at once; text that matches no token reaches the end and is stored literally, so a new token must
// be handled before that point.
void TMigraBaseDatos::AsignaValorFijo(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos, int i)
{
    const TMigraCampos &c = pCampos[i];
    const QString token(c.ValorInicial);
    const QString destino = QString(c.CampoDestino).trimmed();
    QVariant &v = FarrValoresCompleta[i].Valor;
    // Translates a source code through pairs of old and new values. A code that is NULL, not an
    // integer or not listed gives NULL.
    const auto mapa = [&](const QString &pustCampo, std::initializer_list<std::pair<int, int>> pPares) {
        qint64 n = 0;
        if (ComoEntero(ValorOrigen(pustCampo), n))
            for (const auto &p : pPares)
                if (p.first == n)
                    return QVariant(p.second);
        return QVariant();
    };

    static const QStringList TELEFONOS{QStringLiteral("TELEFONO_CONT1,EXTENCION_CONT1"),
                                       QStringLiteral("TELEFONO_CONT2,EXTENCION_CONT2"),
                                       QStringLiteral("TELEFONO_CONT3,EXTENCION_CONT3"),
                                       QStringLiteral("TELEFONO_DIRECTO,EXTENCION")};
    // The token itself names the two source columns: phone "555" and extension "12" give "555 12".
    // If either is NULL the result is NULL.
    if (TELEFONOS.contains(token)) {
        const QStringList par = token.split(QLatin1Char(','));
        const QVariant a = ValorOrigen(par.at(0)), b = ValorOrigen(par.at(1));
        v = a.isNull() || b.isNull() ? QVariant() : QVariant(TextoValor(a) + QLatin1Char(' ') + TextoValor(b));
        return;
    }
    // Without a thumbnail the condition fails and the token goes on to the list of file tokens
    // near the end, which gives NULL.
    if ((token == QLatin1String("_Miniatura") || token == QLatin1String("_Ico_Adjunto")) && !FvarMiniatura.isNull()) {
        v = FvarMiniatura;
        return;
    }
    if (token == QLatin1String("_DescTam_Archivo") && !FustDesTamanoArchivo.isEmpty()) {
        v = FustDesTamanoArchivo;
        return;
    }
    if (token == QLatin1String("_Tamanio_Archivo") && !FustTamanoArchivo.isEmpty()) {
        bool ok = false;
        const qint64 n = FustTamanoArchivo.toLongLong(&ok);
        // A size that does not read as an integer is stored as 0.
        v = ok ? n : 0;
        return;
    }
    // The picture type has priority. Otherwise the attachment's name and type are joined: "plano"
    // and "pdf" give "plano.pdf".
    if (token == QLatin1String("_Tipo_Archivo")) {
        if (!FustTipoImg.isEmpty()) {
            v = FustTipoImg;
            return;
        }
        if (!FustTipoArchivo.isEmpty()) {
            v = FustNombreAdjunto + QLatin1Char('.') + FustTipoArchivo;
            return;
        }
    }
    if (token == QLatin1String("_Nombre_Adjunto") && !FustNombreAdjunto.isEmpty()) {
        v = FustNombreAdjunto;
        return;
    }
    if (token == QLatin1String("_Imagenes_Herramientas")) {
        const QVariant m = mapa(QStringLiteral("CLASIFICACION"), {{1, 3}, {2, 5}});
        // The mapped number is stored as text, so classification 1 gives "3".
        v = m.isNull() ? QVariant() : QVariant(m.toString());
        return;
    }
    if (token == QLatin1String("_TipoLstImagenes")) {
        const QString t(pTabla.TablaOrigen);
        v = t == QLatin1String("CatProductos")      ? QVariant(1)
            : t == QLatin1String("CatHerramientas") ? QVariant(2)
            : t == QLatin1String("CatModelos")      ? QVariant(4)
            : t == QLatin1String("CatEmpleados")    ? QVariant(5)
                                                    : QVariant();
        return;
    }
    if (token == QLatin1String("_QZ_Lenguaje")) {
        // IdIdiomaDeClave returning 0 counts as no language and is stored as NULL.
        const int id = IdIdiomaDeClave(TextoOrigen(QStringLiteral("Id_Language")).trimmed());
        v = id == 0 ? QVariant() : QVariant(id);
        return;
    }
    // For this token BuscaOrigen holds two source column names separated by a comma, and the value
    // is their product: 2.5 and 4 give 10. A NULL factor makes the result NULL.
    if (token == QLatin1String("_CostTotEntDwor")) {
        const QStringList par = QString(c.BuscaOrigen).split(QLatin1Char(','));
        const QVariant a = ValorOrigen(par.value(0).trimmed()), b = ValorOrigen(par.value(1).trimmed());
        v = a.isNull() || b.isNull() ? QVariant() : QVariant(a.toDouble() * b.toDouble());
        return;
    }
    if (token == QLatin1String("Id_StatusOT")) {
        // The states are numbered differently on each side: 3 becomes 5 and 5 becomes 3, so
        // copying the code would change the state.
        v = mapa(QStringLiteral("Id_StatusOT"), {{1, 1}, {2, 2}, {3, 5}, {4, 6}, {5, 3}, {6, 4}});
        return;
    }
    if (token == QLatin1String("_HrDurac") || token == QLatin1String("_MnDurac")) {
        static const QStringList TAREAS{QStringLiteral("Equ_PlanTasks"), QStringLiteral("History_PlanTask"),
                                        QStringLiteral("NoRutinario_Programado"), QStringLiteral("NoRutinario_Otros")};
        const QString t(pTabla.TablaOrigen);
        QString campo;
        if (TAREAS.contains(t))
            campo = QStringLiteral("TaskDuration");
        else if (t == QLatin1String("OT_Master") || t == QLatin1String("Hist_OT_Master"))
            campo = QStringLiteral("OTDuration");
        // The destination column, not the token, decides between hours and minutes; another
        // destination or a source table without a known duration column gives NULL.
        if (campo.isEmpty() || (destino != QLatin1String("HR_DURAC") && destino != QLatin1String("MN_DURAC")))
            v = QVariant();
        else
            v = Duracion(campo, destino == QLatin1String("HR_DURAC"));
        return;
    }
    if (token == QLatin1String("_HrDurac1") || token == QLatin1String("_MnDurac1")) {
        // The destination also picks the source here: stoppage columns read ShutdownDuration and
        // real-time columns read MadeTime.
        if (destino == QLatin1String("HR_DURAC_PARO") || destino == QLatin1String("MN_DURAC_PARO"))
            v = Duracion(QStringLiteral("ShutdownDuration"), destino == QLatin1String("HR_DURAC_PARO"));
        else if (destino == QLatin1String("HR_DURAC_REAL") || destino == QLatin1String("MN_DURAC_REAL"))
            v = Duracion(QStringLiteral("MadeTime"), destino == QLatin1String("HR_DURAC_REAL"));
        else
            v = QVariant();
        return;
    }
    if (token == QLatin1String("_DtHr")) {
        v = FechaHora(destino);
        return;
    }
    if (token == QLatin1String("_BuscaIdPorTexto")) {
        v = PeriodoPorTexto(pTabla);
        return;
    }
    if (token == QLatin1String("_UsuariosGrpo")) {
        qint64 g = 0;
        // Group 1 or the source's master user gives 1; the rest, including a NULL group, give 2.
        v = (ComoEntero(ValorOrigen(QStringLiteral("Id_GroupPermission")), g) && g == 1) || EsUsuarioMaestroOrigen() ? 1 : 2;
        return;
    }
    // The token selects the source's column names for one or several warehouses, and the
    // destination's prefix selects the level; OPTIMO is common to both.
    if (token == QLatin1String("NivelesAlmUnico") || token == QLatin1String("NivelesAlmVarios")) {
        const bool unico = token == QLatin1String("NivelesAlmUnico");
        QString nivel;
        if (destino.startsWith(QLatin1String("MIN_")))
            nivel = unico ? QStringLiteral("NIVEL_MINIMO") : QStringLiteral("MINIMO");
        else if (destino.startsWith(QLatin1String("MAX_")))
            nivel = unico ? QStringLiteral("NIVEL_MAXIMO") : QStringLiteral("MAXIMO");
        else if (destino.startsWith(QLatin1String("OPT_")))
            nivel = QStringLiteral("OPTIMO");
        // The mark and the update date are filled only if the level itself has a value:
        // MIN_..._MANUAL_AUTO gets 1 when the minimum is not NULL, otherwise NULL.
        const bool hay = !nivel.isEmpty() && !ValorOrigen(nivel).isNull();
        if (!hay)
            v = QVariant();
        else if (destino.endsWith(QLatin1String("_MANUAL_AUTO")))
            v = 1;
        else if (destino.endsWith(QLatin1String("_DT_ACTUALIZADO")))
            v = Ahora();
        else
            v = QVariant();
        return;
    }
    if (token == QLatin1String("_SisIdRecutipo")) {
        // Several old types share a new one: 1 and 5 give 1, 3 and 6 give 2. Type 2 is not listed
        // and gives NULL.
        v = mapa(QStringLiteral("Id_TypeResource"), {{1, 1}, {3, 2}, {4, 4}, {5, 1}, {6, 2}});
        return;
    }
    if (token == QLatin1String("_SisGarantiaTipo")) {
        v = mapa(QStringLiteral("Id_TypeWarranty"), {{1, 0}, {2, 1}, {3, 2}});
        return;
    }
    // A file token whose fact is empty (a picture of unknown bytes, a row without a file)
    // has no value: its own text would read as a file type or name.
    static const QStringList tokensArchivo{QStringLiteral("_Miniatura"), QStringLiteral("_Ico_Adjunto"),
                                           QStringLiteral("_DescTam_Archivo"), QStringLiteral("_Tipo_Archivo"),
                                           QStringLiteral("_Nombre_Adjunto")};
    if (tokensArchivo.contains(token)) {
        v = QVariant();
        return;
    }
    // Whatever is left is a constant to be stored as written. Being free text, it passes through
    // EscapaLlave before joining the duplicate key, where "|" closes each part.
    v = token;
    if (pTabla.EvitaDuplicados)
        FustEvitaDuplicados += EscapaLlave(token) + QLatin1Char('|');
}
