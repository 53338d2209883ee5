#include "modDatosCliQZComun.h"
#include <QCoreApplication>
#include <QSqlField>
#include <cmath>
#include "QZCrypt2.h"
#include "QZError.h"
#include "QZSettings.h"

namespace {
const QString kVacioNumero = QStringLiteral("-1000000");
const QString kVacioFecha = QStringLiteral("0");
const QString kVacioTexto = QStringLiteral("oicav");

bool EsBlanco(QChar c) { return c.unicode() <= 0x20; }

QString SinBlancos(const QString &pustTexto)
{
    qsizetype ini = 0, fin = pustTexto.size();
    while (ini < fin && EsBlanco(pustTexto.at(ini)))
        ++ini;
    while (fin > ini && EsBlanco(pustTexto.at(fin - 1)))
        --fin;
    return pustTexto.mid(ini, fin - ini);
}

// Truncated toward zero; the empty-number marker when it does not fit in 64 bits.
QString TextoReal(double pdblValor)
{
    if (!std::isfinite(pdblValor))
        return kVacioNumero;
    const double t = std::trunc(pdblValor);
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0)
        return kVacioNumero;
    return QString::number(static_cast<qint64>(t));
}

// A decimal given as text, truncated exactly (a double would lose digits past 2^53).
QVariant DecimalDeTexto(const QString &pustTexto)
{
    const QString t = pustTexto.trimmed();
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? t : t.left(punto);
    bool ok = false;
    const qlonglong n = entera.toLongLong(&ok);
    if (ok && !entera.isEmpty() && entera != QLatin1String("-") && entera != QLatin1String("+"))
        return QVariant(n);
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(t);
}

bool EsTipoEntero(int pintTipo)
{
    switch (pintTipo) {
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

QString FraseClaveInstalacion()
{
    const QString frase = TQZInstalacion::Texto(QStringLiteral("Firmas/FraseClave"));
    if (frase.isEmpty())
        throw EQZError(QCoreApplication::translate(
            "modDatosCliQZComun", "La configuración de la instalación no tiene la frase clave de las firmas."));
    return frase;
}

bool Firma(const QVariantList &pValores, QString &pustFirma, QString &pustError)
{
    bool res = false;
    QZCapturaError(pustError, [&] {
        QString cifrado;
        if (CifraTexto(TextoFirma(pValores), QString(), true, cifrado)) {
            pustFirma = cifrado;
            res = true;
        }
    });
    return res;
}
} // namespace

bool CifraTexto(const QString &pustTexto, const QString &pustFraseClave, bool pbolCifra, QString &pustResultado)
{
    // The text may be the result variable itself.
    const QString texto = pustTexto;
    pustResultado.clear();
    TQZCrypt2 cripto;
    cripto.GenerateSecretKey(pustFraseClave.isEmpty() ? FraseClaveInstalacion() : pustFraseClave);
    pustResultado = pbolCifra ? cripto.EncryptStringENC(texto) : cripto.DecryptStringENC(texto);
    // A text that is not ours simply does not decrypt; a failing cipher is an error.
    if (pbolCifra && pustResultado.isEmpty())
        throw EQZError(cripto.LastErrorText());
    return !pustResultado.isEmpty();
}

bool FechaTextoFirma(QString &pustTexto, const QDateTime &pdtValor)
{
    pustTexto = pdtValor.isValid() ? pdtValor.toString(QStringLiteral("yyyyMMdd-HHmmss")) : QString();
    return !pustTexto.isEmpty();
}

bool BoolTextoFirma(bool pbolValor, QString &pustTexto)
{
    pustTexto = pbolValor ? QStringLiteral("-1") : QStringLiteral("0");
    return true;
}

bool ValorTextoFirma(const QVariant &pValor, QString &pustTexto)
{
    pustTexto.clear();
    if (pValor.isNull())
        return false;
    const int tipo = pValor.metaType().id();
    if (EsTipoEntero(tipo))
        pustTexto = QString::number(pValor.toLongLong());
    else if (tipo == QMetaType::Double || tipo == QMetaType::Float)
        pustTexto = TextoReal(pValor.toDouble());
    else if (tipo == QMetaType::QDateTime) {
        if (!FechaTextoFirma(pustTexto, pValor.toDateTime()))
            pustTexto = kVacioFecha;
    } else if (tipo == QMetaType::QDate) {
        const QDate d = pValor.toDate();
        if (!FechaTextoFirma(pustTexto, d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime()))
            pustTexto = kVacioFecha;
    } else if (tipo == QMetaType::QTime) {
        const QTime t = pValor.toTime();
        if (!FechaTextoFirma(pustTexto, t.isValid() ? QDateTime(QDate(1899, 12, 30), t) : QDateTime()))
            pustTexto = kVacioFecha;
    } else if (tipo == QMetaType::Bool)
        BoolTextoFirma(pValor.toBool(), pustTexto);
    else if (tipo == QMetaType::QString) {
        pustTexto = SinBlancos(pValor.toString());
        if (pustTexto.isEmpty())
            pustTexto = kVacioTexto;
    }
    return !pustTexto.isEmpty();
}

void AgregaValorFirma(QString &pustTextoFirma, const QString &pustValor, bool pbolAgregaSeparador)
{
    pustTextoFirma += pustValor;
    if (pbolAgregaSeparador)
        pustTextoFirma += QStringView(SEPARADOR_FIRMA);
}

QString TextoFirma(const QVariantList &pValores)
{
    QString texto, valor;
    for (const QVariant &v : pValores)
        if (ValorTextoFirma(v, valor))
            AgregaValorFirma(texto, valor, true);
    return texto;
}

QVariant ValorFirmaDeCampo(const QSqlField &pCampo)
{
    const QVariant valor = pCampo.value();
    if (valor.isNull())
        return valor;
    const int declarado = pCampo.metaType().id();
    const int tipo = valor.metaType().id();
    if ((declarado == QMetaType::Double || declarado == QMetaType::Float) && tipo == QMetaType::QString)
        return DecimalDeTexto(valor.toString());
    if (EsTipoEntero(declarado) && !EsTipoEntero(tipo)) {
        bool ok = false;
        const qlonglong n = valor.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant(n) : valor;
    }
    if (declarado == QMetaType::QString && tipo != QMetaType::QString)
        return QVariant(valor.toString());
    return valor;
}

bool FirmaEquipo(const QVariant &ID_EQU_PADRE, const QVariant &ID_EQU_LOC, const QVariant &ID_CAT_EQU_TIPOEQU,
                 const QVariant &ID_PROVED, const QVariant &ID_CAT_CC, const QVariant &ID_EQU_PLAN,
                 const QVariant &ID_CAT_EQU_CLASIF1, const QVariant &ID_CAT_EQU_CLASIF2,
                 const QVariant &ID_SIS_PRIORIDAD, const QVariant &ID_SIS_EQU_TIPO, const QVariant &CONCATENA,
                 const QVariant &FECHA_CREACION, const QVariant &FC_ARRANQUE, QString &pustFirma,
                 QString &pustError)
{
    return Firma({ID_EQU_PADRE, ID_EQU_LOC, ID_CAT_EQU_TIPOEQU, ID_PROVED, ID_CAT_CC, ID_EQU_PLAN,
                  ID_CAT_EQU_CLASIF1, ID_CAT_EQU_CLASIF2, ID_SIS_PRIORIDAD, ID_SIS_EQU_TIPO, CONCATENA,
                  FECHA_CREACION, FC_ARRANQUE},
                 pustFirma, pustError);
}

bool FirmaEquLect(const QVariant &ID_CAT_PLAN_UNI, const QVariant &PROMEDIO, const QVariant &LECT_ACTUAL,
                  const QVariant &LECT_BASE, const QVariant &FC_LECT_BASE, const QVariant &LECT_CONTADOR,
                  const QVariant &FC_LECT, QString &pustFirma, QString &pustError)
{
    return Firma({ID_CAT_PLAN_UNI, PROMEDIO, LECT_ACTUAL, LECT_BASE, FC_LECT_BASE, LECT_CONTADOR, FC_LECT},
                 pustFirma, pustError);
}

bool FirmaLectura(const QVariant &ID_EQUIPO, const QVariant &ID_CAT_PLAN_UNI, const QVariant &FC_LECT,
                  const QVariant &LECT_BASE, const QVariant &LECT, const QVariant &ES_INI_MES,
                  const QVariant &ES_LECT_REAL, const QVariant &ES_LECT_1, const QVariant &ES_LECT_FUERA_SERV,
                  const QVariant &LECT_FIN_MES, QString &pustFirma, QString &pustError)
{
    return Firma({ID_EQUIPO, ID_CAT_PLAN_UNI, FC_LECT, LECT_BASE, LECT, ES_INI_MES, ES_LECT_REAL, ES_LECT_1,
                  ES_LECT_FUERA_SERV, LECT_FIN_MES},
                 pustFirma, pustError);
}

bool FirmaPreventivo(const QVariant &ID_EQUIPO, const QVariant &ID_EQU_PLAN_ACT, const QVariant &ID_OT_MASTER,
                     const QVariant &ID_SIS_STAT_RUT, const QVariant &ES_ACTIVO, const QVariant &LECT_PRIM_MANTO,
                     const QVariant &FC_PRIM_MANTO, const QVariant &LECT_ULT_MANTO, const QVariant &FC_ULT_MANTO,
                     const QVariant &LECT_SIG_MANTO, const QVariant &FC_SIG_MANTO_ORIG,
                     const QVariant &FC_SIG_MANTO, const QVariant &FC_SIG_MANTO_FIN,
                     const QVariant &LECT_SIG_MANTO_FIN, const QVariant &STAT_AJUSTE_AUTOMATICO,
                     const QVariant &AJUSTE_DIA_SEMANA, const QVariant &AJUSTE_DIA_MES,
                     const QVariant &AJUSTE_ORDINAL, const QVariant &AJUSTE_MES, const QVariant &ES_MANTO_INICIAL,
                     QString &pustFirma, QString &pustError)
{
    return Firma({ID_EQUIPO, ID_EQU_PLAN_ACT, ID_OT_MASTER, ID_SIS_STAT_RUT, ES_ACTIVO, LECT_PRIM_MANTO,
                  FC_PRIM_MANTO, LECT_ULT_MANTO, FC_ULT_MANTO, LECT_SIG_MANTO, FC_SIG_MANTO_ORIG, FC_SIG_MANTO,
                  FC_SIG_MANTO_FIN, LECT_SIG_MANTO_FIN, STAT_AJUSTE_AUTOMATICO, AJUSTE_DIA_SEMANA,
                  AJUSTE_DIA_MES, AJUSTE_ORDINAL, AJUSTE_MES, ES_MANTO_INICIAL},
                 pustFirma, pustError);
}

bool FirmaPreventivoTemp(const QVariant &ID_EQUIPO, const QVariant &ID_EQU_PLAN_ACT, const QVariant &ID_OT_MASTER,
                         const QVariant &ID_SIS_STAT_RUT, const QVariant &ES_ACTIVO,
                         const QVariant &LECT_PRIM_MANTO, const QVariant &FC_PRIM_MANTO,
                         const QVariant &LECT_ULT_MANTO, const QVariant &FC_ULT_MANTO,
                         const QVariant &LECT_SIG_MANTO, const QVariant &FC_SIG_MANTO_ORIG,
                         const QVariant &FC_SIG_MANTO, const QVariant &FC_SIG_MANTO_FIN,
                         const QVariant &LECT_SIG_MANTO_FIN, const QVariant &STAT_AJUSTE_AUTOMATICO,
                         const QVariant &AJUSTE_DIA_SEMANA, const QVariant &AJUSTE_DIA_MES,
                         const QVariant &AJUSTE_ORDINAL, const QVariant &AJUSTE_MES,
                         const QVariant &ES_MANTO_INICIAL, QString &pustFirma, QString &pustError)
{
    return FirmaPreventivo(ID_EQUIPO, ID_EQU_PLAN_ACT, ID_OT_MASTER, ID_SIS_STAT_RUT, ES_ACTIVO, LECT_PRIM_MANTO,
                           FC_PRIM_MANTO, LECT_ULT_MANTO, FC_ULT_MANTO, LECT_SIG_MANTO, FC_SIG_MANTO_ORIG,
                           FC_SIG_MANTO, FC_SIG_MANTO_FIN, LECT_SIG_MANTO_FIN, STAT_AJUSTE_AUTOMATICO,
                           AJUSTE_DIA_SEMANA, AJUSTE_DIA_MES, AJUSTE_ORDINAL, AJUSTE_MES, ES_MANTO_INICIAL,
                           pustFirma, pustError);
}

bool FirmaConsumo(const QVariant &ID_OT_MASTER, const QVariant &ID_EQUIPO_H, const QVariant &ID_SIS_RECU_TIPO,
                  const QVariant &ID_CLAVE_RECU, const QVariant &CONSUMO_CANT, const QVariant &COSTO,
                  const QVariant &ID_SIS_TIPO_OT, const QVariant &ES_CATALOG, const QVariant &ID_VALE_DET,
                  const QVariant &ES_AUTO, const QVariant &ID_VALE, const QVariant &ID_CONEXIONES_EXTERNAS,
                  const QVariant &ID_EQU_ACTIV_H, const QVariant &ES_PREVENTIVO, const QVariant &ID_CAT_ALMACENES,
                  const QVariant &ID_PROVED, QString &pustFirma, QString &pustError)
{
    return Firma({ID_OT_MASTER, ID_EQUIPO_H, ID_SIS_RECU_TIPO, ID_CLAVE_RECU, CONSUMO_CANT, COSTO, ID_SIS_TIPO_OT,
                  ES_CATALOG, ID_VALE_DET, ES_AUTO, ID_VALE, ID_CONEXIONES_EXTERNAS, ID_EQU_ACTIV_H, ES_PREVENTIVO,
                  ID_CAT_ALMACENES, ID_PROVED},
                 pustFirma, pustError);
}

bool FirmaConsumoMO(const QVariant &ID_OT_MASTER, const QVariant &ID_EQUIPO_H, const QVariant &ID_EQU_ACTIV_H,
                    const QVariant &ID_CAT_MO, const QVariant &CVE_CAT_MO, const QVariant &DT_TM_CONSUMIDO,
                    const QVariant &ID_SIS_TIPO_OT, const QVariant &ES_AUTO, const QVariant &ID_CAT_MO_TIPOHR,
                    QString &pustFirma, QString &pustError)
{
    return Firma({ID_OT_MASTER, ID_EQUIPO_H, ID_EQU_ACTIV_H, ID_CAT_MO, CVE_CAT_MO, DT_TM_CONSUMIDO,
                  ID_SIS_TIPO_OT, ES_AUTO, ID_CAT_MO_TIPOHR},
                 pustFirma, pustError);
}
