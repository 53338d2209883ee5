// The first set-up of a program folder: the tool CreaAccesoInicial creates the embedded
// Firebird database and a store with one active access to it, which the worker serves;
// a second run and an existing store change nothing; a failure leaves no store.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include "QZPruebas.h"
#include "QZSettings.h"
#include "TProcesaBases.h"
#include "datModDataQZ10C.h"
#include "grFuncGral.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modQZ10CPublico.h"

namespace {

const QString SIN_PENDIENTES =
    QStringLiteral("*    No existen conexiones externas pendientes de ser procesadas automáticamente");

QByteArray Huella(const QString &pustRuta)
{
    QFile f(pustRuta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
           + QFileInfo(pustRuta).lastModified().toString(Qt::ISODateWithMs).toUtf8();
}

class Arranque : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDatConf = gDatConfLogIn;
        ASSERT_TRUE(QFile::copy(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"), Ini()));
        QFile::setPermissions(Ini(), QFile::ReadOwner | QFile::WriteOwner);
        QFile clave(FPrograma.filePath(QStringLiteral("equipo.key")));
        ASSERT_TRUE(clave.open(QIODevice::WriteOnly));
        clave.write(QByteArray(32, '\x5a'));
        clave.close();
        Ajusta(QStringLiteral("Proteccion/ArchivoClave"), clave.fileName());
    }
    void TearDown() override
    {
        TQZInstalacion::AsignaRutaArchivo({});
        gDatConfLogIn = FDatConf;
    }

    QString Ini() const { return FPrograma.filePath(QStringLiteral("QZInstalacion.ini")); }
    QString Almacen() const { return FPrograma.filePath(QStringLiteral("QZ10C.cds")); }
    void Ajusta(const QString &pustClave, const QString &pustValor)
    {
        QSettings s(Ini(), QSettings::IniFormat);
        s.setValue(pustClave, pustValor);
    }

    // Runs the tool on the folder; its exit code, its error output in pustSalida.
    int Corre(QString &pustSalida)
    {
        QProcess p;
        p.start(QStringLiteral(QZ_CREA_ACCESO_INICIAL), {QStringLiteral("--carpeta"), FPrograma.path()});
        EXPECT_TRUE(p.waitForFinished(300000));
        pustSalida = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // The folders as the program sees them.
    void ComoElPrograma()
    {
        TQZInstalacion::AsignaRutaArchivo(Ini());
        AsignaRutasConf(FPrograma.filePath(QStringLiteral("Oxtil")), gDatConfLogIn);
    }

    // Runs the tool and checks everything a first run leaves; the database file.
    void PrimeraVez(const QString &pustBase)
    {
        QString salida;
        ASSERT_EQ(Corre(salida), 0) << salida.toStdString();
        ASSERT_TRUE(QFile::exists(pustBase));
        ComoElPrograma();

        TdatModDataQZ10C almacen;
        ASSERT_TRUE(almacen.PermiteAccesar()) << almacen.UltimoError().toStdString();
        TQZDataSet *l = almacen.cdsConexionesQZ();
        ASSERT_EQ(l->RecordCount(), 1);
        EXPECT_EQ(almacen.cdsConexionesKEB()->RecordCount(), 0);
        l->First();
        auto campo = [l](int i) { return l->Valor(ARR_CAMPOS_QZ10C[i]); };
        EXPECT_EQ(campo(3).toInt(), INT_PRV_BD_FIREBI);
        EXPECT_EQ(campo(4).toString(), QString());
        EXPECT_EQ(campo(5).toString(), QStringLiteral("QZ"));
        EXPECT_EQ(campo(6).toString(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(campo(27).toInt(), 1);

        TDatConxBD d;
        d.ustNombreAcceso = campo(1).toString();
        d.ustNombreServidor = campo(4).toString();
        d.ustNombreBaseDatos = campo(5).toString();
        d.ustUsuarioBD = campo(6).toString();
        d.ustContraseniaBD = campo(7).toString();
        d.intProveBaseDatos = campo(3).toInt();

        {
            TfrmModDatos m;
            QString error;
            ASSERT_TRUE(m.AbreConx(d.ustNombreServidor, d.ustNombreBaseDatos, d.ustUsuarioBD, d.ustContraseniaBD,
                                   d.intProveBaseDatos, error))
                << error.toStdString();
            for (const char *tabla : {"SIS_TABLA_FOLIOS", "LIGA_FUENTE_EXT", "EQUIPO"}) {
                auto r = m.SelecSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                                        .arg(QLatin1String(tabla)),
                                    error);
                ASSERT_TRUE(r && r->Next()) << error.toStdString();
                EXPECT_EQ(TfrmModDatos::EncuentraValReader(r->Valor(0)).toInt(), 1) << tabla;
            }
            auto r = m.SelecSQL(QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS"), error);
            ASSERT_TRUE(r && r->Next()) << error.toStdString();
            EXPECT_GT(TfrmModDatos::EncuentraValReader(r->Valor(0)).toInt(), 0);
            m.CierraConexiones();
        }

        // The worker started on the access serves it.
        const QStringList lineas = UnaPasada(d);
        EXPECT_TRUE(lineas.contains(QStringLiteral("*    Ok"))) << lineas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lineas.contains(SIN_PENDIENTES)) << lineas.join(QLatin1Char('\n')).toStdString();
    }

    // The log lines of the first pass of a worker on the access.
    static QStringList UnaPasada(const TDatConxBD &pAcceso)
    {
        QStringList lineas;
        TProcesaBases h(pAcceso);
        QObject::connect(&h, &TProcesaBases::EnviaLog, &h, [&lineas](const QStringList &p) { lineas += p; },
                         Qt::QueuedConnection);
        h.start();
        QDeadlineTimer fin(30000);
        while (lineas.isEmpty() && !fin.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        h.Detener();
        EXPECT_TRUE(h.wait(10000));
        QCoreApplication::processEvents();
        return lineas;
    }

    // A second run changes neither the store nor the database.
    void SegundaVez(const QString &pustBase)
    {
        const QByteArray almacen = Huella(Almacen()), base = Huella(pustBase);
        QString salida;
        ASSERT_EQ(Corre(salida), 0) << salida.toStdString();
        EXPECT_EQ(Huella(Almacen()), almacen);
        EXPECT_EQ(Huella(pustBase), base);
    }

    TDatConf FDatConf;
    QTemporaryDir FPrograma;
};

TEST_F(Arranque, SinCarpetaDeDatosLaBaseVaEnBasesJuntoAlPrograma)
{
    const QString base = FPrograma.filePath(QStringLiteral("Bases/QZ.fdb"));
    PrimeraVez(base);
    SegundaVez(base);
}

// What the README gives a new user: its SQL file, run with its command on the database
// the tool made, leaves a reading that the next pass of the worker registers.
TEST_F(Arranque, ElEjemploDelLeemeDaUnaLecturaQueLaPasadaSiguienteRegistra)
{
    QString salida;
    ASSERT_EQ(Corre(salida), 0) << salida.toStdString();
    const QString base = FPrograma.filePath(QStringLiteral("Bases/QZ.fdb"));

    // The README's command as it stands, on this folder's database.
    QFile leeme(RutaFuentes() + QStringLiteral("/README.md"));
    ASSERT_TRUE(leeme.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList comando;
    for (const QString &linea : QString::fromUtf8(leeme.readAll()).split(u'\n'))
        if (linea.startsWith(QStringLiteral("    ")) && linea.contains(QStringLiteral("docs/ejemplo_intercambio.sql")))
            comando = linea.split(u' ', Qt::SkipEmptyParts);
    const QString baseDelLeeme = QStringLiteral("build/bin/Bases/QZ.fdb");
    ASSERT_TRUE(comando.contains(baseDelLeeme)) << comando.join(u' ').toStdString();
    comando[comando.indexOf(baseDelLeeme)] = base;
    QProcess p;
    p.setWorkingDirectory(RutaFuentes());
    p.start(comando.takeFirst(), comando);
    ASSERT_TRUE(p.waitForFinished(60000)) << p.errorString().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError(), QByteArray());

    TDatConxBD d;
    d.ustNombreAcceso = QStringLiteral("QZ");
    d.ustNombreBaseDatos = QStringLiteral("QZ");
    d.ustUsuarioBD = QStringLiteral("SYSDBA");
    d.intProveBaseDatos = INT_PRV_BD_FIREBI;
    ComoElPrograma();
    const QStringList lineas = UnaPasada(d);
    const qsizetype i = lineas.indexOf(QStringLiteral("* Procesando medición: Temperatura del aceite"));
    ASSERT_GE(i, 0) << lineas.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(lineas.size(), i + 4) << lineas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lineas[i + 1], QStringLiteral("* Equipo: Compresor C-12"));
    EXPECT_EQ(lineas[i + 3], QStringLiteral("*    OK"));

    TfrmModDatos m;
    QString error;
    ASSERT_TRUE(m.AbreConx({}, QStringLiteral("QZ"), QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error))
        << error.toStdString();
    auto valor = [&](const char *pSql) {
        auto r = m.SelecSQL(QString::fromLatin1(pSql), error);
        EXPECT_TRUE(r && r->Next()) << pSql << ": " << error.toStdString();
        return r ? TfrmModDatos::EncuentraValReader(r->Valor(0)) : QVariant();
    };
    EXPECT_DOUBLE_EQ(valor("SELECT MEDI FROM MEDICION_EQU WHERE ID_EQU_PLAN_ACT = 900001").toDouble(), 95.5);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MEDICION_EQU_ALERT WHERE ID_EQUIPO = 900001").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MEDICIONES_EXTERNAS").toInt(), 0);
    m.CierraConexiones();
}

TEST_F(Arranque, LaCarpetaDeDatosDeLaInstalacionGuardaLaBase)
{
    QTemporaryDir datos;
    Ajusta(QStringLiteral("Firebird/CarpetaDatos"), datos.filePath(QStringLiteral("fb")));
    const QString base = datos.filePath(QStringLiteral("fb/QZ.fdb"));
    PrimeraVez(base);
    EXPECT_FALSE(QFile::exists(FPrograma.filePath(QStringLiteral("Bases"))));
    SegundaVez(base);
}

TEST_F(Arranque, SinAlmacenUnaBaseExistenteSeUsaSinCambios)
{
    const QString base = FPrograma.filePath(QStringLiteral("Bases/QZ.fdb"));
    QString salida;
    ASSERT_EQ(Corre(salida), 0) << salida.toStdString();
    ASSERT_TRUE(QFile::remove(Almacen()));
    const QByteArray antes = Huella(base);
    ASSERT_EQ(Corre(salida), 0) << salida.toStdString();
    EXPECT_EQ(Huella(base), antes);
    ComoElPrograma();
    TdatModDataQZ10C almacen;
    ASSERT_TRUE(almacen.PermiteAccesar()) << almacen.UltimoError().toStdString();
    ASSERT_EQ(almacen.cdsConexionesQZ()->RecordCount(), 1);
    almacen.cdsConexionesQZ()->First();
    EXPECT_EQ(almacen.cdsConexionesQZ()->Valor(ARR_CAMPOS_QZ10C[5]).toString(), QStringLiteral("QZ"));
}

TEST_F(Arranque, UnAlmacenExistenteNoSeToca)
{
    QString error;
    ASSERT_TRUE(TdatModDataQZ10C::CreaArchivoVacio(Almacen(), error)) << error.toStdString();
    const QByteArray antes = Huella(Almacen());
    QString salida;
    ASSERT_EQ(Corre(salida), 0) << salida.toStdString();
    EXPECT_EQ(Huella(Almacen()), antes);
    EXPECT_FALSE(QFile::exists(FPrograma.filePath(QStringLiteral("Bases"))));
}

TEST_F(Arranque, UnaFallaLoDiceYNoDejaAlmacen)
{
    // The data folder lies under a plain file: the database cannot be made.
    QFile archivo(FPrograma.filePath(QStringLiteral("no-carpeta")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    Ajusta(QStringLiteral("Firebird/CarpetaDatos"), archivo.fileName() + QStringLiteral("/fb"));
    QString salida;
    EXPECT_EQ(Corre(salida), 1);
    EXPECT_TRUE(salida.contains(QStringLiteral("No se pudo crear la base de datos"))) << salida.toStdString();
    EXPECT_FALSE(QFile::exists(Almacen()));
}

TEST_F(Arranque, UnaClaveIlegibleNoDejaAlmacenNiBase)
{
    // A key file of the wrong size: the store cannot protect the password.
    QFile clave(FPrograma.filePath(QStringLiteral("equipo.key")));
    ASSERT_TRUE(clave.open(QIODevice::WriteOnly | QIODevice::Truncate));
    clave.write("corta");
    clave.close();
    QString salida;
    EXPECT_EQ(Corre(salida), 1);
    EXPECT_TRUE(salida.contains(QStringLiteral("No se pudo crear el almacén de accesos"))) << salida.toStdString();
    EXPECT_FALSE(QFile::exists(Almacen()));
    EXPECT_FALSE(QFile::exists(FPrograma.filePath(QStringLiteral("Bases/QZ.fdb"))));
}

} // namespace
