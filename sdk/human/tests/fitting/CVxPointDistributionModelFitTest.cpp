/*
 * Fits a point model to landmarks that the tests make themselves by projecting the model at a
 * known pose, so a right fit must give back that pose and land on the same pixels. A face state
 * passed from fit to fit carries pose and shape between video frames. Further tests compare
 * results bit for bit: many threads against one, points at different places in the order, and
 * rotation products against the general matrix product. The last tests cover Euler angles and the
 * turn into view coordinates.
 */
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "CVxPointDistributionModel.h"
#include "FaceModelFiles.h"
#include "VxFitTesting.h"
#include "VxPdmRotation.h"
#include "VxPdmViewCoordinates.h"
#include "VxShapeFitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

struct SFitOutcome {
    std::vector<float> points;
    std::array<float, 3> translation {};
    std::array<float, 3> rotation {};
};

// The state is the caller's: passing the same one again makes the next call a later frame of the
// same face, a new one starts afresh. Landmarks are x, y pairs, so there is one weight of 1 for
// every two floats.
SFitOutcome fitOnce(CVxPointDistributionModel& model, SVxPdmFaceState& state, const std::vector<float>& landmarks,
    const std::array<float, 3>& initialRotation, const SVxPdmFitOptions& options)
{
    SFitOutcome outcome;
    const std::vector<float> weights(landmarks.size() / 2, 1.0f);
    model.fitFace(outcome.points, outcome.translation, outcome.rotation, state, landmarks, weights, initialRotation,
        kFitImageSize, options);
    return outcome;
}

// The fitted points posed by the fitted pose and projected.
std::vector<float> reprojection(const SFitOutcome& outcome)
{
    const SVxPdmFaceState pose = posedState(outcome.rotation, outcome.translation);
    const CVxFloatMatrix rotation = rotationFromEuler(pose.rotation);
    // The fit has to assume the same 45 degrees, or even a right pose would land on other pixels.
    const SVxPinholeCamera camera = cameraFromFov(kFitImageSize, 45.0f);
    std::vector<float> pixels;
    for (std::size_t i = 0; i + 2 < outcome.points.size(); i += 3) {
        float c[3];
        for (int r = 0; r < 3; ++r)
            c[r] = *rotation.at(r, 0) * outcome.points[i] + *rotation.at(r, 1) * outcome.points[i + 1]
                + *rotation.at(r, 2) * outcome.points[i + 2] + pose.translation[std::size_t(r)];
        // Dividing by depth needs c[2] to be non-zero; the poses used here put the face hundreds
        // of units ahead. Camera y and pixel y grow the same way, so no sign changes.
        pixels.insert(pixels.end(), { c[0] / c[2] * camera.fx + camera.cx, c[1] / c[2] * camera.fy + camera.cy });
    }
    return pixels;
}

// Three smooth deformations of the template: wider, longer, deeper.
std::string templateWithModes()
{
    const std::vector<float> mean = FaceModelFiles::builtinTemplate(1);
    const std::size_t n = mean.size() / 3;
    std::vector<float> basis(n * 3 * 3, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        // The mean is stored as x, y, z triples, but basis rows run through all x, then all y,
        // then all z, with one column per mode. With 106 points, the y of point 2 is row 108, so
        // its entry for mode 1 sits at 108 * 3 + 1 = 325. Mode k moves axis k alone, by mean / 50
        // per unit: a coefficient of 1.5 on mode 0 widens the face by 3 percent.
        for (std::size_t axis = 0; axis < 3; ++axis)
            basis[(axis * n + i) * 3 + axis] = mean[i * 3 + axis] / 50.0f;
    }
    return FaceModelFiles::modelFile(mean, basis, { 4, 4, 4 });
}

} // namespace

TEST(CVxPointDistributionModelFitTest, AKnownPoseIsFittedBackWithinAPixel)
{
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.loadModel(1));
    const struct {
        std::array<float, 3> rotation;
        std::array<float, 3> translation;
        bool video;
    } poses[] = {
        { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 900.0f }, false },
        { { 0.15f, -0.3f, 0.1f }, { 60.0f, -40.0f, 700.0f }, false },
        { { -0.2f, 0.35f, -0.25f }, { -120.0f, 30.0f, 1200.0f }, false },
        { { 0.1f, 0.2f, 0.05f }, { 20.0f, 10.0f, 800.0f }, true },
    };
    for (const auto& p : poses) {
        const std::vector<float> landmarks = projectedLandmarks(model, posedState(p.rotation, p.translation));
        SVxPdmFaceState state;
        SVxPdmFitOptions options;
        options.video = p.video;
        options.rigidOnly = true;
        // Video starts from the previous frame: a few frames of the same face converge.
        SFitOutcome outcome;
        // The state outlives the loop over frames but not the pose, so the six video frames build
        // on one another and no pose helps the next.
        for (int frame = 0; frame < (p.video ? 6 : 1); ++frame)
            outcome = fitOnce(model, state, landmarks, { 0, 0, 0 }, options);
        ASSERT_EQ(outcome.points.size(), 318u);
        EXPECT_LT(rmsDistance(reprojection(outcome), landmarks), 1.0) << p.rotation[1];
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(outcome.rotation[axis], p.rotation[axis], 0.02) << p.rotation[1];
            EXPECT_NEAR(outcome.translation[axis], p.translation[axis], 0.02 * p.translation[2]) << p.rotation[1];
        }
        // The built-in template has no modes: the points are its mean.
        EXPECT_EQ(outcome.points[3 * 46 + 2], *model.mean().at(2 * 106 + 46, 0));
    }
}

TEST(CVxPointDistributionModelFitTest, ModesFitTheShapeUnderTheirPrior)
{
    CTemporaryFolder folder;
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.readModelFile(folder.makeFile("modes.model", templateWithModes())));
    ASSERT_EQ(model.modeCount(), 3);
    const CVxFloatMatrix params = [] {
        CVxFloatMatrix p;
        const float values[3] = { 1.5f, -1.0f, 0.5f };
        p.createFrom(3, 1, 1, values);
        return p;
    }();
    const std::vector<float> landmarks
        = projectedLandmarks(model, posedState({ 0.1f, -0.2f, 0.05f }, { 10, 20, 800 }), params);
    SVxPdmFaceState state;
    const SFitOutcome outcome = fitOnce(model, state, landmarks, { 0, 0, 0 }, SVxPdmFitOptions());
    const double shapeError = rmsDistance(reprojection(outcome), landmarks);
    EXPECT_LT(shapeError, 1.0);
    SVxPdmFitOptions rigid;
    rigid.rigidOnly = true;
    // A state of its own keeps the shape found by the first fit out of the rigid one.
    SVxPdmFaceState rigidState;
    const double rigidError
        = rmsDistance(reprojection(fitOnce(model, rigidState, landmarks, { 0, 0, 0 }, rigid)), landmarks);
    EXPECT_LT(shapeError * 3, rigidError) << "the mean alone cannot take the deformed face";
    // A file read by path has no model type, so no contour damping: the state keeps the shape.
    ASSERT_EQ(state.params.rows(), 3);
    // The test asks for well under the 1.5 put in. The prior pulls coefficients towards zero, and
    // equal amounts of all three modes scale the face evenly, which a change of depth can imitate
    // in the image.
    EXPECT_GT(state.params.ptr()[0], 0.5f);
}

// Faces fitted at once all read the model's modes: every face gets the fit that one thread makes,
// frame after frame, and the threads share no count or buffer while they fit.
TEST(CVxPointDistributionModelFitTest, ModesFitManyFacesAtOnceAsOneThreadDoes)
{
    CTemporaryFolder folder;
    const auto path = folder.makeFile("modes.model", templateWithModes());
    // Each model keeps its own face states and its own thread runner, so the two runs cannot feed
    // each other.
    CVxPointDistributionModel alone;
    CVxPointDistributionModel together;
    ASSERT_TRUE(alone.readModelFile(path) && together.readModelFile(path));
    ASSERT_EQ(together.modeCount(), 3);
    // Three faces a thread, so that the threads' fits overlap.
    std::vector<SVxShapeFitItem> items(12);
    // The faces differ in turn, place and shape: x runs from -275 for face 0 to 275 for face 11,
    // and the first mode from 0 to 1.1. A result written to the wrong face would therefore show.
    for (int face = 0; face < 12; ++face) {
        CVxFloatMatrix params;
        const float values[3] = { 0.1f * float(face), -0.5f, 0.05f * float(face) };
        params.createFrom(3, 1, 1, values);
        SVxShapeFitItem& item = items[std::size_t(face)];
        item.id = face + 1;
        item.points = projectedLandmarks(
            alone, posedState({ 0.02f * float(face), -0.1f, 0 }, { -275.0f + 50.0f * float(face), 0, 900 }), params);
        item.weights.assign(item.points.size() / 2, 1.0f);
    }
    SVxPdmFitOptions options;
    options.video = true;
    for (int frame = 0; frame < 3; ++frame) {
        // The results go into the items, so each frame works on fresh copies of the same input;
        // what carries over is the state in each model.
        std::vector<SVxShapeFitItem> one = items;
        std::vector<SVxShapeFitItem> four = items;
        fitShapesParallel(alone, one, kFitImageSize, options, 1);
        fitShapesParallel(together, four, kFitImageSize, options, 4);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(four[i].vertices, one[i].vertices) << "face " << i << " of frame " << frame;
            EXPECT_EQ(four[i].translation, one[i].translation) << "face " << i << " of frame " << frame;
            EXPECT_EQ(four[i].rotation, one[i].rotation) << "face " << i << " of frame " << frame;
        }
    }
}

TEST(CVxPointDistributionModelFitTest, InitPoseSeedsFromTheBoxAndReseedsOnlyFarDepths)
{
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.loadModel(1));
    const SVxPinholeCamera camera = cameraFromFov(kFitImageSize, 45.0f);
    const std::vector<float> landmarks = projectedLandmarks(model, posedState({ 0, 0, 0 }, { 0, 0, 1000 }));
    std::vector<float> copy = landmarks;
    // Turns the x, y pairs into all x followed by all y: 106 rows of two are transposed and read
    // out as one column. The y of landmark 2 moves from index 5 to 106 + 2 = 108.
    const CVxFloatMatrix planar = CVxFloatMatrix::fromVector(copy).reshape(1, 106).transposed().reshape(1, 212);

    SVxPdmFaceState state;
    // With an uninitialized state the seed takes the given rotation unchanged and works out the
    // depth from the extent of the landmarks.
    model.initPose(planar, { 0.1f, 0.2f, 0.3f }, camera, state, false);
    ASSERT_TRUE(state.initialized);
    EXPECT_NEAR(state.translation[2], 1000.0f, 60.0f) << "a frontal face's box gives its depth";
    EXPECT_EQ(state.rotation, (std::array<float, 3> { 0.1f, 0.2f, 0.3f }));

    const std::array<float, 3> tracked = { 1, 2, 0 };
    for (const auto& [depth, reseeded] :
        { std::pair { 4000.0f, false }, std::pair { 150.0f, true }, std::pair { 6000.0f, true } }) {
        // Zero rotation against the 0.5 offered below tells the outcomes apart: a kept state stays
        // at 0, a reseeded one takes 0.5. Depth 4000 is kept, while 150 and 6000 are replaced.
        state.translation = { tracked[0], tracked[1], depth };
        state.rotation = { 0, 0, 0 };
        model.initPose(planar, { 0.5f, 0, 0 }, camera, state, true);
        EXPECT_EQ(state.rotation[0] == 0.5f, reseeded) << depth;
        EXPECT_EQ(state.translation[2] != depth, reseeded) << depth;
    }
}

TEST(CVxPointDistributionModelFitTest, AFrontalFaceCarriesNoShapeToTheNextFrame)
{
    // The face template of type 1 with modes, through its override name.
    CTestResourceBundle bundle({ { "pe/model/pdm_106.model", templateWithModes() } });
    // The override has to be in place before loadModel(1) looks up the template. Loading by type,
    // unlike reading a file by path, gives the model the type that the damping between frames
    // depends on.
    ASSERT_TRUE(bundle.registerData());
    CVxPointDistributionModel model;
    ASSERT_TRUE(model.loadModel(1));
    ASSERT_EQ(model.modeCount(), 3);
    CVxFloatMatrix params;
    const float values[3] = { 1.5f, -1.0f, 0.5f };
    params.createFrom(3, 1, 1, values);
    const std::vector<float> landmarks = projectedLandmarks(model, posedState({ 0, 0, 0 }, { 0, 0, 800 }), params);
    SVxPdmFaceState state;
    const SFitOutcome outcome = fitOnce(model, state, landmarks, { 0, 0, 0 }, SVxPdmFitOptions());
    // The frame's own points hold the fitted shape; with no turn the damping factor is 1 - 1.
    EXPECT_LT(rmsDistance(reprojection(outcome), landmarks), 1.0);
    // Point 0 has moved off the mean, so the shape was in this frame's result although the state
    // below holds none of it.
    EXPECT_NE(outcome.points[0], *model.mean().at(0, 0));
    ASSERT_EQ(state.params.rows(), 3);
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(state.params.ptr()[mode], 0.0f);
}

// Points are projected and differentiated four at a time, and the last few one by one: a point
// must come out the same to the bit wherever the order of the model puts it.
TEST(CVxPointDistributionModelFitTest, APointProjectsAndDifferentiatesAlikeWhereverItStands)
{
    // Seven points make one group of four and a tail of three. A shift of 4 takes points 0 to 2 to
    // places 4 to 6 in the tail, and points 3 to 6 to places 0 to 3 in the group.
    constexpr int kPoints = 7;
    constexpr int kModes = 2;
    constexpr int kShift = 4; // the group's last point to the tail, the tail's points into the group
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-40.0f, 40.0f);
    std::vector<float> triples(3 * kPoints), basis(3 * kPoints * kModes);
    for (float& v : triples)
        v = value(random);
    for (float& v : basis)
        v = value(random) / 10;
    // The same points and modes, point i of the first at i + kShift (mod kPoints) of the second.
    std::vector<float> shiftedTriples(triples.size()), shiftedBasis(basis.size());
    for (int i = 0; i < kPoints; ++i) {
        const int to = (i + kShift) % kPoints;
        for (int axis = 0; axis < 3; ++axis) {
            shiftedTriples[std::size_t(3 * to + axis)] = triples[std::size_t(3 * i + axis)];
            // Basis rows are grouped by axis, so a point's three rows move separately. For point
            // 1, axis 2, mode 1 the entry goes from (14 + 1) * 2 + 1 = 31 to (14 + 5) * 2 + 1 =
            // 39.
            for (int mode = 0; mode < kModes; ++mode)
                shiftedBasis[std::size_t((axis * kPoints + to) * kModes + mode)]
                    = basis[std::size_t((axis * kPoints + i) * kModes + mode)];
        }
    }
    const auto load
        = [](CVxPointDistributionModel& model, const std::vector<float>& points, const std::vector<float>& modes) {
              const std::string file = FaceModelFiles::modelFile(points, modes, { 2.0f, 3.0f });
              return model.readModelBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size());
          };
    CVxPointDistributionModel model, shifted;
    ASSERT_TRUE(load(model, triples, basis));
    ASSERT_TRUE(load(shifted, shiftedTriples, shiftedBasis));
    CVxFloatMatrix params;
    const float values[kModes] = { 0.7f, -1.3f };
    params.createFrom(kModes, 1, 1, values);
    const SVxPdmFaceState pose = posedState({ 0.2f, -0.3f, 0.1f }, { 15, -10, 600 });
    const SVxPinholeCamera camera = cameraFromFov(kFitImageSize, 45.0f);
    const CVxFloatMatrix pixels = model.project(params, pose, camera);
    const CVxFloatMatrix shiftedPixels = shifted.project(params, pose, camera);
    CVxFloatMatrix j, jt, shiftedJ, shiftedJt;
    model.fullJacobian(params, pose, camera, j, jt);
    shifted.fullJacobian(params, pose, camera, shiftedJ, shiftedJt);
    ASSERT_EQ(j.cols(), 6 + kModes);
    for (int i = 0; i < kPoints; ++i) {
        const int to = (i + kShift) % kPoints;
        for (int half = 0; half < 2; ++half) {
            // The first kPoints rows hold x and the next kPoints hold y, so point 3 uses rows 3
            // and 10.
            const int row = half * kPoints + i;
            const int shiftedRow = half * kPoints + to;
            EXPECT_EQ(pixels.ptr()[row], shiftedPixels.ptr()[shiftedRow]) << "point " << i;
            for (int column = 0; column < j.cols(); ++column) {
                EXPECT_EQ(*j.at(row, column), *shiftedJ.at(shiftedRow, column))
                    << "point " << i << ", column " << column;
                EXPECT_EQ(*jt.at(column, row), *j.at(row, column)) << "point " << i << ", column " << column;
            }
        }
    }
}

// A fit step composes its rotations without matrices: each product must be the matrix product's
// to the bit, zeros of either sign included, or the fits drift from the reference.
TEST(CVxPdmRotationTest, RowProductsAreTheMatrixProductToTheBit)
{
    std::mt19937 generator(5);
    std::uniform_real_distribution<float> values(-2.0f, 2.0f);
    for (int round = 0; round < 50; ++round) {
        SVxRotationRows a, b;
        CVxFloatMatrix ma, mb;
        ma.create(3, 3, 1);
        mb.create(3, 3, 1);
        // In rounds 0, 3, 6 and so on, a is diagonal with +0 elsewhere in even rounds and -0 in
        // odd ones, while b holds -0 where i + j is odd. Random numbers alone would hardly hit a
        // zero.
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) {
                // Every third round holds signed zeros, which the sums' starting zero turns.
                a[i][j] = round % 3 == 0 && j != i ? (round % 2 ? -0.0f : 0.0f) : values(generator);
                b[i][j] = round % 3 == 0 && (i + j) % 2 ? -0.0f : values(generator);
                *ma.at(int(i), int(j)) = a[i][j];
                *mb.at(int(i), int(j)) = b[i][j];
            }
        }
        const SVxRotationRows product = multiplyRotationRows(a, b);
        const CVxFloatMatrix expected = VxMatMultiply(ma, mb);
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) {
                // The bits are compared because == calls +0 and -0 equal and would hide a wrong
                // sign.
                std::uint32_t got, want;
                std::memcpy(&got, &product[i][j], sizeof got);
                std::memcpy(&want, expected.at(int(i), int(j)), sizeof want);
                ASSERT_EQ(got, want) << round << " at " << i << ", " << j;
            }
        }
    }
}

TEST(CVxPdmRotationTest, EulerAnglesRoundTripAndNearestRotationIsOrthonormal)
{
    for (const std::array<float, 3>& angles : { std::array<float, 3> { 0.1f, -0.2f, 0.3f },
             std::array<float, 3> { -0.7f, 0.5f, 1.2f }, std::array<float, 3> { 0, 0, 0 } }) {
        const std::array<float, 3> back = eulerFromRotation(rotationRowsFromEuler(angles));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(back[axis], angles[axis], 2e-6f);
    }
    SVxRotationRows skewed = rotationRowsFromEuler({ 0.3f, 0.1f, -0.2f });
    // After this the matrix is no longer a rotation, so nearestRotation has to change it.
    skewed[0][1] += 0.05f;
    const SVxRotationRows r = nearestRotation(skewed);
    SVxRotationRows transposed;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j)
            transposed[j][i] = r[i][j];
    }
    const SVxRotationRows product = multiplyRotationRows(r, transposed);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(product[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
    }
    // A mirrored matrix times its transpose is the identity too; the determinant of +1 rules it
    // out.
    EXPECT_NEAR(VxDeterminant3x3([&r](int i, int j) { return r[std::size_t(i)][std::size_t(j)]; }), 1.0f, 1e-5f);
}

TEST(VxPdmViewCoordinatesTest, FlipsYAndZAndRestoresOnTheSecondTurn)
{
    std::vector<float> points = { 1, 2, 3, 0, -5, 0 };
    std::array<float, 3> translation = { 7, 8, 9 };
    std::array<float, 3> rotation = { 0.1f, 0.2f, 0.0f };
    // Negating y and z is a half turn about x. Angles about x therefore keep their sign and those
    // about y and z change it.
    toViewCoordinates(points, translation, rotation);
    EXPECT_EQ(points, (std::vector<float> { 1, -2, -3, 0, 5, -0.0f }));
    // Equality treats -0 and 0 alike, so the sign of the flipped zero needs its own check.
    EXPECT_TRUE(std::signbit(points[5]));
    EXPECT_EQ(translation, (std::array<float, 3> { 7, -8, -9 }));
    EXPECT_EQ(rotation[0], 0.1f);
    EXPECT_EQ(rotation[1], -0.2f);
    EXPECT_TRUE(std::signbit(rotation[2]));
    toViewCoordinates(points, translation, rotation);
    EXPECT_EQ(points, (std::vector<float> { 1, 2, 3, 0, -5, 0 }));
    EXPECT_FALSE(std::signbit(points[5]));
    EXPECT_EQ(translation, (std::array<float, 3> { 7, 8, 9 }));
}
