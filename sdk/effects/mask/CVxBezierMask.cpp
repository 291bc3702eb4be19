#include "CVxBezierMask_p.h"

#include "CVxBezierPathInfo.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxApplyMask_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"

#include <cmath>

namespace {

constexpr float kBezierMaskTolerance = 0.00001f;

} // namespace

bool CVxBezierMask::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(100, &object);
    const CVxRefPtr<CVxRefCountedObjBase> path(object);
    *passIndex = 0;
    return !path;
}

void CVxBezierMask::PrepareRenderObjects()
{
    m_painter.Prepare();
}

VxResult CVxBezierMask::InitGpuObjects(CQelContext&)
{
    return m_painter.Init() ? VxResultSuccess : VxResultFailure;
}

void CVxBezierMask::ReleaseRenderer()
{
    m_painter.Release();
}

VxResult CVxBezierMask::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    m_painter.Begin(videoEffect(), resourceManager(), creationFlag(), output);
    const bool apply = settings->GetBooleanParam(200);
    const CVxComPtr<IVxVideoFrame> mask = apply ? m_painter.NewMaskFrame() : VxHeldFrame(output);
    // Whatever stops the mask, the output shows the input rather than an older picture.
    if (!mask || !DrawMask(settings, mask.get())
        || (apply && !VxApplyMaskAsAlpha(videoEffect(), resourceManager(), creationFlag(), inputs[0], mask.get(), output))) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxBezierMask::DrawMask(IVxEffectSettings* settings, IVxVideoFrame* mask)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(100, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    const auto* path = dynamic_cast<const CVxBezierPathInfo*>(object);
    const VxBezierPathNodes none;
    SVxMaskShape shape;
    shape.nodes = path ? &path->nodes() : &none;
    shape.featherX = float(settings->GetFloatParam(400));
    shape.featherY = float(settings->GetFloatParam(500));
    shape.expansion = float(settings->GetFloatParam(600));
    shape.antialias = !settings->GetBooleanParam(350);
    const float alpha = float(settings->GetFloatParam(700));
    const bool inverse = settings->GetBooleanParam(300);
    const bool finalPass = inverse || std::fabs(alpha - 1.0f) > kBezierMaskTolerance;
    const CVxComPtr<IVxVideoFrame> drawn = m_painter.DrawShape(shape, mask, !finalPass);
    if (!drawn)
        return false;
    return drawn.get() == mask || m_painter.Passes().DrawInverse(drawn.get(), mask, alpha, inverse);
}
