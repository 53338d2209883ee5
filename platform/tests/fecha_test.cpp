/*
 * Checks the conversion between Qt dates and day counts held in a double, where day 0 is 30
 * December 1899, and how QZCapturaError turns a thrown EQZError into a message.
 */
#include <gtest/gtest.h>
#include "QZDateTime.h"
#include "QZError.h"

TEST(TDateTime, DiasDesdeBase)
{
    struct { QDate fecha; double dias; } casos[] = {
        {QDate(1899, 12, 30), 0}, {QDate(1900, 1, 1), 2}, {QDate(2009, 3, 5), 39877}, {QDate(1899, 12, 29), -1},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(QDateATDateTime(c.fecha), c.dias) << c.fecha.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(TDateTimeAQDate(c.dias), c.fecha);
    }
}

TEST(TDateTime, FraccionDelDiaIdaYVuelta)
{
    const QDateTime dt(QDate(2009, 3, 5), QTime(18, 0, 0));
    // 18:00 is 18/24 = 0.75 of a day, added to day 39877.
    EXPECT_DOUBLE_EQ(QDateTimeATDateTime(dt), 39877.75);
    EXPECT_EQ(TDateTimeAQDateTime(39877.75), dt);
    // Just before midnight rounds within the same day.
    const QDateTime casi(QDate(2009, 3, 5), QTime(23, 59, 59, 999));
    EXPECT_EQ(TDateTimeAQDateTime(QDateTimeATDateTime(casi)), casi);
}

TEST(TDateTime, FechaVaciaNuncaEsCalendario)
{
    EXPECT_TRUE(EsFechaVacia(FECHA_VACIA));
    EXPECT_FALSE(TDateTimeAQDateTime(FECHA_VACIA).isValid());
    EXPECT_FALSE(TDateTimeAQDate(-700000).isValid());
    // Empty survives both ways: FECHA_VACIA gives an invalid QDateTime and that gives FECHA_VACIA.
    EXPECT_EQ(QDateTimeATDateTime(QDateTime()), FECHA_VACIA);
}

TEST(QZCapturaError, TextoDeLaExcepcionYExito)
{
    // Not empty at first, so success has to clear it.
    QString error = QStringLiteral("previo");
    EXPECT_TRUE(QZCapturaError(error, [] {}));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QZCapturaError(error, [] { throw EQZError(QStringLiteral("Falló ñ")); }));
    EXPECT_EQ(error, QStringLiteral("Falló ñ"));
}
