#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"
#include "modRelojScripts.h"
#include "modScriptsKEB.h"
#include "modScriptsKEBOpciones.h"
#include "modScriptsKEBTablas.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsQZ.h"
#include "modScriptsVrb.h"

namespace {

const int MOTORES[] = {INT_PRV_BD_SQLSRV, INT_PRV_BD_ORACLE, INT_PRV_BD_FIREBI,
                       INT_PRV_BD_MARIA,  INT_PRV_BD_MYSQL,  INT_PRV_QZ_CLOUD};
const TTipoPadre FAMILIAS[] = {fQZ, fKEB, fVrbQZ, fDWO};

// A fixed clock, Spanish rows and the project's installation settings.
class NuevaBD : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AsignaRelojScripts([] { return QDateTime(QDate(2024, 5, 6), QTime(10, 30)); });
        FustIdioma = gDatConfLogIn.ustIdiomaActivo;
        gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2");
        TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
    }
    void TearDown() override
    {
        AsignaRelojScripts({});
        gDatConfLogIn.ustIdiomaActivo = FustIdioma;
        TQZInstalacion::AsignaRutaArchivo({});
    }

    static TListaScript Estructura(TTipoPadre pFamilia, int pintMotor)
    {
        TListaScript l;
        if (pFamilia == fQZ) {
            // The main family's own indexes follow its tables.
            EXPECT_TRUE(ScriptTablasQZ(pintMotor, l));
            l << ScriptIndicesQZ();
        } else if (pFamilia == fVrbQZ)
            EXPECT_TRUE(ScriptTablasVrb(pintMotor, l));
        else
            EXPECT_TRUE(ScriptTablasKEB(pintMotor, l));
        return l;
    }
    // The pieces in the order of the assembly, each as its routine gives it.
    static TListaScript Esperado(TTipoPadre pFamilia, int pintMotor, const QString &pustNombre, bool pbDesdeMigrar)
    {
        QString error;
        TListaScript l = Estructura(pFamilia, pintMotor);
        switch (pFamilia) {
        case fQZ:
            l << ScriptDatosQZ1() << ScriptDatosQZ2() << ScriptDatosQZ3(pintMotor);
            if (!pbDesdeMigrar)
                l << ScriptDatosQZ4();
            l << ScriptOpcionesQZ(pintMotor, pustNombre, error);
            break;
        case fKEB:
            l << ScriptDatosComunesKEB1() << ScriptDatosComunesKEB2() << ScriptDatosKEB(pintMotor)
              << ScriptOpcionesKEB(fKEB, pintMotor, pustNombre, error);
            break;
        case fDWO:
            l << ScriptDatosComunesKEB1() << ScriptDatosComunesKEB2() << ScriptDatosDWO(pintMotor)
              << ScriptOpcionesKEB(fDWO, pintMotor, pustNombre, error);
            break;
        default:
            l << ScriptDatosVrb1(pintMotor) << ScriptDatosVrb2() << ScriptOpcionesVrb(pintMotor, pustNombre, error);
            break;
        }
        EXPECT_EQ(error, QString());
        return l;
    }
    static int CreateTable(const TListaScript &pLista)
    {
        int n = 0;
        for (const QString &l : pLista)
            n += l.trimmed().startsWith(QStringLiteral("create table"), Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }

    QString FustIdioma;
};

TEST_F(NuevaBD, StructureThenRowsThenOptions)
{
    for (TTipoPadre f : FAMILIAS)
        for (int m : MOTORES)
            for (bool migrar : {false, true}) {
                SCOPED_TRACE(testing::Message() << "family " << int(f) << " engine " << m << " migration " << migrar);
                TListaScript l;
                QString error;
                ASSERT_TRUE(ObtieneScriptNuevaBD(f, m, QStringLiteral("planta_1"), true, l, migrar, error))
                    << error.toStdString();
                EXPECT_EQ(l, Esperado(f, m, QStringLiteral("planta_1"), migrar && f == fQZ));
                // The database key option closes the list.
                if (f != fVrbQZ) {
                    EXPECT_TRUE(l.at(l.size() - 2).contains(QStringLiteral("'planta_1'")))
                        << l.at(l.size() - 2).toStdString();
                }
            }
}

TEST_F(NuevaBD, WithoutRowsOnlyTheStructure)
{
    const struct
    {
        TTipoPadre familia;
        int tablas;
    } casos[] = {{fQZ, 118}, {fKEB, 93}, {fDWO, 93}, {fVrbQZ, 19}};
    for (const auto &c : casos)
        for (int m : MOTORES) {
            SCOPED_TRACE(testing::Message() << "family " << int(c.familia) << " engine " << m);
            TListaScript l;
            QString error;
            ASSERT_TRUE(ObtieneScriptNuevaBD(c.familia, m, QStringLiteral("bd"), false, l, false, error));
            EXPECT_EQ(l, Estructura(c.familia, m));
            EXPECT_EQ(CreateTable(l), c.tablas);
        }
}

TEST_F(NuevaBD, MainFamilyIndexesHaveNamesOfTheirOwn)
{
    const TListaScript l = ScriptIndicesQZ();
    ASSERT_EQ(l.size(), IndicesRendimientoQZ().size());
    for (const QString &s : l) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_TRUE(s.startsWith(QStringLiteral("CREATE INDEX QZR_")));
        EXPECT_TRUE(s.endsWith(QLatin1Char(';')));
    }
    for (const TIndiceQZ &i : IndicesRendimientoQZ())
        EXPECT_LE(i.ustNombre.size(), 30) << i.ustNombre.toStdString() << " is too long for Oracle and Firebird";
}

TEST_F(NuevaBD, MigrationLeavesOutTheEquipmentAndFailureTypes)
{
    const TListaScript tipos = ScriptDatosQZ4();
    ASSERT_FALSE(tipos.isEmpty()) << "Spanish rows have equipment types";
    TListaScript todo, migrar;
    QString error;
    ASSERT_TRUE(ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_FIREBI, QStringLiteral("bd"), true, todo, false, error));
    ASSERT_TRUE(ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_FIREBI, QStringLiteral("bd"), true, migrar, true, error));
    EXPECT_EQ(todo.size() - migrar.size(), tipos.size());
    const qsizetype pos = todo.indexOf(tipos.first());
    ASSERT_GE(pos, 0);
    EXPECT_EQ(todo.mid(pos, tipos.size()), tipos);
    EXPECT_EQ(todo.mid(0, pos) + todo.mid(pos + tipos.size()), migrar);
}

TEST_F(NuevaBD, MariaDBAndMySQLDifferOnlyInTheStructure)
{
    for (TTipoPadre f : FAMILIAS) {
        SCOPED_TRACE(int(f));
        TListaScript maria, mysql;
        QString error;
        ASSERT_TRUE(ObtieneScriptNuevaBD(f, INT_PRV_BD_MARIA, QStringLiteral("bd"), true, maria, false, error));
        ASSERT_TRUE(ObtieneScriptNuevaBD(f, INT_PRV_BD_MYSQL, QStringLiteral("bd"), true, mysql, false, error));
        EXPECT_EQ(maria.mid(Estructura(f, INT_PRV_BD_MARIA).size()), mysql.mid(Estructura(f, INT_PRV_BD_MYSQL).size()));
    }
}

TEST_F(NuevaBD, OtherFamiliesAndFailuresLeaveTheListAlone)
{
    const TListaScript antes = {QStringLiteral("sin tocar")};
    QString error;
    for (TTipoPadre f : {fAdmin, fKlumar, fActAut}) {
        TListaScript l = antes;
        EXPECT_TRUE(ObtieneScriptNuevaBD(f, INT_PRV_BD_FIREBI, QStringLiteral("bd"), true, l, false, error));
        EXPECT_EQ(l, antes);
    }
    for (TTipoPadre f : FAMILIAS) {
        SCOPED_TRACE(int(f));
        TListaScript l = antes;
        EXPECT_FALSE(ObtieneScriptNuevaBD(f, INT_PRV_BD_ACCESS, QStringLiteral("bd"), true, l, false, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(l, antes);
    }
    for (TTipoPadre f : {fQZ, fKEB, fDWO}) {
        SCOPED_TRACE(int(f));
        TListaScript l = antes;
        EXPECT_FALSE(ObtieneScriptNuevaBD(f, INT_PRV_BD_FIREBI, QStringLiteral("bd;--"), true, l, false, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(l, antes);
        // Without rows the name goes nowhere.
        EXPECT_TRUE(ObtieneScriptNuevaBD(f, INT_PRV_BD_FIREBI, QStringLiteral("bd;--"), false, l, false, error));
    }
}

TEST_F(NuevaBD, AnInstallationPasswordTheRowsCannotCarryIsAnError)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("QZInstalacion.ini"));
    {
        QSettings s(ruta, QSettings::IniFormat);
        s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), QStringLiteral("a;b"));
        s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), QStringLiteral("a;b"));
    }
    TQZInstalacion::AsignaRutaArchivo(ruta);
    for (TTipoPadre f : {fQZ, fKEB, fDWO}) {
        SCOPED_TRACE(int(f));
        TListaScript l;
        QString error;
        EXPECT_FALSE(ObtieneScriptNuevaBD(f, INT_PRV_BD_FIREBI, QStringLiteral("bd"), true, l, false, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(l.isEmpty());
        EXPECT_FALSE(error.contains(QStringLiteral("a;b"))) << "the password is never shown";
    }
}

} // namespace
