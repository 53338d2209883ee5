#include "BaseInventarioPrueba.h"
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modConstKEB.h"
#include "modDatosAsistenteCrearBD.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"
#include "modScriptsKEB.h"
#include "modScriptsNuevaBD.h"

namespace {

struct TBase
{
    std::unique_ptr<TFbTemporal> fb;
    std::unique_ptr<TMariaTemporal> maria;
    TAccesoPrueba acceso;
};

class TEntornoInventario : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FDir = std::make_unique<QTemporaryDir>();
        const QString ruta = FDir->filePath(QStringLiteral("QZInstalacion.ini"));
        {
            QSettings s(ruta, QSettings::IniFormat);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), QStringLiteral("AdminKEB"));
            s.setValue(QStringLiteral("ODBC/ControladorOracle"), QStringLiteral("Oracle ODBC"));
        }
        TQZInstalacion::AsignaRutaArchivo(ruta);
        gTablasQZ = new TTab_QZ;
        gCamposQZ = new TCampos_QZ;
        gTablasKeb = new TTab_Keb;
        gCamposKeb = new TCampos_Keb;
        gTablasVrb = new TTab_Vrb;
        gCamposVrb = new TCampos_Vrb;
    }
    void TearDown() override
    {
        Bases.clear();
        delete gTablasQZ;
        delete gCamposQZ;
        delete gTablasKeb;
        delete gCamposKeb;
        delete gTablasVrb;
        delete gCamposVrb;
        gTablasQZ = nullptr;
        gCamposQZ = nullptr;
        gTablasKeb = nullptr;
        gCamposKeb = nullptr;
        gTablasVrb = nullptr;
        gCamposVrb = nullptr;
        TQZInstalacion::AsignaRutaArchivo({});
        FDir.reset();
    }

    std::map<int, TBase> Bases;

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

TEntornoInventario *const gEntorno =
    static_cast<TEntornoInventario *>(::testing::AddGlobalTestEnvironment(new TEntornoInventario));

void Llena(const TAccesoPrueba &pAcceso)
{
    TListaScript script;
    QString error;
    if (!ObtieneScriptNuevaBD(fKEB, pAcceso.motor, QStringLiteral("inventario"), true, script, false, error))
        throw EQZError(error);
    TfrmModDatos m;
    if (!m.AbreConx(pAcceso.servidor, pAcceso.base, pAcceso.usuario, pAcceso.clave, pAcceso.motor, error))
        throw EQZError(error);
    TSinkMensajes sink;
    const bool bien = EjecutaScriptNuevaBD(m, script, fKEB);
    m.CierraConexiones();
    if (!bien)
        throw EQZError(sink.Contenidos().join(QLatin1Char('\n')));
}

} // namespace

const TAccesoPrueba &BaseInventario(int pintMotor)
{
    auto it = gEntorno->Bases.find(pintMotor);
    if (it != gEntorno->Bases.end())
        return it->second.acceso;
    TBase base;
    if (pintMotor == INT_PRV_BD_FIREBI) {
        base.fb = std::make_unique<TFbTemporal>();
        base.acceso.AsignaDe(*base.fb);
    } else {
        // Programs of this folder run at the same time on one server.
        base.maria =
            std::make_unique<TMariaTemporal>(QStringLiteral("inventario%1").arg(QCoreApplication::applicationPid()));
        base.acceso.AsignaDe(*base.maria, pintMotor);
    }
    Llena(base.acceso);
    return gEntorno->Bases.emplace(pintMotor, std::move(base)).first->second.acceso;
}

void InventarioBD::SetUp() { ASSERT_NO_FATAL_FAILURE(Abre(frmDatos)); }

void InventarioBD::Abre(TfrmModDatos &pfrmDatos)
{
    const TAccesoPrueba &a = BaseInventario(GetParam());
    QString error;
    ASSERT_TRUE(pfrmDatos.AbreConx(a.servidor, a.base, a.usuario, a.clave, a.motor, error)) << error.toStdString();
}

void InventarioBD::Vacia(const QStringList &pTablas)
{
    for (const QString &t : pTablas)
        Ejecuta(QStringLiteral("DELETE FROM ") + t);
}

void InventarioBD::Ejecuta(const QString &pustSQL, const QVariantList &pValores)
{
    QString error;
    EXPECT_TRUE(frmDatos.EjecutaSQL(pustSQL, error, pValores)) << pustSQL.toStdString() << ": " << error.toStdString();
}

QList<QVariantList> InventarioBD::Filas(const QString &pustSQL)
{
    QString error;
    TDBXReaderPtr r = frmDatos.SelecSQL(pustSQL, error);
    EXPECT_TRUE(error.isEmpty() && r) << pustSQL.toStdString() << ": " << error.toStdString();
    if (!r)
        return {};
    return LeeFilasLector(*r).Filas;
}

QVariantList InventarioBD::Columna(const QString &pustSQL)
{
    QVariantList res;
    for (const QVariantList &f : Filas(pustSQL))
        res << f.value(0);
    return res;
}

std::string NombreMotorInventario(const ::testing::TestParamInfo<int> &pInfo)
{
    return pInfo.param == INT_PRV_BD_FIREBI ? "Firebird" : "MariaDB";
}
