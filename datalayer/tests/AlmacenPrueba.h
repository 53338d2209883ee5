#pragma once
#include <QList>
#include <QTemporaryDir>
#include "datModDataQZ10C.h"

// A temporary program folder for the access store, with its own key file.
class TAlmacenPrueba
{
public:
    TAlmacenPrueba();
    ~TAlmacenPrueba();
    void UsaClave(const QString &pustArchivo);
    QString Ruta() const;
    void CreaVacio() const;
    void CopiaAntiguo() const;
    QByteArray Bytes() const;
    static int Agrega(TdatModDataQZ10C &a, TTipoPadre f, const QString &pustNombre,
                      const QString &pustClave = QStringLiteral("clave"));

protected:
    QTemporaryDir FDir;
    QString FustIni;
};

// The ids of a list, in order.
QList<int> Ids(TQZDataSet *pLista, const QString &pustCampo);
