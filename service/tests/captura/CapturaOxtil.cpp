// Draws the window of Oxtil with two accesses and a few log lines into a PNG file
// (docs/oxtil.png: xvfb-run -a build/bin/CapturaOxtil docs/oxtil.png).
#include <QApplication>
#include <QDateTime>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include "QZSettings.h"
#include "TProcesaBasesMedicion.h"
#include "TfrmModServicioPrincipal.h"
#include "datModDataQZ10C.h"
#include "grStyle.h"
#include "modConstLogin.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s ARCHIVO.png\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    {
        QSettings s(dir.filePath(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Proteccion/ArchivoClave"), dir.filePath(QStringLiteral("equipo.key")));
    }
    TQZInstalacion::AsignaRutaArchivo(dir.filePath(QStringLiteral("QZInstalacion.ini")));
    gDatConfLogIn.ustRutaExe = dir.path() + u'/';
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QString error;
    if (!TdatModDataQZ10C::CreaArchivoVacio(dir.filePath(QStringLiteral("QZ10C.cds")), error))
        return 1;
    {
        TdatModDataQZ10C a;
        const int id = a.AgregaDatosAccesoCDS(fQZ, 2, QStringLiteral("Planta norte"), QStringLiteral("Planta norte"),
                                              QString(), QStringLiteral("/srv/qz/PLANTA_NORTE.FDB"),
                                              QStringLiteral("SYSDBA"), QStringLiteral("x"), false);
        a.ActualizaProcesaAuto(fQZ, id);
        a.AgregaDatosAccesoCDS(fQZ, 5, QStringLiteral("Flota"), QStringLiteral("Flota de transporte"),
                               QStringLiteral("192.168.10.20:3306"), QStringLiteral("qz_flota"),
                               QStringLiteral("qz"), QStringLiteral("x"), false);
    }
    frmstyles = new Tfrmstyles();
    int rc = 0;
    {
        TfrmModServicioPrincipal v;
        v.show();
        const QString sello = TProcesaBasesMedicion::SelloTiempo(QDateTime::currentDateTime());
        v.ActualizaMemo({QString(64, u'*'), QStringLiteral("* Planta norte"), QStringLiteral("* ") + sello,
                         QStringLiteral("*    Compresor C-12 (HORÓMETRO): 1532.50"),
                         QStringLiteral("*    Bomba B-3 (TEMPERATURA): 71.20"), QString(64, u'*')});
        QTimer::singleShot(500, &v, [&] {
            rc = v.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
            v.close();
        });
        app.exec();
    }
    delete frmstyles;
    return rc;
}
