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

TBasePrueba::TBasePrueba(TMotorPrueba pMotor, const QString &pustNombre)
{
    if (pMotor == mpFirebird) {
        fb = std::make_unique<TFbTemporal>();
        base = fb->Ruta().chopped(4);
        usuario = QStringLiteral("SYSDBA");
        motor = INT_PRV_BD_FIREBI;
        return;
    }
    maria = std::make_unique<TMariaTemporal>(pustNombre);
    servidor = QStringLiteral("%1:%2").arg(maria->Servidor().host).arg(maria->Servidor().port);
    base = maria->Base();
    usuario = maria->Servidor().user;
    clave = maria->Servidor().password;
    motor = INT_PRV_BD_MARIA;
}

TBasePrueba *BaseDeLaSuite(std::unique_ptr<TBasePrueba> &pBase, TMotorPrueba pMotor, const QString &pustNombre,
                           QString &pustError)
{
    if (!pBase) {
        pBase = std::make_unique<TBasePrueba>(pMotor, pustNombre);
        if (!pBase->Crea(pustError))
            pBase.reset();
    }
    return pBase.get();
}
