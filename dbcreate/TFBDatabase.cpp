#include "TFBDatabase.h"
#include "QZError.h"
#include <ibase.h>
#include <QByteArray>
#include <QCoreApplication>
#include <vector>

namespace {
QString Literal(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString TextoEstado(const ISC_STATUS *pEstado)
{
    QString res;
    char buf[1024];
    const ISC_STATUS *p = pEstado;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!res.isEmpty())
            res += QLatin1Char('\n');
        res += QString::fromUtf8(buf);
    }
    return res.isEmpty() ? QStringLiteral("Error de Firebird.") : res;
}

// The value of a "key=value" line whose key is pustClave (any case).
bool ValorParam(const QStringList &pParams, const QString &pustClave, QString &pustValor)
{
    for (const QString &l : pParams) {
        const qsizetype pos = l.indexOf(QLatin1Char('='));
        if (pos > 0 && l.left(pos).trimmed().compare(pustClave, Qt::CaseInsensitive) == 0) {
            pustValor = l.mid(pos + 1);
            return true;
        }
    }
    return false;
}
} // namespace

TFBDatabase::~TFBDatabase()
{
    Close();
}

void TFBDatabase::CheckInactive() const
{
    if (Connected())
        throw EQZError(QCoreApplication::translate("TFBDatabase", "La base de datos está abierta."));
}

void TFBDatabase::Falla(const std::intptr_t *pEstado)
{
    FintUltimoCodigo = pEstado[0] == 1 ? pEstado[1] : 0;
    throw EQZError(TextoEstado(pEstado));
}

void TFBDatabase::Adjunta(const QString &pustUsuario, const QString &pustContrasenia)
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
    const QByteArray nombre = DatabaseName.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    if (isc_attach_database(st, static_cast<short>(nombre.size()), nombre.constData(), &db,
                            static_cast<short>(dpb.size()), dpb.data()))
        Falla(st);
    FHandle = db;
}

void TFBDatabase::Open()
{
    CheckInactive();
    FintUltimoCodigo = 0;
    QString usuario, contrasenia;
    ValorParam(Params, QStringLiteral("user_name"), usuario);
    ValorParam(Params, QStringLiteral("password"), contrasenia);
    Adjunta(usuario, contrasenia);
}

void TFBDatabase::Close()
{
    if (!FHandle)
        return;
    ISC_STATUS_ARRAY st;
    isc_db_handle db = FHandle;
    isc_detach_database(st, &db);
    FHandle = 0;
}

void TFBDatabase::CreateDatabase()
{
    CheckInactive();
    FintUltimoCodigo = 0;
    QString sql = QStringLiteral("CREATE DATABASE ") + Literal(DatabaseName);
    for (const QString &l : Params)
        sql += QLatin1Char(' ') + l;
    const QByteArray texto = sql.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(st, &db, &tr, 0, texto.constData(), SQL_DIALECT_V6, nullptr))
        Falla(st);
    isc_detach_database(st, &db);
}

void TFBDatabase::DropDatabase()
{
    if (!FHandle)
        throw EQZError(QCoreApplication::translate("TFBDatabase", "La base de datos no está abierta."));
    ISC_STATUS_ARRAY st;
    isc_db_handle db = FHandle;
    if (isc_drop_database(st, &db))
        Falla(st);
    FHandle = 0;
}

bool TFBDatabase::ExistDatabase(const QString &psUser, const QString &psPass)
{
    CheckInactive();
    FintUltimoCodigo = 0;
    if (ServerType.isEmpty())
        ServerType = QStringLiteral("IBServer");
    Adjunta(psUser, psPass);
    Close();
    return true;
}
