#include "VxCharTimingList.h"

#include <gtest/gtest.h>

namespace {

TEST(VxCharTimingListTest, PlacesATimeOnItsUnitAndHowFarThrough)
{
    const struct {
        const char* list;
        double time;
        int unit;
        double fraction;
    } cases[] = {
        // Unit 0 ends at 1000, units 1 to 3 share the time up to 4000.
        { "0,1000,3,4000", 2500, 1, 0.5 },
        { "0,1000,3,4000", 250, -1, 0.25 },
        { "0,1000,3,4000", 3999, 2, 0.999 },
        // Past the last pair the last unit has been sung.
        { "0,1000,3,4000", 5000, 3, 0 },
        // A lead-in of 500 milliseconds before the first unit.
        { "-1,500", 200, -1, 0.7 },
        { "-1,500,0,1000", 700, -1, 0.4 },
        // An unreadable number counts as 0; an odd number at the end is no pair.
        { "x,1000,7", 500, -1, 0.5 },
    };
    for (const auto& c : cases) {
        int unit = 99;
        double fraction = 99;
        ASSERT_TRUE(ParseCharTimingList(c.time, CVxString(c.list), unit, fraction)) << c.list;
        EXPECT_EQ(unit, c.unit) << c.list << " at " << c.time;
        EXPECT_NEAR(fraction, c.fraction, 1e-9) << c.list << " at " << c.time;
    }
}

TEST(VxCharTimingListTest, AListWithoutAWholePairSaysNothing)
{
    for (const char* list : { "", "5", "," }) {
        int unit = 7;
        double fraction = 0.5;
        EXPECT_EQ(ParseCharTimingList(100, CVxString(list), unit, fraction), std::string(list) == ",") << list;
    }
    // Two units that end at the same time give no fraction rather than a division by zero.
    int unit = 0;
    double fraction = 1;
    ASSERT_TRUE(ParseCharTimingList(-5, CVxString("0,0,1,0"), unit, fraction));
    EXPECT_EQ(fraction, 0);
}

} // namespace
