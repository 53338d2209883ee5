#include "BasesNuevasPrueba.h"
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "QZError.h"
#include "QZSettings.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modScriptsKEB.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsQZ.h"
#include "modScriptsVrb.h"

namespace {

// Installation settings with the initial administrator values, while the script is made.
class TAjustes
{
public:
    TAjustes()
    {
        const QString ruta = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
        {
            QSettings s(ruta, QSettings::IniFormat);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), QStringLiteral("Admin1"));
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), QStringLiteral("Admin1"));
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_VRB), QStringLiteral("Admin1"));
            s.setValue(QString::fromLatin1(CLAVE_PREGUNTA_ADMIN_VRB), QStringLiteral("Color"));
            s.setValue(QString::fromLatin1(CLAVE_RESPUESTA_ADMIN_VRB), QStringLiteral("Azul"));
            s.setValue(QString::fromLatin1(CLAVE_CORREO_ADMIN_VRB), QStringLiteral("admin@example.org"));
        }
        TQZInstalacion::AsignaRutaArchivo(ruta);
    }
    ~TAjustes() { TQZInstalacion::AsignaRutaArchivo({}); }

private:
    QTemporaryDir FDir;
};

} // namespace

int TBaseNuevaPrueba::Motor() const { return FFb ? INT_PRV_BD_FIREBI : INT_PRV_BD_MARIA; }

void TBaseNuevaPrueba::Abre(TfrmModDatos &pModulo) const
{
    QString error;
    const bool ok =
        FFb ? pModulo.AbreConx({}, FFb->Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error)
            : pModulo.AbreConx(QStringLiteral("%1:%2").arg(FMaria->Servidor().host).arg(FMaria->Servidor().port),
                               FMaria->Base(), FMaria->Servidor().user, FMaria->Servidor().password,
                               INT_PRV_BD_MARIA, error);
    if (!ok)
        throw EQZError(error);
}

TBaseNuevaPrueba::TBaseNuevaPrueba(TTipoPadre pFamilia, bool pbolMaria)
{
    if (pbolMaria)
        FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("migra"));
    else
        FFb = std::make_unique<TFbTemporal>();
    QString error;
    TListaScript script;
    {
        TAjustes ajustes;
        if (!ObtieneScriptNuevaBD(pFamilia, Motor(), QStringLiteral("nueva"), true, script, false, error))
            throw EQZError(error);
        TfrmModDatos mod;
        Abre(mod);
        if (!EjecutaScriptNuevaBD(mod, script, pFamilia))
            throw EQZError(QStringLiteral("El script de la base nueva falló."));
        mod.CierraConexiones();
    }
    if (FMaria)
        return;
    QSqlQuery q(FFb->Db());
    if (!q.exec(QStringLiteral("SELECT RDB$RELATION_NAME, RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        throw EQZError(q.lastError().text());
    while (q.next())
        FColumnas.insert(q.value(0).toString().trimmed() + QLatin1Char('.') + q.value(1).toString().trimmed());
    if (!q.exec(QStringLiteral("SELECT ID_SIS_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS")))
        throw EQZError(q.lastError().text());
    while (q.next())
        FFolios.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    q.finish();
    // A second attachment would make every write of the tests wait on its page locks.
    FFb->Db().close();
}
