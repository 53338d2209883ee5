// First set-up of a program folder: when it has no access store QZ10C.cds, creates
// a main-family database on embedded Firebird in the installation's data folder,
// fills it, and writes the store with one active access to it. An existing store is
// left as it is; an existing database file is used as it stands.
//
//   CreaAccesoInicial [--carpeta CARPETA]   (the folder of the programs; default: this one)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include "QZError.h"
#include "QZSettings.h"
#include "TDesvioAvisosFb.h"
#include "datModDataQZ10C.h"
#include "grFuncGral.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosSvrAsistente.h"
#include "modDatosTipos.h"
#include "modScriptsNuevaBD.h"

namespace {

const QString NOMBRE_BD = QStringLiteral("QZ");
const QString USUARIO = QStringLiteral("SYSDBA");
const QString ACCESO = QStringLiteral("QZ");

int Falla(const QString &pustTexto)
{
    std::fprintf(stderr, "%s\n", qPrintable(pustTexto));
    return 1;
}

// pbolCreada: the file is this run's (a failure after that removes it).
bool CreaBase(QString &pustError, bool &pbolCreada)
{
    pbolCreada = false;
    TListaScript script;
    if (!ObtieneScriptNuevaBD(fQZ, INT_PRV_BD_FIREBI, NOMBRE_BD, true, script, false, pustError))
        return false;
    TdtmmodDatosSvrAsistente asistente;
    if (!asistente.CreaFirebird({}, NOMBRE_BD, USUARIO, {}, pustError))
        return false;
    pbolCreada = true;
    TfrmModDatos datos;
    if (!datos.AbreConx({}, NOMBRE_BD, USUARIO, {}, INT_PRV_BD_FIREBI, pustError))
        return false;
    // The runner shows the failing statement's text itself.
    const bool bien = EjecutaScriptNuevaBD(datos, script, fQZ);
    datos.CierraConexiones();
    if (!bien)
        pustError = QStringLiteral("No se pudo llenar la base de datos.");
    return bien;
}

// pbolCreado as for CreaBase: a store that another run wrote meanwhile is never removed.
bool CreaAlmacen(const QString &pustRuta, QString &pustError, bool &pbolCreado)
{
    pbolCreado = TdatModDataQZ10C::CreaArchivoVacio(pustRuta, pustError);
    if (!pbolCreado)
        return false;
    TdatModDataQZ10C almacen;
    if (!almacen.PermiteAccesar()) {
        pustError = almacen.UltimoError();
        return false;
    }
    const int id = almacen.AgregaDatosAccesoCDS(fQZ, INT_PRV_BD_FIREBI, ACCESO, ACCESO, {}, NOMBRE_BD, USUARIO, {},
                                                false);
    if (id < 0 || !almacen.ActualizaProcesaAuto(fQZ, id)) {
        pustError = almacen.UltimoError();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const TDesvioAvisosFb avisos;
    const QStringList args = app.arguments();
    QString carpeta = QCoreApplication::applicationDirPath();
    if (args.size() == 3 && args[1] == QLatin1String("--carpeta"))
        carpeta = QDir(args[2]).absolutePath();
    else if (args.size() != 1) {
        std::fprintf(stderr, "uso: %s [--carpeta CARPETA]\n", argv[0]);
        return 2;
    }
    TQZInstalacion::AsignaRutaArchivo(QDir(carpeta).filePath(QStringLiteral("QZInstalacion.ini")));
    AsignaRutasConf(QDir(carpeta).filePath(QStringLiteral("Oxtil")), gDatConfLogIn);
    if (gDatConfLogIn.ustIdiomaActivo.isEmpty())
        gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2");

    const QString almacen = TdatModDataQZ10C::RutaArchivo();
    if (QFile::exists(almacen))
        return 0;
    const QString base = TdtmmodDatosSvrAsistente::NombreBDFirebird({}, NOMBRE_BD);
    const bool bolNueva = !QFile::exists(base);
    QString error;
    bool bolBaseCreada = false;
    if (bolNueva && !CreaBase(error, bolBaseCreada)) {
        if (bolBaseCreada)
            QFile::remove(base);
        return Falla(QStringLiteral("No se pudo crear la base de datos %1: %2").arg(base, error));
    }
    bool bolAlmacenCreado = false;
    if (!CreaAlmacen(almacen, error, bolAlmacenCreado)) {
        if (bolAlmacenCreado)
            QFile::remove(almacen);
        if (bolBaseCreada)
            QFile::remove(base);
        return Falla(QStringLiteral("No se pudo crear el almacén de accesos %1: %2").arg(almacen, error));
    }
    std::printf("%s\n", qPrintable(bolNueva ? QStringLiteral("Base de datos creada: %1").arg(base)
                                            : QStringLiteral("Se usa la base de datos existente: %1").arg(base)));
    return 0;
}
