#include "QZPruebasRecordsetADO.h"
#include <QFile>
#include <QXmlStreamWriter>
#include <QtEndian>
#include "QZDataSet.h"
#include "QZDateTime.h"
#include "QZError.h"
#include "QZRecordsetADO.h"

namespace {

class TEscritor
{
public:
    QByteArray b;
    void U8(quint8 v) { b.append(char(v)); }
    void U16(quint16 v)
    {
        char t[2];
        qToLittleEndian(v, t);
        b.append(t, 2);
    }
    void U32(quint32 v)
    {
        char t[4];
        qToLittleEndian(v, t);
        b.append(t, 4);
    }
    void U64(quint64 v)
    {
        char t[8];
        qToLittleEndian(v, t);
        b.append(t, 8);
    }
    void F64(double d)
    {
        quint64 v;
        memcpy(&v, &d, 8);
        U64(v);
    }
    void Texto(const QString &s)
    {
        U16(quint16(s.size()));
        for (QChar c : s)
            U16(c.unicode());
    }
    // A token whose USHORT size covers what follows it.
    void Bloque(quint8 pintToken, const QByteArray &pCuerpo)
    {
        U8(pintToken);
        U16(quint16(pCuerpo.size()));
        b.append(pCuerpo);
    }
};

quint16 TipoDB(TQZTipoCampo pTipo)
{
    switch (pTipo) {
    case TQZTipoCampo::Shortint: case TQZTipoCampo::Smallint: return QZDBType::I2;
    case TQZTipoCampo::Byte: return QZDBType::UI1;
    case TQZTipoCampo::Integer: case TQZTipoCampo::AutoInc: return QZDBType::I4;
    case TQZTipoCampo::Largeint: return QZDBType::I8;
    case TQZTipoCampo::Boolean: return QZDBType::BOOL;
    case TQZTipoCampo::Float: case TQZTipoCampo::Single: case TQZTipoCampo::Extended: return QZDBType::R8;
    case TQZTipoCampo::Currency: return QZDBType::CY;
    case TQZTipoCampo::DateTime: case TQZTipoCampo::TimeStamp: return QZDBType::DATE;
    case TQZTipoCampo::Date: return QZDBType::DBDATE;
    case TQZTipoCampo::String: case TQZTipoCampo::FixedChar: return QZDBType::STR;
    case TQZTipoCampo::Bytes: case TQZTipoCampo::VarBytes: case TQZTipoCampo::Blob: return QZDBType::BYTES;
    default: return QZDBType::WSTR;
    }
}

void ValorTG(TEscritor &e, quint16 pintTipo, const QVariant &v)
{
    switch (pintTipo) {
    case QZDBType::I2: e.U16(quint16(v.toInt())); break;
    case QZDBType::UI1: e.U8(quint8(v.toInt())); break;
    case QZDBType::I4: e.U32(quint32(v.toInt())); break;
    case QZDBType::I8: e.U64(quint64(v.toLongLong())); break;
    case QZDBType::BOOL: e.U16(v.toBool() ? 0xFFFF : 0); break;
    case QZDBType::R8: e.F64(v.toDouble()); break;
    case QZDBType::CY: e.U64(quint64(qRound64(v.toDouble() * 10000.0))); break;
    case QZDBType::DATE: e.F64(QDateTimeATDateTime(v.toDateTime())); break;
    case QZDBType::DBDATE: {
        const QDate d = v.toDate();
        e.U16(quint16(d.year()));
        e.U16(quint16(d.month()));
        e.U16(quint16(d.day()));
        break;
    }
    case QZDBType::STR: {
        const QByteArray t = v.toString().toLatin1();
        e.U32(quint32(t.size()));
        e.b.append(t);
        break;
    }
    case QZDBType::BYTES: {
        const QByteArray t = v.toByteArray();
        e.U32(quint32(t.size()));
        e.b.append(t);
        break;
    }
    default: {
        const QString t = v.toString();
        e.U32(quint32(t.size() * 2));
        for (QChar c : t)
            e.U16(c.unicode());
    }
    }
}

QByteArray TableGram(TQZDataSet &d)
{
    const TQZDefCampos &campos = d.Campos();
    TEscritor e;
    e.U8(0x01);
    e.U8(7);
    e.b.append("TG!");
    e.U8(1);
    e.U8(0);
    e.U8(0); // little endian
    e.U8(1); // unicode
    TEscritor h;
    h.b.append(QByteArray::fromHex("B692F23F04B2CF118D2300AA005FFE58"));
    h.U8(0x03);
    h.Texto({});
    h.Texto({});
    h.Texto({});
    h.U16(1);
    e.Bloque(0x02, h.b);
    TEscritor r;
    r.b.append(QByteArray(16, '\0'));
    r.U8(0);
    r.U8(0);
    r.U8(0);
    r.U16(quint16(campos.size()));
    r.U16(quint16(campos.size()));
    r.U16(0);
    r.U16(1);
    r.U16(0);
    r.U32(quint32(d.RecordCount()));
    e.Bloque(0x03, r.b);
    TEscritor t;
    t.U16(1);
    t.Texto(QStringLiteral("Conexion"));
    t.Texto(QStringLiteral("Conexion"));
    t.U16(1252);
    t.U16(quint16(campos.size()));
    t.U16(0);
    e.Bloque(0x05, t.b);
    // Column descriptors in reverse order: the reader orders them by ordinal.
    for (int i = campos.size() - 1; i >= 0; --i) {
        TEscritor c;
        c.U8(0x01);
        c.U8(0);
        c.U8(0);
        c.U16(quint16(i + 1));
        c.Texto(campos[i].ustNombre);
        c.U16(TipoDB(campos[i].tipo));
        c.U32(quint32(campos[i].intTamanio));
        c.U32(0);
        c.U32(0);
        c.U32(0);
        c.U8(1); // visible
        e.Bloque(0x06, c.b);
    }
    QList<int> orden;
    for (int i = campos.size() - 1; i >= 0; --i)
        orden.append(i);
    for (d.First(); !d.Eof(); d.Next()) {
        e.U8(0x07);
        QByteArray mapa((campos.size() + 7) / 8, '\0');
        for (int k = 0; k < orden.size(); ++k)
            if (!d.Valor(orden[k]).isNull())
                mapa[k / 8] = char(quint8(mapa[k / 8]) | (1u << (k % 8)));
        e.b.append(mapa);
        for (int k : orden)
            if (!d.Valor(k).isNull())
                ValorTG(e, TipoDB(campos[k].tipo), d.Valor(k));
    }
    e.U8(0x0F);
    return e.b;
}

QString TipoXML(TQZTipoCampo pTipo)
{
    switch (TipoDB(pTipo)) {
    case QZDBType::I2: return QStringLiteral("i2");
    case QZDBType::UI1: return QStringLiteral("ui1");
    case QZDBType::I4: return QStringLiteral("int");
    case QZDBType::I8: return QStringLiteral("i8");
    case QZDBType::BOOL: return QStringLiteral("boolean");
    case QZDBType::R8: return QStringLiteral("float");
    case QZDBType::CY: return QStringLiteral("number");
    case QZDBType::DATE: return QStringLiteral("dateTime");
    case QZDBType::DBDATE: return QStringLiteral("date");
    case QZDBType::BYTES: return QStringLiteral("bin.hex");
    default: return QStringLiteral("string");
    }
}

QString TextoXML(TQZTipoCampo pTipo, const QVariant &v)
{
    switch (TipoDB(pTipo)) {
    case QZDBType::BOOL: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QZDBType::DATE: return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QZDBType::DBDATE: return v.toDate().toString(Qt::ISODate);
    case QZDBType::BYTES: return QString::fromLatin1(v.toByteArray().toHex());
    case QZDBType::R8: case QZDBType::CY: return QString::number(v.toDouble(), 'g', 17);
    default: return v.toString();
    }
}

QByteArray XML(TQZDataSet &d)
{
    const TQZDefCampos &campos = d.Campos();
    QByteArray res;
    QXmlStreamWriter w(&res);
    w.writeStartElement(QStringLiteral("xml"));
    w.writeNamespace(QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"), QStringLiteral("s"));
    w.writeNamespace(QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"), QStringLiteral("dt"));
    w.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:rowset"), QStringLiteral("rs"));
    w.writeNamespace(QStringLiteral("#RowsetSchema"), QStringLiteral("z"));
    const QString s = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
    const QString dt = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
    const QString rs = QStringLiteral("urn:schemas-microsoft-com:rowset");
    w.writeStartElement(s, QStringLiteral("Schema"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    w.writeStartElement(s, QStringLiteral("ElementType"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    for (int i = 0; i < campos.size(); ++i) {
        w.writeStartElement(s, QStringLiteral("AttributeType"));
        // Names that are not XML names travel as "c<n>" with the real name beside.
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("c%1").arg(i));
        w.writeAttribute(rs, QStringLiteral("name"), campos[i].ustNombre);
        w.writeAttribute(rs, QStringLiteral("number"), QString::number(i + 1));
        w.writeStartElement(s, QStringLiteral("datatype"));
        w.writeAttribute(dt, QStringLiteral("type"), TipoXML(campos[i].tipo));
        if (campos[i].intTamanio > 0)
            w.writeAttribute(dt, QStringLiteral("maxLength"), QString::number(campos[i].intTamanio));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEmptyElement(s, QStringLiteral("extends"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(rs, QStringLiteral("data"));
    for (d.First(); !d.Eof(); d.Next()) {
        w.writeEmptyElement(QStringLiteral("#RowsetSchema"), QStringLiteral("row"));
        for (int i = 0; i < campos.size(); ++i)
            if (!d.Valor(i).isNull())
                w.writeAttribute(QStringLiteral("c%1").arg(i), TextoXML(campos[i].tipo, d.Valor(i)));
    }
    w.writeEndElement();
    w.writeEndElement();
    return res;
}

} // namespace

QByteArray RecordsetADO(TQZDataSet &pDatos, TFormaRecordset pForma)
{
    return pForma == TFormaRecordset::Binaria ? TableGram(pDatos) : XML(pDatos);
}

void EscribeRecordsetADO(const QString &pustRuta, TQZDataSet &pDatos, TFormaRecordset pForma)
{
    QFile f(pustRuta);
    if (!f.open(QIODevice::WriteOnly) || f.write(RecordsetADO(pDatos, pForma)) < 0)
        throw EQZError(QStringLiteral("No se pudo escribir %1").arg(pustRuta));
}

void EscribeArchivoAccesoADO(const QString &pustRuta, TFormaRecordset pForma, const QString &pustDescripcion,
                             int pintProveedorID, const QString &pustArchivoDB, const QString &pustCatalogoInicial,
                             const QString &pustUsuarioID, const QString &pustPasswordAdmin,
                             const QString &pustClaveUnicaDB)
{
    TQZDataSet d;
    d.AgregaCampo(QStringLiteral("Descripcion"), TQZTipoCampo::WideString, 200);
    d.AgregaCampo(QStringLiteral("ProveedorID"), TQZTipoCampo::Smallint);
    d.AgregaCampo(QStringLiteral("ArchivoDB"), TQZTipoCampo::WideString, 510);
    d.AgregaCampo(QStringLiteral("CatalogoInicial"), TQZTipoCampo::WideString, 100);
    d.AgregaCampo(QStringLiteral("Modelo"), TQZTipoCampo::String, 50);
    d.AgregaCampo(QStringLiteral("UsuarioID"), TQZTipoCampo::WideString, 100);
    d.AgregaCampo(QStringLiteral("PasswordAdmin"), TQZTipoCampo::WideString, 100);
    d.AgregaCampo(QStringLiteral("FechaReg"), TQZTipoCampo::DateTime);
    d.AgregaCampo(QStringLiteral("EstandarDB"), TQZTipoCampo::Boolean);
    d.AgregaCampo(QStringLiteral("ClaveUnicaDB"), TQZTipoCampo::WideString, 200);
    d.Append();
    d.AsignaValor(0, pustDescripcion);
    d.AsignaValor(1, pintProveedorID);
    d.AsignaValor(2, pustArchivoDB);
    d.AsignaValor(3, pustCatalogoInicial);
    d.AsignaValor(5, pustUsuarioID);
    d.AsignaValor(6, pustPasswordAdmin);
    d.AsignaValor(7, QDateTime(QDate(2009, 3, 5), QTime(12, 0)));
    d.AsignaValor(8, true);
    d.AsignaValor(9, pustClaveUnicaDB);
    EscribeRecordsetADO(pustRuta, d, pForma);
}
