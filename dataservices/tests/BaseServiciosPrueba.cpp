#include "BaseServiciosPrueba.h"
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include "QZCatalogosPrueba.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modDatosAsistenteCrearBD.h"
#include "modFiltrosSP3.h"
#include "modScriptsKEB.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsQZ.h"

namespace {

struct TBase
{
    std::unique_ptr<TFbTemporal> fb;
    std::unique_ptr<TMariaTemporal> maria;
    TAccesoPrueba acceso;
};

class TEntornoServicios : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FDir = std::make_unique<QTemporaryDir>();
        const QString ruta = FDir->filePath(QStringLiteral("QZInstalacion.ini"));
        {
            QSettings s(ruta, QSettings::IniFormat);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), QStringLiteral("AdminQZ"));
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), QStringLiteral("AdminKEB"));
        }
        TQZInstalacion::AsignaRutaArchivo(ruta);
        CreaCatalogosGlobales();
    }
    void TearDown() override
    {
        Bases.clear();
        LiberaCatalogosGlobales();
        TQZInstalacion::AsignaRutaArchivo({});
        FDir.reset();
    }

    std::map<std::pair<int, int>, TBase> Bases;

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

TEntornoServicios *const gEntorno =
    static_cast<TEntornoServicios *>(::testing::AddGlobalTestEnvironment(new TEntornoServicios));

void Llena(const TAccesoPrueba &pAcceso, TTipoPadre pFamilia)
{
    TListaScript script;
    QString error;
    if (!ObtieneScriptNuevaBD(pFamilia, pAcceso.motor, QStringLiteral("servicios"), true, script, false, error))
        throw EQZError(error);
    TfrmModDatos m;
    if (!m.AbreConx(pAcceso.servidor, pAcceso.base, pAcceso.usuario, pAcceso.clave, pAcceso.motor, error))
        throw EQZError(error);
    TSinkMensajes sink;
    TQZDataSet filtros = cdsFiltrosSP3();
    const bool bien = pFamilia == fQZ ? EjecutaScriptNuevaBD(m, script, pFamilia, filtros)
                                      : EjecutaScriptNuevaBD(m, script, pFamilia);
    m.CierraConexiones();
    if (!bien)
        throw EQZError(sink.Contenidos().join(QLatin1Char('\n')));
}

} // namespace

const TAccesoPrueba &BaseServicios(TTipoPadre pFamilia, int pintMotor)
{
    const auto clave = std::make_pair(int(pFamilia), pintMotor);
    auto it = gEntorno->Bases.find(clave);
    if (it != gEntorno->Bases.end())
        return it->second.acceso;
    TBase base;
    if (pintMotor == INT_PRV_BD_FIREBI) {
        base.fb = std::make_unique<TFbTemporal>();
        base.acceso.AsignaDe(*base.fb);
    } else {
        // Programs of this folder run at the same time on one server.
        base.maria = std::make_unique<TMariaTemporal>(QStringLiteral("servicios%1").arg(QCoreApplication::applicationPid()));
        base.acceso.AsignaDe(*base.maria, pintMotor);
    }
    Llena(base.acceso, pFamilia);
    return gEntorno->Bases.emplace(clave, std::move(base)).first->second.acceso;
}

void ServiciosBD::SetUp()
{
    const TAccesoPrueba &a = BaseServicios(FFamilia, GetParam());
    QString error;
    ASSERT_TRUE(frmDatos.AbreConx(a.servidor, a.base, a.usuario, a.clave, a.motor, error)) << error.toStdString();
}

void ServiciosBD::Vacia(const QStringList &pTablas)
{
    for (const QString &t : pTablas)
        Ejecuta(QStringLiteral("DELETE FROM ") + t);
}

void ServiciosBD::Ejecuta(const QString &pustSQL, const QVariantList &pValores)
{
    QString error;
    EXPECT_TRUE(frmDatos.EjecutaSQL(pustSQL, error, pValores)) << pustSQL.toStdString() << ": " << error.toStdString();
}

std::string NombreMotor(const ::testing::TestParamInfo<int> &pInfo)
{
    return pInfo.param == INT_PRV_BD_FIREBI ? "Firebird" : "MariaDB";
}
