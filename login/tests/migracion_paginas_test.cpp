// The wizard's migration pages: the old installation or requests folder, the search for
// the old installation, the list of old databases with its filters, the record view of the
// targets, and the last-migration date in the old source.
#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include "AccesosPrueba.h"
#include "QZDataSet.h"
#include "QZOrigenPrueba.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZPruebasRecordsetADO.h"
#include "TQZBotonBrillo.h"
#include "TfrmModLogInMetro.h"
#include "catalogos_fixture.h"
#include "datModDataADO.h"
#include "datModDataQZ10C.h"
#include "modDatosAsistenteCrearBD.h"

namespace {

// Opens its own connection under a fresh name and runs the statements in order, stopping at the
// first failure with an EQZError that carries the statement and the driver's text. SQLite creates
// a file that does not exist yet, so this is also how the old sources come into being.
void Ejecuta(const QString &pustArchivo, const QStringList &pSentencias)
{
    const QString nombre = NombreConexionUnico(QStringLiteral("origen"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(pustArchivo);
        if (!db.open())
            throw EQZError(db.lastError().text());
        QSqlQuery q(db);
        for (const QString &s : pSentencias)
            if (!q.exec(s))
                throw EQZError(s + QStringLiteral(": ") + q.lastError().text());
    }
    // Qt wants every QSqlDatabase and QSqlQuery of a connection destroyed before its name is
    // removed, otherwise it warns that the connection is still in use. The inner block exists for
    // that; keep both objects inside it.
    QSqlDatabase::removeDatabase(nombre);
}

// An old source with the options table of its family (a writable SQLite file).
QString Fuente(const QString &pustArchivo, TTipoPadre pFamilia, const QString &pustFecha = {})
{
    // The date is stored as yyyymmdd text. With an empty pustFecha the row is left out altogether,
    // which stands for a source that was never migrated.
    if (pFamilia == fQZ) {
        QStringList s = {QStringLiteral("CREATE TABLE Options (Opt_Group TEXT, Opt_Key TEXT, Id_Language TEXT, "
                                        "Opt_Value TEXT)"),
                         QStringLiteral("INSERT INTO Options VALUES ('COMPANY', 'Name', 'ES', 'Planta')")};
        if (!pustFecha.isEmpty())
            s << QStringLiteral("INSERT INTO Options VALUES ('GENERAL', 'MigracionFechaUltimo', 'ES', '%1')")
                     .arg(pustFecha);
        Ejecuta(pustArchivo, s);
    } else {
        // Other families get an empty table without a language column, and pustFecha is not used
        // for them.
        Ejecuta(pustArchivo, {QStringLiteral("CREATE TABLE Opciones (GRUPO TEXT, CLAVE TEXT, VALOR TEXT)")});
    }
    return pustArchivo;
}

// Returns the first column of the first row as a number. A failed open, a failed query or an empty
// result gives -1, so a broken query cannot pass for a count of zero.
int CuentaFilas(const QString &pustArchivo, const QString &pustSQL)
{
    const QString nombre = NombreConexionUnico(QStringLiteral("cuenta"));
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(pustArchivo);
        db.open();
        QSqlQuery q(db);
        if (q.exec(pustSQL) && q.next())
            n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(nombre);
    return n;
}

// Runs the real wizard against a made-up old installation in FViejo and an access store in
// FAccesos. The static hooks of the wizard replace what would need a person or a real server:
// service state, folder dialog and connections to old servers. Tests set the installation keys
// first and open the wizard afterwards.
class MigracionPaginas : public CatalogosGlobales
{
protected:
    void SetUp() override
    {
        CatalogosGlobales::SetUp();
        FServidor = ServidorPrueba(QStringLiteral("firebird"));
        // Host and port travel in one value, as host/port; the rows later show the host alone.
        Ajusta(QStringLiteral("Firebird/ServidorLocal"), QStringLiteral("127.0.0.1/%1").arg(FServidor.port));
        Ajusta(QStringLiteral("Firebird/ContraseniaSYSDBA"), FServidor.password);
        QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("Ok"));
        TfrmModLogInMetro::OnEstadoServicio = [](const QString &, const QString &) { return 4; };
        // Old servers are SQLite files named after the access's server.
        TfrmModLogInMetro::OnCreaModuloAsistente = [this](TdatModDatosAsistenteCrearBD &a) {
            // A server access is sent through the ODBC driver registered as SQLite3 to
            // FViejo/<Data_Source>.db, so the access with server srv01 reads srv01.db and the one
            // with ORCL reads ORCL.db. Access sources are left out because their Data_Source is
            // already the path of a file.
            a.AlCrearDataADO = [this](TdatModDataADO &ado, const TConnectionParams &p) {
                if (p.Proveedor != INT_PRV_ADO_ACCESS)
                    ado.AsignaCadenaODBC(QStringLiteral("DRIVER={SQLite3};DATABASE=")
                                         + FViejo.filePath(p.Data_Source + QStringLiteral(".db")));
            };
        };
        FCarpetaElegida.clear();
        // The member is read when the dialog would open, not when the hook is installed, so a test
        // can change FCarpetaElegida between two clicks.
        TfrmModLogInMetro::OnEligeCarpeta = [this](QWidget *, const QString &, const QString &) {
            return FCarpetaElegida;
        };
    }
    void TearDown() override
    {
        TfrmModLogInMetro::OnEstadoServicio = {};
        // The hook is static and captures this fixture. Left in place it would outlive the object
        // it points to.
        TfrmModLogInMetro::OnCreaModuloAsistente = {};
        CatalogosGlobales::TearDown();
    }
    // The temporary QSettings writes its changes when it is destroyed at the end of the statement,
    // so the value is on disk by the time the wizard is opened.
    void Ajusta(const QString &pustClave, const QString &pustValor)
    {
        QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat)
            .setValue(pustClave, pustValor);
    }
    // The old installation: an Access, a SQL Server and a code-5 (Oracle) access; the store
    // already has accesses named like two of the targets.
    QString Instalacion()
    {
        // Opening for writing is enough to create the file. It stays empty; the folder page only
        // accepts a folder once this name is in it.
        QFile(FViejo.filePath(QStringLiteral("QZ9.exe"))).open(QIODevice::WriteOnly);
        QDir(FViejo.path()).mkpath(QStringLiteral("Conexion"));
        const QString c = FViejo.filePath(QStringLiteral("Conexion"));
        const QString planta = Fuente(FViejo.filePath(QStringLiteral("PLANTA.Q91")), fQZ);
        Fuente(FViejo.filePath(QStringLiteral("srv01.db")), fQZ, QStringLiteral("20240315"));
        // 1980-01-01 is also what RecuperaFechaUltMigra returns when there is no date, so the row
        // of this source is expected to have a null date although a value is stored.
        Fuente(FViejo.filePath(QStringLiteral("ORCL.db")), fQZ, QStringLiteral("19800101"));
        // The prefixes a_, b_ and c_ fix the order of the rows, which the tests rely on: PLANTA is
        // row 1, QZPLANTA row 2 and QZ row 3. The files also mix the binary and XML recordset
        // forms, so both readers are exercised.
        EscribeArchivoAccesoADO(c + QStringLiteral("/a_planta.yq9"), TFormaRecordset::Binaria, QStringLiteral("Planta"),
                                3, planta, {}, QStringLiteral("Admin"), {}, {});
        EscribeArchivoAccesoADO(c + QStringLiteral("/b_sql.yq9"), TFormaRecordset::XML, QStringLiteral("Servidor"), 0,
                                QStringLiteral("srv01"), QStringLiteral("QZPLANTA"), QStringLiteral("sa"),
                                QStringLiteral("pw"), {});
        EscribeArchivoAccesoADO(c + QStringLiteral("/c_ora.yq9"), TFormaRecordset::Binaria, QStringLiteral("Oracle"), 5,
                                QStringLiteral("ORCL"), QStringLiteral("QZ"), QStringLiteral("qz"), {}, {});
        // These names force the numbering of the proposals. PLANTA_q10 is taken, so the first
        // target becomes "PLANTA_q10 (2)"; QZPLANTA_q10 and its "(2)" are both taken, so the
        // second becomes "QZPLANTA_q10 (3)"; QZ_q10 is free and stays as it is.
        TdatModDataQZ10C almacen;
        for (const char *n : {"PLANTA_q10", "QZPLANTA_q10", "QZPLANTA_q10 (2)"})
            almacen.AgregaDatosAccesoCDS(fQZ, 2, QString(), QString::fromLatin1(n), QString(), QStringLiteral("x"),
                                         QStringLiteral("SYSDBA"), QStringLiteral("c"), false);
        return FViejo.path();
    }
    // Start page, migrate choice, Next.
    std::unique_ptr<TfrmModLogInMetro> Migra(TTipoPadre pFamilia)
    {
        auto w = AbreAsistente(pFamilia);
        w->rdBtnBDMigrar->setChecked(true);
        w->act_Siguiente->trigger();
        return w;
    }
    // The folder has to be set before Migra, because the Next inside it decides the page: with a
    // known installation it goes to pagMigrarPre, without one to pagNoQZ9.
    std::unique_ptr<TfrmModLogInMetro> ALista()
    {
        Ajusta(QStringLiteral("QZSoft/Carpeta"), Instalacion());
        auto w = Migra(fQZ);
        EXPECT_EQ(w->PaginaActiva(), w->pagMigrarPre);
        return w;
    }
    // pintFila counts from 1 in the order of the dataset. The grid counts from 0 and is sorted by
    // the old name, so the two numbers are not interchangeable: QZ is row 3 here and row 1 in the
    // grid.
    static QVariant V(TfrmModLogInMetro &w, int pintFila, const char *pCampo)
    {
        return w.cdsAccesosQZ9->ValorEn(pintFila, QString::fromLatin1(pCampo));
    }
    static QAbstractItemModel *Rejilla(TfrmModLogInMetro &w) { return w.grdMigrar->model(); }
    // Ticks the box in the first column through the model, as the view does on a click. The choice
    // reaches the dataset as Migrar = 1, which the filters of the next page use.
    static void Elige(TfrmModLogInMetro &w, int pintFilaRejilla)
    {
        QAbstractItemModel *m = Rejilla(w);
        m->setData(m->index(pintFilaRejilla, 0), Qt::Checked, Qt::CheckStateRole);
    }

    TAccesosPrueba FAccesos;
    TSinkMensajes FSink;
    TServidorPrueba FServidor;
    QTemporaryDir FViejo;
    QString FCarpetaElegida;
};

TEST_F(MigracionPaginas, TheOldAccessesBecomeRowsWithProposedTargets)
{
    auto w = ALista();
    ASSERT_TRUE(w->cdsAccesosQZ9);
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    QStringList nombres;
    // Both the names and their order are checked, so adding or moving a field in the dataset means
    // changing this list.
    for (const TQZDefCampo &c : w->cdsAccesosQZ9->Campos())
        nombres << c.ustNombre;
    EXPECT_EQ(nombres.join(u','),
              QStringLiteral("Migrar,BaseQZ9,DescQZ9,ProvQZ9,BaseQZ10,DescQZ10,ProvQZ10,Progreso,Id,"
                             "Estatus,posArreglo,NomServidor,NomBD,UsuarioBD,PwdBD,FechaUltMigra,"
                             "Progreso1,BdExiste,PwdEsquema"));
    ASSERT_EQ(w->cdsAccesosQZ9->RecordCount(), 3);
    // Needed only for the name of this computer, which is the server proposed for an Access
    // source.
    TdatModDatosAsistenteCrearBD asistente;
    struct Fila
    {
        const char *base, *baseQZ10, *nomBD;
        int provQZ9, provQZ10, estatus;
        QString servidor, usuario, clave;
        QVariant fecha;
    };
    // An Access source (3) gets a Firebird target (2) on this computer with SYSDBA and the
    // configured password. The SQL Server access keeps its engine, server, user and password. The
    // Oracle one changes from code 5 to 1, has Estatus 1 and gets no user or password. The "(n)"
    // suffix goes only to the access name in BaseQZ10; the database name in NomBD stays without
    // it.
    const Fila esperadas[] = {
        {"PLANTA", "PLANTA_q10 (2)", "PLANTA_q10", 3, 2, 0, asistente.MuestraNombrePC(), QStringLiteral("SYSDBA"),
         FServidor.password, QVariant()},
        {"QZPLANTA", "QZPLANTA_q10 (3)", "QZPLANTA_q10", 0, 0, 0, QStringLiteral("srv01"), QStringLiteral("sa"),
         QStringLiteral("pw"), QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {"QZ", "QZ_q10", "QZ_q10", 1, 1, 1, QStringLiteral("ORCL"), QString(), QString(), QVariant()}};
    for (int i = 0; i < 3; ++i) {
        const Fila &e = esperadas[i];
        SCOPED_TRACE(e.base);
        // Dataset rows start at 1, while Id, arrDatConxBDQZ10 and ParametrosADO start at 0, so row
        // n belongs to element n - 1.
        const int n = i + 1;
        EXPECT_EQ(V(*w, n, "Migrar").toInt(), 0);
        EXPECT_EQ(V(*w, n, "BaseQZ9").toString(), QString::fromLatin1(e.base));
        EXPECT_EQ(V(*w, n, "ProvQZ9").toInt(), e.provQZ9);
        EXPECT_EQ(V(*w, n, "BaseQZ10").toString(), QString::fromLatin1(e.baseQZ10));
        EXPECT_EQ(V(*w, n, "NomBD").toString(), QString::fromLatin1(e.nomBD));
        EXPECT_EQ(V(*w, n, "ProvQZ10").toInt(), e.provQZ10);
        EXPECT_EQ(V(*w, n, "Estatus").toInt(), e.estatus);
        EXPECT_EQ(V(*w, n, "NomServidor").toString(), e.servidor);
        EXPECT_EQ(V(*w, n, "UsuarioBD").toString(), e.usuario);
        EXPECT_EQ(V(*w, n, "PwdBD").toString(), e.clave);
        EXPECT_EQ(V(*w, n, "FechaUltMigra"), e.fecha);
        EXPECT_EQ(V(*w, n, "Id").toInt(), i);
        EXPECT_EQ(w->arrDatConxBDQZ10.at(i).ustNombreAcceso, QString::fromLatin1(e.nomBD));
        EXPECT_EQ(w->arrDatConxBDQZ10.at(i).intProveBaseDatos, e.provQZ10);
    }
    // ParametrosADO keeps the old connection as it was read, next to the converted row: element 2
    // still has provider 5 where the row's ProvQZ9 says 1.
    EXPECT_EQ(w->ParametrosADO.at(1).Provider, QStringLiteral("SQLOLEDB.1"));
    EXPECT_EQ(w->ParametrosADO.at(1).Ini_Catalog, QStringLiteral("QZPLANTA"));
    EXPECT_EQ(w->ParametrosADO.at(2).Proveedor, 5);

    // The grid: sorted by the old name, the engine as a picture with its name, the date right-aligned.
    QAbstractItemModel *m = Rejilla(*w);
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Base de datos (versión 9)"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("PLANTA"));
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("QZ"));
    EXPECT_EQ(m->index(1, 3).data(Qt::ToolTipRole).toString(), QStringLiteral("Oracle"));
    EXPECT_EQ(m->index(2, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(MigracionPaginas, AnAccessFileThatCannotBeReadIsListedWithoutADateBesideTheOthers)
{
    // ALista is not used here because the damaged access must be added after the installation is
    // built and before the wizard reads the folder.
    const QString carpeta = Instalacion();
    // A real Jet file cut short, listed first.
    QFile jet(QDir(RutaFuentes()).filePath(QStringLiteral("datalayer/tests/data/access/V1997/test.mdb")));
    ASSERT_TRUE(jet.open(QIODevice::ReadOnly));
    QFile danada(FViejo.filePath(QStringLiteral("DANADA.Q91")));
    ASSERT_TRUE(danada.open(QIODevice::WriteOnly));
    // Copies 20,580 bytes: ten whole pages of 2048 and 100 bytes of the eleventh. The beginning is
    // that of a genuine file, so the failure comes from the missing rest and not from an unknown
    // format.
    danada.write(jet.read(10 * 2048 + 100));
    danada.close();
    // "0_" sorts before "a_", so the unreadable file comes first and the test shows that the
    // reading goes on after a failure.
    EscribeArchivoAccesoADO(carpeta + QStringLiteral("/Conexion/0_danada.yq9"), TFormaRecordset::Binaria,
                            QStringLiteral("Dañada"), 3, danada.fileName(), {}, QStringLiteral("Admin"), {}, {});
    Ajusta(QStringLiteral("QZSoft/Carpeta"), carpeta);
    auto w = Migra(fQZ);
    EXPECT_EQ(w->PaginaActiva(), w->pagMigrarPre);
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    ASSERT_EQ(w->cdsAccesosQZ9->RecordCount(), 4);
    EXPECT_EQ(V(*w, 1, "BaseQZ9").toString(), QStringLiteral("DANADA"));
    EXPECT_TRUE(V(*w, 1, "FechaUltMigra").isNull());
    // The other accesses move down by one: PLANTA from row 1 to 2, QZPLANTA from 2 to 3, with its
    // date intact.
    EXPECT_EQ(V(*w, 2, "BaseQZ9").toString(), QStringLiteral("PLANTA"));
    EXPECT_EQ(V(*w, 3, "FechaUltMigra"), QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0))));
    // The unreadable access keeps its element too; dropping it would shift the later ones away
    // from their rows.
    EXPECT_EQ(w->ParametrosADO.size(), 4);
}

TEST_F(MigracionPaginas, SimplifiedShowsAccessRowsAndAnEmptyChoiceKeepsThePage)
{
    auto w = ALista();
    ASSERT_TRUE(w->rdBtnMigraSimpl->isChecked());
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagMigrar);
    // Simplified mode offers Access sources only, so one of the three rows remains.
    EXPECT_EQ(w->FiltroAccesosQZ9(), QStringLiteral("(ProvQZ9 = 3)"));
    ASSERT_EQ(Rejilla(*w)->rowCount(), 1);
    // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
    // widget whose page is not being shown.
    EXPECT_TRUE(w->grdMigrar2DBLayoutView1Group1->isHidden());
    EXPECT_FALSE(w->colNomBD1->isHidden());

    // With nothing ticked the page must stay usable: the message appears and the filter is the one
    // from before, without the Migrar condition, which would leave the grid empty.
    w->act_Siguiente->trigger();
    EXPECT_EQ(FSink.Contenidos(), QStringList{QStringLiteral("Debe seleccionar al menos una base de QZ9 para migrar")});
    EXPECT_EQ(w->PaginaActiva(), w->pagMigrar);
    EXPECT_EQ(w->FiltroAccesosQZ9(), QStringLiteral("(ProvQZ9 = 3)"));
    EXPECT_TRUE(w->FiltradoAccesosQZ9());
    EXPECT_EQ(Rejilla(*w)->rowCount(), 1);

    Elige(*w, 0);
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagMigrar2);
    // The choice is added to the filter of the mode and does not replace it. In advanced mode,
    // which has no filter of its own, the Migrar condition stands alone.
    EXPECT_EQ(w->FiltroAccesosQZ9(), QStringLiteral("(ProvQZ9 = 3) AND (Migrar = 1)"));
    EXPECT_TRUE(w->btnFinalizar->isVisible());
    EXPECT_FALSE(w->btnSiguiente->isVisible());
    EXPECT_TRUE(w->colProgreso1->isHidden());
    EXPECT_EQ(w->lblRegistroMigra->text(), QStringLiteral("1 de 1"));
    EXPECT_EQ(w->colNomBD1->text(), QStringLiteral("PLANTA_q10"));

    // Going back drops the Migrar condition again, so rows that were not ticked can still be
    // chosen.
    w->act_Anterior->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagMigrar);
    EXPECT_EQ(w->FiltroAccesosQZ9(), QStringLiteral("(ProvQZ9 = 3)"));
    EXPECT_FALSE(w->btnFinalizar->isVisible());
}

TEST_F(MigracionPaginas, AdvancedRecordViewFollowsTheEngine)
{
    auto w = ALista();
    w->rdBtnMigraAvanz->setChecked(true);
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagMigrar);
    // Advanced mode lists every engine, so filtering is off here, and a refused Next has to return
    // to that state.
    EXPECT_FALSE(w->FiltradoAccesosQZ9());
    ASSERT_EQ(Rejilla(*w)->rowCount(), 3);
    w->act_Siguiente->trigger();
    EXPECT_FALSE(w->FiltradoAccesosQZ9()) << "no row chosen: filtering off again";
    EXPECT_EQ(Rejilla(*w)->rowCount(), 3);
    FSink.Limpia();
    Elige(*w, 1); // QZ (Oracle)
    Elige(*w, 2); // QZPLANTA
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagMigrar2);
    EXPECT_EQ(w->FiltroAccesosQZ9(), QStringLiteral("Migrar = 1"));
    EXPECT_FALSE(w->grdMigrar2DBLayoutView1Group1->isHidden());
    EXPECT_TRUE(w->colNomBD1->isHidden());
    // The record view follows the dataset and not the sorted grid: QZPLANTA (row 2) comes before
    // QZ (row 3), although the grid shows QZ first.
    EXPECT_EQ(w->lblRegistroMigra->text(), QStringLiteral("1 de 2"));
    EXPECT_EQ(w->colBaseQZ10->text(), QStringLiteral("QZPLANTA_q10 (3)"));
    EXPECT_EQ(w->colPwdBD->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w->colChkBDExistente->isEnabled());
    EXPECT_TRUE(w->colPwdEsquema->isHidden());

    // Engine changes: server and password null, the engine's user; the web-host box for 5 and 6.
    const struct
    {
        int motor;
        const char *usuario;
        bool web;
    } casos[] = {{5, "root", true}, {6, "root", true}, {8, "UsuarioQZ", false}, {2, "SYSDBA", false}};
    // The target starts at engine 0 and each case selects a different one from the case before, so
    // the combo box really changes its index and emits its signal every time.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motor);
        w->colNomServidor->setText(QStringLiteral("x"));
        // setText does not emit textEdited, so the signal is sent by hand to imitate typing.
        // Without it the later null check on NomServidor could pass without there being anything
        // to clear.
        w->colNomServidor->textEdited(QStringLiteral("x"));
        w->colMotorQZ10->setCurrentIndex(w->colMotorQZ10->findData(c.motor));
        EXPECT_EQ(w->cdsAccesosQZ9->Valor(QStringLiteral("ProvQZ10")).toInt(), c.motor);
        EXPECT_TRUE(w->cdsAccesosQZ9->Valor(QStringLiteral("NomServidor")).isNull());
        EXPECT_TRUE(w->cdsAccesosQZ9->Valor(QStringLiteral("PwdBD")).isNull());
        EXPECT_EQ(w->colUsuarioBD->text(), QString::fromLatin1(c.usuario));
        EXPECT_EQ(w->colChkBDExistente->isEnabled(), c.web);
    }
    // A required item left empty tells so on Enter.
    w->colNomServidor->returnPressed();
    // The last engine change left the server null, so the box is empty when Enter arrives.
    EXPECT_EQ(w->colNomServidor->property("ErrorValidacion").toString(), QStringLiteral("Ingrese un valor"));
    EXPECT_EQ(w->colNomServidor->placeholderText(), QStringLiteral("Ingrese un valor"));
    EXPECT_EQ(w->colNomServidor->toolTip(), QStringLiteral("Ingrese el nombre del servidor de base de datos"));

    w->btnRegistroSiguiente->click();
    EXPECT_EQ(w->lblRegistroMigra->text(), QStringLiteral("2 de 2"));
    EXPECT_EQ(w->colBaseQZ10->text(), QStringLiteral("QZ_q10"));
    // The user written by the engine changes belongs to the first record; the Oracle row still has
    // none.
    EXPECT_TRUE(w->colUsuarioBD->text().isEmpty());
    EXPECT_FALSE(w->colPwdEsquema->isHidden()) << "Oracle target";

    // Back from the record view removes the only condition, so all three rows return and not just
    // the two ticked ones.
    w->act_Anterior->trigger();
    EXPECT_FALSE(w->FiltradoAccesosQZ9());
    EXPECT_EQ(Rejilla(*w)->rowCount(), 3);
}

TEST_F(MigracionPaginas, InstallationFolderPage)
{
    // The installation is built but its folder is not written to the settings, so the wizard does
    // not know it and asks on pagNoQZ9.
    Instalacion();
    auto w = Migra(fQZ);
    ASSERT_EQ(w->PaginaActiva(), w->pagNoQZ9);
    EXPECT_EQ(w->lblUbicarQZ9->toolTip(), QStringLiteral("Ubica el QZ9 en el disco duro"));
    // A path made only of blanks counts as no path.
    w->editBtnRutaQZ9->setText(QStringLiteral("  "));
    w->act_Siguiente->trigger();
    QTemporaryDir otra;
    // The folder exists but has no QZ9.exe yet: the button refuses it and leaves the box empty.
    FCarpetaElegida = otra.path();
    w->btnRutaQZ9->click();
    EXPECT_TRUE(w->editBtnRutaQZ9->text().isEmpty());
    // An old installation without accesses.
    QFile(otra.filePath(QStringLiteral("QZ9.exe"))).open(QIODevice::WriteOnly);
    w->btnRutaQZ9->click();
    EXPECT_EQ(w->editBtnRutaQZ9->text(), otra.path());
    // The button checks only that the folder is an installation; the lack of accesses comes out on
    // Next.
    w->act_Siguiente->trigger();
    // One message for each refused action, in order: Next with a blank path, the folder without
    // QZ9.exe, and Next with an installation that has no accesses.
    EXPECT_EQ(
        FSink.Contenidos(),
        (QStringList{QStringLiteral("Debe indicar la ruta de instalación de QZ ver. 9 para continuar"),
                     QStringLiteral("No es una ruta válida de QZ9"),
                     QStringLiteral("No se encontraron accesos de QZ ver. 9 en la carpeta %1.").arg(otra.path())}));
    EXPECT_EQ(w->PaginaActiva(), w->pagNoQZ9);
    FSink.Limpia();
    FCarpetaElegida = FViejo.path();
    w->btnRutaQZ9->click();
    w->act_Siguiente->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagMigrarPre);
    EXPECT_EQ(w->cdsAccesosQZ9->RecordCount(), 3);
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
}

TEST_F(MigracionPaginas, SearchForTheInstallationFollowsNoLink)
{
    const QString noHallada =
        QStringLiteral("No fue posible ubicar la instalación del QZ9. \r\nIntente buscarla por su cuenta.");
    // The search gives a result only when it is unambiguous. Two installations end with the same
    // message as none, and the user has to pick the folder.
    const struct
    {
        const char *caso;
        QStringList marcas;
        bool hallada;
    } casos[] = {{"one", {QStringLiteral("a/b/QZ9")}, true},
                 {"none", {}, false},
                 {"two", {QStringLiteral("a/b/QZ9"), QStringLiteral("c/QZ9")}, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir raiz;
        QDir(raiz.path()).mkpath(QStringLiteral("a/b"));
        // The link under a/ points back to the root and forms a cycle. A search that entered it
        // could go round without end, or meet a/b/QZ9 again as a/bucle/a/b/QZ9 and take the single
        // installation of case "one" for two.
        ASSERT_TRUE(QFile::link(raiz.path(), raiz.filePath(QStringLiteral("a/bucle"))));
        for (const QString &m : c.marcas) {
            QDir(raiz.path()).mkpath(m);
            QFile(raiz.filePath(m + QStringLiteral("/QzMant9.dat"))).open(QIODevice::WriteOnly);
            QFile(raiz.filePath(m + QStringLiteral("/QZ9.exe"))).open(QIODevice::WriteOnly);
        }
        // The root is written before the wizard of this case is opened, so each case searches its
        // own tree.
        Ajusta(QStringLiteral("QZSoft/RaizBusqueda"), raiz.path());
        auto w = Migra(fQZ);
        ASSERT_EQ(w->PaginaActiva(), w->pagNoQZ9);
        FSink.Limpia();
        w->lblUbicarQZ9Click();
        if (c.hallada) {
            EXPECT_EQ(w->editBtnRutaQZ9->text(), raiz.filePath(QStringLiteral("a/b/QZ9")));
            EXPECT_TRUE(FSink.Mensajes().isEmpty());
        } else {
            EXPECT_EQ(FSink.Contenidos(), QStringList{noHallada});
        }
    }
}

TEST_F(MigracionPaginas, RequestsFolderPageGivesTheOneRequestsRow)
{
    auto w = Migra(fVrbQZ);
    ASSERT_EQ(w->PaginaActiva(), w->pagAbrirVarbo);
    // Next without a path gives the first of the two messages checked below; the folder without
    // Requests.mdb gives the second.
    w->act_Siguiente->trigger();
    QTemporaryDir carpeta;
    FCarpetaElegida = carpeta.path();
    w->btnRutaVrb->click();
    EXPECT_TRUE(w->editBtnRutaVrb->text().isEmpty());
    EXPECT_EQ(
        FSink.Contenidos(),
        (QStringList{QStringLiteral("Debe especificar una ruta válida a la base de solicitudes que desea migrar."),
                     QStringLiteral("No es una ruta válida de solicitudes")}));
    EXPECT_EQ(w->PaginaActiva(), w->pagAbrirVarbo);
    // An empty file is enough, since the button and the row need only its name and folder.
    QFile(carpeta.filePath(QStringLiteral("Requests.mdb"))).open(QIODevice::WriteOnly);
    w->btnRutaVrb->click();
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagMigrarPre);
    ASSERT_EQ(w->cdsAccesosQZ9->RecordCount(), 1);
    // The single row arrives already ticked, so the Next on pagMigrar further down passes without
    // a call to Elige.
    EXPECT_EQ(V(*w, 1, "Migrar").toInt(), 1);
    EXPECT_EQ(V(*w, 1, "BaseQZ9").toString(), QStringLiteral("Requests.mdb"));
    EXPECT_EQ(V(*w, 1, "DescQZ9").toString(), carpeta.path());
    EXPECT_EQ(V(*w, 1, "BaseQZ10").toString(), QStringLiteral("QZ10_Solicitudes"));
    EXPECT_EQ(V(*w, 1, "DescQZ10").toString(), QStringLiteral("QZ ver. 10 (Control de solicitudes)"));
    // The row starts with engine 5; the simplified mode changes it to 2 on the next step.
    EXPECT_EQ(V(*w, 1, "ProvQZ10").toInt(), 5);
    EXPECT_EQ(V(*w, 1, "Estatus").toInt(), 1);
    // The file name is joined with a backslash, not with the separator that QDir would use.
    EXPECT_EQ(w->ParametrosADO.at(0).Data_Source, carpeta.path() + QStringLiteral("\\Requests.mdb"));

    // Simplified: a local Firebird target.
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagMigrar);
    EXPECT_EQ(V(*w, 1, "ProvQZ10").toInt(), 2);
    EXPECT_EQ(V(*w, 1, "NomServidor").toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(V(*w, 1, "UsuarioBD").toString(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(V(*w, 1, "PwdBD").toString(), FServidor.password);
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagMigrar2);
    // Engine 5 allows this box, yet the mark is still lost: a change of engine clears BdExiste
    // whatever the new engine supports.
    w->colChkBDExistente->setChecked(true);
    w->colMotorQZ10->setCurrentIndex(w->colMotorQZ10->findData(5));
    EXPECT_TRUE(w->cdsAccesosQZ9->Valor(QStringLiteral("BdExiste")).isNull());
}

// The date goes to a writable server source (an Access file is only read).
class FechaUltMigra : public CatalogosGlobales
{
protected:
    void SetUp() override
    {
        CatalogosGlobales::SetUp();
        // Here Data_Source is the full path of the SQLite file, so nothing is appended, and Access
        // sources are redirected as well.
        a.AlCrearDataADO = [](TdatModDataADO &ado, const TConnectionParams &p) {
            ado.AsignaCadenaODBC(QStringLiteral("DRIVER={SQLite3};DATABASE=") + p.Data_Source);
        };
    }
    // Describes the file as a SQL Server source, because the date is written only to server
    // sources.
    static TConnectionParams Origen(const QString &pustArchivo)
    {
        TConnectionParams p;
        p.Proveedor = INT_PRV_ADO_SQLSRV;
        p.Provider = RegresaOLEProvider(p.Proveedor);
        p.Data_Source = pustArchivo;
        p.Ini_Catalog = QStringLiteral("QZ");
        p.User_ID = QStringLiteral("sa");
        return p;
    }
    TAccesosPrueba FAccesos;
    QTemporaryDir FDir;
    TdatModDatosAsistenteCrearBD a;
};

TEST_F(FechaUltMigra, WrittenAndReadInTheOldSource)
{
    const QString qz = Fuente(FDir.filePath(QStringLiteral("QZ.Q91")), fQZ);
    const QString keb = Fuente(FDir.filePath(QStringLiteral("KEB.K01")), fKEB);
    // The family selects the table that is read and written: Options for fQZ, Opciones for fKEB.
    // It has to be set before the calls that work on a source of that family.
    a.SetSistPadre(fQZ);
    // The date returned when the source has none stored.
    const TDateTime inicial = QDateATDateTime(QDate(1980, 1, 1));
    EXPECT_EQ(a.RecuperaFechaUltMigra(Origen(qz)), inicial);
    a.InsertaFechaUltMigra(Origen(qz), QDateATDateTime(QDate(2024, 3, 5)));
    EXPECT_EQ(a.RecuperaFechaUltMigra(Origen(qz)), QDateATDateTime(QDate(2024, 3, 5)));
    // The second write goes over an existing date: 2025-11-02 is stored as 20251102 in five rows,
    // one for each of five languages, and reading returns the new date.
    a.InsertaFechaUltMigra(Origen(qz), QDateATDateTime(QDate(2025, 11, 2)));
    EXPECT_EQ(CuentaFilas(qz, QStringLiteral("SELECT COUNT(*) FROM Options WHERE Opt_Key = 'MigracionFechaUltimo' "
                                             "AND Opt_Value = '20251102'")),
              5);
    EXPECT_EQ(CuentaFilas(qz, QStringLiteral("SELECT COUNT(DISTINCT Id_Language) FROM Options WHERE Opt_Group = "
                                             "'GENERAL'")),
              5);
    EXPECT_EQ(a.RecuperaFechaUltMigra(Origen(qz)), QDateATDateTime(QDate(2025, 11, 2)));

    a.SetSistPadre(fKEB);
    EXPECT_EQ(a.RecuperaFechaUltMigra(Origen(keb)), inicial);
    a.InsertaFechaUltMigra(Origen(keb), QDateATDateTime(QDate(2023, 7, 9)));
    // Opciones has no language column, so one row holds the date.
    EXPECT_EQ(CuentaFilas(keb, QStringLiteral("SELECT COUNT(*) FROM Opciones WHERE VALOR = '20230709'")), 1);
    EXPECT_EQ(a.RecuperaFechaUltMigra(Origen(keb)), QDateATDateTime(QDate(2023, 7, 9)));

    // The table has just the row written above, so no WHERE is needed. Text that is not a date
    // raises an error and is not taken for a missing date, which would give 1980-01-01.
    Ejecuta(keb, {QStringLiteral("UPDATE Opciones SET VALOR = '2023x'")});
    EXPECT_EQ(MensajeExcepcion([&] { a.RecuperaFechaUltMigra(Origen(keb)); }),
              QStringLiteral("\"2023x\" no es una fecha válida."));
    // An Access source is only read: the date is not stored and no error is raised.
    const QString mdb = Fuente(FDir.filePath(QStringLiteral("MDB.Q91")), fQZ);
    a.SetSistPadre(fQZ);
    a.InsertaFechaUltMigra(ParamsAccessPrueba(mdb), QDateATDateTime(QDate(2024, 1, 1)));
    // Reading gives the starting date because the insert before it left no row behind.
    EXPECT_EQ(a.RecuperaFechaUltMigra(ParamsAccessPrueba(mdb)), inicial);
}

} // namespace
