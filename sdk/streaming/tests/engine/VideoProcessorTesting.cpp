#include "VideoProcessorTesting.h"

#include "CVxSourceVideoFrameDesc.h"
#include "CVxStreamingVideoProcessor.h"
#include "CVxThread.h"
#include "VxBoundedWait.h"
#include "VxTestHostFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

CProcessorFactory::CProcessorFactory(std::shared_ptr<CEngineJournal> journal, VxVideoEffectMaker makeEffect)
    : CRecordingFactory(std::move(journal), false)
    , m_makeEffect(std::move(makeEffect))
{
}

std::unique_ptr<IVxEngineVideoProcessor> CProcessorFactory::createVideoProcessor(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    return std::make_unique<CVxStreamingVideoProcessor>(engine, std::move(gpu), m_makeEffect);
}

SRgba SGrabbedFrame::pixel(int x, int y) const
{
    const std::uint8_t* bytes = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return { bytes[0], bytes[1], bytes[2], bytes[3] };
}

CRecordingGrabber::CRecordingGrabber(std::int32_t pixelFormat)
    : m_pixelFormat(pixelFormat)
{
}

void CRecordingGrabber::onVideoFrameGrabbed(IVxVideoFrame* frame, std::int64_t time)
{
    SGrabbedFrame grabbed;
    grabbed.time = time;
    grabbed.thread = CVxThread::currentThread()->objectName().toStdString();
    if (frame) {
        grabbed.hasFrame = true;
        grabbed.pixelFormat = frame->GetPixelFormat();
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        grabbed.width = int(position.width);
        grabbed.height = int(position.height);
        if (grabbed.pixelFormat == VxPixelFormatRGBA && frame->GetMemoryLocation() == VxMemoryLocationHost) {
            const SVxImagePlanes planes = VxTestFramePlanes(frame);
            const std::size_t row = std::size_t(grabbed.width) * 4;
            grabbed.rgba.resize(row * std::size_t(grabbed.height));
            for (int y = 0; y < grabbed.height; ++y)
                std::memcpy(
                    &grabbed.rgba[row * std::size_t(y)], planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0], row);
        }
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_grabs.push_back(std::move(grabbed));
    m_changed.notify_all();
}

std::vector<SGrabbedFrame> CRecordingGrabber::grabs() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_grabs;
}

bool CRecordingGrabber::waitForGrabs(std::size_t count) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [&] { return m_grabs.size() >= count; });
}

void VideoProcessorTest::TearDown()
{
    if (engine)
        engine->setImageGrabberCallback(nullptr);
    VideoSourceTest::TearDown();
}

void VideoProcessorTest::makeProcessorEngine(std::uint32_t flags, VxVideoEffectMaker makeEffect)
{
    engine = CVxStreamingEngine::create(flags, std::make_unique<CProcessorFactory>(journal, std::move(makeEffect)));
    ASSERT_NE(engine, nullptr);
    engine->setEngineCallback(&callback);
    engine->setImageGrabberCallback(&grabber);
}

void VideoProcessorTest::startSeeking(const CVxEngineTimelineBuilder& builder)
{
    registerBuilt(kTimeline, builder);
    seek();
}

void VideoProcessorTest::seek()
{
    const std::size_t before = journal->lines({ "video source seek" }).size();
    const SVxVideoResolution size = engine->timelineById(kTimeline)->videoResolution();
    ASSERT_TRUE(engine->seekTimeline(kTimeline, 0, kWindow, size, 0));
    // The processor's start came before the seek reached the source.
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source seek" }).size() > before; }));
}

std::unique_ptr<SVxStreamingOperation> VideoProcessorTest::mainRequest(
    std::int64_t number, std::int64_t time, std::int32_t flags, std::int32_t timelineId) const
{
    const CVxRefPtr<CVxEngineTimeline> timeline = engine->timelineById(timelineId);
    return CreateRenderRequest(
        timeline, true, number, 0, time, kWindow, timeline->videoResolution(), false, flags, 1.0f);
}

void VideoProcessorTest::submit(std::unique_ptr<SVxStreamingOperation> request)
{
    engine->submitRenderRequest(std::move(request));
}

void VideoProcessorTest::feed(IVxVideoFrame* frame, std::int64_t number, std::int64_t time, std::int32_t clipIndex,
    std::int32_t graphId, std::uint32_t descFlags)
{
    const CVxRefPtr<CVxSourceVideoFrameDesc> desc(
        new CVxSourceVideoFrameDesc(false, true, false, clipIndex, graphId, 0));
    desc->flags |= descFlags;
    engine->submitSourceFrame(frame, number, time, desc.get());
}

int VideoProcessorTest::creditsReturned() const
{
    const std::vector<std::string> lines = journal->lines({ "video source 1016" });
    return int(std::count(lines.begin(), lines.end(), "video source 1016"));
}

bool VideoProcessorTest::waitForCredits(int count)
{
    return pumpUntil([&] { return creditsReturned() >= count; });
}

std::vector<std::string> VideoProcessorTest::deliveries() const
{
    std::vector<std::string> found;
    for (const std::string& call : callback.calls()) {
        if (call.rfind("deliverVideoFrame", 0) == 0)
            found.push_back(call);
    }
    return found;
}

bool VideoProcessorTest::waitForDeliveries(std::size_t count)
{
    return pumpUntil([&] { return deliveries().size() >= count; });
}

CVxEngineTimelineBuilder VideoProcessorTest::oneClip(SVxTimelineCallback* items)
{
    CVxEngineTimelineBuilder builder(resolution64, { 25, 1 }, 0, 44100, 2, items, 0);
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    EXPECT_TRUE(builder.addImageClip(track, CVxString::fromLatin1("a.png"), 0, 4 * kSecond, &clips[0]));
    return builder;
}

CVxEngineTimelineBuilder VideoProcessorTest::fadeCut()
{
    CVxEngineTimelineBuilder builder(resolution64, { 25, 1 }, 0, 44100, 2, nullptr, 0);
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    EXPECT_TRUE(builder.addImageClip(track, CVxString::fromLatin1("a.png"), 0, 2 * kSecond, &clips[0]));
    EXPECT_TRUE(builder.addImageClip(track, CVxString::fromLatin1("b.png"), 2 * kSecond, 4 * kSecond, &clips[1]));
    EXPECT_TRUE(
        builder.addVideoTransition(track, 0, kSecond, 3 * kSecond, CVxByteArray("video fade"), &transition, {}));
    return builder;
}

CVxComPtr<IVxVideoFrame> VideoProcessorTest::solidFrame(int width, int height, SRgba colour)
{
    CVxComPtr<IVxVideoFrame> frame = VxMakeTestHostFrame(VxPixelFormatRGBA, width, height);
    const SVxImagePlanes planes = VxTestFramePlanes(frame.get());
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0];
        for (int x = 0; x < width; ++x) {
            for (std::size_t c = 0; c < 4; ++c)
                row[4 * x + int(c)] = std::uint8_t(colour[c]);
        }
    }
    return frame;
}

void VideoProcessorTest::expectSolid(const SGrabbedFrame& grabbed, SRgba colour, int tolerance)
{
    ASSERT_FALSE(grabbed.rgba.empty());
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < grabbed.height; ++y) {
        for (int x = 0; x < grabbed.width; ++x) {
            const SRgba actual = grabbed.pixel(x, y);
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::abs(actual[c] - colour[c]) <= tolerance)
                    continue;
                if (mismatches++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(c) + ": "
                        + std::to_string(actual[c]) + " for " + std::to_string(colour[c]);
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}
