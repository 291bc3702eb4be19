#pragma once

#include "IVxImageFileReaderFactory.h"

// The still image reader factory over Qt's image reading, handed out with one reference.
// maxImageSize is the largest image side decoded whole, at most 8192 (a negative value counts as
// 8192): images whose decode size has a longer side are read only in the centre crop of the
// requested shape, at full resolution, or smaller when the image is above the pixel limit
// (VxImageReading.h). The frame's proxy scale tells which.
VxResult VxCreateCommonImageReaderFactory(int maxImageSize, IVxImageFileReaderFactory** out);
