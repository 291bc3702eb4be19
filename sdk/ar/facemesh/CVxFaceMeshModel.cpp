/*
 * Keeps each mesh point as four floats, position x and y followed by offset x and y, next to
 * per-point locks. Blending and resetting work on the offsets and leave the positions alone, so a
 * description can be mixed without moving the face. Point numbers the model does not hold read as
 * zero or unlocked and are ignored on writing. Positions for points 106 to 118 can be worked out
 * from other points.
 */
#include "CVxFaceMeshModel.h"

#include "VxFaceMeshLists_p.h"
#include "VxFaceMeshTopology_p.h"

#include <algorithm>

namespace {

std::vector<std::uint16_t> faceMeshEdges(const std::vector<std::uint16_t>& triangles)
{
    std::vector<std::uint16_t> edges;
    edges.reserve(triangles.size() * 2);
    // Edges shared by two triangles appear twice, and one or two leftover indices are ignored. The
    // triangle 0, 1, 2 gives 0 1, 1 2, 2 0.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint16_t a = triangles[t];
        const std::uint16_t b = triangles[t + 1];
        const std::uint16_t c = triangles[t + 2];
        edges.insert(edges.end(), { a, b, b, c, c, a });
    }
    return edges;
}

CVxVector3D faceMeshMidpoint(const CVxVector3D& a, const CVxVector3D& b)
{
    return { (a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f };
}

// From the eye point towards the brow point, factor times the pupils' distance.
CVxVector3D faceMeshBeyond(const CVxVector3D& from, const CVxVector3D& towards, float pupils, float factor)
{
    // Only the direction towards the brow counts, not its distance: with pupils 60 apart and
    // factor 0.45 the point lies 27 from the eye.
    const CVxVector3D direction = CVxVector3D { towards.x - from.x, towards.y - from.y, 0.0f }.normalized();
    return { from.x + direction.x * pupils * factor, from.y + direction.y * pupils * factor, 0.0f };
}

// One rule for a forehead point: start at eye, head for brow, go factor pupil distances.
struct SFaceMeshForeheadPoint {
    int eye;
    int brow;
    float factor;
};

// Points 109 to 113; 114 to 118 are their mirror images in reverse order.
constexpr SFaceMeshForeheadPoint kFaceMeshForehead[] = {
    { 52, 33, 0.45f },
    { 57, 34, 0.7f },
    { 73, 35, 0.8f },
    { 56, 36, 0.83f },
    { 55, 37, 0.84f },
};

} // namespace

// The edges and second triangles are made from m_triangles, which therefore has to be declared
// before them in the class.
CVxFaceMeshModel::CVxFaceMeshModel()
    : m_mirror(VxFaceMeshMirrorTable())
    , m_triangles(VxFaceMeshTriangles())
    , m_edges(faceMeshEdges(m_triangles))
    , m_secondTriangles(m_triangles)
{
}

// Positions and per-point locks stay as they are.
void CVxFaceMeshModel::reset()
{
    m_type = 0;
    m_globalSymmetric = true;
    m_globalLocked = false;
    for (int i = 0; i < SVxFaceMeshPointData::kPoints; ++i)
        setPointOffset(i, CVxPointF());
}

void CVxFaceMeshModel::addWeighted(const CVxFaceMeshModel* other, float weight)
{
    if (!other)
        return;
    // Models of different size blend over the points both have. An offset of 2 with 4 added at
    // weight 0.5 becomes 4.
    const int count = std::min(pointCount(), other->pointCount());
    for (int i = 0; i < count; ++i) {
        const CVxPointF mine = pointOffset(i);
        const CVxPointF theirs = other->pointOffset(i);
        setPointOffset(i, CVxPointF { theirs.x * weight + mine.x, theirs.y * weight + mine.y });
    }
}

const std::vector<std::uint16_t>& CVxFaceMeshModel::list(int which) const
{
    return VxFaceMeshList(which, m_triangles, m_edges, m_secondTriangles);
}

CVxVector3D CVxFaceMeshModel::pointPosition(int point) const
{
    if (!holds(point))
        return {};
    return { m_points.values[std::size_t(4 * point)], m_points.values[std::size_t(4 * point + 1)], 0.0f };
}

void CVxFaceMeshModel::setPointPosition(int point, const CVxVector3D& position)
{
    if (!holds(point))
        return;
    m_points.values[std::size_t(4 * point)] = position.x;
    m_points.values[std::size_t(4 * point + 1)] = position.y;
}

CVxPointF CVxFaceMeshModel::pointOffset(int point) const
{
    if (!holds(point))
        return {};
    return CVxPointF { m_points.values[std::size_t(4 * point + 2)], m_points.values[std::size_t(4 * point + 3)] };
}

void CVxFaceMeshModel::setPointOffset(int point, const CVxPointF& offset)
{
    if (!holds(point))
        return;
    m_points.values[std::size_t(4 * point + 2)] = offset.x;
    m_points.values[std::size_t(4 * point + 3)] = offset.y;
}

bool CVxFaceMeshModel::pointLocked(int point) const
{
    return holds(point) && m_points.locks[std::size_t(point)] != 0;
}

void CVxFaceMeshModel::setPointLocked(int point, bool locked)
{
    if (holds(point))
        m_points.locks[std::size_t(point)] = locked ? 1 : 0;
}

// An unweighted mean; DrawMesh passes it to the shader as the centre.
CVxVector3D CVxFaceMeshModel::centroid() const
{
    CVxVector3D sum;
    for (int i = 0; i < pointCount(); ++i) {
        sum.x += m_points.values[std::size_t(4 * i)];
        sum.y += m_points.values[std::size_t(4 * i + 1)];
    }
    const float count = float(pointCount());
    return { sum.x / count, sum.y / count, 0.0f };
}

// Computes without storing, from the current positions, so the points it draws on, the pupils 104
// and 105 among them, have to be placed first. A point outside 106 to 118 gives its stored
// position.
CVxVector3D CVxFaceMeshModel::derivedPointPosition(int point) const
{
    const auto at = [this](int i) { return pointPosition(i); };
    const auto mirrored = [this](int i) { return pointPosition(m_mirror[std::size_t(i)]); };
    const float pupils = (at(105) - at(104)).length();
    if (point == 106)
        return faceMeshMidpoint(at(82), at(5));
    if (point == 107)
        return faceMeshMidpoint(mirrored(82), mirrored(5));
    if (point == 108)
        return faceMeshMidpoint(at(38), at(37));
    if (point >= 109 && point <= 113) {
        const SFaceMeshForeheadPoint& p = kFaceMeshForehead[point - 109];
        return faceMeshBeyond(at(p.eye), at(p.brow), pupils, p.factor);
    }
    if (point >= 114 && point <= 118) {
        // Counts backwards so that 118 mirrors 109 and 114 mirrors 113: 118 - 114 is entry 4.
        const SFaceMeshForeheadPoint& p = kFaceMeshForehead[118 - point];
        return faceMeshBeyond(mirrored(p.eye), mirrored(p.brow), pupils, p.factor);
    }
    return pointPosition(point);
}
