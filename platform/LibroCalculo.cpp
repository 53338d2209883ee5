#include "LibroCalculo.h"
#include "LibroCalculo_p.h"
#include "QZWindows1252.h"
#include "QZDateTime.h"
#include "QZError.h"
#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <freexl.h>
#include <zip.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <optional>

namespace {

// Sheet limits of the formats; also keep a crafted file from filling memory.
constexpr qint64 kMaxFilas = 1048576;
constexpr qint64 kMaxColumnas = 16384;
constexpr qint64 kMaxCeldas = 5000000;
constexpr qint64 kMaxParteZip = 256LL * 1024 * 1024;
// Serial of 10000-01-01: workbooks show larger numbers as numbers, not dates.
constexpr double kSerialMaximo = 2958466;

QString Tr(const char *pstrTexto) { return QCoreApplication::translate("TLibroCalculo", pstrTexto); }

[[noreturn]] void ErrorArchivo(const QString &pustRuta, const QString &pustDetalle)
{
    throw EQZError(Tr("El archivo \"%1\" no es un libro válido o está dañado: %2").arg(pustRuta, pustDetalle));
}

QString TextoFecha(const QDateTime &pdtFecha)
{
    if (pdtFecha.time() == QTime(0, 0))
        return pdtFecha.toString(QStringLiteral("yyyy-MM-dd"));
    return pdtFecha.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

TCeldaHoja CeldaNumero(double pdblValor) { return {TTipoCelda::tcNumero, pdblValor, QString::number(pdblValor, 'g', 15)}; }
TCeldaHoja CeldaTexto(const QString &pustTexto) { return {TTipoCelda::tcTexto, pustTexto, pustTexto}; }
TCeldaHoja CeldaError(const QString &pustTexto) { return {TTipoCelda::tcError, pustTexto, pustTexto}; }
TCeldaHoja CeldaFecha(const QDateTime &pdtFecha) { return {TTipoCelda::tcFechaHora, pdtFecha, TextoFecha(pdtFecha)}; }
TCeldaHoja CeldaLogico(bool pbValor)
{
    return {TTipoCelda::tcLogico, pbValor, pbValor ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
}

[[noreturn]] void ErrorDemasiadasFilas(const QString &pustRuta, const QString &pustHoja, qint64 pintFila)
{
    ErrorArchivo(pustRuta, Tr("la hoja \"%1\" pasa de %2 filas (fila %3)").arg(pustHoja).arg(kMaxFilas).arg(pintFila + 1));
}

// Adds a cell within the sheet limits; the cap on the total stops a crafted file. A row
// past the last one is an error: cut off, its newer rows would be lost unseen.
void PonCelda(THojaCalculo &pHoja, qint64 pintFila, qint64 pintColumna, const TCeldaHoja &pCelda, const QString &pustRuta)
{
    if (pintFila >= kMaxFilas)
        ErrorDemasiadasFilas(pustRuta, pHoja.Nombre, pintFila);
    if (pintFila < 0 || pintColumna < 0 || pintColumna >= kMaxColumnas)
        return;
    if (static_cast<qint64>(pHoja.Celdas.size()) >= kMaxCeldas)
        ErrorArchivo(pustRuta, Tr("la hoja \"%1\" tiene demasiadas celdas").arg(pHoja.Nombre));
    pHoja.Celdas[{static_cast<int>(pintFila), static_cast<int>(pintColumna)}] = pCelda;
}

// Serial day number of a workbook to a date-time. The 1900 system counts the non-existent
// 29 February 1900, so its serials before it are one day off the day numbers.
QDateTime SerialAFecha(double pdblSerial, bool pb1904)
{
    double dias = pdblSerial;
    if (pb1904)
        dias += 1462;
    else if (pdblSerial < 60)
        dias += 1;
    return TDateTimeAQDateTime(dias);
}

QDateTime FechaIso(const QString &pustTexto)
{
    QString texto = pustTexto.trimmed();
    QDateTime fecha = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!fecha.isValid()) {
        const QDate dia = QDate::fromString(texto.left(10), Qt::ISODate);
        if (dia.isValid() && texto.size() == 10)
            fecha = QDateTime(dia, QTime(0, 0));
    }
    if (fecha.isValid() && fecha.timeSpec() != Qt::LocalTime)
        fecha = QDateTime(fecha.date(), fecha.time());
    return fecha;
}

double Numero(const QString &pustTexto, const QString &pustRuta)
{
    bool ok = false;
    const double valor = pustTexto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        ErrorArchivo(pustRuta, Tr("el número \"%1\" no es válido").arg(pustTexto));
    return valor;
}

void VerificaXml(const QXmlStreamReader &pXml, const QString &pustRuta, const QString &pustParte)
{
    if (pXml.hasError())
        ErrorArchivo(pustRuta, Tr("%1, línea %2: %3").arg(pustParte).arg(pXml.lineNumber()).arg(pXml.errorString()));
}

// Attribute by local name, whatever its prefix.
QStringView Atributo(const QXmlStreamAttributes &pAtributos, QLatin1String pNombre)
{
    for (const QXmlStreamAttribute &a : pAtributos)
        if (a.name() == pNombre)
            return a.value();
    return {};
}

bool TieneAtributo(const QXmlStreamAttributes &pAtributos, QLatin1String pNombre)
{
    for (const QXmlStreamAttribute &a : pAtributos)
        if (a.name() == pNombre)
            return true;
    return false;
}

// ---------------------------------------------------------------- zip packages

class TZipLectura
{
public:
    explicit TZipLectura(const QString &pustRuta) : FustRuta(pustRuta)
    {
        int error = 0;
        FZip = zip_open(QFile::encodeName(pustRuta).constData(), ZIP_RDONLY, &error);
        if (!FZip) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, error);
            const QString detalle = QString::fromLocal8Bit(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            ErrorArchivo(pustRuta, detalle);
        }
    }
    ~TZipLectura() { zip_discard(FZip); }
    TZipLectura(const TZipLectura &) = delete;
    TZipLectura &operator=(const TZipLectura &) = delete;

    bool Existe(const QString &pustParte) const { return Indice(pustParte) >= 0; }

    QByteArray Lee(const QString &pustParte) const
    {
        const zip_int64_t indice = Indice(pustParte);
        if (indice < 0)
            ErrorArchivo(FustRuta, Tr("falta la parte \"%1\"").arg(pustParte));
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(FZip, indice, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            ErrorArchivo(FustRuta, QString::fromLocal8Bit(zip_strerror(FZip)));
        if (st.size > static_cast<zip_uint64_t>(kMaxParteZip))
            ErrorArchivo(FustRuta, Tr("la parte \"%1\" es demasiado grande").arg(pustParte));
        zip_file_t *archivo = zip_fopen_index(FZip, indice, 0);
        if (!archivo)
            ErrorArchivo(FustRuta, QString::fromLocal8Bit(zip_strerror(FZip)));
        QByteArray datos(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        const zip_int64_t leidos = zip_fread(archivo, datos.data(), st.size);
        const QString detalle = QString::fromLocal8Bit(zip_file_strerror(archivo));
        const int cierre = zip_fclose(archivo);
        if (leidos < 0 || static_cast<zip_uint64_t>(leidos) != st.size || cierre != 0)
            ErrorArchivo(FustRuta, Tr("no se puede leer la parte \"%1\": %2").arg(pustParte, detalle));
        return datos;
    }

private:
    zip_int64_t Indice(const QString &pustParte) const
    {
        return zip_name_locate(FZip, pustParte.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    QString FustRuta;
    zip_t *FZip = nullptr;
};

// Part name of a relationship target, relative to the folder of the part that holds it.
QString ResuelveParte(const QString &pustCarpeta, const QString &pustDestino)
{
    QString ruta = pustDestino.startsWith(QLatin1Char('/')) ? pustDestino.mid(1)
                   : pustCarpeta.isEmpty()                  ? pustDestino
                                                            : pustCarpeta + QLatin1Char('/') + pustDestino;
    ruta = QDir::cleanPath(ruta);
    while (ruta.startsWith(QLatin1String("../")))
        ruta = ruta.mid(3);
    return ruta;
}

QString CarpetaParte(const QString &pustParte)
{
    const qsizetype barra = pustParte.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : pustParte.left(barra);
}

struct TRelacion
{
    QString Tipo;
    QString Destino;
};

// Relationships of a part: id -> type and resolved part name.
QHash<QString, TRelacion> LeeRelaciones(const TZipLectura &pZip, const QString &pustParte, const QString &pustRuta)
{
    QHash<QString, TRelacion> relaciones;
    const QString carpeta = CarpetaParte(pustParte);
    const QString rels = (carpeta.isEmpty() ? QString() : carpeta + QLatin1Char('/')) + QStringLiteral("_rels/") +
                         pustParte.mid(carpeta.isEmpty() ? 0 : carpeta.size() + 1) + QStringLiteral(".rels");
    if (!pZip.Existe(rels))
        return relaciones;
    QXmlStreamReader xml(pZip.Lee(rels));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const auto a = xml.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            relaciones.insert(a.value(QLatin1String("Id")).toString(),
                              {a.value(QLatin1String("Type")).toString(),
                               ResuelveParte(carpeta, a.value(QLatin1String("Target")).toString())});
        }
    }
    VerificaXml(xml, pustRuta, rels);
    return relaciones;
}

// ---------------------------------------------------------------- XLSX, XLTX

// "_x000D_" and the like stand for characters that XML cannot carry.
QString DecodificaEscapes(const QString &pustTexto)
{
    if (!pustTexto.contains(QLatin1String("_x")))
        return pustTexto;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString salida;
    qsizetype desde = 0;
    auto it = re.globalMatch(pustTexto);
    while (it.hasNext()) {
        const auto m = it.next();
        salida += pustTexto.mid(desde, m.capturedStart() - desde);
        salida += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        desde = m.capturedEnd();
    }
    return salida + pustTexto.mid(desde);
}

// Text of a shared or inline string (plain <t> or rich runs), phonetic hints left out.
// Reads to the end of the current element.
QString LeeTextoRico(QXmlStreamReader &pXml)
{
    QString texto;
    int profundidad = 1, enFonetica = 0;
    while (profundidad > 0 && !pXml.atEnd()) {
        pXml.readNext();
        if (pXml.isStartElement()) {
            ++profundidad;
            if (pXml.name() == QLatin1String("rPh"))
                ++enFonetica;
            else if (pXml.name() == QLatin1String("t") && !enFonetica) {
                texto += pXml.readElementText(QXmlStreamReader::IncludeChildElements);
                --profundidad;
            }
        } else if (pXml.isEndElement()) {
            --profundidad;
            if (pXml.name() == QLatin1String("rPh"))
                --enFonetica;
        }
    }
    return DecodificaEscapes(texto);
}

// Whether a number format code shows a date or a time: a day, month, year, hour or second
// code outside quoted texts, escapes and bracketed colours or conditions ([h], [mm], [ss]
// are elapsed times and count).
bool EsFormatoFecha(const QString &pustCodigo)
{
    for (qsizetype i = 0; i < pustCodigo.size(); ++i) {
        const QChar c = pustCodigo.at(i);
        if (c == QLatin1Char('"')) {
            i = pustCodigo.indexOf(QLatin1Char('"'), i + 1);
            if (i < 0)
                return false;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype fin = pustCodigo.indexOf(QLatin1Char(']'), i + 1);
            if (fin < 0)
                return false;
            static const QRegularExpression transcurrido(QStringLiteral("^(h+|m+|s+)$"),
                                                         QRegularExpression::CaseInsensitiveOption);
            if (transcurrido.match(pustCodigo.mid(i + 1, fin - i - 1)).hasMatch())
                return true;
            i = fin;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            return true;
        }
    }
    return false;
}

bool EsFormatoFechaIncorporado(int pintId)
{
    return (pintId >= 14 && pintId <= 22) || (pintId >= 27 && pintId <= 36) || (pintId >= 45 && pintId <= 47) ||
           (pintId >= 50 && pintId <= 58);
}

// Per cell style index: whether its number format is a date format.
QVector<bool> LeeEstilosFecha(const QByteArray &pbytXml, const QString &pustRuta, const QString &pustParte)
{
    QHash<int, QString> formatos;
    QVector<bool> esFecha;
    QXmlStreamReader xml(pbytXml);
    bool enCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt"))
                formatos.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            else if (xml.name() == QLatin1String("cellXfs"))
                enCellXfs = true;
            else if (enCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                esFecha.append(formatos.contains(id) ? EsFormatoFecha(formatos.value(id)) : EsFormatoFechaIncorporado(id));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            enCellXfs = false;
        }
    }
    VerificaXml(xml, pustRuta, pustParte);
    return esFecha;
}

QStringList LeeCadenasCompartidas(const QByteArray &pbytXml, const QString &pustRuta, const QString &pustParte)
{
    QStringList cadenas;
    QXmlStreamReader xml(pbytXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            cadenas.append(LeeTextoRico(xml));
    }
    VerificaXml(xml, pustRuta, pustParte);
    return cadenas;
}

// "AB12" -> row 11, column 27; false when the reference is not a cell reference.
bool ReferenciaCelda(QStringView pustRef, qint64 &pintFila, qint64 &pintColumna)
{
    qsizetype i = 0;
    qint64 columna = 0, fila = 0;
    while (i < pustRef.size() && pustRef[i].isLetter() && pustRef[i].unicode() < 128) {
        columna = columna * 26 + (pustRef[i].toUpper().unicode() - 'A' + 1);
        if (columna > kMaxColumnas)
            return false;
        ++i;
    }
    const qsizetype inicioFila = i;
    while (i < pustRef.size() && pustRef[i].isDigit()) {
        fila = fila * 10 + pustRef[i].digitValue();
        if (fila > kMaxFilas)
            return false;
        ++i;
    }
    if (i != pustRef.size())
        return false;
    if (columna > 0)
        pintColumna = columna - 1;
    if (i > inicioFila && fila > 0)
        pintFila = fila - 1;
    return columna > 0 || i > inicioFila;
}

void LeeHojaXlsx(const QByteArray &pbytXml, THojaCalculo &pHoja, const QStringList &pCadenas,
                 const QVector<bool> &pEstilosFecha, bool pb1904, const QString &pustRuta, const QString &pustParte)
{
    QXmlStreamReader xml(pbytXml);
    qint64 fila = -1, columna = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const auto r = xml.attributes().value(QLatin1String("r"));
            bool ok = false;
            const qint64 numero = r.toLongLong(&ok);
            fila = ok && numero > 0 ? numero - 1 : fila + 1;
            columna = -1;
        } else if (xml.name() == QLatin1String("c")) {
            const auto a = xml.attributes();
            const QString tipo = a.value(QLatin1String("t")).toString();
            const int estilo = a.value(QLatin1String("s")).toInt();
            qint64 f = fila < 0 ? 0 : fila, c = columna + 1;
            if (a.hasAttribute(QLatin1String("r"))) {
                if (!ReferenciaCelda(a.value(QLatin1String("r")), f, c))
                    ErrorArchivo(pustRuta, Tr("%1: referencia de celda \"%2\" inválida")
                                               .arg(pustParte, a.value(QLatin1String("r")).toString()));
            }
            columna = c;
            bool hayValor = false, hayTexto = false;
            QString valor, texto;
            int profundidad = 1;
            while (profundidad > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == QLatin1String("v")) {
                        valor = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                        hayValor = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        texto = LeeTextoRico(xml);
                        hayTexto = true;
                    } else {
                        ++profundidad;
                    }
                } else if (xml.isEndElement()) {
                    --profundidad;
                }
            }
            if (tipo == QLatin1String("inlineStr")) {
                if (hayTexto)
                    PonCelda(pHoja, f, c, CeldaTexto(texto), pustRuta);
                else if (hayValor)
                    PonCelda(pHoja, f, c, CeldaTexto(DecodificaEscapes(valor)), pustRuta);
                continue;
            }
            if (!hayValor || (valor.isEmpty() && tipo != QLatin1String("str")))
                continue;
            if (tipo == QLatin1String("s")) {
                bool ok = false;
                const int indice = valor.trimmed().toInt(&ok);
                if (!ok || indice < 0 || indice >= pCadenas.size())
                    ErrorArchivo(pustRuta, Tr("%1: cadena compartida %2 inexistente").arg(pustParte, valor));
                PonCelda(pHoja, f, c, CeldaTexto(pCadenas.at(indice)), pustRuta);
            } else if (tipo == QLatin1String("str")) {
                PonCelda(pHoja, f, c, CeldaTexto(DecodificaEscapes(valor)), pustRuta);
            } else if (tipo == QLatin1String("b")) {
                PonCelda(pHoja, f, c, CeldaLogico(valor.trimmed() == QLatin1String("1") ||
                                                  valor.trimmed() == QLatin1String("true")), pustRuta);
            } else if (tipo == QLatin1String("e")) {
                PonCelda(pHoja, f, c, CeldaError(valor), pustRuta);
            } else if (tipo == QLatin1String("d")) {
                const QDateTime fecha = FechaIso(valor);
                if (!fecha.isValid())
                    ErrorArchivo(pustRuta, Tr("%1: fecha \"%2\" inválida").arg(pustParte, valor));
                PonCelda(pHoja, f, c, CeldaFecha(fecha), pustRuta);
            } else {
                const double numero = Numero(valor, pustRuta);
                if (estilo >= 0 && estilo < pEstilosFecha.size() && pEstilosFecha.at(estilo) && numero >= 0 &&
                    numero < kSerialMaximo)
                    PonCelda(pHoja, f, c, CeldaFecha(SerialAFecha(numero, pb1904)), pustRuta);
                else
                    PonCelda(pHoja, f, c, CeldaNumero(numero), pustRuta);
            }
        }
    }
    VerificaXml(xml, pustRuta, pustParte);
}

bool EsVerdadero(QStringView pustTexto)
{
    return pustTexto == QLatin1String("1") || pustTexto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void LeeXlsx(const QString &pustRuta, QVector<THojaCalculo> &pHojas, int &pintActiva)
{
    TZipLectura zip(pustRuta);
    QString libro = QStringLiteral("xl/workbook.xml");
    for (const TRelacion &r : LeeRelaciones(zip, QString(), pustRuta))
        if (r.Tipo.endsWith(QLatin1String("/officeDocument")))
            libro = r.Destino;
    if (!zip.Existe(libro))
        ErrorArchivo(pustRuta, Tr("no contiene un libro de cálculo"));
    const QHash<QString, TRelacion> relaciones = LeeRelaciones(zip, libro, pustRuta);

    struct THojaLibro { QString Nombre, Parte; };
    QVector<THojaLibro> hojas;
    bool es1904 = false;
    int activa = 0;
    bool hayVista = false;
    {
        QXmlStreamReader xml(zip.Lee(libro));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("workbookPr")) {
                es1904 = EsVerdadero(a.value(QLatin1String("date1904")));
            } else if (xml.name() == QLatin1String("workbookView") && !hayVista) {
                hayVista = true;
                activa = a.value(QLatin1String("activeTab")).toInt();
            } else if (xml.name() == QLatin1String("sheet")) {
                QString id;
                for (const QXmlStreamAttribute &at : a)
                    if (at.name() == QLatin1String("id") && at.namespaceUri().contains(QLatin1String("relationships")))
                        id = at.value().toString();
                hojas.append({a.value(QLatin1String("name")).toString(), relaciones.value(id).Destino});
            }
        }
        VerificaXml(xml, pustRuta, libro);
    }
    if (hojas.isEmpty())
        ErrorArchivo(pustRuta, Tr("el libro no tiene hojas"));

    QStringList cadenas;
    QVector<bool> estilosFecha;
    for (const TRelacion &r : relaciones) {
        if (r.Tipo.endsWith(QLatin1String("/sharedStrings")) && zip.Existe(r.Destino))
            cadenas = LeeCadenasCompartidas(zip.Lee(r.Destino), pustRuta, r.Destino);
        else if (r.Tipo.endsWith(QLatin1String("/styles")) && zip.Existe(r.Destino))
            estilosFecha = LeeEstilosFecha(zip.Lee(r.Destino), pustRuta, r.Destino);
    }

    QVector<THojaCalculo> leidas;
    for (const THojaLibro &h : hojas) {
        THojaCalculo hoja;
        hoja.Nombre = h.Nombre;
        // A chart sheet or a sheet without its part has no cells.
        if (!h.Parte.isEmpty() && zip.Existe(h.Parte))
            LeeHojaXlsx(zip.Lee(h.Parte), hoja, cadenas, estilosFecha, es1904, pustRuta, h.Parte);
        leidas.append(std::move(hoja));
    }
    pHojas = std::move(leidas);
    pintActiva = activa >= 0 && activa < pHojas.size() ? activa : 0;
}

// ---------------------------------------------------------------- ODS

// "PT14H30M05.5S" -> milliseconds; false when it is not such a duration.
bool DuracionIso(const QString &pustTexto, qint64 &pintMs)
{
    static const QRegularExpression re(
        QStringLiteral("^(-)?P(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d+)?)S)?)?$"));
    const auto m = re.match(pustTexto.trimmed());
    if (!m.hasMatch())
        return false;
    const double ms = (m.captured(2).toDouble() * 24 * 3600 + m.captured(3).toDouble() * 3600 +
                       m.captured(4).toDouble() * 60 + m.captured(5).toDouble()) * 1000;
    if (ms > kSerialMaximo * 86400000.0)
        return false;
    pintMs = std::llround(m.captured(1).isEmpty() ? ms : -ms);
    return true;
}

// Text of a cell's paragraphs, one line each; comments left out. Reads to the end of the cell.
QString LeeTextoCeldaOds(QXmlStreamReader &pXml, bool &pbHayParrafo)
{
    QString texto;
    int profundidad = 1, enNota = 0, parrafos = 0, enParrafo = 0;
    pbHayParrafo = false;
    while (profundidad > 0 && !pXml.atEnd()) {
        pXml.readNext();
        if (pXml.isStartElement()) {
            ++profundidad;
            const auto nombre = pXml.name();
            if (nombre == QLatin1String("annotation"))
                ++enNota;
            if (enNota)
                continue;
            if (nombre == QLatin1String("p") || nombre == QLatin1String("h")) {
                if (parrafos++)
                    texto += QLatin1Char('\n');
                ++enParrafo;
                pbHayParrafo = true;
            } else if (nombre == QLatin1String("s")) {
                const auto c = Atributo(pXml.attributes(), QLatin1String("c"));
                texto += QString(c.isEmpty() ? 1 : qBound(1, c.toInt(), 1000), QLatin1Char(' '));
            } else if (nombre == QLatin1String("tab")) {
                texto += QLatin1Char('\t');
            } else if (nombre == QLatin1String("line-break")) {
                texto += QLatin1Char('\n');
            }
        } else if (pXml.isEndElement()) {
            --profundidad;
            if (pXml.name() == QLatin1String("annotation"))
                --enNota;
            else if (!enNota && (pXml.name() == QLatin1String("p") || pXml.name() == QLatin1String("h")))
                --enParrafo;
        } else if (pXml.isCharacters() && !enNota && enParrafo > 0) {
            texto += pXml.text();
        }
    }
    return texto;
}

QString ActivaOds(const TZipLectura &pZip, const QString &pustRuta)
{
    if (!pZip.Existe(QStringLiteral("settings.xml")))
        return {};
    QXmlStreamReader xml(pZip.Lee(QStringLiteral("settings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("config-item") &&
            Atributo(xml.attributes(), QLatin1String("name")) == QLatin1String("ActiveTable"))
            return xml.readElementText();
    }
    VerificaXml(xml, pustRuta, QStringLiteral("settings.xml"));
    return {};
}

void LeeOds(const QString &pustRuta, QVector<THojaCalculo> &pHojas, int &pintActiva)
{
    TZipLectura zip(pustRuta);
    const QString parte = QStringLiteral("content.xml");
    if (!zip.Existe(parte))
        ErrorArchivo(pustRuta, Tr("no contiene una hoja de cálculo"));
    QVector<THojaCalculo> hojas;
    QXmlStreamReader xml(zip.Lee(parte));
    THojaCalculo *hoja = nullptr;
    int profundidadTabla = 0;  // table elements open; nested tables are skipped with their cell
    qint64 fila = 0, repFilas = 1, columna = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("table") && profundidadTabla > 0) {
                --profundidadTabla;
                hoja = nullptr;
            } else if (xml.name() == QLatin1String("table-row") && hoja) {
                fila = qMin<qint64>(fila + repFilas, kMaxFilas + 1);
            }
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("table")) {
            ++profundidadTabla;
            hojas.append({Atributo(a, QLatin1String("name")).toString(), {}});
            hoja = &hojas.last();
            fila = 0;
        } else if (hoja && xml.name() == QLatin1String("table-row")) {
            repFilas = qMax(1LL, Atributo(a, QLatin1String("number-rows-repeated")).toLongLong());
            columna = 0;
        } else if (hoja && (xml.name() == QLatin1String("table-cell") || xml.name() == QLatin1String("covered-table-cell"))) {
            const qint64 repColumnas = qMax(1LL, Atributo(a, QLatin1String("number-columns-repeated")).toLongLong());
            const QString tipo = Atributo(a, QLatin1String("value-type")).toString();
            const QString valor = Atributo(a, QLatin1String("value")).toString();
            const QString fechaIso = Atributo(a, QLatin1String("date-value")).toString();
            const QString hora = Atributo(a, QLatin1String("time-value")).toString();
            const QString logico = Atributo(a, QLatin1String("boolean-value")).toString();
            const bool hayCadena = TieneAtributo(a, QLatin1String("string-value"));
            const QString cadena = Atributo(a, QLatin1String("string-value")).toString();
            bool hayParrafo = false;
            const QString texto = LeeTextoCeldaOds(xml, hayParrafo);
            std::optional<TCeldaHoja> celda;
            if (tipo == QLatin1String("float") || tipo == QLatin1String("percentage") || tipo == QLatin1String("currency")) {
                celda = CeldaNumero(Numero(valor, pustRuta));
            } else if (tipo == QLatin1String("date")) {
                const QDateTime fecha = FechaIso(fechaIso);
                if (!fecha.isValid())
                    ErrorArchivo(pustRuta, Tr("%1: fecha \"%2\" inválida").arg(parte, fechaIso));
                celda = CeldaFecha(fecha);
            } else if (tipo == QLatin1String("time")) {
                qint64 ms = 0;
                if (!DuracionIso(hora, ms))
                    ErrorArchivo(pustRuta, Tr("%1: hora \"%2\" inválida").arg(parte, hora));
                celda = CeldaFecha(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms));
            } else if (tipo == QLatin1String("boolean")) {
                celda = CeldaLogico(EsVerdadero(logico));
            } else if (tipo == QLatin1String("string")) {
                celda = CeldaTexto(hayCadena ? cadena : texto);
            }
            if (celda) {
                if (fila + repFilas > kMaxFilas)
                    ErrorDemasiadasFilas(pustRuta, hoja->Nombre, qMax(fila, kMaxFilas));
                const qint64 copias = qMin(repFilas, kMaxFilas - fila) * qMin(repColumnas, kMaxColumnas - columna);
                if (static_cast<qint64>(hoja->Celdas.size()) + copias > kMaxCeldas)
                    ErrorArchivo(pustRuta, Tr("la hoja \"%1\" tiene demasiadas celdas").arg(hoja->Nombre));
                for (qint64 f = 0; f < repFilas; ++f)
                    for (qint64 c = 0; c < repColumnas && columna + c < kMaxColumnas; ++c)
                        PonCelda(*hoja, fila + f, columna + c, *celda, pustRuta);
            }
            columna = qMin<qint64>(columna + repColumnas, kMaxColumnas);
        }
    }
    VerificaXml(xml, pustRuta, parte);
    if (hojas.isEmpty())
        ErrorArchivo(pustRuta, Tr("el libro no tiene hojas"));
    const QString activa = ActivaOds(zip, pustRuta);
    pintActiva = 0;
    for (int i = 0; i < hojas.size(); ++i)
        if (hojas.at(i).Nombre == activa) {
            pintActiva = i;
            break;
        }
    pHojas = std::move(hojas);
}

// ---------------------------------------------------------------- XLS, XLT

// Outcomes of reading with freexl besides its own error codes.
constexpr int kXlsContrasena = 1, kXlsSinHojas = 2, kXlsFechaInvalida = 3, kXlsDemasiadasCeldas = 4;

QString ErrorFreexl(int pintCodigo)
{
    switch (pintCodigo) {
    case kXlsContrasena: return Tr("está protegido con contraseña");
    case kXlsSinHojas: return Tr("el libro no tiene hojas");
    case kXlsFechaInvalida: return Tr("tiene una fecha inválida");
    case kXlsDemasiadasCeldas: return Tr("la hoja tiene demasiadas celdas");
    case FREEXL_FILE_NOT_FOUND: return Tr("no se puede leer");
    case FREEXL_INSUFFICIENT_MEMORY: return Tr("memoria insuficiente");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_INVALID_SIGNATURE: return Tr("no es un libro de Excel 97-2003 o está incompleto");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return Tr("no contiene un libro de cálculo");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return Tr("juego de caracteres no soportado");
    default: return Tr("estructura inválida (código %1)").arg(pintCodigo);
    }
}

// Reads every sheet with freexl; 0 or an error code. Raises nothing and translates nothing,
// as it runs in the reader program.
int LeeXlsDirecto(const QByteArray &pbytRuta, QVector<THojaCalculo> &pHojas)
{
    const void *manejador = nullptr;
    int rc = freexl_open(pbytRuta.constData(), &manejador);
    std::unique_ptr<const void, int (*)(const void *)> cierre(manejador, freexl_close);
    if (rc != FREEXL_OK || !manejador)
        return rc != FREEXL_OK ? rc : FREEXL_NULL_HANDLE;
    unsigned int info = 0;
    if ((rc = freexl_get_info(manejador, FREEXL_BIFF_PASSWORD, &info)) != FREEXL_OK)
        return rc;
    if (info != FREEXL_BIFF_PLAIN)
        return kXlsContrasena;
    unsigned int numHojas = 0;
    if ((rc = freexl_get_info(manejador, FREEXL_BIFF_SHEET_COUNT, &numHojas)) != FREEXL_OK)
        return rc;
    if (numHojas == 0)
        return kXlsSinHojas;
    for (unsigned int h = 0; h < numHojas && h <= 0xFFFF; ++h) {
        THojaCalculo hoja;
        const char *nombre = nullptr;
        if ((rc = freexl_get_worksheet_name(manejador, static_cast<unsigned short>(h), &nombre)) != FREEXL_OK ||
            (rc = freexl_select_active_worksheet(manejador, static_cast<unsigned short>(h))) != FREEXL_OK)
            return rc;
        hoja.Nombre = QString::fromUtf8(nombre);
        unsigned int filas = 0;
        unsigned short columnas = 0;
        if ((rc = freexl_worksheet_dimensions(manejador, &filas, &columnas)) != FREEXL_OK)
            return rc;
        for (unsigned int f = 0; f < filas && f < kMaxFilas; ++f) {
            for (unsigned short c = 0; c < columnas; ++c) {
                FreeXL_CellValue v;
                if ((rc = freexl_get_cell_value(manejador, f, c, &v)) != FREEXL_OK)
                    return rc;
                if (v.type == FREEXL_CELL_NULL)
                    continue;
                if (static_cast<qint64>(hoja.Celdas.size()) >= kMaxCeldas)
                    return kXlsDemasiadasCeldas;
                TCeldaHoja &celda = hoja.Celdas[{static_cast<int>(f), c}];
                switch (v.type) {
                case FREEXL_CELL_INT:
                    celda = CeldaNumero(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    celda = CeldaNumero(v.value.double_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: {
                    // freexl gives "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
                    const QString texto = QString::fromUtf8(v.value.text_value);
                    QDateTime fecha;
                    if (v.type == FREEXL_CELL_TIME)
                        fecha = QDateTime(QDate(1899, 12, 30), QTime::fromString(texto, QStringLiteral("hh:mm:ss")));
                    else if (v.type == FREEXL_CELL_DATE)
                        fecha = QDateTime(QDate::fromString(texto, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
                    else
                        fecha = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                    if (!fecha.isValid())
                        return kXlsFechaInvalida;
                    celda = CeldaFecha(fecha);
                    break;
                }
                default:
                    celda = CeldaTexto(QString::fromUtf8(v.value.text_value ? v.value.text_value : ""));
                    break;
                }
            }
        }
        pHojas.append(std::move(hoja));
    }
    return 0;
}

// The program beside the executable that reads XLS and XLT files.
QString LectorXls()
{
    const QString carpeta = QCoreApplication::instance()
                                ? QCoreApplication::applicationDirPath()
                                : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    return QDir(carpeta).filePath(QStringLiteral("QZLectorXls"));
}

// freexl may crash on a damaged file; it runs in a program of its own, so that a crash or
// a hang is only an error of this file, and so that no lock held by another thread of
// this process at the time can stop it (a fork of a threaded process could inherit one).
// The program sends back its code and the sheets on its standard output.
void LeeXls(const QString &pustRuta, QVector<THojaCalculo> &pHojas, int &pintActiva)
{
    QByteArray ruta = QFile::encodeName(pustRuta);
    QByteArray lector = QFile::encodeName(LectorXls());
    if (::access(lector.constData(), X_OK) != 0)
        throw EQZError(Tr("No se puede leer el archivo \"%1\": falta el lector de libros XLS \"%2\".")
                           .arg(pustRuta, QFile::decodeName(lector)));
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        throw EQZError(Tr("No se puede leer el archivo \"%1\": %2").arg(pustRuta, QString::fromLocal8Bit(strerror(errno))));
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char *argumentos[] = {lector.data(), ruta.data(), nullptr};
    pid_t hijo = -1;
    const int rcSpawn = ::posix_spawn(&hijo, lector.constData(), &acciones, nullptr, argumentos, environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (rcSpawn != 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        throw EQZError(Tr("No se puede leer el archivo \"%1\": %2").arg(pustRuta, QString::fromLocal8Bit(strerror(rcSpawn))));
    }
    ::close(tubo[1]);
    QByteArray datos;
    bool vencido = false;
    const QDeadlineTimer limite(std::chrono::seconds(120));
    for (;;) {
        pollfd pfd{tubo[0], POLLIN, 0};
        const int listo = ::poll(&pfd, 1, static_cast<int>(qMax<qint64>(0, limite.remainingTime())));
        if (listo < 0 && errno == EINTR)
            continue;
        if (listo <= 0) {
            vencido = true;
            ::kill(hijo, SIGKILL);
            break;
        }
        char bloque[65536];
        const ssize_t n = ::read(tubo[0], bloque, sizeof bloque);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        datos.append(bloque, n);
    }
    ::close(tubo[0]);
    int estado = 0;
    while (::waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
    }
    if (vencido)
        ErrorArchivo(pustRuta, Tr("la lectura no terminó"));
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        ErrorArchivo(pustRuta, Tr("la lectura terminó de forma anormal"));

    QDataStream entrada(datos);
    qint32 rc = 0, numHojas = 0;
    entrada >> rc >> numHojas;
    if (entrada.status() != QDataStream::Ok)
        ErrorArchivo(pustRuta, Tr("la lectura terminó de forma anormal"));
    if (rc != 0)
        ErrorArchivo(pustRuta, ErrorFreexl(rc));
    QVector<THojaCalculo> hojas;
    for (qint32 h = 0; h < numHojas && entrada.status() == QDataStream::Ok; ++h) {
        THojaCalculo hoja;
        qint64 numCeldas = 0;
        entrada >> hoja.Nombre >> numCeldas;
        for (qint64 i = 0; i < numCeldas && entrada.status() == QDataStream::Ok; ++i) {
            qint32 fila = 0, columna = 0;
            qint8 tipo = 0;
            TCeldaHoja celda;
            entrada >> fila >> columna >> tipo >> celda.Valor >> celda.Texto;
            celda.Tipo = static_cast<TTipoCelda>(tipo);
            hoja.Celdas.emplace_hint(hoja.Celdas.end(), std::make_pair(fila, columna), std::move(celda));
        }
        hojas.append(std::move(hoja));
    }
    if (entrada.status() != QDataStream::Ok)
        ErrorArchivo(pustRuta, Tr("la lectura terminó de forma anormal"));
    pHojas = std::move(hojas);
    // freexl does not tell which sheet the workbook shows; the first one is read.
    pintActiva = 0;
}

// ---------------------------------------------------------------- CSV

// UTF-8 (with or without a byte-order mark) when the bytes are valid UTF-8, else Windows-1252.
// UTF-16 and UTF-32 (a byte-order mark of theirs) are not read.
QString DecodificaTexto(const QByteArray &pbytDatos, const QString &pustRuta)
{
    QByteArrayView datos(pbytDatos);
    if (datos.startsWith("\xFF\xFE") || datos.startsWith("\xFE\xFF") || datos.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        throw EQZError(Tr("El archivo \"%1\" no es un texto que se pueda leer: está en UTF-16 o UTF-32; "
                          "guárdelo en UTF-8 o Windows-1252.").arg(pustRuta));
    if (datos.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(datos.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(datos);
    if (!utf8.hasError())
        return texto;
    return DeWindows1252(pbytDatos);
}

// Comma-separated fields; double quotes enclose a field that holds commas, quotes ("") or
// line breaks. An empty field is no cell. A quote left open, more rows than a sheet holds
// and a first line with control characters (UTF-16 without its mark, binary data) are
// errors naming the line: read on, they would drop newer rows unseen.
void LeeCsv(const QString &pustRuta, QVector<THojaCalculo> &pHojas, int &pintActiva)
{
    QFile archivo(pustRuta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EQZError(Tr("No se puede abrir el archivo \"%1\": %2").arg(pustRuta, archivo.errorString()));
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError)
        throw EQZError(Tr("No se puede leer el archivo \"%1\": %2").arg(pustRuta, archivo.errorString()));
    const QString texto = DecodificaTexto(bytes, pustRuta);

    THojaCalculo hoja;
    hoja.Nombre = QFileInfo(pustRuta).completeBaseName();
    qint64 fila = 0, columna = 0, linea = 1, lineaComillas = 0;
    QString campo;
    bool entreComillas = false;
    auto cierraCampo = [&]() {
        if (!campo.isEmpty()) {
            if (fila >= kMaxFilas)
                ErrorArchivo(pustRuta, Tr("línea %1: pasa de %2 filas").arg(linea).arg(kMaxFilas));
            PonCelda(hoja, fila, columna, CeldaTexto(campo), pustRuta);
        }
        campo.clear();
        ++columna;
    };
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (linea == 1 && c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\n'))
            ErrorArchivo(pustRuta, Tr("línea 1: no es texto (carácter de control %1)").arg(c.unicode()));
        if (entreComillas) {
            if (c != QLatin1Char('"'))
                campo += c;
            else if (i + 1 < n && texto.at(i + 1) == QLatin1Char('"'))
                campo += texto.at(++i);
            else
                entreComillas = false;
        } else if (c == QLatin1Char('"')) {
            entreComillas = true;
            lineaComillas = linea;
        } else if (c == QLatin1Char(',')) {
            cierraCampo();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            cierraCampo();
            ++fila;
            columna = 0;
        } else {
            campo += c;
        }
        // CR LF, LF and a lone CR each end a line of the file.
        const QChar fin = texto.at(i);
        if (fin == QLatin1Char('\n') || (fin == QLatin1Char('\r') && (i + 1 >= n || texto.at(i + 1) != QLatin1Char('\n'))))
            ++linea;
    }
    if (entreComillas)
        ErrorArchivo(pustRuta, Tr("línea %1: las comillas abiertas no se cierran").arg(lineaComillas));
    // The last line may lack its line break.
    if (!campo.isEmpty() || columna > 0)
        cierraCampo();
    pHojas = {std::move(hoja)};
    pintActiva = 0;
}

} // namespace

int LectorXlsEscribe(const char *pstrRuta, int pintFd)
{
    QVector<THojaCalculo> hojas;
    QByteArray datos;
    {
        QDataStream salida(&datos, QIODevice::WriteOnly);
        const qint32 rc = LeeXlsDirecto(QByteArray(pstrRuta), hojas);
        salida << rc << qint32(hojas.size());
        for (const THojaCalculo &h : hojas) {
            salida << h.Nombre << qint64(h.Celdas.size());
            for (const auto &[clave, celda] : h.Celdas)
                salida << qint32(clave.first) << qint32(clave.second) << qint8(celda.Tipo) << celda.Valor << celda.Texto;
        }
    }
    qsizetype escritos = 0;
    while (escritos < datos.size()) {
        const ssize_t n = ::write(pintFd, datos.constData() + escritos, size_t(datos.size() - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 1;
        escritos += n;
    }
    return 0;
}

void TLibroCalculo::CargaArchivo(const QString &pustRuta)
{
    FarrHojas.clear();
    FintHojaActiva = -1;
    const QFileInfo info(pustRuta);
    // What is no regular file is named and never opened: a FIFO would block the reader.
    struct stat st {};
    if (::stat(QFile::encodeName(pustRuta).constData(), &st) != 0)
        throw EQZError(Tr("No se encontró el archivo \"%1\".").arg(pustRuta));
    if (S_ISDIR(st.st_mode))
        throw EQZError(Tr("\"%1\" es una carpeta, no un archivo: no se abrió.").arg(pustRuta));
    if (S_ISFIFO(st.st_mode))
        throw EQZError(Tr("\"%1\" es una tubería con nombre (FIFO), no un archivo: no se abrió.").arg(pustRuta));
    if (!S_ISREG(st.st_mode))
        throw EQZError(Tr("\"%1\" no es un archivo ordinario (es un dispositivo o un socket): no se abrió.").arg(pustRuta));
    {
        // A locked or unreadable file is not a damaged one.
        QFile prueba(pustRuta);
        if (!prueba.open(QIODevice::ReadOnly))
            throw EQZError(Tr("No se puede abrir el archivo \"%1\": %2").arg(pustRuta, prueba.errorString()));
    }
    const QString ext = info.suffix().toLower();
    QVector<THojaCalculo> hojas;
    int activa = 0;
    if (ext == QLatin1String("xlsx") || ext == QLatin1String("xltx"))
        LeeXlsx(pustRuta, hojas, activa);
    else if (ext == QLatin1String("xls") || ext == QLatin1String("xlt"))
        LeeXls(pustRuta, hojas, activa);
    else if (ext == QLatin1String("ods"))
        LeeOds(pustRuta, hojas, activa);
    else if (ext == QLatin1String("csv"))
        LeeCsv(pustRuta, hojas, activa);
    else
        throw EQZError(Tr("El archivo \"%1\" no tiene un formato de hoja de cálculo reconocido "
                          "(.xlsx, .xltx, .xls, .xlt, .ods o .csv).").arg(pustRuta));
    FarrHojas = std::move(hojas);
    FintHojaActiva = FarrHojas.isEmpty() ? -1 : activa;
}

bool TLibroCalculo::CargaArchivo(const QString &pustRuta, QString &pustError)
{
    return QZCapturaError(pustError, [&] { CargaArchivo(pustRuta); });
}

const THojaCalculo &TLibroCalculo::Hoja(int pintHoja) const
{
    if (pintHoja < 0 || pintHoja >= FarrHojas.size())
        throw EQZError(Tr("La hoja %1 no existe.").arg(pintHoja));
    return FarrHojas.at(pintHoja);
}

const THojaCalculo *TLibroCalculo::Activa() const
{
    return FintHojaActiva < 0 ? nullptr : &FarrHojas.at(FintHojaActiva);
}

int TLibroCalculo::NumFilas() const
{
    const THojaCalculo *hoja = Activa();
    return !hoja || hoja->Celdas.empty() ? 0 : hoja->Celdas.rbegin()->first.first + 1;
}

int TLibroCalculo::NumColumnas() const
{
    const THojaCalculo *hoja = Activa();
    int columnas = 0;
    if (hoja)
        for (const auto &[clave, celda] : hoja->Celdas)
            columnas = qMax(columnas, clave.second + 1);
    return columnas;
}

int TLibroCalculo::UltimaFila(int pintColumna) const
{
    const THojaCalculo *hoja = Activa();
    if (!hoja)
        return -1;
    for (auto it = hoja->Celdas.rbegin(); it != hoja->Celdas.rend(); ++it)
        if (it->first.second == pintColumna)
            return it->first.first;
    return -1;
}

const TCeldaHoja *TLibroCalculo::Celda(int pintFila, int pintColumna) const
{
    const THojaCalculo *hoja = Activa();
    if (!hoja)
        return nullptr;
    const auto it = hoja->Celdas.find({pintFila, pintColumna});
    return it == hoja->Celdas.end() ? nullptr : &it->second;
}

bool TLibroCalculo::ExisteCelda(int pintFila, int pintColumna) const { return Celda(pintFila, pintColumna) != nullptr; }

QString TLibroCalculo::TextoCelda(int pintFila, int pintColumna) const
{
    const TCeldaHoja *celda = Celda(pintFila, pintColumna);
    return celda ? celda->Texto : QString();
}

QVariant TLibroCalculo::ValorCelda(int pintFila, int pintColumna) const
{
    const TCeldaHoja *celda = Celda(pintFila, pintColumna);
    return celda ? celda->Valor : QVariant();
}
