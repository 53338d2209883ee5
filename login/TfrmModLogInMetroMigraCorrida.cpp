#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QStandardPaths>
#include <array>
#include "QZArchivoSeguro.h"
#include "QZInicioAutomatico.h"
#include "QZWindows1252.h"
#include "TfrmModLogInMetro.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"

namespace {
const char *const UST_BIBLIOTECA_VERIF = "libQZVerif.so";
const char *const UST_ACCESO_REASIGNAR = "Migrar recursos asociados de QZ ver. 9 a QZ ver. 10";

// The engine of the new generation that names an old provider code in the log.
int MotorDeProveedorADO(int pintProveedor)
{
    switch (pintProveedor) {
    case INT_PRV_ADO_SQLSRV:
        return INT_PRV_BD_SQLSRV;
    case INT_PRV_ADO_ACCESS:
        return INT_PRV_BD_OTRABD;
    case INT_PRV_ADO_ORACLE:
        return INT_PRV_BD_ORACLE;
    default:
        return -1;
    }
}

// A length byte and at most 255 Windows-1252 bytes.
QByteArray TextoCorto(const QString &pustTexto)
{
    const QByteArray b = AWindows1252(pustTexto).left(255);
    return char(quint8(b.size())) + b;
}

// A desktop-entry string value.
QString EscapaDesktop(const QString &pustTexto)
{
    QString r = pustTexto;
    r.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
    return r;
}
} // namespace

QString TfrmModLogInMetro::NombreArchivoLog(TTipoPadre pFamilia, const QDateTime &pInicio)
{
    QString patron;
    switch (pFamilia) {
    case fQZ:
        patron = QStringLiteral("Migra_QZ_%1.log");
        break;
    case fKEB:
        patron = QStringLiteral("Migra_Keb_%1.log");
        break;
    case fVrbQZ:
        patron = QStringLiteral("Migra_Vrb_%1.log");
        break;
    case fDWO:
        patron = QStringLiteral("Migra_Dwor_%1.log");
        break;
    default:
        return {};
    }
    return QDir(gDatConfLogIn.ustRutaLog)
        .filePath(patron.arg(QLocale::c().toString(pInicio, QStringLiteral("yyMMdd_HHmmsszzz"))));
}

void TfrmModLogInMetro::ArmaEncabezadoMigracion(const QString &pustIniCatalog, const QString &pustDataSource,
                                                QString &pustEncabezado, int pintMotorDestino,
                                                int pintProveedorOrigen, const QString &pustBDDestino,
                                                const QDateTime &pInicio) const
{
    const QString origen = pustIniCatalog.trimmed().isEmpty() ? pustDataSource : pustIniCatalog;
    pustEncabezado = TdatModDatosAsistenteCrearBD::ArmaEncabezadoLog(
        FSistPadre, MotorDeProveedorADO(pintProveedorOrigen), origen, pintMotorDestino, pustBDDestino, pInicio);
}

QString TfrmModLogInMetro::ArmaPieMigracion(const QDateTime &pInicio, const QDateTime &pFin) const
{
    return TdatModDatosAsistenteCrearBD::ArmaPieLog(FSistPadre, pInicio, pFin);
}

void TfrmModLogInMetro::GuardaFechaUltMigra(const TConnectionParams &pParams)
{
    TdatModDatosAsistenteCrearBD asistente(this);
    asistente.SetSistPadre(FSistPadre);
    if (OnCreaModuloAsistente)
        OnCreaModuloAsistente(asistente);
    asistente.InsertaFechaUltMigra(pParams, QDate::currentDate());
}

bool TfrmModLogInMetro::VerificaIntegridad(const TConnectionParams &pParams, QString &pustMotivo)
{
    pustMotivo.clear();
    const QString ruta = QDir(gDatConfLogIn.ustRutaExe).filePath(QLatin1String(UST_BIBLIOTECA_VERIF));
    QLibrary biblioteca;
    TVerif_Integral verif = OnVerif_Integral;
    if (!verif) {
        if (!QFileInfo::exists(ruta)) {
            pustMotivo = tr("No se encontró la biblioteca %1.").arg(ruta);
            return false;
        }
        biblioteca.setFileName(ruta);
        verif = reinterpret_cast<TVerif_Integral>(biblioteca.resolve("Verif_Integral"));
        if (!verif) {
            pustMotivo = tr("No fue posible cargar la biblioteca %1: %2").arg(ruta, biblioteca.errorString());
            return false;
        }
    }
    const std::array<QByteArray, 5> textos = {TextoCorto(pParams.Provider), TextoCorto(pParams.Data_Source),
                                              TextoCorto(pParams.User_ID), TextoCorto(pParams.Password),
                                              TextoCorto(pParams.Ini_Catalog)};
    std::array<char, 256> buffer{};
    const auto b = [&](int i) { return reinterpret_cast<const quint8 *>(textos[size_t(i)].constData()); };
    const quint8 veredicto = verif(pParams.Proveedor, b(0), b(1), b(2), b(3), b(4), buffer.data(), 255);
    if (biblioteca.isLoaded())
        biblioteca.unload();
    return veredicto != 0;
}

void TfrmModLogInMetro::CreaAccesoDirectoReasignar()
{
    const QString carpeta = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                .filePath(QStringLiteral("applications/QZsoftware/Utilerías"));
    if (!QDir().mkpath(carpeta))
        return;
    const QString destino = QDir(gDatConfLogIn.ustRutaExe).filePath(QStringLiteral("ReasignarRecursosQZ9aQZ10"));
    const QString entrada =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%2\nExec=%3\nPath=%4\n")
            .arg(EscapaDesktop(QLatin1String(UST_ACCESO_REASIGNAR)),
                 EscapaDesktop(tr("Herramienta para migrar recursos asociados de QZ ver. 9 a QZ ver. 10")),
                 QZInicioAutomatico::ValorExec(destino), EscapaDesktop(QDir(gDatConfLogIn.ustRutaExe).path()));
    bool existia = false;
    QString error;
    QZArchivoSeguro::CreaNuevo(QDir(carpeta).filePath(QLatin1String(UST_ACCESO_REASIGNAR) + QStringLiteral(".desktop")),
                               entrada.toUtf8(), QZArchivoSeguro::TPermisos::Comunes, existia, error);
}
