/*
 * Describes the sixteen face regions of the mask as data: polygons over landmark indexes, polygons
 * over 3D vertices with offsets, and ellipses. Small helpers build index runs and parts,
 * buildRegionTable assembles the rows once, and VxFindHumanMaskRegion hands out pointers into
 * them. Indexes follow the numbering of the part's own landmark set, 0 or 1, so they cannot be
 * carried from one set to the other. Offsets and half axes are fractions of the face's scale,
 * which is multiplied in when a region is turned into shapes.
 */
#include "VxHumanMaskRegions.h"

#include <array>

namespace {

using Offsets = std::vector<SVxHumanMaskOffsetPoint>;

std::vector<std::int32_t> regionRun(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> run;
    // Both ends are included and the direction follows their order: (0, 3) gives 0, 1, 2, 3, (131,
    // 130) gives 131, 130, and equal ends give one index.
    for (std::int32_t i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        run.push_back(i);
    return run;
}

std::vector<std::int32_t> regionRuns(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    std::vector<std::int32_t> runs = regionRun(a, b);
    const std::vector<std::int32_t> second = regionRun(c, d);
    // The order makes the outline: (0, 10, 21, 11) goes out along 0 to 10 and returns from 21 down
    // to 11. Two rising runs would make the polygon cross itself.
    runs.insert(runs.end(), second.begin(), second.end());
    return runs;
}

SVxHumanMaskRegionPart landmarkPart(std::int32_t set, std::vector<std::int32_t> landmarks)
{
    SVxHumanMaskRegionPart part;
    part.kind = VxHumanMaskLandmarkPolygon;
    part.landmarkSet = set;
    part.landmarks = std::move(landmarks);
    return part;
}

SVxHumanMaskRegionPart offsetPart(std::int32_t set, Offsets points)
{
    SVxHumanMaskRegionPart part;
    part.kind = VxHumanMaskOffsetPolygon;
    part.landmarkSet = set;
    part.offsetPoints = std::move(points);
    return part;
}

// The vertices of the run, each moved by the same offset.
Offsets offsetRun(std::int32_t from, std::int32_t to, float dx, float dy)
{
    Offsets points;
    for (std::int32_t vertex : regionRun(from, to))
        points.push_back({ vertex, dx, dy, 0 });
    return points;
}

Offsets joined(std::initializer_list<Offsets> lists)
{
    Offsets all;
    for (const Offsets& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

SVxHumanMaskRegionPart ellipsePart(float dx, float angle)
{
    SVxHumanMaskRegionPart part;
    part.kind = VxHumanMaskEllipse;
    part.landmarkSet = 0;
    // Vertex 49 moved by fractions of the face's scale: at scale 10 and dx -0.32 the centre shifts
    // by -3.2 and 0.5, with half axes 3.6 and 1.8. Regions 11 and 12 mirror each other through the
    // signs of dx and angle.
    part.centre = { 49, dx, 0.05f, 0 };
    part.halfAxisA = 0.36f;
    part.halfAxisB = 0.18f;
    part.angleDegrees = angle;
    return part;
}

std::array<SVxHumanMaskRegion, 16> buildRegionTable()
{
    // Listed in the order around the eye, which is not numeric: 72 and 73 belong between the
    // neighbours they have here.
    const std::vector<std::int32_t> leftEye0 { 52, 53, 72, 54, 55, 56, 73, 57 };
    const std::vector<std::int32_t> rightEye0 { 58, 59, 75, 60, 61, 62, 76, 63 };
    // A row gives the id, the horizontal and vertical scale, and the parts in order of preference;
    // only the first part whose set has faces is drawn. Regions 0 to 3 prefer set 0, regions 4 to
    // 7, 14 and 15 prefer set 1, and regions 8 to 13 have set 0 alone, so they stay empty without
    // it. A row's position must equal its id, because lookup goes by position while region 7 is
    // later recognised by id.
    return { {
        { 0, 0.95f, 0.95f,
            { offsetPart(0,
                  { { 33, -0.1f, 0, 0 }, { 34, -0.1f, 0.05f, 0 }, { 35, 0, 0.05f, 0 }, { 36, 0, 0.05f, 0 },
                      { 37, 0.05f, 0.05f, 0 }, { 67, 0.05f, -0.05f, 0 } }),
                landmarkPart(1, { 44, 45, 46, 47, 48, 49, 50, 56 }) } },
        { 1, 0.95f, 0.95f,
            { offsetPart(0,
                  { { 38, -0.05f, 0.05f, 0 }, { 39, 0, 0.05f, 0 }, { 40, 0, 0.05f, 0 }, { 41, 0.1f, 0.05f, 0 },
                      { 42, 0.1f, 0, 0 }, { 68, -0.05f, -0.05f, 0 } }),
                landmarkPart(1, { 63, 62, 61, 60, 59, 58, 57, 69 }) } },
        { 2, 1.5f, 1.8f, { landmarkPart(0, leftEye0), landmarkPart(1, regionRuns(0, 10, 21, 11)) } },
        { 3, 1.5f, 1.8f, { landmarkPart(0, rightEye0), landmarkPart(1, regionRuns(22, 32, 43, 33)) } },
        { 4, 1.0f, 1.0f, { landmarkPart(1, regionRuns(0, 8, 20, 11)), landmarkPart(0, leftEye0) } },
        { 5, 1.0f, 1.0f, { landmarkPart(1, regionRuns(22, 30, 42, 33)), landmarkPart(0, rightEye0) } },
        { 6, 1.1f, 1.1f,
            { landmarkPart(1, regionRuns(70, 86, 133, 119)),
                offsetPart(0,
                    { { 84, -0.05f, 0, 0 }, { 85, -0.05f, 0.05f, 0 }, { 86, -0.02f, 0.05f, 0 }, { 87, 0, 0.05f, 0 },
                        { 88, 0.02f, 0.05f, 0 }, { 89, 0.05f, 0.05f, 0 }, { 90, 0.05f, 0, 0 }, { 91, 0.05f, -0.05f, 0 },
                        { 92, 0.02f, -0.05f, 0 }, { 93, 0, -0.05f, 0 }, { 94, -0.02f, -0.05f, 0 },
                        { 95, -0.05f, -0.05f, 0 }, { 96, -0.05f, -0.05f, 0 } }) } },
        { 7, 1.0f, 1.0f, { landmarkPart(1, regionRuns(87, 103, 118, 104)), landmarkPart(0, regionRun(96, 103)) } },
        { 8, 0.98f, 1.4f, { landmarkPart(0, regionRun(0, 32)) } },
        { 9, 1.0f, 1.0f,
            { offsetPart(0,
                { { 52, -0.05f, -0.17f, 0 }, { 55, 0, -0.17f, 0 }, { 55, 0, -0.29f, 0 }, { 56, 0, -0.34f, 0 },
                    { 57, 0, -0.34f, 0 }, { 52, -0.05f, -0.27f, 0 } }) } },
        { 10, 1.0f, 1.0f,
            { offsetPart(0,
                { { 61, 0.05f, -0.17f, 0 }, { 58, 0, -0.17f, 0 }, { 58, 0, -0.27f, 0 }, { 63, 0, -0.34f, 0 },
                    { 62, 0, -0.34f, 0 }, { 61, 0.05f, -0.27f, 0 } }) } },
        { 11, 1.0f, 1.0f, { ellipsePart(-0.32f, 60) } },
        { 12, 1.0f, 1.0f, { ellipsePart(0.32f, -60) } },
        { 13, 1.3f, 1.3f, { landmarkPart(0, { 43, 78, 80, 82, 47, 48, 49, 50, 51, 83, 81, 79 }) } },
        { 14, 1.1f, 1.1f,
            { offsetPart(1,
                  joined({ offsetRun(72, 77, 0.05f, -0.05f), offsetRun(78, 79, 0, -0.05f),
                      offsetRun(80, 83, -0.05f, -0.05f), offsetRun(131, 130, -0.05f, 0.05f),
                      offsetRun(129, 127, -0.02f, 0.05f), offsetRun(126, 126, 0, 0.05f),
                      offsetRun(125, 124, 0.02f, 0.05f), offsetRun(123, 122, 0.05f, 0.05f) })),
                offsetPart(0,
                    { { 85, 0.05f, -0.05f, 0 }, { 86, 0.02f, -0.05f, 0 }, { 87, 0, -0.05f, 0 },
                        { 88, -0.02f, -0.05f, 0 }, { 89, -0.05f, -0.05f, 0 }, { 91, -0.05f, 0.05f, 0 },
                        { 92, -0.02f, 0.05f, 0 }, { 93, 0, 0.05f, 0 }, { 94, 0.02f, 0.05f, 0 },
                        { 95, 0.05f, 0.05f, 0 } }) } },
        { 15, 1.1f, 1.1f,
            { offsetPart(1,
                  joined({ offsetRun(89, 92, 0, 0.01f), offsetRun(93, 94, 0, 0.015f), offsetRun(95, 96, 0, 0.02f),
                      offsetRun(97, 98, 0, 0.015f), offsetRun(99, 100, 0, 0.01f), offsetRun(116, 107, 0, -0.02f) })),
                offsetPart(0,
                    { { 97, 0, 0.01f, 0 }, { 98, 0, 0.02f, 0 }, { 99, 0, 0.01f, 0 }, { 101, 0, -0.01f, 0 },
                        { 102, 0, -0.02f, 0 }, { 103, 0, -0.01f, 0 } }) } },
    } };
}

} // namespace

const SVxHumanMaskRegion* VxFindHumanMaskRegion(std::int32_t id)
{
    static const std::array<SVxHumanMaskRegion, 16> table = buildRegionTable();
    if (id < 0 || id >= std::int32_t(table.size()))
        return nullptr;
    // The table lives until the program ends, so callers may keep the pointer.
    return &table[std::size_t(id)];
}
