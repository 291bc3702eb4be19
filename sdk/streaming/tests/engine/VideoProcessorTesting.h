#pragma once

// Test-only: the engine's own video processor inside an engine of recording components. The test
// plays the video source's part: it hands the processor render requests and source frames through
// the engine, and reads what comes out at the engine callback, the frame grabber and the journal.

#include "../sources/VideoSourceTesting.h"
#include "CVxVideoEffectCache.h"
#include "IVxStreamingVideoFrameGrabberCallback.h"
#include "SVxStreamingOperation.h"
#include "VxPixelFormat.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

using SRgba = std::array<int, 4>;

inline constexpr SRgba kRed = { 255, 0, 0, 255 };
inline constexpr SRgba kBlue = { 0, 0, 255, 255 };
inline constexpr SRgba kGreen = { 0, 255, 0, 255 };
inline constexpr SRgba kClear = { 0, 0, 0, 0 };

// The recording components around the engine's own video processor, whose effects come from the
// maker (the built-in registries without one).
class CProcessorFactory : public CRecordingFactory {
public:
    CProcessorFactory(std::shared_ptr<CEngineJournal> journal, VxVideoEffectMaker makeEffect);

    std::unique_ptr<IVxEngineVideoProcessor> createVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;

private:
    VxVideoEffectMaker m_makeEffect;
};

// A frame as the grabber received it: RGBA frames keep their pixels, rows from the top.
struct SGrabbedFrame {
    bool hasFrame = false;
    std::int32_t pixelFormat = -1;
    int width = 0;
    int height = 0;
    std::int64_t time = 0;
    std::string thread;
    std::vector<std::uint8_t> rgba;

    SRgba pixel(int x, int y) const;
};

// Asks for frames in one pixel format and keeps what it gets. The processor's thread writes, the
// test reads.
class CRecordingGrabber : public IVxStreamingVideoFrameGrabberCallback {
public:
    explicit CRecordingGrabber(std::int32_t pixelFormat = VxPixelFormatRGBA);

    int getRequiredPixelFormat() override { return m_pixelFormat; }
    void onVideoFrameGrabbed(IVxVideoFrame* frame, std::int64_t time) override;

    std::vector<SGrabbedFrame> grabs() const;
    // Waits, bounded, until count frames came; false when they never did.
    bool waitForGrabs(std::size_t count) const;

private:
    const std::int32_t m_pixelFormat;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<SGrabbedFrame> m_grabs;
};

class VideoProcessorTest : public VideoSourceTest {
protected:
    static constexpr std::int32_t kTimeline = 1;

    void TearDown() override;

    // The engine, with the grabber set.
    void makeProcessorEngine(std::uint32_t flags = 0, VxVideoEffectMaker makeEffect = {});
    // Registers the timeline under kTimeline and seeks it, so that the processor runs and its output
    // frames go to the engine callback.
    void startSeeking(const CVxEngineTimelineBuilder& builder);
    // Seeks kTimeline again once the engine has stopped.
    void seek();
    // The main render request of output frame number at the time, at the timeline's resolution.
    std::unique_ptr<SVxStreamingOperation> mainRequest(
        std::int64_t number, std::int64_t time, std::int32_t flags = 0, std::int32_t timelineId = kTimeline) const;
    void submit(std::unique_ptr<SVxStreamingOperation> request);
    // The source frame of the clip (its place among those shown) for the graph of output frame number.
    void feed(IVxVideoFrame* frame, std::int64_t number, std::int64_t time, std::int32_t clipIndex = 0,
        std::int32_t graphId = 0, std::uint32_t descFlags = 0);

    // How many video credits came back to the source.
    int creditsReturned() const;
    bool waitForCredits(int count);
    // The engine callback's frame deliveries, as "deliverVideoFrame <time> <window>".
    std::vector<std::string> deliveries() const;
    bool waitForDeliveries(std::size_t count);

    // A 64 x 48 timeline of one track that shows the image clip over [0, 4 s).
    CVxEngineTimelineBuilder oneClip(SVxTimelineCallback* items = nullptr);
    // Two clips on one track, [0, 2 s) and [2 s, 4 s), faded into each other over [1 s, 3 s).
    CVxEngineTimelineBuilder fadeCut();
    static CVxComPtr<IVxVideoFrame> solidFrame(int width, int height, SRgba colour);
    // Every pixel of the grabbed frame within tolerance of the colour.
    static void expectSolid(const SGrabbedFrame& grabbed, SRgba colour, int tolerance);

    SVxVideoResolution resolution64 { 64, 48, { 1, 1 }, { 1, 1 }, 8 };
    CRecordingGrabber grabber;
    CFakeClipCallback clips[2];
    CFakeTransitionCallback transition;
};
