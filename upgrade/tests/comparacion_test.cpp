// The schema and row comparison of the test support catches, on both engines, each kind of
// difference in a small altered copy of one database, and accepts what the allow-list names.
#include <gtest/gtest.h>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include "QZEsquemaPrueba.h"
#include "QZPruebas.h"
#include "modDatosTipos.h"

namespace {

const char *const BASE[] = {
    "CREATE TABLE PRUEBA_A (ID_A NUMERIC(9) NOT NULL, ID_B NUMERIC(4) NOT NULL, DESC_A VARCHAR(60), "
    "MONTO NUMERIC(18,2), PRIMARY KEY (ID_A, ID_B))",
    "CREATE TABLE PRUEBA_B (ID_B NUMERIC(9) NOT NULL, NOMBRE VARCHAR(20) NOT NULL, PRIMARY KEY (ID_B))",
    "CREATE INDEX IX_PRUEBA_A ON PRUEBA_A (DESC_A, MONTO)",
    "INSERT INTO PRUEBA_A VALUES (1, 1, 'uno', 10.5)",
    "INSERT INTO PRUEBA_A VALUES (2, 1, 'dos', NULL)",
    "INSERT INTO PRUEBA_B VALUES (1, 'b')",
};

struct TCaso
{
    const char *nombre;
    const char *cambio;   // statements on copy B, "|" between them (the first replaces a BASE statement)
    int reemplaza;        // index of the BASE statement replaced by the first one, -1 none
    const char *esperado; // the one expected line
};

const TCaso CASOS[] = {
    {"ancho", "CREATE TABLE PRUEBA_B (ID_B NUMERIC(9) NOT NULL, NOMBRE VARCHAR(40) NOT NULL, PRIMARY KEY (ID_B))", 1,
     "PRUEBA_B.NOMBRE: tipo text(20) en A, text(40) en B"},
    {"nulos", "CREATE TABLE PRUEBA_B (ID_B NUMERIC(9) NOT NULL, NOMBRE VARCHAR(20), PRIMARY KEY (ID_B))", 1,
     "PRUEBA_B.NOMBRE: no nula en A, nula en B"},
    {"sin_indice", "SELECT 1 FROM PRUEBA_B", 2, "PRUEBA_A#IX_PRUEBA_A: índice sólo en A"},
    {"indice_en_otro_orden", "CREATE INDEX IX_PRUEBA_A ON PRUEBA_A (MONTO, DESC_A)", 2,
     "PRUEBA_A#IX_PRUEBA_A: índice (DESC_A, MONTO) en A, (MONTO, DESC_A) en B"},
    {"llave_en_otro_orden",
     "CREATE TABLE PRUEBA_A (ID_A NUMERIC(9) NOT NULL, ID_B NUMERIC(4) NOT NULL, DESC_A VARCHAR(60), "
     "MONTO NUMERIC(18,2), PRIMARY KEY (ID_B, ID_A))",
     0, "PRUEBA_A: llave (ID_A, ID_B) en A, (ID_B, ID_A) en B"},
    {"precision", "CREATE TABLE PRUEBA_A (ID_A NUMERIC(9) NOT NULL, ID_B NUMERIC(4) NOT NULL, DESC_A VARCHAR(60), "
                  "MONTO NUMERIC(9), PRIMARY KEY (ID_A, ID_B))",
     0, "PRUEBA_A.MONTO: tipo numeric(18,2) en A, numeric(9,0) en B"},
    {"columna_de_mas", "ALTER TABLE PRUEBA_B ADD EXTRA NUMERIC(1)", -1, "PRUEBA_B.EXTRA: columna sólo en B"},
    {"tabla_de_mas", "CREATE TABLE PRUEBA_C (ID_C NUMERIC(9) NOT NULL, PRIMARY KEY (ID_C))", -1,
     "PRUEBA_C: tabla sólo en B"},
};

const char *const CASOS_FILAS[][3] = {
    {"fila_faltante", "DELETE FROM PRUEBA_A WHERE ID_A = 2", "PRUEBA_A [2, 1]: fila sólo en A"},
    {"valor_cambiado", "UPDATE PRUEBA_A SET DESC_A = 'one' WHERE ID_A = 1", "PRUEBA_A [1, 1].DESC_A: uno en A, one en B"},
    {"nulo_cambiado", "UPDATE PRUEBA_A SET MONTO = 3 WHERE ID_A = 2", "PRUEBA_A [2, 1].MONTO: NULL en A, 3 en B"},
};

class Comparacion : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        for (auto &b : FBases) {
            if (GetParam() == INT_PRV_BD_FIREBI)
                b.fb = std::make_unique<TFbTemporal>();
            else
                b.maria = std::make_unique<TMariaTemporal>(QStringLiteral("comparacion"));
        }
    }

    struct TBase
    {
        std::unique_ptr<TFbTemporal> fb;
        std::unique_ptr<TMariaTemporal> maria;
        QSqlDatabase Db() { return fb ? fb->Db() : maria->Db(); }
    };

    static void Corre(QSqlDatabase db, const QStringList &pSentencias)
    {
        for (const QString &s : pSentencias) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
        }
    }

    // A: the base; B: the base with its statement pintReemplaza replaced by pCambio[0] and
    // the other statements of pCambio run after it.
    void Llena(const QStringList &pCambio, int pintReemplaza)
    {
        QStringList a, b;
        for (const char *s : BASE)
            a << QString::fromUtf8(s);
        b = a;
        QStringList extra = pCambio;
        if (pintReemplaza >= 0)
            b[pintReemplaza] = extra.takeFirst();
        Corre(FBases[0].Db(), a);
        Corre(FBases[1].Db(), b + extra);
    }

    QStringList Diferencias()
    {
        const TEsquemaBD a = LeeEsquema(FBases[0].Db(), GetParam()), b = LeeEsquema(FBases[1].Db(), GetParam());
        return DiferenciasNoPermitidas(ComparaEsquemas(a, b));
    }

    TBase FBases[2];
};

TEST_P(Comparacion, CopiasIgualesNoDifieren)
{
    Llena({}, -1);
    EXPECT_EQ(Diferencias(), QStringList());
    for (const char *t : {"PRUEBA_A", "PRUEBA_B"})
        EXPECT_EQ(ComparaFilas(FBases[0].Db(), FBases[1].Db(), QLatin1String(t)), QStringList());
}

TEST_P(Comparacion, CadaCambioDeEsquemaDaSuLinea)
{
    for (const TCaso &c : CASOS) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        Llena(QString::fromUtf8(c.cambio).split(QLatin1Char('|')), c.reemplaza);
        EXPECT_EQ(Diferencias(), QStringList{QString::fromUtf8(c.esperado)});
    }
}

TEST_P(Comparacion, CadaCambioDeFilasDaSuLinea)
{
    for (const auto &c : CASOS_FILAS) {
        SCOPED_TRACE(c[0]);
        SetUp();
        Llena({QString::fromUtf8(c[1])}, -1);
        EXPECT_EQ(Diferencias(), QStringList());
        EXPECT_EQ(ComparaFilas(FBases[0].Db(), FBases[1].Db(), QStringLiteral("PRUEBA_A"),
                               {QStringLiteral("ID_A"), QStringLiteral("ID_B")},
                               {QStringLiteral("ID_A"), QStringLiteral("ID_B"), QStringLiteral("DESC_A"),
                                QStringLiteral("MONTO")}),
                  QStringList{QString::fromUtf8(c[2])});
    }
}

TEST_P(Comparacion, LaListaPermitidaAceptaSoloLoQueNombra)
{
    Llena({QStringLiteral("ALTER TABLE PRUEBA_B ADD EXTRA NUMERIC(1)"),
           QStringLiteral("CREATE TABLE PRUEBA_C (ID_C NUMERIC(9) NOT NULL, PRIMARY KEY (ID_C))")},
          -1);
    const TEsquemaBD a = LeeEsquema(FBases[0].Db(), GetParam()), b = LeeEsquema(FBases[1].Db(), GetParam());
    const QList<TDiferenciaPermitida> permitidas = {
        {QStringLiteral("PRUEBA_B.EXTRA"), QStringLiteral("columna"), QStringLiteral("prueba de la lista")}};
    EXPECT_EQ(DiferenciasNoPermitidas(ComparaEsquemas(a, b), permitidas), QStringList{QStringLiteral("PRUEBA_C: tabla sólo en B")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Comparacion, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                         [](const auto &i) { return std::string(i.param == INT_PRV_BD_FIREBI ? "firebird" : "mariadb"); });

} // namespace
