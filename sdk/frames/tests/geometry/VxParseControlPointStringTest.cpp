/*
 * Parses control point text into Bezier curves and checks the keys, the handles and the warnings.
 * Each test goes through one fixture helper, which captures the debug output during the parse and
 * hands back a curve that destroys itself.
 */
#include "VxParseControlPointString.h"

#include "CVxCubicBezierCurve.h"
#include "CVxString.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct SCurveDeleter {
    void operator()(CVxCubicBezierCurve* curve) const { VxBezierCurveDestroy(curve); }
};
using CurvePtr = std::unique_ptr<CVxCubicBezierCurve, SCurveDeleter>;

class VxParseControlPointStringTest : public LoggerTest {
protected:
    CurvePtr parse(const char* text, std::string* log = nullptr)
    {
        CurvePtr curve;
        const std::string output
            = debugOutputOf([&] { curve.reset(VxParseControlPointString(CVxString::fromUtf8(text))); });
        if (log)
            *log = output;
        return curve;
    }
};

TEST_F(VxParseControlPointStringTest, EveryThreePointsAreAKeyWithItsControlPoints)
{
    // Each group of three is the key, then its left and right control points. The second key is
    // therefore (1,1) with (0.666667,1) on its left, and the symmetric curve passes through 0.5 at
    // the middle.
    CurvePtr curve = parse("(0,0),(0,0),(0.333333,0),(1,1),(0.666667,1),(1,1)");
    ASSERT_TRUE(curve);
    ASSERT_EQ(VxBezierCurveKeyCount(curve.get()), 2);
    SVxCurveKeyData second;
    ASSERT_EQ(VxBezierCurveKeyData(curve.get(), VxBezierCurveLastKey(curve.get()), &second), 0);
    EXPECT_DOUBLE_EQ(second.point.x, 1);
    EXPECT_DOUBLE_EQ(second.left.x, 0.666667);
    EXPECT_DOUBLE_EQ(second.right.y, 1);
    EXPECT_NEAR(VxBezierCurveValue(curve.get(), 0.5), 0.5, 1e-3);
}

TEST_F(VxParseControlPointStringTest, BadGroupsAndLeftoversAreWarnedAbout)
{
    std::string log;
    // Dropping the three-number group leaves four points: one full key and one left over, hence
    // both warnings.
    CurvePtr curve = parse("(0,0),(1,2,3),(0,0),(0.5,0.5),x(1,1)", &log);
    ASSERT_TRUE(curve);
    EXPECT_EQ(VxBezierCurveKeyCount(curve.get()), 1) << "the three-number group is skipped";
    EXPECT_NE(log.find("Invalid coordinates!"), std::string::npos);
    EXPECT_NE(log.find("Coordinates count is not multiple of 3!"), std::string::npos);

    // Two points are too few for a key, yet the result is a curve with no keys and not null.
    curve = parse("(0,0),(1,1)", &log);
    ASSERT_TRUE(curve);
    EXPECT_EQ(VxBezierCurveKeyCount(curve.get()), 0);
    EXPECT_NE(log.find("Coordinates count is not multiple of 3!"), std::string::npos);

    // Numbers ignore the locale; a group without its ")" ends the text.
    curve = parse("(0.5,-1e1),(0.5,0),(0.5,0),(2", &log);
    ASSERT_TRUE(curve);
    SVxCurveKeyData key;
    ASSERT_EQ(VxBezierCurveKeyData(curve.get(), VxBezierCurveFirstKey(curve.get()), &key), 0);
    EXPECT_DOUBLE_EQ(key.point.y, -10);
    EXPECT_EQ(log, "");

    EXPECT_FALSE(parse(""));
    curve = parse("no points");
    ASSERT_TRUE(curve);
    EXPECT_EQ(VxBezierCurveKeyCount(curve.get()), 0);
}

} // namespace
