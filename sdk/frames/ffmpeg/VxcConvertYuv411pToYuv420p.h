#pragma once

#include "SVxImagePlanes.h"

// YUV411P (FFmpeg's 4:1:1, chroma a quarter wide and full height, as DV gives it) to YUV420P of the
// same size: luma copied; chroma rows 2k and 2k + 1 averaged into row k, each sample written twice
// across; the last row of an odd height copied without averaging. The target's chroma rows must
// hold 2 x ((width + 3) / 4) samples, which a YUV420P layout with line alignment 4 does.
void VxcConvertYuv411pToYuv420p(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height);
