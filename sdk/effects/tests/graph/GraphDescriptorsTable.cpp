// What the graph family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

// Builds the expected descriptors of the graph effects as a fresh vector: "graph renderer", which
// names twenty other effects, and "particle", which names none.
std::vector<SExpectedDescriptor> GraphDescriptors()
{
    // Some of the names have their own rows in other tables, such as "segmentation" and
    // "gpu_compositor", and the spelling must agree between them.
    return {
        { "graph renderer", 0xF, 1, 128, 400, true,
            { "storyboard", "storyboard3d", "page curl", "luminance transition", "blend with mask", "segmentation",
                "gpu_compositor", "set alpha", "gaussian blur", "set solid alpha", "box blur", "gpu_transform2d",
                "corner pin", "outer glow", "basic cc", "lut", "pixel motion blur", "mask compositor", "motion tile",
                "plugin video fx" },
            {
                stringParam(100, 2, ""),
                stringParam(200, 0, ""),
                stringParam(300, 2, ""),
                floatParam(400, 0.0, 0.0, 1.0),
                booleanParam(500, 0),
            } },
        { "particle", 0x7, 1, 1, 0, true, {},
            {
                stringParam(100, 2, ""),
                stringParam(110, 1, ""),
                stringParam(120, 2, ""),
                floatParam(130, 0.0, 0.0, 2.0),
            } },
    };
}
