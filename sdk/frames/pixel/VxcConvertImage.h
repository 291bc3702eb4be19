#pragma once

#include "CVxAlignedBuffer.h"
#include "SVxImagePlanes.h"

// Scratch images of the conversions that pass through intermediate formats. Each caller owns one
// per thread (a reader, a worker, an effect instance); a context is never used by two threads at
// once. Its two buffers grow in steps of 32 KiB and are kept between calls, so a stream of frames
// of one size allocates once.
struct VxcConvertContext {
    CVxAlignedBuffer scratch[2] = { { 64, 32768 }, { 64, 32768 } };
};

// Frees both buffers; the context stays usable, and releasing again does nothing.
void VxcReleaseConvertContext(VxcConvertContext* context);

// Converts an image between two pixel formats at the same size, along the path of the conversion
// table (VxcConversionPathTable.h): each intermediate image is laid out with 64-byte aligned
// lines in the context's buffers, alternating between them. A path with intermediates runs in
// bands of rows that stay in the cache from one step to the next, and its steps through RGBA into
// ARGB or BGRA run as one kernel; the bytes are those of the steps one after another. The same
// format on both sides is a plain copy, for any format. The colour matrix (0 BT.709, 2 BT.2020,
// others BT.601) and range (1 full, others video) reach the kernels between YUV and RGB and the
// GRAY8 to YUV420P kernel. False for a pair without a path (reported), images the kernels refuse
// (VxcConvertImageDirect), a missing context or scratch memory; the target may then be partly
// written.
bool VxcConvertImage(VxcConvertContext* context, const SVxImagePlanes* source, int sourceFormat, int width, int height,
    SVxImagePlanes* target, int targetFormat, int colorMatrix, int range);

// One step of a conversion: the kernel of a direct pair of the table. Any other pair is reported and
// gives false, and so are images the kernel must not touch: a negative size, a missing plane,
// lines shorter than a row, or a target that overlaps the source.
bool VxcConvertImageDirect(const SVxImagePlanes* source, int sourceFormat, int width, int height,
    SVxImagePlanes* target, int targetFormat, int colorMatrix, int range);
