#pragma once
// The contract between libGarvinol.so and the programs that load it.
//
// A host must be built with the same compiler, libstdc++ and Qt 6 as the library,
// run a QApplication and call every export on its thread, one export at a time
// (a call made while another runs returns false and touches nothing). Strings,
// records and datasets cross as the C++ objects they are; the caller owns every
// object it passes. An export that fails outside its own messages leaves through a
// std::exception whose what() is UTF-8: catch std::exception, the library's own
// exception class is not visible to the host.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include "QZDateTime.h"
#include "grConst.h"

class QWidget;
class TQZDataSet;

// What the export and import engine does with an object's rows.
enum TTipoIncorporar : quint8 { tiExportar = 0, tiImportar = 1, tiRespaldar = 2, tiRestaurar = 3 };

// One table of an object: what to carry and how its keys and references are renewed.
struct TInfoTablasRelacionadas
{
    QString Tabla;
    qint32 IDFolio = 0;
    // None: every column of the table.
    std::optional<QStringList> Campos;
    QString CampoLlave;
    QString Relaciones;
    QString Condicion;
    bool VerifDuplicado = false;
    QString EspecifImpor;
};

// The business object an export or import works on.
struct TTablasIncorporar
{
    QString NombreObjeto;
    QString TablaMaestra;
    QList<TInfoTablasRelacionadas> TablasRelacionadas;
};

// The eleven names are the only symbols the library exports.
#define GARVINOL_API __attribute__((visibility("default")))

extern "C" {
// The five login exports (main, inventory, requests, tools, request reports): true when
// the user completed a login; the outputs are written only then. Arguments 5 to 10, 12
// to 19 are reserved and neither read nor written.
using TLogIn = bool (*)(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario,
                        TDateTime *pdtFechaTrabajo, QString *pReservado5, QString *pReservado6,
                        QString *pReservado7, QString *pReservado8, QString *pReservado9,
                        QString *pReservado10, bool *pbEsHosting, const QString &pReservado12,
                        bool pReservado13, qint32 pReservado14, qint32 pReservado15, qint32 pReservado16,
                        qint32 pReservado17, qint32 pReservado18, bool pReservado19, QWidget *pForma);
GARVINOL_API bool LogInQZ(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo,
             QString *pReservado5, QString *pReservado6, QString *pReservado7, QString *pReservado8,
             QString *pReservado9, QString *pReservado10, bool *pbEsHosting, const QString &pReservado12,
             bool pReservado13, qint32 pReservado14, qint32 pReservado15, qint32 pReservado16,
             qint32 pReservado17, qint32 pReservado18, bool pReservado19, QWidget *pForma);
GARVINOL_API bool LogInKEB(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo,
              QString *pReservado5, QString *pReservado6, QString *pReservado7, QString *pReservado8,
              QString *pReservado9, QString *pReservado10, bool *pbEsHosting, const QString &pReservado12,
              bool pReservado13, qint32 pReservado14, qint32 pReservado15, qint32 pReservado16,
              qint32 pReservado17, qint32 pReservado18, bool pReservado19, QWidget *pForma);
GARVINOL_API bool LogInVarbo(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo,
                QString *pReservado5, QString *pReservado6, QString *pReservado7, QString *pReservado8,
                QString *pReservado9, QString *pReservado10, bool *pbEsHosting, const QString &pReservado12,
                bool pReservado13, qint32 pReservado14, qint32 pReservado15, qint32 pReservado16,
                qint32 pReservado17, qint32 pReservado18, bool pReservado19, QWidget *pForma);
GARVINOL_API bool LogInDWO(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo,
              QString *pReservado5, QString *pReservado6, QString *pReservado7, QString *pReservado8,
              QString *pReservado9, QString *pReservado10, bool *pbEsHosting, const QString &pReservado12,
              bool pReservado13, qint32 pReservado14, qint32 pReservado15, qint32 pReservado16,
              qint32 pReservado17, qint32 pReservado18, bool pReservado19, QWidget *pForma);
GARVINOL_API bool LogInKlumar(TDatConxBD *pDatConxBD, QString *pustUsuario, qint32 *pintIdUsuario, TDateTime *pdtFechaTrabajo,
                 QString *pReservado5, QString *pReservado6, QString *pReservado7, QString *pReservado8,
                 QString *pReservado9, QString *pReservado10, bool *pbEsHosting, const QString &pReservado12,
                 bool pReservado13, qint32 pReservado14, qint32 pReservado15, qint32 pReservado16,
                 qint32 pReservado17, qint32 pReservado18, bool pReservado19, QWidget *pForma);

// A copy of the whole local access store (the master with its four lists) into the
// caller's dataset; nothing when *pcdsAccesos is null.
using TRecuperaAccesos = void (*)(TQZDataSet **pcdsAccesos);
GARVINOL_API void RecuperaAccesos(TQZDataSet **pcdsAccesos);

// Export fills *pcdsDatos with the object's rows; import writes them into the database.
using TIncorporaDatos = bool (*)(TTipoPadre pSistPadre, const TDatConxBD &pDatConxBD,
                                 const TTablasIncorporar &pTablasIncorporar, TQZDataSet **pcdsDatos,
                                 qint32 pReservado5, qint32 pReservado6, const QString &pustListaRegistros);
GARVINOL_API bool ImportarDatos(TTipoPadre pSistPadre, const TDatConxBD &pDatConxBD, const TTablasIncorporar &pTablasIncorporar,
                   TQZDataSet **pcdsDatos, qint32 pReservado5, qint32 pReservado6, const QString &pustListaRegistros);
GARVINOL_API bool ExportarDatos(TTipoPadre pSistPadre, const TDatConxBD &pDatConxBD, const TTablasIncorporar &pTablasIncorporar,
                   TQZDataSet **pcdsDatos, qint32 pReservado5, qint32 pReservado6, const QString &pustListaRegistros);

// The access dialog of one access; true when it exists and was closed with OK.
using TModificarAcceso = bool (*)(TTipoPadre pSistPadre, qint32 pintIdAcceso, quint8 pReservado, bool pbSoloVer,
                                  QWidget *pPadre);
GARVINOL_API bool ModificarAcceso(TTipoPadre pSistPadre, qint32 pintIdAcceso, quint8 pReservado, bool pbSoloVer, QWidget *pPadre);

// Asks, then deletes the access (id as decimal text; the name is used in the messages).
using TEliminarAcceso = bool (*)(TTipoPadre pSistPadre, const QString &pustIdAcceso, const QString &pustNombreAcceso);
GARVINOL_API bool EliminarAcceso(TTipoPadre pSistPadre, const QString &pustIdAcceso, const QString &pustNombreAcceso);

// The wizard in create-only mode. *pIdNuevo is -1 first; true with the new access id
// and the created database's family (-1 none, 0 main, 1 inventory, 2 requests, 3 tools).
using TAgregarAcceso = bool (*)(TTipoPadre pSistPadre, quint8 pReservado, QWidget *pPadre, qint32 *pIdNuevo,
                                qint16 *pTipoBD);
GARVINOL_API bool AgregarAcceso(TTipoPadre pSistPadre, quint8 pReservado, QWidget *pPadre, qint32 *pIdNuevo, qint16 *pTipoBD);
}
