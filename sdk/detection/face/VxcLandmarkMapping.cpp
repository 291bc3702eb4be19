#include "VxcLandmarkMapping.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

constexpr int kLandmarkMainPoints = 106;
constexpr int kLandmarkExtraPoints = 134;
constexpr float kLandmarkVisibleFrom = 0.8f;

// Appends first, first + step, ... up to and including last.
template <std::size_t Size> struct LandmarkTable {
    std::array<int, Size> values {};
    std::size_t size = 0;
    constexpr LandmarkTable& run(int first, int last)
    {
        const int step = last >= first ? 1 : -1;
        for (int value = first; value != last + step; value += step)
            values[size++] = value;
        return *this;
    }
    constexpr LandmarkTable& list(std::initializer_list<int> items)
    {
        for (int item : items)
            values[size++] = item;
        return *this;
    }
};

constexpr LandmarkTable<kLandmarkMainPoints> landmarkOrderTable()
{
    LandmarkTable<kLandmarkMainPoints> table;
    table.run(0, 37).list({ 42, 43, 44, 45, 46, 51, 52, 53, 54, 58, 59, 60, 61, 62, 66, 67, 69, 70, 71, 73, 75, 76, 78,
        79, 80, 82, 41, 40, 39, 38, 50, 49, 48, 47, 68, 72, 74, 77, 81, 83, 55, 65, 56, 64, 57, 63 });
    table.run(84, 105);
    return table;
}

constexpr LandmarkTable<kLandmarkMainPoints> landmarkMirror106Table()
{
    LandmarkTable<kLandmarkMainPoints> table;
    table.run(32, 0).run(42, 33).list(
        { 43, 44, 45, 46, 51, 50, 49, 48, 47, 61, 60, 59, 58, 63, 62, 55, 54, 53, 52, 57, 56 });
    table.run(71, 64).list({ 75, 76, 77, 72, 73, 74, 79, 78, 81, 80, 83, 82 });
    table.run(90, 84).run(95, 91).run(100, 96).list({ 103, 102, 101, 105, 104 });
    return table;
}

constexpr LandmarkTable<kLandmarkExtraPoints> landmarkMirror134Table()
{
    LandmarkTable<kLandmarkExtraPoints> table;
    table.run(22, 43).run(0, 21).run(57, 69).run(44, 56).run(86, 70).run(103, 87).run(118, 104).run(133, 119);
    return table;
}

constexpr auto kLandmarkOrder = landmarkOrderTable();
constexpr auto kLandmarkMirror106 = landmarkMirror106Table();
constexpr auto kLandmarkMirror134 = landmarkMirror134Table();
static_assert(kLandmarkOrder.size == kLandmarkMainPoints, "landmark order");
static_assert(kLandmarkMirror106.size == kLandmarkMainPoints, "106-point mirror");
static_assert(kLandmarkMirror134.size == kLandmarkExtraPoints, "134-point mirror");

// The points to map in the face layout, in reordered when they are the main ones; 0 for a count of
// neither kind.
int landmarkPointsInLayout(const float* values, int count, float* reordered, const float** points)
{
    if (count == kVxcMainLandmarkValues) {
        VxcReorderLandmarkPoints(values, count, reordered);
        *points = reordered;
        return kLandmarkMainPoints;
    }
    *points = values;
    return count == kVxcExtraLandmarkValues ? kLandmarkExtraPoints : 0;
}

void mapLandmarksUnitScaled(
    const float* points, int pointCount, int width, int height, float scale, float x0, float y0, SVxcPoint2f* out)
{
    for (int point = 0; point < pointCount; ++point)
        out[point] = { width * points[2 * point] * scale + x0, height * points[2 * point + 1] * scale + y0 };
}

} // namespace

const int* VxcLandmarkOrder()
{
    return kLandmarkOrder.values.data();
}
const int* VxcLandmarkMirror106()
{
    return kLandmarkMirror106.values.data();
}
const int* VxcLandmarkMirror134()
{
    return kLandmarkMirror134.values.data();
}

void VxcReorderLandmarkPoints(const float* points, int count, float* out)
{
    if (count != kVxcMainLandmarkValues)
        return;
    for (int point = 0; point < kLandmarkMainPoints; ++point) {
        out[2 * point] = points[2 * kLandmarkOrder.values[point]];
        out[2 * point + 1] = points[2 * kLandmarkOrder.values[point] + 1];
    }
}

void VxcReorderLandmarkValues(const float* values, int count, float* out)
{
    if (count != kLandmarkMainPoints)
        return;
    for (int point = 0; point < kLandmarkMainPoints; ++point)
        out[point] = values[kLandmarkOrder.values[point]];
}

void VxcMapLandmarksCentred(const float* values, int count, int width, int height, float scaleX, float scaleY, float x0,
    float y0, SVxcPoint2f* out)
{
    float reordered[kVxcMainLandmarkValues];
    const float* points = nullptr;
    const int pointCount = landmarkPointsInLayout(values, count, reordered, &points);
    for (int point = 0; point < pointCount; ++point)
        out[point] = { (points[2 * point] + 1.0f) * 0.5f * width * scaleX + x0,
            (points[2 * point + 1] + 1.0f) * 0.5f * height * scaleY + y0 };
}

void VxcMapLandmarksCentredMirror(const float* values, int count, int width, int height, float scale, float x0,
    float y0, bool mirrored, SVxcPoint2f* out)
{
    float reordered[kVxcMainLandmarkValues];
    const float* points = nullptr;
    const int pointCount = landmarkPointsInLayout(values, count, reordered, &points);
    const float spanX = static_cast<float>(width - 1);
    const float spanY = static_cast<float>(height - 1);
    const int* mirror
        = pointCount == kLandmarkMainPoints ? kLandmarkMirror106.values.data() : kLandmarkMirror134.values.data();
    for (int point = 0; point < pointCount; ++point) {
        const int source = mirrored ? mirror[point] : point;
        const float unitX = (points[2 * source] + 1.0f) * 0.5f * spanX;
        const float x = mirrored ? (spanX - unitX) * scale + x0 : unitX * scale + x0;
        out[point] = { x, (points[2 * source + 1] + 1.0f) * 0.5f * spanY * scale + y0 };
    }
}

void VxcMapLandmarksUnit(const float* points, int width, int height, float scale, float x0, float y0, SVxcPoint2f* out)
{
    float reordered[kVxcMainLandmarkValues];
    VxcReorderLandmarkPoints(points, kVxcMainLandmarkValues, reordered);
    mapLandmarksUnitScaled(reordered, kLandmarkMainPoints, width, height, scale, x0, y0, out);
}

void VxcMapLandmarksUnitPair(const float* points, const float* extraPoints, int width, int height, float scale,
    float x0, float y0, SVxcPoint2f* out, SVxcPoint2f* extraOut)
{
    VxcMapLandmarksUnit(points, width, height, scale, x0, y0, out);
    mapLandmarksUnitScaled(extraPoints, kLandmarkExtraPoints, width, height, scale, x0, y0, extraOut);
}

void VxcLandmarkVisibility(const float* pairs, std::vector<float>* scratch, std::vector<float>* out)
{
    scratch->resize(kLandmarkMainPoints);
    for (int point = 0; point < kLandmarkMainPoints; ++point)
        (*scratch)[static_cast<std::size_t>(point)] = pairs[2 * point + 1];
    out->assign(kLandmarkMainPoints, 0.0f);
    VxcReorderLandmarkValues(scratch->data(), kLandmarkMainPoints, out->data());
    for (float& value : *out)
        value = value >= kLandmarkVisibleFrom ? 1.0f : 0.0f;
}
