/*
 * Checks a character filter with a table of texts, each with the extra characters allowed for that
 * call and the expected answer. The cases do not depend on one another.
 */
#include <gtest/gtest.h>
#include "modQZ10CPublico.h"

TEST(ValidaCaracteres, Casos)
{
    // Empty text passes. Letters of any alphabet pass, and so do number signs such as "²" and "¼",
    // not just 0 to 9. Backslash, point, hyphen and underscore need no permission, whereas "@",
    // ":" or "/" must be in the extra set. One permitted sign does not open the way for others:
    // "a$b@c" with "@" still fails because of "$".
    struct { QString texto; QString extra; bool esperado; } casos[] = {
        {QString(), QString(), true},
        {QString(), QStringLiteral("@"), true},
        {QStringLiteral("SERVIDOR\\SQLEXPRESS"), QStringLiteral(":"), true},
        {QStringLiteral("db.empresa.mx:3306"), QStringLiteral(":"), true},
        {QStringLiteral("mi_base-2.fdb"), QString(), true},
        {QStringLiteral("usuario@empresa"), QStringLiteral("@"), true},
        {QStringLiteral("usuario@empresa"), QString(), false},
        {QStringLiteral("con blanco"), QString(), false},
        {QStringLiteral("o'brien"), QString(), false},
        {QStringLiteral("a;b"), QString(), false},
        {QStringLiteral("pre$cio"), QString(), false},
        {QStringLiteral("a$b@c"), QStringLiteral("@"), false},
        {QStringLiteral("Año"), QString(), true},
        {QStringLiteral("ÀµŒ"), QString(), true},
        {QStringLiteral("base²"), QString(), true},
        {QStringLiteral("¼"), QString(), true},
        {QStringLiteral("a/b"), QString(), false},
        {QStringLiteral("a/b"), QStringLiteral("/"), true},
        {QStringLiteral("A"), QStringLiteral("a"), true},
        {QStringLiteral("x#"), QStringLiteral("X"), false},
        {QString::fromUcs4(U"\U00010400x"), QString(), true},  // letter outside the basic plane
        {QString::fromUcs4(U"\U0001F600"), QString(), false},  // emoji is no letter
    };
    // EXPECT lets the loop go on after a mismatch, and the printed text and extra set identify the
    // row.
    for (const auto &c : casos)
        EXPECT_EQ(ValidaCaracteres(c.texto, c.extra), c.esperado)
            << c.texto.toStdString() << " extra=" << c.extra.toStdString();
}
