#include "QZVerif.h"
#include <QByteArray>
#include <QVariant>
#include <cstring>
#include "QZWindows1252.h"
#include "datModDataADO.h"

namespace {
QString Texto(const quint8 *pTexto)
{
    if (!pTexto)
        return {};
    return DeWindows1252(QByteArray(reinterpret_cast<const char *>(pTexto + 1), pTexto[0]));
}

void Motivo(char *pBuffer, qint32 pintLargo, const QString &pustMotivo)
{
    if (!pBuffer || pintLargo <= 0)
        return;
    const QByteArray b = AWindows1252(pustMotivo).left(pintLargo - 1);
    std::memcpy(pBuffer, b.constData(), size_t(b.size()));
    pBuffer[b.size()] = '\0';
}

// A whole number read back from the source; -1 when it is not one.
qint64 Numero(TdatModDataADO &pDatos, const QString &pustSQL, QString &pustError)
{
    const QVariant v = pDatos.ConsultaDatoADO(pustSQL, pustError);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return pustError.isEmpty() && ok ? n : -1;
}
} // namespace

quint8 Verif_Integral(qint32 pintProveedor, const quint8 *Provider, const quint8 *Data_Source, const quint8 *User_ID,
                      const quint8 *Password, const quint8 *Ini_Catalog, char *pBuffer, qint32 pintLargo)
{
    try {
        TConnectionParams p;
        p.Proveedor = pintProveedor;
        p.Provider = Texto(Provider);
        p.Data_Source = Texto(Data_Source);
        p.User_ID = Texto(User_ID);
        p.Password = Texto(Password);
        p.Ini_Catalog = Texto(Ini_Catalog);
        TdatModDataADO datos;
        QString error;
        if (!datos.Abre_BaseDatos(datos.AdoCn, p, error)) {
            Motivo(pBuffer, pintLargo, QStringLiteral("No abre: ") + error);
            return 0;
        }
        // The keys of the cost centres catalogue: positive and unique.
        const qint64 malas = Numero(
            datos, QStringLiteral("SELECT COUNT(*) FROM Cat_CostCenter WHERE Id_CostCenter IS NULL OR Id_CostCenter < 1"),
            error);
        const qint64 repetidas = Numero(
            datos, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT Id_CostCenter) FROM Cat_CostCenter"), error);
        datos.AdoCn.Close();
        if (malas != 0 || repetidas != 0) {
            Motivo(pBuffer, pintLargo, error.isEmpty() ? QStringLiteral("Claves no válidas en Cat_CostCenter") : error);
            return 0;
        }
        Motivo(pBuffer, pintLargo, QStringLiteral("Correcta"));
        return 1;
    } catch (const std::exception &e) {
        Motivo(pBuffer, pintLargo, QString::fromUtf8(e.what()));
        return 0;
    }
}
