#pragma once
#include <QString>
#include "grConst.h"

class QWidget;

// The export of Garvinol that adds an access through its wizard. It sets *pIdNuevo to -1
// on entry; true with the new id and the created database's type when an access was added.
// An error leaves it as a std::exception whose what() is UTF-8.
extern "C" {
using TAgregarAcceso = bool (*)(quint8 pSistPadre, quint8 pEstilo, QWidget *pPadre, qint32 *pIdNuevo,
                                qint16 *pTipoBD);
}

// libGarvinol.so in the program folder of gDatConfLogIn.
QString RutaGarvinol();

// Loads the library, calls AgregarAcceso and unloads it. pintIdNuevo is -1 first; false,
// calling nothing, when the library or the export is missing. An exception of the export
// comes out as EQZError with its message, after the library was unloaded. Objects the
// call left under pPadre, or as new windows, are freed before the unload. With
// pustFalta, a missing library or export leaves there why (empty otherwise).
bool AgregaBD(TTipoPadre pSistPadre, TQZStyle pEstilo, QWidget *pPadre, qint32 &pintIdNuevo, qint16 &pintTipoBD,
              QString *pustFalta = nullptr);
