// Adds an access as Oxtil does, through libGarvinol.so beside this program, and drives
// the library's wizard by the names of its widgets: the advanced Firebird route with
// the server, password and database name of its arguments. Prints "result id type".
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>
#include "grFuncLogin.h"
#include "modConstLogin.h"

namespace {
template <class T>
T *Hijo(QWidget *pVentana, const char *pNombre)
{
    T *h = pVentana->findChild<T *>(QString::fromLatin1(pNombre));
    if (!h) {
        std::fprintf(stderr, "falta %s\n", pNombre);
        std::exit(3);
    }
    return h;
}

void Llena(QWidget *w, const QStringList &pArgumentos)
{
    const auto siguiente = [w] { Hijo<QAction>(w, "act_Siguiente")->trigger(); };
    Hijo<QRadioButton>(w, "rdBtnManto")->setChecked(true);
    siguiente();
    Hijo<QRadioButton>(w, "rdBtnBasePers")->setChecked(true);
    siguiente();
    Hijo<QRadioButton>(w, "rdBtnFirebird")->setChecked(true);
    siguiente();
    Hijo<QLineEdit>(w, "editServidor")->setText(pArgumentos.at(1));
    Hijo<QLineEdit>(w, "editUsuario")->setText(QStringLiteral("SYSDBA"));
    Hijo<QLineEdit>(w, "editContrasenia")->setText(pArgumentos.at(2));
    Hijo<QLineEdit>(w, "editNombreBD")->setText(pArgumentos.at(3));
    siguiente();
    Hijo<QLineEdit>(w, "editDescAcceso")->setText(QStringLiteral("Desde Oxtil"));
    Hijo<QAction>(w, "act_Finalizar")->trigger();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() != 4)
        return 2;
    gDatConfLogIn.ustRutaExe = QCoreApplication::applicationDirPath() + u'/';
    QTimer vigia;
    bool bolLleno = false;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (w->objectName() != QLatin1String("frmModLogInMetro")) {
            // A message of the library: what it says ends the run.
            for (QLabel *l : w->findChildren<QLabel *>())
                if (!l->text().isEmpty())
                    std::fprintf(stderr, "%s\n", qPrintable(l->text()));
            std::exit(4);
        }
        auto *paginas = w->findChild<QStackedWidget *>(QStringLiteral("pagAsistente"));
        if (!paginas || paginas->currentWidget()->objectName() != QLatin1String("pagSelecPrograma"))
            return;
        if (bolLleno)
            return;
        bolLleno = true;
        // Past the window's first timer.
        QTimer::singleShot(100, w, [w, argumentos] { Llena(w, argumentos); });
    });
    vigia.start(10);
    QWidget padre;
    qint32 id = 0;
    qint16 tipo = 0;
    const bool resultado = AgregaBD(fActAut, qzMetroWhite, &padre, id, tipo);
    std::printf("%d %d %d\n", int(resultado), int(id), int(tipo));
    return 0;
}
