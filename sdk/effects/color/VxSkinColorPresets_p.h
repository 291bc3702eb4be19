#pragma once

#include <array>

// What "skin color" does to a face whose skin resembles a reference tone: run "lut" with one of its
// tables, or draw its own adjustment in one of its styles, at a strength.
struct SVxSkinAction {
    bool useTable = false;
    int tableIndex = 0;
    double strength = 0;
    int style = 0;
};

// The values of one adjustment style, as the adjustment pass takes them.
struct SVxSkinAdjustStyle {
    std::array<float, 3> rgbGamma {};
    float enhanceFactor = 0;
    float iwRGB = 0;
    float stepLB = 0;
    float stepUB = 0;
    float ifSmooth = 0;
    float blackLight = 0;
};

// The action of the district's reference tone nearest the measured skin colour (red, green, blue on
// 0 ... 1), compared in Rec. 709 limited-range YCbCr with weights per component; on equal distances
// the earlier tone wins. Districts outside 0 ... 7 take district 0.
SVxSkinAction VxNearestSkinAction(int district, const std::array<float, 3>& skin);

// The style's values; styles other than 1 ... 5 are all zero.
SVxSkinAdjustStyle VxSkinAdjustStyleOf(int style);

// The built-in table of a table index (":/skincolor/..."), or null for an index without one.
const char* VxSkinTablePath(int tableIndex);
