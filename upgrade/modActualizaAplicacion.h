#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include "QZDataSet.h"
#include "QZDateTime.h"
#include "grConst.h"
#include "modConstKEB.h"
#include "modPublicTab.h"
#include "modPublicTabVrb.h"

class TfrmModDatos;
class TfrmModMsgActObligatoria;

// The rows of one query held in memory, with a locate by column value.
class TFilasBD
{
public:
    bool Activo() const { return FbolActivo; }
    void Cierra();
    // Reads every row of the query; raises its error text.
    void Carga(TfrmModDatos &pModDatos, const QString &pustSQL);
    const QStringList &Campos() const { return FCampos; }
    // Letters in any case; -1 when there is none.
    int IndiceCampo(const QString &pustCampo) const;
    int RecordCount() const { return FFilas.size(); }
    QVariant Valor(int pintFila, const QString &pustCampo) const;
    QString Texto(int pintFila, const QString &pustCampo) const;
    // Exact comparison of the text of the column; false when the column is absent.
    bool Locate(const QString &pustCampo, const QString &pustValor) const;

private:
    bool FbolActivo = false;
    QStringList FCampos;
    QList<QVariantList> FFilas;
};

// What the catalogue of the engine says of one column.
struct TColumnaBD
{
    bool bolExiste = false;
    QString ustTipo;      // engine's type name, lower case ("varchar", "numeric", "nvarchar2"...)
    int intLongitud = 0;  // characters of a text column
    int intPrecision = 0; // digits of a numeric column
    int intEscala = 0;
    bool bolNulos = true;
};

// How a version check of the main or requests family ended.
enum class TVerificacion { AlNivel, MasReciente, NoSePudo };

// The schema upgrade engine of one login attempt: opens the database on its own
// connection, refuses a database of a newer build and applies the missing packs
// of its family, each in its own unit of work.
class TdmModActualizaAplicacion : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ustNombreServidor READ ustNombreServidor WRITE AsignaNombreServidor)
    Q_PROPERTY(QString ustNombreBD READ ustNombreBD WRITE AsignaNombreBD)
    Q_PROPERTY(QString ustUsuario READ ustUsuario WRITE AsignaUsuario)
    Q_PROPERTY(QString ustContrasenia READ ustContrasenia WRITE AsignaContrasenia)
    Q_PROPERTY(qint16 intCveProveedor READ intCveProveedor WRITE AsignaCveProveedor)
public:
    explicit TdmModActualizaAplicacion(QObject *pOwner = nullptr);
    ~TdmModActualizaAplicacion() override;

    // True: the login must not go on (a message or the mandatory-update form has
    // been shown, except for family codes 6 and above).
    bool ActualizacionObligatoria(TTipoPadre pfSistPadre);

    QString ustNombreServidor() const { return FustNombreServidor; }
    void AsignaNombreServidor(const QString &pustValor) { FustNombreServidor = pustValor; }
    QString ustNombreBD() const { return FustNombreBD; }
    void AsignaNombreBD(const QString &pustValor) { FustNombreBD = pustValor; }
    QString ustUsuario() const { return FustUsuario; }
    void AsignaUsuario(const QString &pustValor) { FustUsuario = pustValor; }
    QString ustContrasenia() const { return FustContrasenia; }
    void AsignaContrasenia(const QString &pustValor) { FustContrasenia = pustValor; }
    qint16 intCveProveedor() const { return FintCveProveedor; }
    void AsignaCveProveedor(qint16 pintValor) { FintCveProveedor = pintValor; }

    // The saved chart filters (one blob field FILTRO, three rows); reading them opens nothing.
    TQZDataSet cdsFiltrosSP3;
    // The engine's own connection: every probe, query and statement runs on it.
    TfrmModDatos *frmModDatosTemp;
    // The family's pack table as the version check read it.
    TFilasBD cdsPacksBD;
    qint32 intIdUltimoPackBD = 0;

    // ---- Test seams ----
    // How the mandatory-update form is shown (default: modally); empty restores it.
    using TMuestraActObligatoria = std::function<void(TfrmModMsgActObligatoria &)>;
    static void AsignaMuestraActObligatoria(TMuestraActObligatoria pMuestra);
    // The entry with the family's check and its packs 1 to pintHasta only (no
    // steps after the packs unless pintHasta reaches the last pack).
    bool ActualizaHasta(TTipoPadre pfSistPadre, int pintHasta);
    // Prepares the second connection of inventory pack 3 before it opens; empty: none.
    using TPreparaConexion = std::function<void(TfrmModDatos &)>;
    static void AsignaPreparaConexionAparte(TPreparaConexion pPrepara);
    // The statements a pack script runs: a line whose upper-case form is "GO" ends one, the
    // other lines are joined with nothing between; text after the last "GO" never runs.
    static QStringList SentenciasGuion(const QStringList &pLineas);

protected:
    void DataModuleCreate();
    void DataModuleDestroy();

    TVerificacion VerificaPaquetesQZ();
    TVerificacion VerificaPaquetesVrb();
    // True: the database is newer than the build, holds a pack it does not know,
    // or could not be checked (its message has been shown).
    bool VerificaPaquetesKEB();
    static bool EsPaqueteConocidoQZ(const QString &pustClave);
    static bool EsPaqueteConocidoVrb(const QString &pustClave);
    static bool EsPaqueteConocidoKEB(const QString &pustClave);
    bool PaqueteAplicadoKEB(const QString &pustClave);
    bool ActualizaKEB(int pintHasta = 14);
    bool ActualizaDWO(int pintHasta = 14);

    // Main family packs: an empty error text means applied or already there.
    void AplicaPaqueteQZ1(QString &pustError);
    void AplicaPaqueteQZ2(QString &pustError);
    void AplicaPaqueteQZ3(QString &pustError);
    void AplicaPaqueteQZ4(QString &pustError);
    void AplicaPaqueteQZ5(QString &pustError);
    void AplicaPaqueteQZ6(QString &pustError);
    void AplicaPaqueteQZ7(QString &pustError);
    void AplicaPaqueteQZ8(QString &pustError);
    void AplicaPaqueteQZ9(QString &pustError);
    void AplicaPaqueteQZ10(QString &pustError);
    void AplicaPaqueteQZ11(QString &pustError);
    void AplicaPaqueteQZ12(QString &pustError);
    void AplicaPaqueteQZ13(QString &pustError);
    void AplicaPaqueteQZ14(QString &pustError);
    void AplicaPaqueteQZ15(QString &pustError);
    void AplicaPaqueteQZ16(QString &pustError);
    // Requests family packs, same contract.
    void AplicaPaqueteVrb1(QString &pustError);
    void AplicaPaqueteVrb2(QString &pustError);
    void AplicaPaqueteVrb3(QString &pustError);
    void AplicaPaqueteVrb4(QString &pustError);
    // Inventory and tools packs: true when applied or already there; false after
    // a failure already shown.
    bool AplicaPaqueteKEB1();
    bool AplicaPaqueteKEB2();
    bool AplicaPaqueteKEB3();
    bool AplicaPaqueteKEB4();
    bool AplicaPaqueteKEB5();
    bool AplicaPaqueteKEB6();
    bool AplicaPaqueteKEB7();
    bool AplicaPaqueteKEB8();
    bool AplicaPaqueteKEB9(bool pbolInventario);
    bool AplicaPaqueteKEB10();
    bool AplicaPaqueteKEB11();
    bool AplicaPaqueteKEB12();
    bool AplicaPaqueteKEB13();
    bool AplicaPaqueteKEB14();
    // Sample-database date refresh of the main family.
    void ActualizaFechasEjemplo(TDateTime pdtAhora, QString &pustError);
    // Our indexes of new main databases, created when missing (no pack row).
    void CreaIndicesRendimientoQZ(QString &pustError);

    // ---- Schema probes (raise the error of a failing query) ----
    bool ExisteColumna(const QString &pustTabla, const QString &pustColumna);
    bool ColumnaAceptaNulos(const QString &pustTabla, const QString &pustColumna);
    bool ExisteLlavePrimaria(const QString &pustTabla);
    // Any failure means absent.
    bool ExisteTablaGuardia(const QString &pustTabla);
    bool ExisteCampoGuardia(const QString &pustTabla, const QString &pustCampo);
    bool ExisteRegistroGuardia(const QString &pustTabla, const QString &pustCampo, const QVariant &pvarValor);
    // The highest value of the column; 0 for an empty table.
    qint64 MaximoColumna(const QString &pustTabla, const QString &pustColumna);
    // The folio row of the table; false when there is none (other failures raise).
    bool ExisteFolioTabla(const QString &pustTabla, QVariant *pvarId = nullptr);
    // Type, width and nullability of a column of the database at hand.
    TColumnaBD DefColumna(const QString &pustTabla, const QString &pustColumna);
    // The primary key's columns in key order (empty: no primary key).
    QStringList ColumnasLlavePrimaria(const QString &pustTabla);
    // The column has a default of its own (Firebird's catalogue).
    bool TieneDefectoFirebird(const QString &pustTabla, const QString &pustColumna);
    // Index by table and index name (upper case), in the database at hand.
    bool ExisteIndice(const QString &pustTabla, const QString &pustIndice);
    // Runs a statement; a non-empty error text is raised.
    void EjecutaPaso(const QString &pustSQL);
    // The column made pintAncho characters wide and nullable; nothing when it is already as wide.
    void EnsanchaColumna(const QString &pustTabla, const QString &pustColumna, int pintAncho);
    // The text column made pintAncho characters wide (pintAnchoOracle on Oracle) and nullable;
    // nothing when it is already wider.
    void AmpliaTexto(const QString &pustTabla, const QString &pustColumna, int pintAncho, int pintAnchoOracle);
    // The highest value of the column (0 for an empty table), read as text so that 64-bit ids come whole.
    qint64 UltimoId(const QString &pustTabla, const QString &pustCampo);
    // The counter of folio row pintFila (a null counter reads 0); false when there is no such row.
    bool LeeContador(int pintFila, qint64 &pintValor);
    // The counters of the folio rows that pustCondicion picks raised to pintMinimo where they are
    // below it or null; none is lowered.
    void SubeContadores(const QString &pustCondicion, qint64 pintMinimo);
    // The counters of the user, permission group and permission tables, each folio row found by
    // its table's name, raised to the highest id in use.
    void SubeContadoresUsuarios();
    // The index's create statement, only when the engine's catalogue lacks the index.
    void CreaIndiceSiFalta(const QString &pustTabla, const QString &pustIndice, const QString &pustSQL);
    // The record-selection table LST_SELEC (raises when the statement fails).
    void CreaTablaSeleccion();

    // ---- Pack frames ----
    // Main and requests packs: the pack's key is in the loaded pack table.
    bool PaqueteAplicadoQZ(int pintPaquete) const;
    bool PaqueteAplicadoVrb(int pintPaquete) const;
    // One unit of work: a transaction around pTrabajo; an exception rolls it back
    // and becomes the error text. True when it committed.
    bool UnidadPaquete(QString &pustError, const std::function<void()> &pTrabajo);
    // A pack's schema steps and then its row steps: one unit where the engine keeps schema
    // changes in the transaction; elsewhere the schema steps first (each commits by itself)
    // and the rows in a unit of their own. True when everything committed.
    bool UnidadEsquemaYFilas(QString &pustError, const std::function<void()> &pEsquema,
                             const std::function<void()> &pFilas);
    // Pack row and counter of main pack n (the values of the pack table).
    void RegistraPaqueteQZ(int pintPaquete);
    void InsertaFilaPaqueteQZ(int pintPaquete, TDateTime pdtFecha);
    static TDateTime FechaPaqueteQZ(int pintPaquete, TDateTime pdtAhora);
    static int ContadorTrasPaqueteQZ(int pintPaquete);
    // Main pack n whose objects are all there: when its pack row is missing (a run cut short
    // after its schema committed), the row is written and row 90 raised to the pack's value.
    // Pack 5 leaves its row to pack 6, which writes it with a date of its own.
    void CompletaPaqueteQZ(int pintPaquete, QString &pustError);
    void RegistraPaqueteVrb(int pintPaquete);
    void InsertaFilaPaqueteVrb(int pintPaquete);
    void AsignaContadorPaquetes(int pintFila, qint64 pintValor);
    // The frame of an inventory and tools pack around its statements; pTrasCommit runs after
    // the commit, outside any transaction.
    bool PaqueteKEB(int pintPaquete, const std::function<void()> &pSentencias,
                    const std::function<void()> &pTrasCommit = {});
    // Every statement of a pack script through EjecutaSQL, errors not looked at.
    void CorreGuionPaquete(const QStringList &pLineas);
    void InsertaFilaPaqueteKEB(int pintPaquete);
    TDateTime Ahora() const;

    TTab_QZ TabQZ;
    TCampos_QZ CamposQZ;
    TTab_Keb TabKeb;
    TCampos_Keb CamposKeb;
    TTab_Vrb TabVrb;
    TCampos_Vrb CamposVrb;

private:
    using TPaquete = void (TdmModActualizaAplicacion::*)(QString &);
    bool Actualiza(TTipoPadre pfSistPadre, int pintHasta);
    // After the check, packs 1 to pintHasta; true: the login stops (its message shown).
    bool CorrePaquetes(TVerificacion pVerificacion, const TPaquete *pPaquetes, int pintHasta);
    bool ActualizaQZ(int pintHasta);
    bool ActualizaVrb(int pintHasta);
    bool CorreKEB(bool pbolInventario, int pintHasta);
    // pNombres: folio table, its id and counter columns, pack table, its id and key columns.
    TVerificacion VerificaContador(int pintFila, int pintPaquetes, const QStringList &pNombres);
    void MuestraActObligatoria();
    void MuestraErrorPaquete(const QString &pustError);

    QString FustNombreBD;
    qint16 FintCveProveedor = 0;
    QString FustUsuario;
    QString FustNombreServidor;
    QString FustContrasenia;
};
