#pragma once

#include "CVxAlignedBuffer.h"
#include "SVxImagePlanes.h"
#include "VxcConvertImage.h"

// Scaling of host images, with a change of pixel format when asked: the image is converted before
// or after it is scaled, whichever lets it be scaled while it has fewer pixels.
//
// Formats scaled directly (plane by plane, bilinear): YUV420P, NV12, NV21, YUVA420P, GRAY8, ARGB,
// RGBA, BGRA, YUV420P10LE, YUV422P10LE and P010LE. Others are converted into one of them along the
// conversion table first.

// The scratch of one caller (a worker, a reader, a detection context), never used by two threads
// at once: the conversion scratch and two images between steps. Buffers grow in steps of 32 KiB
// and are kept between calls.
struct VxcScaleContext {
    VxcConvertContext conversion;
    CVxAlignedBuffer steps[2] = { { 64, 32768 }, { 64, 32768 } };
};

// Frees all four buffers; the context stays usable, and releasing again does nothing.
void VxcReleaseScaleContext(VxcScaleContext* context);

// One step of a plan: scale (keep the format, go to the target size) or convert to format (keep
// the size).
struct SVxcScalingStep {
    bool scale;
    int format;
};

struct SVxcScalingPlan {
    int count;
    SVxcScalingStep steps[3];
};

bool VxcIsDirectlyScalable(int format);

// The steps from source to target format, scaling in a directly scalable format; false when a
// conversion it needs has no path in the conversion table.
bool VxcPlanScaling(int sourceFormat, int targetFormat, bool shrinking, SVxcScalingPlan* plan);

// Equal sizes are a conversion (VxcConvertImage); equal, directly scalable formats are scaled at
// once; any other pair runs its plan, each step but the last writing into the context. The colour
// matrix and range are those of VxcConvertImage. False for a pair without a plan (reported), a
// failed step, or step memory that cannot be had; the target may then be partly written. The
// context may be null when no step image is needed.
bool VxcScaleImage(VxcScaleContext* context, const SVxImagePlanes* source, int sourceFormat, int sourceWidth,
    int sourceHeight, SVxImagePlanes* target, int targetFormat, int targetWidth, int targetHeight, int colorMatrix,
    int range);

// Scales every plane of a directly scalable format (VxcScalePlane); any other format is reported
// and gives false, and so do images the planes refuse.
bool VxcScaleImageDirect(const SVxImagePlanes* source, int format, int sourceWidth, int sourceHeight,
    SVxImagePlanes* target, int targetWidth, int targetHeight);
