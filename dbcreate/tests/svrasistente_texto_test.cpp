#include <gtest/gtest.h>
#include "QZPruebas.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"
#include "modDatosTipos.h"

// SQL Server and Oracle sequences, checked as text through the recording seam.
namespace {

const QString USTR_CREDENCIALES = QStringLiteral("Nombre de usuario o contraseña incorrectas. Favor de verificar.");

class SvrAsistenteTexto : public ::testing::Test
{
protected:
    void SetUp() override { Grab().ActivaGrabacion(); }
    TfrmModDatos &Grab() { return *Asist.frmModDatosTemp; }
    // What ran, without the session set-up of an Oracle opening and the version query.
    QStringList Textos()
    {
        QStringList r;
        for (const QString &t : Grab().TextosGrabados())
            if (!t.startsWith(QStringLiteral("ALTER SESSION SET NLS_")) && !t.contains(QStringLiteral("v$system_parameter")))
                r << t;
        return r;
    }
    void VersionOracle(int pintVersion)
    {
        Grab().GuionValor(QStringLiteral("v\\$system_parameter"), QString::number(pintVersion));
    }
    bool CallaVersion() { return Grab().TextosGrabados().filter(QStringLiteral("v$system_parameter")).isEmpty(); }

    TdtmmodDatosSvrAsistente Asist;
    QString Error;
};

TEST_F(SvrAsistenteTexto, SQLServer)
{
    ASSERT_TRUE(Asist.CreaSQLServer(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                    QStringLiteral("pw"), Error))
        << Error.toStdString();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("CONNECT cnxMSQLSvr"), QStringLiteral("create database qz1")}));
    EXPECT_TRUE(Grab().ParametrosConexion().contains(QStringLiteral("Database=master")));

    Grab().LimpiaGrabacion();
    EXPECT_FALSE(Asist.ExisteBDSQLServer(QStringLiteral("srv"), QStringLiteral("q'z"), QStringLiteral("sa"),
                                         QStringLiteral("pw"), Error));
    EXPECT_EQ(Error, QString());
    EXPECT_EQ(Textos().last(), QStringLiteral("SELECT name FROM sysdatabases WHERE name = 'q''z'"));
    Grab().GuionFilas(QStringLiteral("sysdatabases"), {QStringLiteral("name")}, {{QStringLiteral("qz1")}});
    EXPECT_TRUE(Asist.ExisteBDSQLServer(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                        QStringLiteral("pw"), Error));

    Grab().LimpiaGrabacion();
    ASSERT_TRUE(Asist.DeshacerCambiosSQL(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                         QStringLiteral("pw"), Error))
        << Error.toStdString();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("CONNECT cnxMSQLSvr"),
                                     QStringLiteral("select * from sysdatabases where name = 'qz1'"),
                                     QStringLiteral("ALTER DATABASE qz1 SET SINGLE_USER WITH ROLLBACK IMMEDIATE"),
                                     QStringLiteral("drop database qz1")}));
}

TEST_F(SvrAsistenteTexto, SQLServerUndoWithoutRowAndFailures)
{
    ASSERT_TRUE(Asist.DeshacerCambiosSQL(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                         QStringLiteral("pw"), Error));
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("CONNECT cnxMSQLSvr"),
                                     QStringLiteral("select * from sysdatabases where name = 'qz1'")}));

    // Both statements of the undo run; the first error stays.
    Grab().LimpiaGrabacion();
    Grab().GuionFilas(QStringLiteral("sysdatabases"), {QStringLiteral("name")}, {{QStringLiteral("qz1")}});
    Grab().GuionError(QStringLiteral("^ALTER DATABASE"), QStringLiteral("in use"));
    EXPECT_FALSE(Asist.DeshacerCambiosSQL(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                          QStringLiteral("pw"), Error));
    EXPECT_EQ(Error, QStringLiteral("in use"));
    EXPECT_EQ(Textos().last(), QStringLiteral("drop database qz1"));

    Grab().FallaEnesima(QStringLiteral("^CONNECT"), 1, QStringLiteral("Login failed for user 'sa'."));
    EXPECT_FALSE(Asist.CreaSQLServer(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                     QStringLiteral("x"), Error));
    EXPECT_EQ(Error, USTR_CREDENCIALES);
    Grab().FallaEnesima(QStringLiteral("^CONNECT"), 1, QStringLiteral("server not found"));
    EXPECT_FALSE(Asist.ExisteBDSQLServer(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                         QStringLiteral("x"), Error));
    EXPECT_EQ(Error, QStringLiteral("server not found"));
    Grab().GuionError(QStringLiteral("^create database"), QStringLiteral("no permission"));
    EXPECT_FALSE(Asist.CreaSQLServer(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"),
                                     QStringLiteral("x"), Error));
    EXPECT_EQ(Error, QStringLiteral("no permission"));
}

struct TCasoOracle
{
    int intVersion;
    QStringList Esperados;
};

TEST_F(SvrAsistenteTexto, OracleCreateBelowAndAbove12)
{
    const TCasoOracle casos[] = {
        {11,
         {QStringLiteral("CONNECT cnxOracle"),
          QStringLiteral("CREATE TABLESPACE TS_qz1 datafile 'qz1.dbf' size 28m autoextend on next 28m extent "
                         "management local"),
          QStringLiteral("CREATE USER qz1 IDENTIFIED BY \"Esq'1\" Default Tablespace TS_qz1"),
          QStringLiteral("GRANT  CONNECT, RESOURCE TO qz1")}},
        {19,
         {QStringLiteral("CONNECT cnxOracle"),
          QStringLiteral("CREATE TABLESPACE TS_qz1 datafile 'qz1.dbf' size 28m autoextend on next 28m extent "
                         "management local"),
          QStringLiteral("ALTER SESSION SET \"_ORACLE_SCRIPT\" = true"),
          QStringLiteral("CREATE USER qz1 IDENTIFIED BY \"Esq'1\" Default Tablespace TS_qz1"),
          QStringLiteral("ALTER USER qz1 QUOTA UNLIMITED ON TS_qz1"), QStringLiteral("GRANT  CONNECT, RESOURCE TO qz1")}},
    };
    for (const TCasoOracle &c : casos) {
        SCOPED_TRACE(c.intVersion);
        TdtmmodDatosSvrAsistente asist;
        asist.frmModDatosTemp->ActivaGrabacion();
        asist.frmModDatosTemp->GuionValor(QStringLiteral("v\\$system_parameter"), QString::number(c.intVersion));
        ASSERT_TRUE(asist.CreaOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("system"),
                                     QStringLiteral("pw"), Error, QStringLiteral("Esq'1")))
            << Error.toStdString();
        QStringList r = asist.frmModDatosTemp->TextosGrabados();
        r.erase(std::remove_if(r.begin(), r.end(),
                               [](const QString &t) {
                                   return t.startsWith(QStringLiteral("ALTER SESSION SET NLS_"))
                                          || t.contains(QStringLiteral("v$system_parameter"));
                               }),
                r.end());
        EXPECT_EQ(r, c.Esperados);
    }
}

TEST_F(SvrAsistenteTexto, OracleCreateRemovesWhatItMadeOnFailure)
{
    VersionOracle(19);
    Grab().GuionError(QStringLiteral("^GRANT"), QStringLiteral("ORA-01031: insufficient privileges"));
    EXPECT_FALSE(Asist.CreaOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("system"),
                                  QStringLiteral("pw"), Error, QStringLiteral("Esq'1")));
    EXPECT_EQ(Error, QStringLiteral("ORA-01031: insufficient privileges"));
    QStringList t = Textos();
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t.mid(t.size() - 2),
              (QStringList{QStringLiteral("DROP USER qz1"),
                           QStringLiteral("DROP TABLESPACE TS_qz1 including contents and datafiles cascade constraints")}));

    // A user that fails to be made is not dropped; the tablespace of this call is.
    Grab().LimpiaGrabacion();
    Grab().GuionError(QStringLiteral("^CREATE USER"), QStringLiteral("ORA-01920: user name conflicts"));
    EXPECT_FALSE(Asist.CreaOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("system"),
                                  QStringLiteral("pw"), Error, QStringLiteral("Esq'1")));
    EXPECT_EQ(Error, QStringLiteral("ORA-01920: user name conflicts"));
    t = Textos();
    EXPECT_TRUE(t.filter(QStringLiteral("DROP USER")).isEmpty());
    EXPECT_EQ(t.last(), QStringLiteral("DROP TABLESPACE TS_qz1 including contents and datafiles cascade constraints"));

    // A tablespace that was there before is never dropped.
    Grab().LimpiaGrabacion();
    Grab().GuionError(QStringLiteral("^CREATE TABLESPACE"), QStringLiteral("ORA-01543: tablespace already exists"));
    EXPECT_FALSE(Asist.CreaOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("system"),
                                  QStringLiteral("pw"), Error, QStringLiteral("Esq'1")));
    EXPECT_EQ(Error, QStringLiteral("ORA-01543: tablespace already exists"));
    EXPECT_TRUE(Textos().filter(QStringLiteral("DROP")).isEmpty());

    Grab().FallaEnesima(QStringLiteral("^CONNECT"), 1, QStringLiteral("ORA-01017: invalid username/password"));
    EXPECT_FALSE(Asist.CreaOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("system"),
                                  QStringLiteral("pw"), Error, QStringLiteral("Esq'1")));
    EXPECT_EQ(Error, USTR_CREDENCIALES);
}

TEST_F(SvrAsistenteTexto, OracleSchemaPasswordIsRequired)
{
    for (const QString &c : {QString(), QStringLiteral("a\"b")}) {
        EXPECT_FALSE(Asist.CreaOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("system"),
                                      QStringLiteral("pw"), Error, c));
        EXPECT_FALSE(Error.isEmpty());
    }
    EXPECT_TRUE(Textos().isEmpty());
}

TEST_F(SvrAsistenteTexto, OracleExists)
{
    EXPECT_FALSE(Asist.ExisteBDOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("scott"),
                                      QStringLiteral("pw"), Error));
    EXPECT_EQ(Error, QString());
    EXPECT_EQ(Textos().last(), QStringLiteral("SELECT USERNAME FROM ALL_USERS WHERE USERNAME = 'QZ1'"));
    Grab().GuionFilas(QStringLiteral("ALL_USERS"), {QStringLiteral("USERNAME")}, {{QStringLiteral("QZ1")}});
    EXPECT_TRUE(Asist.ExisteBDOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("scott"),
                                     QStringLiteral("pw"), Error));

    TdtmmodDatosSvrAsistente otro;
    otro.frmModDatosTemp->ActivaGrabacion();
    otro.frmModDatosTemp->GuionError(QStringLiteral("ALL_USERS"), QStringLiteral("ORA-03113: end-of-file"));
    EXPECT_FALSE(otro.ExisteBDOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("scott"),
                                     QStringLiteral("pw"), Error));
    EXPECT_EQ(Error, QStringLiteral("ORA-03113: end-of-file")) << "a real error is reported";
}

TEST_F(SvrAsistenteTexto, OracleUndo)
{
    const QString ts = QStringLiteral("select * from user_tablespaces where tablespace_name= 'TS_QZ1'");
    const QString us = QStringLiteral("select * from all_users where username= 'QZ1'");
    const QString dropTs =
        QStringLiteral("DROP TABLESPACE TS_qz1 including contents and datafiles cascade constraints");
    const QString script = QStringLiteral("ALTER SESSION SET \"_ORACLE_SCRIPT\" = true");
    struct TCaso
    {
        int intVersion;
        bool bolTablespace;
        QStringList Esperados;
        bool bolPreguntaVersion;
    };
    const TCaso casos[] = {
        {19, true, {QStringLiteral("CONNECT cnxOracle"), ts, dropTs, us, script, QStringLiteral("DROP USER qz1")}, true},
        {19, false, {QStringLiteral("CONNECT cnxOracle"), ts, us, script, QStringLiteral("DROP USER qz1")}, true},
        {11, true, {QStringLiteral("CONNECT cnxOracle"), ts, dropTs, us, QStringLiteral("DROP USER qz1")}, true},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.intVersion).arg(c.bolTablespace).toStdString());
        TdtmmodDatosSvrAsistente asist;
        TfrmModDatos &g = *asist.frmModDatosTemp;
        g.ActivaGrabacion();
        g.GuionValor(QStringLiteral("v\\$system_parameter"), QString::number(c.intVersion));
        if (c.bolTablespace)
            g.GuionFilas(QStringLiteral("user_tablespaces"), {QStringLiteral("TABLESPACE_NAME")},
                         {{QStringLiteral("TS_QZ1")}});
        g.GuionFilas(QStringLiteral("all_users"), {QStringLiteral("USERNAME")}, {{QStringLiteral("QZ1")}});
        ASSERT_TRUE(asist.DeshacerCambiosOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("dba1"),
                                                QStringLiteral("pw"), Error))
            << Error.toStdString();
        QStringList r = g.TextosGrabados();
        r.erase(std::remove_if(r.begin(), r.end(),
                               [](const QString &t) {
                                   return t.startsWith(QStringLiteral("ALTER SESSION SET NLS_"))
                                          || t.contains(QStringLiteral("v$system_parameter"));
                               }),
                r.end());
        EXPECT_EQ(r, c.Esperados);
        EXPECT_TRUE(g.ParametrosConexion().contains(QStringLiteral("User_Name=dba1")))
            << "the given account, not \"system\"";
    }
}

TEST_F(SvrAsistenteTexto, OracleUndoFailures)
{
    // Nothing there: nothing dropped.
    ASSERT_TRUE(Asist.DeshacerCambiosOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("dba1"),
                                            QStringLiteral("pw"), Error));
    EXPECT_TRUE(Textos().filter(QStringLiteral("DROP")).isEmpty());
    EXPECT_TRUE(CallaVersion());

    // A failed tablespace drop skips the script statement, still drops the user, and says why.
    Grab().LimpiaGrabacion();
    VersionOracle(19);
    Grab().GuionFilas(QStringLiteral("user_tablespaces"), {QStringLiteral("TABLESPACE_NAME")},
                      {{QStringLiteral("TS_QZ1")}});
    Grab().GuionFilas(QStringLiteral("all_users"), {QStringLiteral("USERNAME")}, {{QStringLiteral("QZ1")}});
    Grab().GuionError(QStringLiteral("^DROP TABLESPACE"), QStringLiteral("ORA-00959: busy"));
    EXPECT_FALSE(Asist.DeshacerCambiosOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("dba1"),
                                             QStringLiteral("pw"), Error));
    EXPECT_EQ(Error, QStringLiteral("ORA-00959: busy"));
    EXPECT_TRUE(Textos().filter(QStringLiteral("_ORACLE_SCRIPT")).isEmpty());
    EXPECT_EQ(Textos().last(), QStringLiteral("DROP USER qz1"));

    Grab().FallaEnesima(QStringLiteral("^CONNECT"), 1, QStringLiteral("ORA-01017: invalid username/password"));
    EXPECT_FALSE(Asist.DeshacerCambiosOracle(QStringLiteral("orcl"), QStringLiteral("qz1"), QStringLiteral("dba1"),
                                             QStringLiteral("x"), Error));
    EXPECT_EQ(Error, USTR_CREDENCIALES);
}

TEST_F(SvrAsistenteTexto, ChecaEstructuraOracleLogsInAsTheSchemaUser)
{
    Grab().GuionFilas(QStringLiteral("user_tables"), {QStringLiteral("TABLE_NAME")}, {{QStringLiteral("SIS_EQU_STAT")}});
    Grab().GuionFilas(QStringLiteral("^SELECT \\* FROM SIS_EQU_STAT"),
                      {QStringLiteral("ID_SIS_EQU_STAT"), QStringLiteral("ID_SIS_IDIOMA"), QStringLiteral("DESC_EQU_STAT")},
                      {});
    EXPECT_TRUE(Asist.ChecaEstructura(fQZ, INT_PRV_BD_ORACLE, QStringLiteral("orcl"), QStringLiteral("qz1"),
                                      QStringLiteral("system"), QStringLiteral("pw")));
    EXPECT_TRUE(Grab().ParametrosConexion().contains(QStringLiteral("User_Name=qz1")));
    EXPECT_TRUE(Textos().contains(
        QStringLiteral("select table_name from user_tables where table_name ='SIS_EQU_STAT' ORDER BY table_name")));
}

TEST_F(SvrAsistenteTexto, Existe2Narrowing)
{
    Grab().AbreConx(QStringLiteral("srv"), QStringLiteral("qz1"), QStringLiteral("sa"), QStringLiteral("pw"),
                    INT_PRV_BD_SQLSRV, Error);
    EXPECT_FALSE(Asist.Existe2(QStringLiteral("EQUIPO"), INT_PRV_BD_SQLSRV, false));
    EXPECT_EQ(Grab().TextosGrabados().last(),
              QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' "
                             "AND TABLE_NAME='EQUIPO' ORDER BY TABLE_NAME"));
    Grab().GuionError(QStringLiteral("INFORMATION_SCHEMA"), QStringLiteral("boom"));
    EXPECT_FALSE(Asist.Existe2(QStringLiteral("EQUIPO"), INT_PRV_BD_SQLSRV, false));
    EXPECT_FALSE(Asist.Existe2(QStringLiteral("EQUIPO"), INT_PRV_BD_ACCESS, false));
}

} // namespace
