#include "CVxFloatArray.h"
#include "LoggerTest.h"
#include "SVxFxCurveKey.h"
#include "VxParseFloatArrayText.h"

#include <gtest/gtest.h>

namespace {

CVxRefPtr<CVxFloatArray> array(std::vector<float> values)
{
    return CVxRefPtr<CVxFloatArray>(new CVxFloatArray(std::move(values)));
}

std::vector<float> valuesOf(const CVxRefPtr<CVxFxArbitraryData>& value)
{
    auto* floats = dynamic_cast<CVxFloatArray*>(value.get());
    return floats ? floats->values() : std::vector<float> {};
}

TEST(CVxFloatArray, BlendsElementWiseAndStepsBetweenLengths)
{
    const auto a = array({ 0, 10 });
    CVxRefPtr<CVxFxArbitraryData> out;
    a->Interpolate(array({ 10, 20 }).get(), 0.25f, &out);
    EXPECT_EQ(valuesOf(out), (std::vector<float> { 2.5f, 12.5f }));

    const auto three = array({ 1, 2, 3 });
    const auto four = array({ 1, 2, 3, 4 });
    three->Interpolate(four.get(), 0.99f, &out);
    EXPECT_EQ(out.get(), three.get());
    three->Interpolate(four.get(), 1.0f, &out);
    EXPECT_EQ(out.get(), four.get());
    // The step handed out a count of its own: the caller's holder and out both hold four.
    EXPECT_FALSE(four->hasOneHolder());
}

TEST(CVxFloatArray, ParsesCommaSeparatedTextIntoAnEmptySlotOnly)
{
    CVxRefPtr<CVxFxArbitraryData> slot;
    parseFloatArrayText("1,x,2.5", &slot);
    EXPECT_EQ(valuesOf(slot), (std::vector<float> { 1, 0, 2.5f }));
    CVxFxArbitraryData* first = slot.get();
    parseFloatArrayText("7", &slot);
    EXPECT_EQ(slot.get(), first);
}

TEST(CVxFloatArray, GivesEveryPartBetweenCommasAValueEmptyOnesZero)
{
    const struct {
        const char* text;
        std::vector<float> values;
    } cases[] = {
        { "", { 0 } },
        { "3", { 3 } },
        { "1,", { 1, 0 } },
        { ",2", { 0, 2 } },
        { "1,,-2.5", { 1, 0, -2.5f } },
    };
    for (const auto& c : cases) {
        CVxRefPtr<CVxFxArbitraryData> slot;
        parseFloatArrayText(c.text, &slot);
        EXPECT_EQ(valuesOf(slot), c.values) << c.text;
    }
}

class CVxFloatArrayCurveTest : public LoggerTest {
protected:
    static SVxFxCurveKey key(std::int32_t mode, float value, double backwardTime = 0, float backward = 0,
        double forwardTime = 0, float forward = 0)
    {
        return SVxFxCurveKey { mode, array({ value }), backwardTime, array({ backward }), forwardTime,
            array({ forward }) };
    }
};

TEST_F(CVxFloatArrayCurveTest, FollowsTheBezierThroughTheControlPoints)
{
    // Control points a third of the way on the straight line make the curve that line.
    const SVxFxCurveKey a = key(VxFxCurveBezier, 0, 0, 0, 1, 10);
    const SVxFxCurveKey b = key(VxFxCurveBezier, 30, 2, 20);
    CVxRefPtr<CVxFxArbitraryData> out;
    ASSERT_TRUE(a.value->InterpolateCurve(1.5, 0, a, 3, b, &out));
    EXPECT_NEAR(valuesOf(out)[0], 15.0f, 1e-4);
    // Linear keys take that third-way point themselves; t is clamped into the keys' span.
    const SVxFxCurveKey linear = key(VxFxCurveLinear, 30);
    ASSERT_TRUE(a.value->InterpolateCurve(9.0, 0, a, 3, linear, &out));
    EXPECT_NEAR(valuesOf(out)[0], 30.0f, 1e-4);
    // Both control values at the start: the value at the middle of time is 30 s^3 with s = 0.5.
    const SVxFxCurveKey easeA = key(VxFxCurveBezier, 0, 0, 0, 1, 0);
    const SVxFxCurveKey easeB = key(VxFxCurveBezier, 30, 2, 0);
    ASSERT_TRUE(easeA.value->InterpolateCurve(1.5, 0, easeA, 3, easeB, &out));
    EXPECT_NEAR(valuesOf(out)[0], 30.0f * 0.125f, 1e-4);
}

TEST_F(CVxFloatArrayCurveTest, RefusesUnhandledModesAndMismatchedArrays)
{
    const SVxFxCurveKey linear = key(VxFxCurveLinear, 0);
    const SVxFxCurveKey bezier = key(VxFxCurveBezier, 1, 0, 1, 0, 1);
    CVxRefPtr<CVxFxArbitraryData> out;
    EXPECT_FALSE(linear.value->InterpolateCurve(0.5, 0, linear, 1, linear, &out));
    EXPECT_FALSE(linear.value->InterpolateCurve(0.5, 0, linear, 1, key(7, 1), &out));
    SVxFxCurveKey longer = bezier;
    longer.value = array({ 1, 2 });
    EXPECT_FALSE(linear.value->InterpolateCurve(0.5, 0, linear, 1, longer, &out));
    SVxFxCurveKey noControl = bezier;
    noControl.backwardValue = nullptr;
    EXPECT_FALSE(linear.value->InterpolateCurve(0.5, 0, linear, 1, noControl, &out));
    EXPECT_EQ(out.get(), nullptr);
}

TEST_F(CVxFloatArrayCurveTest, CopyToIsNotSupported)
{
    VxSetLogToFile(true);
    EXPECT_FALSE(array({ 1 })->CopyTo(array({}).get()));
    ASSERT_EQ(fileRecords().size(), 1u);
    EXPECT_NE(fileRecords()[0].find("CVxFxArbitraryData::CopyTo() not implemented!"), std::string::npos);
}

} // namespace
