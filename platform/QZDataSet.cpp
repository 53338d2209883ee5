#include "QZDataSet.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include "QZArchivoSeguro.h"
#include "QZError.h"
#include "QZWindows1252.h"

struct TQZDataSet::TFila
{
    QVariantList valores;
    std::vector<std::unique_ptr<TQZDataSet>> anidados;
};

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("TQZDataSet", pTexto); }

QVariant ComparaValor(const QVariant &v, bool pbolSinMayusculas)
{
    if (pbolSinMayusculas && v.typeId() == QMetaType::QString)
        return v.toString().toUpper();
    return v;
}

// Null first, then by value; numbers compare as numbers.
int Compara(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    if (o == QPartialOrdering::Equivalent)
        return 0;
    return QString::compare(a.toString(), b.toString());
}

bool Iguales(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return Compara(a, b) == 0;
}

QByteArray Iconv(const QByteArray &pDatos, const char *pDestino, const char *pOrigen, bool pbolReemplaza)
{
    iconv_t cd = iconv_open(pDestino, pOrigen);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw EQZError(Tr("La página de códigos %1 no está disponible.").arg(QString::fromLatin1(pOrigen) + u'/' + QString::fromLatin1(pDestino)));
    QByteArray entrada = pDatos;
    QByteArray salida;
    char *in = entrada.data();
    size_t nin = size_t(entrada.size());
    char buf[1024];
    while (nin > 0) {
        char *out = buf;
        size_t nout = sizeof buf;
        const size_t r = iconv(cd, &in, &nin, &out, &nout);
        salida.append(buf, int(out - buf));
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            if (pbolReemplaza && (errno == EILSEQ || errno == EINVAL)) {
                salida.append("\xEF\xBF\xBD");
                ++in;
                --nin;
                continue;
            }
            iconv_close(cd);
            throw EQZError(QString());
        }
    }
    iconv_close(cd);
    return salida;
}

// Packet constants.
constexpr quint32 MAGIA = 0xBDE01996u;
constexpr quint32 MASCARA_TAMANIO = 0x0000FFFFu;
constexpr quint32 F_VARIABLE = 0x00400000u;
constexpr quint32 F_ARREGLO = 0x00800000u;
constexpr quint32 F_PSEUDO = 0x01000000u;
constexpr quint32 F_ARREGLO_COMP = 0x02000000u;
constexpr quint32 F_ANIDADO = 0x04000000u;
constexpr quint32 DIFERIDO = 0x80000000u;
constexpr qint64 MS_DIA = 86400000;
constexpr qint64 JD_ORDINAL = 1721425; // Julian day of 0000-12-31: ordinal 1 is 0001-01-01
constexpr quint8 EST_VISIBLE_NO = 0x01 | 0x02 | 0x20;
constexpr int BCD_BYTES = 18;
// Limits against damaged or hostile packets: nested levels, and row slots of one
// level (arrays multiply them; real tables have a few hundred at most).
constexpr int MAX_NIVELES = 32;
constexpr qsizetype MAX_RANURAS = 4096;
// Dates from 0001-01-01 (day 1) to 9999-12-31.
constexpr qint64 DIA_MAXIMO = 3652059;

int Base(quint32 t) { return int((t >> 16) & 0x3F); }

class TLector
{
public:
    explicit TLector(const QByteArray &d) : FDatos(d) {}
    const char *Toma(qsizetype n)
    {
        if (n < 0 || FPos + n > FDatos.size())
            throw EQZError(Tr("El archivo termina antes de tiempo (posición %1).").arg(FPos));
        const char *p = FDatos.constData() + FPos;
        FPos += n;
        return p;
    }
    QByteArray Bytes(qsizetype n) { const char *p = Toma(n); return QByteArray(p, n); }
    quint64 U(int n)
    {
        const auto *p = reinterpret_cast<const uchar *>(Toma(n));
        quint64 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | p[i];
        return v;
    }
    qint64 I(int n)
    {
        const quint64 v = U(n);
        if (n == 8)
            return qint64(v);
        const quint64 signo = quint64(1) << (n * 8 - 1);
        return (v & signo) ? qint64(v) - qint64(signo << 1) : qint64(v);
    }
    double F64()
    {
        const quint64 v = U(8);
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }
    qsizetype Pos() const { return FPos; }
    qsizetype Tamanio() const { return FDatos.size(); }

private:
    const QByteArray &FDatos;
    qsizetype FPos = 0;
};

void EscribeU(QByteArray &o, quint64 v, int n)
{
    for (int i = 0; i < n; ++i) {
        o.append(char(v & 0xFF));
        v >>= 8;
    }
}

void EscribeF64(QByteArray &o, double d)
{
    quint64 v;
    std::memcpy(&v, &d, 8);
    EscribeU(o, v, 8);
}

quint64 PropEntero(const TQZPropiedad &p)
{
    quint64 v = 0;
    for (int i = std::min<int>(int(p.valor.size()), 8) - 1; i >= 0; --i)
        v = (v << 8) | uchar(p.valor[i]);
    return v;
}

QString PropTexto(const TQZPropiedad &p)
{
    QByteArray v = p.valor;
    while (v.endsWith('\0'))
        v.chop(1);
    return QString::fromLatin1(v);
}

double DecodificaExtendido(const char *b)
{
    quint64 mant = 0;
    for (int i = 7; i >= 0; --i)
        mant = (mant << 8) | uchar(b[i]);
    const int se = uchar(b[8]) | (uchar(b[9]) << 8);
    const int e = se & 0x7FFF;
    if (e == 0 && mant == 0)
        return 0.0;
    const double v = std::ldexp(double(mant), e - 16383 - 63);
    return (se & 0x8000) ? -v : v;
}

void CodificaExtendido(QByteArray &o, double d)
{
    quint64 mant = 0;
    int se = 0;
    if (d != 0.0 && std::isfinite(d)) {
        int e;
        const double m = std::frexp(std::fabs(d), &e); // 0.5 <= m < 1
        mant = quint64(std::ldexp(m, 64));
        se = (e - 1 + 16383) & 0x7FFF;
        if (d < 0)
            se |= 0x8000;
    }
    EscribeU(o, mant, 8);
    EscribeU(o, quint64(se), 2);
}

QString DecodificaBCD(const char *b)
{
    const int prec = uchar(b[0]);
    const int signo = uchar(b[1]);
    const int lugares = signo & 0x3F;
    QString digitos;
    for (int i = 0; i < prec; ++i) {
        const int idx = 2 + i / 2;
        const int byte = idx < BCD_BYTES ? uchar(b[idx]) : 0;
        digitos += QChar(u'0' + ((i % 2 == 0) ? (byte >> 4) : (byte & 0x0F)));
    }
    if (digitos.isEmpty())
        return QStringLiteral("0");
    QString ent = digitos.left(std::max(0, prec - lugares));
    const QString frac = digitos.mid(std::max(0, prec - lugares));
    while (ent.startsWith(u'0'))
        ent.remove(0, 1);
    if (ent.isEmpty())
        ent = QStringLiteral("0");
    QString s = ent;
    if (!frac.isEmpty())
        s += u'.' + frac;
    return ((signo & 0x80) ? QStringLiteral("-") : QString()) + s;
}

void CodificaBCD(QByteArray &o, const QString &pustValor, int pintEscala, const QString &pustCampo)
{
    QString t = pustValor.trimmed();
    bool neg = false;
    if (t.startsWith(u'-')) {
        neg = true;
        t.remove(0, 1);
    }
    const qsizetype punto = t.indexOf(u'.');
    QString ent = punto < 0 ? t : t.left(punto);
    QString frac = punto < 0 ? QString() : t.mid(punto + 1);
    while (ent.size() > 1 && ent.startsWith(u'0'))
        ent.remove(0, 1);
    if (ent.isEmpty())
        ent = QStringLiteral("0");
    const int lugares = std::max<int>(pintEscala, int(frac.size()));
    frac = frac.leftJustified(lugares, u'0');
    const QString digitos = ent + frac;
    bool ok = !digitos.isEmpty() && digitos.size() <= 32 && lugares <= 63;
    for (const QChar c : digitos)
        ok = ok && c.isDigit();
    if (!ok)
        throw EQZError(Tr("El valor «%1» del campo %2 no es un número decimal válido.").arg(pustValor, pustCampo));
    QByteArray b(BCD_BYTES, '\0');
    b[0] = char(digitos.size());
    b[1] = char((neg ? 0x80 : 0) | lugares);
    for (int i = 0; i < digitos.size(); ++i) {
        const int n = digitos[i].digitValue();
        char &c = b[2 + i / 2];
        c = char(uchar(c) | ((i % 2 == 0) ? (n << 4) : n));
    }
    o.append(b);
}

QDateTime DeMilisegundos(double ms)
{
    const qint64 total = qint64(std::llround(ms));
    const qint64 dias = total / MS_DIA;
    const qint64 resto = total % MS_DIA;
    return QDateTime(QDate::fromJulianDay(dias + JD_ORDINAL), QTime::fromMSecsSinceStartOfDay(int(resto)));
}

double AMilisegundos(const QDateTime &dt)
{
    return double((dt.date().toJulianDay() - JD_ORDINAL) * MS_DIA + dt.time().msecsSinceStartOfDay());
}

QString SubtipoDe(TQZTipoCampo t)
{
    switch (t) {
    case TQZTipoCampo::Currency: return QStringLiteral("Money");
    case TQZTipoCampo::AutoInc: return QStringLiteral("Autoinc");
    case TQZTipoCampo::Memo: return QStringLiteral("Text");
    case TQZTipoCampo::WideMemo: return QStringLiteral("WideText");
    case TQZTipoCampo::Blob: return QStringLiteral("Binary");
    case TQZTipoCampo::FixedChar: return QStringLiteral("FixedChar");
    default: return {};
    }
}

int BytesDe(TQZTipoCampo t)
{
    switch (t) {
    case TQZTipoCampo::Boolean: return 2;
    case TQZTipoCampo::Extended: return 10;
    default: return 0;
    }
}

// Windows-1252 goes through the one codec of the project, so that reading and
// writing follow the same rule.
bool EsWindows1252(const QByteArray &pCodigo)
{
    const QByteArray c = pCodigo.toUpper();
    return c == "CP1252" || c == "WINDOWS-1252";
}
} // namespace

QByteArray QZCodificaTexto(const QString &pustTexto, const QByteArray &pCodigo)
{
    // The text itself stays out of the message: it may be a secret.
    const auto error = [&] {
        return EQZError(Tr("Un texto tiene caracteres que la página de códigos %1 no admite.").arg(QString::fromLatin1(pCodigo)));
    };
    if (EsWindows1252(pCodigo)) {
        bool completo = false;
        const QByteArray b = AWindows1252(pustTexto, &completo);
        if (!completo)
            throw error();
        return b;
    }
    try {
        return Iconv(pustTexto.toUtf8(), pCodigo.constData(), "UTF-8", false);
    } catch (const EQZError &e) {
        if (!e.Mensaje().isEmpty())
            throw;
        throw error();
    }
}

QString QZDecodificaTexto(const QByteArray &pDatos, const QByteArray &pCodigo)
{
    if (EsWindows1252(pCodigo))
        return DeWindows1252(pDatos);
    return QString::fromUtf8(Iconv(pDatos, "UTF-8", pCodigo.constData(), true));
}

// ---------------------------------------------------------------------------
// Structure, rows and cursor

TQZDataSet::TQZDataSet() = default;
TQZDataSet::~TQZDataSet() = default;

TQZDataSet::TQZDataSet(const TQZDataSet &pOtro) { *this = pOtro; }

TQZDataSet &TQZDataSet::operator=(const TQZDataSet &pOtro)
{
    if (this == &pOtro)
        return *this;
    FCampos = pOtro.FCampos;
    FPropiedades = pOtro.FPropiedades;
    FFilas.clear();
    for (const auto &f : pOtro.FFilas) {
        auto n = std::make_shared<TFila>();
        n->valores = f->valores;
        for (const auto &a : f->anidados)
            n->anidados.push_back(a ? std::make_unique<TQZDataSet>(*a) : nullptr);
        FFilas.push_back(n);
    }
    FustIndice = pOtro.FustIndice;
    FFiltro = pOtro.FFiltro;
    FbolVistaValida = false;
    FActual = nullptr;
    First();
    return *this;
}

TQZDefCampo &TQZDataSet::AgregaCampo(const QString &pustNombre, TQZTipoCampo pTipo, int pintTamanio)
{
    TQZDefCampo c;
    c.ustNombre = pustNombre;
    c.tipo = pTipo;
    c.intTamanio = pintTamanio;
    c.ustSubtipo = SubtipoDe(pTipo);
    c.intBytes = BytesDe(pTipo);
    if (pTipo == TQZTipoCampo::AutoInc)
        c.intAtributos = 0x0002;
    if (pTipo == TQZTipoCampo::DataSet)
        c.anidados = std::make_shared<TQZDefCampos>();
    FCampos.append(c);
    EmptyDataSet();
    return FCampos.last();
}

TQZDefCampo &TQZDataSet::AgregaAnidado(const QString &pustNombre, const TQZDefCampos &pCampos)
{
    TQZDefCampo &c = AgregaCampo(pustNombre, TQZTipoCampo::DataSet);
    *c.anidados = pCampos;
    return c;
}

void TQZDataSet::AsignaCampos(const TQZDefCampos &pCampos)
{
    FCampos = pCampos;
    EmptyDataSet();
}

int TQZDataSet::IndiceCampo(const QString &pustNombre) const
{
    for (int i = 0; i < FCampos.size(); ++i)
        if (FCampos[i].ustNombre.compare(pustNombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TQZDataSet::IndiceCampoExiste(const QString &pustNombre) const
{
    const int i = IndiceCampo(pustNombre);
    if (i < 0)
        throw EQZError(Tr("No existe el campo %1.").arg(pustNombre));
    return i;
}

void TQZDataSet::Reconstruye() const
{
    if (FbolVistaValida)
        return;
    FVista.clear();
    for (const auto &f : FFilas) {
        if (FFiltro) {
            // The filter reads the row through the cursor.
            TFila *act = FActual;
            FActual = f.get();
            FbolEnFiltro = true;
            bool pasa = false;
            try {
                pasa = FFiltro(*this);
            } catch (...) {
                FbolEnFiltro = false;
                FActual = act;
                throw;
            }
            FbolEnFiltro = false;
            FActual = act;
            if (!pasa)
                continue;
        }
        FVista.push_back(f.get());
    }
    if (!FustIndice.isEmpty()) {
        QList<int> campos;
        for (const QString &n : FustIndice.split(u';', Qt::SkipEmptyParts))
            campos.append(IndiceCampoExiste(n.trimmed()));
        std::stable_sort(FVista.begin(), FVista.end(), [&](const TFila *a, const TFila *b) {
            for (int c : campos) {
                const int r = Compara(a->valores[c], b->valores[c]);
                if (r != 0)
                    return r < 0;
            }
            return false;
        });
    }
    FbolVistaValida = true;
    const auto it = std::find(FVista.begin(), FVista.end(), FActual);
    if (it == FVista.end()) {
        FintPos = FVista.empty() ? -1 : 0;
        FActual = FVista.empty() ? nullptr : FVista[0];
    } else {
        FintPos = int(it - FVista.begin());
    }
}

int TQZDataSet::RecordCount() const
{
    Reconstruye();
    return int(FVista.size());
}

void TQZDataSet::First()
{
    Reconstruye();
    FintPos = FVista.empty() ? -1 : 0;
    FActual = FVista.empty() ? nullptr : FVista[0];
    FbolEof = FbolBof = true;
    if (!FVista.empty())
        FbolEof = false;
}

void TQZDataSet::Next()
{
    Reconstruye();
    FbolBof = false;
    if (FintPos + 1 < int(FVista.size())) {
        ++FintPos;
        FActual = FVista[FintPos];
    } else {
        FbolEof = true;
    }
}

void TQZDataSet::Prior()
{
    Reconstruye();
    FbolEof = false;
    if (FintPos > 0) {
        --FintPos;
        FActual = FVista[FintPos];
    } else {
        FbolBof = true;
    }
}

void TQZDataSet::Last()
{
    Reconstruye();
    FintPos = int(FVista.size()) - 1;
    FActual = FVista.empty() ? nullptr : FVista.back();
    FbolEof = true;
    FbolBof = FVista.empty();
    if (!FVista.empty())
        FbolEof = false;
}

bool TQZDataSet::Eof() const
{
    Reconstruye();
    return FbolEof || FVista.empty();
}

bool TQZDataSet::Bof() const
{
    Reconstruye();
    return FbolBof || FVista.empty();
}

int TQZDataSet::RecNo() const
{
    Reconstruye();
    return FActual ? FintPos + 1 : 0;
}

void TQZDataSet::AsignaRecNo(int pintRecNo)
{
    Reconstruye();
    if (pintRecNo < 1 || pintRecNo > int(FVista.size()))
        throw EQZError(Tr("No existe el registro %1.").arg(pintRecNo));
    FintPos = pintRecNo - 1;
    FActual = FVista[FintPos];
    FbolEof = FbolBof = false;
}

TQZDataSet::TFila &TQZDataSet::FilaActual() const
{
    if (FbolEnFiltro)
        return *FActual;
    Reconstruye();
    if (!FActual)
        throw EQZError(Tr("El conjunto de datos no tiene un registro actual."));
    return *FActual;
}

void TQZDataSet::ValidaCampo(int pintCampo) const
{
    if (pintCampo < 0 || pintCampo >= FCampos.size())
        throw EQZError(Tr("No existe el campo número %1.").arg(pintCampo));
}

QVariant TQZDataSet::Valor(int pintCampo) const
{
    ValidaCampo(pintCampo);
    return FilaActual().valores.value(pintCampo);
}

QVariant TQZDataSet::Valor(const QString &pustCampo) const { return Valor(IndiceCampoExiste(pustCampo)); }

QVariant TQZDataSet::ValorEn(int pintRecNo, int pintCampo) const
{
    ValidaCampo(pintCampo);
    Reconstruye();
    if (pintRecNo < 1 || pintRecNo > int(FVista.size()))
        throw EQZError(Tr("No existe el registro %1.").arg(pintRecNo));
    return FVista[size_t(pintRecNo - 1)]->valores.value(pintCampo);
}

QVariant TQZDataSet::ValorEn(int pintRecNo, const QString &pustCampo) const
{
    return ValorEn(pintRecNo, IndiceCampoExiste(pustCampo));
}

void TQZDataSet::AsignaValor(int pintCampo, const QVariant &pValor)
{
    ValidaCampo(pintCampo);
    if (FCampos[pintCampo].tipo == TQZTipoCampo::DataSet)
        throw EQZError(Tr("El campo %1 es un conjunto de datos anidado.").arg(FCampos[pintCampo].ustNombre));
    FilaActual().valores[pintCampo] = pValor;
    if (!FustIndice.isEmpty() || FFiltro)
        FbolVistaValida = false;
}

void TQZDataSet::AsignaValor(const QString &pustCampo, const QVariant &pValor)
{
    AsignaValor(IndiceCampoExiste(pustCampo), pValor);
}

TQZDataSet *TQZDataSet::Anidado(int pintCampo)
{
    ValidaCampo(pintCampo);
    const TQZDefCampo &c = FCampos[pintCampo];
    if (c.tipo != TQZTipoCampo::DataSet)
        throw EQZError(Tr("El campo %1 no es un conjunto de datos anidado.").arg(c.ustNombre));
    TFila &f = FilaActual();
    auto &a = f.anidados[size_t(pintCampo)];
    if (!a) {
        a = std::make_unique<TQZDataSet>();
        a->AsignaCampos(*c.anidados);
    }
    return a.get();
}

TQZDataSet *TQZDataSet::Anidado(const QString &pustCampo) { return Anidado(IndiceCampoExiste(pustCampo)); }

void TQZDataSet::Append()
{
    auto f = std::make_shared<TFila>();
    f->valores.resize(FCampos.size());
    f->anidados.resize(size_t(FCampos.size()));
    FFilas.push_back(f);
    FActual = f.get();
    FbolEof = FbolBof = false;
    // Without index or filter the view is the storage order: the row goes at its end
    // (rebuilding the view for every row made filling a dataset quadratic).
    if (FbolVistaValida && FustIndice.isEmpty() && !FFiltro) {
        FVista.push_back(f.get());
        FintPos = int(FVista.size()) - 1;
        return;
    }
    FbolVistaValida = false;
    // A new row stays current even when the filter would hide it.
    Reconstruye();
    if (std::find(FVista.begin(), FVista.end(), f.get()) == FVista.end()) {
        FVista.push_back(f.get());
        FintPos = int(FVista.size()) - 1;
    }
    FActual = f.get();
    FbolEof = FbolBof = false;
}

void TQZDataSet::Delete()
{
    TFila &f = FilaActual();
    const int pos = FintPos;
    FFilas.erase(std::find_if(FFilas.begin(), FFilas.end(), [&](const auto &p) { return p.get() == &f; }));
    FbolVistaValida = false;
    FActual = nullptr;
    Reconstruye();
    if (!FVista.empty()) {
        FintPos = std::min(pos, int(FVista.size()) - 1);
        FActual = FVista[FintPos];
    }
    FbolEof = FVista.empty() || pos >= int(FVista.size());
    FbolBof = FVista.empty();
}

void TQZDataSet::EmptyDataSet()
{
    FFilas.clear();
    FbolVistaValida = false;
    FActual = nullptr;
    First();
}

void TQZDataSet::AsignaIndexFieldNames(const QString &pustCampos)
{
    FustIndice = pustCampos;
    FbolVistaValida = false;
    First();
}

void TQZDataSet::AsignaFiltro(TFiltro pFiltro)
{
    FFiltro = std::move(pFiltro);
    FbolVistaValida = false;
    First();
}

bool TQZDataSet::Locate(const QString &pustCampos, const QVariantList &pValores, bool pbolSinMayusculas)
{
    QList<int> campos;
    for (const QString &n : pustCampos.split(u';', Qt::SkipEmptyParts))
        campos.append(IndiceCampoExiste(n.trimmed()));
    if (campos.size() != pValores.size())
        throw EQZError(Tr("Locate: %1 campos y %2 valores.").arg(campos.size()).arg(pValores.size()));
    Reconstruye();
    for (int i = 0; i < int(FVista.size()); ++i) {
        bool ok = true;
        for (int k = 0; k < campos.size() && ok; ++k)
            ok = Iguales(ComparaValor(FVista[i]->valores[campos[k]], pbolSinMayusculas),
                         ComparaValor(pValores[k], pbolSinMayusculas));
        if (ok) {
            FintPos = i;
            FActual = FVista[i];
            FbolEof = FbolBof = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Binary data packet

class TQZPaquete
{
public:
    explicit TQZPaquete(const QByteArray &pCodigo) : FCodigo(pCodigo) {}

    void Lee(TQZDataSet &pDestino, const QByteArray &pDatos)
    {
        TLector r(pDatos);
        if (pDatos.size() < 24 || quint32(r.U(4)) != MAGIA)
            throw EQZError(Tr("El archivo no es un paquete de datos."));
        const int mayor = int(r.U(2));
        const int menor = int(r.U(2));
        if (mayor > 3 || menor > 3)
            throw EQZError(Tr("Versión de paquete de datos no admitida (%1.%2).").arg(mayor).arg(menor));
        const quint32 encabezado = quint32(r.U(4));
        const int columnas = int(r.U(2));
        const quint32 filas = quint32(r.U(4));
        const quint32 banderas = quint32(r.U(4));
        const int inicioDatos = int(r.U(2));
        if (!(banderas & 1) || encabezado < 24)
            throw EQZError(Tr("El paquete de datos no trae su estructura."));
        r.Toma(qsizetype(encabezado) - r.Pos());
        TQZDataSet ds;
        LeeNivel(r, ds, columnas, 0);
        if ((banderas & 2) && inicioDatos != r.Pos())
            throw EQZError(Tr("El paquete de datos es inconsistente (inicio de registros %1, fin de estructura %2).")
                               .arg(inicioDatos).arg(r.Pos()));
        std::vector<TFilaLeida> leidas;
        LeeFilas(r, ds, filas, leidas);
        if (r.Pos() != r.Tamanio())
            throw EQZError(Tr("El paquete de datos tiene %1 bytes de más.").arg(r.Tamanio() - r.Pos()));
        AplicaBitacora(ds, leidas);
        pDestino = ds;
    }

    QByteArray Escribe(const TQZDataSet &ds)
    {
        QByteArray meta;
        const int columnas = EscribeNivel(meta, ds.FCampos, ds.FPropiedades);
        FbolVersion2 = FbolVersion2 || UsaTiposNuevos(ds.FCampos);
        QByteArray filas;
        for (const auto &f : ds.FFilas)
            EscribeFila(filas, ds.FCampos, *f);
        QByteArray o;
        EscribeU(o, MAGIA, 4);
        EscribeU(o, FbolVersion2 ? 2 : 1, 2);
        EscribeU(o, 0, 2);
        EscribeU(o, 24, 4);
        EscribeU(o, quint64(columnas), 2);
        EscribeU(o, quint64(ds.FFilas.size()), 4);
        const qsizetype inicio = 24 + meta.size();
        EscribeU(o, inicio <= 0xFFFF ? 3 : 1, 4);
        EscribeU(o, inicio <= 0xFFFF ? quint64(inicio) : 0, 2);
        return o + meta + filas;
    }

private:
    struct TFilaLeida
    {
        quint8 estado = 0;
        std::shared_ptr<TQZDataSet::TFila> fila;
        QList<bool> sinCambio;
    };

    QString Texto(const QByteArray &b) const
    {
        QByteArray t = b;
        while (t.endsWith('\0'))
            t.chop(1);
        return QZDecodificaTexto(t, FCodigo);
    }

    QList<TQZPropiedad> LeePropiedades(TLector &r)
    {
        QList<TQZPropiedad> props;
        const int n = int(r.U(2));
        for (int i = 0; i < n; ++i) {
            TQZPropiedad p;
            const int ln = int(r.U(1));
            if (ln == 0)
                throw EQZError(Tr("Propiedad sin nombre en la posición %1.").arg(r.Pos()));
            p.nombre = r.Bytes(ln);
            p.intTipo = quint32(r.U(4));
            const qsizetype ini = r.Pos();
            const int tam = int(p.intTipo & MASCARA_TAMANIO);
            if (p.intTipo & F_ARREGLO) {
                const quint64 cuenta = r.U(4);
                r.Toma(qsizetype(cuenta) * tam);
            } else if (p.intTipo & F_VARIABLE) {
                if (tam != 1 && tam != 2 && tam != 4)
                    throw EQZError(Tr("Prefijo de longitud %1 no válido.").arg(tam));
                r.Toma(qsizetype(r.U(tam)));
            } else {
                r.Toma(tam);
            }
            p.valor = QByteArray(r.Toma(0) - (r.Pos() - ini), r.Pos() - ini);
            props.append(p);
        }
        return props;
    }

    static QByteArray ValorPropiedad(const TQZPropiedad &p)
    {
        // The payload of a varying property without its length prefix.
        if ((p.intTipo & F_VARIABLE) && !(p.intTipo & F_ARREGLO))
            return p.valor.mid(p.intTipo & MASCARA_TAMANIO);
        return p.valor;
    }

    TQZDefCampo LeeDescriptor(TLector &r)
    {
        TQZDefCampo c;
        const int ln = int(r.U(1));
        if (ln == 0)
            throw EQZError(Tr("Campo sin nombre en la posición %1.").arg(r.Pos()));
        c.ustNombre = QString::fromLatin1(r.Bytes(ln));
        const quint32 t = quint32(r.U(4));
        c.intAtributos = quint16(r.U(2));
        const int base = Base(t);
        const int tam = int(t & MASCARA_TAMANIO);
        const bool variable = t & F_VARIABLE;
        for (const TQZPropiedad &p : LeePropiedades(r)) {
            TQZPropiedad v = p;
            v.valor = ValorPropiedad(p);
            if (p.nombre == "WIDTH" && !(p.intTipo & F_ARREGLO))
                c.intTamanio = int(PropEntero(v));
            else if (p.nombre == "DECIMALS" && !(p.intTipo & F_ARREGLO))
                c.intEscala = int(PropEntero(v));
            else if (p.nombre == "SUBTYPE")
                c.ustSubtipo = PropTexto(v);
            else
                c.propiedades.append(p);
        }
        using T = TQZTipoCampo;
        auto error = [&] { return EQZError(Tr("Tipo de campo no admitido en %1 (0x%2).").arg(c.ustNombre).arg(t, 8, 16, QChar(u'0'))); };
        c.intBytes = tam;
        switch (base) {
        case 1:
            if (tam == 1) c.tipo = T::Shortint;
            else if (tam == 2) c.tipo = T::Smallint;
            else if (tam == 4) c.tipo = c.ustSubtipo == QLatin1String("Autoinc") ? T::AutoInc : T::Integer;
            else if (tam == 8) c.tipo = T::Largeint;
            else throw error();
            break;
        case 2:
            if (tam == 1) c.tipo = T::Byte;
            else if (tam == 2) c.tipo = T::Word;
            else if (tam == 4) c.tipo = T::LongWord;
            else if (tam == 8) c.tipo = T::LargeUint;
            else throw error();
            break;
        case 3:
            if (tam != 1 && tam != 2 && tam != 4) throw error();
            c.tipo = T::Boolean;
            break;
        case 4:
            if (tam == 8) c.tipo = c.ustSubtipo == QLatin1String("Money") ? T::Currency : T::Float;
            else if (tam == 10) c.tipo = T::Extended;
            else throw error();
            break;
        case 5: case 18:
            c.tipo = base == 5 ? T::BCD : T::FMTBcd;
            c.intPrecision = c.intTamanio;
            c.intTamanio = 0;
            break;
        case 6: c.tipo = T::Date; break;
        case 7: c.tipo = T::Time; break;
        case 8: c.tipo = T::DateTime; break;
        case 17: c.tipo = T::TimeStamp; break;
        case 36: c.tipo = T::TimeStampOffset; break;
        case 27: c.tipo = T::Single; break;
        case 9: case 10:
            c.tipo = base == 10 ? T::WideString : (c.ustSubtipo == QLatin1String("FixedChar") ? T::FixedChar : T::String);
            if (!variable) {
                c.bolLongFija = true;
                c.intTamanio = tam;
            } else if (tam != 1 && tam != 2 && tam != 4) {
                throw error();
            }
            break;
        case 11:
            if (!variable) {
                c.tipo = T::Bytes;
                c.intTamanio = tam;
            } else if (tam == 4) {
                c.tipo = c.ustSubtipo == QLatin1String("Text") ? T::Memo
                       : c.ustSubtipo == QLatin1String("WideText") ? T::WideMemo : T::Blob;
            } else if (tam == 1 || tam == 2) {
                c.tipo = T::VarBytes;
            } else {
                throw error();
            }
            break;
        case 12: c.tipo = T::ADT; c.intHijos = tam; break;
        case 13: c.tipo = T::Array; c.intHijos = tam; break;
        case 14: c.tipo = T::DataSet; c.anidados = std::make_shared<TQZDefCampos>(); break;
        default:
            throw error();
        }
        return c;
    }

    // Reads a level whose subtree holds pintTotal descriptors.
    void LeeNivel(TLector &r, TQZDataSet &ds, int pintTotal, int pintNivel)
    {
        if (pintNivel > MAX_NIVELES)
            throw EQZError(Tr("El paquete de datos anida más de %1 niveles.").arg(MAX_NIVELES));
        TQZDefCampos crudos;
        int resto = pintTotal;
        while (resto > 0) {
            TQZDefCampo c = LeeDescriptor(r);
            --resto;
            if (c.tipo == TQZTipoCampo::DataSet) {
                const int k = c.intBytes;
                if (k > resto)
                    throw EQZError(Tr("El número de campos del conjunto anidado %1 no cuadra.").arg(c.ustNombre));
                TQZDataSet hijo;
                LeeNivel(r, hijo, k, pintNivel + 1);
                *c.anidados = hijo.FCampos;
                c.propiedades += MarcaNivel(hijo.FPropiedades);
                resto -= k;
            }
            crudos.append(c);
        }
        int i = 0;
        while (i < crudos.size()) {
            ds.FCampos += Expande(crudos, i, 0);
            if (ds.FCampos.size() > MAX_RANURAS)
                throw DemasiadasRanuras();
        }
        ds.FPropiedades = LeePropiedades(r);
    }

    // Dataset properties of a nested level travel with its field, marked by a
    // leading NUL in the name (no real property name starts with one).
    static QList<TQZPropiedad> MarcaNivel(QList<TQZPropiedad> props)
    {
        for (auto &p : props)
            p.nombre.prepend('\0');
        return props;
    }

    static EQZError DemasiadasRanuras()
    {
        return EQZError(Tr("El paquete de datos tiene más de %1 valores por registro en un nivel.").arg(MAX_RANURAS));
    }

    // The row slots of one descriptor: an ADT is followed by its children, an
    // array by one element descriptor that stands for every element. The slots
    // are counted before they are made.
    TQZDefCampos Expande(const TQZDefCampos &crudos, int &i, int profundidad)
    {
        if (i >= crudos.size() || profundidad > MAX_NIVELES)
            throw EQZError(Tr("La estructura de un campo compuesto está incompleta."));
        const TQZDefCampo c = crudos[i++];
        TQZDefCampos out{c};
        if (c.tipo == TQZTipoCampo::ADT) {
            for (int h = 0; h < c.intHijos; ++h) {
                out += Expande(crudos, i, profundidad + 1);
                if (out.size() > MAX_RANURAS)
                    throw DemasiadasRanuras();
            }
        } else if (c.tipo == TQZTipoCampo::Array) {
            const TQZDefCampos elem = Expande(crudos, i, profundidad + 1);
            if (qint64(elem.size()) * c.intHijos + 1 > MAX_RANURAS)
                throw DemasiadasRanuras();
            for (int e = 0; e < c.intHijos; ++e) {
                for (TQZDefCampo x : elem) {
                    if (e > 0) {
                        x.bolCopiaElemento = true;
                        x.ustNombre += QStringLiteral("[%1]").arg(e);
                    }
                    out.append(x);
                }
            }
        }
        return out;
    }

    static bool EsPseudo(const TQZDefCampo &c) { return c.tipo == TQZTipoCampo::ADT || c.tipo == TQZTipoCampo::Array; }

    static EQZError FueraDeRango(const TQZDefCampo &c)
    {
        return EQZError(Tr("El paquete de datos está dañado: el campo %1 tiene una fecha u hora fuera de rango.").arg(c.ustNombre));
    }

    static EQZError ExcedeAncho(const TQZDefCampo &c)
    {
        return EQZError(Tr("El paquete de datos está dañado: un valor del campo %1 excede su longitud (%2).")
                            .arg(c.ustNombre).arg(c.intTamanio));
    }

    QVariant LeeValor(TLector &r, const TQZDefCampo &c)
    {
        using T = TQZTipoCampo;
        switch (c.tipo) {
        case T::Shortint: return r.I(1);
        case T::Smallint: return r.I(2);
        case T::Integer: case T::AutoInc: return r.I(4);
        case T::Largeint: return r.I(8);
        case T::Byte: return qint64(r.U(1));
        case T::Word: return qint64(r.U(2));
        case T::LongWord: return qint64(r.U(4));
        case T::LargeUint: return QVariant::fromValue(quint64(r.U(8)));
        case T::Boolean: return r.U(c.intBytes) != 0;
        case T::Float: case T::Currency: return r.F64();
        case T::Extended: return DecodificaExtendido(r.Toma(10));
        case T::Single: {
            const quint32 v = quint32(r.U(4));
            r.Toma(4);
            float f;
            std::memcpy(&f, &v, 4);
            return double(f);
        }
        case T::BCD: case T::FMTBcd: return DecodificaBCD(r.Toma(BCD_BYTES));
        case T::Date: {
            const qint64 dia = r.I(4);
            if (dia < 1 || dia > DIA_MAXIMO)
                throw FueraDeRango(c);
            return QDate::fromJulianDay(dia + JD_ORDINAL);
        }
        case T::Time: {
            const qint64 ms = r.I(4);
            if (ms < 0 || ms >= MS_DIA)
                throw FueraDeRango(c);
            return QTime::fromMSecsSinceStartOfDay(int(ms));
        }
        case T::DateTime: {
            // Checked as it will be stored: whole milliseconds (NaN fails every comparison).
            const double ms = std::round(r.F64());
            if (!(ms >= double(MS_DIA) && ms < double((DIA_MAXIMO + 1) * MS_DIA)))
                throw FueraDeRango(c);
            return DeMilisegundos(ms);
        }
        case T::TimeStamp: case T::TimeStampOffset: {
            const int y = int(r.I(2)), mo = int(r.U(2)), d = int(r.U(2));
            const int h = int(r.U(2)), mi = int(r.U(2)), s = int(r.U(2));
            const int fr = int(r.U(4));
            const QDate fecha(y, mo, d);
            const QTime hora(h, mi, s, fr < 1000 ? fr : 0);
            if (!fecha.isValid() || y < 1 || y > 9999 || !hora.isValid())
                throw FueraDeRango(c);
            if (c.tipo == T::TimeStamp)
                return QDateTime(fecha, hora);
            const int tzh = int(r.I(2)), tzm = int(r.I(2));
            return QDateTime(fecha, hora, Qt::OffsetFromUTC, tzh * 3600 + (tzh < 0 ? -1 : 1) * tzm * 60);
        }
        case T::String: case T::FixedChar: case T::WideString: case T::Memo: case T::WideMemo:
        case T::Bytes: case T::VarBytes: case T::Blob: {
            QByteArray b;
            if (c.bolLongFija || c.tipo == T::Bytes) {
                b = r.Bytes(c.intTamanio);
            } else {
                const int pw = c.intBytes;
                const quint64 ln = r.U(pw);
                if (pw == 4 && (ln & DIFERIDO))
                    return {};
                b = r.Bytes(qsizetype(ln));
            }
            // What the writer refuses, the reader refuses too.
            const bool conAncho = !c.bolLongFija && (c.tipo == T::String || c.tipo == T::FixedChar
                                                     || c.tipo == T::WideString || c.tipo == T::VarBytes);
            if (c.tipo == T::WideString || c.tipo == T::WideMemo) {
                if (b.size() % 2)
                    throw EQZError(Tr("Texto ancho de longitud impar en %1.").arg(c.ustNombre));
                QString s(reinterpret_cast<const QChar *>(b.constData()), b.size() / 2);
                while (s.endsWith(QChar(u'\0')))
                    s.chop(1);
                if (conAncho && s.size() * 2 > c.intTamanio)
                    throw ExcedeAncho(c);
                return s;
            }
            if (c.tipo == T::String || c.tipo == T::FixedChar || c.tipo == T::Memo) {
                while (b.endsWith('\0'))
                    b.chop(1);
                if (conAncho && b.size() > c.intTamanio)
                    throw ExcedeAncho(c);
                return Texto(b);
            }
            if (conAncho && b.size() > c.intTamanio)
                throw ExcedeAncho(c);
            return b;
        }
        default:
            throw EQZError(Tr("Tipo de campo no admitido en %1.").arg(c.ustNombre));
        }
    }

    void LeeFilas(TLector &r, const TQZDataSet &ds, quint64 n, std::vector<TFilaLeida> &out)
    {
        const int ranuras = int(ds.FCampos.size());
        const int nb = (ranuras + 3) / 4;
        for (quint64 k = 0; k < n; ++k) {
            TFilaLeida l;
            l.estado = quint8(r.U(1));
            const QByteArray mapa = r.Bytes(nb);
            l.fila = std::make_shared<TQZDataSet::TFila>();
            l.fila->valores.resize(ranuras);
            l.fila->anidados.resize(size_t(ranuras));
            l.sinCambio.resize(ranuras);
            for (int i = 0; i < ranuras; ++i) {
                const TQZDefCampo &c = ds.FCampos[i];
                const int bits = (uchar(mapa[i / 4]) >> ((i % 4) * 2)) & 3;
                if (EsPseudo(c))
                    continue;
                if (bits & 1)
                    continue;
                if (bits & 2) {
                    l.sinCambio[i] = true;
                    continue;
                }
                if (c.tipo == TQZTipoCampo::DataSet) {
                    const quint64 m = r.U(4);
                    auto hijo = std::make_unique<TQZDataSet>();
                    hijo->FCampos = *c.anidados;
                    for (const TQZPropiedad &p : c.propiedades)
                        if (p.nombre.startsWith('\0'))
                            hijo->FPropiedades.append({p.nombre.mid(1), p.intTipo, p.valor});
                    if (!(m & DIFERIDO)) {
                        std::vector<TFilaLeida> sub;
                        LeeFilas(r, *hijo, m, sub);
                        AplicaBitacora(*hijo, sub);
                    }
                    hijo->FPropiedades.clear();
                    l.fila->anidados[size_t(i)] = std::move(hijo);
                    continue;
                }
                l.fila->valores[i] = LeeValor(r, c);
            }
            out.push_back(std::move(l));
        }
    }

    // Keeps the visible rows; a modified row takes the place of the row it came
    // from and its "not changed" values come from the rows before it. Each chain
    // of versions is followed once, so a long change log loads in linear time.
    static void AplicaBitacora(TQZDataSet &ds, std::vector<TFilaLeida> &leidas)
    {
        const qsizetype n = qsizetype(leidas.size());
        std::vector<qsizetype> previa(size_t(n), -1); // row of the earlier version, 0-based
        for (qsizetype p = 0; p < ds.FPropiedades.size(); ++p) {
            const TQZPropiedad &prop = ds.FPropiedades[p];
            if (prop.nombre != "CHANGE_LOG")
                continue;
            const int tam = int(prop.intTipo & MASCARA_TAMANIO);
            const QByteArray v = prop.valor.mid(4);
            QList<quint32> e;
            for (qsizetype i = 0; tam > 0 && i + tam <= v.size(); i += tam) {
                quint32 x = 0;
                for (int b = std::min(tam, 4) - 1; b >= 0; --b)
                    x = (x << 8) | uchar(v[i + b]);
                e.append(x);
            }
            for (qsizetype i = 0; i + 2 < e.size(); i += 3)
                if (e[i + 2] == 8 && e[i] >= 1 && e[i] <= quint64(n) && e[i + 1] >= 1 && e[i + 1] <= quint64(n))
                    previa[size_t(e[i] - 1)] = qsizetype(e[i + 1]) - 1;
            ds.FPropiedades.removeAt(p);
            break;
        }
        // raiz: the first version of a row's chain (its place); fuente: for each
        // slot, the row whose value it shows (-1 none; an empty list: its own values).
        std::vector<qsizetype> raiz(static_cast<size_t>(n));
        std::vector<QList<qsizetype>> fuente(static_cast<size_t>(n));
        std::vector<char> estado(size_t(n), 0); // 0 not seen, 1 on the path being followed, 2 done
        std::vector<qsizetype> camino;
        for (qsizetype k = 0; k < n; ++k) {
            camino.clear();
            for (qsizetype r = k; r >= 0 && estado[size_t(r)] == 0; r = previa[size_t(r)]) {
                estado[size_t(r)] = 1;
                camino.push_back(r);
            }
            // From the earliest version on; a loop ends where it closes.
            for (auto it = camino.rbegin(); it != camino.rend(); ++it) {
                const qsizetype r = *it;
                const qsizetype p = previa[size_t(r)];
                const bool conPrevia = p >= 0 && estado[size_t(p)] == 2;
                raiz[size_t(r)] = conPrevia ? raiz[size_t(p)] : r;
                const QList<bool> &sinCambio = leidas[size_t(r)].sinCambio;
                if (sinCambio.contains(true)) {
                    QList<qsizetype> f(sinCambio.size());
                    for (qsizetype c = 0; c < sinCambio.size(); ++c) {
                        if (!sinCambio[c])
                            f[c] = r;
                        else if (!conPrevia)
                            f[c] = -1;
                        else
                            f[c] = fuente[size_t(p)].isEmpty() ? p : fuente[size_t(p)].value(c, -1);
                    }
                    fuente[size_t(r)] = f;
                }
                estado[size_t(r)] = 2;
            }
        }
        std::vector<std::pair<qsizetype, qsizetype>> orden; // (place, row)
        for (qsizetype k = 0; k < n; ++k) {
            TFilaLeida &l = leidas[size_t(k)];
            if (l.estado & EST_VISIBLE_NO)
                continue;
            orden.emplace_back(raiz[size_t(k)], k);
            if (!(l.estado & 0x08))
                continue;
            const QList<qsizetype> &f = fuente[size_t(k)];
            for (qsizetype c = 0; c < f.size(); ++c) {
                const qsizetype o = f[c];
                if (o < 0 || o == k)
                    continue;
                TFilaLeida &origen = leidas[size_t(o)];
                l.fila->valores[c] = origen.fila->valores[c];
                auto &anidado = origen.fila->anidados[size_t(c)];
                if (!anidado)
                    continue;
                // A version that is not shown serves one later version: its nested rows move.
                if (origen.estado & EST_VISIBLE_NO)
                    l.fila->anidados[size_t(c)] = std::move(anidado);
                else
                    l.fila->anidados[size_t(c)] = std::make_unique<TQZDataSet>(*anidado);
            }
        }
        std::stable_sort(orden.begin(), orden.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        ds.FFilas.clear();
        for (const auto &o : orden)
            ds.FFilas.push_back(leidas[size_t(o.second)].fila);
        ds.FbolVistaValida = false;
        ds.FActual = nullptr;
        ds.First();
    }

    static bool UsaTiposNuevos(const TQZDefCampos &campos)
    {
        for (const TQZDefCampo &c : campos) {
            using T = TQZTipoCampo;
            switch (c.tipo) {
            case T::ADT: case T::Array: case T::DataSet: case T::TimeStamp: case T::TimeStampOffset:
            case T::FMTBcd: case T::Single:
                return true;
            default:
                break;
            }
        }
        return false;
    }

    static int Prefijo(int pintAncho) { return pintAncho < 255 ? 1 : 2; }

    static quint32 Palabra(const TQZDefCampo &c, int pintSubarbol)
    {
        using T = TQZTipoCampo;
        auto w = [](int base, int tam, quint32 fl = 0) { return (quint32(base) << 16) | quint32(tam) | fl; };
        switch (c.tipo) {
        case T::Shortint: return w(1, 1);
        case T::Smallint: return w(1, 2);
        case T::Integer: case T::AutoInc: return w(1, 4);
        case T::Largeint: return w(1, 8);
        case T::Byte: return w(2, 1);
        case T::Word: return w(2, 2);
        case T::LongWord: return w(2, 4);
        case T::LargeUint: return w(2, 8);
        case T::Boolean: return w(3, c.intBytes > 0 ? c.intBytes : 2);
        case T::Float: case T::Currency: return w(4, 8);
        case T::Extended: return w(4, 10);
        case T::Single: return w(27, 4);
        case T::BCD: case T::FMTBcd:
            return w(c.tipo == T::BCD ? 5 : 18, c.intBytes > 0 ? c.intBytes : 2 + (c.intPrecision + 1) / 2);
        case T::Date: return w(6, 4);
        case T::Time: return w(7, 4);
        case T::DateTime: return w(8, 8);
        case T::TimeStamp: return w(17, 16);
        case T::TimeStampOffset: return w(36, 20);
        case T::String: case T::FixedChar:
            return c.bolLongFija ? w(9, c.intTamanio) : w(9, Prefijo(c.intTamanio), F_VARIABLE);
        case T::WideString:
            return c.bolLongFija ? w(10, c.intTamanio) : w(10, Prefijo(c.intTamanio), F_VARIABLE);
        case T::Bytes: return w(11, c.intTamanio);
        case T::VarBytes: return w(11, Prefijo(c.intTamanio), F_VARIABLE);
        case T::Blob: case T::Memo: case T::WideMemo: return w(11, 4, F_VARIABLE);
        case T::ADT: return w(12, c.intHijos, F_PSEUDO);
        case T::Array: return w(13, c.intHijos, F_PSEUDO | F_ARREGLO_COMP);
        case T::DataSet: return w(14, pintSubarbol, F_PSEUDO | F_ANIDADO);
        default:
            throw EQZError(Tr("El campo %1 no tiene un tipo que se pueda guardar.").arg(c.ustNombre));
        }
    }

    static void EscribePropiedad(QByteArray &o, const TQZPropiedad &p)
    {
        o.append(char(p.nombre.size()));
        o.append(p.nombre);
        EscribeU(o, p.intTipo, 4);
        o.append(p.valor);
    }

    static void EscribeListaPropiedades(QByteArray &o, const QList<TQZPropiedad> &props)
    {
        EscribeU(o, quint64(props.size()), 2);
        for (const TQZPropiedad &p : props)
            EscribePropiedad(o, p);
    }

    static int CuentaDescriptores(const TQZDefCampos &campos)
    {
        int n = 0;
        for (const TQZDefCampo &c : campos) {
            if (c.bolCopiaElemento)
                continue;
            ++n;
            if (c.tipo == TQZTipoCampo::DataSet)
                n += CuentaDescriptores(*c.anidados);
        }
        return n;
    }

    // Writes the descriptors of a level and its property list; the number of
    // descriptors of the subtree.
    int EscribeNivel(QByteArray &o, const TQZDefCampos &campos, const QList<TQZPropiedad> &propsNivel)
    {
        int n = 0;
        QSet<QString> nombres;
        for (const TQZDefCampo &c : campos) {
            if (c.bolCopiaElemento)
                continue;
            const QByteArray nombre = c.ustNombre.toLatin1();
            if (nombre.isEmpty() || nombre.size() > 255 || nombres.contains(c.ustNombre.toUpper()))
                throw EQZError(Tr("Nombre de campo no válido o repetido: «%1».").arg(c.ustNombre));
            nombres.insert(c.ustNombre.toUpper());
            const int sub = c.tipo == TQZTipoCampo::DataSet ? CuentaDescriptores(*c.anidados) : 0;
            o.append(char(nombre.size()));
            o.append(nombre);
            EscribeU(o, Palabra(c, sub), 4);
            EscribeU(o, c.intAtributos, 2);
            QList<TQZPropiedad> props;
            QList<TQZPropiedad> nivelHijo;
            auto entero = [](const char *nom, int v) {
                QByteArray b;
                EscribeU(b, quint64(v), 2);
                return TQZPropiedad{nom, 0x00020002u, b};
            };
            using T = TQZTipoCampo;
            const bool conAncho = ((c.tipo == T::String || c.tipo == T::FixedChar || c.tipo == T::WideString) && !c.bolLongFija)
                                  || c.tipo == T::VarBytes;
            if (conAncho || ((c.tipo == T::Blob || c.tipo == T::Memo || c.tipo == T::WideMemo) && c.intTamanio > 0))
                props.append(entero("WIDTH", c.intTamanio));
            if (c.tipo == T::BCD || c.tipo == T::FMTBcd) {
                props.append(entero("WIDTH", c.intPrecision));
                props.append(entero("DECIMALS", c.intEscala));
            }
            if (!c.ustSubtipo.isEmpty()) {
                QByteArray b = c.ustSubtipo.toLatin1() + '\0';
                QByteArray v;
                EscribeU(v, quint64(b.size()), 2);
                props.append({"SUBTYPE", 0x00490002u, v + b});
            }
            for (const TQZPropiedad &p : c.propiedades) {
                if (p.nombre.startsWith('\0'))
                    nivelHijo.append({p.nombre.mid(1), p.intTipo, p.valor});
                else
                    props.append(p);
            }
            EscribeListaPropiedades(o, props);
            ++n;
            if (c.tipo == T::DataSet)
                n += EscribeNivel(o, *c.anidados, nivelHijo);
        }
        EscribeListaPropiedades(o, propsNivel);
        return n;
    }

    void EscribeTexto(QByteArray &o, const TQZDefCampo &c, const QByteArray &bytes)
    {
        using T = TQZTipoCampo;
        const bool blob = c.tipo == T::Blob || c.tipo == T::Memo || c.tipo == T::WideMemo;
        if (c.bolLongFija || c.tipo == T::Bytes) {
            if (bytes.size() > c.intTamanio)
                throw EQZError(Tr("El valor del campo %1 excede su longitud (%2).").arg(c.ustNombre).arg(c.intTamanio));
            o.append(bytes.leftJustified(c.intTamanio, '\0'));
            return;
        }
        if (!blob && bytes.size() > c.intTamanio)
            throw EQZError(Tr("El valor del campo %1 excede su longitud (%2).").arg(c.ustNombre).arg(c.intTamanio));
        const int pw = blob ? 4 : Prefijo(c.intTamanio);
        if (!blob && bytes.size() > (pw == 1 ? 0xFF : 0xFFFF))
            throw EQZError(Tr("El valor del campo %1 excede su longitud (%2).").arg(c.ustNombre).arg(c.intTamanio));
        EscribeU(o, quint64(bytes.size()), pw);
        o.append(bytes);
    }

    static EQZError FechaNoValida(const TQZDefCampo &c)
    {
        return EQZError(Tr("El valor del campo %1 no es una fecha u hora válida.").arg(c.ustNombre));
    }

    void EscribeValor(QByteArray &o, const TQZDefCampo &c, const QVariant &v)
    {
        using T = TQZTipoCampo;
        switch (c.tipo) {
        case T::Shortint: case T::Byte: EscribeU(o, quint64(v.toLongLong()), 1); break;
        case T::Smallint: case T::Word: EscribeU(o, quint64(v.toLongLong()), 2); break;
        case T::Integer: case T::AutoInc: case T::LongWord: EscribeU(o, quint64(v.toLongLong()), 4); break;
        case T::Largeint: EscribeU(o, quint64(v.toLongLong()), 8); break;
        case T::LargeUint: EscribeU(o, v.toULongLong(), 8); break;
        case T::Boolean: EscribeU(o, v.toBool() ? 1 : 0, c.intBytes > 0 ? c.intBytes : 2); break;
        case T::Float: case T::Currency: EscribeF64(o, v.toDouble()); break;
        case T::Extended: CodificaExtendido(o, v.toDouble()); break;
        case T::Single: {
            const float f = float(v.toDouble());
            quint32 x;
            std::memcpy(&x, &f, 4);
            EscribeU(o, x, 4);
            EscribeU(o, 0, 4);
            break;
        }
        case T::BCD: case T::FMTBcd: CodificaBCD(o, v.toString(), c.intEscala, c.ustNombre); break;
        case T::Date: {
            const QDate d = v.toDate();
            const qint64 dia = d.isValid() ? d.toJulianDay() - JD_ORDINAL : 0;
            if (dia < 1 || dia > DIA_MAXIMO)
                throw FechaNoValida(c);
            EscribeU(o, quint64(dia), 4);
            break;
        }
        case T::Time:
            if (!v.toTime().isValid())
                throw FechaNoValida(c);
            EscribeU(o, quint64(v.toTime().msecsSinceStartOfDay()), 4);
            break;
        case T::DateTime: {
            const QDateTime dt = v.toDateTime();
            const qint64 dia = dt.isValid() ? dt.date().toJulianDay() - JD_ORDINAL : 0;
            if (dia < 1 || dia > DIA_MAXIMO)
                throw FechaNoValida(c);
            EscribeF64(o, AMilisegundos(dt));
            break;
        }
        case T::TimeStamp: case T::TimeStampOffset: {
            const QDateTime dt = v.toDateTime();
            const QDate d = dt.date();
            const QTime t = dt.time();
            if (!dt.isValid() || d.year() < 1 || d.year() > 9999)
                throw FechaNoValida(c);
            EscribeU(o, quint64(d.year()), 2);
            EscribeU(o, quint64(d.month()), 2);
            EscribeU(o, quint64(d.day()), 2);
            EscribeU(o, quint64(t.hour()), 2);
            EscribeU(o, quint64(t.minute()), 2);
            EscribeU(o, quint64(t.second()), 2);
            EscribeU(o, quint64(t.msec()), 4);
            if (c.tipo == T::TimeStampOffset) {
                const int off = dt.offsetFromUtc();
                EscribeU(o, quint64(off / 3600), 2);
                EscribeU(o, quint64(std::abs(off % 3600) / 60), 2);
            }
            break;
        }
        case T::String: case T::FixedChar: case T::Memo: {
            QByteArray b;
            try {
                b = QZCodificaTexto(v.toString(), FCodigo);
            } catch (const EQZError &) {
                throw EQZError(Tr("El valor del campo %1 tiene caracteres que la página de códigos %2 no admite.")
                                   .arg(c.ustNombre, QString::fromLatin1(FCodigo)));
            }
            EscribeTexto(o, c, b);
            break;
        }
        case T::WideString: case T::WideMemo: {
            const QString s = v.toString();
            QByteArray b;
            for (const QChar ch : s)
                EscribeU(b, ch.unicode(), 2);
            EscribeTexto(o, c, b);
            break;
        }
        case T::Bytes: case T::VarBytes: case T::Blob:
            EscribeTexto(o, c, v.toByteArray());
            break;
        default:
            throw EQZError(Tr("El campo %1 no tiene un tipo que se pueda guardar.").arg(c.ustNombre));
        }
    }

    void EscribeFila(QByteArray &o, const TQZDefCampos &campos, const TQZDataSet::TFila &f)
    {
        const int ranuras = int(campos.size());
        QByteArray mapa((ranuras + 3) / 4, '\0');
        QByteArray valores;
        for (int i = 0; i < ranuras; ++i) {
            const TQZDefCampo &c = campos[i];
            int bits = 0;
            if (EsPseudo(c)) {
                bits = 2;
            } else if (c.tipo == TQZTipoCampo::DataSet) {
                const TQZDataSet *a = f.anidados[size_t(i)].get();
                EscribeU(valores, a ? quint64(a->FFilas.size()) : 0, 4);
                if (a)
                    for (const auto &h : a->FFilas)
                        EscribeFila(valores, *c.anidados, *h);
            } else if (f.valores.value(i).isNull()) {
                bits = 1;
            } else {
                EscribeValor(valores, c, f.valores[i]);
            }
            mapa[i / 4] = char(uchar(mapa[i / 4]) | (bits << ((i % 4) * 2)));
        }
        o.append(char(0));
        o.append(mapa);
        o.append(valores);
    }

    QByteArray FCodigo;
    bool FbolVersion2 = false;
};

void TQZDataSet::CargaDePaquete(const QByteArray &pDatos, const QByteArray &pCodigo)
{
    if (!FbolSinAnidados) {
        TQZPaquete(pCodigo).Lee(*this, pDatos);
        return;
    }
    TQZDataSet leido;
    TQZPaquete(pCodigo).Lee(leido, pDatos);
    for (const TQZDefCampo &c : leido.FCampos)
        if (c.tipo == TQZTipoCampo::DataSet)
            throw EQZError(QStringLiteral("Operation not applicable."));
    *this = leido;
}

QByteArray TQZDataSet::Paquete(const QByteArray &pCodigo) const { return TQZPaquete(pCodigo).Escribe(*this); }

bool TQZDataSet::CargaDeArchivo(const QString &pustRuta, const QByteArray &pCodigo, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        QFile f(pustRuta);
        if (!f.open(QIODevice::ReadOnly))
            throw EQZError(Tr("No se pudo abrir el archivo %1: %2").arg(pustRuta, f.errorString()));
        const QByteArray datos = f.readAll();
        try {
            CargaDePaquete(datos, pCodigo);
        } catch (const EQZError &e) {
            throw EQZError(Tr("El archivo %1 no se pudo leer: %2").arg(pustRuta, e.Mensaje()));
        }
    });
}

bool TQZDataSet::GuardaEnArchivo(const QString &pustRuta, const QByteArray &pCodigo, QString &pustError) const
{
    QByteArray datos;
    if (!QZCapturaError(pustError, [&] { datos = Paquete(pCodigo); }))
        return false;
    return QZArchivoSeguro::Guarda(pustRuta, datos, QZArchivoSeguro::TPermisos::Comunes, pustError);
}

std::unique_ptr<TQZDataSet> TQZDataSet::Clona() const
{
    auto res = std::make_unique<TQZDataSet>();
    res->FCampos = FCampos;
    res->FPropiedades = FPropiedades;
    res->FFilas = FFilas;
    res->First();
    return res;
}
