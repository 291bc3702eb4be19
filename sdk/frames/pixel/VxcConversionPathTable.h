#pragma once

#include "VxPixelFormat.h"

// The pixel format pairs that VxcConvertImage converts, and the intermediate formats a conversion
// passes through: direct pairs have their own kernel, the others chain one or two of them. The
// table is fixed at build time, so any thread may read it.
struct SVxcConversionPath {
    int source;
    int target;
    // Formats the image is converted to, in order, before the target; VxPixelFormatNone ends the
    // list.
    int via[2];
};

// 0 for a direct pair, else 1 or 2.
int VxcIntermediateCount(const SVxcConversionPath& path);

// The path from source to target, or null when the pair is not convertible.
const SVxcConversionPath* VxcFindConversionPath(int source, int target);

bool VxcHasConversionPath(int source, int target);
