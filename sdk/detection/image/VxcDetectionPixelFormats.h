#pragma once

// The formats every detector takes: YUV420P, NV12, NV21 (luminance first) and the packed ARGB,
// RGBA and BGRA.
bool VxcIsDetectionPixelFormat(int pixelFormat);
