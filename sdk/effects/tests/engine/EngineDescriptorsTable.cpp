// What the engine family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

// Builds the expected descriptors of the engine effects as a fresh vector. None of these rows
// names another effect, but other tables name some of them: "segmentation background fill" lists
// "gpu_resizer", and "graph renderer" lists "gpu_compositor" and "gpu_transform2d". A change of
// name here therefore has to be made there too.
std::vector<SExpectedDescriptor> EngineDescriptors()
{
    // An empty last pair of braces means that no parameters are expected, as for both copiers and
    // "gpu_interlacing". Ids need not ascend or be positive: "gpu_resizer" has 400 after 600, and
    // "gpu_compositor" uses -100 and -200 for its two arrays.
    return {
        { "host_gpu_copier", 0xE1, 1, 2, 0, false, {}, {} },
        { "host_copier", 0xE0, 1, 1, 0, false, {}, {} },
        { "gpu_resizer", 0x1, 1, 1, 0, false, {},
            {
                floatParam(100, 1.0, -1000.0, 1000.0),
                floatParam(200, 0.0, -1.0, 1.0),
                floatParam(300, 1.0, 0.0, 1.0),
                floatParam(500, 1.0, 0.0, 1.0),
                booleanParam(600, 0),
                colorParam(400, 0.0, 0.0, 0.0, 0.0),
            } },
        { "gpu_transform2d", 0x3, 1, 1, 0, false, {},
            {
                floatParam(100, 1.0, -1000.0, 1000.0),
                floatParam(200, 1.0, -1000.0, 1000.0),
                floatParam(300, 0.0, -3600000.0, 3600000.0),
                floatParam(310, 0.0, -3600000.0, 3600000.0),
                floatParam(320, 0.0, -3600000.0, 3600000.0),
                floatParam(400, 0.0, -100000.0, 100000.0),
                floatParam(500, 0.0, -100000.0, 100000.0),
                floatParam(600, 0.0, -100000.0, 100000.0),
                floatParam(700, 0.0, -100000.0, 100000.0),
                floatParam(800, 1.0, 0.0, 1.0),
                menuParam(900, 0, 3),
                floatParam(1000, 0.0, -100.0, 100.0),
                floatParam(1100, 0.0, -100.0, 100.0),
                floatParam(1200, 1.0, -1000.0, 1000.0),
                floatParam(1300, 1.0, -1000.0, 1000.0),
                floatParam(1400, 0.0, -3600000.0, 3600000.0),
                floatParam(1500, 0.0, -100000.0, 100000.0),
                floatParam(1600, 0.0, -100000.0, 100000.0),
                colorParam(1700, 0.0, 0.0, 0.0, 0.0),
                floatParam(1800, -1.0, -1.0, 1.0),
                floatParam(1900, 1.0, -1.0, 1.0),
                floatParam(2000, 1.0, -1.0, 1.0),
                floatParam(2100, -1.0, -1.0, 1.0),
                booleanParam(2200, 0),
                booleanParam(2300, 0),
                booleanParam(2400, 0),
            } },
        { "gpu_compositor", 0x1, 1, 128, 0, false, {},
            {
                intArrayParam(-100),
                floatArrayParam(-200),
            } },
        { "gpu_interlacing", 0xE1, 2, 2, 0, false, {}, {} },
    };
}
