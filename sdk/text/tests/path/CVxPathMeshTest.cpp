#include "CVxPathMesh.h"
#include "PathRendererTest.h"
#include "PathTesting.h"

#include <cmath>

namespace {

class CVxPathMeshTest : public PathRendererFixture {
protected:
    static std::vector<CVxPointF> VerticesOf(const SVxPathMeshBatch& batch, std::size_t count)
    {
        std::vector<CVxPointF> vertices(count);
        EXPECT_TRUE(batch.vertices->ReadData(0, std::int32_t(count * sizeof(CVxPointF)), vertices.data()));
        return vertices;
    }
    static std::vector<std::uint16_t> IndicesOf(const SVxPathMeshBatch& batch)
    {
        std::vector<std::uint16_t> indices(batch.indexCount);
        EXPECT_TRUE(batch.indices->ReadData(0, std::int32_t(indices.size() * 2), indices.data()));
        return indices;
    }
};

TEST_F(CVxPathMeshTest, ATriangleIsAFanClosedBackToItsFirstPoint)
{
    const CVxRefPtr<CVxGraphicsPath> triangle = polygon({ { 1, 2 }, { 30, 4 }, { 5, 60 } });
    const CVxPathMesh mesh(*renderer, 100, 100, PixelProjection(100, 100), triangle.get());
    ASSERT_EQ(mesh.Batches().size(), 1u);
    const std::vector<CVxPointF> vertices = VerticesOf(mesh.Batches()[0], 4);
    const CVxPointF expected[4] = { { 1, 2 }, { 30, 4 }, { 5, 60 }, { 1, 2 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pointNear(vertices[std::size_t(i)], expected[i], 0)) << i;
    EXPECT_EQ(IndicesOf(mesh.Batches()[0]), (std::vector<std::uint16_t> { 0, 0, 1, 0, 1, 2, 0, 2, 3 }));

    for (const CVxRefPtr<CVxGraphicsPath>& empty : { newPath(), polygon({ { 3, 3 } }) }) {
        const CVxPathMesh none(*renderer, 100, 100, PixelProjection(100, 100), empty.get());
        EXPECT_TRUE(none.Batches().empty());
    }
}

TEST_F(CVxPathMeshTest, CurvesAreFlattenedToAQuarterPixelAtTheProjection)
{
    CVxRefPtr<CVxGraphicsPath> gentle = newPath();
    gentle->moveTo({ 0, 0 });
    gentle->quadTo({ 50, 0.2f }, { 100, 0 });
    const CVxPathMesh flat(*renderer, 200, 200, PixelProjection(200, 200), gentle.get());
    EXPECT_NEAR(flat.Tolerance(), 0.25f, 1e-5f);
    // moveTo, the end point alone, the closing line.
    EXPECT_EQ(flat.Batches()[0].indexCount, 3u * 2);

    // Four path units to a pixel: a sixteenth of a unit.
    const CVxPathMesh fine(*renderer, 100, 100, PixelProjection(25, 25), gentle.get());
    EXPECT_FLOAT_EQ(fine.Tolerance(), 1.0f / 16);
    EXPECT_GT(fine.Batches()[0].indexCount, 3u * 2);

    CVxMatrix4x4 squeezed;
    squeezed.scale(1e-9f, 1);
    const CVxPathMesh coarse(*renderer, 100, 100, squeezed, gentle.get());
    EXPECT_FLOAT_EQ(coarse.Tolerance(), 25000);
}

TEST_F(CVxPathMeshTest, AFanBeyondOneBatchGoesOnFromItsCentreAndLastPoint)
{
    // One subpath of 70000 points on a circle: more vertices than 16-bit indices reach.
    CVxRefPtr<CVxGraphicsPath> circle = newPath();
    const int count = 70000;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        const CVxPointF p { float(500 + 400 * std::cos(angle)), float(500 + 400 * std::sin(angle)) };
        if (i == 0)
            circle->moveTo(p);
        else
            circle->lineTo(p);
    }
    const CVxPathMesh mesh(*renderer, 1000, 1000, PixelProjection(1000, 1000), circle.get());
    ASSERT_EQ(mesh.Batches().size(), 2u);
    const SVxPathMeshBatch& first = mesh.Batches()[0];
    const SVxPathMeshBatch& second = mesh.Batches()[1];
    EXPECT_EQ(first.indexCount, 3u * 65535);
    const std::vector<CVxPointF> before = VerticesOf(first, 65536);
    const std::size_t rest = std::size_t(count + 1 - 65536 + 2);
    const std::vector<CVxPointF> after = VerticesOf(second, rest);
    EXPECT_TRUE(pointNear(after[0], before[0], 0));
    EXPECT_TRUE(pointNear(after[1], before[65535], 0));
    EXPECT_TRUE(pointNear(after.back(), before[0], 0));
    const std::vector<std::uint16_t> indices = IndicesOf(second);
    ASSERT_EQ(indices.size(), 3 * (rest - 2));
    EXPECT_EQ(
        (std::vector<std::uint16_t>(indices.begin(), indices.begin() + 3)), (std::vector<std::uint16_t> { 0, 1, 2 }));
    EXPECT_EQ(indices.back(), std::uint16_t(rest - 1));
}

TEST_F(CVxPathMeshTest, GpuBuffersComeBackForTheNextMesh)
{
    const CVxRefPtr<CVxGraphicsPath> triangle = polygon({ { 1, 2 }, { 30, 4 }, { 5, 60 } });
    CQelBuffer* vertices = nullptr;
    CQelBuffer* indices = nullptr;
    {
        const CVxPathMesh mesh(*renderer, 100, 100, PixelProjection(100, 100), triangle.get());
        vertices = mesh.Batches()[0].vertices.get();
        indices = mesh.Batches()[0].indices.get();
        // Sizes go up in steps of 32 KiB.
        EXPECT_EQ(vertices->GetSize(), 32768);
    }
    const CVxPathMesh again(*renderer, 100, 100, PixelProjection(100, 100), triangle.get());
    EXPECT_EQ(again.Batches()[0].vertices.get(), vertices);
    EXPECT_EQ(again.Batches()[0].indices.get(), indices);

    // A request no free buffer holds drops the newest free one and makes a larger one.
    CVxRefPtr<CQelBuffer> small = renderer->AcquireBuffer(100, QelBufferVertex);
    renderer->ReturnBuffer(small.get(), QelBufferVertex);
    CVxRefPtr<CQelBuffer> large = renderer->AcquireBuffer(40000, QelBufferVertex);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->GetSize(), 65536);
    EXPECT_NE(large.get(), small.get());
}

} // namespace
