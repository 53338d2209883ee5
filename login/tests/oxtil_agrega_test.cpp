// Oxtil's "Agregar conexión con QZ" end to end: a program linked with the service,
// started from a program folder that holds libGarvinol.so, adds a main-family access
// through the real wizard on the private Firebird server.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include "QZDataSet.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "datModDataQZ10C.h"
#include "modConstLogin.h"

TEST(OxtilAgrega, TheWizardOfTheLibraryAddsTheAccessToTheStoreBesideTheProgram)
{
    const TServidorPrueba fb = ServidorPrueba(QStringLiteral("firebird"));
    const QString servidor = QStringLiteral("127.0.0.1/%1").arg(fb.port);
    // The process id in the name keeps two runs at the same time from creating the same database
    // on the shared server.
    const QString base = QStringLiteral("oxtil_%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir dir;
    const QDir carpeta(dir.path());
    // The program takes its own folder as the base path and loads the library from there, so both
    // are copied into the temporary folder instead of being run where they were built.
    const QString programa = carpeta.filePath(QStringLiteral("OxtilAgregaPrueba"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QZ_OXTIL_AGREGA), programa));
    ASSERT_TRUE(CopiaGarvinol(QStringLiteral(QZ_GARVINOL), carpeta.path()));
    const QString ini = carpeta.filePath(QStringLiteral("QZInstalacion.ini"));
    {
        // The settings are written to disk when this object is destroyed at the end of the block,
        // before the program starts and reads them.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Proteccion/ArchivoClave"), carpeta.filePath(QStringLiteral("equipo.key")));
        s.setValue(QStringLiteral("Administrador/ContraseniaInicialQZ"), QStringLiteral("Adm'1"));
    }
    // Nothing goes to the network for the suite's update.
    QSettings(carpeta.filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("Ok"));
    QString error;
    // The store starts empty, so the access found at the end can only have been added by the
    // program.
    ASSERT_TRUE(TdatModDataQZ10C::CreaArchivoVacio(carpeta.filePath(QStringLiteral("QZ10C.cds")), error))
        << error.toStdString();

    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QZ_USER_SETTINGS"), carpeta.filePath(QStringLiteral("usuario.ini")));
    env.remove(QStringLiteral("QZ_INSTALL_SETTINGS"));
    p.setProcessEnvironment(env);
    // A working directory other than the program's folder shows that the files are found through
    // the program's path and not by chance through the current directory.
    p.setWorkingDirectory(QDir::tempPath());
    p.start(programa, {servidor, fb.password, base});
    const bool terminado = p.waitForFinished(90000);
    if (!terminado)
        p.kill();
    // Removed before the assertions, because a failed ASSERT leaves the test at once and the
    // database would stay on the server.
    QFile::remove(QDir(fb.datadir).filePath(base + QStringLiteral(".fdb")));
    ASSERT_TRUE(terminado) << p.readAllStandardError().toStdString();
    // The program exits with 2 for wrong arguments, 3 for a missing widget and 4 when the library
    // shows a message; the last two explain themselves on the error output.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Output such as "1 7 0" splits into three parts. The last one keeps the line break, hence its
    // trimming below.
    const QStringList salida = QString::fromUtf8(p.readAllStandardOutput()).split(u' ');
    ASSERT_EQ(salida.size(), 3) << p.readAllStandardError().toStdString();
    EXPECT_EQ(salida[0], QStringLiteral("1"));
    EXPECT_EQ(salida[2].trimmed(), QStringLiteral("0"));
    const int id = salida[1].toInt();
    EXPECT_GT(id, 0);

    TQZInstalacion::AsignaRutaArchivo(ini);
    gDatConfLogIn.ustRutaExe = dir.path() + u'/';
    {
        TdatModDataQZ10C almacen;
        TQZDataSet *l = almacen.Lista(fQZ);
        ASSERT_NE(l, nullptr);
        // Valor reads the current row, so the checks that follow make sense only if the row was
        // found.
        ASSERT_TRUE(l->Locate(QStringLiteral("ID_CONEXIONES_QZ"), {id}));
        EXPECT_EQ(l->Valor(QStringLiteral("ACCESO_CONEXIONES_QZ")).toString(), base);
        EXPECT_EQ(l->Valor(QStringLiteral("DESC_CONEXIONES_QZ")).toString(), QStringLiteral("Desde Oxtil"));
        EXPECT_EQ(l->Valor(QStringLiteral("PROVEEDOR_BD_CONEXIONES_QZ")).toInt(), 2);
        EXPECT_EQ(l->Valor(QStringLiteral("SERVIDOR_BD_CONEXIONES_QZ")).toString(), servidor);
        EXPECT_EQ(l->Valor(QStringLiteral("NOMBRE_BD_CONEXIONES_QZ")).toString(), base);
        EXPECT_EQ(l->Valor(QStringLiteral("CONTRASENIA_CONEXIONES_QZ")).toString(), fb.password);
    }
    gDatConfLogIn.ustRutaExe.clear();
    TQZInstalacion::AsignaRutaArchivo(QString());
}
