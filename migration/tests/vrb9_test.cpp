// The requests family's driver: users, request states, options, and whole runs into
// new requests databases on both engines.
#include <gtest/gtest.h>
#include "MapeosMigracion.h"
#include "MigraPrueba.h"
#include "QZOrigenPrueba.h"
#include "TMigraFamilias.h"
#include "modDatos.h"

namespace {

TPasoMigracion ConIDs(int pintNumero)
{
    return [pintNumero](TMigraBaseDatos &m) {
        const TMapeoMigracion &a = Mapeo(soVRB9, pintNumero);
        return m.MigraTablaConIDs(a.Tabla, a.Campos, QString(a.Filtro));
    };
}

using Solicitudes = TSuiteMigracion<fVrbQZ>;

TEST_F(Solicitudes, StatesAreTranslatedAnUnmatchedOneIsMinusOneANullOneIsUntouched)
{
    TOrigenMinimo o;
    o.TablaDeEsquema(soVRB9, QStringLiteral("Request"),
                     {FilaOrigen({{"Id_Request", 1}, {"Description", QStringLiteral("uno")},
                            {"Id_Req_Status", 2}}),
                      FilaOrigen({{"Id_Request", 2}, {"Description", QStringLiteral("dos")},
                            {"Id_Req_Status", 9}}),
                      FilaOrigen({{"Id_Request", 3}, {"Description", QStringLiteral("tres")}})});
    o.TablaDeEsquema(soVRB9, QStringLiteral("Request_Status"),
                     {FilaOrigen({{"Id_Req_Status", 1}, {"Id_Request", 1},
                            {"Id_Status", 1}, {"Comments", QStringLiteral("e1")}}),
                      FilaOrigen({{"Id_Req_Status", 2}, {"Id_Request", 1},
                            {"Id_Status", 2}, {"Comments", QStringLiteral("e2")}}),
                      FilaOrigen({{"Id_Req_Status", 3}, {"Id_Request", 2},
                            {"Id_Status", 2}, {"Comments", QStringLiteral("Revisión\r\nlínea 2")}})});
    QList<QVariantList> filas;
    QVariant e2, comentario;
    EXPECT_FALSE(C().Corre(o.Params(),
                           {ConIDs(6), ConIDs(7), &ActualizaEstadoSolicitudes,
                            [&](TMigraBaseDatos &) {
                                filas = C().Filas(QStringLiteral(
                                    "SELECT DESC_SOLICITUDES, ID_ESTADOS_SOLICITUD_ACTUAL FROM SOLICITUDES "
                                    "WHERE DESC_SOLICITUDES IN ('uno', 'dos', 'tres') ORDER BY ID_SOLICITUDES"));
                                // comments are kept as the old program's bytes, a line break after each line
                                for (const QVariantList &f : C().Filas(QStringLiteral(
                                         "SELECT ID_ESTADOS_SOLICITUD, COMENTARIO_ESTADOS_SOLICITUD FROM "
                                         "ESTADOS_SOLICITUD ORDER BY ID_ESTADOS_SOLICITUD"))) {
                                    if (f.value(1).toByteArray() == "e2\r\n")
                                        e2 = f.value(0);
                                    comentario = f.value(1);
                                }
                                return true;
                            }},
                           true, soVRB9));
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(comentario.toByteArray(), QByteArray("Revisi\xF3n\r\nl\xEDnea 2\r\n"));
    ASSERT_FALSE(e2.isNull());
    EXPECT_EQ(filas[0][1].toLongLong(), e2.toLongLong());
    EXPECT_EQ(filas[1][1].toLongLong(), -1);
    EXPECT_TRUE(filas[2][1].isNull());
    EXPECT_TRUE(C().LineasLog().contains(QStringLiteral("Actualizando estado actual de las solicitudes")));
    EXPECT_TRUE(C().LineasLog().contains(QStringLiteral("          Se actualizaron correctamente 2 registros.")));
}

// Users but no requests: the second run over the target is refused and changes nothing.
TEST(SolicitudesDosVeces, ASourceWithUsersButNoRequestsIsRefusedTheSecondTime)
{
    TBaseNuevaPrueba destino(fVrbQZ);
    TCorridaPrueba c(destino, fVrbQZ);
    TOrigenMinimo o;
    for (const char *t : {"CompanyLogo", "HistEmail", "QZ_IsoKey", "qzsmtp", "Request", "Request_Status", "Options"})
        o.TablaDeEsquema(soVRB9, QString::fromLatin1(t), {});
    o.TablaDeEsquema(soVRB9, QStringLiteral("Users"),
                     {FilaOrigen({{"Id_User", 2}, {"Id_Language", QStringLiteral("ES")},
                                  {"UserName", QStringLiteral("Rosa")}, {"Password", QStringLiteral("r1")},
                                  {"Administrator", 0}, {"RequestGetDays", 30}, {"Group2", 0}, {"SendEmail", 0}})});
    const auto usuarios = [&] { return c.Valor(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).toLongLong(); };
    const qint64 nueva = usuarios();
    ASSERT_TRUE(c.Corre(o.Params(), PasosMigraVRB9(), false, soVRB9)) << c.LineasLog().join(QLatin1Char('\n')).toStdString();
    const qint64 migrada = usuarios();
    EXPECT_GT(migrada, nueva);
    EXPECT_FALSE(c.Corre(o.Params(), PasosMigraVRB9(), false, soVRB9));
    EXPECT_EQ(c.LineasLog(), QStringList{QStringLiteral("La base de datos destino ya contiene datos; no se migra sobre ella.")});
    EXPECT_EQ(usuarios(), migrada);
}

// Every table of the driver, Users empty: each step is good, old user 1 is user 1,
// and the options land in their language's row only.
TEST_F(Solicitudes, AnEmptyUsersTableStillRunsEveryStepAndOptionsGoPerLanguage)
{
    TOrigenMinimo o;
    for (const char *t : {"CompanyLogo", "Users", "QZ_IsoKey", "qzsmtp", "Request", "Request_Status"})
        o.TablaDeEsquema(soVRB9, QString::fromLatin1(t), {});
    o.TablaDeEsquema(soVRB9, QStringLiteral("HistEmail"),
                     {FilaOrigen({{"Id_HistEmail", 1}, {"Id_User", 1},
                            {"Email", QStringLiteral("hist@example.org")}})});
    const auto opcion = [](const char *g, const char *k, const char *l, const char *v) {
        return FilaOrigen({{"Opt_Group", QString::fromLatin1(g)}, {"Opt_Key", QString::fromLatin1(k)},
                     {"Id_Language", QString::fromLatin1(l)}, {"Opt_Value", QString::fromLatin1(v)}});
    };
    o.TablaDeEsquema(soVRB9, QStringLiteral("Options"),
                     {opcion("COMPANY", "Name", "EN", "Planta EN"), opcion("COMPANY", "Name", "ES", "Planta ES"),
                      opcion("COMPANY", "Department", "PT", "Depto PT"), opcion("company", "Name", "PT", "no")});
    const QString sqlOpc = QStringLiteral("SELECT CVE_OPCIONES_CONF, ID_SIS_IDIOMAS, VALOR_OPCIONES_CONF FROM OPCIONES_CONF "
                                          "WHERE GRUPO_OPCIONES_CONF = 'EMPRESA' ORDER BY 1, 2");
    const QList<QVariantList> antes = C().Filas(sqlOpc);
    QList<QVariantList> despues;
    QVariant usuario;
    bool todos = false;
    QList<TPasoMigracion> pasos = PasosMigraVRB9();
    pasos.append([&](TMigraBaseDatos &) {
        todos = true;
        despues = C().Filas(sqlOpc);
        usuario = C().Valor(QStringLiteral("SELECT ID_USUARIO FROM HIST_CORREO WHERE CORREO = 'hist@example.org'"));
        return true;
    });
    EXPECT_FALSE(C().Corre(o.Params(), pasos, true, soVRB9));
    ASSERT_TRUE(todos) << C().LineasLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(usuario.toLongLong(), 1);
    ASSERT_EQ(despues.size(), antes.size());
    QMap<QString, QString> esperado{{QStringLiteral("NOMBRE_EMPRESA/1"), QStringLiteral("Planta EN")},
                                    {QStringLiteral("NOMBRE_EMPRESA/2"), QStringLiteral("Planta ES")},
                                    {QStringLiteral("DEPARTAMENTO/3"), QStringLiteral("Depto PT")}};
    for (int i = 0; i < despues.size(); ++i) {
        const QString llave = despues[i][0].toString().trimmed() + QLatin1Char('/') + despues[i][1].toString();
        EXPECT_EQ(despues[i][2].toString(), esperado.value(llave, antes[i][2].toString())) << llave.toStdString();
    }
    // The rolled-back run left the rows as the new database had them.
    EXPECT_EQ(C().Filas(sqlOpc), antes);
}

// The same fixture in a server's form, read through ODBC as a provider-0 source.
TEST(SolicitudesServidor, AServerSourceGivesTheSameRowsAsTheAccessFile)
{
    const auto corre = [](TFormaOrigenPrueba pForma) {
        TBaseNuevaPrueba destino(fVrbQZ);
        TOrigenPrueba o(soVRB9, pForma);
        TCorridaPrueba c(destino, fVrbQZ);
        c.Svr.frmModDatos->AsignaReloj([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); });
        c.Run.SetSistemaOrigen(soVRB9);
        c.Run.SetADOConParams(o.Params());
        if (pForma == TFormaOrigenPrueba::Servidor)
            c.Run.PreparaOrigen = [&o](TdatModDataADO &a) { a.AsignaCadenaODBC(o.CadenaODBC()); };
        EXPECT_TRUE(c.Run.Ejecutar()) << c.LineasLog().join(QLatin1Char('\n')).toStdString();
        QMap<QString, QList<QVariantList>> filas;
        for (const TMapeoMigracion &m : MapeosFamilia(soVRB9))
            filas.insert(QString(m.Tabla.TablaDestino),
                         c.Filas(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString(m.Tabla.TablaDestino))));
        filas.insert(QStringLiteral("OPCIONES_CONF"),
                     c.Filas(QStringLiteral("SELECT * FROM OPCIONES_CONF ORDER BY 1")));
        return filas;
    };
    const QMap<QString, QList<QVariantList>> access = corre(TFormaOrigenPrueba::Preparada);
    const QMap<QString, QList<QVariantList>> servidor = corre(TFormaOrigenPrueba::Servidor);
    ASSERT_EQ(servidor.keys(), access.keys());
    for (auto it = access.cbegin(); it != access.cend(); ++it) {
        EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
        EXPECT_EQ(servidor.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// ---- Whole runs ----

class SolicitudesCompleta : public ::testing::TestWithParam<bool>
{
};

qint64 Cuenta(TCorridaPrueba &c, const QString &pustTabla)
{
    return c.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(pustTabla)).toLongLong();
}

QMap<QString, qint64> Cuentas(TCorridaPrueba &c)
{
    QMap<QString, qint64> r;
    for (const TMapeoMigracion &m : MapeosFamilia(soVRB9))
        r.insert(QString(m.Tabla.TablaDestino), Cuenta(c, QString(m.Tabla.TablaDestino)));
    r.insert(QStringLiteral("OPCIONES_CONF#"),
             c.Valor(QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF WHERE VALOR_OPCIONES_CONF = 'Planta Norte'"))
                 .toLongLong());
    return r;
}

TEST_P(SolicitudesCompleta, TheFixtureMigratesOnceAndAFailureLeavesTheTargetAsCreated)
{
    TBaseNuevaPrueba destino(fVrbQZ, GetParam());
    TOrigenPrueba o(soVRB9, TFormaOrigenPrueba::Preparada);
    TCorridaPrueba c(destino, fVrbQZ);
    c.Run.SetSistemaOrigen(soVRB9);
    c.Run.SetADOConParams(o.Params());
    const QMap<QString, qint64> creada = Cuentas(c);

    // An injected failure in the state copy.
    c.Svr.frmModDatos->FallaEnesima(QStringLiteral("^INSERT INTO ESTADOS_SOLICITUD"), 2,
                                    QStringLiteral("falla inyectada"));
    EXPECT_FALSE(c.Run.Ejecutar());
    EXPECT_EQ(Cuentas(c), creada);
    EXPECT_TRUE(c.BytesLog().contains("falla inyectada"));
    EXPECT_EQ(c.General.last(), -1);

    c.General.clear();
    ASSERT_TRUE(c.Run.Ejecutar()) << c.LineasLog().join(QLatin1Char('\n')).toStdString();
    // the general progress ends at its maximum
    EXPECT_EQ(c.General, QList<int>(FamiliaMigracion(soVRB9).intPasos, 1));
    const QMap<QString, qint64> migrada = Cuentas(c);
    const QMap<QString, qint64> nuevas{{QStringLiteral("LOGO_COMPANIA"), 1},    {QStringLiteral("USUARIOS"), 2},
                                       {QStringLiteral("HIST_CORREO"), 2},      {QStringLiteral("CVEISO_REPORTEQZ"), 1},
                                       {QStringLiteral("CONF_SMTP"), 1},        {QStringLiteral("SOLICITUDES"), 2},
                                       {QStringLiteral("ESTADOS_SOLICITUD"), 2}, {QStringLiteral("OPCIONES_CONF#"), 1}};
    for (auto it = nuevas.cbegin(); it != nuevas.cend(); ++it)
        EXPECT_EQ(migrada.value(it.key()) - creada.value(it.key()), it.value()) << it.key().toStdString();

    // Spot values: users, mail history, request states, the option of language 2.
    const qint64 carla =
        c.Valor(QStringLiteral("SELECT ID_USUARIOS FROM USUARIOS WHERE NOMBRE_USUARIOS = 'Carla'")).toLongLong();
    EXPECT_GT(carla, 1);
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT ID_USUARIO FROM HIST_CORREO WHERE CORREO = 'carla@example.org'"))
                  .toLongLong(),
              carla);
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT ID_USUARIO FROM HIST_CORREO WHERE CORREO = 'admin@example.org'"))
                  .toLongLong(),
              1);
    const qint64 estado2 =
        c.Valor(QStringLiteral("SELECT ID_ESTADOS_SOLICITUD FROM ESTADOS_SOLICITUD WHERE ID_SIS_ESTADOS_SOLICITUD = 2"))
            .toLongLong();
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT ID_ESTADOS_SOLICITUD_ACTUAL FROM SOLICITUDES "
                                     "WHERE DESC_SOLICITUDES = 'Fuga en bomba'"))
                  .toLongLong(),
              estado2);
    EXPECT_TRUE(c.Valor(QStringLiteral("SELECT ID_ESTADOS_SOLICITUD_ACTUAL FROM SOLICITUDES "
                                       "WHERE DESC_SOLICITUDES = 'Ruido en motor'"))
                    .isNull());
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT ID_SIS_IDIOMAS FROM OPCIONES_CONF WHERE VALOR_OPCIONES_CONF = 'Planta Norte'"))
                  .toInt(),
              2);

    RevisaFoliosAlMaximo(c, soVRB9);

    // A second run is refused and changes nothing.
    EXPECT_FALSE(c.Run.Ejecutar());
    EXPECT_EQ(Cuentas(c), migrada);
    EXPECT_TRUE(c.LineasLog().contains(QStringLiteral("La base de datos destino ya contiene datos; no se migra sobre ella.")));
}

INSTANTIATE_TEST_SUITE_P(Motores, SolicitudesCompleta, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "Firebird"; });

} // namespace
