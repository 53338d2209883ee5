// A stand-in for an application of the suite: loads libGarvinol.so from its own
// folder by full path, calls one export and unloads it again.
//
//   AnfitrionGarvinol simbolos
//   AnfitrionGarvinol recupera [VECES]
//   AnfitrionGarvinol elimina FAMILIA ID NOMBRE [si|no]
//   AnfitrionGarvinol login FAMILIA
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QMainWindow>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <exception>
#include "Garvinol.h"
#include "QZCandado.h"
#include "QZDataSet.h"
#include "modActualizacionSuite.h"

namespace {
QTextStream gSalida(stdout);

const char *const EXPORTACIONES[] = {"LogInQZ",       "LogInKEB",      "LogInVarbo",      "LogInDWO",
                                     "LogInKlumar",   "RecuperaAccesos", "ImportarDatos", "ExportarDatos",
                                     "ModificarAcceso", "EliminarAcceso", "AgregarAcceso"};

QString RutaBiblioteca() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libGarvinol.so")); }

// Loads the library, hands the export to pLlamada and unloads it, also after an exception.
template <typename F>
bool ConBiblioteca(const char *pustNombre, F pLlamada)
{
    QLibrary lib(RutaBiblioteca());
    if (!lib.load()) {
        gSalida << "no se cargó la biblioteca: " << lib.errorString() << Qt::endl;
        return false;
    }
    QFunctionPointer f = lib.resolve(pustNombre);
    bool ok = f != nullptr;
    if (!ok)
        gSalida << "falta " << pustNombre << Qt::endl;
    else
        try {
            pLlamada(f);
        } catch (const std::exception &e) {
            gSalida << "excepción: " << QString::fromUtf8(e.what()) << Qt::endl;
            ok = false;
        }
    lib.unload();
    return ok;
}

int Simbolos()
{
    QLibrary lib(RutaBiblioteca());
    if (!lib.load()) {
        gSalida << "no se cargó la biblioteca: " << lib.errorString() << Qt::endl;
        return 1;
    }
    int faltan = 0;
    for (const char *n : EXPORTACIONES)
        if (!lib.resolve(n)) {
            gSalida << "falta " << n << Qt::endl;
            ++faltan;
        }
    lib.unload();
    gSalida << "exportaciones: " << (std::size(EXPORTACIONES) - size_t(faltan)) << Qt::endl;
    return faltan == 0 ? 0 : 1;
}

// The host's own window still shows after the library went away.
bool MuestraVentana()
{
    QMainWindow ventana;
    ventana.setCentralWidget(new QLabel(QStringLiteral("Anfitrión")));
    ventana.show();
    QCoreApplication::processEvents();
    const bool visible = ventana.isVisible() && ventana.centralWidget()->isVisible();
    gSalida << "ventana visible: " << (visible ? "si" : "no") << Qt::endl;
    return visible;
}

int Recupera(int pintVeces)
{
    for (int i = 0; i < pintVeces; ++i) {
        TQZDataSet accesos;
        TQZDataSet *p = &accesos;
        if (!ConBiblioteca("RecuperaAccesos", [&](QFunctionPointer f) { reinterpret_cast<TRecuperaAccesos>(f)(&p); }))
            return 1;
        for (const char *lista : {"ConexionesQZ", "ConexionesKEB", "ConexionesDWO", "ConexionesVrb"}) {
            const int n = accesos.RecordCount() > 0 && accesos.Anidado(QString::fromLatin1(lista))
                              ? accesos.Anidado(QString::fromLatin1(lista))->RecordCount()
                              : 0;
            gSalida << lista << ' ' << n << Qt::endl;
        }
    }
    return MuestraVentana() ? 0 : 1;
}

// Presses the answer of the library's question as a person would.
void RespondeDialogo(const QString &pustBoton)
{
    auto *tm = new QTimer(qApp);
    QObject::connect(tm, &QTimer::timeout, [pustBoton] {
        if (QWidget *d = QApplication::activeModalWidget())
            if (auto *b = d->findChild<QPushButton *>(pustBoton))
                b->click();
    });
    tm->start(50);
}

int Elimina(TTipoPadre pFamilia, const QString &pustId, const QString &pustNombre, const QString &pustRespuesta)
{
    RespondeDialogo(pustRespuesta == QLatin1String("no") ? QStringLiteral("btNo") : QStringLiteral("btYes"));
    bool resultado = false;
    if (!ConBiblioteca("EliminarAcceso", [&](QFunctionPointer f) {
            resultado = reinterpret_cast<TEliminarAcceso>(f)(pFamilia, pustId, pustNombre);
        }))
        return 1;
    gSalida << "eliminado: " << (resultado ? "si" : "no") << Qt::endl;
    return MuestraVentana() ? 0 : 1;
}

int LogIn(TTipoPadre pFamilia)
{
    const char *nombre = nullptr;
    switch (pFamilia) {
    case fQZ: nombre = "LogInQZ"; break;
    case fKEB: nombre = "LogInKEB"; break;
    case fVrbQZ: nombre = "LogInVarbo"; break;
    case fDWO: nombre = "LogInDWO"; break;
    case fKlumar: nombre = "LogInKlumar"; break;
    default: gSalida << "familia sin login" << Qt::endl; return 1;
    }
    // As the suite's programs do: the family's lock while the program runs.
    TQZCandado candado;
    candado.Toma(CandadoFamilia(pFamilia));
    QMainWindow forma;
    forma.setCentralWidget(new QLabel(QStringLiteral("Aplicación")));
    forma.resize(640, 480);
    forma.show();
    TDatConxBD datos;
    QString usuario, r5, r6, r7, r8, r9, r10;
    qint32 idUsuario = 0;
    TDateTime fecha = 0;
    bool hosting = false;
    bool resultado = false;
    if (!ConBiblioteca(nombre, [&](QFunctionPointer f) {
            resultado = reinterpret_cast<TLogIn>(f)(&datos, &usuario, &idUsuario, &fecha, &r5, &r6, &r7, &r8, &r9,
                                                    &r10, &hosting, QString(), false, 0, 0, 0, 0, 0, false, &forma);
        }))
        return 1;
    gSalida << "login: " << (resultado ? "si" : "no") << Qt::endl;
    if (resultado)
        gSalida << "acceso: " << datos.ustNombreAcceso << " usuario: " << usuario << Qt::endl;
    return 0;
}

void Uso()
{
    gSalida << "uso: AnfitrionGarvinol simbolos | recupera [VECES] | elimina FAMILIA ID NOMBRE [si|no] | login FAMILIA"
            << Qt::endl;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments().mid(1);
    const QString orden = a.value(0);
    if (orden == QLatin1String("simbolos"))
        return Simbolos();
    if (orden == QLatin1String("recupera"))
        return Recupera(a.size() > 1 ? std::max(1, a.at(1).toInt()) : 1);
    if (orden == QLatin1String("elimina") && a.size() >= 4)
        return Elimina(TTipoPadre(a.at(1).toInt()), a.at(2), a.at(3), a.value(4));
    if (orden == QLatin1String("login") && a.size() >= 2)
        return LogIn(TTipoPadre(a.at(1).toInt()));
    Uso();
    return 2;
}
