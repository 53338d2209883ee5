#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include "grConst.h"

class TFBDatabase;
class TfrmModDatos;
class TdtmModDatosSvrPublico;

// Server-side operations of the database assistant: create, test and remove an empty
// database per engine, check a database's family structure, and a few services on
// the migration's target connection (frmModDatos, opened by the caller).
//
// The engine operations return true on success and false with the reason in
// pustError; they never raise. Database names are written into statements as bare
// identifiers: callers pass only names that pass ValidaCaracteres.
class TdtmmodDatosSvrAsistente : public QObject
{
public:
    explicit TdtmmodDatosSvrAsistente(QObject *pOwner = nullptr);
    ~TdtmmodDatosSvrAsistente() override;

    bool CreaSQLServer(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                       const QString &pUstContrasenia, QString &pustError);
    // The schema user is the database name with the password pustContraseniaEsquema
    // (refused when empty or holding a double quote). Removes the tablespace and user
    // that this call made when a later step fails.
    bool CreaOracle(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                    const QString &pUstContrasenia, QString &pustError, const QString &pustContraseniaEsquema);
    bool CreaFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                      const QString &pUstContrasenia, QString &pustError);
    bool creaMariaDB(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                     const QString &pUstContrasenia, QString &pustError);
    bool creaMySQL(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                   const QString &pUstContrasenia, QString &pustError);

    // False with an empty pustError: the database is not there; false with a text: the
    // server could not be asked.
    bool ExisteBDSQLServer(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                           const QString &pUstContrasenia, QString &pustError);
    bool ExisteBDOracle(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                        const QString &pUstContrasenia, QString &pustError);
    bool ExisteBDFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                          const QString &pUstContrasenia, QString &pustError);
    bool ExisteBDMariaDB(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                         const QString &pUstContrasenia, QString &pustError);
    bool ExisteBDMySQL(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                       const QString &pUstContrasenia, QString &pustError);

    bool DeshacerCambiosSQL(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                            const QString &pUstContrasenia, QString &pustError);
    bool DeshacerCambiosOracle(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                               const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);
    bool DeshacerCambiosFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                 const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);
    bool DeshacerCambiosMariaDB(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);
    bool DeshacerCambiosMySQL(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                              const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);

    bool cambiaCharSetMariaDB(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                              const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);
    bool cambiaCharSetMySQL(const QString &pUstNombreServidor, const QString &pUstNombreBD, const QString &pUstUsuario,
                            const QString &pUstContrasenia, QString &pustError);

    // True when the test database can be attached or made (it is left in place).
    bool ExisteServFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD,
                            const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);

    // True when the database has the family's structure; raises EQZError saying why not.
    // On Oracle the schema user (the database name) logs in with pUstContrasenia.
    bool ChecaEstructura(TTipoPadre pSistPadre, int pIntProveedor, const QString &pUstNombreServidor,
                         const QString &pUstNombreBD, const QString &pUstUsuario, const QString &pUstContrasenia);
    // The table exists (exact name) on frmModDatos (pbConActual) or on frmModDatosTemp; false on any error.
    bool Existe2(const QString &pUstTabla, int pIntProveedor, bool pbConActual);
    // No row of the table meets the condition; raises EQZError with the query's error.
    bool EsPosibleMigrar(const QString &pustNombreTabla, const QString &pustWhere);
    // Takes the next id of a folio row of the family's folio table; 0 for families without one.
    int GetIdFolio(int pintIdSisTabla);
    // Raises EQZError with the statement's error.
    bool UpdateIdFolio(int pintIdSisTabla, int pintIDActual);
    // -1 when the query fails or finds nothing.
    QVariant consultaUnidad(const QString &pustTabla, const QString &pustCampoABuscar,
                            const QString &pustCampoResultado, const QString &pustValorABuscar);
    bool ActualizaCampoConcatena(qint64 pintIdConcatena, int pintIdIdioma, const QString &pustEtiqueta,
                                 int pintOrden, int pintHabilitado, int pintObligatorio, int pintEsConcatena,
                                 int pintIdSisSimbolo, QString &pustError);

    void SetSistPadre(TTipoPadre pValor) { FSistPadre = pValor; }

    // The Firebird name of server and database: "server:name.fdb", or for an empty server
    // the file name.fdb in the installation's data folder (embedded engine).
    static QString NombreBDFirebird(const QString &pUstNombreServidor, const QString &pUstNombreBD);

    TFBDatabase *FBDatabase = nullptr;
    TdtmModDatosSvrPublico *dtmModDatosSvrPublico = nullptr;
    // The working connection of the engine operations and ChecaEstructura.
    TfrmModDatos *frmModDatosTemp = nullptr;
    QString ustErrorGral;
    // The caller's connection (the migration's target).
    TfrmModDatos *frmModDatos = nullptr;

private:
    bool Conecta(int pintProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                 const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);
    bool Ejecuta(const QString &pustSQL, QString &pustError);
    // Connects and runs one statement, under Protege.
    bool EjecutaEnServidor(int pintProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                           const QString &pUstUsuario, const QString &pUstContrasenia, const QString &pustSQL,
                           QString &pustError);
    bool HayFilas(const QString &pustSQL, QString &pustError);
    bool ExisteBDMy(int pintProveedor, const QString &pUstNombreServidor, const QString &pUstNombreBD,
                    const QString &pUstUsuario, const QString &pUstContrasenia, QString &pustError);
    void PreparaFB(const QString &pUstNombreServidor, const QString &pUstNombreBD);

    TTipoPadre FSistPadre = fQZ;
};
