/*
 * Asks the device context once for features, render-buffer formats and limits and keeps the
 * answers as plain values, so that later choices need no context. Probe fills the struct;
 * depthFormat then picks a format from the stored answers alone, which on a struct never probed
 * gives 16-bit depth.
 */
#include "SVxStoryboard3DCapabilities.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "QelTextureFormat.h"

#include <algorithm>

namespace {

// The device features the renderer reads by number.
enum EStoryboard3DFeature : std::int32_t {
    Storyboard3DFeatureMultisample = 6,
    Storyboard3DFeatureMultisampleToTexture = 7,
    Storyboard3DFeatureBatchAllocation = 8,
    Storyboard3DFeatureLargeIndices = 15,
    Storyboard3DFeatureUniformBuffers = 26,
};

} // namespace

SVxStoryboard3DCapabilities SVxStoryboard3DCapabilities::Probe(const CQelContext& context)
{
    SVxStoryboard3DCapabilities caps;
    caps.largeIndices = context.IsFeatureSupported(Storyboard3DFeatureLargeIndices);
    caps.depth24Renderable = context.IsRenderBufferFormatSupported(QelFormatDepth24);
    caps.depth32FRenderable = context.IsRenderBufferFormatSupported(QelFormatDepth32F);
    caps.mixedAttachmentSizes = context.IsFeatureSupported(QelFeatureMixedAttachmentSizes);
    const bool multisample = context.IsFeatureSupported(Storyboard3DFeatureMultisample);
    caps.multisampleUnsupported = !multisample;
    // Counts only together with plain multisampling: a device that reports this feature alone gets
    // false, and multisampleTargetFlag then gives 0.
    caps.multisampleToTexture = multisample && context.IsFeatureSupported(Storyboard3DFeatureMultisampleToTexture);
    caps.batchAllocation = context.IsFeatureSupported(Storyboard3DFeatureBatchAllocation);
    // A reported 0 becomes 1 and a reported 8 becomes 4.
    caps.maxSamples = std::clamp(context.GetLimit(QelLimitMaxSamples), 1, 4);
    caps.maxTextureSize = context.GetLimit(QelLimitMaxTextureSize);
    caps.uniformBuffers = context.IsFeatureSupported(Storyboard3DFeatureUniformBuffers);
    if (caps.uniformBuffers)
        CVxMessageLogger().info("Use uniform buffer object.");
    return caps;
}

std::int32_t SVxStoryboard3DCapabilities::depthFormat(bool multisampled) const
{
    // With multisampleToTexture, a multisampled frame skips 32-bit float even where the device can
    // render it. 16-bit is the last resort and isn't probed.
    if (depth32FRenderable && !(multisampled && multisampleToTexture))
        return QelFormatDepth32F;
    return depth24Renderable ? QelFormatDepth24 : QelFormatDepth16;
}
