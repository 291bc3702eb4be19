#include "VxPositionerResize_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"
#include "VxGpuResizerFlags.h"
#include "VxPositionerFrames_p.h"

namespace {

std::int32_t resizerFlags(int fillMode)
{
    if (fillMode == 0)
        return VxGpuResizerFitMode | VxGpuResizerFillByAmount;
    if (fillMode == 2)
        return VxGpuResizerFitMode | VxGpuResizerStretch;
    return VxGpuResizerFitMode;
}

} // namespace

VxResult VxResizeToOutputGeometry(IVxVideoEffectResourceManager* manager, IVxVideoEffect* resizer, IVxVideoFrame* input,
    IVxVideoFrame* output, const SVxPositionerFill& fill, CVxComPtr<IVxVideoFrame>* resized)
{
    CVxComPtr<IVxVideoFrame> frame;
    if (VxNewPositionerFrame(manager, input->GetPixelFormat(), output, &frame) < 0)
        return VxResultFailure;

    IVxEffectSettings* madeSettings = nullptr;
    if (!resizer || resizer->CreateEffectSettings(&madeSettings) < 0) {
        CVxMessageLogger().error("Render Resize error!");
        return VxResultFailure;
    }
    const CVxComPtr<IVxEffectSettings> settings(madeSettings);
    const float transparent[4] = {};
    settings->SetColorParam(VxGpuResizerBackgroundParam, transparent);
    settings->SetFloatParam(VxGpuResizerFillOffsetParam, fill.pan);
    settings->SetFloatParam(VxGpuResizerFillAmountParam, fill.amount);
    IVxVideoFrame* inputs[] = { input };
    if (resizer->Render(inputs, 1, frame.get(), settings.get(), nullptr, resizerFlags(fill.mode)) < 0) {
        CVxMessageLogger().error("Render Resize error!");
        return VxResultFailure;
    }
    *resized = std::move(frame);
    return VxResultSuccess;
}
