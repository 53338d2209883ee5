// The whole main migration of the old fixture: full and catalogues-only runs into new
// databases on embedded Firebird and on MariaDB, failures that roll back, a refused second run.
#include <gtest/gtest.h>
#include <QSqlField>
#include "MapeosMigracion.h"
#include "MigraPrueba.h"
#include "QZCatalogosPrueba.h"
#include "QZError.h"
#include "QZOrigenPrueba.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modDatos.h"
#include "modDatosCliQZComun.h"

namespace {

constexpr qint64 RAIZ = 1000001;

// What a run that fails or is refused may not change: the rows of every table, the folio
// counters and the root location.
struct TEstado
{
    QMap<QString, qint64> Filas;
    QList<QVariantList> Folios;
    QList<QVariantList> Raiz;
    bool operator==(const TEstado &) const = default;
};

QStringList Tablas(TCorridaPrueba &c, bool pbolMaria)
{
    QStringList r;
    for (const QVariantList &f :
         c.Filas(pbolMaria ? QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                            "DATABASE()")
                           : QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                            "COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        r << f.at(0).toString().trimmed().toUpper();
    r.sort();
    return r;
}

TEstado Estado(TCorridaPrueba &c, bool pbolMaria)
{
    TEstado e;
    for (const QString &t : Tablas(c, pbolMaria))
        e.Filas.insert(t, c.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toLongLong());
    e.Folios = c.Filas(QStringLiteral("SELECT ID_SIS_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS ORDER BY 1"));
    e.Raiz = c.Filas(QStringLiteral("SELECT FECHA_CREACION, FD, ID_EQU_FUERA_SERV FROM EQUIPO WHERE ID_EQUIPO = %1").arg(RAIZ));
    return e;
}

// The rows of a table as the seals read them: each value in the kind of its column.
QList<QVariantMap> FilasFirma(TCorridaPrueba &c, const QString &pustSQL)
{
    QString error;
    TDBXReaderPtr r = c.Svr.frmModDatos->SelecSQL(pustSQL, error);
    if (!error.isEmpty() || !r)
        throw EQZError(error);
    QList<QSqlField> campos;
    for (int i = 0; i < r->ColumnCount(); ++i)
        campos << QSqlField(r->ColumnName(i).toUpper(), r->ColumnType(i));
    QList<QVariantMap> filas;
    for (const QVariantList &f : LeeFilasLector(*r).Filas) {
        QVariantMap m;
        for (int i = 0; i < campos.size(); ++i) {
            QSqlField campo = campos.at(i);
            campo.setValue(f.at(i));
            m.insert(campo.name(), ValorFirmaDeCampo(campo));
        }
        filas << m;
    }
    return filas;
}

QString Texto(const QVariant &v)
{
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// Every FD of the sealed tables is the seal of its row as stored; locations have none.
int RevisaFirmas(TCorridaPrueba &c)
{
    int selladas = 0;
    const auto revisa = [&](const QString &pustTabla, const QVariantMap &f, const QString &pustLlave,
                            const std::function<bool(QString &, QString &)> &pFirma) {
        QString firma, error;
        pFirma(firma, error);
        EXPECT_EQ(error, QString()) << pustTabla.toStdString() << ' ' << pustLlave.toStdString();
        EXPECT_FALSE(firma.isEmpty()) << pustTabla.toStdString() << ' ' << pustLlave.toStdString();
        EXPECT_EQ(Texto(f.value(QStringLiteral("FD"))), firma) << pustTabla.toStdString() << ' ' << pustLlave.toStdString();
        ++selladas;
    };
    for (const QVariantMap &f : FilasFirma(c, QStringLiteral("SELECT * FROM EQUIPO"))) {
        const auto v = [&](const char *n) { return f.value(QString::fromLatin1(n)); };
        const qint64 id = v("ID_EQUIPO").toLongLong();
        if (id > RAIZ) {
            EXPECT_EQ(Texto(v("FD")), QString()) << id;
            continue;
        }
        revisa(QStringLiteral("EQUIPO"), f, QString::number(id), [&](QString &s, QString &e) {
            return FirmaEquipo(v("ID_EQU_PADRE"), v("ID_EQU_LOC"), v("ID_CAT_EQU_TIPOEQU"), v("ID_PROVED"), v("ID_CAT_CC"),
                               v("ID_EQU_PLAN"), v("ID_CAT_EQU_CLASIF1"), v("ID_CAT_EQU_CLASIF2"), v("ID_SIS_PRIORIDAD"),
                               v("ID_SIS_EQU_TIPO"), v("CONCATENA"), v("FECHA_CREACION"), v("FC_ARRANQUE"), s, e);
        });
    }
    for (const bool temp : {false, true}) {
        const QString tabla = temp ? QStringLiteral("PREVENTIVO_TEMP") : QStringLiteral("PREVENTIVO");
        for (const QVariantMap &f : FilasFirma(c, QStringLiteral("SELECT * FROM %1").arg(tabla))) {
            const auto v = [&](const char *n) { return f.value(QString::fromLatin1(n)); };
            revisa(tabla, f, v("ID_PREVENTIVO").toString(), [&](QString &s, QString &e) {
                return (temp ? FirmaPreventivoTemp : FirmaPreventivo)(
                    v("ID_EQUIPO"), v("ID_EQU_PLAN_ACT"), v("ID_OT_MASTER"), v("ID_SIS_STAT_RUT"), v("ES_ACTIVO"),
                    v("LECT_PRIM_MANTO"), v("FC_PRIM_MANTO"), v("LECT_ULT_MANTO"), v("FC_ULT_MANTO"), v("LECT_SIG_MANTO"),
                    v("FC_SIG_MANTO_ORIG"), v("FC_SIG_MANTO"), v("FC_SIG_MANTO_FIN"), v("LECT_SIG_MANTO_FIN"),
                    v("STAT_AJUSTE_AUTOMATICO"), v("AJUSTE_DIA_SEMANA"), v("AJUSTE_DIA_MES"), v("AJUSTE_ORDINAL"),
                    v("AJUSTE_MES"), v("ES_MANTO_INICIAL"), s, e);
            });
        }
    }
    for (const QVariantMap &f : FilasFirma(c, QStringLiteral("SELECT * FROM LECTURA"))) {
        const auto v = [&](const char *n) { return f.value(QString::fromLatin1(n)); };
        revisa(QStringLiteral("LECTURA"), f, v("ID_LECTURA").toString(), [&](QString &s, QString &e) {
            return FirmaLectura(v("ID_EQUIPO"), v("ID_CAT_PLAN_UNI"), v("FC_LECT"), v("LECT_BASE"), v("LECT"),
                                v("ES_INI_MES"), v("ES_LECT_REAL"), v("ES_LECT_1"), v("ES_LECT_FUERA_SERV"),
                                v("LECT_FIN_MES"), s, e);
        });
    }
    for (const QVariantMap &f : FilasFirma(c, QStringLiteral("SELECT * FROM EQU_LECT"))) {
        const auto v = [&](const char *n) { return f.value(QString::fromLatin1(n)); };
        revisa(QStringLiteral("EQU_LECT"), f, v("ID_EQUIPO").toString(), [&](QString &s, QString &e) {
            return FirmaEquLect(v("ID_CAT_PLAN_UNI"), v("PROMEDIO"), v("LECT_ACTUAL"), v("LECT_BASE"), v("FC_LECT_BASE"),
                                v("LECT_CONTADOR"), v("FC_LECT"), s, e);
        });
    }
    for (const QVariantMap &f : FilasFirma(c, QStringLiteral("SELECT * FROM CONSUMO"))) {
        const auto v = [&](const char *n) { return f.value(QString::fromLatin1(n)); };
        revisa(QStringLiteral("CONSUMO"), f, v("ID_CONSUMO").toString(), [&](QString &s, QString &e) {
            return FirmaConsumo(v("ID_OT_MASTER"), v("ID_EQUIPO_H"), v("ID_SIS_RECU_TIPO"), v("ID_CLAVE_RECU"),
                                v("CONSUMO_CANT"), v("COSTO"), v("ID_SIS_TIPO_OT"), v("ES_CATALOG"), v("ID_VALE_DET"),
                                v("ES_AUTO"), v("ID_VALE"), v("ID_CONEXIONES_EXTERNAS"), v("ID_EQU_ACTIV_H"),
                                v("ES_PREVENTIVO"), v("ID_CAT_ALMACENES"), v("ID_PROVED"), s, e);
        });
    }
    return selladas;
}

// A run of the driver's own steps, the general progress moved by each step kept apart.
struct TCorridaCompleta
{
    bool bolBien = false;
    QStringList Log;
    QList<int> General;
    QList<int> PorPaso; // the progress each of the 86 steps moved
};

TCorridaCompleta Corre(TCorridaPrueba &c, const TOrigenPrueba &o, bool pbolSoloCatalogos,
                       const std::function<void(TfrmModDatos &)> &pFalla = {})
{
    TCorridaCompleta r;
    QList<TPasoMigracion> pasos;
    for (const TPasoMigracion &p : FamiliaQZ9().Pasos)
        pasos.append([&c, &r, p](TMigraBaseDatos &m) {
            const qsizetype antes = c.General.size();
            const bool bien = p(m);
            int movido = 0;
            for (qsizetype i = antes; i < c.General.size(); ++i)
                movido += c.General.at(i);
            r.PorPaso.append(movido);
            return bien;
        });
    if (pFalla)
        pFalla(*c.Svr.frmModDatos);
    c.Run.SetbSoloCatalogosM(pbolSoloCatalogos);
    r.bolBien = c.Corre(o.Params(), pasos, false);
    r.Log = c.LineasLog();
    r.General = c.General;
    return r;
}

int Suma(const QList<int> &l)
{
    int s = 0;
    for (const int i : l)
        s += i;
    return s;
}

// The seal pass phrase, the catalogues and the attached files' folder (user settings of its own).
class TEntornoCompleta
{
public:
    explicit TEntornoCompleta(const TOrigenPrueba &o)
    {
        qputenv("QZ_USER_SETTINGS", FDir.filePath(QStringLiteral("QZ.ini")).toUtf8());
        TQZUsuario::Escribe(TOrigenPrueba::ClaveCarpetaRed(), o.CarpetaRed());
        CreaCatalogosGlobales();
        TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
    }
    ~TEntornoCompleta()
    {
        TQZInstalacion::AsignaRutaArchivo({});
        LiberaCatalogosGlobales();
        qunsetenv("QZ_USER_SETTINGS");
    }

private:
    QTemporaryDir FDir;
};

const QDateTime AHORA(QDate(2026, 6, 10), QTime(9, 30));

// Per engine: target A takes the full run and then a second one; target B first takes the two
// runs with an injected failure and then the catalogues-only run.
template <typename TMaria>
class CompletaQZ9 : public ::testing::Test
{
protected:
    static constexpr bool MARIA = TMaria::value;
    struct TDatos
    {
        std::unique_ptr<TOrigenPrueba> Origen;
        std::unique_ptr<TEntornoCompleta> Entorno;
        std::unique_ptr<TBaseNuevaPrueba> A, B;
        TEstado Creado;               // B as created
        TCorridaCompleta FallaOT, FallaFD, Completa, Catalogos, Segunda;
        TEstado TrasFallaOT, TrasFallaFD, AntesSegunda, TrasSegunda;
        QMap<QString, qint64> CreadoA; // the rows of A as created
        QList<QVariantList> FoliosA;   // the folio counters of A as created
    };
    static inline TDatos *D = nullptr;

    static TCorridaPrueba *Nueva(const TBaseNuevaPrueba &pBase)
    {
        auto *c = new TCorridaPrueba(pBase);
        c->Svr.frmModDatos->AsignaReloj([] { return AHORA; });
        return c;
    }

    static void SetUpTestSuite()
    {
        D = new TDatos;
        D->Origen = std::make_unique<TOrigenPrueba>(soQZ9, TFormaOrigenPrueba::Preparada);
        D->Entorno = std::make_unique<TEntornoCompleta>(*D->Origen);
        D->A = std::make_unique<TBaseNuevaPrueba>(fQZ, MARIA);
        D->B = std::make_unique<TBaseNuevaPrueba>(fQZ, MARIA);
        {
            std::unique_ptr<TCorridaPrueba> c(Nueva(*D->B));
            D->Creado = Estado(*c, MARIA);
            D->FallaOT = Corre(*c, *D->Origen, false, [](TfrmModDatos &m) {
                m.FallaEnesima(QStringLiteral("^INSERT INTO OT_MASTER"), 3, QStringLiteral("falla inyectada en OT_MASTER"));
            });
            D->TrasFallaOT = Estado(*c, MARIA);
        }
        {
            std::unique_ptr<TCorridaPrueba> c(Nueva(*D->B));
            D->FallaFD = Corre(*c, *D->Origen, false, [](TfrmModDatos &m) {
                m.FallaEnesima(QStringLiteral("^UPDATE EQUIPO SET .*FD = "), 2, QStringLiteral("falla inyectada en EQUIPO"));
            });
            D->TrasFallaFD = Estado(*c, MARIA);
        }
        {
            std::unique_ptr<TCorridaPrueba> c(Nueva(*D->B));
            D->Catalogos = Corre(*c, *D->Origen, true);
        }
        {
            std::unique_ptr<TCorridaPrueba> c(Nueva(*D->A));
            const TEstado e = Estado(*c, MARIA);
            D->CreadoA = e.Filas;
            D->FoliosA = e.Folios;
            D->Completa = Corre(*c, *D->Origen, false);
        }
        {
            std::unique_ptr<TCorridaPrueba> c(Nueva(*D->A));
            D->AntesSegunda = Estado(*c, MARIA);
            D->Segunda = Corre(*c, *D->Origen, false);
            D->TrasSegunda = Estado(*c, MARIA);
        }
    }
    static void TearDownTestSuite() { delete std::exchange(D, nullptr); }
};
TYPED_TEST_SUITE(CompletaQZ9, TMotoresMigracion, TNombreMotorMigracion);


// Rows each run adds to a table of the new database, written from the fixture and the mappings.
struct TFilasEsperadas
{
    const char *tabla;
    qint64 completa, catalogos;
};
const TFilasEsperadas FILAS[] = {
    {"CAT_EQU_CLASIF1", 2, 2},
    {"CAT_EQU_CLASIF2", 1, 1},
    {"CAT_MO_CLASIF1", 2, 2},
    {"CAT_ACT_CLASIF1", 2, 2},
    {"CAT_ACT_CLASIF2", 1, 1},
    {"CAT_PROVED_CLASIF1", 1, 1},
    {"CAT_CC", 2, 2},
    {"CAT_EQU_TIPOEQU", 5, 5},  // types 1 and 2 in English, then 1 ES, 1 PT, 2 ES; type 0 left out
    {"CAT_TIPO_ESPECIF", 3, 3}, // the same five; the clean-up keeps type 1, the one with custom fields
    {"EQU_CP_CAMPOS", 2, 2},
    {"CAT_FALLA_TIPO", 2, 2},     // fault type 0 left out
    {"CAT_FALLA_ORIGEN", -11, -11}, // the new database's origins 11 to 15 (five in three languages) go,
                                    // 11 EN, 12 EN, 11 ES and 11 PT come; 3 is the system's own
    {"CAT_PLAN_UNI", 2, 2},
    {"CAT_PROCED", 1, 1},
    {"CAT_MAT_UNI", 1, 1},
    {"CAT_SERV_UNI", 1, 1},
    {"CAT_FESTIVO", 1, 1},
    // 3 comments, the first vendor's (the other is blank), task 1's procedure (task 2's is blank);
    // full only: the long texts of pending task 1 and of history rows 1 and 2 (task 3's is empty)
    {"COMENTARIO", 8, 5},
    {"LOGO", 1, 1},
    {"CAT_MO", 2, 2},
    {"PROVED", 2, 2},
    {"PROVED_CONTACTO", 1, 1},
    {"PROVED_SERV_EXT", 1, 1},
    {"USUARIOS", 2, 2}, // users 2 and 3: 1 is the built-in one, 4 speaks French
    {"FOLIO_QZ", 2, 2},
    {"EQU_PLAN", 2, 2},
    {"EQU_ACTIV", 2, 2},
    {"MEDICION", 1, 1},
    {"EQUIPO", 5, 5}, // locations 1000002 and 1000003, equipment 1 to 3; the root is the new one
    {"EQU_FUERA_SERV", 2, 0},
    {"EQUIPO_H", 4, 4}, // the root location's history row too
    {"EQU_CP_DATOS", 2, 2},
    {"EQU_ACTIV_H", 2, 0},
    {"OT_MASTER", 3, 0},
    {"OT_EQU", 2, 0},
    {"OT_RUT", 2, 0},
    {"MEDICION_EQU", 1, 0},
    // equipment 2, location 1, activity 1, employee 1, vendor 1, warranty 1 (full only)
    {"IMAGENES", 7, 6},
    {"IMAGEN_LIST", 6, 6}, // B-100 two, Nave 1, task 2, Pérez Juan, the first vendor
    {"ADJUNTOS", 2, 2},    // file 3 is missing and file 4 empty
    {"ADJUNTO_LIST", 4, 4}, // task 1 (file 1 of "1,3"), plan 1, Línea A, the first vendor; B-100 lists file 4
    {"PREVENTIVO", 2, 0},
    {"PREVENTIVO_TEMP", 1, 0},
    {"EQU_LECT", 1, 0}, // B-100 alone has an average
    {"LECTURA", 2, 0},
    {"EQU_LOC_H", 3, 3}, // M-7's old row and a first row for B-100 and B-200
    {"CONSUMO", 2, 2},   // the service (kind 2) is left out
    {"GARANTIA", 1, 1},
    {"GARANTIA_H", 1, 0}, // without its work order the row is not taken
    {"NORUT", 5, 0},      // pending tasks 1 and 3 and the three history rows
    {"NORUT_EXTRA", 3, 0},
    {"NORUT_MEMO", 1, 0}, // the extra row without history id
    {"OT_NORUT", 3, 0},
};

TYPED_TEST(CompletaQZ9, EveryTableGetsTheRowsOfTheFixture)
{
    auto *D = this->D;
    ASSERT_TRUE(D->Completa.bolBien) << D->Completa.Log.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(D->Catalogos.bolBien) << D->Catalogos.Log.join(QLatin1Char('\n')).toStdString();
    QMap<QString, std::pair<qint64, qint64>> esperado;
    for (const TFilasEsperadas &f : FILAS)
        esperado.insert(QString::fromLatin1(f.tabla), {f.completa, f.catalogos});
    std::unique_ptr<TCorridaPrueba> a(this->Nueva(*D->A)), b(this->Nueva(*D->B));
    const TEstado ea = Estado(*a, this->MARIA), eb = Estado(*b, this->MARIA);
    ASSERT_EQ(ea.Filas.keys(), D->CreadoA.keys());
    for (auto it = ea.Filas.cbegin(); it != ea.Filas.cend(); ++it) {
        const auto e = esperado.value(it.key(), {0, 0});
        EXPECT_EQ(it.value() - D->CreadoA.value(it.key()), e.first) << it.key().toStdString();
        EXPECT_EQ(eb.Filas.value(it.key()) - D->Creado.Filas.value(it.key()), e.second) << it.key().toStdString();
    }
}

TYPED_TEST(CompletaQZ9, SpotValuesOfTheFullRun)
{
    auto *D = this->D;
    ASSERT_TRUE(D->Completa.bolBien);
    std::unique_ptr<TCorridaPrueba> c(this->Nueva(*D->A));
    struct TCaso
    {
        const char *sql;
        QVariant esperado;
    };
    const TCaso casos[] = {
        // ids: equipment from folio 32, locations from 89 above the root
        {"SELECT ID_EQUIPO FROM EQUIPO WHERE CAMPO1 = 'B-100'", 1},
        {"SELECT ID_EQUIPO FROM EQUIPO WHERE CAMPO1 = 'B-200'", 3},
        {"SELECT ID_EQUIPO FROM EQUIPO WHERE CONCATENA = 'Línea A'", 1000003},
        {"SELECT ID_CAT_MO FROM CAT_MO WHERE CVE_CAT_MO = 'RH-2'", 2},
        {"SELECT ID_USUARIOS FROM USUARIOS WHERE NOMBRE_USUARIOS = 'John'", 4},
        {"SELECT ID_OT_MASTER FROM OT_MASTER WHERE FOLIO = 'OT-102'", 3}, // after the two closed ones
        {"SELECT ID_OT_MASTER FROM NORUT WHERE ID_NORUT = 2", 3},          // history row 1 sits in it
        // parents
        {"SELECT ID_EQU_PADRE FROM EQUIPO WHERE CAMPO1 = 'M-7'", 1},
        {"SELECT ID_EQU_LOC FROM EQUIPO WHERE CAMPO1 = 'M-7'", 1000003},
        {"SELECT ID_EQU_LOC FROM EQUIPO WHERE ID_EQUIPO = 1000002", 1000001},
        {"SELECT ID_EQU_LOC FROM EQUIPO WHERE CAMPO1 = 'B-200'", 1000001},
        {"SELECT ID_PADRE FROM EQU_PLAN WHERE DESC_EQU_PLAN = 'Mensual'", 1},
        {"SELECT ID_EQU_PLAN FROM EQU_ACTIV WHERE DESC_EQU_ACT = 'Inspección visual'", 2},
        {"SELECT ID_EQUIPO FROM PREVENTIVO WHERE ID_EQU_PLAN_ACT = 2", 1000001},
        // paths: the location text with its backslashes, the id path, the plan path
        {"SELECT LOCALIZACION FROM EQUIPO WHERE CAMPO1 = 'M-7'", "Planta\\Nave 1\\Línea A"},
        {"SELECT LOCALIZACION FROM EQUIPO WHERE CAMPO1 = 'B-100'", "Planta\\Nave 1"},
        {"SELECT RUTA_IDS_LOCALIZACION FROM EQUIPO WHERE CAMPO1 = 'M-7'", ",1000003 ,1000002 ,1000001 ,"},
        {"SELECT RUTA FROM EQU_PLAN WHERE DESC_EQU_PLAN = 'Mensual'", "Plan bombas\\Mensual"},
        {"SELECT LOCALIZACION FROM EQU_LOC_H WHERE ID_EQUIPO = 1", "Planta\\Nave 1"},
        // options: a text of one language and the old weekday 3
        {"SELECT OPC_VALOR FROM OPCION WHERE OPC_GRUPO = 'EMPRESA' AND OPC_LLAVE = 'NOMBRE_EMPRESA' AND ID_SIS_IDIOMA = 2",
         "Planta Norte ES"},
        {"SELECT OPC_VALOR FROM OPCION WHERE OPC_GRUPO = 'CONFIGURACION_OT' AND OPC_LLAVE = 'OT_DIA_SEMANA' AND "
         "ID_SIS_IDIOMA = 2",
         "0"},
        // durations counted from 1980-01-01
        {"SELECT HR_DURAC FROM EQU_ACTIV WHERE DESC_EQU_ACT = 'Limpieza'", 2},
        {"SELECT MN_DURAC FROM EQU_ACTIV WHERE DESC_EQU_ACT = 'Limpieza'", 30},
        {"SELECT MN_DURAC FROM OT_MASTER WHERE FOLIO = 'OT-103'", 45},
        {"SELECT HR_DURAC FROM NORUT WHERE ID_NORUT = 1", 2},
        // the initials cut to the column, the password as it was
        {"SELECT INICIALES_MO FROM CAT_MO WHERE CVE_CAT_MO = 'RH-2'", "ALUNA-OPER"},
        // an employee's comment under its new id; an old id without a comment gives none
        {"SELECT c.DESCL FROM CAT_MO m JOIN COMENTARIO c ON c.ID_COMENTARIO = m.ID_COMENTARIO WHERE m.CVE_CAT_MO = 'RH-1'",
         "Turno de noche"},
        {"SELECT COUNT(*) FROM CAT_MO WHERE CVE_CAT_MO = 'RH-2' AND ID_COMENTARIO IS NULL", 1},
        {"SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE NOMBRE_USUARIOS = 'John'", "clave3"},
        // the root's creation date is the run's day; the out-of-service record of M-7
        {"SELECT COUNT(*) FROM EQUIPO e JOIN EQU_FUERA_SERV f ON f.ID_EQU_FUERA_SERV = e.ID_EQU_FUERA_SERV "
         "WHERE e.CAMPO1 = 'M-7' AND f.ID_EQUIPO = e.ID_EQUIPO",
         1},
    };
    for (const TCaso &k : casos) {
        const QVariant v = c->Valor(QString::fromUtf8(k.sql));
        if (k.esperado.typeId() == QMetaType::Int)
            EXPECT_EQ(v.toLongLong(), k.esperado.toLongLong()) << k.sql;
        else
            EXPECT_EQ(Texto(v), k.esperado.toString()) << k.sql;
    }
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT FECHA_CREACION FROM EQUIPO WHERE ID_EQUIPO = %1").arg(RAIZ)).toDate(),
              AHORA.date());
    // the picture as the old file held it, in B-100's list
    const QList<QVariantList> img = c->Filas(QStringLiteral(
        "SELECT i.IMAGEN, i.TAMANIO_IMAGEN FROM IMAGENES i JOIN IMAGEN_LIST l ON l.ID_IMAGENES = i.ID_IMAGENES "
        "WHERE i.NOMBRE_IMAGEN = 'bomba.png' AND l.ID_LISTA = 1"));
    ASSERT_EQ(img.size(), 1);
    const QByteArray png = ImagenPrueba(QStringLiteral("png"));
    EXPECT_EQ(img[0][0].toByteArray(), png);
    EXPECT_EQ(img[0][1].toLongLong(), png.size());
}

TYPED_TEST(CompletaQZ9, EverySealIsTheSealOfItsStoredRow)
{
    auto *D = this->D;
    ASSERT_TRUE(D->Completa.bolBien);
    ASSERT_TRUE(D->Catalogos.bolBien);
    std::unique_ptr<TCorridaPrueba> a(this->Nueva(*D->A));
    // 3 equipment and the root, 2 preventives, 1 temporary, 2 readings, 1 unit row, 2 consumptions
    EXPECT_EQ(RevisaFirmas(*a), 4 + 2 + 1 + 2 + 1 + 2);
    std::unique_ptr<TCorridaPrueba> b(this->Nueva(*D->B));
    EXPECT_EQ(RevisaFirmas(*b), 4 + 2);
}

// Each folio counter the run moved is the highest id of its table.
void RevisaFolios(TCorridaPrueba &c, const QList<QVariantList> &pAntes)
{
    QMap<int, std::pair<QString, QString>> tablas;
    for (const TMapeoMigracion &m : MapeosFamilia(soQZ9))
        if (m.Tabla.IDTablaDestino > 0)
            tablas.insert(m.Tabla.IDTablaDestino, {QString(m.Tabla.TablaDestino), QString(m.Campos[0].CampoDestino)});
    QMap<int, qint64> antes;
    for (const QVariantList &f : pAntes)
        antes.insert(f.at(0).toInt(), f.at(1).toLongLong());
    QSet<int> movidos;
    for (const QVariantList &f : c.Filas(QStringLiteral(
             "SELECT ID_SIS_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS"))) {
        const int id = f.at(0).toInt();
        const qint64 folio = f.at(1).toLongLong();
        if (folio == antes.value(id))
            continue;
        movidos.insert(id);
        const QString tabla = tablas.contains(id) ? tablas.value(id).first : f.at(2).toString().trimmed();
        const QString campo = tablas.contains(id) ? tablas.value(id).second : QStringLiteral("ID_") + tabla;
        const auto maximo = [&](const QString &pustDonde) {
            return c.Valor(QStringLiteral("SELECT MAX(%1) FROM %2 %3").arg(campo, tabla, pustDonde)).toLongLong();
        };
        if (id == 51) // the temporary preventives take ids above the preventives'
            EXPECT_EQ(folio, c.Valor(QStringLiteral("SELECT MAX(ID_PREVENTIVO) FROM PREVENTIVO")).toLongLong()
                                 + c.Valor(QStringLiteral("SELECT COUNT(*) FROM PREVENTIVO_TEMP")).toLongLong());
        else if (id == 32)
            EXPECT_EQ(folio, maximo(QStringLiteral("WHERE ID_EQUIPO < %1").arg(RAIZ)));
        else if (id == 89)
            EXPECT_EQ(folio, maximo(QStringLiteral("WHERE ID_EQUIPO > %1").arg(RAIZ)));
        else if (tabla == QLatin1String("NORUT") || tabla == QLatin1String("NORUT_EXTRA")
                 || tabla == QLatin1String("COMENTARIO"))
            EXPECT_GE(folio, maximo({})) << tabla.toStdString(); // rows the clean-up took away
        else
            EXPECT_EQ(folio, maximo({})) << tabla.toStdString() << " folio " << id;
    }
    EXPECT_TRUE(movidos.contains(30)) << "location history";
    EXPECT_TRUE(movidos.contains(32));
    EXPECT_TRUE(movidos.contains(89));
}

TYPED_TEST(CompletaQZ9, FolioCountersStandAtTheHighestIds)
{
    auto *D = this->D;
    ASSERT_TRUE(D->Completa.bolBien);
    std::unique_ptr<TCorridaPrueba> a(this->Nueva(*D->A));
    RevisaFolios(*a, D->FoliosA);
    std::unique_ptr<TCorridaPrueba> b(this->Nueva(*D->B));
    RevisaFolios(*b, D->Creado.Folios);
}

TYPED_TEST(CompletaQZ9, TheGeneralProgressOfBothModes)
{
    auto *D = this->D;
    for (const TCorridaCompleta *r : {&D->Completa, &D->Catalogos}) {
        ASSERT_EQ(r->PorPaso.size(), 86);
        ASSERT_FALSE(r->General.isEmpty());
        EXPECT_EQ(r->General.last(), 1); // the commit
        EXPECT_FALSE(r->General.contains(-1));
    }
    const QList<TPasoNumerado> pasos = PasosQZ9();
    QMap<int, std::pair<int, int>> distintos;
    for (int i = 0; i < 86; ++i) {
        if (pasos.at(i).intSaltosCatalogos > 0) {
            EXPECT_EQ(D->Catalogos.PorPaso.at(i), pasos.at(i).intSaltosCatalogos) << i + 1;
        }
        if (D->Completa.PorPaso.at(i) != D->Catalogos.PorPaso.at(i))
            distintos.insert(i + 1, {D->Completa.PorPaso.at(i), D->Catalogos.PorPaso.at(i)});
    }
    // A catalogues-only run moves 6 for the non-routine step and 1 for the fixed weekdays; on
    // this fixture the full steps move 10 (their copies and phases) and 2 (two reads).
    EXPECT_EQ(distintos, (QMap<int, std::pair<int, int>>{{70, {10, 6}}, {78, {2, 1}}}));
    // The steps move 110 and 105; after the commit the bar is taken to its maximum.
    EXPECT_EQ(Suma(D->Completa.General), 115);
    EXPECT_EQ(Suma(D->Catalogos.General), 115);
}

TYPED_TEST(CompletaQZ9, ASecondRunIsRefusedAndChangesNothing)
{
    auto *D = this->D;
    ASSERT_TRUE(D->Completa.bolBien);
    EXPECT_FALSE(D->Segunda.bolBien);
    EXPECT_EQ(D->Segunda.Log, QStringList{QStringLiteral("La base de datos destino ya contiene datos; no se migra sobre ella.")});
    EXPECT_EQ(D->Segunda.General, QList<int>{-1});
    EXPECT_TRUE(D->Segunda.PorPaso.isEmpty());
    EXPECT_TRUE(D->TrasSegunda == D->AntesSegunda);
}

TYPED_TEST(CompletaQZ9, InjectedFailuresLeaveTheTargetAsCreated)
{
    auto *D = this->D;
    const QString fin = QStringLiteral("Se encontró un error en el proceso de importación de base de datos.");
    // the third work order: the open one, first row of its table
    const QStringList &ot = D->FallaOT.Log;
    EXPECT_FALSE(D->FallaOT.bolBien);
    ASSERT_GE(ot.size(), 6);
    EXPECT_EQ(ot.mid(ot.size() - 6, 2),
              (QStringList{QStringLiteral("     Migrando la tabla OT_Master-OT_MASTER..."), QStringLiteral("Error en registro # 1.")}));
    EXPECT_TRUE(ot.at(ot.size() - 4).startsWith(QStringLiteral("INSERT INTO OT_MASTER ("))) << ot.at(ot.size() - 4).toStdString();
    EXPECT_TRUE(ot.at(ot.size() - 4).contains(QStringLiteral("'OT-102'")));
    EXPECT_EQ(ot.mid(ot.size() - 3), (QStringList{QStringLiteral("falla inyectada en OT_MASTER"),
                                                  QStringLiteral("La tabla OT_MASTER no se pudo copiar en la base de datos destino."),
                                                  fin}));
    EXPECT_EQ(D->FallaOT.PorPaso.size(), 40); // step 40 failed
    EXPECT_EQ(D->FallaOT.General.last(), -1);
    EXPECT_TRUE(D->TrasFallaOT == D->Creado);

    // the second equipment row of the seal step
    const QStringList &fd = D->FallaFD.Log;
    EXPECT_FALSE(D->FallaFD.bolBien);
    ASSERT_GE(fd.size(), 5);
    EXPECT_EQ(fd.mid(fd.size() - 5, 2),
              (QStringList{QStringLiteral("Actualizando equipos fd"), QStringLiteral("Error: falla inyectada en EQUIPO...")}));
    const QString &sentencia = fd.at(fd.size() - 3);
    EXPECT_TRUE(sentencia.startsWith(QStringLiteral("UPDATE EQUIPO SET ")) && sentencia.contains(QStringLiteral(" WHERE ID_EQUIPO = ")))
        << sentencia.toStdString();
    EXPECT_EQ(fd.mid(fd.size() - 2), (QStringList{QStringLiteral("falla inyectada en EQUIPO"), fin}));
    EXPECT_EQ(D->FallaFD.PorPaso.size(), 80); // step 81 raised
    EXPECT_TRUE(D->TrasFallaFD == D->Creado);
}

} // namespace
