// The requests family's scripts as text: the structure of every engine, the
// new-database rows and the default options.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUuid>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modDatosTipos.h"
#include "modPaquetesVrb.h"
#include "modRelojScripts.h"
#include "modScriptsVrb.h"

namespace {

int Cuenta(const TListaScript &pLineas, const QString &pustPatron)
{
    const QRegularExpression re(pustPatron);
    int n = 0;
    for (const QString &l : pLineas)
        n += l.contains(re) ? 1 : 0;
    return n;
}

// The lines of one table, from its opening line up to its closing ");" or "go".
QStringList Tabla(const TListaScript &pLineas, const QString &pustTabla)
{
    const QRegularExpression apertura(QStringLiteral("^create table %1( |$)").arg(pustTabla));
    QStringList r;
    qsizetype i = 0;
    while (i < pLineas.size() && !pLineas.at(i).contains(apertura))
        ++i;
    for (qsizetype j = i; j < pLineas.size(); ++j) {
        r.append(pLineas.at(j));
        if (pLineas.at(j) == QLatin1String(");") || pLineas.at(j) == QLatin1String("go"))
            break;
    }
    return r;
}

// Installation settings of a temporary file with the given keys; the scripts'
// clock fixed at a day.
class TAjustesVrb
{
public:
    explicit TAjustesVrb(const QMap<QString, QString> &pValores)
        : FustRuta(QDir::temp().filePath(QStringLiteral("qz_vrb_%1.ini").arg(QUuid::createUuid().toString(QUuid::Id128)))),
          FustAnterior(TQZInstalacion::RutaArchivo())
    {
        {
            QSettings s(FustRuta, QSettings::IniFormat);
            for (auto it = pValores.cbegin(); it != pValores.cend(); ++it)
                s.setValue(it.key(), it.value());
        }
        TQZInstalacion::AsignaRutaArchivo(FustRuta);
        Dia(QDate(2031, 5, 6));
    }
    ~TAjustesVrb()
    {
        AsignaRelojScripts({});
        TQZInstalacion::AsignaRutaArchivo(FustAnterior);
        QFile::remove(FustRuta);
    }
    static void Dia(const QDate &pDia)
    {
        AsignaRelojScripts([pDia] { return QDateTime(pDia, QTime(23, 59)); });
    }

private:
    QString FustRuta, FustAnterior;
};

QMap<QString, QString> AjustesValidos()
{
    return {{QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_VRB), QStringLiteral("O'Clave")},
            {QString::fromLatin1(CLAVE_PREGUNTA_ADMIN_VRB), QStringLiteral("¿Pregunta?")},
            {QString::fromLatin1(CLAVE_RESPUESTA_ADMIN_VRB), QStringLiteral("Respuesta")},
            {QString::fromLatin1(CLAVE_CORREO_ADMIN_VRB), QStringLiteral("admin@example.com")}};
}

// Statements as the runner cuts them: a "GO" line or a line holding ";" ends one.
int Sentencias(const TListaScript &pLineas)
{
    int n = 0;
    for (const QString &l : pLineas)
        n += (l.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0 || l.contains(QLatin1Char(';'))) ? 1 : 0;
    return n;
}

} // namespace

TEST(EstructuraVrb, EveryEngineCreatesTheNineteenTables)
{
    const struct
    {
        const char *nombre;
        TListaScript lineas;
        int go, cierres;
    } casos[] = {{"SQLServer", ScriptTablasVrbSQLServer(), 17, 2},
                 {"Oracle", ScriptTablasVrbOracle(), 0, 19},
                 {"Firebird", ScriptTablasVrbFirebird(), 0, 19},
                 {"MySQL", ScriptTablasVrbMySQL(), 0, 19}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Cuenta(c.lineas, QStringLiteral("^create table ")), 19);
        EXPECT_EQ(Cuenta(c.lineas, QStringLiteral("^go$")), c.go);
        EXPECT_EQ(Cuenta(c.lineas, QStringLiteral("^\\);$")), c.cierres);
        EXPECT_EQ(Cuenta(c.lineas, QStringLiteral(";")), c.cierres);
        // 18 named keys; FOLIOS_QZ has none.
        EXPECT_EQ(Cuenta(c.lineas, QStringLiteral("^constraint PK_[A-Z_]+ primary key ")), 18);
        EXPECT_EQ(Tabla(c.lineas, QStringLiteral("FOLIOS_QZ")).filter(QStringLiteral("primary key")).size(), 0);
        EXPECT_EQ(Cuenta(c.lineas, QStringLiteral("--")), 0);
    }
}

TEST(EstructuraVrb, EngineDifferences)
{
    // SQL Server: the first two keys clustered and closed by ";", the others nonclustered and "go".
    const TListaScript sql = ScriptTablasVrbSQLServer();
    EXPECT_EQ(Tabla(sql, QStringLiteral("CAT_DEPTOS")),
              QStringList({"create table CAT_DEPTOS (", "ID_CAT_DEPTOS        numeric(4)           not null,",
                           "ID_CAT_EMPRESAS      numeric(4)           not null,",
                           "DESC_CAT_DEPTOS      nvarchar(250)        null,",
                           "constraint PK_CAT_DEPTOS primary key (ID_CAT_DEPTOS, ID_CAT_EMPRESAS)", ");"}));
    EXPECT_EQ(Tabla(sql, QStringLiteral("SP_SOLICITUDES")),
              QStringList({"create table SP_SOLICITUDES (", "ID_SP_SOLICITUDES    numeric(9)           not null,",
                           "CVE_SP_SOLICITUDES   nvarchar(15)         not null,",
                           "FECHA_SP_SOLICITUDES datetime             null,",
                           "VINC_SP_SOLICITUDES  nvarchar(255)        null,",
                           "constraint PK_SP_SOLICITUDES primary key nonclustered (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES)",
                           ")", "go"}));
    EXPECT_EQ(Cuenta(sql, QStringLiteral("primary key nonclustered")), 16);
    EXPECT_EQ(sql.first(), QStringLiteral("create table CAT_EMPRESAS ("));
    EXPECT_EQ(Cuenta(sql, QStringLiteral("varbinary\\(max\\)")), 9);

    EXPECT_EQ(Tabla(ScriptTablasVrbOracle(), QStringLiteral("CAT_EMPRESAS")),
              QStringList({"create table CAT_EMPRESAS  (", "ID_CAT_EMPRESAS      NUMBER(4)                       not null,",
                           "DESC_CAT_EMPRESAS    NVARCHAR2(250),", "IMAGEN_LOGO_COMPANIA BLOB,",
                           "constraint PK_CAT_EMPRESAS primary key (ID_CAT_EMPRESAS)", ");"}));
    EXPECT_EQ(Tabla(ScriptTablasVrbFirebird(), QStringLiteral("SIS_IDIOMAS")),
              QStringList({"create table SIS_IDIOMAS (", "ID_SIS_IDIOMAS       NUMERIC(4)                     not null,",
                           "CVE_SIS_IDIOMAS      VARCHAR(4)                     not null,",
                           "DESC_SIS_IDIOMAS     VARCHAR(60),",
                           "constraint PK_SIS_IDIOMAS primary key (ID_SIS_IDIOMAS)", ");"}));
    EXPECT_TRUE(Tabla(ScriptTablasVrbOracle(), QStringLiteral("ESTADOS_SOLICITUD"))
                    .contains(QStringLiteral("FECHA_ESTADOS_SOLICITUD DATE,")));

    // MariaDB and MySQL: USUARIOS with ID_CAT_DEPTOS first, NUMERIC(p), LONGBLOB, named keys.
    const TListaScript my = ScriptTablasVrbMySQL();
    const QStringList usuarios = Tabla(my, QStringLiteral("USUARIOS"));
    EXPECT_EQ(usuarios.mid(16, 2), QStringList({"ID_CAT_DEPTOS        NUMERIC(4),", "ID_CAT_EMPRESAS      NUMERIC(4),"}));
    EXPECT_EQ(usuarios.at(21), QStringLiteral("EST_LOG_ACT          numeric(1,0),"));
    EXPECT_EQ(usuarios.at(22), QStringLiteral("constraint PK_USUARIOS primary key (ID_USUARIOS, ID_SIS_IDIOMAS)"));
    EXPECT_EQ(usuarios.at(10), QStringLiteral("FOTO_USUARIOS        LONGBLOB,"));
    const QStringList usuariosFb = Tabla(ScriptTablasVrbFirebird(), QStringLiteral("USUARIOS"));
    EXPECT_EQ(usuariosFb.mid(15, 2), QStringList({"ID_CAT_EMPRESAS      NUMERIC(4),", "ID_CAT_DEPTOS        NUMERIC(4),"}));
    EXPECT_EQ(Cuenta(my, QStringLiteral("numeric\\(")), 1);
    EXPECT_EQ(Cuenta(my, QStringLiteral("LONGBLOB")), 9);
    EXPECT_EQ(Cuenta(my, QStringLiteral("datetime")), 5);
    EXPECT_EQ(ScriptTablasVrbMariaDB(), my);
}

TEST(EstructuraVrb, ChoosingByEngine)
{
    const struct
    {
        int motor;
        TListaScript texto;
    } casos[] = {{INT_PRV_BD_SQLSRV, ScriptTablasVrbSQLServer()}, {INT_PRV_BD_ORACLE, ScriptTablasVrbOracle()},
                 {INT_PRV_BD_FIREBI, ScriptTablasVrbFirebird()},  {INT_PRV_BD_MARIA, ScriptTablasVrbMariaDB()},
                 {INT_PRV_BD_MYSQL, ScriptTablasVrbMySQL()},      {INT_PRV_QZ_CLOUD, ScriptTablasVrbMySQL()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motor);
        TListaScript l{QStringLiteral("previa")};
        EXPECT_TRUE(ScriptTablasVrb(c.motor, l));
        EXPECT_EQ(l, c.texto);
    }
    for (int motor : {INT_PRV_BD_ACCESS, INT_PRV_BD_OTRABD, INT_PRV_BD_NUBE, -1, 9}) {
        TListaScript l{QStringLiteral("previa")};
        EXPECT_FALSE(ScriptTablasVrb(motor, l));
        EXPECT_EQ(l, QStringList{QStringLiteral("previa")});
    }
}

TEST(OpcionesVrb, TwentySevenRows)
{
    QString error = QStringLiteral("previo");
    const TListaScript l = ScriptOpcionesVrb(INT_PRV_BD_ORACLE, QStringLiteral("x"), error);
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(l.size(), 81);
    for (qsizetype i = 0; i < l.size(); i += 3) {
        EXPECT_EQ(l.at(i), QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, "
                                          "ID_SIS_IDIOMAS, VALOR_OPCIONES_CONF, TIPO_VALOR_OPCIONES_CONF)"));
        EXPECT_TRUE(l.at(i + 1).contains(QStringLiteral("', %1, ").arg(i / 3 % 3 + 1)));
        EXPECT_TRUE(l.at(i + 1).endsWith(QLatin1String(", 'C')")));
        EXPECT_EQ(l.at(i + 2), QStringLiteral("GO"));
    }
    EXPECT_EQ(l.at(1), QStringLiteral("VALUES ('EMPRESA', 'NOMBRE_EMPRESA', 1, NULL, 'C')"));
    EXPECT_EQ(l.at(22), QStringLiteral("VALUES ('GENERAL', 'MOST_BD_NVA', 2, 1, 'C')"));
    EXPECT_EQ(l.at(52), QStringLiteral("VALUES ('ENCUESTA_SATISF', 'HABILITA_PREG3', 3, 0, 'C')"));
    EXPECT_EQ(l.at(58), QStringLiteral("VALUES ('ENCUESTA_SATISF', 'PREGUNTA1', 2, "
                                       "'La rapidez con la que se atendió su solicitud fue:', 'C')"));
    EXPECT_EQ(l.at(79), QStringLiteral("VALUES ('ENCUESTA_SATISF', 'PREGUNTA3', 3, "
                                       "'A solução para o seu problema foi:', 'C')"));
    EXPECT_EQ(ScriptOpcionesVrb(INT_PRV_BD_FIREBI, QStringLiteral("otra"), error), l);
}

TEST(FilasVrb, LinesInTheOrderOfTheRoutines)
{
    TAjustesVrb ajustes(AjustesValidos());
    const TListaScript l1 = ScriptDatosVrb1(INT_PRV_BD_SQLSRV), l2 = ScriptDatosVrb2();
    EXPECT_EQ(Sentencias(l1) + Sentencias(l2), 785);
    EXPECT_EQ(Sentencias(l1), 16 + 1 + 4 + 1 + 3 + 1 + 3 + 1 + 165);
    EXPECT_EQ(Sentencias(l2), 546 + 1 + 42 + 1);

    EXPECT_EQ(l1.at(1), QStringLiteral("VALUES (1, 1, 1, 9999, 0, 'CAT_DEPTOS', 'ID_CAT_DEPTOS', 'DESC_CAT_DEPTOS') -- CAT_DEPTOS"));
    EXPECT_EQ(l1.at(2), QStringLiteral(";"));
    // The last folio row: no comment, closed by "GO"; then the counter of row 12.
    EXPECT_EQ(l1.mid(46, 5),
              QStringList({"VALUES (16, 1, 1, 999999999, 0, 'SP_SOLICITUDES', 'ID_SP_SOLICITUDES', NULL)", "GO",
                           "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 13",
                           "WHERE ID_SIS_TABLA_FOLIOS = 12 -- SIS_TABLA_FOLIOS", ";"}));
    EXPECT_EQ(l1.mid(51, 3),
              QStringList({"INSERT INTO SP_SOLICITUDES (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES, FECHA_SP_SOLICITUDES, "
                           "VINC_SP_SOLICITUDES)",
                           "VALUES (1, 'PACK_0001', CONVERT(DATETIME,'2031-05-06',102), "
                           "'Solicitudes se cambia longitud de campo contraseña en conecciones externas')",
                           ";"}));
    EXPECT_EQ(l1.at(63), QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 5 WHERE ID_SIS_TABLA_FOLIOS = 16;"));
    EXPECT_EQ(l1.at(65), QStringLiteral("VALUES (1, 'EN', 'English')"));
    EXPECT_EQ(l1.mid(73, 3), QStringList({"UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 3",
                                          "WHERE ID_SIS_TABLA_FOLIOS = 10 -- SIS_IDIOMAS", ";"}));
    // The user's column list is broken after ES_ADMINISTRADOR; the installation's values are quoted.
    EXPECT_EQ(l1.at(76), QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_IDIOMAS, NOMBRE_USUARIOS, "
                                        "CONTRASENIA_USUARIOS, ES_ADMINISTRADOR,"));
    EXPECT_EQ(l1.at(78), QStringLiteral("VALUES (1, 1, 'Administrador', 'O''Clave', 1, 'admin@example.com', '', '', "
                                        "NULL, 20, '¿Pregunta?', 'Respuesta', '', 0)"));
    EXPECT_EQ(l1.at(89), QStringLiteral("WHERE ID_SIS_TABLA_FOLIOS = 15 -- USUARIOS"));
    EXPECT_EQ(l1.at(92), QStringLiteral("VALUES (1, 1, 'AFGHANISTAN', 'AF')"));
    EXPECT_EQ(l1.at(95), QStringLiteral("VALUES (1, 2, 'AFGHANISTAN', 'AF')"));
    EXPECT_TRUE(l1.at(l1.size() - 2).startsWith(QLatin1String("VALUES (55, 3, ")));

    EXPECT_TRUE(l2.at(1).startsWith(QLatin1String("VALUES (56, 1, ")));
    EXPECT_EQ(l2.mid(1638 - 2, 6),
              QStringList({"VALUES (237, 3, 'ZIMBABWE', 'ZW')", ";", "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 237",
                           "WHERE ID_SIS_TABLA_FOLIOS = 11 -- SIS_PAISES", ";",
                           "INSERT INTO SIS_ESTADOS_SOLICITUD (ID_SIS_ESTADOS_SOLICITUD, ID_SIS_IDIOMAS, "
                           "DESC_SIS_ESTADOS_SOLICITUD)"}));
    EXPECT_EQ(l2.at(1642), QStringLiteral("VALUES (1, 1, 'REQUEST REPORTED')"));
    EXPECT_EQ(l2.at(1642 + 14 * 3), QStringLiteral("VALUES (1, 2, 'SOLICITUD REPORTADA')"));
    EXPECT_EQ(l2.mid(l2.size() - 5),
              QStringList({"VALUES (14, 3, 'MENSAJE (SMS) ENVIADO')", ";",
                           "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 14", "WHERE ID_SIS_TABLA_FOLIOS = 9", ";"}));
    for (const QString &l : l1 + l2) {
        EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')));
        // "--" only as the comment at the end of a line.
        EXPECT_LE(l.count(QLatin1String("--")), 1);
        EXPECT_FALSE(l.contains(QLatin1String("; ")));
    }
}

TEST(FilasVrb, OnlyThePackDatesDependOnDayAndEngine)
{
    TAjustesVrb ajustes(AjustesValidos());
    const TListaScript base = ScriptDatosVrb1(INT_PRV_BD_FIREBI);
    EXPECT_EQ(base.at(52).section(QLatin1String(", "), 2, 2), QStringLiteral("CAST('2031-05-06' AS TIMESTAMP)"));
    const struct
    {
        int motor;
        QDate dia;
        const char *literal;
    } casos[] = {{INT_PRV_BD_ORACLE, {2031, 5, 6}, "TO_Date('2031-05-06', 'yyyy-mm-dd')"},
                 {INT_PRV_BD_SQLSRV, {2031, 5, 6}, "CONVERT(DATETIME,'2031-05-06',102)"},
                 {INT_PRV_BD_MARIA, {2031, 5, 6}, "STR_TO_DATE('2031-05-06', '%Y-%m-%d')"},
                 {INT_PRV_QZ_CLOUD, {2031, 5, 6}, "STR_TO_DATE('2031-05-06', '%Y-%m-%d')"},
                 {INT_PRV_BD_FIREBI, {2032, 1, 9}, "CAST('2032-01-09' AS TIMESTAMP)"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.literal);
        TAjustesVrb::Dia(c.dia);
        const TListaScript l = ScriptDatosVrb1(c.motor);
        ASSERT_EQ(l.size(), base.size());
        QList<int> distintas;
        for (int i = 0; i < l.size(); ++i)
            if (l.at(i) != base.at(i))
                distintas << i;
        EXPECT_EQ(distintas, QList<int>({52, 55, 58, 61}));
        for (int i : distintas)
            EXPECT_TRUE(l.at(i).contains(QLatin1String(c.literal))) << l.at(i).toStdString();
    }
}

TEST(FilasVrb, AdministratorSettingsAreCheckedAndNeverShown)
{
    {
        // The installation's default file holds usable values.
        const QString anterior = TQZInstalacion::RutaArchivo();
        TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
        TDatosAdminVrb d;
        QString error;
        EXPECT_TRUE(DatosAdminVrb(d, error)) << error.toStdString();
        EXPECT_TRUE(d.ustCorreo.endsWith(QLatin1String("@example.com")));
        TQZInstalacion::AsignaRutaArchivo(anterior);
    }
    {
        TAjustesVrb ajustes(AjustesValidos());
        TDatosAdminVrb d;
        QString error = QStringLiteral("previo");
        EXPECT_TRUE(DatosAdminVrb(d, error));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(d.ustContrasenia, QStringLiteral("O'Clave"));
        EXPECT_EQ(d.ustCorreo, QStringLiteral("admin@example.com"));
    }
    const QString contrasenia = QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_VRB);
    const QString pregunta = QString::fromLatin1(CLAVE_PREGUNTA_ADMIN_VRB);
    const QString correo = QString::fromLatin1(CLAVE_CORREO_ADMIN_VRB);
    const struct
    {
        QString clave, valor;
        bool valido;
    } casos[] = {
        {contrasenia, QString(64, QLatin1Char('s')), true},
        {contrasenia, QString(65, QLatin1Char('s')), false},
        {pregunta, QString(100, QLatin1Char('p')), true},
        {pregunta, QString(101, QLatin1Char('p')), false},
        {correo, QString(101, QLatin1Char('c')), false},
        {contrasenia, QStringLiteral("secreta;DROP"), false},
        {pregunta, QStringLiteral("secreta--x"), false},
        {correo, QStringLiteral("secreta\nx"), false},
        {contrasenia, QStringLiteral("secreta\\'x"), true},
        {correo, QString(), false}, // no such key
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        QMap<QString, QString> valores = AjustesValidos();
        if (c.valor.isEmpty())
            valores.remove(c.clave);
        else
            valores[c.clave] = c.valor;
        TAjustesVrb ajustes(valores);
        TDatosAdminVrb d;
        QString error;
        EXPECT_EQ(DatosAdminVrb(d, error), c.valido);
        if (c.valido) {
            EXPECT_NO_THROW(ScriptDatosVrb1(INT_PRV_BD_MARIA));
            continue;
        }
        EXPECT_TRUE(error.contains(c.clave)) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("secreta")) || error.contains(QLatin1String("sss"))
                     || error.contains(QLatin1String("ppp")) || error.contains(QLatin1String("ccc")));
        try {
            ScriptDatosVrb1(INT_PRV_BD_MARIA);
            ADD_FAILURE() << "no exception";
        } catch (const EQZError &e) {
            EXPECT_EQ(e.Mensaje(), error);
        }
    }
}

TEST(FilasVrb, PackKeysOfTheUpgradeEngine)
{
    EXPECT_EQ(PAQUETES_VRB, 4);
    for (int n = 1; n <= PAQUETES_VRB; ++n)
        EXPECT_EQ(QString::fromUtf8(ARR_PAQUETES_VRB[n - 1]), QStringLiteral("PACK_%1").arg(n, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(QString::fromUtf8(ARR_DESC_PAQUETES_VRB[3]), QStringLiteral("Solicitudes preparado para QR en la App de Solicitudes"));
}
