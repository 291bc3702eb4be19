#include "VideoSourceTesting.h"

#include "CVxStreamingVideoSource_p.h"
#include "VxCreateCommonImageReaderFactory.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Real image readers that count their reads.
class CCountingImageReader : public CVxLightUnknown, public IVxImageFileReader {
public:
    CCountingImageReader(IVxImageFileReader* real, std::atomic<int>* reads)
        : m_real(real)
        , m_reads(reads)
    {
    }
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxImageFileReader))
            return VxGetInterface(static_cast<IVxImageFileReader*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    VxResult readImage(const SVxVideoSize& size, int rotation, IVxVideoFrame** out) override
    {
        ++*m_reads;
        return m_real->readImage(size, rotation, out);
    }
    VxResult getFilePath(CVxString* out) override { return m_real->getFilePath(out); }

private:
    ~CCountingImageReader() override = default;

    const CVxComPtr<IVxImageFileReader> m_real;
    std::atomic<int>* const m_reads;
};

class CCountingImageReaderFactory : public CVxLightUnknown, public IVxImageFileReaderFactory {
public:
    explicit CCountingImageReaderFactory(std::atomic<int>* reads)
        : m_reads(reads)
    {
        IVxImageFileReaderFactory* real = nullptr;
        EXPECT_EQ(VxCreateCommonImageReaderFactory(16384, &real), VxResultSuccess);
        m_real.reset(real);
    }
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxImageFileReaderFactory))
            return VxGetInterface(static_cast<IVxImageFileReaderFactory*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    VxResult createReader(const CVxString& path, unsigned flags, IVxImageFileReader** out) override
    {
        IVxImageFileReader* real = nullptr;
        const VxResult result = m_real->createReader(path, flags, &real);
        if (result != VxResultSuccess || !real)
            return result;
        *out = new CCountingImageReader(real, m_reads);
        return VxResultSuccess;
    }

private:
    ~CCountingImageReaderFactory() override = default;

    std::atomic<int>* const m_reads;
    CVxComPtr<IVxImageFileReaderFactory> m_real;
};

// A model that knows the file as another kind of media than an image.
struct CMisreportingClipCallback : CProbedClipCallback {
    using CProbedClipCallback::CProbedClipCallback;
    bool getAVFileInfo(SVxAVFileInfo* out) override
    {
        const bool known = CProbedClipCallback::getAVFileInfo(out);
        out->avFileType = VxAVFileTypeAudioVideo;
        return known;
    }
};

class CVxStreamingVideoSourceImageTest : public VideoSourceTest {
protected:
    // The source reads the clip's model until it hands the frame on, after the render request.
    void seekAndWaitForFrame(std::int64_t time)
    {
        const std::size_t before = input().frames().size();
        seekAndWait(1, time);
        ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.frames().size() > before; }));
    }

    void SetUp() override
    {
        VideoSourceTest::SetUp();
        makeSourceEngine();
    }

    // An image clip over [0, 1 s) of a timeline of that size.
    void registerImageTimeline(std::int32_t id, int width, int height, const CVxString& image, bool raw)
    {
        CProbedClipCallback* clipCallback = callbackFor(image);
        if (raw)
            clipCallback->attributes["videoclip-original-render"] = CVxVariant(true);
        CVxEngineTimelineBuilder builder = builderOf(width, height);
        ASSERT_TRUE(builder.addImageClip(builder.addVideoTrack(nullptr), image, 0, kSecond, clipCallback));
        registerBuilt(id, builder);
    }

    // The frames of a second's playback of a 640 x 480 picture's clip on a 640 x 360 timeline.
    std::vector<SRecordedSourceFrame> playImageClip(const std::string& name, bool raw)
    {
        registerImageTimeline(1, 640, 360, testStill(name, 640, 480), raw);
        playAndWait(1, 0, -1, 25);
        const std::vector<SRecordedSourceFrame> frames = input().frames();
        EXPECT_EQ(frames.size(), 25u);
        return frames;
    }
};

TEST_F(CVxStreamingVideoSourceImageTest, AnImageIsDecodedToCoverTheFullHdBoxOfItsTimeline)
{
    struct SCase {
        int width;
        int height;
        int decodedWidth;
        int decodedHeight;
    };
    // Small timelines are enlarged to the full-HD box, portrait ones to its upright form, which the
    // reader turns to the picture's own orientation; larger ones keep their size.
    const SCase cases[] = {
        { 640, 360, 1920, 1440 },
        { 360, 640, 1920, 1440 },
        { 1280, 720, 1920, 1440 },
        { 3840, 2160, 3840, 2880 },
    };
    std::int32_t id = 1;
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        input().clear();
        // A file of its own: the cache would serve the reader of an earlier case.
        const CVxString image = testStill("large" + std::to_string(id) + ".png", 4000, 3000);
        registerImageTimeline(id, c.width, c.height, image, true);
        seekAndWait(id, kSecond / 2);
        ASSERT_TRUE(input().waitUntil([](const CRecordedVideoInput& in) { return !in.frames().empty(); }));
        const SRecordedSourceFrame frame = input().frames().back();
        EXPECT_TRUE(frame.image);
        EXPECT_TRUE(frame.hasFrame);
        EXPECT_TRUE(frame.onGpu);
        EXPECT_EQ(frame.width, c.decodedWidth);
        EXPECT_EQ(frame.height, c.decodedHeight);
        engine->stop(0);
        ++id;
    }
}

TEST_F(CVxStreamingVideoSourceImageTest, APlainImageArrivesPlacedInTheOutputForEveryFrameOfItsClip)
{
    for (const SRecordedSourceFrame& frame : playImageClip("plain.png", false)) {
        EXPECT_TRUE(frame.image);
        ASSERT_TRUE(frame.hasFrame);
        EXPECT_TRUE(frame.onGpu);
        EXPECT_EQ(frame.width, smallResolution.width);
        EXPECT_EQ(frame.height, smallResolution.height);
    }
    EXPECT_FALSE(logged("Can not complete preload task!"));
}

TEST_F(CVxStreamingVideoSourceImageTest, AStillHandedOnForEveryFrameIsKeptBottomUpAsItsCopiesAre)
{
    // Every frame after the first goes out as a copy of the kept picture: with both stored the
    // same way up that copy is a memory copy, where turning the rows over would draw every pixel.
    for (const SRecordedSourceFrame& frame : playImageClip("kept.png", true)) {
        ASSERT_TRUE(frame.hasFrame);
        EXPECT_TRUE(frame.onGpu);
        EXPECT_TRUE(frame.bottomUp) << "frame at " << frame.streamTime;
    }
}

TEST_F(CVxStreamingVideoSourceImageTest, AnImageThatCannotBeReadIsReportedAndGivesNoFrame)
{
    const CVxString broken = CVxString::fromLatin1("/nonexistent/broken.png");
    registerImageTimeline(1, 640, 360, broken, false);
    seekAndWait(1, 0);
    ASSERT_TRUE(input().waitUntil([](const CRecordedVideoInput& in) { return !in.frames().empty(); }));
    EXPECT_FALSE(input().frames().back().hasFrame);
    EXPECT_TRUE(waitForOpenFailure("broken.png"));
}

TEST_F(CVxStreamingVideoSourceImageTest, AnImageIsReadOnceForItsClipAndAgainOnlyWhenItsLookChanges)
{
    const CVxString image = testStill("counted.png", 640, 480);
    CProbedClipCallback* clip = callbackFor(image);
    clip->attributes["videoclip-opacity"] = CVxVariant(0.5f);
    CVxEngineTimelineBuilder builder = builderOf(640, 360);
    ASSERT_TRUE(builder.addImageClip(builder.addVideoTrack(nullptr), image, 0, kSecond, clip));
    registerBuilt(1, builder);
    // The source is up once it served a seek; the counting readers replace its own from then on.
    seekAndWait(1, 0);
    engine->stop(0);
    std::atomic<int> reads { 0 };
    auto* source = dynamic_cast<CVxStreamingVideoSource*>(engine->videoSource());
    ASSERT_NE(source, nullptr);
    source->imageReaders().evictReaders(-1, true);
    source->imageReaders().setImageReaderFactory(
        CVxComPtr<IVxImageFileReaderFactory>(new CCountingImageReaderFactory(&reads)));

    // Without the preloader, which would read the picture ahead on its own.
    playAndWait(1, 0, -1, 25, kNoPreloader);
    engine->stop(0);
    EXPECT_EQ(reads.load(), 1);

    // Seeks keep the clip's slot; an opacity change of more than 0.001 drops its picture.
    struct SStep {
        float opacity;
        int reads;
    };
    const SStep steps[] = { { 0.5f, 2 }, { 0.5005f, 2 }, { 0.502f, 3 }, { 0.502f, 3 } };
    std::int64_t time = 0;
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.opacity);
        clip->attributes["videoclip-opacity"] = CVxVariant(step.opacity);
        seekAndWaitForFrame(time += kFrame);
        EXPECT_EQ(reads.load(), step.reads);
    }
}

TEST_F(CVxStreamingVideoSourceImageTest, AnImageClipWhoseModelKnowsItAsAnotherKindGivesNoFrame)
{
    const CVxString image = testStill("misknown.png", 640, 480);
    CProbedClipCallback* clip = keepCallback(std::make_unique<CMisreportingClipCallback>(image));
    CVxEngineTimelineBuilder builder = builderOf(640, 360);
    ASSERT_TRUE(builder.addImageClip(builder.addVideoTrack(nullptr), image, 0, kSecond, clip));
    registerBuilt(1, builder);
    seekAndWait(1, kSecond / 2);
    ASSERT_TRUE(input().waitUntil([](const CRecordedVideoInput& in) { return !in.frames().empty(); }));
    EXPECT_FALSE(input().frames().back().hasFrame);
    engine->stop(0);
}

} // namespace
