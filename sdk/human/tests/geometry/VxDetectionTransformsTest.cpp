/*
 * Checks how detected points, rectangles, faces and hands are mapped from the stored frame to a
 * turned, mirrored or scaled one. Single points are compared with values worked out by hand, and a
 * whole face is mapped and then brought back by the inverse steps. Mirroring changes both the
 * coordinates and the order of the points, so the tables that pair left with right points are
 * checked on their own as well.
 */
#include "VxDetectionTransforms.h"
#include "VxFaceTemplate.h"
#include "VxMirrorPairs.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The sides differ, so a mapping that used the wrong side after a quarter turn would give a
// different number.
constexpr SVxFrameSize kStored = { 1920, 1080 };

// The template's 106 points as x, y landmarks placed in the stored frame, whole pixels.
SVxFaceDetection templateFace()
{
    SVxFaceDetection face;
    for (int i = 0; i < 106; ++i) {
        const auto v = VxFaceTemplateVertex(i);
        // Whole numbers of this size subtract exactly in float, which lets the round trip below
        // compare with EXPECT_EQ instead of a tolerance.
        face.landmarks.insert(face.landmarks.end(), { std::round(v[0]) + 600, std::round(v[1]) + 400 });
        // The score is the point's own index, so after a reordering it tells which point it came
        // from.
        face.landmarkScores.push_back(float(i));
    }
    face.rect = { 500, 300, 700, 500 };
    face.yaw = 12;
    face.roll = 5;
    face.pitch = -3;
    face.meshVertices = { 1, 2, 3 };
    return face;
}

} // namespace

TEST(VxDetectionTransformsTest, PointsFollowEachRotationMirrorAndScale)
{
    const struct {
        int rotation;
        bool mirror;
        float scale;
        // Mirrored in the stored width, then turned. For rotation 1, x becomes 1920 - 100 = 1820
        // and the turn gives (1080 - 50, 1820) = (1030, 1820).
        std::vector<float> mirrorFirst;
        // Turned, then mirrored in the turned width. For rotation 1, the turn gives (1030, 100)
        // and the mirror 1080 - 1030 = 50, so (50, 100). The two orders differ for quarter turns
        // only.
        std::vector<float> rotateFirst;
    } cases[] = {
        { 0, false, 1.0f, { 100, 50 }, { 100, 50 } },
        { 1, false, 1.0f, { 1030, 100 }, { 1030, 100 } },
        { 2, false, 1.0f, { 1820, 1030 }, { 1820, 1030 } },
        { 3, false, 1.0f, { 50, 1820 }, { 50, 1820 } },
        { 0, true, 1.0f, { 1820, 50 }, { 1820, 50 } },
        { 1, true, 1.0f, { 1030, 1820 }, { 50, 100 } },
        { 2, true, 1.0f, { 100, 1030 }, { 100, 1030 } },
        { 3, true, 1.0f, { 50, 100 }, { 1030, 1820 } },
        { 0, false, 1.00005f, { 100, 50 }, { 100, 50 } },
        { 0, false, 1.0002f, { 100.02f, 50.01f }, { 100.02f, 50.01f } },
        { 1, false, 0.5f, { 515, 50 }, { 515, 50 } },
    };
    // A scale of 1.00005 counts as 1 and leaves the point alone, while 1.0002 is applied. Scaling
    // comes after the turn: (1030, 100) at 0.5 is (515, 50).
    for (const auto& c : cases) {
        std::vector<float> out;
        VxTransformPoints(out, { 100, 50 }, kStored, c.rotation, c.mirror, c.scale);
        EXPECT_FLOAT_EQ(out[0], c.mirrorFirst[0]) << c.rotation << " " << c.mirror << " " << c.scale;
        EXPECT_FLOAT_EQ(out[1], c.mirrorFirst[1]) << c.rotation << " " << c.mirror << " " << c.scale;
        // The vector still holds the previous result, so the call has to replace its contents and
        // not append to them.
        VxTransformPointsRotateFirst(out, { 100, 50 }, kStored, c.rotation, c.mirror, c.scale);
        EXPECT_FLOAT_EQ(out[0], c.rotateFirst[0]) << c.rotation << " " << c.mirror << " rotated first";
        EXPECT_FLOAT_EQ(out[1], c.rotateFirst[1]) << c.rotation << " " << c.mirror << " rotated first";
    }

    std::array<float, 4> rect;
    // The corners turn to (1030, 100) and (830, 300), so the x values must be put back in order to
    // keep the minimum first.
    VxTransformRect(rect, { 100, 50, 300, 250 }, kStored, 1, false, 1.0f, false);
    EXPECT_EQ(rect, (std::array<float, 4> { 830, 100, 1030, 300 }));
}

TEST(VxDetectionTransformsTest, AMirroredRotatedFaceMapsBackToItsLandmarksExactly)
{
    const SVxFaceDetection original = templateFace();
    for (int rotation = 0; rotation < 4; ++rotation) {
        SVxFaceDetection face = original;
        // Input and output are the same object, so the mapping must not depend on a field it has
        // already overwritten.
        VxTransformFaceToFrame(face, face, kStored, rotation, true, 1.0f);
        EXPECT_EQ(face.yaw, -12.0f);
        // The mirror flips the sign and each quarter turn takes off 90. Rotation 3 gives -5 - 270
        // = -275, which is not wrapped into a range.
        EXPECT_EQ(face.roll, -5.0f - 90.0f * float(rotation));
        EXPECT_EQ(face.pitch, -3.0f);
        EXPECT_EQ(face.meshVertices, original.meshVertices);
        // Landmark 0 now stands where landmark 32 would after the same mapping, and its score too.
        EXPECT_EQ(face.landmarkScores[0], 32.0f);

        // The inverse: turn back within the displayed size, then mirror within the stored width.
        const bool sideways = rotation % 2 == 1;
        const SVxFrameSize displayed = sideways ? SVxFrameSize { kStored.height, kStored.width } : kStored;
        std::vector<float> back;
        // For rotation 1, (100, 50) was mapped to (1030, 1820). Three more turns within 1080 x
        // 1920 give (1820, 50), and the mirror in 1920 gives (100, 50) again.
        VxTransformPointsRotateFirst(back, face.landmarks, displayed, (4 - rotation) % 4, true, 1.0f);
        // The coordinates are back, but the points still stand at their partners' indices.
        // Swapping the pairs a second time undoes the first swap.
        VxMirrorPointArray(back);
        EXPECT_EQ(back, original.landmarks) << "rotation " << rotation;
        VxMirrorValueArray(face.landmarkScores);
        EXPECT_EQ(face.landmarkScores, original.landmarkScores);
    }
}

TEST(VxDetectionTransformsTest, MirrorTablesPairEveryPointOnce)
{
    const struct {
        const SVxMirrorPair* pairs;
        std::size_t count;
        int points;
        std::vector<int> centre;
    } tables[] = {
        { VxMirrorPairs106.data(), VxMirrorPairs106.size(), 106, { 16, 43, 44, 45, 46, 49, 87, 93, 98, 102 } },
        { VxMirrorPairs134.data(), VxMirrorPairs134.size(), 134, { 78, 95, 111, 126 } },
        { VxMirrorPairs38.data(), VxMirrorPairs38.size(), 38, {} },
    };
    for (const auto& t : tables) {
        // Counts how often a point occurs in the pairs. One used twice, or paired with itself,
        // would reach 2.
        std::vector<int> seen(std::size_t(t.points), 0);
        for (std::size_t i = 0; i < t.count; ++i) {
            ++seen[std::size_t(t.pairs[i].first)];
            ++seen[std::size_t(t.pairs[i].second)];
        }
        for (int p = 0; p < t.points; ++p) {
            const bool centre = std::find(t.centre.begin(), t.centre.end(), p) != t.centre.end();
            // Points on the centre line have no partner and must be absent, so the first table
            // needs (106 - 10) / 2 = 48 pairs.
            EXPECT_EQ(seen[std::size_t(p)], centre ? 0 : 1) << t.points << " points, point " << p;
        }
    }

    // Lengths name the layout; an odd one (a trailing value) is allowed, others are left.
    for (const auto& [length, mirrored] : { std::pair { 212, true }, std::pair { 213, true }, std::pair { 107, false },
             std::pair { 4, true }, std::pair { 5, true }, std::pair { 6, false } }) {
        std::vector<float> values(static_cast<std::size_t>(length));
        // All values differ, so any swap makes the vector unequal to its copy.
        std::iota(values.begin(), values.end(), 0.0f);
        const std::vector<float> before = values;
        VxMirrorPointArray(values);
        EXPECT_EQ(values != before, mirrored) << length;
    }
}

TEST(VxDetectionTransformsTest, HandsMapOnlyTheirRectangle)
{
    SVxHandDetection hand;
    hand.rect = { 100, 50, 200, 150 };
    hand.keypoints = { 110, 60, 120, 70, 130, 80 };
    SVxHandDetection out;
    // A half turn makes the far corner the new minimum: (200, 150) becomes (1720, 930). The
    // keypoints are expected to come through unmapped.
    VxTransformHandToFrame(out, hand, kStored, 2, false, 1.0f);
    EXPECT_EQ(out.rect, (std::array<float, 4> { 1720, 930, 1820, 1030 }));
    EXPECT_EQ(out.keypoints, hand.keypoints);
}
