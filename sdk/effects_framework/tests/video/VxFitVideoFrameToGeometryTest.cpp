// The fitting of a clip frame into the timeline's geometry, with a resizer and a blur that record
// what they are asked and paint their outputs, and the real compositor.
#include "CTestEffectDescriptor.h"
#include "CVxBaseGPUVideoEffect.h"
#include "GpuCompositorTest.h"
#include "VxFrameFitting.h"

namespace {

// What one render of a stand-in effect was given.
struct SFitRender {
    std::vector<IVxVideoFrame*> inputs;
    IVxVideoFrame* output = nullptr;
    int outputFormat = 0;
    std::int32_t flags = 0;
    double fillOffset = 0;
    double fillAmount = 0;
    double opacity = 0;
    bool mirror = false;
    std::array<float, 4> background {};
    float gain = 0;
    double radius = 0;
};

// Records its renders and clears its output to the next of its colours; fails when told to.
class CFitStandIn : public CVxBaseGPUVideoEffect {
public:
    // One entry per render, in call order. Its size before an entry is added is the index of the
    // current render, so a test that clears this list also starts the paints again from the first.
    std::vector<SFitRender> renders;
    // The colour of render n is entry n, and the last entry repeats once they run out. With no
    // entries the output is cleared to a value-initialised Rgba.
    std::vector<Rgba> paints;
    // A negative code here ends the render before anything is drawn, though the call is still
    // recorded. Other values have no effect.
    VxResult failure = VxResultSuccess;

protected:
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext*, std::int32_t flags) override
    {
        // The record is taken before the failure check, so a render that fails can still be
        // counted. The frames are kept as plain pointers without a reference: they serve for
        // identity checks, and a frame behind them may be gone once the fit returns.
        SFitRender render;
        render.inputs.assign(inputs, inputs + count);
        render.output = output;
        render.outputFormat = output->GetPixelFormat();
        render.flags = flags;
        // These numbers must match the parameters makeStandIn declares on the descriptor, where
        // each one has its default and range.
        render.fillOffset = settings->GetFloatParam(200);
        render.fillAmount = settings->GetFloatParam(300);
        render.opacity = settings->GetFloatParam(500);
        render.mirror = settings->GetBooleanParam(600);
        settings->GetColorParam(400, render.background.data());
        render.gain = settings->GetSdrToHdrRgbGain();
        render.radius = settings->GetFloatParam(100);
        // The render's index is clamped to the last paint: with two paints, renders 0, 1 and 2
        // take entries 0, 1 and min(2, 1) = 1. The empty list is tested first because size() - 1
        // would wrap round there.
        const Rgba paint = paints.empty() ? Rgba {} : paints[std::min(renders.size(), paints.size() - 1)];
        renders.push_back(render);
        if (failure < 0)
            return failure;
        CVxRefPtr<CQelCommandBuffer> commands(CQelContext::GetCurrent()->CreateCommandBuffer());
        commands->BeginBlitPass(0);
        commands->ClearTexture(output->GetTexture(), paint.data(), 0, 0, 0, 0, 0, 0);
        commands->EndBlitPass();
        commands->Commit();
        return VxResultSuccess;
    }
};

CVxComPtr<CFitStandIn> makeStandIn(const char* name, IVxVideoEffectResourceManager* manager)
{
    STestEffectShape shape;
    shape.flags = VxVideoEffectGpu;
    shape.declare = [](CTestEffectDescriptor& descriptor) {
        descriptor.DeclareFloatParam(100, 0.0, 0.0, 64.0);
        descriptor.DeclareFloatParam(200, 0.5, -1.0, 1.0);
        descriptor.DeclareFloatParam(300, 0.5, 0.0, 1.0);
        descriptor.DeclareColorParam(400, 0, 0, 0, 0);
        descriptor.DeclareFloatParam(500, 1.0, 0.0, 1.0);
        descriptor.DeclareBooleanParam(600, 0);
    };
    auto descriptor = CTestEffectDescriptor::create(name, shape);
    CVxComPtr<CFitStandIn> effect(new CFitStandIn);
    effect->InitEffect(descriptor.get(), manager, 0);
    return effect;
}

// A manager that hands out the stand-ins as resizer and blur and the rest from a real one.
class CFitResourceManager : public CVxLightUnknown, public IVxVideoEffectResourceManager {
public:
    explicit CFitResourceManager(IVxVideoEffectResourceManager* real)
        : m_real(real)
    {
        // m_real takes over a reference instead of adding one, so the manager borrowed from the
        // fixture needs this AddRef to balance the release when m_real goes.
        real->AddRef();
    }

    VX_DECLARE_IUNKNOWN

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxVideoEffectResourceManager))
            return VxGetInterface(static_cast<IVxVideoEffectResourceManager*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    VxResult GetHostFrameAllocator(IVxVideoFrameAllocator** out) override { return m_real->GetHostFrameAllocator(out); }
    VxResult GetGpuFrameAllocator(IVxVideoFrameAllocator** out) override { return m_real->GetGpuFrameAllocator(out); }
    VxResult GetAltGpuFrameAllocator(IVxVideoFrameAllocator** out) override
    {
        return m_real->GetAltGpuFrameAllocator(out);
    }
    VxResult GetHostGpuCopier(IVxVideoEffect** out) override { return m_real->GetHostGpuCopier(out); }
    VxResult GetHostCopier(IVxVideoEffect** out) override { return m_real->GetHostCopier(out); }
    VxResult GetGpuResizer(IVxVideoEffect** out) override { return lend(resizer, out); }
    VxResult GetGpuTransform2D(IVxVideoEffect** out) override { return m_real->GetGpuTransform2D(out); }
    VxResult GetSetAlpha(IVxVideoEffect** out) override { return m_real->GetSetAlpha(out); }
    VxResult GetFastBlur(IVxVideoEffect** out) override { return lend(blur, out); }
    VxResult GetGaussianBlur(IVxVideoEffect** out) override { return m_real->GetGaussianBlur(out); }
    VxResult GetGpuCompositor(IVxVideoEffect** out) override { return m_real->GetGpuCompositor(out); }
    CVxParallelRunner* GetParallelRunner() override { return m_real->GetParallelRunner(); }
    const SVxSystemInfo* GetSystemInfo() override { return m_real->GetSystemInfo(); }
    CVxCafCacheManagerBase* GetCafCacheManager(bool create) override { return m_real->GetCafCacheManager(create); }
    CVxSharedDrawPrograms* GetDrawingPrograms() override { return m_real->GetDrawingPrograms(); }
    void ReleaseCachedResources() override { m_real->ReleaseCachedResources(); }
    void Cleanup() override { m_real->Cleanup(); }

    CVxComPtr<CFitStandIn> resizer;
    CVxComPtr<CFitStandIn> blur;
    // Answered by the getters of a stand-in that is missing.
    VxResult missing = VxResultNotImplemented;

private:
    ~CFitResourceManager() override = default;

    // Hands out a new reference that the caller must release. When the effect is absent, out is
    // not written, so callers see whatever they had put there.
    VxResult lend(const CVxComPtr<CFitStandIn>& effect, IVxVideoEffect** out)
    {
        if (!effect)
            return missing;
        *out = effect->videoEffect();
        (*out)->AddRef();
        return VxResultSuccess;
    }

    CVxComPtr<IVxVideoEffectResourceManager> m_real;
};

// Puts the recording manager on top of the real one from GpuCompositorTest. The compositor stays
// real, so the pixels of a blurred fit can be read back.
class VxFitVideoFrameToGeometryTest : public GpuCompositorTest {
protected:
    void SetUp() override
    {
        GpuCompositorTest::SetUp();
        fitting.reset(new CFitResourceManager(manager.get()));
        fitting->resizer = makeStandIn("resizer stand-in", fitting.get());
        fitting->blur = makeStandIn("blur stand-in", fitting.get());
    }
    void TearDown() override
    {
        // The stand-ins hold the manager that holds them.
        fitting->resizer.reset();
        fitting->blur.reset();
        fitting.reset();
        GpuCompositorTest::TearDown();
    }

    CVxComPtr<IVxVideoFrame> Source(SVxImagePosition position, SVxRational aspect = { 1, 1 }, bool halfFloat = false)
    {
        SCompositorPicture picture { position, aspect, { 1, 1 }, {} };
        picture.texels.assign(std::size_t(position.width * position.height), { 0.5f, 0.5f, 0.5f, 1.0f });
        return MakeFrame(picture, halfFloat);
    }
    // Runs the fit through the recording manager. made starts null and replaces what out held, so
    // after a failure that hands out nothing, out is null even if an earlier call had filled it.
    VxResult Fit(IVxVideoFrame* source, const SVxTargetGeometry& target, const SVxFitOptions& options,
        CVxComPtr<IVxVideoFrame>* out, bool force = false, bool highQuality = false)
    {
        IVxVideoFrame* made = nullptr;
        const VxResult result = FitVideoFrameToGeometry(
            source, target, fitting.get(), allocator.get(), force, options, &made, highQuality);
        out->reset(made);
        return result;
    }

    CVxComPtr<CFitResourceManager> fitting;
};

SVxTargetGeometry sixteenByNine()
{
    SVxTargetGeometry target;
    target.width = 16;
    target.height = 9;
    return target;
}

} // namespace

TEST_F(VxFitVideoFrameToGeometryTest, AFrameOfTheTargetsGeometryComesBackItselfUnlessADrawingIsAsked)
{
    const auto source = Source({ 16, 9, 0, 0 });
    CVxComPtr<IVxVideoFrame> fitted;
    ASSERT_EQ(Fit(source.get(), sixteenByNine(), SVxFitOptions(), &fitted), VxResultSuccess);
    EXPECT_EQ(fitted.get(), source.get());
    EXPECT_TRUE(fitting->resizer->renders.empty());

    struct SCase {
        const char* name;
        bool force;
        float opacity;
        bool mirror;
    };
    // Each row changes one thing from the call above, which shows that it alone is enough to cause
    // a render.
    const SCase cases[]
        = { { "forced", true, 1.0f, false }, { "translucent", false, 0.5f, false }, { "mirrored", false, 1.0f, true } };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.name);
        fitting->resizer->renders.clear();
        SVxFitOptions options;
        options.opacity = item.opacity;
        options.mirror = item.mirror;
        ASSERT_EQ(Fit(source.get(), sixteenByNine(), options, &fitted, item.force), VxResultSuccess);
        ASSERT_NE(fitted.get(), source.get());
        ASSERT_EQ(fitting->resizer->renders.size(), 1u);
        const SFitRender& render = fitting->resizer->renders.front();
        // Fit inside: the shapes are equal, but only a differing shape counts as nearly equal.
        EXPECT_EQ(render.fillAmount, 0.0);
        EXPECT_FLOAT_EQ(float(render.opacity), item.opacity);
        EXPECT_EQ(render.mirror, item.mirror);
        EXPECT_EQ(render.output, fitted.get());
    }
}

TEST_F(VxFitVideoFrameToGeometryTest, TheResizerFitsFillsOrTakesTheExplicitFill)
{
    // Worked shapes: 160/88 is about 1.818 against 16/9, about 1.778, a gap of 0.04 and so inside
    // the limit; 12/9 is about 1.333, a gap of 0.44, and keeps fill amount 0.
    struct SCase {
        const char* name;
        SVxImagePosition source;
        bool disableAmbiguousCrop;
        bool explicitFill;
        double fillOffset;
        double fillAmount;
    };
    // 16 x 8.8 is within 0.05 of 16 x 9: filled, unless the crop is ruled out; 4:3 fits inside.
    const SCase cases[] = {
        { "close shape", { 160, 88, 0, 0 }, false, false, 0.0, 1.0 },
        { "close shape, no crop", { 160, 88, 0, 0 }, true, false, 0.0, 0.0 },
        { "other shape", { 12, 9, 0, 0 }, false, false, 0.0, 0.0 },
        { "explicit", { 12, 9, 0, 0 }, false, true, -0.25, 0.75 },
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.name);
        fitting->resizer->renders.clear();
        const auto source = Source(item.source);
        SVxFitOptions options;
        options.disableAmbiguousCrop = item.disableAmbiguousCrop;
        options.hasExplicitFill = item.explicitFill;
        // Set for every row, but expected in the render only where hasExplicitFill is true. The
        // other rows expect offset 0 and amount 0 or 1, so stray use of these values would show.
        options.fillOffset = -0.25f;
        options.fillAmount = 0.75f;
        options.sdrToHdrRgbGain = 1.5f;
        options.backgroundColor[0] = 0.25f;
        CVxComPtr<IVxVideoFrame> fitted;
        ASSERT_EQ(Fit(source.get(), sixteenByNine(), options, &fitted), VxResultSuccess);
        ASSERT_EQ(fitting->resizer->renders.size(), 1u);
        const SFitRender& render = fitting->resizer->renders.front();
        EXPECT_DOUBLE_EQ(render.fillOffset, item.fillOffset);
        EXPECT_DOUBLE_EQ(render.fillAmount, item.fillAmount);
        EXPECT_EQ(render.flags, 0x101);
        EXPECT_FLOAT_EQ(render.gain, 1.5f);
        EXPECT_EQ(render.background, (std::array<float, 4> { 0.25f, 0, 0, 1 }));
        EXPECT_EQ(render.outputFormat, VxPixelFormatTextureRGBA8);
        SVxImagePosition position {};
        fitted->GetImagePosition(&position);
        EXPECT_EQ(position.width, 16u);
        EXPECT_EQ(position.height, 9u);
    }
}

TEST_F(VxFitVideoFrameToGeometryTest, ALargeSourceAsksForMipmapsOnlyInHighQualityAndHalfFloatIsKept)
{
    // Three times the target in each direction and of the same shape, so the size alone is the
    // reason for this fit.
    const auto large = Source({ 48, 27, 0, 0 });
    CVxComPtr<IVxVideoFrame> fitted;
    for (const bool highQuality : { false, true }) {
        fitting->resizer->renders.clear();
        ASSERT_EQ(Fit(large.get(), sixteenByNine(), SVxFitOptions(), &fitted, false, highQuality), VxResultSuccess);
        ASSERT_EQ(fitting->resizer->renders.size(), 1u);
        EXPECT_EQ(fitting->resizer->renders.front().flags, highQuality ? 0x103 : 0x101);
    }
    SVxTargetGeometry halfTarget = sixteenByNine();
    // The source here is not a half-float frame, so the output format is shown to follow the
    // target and not the source.
    halfTarget.halfFloat = 1;
    fitting->resizer->renders.clear();
    ASSERT_EQ(Fit(large.get(), halfTarget, SVxFitOptions(), &fitted), VxResultSuccess);
    EXPECT_EQ(fitting->resizer->renders.front().outputFormat, VxPixelFormatTextureRGBA16F);
}

TEST_F(VxFitVideoFrameToGeometryTest, ABlurredBackgroundLiesUnderTheFittedPicture)
{
    // The fitted picture, then the filled copy, then its blur.
    fitting->resizer->paints = { { 0.0f, 0.2f, 0.0f, 0.5f }, { 0.0f, 0.0f, 0.8f, 1.0f } };
    // This opaque red is what should remain visible beneath the picture; the blue of the filled
    // copy must be gone by the end.
    fitting->blur->paints = { { 0.6f, 0.0f, 0.0f, 1.0f } };
    const auto source = Source({ 12, 9, 0, 0 });
    SVxFitOptions options;
    options.backgroundMode = 1;
    options.sdrToHdrRgbGain = 2.0f;
    CVxComPtr<IVxVideoFrame> fitted;
    ASSERT_EQ(Fit(source.get(), sixteenByNine(), options, &fitted), VxResultSuccess);

    ASSERT_EQ(fitting->resizer->renders.size(), 2u);
    const SFitRender& picture = fitting->resizer->renders[0];
    const SFitRender& filled = fitting->resizer->renders[1];
    // In blurred mode the picture gets this background and not the opaque default of the options,
    // so what lies behind it is not fully covered.
    EXPECT_EQ(picture.background, (std::array<float, 4> { 0, 0, 0, 0.2f }));
    EXPECT_FLOAT_EQ(picture.gain, 2.0f);
    EXPECT_DOUBLE_EQ(filled.fillOffset, 0.0);
    EXPECT_DOUBLE_EQ(filled.fillAmount, 1.0);
    // The gain of 2 goes to the picture alone. The copy for the background is rendered with a
    // neutral gain of 1.
    EXPECT_FLOAT_EQ(filled.gain, 1.0f);
    // The result frame doubles as working space: the filled copy is drawn into it, the blur reads
    // it, and the composite of picture over blur is written to it last.
    EXPECT_EQ(filled.output, fitted.get());
    ASSERT_EQ(fitting->blur->renders.size(), 1u);
    EXPECT_DOUBLE_EQ(fitting->blur->renders[0].radius, 64.0);
    EXPECT_EQ(fitting->blur->renders[0].inputs, std::vector<IVxVideoFrame*> { fitted.get() });
    EXPECT_EQ(fitting->blur->renders[0].flags, 0);

    // The picture's half-transparent green over the blurred red.
    for (const Rgba& pixel : Read(fitted.get())) {
        // The colours are premultiplied, so red is 0 + 0.6 x (1 - 0.5) = 0.3, green 0.2 + 0 = 0.2
        // and alpha 0.5 + 0.5 = 1. Straight alpha would halve the green to 0.1. The tolerance is
        // two and a half steps of an 8-bit channel.
        EXPECT_NEAR(pixel[0], 0.3f, 2.5f / 255);
        EXPECT_NEAR(pixel[1], 0.2f, 2.5f / 255);
        EXPECT_NEAR(pixel[2], 0.0f, 2.5f / 255);
        EXPECT_NEAR(pixel[3], 1.0f, 2.5f / 255);
    }
}

TEST_F(VxFitVideoFrameToGeometryTest, TheFirstFailureIsReturnedWithoutAFrame)
{
    const auto source = Source({ 12, 9, 0, 0 });
    SVxFitOptions blurred;
    blurred.backgroundMode = 1;
    CVxComPtr<IVxVideoFrame> fitted;

    fitting->resizer->failure = VxResultFailure;
    EXPECT_EQ(Fit(source.get(), sixteenByNine(), SVxFitOptions(), &fitted), VxResultFailure);
    EXPECT_EQ(fitted.get(), nullptr);
    fitting->resizer->failure = VxResultSuccess;

    // With the blur gone its getter answers VxResultNotImplemented. The resizer is still there,
    // and a picture it may already have drawn must not reach the caller.
    fitting->blur.reset();
    EXPECT_EQ(Fit(source.get(), sixteenByNine(), blurred, &fitted), VxResultNotImplemented);
    EXPECT_EQ(fitted.get(), nullptr);

    fitting->resizer.reset();
    EXPECT_EQ(Fit(source.get(), sixteenByNine(), SVxFitOptions(), &fitted), VxResultNotImplemented);
    EXPECT_EQ(fitted.get(), nullptr);
    // The resizer is still missing here, yet the expected code is VxResultNullPointer, so the null
    // out pointer has to be caught before the resizer is asked for.
    EXPECT_EQ(FitVideoFrameToGeometry(source.get(), sixteenByNine(), fitting.get(), allocator.get(), false,
                  SVxFitOptions(), nullptr, false),
        VxResultNullPointer);
}

TEST_F(VxFitVideoFrameToGeometryTest, TheRealResizerFitsAPictureOfAnotherShapeBetweenBackgroundBars)
{
    SCompositorPicture picture { { 12, 9, 0, 0 }, { 1, 1 }, { 1, 1 }, {} };
    picture.texels.assign(12 * 9, { 0.8f, 0.6f, 0.2f, 1.0f });
    const auto source = MakeFrame(picture, false);
    SVxFitOptions options;
    options.backgroundColor[2] = 1.0f;
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(FitVideoFrameToGeometry(
                  source.get(), sixteenByNine(), manager.get(), allocator.get(), false, options, &made, false),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> fitted(made);
    const std::vector<Rgba> pixels = Read(fitted.get());
    ASSERT_EQ(pixels.size(), 16u * 9u);
    for (std::size_t row = 0; row < 9; ++row) {
        // Two columns of bar on each side of the 12 x 9 picture.
        for (const std::size_t column : { std::size_t(0), std::size_t(15) })
            EXPECT_EQ(ToPixel(pixels[row * 16 + column]), (Pixel { 0, 0, 255, 255 })) << row << "," << column;
        // (16 - 12) / 2 = 2, so the picture covers columns 2 to 13. The check runs from 3 to 12,
        // and the bars are sampled at 0 and 15, which leaves out the columns along the edges,
        // where filtering may mix the two colours.
        for (std::size_t column = 3; column < 13; ++column)
            EXPECT_TRUE(NearPixel(ToPixel(pixels[row * 16 + column]), ToPixel(picture.texels[0])))
                << row << "," << column;
    }

    // Without the blur the blurred background cannot be made, and nothing is handed out.
    options.backgroundMode = 1;
    // The earlier frame is already owned by fitted, so the pointer can be cleared without a
    // release, and a non-null value afterwards would come from this call.
    made = nullptr;
    EXPECT_LT(FitVideoFrameToGeometry(
                  source.get(), sixteenByNine(), manager.get(), allocator.get(), false, options, &made, false),
        0);
    EXPECT_EQ(made, nullptr);
}
