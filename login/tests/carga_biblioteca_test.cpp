// libGarvinol.so as a host loads it: from the host's folder, by full path, one call at a time.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include "AccesosPrueba.h"
#include "QZPruebas.h"

namespace {
// Gives each test a host folder with the library, the host program and an access store, and a
// separate working folder. The host runs from the second one, so a library that looked for its
// store in the current folder instead of beside the host would meet the decoy.
class CargaBiblioteca : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // libRombat.so too: the library finds it beside itself (its RUNPATH is $ORIGIN).
        ASSERT_TRUE(CopiaGarvinol(QStringLiteral(QZ_GARVINOL), FAccesos.Carpeta()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QZ_ANFITRION), Ruta("AnfitrionGarvinol")));
        // Same file name as the real store but not a store at all; its content is compared at the
        // end of the load and unload test.
        QFile decoy(QDir(FTrabajo.path()).filePath(QStringLiteral("QZ10C.cds")));
        ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
        decoy.write("decoy");
    }
    QString Ruta(const char *pNombre) const { return QDir(FAccesos.Carpeta()).filePath(QString::fromLatin1(pNombre)); }

    // Output of the host run from the working folder; its exit code in pintCodigo.
    QString Anfitrion(const QStringList &pArgumentos, int &pintCodigo)
    {
        QProcess p;
        p.setWorkingDirectory(FTrabajo.path());
        // One stream for output and errors, so a failed check prints whatever the host said.
        p.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QZ_USER_SETTINGS"), Ruta("usuario.ini"));
        p.setProcessEnvironment(env);
        p.start(Ruta("AnfitrionGarvinol"), pArgumentos);
        // After two minutes the host is killed, and the second wait lets the process end before
        // its status is read.
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
        }
        // A crash or a kill gives -1, which cannot be taken for the 0 of success.
        pintCodigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAll());
    }

    TAccesosPrueba FAccesos;
    QTemporaryDir FTrabajo;
};

TEST_F(CargaBiblioteca, ExportsExactlyTheElevenNames)
{
    QProcess nm;
    // Lists the dynamic symbols the library defines; those it imports are left out.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), Ruta("libGarvinol.so")});
    ASSERT_TRUE(nm.waitForFinished(60000));
    QSet<QString> nombres;
    // The name is the last field: a line such as "0000000000001139 T LogInQZ" gives LogInQZ.
    for (const QString &l : QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        nombres.insert(l.section(u' ', -1));
    const QSet<QString> esperados{"LogInQZ",       "LogInKEB",       "LogInVarbo",      "LogInDWO",
                                  "LogInKlumar",   "RecuperaAccesos", "ImportarDatos",  "ExportarDatos",
                                  "ModificarAcceso", "EliminarAcceso", "AgregarAcceso"};
    // Comparing sets makes both a missing name and an extra one fail, whatever the order nm prints
    // them in.
    EXPECT_EQ(nombres, esperados);

    int codigo = -1;
    const QString salida = Anfitrion({QStringLiteral("simbolos")}, codigo);
    EXPECT_EQ(codigo, 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("exportaciones: 11"))) << salida.toStdString();
}

TEST_F(CargaBiblioteca, LoadCallUnloadRepeatedWorksOnTheStoreBesideTheHost)
{
    int codigo = -1;
    // Three rounds inside one host process. Each round prints its own totals, so every expected
    // text must appear three times.
    QString salida = Anfitrion({QStringLiteral("recupera"), QStringLiteral("3")}, codigo);
    EXPECT_EQ(codigo, 0) << salida.toStdString();
    EXPECT_EQ(salida.count(QStringLiteral("ConexionesQZ 3")), 3) << salida.toStdString();
    EXPECT_EQ(salida.count(QStringLiteral("ConexionesKEB 1")), 3) << salida.toStdString();
    EXPECT_EQ(salida.count(QStringLiteral("ConexionesVrb 1")), 3) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("ventana visible: si"))) << salida.toStdString();

    // The bytes are taken before the refused deletion, so even a rewrite that kept the same
    // accesses but changed the file would show.
    const QByteArray antes = FAccesos.BytesAlmacen();
    const QString id = QString::number(FAccesos.IdPrimerQZ());
    // The last argument is the answer to the confirmation: "no" must leave the store as it was.
    salida = Anfitrion({QStringLiteral("elimina"), QStringLiteral("0"), id, QStringLiteral("Planta Norte"),
                        QStringLiteral("no")},
                       codigo);
    EXPECT_TRUE(salida.contains(QStringLiteral("eliminado: no"))) << salida.toStdString();
    EXPECT_EQ(FAccesos.BytesAlmacen(), antes);

    salida = Anfitrion({QStringLiteral("elimina"), QStringLiteral("0"), id, QStringLiteral("Planta Norte"),
                        QStringLiteral("si")},
                       codigo);
    EXPECT_EQ(codigo, 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("eliminado: si"))) << salida.toStdString();
    // A new host process reads the store again, so going from 3 accesses to 2 proves that the
    // deletion reached the disk.
    salida = Anfitrion({QStringLiteral("recupera")}, codigo);
    EXPECT_TRUE(salida.contains(QStringLiteral("ConexionesQZ 2"))) << salida.toStdString();

    QFile decoy(QDir(FTrabajo.path()).filePath(QStringLiteral("QZ10C.cds")));
    ASSERT_TRUE(decoy.open(QIODevice::ReadOnly));
    // The decoy still holds its text, so none of the runs wrote to the store name in the working
    // folder.
    EXPECT_EQ(decoy.readAll(), QByteArray("decoy"));
}
} // namespace
