/*
 * Prepares text tracks in two stages. PrepareTextTracks walks the item tree and attaches to each
 * text item a state holding its animators, positioner and camera. PrepareTextTrackComponents later
 * takes such a state, loads the glyph images, measures the background and, if the track has
 * effects, renders background, shadow and body into frames of their own. The first stage must come
 * first, since the second needs its positioner, and the prepared flag keeps the second from
 * running twice on one state.
 */
#include "VxTextTrackPreparation.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardPassRecorder.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrackItem.h"
#include "CVxTextRenderer.h"
#include "CVxTextTrackDrawResources.h"
#include "VxCharAnimationAnimators.h"
#include "VxGlyphBackgroundImages.h"
#include "VxParseTextAnimatorDesc.h"
#include "VxPixelFormat.h"
#include "VxTextBackground.h"
#include "VxTextComponentFrames.h"
#include "VxTextComponents.h"
#include "VxTextTrackPositioner.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;

// Role 1 is active until inDuration has passed and role 2 during the last outDuration of the
// caption; any other role is active throughout. With a caption of 5000 and an outDuration of 1000,
// role 2 starts at 4000. Both can be active at once when the two spans overlap.
bool isActive(const SVxStoryboardRenderParams& params, std::int32_t role)
{
    if (role == 1)
        return params.time < params.inDuration;
    if (role == 2)
        return params.time >= params.captionDuration - params.outDuration;
    return true;
}

SVxTextCamera cameraOf(const SVxStoryboardRenderParams& params, bool perspective)
{
    SVxTextCamera camera;
    const SVxRectF& scene = params.sceneRect;
    camera.area = params.targetPosition;
    if (perspective) {
        const float height = std::fabs(scene.top - scene.bottom);
        camera.perspective = 1;
        camera.eyeDistance = 1000;
        // The angle is chosen so that the scene's height exactly fills the view at the eye
        // distance of 1000. A height of 2000 gives 2 * atan(1), which is 90 degrees.
        camera.fovY = float(2 * std::atan(height / 2000.0) * kRadiansToDegrees);
        // A scene without height gets an aspect of 1 instead of a division by zero.
        camera.aspect = height > 0 ? std::fabs(scene.right - scene.left) / height : 1;
        camera.nearPlane = 1;
        camera.farPlane = 10000;
        return camera;
    }
    camera.left = scene.left;
    camera.right = scene.right;
    camera.bottom = scene.bottom;
    camera.top = scene.top;
    return camera;
}

// With y pointing up, growing adds to the top and subtracts from the bottom.
SVxRectF grown(const SVxRectF& rect, float x, float y)
{
    return { rect.left - x, rect.top + y, rect.right + x, rect.bottom - y };
}

SVxRectF united(const SVxRectF& a, const SVxRectF& b)
{
    return { std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

// Maps just two opposite corners, which is enough only while the transform has no rotation or
// shear; callers must pass the axis-aligned one. The minima and maxima put the edges back in
// order.
SVxRectF mapped(const CVxMatrix4x4& transform, const SVxRectF& rect)
{
    const CVxPointF a = transform.map(CVxPointF { rect.left, rect.top });
    const CVxPointF b = transform.map(CVxPointF { rect.right, rect.bottom });
    return { std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y) };
}

// The panel about the text: its box grown by the look's margins and the padding.
SVxRectF backgroundRectOf(const CVxStoryboardTextDesc& text, const SVxTextTrackContext& textContext,
    CVxTextLayout& layout, const CVxZelvanTextLayoutPositioner& positioner)
{
    const float renderScale = textContext.renderScale;
    SVxRectF rect = MapRectThroughPositioner(positioner, layout.boundingRect());
    if (text.complexRender) {
        // For a frame caption the margins are scaled like its text, by font size over layout size
        // times renderScale. For other text they are taken as they are.
        const float l = text.frameCaption ? float(text.fontSize) / kVxStoryboardLayoutFontSize * renderScale : 1;
        rect = grown(rect, text.complexRender->marginX * l, text.complexRender->marginY * l);
    }
    // Padding follows the font size: size 64, renderScale 1 and a ratio of 0.25 add 16 on every
    // side, on top of the margins.
    const float padding = float(text.fontSize) * renderScale * text.paddingFontSizeRatio;
    return grown(rect, padding, padding);
}

// The glyph images and the panel into a frame of their own, run through the track's effects.
void prepareBackgroundFrame(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& params, SVxTextTrackState& track, CVxTextRenderer& renderer, CVxTextLayout& layout,
    const CVxZelvanTextLayoutPositioner& positioner, const CVxMatrix4x4& axis, bool hasBackground, bool hasImages)
{
    const CVxStoryboardTextDesc& text = *track.textDesc;
    if (hasImages) {
        const SVxRectF images = GlyphImagesBounds(host, resources, renderer, track, layout, positioner);
        // On entry backgroundFrameRect holds the panel's rectangle, if there is one. Without a
        // panel it is all zeros, and uniting with it would stretch the frame to the origin.
        track.backgroundFrameRect = hasBackground ? united(images, track.backgroundFrameRect) : images;
    }
    CVxComPtr<IVxVideoFrame> frame;
    SVxRectF frameRect { 0, 0, 0, 0 };
    // The frame is allocated in scene units, hence the mapping from the track's own units. On
    // failure backgroundFrame is left alone, and DrawTextTrack draws the background directly when
    // it is null.
    if (!AllocateComponentFrame(params, renderer, VxPixelFormatTextureRGBA8, mapped(axis, track.backgroundFrameRect),
            params.scenePixelScale, true, &frame, &frameRect)) {
        CVxMessageLogger().error() << "Failed to alloc video frame for text background!";
        return;
    }
    CQelTexture* texture = frame->GetTexture();
    // The frame is drawn with the axis-aligned transform; the full one applies when it is laid on.
    SVxTextTrackState axisTrack = track;
    axisTrack.transform = axis;
    // Glyph images go in before the panel, the same order as in direct drawing.
    if (hasImages)
        DrawGlyphImagesToFrame(host, resources, params, axisTrack, layout, positioner, &renderer, texture, frameRect);
    if (hasBackground && params.passRecorder && texture) {
        const float transparent[4] = { 0, 0, 0, 0 };
        // This argument and the blend mode of the panel below both depend on whether glyph images
        // were drawn into the frame first.
        params.passRecorder->BeginDrawing(frame.get(), hasImages ? 1 : 2, transparent);
        CQelCommandBuffer* commands = params.passRecorder->commandBuffer();
        const SQelSize size = texture->GetSize();
        if (commands) {
            const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
            commands->SetViewport(viewport);
            CVxMatrix4x4 view;
            // Maps the frame's rectangle onto the whole texture, margin included.
            view.ortho(frameRect.left, frameRect.right, frameRect.bottom, frameRect.top, -1, 1);
            // Opacity and gain are 1 here because the track's opacity is applied when the frame is
            // laid on the target; using it here too would apply it twice.
            DrawTextBackgroundShape(resources, track.backgroundRect, text.backgroundColor, text.backgroundRadius,
                int(size.width), int(size.height), view * axis, 1, 1, hasImages ? 1 : 0, 0, commands);
        }
    }
    track.backgroundFrame = RunComponentEffects(params, track, frame.get());
    // The effects may return a frame of another size, so the rectangle is derived again from the
    // frame that came back.
    track.backgroundFrameRect = ComponentFrameRect(renderer, axis, *track.backgroundFrame);
}

void prepareList(
    IVxTextTrackDrawingHost& host, const SVxStoryboardRenderParams& params, std::vector<SVxStoryboardItemEntry>& items)
{
    // erase returns the next entry, so that path skips the increment at the bottom.
    for (auto entry = items.begin(); entry != items.end();) {
        if (entry->group) {
            prepareList(host, params, entry->group->children);
            // Children are handled first, so a group that held only empty groups is empty by now
            // and is removed as well.
            if (entry->group->children.empty()) {
                entry = items.erase(entry);
                continue;
            }
        } else if (entry->track && entry->track->textDesc) {
            CVxRefPtr<CVxTextTrackItemState> state(new CVxTextTrackItemState());
            state->track = TextTrackStateOf(*entry->track);
            // The state is attached only when preparation succeeds, so an item without a usable
            // layout gets no new state.
            if (PrepareTextTrack(host, params, state->track))
                entry->track->rendererState = CVxRefPtr<CVxRefCountedObjBase>(state);
        }
        ++entry;
    }
}

} // namespace

void PrepareTextTracks(IVxTextTrackDrawingHost& host, const SVxStoryboardRenderParams& renderParams,
    std::vector<SVxStoryboardItemEntry>& items)
{
    prepareList(host, renderParams, items);
}

// Null for an item that has no state or has one of another kind. The pointer leads into the item's
// state object and is valid only as long as that object lives.
SVxTextTrackState* PreparedTextTrack(CVxStoryboardTrackItem& item)
{
    auto* state = dynamic_cast<CVxTextTrackItemState*>(item.rendererState.get());
    return state ? &state->track : nullptr;
}

// Copies over what comes from the item alone; the animators, positioner and camera are filled in
// by PrepareTextTrack.
SVxTextTrackState TextTrackStateOf(const CVxStoryboardTrackItem& item)
{
    SVxTextTrackState track;
    track.textDesc = item.textDesc;
    track.text = item.source;
    track.time = item.localTime;
    track.transform = CVxMatrix4x4(item.transform);
    track.opacity = float(item.opacity);
    track.blendMode = item.blendingMode;
    track.effects = item.filters;
    return track;
}

// The first active animation in list order wins, even if later ones are active too. When none is,
// *entry is not written.
bool FindActiveAnimationDesc(const SVxStoryboardRenderParams& renderParams, const CVxStoryboardTextDesc& description,
    const SVxStoryboardTextAnimationEntry** entry)
{
    for (const SVxStoryboardTextAnimationEntry& animation : description.animations) {
        // Text animators carry no caption role: they always apply.
        const std::int32_t role = animation.charAnimation ? animation.charAnimation->captionRole : 0;
        if (isActive(renderParams, role)) {
            *entry = &animation;
            return true;
        }
    }
    return false;
}

bool PrepareTextTrack(
    IVxTextTrackDrawingHost& host, const SVxStoryboardRenderParams& renderParams, SVxTextTrackState& track)
{
    const CVxStoryboardTextDesc* text = track.textDesc;
    SVxTextTrackContext* textContext = text ? host.FindTextTrackContext(track) : nullptr;
    if (!textContext || !textContext->layout())
        return false;
    // Cleared first, so a track whose animation is no longer active does not keep its old
    // animators.
    track.animatorList = nullptr;
    const SVxStoryboardTextAnimationEntry* animation = nullptr;
    // The list is searched only when the description's charAnimation is set, even if the entry
    // found turns out to be a text animator. An entry with both kinds uses the text animator.
    if (text->charAnimation && FindActiveAnimationDesc(renderParams, *text, &animation)) {
        if (animation->textAnimator)
            ParseTextAnimatorDesc(animation->textAnimator.get(), track, host.ExpressionVariables());
        else if (animation->charAnimation)
            BuildCharAnimationAnimators(
                *animation->charAnimation, track, host.ExpressionVariables(), host.CharTimingList(), *textContext);
    }
    track.positioner
        = CreateTextTrackPositioner(*text, kVxStoryboardLayoutFontSize, textContext->textBox, textContext->renderScale);
    track.camera = cameraOf(renderParams, track.perspective);
    // Allows PrepareTextTrackComponents to run again for this state.
    track.prepared = false;
    return true;
}

void PrepareTextTrackComponents(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, SVxTextTrackState& track)
{
    if (track.prepared)
        return;
    // Set before anything can fail, so a failed attempt is not repeated until PrepareTextTrack
    // clears the flag.
    track.prepared = true;
    SVxTextTrackContext* textContext = track.textDesc ? host.FindTextTrackContext(track) : nullptr;
    CVxTextLayout* layout = textContext ? textContext->layout() : nullptr;
    if (!layout || !track.positioner)
        return;
    const CVxStoryboardTextDesc& text = *track.textDesc;
    const CVxMatrix4x4 axis = AxisAlignedTransform(track.transform);
    // This renderer leaves out rotation and shear, so it serves for measuring and for component
    // frames; DrawTextTrack makes its own for direct drawing.
    const std::unique_ptr<CVxTextRenderer> renderer
        = CVxTextRenderer::Create(layout, track.positioner.get(), track.animatorList.get(), axis, track.camera);
    if (!renderer)
        return;
    // The drawing only looks the images up.
    CVxImageTextureCache& images = resources.textResources().glyphLayerRenderer().imageCache();
    for (const CVxString& name : text.glyphBGImages) {
        const CVxString path = host.ImagePath(name);
        // The texture itself is not used here; the call is made to get the image into the cache.
        CVxRefPtr<CQelTexture> texture;
        if (!path.isEmpty())
            images.GetTexture(path, &texture, nullptr);
    }
    const CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner
        = CreateTextTrackPositioner(text, kVxStoryboardLayoutFontSize, textContext->textBox, textContext->renderScale);
    const bool hasBackground = AnyColorComponent(text.backgroundColor);
    const bool hasImages = !text.glyphBGImages.empty();
    // Clears the rectangles, so a track without a background or shadow does not carry old ones.
    track.backgroundRect = track.backgroundFrameRect = track.shadowRect = SVxRectF { 0, 0, 0, 0 };
    if (hasBackground)
        track.backgroundRect = track.backgroundFrameRect = backgroundRectOf(text, *textContext, *layout, *positioner);
    if (hasImages)
        GlyphImageHeight(track, *layout, *positioner);
    // Without effects no frames are made and DrawTextTrack draws the layers directly. It still
    // needs backgroundRect, which is why that is computed before this return.
    if (track.effects.empty())
        return;
    if (hasBackground || hasImages)
        prepareBackgroundFrame(
            host, resources, renderParams, track, *renderer, *layout, *positioner, axis, hasBackground, hasImages);
    if (text.drawShadow)
        RenderTextComponentToFrame(host, resources, renderParams, track, VxTextShadowComponent, *renderer, *textContext,
            axis, &track.shadowRect, &track.shadowFrame);
    // With effects the body is always attempted, whereas the shadow and background frames depend
    // on the description. If no frame can be had, bodyFrame stays null and the body is drawn
    // directly.
    RenderTextComponentToFrame(host, resources, renderParams, track, VxTextBodyComponent, *renderer, *textContext, axis,
        &track.bodyRect, &track.bodyFrame);
}
