/*
 * Places the background images of a text track's glyphs and draws them, either into the pass
 * already open or into an off-screen frame. PlaceGlyphImages does the shared work: it turns the
 * layout into textured quads in scene units, which the bounds and both drawing functions then go
 * through. GlyphImageHeight leaves a common image height in the track state for it; without one
 * the images follow the height of their own line. The renderer, where given, supplies the glyph
 * animation and the perspective view.
 */
#include "VxGlyphBackgroundImages.h"

#include "CVxStoryboardPassRecorder.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxTextRenderer.h"
#include "CVxTextTrackDrawResources.h"
#include "VxStoryboardShapeQuad.h"
#include "VxTextTrackPositioner.h"

#include <algorithm>
#include <cmath>

namespace {

bool showsImage(const SVxTextGlyphInfo& info)
{
    return !info.isBlank && !info.isDecoration;
}

// The union of the line's inked glyphs, in layout units; empty for a line without ink.
CVxRectF lineInk(CVxTextLayout& layout, std::int32_t line)
{
    CVxRectF ink;
    SVxTextGlyphInfo info;
    for (std::int32_t glyph = 0; glyph < layout.glyphCount(line); ++glyph) {
        if (layout.glyphInfo(line, glyph, &info) && showsImage(info))
            ink = ink.united(info.rect);
    }
    return ink;
}

SVxRectF uniteScene(const SVxRectF& a, const SVxRectF& b)
{
    // Scene y points up, so a filled rectangle has top above bottom. Without this test the 0, 0,
    // 0, 0 a union starts from would pull the origin into it.
    const auto empty = [](const SVxRectF& r) { return !(r.right > r.left && r.top > r.bottom); };
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    return { std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom) };
}

// The track's transform (and the glyph's animation) into the frame: the scene projection, or the
// renderer's view of the target for a track in perspective.
CVxMatrix4x4 imageMvp(const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track,
    const CVxTextRenderer* renderer, const SVxGlyphImageQuad& image)
{
    const CVxMatrix4x4 view = track.perspective && renderer ? renderer->ProjectionForArea(renderParams.targetPosition)
                                                            : renderParams.sceneProjection;
    // Applied right to left: the glyph's animation first, then the track's transform, then the
    // view.
    return view * track.transform * image.animation;
}

// The image reaches the target: its corners through mvp land within the target's pixels.
bool reachesTarget(const CVxMatrix4x4& mvp, const SVxRectF& rect, const SVxImagePosition& target)
{
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    const CVxPointF corners[4]
        = { { rect.left, rect.top }, { rect.left, rect.bottom }, { rect.right, rect.top }, { rect.right, rect.bottom } };
    for (int i = 0; i < 4; ++i) {
        const CVxVector4D p = mvp * CVxVector4D { corners[i].x, corners[i].y, 0, 1 };
        // Clip space -1 to 1 becomes 0 to the target's size: in a target 1000 wide, x / w of 0
        // lands at 500.
        const float x = (p.x / p.w + 1) * 0.5f * float(target.width);
        const float y = (p.y / p.w + 1) * 0.5f * float(target.height);
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        bottom = i == 0 ? y : std::min(bottom, y);
        top = i == 0 ? y : std::max(top, y);
    }
    // Compares the corners' bounding box, so a turned image may pass without covering a pixel; one
    // that merely touches an edge does not pass.
    return right > 0 && left < float(target.width) && top > 0 && bottom < float(target.height);
}

} // namespace

std::pair<float, float> GlyphImageHeight(
    SVxTextTrackState& track, CVxTextLayout& layout, const CVxZelvanTextLayoutPositioner& positioner)
{
    float tallest = 0;
    for (std::int32_t line = 0; line < layout.lineCount(); ++line) {
        const CVxRectF ink = lineInk(layout, line);
        if (!(ink.width > 0 && ink.height > 0))
            continue;
        const SVxRectF scene = MapRectThroughPositioner(positioner, ink);
        // Lines of vertical text stack sideways, so there the width is the line's thickness.
        const float extent = layout.isVertical() ? std::fabs(scene.right - scene.left) : std::fabs(scene.top - scene.bottom);
        // Fractions are cut before comparing: lines of 41.8 and 37.2 give 41. Without ink the
        // result is 0, which PlaceGlyphImages takes as not measured.
        tallest = std::max(tallest, std::trunc(extent));
    }
    track.glyphImageHeight[0] = tallest;
    track.glyphImageHeight[1] = tallest;
    return { tallest, tallest };
}

std::vector<SVxGlyphImageQuad> PlaceGlyphImages(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxTextTrackState& track, CVxTextLayout& layout, const CVxZelvanTextLayoutPositioner& positioner,
    const CVxTextRenderer* renderer)
{
    std::vector<SVxGlyphImageQuad> quads;
    const CVxStoryboardTextDesc* text = track.textDesc;
    if (!text || text->glyphBGImages.empty())
        return quads;
    const bool followsAnimation = text->glyphBGImagesUseCharAnimation && text->charAnimation && renderer;
    CVxImageTextureCache& images = resources.textResources().glyphLayerRenderer().imageCache();
    const float scale = text->glyphBGImageScale;
    const bool storedHeight = track.glyphImageHeight[0] > 0 && track.glyphImageHeight[1] > 0;
    std::size_t number = 0;
    SVxTextGlyphInfo info;
    for (std::int32_t line = 0; line < layout.lineCount(); ++line) {
        const SVxRectF lineRect = MapRectThroughPositioner(positioner, layout.lineRect(line));
        const SVxRectF ink = MapRectThroughPositioner(positioner, lineInk(layout, line));
        // number also advances over glyphs that get no image and runs on across lines, so images
        // stay tied to glyph positions: with three images, glyph 4 takes index 1 even when glyph 3
        // is a space.
        for (std::int32_t glyph = 0; glyph < layout.glyphCount(line); ++glyph, ++number) {
            if (!layout.glyphInfo(line, glyph, &info) || !showsImage(info))
                continue;
            const CVxString& name = text->glyphBGImages[number % text->glyphBGImages.size()];
            SVxGlyphImageQuad quad;
            const CVxString path = host.ImagePath(name);
            // A glyph whose image has no path or is not found in the glyph layer renderer's image
            // cache goes without; the others keep theirs.
            if (path.isEmpty() || !images.FindByKey(path, &quad.texture) || !quad.texture)
                continue;
            const SQelSize size = quad.texture->GetSize();
            if (size.width <= 0 || size.height <= 0)
                continue;
            const SVxRectF g = MapRectThroughPositioner(positioner, info.rect);
            const float ref = storedHeight ? track.glyphImageHeight[0] : std::fabs(lineRect.top - lineRect.bottom);
            const float height = ref * scale;
            // Keeps the image's proportions: 200 by 100 pixels with ref 50 and scale 1.2 becomes
            // 120 by 60.
            const float width = float(size.width) * ref / float(size.height) * scale;
            const float centreX = (g.left + g.right) / 2;
            // In horizontal text the images of a line share the middle of its ink, so they sit
            // level whatever the height of the single glyph; in vertical text an image is centred
            // on its own glyph.
            const float centreY = layout.isVertical() ? (g.top + g.bottom) / 2 : (ink.top + ink.bottom) / 2;
            quad.rect = { centreX - width / 2, centreY + height / 2, centreX + width / 2, centreY - height / 2 };
            if (followsAnimation)
                renderer->GlyphAnimation({ line, glyph }, quad.animation, quad.opacity);
            quads.push_back(quad);
        }
    }
    return quads;
}

SVxRectF GlyphImagesBounds(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const CVxTextRenderer& renderer, const SVxTextTrackState& track, CVxTextLayout& layout,
    const CVxZelvanTextLayoutPositioner& positioner)
{
    SVxRectF pixels { 0, 0, 0, 0 };
    for (const SVxGlyphImageQuad& quad : PlaceGlyphImages(host, resources, track, layout, positioner, &renderer))
        pixels = uniteScene(pixels, renderer.ProjectRect(quad.rect, quad.animation));
    // The union is taken after projection, and its two corners are then brought back to the plane.
    // With no quads both are the same point, giving a rectangle without area.
    const CVxPointF topLeft = renderer.ViewportToPlane({ pixels.left, pixels.top });
    const CVxPointF bottomRight = renderer.ViewportToPlane({ pixels.right, pixels.bottom });
    return { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y };
}

// Opens no pass and sets no viewport, so the caller must have commands drawing into the target
// already.
void DrawGlyphImagesDirect(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, CVxTextLayout& layout,
    const CVxZelvanTextLayoutPositioner& positioner, const CVxTextRenderer* renderer, CQelCommandBuffer* commands)
{
    const int targetKind = renderParams.targetKind();
    const int blendMode = host.MapBlendMode(track.blendMode, targetKind);
    for (const SVxGlyphImageQuad& quad : PlaceGlyphImages(host, resources, track, layout, positioner, renderer)) {
        const CVxMatrix4x4 mvp = imageMvp(renderParams, track, renderer, quad);
        if (!reachesTarget(mvp, quad.rect, renderParams.targetPosition))
            continue;
        // The track's opacity and the colour gain go in here, whereas DrawGlyphImagesToFrame
        // leaves out both, along with the storyboard blending mode.
        DrawStoryboardShapeQuad(resources, commands, blendMode, targetKind, quad.texture.get(), quad.rect, mvp,
            SVxColor { 1, 1, 1, quad.opacity * track.opacity }, false, renderParams.rgbGain);
    }
}

void DrawGlyphImagesToFrame(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, CVxTextLayout& layout,
    const CVxZelvanTextLayoutPositioner& positioner, const CVxTextRenderer* renderer, CQelTexture* frame,
    const SVxRectF& frameRect)
{
    CVxStoryboardPassRecorder* recorder = renderParams.passRecorder;
    if (!recorder || !frame)
        return;
    const float transparent[4] = { 0, 0, 0, 0 };
    // Comes before the buffer is fetched and the viewport set, because those must serve the pass
    // that draws into frame; 2 clears it to transparent.
    recorder->BeginDrawing(frame, 2, transparent);
    CQelCommandBuffer* commands = recorder->commandBuffer();
    if (!commands)
        return;
    const SQelSize size = frame->GetSize();
    const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
    commands->SetViewport(viewport);
    CVxMatrix4x4 view;
    // frameRect fills the whole frame: its left edge falls on pixel 0 and its right edge on the
    // frame's width.
    view.ortho(frameRect.left, frameRect.right, frameRect.bottom, frameRect.top, -1, 1);
    for (const SVxGlyphImageQuad& quad : PlaceGlyphImages(host, resources, track, layout, positioner, renderer)) {
        // Blend mode 1 and target kind 0 are fixed here, so frame must be an RGBA8 texture.
        DrawStoryboardShapeQuad(resources, commands, 1, 0, quad.texture.get(), quad.rect,
            view * track.transform * quad.animation, SVxColor { 1, 1, 1, quad.opacity }, false, 1);
    }
}
