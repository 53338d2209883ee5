#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include "QZDataSet.h"
#include "grConst.h"

// The local access store: the file QZ10C.cds in the program folder of
// gDatConfLogIn, one master row with an access list per application family.
// Passwords are protected in the file and clear in memory.
//
// Every change takes a lock file beside the store, re-reads the file, applies
// the one change and writes the whole file atomically, readable by its owner
// only (or the installation's group). A change that fails
// returns false (adding -1), leaves its reason in UltimoError() and puts the
// in-memory lists back to the file's content.
class TdatModDataQZ10C
{
public:
    TdatModDataQZ10C();
    ~TdatModDataQZ10C();
    TdatModDataQZ10C(const TdatModDataQZ10C &) = delete;
    TdatModDataQZ10C &operator=(const TdatModDataQZ10C &) = delete;

    // True when the load at creation succeeded.
    bool PermiteAccesar() const { return FbolPermiteAccesar; }
    bool Abierto() const { return FbolAbierto; }
    const QString &UltimoError() const { return FustUltimoError; }

    bool AbreConx();
    bool EliminaAccesoCDS(TTipoPadre pSistPadre, const QString &pustIDAcceso);
    int AgregaDatosAccesoCDS(TTipoPadre pSistPadre, int pINTProveedor, const QString &pUstDescAcceso,
                             const QString &pUstNombreAcceso, const QString &pUstNombreServidor,
                             const QString &pUstNombreBD, const QString &pUstUsuario,
                             const QString &pUstContrasenia, bool pbolEsEjemplo);
    bool ActualizaDatosAccesoCDS(TTipoPadre pSistPadre, int pIntIDAcceso, const QString &pUstDescAcceso,
                                 const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                 const QString &pUstUsuario, const QString &pUstContrasenia,
                                 const QString &pustNomAcceso);
    bool ActualizaIniciaProd(bool pbIniciaProd);
    bool ActualizaProcesaAuto(TTipoPadre pSistPadre, int pIntIDAcceso);
    bool ActualizaUltimoActivo(TTipoPadre pSistPadre, int pIntIDAcceso);
    bool ActualizaUltimoIngreso(TTipoPadre pSistPadre, int pIntIDAcceso);

    // The master (its nested lists a copy of the four lists, for handing the
    // whole store out) and the four lists. The objects live as long as the
    // store; their content follows every load and change.
    TQZDataSet *QZ10C() { return &FQZ10C; }
    TQZDataSet *cdsConexionesQZ() { return &FListas[0]; }
    TQZDataSet *cdsConexionesKEB() { return &FListas[1]; }
    TQZDataSet *cdsConexionesDWO() { return &FListas[2]; }
    TQZDataSet *cdsConexionesVrb() { return &FListas[3]; }
    // The list of a family; nullptr for a family without one.
    TQZDataSet *Lista(TTipoPadre pSistPadre);

    static QString RutaArchivo();
    // An empty store (one master row, four empty lists), for the set-up of a
    // program that uses the store; it overwrites nothing.
    static bool CreaArchivoVacio(const QString &pustRuta, QString &pustError);

    // Test seam: called after part of a file is written; false makes the write fail.
    static std::function<bool()> FallaEscritura;

private:
    struct TFamilia;
    static const TFamilia *Familia(TTipoPadre pSistPadre);
    const TFamilia *FamiliaConError(TTipoPadre pSistPadre);
    bool Cambia(const std::function<void()> &pCambio);
    void Carga();
    void Guarda();
    void Recupera();
    void SincronizaMaestro();
    int IndiceLista(const TQZDataSet *pLista) const;
    void LocalizaId(TQZDataSet *pLista, const TFamilia &f, int pIntIDAcceso);

    TQZDataSet FQZ10C;
    TQZDataSet FListas[4];
    // Protected passwords that this computer cannot read: kept as they stand.
    QHash<int, QString> FIlegibles[4];
    bool FbolAbierto = false;
    bool FbolPermiteAccesar = false;
    QString FustUltimoError;
};
