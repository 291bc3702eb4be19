// What the transition family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

// Builds the expected rows by position, so a value put in the wrong place can still compile. Where
// the fifth value of a row is not 0, it is the id of a float parameter in the same row that starts
// at 0 and runs to 1: 1300 for the page curl, 100 for the video fade, 400 for the storyboard wipe.
std::vector<SExpectedDescriptor> TransitionDescriptors()
{
    // In a float parameter the id comes first, then a value that lies within the two bounds after
    // it, as 70 does in 0 to 360. Ids need not rise along a list: the page curl begins with 1400,
    // 1300, 300.
    return {
        { "page curl", 0xE3, 1, 2, 1300, false, {},
            {
                floatParam(1400, 0.0, 0.0, 1.0),
                floatParam(1300, 0.0, 0.0, 1.0),
                floatParam(300, 70.0, 0.0, 360.0),
                floatParam(400, 0.5, 0.01, 1.0),
                menuParam(100, 0, 2),
                floatParam(500, 1.0, 0.0, 1.0),
                floatParam(600, 1.0, 0.0, 1.0),
                floatParam(700, 1.0, 0.0, 1.0),
                floatParam(800, 0.4, 0.0, 10.0),
                floatParam(900, 0.0, 0.0, 360.0),
                floatParam(1000, 0.0, 0.0, 360.0),
                floatParam(1100, 0.0, 0.0, 360.0),
                booleanParam(1200, 1),
            } },
        { "video fade", 0x43, 2, 2, 100, false, {},
            {
                floatParam(100, 0.0, 0.0, 1.0),
                booleanParam(200, 0),
            } },
        { "scale wipe", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(400, 0.0, -360.0, 360.0),
                floatParam(100, 0.0, -100.0, 100.0),
                floatParam(200, 0.0, -10000.0, 10000.0),
                floatParam(300, 0.0, -10000.0, 10000.0),
                menuParam(500, 1, 2),
            } },
        { "luminance transition", 0xE3, 2, 2, 100, false, { "gaussian blur" },
            {
                floatParam(100, 0.0, 0.0, 1.0),
                floatParam(200, 0.2, 0.0, 1.0),
                floatParam(300, 0.0, 0.0, 100.0),
                booleanParam(400, 0),
            } },
        { "storyboard wipe", 0xE7, 2, 2, 400, true, { "storyboard" },
            {
                stringParam(100, 2, ""),
                stringParam(700, 1, ""),
                stringParam(800, 2, ""),
                stringParam(200, 2, ""),
                menuParam(300, 0, 3),
                floatParam(400, 0.0, 0.0, 1.0),
                booleanParam(500, 1),
                booleanParam(600, 0),
            } },
    };
}
