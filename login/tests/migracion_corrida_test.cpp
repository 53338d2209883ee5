// The migration run of the login wizard: the verifier library, the setup module's migration
// of one source with a stand-in driver, the last-migration date, the log's name, header and
// footer, and the menu entry of the reassignment tool.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include "AccesosPrueba.h"
#include "QZError.h"
#include "QZOrigenPrueba.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZDataSet.h"
#include "TfrmModInformeErrores.h"
#include "TfrmModLicenciaV2.h"
#include "TfrmModLogInMetro.h"
#include "TfrmModLogInUsuarios.h"
#include "TfrmModMsgMigraRec.h"
#include "catalogos_fixture.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"
#include "modScriptsKEB.h"
#include "modScriptsQZ.h"
#include "modScriptsVrb.h"

namespace {

// A staged old source (the SQLite form of an Access file) with the given tables.
class TOrigenQZ9
{
public:
    // Qt keeps connections in one global table by name, so each source takes a unique name and
    // several can be open in the same test. Opening also creates the file, so a source without
    // tables still exists on disk.
    TOrigenQZ9() : FustConexion(NombreConexionUnico(QStringLiteral("qz9")))
    {
        FustArchivo = FDir.filePath(QStringLiteral("qz9.mdb"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FustConexion);
        db.setDatabaseName(FustArchivo);
        if (!db.open())
            throw EQZError(QStringLiteral("No se abrió el origen."));
    }
    ~TOrigenQZ9()
    {
        // Only a temporary handle is used here, because removeDatabase must not find a
        // QSqlDatabase still referring to the connection. The body runs before FDir is destroyed,
        // so the file is closed when its folder is deleted.
        QSqlDatabase::database(FustConexion).close();
        QSqlDatabase::removeDatabase(FustConexion);
    }
    // The values of each row follow the order of pColumnas. Without rows the table is created
    // empty, which is a case of its own for the verifier and for the date.
    void Tabla(const QString &pustTabla, const QList<TColumnaJet> &pColumnas, const QList<QVariantList> &pFilas = {})
    {
        QSqlDatabase db = QSqlDatabase::database(FustConexion);
        TFormaPreparadaJet::CreaTabla(db, pustTabla, pColumnas);
        for (const QVariantList &f : pFilas)
            TFormaPreparadaJet::InsertaFila(db, pustTabla, pColumnas, f);
    }
    // Reads through the connection of the test, so it sees only what the code under test really
    // wrote to the file.
    QList<QVariantList> Filas(const QString &pustSQL) { return FilasConsulta(QSqlDatabase::database(FustConexion), pustSQL); }
    TConnectionParams Params() const { return ParamsAccessPrueba(FustArchivo); }
    // The same file as a writable server source (SQLite's ODBC driver).
    TConnectionParams ParamsServidor() const
    {
        TConnectionParams p;
        p.Proveedor = INT_PRV_ADO_SQLSRV;
        p.Provider = RegresaOLEProvider(p.Proveedor);
        p.Data_Source = QStringLiteral("SRV");
        p.Ini_Catalog = QStringLiteral("QZ9");
        return p;
    }
    // Opens any access to it as that server source.
    std::function<void(TdatModDataADO &, TConnectionParams &)> ComoServidor() const
    {
        // The path and the parameters are captured by value, so the function may be kept in a hook
        // after this call. The file itself still lasts only as long as this object.
        const QString cadena = QStringLiteral("DRIVER={SQLite3};DATABASE=") + FustArchivo;
        const TConnectionParams servidor = ParamsServidor();
        // Receives the parameters by reference and replaces them, so even a source handed over as
        // Params() is treated as a server from here on. The server and catalogue names are only
        // labels; the connection goes by the ODBC string.
        return [cadena, servidor](TdatModDataADO &d, TConnectionParams &p) {
            d.AsignaCadenaODBC(cadena);
            p = servidor;
        };
    }

private:
    QTemporaryDir FDir;
    QString FustArchivo;
    QString FustConexion;
};

const QList<TColumnaJet> COLS_CC{{QStringLiteral("Id_CostCenter"), TTipoJet::Entero},
                                 {QStringLiteral("KeyCostCenter"), TTipoJet::Texto, 50}};
// Options has a language column, so one setting takes a row per language. Opciones below has none,
// so the same date is a single row there.
const QList<TColumnaJet> COLS_OPTIONS{{QStringLiteral("Opt_Group"), TTipoJet::Texto, 50},
                                      {QStringLiteral("Opt_Key"), TTipoJet::Texto, 50},
                                      {QStringLiteral("Id_Language"), TTipoJet::Texto, 5},
                                      {QStringLiteral("Opt_Value"), TTipoJet::Texto, 255}};
const QList<TColumnaJet> COLS_OPCIONES{{QStringLiteral("GRUPO"), TTipoJet::Texto, 50},
                                       {QStringLiteral("CLAVE"), TTipoJet::Texto, 50},
                                       {QStringLiteral("VALOR"), TTipoJet::Texto, 255}};

// The paths in gDatConfLogIn and the verifier hook are shared by the whole process. The fixture
// saves or clears them around each test, so a test may change them freely.
class MigracionCorrida : public CatalogosGlobales
{
protected:
    void SetUp() override
    {
        CatalogosGlobales::SetUp();
        // Saved before the test body runs, so TearDown puts back the values that were there before
        // any change the test makes.
        FRutaExe = gDatConfLogIn.ustRutaExe;
        FRutaLog = gDatConfLogIn.ustRutaLog;
        // The verifier beside the program.
        QFile::link(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libQZVerif.so")), Verif());
    }
    // Used to place the library, to take it away and to recognise its path in the message. What
    // lies there is only a link, so removing it leaves the built library for the other tests.
    QString Verif() const { return QDir(FAccesos.Carpeta()).filePath(QStringLiteral("libQZVerif.so")); }
    void TearDown() override
    {
        gDatConfLogIn.ustRutaExe = FRutaExe;
        gDatConfLogIn.ustRutaLog = FRutaLog;
        // A static hook would otherwise answer for the real library in the next test.
        TfrmModLogInMetro::OnVerif_Integral = nullptr;
        CatalogosGlobales::TearDown();
    }
    TAccesosPrueba FAccesos;
    QString FRutaExe, FRutaLog;
};

// ---- The verifier ----

TEST_F(MigracionCorrida, TheVerifierPassesOnlySourcesWithPositiveUniqueCatalogueKeys)
{
    struct TCaso
    {
        const char *nombre;
        QList<QVariantList> filas;
        bool bolPasa;
    };
    // Every key must be present, above zero and unrepeated. The empty catalogue passes because it
    // has no row that could break the rule.
    const QList<TCaso> casos = {
        {"unique positive keys", {{1, QStringLiteral("A")}, {2, QStringLiteral("Ñandú")}}, true},
        {"an empty catalogue", {}, true},
        {"a repeated key", {{1, QStringLiteral("A")}, {1, QStringLiteral("B")}}, false},
        {"a zero key", {{0, QStringLiteral("A")}}, false},
        {"a null key", {{QVariant(), QStringLiteral("A")}}, false},
    };
    auto w = AbreAsistente(fQZ, true);
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TOrigenQZ9 o;
        o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC, c.filas);
        QString motivo;
        EXPECT_EQ(w->VerificaIntegridad(o.Params(), motivo), c.bolPasa);
        // A source refused for its content gives no reason; the text is filled when the library
        // itself cannot be used, as the next test shows.
        EXPECT_TRUE(motivo.isEmpty());
    }
    // A source without the catalogue, and one that does not open.
    TOrigenQZ9 sinTabla;
    QString motivo;
    // With the table absent or the file unreadable the keys cannot be checked, and the answer is a
    // refusal and not a pass.
    EXPECT_FALSE(w->VerificaIntegridad(sinTabla.Params(), motivo));
    EXPECT_FALSE(w->VerificaIntegridad(ParamsAccessPrueba(QStringLiteral("/no/existe.mdb")), motivo));
}

TEST_F(MigracionCorrida, AMissingVerifierRefusesAndNamesTheLibrary)
{
    // An assertion, because with the library still in place the rest would test something else.
    ASSERT_TRUE(QFile::remove(Verif()));
    auto w = AbreAsistente(fQZ, true);
    TOrigenQZ9 o;
    // A catalogue that would pass, so the refusal can only come from the absent library.
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC, {{1, QStringLiteral("A")}});
    QString motivo;
    EXPECT_FALSE(w->VerificaIntegridad(o.Params(), motivo));
    EXPECT_TRUE(motivo.contains(Verif())) << motivo.toStdString();
}

// The recorder is a plain function without state of its own, so it leaves what it received in a
// global. The texts are appended, so a second test that uses it would have to reset gLlamada first
// to find five again.
struct TLlamadaVerif
{
    // Starts at a value the test does not expect, as the SQL Server provider it passes is 0.
    qint32 intProveedor = -1;
    QList<QByteArray> textos;
    bool bolBuffer = false;
    qint32 intLargo = 0;
};
TLlamadaVerif gLlamada;

quint8 VerifGrabado(qint32 p, const quint8 *a, const quint8 *b, const quint8 *c, const quint8 *d, const quint8 *e,
                    char *buffer, qint32 largo)
{
    gLlamada.intProveedor = p;
    // Each text carries its length in the first byte, so 1 + t[0] bytes are the whole of it: "sa"
    // arrives as 2, 's', 'a' and three bytes are copied.
    for (const quint8 *t : {a, b, c, d, e})
        gLlamada.textos << QByteArray(reinterpret_cast<const char *>(t), 1 + t[0]);
    gLlamada.bolBuffer = buffer != nullptr;
    if (buffer)
        buffer[255] = 'x'; // the whole 256 bytes are the callee's
    // The length passed is 255 although the buffer has 256 bytes, so it does not count the last
    // one, written above.
    gLlamada.intLargo = largo;
    // Zero means refused, which is why VerificaIntegridad answers false below.
    return 0;
}

TEST_F(MigracionCorrida, TheVerifierGetsTheProviderFivePrefixedWindows1252TextsTheBufferAnd255)
{
    TfrmModLogInMetro::OnVerif_Integral = &VerifGrabado;
    auto w = AbreAsistente(fQZ, true);
    TConnectionParams p;
    p.Proveedor = INT_PRV_ADO_SQLSRV;
    p.Provider = QStringLiteral("SQLOLEDB.1");
    p.Data_Source = QStringLiteral("SRV\\QZ");
    p.User_ID = QStringLiteral("sa");
    p.Password = QStringLiteral("contraseña");
    // Longer than one length byte can tell, so it has to arrive cut to 255 characters with 255 in
    // front.
    p.Ini_Catalog = QString(300, u'c');
    QString motivo;
    EXPECT_FALSE(w->VerificaIntegridad(p, motivo));
    EXPECT_EQ(gLlamada.intProveedor, 0);
    ASSERT_EQ(gLlamada.textos.size(), 5);
    EXPECT_EQ(gLlamada.textos[0], QByteArray("\x0aSQLOLEDB.1"));
    EXPECT_EQ(gLlamada.textos[1], QByteArray("\x06SRV\\QZ"));
    EXPECT_EQ(gLlamada.textos[2], QByteArray("\x02sa"));
    // The ñ is the single byte F1 in Windows-1252, so the length is 10; UTF-8 would make it 11.
    // The literal is split because 'c' and 'a' are hexadecimal digits and would otherwise be read
    // as part of the escapes before them.
    EXPECT_EQ(gLlamada.textos[3], QByteArray("\x0a" "contrase\xf1" "a"));
    EXPECT_EQ(gLlamada.textos[4], QByteArray(1, char(255)) + QByteArray(255, 'c'));
    EXPECT_TRUE(gLlamada.bolBuffer);
    EXPECT_EQ(gLlamada.intLargo, 255);
}

// ---- The progress bars of the current row ----

// The share of red pixels in the bar as drawn.
double PorcionRoja(QWidget &pBarra)
{
    // Lets pending changes of value and visibility take effect before the widget is drawn into the
    // image.
    QCoreApplication::processEvents();
    const QImage img = pBarra.grab().toImage();
    // A negative share cannot be mistaken for a bar without red, and the last check of the test
    // below looks for it.
    if (img.isNull())
        return -1;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The comparison adds 1 or 0. The limits accept only a strong red, so the text, the
            // frame and blended edges are left out of the count.
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return double(n) / (img.width() * img.height());
}

TEST_F(MigracionCorrida, ANegativeProgressIsDrawnWithTheRedErrorBar)
{
    auto w = AbreAsistente(fQZ, true);
    // The smallest list the painting needs: the two progress fields and one appended row, which is
    // then the current one.
    auto l = std::make_unique<TQZDataSet>();
    l->AgregaCampo(QStringLiteral("Progreso"), TQZTipoCampo::Integer);
    l->AgregaCampo(QStringLiteral("Progreso1"), TQZTipoCampo::Integer);
    l->Append();
    // The window takes ownership, so the row is reached through cdsAccesosQZ9 from here on.
    w->cdsAccesosQZ9 = std::move(l);
    w->ActivaPagina(w->pagMigrar2); // drawn where it is shown
    struct TCaso
    {
        int intProgreso;
        bool bolError;
        QString ustTexto;
        int intMinimo;
    };
    // Any negative value is an error and only -120, the whole length of the bar, has the text
    // about the source without guarantee. Zero still belongs to the normal bar.
    const QList<TCaso> casos = {
        {60, false, QString(), 0},
        {0, false, QString(), 0},
        {-60, true, QStringLiteral("Error"), -120},
        {-1, true, QStringLiteral("Error"), -120},
        {-120, true, QStringLiteral("Base de QZ9 sin garantia"), -120},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.intProgreso);
        w->cdsAccesosQZ9->AsignaValor(QStringLiteral("Progreso"), c.intProgreso);
        w->PintaProgreso();
        // Exactly one of the two bars is out of sight at a time, whatever the sign of the
        // progress.
        EXPECT_EQ(w->progBarError->isHidden(), !c.bolError);
        EXPECT_EQ(w->colProgreso->isHidden(), c.bolError);
        if (!c.bolError) {
            EXPECT_EQ(w->colProgreso->maximum(), 120);
            EXPECT_EQ(w->colProgreso->value(), c.intProgreso);
            EXPECT_EQ(PorcionRoja(*w->colProgreso), 0);
            continue;
        }
        EXPECT_EQ(w->progBarError->text(), c.ustTexto);
        EXPECT_EQ(w->progBarError->minimum(), c.intMinimo);
        EXPECT_EQ(w->progBarError->maximum(), 0);
        EXPECT_EQ(w->progBarError->value(), c.intProgreso);
    }
    // What is left of the run is red: half the bar at -60, nothing at -120.
    w->cdsAccesosQZ9->AsignaValor(QStringLiteral("Progreso"), -60);
    w->PintaProgreso();
    const double mitad = PorcionRoja(*w->progBarError);
    // In a range from -120 to 0, the value -60 fills (-60 + 120) / 120, one half. The wide limits
    // allow for the frame and the text drawn over it.
    EXPECT_GT(mitad, 0.3);
    EXPECT_LT(mitad, 0.7);
    w->cdsAccesosQZ9->AsignaValor(QStringLiteral("Progreso"), -120);
    w->PintaProgreso();
    const double nada = PorcionRoja(*w->progBarError);
    EXPECT_GE(nada, 0);
    EXPECT_LT(nada, 0.05);
}

// ---- The log's name, header and footer ----

TEST_F(MigracionCorrida, TheLogIsNamedByFamilyAndStampedToTheMillisecond)
{
    // Only a name is put together here, so the folder need not exist.
    gDatConfLogIn.ustRutaLog = QStringLiteral("/var/log/qz");
    const QDateTime t(QDate(2024, 3, 5), QTime(17, 4, 9, 7));
    // The stamp is the date as 240305 and then the time as 170409007: 17:04:09 and 7 milliseconds,
    // padded to three digits. Padding keeps the names of one family in order of time, which
    // Corrida::Log depends on.
    EXPECT_EQ(TfrmModLogInMetro::NombreArchivoLog(fQZ, t), QStringLiteral("/var/log/qz/Migra_QZ_240305_170409007.log"));
    EXPECT_EQ(TfrmModLogInMetro::NombreArchivoLog(fKEB, t), QStringLiteral("/var/log/qz/Migra_Keb_240305_170409007.log"));
    EXPECT_EQ(TfrmModLogInMetro::NombreArchivoLog(fVrbQZ, t), QStringLiteral("/var/log/qz/Migra_Vrb_240305_170409007.log"));
    EXPECT_EQ(TfrmModLogInMetro::NombreArchivoLog(fDWO, t), QStringLiteral("/var/log/qz/Migra_Dwor_240305_170409007.log"));
    // A family without a migration has no log, and the answer is an empty name.
    EXPECT_EQ(TfrmModLogInMetro::NombreArchivoLog(fAdmin, t), QString());
}

TEST_F(MigracionCorrida, TheHeaderNamesTheOldEngineTheCatalogueOrTheFileAndTheFooterTheElapsedTime)
{
    auto w = AbreAsistente(fKEB, true);
    w->FSistPadre = fKEB;
    const QDateTime t(QDate(2024, 3, 5), QTime(17, 4, 9, 7));
    struct TCaso
    {
        int intProveedor;
        QString ustCatalogo, ustOrigen, ustMotor, ustNombre;
    };
    // The catalogue names the source when there is one. A catalogue that is empty or only blanks
    // gives way to the data source, which for Access is the path of the file.
    const QList<TCaso> casos = {
        {INT_PRV_ADO_SQLSRV, QStringLiteral("Inventario9"), QStringLiteral("SRV"),
         QStringLiteral("Servidor de SQL Server"), QStringLiteral("Inventario9")},
        {INT_PRV_ADO_ACCESS, QStringLiteral("  "), QStringLiteral("C:\\QZ\\Inv.mdb"),
         QStringLiteral("Base de datos Access o no identificado."), QStringLiteral("C:\\QZ\\Inv.mdb")},
        {INT_PRV_ADO_ORACLE, QString(), QStringLiteral("ORCL"), QStringLiteral("Servidor de ORACLE"),
         QStringLiteral("ORCL")},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.ustMotor.toStdString());
        QString h;
        w->ArmaEncabezadoMigracion(c.ustCatalogo, c.ustOrigen, h, INT_PRV_BD_MARIA, c.intProveedor,
                                   QStringLiteral("inv10"), t);
        const QStringList l = h.split(QStringLiteral("\r\n"));
        // Seven banner lines, a blank one, a rule, six lines of data and a closing rule make 16.
        // The text ends in two line breaks, and splitting it adds two empty pieces.
        ASSERT_EQ(l.size(), 18);
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(l[i].size() == 92 && l[i].startsWith(u'*') && l[i].endsWith(u'*'));
        EXPECT_EQ(l[7], QString(92, u' '));
        EXPECT_EQ(l[8], QString(92, u'-'));
        EXPECT_EQ(l[9], QStringLiteral("   Iniciado: 05/03/2024 05:04:09 pm."));
        EXPECT_EQ(l[10], QStringLiteral("   Programa: \"QZ ver.10 (Inventario de repuestos)\"."));
        EXPECT_EQ(l[11], QStringLiteral("Descripción: Migración de datos de %1 ").arg(c.ustMotor));
        EXPECT_EQ(l[12], QString(13, u' ') + QStringLiteral("hacia Servidor de MariaDB."));
        EXPECT_EQ(l[13], QStringLiteral(" BD. Origen: ") + c.ustNombre);
        EXPECT_EQ(l[14], QStringLiteral("BD. Destino: inv10."));
        EXPECT_EQ(l[15], QString(92, u'-'));
        EXPECT_EQ(l[16], QString());
        EXPECT_EQ(l[17], QString());
    }
    // 3723045 ms are 1 h, 2 min, 3 s and 45 ms, written together as 01020345 with the milliseconds
    // unpadded. Added to 17:04:09 they give 18:06:12, or 06:06:12 pm.
    const QStringList pie =
        w->ArmaPieMigracion(t, t.addMSecs(3723045)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(pie, (QStringList{QString(92, u'-'),
                                QStringLiteral("Completado: QZSOFTWARE 01020345_\"QZ ver.10 (Inventario de repuestos)\""),
                                QStringLiteral("Finalizado: 05/03/2024 06:06:12 pm"), QString(92, u'-')}));

    // Written to the log: UTF-8 without a byte-order mark, CR LF.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("m.log"));
    TdatModDatosAsistenteCrearBD a;
    QString h;
    // No catalogue is given, so the file name is used, and its Ñ must be stored as the two bytes
    // C3 91.
    w->ArmaEncabezadoMigracion({}, QStringLiteral("Ñ.mdb"), h, INT_PRV_BD_FIREBI, INT_PRV_ADO_ACCESS,
                               QStringLiteral("x"), t);
    a.AgregaLog(log, h);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_FALSE(b.startsWith("\xef\xbb\xbf"));
    EXPECT_TRUE(b.contains(" BD. Origen: \xc3\x91.mdb\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(b.count('\n'), b.count("\r\n"));
}

// ---- The setup module's migration of one source ----

class MigrarBaseDatos : public MigracionCorrida
{
protected:
    // The connection that the setup module gets as its target, on the private MariaDB server.
    TDatConxBD Destino() const { return FAcceso.DatConx(); }
    void SetUp() override
    {
        MigracionCorrida::SetUp();
        FAcceso.AsignaDe(FMaria);
        FRuta = FDir.filePath(QStringLiteral("migra.log"));
    }
    // A stand-in driver of one step that tells what it was handed.
    void Conductor(TdatModDatosAsistenteCrearBD &pAsistente, bool pbolPasa, bool pbolLigada = false)
    {
        // The hook runs when the module has created its migration and before the steps start,
        // which is the moment to change the family's steps. The two flags are copied into the
        // lambda and the results go to the fixture, so they can be read after the run.
        pAsistente.AlCrearMigracion = [=, this](TMigraBaseDatos &m) {
            TFamiliaMigracion f;
            // The count of steps is only what the progress is measured against: 3 is announced as
            // the maximum although a single step follows.
            f.intPasos = 3;
            f.Pasos = {[=, this](TMigraBaseDatos &r) {
                // Noted inside the step, because these values belong to the migration object,
                // which the test reaches only while it runs.
                FSoloCatalogos = r.bSoloCatalogosM();
                FSistema = r.SistemaOrigen();
                FDestino = r.conActual();
                FOrigen = r.ADOConParams().Data_Source;
                r.MuestraProgresoGeneral(1);
                // Progress is reported from the step so that the handlers set below have something
                // to receive.
                r.MuestraProgresoCiclo(-1, 10);
                r.SetbLigadaKeb(pbolLigada);
                return pbolPasa;
            }};
            // Assigned to whatever system the migration was created for, so the same step serves
            // all four kinds.
            m.AsignaFamilia(m.SistemaOrigen(), f);
            // Both pauses are emptied, so the run neither waits nor hands control to an event loop
            // in the middle of the test.
            m.Espera = [](int) {};
            m.Cede = [] {};
        };
        pAsistente.OnMuestraProgresoGeneral = [this](TMigraBaseDatos *, int e) { FGeneral << e; };
        pAsistente.OnSetMaxProgresoGeneral = [this](TMigraBaseDatos *, int m) { FMaximos << m; };
        pAsistente.OnMuestraProgresoPorCiclo = [this](TMigraBaseDatos *, int e, int m) { FCiclo << qMakePair(e, m); };
    }

    TMariaTemporal FMaria{QStringLiteral("migracorrida")};
    TAccesoPrueba FAcceso;
    QTemporaryDir FDir;
    QString FRuta;
    bool FSoloCatalogos = false;
    // Starts as soQZ9, the value one of the kinds expects. The first test therefore runs that kind
    // last, when the field holds another system and only a real run can put it back.
    TSistemaOrigen FSistema = soQZ9;
    TDatConxBD FDestino;
    QString FOrigen;
    QList<int> FGeneral, FMaximos;
    QList<QPair<int, int>> FCiclo;
};

TEST_F(MigrarBaseDatos, ARunGetsTheTargetTheSourceTheFlagAndTheEventsAndTellsTheLink)
{
    TOrigenQZ9 o;
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC);
    for (const auto &[tipo, sistema] : {std::pair{fMigraKEB, soKEB2}, std::pair{fMigraDWO, soDWOR1},
                                       std::pair{fMigraVRB, soVRB9}, std::pair{fMigraQZ, soQZ9}}) {
        SCOPED_TRACE(int(tipo));
        TdatModDatosAsistenteCrearBD a;
        // The family stays fKEB for all four runs, so the system the driver sees can only come
        // from the kind of migration.
        a.SetSistPadre(fKEB);
        a.cnxActual = Destino();
        a.SetRutaLog(FRuta);
        // A global flag, set for one kind only to show that it reaches the driver. It is cleared
        // after the loop so that later tests do not inherit it.
        bSoloCatalogos = tipo == fMigraDWO;
        Conductor(a, true, true);
        FGeneral.clear();
        EXPECT_TRUE(a.MigrarBaseDatos(o.Params(), tipo));
        EXPECT_TRUE(a.bLigadaKeb());
        EXPECT_EQ(FSistema, sistema);
        EXPECT_EQ(FSoloCatalogos, tipo == fMigraDWO);
        EXPECT_EQ(FDestino, Destino());
        EXPECT_EQ(FOrigen, o.Params().Data_Source);
        EXPECT_TRUE(FGeneral.contains(1));
        EXPECT_TRUE(FMaximos.contains(3));
        EXPECT_FALSE(FCiclo.isEmpty());
    }
    bSoloCatalogos = false;
    QFile f(FRuta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("Inicio de la migración de los datos.")));
}

TEST_F(MigrarBaseDatos, AFailedRunOrAnUnreachableTargetAnswersFalseWithoutTheLink)
{
    TOrigenQZ9 o;
    o.Tabla(QStringLiteral("Cat_CostCenter"), COLS_CC);
    TdatModDatosAsistenteCrearBD a;
    a.cnxActual = Destino();
    a.SetRutaLog(FRuta);
    // The step declares the link and then fails, so the check below shows that a link is told only
    // by a successful run.
    Conductor(a, false, true);
    EXPECT_FALSE(a.MigrarBaseDatos(o.Params(), fMigraQZ));
    EXPECT_FALSE(a.bLigadaKeb());

    TdatModDatosAsistenteCrearBD b;
    b.cnxActual = Destino();
    // A changed password makes the target refuse the connection.
    b.cnxActual.ustContraseniaBD += QStringLiteral("x");
    b.SetRutaLog(FRuta);
    bool bolCorrio = false;
    b.AlCrearMigracion = [&](TMigraBaseDatos &) { bolCorrio = true; };
    EXPECT_FALSE(b.MigrarBaseDatos(o.Params(), fMigraQZ));
    // The target is tried before the migration is created, so its hook must not have been called.
    EXPECT_FALSE(bolCorrio);
}

TEST_F(MigrarBaseDatos, AnOracleTargetLogsInAsTheSchemaUserWithTheSchemaPassword)
{
    TOrigenQZ9 o;
    TdatModDatosAsistenteCrearBD a;
    // An Oracle schema is a user, so the name of the base becomes the user to log in with, and the
    // name of the server takes the place of the base. The administrator "system" disappears, while
    // the password stays because it already was that of the schema.
    a.cnxActual.intProveBaseDatos = INT_PRV_BD_ORACLE;
    a.cnxActual.ustNombreServidor = QStringLiteral("ORCL");
    a.cnxActual.ustNombreBaseDatos = QStringLiteral("QZ10");
    a.cnxActual.ustUsuarioBD = QStringLiteral("system");
    a.cnxActual.ustContraseniaBD = QStringLiteral("Esquema1");
    // The answer is not looked at, since no Oracle server is needed here; only the rewritten
    // connection matters.
    a.MigrarBaseDatos(o.Params(), fMigraQZ);
    EXPECT_EQ(a.cnxActual.ustUsuarioBD, QStringLiteral("QZ10"));
    EXPECT_EQ(a.cnxActual.ustContraseniaBD, QStringLiteral("Esquema1"));
    EXPECT_EQ(a.cnxActual.ustNombreBaseDatos, QStringLiteral("ORCL"));
}

// ---- The last-migration date ----

TEST_F(MigracionCorrida, TheLastMigrationDateIsInsertedOncePerLanguageThenUpdated)
{
    TOrigenQZ9 o;
    // A row with another key, so that the search must go by the key and not take the first row it
    // finds.
    o.Tabla(QStringLiteral("Options"), COLS_OPTIONS,
            {{QStringLiteral("GENERAL"), QStringLiteral("Otra"), QStringLiteral("ES"), QStringLiteral("1")}});
    TdatModDatosAsistenteCrearBD a;
    a.SetSistPadre(fQZ);
    a.AlCrearDataADO = o.ComoServidor();
    // Without a recorded date the answer is 1 January 1980, early enough to count as "never
    // migrated".
    EXPECT_EQ(a.RecuperaFechaUltMigra(o.ParamsServidor()), QDateATDateTime(QDate(1980, 1, 1)));
    a.InsertaFechaUltMigra(o.ParamsServidor(), QDateATDateTime(QDate(2024, 3, 5)));
    const QString sql = QStringLiteral("SELECT Id_Language, Opt_Value FROM Options WHERE Opt_Key = "
                                       "'MigracionFechaUltimo' ORDER BY Id_Language");
    const QList<QVariantList> filas = o.Filas(sql);
    ASSERT_EQ(filas.size(), 5);
    QStringList idiomas;
    for (const QVariantList &f : filas) {
        idiomas << f[0].toString();
        // The date is kept as text, year first and without separators.
        EXPECT_EQ(f[1].toString(), QStringLiteral("20240305"));
    }
    EXPECT_EQ(idiomas, (QStringList{"EN", "ES", "FR", "IT", "PT"}));
    EXPECT_EQ(a.RecuperaFechaUltMigra(o.ParamsServidor()), QDateATDateTime(QDate(2024, 3, 5)));
    a.InsertaFechaUltMigra(o.ParamsServidor(), QDateATDateTime(QDate(2025, 12, 1)));
    // Still five rows: the second date was written over the first in every language.
    EXPECT_EQ(o.Filas(sql).size(), 5);
    EXPECT_EQ(a.RecuperaFechaUltMigra(o.ParamsServidor()), QDateATDateTime(QDate(2025, 12, 1)));
}

TEST_F(MigracionCorrida, TheWindowRecordsTodayInAnInventorySourceAsOneRow)
{
    TOrigenQZ9 o;
    o.Tabla(QStringLiteral("Opciones"), COLS_OPCIONES);
    auto w = AbreAsistente(fKEB, true);
    w->FSistPadre = fKEB;
    // The hook refers to the source of this test, so it is cleared as soon as the call is over.
    TfrmModLogInMetro::OnCreaModuloAsistente = [&](TdatModDatosAsistenteCrearBD &a) {
        a.AlCrearDataADO = o.ComoServidor();
    };
    w->GuardaFechaUltMigra(o.ParamsServidor());
    TfrmModLogInMetro::OnCreaModuloAsistente = {};
    const QList<QVariantList> filas = o.Filas(QStringLiteral("SELECT VALOR FROM Opciones"));
    // One row and not five, as this table has no language column.
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0][0].toString(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // A source that does not open records nothing (the setup module may raise).
    try {
        w->GuardaFechaUltMigra(ParamsAccessPrueba(QStringLiteral("/no/existe.mdb")));
    } catch (const EQZError &) {
    }
    // The failed attempt may throw or return, and either is accepted; what counts is that nothing
    // was added.
    EXPECT_EQ(o.Filas(QStringLiteral("SELECT VALOR FROM Opciones")).size(), 1);
}

// ---- The reassignment tool's menu entry ----

TEST_F(MigracionCorrida, TheReassignmentEntryIsWrittenOnceBesideTheProgram)
{
    QTemporaryDir datos;
    const QByteArray previo = qgetenv("XDG_DATA_HOME");
    // Menu entries go below this folder, so the test writes into its own directory and not into
    // the menu of whoever runs it. The earlier value is put back at the end, and a null one means
    // the variable has to be unset again.
    qputenv("XDG_DATA_HOME", datos.path().toUtf8());
    auto w = AbreAsistente(fQZ, true);
    // Given with its final slash, so the checks below also show that Exec gets a single one and
    // Path none.
    gDatConfLogIn.ustRutaExe = QStringLiteral("/opt/qz/");
    w->CreaAccesoDirectoReasignar();
    const QString ruta = datos.filePath(QStringLiteral(
        "applications/QZsoftware/Utilerías/Migrar recursos asociados de QZ ver. 9 a QZ ver. 10.desktop"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The line breaks on both sides make each check match a whole line and not part of a longer
    // one.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nName=Migrar recursos asociados de QZ ver. 9 a QZ ver. 10\n")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("\nComment=Herramienta para migrar recursos asociados de QZ ver. 9 a QZ ver. 10\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\nExec=\"/opt/qz/ReasignarRecursosQZ9aQZ10\"\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\nPath=/opt/qz\n")));
    // A second run leaves the entry the user may have changed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening for writing has emptied the entry, so this single word stands for a change made by
    // the user.
    f.write("propio");
    f.close();
    w->CreaAccesoDirectoReasignar();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("propio"));
    if (previo.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previo);
}

// ---- The dialogs ----

TEST_F(MigracionCorrida, TheReportListsFailedRowsAndShowsOneLogAtATime)
{
    QTemporaryDir dir;
    // Writes one log and gives back its path. The file is closed as the lambda ends, before the
    // report reads it.
    const auto log = [&](const char *nombre, const QString &texto) {
        const QString r = dir.filePath(QLatin1String(nombre));
        QFile f(r);
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return r;
    };
    TQZDataSet lista;
    lista.AgregaCampo(QStringLiteral("BaseQZ9"), TQZTipoCampo::WideString, 60);
    lista.AgregaCampo(QStringLiteral("BaseQZ10"), TQZTipoCampo::WideString, 60);
    lista.AgregaCampo(QStringLiteral("Progreso"), TQZTipoCampo::Integer);
    lista.AgregaCampo(QStringLiteral("Estatus"), TQZTipoCampo::Integer);
    lista.AgregaCampo(QStringLiteral("posArreglo"), TQZTipoCampo::Integer);
    lista.AgregaCampo(QStringLiteral("ArchivoLog"), TQZTipoCampo::WideString, 255);
    // The sign of Progreso decides: 120 is a finished row and is left out, and the three negative
    // ones are listed in their order. The last has no log path, to reach the text shown in its
    // place.
    const QList<QVariantList> filas = {
        {QStringLiteral("Planta"), QStringLiteral("Planta10"), 120, 0, 0, log("a.log", QStringLiteral("bien"))},
        {QStringLiteral("Norte"), QStringLiteral("Norte10"), -3, 0, 1, log("b.log", QStringLiteral("falla ñ"))},
        {QStringLiteral("Sur"), QStringLiteral("Sur10"), -120, 0, 2, log("c.log", QStringLiteral("omitida"))},
        {QStringLiteral("Este"), QStringLiteral("Este10"), -1, 0, 3, QString()},
    };
    for (const QVariantList &f : filas) {
        lista.Append();
        for (int i = 0; i < f.size(); ++i)
            lista.AsignaValor(i, f[i]);
    }
    TfrmModInformeErrores informe;
    informe.CargaErrores(lista);
    informe.show();
    QTableWidget &g = *informe.grdErrores;
    // The third column holds a button as a cell widget, so its text is read from the widget and
    // not from a table item.
    const auto boton = [&](int f) { return qobject_cast<QPushButton *>(g.cellWidget(f, 2))->text(); };
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.item(0, 0)->text(), QStringLiteral("Norte"));
    EXPECT_EQ(g.item(2, 1)->text(), QStringLiteral("Este10"));
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(boton(f), QStringLiteral("Mostrar detalles"));
    // The height tells the two states apart: 294 with the log folded away and 450 with it open.
    EXPECT_EQ(informe.height(), 294);
    EXPECT_FALSE(informe.Memo1->isVisible());

    informe.colDetallesErrorClick(0);
    EXPECT_EQ(boton(0), QStringLiteral("Ocultar detalles"));
    EXPECT_EQ(informe.Memo1->toPlainText(), QStringLiteral("falla ñ"));
    EXPECT_EQ(informe.height(), 450);
    informe.colDetallesErrorClick(1);
    // Opening the second log has to turn the first button back, as both share the one text box.
    EXPECT_EQ(boton(0), QStringLiteral("Mostrar detalles"));
    EXPECT_EQ(boton(1), QStringLiteral("Ocultar detalles"));
    EXPECT_EQ(informe.Memo1->toPlainText(), QStringLiteral("omitida"));
    // A second press on the open row closes it and the dialog shrinks again.
    informe.colDetallesErrorClick(1);
    EXPECT_EQ(boton(1), QStringLiteral("Mostrar detalles"));
    EXPECT_EQ(informe.height(), 294);
    EXPECT_FALSE(informe.Memo1->isVisible());
    informe.colDetallesErrorClick(2);
    EXPECT_EQ(informe.Memo1->toPlainText(), QStringLiteral("No hay bitácora para esta base de datos."));
}

TEST_F(MigracionCorrida, TheWarningOffersCataloguesOnlyOrSkippingAndLinksTheSupportPage)
{
    // The settings object is a temporary, so its value is written to the file when it is
    // destroyed, before the dialog reads it.
    QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Migracion/PaginaSoporte"), QStringLiteral("https://soporte.example.com/contacto"));
    TfrmModLicenciaV2 d;
    // The same dialog serves another purpose with these two captions; PreparaMigracion changes
    // them and the text for the migration.
    EXPECT_EQ(d.act_Aceptar->text(), QStringLiteral("Hacer caso omiso y continuar"));
    EXPECT_EQ(d.act_Cancelar->text(), QStringLiteral("Salir"));
    d.PreparaMigracion();
    EXPECT_EQ(d.act_Aceptar->text(), QStringLiteral("Migrar solo catálogos"));
    EXPECT_EQ(d.act_Cancelar->text(), QStringLiteral("Omitir base de datos"));
    // The address is looked for in the HTML, since the plain text holds only the words of the
    // link.
    const QString html = d.txtTexto->toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("https://soporte.example.com/contacto")));
    const QString texto = d.txtTexto->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("Existe un problema con la base de datos seleccionada.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("favor de ponerse en contacto con nuestro departamento de soporte "
                                              "técnico quien le podrá dar mayor información")));
    // A link to a local file is refused and the answer is false.
    EXPECT_FALSE(TfrmModLicenciaV2::AbreLiga(QUrl(QStringLiteral("file:///etc/passwd"))));
}

TEST_F(MigracionCorrida, TheLinkedSourceNoteIsCloseOnly)
{
    TfrmModMsgMigraRec d;
    EXPECT_EQ(d.Titulo(), QStringLiteral("Información importante"));
    EXPECT_TRUE(d.ActivarSoloCerrar());
    EXPECT_TRUE(d.lblTexto->text().contains(QStringLiteral("\"Migrar recursos asociados de QZ ver. 9 a QZ ver. 10\"")));
}

// ---- The run of the wizard ----

// The wizard of a family on its last migration page, its rows' sources writable server forms,
// the targets on MariaDB and the driver a stand-in of one step.
class Corrida : public MigracionCorrida
{
protected:
    void SetUp() override
    {
        MigracionCorrida::SetUp();
        // Creating a new database needs the administrators' data, which the window reads from this
        // file. The password set here is the one the last test logs in with, so the two must stay
        // equal.
        QSettings ajustes(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat);
        for (const char *clave : {CLAVE_CONTRASENIA_ADMIN_QZ, CLAVE_CONTRASENIA_ADMIN_KEB, CLAVE_CONTRASENIA_ADMIN_VRB})
            ajustes.setValue(QString::fromLatin1(clave), QStringLiteral("Adm1"));
        ajustes.setValue(QString::fromLatin1(CLAVE_PREGUNTA_ADMIN_VRB), QStringLiteral("¿Sistema?"));
        ajustes.setValue(QString::fromLatin1(CLAVE_RESPUESTA_ADMIN_VRB), QStringLiteral("QZ"));
        ajustes.setValue(QString::fromLatin1(CLAVE_CORREO_ADMIN_VRB), QStringLiteral("a@example.com"));
        // Forces the values into the file at once, since other objects will read it.
        ajustes.sync();
        FAcceso.AsignaDe(FMaria);
        gDatConfLogIn.ustRutaLog = FLogs.path();
        // The hook reaches each setup module the window creates, so every row gets the writable
        // source and the one-step driver. It refers to this fixture, so TearDown has to clear it.
        TfrmModLogInMetro::OnCreaModuloAsistente = [this](TdatModDatosAsistenteCrearBD &a) {
            a.AlCrearDataADO = FOrigen.ComoServidor();
            a.AlCrearMigracion = [this](TMigraBaseDatos &m) {
                TFamiliaMigracion f;
                f.intPasos = 2;
                f.Pasos = {[this](TMigraBaseDatos &r) {
                    // Appended once per row that reaches the driver, so the list also tells how
                    // many rows did.
                    FSoloCatalogos << r.bSoloCatalogosM();
                    r.MuestraProgresoGeneral(1);
                    r.SetbLigadaKeb(FbolLigada);
                    // Read when the step runs, so a test can change FbolPasa between two runs of
                    // the same window.
                    return FbolPasa;
                }};
                m.AsignaFamilia(m.SistemaOrigen(), f);
                m.Espera = [](int) {};
                m.Cede = [] {};
            };
        };
        // Runs in place of the visible report: it opens the log of every listed row in turn and
        // keeps the texts, so that the tests can tell whether each row got its own.
        TfrmModLogInMetro::OnMuestraInformeErrores = [this](TfrmModInformeErrores &i) {
            FInformes << i.cdsErrores->RecordCount();
            FMemos.clear();
            for (int f = 0; f < i.cdsErrores->RecordCount(); ++f) {
                i.colDetallesErrorClick(f);
                FMemos << i.Memo1->toPlainText();
            }
        };
        TfrmModLogInMetro::OnMuestraMsgMigraRec = [this](TfrmModMsgMigraRec &) { ++FNotas; };
        // Both tables exist and are empty, whichever of them a family uses. A test can then tell
        // "no date was written" from "there was nowhere to write it".
        FOrigen.Tabla(QStringLiteral("Opciones"), COLS_OPCIONES);
        FOrigen.Tabla(QStringLiteral("Options"), COLS_OPTIONS);
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and databases it may use are still there.
        FVentana.reset();
        // Names are noted when they are given out, and some never become a database, hence IF
        // EXISTS.
        for (const QString &b : FBases)
            QSqlQuery(FMaria.Db()).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
        for (const QString &b : FBasesFb)
            QFile::remove(QDir(ServidorPrueba(QStringLiteral("firebird")).datadir).filePath(b + QStringLiteral(".fdb")));
        TfrmModLogInMetro::OnCreaModuloAsistente = {};
        TfrmModLogInMetro::OnMuestraInformeErrores = {};
        TfrmModLogInMetro::OnMuestraMsgMigraRec = {};
        TfrmModLogInMetro::OnMuestraLicenciaV2 = {};
        TfrmModLogInMetro::OnMuestraLogInUsuarios = {};
        MigracionCorrida::TearDown();
    }
    // The process number keeps parallel runs apart on the same server, and the count keeps the
    // names of one test apart: mc_4711_0, then mc_4711_1. The name is noted here, before the
    // database exists, so TearDown also removes what a failed run left behind.
    QString Base(const char *pPrefijo)
    {
        FBases << QStringLiteral("%1_%2_%3").arg(QLatin1String(pPrefijo)).arg(QCoreApplication::applicationPid()).arg(FBases.size());
        return FBases.last();
    }
    // The window of the family with n rows to migrate.
    TfrmModLogInMetro &Ventana(TTipoPadre pFamilia, int n)
    {
        // A second call destroys the window of the first. References returned earlier are then no
        // longer valid, and anything still needed from them must be copied before.
        FVentana = AbreAsistente(pFamilia);
        FVentana->FSistPadre = pFamilia;
        auto l = std::make_unique<TQZDataSet>();
        for (const char *c : {"Id", "ProvQZ10", "BdExiste", "Estatus", "Progreso", "Progreso1", "posArreglo"})
            l->AgregaCampo(QLatin1String(c), TQZTipoCampo::Integer);
        for (const char *c : {"BaseQZ9", "BaseQZ10", "DescQZ10", "NomServidor", "NomBD", "UsuarioBD", "PwdBD", "PwdEsquema"})
            l->AgregaCampo(QLatin1String(c), TQZTipoCampo::WideString, 100);
        for (int i = 0; i < n; ++i) {
            l->Append();
            l->AsignaValor(QStringLiteral("Id"), i);
            l->AsignaValor(QStringLiteral("ProvQZ10"), FAcceso.motor);
            l->AsignaValor(QStringLiteral("BdExiste"), 0);
            l->AsignaValor(QStringLiteral("Progreso"), 0);
            // The position of the row's source in ParametrosADO, which gets one entry per row in
            // the same order.
            l->AsignaValor(QStringLiteral("posArreglo"), i);
            l->AsignaValor(QStringLiteral("BaseQZ9"), QStringLiteral("Vieja%1").arg(i));
            l->AsignaValor(QStringLiteral("BaseQZ10"), QStringLiteral("Nueva%1").arg(i));
            l->AsignaValor(QStringLiteral("NomServidor"), FAcceso.servidor);
            l->AsignaValor(QStringLiteral("NomBD"), Base("mc"));
            l->AsignaValor(QStringLiteral("UsuarioBD"), FAcceso.usuario);
            l->AsignaValor(QStringLiteral("PwdBD"), FAcceso.clave);
            FVentana->ParametrosADO << FOrigen.Params();
        }
        FVentana->cdsAccesosQZ9 = std::move(l);
        FSink.Limpia(); // the window's own start
        return *FVentana;
    }
    void Fila(int r, const QString &pustCampo, const QVariant &pValor)
    {
        // r counts from zero and record numbers from one, so r = 1 is the second record. The
        // record stays current after the change.
        FVentana->cdsAccesosQZ9->AsignaRecNo(r + 1);
        FVentana->cdsAccesosQZ9->AsignaValor(pustCampo, pValor);
    }
    QVariant Valor(int r, const QString &pustCampo) const
    {
        return FVentana->cdsAccesosQZ9->ValorEn(r + 1, pustCampo);
    }
    // Row r's target on the private Firebird server, its file not there yet.
    void DestinoFirebird(int r)
    {
        const TServidorPrueba fb = ServidorPrueba(QStringLiteral("firebird"));
        // Takes the place of the MariaDB name that Ventana gave the row. It is noted in a second
        // list as well, because here the cleanup is a file to delete and not a database to drop.
        FBasesFb << Base("mcfb");
        Fila(r, QStringLiteral("ProvQZ10"), INT_PRV_BD_FIREBI);
        Fila(r, QStringLiteral("NomServidor"), QStringLiteral("127.0.0.1/%1").arg(fb.port));
        Fila(r, QStringLiteral("NomBD"), FBasesFb.last());
        Fila(r, QStringLiteral("UsuarioBD"), fb.user);
        Fila(r, QStringLiteral("PwdBD"), fb.password);
    }
    QString ArchivoFirebird(int r) const
    {
        return QDir(ServidorPrueba(QStringLiteral("firebird")).datadir)
            .filePath(Valor(r, QStringLiteral("NomBD")).toString() + QStringLiteral(".fdb"));
    }
    // Gives an empty text when the table has no row, so the tests compare with QString() to say
    // that no date was recorded.
    QString Fecha() { return FOrigen.Filas(QStringLiteral("SELECT VALOR FROM Opciones")).value(0).value(0).toString(); }
    QString Log(int r) const
    {
        // The names carry the time, so for one family r counts the logs from the oldest. An r
        // beyond the last gives no file name, the open fails and the answer is an empty text.
        QDir dir(FLogs.path());
        const QStringList l = dir.entryList({QStringLiteral("Migra_*.log")}, QDir::Files, QDir::Name);
        QFile f(dir.filePath(l.value(r)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    TMariaTemporal FMaria{QStringLiteral("corrida")};
    TAccesoPrueba FAcceso;
    TOrigenQZ9 FOrigen;
    QTemporaryDir FLogs;
    TSinkMensajes FSink;
    std::unique_ptr<TfrmModLogInMetro> FVentana;
    QStringList FBases, FBasesFb;
    // What the one-step driver answers and whether it declares a link; the defaults are a success
    // without one.
    bool FbolPasa = true, FbolLigada = false;
    QList<bool> FSoloCatalogos; // what the driver was handed, per run row
    QList<int> FInformes;
    QStringList FMemos; // the report's log of each listed row
    int FNotas = 0;
};

TEST_F(Corrida, AMissingServerStopsBeforeAnyRowAndTheNextFinishMigratesAll)
{
    TfrmModLogInMetro &w = Ventana(fDWO, 3);
    // The gap is in the second row, so a run that checked row by row would already have migrated
    // the first.
    Fila(1, QStringLiteral("NomServidor"), QString());
    EXPECT_FALSE(w.FinalizaMigracion());
    ASSERT_EQ(FSink.Contenidos(), QStringList{QStringLiteral("Debe ingresar los datos requeridos para poder continuar")});
    EXPECT_EQ(w.ustItemMigraEnEdicion, QStringLiteral("colNomServidor"));
    // The record view shows that row with its server focused.
    EXPECT_EQ(w.lblRegistroMigra->text(), QStringLiteral("2 de 3"));
    EXPECT_EQ(w.focusWidget(), w.colNomServidor);
    EXPECT_TRUE(w.grdMigrar2DBLayoutView1->isEnabled());
    // All the rows are checked before any is migrated, so even the complete first row has not been
    // counted.
    EXPECT_EQ(w.intcuentaOkMigra, 0);
    EXPECT_TRUE(w.bolInterumpeFaltaInfo);
    EXPECT_EQ(Valor(1, QStringLiteral("Estatus")).toInt(), 1);
    EXPECT_TRUE(w.act_Finalizar->isEnabled());
    EXPECT_EQ(Fecha(), QString());

    FSink.Limpia();
    Fila(1, QStringLiteral("NomServidor"), FAcceso.servidor);
    // False again, although this time everything succeeded: the answer is true only when there is
    // an access to enter, and after several rows the user still has to choose one.
    EXPECT_FALSE(w.FinalizaMigracion());
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_EQ(w.intcuentaOkMigra, 3) << FSink.Contenidos().join(u'|').toStdString() << Log(0).toStdString();
    EXPECT_EQ(w.intCuentaErroresMigra, 0);
    EXPECT_TRUE(FInformes.isEmpty());
    // Two or more migrated: the own-access list.
    EXPECT_EQ(w.PaginaActiva(), w.pagBdProduccion);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Valor(r, QStringLiteral("posArreglo")).toInt(), r);
    // The oldest log already belongs to a completed row, so the stopped attempt left none.
    const QString log = Log(0);
    EXPECT_TRUE(log.contains(QStringLiteral("Paso 5 de 5: Liga de conexión creada.\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Completado: QZSOFTWARE ")));
    EXPECT_EQ(Fecha(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

TEST_F(Corrida, AnExistingTargetStopsAtItsRowAndTheRunContinuesThereWithItsCounts)
{
    TfrmModLogInMetro &w = Ventana(fDWO, 3);
    // The name of the last row is taken on the server, so two rows are done before the run has to
    // stop.
    const QString ocupada = Valor(2, QStringLiteral("NomBD")).toString();
    ASSERT_TRUE(QSqlQuery(FMaria.Db()).exec(QStringLiteral("CREATE DATABASE `%1`").arg(ocupada)));
    FbolPasa = false; // rows 1 and 2 fail in the driver
    EXPECT_FALSE(w.FinalizaMigracion());
    ASSERT_EQ(FSink.Contenidos().size(), 1) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_EQ(FSink.Contenidos().first(),
              QStringLiteral("Ya existe una base de datos con el nombre \"%1\". Ingrese otro nombre").arg(ocupada));
    EXPECT_EQ(w.ustItemMigraEnEdicion, QStringLiteral("colNomBD"));
    EXPECT_EQ(w.lblRegistroMigra->text(), QStringLiteral("3 de 3"));
    EXPECT_EQ(w.focusWidget(), w.colNomBD);
    EXPECT_EQ(w.colNomBD->text(), ocupada);
    EXPECT_TRUE(w.grdMigrar2DBLayoutView1->isEnabled());
    // The zero-based row where the next run resumes, which is the third.
    EXPECT_EQ(w.intCicloExtMigra, 2);
    EXPECT_EQ(w.intCuentaErroresMigra, 2);
    // The report waits for the end of the whole run and does not open at an interruption.
    EXPECT_TRUE(FInformes.isEmpty());
    // A failed migration records no date.
    EXPECT_EQ(Fecha(), QString());

    FSink.Limpia();
    FbolPasa = true;
    // A fresh name from Base, so the database made on the second attempt is also removed at the
    // end.
    Fila(2, QStringLiteral("NomBD"), Base("mc"));
    EXPECT_FALSE(w.FinalizaMigracion());
    EXPECT_EQ(w.intcuentaOkMigra, 1);
    // Still 2: the failed rows are not tried again, and their count carries over to the report of
    // the second run.
    EXPECT_EQ(w.intCuentaErroresMigra, 2);
    EXPECT_EQ(FInformes, QList<int>{2});
    // The report shows each failed row its own log.
    ASSERT_EQ(FMemos.size(), 2);
    // The name of the target appears in the header of each log and differs from row to row, so it
    // shows whose log was opened.
    for (int r = 0; r < 2; ++r)
        EXPECT_TRUE(FMemos[r].contains(QStringLiteral("BD. Destino: %1.").arg(Valor(r, QStringLiteral("NomBD")).toString())))
            << FMemos[r].toStdString();
    // Negative for the row that failed and positive for the one that migrated; the report lists by
    // this sign.
    EXPECT_LT(Valor(0, QStringLiteral("Progreso")).toInt(), 0);
    EXPECT_GT(Valor(2, QStringLiteral("Progreso")).toInt(), 0);
}

TEST_F(Corrida, EngineErrorsPutTheItemTheyNameIntoEditing)
{
    struct TCaso
    {
        const char *nombre;
        QString ustServidor, ustUsuario;
        QString ustItem;
    };
    // The top-level name .invalid is reserved and never resolves, so the host is unknown on any
    // network. The second case reaches the server and is refused at the login, which points at
    // another item.
    const QList<TCaso> casos = {
        {"an unknown host", QStringLiteral("no-existe.invalid:3306"), FAcceso.usuario, QStringLiteral("colNomServidor")},
        {"a wrong user", FAcceso.servidor, QStringLiteral("nadie"), QStringLiteral("colUsuarioBD")},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nombre);
        FSink.Limpia();
        TfrmModLogInMetro &w = Ventana(fDWO, 1);
        Fila(0, QStringLiteral("NomServidor"), c.ustServidor);
        Fila(0, QStringLiteral("UsuarioBD"), c.ustUsuario);
        EXPECT_FALSE(w.FinalizaMigracion());
        EXPECT_EQ(w.ustItemMigraEnEdicion, c.ustItem);
        EXPECT_TRUE(w.bolInterumpeFaltaInfo);
        EXPECT_EQ(FSink.Mensajes().size(), 1);
        // A row stopped for correction counts neither as migrated nor as failed, so it can be
        // tried again.
        EXPECT_EQ(w.intcuentaOkMigra + w.intCuentaErroresMigra, 0);
    }
}

TEST_F(Corrida, ARefusedMainSourceIsSkippedWithItsLogAndAMissingVerifierRefusesToo)
{
    // Answers 0 to everything, so the source is refused whatever it contains.
    TfrmModLogInMetro::OnVerif_Integral = [](qint32, const quint8 *, const quint8 *, const quint8 *, const quint8 *,
                                            const quint8 *, char *, qint32) -> quint8 { return 0; };
    int avisos = 0;
    // Returning false is the choice to skip the database. The hook counts its calls, and the count
    // runs on over both halves of the test.
    TfrmModLogInMetro::OnMuestraLicenciaV2 = [&](TfrmModLicenciaV2 &d) {
        ++avisos;
        EXPECT_EQ(d.act_Cancelar->text(), QStringLiteral("Omitir base de datos"));
        return false;
    };
    TfrmModLogInMetro &w = Ventana(fQZ, 1);
    EXPECT_FALSE(w.FinalizaMigracion());
    EXPECT_EQ(avisos, 1);
    // The mark of a skipped source, the full -120, which also selects the text of the red bar
    // checked below.
    EXPECT_EQ(Valor(0, QStringLiteral("Progreso")).toInt(), -120);
    EXPECT_FALSE(w.progBarError->isHidden());
    EXPECT_EQ(w.progBarError->text(), QStringLiteral("Base de QZ9 sin garantia"));
    // A skipped row appears in the report like a failed one and is counted as an error.
    EXPECT_EQ(FInformes, QList<int>{1});
    EXPECT_EQ(w.intCuentaErroresMigra, 1);
    EXPECT_TRUE(Log(0).endsWith(QStringLiteral("módulos de captura del QZ.\r\n")));
    // Nothing was migrated, so there is no list to show, and the wizard returns to its start with
    // the migration still chosen.
    EXPECT_EQ(w.PaginaActiva(), w.pagInicio);
    EXPECT_TRUE(w.rdBtnBDMigrar->isChecked());

    // Without the library: the same two choices, and the log names it.
    TfrmModLogInMetro::OnVerif_Integral = nullptr;
    ASSERT_TRUE(QFile::remove(Verif()));
    // Empties the log folder so that Log(0) is the log of the second run; the folder has to be
    // made again for the window to write there.
    QDir(FLogs.path()).removeRecursively();
    QDir().mkpath(FLogs.path());
    TfrmModLogInMetro &w2 = Ventana(fQZ, 1);
    EXPECT_FALSE(w2.FinalizaMigracion());
    // A total for both runs: the absent library leads to the same dialog as a refused source.
    EXPECT_EQ(avisos, 2);
    EXPECT_TRUE(Log(0).contains(QStringLiteral("libQZVerif.so")));
    EXPECT_EQ(Valor(0, QStringLiteral("Progreso")).toInt(), -120);
}

TEST_F(Corrida, OneMigratedRowEntersItsAccessAndALinkedSourceGetsTheToolOnce)
{
    QTemporaryDir datos;
    // The linked source makes the window write a menu entry, so the folder for it is moved into
    // the test's own directory first.
    qputenv("XDG_DATA_HOME", datos.path().toUtf8());
    FbolLigada = true;
    TfrmModLogInMetro &w = Ventana(fDWO, 1);
    const bool fin = w.FinalizaMigracion();
    EXPECT_EQ(w.intcuentaOkMigra, 1);
    EXPECT_EQ(FNotas, 1);
    EXPECT_TRUE(QFile::exists(datos.filePath(QStringLiteral(
        "applications/QZsoftware/Utilerías/Migrar recursos asociados de QZ ver. 9 a QZ ver. 10.desktop"))));
    // One migrated row leaves no choice to make: its access is entered at once and the answer is
    // true, unlike the runs with several rows.
    EXPECT_TRUE(fin) << FSink.Contenidos().join(u'|').toStdString();
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(Corrida, RowsGoIntoTheFirebirdServerAndMariaDBAndAMissingTargetFileLetsTheRowGoOn)
{
    TfrmModLogInMetro &w = Ventana(fDWO, 2);
    w.bolMigraSimplificada = true; // the check of the advanced items refuses "host/port"
    // Only the first row is moved to Firebird; the second keeps its MariaDB target, so one run
    // crosses both engines.
    DestinoFirebird(0);
    // Makes sure that the file found after the run was created by it.
    ASSERT_FALSE(QFile::exists(ArchivoFirebird(0)));
    EXPECT_FALSE(w.FinalizaMigracion());
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_EQ(w.intcuentaOkMigra, 2) << Log(0).toStdString();
    EXPECT_EQ(w.intCuentaErroresMigra, 0);
    EXPECT_TRUE(QFile::exists(ArchivoFirebird(0)));
    EXPECT_EQ(w.PaginaActiva(), w.pagBdProduccion);

    // The file now there: the same target stops the next run at its row.
    const QString nombre = Valor(0, QStringLiteral("NomBD")).toString();
    // The name was copied on the line above because this call destroys the first window and its
    // rows.
    TfrmModLogInMetro &w2 = Ventana(fDWO, 1);
    w2.bolMigraSimplificada = true;
    DestinoFirebird(0);
    // Replaces the fresh name DestinoFirebird has just given the row with that of the existing
    // file.
    Fila(0, QStringLiteral("NomBD"), nombre);
    EXPECT_FALSE(w2.FinalizaMigracion());
    // In the simplified migration the name cannot be edited on the page, so the message sends the
    // user to the advanced option where the other test's message asks for a new name.
    EXPECT_EQ(FSink.Contenidos(), QStringList{QStringLiteral("Ya existe una base de datos con el nombre \"%1\". "
                                                             "Utilice la opción avanzada para cambiar el nombre de la "
                                                             "base de datos destino.")
                                                  .arg(nombre)});
    EXPECT_EQ(w2.intcuentaOkMigra + w2.intCuentaErroresMigra, 0);
}

TEST_F(Corrida, CataloguesOnlyMigratesTheRefusedRowWithTheCataloguesAndSaysSoInItsLog)
{
    TfrmModLogInMetro::OnVerif_Integral = [](qint32, const quint8 *, const quint8 *, const quint8 *, const quint8 *,
                                            const quint8 *, char *, qint32) -> quint8 { return 0; };
    // Returning true accepts the first button, so the refused row is migrated after all, with the
    // catalogues alone.
    TfrmModLogInMetro::OnMuestraLicenciaV2 = [](TfrmModLicenciaV2 &d) {
        EXPECT_EQ(d.act_Aceptar->text(), QStringLiteral("Migrar solo catálogos"));
        return true;
    };
    TfrmModLogInMetro &w = Ventana(fQZ, 1);
    EXPECT_TRUE(w.FinalizaMigracion()) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_EQ(w.intcuentaOkMigra, 1);
    // One entry, so the driver ran once, and it was told to take only the catalogues.
    EXPECT_EQ(FSoloCatalogos, QList<bool>{true});
    EXPECT_TRUE(Log(0).contains(
        QStringLiteral("Paso 3 de 5: Inicio de la migración de los datos.\r\nMigrando solo catálogos\r\n")))
        << Log(0).toStdString();
    // That sentence closes the log of a skipped source, so it must not appear in one that was
    // migrated.
    EXPECT_FALSE(Log(0).contains(QStringLiteral("módulos de captura del QZ.")));
}

TEST_F(Corrida, ARequestsRunWritesNoLastMigrationDate)
{
    TfrmModLogInMetro::OnMuestraLogInUsuarios = [](TfrmModLogInUsuarios &) {}; // not entered
    TfrmModLogInMetro &w = Ventana(fVrbQZ, 1);
    // The row did migrate, as the next check shows; the answer is false because nobody logged in
    // to the new access.
    EXPECT_FALSE(w.FinalizaMigracion());
    EXPECT_EQ(w.intcuentaOkMigra, 1) << FSink.Contenidos().join(u'|').toStdString() << Log(0).toStdString();
    // Not entered: the page is usable again.
    EXPECT_TRUE(w.act_Finalizar->isEnabled());
    EXPECT_TRUE(w.grdMigrar2DBLayoutView1->isEnabled());
    // Both tables are looked at, so the date cannot have gone into the one meant for another
    // family.
    EXPECT_TRUE(FOrigen.Filas(QStringLiteral("SELECT * FROM Opciones")).isEmpty());
    EXPECT_TRUE(FOrigen.Filas(QStringLiteral("SELECT * FROM Options")).isEmpty());
}

TEST_F(Corrida, ARowGoesThroughTheMainDriverIntoMariaDBAndItsAccessIsAdded)
{
    // The old main-family source of the migration tests, the real driver and verifier.
    TOrigenPrueba origen(soQZ9, TFormaOrigenPrueba::Preparada);
    QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Firmas/FraseClave"), QStringLiteral("frase de prueba"));
    // Replaces the hook set by the fixture, so the driver keeps its real steps and the source its
    // own connection. Only the waiting is taken out.
    TfrmModLogInMetro::OnCreaModuloAsistente = [](TdatModDatosAsistenteCrearBD &a) {
        a.AlCrearMigracion = [](TMigraBaseDatos &m) { m.Espera = [](int) {}; };
    };
    QStringList usuarios;
    // Logs in as the administrator with the password SetUp wrote to the settings. The users
    // offered are copied first, because the dialog is not available after the run.
    TfrmModLogInMetro::OnMuestraLogInUsuarios = [&](TfrmModLogInUsuarios &d) {
        usuarios = d.stlUsuarios;
        d.editUsuario->setEditText(d.ustUsuADMINQZ);
        d.editContrasenia->setText(QStringLiteral("Adm1"));
        d.act_AceptarExecute();
    };
    TfrmModLogInMetro &w = Ventana(fQZ, 1);
    // Takes the place of the entry Ventana added. There must be exactly one, at the position the
    // row's posArreglo points to.
    w.ParametrosADO = {origen.Params()};
    const int antes = w.inIdAcceso;
    EXPECT_TRUE(w.FinalizaMigracion()) << FSink.Contenidos().join(u'|').toStdString() << Log(0).toStdString();
    EXPECT_EQ(w.intcuentaOkMigra, 1);
    EXPECT_EQ(w.intCuentaErroresMigra, 0);
    // The run added an access and selected it, so the current id has changed and equals that of
    // the new one.
    EXPECT_NE(w.inIdAcceso, antes);
    EXPECT_EQ(w.intIDAccesoNvo, w.inIdAcceso);
    // The new access is entered with the old users migrated into it.
    EXPECT_TRUE(usuarios.contains(QStringLiteral("Maria"))) << usuarios.join(u',').toStdString();
    // The window is now connected to the migrated database and not to the one it began with.
    EXPECT_EQ(w.DatCnxBd.ustNombreBaseDatos, Valor(0, QStringLiteral("NomBD")).toString());
    const QString log = Log(0);
    EXPECT_TRUE(log.contains(QStringLiteral("Paso 4 de 5: Terminó con éxito la migración de los datos.\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Paso 5 de 5: Liga de conexión creada.\r\n")));
    EXPECT_FALSE(log.contains(QStringLiteral("Migrando solo catálogos")));
    // The old equipment is in the new database.
    QSqlDatabase db = FMaria.Db();
    QSqlQuery q(db);
    // The table is qualified with the name of its database, as the connection of the test is not
    // opened on the new one.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`.EQUIPO WHERE CAMPO1 = 'B-100'")
                           .arg(Valor(0, QStringLiteral("NomBD")).toString())))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

} // namespace
