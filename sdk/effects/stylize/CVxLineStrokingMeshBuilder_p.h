#pragma once

#include "CVxLineStrokingInfo_p.h"

#include <array>
#include <cstdint>
#include <vector>

// One vertex of a stroke mesh, the layout of the line stroking pass's vertex buffer: clip-space
// position; for a fringe vertex the direction the vertex stage pushes it out by a fraction of a pixel
// (zero elsewhere); the direction the stroke widens along; premultiplied RGBA.
struct SVxLineStrokingVertex {
    std::array<float, 2> pos;
    std::array<float, 2> posOffset;
    std::array<float, 2> posNormal;
    std::array<float, 4> color;
};
static_assert(sizeof(SVxLineStrokingVertex) == 40, "the vertex buffer's stride");

// A point of a smoothed stroke, in scene units.
struct SVxSmoothedStrokePoint {
    float x;
    float y;
    float width;
    std::array<float, 4> color;
};

// The stroke's points joined by cubic Bezier segments sampled about twice per scene unit, the first
// and last segments straight; segments shorter than half a unit add no point. Sampling stops once
// maxPoints are reached (the last two points still follow).
std::vector<SVxSmoothedStrokePoint> VxSmoothStroke(const std::vector<SVxLineStrokingPoint>& points, std::size_t maxPoints);

// Sweeps a ribbon along a smoothed stroke of at least two points: a centre spine, a side vertex at
// each edge and a transparent fringe beyond it, rounded caps at both ends and rounded joins on the
// outer side of every turn, in 30-degree steps. Appends to the lists, indices counted from the
// lists' start.
class CVxLineStrokingMeshBuilder {
public:
    CVxLineStrokingMeshBuilder(float sceneWidth, float sceneHeight, std::vector<SVxLineStrokingVertex>& vertices,
        std::vector<std::uint32_t>& indices);

    void Build(const std::vector<SVxSmoothedStrokePoint>& line);

private:
    using Vec2 = std::array<float, 2>;
    // The latest vertices across the stroke, with the positions of its two sides.
    struct SRing {
        std::uint32_t centre;
        std::uint32_t plusSide;
        std::uint32_t minusSide;
        std::uint32_t plusFringe;
        std::uint32_t minusFringe;
        Vec2 plusPosition;
        Vec2 minusPosition;
    };

    std::uint32_t Add(const Vec2& position, const Vec2& offset, const Vec2& normal, const std::array<float, 4>& color);
    // A side vertex, or with fringe its transparent twin, at the position off the point.
    std::uint32_t AddEdge(const SVxSmoothedStrokePoint& point, const Vec2& position, bool fringe);
    void AddRing(const SVxSmoothedStrokePoint& point);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A side and a fringe vertex at each of the arc's points after the first, but the last unless
    // throughLast, joined to the pair before; answers the last pair.
    std::array<std::uint32_t, 2> Fan(const SVxSmoothedStrokePoint& point, const std::vector<Vec2>& arc,
        std::array<std::uint32_t, 2> previous, bool throughLast);
    void Join(const SVxSmoothedStrokePoint& point, const SVxSmoothedStrokePoint& next);

    float m_sceneWidth;
    float m_sceneHeight;
    std::vector<SVxLineStrokingVertex>& m_vertices;
    std::vector<std::uint32_t>& m_indices;
    Vec2 m_direction {};
    Vec2 m_side {};
    SRing m_ring {};
};

// The points of the start turned about the centre by angle radians in 30-degree steps, then the
// point at exactly the angle.
std::vector<std::array<float, 2>> VxStrokeArc(
    const std::array<float, 2>& start, const std::array<float, 2>& centre, float angle);
