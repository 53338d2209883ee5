// Writes an empty access store QZ10C.cds at the path given, for the set-up of a program
// folder; an existing file is left as it is.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include "datModDataQZ10C.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: %s RUTA/QZ10C.cds\n", argv[0]);
        return 2;
    }
    if (QFile::exists(args[1]))
        return 0;
    QString error;
    if (!TdatModDataQZ10C::CreaArchivoVacio(args[1], error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
