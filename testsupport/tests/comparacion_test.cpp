// The schema and row comparison of the test support catches, on both engines, each kind of
// difference between two small databases that differ in one thing, says nothing of what
// does not count (column order, the names the engine gives its constraints, DEFAULT NULL)
// and accepts what the allow-lists name.
#include <gtest/gtest.h>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include "QZEsquemaPrueba.h"
#include "QZPruebas.h"
#include "modDatosTipos.h"

namespace {

const char *const BASE[] = {
    "CREATE TABLE PRUEBA_A (ID_A NUMERIC(9) NOT NULL, ID_B NUMERIC(9) NOT NULL, DESC_A VARCHAR(60), "
    "MONTO NUMERIC(18,2), PRIMARY KEY (ID_A, ID_B))",
    "CREATE TABLE PRUEBA_B (ID_B NUMERIC(9) NOT NULL, NOMBRE VARCHAR(20) NOT NULL, PRIMARY KEY (ID_B))",
    "CREATE INDEX IX_PRUEBA_A ON PRUEBA_A (DESC_A, MONTO)",
    "CREATE TABLE PRUEBA_L (ID_L NUMERIC(9), TEXTO VARCHAR(10))",
    "INSERT INTO PRUEBA_A VALUES (1, 1, 'uno', 10.5)",
    "INSERT INTO PRUEBA_A VALUES (2, 1, 'dos', NULL)",
    "INSERT INTO PRUEBA_B (ID_B, NOMBRE) VALUES (1, 'b')",
    "INSERT INTO PRUEBA_L VALUES (1, 'a')",
    "INSERT INTO PRUEBA_L VALUES (1, 'a')",
    "INSERT INTO PRUEBA_L VALUES (2, 'b')",
};

struct TCaso
{
    const char *nombre;
    const char *cambio;   // statements on copy B, "|" between them (the first replaces a BASE statement)
    int reemplaza;        // index of the BASE statement replaced by the first one, -1 none
    const char *esperado; // the one expected line; empty: none
    bool soloFirebird = false;
    const char *cambioA = ""; // statements on copy A after the base, "|" between them
};

const TCaso CASOS[] = {
    {"ancho", "CREATE TABLE PRUEBA_B (ID_B NUMERIC(9) NOT NULL, NOMBRE VARCHAR(40) NOT NULL, PRIMARY KEY (ID_B))", 1,
     "PRUEBA_B.NOMBRE: tipo text(20) en A, text(40) en B"},
    {"nulos", "CREATE TABLE PRUEBA_B (ID_B NUMERIC(9) NOT NULL, NOMBRE VARCHAR(20), PRIMARY KEY (ID_B))", 1,
     "PRUEBA_B.NOMBRE: no nula en A, nula en B"},
    {"defecto",
     "CREATE TABLE PRUEBA_B (ID_B NUMERIC(9) NOT NULL, NOMBRE VARCHAR(20) DEFAULT 'x' NOT NULL, PRIMARY KEY (ID_B))", 1,
     "PRUEBA_B.NOMBRE: defecto ninguno en A, 'x' en B"},
    {"defecto_null_es_ninguno",
     "CREATE TABLE PRUEBA_A (ID_A NUMERIC(9) NOT NULL, ID_B NUMERIC(9) NOT NULL, DESC_A VARCHAR(60) DEFAULT NULL, "
     "MONTO NUMERIC(18,2), PRIMARY KEY (ID_A, ID_B))",
     0, ""},
    {"sin_indice", "SELECT 1 FROM PRUEBA_B", 2, "PRUEBA_A#IX_PRUEBA_A: índice sólo en A"},
    {"indice_en_otro_orden", "CREATE INDEX IX_PRUEBA_A ON PRUEBA_A (MONTO, DESC_A)", 2,
     "PRUEBA_A#IX_PRUEBA_A: índice (DESC_A, MONTO) en A, (MONTO, DESC_A) en B"},
    {"indice_unico", "CREATE UNIQUE INDEX IX_PRUEBA_A ON PRUEBA_A (DESC_A, MONTO)", 2,
     "PRUEBA_A#IX_PRUEBA_A: no único en A, único en B"},
    {"llave_en_otro_orden",
     "CREATE TABLE PRUEBA_A (ID_A NUMERIC(9) NOT NULL, ID_B NUMERIC(9) NOT NULL, DESC_A VARCHAR(60), "
     "MONTO NUMERIC(18,2), PRIMARY KEY (ID_B, ID_A))",
     0, "PRUEBA_A: llave (ID_A, ID_B) en A, (ID_B, ID_A) en B"},
    {"precision", "CREATE TABLE PRUEBA_A (ID_A NUMERIC(9) NOT NULL, ID_B NUMERIC(9) NOT NULL, DESC_A VARCHAR(60), "
                  "MONTO NUMERIC(9), PRIMARY KEY (ID_A, ID_B))",
     0, "PRUEBA_A.MONTO: tipo numeric(18,2) en A, numeric(9,0) en B"},
    {"columnas_en_otro_orden",
     "CREATE TABLE PRUEBA_B (NOMBRE VARCHAR(20) NOT NULL, ID_B NUMERIC(9) NOT NULL, PRIMARY KEY (ID_B))", 1, ""},
    {"columna_de_mas", "ALTER TABLE PRUEBA_B ADD EXTRA NUMERIC(1)", -1, "PRUEBA_B.EXTRA: columna sólo en B"},
    {"tabla_de_mas", "CREATE TABLE PRUEBA_C (ID_C NUMERIC(9) NOT NULL, PRIMARY KEY (ID_C))", -1,
     "PRUEBA_C: tabla sólo en B"},
    {"restriccion_unica", "ALTER TABLE PRUEBA_B ADD UNIQUE (NOMBRE)", -1,
     "PRUEBA_B: restricción UNIQUE (NOMBRE) sólo en B", true},
    {"llave_foranea", "ALTER TABLE PRUEBA_A ADD FOREIGN KEY (ID_B) REFERENCES PRUEBA_B (ID_B)", -1,
     "PRUEBA_A: restricción FOREIGN KEY (ID_B) REFERENCES PRUEBA_B (ID_B) sólo en B", true},
    // The same constraints under other names: one the engine made, one of ours, in another order.
    {"nombres_del_motor",
     "ALTER TABLE PRUEBA_B ADD CONSTRAINT UQ_NOMBRE UNIQUE (NOMBRE)|"
     "ALTER TABLE PRUEBA_A ADD CONSTRAINT FK_PRUEBA_A FOREIGN KEY (ID_B) REFERENCES PRUEBA_B (ID_B)",
     -1, "", true,
     "CREATE TABLE PRUEBA_C (ID_C NUMERIC(9) NOT NULL, X NUMERIC(9), UNIQUE (X))|DROP TABLE PRUEBA_C|"
     "ALTER TABLE PRUEBA_A ADD FOREIGN KEY (ID_B) REFERENCES PRUEBA_B (ID_B)|ALTER TABLE PRUEBA_B ADD UNIQUE (NOMBRE)"},
};

struct TCasoFilas
{
    const char *nombre;
    const char *cambio;
    const char *esperado;
};

const TCasoFilas CASOS_FILAS[] = {
    {"fila_faltante", "DELETE FROM PRUEBA_A WHERE ID_A = 2", "PRUEBA_A [2, 1]: fila sólo en A"},
    {"valor_cambiado", "UPDATE PRUEBA_A SET DESC_A = 'one' WHERE ID_A = 1", "PRUEBA_A [1, 1].DESC_A: uno en A, one en B"},
    {"nulo_cambiado", "UPDATE PRUEBA_A SET MONTO = 3 WHERE ID_A = 2", "PRUEBA_A [2, 1].MONTO: NULL en A, 3 en B"},
    {"fila_repetida", "INSERT INTO PRUEBA_L VALUES (1, 'a')", "PRUEBA_L [1, a]: 2 filas en A, 3 en B"},
    {"fila_nueva_repetida", "INSERT INTO PRUEBA_L VALUES (3, 'c')|INSERT INTO PRUEBA_L VALUES (3, 'c')",
     "PRUEBA_L [3, c]: fila sólo en B (2 veces)"},
};

QStringList Sentencias(const char *pchrTexto)
{
    const QString t = QString::fromUtf8(pchrTexto);
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('|'));
}

class Comparacion : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        for (auto &b : FBases) {
            b.fb.reset();
            b.maria.reset();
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

    // A: the base and pCambioA; B: the base with its statement pintReemplaza replaced by
    // pCambio[0] and the other statements of pCambio run after it.
    void Llena(const QStringList &pCambio, int pintReemplaza, const QStringList &pCambioA = {})
    {
        QStringList extra = pCambio;
        QMap<int, QString> reemplazos;
        if (pintReemplaza >= 0)
            reemplazos.insert(pintReemplaza, extra.takeFirst());
        Llena(reemplazos, extra, pCambioA);
    }
    // The same with several BASE statements replaced in B.
    void Llena(const QMap<int, QString> &pReemplazos, const QStringList &pExtraB, const QStringList &pCambioA)
    {
        QStringList a, b;
        for (const char *s : BASE)
            a << QString::fromUtf8(s);
        b = a;
        for (auto r = pReemplazos.cbegin(); r != pReemplazos.cend(); ++r)
            b[r.key()] = r.value();
        Corre(FBases[0].Db(), a + pCambioA);
        Corre(FBases[1].Db(), b + pExtraB);
    }

    QList<TDiferencia> Todas()
    {
        return ComparaEsquemas(LeeEsquema(FBases[0].Db(), GetParam()), LeeEsquema(FBases[1].Db(), GetParam()));
    }

    QStringList Diferencias() { return DiferenciasNoPermitidas(Todas()); }

    QStringList Filas()
    {
        return ComparaTodasLasFilas(FBases[0].Db(), FBases[1].Db(), LeeEsquema(FBases[0].Db(), GetParam()));
    }

    TBase FBases[2];
};

TEST_P(Comparacion, CopiasIgualesNoDifieren)
{
    Llena({}, -1);
    EXPECT_EQ(Diferencias(), QStringList());
    EXPECT_EQ(Filas(), QStringList());
}

TEST_P(Comparacion, CadaCambioDeEsquemaDaSuLinea)
{
    for (const TCaso &c : CASOS) {
        if (c.soloFirebird && GetParam() != INT_PRV_BD_FIREBI)
            continue;
        SCOPED_TRACE(c.nombre);
        SetUp();
        Llena(Sentencias(c.cambio), c.reemplaza, Sentencias(c.cambioA));
        const QString esperado = QString::fromUtf8(c.esperado);
        EXPECT_EQ(Diferencias(), esperado.isEmpty() ? QStringList() : QStringList{esperado});
    }
}

// Each schema line names its object and its kind, for the allow-lists to pick it.
TEST_P(Comparacion, ObjetoYClaseDeCadaLinea)
{
    Llena(QMap<int, QString>{{1, QStringLiteral("CREATE TABLE PRUEBA_B (ID_B NUMERIC(9) NOT NULL, NOMBRE VARCHAR(20) "
                                                "DEFAULT 'x', PRIMARY KEY (ID_B))")},
                             {2, QStringLiteral("CREATE UNIQUE INDEX IX_PRUEBA_A ON PRUEBA_A (DESC_A, MONTO)")}},
          {}, {});
    QStringList vistas;
    for (const TDiferencia &d : Todas())
        vistas << d.objeto + QLatin1Char(' ') + d.clase;
    EXPECT_EQ(vistas, QStringList({QStringLiteral("PRUEBA_A#IX_PRUEBA_A unico"), QStringLiteral("PRUEBA_B.NOMBRE nulos"),
                                   QStringLiteral("PRUEBA_B.NOMBRE defecto")}));
}

TEST_P(Comparacion, CadaCambioDeFilasDaSuLinea)
{
    for (const TCasoFilas &c : CASOS_FILAS) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        Llena(Sentencias(c.cambio), -1);
        EXPECT_EQ(Diferencias(), QStringList());
        EXPECT_EQ(Filas(), QStringList{QString::fromUtf8(c.esperado)});
    }
}

TEST_P(Comparacion, LasListasPermitidasAceptanSoloLoQueNombran)
{
    Llena({QStringLiteral("ALTER TABLE PRUEBA_B ADD EXTRA NUMERIC(1)"),
           QStringLiteral("CREATE TABLE PRUEBA_C (ID_C NUMERIC(9) NOT NULL, PRIMARY KEY (ID_C))"),
           QStringLiteral("UPDATE PRUEBA_A SET DESC_A = 'one'")},
          -1);
    const QList<TDiferenciaPermitida> permitidas = {
        {QStringLiteral("PRUEBA_B.EXTRA"), QStringLiteral("columna"), QStringLiteral("prueba de la lista")}};
    EXPECT_EQ(DiferenciasNoPermitidas(Todas(), permitidas), QStringList{QStringLiteral("PRUEBA_C: tabla sólo en B")});
    const QList<TFilaPermitida> filas = {{QStringLiteral("PRUEBA_A \\[1, 1\\]\\.DESC_A: .*"), QStringLiteral("prueba")}};
    EXPECT_EQ(FilasNoPermitidas(Filas(), filas),
              QStringList{QStringLiteral("PRUEBA_A [2, 1].DESC_A: dos en A, one en B")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Comparacion, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                         [](const auto &i) { return std::string(i.param == INT_PRV_BD_FIREBI ? "firebird" : "mariadb"); });

} // namespace
