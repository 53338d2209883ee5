#pragma once
#include <gtest/gtest.h>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include "BasesNuevasPrueba.h"
#include "TMigraBaseDatos.h"
#include "modDatosSvrAsistente.h"

// A staged source of a few tables, written straight into the staged form.
class TOrigenMinimo
{
public:
    TOrigenMinimo();
    void Tabla(const QString &pustTabla, const QList<TColumnaJet> &pColumnas, const QList<QVariantList> &pFilas);
    // A table of the family's old schema, each row given by column name (the others NULL).
    void TablaDeEsquema(TSistemaOrigen pFamilia, const QString &pustTabla, const QList<QVariantMap> &pFilas);
    TConnectionParams Params() const;

private:
    QTemporaryDir FDir;
    QString FustArchivo;
    QString FustConexion;
};

// One migration run on a target: the setup module opened on it, the log in a temporary folder.
class TCorridaPrueba
{
public:
    explicit TCorridaPrueba(const TBaseNuevaPrueba &pDestino, TTipoPadre pFamilia = fQZ);
    ~TCorridaPrueba();

    // Runs the steps in the family's frame. With pbolDeshace a last step fails, so that
    // the run rolls back and the shared target stays as it was.
    bool Corre(const TConnectionParams &pOrigen, QList<TPasoMigracion> pPasos, bool pbolDeshace = true,
               TSistemaOrigen pSistema = soQZ9);
    // Rows of a query on the target (inside the run's transaction while a step runs).
    QList<QVariantList> Filas(const QString &pustSQL);
    QVariant Valor(const QString &pustSQL);
    QByteArray BytesLog() const;
    QStringList LineasLog() const;

    TdtmmodDatosSvrAsistente Svr;
    TMigraBaseDatos Run;
    TRelacionIDs Relaciones;
    QList<std::pair<int, int>> Ciclo; // per-cycle events
    QList<int> General;               // general progress events
    QString RutaLog;

private:
    QTemporaryDir FDir;
};

// A source row given by column name.
QVariantMap FilaOrigen(std::initializer_list<std::pair<const char *, QVariant>> pValores);
// The rows of each table.
QMap<QString, qint64> CuentaFilas(TCorridaPrueba &c, std::initializer_list<const char *> pTablas);
// Every folio counter of the family's mappings is the highest id of its table.
void RevisaFoliosAlMaximo(TCorridaPrueba &c, TSistemaOrigen pFamilia);

// The process-wide catalogues the inventory services read, as the library's entry makes them.
class TEntornoCatalogos : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};

// The rows of every table of the target as a last step saw them (inside the run, which then
// rolls back); empty when an earlier step failed. Firebird targets.
QMap<QString, qint64> FilasTrasPasos(TCorridaPrueba &c, const TConnectionParams &pOrigen, QList<TPasoMigracion> pPasos,
                                     TSistemaOrigen pSistema);
// The fixture's Access data file under another name (planta.mdb), with its picture file (the
// name with a last "2") missing and then cut short: the steps give the rows of the fixture's own
// run but for the pictures and the lists of their owners (pTablasImagenes, the first the
// pictures), fewer pictures, and one log line naming the picture file.
void CompruebaSinArchivoImagenes(TCorridaPrueba &c, const class TOrigenPrueba &pOrigen,
                                 const QList<TPasoMigracion> &pPasos, TSistemaOrigen pSistema,
                                 const QString &pustNombre, const QStringList &pTablasImagenes);

// The mapping of a family's driver with that number.
const TMapeoMigracion &Mapeo(TSistemaOrigen pFamilia, int pintNumero);

// The old cost-centre table: id, key, description.
inline const QList<TColumnaJet> COLS_CC{{QStringLiteral("Id_CostCenter"), TTipoJet::Entero},
                                        {QStringLiteral("KeyCostCenter"), TTipoJet::Texto, 255},
                                        {QStringLiteral("Description"), TTipoJet::Texto, 255}};

// A suite over one new database of the family, shared by its cases; one run per case.
template <TTipoPadre F, bool bolMaria = false>
class TSuiteMigracion : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FDestino = new TBaseNuevaPrueba(F, bolMaria); }
    static void TearDownTestSuite() { delete std::exchange(FDestino, nullptr); }
    void SetUp() override { FCorrida = std::make_unique<TCorridaPrueba>(*FDestino, F); }
    TCorridaPrueba &C() { return *FCorrida; }

    static inline TBaseNuevaPrueba *FDestino = nullptr;
    std::unique_ptr<TCorridaPrueba> FCorrida;
};

// Typed suites of both engines: embedded Firebird (false) and MariaDB (true).
using TMotoresMigracion = ::testing::Types<std::false_type, std::true_type>;
struct TNombreMotorMigracion
{
    template <typename T>
    static std::string GetName(int) { return T::value ? "MariaDB" : "Firebird"; }
};
