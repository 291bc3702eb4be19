#pragma once

#include "SVxImagePlanes.h"

// Keeps the small bright spots of an RGBA mask (format 11; any other format does nothing).
// A pixel of the source is bright when its red byte lies in [low, high]; bright pixels joined
// through their left, upper or upper-left neighbour form a component, and the target marks the
// pixels of components of minSize to maxSize pixels with four 0xFF bytes, all others with zeros.
// The border rows and columns of the source are never bright. Both images are addressed with the
// source's line size, which must hold a row of pixels; the target must not overlap the source.
void VxFilterMaskComponents(const SVxImagePlanes* source, SVxImagePlanes* target, int format, int width, int height,
    int low, int high, int minSize, int maxSize);
