// Entering an access from the login window on databases made by the
// new-database scripts (embedded Firebird and MariaDB), with users added: the
// user dialog, the password reminder, the store marks, the session lock and the
// configuration the exports fill.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <map>
#include "AccesosPrueba.h"
#include "Garvinol.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZSettings.h"
#include "TfrmModAuxRecordContrasenia.h"
#include "TfrmModLogInMetro.h"
#include "TfrmModLogInUsuarios.h"
#include "TfrmModRecordarPass.h"
#include "catalogos_fixture.h"
#include "datModDataQZ10C.h"
#include "modActualizaAplicacion.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrLogIN.h"
#include "modFiltrosSP3.h"
#include "modImplementaGarvinol.h"
#include "modMsgActObligatoria.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsKEB.h"
#include "modScriptsQZ.h"
#include "modScriptsVrb.h"

namespace {

// The quote and the capital Ñ are deliberate: the quote would break SQL or settings text built
// without escaping, and the login cases also try "adm'1ñ" to show that case counts, even outside
// ASCII. SetUp stores this value as the administrator password of the three families.
const QString CLAVE_ADMIN = QStringLiteral("Adm'1Ñ");
// This name and the address below are what SetUp reports as the local computer. Tests that need a
// second computer use OTRA-PC instead.
const QString EQUIPO = QStringLiteral("PC-PRUEBA");
const QString IP = QStringLiteral("10.0.0.7");
// An unknown user and a wrong password must both give this one text, so the message does not tell
// which of the two failed.
const QString INCORRECTOS = QStringLiteral("Usuario o contraseña incorrectos.");
// What no list, field or label may show.
const QStringList SECRETOS = {CLAVE_ADMIN, QStringLiteral("clave-ana"), QStringLiteral("clave-luis"),
                              QStringLiteral("resp-ana"), QStringLiteral("clave-bruno")};

// A new database of a family made by its script: Firebird copies of one template
// per family, or built on MariaDB with an account of its own.
class TBase
{
public:
    // The script runs first with the account of the temporary server, and only then is the access
    // switched to its own account. The Firebird branch never runs the script here, it copies the
    // family's template.
    TBase(TTipoPadre pFamilia, bool pbolMaria) : FFamilia(pFamilia)
    {
        if (pbolMaria) {
            FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("ingreso"));
            acceso.AsignaDe(*FMaria);
            Llena(acceso);
            // The access has its own account, so that a test can take it away.
            acceso.usuario = QStringLiteral("acc_") + FMaria->Base().right(12);
            // The text is k'1\x, with a quote and a backslash to exercise escaping. CreaCuenta
            // repeats it by hand as an SQL literal, where the quote and the backslash are each
            // doubled, so both places must change together.
            acceso.clave = QStringLiteral("k'1\\x");
            CreaCuenta();
        } else {
            FFb = std::make_unique<TFbTemporal>();
            // QFile::copy does not overwrite, so a file already standing at the temporary path has
            // to go first.
            QFile::remove(FFb->Ruta());
            if (!QFile::copy(Plantilla(pFamilia), FFb->Ruta()))
                throw EQZError(QStringLiteral("No se copió la base."));
            acceso.AsignaDe(*FFb);
        }
    }
    // Accounts belong to the server and not to the database, so dropping the database would leave
    // them behind. The body runs before the members are destroyed, so FMaria can still give the
    // connection used for the drop.
    ~TBase()
    {
        if (FMaria)
            QuitaCuenta();
    }
    bool Maria() const { return FMaria != nullptr; }
    // Runs on the connection of FMaria and not on the account it creates, so it also works after
    // QuitaCuenta. IF NOT EXISTS lets a test call it again when the account is still there.
    void CreaCuenta()
    {
        // MariaDB keeps user@host pairs as separate accounts, and a local connection can match a
        // localhost entry before the wildcard one. Both are created here, and QuitaCuenta must
        // drop both or the access could still connect.
        for (const char *equipo : {"%", "localhost"}) {
            Ejecuta(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'%2' IDENTIFIED BY 'k''1\\\\x'")
                        .arg(acceso.usuario, QLatin1String(equipo)));
            Ejecuta(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%3'")
                        .arg(FMaria->Base(), acceso.usuario, QLatin1String(equipo)));
        }
    }
    void QuitaCuenta()
    {
        for (const char *equipo : {"%", "localhost"})
            Ejecuta(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(acceso.usuario, QLatin1String(equipo)));
    }
    QSqlDatabase Db() { return FFb ? FFb->Db() : FMaria->Db(); }
    // A failing statement throws with its SQL and the driver's text, so a broken preparation stops
    // the test instead of showing up later as a wrong login result. The connection is left as it
    // is; callers close it with Suelta before the login starts.
    void Ejecuta(const QString &pustSQL)
    {
        QSqlQuery q(Db());
        if (!q.exec(pustSQL))
            throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    }
    // A value read on a connection of its own, after the test's one is closed.
    QVariant Valor(const QString &pustSQL)
    {
        // Closing first makes the query start on a new connection, so it sees what the login has
        // committed and not an older view of the data.
        Suelta();
        QSqlQuery q(Db());
        // Only the first column of the first row is used. A query without rows throws like a
        // failed one, while a NULL comes back as a null QVariant, which toInt reads as 0.
        if (!q.exec(pustSQL) || !q.next())
            throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
        // The value is taken out before the connection closes, because the query cannot be read
        // after that.
        const QVariant v = q.value(0);
        Suelta();
        return v;
    }
    // The false keeps QSqlDatabase::database from opening the connection just to close it. Handles
    // with the same name share one connection, so this closes it for the other copies too.
    void Suelta() { QSqlDatabase::database(Db().connectionName(), false).close(); }

    // Adds an ordinary user, neither administrator nor in session. The values go into the
    // statement unescaped, so they must not contain a quote. The first arg fills %1 with the id,
    // and the second call fills %2 to %5 in one pass.
    void UsuarioQZ(int pintId, const QString &pustNombre, const QString &pustClave, const QString &pustPregunta,
                   const QString &pustRespuesta)
    {
        Ejecuta(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_TIPOS_USUARIO, NOMBRE_USUARIOS, "
                               "CONTRASENA_USUARIOS, ES_USUARIO_ADMIN, PREGUNTA_USUARIOS, RESPUESTA_USUARIOS, "
                               "SESION_ACTIVA) VALUES (%1, 2, '%2', '%3', 0, '%4', '%5', 0)")
                    .arg(pintId)
                    .arg(pustNombre, pustClave, pustPregunta, pustRespuesta));
        Suelta();
    }

    // What the login under test receives to connect. On MariaDB it differs from the account that
    // Db() uses, which is why a test can read and change the data after this account is gone.
    TAccesoPrueba acceso;

private:
    // Static, with the family as a parameter, because Plantilla calls it when there is no TBase to
    // take the family from. It gets the script for the engine, connects, and runs it; a failure in
    // any of the three throws.
    static void Llena(const TAccesoPrueba &a, TTipoPadre pFamilia)
    {
        TListaScript script;
        QString error;
        if (!ObtieneScriptNuevaBD(pFamilia, a.motor, QStringLiteral("planta"), true, script, false, error))
            throw EQZError(error);
        TfrmModDatos m;
        if (!m.AbreConx(a.servidor, a.base, a.usuario, a.clave, a.motor, error))
            throw EQZError(error);
        if (!EjecutaScriptNuevaBD(m, script, pFamilia, FiltrosSP3()))
            throw EQZError(QStringLiteral("El script de la base nueva falló."));
    }
    void Llena(const TAccesoPrueba &a) { Llena(a, FFamilia); }
    // Builds the template on the first request for a family and returns the stored path
    // afterwards, so the slow script runs once per family in a test run. The directory is static
    // and lasts until the process ends, as later tests copy from it.
    static QString Plantilla(TTipoPadre pFamilia)
    {
        static QTemporaryDir dir;
        static std::map<int, QString> plantillas;
        auto it = plantillas.find(pFamilia);
        if (it != plantillas.end())
            return it->second;
        const QString ruta = dir.filePath(QStringLiteral("plantilla%1.fdb").arg(int(pFamilia)));
        {
            // The copy has to be made inside this block, because the temporary database is gone
            // when it ends. The map entry is written last, so a build that throws leaves no path
            // to a missing template.
            TFbTemporal fb;
            TAccesoPrueba a;
            a.AsignaDe(fb);
            Llena(a, pFamilia);
            if (!QFile::copy(fb.Ruta(), ruta))
                throw EQZError(QStringLiteral("No se copió la plantilla."));
        }
        return plantillas[pFamilia] = ruta;
    }

    TTipoPadre FFamilia;
    // Exactly one of these two is set, by the constructor; Db() and Maria() choose by which one it
    // is.
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
};

// What the user dialog saw and how it ended.
struct TDialogo
{
    // Counts over the whole test and is not reset between entries, so 0 proves that the login
    // ended before any dialog. The other fields keep the values of the latest dialog.
    int intVeces = 0;
    bool bolAceptado = false;
    int intAlto = 0;
    // Whether the new-entry notice panel was visible when the dialog was shown, before any answer.
    bool bolAviso = false;
};

// Gives each test a store of accesses, a collector of messages and an answering user dialog, so
// that a whole login runs without a person. The hooks it sets are static, hence shared by all
// windows of the process.
class Ingreso : public CatalogosGlobales
{
protected:
    void SetUp() override
    {
        CatalogosGlobales::SetUp();
        const QString ini = QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZInstalacion.ini"));
        {
            // QSettings writes its pending values when it is destroyed, so the block makes sure
            // the file is complete before TQZInstalacion is pointed at it.
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), CLAVE_ADMIN);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), CLAVE_ADMIN);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_VRB), CLAVE_ADMIN);
            s.setValue(QString::fromLatin1(CLAVE_PREGUNTA_ADMIN_VRB), QStringLiteral("¿Sistema?"));
            s.setValue(QString::fromLatin1(CLAVE_RESPUESTA_ADMIN_VRB), QStringLiteral("QZ"));
            s.setValue(QString::fromLatin1(CLAVE_CORREO_ADMIN_VRB), QStringLiteral("a@example.com"));
        }
        TQZInstalacion::AsignaRutaArchivo(ini);
        // The temporary object is destroyed at the end of the statement, which writes the file.
        // The exports test expects this value to come back as hosting being true.
        QSettings(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("Ok"));
        Equipo(EQUIPO, IP);
    }
    // The hooks are static and their lambdas hold the fixture or locals of a test, so they must be
    // emptied before those objects disappear. Otherwise a later login would call into destroyed
    // data.
    void TearDown() override
    {
        TfrmModLogInMetro::OnMuestraLogInUsuarios = {};
        TfrmModLogInUsuarios::AsignaMuestraRecordarPass({});
        TdtmModDatosSvrLogIN::AsignaEquipoLocal({});
        CatalogosGlobales::TearDown();
    }
    static void Equipo(const QString &pustEquipo, const QString &pustIP)
    {
        // The strings are captured by value, so the hook stays valid after the caller's arguments
        // are gone. Calling Equipo again halfway through a test is how the same process plays a
        // second computer.
        TdtmModDatosSvrLogIN::AsignaEquipoLocal([pustEquipo, pustIP](QString &e, QString &i) {
            e = pustEquipo;
            i = pustIP;
        });
    }

    // An access of the family to that database in the store.
    int Acceso(TTipoPadre pFamilia, const TBase &pBase, const QString &pustNombre)
    {
        const TAccesoPrueba &a = pBase.acceso;
        // Returns the id under which the store keeps the access; the tests use it to find the
        // button in the list and the row in the store. Two calls for one database give two
        // separate accesses.
        return TdatModDataQZ10C().AgregaDatosAccesoCDS(pFamilia, a.motor, QString(), pustNombre, a.servidor, a.base,
                                                       a.usuario, a.clave, false);
    }

    // The user dialog answers with that user and password; pDespues runs after OK.
    void Responde(const QString &pustUsuario, const QString &pustClave,
                  std::function<void(TfrmModLogInUsuarios &)> pDespues = {})
    {
        // Stands in for the modal run of the dialog: everything happens inside this call, and the
        // login goes on when it returns. It stays set for later entries until Responde is called
        // again.
        TfrmModLogInMetro::OnMuestraLogInUsuarios = [this, pustUsuario, pustClave,
                                                     pDespues](TfrmModLogInUsuarios &d) {
            // The dialog must be shown before it is measured, because isVisible is false for a
            // panel whose window is hidden.
            d.show();
            ++FDialogo.intVeces;
            FDialogo.intAlto = d.height();
            FDialogo.bolAviso = d.pnlIngNuevo->isVisible();
            d.editUsuario->setEditText(pustUsuario);
            d.editContrasenia->setText(pustClave);
            // When pDespues is given, OK is not triggered here. The callback decides how the
            // dialog ends, so it has to trigger OK, Cancel or a key itself.
            if (pDespues)
                pDespues(d);
            else
                d.act_Aceptar->trigger();
            // Read after the answer, since only then has OK or Cancel settled it.
            FDialogo.bolAceptado = !d.Cancelado();
            d.hide();
        };
    }

    // The whole entry as a click would start it.
    bool Entra(TfrmModLogInMetro &w, int pintId, const TBase &pBase, const QString &pustNombre,
               QDate pFecha = QDate::currentDate())
    {
        // Skips the window's list and passes the access data directly to IngresaAcceso, with the
        // day turned into a TDateTime. The name is passed separately because messages quote it.
        const TAccesoPrueba &a = pBase.acceso;
        return w.IngresaAcceso(pintId, a.motor, pustNombre, a.servidor, a.base, a.usuario, a.clave,
                               QDateATDateTime(pFecha));
    }

    QVariant Almacen(TTipoPadre pFamilia, int pintId, const QString &pustCampo)
    {
        // A new data module is opened on each call, so the value comes from the store as it is now
        // and not from a list loaded before the login.
        TdatModDataQZ10C d;
        d.AbreConx();
        TQZDataSet *l = d.Lista(pFamilia);
        const QString ustId = pFamilia == fQZ ? QStringLiteral("ID_CONEXIONES_QZ") : QStringLiteral("ID_CONEXIONES_KEB");
        // An id that is not in the list gives an invalid QVariant, which toInt reads as 0. A check
        // for 0 therefore does not prove that the row exists.
        if (!l || !l->Locate(ustId, {pintId}))
            return {};
        return l->Valor(pustCampo);
    }

    // The latest message, or an empty text when there is none. Messages stay until FSink.Limpia,
    // so a test expecting silence after an earlier message must clear them first.
    QString Ultimo() const { return FSink.Mensajes().isEmpty() ? QString() : FSink.Mensajes().last().ustContenido; }

    TAccesosPrueba FAccesos;
    TSinkMensajes FSink;
    TDialogo FDialogo;
};

// The parameter chooses the engine: true is MariaDB, false is Firebird.
class IngresoMotor : public Ingreso, public ::testing::WithParamInterface<bool>
{
};

// ---- the road of one login ----

TEST_P(IngresoMotor, ClickDialogAndMarksOfTheStore)
{
    TBase base(fQZ, GetParam());
    base.UsuarioQZ(11, QStringLiteral("Ana"), QStringLiteral("clave-ana"), QStringLiteral("¿Color?"),
                   QStringLiteral("resp-ana"));
    // Both accesses lead to the same database, so any difference between them afterwards comes
    // from the store's marks and not from the data.
    const int primero = Acceso(fQZ, base, QStringLiteral("A primera"));
    const int segundo = Acceso(fQZ, base, QStringLiteral("B segunda"));
    Responde(QStringLiteral("Ana"), QStringLiteral("clave-ana"));

    const QDate fecha = QDate::currentDate().addDays(3);
    // One second of margin on each side allows for a stored time without milliseconds. An entry at
    // 10:00:00.700 kept as 10:00:00 would otherwise fall before a start taken at 10:00:00.500.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    // The two entries run in this order so that the second has to take the active mark away from
    // the first.
    for (int id : {primero, segundo}) {
        TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
        w.FPaginaInicial = w.pagInicio;
        w.show();
        Espera(40);
        w.rdBtnBDPropias->setChecked(true);
        // Ticked only in the second round, and the store is expected to hold it as NoMostrarIni =
        // 1 at the end.
        w.chkSiempreBDPropias->setChecked(id == segundo);
        w.act_Siguiente->trigger();
        QToolButton *boton = w.lstBdProduccion->BotonDeId(id);
        // Has to be an ASSERT, because the next line uses the pointer.
        ASSERT_NE(boton, nullptr);
        // The date belongs to the row of this button and must be set before the click, which runs
        // the whole login at once. Three days ahead cannot be confused with today.
        boton->parentWidget()->findChild<QDateEdit *>(QStringLiteral("dtFechaTrabajo"))->setDate(fecha);
        boton->click();
        EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'\n').toStdString();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.FCancelado);
        EXPECT_EQ(w.ustUsuario, QStringLiteral("Ana"));
        EXPECT_EQ(w.intIDUsuario, 11);
        EXPECT_EQ(w.FdtFechaTrabajoFin, QDateATDateTime(fecha));
        EXPECT_EQ(w.DatCnxBd.ustNombreBaseDatos, base.acceso.base);
        EXPECT_EQ(w.DatCnxBd.intProveBaseDatos, base.acceso.motor);
    }
    const QDateTime despues = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(FDialogo.intVeces, 2);
    // Only the access entered last may be active: the first one loses its mark, and the store's
    // own first access has none either.
    EXPECT_EQ(Almacen(fQZ, primero, QStringLiteral("ACTIVA")).toInt(), 0);
    EXPECT_EQ(Almacen(fQZ, segundo, QStringLiteral("ACTIVA")).toInt(), 1);
    EXPECT_EQ(Almacen(fQZ, FAccesos.IdPrimerQZ(), QStringLiteral("ACTIVA")).toInt(), 0);
    const QDateTime ingreso = Almacen(fQZ, segundo, QStringLiteral("FECHA_CREA_CONEXIONES_QZ")).toDateTime();
    EXPECT_TRUE(ingreso >= antes && ingreso <= despues) << ingreso.toString(Qt::ISODate).toStdString();
    TdatModDataQZ10C d;
    d.AbreConx();
    d.QZ10C()->First();
    EXPECT_EQ(d.QZ10C()->Valor(QStringLiteral("NoMostrarIni")).toInt(), 1);
    // The login also leaves its trace in the database: the user's row names the computer that
    // entered.
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT NOM_EQUIPO_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 11")).toString(),
              EQUIPO);
}

// Turns the parameter into a readable suffix, so the tests are listed as Firebird and MariaDB
// instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Motores, IngresoMotor, ::testing::Values(false, true),
                         [](const auto &i) { return std::string(i.param ? "MariaDB" : "Firebird"); });

// Every text a person could read in a window or dialog.
QStringList Textos(QWidget *pRaiz)
{
    // Searches all levels below the root, hidden widgets included. It takes text() and not
    // displayText(), so a masked field gives its real content and a password behind dots is found
    // too.
    QStringList t;
    for (QLabel *l : pRaiz->findChildren<QLabel *>())
        t << l->text();
    for (QLineEdit *e : pRaiz->findChildren<QLineEdit *>())
        t << e->text();
    for (QPlainTextEdit *e : pRaiz->findChildren<QPlainTextEdit *>())
        t << e->toPlainText();
    for (QComboBox *c : pRaiz->findChildren<QComboBox *>())
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
    return t;
}

void SinSecretos(const QStringList &pTextos)
{
    // Looks for each secret inside each text, so one embedded in a longer sentence also fails. The
    // comparison is case-sensitive.
    for (const QString &texto : pTextos)
        for (const QString &secreto : SECRETOS)
            EXPECT_FALSE(texto.contains(secreto)) << texto.toStdString();
}

// ---- the user dialog ----

TEST_F(Ingreso, UserDialogCases)
{
    TBase base(fQZ, false);
    base.UsuarioQZ(11, QStringLiteral("Ana"), QStringLiteral("clave-ana"), QStringLiteral("¿Color?"),
                   QStringLiteral("resp-ana"));
    base.UsuarioQZ(12, QStringLiteral("Luis"), QStringLiteral("clave-luis"), QStringLiteral("   "), QString());
    const int id = Acceso(fQZ, base, QStringLiteral("Planta"));
    // The cases show that the user name is trimmed and its case ignored, while the password must
    // match exactly: "ANA" enters as 11, but "Clave-ana" and " clave-ana" are refused. A name of
    // blanks only counts as empty and gets its own message.
    struct
    {
        const char *usuario, *clave;
        int idEsperado; // 0: refused
        const char *mensaje;
    } casos[] = {
        {"  AdminQZ ", "Adm'1Ñ", 1, ""},
        {"AdminQZ", "adm'1ñ", 0, "Usuario o contraseña incorrectos."},
        {"ANA", "clave-ana", 11, ""},
        {"ana", "Clave-ana", 0, "Usuario o contraseña incorrectos."},
        {"Ana", " clave-ana", 0, "Usuario o contraseña incorrectos."},
        {"nadie", "clave-ana", 0, "Usuario o contraseña incorrectos."},
        {"   ", "clave-ana", 0, "Debe introducir un usuario y contraseña para continuar."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        // Without this, a successful case would still see the refusal of the case before it, as
        // Ultimo has to be empty there.
        FSink.Limpia();
        Responde(QString::fromUtf8(c.usuario), QString::fromUtf8(c.clave));
        TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
        EXPECT_EQ(Entra(w, id, base, QStringLiteral("Planta")), c.idEsperado != 0);
        EXPECT_EQ(Ultimo(), QString::fromUtf8(c.mensaje));
        if (c.idEsperado) {
            EXPECT_EQ(w.intIDUsuario, c.idEsperado);
        }
        // 254 is the height without the notice panel; the requests test expects 390 with it, 136
        // more.
        EXPECT_EQ(FDialogo.intAlto, 254);
        EXPECT_FALSE(FDialogo.bolAviso);
    }
    // The administrator takes no session; Ana's is this computer's.
    EXPECT_NE(base.Valor(QStringLiteral("SELECT SESION_ACTIVA FROM USUARIOS WHERE ID_USUARIOS = 1")).toInt(), 1);
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT SESION_ACTIVA FROM USUARIOS WHERE ID_USUARIOS = 11")).toInt(), 1);

    // The same user from a second computer.
    Equipo(QStringLiteral("OTRA-PC"), QStringLiteral("10.0.0.9"));
    // Ana's session from the table above is still open under PC-PRUEBA, and the login now reports
    // OTRA-PC, so even the right password must be refused. The message names the computer that
    // holds the session and not the one asking.
    FSink.Limpia();
    Responde(QStringLiteral("Ana"), QStringLiteral("clave-ana"));
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Planta")));
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    EXPECT_EQ(FSink.Mensajes()[0].Tipo, itWarning);
    EXPECT_TRUE(Ultimo().startsWith(QStringLiteral(
        "Acceso denegado\r\n\r\nEl usuario Ana tiene activa una sesión en la base de datos Planta desde el equipo "
        "PC-PRUEBA con dirección IP: 10.0.0.7.\r\n\r\n")));
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("Diríjase al equipo que tiene la dirección IP: 10.0.0.7 y desde")));

    // Keys: Enter runs OK outside the user field, Escape cancels.
    FSink.Limpia();
    // Both fields are empty, so each OK that really runs adds one message. The count is thus the
    // measure of whether Enter triggered it.
    Responde(QString(), QString(), [&](TfrmModLogInUsuarios &d) {
        d.editContrasenia->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(d.editContrasenia, &enter);
        EXPECT_EQ(FSink.Mensajes().size(), 1);
        d.editUsuario->setFocus();
        QKeyEvent enter2(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Sent to the inner line edit, which is the widget that receives the keys in an editable
        // combo box. The count stays at 1, so Enter here does not accept the dialog.
        QCoreApplication::sendEvent(d.editUsuario->lineEdit(), &enter2);
        EXPECT_EQ(FSink.Mensajes().size(), 1);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(d.editContrasenia, &escape);
        EXPECT_TRUE(d.Cancelado());
    });
    TfrmModLogInMetro w2(nullptr, fQZ, nullptr, false);
    EXPECT_FALSE(Entra(w2, id, base, QStringLiteral("Planta")));
    EXPECT_EQ(Ultimo(), QStringLiteral("Debe introducir un usuario y contraseña para continuar."));
}

TEST_F(Ingreso, NoPasswordOrAnswerReachesTheClientAndTheReminderSetsANewOne)
{
    TBase base(fQZ, false);
    // The stored answer ends in a blank and the accepted one below starts with a blank, so blanks
    // at the ends are ignored on both sides. The attempt with "Resp-ana" shows that case still
    // counts.
    base.UsuarioQZ(11, QStringLiteral("Ana"), QStringLiteral("clave-ana"), QStringLiteral("¿Color?"),
                   QStringLiteral("resp-ana "));
    // A question made only of blanks must be treated like a missing one.
    base.UsuarioQZ(12, QStringLiteral("Luis"), QStringLiteral("clave-luis"), QStringLiteral("   "), QString());
    const int id = Acceso(fQZ, base, QStringLiteral("Planta"));
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    int intRecordar = 0;
    // Runs nested inside the answer of the user dialog, once for each reminder opened. The lambda
    // holds locals by reference, so they must outlive the logins that follow.
    TfrmModLogInUsuarios::AsignaMuestraRecordarPass([&](TfrmModRecordarPass &r) {
        r.show();
        ++intRecordar;
        SinSecretos(Textos(&r));
        // Without a question there is nothing to answer, so verifying has to stay disabled and the
        // reminder ends here for Luis.
        if (r.FintIdUsuario == 12) {
            EXPECT_EQ(r.memPregunta->toPlainText(),
                      QStringLiteral("No se estableció una pregunta para recordar la contraseña."));
            EXPECT_FALSE(r.act_Verifica_Resp->isEnabled());
            r.hide();
            return;
        }
        EXPECT_EQ(r.memPregunta->toPlainText(), QStringLiteral("¿Color?"));
        r.txtRespuesta->setText(QStringLiteral("Resp-ana"));
        r.act_Verifica_Resp->trigger();
        EXPECT_EQ(Ultimo(), QStringLiteral("La respuesta es incorrecta"));
        EXPECT_FALSE(r.lytNuevaContrasenia->isVisible());
        r.txtRespuesta->setText(QStringLiteral(" resp-ana"));
        r.act_Verifica_Resp->trigger();
        EXPECT_TRUE(r.lytNuevaContrasenia->isVisible());
        EXPECT_FALSE(r.act_Verifica_Resp->isEnabled());
        // Eleven characters, one over the limit of 10. The database is read right after the
        // refusal to prove that the old password was left alone and not cut short and stored.
        const QString larga = QStringLiteral("12345678901");
        r.txtNuevaContrasenia->setText(larga);
        r.txtConfirmaContrasenia->setText(larga);
        r.act_Cambia_Pass->trigger();
        EXPECT_EQ(Ultimo(), QStringLiteral("La contraseña no puede tener más de 10 caracteres."));
        EXPECT_EQ(base.Valor(QStringLiteral("SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 11"))
                      .toString(),
                  QStringLiteral("clave-ana"));
        // The quote checks that the new password reaches the database unchanged, whatever
        // statement stores it.
        r.txtNuevaContrasenia->setText(QStringLiteral("nueva'1"));
        r.txtConfirmaContrasenia->setText(QStringLiteral("nueva'1"));
        r.act_Cambia_Pass->trigger();
        EXPECT_EQ(Ultimo(), QStringLiteral("La contraseña se cambió correctamente."));
        EXPECT_FALSE(r.isVisible());
    });
    Responde(QString(), QString(), [&](TfrmModLogInUsuarios &d) {
        SinSecretos(Textos(&d) + Textos(&w) + w.stlContrasenias + w.stlRespuestas + QStringList{w.ustPassADMINQZ});
        // Two empty entries, as many as the users added: the lists keep their positions but carry
        // no password or answer.
        EXPECT_EQ(w.stlContrasenias, QStringList(2, QString()));
        EXPECT_EQ(w.stlRespuestas, QStringList(2, QString()));
        EXPECT_TRUE(w.ustPassADMINQZ.isEmpty());
        // An unknown user must give a message and no reminder, which is why intRecordar ends at 2
        // after three clicks.
        d.editUsuario->setEditText(QStringLiteral("nadie"));
        d.lblRecordarContraseniaClick();
        EXPECT_EQ(Ultimo(), QStringLiteral("Usuario no válido"));
        d.editUsuario->setEditText(QStringLiteral("luis"));
        d.lblRecordarContraseniaClick();
        d.editUsuario->setEditText(QStringLiteral("Ana"));
        d.lblRecordarContraseniaClick();
        // The dialog is cancelled after the change, so the login fails while the new password
        // stays stored. The reminder saves by itself and does not wait for OK.
        d.act_Cancelar->trigger();
    });
    EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Planta")));
    EXPECT_EQ(intRecordar, 2);
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 11")).toString(),
              QStringLiteral("nueva'1"));
    FSink.Limpia();
    // The same window is used again: the old password has to fail and the new one enter, so the
    // check cannot rest on a value read before the change.
    Responde(QStringLiteral("Ana"), QStringLiteral("clave-ana"));
    EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Planta")));
    EXPECT_EQ(Ultimo(), INCORRECTOS);
    Responde(QStringLiteral("Ana"), QStringLiteral("nueva'1"));
    EXPECT_TRUE(Entra(w, id, base, QStringLiteral("Planta")));
    EXPECT_EQ(w.intIDUsuario, 11);
}

TEST_F(Ingreso, InventoryUserOfARemovedWarehouse)
{
    TBase base(fKEB, false);
    // The warehouse row stays in the table but is marked inactive, and Bruno is assigned to it.
    base.Ejecuta(QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, ALMACEN_ACTIVO) VALUES (7, 0)"));
    base.Ejecuta(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_TIPOS_USUARIO, NOMBRE_USUARIOS, "
                                "CONTRASENIA_USUARIOS, ES_USUARIO_ADMIN, SESION_ACTIVA, GUARDAR_CONF, "
                                "ID_CAT_ALMACENES) VALUES (31, 2, 'Bruno', 'clave-bruno', 0, 0, 1, 7)"));
    base.Suelta();
    const int id = Acceso(fKEB, base, QStringLiteral("Almacén"));
    Responde(QStringLiteral("bruno"), QStringLiteral("clave-bruno"));
    TfrmModLogInMetro w(nullptr, fKEB, nullptr, false);
    EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Almacén")));
    // The message quotes the name as typed, "bruno", and not as stored, "Bruno".
    EXPECT_EQ(Ultimo(), QStringLiteral("El usuario bruno se encuentra asignado a un almacén dado de baja (eliminado)."
                                       "\r\nDesde el administrador de bases y usuarios asigne un almacén activo al "
                                       "usuario para poder ingresar al sistema"));
    // The inactive warehouse stops only the user assigned to it; the administrator still enters
    // the same database, and the reported name loses its leading blank.
    Responde(QStringLiteral(" AdminQZ"), CLAVE_ADMIN);
    EXPECT_TRUE(Entra(w, id, base, QStringLiteral("Almacén")));
    EXPECT_EQ(w.intIDUsuario, 1);
    EXPECT_EQ(w.ustUsuario, QStringLiteral("AdminQZ"));
}

TEST_F(Ingreso, RequestsNoticeAndNotShowingItAgain)
{
    TBase base(fVrbQZ, false);
    // The users made by the script are removed so that Sol is the only one. The loop then adds one
    // row per language with the same id 5, which must still come out as a single user.
    base.Ejecuta(QStringLiteral("DELETE FROM USUARIOS"));
    for (int idioma = 1; idioma <= 3; ++idioma)
        base.Ejecuta(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_IDIOMAS, NOMBRE_USUARIOS, "
                                    "CONTRASENIA_USUARIOS, ES_ADMINISTRADOR) VALUES (5, %1, 'Sol', 'clave-sol', 1)")
                         .arg(idioma));
    // No language in the condition, so the notice is switched on in the rows of all languages at
    // once.
    base.Ejecuta(QStringLiteral("UPDATE OPCIONES_CONF SET VALOR_OPCIONES_CONF = '1' WHERE CVE_OPCIONES_CONF = "
                                "'MOST_BD_NVA'"));
    base.Suelta();
    const int id = TdatModDataQZ10C().AgregaDatosAccesoCDS(fVrbQZ, base.acceso.motor, QString(),
                                                           QStringLiteral("Solicitudes"), base.acceso.servidor,
                                                           base.acceso.base, base.acceso.usuario, base.acceso.clave,
                                                           false);
    Responde(QStringLiteral("Sol"), QStringLiteral("clave-sol"), [](TfrmModLogInUsuarios &d) {
        // The tick has to be set before OK, because accepting is what stores it.
        d.chkNoMostrar->setChecked(true);
        d.act_Aceptar->trigger();
    });
    TfrmModLogInMetro w(nullptr, fVrbQZ, nullptr, false);
    EXPECT_TRUE(Entra(w, id, base, QStringLiteral("Solicitudes"))) << Ultimo().toStdString();
    EXPECT_EQ(FDialogo.intAlto, 390);
    EXPECT_TRUE(FDialogo.bolAviso);
    EXPECT_EQ(w.intIDUsuario, 5);
    // Reads the row of language 2 to show that the choice is not kept for the first language
    // alone. The trim makes padding blanks in the column harmless.
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT VALOR_OPCIONES_CONF FROM OPCIONES_CONF WHERE CVE_OPCIONES_CONF = "
                                        "'MOST_BD_NVA' AND ID_SIS_IDIOMAS = 2"))
                  .toString()
                  .trimmed(),
              QStringLiteral("0"));
}

TEST_F(Ingreso, ReminderDataDialogMasksWithinTheColumns)
{
    TfrmModAuxRecordContrasenia d;
    d.show();
    EXPECT_EQ(d.txtPregunta->maxLength(), 50);
    EXPECT_EQ(d.txtRespuesta->maxLength(), 50);
    EXPECT_EQ(d.txtRespuesta->echoMode(), QLineEdit::Password);
    d.chkMostrar->setChecked(true);
    EXPECT_EQ(d.txtRespuesta->echoMode(), QLineEdit::Normal);
    d.chkMostrar->setChecked(false);
    EXPECT_EQ(d.txtRespuesta->echoMode(), QLineEdit::Password);
}

// ---- the checks before the dialog ----

TEST_F(Ingreso, WorkingDateNotBeforeTheDatabasesReference)
{
    TBase base(fQZ, false);
    base.UsuarioQZ(11, QStringLiteral("Ana"), QStringLiteral("clave-ana"), QString(), QString());
    // This creation time is the reference. It is at 08:00, yet 10 March is accepted below as a
    // working date, so days are compared and not hours; 9 March is refused.
    base.Ejecuta(QStringLiteral("INSERT INTO OT_MASTER (ID_OT_MASTER, FC_CREADA) VALUES (1, '2026-03-10 08:00:00')"));
    base.Suelta();
    const int id = Acceso(fQZ, base, QStringLiteral("Planta"));
    Responde(QStringLiteral("Ana"), QStringLiteral("clave-ana"));
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Planta"), QDate(2026, 3, 9)));
    // The expected date is written with the same short local format, so the test does not depend
    // on the machine's regional settings.
    EXPECT_EQ(Ultimo(), QStringLiteral("La fecha de trabajo no puede ser menor a %1.")
                            .arg(QLocale().toString(QDate(2026, 3, 10), QLocale::ShortFormat)));
    // The date is checked before the user is asked for anything.
    EXPECT_EQ(FDialogo.intVeces, 0);
    EXPECT_TRUE(Entra(w, id, base, QStringLiteral("Planta"), QDate(2026, 3, 10)));
    EXPECT_EQ(w.FdtFechaTrabajoFin, QDateATDateTime(QDate(2026, 3, 10)));
}

TEST_F(Ingreso, WithoutOrdinaryUsersTheDefaultUserOrNone)
{
    TBase base(fQZ, false);
    const int id = Acceso(fQZ, base, QStringLiteral("Planta"));
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    // No dialog is expected in this test. The answer is set only so that an unexpected one would
    // be counted in FDialogo.
    Responde(QString(), QString());
    EXPECT_TRUE(Entra(w, id, base, QStringLiteral("Planta")));
    // With only the script's own users, the login enters as user 2 without asking.
    EXPECT_EQ(w.ustUsuario, QStringLiteral("(ninguno registrado)"));
    EXPECT_EQ(w.intIDUsuario, 2);
    EXPECT_EQ(FDialogo.intVeces, 0);
    EXPECT_TRUE(FSink.Mensajes().isEmpty());

    // Entering without a dialog does not skip the session lock: user 2, held by another computer,
    // is refused like a named user.
    base.Ejecuta(QStringLiteral("UPDATE USUARIOS SET SESION_ACTIVA = 1, NOM_EQUIPO_USUARIOS = 'OTRA-PC', "
                                "IP_EQUIPO_USUARIOS = '10.0.0.9' WHERE ID_USUARIOS = 2"));
    base.Suelta();
    EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Planta")));
    EXPECT_TRUE(Ultimo().startsWith(QStringLiteral(
        "Acceso denegado\r\n\r\nEl usuario (ninguno registrado) tiene activa una sesión en la base de datos Planta "
        "desde el equipo OTRA-PC con dirección IP: 10.0.0.9.")));

    // The administrator's row is not touched, so the refusal shows that it does not count as a
    // user to enter with by default.
    base.Ejecuta(QStringLiteral("DELETE FROM USUARIOS WHERE ID_USUARIOS = 2"));
    base.Suelta();
    EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Planta")));
    EXPECT_EQ(Ultimo(), QStringLiteral("No existe ningún usuario para acceder a la base de datos."));
    EXPECT_EQ(FDialogo.intVeces, 0);
}

TEST_F(Ingreso, DatabaseNewerThanTheBuildWritesNothing)
{
    TBase base(fQZ, false);
    base.UsuarioQZ(11, QStringLiteral("Ana"), QStringLiteral("clave-ana"), QString(), QString());
    // With this value the database counts as newer than the program, and the login has to end at
    // the mandatory update form.
    base.Ejecuta(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 18 WHERE ID_SIS_TABLA_FOLIOS = 90"));
    base.Suelta();
    const int id = Acceso(fQZ, base, QStringLiteral("Planta"));
    // A copy of the whole store file. Comparing bytes at the end also catches a write to a field
    // that no other check reads.
    const QByteArray almacen = FAccesos.BytesAlmacen();
    int intFormas = 0;
    // The counter is a local held by reference and TearDown does not clear this hook, so the test
    // empties it itself right after the entry.
    TdmModActualizaAplicacion::AsignaMuestraActObligatoria([&](TfrmModMsgActObligatoria &) { ++intFormas; });
    Responde(QStringLiteral("Ana"), QStringLiteral("clave-ana"));
    TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
    w.show();
    EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Planta")));
    TdmModActualizaAplicacion::AsignaMuestraActObligatoria({});
    EXPECT_EQ(intFormas, 1);
    EXPECT_EQ(FDialogo.intVeces, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(FAccesos.BytesAlmacen(), almacen);
    EXPECT_EQ(base.Valor(QStringLiteral("SELECT SESION_ACTIVA FROM USUARIOS WHERE ID_USUARIOS = 11")).toInt(), 0);
}

// ---- the connection proof ----

TEST_F(Ingreso, FailingConnectionProofEndsOnlyThisComputersSession)
{
    // MariaDB is needed because the test takes the access's account away in the middle of a login
    // while still reading the data through the server's account.
    TBase base(fQZ, true);
    base.UsuarioQZ(11, QStringLiteral("Ana"), QStringLiteral("clave-ana"), QString(), QString());
    const int id = Acceso(fQZ, base, QStringLiteral("Planta"));
    // The order matters. The first round ends with the session closed, so Ana can enter again; the
    // second leaves it open under OTRA-PC, which would make a following login be refused before
    // the proof.
    for (bool otroEquipo : {false, true}) {
        SCOPED_TRACE(otroEquipo);
        FSink.Limpia();
        // The round before dropped the account, and without it the login would not even reach the
        // dialog.
        base.CreaCuenta();
        const QByteArray almacen = FAccesos.BytesAlmacen();
        Responde(QStringLiteral("Ana"), QStringLiteral("clave-ana"), [&](TfrmModLogInUsuarios &d) {
            // Accepting takes the session at once, before the connection proof. This is what the
            // login has to undo when the proof fails.
            d.act_Aceptar->trigger();
            EXPECT_EQ(base.Valor(QStringLiteral("SELECT SESION_ACTIVA FROM USUARIOS WHERE ID_USUARIOS = 11")).toInt(),
                      1);
            // Pretends that another computer took the session between OK and the proof, so the
            // clean-up must leave it alone.
            if (otroEquipo)
                base.Ejecuta(QStringLiteral("UPDATE USUARIOS SET NOM_EQUIPO_USUARIOS = 'OTRA-PC' WHERE ID_USUARIOS = 11"));
            // From here on a new connection with the access's data fails, while base still reads
            // through its own.
            base.QuitaCuenta();
        });
        TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
        EXPECT_FALSE(Entra(w, id, base, QStringLiteral("Planta")));
        EXPECT_TRUE(FDialogo.bolAceptado);
        EXPECT_EQ(Ultimo(), QStringLiteral("No se ha podido realizar la conexión a la base de datos."));
        EXPECT_EQ(FAccesos.BytesAlmacen(), almacen);
        // Expected 0 when the session was this computer's and 1 when it had passed to the other
        // one.
        EXPECT_EQ(base.Valor(QStringLiteral("SELECT SESION_ACTIVA FROM USUARIOS WHERE ID_USUARIOS = 11")).toInt(),
                  otroEquipo ? 1 : 0);
    }
}

// ---- the exports ----

// Enters the access with that id from the own list of the wizard an export shows.
void EntraAlMostrarse(int pintId, QDate pFecha)
{
    // Must be called before the export, which blocks in a modal window until the login ends. The
    // timer keeps firing inside that window's event loop, every 10 ms, until it finds the login
    // window active.
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, pintId, pFecha] {
        auto *w = qobject_cast<TfrmModLogInMetro *>(QApplication::activeModalWidget());
        if (!w)
            return;
        // Stopped before anything else, so that the list is clicked only once.
        t->stop();
        t->deleteLater();
        // The window gets 50 ms to finish showing itself. With w as the context, the call is
        // dropped if the window is destroyed in the meantime.
        QTimer::singleShot(50, w, [w, pintId, pFecha] {
            w->rdBtnBDPropias->setChecked(true);
            w->act_Siguiente->trigger();
            if (QToolButton *b = w->lstBdProduccion->BotonDeId(pintId)) {
                b->parentWidget()->findChild<QDateEdit *>(QStringLiteral("dtFechaTrabajo"))->setDate(pFecha);
                b->click();
            } else {
                // If the access is not listed, cancelling lets the export return and the test
                // fail, instead of leaving it blocked in the window.
                w->act_Cancelar->trigger();
            }
        });
    });
    t->start(10);
}

TEST_F(Ingreso, LogInExportsHandBackTheLoginAndFillTheConfiguration)
{
    TBase qz(fQZ, false);
    qz.UsuarioQZ(11, QStringLiteral("Ana"), QStringLiteral("clave-ana"), QString(), QString());
    TBase keb(fKEB, false);
    // The costing type is set to 2 so that the configuration filled later can be traced back to
    // this database.
    keb.Ejecuta(QStringLiteral("UPDATE OPCIONES_CONF SET VALOR_OPCIONES_CONF = '2' WHERE GRUPO_OPCIONES_CONF = "
                               "'GENERAL' AND CVE_OPCIONES_CONF = 'TIPO_COSTEO'"));
    keb.Suelta();
    const int idQZ = Acceso(fQZ, qz, QStringLiteral("Planta"));
    const int idKEB = Acceso(fKEB, keb, QStringLiteral("Almacén"));
    AsignaRutaAnfitrionPrueba(FAccesos.Programa());
    // The exports make their own catalogues.
    CatalogosGlobales::TearDown();
    // Both configurations start from their defaults, so what they hold afterwards comes from the
    // exports.
    gDatConfQZ10 = TDatConf();
    gDatConfKeb3 = TDatConf();
    const QDate fecha(2026, 4, 2);

    Responde(QStringLiteral("Ana"), QStringLiteral("clave-ana"));
    TDatConxBD datos;
    // The host's own description has to survive, as the login fills in the access data but must
    // not replace the whole structure.
    datos.ustDescripcion = QStringLiteral("del anfitrión");
    QString usuario, r[6];
    qint32 idUsuario = 0;
    TDateTime dtFecha = 0;
    bool hosting = false;
    EntraAlMostrarse(idQZ, fecha);
    EXPECT_TRUE(LogInQZ(&datos, &usuario, &idUsuario, &dtFecha, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &hosting,
                        QString(), false, 0, 0, 0, 0, 0, false, nullptr))
        << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_EQ(usuario, QStringLiteral("Ana"));
    EXPECT_EQ(idUsuario, 11);
    EXPECT_EQ(dtFecha, QDateATDateTime(fecha));
    EXPECT_TRUE(hosting);
    EXPECT_EQ(datos.ustNombreAcceso, QStringLiteral("Planta"));
    EXPECT_EQ(datos.ustNombreBaseDatos, qz.acceso.base);
    EXPECT_EQ(datos.ustDescripcion, QStringLiteral("del anfitrión"));
    EXPECT_EQ(gDatConfQZ10.dtFechaSistema, QDateATDateTime(fecha));
    EXPECT_EQ(gDatConfQZ10.ustNombreUsuario, QStringLiteral("Ana"));
    EXPECT_EQ(gDatConfQZ10.intIdUsuario, 11);
    EXPECT_EQ(gDatConfQZ10.datosCnxActiva.ustNombreBaseDatos, qz.acceso.base);
    EXPECT_FALSE(gDatConfQZ10.ustIdiomaActivo.isEmpty());
    EXPECT_EQ(gDatConfQZ10.ustIdiomaActivo, gDatConfLogIn.ustIdiomaActivo);
    // Entering one family fills only its own configuration; the other must still equal the
    // default.
    EXPECT_EQ(gDatConfKeb3, TDatConf());

    Responde(QStringLiteral("AdminQZ"), CLAVE_ADMIN);
    EntraAlMostrarse(idKEB, fecha);
    EXPECT_TRUE(LogInKEB(&datos, &usuario, &idUsuario, &dtFecha, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &hosting,
                         QString(), false, 0, 0, 0, 0, 0, false, nullptr))
        << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_EQ(gDatConfKeb3.intTipoCosteo, 2);
    EXPECT_EQ(gDatConfKeb3.dtFechaSistema, QDateATDateTime(fecha));
    // The login was made as AdminQZ, yet the configuration gets the default user 2 in place of the
    // administrator.
    EXPECT_EQ(gDatConfKeb3.ustNombreUsuario, QStringLiteral("(ninguno registrado)"));
    EXPECT_EQ(gDatConfKeb3.intIdUsuario, 2);
    EXPECT_EQ(gDatConfKeb3.datosCnxActiva.ustNombreAcceso, QStringLiteral("Almacén"));
    EXPECT_EQ(gDatConfKeb3.ustIdiomaActivo, gDatConfLogIn.ustIdiomaActivo);
    // Clears the host path, which is global and would otherwise reach the tests that follow.
    AsignaRutaAnfitrionPrueba(QString());
    CatalogosGlobales::SetUp();
}
} // namespace
