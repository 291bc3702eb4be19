/*
 * Collects what the text renderer needs for a track's body and shadow, then issues one draw for
 * whichever of the two the mask asks for. DrawTextComponentsDirect finds the track's text context,
 * has FillTextFillStyle work out the image fill and karaoke at the track's time, and passes along
 * a callback that finds the image of a glyph layer when the renderer asks. That callback turns the
 * track's time into a frame number for animated images through CafFrameForGlyphImage. The text
 * context must already exist with the host, and the shadow and style structures are passed by
 * pointer, so they must outlive the draw call.
 */
#include "VxTextComponents.h"

#include "CVxCharAnimationContext.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboardParamSet.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxTextTrackDrawResources.h"
#include "VxCharAnimationAnimators.h"
#include "VxTextTrackPositioner.h"

#include <cmath>

namespace {

// Writes only the placement fields, so the imageFill flag and texture set by the caller survive.
// The numbers are evaluated at the given time with the host's expression variables, while
// intuitiveTransform is read without a time.
void readImageFill(IVxTextTrackDrawingHost& host, CVxStoryboardParamSet& fill, double time, SVxTextFillStyle& style)
{
    CVxExpressionVarCtx* variables = host.ExpressionVariables();
    const auto value = [&](const char* name) { return float(fill.GetFloat(CVxString(name), time, variables)); };
    style.progress = value("progress");
    style.border = value("border");
    style.anchorX = value("anchorX");
    style.anchorY = value("anchorY");
    style.scaleX = value("scaleX");
    style.scaleY = value("scaleY");
    style.rotationZ = value("rotationZ");
    style.transX = value("transX");
    style.transY = value("transY");
    style.intuitiveTransform = fill.GetBool(CVxString("intuitiveTransform"));
}

// How far the karaoke has sung through the text's glyphs, 0 to 1.
float karaokeProgress(IVxTextTrackDrawingHost& host, const SVxTextTrackState& track,
    const SVxStoryboardRenderParams& renderParams, SVxTextTrackContext& textContext)
{
    // Declared before the context, which receives it by reference, so that it is destroyed after
    // it.
    const CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner = CreateTextTrackPositioner(
        *track.textDesc, kVxStoryboardLayoutFontSize, textContext.textBox, textContext.renderScale);
    CVxCharAnimationContext context(textContext, track, host.ExpressionVariables(), host.CharTimingList(), *positioner);
    int unit = 0;
    double fraction = 0;
    // A timed context supplies the unit being sung and how far into it the song is. Otherwise the
    // visible glyphs share the duration equally.
    if (context.timed()) {
        unit = context.timedUnit();
        fraction = context.timedFraction();
    } else {
        const double duration
            = std::trunc(host.KaraokeOverInDuration() ? renderParams.inDuration : renderParams.captionDuration);
        // Without a duration or a visible glyph nothing is sung.
        if (!(duration > 0) || context.visibleCount() == 0)
            return 0;
        // With 10 visible glyphs and a duration of 2000, each glyph gets 200; at time 500 sung is
        // 2.5, which gives unit 2 and fraction 0.5.
        const double sung = track.time / (duration / context.visibleCount());
        // Times before the start, or at and past the end, give 0, which keeps unit within the
        // visible glyphs. The negated comparison also catches a NaN.
        if (!(sung < double(context.visibleCount())) || sung < 0)
            return 0;
        unit = int(sung);
        fraction = sung - unit;
    }
    const std::int32_t glyph = context.GlyphOfVisible(unit);
    if (glyph < 0 || context.glyphCount() == 0)
        return 0;
    // Progress is measured over all glyphs, not just the visible ones, which is why the visible
    // index was converted first. If the visible unit is glyph 3 of 12 and half sung, the result is
    // 3.5 / 12, about 0.29.
    return float((glyph + fraction) / context.glyphCount());
}

} // namespace

void FillTextFillStyle(IVxTextTrackDrawingHost& host, const SVxTextTrackState& track,
    const SVxStoryboardRenderParams& renderParams, SVxTextTrackContext& textContext, const CVxString& imagePath,
    SVxTextFillStyle& style)
{
    // Starts from the defaults, so a style that is used again keeps nothing from an earlier track.
    style = SVxTextFillStyle();
    if (track.imageFill) {
        style.imageFill = true;
        // For ":1" the image stays unset while imageFill is true; the placement values are still
        // read below.
        if (imagePath != CVxLatin1String(":1")) {
            style.image = host.ImageTexture(imagePath, track.time);
            if (!style.image) {
                CVxMessageLogger().info()
                    << "Get image texture from file failed in text render, image file path : " << imagePath;
                return;
            }
        }
        readImageFill(host, *track.imageFill, track.time, style);
    }
    const CVxStoryboardTextDesc* text = track.textDesc;
    if (!text || text->karaokeMode == CVxStoryboardTextDesc::NoKaraoke)
        return;
    style.karaoke = true;
    // Both flags stay false for any other karaoke mode, which still gets the progress and the
    // secondary colours.
    style.opaqueFill = text->karaokeMode == CVxStoryboardTextDesc::OpaqueFill;
    style.renderOnLastLayer = text->karaokeMode == CVxStoryboardTextDesc::RenderOnLastLayer;
    style.karaokeProgress = karaokeProgress(host, track, renderParams, textContext);
    style.secondaryColor = text->secondaryColor;
    style.secondaryOutlineColor = text->secondaryOutlineColor;
    style.secondaryOutlineColorSet = AnyColorComponent(text->secondaryOutlineColor);
}

std::int32_t CafFrameForGlyphImage(const CVxCafTextureCache& cache, const CVxString& path, std::int32_t startFrame,
    std::int32_t loopMode, double trackTime)
{
    const std::uint32_t frames = cache.FrameCount(path);
    const SVxRational rate = cache.FrameRate(path);
    double milliseconds = trackTime;
    // An unknown rate puts the start frame nowhere in time.
    if (rate.num > 0 && rate.den > 0) {
        // The start frame is clamped to between 0 and the frame count, so an animation with no
        // frames adds no offset. Start frame 12 at 24/1 frames a second adds 12 * 1000 / 24 = 500
        // ms; at track time 500 the lookup is made at 1000 ms.
        const double start = double(std::min<std::int64_t>(frames, std::max(startFrame, 0)));
        milliseconds += start * 1000 / (double(rate.num) / rate.den);
    }
    // Rounds to the nearest microsecond, so a floating-point result a hair under a whole number
    // does not lose a microsecond.
    const std::int64_t microseconds = std::int64_t(std::floor(milliseconds * 1000 + 0.5));
    return std::int32_t(cache.FrameIndexAt(path, loopMode, microseconds));
}

VxGlyphImageResolver MakeTextTrackImageResolver(
    IVxTextTrackDrawingHost& host, const SVxTextTrackState& track, const CVxCafTextureCache& cafCache)
{
    const CVxStoryboardTextDesc* text = track.textDesc;
    const double time = track.time;
    // The host and the cache are captured by reference and the description as a pointer, so all
    // three must outlive the resolver. The time is a copy, fixed when the resolver is made.
    return [&host, text, time, &cafCache](std::int32_t spanIndex, std::int32_t layerIndex, std::int32_t imageIndex,
               CVxString& path, std::int32_t& frame) {
        frame = 0;
        CVxString name;
        int startFrame = 0;
        int loopMode = -1;
        // A layer without an image leaves path as the caller passed it, with frame already set to
        // 0.
        if (!text || !text->GetGlyphLayerImage(spanIndex, layerIndex, imageIndex, name, startFrame, loopMode))
            return;
        path = host.ImagePath(name);
        // The extension is matched on the resolved path, not on the name in the description. Other
        // kinds of image keep frame 0.
        if (path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase))
            frame = CafFrameForGlyphImage(cafCache, path, startFrame, loopMode, time);
    };
}

void DrawTextComponentsDirect(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, std::int32_t componentMask,
    CVxTextRenderer& renderer, CQelCommandBuffer* commands)
{
    SVxTextTrackContext* textContext = host.FindTextTrackContext(track);
    const CVxStoryboardTextDesc* text = track.textDesc;
    if (!textContext || !text || !commands)
        return;
    // Declared outside the condition because params keeps a pointer to it until the draw.
    SVxTextShadowParams shadow;
    if (componentMask & VxTextShadowComponent)
        shadow = { text->shadowOffsetX, text->shadowOffsetY, text->shadowFeather, text->shadowColor };
    SVxTextFillStyle fillStyle;
    FillTextFillStyle(host, track, renderParams, *textContext, track.imageFillPath, fillStyle);

    const SVxImagePosition& area = renderParams.targetPosition;
    SVxTextRenderTarget target;
    target.commandBuffer = commands;
    // The far corner is inclusive: a target 1920 pixels wide gives x1 = 1919.
    target.x1 = std::int32_t(area.width) - 1;
    target.y1 = std::int32_t(area.height) - 1;
    target.blendMode = host.MapBlendMode(track.blendMode, renderParams.targetKind());
    target.uniformBuffers = &resources.uniformBuffers();
    target.vertexBuffers = &resources.vertexBuffers();

    SVxTextRenderParams params;
    params.area = area;
    // Drops the background bit and any other, so only body and shadow reach the renderer.
    params.componentMask = componentMask & VxTextBodyAndShadowComponents;
    params.shadow = (componentMask & VxTextShadowComponent) ? &shadow : nullptr;
    params.fillStyle = &fillStyle;
    params.rgbGain = renderParams.rgbGain;
    params.textColor = text->color;
    params.outlineColor = text->outlineColor;
    params.textColorExplicitlySet = text->textColorExplicitlySet;
    params.outlineColorExplicitlySet = text->outlineColorExplicitlySet;
    // The colour's own alpha and the track's opacity multiply: 0.8 at opacity 0.5 draws at 0.4.
    // The outline does the same with its own alpha.
    params.bodyOpacity = text->color.alpha * track.opacity;
    params.outlineOpacity = text->outlineColor.alpha * track.opacity;
    params.imageResolver
        = MakeTextTrackImageResolver(host, track, resources.textResources().glyphLayerRenderer().cafCache());
    renderer.Draw(&resources.textResources(), textContext->textCache.get(), &resources.pathRenderer(), target, params);
}
