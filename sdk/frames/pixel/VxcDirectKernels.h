#pragma once

#include "SVxImagePlanes.h"

// Kernels that other components call directly, outside the conversion table: the 10-bit and
// packed 16-bit repacking of frames bound for 8-bit output or for the GPU, the YUYV422 unpacking
// and the alpha multiply of alpha video. Source and target have the same size. Each returns false,
// with a report and nothing written, for a negative size, a missing plane, lines shorter than a
// row or planes of the target that overlap the source (only the two offset kernels and the alpha
// multiply may work in place, target planes being exactly the source planes; the red-blue swap
// works only in place).
//
// 16-bit samples are little-endian words: YUV420P10LE and YUV422P10LE keep the 10-bit value in the
// low bits, P010LE in the high bits. The packed 16-bit 4:2:2 layout holds four words Y0 U Y1 V for
// each two pixels in one plane (rows of 8 x ((width + 1) / 2) bytes).

// YUV420P10LE to YUV420P: every sample >> 2 (a value beyond 10 bits gives 255).
bool VxcConvertYuv420p10ToYuv420p(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height);
// YUV422P10LE to YUV420P: luma >> 2; chroma rows 2k and 2k + 1 become (a + b) >> 3, and the last
// row of an odd height alone >> 2 (beyond 8 bits: 255).
bool VxcConvertYuv422p10ToYuv420p(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height);
// YUV420P10LE to P010LE: every sample << 6, U before V in each chroma pair.
bool VxcConvertYuv420p10ToP010(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height);
// P010LE: each word of both planes becomes (word >> 6) + offset, modulo 65536.
bool VxcUnpackP010WithOffset(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, int offset);
// P010LE: each word of both planes + offset, modulo 65536.
bool VxcOffsetP010(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, int offset);
// YUV420P10LE: each sample of the three planes + offset, modulo 65536.
bool VxcOffsetYuv420p10(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, int offset);

// Packed 16-bit 4:2:2 to P010LE, YUV422P10LE and YUV420P10LE. With subtract1024 every word first
// loses 1024 (modulo 65536); P010LE then shifts it left by 6. The 4:2:0 targets take chroma from
// the first row of each row pair.
bool VxcPacked16Yuv422ToP010(
    const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, bool subtract1024);
bool VxcPacked16Yuv422ToYuv422p10(
    const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, bool subtract1024);
bool VxcPacked16Yuv422ToYuv420p10(
    const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, bool subtract1024);

// YUYV422 to YUV422P, row by row.
bool VxcConvertYuyv422ToYuv422p(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height);

// Exchanges bytes 0 and 2 of every 4-byte pixel of plane 0 in place (RGBA and BGRA).
bool VxcSwapRedBlue(SVxImagePlanes* planes, int width, int height);

// Source plane 0 holds 4-byte pixels and plane 1 one mask byte m per pixel (each with its own line
// size); every byte x of a pixel becomes (t + (t >> 8) + 128) >> 8 with t = x * m, in target
// plane 0.
bool VxcMultiplyByAlphaMask(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height);
