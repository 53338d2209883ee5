#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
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

TEST_F(Proteccion, ADamagedKeyFileIsAnError)
{
    const QString ruta = FDir.filePath(QStringLiteral("corta.key"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("corta");
    f.close();
    UsaClave(ruta);
    EXPECT_THROW(TQZProteccion::Protege("x"), EQZError);
}
