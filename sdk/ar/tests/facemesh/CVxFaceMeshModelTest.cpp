/*
 * Exercises the mesh model through its public calls: the fixed topology of 119 points (mirror
 * table, triangle list, edge list), the points computed from landmarks, the per-point storage, the
 * XML reader and the weighted sum of offsets. Points 0 to 105 are landmarks set from outside, and
 * points 106 to 118 are computed from them, so a model has to receive its landmarks before
 * derivedPointPosition() gives useful results. The tests of orientation and symmetry share one
 * frontal face whose middle line is x = 0 with y up. The other tests build small models or parse
 * short documents, so that each expected number can be worked out by hand.
 */
#include "CVxFaceMeshModel.h"
#include "FrontalFace.h"
#include "VxExpandingEntities.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

namespace {

// Builds the complete frontal face in two passes. The landmarks go in first because the second
// pass computes points 106 to 118 from positions that are already stored; in the other order those
// points would be computed from the positions of a fresh model.
CVxFaceMeshModel frontalFaceModel()
{
    CVxFaceMeshModel model;
    for (int i = 0; i < 106; ++i)
        model.setPointPosition(i, CVxVector3D { kFrontalFace[i][0], kFrontalFace[i][1], 0.0f });
    for (int i = 106; i < model.pointCount(); ++i)
        model.setPointPosition(i, model.derivedPointPosition(i));
    return model;
}

// Cross product of the sides p-q and p-r, which is twice the triangle's area. With y up it is
// positive for a counter-clockwise turn: (0,0), (1,0), (0,1) gives 1, and swapping the last two
// gives -1. The callers use only the sign, so the factor of two does not matter.
float signedArea(const CVxFaceMeshModel& model, int a, int b, int c)
{
    const CVxVector3D p = model.pointPosition(a);
    const CVxVector3D q = model.pointPosition(b);
    const CVxVector3D r = model.pointPosition(c);
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Turns a triangle so that its smallest index comes first while keeping its direction. (5, 2, 9)
// and (9, 5, 2) both become (2, 9, 5), so they compare equal in a set, but the reversed (9, 2, 5)
// becomes (2, 5, 9) and stays different. The three indices must differ from one another.
std::tuple<int, int, int> rotatedToSmallest(int a, int b, int c)
{
    if (a < b && a < c)
        return { a, b, c };
    if (b < c)
        return { b, c, a };
    return { c, a, b };
}

const char* const kNoseBridgeWidth = R"(<?xml version='1.0' encoding='UTF-8'?>
<faceMesh type="noseBridgeWidth" globalSymmetric="true" globalLocked="false">
  <controlPoint id="43" offsetX="0.00397557" offsetY="0.0312365" offsetZ="0"/>
  <controlPoint id="78" offsetX="-0.01" offsetY="0.02" offsetZ="0"/>
  <controlPoint id="79" offsetX="0.01" offsetY="0.02" offsetZ="0"/>
</faceMesh>)";

} // namespace

TEST(CVxFaceMeshModelTest, MirrorTableIsAnInvolutionFixingTheMiddleLine)
{
    const CVxFaceMeshModel model;
    ASSERT_EQ(model.pointCount(), 119);
    const std::vector<std::uint16_t>& mirror = model.mirrorTable();
    std::set<int> fixed;
    for (int i = 0; i < model.pointCount(); ++i) {
        // Has to be fatal, because the next line uses the value as an index into the same table.
        ASSERT_LT(mirror[i], 119);
        EXPECT_EQ(mirror[mirror[i]], i) << "point " << i;
        if (mirror[i] == i)
            fixed.insert(i);
    }
    // Eleven points are their own partners; the other 108 form 54 left and right pairs.
    EXPECT_EQ(fixed, (std::set<int> { 16, 43, 44, 45, 46, 49, 87, 93, 98, 102, 108 }));
}

TEST(CVxFaceMeshModelTest, TrianglesFaceOneWayOnAFrontalFaceAndMirrorOntoEachOther)
{
    const CVxFaceMeshModel model = frontalFaceModel();
    const std::vector<std::uint16_t>& triangles = model.list(0);
    // 189 triangles of three indices each.
    ASSERT_EQ(triangles.size(), 567u);
    EXPECT_EQ(model.list(2), triangles);
    std::set<std::tuple<int, int, int>> all;
    std::set<int> used;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        ASSERT_TRUE(a < 119 && b < 119 && c < 119);
        // Three different corners are also what rotatedToSmallest() needs below to give one unique
        // form.
        ASSERT_TRUE(a != b && b != c && a != c) << "triangle " << t / 3;
        // Strictly greater than 0 rules out collapsed triangles as well as those turned the wrong
        // way.
        EXPECT_GT(signedArea(model, a, b, c), 0.0f) << "triangle " << a << " " << b << " " << c;
        all.insert(rotatedToSmallest(a, b, c));
        used.insert({ a, b, c });
    }
    // A triangle listed twice, even starting from another corner, would make this set smaller than
    // 189. The second count shows that no point is left out of the mesh.
    EXPECT_EQ(all.size(), 189u);
    EXPECT_EQ(used.size(), 119u);
    // Left and right halves of the mesh are each other's mirror images, turned the other way.
    const std::vector<std::uint16_t>& mirror = model.mirrorTable();
    // Mirroring reverses the turning direction, so the partners of b and c are swapped before the
    // lookup. Without the swap the search would be for the back side of the mirrored triangle.
    for (const auto& [a, b, c] : all)
        EXPECT_TRUE(all.count(rotatedToSmallest(mirror[a], mirror[c], mirror[b]))) << a << " " << b << " " << c;
}

TEST(CVxFaceMeshModelTest, EdgesAreTheThreeSidesOfEachTriangle)
{
    const CVxFaceMeshModel model;
    const std::vector<std::uint16_t>& triangles = model.list(0);
    const std::vector<std::uint16_t>& edges = model.list(1);
    // Each triangle gives three sides of two indices, so 567 triangle indices become 1134 edge
    // indices. A side shared by two triangles is stored once for each of them.
    ASSERT_EQ(edges.size(), triangles.size() * 2);
    for (std::size_t t = 0; t < triangles.size() / 3; ++t) {
        const std::vector<std::uint16_t> expected = { triangles[3 * t], triangles[3 * t + 1], triangles[3 * t + 1],
            triangles[3 * t + 2], triangles[3 * t + 2], triangles[3 * t] };
        EXPECT_EQ(std::vector<std::uint16_t>(
                      edges.begin() + std::ptrdiff_t(6 * t), edges.begin() + std::ptrdiff_t(6 * t + 6)),
            expected);
    }
    // The lists are numbered 0 to 2; the number just past them reports an empty list.
    EXPECT_EQ(model.listSize(3), 0);
}

TEST(CVxFaceMeshModelTest, DerivedPointsFollowTheLandmarks)
{
    CVxFaceMeshModel model;
    model.setPointPosition(82, CVxVector3D { 2, 4, 9 });
    model.setPointPosition(5, CVxVector3D { 4, 8, 0 });
    model.setPointPosition(37, CVxVector3D { -1, 1, 0 });
    model.setPointPosition(38, CVxVector3D { 1, 3, 0 });
    model.setPointPosition(104, CVxVector3D { 0, 0, 0 });
    model.setPointPosition(105, CVxVector3D { 10, 0, 0 });
    model.setPointPosition(52, CVxVector3D { 1, 1, 0 });
    model.setPointPosition(33, CVxVector3D { 1, 5, 0 });
    const CVxVector3D stored = model.pointPosition(82);
    // Only x and y of a position are kept; the 9 given as z above reads back as 0.
    EXPECT_FLOAT_EQ(stored.z, 0.0f);
    const CVxVector3D cheek = model.derivedPointPosition(106);
    // Midpoint of points 82 and 5: (2 + 4) / 2 = 3 and (4 + 8) / 2 = 6.
    EXPECT_FLOAT_EQ(cheek.x, 3.0f);
    EXPECT_FLOAT_EQ(cheek.y, 6.0f);
    const CVxVector3D brows = model.derivedPointPosition(108);
    // Midpoint of points 37 and 38: (-1 + 1) / 2 = 0 and (1 + 3) / 2 = 2.
    EXPECT_FLOAT_EQ(brows.x, 0.0f);
    EXPECT_FLOAT_EQ(brows.y, 2.0f);
    // From the eye corner up towards the brow, 0.45 of the pupils' distance.
    const CVxVector3D forehead = model.derivedPointPosition(109);
    // The pupils 104 and 105 are 10 apart, which makes the step 4.5. From point 52 at (1, 1)
    // straight up towards point 33 at (1, 5) this ends at y = 5.5, past the brow point itself.
    EXPECT_FLOAT_EQ(forehead.x, 1.0f);
    EXPECT_FLOAT_EQ(forehead.y, 5.5f);
    // Coincident eye and brow points give no direction: the eye point itself.
    const CVxVector3D still = model.derivedPointPosition(110);
    EXPECT_FLOAT_EQ(still.x, 0.0f);
    EXPECT_FLOAT_EQ(still.y, 0.0f);
    // Asked for a landmark, the call returns its stored position, so it can be used for every
    // index of the mesh.
    EXPECT_FLOAT_EQ(model.derivedPointPosition(82).x, 2.0f);
}

TEST(CVxFaceMeshModelTest, DerivedPointsOfAFrontalFaceAreMirrorImages)
{
    const CVxFaceMeshModel model = frontalFaceModel();
    for (int i = 106; i < 119; ++i) {
        const CVxVector3D point = model.derivedPointPosition(i);
        const CVxVector3D partner = model.derivedPointPosition(model.mirrorTable()[i]);
        // Partners lie at opposite x because the middle line is x = 0. For point 108, its own
        // partner, the check therefore demands an x of practically 0.
        EXPECT_NEAR(point.x, -partner.x, 1e-5) << "point " << i;
        EXPECT_NEAR(point.y, partner.y, 1e-5) << "point " << i;
    }
}

TEST(CVxFaceMeshModelTest, CentroidAndPointsOutsideTheMesh)
{
    CVxFaceMeshModel model;
    model.setPointPosition(0, CVxVector3D { 119, 238, 5 });
    const CVxVector3D centre = model.centroid();
    // The sum is divided by all 119 points, those at the origin included: 119 / 119 = 1 and 238 /
    // 119 = 2.
    EXPECT_FLOAT_EQ(centre.x, 1.0f);
    EXPECT_FLOAT_EQ(centre.y, 2.0f);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);

    // A copy, not a reference, so that the comparison at the end sees the state from before the
    // calls.
    const SVxFaceMeshPointData before = model.pointData();
    // One below the range, one past it, and the largest 16-bit index. Setters must ignore them and
    // getters must answer with zero or false.
    for (const int outside : { -1, 119, 65535 }) {
        model.setPointPosition(outside, CVxVector3D { 7, 7, 7 });
        model.setPointOffset(outside, CVxPointF { 7, 7 });
        model.setPointLocked(outside, true);
        EXPECT_FLOAT_EQ(model.pointPosition(outside).x, 0.0f);
        EXPECT_FLOAT_EQ(model.pointOffset(outside).y, 0.0f);
        EXPECT_FALSE(model.pointLocked(outside));
        EXPECT_FLOAT_EQ(model.derivedPointPosition(outside).x, 0.0f);
    }
    EXPECT_EQ(model.pointData().values, before.values);
    EXPECT_EQ(model.pointData().locks, before.locks);
}

TEST(CVxFaceMeshModelTest, PointDataKeepsPositionOffsetAndLockPerPoint)
{
    CVxFaceMeshModel model;
    model.setPointPosition(3, CVxVector3D { 1, 2, 3 });
    model.setPointOffset(3, CVxPointF { 4, 5 });
    model.setPointLocked(3, true);
    const SVxFaceMeshPointData& data = model.pointData();
    // Four floats and one 32-bit lock per point, without padding: 2380 bytes.
    EXPECT_EQ(sizeof(SVxFaceMeshPointData), 5 * 119 * 4u);
    // Values are grouped in fours per point, so point 3 starts at 4 * 3 = 12 with x, y, offset x,
    // offset y. The locks stand apart in their own array, indexed by point.
    EXPECT_FLOAT_EQ(data.values[12], 1.0f);
    EXPECT_FLOAT_EQ(data.values[13], 2.0f);
    EXPECT_FLOAT_EQ(data.values[14], 4.0f);
    EXPECT_FLOAT_EQ(data.values[15], 5.0f);
    EXPECT_EQ(data.locks[3], 1u);
}

TEST(CVxFaceMeshModelTest, DescriptionAttributes)
{
    struct SCase {
        const char* text;
        std::int32_t type;
        bool symmetric;
        bool locked;
    };
    // A missing attribute takes its default (type 0, symmetric, not locked). One that is present
    // counts as true only when it reads exactly 'true', so 'True' and even an empty value switch
    // the symmetry off. Type names are matched with their case, and unknown ones give 0.
    const SCase cases[] = {
        { "<faceMesh/>", 0, true, false },
        { "<faceMesh type='headSize'/>", 13, true, false },
        { "<faceMesh type='philtrumLength' globalLocked='true'/>", 19, true, true },
        { "<faceMesh type='HeadSize' globalSymmetric='True'/>", 0, false, false },
        { "<faceMesh type='' globalSymmetric='' globalLocked='TRUE'/>", 0, false, false },
    };
    for (const SCase& c : cases) {
        const std::unique_ptr<CVxFaceMeshModel> model = CVxFaceMeshModel::loadText(c.text);
        ASSERT_TRUE(model) << c.text;
        EXPECT_EQ(model->type(), c.type) << c.text;
        EXPECT_EQ(model->globalSymmetric(), c.symmetric) << c.text;
        EXPECT_EQ(model->globalLocked(), c.locked) << c.text;
    }
}

TEST(CVxFaceMeshModelTest, ControlPoints)
{
    const std::unique_ptr<CVxFaceMeshModel> model = CVxFaceMeshModel::loadText(R"(<faceMesh>
        <controlPoint id="1" offsetX="0.5" offsetY="-0.25" offsetZ="3" locked="true"/>
        <controlPoint id="2" offsetX="0.5" offsetY="0.5" locked="true"/>
        <controlPoint id="3" offsetX="abc" offsetY="1e60" offsetZ="0" locked="True"/>
        <group><controlPoint id="4" offsetX="1" offsetY="2" offsetZ="0"/></group>
        <controlPoint offsetX="9" offsetY="9" offsetZ="9" locked="true"/>
        <controlPoint id="x" offsetX="0.125" offsetY="0" offsetZ="0"/>
        <controlPoint id="119" offsetX="9" offsetY="9" offsetZ="9" locked="true"/>
        <controlPoint id="-3" offsetX="9" offsetY="9" offsetZ="9" locked="true"/>
    </faceMesh>)");
    ASSERT_TRUE(model);
    EXPECT_FLOAT_EQ(model->pointOffset(1).x, 0.5f);
    EXPECT_FLOAT_EQ(model->pointOffset(1).y, -0.25f);
    EXPECT_TRUE(model->pointLocked(1));
    // Without offsetZ the offset stays, the lock is read.
    EXPECT_FLOAT_EQ(model->pointOffset(2).x, 0.0f);
    EXPECT_TRUE(model->pointLocked(2));
    // Numbers that do not read, or are not finite as floats, are 0.
    EXPECT_FLOAT_EQ(model->pointOffset(3).x, 0.0f);
    EXPECT_FLOAT_EQ(model->pointOffset(3).y, 0.0f);
    // The lock has to read exactly "true"; "True" leaves the point unlocked.
    EXPECT_FALSE(model->pointLocked(3));
    // Control points are found inside other elements too, not only directly below the root.
    EXPECT_FLOAT_EQ(model->pointOffset(4).y, 2.0f);
    // An id that is no number is point 0.
    EXPECT_FLOAT_EQ(model->pointOffset(0).x, 0.125f);
    EXPECT_FALSE(model->pointLocked(0));
    // Points 0 to 4 were checked above. The rest staying 0 shows that id 119 is dropped and not
    // moved to the last point.
    for (int i = 5; i < model->pointCount(); ++i)
        EXPECT_FLOAT_EQ(model->pointOffset(i).x, 0.0f) << i;
}

TEST(CVxFaceMeshModelTest, DocumentsWithoutACompleteDescriptionAreRefused)
{
    // The third text holds a complete control point before its input ends: a point already read
    // does not save a document that turns out broken. A faceMesh element below another root is
    // refused as well.
    for (const char* text : { "", "<faceMesh>", "<faceMesh><controlPoint id='1' offsetX='1' offsetY='1' offsetZ='0'/>",
             "<other/>", "<root><faceMesh/></root>", "<faceMesh><a></b></faceMesh>", "not xml" })
        EXPECT_FALSE(CVxFaceMeshModel::loadText(text)) << text;
}

TEST(CVxFaceMeshModelTest, EntitiesThatWouldExpandWithoutBoundAreRefused)
{
    // One document: the reader spends its whole bound before it refuses, seconds under sanitizers.
    const std::string text = VxTenfoldEntityDoctype("faceMesh", "0")
        + "<faceMesh><controlPoint id='1' offsetX='&e10;' offsetY='0' offsetZ='0'/></faceMesh>";
    // Apart from the entity the description is complete, so the missing model is due to the entity
    // alone.
    EXPECT_FALSE(CVxFaceMeshModel::loadText(CVxString(text.c_str())));
}

TEST(CVxFaceMeshModelTest, LoadsFilesAndRefusesMissingOnes)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("noseBridgeWidth.xml").toStdString();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadFile() opens it.
    std::ofstream(path) << kNoseBridgeWidth;
    const std::unique_ptr<CVxFaceMeshModel> model = CVxFaceMeshModel::loadFile(CVxString(path.c_str()));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->type(), 18);
    EXPECT_FLOAT_EQ(model->pointOffset(43).y, 0.0312365f);
    EXPECT_FALSE(CVxFaceMeshModel::loadFile(CVxString(folder.filePath("missing.xml").toUtf8().constData())));
}

TEST(CVxFaceMeshModelTest, WeightedSumsStartFromAReset)
{
    const std::unique_ptr<CVxFaceMeshModel> noseBridge = CVxFaceMeshModel::loadText(kNoseBridgeWidth);
    ASSERT_TRUE(noseBridge);
    CVxFaceMeshModel working;
    working.setPointPosition(43, CVxVector3D { 3, 4, 0 });
    working.setPointLocked(43, true);
    // Point 10 gets an offset that the description does not touch; only the reset can bring it
    // back to 0.
    working.setPointOffset(10, CVxPointF { 1, 1 });
    working.reset();
    working.addWeighted(noseBridge.get(), 0.5f);
    // A null description adds nothing, whatever its weight.
    working.addWeighted(nullptr, 3.0f);
    EXPECT_FLOAT_EQ(working.pointOffset(43).x, 0.00397557f * 0.5f);
    EXPECT_FLOAT_EQ(working.pointOffset(43).y, 0.0312365f * 0.5f);
    EXPECT_FLOAT_EQ(working.pointOffset(10).x, 0.0f);
    EXPECT_FLOAT_EQ(working.pointOffset(44).x, 0.0f);
    // Positions and locks are the frame's and stay.
    EXPECT_FLOAT_EQ(working.pointPosition(43).x, 3.0f);
    EXPECT_TRUE(working.pointLocked(43));
    // A second half is added to the first without a reset in between, which gives the full offset
    // of the file.
    working.addWeighted(noseBridge.get(), 0.5f);
    EXPECT_FLOAT_EQ(working.pointOffset(43).y, 0.0312365f);
}
