// The geometry block's layout and its refusals, and the generated shapes: counts, the vertices the
// drawing relies on, and every triangle facing out.
#include "CVx3DGeometryCube.h"
#include "CVx3DGeometryCustom.h"
#include "CVx3DGeometryPlane.h"
#include "CVx3DGeometryShpere.h"
#include "LoggedFileTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class CVx3DBasicGeometryTest : public LoggedFileTest { };

CVxVector3D vertexOf(const CVx3DBasicGeometry& geometry, std::uint32_t index)
{
    // Positions are packed three floats to a vertex, so vertex 2 starts at float 6. The index is
    // not checked here; expectFacingOut tests its indices before it reads through this.
    const float* p = geometry.positions() + 3 * index;
    return { p[0], p[1], p[2] };
}

CVxVector3D normalOf(const CVx3DBasicGeometry& geometry, std::uint32_t index)
{
    // Needs a geometry generated with the normals flag, bit 4 of the attribute flags: without it
    // normals() is null, as with flags 3.
    const float* n = geometry.normals() + 3 * index;
    return { n[0], n[1], n[2] };
}

std::uint32_t indexAt(const CVx3DBasicGeometry& geometry, std::uint32_t i)
{
    // Reads the list as 16-bit indices whatever the geometry's index type. A mesh with 32-bit
    // indices has to be read through std::uint32_t, as the custom mesh test does; here its list 0,
    // 1, 2 would come out in halves.
    return static_cast<const std::uint16_t*>(geometry.indices())[i];
}

void expectVector(const CVxVector3D& actual, float x, float y, float z)
{
    // The tolerance is absolute. Floats near 50, the largest coordinate compared here, lie about
    // 4e-6 apart, so 1e-5 leaves room for a rounding step or two and no more.
    EXPECT_NEAR(actual.x, x, 1e-5f);
    EXPECT_NEAR(actual.y, y, 1e-5f);
    EXPECT_NEAR(actual.z, z, 1e-5f);
}

// Every triangle of an indexed list turns counter-clockwise seen from where its vertices' normals
// point, and no index leaves the vertices.
void expectFacingOut(const CVx3DBasicGeometry& geometry)
{
    // Bad triangles are counted and reported once at the end, so a wholly reversed shape gives one
    // failure instead of thousands.
    int wrong = 0;
    // Comparing i + 2 with the count leaves out an incomplete last triangle and also holds for an
    // empty list, where subtracting from the unsigned count would wrap.
    for (std::uint32_t i = 0; i + 2 < geometry.indexCount(); i += 3) {
        const std::uint32_t a = indexAt(geometry, i);
        const std::uint32_t b = indexAt(geometry, i + 1);
        const std::uint32_t c = indexAt(geometry, i + 2);
        // Has to come before the reads below, which would otherwise leave the vertex arrays. A
        // failure returns from this helper alone; the calling test goes on.
        ASSERT_LT(std::max({ a, b, c }), geometry.vertexCount());
        // The product (b - a) x (c - a) points towards the viewer who sees a, b, c
        // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
        const CVxVector3D face = CVxVector3D::crossProduct(
            vertexOf(geometry, b) - vertexOf(geometry, a), vertexOf(geometry, c) - vertexOf(geometry, a));
        // Triangles that meet at a pole have no area.
        if (face.lengthSquared() < 1e-12f)
            continue;
        // The first corner's normal stands for the whole triangle. That suffices for flat faces
        // and for a finely divided sphere, where the three normals differ little.
        const CVxVector3D out = normalOf(geometry, a);
        if (CVxVector3D::dotProduct(face, out) <= 0)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(CVx3DBasicGeometryTest, TheBlockHoldsItsPartsOnSixteenByteBoundaries)
{
    std::size_t size = 0;
    // Five vertices take 60 bytes of positions, 40 of texture coordinates and 60 of normals, and
    // seven 2-byte indices take 14. Each part is rounded up to a multiple of 16 by itself: 64, 48,
    // 64 and 16.
    ASSERT_TRUE(CVx3DBasicGeometry::BlockSize(5, true, 2, 7, 7, &size));
    EXPECT_EQ(size, 64u + 48u + 64u + 16u);

    CVx3DGeometryPlane geometry;
    // Flags 6 leave out the position bit, yet the geometry reports 7 below. Index type 1 means
    // 4-byte indices, and null memory makes the geometry provide its own block.
    ASSERT_TRUE(geometry.Allocate(nullptr, CVx3DBasicGeometry::LineList, 5, true, 1, 7, 6));
    const char* block = reinterpret_cast<const char*>(geometry.positions());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<const char*>(geometry.textureCoordinates()) - block, 64);
    // Each part starts where the rounded one before it ends: 64 + 48 = 112 for the normals, then
    // 112 + 64 = 176 for the indices.
    EXPECT_EQ(reinterpret_cast<const char*>(geometry.normals()) - block, 112);
    EXPECT_EQ(static_cast<const char*>(geometry.indices()) - block, 176);
    EXPECT_EQ(geometry.attributeFlags(), 7) << "positions are always there";
    EXPECT_EQ(geometry.indexSize(), 4);

    // Caller memory is used as it is; a plane of flags 3 has no normals part.
    alignas(64) char memory[256];
    // Four positions fill exactly 48 bytes, already a multiple of 16, so the texture coordinates
    // follow without padding. With their 32 bytes the block needs 80 of the 256 given.
    ASSERT_TRUE(geometry.Allocate(memory, CVx3DBasicGeometry::TriangleStrip, 4, false, 0, 0, 3));
    EXPECT_EQ(reinterpret_cast<char*>(geometry.positions()), memory);
    EXPECT_EQ(reinterpret_cast<char*>(geometry.textureCoordinates()), memory + 48);
    EXPECT_EQ(geometry.normals(), nullptr);
    EXPECT_EQ(geometry.indices(), nullptr);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVx3DBasicGeometryTest, LayoutsThatCannotBeDrawnAreRefused)
{
    const struct {
        std::int32_t topology;
        std::uint32_t vertices;
        bool indexed;
        // Looked at only when the layout is indexed: type 7 passes in the unindexed case, while
        // type 2 is refused in an indexed one.
        std::int32_t indexType;
        std::uint32_t indices;
        bool allocated;
        // The whole log text expected from the second Allocate, empty for a layout that is
        // accepted.
        const char* logged;
    } cases[] = {
        { 0, 70000, true, 0, 3, false,
            "Indices of type IndexUInt16 can't represent vertices count geater than 65535!\n" },
        { 0, 70000, true, 1, 3, true, "" },
        { 0, 70000, false, 0, 3, true, "" },
        { 0, 70000, false, 7, 3, true, "" },
        { 4, 3, false, 0, 0, false, "Unsupported topology mode!\n" },
        { -1, 3, false, 0, 0, false, "Unsupported topology mode!\n" },
        { 0, 3, true, 2, 3, false, "Invalid indices type!\n" },
        // 12 bytes a vertex wraps 32 bits to 8 bytes here; the real size passes any GPU buffer.
        { 0, 0x15555556, false, 0, 0, false, "The geometry of 357913942 vertices and 0 indices is too large!\n" },
        { 0, 3, true, 1, 0xFFFFFFFF, false, "The geometry of 3 vertices and 4294967295 indices is too large!\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topology << " " << c.vertices << " " << c.indexType << " " << c.indices);
        CVx3DGeometryPlane geometry;
        // The geometry first gets a sound block, so the checks below show that a refused layout
        // also gives up the earlier one instead of leaving it readable under a failed call.
        ASSERT_TRUE(geometry.Allocate(nullptr, 0, 3, false, 0, 0, 1));
        EXPECT_EQ(
            geometry.Allocate(nullptr, c.topology, c.vertices, c.indexed, c.indexType, c.indices, 1), c.allocated);
        EXPECT_EQ(geometry.allocated(), c.allocated);
        EXPECT_EQ(geometry.positions() != nullptr, c.allocated);
        EXPECT_EQ(TakeLogged(), c.logged);
    }
}

TEST_F(CVx3DBasicGeometryTest, PlanesAreAStripOrAGridFacingForward)
{
    CVx3DGeometryPlane plane;
    EXPECT_TRUE(plane.IsNotGenerated());
    // The third argument picks the simple shape, four corners drawn as a strip. It starts at the
    // upper left and ends at the lower right, with v = 1 along the upper edge.
    ASSERT_TRUE(plane.Generate(4, 2, true, 7));
    EXPECT_FALSE(plane.IsNotGenerated());
    EXPECT_EQ(plane.topology(), CVx3DBasicGeometry::TriangleStrip);
    EXPECT_EQ(plane.vertexCount(), 4u);
    EXPECT_FALSE(plane.indexed());
    expectVector(vertexOf(plane, 0), -2, 1, 0);
    expectVector(vertexOf(plane, 3), 2, -1, 0);
    EXPECT_EQ(plane.textureCoordinates()[1], 1);
    expectVector(normalOf(plane, 2), 0, 0, 1);
    EXPECT_EQ(plane.boundingBox().minX, -2);
    EXPECT_EQ(plane.boundingBox().maxY, 1);

    // The grid has 25 by 25 cells whatever the size: 26 x 26 = 676 vertices and 25 x 25 x 6 = 3750
    // indices.
    ASSERT_TRUE(plane.Generate(100, 50, false, 7));
    EXPECT_EQ(plane.topology(), CVx3DBasicGeometry::TriangleList);
    EXPECT_EQ(plane.vertexCount(), 676u);
    EXPECT_EQ(plane.indexCount(), 3750u);
    // Rows run upward from y = -25, so vertex 26 lies above vertex 0. The order 26, 0, 27 goes
    // down the left edge and then to the upper right, which is counter-clockwise seen from +z.
    EXPECT_EQ(indexAt(plane, 0), 26u);
    EXPECT_EQ(indexAt(plane, 1), 0u);
    EXPECT_EQ(indexAt(plane, 2), 27u);
    expectVector(vertexOf(plane, 0), -50, -25, 0);
    expectVector(vertexOf(plane, 675), 50, 25, 0);
    // Vertex 27 is the second one in the second row, one cell of 25 along, and its u is the first
    // float of its pair.
    EXPECT_FLOAT_EQ(plane.textureCoordinates()[2 * 27], 1.0f / 25);
    expectFacingOut(plane);

    // The same layout writes into the same block; another one makes a new block.
    const float* block = plane.positions();
    ASSERT_TRUE(plane.Generate(10, 10, false, 7));
    EXPECT_EQ(plane.positions(), block);
    ASSERT_TRUE(plane.Generate(10, 10, false, 3));
    EXPECT_EQ(plane.normals(), nullptr);
}

TEST_F(CVx3DBasicGeometryTest, CubesFaceOutOnEverySide)
{
    CVx3DGeometryCube cube;
    ASSERT_TRUE(cube.Generate(2, 4, 6, true, 7));
    // Corners are not shared between faces, because each face needs its own normal: 6 x 4 vertices
    // and 6 x 6 indices.
    EXPECT_EQ(cube.vertexCount(), 24u);
    EXPECT_EQ(cube.indexCount(), 36u);
    expectVector(vertexOf(cube, 0), -1, 2, -3);
    expectVector(vertexOf(cube, 23), 1, -2, 3);
    expectFacingOut(cube);
    EXPECT_EQ(cube.boundingBox().maxZ, 3);

    ASSERT_TRUE(cube.Generate(2, 4, 6, false, 7));
    // Each face is a grid of 20 by 20 cells: 21 x 21 = 441 vertices and 20 x 20 x 6 = 2400
    // indices, times six faces.
    EXPECT_EQ(cube.vertexCount(), 2646u);
    EXPECT_EQ(cube.indexCount(), 14400u);
    // Face 1, x = +1, starts at vertex 441 with z running from +3, and its cells at index 2400.
    expectVector(vertexOf(cube, 441), 1, -2, 3);
    expectVector(normalOf(cube, 441), 1, 0, 0);
    // Indices count from the start of the whole vertex array, so a face's cells carry its first
    // vertex, 441, as an offset; 21 more is one row on.
    EXPECT_EQ(indexAt(cube, 2400), 441u + 21u);
    EXPECT_EQ(indexAt(cube, 2401), 441u);
    expectFacingOut(cube);

    ASSERT_TRUE(cube.Generate(0, 4, 6, true, 7));
    // A flat cube's +x face takes the sign of zero.
    expectVector(normalOf(cube, 0), -1, 0, 0);
    expectVector(normalOf(cube, 4), -1, 0, 0);
}

TEST_F(CVx3DBasicGeometryTest, SpheresCloseAtThePolesAndTheSeam)
{
    CVx3DGeometryShpere sphere;
    ASSERT_TRUE(sphere.Generate(1, 7));
    // 31 rings of 61 vertices make 1891, and 30 x 60 cells of six indices make 10800. Vertex 61 *
    // ring + i is step i of that ring, from the south pole up.
    EXPECT_EQ(sphere.vertexCount(), 1891u);
    EXPECT_EQ(sphere.indexCount(), 10800u);
    expectVector(vertexOf(sphere, 0), 0, -1, 0);
    expectVector(vertexOf(sphere, 30 * 61), 0, 1, 0);
    for (std::uint32_t ring : { 5u, 15u, 29u }) {
        const CVxVector3D first = vertexOf(sphere, ring * 61);
        // The last vertex of a ring repeats the first one's position, so that u can run on to its
        // end there instead of jumping back within the last cell.
        const CVxVector3D seam = vertexOf(sphere, ring * 61 + 60);
        expectVector(seam, first.x, first.y, first.z);
        EXPECT_NEAR(first.lengthSquared(), 1, 1e-5f);
    }
    // The first longitude lies on +x.
    EXPECT_GT(vertexOf(sphere, 15 * 61).x, 0.99f);
    EXPECT_FLOAT_EQ(sphere.textureCoordinates()[2 * (61 + 30)], 0.5f);
    expectFacingOut(sphere);
    EXPECT_EQ(sphere.boundingBox().minY, -1);
}

TEST_F(CVx3DBasicGeometryTest, CustomMeshesCopyTheirArrays)
{
    const float positions[] = { 0, 0, 0, 1, 0, 0, 0, 1, 0 };
    const float normals[] = { 0, 0, 1, 0, 0, 1, 0, 0, 1 };
    const std::uint32_t indices[] = { 0, 1, 2 };
    CVx3DGeometryCustom::SLayout layout;
    layout.vertexCount = 3;
    layout.indexed = true;
    layout.indices32Bit = true;
    layout.indexCount = 3;
    // Positions need no flag. The texture coordinate array passed below is empty, which is
    // accepted because this layout does not ask for it.
    layout.attributeFlags = CVx3DBasicGeometry::Normals;
    const CVxByteArray positionBytes(reinterpret_cast<const char*>(positions), sizeof positions);
    const CVxByteArray normalBytes(reinterpret_cast<const char*>(normals), sizeof normals);
    const CVxByteArray indexBytes(reinterpret_cast<const char*>(indices), sizeof indices);
    CVx3DGeometryCustom mesh;
    EXPECT_EQ(mesh.GetType(), CVx3DBasicGeometry::CustomGeometry);
    ASSERT_TRUE(mesh.Initialize(positionBytes, CVxByteArray(), normalBytes, indexBytes, { 0, 1, 0, 1, 0, 0 }, layout));
    EXPECT_FALSE(mesh.IsNotGenerated());
    expectVector(vertexOf(mesh, 1), 1, 0, 0);
    EXPECT_EQ(static_cast<const std::uint32_t*>(mesh.indices())[2], 2u);
    EXPECT_EQ(mesh.textureCoordinates(), nullptr);
    EXPECT_EQ(mesh.boundingBox().maxY, 1);

    // A second fill, even a sound one of another layout, is refused and changes nothing.
    const float texCoords[] = { 0, 0, 1, 0, 0, 1 };
    const CVxByteArray texCoordBytes(reinterpret_cast<const char*>(texCoords), sizeof texCoords);
    // Differs in topology, indexing and attributes, so that a refused fill that had changed part
    // of the mesh would show in one of the checks below.
    CVx3DGeometryCustom::SLayout other = layout;
    other.topology = CVx3DBasicGeometry::TriangleStrip;
    other.indexed = false;
    other.attributeFlags = CVx3DBasicGeometry::TextureCoordinates;
    EXPECT_FALSE(mesh.Initialize(positionBytes, texCoordBytes, CVxByteArray(), CVxByteArray(), {}, other));
    EXPECT_FALSE(mesh.IsNotGenerated());
    EXPECT_EQ(mesh.topology(), CVx3DBasicGeometry::TriangleList);
    EXPECT_TRUE(mesh.indexed());
    EXPECT_EQ(static_cast<const std::uint32_t*>(mesh.indices())[2], 2u);
    EXPECT_EQ(mesh.textureCoordinates(), nullptr);
    EXPECT_NE(mesh.normals(), nullptr);
    EXPECT_EQ(mesh.boundingBox().maxY, 1);

    CVx3DGeometryCustom shortOne;
    layout.attributeFlags |= CVx3DBasicGeometry::TextureCoordinates;
    // The flag now asks for texture coordinates while their array is empty, so the fill is refused
    // and the mesh stays ungenerated.
    EXPECT_FALSE(shortOne.Initialize(positionBytes, CVxByteArray(), normalBytes, indexBytes, {}, layout));
    EXPECT_TRUE(shortOne.IsNotGenerated());
    // The log is taken once in this test, so the exact match also shows that the refused second
    // fill above logged nothing.
    EXPECT_EQ(TakeLogged(), "The arrays of the geometry are shorter than its layout!\n");
}

} // namespace
