#include "SVxRational.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SVxRational, GcdIsNeverNegative)
{
    struct Case {
        int a, b;
        std::int64_t gcd;
    };
    const Case cases[] = {
        { 12, 18, 6 },
        { -12, 18, 6 },
        { 12, -18, 6 },
        { -12, -18, 6 },
        { 0, 5, 5 },
        { 5, 0, 5 },
        { 0, 0, 0 },
        { 7, 13, 1 },
        // Cases whose signed remainder would trap or whose result does not fit an int.
        { INT_MIN, -1, 1 },
        { INT_MIN, 0, 2147483648LL },
        { INT_MIN, INT_MIN, 2147483648LL },
        { INT_MIN, 6, 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxGcd(c.a, c.b), c.gcd) << c.a << " " << c.b;
}

TEST(SVxRational, ReductionDividesByTheGcdAndKeepsSigns)
{
    struct Case {
        SVxRational in, out;
    };
    const Case cases[] = {
        { { 30000, 1001 }, { 30000, 1001 } },
        { { 50, 2 }, { 25, 1 } },
        { { -4, 6 }, { -2, 3 } },
        { { 4, -6 }, { 2, -3 } },
        { { 0, 5 }, { 0, 1 } },
        { { 0, 0 }, { 0, 0 } },
        { { INT_MIN, 0 }, { -1, 0 } },
    };
    for (const Case& c : cases) {
        SVxRational r = c.in;
        VxReduceRational(&r);
        EXPECT_EQ(r.num, c.out.num) << c.in.num << "/" << c.in.den;
        EXPECT_EQ(r.den, c.out.den) << c.in.num << "/" << c.in.den;
    }
    VxReduceRational(nullptr);
}

TEST(SVxRational, EqualityComparesValuesButNotSigns)
{
    struct Case {
        SVxRational a, b;
        bool equal;
    };
    const Case cases[] = {
        { { 2, 4 }, { 1, 2 }, true },
        { { 0, 5 }, { 0, 7 }, true },
        { { 0, 5 }, { 0, -7 }, true },
        { { 25, 1 }, { 25, 1 }, true },
        { { 1, 0 }, { 1, 0 }, false },
        { { -1, -2 }, { 1, 2 }, false },
        { { 1, 2 }, { 1, 3 }, false },
        { { 30000, 1001 }, { 30, 1 }, false },
        { { INT_MIN, 2 }, { INT_MIN / 2, 1 }, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VxRationalEquals(c.a, c.b), c.equal) << c.a.num << "/" << c.a.den << " " << c.b.num << "/" << c.b.den;
        EXPECT_EQ(VxRationalEquals(c.b, c.a), c.equal);
    }
}

} // namespace
