// The speed curve text: written with two decimals and a point in every locale, read back with its
// positions running from 0 to 1, and every text that has no length read as the flat curve.
#include "TNSpeedCurveText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace {

TEST(TNSpeedCurveTextTest, KeyPointsAndTheirControlPointsAreWrittenAndReadInAnyLocale)
{
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QVector<QPointF> points { { 0, 1 }, { 0.5, 2 }, { 1, 1 } };
    const QString text = formatCurveSpeedString(points);
    EXPECT_EQ(text,
        QStringLiteral("(0.00,1.00)(-0.17,1.00)(0.17,1.00)(0.50,2.00)(0.33,2.00)(0.67,2.00)(1.00,1.00)"
                       "(0.83,1.00)(1.17,1.00)"));
    EXPECT_EQ(parseCurveSpeedString(text), points);
    const QVector<QPointF> montage
        = parseCurveSpeedString(QStringLiteral("(0.0,0.9)(-0.03,0.9)(0.03,0.9)(0.1,0.9)(0.07,0.9)(0.23,0.9)(0.5,7.0)"
                                               "(0.37,7.0)(0.57,7.0)(0.7,0.4)(0.63,0.4)(0.73,0.4)(0.8,1.0)(0.77,1.0)"
                                               "(0.87,1.0)(1.0,1.0)(0.93,1.0)(1.07,1.0)"));
    const QVector<QPointF> expected { { 0, 0.9 }, { 0.1, 0.9 }, { 0.5, 7 }, { 0.7, 0.4 }, { 0.8, 1 }, { 1, 1 } };
    ASSERT_EQ(montage.size(), expected.size());
    for (int index = 0; index < montage.size(); ++index) {
        EXPECT_NEAR(montage[index].x(), expected[index].x(), 1e-6) << index;
        EXPECT_NEAR(montage[index].y(), expected[index].y(), 1e-6) << index;
    }
    // Positions of any unit are read relative to the ends.
    EXPECT_EQ(
        parseCurveSpeedString(QStringLiteral("(2,1)(0,0)(0,0)(4,3)(0,0)(0,0)(6,1)(0,0)(0,0)")).at(1), QPointF(0.5, 3));
    QLocale::setDefault(before);
    std::setlocale(LC_NUMERIC, "C");
}

TEST(TNSpeedCurveTextTest, NumbersAreRoundedAsQtWritesThem)
{
    // A lone key point gives its own numbers three times over.
    const auto written = [](double x, double y) {
        const QString group = QLatin1Char('(') + QString::number(x, 'f', 2) + QLatin1Char(',')
            + QString::number(y, 'f', 2) + QLatin1Char(')');
        return group + group + group;
    };
    // Halves that are exact in binary, halves that are not, small negatives, the largest numbers
    // counted exactly and the ones beyond them.
    const double cases[] = { 0, -0.0, 0.125, -0.125, 0.375, 2.675, 1.005, 0.995, 9.995, 99.995, -0.001, -1.5e-10,
        0.004999999, 123456789.125, 999999999999999.9, 1e15, -1e15, 1e300, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN() };
    for (double value : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(formatCurveSpeedString({ { value, 1 - value } }), written(value, 1 - value));
    }
    // Every third of a hundredth over a range of positions and speeds.
    for (int step = -3000; step <= 3000; ++step) {
        const double value = step / 300.0;
        ASSERT_EQ(formatCurveSpeedString({ { value, value * 7 } }), written(value, value * 7)) << value;
    }
}

TEST(TNSpeedCurveTextTest, TextsWithoutALengthOrWithNumbersThatAreNotFiniteReadAsTheFlatCurve)
{
    for (const char* text : { "", "no curve", "(0.5,2)(0.4,2)(0.6,2)", "(1,2)(0,0)(0,0)(1,3)(0,0)(0,0)",
             "(0,1)(0,0)(0,0)(nan,1)(0,0)(0,0)", "(0,inf)(0,0)(0,0)(1,1)(0,0)(0,0)" }) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(parseCurveSpeedString(QLatin1String(text)).isEmpty());
    }
}

} // namespace
