#include "TClienteNavixy.h"
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <cmath>
#include <map>
#include "IHiloMediciones.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZSettings.h"
#include "modPublicTab.h"
#include "modServicioComun.h"

namespace {

const QString USUARIO_SIN_SESION = QStringLiteral("User not found or session ended");
constexpr double VALOR_FUERA_LIMITES = 1.0;
constexpr double VALOR_NORMAL = 5.0;
// Width of the measurement's INFO_EXTRA column.
constexpr qsizetype LARGO_INFO_EXTRA = 120;

// A member as text: missing or null gives the default; an object or an array cannot
// be read as text.
QString TextoJson(const QJsonValue &pValor, const QString &pustNombre, const QString &pustDefecto = {})
{
    switch (pValor.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return pustDefecto;
    case QJsonValue::String:
        return pValor.toString();
    case QJsonValue::Bool:
        return pValor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(pValor.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        throw EQZError(TClienteNavixy::tr("El valor JSON de \"%1\" no se puede leer como texto.").arg(pustNombre));
    }
}

// "inf", "nan", numbers out of range and group separators ("1,234.50" may mean
// 1.2345 to whoever wrote it) are no readings.
double NumeroJson(const QJsonValue &pValor, const QString &pustNombre)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool bolOk = pValor.isDouble();
    const double dblValor = bolOk ? pValor.toDouble() : c.toDouble(TextoJson(pValor, pustNombre).trimmed(), &bolOk);
    if (!bolOk || !std::isfinite(dblValor))
        throw EQZError(TClienteNavixy::tr("El valor JSON de \"%1\" no es un número.").arg(pustNombre));
    return dblValor;
}

bool BooleanoJson(const QJsonValue &pValor, const QString &pustNombre)
{
    if (pValor.isBool())
        return pValor.toBool();
    const QString ustTexto = TextoJson(pValor, pustNombre, QStringLiteral("false"));
    if (ustTexto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (ustTexto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw EQZError(TClienteNavixy::tr("El valor JSON de \"%1\" no es booleano.").arg(pustNombre));
}

// pPadre.pustObjeto.pustMiembro; missing when pustObjeto is not an object.
QJsonValue MiembroDe(const QJsonObject &pPadre, const QString &pustObjeto, const QString &pustMiembro)
{
    const QJsonValue objeto = pPadre.value(pustObjeto);
    return objeto.isObject() ? objeto.toObject().value(pustMiembro) : QJsonValue(QJsonValue::Undefined);
}

QString DescripcionError(const QJsonObject &pRespuesta)
{
    return TextoJson(MiembroDe(pRespuesta, QStringLiteral("status"), QStringLiteral("description")),
                     QStringLiteral("status.description"));
}

bool EsExito(const QJsonObject &pRespuesta)
{
    return TextoJson(pRespuesta.value(QLatin1String("success")), QStringLiteral("success"), QStringLiteral("false"))
           == QLatin1String("true");
}

// The objects of an array member; missing or null gives none.
QList<QJsonObject> ObjetosDe(const QJsonObject &pRespuesta, const QString &pustNombre)
{
    const QJsonValue valor = pRespuesta.value(pustNombre);
    if (valor.isUndefined() || valor.isNull())
        return {};
    if (!valor.isArray())
        throw EQZError(TClienteNavixy::tr("El valor JSON de \"%1\" no es un arreglo.").arg(pustNombre));
    QList<QJsonObject> lstObjetos;
    for (const QJsonValue &elemento : valor.toArray()) {
        if (!elemento.isObject())
            throw EQZError(TClienteNavixy::tr("Un elemento de \"%1\" no es un objeto JSON.").arg(pustNombre));
        lstObjetos.append(elemento.toObject());
    }
    return lstObjetos;
}

QString ErrorConexion(const QString &pustDescripcion)
{
    return TClienteNavixy::tr("No fue posible conectarse con su plataforma de rastreo. Error: %1").arg(pustDescripcion);
}

} // namespace

TClienteNavixy::TClienteNavixy(IHiloMediciones &pHilo, const TCampos_QZ &pCampos)
    : FHilo(pHilo), FCampos(pCampos), RESTClient1(std::make_unique<QNetworkAccessManager>())
{
    FUrlBase = QUrl(TQZInstalacion::Texto(QStringLiteral("Navixy/UrlBase"), QStringLiteral("https://api.navixy.com/v2")));
    bool bolOk = false;
    const double dblSegundos = TQZInstalacion::Valor(QStringLiteral("Navixy/TiempoEsperaSeg"), 30).toDouble(&bolOk);
    if (bolOk && dblSegundos > 0)
        FintTiempoEsperaMs = qRound(dblSegundos * 1000);
}

TClienteNavixy::~TClienteNavixy() = default;

QVariant TClienteNavixy::Valor(const TQZDataSet &pDatos, TCamposQZ pCampo) const
{
    return pDatos.Valor(FCampos.GetNombreCampos(pCampo));
}

QString TClienteNavixy::DatosConexion(const TQZDataSet &pLiga) const
{
    const QString ustSeparador = QStringLiteral("||");
    return Campo(pLiga, TCamposQZ::VALOR_ID_EXTERNO) + ustSeparador + Campo(pLiga, TCamposQZ::TABLA_PAGINA)
           + ustSeparador + Campo(pLiga, TCamposQZ::CAMPO_ID_EXTERNO) + ustSeparador
           + Campo(pLiga, TCamposQZ::CAMPO_DT_LECT_MED);
}

bool TClienteNavixy::existeEnArreglo(const QString &pustDatosConexion, qint16 &pintIndice) const
{
    for (qsizetype i = 0; i < FarrConexionesApi.size(); ++i) {
        if (FarrConexionesApi[i].ustDatosConexion == pustDatosConexion) {
            pintIndice = static_cast<qint16>(i);
            return true;
        }
    }
    pintIndice = -1;
    return false;
}

qint16 TClienteNavixy::agregaArreglo(const QString &pustDatosConexion)
{
    FarrConexionesApi.append({pustDatosConexion, {}});
    return static_cast<qint16>(FarrConexionesApi.size() - 1);
}

void TClienteNavixy::preparaConexApi(TQZDataSet &pLigas)
{
    FHilo.AgregaLog(QString(66, QLatin1Char('*')));
    FHilo.AgregaLog(tr("* Conectando con plataformas de rastreo GPS. (%1)").arg(FHilo.EstampaTiempo()));
    try {
        // Login and password travel beside the key, so that a "||" inside them
        // cannot shift the fields.
        std::map<QString, std::pair<QString, QString>> mapLlaves;
        for (pLigas.First(); !pLigas.Eof(); pLigas.Next())
            mapLlaves.try_emplace(DatosConexion(pLigas), Campo(pLigas, TCamposQZ::TABLA_PAGINA),
                                  Campo(pLigas, TCamposQZ::CAMPO_ID_EXTERNO));
        int intConectadas = 0;
        for (const auto &[ustLlave, cuenta] : mapLlaves) {
            qint16 intIndice = -1;
            if (existeEnArreglo(ustLlave, intIndice)) {
                if (!FarrConexionesApi[intIndice].ustHashActivo.isEmpty())
                    continue;
            } else {
                intIndice = agregaArreglo(ustLlave);
            }
            QString ustError;
            if (ConectaNavixy(intIndice, cuenta.first, cuenta.second, ustError))
                ++intConectadas;
            else
                FHilo.AgregaLog(tr("*    Error: %1").arg(Servicio::TextoLog(ustError)));
        }
        FHilo.AgregaLog(QStringLiteral("*    ") + FHilo.EstampaTiempo());
        FHilo.AgregaLog(tr("*    Conectado con %1 plataformas de rastreo GPS.").arg(intConectadas));
    } catch (const std::exception &e) {
        const auto *pError = dynamic_cast<const EQZError *>(&e);
        FHilo.AgregaLog(
            tr("*    Error: %1").arg(Servicio::TextoLog(pError ? pError->Mensaje() : QString::fromUtf8(e.what()))));
    }
}

bool TClienteNavixy::ConectaNavixy(qint16 pintIndice, const QString &pustLogin, const QString &pustContrasenia,
                                   QString &pustError)
{
    pustError.clear();
    if (pintIndice < 0 || pintIndice >= FarrConexionesApi.size())
        throw EQZError(QStringLiteral("Argument out of range"));
    const QJsonObject respuesta = Ejecuta(QStringLiteral("user/auth?"), {{QStringLiteral("login"), pustLogin},
                                                                          {QStringLiteral("password"), pustContrasenia}});
    const QString ustExito =
        TextoJson(respuesta.value(QLatin1String("success")), QStringLiteral("success"), QStringLiteral("false"));
    if (ustExito != QLatin1String("false")) {
        FarrConexionesApi[pintIndice].ustHashActivo =
            TextoJson(respuesta.value(QLatin1String("hash")), QStringLiteral("hash"));
        return true;
    }
    FarrConexionesApi[pintIndice].ustHashActivo.clear();
    pustError = ErrorConexion(DescripcionError(respuesta));
    return false;
}

QString TClienteNavixy::getUstHash(const QString &pustDatosConexion, const QString &pustLogin,
                                   const QString &pustContrasenia, QString &pustError)
{
    pustError.clear();
    qint16 intIndice = -1;
    if (!existeEnArreglo(pustDatosConexion, intIndice))
        return {};
    if (FarrConexionesApi[intIndice].ustHashActivo.isEmpty()
        && !ConectaNavixy(intIndice, pustLogin, pustContrasenia, pustError))
        return {};
    return FarrConexionesApi[intIndice].ustHashActivo;
}

void TClienteNavixy::limpiaUstHash(const QString &pustDatosConexion)
{
    for (TConexionApi &conexion : FarrConexionesApi) {
        if (conexion.ustDatosConexion == pustDatosConexion)
            conexion.ustHashActivo.clear();
    }
}

QJsonObject TClienteNavixy::Ejecuta(const QString &pustRecurso, const QList<std::pair<QString, QString>> &pParametros)
{
    QString ustBase = FUrlBase.toString();
    if (!ustBase.endsWith(QLatin1Char('/')))
        ustBase += QLatin1Char('/');
    const QUrl url(ustBase + pustRecurso);
    // Neither the form (password, hash) nor any user part of the address reaches a message.
    const QString ustDestino = url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);

    // Every reserved character percent-encoded: a "+", "&" or "=" in a password
    // reaches the platform as typed.
    QByteArray bytCuerpo;
    for (const auto &[ustNombre, ustValor] : pParametros) {
        if (!bytCuerpo.isEmpty())
            bytCuerpo += '&';
        bytCuerpo += QUrl::toPercentEncoding(ustNombre) + '=' + QUrl::toPercentEncoding(ustValor);
    }

    QNetworkRequest peticion(url);
    peticion.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    peticion.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration configuracion = QSslConfiguration::defaultConfiguration();
        configuracion.setPeerVerifyMode(QSslSocket::VerifyPeer);
        peticion.setSslConfiguration(configuracion);
    }

    std::unique_ptr<QNetworkReply> respuesta(RESTClient1->post(peticion, bytCuerpo));
    if (!respuesta->isFinished()) {
        QEventLoop ciclo;
        QTimer reloj;
        reloj.setSingleShot(true);
        QObject::connect(respuesta.get(), &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
        QObject::connect(&reloj, &QTimer::timeout, &ciclo, &QEventLoop::quit);
        reloj.start(FintTiempoEsperaMs);
        ciclo.exec();
    }
    if (!respuesta->isFinished()) {
        respuesta->abort();
        throw EQZError(tr("La plataforma de rastreo no respondió a %1 en %2 segundos.")
                           .arg(ustDestino, QString::number(FintTiempoEsperaMs / 1000.0)));
    }

    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!estado.isValid())
        throw EQZError(tr("No fue posible comunicarse con la plataforma de rastreo en %1: %2")
                           .arg(ustDestino, respuesta->errorString()));
    const QByteArray bytRespuesta = respuesta->readAll();
    QJsonParseError errorJson;
    const QJsonDocument documento = QJsonDocument::fromJson(bytRespuesta, &errorJson);
    // The platform answers its own errors with a JSON object, often under an HTTP
    // error status: that object is the answer.
    if (errorJson.error == QJsonParseError::NoError && documento.isObject())
        return documento.object();
    const int intEstado = estado.toInt();
    if (intEstado >= 400 || respuesta->error() != QNetworkReply::NoError)
        throw EQZError(tr("La plataforma de rastreo respondió a %1 con el error HTTP %2 %3.")
                           .arg(ustDestino, QString::number(intEstado),
                                respuesta->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    throw EQZError(tr("La respuesta de la plataforma de rastreo a %1 no es un objeto JSON válido.").arg(ustDestino));
}

TDateTime TClienteNavixy::FechaJsonNavixy(const QString &pustFecha)
{
    const auto mala = [&pustFecha] {
        return EQZError(tr("\"%1\" no es una fecha válida de la plataforma de rastreo.").arg(pustFecha.left(40)));
    };
    static const QString FORMA = QStringLiteral("0000-00-00 00:00:00");
    if (pustFecha.size() != FORMA.size())
        throw mala();
    for (qsizetype i = 0; i < FORMA.size(); ++i) {
        const QChar c = pustFecha.at(i);
        if (FORMA.at(i) == QLatin1Char('0') ? (c < QLatin1Char('0') || c > QLatin1Char('9')) : c != FORMA.at(i))
            throw mala();
    }
    const auto parte = [&pustFecha](int pintInicio, int pintLargo) { return pustFecha.mid(pintInicio, pintLargo).toInt(); };
    const QDate fecha(parte(0, 4), parte(5, 2), parte(8, 2));
    const QTime hora(parte(11, 2), parte(14, 2), parte(17, 2));
    if (!fecha.isValid() || !hora.isValid())
        throw mala();
    // UTC only to keep a local daylight-saving gap from voiding the wall-clock time.
    return QDateTimeATDateTime(QDateTime(fecha, hora, Qt::UTC));
}

TDateTime TClienteNavixy::FechaLectura(const QString &pustFecha) const
{
    const TDateTime dtFecha = FechaJsonNavixy(pustFecha);
    QDate minima = QDate::fromString(TQZInstalacion::Texto(QStringLiteral("Navixy/FechaMinima")).trimmed(), Qt::ISODate);
    if (!minima.isValid())
        minima = QDate(2000, 1, 1);
    if (dtFecha < QDateTimeATDateTime(QDateTime(minima, QTime(0, 0), Qt::UTC)))
        throw EQZError(tr("La fecha \"%1\" de la plataforma de rastreo es anterior a %2 ([Navixy] FechaMinima).")
                           .arg(pustFecha, minima.toString(Qt::ISODate)));
    const qint64 horas = TQZInstalacion::Limite(QStringLiteral("Navixy/MargenFuturoHoras"), 48);
    const QDateTime ahora = FHilo.Ahora();
    const QDateTime tope(ahora.date(), ahora.time(), Qt::UTC);
    if (dtFecha > QDateTimeATDateTime(tope.addSecs(horas * 3600)))
        throw EQZError(tr("La fecha \"%1\" de la plataforma de rastreo pasa en más de %2 horas la hora actual "
                          "([Navixy] MargenFuturoHoras).")
                           .arg(pustFecha)
                           .arg(horas));
    return dtFecha;
}

QString TClienteNavixy::CodigosCabenEnInfoExtra(const QString &pustCodigos)
{
    if (pustCodigos.size() <= LARGO_INFO_EXTRA)
        return pustCodigos;
    const QChar puntos(0x2026);
    const qsizetype corte = pustCodigos.lastIndexOf(QLatin1Char(','), LARGO_INFO_EXTRA - 1);
    QString texto = corte > 0 ? pustCodigos.left(corte) : pustCodigos.left(LARGO_INFO_EXTRA - 1);
    if (texto.size() && texto.back().isHighSurrogate())
        texto.chop(1);
    return texto.trimmed() + puntos;
}

void TClienteNavixy::procesaFuenteExtAPI(const TQZDataSet &pLiga, const TQZDataSet &pFuente,
                                         const TQZDataSet &pMedicion, qint16 pintPorcentaje, qint16 pintAlerta,
                                         TDateTime pdtPeriodo)
{
    Q_UNUSED(pFuente);
    const QString ustMargen = QStringLiteral("*    ");
    try {
        const QString ustLlave = DatosConexion(pLiga);
        QString ustError;
        const QString ustHash = getUstHash(ustLlave, Campo(pLiga, TCamposQZ::TABLA_PAGINA),
                                           Campo(pLiga, TCamposQZ::CAMPO_ID_EXTERNO), ustError);
        if (ustHash.isEmpty()) {
            FHilo.AgregaLog(ustMargen + FHilo.EstampaTiempo());
            FHilo.AgregaLog(tr("*    Error: conexión con el proveedor de GPS no disponible"));
            return;
        }
        const QString ustRastreador = Campo(pLiga, TCamposQZ::CAMPO_LECT_MED);
        const QList<std::pair<QString, QString>> parametros{{QStringLiteral("tracker_id"), ustRastreador},
                                                            {QStringLiteral("hash"), ustHash}};
        const QJsonObject lecturas = Ejecuta(QStringLiteral("tracker/readings/list"), parametros);
        if (!EsExito(lecturas)) {
            const QString ustDescripcion = DescripcionError(lecturas);
            if (ustDescripcion == USUARIO_SIN_SESION)
                limpiaUstHash(ustLlave);
            FHilo.AgregaLog(ustMargen + FHilo.EstampaTiempo());
            FHilo.AgregaLog(tr("*    Error: %1").arg(Servicio::TextoLog(ErrorConexion(ustDescripcion))));
            return;
        }

        bool bolEncontrado = false;
        TDateTime dtFecha = 0;
        double dblValor = 0;
        QString ustInfoExtra;
        switch (Valor(pLiga, TCamposQZ::ID_TIPO_MEDICION).toInt()) {
        case 2: { // temperature input: the last one of the array; only it must be readable
            QJsonObject ultima;
            for (const QJsonObject &entrada : ObjetosDe(lecturas, QStringLiteral("inputs"))) {
                if (TextoJson(entrada.value(QLatin1String("type")), QStringLiteral("type")) != QLatin1String("temperature"))
                    continue;
                ultima = entrada;
                bolEncontrado = true;
            }
            if (bolEncontrado) {
                dtFecha = FechaLectura(TextoJson(ultima.value(QLatin1String("update_time")), QStringLiteral("update_time")));
                dblValor = NumeroJson(ultima.value(QLatin1String("value")), QStringLiteral("value"));
            }
            break;
        }
        case 3: { // engine-check state
            for (const QJsonObject &estado : ObjetosDe(lecturas, QStringLiteral("states"))) {
                const QString ustCampo = TextoJson(estado.value(QLatin1String("field")), QStringLiteral("field"));
                if (ustCampo == QLatin1String("obd_mil_status")) {
                    dtFecha = FechaLectura(TextoJson(estado.value(QLatin1String("update_time")), QStringLiteral("update_time")));
                    const QJsonValue valor = estado.value(QLatin1String("value"));
                    dblValor = valor.isBool() && valor.toBool() ? VALOR_FUERA_LIMITES : VALOR_NORMAL;
                    bolEncontrado = true;
                } else if (ustCampo == QLatin1String("obd_dtc_codes")) {
                    ustInfoExtra = TextoJson(estado.value(QLatin1String("value")), QStringLiteral("value"));
                }
            }
            const QJsonObject entradas = Ejecuta(QStringLiteral("tracker/get_inputs"), parametros);
            if (!EsExito(entradas))
                return;
            if (BooleanoJson(MiembroDe(entradas, QStringLiteral("states"), QStringLiteral("status")),
                             QStringLiteral("states.status"))) {
                dblValor = VALOR_FUERA_LIMITES;
            } else {
                dblValor = VALOR_NORMAL;
                ustInfoExtra.clear();
            }
            break;
        }
        default:
            break;
        }

        if (!bolEncontrado) {
            FHilo.AgregaLog(ustMargen + FHilo.EstampaTiempo());
            FHilo.AgregaLog(tr("*    No se encontraron nuevas mediciones"));
            return;
        }
        const auto intTipoMed = static_cast<qint16>(Valor(pMedicion, TCamposQZ::MED_TIPO).toInt());
        if (!FHilo.validaTipoMed(intTipoMed, dblValor))
            return;
        // Codes the column cannot hold would lose the whole alarm.
        const QString ustCodigos = CodigosCabenEnInfoExtra(ustInfoExtra);
        if (ustCodigos != ustInfoExtra) {
            FHilo.AgregaLog(ustMargen + FHilo.EstampaTiempo());
            FHilo.AgregaLog(QStringLiteral("*    Aviso: ")
                            + Servicio::TextoLog(tr("los códigos de falla del motor tienen %1 caracteres y se "
                                                    "registraron cortados: %2")
                                                     .arg(ustInfoExtra.size())
                                                     .arg(ustInfoExtra)));
            ustInfoExtra = ustCodigos;
        }
        if (FHilo.registraMedicion(Valor(pLiga, TCamposQZ::ID_EQUIPO).toLongLong(),
                                   Valor(pLiga, TCamposQZ::ID_EQU_PLAN_ACT).toLongLong(), dtFecha, dblValor,
                                   intTipoMed, pintPorcentaje, 1, pintAlerta,
                                   Valor(pMedicion, TCamposQZ::VALOR_MIN).toDouble(),
                                   Valor(pMedicion, TCamposQZ::VALOR_MAX).toDouble(), pdtPeriodo, ustInfoExtra)) {
            FHilo.AgregaLog(ustMargen + FHilo.EstampaTiempo());
            FHilo.AgregaLog(tr("*    OK"));
        }
    } catch (const std::exception &e) {
        const auto *pError = dynamic_cast<const EQZError *>(&e);
        FHilo.AgregaLog(ustMargen + FHilo.EstampaTiempo());
        FHilo.AgregaLog(
            tr("*    Error: %1").arg(Servicio::TextoLog(pError ? pError->Mensaje() : QString::fromUtf8(e.what()))));
    }
}
