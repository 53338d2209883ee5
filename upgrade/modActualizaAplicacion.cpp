/*
 * Brings a database up to the pack level of this build: it opens the connection, checks which
 * packs the database already records, and then runs the pack methods in ascending order. Actualiza
 * picks the family; QZ and Vrb go through VerificaContador and CorrePaquetes and report errors as
 * text, while KEB and DWO go through VerificaPaquetesKEB and CorreKEB and report success as a
 * bool. The version check has to come first, because it fills cdsPacksBD and intIdUltimoPackBD,
 * which PaqueteAplicadoQZ and PaqueteAplicadoVrb read later. The schema probes read each engine's
 * own catalog, and the pack frames put a pack's work and its record in one transaction.
 */
#include "modActualizaAplicacion.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <memory>
#include "QZError.h"
#include "grDialAdvMessage.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modFiltrosSP3.h"
#include "modMsgActObligatoria.h"
#include "modPaquetesKEB.h"
#include "modPaquetesQZ.h"
#include "modPaquetesVrb.h"
#include "modScriptsQZ.h"

namespace {

// Shared by every instance in the process. While it is empty, MuestraActObligatoria runs the form
// itself.
TdmModActualizaAplicacion::TMuestraActObligatoria gMuestraActObligatoria;

// Exact, case-sensitive match. pintCuantas must not exceed the length of parrClaves, since the
// array carries no end mark.
bool EsConocido(const QString &pustClave, const char *const *parrClaves, int pintCuantas)
{
    for (int i = 0; i < pintCuantas; ++i)
        if (pustClave == QString::fromUtf8(parrClaves[i]))
            return true;
    return false;
}

// ExisteFolioTabla compares this text with an exception's message to recognise a missing row, so
// the translation context and the source text must both stay equal to those of that message.
QString TextoSinRegistro()
{
    return QCoreApplication::translate("TfrmModDatos", "No se encontró el registro solicitado en la base de datos.");
}

QString TextoSinMotor(int pintCveProveedor)
{
    return QCoreApplication::translate("TdmModActualizaAplicacion",
                                       "El motor de base de datos %1 no tiene instrucciones de actualización.")
        .arg(pintCveProveedor);
}

// These three providers share the MySQL catalog queries. The probes call this in their default
// branch, so a provider that is neither listed there nor here ends in an exception instead of a
// wrong query.
bool EsMySQL(int pintCveProveedor)
{
    return pintCveProveedor == INT_PRV_BD_MARIA || pintCveProveedor == INT_PRV_BD_MYSQL
           || pintCveProveedor == INT_PRV_QZ_CLOUD;
}

// The number of a key "PACK_" followed by digits only; -1 for any other text.
int NumeroPaquete(const QString &pustClave)
{
    // Nine digits at most keep the number within int: 999999999 fits, while ten digits might not.
    // "PACK_12" gives 12; "PACK_12B" and "PACK_" give -1, which is never above a build's pack
    // count.
    static const QRegularExpression re(QStringLiteral("^PACK_(\\d{1,9})$"));
    const QRegularExpressionMatch m = re.match(pustClave);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Catalogs return NULL where an attribute does not apply, such as the length of a numeric column;
// that becomes 0.
int Entero(const QVariant &pValor) { return pValor.isNull() ? 0 : pValor.toInt(); }

// A Firebird field type as its SQL name.
QString TipoFirebird(int pintTipo, int pintSubtipo)
{
    // The three integer storage types also hold fixed-point columns, and the subtype tells them
    // apart: type 8 with subtype 1 is "numeric", with subtype 0 it is "integer". An unlisted type
    // comes back as its number in text, so it matches no SQL name.
    switch (pintTipo) {
    case 7:
    case 8:
    case 16:
        if (pintSubtipo == 1)
            return QStringLiteral("numeric");
        if (pintSubtipo == 2)
            return QStringLiteral("decimal");
        return pintTipo == 7 ? QStringLiteral("smallint")
                             : pintTipo == 8 ? QStringLiteral("integer") : QStringLiteral("bigint");
    case 10: return QStringLiteral("float");
    case 27: return QStringLiteral("double precision");
    case 12: return QStringLiteral("date");
    case 13: return QStringLiteral("time");
    case 35: return QStringLiteral("timestamp");
    case 14: return QStringLiteral("char");
    case 37: return QStringLiteral("varchar");
    case 23: return QStringLiteral("boolean");
    case 261: return QStringLiteral("blob");
    default: return QString::number(pintTipo);
    }
}

} // namespace

// ---- TFilasBD ----

void TFilasBD::Cierra()
{
    FbolActivo = false;
    FCampos.clear();
    FFilas.clear();
}

// Copies the whole result into memory, so the rows stay usable after the reader is gone and other
// statements can run meanwhile. Throws EQZError with the query's error text if the select fails.
void TFilasBD::Carga(TfrmModDatos &pModDatos, const QString &pustSQL)
{
    // Clearing first means that a failed query leaves the set empty and inactive, not holding the
    // rows of an earlier load.
    Cierra();
    QString error;
    TDBXReaderPtr r;
    if (!pModDatos.SelecSQL2(pustSQL, r, error))
        throw EQZError(error);
    for (int i = 0; i < r->ColumnCount(); ++i)
        FCampos.append(r->ColumnName(i));
    while (r->Next()) {
        QVariantList fila;
        for (int i = 0; i < FCampos.size(); ++i)
            fila.append(TfrmModDatos::EncuentraValReader(r->Valor(i)));
        FFilas.append(fila);
    }
    // Set last, so a read that throws midway leaves Activo() false even though some rows were
    // already added.
    FbolActivo = true;
}

// Ignores case because engines differ in the case in which they report column names. Returns the
// first match, or -1.
int TFilasBD::IndiceCampo(const QString &pustCampo) const
{
    for (int i = 0; i < FCampos.size(); ++i)
        if (FCampos.at(i).compare(pustCampo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown column or a row out of range gives an invalid QVariant instead of an error. Callers
// that convert it get an empty string or 0, the same as for a NULL, so a missing column has to be
// tested with IndiceCampo.
QVariant TFilasBD::Valor(int pintFila, const QString &pustCampo) const
{
    const int c = IndiceCampo(pustCampo);
    if (c < 0 || pintFila < 0 || pintFila >= FFilas.size())
        return {};
    return FFilas.at(pintFila).value(c);
}

QString TFilasBD::Texto(int pintFila, const QString &pustCampo) const
{
    return Valor(pintFila, pustCampo).toString();
}

// The column name ignores case but the value must match exactly. A NULL never matches, not even an
// empty pustValor.
bool TFilasBD::Locate(const QString &pustCampo, const QString &pustValor) const
{
    const int c = IndiceCampo(pustCampo);
    if (c < 0)
        return false;
    for (const QVariantList &fila : FFilas)
        if (!fila.value(c).isNull() && fila.value(c).toString() == pustValor)
            return true;
    return false;
}

// ---- TdmModActualizaAplicacion ----

TdmModActualizaAplicacion::TdmModActualizaAplicacion(QObject *pOwner)
    : QObject(pOwner), cdsFiltrosSP3(::cdsFiltrosSP3()), frmModDatosTemp(nullptr)
{
    DataModuleCreate();
}

TdmModActualizaAplicacion::~TdmModActualizaAplicacion() { DataModuleDestroy(); }

void TdmModActualizaAplicacion::DataModuleCreate()
{
    cdsPacksBD.Cierra();
    frmModDatosTemp = new TfrmModDatos(this);
}

// Resets the pointer after the delete, so a second call deletes nothing.
void TdmModActualizaAplicacion::DataModuleDestroy()
{
    cdsPacksBD.Cierra();
    delete frmModDatosTemp;
    frmModDatosTemp = nullptr;
}

void TdmModActualizaAplicacion::AsignaMuestraActObligatoria(TMuestraActObligatoria pMuestra)
{
    gMuestraActObligatoria = std::move(pMuestra);
}

// Passes the QZ pack count for every family. The branches of Actualiza and the methods below them
// cut it down to the family's own count.
bool TdmModActualizaAplicacion::ActualizacionObligatoria(TTipoPadre pfSistPadre)
{
    return Actualiza(pfSistPadre, PAQUETES_QZ);
}

bool TdmModActualizaAplicacion::ActualizaHasta(TTipoPadre pfSistPadre, int pintHasta)
{
    return Actualiza(pfSistPadre, pintHasta);
}

// Returns true when the update was refused or failed and false when the run finished. Expects the
// connection fields (server, database, user, password and provider) to be set beforehand, because
// both AbreConx and the SQL dialect choices depend on them.
bool TdmModActualizaAplicacion::Actualiza(TTipoPadre pfSistPadre, int pintHasta)
{
    QString error;
    const bool abierta = frmModDatosTemp->AbreConx(FustNombreServidor, FustNombreBD, FustUsuario, FustContrasenia,
                                                   FintCveProveedor, error);
    // An error text does not always mean that there is no connection. It is shown either way, but
    // only a connection that did not open ends the update.
    if (!error.isEmpty()) {
        AdvMessage(this, error, itError);
        if (!abierta)
            return true;
    }
    try {
        switch (pfSistPadre) {
        case fQZ:
            return ActualizaQZ(pintHasta);
        case fKEB:
            return ActualizaKEB(qMin(pintHasta, PAQUETES_KEB));
        case fVrbQZ:
            return ActualizaVrb(pintHasta);
        case fDWO:
            return ActualizaDWO(qMin(pintHasta, PAQUETES_KEB));
        // These two have no packs to run here, so they count as up to date; a family not listed
        // falls to the default and is refused.
        case fAdmin:
        case fKlumar:
            return false;
        default:
            return true;
        }
    } catch (const EQZError &e) {
        AdvMessage(this, e.Mensaje(), itError);
    } catch (const std::exception &e) {
        AdvMessage(this, QString::fromUtf8(e.what()), itError);
    }
    return true;
}

void TdmModActualizaAplicacion::MuestraErrorPaquete(const QString &pustError)
{
    AdvMessage(this,
               tr("Ocurrió un error al actualizar su base de datos. No es posible continuar. \r\nError: %1")
                   .arg(pustError),
               itInformation);
}

void TdmModActualizaAplicacion::MuestraActObligatoria()
{
    auto frm = std::make_unique<TfrmModMsgActObligatoria>();
    if (gMuestraActObligatoria)
        gMuestraActObligatoria(*frm);
    else
        frm->exec();
}

// Returns true to stop. pPaquetes must hold at least pintHasta entries, which the callers ensure
// with qMin. The loop does not skip packs that are already applied: it calls each one from 1 up,
// so each pack has to check that for itself, as PaqueteAplicadoQZ allows.
bool TdmModActualizaAplicacion::CorrePaquetes(TVerificacion pVerificacion, const TPaquete *pPaquetes, int pintHasta)
{
    switch (pVerificacion) {
    // No form here, since VerificaContador has already shown the error that kept it from checking.
    case TVerificacion::NoSePudo:
        return true;
    case TVerificacion::MasReciente:
        MuestraActObligatoria();
        return true;
    case TVerificacion::AlNivel:
        break;
    }
    QString error;
    for (int n = 1; n <= pintHasta; ++n) {
        (this->*pPaquetes[n - 1])(error);
        if (!error.isEmpty()) {
            MuestraErrorPaquete(error);
            return true;
        }
    }
    return false;
}

bool TdmModActualizaAplicacion::ActualizaQZ(int pintHasta)
{
    static constexpr TPaquete paquetes[PAQUETES_QZ] = {
        &TdmModActualizaAplicacion::AplicaPaqueteQZ1,  &TdmModActualizaAplicacion::AplicaPaqueteQZ2,
        &TdmModActualizaAplicacion::AplicaPaqueteQZ3,  &TdmModActualizaAplicacion::AplicaPaqueteQZ4,
        &TdmModActualizaAplicacion::AplicaPaqueteQZ5,  &TdmModActualizaAplicacion::AplicaPaqueteQZ6,
        &TdmModActualizaAplicacion::AplicaPaqueteQZ7,  &TdmModActualizaAplicacion::AplicaPaqueteQZ8,
        &TdmModActualizaAplicacion::AplicaPaqueteQZ9,  &TdmModActualizaAplicacion::AplicaPaqueteQZ10,
        &TdmModActualizaAplicacion::AplicaPaqueteQZ11, &TdmModActualizaAplicacion::AplicaPaqueteQZ12,
        &TdmModActualizaAplicacion::AplicaPaqueteQZ13, &TdmModActualizaAplicacion::AplicaPaqueteQZ14,
        &TdmModActualizaAplicacion::AplicaPaqueteQZ15, &TdmModActualizaAplicacion::AplicaPaqueteQZ16,
    };
    // The check runs while the arguments are evaluated, so cdsPacksBD and intIdUltimoPackBD are
    // filled before the first pack is called.
    if (CorrePaquetes(VerificaPaquetesQZ(), paquetes, qMin(pintHasta, PAQUETES_QZ)))
        return true;
    // A run limited to an earlier pack ends here, without the indexes and the date refresh, since
    // tables of later packs may not exist yet.
    if (pintHasta < PAQUETES_QZ)
        return false;
    // After the packs: a newer database was refused untouched above, and the
    // refresh finds the tables of the last pack.
    QString error;
    CreaIndicesRendimientoQZ(error);
    // Skipped if an index failed, so that the first error is the one reported.
    if (error.isEmpty())
        ActualizaFechasEjemplo(Ahora(), error);
    if (!error.isEmpty()) {
        MuestraErrorPaquete(error);
        return true;
    }
    return false;
}

bool TdmModActualizaAplicacion::ActualizaVrb(int pintHasta)
{
    static constexpr TPaquete paquetes[PAQUETES_VRB] = {
        &TdmModActualizaAplicacion::AplicaPaqueteVrb1, &TdmModActualizaAplicacion::AplicaPaqueteVrb2,
        &TdmModActualizaAplicacion::AplicaPaqueteVrb3, &TdmModActualizaAplicacion::AplicaPaqueteVrb4};
    return CorrePaquetes(VerificaPaquetesVrb(), paquetes, qMin(pintHasta, PAQUETES_VRB));
}

bool TdmModActualizaAplicacion::ActualizaKEB(int pintHasta) { return CorreKEB(true, pintHasta); }

bool TdmModActualizaAplicacion::ActualizaDWO(int pintHasta) { return CorreKEB(false, pintHasta); }

// Shared by KEB and DWO, which differ only in the flag given to pack 9. The bool senses are mixed:
// VerificaPaquetesKEB returns true to stop, the packs return true on success, and this method
// returns true on failure, hence the two negations.
bool TdmModActualizaAplicacion::CorreKEB(bool pbolInventario, int pintHasta)
{
    bool ok = !VerificaPaquetesKEB();
    // ok is tested before each pack, so a refused check runs none and a failed pack keeps the
    // following ones from running.
    for (int n = 1; ok && n <= pintHasta; ++n) {
        switch (n) {
        case 1: ok = AplicaPaqueteKEB1(); break;
        case 2: ok = AplicaPaqueteKEB2(); break;
        case 3: ok = AplicaPaqueteKEB3(); break;
        case 4: ok = AplicaPaqueteKEB4(); break;
        case 5: ok = AplicaPaqueteKEB5(); break;
        case 6: ok = AplicaPaqueteKEB6(); break;
        case 7: ok = AplicaPaqueteKEB7(); break;
        case 8: ok = AplicaPaqueteKEB8(); break;
        case 9: ok = AplicaPaqueteKEB9(pbolInventario); break;
        case 10: ok = AplicaPaqueteKEB10(); break;
        case 11: ok = AplicaPaqueteKEB11(); break;
        case 12: ok = AplicaPaqueteKEB12(); break;
        case 13: ok = AplicaPaqueteKEB13(); break;
        case 14: ok = AplicaPaqueteKEB14(); break;
        default: break;
        }
    }
    return !ok;
}

// ---- Version checks ----

TVerificacion TdmModActualizaAplicacion::VerificaContador(int pintFila, int pintPaquetes, const QStringList &pNombres)
{
    try {
        cdsPacksBD.Cierra();
        TFilasBD contador;
        contador.Carga(*frmModDatosTemp, QStringLiteral("SELECT * FROM ") + pNombres.at(0) + QStringLiteral(" WHERE ")
                                             + pNombres.at(1) + QStringLiteral(" = ") + QString::number(pintFila));
        // Without exactly one counter row the database counts as having no packs. cdsPacksBD stays
        // closed, so PaqueteAplicadoQZ and PaqueteAplicadoVrb answer false for every pack.
        if (contador.RecordCount() != 1) {
            intIdUltimoPackBD = 0;
            return TVerificacion::AlNivel;
        }
        const qint64 actual =
            contador.Valor(0, pNombres.at(2)).toLongLong();
        // The counter runs one ahead of the last pack, hence the - 1. With 16 packs in the build,
        // a counter of 17 gives 16 and passes, while 18 gives 17 and is refused as newer. This
        // comes before the pack table is read.
        if (actual - 1 > pintPaquetes)
            return TVerificacion::MasReciente;
        intIdUltimoPackBD = qint32(actual);
        cdsPacksBD.Carga(*frmModDatosTemp, QStringLiteral("SELECT * FROM ") + pNombres.at(3));
        // A pack table without the expected id column has a layout that this build does not know,
        // so it is handled like a newer database and left untouched.
        if (cdsPacksBD.IndiceCampo(pNombres.at(4)) < 0)
            return TVerificacion::MasReciente;
        // A pack key above the build's last pack comes from a newer build; other texts
        // (rows of older builds) say nothing of the level.
        for (int i = 0; i < cdsPacksBD.RecordCount(); ++i)
            if (NumeroPaquete(cdsPacksBD.Texto(i, pNombres.at(5))) > pintPaquetes)
                return TVerificacion::MasReciente;
        return TVerificacion::AlNivel;
    } catch (const EQZError &e) {
        AdvMessage(this, e.Mensaje(), itError);
    }
    // Reached only after a caught error. It is a separate result because an unread level must not
    // pass for AlNivel, which would let the packs run.
    return TVerificacion::NoSePudo;
}

TVerificacion TdmModActualizaAplicacion::VerificaPaquetesQZ()
{
    return VerificaContador(90, PAQUETES_QZ,
                            {TabQZ.GetNombreTablas(TTablasQZ::SIS_TABLA_FOLIOS),
                             CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_TABLA_FOLIOS),
                             CamposQZ.GetNombreCampos(TCamposQZ::ACTUAL_TABLA_FOLIOS), TabQZ.GetNombreTablas(TTablasQZ::SP_QZ),
                             CamposQZ.GetNombreCampos(TCamposQZ::ID_SP_QZ), CamposQZ.GetNombreCampos(TCamposQZ::CLAVE_SP_QZ)});
}

TVerificacion TdmModActualizaAplicacion::VerificaPaquetesVrb()
{
    return VerificaContador(16, PAQUETES_VRB,
                            {TabVrb.GetNombreTablas(TTablasVrb::SIS_TABLA_FOLIOS),
                             CamposVrb.GetNombreCampos(TCamposVrb::ID_SIS_TABLA_FOLIOS),
                             CamposVrb.GetNombreCampos(TCamposVrb::ACTUAL_TABLA_FOLIOS),
                             TabVrb.GetNombreTablas(TTablasVrb::SP_SOLICITUDES),
                             CamposVrb.GetNombreCampos(TCamposVrb::ID_SP_SOLICITUDES),
                             CamposVrb.GetNombreCampos(TCamposVrb::CVE_SP_SOLICITUDES)});
}

// Returns true when the update must not go on, after showing the reason, and false when the packs
// may run. This family has no counter row; the level comes from the highest key in the pack table.
bool TdmModActualizaAplicacion::VerificaPaquetesKEB()
{
    const QString tabla = TabKeb.GetNombreTablas(TTablasKeb::SP_KEB);
    const QString clave = CamposKeb.GetNombreCampos(TCamposKeb::CVE_SP_KEB);
    auto avisoVersion = [this](const QString &pustClave) {
        AdvMessage(this,
                   tr("Se detectó que la actualziación %1 no corresponde a la versión que se ejecuta del "
                      "programa.\r\nPor favor actualice QZSoftware a la versión mas reciente")
                       .arg(pustClave),
                   itWarning);
    };
    try {
        cdsPacksBD.Cierra();
        TFilasBD cuenta;
        cuenta.Carga(*frmModDatosTemp,
                     FormatoSQL(QStringLiteral("SELECT Count(%s) AS %s, Max(%s) AS %s FROM %s"),
                                {clave, QStringLiteral("VALOR"), clave, QStringLiteral("MAXIMO"), tabla}));
        // No keys recorded means a database before the first pack, which is a valid start, so the
        // packs may run.
        if (cuenta.Valor(0, QStringLiteral("VALOR")).toLongLong() <= 0) {
            intIdUltimoPackBD = 0;
            return false;
        }
        const QString maximo = cuenta.Texto(0, QStringLiteral("MAXIMO"));
        bool numero = false;
        // "PACK_7" becomes "7" and gives 7. A key that does not leave a plain number clears numero
        // and is reported as not belonging to the released packs.
        const int n = QString(maximo).remove(QStringLiteral("PACK_")).toInt(&numero);
        if (!numero) {
            AdvMessage(this,
                       tr("Se detectó que la actualización %1 no corresponde a las liberadas por QZSoftware")
                           .arg(maximo),
                       itWarning);
            return true;
        }
        intIdUltimoPackBD = n;
        if (n > PAQUETES_KEB) {
            avisoVersion(maximo);
            return true;
        }
        cdsPacksBD.Carga(*frmModDatosTemp, QStringLiteral("SELECT * FROM ") + tabla);
        // Max() compares the keys as text, so the highest one does not vouch for the rest. Each
        // row is therefore looked up in the build's list, and the first unknown key stops the
        // update.
        for (int i = 0; i < cdsPacksBD.RecordCount(); ++i) {
            const QString cve = cdsPacksBD.Texto(i, clave);
            if (!EsPaqueteConocidoKEB(cve)) {
                avisoVersion(cve);
                return true;
            }
        }
        return false;
    } catch (const EQZError &e) {
        AdvMessage(this, e.Mensaje(), itError);
    }
    // Not checked is not "at the level of the build".
    return true;
}

bool TdmModActualizaAplicacion::EsPaqueteConocidoQZ(const QString &pustClave)
{
    return EsConocido(pustClave, ARR_PAQUETES_QZ, PAQUETES_QZ);
}

bool TdmModActualizaAplicacion::EsPaqueteConocidoVrb(const QString &pustClave)
{
    return EsConocido(pustClave, ARR_PAQUETES_VRB, PAQUETES_VRB);
}

bool TdmModActualizaAplicacion::EsPaqueteConocidoKEB(const QString &pustClave)
{
    return EsConocido(pustClave, ARR_PAQUETES_KEB, PAQUETES_KEB);
}

// Asks the database on each call instead of reading cdsPacksBD, so it also sees packs recorded
// since the version check.
bool TdmModActualizaAplicacion::PaqueteAplicadoKEB(const QString &pustClave)
{
    const QVariant cuenta = frmModDatosTemp->GetValorFunSQL(
        TabKeb.GetNombreTablas(TTablasKeb::SP_KEB), QStringLiteral("Count(*)"),
        FormatoSQL(QStringLiteral("WHERE %s = %s"),
                   {CamposKeb.GetNombreCampos(TCamposKeb::CVE_SP_KEB), QuotedStr(pustClave)}));
    return cuenta.toLongLong() > 0;
}

// ---- Schema probes ----

bool TdmModActualizaAplicacion::ExisteColumna(const QString &pustTabla, const QString &pustColumna)
{
    QString error;
    TDBXReaderPtr r = frmModDatosTemp->SelecSQL(
        frmModDatosTemp->TopSelect(1, FintCveProveedor, QStringLiteral("SELECT * FROM ") + pustTabla), error);
    if (!error.isEmpty() || !r)
        throw EQZError(error);
    for (int i = 0; i < r->ColumnCount(); ++i)
        if (r->ColumnName(i) == pustColumna)
            return true;
    return false;
}

// Returns false both for a NOT NULL column and for one that does not exist; use ExisteColumna
// first where the difference matters.
bool TdmModActualizaAplicacion::ColumnaAceptaNulos(const QString &pustTabla, const QString &pustColumna)
{
    QString formato;
    switch (FintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        formato = QStringLiteral("SELECT IS_NULLABLE from Information_Schema.COLUMNS WHERE TABLE_NAME = %s AND "
                                 "COLUMN_NAME = %s");
        break;
    case INT_PRV_BD_ORACLE:
        formato = QStringLiteral("SELECT Nullable from user_tab_cols WHERE TABLE_NAME = %s AND COLUMN_NAME = %s");
        break;
    case INT_PRV_BD_FIREBI:
        // In Firebird a NOT NULL can sit on the column itself or on the domain behind it, so both
        // flags are checked and turned into the YES/NO that other engines report.
        formato = QStringLiteral("SELECT CASE WHEN rf.RDB$NULL_FLAG = 1 OR f.RDB$NULL_FLAG = 1 THEN 'NO' ELSE 'YES' "
                                 "END FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
                                 "rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = %s AND rf.RDB$FIELD_NAME = %s");
        break;
    default:
        if (!EsMySQL(FintCveProveedor))
            throw EQZError(TextoSinMotor(FintCveProveedor));
        formato = QStringLiteral("SELECT IS_NULLABLE FROM information_schema.columns WHERE TABLE_NAME = %s AND "
                                 "COLUMN_NAME = %s AND TABLE_SCHEMA = DATABASE()");
    }
    TFilasBD r;
    r.Carga(*frmModDatosTemp, FormatoSQL(formato, {QuotedStr(pustTabla), QuotedStr(pustColumna)}));
    if (r.RecordCount() == 0 || r.Campos().isEmpty())
        return false;
    // Oracle answers Y or N and the others YES or NO. Trimming and upper-casing let one comparison
    // serve them all.
    const QString valor = r.Texto(0, r.Campos().first()).trimmed().toUpper();
    return valor == QLatin1String("Y") || valor == QLatin1String("YES");
}

bool TdmModActualizaAplicacion::ExisteLlavePrimaria(const QString &pustTabla)
{
    QString sql;
    switch (FintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        sql = FormatoSQL(QStringLiteral("SELECT * FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE TABLE_NAME = %s AND "
                                        "CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                         {QuotedStr(pustTabla)});
        break;
    case INT_PRV_BD_ORACLE:
        sql = FormatoSQL(
            QStringLiteral("SELECT * FROM all_constraints WHERE TABLE_NAME = %s AND CONSTRAINT_TYPE = 'P'"),
            {QuotedStr(pustTabla)});
        break;
    case INT_PRV_BD_FIREBI:
        sql = FormatoSQL(QStringLiteral("SELECT * FROM rdb$relation_constraints WHERE RDB$RELATION_NAME = %s AND "
                                        "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                         {QuotedStr(pustTabla)});
        break;
    default:
        if (!EsMySQL(FintCveProveedor))
            throw EQZError(TextoSinMotor(FintCveProveedor));
        sql = FormatoSQL(QStringLiteral("SELECT * FROM information_schema.table_constraints WHERE TABLE_NAME = %s AND "
                                        "CONSTRAINT_TYPE = 'PRIMARY KEY' AND CONSTRAINT_SCHEMA = %s"),
                         {QuotedStr(pustTabla), QuotedStr(FustNombreBD)});
    }
    TFilasBD r;
    r.Carga(*frmModDatosTemp, sql);
    return r.RecordCount() > 0;
}

// For callers that want a plain yes or no: any exception during the lookup counts as "not there",
// so a false result does not prove that the table is missing.
bool TdmModActualizaAplicacion::ExisteTablaGuardia(const QString &pustTabla)
{
    try {
        return frmModDatosTemp->ExisteTabla(pustTabla);
    } catch (...) {
        return false;
    }
}

// Returns true if the folio table has a row for pustTabla and, when pvarId is given, stores the
// row's id there. When there is no row, *pvarId is left as it was.
bool TdmModActualizaAplicacion::ExisteFolioTabla(const QString &pustTabla, QVariant *pvarId)
{
    try {
        const QVariant id = frmModDatosTemp->GetValor(
            TabQZ.GetNombreTablas(TTablasQZ::SIS_TABLA_FOLIOS), CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_TABLA_FOLIOS),
            QStringLiteral(" WHERE ") + CamposQZ.GetNombreCampos(TCamposQZ::NOMBRE_TAB_SIS_TABLA_FOLIOS)
                + QStringLiteral(" = ") + QuotedStr(pustTabla));
        if (pvarId)
            *pvarId = id;
        return true;
    } catch (const EQZError &e) {
        // GetValor reports a missing row by throwing, and the message is the only thing that tells
        // this case from a real failure. Anything else is rethrown, so that a broken connection is
        // not read as "no folio".
        if (e.Mensaje() == TextoSinRegistro())
            return false;
        throw;
    }
}

// Describes a column in one form for all engines: lower-case type name, length, precision,
// positive scale and whether it takes NULL. For a missing column the result is returned as
// constructed, without bolExiste being set here.
TColumnaBD TdmModActualizaAplicacion::DefColumna(const QString &pustTabla, const QString &pustColumna)
{
    QString formato;
    switch (FintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        formato = QStringLiteral("SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, "
                                 "IS_NULLABLE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = %s AND COLUMN_NAME = %s");
        break;
    case INT_PRV_BD_ORACLE:
        formato = QStringLiteral("SELECT DATA_TYPE, CHAR_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE FROM "
                                 "user_tab_cols WHERE TABLE_NAME = %s AND COLUMN_NAME = %s");
        break;
    case INT_PRV_BD_FIREBI:
        formato = QStringLiteral("SELECT f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$CHARACTER_LENGTH, "
                                 "f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE, CASE WHEN rf.RDB$NULL_FLAG = 1 OR "
                                 "f.RDB$NULL_FLAG = 1 THEN 'NO' ELSE 'YES' END FROM RDB$RELATION_FIELDS rf JOIN "
                                 "RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = "
                                 "%s AND rf.RDB$FIELD_NAME = %s");
        break;
    default:
        if (!EsMySQL(FintCveProveedor))
            throw EQZError(TextoSinMotor(FintCveProveedor));
        formato = QStringLiteral("SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, "
                                 "IS_NULLABLE FROM information_schema.columns WHERE TABLE_SCHEMA = DATABASE() AND "
                                 "TABLE_NAME = %s AND COLUMN_NAME = %s");
    }
    TFilasBD r;
    r.Carga(*frmModDatosTemp, FormatoSQL(formato, {QuotedStr(pustTabla), QuotedStr(pustColumna)}));
    TColumnaBD res;
    if (r.RecordCount() == 0 || r.Campos().size() < 5)
        return res;
    // Reads by position, because the engines give the same attribute different column names. The
    // field order in each SELECT above must therefore match the indexes used below.
    auto v = [&](int c) { return r.Valor(0, r.Campos().at(c)); };
    res.bolExiste = true;
    // The Firebird query returns six fields, since its type needs a code and a subtype; the others
    // return five. That shifts every later index by one.
    if (FintCveProveedor == INT_PRV_BD_FIREBI) {
        res.ustTipo = TipoFirebird(Entero(v(0)), Entero(v(1)));
        res.intLongitud = Entero(v(2));
        res.intPrecision = Entero(v(3));
        // Firebird stores the scale as a negative power of ten: a NUMERIC(9,2) has -2, which
        // becomes 2 here.
        res.intEscala = -Entero(v(4));
        const QString nulos = v(5).toString().trimmed();
        res.bolNulos = nulos == QLatin1String("YES");
        // Plain integer columns carry no precision in the Firebird catalog, so the number of
        // digits that always fit is filled in. A smallint reaches 32767, so any four digits fit
        // but not any five.
        if (res.intPrecision == 0 && res.ustTipo == QLatin1String("smallint"))
            res.intPrecision = 4;
        else if (res.intPrecision == 0 && res.ustTipo == QLatin1String("integer"))
            res.intPrecision = 9;
        else if (res.intPrecision == 0 && res.ustTipo == QLatin1String("bigint"))
            res.intPrecision = 18;
    } else {
        res.ustTipo = v(0).toString().trimmed().toLower();
        res.intLongitud = Entero(v(1));
        res.intPrecision = Entero(v(2));
        res.intEscala = Entero(v(3));
        const QString nulos = v(4).toString().trimmed().toUpper();
        res.bolNulos = nulos == QLatin1String("Y") || nulos == QLatin1String("YES");
    }
    return res;
}

// Returns the key columns in key order, which the ORDER BY in each query secures; a composite key
// compared or rebuilt in another order would be a different index. Without a primary key the list
// is empty.
QStringList TdmModActualizaAplicacion::ColumnasLlavePrimaria(const QString &pustTabla)
{
    QString formato;
    switch (FintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        formato = QStringLiteral("SELECT k.COLUMN_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS c JOIN "
                                 "INFORMATION_SCHEMA.KEY_COLUMN_USAGE k ON k.CONSTRAINT_NAME = c.CONSTRAINT_NAME AND "
                                 "k.TABLE_NAME = c.TABLE_NAME WHERE c.TABLE_NAME = %s AND c.CONSTRAINT_TYPE = 'PRIMARY "
                                 "KEY' ORDER BY k.ORDINAL_POSITION");
        break;
    case INT_PRV_BD_ORACLE:
        formato = QStringLiteral("SELECT k.COLUMN_NAME FROM user_constraints c JOIN user_cons_columns k ON "
                                 "k.CONSTRAINT_NAME = c.CONSTRAINT_NAME WHERE c.TABLE_NAME = %s AND c.CONSTRAINT_TYPE = "
                                 "'P' ORDER BY k.POSITION");
        break;
    case INT_PRV_BD_FIREBI:
        formato = QStringLiteral("SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s ON "
                                 "s.RDB$INDEX_NAME = c.RDB$INDEX_NAME WHERE c.RDB$RELATION_NAME = %s AND "
                                 "c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY s.RDB$FIELD_POSITION");
        break;
    default:
        if (!EsMySQL(FintCveProveedor))
            throw EQZError(TextoSinMotor(FintCveProveedor));
        // MySQL and MariaDB always name the primary key constraint PRIMARY, so the name is enough
        // to find it.
        formato = QStringLiteral("SELECT COLUMN_NAME FROM information_schema.key_column_usage WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = %s AND CONSTRAINT_NAME = 'PRIMARY' ORDER BY "
                                 "ORDINAL_POSITION");
    }
    TFilasBD r;
    r.Carga(*frmModDatosTemp, FormatoSQL(formato, {QuotedStr(pustTabla)}));
    QStringList res;
    // Firebird pads catalog names with blanks, so they are trimmed before anyone compares them.
    for (int i = 0; i < r.RecordCount(); ++i)
        res.append(r.Texto(i, r.Campos().value(0)).trimmed());
    return res;
}

// Firebird only, as it reads RDB$ tables. It finds a default declared on the column itself; one
// inherited from a domain is stored in RDB$FIELDS and is not counted.
bool TdmModActualizaAplicacion::TieneDefectoFirebird(const QString &pustTabla, const QString &pustColumna)
{
    return frmModDatosTemp
               ->GetValorFunSQL(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("Count(*)"),
                                FormatoSQL(QStringLiteral("WHERE RDB$RELATION_NAME = %s AND RDB$FIELD_NAME = %s AND "
                                                          "RDB$DEFAULT_SOURCE IS NOT NULL"),
                                           {QuotedStr(pustTabla), QuotedStr(pustColumna)}))
               .toLongLong()
           > 0;
}

// The catalog names are upper-cased but the arguments are not, so pass both names in upper case.
bool TdmModActualizaAplicacion::ExisteIndice(const QString &pustTabla, const QString &pustIndice)
{
    QString fuente, llaves;
    // These are pieces of SQL, not plain values: names come quoted, while USER and DATABASE() are
    // added bare so that the server evaluates them. Entries pair by position with the
    // comma-separated llaves, so both must grow together.
    QVariantList valores = {QuotedStr(pustTabla), QuotedStr(pustIndice)};
    switch (FintCveProveedor) {
    case INT_PRV_BD_SQLSRV:
        fuente = QStringLiteral("SYS.TABLES TAB INNER JOIN SYS.INDEXES IDX ON (TAB.OBJECT_ID = IDX.OBJECT_ID)");
        llaves = QStringLiteral("UPPER(TAB.NAME),UPPER(IDX.NAME)");
        break;
    case INT_PRV_BD_ORACLE:
        fuente = QStringLiteral("ALL_INDEXES");
        llaves = QStringLiteral("UPPER(TABLE_NAME),UPPER(INDEX_NAME),OWNER");
        valores.append(QStringLiteral("USER"));
        break;
    case INT_PRV_BD_FIREBI:
        fuente = QStringLiteral("RDB$INDICES");
        llaves = QStringLiteral("UPPER(RDB$RELATION_NAME),UPPER(RDB$INDEX_NAME)");
        break;
    default:
        if (!EsMySQL(FintCveProveedor))
            throw EQZError(TextoSinMotor(FintCveProveedor));
        fuente = QStringLiteral("INFORMATION_SCHEMA.STATISTICS");
        llaves = QStringLiteral("UPPER(TABLE_NAME),UPPER(INDEX_NAME),TABLE_SCHEMA");
        valores.append(QStringLiteral("DATABASE()"));
    }
    return frmModDatosTemp->ExisteRegistro(fuente, llaves, valores);
}

// Turns the error text of EjecutaSQL into an exception. The pack frames depend on this: the throw
// skips the remaining statements and leads to the rollback.
void TdmModActualizaAplicacion::EjecutaPaso(const QString &pustSQL)
{
    QString error;
    frmModDatosTemp->EjecutaSQL(pustSQL, error);
    if (!error.isEmpty())
        throw EQZError(error);
}

// ---- Pack frames ----

bool TdmModActualizaAplicacion::PaqueteAplicadoQZ(int pintPaquete) const
{
    return cdsPacksBD.Activo() && intIdUltimoPackBD >= 1
           && cdsPacksBD.Locate(CamposQZ.GetNombreCampos(TCamposQZ::CLAVE_SP_QZ),
                                QString::fromUtf8(ARR_PAQUETES_QZ[pintPaquete - 1]));
}

bool TdmModActualizaAplicacion::PaqueteAplicadoVrb(int pintPaquete) const
{
    return cdsPacksBD.Activo() && intIdUltimoPackBD >= 1
           && cdsPacksBD.Locate(CamposVrb.GetNombreCampos(TCamposVrb::CVE_SP_SOLICITUDES),
                                QString::fromUtf8(ARR_PAQUETES_VRB[pintPaquete - 1]));
}

// Runs pTrabajo in a transaction of its own and commits if nothing throws. On failure it returns
// false with the reason in pustError.
bool TdmModActualizaAplicacion::UnidadPaquete(QString &pustError, const std::function<void()> &pTrabajo)
{
    TDBXTransaction *trans = nullptr;
    const bool ok = QZCapturaError(pustError, [&] {
        trans = frmModDatosTemp->IniciaTransaccion();
        pTrabajo();
        frmModDatosTemp->TerminaTransaccion(trans, true);
    });
    // trans is still null if the transaction could not be started, and then there is nothing to
    // roll back.
    if (!ok && trans) {
        QString ignorado;
        // An error of the rollback goes to a separate string, so pustError keeps the cause of the
        // failure.
        QZCapturaError(ignorado, [&] { frmModDatosTemp->TerminaTransaccion(trans, false); });
    }
    return ok;
}

TDateTime TdmModActualizaAplicacion::Ahora() const
{
    return QDateTimeATDateTime(frmModDatosTemp->Ahora());
}

// The first five packs have a fixed date each, at index pack - 1; from pack 6 on the given time is
// used.
TDateTime TdmModActualizaAplicacion::FechaPaqueteQZ(int pintPaquete, TDateTime pdtAhora)
{
    static const QDate fijas[] = {{2018, 11, 30}, {2019, 7, 1}, {2019, 7, 26}, {2019, 8, 31}, {2019, 9, 20}};
    return pintPaquete >= 1 && pintPaquete <= 5 ? QDateATDateTime(fijas[pintPaquete - 1]) : pdtAhora;
}

// Packs 1 to 3 leave the counter at their own number and later ones at one more: pack 3 gives 3,
// pack 4 gives 5 and pack 16 gives 17. VerificaContador subtracts 1 from the counter and so
// accepts both forms.
int TdmModActualizaAplicacion::ContadorTrasPaqueteQZ(int pintPaquete)
{
    return pintPaquete <= 3 ? pintPaquete : pintPaquete + 1;
}

// The pack number doubles as the row id, and the key and description come from parallel arrays at
// index pack - 1. Both arrays need an entry for every pack.
void TdmModActualizaAplicacion::InsertaFilaPaqueteQZ(int pintPaquete, TDateTime pdtFecha)
{
    EjecutaPaso(QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (")
                + QString::number(pintPaquete) + QStringLiteral(", ")
                + QuotedStr(QString::fromUtf8(ARR_PAQUETES_QZ[pintPaquete - 1])) + QStringLiteral(", ")
                + frmModDatosTemp->SQLFecha(pdtFecha) + QStringLiteral(", ")
                + QuotedStr(QString::fromUtf8(ARR_DESC_PAQUETES_QZ[pintPaquete - 1])) + QLatin1Char(')'));
}

// Writes the value outright, even over a higher one. Use it only when packs are recorded in
// ascending order.
void TdmModActualizaAplicacion::AsignaContadorPaquetes(int pintFila, qint64 pintValor)
{
    EjecutaPaso(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = ") + QString::number(pintValor)
                + QStringLiteral(" WHERE ID_SIS_TABLA_FOLIOS = ") + QString::number(pintFila));
}

// Opens no transaction itself. Row and counter belong together, so call it inside one, such as
// UnidadPaquete; otherwise a failure between the two statements leaves a pack recorded with an old
// counter.
void TdmModActualizaAplicacion::RegistraPaqueteQZ(int pintPaquete)
{
    InsertaFilaPaqueteQZ(pintPaquete, FechaPaqueteQZ(pintPaquete, Ahora()));
    AsignaContadorPaquetes(90, ContadorTrasPaqueteQZ(pintPaquete));
}

// Adds the record of a pack only if it is missing. The count is taken from the database, not from
// cdsPacksBD, so rows written during this run are seen, and a second call inserts nothing.
void TdmModActualizaAplicacion::CompletaPaqueteQZ(int pintPaquete, QString &pustError)
{
    const QString ustClave = QString::fromUtf8(ARR_PAQUETES_QZ[pintPaquete - 1]);
    bool bolFalta = false;
    if (!QZCapturaError(pustError, [&] {
            bolFalta = frmModDatosTemp
                           ->GetValorFunSQL(TabQZ.GetNombreTablas(TTablasQZ::SP_QZ), QStringLiteral("Count(*)"),
                                            FormatoSQL(QStringLiteral("WHERE %s = %s"),
                                                       {CamposQZ.GetNombreCampos(TCamposQZ::CLAVE_SP_QZ),
                                                        QuotedStr(ustClave)}))
                           .toLongLong()
                       == 0;
        }))
        return;
    // The row and the counter go in as one unit, so a failure leaves neither behind.
    if (bolFalta)
        UnidadPaquete(pustError, [&] {
            InsertaFilaPaqueteQZ(pintPaquete, FechaPaqueteQZ(pintPaquete, Ahora()));
            SubeContadores(CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_TABLA_FOLIOS) + QStringLiteral(" = 90"),
                           ContadorTrasPaqueteQZ(pintPaquete));
        });
}

void TdmModActualizaAplicacion::InsertaFilaPaqueteVrb(int pintPaquete)
{
    EjecutaPaso(QStringLiteral("INSERT INTO SP_SOLICITUDES(ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES, "
                               "FECHA_SP_SOLICITUDES, VINC_SP_SOLICITUDES)VALUES (")
                + QString::number(pintPaquete) + QStringLiteral(", ")
                + QuotedStr(QString::fromUtf8(ARR_PAQUETES_VRB[pintPaquete - 1])) + QStringLiteral(", ")
                + frmModDatosTemp->SQLFecha(Ahora()) + QStringLiteral(", ")
                + QuotedStr(QString::fromUtf8(ARR_DESC_PAQUETES_VRB[pintPaquete - 1])) + QLatin1Char(')'));
}

void TdmModActualizaAplicacion::RegistraPaqueteVrb(int pintPaquete)
{
    InsertaFilaPaqueteVrb(pintPaquete);
    // Here the counter is always one ahead: pack 4 leaves 5, which VerificaContador turns back
    // into 4.
    AsignaContadorPaquetes(16, pintPaquete + 1);
}

void TdmModActualizaAplicacion::InsertaFilaPaqueteKEB(int pintPaquete)
{
    EjecutaPaso(FormatoSQL(QStringLiteral("INSERT INTO %s (%s, %s, %s) VALUES(%s, %s, %s)"),
                           {TabKeb.GetNombreTablas(TTablasKeb::SP_KEB), CamposKeb.GetNombreCampos(TCamposKeb::CVE_SP_KEB),
                            CamposKeb.GetNombreCampos(TCamposKeb::FECHA_SP_KEB),
                            CamposKeb.GetNombreCampos(TCamposKeb::VINC_SP_KEB),
                            QuotedStr(QString::fromUtf8(ARR_PAQUETES_KEB[pintPaquete - 1])),
                            frmModDatosTemp->SQLFecha(Ahora()),
                            QuotedStr(QString::fromUtf8(ARR_DESC_PAQUETES_KEB[pintPaquete - 1]))}));
}

// Frame of a KEB pack: it skips a pack already recorded, otherwise runs pSentencias and the pack's
// row in one transaction, and shows any error itself. The bool result is what CorreKEB uses to go
// on or stop. pTrasCommit is optional and runs only when this call applied the pack.
bool TdmModActualizaAplicacion::PaqueteKEB(int pintPaquete, const std::function<void()> &pSentencias,
                                           const std::function<void()> &pTrasCommit)
{
    TDBXTransaction *trans = nullptr;
    QString error;
    const bool ok = QZCapturaError(error, [&] {
        // This return leaves only the lambda. trans is still null, so the method ends as a success
        // without touching the database.
        if (PaqueteAplicadoKEB(QString::fromUtf8(ARR_PAQUETES_KEB[pintPaquete - 1])))
            return;
        trans = frmModDatosTemp->IniciaTransaccion();
        pSentencias();
        // Recorded inside the same transaction, so that a pack is never marked as applied when its
        // statements were rolled back.
        InsertaFilaPaqueteKEB(pintPaquete);
        frmModDatosTemp->TerminaTransaccion(trans, true);
        // Cleared once committed, so that an error in pTrasCommit does not try to roll back a
        // transaction that has already ended.
        trans = nullptr;
        if (pTrasCommit)
            pTrasCommit();
    });
    if (ok)
        return true;
    if (trans) {
        QString ignorado;
        QZCapturaError(ignorado, [&] { frmModDatosTemp->TerminaTransaccion(trans, false); });
    }
    AdvMessage(this, error, itError);
    return false;
}

// Creates just the missing indexes, so it can run on every start and pick up after a partial run.
// Each statement stands alone, without a surrounding transaction; the first failure ends the loop
// and the indexes created before it stay.
void TdmModActualizaAplicacion::CreaIndicesRendimientoQZ(QString &pustError)
{
    // The caller reads an empty text as success, so nothing from before may remain in it.
    pustError.clear();
    QZCapturaError(pustError, [this] {
        for (const TIndiceQZ &i : IndicesRendimientoQZ())
            if (!ExisteIndice(i.ustTabla, i.ustNombre))
                EjecutaPaso(i.SQL());
    });
}
