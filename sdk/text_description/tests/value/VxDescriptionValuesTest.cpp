#include "VxDescriptionValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The slice forms must read only their own units: every case is also parsed as the middle of a
// longer text whose neighbours would change the result.
CVxString framed(const char* text)
{
    return CVxString("9,") + CVxString(text) + CVxString(",7");
}

CVxStringRef middleOf(const CVxString& frame)
{
    return CVxStringRef(&frame, 2, frame.size() - 4);
}

TEST(VxDescriptionValuesTest, BooleansAreNonZeroIntegersOrTrueOrYes)
{
    const struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        { "", false },
        { "0", false },
        { "1", true },
        { "-3", true },
        { "2", true },
        { "TRUE", true },
        { "Yes", true },
        { "true", true },
        { "false", false },
        { "no", false },
        { "on", false },
        { "off", false },
        { "t", false },
        { "1.5", false },
        { "yes!", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseBooleanString(CVxString(c.text)), c.expected) << c.text;
        const CVxString frame = framed(c.text);
        EXPECT_EQ(ParseBooleanString(middleOf(frame)), c.expected) << c.text;
    }
    EXPECT_EQ(FormatBooleanString(true), CVxString("true"));
    EXPECT_EQ(FormatBooleanString(false), CVxString("false"));
}

TEST(VxDescriptionValuesTest, FloatListsSkipEmptyPartsAndFillWithZeros)
{
    const struct Case {
        const char* text;
        float expected[4];
    } cases[] = {
        { "1,0.5", { 1, 0.5f, 0, 0 } },
        { "1,,0.5,1", { 1, 0.5f, 1, 0 } },
        { "", { 0, 0, 0, 0 } },
        { ",,,", { 0, 0, 0, 0 } },
        { "a,2", { 0, 2, 0, 0 } },
        { "1,2,3,4,5", { 1, 2, 3, 4 } },
        { "-1.25,1e2,0.125", { -1.25f, 100, 0.125f, 0 } },
    };
    for (const Case& c : cases) {
        const CVxString text(c.text);
        const CVxString frame = framed(c.text);
        for (const CVxVector4D& v : { ParseFloat4String(text), ParseFloat4String(middleOf(frame)) }) {
            EXPECT_EQ(v.x, c.expected[0]) << c.text;
            EXPECT_EQ(v.y, c.expected[1]) << c.text;
            EXPECT_EQ(v.z, c.expected[2]) << c.text;
            EXPECT_EQ(v.w, c.expected[3]) << c.text;
        }
        for (const CVxVector3D& v : { ParseFloat3String(text), ParseFloat3String(middleOf(frame)) }) {
            EXPECT_EQ(v.x, c.expected[0]) << c.text;
            EXPECT_EQ(v.y, c.expected[1]) << c.text;
            EXPECT_EQ(v.z, c.expected[2]) << c.text;
        }
        const CVxPointF point = ParseFloat2String(middleOf(frame));
        EXPECT_EQ(point.x, c.expected[0]) << c.text;
        EXPECT_EQ(point.y, c.expected[1]) << c.text;
    }
}

TEST(VxDescriptionValuesTest, FormattedFloatsKeepSixSignificantDigitsAndReadBack)
{
    const float plain[4] = { 1, 0.5f, 0, 1 };
    EXPECT_EQ(FormatFloat4String(plain), CVxString("1,0.5,0,1"));

    const float awkward[4] = { 0.1234567f, -98765.43f, 1e-7f, 3e9f };
    const CVxString text = FormatFloat4String(awkward);
    EXPECT_EQ(text, CVxString("0.123457,-98765.4,1e-07,3e+09"));
    const CVxVector4D back = ParseFloat4String(text);
    const float read[4] = { back.x, back.y, back.z, back.w };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(read[i], awkward[i], std::fabs(awkward[i]) * 1e-5f) << i;
}

} // namespace
