#include "TRelacionIDs.h"
#include <gtest/gtest.h>

namespace
{

TEST(RelacionIDs, LookupByTheThreeKeyParts)
{
    TRelacionIDs r;
    r.Agrega(QStringLiteral("Id_Equipment"), 7, QStringLiteral("ID_EQUIPO"), 1000002);
    r.Agrega(QStringLiteral("Id_Equipment"), 7, QStringLiteral("ID_EQU_PLAN"), 15);
    r.Agrega(QStringLiteral("Id_Plan"), 7, QStringLiteral("ID_EQUIPO"), 99);
    double v = 0;
    ASSERT_TRUE(r.Busca(QStringLiteral("Id_Equipment"), QStringLiteral("ID_EQU_PLAN"), 7, v));
    EXPECT_EQ(v, 15);
    EXPECT_FALSE(r.Busca(QStringLiteral("Id_Equipment"), QStringLiteral("ID_EQUIPO"), 8, v));

    // The same key again replaces its row.
    r.Agrega(QStringLiteral("Id_Equipment"), 7, QStringLiteral("ID_EQUIPO"), 1000003);
    EXPECT_EQ(r.Cantidad(), 3);
    ASSERT_TRUE(r.Busca(QStringLiteral("Id_Equipment"), QStringLiteral("ID_EQUIPO"), 7, v));
    EXPECT_EQ(v, 1000003);

    const QList<TRelacionIDs::TFila> f = r.Filtra(QStringLiteral("ID_EQUIPO"), false);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f.at(0).IDOrigen, QStringLiteral("Id_Equipment"));
    EXPECT_EQ(f.at(1).IDOrigen, QStringLiteral("Id_Plan"));

    EXPECT_TRUE(r.Elimina(QStringLiteral("Id_Plan"), QStringLiteral("ID_EQUIPO"), 7));
    EXPECT_FALSE(r.Elimina(QStringLiteral("Id_Plan"), QStringLiteral("ID_EQUIPO"), 7));
    r.Vacia();
    EXPECT_EQ(r.Cantidad(), 0);
}

} // namespace
