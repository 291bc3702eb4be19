/*
 * Renders one component of a text track (body, background or shadow) into a video frame of its own
 * and later lays that frame on the scene. RenderTextComponentToFrame measures the component,
 * allocates a frame within the size limit, draws the text, runs the track's effects and works out
 * where the result lies. DrawTextComponentFrame then draws the frames and rectangles held in the
 * track state. Track opacity and shadow colour are left out of the rendered frame and enter at
 * that last step. A frame smaller than its content carries a proxy scale, from which the full size
 * is recovered.
 */
#include "VxTextComponentFrames.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboardPassRecorder.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxTextTrackDrawResources.h"
#include "IVxTextTrackEffectStage.h"
#include "IVxVideoFrameAllocator.h"
#include "VxPixelFormat.h"
#include "VxStoryboardShapeQuad.h"
#include "VxTextComponents.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels on each side of the content, so a frame with margin is 4 larger in both directions.
constexpr int kFrameMargin = 2;

int sideLimit(int maxSize)
{
    // A maxSize of 0 or less means that no limit was given, and the constant alone applies.
    return std::min(maxSize > 0 ? maxSize : kVxComponentFrameLimit, kVxComponentFrameLimit);
}

// Width and height within limit, proportions kept, each at least 1.
void boundSize(unsigned& width, unsigned& height, int limit)
{
    // Working in double keeps the comparison with the signed limit and the scaling free of
    // unsigned arithmetic; a size of 0 counts as 1.
    const double w = std::max(1u, width);
    const double h = std::max(1u, height);
    if (w <= limit && h <= limit) {
        width = unsigned(w);
        height = unsigned(h);
        return;
    }
    // The tighter side sets the factor for both: 4000 by 1000 with limit 2000 gives 0.5 and so
    // 2000 by 500. A very thin shape, such as 10000 by 1, would round to 0 on its short side and
    // is held at 1.
    const double f = std::min(limit / w, limit / h);
    width = unsigned(std::max(1.0, std::round(w * f)));
    height = unsigned(std::max(1.0, std::round(h * f)));
}

bool allocate(IVxVideoFrameAllocator* allocator, int pixelFormat, const SVxImagePosition& position,
    const SVxRational& proxy, CVxComPtr<IVxVideoFrame>* frame)
{
    *frame = CVxComPtr<IVxVideoFrame>();
    // The output has been cleared by now, so the caller finds a null frame after any failure.
    if (!allocator)
        return false;
    IVxVideoFrame* made = nullptr;
    // A negative result means failure, and a success without a frame counts as one too. The
    // reference that comes with the new frame passes to the smart pointer, so there is no AddRef
    // here.
    if (allocator->AllocateVideoFrame(pixelFormat, position, { 1, 1 }, proxy, 0, &made) < 0 || !made)
        return false;
    *frame = CVxComPtr<IVxVideoFrame>(made);
    return true;
}

// The frame's rectangle in scene units before the axis-aligned transform.
SVxRectF frameSceneRect(const CVxTextRenderer& renderer, IVxVideoFrame& frame)
{
    SVxImagePosition position { 0, 0, 0, 0 };
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    frame.GetImagePosition(&position);
    frame.GetPixelAspectRatio(&aspect);
    frame.GetProxyScale(&proxy);
    // Aspect and proxy scale come from the frame itself, so a frame replaced by an effect is
    // placed by its own values and not by those it was first allocated with.
    const SVxRectF pixels = VxImageRectWithAspect(position, aspect, proxy);
    const CVxPointF topLeft = renderer.ViewportToPlane({ pixels.left, pixels.top });
    const CVxPointF bottomRight = renderer.ViewportToPlane({ pixels.right, pixels.bottom });
    return { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y };
}

// The pixels of the frame's content, in the renderer's view.
SVxImagePosition naturalArea(IVxVideoFrame& frame)
{
    SVxImagePosition position { 0, 0, 0, 0 };
    SVxRational proxy { 1, 1 };
    frame.GetImagePosition(&position);
    frame.GetProxyScale(&proxy);
    // The aspect is fixed at 1:1 here, unlike in frameSceneRect, because the result is a count of
    // pixels. Height is top minus bottom, as y points up.
    const SVxRectF natural = VxImageRectWithAspect(position, { 1, 1 }, proxy);
    return { unsigned(std::lround(natural.right - natural.left)), unsigned(std::lround(natural.top - natural.bottom)),
        position.centerX, position.centerY };
}

void drawTextComponentInto(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, std::int32_t component,
    CVxTextRenderer& renderer, SVxTextTrackContext& textContext, IVxVideoFrame& frame)
{
    CVxStoryboardPassRecorder* recorder = renderParams.passRecorder;
    CQelTexture* texture = frame.GetTexture();
    const CVxStoryboardTextDesc* text = track.textDesc;
    if (!recorder || !texture || !text)
        return;
    const float transparent[4] = { 0, 0, 0, 0 };
    // The pass is begun on the frame before the command buffer is fetched, so that what follows is
    // recorded for this frame, starting from full transparency.
    recorder->BeginDrawing(&frame, 2, transparent);
    CQelCommandBuffer* commands = recorder->commandBuffer();
    if (!commands)
        return;
    // The frame keeps the shadow's coverage alone: its colour and opacity come when it is laid on.
    const SVxColor& color = text->shadowColor;
    // Alpha is 1 here whatever the shadow's own alpha is. DrawTextComponentFrame multiplies by the
    // real one, and using it here as well would apply it twice.
    SVxTextShadowParams shadow { text->shadowOffsetX, text->shadowOffsetY, text->shadowFeather,
        { color.red, color.green, color.blue, 1 } };
    SVxTextFillStyle fillStyle;
    FillTextFillStyle(host, track, renderParams, textContext, track.imageFillPath, fillStyle);
    const SQelSize size = texture->GetSize();
    SVxTextRenderTarget target;
    target.commandBuffer = commands;
    // The target's last pixel is inclusive, hence size minus 1.
    target.x1 = std::int32_t(size.width) - 1;
    target.y1 = std::int32_t(size.height) - 1;
    target.blendMode = 1;
    target.uniformBuffers = &resources.uniformBuffers();
    target.vertexBuffers = &resources.vertexBuffers();
    SVxTextRenderParams params;
    // The area is the content's full size, even when the texture was made smaller to stay within
    // the limit.
    params.area = naturalArea(frame);
    params.componentMask = component;
    // The parameters hold plain pointers to shadow and fillStyle, so both locals have to outlive
    // the Draw call below.
    params.shadow = component == VxTextShadowComponent ? &shadow : nullptr;
    params.fillStyle = &fillStyle;
    // The gain stays neutral while the frame is rendered; DrawTextComponentFrame passes the
    // scene's gain when the frame is laid on.
    params.rgbGain = 1;
    params.textColor = text->color;
    params.outlineColor = text->outlineColor;
    params.textColorExplicitlySet = text->textColorExplicitlySet;
    params.outlineColorExplicitlySet = text->outlineColorExplicitlySet;
    // The text's own alphas go into the frame, the track's opacity does not.
    params.bodyOpacity = text->color.alpha;
    params.outlineOpacity = text->outlineColor.alpha;
    params.imageResolver
        = MakeTextTrackImageResolver(host, track, resources.textResources().glyphLayerRenderer().cafCache());
    renderer.Draw(&resources.textResources(), textContext.textCache.get(), &resources.pathRenderer(), target, params);
}

} // namespace

bool AllocateBoundedVideoFrame(IVxVideoFrameAllocator* allocator, int maxSize, int pixelFormat,
    const SVxImagePosition& position, CVxComPtr<IVxVideoFrame>* frame)
{
    // Only the size is bounded; the centre stays that of the full box.
    SVxImagePosition bounded = position;
    boundSize(bounded.width, bounded.height, sideLimit(maxSize));
    // Bounded width over full width: a box 4000 wide cut to 2000 gets 2000/4000. For an empty box
    // both terms are 1, so the denominator is never 0.
    const SVxRational proxy { int(bounded.width), int(std::max(1u, position.width)) };
    return allocate(allocator, pixelFormat, bounded, proxy, frame);
}

bool AllocateComponentFrame(const SVxStoryboardRenderParams& renderParams, const CVxTextRenderer& renderer,
    int pixelFormat, const SVxRectF& rect, float pixelScale, bool withMargin, CVxComPtr<IVxVideoFrame>* frame,
    SVxRectF* frameRect)
{
    // Rounding up keeps a partly covered pixel inside the frame: 100.2 units at scale 2 need 201
    // pixels. An empty rectangle still gets one pixel.
    const double width = std::max(1.0, std::ceil(double(rect.right - rect.left) * pixelScale));
    const double height = std::max(1.0, std::ceil(double(rect.top - rect.bottom) * pixelScale));
    const int margin = withMargin ? 2 * kFrameMargin : 0;
    // The margin is taken off the limit first and added back after scaling, so the finished frame
    // stays within the limit. A limit no larger than the margin leaves no room for content and is
    // refused below.
    const int limit = sideLimit(renderParams.maxTextureSize) - margin;
    // A rectangle beyond any frame is refused before it reaches the unsigned sizes.
    if (!(width < 1e9) || !(height < 1e9) || limit < 1) {
        *frame = CVxComPtr<IVxVideoFrame>();
        return false;
    }
    unsigned scaledWidth = unsigned(width);
    unsigned scaledHeight = unsigned(height);
    boundSize(scaledWidth, scaledHeight, limit);
    // The centre is given in pixels at the full scale, not at the reduced one; the fraction is cut
    // off.
    const SVxImagePosition position { scaledWidth + unsigned(margin), scaledHeight + unsigned(margin),
        int(double(rect.left + rect.right) * pixelScale * 0.5),
        int(double(rect.top + rect.bottom) * pixelScale * 0.5) };
    // The proxy compares the content widths without the margin, since the margin is not scaled.
    // The check above keeps width below 1e9, so it fits an int.
    if (!allocate(renderParams.frameAllocator, pixelFormat, position, { int(scaledWidth), int(width) }, frame))
        return false;
    if (frameRect)
        *frameRect = frameSceneRect(renderer, **frame);
    return true;
}

SVxRectF ComponentFrameRect(const CVxTextRenderer& renderer, const CVxMatrix4x4& axisTransform, IVxVideoFrame& frame)
{
    // The frame is placed in the scene after the axis-aligned transform. Going back through its
    // inverse gives a rectangle to which a full transform, rotation included, can be applied when
    // it is drawn.
    const SVxRectF scene = frameSceneRect(renderer, frame);
    const CVxMatrix4x4 inverse = axisTransform.inverted();
    const CVxPointF a = inverse.map(CVxPointF { scene.left, scene.top });
    const CVxPointF b = inverse.map(CVxPointF { scene.right, scene.bottom });
    // The two mapped corners may come out in either order, so they are sorted again into left
    // below right and, with y up, top above bottom.
    return { std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y) };
}

// Keeps only the translation and the lengths of the two mapped unit axes. A quarter turn with
// scale 2 gives scale 2 on both axes and no turn; a mirrored axis comes out positive.
CVxMatrix4x4 AxisAlignedTransform(const CVxMatrix4x4& transform)
{
    const CVxPointF origin = transform.map(CVxPointF { 0, 0 });
    const CVxPointF unitX = transform.map(CVxPointF { 1, 0 });
    const CVxPointF unitY = transform.map(CVxPointF { 0, 1 });
    CVxMatrix4x4 axis;
    axis.translate(origin.x, origin.y);
    axis.scale(std::hypot(unitX.x - origin.x, unitX.y - origin.y), std::hypot(unitY.x - origin.x, unitY.y - origin.y));
    return axis;
}

CVxComPtr<IVxVideoFrame> RunComponentEffects(
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, IVxVideoFrame* frame)
{
    CVxComPtr<IVxVideoFrame> result;
    // The smart pointer takes over a reference without adding one, so the caller's borrowed frame
    // needs its own. Without it the frame would be released once too often.
    if (frame)
        frame->AddRef();
    result = CVxComPtr<IVxVideoFrame>(frame);
    // Without a frame, a stage or effects, the input itself is returned and the recorder's open
    // pass is left alone.
    if (!frame || !renderParams.effectStage || track.effects.empty())
        return result;
    CVxStoryboardPassRecorder* recorder = renderParams.passRecorder;
    // Remembered before the flush, so that a recorder that was recording gets a command buffer
    // again afterwards and an idle one stays idle.
    const bool recording = recorder && recorder->commandBuffer();
    if (recorder) {
        // The text drawn into the frame is still only recorded. It has to be ended and submitted
        // before the effects read the frame's texture.
        recorder->EndPass();
        recorder->Flush();
    }
    CVxComPtr<IVxVideoFrame> out;
    renderParams.effectStage->RunTrackEffects(track.effects, renderParams.effectContext, track.time,
        renderParams.rgbGain, renderParams.scenePixelScale, renderParams.packageFolder,
        sideLimit(renderParams.maxTextureSize), frame, &out);
    // This provides a command buffer but reopens no pass; a caller that wants to go on drawing has
    // to begin one.
    if (recording)
        recorder->EnsureCommandBuffer();
    // When the effects yield nothing, the frame without effects is kept, so the component does not
    // vanish.
    if (out)
        result = out;
    return result;
}

void RenderTextComponentToFrame(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, std::int32_t component,
    CVxTextRenderer& renderer, SVxTextTrackContext& textContext, const CVxMatrix4x4& axisTransform, SVxRectF* rect,
    CVxComPtr<IVxVideoFrame>* frame)
{
    *frame = CVxComPtr<IVxVideoFrame>();
    const CVxStoryboardTextDesc* text = track.textDesc;
    if (!text)
        return;
    // The measuring uses the shadow's real colour and alpha, while the drawing builds its own copy
    // with alpha 1.
    const SVxTextShadowParams shadow { text->shadowOffsetX, text->shadowOffsetY, text->shadowFeather,
        text->shadowColor };
    // Only the shadow component passes shadow parameters, so the offset and feather do not enlarge
    // the box of the others.
    const SVxImagePosition box = renderer.ComputePixelBox(
        textContext.textCache.get(), component, component == VxTextShadowComponent ? &shadow : nullptr);
    CVxComPtr<IVxVideoFrame> drawn;
    if (!AllocateBoundedVideoFrame(
            renderParams.frameAllocator, renderParams.maxTextureSize, VxPixelFormatTextureRGBA8, box, &drawn)) {
        CVxMessageLogger().error() << "Failed to alloc video frame for shadow component!";
        return;
    }
    drawTextComponentInto(host, resources, renderParams, track, component, renderer, textContext, *drawn);
    *frame = RunComponentEffects(renderParams, track, drawn.get());
    // The rectangle is taken from the frame after the effects, which may have returned one of
    // another size or position. On an earlier return rect is left as it was.
    if (*frame && rect)
        *rect = ComponentFrameRect(renderer, axisTransform, **frame);
}

void DrawTextComponentFrame(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, std::int32_t component,
    CQelCommandBuffer* commands)
{
    // The body is the default, so any component other than background and shadow draws the body's
    // frame.
    IVxVideoFrame* frame = track.bodyFrame.get();
    SVxRectF rect = track.bodyRect;
    if (component == VxTextBackgroundComponent) {
        frame = track.backgroundFrame.get();
        rect = track.backgroundFrameRect;
    } else if (component == VxTextShadowComponent) {
        frame = track.shadowFrame.get();
        rect = track.shadowRect;
    }
    if (!frame || !track.textDesc)
        return;
    const bool shadow = component == VxTextShadowComponent;
    const SVxColor& shadowColor = track.textDesc->shadowColor;
    // The shadow frame holds coverage, so it gets its colour here: alpha 0.5 at track opacity 0.5
    // gives 0.25. The other frames already hold their colours, so white with the opacity only
    // fades them.
    const SVxColor tint = shadow
        ? SVxColor { shadowColor.red, shadowColor.green, shadowColor.blue, shadowColor.alpha * track.opacity }
        : SVxColor { 1, 1, 1, track.opacity };
    // The rectangle is in the track's own units: the track's transform applies first, then the
    // scene's projection. The shadow flag makes the quad tint the coverage and not show the
    // texture's colours.
    DrawStoryboardShapeQuad(resources, commands, host.MapBlendMode(track.blendMode, renderParams.targetKind()),
        renderParams.targetKind(), frame->GetTexture(), rect, renderParams.sceneProjection * track.transform, tint,
        shadow, renderParams.rgbGain);
}
