#pragma once

#include "CVxLightUnknown.h"
#include "CVxVariant.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"
#include "SVxEffectInfo.h"
#include "SVxInputGeometry.h"
#include "SVxVideoResolution.h"

#include <cstdint>

class CVxEngineTimeline;
class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;

// The small steps the nodes of a video graph share when they call effects, on the graph's thread.

// Engine timeline flags: high precision (half-float frames, quality shrinking) and variant size
// mode, in which clips keep their own sizes as reference images.
inline constexpr std::int32_t kVxHighPrecisionTimeline = 0x1;
inline constexpr std::int32_t kVxVariantSizeTimeline = 0x2;

// The render flags of transitions.
inline constexpr std::int32_t kVxTransitionRenderFlags = 0x40000000;
// The geometry modes of the render dispatch as the graph passes them (its dispatch flags): the
// given resolution, the effect deciding within it, and the two compositor modes.
inline constexpr std::uint32_t kVxGeometryOfResolution = 0;
inline constexpr std::uint32_t kVxGeometryOfEffect = 1;
inline constexpr std::uint32_t kVxGeometryOfCompositor = 2;
inline constexpr std::uint32_t kVxGeometryOfVariantCompositor = 3;
// Added for a "graph renderer" transition.
inline constexpr std::uint32_t kVxGeometryOfInputs = 4;

// A new count of the frame; null for null.
CVxComPtr<IVxVideoFrame> VxRetainVideoFrame(IVxVideoFrame* frame);

// The frame itself when it is on the GPU, else its upload through the manager; null after the
// failure was logged.
CVxComPtr<IVxVideoFrame> VxFrameOnGpu(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager);

// False when the effect gives none.
bool VxReadEffectInfo(IVxVideoEffect* effect, SVxEffectInfo* out);
inline bool VxTakesSettings(const SVxEffectInfo& info)
{
    return info.flags & VxVideoEffectNeedsSettings;
}
inline bool VxNeedsEffectObject(const SVxEffectInfo& info)
{
    return info.flags & VxVideoEffectUsesContext;
}
CVxComPtr<IVxEffectSettings> VxNewEffectSettings(IVxVideoEffect* effect);

SVxDefaultGeometry VxDefaultGeometryOf(const SVxVideoResolution& resolution);
// RenderVideoEffect with a resolution and a geometry mode; null when the render fails.
CVxComPtr<IVxVideoFrame> VxRenderEffectFrame(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxVideoResolution& resolution, std::uint32_t geometryMode);

// The GPU frame allocator of the effect's resource manager, with a new reference; null without one.
CVxComPtr<IVxVideoFrameAllocator> VxEffectGpuAllocator(IVxVideoEffect* effect);
// A new GPU frame from the allocator (null allocator or failure: null).
CVxComPtr<IVxVideoFrame> VxNewGpuFrame(IVxVideoFrameAllocator* allocator, int pixelFormat,
    const SVxImagePosition& position, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale);
// RGBA16F when the frame is half-float, else RGBA8.
int VxGpuFormatLike(IVxVideoFrame* frame);

// The aspect-ratio index of the class nearest to the frame's width divided by its height.
std::int32_t VxAspectRatioIndexOfFrame(IVxVideoFrame* frame);
// The aspect-ratio index of the timeline's class.
std::int32_t VxAspectRatioIndexOfTimeline(const CVxEngineTimeline& timeline);

// The resolution a node renders at: the graph's, or, when the proxy-scale attribute (numerator in
// the high 32 bits, denominator in the low ones) holds two positive halves, the timeline's at that
// proxy scale.
SVxVideoResolution VxResolutionForProxyAttribute(
    const SVxVideoResolution& graphResolution, const CVxEngineTimeline& timeline, const CVxVariant& attribute);

// Hands the detection results to the effect object when it takes them under iid.
void VxGiveDetectionData(IVxEffectContext* object, const IID& iid, IUnknown* data);

// The frame has the resolution's size with a zero centre, its pixel aspect ratio and proxy scale.
bool VxFrameMatchesResolution(IVxVideoFrame* frame, const SVxVideoResolution& resolution);
