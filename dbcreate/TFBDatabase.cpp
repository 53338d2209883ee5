#include "TFBDatabase.h"
#include "QZError.h"
#include "FBAyudas.h"
#include "FBCliente.h"
#include <ibase.h>
#include <QByteArray>
#include <QCoreApplication>
#include <vector>

namespace {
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
    throw EQZError(FbTextoEstado(pEstado));
}

void TFBDatabase::Adjunta(const QString &pustUsuario, const QString &pustContrasenia)
{
    TFBClienteBD::PreparaCarpetaBloqueos();
    const std::vector<char> dpb = FbDpb(pustUsuario, pustContrasenia);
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
    QString sql = QStringLiteral("CREATE DATABASE ") + FbLiteral(DatabaseName);
    for (const QString &l : Params)
        sql += QLatin1Char(' ') + l;
    const QByteArray texto = sql.toUtf8();
    TFBClienteBD::PreparaCarpetaBloqueos();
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
