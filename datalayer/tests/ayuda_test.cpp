#include <gtest/gtest.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "TComunAyuda.h"

namespace {
const QString kBase = QStringLiteral("https://base.example/");

// A help database on the private server, the installation settings pointing at it and
// the browser replaced by a list of the addresses opened.
class AyudaEnMaria : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("ayuda"));
        QSqlQuery q(FMaria->Db());
        for (const char *sql : {
                 "CREATE TABLE sup_posts (id INT PRIMARY KEY, guid VARCHAR(255) NULL)",
                 "CREATE TABLE qz_forms (id_qz_forms INT PRIMARY KEY, id_program INT, cve_qz_forms VARCHAR(100),"
                 " href VARCHAR(100) NULL, post_id INT NULL)",
                 "INSERT INTO sup_posts VALUES (1, 'https://ayuda.example/art1'), (2, NULL),"
                 " (3, 'javascript:alert(1)'), (4, 'https://ayuda.example/general'), (5, 'file:///etc/passwd')",
                 "INSERT INTO qz_forms VALUES (0, 0, 'General', NULL, 4), (1, 3, 'frmUno', 'sec-uno', 1),"
                 " (2, 3, 'frmSinGuid', 'anc', 2), (3, 3, 'frmSinAncla', NULL, 1), (4, 3, 'frm''Dos', 'q', 1),"
                 " (5, 3, 'frmScript', NULL, 3), (6, 4, 'frmUno', 'otro', 1), (7, 3, 'frmArchivo', NULL, 5),"
                 " (8, 3, 'frm\\\\Barra', 'b', 1)",
             })
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
        const TServidorPrueba &s = FMaria->Servidor();
        Ajustes(QStringLiteral("%1:%2").arg(s.host).arg(s.port), s.user, s.password);
        TComunAyuda::AsignaAbreUrl([this](const QUrl &u) {
            FAbiertas << u.toString();
            return true;
        });
        TComunAyuda::AsignaModoSysQZ([this] { return FbolSysQZ; });
    }
    void TearDown() override
    {
        TComunAyuda::AsignaAbreUrl({});
        TComunAyuda::AsignaModoSysQZ({});
        TQZInstalacion::AsignaRutaArchivo({});
    }
    void Ajustes(const QString &pustServidor, const QString &pustUsuario, const QString &pustContrasenia)
    {
        QFile f(FDir.filePath(QStringLiteral("inst.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Ayuda]\nUrlBase=%1\nServidor=%2\nBaseDatos=%3\nUsuario=%4\nContrasenia=%5\n")
                    .arg(kBase, pustServidor, FMaria->Base(), pustUsuario, pustContrasenia)
                    .toUtf8());
        f.close();
        TQZInstalacion::AsignaRutaArchivo(f.fileName());
    }
    bool Abre(int pintPrograma, const QString &pustForma)
    {
        TComunAyuda a;
        a.AsignaIndiceAyuda({pintPrograma, pustForma});
        return a.AbreAyuda(QStringLiteral("ruta"), QStringLiteral("busqueda.xml"));
    }

    std::unique_ptr<TMariaTemporal> FMaria;
    QTemporaryDir FDir;
    QStringList FAbiertas;
    bool FbolSysQZ = false;
    TSinkMensajes FSink;
};
} // namespace

TEST_F(AyudaEnMaria, DireccionesDeLaBase)
{
    const struct { int programa; const char *forma; const char *url; } casos[] = {
        {3, "frmUno", "https://ayuda.example/art1/#sec-uno"},
        {4, "frmUno", "https://ayuda.example/art1/#otro"},
        {3, "frmSinGuid", "https://base.example//#anc"},
        {3, "frmSinAncla", "https://ayuda.example/art1/#"},
        {3, "frm'Dos", "https://ayuda.example/art1/#q"},
        {3, "frm\\Barra", "https://ayuda.example/art1/#b"},
        {3, "frmNada", "https://ayuda.example/general/#"},
        {3, "x' OR '1'='1", "https://ayuda.example/general/#"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.forma);
        FAbiertas.clear();
        EXPECT_TRUE(Abre(c.programa, QString::fromUtf8(c.forma)));
        EXPECT_EQ(FAbiertas, QStringList{QString::fromUtf8(c.url)});
    }
    EXPECT_TRUE(FSink.Mensajes().isEmpty());
}

TEST_F(AyudaEnMaria, SoloDireccionesWeb)
{
    for (const char *forma : {"frmScript", "frmArchivo"}) {
        FAbiertas.clear();
        EXPECT_FALSE(Abre(3, QString::fromLatin1(forma))) << forma;
        EXPECT_TRUE(FAbiertas.isEmpty()) << forma;
    }
}

TEST_F(AyudaEnMaria, ServidorInalcanzableOCuentaRechazadaAbreLaBase)
{
    QTcpServer cerrado;
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
    const quint16 puerto = cerrado.serverPort();
    cerrado.close();
    const TServidorPrueba &s = FMaria->Servidor();
    for (const auto &[servidor, contrasenia] :
         {std::pair{QStringLiteral("127.0.0.1:%1").arg(puerto), s.password},
          std::pair{QStringLiteral("%1:%2").arg(s.host).arg(s.port), QStringLiteral("mala")}}) {
        Ajustes(servidor, s.user, contrasenia);
        FAbiertas.clear();
        FbolSysQZ = true; // even in SysQZ mode: no connection, no error
        EXPECT_TRUE(Abre(3, QStringLiteral("frmUno")));
        EXPECT_EQ(FAbiertas, QStringList{kBase});
    }
    EXPECT_TRUE(FSink.Mensajes().isEmpty());
}

TEST_F(AyudaEnMaria, ModoSysQZConFormaSinAlta)
{
    FbolSysQZ = true;
    QGuiApplication::clipboard()->clear();
    try {
        Abre(3, QStringLiteral("frmNada"));
        FAIL() << "no exception";
    } catch (const EQZError &e) {
        EXPECT_EQ(e.Mensaje(), TComunAyuda::TextoNoDadoDeAlta(QStringLiteral("frmNada")));
        EXPECT_TRUE(e.Mensaje().startsWith(QStringLiteral("El módulo \"frmNada\" no está dado de alta")));
    }
    EXPECT_TRUE(FAbiertas.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("frmNada"));
    // A registered form opens as usual.
    EXPECT_TRUE(Abre(3, QStringLiteral("frmUno")));
    EXPECT_EQ(FAbiertas.size(), 1);
}

TEST(TComunAyuda, IndiceYFormulario)
{
    TComunAyuda a;
    QList<int> avisos;
    a.OnAsignaFormulario = [&](int id) { avisos << id; };
    a.AsignaIndiceAyuda({3, QStringLiteral("frmUno")});
    EXPECT_EQ(a.IndiceAyuda(), TIndiceAyuda{}) << "empty while IdFormulario is -1";
    a.AsignaIdFormulario(-1);
    a.AsignaIdFormulario(0);
    EXPECT_EQ(avisos, QList<int>{0});
    EXPECT_EQ(a.IndiceAyuda(), (TIndiceAyuda{3, QStringLiteral("frmUno")}));
    EXPECT_TRUE(a.ArchivoBusqXML().isEmpty());

    QObject forma;
    forma.setObjectName(QStringLiteral("frmModInfoAccesos"));
    TIndiceAyuda i{7, QStringLiteral("x")};
    AsignaIndiceAyuda(&forma, 12, i);
    EXPECT_EQ(i, (TIndiceAyuda{12, QStringLiteral("frmModInfoAccesos")}));
    AsignaIndiceAyuda(nullptr, 12, i);
    EXPECT_EQ(i, TIndiceAyuda{});
    EXPECT_TRUE(TComunAyuda::SQLAyudaForma({3, QStringLiteral("a'b")}, QStringLiteral("https://b/"))
                    .endsWith(QStringLiteral("qz_forms.id_program = 3 AND qz_forms.cve_qz_forms = 'a''b'")));
}
