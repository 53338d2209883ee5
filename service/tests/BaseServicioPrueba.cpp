#include "BaseServicioPrueba.h"
#include <gtest/gtest.h>
#include "modDatos.h"

QList<QVariantList> FilasPrueba(TfrmModDatos &pModDatos, const QString &pustSQL)
{
    QString ustError;
    auto r = pModDatos.SelecSQL(pustSQL, ustError);
    EXPECT_TRUE(r) << pustSQL.toStdString() << ": " << ustError.toStdString();
    QList<QVariantList> lst;
    while (r && r->Next()) {
        QVariantList fila;
        for (int i = 0; i < r->ColumnCount(); ++i)
            fila.append(TfrmModDatos::EncuentraValReader(r->Valor(i)));
        lst.append(fila);
    }
    return lst;
}
