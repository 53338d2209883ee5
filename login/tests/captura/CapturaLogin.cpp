// Draws the login window on its own list with the user dialog over it into a PNG
// file (docs/login.png): a main-family database on embedded Firebird made by the
// new-database scripts with two users, an access store with that access and one
// more, and a click on the access. With --inicio, the window's start page as it
// opens over a store that does not skip it (docs/asistente.png).
//
//   xvfb-run -a build/bin/CapturaLogin docs/login.png
//   xvfb-run -a build/bin/CapturaLogin --inicio docs/asistente.png
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "QZSettings.h"
#include "TfrmModLogInMetro.h"
#include "TfrmModLogInUsuarios.h"
#include "datModDataQZ10C.h"
#include "grStyle.h"
#include "modConstKEB.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modFiltrosSP3.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsQZ.h"

namespace {
// Reports on stderr and returns 1, so main can fail with a single return Falla(...); its locals,
// among them the temporary folder, are still destroyed on that way out.
int Falla(const QString &pustTexto)
{
    std::fprintf(stderr, "%s\n", qPrintable(pustTexto));
    return 1;
}

void Espera(int pintMs)
{
    // Keeps the event loop turning instead of sleeping, because widgets lay out and paint while
    // events are processed. A pass with nothing pending returns at once, so the loop repeats until
    // the deadline.
    QDeadlineTimer fin(pintMs);
    while (!fin.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The option is recognised in first place and with a file after it. With a single argument,
    // whatever it says is taken as the output file.
    const bool bolInicio = argc == 3 && QByteArray(argv[1]) == "--inicio";
    if (argc != 2 && !bolInicio) {
        std::fprintf(stderr, "uso: %s [--inicio] ARCHIVO.png\n", argv[0]);
        return 2;
    }
    // The file is the last argument in both forms: argv[1] without the option, argv[2] with it.
    const QString ustArchivo = QString::fromLocal8Bit(argv[argc - 1]);
    QTemporaryDir dir;
    {
        // The block ends the life of the QSettings object, which writes its values to disk before
        // the path is handed to TQZInstalacion.
        QSettings s(dir.filePath(QStringLiteral("QZInstalacion.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Proteccion/ArchivoClave"), dir.filePath(QStringLiteral("equipo.key")));
        s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), QStringLiteral("AdminQZ"));
    }
    TQZInstalacion::AsignaRutaArchivo(dir.filePath(QStringLiteral("QZInstalacion.ini")));
    gDatConfLogIn.ustRutaExe = dir.path() + u'/';
    qputenv("QZ_USER_SETTINGS", dir.filePath(QStringLiteral("usuario.ini")).toUtf8());
    gTablasQZ = new TTab_QZ;
    gCamposQZ = new TCampos_QZ;

    TFbTemporal fb(QStringLiteral("QZ.fdb"));
    TAccesoPrueba a;
    a.AsignaDe(fb);
    QString error;
    {
        TListaScript script;
        TfrmModDatos m;
        // The connection is tried once the script has been obtained, and both calls leave their
        // reason in error.
        if (!ObtieneScriptNuevaBD(fQZ, a.motor, QStringLiteral("planta"), true, script, false, error)
            || !m.AbreConx(a.servidor, a.base, a.usuario, a.clave, a.motor, error))
            return Falla(error);
        if (!EjecutaScriptNuevaBD(m, script, fQZ, FiltrosSP3()))
            return Falla(QStringLiteral("El script de la base nueva falló."));
        // The values follow the column order of the INSERT below. The first user is the one typed
        // into the dialog later, so name and password must match there.
        for (const char *fila : {"(11, 2, 'Ana López', 'ana1', 0, 0)", "(12, 2, 'Luis Pérez', 'luis1', 0, 0)"})
            if (!m.EjecutaSQL(QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_TIPOS_USUARIO, "
                                             "NOMBRE_USUARIOS, CONTRASENA_USUARIOS, ES_USUARIO_ADMIN, SESION_ACTIVA) "
                                             "VALUES ")
                                  + QString::fromUtf8(fila),
                              error))
                return Falla(error);
        m.CierraConexiones();
    }

    if (!TdatModDataQZ10C::CreaArchivoVacio(dir.filePath(QStringLiteral("QZ10C.cds")), error))
        return Falla(error);
    int id = -1;
    {
        TdatModDataQZ10C d;
        // This id is kept to mark the access as last active and to find its button in the window.
        id = d.AgregaDatosAccesoCDS(fQZ, a.motor, QStringLiteral("Planta de Monterrey"), QStringLiteral("QZ"),
                                    a.servidor, a.base, a.usuario, a.clave, false);
        d.AgregaDatosAccesoCDS(fQZ, INT_PRV_BD_MARIA, QStringLiteral("Flota de transporte"), QStringLiteral("Flota"),
                               QStringLiteral("192.168.10.20:3306"), QStringLiteral("qz_flota"), QStringLiteral("qz"),
                               QStringLiteral("x"), false);
        d.ActualizaUltimoActivo(fQZ, id);
        // False for the start page picture, so that the store does not skip it; true for the
        // dialog picture.
        d.ActualizaIniciaProd(!bolInicio);
    }
    frmstyles = new Tfrmstyles();
    // Starts as failure: if the dialog hook does not run, no picture is saved and the program
    // returns 1.
    int rc = 1;
    {
        TfrmModLogInMetro w(nullptr, fQZ, nullptr, false);
        w.FPaginaInicial = w.pagInicio;
        w.resize(760, 520);
        w.show();
        Espera(300);
        if (bolInicio) {
            rc = w.grab().save(ustArchivo) ? 0 : 1;
        } else {
            // Set before the click, which runs the hook before returning. It captures locals by
            // reference, so it is cleared after use.
            TfrmModLogInMetro::OnMuestraLogInUsuarios = [&](TfrmModLogInUsuarios &d) {
                d.show();
                d.move(w.geometry().center() - d.rect().center());
                d.editUsuario->setEditText(QStringLiteral("Ana López"));
                d.editContrasenia->setText(QStringLiteral("ana1"));
                Espera(300);
                QPixmap imagen = w.grab();
                QPainter p(&imagen);
                // Grabbing the window does not include the dialog, a window of its own, so it is
                // painted on top, centred. With an image 760 wide and a dialog 400 wide, x is 180.
                p.drawPixmap((imagen.width() - d.width()) / 2, (imagen.height() - d.height()) / 2, d.grab());
                p.end();
                rc = imagen.save(ustArchivo) ? 0 : 1;
                // Cancelling once the picture is saved ends the dialog without logging in with the
                // typed user.
                d.act_Cancelar->trigger();
            };
            QToolButton *boton = w.lstBdProduccion->BotonDeId(id);
            if (!boton)
                return Falla(QStringLiteral("La lista no muestra el acceso."));
            boton->click();
            TfrmModLogInMetro::OnMuestraLogInUsuarios = {};
        }
        w.close();
    }
    // The styles and the two tables go after the window's block has ended, since the window is
    // built while they exist.
    delete frmstyles;
    delete gTablasQZ;
    delete gCamposQZ;
    return rc;
}
