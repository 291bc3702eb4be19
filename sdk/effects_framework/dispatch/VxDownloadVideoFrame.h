#pragma once

#include "VxResult.h"

#include <cstdint>

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// Reading GPU frames back into host frames through the manager's "host_gpu_copier", on the
// manager's rendering thread with its QELA context current. Host formats the read-back does not
// write go through an intermediate format that "host_copier" converts. hdrInfo, when given, is
// the 12-byte "hdr-info" record (three floats) of the picture's HDR encoding.

// A new host frame of the pixel format with the GPU frame's geometry; a YUV frame carries the
// matrix as "yuv-color-matrix". A non-zero transfer encodes the picture for that HDR transfer.
VxResult DownloadVideoFrame(IVxVideoFrame* gpu, IVxVideoEffectResourceManager* manager, std::int32_t pixelFormat,
    std::int32_t yuvMatrix, std::int32_t transfer, const float* hdrInfo, IVxVideoFrame** out);
// DownloadVideoFrame with matrix 0, no transfer and no HDR record.
VxResult ConvertVideoFrameFormat(
    IVxVideoFrame* gpu, IVxVideoEffectResourceManager* manager, std::int32_t pixelFormat, IVxVideoFrame** out);

// Into an existing host frame of the GPU frame's size, pixel aspect ratio, proxy scale and
// display rotation.
VxResult CopyGpuFrameToHostFrame(IVxVideoFrame* gpu, IVxVideoEffectResourceManager* manager, std::int32_t transfer,
    const float* hdrInfo, IVxVideoFrame* host);
