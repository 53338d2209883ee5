#include "datModDatosLogIn.h"
#include <QCoreApplication>
#include "QZDataSet.h"
#include "QZError.h"

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("TdatModDatosLogIn", pTexto); }
} // namespace

TdatModDatosLogIn::TdatModDatosLogIn() : FdatModDataQZ10C_DatosLogIN(std::make_unique<TdatModDataQZ10C>()) {}

TdatModDatosLogIn::~TdatModDatosLogIn() = default;

TQZDataSet *TdatModDatosLogIn::CargaAccesos(TTipoPadre pSistPadre, const QString &pustRuta, bool &pbMuestraInicio,
                                            QString &pustError, TTipoCreaConvierte pCreaConvierte)
{
    Q_UNUSED(pustRuta);
    if (pCreaConvierte == fMigraQZ || pCreaConvierte == fMigraKEB || pCreaConvierte == fMigraDWO) {
        // The previous generation's access lists are not read by this version.
        pustError = Tr("No es posible cargar los accesos de la versión anterior.");
        return nullptr;
    }
    TdatModDataQZ10C &almacen = *FdatModDataQZ10C_DatosLogIN;
    TQZDataSet *lista = nullptr;
    QString error;
    const bool ok = QZCapturaError(error, [&] {
        if (!almacen.AbreConx())
            throw EQZError(Tr("No se ha podido realizar la conexión a la base de datos."));
        TQZDataSet *maestro = almacen.QZ10C();
        maestro->First();
        const QVariant noMostrar = maestro->Valor(QStringLiteral("NoMostrarIni"));
        pbMuestraInicio = noMostrar.isNull() || noMostrar.toInt() != 1;
        lista = almacen.Lista(pSistPadre);
        if (lista)
            lista->First();
    });
    if (!ok) {
        pustError = error;
        return nullptr;
    }
    return lista;
}

bool TdatModDatosLogIn::VerificaConexionQZ10C() const { return FdatModDataQZ10C_DatosLogIN->Abierto(); }

bool TdatModDatosLogIn::EliminaAcceso(TTipoPadre pSistPadre, const QString &pustIDAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->EliminaAccesoCDS(pSistPadre, pustIDAcceso);
}

int TdatModDatosLogIn::AgregaDatosAcceso(TTipoPadre pSistPadre, int pIntProveedor, const QString &pUstDescAcceso,
                                         const QString &pUstNombreAcceso, const QString &pUstNombreServidor,
                                         const QString &pUstNombreBD, const QString &pUstUsuario,
                                         const QString &pUstContrasenia, bool pbolEsEjemplo)
{
    return FdatModDataQZ10C_DatosLogIN->AgregaDatosAccesoCDS(pSistPadre, pIntProveedor, pUstDescAcceso, pUstNombreAcceso,
                                                              pUstNombreServidor, pUstNombreBD, pUstUsuario,
                                                              pUstContrasenia, pbolEsEjemplo);
}

bool TdatModDatosLogIn::ActualizaDatosAcceso(TTipoPadre pSistPadre, int pIDAcceso, const QString &pUstDescAcceso,
                                             const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                             const QString &pUstUsuario, const QString &pUstContrasenia,
                                             const QString &pustNomAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaDatosAccesoCDS(pSistPadre, pIDAcceso, pUstDescAcceso, pUstNombreServidor,
                                                                 pUstNombreBD, pUstUsuario, pUstContrasenia, pustNomAcceso);
}

bool TdatModDatosLogIn::ActualizaIniciaProd(bool pbIniciaProd)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaIniciaProd(pbIniciaProd);
}

bool TdatModDatosLogIn::ActualizaProcesaAuto(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaProcesaAuto(pSistPadre, pIntIDAcceso);
}

bool TdatModDatosLogIn::ActualizaUltimoActivo(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaUltimoActivo(pSistPadre, pIntIDAcceso);
}

bool TdatModDatosLogIn::ActualizaUltimoIngreso(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    return FdatModDataQZ10C_DatosLogIN->ActualizaUltimoIngreso(pSistPadre, pIntIDAcceso);
}
