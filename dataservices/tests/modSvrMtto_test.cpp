// The calendar server module's statements: row limits on the engines that run
// here and as text for SQL Server and Oracle, the copy of readers into datasets,
// and the errors without a connection module or catalogues.
#include <gtest/gtest.h>
#include <QDateTime>
#include "BaseServiciosPrueba.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "TDBXClientDataSetReader.h"
#include "modCliMtto.h"
#include "modPublicTab.h"
#include "modSvrMtto.h"

namespace {

QDateTime DT(int a, int m, int d, int h = 0) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

class ServidorMtto : public ServiciosBD
{
protected:
    void SetUp() override
    {
        ServiciosBD::SetUp();
        Vacia({QStringLiteral("LECTURA")});
        svr.AsignafrmDatos(&frmDatos);
    }
    TdmSvrMtto svr;
};

int Filas(TDBXReader *r)
{
    int n = 0;
    while (r && r->Next())
        ++n;
    return n;
}

TEST_P(ServidorMtto, TopNLimitsTheReadings)
{
    for (int i = 1; i <= 3; ++i)
        Ejecuta(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI, FC_LECT, LECT, "
                               "ES_LECT_REAL) VALUES (:ID, 7, 3, :FC, :LECT, 1)"),
                {i, DT(2024, 3, i), 100.0 * i});
    const QString orden = QStringLiteral(" ORDER BY LECTURA.ID_LECTURA DESC ");
    for (int n : {1, 2}) {
        QString error;
        TDBXReaderPtr r = svr.SelHistorialLecturas(7, 3, 1, true, false, n, FECHA_VACIA, orden, error);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(Filas(r.get()), n);
    }
    QString error;
    EXPECT_EQ(Filas(svr.SelHistorialLecturas(7, 3, 1, true, false, -1, FECHA_VACIA, orden, error).get()), 3);
    // A search date takes the day: the reading of 2 March is on or before 2 March 18:00.
    const TDateTime fecha = QDateTimeATDateTime(DT(2024, 3, 2, 18));
    EXPECT_EQ(Filas(svr.SelHistorialLecturas(7, 3, -1, false, false, -1, fecha, orden, error).get()), 2);
    EXPECT_EQ(Filas(svr.SelHistorialLecturas(7, 3, -1, false, true, -1, fecha, orden, error).get()), 2);
    EXPECT_EQ(error, QString());
}

TEST_P(ServidorMtto, CopyTypesEveryKindOfColumn)
{
    Ejecuta(QStringLiteral("INSERT INTO LECTURA (ID_LECTURA, ID_EQUIPO, ID_CAT_PLAN_UNI, FC_LECT, LECT, ES_LECT_REAL, "
                           "FD) VALUES (123456789012, 7, 3, :FC, 1000.5, 1, :FD)"),
            {DT(2024, 3, 1, 10), QStringLiteral("firma ñ")});
    QString error;
    TDBXReaderPtr r = frmDatos.SelecSQL(
        QStringLiteral("SELECT ID_LECTURA, ID_EQUIPO, LECT, FD, FC_LECT, ES_LECT_FUERA_SERV FROM LECTURA"), error);
    ASSERT_TRUE(r) << error.toStdString();
    TQZDataSet cds;
    cds.AgregaCampo(QStringLiteral("VIEJO"), TQZTipoCampo::Integer);
    TDBXClientDataSetReader::CopyReaderToClientDataSet(*r, cds);
    const QList<TQZTipoCampo> tipos = {TQZTipoCampo::Largeint, TQZTipoCampo::Integer,  TQZTipoCampo::Float,
                                       TQZTipoCampo::WideString, TQZTipoCampo::DateTime, TQZTipoCampo::Integer};
    ASSERT_EQ(cds.Campos().size(), tipos.size());
    for (int i = 0; i < tipos.size(); ++i)
        EXPECT_EQ(int(cds.Campos().at(i).tipo), int(tipos.at(i))) << cds.Campos().at(i).ustNombre.toStdString();
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.Valor(0), QVariant(qlonglong(123456789012)));
    EXPECT_EQ(cds.Valor(1), QVariant(qlonglong(7)));
    EXPECT_EQ(cds.Valor(2), QVariant(1000.5));
    EXPECT_EQ(cds.Valor(3), QVariant(QStringLiteral("firma ñ")));
    EXPECT_EQ(cds.Valor(4), QVariant(DT(2024, 3, 1, 10)));
    EXPECT_TRUE(cds.Valor(5).isNull());

    // A reader whose command was closed by the next statement is refused.
    TDBXReaderPtr viejo = frmDatos.SelecSQL(QStringLiteral("SELECT ID_LECTURA FROM LECTURA"), error);
    TDBXReaderPtr nuevo = frmDatos.SelecSQL(QStringLiteral("SELECT ID_EQUIPO FROM LECTURA"), error);
    ASSERT_TRUE(viejo && nuevo) << error.toStdString();
    EXPECT_EQ(MensajeExcepcion([&] { TDBXClientDataSetReader::CopyReaderToClientDataSet(*viejo, cds); }),
              QStringLiteral("El lector ya no es válido."));
    EXPECT_EQ(cds.RecordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, ServidorMtto, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA), NombreMotor);

TEST(ServidorMttoTexto, TopNOnSqlServerAndOracle)
{
    const struct
    {
        int motor;
        const char *texto;
    } casos[] = {{INT_PRV_BD_SQLSRV, "SELECT TOP 1 "}, {INT_PRV_BD_ORACLE, "WHERE ROWNUM <= 1)"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motor);
        TfrmModDatos m;
        m.ActivaGrabacion();
        QString error;
        ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("bd"), QStringLiteral("u"), QStringLiteral("c"),
                               c.motor, error))
            << error.toStdString();
        m.LimpiaGrabacion();
        TdmSvrMtto svr;
        svr.AsignafrmDatos(&m);
        svr.SelHistorialLecturas(7, 3, -1, true, false, 1, QDateATDateTime(QDate(2024, 3, 1)),
                                 QStringLiteral(" ORDER BY FC_LECT DESC "), error);
        ASSERT_EQ(m.TextosGrabados().size(), 1);
        EXPECT_TRUE(m.TextosGrabados().first().contains(QLatin1String(c.texto))) << m.TextosGrabados().first().toStdString();
    }
}

TEST(ServidorMttoTexto, NoConnectionModuleOrCatalogueIsAnError)
{
    ASSERT_EQ(frmModDatos, nullptr);
    TdmCliMtto cli;
    QString error;
    TQZDataSet *cds = nullptr;
    cli.SelCatFestivo(cds, error);
    EXPECT_EQ(error, QStringLiteral("No hay una conexión abierta con la base de datos."));
    EXPECT_EQ(cds, nullptr);
    EXPECT_THROW(cli.EsDiaFestivo(QDateATDateTime(QDate(2024, 3, 4))), EQZError);

    // A module that is not connected.
    TfrmModDatos m;
    cli.AsignafrmDatos(&m);
    EXPECT_EQ(cli.dmSvrMtto->frmDatos(), &m);
    cli.SelFueraServ(cds, error);
    EXPECT_EQ(error, QStringLiteral("No hay una conexión abierta con la base de datos."));
    EXPECT_EQ(cds, nullptr);
    TDateTime fecha = 0;
    qint64 lect = 0;
    cli.getLecturaActual(7, 3, fecha, lect, error);
    EXPECT_EQ(fecha, FECHA_VACIA);
    EXPECT_EQ(lect, -1);
    EXPECT_FALSE(error.isEmpty());

    // Without the catalogues, even on a recording module.
    m.ActivaGrabacion();
    ASSERT_TRUE(m.AbreConx({}, QStringLiteral("bd"), {}, {}, INT_PRV_BD_SQLSRV, error));
    m.LimpiaGrabacion();
    TTab_QZ *tablas = gTablasQZ;
    gTablasQZ = nullptr;
    EXPECT_FALSE(cli.dmSvrMtto->SelCatFestivo(-1, error));
    EXPECT_EQ(error, QStringLiteral("Los catálogos de la base de datos no existen."));
    EXPECT_THROW(cli.FechaLaborable(QDateATDateTime(QDate(2024, 3, 4)), QStringLiteral("1111100")), EQZError);
    gTablasQZ = tablas;
    EXPECT_TRUE(m.TextosGrabados().isEmpty());
}

} // namespace
