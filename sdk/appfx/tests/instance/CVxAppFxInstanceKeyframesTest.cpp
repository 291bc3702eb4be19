/*
 * Checks how an effect instance stores, interpolates, searches and removes keyframes, and how
 * keyframed values reach the effect settings. The fixture ties parameter names to the ids of a
 * test built-in effect, so the tests write by name and read back by name or, for settings, by
 * built-in id. SetUp has to initialise the description before it creates the instance from it, and
 * TearDown detaches the instance before the logger fixture ends. Several failure paths are judged
 * by the newest log record as well as the return value, so the order of calls and log reads within
 * a test matters.
 */
#include "CTestAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

// Built-in float 100, int 300 in [0, 10], bool 500, string 600, colour 700.
CVxComPtr<CTestEffectDescriptor> keyframedDescriptor()
{
    STestEffectShape shape;
    shape.declare = [](CTestEffectDescriptor& d) {
        d.DeclareFloatParam(100, 0.0, -100.0, 100.0);
        d.DeclareIntParam(300, 0, 0, 10);
        d.DeclareBooleanParam(500, 0);
        d.DeclareStringParam(600, VxStringParamText, "");
        d.DeclareColorParam(700, 0, 0, 0, 1);
    };
    return CTestEffectDescriptor::create("test fx", shape);
}

SVxFxParamVal boolValue(bool b)
{
    SVxFxParamVal value;
    value.type = VxParamTypeBoolean;
    value.value.booleanValue = b ? 1 : 0;
    return value;
}

SVxFxParamVal colorValue(float r, float g, float b, float a)
{
    SVxFxParamVal value;
    value.type = VxParamTypeColor;
    value.value.vector[0] = r;
    value.value.vector[1] = g;
    value.value.vector[2] = b;
    value.value.vector[3] = a;
    return value;
}

class CVxAppFxInstanceKeyframesTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        // Some tests read their messages through fileRecords(), so logging to the file is turned
        // on before the first call that may log.
        VxSetLogToFile(true);
        ASSERT_TRUE(m_desc.initFromBuiltinDescriptor(m_builtin.get()));
        m_fx = m_desc.createInstance();
    }
    void TearDown() override
    {
        m_fx->detachEffect(nullptr);
        LoggerTest::TearDown();
    }
    // The generic accessor reports success apart from the value, so a failed read shows as a
    // failure of its own and isn't mistaken for false.
    bool boolAt(std::int64_t time) const
    {
        SVxFxParamVal value;
        EXPECT_TRUE(m_fx->getParamValueAtTime("Flag", time, &value));
        return value.value.booleanValue != 0;
    }

    // Declared ahead of m_desc and m_fx, so it is built before, and destroyed after, the
    // description and the instance made from it.
    CVxComPtr<CTestEffectDescriptor> m_builtin = keyframedDescriptor();
    CTestAppFxDesc m_desc { [](CTestAppFxDesc& d) {
        d.declareParam("Radius", {}, 100);
        d.declareParam("Count", {}, 300);
        d.declareParam("Flag", {}, 500);
        d.declareParam("Text", {}, 600);
        d.declareParam("Color", {}, 700);
    } };
    CVxRefPtr<CVxAppFxInstance> m_fx;
};

TEST_F(CVxAppFxInstanceKeyframesTest, IntegersRoundHalvesAwayFromZeroAndAreNotClamped)
{
    // A quarter of the way from 0 to 10 the curve stands at 2.5, which reads as 3.
    m_fx->setIntParamAtTime("Count", 0, 0);
    m_fx->setIntParamAtTime("Count", 10, 1000000);
    EXPECT_EQ(m_fx->getIntParamAtTime("Count", 250000), 3);
    // A second write at 1000000 replaces the keyframe, so a quarter of the way now gives -2.5.
    // Adding 0.5 and taking the floor would give -2 here.
    m_fx->setIntParamAtTime("Count", -10, 1000000);
    EXPECT_EQ(m_fx->getIntParamAtTime("Count", 250000), -3);
    // 50 lies above the maximum of 10 declared for id 300. The keyframe keeps it, while the plain
    // value set below reads back as 10.
    m_fx->setIntParamAtTime("Count", 50, 1000000);
    EXPECT_EQ(m_fx->getIntParamAtTime("Count", 1000000), 50);
    m_fx->setIntParam("Count", 50);
    EXPECT_EQ(m_fx->getIntParam("Count"), 10);
}

TEST_F(CVxAppFxInstanceKeyframesTest, FloatsAreHeldFlatBeyondTheEnds)
{
    // Halfway the value is 1 + (3 - 1) * 0.5 = 2. Outside the keyframes nothing is extrapolated:
    // continuing the line would give 10 at 9000000.
    m_fx->setFloatParamAtTime("Radius", 1.0, 0);
    m_fx->setFloatParamAtTime("Radius", 3.0, 2000000);
    EXPECT_DOUBLE_EQ(m_fx->getFloatParamAtTime("Radius", 1000000), 2.0);
    EXPECT_EQ(m_fx->getFloatParamAtTime("Radius", -5), 1.0);
    EXPECT_EQ(m_fx->getFloatParamAtTime("Radius", 9000000), 3.0);
}

TEST_F(CVxAppFxInstanceKeyframesTest, StepsAndBlendsOtherTypes)
{
    // A bool doesn't blend. It holds the earlier keyframe's value until the time of the later one
    // is reached, so 999999 still reads false.
    m_fx->setParamValueAtTime("Flag", 0, boolValue(false));
    m_fx->setParamValueAtTime("Flag", 1000000, boolValue(true));
    EXPECT_FALSE(boolAt(999999));
    EXPECT_TRUE(boolAt(1000000));
    // Removing the middle keyframe leaves false at 0 and true at 100000000. One unit before the
    // end the fraction is 0.99999999, so over a long span the step comes slightly early.
    m_fx->setParamValueAtTime("Flag", 100000000, boolValue(true));
    m_fx->removeParamKeyframeAtTime("Flag", 1000000);
    // The fraction rounds to 1 in single precision.
    EXPECT_TRUE(boolAt(99999999));

    // Each channel blends by itself: at 50 of 100 red falls from 1 to 0.5, blue rises from 0 to
    // 0.5, and alpha stays at 1.
    m_fx->setParamValueAtTime("Color", 0, colorValue(1, 0, 0, 1));
    m_fx->setParamValueAtTime("Color", 100, colorValue(0, 0, 1, 1));
    SVxFxParamVal mid;
    ASSERT_TRUE(m_fx->getParamValueAtTime("Color", 50, &mid));
    EXPECT_EQ(mid.value.vector[0], 0.5f);
    EXPECT_EQ(mid.value.vector[2], 0.5f);
    EXPECT_EQ(mid.value.vector[3], 1.0f);

    // A keyframe must have the declared type of its parameter, so a bool for the float Radius is
    // refused and logged, not converted.
    EXPECT_FALSE(m_fx->setParamValueAtTime("Radius", 0, boolValue(true)));
    EXPECT_NE(fileRecords().back().find("Set key frame: Parameter type mismatch!"), std::string::npos);
}

TEST_F(CVxAppFxInstanceKeyframesTest, RemovingTheLastKeyframeFallsBackToThePlainValue)
{
    // The plain value is kept apart from the keyframes: 7 is hidden while a keyframe exists and
    // shows again once the last one is gone.
    m_fx->setFloatParam("Radius", 7.0);
    m_fx->setFloatParamAtTime("Radius", 1.0, 0);
    EXPECT_TRUE(m_fx->hasKeyframes("Radius"));
    // Removal needs the exact time of a keyframe; 5 matches none and leaves the one at 0 in place.
    EXPECT_FALSE(m_fx->removeParamKeyframeAtTime("Radius", 5));
    EXPECT_TRUE(m_fx->removeParamKeyframeAtTime("Radius", 0));
    EXPECT_FALSE(m_fx->hasKeyframes("Radius"));
    EXPECT_EQ(m_fx->getFloatParamAtTime("Radius", 0), 7.0);

    m_fx->setFloatParamAtTime("Radius", 1.0, 0);
    // An empty map is a valid argument that clears the curve and succeeds, whereas
    // removeAllKeyframes gives false when there is nothing to remove.
    EXPECT_TRUE(m_fx->setParamKeyframes("Radius", {}));
    EXPECT_FALSE(m_fx->hasKeyframes("Radius"));
    EXPECT_EQ(m_fx->getFloatParamAtTime("Radius", 10), 7.0);
    EXPECT_FALSE(m_fx->removeAllKeyframes("Radius"));
}

TEST_F(CVxAppFxInstanceKeyframesTest, FindsNeighbouringKeyframeTimes)
{
    m_fx->setFloatParamAtTime("Radius", 1.0, 100);
    m_fx->setFloatParamAtTime("Radius", 2.0, 300);
    // Flag 0 asks for a keyframe at exactly the given time, 1 for the neighbour before it and 2
    // for the neighbour after it; -1 means none was found. Both directions are strict: 100 finds
    // nothing earlier and 300 nothing later, though each is a keyframe's own time.
    const struct {
        std::int64_t time;
        std::int32_t flags;
        std::int64_t found;
    } cases[] = { { 200, 0, -1 }, { 300, 0, 300 }, { 200, 1, 100 }, { 100, 1, -1 }, { 200, 2, 300 }, { 300, 2, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ(m_fx->findKeyframeTime("Radius", c.time, c.flags), c.found) << c.time << " " << c.flags;
    EXPECT_EQ(m_fx->findKeyframeTime("Count", 100, 0), -1);
    VxFxKeyframeMap keyframes;
    m_fx->getParamKeyframes("Radius", &keyframes);
    EXPECT_EQ(keyframes.size(), 2u);
}

TEST_F(CVxAppFxInstanceKeyframesTest, ControlPointsShapeTheCurve)
{
    m_fx->setFloatParamAtTime("Radius", 0.0, 0);
    m_fx->setFloatParamAtTime("Radius", 30.0, 3000);
    m_fx->setFloatParamAtTime("Radius", 0.0, 6000);
    // Automatic control points keep the curve on the straight lines.
    EXPECT_NEAR(m_fx->getFloatParamAtTime("Radius", 1500), 15.0, 1e-9);
    // A control point is a pair of absolute time and value, not an offset: these lie 1000 before
    // and after the keyframe at 3000, level with its value of 30.
    const double backward[2] = { 2000, 30 }, forward[2] = { 4000, 30 };
    ASSERT_TRUE(m_fx->setKeyFrameControlPoint("Radius", 3000, backward, forward));
    double b[2] = {}, f[2] = {};
    ASSERT_TRUE(m_fx->getKeyFrameControlPoint("Radius", 3000, b, f));
    EXPECT_EQ(b[0], 2000);
    EXPECT_EQ(b[1], 30);
    EXPECT_EQ(f[0], 4000);
    // Flat handles at the peak lift the curve above the straight line.
    EXPECT_GT(m_fx->getFloatParamAtTime("Radius", 1500), 15.0);

    // The count is taken first because a time without a keyframe must fail without adding a
    // record, unlike the wrong type further down.
    const std::size_t records = fileRecords().size();
    EXPECT_FALSE(m_fx->setKeyFrameControlPoint("Radius", 1234, backward, forward));
    EXPECT_EQ(fileRecords().size(), records);
    // With a text keyframe present at 0, a missing keyframe can't be the cause of the failure,
    // which leaves the parameter's type.
    SVxFxParamVal text;
    text.type = VxParamTypeString;
    m_fx->setParamValueAtTime("Text", 0, text);
    EXPECT_FALSE(m_fx->setKeyFrameControlPoint("Text", 0, backward, forward));
    EXPECT_NE(fileRecords().back().find("Invalid param type!"), std::string::npos);
}

TEST_F(CVxAppFxInstanceKeyframesTest, ANewValueKeepsTheUserControlPointsShiftedWithIt)
{
    m_fx->setFloatParamAtTime("Radius", 0.0, 0);
    m_fx->setFloatParamAtTime("Radius", 30.0, 3000);
    m_fx->setFloatParamAtTime("Radius", 0.0, 6000);
    const double backward[2] = { 2000, 30 }, forward[2] = { 4000, 30 };
    ASSERT_TRUE(m_fx->setKeyFrameControlPoint("Radius", 3000, backward, forward));
    // The keyframe moves from 30 to 40 and both control points follow by the same 10 in value,
    // while their times stay. Going back to automatic ones would lose the shape the user gave the
    // curve.
    m_fx->setFloatParamAtTime("Radius", 40.0, 3000);
    double b[2] = {}, f[2] = {};
    ASSERT_TRUE(m_fx->getKeyFrameControlPoint("Radius", 3000, b, f));
    EXPECT_EQ(b[0], 2000);
    EXPECT_EQ(b[1], 40);
    EXPECT_EQ(f[0], 4000);
    EXPECT_EQ(f[1], 40);
    EXPECT_EQ(m_fx->getFloatParamAtTime("Radius", 3000), 40.0);
    // The same value again leaves them as they are.
    m_fx->setFloatParamAtTime("Radius", 40.0, 3000);
    // The difference is now 0; a shift applied twice would show here as 50.
    ASSERT_TRUE(m_fx->getKeyFrameControlPoint("Radius", 3000, b, f));
    EXPECT_EQ(b[1], 40);
    EXPECT_EQ(f[0], 4000);
}

// The walk gives for each keyframe its value and the control points a search at its time gives:
// set, automatic, moved and removed keyframes among others of the same parameter, and values
// without control points for a parameter without a curve.
TEST_F(CVxAppFxInstanceKeyframesTest, TheWalkGivesEachKeyframeWithItsControlPoints)
{
    const CVxByteArray radius("Radius");
    std::vector<SVxKeyframeEntry> entries;
    m_fx->getKeyframeEntries(radius, &entries);
    EXPECT_TRUE(entries.empty());
    // Times rise strictly but unevenly: key 4 gives 4333, key 7 gives 7333 and key 9 gives 9000.
    // The values jump about between 0 and 12, and neighbours always differ.
    for (int key = 0; key < 40; ++key)
        m_fx->setFloatParamAtTime("Radius", (key * 7) % 13, std::int64_t(key) * 1000 + (key % 3) * 333);
    // These times belong to keys 4, 9 and 21, as control points can be set only on an existing
    // keyframe.
    for (const std::int64_t time : { 4333, 9000, 21000 }) {
        const double backward[2] = { double(time) - 400, 1.5 }, forward[2] = { double(time) + 250, -2.25 };
        ASSERT_TRUE(m_fx->setKeyFrameControlPoint(radius, time, backward, forward));
    }
    ASSERT_TRUE(m_fx->removeParamKeyframeAtTime(radius, 7333));
    // Key 9 had the value 63 % 13 = 11, so the new 4 shifts its control points by -7: 1.5 becomes
    // -5.5 and -2.25 becomes -9.25.
    m_fx->setFloatParamAtTime("Radius", 4.0, 9000);
    m_fx->getKeyframeEntries(radius, &entries);
    VxFxKeyframeMap keyframes;
    m_fx->getParamKeyframes(radius, &keyframes);
    // 39 of the 40 keyframes are left. The sizes must agree before the loop, which advances the
    // entry iterator without testing for its end.
    ASSERT_EQ(entries.size(), keyframes.size());
    auto entry = entries.begin();
    for (const auto& [time, value] : keyframes) {
        SCOPED_TRACE(time);
        double backward[2] = {}, forward[2] = {};
        ASSERT_TRUE(m_fx->getKeyFrameControlPoint(radius, time, backward, forward));
        EXPECT_EQ(entry->time, time);
        EXPECT_EQ(entry->value.value.floatValue, value.value.floatValue);
        // Automatic control points count too, so keyframes whose control points were never set
        // also have this flag.
        ASSERT_TRUE(entry->hasControlPoints);
        EXPECT_EQ(entry->backward[0], backward[0]);
        EXPECT_EQ(entry->backward[1], backward[1]);
        EXPECT_EQ(entry->forward[0], forward[0]);
        EXPECT_EQ(entry->forward[1], forward[1]);
        ++entry;
    }
    // The walk replaces what the vector held: 39 entries before the call, 2 after it.
    m_fx->setStringParamAtTime("Text", "early", 10);
    m_fx->setStringParamAtTime("Text", "late", 20);
    m_fx->getKeyframeEntries(CVxByteArray("Text"), &entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].time, 20);
    EXPECT_EQ(entries[1].value.stringValue, CVxString("late"));
    EXPECT_FALSE(entries[0].hasControlPoints || entries[1].hasControlPoints);
}

TEST_F(CVxAppFxInstanceKeyframesTest, TypedAtTimeAccessorsReadKeyframesOrTheirFailureValues)
{
    // A single keyframe also covers the times around it: the flag set at 10 is read at 0, and the
    // text set at 10 is read at 99.
    m_fx->setBoolParamAtTime("Flag", true, 10);
    EXPECT_TRUE(m_fx->getBoolParamAtTime("Flag", 0));
    m_fx->setStringParamAtTime("Text", "late", 10);
    EXPECT_EQ(m_fx->getStringParamAtTime("Text", 99), CVxString("late"));
    // Filled with 9 so that the zero below proves the failed read wrote to the array instead of
    // leaving it alone.
    float rgba[4] = { 9, 9, 9, 9 };
    m_fx->getColorParamAtTime("Nothing", 0, rgba);
    EXPECT_EQ(rgba[0], 0.0f);
    CVxRefPtr<CVxMaskGeneratorRegionInfo> region;
    m_fx->getRegionDataAtTime(&region, 42);
    EXPECT_EQ(region.get(), nullptr);
    EXPECT_NE(fileRecords().back().find("GetRegion at time 42 failed!"), std::string::npos);
}

TEST_F(CVxAppFxInstanceKeyframesTest, KeyframedValuesOverrideStoredOnesInSettings)
{
    m_fx->setIntParam("Count", 2);
    m_fx->setIntParamAtTime("Count", 0, 0);
    m_fx->setIntParamAtTime("Count", 10, 1000);
    IVxEffectSettings* raw = nullptr;
    ASSERT_EQ(m_builtin->CreateEffectSettings(&raw), VxResultSuccess);
    const CVxComPtr<IVxEffectSettings> settings(raw);
    // Keyframe times count from the start given as the second argument: 1500 - 1000 = 500 is half
    // of the curve's 1000, hence 5. Using 1500 itself would give the last keyframe's 10, and the
    // stored value would give 2.
    settings->SetTimes(1500, 1000, 5000);
    m_fx->applyToSettings(settings.get());
    EXPECT_EQ(settings->GetIntParam(300), 5);
}

} // namespace
