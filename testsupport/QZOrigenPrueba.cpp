/*
 * Builds a throwaway source database of a chosen family in a temporary folder and tells callers
 * how to reach it. A schema file is parsed into tables and columns, then Escribe creates each
 * table and fills it from the tab-separated file that bears its name, turning every field into a
 * typed value on the way. The constructor runs the whole chain, so a finished object has its
 * databases committed and closed. Both forms are SQLite files: the staged one goes through
 * TFormaPreparadaJet, the server one through SQL composed here. Problems found while building end
 * in an EQZError.
 */
#include "QZOrigenPrueba.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include "QZDateTime.h"
#include "QZError.h"
#include "QZPruebas.h"

namespace {

QString Fuentes() { return QStringLiteral(QZ_DIR_FUENTES); }

QString NombreFamilia(TSistemaOrigen pFamilia)
{
    switch (pFamilia) {
    case soQZ9: return QStringLiteral("qz9");
    case soKEB2: return QStringLiteral("keb2");
    case soDWOR1: return QStringLiteral("dwor1");
    case soVRB9: return QStringLiteral("vrb9");
    }
    throw EQZError(QStringLiteral("Familia desconocida."));
}

// The data and picture files of the family's staged form.
QPair<QString, QString> NombresArchivos(TSistemaOrigen pFamilia)
{
    switch (pFamilia) {
    case soQZ9: return {QStringLiteral("planta.Q91"), QStringLiteral("planta.Q92")};
    case soKEB2: return {QStringLiteral("almacen.K01"), QStringLiteral("almacen.K02")};
    case soDWOR1: return {QStringLiteral("herramientas.D01"), QStringLiteral("herramientas.D02")};
    case soVRB9: break;
    }
    return {QStringLiteral("Requests.mdb"), QString()};
}

// A quote inside the name is doubled, as SQL identifiers need: a"b becomes "a""b".
QString Entrecomilla(const QString &s) { return QLatin1Char('"') + QString(s).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"'); }

// NOCASE makes the server form compare texts without regard to ASCII case. The empty result after
// the switch is reached only by a value outside the enumerators.
QString TipoServidor(const TColumnaJet &c)
{
    switch (c.tipo) {
    case TTipoJet::Texto: return QStringLiteral("NVARCHAR(%1) COLLATE NOCASE").arg(c.intLongitud);
    case TTipoJet::Memo: return QStringLiteral("NTEXT COLLATE NOCASE");
    case TTipoJet::Entero: return QStringLiteral("INTEGER");
    case TTipoJet::Doble: return QStringLiteral("FLOAT");
    case TTipoJet::FechaHora: return QStringLiteral("DATETIME");
    case TTipoJet::SiNo: return QStringLiteral("BIT");
    case TTipoJet::Binario: return QStringLiteral("VARBINARY");
    }
    return {};
}

// Takes the character after a backslash: n gives a line feed, t a tab, and another character
// stands for itself, so two backslashes give one. A single backslash at the very end is kept. This
// lets row files hold tabs and line breaks inside a field.
QString Desescapa(const QString &s)
{
    QString r;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            r += c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
        } else {
            r += s[i];
        }
    }
    return r;
}

// A value of a row file as its column's type reads it.
QVariant Valor(const TColumnaJet &c, const QString &pustTexto, const QString &pustDonde)
{
    // The null mark is tested on the raw text, because Desescapa would turn \N into a plain N. An
    // empty field is not null: in an integer or float column it fails the conversion and throws.
    if (pustTexto == QLatin1String("\\N"))
        return {};
    const QString t = Desescapa(pustTexto);
    bool bien = true;
    QVariant v;
    switch (c.tipo) {
    case TTipoJet::Entero: v = t.toLongLong(&bien); break;
    case TTipoJet::Doble: v = t.toDouble(&bien); break;
    case TTipoJet::SiNo:
        // The list decides what is valid and the next line which of those are true, so "0" and
        // "false" pass as false while "True" or "2" is refused.
        bien = QStringList({"-1", "1", "0", "true", "false"}).contains(t);
        v = t == QLatin1String("-1") || t == QLatin1String("1") || t == QLatin1String("true");
        break;
    case TTipoJet::FechaHora: {
        QDateTime f = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A date without a time is read as midnight: 2001-05-09 gives 2001-05-09 00:00:00. Only
        // when both patterns fail is the value refused.
        if (!f.isValid())
            f = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        bien = f.isValid();
        v = f;
        break;
    }
    case TTipoJet::Binario:
        // "@png" stores the generated PNG picture; text without the @ is stored as its own UTF-8
        // bytes.
        v = t.startsWith(u'@') ? ImagenPrueba(t.mid(1)) : t.toUtf8();
        break;
    default: v = t; break;
    }
    if (!bien)
        throw EQZError(QStringLiteral("%1: valor \"%2\" no válido para %3.").arg(pustDonde, t, c.ustNombre));
    return v;
}

QByteArray ImagenQt(const char *pFormato)
{
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 200));
    // The painter is a temporary, so it ends with this statement and has released the image before
    // save reads it.
    QPainter(&img).fillRect(4, 4, 8, 8, Qt::yellow);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // Saving fails when Qt has no writer for the format, which for some formats depends on an
    // installed image plugin.
    if (!img.save(&b, pFormato))
        throw EQZError(QStringLiteral("No se pudo escribir una imagen %1.").arg(QString::fromLatin1(pFormato)));
    return bytes;
}

} // namespace

// The name is matched without regard to case, and an unknown one throws. Valor passes on what
// follows the @ of a binary field, so a misspelt format in a row file stops the build here.
QByteArray ImagenPrueba(const QString &pustFormato)
{
    const QString f = pustFormato.toLower();
    if (f == QLatin1String("png")) return ImagenQt("PNG");
    if (f == QLatin1String("jpeg")) return ImagenQt("JPEG");
    if (f == QLatin1String("bmp")) return ImagenQt("BMP");
    if (f == QLatin1String("tiff")) return ImagenQt("TIFF");
    if (f == QLatin1String("gif")) // Qt writes no GIF: a 1x1 one.
        return QByteArray::fromHex("4749463839610100010080000000ffffff00000021f90401000000002c00000000010001000002024401003b");
    if (f == QLatin1String("wmf")) {
        // A placeable metafile header, the metafile header and the end record.
        return QByteArray::fromHex("d7cdc69a000000000000e803e803a005000000000000"
                                   "010009000003"
                                   "0c0000000000030000000000"
                                   "030000000000");
    }
    throw EQZError(QStringLiteral("Formato de imagen desconocido: %1").arg(pustFormato));
}

// Reads two kinds of line: "table Name", with an optional third word "pictures", and "Column
// Type", which belongs to the latest table. Blank lines and those starting with # are skipped but
// still counted, so that the number in an error is the real line of the file.
TEsquemaOrigenPrueba TEsquemaOrigenPrueba::Lee(const QString &pustArchivo)
{
    QFile f(pustArchivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EQZError(QStringLiteral("No se pudo leer %1.").arg(pustArchivo));
    TEsquemaOrigenPrueba e;
    static const QRegularExpression tipo(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    int n = 0;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        ++n;
        if (linea.trimmed().isEmpty() || linea.startsWith(u'#'))
            continue;
        // Runs of blanks collapse to one, so columns may be aligned with spaces or tabs. The table
        // test below looks at the raw line, so the word has to start at its first character.
        const QStringList p = linea.simplified().split(QLatin1Char(' '));
        if (linea.startsWith(QLatin1String("table "))) {
            e.Tablas.append({p.value(1), p.value(2) == QLatin1String("pictures"), {}});
            continue;
        }
        // Refuses a column that comes before the first table, and a column line with more or fewer
        // than two words.
        if (e.Tablas.isEmpty() || p.size() != 2)
            throw EQZError(QStringLiteral("%1:%2: línea no válida.").arg(pustArchivo).arg(n));
        TColumnaJet c{p[0], TTipoJet::Texto, 255};
        const QRegularExpressionMatch m = tipo.match(p[1]);
        if (m.hasMatch())
            c.intLongitud = m.captured(1).toInt();
        else if (!TFormaPreparadaJet::TipoDeclarado(p[1], c.tipo) || c.tipo == TTipoJet::Texto)
            throw EQZError(QStringLiteral("%1:%2: tipo %3 desconocido.").arg(pustArchivo).arg(n).arg(p[1]));
        e.Tablas.last().Columnas.append(c);
    }
    return e;
}

TEsquemaOrigenPrueba TEsquemaOrigenPrueba::DeFamilia(TSistemaOrigen pFamilia)
{
    // soKEB2, for example, reads migration/esquemas/keb2.esquema under the source folder.
    return Lee(Fuentes() + QStringLiteral("/migration/esquemas/%1.esquema").arg(NombreFamilia(pFamilia)));
}

// Ignores case and returns null when nothing matches. The pointer leads into Tablas, so it holds
// only while this object lives and its list is left unchanged.
const TTablaOrigenPrueba *TEsquemaOrigenPrueba::Tabla(const QString &pustNombre) const
{
    for (const TTablaOrigenPrueba &t : Tablas)
        if (t.ustNombre.compare(pustNombre, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The paths are settled before Escribe runs, since it picks the file of each table from them.
TOrigenPrueba::TOrigenPrueba(TSistemaOrigen pFamilia, TFormaOrigenPrueba pForma, const QString &pustSinColumna)
    : FFamilia(pFamilia), FForma(pForma), FEsquema(TEsquemaOrigenPrueba::DeFamilia(pFamilia))
{
    if (!FDir.isValid())
        throw EQZError(QStringLiteral("No se creó la carpeta temporal."));
    const auto nombres = NombresArchivos(pFamilia);
    if (pForma == TFormaOrigenPrueba::Servidor) {
        // Both paths name the same file, so picture tables and data tables land in one database.
        // The staged form does likewise for a family without a picture file.
        FustArchivo = FustArchivoImagenes = FDir.filePath(QStringLiteral("origen.db"));
    } else {
        FustArchivo = FDir.filePath(nombres.first);
        FustArchivoImagenes = nombres.second.isEmpty() ? FustArchivo : FDir.filePath(nombres.second);
    }
    Escribe(Fuentes() + QStringLiteral("/testsupport/origenes/") + NombreFamilia(pFamilia), pustSinColumna);
}

// Writes every table, then the attached files, and only then commits. The connections exist just
// for this call, one for each database file.
void TOrigenPrueba::Escribe(const QString &pustCarpetaFilas, const QString &pustSinColumna)
{
    const bool servidor = FForma == TFormaOrigenPrueba::Servidor;
    QHash<QString, QString> conexiones;
    // Opens a file the first time a table needs it and hands out the same connection afterwards.
    // With equal data and picture paths there is a single entry, so the two never compete for a
    // lock.
    auto db = [&](const QString &pustArchivo) {
        if (!conexiones.contains(pustArchivo)) {
            const QString cn = NombreConexionUnico(QStringLiteral("origen"));
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), cn);
            d.setDatabaseName(pustArchivo);
            if (!d.open())
                throw EQZError(d.lastError().text());
            // The journal mode has to be set before the transaction starts, as SQLite does not
            // change it inside one. Without a journal there is no rollback, which suits a file
            // thrown away on failure.
            QSqlQuery(d).exec(QStringLiteral("PRAGMA journal_mode = OFF"));
            d.transaction();
            conexiones.insert(pustArchivo, cn);
        }
        return QSqlDatabase::database(conexiones.value(pustArchivo), false);
    };
    try {
        for (const TTablaOrigenPrueba &t : FEsquema.Tablas) {
            QList<TColumnaJet> columnas;
            // Drops the column named as "Table.Column", ignoring case. With an empty
            // pustSinColumna nothing matches, because the compared text has at least the dot.
            for (const TColumnaJet &c : t.Columnas)
                if (pustSinColumna.compare(t.ustNombre + QLatin1Char('.') + c.ustNombre, Qt::CaseInsensitive) != 0)
                    columnas.append(c);
            QSqlDatabase d = db(t.bolImagenes ? FustArchivoImagenes : FustArchivo);
            if (servidor) {
                QStringList defs;
                for (const TColumnaJet &c : columnas)
                    defs << Entrecomilla(c.ustNombre) + QLatin1Char(' ') + TipoServidor(c);
                QSqlQuery q(d);
                if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Entrecomilla(t.ustNombre), defs.join(u','))))
                    throw EQZError(q.lastError().text());
            } else {
                TFormaPreparadaJet::CreaTabla(d, t.ustNombre, columnas);
            }
            QFile f(QStringLiteral("%1/%2.tsv").arg(pustCarpetaFilas, t.ustNombre));
            // A table without a row file stays empty and gets no entry in FFilas, for which Filas
            // answers 0.
            if (!f.exists())
                continue;
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                throw EQZError(QStringLiteral("No se pudo leer %1.").arg(f.fileName()));
            QStringList cabecera;
            int n = 0, filas = 0;
            for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                ++n;
                // Only a line with no characters is skipped, such as the one after the final line
                // break. A line of tabs alone counts as a row of empty fields.
                if (linea.isEmpty() || linea.startsWith(u'#'))
                    continue;
                const QStringList campos = linea.split(QLatin1Char('\t'));
                // The first line that is neither empty nor a comment names the columns. They are
                // checked against the full schema table, so a row file that names the left-out
                // column is still accepted and its values go unused. Here the case of the names
                // matters.
                if (cabecera.isEmpty()) {
                    cabecera = campos;
                    for (const QString &c : cabecera)
                        if (std::none_of(t.Columnas.begin(), t.Columnas.end(),
                                         [&](const TColumnaJet &x) { return x.ustNombre == c; }))
                            throw EQZError(QStringLiteral("%1: columna %2 desconocida.").arg(f.fileName(), c));
                    continue;
                }
                if (campos.size() != cabecera.size())
                    throw EQZError(QStringLiteral("%1:%2: %3 valores para %4 columnas.")
                                       .arg(f.fileName()).arg(n).arg(campos.size()).arg(cabecera.size()));
                QVariantList valores;
                for (const TColumnaJet &c : columnas) {
                    // Values follow the order of the created columns, whatever the order in the
                    // file. With header "B, A" and columns A, B, the value of A comes from field
                    // 1. A column missing from the header gets null.
                    const int i = cabecera.indexOf(c.ustNombre);
                    QVariant v = i < 0 ? QVariant() : Valor(c, campos[i], QStringLiteral("%1:%2").arg(f.fileName()).arg(n));
                    // Nulls skip the conversion; otherwise a null yes/no would be stored as 0.
                    if (servidor && !v.isNull()) {
                        if (c.tipo == TTipoJet::SiNo)
                            v = v.toBool() ? 1 : 0;
                        else if (c.tipo == TTipoJet::FechaHora)
                            v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    }
                    valores.append(v);
                }
                // Three columns give VALUES (?,?,?). The statement names no columns, so the bound
                // values must match the table's column order.
                if (servidor) {
                    QStringList marcas;
                    for (int i = 0; i < columnas.size(); ++i)
                        marcas << QStringLiteral("?");
                    QSqlQuery q(d);
                    q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Entrecomilla(t.ustNombre), marcas.join(u',')));
                    for (const QVariant &v : valores)
                        q.addBindValue(v);
                    if (!q.exec())
                        throw EQZError(q.lastError().text());
                } else {
                    TFormaPreparadaJet::InsertaFila(d, t.ustNombre, columnas, valores);
                }
                ++filas;
            }
            FFilas.insert(t.ustNombre, filas);
        }
        // The attached files: a relative path and its text a line; an empty text makes an empty file.
        QFile docs(pustCarpetaFilas + QStringLiteral("/documentos.tsv"));
        if (docs.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QString &linea : QString::fromUtf8(docs.readAll()).split(QLatin1Char('\n'))) {
                if (linea.isEmpty() || linea.startsWith(u'#'))
                    continue;
                // A path may use either separator: docs\\a.txt in the list is unescaped to
                // docs\a.txt and becomes docs/a.txt.
                const QString ruta = CarpetaRed() + QStringLiteral("Documentos/")
                                      + Desescapa(linea.section(u'\t', 0, 0)).replace(u'\\', u'/');
                QDir().mkpath(QFileInfo(ruta).path());
                QFile a(ruta);
                // The text is all that follows the first tab, later tabs included. Writing an
                // empty text returns 0, so only a negative result counts as failure.
                if (!a.open(QIODevice::WriteOnly) || a.write(Desescapa(linea.section(u'\t', 1)).toUtf8()) < 0)
                    throw EQZError(QStringLiteral("No se pudo escribir %1.").arg(ruta));
            }
        }
        // The folder exists even when the family has no list of attached files.
        QDir().mkpath(CarpetaRed() + QStringLiteral("Documentos"));
    } catch (...) {
        // By now unwinding has destroyed the queries and handles of the try block, so the
        // connections can be removed. They are closed without a commit and the error goes on to
        // the caller.
        for (const QString &cn : conexiones) {
            QSqlDatabase::database(cn, false).close();
            QSqlDatabase::removeDatabase(cn);
        }
        throw;
    }
    for (const QString &cn : conexiones) {
        {
            // The inner braces end this handle before removeDatabase, which warns about a
            // connection still in use if a copy is alive.
            QSqlDatabase d = QSqlDatabase::database(cn, false);
            d.commit();
            d.close();
        }
        QSqlDatabase::removeDatabase(cn);
    }
}

TConnectionParams ParamsAccessPrueba(const QString &pustArchivo)
{
    TConnectionParams p;
    p.Proveedor = INT_PRV_ADO_ACCESS;
    p.Provider = RegresaOLEProvider(p.Proveedor);
    p.Data_Source = pustArchivo;
    p.User_ID = QStringLiteral("Admin");
    return p;
}

// The server form gives SQL Server style parameters that do not carry the path of the SQLite file;
// CadenaODBC does.
TConnectionParams TOrigenPrueba::Params() const
{
    if (FForma != TFormaOrigenPrueba::Servidor)
        return ParamsAccessPrueba(FustArchivo);
    TConnectionParams p;
    p.Proveedor = INT_PRV_ADO_SQLSRV;
    p.Data_Source = QStringLiteral("srv\\QZ");
    p.Ini_Catalog = QStringLiteral("origen");
    p.User_ID = QStringLiteral("sa");
    p.Provider = RegresaOLEProvider(p.Proveedor);
    return p;
}

// Needs an ODBC driver registered on the machine under the name SQLite3.
QString TOrigenPrueba::CadenaODBC() const { return QStringLiteral("DRIVER={SQLite3};DATABASE=") + FustArchivo; }

QString TOrigenPrueba::ClaveCarpetaRed()
{
    return QStringLiteral("Software/QZSoftware/QZ9/Configuration/PathRedApplication");
}

// The stored path ends in a slash, and "Documentos" lies directly below it.
void TOrigenPrueba::EscribeCarpetaRed(QSettings &pAjustes) const { pAjustes.setValue(ClaveCarpetaRed(), CarpetaRed()); }
