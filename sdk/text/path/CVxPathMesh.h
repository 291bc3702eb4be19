#pragma once

#include "CQelBuffer.h"
#include "CVxMatrix4x4.h"
#include "CVxPointF.h"

#include <cmath>
#include <cstdint>
#include <vector>

class CVxGraphicsPath;
class CVxPathRenderer;

// One batch of a mesh: at most 65536 vertices of two floats (path coordinates) and 16-bit indices,
// three per triangle.
struct SVxPathMeshBatch {
    CVxRefPtr<CQelBuffer> vertices;
    CVxRefPtr<CQelBuffer> indices;
    std::uint32_t indexCount = 0;
};

// A path tessellated into triangle fans, one around the first point of every subpath, with
// curves flattened to a quarter of a pixel at the projection. The fans overlap: only counted in a
// stencil buffer under the non-zero rule do they cover the path. Lives for one draw of its
// renderer, whose CPU arrays it collects in and whose free lists get its GPU buffers back at the
// end; a renderer builds one mesh at a time.
class CVxPathMesh {
public:
    CVxPathMesh(CVxPathRenderer& renderer, std::int32_t viewportWidth, std::int32_t viewportHeight,
        const CVxMatrix4x4& projection, const CVxGraphicsPath* path);
    ~CVxPathMesh();
    CVxPathMesh(const CVxPathMesh&) = delete;
    CVxPathMesh& operator=(const CVxPathMesh&) = delete;

    // Room in the current batch for that many more vertices and indices; a full batch goes to the
    // GPU and the next one carries on the current fan. False when the CPU arrays cannot grow.
    bool ReserveSpace(std::int32_t vertexCount, std::int32_t indexCount);
    // Turns the batch collected so far into GPU buffers; dropped when they cannot be had.
    void FlushBatch();

    const std::vector<SVxPathMeshBatch>& Batches() const { return m_batches; }
    bool Failed() const { return m_failed; }
    // How far, in path units, curve control points may lie off their chords.
    float Tolerance() const { return m_tolerance; }
    // The box, in path coordinates, around every vertex of the batches; false when there is none.
    bool Bounds(CVxPointF* minimum, CVxPointF* maximum) const;

private:
    void Tessellate(const CVxGraphicsPath& path);
    void AppendVertex(const CVxPointF& point);
    void AppendTriangle(std::int32_t second, std::int32_t third);
    bool AppendCurve(const CVxPointF* points, std::int32_t degree);
    bool Grow(std::size_t vertices, std::size_t indices);

    std::vector<SVxPathMeshBatch> m_batches;
    CVxPathRenderer& m_renderer;
    std::int32_t m_fanCentre = 0;
    std::int32_t m_vertexCount = 0;
    std::int32_t m_indexCount = 0;
    bool m_failed = false;
    float m_tolerance = 0;
    CVxPointF m_minimum { INFINITY, INFINITY };
    CVxPointF m_maximum { -INFINITY, -INFINITY };
};
