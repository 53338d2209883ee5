// The rows filter of the level builder on script texts: statements on absent tables and
// absent indexes left out, values of absent columns taken out of their INSERT, the rest kept.
#include <gtest/gtest.h>
#include "CreaBaseNivel.h"

namespace {

struct TCaso
{
    const char *nombre;
    TTipoPadre familia;
    int nivel;
    QStringList script;
    QStringList esperado; // the statements left, without their "GO" lines
};

QStringList Sentencias(const TListaScript &pScript)
{
    QStringList r;
    for (int i = 0; i < pScript.size(); i += 2) {
        EXPECT_EQ(pScript.value(i + 1), QStringLiteral("GO"));
        r.append(pScript[i]);
    }
    return r;
}

TEST(FiltroFilasNivel, TablaDeCasos)
{
    const QString sp = QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (1, "
                                      "'PACK_0001', CAST('2018-11-30' AS TIMESTAMP), 'a, (b) ''c''')");
    const TCaso casos[] = {
        {"tabla_ausente", fQZ, 0, {QStringLiteral("INSERT INTO FLUJO_RECURSOS (ID_RECURSO) VALUES (1);")}, {}},
        {"tabla_presente", fQZ, 1, {QStringLiteral("INSERT INTO FLUJO_RECURSOS (ID_RECURSO) VALUES (1);")},
         {QStringLiteral("INSERT INTO FLUJO_RECURSOS (ID_RECURSO) VALUES (1)")}},
        {"columna_ausente", fQZ, 0, {sp, QStringLiteral("GO")},
         {QStringLiteral("INSERT INTO SP_QZ (CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ) VALUES ('PACK_0001', "
                         "CAST('2018-11-30' AS TIMESTAMP), 'a, (b) ''c''')")}},
        {"columna_presente", fQZ, 1, {sp, QStringLiteral("GO")}, {sp}},
        {"insert_sin_columnas", fQZ, 0, {QStringLiteral("INSERT INTO SP_QZ VALUES(1, 'PACK_0001', NULL, 'x');")},
         {QStringLiteral("INSERT INTO SP_QZ (CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ) VALUES ('PACK_0001', NULL, 'x')")}},
        {"varias_lineas_y_comentario", fQZ, 0,
         {QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS)"),
          QStringLiteral("VALUES (90, 1) --Tabla: SP_QZ"), QStringLiteral(";"), QStringLiteral("GO")},
         {QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS) VALUES (90, 1)")}},
        {"update_de_columna_ausente", fQZ, 12,
         {QStringLiteral("UPDATE USUARIOS SET EST_LOG_ACT = 0;"), QStringLiteral("UPDATE USUARIOS SET SESION_ACTIVA = 0;")},
         {QStringLiteral("UPDATE USUARIOS SET SESION_ACTIVA = 0")}},
        {"update_de_columna_presente", fQZ, 13, {QStringLiteral("UPDATE USUARIOS SET EST_LOG_ACT = 0;")},
         {QStringLiteral("UPDATE USUARIOS SET EST_LOG_ACT = 0")}},
        {"indice_ausente", fKEB, 7,
         {QStringLiteral("CREATE INDEX IX_KDX_RPTO ON KARDEX_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)"), QStringLiteral("GO")}, {}},
        {"indice_presente", fDWO, 8,
         {QStringLiteral("CREATE INDEX IX_KDX_RPTO ON KARDEX_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)"), QStringLiteral("GO")},
         {QStringLiteral("CREATE INDEX IX_KDX_RPTO ON KARDEX_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)")}},
        {"tabla_de_solicitudes", fVrbQZ, 0,
         {QStringLiteral("DELETE FROM SP_SOLICITUDES;"), QStringLiteral("DELETE FROM SOLICITUDES;")},
         {QStringLiteral("DELETE FROM SOLICITUDES")}},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Sentencias(FiltraFilasNivel(c.familia, c.script, c.nivel)), c.esperado);
    }
}

TEST(FiltroFilasNivel, UnInsertQueNoCuadraEsUnError)
{
    EXPECT_ANY_THROW(FiltraFilasNivel(fQZ, {QStringLiteral("INSERT INTO SP_QZ VALUES(1, 'PACK_0001');")}, 0));
    EXPECT_ANY_THROW(FiltraFilasNivel(fQZ, {QStringLiteral("INSERT INTO SP_QZ (ID_SP_QZ) VALUES (1;")}, 0));
}

} // namespace
