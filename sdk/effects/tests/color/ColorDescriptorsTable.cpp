// What the color family's descriptors declare, row by row.
#include "SExpectedDescriptor.h"

namespace {

// Four tone groups of the same twelve members, then the boolean 6000.
std::vector<SExpectedParam> basicCCParams()
{
    const double members[12][3] = { { 1, 0, 10 }, { 1, 0, 10 }, { 0, 0, 360 }, { 0, 0, 10 }, { 1, 0, 10 }, { 1, 0, 10 },
        { 1, 0, 10 }, { 1, 0, 10 }, { 0, -10, 10 }, { 0, -10, 10 }, { 0, -10, 10 }, { 0, -10, 10 } };
    std::vector<SExpectedParam> params;
    for (std::int32_t first : { 100, 1300, 2700, 3900 }) {
        for (std::int32_t member = 0; member < 12; ++member) {
            // The shadows group skips 2000 and 2100.
            const std::int32_t id = first + 100 * member + (first == 1300 && member >= 7 ? 200 : 0);
            params.push_back(floatParam(id, members[member][0], members[member][1], members[member][2]));
        }
    }
    params.push_back(booleanParam(6000, 0));
    return params;
}

} // namespace

std::vector<SExpectedDescriptor> ColorDescriptors()
{
    return {
        { "basic cc", 0xE3, 1, 1, 0, false, {}, basicCCParams() },
        { "basicimageadjust", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 0.0, -1.0, 1.0),
                floatParam(200, 0.0, -1.0, 1.0),
                floatParam(300, 0.0, -1.0, 1.0),
                floatParam(400, 0.0, -1.0, 1.0),
                floatParam(500, 0.0, -1.0, 1.0),
                floatParam(600, 0.0, -10.0, 10.0),
                floatParam(700, 0.0, -1.0, 1.0),
                floatParam(800, 0.0, -1.0, 1.0),
                booleanParam(900, 0),
            } },
        { "lut", 0xC3, 1, 1, 0, false, {},
            {
                stringParam(100, 2, ""),
                floatParam(200, 1.0, 0.0, 4.0),
            } },
        { "vignette", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 0.0, 0.0, 1.0),
                colorParam(110, 0.0, 0.0, 0.0, 1.0),
                floatParam(120, 0.0, 0.0, 1.0),
                floatParam(130, 1.0, 0.0, 1.0),
            } },
        { "fill color", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(400, 0.0, 0.0, 1.0),
                floatParam(600, 0.0, 0.0, 1.0),
                floatParam(500, 0.0, 0.0, 1.0),
                floatParam(700, 0.0, 0.0, 1.0),
                colorParam(100, 0.0, 0.0, 0.0, 0.0),
                booleanParam(200, 0),
                booleanParam(300, 0),
                booleanParam(800, 0),
            } },
        { "color offset", 0xE3, 1, 1, 0, false, {},
            {
                colorParam(100, 0.0, 0.0, 0.0, 0.0),
                menuParam(200, 0, 2),
            } },
        { "tint", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 0.0, -1.0, 1.0),
                floatParam(200, 0.0, -1.0, 1.0),
            } },
        { "portrait shadow fill", 0xE3, 1, 1, 0, false, { "segmentation", "midtones" },
            {
                colorParam(500, 1.0, 1.0, 1.0, 0.0),
                floatParam(100, 0.0, 0.0, 1.0),
                floatParam(200, 0.0, 0.0, 1.0),
                floatParam(300, 0.0, 0.0, 1.0),
                stringParam(400, 0, ""),
                floatParam(600, 0.0, -1.0, 1.0),
                floatParam(700, 0.0, -1.0, 1.0),
                floatParam(800, 1.0, 0.0, 1.0),
            } },
        { "hdr", 0xE3, 1, 1, 0, false, {},
            {
                objectParam(400),
                objectParam(300),
                stringParam(100, 0, ""),
                floatParam(200, 1000.0, 0.0, 10000.0),
            } },
        { "midtones", 0xE3, 1, 1, 0, false, {},
            {
                floatParam(100, 0.0, 0.0, 1.0),
                floatParam(200, 0.0, 0.0, 1.0),
                floatParam(300, 0.0, 0.0, 1.0),
                booleanParam(400, 0),
            } },
        { "skin color", 0xE7, 1, 1, 0, true, { "lut" },
            {
                menuParam(500, 0, 8),
                intParam(200, 0, 0, 9),
                floatParam(300, 1.0, 0.0, 1.0),
                booleanParam(600, 1),
                objectParam(100),
                booleanParam(400, 0),
            } },
        { "color remap", 0xE3, 1, 1, 0, false, {},
            {
                stringParam(100, 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)"),
                stringParam(200, 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)"),
                stringParam(300, 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)"),
                stringParam(400, 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)"),
                floatParam(500, 0.0, 0.0, 1.0),
                floatParam(600, 1.0, 0.0, 1.0),
                floatParam(700, 0.0, 0.0, 1.0),
                floatParam(800, 1.0, 0.0, 1.0),
                floatParam(900, 0.0, 0.0, 1.0),
                floatParam(1000, 1.0, 0.0, 1.0),
                floatParam(1100, 0.0, 0.0, 1.0),
                floatParam(1200, 1.0, 0.0, 1.0),
                floatParam(1300, 0.0, 0.0, 1.0),
                floatParam(1400, 1.0, 0.0, 1.0),
                floatParam(1500, 0.0, 0.0, 1.0),
                floatParam(1600, 1.0, 0.0, 1.0),
                floatParam(1700, 0.0, 0.0, 1.0),
                floatParam(1800, 1.0, 0.0, 1.0),
                floatParam(1900, 0.0, 0.0, 1.0),
                floatParam(2000, 1.0, 0.0, 1.0),
                floatParam(2100, 1.0, 0.0, 10.0),
            } },
    };
}
