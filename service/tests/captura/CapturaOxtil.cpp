// Draws the window of Oxtil after one real pass into a PNG file (docs/oxtil.png):
// a main-family database on embedded Firebird, the README's staging link and reading
// (docs/ejemplo_intercambio.sql through isql-fb), an access store with that access
// marked and one more that is not, and the service started until the worker delivers
// its pass.
//
//   xvfb-run -a build/bin/CapturaOxtil docs/oxtil.png
#include <QApplication>
#include <QDeadlineTimer>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include "BaseServicioPrueba.h"
#include "QZSettings.h"
#include "TfrmModServicioPrincipal.h"
#include "datModDataQZ10C.h"
#include "grStyle.h"
#include "modConstLogin.h"

namespace {
int Falla(const QString &pustTexto)
{
    std::fprintf(stderr, "%s\n", qPrintable(pustTexto));
    return 1;
}
} // namespace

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

    // The database, filled by the new-database scripts, then the README's example.
    TFbTemporal fb(QStringLiteral("QZ.fdb"));
    const QString base = fb.Ruta().chopped(4);
    QString error;
    {
        TfrmModDatos creador;
        if (!creador.AbreConx({}, base, QStringLiteral("SYSDBA"), {}, INT_PRV_BD_FIREBI, error)
            || !CreaBaseQZ(creador, INT_PRV_BD_FIREBI, error))
            return Falla(error);
        creador.CierraConexiones();
    }
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"),
                                           QStringLiteral(QZ_SOURCE_DIR "/docs/ejemplo_intercambio.sql"), fb.Ruta()});
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
        return Falla(QStringLiteral("isql-fb: ") + isql.errorString() + QString::fromLocal8Bit(isql.readAllStandardError()));

    if (!TdatModDataQZ10C::CreaArchivoVacio(dir.filePath(QStringLiteral("QZ10C.cds")), error))
        return Falla(error);
    {
        TdatModDataQZ10C a;
        const int id = a.AgregaDatosAccesoCDS(fQZ, INT_PRV_BD_FIREBI, QStringLiteral("QZ"), QStringLiteral("QZ"),
                                              QString(), base, QStringLiteral("SYSDBA"), QString(), false);
        a.ActualizaProcesaAuto(fQZ, id);
        a.AgregaDatosAccesoCDS(fQZ, INT_PRV_BD_MARIA, QStringLiteral("Flota"), QStringLiteral("Flota de transporte"),
                               QStringLiteral("192.168.10.20:3306"), QStringLiteral("qz_flota"), QStringLiteral("qz"),
                               QStringLiteral("x"), false);
    }
    frmstyles = new Tfrmstyles();
    int rc = 0;
    {
        TfrmModServicioPrincipal v;
        v.show();
        v.btnIniciarServ->click();
        // The pass is delivered once its last link is done.
        QDeadlineTimer fin(120000);
        auto entregada = [&v] {
            const QString log = v.MemoLog->toPlainText();
            return log.contains(QStringLiteral("* Procesando medición: ")) && log.endsWith(QStringLiteral("*    OK"));
        };
        while (!entregada() && !fin.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        if (!entregada()) {
            rc = Falla(QStringLiteral("El hilo no entregó su pasada:\n") + v.MemoLog->toPlainText());
        } else {
            // The access that is not processed, selected.
            v.gridAccesos->selectRow(0);
            QDeadlineTimer pausa(300);
            while (!pausa.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            rc = v.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        }
        v.btnDetenerServ->click();
        v.close();
    }
    delete frmstyles;
    return rc;
}
