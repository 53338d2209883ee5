// The requests family's packs on level databases (embedded Firebird, MariaDB): what each
// finds in place, cut runs and their resumption; and their texts for SQL Server and Oracle.
#include <gtest/gtest.h>
#include <map>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modDatosTipos.h"

namespace {

const QString USTR_ERROR_ACTUALIZAR =
    QStringLiteral("Ocurrió un error al actualizar su base de datos. No es posible continuar. \r\nError: ");

std::string Motor(int pintMotor) { return pintMotor == INT_PRV_BD_MARIA ? "MariaDB" : "Firebird"; }

// The schema of a new requests database of the engine, read once.
const TEsquemaBD &EsquemaNuevo(int pintMotor)
{
    static std::map<int, TEsquemaBD> esquemas;
    auto it = esquemas.find(pintMotor);
    if (it == esquemas.end()) {
        auto nueva = CreaBaseNueva(fVrbQZ, pintMotor);
        it = esquemas.emplace(pintMotor, LeeEsquema(nueva->Db(), pintMotor)).first;
    }
    return it->second;
}

QStringList DiferenciasConNueva(TBaseNivel &b)
{
    return DiferenciasNoPermitidas(ComparaEsquemas(LeeEsquema(b.Db(), b.acceso.motor), EsquemaNuevo(b.acceso.motor)));
}

int Contador(TBaseNivel &b)
{
    const QVariant v =
        ValorBD(b, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 16"));
    return v.isNull() ? -1 : v.toInt();
}

QStringList Paquetes(TBaseNivel &b)
{
    return ColumnaBD(b, QStringLiteral("SELECT CVE_SP_SOLICITUDES FROM SP_SOLICITUDES ORDER BY ID_SP_SOLICITUDES"));
}

int CuentaEncuesta(TBaseNivel &b)
{
    return ValorBD(b,
                   QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF WHERE GRUPO_OPCIONES_CONF = 'ENCUESTA_SATISF'"))
        .toInt();
}

// The database at the top, as a new one, and the run that took it there said nothing.
void EsperaArriba(TBaseNivel &b, const TCorridaPaquetes &c)
{
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << (c.Mensajes.isEmpty() ? "" : c.Mensajes.first().ustContenido.toStdString());
    EXPECT_EQ(Contador(b), 5);
    EXPECT_EQ(Paquetes(b), ClavesHasta(4));
    EXPECT_EQ(CuentaEncuesta(b), 18);
    EXPECT_EQ(DiferenciasConNueva(b), QStringList());
}

class Motores : public ::testing::TestWithParam<int>
{
};

// A pack table without the counter row is what a pack 1 cut after its create leaves.
TEST_P(Motores, TablaDePaquetesSinFila16SeRehace)
{
    auto b = CreaBaseNivel(fVrbQZ, GetParam(), 0);
    EjecutaBD(*b, QStringLiteral("CREATE TABLE SP_SOLICITUDES (ID_SP_SOLICITUDES NUMERIC(9) NOT NULL, "
                                 "CVE_SP_SOLICITUDES VARCHAR(15) NOT NULL, OTRA VARCHAR(5))"));
    EjecutaBD(*b, QStringLiteral("INSERT INTO SP_SOLICITUDES (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES) VALUES (9, 'X')"));
    const TCorridaPaquetes c = CorreVrb(*b);
    EXPECT_TRUE(Escrituras(c.Traza).contains(QStringLiteral("DROP TABLE SP_SOLICITUDES")));
    EsperaArriba(*b, c);
}

INSTANTIATE_TEST_SUITE_P(Motores, Motores, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                         [](const auto &i) { return Motor(i.param); });

TEST(Paquete1, ConFila16NoCambiaNada)
{
    auto b = CreaBaseNivel(fVrbQZ, INT_PRV_BD_FIREBI, 4);
    EjecutaBD(*b, QStringLiteral("DELETE FROM SP_SOLICITUDES WHERE CVE_SP_SOLICITUDES = 'PACK_0001'"));
    const TCorridaPaquetes c = CorreVrb(*b);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty());
    EXPECT_EQ(Escrituras(c.Traza), QStringList());
    EXPECT_EQ(Paquetes(*b), ClavesHasta(4).mid(1));
}

// Pack 3 writes the survey rows again over changed ones and keeps a present table and column;
// pack 4 adds only the columns that are missing.
TEST(Paquetes3y4, RespetanLoQueYaEsta)
{
    auto b = CreaBaseNivel(fVrbQZ, INT_PRV_BD_FIREBI, 2);
    EjecutaBD(*b, QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, ID_SIS_IDIOMAS, "
                                 "VALOR_OPCIONES_CONF, TIPO_VALOR_OPCIONES_CONF) VALUES ('ENCUESTA_SATISF', "
                                 "'PREGUNTA1', 2, '¿Qué tal?', 'C')"));
    EjecutaBD(*b, QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, ID_SIS_IDIOMAS, "
                                 "VALOR_OPCIONES_CONF, TIPO_VALOR_OPCIONES_CONF) VALUES ('ENCUESTA_SATISF', "
                                 "'HABILITA_PREG2', 1, '1', 'C')"));
    EjecutaBD(*b, QStringLiteral("ALTER TABLE SOLICITUDES ADD CONFIRMA_REALIZADO NUMERIC(1)"));
    EjecutaBD(*b,
              QStringLiteral("CREATE TABLE HIST_ENCUESTA (ID_SOLICITUDES NUMERIC(18) NOT NULL, PREGUNTA_1 "
                             "VARCHAR(255), RESPUESTA_1 NUMERIC(1), PREGUNTA_2 VARCHAR(255), RESPUESTA_2 NUMERIC(1), "
                             "PREGUNTA_3 VARCHAR(255), RESPUESTA_3 NUMERIC(1), COMENTARIO BLOB, CONSTRAINT "
                             "PK_HIST_ENCUESTA PRIMARY KEY (ID_SOLICITUDES))"));
    EjecutaBD(*b, QStringLiteral("INSERT INTO HIST_ENCUESTA (ID_SOLICITUDES, RESPUESTA_1) VALUES (7, 3)"));
    EjecutaBD(*b, QStringLiteral("ALTER TABLE SOLICITUDES ADD QRCODE VARCHAR(200)"));
    EjecutaBD(*b, QStringLiteral("ALTER TABLE SOLICITUDES ADD CAMPO8 VARCHAR(60)"));

    const TCorridaPaquetes c = CorreVrb(*b);
    EsperaArriba(*b, c);
    const QStringList e = Escrituras(c.Traza);
    EXPECT_FALSE(Contiene(e, QStringLiteral("add CONFIRMA_REALIZADO")));
    EXPECT_FALSE(Contiene(e, QStringLiteral("create table HIST_ENCUESTA")));
    EXPECT_FALSE(Contiene(e, QStringLiteral("add QRCODE")));
    EXPECT_FALSE(Contiene(e, QStringLiteral("add CAMPO8")));
    for (const char *c : {"NOMBRE_BD_CONEXIONES", "CONCATENA", "LOCALIZACION"})
        EXPECT_TRUE(Contiene(e, QStringLiteral("alter table SOLICITUDES add %1 VARCHAR(").arg(QLatin1String(c)))) << c;
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT RESPUESTA_1 FROM HIST_ENCUESTA WHERE ID_SOLICITUDES = 7")).toInt(), 3);
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT VALOR_OPCIONES_CONF FROM OPCIONES_CONF WHERE CVE_OPCIONES_CONF = "
                                         "'PREGUNTA1' AND ID_SIS_IDIOMAS = 2"))
                  .toString(),
              QStringLiteral("La rapidez con la que se atendió su solicitud fue:"));
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT VALOR_OPCIONES_CONF FROM OPCIONES_CONF WHERE CVE_OPCIONES_CONF = "
                                         "'HABILITA_PREG2' AND ID_SIS_IDIOMAS = 1"))
                  .toString(),
              QStringLiteral("0"));
}

// ---- Cut runs ----

struct TCasoCorte
{
    const char *nombre;
    int motor;
    const char *patron;            // the statement that fails
    int paquete;                   // the pack it belongs to
    int encuestaTrasCorte;         // survey rows the cut run leaves
    const char *yaHecho = nullptr; // DDL the cut run committed, not sent again
};
void PrintTo(const TCasoCorte &c, std::ostream *os) { *os << c.nombre; }

class Corte : public ::testing::TestWithParam<TCasoCorte>
{
};

TEST_P(Corte, LosAnterioresQuedanYLaSiguienteCorridaTermina)
{
    const TCasoCorte &k = GetParam();
    auto b = CreaBaseNivel(fVrbQZ, k.motor, 0);
    const TCorridaPaquetes c = CorreVrb(*b, [&](TModPaquetes &m) {
        m.frmModDatosTemp->FallaEnesima(QString::fromLatin1(k.patron), 1, QStringLiteral("falla inyectada"));
    });
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(c.Mensajes.size(), 1);
    EXPECT_EQ(c.Mensajes.at(0).Tipo, itInformation);
    EXPECT_EQ(c.Mensajes.at(0).ustContenido, USTR_ERROR_ACTUALIZAR + QStringLiteral("falla inyectada"));
    EXPECT_EQ(Paquetes(*b), ClavesHasta(k.paquete - 1));
    EXPECT_EQ(Contador(*b), k.paquete == 1 ? -1 : k.paquete);
    EXPECT_EQ(CuentaEncuesta(*b), k.encuestaTrasCorte);

    const TCorridaPaquetes otra = CorreVrb(*b);
    EsperaArriba(*b, otra);
    if (k.yaHecho) {
        EXPECT_FALSE(Contiene(Escrituras(otra.Traza), QString::fromLatin1(k.yaHecho)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Corte,
    ::testing::Values(
        // After the create of pack 1 (on MariaDB after the widening's own commit too).
        TCasoCorte{"Paquete1Firebird", INT_PRV_BD_FIREBI, "^INSERT INTO SIS_TABLA_FOLIOS", 1, 0},
        TCasoCorte{"Paquete1MariaDB", INT_PRV_BD_MARIA, "^INSERT INTO SIS_TABLA_FOLIOS", 1, 0, "MODIFY CONTRASENIA"},
        // MariaDB commits the survey rows with the DDL that follows them.
        TCasoCorte{"Paquete3MariaDB", INT_PRV_BD_MARIA, "^INSERT INTO SP_SOLICITUDES.*'PACK_0003'", 3, 18,
                   "create table HIST_ENCUESTA"},
        TCasoCorte{"Paquete3Firebird", INT_PRV_BD_FIREBI, "^INSERT INTO SP_SOLICITUDES.*'PACK_0003'", 3, 0},
        TCasoCorte{"Paquete4Firebird", INT_PRV_BD_FIREBI, "add NOMBRE_BD_CONEXIONES", 4, 18},
        TCasoCorte{"Paquete4MariaDB", INT_PRV_BD_MARIA, "add NOMBRE_BD_CONEXIONES", 4, 18, "add QRCODE"}),
    [](const auto &i) { return std::string(i.param.nombre); });

// ---- Texts of SQL Server and Oracle ----

struct TCasoTextos
{
    int motor;
    const char *fecha; // the date literal of the clock's day
    const char *crea, *ensancha, *usuarios, *confirma, *historial;
    const char *columnas[5];
};
void PrintTo(const TCasoTextos &c, std::ostream *os) { *os << c.motor; }

class Textos : public ::testing::TestWithParam<TCasoTextos>
{
};

QStringList Paquete(int n, const QString &pustFecha, const char *pchrDescripcion)
{
    return {QStringLiteral("INSERT INTO SP_SOLICITUDES(ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES, FECHA_SP_SOLICITUDES, "
                           "VINC_SP_SOLICITUDES)VALUES (%1, 'PACK_000%1', %2, '%3')")
                .arg(n)
                .arg(pustFecha, QString::fromUtf8(pchrDescripcion)),
            QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 WHERE ID_SIS_TABLA_FOLIOS = 16")
                .arg(n + 1),
            QStringLiteral("COMMIT")};
}

TEST_P(Textos, TodosLosPaquetes)
{
    const TCasoTextos &k = GetParam();
    TAccesoPrueba a;
    a.servidor = QStringLiteral("servidor");
    a.base = QStringLiteral("solicitudes");
    a.motor = k.motor;
    const TCorridaPaquetes c = CorreVrb(a, [](TModPaquetes &m) {
        m.frmModDatosTemp->ActivaGrabacion();
        m.frmModDatosTemp->GuionError(QStringLiteral("FROM HIST_ENCUESTA WHERE 0 <> 0"), QStringLiteral("no existe"));
    });
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << (c.Mensajes.isEmpty() ? "" : c.Mensajes.first().ustContenido.toStdString());
    const QString fecha = QString::fromLatin1(k.fecha);
    QStringList esperadas = {QStringLiteral("DROP TABLE SP_SOLICITUDES"), QString::fromLatin1(k.crea),
                             QStringLiteral("BEGIN TRANSACTION"), QString::fromLatin1(k.ensancha),
                             QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                                            "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, "
                                            "NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
                                            "CAMPO_DESC_SIS_TABLA_FOLIOS)VALUES (16, 1, 1, 999999999, 0, "
                                            "'SP_SOLICITUDES', 'ID_SP_SOLICITUDES', NULL)")};
    esperadas << Paquete(1, fecha, "Solicitudes se cambia longitud de campo contraseña en conecciones externas");
    esperadas << QStringLiteral("BEGIN TRANSACTION") << QString::fromLatin1(k.usuarios);
    esperadas << Paquete(2, fecha, "Usuarios preparados para QZHosting");
    esperadas << QStringLiteral("BEGIN TRANSACTION");
    const char *claves[] = {"HABILITA_PREG1", "HABILITA_PREG2", "HABILITA_PREG3",
                            "PREGUNTA1",      "PREGUNTA2",      "PREGUNTA3"};
    for (const char *clave : claves)
        esperadas << QStringLiteral("DELETE FROM OPCIONES_CONF WHERE (GRUPO_OPCIONES_CONF = 'ENCUESTA_SATISF') and "
                                    "(CVE_OPCIONES_CONF = '%1')")
                         .arg(QLatin1String(clave));
    const QString insercion = QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, "
                                             "ID_SIS_IDIOMAS, VALOR_OPCIONES_CONF, TIPO_VALOR_OPCIONES_CONF)");
    for (int p = 1; p <= 3; ++p)
        for (int i = 1; i <= 3; ++i)
            esperadas
                << insercion
                       + QStringLiteral("VALUES ('ENCUESTA_SATISF', 'HABILITA_PREG%1', %2, 0, 'C')").arg(p).arg(i);
    const char *preguntas[3][3] = {
        {"The speed with which your request was fulfilled was:", "La rapidez con la que se atendió su solicitud fue:",
         "A velocidade com que sua solicitação foi atendida foi:"},
        {"The availability shown by the technical staff was:",
         "La disponibilidad mostrada por el personal técnico fue:",
         "A disponibilidade mostrada pela equipe técnica foi:"},
        {"The solution to your problem was:", "La solución a su problema fue:", "A solução para o seu problema foi:"}};
    for (int p = 1; p <= 3; ++p)
        for (int i = 1; i <= 3; ++i)
            esperadas << insercion
                             + QStringLiteral("VALUES ('ENCUESTA_SATISF', 'PREGUNTA%1', %2, '%3', 'C')")
                                   .arg(p)
                                   .arg(i)
                                   .arg(QString::fromUtf8(preguntas[p - 1][i - 1]));
    esperadas << QString::fromLatin1(k.confirma) << QString::fromLatin1(k.historial);
    esperadas << Paquete(3, fecha, "Se habilita la encuesta de satisfacción");
    esperadas << QStringLiteral("BEGIN TRANSACTION");
    for (const char *col : k.columnas)
        esperadas << QString::fromLatin1(col);
    esperadas << Paquete(4, fecha, "Solicitudes preparado para QR en la App de Solicitudes");
    EXPECT_EQ(Escrituras(c.Traza), esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TCasoTextos{
            INT_PRV_BD_SQLSRV,
            "CONVERT(DATETIME,'2026-03-04',102)",
            "CREATE TABLE SP_SOLICITUDES (ID_SP_SOLICITUDES numeric(9) not null, CVE_SP_SOLICITUDES NVARCHAR(15) NOT "
            "NULL, FECHA_SP_SOLICITUDES DATETIME NULL, VINC_SP_SOLICITUDES NVARCHAR(255) NULL, CONSTRAINT "
            "PK_SP_SOLICITUDES PRIMARY KEY NONCLUSTERED (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES));",
            "ALTER TABLE CONEXIONES_EXTERNAS ALTER COLUMN CONTRASENIA_CONEXIONES NVARCHAR(60) NULL",
            "alter table USUARIOS add EST_LOG_ACT numeric(1)           null;",
            "alter table SOLICITUDES add CONFIRMA_REALIZADO numeric(1) null",
            "create table HIST_ENCUESTA (ID_SOLICITUDES NUMERIC(18) not null, PREGUNTA_1 NVARCHAR(255) null, "
            "RESPUESTA_1 NUMERIC(1) null, PREGUNTA_2 NVARCHAR(255) null, RESPUESTA_2 NUMERIC(1) null, PREGUNTA_3 "
            "NVARCHAR(255) null, RESPUESTA_3 NUMERIC(1) null, COMENTARIO VARBINARY(MAX) null, constraint "
            "PK_HIST_ENCUESTA primary key nonclustered (ID_SOLICITUDES))",
            {"alter table SOLICITUDES add QRCODE nvarchar(200)        null",
             "alter table SOLICITUDES add NOMBRE_BD_CONEXIONES nvarchar(255)        null",
             "alter table SOLICITUDES add CONCATENA nvarchar(300)        null",
             "alter table SOLICITUDES add LOCALIZACION nvarchar(500)        null",
             "alter table SOLICITUDES add CAMPO8 nvarchar(60)        null"}},
        TCasoTextos{
            INT_PRV_BD_ORACLE,
            "TO_Date('2026-03-04', 'yyyy-mm-dd')",
            "CREATE TABLE SP_SOLICITUDES (ID_SP_SOLICITUDES NUMBER(9) not null, CVE_SP_SOLICITUDES NVARCHAR2(15) NOT "
            "NULL, FECHA_SP_SOLICITUDES DATE, VINC_SP_SOLICITUDES NVARCHAR2(255), CONSTRAINT PK_SP_SOLICITUDES PRIMARY "
            "KEY (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES))",
            "ALTER TABLE CONEXIONES_EXTERNAS MODIFY CONTRASENIA_CONEXIONES NVARCHAR2(60)",
            "alter table USUARIOS add EST_LOG_ACT NUMBER(1)",
            "alter table SOLICITUDES add CONFIRMA_REALIZADO NUMBER(1)",
            "create table HIST_ENCUESTA (ID_SOLICITUDES NUMBER(18) not null, PREGUNTA_1 NVARCHAR2(255), RESPUESTA_1 "
            "NUMBER(1), PREGUNTA_2 NVARCHAR2(255), RESPUESTA_2 NUMBER(1), PREGUNTA_3 NVARCHAR2(255), RESPUESTA_3 "
            "NUMBER(1), COMENTARIO BLOB, constraint PK_HIST_ENCUESTA primary key (ID_SOLICITUDES))",
            {"alter table SOLICITUDES add QRCODE NVARCHAR2(200)",
             "alter table SOLICITUDES add NOMBRE_BD_CONEXIONES NVARCHAR2(255)",
             "alter table SOLICITUDES add CONCATENA NVARCHAR2(300)",
             "alter table SOLICITUDES add LOCALIZACION NVARCHAR2(500)",
             "alter table SOLICITUDES add CAMPO8 NVARCHAR2(60)"}}),
    [](const auto &i) { return std::to_string(i.param.motor); });

} // namespace
