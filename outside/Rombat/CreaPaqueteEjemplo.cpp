// Writes a sample package from existing databases:
//   CreaPaqueteEjemplo DEFINICION.ini SALIDA.sam
// DEFINICION.ini: [Paquete] Tipo=0..5, Bases=fKEB,fQZ,fDWO; one section per database with
// FileNameSam, DescSam, Seleccionado (1/0), Motor, Servidor, BaseDatos, Usuario, Contrasenia and
// Tablas (comma-separated, parents before children).
#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>
#include "PaqueteEjemplo.h"
#include "QZError.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "uso: CreaPaqueteEjemplo DEFINICION.ini SALIDA.sam\n";
        return 2;
    }
    QSettings def(args[1], QSettings::IniFormat);
    QList<TBasePaquete> bases;
    for (const QString &b : def.value(QStringLiteral("Paquete/Bases")).toStringList()) {
        def.beginGroup(b);
        TBasePaquete p;
        p.ustTipoBkp = b;
        p.ustFileNameSam = def.value(QStringLiteral("FileNameSam")).toString();
        p.ustDescSam = def.value(QStringLiteral("DescSam")).toString();
        p.bolSeleccionado = def.value(QStringLiteral("Seleccionado"), 1).toInt() == 1;
        p.Conexion.intProveBaseDatos = def.value(QStringLiteral("Motor"), 2).toInt();
        p.Conexion.ustNombreServidor = def.value(QStringLiteral("Servidor")).toString();
        p.Conexion.ustNombreBaseDatos = def.value(QStringLiteral("BaseDatos")).toString();
        p.Conexion.ustUsuarioBD = def.value(QStringLiteral("Usuario")).toString();
        p.Conexion.ustContraseniaBD = def.value(QStringLiteral("Contrasenia")).toString();
        p.Tablas = def.value(QStringLiteral("Tablas")).toStringList();
        def.endGroup();
        bases << p;
    }
    try {
        CreaPaqueteEjemplo(args[2], def.value(QStringLiteral("Paquete/Tipo"), -1).toInt(), bases);
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}
