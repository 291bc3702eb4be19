/*
 * Chains built-in sub-effects over a frame, reading which steps run from the settings at the start
 * of each render. Smoothing comes first and fills its target even when switched off, so the later
 * steps have a picture to read. Each step learns whether another follows: if so it draws into a
 * new intermediate frame, otherwise into the output. `current` names the last good picture and
 * moves on only when a step succeeds.
 */
#include "CVxBeauty_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxSubEffectStep_p.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Compares by magnitude after narrowing to float: 0.000005 counts as zero, 0.0001 does not.
bool beautyCountsAsZero(double value)
{
    return std::fabs(float(value)) <= 0.00001f;
}

// The strength and file parameters of each table step.
constexpr std::int32_t kBeautyLutStrengthIds[] = { 500, 200, 300 };
// Both arrays are indexed by step kind, as in BuiltinLutPath: kind 1 takes its strength from 200
// and its file from 800.
constexpr std::int32_t kBeautyLutFileIds[] = { 700, 800, 900 };

// Which steps run, in order.
struct SBeautySteps {
    bool defaultBeauty = false;
    bool whitening = false;
    bool reddening = false;
    bool sharpening = false;

    // Default beauty and sharpening follow their switches, whitening and reddening their
    // strengths. The default table's own strength, 500, plays no part, so with 400 on that step
    // runs even at 0.
    explicit SBeautySteps(IVxEffectSettings* settings)
        : defaultBeauty(settings->GetBooleanParam(400))
        , whitening(!beautyCountsAsZero(settings->GetFloatParam(200)))
        , reddening(!beautyCountsAsZero(settings->GetFloatParam(300)))
        , sharpening(settings->GetBooleanParam(600))
    {
    }
};

} // namespace

const char* CVxBeauty::BuiltinLutPath(std::uint32_t kind)
{
    static const char* const paths[] = {
        ":/videoeffect/assets/beauty_preprocess.zvlut",
        ":/videoeffect/assets/beauty_whiten.zvlut",
        ":/videoeffect/assets/beauty_redden.zvlut",
    };
    // A kind above 2 gets the reddening table.
    return paths[std::min<std::uint32_t>(kind, 2)];
}

bool CVxBeauty::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    // Sharpening alone is never applied.
    *passIndex = 0;
    // With 400 off and the three strengths at 0, input 0 passes through even if sharpening (600)
    // is on.
    return !settings->GetBooleanParam(400) && beautyCountsAsZero(settings->GetFloatParam(100))
        && beautyCountsAsZero(settings->GetFloatParam(200)) && beautyCountsAsZero(settings->GetFloatParam(300));
}

VxResult CVxBeauty::InitGpuObjects(CQelContext&)
{
    m_neat = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "neat");
    m_basicCC = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "basic cc");
    m_lut = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "lut");
    m_sharpen = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "sharpen");
    // All four are required, whatever the settings enable, because the steps use them without
    // testing for null.
    return m_neat && m_basicCC && m_lut && m_sharpen ? VxResultSuccess : VxResultFailure;
}

void CVxBeauty::ReleaseRenderer()
{
    m_neat.reset();
    m_basicCC.reset();
    m_lut.reset();
    m_sharpen.reset();
}

VxResult CVxBeauty::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const SBeautySteps steps(settings);
    // Each step draws into the output when no later one runs, else into a new frame.
    std::vector<CVxComPtr<IVxVideoFrame>> frames;
    // `frames` holds a reference to each intermediate frame until the render returns, even after
    // `current` has moved past it.
    const auto destination = [&](bool later, CVxComPtr<IVxVideoFrame>* target) {
        if (!later) {
            *target = VxHeldFrame(output);
            return VxResultSuccess;
        }
        const VxResult result = VxAllocateIntermediateFrame(resourceManager(), output, target);
        frames.push_back(*target);
        return result;
    };

    CVxComPtr<IVxVideoFrame> target;
    VxResult result
        = destination(steps.defaultBeauty || steps.whitening || steps.reddening || steps.sharpening, &target);
    if (result < 0)
        return result;
    // Needs no result check: the input is copied when smoothing is off or fails.
    RenderSmoothing(inputs[0], target.get(), settings);
    CVxComPtr<IVxVideoFrame> current = target;

    // A table or whitening step that fails is left out: the chain goes on from what it had, and
    // where the dropped step was to draw the output, the output gets that instead.
    const auto colourStep = [&](bool later, const std::function<VxResult(IVxVideoFrame*, IVxVideoFrame*)>& render) {
        CVxComPtr<IVxVideoFrame> stepTarget;
        const VxResult allocated = destination(later, &stepTarget);
        // Unlike a failed draw, a failed allocation ends the whole render.
        if (allocated < 0)
            return allocated;
        if (render(current.get(), stepTarget.get()) >= 0)
            current = stepTarget;
        else if (!later)
            CopyGpuVideoFrame(current.get(), output, resourceManager());
        return VxResultSuccess;
    };
    if (steps.defaultBeauty) {
        // The flag must name every step that can still follow. With default beauty and reddening
        // on, smoothing and this table draw into new frames and reddening draws into the output.
        result = colourStep(steps.whitening || steps.reddening || steps.sharpening,
            [&](IVxVideoFrame* source, IVxVideoFrame* stepTarget) {
                return RenderLutStep(source, stepTarget, settings, 0);
            });
        if (result < 0)
            return result;
    }
    if (steps.whitening) {
        result = colourStep(steps.reddening || steps.sharpening, [&](IVxVideoFrame* source, IVxVideoFrame* stepTarget) {
            return RenderWhitening(source, stepTarget, settings);
        });
        if (result < 0)
            return result;
    }
    if (steps.reddening) {
        result = colourStep(steps.sharpening, [&](IVxVideoFrame* source, IVxVideoFrame* stepTarget) {
            return RenderLutStep(source, stepTarget, settings, 2);
        });
        if (result < 0)
            return result;
    }
    // Always last, so it draws straight into the output, and a failure is made good by copying the
    // picture reached so far. When sharpening is off, the last step that ran has already filled
    // the output.
    if (steps.sharpening
        && !VxRenderSubEffectStep(m_sharpen.get(), current.get(), output, [](IVxEffectSettings* sharpen) {
               sharpen->SetFloatParam(200, 3.0);
               sharpen->SetFloatParam(100, 3.0);
           }))
        CopyGpuVideoFrame(current.get(), output, resourceManager());
    return VxResultSuccess;
}

void CVxBeauty::RenderSmoothing(IVxVideoFrame* input, IVxVideoFrame* target, IVxEffectSettings* settings)
{
    const double strength = settings->GetFloatParam(100);
    const SVxImagePosition position = VxFramePosition(target);
    const bool smoothed = !beautyCountsAsZero(strength)
        && VxRenderSubEffectStep(m_neat.get(), input, target, [&](IVxEffectSettings* neat) {
               neat->SetFloatParam(100, strength);
               neat->SetFloatParam(200, 0.15);
               neat->SetFloatParam(300, 0.1);
               // Scales with the shorter side: 1920 x 1080 gives 1080 / 90 = 12.
               neat->SetFloatParam(400, double(std::min(position.width, position.height)) / 90.0);
               neat->SetMenuParam(500, 2);
               neat->SetBooleanParam(600, true);
               neat->SetBooleanParam(700, settings->GetBooleanParam(1100));
           });
    if (!smoothed)
        CopyGpuVideoFrame(input, target, resourceManager());
}

// Parameter 1000 chooses the table, which takes strength 200 unscaled; otherwise the strength
// becomes an offset for "basic cc".
VxResult CVxBeauty::RenderWhitening(IVxVideoFrame* source, IVxVideoFrame* target, IVxEffectSettings* settings)
{
    if (settings->GetBooleanParam(1000))
        return RenderLutStep(source, target, settings, 1);
    // Full strength gives an offset of 0.15, half strength 0.075.
    const double offset = settings->GetFloatParam(200) * 0.15;
    return VxRenderSubEffectStep(m_basicCC.get(), source, target,
               [offset](IVxEffectSettings* basicCC) { basicCC->SetFloatParam(900, offset); })
        ? VxResultSuccess
        : VxResultFailure;
}

// kind must be 0 to 2, since it indexes the parameter arrays directly. A file named in the
// settings takes precedence over the built-in table.
VxResult CVxBeauty::RenderLutStep(
    IVxVideoFrame* source, IVxVideoFrame* target, IVxEffectSettings* settings, std::uint32_t kind)
{
    CVxString path = settings->GetStringParam(kBeautyLutFileIds[kind]);
    if (path.length() == 0)
        path = CVxString(BuiltinLutPath(kind));
    // Starts out null so that a call which yields no settings is caught by the test below.
    IVxEffectSettings* made = nullptr;
    m_lut->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> lutSettings(made);
    if (!lutSettings)
        return VxResultNullPointer;
    lutSettings->SetStringParam(100, path);
    lutSettings->SetFloatParam(200, settings->GetFloatParam(kBeautyLutStrengthIds[kind]));
    IVxVideoFrame* sources[] = { source };
    // Rendered directly, not through VxRenderSubEffectStep, so that the caller gets the lut's own
    // result code.
    return m_lut->Render(sources, 1, target, lutSettings.get(), nullptr, 0);
}
