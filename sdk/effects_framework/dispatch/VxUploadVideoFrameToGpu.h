#pragma once

#include "VxResult.h"

#include <cstdint>

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The frame property that brightens SDR pictures uploaded into half-float frames (a float above 1).
inline constexpr const char* kVxSdrToHdrRgbGainKey = "sdr-to-hdr-rgb-gain";

// Moving host frames onto the GPU through the manager's "host_gpu_copier", on the manager's
// rendering thread with its QELA context current. Inputs the copier does not take are first
// converted on the host by "host_copier".

// A new GPU frame of the manager's GPU allocator with the host frame's geometry and picture:
// pixel format 14 when the frame asks for a half-float upload, else 13. VxResultNoGpuContext when
// the thread has no GPU allocator.
VxResult UploadVideoFrameToGpu(IVxVideoFrame* host, IVxVideoEffectResourceManager* manager, IVxVideoFrame** out);

// One host frame, or a colour frame and a separate alpha frame, into an existing GPU frame whose
// rotation and size each input has.
VxResult CopyHostFramesToGpu(
    IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoEffectResourceManager* manager, IVxVideoFrame* output);
VxResult CopyHostFrameToGpu(IVxVideoFrame* host, IVxVideoEffectResourceManager* manager, IVxVideoFrame* output);
VxResult CopyHostFramePairToGpu(
    IVxVideoFrame* color, IVxVideoFrame* alpha, IVxVideoEffectResourceManager* manager, IVxVideoFrame* output);
