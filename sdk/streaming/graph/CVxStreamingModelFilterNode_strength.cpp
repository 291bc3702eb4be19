/*
 * Mixes an effect's result with its input according to the filter's strength. Both ends of the
 * range avoid a draw by returning one of the two frames, and values between them go through a fade
 * into a new frame. If the fade fails, the processed frame is used at full strength.
 */
#include "CVxStreamingModelFilterNode_p.h"

#include "CVxStreamingVideoGraph.h"
#include "IVxVideoFrameAllocator.h"
#include "IVxVideoGraphProcessor.h"
#include "VxGraphEffectCalls_p.h"

#include <cmath>

namespace {

// "video fade" blends input 0 into input 1 by its progress.
constexpr std::int32_t kFadeProgressParam = 100;
constexpr std::int32_t kFadeFlagParam = 200;
constexpr float kStrengthTolerance = 0.001f;

} // namespace

CVxComPtr<IVxVideoFrame> CVxStreamingModelFilterNode::ApplyEffectStrength(IVxVideoFrame* input,
    const CVxComPtr<IVxVideoFrame>& processed, IVxVideoEffect* effect, float strength, bool fadeFlag)
{
    if (std::fabs(strength - 1.0f) < kStrengthTolerance && !fadeFlag)
        return processed;
    CVxComPtr<IVxVideoFrame> faded = FadeWithInput(input, processed.get(), effect, strength, fadeFlag);
    return faded ? faded : processed;
}

CVxComPtr<IVxVideoFrame> CVxStreamingModelFilterNode::FadeWithInput(
    IVxVideoFrame* input, IVxVideoFrame* processed, IVxVideoEffect* effect, float strength, bool fadeFlag)
{
    if (std::fabs(strength) < kStrengthTolerance && !fadeFlag)
        return VxRetainVideoFrame(input);
    const CVxComPtr<IVxVideoEffect> fade = Graph()->Processor()->getOrCreateEffect("video fade");
    const CVxComPtr<IVxEffectSettings> settings = VxNewEffectSettings(fade.get());
    if (!settings)
        return nullptr;
    settings->SetFloatParam(kFadeProgressParam, strength);
    settings->SetBooleanParam(kFadeFlagParam, fadeFlag);
    // Input first, processed second, so that progress 0 stands for the input and 1 for the full
    // effect, in line with the shortcuts.
    IVxVideoFrame* pair[2] = { input, processed };
    const SVxDefaultGeometry fallback = VxDefaultGeometryOf(Graph()->Resolution());
    SVxImagePosition position {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    if (fade->GetOutputGeometry(
            pair, 2, settings.get(), nullptr, 0, &fallback, &position, &pixelAspectRatio, &proxyScale)
        < 0)
        return nullptr;
    // The allocator belongs to the filter's effect, not to the fade, and the output copies the
    // processed frame's format.
    const CVxComPtr<IVxVideoFrameAllocator> allocator = VxEffectGpuAllocator(effect);
    CVxComPtr<IVxVideoFrame> output
        = VxNewGpuFrame(allocator.get(), VxGpuFormatLike(processed), position, pixelAspectRatio, proxyScale);
    if (!output || fade->Render(pair, 2, output.get(), settings.get(), nullptr, 0) < 0)
        return nullptr;
    return output;
}
