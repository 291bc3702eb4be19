/*
 * Reads small effect descriptions into a parameter set and checks what its animations give at
 * chosen times. The wrap mode tests ask the animation itself for the mapped time, while the others
 * mostly read values through the set, so that key lookup, wrapping and interpolation work
 * together. Float, text and object keys are covered in turn, the last with a value class and a
 * parser defined here. The fixture holds one set at a time, and reading a new effect replaces it.
 */
#include "CVxStoryboardParamAnimation.h"

#include "CVxStoryboardParamRegistry.h"
#include "StoryboardDocuments.h"
#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class CVxStoryboardParamAnimationTest : public StoryboardLogTest {
protected:
    // The animation of "transX" of a "transform" effect; the set owns it.
    CVxStoryboardParamAnimation* transX(const std::string& wrap, const std::string& keys, double ownerDuration = 10000)
    {
        // Assigning the new set destroys the old one with its animations, so a pointer from an
        // earlier call is invalid from here on.
        m_set = ReadEffect(m_registry, "transform",
            "<animation paramName=\"transX\" " + wrap + ">" + keys + "</animation>", ownerDuration);
        CVxStoryboardParamAnimation* animation = m_set->FindAnimation(CVxString("transX"));
        // Reports a missing animation but still returns null, so callers assert on the result
        // before they use it.
        EXPECT_TRUE(animation) << keys;
        return animation;
    }
    // Needs a set, so transX or a direct read has to come first.
    double valueAt(double time) { return m_set->GetFloat(CVxString("transX"), time, nullptr); }

    // Declared before the set, and therefore destroyed after the set that was read with it.
    CVxStoryboardParamRegistry m_registry { false };
    std::unique_ptr<CVxStoryboardParamSet> m_set;
};

// The values follow the time, so a result tells which time was read: time / 10 here, time / 100 in
// the next list and the time itself in the third.
const char* const kTwoKeys = "<key time=\"0\" value=\"0\"/><key time=\"1000\" value=\"100\"/>";
const char* const kThreeKeys = "<key time=\"0\" value=\"0\"/><key time=\"1000\" value=\"10\"/>"
                               "<key time=\"2000\" value=\"20\"/>";
const char* const kTwoKeysTo3000 = "<key time=\"0\" value=\"0\"/><key time=\"3000\" value=\"3000\"/>";

TEST_F(CVxStoryboardParamAnimationTest, WrapModesMapTheTime)
{
    // Plain repeat takes the remainder, 1500 to 500, and mirrored repeat runs back from the last
    // key, 2000 to 0. The interval modes do the same within the last stretch only: with length
    // 1000 and keys up to 2000 that is 1000 to 2000, so 2500 maps to 1500. Mirrored, 3250 is 250
    // past the turn at 3000 and maps to 1250, and 4250 is 250 past the turn at 4000 and maps to
    // 1750.
    const struct {
        const char* wrap;
        const char* keys;
        // Matters with an end offset. Offset -500 and keys up to 3000 put the interval at 1500 to
        // 2500, so 4000 maps to 1500 + 2500 % 1000 = 2000. An owner of 6000 leaves its last 500 ms
        // to the keys past the interval: 5500 maps to 2500 and 5900 to 2900.
        double ownerDuration;
        double time;
        // Equal to the time where nothing repeats: without a wrap mode, before the first key or
        // the interval, with a single key, with a zero length, or with an interval that would
        // begin before the first key, as 2600 ending at 2500 does.
        double mapped;
    } cases[] = {
        { "", kTwoKeys, 10000, 2500, 2500 },
        { "wrapMode=\"repeat\"", kTwoKeys, 10000, -10, -10 },
        { "wrapMode=\"repeat\"", kTwoKeys, 10000, 1500, 500 },
        { "wrapMode=\"repeat\"", kTwoKeys, 10000, 1000, 0 },
        { "wrapMode=\"repeat\"", kTwoKeys, 10000, 999, 999 },
        { "wrapMode=\"mirroredRepeat\"", kTwoKeys, 10000, 1500, 500 },
        { "wrapMode=\"mirroredRepeat\"", kTwoKeys, 10000, 2000, 0 },
        { "wrapMode=\"mirroredRepeat\"", kTwoKeys, 10000, 2500, 500 },
        { "wrapMode=\"mirroredRepeat\"", kTwoKeys, 10000, 1000, 1000 },
        // The interval is the last stretch of the keys.
        { "wrapMode=\"intervalRepeat\" intervalLength=\"1000\"", kThreeKeys, 10000, 2500, 1500 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"1000\"", kThreeKeys, 10000, 3000, 1000 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"1000\"", kThreeKeys, 10000, 800, 800 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"2500\"", kThreeKeys, 10000, 3000, 3000 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"0\"", kThreeKeys, 10000, 3000, 3000 },
        { "wrapMode=\"intervalMirroredRepeat\" intervalLength=\"1000\"", kThreeKeys, 10000, 2500, 1500 },
        { "wrapMode=\"intervalMirroredRepeat\" intervalLength=\"1000\"", kThreeKeys, 10000, 3250, 1250 },
        { "wrapMode=\"intervalMirroredRepeat\" intervalLength=\"1000\"", kThreeKeys, 10000, 4250, 1750 },
        // With an end offset the repetitions stop in time for the keys past the interval to play once.
        { "wrapMode=\"intervalRepeat\" intervalLength=\"1000\" intervalEndOffset=\"-500\"", kTwoKeysTo3000, 6000, 1000,
            1000 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"1000\" intervalEndOffset=\"-500\"", kTwoKeysTo3000, 6000, 4000,
            2000 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"1000\" intervalEndOffset=\"-500\"", kTwoKeysTo3000, 6000, 5500,
            2500 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"1000\" intervalEndOffset=\"-500\"", kTwoKeysTo3000, 6000, 5900,
            2900 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"1000\" intervalEndOffset=\"-500\"", kTwoKeysTo3000, 3000, 4000,
            4000 },
        { "wrapMode=\"intervalRepeat\" intervalLength=\"2600\" intervalEndOffset=\"-500\"", kTwoKeysTo3000, 6000, 4000,
            4000 },
        { "wrapMode=\"repeat\"", "<key time=\"0\" value=\"1\"/>", 10000, 1500, 1500 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wrap) + " " + std::to_string(c.time));
        const CVxStoryboardParamAnimation* animation = transX(c.wrap, c.keys, c.ownerDuration);
        ASSERT_TRUE(animation);
        EXPECT_DOUBLE_EQ(animation->MapTime(c.time), c.mapped);
    }
}

// A fade in and out over one key interval, as the built-in text tracks describe it.
TEST_F(CVxStoryboardParamAnimationTest, AnIntervalOfOneHoldsTheMiddleOfAFade)
{
    m_set = ReadEffect(m_registry, ReadTestData("effect-interval-fade.xml"), 3000);
    // The owner lasts 3000 ms: 250 falls in the fade in, 1500 in the held middle and 2750 in the
    // fade out, and from 3000 on the opacity stays 0.
    const struct {
        double time;
        double opacity;
    } cases[] = { { 250, 0.5 }, { 1500, 1 }, { 2750, 0.5 }, { 3000, 0 }, { 5000, 0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(m_set->GetFloat(CVxString("opacity"), c.time, nullptr), c.opacity) << c.time;
    // The held middle takes up the difference of 1999 ms between the two times.
    EXPECT_EQ(m_set->FindAnimation(CVxString("opacity"))->MapTime(2750), 751);
}

TEST_F(CVxStoryboardParamAnimationTest, FloatKeysAreInterpolatedInSinglePrecision)
{
    ASSERT_TRUE(transX("", kTwoKeys));
    EXPECT_EQ(valueAt(500), 50);
    EXPECT_EQ(valueAt(0), 0);
    EXPECT_EQ(valueAt(1000), 100);
    // Outside the keys the nearest key's value holds, here and at 2000.
    EXPECT_EQ(valueAt(-10), 0);
    EXPECT_EQ(valueAt(2000), 100);

    ASSERT_TRUE(transX("wrapMode=\"repeat\"", kTwoKeys));
    EXPECT_EQ(valueAt(1500), 50);
    // The time of the last key already belongs to the next round, so it gives the first key's 0
    // and not 100.
    EXPECT_EQ(valueAt(1000), 0);
    // The interpolated value is a float widened to double, which differs from the double 99.9.
    EXPECT_EQ(valueAt(999), double(99.9f));

    ASSERT_TRUE(transX("", "<key time=\"0\" value=\"0.1\"/><key time=\"1000\" value=\"0.3\"/>"));
    EXPECT_EQ(valueAt(500), double(0.2f));
    // A key's own value is not rounded.
    EXPECT_EQ(valueAt(1000), 0.3);

    // One key holds at every time, before it too.
    ASSERT_TRUE(transX("wrapMode=\"repeat\"", "<key time=\"500\" value=\"0.7\"/>"));
    EXPECT_EQ(valueAt(-100), 0.7);
    EXPECT_EQ(valueAt(9000), 0.7);

    // A key added after a read counts at the next read.
    CVxStoryboardParamAnimation* animation = transX("", kTwoKeys);
    ASSERT_TRUE(animation);
    // Past the last key, so its value holds. Reading before the insertion gives the animation the
    // chance to remember a state that the new key makes stale.
    EXPECT_EQ(valueAt(1500), 100);
    SVxStoryboardFloatKey later;
    later.value = 300;
    ASSERT_TRUE(animation->InsertFloatKey(2000, std::move(later)));
    // 1500 now lies halfway between 100 at 1000 and 300 at 2000.
    EXPECT_EQ(valueAt(1500), 200);
}

// Reads remember their segment; frames read forwards, backwards and by jumps must each find their own.
TEST_F(CVxStoryboardParamAnimationTest, ReadsInAnyOrderFindTheirSegment)
{
    // Rising, falling and flat segments: a read that used a neighbouring segment would show in the
    // value.
    ASSERT_TRUE(transX("",
        "<key time=\"0\" value=\"0\"/><key time=\"1000\" value=\"100\"/>"
        "<key time=\"3000\" value=\"-100\"/><key time=\"4000\" value=\"-100\"/>"));
    // The reference in closed form: t / 10 up to 1000, then 100 - (t - 1000) / 10, so 2000 gives
    // 0. The key at 1000 is answered apart because a key's own value is not rounded to float.
    const auto expected = [](double t) {
        if (t <= 0)
            return 0.0;
        if (t >= 3000)
            return -100.0;
        if (t == 1000)
            return 100.0;
        return t < 1000 ? double(float(t / 10)) : double(float(100 - (t - 1000) / 10));
    };
    // One list for one animation: forwards by 250, backwards by 125, then jumps, so each read
    // starts from the segment that the previous one left.
    std::vector<double> times;
    for (double t = -500; t <= 4500; t += 250)
        times.push_back(t);
    for (double t = 4500; t >= -500; t -= 125)
        times.push_back(t);
    for (const double t : { 3500.0, 10.0, 2990.0, 1000.0, 999.0, 1001.0, 4000.0, 0.0, 2000.0 })
        times.push_back(t);
    for (const double t : times)
        EXPECT_EQ(valueAt(t), expected(t)) << t;
}

TEST_F(CVxStoryboardParamAnimationTest, HostileTimesGiveAValueWithoutFault)
{
    const char* wraps[] = { "wrapMode=\"repeat\"", "wrapMode=\"mirroredRepeat\"",
        "wrapMode=\"intervalRepeat\" intervalLength=\"1\" intervalEndOffset=\"-2147483648\"",
        "wrapMode=\"intervalMirroredRepeat\" intervalLength=\"2147483647\"",
        "wrapMode=\"intervalRepeat\" intervalLength=\"1\" intervalEndOffset=\"-1\"" };
    for (const char* wrap : wraps) {
        SCOPED_TRACE(wrap);
        // The keys span 4294967295 ms, more than a 32-bit integer holds.
        ASSERT_TRUE(transX(wrap,
            "<key time=\"-2147483648\" value=\"1\" curveMode=\"inOutElastic\"/><key time=\"0\" value=\"2\""
            " curveMode=\"Bezier\"/><key time=\"2147483647\" value=\"3\"/>",
            1e300));
        // The values are dropped; the reads only have to return. With an interval of 1, stepping
        // back from 1e300 one interval at a time would not end, as subtracting 1 leaves such a
        // number unchanged.
        for (const double time : { 0.0, 1e300, -1e300, HUGE_VAL, -HUGE_VAL, std::nan(""), 1e18, 0.5 })
            valueAt(time);
    }
}

TEST_F(CVxStoryboardParamAnimationTest, StringKeysGiveTheLaterTextBetweenKeys)
{
    // Of the two keys at 1000 the first one, "b", is kept.
    m_set = ReadEffect(m_registry, "hdr",
        "<animation paramName=\"type\" wrapMode=\"repeat\"><key time=\"0\" value=\"a\"/>"
        "<key time=\"1000\" value=\"b\"/><key time=\"1000\" value=\"c\"/></animation>");
    // Wrapped by the repeat mode, 1000 would become 0 and give "a"; the expected "b" shows that
    // text is read at the time as given.
    const struct {
        double time;
        const char* text;
    } cases[] = { { -5, "a" }, { 0, "a" }, { 1, "b" }, { 500, "b" }, { 1000, "b" }, { 1500, "b" } };
    for (const auto& c : cases)
        EXPECT_EQ(m_set->GetString(CVxString("type"), c.time, nullptr), CVxString(c.text)) << c.time;

    // A key without a value attribute reads as empty text.
    m_set = ReadEffect(m_registry, "hdr", "<animation paramName=\"type\"><key time=\"700\"/></animation>");
    EXPECT_TRUE(m_set->GetString(CVxString("type"), 0, nullptr).isEmpty());
}

// A value of the test's own, which interpolates itself between whole keys when asked to.
class CLevel final : public CVxFxArbitraryData, public IVxStoryboardKeyInterpolation {
public:
    explicit CLevel(double level)
        : level(level)
    {
    }

    // Returning false declines, and the caller then blends with Interpolate. Otherwise the result
    // is the previous key's forward value unchanged, or p times the next level if there is none,
    // so it cannot be mistaken for a plain blend.
    bool InterpolateKeys(double time, double previousTime, const SVxStoryboardArbitraryKey& previous, double nextTime,
        const SVxStoryboardArbitraryKey& next, CVxRefPtr<CVxFxArbitraryData>* out) override
    {
        if (!handlesKeys)
            return false;
        // The cast gives null for a key without a forward value.
        const auto* control = dynamic_cast<CLevel*>(previous.forwardValue.get());
        const double to = static_cast<CLevel*>(next.value.get())->level;
        const double p = (time - previousTime) / (nextTime - previousTime);
        out->reset(new CLevel(control ? control->level : p * to));
        return true;
    }
    void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out) override
    {
        // Between 10 and 20 at t = 0.25 this gives 12.5.
        out->reset(new CLevel(level + (static_cast<CLevel*>(other)->level - level) * double(t)));
    }

    double level;
    // Shared by all objects of the class and kept between reads, so the test sets it before the
    // reads that depend on it.
    static inline bool handlesKeys = false;
};

void parseLevel(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot)
{
    bool ok = false;
    const double level = text.toDouble(&ok);
    // Text that is no number leaves the slot empty, as for the key with "x", and an object already
    // in the slot is not replaced.
    if (ok && !*slot)
        slot->reset(new CLevel(level));
}

TEST_F(CVxStoryboardParamAnimationTest, ArbitraryValuesInterpolateThemselvesOrBlend)
{
    auto def = std::make_unique<CVxStoryboardEffectDef>(
        CVxStoryboardEffectDef::kPluginIndex, VxStoryboardFilter, CVxString("plugin:level"), false);
    def->DeclareObjectParam(CVxString("level"), CVxRefPtr<CVxFxArbitraryData>(new CLevel(-1)), parseLevel);
    // The registry takes the definition over, and it has to be there before an effect of that name
    // is read.
    m_registry.RegisterEffectDef(std::move(def));
    m_set = ReadEffect(m_registry, "plugin:level",
        "<animation paramName=\"level\"><key time=\"0\" value=\"10\" curveMode=\"Bezier\" forwardValue=\"99\"/>"
        "<key time=\"1000\" value=\"20\"/><key time=\"2000\" value=\"x\"/></animation>");
    const auto levelAt = [&](double time) {
        // Starts empty because a filled value would be left as it is. No object is reported as
        // NaN, which equals no expected level.
        CVxRefPtr<CVxFxArbitraryData> value;
        m_set->GetArbitrary(CVxString("level"), time, &value);
        return value ? static_cast<CLevel*>(value.get())->level : std::nan("");
    };
    CLevel::handlesKeys = false;
    EXPECT_EQ(levelAt(250), 12.5);
    EXPECT_EQ(levelAt(1000), 20);
    EXPECT_EQ(levelAt(-1), 10);
    CLevel::handlesKeys = true;
    // The same time as before, now answered by the key's forward value instead of the blend.
    EXPECT_EQ(levelAt(250), 99);

    // A set out value is left alone; without keys the default object answers.
    CVxRefPtr<CVxFxArbitraryData> kept(new CLevel(5));
    m_set->GetArbitrary(CVxString("level"), 250, &kept);
    EXPECT_EQ(static_cast<CLevel*>(kept.get())->level, 5);
    m_set = ReadEffect(m_registry, "plugin:level", "");
    EXPECT_EQ(levelAt(0), -1);
}

} // namespace
