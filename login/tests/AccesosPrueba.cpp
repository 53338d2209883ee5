#include "AccesosPrueba.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <stdexcept>
#include "QZSettings.h"
#include "TfrmModLogInMetro.h"
#include "datModDataQZ10C.h"
#include "modConstLogin.h"

TAccesosPrueba::TAccesosPrueba()
{
    const QString ini = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Proteccion/ArchivoClave"), FDir.filePath(QStringLiteral("equipo.key")));
    }
    TQZInstalacion::AsignaRutaArchivo(ini);
    qputenv("QZ_USER_SETTINGS", FDir.filePath(QStringLiteral("usuario.ini")).toUtf8());
    gDatConfLogIn.ustRutaExe = FDir.path() + u'/';
    QString error;
    if (!TdatModDataQZ10C::CreaArchivoVacio(Almacen(), error))
        throw std::runtime_error(error.toStdString());
    TdatModDataQZ10C a;
    FintIdQZ = a.AgregaDatosAccesoCDS(fQZ, 3, QStringLiteral("Producción"), QStringLiteral("Planta Norte"), QString(),
                                      QStringLiteral("norte"), QStringLiteral("SYSDBA"), QStringLiteral("clave"), false);
    FintIdSur = a.AgregaDatosAccesoCDS(fQZ, 3, QString(), QStringLiteral("Planta Sur"), QString(),
                                       QStringLiteral("sur"), QStringLiteral("SYSDBA"), QStringLiteral("clave"), false);
    a.AgregaDatosAccesoCDS(fQZ, 3, QString(), QStringLiteral("Ejemplo QZ"), QString(), QStringLiteral("ejemplo"),
                           QStringLiteral("SYSDBA"), QStringLiteral("clave"), true);
    a.AgregaDatosAccesoCDS(fKEB, 3, QString(), QStringLiteral("Almacén"), QString(), QStringLiteral("alm"),
                           QStringLiteral("SYSDBA"), QStringLiteral("clave"), false);
    a.AgregaDatosAccesoCDS(fVrbQZ, 3, QString(), QStringLiteral("Solicitudes"), QString(), QStringLiteral("sol"),
                           QStringLiteral("SYSDBA"), QStringLiteral("clave"), false);
}

TAccesosPrueba::~TAccesosPrueba()
{
    TQZInstalacion::AsignaRutaArchivo(QString());
    qunsetenv("QZ_USER_SETTINGS");
    gDatConfLogIn.ustRutaExe.clear();
}

QByteArray TAccesosPrueba::BytesAlmacen() const
{
    QFile f(Almacen());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Espera(int pintMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < pintMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::unique_ptr<TfrmModLogInMetro> AbreAsistente(TTipoPadre pFamilia, bool pbSoloCrear)
{
    auto w = std::make_unique<TfrmModLogInMetro>(nullptr, pFamilia, nullptr, pbSoloCrear);
    if (!pbSoloCrear)
        w->FPaginaInicial = w->pagInicio;
    w->show();
    Espera(60);
    return w;
}
