/*
 * Drives prepareSourceFrame with small synthetic frames and checks the size, format, proxy scale
 * and pixels of what comes back. Each test builds a one-clip timeline and a frame description;
 * their flags and fields decide which route the frame takes: returned as it is, fitted, drawn
 * through a transform, laid out as a reference image or handed to a positioner effect. For the
 * positioner route, InstallPositioner must run before Prepare, because it puts a recording effect
 * into the cache and names it in the fixture's clip. That effect writes what it was given into a
 * probe owned by the test body. The last test renders one fit with the software-renderer override
 * off and on and compares the pictures.
 */
#include "VxPrepareSourceFrame.h"

#include "CQelContext.h"
#include "CTestEffectDescriptor.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxSourceVideoFrameDesc.h"
#include "EngineTimelineFakes.h"
#include "GpuWorkerTest.h"
#include "IVxEffectSettings.h"
#include "QelSoftwareRenderer.h"
#include "SVxEffectInfo.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxTestHostFrame.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// In microseconds: 0.04 s, one frame at the timeline's 25 frames per second, and inside the clip's
// range of 0 to 1000000. Being nonzero, it can be told apart from the probe's initial time.
constexpr std::int64_t kSourceTime = 40000;
// Ties the two halves of the lookup together: the clip callback reports this id as its property
// effect, and the item in videoFilters must carry the same id to be found.
constexpr std::int64_t kPositionerItem = 7;

// What one render of the positioner stand-in saw.
struct SPositionerProbe {
    int renders = 0;
    bool multisample = false;
    std::int64_t current = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    // Starts at a value no test expects, so a render that never happened cannot pass for aspect
    // class 0.
    std::int32_t aspectKind = -1;
    float gain = 0.0f;
    int outputFormat = -1;
    SVxImagePosition outputPosition {};
};

// Stands in for "gpu_positioner": records its settings and copies its input.
class CProbePositioner : public CVxBaseGPUVideoEffect {
public:
    // Keeps a reference, not a copy: the probe must outlive the last render, and a test resets it
    // by assigning to the same object.
    explicit CProbePositioner(SPositionerProbe& probe)
        : m_probe(probe)
    {
    }

protected:
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext*, std::int32_t) override
    {
        ++m_probe.renders;
        // Reads a parameter by name, which is why the descriptor has to declare it and ask for
        // settings; the settings pointer is used without a null check.
        m_probe.multisample = settings->GetBooleanParam(kVxPositionerMultisampleParam);
        settings->GetTimes(&m_probe.current, &m_probe.start, &m_probe.end);
        m_probe.aspectKind = settings->GetAspectRatioKind();
        m_probe.gain = settings->GetSdrToHdrRgbGain();
        m_probe.outputFormat = output->GetPixelFormat();
        output->GetImagePosition(&m_probe.outputPosition);
        // Passing the input through lets a test compare the placed picture with its source. The
        // return value stays success even with no input.
        if (count > 0)
            CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }

private:
    SPositionerProbe& m_probe;
};

CVxComPtr<IVxEffectDescriptor> PositionerProbeDescriptor()
{
    STestEffectShape shape;
    shape.flags = VxVideoEffectGpu | VxVideoEffectNeedsSettings;
    shape.declare
        = [](CTestEffectDescriptor& descriptor) { descriptor.DeclareBooleanParam(kVxPositionerMultisampleParam, 0); };
    const auto descriptor = CTestEffectDescriptor::create("gpu_positioner", shape);
    // The local pointer goes away on return; this reference is the one that leaves with the
    // returned CVxComPtr.
    descriptor->AddRef();
    return CVxComPtr<IVxEffectDescriptor>(descriptor.get());
}

// A clip whose property effect is the positioner item.
struct CPositionedClipCallback : CFakeClipCallback {
    std::int64_t positionerId = kPositionerItem;
    // A negative id means that the clip has no positioner: the id is still written, but the result
    // is false.
    bool getPropertyFxId(std::int64_t* out) override
    {
        *out = positionerId;
        return positionerId >= 0;
    }
};

class VxPrepareSourceFrameTest : public GpuWorkerTest {
protected:
    // A timeline of one image clip over the first second.
    CVxRefPtr<CVxEngineTimeline> Timeline(
        std::int32_t flags, SVxClipCallback* callback = nullptr, SVxVideoResolution resolution = Resolution(8, 8))
    {
        // The flags choose the timeline modes the tests rely on: 0x1 is high precision, 0x2 a
        // reference image timeline, 0x3 both. The 25/1 is the frame rate.
        CVxEngineTimelineBuilder builder(resolution, { 25, 1 }, 1, 44100, 2, nullptr, flags);
        const std::uint32_t track = builder.addVideoTrack(nullptr);
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and so cannot be
        // used in a function that returns one.
        EXPECT_TRUE(builder.addImageClip(track, CVxString("clip.png"), 0, 1000000, callback));
        return CVxEngineTimeline::create(&builder);
    }
    static SVxVideoResolution Resolution(int width, int height)
    {
        SVxVideoResolution resolution;
        resolution.width = width;
        resolution.height = height;
        return resolution;
    }
    // Sets nothing but the flags; a test fills in the translation, scale, fit mode, reference or
    // positioner fields it is about. Flags of 0 ask for no placement.
    static CVxRefPtr<CVxSourceVideoFrameDesc> Desc(std::uint32_t flags)
    {
        CVxRefPtr<CVxSourceVideoFrameDesc> desc(new CVxSourceVideoFrameDesc(false, false, false, 0, 0, 0));
        desc->flags = flags;
        return desc;
    }

    // Holds the time, GPU context and effect cache fixed, so that tests differ just in frame,
    // timeline, output resolution and description.
    CVxComPtr<IVxVideoFrame> Prepare(IVxVideoFrame* frame, const CVxEngineTimeline& timeline,
        const SVxVideoResolution& resolution, CVxSourceVideoFrameDesc* desc)
    {
        return prepareSourceFrame(frame, timeline, resolution, desc, kSourceTime, gpu, *effects);
    }

    // The positioner stand-in in the cache, and a clip that names it.
    void InstallPositioner(SPositionerProbe& probe)
    {
        // The same descriptor serves the effect and the clip's item. The effect is initialised
        // before it enters the cache, and Release then gives up the creator's reference, leaving
        // the cache to keep it alive. The item's id matches what getPropertyFxId reports, and its
        // name matches the cache key; if either differed, the positioner would not be found.
        const CVxComPtr<IVxEffectDescriptor> descriptor = PositionerProbeDescriptor();
        auto* effect = new CProbePositioner(probe);
        effect->InitEffect(descriptor.get(), gpu.resourceManager(), 0);
        effects->insert("gpu_positioner", effect->videoEffect());
        effect->Release();
        SFakeItem item;
        item.id = kPositionerItem;
        item.name = "gpu_positioner";
        item.descriptor = descriptor;
        item.clipTrimUsed = true;
        clip.videoFilters = { item };
    }

    // Timelines get a raw pointer to this callback. As a fixture member it outlives the timelines,
    // which are locals of the test bodies.
    CPositionedClipCallback clip;
};

} // namespace

TEST_F(VxPrepareSourceFrameTest, AFrameThatNeedsNoPlacementComesBackOnTheGpuUnchanged)
{
    const CVxComPtr<IVxVideoFrame> host = VxMakeTestHostFrame(VxPixelFormatRGBA, 8, 4);
    const SVxImagePlanes planes = VxTestFramePlanes(host.get());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const SourcePixel colour = SourceHalves(8)(x, y);
            // Rows are addressed through lineSize, since a plane's stride may be larger than the 8
            // * 4 bytes of visible RGBA pixels.
            std::copy(colour.begin(), colour.end(), planes.data[0] + y * planes.lineSize[0] + x * 4);
        }
    }
    const auto timeline = Timeline(0);
    const auto desc = Desc(0);
    // The requested 16 x 16 must have no effect here: without a placement flag the upload keeps
    // the frame's own 8 x 4.
    const CVxComPtr<IVxVideoFrame> uploaded = Prepare(host.get(), *timeline, Resolution(16, 16), desc.get());
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->GetMemoryLocation(), VxMemoryLocationGpu);
    EXPECT_EQ(PositionOf(uploaded.get()).width, 8u);
    EXPECT_EQ(PositionOf(uploaded.get()).height, 4u);
    ExpectPicture(uploaded.get(), SourceHalves(8));

    // A frame that is already on the GPU has to come back as the very same object, not as an equal
    // copy.
    const CVxComPtr<IVxVideoFrame> onGpu = GpuFrame(8, 4, SourceHalves(8));
    EXPECT_EQ(Prepare(onGpu.get(), *timeline, Resolution(16, 16), desc.get()).get(), onGpu.get());
}

TEST_F(VxPrepareSourceFrameTest, APlainFitWithoutPositionerIgnoresTheTranslation)
{
    const auto timeline = Timeline(0);
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(16, 8, SourceSolid(kSourceRed));
    // 16 x 8 fits 16 x 16 at scale 1 and leaves 8 rows, split 4 above and 4 below: rows 4 to 11
    // are red, the rest clear.
    const SourcePicture band = [](int, int y) { return y >= 4 && y < 12 ? kSourceRed : kSourceClear; };
    for (const std::uint32_t plainBit :
        { std::uint32_t(VxSourceFramePlainFit), std::uint32_t(VxSourceFramePlainCopy) }) {
        // The translation is there to be ignored. Had it been applied, the band would leave rows 4
        // to 11 and the picture check would fail.
        const auto desc = Desc(VxSourceFramePlace | plainBit);
        desc->translateX = 3.0f;
        desc->translateY = -2.0f;
        const CVxComPtr<IVxVideoFrame> placed = Prepare(source.get(), *timeline, Resolution(16, 16), desc.get());
        ASSERT_TRUE(placed);
        EXPECT_EQ(PositionOf(placed.get()).width, 16u);
        EXPECT_EQ(PositionOf(placed.get()).height, 16u);
        ExpectPicture(placed.get(), band);
    }
}

TEST_F(VxPrepareSourceFrameTest, WithoutPositionerTheFrameIsDrawnThroughItsTransform)
{
    // Red, blue, green and white quarters, in reading order, of a size x size square at (left, top).
    const auto quarters = [](int left, int top, int size, bool mirrored, bool flipped) {
        // Captures by value, because the returned function is called after the arguments of
        // quarters are gone.
        return [=](int x, int y) {
            if (x < left || y < top || x >= left + size || y >= top + size)
                return kSourceClear;
            // Comparing with != swaps the halves when mirrored. For a square at left 4 of size 8,
            // x = 5 lies in the left half (1 < 4); mirrored, it counts as right and the top row
            // shows blue instead of red. The next line does the same for top and bottom, so a half
            // turn equals both swaps together.
            const bool right = (x - left >= size / 2) != mirrored;
            const bool bottom = (y - top >= size / 2) != flipped;
            const SourcePixel colours[] = { kSourceRed, kSourceBlue, kSourceGreen, { 255, 255, 255, 255 } };
            return colours[(bottom ? 2 : 0) + (right ? 1 : 0)];
        };
    };
    // Unlike a fit, this route keeps the picture's own size: 8 x 8 in 16 x 16 starts at (16 - 8) /
    // 2 = 4, a translation of 4 moves it to 8, and a scale of 2 fills the output from 0.
    struct SCase {
        const char* name;
        std::uint32_t flags;
        float translateX;
        float scale;
        float angle;
        SourcePicture expected;
    };
    // The 8 x 8 picture drawn into 16 x 16, centred at (8, 8).
    const SCase cases[] = {
        { "in place", 0, 0.0f, 1.0f, 0.0f, quarters(4, 4, 8, false, false) },
        { "moved right", 0, 4.0f, 1.0f, 0.0f, quarters(8, 4, 8, false, false) },
        { "mirrored", VxSourceFrameFlipHorizontal, 0.0f, 1.0f, 0.0f, quarters(4, 4, 8, true, false) },
        { "flipped", VxSourceFrameFlipVertical, 0.0f, 1.0f, 0.0f, quarters(4, 4, 8, false, true) },
        // A clip that keeps its fit is no flipped one.
        { "kept fit", VxSourceFrameKeepFit, 0.0f, 1.0f, 0.0f, quarters(4, 4, 8, false, false) },
        { "turned half way", 0, 0.0f, 1.0f, 180.0f, quarters(4, 4, 8, true, true) },
        { "doubled", 0, 0.0f, 2.0f, 0.0f, quarters(0, 0, 16, false, false) },
    };
    const auto timeline = Timeline(0);
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(8, 8, quarters(0, 0, 8, false, false));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // hasPositioner stays unset and no plain flag is given, which is what leads to the
        // transform route.
        const auto desc = Desc(VxSourceFramePlace | c.flags);
        desc->translateX = c.translateX;
        desc->scaleX = c.scale;
        desc->scaleY = c.scale;
        desc->angle = c.angle;
        const CVxComPtr<IVxVideoFrame> drawn = Prepare(source.get(), *timeline, Resolution(16, 16), desc.get());
        ASSERT_TRUE(drawn);
        EXPECT_EQ(PositionOf(drawn.get()).width, 16u);
        ExpectPicture(drawn.get(), c.expected);
    }
}

TEST_F(VxPrepareSourceFrameTest, FitModeDrawsTheDisplaySizeFittedIntoTheOutput)
{
    struct SCase {
        const char* name;
        std::uint32_t flags;
        SVxVideoResolution output;
        unsigned width;
        unsigned height;
    };
    // The result has the fitted size itself, without bars. 32 x 16 into 16 x 16 takes the smaller
    // of 16/32 and 16/16, giving 16 x 8; into 64 x 64 it takes the smaller of 2 and 4, giving 64 x
    // 32, so a fit may also enlarge.
    const SCase cases[] = {
        { "copied", VxSourceFramePlainCopy, Resolution(16, 16), 16, 8 },
        { "transformed", 0, Resolution(16, 16), 16, 8 },
        { "enlarged", 0, Resolution(64, 64), 64, 32 },
        // An output without size fits nothing: the display size stays.
        { "no output size", 0, Resolution(0, 0), 32, 16 },
    };
    const auto timeline = Timeline(0);
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(32, 16, SourceHalves(32));
    // A proxy scale other than 1:1 shows whether it survives the fit; both the copying and the
    // transforming route must hand it on unchanged.
    source->SetProxyScale({ 1, 2 });
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto desc = Desc(c.flags);
        // The placement flag is left out on purpose: fitMode alone must cause the resize.
        desc->fitMode = 1;
        const CVxComPtr<IVxVideoFrame> fitted = Prepare(source.get(), *timeline, c.output, desc.get());
        ASSERT_TRUE(fitted);
        EXPECT_EQ(PositionOf(fitted.get()).width, c.width);
        EXPECT_EQ(PositionOf(fitted.get()).height, c.height);
        SVxRational proxy {};
        fitted->GetProxyScale(&proxy);
        EXPECT_EQ(proxy.num, 1);
        EXPECT_EQ(proxy.den, 2);
        ExpectPicture(fitted.get(), SourceHalves(int(c.width)));
    }
}

TEST_F(VxPrepareSourceFrameTest, FitModeFitsATurnedFrameByItsDisplaySize)
{
    const auto timeline = Timeline(0);
    // Stored 16 x 32, shown 32 x 16: fitted into 16 x 16 it shows 16 x 8 and is stored 8 x 16.
    const CVxComPtr<IVxVideoFrame> turned = GpuFrame(16, 32, SourceHalves(16), VxPixelFormatTextureRGBA8, 1);
    // The plain copy and the transform are separate routes, and both must take the rotation into
    // account.
    for (const std::uint32_t flags : { std::uint32_t(VxSourceFramePlainCopy), std::uint32_t(0) }) {
        SCOPED_TRACE(flags);
        const auto desc = Desc(flags);
        desc->fitMode = 1;
        const CVxComPtr<IVxVideoFrame> fitted = Prepare(turned.get(), *timeline, Resolution(16, 16), desc.get());
        ASSERT_TRUE(fitted);
        EXPECT_EQ(PositionOf(fitted.get()).width, 8u);
        EXPECT_EQ(PositionOf(fitted.get()).height, 16u);
        // The rotation stays a property of the frame and is not worked into the pixels, so the
        // picture below is still compared in stored orientation, halves split across a width of 8.
        EXPECT_EQ(fitted->GetDisplayRotation(), 1);
        ExpectPicture(fitted.get(), SourceHalves(8));
    }
}

TEST_F(VxPrepareSourceFrameTest, AReferenceImageTimelineLaysTheFrameOutAsItsReferenceImage)
{
    // Flag 0x2 alone selects the reference layout; the description's placement flags do not matter
    // for it.
    const auto timeline = Timeline(0x2, nullptr, Resolution(16, 16));
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(16, 4, SourceSolid(kSourceRed));
    // Even a description that asks for no placement.
    const auto desc = Desc(0);
    desc->referenceWidth = 16;
    desc->referenceHeight = 16;
    desc->referenceFillMode = 0;
    // The fill colour is held as floats from 0 to 1, while the test colour has bytes from 0 to
    // 255: the bytes are copied first and then divided by 255.
    std::copy(kSourceGreen.begin(), kSourceGreen.end(), desc->referenceFillColor);
    for (float& channel : desc->referenceFillColor)
        channel /= 255.0f;
    const CVxComPtr<IVxVideoFrame> image = Prepare(source.get(), *timeline, Resolution(16, 16), desc.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(PositionOf(image.get()).width, 16u);
    EXPECT_EQ(PositionOf(image.get()).height, 16u);
    // 16 x 4 in a 16 x 16 reference leaves 12 rows, 6 above and 6 below, so rows 6 to 9 show the
    // source and the rest the fill colour.
    ExpectPicture(image.get(), [](int, int y) { return y >= 6 && y < 10 ? kSourceRed : kSourceGreen; });
}

TEST_F(VxPrepareSourceFrameTest, AFailedReferenceFillFallsBackToThePlainCopy)
{
    struct SCase {
        std::int32_t timelineFlags;
        int pixelFormat;
    };
    // High precision makes the copy half-float.
    const SCase cases[] = { { 0x2, VxPixelFormatTextureRGBA8 }, { 0x3, VxPixelFormatTextureRGBA16F } };
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(8, 4, SourceHalves(8));
    for (const SCase& c : cases) {
        // Drops the records of the previous pass, so that the message checked below must come from
        // this one.
        fileRecords().clear();
        const auto timeline = Timeline(c.timelineFlags);
        const auto desc = Desc(VxSourceFramePlace);
        desc->referenceWidth = 8;
        desc->referenceHeight = 8;
        // A mode the fill rejects. The error is logged, yet the caller still gets a frame.
        desc->referenceFillMode = 7;
        const CVxComPtr<IVxVideoFrame> copy = Prepare(source.get(), *timeline, Resolution(8, 8), desc.get());
        ASSERT_TRUE(copy);
        EXPECT_TRUE(Logged("Invalid ref image fill mode!"));
        // The fallback is a new frame of the source's own height 4, not the 8 of the reference, in
        // the format the timeline's precision asks for.
        EXPECT_NE(copy.get(), source.get());
        EXPECT_EQ(copy->GetPixelFormat(), c.pixelFormat);
        EXPECT_EQ(PositionOf(copy.get()).height, 4u);
        ExpectPicture(copy.get(), SourceHalves(8));
    }
}

TEST_F(VxPrepareSourceFrameTest, AReferenceSizeSetsTheOutputFromTheTimelineResolution)
{
    // The timeline shows 8 x 8: a 16 x 16 reference is drawn at half scale.
    const auto timeline = Timeline(0, nullptr, Resolution(8, 8));
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(4, 4, SourceSolid(kSourceRed));
    const auto desc = Desc(VxSourceFramePlace);
    desc->referenceWidth = 16;
    desc->referenceHeight = 16;
    // The requested 64 x 32 must not show up in the result: with a reference size set, the output
    // is 8 x 8, from the timeline. The ratio 8/16 is reported as a proxy scale of 1:2.
    const CVxComPtr<IVxVideoFrame> drawn = Prepare(source.get(), *timeline, Resolution(64, 32), desc.get());
    ASSERT_TRUE(drawn);
    EXPECT_EQ(PositionOf(drawn.get()).width, 8u);
    EXPECT_EQ(PositionOf(drawn.get()).height, 8u);
    SVxRational proxy {};
    drawn->GetProxyScale(&proxy);
    EXPECT_EQ(proxy.num, 1);
    EXPECT_EQ(proxy.den, 2);
}

TEST_F(VxPrepareSourceFrameTest, ThePositionerAsksForMipmapsWhenAHighPrecisionFrameShrinksToAThird)
{
    struct SCase {
        int sourceWidth, sourceHeight;
        int outputWidth, outputHeight;
        std::int32_t timelineFlags;
        bool multisample;
    };
    // The flag is expected when the source has at least three times the output's area and the
    // timeline is high precision. 3840 x 2160 is 9 times 1280 x 720 but just 1.44 times 3200 x
    // 1800. At the limit, 30 * 10 = 300 equals 3 * 100 and counts, while 290 does not.
    const SCase cases[] = {
        { 3840, 2160, 1280, 720, 0x1, true },
        { 3840, 2160, 3200, 1800, 0x1, false },
        { 3840, 2160, 1280, 720, 0x0, false },
        // Exactly three output areas, and just below.
        { 30, 10, 10, 10, 0x1, true },
        { 29, 10, 10, 10, 0x1, false },
    };
    SPositionerProbe probe;
    InstallPositioner(probe);
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceWidth) + " into " + std::to_string(c.outputWidth));
        // Assigns to the existing object, because the cached effect holds a reference to it; the
        // render count below then covers this case alone.
        probe = SPositionerProbe();
        const auto timeline = Timeline(c.timelineFlags, &clip);
        // No picture is painted, since this test compares settings and sizes but no pixels.
        const CVxComPtr<IVxVideoFrame> source = GpuFrame(c.sourceWidth, c.sourceHeight, nullptr);
        const auto desc = Desc(VxSourceFramePlace);
        desc->hasPositioner = 1;
        const CVxComPtr<IVxVideoFrame> placed
            = Prepare(source.get(), *timeline, Resolution(c.outputWidth, c.outputHeight), desc.get());
        ASSERT_TRUE(placed);
        EXPECT_EQ(probe.renders, 1);
        EXPECT_EQ(probe.multisample, c.multisample);
        EXPECT_EQ(PositionOf(placed.get()).width, unsigned(c.outputWidth));
        EXPECT_EQ(PositionOf(placed.get()).height, unsigned(c.outputHeight));
    }
}

TEST_F(VxPrepareSourceFrameTest, ThePositionerGetsTheTimeTheClipRangeAndTheOutputsAspectClass)
{
    SPositionerProbe probe;
    // Must come before Timeline(0, &clip): it fills the clip's filter list that the positioner is
    // looked up in.
    InstallPositioner(probe);
    const auto timeline = Timeline(0, &clip);
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(8, 8, SourceSolid(kSourceBlue));
    const auto desc = Desc(VxSourceFramePlace);
    desc->hasPositioner = 1;
    const CVxComPtr<IVxVideoFrame> placed = Prepare(source.get(), *timeline, Resolution(9, 16), desc.get());
    ASSERT_TRUE(placed);
    EXPECT_EQ(probe.current, kSourceTime);
    EXPECT_EQ(probe.start, 0);
    // The range is that of the whole clip, 0 to 1000000, not that of the single frame at
    // kSourceTime.
    EXPECT_EQ(probe.end, 1000000);
    // 9:16 is the third class.
    EXPECT_EQ(probe.aspectKind, 2);
    EXPECT_EQ(probe.outputFormat, VxPixelFormatTextureRGBA8);
    ExpectPicture(placed.get(), SourceSolid(kSourceBlue));
}

TEST_F(VxPrepareSourceFrameTest, AHalfFloatFrameIsPositionedIntoAHalfFloatFrameWithTheDescriptionsGain)
{
    SPositionerProbe probe;
    InstallPositioner(probe);
    // The timeline is not high precision, so the half-float output must follow from the source
    // frame's format.
    const auto timeline = Timeline(0, &clip);
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(8, 8, SourceSolid(kSourceBlue), VxPixelFormatTextureRGBA16F);
    const auto desc = Desc(VxSourceFramePlace);
    desc->hasPositioner = 1;
    // Differs from the probe's initial 0, so finding it there proves that the gain was carried
    // from the description to the effect settings.
    desc->halfFloatValue = 2.5f;
    const CVxComPtr<IVxVideoFrame> placed = Prepare(source.get(), *timeline, Resolution(8, 8), desc.get());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetPixelFormat(), VxPixelFormatTextureRGBA16F);
    EXPECT_EQ(probe.outputFormat, VxPixelFormatTextureRGBA16F);
    EXPECT_FLOAT_EQ(probe.gain, 2.5f);
}

TEST_F(VxPrepareSourceFrameTest, AMissingOrBrokenPositionerGivesNoFrame)
{
    struct SCase {
        const char* name;
        std::int32_t sourceIndex;
        bool itemFound;
        bool withDescriptor;
        const char* message;
    };
    // The cases break the lookup at successive steps: the clip at the source index (the track has
    // one, at index 0), the item in the clip, then the item's descriptor. The first fails
    // silently; the others name the step in the log.
    const SCase cases[] = {
        { "no clip at the source index", 1, true, true, nullptr },
        { "an item the clip does not know", 0, false, true, "Positioner effect is invalid!" },
        { "no description", 0, true, false, "Positioner effect get info is invalid!" },
    };
    SPositionerProbe probe;
    InstallPositioner(probe);
    const CVxComPtr<IVxVideoFrame> source = GpuFrame(8, 8, SourceSolid(kSourceBlue));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        fileRecords().clear();
        // The callback is changed before the timeline is built from it, so that each case sees its
        // own state from the start.
        clip.videoFilters[0].found = c.itemFound;
        clip.videoFilters[0].descriptor = c.withDescriptor ? PositionerProbeDescriptor() : nullptr;
        const auto timeline = Timeline(0, &clip);
        const auto desc = Desc(VxSourceFramePlace);
        desc->hasPositioner = 1;
        desc->sourceIndex = c.sourceIndex;
        EXPECT_FALSE(Prepare(source.get(), *timeline, Resolution(8, 8), desc.get()));
        // The probe is not reset between cases, so a render in an earlier one would show here too.
        EXPECT_EQ(probe.renders, 0);
        if (c.message)
            EXPECT_TRUE(Logged(c.message));
        else
            EXPECT_TRUE(fileRecords().empty());
    }
    // A clip without a positioner item is no error either.
    fileRecords().clear();
    // Makes getPropertyFxId return false. The item still lacks its descriptor from the last case,
    // so looking it up would log an error; the empty log shows that the search ends at the id.
    clip.positionerId = -1;
    const auto timeline = Timeline(0, &clip);
    const auto desc = Desc(VxSourceFramePlace);
    desc->hasPositioner = 1;
    EXPECT_FALSE(Prepare(source.get(), *timeline, Resolution(8, 8), desc.get()));
    EXPECT_TRUE(fileRecords().empty());
}

TEST_F(VxPrepareSourceFrameTest, OnASoftwareRendererAFitThatOnlyScalesShowsWhatTheDrawnFitShows)
{
    // Four flat quarters of video levels, each with chroma of its own.
    constexpr int kWidth = 32;
    // Both sizes divide into even quarters of 16 x 8, so no 2 x 2 chroma block straddles a border
    // between colours.
    constexpr int kHeight = 16;
    const int luma[4] = { 60, 110, 160, 210 };
    const int blue[4] = { 90, 128, 170, 200 };
    const int red[4] = { 200, 128, 90, 60 };
    const auto quarter
        = [](int x, int y, int width, int height) { return (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1); };
    const CVxComPtr<IVxVideoFrame> host = VxMakeTestHostFrame(VxPixelFormatYUV420P, kWidth, kHeight);
    const SVxImagePlanes planes = VxTestFramePlanes(host.get());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int q = quarter(x, y, kWidth, kHeight);
            planes.data[0][y * planes.lineSize[0] + x] = std::uint8_t(luma[q]);
            // The chroma planes of 4:2:0 have half the width and height, so four luma positions
            // share a sample; it is written four times with the same value.
            planes.data[1][y / 2 * planes.lineSize[1] + x / 2] = std::uint8_t(blue[q]);
            planes.data[2][y / 2 * planes.lineSize[2] + x / 2] = std::uint8_t(red[q]);
        }
    }
    // Clears the override when the test ends, also when an ASSERT returns early; otherwise it
    // would leak into later tests.
    struct SRendererGuard {
        ~SRendererGuard() { QelOverrideRendererIsSoftware(std::nullopt); }
    } guard;
    const auto timeline = Timeline(0);
    // Covers shrinking to a half and to three quarters, and doubling. The heights keep the
    // source's 2:1 shape, so the fit leaves no bars and amounts to pure scaling.
    for (const int outputWidth : { 16, 24, 64 }) {
        SCOPED_TRACE(outputWidth);
        const SVxVideoResolution output = Resolution(outputWidth, outputWidth / 2);
        // The override is set before each call, because it has to be in force while the frame is
        // prepared; the rest of the input is the same for both renderers.
        const auto place = [&](bool software) {
            QelOverrideRendererIsSoftware(software);
            const auto desc = Desc(VxSourceFramePlace | VxSourceFramePlainFit | VxSourceFrameFreezeAnimation);
            return Prepare(host.get(), *timeline, output, desc.get());
        };
        const CVxComPtr<IVxVideoFrame> drawn = place(false);
        const CVxComPtr<IVxVideoFrame> scaled = place(true);
        ASSERT_TRUE(drawn && scaled);
        EXPECT_NE(scaled.get(), drawn.get());
        EXPECT_EQ(PositionOf(scaled.get()).width, PositionOf(drawn.get()).width);
        EXPECT_EQ(PositionOf(scaled.get()).height, PositionOf(drawn.get()).height);
        const std::vector<SourcePixel> expected = Pixels(drawn.get());
        const std::vector<SourcePixel> actual = Pixels(scaled.get());
        // Must be an ASSERT: the loop below indexes both vectors with the same offset.
        ASSERT_EQ(actual.size(), expected.size());
        const int outputHeight = outputWidth / 2;
        for (int q = 0; q < 4; ++q) {
            // Samples the centre of each quarter, away from borders where scaling may blend
            // neighbours. For width 16 and q = 1, x = 3 * 16 / 4 = 12 and y = 1 * 8 / 4 = 2, which
            // gives index 2 * 16 + 12 = 44. A difference of up to 2 levels is accepted, as the two
            // routes need not round alike.
            const int x = (q % 2 * 2 + 1) * outputWidth / 4;
            const int y = (q / 2 * 2 + 1) * outputHeight / 4;
            const std::size_t at = std::size_t(y * outputWidth + x);
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_NEAR(actual[at][channel], expected[at][channel], 2) << "quarter " << q << " channel " << channel;
        }
    }
}
