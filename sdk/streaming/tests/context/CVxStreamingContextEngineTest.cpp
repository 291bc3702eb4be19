// The context's engine and the engine copies of its timelines: made on first need over the given
// components, made before a request (nested timelines first), released around edits, removed with
// their timelines.
#include "ContextTestFixture.h"

#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingEngine.h"
#include "VxCreateProjTimeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ContextEngineTest : public ContextTest {
protected:
    // A seek that needs no live window, which makes the engine copy.
    void seek(CVxProjTimeline* timeline, std::int64_t time)
    {
        ASSERT_TRUE(context->seekTimeline(timeline, time, 0, 0x80));
    }

    // Model objects detached, as the callback given at initialisation counts them; it may be
    // called until the context is gone.
    int detached = 0;
};

TEST_F(ContextEngineTest, TheEngineIsMadeOnFirstNeedOverTheGivenComponents)
{
    makeContext(0x22004);
    EXPECT_EQ(context->streamingEngine(), nullptr);
    EXPECT_EQ(context->getStreamingEngineState(), 0);
    context->stop(0); // without an engine nothing happens

    ASSERT_TRUE(context->EnsureStreamingEngine());
    CVxStreamingEngine* engine = context->streamingEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->flags(), 0x14u);
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "video source 1000" }).empty(); }));
    // Once the engine exists its components stay.
    EXPECT_FALSE(context->setStreamingComponentFactory(std::make_unique<CRecordingFactory>(journal, false)));
    ASSERT_TRUE(context->EnsureStreamingEngine());
    EXPECT_EQ(context->streamingEngine(), engine);
}

TEST_F(ContextEngineTest, CreationFlag0x40MakesTheEngineAtOnce)
{
    context = VxInitStreamingContext(nullptr, 0x40);
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->streamingEngine(), nullptr);
    EXPECT_EQ(context->streamingEngine()->flags(), 0x80u);
}

TEST_F(ContextEngineTest, ARequestMakesTheEngineCopyOnceUnderTheTimelinesId)
{
    makeContext();
    const CVxRefPtr<CVxProjTimeline> timeline = stillTimeline(1280, 720, 0, 0x4 | 0x20);
    EXPECT_EQ(context->findTimelineInfo(timeline.get())->engineTimelineId, 0);
    // No engine yet, so no copy either.
    EXPECT_EQ(context->createEngineTimeline(timeline.get()), -1);

    seek(timeline.get(), kSecond);
    const std::int32_t id = timeline->timelineId();
    EXPECT_EQ(context->findTimelineInfo(timeline.get())->engineTimelineId, id);
    const CVxRefPtr<CVxEngineTimeline> copy = context->streamingEngine()->timelineById(id);
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->duration(), 4 * kSecond);
    EXPECT_EQ(copy->videoResolution().width, 1280);
    EXPECT_EQ(copy->engineFlags(), 1 | 4);
    EXPECT_EQ(copy->timelineCallback(), timeline->timelineCallback());

    // A second request uses the same copy.
    seek(timeline.get(), 2 * kSecond);
    EXPECT_EQ(context->streamingEngine()->timelineById(id).get(), copy.get());
    EXPECT_EQ(context->prepareTimeline(timeline.get()), id);
    EXPECT_EQ(context->createEngineTimeline(nullptr), -1);
}

TEST_F(ContextEngineTest, AnEditReleasesTheCopyAndKeepsItsPosition)
{
    makeContext();
    const CVxRefPtr<CVxProjTimeline> timeline = stillTimeline();
    EXPECT_EQ(context->getTimelineCurrentPosition(timeline.get()), 0); // never prepared

    seek(timeline.get(), 1500000);
    const std::int32_t id = timeline->timelineId();
    const std::size_t tracksBefore = context->streamingEngine()->timelineById(id)->videoTracks().size();
    EXPECT_EQ(context->getStreamingEngineState(), 4);
    EXPECT_EQ(context->getTimelineCurrentPosition(timeline.get()), 1500000);

    // The model asks the context to drop its copy before the edit changes what engine threads read.
    CVxRefPtr<CVxProjVideoTrack> track;
    ASSERT_GE(timeline->appendVideoTrack(&track), 0);
    EXPECT_EQ(context->getStreamingEngineState(), 0);
    EXPECT_EQ(context->streamingEngine()->timelineById(id).get(), nullptr);
    EXPECT_EQ(context->findTimelineInfo(timeline.get())->engineTimelineId, 0);
    EXPECT_EQ(context->getTimelineCurrentPosition(timeline.get()), 1500000);

    // The next request makes a copy of the edited timeline.
    ASSERT_GE(track->appendClip(folder.pathOf("still.png")), 0);
    seek(timeline.get(), 0);
    const CVxRefPtr<CVxEngineTimeline> copy = context->streamingEngine()->timelineById(id);
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_GT(copy->videoTracks().size(), tracksBefore);
}

// The engine may be drawing an effect while the GUI thread takes it off its clip, so the effect's
// context is released by the engine's video processor, on its thread; without an engine the model
// releases it itself.
TEST_F(ContextEngineTest, ARemovedEffectsContextIsReleasedByTheEngine)
{
    makeContext();
    const CVxRefPtr<CVxProjTimeline> timeline = stillTimeline();
    auto* clip = static_cast<CVxProjVideoClip*>(timeline->getVideoTrackByIndex(0)->getClipByIndex(0));
    ASSERT_NE(clip, nullptr);
    const auto addEffect = [&] {
        CVxRefPtr<CVxProjVideoFx> fx;
        EXPECT_TRUE(clip->appendBuiltinFx("Storyboard", &fx));
        CVxComPtr<IVxEffectContext> effectContext;
        if (fx)
            fx->effectInstance()->getEffectObject(&effectContext, true);
        EXPECT_NE(effectContext.get(), nullptr);
        return effectContext;
    };
    EXPECT_FALSE(context->releaseEffectContext(addEffect().get()));
    ASSERT_TRUE(clip->removeFx(0));

    seek(timeline.get(), kSecond);
    addEffect();
    ASSERT_TRUE(clip->removeFx(0));
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video processor 1006" }).size() == 1; }));
}

TEST_F(ContextEngineTest, NestedTimelinesArePreparedFirst)
{
    makeContext();
    const CVxRefPtr<CVxProjTimeline> inner = stillTimeline();
    const CVxRefPtr<CVxProjTimeline> middle = stillTimeline();
    ASSERT_GE(middle->getVideoTrackByIndex(0)->addTimelineClip(inner.get(), 4 * kSecond, 0, 4 * kSecond), 0);
    const CVxRefPtr<CVxProjTimeline> outer = stillTimeline();
    ASSERT_GE(outer->getVideoTrackByIndex(0)->addTimelineClip(middle.get(), 4 * kSecond, 0, 8 * kSecond), 0);

    seek(outer.get(), 5 * kSecond);
    CVxStreamingEngine* engine = context->streamingEngine();
    for (const CVxProjTimeline* timeline : { inner.get(), middle.get(), outer.get() }) {
        SCOPED_TRACE(timeline->timelineId());
        EXPECT_NE(engine->timelineById(timeline->timelineId()).get(), nullptr);
    }
    EXPECT_EQ(engine->timelineById(outer->timelineId())->duration(), 12 * kSecond);

    // An edit of the inner timeline drops its copy only; the next request makes it again.
    ASSERT_GE(inner->getVideoTrackByIndex(0)->appendClip(folder.pathOf("still.png")), 0);
    EXPECT_EQ(engine->timelineById(inner->timelineId()).get(), nullptr);
    EXPECT_NE(engine->timelineById(outer->timelineId()).get(), nullptr);
    seek(outer.get(), 0);
    EXPECT_NE(engine->timelineById(inner->timelineId()).get(), nullptr);
}

TEST_F(ContextEngineTest, ANestedTimelineTheContextDoesNotKnowIsLoggedAndSkipped)
{
    makeContext();
    // Made for the context but never registered with it.
    SVxProjVideoSettings video;
    video.width = 640;
    video.height = 360;
    const CVxRefPtr<CVxProjTimeline> stranger = VxCreateProjTimeline(context, video, { 25, 1 }, {}, 0);
    ASSERT_NE(stranger.get(), nullptr);
    ASSERT_GE(stranger->appendVideoTrack(), 0);
    ASSERT_GE(stranger->getVideoTrackByIndex(0)->appendClip(folder.pathOf("still.png")), 0);
    const CVxRefPtr<CVxProjTimeline> outer = stillTimeline();
    ASSERT_GE(outer->getVideoTrackByIndex(0)->addTimelineClip(stranger.get(), 4 * kSecond, 0, 4 * kSecond), 0);

    ASSERT_TRUE(context->EnsureStreamingEngine());
    std::int32_t id = 0;
    const std::string log = debugOutputOf([&] { id = context->prepareTimeline(outer.get()); });
    EXPECT_THAT(log, HasSubstr("prepare timeline failed. timeline id = " + std::to_string(stranger->timelineId())));
    EXPECT_EQ(id, outer->timelineId());
    EXPECT_EQ(context->streamingEngine()->timelineById(stranger->timelineId()).get(), nullptr);
}

TEST_F(ContextEngineTest, RemovingATimelineDropsItsCopyWindowAndModel)
{
    context = VxInitStreamingContext([this](CVxProjObject*) { ++detached; }, 0);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->setStreamingComponentFactory(std::make_unique<CRecordingFactory>(journal, true)));
    const CVxRefPtr<CVxProjTimeline> kept = stillTimeline();
    const CVxRefPtr<CVxProjTimeline> removed = stillTimeline();
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(removed.get(), widget(0)));
    const std::string windowId = std::to_string(liveWindows->containerOf(widget(0))->id());
    seek(kept.get(), kSecond);

    // A timeline the context does not know leaves the engine running.
    const CVxRefPtr<CVxProjTimeline> stranger = VxCreateProjTimeline(context, kept->videoSettings(), { 25, 1 }, {}, 0);
    EXPECT_FALSE(context->removeTimeline(stranger.get()));
    EXPECT_FALSE(context->removeTimeline(nullptr));
    EXPECT_EQ(context->getStreamingEngineState(), 4);

    seek(removed.get(), kSecond);
    const std::int32_t id = removed->timelineId();
    EXPECT_TRUE(context->removeTimeline(removed.get()));
    EXPECT_EQ(context->getStreamingEngineState(), 0);
    EXPECT_EQ(context->findTimelineInfo(removed.get()), nullptr);
    EXPECT_EQ(context->streamingEngine()->timelineById(id).get(), nullptr);
    EXPECT_THAT(journal->lines({ "live window destroyed" }), ElementsAre("live window destroyed " + windowId));
    EXPECT_GT(detached, 0);
    EXPECT_FALSE(context->removeTimeline(removed.get()));
    EXPECT_NE(context->findTimelineInfo(kept.get()), nullptr);
}

TEST_F(ContextEngineTest, ShutDownRemovesTheTimelinesLeftBeforeTheEngineGoes)
{
    makeContext();
    const CVxRefPtr<CVxProjTimeline> first = stillTimeline();
    const CVxRefPtr<CVxProjTimeline> second = stillTimeline();
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(first.get(), widget(0)));
    const std::string windowId = std::to_string(liveWindows->containerOf(widget(0))->id());
    seek(second.get(), kSecond);
    const std::string log = debugOutputOf([&] { CVxStreamingContext::destroyInstance(); });
    context = nullptr;
    EXPECT_THAT(log, HasSubstr("There are still 2 timeline object(s) undestroyed!"));
    // Both were detached from their models.
    EXPECT_EQ(first->getVideoTrackByIndex(0), nullptr);
    EXPECT_EQ(second->getVideoTrackByIndex(0), nullptr);
    // The windows let go of the context's frames, then the synchroniser ends on its own thread.
    const std::vector<std::string> lines
        = journal->lines({ "live window release", "live window destroyed", "synchronizer end" });
    EXPECT_THAT(lines,
        ElementsAre(
            "live window destroyed " + windowId, "live window release frames of the context", "synchronizer end"));
}

} // namespace
