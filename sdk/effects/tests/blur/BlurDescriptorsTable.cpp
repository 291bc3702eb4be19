// What the blur family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

// Returns by value a fixed list of expected descriptors, one entry per blur effect, for comparison
// with what the effects really declare. An entry holds the effect's name, a flag word, further
// fixed values, the names of other effects and the parameter list. The name list is filled for
// three entries only: "denoise", "car motion blur" and "pixel motion blur". The parameter numbers
// are the ones the effect tests pass to the settings, so a changed number or default here has to
// agree with both the effect and those tests.
std::vector<SExpectedDescriptor> BlurDescriptors()
{
    // Within an entry the parameters stand in rising order of their numbers, and the numbers may
    // have gaps: "box blur" goes from 100 straight to 300, the number its test sets the
    // orientation with. In the float and int rows the value after the number lies within the two
    // that follow it, ends included, as in 64 of 0 to 64 for "fast blur". The long "pixel motion
    // blur" entry holds the same run of seven floats twice, at 500 to 1100 and again at 1300 to
    // 1900, with 1200 between them; a change to one run probably concerns the other.
    return {
        { "surface blur", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 0.1, 0.0, 1.0),
                floatParam(200, 1.0, 0.0, 20.0),
            } },
        { "box blur", 0x1E3, 1, 1, 0, false, {},
            {
                floatParam(100, 5.0, 0.0, 1000.0),
                menuParam(300, 0, 3),
            } },
        { "fast blur", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 64.0, 0.0, 64.0),
            } },
        { "gaussian blur", 0x1E3, 1, 1, 0, false, {},
            {
                floatParam(100, 5.0, 0.0, 1000.0),
            } },
        { "dir blur", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 15.0, 0.0, 1000.0),
                floatParam(200, 0.0, -3600000.0, 3600000.0),
                booleanParam(300, 0),
            } },
        { "zoom blur", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 50.0, 0.0, 1000.0),
                floatParam(200, 0.0, -1.0, 1.0),
                floatParam(300, 0.0, -1.0, 1.0),
                booleanParam(400, 0),
            } },
        { "spiral blur", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 0.0, -10000.0, 10000.0),
                floatParam(200, 0.0, -10000.0, 10000.0),
                floatParam(300, 2000.0, 0.0, 10000.0),
                floatParam(400, 10.0, -3600000.0, 3600000.0),
                floatParam(500, 0.0, -3600000.0, 3600000.0),
                booleanParam(600, 1),
                booleanParam(700, 0),
                menuParam(800, 0, 2),
            } },
        { "particle blur", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 50.0, 0.0, 100.0),
                floatParam(200, 45.0, 0.0, 360.0),
            } },
        { "bilateral filter", 0x1C3, 1, 1, 0, false, {},
            {
                floatParam(100, 0.8, 0.0, 1.0),
                floatParam(200, 4.5, 0.0, 10.0),
                intParam(300, 5, 3, 10),
            } },
        { "denoise", 0xE3, 1, 1, 0, false, { "bilateral filter" },
            {
                floatParam(100, 0.8, 0.0, 1.0),
            } },
        { "car motion blur", 0xE7, 1, 1, 0, true, { "gaussian blur", "inflation", "blend with mask", "zoom blur" },
            {
                floatParam(100, 40.0, 0.0, 1000.0),
                floatParam(200, 0.0, -1.0, 1.0),
                floatParam(300, 0.0, -1.0, 1.0),
            } },
        { "pixel motion blur", 0x3, 1, 1, 0, false, { "gpu_transform2d" },
            {
                floatParam(100, 25.0, 1.0, 999.0),
                floatParam(200, 360.0, 0.0, 720.0),
                floatParam(300, 0.0, -360.0, 360.0),
                booleanParam(400, 0),
                floatParam(500, 0.0, -100000.0, 100000.0),
                floatParam(600, 0.0, -100000.0, 100000.0),
                floatParam(700, 0.0, -100000.0, 100000.0),
                floatParam(800, 0.0, -100000.0, 100000.0),
                floatParam(900, 1.0, -1000.0, 1000.0),
                floatParam(1000, 1.0, -1000.0, 1000.0),
                floatParam(1100, 0.0, -3600000.0, 3600000.0),
                floatParam(1200, 1.0, 0.0, 1.0),
                floatParam(1300, 0.0, -100000.0, 100000.0),
                floatParam(1400, 0.0, -100000.0, 100000.0),
                floatParam(1500, 0.0, -100000.0, 100000.0),
                floatParam(1600, 0.0, -100000.0, 100000.0),
                floatParam(1700, 1.0, -1000.0, 1000.0),
                floatParam(1800, 1.0, -1000.0, 1000.0),
                floatParam(1900, 0.0, -3600000.0, 3600000.0),
            } },
    };
}
