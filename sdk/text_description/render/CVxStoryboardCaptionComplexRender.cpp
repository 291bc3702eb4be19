/*
 * Measures how far a caption's layers reach past a glyph, and copies the layers into a text layer
 * description. Copying appends a layer by its component, then sets the remaining fields by index
 * on the layer just added. The margins do not follow the layers by themselves, so updateMargins
 * has to run again after a change to them.
 */
#include "CVxStoryboardCaptionComplexRender.h"

#include "CVxTextLayerDesc.h"

#include <algorithm>
#include <cmath>

namespace {

float outlineReachOf(const SVxComplexRenderLayer& layer)
{
    return layer.component == SVxComplexRenderLayer::Body ? 0.0f : layer.outlineWidth;
}

// The fill modes of both layer types share their numbers, so a cast is enough. A value outside 0
// to 3 becomes a colour fill.
std::uint32_t descFillModeOf(const SVxComplexRenderLayer& layer)
{
    return layer.fillMode >= 0 && layer.fillMode <= 3 ? std::uint32_t(layer.fillMode) : 0u;
}

// False for a layer that has no counterpart in a description (an unsplit solid body and outline).
bool appendLayer(CVxTextLayerDesc& desc, const SVxComplexRenderLayer& layer)
{
    const std::uint32_t fill = descFillModeOf(layer);
    switch (layer.component) {
    case SVxComplexRenderLayer::Body:
        desc.addBodyLayer(fill, layer.opacity, layer.transX, layer.transY, layer.innerOutlineWidth);
        return true;
    case SVxComplexRenderLayer::Outline:
    // A description has no solid outline, so it is added as a plain one.
    case SVxComplexRenderLayer::SolidOutline:
        desc.addOutlineLayer(fill, layer.opacity, layer.transX, layer.transY, layer.outlineWidth);
        return true;
    case SVxComplexRenderLayer::BodyAndOutline:
        desc.addBodyAndOutlineLayer(fill, layer.opacity, layer.transX, layer.transY, layer.outlineWidth);
        return true;
    default:
        return false;
    }
}

} // namespace

void CVxStoryboardCaptionComplexRender::updateMargins()
{
    marginX = 0;
    marginY = 0;
    for (const SVxComplexRenderLayer& layer : layers) {
        // With transX -3, outline width 2 and blur radius 1, marginX becomes at least 6. The
        // offset's sign is dropped, so one margin serves both sides.
        const float reach = outlineReachOf(layer) + layer.blurRadius;
        marginX = std::max(marginX, std::fabs(layer.transX) + reach);
        marginY = std::max(marginY, std::fabs(layer.transY) + reach);
    }
}

void CVxStoryboardCaptionComplexRender::fillTextLayerDesc(CVxTextLayerDesc* desc) const
{
    if (!desc)
        return;
    desc->setBaseColor(baseColor);
    desc->setAdjustColor(adjustColor);
    for (const SVxComplexRenderLayer& layer : layers) {
        if (!appendLayer(*desc, layer))
            continue;
        // Taken from the description and not from the loop, because skipped layers and layers it
        // already held shift the numbering.
        const int index = int(desc->layers().size()) - 1;
        desc->setLayerColor(index, layer.color.red, layer.color.green, layer.color.blue);
        desc->setLayerFixedColor(index, layer.fixedColor);
        desc->setLayerUseSecondaryColor(index, layer.useSecondaryColor);
        desc->setLayerGradient(index, layer.gradientStops, layer.gradientAngle);
        desc->setLayerSecondaryColor(index, layer.secondaryColor.red, layer.secondaryColor.green,
            layer.secondaryColor.blue, layer.fixedSecondaryColor);
        desc->setLayerBlur(index, layer.blurRadius, layer.useFastBlur);
        desc->setLayerEmboss(index, layer.embossX, layer.embossY, layer.embossBlurRadius);
    }
}

const SVxComplexRenderLayer* CVxStoryboardCaptionComplexRender::layerAt(int index) const
{
    if (index < 0 || index >= int(layers.size()))
        return nullptr;
    return &layers[std::size_t(index)];
}
