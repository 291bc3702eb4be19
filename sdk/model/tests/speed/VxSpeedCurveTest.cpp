#include "ProjClipFixture.h"
#include "SVxCurvesInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

// Key points (x, y) with handles a third of the way to their neighbours, written in the string form.
CVxString flatCurveText(std::initializer_list<SVxCurvePoint> points)
{
    const std::vector<SVxCurvePoint> keys(points);
    std::string text;
    const auto group = [&](double x, double y) { text += "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const double before = i > 0 ? (keys[i].x - keys[i - 1].x) / 3 : 0;
        const double after = i + 1 < keys.size() ? (keys[i + 1].x - keys[i].x) / 3 : 0;
        group(keys[i].x, keys[i].y);
        group(keys[i].x - before, keys[i].y);
        group(keys[i].x + after, keys[i].y);
    }
    return CVxString::fromLatin1(text.c_str());
}

struct SpeedCurveClipTest : ProjClipFixture {
    CVxProjClip* clip = addStill(0, 10000000);
};

TEST_F(SpeedCurveClipTest, ConstantOneCurveKeepsLengthAndMapsExactly)
{
    ASSERT_TRUE(clip->changeCurvesVariableSpeed("(0,1)(0,1)(1,1)(3,1)(2,1)(3,1)", false));
    EXPECT_TRUE(clip->isCurvesVariableSpeed());
    EXPECT_NEAR(clip->getCurveAverageSpeed(), 1.0, 1e-9);
    EXPECT_EQ(clip->getOutPoint() - clip->getInPoint(), 10000000);
    EXPECT_EQ(clip->getClipPosByTimelinePos(clip->getInPoint() + 2500000), 2500000);
    EXPECT_EQ(clip->getTimelinePosByClipPos(2500000), clip->getInPoint() + 2500000);
    // In curve mode the tuning always follows the curve; without kept pitch through the rate.
    CVxRefPtr<CVxAppFxInstance> tuning = clip->audioTuning();
    ASSERT_TRUE(tuning);
    VxFxKeyframeMap keyframes;
    tuning->getParamKeyframes("Rate Delta", &keyframes);
    ASSERT_EQ(keyframes.size(), 2u);
    EXPECT_EQ(keyframes.rbegin()->first, 10000000);
    EXPECT_NEAR(keyframes.rbegin()->second.value.floatValue, 0.0, 1e-4);
    EXPECT_FALSE(tuning->hasKeyframes("Tempo Delta"));
}

TEST_F(SpeedCurveClipTest, DoubleSpeedHalvesTheLengthWithTempoAtBothEnds)
{
    ASSERT_TRUE(clip->changeCurvesVariableSpeed(flatCurveText({ { 0, 2 }, { 3, 2 } }), true));
    EXPECT_EQ(clip->getOutPoint() - clip->getInPoint(), 5000000);
    EXPECT_NEAR(clip->getSpeed(), 2.0, 1e-9);
    CVxRefPtr<CVxAppFxInstance> tuning = clip->audioTuning();
    ASSERT_TRUE(tuning);
    VxFxKeyframeMap keyframes;
    tuning->getParamKeyframes("Tempo Delta", &keyframes);
    ASSERT_EQ(keyframes.size(), 2u);
    EXPECT_EQ(keyframes.begin()->first, 0);
    EXPECT_EQ(keyframes.rbegin()->first, 5000000);
    for (const auto& keyframe : keyframes)
        EXPECT_NEAR(keyframe.second.value.floatValue, 100.0, 1e-6);

    // Beyond the clip the map goes on at the end speed.
    EXPECT_EQ(clip->mapTimelineToFile(clip->getOutPoint() + 1000000), 12000000);
    EXPECT_EQ(clip->mapTimelineToFile(clip->getInPoint() - 1000000), -2000000);
}

TEST_F(SpeedCurveClipTest, TimeMapsInvertEachOtherOnARamp)
{
    ASSERT_TRUE(clip->changeCurvesVariableSpeed(flatCurveText({ { 0, 1 }, { 2, 1 }, { 4, 3 } }), false));
    EXPECT_EQ(clip->getStartSpeed(), 1.0);
    EXPECT_EQ(clip->getEndSpeed(), 3.0);
    std::int64_t previous = -1;
    for (std::int64_t t = clip->getInPoint(); t <= clip->getOutPoint(); t += 250000) {
        const std::int64_t file = clip->getClipPosByTimelinePos(t);
        EXPECT_GE(file, previous);
        previous = file;
        EXPECT_NEAR(double(clip->getTimelinePosByClipPos(file)), double(t), 30.0) << t;
    }
    EXPECT_EQ(previous, 10000000);
}

TEST_F(SpeedCurveClipTest, BadCurvesLeaveTheClipAsItWas)
{
    clip->changeSpeed(2.0, false);
    struct SCase {
        const char* text;
        const char* message; // logged on the way, or null
    };
    const SCase cases[] = {
        { "(0,12)(0,12)(1,12)(3,12)(2,12)(3,12)", nullptr },
        { "(0,0.05)(0,0.05)(1,0.05)(3,0.05)(2,0.05)(3,0.05)", nullptr },
        { "(1,2)(3,4)", "Coordinates count is not multiple of 3!" },
        { "(1,2)(3)(4,5)", "Invalid coordinates!" },
        { "(0,1)(0,1)(0,1)(0,1)(0,1)(0,1)", nullptr },
        { "(-1.7e308,1)(-1.7e308,1)(0,1)(1.7e308,1)(0,1)(1.7e308,1)", nullptr },
        // Allowed key speeds, but a handle drags the curve below zero: a negative area in all, and
        // a positive one with a stretch that plays backwards.
        { "(,1)(,)(,-66)(4,3)(,)(,)", nullptr },
        { "(0,1)(0,1)(1,-4)(3,10)(2,10)(3,10)", nullptr },
    };
    for (const SCase& c : cases) {
        bool accepted = true;
        const std::string log
            = debugOutputOf([&] { accepted = clip->changeCurvesVariableSpeed(CVxString::fromLatin1(c.text), false); });
        EXPECT_FALSE(accepted) << c.text;
        if (c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        }
        EXPECT_FALSE(clip->isCurvesVariableSpeed());
        EXPECT_DOUBLE_EQ(clip->getSpeed(), 2.0);
        EXPECT_EQ(clip->getOutPoint() - clip->getInPoint(), 5000000);
    }
}

TEST_F(SpeedCurveClipTest, StringFormIsEmptyOutsideCurveModeAndReadsBack)
{
    EXPECT_TRUE(clip->getCurvesVariableSpeedString().isEmpty());
    ASSERT_TRUE(clip->changeCurvesVariableSpeed(flatCurveText({ { 0, 1 }, { 2, 1 }, { 4, 3 } }), false));
    const std::int64_t length = clip->getOutPoint() - clip->getInPoint();
    const CVxString written = clip->getCurvesVariableSpeedString();
    EXPECT_FALSE(written.isEmpty());

    CVxProjClip* copy = addStill(0, 10000000);
    ASSERT_TRUE(copy->changeCurvesVariableSpeed(written, false));
    EXPECT_NEAR(double(copy->getOutPoint() - copy->getInPoint()), double(length), 2.0);
    EXPECT_NEAR(copy->getCurveAverageSpeed(), clip->getCurveAverageSpeed(), 1e-9);

    ASSERT_TRUE(clip->changeCurvesVariableSpeed(CVxString(), false));
    EXPECT_FALSE(clip->isCurvesVariableSpeed());
    EXPECT_EQ(clip->getOutPoint() - clip->getInPoint(), 10000000);
    EXPECT_FALSE(clip->changeCurvesVariableSpeed(CVxString(), false));
}

// A start a hair above the floor speed, into a stretch whose handles dip below the floor, puts the
// point where the audio's ramp reaches the floor far before the clip: once within what an int64
// holds, once beyond it.
TEST(TempoKeyframesTest, KeysOfADegenerateCurveStayWithinTheClip)
{
    constexpr std::int64_t kLength = 10000000;
    for (const char* start : { "0.1000000001", "0.10000000000000002" }) {
        const std::string text = std::string("(0,") + start + ")(0," + start + ")(0.3333,0)(1,0.1)(0.6667,0)(1,0.1)";
        const std::unique_ptr<SVxCurvesInfo> info
            = VxMakeCurvesInfo(VxSpeedCurveFromString(CVxString::fromLatin1(text.c_str())));
        ASSERT_TRUE(info) << text;
        const std::map<std::int64_t, double> keyframes = VxBuildTempoKeyframes(*info, kLength);
        ASSERT_FALSE(keyframes.empty()) << text;
        EXPECT_EQ(keyframes.begin()->first, 0) << text;
        EXPECT_EQ(keyframes.rbegin()->first, kLength) << text;
        for (const auto& keyframe : keyframes)
            EXPECT_NEAR(keyframe.second, -90.0, 1e-3) << text << " at " << keyframe.first;
    }
}

// Read as written the curve plays forwards; laid out along file time its handles overshoot the
// keys and a segment's area turns negative, which the maps would run backwards over.
TEST(SpeedCurveRecordTest, ACurveWithASegmentOfNoPositiveAreaIsRefused)
{
    const CVxString text = CVxString::fromLatin1("(,1)(,)(,)(3,1)(3,88888888888888888)(,)(1,1)(2,)(3,)");
    EXPECT_EQ(VxMakeCurvesInfo(VxSpeedCurveFromString(text)), nullptr);
}

TEST(SpeedCurveMapsTest, ConversionsWithoutACurveLogAndGiveZero)
{
    CTestProjContext context;
    CVxRefPtr<CVxProjTimeline> timeline = context.makeTimeline();
    CVxRefPtr<CVxProjVideoTrack> track;
    timeline->appendVideoTrack(&track);
    CProjTestMedia media;
    CVxRefPtr<CVxProjClip> clip;
    track->appendClip(CVxString::fromUtf8(media.still(8, 8).c_str()), &clip);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(clip->mapTimelineToFile(5), 0);
    EXPECT_EQ(clip->getTimelinePosByClipPos(5), 0);
    EXPECT_EQ(clip->getCurveAverageSpeed(), -1.0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("CurvesInfo is empty !"), std::string::npos);
}

} // namespace
