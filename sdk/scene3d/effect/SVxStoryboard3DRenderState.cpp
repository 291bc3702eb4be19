/*
 * Starts the aspect ratios and proxy scales at 1:1 and answers per-layer questions, taking the
 * texture control's value before the default.
 */
#include "SVxStoryboard3DRenderState.h"

#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"

SVxStoryboard3DRenderState::SVxStoryboard3DRenderState()
{
    pixelAspectRatios.fill({ 1, 1 });
    proxyScales.fill({ 1, 1 });
}

std::int32_t SVxStoryboard3DRenderState::BlendingMode(const CVxStoryboard3DLayer& layer) const
{
    // Found by the layer's address, so an entry holds for that very object; OpacityFactor looks up
    // by layer id instead.
    const auto found = blendingModes.find(&layer);
    return found == blendingModes.end() ? layer.blendingMode() : found->second;
}

float SVxStoryboard3DRenderState::OpacityFactor(const CVxStoryboard3DLayer& layer) const
{
    if (!textureControl)
        return 1.0f;
    const auto found = textureControl->controls().find(layer.id());
    return found == textureControl->controls().end() ? 1.0f : found->second.value;
}
