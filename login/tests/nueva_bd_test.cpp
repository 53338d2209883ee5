// Creating a database or connecting one from the login wizard, offscreen with the
// message sink: the simplified route on the private Firebird server with the local
// server's state chosen by the test, the advanced route on MariaDB, the requests
// family's first user, an existing database, Oracle as recorded text and the export
// that adds an access.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include "AccesosPrueba.h"
#include "Garvinol.h"
#include "QZDataSet.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZSettings.h"
#include "TQZBotonBrillo.h"
#include "TfrmModAuxRecordContrasenia.h"
#include "TfrmModLogInMetro.h"
#include "TfrmModLogInUsuarios.h"
#include "catalogos_fixture.h"
#include "datModDataQZ10C.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrAsistente.h"
#include "modImplementaGarvinol.h"
#include "modScriptsKEB.h"
#include "modScriptsQZ.h"
#include "modScriptsVrb.h"

namespace {

// The apostrophe is deliberate, as in cl'1 and Esq'1 further down: a password pasted unescaped
// into a single-quoted SQL literal would end it early, so these values check the quoting along the
// whole path.
const QString ADMIN = QStringLiteral("Adm'1");
// The text that closes each refusal of the simplified route; the state cases below expect it last,
// after whichever message gave the reason.
const QString SIN_SIMPLIFICADA = QStringLiteral("No es posible continuar con la opción simplificada.");

// A database name of this run (at most the 26 characters the page takes).
QString NombreUnico(const char *pPrefijo)
{
    // The process id keeps parallel runs apart and the counter keeps calls within one run apart.
    // For process 4321 a first call with "sim" gives "sim4321_1". Keep prefixes short: the page's
    // edit cuts longer text at 26 characters, and the comparisons with the full name would then
    // fail.
    static int n = 0;
    return QStringLiteral("%1%2_%3").arg(QLatin1String(pPrefijo)).arg(QCoreApplication::applicationPid()).arg(++n);
}

// Base of the wizard tests. A test opens the wizard, moves it by triggering its actions and checks
// the active page after each step, while FSink collects the messages that would otherwise need
// somebody to answer them. Settings and accesses live in the folder of FAccesos.
class NuevaBD : public CatalogosGlobales
{
protected:
    // Settings must be in place before a wizard is opened, so a test that needs other values calls
    // Ajusta or Estado first. FServidor is filled before the Firebird keys because both ServidorFb
    // and the password come from it.
    void SetUp() override
    {
        CatalogosGlobales::SetUp();
        FServidor = ServidorPrueba(QStringLiteral("firebird"));
        Ajusta(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), ADMIN);
        Ajusta(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), ADMIN);
        Ajusta(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_VRB), ADMIN);
        Ajusta(QString::fromLatin1(CLAVE_PREGUNTA_ADMIN_VRB), QStringLiteral("¿Sistema?"));
        Ajusta(QString::fromLatin1(CLAVE_RESPUESTA_ADMIN_VRB), QStringLiteral("QZ"));
        Ajusta(QString::fromLatin1(CLAVE_CORREO_ADMIN_VRB), QStringLiteral("a@example.com"));
        // The simplified route takes its server and its SYSDBA password from these two keys, which
        // is how it ends up on the private server rather than on a Firebird installed on the
        // machine.
        Ajusta(QStringLiteral("Firebird/ServidorLocal"), ServidorFb());
        Ajusta(QStringLiteral("Firebird/ContraseniaSYSDBA"), FServidor.password);
        // Nothing goes to the network for the suite's update.
        QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("Ok"));
        // State 4 is the installed and running service, so tests that don't care about the service
        // find the simplified route open.
        Estado(4);
    }
    void TearDown() override
    {
        // Deletes the timers of dialogs that never appeared, since they are children of this
        // object. Left alive, one could answer a dialog of a later test with references to locals
        // that are gone.
        delete FVigias;
        // The hooks are static and outlive the fixture, and a hook may capture a test's locals by
        // reference, so they are emptied even when the test stopped at a failed assertion.
        TfrmModLogInMetro::OnEstadoServicio = {};
        TfrmModLogInMetro::OnCreaModuloAsistente = {};
        // Names are listed when handed out, not when the database is created, so some files may
        // not exist; remove then just returns false, which is ignored.
        for (const QString &b : FBasesFb)
            QFile::remove(QDir(FServidor.datadir).filePath(b + QStringLiteral(".fdb")));
        CatalogosGlobales::TearDown();
    }
    void Ajusta(const QString &pustClave, const QString &pustValor)
    {
        // The QSettings object is a temporary: its destructor at the end of the statement writes
        // the value to the file, so whatever opens the file next finds it.
        QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat)
            .setValue(pustClave, pustValor);
    }
    static void Estado(int pintEstado)
    {
        // The answer is captured by value and both arguments are ignored, so any service asked
        // about gets the same state and the machine's real services play no part.
        TfrmModLogInMetro::OnEstadoServicio = [pintEstado](const QString &, const QString &) { return pintEstado; };
    }
    QString ServidorFb() const { return QStringLiteral("127.0.0.1/%1").arg(FServidor.port); }
    // A new Firebird database of the test, removed at its end.
    QString BaseFb(const char *pPrefijo)
    {
        // Registered before anything is created, so TearDown removes the file even if the test
        // fails halfway.
        FBasesFb << NombreUnico(pPrefijo);
        return FBasesFb.last();
    }

    static std::unique_ptr<TfrmModLogInMetro> Abre(TTipoPadre pFamilia, bool pbSoloCrear = false)
    {
        // With pbSoloCrear set, the tests below find the wizard on pagSelecPrograma; without it
        // ANuevaBD can start straight from the start page.
        return AbreAsistente(pFamilia, pbSoloCrear);
    }
    // From the start page to the creation choice.
    static void ANuevaBD(TfrmModLogInMetro &w)
    {
        // Must be called with the start page active. The ASSERT at the end leaves only this
        // helper, not the calling test, so after a failure the test's later checks may fail too;
        // read the first one.
        w.rdBtnBdNueva->setChecked(true);
        w.act_Siguiente->trigger();
        ASSERT_EQ(w.PaginaActiva(), w.pagCrearBase);
    }
    // The advanced or existing route up to the connection page of that engine.
    static void AConexion(TfrmModLogInMetro &w, QRadioButton *pCreacion, QRadioButton *pMotor)
    {
        // Expects the creation choice to be active, so ANuevaBD or the program page comes first.
        // Two steps follow: the kind of creation leads to the engine page, and the engine leads to
        // the connection data.
        pCreacion->setChecked(true);
        w.act_Siguiente->trigger();
        ASSERT_EQ(w.PaginaActiva(), w.pagTipoBase);
        pMotor->setChecked(true);
        w.act_Siguiente->trigger();
        ASSERT_EQ(w.PaginaActiva(), w.pagDatosConexion);
    }
    static void Conexion(TfrmModLogInMetro &w, const QString &pustServidor, const QString &pustUsuario,
                         const QString &pustClave, const QString &pustBase)
    {
        // All four fields are overwritten, empty values included, so nothing of an earlier
        // rejected attempt is carried into the next one.
        w.editServidor->setText(pustServidor);
        w.editUsuario->setText(pustUsuario);
        w.editContrasenia->setText(pustClave);
        w.editNombreBD->setText(pustBase);
    }
    // The start page state after a failed Finish.
    static void RevisaInicio(TfrmModLogInMetro &w)
    {
        // Beyond the page itself this checks that the wizard is usable again: Next and Cancel
        // enabled, progress bar and Finish hidden, and the new-database choice still marked, so
        // that a retry needs only Next.
        EXPECT_EQ(w.PaginaActiva(), w.pagInicio);
        EXPECT_TRUE(w.rdBtnBdNueva->isChecked());
        EXPECT_FALSE(w.btnAnterior->isVisible());
        EXPECT_FALSE(w.btnFinalizar->isVisible());
        EXPECT_FALSE(w.pgbUnMom->isVisible());
        EXPECT_TRUE(w.btnSiguiente->isVisible());
        EXPECT_TRUE(w.act_Siguiente->isEnabled());
        EXPECT_TRUE(w.act_Cancelar->isEnabled());
        EXPECT_TRUE(w.isVisible());
    }
    // Runs pHaz on the first modal dialog of that kind, inside its own event loop.
    template <class T>
    void AlAparecer(std::function<void(T &)> pHaz)
    {
        // Call this before the action that opens the dialog: a modal dialog keeps that action from
        // returning until it closes, so nothing written after the trigger could drive it. The
        // object is made on first use and owns the timers of all the watches.
        if (!FVigias)
            FVigias = new QObject;
        auto *t = new QTimer(FVigias);
        QObject::connect(t, &QTimer::timeout, t, [t, pHaz] {
            // Polls every 10 ms and acts only if the topmost modal widget is a T. Several watches
            // can therefore wait together, for example one for the wizard and one for the user
            // dialog, without taking each other's window.
            if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) {
                // Stopped before pHaz runs, because pHaz may enter another event loop in which the
                // timer would fire again. The deletion is deferred since this lambda belongs to
                // the timer's own connection and is still running.
                t->stop();
                t->deleteLater();
                pHaz(*d);
            }
        });
        t->start(10);
    }
    // The user dialog logs that user in.
    void EntraComo(const QString &pustUsuario, const QString &pustClave, int *pintVeces = nullptr)
    {
        // Everything is captured by copy, the counter as a pointer, so the counter must outlive
        // the watch. Each call serves one dialog; a second login needs a second call. A counter
        // that stays at zero shows that no user dialog appeared.
        AlAparecer<TfrmModLogInUsuarios>([=](TfrmModLogInUsuarios &d) {
            if (pintVeces)
                ++*pintVeces;
            d.editUsuario->setEditText(pustUsuario);
            d.editContrasenia->setText(pustClave);
            d.act_Aceptar->trigger();
        });
    }
    // The row of the store's list of that family with the access id.
    static QVariantList Acceso(TTipoPadre pFamilia, const char *pSufijo, int pintId)
    {
        TdatModDataQZ10C almacen;
        TQZDataSet *l = almacen.Lista(pFamilia);
        const QString s = QString::fromLatin1(pSufijo);
        // An unknown id gives an empty list. Tests that read one column use value(n), which then
        // returns an invalid QVariant, so a missing access shows up as a failed comparison and not
        // as an index out of range.
        if (!l || !l->Locate(QStringLiteral("ID_CONEXIONES_") + s, {pintId}))
            return {};
        QVariantList v;
        // This order fixes the positions the tests use: 0 provider, 1 server, 2 database, 3 user,
        // 4 password, 5 access name. For the suffix VRB the first column is
        // PROVEEDOR_BD_CONEXIONES_VRB.
        for (const char *c : {"PROVEEDOR_BD_", "SERVIDOR_BD_", "NOMBRE_BD_", "USUARIO_", "CONTRASENIA_", "ACCESO_"})
            v << l->Valor(QString::fromLatin1(c) + QStringLiteral("CONEXIONES_") + s);
        return v;
    }
    QSqlDatabase DbFb(const QString &pustBase)
    {
        // addDatabase replaces an existing connection of the same name, so each call takes a new
        // one.
        const QString nombre = NombreConexionUnico(QStringLiteral("nbdfb"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nombre);
        db.setDatabaseName(ServidorFb() + QLatin1Char(':') + pustBase + QStringLiteral(".fdb"));
        db.setUserName(FServidor.user);
        db.setPassword(FServidor.password);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. If
        // the opening fails, the caller's first query fails as well.
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        return db;
    }

    TAccesosPrueba FAccesos;
    TSinkMensajes FSink;
    TServidorPrueba FServidor;
    QStringList FBasesFb;
    // Null until the first AlAparecer, and owned by the fixture, which deletes it in TearDown.
    QObject *FVigias = nullptr;
};

TEST_F(NuevaBD, SimplifiedRouteMakesARequestsDatabaseEntersItAndConnectsItAgain)
{
    // Two wizards work on one database: the first creates it and logs in, the second adds it again
    // as an existing one. The counter veces runs through both parts and goes 1, 2, 3 with the
    // login, the cancelled dialog and the final login.
    const QString base = BaseFb("sim");
    auto w = Abre(fVrbQZ);
    ANuevaBD(*w);
    EXPECT_TRUE(w->rdBtnBasePred->isChecked());
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosConexion);
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Crear base de datos en el equipo local: ") + ServidorFb());
    // These three are hidden because their values come from the settings; only the database name
    // is left to the user.
    for (QWidget *campo : {w->editServidor, w->editUsuario, w->editContrasenia})
        EXPECT_FALSE(campo->isVisible()) << campo->objectName().toStdString();
    EXPECT_EQ(w->editNombreBD->maxLength(), 26);
    w->editNombreBD->setText(base);
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagUsuSolicitudes);

    // The first user: mismatched passwords are told before anything is missing.
    w->txtPasswordVrb->setText(QStringLiteral("a"));
    w->txtPasswordVrb1->setText(QStringLiteral("b"));
    // The user name is still empty here, yet only the mismatch is reported. The next attempt, with
    // equal passwords, gets past that check and stops at the missing data, which gives the two
    // messages in this order.
    w->act_Siguiente->trigger();
    w->txtPasswordVrb1->setText(QStringLiteral("a"));
    w->act_Siguiente->trigger();
    EXPECT_EQ(FSink.Contenidos(),
              (QStringList{QStringLiteral("Los textos de la contreseña no coinciden."),
                           QStringLiteral("Falta algún dato requerido. Verifique los campos marcados con el "
                                          "signo *.")}));
    EXPECT_EQ(w->PaginaActiva(), w->pagUsuSolicitudes);
    FSink.Limpia();
    w->txtUsuarioVrb->setText(QStringLiteral("Ana"));
    w->txtPasswordVrb->setText(QStringLiteral("cl'1"));
    w->txtPasswordVrb1->setText(QStringLiteral("cl'1"));
    QString titulo;
    AlAparecer<TfrmModAuxRecordContrasenia>([&](TfrmModAuxRecordContrasenia &d) {
        titulo = d.Titulo();
        d.txtPregunta->setText(QStringLiteral("¿Color?"));
        d.txtRespuesta->setText(QStringLiteral("Azul"));
        d.act_Aceptar->trigger();
    });
    w->act_RecContrasenia->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Recordar contraseña"));
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosAcceso);
    EXPECT_TRUE(w->btnFinalizar->isVisible());
    EXPECT_EQ(w->editNombreAcceso->text(), base);
    w->editNombreAcceso->setText(QStringLiteral("Solicitudes locales"));
    w->editDescAcceso->setText(QStringLiteral("Nueva"));

    int veces = 0;
    // Armed before Finish, since the user dialog opens inside that trigger and would otherwise
    // wait forever.
    EntraComo(QStringLiteral("Ana"), QStringLiteral("cl'1"), &veces);
    w->act_Finalizar->trigger();
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_EQ(veces, 1);
    EXPECT_FALSE(w->FCancelado);
    EXPECT_EQ(w->ustUsuario, QStringLiteral("Ana"));
    EXPECT_EQ(w->DatCnxBd.ustNombreBaseDatos, base);
    const int primera = w->intIDAccesoNvo;
    // The first value is the provider number: 2 goes with Firebird here, 5 with MariaDB and 1 with
    // Oracle in the later tests. The user and password are those of the server, not those of Ana,
    // who exists only inside the database.
    EXPECT_EQ(Acceso(fVrbQZ, "VRB", primera),
              (QVariantList{2, ServidorFb(), base, QStringLiteral("SYSDBA"), FServidor.password,
                            QStringLiteral("Solicitudes locales")}));
    {
        QSqlQuery q(DbFb(base));
        // The user typed on the wizard's page must be row 1 of the new database, with the
        // apostrophe and the accented question stored unchanged.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT NOMBRE_USUARIOS, CONTRASENIA_USUARIOS, PREGUNTA_USUARIOS, "
                                          "RESPUESTA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 1")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Ana"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("cl'1"));
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("¿Color?"));
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("Azul"));
    }
    // The first wizard is destroyed before the second one opens, so the second cannot lean on
    // anything the first still held.
    w.reset();

    // The same database as an existing one: its structure passes, the access is added and entered.
    auto otra = Abre(fVrbQZ);
    ANuevaBD(*otra);
    AConexion(*otra, otra->rdBtnBaseExist, otra->rdBtnFirebird);
    EXPECT_EQ(otra->Label5->text(), QStringLiteral("Datos para conectarse al servidor de Firebird"));
    EXPECT_EQ(otra->editUsuario->text(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(otra->editContrasenia->text(), FServidor.password);
    otra->editServidor->setText(ServidorFb());
    otra->editNombreBD->setText(base);
    otra->act_Siguiente->trigger();
    ASSERT_EQ(otra->PaginaActiva(), otra->pagDatosAcceso);
    // Named like the first access: the list tells them apart.
    otra->editNombreAcceso->setText(QStringLiteral("Solicitudes locales"));
    // The user dialog cancelled: the own list comes back with the new access in it.
    AlAparecer<TfrmModLogInUsuarios>([&](TfrmModLogInUsuarios &d) {
        ++veces;
        d.act_Cancelar->trigger();
    });
    otra->act_Finalizar->trigger();
    // Cancelling the login does not undo the access: Finish had already stored it, so the wizard
    // stays open on its list, where the new entry can be entered later.
    EXPECT_EQ(veces, 2);
    EXPECT_TRUE(otra->isVisible());
    EXPECT_EQ(otra->PaginaActiva(), otra->pagBdProduccion);
    EXPECT_EQ(otra->lblRegresar->text(), QStringLiteral("Más opciones"));
    EXPECT_FALSE(otra->btnFinalizar->isVisible());
    EXPECT_TRUE(otra->btnAnterior->isVisible());
    EXPECT_TRUE(otra->btnAgregaBD->isVisible());
    EXPECT_TRUE(otra->act_Cancelar->isEnabled());
    const int segunda = otra->intIDAccesoNvo;
    EXPECT_NE(segunda, primera);
    EXPECT_EQ(Acceso(fVrbQZ, "VRB", segunda).value(2), base);
    // A repeated name gets a number instead of being refused, and the older access keeps its own:
    // the second "Solicitudes locales" becomes "Solicitudes locales (2)".
    EXPECT_EQ(Acceso(fVrbQZ, "VRB", segunda).value(5), QStringLiteral("Solicitudes locales (2)"));
    EXPECT_EQ(Acceso(fVrbQZ, "VRB", primera).value(5), QStringLiteral("Solicitudes locales"));
    ASSERT_NE(otra->lstBdProduccion->BotonDeId(segunda), nullptr);
    EntraComo(QStringLiteral("Ana"), QStringLiteral("cl'1"), &veces);
    otra->lstBdProduccion->BotonDeId(segunda)->click();
    EXPECT_EQ(veces, 3);
    EXPECT_FALSE(otra->FCancelado);
    EXPECT_FALSE(otra->isVisible());
}

// One row of the state table: what the service check answers, whether the connection can work,
// which button is pressed and the messages expected. An empty message list also means that the
// wizard must move on to the connection page.
struct TCasoEstado
{
    int intEstado;
    // What false does depends on the state: with state 4 the password is wrong, with the others
    // the server's address points to a port where nothing answers.
    bool bolClaveBuena;
    int intRespuesta; // button of the question, -1 none
    QStringList mensajes; // instructions or texts, in order
};

class EstadosFirebird : public NuevaBD, public ::testing::WithParamInterface<TCasoEstado>
{
};

TEST_P(EstadosFirebird, TheSimplifiedChoiceGoesOnOrStaysWithTheDialogsTexts)
{
    const TCasoEstado &c = GetParam();
    // Replaces the state 4 left by SetUp. It has to come before Next, the step that makes the
    // wizard look at the service.
    Estado(c.intEstado);
    // One wrong password only: the server slows down repeated failed logins.
    if (!c.bolClaveBuena && c.intEstado == 4)
        Ajusta(QStringLiteral("Firebird/ContraseniaSYSDBA"), QStringLiteral("otra"));
    else if (!c.bolClaveBuena)
        Ajusta(QStringLiteral("Firebird/ServidorLocal"), QStringLiteral("127.0.0.1/1"));
    // The button is chosen beforehand because the question is asked and answered inside the
    // trigger below.
    if (c.intRespuesta >= 0)
        FSink.Pulsa(TMsgBtn(c.intRespuesta));
    auto w = Abre(fQZ);
    ANuevaBD(*w);
    w->act_Siguiente->trigger();
    QStringList textos;
    for (const TAdvMensaje &m : FSink.Mensajes())
        textos << (m.bolEsDialogo ? m.ustInstruccion : m.ustContenido);
    EXPECT_EQ(textos, c.mensajes);
    for (const TAdvMensaje &m : FSink.Mensajes())
        if (m.bolEsDialogo)
            EXPECT_EQ(m.ustTitulo, QStringLiteral("QZ versión 10"));
    EXPECT_EQ(w->PaginaActiva(), c.mensajes.isEmpty() ? w->pagDatosConexion : w->pagCrearBase);
    if (c.intEstado == 4 && !c.bolClaveBuena) {
        const TAdvMensaje &m = FSink.Mensajes().first();
        EXPECT_EQ(m.ustContenido, QStringLiteral("Le recomendamos utilizar la Opción Avanzada."));
        // Only the beginning is compared. The two spaces before the "o" are part of the expected
        // text, so tidying them here makes the check fail.
        EXPECT_TRUE(m.ustTextoExpandido.startsWith(
            QStringLiteral("El servidor de Firebird instalado en este equipo no fue instalado por el QZ  o")));
    }
    if (c.intEstado == 3)
        EXPECT_EQ(FSink.Mensajes().first().ustContenido,
                  QStringLiteral("Para utilizar la opción simplificada se requiere tener Firebird instalado y "
                                 "ejecutándose en este equipo. Contacte a su departamento de sistemas para obtener "
                                 "más información al respecto."));
}

// State 2, the undetermined one, appears twice because the connection decides it: if the local
// server answers, the route goes on without a message, and if not, the wizard offers to install as
// in state 1.
INSTANTIATE_TEST_SUITE_P(
    Estados, EstadosFirebird,
    ::testing::Values(
        TCasoEstado{1, true, btNo,
                    {QStringLiteral("QZ no pudo encontrar Firebird en este equipo. ¿Desea instalar la versión de "
                                    "Firebird incluida con el QZ?"),
                     SIN_SIMPLIFICADA}},
        // No installer named by the settings.
        TCasoEstado{1, true, btYes,
                    {QStringLiteral("QZ no pudo encontrar Firebird en este equipo. ¿Desea instalar la versión de "
                                    "Firebird incluida con el QZ?"),
                     QStringLiteral("No se encontró el instalador de firebird incluido con el QZ."), SIN_SIMPLIFICADA}},
        TCasoEstado{2, true, -1, {}},
        // Nothing answers at the local server's address.
        TCasoEstado{2, false, btNo,
                    {QStringLiteral("QZ no pudo determinar si Firebird está instalado en este equipo. ¿Desea instalar "
                                    "la versión de Firebird incluida con el QZ?"),
                     SIN_SIMPLIFICADA}},
        TCasoEstado{3, true, -1,
                    {QStringLiteral("QZ detectó que Firebird no se está ejecutando en este equipo."),
                     SIN_SIMPLIFICADA}},
        TCasoEstado{4, false, -1,
                    {QStringLiteral("QZ no pudo conectarse al servidor de Firebird en este equipo."),
                     SIN_SIMPLIFICADA}}));

TEST_F(NuevaBD, TheInstallerGetsThePasswordOnItsInputOnly)
{
    // A distinctive value, so that finding it in a message or among the arguments can only mean
    // that it leaked there.
    const QString clave = QStringLiteral("Instala-9'x");
    Ajusta(QStringLiteral("Firebird/ContraseniaSYSDBA"), clave);
    const QDir dir(FAccesos.Carpeta());
    {
        QFile script(dir.filePath(QStringLiteral("instala.sh")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ncat > '%1.tmp'\nprintf '%s\\n' \"$@\" > '%2'\nmv '%1.tmp' '%1'\n")
                         .arg(dir.filePath(QStringLiteral("entrada")), dir.filePath(QStringLiteral("argumentos")))
                         .toUtf8());
        // Without the execute bit the script could not be started. The end of the block then
        // closes the file, so its text is on disk before the wizard runs it.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Ajusta(QStringLiteral("Firebird/Instalador"), QStringLiteral("instala.sh /SILENT /SP-"));
    Estado(1);
    FSink.Pulsa(btYes);
    auto w = Abre(fQZ);
    ANuevaBD(*w);
    w->act_Siguiente->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagDatosConexion);
    // The question and then one more message, which names the settings key that holds the password
    // instead of showing the password.
    ASSERT_EQ(FSink.Mensajes().size(), 2);
    EXPECT_TRUE(FSink.Mensajes()[1].ustContenido.contains(
        QStringLiteral("Contraseña de Firebird: [Firebird] ContraseniaSYSDBA\r\n")));
    for (const TAdvMensaje &m : FSink.Mensajes())
        EXPECT_FALSE((m.ustInstruccion + m.ustContenido + m.ustTextoExpandido).contains(clave));
    QFile entrada(dir.filePath(QStringLiteral("entrada")));
    // The wizard moves on without waiting for the installer, so the file may appear later. The
    // wait is 500 rounds of 10 ms, about five seconds, and ends as soon as the file exists.
    for (int i = 0; i < 500 && !entrada.exists(); ++i)
        Espera(10);
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(entrada.readAll()), clave + u'\n');
    QFile argumentos(dir.filePath(QStringLiteral("argumentos")));
    ASSERT_TRUE(argumentos.open(QIODevice::ReadOnly));
    // Comparing the whole text proves that the two options arrived as separate arguments and that
    // nothing else, such as the password, was added.
    EXPECT_EQ(QString::fromUtf8(argumentos.readAll()), QStringLiteral("/SILENT\n/SP-\n"));
}

TEST_F(NuevaBD, AdvancedRouteOnMariaDBChecksTheFieldsTheNameAndTheStructure)
{
    const TServidorPrueba maria = ServidorPrueba(QStringLiteral("mariadb"));
    const QString servidor = QStringLiteral("%1:%2").arg(maria.host).arg(maria.port);
    TMariaTemporal existente(QStringLiteral("nbdx"));
    auto w = Abre(fQZ);
    ANuevaBD(*w);
    AConexion(*w, w->rdBtnBasePers, w->rdBtnMaria);
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Datos para conectarse al servidor de MariaDB"));
    EXPECT_EQ(w->editUsuario->text(), QStringLiteral("root"));
    EXPECT_TRUE(w->chkWebHosting->isVisible());

    // One bad field at a time: first a space in the server, then an empty user. The database name
    // is already taken in both attempts, but that is not what gets reported, because the name is
    // checked only at Finish.
    Conexion(*w, QStringLiteral("a b"), maria.user, maria.password, existente.Base());
    w->act_Siguiente->trigger();
    Conexion(*w, servidor, QString(), maria.password, existente.Base());
    w->act_Siguiente->trigger();
    EXPECT_EQ(FSink.Contenidos(),
              (QStringList{QStringLiteral("Solo puede utilizar letras, números o \"_\", \"\\\" y \"-\" para este "
                                          "campo."),
                           QStringLiteral("Debe introducir un usuario para avanzar.")}));
    EXPECT_EQ(w->PaginaActiva(), w->pagDatosConexion);
    FSink.Limpia();

    Conexion(*w, servidor, maria.user, maria.password, existente.Base());
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosAcceso);
    // Next accepted the taken name; Finish is the step that finds it and returns the wizard to the
    // start page.
    w->act_Finalizar->trigger();
    EXPECT_EQ(FSink.Contenidos(), QStringList{QStringLiteral("Ya existe una base de datos con el nombre \"%1\". "
                                                             "Ingrese otro nombre")
                                                  .arg(existente.Base())});
    RevisaInicio(*w);
    FSink.Limpia();

    // The same empty database as an existing one of the family: its structure fails.
    ANuevaBD(*w);
    AConexion(*w, w->rdBtnBaseExist, w->rdBtnMaria);
    EXPECT_FALSE(w->chkWebHosting->isVisible());
    Conexion(*w, servidor, maria.user, maria.password, existente.Base());
    w->act_Siguiente->trigger();
    w->act_Finalizar->trigger();
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_EQ(FSink.Mensajes()[0].Tipo, itError);
    RevisaInicio(*w);
    // Neither of the two failed attempts may leave an access behind, so the list still has the 3
    // rows that the refused-store test also expects.
    EXPECT_EQ(TdatModDataQZ10C().Lista(fQZ)->RecordCount(), 3);
}

TEST_F(NuevaBD, WebHostingOnlyAdjustsTheHostedDatabase)
{
    const TServidorPrueba maria = ServidorPrueba(QStringLiteral("mariadb"));
    TMariaTemporal alojada(QStringLiteral("nbdw"));
    {
        QSqlQuery q(alojada.Db());
        // The database is given a character set the wizard has to change and a row it has to keep.
        // Dropping and creating it again would also yield utf8 but would lose the 7, so the two
        // checks together show that it was adjusted in place.
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER DATABASE `%1` CHARACTER SET latin1").arg(alojada.Base())));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE PROPIA (ID INT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO PROPIA VALUES (7)")));
    }
    auto w = Abre(fAdmin, true);
    ASSERT_EQ(w->PaginaActiva(), w->pagSelecPrograma);
    w->rdBtnVrb->setChecked(true);
    w->act_Siguiente->trigger();
    AConexion(*w, w->rdBtnBasePers, w->rdBtnMaria);
    w->chkWebHosting->setChecked(true);
    Conexion(*w, QStringLiteral("%1:%2").arg(maria.host).arg(maria.port), maria.user, maria.password,
             alojada.Base());
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagUsuSolicitudes);
    // No reminder question is filled in this time and Next still goes through, so the question is
    // optional, unlike the user name.
    w->txtUsuarioVrb->setText(QStringLiteral("Luis"));
    w->txtPasswordVrb->setText(QStringLiteral("x"));
    w->txtPasswordVrb1->setText(QStringLiteral("x"));
    w->act_Siguiente->trigger();
    // No watch is armed for a user dialog: opened only to create, the wizard finishes without a
    // login. If it did ask for one, the test would hang here.
    w->act_Finalizar->trigger();
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_FALSE(w->FCancelado);
    // 2 goes with the program chosen through rdBtnVrb; the service test below gets 0 for an access
    // of the main family.
    EXPECT_EQ(w->intTipoBdCreada, 2);
    EXPECT_EQ(Acceso(fVrbQZ, "VRB", w->intIDAccesoNvo).value(2), alojada.Base());
    QSqlQuery q(alojada.Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE "
                                      "SCHEMA_NAME = '%1'")
                           .arg(alojada.Base())));
    ASSERT_TRUE(q.next());
    // Only the prefix is compared because servers name the set utf8, utf8mb3 or utf8mb4.
    EXPECT_TRUE(q.value(0).toString().startsWith(QStringLiteral("utf8"))) << q.value(0).toString().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID FROM PROPIA")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT NOMBRE_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Luis"));
}

TEST_F(NuevaBD, AgregarAccesoForTheServiceHandsBackTheNewMainAccess)
{
    const TServidorPrueba maria = ServidorPrueba(QStringLiteral("mariadb"));
    const QString servidor = QStringLiteral("%1:%2").arg(maria.host).arg(maria.port);
    // A hosted database, so that the test's server keeps no database of its own.
    TMariaTemporal alojada(QStringLiteral("nbda"));
    AsignaRutaAnfitrionPrueba(FAccesos.Programa());
    int usuarios = 0;
    // This watch is a trap: it only closes and counts a user dialog that should not appear, and
    // the count is expected to stay at 0.
    EntraComo(QString(), QString(), &usuarios);
    AlAparecer<TfrmModLogInMetro>([&](TfrmModLogInMetro &w) {
        // AgregarAcceso blocks until the wizard closes, so the steps have to be queued from the
        // watch. They run 60 ms later in the wizard's own event loop, after the watch's callback
        // has returned, and are dropped if the wizard is destroyed first.
        QTimer::singleShot(60, &w, [&] {
            w.act_Siguiente->trigger();
            AConexion(w, w.rdBtnBasePers, w.rdBtnMaria);
            w.chkWebHosting->setChecked(true);
            Conexion(w, servidor, maria.user, maria.password, alojada.Base());
            w.act_Siguiente->trigger();
            w.act_Finalizar->trigger();
        });
    });
    // A main login ticked "Iniciar siempre usando esta opción.": the family page still comes first.
    ASSERT_TRUE(TdatModDataQZ10C().ActualizaIniciaProd(true));
    qint32 id = 0;
    // Starts at a value that is not a valid result here, so the 0 expected afterwards proves that
    // the call wrote it.
    qint16 tipo = -5;
    QWidget forma;
    EXPECT_TRUE(AgregarAcceso(fActAut, 3, &forma, &id, &tipo));
    AsignaRutaAnfitrionPrueba(QString());
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_GT(id, 0);
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(usuarios, 0);
    EXPECT_EQ(Acceso(fQZ, "QZ", id),
              (QVariantList{5, servidor, alojada.Base(), maria.user, maria.password, alojada.Base()}));
}

TEST_F(NuevaBD, AStoreThatRefusesTheAccessLeavesNoDatabaseAndARetryWorks)
{
    const QString base = BaseFb("huer");
    const QString archivo = QDir(FServidor.datadir).filePath(base + QStringLiteral(".fdb"));
    auto w = Abre(fActAut, true);
    ASSERT_EQ(w->PaginaActiva(), w->pagSelecPrograma);
    w->act_Siguiente->trigger();
    // Shared by both attempts so that they take the same steps with the same name. It starts at
    // the creation choice, and its ASSERTs leave only the lambda.
    const auto hastaFinalizar = [&] {
        ASSERT_EQ(w->PaginaActiva(), w->pagCrearBase);
        w->rdBtnBasePred->setChecked(true);
        w->act_Siguiente->trigger();
        ASSERT_EQ(w->PaginaActiva(), w->pagDatosConexion);
        w->editNombreBD->setText(base);
        w->act_Siguiente->trigger();
        ASSERT_EQ(w->PaginaActiva(), w->pagDatosAcceso);
    };
    hastaFinalizar();
    // Returning false makes the store refuse the write; the Oracle test below uses the same hook
    // returning true to let it through. By the time of the refusal the database already exists,
    // which is the situation that needs undoing.
    TdatModDataQZ10C::FallaEscritura = [] { return false; };
    w->act_Finalizar->trigger();
    // Cleared right after Finish, since the retry needs a store that accepts and TearDown does not
    // reset this hook.
    TdatModDataQZ10C::FallaEscritura = {};
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_EQ(FSink.Contenidos(),
              QStringList{QStringLiteral("No fue posible agregar el acceso \"%1\" a la lista de accesos.\r\n\r\nSe "
                                         "eliminó la base de datos creada \"%1\".")
                              .arg(base)});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(TdatModDataQZ10C().Lista(fQZ)->RecordCount(), 3);
    FSink.Limpia();

    // Back on the start page with the new-database choice; the same name goes through now.
    ASSERT_EQ(w->PaginaActiva(), w->pagInicio);
    w->act_Siguiente->trigger();
    hastaFinalizar();
    w->act_Finalizar->trigger();
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_FALSE(w->FCancelado);
    // The retry under the same name is the second proof of the removal: a leftover database would
    // have stopped it as already existing.
    EXPECT_TRUE(QFile::exists(archivo));
    EXPECT_EQ(Acceso(fQZ, "QZ", w->intIDAccesoNvo).value(2), base);
}

// Qt takes a plain function pointer as message handler, which cannot capture anything, so the
// texts have to be gathered in a global. The test empties it before installing the handler.
QStringList gMensajesAnfitrion;
void ManejadorAnfitrion(QtMsgType, const QMessageLogContext &, const QString &pustTexto)
{
    gMensajesAnfitrion << pustTexto;
}

TEST_F(NuevaBD, TheDriversWarningsOfACreationNeverReachTheHost)
{
    const QString base = BaseFb("avis");
    AsignaRutaAnfitrionPrueba(FAccesos.Programa());
    AlAparecer<TfrmModLogInMetro>([&](TfrmModLogInMetro &w) {
        QTimer::singleShot(60, &w, [&] {
            w.act_Siguiente->trigger();
            w.rdBtnBasePred->setChecked(true);
            w.act_Siguiente->trigger();
            w.editNombreBD->setText(base);
            w.act_Siguiente->trigger();
            // Sent while the wizard is open and before the creation starts: the host's own
            // warnings must keep arriving during the call, so silencing everything would fail this
            // test.
            qWarning("aviso del anfitrión");
            w.act_Finalizar->trigger();
        });
    });
    gMensajesAnfitrion.clear();
    const QtMessageHandler previo = qInstallMessageHandler(ManejadorAnfitrion);
    qint32 id = 0;
    qint16 tipo = -1;
    QWidget forma;
    const bool agregado = AgregarAcceso(fActAut, 3, &forma, &id, &tipo);
    qWarning("después de la llamada");
    // Putting the old handler back also returns the one in force, which must still be the host's.
    // This shows that the call restored whatever it replaced.
    const QtMessageHandler durante = qInstallMessageHandler(previo);
    AsignaRutaAnfitrionPrueba(QString());
    EXPECT_TRUE(agregado) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_EQ(durante, &ManejadorAnfitrion);
    EXPECT_EQ(Acceso(fQZ, "QZ", id).value(2), base);
    EXPECT_TRUE(gMensajesAnfitrion.contains(QStringLiteral("aviso del anfitrión")));
    EXPECT_TRUE(gMensajesAnfitrion.contains(QStringLiteral("después de la llamada")));
    for (const QString &m : gMensajesAnfitrion)
        EXPECT_FALSE(m.contains(QStringLiteral("numRowsAffected"))) << m.toStdString();
}

TEST_F(NuevaBD, NewOracleDatabaseTakesTheSchemaPasswordAsText)
{
    TfrmModDatos *temp = nullptr;
    // Set before the wizard is opened, because it runs when the wizard creates its module and
    // switches the connections to recording before any statement can go to an Oracle server.
    TfrmModLogInMetro::OnCreaModuloAsistente = [&](TdatModDatosAsistenteCrearBD &a) {
        temp = a.dtmmodDatosSvrAsistente->frmModDatosTemp;
        temp->ActivaGrabacion();
        // The text is a pattern, so the dollar sign is escaped; unescaped it would stand for the
        // end of the text and the query on v$system_parameter would not match.
        temp->GuionValor(QStringLiteral("v\\$system_parameter"), QStringLiteral("19"));
        a.AlCrearConexion = [](TfrmModDatos &m) {
            m.ActivaGrabacion();
            m.GuionFilas(QStringLiteral("CVE_BD"), {QStringLiteral("VALOR")}, {{QStringLiteral("1")}});
        };
    };
    // What the server module recorded, read while the access is stored.
    QStringList grabados;
    TdatModDataQZ10C::FallaEscritura = [&] {
        if (temp)
            grabados = temp->TextosGrabados();
        // True lets the access be stored; the hook is used here only for its moment, when the
        // statements have been recorded.
        return true;
    };
    auto w = Abre(fActAut, true);
    w->act_Siguiente->trigger();
    AConexion(*w, w->rdBtnBasePers, w->rdBtnOracle);
    EXPECT_EQ(w->lblServidor->text(), QStringLiteral("SID del servicio:"));
    EXPECT_EQ(w->editUsuario->text(), QStringLiteral("system"));
    EXPECT_TRUE(w->editContraseniaEsquema->isVisible());
    Conexion(*w, QStringLiteral("orcl"), QStringLiteral("system"), QStringLiteral("adm"), QStringLiteral("qzora"));
    w->editContraseniaEsquema->setText(QStringLiteral("Esq'1"));
    w->editContraseniaEsquema2->setText(QStringLiteral("Esq'2"));
    w->act_Siguiente->trigger();
    EXPECT_EQ(w->PaginaActiva(), w->pagDatosConexion);
    EXPECT_EQ(FSink.Contenidos(), QStringList{QStringLiteral("Los textos de la contreseña no coinciden.")});
    FSink.Limpia();
    w->editContraseniaEsquema2->setText(QStringLiteral("Esq'1"));
    w->act_Siguiente->trigger();
    ASSERT_EQ(w->PaginaActiva(), w->pagDatosAcceso);
    w->act_Finalizar->trigger();
    TdatModDataQZ10C::FallaEscritura = {};
    EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'|').toStdString();
    EXPECT_FALSE(w->FCancelado);
    // Inside double quotes the apostrophe needs no doubling, so the password must appear exactly
    // as typed.
    EXPECT_TRUE(grabados.contains(QStringLiteral("CREATE USER qzora IDENTIFIED BY \"Esq'1\" Default Tablespace "
                                                 "TS_qzora")))
        << grabados.join(u'\n').toStdString();
    // The access keeps the schema's user and password, qzora and Esq'1, not the system account
    // that was only needed to create them.
    EXPECT_EQ(Acceso(fQZ, "QZ", w->intIDAccesoNvo),
              (QVariantList{1, QStringLiteral("orcl"), QStringLiteral("qzora"), QStringLiteral("qzora"),
                            QStringLiteral("Esq'1"), QStringLiteral("qzora")}));
}

TEST_F(NuevaBD, ExistingOracleDatabaseTakesItsNameAsUserAndFirstPassword)
{
    auto w = Abre(fQZ);
    ANuevaBD(*w);
    AConexion(*w, w->rdBtnBaseExist, w->rdBtnOracle);
    EXPECT_FALSE(w->editUsuario->isVisible());
    EXPECT_FALSE(w->editContraseniaEsquema->isVisible());
    EXPECT_TRUE(w->editContrasenia->isVisible());
    w->editNombreBD->setFocus();
    // Real key events and not setText: a line edit emits textEdited only for what a user types, so
    // this also covers a copy tied to that signal.
    QTest::keyClicks(w->editNombreBD, QStringLiteral("qz9"));
    EXPECT_EQ(w->editContrasenia->text(), QStringLiteral("qz9"));
    // The password stays editable.
    w->editContrasenia->setText(QStringLiteral("otra"));
    // Needed besides the line above, because setText changes even a read-only field and would
    // prove nothing about what the user can do.
    EXPECT_FALSE(w->editContrasenia->isReadOnly());
}

TEST(EstadoServicio, ReadsWhatSystemctlShows)
{
    // Each case pairs the text with the state number used throughout this suite: 1 not installed,
    // 2 undetermined, 3 installed but not running, 4 running. In the first case not-found
    // outweighs the inactive line, and the last one swaps the two lines to show that their order
    // does not matter.
    struct
    {
        const char *salida;
        int estado;
    } casos[] = {{"LoadState=not-found\nActiveState=inactive\n", 1},
                 {"", 2},
                 {"LoadState=loaded\nActiveState=failed\n", 3},
                 {"ActiveState=active\nLoadState=loaded\n", 4}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.salida);
        EXPECT_EQ(TfrmModLogInMetro::EstadoDeSystemctl(c.salida), c.estado);
    }
}
} // namespace
