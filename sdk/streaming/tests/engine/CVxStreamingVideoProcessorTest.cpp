// The engine's video processor on llvmpipe, with the test in the video source's place: render
// requests and source frames in, output frames at the engine callback and the grabber, video credits
// back to the source on every path, nested timelines, stops, effect contexts released on the
// processor's thread and the preloading of a playback's effects.
#include "../encoding/WriterTesting.h"
#include "VideoProcessorTesting.h"

#include "CTestEffectDescriptor.h"
#include "CVxBaseEffectContext.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxStreamingStopListener.h"
#include "CVxThread.h"
#include "IVxVideoEffectPreloader.h"
#include "VxBuiltinEffects.h"
#include "VxStreamingComponentEvents.h"
#include "VxStreamingRequestFlags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

using ::testing::ElementsAre;

// An event type that nothing handles, which the recording source writes down like any other.
constexpr int kMarkerEvent = 60000;

// Notes the thread of each cleanup call.
class CThreadNotingContext : public CVxBaseEffectContext {
public:
    CThreadNotingContext()
        : CVxBaseEffectContext(nullptr)
    {
    }

    // The copy is taken under the lock because the test polls it from its own thread while the
    // processor's thread may still be appending.
    std::vector<std::string> calls() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

protected:
    // The two texts matter to the test, which compares each whole line, thread name included:
    // "cleanup on Video Processor Thread".
    void OnCleanup(void*, void*, void*) override { note("cleanup"); }
    void OnReleaseCachedResources(void*, void*, void*) override { note("release cached"); }

private:
    void note(const std::string& call)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The name is that of the thread making the call, so a cleanup run on the test's thread
        // would leave a different line and fail the comparison.
        m_calls.push_back(call + " on " + CVxThread::currentThread()->objectName().toStdString());
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Stops are counted on the thread that announces them. The test reads both fields once the
// engine's stop has returned.
class CStopCounter : public CVxStreamingStopListener {
public:
    void onStreamingStopped() override
    {
        // Written before the count goes up, so whoever sees the new count also sees the thread
        // name that belongs to it; the string itself has no lock.
        thread = CVxThread::currentThread()->objectName().toStdString();
        ++stops;
    }

    std::atomic<int> stops { 0 };
    std::string thread;
};

// A CAF-drawing effect: it counts its preparations and answers each frame preload with a fixed
// number of bytes. The processor's thread calls it; the test reads once the playback has started.
class CPreloadingEffect : public CVxBaseGPUVideoEffect, public IVxVideoEffectPreloader {
public:
    explicit CPreloadingEffect(std::int64_t bytesPerPreload)
        : m_bytesPerPreload(bytesPerPreload)
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        // Only the preloader interface is added here; other interfaces are left to the base.
        // Without this branch a query for the preloader would go to the base, which does not have
        // this class's implementation to hand out.
        if (VxIsEqualIID(iid, IID_IVxVideoEffectPreloader))
            return VxGetInterface(static_cast<IVxVideoEffectPreloader*>(this), out);
        return CVxBaseGPUVideoEffect::nonDelegatingQueryInterface(iid, out);
    }

    void SetCafCacheBudget(std::uint64_t bytes, std::int32_t flags) override
    {
        // Budget and flags go into one string, such as "734003200 0", so a single comparison
        // covers both values and the number of calls.
        budgets.push_back(std::to_string(bytes) + " " + std::to_string(flags));
    }
    std::int64_t PreloadFrames(std::int64_t, std::int64_t, bool stop) override
    {
        // The stop flag is kept for each call in order, so the position of the first true tells
        // how many uses were allowed to load frames.
        stops.push_back(stop);
        return m_bytesPerPreload;
    }

    std::vector<std::string> budgets;
    std::vector<bool> stops;
    int prepares = 0;
    int contextsInitialised = 0;

protected:
    // Nothing is drawn: the preload test looks only at what happens before frames are rendered.
    VxResult RenderEffect(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t) override
    {
        return VxResultSuccess;
    }
    // Counts per effect object, not per use: thirty clips items sharing the cached effect still
    // expect one preparation, while the contexts below are counted once for each use.
    void PrepareResources() override { ++prepares; }
    void InitEffectContext(IVxEffectContext*, IVxEffectSettings*, void*, bool) override { ++contextsInitialised; }

private:
    const std::int64_t m_bytesPerPreload;
};

// Most tests here end by counting credits. A main or grab request gives one back whether it
// renders, is dropped or is stopped while waiting; a source frame gives one back only when it is
// dropped carrying 0x4. The count is read after flushSource, since credits arrive at the source as
// events.
class CVxStreamingVideoProcessorTest : public VideoProcessorTest {
protected:
    // Every credit the processor returns for what was posted to it before the call has reached the
    // source once the marker has: a synchronous request that reclaims nothing lets the processor
    // handle what it was sent first.
    void flushSource()
    {
        engine->reclaimComponent(engine->videoProcessor(), 0, false);
        const auto markers = [&] { return journal->lines({ "video source " + std::to_string(kMarkerEvent) }).size(); };
        // Counted before posting, so a marker left by an earlier flush is not taken for the new
        // one.
        const std::size_t before = markers();
        CVxObject::postEvent(engine->videoSource(), new CVxEvent(kMarkerEvent));
        ASSERT_TRUE(pumpUntil([&] { return markers() > before; }));
    }
    // The grabber also gets the output.
    void requestAndFeed(std::int64_t number, std::int64_t time, IVxVideoFrame* frame)
    {
        submit(mainRequest(number, time, VxOperationGrabOutput));
        feed(frame, number, time);
    }
    // A frame grab whose output goes to the grabber alone.
    std::unique_ptr<SVxStreamingOperation> grabRequest(std::int64_t number, std::int64_t time) const
    {
        // The immediate flag and the grab field go together here: the field is what marks the
        // request as a grab, and it is set before the request is handed over.
        std::unique_ptr<SVxStreamingOperation> request = mainRequest(number, time, VxOperationImmediate);
        request->grab = true;
        return request;
    }
};

TEST_F(CVxStreamingVideoProcessorTest, ASourceFrameIsPlacedRenderedAndHandedToTheCallbackAndTheGrabber)
{
    makeProcessorEngine();
    startSeeking(oneClip());
    // A patterned picture rather than a solid colour, so that a flip or a shift would show in the
    // bytes. It has the size of the output, so no scaling blurs the comparison.
    const CVxComPtr<IVxVideoFrame> picture = MakeTestPictureFrame(64, 48, 3);
    requestAndFeed(1, 0, picture.get());

    ASSERT_TRUE(grabber.waitForGrabs(1));
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_THAT(deliveries(), ElementsAre("deliverVideoFrame 0 1"));
    const SGrabbedFrame grabbed = grabber.grabs()[0];
    EXPECT_EQ(grabbed.thread, "Video Processor Thread");
    EXPECT_EQ(grabbed.time, 0);
    ASSERT_EQ(grabbed.pixelFormat, VxPixelFormatRGBA);
    ASSERT_EQ(grabbed.width, 64);
    // Format and size are asserted, not just expected, because the loop below indexes the grabbed
    // bytes by the length of the expected ones.
    ASSERT_EQ(grabbed.height, 48);
    // Upright and unchanged on its way to the GPU and back.
    const std::vector<std::uint8_t> expected = TestPictureBytes(64, 48, 3);
    // The largest difference over the 64 * 48 * 4 = 12288 bytes is checked once, instead of one
    // expectation per byte. One step per channel is allowed for rounding.
    int worst = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::abs(int(grabbed.rgba[i]) - int(expected[i])));
    EXPECT_LE(worst, 1);
    flushSource();
    EXPECT_EQ(creditsReturned(), 1);
}

TEST_F(CVxStreamingVideoProcessorTest, ATransitionWaitsForTheFramesOfBothClipsAndMixesThem)
{
    makeProcessorEngine();
    startSeeking(fadeCut());
    submit(mainRequest(1, 2 * kSecond, VxOperationGrabOutput));
    // In either order.
    feed(solidFrame(64, 48, kBlue).get(), 1, 2 * kSecond, 1);
    // This second frame completes the graph. At two seconds the fade is half done, so red and blue
    // at full strength give about 128 each.
    feed(solidFrame(64, 48, kRed).get(), 1, 2 * kSecond, 0);

    ASSERT_TRUE(grabber.waitForGrabs(1));
    // Half way through the fade.
    expectSolid(grabber.grabs()[0], { 128, 0, 128, 255 }, 2);
    flushSource();
    // Two source frames went in but only one request, so one credit comes back.
    EXPECT_EQ(creditsReturned(), 1);
    // The first number is the stream time in microseconds: two seconds read 2000000.
    EXPECT_THAT(deliveries(), ElementsAre("deliverVideoFrame 2000000 1"));
}

TEST_F(CVxStreamingVideoProcessorTest, TheGrabberGetsFramesInItsPixelFormatOrNone)
{
    // The text to look for in the log is null where the format is accepted.
    struct SCase {
        std::int32_t pixelFormat;
        bool expectFrame;
        const char* logged;
    };
    const SCase cases[] = {
        { VxPixelFormatRGBA, true, nullptr },
        { VxPixelFormatYUV420P, true, nullptr },
        { VxPixelFormatTextureRGBA8, false, "The requested pixel format is invalid!" },
    };
    makeProcessorEngine();
    startSeeking(oneClip());
    std::int64_t number = 0;
    for (const SCase& c : cases) {
        CRecordingGrabber asking(c.pixelFormat);
        engine->setImageGrabberCallback(&asking);
        requestAndFeed(++number, 0, solidFrame(64, 48, kGreen).get());
        // A refused format still calls the grabber, with no frame, so this wait ends in all three
        // cases.
        ASSERT_TRUE(asking.waitForGrabs(1)) << c.pixelFormat;
        // The fixture's grabber goes back before the local one leaves scope at the end of the
        // round; otherwise the engine would keep a pointer to a dead object.
        engine->setImageGrabberCallback(&grabber);
        const SGrabbedFrame grabbed = asking.grabs()[0];
        ASSERT_EQ(grabbed.hasFrame, c.expectFrame) << c.pixelFormat;
        if (c.expectFrame) {
            EXPECT_EQ(grabbed.pixelFormat, c.pixelFormat);
        }
        if (c.pixelFormat == VxPixelFormatRGBA) {
            expectSolid(grabbed, kGreen, 1);
        }
        if (c.logged) {
            EXPECT_TRUE(logged(c.logged));
        }
    }
}

TEST_F(CVxStreamingVideoProcessorTest, AStopWhileAGraphWaitsGivesItsCreditBackAndDropsLaterFrames)
{
    makeProcessorEngine();
    startSeeking(oneClip());
    submit(mainRequest(1, 0, VxOperationGrabOutput));
    // The request is still waiting for its source frame, so the stop itself has to return its
    // credit.
    engine->stop(0);
    // Stopped: a frame is dropped, and one that carries a credit gives it back.
    feed(solidFrame(64, 48, kRed).get(), 1, 0);
    feed(solidFrame(64, 48, kRed).get(), 1, 0, 0, 0, 0x4);
    flushSource();
    // One credit is from the stopped graph and one from the frame carrying 0x4; the plain frame
    // before it adds none.
    EXPECT_EQ(creditsReturned(), 2);
    EXPECT_TRUE(grabber.grabs().empty());
    EXPECT_TRUE(deliveries().empty());
}

TEST_F(CVxStreamingVideoProcessorTest, RequestsBeforeAnOperationBeginsAreDroppedWithTheirCredits)
{
    makeProcessorEngine();
    registerBuilt(kTimeline, oneClip());
    // Straight to the processor, as the engine drops them itself while stopped.
    CVxObject::postEvent(engine->videoProcessor(), new CVxVideoProcessorStreamingOperationEvent(grabRequest(1, 0)));
    // No seek or playback has started, so both requests are dropped. They differ in the answer:
    // the grab still reaches the grabber, with an empty frame, while this one only gives its
    // credit back.
    CVxObject::postEvent(engine->videoProcessor(), new CVxVideoProcessorStreamingOperationEvent(mainRequest(2, 0)));
    ASSERT_TRUE(grabber.waitForGrabs(1));
    EXPECT_FALSE(grabber.grabs()[0].hasFrame);
    flushSource();
    EXPECT_EQ(creditsReturned(), 2);
}

TEST_F(CVxStreamingVideoProcessorTest, AGrabWhereNoClipIsShownGetsATransparentBlackFrame)
{
    makeProcessorEngine();
    startSeeking(oneClip());
    // No source frame is fed: with no clip at five seconds the graph has nothing to wait for and
    // the grab completes by itself.
    submit(grabRequest(1, 5 * kSecond));
    ASSERT_TRUE(grabber.waitForGrabs(1));
    const SGrabbedFrame grabbed = grabber.grabs()[0];
    EXPECT_EQ(grabbed.time, 5 * kSecond);
    EXPECT_EQ(grabbed.width, 64);
    expectSolid(grabbed, kClear, 0);
    flushSource();
    EXPECT_EQ(creditsReturned(), 1);
    // A grab's output goes to the grabber alone.
    EXPECT_TRUE(deliveries().empty());
}

TEST_F(CVxStreamingVideoProcessorTest, AFrameForAnOutputFrameWithoutAGraphIsLoggedAndDropped)
{
    makeProcessorEngine();
    startSeeking(oneClip());
    // No request was made for number 7, so the processor finds no graph to give the frame to.
    feed(solidFrame(64, 48, kRed).get(), 7, 0);
    // A later frame still renders, so the stray one was handled before it.
    requestAndFeed(8, 0, solidFrame(64, 48, kRed).get());
    ASSERT_TRUE(grabber.waitForGrabs(1));
    EXPECT_TRUE(logged("Couldn't find streaming video graph for streaming number=7"));
    flushSource();
    // The credit belongs to request 8. The stray frame carried no 0x4 and returns nothing.
    EXPECT_EQ(creditsReturned(), 1);
}

TEST_F(CVxStreamingVideoProcessorTest, AnOutputFrameThatRendersEndsTheOlderOnesWithTheirCredits)
{
    makeProcessorEngine();
    startSeeking(fadeCut());
    // The first output frame gets only one of its two frames; the second gets both.
    submit(mainRequest(1, 2 * kSecond));
    feed(solidFrame(64, 48, kRed).get(), 1, 2 * kSecond, 0);
    // At time zero only the first clip shows, so one frame is enough and this request overtakes
    // the one still waiting for blue.
    submit(mainRequest(2, 0));
    feed(solidFrame(64, 48, kRed).get(), 2, 0, 0);
    ASSERT_TRUE(waitForDeliveries(1));
    // The first one's last frame comes too late: its graph is gone.
    feed(solidFrame(64, 48, kBlue).get(), 1, 2 * kSecond, 1);
    flushSource();
    ASSERT_TRUE(pumpUntil([&] { return logged("Couldn't find streaming video graph for streaming number=1"); }));
    EXPECT_THAT(deliveries(), ElementsAre("deliverVideoFrame 0 1"));
    // Request 1 returns its credit when request 2 ends it, and request 2 returns its own. The late
    // blue frame adds no third.
    EXPECT_EQ(creditsReturned(), 2);
}

TEST_F(CVxStreamingVideoProcessorTest, ANestedTimelinesGraphFeedsItsParentsNode)
{
    struct SCase {
        const char* name;
        // The graph the link names; none was built under 5.
        std::int64_t attachedGraphId;
        SRgba expected;
    };
    const SCase cases[] = {
        { "attached", 1, kGreen },
        { "missing", 5, kClear },
    };
    makeProcessorEngine();
    CVxEngineTimelineBuilder child = oneClip();
    // The child is registered under 2, the id that the parent's clip refers to and that the lookup
    // in the loop uses.
    registerBuilt(2, child);
    CVxEngineTimelineBuilder parent(resolution64, { 25, 1 }, 0, 44100, 2, nullptr, 0);
    ASSERT_TRUE(parent.addTimelineClipToVideoTrack(
        parent.addVideoTrack(nullptr), 2, 0, 4 * kSecond, 0, 4 * kSecond, false, &clips[1], 0));
    startSeeking(parent);
    std::int64_t number = 0;
    for (const SCase& c : cases) {
        ++number;
        submit(mainRequest(number, kSecond, VxOperationGrabOutput));
        const CVxRefPtr<CVxEngineTimeline> childTimeline = engine->timelineById(2);
        // The 1 after the number is the id of the child's graph. The link below and the fed frame
        // name it too; the parent's graph is 0.
        submit(CreateRenderRequest(childTimeline, false, number, 1, kSecond, kWindow, resolution64, false, 0, 1.0f));
        // The link comes before the frame. With id 1 the child's green output fills the parent's
        // node; with id 5 there is no such graph, and the parent renders transparent black instead
        // of waiting.
        engine->addChildRenderRequest(number, 0, c.attachedGraphId, 0);
        feed(solidFrame(64, 48, kGreen).get(), number, kSecond, 0, 1);
        ASSERT_TRUE(grabber.waitForGrabs(std::size_t(number))) << c.name;
        SCOPED_TRACE(c.name);
        expectSolid(grabber.grabs().back(), c.expected, 1);
    }
    flushSource();
    // One credit for each of the two rounds, although each sent two requests: those for the child
    // graph return none of their own.
    EXPECT_EQ(creditsReturned(), 2);
}

TEST_F(CVxStreamingVideoProcessorTest, EffectContextsAreCleanedUpOnTheProcessorsThread)
{
    makeProcessorEngine();
    CVxComPtr<CThreadNotingContext> context(new CThreadNotingContext);
    engine->releaseEffectContext(context.get());
    // A smart pointer made from a raw one takes over a reference instead of adding its own. The
    // event therefore needs this extra one, or it and the test would both release the same
    // reference.
    context->AddRef();
    CVxObject::postEvent(engine->videoProcessor(),
        new CVxVideoProcessorCleanupEffectContextEvent(
            CVxVideoProcessorCleanupEffectContextEvent::ClearCache, CVxComPtr<IVxEffectContext>(context.get())));
    ASSERT_TRUE(pumpUntil([&] { return context->calls().size() == 2; }));
    EXPECT_THAT(
        context->calls(), ElementsAre("cleanup on Video Processor Thread", "release cached on Video Processor Thread"));
}

TEST_F(CVxStreamingVideoProcessorTest, AStopTellsEveryRegisteredObjectOnceAndLetsItGo)
{
    makeProcessorEngine();
    const CVxRefPtr<CStopCounter> counter(new CStopCounter);
    engine->registerStreamingObject(counter.get());
    startSeeking(oneClip());
    engine->stop(0);
    // No pumping is needed: the stop returns only after the processor's thread has told the
    // registered objects.
    EXPECT_EQ(counter->stops.load(), 1);
    EXPECT_EQ(counter->thread, "Video Processor Thread");
    // Only the test's own reference is left, so the processor has dropped the object along with
    // the notification.
    EXPECT_TRUE(counter->hasOneHolder());
    // A second stop finds nothing to tell.
    seek();
    engine->stop(0);
    EXPECT_EQ(counter->stops.load(), 1);
}

TEST_F(CVxStreamingVideoProcessorTest, TheEndOfTheSourceReachesTheOutputAfterTheFramesBeforeIt)
{
    makeProcessorEngine();
    registerBuilt(kTimeline, oneClip());
    ASSERT_TRUE(
        engine->playbackTimeline(kTimeline, 0, 4 * kSecond, kWindow, resolution64, 0, nullptr, VxPlaybackNoAudio));
    // The frame is requested only after the output has started, so that its line in the journal
    // belongs to this playback.
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "output start" }).empty(); }));
    submit(mainRequest(1, 0));
    feed(solidFrame(64, 48, kRed).get(), 1, 0);
    // Sent straight after the frame without waiting for it to render, so the order checked below
    // is kept by the engine and not by the test.
    engine->onSourceEndOfStream();
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "output end video" }).empty(); }));
    EXPECT_THAT(
        journal->lines({ "output video", "output end video" }), ElementsAre("output video 0", "output end video"));
}

// The use of each case: what a frame preload holds, the budget from the environment (none: unset)
// and whether the playback asks for CAF preloading.
struct SPreloadCase {
    const char* name;
    std::size_t uses;
    std::int64_t bytesPerPreload;
    // Text as the environment holds it, in bytes; null leaves the variable unset and the default
    // of 700 MiB applies.
    const char* environmentBudget;
    bool cafPreloading;
    std::uint64_t expectedBudget;
    // The first use whose preload carries the stop flag; none: uses.
    std::size_t firstStop;
};

class PreloadTest : public CVxStreamingVideoProcessorTest, public ::testing::WithParamInterface<SPreloadCase> {
protected:
    // The variable belongs to the whole process, so it is removed after every case; otherwise a
    // budget of 1048577 would reach the tests that run next.
    void TearDown() override
    {
        CVxStreamingVideoProcessorTest::TearDown();
        unsetenv("VX_MAX_CAF_CACHE_MEMORY_SIZE");
    }

    // The processor's "storyboard" is the test's; the other effects are the built-in ones.
    CVxComPtr<IVxVideoEffect> makeEffect(const CVxByteArray& name, IVxVideoEffectResourceManager* manager)
    {
        if (name != CVxByteArray("storyboard")) {
            IVxVideoEffect* made = nullptr;
            CreateBuiltinVideoEffect(name.constData(), manager, 0, &made);
            return CVxComPtr<IVxVideoEffect>(made);
        }
        // The raw pointer lets the test read the counters later. It owns nothing: the reference
        // goes to the caller through the returned pointer.
        storyboard = new CPreloadingEffect(GetParam().bytesPerPreload);
        storyboard->InitEffect(descriptor.get(), manager, 0);
        return CVxComPtr<IVxVideoEffect>(storyboard->videoEffect());
    }
    static STestEffectShape storyboardShape()
    {
        STestEffectShape shape;
        shape.flags = VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext;
        shape.hasContexts = true;
        return shape;
    }

    const CVxComPtr<CTestEffectDescriptor> descriptor = CTestEffectDescriptor::create("storyboard", storyboardShape());
    // Lives in the processor's effect cache.
    CPreloadingEffect* storyboard = nullptr;
    // The timeline is built with this object's address, so it is a member, which still exists
    // while TearDown runs.
    CFakeItemCallback items;
};

constexpr std::int64_t kMiB = 1048576;

// 734003200 is 700 * kMiB. Eight uses all lead, while thirty and sixty expect a third of them to.
// At 100 MiB each, seven preloads reach 700 MiB, so the eighth carries the stop. With 1048577 the
// first preload leaves one byte free, the second goes past it and the third is stopped. A budget
// of exactly one MiB is refused and the default stays.
const SPreloadCase kPreloadCases[] = {
    { "eight uses all lead", 8, 0, nullptr, true, 734003200, 8 },
    { "thirty uses lead with ten", 30, 0, nullptr, true, 734003200, 10 },
    { "sixty uses lead with twenty", 60, 0, nullptr, true, 734003200, 20 },
    { "the budget fills first", 8, 100 * kMiB, nullptr, true, 734003200, 7 },
    { "a budget of one MiB is too small", 8, kMiB, "1048576", true, 734003200, 8 },
    { "a budget above one MiB is taken", 8, kMiB, "1048577", true, 1048577, 2 },
    { "without CAF preloading", 8, kMiB, "1048577", false, 0, 0 },
};

INSTANTIATE_TEST_SUITE_P(
    Cases, PreloadTest, ::testing::ValuesIn(kPreloadCases), [](const ::testing::TestParamInfo<SPreloadCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "eight uses
        // all lead" becomes "eight_uses_all_lead".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_P(PreloadTest, EachEffectIsPreparedAndTheLeadingUsesLoadTheirFramesWithinTheBudget)
{
    const SPreloadCase& c = GetParam();
    if (c.environmentBudget)
        setenv("VX_MAX_CAF_CACHE_MEMORY_SIZE", c.environmentBudget, 1);
    makeProcessorEngine(0,
        [this](const CVxByteArray& name, IVxVideoEffectResourceManager* manager) { return makeEffect(name, manager); });
    for (std::size_t i = 0; i < c.uses; ++i) {
        SFakeItem item;
        item.id = std::int64_t(i + 1);
        item.name = CVxByteArray("storyboard");
        item.descriptor = descriptor;
        IVxEffectContext* context = nullptr;
        // Every use gets a context of its own, whose reference the item takes over below. That is
        // why the initialised contexts are expected to equal the uses although the effect is
        // shared.
        ASSERT_EQ(descriptor->CreateEffectContext(false, &context), VxResultSuccess);
        item.context.reset(context);
        items.items.push_back(item);
    }
    registerBuilt(kTimeline, oneClip(&items));
    // 0x80 asks for CAF preloading. Without it the budget is set to 0 and no frame preload is
    // made.
    const std::int32_t flags = VxPlaybackNoAudio | (c.cafPreloading ? 0x80 : 0);
    ASSERT_TRUE(engine->playbackTimeline(kTimeline, 0, 4 * kSecond, kWindow, resolution64, 1, nullptr, flags));
    // The effect's counters have no lock and are written on the processor's thread, so they are
    // read only after the preloading is reported complete.
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<std::string> calls = callback.calls();
        return std::find(calls.begin(), calls.end(), "onPlaybackPreloadingCompleted 1") != calls.end();
    }));

    ASSERT_NE(storyboard, nullptr);
    EXPECT_EQ(storyboard->prepares, 1);
    EXPECT_EQ(storyboard->contextsInitialised, int(c.uses));
    EXPECT_THAT(storyboard->budgets, ElementsAre(std::to_string(c.expectedBudget) + " 0"));
    std::vector<bool> expectedStops;
    if (c.cafPreloading) {
        // Uses past the limit are still called, with the stop flag set, so there is one entry per
        // use: thirty uses give ten false and then twenty true.
        for (std::size_t k = 0; k < c.uses; ++k)
            expectedStops.push_back(k >= c.firstStop);
    }
    EXPECT_EQ(storyboard->stops, expectedStops);
}

} // namespace
