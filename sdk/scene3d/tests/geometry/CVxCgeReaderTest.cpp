/*
 * Writes small geometry files, damages chosen bytes and checks what the reader and the loader make
 * of them. Opening a file checks its header and reads its frame table; the blocks a frame points
 * to are checked later, when that frame is read. The loader stands on top of the reader and turns
 * each frame it can draw into a mesh, logging and skipping the others, so one bad frame does not
 * fail the file. Expected offsets and messages are spelled out here, so a change of the format or
 * of a text has to be made here too.
 */
#include "CVxCgeReader.h"
#include "CgeTestFiles.h"
#include "LoggedFileTest.h"
#include "VxGeometryFile.h"

namespace {

class CVxCgeReaderTest : public LoggedFileTest {
protected:
    // The name is the same on each call, so a path from an earlier call in a test refers to the
    // latest contents.
    CVxString Write(const std::string& bytes) { return files.Write("g.cge", bytes); }

};

SCgeTestFrame cgeTriangle()
{
    SCgeTestFrame frame;
    frame.positions = { 0, 0, 0, 1, 0, 0, 0, 2, -1 };
    frame.textureCoordinates = { 0, 0, 1, 0, 0, 1 };
    frame.indices = { 0, 1, 2 };
    const float box[6] = { 0, 1, 0, 2, -1, 0 };
    std::copy(box, box + 6, frame.boundingBox);
    return frame;
}

TEST_F(CVxCgeReaderTest, AWrittenFileBecomesGeometryWithItsCountsAndBox)
{
    SCgeTestFrame strip;
    // Type 2 loads as a triangle strip; the frames that leave the type alone load as triangle
    // lists.
    strip.primitiveType = 2;
    // 70000 vertices are more than a 16-bit index can reach, which is allowed because this frame
    // has no indices.
    strip.positions.assign(3 * 70000, 0.5f);
    strip.normals.assign(3 * 70000, 1.0f);
    SCgeTestFrame wide = cgeTriangle();
    wide.indexSize = 4;
    const CVxString path = Write(CgeTestFile({ cgeTriangle(), strip, wide }));

    CVxCgeReader reader(path);
    ASSERT_TRUE(reader.isOpen());
    std::vector<SVxCgeFrameInfo> table;
    reader.frameIndexTable(&table);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].vertexCount, 70000u);
    // An index offset of zero marks a frame without indices.
    EXPECT_EQ(table[1].indexOffset, 0u);

    std::vector<std::unique_ptr<CVx3DGeometryCustom>> geometries;
    ASSERT_TRUE(VxLoadGeometryFile(path, &geometries));
    ASSERT_EQ(geometries.size(), 3u);
    const CVx3DGeometryCustom& triangle = *geometries[0];
    EXPECT_EQ(triangle.GetType(), CVx3DBasicGeometry::CustomGeometry);
    EXPECT_FALSE(triangle.IsNotGenerated());
    EXPECT_TRUE(triangle.loadedFromFile());
    EXPECT_EQ(triangle.vertexCount(), 3u);
    EXPECT_EQ(triangle.indexCount(), 3u);
    EXPECT_EQ(triangle.indexType(), CVx3DBasicGeometry::IndexUInt16);
    EXPECT_EQ(triangle.attributeFlags(), CVx3DBasicGeometry::Positions | CVx3DBasicGeometry::TextureCoordinates);
    EXPECT_EQ(triangle.topology(), CVx3DBasicGeometry::TriangleList);
    EXPECT_EQ(triangle.positions()[7], 2);
    EXPECT_EQ(triangle.textureCoordinates()[5], 1);
    EXPECT_EQ(static_cast<const std::uint16_t*>(triangle.indices())[2], 2);
    EXPECT_EQ(triangle.boundingBox().maxY, 2);
    EXPECT_EQ(triangle.boundingBox().minZ, -1);
    const CVx3DGeometryCustom& stripGeometry = *geometries[1];
    EXPECT_EQ(stripGeometry.topology(), CVx3DBasicGeometry::TriangleStrip);
    EXPECT_FALSE(stripGeometry.indexed());
    EXPECT_EQ(stripGeometry.attributeFlags(), CVx3DBasicGeometry::Positions | CVx3DBasicGeometry::Normals);
    // The z of the last vertex's normal, the final float of the array, so the whole block must
    // have been copied.
    EXPECT_EQ(stripGeometry.normals()[3 * 69999 + 2], 1);
    EXPECT_EQ(geometries[2]->indexType(), CVx3DBasicGeometry::IndexUInt32);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxCgeReaderTest, BrokenHeadersAreRefusedWithTheirMessages)
{
    const std::string good = CgeTestFile({ cgeTriangle() });
    struct SCase {
        std::string file;
        const char* first; // null when only the read failure is logged
    };
    // Each copy is damaged in one field, so each message can be traced to one check.
    std::string version = good, headerSize = good, offset = good, count = good, beyond = good;
    CgePatch32(&version, 4, 2);
    CgePatch32(&headerSize, 8, 32);
    // The table offset takes bytes 16 to 23 and ends the header, so a table at 23 would overlap
    // the header's last byte.
    CgePatch64(&offset, 16, 23);
    // These two keep a sound header. The count claims far more records than the file holds, and
    // the offset lies far past its end, so both fail at the table.
    CgePatch32(&count, 12, 0xffffffffu);
    CgePatch64(&beyond, 16, std::uint64_t(1) << 62);
    const SCase cases[] = {
        { ".CG", nullptr },
        { "XCGE" + good.substr(4), "Invalid signature in " },
        { version, "Unsupported file version(2) in " },
        { headerSize, "Invalid header size in " },
        { offset, "Invalid frame index table offset in " },
        { good.substr(0, 20), nullptr },
    };
    for (const SCase& c : cases) {
        const CVxString path = Write(c.file);
        EXPECT_FALSE(CVxCgeReader(path).isOpen());
        const std::string failure = "Failed to read header of " + path.toStdString() + "\n";
        // The specific reason comes first, then the general read failure. A file cut short, such
        // as the 20 bytes that end inside the table offset, gives the second line alone.
        EXPECT_EQ(TakeLogged(), c.first ? c.first + path.toStdString() + "\n" + failure : failure);
    }
    for (const std::string& table : { count, beyond, good.substr(0, 100) }) {
        const CVxString path = Write(table);
        EXPECT_FALSE(CVxCgeReader(path).isOpen());
        EXPECT_EQ(TakeLogged(), "Failed to read frame index table of " + path.toStdString() + "\n");
    }
    EXPECT_FALSE(CVxCgeReader(files.Path("none.cge")).isOpen());
    EXPECT_EQ(TakeLogged(), "Failed to open file " + files.Path("none.cge").toStdString() + "\n");
}

TEST_F(CVxCgeReaderTest, FramesAreReadOnlyWhereTheirBlocksLieInsideTheFile)
{
    std::string file = CgeTestFile({ cgeTriangle(), cgeTriangle(), cgeTriangle(), cgeTriangle(), cgeTriangle() });
    CgePatch32(&file, CgeRecordOffset(1) + 4, 0xfffffff0u); // vertex count x 12 passes 32 bits
    CgePatch32(&file, CgeRecordOffset(2) + 12, 3); // index size
    CgePatch64(&file, CgeRecordOffset(3) + 32, file.size() - 4); // normals past the end
    // The value is 2^64 - 3. Adding the six index bytes wraps to 3, which would look like a block
    // inside the file if the sum were compared unchecked.
    CgePatch64(&file, CgeRecordOffset(4) + 44, ~std::uint64_t(0) - 2); // offset + size wraps
    CVxCgeReader reader(Write(file));
    // Opening succeeds although four of the five frames are damaged, since their blocks are
    // checked frame by frame.
    ASSERT_TRUE(reader.isOpen());
    CVxByteArray positions, coordinates, normals, indices;
    EXPECT_TRUE(reader.readFrame(0, &positions, &coordinates, &normals, &indices));
    // Nine floats, six floats and three 2-byte indices.
    EXPECT_EQ(positions.size(), 36);
    EXPECT_EQ(coordinates.size(), 24);
    EXPECT_EQ(indices.size(), 6);
    // Frames 1 to 4 are the damaged ones, 5 is one past the last, and the largest value would wrap
    // if one were added to it.
    for (std::uint32_t frame : { 1u, 2u, 3u, 4u, 5u, 0xffffffffu }) {
        CVxByteArray untouched("kept");
        EXPECT_FALSE(reader.readFrame(frame, &positions, &coordinates, &untouched, &indices)) << frame;
        EXPECT_EQ(untouched, CVxByteArray("kept")) << "the normals are read only after the coordinates";
    }
}

TEST_F(CVxCgeReaderTest, TheLoaderSkipsFramesItCannotDraw)
{
    SCgeTestFrame past = cgeTriangle();
    past.indices = { 0, 1, 3 };
    SCgeTestFrame bytes = cgeTriangle();
    bytes.indexSize = 1;
    SCgeTestFrame points = cgeTriangle();
    points.primitiveType = 16;
    SCgeTestFrame plain;
    // One vertex with nothing but a position is enough for a mesh, and this is the frame that has
    // to survive.
    plain.positions = { 1, 2, 3 };
    std::string file = CgeTestFile({ past, bytes, points, cgeTriangle(), cgeTriangle(), plain });
    // 2^28 vertices of 12 bytes would take 3 GiB, so the reader refuses the frame and the loader
    // names it by its number.
    CgePatch32(&file, CgeRecordOffset(3) + 4, 1u << 28); // more vertices than the file holds
    // The frame still counts three indices, but offset zero means that it has none. Reading it
    // works, and the mesh then refuses arrays shorter than its layout.
    CgePatch64(&file, CgeRecordOffset(4) + 44, 0); // indexed without indices
    const CVxString path = Write(file);
    std::vector<std::unique_ptr<CVx3DGeometryCustom>> geometries;
    // True although five of the six frames were skipped: the file itself could be read.
    ASSERT_TRUE(VxLoadGeometryFile(path, &geometries));
    ASSERT_EQ(geometries.size(), 1u);
    EXPECT_EQ(geometries[0]->vertexCount(), 1u);
    EXPECT_FALSE(geometries[0]->indexed());
    EXPECT_EQ(geometries[0]->attributeFlags(), CVx3DBasicGeometry::Positions);
    const std::string logged = TakeLogged();
    EXPECT_NE(logged.find("The indices of the geometry reach past its vertices!"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Qela can't support unsigned byte index type."), std::string::npos) << logged;
    EXPECT_NE(logged.find("Skipped frame 3 of " + path.toStdString() + ": its arrays cannot be read"), std::string::npos)
        << logged;
    EXPECT_NE(logged.find("The arrays of the geometry are shorter than its layout!"), std::string::npos) << logged;

    geometries.clear();
    // A file without frames is valid and gives an empty list, so success does not promise a mesh.
    EXPECT_TRUE(VxLoadGeometryFile(Write(CgeTestFile({})), &geometries));
    EXPECT_TRUE(geometries.empty());
    EXPECT_FALSE(VxLoadGeometryFile(CVxString(), &geometries));
}

} // namespace
