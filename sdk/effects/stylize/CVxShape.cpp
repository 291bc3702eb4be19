/*
 * Draws a rectangle, an ellipse or a path given as text over a copy of the input. The outline
 * comes from VxUpdateShapeOutline, which rebuilds it only when the settings that define it change,
 * and its placement from VxShapeTransform. RenderEffect brings these together with the paint and a
 * projection from display space and passes them to the path renderer, which exists from
 * InitGpuObjects to ReleaseRenderer. An effect context, when given, carries the outline and its
 * key from frame to frame.
 */
#include "CVxShape_p.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "CVxShapeContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxShapeDescriptions_p.h"
#include "VxShapePlacement_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kSourceOverBlendMode = 1;
constexpr std::int32_t kRectangle = 0;
constexpr std::int32_t kEllipse = 1;
constexpr std::int32_t kPathText = 2;

// The tolerance is relative to the smaller magnitude: 1 and 1.000005 are equal, since 0.5 <= 1.
// Against 0 it shrinks to nothing, so 0 equals only 0 and even 0.000001 differs.
bool fuzzyEqual(float a, float b)
{
    return std::fabs(a - b) * 100000.0f <= std::min(std::fabs(a), std::fabs(b));
}

// Takes just the settings that define the outline, so a change of paint or placement does not
// cause a rebuild. The radius is read for rectangles only.
SVxShapeOutlineKey keyOf(IVxEffectSettings* settings)
{
    SVxShapeOutlineKey key;
    key.type = std::int32_t(settings->GetMenuParam(100));
    if (key.type == kPathText) {
        key.pathText = settings->GetStringParam(1400);
        return key;
    }
    key.centerX = float(settings->GetFloatParam(900));
    key.centerY = float(settings->GetFloatParam(1000));
    key.width = float(settings->GetFloatParam(1100));
    key.height = float(settings->GetFloatParam(1200));
    if (key.type == kRectangle)
        key.radius = float(settings->GetFloatParam(1300));
    return key;
}

bool sameOutline(const SVxShapeOutlineKey& a, const SVxShapeOutlineKey& b)
{
    if (a.type != b.type)
        return false;
    if (a.type == kPathText)
        return a.pathText == b.pathText;
    return fuzzyEqual(a.centerX, b.centerX) && fuzzyEqual(a.centerY, b.centerY) && fuzzyEqual(a.width, b.width)
        && fuzzyEqual(a.height, b.height) && fuzzyEqual(a.radius, b.radius);
}

// Menu value 1 selects the linear gradient; other values give the solid colour.
SVxPathPaint paintOf(IVxEffectSettings* settings)
{
    SVxPathPaint paint;
    if (settings->GetMenuParam(1500) == 1) {
        paint.kind = VxPathPaintLinearGradient;
        VxReadShapeGradient(settings->GetStringParam(1700), paint);
        return paint;
    }
    float color[4] = {};
    settings->GetColorParam(1600, color);
    paint.color = { color[0], color[1], color[2], color[3] };
    return paint;
}

} // namespace

void VxUpdateShapeOutline(IVxEffectSettings* settings, CVxRefPtr<CVxGraphicsPath>& path, SVxShapeOutlineKey& key)
{
    const SVxShapeOutlineKey wanted = keyOf(settings);
    // A null path forces a build whatever the key holds, which covers the first use.
    if (path && sameOutline(key, wanted))
        return;
    path.reset(new CVxGraphicsPath);
    // The key records the values the path was built from, not the latest request, so a slow drift
    // adds up until it passes the tolerance and triggers a rebuild.
    key = wanted;
    if (wanted.type == kRectangle)
        VxBuildShapeRectangle(wanted.centerX, wanted.centerY, wanted.width, wanted.height, wanted.radius, *path);
    else if (wanted.type == kEllipse)
        VxBuildShapeEllipse(wanted.centerX, wanted.centerY, wanted.width, wanted.height, *path);
    else
        VxReadShapePath(wanted.pathText, *path);
}

// The calls act on a point in reverse order: anchor to the origin, scale, rotate, move to position
// plus anchor, then the optional six-value matrix. With anchor x 10, scale 2, position x 5 and no
// rotation, x = 12 goes to 2, 4 and finally 19, while the anchor itself lands on 15.
CVxTransform VxShapeTransform(IVxEffectSettings* settings)
{
    CVxTransform transform;
    float m[6] = {};
    if (settings->GetFloatArrayCount(-100) == 6 && settings->GetFloatArrayRange(-100, 0, 6, m))
        transform = CVxTransform(m[0], m[1], m[2], m[3], m[4], m[5], 0, 0, 1);
    const float anchorX = float(settings->GetFloatParam(200));
    const float anchorY = float(settings->GetFloatParam(300));
    const float scaleX = float(settings->GetFloatParam(400));
    const float scaleY = float(settings->GetFloatParam(500));
    const float rotation = float(settings->GetFloatParam(600));
    transform.translate(float(settings->GetFloatParam(700)) + anchorX, float(settings->GetFloatParam(800)) + anchorY);
    if (std::fabs(rotation) > 0.00001f)
        transform.rotate(rotation);
    if (!fuzzyEqual(scaleX, 1.0f) || !fuzzyEqual(scaleY, 1.0f))
        transform.scale(scaleX, scaleY);
    transform.translate(-anchorX, -anchorY);
    return transform;
}

bool CVxShape::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    if (std::int32_t(settings->GetMenuParam(100)) == kPathText)
        return settings->GetStringParam(1400).isEmpty();
    return settings->GetFloatParam(1100) <= 0 || settings->GetFloatParam(1200) <= 0;
}

void CVxShape::PrepareRenderObjects()
{
    // The renderer is null before InitGpuObjects and after ReleaseRenderer.
    if (m_pathRenderer)
        m_pathRenderer->PrecompilePipelines();
}

VxResult CVxShape::InitGpuObjects(CQelContext&)
{
    m_pathRenderer = std::make_unique<CVxPathRenderer>();
    return VxResultSuccess;
}

void CVxShape::ReleaseRenderer()
{
    m_pathRenderer.reset();
}

void CVxShape::ReleaseCachedResources()
{
    if (m_pathRenderer)
        m_pathRenderer->ReleaseCachedResources();
}

VxResult CVxShape::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    // The copy comes first because the shape is blended over it, and because the early returns
    // below then leave the input showing.
    CopyGpuVideoFrame(inputs[0], output, resourceManager());
    // Without a context of its own the outline is built for this frame alone.
    auto* state = static_cast<CVxShapeContext*>(context);
    CVxRefPtr<CVxGraphicsPath> framePath;
    SVxShapeOutlineKey frameKey;
    // The reference makes a rebuilt outline land directly in the context, where the next frame
    // finds it together with its key.
    CVxRefPtr<CVxGraphicsPath>& path = state ? state->path : framePath;
    VxUpdateShapeOutline(settings, path, state ? state->key : frameKey);
    CQelTexture* target = output->GetTexture();
    SVxImagePosition position {};
    // Having nothing to draw is a success: the copied input is the result.
    if (!path || path->isEmpty() || !target || !m_pathRenderer || output->GetImagePosition(&position) < 0)
        return VxResultSuccess;

    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    output->GetPixelAspectRatio(&aspect);
    output->GetProxyScale(&proxy);
    // Shapes are in the output's display space, y up, the origin at its centre.
    const SVxRectF rect = VxImageRectWithAspect(position, aspect, proxy);
    // The projection maps the display rectangle to -1..1: with edges at -960 and 960, x = 480
    // becomes 0.5.
    CVxMatrix4x4 ortho;
    ortho.ortho(rect.left, rect.right, rect.bottom, rect.top, -1, 1);
    // Without a current context, or without a correction matrix in it, the plain projection is
    // used.
    const CQelContext* current = CQelContext::GetCurrent();
    const CVxMatrix4x4* correction = current ? current->GetCorrectionMatrix() : nullptr;
    const CVxMatrix4x4 projection = correction ? *correction * ortho : ortho;
    const CVxTransform placement = VxShapeTransform(settings);
    // Tested before the draw, so a placement that overflows leaves the copied input in the output
    // while the frame reports failure.
    if (!VxShapePlacementFits(placement, *path)) {
        CVxMessageLogger().error("The shape's placement overflows; the shape is not drawn.");
        return VxResultFailure;
    }
    const SVxPathViewport viewport { 0, 0, std::int32_t(position.width), std::int32_t(position.height) };
    m_pathRenderer->DrawPath(target, viewport, projection, kSourceOverBlendMode,
        settings->GetBooleanParam(1800) ? VxPathDrawAntialias : 0u, path.get(), placement, paintOf(settings));
    return VxResultSuccess;
}
