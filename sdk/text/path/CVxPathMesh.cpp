#include "CVxPathMesh.h"

#include "CQelContext.h"
#include "CVxGraphicsPath.h"
#include "CVxGraphicsPathIterator.h"
#include "CVxPathRenderer.h"
#include "VxPathFlattening.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr std::int32_t kBatchVertices = 65536;
constexpr std::size_t kVertexStep = 16384;
constexpr std::size_t kIndexStep = 32768;
constexpr std::int32_t kCurveVertices = 1024;

std::size_t roundUp(std::size_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

// A quarter of a pixel in path units along x, where the projection puts path units on pixels.
float toleranceOf(const CVxMatrix4x4& projection, std::int32_t width, std::int32_t height)
{
    const CVxPointF origin = projection.map(CVxPointF { 0, 0 });
    const CVxPointF unit = projection.map(CVxPointF { 1, 0 });
    const double dx = double(unit.x - origin.x) * width / 2;
    const double dy = double(unit.y - origin.y) * height / 2;
    const double scale = std::sqrt(dx * dx + dy * dy);
    const double tolerance = 0.25 / std::max(scale, 1e-5);
    return float(std::max(tolerance, 1e-4));
}

} // namespace

CVxPathMesh::CVxPathMesh(CVxPathRenderer& renderer, std::int32_t viewportWidth, std::int32_t viewportHeight,
    const CVxMatrix4x4& projection, const CVxGraphicsPath* path)
    : m_renderer(renderer)
    , m_tolerance(toleranceOf(projection, viewportWidth, viewportHeight))
{
    if (!path || path->isEmpty())
        return;
    Tessellate(*path);
    FlushBatch();
}

CVxPathMesh::~CVxPathMesh()
{
    for (SVxPathMeshBatch& batch : m_batches) {
        m_renderer.ReturnBuffer(batch.vertices.get(), QelBufferVertex);
        m_renderer.ReturnBuffer(batch.indices.get(), QelBufferIndex);
    }
}

void CVxPathMesh::Tessellate(const CVxGraphicsPath& path)
{
    CVxGraphicsPathIterator iterator(&path, 1);
    CVxPointF points[4];
    for (;;) {
        const std::int32_t type = iterator.next(points);
        if (type == VxIterDone)
            return;
        if (type == VxIterMoveTo) {
            if (!ReserveSpace(1, 0))
                break;
            m_fanCentre = m_vertexCount;
            AppendVertex(points[0]);
            continue;
        }
        if (type == VxIterLine) {
            if (!ReserveSpace(1, 3))
                break;
            AppendTriangle(m_vertexCount - 1, m_vertexCount);
            AppendVertex(points[1]);
            continue;
        }
        if (!AppendCurve(points, type))
            break;
    }
    m_failed = true;
}

void CVxPathMesh::AppendVertex(const CVxPointF& point)
{
    m_renderer.MeshVertices()[std::size_t(m_vertexCount++)] = point;
}

void CVxPathMesh::AppendTriangle(std::int32_t second, std::int32_t third)
{
    std::uint16_t* index = m_renderer.MeshIndices().data() + m_indexCount;
    index[0] = std::uint16_t(m_fanCentre);
    index[1] = std::uint16_t(second);
    index[2] = std::uint16_t(third);
    m_indexCount += 3;
}

bool CVxPathMesh::AppendCurve(const CVxPointF* points, std::int32_t degree)
{
    if (!ReserveSpace(kCurveVertices, 3 * kCurveVertices))
        return false;
    const std::int32_t budget = VxSegmentPointBudget(points, degree, m_tolerance);
    const std::int32_t base = m_vertexCount;
    const std::int32_t count
        = VxFlattenSegment(points, degree, m_tolerance, budget, m_renderer.MeshVertices().data() + base);
    for (std::int32_t i = 0; i < count; ++i)
        AppendTriangle(base + i - 1, base + i);
    m_vertexCount += count;
    return true;
}

bool CVxPathMesh::Grow(std::size_t vertices, std::size_t indices)
{
    try {
        std::vector<CVxPointF>& vertexArray = m_renderer.MeshVertices();
        if (vertexArray.size() < vertices)
            vertexArray.resize(roundUp(vertices, kVertexStep));
        std::vector<std::uint16_t>& indexArray = m_renderer.MeshIndices();
        if (indexArray.size() < indices)
            indexArray.resize(roundUp(indices, kIndexStep));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CVxPathMesh::ReserveSpace(std::int32_t vertexCount, std::int32_t indexCount)
{
    if (m_vertexCount + vertexCount <= kBatchVertices)
        return Grow(std::size_t(m_vertexCount + vertexCount), std::size_t(m_indexCount + indexCount));
    FlushBatch();
    const std::vector<CVxPointF>& vertices = m_renderer.MeshVertices();
    const CVxPointF centre = vertices[std::size_t(m_fanCentre)];
    const CVxPointF last = vertices[std::size_t(m_vertexCount - 1)];
    m_vertexCount = 0;
    m_indexCount = 0;
    m_fanCentre = 0;
    if (!Grow(std::size_t(2 + vertexCount), std::size_t(indexCount)))
        return false;
    // The fan goes on from its centre and its last point in the new batch.
    AppendVertex(centre);
    AppendVertex(last);
    return true;
}

void CVxPathMesh::FlushBatch()
{
    if (m_vertexCount == 0 || m_indexCount == 0)
        return;
    const std::int32_t vertexBytes = m_vertexCount * std::int32_t(sizeof(CVxPointF));
    const std::int32_t indexBytes = m_indexCount * std::int32_t(sizeof(std::uint16_t));
    CVxRefPtr<CQelBuffer> vertices = m_renderer.AcquireBuffer(vertexBytes, QelBufferVertex);
    if (!vertices)
        return;
    CVxRefPtr<CQelBuffer> indices = m_renderer.AcquireBuffer(indexBytes, QelBufferIndex);
    if (!indices) {
        m_renderer.ReturnBuffer(vertices.get(), QelBufferVertex);
        return;
    }
    vertices->UploadData(0, m_renderer.MeshVertices().data(), vertexBytes);
    indices->UploadData(0, m_renderer.MeshIndices().data(), indexBytes);
    m_renderer.GetContext()->FlushPendingUploads();
    m_batches.push_back({ std::move(vertices), std::move(indices), std::uint32_t(m_indexCount) });
    for (const CVxPointF *p = m_renderer.MeshVertices().data(), *end = p + m_vertexCount; p != end; ++p) {
        m_minimum = { std::min(m_minimum.x, p->x), std::min(m_minimum.y, p->y) };
        m_maximum = { std::max(m_maximum.x, p->x), std::max(m_maximum.y, p->y) };
    }
}

bool CVxPathMesh::Bounds(CVxPointF* minimum, CVxPointF* maximum) const
{
    if (m_batches.empty() || !(m_minimum.x <= m_maximum.x && m_minimum.y <= m_maximum.y))
        return false;
    *minimum = m_minimum;
    *maximum = m_maximum;
    return true;
}
