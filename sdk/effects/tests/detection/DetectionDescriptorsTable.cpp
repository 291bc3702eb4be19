// What the detection family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

// Builds the expected descriptors of the detection effects as a fresh vector, each row holding an
// effect's name, numbers, named effects and parameters.
std::vector<SExpectedDescriptor> DetectionDescriptors()
{
    // Rows refer to each other by name: "segmentation background fill" names "segmentation", which
    // in turn names "seg mask smoothing", so a renamed effect must change in each place.
    // Parameters are not sorted by id, as 400 comes before 100 in the fill's row.
    return {
        { "segmentation", 0xE7, 1, 1, 0, true, { "tangent field", "gaussian blur", "seg mask smoothing" },
            {
                menuParam(100, 0, 3),
                booleanParam(200, 0),
                booleanParam(300, 0),
                intParam(400, 0, 0, 60),
            } },
        { "segmentation background fill", 0xE7, 1, 1, 0, true, { "gpu_resizer", "segmentation", "blend with mask" },
            {
                menuParam(400, 0, 3),
                stringParam(100, 2, ""),
                intParam(200, 0, 0, 1),
                colorParam(300, 0.0, 0.0, 0.0, 0.0),
                intParam(500, 0, 0, 60),
            } },
        { "seg mask smoothing", 0xE7, 1, 1, 0, true, {},
            {
                booleanParam(100, 1),
                intParam(200, 2, 0, 2),
            } },
        { "human mask", 0xC3, 1, 1, 0, false, { "shape mask" },
            {
                menuParam(100, 0, 12),
                objectParam(200),
                floatParam(300, 45.0, 0.0, 360.0),
                floatParam(400, 1.0, 0.0, 1.0),
            } },
    };
}
