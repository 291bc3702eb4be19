/*
 * Makes complex renders from a plain style or from another render, by scaling it to a font size
 * and splitting its solid layers. The layers of a given render are never altered: changes go into
 * a new object, whose margins are recomputed last. Where nothing has to change, the same object
 * comes back with one more reference, so a result may be shared and must not be modified.
 */
#include "VxComplexRenderFactory.h"

#include <algorithm>
#include <cmath>

namespace {

using SLayer = SVxComplexRenderLayer;

// Layers, margins, refFontHeight and derivedFromStyle keep their defaults, so the caller sets
// those it needs.
CVxRefPtr<CVxStoryboardCaptionComplexRender> emptyCopyOf(const CVxStoryboardCaptionComplexRender& render)
{
    CVxRefPtr<CVxStoryboardCaptionComplexRender> copy(new CVxStoryboardCaptionComplexRender);
    copy->baseColor = render.baseColor;
    copy->adjustColor = render.adjustColor;
    return copy;
}

SLayer styleOutlineLayer(const SVxCaptionRenderStyle& style)
{
    SLayer layer;
    const bool opaqueText = std::fabs(style.textColor.alpha - 1) < 0.001f;
    // Solid only for opaque text without a fill image. An alpha of 0.9995 still counts as opaque,
    // 0.5 does not.
    layer.component = !style.fillImage.isEmpty() || !opaqueText ? SLayer::Outline : SLayer::SolidOutline;
    layer.outlineWidth = style.outlineWidth * 0.5f;
    // With these flags the caption's own outline colour applies when drawing, which is why
    // style.outlineColor is not copied here.
    layer.fixedColor = false;
    layer.useSecondaryColor = true;
    layer.fixedSecondaryColor = false;
    return layer;
}

SLayer styleBodyLayer(const SVxCaptionRenderStyle& style)
{
    SLayer layer;
    if (!style.fillImage.isEmpty()) {
        layer.fillMode = SLayer::ImageFill;
        // The image, its start frame and its loop mode are added together, as the lists belong
        // together by index.
        layer.images.push_back(style.fillImage);
        layer.imageStartFrames.push_back(0);
        layer.imageLoopModes.push_back(SLayer::DefaultLoop);
    }
    layer.fixedColor = false;
    layer.fixedSecondaryColor = false;
    return layer;
}

} // namespace

CVxRefPtr<CVxStoryboardCaptionComplexRender> CreateDefaultComplexRender(const SVxCaptionRenderStyle& style)
{
    CVxRefPtr<CVxStoryboardCaptionComplexRender> render(new CVxStoryboardCaptionComplexRender);
    render->adjustColor = true;
    render->derivedFromStyle = true;
    // The outline goes in first, so that the body is drawn over it.
    if (style.drawOutline && style.outlineWidth > 0)
        render->layers.push_back(styleOutlineLayer(style));
    render->layers.push_back(styleBodyLayer(style));
    render->updateMargins();
    return render;
}

CVxRefPtr<CVxStoryboardCaptionComplexRender> ScaleComplexRender(
    const CVxStoryboardCaptionComplexRender* render, float factor)
{
    if (!render)
        return nullptr;
    CVxRefPtr<CVxStoryboardCaptionComplexRender> scaled = emptyCopyOf(*render);
    // Scaled along with the layers, so that preparing the result again for the same font size
    // gives a factor of 1.
    scaled->refFontHeight = render->refFontHeight * factor;
    scaled->layers = render->layers;
    for (SLayer& layer : scaled->layers) {
        // Every length of a layer has to be in this list, or it would keep its old size. Opacity,
        // gradient positions and the angle do not depend on size.
        for (float* length : { &layer.outlineWidth, &layer.blurRadius, &layer.innerOutlineWidth, &layer.embossX,
                 &layer.embossY, &layer.embossBlurRadius, &layer.transX, &layer.transY })
            *length *= factor;
    }
    scaled->updateMargins();
    return scaled;
}

CVxRefPtr<CVxStoryboardCaptionComplexRender> SplitSolidBodyAndOutline(CVxStoryboardCaptionComplexRender* render)
{
    if (!render)
        return nullptr;
    const auto isSolid = [](const SLayer& layer) { return layer.component == SLayer::SolidBodyAndOutline; };
    if (std::none_of(render->layers.begin(), render->layers.end(), isSolid)) {
        // This reference belongs to the returned pointer; the caller keeps its own.
        render->addRef();
        return CVxRefPtr<CVxStoryboardCaptionComplexRender>(render);
    }
    CVxRefPtr<CVxStoryboardCaptionComplexRender> split = emptyCopyOf(*render);
    for (const SLayer& layer : render->layers) {
        if (!isSolid(layer)) {
            split->layers.push_back(layer);
            continue;
        }
        // One solid layer becomes two: an outline in the secondary colour, then the body above it.
        // The body still carries its outlineWidth, which margins and descriptions ignore for that
        // component.
        SLayer outline = layer;
        outline.component = SLayer::SolidOutline;
        outline.color = layer.secondaryColor;
        split->layers.push_back(outline);
        SLayer body = layer;
        body.component = SLayer::Body;
        split->layers.push_back(body);
    }
    split->updateMargins();
    return split;
}

CVxRefPtr<CVxStoryboardCaptionComplexRender> PrepareComplexRender(
    CVxStoryboardCaptionComplexRender* render, float fontSize)
{
    if (!render)
        return nullptr;
    // A design made at height 50 and used at size 75 gives 1.5, so an outline of 2 becomes 3.
    // Without a reference height the sizes stay as written.
    const float factor = render->refFontHeight > 0 ? fontSize / render->refFontHeight : 1.0f;
    if (std::fabs(factor - 1) > 0.001f) {
        const CVxRefPtr<CVxStoryboardCaptionComplexRender> scaled = ScaleComplexRender(render, factor);
        // The result stays valid after the local pointer is gone: it is either a new render or the
        // scaled one with a reference of its own.
        return SplitSolidBodyAndOutline(scaled.get());
    }
    return SplitSolidBodyAndOutline(render);
}
