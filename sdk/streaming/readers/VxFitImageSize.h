#pragma once

#include "VxVideoSize.h"

// The size to decode an image at so that it still covers the requested box: the box is turned so
// that its longer side lies along the image's longer side, and the image is shrunk by the larger
// of the two side ratios, sides rounded to the nearest pixel. {-1, -1} when no shrinking is
// needed, or when a side of either size is 0 or below: the image is then read at its own size.
SVxVideoSize VxFitImageSize(const SVxVideoSize& requested, const SVxVideoSize& image);
