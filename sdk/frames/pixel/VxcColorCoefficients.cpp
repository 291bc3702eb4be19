#include "VxcColorCoefficients.h"

#include <algorithm>
#include <iterator>

namespace {

// The integers of each matrix and range: the constants (luma weights Kr, Kb of the matrix, chroma
// scaled so that 8-bit results stay inside 0..255 or 16..235/240) rounded to five decimals, then
// truncated from constant x 256 + 0.5 or constant x 8192 + 0.5 in single precision. They are
// written out because the BT.709 full-range set to RGB was held with fewer decimals (its V to R
// is 1.581, 12952 rather than the 12951 of the formula), and that is what images were made with.
struct SRgbToYuv {
    std::int16_t kr, kg, kb, ur, ug, ub, vr, vg, vb;
};
struct SYuvToRgb {
    std::int16_t ys, vr, ug, vg, ub;
};
struct SCoefficients {
    SRgbToYuv toYuv;
    SYuvToRgb toRgb;
};

// Indexed by [matrix][full range].
// clang-format off
constexpr SCoefficients kCoefficients[3][2] = {
    { // BT.709
        { { 47, 157, 16, 26, 87, 112, 112, 102, 10 }, { 9539, 14686, 1747, 4366, 17305 } },
        { { 54, 183, 18, 29, 98, 127, 127, 116, 12 }, { 8192, 12952, 1541, 3850, 15261 } },
    },
    { // BT.601
        { { 66, 129, 25, 38, 74, 112, 112, 94, 18 }, { 9539, 13075, 3209, 6660, 16525 } },
        { { 77, 150, 29, 43, 84, 127, 127, 107, 21 }, { 8192, 11530, 2830, 5873, 14573 } },
    },
    { // BT.2020
        { { 58, 149, 13, 31, 81, 112, 112, 103, 9 }, { 9539, 13752, 1535, 5328, 17545 } },
        { { 67, 174, 15, 36, 92, 127, 127, 117, 10 }, { 8192, 12127, 1353, 4699, 15473 } },
    },
};
// clang-format on

const SCoefficients& coefficientsOf(int colorMatrix, int range)
{
    const int matrix = colorMatrix == VxcColorMatrixBT709 ? 0 : colorMatrix == VxcColorMatrixBT2020 ? 2 : 1;
    return kCoefficients[matrix][range == VxcColorRangeFull ? 1 : 0];
}

std::uint8_t lumaOffsetOf(int range)
{
    return range == VxcColorRangeFull ? 0 : 16;
}

template <typename Lane, typename Value> void fill(Lane& lane, Value value)
{
    std::fill(std::begin(lane), std::end(lane), value);
}

} // namespace

void VxcRgbToYuvCoefficients(int colorMatrix, int range, VxcRgbToYuvCoefficientSet* set)
{
    if (!set)
        return;
    const SRgbToYuv& c = coefficientsOf(colorMatrix, range).toYuv;
    fill(set->lumaOffset, lumaOffsetOf(range));
    fill(set->chromaOffset, std::uint8_t(128));
    fill(set->kr, c.kr);
    fill(set->kg, c.kg);
    fill(set->kb, c.kb);
    fill(set->ur, c.ur);
    fill(set->ug, c.ug);
    fill(set->ub, c.ub);
    fill(set->vr, c.vr);
    fill(set->vg, c.vg);
    fill(set->vb, c.vb);
}

void VxcYuvToRgbCoefficients(int colorMatrix, int range, VxcYuvToRgbCoefficientSet* set)
{
    if (!set)
        return;
    const SYuvToRgb& c = coefficientsOf(colorMatrix, range).toRgb;
    fill(set->lumaOffset, std::int16_t(lumaOffsetOf(range)));
    fill(set->chromaOffset, std::int16_t(128));
    fill(set->ys, c.ys);
    fill(set->vr, c.vr);
    fill(set->ug, c.ug);
    fill(set->vg, c.vg);
    fill(set->ub, c.ub);
}
