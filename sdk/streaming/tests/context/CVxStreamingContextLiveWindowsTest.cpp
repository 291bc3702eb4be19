// Live windows as the context connects them: one container per widget, moved between timelines,
// found by id when engine threads deliver frames, and the frame synchroniser on its own thread.
#include "ContextTestFixture.h"

#include "CVxStreamingEngine.h"
#include "IVxVideoFrame.h"
#include "VxFrameTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test starts with a context and one small frame to deliver. No engine exists yet, so the
// first connection or an explicit request makes it.
class ContextLiveWindowsTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        makeContext();
        // The allocator is held only for the length of this set-up, while the frame stays in the
        // fixture for the whole test.
        const CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(0);
        frame = allocateFrame(allocator.get(), 11, 16, 16);
        ASSERT_NE(frame.get(), nullptr);
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has returned, so without this reset the frame
        // would outlive the base class's tear-down.
        frame.reset();
        ContextTest::TearDown();
    }
    // Delivers the frame as an engine thread does.
    void deliverFromEngineThread(std::uint32_t liveWindowId, std::int64_t streamTime)
    {
        // The thread is joined at once: the captured references stay valid, and the delivery is
        // over when the helper returns, so a test can read the journal without waiting.
        std::thread([&] {
            context->deliverVideoFrame(frame.get(), streamTime, std::int32_t(liveWindowId), nullptr);
        }).join();
    }
    std::vector<std::string> framesShown() const { return journal->lines({ "live window frame" }); }

    CVxComPtr<IVxVideoFrame> frame;
};

TEST_F(ContextLiveWindowsTest, AConnectedWindowShowsTheTimelinesCanvas)
{
    const CVxRefPtr<CVxProjTimeline> sdr = stillTimeline(1280, 720, 0);
    const CVxRefPtr<CVxProjTimeline> hdr = stillTimeline(1080, 1920, 1);
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(sdr.get(), widget(0)));
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(hdr.get(), widget(1)));
    // Nothing here asked for the engine or a seek; connecting a window is itself a first need that
    // makes it.
    ASSERT_NE(context->streamingEngine(), nullptr);

    CRecordingLiveWindow* first = liveWindows->containerOf(widget(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mode(), IVxLiveWindowContainer::VxLiveWindowTimeline);
    EXPECT_EQ(first->connectedTimeline, sdr.get());
    EXPECT_FALSE(first->hdrMode);
    // Canonical bounds have their origin at the centre of the canvas and y pointing up, so
    // 1280x720 gives half extents of 640 and 360, with top positive and bottom negative.
    EXPECT_FLOAT_EQ(first->canonicalBounds.left, -640);
    EXPECT_FLOAT_EQ(first->canonicalBounds.top, 360);
    EXPECT_FLOAT_EQ(first->canonicalBounds.right, 640);
    EXPECT_FLOAT_EQ(first->canonicalBounds.bottom, -360);
    EXPECT_EQ(context->findTimelineInfo(sdr.get())->liveWindow, first);

    CRecordingLiveWindow* second = liveWindows->containerOf(widget(1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->hdrMode);
    // The same rule on a portrait canvas: 1080 / 2 = 540 to the left and 1920 / 2 = 960 up.
    EXPECT_FLOAT_EQ(second->canonicalBounds.left, -540);
    EXPECT_FLOAT_EQ(second->canonicalBounds.top, 960);
    // Frames are delivered by window id, so two windows sharing one would receive each other's
    // pictures.
    EXPECT_NE(first->id(), second->id());
}

TEST_F(ContextLiveWindowsTest, ConnectingAgainKeepsTheContainerAndAWidgetMovesBetweenTimelines)
{
    const CVxRefPtr<CVxProjTimeline> first = stillTimeline();
    const CVxRefPtr<CVxProjTimeline> second = stillTimeline();
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(first.get(), widget(0)));
    CRecordingLiveWindow* container = liveWindows->containerOf(widget(0));
    // The id is copied now because the container is destroyed when the widget moves on, and the
    // journal names destroyed windows by id.
    const std::uint32_t firstId = container->id();
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(first.get(), widget(0)));
    EXPECT_EQ(context->findTimelineInfo(first.get())->liveWindow, container);
    EXPECT_THAT(journal->lines({ "live window destroyed" }), IsEmpty());

    // The widget now serves the second timeline; the first has no window left.
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(second.get(), widget(0)));
    EXPECT_EQ(context->findTimelineInfo(first.get())->liveWindow, nullptr);
    // Looked up afresh: the move made a new container for the same widget, and the earlier pointer
    // must not be followed any more.
    CRecordingLiveWindow* moved = liveWindows->containerOf(widget(0));
    EXPECT_EQ(context->findTimelineInfo(second.get())->liveWindow, moved);
    EXPECT_EQ(moved->connectedTimeline, second.get());
    EXPECT_THAT(
        journal->lines({ "live window destroyed" }), ElementsAre("live window destroyed " + std::to_string(firstId)));

    // Another widget for the second timeline replaces the first widget's container.
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(second.get(), widget(1)));
    EXPECT_EQ(context->findTimelineInfo(second.get())->liveWindow, liveWindows->containerOf(widget(1)));
    // The journal accumulates over the test: one entry from the move between timelines, a second
    // from this change of widget, and a third from the detachment below.
    EXPECT_EQ(journal->lines({ "live window destroyed" }).size(), 2u);

    // A null widget detaches; an unregistered timeline connects nothing.
    EXPECT_TRUE(context->attachLiveWindow(second.get(), nullptr));
    EXPECT_EQ(context->findTimelineInfo(second.get())->liveWindow, nullptr);
    EXPECT_EQ(journal->lines({ "live window destroyed" }).size(), 3u);
    EXPECT_FALSE(context->attachLiveWindow(nullptr, widget(2)));
}

TEST_F(ContextLiveWindowsTest, FramesReachTheWindowOfTheirIdUntilItIsDetached)
{
    const CVxRefPtr<CVxProjTimeline> timeline = stillTimeline();
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(timeline.get(), widget(0)));
    const std::uint32_t id = liveWindows->containerOf(widget(0))->id();

    deliverFromEngineThread(id, 40000);
    deliverFromEngineThread(id + 1000, 80000); // no window of that id
    // Exactly one line may appear, which also proves that the frame for the unknown id was dropped
    // without reaching this window.
    EXPECT_THAT(framesShown(), ElementsAre("live window frame " + std::to_string(id) + " 40000 owned"));
    // Delivery marks the frame itself with the context as its owner.
    EXPECT_EQ(frame->GetProperty("lw-owner").toPointer(), context);

    // The widget goes: its container is cleared and destroyed, later frames are dropped.
    CRecordingLiveWindow* container = liveWindows->containerOf(widget(0));
    // Read before the disconnection, since the container is gone afterwards and this pointer with
    // it.
    EXPECT_EQ(container->clearedFrames, 0);
    context->disconnectLiveWindow(widget(0));
    EXPECT_EQ(context->findTimelineInfo(timeline.get())->liveWindow, nullptr);
    deliverFromEngineThread(id, 120000);
    // Still the single line from the first delivery at 40000; the one at 120000 added nothing.
    EXPECT_EQ(framesShown().size(), 1u);
    context->disconnectLiveWindow(widget(0)); // unknown by now: ignored
    context->disconnectLiveWindow(nullptr);
}

TEST_F(ContextLiveWindowsTest, TheFrameSynchronizerRunsOnTheLiveWindowHandlerThread)
{
    ASSERT_TRUE(context->EnsureStreamingEngine());
    ASSERT_NE(context->getFrameSynchronizer(), nullptr);
    // Start-up happens on another thread after the engine is made, so the test has to wait for its
    // journal entry.
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "synchronizer start-up" }).empty(); }));
    const auto entries = journal->entries();
    // The search stops at the synchroniser's first entry, so the checks below also require
    // start-up to come before anything else it logs.
    const auto startUp = std::find_if(entries.begin(), entries.end(),
        [](const SEngineJournalEntry& entry) { return entry.component == "synchronizer"; });
    ASSERT_NE(startUp, entries.end());
    EXPECT_EQ(startUp->what, "start-up, gpu here");
    EXPECT_EQ(startUp->thread, "live window handler");
    // The engine handed its parameters over.
    EXPECT_EQ(context->streamingEngine()->takeSynchronizerContextParams(), nullptr);

    CVxStreamingContext::destroyInstance();
    context = nullptr;
    // Read without waiting: the synchroniser must have ended on its thread by the time
    // destroyInstance returns.
    const auto after = journal->entries();
    const auto end = std::find_if(after.begin(), after.end(),
        [](const SEngineJournalEntry& entry) { return entry.component == "synchronizer" && entry.what == "end"; });
    ASSERT_NE(end, after.end());
    EXPECT_EQ(end->thread, "live window handler");
}

TEST_F(ContextLiveWindowsTest, WithoutAFactoryNoWindowConnectsAndNoSynchronizerIsMade)
{
    // As before the live windows' library has started.
    VxInstallLiveWindowFactory(nullptr);
    // The factory is taken away while no engine exists yet, so both the window and the
    // synchroniser are asked for without one.
    const CVxRefPtr<CVxProjTimeline> timeline = stillTimeline();
    // The refused connection still makes the engine, which the last check relies on.
    EXPECT_FALSE(context->connectTimelineWithLiveWindow(timeline.get(), widget(0)));
    EXPECT_EQ(context->findTimelineInfo(timeline.get())->liveWindow, nullptr);
    EXPECT_EQ(context->getFrameSynchronizer(), nullptr);
    // The parameters stay with the engine, which releases them.
    EXPECT_NE(context->streamingEngine()->takeSynchronizerContextParams(), nullptr);
}

} // namespace
