#pragma once

#include "CVxRefCountedObjBase.h"

#include <array>
#include <cstdint>
#include <vector>

// The pen a line painting draws a point with: straight RGBA in 0..1, stroke width and soft-edge
// width in pixels.
struct SVxLinePen {
    std::array<float, 4> color { 0, 0, 0, 1 };
    float thickness = 1;
    float antialias = 1;
};

// What a vertex of an arrow head stands for; the stroke's own vertices are 0.
enum EVxLineArrowVertex : std::int32_t {
    VxLineBodyVertex = 0,
    // The head's base, across the path's direction at its end point.
    VxLineArrowBaseVertex = 1,
    // The head's tip, ahead of the end point.
    VxLineArrowTipVertex = 2,
};

// One vertex of the painted triangle list; the layout of the drawing pass's vertex buffer.
struct SVxLineVertex {
    std::array<float, 4> color;
    // Thickness, antialias, line type (0 solid, 1 dash, -1 other), marker type (0 arrow, -1 none).
    std::array<float, 4> lineParam;
    std::array<float, 2> pos;
    // The previous point, then the next one.
    std::array<float, 4> adjacent;
    // The side of the centre line, -1 or +1.
    float yDir;
    float cumulativeLength;
    float totalLength;
    // An EVxLineArrowVertex, as a float for the vertex stage.
    float arrow;
};
static_assert(sizeof(SVxLineVertex) == 72, "the vertex buffer's stride");

// The polylines of one line painting description turned into one indexed triangle list: every
// point of a path gets two vertices, one either side of the centre line, which the vertex stage
// moves out to the stroke's edges; open paths with arrow markers get two quads more. Points closer
// than one pixel to the previous one are dropped. Built once, then read only; shared by reference.
class CVxLinePaintingGeometry : public CVxRefCountedObjBase {
public:
    // Starts a path at the point, dropping an open one unended.
    void MoveTo(float x, float y, const SVxLinePen& pen);
    // Adds the point to the open path; ignored without one.
    void LineTo(float x, float y, const SVxLinePen& pen);
    // Ends the open path (fewer than two points draw nothing). A closed path needs three points.
    void EndPath(int lineType, int markerType, bool closed);

    std::uint32_t GetIndexCount() const { return std::uint32_t(m_indices.size()); }
    const std::vector<std::uint32_t>& GetIndices() const { return m_indices; }
    std::uint32_t GetVertexCount() const { return std::uint32_t(m_vertices.size()); }
    const std::vector<SVxLineVertex>& GetVertices() const { return m_vertices; }

private:
    struct SPathPoint {
        float x;
        float y;
        SVxLinePen pen;
    };

    void AddPoint(float x, float y, const SVxLinePen& pen);
    void AddArrowHeads(const std::vector<SPathPoint>& points, int lineType, int markerType, float total);

    bool m_pathOpen = false;
    std::vector<SPathPoint> m_path;
    std::vector<std::uint32_t> m_indices;
    std::vector<SVxLineVertex> m_vertices;
};
