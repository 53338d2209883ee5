#include "FBCliente.h"
#include "FBAyudas.h"
#include <ibase.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

QString FbLiteral(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString FbTextoEstado(const ISC_STATUS *pEstado)
{
    QString res;
    char buf[1024];
    const ISC_STATUS *p = pEstado;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!res.isEmpty())
            res += QLatin1Char('\n');
        res += QString::fromUtf8(buf);
    }
    return res.isEmpty() ? QCoreApplication::translate("FBCliente", "Error de Firebird.") : res;
}

std::vector<char> FbDpb(const QString &pustUsuario, const QString &pustContrasenia)
{
    std::vector<char> dpb{static_cast<char>(isc_dpb_version1)};
    auto agrega = [&dpb](char clave, const QByteArray &v) {
        dpb.push_back(clave);
        dpb.push_back(static_cast<char>(v.size()));
        dpb.insert(dpb.end(), v.begin(), v.end());
    };
    agrega(isc_dpb_utf8_filename, {});
    agrega(isc_dpb_user_name, pustUsuario.toUtf8().left(255));
    if (!pustContrasenia.isEmpty())
        agrega(isc_dpb_password, pustContrasenia.toUtf8().left(255));
    return dpb;
}

namespace {
// A folder that only this user can use: created with mode 0700, never a link.
bool CarpetaPropia(const QString &pustRuta)
{
    const QByteArray ruta = QFile::encodeName(pustRuta);
    ::mkdir(ruta.constData(), 0700);
    struct stat st {};
    return ::lstat(ruta.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
           && (st.st_mode & 077) == 0;
}
} // namespace

void TFBClienteBD::PreparaCarpetaBloqueos()
{
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
            return;
        QString carpeta;
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QDir(runtime).exists())
            carpeta = runtime + QStringLiteral("/firebird");
        if (carpeta.isEmpty() || !CarpetaPropia(carpeta))
            carpeta = QDir::tempPath() + QStringLiteral("/qz-firebird-%1").arg(::geteuid());
        if (CarpetaPropia(carpeta))
            qputenv("FIREBIRD_LOCK", QFile::encodeName(carpeta));
    });
}

namespace {
bool Adjunta(const QString &pustNombre, const QString &pustUsuario, const QString &pustContrasenia,
             isc_db_handle &db, QString &pustError)
{
    ISC_STATUS_ARRAY st;
    TFBClienteBD::PreparaCarpetaBloqueos();
    const QByteArray nombre = pustNombre.toUtf8();
    const std::vector<char> dpb = FbDpb(pustUsuario, pustContrasenia);
    if (isc_attach_database(st, static_cast<short>(nombre.size()), nombre.constData(), &db,
                            static_cast<short>(dpb.size()), dpb.data())) {
        pustError = FbTextoEstado(st);
        return false;
    }
    return true;
}
} // namespace

bool TFBClienteBD::CreaBaseDatos(const QString &pustNombre, const QString &pustUsuario,
                                 const QString &pustContrasenia, int pintTamPagina,
                                 const QString &pustJuegoCaracteres, QString &pustError)
{
    pustError.clear();
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2").arg(FbLiteral(pustNombre), FbLiteral(pustUsuario));
    if (!pustContrasenia.isEmpty())
        sql += QStringLiteral(" PASSWORD ") + FbLiteral(pustContrasenia);
    if (pintTamPagina > 0)
        sql += QStringLiteral(" PAGE_SIZE %1").arg(pintTamPagina);
    if (!pustJuegoCaracteres.isEmpty())
        sql += QStringLiteral(" DEFAULT CHARACTER SET ") + pustJuegoCaracteres;
    const QByteArray texto = sql.toUtf8();
    PreparaCarpetaBloqueos();
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(st, &db, &tr, 0, texto.constData(), SQL_DIALECT_V6, nullptr)) {
        pustError = FbTextoEstado(st);
        return false;
    }
    isc_detach_database(st, &db);
    return true;
}

bool TFBClienteBD::EliminaBaseDatos(const QString &pustNombre, const QString &pustUsuario,
                                    const QString &pustContrasenia, QString &pustError)
{
    pustError.clear();
    isc_db_handle db = 0;
    if (!Adjunta(pustNombre, pustUsuario, pustContrasenia, db, pustError))
        return false;
    ISC_STATUS_ARRAY st;
    if (isc_drop_database(st, &db)) {
        pustError = FbTextoEstado(st);
        isc_detach_database(st, &db);
        return false;
    }
    return true;
}

bool TFBClienteBD::Conecta(const QString &pustNombre, const QString &pustUsuario, const QString &pustContrasenia,
                           QString &pustError)
{
    pustError.clear();
    isc_db_handle db = 0;
    if (!Adjunta(pustNombre, pustUsuario, pustContrasenia, db, pustError))
        return false;
    ISC_STATUS_ARRAY st;
    isc_detach_database(st, &db);
    return true;
}
