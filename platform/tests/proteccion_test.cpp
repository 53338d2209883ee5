#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include "QZError.h"
#include "QZProteccion.h"
#include "QZSettings.h"

namespace {
// Points the installation settings at a key file of a temporary folder.
class Proteccion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FustIni = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
        UsaClave(FDir.filePath(QStringLiteral("equipo.key")));
    }
    void TearDown() override { TQZInstalacion::AsignaRutaArchivo(QString()); }
    void UsaClave(const QString &pustRuta)
    {
        {
            QSettings s(FustIni, QSettings::IniFormat);
            s.setValue(QStringLiteral("Proteccion/ArchivoClave"), pustRuta);
        }
        TQZInstalacion::AsignaRutaArchivo(FustIni);
    }
    QTemporaryDir FDir;
    QString FustIni;
};
} // namespace

TEST_F(Proteccion, RoundTripsWithAFreshKeyFileOfMode0600)
{
    const QByteArray claro = QByteArrayLiteral("contraseña\0secreta");
    const QString p1 = TQZProteccion::Protege(claro);
    const QString p2 = TQZProteccion::Protege(claro);
    EXPECT_TRUE(TQZProteccion::EsProtegido(p1));
    EXPECT_NE(p1, p2); // a new nonce each time
    EXPECT_FALSE(p1.contains(QStringLiteral("secreta")));
    EXPECT_EQ(TQZProteccion::Desprotege(p1), claro);
    EXPECT_EQ(TQZProteccion::Desprotege(p2), claro);
    EXPECT_EQ(TQZProteccion::Desprotege(TQZProteccion::Protege({})), QByteArray());
    QFile clave(TQZProteccion::RutaClave());
    EXPECT_EQ(clave.size(), 32);
    EXPECT_EQ(clave.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(Proteccion, ClearValuesAreRecognisedAndForeignOrDamagedValuesRefused)
{
    EXPECT_FALSE(TQZProteccion::EsProtegido(QStringLiteral("masterkey")));
    EXPECT_THROW(TQZProteccion::Desprotege(QStringLiteral("masterkey")), EQZError);
    const QString p = TQZProteccion::Protege("abc");
    // One bit of the cipher text changed (a base64 character may carry only ignored bits).
    QByteArray bytes = QByteArray::fromBase64(p.mid(TQZProteccion::PREFIJO_PROTEGIDO.size()).toLatin1());
    bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
    const QString alterado = TQZProteccion::PREFIJO_PROTEGIDO + QString::fromLatin1(bytes.toBase64());
    EXPECT_THROW(TQZProteccion::Desprotege(alterado), EQZError);
    EXPECT_THROW(TQZProteccion::Desprotege(TQZProteccion::PREFIJO_PROTEGIDO + QStringLiteral("AAAA")), EQZError);
    // Another computer: another key.
    UsaClave(FDir.filePath(QStringLiteral("otro.key")));
    EXPECT_THROW(TQZProteccion::Desprotege(p), EQZError);
}

TEST_F(Proteccion, ADamagedKeyFileIsAnErrorThatNamesItsSize)
{
    for (const QByteArray &contenido : {QByteArray("corta"), QByteArray(), QByteArray(33, 'k')}) {
        SCOPED_TRACE(contenido.size());
        const QString ruta = FDir.filePath(QStringLiteral("mala%1.key").arg(contenido.size()));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        UsaClave(ruta);
        try {
            TQZProteccion::Protege("x");
            ADD_FAILURE() << "protected";
        } catch (const EQZError &e) {
            EXPECT_TRUE(e.Mensaje().contains(QStringLiteral("tiene %1 bytes").arg(contenido.size()))) << e.Mensaje().toStdString();
        }
        EXPECT_EQ(QFile(ruta).size(), contenido.size());
    }
}

TEST_F(Proteccion, TheInstallationsGroupMayReadTheKey)
{
    const struct group *g = getgrgid(getegid());
    ASSERT_NE(g, nullptr);
    {
        QSettings s(FustIni, QSettings::IniFormat);
        s.setValue(QStringLiteral("Proteccion/Grupo"), QString::fromLocal8Bit(g->gr_name));
    }
    TQZProteccion::Protege("x");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(TQZProteccion::RutaClave()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, getegid());

    UsaClave(FDir.filePath(QStringLiteral("otra.key")));
    {
        QSettings s(FustIni, QSettings::IniFormat);
        s.setValue(QStringLiteral("Proteccion/Grupo"), QStringLiteral("qz-no-existe"));
    }
    TQZInstalacion::AsignaRutaArchivo(FustIni);
    EXPECT_THROW(TQZProteccion::Protege("x"), EQZError);
    EXPECT_FALSE(QFile::exists(TQZProteccion::RutaClave()));
}

TEST_F(Proteccion, OnlyProtectingCreatesTheKey)
{
    const QString p = TQZProteccion::Protege("abc");
    UsaClave(FDir.filePath(QStringLiteral("nueva/equipo.key")));
    EXPECT_THROW(TQZProteccion::Desprotege(p), EQZError);
    EXPECT_FALSE(QFile::exists(TQZProteccion::RutaClave()));
}

// Run by the next test in child processes: protects a value once the start file appears.
TEST_F(Proteccion, DISABLED_HijoProtege)
{
    TQZInstalacion::AsignaRutaArchivo(qEnvironmentVariable("QZ_HIJO_INI"));
    const QString salida = qEnvironmentVariable("QZ_HIJO_SALIDA");
    while (!QFile::exists(qEnvironmentVariable("QZ_HIJO_INICIO")))
        QThread::usleep(200);
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TQZProteccion::Protege(salida.toUtf8()).toLatin1());
}

TEST_F(Proteccion, ProgramsStartingTogetherOnANewComputerShareOneKey)
{
    constexpr int HIJOS = 4;
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const QString carpeta = FDir.filePath(QStringLiteral("vuelta%1").arg(vuelta));
        UsaClave(carpeta + QStringLiteral("/equipo.key"));
        QProcess hijos[HIJOS];
        QStringList salidas;
        for (int i = 0; i < HIJOS; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QZ_HIJO_INI"), FustIni);
            env.insert(QStringLiteral("QZ_HIJO_INICIO"), carpeta + QStringLiteral(".inicio"));
            salidas << FDir.filePath(QStringLiteral("valor%1_%2").arg(vuelta).arg(i));
            env.insert(QStringLiteral("QZ_HIJO_SALIDA"), salidas.last());
            hijos[i].setProcessEnvironment(env);
            hijos[i].start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=Proteccion.DISABLED_HijoProtege")});
            ASSERT_TRUE(hijos[i].waitForStarted());
        }
        QThread::msleep(300);
        QFile inicio(carpeta + QStringLiteral(".inicio"));
        ASSERT_TRUE(inicio.open(QIODevice::WriteOnly));
        inicio.close();
        for (QProcess &h : hijos) {
            ASSERT_TRUE(h.waitForFinished(60000));
            EXPECT_EQ(h.exitCode(), 0) << h.readAllStandardOutput().toStdString();
        }
        EXPECT_EQ(QFile(TQZProteccion::RutaClave()).size(), 32);
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("equipo.key")});
        for (const QString &s : salidas) {
            QFile f(s);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(TQZProteccion::Desprotege(QString::fromLatin1(f.readAll())), s.toUtf8());
        }
    }
}
