/*
 * Turns data files and constants into the SQL lines that create and fill a QZ database: tables,
 * indexes, catalogue rows, built-in users, packs and default options. Nothing is executed here;
 * the routines return lists of lines whose statements end in ";" or in a GO line. Folio rows come
 * first, in ScriptDatosQZ1, because later steps of the data routines update the counters in those
 * rows. The third data routine is driven by a grouped file, read into TBloque values, which other
 * routines also read to return its rows as data. Inconsistent data rows raise EQZError, while the
 * password, name and engine checks report failure through their results.
 */
#include "modScriptsQZ.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <optional>
#include "QZError.h"
#include "QZSettings.h"
#include "modConstLogin.h"
#include "modFilasDatos.h"
#include "modPaises.h"
#include "modPaquetesQZ.h"
#include "EstructuraNuevaBD.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modRelojScripts.h"
#include "modScriptsNuevaBD.h"

namespace {

// Width of CONTRASENA_USUARIOS.
constexpr int LONG_CONTRASENA_USUARIOS = 10;

// Fixes the translation context, so the error texts are looked up under "modScriptsQZ".
QString Tr(const char *pchrTexto) { return QCoreApplication::translate("modScriptsQZ", pchrTexto); }

// Language-dependent rows are written for Spanish ("2") and English ("1") only.
bool VarianteActiva(const QString &pustVariante)
{
    // "*" rows pass whatever the active language is. With language "2", rows marked "*" and "2"
    // pass and "1" rows do not; with "3", only the "*" rows remain.
    if (pustVariante == QLatin1String("*"))
        return true;
    const QString &ustIdioma = gDatConfLogIn.ustIdiomaActivo;
    return (ustIdioma == QLatin1String("1") || ustIdioma == QLatin1String("2")) && pustVariante == ustIdioma;
}

// The value goes in unquoted, so it must already be valid SQL, normally a number. The closing ";"
// is part of the line and no GO follows.
QString ContadorUnaLinea(const QString &pustValor, int pintFolio)
{
    return QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 WHERE ID_SIS_TABLA_FOLIOS = %2;")
        .arg(pustValor)
        .arg(pintFolio);
}

// Same update as ContadorUnaLinea, but split over two lines and closed by GO, which is why neither
// line carries a ";".
void AgregaContadorGO(TListaScript &plstScript, const QString &pustValor, int pintFolio)
{
    plstScript << QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = %1").arg(pustValor)
               << QStringLiteral("WHERE ID_SIS_TABLA_FOLIOS = %1 ").arg(pintFolio) << QStringLiteral("GO");
}

// --- folio rows and system catalogues ---

void AgregaFolios(TListaScript &plstScript)
{
    // Indexes 0 to 6 are read below, so a row needs all seven fields.
    for (const QStringList &f : LeeFilasDatos(QStringLiteral("folios_qz.tsv"), 7)) {
        // id, table, id column, description column, maximum, comment, end
        plstScript << QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                                     "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, "
                                     "NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, CAMPO_DESC_SIS_TABLA_FOLIOS)");
        // The current counter starts at 0 here; the steps that insert rows with fixed ids raise it
        // later. f[5] is added after the closing parenthesis as it stands, without quoting.
        plstScript << QStringLiteral("VALUES (%1, 1, 1, %2, 0, %3, %4, %5) %6")
                          .arg(f[0], f[4], SQLTexto(f[1]), SQLTexto(f[2]), SQLTexto(f[3]), f[5]);
        // The terminator comes from the data, so each folio row decides how its own statement
        // ends.
        plstScript << f[6];
    }
}

// Reads a file where an "@" row opens a table, giving its name, folio id and column types, and the
// rows after it hold the values. While rows are written the highest id is tracked, and it becomes
// the table's counter when the block closes: ids 1, 2 and 5 leave the counter at 5.
void AgregaCatalogosSis(TListaScript &plstScript)
{
    QString ustTabla;
    QStringList lstTipos;
    int intFolio = 0;
    qint64 intMaximo = 0;
    // Captures by reference, so it must run before the table name, folio and maximum are
    // overwritten for the next block. Before the first header the table name is empty and nothing
    // is written.
    auto cierraBloque = [&]() {
        if (!ustTabla.isEmpty())
            plstScript << ContadorUnaLinea(QString::number(intMaximo), intFolio);
    };
    for (const QStringList &f : LeeFilasDatos(QStringLiteral("catalogos_qz.tsv"), 2)) {
        if (f[0].startsWith(QLatin1Char('@'))) {
            cierraBloque();
            ustTabla = f[0].mid(1);
            intFolio = f[1].toInt();
            lstTipos = f.mid(2);
            intMaximo = 0;
            continue;
        }
        // The types are matched to values by position, so a different count would shift them or
        // read past the end. A row placed before any header also stops here, because lstTipos is
        // still empty.
        if (f.size() != lstTipos.size())
            throw EQZError(QStringLiteral("Fila de %1 con %2 valores.").arg(ustTabla).arg(f.size()));
        QStringList lstValores;
        // Type "T" is written as quoted text; any other type letter goes through SQLNumero.
        for (int i = 0; i < f.size(); ++i)
            lstValores << (lstTipos[i] == QLatin1String("T") ? SQLTexto(f[i]) : SQLNumero(f[i]));
        // The first column must be the numeric id; text that is not a number counts as 0 and
        // leaves the maximum unchanged.
        intMaximo = qMax(intMaximo, f[0].toLongLong());
        plstScript << QStringLiteral("INSERT INTO ") + ustTabla + QStringLiteral(" VALUES(")
                          + lstValores.join(QStringLiteral(", ")) + QStringLiteral(");");
    }
    // No header follows the last table, so its counter has to be written here.
    cierraBloque();
}

// Both limits are included. The three calls use 1 to 63, 64 to 234 and 235 to 237, so the ranges
// neither overlap nor leave a gap; moving one limit means moving its neighbour.
void AgregaPaises(TListaScript &plstScript, int pintDesde, int pintHasta)
{
    for (const TFilaPais &p : ListaPaises(false))
        if (p.intId >= pintDesde && p.intId <= pintHasta)
            plstScript << QStringLiteral("INSERT INTO SIS_PAIS VALUES(%1, %2, %3, %4);")
                              .arg(p.intId)
                              .arg(p.intIdioma)
                              .arg(SQLTexto(p.ustNombre), SQLTexto(p.ustCodigo));
}

// --- groups of the third routine ---

void AgregaUsuarios(TListaScript &plstScript)
{
    // The password is obtained before any user line is added, and a missing or refused one stops
    // the whole script with an exception.
    QString ustContrasenia, ustError;
    if (!ContraseniaInicialAdminQZ(ustContrasenia, ustError))
        throw EQZError(ustError);
    const QString ustValores[2] = {
        QStringLiteral("VALUES (1, 1, 1, 'AdminQZ', %1, NULL, NULL, 1, 0, NULL, 1, 1)").arg(SQLTexto(ustContrasenia)),
        QStringLiteral("VALUES (2, 1, 1, 'No Registrado', NULL, NULL, NULL, 1, 0, NULL, 1, 1)"),
    };
    // Both users share the same three column lines, so the values above must keep that column
    // order. Each user takes five lines, GO included.
    for (const QString &ustLinea : ustValores)
        plstScript << QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, ID_SIS_TIPOS_USUARIO, NOMBRE_USUARIOS,")
                   << QStringLiteral("CONTRASENA_USUARIOS, PREGUNTA_USUARIOS, RESPUESTA_USUARIOS, ES_USUARIO_ADMIN,")
                   << QStringLiteral("SESION_ACTIVA, NOM_EQUIPO_USUARIOS, GUARDAR_CONF, VER_ESTILOS)") << ustLinea
                   << QStringLiteral("GO");
    // 2 is the highest user id inserted above; adding a built-in user means raising it.
    AgregaContadorGO(plstScript, QStringLiteral("2"), 88);
}

// Creates the rows for reports 1 to 4 with both ISO columns NULL. The ";" stands on a line of its
// own.
void AgregaISO(TListaScript &plstScript)
{
    for (int intReporte = 1; intReporte <= 4; ++intReporte)
        plstScript << QStringLiteral("INSERT INTO QZ_ISO (ID_REPORTE, ISO_9000, ISO_REV)")
                   << QStringLiteral("VALUES (%1, NULL, NULL)").arg(intReporte) << QStringLiteral(";");
}

void AgregaPaquetes(TListaScript &plstScript, int pintCveProveedor)
{
    // Packs 1 to 5 keep the date they were released; the others get the day
    // of creation (the clock read before each of packs 6 to 10).
    const QDate fecFijas[5] = {{2018, 11, 30}, {2019, 7, 1}, {2019, 7, 26}, {2019, 8, 31}, {2019, 9, 20}};
    // Declared outside the loop because it carries over: from pack 11 on neither branch below
    // assigns it, so such packs would take the date read for pack 10.
    QDate fecPaquete;
    for (int n = 1; n <= PAQUETES_QZ; ++n) {
        if (n <= 5)
            fecPaquete = fecFijas[n - 1];
        else if (n <= 10)
            fecPaquete = AhoraScripts().date();
        // Pack ids start at 1 and the arrays at 0, so both arrays need an entry for each of the
        // PAQUETES_QZ packs, in the same order.
        plstScript << QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)")
                   << QStringLiteral("VALUES (%1, %2, %3, %4)")
                          .arg(QString::number(n), SQLTexto(QString::fromUtf8(ARR_PAQUETES_QZ[n - 1])),
                               SQLFechaScript(pintCveProveedor, fecPaquete.startOfDay()),
                               SQLTexto(QString::fromUtf8(ARR_DESC_PAQUETES_QZ[n - 1])))
                   << QStringLiteral(";");
    }
    // The counter is set one past the last pack id: 10 packs would give 11.
    plstScript << ContadorUnaLinea(QString::number(PAQUETES_QZ + 1), 90);
}

// One "@" group of the rows data: the parsed header and the raw rows under it. lstTipos is flat
// across all column lines, and the numbers in lstCortes add up to its size. In each row of
// lstFilas the first field is the language variant, so the value of column i is at i + 1.
struct TBloque
{
    QString ustTabla;
    int intFolio = 0;
    QString ustContador;
    QList<QStringList> lstLineasColumnas; // column names, by line
    QStringList lstTipos;
    QList<int> lstCortes; // number of columns on each line
    QStringList lstOpciones;
    QList<QStringList> lstFilas;
};

// Converts one data field to an SQL literal by its type letter. Only type "n" turns the two
// characters \N into null; in a "T" column they stay ordinary text.
QString Valor(const QString &pustTipo, const QString &pustValor)
{
    if (pustTipo == QLatin1String("T"))
        return SQLTexto(pustValor);
    if (pustTipo == QLatin1String("n") && pustValor == QLatin1String("\\N"))
        return QStringLiteral("null");
    return SQLNumero(pustValor);
}

// Writes a group as one INSERT per row of the active language, then its counter update. The
// counter comes from the header and not from the rows, so it is written even when the language
// filter drops every row.
void AgregaBloque(TListaScript &plstScript, const TBloque &b)
{
    const bool bolCompacto = b.lstOpciones.contains(QLatin1String("compacto"));
    const bool bolCortaValores = b.lstOpciones.contains(QLatin1String("cortavalores"));
    const bool bolUnaLinea = b.lstOpciones.contains(QLatin1String("unalinea"));
    // "compacto" only tightens the list of values; the column names keep a comma and a space.
    const QString ustSep = bolCompacto ? QStringLiteral(",") : QStringLiteral(", ");
    QStringList lstLineasCols;
    // Each line but the last ends in a comma, so columns split as A, B and C give "INSERT INTO T
    // (A, B," and "C)".
    for (int i = 0; i < b.lstLineasColumnas.size(); ++i)
        lstLineasCols << b.lstLineasColumnas[i].join(QStringLiteral(", "))
                             + (i + 1 < b.lstLineasColumnas.size() ? QStringLiteral(",") : QString());
    // first() and last() need at least one line, which LeeEncabezado guarantees because split
    // returns a piece even for empty text.
    lstLineasCols.first().prepend(QStringLiteral("INSERT INTO ") + b.ustTabla + QStringLiteral(" ("));
    lstLineasCols.last().append(QLatin1Char(')'));
    for (const QStringList &f : b.lstFilas) {
        if (!VarianteActiva(f[0]))
            continue;
        // One field is subtracted because f[0] holds the variant and not a column value.
        if (f.size() - 1 != b.lstTipos.size())
            throw EQZError(QStringLiteral("Fila de %1 con %2 valores.").arg(b.ustTabla).arg(f.size() - 1));
        QStringList lstValores;
        for (int i = 0; i < b.lstTipos.size(); ++i)
            lstValores << Valor(b.lstTipos[i], f[i + 1]);
        QStringList lstLineasVal;
        // "cortavalores" breaks the values at the same places as the columns: cuts of 2 and 1 over
        // 1, 'A', 3 give "VALUES (1, 'A'," and "3)".
        if (bolCortaValores) {
            int intPos = 0;
            for (int i = 0; i < b.lstCortes.size(); ++i) {
                lstLineasVal << lstValores.mid(intPos, b.lstCortes[i]).join(ustSep)
                                    + (i + 1 < b.lstCortes.size() ? QStringLiteral(",") : QString());
                intPos += b.lstCortes[i];
            }
        } else {
            lstLineasVal << lstValores.join(ustSep);
        }
        lstLineasVal.first().prepend(QStringLiteral("VALUES ("));
        lstLineasVal.last().append(QLatin1Char(')'));
        // "unalinea" joins the pieces with spaces into one entry, even if the values were cut; GO
        // still follows as a separate entry.
        if (bolUnaLinea)
            plstScript << lstLineasCols.join(QLatin1Char(' ')) + QLatin1Char(' ') + lstLineasVal.join(QLatin1Char(' '));
        else
            plstScript << lstLineasCols << lstLineasVal;
        plstScript << QStringLiteral("GO");
    }
    if (b.lstOpciones.contains(QLatin1String("contador1linea")))
        plstScript << ContadorUnaLinea(b.ustContador, b.intFolio);
    else
        AgregaContadorGO(plstScript, b.ustContador, b.intFolio);
}

// Parses a header row: "@" and table, folio id, counter, columns, options. In the columns, "|"
// separates lines, "," separates columns and ":" splits name from type. "A:N,B:T|C:n" gives the
// lines {A, B} and {C}, the types N, T, n and the cuts 2 and 1.
TBloque LeeEncabezado(const QStringList &f)
{
    TBloque b;
    b.ustTabla = f[0].mid(1);
    // value() returns an empty string for a field the row does not have, so trailing fields such
    // as the options can be left out; an absent folio becomes 0.
    b.intFolio = f.value(1).toInt();
    b.ustContador = f.value(2);
    for (const QString &ustLinea : f.value(3).split(QLatin1Char('|'))) {
        QStringList lstNombres;
        for (const QString &ustColumna : ustLinea.split(QLatin1Char(','))) {
            lstNombres << ustColumna.section(QLatin1Char(':'), 0, 0);
            // A column without ":" gets an empty type, which Valor treats as a number.
            b.lstTipos << ustColumna.section(QLatin1Char(':'), 1, 1);
        }
        b.lstLineasColumnas << lstNombres;
        b.lstCortes << lstNombres.size();
    }
    b.lstOpciones = f.value(4).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return b;
}

// The rows of one "@" group of the rows data; none when the table has no group.
std::optional<TBloque> BloqueQZ3(const QString &pustTabla)
{
    std::optional<TBloque> bloque;
    for (const QStringList &f : LeeFilasDatos(QStringLiteral("filas_qz3.tsv"), 1)) {
        // "@@" rows match this test too. They end an open group, and since mid(1) leaves one "@"
        // in their name they do not match a plain table name.
        if (f[0].startsWith(QLatin1Char('@'))) {
            // Reading stops at the next header, so only the first group of a table is returned.
            if (bloque)
                break;
            if (f[0].mid(1) == pustTabla)
                bloque = LeeEncabezado(f);
        } else if (bloque) {
            bloque->lstFilas << f;
        }
    }
    return bloque;
}

} // namespace

// Fetches the administrator's first password from the installation settings and checks it in
// steps: present, short enough, free of characters that would break a script. pustContrasenia is
// filled only after every check passes; on failure it stays empty and pustError holds the reason.
bool ContraseniaInicialAdminQZ(QString &pustContrasenia, QString &pustError)
{
    pustContrasenia.clear();
    pustError.clear();
    const QString ustClave = QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ);
    if (!TQZInstalacion::Existe(ustClave)) {
        pustError = Tr("No se encontró la contraseña inicial del administrador en los ajustes de la instalación.");
        return false;
    }
    const QString ustContrasenia = TQZInstalacion::Texto(ustClave);
    // Exactly 10 characters are accepted. The limit follows the column width and is repeated in
    // the message text, so the constant and the message must change together.
    if (ustContrasenia.size() > LONG_CONTRASENA_USUARIOS) {
        pustError = Tr("La contraseña inicial del administrador de los ajustes de la instalación tiene más de "
                       "10 caracteres.");
        return false;
    }
    if (!AjusteValidoEnScript(ustContrasenia)) {
        pustError = Tr("La contraseña inicial del administrador de los ajustes de la instalación contiene "
                       "caracteres no permitidos (\";\", \"--\" o de control).");
        return false;
    }
    pustContrasenia = ustContrasenia;
    return true;
}

TListaScript ScriptDatosQZ1()
{
    TListaScript lstScript;
    // Must come first: the catalogue step ends each table with an UPDATE on SIS_TABLA_FOLIOS,
    // which would change nothing if the folio rows were not there yet.
    AgregaFolios(lstScript);
    AgregaCatalogosSis(lstScript);
    AgregaPaises(lstScript, 1, 63);
    return lstScript;
}

// Writes no counter for the countries; ScriptDatosQZ3 does that after adding the last three.
TListaScript ScriptDatosQZ2()
{
    TListaScript lstScript;
    AgregaPaises(lstScript, 64, 234);
    return lstScript;
}

// Replays the grouped file in order. "@" groups are collected and written when the next header or
// the end of the file is reached, while "@@" groups are markers that call a routine building its
// rows in code. The counter updates rely on the folio rows of ScriptDatosQZ1 being in place.
TListaScript ScriptDatosQZ3(int pintCveProveedor)
{
    TListaScript lstScript;
    std::optional<TBloque> bloque;
    auto cierraBloque = [&]() {
        if (bloque)
            AgregaBloque(lstScript, *bloque);
        // After the reset a second call does nothing, and a data row that follows a "@@" marker is
        // refused instead of joining the previous group.
        bloque.reset();
    };
    for (const QStringList &f : LeeFilasDatos(QStringLiteral("filas_qz3.tsv"), 1)) {
        // Tested before the single "@", which would match these rows as well and read them as
        // table headers.
        if (f[0].startsWith(QLatin1String("@@"))) {
            // Writes the pending group first, so the statements keep the order of the file.
            cierraBloque();
            const QString ustGrupo = f[0].mid(2);
            if (ustGrupo == QLatin1String("PAISES")) {
                AgregaPaises(lstScript, 235, 237);
                // 237 is the last country id; the counter covers the rows of all three data
                // routines.
                lstScript << ContadorUnaLinea(QStringLiteral("237"), 72);
            } else if (ustGrupo == QLatin1String("USUARIOS")) {
                AgregaUsuarios(lstScript);
            } else if (ustGrupo == QLatin1String("QZ_ISO")) {
                AgregaISO(lstScript);
            } else if (ustGrupo == QLatin1String("SP_QZ")) {
                AgregaPaquetes(lstScript, pintCveProveedor);
            } else {
                throw EQZError(QStringLiteral("Grupo de filas desconocido: %1.").arg(ustGrupo));
            }
        } else if (f[0].startsWith(QLatin1Char('@'))) {
            cierraBloque();
            bloque = LeeEncabezado(f);
        } else if (bloque) {
            bloque->lstFilas << f;
        } else {
            throw EQZError(QStringLiteral("Fila fuera de un grupo en los datos de filas."));
        }
    }
    // The last group has no header after it, so without this call its rows would be lost.
    cierraBloque();
    return lstScript;
}

// Returns the chart rows of one variant with values already converted to SQL literals. The variant
// is compared exactly, so rows marked "*" are not included for "1" or "2", and a variant without
// rows gives an empty value list. A file without the GRAFICAS_PERS group throws.
TGraficasRecomendadas GraficasRecomendadas(const QString &pustVariante)
{
    TGraficasRecomendadas r;
    const std::optional<TBloque> bloque = BloqueQZ3(QStringLiteral("GRAFICAS_PERS"));
    if (!bloque)
        throw EQZError(QStringLiteral("Sin graficas recomendadas en los datos de filas."));
    for (const QStringList &f : bloque->lstFilas) {
        if (f[0] != pustVariante)
            continue;
        if (f.size() - 1 != bloque->lstTipos.size())
            throw EQZError(QStringLiteral("Fila de %1 con %2 valores.").arg(bloque->ustTabla).arg(f.size() - 1));
        QStringList lstValores;
        for (int i = 0; i < bloque->lstTipos.size(); ++i)
            lstValores << Valor(bloque->lstTipos[i], f[i + 1]);
        r.lstValores << lstValores;
    }
    // The line split matters only for script layout, so the names are flattened here into the same
    // order as the values.
    for (const QStringList &l : bloque->lstLineasColumnas)
        r.lstColumnas << l;
    return r;
}

// Returns the rows of a table as stored, for all variants and without SQL conversion. The variant
// stays at index 0 of each row, so column i of lstColumnas matches field i + 1.
TFilasDatosQZ FilasDatosQZ3(const QString &pustTabla)
{
    const std::optional<TBloque> bloque = BloqueQZ3(pustTabla);
    if (!bloque)
        throw EQZError(QStringLiteral("Sin filas de %1 en los datos de filas.").arg(pustTabla));
    TFilasDatosQZ r;
    for (const QStringList &l : bloque->lstLineasColumnas)
        r.lstColumnas << l;
    for (const QStringList &f : bloque->lstFilas) {
        if (f.size() - 1 != r.lstColumnas.size())
            throw EQZError(QStringLiteral("Fila de %1 con %2 valores.").arg(pustTabla).arg(f.size() - 1));
        r.lstFilas << f;
    }
    return r;
}

// Builds equipment types and then the failure types that refer to them by id, using only the rows
// of the active language. Any language other than "1" or "2" gives an empty list, without even the
// counter updates.
TListaScript ScriptDatosQZ4()
{
    TListaScript lstScript;
    const QString &ustIdioma = gDatConfLogIn.ustIdiomaActivo;
    if (ustIdioma != QLatin1String("1") && ustIdioma != QLatin1String("2"))
        return lstScript;
    qint64 intMaximo = 0;
    for (const QStringList &f : LeeFilasDatos(QStringLiteral("tipos_equipo.tsv"), 3)) {
        if (f[0] != ustIdioma)
            continue;
        // The same text is stored under language ids 1, 2 and 3, so a type has a row whichever of
        // them is queried.
        for (int intIdioma = 1; intIdioma <= 3; ++intIdioma)
            lstScript << QStringLiteral("INSERT INTO CAT_EQU_TIPOEQU(ID_CAT_EQU_TIPOEQU, ID_SIS_IDIOMA, DESC_CAT_EQU_TIPOEQU)")
                      << QStringLiteral("VALUES (%1, %2, %3)").arg(f[1]).arg(intIdioma).arg(SQLTexto(f[2]))
                      << QStringLiteral("GO");
        intMaximo = qMax(intMaximo, f[1].toLongLong());
    }
    lstScript << ContadorUnaLinea(QString::number(intMaximo), 9);
    // Reset so that the failure counter does not inherit a higher equipment id.
    intMaximo = 0;
    for (const QStringList &f : LeeFilasDatos(QStringLiteral("tipos_falla.tsv"), 4)) {
        if (f[0] != ustIdioma)
            continue;
        lstScript << QStringLiteral("INSERT INTO CAT_FALLA_TIPO(ID_CAT_FALLA_TIPO, ID_CAT_EQU_TIPOEQU, DESC_FALLA_TIPO)")
                  << QStringLiteral("VALUES (%1, %2, %3)").arg(f[1], f[2], SQLTexto(f[3])) << QStringLiteral("GO");
        intMaximo = qMax(intMaximo, f[1].toLongLong());
    }
    lstScript << ContadorUnaLinea(QString::number(intMaximo), 11);
    return lstScript;
}

// ---- Structure and default options ----

TListaScript ScriptTablasQZ1SQLServer() { return LineasEstructuraQZ(TDialectoEstructura::deSQLServer, 1); }
// The second argument selects the half of the structure; part 1 must be run before part 2, as
// ScriptTablasQZ joins them.
TListaScript ScriptTablasQZ2SQLServer() { return LineasEstructuraQZ(TDialectoEstructura::deSQLServer, 2); }
TListaScript ScriptTablasQZ1Oracle() { return LineasEstructuraQZ(TDialectoEstructura::deOracle, 1); }
TListaScript ScriptTablasQZ2Oracle() { return LineasEstructuraQZ(TDialectoEstructura::deOracle, 2); }
TListaScript ScriptTablasQZ1Firebird() { return LineasEstructuraQZ(TDialectoEstructura::deFirebird, 1); }
TListaScript ScriptTablasQZ2Firebird() { return LineasEstructuraQZ(TDialectoEstructura::deFirebird, 2); }
TListaScript ScriptTablasQZ1MySQL() { return LineasEstructuraQZ(TDialectoEstructura::deMySQL, 1); }
TListaScript ScriptTablasQZ2MySQL() { return LineasEstructuraQZ(TDialectoEstructura::deMySQL, 2); }
// MariaDB takes the MySQL text unchanged, here and in the second half.
TListaScript ScriptTablasQZ1MariaDB() { return ScriptTablasQZ1MySQL(); }

// Returns the statement without a terminator; ScriptIndicesQZ adds the ";". ustColumnas goes
// between the parentheses as it is, so several columns must already be separated by commas.
QString TIndiceQZ::SQL() const
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(ustNombre, ustTabla, ustColumnas);
}

// Each data row gives index name, table and columns in that order, which must match the field
// order of TIndiceQZ.
QList<TIndiceQZ> IndicesRendimientoQZ()
{
    QList<TIndiceQZ> lstIndices;
    for (const QStringList &f : LeeFilasDatos(QStringLiteral("indices_qz.tsv"), 3))
        lstIndices.append({f[0], f[1], f[2]});
    return lstIndices;
}

TListaScript ScriptIndicesQZ()
{
    TListaScript lstScript;
    for (const TIndiceQZ &i : IndicesRendimientoQZ())
        lstScript << i.SQL() + QLatin1Char(';');
    return lstScript;
}
TListaScript ScriptTablasQZ2MariaDB() { return ScriptTablasQZ2MySQL(); }

// Replaces the contents of pLista with both halves for the engine. An unknown code returns false
// and empties the list, so lines from an earlier call cannot be run by mistake.
bool ScriptTablasQZ(int pintProveedor, TListaScript &pLista)
{
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        pLista = ScriptTablasQZ1SQLServer() + ScriptTablasQZ2SQLServer();
        return true;
    case INT_PRV_BD_ORACLE:
        pLista = ScriptTablasQZ1Oracle() + ScriptTablasQZ2Oracle();
        return true;
    case INT_PRV_BD_FIREBI:
        pLista = ScriptTablasQZ1Firebird() + ScriptTablasQZ2Firebird();
        return true;
    case INT_PRV_BD_MARIA:
        pLista = ScriptTablasQZ1MariaDB() + ScriptTablasQZ2MariaDB();
        return true;
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        pLista = ScriptTablasQZ1MySQL() + ScriptTablasQZ2MySQL();
        return true;
    default:
        pLista.clear();
        return false;
    }
}

namespace {
// nulo is kept apart from valor because an empty text and SQL NULL are written differently; when
// it is set, valor is ignored.
struct TOpcionQZ
{
    const char *grupo;
    const char *llave;
    QString valor;
    bool nulo = false; // written as SQL NULL
};
} // namespace

// Checks the database name, then writes each option in languages 1 to 3. A refused name returns an
// empty list with the reason in pustError. The engine code has no effect on the lines.
TListaScript ScriptOpcionesQZ(int pintProveedor, const QString &pustNombreBD, QString &pustError)
{
    Q_UNUSED(pintProveedor);
    if (!NombreBDValidoEnScript(pustNombreBD, pustError))
        return {};
    // The clock is read once, so the backup date, the period start and the period end belong to
    // the same day even if midnight passes meanwhile.
    const QDate hoy = AhoraScripts().date();
    const QString ustHoy = hoy.toString(QStringLiteral("yyyyMMdd"));
    // Using the month's length as the day gives its last date: 10 February 2024 yields 20240229.
    const QString ustFinMes = QDate(hoy.year(), hoy.month(), hoy.daysInMonth()).toString(QStringLiteral("yyyyMMdd"));
    const QList<TOpcionQZ> opciones = {
        {"GENERAL", "FECHA_ULT_RESPALDO", ustHoy},
        {"CONFIGURACION", "DIAS_SEMANA_LABORAL", QStringLiteral("1111111")},
        {"CONFIGURACION_OT", "MAX_VECES_PROMEDIO", QStringLiteral("4")},
        {"CONFIGURACION_OT", "MAX_DIAS_LECTURAS", QStringLiteral("30")},
        {"CONFIGURACION", "DUR_NO_RUT_HORAS", QStringLiteral("0")},
        {"CONFIGURACION", "DUR_NO_RUT_MINUTOS", QStringLiteral("10")},
        {"CONFIGURACION", "DUR_RUT_HORAS", QStringLiteral("0")},
        {"CONFIGURACION", "DUR_RUT_MINUTOS", QStringLiteral("0")},
        {"CONFIGURACION_OT", "PORCENTAJE_LIM_MED", QStringLiteral("10")},
        {"CONFIGURACION_OT", "OT_DIAS_VENCIMIENTO", QStringLiteral("15")},
        {"CONFIGURACION_OT", "OT_FECHA_INICIA_PERIODO", ustHoy},
        {"CONFIGURACION_OT", "OT_FECHA_TERMINA_PERIODO", ustFinMes},
        {"CONFIGURACION_OT", "OT_IMPRIMIR", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_TIPO_GENERA_FOLIO", QStringLiteral("1")},
        {"CONFIGURACION_OT", "VALE_AUTOMATICO", QStringLiteral("0")},
        {"CONFIGURACION_OT", "CONSUMO_AUT_MO", QStringLiteral("0")},
        {"CONFIGURACION_OT", "CONSUMO_AUT_SERV", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_PERIODO_ACTIVO", QStringLiteral("3")},
        {"CONFIGURACION_OT", "OT_PRIMER_DIA_MES", QStringLiteral("-1")},
        {"CONFIGURACION_OT", "OT_DIA_SEMANA", QStringLiteral("-1")},
        {"EMPRESA", "NOMBRE_EMPRESA", {}, true},
        {"EMPRESA", "DEPARTAMENTO", {}, true},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO1", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO2", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO3", QStringLiteral("0")},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO4", QStringLiteral("1")},
        {"CONFIGURACION_OT", "OT_IMPRIMIR_ANEXO5", QStringLiteral("1")},
        {"CONFIGURACION_OT", "OT_ORDEN_EQUIPOS", QStringLiteral("0")},
        {"GENERAL", "CVE_BD", pustNombreBD},
    };
    TListaScript lista;
    // Nine lines per option, three for each language: 29 options make 261.
    lista.reserve(opciones.size() * 9);
    for (const TOpcionQZ &o : opciones) {
        for (int idioma = 1; idioma <= 3; ++idioma) {
            lista.append(QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR)"));
            // NULL must go in without quotes, or the column would hold the word as text. QuotedStr
            // adds the quotes for the other values, so %4 has none here.
            lista.append(QStringLiteral("VALUES ('%1', '%2', %3, %4)")
                             .arg(QLatin1String(o.grupo), QLatin1String(o.llave), QString::number(idioma),
                                  o.nulo ? QStringLiteral("NULL") : QuotedStr(o.valor)));
            lista.append(QStringLiteral("GO"));
        }
    }
    return lista;
}
