#pragma once
#include <QString>
#include "grConst.h"

class QWidget;

// libGarvinol.so in the program folder of gDatConfLogIn.
QString RutaGarvinol();

// Loads the library, calls AgregarAcceso and unloads it. pintIdNuevo is -1 first; false,
// calling nothing, when the library or the export is missing. An exception of the export
// comes out as EQZError with its message, after the library was unloaded. Objects the
// call left under pPadre, or as new windows, are freed before the unload. With
// pustFalta, a missing library or export leaves there why (empty otherwise).
bool AgregaBD(TTipoPadre pSistPadre, TQZStyle pEstilo, QWidget *pPadre, qint32 &pintIdNuevo, qint16 &pintTipoBD,
              QString *pustFalta = nullptr);
