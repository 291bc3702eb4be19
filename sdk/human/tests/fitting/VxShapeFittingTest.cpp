/*
 * Tests fitting point models to the faces and hands of a frame, from splitting the work among
 * threads to correcting the fitted vertices. Faces are made by projecting the built-in template at
 * a known pose, and fitted results are checked by projecting them back to pixels. Fitted poses are
 * in view coordinates, with y up and the camera looking along -z, so signs differ from the poses
 * put in. A model also keeps a state per face id between frames and drops it when the face is
 * gone.
 */
#include "VxFaceShapeSteps.h"
#include "VxFitTesting.h"
#include "VxHandQuads.h"
#include "VxMeshPoseCorrection.h"
#include "VxPoseMatrix.h"
#include "VxShapeFitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {

constexpr float kFitFov = 45.0f;

SVxShapeFitSetup fitSetup(bool video, int threads)
{
    SVxShapeFitSetup setup;
    setup.orientedSize = kFitImageSize;
    setup.options.video = video;
    setup.options.rigidOnly = true;
    setup.options.verticalFov = kFitFov;
    setup.threadCount = threads;
    return setup;
}

// A frontal face of the built-in template posed at translation (tx, ty, tz) with rotation about y.
SVxFaceDetection posedFace(const CVxPointDistributionModel& model, int id, float tx, float ry = 0)
{
    SVxFaceDetection face;
    face.id = id;
    face.landmarks = projectedLandmarks(model, posedState({ 0, ry, 0 }, { tx, 0, 900 }));
    face.yaw = ry * float(180 / M_PI);
    return face;
}

// Where the vertex lands in pixels when the face's pose places it in the view frame (y up, -z ahead).
std::array<float, 2> reprojected(const SVxFaceDetection& face, const std::vector<float>& vertices, std::size_t i)
{
    // Half the image height over the tangent of half the vertical angle; dividing by 360 halves
    // and converts to radians in one step. A height of 100 would give 50 / tan(22.5 degrees),
    // about 120.7 pixels.
    const float focal = float(kFitImageSize[1]) * 0.5f / std::tan(kFitFov * float(M_PI) / 360.0f);
    const CVxVector3D x = VxPoseMatrix(face.pose).map(CVxVector3D { vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2] });
    // Points ahead of the camera have negative z, so -x.z is the depth; y changes sign because
    // pixels count downwards.
    return { float(kFitImageSize[0] / 2) + focal * x.x / -x.z, float(kFitImageSize[1] / 2) - focal * x.y / -x.z };
}

// Returns the largest error along x or y, not a distance, over vertices first to last inclusive.
// Vertex i is compared with landmark i, so last must stay below the number of landmarks.
double worstReprojection(const SVxFaceDetection& face, std::size_t first, std::size_t last)
{
    double worst = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const auto p = reprojected(face, face.meshVertices, i);
        worst = std::max({ worst, std::fabs(double(p[0]) - face.landmarks[2 * i]),
            std::fabs(double(p[1]) - face.landmarks[2 * i + 1]) });
    }
    return worst;
}

std::set<int> stateIds(CVxPointDistributionModel& model)
{
    std::set<int> ids;
    for (const auto& entry : model.faceStates())
        ids.insert(entry.first);
    return ids;
}

} // namespace

TEST(VxShapeFittingTest, ItemsSplitIntoOneContiguousChunkPerThread)
{
    struct Case {
        int items, threads;
        std::vector<std::pair<int, int>> chunks;
    };
    // Chunks are half-open ranges of the rounded-up share: 5 items on 4 threads make shares of 2,
    // so thread 2 gets the single item 4 and thread 3 the empty range 5 to 5.
    const Case cases[] = {
        { 3, 2, { { 0, 2 }, { 2, 3 } } },
        { 5, 4, { { 0, 2 }, { 2, 4 }, { 4, 5 }, { 5, 5 } } },
        { 1, 3, { { 0, 1 }, { 1, 1 }, { 1, 1 } } },
    };
    for (const Case& c : cases)
        for (int i = 0; i < c.threads; ++i)
            EXPECT_EQ(VxShapeFitChunk(c.items, i, c.threads), c.chunks[std::size_t(i)]) << c.items << " " << i;
}

TEST(VxShapeFittingTest, ThreeFacesOnTwoThreadsFitAsOneByOneAndKeepTheirStates)
{
    CVxPointDistributionModel parallel;
    CVxPointDistributionModel serial;
    ASSERT_TRUE(parallel.loadModel(1));
    ASSERT_TRUE(serial.loadModel(1));
    SVxHumanDetectionData faces;
    faces.faces = { posedFace(parallel, 1, -250), posedFace(parallel, 2, 0, 0.2f), posedFace(parallel, 3, 250) };
    SVxHumanDetectionData one = faces;
    fitFaceMesh(parallel, faces, fitSetup(true, 2));
    fitFaceMesh(serial, one, fitSetup(true, 1));
    EXPECT_EQ(parallel.ensureParallelRunner(0).threadCount(), 2) << "the runner keeps its first thread count";
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(faces.faces[i].meshVertices.size(), 318u);
        EXPECT_EQ(faces.faces[i].meshVertices, one.faces[i].meshVertices) << i;
        EXPECT_EQ(faces.faces[i].pose, one.faces[i].pose) << i;
    }
    // In view coordinates the face in front of the camera lies along -z.
    EXPECT_NEAR(faces.faces[1].pose[2], -900, 20);
    // The pose holds translation in 0 to 2 and rotation in 3 to 5; the 0.2 put in about y returns
    // negated by the change to view coordinates.
    EXPECT_NEAR(faces.faces[1].pose[4], -0.2f, 0.02f);
    EXPECT_EQ(stateIds(parallel), (std::set<int> { 1, 2, 3 }));

    faces.faces.erase(faces.faces.begin() + 1);
    fitFaceMesh(parallel, faces, fitSetup(true, 2));
    EXPECT_EQ(stateIds(parallel), (std::set<int> { 1, 3 })) << "a face that left loses its state";
    // A frame without faces still has to reach the model, as this is what clears the remaining
    // states.
    faces.faces.clear();
    fitFaceMesh(parallel, faces, fitSetup(true, 2));
    EXPECT_TRUE(stateIds(parallel).empty());
}

TEST(VxShapeFittingTest, CorrectedMeshesReprojectOntoTheirLandmarks)
{
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.loadModel(1));
    SVxHumanDetectionData result;
    result.faces = { posedFace(model, 1, -250), posedFace(model, 2, 0), posedFace(model, 3, 250) };
    // A landmark on the centre column and one on the centre row.
    result.faces[1].landmarks[2 * 46] = float(kFitImageSize[0] / 2);
    result.faces[1].landmarks[2 * 50 + 1] = float(kFitImageSize[1] / 2);
    fitFaceMesh(model, result, fitSetup(false, 2));
    CVxMatrix4x4 correction;
    for (SVxFaceDetection& face : result.faces)
        face.pose[4] = 0.005f; // frontal: |ry| <= 0.01 blends nothing back
    correctMeshForPose(result, kFitImageSize, kFitFov, correction);
    EXPECT_FALSE(correction.isIdentity());
    for (const SVxFaceDetection& face : result.faces) {
        ASSERT_EQ(face.meshVertices.size(), 318u);
        for (float v : face.meshVertices)
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_LT(worstReprojection(face, 0, 105), 1e-3) << face.id;
    }
}

TEST(VxShapeFittingTest, TheTurnedAwaySideBlendsBackTowardsTheFit)
{
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.loadModel(1));
    struct Case {
        float ry;
        std::size_t first, last; // the blended range
        float t;
    };
    // At 0.13 the turned side ends halfway between corrected and fitted place, at -0.3 wholly at
    // the fitted one. The sign picks the side: 20 to 32 for the positive angle, 0 to 14 for the
    // negative.
    const Case cases[] = { { 0.13f, 20, 32, 0.5f }, { -0.3f, 0, 14, 1.0f } };
    for (const Case& c : cases) {
        SVxHumanDetectionData result;
        // The angle goes in negated because the change to view coordinates flips it back to about
        // c.ry. After the fit it is set to c.ry exactly, so that the blend factor is the expected
        // one.
        result.faces = { posedFace(model, 1, 0, -c.ry) };
        fitFaceMesh(model, result, fitSetup(false, 1));
        result.faces[0].pose[4] = c.ry;
        const SVxFaceDetection fitted = result.faces[0];
        CVxMatrix4x4 correction;
        correctMeshForPose(result, kFitImageSize, kFitFov, correction);
        SVxFaceDetection& face = result.faces[0];
        // The opposite side must stay on its landmarks: vertices 0 to 12 in the first case, 20 to
        // 32 in the second.
        const std::size_t other = c.first == 0 ? 20 : 0;
        EXPECT_LT(worstReprojection(face, other, other + 12), 1e-3) << c.ry;
        EXPECT_LT(worstReprojection(face, 40, 105), 1e-3) << c.ry;
        // blended = p + (fitted - p) t, so p = (blended - fitted t) / (1 - t) lies on the ray.
        for (std::size_t i = c.first; i <= c.last; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                const std::size_t k = 3 * i + std::size_t(axis);
                // At t = 1 nothing of p remains and dividing by 1 - t is impossible, so the vertex
                // is compared with the fit itself. At 0.5 the formula becomes 2 * blended -
                // fitted.
                if (c.t == 1.0f) {
                    EXPECT_FLOAT_EQ(face.meshVertices[k], fitted.meshVertices[k]) << c.ry << " " << i;
                } else {
                    face.meshVertices[k]
                        = (face.meshVertices[k] - fitted.meshVertices[k] * c.t) / (1 - c.t);
                }
            }
        }
        // Undoing the blend doubles the rounding errors, hence the wider limit of 0.01 pixels.
        if (c.t < 1.0f)
            EXPECT_LT(worstReprojection(face, c.first, c.last), 1e-2) << c.ry;
    }
}

// Vertices are corrected four at a time and the last few one by one: a vertex must come out the
// same to the bit wherever the order puts it, for every kind of pose matrix, and one whose landmark
// is not a number stays where it is.
TEST(VxShapeFittingTest, AVertexIsCorrectedAlikeWhereverItStands)
{
    constexpr std::size_t kPoints = 134; // 33 groups of four and a tail of two
    constexpr std::size_t kShift = 2; // the tail into the first group, the last group's end into the tail
    const std::array<float, 6> poses[] = {
        { 0, 0, 0, 0, 0, 0 }, // no rotation: a translation matrix
        { 20, -10, 900, 0, 0, 0.3f }, // about z alone
        { -30, 15, 1100, 0.2f, -0.25f, 0.1f },
    };
    for (const std::array<float, 6>& pose : poses) {
        SVxHumanDetectionData result;
        // Both faces exist before references to them are taken, as a later resize could move them.
        // The test fills just the extra points and leaves the 106-point lists alone.
        result.faces.resize(2);
        SVxFaceDetection& face = result.faces[0];
        face.pose = pose;
        for (std::size_t i = 0; i < kPoints; ++i) {
            const float f = float(i);
            face.extraVertices.insert(face.extraVertices.end(), { f - 60, 40 - f * 0.5f, 10 + f * 0.1f });
            face.extraLandmarks.insert(face.extraLandmarks.end(), { 400 + f * 3, 250 + float(i % 17) * 11 });
        }
        // One undefined x sits inside a group and one undefined y in the tail. After the shift
        // they stand at places 7 and 1, both inside groups, where their neighbours must still be
        // corrected.
        face.extraLandmarks[2 * 5] = std::nanf("");
        face.extraLandmarks[2 * 133 + 1] = std::nanf("");
        SVxFaceDetection& shifted = result.faces[1];
        shifted = face;
        for (std::size_t i = 0; i < kPoints; ++i) {
            const std::size_t to = (i + kShift) % kPoints;
            std::copy_n(&face.extraVertices[3 * i], 3, &shifted.extraVertices[3 * to]);
            std::copy_n(&face.extraLandmarks[2 * i], 2, &shifted.extraLandmarks[2 * to]);
        }
        const std::vector<float> before = face.extraVertices;
        CVxMatrix4x4 correction;
        correctMeshForPose(result, kFitImageSize, kFitFov, correction);
        for (std::size_t i = 0; i < kPoints; ++i) {
            const std::size_t to = (i + kShift) % kPoints;
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const float value = face.extraVertices[3 * i + axis];
                EXPECT_EQ(std::memcmp(&value, &shifted.extraVertices[3 * to + axis], sizeof(float)), 0)
                    << "vertex " << i << ", pose " << pose[2];
                if (i == 5 || i == 133)
                    EXPECT_EQ(value, before[3 * i + axis]) << "vertex " << i;
                else
                    EXPECT_NE(value, before[3 * i + axis]) << "vertex " << i;
            }
        }
    }
}

TEST(VxShapeFittingTest, FacePartsNeedTheExtraPointsOfEveryFace)
{
    CVxPointDistributionModel eye, eyebrow, mouth, face;
    ASSERT_TRUE(eye.loadModel(3) && eyebrow.loadModel(4) && mouth.loadModel(5) && face.loadModel(1));
    SVxHumanDetectionData result;
    result.faces = { posedFace(face, 1, -200), posedFace(face, 2, 200) };
    for (SVxFaceDetection& f : result.faces) {
        // A made-up grid, 20 points to a row, 8 pixels apart and rows 9 apart: point 45 lies at
        // (540, 318).
        for (int i = 0; i < 134; ++i)
            f.extraLandmarks.insert(f.extraLandmarks.end(), { 500.0f + float(i % 20) * 8, 300.0f + float(i / 20) * 9 });
        f.extraLandmarkWeights.assign(134, 1.0f);
    }
    SVxHumanDetectionData mixed = result;
    mixed.faces[1].extraLandmarks.clear();
    fitFaceParts(eye, eyebrow, mouth, mixed, fitSetup(false, 2));
    for (const SVxFaceDetection& f : mixed.faces)
        EXPECT_TRUE(f.extraVertices.empty()) << "one 106-point face leaves every face without parts";
    fitFaceParts(eye, eyebrow, mouth, result, fitSetup(false, 2));
    for (const SVxFaceDetection& f : result.faces)
        EXPECT_EQ(f.extraVertices.size(), 402u);
}

TEST(VxShapeFittingTest, HandQuadsAreTheSquareOfTheRectangleAndPlaceTheKeypoints)
{
    SVxHandDetection hand;
    hand.id = 4;
    hand.rect = { 150, 118, 250, 182 };
    // Width 100 and height 64 give a square of equal area with side sqrt(6400) = 80 about the
    // centre (200, 150). Corners run from top left to top right, bottom right and bottom left.
    EXPECT_EQ(VxHandSquare(hand), (std::vector<float> { 160, 110, 240, 110, 240, 190, 160, 190 }));

    CVxPointDistributionModel quad;
    ASSERT_TRUE(quad.loadModel(6));
    hand.keypoints = { 170, 120, 230, 125, 200, 180 };
    SVxHumanDetectionData result;
    result.hands = { hand };
    fitHandQuads(quad, result, fitSetup(false, 2));
    const SVxHandDetection& fitted = result.hands[0];
    ASSERT_EQ(fitted.keypoints3D.size(), 9u);
    EXPECT_LT(fitted.pose[2], 0) << "the hand lies ahead of the camera";
    CVxMatrix4x4 camera;
    camera.perspective(kFitFov, float(kFitImageSize[0]) / float(kFitImageSize[1]), 0.1f, 100000.0f);
    camera.lookAt({ 0, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 });
    // Applied from right to left: pose, then view, then projection. This is a second way to
    // pixels, independent of the focal length formula in reprojected().
    const CVxMatrix4x4 m = camera * VxPoseMatrix(fitted.pose);
    // The depth goes through a near-to-far range of 10^6 in single precision: a tenth of a pixel.
    for (std::size_t i = 0; i < 3; ++i) {
        // The result is in -1 to 1 with y up, so y is turned round before scaling to pixels.
        const CVxVector3D d = m.map(CVxVector3D { fitted.keypoints3D[3 * i], fitted.keypoints3D[3 * i + 1], fitted.keypoints3D[3 * i + 2] });
        EXPECT_NEAR((d.x + 1) / 2 * float(kFitImageSize[0]), hand.keypoints[2 * i], 0.25f) << i;
        EXPECT_NEAR((1 - (d.y + 1) / 2) * float(kFitImageSize[1]), hand.keypoints[2 * i + 1], 0.25f) << i;
    }
}

TEST(VxShapeFittingTest, BatchFitsEveryMatchingInputAndSkipsTheOthers)
{
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.loadModel(1));
    const std::vector<float> landmarks = projectedLandmarks(model, posedState({ 0, 0, 0 }, { 0, 0, 900 }));
    // Item 7 has two landmarks where the model has 106 points; items 8 and 9 match, and the count
    // of 3 passed below ends before item 10.
    std::vector<SVxShapeBatchItem> inputs = { { 7, { 1, 2, 3, 4 }, { 1, 1 } },
        { 8, landmarks, std::vector<float>(106, 1.0f) }, { 9, landmarks, std::vector<float>(106, 1.0f) },
        { 10, landmarks, std::vector<float>(106, 1.0f) } };
    std::vector<SVxShapeBatchResult> results;
    fitShapeBatchParallel(model, results, inputs, 3, kFitImageSize, kFitFov, true, 2);
    std::set<int> ids;
    for (const SVxShapeBatchResult& r : results) {
        ids.insert(r.id);
        EXPECT_EQ(r.vertices.size(), 318u);
        EXPECT_NEAR(r.translation[2], -900, 20);
    }
    EXPECT_EQ(ids, (std::set<int> { 8, 9 })) << "a mismatched first input stops nobody; the fourth is beyond count";
    // A count of 0 must still empty the results left from the call above and drop the model's
    // states.
    fitShapeBatchParallel(model, results, inputs, 0, kFitImageSize, kFitFov, true, 2);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(stateIds(model).empty());
}
