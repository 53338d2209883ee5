/*
 * Exercises the table that maps an origin name and value to a destination name and value. One
 * instance goes through adding, searching, changing, removing, filtering, copying and emptying, so
 * each check depends on the rows left by the steps before it.
 */
#include "TRelacionIDs.h"
#include <gtest/gtest.h>

namespace
{

const QString EQU = QStringLiteral("Id_Equipment");
const QString ID_EQUIPO = QStringLiteral("ID_EQUIPO");

TEST(RelacionIDs, LookupByTheThreeKeyPartsAnswersTheFirstLiveRow)
{
    TRelacionIDs r;
    const auto a = r.Agrega(EQU, 7, ID_EQUIPO, 1000002);
    r.Agrega(EQU, 7, QStringLiteral("ID_EQU_PLAN"), 15);
    r.Agrega(QStringLiteral("Id_Plan"), 7, ID_EQUIPO, 99);
    // Same three key parts as the first row but another destination: duplicates are kept, and
    // Busca answers with the earlier one until it is removed.
    const auto b = r.Agrega(EQU, 7, ID_EQUIPO, 1000003);
    qint64 v = 0;
    ASSERT_TRUE(r.Busca(EQU, ID_EQUIPO, 7, v));
    EXPECT_EQ(v, 1000002);
    EXPECT_FALSE(r.Busca(EQU, ID_EQUIPO, 8, v));
    EXPECT_EQ(r.Cantidad(), 4);

    // 64-bit values survive whole.
    r.Agrega(QStringLiteral("Big"), 9007199254740993LL, ID_EQUIPO, 9007199254740995LL);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would change it.
    ASSERT_TRUE(r.Busca(QStringLiteral("Big"), ID_EQUIPO, 9007199254740993LL, v));
    EXPECT_EQ(v, 9007199254740995LL);

    // Removal does not renumber the rows: the second row added is still found at index 1 below,
    // and b stays valid.
    r.Elimina(a);
    ASSERT_TRUE(r.Busca(EQU, ID_EQUIPO, 7, v));
    EXPECT_EQ(v, 1000003);
    r.AsignaValorDestino(b, 5);
    EXPECT_EQ(r.BuscaPorDestino(ID_EQUIPO, 1000003), -1);
    EXPECT_EQ(r.BuscaPorDestino(ID_EQUIPO, 5), b);
    EXPECT_EQ(r.BuscaPorOrigen(EQU, 7), 1); // the ID_EQU_PLAN row, inserted before b
    EXPECT_TRUE(r.Elimina(QStringLiteral("Id_Plan"), ID_EQUIPO, 7));
    EXPECT_FALSE(r.Elimina(QStringLiteral("Id_Plan"), ID_EQUIPO, 7));

    const QList<TRelacionIDs::TFila> f = r.Filtra(ID_EQUIPO, false);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f.at(0).ValorDestino, 5);
    EXPECT_EQ(f.at(1).IDOrigen, QStringLiteral("Big"));

    // A driver's own rows are told apart from the copies' rows, also in a copy.
    const auto s = r.Agrega(QStringLiteral("Id_Location"), 1000001, ID_EQUIPO, 1000001, true);
    EXPECT_TRUE(r.Fila(s).bolSembrada);
    EXPECT_FALSE(r.Fila(b).bolSembrada);
    TRelacionIDs copia;
    // Copies the rows for one destination name: b, "Big" and "Id_Location", hence three. The
    // ID_EQU_PLAN row stays out.
    copia.CopiaDe(r, ID_EQUIPO);
    EXPECT_EQ(copia.Cantidad(), 3);
    EXPECT_TRUE(copia.Fila(copia.BuscaPorOrigen(QStringLiteral("Id_Location"), 1000001)).bolSembrada);
    r.Vacia();
    EXPECT_EQ(r.Cantidad(), 0);
    EXPECT_FALSE(r.Busca(EQU, ID_EQUIPO, 7, v));
}

} // namespace
