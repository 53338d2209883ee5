#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include "AlmacenPrueba.h"
#include "QZPruebas.h"
#include "QZProteccion.h"
#include "QZSettings.h"
#include "datModDataQZ10C.h"
#include "modConstLogin.h"
#include "modQZ10CPublico.h"

TAlmacenPrueba::TAlmacenPrueba()
{
    FustIni = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
    UsaClave(QStringLiteral("equipo.key"));
    gDatConfLogIn.ustRutaExe = FDir.path() + u'/';
}

TAlmacenPrueba::~TAlmacenPrueba()
{
    TQZInstalacion::AsignaRutaArchivo(QString());
    gDatConfLogIn.ustRutaExe.clear();
    TdatModDataQZ10C::FallaEscritura = nullptr;
}

void TAlmacenPrueba::UsaClave(const QString &pustArchivo)
{
    {
        QSettings s(FustIni, QSettings::IniFormat);
        s.setValue(QStringLiteral("Proteccion/ArchivoClave"), FDir.filePath(pustArchivo));
    }
    TQZInstalacion::AsignaRutaArchivo(FustIni);
}

QString TAlmacenPrueba::Ruta() const { return FDir.filePath(QStringLiteral("QZ10C.cds")); }

void TAlmacenPrueba::CreaVacio() const
{
    QString error;
    ASSERT_TRUE(TdatModDataQZ10C::CreaArchivoVacio(Ruta(), error)) << error.toStdString();
}

void TAlmacenPrueba::CopiaAntiguo() const
{
    const QString origen = QDir(RutaFuentes()).filePath(QStringLiteral("datalayer/tests/data/QZ10C_antiguo.cds"));
    ASSERT_TRUE(QFile::copy(origen, Ruta()));
    QFile(Ruta()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray TAlmacenPrueba::Bytes() const
{
    QFile f(Ruta());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int TAlmacenPrueba::Agrega(TdatModDataQZ10C &a, TTipoPadre f, const QString &pustNombre, const QString &pustClave)
{
    return a.AgregaDatosAccesoCDS(f, 2, QStringLiteral("Desc ") + pustNombre, pustNombre, QStringLiteral("srv"),
                                  QStringLiteral("C:\\BD\\") + pustNombre + QStringLiteral(".FDB"), QStringLiteral("SYSDBA"),
                                  pustClave, false);
}

QList<int> Ids(TQZDataSet *pLista, const QString &pustCampo)
{
    QList<int> ids;
    for (pLista->First(); !pLista->Eof(); pLista->Next())
        ids << pLista->Valor(pustCampo).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

namespace {
const QString &ID_QZ = ARR_CAMPOS_QZ10C[0];
const QString &PW_QZ = ARR_CAMPOS_QZ10C[7];
const QString &ACTIVA = ARR_CAMPOS_QZ10C[27];

class Almacen : public ::testing::Test, public TAlmacenPrueba
{
};

QVariant ValorDe(TQZDataSet *l, const QString &pustCampoId, int pintId, const QString &pustCampo)
{
    EXPECT_TRUE(l->Locate(pustCampoId, {pintId}));
    return l->Valor(pustCampo);
}
} // namespace

TEST_F(Almacen, IdsGoFromOneAndReuseOnlyTheHighest)
{
    CreaVacio();
    TdatModDataQZ10C a;
    ASSERT_TRUE(a.PermiteAccesar());
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("A")), 1);
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("B")), 2);
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("C")), 3);
    EXPECT_TRUE(a.EliminaAccesoCDS(fQZ, QStringLiteral("3")));
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("C2")), 3);
    EXPECT_TRUE(a.EliminaAccesoCDS(fQZ, QStringLiteral("1")));
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("D")), 4);
    EXPECT_EQ(Ids(a.cdsConexionesQZ(), ID_QZ), (QList<int>{2, 3, 4}));
    // Another instance reads the same from the file.
    TdatModDataQZ10C b;
    EXPECT_EQ(Ids(b.cdsConexionesQZ(), ID_QZ), (QList<int>{2, 3, 4}));
    EXPECT_EQ(ValorDe(b.cdsConexionesQZ(), ID_QZ, 3, ARR_CAMPOS_QZ10C[1]).toString(), QStringLiteral("C2"));
    EXPECT_EQ(Ids(b.cdsConexionesKEB(), ARR_CAMPOS_QZ10C[8]), QList<int>());
}

TEST_F(Almacen, ActivaTogglesForQZOnlyAndTheLastUsedIsTheOnlyActiveOne)
{
    CreaVacio();
    TdatModDataQZ10C a;
    for (const char *n : {"A", "B", "C"})
        Agrega(a, fQZ, QString::fromLatin1(n));
    EXPECT_TRUE(ValorDe(a.cdsConexionesQZ(), ID_QZ, 2, ACTIVA).isNull());
    ASSERT_TRUE(a.ActualizaProcesaAuto(fQZ, 2));
    EXPECT_EQ(ValorDe(a.cdsConexionesQZ(), ID_QZ, 2, ACTIVA).toInt(), 1);
    ASSERT_TRUE(a.ActualizaProcesaAuto(fQZ, 2));
    EXPECT_EQ(ValorDe(a.cdsConexionesQZ(), ID_QZ, 2, ACTIVA).toInt(), 0);

    Agrega(a, fKEB, QStringLiteral("K"));
    const QByteArray antes = Bytes();
    EXPECT_FALSE(a.ActualizaProcesaAuto(fKEB, 1));
    EXPECT_EQ(Bytes(), antes);

    ASSERT_TRUE(a.ActualizaProcesaAuto(fQZ, 1));
    ASSERT_TRUE(a.ActualizaUltimoActivo(fQZ, 3));
    TdatModDataQZ10C b;
    TQZDataSet *l = b.cdsConexionesQZ();
    int unos = 0;
    for (l->First(); !l->Eof(); l->Next())
        unos += l->Valor(ACTIVA).toInt() == 1 ? 1 : 0;
    EXPECT_EQ(unos, 1);
    EXPECT_EQ(ValorDe(l, ID_QZ, 3, ACTIVA).toInt(), 1);
}

TEST_F(Almacen, FamiliesChooseTheirListAndTheOthersFail)
{
    CreaVacio();
    TdatModDataQZ10C a;
    EXPECT_EQ(Agrega(a, fVrbQZ, QStringLiteral("V")), 1);
    EXPECT_EQ(Agrega(a, fKlumar, QStringLiteral("K")), 2);
    EXPECT_EQ(Agrega(a, fDWO, QStringLiteral("D")), 1);
    EXPECT_EQ(a.cdsConexionesVrb()->RecordCount(), 2);
    EXPECT_TRUE(a.ActualizaUltimoActivo(fKlumar, 2));
    EXPECT_TRUE(a.EliminaAccesoCDS(fKlumar, QStringLiteral("1")));
    EXPECT_EQ(Ids(a.cdsConexionesVrb(), ARR_CAMPOS_QZ10C[30]), QList<int>{2});
    EXPECT_EQ(Ids(a.cdsConexionesDWO(), ARR_CAMPOS_QZ10C[16]), QList<int>{1});
    const QByteArray antes = Bytes();
    for (TTipoPadre f : {fAdmin, fActAut}) {
        EXPECT_EQ(Agrega(a, f, QStringLiteral("X")), -1);
        EXPECT_FALSE(a.EliminaAccesoCDS(f, QStringLiteral("1")));
        EXPECT_FALSE(a.ActualizaDatosAccesoCDS(f, 1, {}, {}, {}, {}, {}, {}));
        EXPECT_FALSE(a.ActualizaUltimoActivo(f, 1));
        EXPECT_FALSE(a.ActualizaUltimoIngreso(f, 1));
        EXPECT_EQ(a.Lista(f), nullptr);
    }
    // An id that is not there changes nothing.
    EXPECT_FALSE(a.ActualizaDatosAccesoCDS(fDWO, 7, QStringLiteral("x"), {}, {}, {}, {}, {}));
    EXPECT_FALSE(a.EliminaAccesoCDS(fDWO, QStringLiteral("7")));
    EXPECT_FALSE(a.EliminaAccesoCDS(fDWO, QStringLiteral("uno")));
    EXPECT_FALSE(a.ActualizaUltimoActivo(fDWO, 7));
    EXPECT_FALSE(a.UltimoError().isEmpty());
    EXPECT_EQ(Bytes(), antes);
}

TEST_F(Almacen, WithoutAFileNothingWorksAndNoFileAppears)
{
    TdatModDataQZ10C a;
    EXPECT_FALSE(a.PermiteAccesar());
    EXPECT_FALSE(a.Abierto());
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("A")), -1);
    EXPECT_FALSE(a.ActualizaIniciaProd(true));
    EXPECT_FALSE(QFile::exists(Ruta()));
    // A damaged file is no better.
    QFile f(Ruta());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es un paquete");
    f.close();
    EXPECT_FALSE(a.AbreConx());
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("A")), -1);
    EXPECT_EQ(Bytes(), QByteArray("no es un paquete"));
}

TEST_F(Almacen, PasswordsAreNeverClearInTheFileAndClearInMemory)
{
    CreaVacio();
    // Any character: passwords are protected as UTF-8, not in the file's code page.
    const QString claves[] = {QStringLiteral("Único€Secreto#9"), QStringLiteral("Secretoő"), QStringLiteral("секрет"),
                              QString(64, QChar(0x0151))};
    {
        TdatModDataQZ10C a;
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(Agrega(a, fQZ, QStringLiteral("A%1").arg(i), claves[i]), i + 1) << a.UltimoError().toStdString();
            EXPECT_EQ(ValorDe(a.cdsConexionesQZ(), ID_QZ, i + 1, PW_QZ).toString(), claves[i]);
        }
    }
    const QByteArray bytes = Bytes();
    for (const QString &clave : claves) {
        EXPECT_FALSE(bytes.contains(clave.toUtf8()));
        EXPECT_FALSE(bytes.contains(clave.toUtf8().left(6)));
    }
    EXPECT_FALSE(bytes.contains("Secreto"));
    EXPECT_TRUE(bytes.contains(TQZProteccion::PREFIJO_PROTEGIDO.toLatin1()));
    TdatModDataQZ10C b;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ValorDe(b.cdsConexionesQZ(), ID_QZ, i + 1, PW_QZ).toString(), claves[i]);
    const QString &clave = claves[0];
    // The whole master handed out holds the clear passwords too, and follows changes.
    TQZDataSet *maestro = b.QZ10C();
    maestro->First();
    EXPECT_EQ(ValorDe(maestro->Anidado(QStringLiteral("ConexionesQZ")), ID_QZ, 1, PW_QZ).toString(), clave);
    ASSERT_EQ(Agrega(b, fQZ, QStringLiteral("B"), QStringLiteral("otra")), 5);
    maestro->First();
    EXPECT_EQ(ValorDe(maestro->Anidado(QStringLiteral("ConexionesQZ")), ID_QZ, 5, PW_QZ).toString(), QStringLiteral("otra"));
    // The independent reader reads our file.
    QProcess p;
    p.start(QStringLiteral("python3"), {QDir(RutaFuentes()).filePath(QStringLiteral("platform/tests/data/cds/cds_check.py")), Ruta()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().contains("QZ10C.cds: OK"));
}

TEST_F(Almacen, AnOlderFileWithClearPasswordsLoadsAndIsProtectedAfterAChange)
{
    CopiaAntiguo();
    const QByteArray antes = Bytes();
    ASSERT_TRUE(antes.contains("claveNorte1"));
    TdatModDataQZ10C a;
    ASSERT_TRUE(a.PermiteAccesar());
    EXPECT_EQ(ValorDe(a.cdsConexionesQZ(), ID_QZ, 1, PW_QZ).toString(), QStringLiteral("claveNorte1"));
    EXPECT_EQ(ValorDe(a.cdsConexionesQZ(), ID_QZ, 3, PW_QZ).toString(), QStringLiteral("Contraseña€Sur"));
    EXPECT_EQ(ValorDe(a.cdsConexionesKEB(), ARR_CAMPOS_QZ10C[8], 1, ARR_CAMPOS_QZ10C[10]).toString(), QStringLiteral("Almacén"));
    EXPECT_EQ(Bytes(), antes); // loading writes nothing

    // After deleting 1 the next id is the highest plus 1.
    ASSERT_TRUE(a.EliminaAccesoCDS(fQZ, QStringLiteral("1")));
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("Nuevo"), QString(64, u'x')), 4);
    const QByteArray despues = Bytes();
    EXPECT_FALSE(despues.contains("Contra"));
    EXPECT_FALSE(despues.contains("claveKEB"));
    TdatModDataQZ10C b;
    EXPECT_EQ(ValorDe(b.cdsConexionesQZ(), ID_QZ, 3, PW_QZ).toString(), QStringLiteral("Contraseña€Sur"));
    EXPECT_EQ(ValorDe(b.cdsConexionesQZ(), ID_QZ, 4, PW_QZ).toString(), QString(64, u'x'));
    EXPECT_EQ(ValorDe(b.cdsConexionesKEB(), ARR_CAMPOS_QZ10C[8], 1, ARR_CAMPOS_QZ10C[15]).toString(), QStringLiteral("claveKEB"));
    EXPECT_EQ(b.cdsConexionesQZ()->Campos()[b.cdsConexionesQZ()->IndiceCampo(PW_QZ)].intTamanio, 304); // the protected form of 64 characters of UTF-8

    // The last login overwrites the creation time of 2019.
    const QDateTime ahora = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(b.ActualizaUltimoIngreso(fQZ, 3));
    EXPECT_GE(ValorDe(b.cdsConexionesQZ(), ID_QZ, 3, ARR_CAMPOS_QZ10C[24]).toDateTime(), ahora);
    EXPECT_EQ(ValorDe(b.cdsConexionesQZ(), ID_QZ, 3, ARR_CAMPOS_QZ10C[5]).toString(), QStringLiteral("qzsur"));
}

TEST_F(Almacen, APasswordProtectedInWindows1252BeforeStillReads)
{
    CreaVacio();
    {
        TdatModDataQZ10C a;
        Agrega(a, fQZ, QStringLiteral("A"));
    }
    TQZDataSet m;
    QString error;
    ASSERT_TRUE(m.CargaDeArchivo(Ruta(), "CP1252", error)) << error.toStdString();
    m.First();
    TQZDataSet *l = m.Anidado(QStringLiteral("ConexionesQZ"));
    l->First();
    l->AsignaValor(PW_QZ, TQZProteccion::Protege(QByteArray("Contrase\xF1""a")));
    ASSERT_TRUE(m.GuardaEnArchivo(Ruta(), "CP1252", error)) << error.toStdString();
    TdatModDataQZ10C b;
    EXPECT_EQ(ValorDe(b.cdsConexionesQZ(), ID_QZ, 1, PW_QZ).toString(), QStringLiteral("Contraseña"));
}

TEST_F(Almacen, AnotherComputersPasswordIsEmptyHereAndKeptInTheFile)
{
    CreaVacio();
    {
        TdatModDataQZ10C a;
        Agrega(a, fQZ, QStringLiteral("A"), QStringLiteral("deOtroEquipo"));
    }
    UsaClave(QStringLiteral("otro.key"));
    {
        TdatModDataQZ10C a;
        EXPECT_EQ(ValorDe(a.cdsConexionesQZ(), ID_QZ, 1, PW_QZ).toString(), QString());
        EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("otro.key")))); // loading makes no key
        EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("B"), QStringLiteral("local")), 2);
    }
    UsaClave(QStringLiteral("equipo.key"));
    TdatModDataQZ10C a;
    EXPECT_EQ(ValorDe(a.cdsConexionesQZ(), ID_QZ, 1, PW_QZ).toString(), QStringLiteral("deOtroEquipo"));
}

TEST_F(Almacen, AFailedChangeLeavesTheFileAndTheListsAsTheyWere)
{
    CreaVacio();
    TdatModDataQZ10C a;
    Agrega(a, fQZ, QStringLiteral("A"));
    // No error text holds a password or the value it refuses.
    const QString secreto = QStringLiteral("Secretoő#Tal");
    const QByteArray antes = Bytes();
    struct Caso { const char *que; std::function<bool()> cambio; };
    const Caso casos[] = {
        {"write fails part-way", [&] {
             TdatModDataQZ10C::FallaEscritura = [] { return false; };
             const bool ok = Agrega(a, fQZ, QStringLiteral("B"), secreto) > 0;
             TdatModDataQZ10C::FallaEscritura = nullptr;
             return ok;
         }},
        {"text wider than its column", [&] { return Agrega(a, fQZ, QString(121, u'n'), secreto) > 0; }},
        {"server wider than its column", [&] {
             return a.ActualizaDatosAccesoCDS(fQZ, 1, QStringLiteral("d"), QString(256, u's'), {}, {}, secreto, QStringLiteral("A"));
         }},
        {"password longer than 64", [&] { return Agrega(a, fQZ, QStringLiteral("B"), secreto + QString(60, u'p')) > 0; }},
        {"character outside Windows-1252", [&] { return Agrega(a, fQZ, QStringLiteral("ЖЖЖ"), secreto) > 0; }},
        {"an id that is not there", [&] {
             return a.ActualizaDatosAccesoCDS(fQZ, 9, QStringLiteral("d"), {}, {}, {}, secreto, QStringLiteral("A"));
         }},
        {"a family without a list", [&] { return Agrega(a, fAdmin, QStringLiteral("B"), secreto) > 0; }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_FALSE(c.cambio());
        EXPECT_FALSE(a.UltimoError().isEmpty());
        EXPECT_FALSE(a.UltimoError().contains(secreto.left(6))) << a.UltimoError().toStdString();
        EXPECT_FALSE(a.UltimoError().contains(QStringLiteral("ЖЖЖ"))) << a.UltimoError().toStdString();
        EXPECT_EQ(Bytes(), antes);
        EXPECT_EQ(Ids(a.cdsConexionesQZ(), ID_QZ), QList<int>{1});
        EXPECT_EQ(ValorDe(a.cdsConexionesQZ(), ID_QZ, 1, ARR_CAMPOS_QZ10C[4]).toString(), QStringLiteral("srv"));
    }
    EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("B")), 2);
}

// Run by the next test in a child process.
TEST_F(Almacen, DISABLED_HijoAgregaAccesos)
{
    gDatConfLogIn.ustRutaExe = qEnvironmentVariable("QZ_HIJO_CARPETA");
    TQZInstalacion::AsignaRutaArchivo(qEnvironmentVariable("QZ_HIJO_INI"));
    TdatModDataQZ10C a;
    ASSERT_TRUE(a.PermiteAccesar());
    for (int i = 0; i < 15; ++i)
        ASSERT_GT(Agrega(a, fQZ, QStringLiteral("H%1").arg(i)), 0) << a.UltimoError().toStdString();
}

TEST_F(Almacen, TwoProcessesAddingAtOnceLoseNothing)
{
    CreaVacio();
    TdatModDataQZ10C previo; // makes the key file before the children start
    Agrega(previo, fQZ, QStringLiteral("P"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZ_HIJO_CARPETA"), gDatConfLogIn.ustRutaExe);
    env.insert(QStringLiteral("QZ_HIJO_INI"), FustIni);
    QProcess hijos[2];
    for (QProcess &h : hijos) {
        h.setProcessEnvironment(env);
        h.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=Almacen.DISABLED_HijoAgregaAccesos")});
    }
    for (QProcess &h : hijos) {
        ASSERT_TRUE(h.waitForFinished(120000));
        EXPECT_EQ(h.exitCode(), 0) << h.readAllStandardOutput().toStdString();
    }
    TdatModDataQZ10C a;
    QList<int> esperado;
    for (int i = 1; i <= 31; ++i)
        esperado << i;
    EXPECT_EQ(Ids(a.cdsConexionesQZ(), ID_QZ), esperado);
}

TEST_F(Almacen, ColumnNamesAndTheEmptyStore)
{
    const std::pair<int, const char *> nombres[] = {
        {0, "ID_CONEXIONES_QZ"}, {1, "ACCESO_CONEXIONES_QZ"}, {2, "DESC_CONEXIONES_QZ"}, {7, "CONTRASENIA_CONEXIONES_QZ"},
        {8, "ID_CONEXIONES_KEB"}, {23, "CONTRASENIA_CONEXIONES_DWO"}, {24, "FECHA_CREA_CONEXIONES_QZ"},
        {26, "FECHA_CREA_CONEXIONES_DWO"}, {27, "ACTIVA"}, {28, "ES_EJEMPLOS"}, {29, "NOMOSTRARINI"},
        {30, "ID_CONEXIONES_VRB"}, {37, "CONTRASENIA_CONEXIONES_VRB"}, {38, "FECHA_CREA_CONEXIONES_VRB"}};
    for (const auto &[i, n] : nombres)
        EXPECT_EQ(ARR_CAMPOS_QZ10C[size_t(i)], QString::fromLatin1(n));

    CreaVacio();
    const QByteArray vacio = Bytes();
    QString error;
    EXPECT_FALSE(TdatModDataQZ10C::CreaArchivoVacio(Ruta(), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Bytes(), vacio);
    TdatModDataQZ10C a;
    ASSERT_TRUE(a.PermiteAccesar());
    EXPECT_GE(a.QZ10C()->IndiceCampo(ARR_CAMPOS_QZ10C[29]), 0); // matched without regard to case
    for (TTipoPadre f : {fQZ, fKEB, fDWO, fVrbQZ})
        EXPECT_TRUE(a.Lista(f)->IsEmpty());
}

TEST_F(Almacen, AStoreOnlyItsOwnerMayWriteStaysTheirs)
{
    CreaVacio();
    {
        TdatModDataQZ10C a;
        Agrega(a, fQZ, QStringLiteral("A"));
    }
    const QByteArray ruta = QFile::encodeName(Ruta());
    ASSERT_EQ(::chmod(QFile::encodeName(FDir.path()).constData(), 0777), 0);
    // Read-only for everyone, in a folder anyone may write: no add replaces it.
    ASSERT_EQ(::chmod(ruta.constData(), 0444), 0);
    const QByteArray antes = Bytes();
    {
        std::unique_ptr<TSinCapacidadesArchivo> sin;
        if (::geteuid() == 0)
            sin = std::make_unique<TSinCapacidadesArchivo>();
        TdatModDataQZ10C a;
        EXPECT_LT(Agrega(a, fQZ, QStringLiteral("B")), 1);
        EXPECT_TRUE(a.UltimoError().contains(QStringLiteral("No hay permiso para escribir el archivo %1.").arg(Ruta())))
            << a.UltimoError().toStdString();
    }
    EXPECT_EQ(Bytes(), antes);
    struct stat st {};
    ASSERT_EQ(::stat(ruta.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);

    // Root adding to another user's store leaves it theirs.
    ASSERT_EQ(::geteuid(), 0u) << "only root writes another user's store";
    ASSERT_EQ(::chmod(ruta.constData(), 0600), 0);
    ASSERT_EQ(::chown(ruta.constData(), 4321, 4322), 0);
    {
        TdatModDataQZ10C a;
        EXPECT_EQ(Agrega(a, fQZ, QStringLiteral("B")), 2) << a.UltimoError().toStdString();
    }
    ASSERT_EQ(::stat(ruta.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}
