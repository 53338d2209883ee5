#include "QZPruebasAcceso.h"
#include "QZError.h"

QString MensajeExcepcion(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EQZError &e) {
        return e.Mensaje();
    }
    return QStringLiteral("<sin excepción>");
}

void TAccesoPrueba::AsignaDe(const TFbTemporal &pFb)
{
    base = pFb.Ruta().chopped(4);
    usuario = QStringLiteral("SYSDBA");
    motor = INT_PRV_BD_FIREBI;
}

void TAccesoPrueba::AsignaDe(const TFbServidorTemporal &pFb)
{
    servidor = pFb.Nombre().section(QLatin1Char(':'), 0, 0);
    base = pFb.Nombre().section(QLatin1Char(':'), 1).chopped(4);
    usuario = pFb.Servidor().user;
    clave = pFb.Servidor().password;
    motor = INT_PRV_BD_FIREBI;
}

void TAccesoPrueba::AsignaDe(const TMariaTemporal &pMaria, int pintMotor)
{
    servidor = QStringLiteral("%1:%2").arg(pMaria.Servidor().host).arg(pMaria.Servidor().port);
    base = pMaria.Base();
    usuario = pMaria.Servidor().user;
    clave = pMaria.Servidor().password;
    motor = pintMotor;
}

TDatConxBD TAccesoPrueba::DatConx() const
{
    TDatConxBD c;
    c.ustNombreServidor = servidor;
    c.ustNombreBaseDatos = base;
    c.ustUsuarioBD = usuario;
    c.ustContraseniaBD = clave;
    c.intProveBaseDatos = motor;
    return c;
}
