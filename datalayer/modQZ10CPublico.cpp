#include "modQZ10CPublico.h"
#include <QList>
#include <QStringView>

namespace {
bool Aceptado(char32_t c, const QString &pustExtra)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        break;
    }
    if (c == U'_' || c == U'-' || c == U'\\' || c == U'.' || c == U':')
        return true;
    for (const char32_t e : QStringView(pustExtra).toUcs4())
        if (e == c)
            return true;
    return false;
}
} // namespace

bool ValidaCaracteres(const QString &pustTexto, const QString &pustExtra)
{
    // Characters outside the basic plane are classified as whole code points.
    for (const char32_t c : pustTexto.toUcs4())
        if (!Aceptado(c, pustExtra))
            return false;
    return true;
}

namespace {
std::array<QString, 39> CamposQZ10C()
{
    static const char *const grupo[] = {"ID", "ACCESO", "DESC", "PROVEEDOR_BD", "SERVIDOR_BD", "NOMBRE_BD", "USUARIO", "CONTRASENIA"};
    std::array<QString, 39> a;
    auto llena = [&](int pintDesde, const char *pSufijo) {
        for (int i = 0; i < 8; ++i)
            a[size_t(pintDesde + i)] = QStringLiteral("%1_CONEXIONES_%2").arg(QLatin1String(grupo[i]), QLatin1String(pSufijo));
    };
    llena(0, "QZ");
    llena(8, "KEB");
    llena(16, "DWO");
    a[24] = QStringLiteral("FECHA_CREA_CONEXIONES_QZ");
    a[25] = QStringLiteral("FECHA_CREA_CONEXIONES_KEB");
    a[26] = QStringLiteral("FECHA_CREA_CONEXIONES_DWO");
    a[27] = QStringLiteral("ACTIVA");
    a[28] = QStringLiteral("ES_EJEMPLOS");
    a[29] = QStringLiteral("NOMOSTRARINI");
    llena(30, "VRB");
    a[38] = QStringLiteral("FECHA_CREA_CONEXIONES_VRB");
    return a;
}
} // namespace

const std::array<QString, 39> ARR_CAMPOS_QZ10C = CamposQZ10C();
