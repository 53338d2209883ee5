// The main family's driver (MigraBDQZ9), its step table and the steps of its own.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QSet>
#include "MapeosMigracion.h"
#include "QZError.h"
#include "TMigraBaseDatos.h"
#include "TMigraBaseDatosEstructura.h"
#include "grDialAdvMessage.h"
#include "grFuncGral.h"
#include "grFuncSQL.h"
#include "grStyle.h"
#include "modImagenPublico.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"
#include "modDialectoSQL.h"

namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("TMigraBaseDatos", pTexto); }

// The root location keeps this id in both databases. It also ends the climb in
// ArmaRutaLocalizacion, and rows with a lower id count as equipment and not as locations.
constexpr qint64 ID_RAIZ = 1000001;

// Returns a reference into the family's table, so it stays valid after the call. A number with no
// mapping throws, which makes a wrong entry in the step table end in an error and not in a skipped
// copy.
const TMapeoMigracion &M(int pintNumero)
{
    static const std::span<const TMapeoMigracion> mapeos = MapeosFamilia(soQZ9);
    for (const TMapeoMigracion &m : mapeos)
        if (m.intNumero == pintNumero)
            return m;
    throw EQZError(QStringLiteral("No hay mapeo %1.").arg(pintNumero));
}

bool ConIDs(TMigraBaseDatos &r, int n) { return r.MigraTablaConIDs(M(n).Tabla, M(n).Campos, QString(M(n).Filtro)); }
bool SinIDs(TMigraBaseDatos &r, int n) { return r.MigraTablaSinIDs(M(n).Tabla, M(n).Campos, QString(M(n).Filtro)); }
bool Lista(TMigraBaseDatos &r, int n) { return r.MigraTablaLista(M(n).Tabla, M(n).Campos, QString(M(n).Filtro)); }
// Meant for mappings that change rows already copied: parent links go to ActualizaPadres, which
// gets no filter, and the rest to ActualizaTablaDestino.
bool Mapeo(TMigraBaseDatos &r, const TMapeoMigracion &m)
{
    return m.Envoltura == TEnvolturaMapeo::Padres ? r.ActualizaPadres(m.Tabla, m.Campos)
                                                  : r.ActualizaTablaDestino(m.Tabla, m.Campos, QString(m.Filtro));
}

TPasoMigracion CopiaConIDs(int n) { return [n](TMigraBaseDatos &r) { return ConIDs(r, n); }; }

// A picture table inside the switch to the picture file.
TPasoMigracion Imagenes(int n)
{
    return [n](TMigraBaseDatos &r) { return r.MigraImagenes([&] { return ConIDs(r, n); }); };
}

// A picture table and the list of its owners.
TPasoMigracion ImagenesYLista(int pintImagenes, int pintLista)
{
    // The list runs after the return to the data file, and it needs the new picture ids that the
    // first copy leaves in the relations. If the picture file cannot be entered, the first part
    // still returns true and the list is tried.
    return [=](TMigraBaseDatos &r) { return Imagenes(pintImagenes)(r) && Lista(r, pintLista); };
}

bool EsVerdaderoOrigen(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok && n != 0;
}

bool Entero(const QVariant &v, qint64 &n)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool) {
        n = v.toBool() ? -1 : 0;
        return true;
    }
    bool ok = false;
    n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok || d != double(qint64(d)))
            return false;
        n = qint64(d);
    }
    return true;
}

// Commas and blanks separate the elements, double quotes enclose one; empty ones are dropped.
QStringList DivideTextoComas(const QString &pustTexto)
{
    // The text 12, 15 "a, b" gives three elements: 12, then 15, then a, b as one. A closing quote
    // does not end the element, so text right after it is still joined, and an open quote runs to
    // the end of the text.
    QStringList r;
    QString actual;
    bool comillas = false;
    for (const QChar c : pustTexto) {
        if (comillas) {
            if (c == QLatin1Char('"'))
                comillas = false;
            else
                actual += c;
        } else if (c == QLatin1Char('"')) {
            comillas = true;
        } else if (c == QLatin1Char(',') || c.isSpace()) {
            if (!actual.isEmpty())
                r.append(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.isEmpty())
        r.append(actual);
    return r;
}

// A statement of the fault-origin steps; its error ends the run.
bool EjecutaOrigenes(TMigraBaseDatos &r, const QString &pustSQL)
{
    QString error;
    r.DatosSvrAsistente()->frmModDatos->EjecutaSQL(pustSQL, error);
    if (error.isEmpty())
        return true;
    r.EscribeLog(Tr("Error: %1...").arg(error));
    r.EscribeLog(pustSQL);
    return false;
}

} // namespace

// ---- The step table ----

QList<TPasoNumerado> PasosQZ9()
{
    // Step numbers and mapping numbers drift apart, because a step may use two mappings: step 13
    // runs mapping 16, step 38 mapping 42 and step 53 mapping 62. Both the order of the entries
    // and the offsets in the loops have to be kept when a step is put in.
    QList<TPasoNumerado> p;
    // A value of saltos above 0 marks a step left out of a catalogues-only run; the number is how
    // many units of general progress it must still count.
    const auto paso = [&](int n, TPasoMigracion f, int saltos = 0) { p.append({n, std::move(f), saltos}); };
    for (int n = 1; n <= 7; ++n)
        paso(n, CopiaConIDs(n));
    // The language rows of a type share the id of its English row.
    paso(8, [](TMigraBaseDatos &r) {
        // Type 0 maps to itself and is added ahead of the copy, so columns with a 0 find a
        // translation. The rows copied without ids come second, as they rely on the ids of the
        // first copy.
        r.AgregaRelacion(QStringLiteral("Id_EquipmentType"), 0, QStringLiteral("ID_CAT_EQU_TIPOEQU"), 0);
        return ConIDs(r, 8) && SinIDs(r, 9);
    });
    paso(9, [](TMigraBaseDatos &r) {
        r.AgregaRelacion(QStringLiteral("Id_EquipmentType"), 0, QStringLiteral("ID_CAT_TIPO_ESPECIF"), 0);
        return ConIDs(r, 10) && SinIDs(r, 11);
    });
    paso(10, CopiaConIDs(12));
    paso(11, CopiaConIDs(13));
    paso(12, [](TMigraBaseDatos &r) {
        // Origins 0 to 15 keep their ids. The delete comes before the copy, so ids 11 to 15 are
        // free by then, and the renaming comes last so that it also reaches the rows just copied.
        for (int i = 0; i <= 15; ++i)
            r.AgregaRelacion(QStringLiteral("Id_OriginFault"), i, QStringLiteral("ID_CAT_FALLA_ORIGEN"), i);
        return r.BorraOrigenesFalla() && ConIDs(r, 14) && SinIDs(r, 15) && r.RenombraOrigenesFalla();
    });
    for (int n = 13; n <= 24; ++n)
        paso(n, CopiaConIDs(n + 3));
    paso(25, [](TMigraBaseDatos &r) {
        r.AgregaRelacion(QStringLiteral("Id_User"), 1, QStringLiteral("ID_USUARIOS"), 2);
        r.AgregaRelacion(QStringLiteral("Id_User"), 0, QStringLiteral("ID_USUARIOS"), 2);
        return ConIDs(r, 28);
    });
    paso(26, [](TMigraBaseDatos &r) { return SinIDs(r, 29); });
    // Parents wait until both parts of the plans are copied, because a plan may come before its
    // parent and the parent's new id is unknown until then.
    paso(27, [](TMigraBaseDatos &r) { return ConIDs(r, 30) && ConIDs(r, 31) && Mapeo(r, MAPEO_PADRES_PLANES); });
    paso(28, CopiaConIDs(32));
    paso(29, CopiaConIDs(33));
    paso(30, CopiaConIDs(34));
    paso(31, [](TMigraBaseDatos &r) {
        // The root is not renumbered; with this relation its children find their parent.
        r.AgregaRelacion(QStringLiteral("Id_Location"), ID_RAIZ, QStringLiteral("ID_EQUIPO"), ID_RAIZ);
        return ConIDs(r, 35) && Mapeo(r, MAPEO_PADRES_LOCALIZACIONES);
    });
    paso(32, [](TMigraBaseDatos &r) {
        // First comes the copy that creates the new ids, then the two passes that use them to
        // translate references between rows. The parent pass walks the rows the copy has left
        // loaded, so it must follow directly.
        return ConIDs(r, 36) && Mapeo(r, MAPEO_PADRES_EQUIPOS) && Mapeo(r, MAPEO_ACTUALIZA_EQUIPO);
    });
    paso(33, CopiaConIDs(37), 1);
    paso(34, CopiaConIDs(38), 1);
    paso(35, CopiaConIDs(39));
    paso(36, CopiaConIDs(40));
    paso(37, [](TMigraBaseDatos &r) { return SinIDs(r, 41); });
    for (int n = 38; n <= 45; ++n)
        paso(n, CopiaConIDs(n + 4), 1);
    paso(46, [](TMigraBaseDatos &r) {
        const TMapeoMigracion &m = M(50);
        return r.MigraImagenes([&] { return r.MigraImagenesEquipos(m.Tabla, m.Campos, QString(m.Filtro)); })
               && Lista(r, 51);
    });
    paso(47, ImagenesYLista(52, 53));
    paso(48, ImagenesYLista(54, 55));
    paso(49, ImagenesYLista(56, 57));
    paso(50, ImagenesYLista(58, 59));
    paso(51, Imagenes(60), 1);
    paso(52, Imagenes(61));
    for (int n = 53; n <= 57; ++n)
        paso(n, [n](TMigraBaseDatos &r) { return Lista(r, n + 9); });
    for (int n = 58; n <= 61; ++n)
        paso(n, CopiaConIDs(n + 9), 1);
    paso(62, [](TMigraBaseDatos &r) { return SinIDs(r, 71); }, 1);
    paso(63, CopiaConIDs(72), 1);
    for (int n = 64; n <= 67; ++n)
        paso(n, CopiaConIDs(n + 9));
    paso(68, [](TMigraBaseDatos &r) {
        return r.MigraOpciones(MAPEO_OPCIONES_QZ.Tabla, MAPEO_OPCIONES_QZ.Campos, OPCIONES_QZ);
    });
    paso(69, [](TMigraBaseDatos &r) {
        return r.MigraCamposConcatena(MAPEO_CAMPOS_CONCATENA.Tabla, QString(MAPEO_CAMPOS_CONCATENA.Filtro));
    });
    paso(70, [](TMigraBaseDatos &r) { return r.MigraNoRutinarios(); }, 6);
    paso(71, CopiaConIDs(77), 1);
    paso(72, CopiaConIDs(78), 1);
    paso(73, [](TMigraBaseDatos &r) { return r.ActualizaOTNoRutinarios(); }, 1);
    paso(74, [](TMigraBaseDatos &r) { return r.ActualizaPreventivosNoRutinarios(); }, 1);
    paso(75, [](TMigraBaseDatos &r) { return r.ActualizaRegimenUnidad(); });
    paso(76, [](TMigraBaseDatos &r) { return r.ActualizaDatosPlanRaiz(); });
    paso(77, [](TMigraBaseDatos &r) { return r.ActualizaPreventivosUsuario(); }, 1);
    paso(78, [](TMigraBaseDatos &r) { return r.ConfiguraFechasFijas(); }, 1);
    paso(79, [](TMigraBaseDatos &r) { return r.ActualizaPreventivosTemp(); }, 1);
    paso(80, [](TMigraBaseDatos &r) { return r.ActualizaAtrasoFueraServicio(); }, 1);
    paso(81, [](TMigraBaseDatos &r) { return r.ActualizaEquiposFD(); });
    paso(82, [](TMigraBaseDatos &r) { return r.GeneraRutaLocalizaciones(); });
    paso(83, [](TMigraBaseDatos &r) { return r.ActualizaOrdenesTrabajo(); }, 1);
    paso(84, [](TMigraBaseDatos &r) { return r.ActualizaFirmasFD(); });
    paso(85, [](TMigraBaseDatos &r) { return r.ActualizaConsumos(); });
    paso(86, [](TMigraBaseDatos &r) { return r.DepuraCatalogos(); });
    return p;
}

// Wraps a table entry for the run. Whether the run is for catalogues only is asked when the step
// executes, not when the list is built. A skipped step counts its progress and succeeds, so the
// following steps can go on; an entry without a function logs its number and fails.
TPasoMigracion PasoDriverQZ9(const TPasoNumerado &pPaso)
{
    if (!pPaso.Paso) {
        const int n = pPaso.intNumero;
        return [n](TMigraBaseDatos &r) {
            r.EscribeLog(Tr("El paso %1 de la migración no está definido.").arg(n));
            return false;
        };
    }
    if (pPaso.intSaltosCatalogos <= 0)
        return pPaso.Paso;
    return [pPaso](TMigraBaseDatos &r) {
        if (!r.bSoloCatalogosM())
            return pPaso.Paso(r);
        for (int i = 0; i < pPaso.intSaltosCatalogos; ++i)
            r.MuestraProgresoGeneral(1);
        return true;
    };
}

TFamiliaMigracion FamiliaQZ9()
{
    TFamiliaMigracion f;
    f.intPasos = 115;
    f.DestinoVacio = [](TMigraBaseDatos &m) { return m.EsPosibleMigrar(); };
    f.TrasInicio = [](TMigraBaseDatos &m) { m.SetbLigadaKeb(m.TieneConexionesExternas(false)); };
    for (const TPasoNumerado &p : PasosQZ9())
        f.Pasos.append(PasoDriverQZ9(p));
    return f;
}

// ---- Small steps ----

bool TMigraBaseDatos::TieneConexionesExternas(bool pbTodas)
{
    // A read that fails, by exception or by result, counts as no connection, so a source without
    // this table is taken as not linked. With pbTodas false the search is limited to Aplicacion =
    // 2.
    QString error;
    bool ok = false;
    QZCapturaError(error, [&] {
        ok = FDataADO->ObtieneDatosADO(QStringLiteral("ConexionesExternas"), error,
                                       pbTodas ? QString() : QStringLiteral(" (Aplicacion = 2)"));
    });
    return ok && error.trimmed().isEmpty() && FDataADO->CargaTablaADO.Datos()
           && FDataADO->CargaTablaADO.Datos()->RecordCount() > 0;
}

bool TMigraBaseDatos::CambiaArchivoImagenes(bool pbImagenes, QString &pustError)
{
    if (FADOConParams.Proveedor != INT_PRV_ADO_ACCESS)
        return true;
    if (!pbImagenes) {
        if (!FbolEnImagenes)
            return true;
        // The saved path: a data file whose name does not end in "1" is found again.
        FADOConParams.Data_Source = FustArchivoDatosADO;
        FbolEnImagenes = false;
        if (FDataADO->Abre_BaseDatos(FDataADO->AdoCn, FADOConParams, pustError))
            return true;
        if (pustError.isEmpty())
            pustError = Tr("No se pudo volver a abrir el archivo de datos %1.").arg(FADOConParams.Data_Source);
        return false;
    }
    if (FbolEnImagenes)
        return true;
    if (FADOConParams.Data_Source.isEmpty())
        return false;
    TConnectionParams imagenes = FADOConParams;
    // The picture file has the data file's name with its last character replaced by 2: base1 leads
    // to base2. The empty name was refused above because back() needs a character.
    imagenes.Data_Source.back() = QLatin1Char('2');
    // The data connection stays until the picture file has opened once on a connection of its
    // own; the second opening takes the staged copy that the first one made.
    {
        TADOConnection prueba;
        if (!FDataADO->Abre_BaseDatos(prueba, imagenes, pustError))
            return false;
    }
    if (!FDataADO->Abre_BaseDatos(FDataADO->AdoCn, imagenes, pustError)) {
        // The failed opening worked on the data connection itself, so that one is opened again
        // with the unchanged parameters. A separate error variable keeps the picture file's own
        // error in pustError.
        QString error;
        FDataADO->Abre_BaseDatos(FDataADO->AdoCn, FADOConParams, error);
        return false;
    }
    FustArchivoDatosADO = FADOConParams.Data_Source;
    FADOConParams = imagenes;
    FbolEnImagenes = true;
    return true;
}

// A first failure is remembered in FbolSinImagenes: later picture steps give up at once, and the
// failure is logged a single time.
bool TMigraBaseDatos::EntraArchivoImagenes()
{
    if (FbolSinImagenes)
        return false;
    QString error;
    if (CambiaArchivoImagenes(true, error))
        return true;
    FbolSinImagenes = true;
    QString ruta = FADOConParams.Data_Source;
    if (!ruta.isEmpty())
        ruta.back() = QLatin1Char('2');
    const QString linea = Tr("No se pudo abrir el archivo de imágenes %1; no se migraron sus imágenes.").arg(ruta);
    EscribeLog(error.isEmpty() ? linea : linea + QLatin1Char(' ') + error);
    return false;
}

bool TMigraBaseDatos::SaleArchivoImagenes()
{
    QString error;
    if (CambiaArchivoImagenes(false, error))
        return true;
    EscribeLog(error);
    return false;
}

// A picture file that cannot be entered is no failure: the copy is skipped, one unit of progress
// is counted and the result stays true. SaleArchivoImagenes stands first in the last expression so
// that it runs even when bueno is false; after a failed entry it has nothing to switch.
bool TMigraBaseDatos::MigraImagenes(const std::function<bool()> &pCopia)
{
    bool bueno = true;
    if (EntraArchivoImagenes())
        bueno = pCopia();
    else
        MuestraProgresoGeneral(1);
    // Back to the data file, also after a failed copy.
    return SaleArchivoImagenes() && bueno;
}

bool TMigraBaseDatos::MigraImagenesEquipos(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                           const QString &pustFiltro)
{
    QString error;
    // Reads just the ids, sorted, so that the last row holds the highest one; the blocks are
    // counted down from it. pCampos must begin with the id column.
    if (!FDataADO->ConsultaDatosADO(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                                        .arg(QString(pCampos.front().CampoOrigen), QString(pTabla.TablaOrigen)),
                                    error)) {
        EscribeLog(error);
        return false;
    }
    TQZDataSet *ids = FDataADO->ConsultaADO.Datos();
    qint64 d = 0;
    // Rows count from 1, so RecordCount() is the index of the last one. With no rows, or a last id
    // that is no integer, no copy is made and the step succeeds.
    if (!ids || ids->RecordCount() == 0 || !Entero(ids->ValorEn(ids->RecordCount(), 0), d)) {
        MuestraProgresoGeneral(1);
        return true;
    }
    // Each block spans at most 101 ids, so the pictures are loaded in portions. With 250 as the
    // highest id the ranges are 150 to 250, 49 to 149 and 1 to 48. They must not overlap, or rows
    // would be copied twice.
    for (; d > 0; d -= 101) {
        const qint64 desde = qMax<qint64>(d - 100, 1);
        // pustFiltro holds the places %1 and %2 for the lower and upper id. The last argument is
        // true for the block that begins at 1, which is the final one.
        if (!MigraTablaConIDs(pTabla, pCampos, pustFiltro.arg(desde).arg(d), desde == 1))
            return false;
    }
    return true;
}

// Writes the log lines of a failed row: number, statement and error. The table line is added only
// when a name is given; the handlers that catch an exception pass none.
void TMigraBaseDatos::FallaRegistro(int pintRegistro, const QString &pustSentencia, const QString &pustError,
                                    const QString &pustTabla)
{
    EscribeLog(Tr("Error en registro # %1.").arg(pintRegistro));
    EscribeLog(pustSentencia);
    EscribeLog(pustError);
    if (!pustTabla.isEmpty())
        EscribeLog(Tr("La tabla %1 no se pudo copiar en la base de datos destino.").arg(pustTabla));
}

bool TMigraBaseDatos::BorraOrigenesFalla()
{
    const QString sql = QStringLiteral(
        "DELETE FROM CAT_FALLA_ORIGEN WHERE (ID_CAT_FALLA_ORIGEN > 10) and (ID_CAT_FALLA_ORIGEN <= 15)");
    return EjecutaOrigenes(*this, sql);
}

bool TMigraBaseDatos::RenombraOrigenesFalla()
{
    for (const TParTextos &t : ORIGENES_FALLA) {
        const QString sql = QStringLiteral("UPDATE CAT_FALLA_ORIGEN SET DESC_FALLA_ORIGEN = %1 WHERE (DESC_FALLA_ORIGEN = %2)")
                                .arg(QuotedStr(QString(t.Nuevo)), QuotedStr(QString(t.Anterior)));
        if (!EjecutaOrigenes(*this, sql))
            return false;
    }
    return true;
}

// The delete drops specification types without any field. Its inner condition ties the subquery to
// the outer row, so a field with a NULL type cannot turn NOT IN into unknown and stop the delete.
// The update gathers periods 5 to 11 under 2. An error is thrown here, not returned.
bool TMigraBaseDatos::DepuraCatalogos()
{
    // Weekday codes 10 and 11 count among the old weekly ones too.
    const QStringList sentencias{
        QStringLiteral("DELETE FROM CAT_TIPO_ESPECIF WHERE ID_CAT_TIPO_ESPECIF NOT IN (SELECT ID_CAT_TIPO_ESPECIF "
                       "FROM EQU_CP_CAMPOS WHERE CAT_TIPO_ESPECIF.ID_CAT_TIPO_ESPECIF = EQU_CP_CAMPOS.ID_CAT_TIPO_ESPECIF)"),
        QStringLiteral("UPDATE EQU_ACTIV SET ID_SIS_ACT_PERIODO = 2 WHERE ID_SIS_ACT_PERIODO IN (5, 6, 7, 8, 9, 10, 11)")};
    for (const QString &sql : sentencias) {
        QString error;
        FDatosSvrAsistente->frmModDatos->EjecutaSQL(sql, error);
        if (!error.isEmpty())
            throw EQZError(error);
    }
    return true;
}

// ---- The update pass ----

bool TMigraBaseDatos::ActualizaRegistroDestino(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                               qint64 pintLlave, QStringList pAsignaciones, int &pintActualizados)
{
    // Updates one destination row with the assignments of the caller, plus TIENE_EQUIPOS = 1 when
    // some equipment has this row as its location. The list is taken by value because it grows
    // here. With nothing to assign no statement is sent and the row is not counted.
    const QString destino = QString(pTabla.TablaDestino).trimmed();
    const QString condicion =
        QStringLiteral("WHERE (%1 = %2)").arg(QString(pCampos.front().CampoDestino)).arg(pintLlave);
    QString error;
    TDBXReaderPtr r = FDatosSvrAsistente->frmModDatos->SelecSQL(
        QStringLiteral("SELECT * FROM %1 WHERE (ID_EQU_LOC = %2) AND (ID_EQUIPO < %3)").arg(destino).arg(pintLlave).arg(ID_RAIZ),
        error);
    if (!error.isEmpty() || !r)
        throw EQZError(error);
    if (r->Next())
        pAsignaciones.append(QStringLiteral("TIENE_EQUIPOS = 1"));
    r.reset();
    if (pAsignaciones.isEmpty())
        return true;
    const QString sql = SQLUpdate(destino, condicion, pAsignaciones);
    FDatosSvrAsistente->frmModDatos->EjecutaSQL(sql, error);
    if (!error.isEmpty()) {
        FallaRegistro(pintActualizados + 1, sql, error, destino);
        return false;
    }
    ++pintActualizados;
    ++FintIDManejadorLocal;
    if (FbCanceladoPorUsuario)
        throw EQZError(Tr("Operación cancelada por el usuario."));
    return true;
}

// Second pass over rows that were copied earlier: it reads the source again, translates key and
// references through the relations and updates the destination row by row. A source that cannot be
// read counts as having no rows, and then only the root is handled.
bool TMigraBaseDatos::ActualizaTablaDestino(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                            const QString &pustFiltro)
{
    MuestraProgresoGeneral(1);
    TFinCopia alFinal{this};
    int actualizados = 0;
    bool resultado = true;
    try {
        const bool abierto = FDataADO->ObtieneDatosADO(QString(pTabla.TablaOrigen), FustError, pustFiltro);
        if (!FDatosSvrAsistente->Existe2(QString(pTabla.TablaDestino), FconActual.intProveBaseDatos, true)) {
            EscribeLog(Tr("La tabla %1 no existe en la base de datos destino.").arg(QString(pTabla.TablaDestino)));
            return false;
        }
        if (FbCanceladoPorUsuario)
            throw EQZError(Tr("Operación cancelada por el usuario."));
        EscribeLog(QStringLiteral("     ")
                   + Tr("Actualizando la tabla %1...").arg(QString(pTabla.TablaOrigen) + QLatin1Char('-')
                                                           + QString(pTabla.TablaDestino)));
        // The root is updated apart from the source rows, with no assignments of its own: it only
        // gets TIENE_EQUIPOS when equipment hangs directly from it.
        resultado = ActualizaRegistroDestino(pTabla, pCampos, ID_RAIZ, {}, actualizados);
        TQZDataSet *o = abierto ? FDataADO->CargaTablaADO.Datos() : nullptr;
        const int filas = o ? o->RecordCount() : 0;
        MuestraProgresoCiclo(-1, filas);
        if (o)
            o->First();
        for (int f = 0; f < filas && resultado; ++f, o->Next()) {
            MuestraProgresoCiclo(f, filas);
            QStringList asignaciones;
            qint64 llave = 0, v = 0, nuevo = 0;
            const TMigraCampos &c0 = pCampos.front();
            if (Entero(o->Valor(QString(c0.CampoOrigen)), v)
                && FcdsRelacionID->Busca(QString(c0.BuscaOrigen), QString(c0.BuscaDestino), v, nuevo)) {
                llave = nuevo;
                if (nuevo < 0)
                    resultado = false;
            }
            for (size_t i = 1; i < pCampos.size(); ++i) {
                const TMigraCampos &c = pCampos[i];
                const QVariant valor = o->Valor(QString(c.CampoOrigen));
                const QString campo(c.CampoDestino);
                // Reference columns take the new id from the relations; one without a relation is
                // left out of the UPDATE and keeps its present value. NULL and values that are not
                // integers are left out in the same way, so the assignments built here are
                // integers or, for the plan link, NULL.
                if (!c.BuscaOrigen.isEmpty() && !valor.isNull()) {
                    if (FbSoloCatalogosM && c.BuscaOrigen == QLatin1String("Id_Equ_Plan"))
                        asignaciones.append(campo + QStringLiteral(" = NULL"));
                    else if (Entero(valor, v) && FcdsRelacionID->Busca(QString(c.BuscaOrigen), QString(c.BuscaDestino), v, nuevo))
                        asignaciones.append(QStringLiteral("%1 = %2").arg(campo).arg(nuevo));
                } else if (Entero(valor, v)) {
                    if (FbSoloCatalogosM && campo == QLatin1String("ID_SIS_EQU_TIPO") && v == 21)
                        v = 20;
                    asignaciones.append(QStringLiteral("%1 = %2").arg(campo).arg(v));
                }
            }
            if (resultado)
                resultado = ActualizaRegistroDestino(pTabla, pCampos, llave, asignaciones, actualizados);
        }
        if (resultado)
            EscribeLog(QStringLiteral("          ") + Tr("Se actualizaron correctamente %1 registros.").arg(actualizados));
    } catch (const EQZError &e) {
        // With FbLogFallido set the exception goes on to the caller, without a message and without
        // more log lines.
        if (FbLogFallido)
            throw;
        AdvMessage(nullptr, e.Mensaje(), itError);
        FallaRegistro(actualizados + 1, {}, e.Mensaje(), {});
        resultado = false;
    }
    return resultado;
}

// ---- Parent links ----

bool TMigraBaseDatos::ActualizaPadres(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                      const QString &)
{
    // Uses two mapping columns: the row's id first, its parent second. Apart from plans it does
    // not read the source itself but walks the rows still loaded by the copy before it, so no
    // other load may come between the two.
    MuestraProgresoGeneral(1);
    const QString destino = QString(pTabla.TablaDestino).trimmed();
    TFinCopia alFinal{this};
    if (!FDatosSvrAsistente->Existe2(QString(pTabla.TablaDestino), FconActual.intProveBaseDatos, true)) {
        EscribeLog(Tr("La tabla %1 no existe en la base de datos destino.").arg(QString(pTabla.TablaDestino)));
        return false;
    }
    const TMigraCampos &c0 = pCampos[0];
    const TMigraCampos &c1 = pCampos[1];
    const bool planes = destino == QLatin1String("EQU_PLAN");
    const bool equipos = QString(c1.CampoDestino) == QLatin1String("ID_EQU_PADRE");
    int actualizados = 0;
    QString sql;
    bool bueno = true;
    try {
        if (FbCanceladoPorUsuario)
            throw EQZError(Tr("Operación cancelada por el usuario."));
        EscribeLog(QStringLiteral("     ")
                   + Tr("Actualizando la tabla %1...").arg(QString(pTabla.TablaOrigen) + QLatin1Char('-') + destino));
        // The plans were read in two parts: the whole table again.
        if (planes && !FDataADO->ObtieneDatosADO(QString(pTabla.TablaOrigen), FustError, {}))
            throw EQZError(FustError);
        TQZDataSet *o = FDataADO->CargaTablaADO.Datos();
        const int filas = o ? o->RecordCount() : 0;
        if (o)
            o->First();
        if (Cede)
            Cede();
        MuestraProgresoCiclo(-1, filas);
        // Keeps the statement in sql for the exception handler and clears FustError first, since
        // an old text there would be taken for a failure of this statement.
        const auto ejecuta = [&](const QString &pustSQL) {
            sql = pustSQL;
            FustError.clear();
            FDatosSvrAsistente->frmModDatos->EjecutaSQL(sql, FustError);
            if (FustError.isEmpty())
                return true;
            FallaRegistro(actualizados + 1, sql, FustError, destino);
            return false;
        };
        for (int f = 0; f < filas && bueno; ++f, o->Next()) {
            MuestraProgresoCiclo(f, filas);
            qint64 id = 0, padre = 0, nuevoId = 0, nuevoPadre = 0;
            // A row without its own new id or its parent's is left alone.
            if (!Entero(o->Valor(QString(c0.CampoOrigen)), id) || !Entero(o->Valor(QString(c1.CampoOrigen)), padre)
                || !FcdsRelacionID->Busca(QString(c0.BuscaOrigen), QString(c0.BuscaDestino), id, nuevoId))
                continue;
            // -1 means no parent. A plan then gets 0 as its parent; in the other tables the row
            // keeps what it has.
            if (padre == -1) {
                if (!planes)
                    continue;
                nuevoPadre = 0;
            } else if (!FcdsRelacionID->Busca(QString(c1.BuscaOrigen), QString(c1.BuscaDestino), padre, nuevoPadre)) {
                continue;
            }
            if (nuevoId <= 0 || nuevoPadre < 0)
                continue;
            const QString campoId(c0.CampoDestino);
            bueno = ejecuta(SQLUpdate(destino, QStringLiteral("WHERE (%1 = %2)").arg(campoId).arg(nuevoId),
                                      {QStringLiteral("%1 = %2").arg(QString(c1.CampoDestino)).arg(nuevoPadre)}));
            if (!bueno)
                break;
            ++actualizados;
            ++FintIDManejadorLocal;
            if (equipos)
                bueno = ejecuta(SQLUpdate(destino, QStringLiteral("WHERE (%1 = %2)").arg(campoId).arg(nuevoPadre),
                                          {QStringLiteral("TIENE_EQUIPOS = 1")}));
            if (FbCanceladoPorUsuario)
                throw EQZError(Tr("Operación cancelada por el usuario."));
        }
    } catch (const EQZError &e) {
        if (FbLogFallido)
            throw;
        AdvMessage(nullptr, e.Mensaje(), itError);
        FallaRegistro(actualizados + 1, sql, e.Mensaje(), {});
        bueno = false;
    }
    if (bueno)
        EscribeLog(QStringLiteral("          ") + Tr("Se actualizaron correctamente %1 registros.").arg(actualizados));
    return bueno;
}

// ---- Location paths ----

QString TMigraBaseDatos::ArmaRutaLocalizacion(qint64 pintId, const QHash<qint64, QVariant> &pPadres)
{
    // Writes the ids from the row up to the root, each followed by a blank and a comma. Location
    // 1000005 under 1000002 gives ,1000005 ,1000002 ,1000001 , and equipment 37 placed in 1000005
    // gives the same text, because a starting id up to 1000000 is not written itself.
    QString ruta = QStringLiteral(",");
    if (pintId > 1000000)
        ruta += QString::number(pintId) + QStringLiteral(" ,");
    qint64 actual = 0;
    // A missing parent at the first level is no error and is not logged; for equipment the path is
    // then a single comma.
    if (!Entero(pPadres.value(pintId), actual) || !pPadres.contains(actual))
        return ruta;
    // Ids already passed, the row's own included. Without them a circular parent link would keep
    // the loop running for ever; the exception ends the step.
    QSet<qint64> vistos{pintId};
    while (actual != ID_RAIZ) {
        if (vistos.contains(actual))
            throw EQZError(Tr("La localización %1 forma un ciclo en el árbol de localizaciones.").arg(actual));
        vistos.insert(actual);
        ruta += QString::number(actual) + QStringLiteral(" ,");
        qint64 siguiente = 0;
        // A break higher up is logged, and the path ends at the last location found, without the
        // root.
        if (!Entero(pPadres.value(actual), siguiente) || !pPadres.contains(siguiente)) {
            EscribeLog(QStringLiteral("          ")
                       + Tr("La localización %1 no tiene su localización padre %2 en el árbol de localizaciones.")
                             .arg(actual)
                             .arg(TextoValor(pPadres.value(actual))));
            return ruta;
        }
        actual = siguiente;
    }
    return ruta + QString::number(ID_RAIZ) + QStringLiteral(" ,");
}

// Reads the id and parent of the rows of EQUIPO once and climbs in memory, so no query is needed
// per level. It returns true or throws: an error is logged, unless FbLogFallido is set, and then
// passed on in both cases.
bool TMigraBaseDatos::GeneraRutaLocalizaciones()
{
    QString error;
    try {
        EscribeLog(Tr("Generando ruta IDs localizaciones"));
        TDBXReaderPtr r = FDatosSvrAsistente->frmModDatos->SelecSQL(
            QStringLiteral("SELECT ID_EQUIPO, ID_EQU_LOC FROM EQUIPO"), error);
        if (!error.isEmpty() || !r)
            throw EQZError(error);
        const TFilasLector filas = LeeFilasLector(*r);
        r.reset();
        QHash<qint64, QVariant> padres;
        QList<qint64> ids;
        for (const QVariantList &f : filas.Filas) {
            qint64 id = 0;
            if (Entero(f.value(0), id)) {
                padres.insert(id, f.value(1));
                ids.append(id);
            }
        }
        MuestraProgresoGeneral(1);
        MuestraProgresoCiclo(-1, int(ids.size()));
        for (int i = 0; i < ids.size(); ++i) {
            MuestraProgresoCiclo(i, int(ids.size()));
            const QString sql = QStringLiteral("UPDATE EQUIPO SET RUTA_IDS_LOCALIZACION = %1 WHERE ID_EQUIPO = %2")
                                    .arg(QuotedStr(ArmaRutaLocalizacion(ids.at(i), padres)))
                                    .arg(ids.at(i));
            FDatosSvrAsistente->frmModDatos->EjecutaSQL(sql, error);
            if (!error.isEmpty())
                throw EQZError(error);
        }
        EscribeLog(QStringLiteral("          ") + Tr("Se actualizaron correctamente %1 registros.").arg(ids.size()));
        return true;
    } catch (const EQZError &e) {
        if (FbLogFallido)
            throw;
        EscribeLog(Tr("Error: %1...").arg(e.Mensaje()));
        throw;
    }
}

// ---- Lists ----

bool TMigraBaseDatos::MigraTablaLista(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                                      const QString &pustFiltro)
{
    return CargaYCopia(pTabla, pCampos, pustFiltro, true);
}

// Turns one source row into one destination row per element of its list: a row whose list holds 4,
// 9 gives two rows if both can be translated. The columns marked _Serializado supply the elements;
// plain columns repeat the values of the source row.
bool TMigraBaseDatos::CopiaTablaLista(const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos)
{
    const QString destino = QString(pTabla.TablaDestino).trimmed();
    const QString origenTabla(pTabla.TablaOrigen);
    TfrmModDatos *mod = FDatosSvrAsistente->frmModDatos;
    TFinCopia alFinal{this};
    TEstructura estructura;
    if (!EmpiezaCopia(pTabla, QStringLiteral("1 = 0"), estructura))
        return false;
    const int n = int(pCampos.size());
    FOrigen = FDataADO->CargaTablaADO.Datos();
    FIndicesOrigen.clear();
    int insertados = 0;
    QString sentencia;
    bool bueno = true;
    try {
        FarrValoresCompleta = TArrValoresTiposDatos(n);
        if (FOrigen)
            FOrigen->First();
        // The names returned here, the types and FarrValoresCompleta run in parallel with pCampos
        // by position; the INSERT relies on it.
        const std::optional<QStringList> lista = ListaCamposDestino(estructura, pCampos);
        if (!lista)
            return false;
        QList<TFieldType> tipos;
        for (int i = 0; i < n; ++i) {
            const TColumnaDestino *c = estructura.Columna(lista->at(i));
            tipos.append(c ? c->Tipo : ftUnknown);
        }
        if (Cede)
            Cede();
        const int filas = FOrigen ? FOrigen->RecordCount() : 0;
        MuestraProgresoCiclo(-1, filas);
        for (int r = 0; r < filas; ++r) {
            if (r > 0)
                FOrigen->Next();
            MuestraProgresoCiclo(r, filas);
            if (!bueno)
                continue;
            FintFilaActual = r;
            QStringList elementos;
            for (const TMigraCampos &c : pCampos) {
                if (c.ValorInicial != QLatin1String("_Serializado"))
                    continue;
                const QString texto = TextoOrigen(QString(c.CampoOrigen));
                // A blank list is no list, as an empty one.
                if (texto.trimmed().isEmpty())
                    continue;
                elementos += DivideTextoComas(texto);
            }
            for (const QString &e : elementos) {
                qint64 elemento = 0;
                // An element that is not a number cannot be looked up as an id; its column then
                // becomes NULL or the element is left out.
                const bool numero = Entero(e, elemento);
                bool omite = false;
                for (int i = 0; i < n && !omite; ++i) {
                    const TMigraCampos &c = pCampos[i];
                    const QString origen(c.CampoOrigen);
                    FarrValoresCompleta[i].Tipo = tipos.at(i);
                    if (c.NoInsertaSiVacio && TextoOrigen(origen).trimmed().isEmpty()) {
                        omite = true;
                    } else if (origen == QLatin1String("_ValorFijo")) {
                        const QString token(c.ValorInicial);
                        int tipo = 0;
                        if (token == QLatin1String("_TipoImagenQZ"))
                            tipo = origenTabla == QLatin1String("Equ_PlanTasks") ? 1
                                   : origenTabla == QLatin1String("Cat_RH")      ? 2
                                   : origenTabla == QLatin1String("Cat_Vendor")  ? 5
                                   : origenTabla == QLatin1String("Warranty")    ? 6
                                                                                 : 0;
                        else if (token == QLatin1String("_TipoImagenQZEquipo") || token == QLatin1String("_TipoAdjuntoQZEquipo"))
                            tipo = 3;
                        else if (token == QLatin1String("_TipoImagenQZInmueble")
                                 || token == QLatin1String("_TipoAdjuntoQZInmueble"))
                            tipo = 4;
                        else if (token == QLatin1String("_TipoAdjuntoQZ"))
                            tipo = origenTabla == QLatin1String("Equ_PlanTasks") ? 1
                                   : origenTabla == QLatin1String("Equ_Plan")    ? 7
                                   : origenTabla == QLatin1String("Cat_Vendor")  ? 5
                                                                                 : 0;
                        else
                            FarrValoresCompleta[i].Valor = token;
                        if (tipo > 0)
                            FarrValoresCompleta[i].Valor = tipo;
                    } else if (!c.BuscaDestino.isEmpty()) {
                        // Two kinds of lookup share this branch. For Id_Images and Id_Attached the
                        // element itself is the old id; for the rest the old id is read from the
                        // source column named in ValorBusca. For Id_Images that field holds
                        // instead the name under which the relation is searched.
                        qint64 valor = 0, nuevo = 0;
                        QString idOrigen(c.BuscaOrigen);
                        bool hay = numero;
                        valor = elemento;
                        if (c.BuscaOrigen == QLatin1String("Id_Images"))
                            idOrigen = QString(c.ValorBusca);
                        else if (c.BuscaOrigen != QLatin1String("Id_Attached"))
                            hay = Entero(ValorOrigen(QString(c.ValorBusca)), valor);
                        // An element whose picture or file was not copied has no relation. It
                        // gives NULL where the column allows it; otherwise no row is written for
                        // it and the next element goes on.
                        if (hay && FcdsRelacionID->Busca(idOrigen, QString(c.BuscaDestino), valor, nuevo))
                            FarrValoresCompleta[i].Valor = nuevo;
                        else if (c.PuedeNULL)
                            FarrValoresCompleta[i].Valor = QVariant();
                        else
                            omite = true;
                    } else {
                        FarrValoresCompleta[i].Valor = ValorOrigen(origen);
                    }
                }
                if (omite)
                    continue;
                sentencia = SQLInsertValores(destino, *lista, FarrValoresCompleta);
                if (sentencia.isEmpty()) {
                    bueno = false;
                    break;
                }
                FustError.clear();
                mod->EjecutaSQL(sentencia, FustError);
                if (!FustError.isEmpty()) {
                    FallaRegistro(insertados + 1, sentencia, FustError, destino);
                    bueno = false;
                    break;
                }
                ++insertados;
                if (FbCanceladoPorUsuario)
                    throw EQZError(Tr("Operación cancelada por el usuario."));
            }
        }
        if (bueno)
            EscribeLog(QStringLiteral("          ") + Tr("Se migraron correctamente %1 registros.").arg(insertados));
    } catch (const EQZError &e) {
        if (FbLogFallido)
            throw;
        AdvMessage(nullptr, e.Mensaje(), itError);
        FallaRegistro(insertados + 1, sentencia, e.Mensaje(), {});
        bueno = false;
    }
    return bueno;
}

// ---- Pictures and attached files ----

namespace {

QString NombreClase(TClaseGrafico pClase)
{
    switch (pClase) {
    case cgBitmap: return QStringLiteral("Bitmap");
    case cgIcono: return QStringLiteral("Icono");
    case cgJpeg: return QStringLiteral("JPEG");
    case cgPng: return QStringLiteral("PNG");
    case cgTiff: return QStringLiteral("TIFF");
    case cgMetafile: case cgEnhMetafile: return QStringLiteral("Metafile");
    case cgGif: return QStringLiteral("GIF");
    default: return {};
    }
}

// Takes the first picture of the style container, else the substitute picture. The target is
// cleared first, so a half-read picture does not remain; if neither source gives a picture it
// stays empty.
void MiniaturaPredeterminada(TQZImagen &pImagen)
{
    QImage img;
    if (frmstyles && frmstyles->PictureContainer1 && !frmstyles->PictureContainer1->Imagenes.isEmpty())
        img = frmstyles->PictureContainer1->Imagenes.first().toImage();
    if (img.isNull())
        img = ImagenSustituta();
    pImagen.Limpia();
    if (!img.isNull())
        pImagen.Asigna(img, cgPng);
}

// The thumbnail of a picture blob; the default one when it cannot be read.
QVariant GeneraMiniatura(const QVariant &pBlob)
{
    if (pBlob.isNull())
        return {};
    TQZImagen img;
    QString error;
    // A picture that cannot be decoded must not end the copy: errors are caught here, and an empty
    // result is treated in the same way.
    if (!QZCapturaError(error, [&] {
            CargaImagenDeCampo(pBlob, img);
            AjustaMiniatura(img);
        })
        || img.Vacia())
        MiniaturaPredeterminada(img);
    QVariant r;
    ImagenABlob(img, r);
    return r;
}

// The file's icon: the desktop theme's for its type, else a plain page.
QVariant IconoArchivo(const QString &pustRuta)
{
    QImage img;
    // QIcon and QPixmap need a GUI application; without one the theme is not asked and the page is
    // drawn, as QImage works there too.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QMimeType tipo = QMimeDatabase().mimeTypeForFile(pustRuta);
        const QIcon icono = QIcon::fromTheme(tipo.iconName(), QIcon::fromTheme(tipo.genericIconName()));
        if (!icono.isNull())
            img = icono.pixmap(32, 32).toImage();
    }
    if (img.isNull()) {
        img = QImage(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawRect(6, 2, 19, 27);
        for (int y = 9; y <= 23; y += 4)
            p.drawLine(10, y, 21, y);
    }
    TQZImagen icono;
    icono.Asigna(img, cgIcono);
    QVariant r;
    IconoABlob(icono, r);
    return r;
}

// The path under the folder, each part matched without case when the exact name is
// absent; empty when it leaves the folder.
QString RutaBajoCarpeta(const QString &pustCarpeta, const QString &pustRelativa)
{
    // The folder is resolved to its real path first, as the last check compares against it. A
    // folder that does not exist gives an empty result.
    const QString raiz = QDir(pustCarpeta).canonicalPath();
    if (raiz.isEmpty())
        return {};
    QString actual = raiz;
    for (const QString &parte : pustRelativa.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("."))
            continue;
        if (parte == QLatin1String(".."))
            return {};
        QString siguiente = actual + QLatin1Char('/') + parte;
        // An exact name wins over one that differs in case. If neither exists the name is kept as
        // asked for, and the caller finds out that there is no such file.
        if (!QFileInfo::exists(siguiente)) {
            const QStringList entradas = QDir(actual).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &e : entradas)
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    siguiente = actual + QLatin1Char('/') + e;
                    break;
                }
        }
        actual = siguiente;
    }
    // Links are resolved here, so one that leads outside is noticed. The slash in the comparison
    // keeps a neighbour such as Documentos2 from passing for Documentos. A path that does not
    // exist has no canonical form and is returned as it is.
    const QString canonica = QFileInfo(actual).canonicalFilePath();
    if (!canonica.isEmpty() && !canonica.startsWith(raiz + QLatin1Char('/')))
        return {};
    return actual;
}

} // namespace

void TMigraBaseDatos::DatosImagen(const QVariant &pBlob, std::span<const TMigraCampos> pCampos)
{
    // Thumbnail, size and type text are derived from the picture itself and left in fields of the
    // class. With NULL nothing is set.
    if (pBlob.isNull())
        return;
    const QByteArray bytes = pBlob.toByteArray();
    FvarMiniatura = GeneraMiniatura(pBlob);
    FustTamanoArchivo = QString::number(bytes.size());
    // From 1048576 bytes on the text is in MB with two decimals, so 1572864 gives 1.50 MB; below
    // that it is in whole KB, so 307200 gives 300 KB and 500 gives 0 KB.
    if (bytes.size() >= 1048576)
        FustDesTamanoArchivo = QString::number(double(bytes.size()) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
    else
        FustDesTamanoArchivo = QString::number(qRound64(double(bytes.size()) / 1024.0)) + QStringLiteral(" KB");
    TClaseGrafico clase = cgNinguna;
    // The fourth mapping column supplies the name and the bytes themselves the class, so a JPEG
    // named foto gives foto.JPEG. With fewer columns or an unknown class FustTipoImg is not
    // touched.
    if (pCampos.size() > 3 && DetectaClaseGrafico(bytes.constData(), bytes.size(), clase))
        FustTipoImg = TextoOrigen(QString(pCampos[3].CampoOrigen)) + QLatin1Char('.') + NombreClase(clase);
}

void TMigraBaseDatos::CargaArchivoAdjunto(std::span<const TMigraCampos> pCampos, int pintCampo)
{
    // Reads the attached file from disk for the current row. The base folder comes from the
    // registry setting or, when that is empty, from RutaQZSoft; the files are looked for in its
    // Documentos folder.
    QString carpeta;
    LeeRegistroCadena(QStringLiteral("\\Software\\QZSoftware\\QZ9\\Configuration"), QStringLiteral("PathRedApplication"),
                      false, carpeta);
    if (carpeta.isEmpty()) {
        QString r;
        if (RutaQZSoft(r))
            carpeta = r;
    }
    carpeta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    const QString documentos = carpeta + QStringLiteral("Documentos");
    const QString nombre = TextoOrigen(QString(pCampos[pintCampo].CampoOrigen));
    // PathFile and the name are joined as stored, with no slash put between, and backslashes
    // become slashes because RutaBajoCarpeta splits on them.
    QString relativa = TextoOrigen(QStringLiteral("PathFile")) + nombre;
    relativa.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Both are emptied first, so no way out below can leave the file of the previous row in place.
    FvarArchivoAdjunto = QVariant();
    FarrValoresCompleta[pintCampo].Valor = QVariant();
    const QString ruta = carpeta.isEmpty() ? QString() : RutaBajoCarpeta(documentos, relativa);
    // Covers a missing folder, a path that leaves it and a name that is a directory. The file is
    // reported in the log and FbNoInsertaVacios is set; no error is raised here.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        EscribeLog(QStringLiteral("          ")
                   + Tr("No se encontró el archivo \"%1\" por lo cual no se migró.").arg(documentos + QLatin1Char('/') + relativa));
        FbNoInsertaVacios = true;
        return;
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray datos = f.readAll();
    if (datos.isEmpty()) {
        FbNoInsertaVacios = true;
        return;
    }
    FvarArchivoAdjunto = datos;
    FarrValoresCompleta[pintCampo].Valor = datos;
    FvarMiniatura = IconoArchivo(ruta);
    const QString archivo = QFileInfo(ruta).fileName();
    // The name is cut at the second dot if there is one, else at the first: plano.pdf gives plano
    // and pdf, plano.v2.pdf gives plano.v2 and pdf, and a.b.c.d gives a.b and c.d. A name without
    // dots has an empty type.
    qsizetype punto = archivo.indexOf(QLatin1Char('.'));
    const qsizetype segundo = punto >= 0 ? archivo.indexOf(QLatin1Char('.'), punto + 1) : -1;
    if (segundo >= 0)
        punto = segundo;
    FustNombreAdjunto = punto >= 0 ? archivo.left(punto) : archivo;
    FustTipoArchivo = punto >= 0 ? archivo.mid(punto + 1) : QString();
    FustDescAdjunto.clear();
    FustTamanoArchivo = QString::number(datos.size());
    FustDesTamanoArchivo = TamanioTexto(datos.size());
}
