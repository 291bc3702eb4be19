#pragma once

#include "IVxVideoFrame.h"
#include "VxResult.h"

struct AVFrame;

// A video frame for a decoded FFmpeg frame, handed out with one reference; the caller keeps its
// frame. A format the SDK knows is passed on over a clone of the frame without copying pixels;
// an unknown format, or a 10-bit one when convertHighBitDepth is set, is converted into a host
// frame of RGBA (formats with alpha) or YUV420P. fieldMode 0 or 1 keeps the whole frame; for an
// interlaced frame 2 keeps the top field and anything larger the bottom field, line-doubled. The
// colour description and HDR metadata go on as the frame's named properties.
VxResult VxCreateVideoFrameFromAVFrame(const AVFrame* frame, int rotation, bool nonPremultiplied,
    bool convertHighBitDepth, int fieldMode, IVxVideoFrame** out);
