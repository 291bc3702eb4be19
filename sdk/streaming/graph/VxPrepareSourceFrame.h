#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"

#include <cstdint>

class CVxEngineTimeline;
class CVxSourceVideoFrameDesc;
class CVxVideoEffectCache;
class CVxVideoEffectContext;

// The parameter of "gpu_positioner" that asks it to sample a shrunk picture from mipmaps.
inline constexpr std::int32_t kVxPositionerMultisampleParam = 810;

// Brings a decoded source frame onto the GPU and into the geometry its clip asks for, before it
// enters a video graph whose output is resolution: a host frame is uploaded; on a timeline in
// reference-image layout the frame is laid out as its reference image; otherwise desc asks for a
// fit into the output size, for placement by the clip's positioner effect (taken from effects),
// for a plain fit, or for a 2D transform; a frame that needs none of them comes back uploaded.
// Null on any failure, after the error record where one is due. Runs on the rendering thread
// that owns gpu, with gpu ready.
CVxComPtr<IVxVideoFrame> prepareSourceFrame(IVxVideoFrame* frame, const CVxEngineTimeline& timeline,
    const SVxVideoResolution& resolution, CVxSourceVideoFrameDesc* desc, std::int64_t time,
    const CVxVideoEffectContext& gpu, CVxVideoEffectCache& effects);
