/*
 * Provides what tests need around the code they exercise: canned answers to dialogs, disposable
 * Firebird and MariaDB databases, a temporary settings file, lowered file privileges and query
 * helpers. Most classes take hold of something in the constructor and give it back in the
 * destructor, so the scope of the object is the span of its effect. The database classes share one
 * path: a unique connection name, Abre on the first Db() call, and Cierra before the database goes
 * away. Server accounts come from state files in the folder named by QZ_STATE_DIR.
 */
#include "QZPruebas.h"
#include <QFileInfo>
#include <QCoreApplication>
#include "FBCliente.h"
#include "QZError.h"
#include "QZSettings.h"
#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDriver>
#include <ibase.h>
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include "FBAyudas.h"

TSinkMensajes::TSinkMensajes()
{
    // The function keeps a pointer to this object, which is why the class cannot be copied. The
    // message is stored before it is answered, so it shows in Mensajes even when Contesta throws.
    AsignaSinkMensajes([this](const TAdvMensaje &m) {
        FMensajes.append(m);
        return Contesta(m);
    });
}

int TSinkMensajes::Contesta(const TAdvMensaje &m)
{
    // Queued answers are used in the order they were given, one for each message. Once they run
    // out, the focused button answers.
    if (FRespuestas.isEmpty())
        return IdBotonEnfocado(m);
    const TRespuesta r = FRespuestas.takeFirst();
    // A direct answer is not checked against the buttons. It is shifted by the message's starting
    // counter: Responde(2) with intContadorInicial 1 returns 3.
    if (!r.bolPulsacion)
        return r.intValor + m.intContadorInicial;
    // The caption must match exactly. The second custom button has index 1 and returns
    // ID_PRIMER_BOTON_PERS + 1.
    if (!r.ustCaption.isEmpty()) {
        const int i = m.BotonesPers.indexOf(r.ustCaption);
        if (i < 0)
            throw EQZError(QStringLiteral("El mensaje no tiene el botón \"%1\".").arg(r.ustCaption));
        return ID_PRIMER_BOTON_PERS + i;
    }
    bool mostrado = false;
    // A press counts only if the message contains the button that yields the queued code. A code
    // that none of these six yields is refused too.
    for (TMsgBtn b : {btYes, btNo, btOK, btCancel, btRetry, btClose})
        if (m.Botones.Contiene(b) && ResultadoBoton(b) == r.intValor)
            mostrado = true;
    if (!mostrado)
        throw EQZError(QStringLiteral("El mensaje no muestra el botón %1.").arg(r.intValor));
    return r.intValor;
}

// Hands over an empty function so that the one pointing to this object is not called after its
// end. A sink installed earlier is not put back.
TSinkMensajes::~TSinkMensajes() { AsignaSinkMensajes({}); }

QStringList TSinkMensajes::Contenidos() const
{
    QStringList r;
    for (const TAdvMensaje &m : FMensajes)
        r << m.ustContenido;
    return r;
}

// Reads "key=value" lines; lines without = and unknown keys are passed over. Fields with no line
// keep their defaults.
TServidorPrueba ServidorPrueba(const QString &pustNombre)
{
    const QString dir = qEnvironmentVariable("QZ_STATE_DIR");
    QFile f(QDir(dir).filePath(pustNombre + QStringLiteral(".env")));
    // The folder is tested first because an empty path means the current directory to QDir, where
    // a file of that name could be picked up by chance.
    if (dir.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw EQZError(QStringLiteral("El servidor de pruebas %1 no está iniciado (%2).").arg(pustNombre, f.fileName()));
    TServidorPrueba s;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        // Cuts at the first =, so a value such as a password may contain more of them. Blanks
        // around the value are trimmed.
        const int eq = linea.indexOf('=');
        if (eq < 0)
            continue;
        const QString k = QString::fromUtf8(linea.left(eq));
        const QString v = QString::fromUtf8(linea.mid(eq + 1)).trimmed();
        if (k == QLatin1String("host")) s.host = v;
        else if (k == QLatin1String("port")) s.port = v.toInt();
        else if (k == QLatin1String("user")) s.user = v;
        else if (k == QLatin1String("password")) s.password = v;
        else if (k == QLatin1String("datadir")) s.datadir = v;
        else if (k == QLatin1String("socket")) s.socket = v;
        else if (k == QLatin1String("log")) s.log = v;
        else if (k == QLatin1String("ca")) s.ca = v;
    }
    // A missing port and one that is not a number both end as 0 and are refused here. No other
    // field is checked.
    if (s.port <= 0)
        throw EQZError(QStringLiteral("Estado incompleto del servidor de pruebas %1.").arg(pustNombre));
    return s;
}

// QFile::copy does not overwrite, so the result is false if either target already exists. When the
// second copy fails, the first stays in place.
bool CopiaGarvinol(const QString &pustBiblioteca, const QString &pustCarpeta)
{
    const QDir origen = QFileInfo(pustBiblioteca).absoluteDir();
    const QDir destino(pustCarpeta);
    return QFile::copy(pustBiblioteca, destino.filePath(QStringLiteral("libGarvinol.so"))) &&
           QFile::copy(origen.filePath(QStringLiteral("libRombat.so")), destino.filePath(QStringLiteral("libRombat.so")));
}

QString NombreConexionUnico(const QString &pustPrefijo)
{
    // One counter serves all prefixes, for instance fbtmp_0 and then maria_1. Names are unique
    // within the process only. Relaxed order is enough, since nothing but the number itself is
    // shared.
    static QAtomicInt contador;
    return QStringLiteral("%1_%2").arg(pustPrefijo).arg(contador.fetchAndAddRelaxed(1));
}

namespace {
QSqlDatabase Abre(const QString &pustDriver, const QString &pustConexion, const QString &pustHost, int pintPuerto,
                  const QString &pustBase, const QString &pustUsuario, const QString &pustContrasenia)
{
    // A connection already registered is reused, and if open it is returned as it is, with the
    // other arguments ignored. After a failed open the name stays registered, so a later call
    // tries again and Cierra can remove it.
    QSqlDatabase db = QSqlDatabase::contains(pustConexion) ? QSqlDatabase::database(pustConexion, false)
                                                           : QSqlDatabase::addDatabase(pustDriver, pustConexion);
    if (db.isOpen())
        return db;
    db.setHostName(pustHost);
    if (pintPuerto > 0)
        db.setPort(pintPuerto);
    db.setDatabaseName(pustBase);
    db.setUserName(pustUsuario);
    db.setPassword(pustContrasenia);
    if (!db.open())
        throw EQZError(QStringLiteral("No se abrió %1: %2").arg(pustBase, db.lastError().text()));
    return db;
}

void Cierra(const QString &pustConexion)
{
    // Nothing is registered when Db() was never called. Callers must have let go of their own
    // handles and queries by now, because removing the connection makes them unusable.
    if (!QSqlDatabase::contains(pustConexion))
        return;
    QSqlDatabase::database(pustConexion, false).close();
    QSqlDatabase::removeDatabase(pustConexion);
}
} // namespace

// FDir is declared before FustRuta, so the folder exists when the path is composed. The database
// is created here, but the Qt connection waits for Db().
TFbTemporal::TFbTemporal(const QString &pustArchivo)
    : FustRuta(FDir.filePath(pustArchivo)), FustConexion(NombreConexionUnico(QStringLiteral("fbtmp")))
{
    if (!FDir.isValid())
        throw EQZError(QStringLiteral("No se creó la carpeta temporal."));
    QString error;
    if (!TFBClienteBD::CreaBaseDatos(FustRuta, QStringLiteral("SYSDBA"), {}, 8192, QStringLiteral("UTF8"), error))
        throw EQZError(error);
}

// The body runs before the members are destroyed, so the connection is closed before FDir deletes
// the folder.
TFbTemporal::~TFbTemporal() { Cierra(FustConexion); }

QSqlDatabase TFbTemporal::Db()
{
    return Abre(QStringLiteral("QIBASE"), FustConexion, {}, 0, FustRuta, QStringLiteral("SYSDBA"), {});
}

TFbServidorTemporal::TFbServidorTemporal(const QString &pustArchivo)
    : FServidor(ServidorPrueba(QStringLiteral("firebird"))),
      FustConexion(NombreConexionUnico(QStringLiteral("fbsrv")))
{
    // A counter is added to the base name, so two objects made with the same argument get
    // different files: datos.fdb may become datos_7.fdb. The full name then reads
    // host/port:datos_7.fdb.
    const QString archivo = NombreConexionUnico(QFileInfo(pustArchivo).completeBaseName()) + QStringLiteral(".fdb");
    FustNombre = QStringLiteral("%1/%2:%3").arg(FServidor.host).arg(FServidor.port).arg(archivo);
    QString error;
    if (!TFBClienteBD::CreaBaseDatos(FustNombre, FServidor.user, FServidor.password, 8192, QStringLiteral("UTF8"),
                                     error))
        throw EQZError(error);
}

TFbServidorTemporal::~TFbServidorTemporal()
{
    // Firebird does not drop a database that others are attached to, so this object's connection
    // goes first. An error from the drop is discarded, as a destructor must not throw.
    Cierra(FustConexion);
    QString error;
    TFBClienteBD::EliminaBaseDatos(FustNombre, FServidor.user, FServidor.password, error);
}

QSqlDatabase TFbServidorTemporal::Db()
{
    // Qt's driver takes "host/port:file" as the database name with no host of its own.
    return Abre(QStringLiteral("QIBASE"), FustConexion, {}, 0, FustNombre, FServidor.user, FServidor.password);
}

TMariaTemporal::TMariaTemporal(const QString &pustBase, const QString &pustServidor)
    : FServidor(ServidorPrueba(pustServidor)),
      // Test programs share the server: the process id keeps their databases apart.
      FustBase(NombreConexionUnico(QStringLiteral("%1_%2").arg(pustBase).arg(QCoreApplication::applicationPid()))),
      FustConexion(NombreConexionUnico(QStringLiteral("maria")))
{
    const QString admin = NombreConexionUnico(QStringLiteral("mariaadm"));
    {
        // Connects without choosing a database, since the new one does not exist yet. The braces
        // end the handle and the query before Cierra removes the connection.
        QSqlDatabase db = Abre(QStringLiteral("QMYSQL"), admin, FServidor.host, FServidor.port, {}, FServidor.user,
                               FServidor.password);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(FustBase)))
            throw EQZError(q.lastError().text());
    }
    Cierra(admin);
}

// Abre can throw, and an exception leaving a destructor would end the program, so it is caught.
// The last Cierra runs in both cases, because a failed open leaves the name registered.
TMariaTemporal::~TMariaTemporal()
{
    Cierra(FustConexion);
    const QString admin = NombreConexionUnico(QStringLiteral("mariaadm"));
    try {
        QSqlDatabase db = Abre(QStringLiteral("QMYSQL"), admin, FServidor.host, FServidor.port, {}, FServidor.user,
                               FServidor.password);
        QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(FustBase));
    } catch (const EQZError &) {
    }
    Cierra(admin);
}

QSqlDatabase TMariaTemporal::Db()
{
    return Abre(QStringLiteral("QMYSQL"), FustConexion, FServidor.host, FServidor.port, FustBase, FServidor.user,
                FServidor.password);
}

TAjustesTemporales::TAjustesTemporales(const QByteArray &pContenido)
{
    const QString ruta = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
    QFile f(ruta);
    // Comparing the written size with the content also catches a partial write.
    if (!FDir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(pContenido) != pContenido.size())
        throw EQZError(QStringLiteral("No se escribió el archivo de ajustes %1.").arg(ruta));
    // Closing flushes the text to disk before the path is announced, so a reader finds the
    // complete file.
    f.close();
    TQZInstalacion::AsignaRutaArchivo(ruta);
}

// The path is cleared before FDir removes the folder, so it does not go on naming a deleted file.
TAjustesTemporales::~TAjustesTemporales() { TQZInstalacion::AsignaRutaArchivo({}); }

// Read from the environment at run time and empty when the variable is unset, unlike the source
// folder in QZOrigenPrueba.cpp, which is fixed at compile time.
QString RutaFuentes() { return qEnvironmentVariable("QZ_SOURCE_DIR"); }

// GoogleTest finds this overload by its signature when it prints a value.
void PrintTo(const QString &pustTexto, std::ostream *pSalida) { *pSalida << '"' << pustTexto.toStdString() << '"'; }

QList<QVariantList> FilasConsulta(QSqlDatabase pDb, const QString &pustSQL)
{
    QSqlQuery q(pDb);
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    QList<QVariantList> filas;
    // A statement that returns no rows gives an empty list, not an error.
    while (q.next()) {
        QVariantList f;
        for (int i = 0; i < q.record().count(); ++i)
            f << q.value(i);
        filas << f;
    }
    return filas;
}

QString PlanConsulta(QSqlDatabase pDb, const QString &pustSQL)
{
    if (pDb.driverName() != QLatin1String("QIBASE")) {
        QSqlQuery q(pDb);
        if (!q.exec(QStringLiteral("EXPLAIN ") + pustSQL))
            throw EQZError(q.lastError().text());
        QStringList llaves;
        // A table read without an index has a null key and adds an empty line: no index, then
        // ix_a, gives a line break followed by ix_a.
        while (q.next())
            llaves << q.value(QStringLiteral("key")).toString();
        return llaves.join(QLatin1Char('\n'));
    }
    // The variant holds the driver's native handle, so the connection must be open. The handle is
    // only borrowed: Qt still owns the attachment, and nothing here detaches it.
    const QVariant v = pDb.driver()->handle();
    isc_db_handle db = *static_cast<const isc_db_handle *>(v.constData());
    ISC_STATUS_ARRAY st;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    // A transaction of its own keeps this work apart from the one Qt may have open.
    if (isc_start_transaction(st, &tr, 1, &db, 0, nullptr))
        throw EQZError(FbTextoEstado(st));
    QString plan, error;
    const QByteArray sql = pustSQL.toUtf8();
    // The statement is prepared but never executed. Length 0 tells the client library that the
    // text ends with a null byte, and 3 is the SQL dialect.
    if (isc_dsql_allocate_statement(st, &db, &stmt) || isc_dsql_prepare(st, &tr, &stmt, 0, sql.constData(), 3, nullptr)) {
        error = FbTextoEstado(st);
    } else {
        char pedido[] = {isc_info_sql_get_plan};
        char respuesta[4096];
        // The reply holds the item code in byte 0, the length in bytes 1 and 2 with the low byte
        // first, and the text from byte 3. Length bytes 32 and 0 mean 32 bytes of plan. A reply
        // with another code leaves the plan empty without an error.
        if (isc_dsql_sql_info(st, &stmt, sizeof(pedido), pedido, sizeof(respuesta), respuesta))
            error = FbTextoEstado(st);
        else if (respuesta[0] == isc_info_sql_get_plan)
            plan = QString::fromUtf8(respuesta + 3, isc_vax_integer(respuesta + 1, 2)).trimmed();
    }
    // The clean-up runs on success and on failure. The error was turned into text earlier because
    // these calls overwrite the status array.
    if (stmt)
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
    isc_rollback_transaction(st, &tr);
    if (!error.isEmpty())
        throw EQZError(error);
    return plan;
}

namespace {
// The raw system calls: no capability library is needed for three bits.
bool Capacidades(__user_cap_data_struct *pDatos, bool pbolAsigna)
{
    // Process id 0 means the calling thread. Version 3 of the interface spreads the bits over two
    // structures, so pDatos must point to an array of two.
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(pbolAsigna ? SYS_capset : SYS_capget, &h, pDatos) == 0;
}
} // namespace

TSinCapacidadesArchivo::TSinCapacidadesArchivo()
{
    __user_cap_data_struct d[2] {};
    if (!Capacidades(d, false))
        throw EQZError(QStringLiteral("No se leyeron las capacidades del proceso."));
    // Two structures of three 32-bit words fill the six elements of FAntes exactly.
    std::memcpy(FAntes, d, sizeof d);
    // Capability c lies in word c / 32 at bit c % 32; number 33 would be bit 1 of the second word.
    // Only the effective set is cleared: the permitted set stays, which lets the destructor raise
    // the bits again.
    for (int c : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        d[c / 32].effective &= ~(1u << (c % 32));
    if (!Capacidades(d, true))
        throw EQZError(QStringLiteral("No se quitaron las capacidades de archivo."));
}

// Has to run in the thread that made the object, as the call changes the calling thread alone. The
// result is ignored because a destructor cannot report it.
TSinCapacidadesArchivo::~TSinCapacidadesArchivo()
{
    __user_cap_data_struct d[2] {};
    std::memcpy(d, FAntes, sizeof d);
    Capacidades(d, true);
}
