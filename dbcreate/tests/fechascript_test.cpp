/*
 * Checks the date literal that SQLFechaScript writes into scripts for each engine.
 */
#include <gtest/gtest.h>
#include "QZPruebas.h"
#include "modScriptsNuevaBD.h"
#include "modDatosTipos.h"

TEST(SQLFechaScript, LiteralPerEngineDropsTheTime)
{
    // The time is two seconds before midnight, so rounding to the nearest day would show up as
    // March 8.
    const QDateTime fecha(QDate(2024, 3, 7), QTime(23, 59, 58));
    struct
    {
        int motor;
        const char *literal;
    } casos[] = {
        {INT_PRV_BD_SQLSRV, "CONVERT(DATETIME,'2024-03-07',102)"},
        {INT_PRV_BD_ORACLE, "TO_Date('2024-03-07', 'yyyy-mm-dd')"},
        {INT_PRV_BD_FIREBI, "CAST('2024-03-07' AS TIMESTAMP)"},
        {INT_PRV_BD_MARIA, "STR_TO_DATE('2024-03-07', '%Y-%m-%d')"},
        {INT_PRV_BD_MYSQL, "STR_TO_DATE('2024-03-07', '%Y-%m-%d')"},
        {INT_PRV_QZ_CLOUD, "STR_TO_DATE('2024-03-07', '%Y-%m-%d')"},
        {INT_PRV_BD_ACCESS, ""},
        {INT_PRV_BD_NUBE, ""},
        {-1, ""},
    };
    // Engines without a literal, and unknown numbers, must give an empty string.
    for (const auto &c : casos)
        EXPECT_EQ(SQLFechaScript(c.motor, fecha), QString::fromLatin1(c.literal)) << c.motor;
    // A year below 1000 has to be padded to four digits: 987 becomes 0987.
    EXPECT_EQ(SQLFechaScript(INT_PRV_BD_FIREBI, QDateTime(QDate(987, 12, 31), QTime(0, 0))),
              QStringLiteral("CAST('0987-12-31' AS TIMESTAMP)"));
}
