/*
 * Checks the conversions between Qt and CSS font weights, mainly at the values where the result
 * steps from one weight to the next.
 */
#include "VxFontWeight.h"

#include <gtest/gtest.h>

namespace {

TEST(VxFontWeightTest, EachRangeMapsOntoOneStepOfTheOtherScale)
{
    // Neighbouring inputs mark a step: 5 still gives 100, while 6 gives 200.
    const struct Case {
        int qt;
        int css;
    } toCss[] = { { -1, 100 }, { 0, 100 }, { 5, 100 }, { 6, 200 }, { 17, 200 }, { 18, 300 }, { 36, 300 }, { 37, 400 },
        { 50, 400 }, { 52, 400 }, { 53, 500 }, { 59, 500 }, { 60, 600 }, { 68, 600 }, { 69, 700 }, { 75, 700 },
        { 77, 700 }, { 78, 800 }, { 83, 800 }, { 84, 900 }, { 99, 900 } };
    for (const Case& c : toCss)
        EXPECT_EQ(VxQtWeightToCssWeight(c.qt), c.css) << c.qt;

    // The fields stay in the order Qt, CSS, so the input is now the second: 249 gives 12 and 250
    // gives 25.
    const Case toQt[] = { { 0, 0 }, { 12, 150 }, { 12, 249 }, { 25, 250 }, { 50, 400 }, { 50, 449 }, { 57, 450 },
        { 63, 600 }, { 75, 700 }, { 81, 800 }, { 87, 850 }, { 87, 1000 } };
    for (const Case& c : toQt)
        EXPECT_EQ(VxCssWeightToQtWeight(c.css), c.qt) << c.css;

    // The named Qt weights survive the trip through the other scale.
    for (const int weight : { 0, 12, 25, 50, 57, 63, 75, 81, 87 })
        EXPECT_EQ(VxCssWeightToQtWeight(VxQtWeightToCssWeight(weight)), weight);
}

} // namespace
