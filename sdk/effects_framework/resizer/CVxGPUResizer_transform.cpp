// Where the resizer's quad lies and how display coordinates reach the output.
#include "CVxGPUResizer_p.h"

#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "VxGpuResizerFlags.h"
#include "VxGpuResizerSettings_p.h"

#include <algorithm>

namespace {

struct SGeometry {
    SVxImagePosition position {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
};

SGeometry geometryOf(IVxVideoFrame* frame)
{
    SGeometry geometry;
    frame->GetImagePosition(&geometry.position);
    frame->GetPixelAspectRatio(&geometry.pixelAspectRatio);
    frame->GetProxyScale(&geometry.proxyScale);
    return geometry;
}

float valueOf(const SVxRational& ratio)
{
    return ratio.den == 0 ? 1.0f : float(ratio.num) / float(ratio.den);
}

// Width over height of the frame's display, pixel aspect ratio included.
float displayAspect(const SGeometry& frame)
{
    return float(frame.position.width) * valueOf(frame.pixelAspectRatio) / float(frame.position.height);
}

// The picture as a box of height 1 centred on the origin, in an output of height 1.
void fitTransform(const SGeometry& input, const SGeometry& output, IVxEffectSettings* settings,
    std::int32_t renderFlags, int rotation, CVxMatrix4x4* m, SVxRectF* source)
{
    const float a = displayAspect(output);
    m->ortho(-a / 2, a / 2, -0.5f, 0.5f, -1, 1);
    const float i = displayAspect(input);
    *source = { -i / 2, 0.5f, i / 2, -0.5f };
    const bool quarterTurn = rotation % 2 == 1;
    const float w = quarterTurn ? 1.0f : i;
    const float h = quarterTurn ? i : 1.0f;
    const float fitHeight = 1 / h;
    const float fitWidth = a / w;
    const std::int32_t rule = renderFlags & VxGpuResizerFillRuleMask;
    if (rule == 0) {
        const float s = std::min(fitHeight, fitWidth);
        m->scale(s, s);
    } else if (rule == VxGpuResizerFillByAmount) {
        const float amount = GpuResizerFloat(settings, VxGpuResizerFillAmountParam, 1.0f);
        const float offset = GpuResizerFloat(settings, VxGpuResizerFillOffsetParam, 0.0f);
        const float low = std::min(fitHeight, fitWidth);
        const float s = low + (std::max(fitHeight, fitWidth) - low) * amount;
        // The pan moves along the axis that overflows.
        if (w / h >= a)
            m->translate((s * w - a) * 0.5f * -offset, 0);
        else
            m->translate(0, (s * h - 1) * 0.5f * -offset);
        m->scale(s, s);
    } else {
        m->scale(a / w, 1 / h);
    }
    if (rotation != 0)
        m->rotate(-90.0f * float(rotation), 0, 0, 1);
}

// Both display rectangles in full coordinates, the picture scaled and turned about its centre.
void pixelExactTransform(const SGeometry& input, const SGeometry& output, IVxEffectSettings* settings, int rotation,
    CVxMatrix4x4* m, SVxRectF* source)
{
    *source = VxImageRectWithAspect(input.position, input.pixelAspectRatio, input.proxyScale);
    const SVxRectF target = VxImageRectWithAspect(output.position, output.pixelAspectRatio, output.proxyScale);
    m->ortho(target.left, target.right, target.bottom, target.top, -1, 1);
    const float cx = (source->left + source->right) / 2;
    const float cy = (source->top + source->bottom) / 2;
    const float k = GpuResizerFloat(settings, VxGpuResizerScaleParam, 1.0f);
    m->translate(cx, cy);
    m->scale(k, k);
    if (rotation != 0)
        m->rotate(-90.0f * float(rotation), 0, 0, 1);
    m->translate(-cx, -cy);
}

} // namespace

void CVxGPUResizer::ComputeTransform(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
    std::int32_t renderFlags, CVxMatrix4x4* projection, SVxRectF* source)
{
    const SGeometry in = geometryOf(input);
    const SGeometry out = geometryOf(output);
    // The output keeps its own display rotation as a property, so only the difference is drawn: a
    // picture turned as much as its output is copied as it is.
    const int rotation = (input->GetDisplayRotation() - output->GetDisplayRotation()) & 3;
    CVxMatrix4x4 m;
    if (renderFlags & VxGpuResizerFitMode)
        fitTransform(in, out, settings, renderFlags, rotation, &m, source);
    else
        pixelExactTransform(in, out, settings, rotation, &m, source);
    if (GpuResizerBoolean(settings, VxGpuResizerMirrorParam))
        m.scale(-1, 1);
    *projection = m;
}
