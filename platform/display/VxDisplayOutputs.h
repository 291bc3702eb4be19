#pragma once

#include <vector>

// The outputs of the system's first graphics adapter, as the display check reads them. On Windows
// this is DXGI's adapter and output list; Linux has no such query, so the list is never available.

enum EVxDisplayColorSpace {
    // Anything but the one below, SDR included.
    VxDisplayColorSpaceOther = 0,
    // Full-range RGB, PQ transfer, BT.2020 primaries.
    VxDisplayColorSpacePq2020 = 1,
};

struct SVxDisplayOutput {
    // False when the output's description could not be read.
    bool described = false;
    // False when the extended description with the colour space could not be read.
    bool colorSpaceKnown = false;
    EVxDisplayColorSpace colorSpace = VxDisplayColorSpaceOther;
};

// The outputs in the order the system lists them; false when the adapter cannot be had.
bool VxFirstAdapterOutputs(std::vector<SVxDisplayOutput>* out);
