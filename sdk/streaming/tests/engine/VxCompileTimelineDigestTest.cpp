#include "CTemporaryFolder.h"
#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxProjAudioFx.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjTransition.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "LoggerTest.h"
#include "VxCompileTimelineDigest_p.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr std::int64_t kDigestSecond = 1000000;

struct STimelineShape {
    SVxRational frameRate { 25, 1 };
    const char* videoPath = "a.mp4";
    std::int64_t trimIn = 0;
    const char* audioPath = "";
};

CVxString digestOf(const STimelineShape& shape)
{
    CVxEngineTimelineBuilder builder({ 1280, 720, { 1, 1 }, { 1, 1 }, 8 }, shape.frameRate, 8, 48000, 2, nullptr, 0);
    const std::uint32_t video = builder.addVideoTrack(nullptr);
    EXPECT_TRUE(builder.addVideoClip(video, CVxString(shape.videoPath), 0, 4 * kDigestSecond, shape.trimIn,
        shape.trimIn + 4 * kDigestSecond, false, nullptr, 0));
    if (*shape.audioPath) {
        const std::uint32_t audio = builder.addAudioTrack();
        EXPECT_TRUE(builder.addAudioClip(
            audio, CVxString(shape.audioPath), 0, 2 * kDigestSecond, 0, 2 * kDigestSecond, 0, false, false, nullptr));
    }
    return VxCompileTimelineDigest(*CVxEngineTimeline::create(&builder));
}

TEST(CompileTimelineDigestTest, OnlyTheSameTimelineGivesTheSameDigest)
{
    const CVxString digest = digestOf({});
    EXPECT_EQ(digestOf({}), digest) << "a timeline built again";
    EXPECT_EQ(digest.size(), 40);
    const struct {
        const char* name;
        STimelineShape shape;
    } others[] = {
        { "other frame rate", { { 30, 1 }, "a.mp4", 0, "" } },
        { "other media", { { 25, 1 }, "b.mp4", 0, "" } },
        { "other trim", { { 25, 1 }, "a.mp4", kDigestSecond, "" } },
        { "an audio track more", { { 25, 1 }, "a.mp4", 0, "music.m4a" } },
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        EXPECT_NE(digestOf(other.shape), digest);
    }
}

// Timelines of the model, which tells the engine of effects, placement and volume through its
// callbacks while the engine renders: a digest that leaves them out joins stale segments.
class ModelTimelineDigestTest : public LoggerTest {
protected:
    // Two touching stills (with the default transition between them) under a clip blur and a
    // timeline blur, over a sound with a noise suppression.
    struct SModel {
        CVxRefPtr<CVxProjTimeline> timeline;
        CVxRefPtr<CVxProjClip> picture;
        CVxRefPtr<CVxProjClip> sound;
        CVxRefPtr<CVxProjVideoFx> clipBlur;
        CVxRefPtr<CVxProjTimelineVideoFx> timelineBlur;
        CVxRefPtr<CVxProjAudioFx> soundFilter;
        CVxProjTransition* transition = nullptr;
    };

    void SetUp() override
    {
        LoggerTest::SetUp();
        context = VxInitStreamingContext(nullptr, 0);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 16, 16));
        ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.wav"), 48000, 2, 2000));
    }
    void TearDown() override
    {
        CVxStreamingContext::destroyInstance();
        LoggerTest::TearDown();
    }

    SModel makeModel()
    {
        SModel m;
        SVxProjVideoSettings video;
        video.width = 16;
        video.height = 16;
        m.timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        CVxRefPtr<CVxProjVideoTrack> pictures;
        m.timeline->appendVideoTrack(&pictures);
        EXPECT_GE(pictures->appendClipTrimmed(folder.pathOf("still.png"), 0, kDigestSecond, &m.picture), 0);
        EXPECT_GE(pictures->appendClipTrimmed(folder.pathOf("still.png"), 0, kDigestSecond), 0);
        m.transition = pictures->getTransitionBySourceClipIndex(0);
        EXPECT_TRUE(static_cast<CVxProjVideoClip*>(m.picture.get())->appendBuiltinFx("Box Blur", &m.clipBlur));
        EXPECT_TRUE(m.timeline->addBuiltinTimelineVideoFx(0, kDigestSecond, "Box Blur", &m.timelineBlur));
        CVxRefPtr<CVxProjAudioTrack> sounds;
        m.timeline->appendAudioTrack(&sounds);
        EXPECT_GE(sounds->appendClip(folder.pathOf("tone.wav"), &m.sound), 0);
        EXPECT_TRUE(m.sound->appendAudioFx("Audio Noise Suppression", &m.soundFilter));
        return m;
    }
    static CVxString digestOf(const SModel& m)
    {
        CVxEngineTimelineBuilder builder(
            { 16, 16, { 1, 1 }, { 1, 1 }, 0 }, { 25, 1 }, 1, 48000, 2, m.timeline->timelineCallback(), 0);
        m.timeline->buildEngineTimeline(&builder);
        return VxCompileTimelineDigest(*CVxEngineTimeline::create(&builder));
    }

    CVxStreamingContext* context = nullptr;
    CTemporaryFolder folder;
};

TEST_F(ModelTimelineDigestTest, WhatTheModelTellsOfItsEffectsPlacementAndSoundIsInTheDigest)
{
    // Item ids are numbered on through the session: a project opened again has others.
    const SModel first = makeModel();
    ASSERT_NE(first.transition, nullptr);
    const CVxString digest = digestOf(first);
    ASSERT_FALSE(digest.isEmpty());
    EXPECT_EQ(digestOf(makeModel()), digest);

    const struct {
        const char* name;
        std::function<void(SModel&)> edit;
    } edits[] = {
        { "a clip effect's parameter", [](SModel& m) { m.clipBlur->effectInstance()->setFloatParam("Radius", 3.0); } },
        { "a clip effect's keyframe",
            [](SModel& m) { m.clipBlur->effectInstance()->setFloatParamAtTime("Radius", 3.0, 500000); } },
        { "a timeline effect's parameter",
            [](SModel& m) { m.timelineBlur->effectInstance()->setFloatParam("Radius", 3.0); } },
        { "a sound effect's parameter", [](SModel& m) { m.soundFilter->effectInstance()->setIntParam("Level", 2); } },
        { "a transition's variable",
            [](SModel& m) { m.transition->effectInstance()->setExprVar("progress-scale", CVxVariant(2.0)); } },
        { "the sound's volume", [](SModel& m) { m.sound->setVolumeGain(0.5f, 0.5f); } },
        { "the sound's fade", [](SModel& m) { m.sound->setAudioFadeInDuration(500000); } },
        { "a quarter turn", [](SModel& m) { static_cast<CVxProjVideoClip*>(m.picture.get())->setExtraRotation(1); } },
        { "a blend mode", [](SModel& m) { static_cast<CVxProjVideoClip*>(m.picture.get())->setBlendingMode(3); } },
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        SModel m = makeModel();
        e.edit(m);
        EXPECT_NE(digestOf(m), digest);
    }

    // The same file name over other content.
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 32, 16));
    EXPECT_NE(digestOf(first), digest) << "the still written anew";
}

} // namespace
