// What the detail family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

// Builds the list of expected descriptors for the detail effects, one braced row per effect with
// its name, its numbers, the other effects it names and its parameters. The vector is made anew on
// each call.
std::vector<SExpectedDescriptor> DetailDescriptors()
{
    // The ids in the "edge" row are those CVxEdgeTest passes to its setters, and the two effects
    // it names are the ones those tests run by hand.
    return {
        { "sharpen", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 5.1, 0.0, 10.0),
                floatParam(200, 1.0, 0.0, 5.0),
            } },
        { "highpass", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 5.0, 0.0, 20.0),
                floatParam(200, 0.15, 0.0, 1.0),
            } },
        { "definition", 0xE3, 1, 1, 0, false, { "bilateral filter" },
            {
                floatParam(100, 0.5, 0.0, 1.0),
                floatParam(110, 0.5, 0.0, 1.0),
            } },
        { "edge", 0xE3, 1, 1, 0, false, { "bilateral filter", "gaussian blur" },
            {
                stringParam(100, 0, ""),
                floatParam(200, 0.5, 0.0, 1.0),
                floatParam(300, 0.0, 0.0, 1.0),
                floatParam(400, 1.0, 0.0, 10.0),
                colorParam(500, 1.0, 1.0, 1.0, 1.0),
                booleanParam(600, 0),
                floatParam(700, 0.5, 0.0, 1.0),
                booleanParam(800, 0),
                booleanParam(900, 0),
            } },
        { "xy derivative", 0xC1, 1, 1, 0, false, {}, {} },
    };
}
