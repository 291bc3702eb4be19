// The meshes of mask regions, checked exactly: outlines of every region type, the feather, the
// coordinate systems, the cutting of concave outlines into pieces that cover them, and meshes too
// large for 16-bit indices.
#include "LoggerTest.h"
#include "VxShapeMaskGeometry_p.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

SVxMaskRegion PolygonRegion(std::vector<float> points)
{
    SVxMaskRegion region;
    region.regionType = VxMaskRegionPolygon;
    region.points = std::move(points);
    return region;
}

// One render of the regions on a 200 x 100 frame, without feather or compensation unless changed.
struct SMaskRender {
    CVxRefPtr<CVxMaskGeneratorRegionInfo> info { new CVxMaskGeneratorRegionInfo };
    SVxShapeMaskRenderParams params;

    explicit SMaskRender(std::vector<SVxMaskRegion> regions)
    {
        info->regions() = std::move(regions);
        params.imagePosition = { 200, 100, 0, 0 };
        params.featherCompensation = false;
        params.regionInfo = info.get();
    }
    const std::vector<SVxMaskMesh>& Build()
    {
        CVxShapeMaskGeometry::BuildMeshes(params);
        return params.meshes;
    }
};

float TriangleArea(const SVxMaskMesh& mesh, std::size_t triangle)
{
    const auto at = [&](std::size_t k, int c) { return mesh.vertices[3 * mesh.indices[3 * triangle + k] + c]; };
    return 0.5f
        * std::fabs((at(1, 0) - at(0, 0)) * (at(2, 1) - at(0, 1)) - (at(2, 0) - at(0, 0)) * (at(1, 1) - at(0, 1)));
}

// The area the fan triangles (those after the 2n strip triangles) cover.
float FanArea(const SVxMaskMesh& mesh, std::size_t outlinePoints)
{
    float area = 0;
    for (std::size_t t = 2 * outlinePoints; t < mesh.indices.size() / 3; ++t)
        area += TriangleArea(mesh, t);
    return area;
}

SVxMaskPolygon PolygonOf(std::vector<float> points)
{
    SVxMaskPolygon polygon;
    polygon.points = std::move(points);
    return polygon;
}

using VxShapeMaskGeometryTest = LoggerTest;

} // namespace

TEST_F(VxShapeMaskGeometryTest, AnUnfeatheredSquareIsAClosedStripAndAFanOfTwo)
{
    SMaskRender render({ PolygonRegion({ -0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f }) });
    const std::vector<SVxMaskMesh>& meshes = render.Build();
    ASSERT_EQ(meshes.size(), 1u);
    const SVxMaskMesh& mesh = meshes[0];
    ASSERT_EQ(mesh.VertexCount(), 12u);
    const std::vector<std::uint32_t> strip = { 0, 1, 2, 2, 3, 1, 2, 3, 4, 4, 5, 3, 4, 5, 6, 6, 7, 5, 6, 7, 0, 0, 1, 7 };
    const std::vector<std::uint32_t> fan = { 8, 9, 10, 8, 10, 11 };
    std::vector<std::uint32_t> expected = strip;
    expected.insert(expected.end(), fan.begin(), fan.end());
    EXPECT_EQ(mesh.indices, expected);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.vertices[6 * i], mesh.vertices[6 * i + 3]) << "outer and inner coincide at " << i;
        EXPECT_EQ(mesh.vertices[6 * i + 2], 0.0f);
        EXPECT_EQ(mesh.vertices[6 * i + 5], 1.0f);
    }
    EXPECT_FLOAT_EQ(FanArea(mesh, 4), 1.0f);
}

TEST_F(VxShapeMaskGeometryTest, AWideFeatherCollapsesTheInsideOntoTheCentroid)
{
    const struct {
        float feather;
        float centre;
    } cases[] = { { 250.0f, 1.0f }, { 1000.0f, 0.625f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feather);
        SMaskRender render({ PolygonRegion({ 0, 0, 0.4f, 0, 0.4f, 0.2f, 0, 0.2f }) });
        render.params.featherWidth = c.feather;
        const SVxMaskMesh mesh = render.Build()[0];
        // The fan keeps its triangles, all of them on the centroid.
        ASSERT_EQ(mesh.VertexCount(), 12u);
        EXPECT_EQ(FanArea(mesh, 4), 0.0f);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(mesh.vertices[6 * i + 3], 0.2f);
            EXPECT_FLOAT_EQ(mesh.vertices[6 * i + 4], 0.1f);
            EXPECT_FLOAT_EQ(mesh.vertices[6 * i + 5], c.centre);
        }
    }
}

TEST_F(VxShapeMaskGeometryTest, CurvesFlattenOrAreRefused)
{
    VxSetLogToFile(true);
    SVxMaskRegion straight;
    straight.regionType = VxMaskRegionCubicCurve;
    // Two anchors, every control point on the line between them.
    straight.points = { 0, 0, -0.1f, 0, 0.1f, 0, 1, 0, 0.9f, 0, 1.1f, 0 };
    SVxMaskRegion bent = straight;
    bent.points = { 0, 0, 0, -0.5f, 0, 0.5f, 1, 0, 1, 0.5f, 1, -0.5f };
    SVxMaskRegion ragged = straight;
    ragged.points.resize(20, 0.5f);
    SMaskRender render({ straight, bent, ragged });
    const std::vector<SVxMaskMesh>& meshes = render.Build();
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_TRUE(meshes[0].indices.empty()) << "two points enclose nothing";
    EXPECT_FALSE(meshes[1].indices.empty());
    EXPECT_TRUE(meshes[2].indices.empty());
    std::string logged;
    for (const std::string& record : fileRecords())
        logged += record;
    EXPECT_THAT(logged, ::testing::HasSubstr("Invalid bezier curve, points num has to be multiple of 3 ..."));
    EXPECT_EQ(CVxShapeMaskGeometry::FlattenCubicCurve(bent.points).size(), 2u * 2 * 40);
}

TEST_F(VxShapeMaskGeometryTest, ConcaveOutlinesAreCutIntoConvexPiecesThatCoverThem)
{
    const struct {
        const char* name;
        std::vector<float> points;
        float area;
        std::size_t pieces; // 0: any number
    } cases[] = {
        { "L, reflex at vertex 3", { 0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2 }, 3.0f, 2 },
        { "reflex only at vertex 0", { 0, 0, 1, -1, 2, 0, 2, 2, -2, 2, -2, 0, -1, -1 }, 10.0f, 1 },
        { "clockwise L", { 0, 0, 0, 2, 1, 2, 1, 1, 2, 1, 2, 0 }, 3.0f, 2 },
        { "comb of two notches", { 0, 0, 5, 0, 5, 2, 4, 2, 4, 1, 3, 1, 3, 2, 2, 2, 2, 1, 1, 1, 1, 2, 0, 2 }, 8.0f, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SVxMaskPolygon outline = PolygonOf(c.points);
        ASSERT_TRUE(CVxShapeMaskGeometry::ClassifyPolygon(outline));
        const std::vector<SVxMaskPolygon> pieces = CVxShapeMaskGeometry::SplitIntoConvexPolygons({ outline });
        if (c.pieces) {
            EXPECT_EQ(pieces.size(), c.pieces);
        }
        for (const SVxMaskPolygon& piece : pieces)
            EXPECT_EQ(piece.concave, 0);
        SMaskRender render({ PolygonRegion(c.points) });
        const SVxMaskMesh mesh = render.Build()[0];
        EXPECT_NEAR(FanArea(mesh, c.points.size() / 2), c.area, 1e-5f);
    }
}

TEST_F(VxShapeMaskGeometryTest, OutlinesOfEachTypeAndTheirOrientation)
{
    const struct {
        const char* name;
        std::vector<float> points;
        std::int32_t orientation;
    } cases[] = {
        { "counter-clockwise square", { 0, 0, 1, 0, 1, 1, 0, 1 }, 1 },
        { "clockwise square", { 0, 0, 0, 1, 1, 1, 1, 0 }, 0 },
        { "collinear", { 0, 0, 1, 1, 2, 2 }, -1 },
        { "nothing", {}, -1 },
    };
    for (const auto& c : cases) {
        SVxMaskPolygon polygon = PolygonOf(c.points);
        CVxShapeMaskGeometry::ComputeOrientation(polygon);
        EXPECT_EQ(polygon.orientation, c.orientation) << c.name;
    }

    // A band at 90 degrees stands upright through its centre's x.
    const std::vector<float> band = CVxShapeMaskGeometry::BuildMirrorBand(0.25f, 0.5f, 0.1f, 90.0f, 200, 100);
    ASSERT_EQ(band.size(), 8u);
    // Half the distance in x, as the distance counts in the frame's height.
    EXPECT_NEAR(band[0], band[2], 1e-6f);
    EXPECT_NEAR(band[4], band[6], 1e-6f);
    EXPECT_NEAR(std::fabs(band[0] - band[4]), 0.1f, 1e-5f);
    EXPECT_NEAR((band[0] + band[4]) / 2, 0.25f, 1e-5f);
    EXPECT_NEAR(band[1], 5000.0f, 1e-2f);
    EXPECT_NEAR(band[3], -5000.0f, 1e-2f);

    SVxMaskRegion ellipse;
    ellipse.regionType = VxMaskRegionEllipse;
    ellipse.ellipse = { 0.1f, 0.2f, 0.5f, 0.25f, 0.0f };
    SMaskRender render({ ellipse });
    const SVxMaskMesh mesh = render.Build()[0];
    EXPECT_EQ(mesh.VertexCount(), 2u * 80 + 80);
    EXPECT_NEAR(mesh.vertices[0], 0.6f, 1e-6f);
    EXPECT_NEAR(mesh.vertices[1], 0.2f, 1e-6f);
    EXPECT_NEAR(FanArea(mesh, 80), 3.14159265f * 0.5f * 0.25f, 0.005f);
}

TEST_F(VxShapeMaskGeometryTest, AMirrorFixesTheFeatherOfTheRegionsAfterIt)
{
    const SVxMaskRegion square = PolygonRegion({ -0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f });
    SVxMaskRegion mirror;
    mirror.regionType = VxMaskRegionMirror;
    mirror.mirror = { 0, 0, 0.2f, 0 };
    SMaskRender alone({ square });
    alone.params.featherWidth = 100;
    SMaskRender afterMirror({ mirror, square });
    afterMirror.params.featherWidth = 100;
    const SVxMaskMesh scaled = alone.Build()[0];
    const SVxMaskMesh offset = afterMirror.Build()[1];
    // Scaled about the centroid by 1 + 0.4; offset by a quarter of that, mitred at the corner.
    EXPECT_NEAR(scaled.vertices[0], -0.7f, 1e-6f);
    EXPECT_NEAR(offset.vertices[0], -0.6f, 1e-6f);
    EXPECT_NEAR(offset.vertices[1], -0.6f, 1e-6f);
    EXPECT_TRUE(afterMirror.params.fixedFeatherWidth);
}

TEST_F(VxShapeMaskGeometryTest, TimelinePixelsMeetTheFrameEdgesAtAnyProxyScale)
{
    // A timeline 1920 pixels wide shown at half size on a 960 x 540 frame.
    SVxMaskPolygon edge = PolygonOf({ 960.0f, 0.0f, 0.0f, 540.0f });
    const SVxMaskPolygon ndc = CVxShapeMaskGeometry::TimelineToNdc(edge, 960, 540, { 1, 2 });
    EXPECT_FLOAT_EQ(ndc.points[0], 1.0f);
    EXPECT_FLOAT_EQ(ndc.points[3], 1.0f);

    // NDC turns in pixel proportions, timeline pixels turn as they are.
    SVxMaskRegion turned = PolygonRegion({ 0.5f, 0.0f });
    turned.rotation = 90.0f;
    const SVxMaskPolygon inNdc = CVxShapeMaskGeometry::TransformPolygon(PolygonOf(turned.points), turned, 200, 100, 0);
    EXPECT_NEAR(inNdc.points[0], 0.0f, 1e-6f);
    EXPECT_NEAR(inNdc.points[1], 1.0f, 1e-6f);
    const SVxMaskPolygon inTimeline
        = CVxShapeMaskGeometry::TransformPolygon(PolygonOf(turned.points), turned, 200, 100, 1);
    EXPECT_NEAR(inTimeline.points[1], 0.5f, 1e-6f);
}

TEST_F(VxShapeMaskGeometryTest, OutlinesBeyondAFloatsRangeAreLeftOut)
{
    const float huge = 3e38f;
    SMaskRender render({ PolygonRegion({ -huge, -huge, huge, -huge, huge, huge }),
        PolygonRegion({ 0, 0, 1, 0, 0, std::numeric_limits<float>::infinity() }) });
    render.params.featherWidth = 500;
    const std::vector<SVxMaskMesh>& meshes = render.Build();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_TRUE(meshes[0].vertices.empty());
    EXPECT_TRUE(meshes[1].vertices.empty());
}

// A region outline of more points than 16-bit indices reach still addresses its own vertices.
TEST_F(VxShapeMaskGeometryTest, LargeMeshesKeepTheirIndicesInRange)
{
    // A square with every edge cut into whole-number steps: exactly convex at any size.
    std::vector<float> outline;
    const int side = 10000;
    const int points = 4 * side;
    for (int i = 0; i < side; ++i)
        outline.insert(outline.end(), { float(i), 0.0f });
    for (int i = 0; i < side; ++i)
        outline.insert(outline.end(), { float(side), float(i) });
    for (int i = 0; i < side; ++i)
        outline.insert(outline.end(), { float(side - i), float(side) });
    for (int i = 0; i < side; ++i)
        outline.insert(outline.end(), { 0.0f, float(side - i) });
    SMaskRender render({ PolygonRegion(outline) });
    const SVxMaskMesh mesh = render.Build()[0];
    ASSERT_GT(mesh.VertexCount(), 65536u);
    std::uint32_t largest = 0;
    for (const std::uint32_t index : mesh.indices)
        largest = std::max(largest, index);
    EXPECT_EQ(largest, mesh.VertexCount() - 1);
    EXPECT_NEAR(FanArea(mesh, points), float(side) * side, 1e-4f * side * side);
}
