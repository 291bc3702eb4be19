#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"

class CVxSourceVideoFrameDesc;

// On a renderer that draws on the CPU (QelRendererIsSoftware), a decoded 8-bit SDR 4:2:0 host
// frame whose plain fit covers the whole output exactly (the same display aspect, no rotation,
// zoom, crop or fade, at most halved) is scaled by the SIMD kernels before its upload: the fit's
// draws would cost many times more. Answers the scaled host frame, of the output's geometry with
// the frame's colour description, or null when the frame is to be placed on the GPU. quality is
// the timeline's engine flag 1 (the editor's timelines all have it), under which a shrink to a
// third of the area or less keeps the GPU's downscale: the plain fit itself draws an 8-bit frame
// whatever that flag says. A frame that asks for a half-float upload keeps the GPU's placement.
CVxComPtr<IVxVideoFrame> VxScaleHostFrameOnCpu(
    IVxVideoFrame* frame, const SVxVideoResolution& output, const CVxSourceVideoFrameDesc& desc, bool quality);
