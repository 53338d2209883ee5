#include "QZRecordsetADO.h"
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QUuid>
#include <QXmlStreamReader>
#include <QtEndian>
#include "QZDataSet.h"
#include "QZDateTime.h"
#include "QZError.h"
#include "QZWindows1252.h"

namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("QZRecordsetADO", pTexto); }

EQZError ErrorFormato() { return EQZError(Tr("El archivo no es un recordset de ADO válido.")); }

// ---- Binary TableGram ----

// Tokens of the TableGram.
constexpr quint8 TK_HEADER = 0x01, TK_HANDLER = 0x02, TK_RESULT = 0x03, TK_CONTEXT = 0x04, TK_TABLE = 0x05, TK_COLUMN = 0x06,
                 TK_ROW = 0x07, TK_INSERT = 0x08, TK_DELETE = 0x09, TK_CHANGE = 0x0A, TK_DONE = 0x0F;

class TLector
{
public:
    TLector(const QByteArray &pDatos, int pintInicio, int pintFin) : FDatos(pDatos), FintPos(pintInicio), FintFin(pintFin) {}
    int Pos() const { return FintPos; }
    bool Fin() const { return FintPos >= FintFin; }
    const char *Toma(int pintN)
    {
        if (pintN < 0 || FintFin - FintPos < pintN)
            throw ErrorFormato();
        const char *p = FDatos.constData() + FintPos;
        FintPos += pintN;
        return p;
    }
    quint8 U8() { return quint8(*Toma(1)); }
    quint16 U16() { return qFromLittleEndian<quint16>(Toma(2)); }
    quint32 U32() { return qFromLittleEndian<quint32>(Toma(4)); }
    quint64 U64() { return qFromLittleEndian<quint64>(Toma(8)); }
    double F64()
    {
        const quint64 v = U64();
        double d;
        memcpy(&d, &v, 8);
        return d;
    }
    // LENGTH-PREFIXED-STRING: a character count and UTF-16LE characters.
    QString Texto()
    {
        const int n = U16();
        const char *p = Toma(n * 2);
        QString s(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
        return s;
    }

private:
    const QByteArray &FDatos;
    int FintPos;
    int FintFin;
};

struct TColumnaTG
{
    int intOrdinal = 0;
    QString ustNombre;
    quint16 intTipo = 0;
    quint32 intLongitud = 0;
};

TQZTipoCampo TipoCampo(quint16 pintTipo)
{
    switch (pintTipo) {
    case QZDBType::I1: case QZDBType::I2: return TQZTipoCampo::Smallint;
    case QZDBType::UI1: return TQZTipoCampo::Byte;
    case QZDBType::UI2: return TQZTipoCampo::Word;
    case QZDBType::I4: return TQZTipoCampo::Integer;
    case QZDBType::UI4: return TQZTipoCampo::LongWord;
    case QZDBType::I8: case QZDBType::UI8: return TQZTipoCampo::Largeint;
    case QZDBType::BOOL: return TQZTipoCampo::Boolean;
    case QZDBType::R4: case QZDBType::R8: return TQZTipoCampo::Float;
    case QZDBType::CY: return TQZTipoCampo::Currency;
    case QZDBType::DATE: case QZDBType::DBTIMESTAMP: return TQZTipoCampo::DateTime;
    case QZDBType::DBDATE: return TQZTipoCampo::Date;
    case QZDBType::STR: return TQZTipoCampo::String;
    case QZDBType::BSTR: case QZDBType::WSTR: case QZDBType::GUID: return TQZTipoCampo::WideString;
    case QZDBType::BYTES: return TQZTipoCampo::VarBytes;
    default:
        throw EQZError(Tr("El recordset tiene una columna de un tipo no soportado (%1).").arg(pintTipo));
    }
}

QVariant ValorTG(TLector &l, quint16 pintTipo)
{
    switch (pintTipo) {
    case QZDBType::I1: return qint64(qint8(l.U8()));
    case QZDBType::UI1: return qint64(l.U8());
    case QZDBType::I2: return qint64(qint16(l.U16()));
    case QZDBType::UI2: return qint64(l.U16());
    case QZDBType::I4: return qint64(qint32(l.U32()));
    case QZDBType::UI4: return qint64(l.U32());
    case QZDBType::I8: case QZDBType::UI8: return qint64(l.U64());
    case QZDBType::BOOL: return l.U16() != 0;
    case QZDBType::R4: {
        const quint32 v = l.U32();
        float f;
        memcpy(&f, &v, 4);
        return double(f);
    }
    case QZDBType::R8: return l.F64();
    case QZDBType::CY: return double(qint64(l.U64())) / 10000.0;
    case QZDBType::DATE: return TDateTimeAQDateTime(l.F64());
    case QZDBType::DBDATE: {
        const int a = qint16(l.U16()), m = l.U16(), d = l.U16();
        return QDate(a, m, d);
    }
    case QZDBType::DBTIMESTAMP: {
        const int a = qint16(l.U16()), m = l.U16(), d = l.U16(), h = l.U16(), mi = l.U16(), s = l.U16();
        const quint32 fr = l.U32(); // billionths of a second
        return QDateTime(QDate(a, m, d), QTime(h, mi, s, int(fr / 1000000)));
    }
    case QZDBType::GUID: return QUuid::fromRfc4122(QByteArray(l.Toma(16), 16)).toString(QUuid::WithBraces).toUpper();
    default: {
        // Variable length: a byte count, then the bytes.
        const quint32 n = l.U32();
        const QByteArray b(l.Toma(int(n)), int(n));
        if (pintTipo == QZDBType::STR)
            return DeWindows1252(b);
        if (pintTipo == QZDBType::BYTES)
            return b;
        QString s(int(n / 2), Qt::Uninitialized);
        for (int i = 0; i < s.size(); ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(b.constData() + 2 * i));
        return s;
    }
    }
}

// A declared length of none or past any text column's marks a long column: no limit.
bool EsLarga(qint64 pintLongitud) { return pintLongitud <= 0 || pintLongitud > 65535; }

// A text or bytes value longer than its column declares is refused.
void CompruebaLongitud(const QVariant &pValor, qint64 pintLongitud, const QString &pustColumna, int pintFila)
{
    if (EsLarga(pintLongitud))
        return;
    const qint64 largo = pValor.typeId() == QMetaType::QByteArray ? pValor.toByteArray().size()
                         : pValor.typeId() == QMetaType::QString  ? pValor.toString().size()
                                                                  : 0;
    if (largo > pintLongitud)
        throw EQZError(Tr("El valor de la columna %1 en la fila %2 mide %3, más que su longitud declarada (%4).")
                           .arg(pustColumna)
                           .arg(pintFila)
                           .arg(largo)
                           .arg(pintLongitud));
}

// A row (pintFila, from 1): a bitmap with one bit per column (set: the value follows;
// clear: NULL), then the values in column order.
QVariantList FilaTG(TLector &l, const QList<TColumnaTG> &pColumnas, int pintFila)
{
    const int n = pColumnas.size();
    const char *mapa = l.Toma((n + 7) / 8);
    QVariantList fila;
    for (int i = 0; i < n; ++i) {
        if (quint8(mapa[i / 8]) & (1u << (i % 8))) {
            fila.append(ValorTG(l, pColumnas[i].intTipo));
            CompruebaLongitud(fila.last(), pColumnas[i].intLongitud, pColumnas[i].ustNombre, pintFila);
        } else {
            fila.append(QVariant());
        }
    }
    return fila;
}

void LeeTableGram(const QByteArray &pDatos, TQZDataSet &pDestino)
{
    TLector l(pDatos, 0, pDatos.size());
    if (l.U8() != TK_HEADER || l.U8() != 7 || QByteArray(l.Toma(3), 3) != "TG!")
        throw ErrorFormato();
    l.Toma(2); // version
    if (l.U8() != 0)
        throw EQZError(Tr("El recordset usa un orden de bytes no soportado."));
    l.U8();
    QList<TColumnaTG> columnas;
    QList<QVariantList> filas;
    int intFila = 0;
    bool fin = false;
    while (!fin) {
        const quint8 tk = l.U8();
        switch (tk) {
        case TK_HANDLER: case TK_RESULT: case TK_CONTEXT: case TK_TABLE: {
            const int n = l.U16();
            l.Toma(n);
            break;
        }
        case TK_COLUMN: {
            const int n = l.U16();
            TLector c(pDatos, l.Pos(), l.Pos() + n);
            l.Toma(n);
            const quint8 p1 = c.U8();
            c.Toma(2);
            TColumnaTG col;
            col.intOrdinal = c.U16();
            if (p1 & 0x01)
                col.ustNombre = c.Texto();
            if (p1 & 0x02)
                c.U16(); // base table ordinal
            if (p1 & 0x04)
                c.U16(); // base column ordinal
            if (p1 & 0x08) {
                const QString base = c.Texto();
                if (col.ustNombre.isEmpty())
                    col.ustNombre = base;
            }
            col.intTipo = c.U16();
            col.intLongitud = c.U32();
            columnas.append(col);
            break;
        }
        case TK_ROW: case TK_INSERT:
            if (columnas.isEmpty())
                throw ErrorFormato();
            ++intFila;
            filas.append(FilaTG(l, columnas, intFila));
            break;
        case TK_CHANGE:
            // The new values of the row just read.
            if (filas.isEmpty())
                throw ErrorFormato();
            filas.last() = FilaTG(l, columnas, intFila);
            break;
        case TK_DELETE:
            if (filas.isEmpty())
                throw ErrorFormato();
            filas.removeLast();
            break;
        case TK_DONE:
            fin = true;
            break;
        default:
            throw ErrorFormato();
        }
    }
    // Rows hold the values in file order; the fields go in ordinal order.
    QList<int> orden;
    for (int i = 0; i < columnas.size(); ++i)
        orden.append(i);
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return columnas[a].intOrdinal < columnas[b].intOrdinal; });
    TQZDefCampos campos;
    for (int i : orden) {
        const TColumnaTG &c = columnas[i];
        TQZDefCampo d;
        d.ustNombre = c.ustNombre;
        d.tipo = TipoCampo(c.intTipo);
        if (c.intTipo == QZDBType::WSTR || c.intTipo == QZDBType::BSTR)
            d.intTamanio = int(c.intLongitud) * 2;
        else if (c.intTipo == QZDBType::STR || c.intTipo == QZDBType::BYTES)
            d.intTamanio = int(c.intLongitud);
        campos.append(d);
    }
    pDestino.AsignaCampos(campos);
    for (const QVariantList &f : filas) {
        pDestino.Append();
        for (int i = 0; i < orden.size(); ++i)
            pDestino.AsignaValor(i, f[orden[i]]);
    }
    pDestino.First();
}

// ---- XML rowset ----

const QString NS_DT = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString NS_RS = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString NS_S = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString NS_Z = QStringLiteral("#RowsetSchema");

struct TColumnaXML
{
    QString ustAtributo;
    QString ustNombre;
    QString ustTipo;
    int intLongitud = 0;
};

TQZTipoCampo TipoXML(const QString &pustTipo)
{
    const QString t = pustTipo.toLower();
    if (t == QLatin1String("string") || t == QLatin1String("uuid") || t.isEmpty())
        return TQZTipoCampo::WideString;
    if (t == QLatin1String("boolean"))
        return TQZTipoCampo::Boolean;
    if (t == QLatin1String("i1") || t == QLatin1String("i2") || t == QLatin1String("ui1"))
        return TQZTipoCampo::Smallint;
    if (t == QLatin1String("i4") || t == QLatin1String("ui2") || t == QLatin1String("int"))
        return TQZTipoCampo::Integer;
    if (t == QLatin1String("i8") || t == QLatin1String("ui4") || t == QLatin1String("ui8"))
        return TQZTipoCampo::Largeint;
    if (t == QLatin1String("float") || t == QLatin1String("r4") || t == QLatin1String("r8")
        || t == QLatin1String("number") || t == QLatin1String("fixed.14.4"))
        return TQZTipoCampo::Float;
    if (t == QLatin1String("datetime") || t == QLatin1String("datetime.tz"))
        return TQZTipoCampo::DateTime;
    if (t == QLatin1String("date"))
        return TQZTipoCampo::Date;
    if (t == QLatin1String("time"))
        return TQZTipoCampo::Time;
    if (t == QLatin1String("bin.hex") || t == QLatin1String("bin.base64"))
        return TQZTipoCampo::VarBytes;
    throw EQZError(Tr("El recordset tiene una columna de un tipo no soportado (%1).").arg(pustTipo));
}

QVariant ValorXML(const QString &pustTexto, const TColumnaXML &pCol)
{
    const QString t = pCol.ustTipo.toLower();
    bool ok = true;
    QVariant v;
    switch (TipoXML(pCol.ustTipo)) {
    case TQZTipoCampo::Boolean: {
        const QString b = pustTexto.trimmed().toLower();
        ok = b == QLatin1String("true") || b == QLatin1String("false") || b == QLatin1String("1")
             || b == QLatin1String("0") || b == QLatin1String("-1");
        v = b == QLatin1String("true") || b == QLatin1String("1") || b == QLatin1String("-1");
        break;
    }
    case TQZTipoCampo::Smallint: case TQZTipoCampo::Integer: case TQZTipoCampo::Largeint:
        v = pustTexto.trimmed().toLongLong(&ok);
        break;
    case TQZTipoCampo::Float:
        v = pustTexto.trimmed().toDouble(&ok);
        break;
    case TQZTipoCampo::DateTime: {
        QDateTime d = QDateTime::fromString(pustTexto.trimmed(), Qt::ISODateWithMs);
        if (!d.isValid())
            d = QDateTime(QDate::fromString(pustTexto.trimmed(), Qt::ISODate), QTime(0, 0));
        ok = d.isValid();
        v = d;
        break;
    }
    case TQZTipoCampo::Date: {
        const QDate d = QDate::fromString(pustTexto.trimmed().left(10), Qt::ISODate);
        ok = d.isValid();
        v = d;
        break;
    }
    case TQZTipoCampo::Time: {
        const QTime h = QTime::fromString(pustTexto.trimmed(), Qt::ISODateWithMs);
        ok = h.isValid();
        v = h;
        break;
    }
    case TQZTipoCampo::VarBytes:
        v = t == QLatin1String("bin.base64") ? QByteArray::fromBase64(pustTexto.toLatin1())
                                             : QByteArray::fromHex(pustTexto.toLatin1());
        break;
    default:
        v = pustTexto;
    }
    if (!ok)
        throw EQZError(Tr("El recordset tiene el valor \"%1\" inválido en la columna %2.").arg(pustTexto, pCol.ustNombre));
    return v;
}

void LeeXML(const QByteArray &pDatos, TQZDataSet &pDestino)
{
    QXmlStreamReader x(pDatos);
    QList<TColumnaXML> columnas;
    QList<QMap<QString, QString>> filas;
    QList<int> numeros; // of the rows kept, among all rows of the file
    int intFila = 0;
    bool esquema = false, datos = false, borrar = false;
    int intColumna = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto ns = x.namespaceUri();
            const auto nom = x.name();
            const auto at = x.attributes();
            if (ns == NS_S && nom == QLatin1String("Schema")) {
                esquema = true;
            } else if (ns == NS_S && nom == QLatin1String("AttributeType")) {
                TColumnaXML c;
                c.ustAtributo = at.value(QStringLiteral("name")).toString();
                c.ustNombre = at.hasAttribute(NS_RS, QStringLiteral("name")) ? at.value(NS_RS, QStringLiteral("name")).toString()
                                                                              : c.ustAtributo;
                c.ustTipo = at.value(NS_DT, QStringLiteral("type")).toString();
                columnas.append(c);
                intColumna = columnas.size() - 1;
            } else if (ns == NS_S && nom == QLatin1String("datatype") && intColumna >= 0) {
                if (at.hasAttribute(NS_DT, QStringLiteral("type")))
                    columnas[intColumna].ustTipo = at.value(NS_DT, QStringLiteral("type")).toString();
                columnas[intColumna].intLongitud = at.value(NS_DT, QStringLiteral("maxLength")).toInt();
                if (at.value(NS_RS, QStringLiteral("long")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    columnas[intColumna].intLongitud = 0;
            } else if (ns == NS_RS && nom == QLatin1String("data")) {
                datos = true;
            } else if (ns == NS_RS && nom == QLatin1String("delete")) {
                borrar = true;
            } else if (datos && ns == NS_Z && nom == QLatin1String("row") && !borrar) {
                numeros.append(++intFila);
                QMap<QString, QString> f;
                for (const auto &a : at)
                    if (a.namespaceUri().isEmpty())
                        f.insert(a.name().toString(), a.value().toString());
                filas.append(f);
            }
        } else if (x.isEndElement()) {
            if (x.namespaceUri() == NS_S && x.name() == QLatin1String("AttributeType"))
                intColumna = -1;
            else if (x.namespaceUri() == NS_RS && x.name() == QLatin1String("delete"))
                borrar = false;
        }
    }
    if (x.hasError() || !esquema)
        throw ErrorFormato();
    TQZDefCampos campos;
    for (const TColumnaXML &c : columnas) {
        TQZDefCampo d;
        d.ustNombre = c.ustNombre;
        d.tipo = TipoXML(c.ustTipo);
        if (d.tipo == TQZTipoCampo::WideString)
            d.intTamanio = c.intLongitud * 2;
        else if (d.tipo == TQZTipoCampo::VarBytes)
            d.intTamanio = c.intLongitud;
        campos.append(d);
    }
    pDestino.AsignaCampos(campos);
    for (int k = 0; k < filas.size(); ++k) {
        pDestino.Append();
        for (int i = 0; i < columnas.size(); ++i) {
            const auto it = filas[k].constFind(columnas[i].ustAtributo);
            if (it == filas[k].constEnd())
                continue;
            const QVariant v = ValorXML(it.value(), columnas[i]);
            CompruebaLongitud(v, columnas[i].intLongitud, columnas[i].ustNombre, numeros[k]);
            pDestino.AsignaValor(i, v);
        }
    }
    pDestino.First();
}

bool EsXML(const QByteArray &pDatos)
{
    int i = 0;
    if (pDatos.startsWith("\xEF\xBB\xBF"))
        i = 3;
    else if (pDatos.startsWith("\xFF\xFE") || pDatos.startsWith("\xFE\xFF"))
        return true;
    while (i < pDatos.size() && QChar::isSpace(uchar(pDatos[i])))
        ++i;
    return i < pDatos.size() && pDatos[i] == '<';
}

} // namespace

void QZLeeRecordsetADO(const QByteArray &pDatos, TQZDataSet &pDestino)
{
    if (pDatos.startsWith(QByteArray("\x01\x07TG!", 5)))
        LeeTableGram(pDatos, pDestino);
    else if (EsXML(pDatos))
        LeeXML(pDatos, pDestino);
    else
        throw ErrorFormato();
}

void QZCargaRecordsetADO(const QString &pustRuta, TQZDataSet &pDestino)
{
    QFile f(pustRuta);
    if (!f.open(QIODevice::ReadOnly))
        throw EQZError(Tr("No se pudo leer el archivo %1: %2").arg(pustRuta, f.errorString()));
    try {
        QZLeeRecordsetADO(f.readAll(), pDestino);
    } catch (const EQZError &e) {
        throw EQZError(QStringLiteral("%1: %2").arg(pustRuta, e.Mensaje()));
    }
}
