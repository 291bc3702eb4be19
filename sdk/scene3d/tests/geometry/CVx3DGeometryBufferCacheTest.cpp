/*
 * Checks how geometry reaches GPU buffers through one cache. Unit shapes are uploaded once and
 * shared, with the wanted size handed back as a matrix, while geometry files are shared by path
 * and counted by acquire and release. Unused files stay cached until more than twenty are held or
 * a purge comes, and a release that returns false is how the tests see that a file has gone. The
 * fixture makes a recording context current before the cache exists and drops the cache before the
 * context is released; buffer contents are read back from what that context recorded.
 */
#include "CVx3DGeometryBufferCache.h"
#include "CRecordingQelContext.h"
#include "CVx3DGeometryPlane.h"
#include "CgeTestFiles.h"
#include "LoggedFileTest.h"
#include "RecordingQelResources.h"

#include <cstring>
#include <memory>

namespace {

class CVx3DGeometryBufferCacheTest : public LoggedFileTest {
protected:
    void SetUp() override
    {
        LoggedFileTest::SetUp();
        // A fatal failure here skips the test body but not TearDown, which copes with a cache that
        // was not made yet.
        ASSERT_TRUE(m_context.MakeCurrent());
        cache = std::make_unique<CVx3DGeometryBufferCache>();
    }
    // The buffers go while their context is current.
    void TearDown() override
    {
        cache.reset();
        m_context.DoneCurrent();
        LoggedFileTest::TearDown();
    }

    static std::vector<float> Floats(const CVxRefPtr<CQelBuffer>& buffer)
    {
        // The cast is unchecked: it relies on the buffer having been made while the recording
        // context was current.
        const auto& bytes = static_cast<CRecordingBuffer*>(buffer.get())->bytes;
        std::vector<float> floats(bytes.size() / sizeof(float));
        // Copying the bytes avoids reading them through a float pointer, for which the byte
        // storage need be neither aligned nor typed. Bytes short of a whole float at the end are
        // dropped.
        std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
        return floats;
    }
    CVxString WriteFile(const std::string& name, const std::vector<SCgeTestFrame>& frames)
    {
        return files.Write(name, CgeTestFile(frames));
    }

    // Declared before the cache, so it is destroyed after it.
    CRecordingQelContext m_context;
    std::unique_ptr<CVx3DGeometryBufferCache> cache;
};

SCgeTestFrame bufferCacheTriangle(float offset = 0)
{
    // The triangle spans offset to offset + 1 in x, 0 to 2 in y and -1 to 0 in z. The box is
    // written by hand to match, as minimum and maximum for each axis in turn.
    SCgeTestFrame frame;
    frame.positions = { offset, 0, 0, offset + 1, 0, 0, offset, 2, -1 };
    frame.textureCoordinates = { 0, 0, 1, 0, 0, 1 };
    frame.indices = { 0, 1, 2 };
    const float box[6] = { offset, offset + 1, 0, 2, -1, 0 };
    std::copy(box, box + 6, frame.boundingBox);
    return frame;
}

TEST_F(CVx3DGeometryBufferCacheTest, UnitShapesAreSharedAndSizedByTheirMatrix)
{
    SVx3DVertexBufferDesc small, large;
    CVxMatrix4x4 smallMatrix, largeMatrix;
    ASSERT_TRUE(cache->GetCube(2, 3, 4, false, &small, &smallMatrix));
    ASSERT_TRUE(cache->GetCube(10, 20, 30, false, &large, &largeMatrix));
    // One buffer serves both sizes; the sizes 2, 3, 4 and 10, 20, 30 show up just on the diagonals
    // of the matrices.
    EXPECT_EQ(small.positionNormalBuffer.get(), large.positionNormalBuffer.get());
    EXPECT_EQ(small.attributeFlags, 7);
    EXPECT_EQ(smallMatrix(0, 0), 2);
    EXPECT_EQ(smallMatrix(2, 2), 4);
    EXPECT_EQ(largeMatrix(1, 1), 20);

    SVx3DVertexBufferDesc simpleCube;
    CVxMatrix4x4 matrix;
    ASSERT_TRUE(cache->GetCube(1, 1, 1, true, &simpleCube, &matrix));
    // The simple cube is a shape of its own with other attributes, so it must not be answered with
    // the full cube's buffer.
    EXPECT_NE(simpleCube.positionNormalBuffer.get(), small.positionNormalBuffer.get());
    EXPECT_EQ(simpleCube.attributeFlags, 3);

    SVx3DVertexBufferDesc sphere;
    ASSERT_TRUE(cache->GetSphere(5, &sphere, &matrix));
    EXPECT_EQ(matrix(0, 0), 5);
    EXPECT_EQ(matrix(2, 2), 5);
    EXPECT_EQ(sphere.attributeFlags, 7);
    SVx3DVertexBufferDesc grid;
    ASSERT_TRUE(cache->GetSurfaceGrid(&grid));
    EXPECT_EQ(grid.attributeFlags, 3);
    // More than four vertices means that this is a real grid and not the simple strip.
    EXPECT_GT(grid.vertexCount, 4u);

    // After a purge the next request makes the shapes again.
    cache->ReleaseAll(false);
    SVx3DVertexBufferDesc again;
    ASSERT_TRUE(cache->GetCube(1, 1, 1, false, &again, &matrix));
    EXPECT_NE(again.positionNormalBuffer.get(), nullptr);
    // Some shapes exist again by now, so preparing them all has to accept those already made.
    EXPECT_TRUE(cache->PrepareUnitGeometries());
}

TEST_F(CVx3DGeometryBufferCacheTest, ASimplePlaneFacesTheViewerAndAReadyDescriptorIsNotRefilled)
{
    SVx3DVertexBufferDesc plane;
    CVxMatrix4x4 matrix;
    ASSERT_TRUE(cache->GetPlane(1280, 720, true, &plane, &matrix));
    EXPECT_EQ(matrix(0, 0), 1280);
    EXPECT_EQ(matrix(1, 1), 720);
    ASSERT_EQ(plane.vertexCount, 4u);
    const std::vector<float> positionNormals = Floats(plane.positionNormalBuffer);
    // Positions and normals are interleaved, six floats to a vertex, so four vertices give 24. The
    // loop below indexes on that basis, hence the assert.
    ASSERT_EQ(positionNormals.size(), 24u);
    for (std::size_t vertex = 0; vertex < 4; ++vertex) {
        // Of a vertex's six floats, 2 is z, 3 is the normal's x and 5 its z: the plane lies at z =
        // 0 and faces +z.
        EXPECT_EQ(positionNormals[vertex * 6 + 2], 0);
        EXPECT_EQ(positionNormals[vertex * 6 + 3], 0);
        EXPECT_EQ(positionNormals[vertex * 6 + 5], 1);
    }
    // Five floats to a vertex, x, y, z, u, v, which puts u at byte 12. The geometry file test
    // reads its vertex copy by the same layout.
    EXPECT_EQ(plane.stride, 20);
    EXPECT_EQ(plane.textureCoordinateOffset, 12);
    EXPECT_EQ(plane.cpuCopy, nullptr);

    CVx3DGeometryPlane other;
    ASSERT_TRUE(other.Generate(1, 1, true, 3));
    CQelBuffer* before = plane.positionNormalBuffer.get();
    // Takes away whatever was logged so far, so that the search below can match nothing but the
    // upload's own message.
    TakeLogged();
    // Upload fills empty descriptors. Refusing a filled one keeps its buffers in place, which the
    // unchanged pointer shows.
    EXPECT_FALSE(cache->Upload(&plane, other));
    EXPECT_NE(TakeLogged().find("Can't re-populate vertex buffer descriptor!"), std::string::npos);
    EXPECT_EQ(plane.positionNormalBuffer.get(), before);
}

TEST_F(CVx3DGeometryBufferCacheTest, AFlatRectangleMapsOntoTheUnitPlane)
{
    const CVxVector3D upperLeft { -640, 360, 0 }, lowerLeft { -640, -360, 0 }, upperRight { 640, 360, 0 },
        lowerRight { 640, -360, 0 };
    SVx3DVertexBufferDesc plane;
    CVxMatrix4x4 matrix;
    ASSERT_TRUE(cache->GetDegeneratePlane(upperLeft, lowerLeft, upperRight, lowerRight, true, &plane, &matrix));
    // Width and height go to the diagonal, 640 - -640 = 1280 and 360 - -360 = 720. The rectangle
    // is centred on the origin, so the last column holds no shift.
    EXPECT_EQ(matrix(0, 0), 1280);
    EXPECT_EQ(matrix(1, 1), 720);
    EXPECT_EQ(matrix(0, 3), 0);

    const CVxVector3D shifted { 100, 360, 0 }, shiftedRight { 300, 360, 0 }, shiftedLowerLeft { 100, 160, 0 },
        shiftedLowerRight { 300, 160, 0 };
    ASSERT_TRUE(
        cache->GetDegeneratePlane(shifted, shiftedLowerLeft, shiftedRight, shiftedLowerRight, true, &plane, &matrix));
    // The shift is the rectangle's centre: (100 + 300) / 2 = 200 and (360 + 160) / 2 = 260. The
    // size is 200 each way.
    EXPECT_EQ(matrix(0, 3), 200);
    EXPECT_EQ(matrix(1, 3), 260);
    EXPECT_EQ(matrix(0, 0), 200);

    struct SCase {
        CVxVector3D upperLeft, lowerLeft, upperRight, lowerRight;
        bool degenerate;
    };
    // One corner 0.01 out of the plane still counts as flat and 0.02 does not, so the tolerance
    // lies between them. A slanted left edge fails, and so do flipped corners, which a plain
    // positive scale of the unit plane could not reproduce.
    const SCase cases[] = {
        { upperLeft, lowerLeft, upperRight, { 640, -360, 0.01f }, true },
        { upperLeft, lowerLeft, upperRight, { 640, -360, 0.02f }, false },
        { upperLeft, { -630, -360, 0 }, upperRight, lowerRight, false },
        { upperRight, lowerRight, upperLeft, lowerLeft, false }, // mirrored
        { lowerLeft, upperLeft, lowerRight, upperRight, false }, // upside down
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CVx3DGeometryBufferCache::IsDegeneratePlane(c.upperLeft, c.lowerLeft, c.upperRight, c.lowerRight),
            c.degenerate);
    TakeLogged();
    // GetDegeneratePlane makes the check itself, so a caller that skipped IsDegeneratePlane gets a
    // refusal and not a flattened surface.
    EXPECT_FALSE(cache->GetDegeneratePlane(
        upperLeft, lowerLeft, upperRight, { 640, -360, 0.02f }, true, &plane, &matrix));
    EXPECT_NE(TakeLogged().find("The bilinear surface is not a degenerated plane!"), std::string::npos);
}

TEST_F(CVx3DGeometryBufferCacheTest, AGeometryFileIsSharedWithItsBoxAndKeepsAVertexCopy)
{
    SCgeTestFrame past = bufferCacheTriangle();
    // Three vertices have the indices 0 to 2, so 3 is the first one past them.
    past.indices = { 0, 1, 3 };
    // The bad mesh stands in the middle, so the second part kept must come from the third frame.
    const CVxString path = WriteFile("two.cge", { bufferCacheTriangle(), past, bufferCacheTriangle(5) });
    std::vector<SVx3DMeshPart> parts;
    SVx3DBoundingBox box;
    TakeLogged();
    ASSERT_TRUE(cache->AcquireGeometryFile(path, &parts, &box));
    // The mesh whose index passes its vertices is left out; the others stay.
    EXPECT_NE(TakeLogged().find("The indices of the geometry reach past its vertices!"), std::string::npos);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(box.minX, 0);
    // The file's box joins the boxes of its meshes: x from 0 to 1 and from 5 to 6 gives 0 to 6.
    EXPECT_EQ(box.maxX, 6);
    EXPECT_EQ(box.maxY, 2);
    const SVx3DVertexBufferDesc& first = parts[0].buffers;
    EXPECT_TRUE(first.indexed);
    EXPECT_EQ(first.indexCount, 3u);
    EXPECT_EQ(first.stride, 20);
    ASSERT_NE(first.cpuCopy, nullptr);
    // Vertex n starts at float 5 * n of the copy, so 5 + 1 is y of the second vertex and 10 + 4 is
    // v of the third.
    EXPECT_EQ(static_cast<const float*>(first.cpuCopy)[5 + 1], 0); // second vertex's y
    EXPECT_EQ(static_cast<const float*>(first.cpuCopy)[5 + 0], 1); // second vertex's x
    EXPECT_EQ(static_cast<const float*>(first.cpuCopy)[10 + 4], 1); // third vertex's v

    std::vector<SVx3DMeshPart> again;
    ASSERT_TRUE(cache->AcquireGeometryFile(path, &again, &box));
    // The second acquire hands out the same buffers instead of loading again. It counts as another
    // use, so two releases follow.
    EXPECT_EQ(again[1].buffers.positionNormalBuffer.get(), parts[1].buffers.positionNormalBuffer.get());
    EXPECT_TRUE(cache->ReleaseGeometryFile(path));
    EXPECT_TRUE(cache->ReleaseGeometryFile(path));

    EXPECT_FALSE(cache->ReleaseGeometryFile(CVxString("never.cge")));
    EXPECT_NE(TakeLogged().find("Invalid geometry file path!"), std::string::npos);
}

TEST_F(CVx3DGeometryBufferCacheTest, FilesWithoutDrawableMeshesAreNotCached)
{
    SCgeTestFrame bytes = bufferCacheTriangle();
    bytes.indexSize = 1;
    const CVxString path = WriteFile("bytes.cge", { bytes, bytes });
    std::vector<SVx3DMeshPart> parts;
    SVx3DBoundingBox box;
    TakeLogged();
    EXPECT_FALSE(cache->AcquireGeometryFile(path, &parts, &box));
    EXPECT_TRUE(parts.empty());
    const std::string logged = TakeLogged();
    const std::string message = "Qela can't support unsigned byte index type.";
    const std::size_t firstAt = logged.find(message);
    ASSERT_NE(firstAt, std::string::npos) << logged;
    // The file has two such meshes, and the message must come once for each: the first refusal
    // does not end the loading.
    EXPECT_NE(logged.find(message, firstAt + 1), std::string::npos) << logged;
    EXPECT_FALSE(cache->ReleaseGeometryFile(path)); // nothing was cached

    EXPECT_FALSE(cache->AcquireGeometryFile(files.Path("missing.cge"), &parts, &box));
    EXPECT_NE(TakeLogged().find("Failed to create GEO reader for " + files.Path("missing.cge").toStdString()),
        std::string::npos);
    EXPECT_FALSE(cache->AcquireGeometryFile(CVxString(), &parts, &box));
}

TEST_F(CVx3DGeometryBufferCacheTest, UnusedFilesBeyondTwentyGoOldestFirstAndUsedOnesStay)
{
    std::vector<CVxString> paths;
    // Twenty files fill the cache, the twenty-first pushes one out, and the last one is for the
    // second cache below.
    for (int i = 0; i < 22; ++i)
        paths.push_back(WriteFile("f" + std::to_string(i) + ".cge", { bufferCacheTriangle(float(i)) }));
    std::vector<SVx3DMeshPart> parts;
    SVx3DBoundingBox box;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(cache->AcquireGeometryFile(paths[std::size_t(i)], &parts, &box));
        // Releasing a file ends its use but leaves it cached, which makes it a candidate for
        // removal.
        ASSERT_TRUE(cache->ReleaseGeometryFile(paths[std::size_t(i)]));
    }
    // File 0 is used again, so file 1 is now the least recently used.
    ASSERT_TRUE(cache->AcquireGeometryFile(paths[0], &parts, &box));
    ASSERT_TRUE(cache->ReleaseGeometryFile(paths[0]));
    ASSERT_TRUE(cache->AcquireGeometryFile(paths[20], &parts, &box));
    TakeLogged();
    // False means that the path is no longer cached: the twenty-first file pushed out file 1.
    EXPECT_FALSE(cache->ReleaseGeometryFile(paths[1]));
    EXPECT_NE(TakeLogged().find("Invalid geometry file path!"), std::string::npos);
    // File 0 has no user at this point and its release still returns true, so the result tells
    // whether a file is cached, not whether it was in use. Acquiring it again balances the count.
    EXPECT_TRUE(cache->ReleaseGeometryFile(paths[0]) && cache->AcquireGeometryFile(paths[0], &parts, &box));

    // With every file in use nothing goes.
    auto busy = std::make_unique<CVx3DGeometryBufferCache>();
    // All 22 files are acquired without a release, so the cache grows past twenty instead of
    // taking buffers from their users.
    for (const CVxString& path : paths)
        ASSERT_TRUE(busy->AcquireGeometryFile(path, &parts, &box));
    for (const CVxString& path : paths)
        EXPECT_TRUE(busy->ReleaseGeometryFile(path) && busy->AcquireGeometryFile(path, &parts, &box));

    // A purge keeps the files in use; destruction reports them.
    busy->ReleaseAll(false);
    // True because the purge left the file alone. This was its last use, so the next purge removes
    // it and the release after that fails.
    EXPECT_TRUE(busy->ReleaseGeometryFile(paths[21]));
    busy->ReleaseAll(false);
    EXPECT_FALSE(busy->ReleaseGeometryFile(paths[21]));
    TakeLogged();
    // The other 21 files are still in use here, and that is what the destructor reports.
    busy.reset();
    EXPECT_NE(TakeLogged().find("Geometry usage counter abnormal!"), std::string::npos);
}

TEST_F(CVx3DGeometryBufferCacheTest, TextureCoordinatesAreRewrittenOnlyForTheirVertexCount)
{
    SVx3DVertexBufferDesc plane;
    CVxMatrix4x4 matrix;
    ASSERT_TRUE(cache->GetPlane(1, 1, true, &plane, &matrix));
    const float pairs[8] = { 0.5f, 0.5f, 1, 0, 0, 1, 0.25f, 0.75f };
    TakeLogged();
    // The plane has four vertices. Three pairs are refused as a whole instead of updating part of
    // the buffer.
    EXPECT_FALSE(cache->UpdateTexCoords(&plane, pairs, 3));
    EXPECT_NE(TakeLogged().find("Input vertices count is not valid!!"), std::string::npos);
    ASSERT_TRUE(cache->UpdateTexCoords(&plane, pairs, 4));
    // The new coordinates wait as a pending upload, and the recorded bytes are compared only after
    // the flush.
    m_context.FlushPendingUploads();
    const std::vector<float> written = Floats(plane.textureCoordinateBuffer);
    ASSERT_EQ(written.size(), 8u);
    EXPECT_EQ(written[6], 0.25f);
    EXPECT_EQ(written[7], 0.75f);

    // A copy of the descriptor, so dropping its buffer reference leaves the plane's own one in
    // place.
    SVx3DVertexBufferDesc broken = plane;
    broken.textureCoordinateBuffer.reset();
    EXPECT_FALSE(cache->UpdateTexCoords(&broken, pairs, 4));
    EXPECT_NE(TakeLogged().find("Input texcoord vertices buffer is invalid!!"), std::string::npos);
    SVx3DVertexBufferDesc withoutCoordinates;
    withoutCoordinates.attributeFlags = SVx3DVertexBufferDesc::Positions;
    // A geometry without texture coordinates has nothing to rewrite, and that counts as success
    // even though it has no buffer.
    EXPECT_TRUE(cache->UpdateTexCoords(&withoutCoordinates, pairs, 4));
}

} // namespace
