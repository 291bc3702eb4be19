// The render dispatch on llvmpipe with probe effects: pass-through answers, the output geometry
// and its resolution limit, the inputs' way to the memory and format an effect takes, and the
// failures it reports.
#include "CTestEffectDescriptor.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxBaseHostVideoEffect.h"
#include "DispatchTest.h"
#include "SVxFrameGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxRenderVideoEffect.h"
#include "VxUploadHostVideoFrame.h"
#include "VxUploadVideoFrameToGpu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// What a probe effect answers and what it saw.
struct SProbe {
    // The pass-through index it answers; none when empty.
    std::optional<std::uint32_t> passIndex;
    // Its output geometry when the dispatch asks for one; the base's otherwise.
    std::optional<SVxImagePosition> derivedPosition;
    // Both probes return this after they have recorded their inputs, so a render made to fail
    // still counts in renders and still leaves its formats and locations behind.
    VxResult renderResult = VxResultSuccess;
    // Host effects: the formats it takes, read when the effect is made; empty refuses every format.
    std::vector<std::int32_t> hostFormats = { VxPixelFormatYUV420P };

    // Counts RenderEffect on the GPU probe and PrepareRender on the host probe. It runs on through
    // a test, so a test that expects 0 after an earlier render has to reset it first.
    int renders = 0;
    // Written by the GPU probe alone; after a host render it still holds its earlier value.
    std::int32_t renderFlags = 0;
    // The vectors grow with each render. A test that reads index 0 or 1 after several renders
    // clears them first, or it would see the inputs of an earlier render.
    std::vector<int> inputFormats;
    std::vector<int> inputLocations;
    std::vector<SVxFrameGeometry> inputGeometries;
    // Plain pointers without a reference, meant for comparing identity with a frame the test still
    // holds. A converted input may be gone once the dispatch returns, so do not dereference these.
    std::vector<IVxVideoFrame*> inputFrames;
};

// A GPU effect that copies its first input into the output.
class CProbeGpuEffect : public CVxBaseGPUVideoEffect {
public:
    explicit CProbeGpuEffect(SProbe& probe)
        : m_probe(probe)
    {
    }

protected:
    // The index is not checked against the input count, so a test can answer 2 for two inputs and
    // see how the dispatch takes it. With no index set the answer is false and the written 0 means
    // nothing.
    bool IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t,
        std::uint32_t* passIndex) override
    {
        *passIndex = m_probe.passIndex.value_or(0);
        return m_probe.passIndex.has_value();
    }
    // A set position comes back with both rationals at 1/1, so a proxy scale other than 1/1 on the
    // output must come from the dispatch. With no position set the base class answers from the
    // same arguments.
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override
    {
        if (!m_probe.derivedPosition) {
            return CVxBaseGPUVideoEffect::GetOutputGeometry(
                inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
        }
        *position = *m_probe.derivedPosition;
        *pixelAspectRatio = { 1, 1 };
        *proxyScale = { 1, 1 };
        return VxResultSuccess;
    }
    // Everything is recorded before the copy, and the result is returned after it, so a failing
    // result leaves a written output behind. That is how a test can tell that the dispatch drops
    // the frame because of the code alone.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output, IVxEffectSettings*,
        IVxEffectContext*, std::int32_t renderFlags) override
    {
        ++m_probe.renders;
        m_probe.renderFlags = renderFlags;
        for (std::uint32_t i = 0; i < count; ++i) {
            m_probe.inputFormats.push_back(inputs[i]->GetPixelFormat());
            m_probe.inputLocations.push_back(inputs[i]->GetMemoryLocation());
            m_probe.inputGeometries.push_back(VxFrameGeometryOf(inputs[i]));
            m_probe.inputFrames.push_back(inputs[i]);
        }
        // The geometry tests render with no inputs at all; the output then keeps whatever it was
        // allocated with, and inputs[0] must not be read.
        if (count > 0)
            CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return m_probe.renderResult;
    }

private:
    SProbe& m_probe;
};

// A host effect of the probe's formats that only records its inputs.
class CProbeHostEffect : public CVxBaseHostVideoEffect {
public:
    explicit CProbeHostEffect(SProbe& probe)
        : m_probe(probe)
    {
    }

protected:
    // Answers as the GPU probe does, so one passIndex steers both kinds of effect in a test.
    bool IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t,
        std::uint32_t* passIndex) override
    {
        *passIndex = m_probe.passIndex.value_or(0);
        return m_probe.passIndex.has_value();
    }
    // The input index is ignored: one list holds for all inputs, and its order matters, since its
    // first entry is the format that a refused input is converted to.
    void GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>* out) override
    {
        *out = m_probe.hostFormats;
    }
    // Stands in for the whole host render as far as the probe is concerned: it counts, records and
    // decides the result. Geometries and frame pointers are not recorded here, so tests of those
    // use the GPU probe.
    VxResult PrepareRender(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame*, IVxEffectSettings*,
        IVxEffectContext*, std::int32_t, std::uint32_t) override
    {
        ++m_probe.renders;
        for (std::uint32_t i = 0; i < count; ++i) {
            m_probe.inputFormats.push_back(inputs[i]->GetPixelFormat());
            m_probe.inputLocations.push_back(inputs[i]->GetMemoryLocation());
        }
        return m_probe.renderResult;
    }
    // Writes no pixels, so tests of a rendered host output can check its format and location but
    // not its picture.
    VxResult RenderEffectInThread(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*,
        IVxEffectContext*, std::int32_t, std::uint32_t, std::uint32_t) override
    {
        return VxResultSuccess;
    }

private:
    // Refers to the fixture's probe, which has to outlive the effect; the tests hold their effects
    // in locals, which go before the fixture does.
    SProbe& m_probe;
};

// GoogleTest makes a new fixture for each test, so probe and defaults start fresh there. Within
// one test they are shared by all the effects made, and a setting left by one block or case is
// still there in the next.
class RenderVideoEffectTest : public DispatchTest {
protected:
    // A probe effect of the manager (or of none) with those flags and inputs.
    template <typename Effect>
    CVxComPtr<IVxVideoEffect> MakeEffect(std::uint32_t flags, std::int32_t minInputs, std::int32_t maxInputs,
        IVxVideoEffectResourceManager* effectManager)
    {
        STestEffectShape shape;
        shape.flags = flags;
        shape.minInputCount = minInputs;
        shape.maxInputCount = maxInputs;
        // The name given here is the one the dispatch prints when it finds no resource manager,
        // and a test below looks for it in the log.
        const auto descriptor = CTestEffectDescriptor::create("probe", shape);
        auto* effect = new Effect(probe);
        effect->InitEffect(descriptor.get(), effectManager, 0);
        // The smart pointer takes the raw pointer over without counting it. AddRef gives it a
        // reference of its own, and only then does Release give back the one that came from new;
        // the other way round the effect could be destroyed while held still points at it.
        CVxComPtr<IVxVideoEffect> held(effect->videoEffect());
        held->AddRef();
        effect->Release();
        return held;
    }
    // The minimum input count is 0, which lets tests render with an empty input list and look at
    // the output geometry alone.
    CVxComPtr<IVxVideoEffect> GpuEffect(std::uint32_t extraFlags = 0, std::int32_t maxInputs = 2)
    {
        return MakeEffect<CProbeGpuEffect>(VxVideoEffectGpu | extraFlags, 0, maxInputs, manager.get());
    }
    // No flags at all: the missing VxVideoEffectGpu is what makes the dispatch treat this as a
    // host effect.
    CVxComPtr<IVxVideoEffect> HostEffect() { return MakeEffect<CProbeHostEffect>(0, 0, 2, manager.get()); }

    // Dispatches with the fixture's defaults, no settings, no context and render flags of 0, so
    // any flag the probe sees was added by the dispatch.
    VxResult Render(IVxVideoEffect* effect, std::vector<IVxVideoFrame*> inputs, std::uint32_t dispatchFlags,
        CVxComPtr<IVxVideoFrame>* out)
    {
        IVxVideoFrame* made = nullptr;
        const VxResult result = RenderVideoEffect(
            effect, inputs.data(), std::uint32_t(inputs.size()), nullptr, nullptr, 0, &defaults, dispatchFlags, &made);
        // Takes over the reference that the dispatch hands out. It runs on failure too, so a frame
        // left in out by an earlier call is replaced by whatever the failed call wrote, which
        // tests expect to be null.
        out->reset(made);
        return result;
    }

    SProbe probe;
    // 8 x 6 at 1/1 is also the size of most test pictures, so a plain render copies pixel for
    // pixel and can be compared directly. Tests of the size limit assign larger values before they
    // render.
    SVxDefaultGeometry defaults { 8, 6, { 1, 1 }, { 1, 1 } };
};

} // namespace

TEST_F(RenderVideoEffectTest, ArgumentsAreCheckedBeforeAnythingElse)
{
    const auto effect = GpuEffect();
    // One entry more than the limit. The entries are null, so the call has to be refused on the
    // count before an entry is used.
    std::vector<IVxVideoFrame*> many(kVxMaxEffectInputs + 1, nullptr);
    // A pointer that is not null and not a frame, so that the null found after the failed call
    // shows the dispatch cleared it. It must not be released or dereferenced.
    IVxVideoFrame* made = reinterpret_cast<IVxVideoFrame*>(&made);
    EXPECT_EQ(RenderVideoEffect(
                  effect.get(), many.data(), std::uint32_t(many.size()), nullptr, nullptr, 0, &defaults, 0, &made),
        VxResultInvalidArgument);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(RenderVideoEffect(nullptr, nullptr, 0, nullptr, nullptr, 0, &defaults, 0, &made), VxResultNullPointer);
    // The missing default geometry is the fault here. Null inputs with a count of 0 are accepted,
    // as the failure test below shows by reaching the render with them.
    EXPECT_EQ(RenderVideoEffect(effect.get(), nullptr, 0, nullptr, nullptr, 0, nullptr, 0, &made), VxResultNullPointer);
    const auto output = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, { 8, 6, 0, 0 });
    EXPECT_EQ(RenderVideoEffectToFrame(
                  effect.get(), many.data(), std::uint32_t(many.size()), nullptr, nullptr, 0, &defaults, output.get()),
        VxResultInvalidArgument);
    EXPECT_EQ(RenderVideoEffectToFrame(effect.get(), nullptr, 0, nullptr, nullptr, 0, nullptr, output.get()),
        VxResultNullPointer);
    // None of the five refused calls may have reached the effect.
    EXPECT_EQ(probe.renders, 0);
}

TEST_F(RenderVideoEffectTest, APassThroughHandsTheChosenInputOnUnrendered)
{
    const auto effect = GpuEffect();
    const auto first = HostPicture({ 8, 6, 0, 0 }, Gradient);
    const auto second = HostPicture({ 8, 6, 0, 0 }, Gradient);
    // Index 1 and not 0, so that a dispatch which simply hands on the first input would be caught.
    probe.passIndex = 1;
    CVxComPtr<IVxVideoFrame> out;
    ASSERT_EQ(Render(effect.get(), { first.get(), second.get() }, 0, &out), VxResultSuccess);
    // The very same frame comes back, still in host memory although the effect is a GPU one: the
    // pass-through is settled without an upload.
    EXPECT_EQ(out.get(), second.get());
    EXPECT_EQ(probe.renders, 0);

    // An index past the inputs is no answer: the effect renders.
    probe.passIndex = 2;
    // With two inputs the valid indices are 0 and 1, so 2 is the smallest index out of range. The
    // call still succeeds, but with a rendered frame.
    ASSERT_EQ(Render(effect.get(), { first.get(), second.get() }, 0, &out), VxResultSuccess);
    EXPECT_NE(out.get(), second.get());
    EXPECT_EQ(probe.renders, 1);
}

TEST_F(RenderVideoEffectTest, AGpuEffectGetsHostInputsUploadedAtTheAskedDepth)
{
    const auto effect = GpuEffect();
    for (const bool halfFloat : { false, true }) {
        SCOPED_TRACE(halfFloat);
        probe.inputFormats.clear();
        auto host = HostPicture({ 8, 6, 0, 0 }, Gradient);
        // A rotation on the input lets the check below tell whether the output takes it from the
        // first input, since the defaults carry none.
        host->SetDisplayRotation(2);
        // The choice of depth travels on the host frame itself, as a property; the effect's flags
        // and the dispatch flags are the same in both passes.
        host->SetProperty(kVxUploadToGpuHalfFloatKey, CVxVariant(halfFloat));
        CVxComPtr<IVxVideoFrame> out;
        ASSERT_EQ(Render(effect.get(), { host.get() }, 0, &out), VxResultSuccess);
        ASSERT_EQ(probe.inputFormats.size(), 1u);
        EXPECT_EQ(probe.inputFormats[0], halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8);
        EXPECT_EQ(probe.inputLocations[0], VxMemoryLocationGpu);
        ASSERT_EQ(out->GetMemoryLocation(), VxMemoryLocationGpu);
        // The output takes its format from the input as the effect saw it, after the upload, not
        // from the host picture.
        EXPECT_EQ(out->GetPixelFormat(), probe.inputFormats[0]);
        // The default geometry, turned as the first input is.
        const SVxFrameGeometry geometry = VxFrameGeometryOf(out.get());
        EXPECT_EQ(geometry.position.width, 8u);
        EXPECT_EQ(geometry.position.height, 6u);
        EXPECT_EQ(geometry.displayRotation, 2);
        // The 8-bit pass also compares the pixels. The expected picture is not turned although the
        // rotation is 2: the rotation is carried as a value beside the pixels and does not move
        // them.
        if (!halfFloat)
            ExpectNearPictures(GpuPixels(out.get()), Picture(8, 6, Gradient), 1);
    }
}

TEST_F(RenderVideoEffectTest, AHostEffectGetsInputsInTheFirstFormatItTakes)
{
    const auto host = HostPicture({ 8, 6, 0, 0 }, Gradient);
    IVxVideoFrame* uploaded = nullptr;
    ASSERT_EQ(UploadVideoFrameToGpu(host.get(), manager.get(), &uploaded), VxResultSuccess);
    // The upload hands out a reference through its last argument, and the smart pointer takes it
    // over.
    const CVxComPtr<IVxVideoFrame> gpu(uploaded);
    const auto yuv = Allocate(hostAllocator.get(), VxPixelFormatNV12, { 8, 6, 0, 0 });

    // The input is borrowed from the frames above, which live to the end of the test. Expected is
    // the format that both the effect's input and its output should have.
    struct SCase {
        const char* what;
        IVxVideoFrame* input;
        std::vector<std::int32_t> formats;
        int expected;
    };
    // The NV12 frame stands second in its list and still goes in as NV12, so a format the effect
    // takes is kept and not turned into the first one. The last input is in neither listed format
    // and is converted to the first, YUV420P.
    const SCase cases[] = {
        { "GPU input, downloaded", gpu.get(), { VxPixelFormatYUV420P }, VxPixelFormatYUV420P },
        { "taken host input", yuv.get(), { VxPixelFormatRGBA, VxPixelFormatNV12 }, VxPixelFormatNV12 },
        { "refused host input, converted", host.get(), { VxPixelFormatYUV420P, VxPixelFormatNV12 },
            VxPixelFormatYUV420P },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before HostEffect below: the list is read when the effect is made, so a
        // later change would not reach it.
        probe.hostFormats = c.formats;
        const auto effect = HostEffect();
        probe.inputFormats.clear();
        probe.inputLocations.clear();
        CVxComPtr<IVxVideoFrame> out;
        ASSERT_EQ(Render(effect.get(), { c.input }, 0, &out), VxResultSuccess);
        // Asserted, not expected, because the lines below index the first entry.
        ASSERT_EQ(probe.inputFormats.size(), 1u);
        EXPECT_EQ(probe.inputFormats[0], c.expected);
        EXPECT_EQ(probe.inputLocations[0], VxMemoryLocationHost);
        EXPECT_EQ(out->GetMemoryLocation(), VxMemoryLocationHost);
        // The output follows the converted input, so the second case gives NV12 although RGBA
        // stands first in the effect's list.
        EXPECT_EQ(out->GetPixelFormat(), c.expected);
    }

    probe.hostFormats.clear();
    // Made after the list was emptied, so this effect takes no format at all. The failure has to
    // come from the dispatch's query, before any conversion is tried.
    const auto refusing = HostEffect();
    CVxComPtr<IVxVideoFrame> out;
    VxResult result = 0;
    const std::string log = debugOutputOf([&] { result = Render(refusing.get(), { host.get() }, 0, &out); });
    EXPECT_EQ(result, VxResultFailure);
    EXPECT_NE(log.find("Failed to query supported pixel formats"), std::string::npos) << log;
}

TEST_F(RenderVideoEffectTest, DerivedOutputsLargerThanTheDefaultAreReducedThroughTheProxyScale)
{
    // Defaults, derived position and the two sets of flags go in; position and proxy are what the
    // output frame must report.
    struct SCase {
        const char* what;
        std::uint32_t effectFlags;
        SVxDefaultGeometry defaults;
        SVxImagePosition derived;
        std::uint32_t dispatchFlags;
        SVxImagePosition position;
        SVxRational proxy;
    };
    // The larger of the two size ratios decides the reduction. For 64 x 96 against 64 x 32 the
    // height gives 96 / 32 = 3, so the width becomes 64 / 3 = 21.3, rounded up to 22, and the
    // proxy scale 1/3. The 7680 x 4320 case equals its default and is still halved, to 3840 x
    // 2160.
    const SCase cases[] = {
        { "within the default", 0, { 64, 32, { 1, 1 }, { 1, 1 } }, { 48, 32, 2, 0 }, VxDispatchDeriveGeometry,
            { 48, 32, 2, 0 }, { 1, 1 } },
        { "four times as wide", 0, { 64, 32, { 1, 1 }, { 1, 1 } }, { 256, 128, 0, 0 }, VxDispatchDeriveGeometry,
            { 64, 32, 0, 0 }, { 1, 4 } },
        { "taller than wide", 0, { 64, 32, { 1, 1 }, { 1, 1 } }, { 64, 96, 0, 0 }, VxDispatchDeriveGeometry,
            { 22, 32, 0, 0 }, { 1, 3 } },
        { "a default past the cap", 0, { 7680, 4320, { 1, 1 }, { 1, 1 } }, { 7680, 4320, 0, 0 },
            VxDispatchDeriveGeometry, { 3840, 2160, 0, 0 }, { 1, 2 } },
        { "an effect matching positions", VxVideoEffectMatchPosition, { 64, 32, { 1, 1 }, { 1, 1 } },
            { 256, 128, 0, 0 }, VxDispatchDeriveGeometry, { 256, 128, 0, 0 }, { 1, 1 } },
        { "the default kept", 0, { 64, 32, { 1, 1 }, { 1, 1 } }, { 256, 128, 0, 0 },
            VxDispatchDeriveGeometry | VxDispatchKeepDefaultGeometry, { 64, 32, 0, 0 }, { 1, 1 } },
        { "not derived", 0, { 64, 32, { 1, 1 }, { 1, 1 } }, { 256, 128, 0, 0 }, 0, { 64, 32, 0, 0 }, { 1, 1 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto effect = GpuEffect(c.effectFlags);
        // Set in the last two cases as well, where the output must keep the default 64 x 32: a
        // derived size of 256 x 128 would show at once if it were used.
        probe.derivedPosition = c.derived;
        defaults = c.defaults;
        CVxComPtr<IVxVideoFrame> out;
        // Without inputs nothing but the defaults, the derived position and the flags can shape
        // the output.
        ASSERT_EQ(Render(effect.get(), {}, c.dispatchFlags, &out), VxResultSuccess);
        const SVxFrameGeometry geometry = VxFrameGeometryOf(out.get());
        EXPECT_EQ(geometry.position.width, c.position.width);
        EXPECT_EQ(geometry.position.height, c.position.height);
        // The first case has the one centre off zero, 2, and must keep it, since nothing is
        // reduced there.
        EXPECT_EQ(geometry.position.centerX, c.position.centerX);
        EXPECT_TRUE(VxRationalEquals(geometry.proxyScale, c.proxy))
            << geometry.proxyScale.num << "/" << geometry.proxyScale.den;
        // The render flag tells the effect that derivation was asked for, not that its result was
        // used: it is also set in the case where the default is kept. Both sides are turned into
        // booleans because the two flags belong to different sets.
        EXPECT_EQ(
            (probe.renderFlags & kVxRenderFlagDerivedGeometry) != 0, (c.dispatchFlags & VxDispatchDeriveGeometry) != 0);
    }
}

TEST_F(RenderVideoEffectTest, TheUnionOfInputsCoversEveryInputWithASize)
{
    const auto effect = GpuEffect(0, 3);
    // Large enough that the union needs no reduction.
    defaults = { 64, 32, { 1, 1 }, { 1, 1 } };
    // Positions are a size and a centre. This frame spans x -8 to -4 and y -2 to 2, the next one x
    // 3 to 7 and y 2 to 4; the gap between them belongs to the union too.
    const auto left = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, { 4, 4, -6, 0 });
    const auto right = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, { 4, 2, 5, 3 });
    CVxComPtr<IVxVideoFrame> out;
    ASSERT_EQ(
        Render(effect.get(), { left.get(), right.get() }, VxDispatchDeriveGeometry | VxDispatchUnionOfInputs, &out),
        VxResultSuccess);
    // From x -8 to 7 and y -2 to 4.
    const SVxFrameGeometry geometry = VxFrameGeometryOf(out.get());
    EXPECT_EQ(geometry.position.width, 15u);
    EXPECT_EQ(geometry.position.height, 6u);
    // The middle of -8 and 7 is -0.5, and the expected whole number is the lower one, -1.
    // Vertically -2 and 4 meet at 1 exactly.
    EXPECT_EQ(geometry.position.centerX, -1);
    EXPECT_EQ(geometry.position.centerY, 1);

    // With nothing to unite the output is 1 x 1: not empty, and not the 64 x 32 default either.
    ASSERT_EQ(Render(effect.get(), {}, VxDispatchDeriveGeometry | VxDispatchUnionOfInputs, &out), VxResultSuccess);
    EXPECT_EQ(VxFrameGeometryOf(out.get()).position.width, 1u);
    EXPECT_EQ(VxFrameGeometryOf(out.get()).position.height, 1u);
}

TEST_F(RenderVideoEffectTest, FailuresAreReportedWithTheirCodes)
{
    // A failed render hands out no frame and says why.
    {
        const auto effect = GpuEffect();
        probe.renderResult = VxResultNotImplemented;
        CVxComPtr<IVxVideoFrame> out;
        VxResult result = 0;
        const std::string log = debugOutputOf([&] { result = Render(effect.get(), {}, 0, &out); });
        EXPECT_EQ(result, VxResultNotImplemented);
        EXPECT_EQ(out.get(), nullptr);
        EXPECT_NE(log.find("Failed to render effect!"), std::string::npos) << log;
        const auto output = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, { 8, 6, 0, 0 });
        // Rendering into the caller's frame passes the effect's own code on in the same way.
        EXPECT_EQ(RenderVideoEffectToFrame(effect.get(), nullptr, 0, nullptr, nullptr, 0, &defaults, output.get()),
            VxResultNotImplemented);
        // The probe is shared by the blocks below, which would otherwise fail with this code and
        // not with their own.
        probe.renderResult = VxResultSuccess;
    }
    // A thread without GPU frames cannot give a GPU effect its output.
    {
        IVxVideoEffectResourceManager* made = nullptr;
        ASSERT_EQ(
            CreateVideoEffectResourceManager(hostAllocator.get(), nullptr, nullptr, true, &made), VxResultSuccess);
        const CVxComPtr<IVxVideoEffectResourceManager> hostOnly(made);
        // Made through MakeEffect directly, because GpuEffect would hand in the fixture's manager,
        // which can allocate GPU frames.
        const auto effect = MakeEffect<CProbeGpuEffect>(VxVideoEffectGpu, 0, 1, hostOnly.get());
        // The first block has rendered already, so the count is reset to let the check for 0 below
        // mean that this effect was not reached.
        probe.renders = 0;
        CVxComPtr<IVxVideoFrame> out;
        EXPECT_EQ(Render(effect.get(), {}, 0, &out), VxResultNoGpuContext);
        EXPECT_EQ(out.get(), nullptr);
        EXPECT_EQ(probe.renders, 0);
        // The test made this manager itself, so it also cleans it up itself.
        hostOnly->Cleanup();
    }
    // A host effect without inputs has no output format.
    {
        // A GPU effect renders without inputs, as the first block shows. A host output takes its
        // format from an input, so here the dispatch has nothing to go by.
        const auto effect = HostEffect();
        CVxComPtr<IVxVideoFrame> out;
        VxResult result = 0;
        const std::string log = debugOutputOf([&] { result = Render(effect.get(), {}, 0, &out); });
        EXPECT_EQ(result, VxResultFailure);
        EXPECT_NE(log.find("Invalid output pixel format!"), std::string::npos) << log;
    }
    // An effect made without a resource manager cannot be dispatched.
    {
        // The flag goes together with the null manager passed as the last argument. The name at
        // the end of the expected message is the one MakeEffect gives its descriptor.
        const auto effect
            = MakeEffect<CProbeGpuEffect>(VxVideoEffectGpu | VxVideoEffectNoResourceManager, 0, 1, nullptr);
        CVxComPtr<IVxVideoFrame> out;
        VxResult result = 0;
        const std::string log = debugOutputOf([&] { result = Render(effect.get(), {}, 0, &out); });
        EXPECT_EQ(result, VxResultInvalidArgument);
        EXPECT_NE(log.find("Couldn't find resource manager for effect: probe"), std::string::npos) << log;
    }
}

TEST_F(RenderVideoEffectTest, RenderingIntoAFrameCopiesAPassThroughOnlyOfTheSameGeometry)
{
    const auto effect = GpuEffect();
    const auto host = HostPicture({ 8, 6, 0, 0 }, Gradient);
    IVxVideoFrame* uploaded = nullptr;
    ASSERT_EQ(UploadVideoFrameToGpu(host.get(), manager.get(), &uploaded), VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> input(uploaded);
    probe.passIndex = 0;
    IVxVideoFrame* const inputs[] = { input.get() };

    const auto output = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, { 8, 6, 0, 0 });
    ASSERT_EQ(RenderVideoEffectToFrame(effect.get(), inputs, 1, nullptr, nullptr, 0, &defaults, output.get()),
        VxResultSuccess);
    // The picture arrived in the output although the effect did not run, so the dispatch copied
    // it.
    EXPECT_EQ(probe.renders, 0);
    ExpectNearPictures(GpuPixels(output.get()), Picture(8, 6, Gradient), 1);

    // Host frames are copied on the host.
    probe.hostFormats = { VxPixelFormatRGBA };
    // Made after hostFormats was set to the format of the output below. The pass-through index of
    // 0 is still in force, so this effect is not rendered either.
    const auto hostEffect = HostEffect();
    const auto hostOutput = Allocate(hostAllocator.get(), VxPixelFormatRGBA, { 8, 6, 0, 0 });
    IVxVideoFrame* const hostInputs[] = { host.get() };
    ASSERT_EQ(
        RenderVideoEffectToFrame(hostEffect.get(), hostInputs, 1, nullptr, nullptr, 0, &defaults, hostOutput.get()),
        VxResultSuccess);
    EXPECT_EQ(probe.renders, 0);
    // A tolerance of 0 here against 1 for the GPU copy: a host copy involves no drawing and must
    // keep the bytes exactly.
    ExpectNearPictures(HostPixels(hostOutput.get()), Picture(8, 6, Gradient), 0);

    // Another proxy scale is no pass-through; the effect, which does not match proxies, renders.
    const auto other = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, { 8, 6, 0, 0 }, { 1, 1 }, { 1, 2 });
    ASSERT_EQ(RenderVideoEffectToFrame(effect.get(), inputs, 1, nullptr, nullptr, 0, &defaults, other.get()),
        VxResultSuccess);
    // The count stood at 0 after both copies, so this one render belongs to the call above.
    EXPECT_EQ(probe.renders, 1);
}

TEST_F(RenderVideoEffectTest, InputsAreResizedToWhatTheEffectMatches)
{
    // Has the geometry of the default output, so it fits in all the cases and goes through
    // untouched; the second input is the one that varies.
    const auto first = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, { 8, 6, 0, 0 });
    // passedOn says whether the effect must get the very frame that was given, as opposed to a new
    // one brought to the expected geometry.
    struct SCase {
        const char* what;
        std::uint32_t flags;
        SVxFrameGeometry input;
        SVxFrameGeometry expected;
        bool passedOn;
    };
    const SVxFrameGeometry plain { { 8, 6, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };
    // A difference in position, aspect ratio or proxy scale leads to a new frame when the effect
    // has the flag for it. Without the flag the 4 x 4 input at (3, 1) is handed on as it is.
    // Rotation has no flag: the last case has flags of 0, and its input is still turned from 1 to
    // 0.
    const SCase cases[] = {
        { "matching", VxVideoEffectMatchPosition | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale, plain,
            plain, true },
        { "other position, not matched", 0, { { 4, 4, 3, 1 }, { 1, 1 }, { 1, 1 }, 0 },
            { { 4, 4, 3, 1 }, { 1, 1 }, { 1, 1 }, 0 }, true },
        { "other position", VxVideoEffectMatchPosition, { { 4, 4, 3, 1 }, { 1, 1 }, { 1, 1 }, 0 }, plain, false },
        { "other aspect", VxVideoEffectMatchAspectRatio, { { 8, 6, 0, 0 }, { 2, 1 }, { 1, 1 }, 0 }, plain, false },
        { "other proxy", VxVideoEffectMatchProxyScale, { { 8, 6, 0, 0 }, { 1, 1 }, { 1, 2 }, 0 }, plain, false },
        { "other rotation", 0, { { 8, 6, 0, 0 }, { 1, 1 }, { 1, 1 }, 1 }, { { 8, 6, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 },
            false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto effect = GpuEffect(c.flags);
        const auto second = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, c.input.position,
            c.input.pixelAspectRatio, c.input.proxyScale, c.input.displayRotation);
        // Cleared so that index 1 is the second input of this render and not one left by the case
        // before.
        probe.inputGeometries.clear();
        probe.inputFrames.clear();
        CVxComPtr<IVxVideoFrame> out;
        ASSERT_EQ(Render(effect.get(), { first.get(), second.get() }, 0, &out), VxResultSuccess);
        ASSERT_EQ(probe.inputGeometries.size(), 2u);
        EXPECT_TRUE(VxSameFrameGeometry(probe.inputGeometries[1], c.expected));
        // Equal geometry alone would not show whether a needless copy was made; the identity of
        // the frame does.
        EXPECT_EQ(probe.inputFrames[1] == second.get(), c.passedOn);
        EXPECT_EQ(probe.inputFrames[0], first.get());
    }
}

TEST_F(RenderVideoEffectTest, AResizedInputIsPlacedWhereItLies)
{
    // The input lies two pixels right of the output, which an effect matching positions sees.
    const auto effect = GpuEffect(VxVideoEffectMatchPosition);
    const auto host = HostPicture({ 8, 6, 2, 0 }, Gradient);
    CVxComPtr<IVxVideoFrame> out;
    ASSERT_EQ(Render(effect.get(), { host.get() }, 0, &out), VxResultSuccess);
    // The output spans x -4 to 4 and the input -2 to 6. Columns 0 and 1 are therefore transparent,
    // column 2 shows the picture's column 0, column 7 its column 5, and the last two columns of
    // the picture are cut off.
    const std::vector<Pixel> expected = Picture(8, 6, [](int x, int y) {
        return x >= 2 ? Gradient(x - 2, y) : Pixel { 0, 0, 0, 0 };
    });
    ExpectNearPictures(GpuPixels(out.get()), expected, 1);
}
