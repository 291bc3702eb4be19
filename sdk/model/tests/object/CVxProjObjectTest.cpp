/*
 * Checks what project objects share whatever their kind: keyed attachments, detaching, change
 * notices to the engine and the making of effect instances. The objects reach the engine through
 * the test context, which records released timelines and detached objects, and the tests read
 * these records to see what a call caused. Detaching is the turning point: before it, calls reach
 * the context, and afterwards they do nothing or give empty results.
 */
#include "CProjTestMedia.h"
#include "CTestProjContext.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"

#include <gtest/gtest.h>

namespace {

struct ProjObjectTest : ::testing::Test {
    // Declared first and so destroyed last, after the timeline made from it.
    CTestProjContext context;
    CVxRefPtr<CVxProjTimeline> timeline = context.makeTimeline();
};

TEST_F(ProjObjectTest, AttachmentsKeepOneValuePerKeyInKeyOrder)
{
    timeline->setTemplateAttachment("ZVTemplate-FootageId", "a");
    timeline->setTemplateAttachment("ZVTemplate-FootageId", "b");
    timeline->setTemplateAttachment("A-first", "x");
    // Removing a key that was never set changes nothing.
    timeline->removeTemplateAttachment("never-set");

    EXPECT_EQ(timeline->getTemplateAttachment("ZVTemplate-FootageId"), CVxString("b"));
    EXPECT_TRUE(timeline->getTemplateAttachment("missing").isEmpty());
    ASSERT_EQ(timeline->getTemplateAttachments().size(), 2u);
    EXPECT_EQ(timeline->getTemplateAttachments().begin()->first, CVxString("A-first"));

    timeline->removeTemplateAttachment("A-first");
    EXPECT_EQ(timeline->getTemplateAttachments().size(), 1u);
}

TEST_F(ProjObjectTest, DetachedObjectsMakeNoInstancesAndNameNoEffect)
{
    CProjTestMedia media;
    CVxRefPtr<CVxProjVideoTrack> track;
    timeline->appendVideoTrack(&track);
    CVxRefPtr<CVxProjClip> clip;
    ASSERT_EQ(track->appendClip(CVxString::fromUtf8(media.still(64, 36).c_str()), &clip), 0);
    auto* videoClip = static_cast<CVxProjVideoClip*>(clip.get());
    CVxRefPtr<CVxProjVideoFx> effect;
    ASSERT_TRUE(videoClip->appendBuiltinFx("Box Blur", &effect));
    EXPECT_EQ(effect->getFxName(), CVxByteArray("Box Blur"));
    EXPECT_FALSE(effect->getBuiltinEffectName().isEmpty());

    // Removing the track detaches downwards through the clip to its effect. The local references
    // keep both objects alive for the checks.
    ASSERT_TRUE(timeline->removeVideoTrack(0));

    EXPECT_TRUE(effect->isDetached());
    EXPECT_TRUE(effect->getFxName().isEmpty());
    EXPECT_TRUE(effect->getBuiltinEffectName().isEmpty());
    EXPECT_FALSE(clip->createVideoFxInstance("Box Blur"));
    EXPECT_FALSE(clip->createDefaultAudioTransitionInstance());
    // A second detach neither releases the instance again nor reports the object twice.
    const auto reported = context.detached.size();
    effect->detach(&context);
    EXPECT_EQ(context.detached.size(), reported);
}

TEST_F(ProjObjectTest, NotifyStopsTheEngineOfTheTimelineOnlyWhileAttached)
{
    timeline->notifyTimelineChanged(timeline.get());
    ASSERT_EQ(context.released.size(), 1u);
    EXPECT_EQ(context.released[0], timeline.get());

    timeline->detach(&context);
    // The same call as before, but the count stays at 1 because a detached timeline no longer
    // reaches the engine.
    timeline->notifyTimelineChanged(timeline.get());
    EXPECT_EQ(context.released.size(), 1u);
}

TEST_F(ProjObjectTest, DefaultTransitionInstancesComeFromTheContextNames)
{
    CVxRefPtr<CVxAppFxInstance> video = timeline->createDefaultVideoTransitionInstance();
    CVxRefPtr<CVxAppFxInstance> audio = timeline->createDefaultAudioTransitionInstance();
    ASSERT_TRUE(video);
    ASSERT_TRUE(audio);
    EXPECT_EQ(video->descriptor()->getName(), CVxByteArray("Fade"));
    EXPECT_EQ(audio->descriptor()->getName(), CVxByteArray("Audio Fading"));
    EXPECT_FALSE(timeline->createVideoFxInstance("No Such Effect"));
    // These instances were not handed to any transition of the project, so the test detaches them
    // itself.
    video->detachEffect(nullptr);
    audio->detachEffect(nullptr);
}

} // namespace
