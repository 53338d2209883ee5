#include "modValorColumna.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include "QZError.h"
#include "modDatos.h"

namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("modValorColumna", pTexto); }

using C = TClaseColumna;

TColumnaDestino Entero(qint64 pintMinimo, qint64 pintMaximo, int pintDigitos = 0)
{
    TColumnaDestino c;
    c.Clase = C::Entero;
    c.intMinimo = pintMinimo;
    c.intMaximo = pintMaximo;
    c.intDigitos = pintDigitos;
    return c;
}

TColumnaDestino Clase(TClaseColumna pClase, int pintLongitud = 0)
{
    TColumnaDestino c;
    c.Clase = pClase;
    c.intLongitud = pintLongitud;
    return c;
}

TColumnaDestino Decimal(int pintDigitos, int pintEscala)
{
    if (pintEscala <= 0 && pintDigitos > 0 && pintDigitos < 19) {
        const auto tope = qint64(std::pow(10.0, pintDigitos)) - 1;
        return Entero(-tope, tope, pintDigitos);
    }
    TColumnaDestino c = Clase(C::Decimal);
    c.intDigitos = qMax(pintDigitos, 0);
    c.intEscala = qMax(pintEscala, 0);
    return c;
}

TColumnaDestino Real(bool pbolSimple)
{
    TColumnaDestino c = Clase(C::Real);
    if (pbolSimple)
        c.dblMaximo = std::numeric_limits<float>::max();
    return c;
}

int Longitud(const QVariant &pValor)
{
    bool ok = false;
    const qint64 n = pValor.toLongLong(&ok);
    return ok && n > 0 && n < std::numeric_limits<int>::max() ? int(n) : 0;
}

constexpr qint64 MAX64 = std::numeric_limits<qint64>::max();
constexpr qint64 MIN64 = std::numeric_limits<qint64>::min();

TColumnaDestino DeFirebird(const QVariantList &f)
{
    const int tipo = f.at(1).toInt(), subtipo = f.at(2).toInt(), precision = f.at(3).toInt();
    const int escala = -f.at(4).toInt();
    if ((tipo == 7 || tipo == 8 || tipo == 16) && (escala > 0 || subtipo == 1 || subtipo == 2))
        return escala > 0 ? Decimal(precision, escala) : Decimal(precision, 0);
    switch (tipo) {
    case 7:
        return Entero(-32768, 32767);
    case 8:
        return Entero(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case 16:
        return Entero(MIN64, MAX64);
    case 10:
        return Real(true);
    case 11:
    case 27:
        return Real(false);
    case 12:
        return Clase(C::Fecha);
    case 13:
        return Clase(C::Hora);
    case 35:
        return Clase(C::FechaHora);
    case 14:
    case 37:
    case 40:
        return Clase(C::Texto, Longitud(f.at(5)));
    case 23:
        return Clase(C::Logico);
    case 261:
        return Clase(subtipo == 1 ? C::Texto : C::Binario);
    default:
        return Clase(C::Binario);
    }
}

TColumnaDestino DeMaria(const QVariantList &f)
{
    const QString tipo = f.at(1).toString().toLower();
    const bool sinSigno = f.at(5).toString().contains(QLatin1String("unsigned"), Qt::CaseInsensitive);
    const auto entero = [sinSigno](qint64 pintMax, qint64 pintMaxSinSigno) {
        return sinSigno ? Entero(0, pintMaxSinSigno) : Entero(-pintMax - 1, pintMax);
    };
    if (tipo == QLatin1String("tinyint"))
        return entero(127, 255);
    if (tipo == QLatin1String("smallint"))
        return entero(32767, 65535);
    if (tipo == QLatin1String("mediumint"))
        return entero(8388607, 16777215);
    if (tipo == QLatin1String("int") || tipo == QLatin1String("integer"))
        return entero(2147483647, 4294967295LL);
    if (tipo == QLatin1String("bigint"))
        return sinSigno ? Entero(0, MAX64) : Entero(MIN64, MAX64);
    if (tipo == QLatin1String("year"))
        return Entero(0, 2155);
    if (tipo == QLatin1String("decimal") || tipo == QLatin1String("numeric"))
        return Decimal(f.at(2).toInt(), f.at(3).toInt());
    if (tipo == QLatin1String("float"))
        return Real(true);
    if (tipo == QLatin1String("double") || tipo == QLatin1String("real"))
        return Real(false);
    if (tipo == QLatin1String("date"))
        return Clase(C::Fecha);
    if (tipo == QLatin1String("datetime") || tipo == QLatin1String("timestamp"))
        return Clase(C::FechaHora);
    if (tipo == QLatin1String("time"))
        return Clase(C::Hora);
    if (tipo.endsWith(QLatin1String("char")) || tipo.endsWith(QLatin1String("text")) ||
        tipo == QLatin1String("enum") || tipo == QLatin1String("set"))
        return Clase(C::Texto, Longitud(f.at(4)));
    return Clase(C::Binario);
}

TColumnaDestino DeSqlServer(const QVariantList &f)
{
    const QString tipo = f.at(1).toString().toLower();
    if (tipo == QLatin1String("tinyint"))
        return Entero(0, 255);
    if (tipo == QLatin1String("smallint"))
        return Entero(-32768, 32767);
    if (tipo == QLatin1String("int"))
        return Entero(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (tipo == QLatin1String("bigint"))
        return Entero(MIN64, MAX64);
    if (tipo == QLatin1String("bit"))
        return Clase(C::Logico);
    if (tipo == QLatin1String("decimal") || tipo == QLatin1String("numeric"))
        return Decimal(f.at(2).toInt(), f.at(3).toInt());
    if (tipo == QLatin1String("money"))
        return Decimal(19, 4);
    if (tipo == QLatin1String("smallmoney"))
        return Decimal(10, 4);
    if (tipo == QLatin1String("float"))
        return Real(false);
    if (tipo == QLatin1String("real"))
        return Real(true);
    if (tipo == QLatin1String("date"))
        return Clase(C::Fecha);
    if (tipo.contains(QLatin1String("datetime")))
        return Clase(C::FechaHora);
    if (tipo == QLatin1String("time"))
        return Clase(C::Hora);
    if (tipo.endsWith(QLatin1String("char")) || tipo.endsWith(QLatin1String("text")))
        return Clase(C::Texto, Longitud(f.at(4)));
    return Clase(C::Binario);
}

TColumnaDestino DeOracle(const QVariantList &f)
{
    const QString tipo = f.at(1).toString().toUpper();
    if (tipo == QLatin1String("NUMBER")) {
        if (f.at(2).isNull())
            return f.at(3).isNull() ? Real(false) : Decimal(38, f.at(3).toInt());
        return Decimal(f.at(2).toInt(), f.at(3).toInt());
    }
    if (tipo == QLatin1String("BINARY_FLOAT"))
        return Real(true);
    if (tipo == QLatin1String("FLOAT") || tipo == QLatin1String("BINARY_DOUBLE"))
        return Real(false);
    if (tipo == QLatin1String("DATE") || tipo.startsWith(QLatin1String("TIMESTAMP")))
        return Clase(C::FechaHora);
    if (tipo.contains(QLatin1String("CHAR")))
        return Clase(C::Texto, Longitud(f.at(4)));
    if (tipo.endsWith(QLatin1String("CLOB")) || tipo == QLatin1String("LONG"))
        return Clase(C::Texto);
    return Clase(C::Binario);
}

QString Muestra(const QVariant &pValor)
{
    QString t = pValor.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(pValor.toByteArray().left(80))
                                                                 : pValor.toString();
    t.truncate(20);
    for (QChar &c : t)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return t;
}

bool EsEnteroQt(int pintTipo)
{
    switch (pintTipo) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString ComoTexto(const QVariant &pValor)
{
    return pValor.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(pValor.toByteArray())
                                                            : pValor.toString();
}

// A number of any kind; false for what is none (a text that does not read, a date).
bool Numero(const QVariant &pValor, double &pdbl, qint64 &pint, bool &pbolEntero)
{
    const int id = pValor.metaType().id();
    pbolEntero = false;
    if (EsEnteroQt(id) || id == QMetaType::Bool) {
        pint = pValor.toLongLong();
        pdbl = double(pint);
        pbolEntero = true;
        return true;
    }
    if (id == QMetaType::ULongLong) {
        const quint64 u = pValor.toULongLong();
        pdbl = double(u);
        pbolEntero = u <= quint64(MAX64);
        pint = pbolEntero ? qint64(u) : 0;
        return true;
    }
    if (id == QMetaType::Double || id == QMetaType::Float) {
        pdbl = pValor.toDouble();
        return std::isfinite(pdbl);
    }
    if (id != QMetaType::QString && id != QMetaType::QByteArray)
        return false;
    const QString t = ComoTexto(pValor).trimmed();
    bool ok = false;
    pint = QLocale::c().toLongLong(t, &ok);
    if (ok) {
        pdbl = double(pint);
        pbolEntero = true;
        return true;
    }
    pdbl = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(pdbl);
}

QDateTime FechaDeTexto(const QString &pustTexto)
{
    const QString t = pustTexto.trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    for (const char *formato : {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm"}) {
        if (d.isValid())
            break;
        d = QDateTime::fromString(t, QLatin1String(formato));
    }
    if (!d.isValid()) {
        const QDate dia = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (dia.isValid())
            d = QDateTime(dia, QTime(0, 0));
    }
    return d;
}

} // namespace

QList<TColumnaDestino> LeeColumnasDestino(TfrmModDatos &pDatos, const QString &pustTabla)
{
    const QString cnx = pDatos.CurrConnectionName();
    QString sql;
    TColumnaDestino (*convierte)(const QVariantList &) = nullptr;
    QString nombre = pustTabla;
    if (cnx == TfrmModDatos::cnxFireBird) {
        sql = QStringLiteral("SELECT TRIM(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, "
                             "f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE, f.RDB$CHARACTER_LENGTH "
                             "FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                             "WHERE r.RDB$RELATION_NAME = ? ORDER BY r.RDB$FIELD_POSITION");
        nombre = pustTabla.toUpper();
        convierte = DeFirebird;
    } else if (cnx == TfrmModDatos::cnxMariaDB || cnx == TfrmModDatos::cnxMySQL) {
        sql = QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, NUMERIC_PRECISION, NUMERIC_SCALE, "
                             "CHARACTER_MAXIMUM_LENGTH, COLUMN_TYPE FROM INFORMATION_SCHEMA.COLUMNS "
                             "WHERE TABLE_SCHEMA = DATABASE() AND UPPER(TABLE_NAME) = UPPER(?) "
                             "ORDER BY ORDINAL_POSITION");
        convierte = DeMaria;
    } else if (cnx == TfrmModDatos::cnxMSQLSvr) {
        sql = QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, NUMERIC_PRECISION, NUMERIC_SCALE, "
                             "CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS "
                             "WHERE UPPER(TABLE_NAME) = UPPER(?) ORDER BY ORDINAL_POSITION");
        convierte = DeSqlServer;
    } else if (cnx == TfrmModDatos::cnxOracle) {
        sql = QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, DATA_PRECISION, DATA_SCALE, CHAR_LENGTH "
                             "FROM USER_TAB_COLUMNS WHERE TABLE_NAME = UPPER(?) ORDER BY COLUMN_ID");
        convierte = DeOracle;
    } else {
        throw EQZError(Tr("No se conocen las columnas de la tabla %1 en esta base de datos.").arg(pustTabla));
    }
    const TFilasLector filas = pDatos.LeeFilas(sql, {nombre});
    QList<TColumnaDestino> columnas;
    for (const QVariantList &f : filas.Filas) {
        if (f.size() < 5)
            continue;
        QVariantList campos = f;
        while (campos.size() < 6)
            campos.append(QVariant());
        TColumnaDestino c = convierte(campos);
        c.ustNombre = ComoTexto(f.at(0)).trimmed();
        columnas.append(c);
    }
    if (columnas.isEmpty())
        throw EQZError(Tr("La tabla %1 no existe en la base de datos de destino.").arg(pustTabla));
    return columnas;
}

const TColumnaDestino *BuscaColumnaDestino(const QList<TColumnaDestino> &pColumnas, const QString &pustNombre)
{
    for (const TColumnaDestino &c : pColumnas)
        if (c.ustNombre.compare(pustNombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString ConvierteValorColumna(const TColumnaDestino &pColumna, const QVariant &pValor, QVariant &pConvertido)
{
    if (pValor.isNull()) {
        pConvertido = QVariant();
        return {};
    }
    const auto error = [&](const QString &pustMotivo) {
        return Tr("la columna %1 no admite el valor \"%2\": %3").arg(pColumna.ustNombre, Muestra(pValor), pustMotivo);
    };
    const int id = pValor.metaType().id();
    double d = 0;
    qint64 n = 0;
    bool entero = false;
    switch (pColumna.Clase) {
    case C::Entero: {
        if (!Numero(pValor, d, n, entero))
            return error(Tr("no es un número entero"));
        if (!entero) {
            if (d != std::floor(d))
                return error(Tr("no es un número entero"));
            // 2^63 is the first double outside the range of a 64-bit integer.
            if (d >= 9223372036854775808.0 || d < -9223372036854775808.0)
                return error(Tr("está fuera del intervalo de la columna"));
            n = qint64(d);
        }
        if (n < pColumna.intMinimo || n > pColumna.intMaximo)
            return error(Tr("está fuera del intervalo de la columna"));
        pConvertido = qlonglong(n);
        return {};
    }
    case C::Decimal: {
        if (!Numero(pValor, d, n, entero))
            return error(Tr("no es un número"));
        const double escala = std::pow(10.0, pColumna.intEscala);
        const double redondo = std::round(d * escala) / escala;
        if (!std::isfinite(redondo) ||
            (pColumna.intDigitos > 0 &&
             std::fabs(redondo) >= std::pow(10.0, pColumna.intDigitos - pColumna.intEscala)))
            return error(Tr("tiene más dígitos de los que caben (%1,%2)")
                             .arg(pColumna.intDigitos)
                             .arg(pColumna.intEscala));
        pConvertido = redondo;
        return {};
    }
    case C::Real:
        if (!Numero(pValor, d, n, entero))
            return error(Tr("no es un número"));
        if (std::fabs(d) > pColumna.dblMaximo)
            return error(Tr("está fuera del intervalo de la columna"));
        pConvertido = d;
        return {};
    case C::Texto: {
        if (id == QMetaType::QVariantList || id == QMetaType::QVariantMap)
            return error(Tr("no es un texto"));
        const QString t = ComoTexto(pValor);
        if (pColumna.intLongitud > 0 && t.size() > pColumna.intLongitud)
            return error(Tr("tiene más de %1 caracteres").arg(pColumna.intLongitud));
        pConvertido = t;
        return {};
    }
    case C::Fecha:
    case C::FechaHora: {
        QDateTime f;
        if (id == QMetaType::QDateTime)
            f = pValor.toDateTime();
        else if (id == QMetaType::QDate)
            f = QDateTime(pValor.toDate(), QTime(0, 0));
        else if (id == QMetaType::QString || id == QMetaType::QByteArray)
            f = FechaDeTexto(ComoTexto(pValor));
        if (!f.isValid() || f.date().year() < 1 || f.date().year() > 9999)
            return error(Tr("no es una fecha válida"));
        pConvertido = pColumna.Clase == C::Fecha ? QVariant(f.date()) : QVariant(f);
        return {};
    }
    case C::Hora: {
        QTime h;
        if (id == QMetaType::QTime)
            h = pValor.toTime();
        else if (id == QMetaType::QDateTime)
            h = pValor.toDateTime().time();
        else if (id == QMetaType::QString || id == QMetaType::QByteArray) {
            const QString t = ComoTexto(pValor).trimmed();
            h = QTime::fromString(t, Qt::ISODateWithMs);
            if (!h.isValid())
                h = QTime::fromString(t, QStringLiteral("hh:mm"));
        }
        if (!h.isValid())
            return error(Tr("no es una hora válida"));
        pConvertido = h;
        return {};
    }
    case C::Logico: {
        if (id == QMetaType::Bool) {
            pConvertido = pValor.toBool();
            return {};
        }
        const QString t = ComoTexto(pValor).trimmed().toLower();
        if (Numero(pValor, d, n, entero) && (d == 0 || d == 1))
            pConvertido = d == 1;
        else if (t == QLatin1String("true") || t == QLatin1String("false"))
            pConvertido = t == QLatin1String("true");
        else
            return error(Tr("no es un valor lógico"));
        return {};
    }
    case C::Binario:
        break;
    }
    pConvertido = pValor;
    return {};
}
