/*
 * Reads a timeline through its SVxTimelineCallback, the view the engine gets, and compares it with
 * the model objects the tests edit. collectRenderItems gives item ids in stack order, bottom
 * first, and getItemInfo and applyItemSettings look up one such id, which stops working once its
 * effect is removed. Other tests find a graph compositor by time, read the cache cell and compare
 * the tracks handed to an engine builder with the model's. The last test reads the callback on a
 * second thread while the main thread edits effects.
 */
#include "CVxEngineTimelineBuilder.h"
#include "CVxProjTimelineGraphCompositor.h"
#include "CVxProjTimelineVideoFx.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"
#include "SVxGraphCompositorInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace {

// A timeline 10 s long whose engine view the tests read.
struct ProjTimelineCallbackTest : ProjClipFixture {
    ProjTimelineCallbackTest() { addStill(0, 10000000); }

    // Makes an effect 1 s long. If adding fails, the test is marked as failed but goes on, and the
    // caller gets null.
    CVxRefPtr<CVxProjTimelineVideoFx> stackedFx(float zValue, std::int64_t in = 0)
    {
        CVxRefPtr<CVxProjTimelineVideoFx> fx;
        EXPECT_TRUE(timeline->addBuiltinTimelineVideoFx(in, 1000000, "Box Blur", &fx));
        if (fx)
            fx->setZValue(zValue);
        return fx;
    }
    std::vector<std::int64_t> renderOrder() const
    {
        std::vector<std::int64_t> ids;
        timeline->timelineCallback()->collectRenderItems(&ids);
        return ids;
    }
    static std::int64_t idOf(const CVxRefPtr<CVxProjTimelineVideoFx>& fx) { return fx->effectInstance()->itemId(); }
};

TEST_F(ProjTimelineCallbackTest, VideoFxAreStackedByZValueWithinATolerance)
{
    struct SCase {
        const char* name;
        std::vector<float> zValues; // in the order of making
        bool zOrder;
        std::vector<int> expected; // indices into zValues, bottom first
    };
    // The tolerance lies between 0.00006 and 0.00012. In the third case 1.0 and 1.00005 therefore
    // count as equal and keep their order of making, while 2.0 goes above both, which gives 1, 2,
    // 0.
    const SCase cases[] = {
        { "closer than the tolerance keep their order", { 1.00001f, 1.0f }, false, { 0, 1 } },
        { "with z-order the common stack compares exactly", { 1.00001f, 1.0f }, true, { 1, 0 } },
        { "apart by more than the tolerance", { 2.0f, 1.0f, 1.00005f }, false, { 1, 2, 0 } },
        // Each neighbour is within the tolerance, the ends are not: no strict weak ordering, so a
        // sort could do anything; equal neighbours keep their order.
        { "a chain of near values", { 0.00012f, 0.00006f, 0.0f }, false, { 0, 1, 2 } },
        { "equal values", { 3.0f, 3.0f, 3.0f }, true, { 0, 1, 2 } },
    };
    for (const SCase& c : cases) {
        std::vector<CVxRefPtr<CVxProjTimelineVideoFx>> made;
        for (float z : c.zValues)
            made.push_back(stackedFx(z));
        // Switched after the effects are in place, so the order read below has to follow the
        // current setting and not the one they were added under.
        timeline->setEnableZOrder(c.zOrder);
        std::vector<std::int64_t> expected;
        for (int index : c.expected)
            expected.push_back(idOf(made[std::size_t(index)]));
        EXPECT_EQ(renderOrder(), expected) << c.name;
        // Empties the stack, so the next case sees no ids but its own.
        for (auto& fx : made)
            timeline->removeTimelineVideoFx(fx.get());
    }
}

TEST_F(ProjTimelineCallbackTest, ItemInfoAndSettingsComeFromTheIdMap)
{
    CVxRefPtr<CVxProjTimelineVideoFx> fx = stackedFx(0.0f, 2000000);
    SVxTimelineCallback* callback = timeline->timelineCallback();
    SVxEffectQueryInfo info;
    ASSERT_TRUE(callback->getItemInfo(idOf(fx), &info));
    EXPECT_EQ(info.instance.get(), fx->effectInstance());
    EXPECT_EQ(info.effectName, fx->getBuiltinEffectName());
    EXPECT_TRUE(info.descriptor);
    EXPECT_EQ(info.itemKind, 0);
    EXPECT_EQ(info.inPoint, 2000000);
    // The in point of 2 s plus the helper's length of 1 s.
    EXPECT_EQ(info.outPoint, 3000000);

    IVxEffectDescriptor* builtin = nullptr;
    fx->effectInstance()->descriptor()->getBuiltinDescriptor(&builtin);
    const CVxComPtr<IVxEffectDescriptor> descriptor(builtin);
    IVxEffectSettings* raw = nullptr;
    ASSERT_EQ(descriptor->CreateEffectSettings(&raw), VxResultSuccess);
    const CVxComPtr<IVxEffectSettings> settings(raw);
    EXPECT_TRUE(callback->applyItemSettings(idOf(fx), settings.get()));
    // Null settings are refused even though the id is valid.
    EXPECT_FALSE(callback->applyItemSettings(idOf(fx), nullptr));

    // Once removed the id names nothing, and the record keeps what it held.
    const std::int64_t id = idOf(fx);
    timeline->removeTimelineVideoFx(fx.get());
    EXPECT_FALSE(callback->getItemInfo(id, &info));
    EXPECT_FALSE(callback->applyItemSettings(id, settings.get()));
    EXPECT_TRUE(info.instance);
    EXPECT_TRUE(renderOrder().empty());
}

// The engine copies the media a timeline effect names, so such an effect stops it on its way in
// and out, and its item information lists the files.
TEST_F(ProjTimelineCallbackTest, EffectsThatNameFilesStopTheEngineAndListTheFiles)
{
    // The context adds an entry to released whenever the model asks it to let go of the engine's
    // timeline, so the size counts the stops. It is taken as a base because earlier steps may have
    // added some.
    const std::size_t stops = context.released.size();
    stackedFx(0.0f);
    EXPECT_EQ(context.released.size(), stops);
    CVxRefPtr<CVxProjTimelineVideoFx> alpha;
    ASSERT_TRUE(timeline->addBuiltinTimelineVideoFx(0, 1000000, "Set Alpha", &alpha));
    EXPECT_EQ(context.released.size(), stops + 1);
    SVxEffectQueryInfo info;
    ASSERT_TRUE(timeline->timelineCallback()->getItemInfo(idOf(alpha), &info));
    // hasFilePath is turned into a number here: one path is expected if the effect has one, none
    // otherwise.
    EXPECT_EQ(info.filePaths.size(), std::size_t(alpha->effectInstance()->hasFilePath()));
    timeline->removeTimelineVideoFx(alpha.get());
    EXPECT_EQ(context.released.size(), stops + 2);
}

TEST_F(ProjTimelineCallbackTest, GraphCompositorIsFoundByTime)
{
    ASSERT_TRUE(timeline->addGraphCompositor(1000000, 1000000, CVxString("<graph/>"), 3));
    SVxTimelineCallback* callback = timeline->timelineCallback();
    SVxGraphCompositorInfo info;
    EXPECT_FALSE(callback->getGraphCompositorAt(500000, &info));
    // The compositor starts at 1 s and lasts 1 s, so 2 s is its out point, which no longer belongs
    // to it.
    EXPECT_FALSE(callback->getGraphCompositorAt(2000000, &info));
    // A compositor does cover 1.5 s; the call fails for want of a record to fill.
    EXPECT_FALSE(callback->getGraphCompositorAt(1500000, nullptr));
    ASSERT_TRUE(callback->getGraphCompositorAt(1500000, &info));
    EXPECT_EQ(info.instance.get(), timeline->getFirstGraphCompositor()->effectInstance());
    EXPECT_TRUE(info.effectObject);
    EXPECT_EQ(info.parameter, 3);
    EXPECT_EQ(info.inPoint, 1000000);
    EXPECT_EQ(info.outPoint, 2000000);
    EXPECT_EQ(info.description, CVxString("<graph/>"));
}

TEST_F(ProjTimelineCallbackTest, CacheCellStartsEmpty)
{
    // Both start at 5, a value the call does not return, so the checks below prove that it writes
    // them even when the cell is empty.
    std::int64_t itemId = 5;
    std::int64_t time = 5;
    CVxRefPtr<CVxRefCountedObjBase> object;
    EXPECT_EQ(timeline->timelineCallback()->getCachedObject(&itemId, &time, &object), -1);
    EXPECT_EQ(itemId, -1);
    EXPECT_EQ(time, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(object);
    EXPECT_EQ(timeline->timelineCallback()->getCachedObject(nullptr, nullptr, nullptr), -1);
}

TEST_F(ProjTimelineCallbackTest, EngineCopyHasEveryTrackWithItsCallbacks)
{
    CVxRefPtr<CVxProjVideoTrack> upper;
    timeline->appendVideoTrack(&upper);
    // The upper track needs a clip of its own, because the clip check below reads the first entry
    // of its map.
    ASSERT_GE(upper->appendClipTrimmed(still(), 0, 1000000), 0);
    ASSERT_GE(audioTrack->appendClip(wav(1000)), 0);
    CVxEngineTimelineBuilder builder(
        SVxVideoResolution(), SVxRational { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), 0);
    timeline->buildEngineTimeline(&builder);

    ASSERT_EQ(builder.videoTracks().size(), 2u);
    EXPECT_EQ(builder.videoTracks()[0].callback, videoTrack->trackCallback());
    EXPECT_EQ(builder.videoTracks()[1].callback, upper->trackCallback());
    EXPECT_EQ(builder.videoTracks()[1].clips.begin()->second.clipCallback, upper->getClipByIndex(0)->clipCallback());
    // One audio track for each video track's clip sound, then the audio track.
    ASSERT_EQ(builder.audioTracks().size(), 3u);
    ASSERT_EQ(builder.audioTracks()[2].clips.size(), 1u);
    const SVxBuilderClip& sound = builder.audioTracks()[2].clips.begin()->second;
    EXPECT_EQ(sound.clipCallback, audioTrack->getClipByIndex(0)->clipCallback());
    EXPECT_EQ(sound.filePath, audioTrack->getClipByIndex(0)->getFilePath());
    EXPECT_EQ(builder.timelineCallback(), timeline->timelineCallback());
}

// An engine thread renders frames from the timeline's view while the GUI thread adds, moves,
// re-stacks and removes timeline video fx; the ThreadSanitizer run shows a read that misses the
// filter mutex.
TEST_F(ProjTimelineCallbackTest, EngineReadsWhileTheGuiThreadEditsFilters)
{
    CVxRefPtr<CVxProjTimelineVideoFx> kept = stackedFx(1.0f);
    SVxTimelineCallback* callback = timeline->timelineCallback();
    std::atomic<bool> done { false };
    std::thread engine([&] {
        std::size_t seen = 0;
        while (!done.load()) {
            std::vector<std::int64_t> ids;
            callback->collectRenderItems(&ids);
            for (std::int64_t id : ids) {
                SVxEffectQueryInfo info;
                // The main thread may remove an effect between the listing of its id and this
                // lookup, so a failed lookup is normal here and is passed over.
                if (callback->getItemInfo(id, &info))
                    seen += std::size_t(info.outPoint > info.inPoint);
            }
        }
        EXPECT_GT(seen + 1, 0u);
    });
    for (int i = 0; i < 100; ++i) {
        CVxRefPtr<CVxProjTimelineVideoFx> fx = stackedFx(float(i % 3), 100000 * i);
        // The kept effect runs through 0 to 4 and the new one through 0 to 2, so which of them is
        // on top changes between rounds: kept is above at i = 3 and below at i = 5.
        kept->setZValue(float(i % 5));
        kept->movePosition(i % 2 ? 1000 : -1000);
        fx->changeOutPoint(fx->getOutPoint() + 1000);
        timeline->removeTimelineVideoFx(fx.get());
    }
    done = true;
    // The thread's lambda refers to locals of this test, so it has to end before they go; done is
    // set first, or its loop would not stop.
    engine.join();
}

} // namespace
