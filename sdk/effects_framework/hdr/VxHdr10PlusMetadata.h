#pragma once

#include "CVxByteArray.h"
#include "SVxHdr10PlusPlanes.h"

extern "C" {
#include <libavutil/hdr_dynamic_metadata.h>
}

class CVxHdr10PlusSceneDetector;

// HDR10+ dynamic metadata of one exported frame, from its 10-bit BT.2020 PQ picture (pixel formats
// YUV420P10LE and P010LE only; width and height even, as 4:2:0 chroma needs, or odd with the last
// chroma row and column shared). Runs on the file writer's thread with the writer's objects.

// Brightest value of each colour, the distribution of the brightest colour and, on a scene change
// seen by the detector (may be null), the knee point and Bezier anchors for tone mapping. Other
// fields of out are left as they are. histogram is the writer's reused bin buffer.
bool VxComputeHdr10PlusMetadata(const SVxHdr10PlusPlanes* planes, int width, int height, int pixelFormat,
    CVxHdr10PlusSceneDetector* detector, AVDynamicHDRPlus* out, bool* newScene, CVxByteArray* histogram);

// The maxima of R, G and B, the nine percentiles of the brightest colour (1, 5, 10, 25, 50, 75, 90,
// 95 and 99.98 percent) and the knee of its distribution, all on the PQ scale where 1 is
// 10000 cd/m2. knee is left alone when no knee is found. bins must hold 1024 bins of 8 bytes.
bool VxComputeMaxRgbStatistics(const SVxHdr10PlusPlanes& planes, int width, int height, int pixelFormat,
    float maxima[3], float percentiles[9], float knee[2], std::uint8_t* bins, int binBytes);

// The default mastering display luminance: maximum, minimum and a third value, in cd/m2.
struct SVxMasteringLuminance {
    float maximum;
    float minimum;
    float third;
};

// {1000, 0.001, 1000}.
void VxInitMasteringLuminance(SVxMasteringLuminance* out);
