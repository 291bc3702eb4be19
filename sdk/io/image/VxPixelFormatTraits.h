#pragma once

// What kind of image a pixel format number 0-17 describes; false for any other number.

// 0-6 and 15-17.
bool VxIsYuvPixelFormat(int format);
// 16-bit samples carrying 10 bits: 15-17.
bool VxIsHighBitDepthPixelFormat(int format);
// GPU textures without host planes: 13 (RGBA8) and 14 (RGBA16F).
bool VxIsGpuPixelFormat(int format);
// 14.
bool VxIsHalfFloatPixelFormat(int format);
