#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"

class CVxSourceVideoFrameDesc;

// On a renderer that draws on the CPU (QelRendererIsSoftware), a decoded 8-bit SDR 4:2:0 host
// frame whose plain fit covers the whole output exactly (the same display aspect, no rotation,
// zoom, crop or fade, at most halved) is scaled by the SIMD kernels before its upload: the fit's
// draws would cost many times more. Answers the scaled host frame, of the output's geometry with
// the frame's colour description, or null when the frame is to be placed on the GPU. highPrecision
// says the timeline renders in half-float, which keeps the GPU's placement.
CVxComPtr<IVxVideoFrame> VxScaleHostFrameOnCpu(
    IVxVideoFrame* frame, const SVxVideoResolution& output, const CVxSourceVideoFrameDesc& desc, bool highPrecision);
