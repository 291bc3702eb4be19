// What the detection family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

std::vector<SExpectedDescriptor> DetectionDescriptors()
{
    return {
        { "human mask", 0xC3, 1, 1, 0, false, { "shape mask" },
            {
                menuParam(100, 0, 12),
                objectParam(200),
                floatParam(300, 45.0, 0.0, 360.0),
                floatParam(400, 1.0, 0.0, 1.0),
            } },
    };
}
